// The three-row invoice of the demo typed after a login, the way the
// program binds it: the main window with the program's own services, the
// company opened, "FKV32" run by its menu code; the rows get their
// articles' prices proposed, "&Könyvel" builds the VAT row and saves, and
// the panel shows gross, net and VAT.
#include "tests/app/voucherentry/LoggedInFixture.h"

#include "app/masterdata/articlecard/TCikkForm.h"
#include "app/print/TBiz.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/DisplayLocale.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TPrgIni.h"
#include "base/grids/TXGrid.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QTest>

#include <cstring>

namespace entrytest {
namespace {

class DemoInvoiceTest : public LoggedInTest {
protected:
    static double Number(const QLabel* label) { return QLocale().toDouble(label->text()); }
};

TEST_F(DemoInvoiceTest, TheThreeRowInvoiceGetsItsArticlesPricesAndItsVatRowOnPosting)
{
    ASSERT_TRUE(LoggedIn()) << Boxes();
    EXPECT_EQ(PrgIni().UserNumber, 1) << "the demo user";
    TBizfejForm* form = RunFkv32(1);
    ASSERT_TRUE(form) << "FKV32 opens the voucher window";
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->btip->currentIndex() == 1; }));
    ASSERT_TRUE(StartVoucher(form, QStringLiteral("SZ000301"), QString::fromLatin1(kCustomer))) << Boxes();
    TFkv32Tet* items = form->ItemWindow();
    TXGrid* grid = items->tetelek;
    const struct {
        const char* article;
        const char* quantity;
        double price;  // the article's list price
    } rows[] = {{"P0001", "2", 2490}, {"P0002", "10", 190}, {"P0003", "4", 450}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.article);
        if (grid->Mode() != TXGrid::mdNewRow || !grid->Cell(TFkv32Tet::cCkod, grid->Row()).trimmed().isEmpty())
            items->BtnUj->click();
        TypeInto(items, TFkv32Tet::cKod, QStringLiteral("1"));
        TypeInto(items, TFkv32Tet::cCkod, QString::fromLatin1(row.article));
        TypeInto(items, TFkv32Tet::cMenny, QString::fromLatin1(row.quantity));
        Tab(items);
        EXPECT_EQ(grid->Col(), TFkv32Tet::cEgysegar);
        EXPECT_DOUBLE_EQ(TPrfStdNumbers::StrToNum(grid->Cell(TFkv32Tet::cEgysegar, grid->Row())), row.price)
            << "proposed, not typed";
        Tab(items);
    }
    // 2 x 2490 + 10 x 190 + 4 x 450 and its 27 % VAT in whole forints.
    constexpr double net = 8680, vat = 2344;
    items->bruttotable();
    EXPECT_DOUBLE_EQ(Number(items->netto), net);
    EXPECT_DOUBLE_EQ(Number(items->ado), vat) << "computed per rate while there is no VAT row";

    items->BtnRendben->click();
    vouchers::THeader stored{};
    ASSERT_TRUE(Stored(1, "SZ000301", stored)) << Boxes();
    EXPECT_EQ(StoredRowCount(stored), 4) << "three rows and their VAT row";
    EXPECT_NEAR(stored.ertek, net + vat, 0.01);
    EXPECT_NEAR(form->ItemWindow()->GrossTotal, net + vat, 0.01);
    EXPECT_DOUBLE_EQ(Number(items->Brutto), net + vat);
    // Shown in the Hungarian way on a desktop without a locale of its own.
    if (DisplayLocaleFor(NumericLocaleSetting()).language() == QLocale::Hungarian) {
        EXPECT_EQ(items->Brutto->text(), QStringLiteral("11\u00A0024")) << "whole forints";
    }
    EXPECT_DOUBLE_EQ(Number(items->netto), net);
    EXPECT_DOUBLE_EQ(Number(items->ado), vat) << "the VAT row's value";
}

// The article card of the demo, opened by its menu code, shows its numbers by
// the display locale: a new article's proposed base quantity and a stored
// article's price, while the values stay the converter's.
TEST_F(DemoInvoiceTest, TheArticleCardShowsItsNumbersByTheDisplayLocale)
{
    ASSERT_TRUE(LoggedIn()) << Boxes();
    TFunctionCall call;
    call.Code = QStringLiteral("FKV4");
    services_.Services().RunFunction(call);
    TCikkForm* card = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<TCikkForm*>(window); found && found->isVisible())
            card = found;
    ASSERT_NE(card, nullptr) << "FKV4 opens the article card";
    const QString point = QLocale().decimalPoint();
    card->BtnUjClick();
    EXPECT_EQ(card->alap->Edit()->text(), "1" + point + "00") << "the demo's base quantity of a new article";
    EXPECT_EQ(card->alap->Text(), QStringLiteral("1.00"));
    EXPECT_EQ(card->ar->Edit()->text(), "0" + point + "00");
    card->BtnPardonClick();
    for (int step = 0; step < 100 && card->ckod->Text().trimmed() != QStringLiteral("P0001"); ++step)
        card->StepRecord(true);
    ASSERT_EQ(card->ckod->Text().trimmed(), QStringLiteral("P0001"));
    card->BtnModosClick();
    EXPECT_EQ(card->ar->Edit()->text(), "2490" + point + "00");
    EXPECT_EQ(card->ar->Text(), QStringLiteral("2490.00"));
    card->BtnPardonClick();
    delete card;
}

