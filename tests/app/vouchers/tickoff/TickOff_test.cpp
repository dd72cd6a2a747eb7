// The ticking-off of one partner on account 311 (454 for a supplier): which
// invoices and settling vouchers come out, with what amounts, under each
// filter; the filing number and text the rows carry; and a partner of more
// rows than a 16-bit counter holds, all in order.
#include "app/vouchers/tickoff/TKipontozStd.h"

#include "app/vouchers/VoucherImage.h"
#include "base/tables/TTopMan.h"
#include "schema/records/PROTET.h"
#include "tests/app/vouchers/VoucherFixture.h"
#include "tests/kit/TestRecords.h"

#include <cstdio>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

// Named: the test sources build as one unit.
namespace tickofftest {

using namespace vouchers::tickoff;
using vouchers::SetText;
using vouchertest::kCustomer;

// One line of a voucher. fk1 takes the debit and fk2 the credit: a customer's invoice {"311",
// "911", 1000} puts 1000 on the debit side of 311, and a payment {"381", "311", 400} puts 400 on
// its credit side.
struct TItem {
    const char* fk1;
    const char* fk2;
    double amount;
    const char* fk3 = "";
    const char* fk4 = "";
    // Written to the item's muszam, which a case that sets engine.Job is about. A blank one
    // belongs to no job, yet in the job number case the cash voucher P6 with a blank job still
    // counts its 300.
    const char* job = "";
};

// Filled by position in the cases, so the order of the members is part of the test data: swapping
// two of the int members would still compile and quietly change the dates. To give a due date a
// case must first spell out the empty reference, as K7 does with 0, "", 0, 0 before 3, 1.
struct TVoucher {
    uint8_t type;
    const char* number;
    int month;
    int day;
    std::vector<TItem> items;
    // The voucher it refers to (type 0: none), dated the day of the month.
    uint8_t refType = 0;
    const char* refNumber = "";
    // Zero means no referenced date; Insert then leaves hdatum all zero.
    int refMonth = 0;
    int refDay = 0;
    // The due date; the end of the year unless given.
    int dueMonth = 12;
    int dueDay = 31;
    // The void invoice case passes 0 here; the vouchers of the other cases keep 1.
    uint8_t stat = 1;
};

struct TTickOffCase {
    const char* name;
    std::vector<TVoucher> vouchers;
    // Runs on the engine after Engine() has set the defaults and before the passes, so it can
    // override any of them.
    std::function<void(TKipontozStd&)> asked;
    // Rows "type number debit/credit", balance rows "= debit/credit", then
    // "totals invoiced/settled".
    std::vector<std::string> rows;
    // Chooses account 454 instead of 311 and the supplier's invoice type as the main type, from
    // which the two counter types follow.
    bool supplier = false;
    // Start of the period. Its end is not part of a case: it stays at TickOff's default, 31
    // December 2007.
    PackedDate from = PackedDate{20, 7, 1, 1};
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TTickOffCase; otherwise a failing case is printed as raw bytes.
void PrintTo(const TTickOffCase& c, std::ostream* out) { *out << c.name; }

// For cases that keep the defaults. The test calls asked without checking it, and an empty
// std::function would throw.
void NoChange(TKipontozStd&) {}

// Two fixed decimals give amounts one spelling, so the expected rows can be compared as text.
std::string Money(double value) { return QString::number(value, 'f', 2).toStdString(); }

// Turns the engine's result into the text form of the expected rows. The totals line is added even
// when there are no rows, so a case that lists nothing still expects "totals 0.00/0.00".
std::string Describe(const TKipontozStd& engine)
{
    std::string text;
    for (const TTickOffRow& row : engine.Rows) {
        // A balance row names no voucher, its type is 0 and its number blank, so it gets a sign of
        // its own instead.
        if (row.kind == BalanceRow)
            text += "= ";
        else
            text += std::to_string(row.btip) + ' ' + QByteArray(row.bszam, 8).trimmed().toStdString() + ' ';
        text += Money(row.debit) + '/' + Money(row.credit) + '\n';
    }
    return text + "totals " + Money(engine.InvoiceTotal()) + '/' + Money(engine.SettlementTotal()) + '\n';
}

// Writes header and item records straight into the tables, without the voucher save, then runs the
// engine over the same tables. A case therefore has to supply consistent vouchers itself.
class TickOffTest : public vouchertest::VoucherTest {
protected:
    void SetUp() override
    {
        VoucherTest::SetUp();
        // Engine() opens this table for each test, so it is created here although only the filing
        // number test puts a record in it.
        CreateCompanyTables(installation_, QStringLiteral("07"), {QStringLiteral("PROTET.BDT")});
    }

