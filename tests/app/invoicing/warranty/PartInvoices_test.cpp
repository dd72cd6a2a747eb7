// The part invoices a closing invoice draws: which are listed, what the
// closing invoice gets of a drawn one, and what its save settles.
#include "tests/app/invoicing/warranty/WarrantyFixture.h"

#include "app/invoicing/warranty/rules/PartInvoices.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/helpers/VoucherTexts.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "tests/kit/TestRecords.h"

#include <cstring>

namespace warrantytest {
namespace {

using vouchers::THeader;
using warranty::TPartInvoices;

// The store before each test holds four part invoices of one customer, each with a retention: RSZ1
// at home and RSZ2 in EUR are open, RSZ3 has its retention paid and RSZ4 carries status 2. The
// tests count on this set, so another open invoice added here shifts the sizes and indexes they
// check.
class PartInvoicesTest : public WarrantyTest {
protected:
    void SetUp() override
    {
        WarrantyTest::SetUp();
        part_ = SaveInvoice("RSZ1", {{50000}});
        retention_ = SaveRetentionOf(part_, "GV1", 5000, Day(2008, 11, 30));
        // 40000 at home for 100 EUR gives the rate of 400 that the drawn item must show; the
        // retention of 4000 for 10 EUR has the same rate.
        foreignPart_ = SaveInvoice("RSZ2", {{40000, 27, "EUR", 100}});
        SaveRetentionOf(foreignPart_, "GV2", 4000, Day(2008, 11, 30), "EUR", 10);
        // Paid: nothing is held back any more.
        const THeader paidPart = SaveInvoice("RSZ3", {{30000}});
        SavePayment(SaveRetentionOf(paidPart, "GV3", 3000, Day(2008, 11, 30)), "BE1", 3000);
        // Deducted by an earlier closing invoice.
        SaveRetentionOf(SaveInvoice("RSZ4", {{20000}}, true, 0, 2), "GV4", 2000, Day(2008, 11, 30));
    }

    static QStringList Ids(const std::vector<warranty::TPartInvoiceLine>& lines)
    {
        QStringList ids;
        for (const warranty::TPartInvoiceLine& line : lines)
            ids << line.id;
        return ids;
    }

