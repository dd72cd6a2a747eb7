// The partner pick list over a few partners: which partners it lists, the
// status bar, the order box, and the choice from either page.
#include "app/picklists/partners/UgyfLis.h"

#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/TSysr.h"
#include "base/grids/PickListProtocol.h"
#include "tests/base/lists/kit/ListFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTest>

#include <cstring>

namespace {

constexpr int kCount = 6;

class PartnerListTest : public ListTest {
protected:
    void SetUp() override
    {
        ListTest::SetUp();
        FillPartners(Installation(), kCount);
        partners_ = std::make_unique<TTopFile>(QStringLiteral("adat"), QStringLiteral("UGYFEL07.BDT"), 0,
                                               nullptr);
    }
    void TearDown() override
    {
        window_.reset();
        partners_.reset();
        ListTest::TearDown();
    }

    void Change(int i, const std::function<void(Partner&)>& change)
    {
        Partner p{};
        uint8_t key[255] = {};
        std::memcpy(key, PartnerCode(i).constData(), 6);
        partners_->DataLen = sizeof p;
        ASSERT_TRUE(partners_->btrv(5, &p, 0, key));
        change(p);
        partners_->DataLen = sizeof p;
        ASSERT_TRUE(partners_->btrv(3, &p, 0, key));
    }

    void Open()
    {
        window_ = std::make_unique<TUgyfLis>(nullptr);
        window_->lista->AssignTopFile(partners_.get());
        window_->lista->Execute(&buffer_);
    }

    QStringList ListedCodes()
    {
        QStringList codes;
        for (int row = 1; row <= window_->lista->RowCount(); ++row) {
            if (window_->lista->RowValid(row))
                codes << window_->lista->CellText(row, 1);
        }
        return codes;
    }

    std::unique_ptr<TTopFile> partners_;
    std::unique_ptr<TUgyfLis> window_;
};

TEST_F(PartnerListTest, MarkedAndInactivePartnersAreHiddenByTheStatusParameter)
{
    Change(2, [](Partner& p) { p.kod[0] = static_cast<char>(254); });
    Change(3, [](Partner& p) { p.ervenyes = 0; });
    struct Case {
        bool statusz;
        QStringList listed;
    };
    const std::vector<Case> cases = {
        {false, {"000001", "000004", "000005", "000006"}},
        {true, {"000001", "000003", "000004", "000005", "000006"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statusz);
        Sysr().statusz = c.statusz;
        Open();
        EXPECT_EQ(ListedCodes(), c.listed);
        QStringList found;
        for (const TPartnerHit& hit : FindPartners(*partners_, QStringLiteral("0000")))
            found << hit.Code;
        EXPECT_EQ(found, c.listed);
    }
}

TEST_F(PartnerListTest, TheStatusBarShowsTheHighlightedPartner)
{
    Change(2, [](Partner& p) {
        p.irsz = 1111;
        std::memcpy(p.varos, ToCp1250(QStringLiteral("Győr")).leftJustified(sizeof p.varos, ' ').constData(),
                    sizeof p.varos);
        std::memcpy(p.utca, QByteArray("Fo utca 1").leftJustified(sizeof p.utca, ' ').constData(),
                    sizeof p.utca);
        std::memcpy(p.bankszla, "117000001234567", sizeof p.bankszla);
        p.bszlau = '8';
    });
    Open();
    QTest::keyClick(window_->lista->Grid(), Qt::Key_Down);
    EXPECT_EQ(window_->CimPanel->text(), QStringLiteral("1111 Győr, Fo utca 1"));
    EXPECT_EQ(window_->BankPanel->text(), QStringLiteral("1170000012345678"));
}

TEST_F(PartnerListTest, TheOrderBoxListsTheOrdersAndSortsByName)
{
    Open();
    ASSERT_EQ(window_->BoxSorrend->count(), 2);
    EXPECT_EQ(window_->BoxSorrend->itemText(1), QStringLiteral("Név"));
    window_->lista->BSorrendChange(1);
    EXPECT_EQ(window_->lista->CellText(1, 1), QString::fromLatin1(PartnerCode(kCount)));
}

TEST_F(PartnerListTest, ChoosingFromTheSearchPageReturnsThatPartnerAndTheCallersField)
{
    SIOLastName() = QStringLiteral("PartnerKod");
    Open();
    SIOLastName() = QStringLiteral("edFind");  // the list's own search field was entered
    window_->Pages->setCurrentIndex(1);
    window_->edFind->setText(QString::fromLatin1(PartnerName(4, kCount)));
    window_->btnFindClick();
    ASSERT_EQ(window_->lvFind->topLevelItemCount(), 1);
    window_->BtnRendbenS->click();
    EXPECT_TRUE(TakePickListChoice(window_->lista->ExitCode));
    EXPECT_EQ(QByteArray(buffer_.kod, 6), PartnerCode(4));
    EXPECT_EQ(SIOLastName(), QStringLiteral("PartnerKod"));
}

TEST_F(PartnerListTest, OkTakesTheHighlightedPartnerAndPardonTakesNothing)
{
    Open();
    QTest::keyClick(window_->lista->Grid(), Qt::Key_Down);
    window_->BtnRendben->click();
    EXPECT_EQ(window_->lista->ExitCode, plChosen);
    EXPECT_EQ(QByteArray(buffer_.kod, 6), PartnerCode(2));

    window_->lista->ExitCode = plNone;
    window_->lista->Execute(&buffer_);
    window_->BtnPardon->click();
    EXPECT_EQ(window_->lista->ExitCode, plClosed);
    EXPECT_FALSE(TakePickListChoice(window_->lista->ExitCode));
    EXPECT_FALSE(window_->isVisible());

    window_->lista->ExitCode = plNone;
    window_->lista->Execute(&buffer_);
    QTest::keyClick(window_->lista->Grid(), Qt::Key_Escape);
    EXPECT_EQ(window_->lista->ExitCode, plClosed);
    EXPECT_FALSE(window_->isVisible());
}

TEST_F(PartnerListTest, ASearchWithoutTextIsRefused)
{
    Open();
    window_->edFind->setText(QStringLiteral("   "));
    window_->btnFindClick();
    ASSERT_FALSE(Boxes().Boxes().empty());
    EXPECT_EQ(Boxes().LastBox().Text, QStringLiteral("Nincs keresendő szöveg megadva"));
    EXPECT_EQ(window_->lvFind->topLevelItemCount(), 0);
}

} // namespace