    // Inserts the header, then its items. The header must be complete before the loop, because the
    // items copy their key from it.
    void Insert(const TVoucher& voucher)
    {
        auto header = Zero<schema::BIZFEJ_Record>();
        header.btip = voucher.type;
        SetText(header.bszam, voucher.number);
        // Three bytes, the year without its century: 1 March 2007 is 7, 3, 1. The due, referenced
        // and kdatum dates take four bytes, with 20 in front.
        const uint8_t date[3] = {7, uint8_t(voucher.month), uint8_t(voucher.day)};
        std::memcpy(header.bdatum, date, 3);
        const uint8_t due[4] = {20, 7, uint8_t(voucher.dueMonth), uint8_t(voucher.dueDay)};
        std::memcpy(header.fdatum, due, 4);
        header.htip = voucher.refType;
        SetText(header.hszam, voucher.refNumber);
        if (voucher.refMonth != 0) {
            const uint8_t referenced[4] = {20, 7, uint8_t(voucher.refMonth), uint8_t(voucher.refDay)};
            std::memcpy(header.hdatum, referenced, 4);
        }
        header.stat = voucher.stat;
        header.tetdb = uint8_t(voucher.items.size());
        // The same partner for supplier cases too, since TickOff asks for kCustomer on either
        // side.
        SetText(header.ugyf, kCustomer);
        header.kdatum[0] = 20;
        std::memcpy(header.kdatum + 1, date, 3);
        // A text that differs by voucher, such as "szöveg K1", so a test can tell whose text a row
        // carries.
        SetText(header.LBszam, (std::string("szöveg ") + voucher.number).c_str());
        InsertRecord(man_.Bizfej(), header);
        for (size_t i = 0; i < voucher.items.size(); ++i) {
            const TItem& line = voucher.items[i];
            auto item = Zero<schema::BIZTET_Record>();
            // Header and item records start with the same key bytes; copying them is what ties the
            // item to its voucher. The fields set below lie outside this copy.
            std::memcpy(&item, &header, vouchers::kVoucherKeyLength);
            // Items are numbered from 1, and the byte limits a voucher to 255 of them, as tetdb
            // above does.
            item.sor = uint8_t(i + 1);
            SetText(item.ugyf, kCustomer);
            SetText(item.fk1, line.fk1);
            SetText(item.fk2, line.fk2);
            SetText(item.fk3, line.fk3);
            SetText(item.fk4, line.fk4);
            SetText(item.muszam, line.job);
            SetText(item.ckod, "");
            item.ertek = line.amount;
            InsertRecord(man_.Biztet(), item);
        }
    }

    // An engine over the fixture's tables with the default settings. It selects no partner or
    // period; TickOff passes those.
    TKipontozStd Engine(bool supplier)
    {
        TKipontozStd engine({});
        engine.Headers = man_.Bizfej();
        // Headers and SecondHeaders both come from Bizfej(). The flag is raised between the two
        // calls, so the second is made under another setting than the first; keep this order.
        man_.ForceNew = true;
        engine.SecondHeaders = man_.Bizfej();
        engine.Items = man_.Biztet();
        engine.ProcessItems = man_.Protet();
        // Padded with blanks to the full eight characters of an account, as the job number is to
        // twelve.
        engine.Account = QByteArray(supplier ? "454" : "311").leftJustified(8, ' ');
        engine.Supplier = supplier;
        engine.Customer = !supplier;
        engine.Nlofkv = false;
        return engine;
    }

