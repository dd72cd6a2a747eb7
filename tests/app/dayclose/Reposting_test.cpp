/*
 * Seeds posted vouchers, has repost rules total the accounts they name up to a cut-off date, and
 * posts the part not yet posted as a voucher of its own. A rule goes through ParseRepostRules,
 * then RepostAmounts reads its balance and posted sum, then PostReposting writes the difference.
 * The amounts are read before the posting, so the later tests run a second process between or
 * during these steps. The two processes share the data directory and signal each other there with
 * the files "holding" and "release".
 */
#include "app/dayclose/rules/Reposting.h"

#include "app/dayclose/rules/DayCloseTasks.h"

#include "app/vouchers/VoucherImage.h"
#include "base/core/Exceptions.h"
#include "base/core/TSysr.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "tests/app/vouchers/VoucherFixture.h"
#include "tests/kit/OtherWorkstation.h"
#include "tests/kit/TestRecords.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <cstring>
#include <thread>

namespace {

using namespace vouchertest;
using dayclose::TRepostResult;
using dayclose::TRepostRule;
using vouchers::SetText;

// Century, year, month and day, one byte each: 31 March 2007. The fixture's own date is out of
// reach of a task that runs in another process.
constexpr PackedDate kMarch{20, 7, 3, 31};

// The credit account lies outside the source accounts: a rule that
// credits one of them meets its own re-posting in the next balance.
TRepostRule Rule(const char* key, uint16_t kod = 0)
{
    // Rule("E384") parses "E384=(0)884/911[igen]|". The closing "|" is needed, because a line
    // without it yields a rule with blank accounts.
    return dayclose::ParseRepostRules({QByteArray(key) + "=(" + QByteArray::number(kod) + ")884/911[igen]|"}).first();
}

// What a re-posting needs of the company's settings, in any process.
void RepostingSettings()
{
    Sysr().tfkv = kIssue;
    Sysr().tckod = kArticle;
    Sysr().ugyf = kPlainPartner;
}

// The using-declaration makes Settings public, so that the task below can call it without being a
// member of the fixture.
struct TFixtureSettings : VoucherTest {
    using VoucherTest::Settings;
};

// The other workstation re-posts rule E384 to March.
const bool kRepostsTask = otherworkstation::Register("reposting-e384", [] {
    RepostingSettings();
    TTopMan man;
    const QList<TRepostRule> rules{Rule("E384")};
    // The amounts are read right before the posting, so this process works on current figures,
    // unlike the test that started it.
    const dayclose::TRepostingRun run = dayclose::PostReposting(
        man, TFixtureSettings::Settings(), rules, {dayclose::RepostAmounts(man, rules[0], kMarch)}, kMarch);
    // The exit status is 0 only if exactly one line was posted; the calling test asserts that
    // before it goes on.
    return run.lines == 1 ? 0 : 1;
});

// Another workstation with the accounts open (exclusively while a balance
// rebuild of its own runs) until the test leaves a "release" file.
int HoldAccounts(int openMode)
{
    TTopFile accounts(QStringLiteral("adat"), QStringLiteral("SZAMLA07.BDT"), openMode, nullptr);
    // The file is created only after the accounts are open, so whoever sees it knows that they are
    // held. Its existence is the whole signal; nothing is written to it.
    QFile(PrgIni().DataDir + QStringLiteral("/holding")).open(QIODevice::WriteOnly);
    // The limit ends this process even if "release" never comes. It is longer than the 20 seconds
    // the test waits for "holding".
    const QDeadlineTimer deadline(30000);
    while (!QFile::exists(PrgIni().DataDir + QStringLiteral("/release")) && !deadline.hasExpired())
        QThread::msleep(20);
    return 0;
}
const bool kAccountsOpenTask = otherworkstation::Register("accounts-open", [] { return HoldAccounts(0); });
const bool kAccountsRebuiltTask =
    otherworkstation::Register("accounts-rebuilt", [] { return HoldAccounts(engine::openmode::kExclusive); });

// Keys come out padded to 9 characters and accounts to 8, spaces around the parts are dropped, and
// text after "|" is ignored.
TEST(RepostRulesTest, ALineGivesItsKeyCodeAccountsAndTick)
{
    const QList<TRepostRule> rules = dayclose::ParseRepostRules({
        "E384=(0)884/384[igen]|x",
        " T5  = (12)581/491[nem] | y",
        "K9=(7)1/2",  // no "|": no value
        "no equals sign",
    });
    // Four lines give three rules: the one without "=" is dropped, while K9 stays as a rule with
    // defaults, so its code is 0 and not 7.
    ASSERT_EQ(rules.size(), 3);
    EXPECT_EQ(rules[0].key, "E384     ");
    EXPECT_EQ(rules[0].kod, 0);
    EXPECT_EQ(rules[0].debit, "884     ");
    EXPECT_EQ(rules[0].credit, "384     ");
    EXPECT_TRUE(rules[0].ticked);
    EXPECT_EQ(rules[1].key, "T5       ");
    EXPECT_EQ(rules[1].kod, 12);
    EXPECT_EQ(rules[1].debit, "581     ");
    EXPECT_EQ(rules[1].credit, "491     ");
    EXPECT_FALSE(rules[1].ticked);
    EXPECT_EQ(rules[2].kod, 0);
    EXPECT_EQ(rules[2].debit, "        ");
    EXPECT_FALSE(rules[2].ticked);
}

class RepostingTest : public VoucherTest {
protected:
    void SetUp() override
    {
        VoucherTest::SetUp();
        RepostingSettings();
        for (const char* account : {"3841", "3842", "884", "384"})
            AddAccount(account);
    }