// The grid draws a record's numbers as the rest of the screen does, while
// its cells keep the field converter's text for the record and the scripts.
TEST_F(DemoInvoiceTest, TheItemGridDrawsItsNumbersByTheDisplayLocale)
{
    ASSERT_TRUE(LoggedIn()) << Boxes();
    TBizfejForm* form = RunFkv32(1);
    ASSERT_TRUE(form) << "FKV32 opens the voucher window";
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->btip->currentIndex() == 1; }));
    ASSERT_TRUE(StartVoucher(form, QStringLiteral("SZ000302"), QString::fromLatin1(kCustomer))) << Boxes();
    TFkv32Tet* items = form->ItemWindow();
    TXGrid* grid = items->tetelek;
    TypeInto(items, TFkv32Tet::cKod, QStringLiteral("1"));
    TypeInto(items, TFkv32Tet::cCkod, QStringLiteral("P0001"));
    TypeInto(items, TFkv32Tet::cMenny, QStringLiteral("2"));
    Tab(items);
    ASSERT_EQ(grid->Col(), TFkv32Tet::cEgysegar);
    const QChar point = QLocale().decimalPoint().at(0);
    EXPECT_EQ(grid->InplaceEditor()->text().trimmed(), QStringLiteral("2490.00").replace(u'.', point))
        << "the proposed price in its editor";
    Tab(items);
    const int row = grid->Row();
    // The row as the record holds it, cell by cell through the field converter.
    grid->FillVar();
    grid->FillGrid(grid->DataRowCount());
    ASSERT_EQ(grid->Cell(TFkv32Tet::cEgysegar, row).trimmed(), QStringLiteral("2490.00"));
    const struct {
        int col;
        const char* shown;  // with the locale's decimal point for '.'
    } cells[] = {{TFkv32Tet::cEgysegar, "2490.00"}, {TFkv32Tet::cMenny, "2.00"}, {TFkv32Tet::cErtek, "4980.00"},
                 {TFkv32Tet::cCkod, "P0001"}};
    for (const auto& cell : cells)
        EXPECT_EQ(grid->DisplayText(cell.col, row).trimmed(), QString::fromLatin1(cell.shown).replace(u'.', point))
            << cell.col;
    if (DisplayLocaleFor(NumericLocaleSetting()).language() == QLocale::Hungarian) {
        EXPECT_EQ(grid->DisplayText(TFkv32Tet::cEgysegar, row).trimmed(), QStringLiteral("2490,00"));
    }
}

// Every home-currency customer invoice the demo is made with prints its rows
// under the VAT rate they were posted with, so the printed VAT groups add up
// to its value (the euro export invoice prints in euro, without VAT).
static bool InCurrency(TTopMan& man, const vouchers::THeader& header)
{
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, &header, vouchers::kVoucherKeyLength);
    uint8_t record[512];
    TTopFile& currencies = *man.Bizdev();
    currencies.ErrorMsg = false; // past the last record is no currency
    currencies.DataLen = sizeof record;
    return currencies.btrv(engine::op::kGetGreaterOrEqual, record, 0, key)
        && std::memcmp(record, &header, vouchers::kVoucherKeyLength) == 0;
}

TEST_F(DemoInvoiceTest, EachSeededCustomerInvoicePrintsItsRowsUnderTheirVatRate)
{
    ASSERT_TRUE(LoggedIn()) << Boxes();
    TTopMan man;
    vouchers::THeader header{};
    uint8_t key[engine::kMaxKeyLength] = {};
    man.Bizfej()->DataLen = sizeof header;
    int invoices = 0;
    for (bool found = man.Bizfej()->btrv(engine::op::kGetFirst, &header, 0, key); found;
         found = man.Bizfej()->btrv(engine::op::kGetNext, &header, 0, key)) {
        if (header.btip != 1 || InCurrency(man, header))
            continue;
        ++invoices;
        const QString number = QString::fromLatin1(header.bszam, sizeof header.bszam).trimmed();
        TBiz biz;
        std::memcpy(biz.VoucherKey, &header, vouchers::kVoucherKeyLength);
        biz.LoadVoucher();
        EXPECT_EQ(biz.LineText(QStringLiteral("+AFA"), 1), QStringLiteral("ÁFA 27%")) << qPrintable(number);
        EXPECT_EQ(biz.VatRows[0].rate, 27) << qPrintable(number);
        EXPECT_NEAR(biz.VatRows[0].base + biz.VatRows[0].vat, header.ertek, 0.5) << qPrintable(number);
    }
    EXPECT_GE(invoices, 2) << "the seed's customer invoices";
}

} // namespace
} // namespace entrytest