    // The window's three passes for the partner.
    static void TickOff(TKipontozStd& engine, bool supplier, const PackedDate& from,
                        const PackedDate& to = PackedDate{20, 7, 12, 31})
    {
        // Exactly the six characters of a partner code, with no room for a terminating null.
        char partner[6];
        SetText(partner, kCustomer);
        // Once, ahead of the loop: the three passes collect into the same Rows and totals, so a
        // reset between them would not fit.
        engine.Reset();
        const uint8_t main = supplier ? kSupplierInvoice : kCustomerInvoice;
        // The invoice type goes first, then the two counter types derived from it. Expected rows
        // follow this: invoices with their settlements come before the suspense items, as SZ1 and
        // KP1 come before KP2.
        for (uint8_t type : {main, FirstCounterType(main), SecondCounterType(main)})
            engine.TickOffType(type, main, partner, from, to, 0.9f);
    }
};

class TickOffCasesTest : public TickOffTest, public ::testing::WithParamInterface<TTickOffCase> {};

// Inserts the vouchers, adjusts the engine, runs the passes and compares the whole description at
// once, so a missing, extra or misplaced row fails as surely as a wrong amount.
TEST_P(TickOffCasesTest, EachInvoiceComesWithWhatSettlesItAndTheRestAsSuspenseItems)
{
    const TTickOffCase& c = GetParam();
    for (const TVoucher& voucher : c.vouchers)
        ASSERT_NO_FATAL_FAILURE(Insert(voucher));
    TKipontozStd engine = Engine(c.supplier);
    // TickOff calls Reset after this, so the settings made here have to survive a Reset.
    c.asked(engine);
    TickOff(engine, c.supplier, c.from);
    std::string expected;
    for (const std::string& line : c.rows)
        expected += line + '\n';
    EXPECT_EQ(Describe(engine), expected);
    // The last expected line is the totals, so more than one line means at least one row. A fully
    // paid invoice expects the totals alone, and Found must be false.
    EXPECT_EQ(engine.Found, c.rows.size() > 1);
}

// A sale that debits 311 with 1000, the open amount the payments in the cases are set against.
const TItem kSale1000{"311", "911", 1000};

// The case names become test names, so they must be unique and hold only letters, digits and
// underscores. Amounts are sums over the items on the account: K13 gives 1000 + 250 = 1250 and P13
// 250 + 100 = 350. With Nlofkv, K14 gives 300, as only its second item has 311 in the second pair.
INSTANTIATE_TEST_SUITE_P(
    Cases, TickOffCasesTest,
    ::testing::Values(
        // Settled to the forint: neither the invoice nor its payment shows,
        // the payment is no suspense item either.
        TTickOffCase{"AFullyPaidInvoiceIsNotListed",
                     {{1, "K1", 3, 1, {kSale1000}}, {7, "P1", 3, 10, {{"381", "311", 1000}}, 1, "K1", 3, 1}},
                     NoChange,
                     {"totals 0.00/0.00"}},
        TTickOffCase{"TheZeroBalanceFlagListsItWithDifferenceZero",
                     {{1, "K1", 3, 1, {kSale1000}}, {7, "P1", 3, 10, {{"381", "311", 1000}}, 1, "K1", 3, 1}},
                     [](TKipontozStd& e) { e.ZeroBalance = true; },
                     {"1 K1 1000.00/0.00", "7 P1 0.00/1000.00", "= 1000.00/1000.00", "totals 1000.00/1000.00"}},
        // The invoice of January is before the period; its payment stands alone.
        TTickOffCase{"APaymentOfAnInvoiceOutsideThePeriodIsASuspenseItem",
                     {{1, "K2", 1, 15, {kSale1000}}, {7, "P2", 3, 1, {{"381", "311", 600}}, 1, "K2", 1, 15}},
                     NoChange,
                     {"7 P2 0.00/600.00", "= 0.00/600.00", "totals 0.00/600.00"},
                     false,
                     PackedDate{20, 7, 2, 1}},
        TTickOffCase{"APaymentCancelledByAStornoIsNotListed",
                     {{7, "P3", 3, 1, {{"381", "311", 500}}}, {9, "S3", 3, 2, {{"381", "311", -500}}, 7, "P3", 3, 1},
                      {7, "P4", 3, 3, {{"381", "311", 50}}}},
                     NoChange,
                     {"7 P4 0.00/50.00", "= 0.00/50.00", "totals 0.00/50.00"}},
        // Nothing refers to K4: the credit and the cash voucher numbered K4
        // settle it, the cash one although it is dated before the period.
        TTickOffCase{"AnInvoiceNoVoucherRefersToTakesTheCounterVouchersOfItsNumber",
                     {{1, "K4", 3, 1, {kSale1000}}, {7, "K4", 1, 20, {{"381", "311", 400}}},
                      {3, "K4", 3, 5, {{"911", "311", 100}}}},
                     NoChange,
                     {"1 K4 1000.00/0.00", "3 K4 0.00/100.00", "7 K4 0.00/400.00", "= 1000.00/500.00",
                      "totals 1000.00/500.00"},
                     false,
                     PackedDate{20, 7, 2, 1}},
        TTickOffCase{"AStornoReferringToAnInvoiceSettlesItByItsAmount",
                     {{1, "K5", 3, 1, {kSale1000}}, {9, "S5", 3, 2, {{"911", "311", 300}}, 1, "K5", 3, 1}},
                     NoChange,
                     {"1 K5 1000.00/0.00", "9 S5 0.00/300.00", "= 1000.00/300.00", "totals 1000.00/300.00"}},
        // Under a job number the credit counts nothing, the cash voucher its
        // whole amount, the invoice only its item of the job.
        TTickOffCase{"UnderAJobNumberACreditAddsNothingACashVoucherItsAmount",
                     {{1, "K6", 3, 1, {{"311", "911", 1000, "", "", "M1"}, {"311", "911", 70, "", "", "M2"}}},
                      {3, "C6", 3, 2, {{"911", "311", 200, "", "", "M1"}}, 1, "K6", 3, 1},
                      {7, "P6", 3, 3, {{"381", "311", 300}}, 1, "K6", 3, 1}},
                     [](TKipontozStd& e) { e.Job = QByteArray("M1").leftJustified(12, ' '); },
                     {"1 K6 1000.00/0.00", "3 C6 0.00/0.00", "7 P6 0.00/300.00", "= 1000.00/300.00",
                      "totals 1000.00/300.00"}},
        // Due on 1 March, today is 15 March: K7 is overdue, K8 not; the
        // lone payment is no invoice and stays out.
        TTickOffCase{"OverdueOnlyListsOverdueInvoicesAndNoCounterVoucher",
                     {{1, "K7", 2, 1, {kSale1000}, 0, "", 0, 0, 3, 1}, {1, "K8", 3, 1, {{"311", "911", 500}}, 0, "", 0, 0, 4, 30},
                      {7, "P9", 3, 5, {{"381", "311", 200}}}},
                     [](TKipontozStd& e) { e.OverdueOnly = true; },
                     {"1 K7 1000.00/0.00", "= 1000.00/0.00", "totals 1000.00/0.00"}},
        TTickOffCase{"SuspenseOnlyListsTheOverSettledInvoice",
                     {{1, "K10", 3, 1, {kSale1000}}, {7, "P10", 3, 2, {{"381", "311", 400}}, 1, "K10", 3, 1},
                      {1, "K11", 3, 1, {{"311", "911", 500}}}, {7, "P11", 3, 3, {{"381", "311", 700}}, 1, "K11", 3, 1}},
                     [](TKipontozStd& e) { e.SuspenseOnly = true; },
                     {"1 K11 500.00/0.00", "7 P11 0.00/700.00", "= 500.00/700.00", "totals 500.00/700.00"}},
        TTickOffCase{"WithoutInvoiceListsOnlyTheUnmatchedSettlements",
                     {{1, "K12", 3, 1, {kSale1000}}, {7, "P12", 3, 2, {{"381", "311", 200}}}},
                     [](TKipontozStd& e) { e.WithoutInvoice = true; },
                     {"7 P12 0.00/200.00", "= 0.00/200.00", "totals 0.00/200.00"}},
        // An item from 311 to 311 counts on the invoice's side and on the payment's.
        TTickOffCase{"AnItemOnTheAccountOnBothSidesCountsOnEither",
                     {{1, "K13", 3, 1, {kSale1000, {"311", "311", 250}}},
                      {7, "P13", 3, 2, {{"381", "311", 250}, {"311", "311", 100}}, 1, "K13", 3, 1}},
                     NoChange,
                     {"1 K13 1250.00/0.00", "7 P13 0.00/350.00", "= 1250.00/350.00", "totals 1250.00/350.00"}},
        // fk3/fk4 count only with nlofkv, and then instead of fk1/fk2.
        TTickOffCase{"WithoutNlofkvTheFirstAccountPairCounts",
                     {{1, "K14", 3, 1, {{"311", "911", 1000, "381", "911"}, {"911", "912", 300, "311", "911"}}}},
                     NoChange,
                     {"1 K14 1000.00/0.00", "= 1000.00/0.00", "totals 1000.00/0.00"}},
        TTickOffCase{"WithNlofkvAFilledSecondPairCountsInstead",
                     {{1, "K14", 3, 1, {{"311", "911", 1000, "381", "911"}, {"911", "912", 300, "311", "911"}}}},
                     [](TKipontozStd& e) { e.Nlofkv = true; },
                     {"1 K14 300.00/0.00", "= 300.00/0.00", "totals 300.00/0.00"}},
        TTickOffCase{"AVoidInvoiceIsSkipped",
                     {{1, "K15", 3, 1, {kSale1000}, 0, "", 0, 0, 12, 31, 0}},
                     NoChange,
                     {"totals 0.00/0.00"}},
        // A supplier's invoice credits 454, its payment debits it.
        TTickOffCase{"ASupplierInvoiceIsReadFromTheCreditSide",
                     {{2, "SZ1", 3, 1, {{"811", "454", 1000}}}, {8, "KP1", 3, 4, {{"454", "381", 600}}, 2, "SZ1", 3, 1},
                      {8, "KP2", 3, 5, {{"454", "381", 80}}}},
                     NoChange,
                     {"2 SZ1 1000.00/0.00", "8 KP1 0.00/600.00", "= 1000.00/600.00", "8 KP2 0.00/80.00",
                      "= 0.00/80.00", "totals 1000.00/680.00"},
                     true}),
    [](const ::testing::TestParamInfo<TTickOffCase>& info) { return std::string(info.param.name); });

// The settlement rows of an invoice carry the invoice's filing number and
// text; a suspense item its own.
TEST_F(TickOffTest, SettlementRowsCarryTheFilingNumberAndTextOfTheInvoice)
{
    ASSERT_NO_FATAL_FAILURE(Insert({1, "K1", 3, 1, {kSale1000}}));
    ASSERT_NO_FATAL_FAILURE(Insert({7, "P1", 3, 10, {{"381", "311", 400}}, 1, "K1", 3, 1}));
    // Refers to nothing and shares no number with an invoice, so it comes out as a suspense item
    // with a balance row of its own.
    ASSERT_NO_FATAL_FAILURE(Insert({7, "P2", 3, 11, {{"381", "311", 50}}}));
    auto filing = Zero<schema::PROTET_Record>();
    filing.tipus = 4;
    filing.azon = 1;
    filing.iktszam = 4711;
    // The key of K1 as Insert writes it: the type in one byte, the number padded to eight, then 7,
    // 3, 1 for 1 March 2007, twelve bytes in all. Changing K1's number or date above means
    // changing it here.
    const uint8_t key[12] = {1, 'K', '1', ' ', ' ', ' ', ' ', ' ', ' ', 7, 3, 1};
    std::memcpy(filing.bizkulcs, key, 12);
    InsertRecord(man_.Protet(), filing);

    TKipontozStd engine = Engine(false);
    TickOff(engine, false, PackedDate{20, 7, 1, 1});
    // Rows 0 to 2 are K1, P1 and their balance, rows 3 and 4 P2 and its balance. The checks below
    // index by these places, so a wrong count has to end the test here.
    ASSERT_EQ(engine.Rows.size(), 5u) << Describe(engine);
    // The balance row is included: it carries the invoice's filing number and text as well.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(engine.Rows[i].process, 4711) << "row " << i;
        EXPECT_EQ(QByteArray(engine.Rows[i].text, 25).trimmed(), QByteArray("szöveg K1")) << "row " << i;
    }
    // The settlement row takes its filing number and text from the invoice but keeps its own date,
    // 10 March, and its own reference to K1.
    EXPECT_EQ(engine.Rows[1].month, 3);
    EXPECT_EQ(engine.Rows[1].day, 10);
    EXPECT_EQ(engine.Rows[1].htip, 1);
    EXPECT_EQ(QByteArray(engine.Rows[1].hszam, 8).trimmed(), QByteArray("K1"));
    EXPECT_EQ(engine.Rows[3].process, 0) << "P2 is filed nowhere";
    EXPECT_EQ(QByteArray(engine.Rows[3].text, 25).trimmed(), QByteArray("szöveg P2"));
    EXPECT_EQ(engine.Rows[4].btip, 0) << "a balance row has no voucher";
    // Blanks, not zero bytes.
    EXPECT_EQ(QByteArray(engine.Rows[4].bszam, 8), QByteArray(8, ' '));
}

// 35 000 unpaid invoices give 70 000 rows: past 65 535 none is lost,
// overwritten or moved.
TEST_F(TickOffTest, SeventyThousandRowsOfOnePartnerComeBackInOrder)
{
    // Each invoice gives its own row and a balance row, so 35 000 of them pass 65 535 rows.
    constexpr int kInvoices = 35000;
    // The inserts run inside one transaction, which is ended before the engine reads the tables.
    ASSERT_TRUE(BeginTransaction());
    for (int n = 1; n <= kInvoices; ++n) {
        // K, seven digits and the terminating null. The leading zeros make the order of the
        // numbers as text the same as the order of n, which the checks by position below rely on.
        char number[9];
        std::snprintf(number, sizeof number, "K%07d", n);
        // The amount is n itself, so no two invoices are alike and a swapped or overwritten row
        // shows.
        ASSERT_NO_FATAL_FAILURE(Insert({1, number, 3, 1, {{"311", "911", double(n)}}}));
    }
    ASSERT_TRUE(EndTransaction());
    TKipontozStd engine = Engine(false);
    TickOff(engine, false, PackedDate{20, 7, 1, 1});
    ASSERT_EQ(engine.Rows.size(), size_t(2 * kInvoices));
    for (int n = 1; n <= kInvoices; ++n) {
        // Invoice n stands at index 2(n - 1) and its balance at 2n - 1: 0 and 1 for the first, 69
        // 998 and 69 999 for the last.
        const TTickOffRow& invoice = engine.Rows[size_t(2 * (n - 1))];
        char number[9];
        std::snprintf(number, sizeof number, "K%07d", n);
        // The number fills all eight bytes, so nothing needs trimming. The row in the message is
        // counted from one.
        ASSERT_EQ(QByteArray(invoice.bszam, 8), QByteArray(number)) << "row " << 2 * n - 1;
        // Whole numbers of this size are exact in a double, so plain equality is enough.
        ASSERT_EQ(invoice.debit, double(n));
        const TTickOffRow& balance = engine.Rows[size_t(2 * n - 1)];
        ASSERT_EQ(balance.kind, BalanceRow);
        ASSERT_EQ(balance.debit, double(n));
    }
    // The sum of 1 to 35 000, which is 612 517 500.
    EXPECT_DOUBLE_EQ(engine.InvoiceTotal(), double(kInvoices) * (kInvoices + 1) / 2);
}

} // namespace tickofftest
