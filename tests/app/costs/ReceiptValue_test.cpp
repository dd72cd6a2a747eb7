// What a receipt is worth: its invoice or final voucher, corrections, cost
// links and their kinds, the supplier's surcharge; the sales value of an
// outgoing delivery note.
#include "app/costs/TKltg.h"

#include "base/memory/TImemFile.h"
#include "base/memory/TMemTable.h"
#include "schema/records/SZALIT.h"
#include "tests/app/costs/CostFixture.h"

using namespace costtest;

namespace {

// Prices single receipt and delivery-note rows through the cost engine and compares the results
// with figures worked by hand. The tests write headers, rows, links and rules into the fixture's
// tables first, then call GetItemCost or GetInvoicedValue, which find the related vouchers by the
// reference stored in their headers. GetItemCost can change the row it gets as well as return a
// value, so tests that check the quantity pass their own copy and the others go through Cost. The
// fixture's engine also keeps figures between calls, such as AdditionsTotal and CoveredNotes,
// which makes the order of calls part of some expectations.
class ReceiptValueTest : public CostTest {
public:
    // The row comes in by value, so a quantity the engine rewrites stays in this copy and the
    // caller can price the same row again with other switches. The article code is a fixed field
    // of 8 bytes, and its padding is cut before the article is looked up.
    double Cost(schema::BIZTET_Record row, bool corrections, bool links, bool wholeLine = false,
                TImemFile* log = nullptr)
    {
        return Engine().GetItemCost(row, log, corrections, links, Article(QByteArray(row.ckod, 8).trimmed()),
                                    wholeLine);
    }
    // Hides the fixture's function of the same name so that a QByteArray built from a row's code
    // can be passed; literals still work, as they convert to QByteArray.
    schema::CTORZS_Record Article(const QByteArray& code) { return CostTest::Article(code.constData()); }
};

// The two ways to the invoice line give different values. On the same line number the line's whole
// value is taken, 1200, though it covers 12 pieces and the note 10. Found by article code on
// another line, it gives the note's share: 1200 x 10 / 12 = 1000.
TEST_F(ReceiptValueTest, ANoteTakesItsInvoiceLine)
{
    AddArticle("CI'K");  // a quote in the code changes nothing
    const struct {
        const char* id;
        const char* article;
        uint8_t invoiceLine;
        double value;
    } cases[] = {{"BYLINE", "CIKK1", 1, 1200}, {"BYCODE", "CIKK1", 2, 1000}, {"QUOTE", "CI'K", 2, 1000}};
    for (const auto& c : cases) {
        const auto note = AddHeader(13, c.id, {3, 1}, "SZALL1", 0, {}, 1);
        const auto row = AddRow(note, 1, c.article, 10, 10, 500);
        const auto invoice = AddHeader(2, c.id, {3, 5}, "SZALL1", 0, {13, c.id, {3, 1}}, 2);
        if (c.invoiceLine == 2)
            AddRow(invoice, 1, "MASIK", 10, 1, 7);
        AddRow(invoice, c.invoiceLine, c.article, 10, 12, 1200);
        // The invoice is looked up with cost links on or off, so both runs must give the same
        // value.
        for (bool links : {false, true})
            EXPECT_DOUBLE_EQ(Cost(row, false, links), c.value) << c.id << " " << links;
    }
}

// Both notes and the final voucher F1 refer to V1, and F1 has one line of 20 pieces for the two
// notes of 10. Taken whole, that line is worth 2000, the first note's quantity is raised from 10
// to 20, and both notes are entered in CoveredNotes.
TEST_F(ReceiptValueTest, AFinalVoucherLineTakenWholeCoversTheOtherNotes)
{
    AddHeader(11, "V1", {2, 20}, "SZALL1");
    const auto first = AddRow(AddHeader(13, "N1", {3, 1}, "SZALL1", 0, {11, "V1", {2, 20}}, 1), 1, "CIKK1", 10, 10, 900);
    AddRow(AddHeader(13, "N2", {3, 2}, "SZALL1", 0, {11, "V1", {2, 20}}, 1), 1, "CIKK1", 10, 10, 900);
    AddRow(AddHeader(0, "F1", {3, 9}, "SZALL1", 0, {11, "V1", {2, 20}}, 1), 1, "CIKK1", 0, 20, 2000);
    schema::BIZTET_Record row = first;
    // Called directly and not through Cost, because the next line checks the quantity written back
    // into row.
    EXPECT_DOUBLE_EQ(Engine().GetItemCost(row, nullptr, false, true, Article("CIKK1"), true), 2000);
    EXPECT_FLOAT_EQ(row.menny, 20);
    EXPECT_EQ(Engine().CoveredNotes().GetRecordCount(), 2);
    // first still has its own quantity of 10, as only the copy in row was raised: 2000 x 10 / 20 =
    // 1000.
    EXPECT_DOUBLE_EQ(Cost(first, false, true, false), 1000);  // a share of the line
    // An issue of all 20 pieces uses up the first note's layer. If the second note made a layer
    // too, 10 pieces would be left in stock.
    Issue("S1", {3, 10}, 20);
    const TFifo run = Fifo();
    EXPECT_DOUBLE_EQ(run.cost, 2000);
    EXPECT_DOUBLE_EQ(run.stockQuantity, 0);  // the second note is passed over
}

// A cost voucher is shared out over the goods rows it is linked to. The freight of 100 goes by
// value over 300 + 100, giving 75 and 25; the 80 goes by quantity over 2 + 6 pieces, giving 20 and
// 60.
TEST_F(ReceiptValueTest, CostLinksShareTheirCost)
{
    AddArticle("CIKK2");
    AddArticle("DARAB");
    const auto goods = AddHeader(2, "G1", {3, 1}, "SZALL1", 0, {}, 3);
    const auto line1 = AddRow(goods, 1, "CIKK1", 10, 3, 300);
    const auto line2 = AddRow(goods, 2, "CIKK2", 10, 1, 100);
    // With these 81 in the sum, the first line would get 100 x 300 / 481 and not 75.
    AddRow(goods, 3, "", 0, 0, 81, 0, 3);  // the VAT row is no basis
    const auto freight = AddRow(AddHeader(2, "C1", {3, 2}, "FUVAR", 0, {}, 1), 1, "FUVAR", 0, 1, 100);
    // Line number 0 links the cost to the whole voucher, while 1 and 2 below name single lines.
    AddLink(freight, goods, 0, "");
    const auto pieces = AddHeader(2, "G2", {3, 1}, "SZALL1", 0, {}, 2);
    const auto two = AddRow(pieces, 1, "CIKK1", 10, 2, 500);
    const auto six = AddRow(pieces, 2, "CIKK2", 10, 6, 700);
    const auto counted = AddRow(AddHeader(2, "C2", {3, 2}, "FUVAR", 0, {}, 1), 1, "DARAB", 0, 1, 80);
    AddLink(counted, pieces, 1, "XXX");
    AddLink(counted, pieces, 2, "XXX");
    const struct {
        const char* id;
        schema::BIZTET_Record row;
        double value;
    } cases[] = {{"AMOUNT300", line1, 375}, {"AMOUNT100", line2, 125}, {"PIECES2", two, 520}, {"PIECES6", six, 760}};
    for (const auto& c : cases) {
        auto log = costs::CreateLayerLog();
        EXPECT_DOUBLE_EQ(Cost(c.row, false, true, false, log.get()), c.value) << c.id;
        // With links off the row is worth its own amount, and this call gets no log, so the single
        // record counted below comes from the linked call.
        EXPECT_DOUBLE_EQ(Cost(c.row, false, false), c.row.ertek) << c.id;
        EXPECT_EQ(log->RecNum(), 1) << c.id;
    }
    // The engine adds up the shares of the four linked calls, 180 in all; the calls without links
    // add nothing.
    EXPECT_DOUBLE_EQ(Engine().AdditionsTotal, 75 + 25 + 20 + 60);
}

// One cost item over two goods lines, either linked line by line or by a
// whole-voucher link: the sum of the bases follows the link's spreading code.
TEST_F(ReceiptValueTest, ACostSpreadsByTheBasisOfItsCode)
{
    // By value the rows weigh 100 and 300, so a cost of 40 gives 10 and 30. By quantity they weigh
    // 3 and 1, so 80 gives 60 and 20. When the quantities add up to zero there is nothing to
    // divide by, and both rows get no share.
    const struct {
        const char* id;
        bool wholeVoucher;
        const char* basis;
        float firstQuantity, secondQuantity;
        double cost, first, second;
    } cases[] = {
        {"BYVALUE", false, "", 1, 3, 40, 10, 30},
        {"BYVALUEWHOLE", true, "", 1, 3, 40, 10, 30},
        {"BYQUANTITY", false, "XXX", 3, 1, 80, 60, 20},
        {"BYQUANTITYWHOLE", true, "XXX", 3, 1, 80, 60, 20},
        {"ZEROBASES", false, "XXX", 0, 0, 80, 0, 0},
        {"ZEROBASESWHOLE", true, "XXX", 0, 0, 80, 0, 0},
    };
    // The cases fill the same tables, so each needs voucher numbers of its own; otherwise the
    // links of one case would add to the costs of the next.
    int number = 0;
    for (const auto& c : cases) {
        ++number;
        const QByteArray goodsNumber = "G" + QByteArray::number(number);
        const QByteArray costNumber = "C" + QByteArray::number(number);
        const auto goods = AddHeader(2, goodsNumber.constData(), {3, 1}, "SZALL1", 0, {}, 2);
        const auto first = AddRow(goods, 1, "CIKK1", 10, c.firstQuantity, 100);
        const auto second = AddRow(goods, 2, "CIKK1", 10, c.secondQuantity, 300);
        const auto cost = AddRow(AddHeader(2, costNumber.constData(), {3, 2}, "FUVAR", 0, {}, 1), 1, "FUVAR", 0, 1,
                                 c.cost);
        if (c.wholeVoucher) {
            AddLink(cost, goods, 0, c.basis);
        } else {
            AddLink(cost, goods, 1, c.basis);
            AddLink(cost, goods, 2, c.basis);
        }
        // The row's own value is taken off, which leaves the share of the cost alone.
        EXPECT_DOUBLE_EQ(Cost(first, false, true) - first.ertek, c.first) << c.id;
        EXPECT_DOUBLE_EQ(Cost(second, false, true) - second.ertek, c.second) << c.id;
    }
}

// The minus in the rule turns the linked cost into a deduction. The link names the voucher's one
// goods line, which therefore bears the full 100: 300 - 100 = 200.
TEST_F(ReceiptValueTest, ADutyRuleWithMinusLowersTheValue)
{
    WriteParam({"\xA0ru\x82rt\x82k1=VAMCIKK1(VAM-)"});
    const auto goods = AddHeader(2, "G1", {3, 1}, "SZALL1", 0, {}, 1);
    const auto row = AddRow(goods, 1, "CIKK1", 10, 3, 300);
    AddLink(AddRow(AddHeader(2, "C1", {3, 2}, "VAM", 0, {}, 1), 1, "VAMCIKK1", 0, 1, 100), goods, 1, "");
    EXPECT_DOUBLE_EQ(Cost(row, false, true), 200);
}

// The credit note refers to the invoice and not to the delivery note, so the engine has to go from
// note to invoice to credit note. K1 takes 2 pieces and 200 off the invoice's 10 pieces and 1000,
// leaving 8 pieces worth 800.
TEST_F(ReceiptValueTest, ASupplierCreditNoteReducesTheNote)
{
    const auto note = AddRow(AddHeader(13, "N1", {3, 1}, "SZALL1", 0, {}, 1), 1, "CIKK1", 10, 10, 900);
    AddRow(AddHeader(2, "I1", {3, 5}, "SZALL1", 0, {13, "N1", {3, 1}}, 1), 1, "CIKK1", 10, 10, 1000);
    AddRow(AddHeader(4, "K1", {3, 8}, "SZALL1", 2, {2, "I1", {3, 5}}, 1), 1, "CIKK1", 10, 2, 200);
    // If this one counted as well, 3 pieces worth 300 would be left.
    AddRow(AddHeader(4, "K2", {3, 9}, "SZALL1", 0, {2, "I1", {3, 5}}, 1), 1, "CIKK1", 10, 5, 500);  // not qualified 2
    schema::BIZTET_Record row = note;
    auto log = costs::CreateLayerLog();
    EXPECT_DOUBLE_EQ(Engine().GetItemCost(row, log.get(), true, false, Article("CIKK1"), false), 800);
    EXPECT_FLOAT_EQ(row.menny, 8);
    EXPECT_EQ(log->RecNum(), 2);  // the invoice and the credit note
    // With corrections switched off the credit note is ignored and the full invoice value stands.
    EXPECT_DOUBLE_EQ(Cost(note, false, false), 1000);
}

// The surcharge belongs to a pair of article and supplier. Ten percent of 1000 gives 1100, which
// is 100 / 10 = 10 for each piece; the same receipt from a partner without such a record stays at
// 1000.
TEST_F(ReceiptValueTest, TheSupplierSurchargeAddsItsPercent)
{
    auto supplier = Zero<schema::SZALIT_Record>();
    Put(supplier.cikk, 8, "CIKK1");
    Put(supplier.szallito, 6, "SZALL1");
    supplier.potlek = 10;
    InsertRecord(man_.Szalit(), supplier);
    EXPECT_DOUBLE_EQ(Cost(Receipt("R1", {3, 1}, 10, 1000), false, false), 1100);
    EXPECT_DOUBLE_EQ(Engine().SurchargePerUnit, 10);
    EXPECT_DOUBLE_EQ(Cost(Receipt("R2", {3, 1}, 10, 1000, "VEVO1"), false, false), 1000);
}

// Two invoices share the note's 5 pieces, and their amounts are added: 300 + 200 = 500 in place of
// the note's own 450. The void invoice would have brought the sum to 1499. A note no invoice
// refers to keeps its own value.
TEST_F(ReceiptValueTest, AnOutgoingNoteIsWorthWhatItsInvoicesCharged)
{
    const auto note = AddRow(AddHeader(12, "O1", {3, 1}, "VEVO1", 0, {}, 1), 1, "CIKK1", 20, 5, 450);
    const auto alone = AddRow(AddHeader(12, "O2", {3, 1}, "VEVO1", 0, {}, 1), 1, "CIKK1", 20, 5, 450);
    AddRow(AddHeader(1, "S1", {3, 2}, "VEVO1", 0, {12, "O1", {3, 1}}, 1), 1, "CIKK1", 20, 3, 300);
    AddRow(AddHeader(1, "S2", {3, 3}, "VEVO1", 0, {12, "O1", {3, 1}}, 1), 1, "CIKK1", 20, 2, 200);
    AddRow(AddHeader(1, "S3", {3, 4}, "VEVO1", 0, {12, "O1", {3, 1}}, 1, 0), 1, "CIKK1", 20, 9, 999);  // void
    schema::BIZTET_Record row = note;
    EXPECT_DOUBLE_EQ(Engine().GetInvoicedValue(row, false), 500);
    row = alone;
    EXPECT_DOUBLE_EQ(Engine().GetInvoicedValue(row, false), 450);
}

} // namespace
