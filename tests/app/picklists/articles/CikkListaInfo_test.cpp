// "&Lista" of the article list: the article information window loads on
// first use, and the article chosen there positions the list.
#include "tests/app/picklists/articles/ArticleFixture.h"

#include "app/picklists/articleinfo/TCikkInfo.h"
#include "base/controls/TXButton.h"
#include "base/grids/TXListView.h"
#include "tests/kit/WhenModal.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

// Waits for the rows, then selects the article's row (none for an empty
// code) and leaves with "&Rendben" or "&Pardon".
void ChooseInInfo(const QByteArray& code, bool ok, int* rows = nullptr)
{
    WhenModal<TCikkInfo>([code, ok, rows](TCikkInfo* info) {
        ASSERT_TRUE(QTest::qWaitFor([info] { return !info->Loading(); }, 60000));
        if (rows)
            *rows = info->LV->ItemCount();
        for (int row = 0; row < info->LV->ItemCount(); ++row)
            if (info->LV->ItemText(row, 0) == QString::fromLatin1(code))
                info->LV->SetItemIndex(row);
        (ok ? static_cast<QAbstractButton*>(info->BtnRendben) : info->BtnPardon)->click();
    });
}

TEST_F(ArticleListTest, TheArticleChosenInTheInformationListPositionsTheList)
{
    Open(true);
    ASSERT_TRUE(form_->BtnLista->isVisibleTo(form_));
    ASSERT_NE(form_->CikkInfo(), nullptr);
    EXPECT_FALSE(form_->CikkInfo()->Loaded());

    int rows = 0;
    ChooseInInfo(ArticleCode(2500), true, &rows);
    form_->BtnLista->click();
    // Every article but the void one, the three groups among them.
    EXPECT_EQ(rows, kArticleCount - 1 + 3);
    EXPECT_EQ(form_->lista->CellText(1, 1), QString::fromLatin1(ArticleCode(2500)));
    EXPECT_TRUE(form_->BtnLista->isEnabled());

    // Loaded once; leaving without a choice keeps the list where it is.
    ChooseInInfo(ArticleCode(10), false, &rows);
    form_->BtnLista->click();
    EXPECT_EQ(rows, kArticleCount - 1 + 3);
    EXPECT_EQ(form_->lista->CellText(1, 1), QString::fromLatin1(ArticleCode(2500)));
}

TEST_F(ArticleListTest, InTheBackgroundTheInformationLoadsWhileTheListIsOpenAndListaWaitsForIt)
{
    form_ = TCikkLista::CreateWithStock(owner_.get(), *topMan_, topMan_->Ugyfel(), nullptr, true);
    form_->Execute(&callerRecord_);
    ASSERT_NE(form_->CikkInfo(), nullptr);
    EXPECT_TRUE(form_->CikkInfo()->Loading()) << "loading began with the list";
    EXPECT_FALSE(form_->BtnLista->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([this] { return !form_->CikkInfo()->Loading(); }, 60000));
    EXPECT_TRUE(form_->BtnLista->isEnabled()) << "it ran to its end";
    EXPECT_EQ(form_->CikkInfo()->LV->ItemCount(), kArticleCount - 1 + 3);
}

TEST_F(ArticleListTest, AListClosedWhileItsInformationLoadsStopsTheLoader)
{
    form_ = TCikkLista::CreateWithStock(owner_.get(), *topMan_, topMan_->Ugyfel(), nullptr, true);
    QPointer<TCikkInfo> info = form_->CikkInfo();
    ASSERT_TRUE(info->Loading());
    delete form_;
    form_ = nullptr;
    EXPECT_TRUE(info.isNull());
    // No step of the loader comes after its window is gone.
    QTest::qWait(50);
}

TEST_F(ArticleListTest, ThePlainListHasNoInformationWindow)
{
    Open(false);
    EXPECT_EQ(form_->CikkInfo(), nullptr);
    EXPECT_FALSE(form_->BtnLista->isVisibleTo(form_));
}

}  // namespace