    THeader part_{}, retention_{}, foreignPart_{};
};

TEST_F(PartInvoicesTest, PartInvoicesWithOpenRetentionsInTheClosingInvoicesCurrencyAreListed)
{
    struct TCase {
        const char* currency;
        QStringList listed;
    };
    // The expected ids come from the headers SetUp saved. RSZ3 and RSZ4 are home invoices, so the
    // first case is the one that could list them by mistake; each case also shows that the other
    // currency stays out.
    const TCase cases[] = {{"", {BizIdShortText(&part_, u'b')}}, {"EUR", {BizIdShortText(&foreignPart_, u'b')}}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.currency);
        TPartInvoices invoices(man_, kCustomer, c.currency);
        invoices.Load();
        EXPECT_EQ(Ids(invoices.Lines()), c.listed) << "the paid and the deducted ones are not";
    }
    TPartInvoices invoices(man_, kCustomer, "");
    invoices.Load();
    const warranty::TPartInvoiceLine line = invoices.Lines().at(0);
    // 50000 net and 27 % VAT of 13500 make 63500, so the gross includes the VAT row that ItemsOf
    // leaves out.
    EXPECT_DOUBLE_EQ(line.gross, 63500);
    EXPECT_EQ(invoices.ItemsOf(line.key).size(), 1u) << "the VAT row is not an item";
    const std::vector<warranty::TPartItem> retentions = invoices.RetentionsOf(line.key);
    ASSERT_EQ(retentions.size(), 1u);
    EXPECT_EQ(Text(retentions[0].row.bszam, 8), QStringLiteral("GV1"));
}

// Taken off the closing invoice in both currencies: a row whose amount
// falls and whose currency amount stays would leave the closing invoice's
// currency total too high by the part invoice.
TEST_F(PartInvoicesTest, ADrawnPartInvoiceIsTakenOffInBothCurrenciesAndLeavesTheList)
{
    TPartInvoices invoices(man_, kCustomer, "EUR");
    invoices.Load();
    const warranty::TPartInvoiceLine line = invoices.Lines().at(0);
    ASSERT_TRUE(invoices.Draw(line.key));
    vouchers::TItems items;
    vouchers::ClearItems(items);
    // Slot 0 stands for a row the closing invoice already has: the drawn item must go in behind
    // it, at index 1, and raise the count to 2.
    int count = 1;
    invoices.AppendItems(items, count);
    ASSERT_EQ(count, 2);
    const vouchers::TItemImage& item = items[1];
    EXPECT_DOUBLE_EQ(item.ertek, -40000);
    EXPECT_DOUBLE_EQ(item.devertek, -100);
    EXPECT_DOUBLE_EQ(item.arfolyam, 400);
    EXPECT_EQ(Text(item.deviza, 3), QStringLiteral("EUR"));
    EXPECT_EQ(Text(item.ckod, 8), QStringLiteral("MUNKA"));
    EXPECT_EQ(item.kod, kSales);
    EXPECT_EQ(Text(item.szoveg, 40), BizIdShortText(&foreignPart_, u'b')) << "the part invoice named";
    EXPECT_TRUE(invoices.Lines().empty());
    EXPECT_TRUE(invoices.HasDrawn());
}

// Statuses 1, 3, 11 and 13 are recoded, while 0, 2 and 6 stay. The recoding must run once per
// invoice: 11 becomes 3, and a second pass would turn that into 6, whereas 1 becomes 2 and stays
// there.
TEST_F(PartInvoicesTest, DeductingRecodesTheStatus)
{
    const struct {
        uint8_t before, after;
    } cases[] = {{1, 2}, {3, 6}, {11, 3}, {13, 7}, {0, 0}, {2, 2}, {6, 6}};
    for (const auto& c : cases)
        EXPECT_EQ(warranty::DeductedStatus(c.before), c.after) << int(c.before);
}

TEST_F(PartInvoicesTest, TheClosingInvoicesSaveSettlesTheDrawnPartInvoiceAndMovesItsRetentions)
{
    TPartInvoices invoices(man_, kCustomer, "");
    invoices.Load();
    ASSERT_TRUE(invoices.Draw(invoices.Lines().at(0).key));
    const uint8_t due[4] = {20, 8, 1, 15};
    invoices.SettleDrawn(due);
    // Read back from the store, since part_ is still the copy SetUp got with status 1. The rows
    // carry the status too and must agree with the header.
    EXPECT_EQ(Stored(part_).stat, 2);
    for (const vouchers::TRow& row : RowsOf(part_))
        EXPECT_EQ(row.stat, 2);
    EXPECT_EQ(std::memcmp(Stored(retention_).fdatum, due, 4), 0);
    for (const vouchers::TRow& row : RowsOf(retention_))
        EXPECT_EQ(std::memcmp(row.fdatum, due, 4), 0);
    EXPECT_EQ(Stored(foreignPart_).stat, 1) << "not drawn";

    // Still owed until the customer pays it.
    std::vector<warranty::TRetentionReportLine> report = invoices.RetentionReport();
    ASSERT_EQ(report.size(), 1u);
    EXPECT_EQ(report[0].invoice, BizIdShortText(&retention_, u'b'));
    EXPECT_DOUBLE_EQ(report[0].value, 5000);
    EXPECT_DOUBLE_EQ(report[0].owed, 5000);
    // Index 1 is the heading and index 2 the first retention. Value and debt are both 5000 until
    // something is paid, so %2 fills both columns, and the program's own formatter supplies the
    // number's format.
    EXPECT_EQ(warranty::RetentionReportLines(report, 0).at(2),
              QStringLiteral("%1;%2;2008.01.15;%2;Nem")
                  .arg(BizIdShortText(&retention_, u'b'), TPrfStdNumbers::FloatToNumStr(5000, 0)));
    SavePayment(retention_, "BE2", 5000);
    // Asked again without a new Load: the payment just stored has to show, and the paid retention
    // stays in the report with a debt of 0.
    report = invoices.RetentionReport();
    ASSERT_EQ(report.size(), 1u);
    EXPECT_DOUBLE_EQ(report[0].owed, 0);
    const QStringList lines = warranty::RetentionReportLines(report, 0);
    EXPECT_EQ(lines.at(1), QStringLiteral("Számla;Érték;Fiz.határidő;Tartozás;Teljesítve"));
    EXPECT_TRUE(lines.at(2).endsWith(QStringLiteral(";0;Igen"))) << lines.at(2).toStdString();
}

// A year earlier: the part invoice and its retention invoice stand in
// year 06's files, and are read and settled there.
TEST_F(PartInvoicesTest, AnEarlierYearsPartInvoiceIsListedAndSettledInItsYear)
{
    CreateCompanyTables(installation_, QStringLiteral("06"), {u"BIZFEJ.BDT"_qs, u"BIZTET.BDT"_qs, u"BIZDEV.BDT"_qs,
                                                             u"UGYFEL.BDT"_qs});
    // A second manager set to year 6 reaches that year's tables, while man_ stays with the tables
    // of year 07 that the fixture filled.
    TTopMan earlier;
    earlier.Year = 6;
    // Writes the header and its single row straight into the tables, without the saver, so
    // everything the listing reads must be set by hand: the row count, the status, the due date in
    // both records and the shared key. The part invoice goes in first, because the retention
    // copies its type, number and year.
    const auto insert = [&earlier](const char* number, uint8_t etip, const THeader* part, const char* debit,
                                   const char* credit, double amount) {
        auto header = Zero<THeader>();
        header.btip = 1;
        vouchers::SetText(header.bszam, number);
        const uint8_t date[3] = {6, 10, 1};
        std::memcpy(header.bdatum, date, 3);
        header.fdatum[0] = 20;
        std::memcpy(header.fdatum + 1, date, 3);
        vouchers::SetText(header.ugyf, kCustomer);
        header.etip = etip;
        header.ertek = amount;
        header.stat = 1;
        header.tetdb = 1;
        // The reference holds the century and year of the part invoice and leaves month and day at
        // zero, as SaveRetentionOf also writes no more than the year.
        if (part) {
            header.htip = part->btip;
            std::memcpy(header.hszam, part->bszam, 8);
            header.hdatum[0] = 20;
            header.hdatum[1] = part->bdatum[0];
        }
        InsertRecord(earlier.Bizfej(), header);
        auto row = Zero<vouchers::TRow>();
        std::memcpy(&row, &header, vouchers::kVoucherKeyLength);
        row.sor = 1;
        row.kod = kSales;
        vouchers::SetText(row.fk1, debit);
        vouchers::SetText(row.fk2, credit);
        vouchers::SetText(row.ckod, etip == 0 ? "MUNKA" : "GAR");
        row.afa = etip == 0 ? 27 : 0;
        row.tettip = 2;
        row.ertek = amount;
        row.stat = 1;
        row.etip = etip;
        std::memcpy(row.fdatum, header.fdatum, 4);
        InsertRecord(earlier.Biztet(), row);
        return header;
    };
    const THeader part = insert("RSZ06", 0, nullptr, "311", "911", 10000);
    insert("GV06", warranty::kRetentionQualification, &part, "311", "3679", 1000);

    TPartInvoices invoices(man_, kCustomer, "");
    invoices.Load();
    const std::vector<warranty::TPartInvoiceLine> lines = invoices.Lines();
    // RSZ06 comes before the fixture's RSZ1, so index 0 is the earlier year's invoice and the draw
    // below takes that one.
    ASSERT_EQ(lines.size(), 2u) << Ids(lines).join(u' ').toStdString();
    EXPECT_EQ(lines[0].id, BizIdShortText(&part, u'b')) << "the earlier year's too";
    ASSERT_TRUE(invoices.Draw(lines[0].key));
    const uint8_t due[4] = {20, 8, 1, 15};
    invoices.SettleDrawn(due);
    // Stored() reads through man_ and thus year 07, so this header is fetched through the earlier
    // year's manager, by the key that forms its first bytes.
    THeader stored{};
    uint8_t key[255] = {};
    std::memcpy(key, &part, vouchers::kVoucherKeyLength);
    ASSERT_TRUE(earlier.Bizfej()->btrv(engine::op::kGetEqual, &stored, 0, key));
    EXPECT_EQ(stored.stat, 2);
    EXPECT_EQ(Stored(part_).stat, 1) << "this year's part invoice was not drawn";
}

} // namespace
} // namespace warrantytest
