// The VAT card (FKV16) run through its window and the listing frame, over
// vouchers written by the voucher save: taxable items (relation 2) paired
// by movement code 1 with VAT items of code 91 on 467 (output VAT) or 466
// (input VAT).
#include "app/frames/masterdataform/TRadioGroup.h"
#include "app/ledger/TAfaKart.h"
#include "app/ledger/VatCard.h"
#include "base/containers/TXCheckGroup.h"
#include "base/controls/TSuperIO.h"
#include "tests/app/ledger/SavedVoucherFixture.h"

#include <string>

namespace {

using namespace ledger;
using namespace savedvouchers;

class VatCardTest : public SavedVoucherTest {
protected:
    void SetUp() override
    {
        SavedVoucherTest::SetUp();
        for (const char* code : {"311", "454", "467", "521"})
            AddAccount(code, 2);
        for (uint16_t code : {1, 91}) {
            auto movement = Zero<schema::MOZGAS_Record>();
            movement.kod = code;
            InsertRecord(man_.Mozgas(), movement);
        }
        savedSysr_ = Sysr();
        Sysr().vevoafa = "467     ";
        Sysr().szallafa = "466     ";
        Sysr().afatelj = false;
        for (auto& pairs : Sysr().KindLists)
            pairs.fill({0, 0});
        for (int kind = 0; kind < 8; ++kind)
            Sysr().KindLists[size_t(kind)][0] = {1, 91};
    }
    void TearDown() override
    {
        Sysr() = savedSysr_;
        SavedVoucherTest::TearDown();
    }

    static TLine Taxable(const char* fk1, const char* fk2, double amount, uint8_t rate)
    {
        return {fk1, fk2, amount, std::nullopt, "áru", 2, rate, 1};
    }
    static TLine Vat(const char* fk1, const char* fk2, double amount, uint8_t rate)
    {
        return {fk1, fk2, amount, std::nullopt, "áfa", 3, rate, 91};
    }

    TAfaKart* Card(bool customer)
    {
        auto* window = new TAfaKart(nullptr);
        window->CardKind->SetItemIndex(customer ? 1 : 0);
        window->CardKindClick();
        return window;
    }

    struct TRow {
        QString number;
        double rate, base, vat, gross;
    };
    // The voucher rows: a rate in column 8 below the column heads, before the summary.
    static std::vector<TRow> Rows(const TF1Book6& book)
    {
        std::vector<TRow> rows;
        const int head = FindRow(book, 1, QStringLiteral("Típus"));
        const int summary = FindRow(book, 6, QStringLiteral("Összesítés ÁFA kulcsonként"));
        QString number;
        for (int row = head + 1; head > 0 && row < summary; ++row) {
            if (book.Text(row, 10).isEmpty())
                continue;
            if (!book.Text(row, 2).trimmed().isEmpty())
                number = book.Text(row, 2).trimmed();
            rows.push_back({number, book.Number(row, 8), book.Number(row, 10), book.Number(row, 11),
                            book.Number(row, 12)});
        }
        return rows;
    }
    // The summary's rate rows: label, base and VAT.
    static std::vector<std::pair<QString, double>> SummaryRows(const TF1Book6& book)
    {
        std::vector<std::pair<QString, double>> rows;
        const int summary = FindRow(book, 6, QStringLiteral("Összesítés ÁFA kulcsonként"));
        for (int row = summary + 1; summary > 0 && !book.Text(row, 6).trimmed().isEmpty(); ++row)
            rows.emplace_back(book.Text(row, 6).trimmed(), book.Number(row, 11));
        return rows;
    }

    TSysr savedSysr_;
};

TEST_F(VatCardTest, ACustomerInvoiceGivesOneRowPerRateInTheOrderMetAndTheSummary)
{
    Save(1, "S1", 3, 5, {Taxable("311", "911", 1000, 25), Vat("311", "467", 250, 25)});
    Save(1, "S2", 3, 6,
         {Taxable("311", "911", 100, 25), Taxable("311", "911", 200, 15), Taxable("311", "911", 50, 0),
          Vat("311", "467", 25, 25), Vat("311", "467", 30, 15)});
    TF1Book6* book = Run(*Card(true));
    ASSERT_NE(book, nullptr);
    const std::vector<TRow> rows = Rows(*book);
    const TRow expected[] = {{"S1", 25, 1000, 250, 1250},
                             {"S2", 25, 100, 25, 125},
                             {"S2", 15, 200, 30, 230},
                             {"S2", 0, 50, 0, 50}};
    ASSERT_EQ(rows.size(), std::size(expected));
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].number, expected[i].number);
        EXPECT_DOUBLE_EQ(rows[i].rate, expected[i].rate);
        EXPECT_NEAR(rows[i].base, expected[i].base, 1e-9);
        EXPECT_DOUBLE_EQ(rows[i].vat, expected[i].vat);
        EXPECT_NEAR(rows[i].gross, expected[i].gross, 1e-9);
    }
    const auto summary = SummaryRows(*book);
    ASSERT_EQ(summary.size(), 3u);
    EXPECT_EQ(summary[0].first, QStringLiteral("0 %-os kulcs"));
    EXPECT_EQ(summary[1].first, QStringLiteral("15 %-os kulcs"));
    EXPECT_EQ(summary[2].first, QStringLiteral("25 %-os kulcs"));
    EXPECT_DOUBLE_EQ(summary[2].second, 275);
    const int total = FindRow(*book, 6, QStringLiteral("Mindösszesen:"));
    ASSERT_GT(total, 0);
    EXPECT_NEAR(book->Number(total, 10), 1350, 1e-9);
    EXPECT_DOUBLE_EQ(book->Number(total, 11), 305);
}

