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

#include "base/params/ParamTable.h"

#include <QFile>

#include <string>

namespace {

using namespace ledger;
using namespace savedvouchers;

// Drives the card end to end: the tests save vouchers, build a window with Card, pass it to Run
// and read the finished book back cell by cell. Taxable and Vat build the lines, which go in
// through Save or, for last year and opening vouchers, through PutPlainVoucher. The readers find
// their place by caption text and take fixed columns, so a moved column or a reworded caption
// shows up as missing rows. The settings behind Sysr() are shared by all of this, so a test
// changes them before it builds the window.
class VatCardTest : public SavedVoucherTest {
protected:
    // The base fixture goes first, because the accounts and movement records below are added to
    // what it has prepared.
    void SetUp() override
    {
        SavedVoucherTest::SetUp();
        // The test lines also book on 911, 466 and 381, which this list does not add.
        for (const char* code : {"311", "454", "467", "521"})
            AddAccount(code, 2);
        // These are the movement codes Taxable and Vat write. The continuous supply test needs
        // code 20 as well and inserts that record itself.
        for (uint16_t code : {1, 91}) {
            auto movement = Zero<schema::MOZGAS_Record>();
            movement.kod = code;
            InsertRecord(man_.Mozgas(), movement);
        }
        // A full copy, taken before the first assignment below. TearDown puts it back whole, so a
        // test may change afatelj or brutto8 and leave it so.
        savedSysr_ = Sysr();
        // Account numbers are held blank-padded to eight characters: three digits and five blanks.
        Sysr().vevoafa = "467     ";
        Sysr().szallafa = "466     ";
        Sysr().afatelj = false;
        // Clears the pairs left from before, so that the one set below is the sole pairing the
        // card can find.
        for (auto& pairs : Sysr().KindLists)
            pairs.fill({0, 0});
        // Lists 0 to 7 get the same pair: an item of code 1 goes with a VAT item of code 91,
        // whatever the kind.
        for (int kind = 0; kind < 8; ++kind)
            Sysr().KindLists[size_t(kind)][0] = {1, 91};
    }
    // Undoes SetUp in reverse: the settings go back first, then the base fixture tears down.
    void TearDown() override
    {
        Sysr() = savedSysr_;
        SavedVoucherTest::TearDown();
    }

    // The values are positional: after the text come the relation (2), the rate and the movement
    // code (1). The amount is the base without VAT, except where a test means it as a gross price.
    static TLine Taxable(const char* fk1, const char* fk2, double amount, uint8_t rate)
    {
        return {fk1, fk2, amount, std::nullopt, "áru", 2, rate, 1};
    }
    // The amount is the VAT itself and nothing here derives it from the rate, so a test passes
    // both: 250 at rate 25 for a base of 1000. Relation 3 also keeps the line out of the header
    // total in PutPlainVoucher.
    static TLine Vat(const char* fk1, const char* fk2, double amount, uint8_t rate)
    {
        return {fk1, fk2, amount, std::nullopt, "áfa", 3, rate, 91};
    }

    // Index 1 is the customer side, 0 the supplier side. The click handler is called by hand once
    // the index is set, and the tests set dates and switches after Card returns, so the handler
    // cannot undo them.
    TAfaKart* Card(bool customer)
    {
        auto* window = new TAfaKart(nullptr);
        window->CardKind->SetItemIndex(customer ? 1 : 0);
        window->CardKindClick();
        return window;
    }