    // A posted item of its own voucher.
    void Item(const char* number, const char* debit, const char* credit, double amount, uint8_t month,
              uint16_t kod = 1, uint8_t etip = 0)
    {
        THeader header = vouchers::ZeroHeader();
        SetText(header.bszam, number);
        header.bdatum[0] = 7;
        header.bdatum[1] = month;
        header.bdatum[2] = 1;
        header.stat = 1;
        header.tetdb = 1;
        header.etip = etip;
        InsertRecord(man_.Bizfej(), header);
        auto row = Zero<schema::BIZTET_Record>();
        // Copies the leading key bytes of the header, which ties the row to its voucher. It has to
        // follow the header assignments above and relies on both records starting with the same
        // layout.
        std::memcpy(&row, &header, vouchers::kVoucherKeyLength);
        row.sor = 1;
        row.stat = 1;
        row.etip = etip;
        row.kod = kod;
        SetText(row.fk1, debit);
        SetText(row.fk2, credit);
        row.ertek = amount;
        // The same day as the header's bdatum, with the century in front: month 3 gives 20, 7, 3,
        // 1, which is 1 March 2007.
        const uint8_t posted[4] = {20, 7, month, 1};
        std::memcpy(row.kdatum, posted, 4);
        InsertRecord(man_.Biztet(), row);
    }


