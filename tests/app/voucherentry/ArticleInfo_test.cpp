// "Cikk információ" fed by the item window's "&További adatok..." while a
// purchase invoice is typed: the last purchase of the article and the
// warning when the typed price is further from it than allowed.
#include "tests/app/voucherentry/HeaderFixture.h"

#include "app/voucherentry/TCikkInfoForm.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/controls/TXButton.h"
#include "base/core/TSysr.h"
#include "base/grids/TXGrid.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/SPECAR.h"
#include "tests/kit/TestRecords.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <cstring>
#include <utility>

namespace entrytest {
namespace {

namespace op = engine::op;

constexpr const char* kArticleInfoSupplier = "S00001";

class ArticleInfoTest : public HeaderTest {
protected:
    // A purchase invoice of the supplier begun, its row of the article typed at
    // the price and left open.
    TFkv32Tet* PurchaseRow(const QString& number, const QString& price, const QString& article = QStringLiteral("P0001"))
    {
        TBizfejForm* form = NewHeader(2);
        form->bszam->setText(number);
        form->ugyf->setText(QString::fromLatin1(kArticleInfoSupplier));
        form->kulso_rakt->setText(QString::fromLatin1(kWarehouse));
        form->BtnUj->click();
        TFkv32Tet* items = form->ItemWindow();
        if (!items->isVisible())
            return items;
        TypeInto(items, TFkv32Tet::cKod, QStringLiteral("1"));
        TypeInto(items, TFkv32Tet::cCkod, article);
        TypeInto(items, TFkv32Tet::cMenny, QStringLiteral("1"));
        TypeInto(items, TFkv32Tet::cEgysegar, price);
        Tab(items);
        return items;
    }