    // One rate of one voucher; the number is repeated on each rate of the same voucher.
    struct TRow {
        QString number;
        double rate, base, vat, gross;
    };
    // The voucher rows: a rate in column 8 below the column heads, before the summary.
    static std::vector<TRow> Rows(const TF1Book6& book)
    {
        std::vector<TRow> rows;
        // Zero or less counts as not found. Without the head the loop does not start, and without
        // the summary its bound fails at once, so either way the result is empty and the size
        // checks of the tests report it.
        const int head = FindRow(book, 1, QStringLiteral("Típus"));
        const int summary = FindRow(book, 6, QStringLiteral("Összesítés ÁFA kulcsonként"));
        QString number;
        for (int row = head + 1; head > 0 && row < summary; ++row) {
            // A row with nothing in the base column is not a rate row.
            if (book.Text(row, 10).isEmpty())
                continue;
            // The number is carried on to rows that leave column 2 blank: a voucher with rates 25,
            // 15 and 0 gives three entries with its number even if the sheet prints it once.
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
        // The first empty label ends the list. The total row "Mindösszesen:" also stands in column
        // 6 but is not counted: three rates give three entries. The number kept with each label is
        // that of column 11, the VAT.
        for (int row = summary + 1; summary > 0 && !book.Text(row, 6).trimmed().isEmpty(); ++row)
            rows.emplace_back(book.Text(row, 6).trimmed(), book.Number(row, 11));
        return rows;
    }

    // A voucher written as plain records into the files of the year: the
    // voucher engine's own writes would want the whole of another year's
    // company, and an opening voucher is the year close's, not an entry's.
    void PutPlainVoucher(const QString& year, uint8_t type, const char* number, std::array<uint8_t, 3> date,
                         std::array<uint8_t, 4> fulfilled, std::array<uint8_t, 4> posted,
                         const std::vector<TLine>& lines, const TReference& reference = {},
                         uint8_t referencedYear = 7)
    {
        // The year is part of the file name, so the tables of another year must have been made
        // with CreateCompanyTables before this is called.
        TTopFile headers(PrgIni().DataDir, QStringLiteral("BIZFEJ%1.BDT").arg(year), 0, nullptr);
        TTopFile items(PrgIni().DataDir, QStringLiteral("BIZTET%1.BDT").arg(year), 0, nullptr);
        auto header = Zero<schema::BIZFEJ_Record>();
        header.btip = type;
        Put(header.bszam, 8, number);
        // The voucher date has three bytes, year, month and day, as in {6, 12, 28}; the fulfilment
        // and posting dates have the century in front, as in {20, 7, 1, 10}.
        std::memcpy(header.bdatum, date.data(), 3);
        std::memcpy(header.tdatum, fulfilled.data(), 4);
        std::memcpy(header.kdatum, posted.data(), 4);
        header.htip = reference.type;
        Put(header.hszam, 8, reference.number ? reference.number : "");
        const uint8_t referenced[4] = {20, referencedYear, uint8_t(reference.month), uint8_t(reference.day)};
        // Without a reference the month is zero and the referenced date stays all zeros, a date
        // not set.
        if (reference.month != 0)
            std::memcpy(header.hdatum, referenced, 4);
        Put(header.ugyf, 6, "VEVO01");
        header.stat = 1;
        header.tetdb = uint8_t(lines.size());
        // VAT lines are left out of the header amount: lines of 800 and 200 VAT give 800.
        for (const TLine& l : lines)
            header.ertek += l.relation == 3 ? 0 : l.amount;
        InsertRecord(&headers, header);
        for (size_t line = 1; line <= lines.size(); ++line) {
            auto item = Zero<schema::BIZTET_Record>();
            // The key the two records share at their start: one byte of type, eight of number and
            // three of date. It ties the item to its header, so it is copied after those header
            // fields are filled.
            std::memcpy(&item, &header, 12);
            // Lines count from 1, and both this number and the header's count are single bytes.
            item.sor = uint8_t(line);
            const TLine& l = lines[line - 1];
            Put(item.fk1, 8, l.fk1);
            Put(item.fk2, 8, l.fk2);
            Put(item.ckod, 8, "SZOLG");
            item.ertek = l.amount;
            item.afa = l.rate;
            item.tettip = l.relation;
            item.kod = l.movement;
            item.stat = 1;
            InsertRecord(&items, item);
        }
    }

    // The rows of the settlement sheet (the second): voucher number and VAT
    // of each rate row, and the sheet's total row.
    struct TSettled {
        // Unlike Rows, a number is kept once per voucher, so a voucher with two rates would add
        // one number and two VAT amounts.
        QStringList numbers;
        std::vector<double> vats;
        double totalBase = 0, totalVat = 0;
    };
    static TSettled SettledRows(TF1Book6& book)
    {
        TSettled settled;
        // A card without a settlement sheet gives the empty result, which the tests compare with
        // an empty list.
        if (book.NumSheets() < 2)
            return settled;
        // The reads go to the selected sheet, which is why the book is not const here and sheet 1
        // is selected again before returning.
        book.SetSheet(2);
        const int head = FindRow(book, 1, QStringLiteral("Típus"));
        const int total = FindRow(book, 6, QStringLiteral("Kiegyenlített számlák összesen:"));
        for (int row = head + 1; head > 0 && row < total; ++row) {
            if (book.Text(row, 10).isEmpty())
                continue;
            if (!book.Text(row, 2).trimmed().isEmpty())
                settled.numbers << book.Text(row, 2).trimmed();
            settled.vats.push_back(book.Number(row, 11));
        }
        if (total > 0) {
            settled.totalBase = book.Number(total, 10);
            settled.totalVat = book.Number(total, 11);
        }
        book.SetSheet(1);
        return settled;
    }

    TSysr savedSysr_;
};

TEST_F(VatCardTest, ACustomerInvoiceGivesOneRowPerRateInTheOrderMetAndTheSummary)
{
    Save(1, "S1", 3, 5, {Taxable("311", "911", 1000, 25), Vat("311", "467", 250, 25)});
    // The zero-rate item has no VAT line to pair with and still takes a row, with gross equal to
    // base. The rates are met as 25, 15, 0, while the summary is expected in rising order.
    Save(1, "S2", 3, 6,
         {Taxable("311", "911", 100, 25), Taxable("311", "911", 200, 15), Taxable("311", "911", 50, 0),
          Vat("311", "467", 25, 25), Vat("311", "467", 30, 15)});
    TF1Book6* book = Run(*Card(true));
    ASSERT_NE(book, nullptr) << LastText().toStdString();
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
    // Summed over both vouchers: 250 of S1 and 25 of S2. The totals below add every rate: 1000 +
    // 100 + 200 + 50 = 1350 and 250 + 25 + 30 = 305.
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
    // Four vouchers, three rows: B1 has its VAT on 466 and stays off the customer card, while B2
    // is also of type 2 but books on 467 and is listed with its sign turned.
    Save(1, "S1", 3, 5, {Taxable("311", "911", 1000, 25), Vat("311", "467", 250, 25)});
    Save(2, "B1", 3, 6, {Taxable("521", "454", 400, 25), Vat("466", "454", 100, 25)});
    Save(2, "B2", 3, 7, {Taxable("521", "454", 80, 25), Vat("467", "454", 20, 25)});
    // The reversal has positive amounts with the two accounts swapped, so the minus sign expected
    // below comes from the card.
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
    // 250 of S1, less 20 of B2, less 250 of R1.
    EXPECT_DOUBLE_EQ(summary[0].second, -20);
    // The reversal names the invoice it reverses as the voucher that refers to it.
    const int invoice = FindRow(*book, 2, QStringLiteral("S1"));
    EXPECT_TRUE(book->Text(invoice, 18).contains(QStringLiteral("R1"))) << book->Text(invoice, 18).toStdString();
}

// Any number of rates: eleven rates in one voucher give eleven rows and
// eleven summary rows.
TEST_F(VatCardTest, ElevenRatesGiveElevenRows)
{
    // All taxable lines come before all VAT lines, so neighbours do not belong together and the
    // rate has to match them. The VAT is one percent of the base at each rate: rate 11 has base
    // 1100 and VAT 11, not 121, so a card that computed the VAT would fail.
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
    // Relation 1 with rate 0 and no VAT line. The voucher is saved once and the card run twice
    // over it, so the switch alone makes the difference.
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

// With VAT by fulfilment date a period from January also reads the year
// before: an invoice of last year fulfilled in January is on this year's card.
TEST_F(VatCardTest, ByFulfilmentDateAPeriodFromJanuaryReadsLastYearsVouchers)
{
    // Last year's header and item tables have to exist before PutPlainVoucher opens them.
    CreateCompanyTables(installation_, QStringLiteral("06"),
                        {QStringLiteral("BIZFEJ.BDT"), QStringLiteral("BIZTET.BDT")});
    // Dated and posted on 28 December 2006 but fulfilled on 10 January 2007, so which of the two
    // dates counts decides whether it falls in the period.
    PutPlainVoucher(QStringLiteral("06"), 1, "TAVALY", {6, 12, 28}, {20, 7, 1, 10}, {20, 6, 12, 28},
                    {Taxable("311", "911", 800, 25), Vat("311", "467", 200, 25)});
    Save(1, "IDEI", 1, 15, {Taxable("311", "911", 100, 25), Vat("311", "467", 25, 25)});
    for (bool byFulfilment : {false, true}) {
        SCOPED_TRACE(byFulfilment);
        Sysr().afatelj = byFulfilment;
        TAfaKart* window = Card(true);
        // Moves the end of the period alone; the start stays as the window set it.
        window->SioIg->SetText(QStringLiteral("2007.01.31"));
        TF1Book6* book = Run(*window);
        ASSERT_NE(book, nullptr);
        QStringList numbers;
        for (const TRow& row : Rows(*book))
            numbers << row.number;
        // Last year's voucher is expected ahead of this year's.
        EXPECT_EQ(numbers, byFulfilment ? QStringList({QStringLiteral("TAVALY"), QStringLiteral("IDEI")})
                                        : QStringList({QStringLiteral("IDEI")}));
    }
    // The program's year stays.
    EXPECT_EQ(PrgIni().YearText, QStringLiteral("07"));
}

// "Kiegyenlítések figyelése" lists, on a sheet of its own, the supplier
// invoices something settles up to the end of the "Halmozás" period; an
// opening invoice of 1 January lists the items of last year's invoice it
// carries forward.
TEST_F(VatCardTest, TheSettlementSheetListsTheSupplierInvoicesSettledInTheAccumulationPeriod)
{
    CreateCompanyTables(installation_, QStringLiteral("06"),
                        {QStringLiteral("BIZFEJ.BDT"), QStringLiteral("BIZTET.BDT")});
    PutPlainVoucher(QStringLiteral("06"), 2, "TAVALY", {6, 12, 20}, {20, 6, 12, 20}, {20, 6, 12, 20},
                    {Taxable("521", "454", 800, 25), Vat("466", "454", 200, 25)});
    // One line of 1000, the 800 and 200 of TAVALY together, with no rate and no VAT line of its
    // own. The last argument puts the referenced date in 2006; with the default year it would not
    // match TAVALY.
    PutPlainVoucher(QStringLiteral("07"), 2, "NYITO", {7, 1, 1}, {20, 7, 1, 1}, {20, 7, 1, 1},
                    {{"999", "454", 1000, std::nullopt, "nyitó", 0, 0, 10}}, {2, "TAVALY", 12, 20}, 6);
    Save(2, "B1", 3, 6, {Taxable("521", "454", 400, 25), Vat("466", "454", 100, 25)});
    // Nothing pays B2, so it must be missing from the sheet.
    Save(2, "B2", 3, 7, {Taxable("521", "454", 40, 25), Vat("466", "454", 10, 25)});
    Save(2, "B3", 3, 8, {Taxable("521", "454", 80, 25), Vat("466", "454", 20, 25)});
    // The same 500 pays each invoice. It covers B1 (400 + 100) in full but just half of NYITO's
    // 1000, and both are listed: a part payment is enough.
    const TLine payment{"454", "381", 500, std::nullopt, "kifizetés", 0, 0, 10};
    Save(8, "P1", 4, 2, {payment}, "VEVO01", {2, "B1", 3, 6});
    Save(8, "P2", 4, 3, {payment}, "VEVO01", {2, "NYITO", 1, 1});
    // Paid after the accumulation period: not settled in it.
    Save(8, "P3", 11, 3, {payment}, "VEVO01", {2, "B3", 3, 8});

    // Of the three cases just the supplier card with the switch on has the second sheet; the
    // customer card ignores the switch.
    const struct {
        bool customer;
        bool settlements;
        QStringList numbers;
    } cases[] = {{false, true, {QStringLiteral("TAVALY"), QStringLiteral("B1")}},
                 {false, false, {}},
                 {true, true, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.customer << c.settlements);
        TAfaKart* window = Card(c.customer);
        window->CheckGroup->SetChecked(VatSettlements, c.settlements);
        window->HalmozasIg->SetText(QStringLiteral("2007.10.31"));
        TF1Book6* book = Run(*window);
        ASSERT_NE(book, nullptr);
        EXPECT_EQ(book->NumSheets() > 1, !c.customer && c.settlements);
        const TSettled settled = SettledRows(*book);
        EXPECT_EQ(settled.numbers, c.numbers);
        if (c.numbers.isEmpty())
            continue;
        // The opening invoice's row is last year's invoice, under its own number.
        EXPECT_EQ(settled.vats, (std::vector<double>{200, 100}));
        EXPECT_NEAR(settled.totalBase, 1200, 1e-9);
        EXPECT_DOUBLE_EQ(settled.totalVat, 300);
    }
}

// A continuous supply's invoice (type 6) takes as base the continuous-supply
// items (PARAM "folyamatos...") of its rate on the voucher it refers to;
// without that voucher its VAT stands alone.
TEST_F(VatCardTest, AContinuousSupplyInvoiceTakesTheBaseOfTheVoucherItRefersTo)
{
    {
        // The inner block ends the file object's life, which flushes and closes the file before
        // the card reads the parameter.
        QFile param(ParamFileName(PrgIni().DataDir, QStringLiteral("PARAM")));
        ASSERT_TRUE(param.open(QIODevice::WriteOnly | QIODevice::Text));
        param.write("folyamatos teljesites=20|movement code\n");
    }
    auto movement = Zero<schema::MOZGAS_Record>();
    movement.kod = 20;
    InsertRecord(man_.Mozgas(), movement);
    // Just the first of these three may count as base for F1: the second has another rate and the
    // third another movement code. Taking the third in as well would give 800 instead of 300.
    const TLine supplied25{"521", "454", 300, std::nullopt, "szolgáltatás", 2, 25, 20};
    const TLine supplied15{"521", "454", 90, std::nullopt, "szolgáltatás", 2, 15, 20};
    const TLine otherCode{"521", "454", 500, std::nullopt, "áru", 2, 25, 1};
    Save(2, "SZ1", 3, 1, {supplied25, supplied15, otherCode});
    // Both invoices have a VAT line and nothing else. F2 refers to NINCS, which is not saved, so
    // its base is 0 and its VAT of 40 remains.
    Save(6, "F1", 3, 10, {Vat("466", "454", 75, 25)}, "VEVO01", {2, "SZ1", 3, 1});
    Save(6, "F2", 3, 11, {Vat("466", "454", 40, 25)}, "VEVO01", {2, "NINCS", 3, 1});
    TF1Book6* book = Run(*Card(false));
    ASSERT_NE(book, nullptr);
    const std::vector<TRow> rows = Rows(*book);
    // SZ1 has no VAT item and the switch for such vouchers is off, so it has no row of its own.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].number, QStringLiteral("F1"));
    EXPECT_NEAR(rows[0].base, 300, 1e-9);
    EXPECT_DOUBLE_EQ(rows[0].vat, 75);
    EXPECT_EQ(rows[1].number, QStringLiteral("F2"));
    EXPECT_NEAR(rows[1].base, 0, 1e-9);
    EXPECT_DOUBLE_EQ(rows[1].vat, 40);
}

// An article priced with VAT counts its amount less the VAT it includes.
TEST_F(VatCardTest, AGrossPricedArticleCountsItsNetAmount)
{
    // The amount holds its VAT: 1250 - 250 = 1000 once the article is marked as gross priced. The
    // voucher is not saved again between the passes, so the mark takes effect when the card is
    // run.
    Save(1, "S1", 3, 5, {Taxable("311", "911", 1250, 25), Vat("311", "467", 250, 25)});
    for (bool gross : {false, true}) {
        SCOPED_TRACE(gross);
        // An article code padded to eight characters; eight blanks leave the slot without an
        // article.
        Sysr().brutto8[0] = gross ? "SZOLG   " : QByteArray(8, ' ');
        TF1Book6* book = Run(*Card(true));
        ASSERT_NE(book, nullptr);
        const std::vector<TRow> rows = Rows(*book);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_NEAR(rows[0].base, gross ? 1000 : 1250, 1e-9);
    }
}

// The from field names the date the card goes by.
TEST_F(VatCardTest, TheFromFieldsCaptionFollowsTheDateOfVat)
{
    for (bool byFulfilment : {false, true}) {
        Sysr().afatelj = byFulfilment;
        // A new window for each pass, since the setting is changed before the window is built; the
        // card itself is not run.
        EXPECT_EQ(Card(false)->SioTol->Caption(),
                  byFulfilment ? QStringLiteral("Teljesítés dátum:") : QStringLiteral("Könyvelés dátum:"));
    }
}

TEST_F(VatCardTest, OfTheThreeNumberSwitchesTheFirstOnStays)
{
    TAfaKart* window = Card(false);
    // The supplier card opens with the input VAT account from the settings.
    EXPECT_EQ(window->fszamla->Text().trimmed(), QStringLiteral("466"));
    const struct {
        std::vector<int> ticked;
        std::array<bool, 3> left;
    } cases[] = {{{VatSerialNumber, VatFilingNumber}, {true, false, false}},
                 {{VatFilingNumber, VatForeignCode}, {false, true, false}},
                 {{VatForeignCode}, {false, false, true}},
                 {{VatSerialNumber, VatFilingNumber, VatForeignCode}, {true, false, false}}};
    for (const auto& c : cases) {
        // One window serves all the cases, so what the case before left ticked has to be cleared
        // first.
        for (int index : {VatSerialNumber, VatFilingNumber, VatForeignCode})
            window->CheckGroup->SetChecked(index, false);
        for (int index : c.ticked)
            window->CheckGroup->SetChecked(index, true);
        window->kapcsolokClick();
        // Reads the switches as VatSerialNumber plus 0, 1 and 2, so the three constants must stay
        // consecutive and in the order of the expected array.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(window->CheckGroup->GetChecked(VatSerialNumber + i), c.left[size_t(i)]) << i;
    }
}

} // namespace