    // Must stay equal to kMarch, since one test expects this process and the other to post to the
    // same date.
    const PackedDate march{20, 7, 3, 31};
};

TEST_F(RepostingTest, TheBalanceOfAnAccountGroupCountsToTheCutOff)
{
    Item("V1", "3841", "911", 1000, 2);
    // The only item with code 2, so the last check finds 500, while a rule with code 0 counts the
    // rows of every code.
    Item("V2", "3842", "911", 500, 3, 2);
    Item("V3", "911", "3841", 300, 3);
    Item("V4", "3841", "911", 7000, 4);  // after the cut-off
    Item("V5", "311", "911", 9000, 2);   // another account

    // "384" takes in 3841 and 3842. E is debit less credit, 1000 + 500 - 300 = 1200; T is the
    // debit side alone, 1500; K the credit side alone, 300.
    EXPECT_DOUBLE_EQ(dayclose::RepostAmounts(man_, Rule("E384"), march).balance, 1200);
    EXPECT_DOUBLE_EQ(dayclose::RepostAmounts(man_, Rule("T384"), march).balance, 1500);
    EXPECT_DOUBLE_EQ(dayclose::RepostAmounts(man_, Rule("K384"), march).balance, 300);
    // A movement code counts only its own rows.
    EXPECT_DOUBLE_EQ(dayclose::RepostAmounts(man_, Rule("E384", 2), march).balance, 500);
}

TEST_F(RepostingTest, ASecondPostingOfTheSameDatePostsNothing)
{
    Item("V1", "3841", "911", 1000, 2);
    const QList<TRepostRule> rules{Rule("E384")};
    // Each call reads the amounts anew. The first finds 1000 with nothing posted, the second 1000
    // against 1000, which leaves no difference to post.
    const auto post = [&] {
        return dayclose::PostReposting(man_, Settings(), rules, {dayclose::RepostAmounts(man_, rules[0], march)}, march);
    };
    EXPECT_EQ(post().lines, 1);
    const int headers = man_.Bizfej()->RecordCount();
    const TRepostResult again = dayclose::RepostAmounts(man_, rules[0], march);
    EXPECT_DOUBLE_EQ(again.posted, 1000);
    EXPECT_EQ(post().lines, 0);
    EXPECT_EQ(man_.Bizfej()->RecordCount(), headers);  // no voucher, no number used

    // The re-posting voucher: the "WW" series of type 0, qualification 255.
    schema::BIZFEJ_Record header{};
    uint8_t key[255] = {};
    // Reads the last header in the order of key 0, which is the new voucher as long as "WW" sorts
    // after "V1". The key buffer has Btrieve's largest key length, 255 bytes.
    ASSERT_TRUE(man_.Bizfej()->btrv(engine::op::kGetLast, &header, 0, key));
    EXPECT_EQ(QByteArray(header.bszam, 2), "WW");
    EXPECT_EQ(header.etip, 255);
}

TEST_F(RepostingTest, AQuoteInAnAccountOrTooManyLinesIsRefusedAndNothingIsSaved)
{
    TRepostRule quoted = Rule("E384");
    // Still 8 characters long, so the quote is the only thing that can cause the refusal.
    quoted.debit = "88'     ";
    EXPECT_THROW(dayclose::RepostAmounts(man_, quoted, march), EBorvikaException);

    QList<TRepostRule> rules;
    QList<TRepostResult> results;
    // One rule more than the limit. The keys differ, and the figures 10 and 0 leave each rule
    // something to post, so none drops out before the lines are counted.
    for (int i = 0; i < dayclose::kMaxRepostLines + 1; ++i) {
        TRepostRule rule = Rule("E384");
        rule.key = QByteArray::number(i).leftJustified(9, ' ');
        rules << rule;
        results << TRepostResult{rule.key, 10, 0};
    }
    const int headers = man_.Bizfej()->RecordCount();
    EXPECT_THROW(dayclose::PostReposting(man_, Settings(), rules, results, march), EBorvikaException);
    EXPECT_EQ(man_.Bizfej()->RecordCount(), headers);
}

// Another workstation re-posts a rule between this one's reading of the
// balances and its posting: that rule is passed over and named, the other
// still posts, and the difference is posted once.
TEST_F(RepostingTest, ARuleAnotherWorkstationRepostedMeanwhileIsPassedOverAndNamed)
{
    Item("V1", "3841", "911", 1000, 2);
    Item("V2", "311", "911", 250, 2);
    const QList<TRepostRule> rules{
        Rule("E384"), dayclose::ParseRepostRules({QByteArrayLiteral("T311=(0)884/384[igen]|")}).first()};
    // Both results are read before the other process runs, so the one for E384 still says that
    // nothing is posted.
    const QList<TRepostResult> results{dayclose::RepostAmounts(man_, rules[0], march),
                                       dayclose::RepostAmounts(man_, rules[1], march)};
    ASSERT_EQ(otherworkstation::Run("reposting-e384"), 0);
    // Gets the outdated results on purpose: the posting has to notice by itself that E384 has
    // since been posted. Its one line is then the 250 of T311.
    const dayclose::TRepostingRun run = dayclose::PostReposting(man_, Settings(), rules, results, march);
    EXPECT_EQ(run.lines, 1);
    EXPECT_EQ(run.passedOver.Items(), QStringList{QStringLiteral("E384")});
    EXPECT_EQ(run.passedOver.Text(), QStringLiteral("Közben másik munkaállomás feldolgozta, kimaradt: E384"));
    EXPECT_DOUBLE_EQ(dayclose::RepostAmounts(man_, rules[0], march).posted, 1000) << "posted once";
    EXPECT_DOUBLE_EQ(dayclose::RepostAmounts(man_, rules[1], march).posted, 250);
}

// The balance rebuild of the day closing and a re-posting exclude each
// other: the rebuild is refused while another workstation has the accounts
// open, a re-posting while another's rebuild holds them.
TEST_F(RepostingTest, TheBalanceRebuildAndAReRepostingOfAnotherWorkstationExcludeEachOther)
{
    Item("V1", "3841", "911", 1000, 2);
    const QList<TRepostRule> rules{Rule("E384")};
    // Read once and used for every posting below, which holds because no attempt inside the loop
    // may post anything.
    const QList<TRepostResult> results{dayclose::RepostAmounts(man_, rules[0], march)};
    const QString holding = PrgIni().DataDir + QStringLiteral("/holding");
    const QString release = PrgIni().DataDir + QStringLiteral("/release");
    for (const char* task : {"accounts-open", "accounts-rebuilt"}) {
        SCOPED_TRACE(task);
        // Files left from the previous round would mislead both sides: an old "holding" ends the
        // wait before the accounts are held, an old "release" lets the holder go at once.
        QFile::remove(holding);
        QFile::remove(release);
        man_.CloseAll();
        const int headers = man_.Bizfej()->RecordCount();
        // Counting the records opened a table again. This process must hold nothing open, or it
        // could itself stand in the way of the exclusive open.
        man_.CloseAll();
        int holderStatus = -1;
        // Run returns only when the task has ended, so it needs its own thread. holderStatus is
        // read after the join.
        std::thread holder([&holderStatus, task] { holderStatus = otherworkstation::Run(task); });
        const QDeadlineTimer deadline(20000);
        while (!QFile::exists(holding) && !deadline.hasExpired())
            QThread::msleep(20);
        ASSERT_TRUE(QFile::exists(holding)) << "the other workstation holds the accounts";
        try {
            // A shared open by the other process must stop the rebuild, and its exclusive open
            // must stop the re-posting.
            if (std::strcmp(task, "accounts-open") == 0)
                dayclose::RebuildAccountBalances(man_, Settings());
            else
                dayclose::PostReposting(man_, Settings(), rules, results, march);
            // Records the failure without leaving the test, so the holder is still released and
            // joined.
            ADD_FAILURE() << "it went on";
        } catch (const Exception& error) {
            EXPECT_TRUE(error.Message().startsWith(QStringLiteral("Valaki használja a rendszert")))
                << error.Message().toStdString();
        }
        // Has to come before the join, which would otherwise last until the holder's own time
        // limit.
        QFile(release).open(QIODevice::WriteOnly);
        holder.join();
        EXPECT_EQ(holderStatus, 0);
        man_.CloseAll();
        EXPECT_EQ(man_.Bizfej()->RecordCount(), headers) << "nothing posted";
    }
    man_.CloseAll();
    // With nobody holding the accounts, the same results post their one line, so the refusals left
    // nothing behind that blocks a later posting.
    EXPECT_EQ(dayclose::PostReposting(man_, Settings(), rules, results, march).lines, 1);
}

} // namespace