// The other side's invoice counts negated only with VAT on the card's
// account; a reversal of a customer invoice lowers the summary.
TEST_F(VatCardTest, OtherSideInvoicesAndReversalsCountNegated)
{
    Save(1, "S1", 3, 5, {Taxable("311", "911", 1000, 25), Vat("311", "467", 250, 25)});
    Save(2, "B1", 3, 6, {Taxable("521", "454", 400, 25), Vat("466", "454", 100, 25)});
    Save(2, "B2", 3, 7, {Taxable("521", "454", 80, 25), Vat("467", "454", 20, 25)});
    Save(9, "R1", 3, 8, {Taxable("911", "311", 1000, 25), Vat("467", "311", 250, 25)}, "VEVO01", {1, "S1", 3, 5});
    TF1Book6* book = Run(*Card(true));
    ASSERT_NE(book, nullptr);
    const std::vector<TRow> rows = Rows(*book);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].number, QStringLiteral("S1"));
    EXPECT_EQ(rows[1].number, QStringLiteral("B2"));
    EXPECT_NEAR(rows[1].base, -80, 1e-9);
    EXPECT_DOUBLE_EQ(rows[1].vat, -20);
    EXPECT_EQ(rows[2].number, QStringLiteral("R1"));
    EXPECT_NEAR(rows[2].base, -1000, 1e-9);
    EXPECT_DOUBLE_EQ(rows[2].vat, -250);
    const auto summary = SummaryRows(*book);
    ASSERT_EQ(summary.size(), 1u);
    EXPECT_DOUBLE_EQ(summary[0].second, -20);
    // The reversal names the invoice it reverses as the voucher that refers to it.
    const int invoice = FindRow(*book, 2, QStringLiteral("S1"));
    EXPECT_TRUE(book->Text(invoice, 18).contains(QStringLiteral("R1"))) << book->Text(invoice, 18).toStdString();
}

// Any number of rates: eleven rates in one voucher give eleven rows and
// eleven summary rows.
TEST_F(VatCardTest, ElevenRatesGiveElevenRows)
{
    std::vector<TLine> lines;
    for (uint8_t rate = 1; rate <= 11; ++rate)
        lines.push_back(Taxable("311", "911", 100.0 * rate, rate));
    for (uint8_t rate = 1; rate <= 11; ++rate)
        lines.push_back(Vat("311", "467", double(rate), rate));
    Save(1, "S1", 3, 5, lines);
    TF1Book6* book = Run(*Card(true));
    ASSERT_NE(book, nullptr);
    const std::vector<TRow> rows = Rows(*book);
    ASSERT_EQ(rows.size(), 11u);
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_DOUBLE_EQ(rows[i].rate, double(i + 1));
        EXPECT_NEAR(rows[i].base, 100.0 * double(i + 1), 1e-9);
        EXPECT_DOUBLE_EQ(rows[i].vat, double(i + 1));
    }
    EXPECT_EQ(SummaryRows(*book).size(), 11u);
}

TEST_F(VatCardTest, AVoucherWithoutVatIsListedOnlyWithItsSwitchAndExemptItemsTakeTheirRow)
{
    Save(1, "M1", 3, 5, {{"311", "911", 600, std::nullopt, "mentes", 1, 0, 1}});
    for (bool withoutVat : {false, true}) {
        SCOPED_TRACE(withoutVat);
        TAfaKart* window = Card(true);
        window->CheckGroup->SetChecked(VatWithoutVat, withoutVat);
        TF1Book6* book = Run(*window);
        ASSERT_NE(book, nullptr);
        const std::vector<TRow> rows = Rows(*book);
        ASSERT_EQ(rows.size(), withoutVat ? 1u : 0u);
        if (withoutVat) {
            EXPECT_DOUBLE_EQ(rows[0].base, 600);
            const int row = FindRow(*book, 2, QStringLiteral("M1"));
            EXPECT_EQ(book->Text(row, 9).trimmed(), QStringLiteral("Adómentes tételek"));
            EXPECT_EQ(SummaryRows(*book).front().first, QStringLiteral("Adómentes tételek"));
        }
    }
}

TEST_F(VatCardTest, OfTheThreeNumberSwitchesTheFirstOnStays)
{
    TAfaKart* window = Card(false);
    EXPECT_EQ(window->fszamla->Text().trimmed(), QStringLiteral("466"));
    const struct {
        std::vector<int> ticked;
        std::array<bool, 3> left;
    } cases[] = {{{VatSerialNumber, VatFilingNumber}, {true, false, false}},
                 {{VatFilingNumber, VatForeignCode}, {false, true, false}},
                 {{VatForeignCode}, {false, false, true}},
                 {{VatSerialNumber, VatFilingNumber, VatForeignCode}, {true, false, false}}};
    for (const auto& c : cases) {
        for (int index : {VatSerialNumber, VatFilingNumber, VatForeignCode})
            window->CheckGroup->SetChecked(index, false);
        for (int index : c.ticked)
            window->CheckGroup->SetChecked(index, true);
        window->kapcsolokClick();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(window->CheckGroup->GetChecked(VatSerialNumber + i), c.left[size_t(i)]) << i;
    }
}

} // namespace