    static QAction* MoreData(TFkv32Tet* items)
    {
        for (QAction* action : items->findChildren<QAction*>())
            if (action->text() == QStringLiteral("&További adatok..."))
                return action;
        return nullptr;
    }
};

TEST_F(ArticleInfoTest, ThePriceOfThePurchaseFarFromTheLastOneIsWarnedAboveTheAllowedDifference)
{
    // The last purchase: 1 piece for 10, of an article the demo bought no
    // more of today (the first purchase of the latest day counts).
    TFkv32Tet* items = PurchaseRow(QStringLiteral("BE000101"), QStringLiteral("10"), QStringLiteral("P0003"));
    ASSERT_TRUE(items->isVisible()) << Boxes();
    Tab(items);
    items->BtnRendben->click();
    QApplication::processEvents();
    vouchers::THeader stored{};
    ASSERT_TRUE(Stored(2, "BE000101", stored)) << Boxes();
    delete form_.data();

    items = PurchaseRow(QStringLiteral("BE000102"), QStringLiteral("13"), QStringLiteral("P0003"));
    ASSERT_TRUE(items->isVisible()) << Boxes();
    TCikkInfoForm* info = form_->CikkInfo;
    for (const auto& [allowed, warned] : {std::pair{2, true}, std::pair{3, false}}) {
        info->SpinEdit->setValue(allowed);
        MoreData(items)->trigger();
        ASSERT_TRUE(QTest::qWaitFor([info] { return info->isVisible(); }));
        EXPECT_EQ(info->SBszam->text(), QStringLiteral("BE000101"));
        EXPECT_DOUBLE_EQ(TPrfStdNumbers::StrToNum(info->Beszerzar->text()), 10);
        EXPECT_DOUBLE_EQ(TPrfStdNumbers::StrToNum(info->JelenAr->text()), 13);
        EXPECT_EQ(info->Warning->text() == QStringLiteral("Túl nagy áreltérés"), warned) << allowed;
    }
    info->close();
}

TEST_F(ArticleInfoTest, TheOpenWindowFollowsTheRowsAsTheyAreTypedAndClicked)
{
    TFkv32Tet* items = PurchaseRow(QStringLiteral("BE000104"), QStringLiteral("13"));
    ASSERT_TRUE(items->isVisible()) << Boxes();
    TCikkInfoForm* info = form_->CikkInfo;
    MoreData(items)->trigger();
    ASSERT_TRUE(QTest::qWaitFor([info] { return info->isVisible(); }));
    EXPECT_DOUBLE_EQ(TPrfStdNumbers::StrToNum(info->JelenAr->text()), 13);

    // A second row typed: entering its cells after the price shows its price.
    TypeRow(items, {QStringLiteral("P0002"), QStringLiteral("1"), QStringLiteral("21")});
    EXPECT_DOUBLE_EQ(TPrfStdNumbers::StrToNum(info->JelenAr->text()), 21);
    // Browsing, a click on the first row goes back to it.
    items->BtnUj->click();     // the second row closed, a third begun
    items->tetelek->Escape();  // the third dropped
    items->tetelek->Escape();  // browse
    TXGrid* grid = items->tetelek;
    ASSERT_EQ(grid->DataRowCount(), 2);
    const auto click = [grid](int row) {
        const QRect cell = grid->CellRect(TFkv32Tet::cCkod, row);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    };
    click(1);
    ASSERT_EQ(grid->Row(), 1) << Boxes();
    EXPECT_DOUBLE_EQ(TPrfStdNumbers::StrToNum(info->JelenAr->text()), 13);

    // Closed, it is no longer filled.
    info->close();
    click(2);
    ASSERT_EQ(grid->Row(), 2) << Boxes();
    EXPECT_DOUBLE_EQ(TPrfStdNumbers::StrToNum(info->JelenAr->text()), 13);
}

TEST_F(ArticleInfoTest, ABookingItemArticleLeavesThePriceFieldsEmpty)
{
    TBizfejForm* form = NewHeader(2);
    TCikkInfoForm* info = form->CikkInfo;
    const auto shown = [&] {
        info->SetArticle(QByteArray("P0001"));
        info->SetVoucher(form->Header);
        info->SetDocumentPrice(13);
        info->Spec[0]->setText(QStringLiteral("5"));
        info->Refresh(true);
        return !info->JelenAr->text().isEmpty() || !info->Spec[0]->text().isEmpty();
    };
    info->show();
    ASSERT_TRUE(QTest::qWaitFor([info] { return info->isVisible(); }));
    EXPECT_TRUE(shown()) << "a product shows its prices";

    // P0001 made a booking item ("Könyvelési tétel").
    uint8_t key[255] = {};
    std::memcpy(key, "P0001   ", 8);
    schema::CTORZS_Record article{};
    ASSERT_TRUE(man().Ctorzs()->btrv(op::kGetEqual, &article, 0, key));
    article.isz = 2;
    ASSERT_TRUE(man().Ctorzs()->btrv(op::kUpdate, &article, 0, key));
    EXPECT_FALSE(shown());
    EXPECT_TRUE(info->SBszam->text().isEmpty() && info->Beszerzar->text().isEmpty());
    info->close();
}

TEST_F(ArticleInfoTest, ASpecialPriceIsSavedOnlyWhenMasterDataMayChange)
{
    TFkv32Tet* items = PurchaseRow(QStringLiteral("BE000103"), QStringLiteral("13"));
    ASSERT_TRUE(items->isVisible()) << Boxes();
    TCikkInfoForm* info = form_->CikkInfo;
    for (const bool allowed : {false, true}) {
        Sysr().karbanmod = allowed;
        MoreData(items)->trigger();
        ASSERT_TRUE(QTest::qWaitFor([info] { return info->isVisible(); }));
        EXPECT_EQ(info->SpecSave[1]->isEnabled(), allowed);
        info->Spec[1]->setText(QStringLiteral("77"));
        info->SpecSave[1]->click();
        schema::SPECAR_Record special{};
        uint8_t key[255] = {};
        std::memcpy(key, "P0001   ", 8);
        const bool found = man().Specar()->btrv(op::kGetEqual, &special, 0, key);
        EXPECT_EQ(found && Unpacked(special.ar[1]) == 77.0f, allowed);
        info->close();
    }
}

} // namespace
} // namespace entrytest
