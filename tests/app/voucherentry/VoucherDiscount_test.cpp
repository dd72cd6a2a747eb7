// The voucher discount of "En&gedmények" and the special prices of "Á&rak"
// on a customer invoice begun from the menu after the demo user's login.
#include "tests/app/voucherentry/LoggedInFixture.h"

#include "app/vouchers/TTetelSave.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/grids/TXGrid.h"
#include "base/records/TTopFile.h"
#include "base/settings/Tert.h"
#include "engine/btrcall.h"
#include "schema/records/SPECAR.h"
#include "schema/records/UGYFEL.h"
#include "schema/records/UGYFEN.h"
#include "tests/kit/TestRecords.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QTest>

namespace entrytest {
namespace {

class VoucherDiscountTest : public LoggedInTest {
protected:
    // The demo user logged in and "FKV32" open on customer invoices.
    bool OpenInvoices()
    {
        if (!LoggedIn())
            return false;
        form_ = RunFkv32(1);
        tables_ = std::make_unique<TTopMan>();
        return form_ && QTest::qWaitFor([&] { return form_->btip->currentIndex() == 1; });
    }
    TFkv32Tet* NewInvoice(const QString& number)
    {
        return StartVoucher(form_, number, QString::fromLatin1(kCustomer)) ? form_->ItemWindow() : nullptr;
    }
    static QStringList Entries(TFkv32Tet* items)
    {
        QStringList captions;
        for (QAction* entry : items->MnuEnged->actions())
            captions << entry->text();
        return captions;
    }
};

TEST_F(VoucherDiscountTest, TheDiscountOfTheTypeMarksTheHeaderAndNamesItselfToTheSaver)
{
    ASSERT_TRUE(OpenInvoices()) << Boxes();
    Ert().engbtn = {{QStringLiteral("Törzsvevő"), 3, "   ", QStringLiteral("1,7")},
                    {QStringLiteral("Beszerzési"), 5, "   ", QStringLiteral("2")},
                    {QStringLiteral("Mindenkinek"), 1, "   ", QString()}};
    TFkv32Tet* items = NewInvoice(QStringLiteral("SZ000501"));
    ASSERT_NE(items, nullptr) << Boxes();
    EXPECT_EQ(Entries(items), (QStringList{QStringLiteral("Törzsvevő"), QStringLiteral("Mindenkinek")}))
        << "the entries of type 1";
    TypeRow(items, {QStringLiteral("P0001"), QStringLiteral("2"), QStringLiteral("1000")});
    items->tetelek->Nezeget();
    items->MnuEnged->actions().front()->trigger();
    EXPECT_DOUBLE_EQ(TPrfStdNumbers::StrToNum(items->tetelek->Cell(TFkv32Tet::cErtek, 1)), 1940);
    EXPECT_FALSE(items->MnuEnged->menuAction()->isVisible()) << "once per voucher";
    EXPECT_EQ(form_->Saver().DiscountText, QStringLiteral("Törzsvevő"));
    items->BtnRendben->click();
    vouchers::THeader stored{};
    ASSERT_TRUE(Stored(1, "SZ000501", stored)) << Boxes();
    EXPECT_EQ(stored.engjel, 'a');

    items = NewInvoice(QStringLiteral("SZ000502"));
    ASSERT_NE(items, nullptr) << Boxes();
    EXPECT_TRUE(items->MnuEnged->menuAction()->isVisible()) << "the next voucher may have it";
    EXPECT_EQ(Entries(items).size(), 2);
    EXPECT_TRUE(form_->Saver().DiscountText.isEmpty());
}

// V00001 has no discount record of its own; its paying centre V00002 allows
// special price 1, the collector S00001 special price 2.
TEST_F(VoucherDiscountTest, SpecialPricesFallBackToThePayingCentreThenTheCollector)
{
    struct TCase {
        bool centre;      // the paying centre has its record
        int enabled;      // the special price offered
    };
    ASSERT_TRUE(OpenInvoices()) << Boxes();
    auto prices = Zero<schema::SPECAR_Record>();
    Put(prices.cikk, "P0001");
    prices.ar[0] = 2000;
    prices.ar[1] = 1900;
    InsertRecord(tables_->Specar(), prices);
    auto partner = schema::UGYFEL_Record{};
    uint8_t key[255] = {};
    std::memcpy(key, kCustomer, 6);
    ASSERT_TRUE(tables_->Ugyfel()->btrv(engine::op::kGetEqual, &partner, 0, key));
    Put(partner.fizkozp, "V00002");
    const bool firstCollector = Ert().ugyfcsop == 1;
    Put(firstCollector ? partner.gy1 : partner.gy2, "S00001");
    ASSERT_TRUE(tables_->Ugyfel()->btrv(engine::op::kUpdate, &partner, 0, key));
    for (const auto& [code, bit] : {std::pair{"V00002", 1u << 6}, std::pair{"S00001", 1u << 7}}) {
        auto head = Zero<schema::UGYFEN_Record>();
        Put(head.ugyf, code);
        head.engjel = uint16_t(bit);
        head.stat = 2;
        InsertRecord(tables_->Ugyfen(), head);
    }
    const TCase cases[] = {{true, 0}, {false, 1}};
    int number = 510;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.centre);
        if (!c.centre) {
            auto head = Zero<schema::UGYFEN_Record>();
            std::memcpy(key, "V00002", 6);
            ASSERT_TRUE(tables_->Ugyfen()->btrv(engine::op::kGetEqual, &head, 0, key));
            ASSERT_TRUE(tables_->Ugyfen()->btrv(engine::op::kDelete, &head, 0, key));
        }
        TFkv32Tet* items = NewInvoice(QStringLiteral("SZ000%1").arg(number++));
        ASSERT_NE(items, nullptr) << Boxes();
        TypeInto(items, TFkv32Tet::cKod, QStringLiteral("1"));
        TypeInto(items, TFkv32Tet::cCkod, QStringLiteral("P0001"));
        EXPECT_TRUE(items->ArMenu->isEnabled()) << "offered in the article cell";
        TypeInto(items, TFkv32Tet::cMenny, QStringLiteral("1"));
        EXPECT_FALSE(items->ArMenu->isEnabled());
        Tab(items);
        items->tetelek->Nezeget();
        items->ArPopupMenuPopup();
        for (int n = 0; n < 3; ++n)
            EXPECT_EQ(items->SpecialPriceItems[size_t(n)]->isEnabled(), n == c.enabled) << n;
        items->SpecialPriceItems[size_t(c.enabled)]->trigger();
        EXPECT_DOUBLE_EQ(TPrfStdNumbers::StrToNum(items->tetelek->Cell(TFkv32Tet::cEgysegar, 1)),
                         c.enabled == 0 ? 2000 : 1900);
        items->BtnPardon->click();
        form_->BtnPardon->click();
    }
}

} // namespace
} // namespace entrytest
