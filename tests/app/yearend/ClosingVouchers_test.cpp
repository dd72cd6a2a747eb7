// The closing entries and their vouchers: the threshold, the sides, the
// cut into vouchers of 20 items, the turnover of classes 6 and 7 by their
// third and fourth account, the voucher ids, the conversion workbooks.
#include "app/yearend/rules/ClosingVouchers.h"
#include "app/yearend/rules/YearClosings.h"

#include "base/core/TSysr.h"
#include "base/records/RecordTransaction.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/BusinessYear.h"
#include "tests/app/yearend/YearEndFixture.h"
#include "tests/kit/TestRecords.h"

#include <QFile>

namespace yearendtest {
namespace {

using namespace yearend;

// The fixture gives each test the current year's tables in current_. Tests post or write records
// there first and then read them back through the rules under test.
class ClosingVouchersTest : public YearEndTest {
protected:
    // Sums over the whole business year, first day to last, so a test sees everything posted to
    // the item table within that year.
    TTurnover Turnover(const char* account)
    {
        PackedDate from, to;
        BusinessYear().YearStartDatum(from);
        BusinessYear().YearEndDatum(to);
        return SumAccountTurnover(*current_.Biztet(), Account(account), false, false, from, to);
    }
};

TEST_F(ClosingVouchersTest, ABalanceWithinACentGivesNoEntryAndANegativeOneGoesOnTheDebitSide)
{
    // The balance is debit minus credit. In doubles 100.01 - 100 comes out slightly above 0.01, so
    // a strict comparison with 0.01 and no rounding would fail the two cent rows.
    struct Case {
        const char* id;
        double debit, credit;
        bool entry;
        bool onDebit;
    } cases[] = {
        {"cent", 100.01, 100, false, false},
        {"credit cent", 100, 100.01, false, false},
        {"positive", 300, 100, true, false},
        {"negative", 100, 350, true, true},
    };
    for (const Case& c : cases) {
        TEntryList entries;
        TTurnover turnover;
        turnover.debit = c.debit;
        turnover.credit = c.credit;
        AddClosingEntry(entries, Account("311"), turnover, QStringLiteral("run"));
        // A fatal check, because entries[0] is read below and must exist.
        ASSERT_EQ(entries.size(), c.entry ? 1u : 0u) << c.id;
        if (!c.entry)
            continue;
        // An entry names the account on one side and leaves the other blank. For "negative", 100 -
        // 350 = -250 puts 311 on the debit side with the amount 250, since the side alone carries
        // the sign.
        EXPECT_EQ(entries[0].debit, c.onDebit ? Account("311") : Account("")) << c.id;
        EXPECT_EQ(entries[0].credit, c.onDebit ? Account("") : Account("311")) << c.id;
        EXPECT_DOUBLE_EQ(entries[0].amount, std::fabs(c.debit - c.credit)) << c.id;
    }
}

TEST_F(ClosingVouchersTest, TwentyOneEntriesMakeAVoucherOfTwentyAndOneOfOneWithTheTargetOnTheBlankSide)
{
    TEntryList entries;
    // Accounts 500 to 520 with amounts 100 to 120. Even n gives a debit balance, odd n a credit
    // balance, so the blank side alternates from item to item.
    for (int n = 0; n < 21; ++n) {
        TTurnover turnover;
        turnover.debit = n % 2 == 0 ? 100 + n : 0;
        turnover.credit = n % 2 == 0 ? 0 : 100 + n;
        AddClosingEntry(entries, Account(QByteArray::number(500 + n).constData()), turnover, QStringLiteral("run"));
    }
    PackedDate last;
    BusinessYear().YearEndDatum(last);
    {
        // The block ends the transaction before the vouchers are read back.
        TRecordTransaction transaction(true);
        // Numbering starts at 1 and two vouchers are written, so the returned 3 is the next free
        // number.
        EXPECT_EQ(WriteClosingVouchers(TVoucherFiles::Of(current_, false), entries, "ezaro", 1, last, Account("599")), 3);
        transaction.Commit();
    }
    const auto vouchers = Vouchers(current_, "ezaro");
    ASSERT_EQ(vouchers.size(), 2u);
    EXPECT_EQ(Code(vouchers[0].header.bszam, 8), QStringLiteral("ezaro001"));
    EXPECT_EQ(Code(vouchers[1].header.bszam, 8), QStringLiteral("ezaro002"));
    EXPECT_EQ(vouchers[0].items.size(), 20u);
    EXPECT_EQ(vouchers[1].items.size(), 1u);
    // The header carries the item count of its own voucher, here the single entry left after
    // twenty.
    EXPECT_EQ(Unpacked(vouchers[1].header.tetdb), 1);
    // Item 1: 500 had a debit balance, so it is credited against the target.
    EXPECT_EQ(Code(vouchers[0].items[0].fk1, 8), QStringLiteral("599"));
    EXPECT_EQ(Code(vouchers[0].items[0].fk2, 8), QStringLiteral("500"));
    EXPECT_EQ(Code(vouchers[0].items[1].fk1, 8), QStringLiteral("501"));
    EXPECT_EQ(Code(vouchers[0].items[1].fk2, 8), QStringLiteral("599"));
    // The header amount must equal the sum of its own items: 100 + 101 + ... + 119 = 2190, without
    // the 120 of the second voucher.
    double total = 0;
    for (const auto& item : vouchers[0].items) {
        total += item.ertek;
        EXPECT_EQ(Unpacked(item.kod), 99);
        EXPECT_EQ(Code(item.ckod, 8), QStringLiteral("TC"));
        EXPECT_EQ(Unpacked(item.stat), 1);
    }
    EXPECT_DOUBLE_EQ(Unpacked(vouchers[0].header.ertek), total);
    EXPECT_EQ(Code(vouchers[0].header.ugyf, 6), QStringLiteral("ZARO"));
    // Bytes 2 and 3 of the stored date are month and day, so the voucher is dated to the last day
    // passed in.
    EXPECT_EQ(vouchers[0].header.kdatum[2], 12);
    EXPECT_EQ(vouchers[0].header.kdatum[3], 31);
    EXPECT_EQ(Unpacked(vouchers[0].header.iktszam), 0);
}

TEST_F(ClosingVouchersTest, ClassesSixAndSevenAreSummedByTheThirdAndFourthAccount)
{
    Post(current_, "V1", "611", "454", 700);
    // The third account of an item carries the cost-type posting.
    schema::BIZTET_Record item{};
    uint8_t key[engine::kMaxKeyLength] = {};
    // The read makes the posted item the current record, and the update then rewrites that record.
    // Without the read there would be no position to update.
    ASSERT_TRUE(current_.Biztet()->btrv(engine::op::kGetFirst, &item, 0, key));
    Text(item.fk3, 8, "611");
    Text(item.fk4, 8, "711");
    ASSERT_TRUE(current_.Biztet()->btrv(engine::op::kUpdate, &item, 0, key));
    // 611 now stands in both fk1 and fk3, yet the debit is 700 and not 1400: for this class the
    // first account must not be counted as well.
    const TTurnover cost = Turnover("611");
    EXPECT_DOUBLE_EQ(cost.debit, 700);
    EXPECT_DOUBLE_EQ(cost.credit, 0);
    // 711 occurs only in fk4, which counts as the credit side. 454 lies outside classes 6 and 7
    // and is still summed from the ordinary credit account.
    EXPECT_DOUBLE_EQ(Turnover("711").credit, 700);
    EXPECT_DOUBLE_EQ(Turnover("454").credit, 700);
}

TEST_F(ClosingVouchersTest, VoucherIdsFollowTheGreatestWhenTheSettingIsOn)
{
    PackedDate last;
    BusinessYear().YearEndDatum(last);
    // The header is a raw record buffer, so its fields are read by viewing the bytes as a
    // BIZFEJ_Record.
    std::array<uint8_t, 161> header = ClosingHeader("ezaro001", last);
    NextVoucherId(*current_.Bizfej(), header);
    EXPECT_EQ(reinterpret_cast<schema::BIZFEJ_Record*>(header.data())->iktszam, 0);
    // With the setting off the id stayed 0. With it on and no voucher stored yet, counting starts
    // at 1.
    Sysr().iktatoszam = true;
    NextVoucherId(*current_.Bizfej(), header);
    EXPECT_EQ(reinterpret_cast<schema::BIZFEJ_Record*>(header.data())->iktszam, 1);
    Post(current_, "V1", "311", "911", 10);
    schema::BIZFEJ_Record stored{};
    uint8_t key[engine::kMaxKeyLength] = {};
    ASSERT_TRUE(current_.Bizfej()->btrv(engine::op::kGetFirst, &stored, 0, key));
    // The stored 41 is now the greatest id, so the next must be 42, whatever the header held from
    // the call before.
    stored.iktszam = 41;
    ASSERT_TRUE(current_.Bizfej()->btrv(engine::op::kUpdate, &stored, 0, key));
    NextVoucherId(*current_.Bizfej(), header);
    EXPECT_EQ(reinterpret_cast<schema::BIZFEJ_Record*>(header.data())->iktszam, 42);
    // Switched back so the setting does not carry over into tests that expect an id of 0.
    Sysr().iktatoszam = false;
}

TEST_F(ClosingVouchersTest, AConversionWorkbookMapsFromRowTwoAndABadRowIsNamed)
{
    const QString good = installation_.RootDir() + QStringLiteral("szla.xlsx");
    {
        TF1Book6 book;
        // Row 1 holds headings and is not mapped. The old account is read from column 1 and the
        // new one from column 3; column 2 stays empty here.
        book.SetText(1, 1, QStringLiteral("Régi"));
        book.SetText(1, 3, QStringLiteral("Új"));
        book.SetText(2, 1, QStringLiteral("3811"));
        book.SetText(2, 3, QStringLiteral("3812"));
        book.Write(good, SheetFileXlsx);
    }
    const TConversionTable table = LoadConversionTable(good);
    EXPECT_EQ(ConvertAccount(table, Account("3811")), Account("3812"));
    // An account with no row in the table comes back unchanged.
    EXPECT_EQ(ConvertAccount(table, Account("311")), Account("311"));
    // An empty path means no conversion: the result is an empty table, not an exception.
    EXPECT_TRUE(LoadConversionTable(QString()).empty());

    const QString bad = installation_.RootDir() + QStringLiteral("rossz.xlsx");
    {
        TF1Book6 book;
        // Rows 2 and 3 both lack a new account, and the message must name row 2, the first of
        // them.
        book.SetText(2, 1, QStringLiteral("3811"));
        book.SetText(3, 1, QStringLiteral("3821"));
        book.Write(bad, SheetFileXlsx);
    }
    try {
        LoadConversionTable(bad);
        FAIL() << "a row without a new account was taken";
    } catch (const EBorvikaException& error) {
        EXPECT_TRUE(error.Message().contains(QStringLiteral("2. sor"))) << error.Message().toStdString();
    }
    try {
        // No such file was written, yet the expected message concerns the format, so the extension
        // has to be judged before a missing file is reported.
        LoadConversionTable(installation_.RootDir() + QStringLiteral("szla.xls"));
        FAIL() << "a binary workbook was taken";
    } catch (const EBorvikaException& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Az .xls formátum nem olvasható, mentse .xlsx-ként"));
    }
}

} // namespace
} // namespace yearendtest
