// The profit-and-loss closing, the balance-sheet closing and opening, and
// their undo, over a company of 24 with its new year 25.
#include "app/yearend/rules/YearClosings.h"

#include "base/core/TSysr.h"
#include "schema/records/SZAMLA.h"
#include "tests/app/yearend/YearEndFixture.h"
#include "tests/kit/TestRecords.h"

namespace yearendtest {
namespace {

using namespace yearend;

// The order matters, as the tests pick the texts by index: 0 already closed, 1 account missing, 2
// account invalid. The eight # signs are the place of the account code, which fills them padded
// with blanks.
const QStringList kProfitTexts{QStringLiteral("Már lezárva"), QStringLiteral(" nincs: ######## számla"),
                               QStringLiteral("érvénytelen: ######## számla")};
const QStringList kBalanceTexts{QStringLiteral("A mérlegzárás már megtörtént")};

// One item as the tests compare it. The comparison of amounts is exact, which holds because the
// tests post whole numbers.
struct TItem {
    QString debit, credit;
    double amount;
    bool operator==(const TItem&) const = default;
};

// Keeps the order of the voucher's items, so a comparison with a list also checks the order in
// which the closing wrote them.
std::vector<TItem> Items(const TVoucher& voucher)
{
    std::vector<TItem> items;
    for (const auto& item : voucher.items)
        items.push_back({Code(item.fk1, 8), Code(item.fk2, 8), item.ertek});
    return items;
}

// GoogleTest finds this by the type's namespace and uses it to show an item as debit/credit amount
// when a comparison fails. It has to stay in the same namespace as TItem.
void PrintTo(const TItem& item, std::ostream* out)
{
    *out << item.debit.toStdString() << '/' << item.credit.toStdString() << ' ' << item.amount;
}

class YearClosingsTest : public YearEndTest {
protected:
    // Costs of 100000 and 50000 against an income of 400000, which leaves a profit of 250000. The
    // accounts without postings are there because the closing books to them.
    void ProfitAndLossLedger()
    {
        for (const char* code : {"311", "384", "419", "454", "491", "492", "493", "511", "521", "599", "911"})
            AddAccount(current_, code);
        Post(current_, "V1", "511", "454", 100000);
        Post(current_, "V2", "521", "454", 50000);
        Post(current_, "V3", "311", "911", 400000);
    }
};

TEST_F(YearClosingsTest, TheProfitAndLossClosingMakesItsThreeRunsAsThePartsFigureSays)
{
    ProfitAndLossLedger();
    const TClosingResult result = RunProfitLossClosing(current_, kProfitTexts);
    EXPECT_TRUE(result.posted);
    EXPECT_TRUE(result.message.isEmpty());
    const auto vouchers = Vouchers(current_, "ezaro");
    ASSERT_EQ(vouchers.size(), 3u);
    // The first run gathers the costs on 599, one entry for each cost account with its own
    // balance.
    EXPECT_EQ(Items(vouchers[0]), (std::vector<TItem>{{"599", "511", 100000}, {"599", "521", 50000}}));
    // The second run clears 599 with 100000 + 50000 = 150000 and brings the income of 400000 over
    // to 493.
    EXPECT_EQ(Items(vouchers[1]), (std::vector<TItem>{{"493", "599", 150000}, {"911", "493", 400000}}));
    // The third run takes what is left on 493, 400000 - 150000 = 250000, to 419.
    EXPECT_EQ(Items(vouchers[2]), (std::vector<TItem>{{"493", "419", 250000}}));
    EXPECT_EQ(Code(vouchers[2].header.bszam, 8), QStringLiteral("ezaro003"));

    // A second start posts nothing and says so.
    const TClosingResult again = RunProfitLossClosing(current_, kProfitTexts);
    EXPECT_FALSE(again.posted);
    EXPECT_EQ(again.message, kProfitTexts[0]);
    EXPECT_EQ(Vouchers(current_, "ezaro").size(), 3u);
}

TEST_F(YearClosingsTest, AMissingOrInvalidClosingAccountIsNamedAndNothingIsPosted)
{
    ProfitAndLossLedger();
    schema::SZAMLA_Record account{};
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, Account("493").constData(), 8);
    // The delete works on the current record, so the account has to be read first.
    ASSERT_TRUE(current_.Szamla()->btrv(engine::op::kGetEqual, &account, 0, key));
    ASSERT_TRUE(current_.Szamla()->btrv(engine::op::kDelete, &account, 0, key));
    TClosingResult result = RunProfitLossClosing(current_, kProfitTexts);
    EXPECT_FALSE(result.posted);
    // The text for a missing account comes with the name of its setting in front. The code 493 is
    // filled up to eight places, and the blank of the text itself follows.
    EXPECT_EQ(result.message, QStringLiteral("(eredelsz) nincs: 493      számla"));
    // The account exists again, but the 0 makes it invalid, and the closing has to tell this from
    // a missing one.
    AddAccount(current_, "493", 0);
    result = RunProfitLossClosing(current_, kProfitTexts);
    EXPECT_EQ(result.message, QStringLiteral("érvénytelen: 493      számla"));
    EXPECT_TRUE(Vouchers(current_, "ezaro").empty());
}

TEST_F(YearClosingsTest, ARunOfMoreThanAThousandEntriesLeavesNoClosingVoucherAndNamesTheRun)
{
    ProfitAndLossLedger();
    // Accounts 810000 to 811000, each with a balance of 1 and so with an entry of its own in the
    // second run. That is 1001 entries from them alone, past the thousand a run may have.
    for (int n = 0; n < 1001; ++n) {
        const QByteArray code = "8" + QByteArray::number(10000 + n);
        AddAccount(current_, code.constData());
        Post(current_, ("X" + QByteArray::number(n)).constData(), code.constData(), "454", 1);
    }
    const TStoreCopy before = CopyOfYears();
    try {
        RunProfitLossClosing(current_, kProfitTexts);
        FAIL() << "the run was posted";
    } catch (const EBorvikaException& error) {
        // The message must name the second run, where these accounts are closed, not the first.
        EXPECT_TRUE(error.Message().contains(QStringLiteral("2. menet"))) << error.Message().toStdString();
    }
    // The first run comes before the one that fails, so an unchanged year also means that its
    // voucher was taken back.
    EXPECT_EQ(ChangedFiles(before, CopyOfYears()), QString());
}

// A company with balance accounts in 24 and a new year whose chart differs from the old one.
// Closing and opening can be followed from the six postings at the end of SetUp.
class BalanceClosingTest : public YearClosingsTest {
protected:
    void SetUp() override
    {
        YearClosingsTest::SetUp();
        // The two lists decide what the opening does with an account: 311 is kept item by item,
        // 3119 by partner.
        installation_.WriteParameterFile(installation_.CompanyDir(), QStringLiteral("PARAM.INI"),
                                         {QStringLiteral("[Vevő folyószámla]"), QStringLiteral("1=311"),
                                          QStringLiteral("[Partner szerint analitikus számla]"),
                                          QStringLiteral("1=3119"), QStringLiteral("[END]")});
        for (const char* code : {"311", "3119", "3811", "391", "392", "419", "454", "491", "492", "493", "911"})
            AddAccount(current_, code);
        // The new chart has 3812 where the old one has 3811, which is what the conversion table in
        // the first test is for. The result accounts 493 and 911 are not in it.
        for (const char* code : {"311", "3119", "3812", "391", "392", "419", "454", "491", "492"})
            AddAccount(next_, code);
        // 454 is credited with 3000, 400 and 700 and debited with 555, so its credit balance is
        // 4100 - 555 = 3545. The other balance accounts below 49 have a single posting each.
        Post(current_, "V1", "311", "911", 1000);
        Post(current_, "V2", "3119", "911", 2000);
        Post(current_, "V3", "3811", "454", 3000);
        Post(current_, "V4", "391", "454", 400);
        Post(current_, "V5", "392", "454", 700);
        Post(current_, "V6", "454", "493", 555);
    }
};

TEST_F(BalanceClosingTest, ClosesBelowFortyNineAndOpensWithTheListsTheTableAndEachAccrualsOwnSum)
{
    TConversionTable conversion{{Account("3811"), Account("3812")}};
    const TClosingResult result = RunBalanceClosing(current_, next_, conversion, kBalanceTexts);
    ASSERT_TRUE(result.posted);
    const auto closing = Vouchers(current_, "zaras");
    ASSERT_EQ(closing.size(), 1u);
    // 493 and the other accounts of 49 are not closed; 911 is no balance account.
    EXPECT_EQ(Items(closing[0]), (std::vector<TItem>{{"492", "311", 1000},
                                                     {"492", "3119", 2000},
                                                     {"492", "3811", 3000},
                                                     {"492", "391", 400},
                                                     {"492", "392", 700},
                                                     {"454", "492", 4100 - 555}}));
    const auto opening = Vouchers(next_, "nyito");
    ASSERT_EQ(opening.size(), 1u);
    EXPECT_EQ(Code(opening[0].header.bszam, 8), QStringLiteral("nyito001"));
    // 311 is kept item by item and not opened; 3119 also by partner is.
    EXPECT_EQ(Items(opening[0]), (std::vector<TItem>{{"3119", "491", 2000},
                                                     {"3812", "491", 3000},
                                                     {"391", "491", 400},
                                                     {"392", "491", 700},
                                                     {"491", "454", 3545}}));
    EXPECT_DOUBLE_EQ(Unpacked(opening[0].header.ertek), 2000 + 3000 + 400 + 700 + 3545);
    // Byte 0 is the century, so bytes 1 to 3 give the first of January 25.
    EXPECT_EQ(opening[0].header.kdatum[1], 25);
    EXPECT_EQ(opening[0].header.kdatum[2], 1);
    EXPECT_EQ(opening[0].header.kdatum[3], 1);

    const TClosingResult again = RunBalanceClosing(current_, next_, conversion, kBalanceTexts);
    EXPECT_FALSE(again.posted);
    EXPECT_EQ(again.message, kBalanceTexts[0]);
}

TEST_F(BalanceClosingTest, AnOpeningAlreadyInTheNewYearLeavesBothYearsByteForByte)
{
    // What an earlier opening left, on the new year's first day.
    Post(next_, "nyito001", "491", "311", 1, 0, PackedDate{20, 25, 1, 1});
    const TStoreCopy before = CopyOfYears();
    EXPECT_THROW(RunBalanceClosing(current_, next_, {}, kBalanceTexts), ETranException);
    // The refusal comes from the new year, but the closing voucher of the old year must not stay
    // either: the two years are written together or not at all.
    EXPECT_EQ(ChangedFiles(before, CopyOfYears()), QString());
}

TEST_F(BalanceClosingTest, TheUndoOfTheClosingTakesBothClosingsAndLetsThemRunAgain)
{
    // The profit-and-loss closing books to 599, which the balance tests otherwise do without. The
    // posting below gives it a balance to clear.
    AddAccount(current_, "599");
    Post(current_, "V7", "599", "454", 10);
    ASSERT_TRUE(RunProfitLossClosing(current_, kProfitTexts).posted);
    ASSERT_TRUE(RunBalanceClosing(current_, next_, {}, kBalanceTexts).posted);
    // A bank statement numbered like a bank opening, and an opening of
    // another qualification, are no year-end vouchers.
    Post(next_, "BNK00001", "384", "311", 5, 5);
    Post(next_, "BNK00002", "384", "491", 5, 0);
    const TStoreCopy closed = CopyOfYears();

    TUndoChoice nothing;
    // Nothing is chosen, so nothing may be undone and no voucher reported.
    EXPECT_TRUE(RunClosingUndo(current_, next_, nothing).isEmpty());
    EXPECT_EQ(ChangedFiles(closed, CopyOfYears()), QString());

    TUndoChoice choice;
    choice.closing = true;
    // Chosen so that the two BNK vouchers come within reach of the undo; it has to leave them by
    // what they are, not because nobody asked.
    choice.bankCash = true;
    RunClosingUndo(current_, next_, choice);
    EXPECT_TRUE(Vouchers(current_, "ezaro").empty());
    EXPECT_TRUE(Vouchers(current_, "zaras").empty());
    EXPECT_TRUE(Vouchers(next_, "nyito").empty());
    EXPECT_EQ(Vouchers(next_, "BNK").size(), 2u);

    // Both must post again instead of saying that the year is already closed, which they would do
    // if a closing voucher had been left behind.
    EXPECT_TRUE(RunProfitLossClosing(current_, kProfitTexts).posted);
    EXPECT_TRUE(RunBalanceClosing(current_, next_, {}, kBalanceTexts).posted);
}

TEST_F(BalanceClosingTest, TheUndoOfItemOpeningsHandsByteSixtyThreeBackAndKeepsOthers)
{
    // The invoice of 24 and its opening in 25, qualified 250.
    Post(current_, "SZ000001", "311", "911", 100, 1, PackedDate{20, 24, 11, 5});
    schema::BIZFEJ_Record invoice{};
    // The key starts with voucher type 1; the number and the three-byte date 24, 11, 5 follow.
    uint8_t key[engine::kMaxKeyLength] = {1};
    std::memcpy(key + 1, Account("SZ000001").constData(), 8);
    key[9] = 24, key[10] = 11, key[11] = 5;
    ASSERT_TRUE(current_.Bizfej()->btrv(engine::op::kGetEqual, &invoice, 0, key));
    // A value that can be told from the 0 expected after the undo.
    invoice.fejjel = 9;
    ASSERT_TRUE(current_.Bizfej()->btrv(engine::op::kUpdate, &invoice, 0, key));

    // Posts a voucher on the new year's first day, then reads its header back and sets the fields
    // that make it the opening of SZ000001. The qualification and the credit account are what the
    // three calls vary.
    const auto opening = [this](const char* number, uint8_t qualification, const char* credit = "491") {
        Post(next_, number, "311", credit, 100, 1, PackedDate{20, 25, 1, 1});
        schema::BIZFEJ_Record header{};
        uint8_t headerKey[engine::kMaxKeyLength] = {1};
        std::memcpy(headerKey + 1, Account(number).constData(), 8);
        headerKey[9] = 25, headerKey[10] = 1, headerKey[11] = 1;
        ASSERT_TRUE(next_.Bizfej()->btrv(engine::op::kGetEqual, &header, 0, headerKey));
        header.etip = qualification;
        header.fejjel = 0;
        // Type, number and date together name the invoice of 24. The date has the century here,
        // unlike the date in the key above.
        header.htip = 1;
        std::memcpy(header.hszam, Account("SZ000001").constData(), 8);
        header.hdatum[0] = 20, header.hdatum[1] = 24, header.hdatum[2] = 11, header.hdatum[3] = 5;
        ASSERT_TRUE(next_.Bizfej()->btrv(engine::op::kUpdate, &header, 0, headerKey));
    };
    opening("NY000001", 250);
    // Same entry and same reference, but without qualification 250, so the undo passes it over and
    // does not report it.
    opening("NY000002", 0);
    // An item that opens nothing: the voucher stays whole and is named.
    opening("NY000003", 250, "454");
    TUndoChoice choice;
    choice.customerInvoices = true;
    // The return value lists the vouchers the undo had to leave. NY000003 has the right
    // qualification, but its item goes against 454 and not 491.
    EXPECT_EQ(RunClosingUndo(current_, next_, choice), QStringList{QStringLiteral("NY000003")});
    const auto left = Vouchers(next_, "NY");
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(Code(left[0].header.bszam, 8), QStringLiteral("NY000002"));
    EXPECT_EQ(Code(left[1].header.bszam, 8), QStringLiteral("NY000003"));
    // Kept whole means with its item: the header alone would not be enough.
    EXPECT_EQ(left[1].items.size(), 1u);
    // The invoice is read again, since the undo wrote to the file and the record in memory is the
    // old one.
    ASSERT_TRUE(current_.Bizfej()->btrv(engine::op::kGetEqual, &invoice, 0, key));
    EXPECT_EQ(Unpacked(invoice.fejjel), 0);
}

TEST_F(BalanceClosingTest, WithoutTheNewYearTheUndoNamesTheYear)
{
    // The two-digit year 25 is shown with its century.
    EXPECT_EQ(MissingNewYearText(25), QStringLiteral("A cég nics megnyitva a megadott évben! (2025)"));
}

} // namespace
} // namespace yearendtest
