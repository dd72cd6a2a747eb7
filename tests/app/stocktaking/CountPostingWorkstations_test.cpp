// The evaluation workbook posted while another workstation works on the same
// stock-taking: count sheets it posts after the workbook's rows were read
// are passed over and named, each voucher marks all its count sheets or
// none (a posting killed part-way), and the workbook posted again goes on
// past the sheets posted before to its end.
#include "app/stocktaking/rules/CountPosting.h"

#include "app/stocktaking/rules/CountSheets.h"
#include "app/stocktaking/rules/PreparationWorkbook.h"
#include "app/vouchers/VoucherImage.h"
#include "base/core/TSysr.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "base/settings/Tkesz.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "tests/app/stocktaking/StocktakingRulesFixture.h"
#include "tests/kit/OtherWorkstation.h"
#include "tests/kit/SelfChild.h"
#include "tests/kit/TestRecords.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <sys/wait.h>
#include <thread>

namespace {

using namespace stocktaking;
using namespace vouchertest;
using namespace stocktakingtest;
using vouchers::SetText;

constexpr Date3 kCountPostingWorkstationsDay{7, 6, 30};
constexpr int kKilledRows = 1000;  // four vouchers

void Number(char (&text)[9], const char* prefix, int n)
{
    std::snprintf(text, sizeof text, "%s%05d", prefix, n);
}

// Row n of the base sheet: count sheet A01nnnnn of article LCnnnnnn, one
// more counted than booked.
void FillRow(TF1Book6& book, int n)
{
    char article[9], number[9];
    Number(article, "LC", n);
    Number(number, "A01", n);
    const int row = kFirstDataRow + n - 1;
    book.SetText(row, kColNumber, QString::fromLatin1(number));
    book.SetText(row, kColArticle, QString::fromLatin1(article));
    book.SetNumber(row, kColDifference, 1);
    book.SetNumber(row, kColPrice, 10);
    book.SetNumber(row, kColMovement, kIn);
    book.SetText(row, kColPost, QStringLiteral("*"));
    book.SetNumber(row, kColBoxId, 0);
}

void MakeBook(TF1Book6& book, int rows)
{
    book.SetNumSheets(2);
    book.SetSheetName(1, kBaseSheet);
    book.SetSheetName(2, kSummarySheet);
    book.SetSheet(1);
    for (int n = 1; n <= rows; ++n)
        FillRow(book, n);
}

// What the evaluation posting needs of the company's settings, in any
// process.
void PostingSettings()
{
    Sysr().rendszjel = "A";
    Kesz().technugyf = QByteArray(kPlainPartner).leftJustified(6, ' ');
}

struct TFixtureSettings : StocktakingRulesTest {
    using VoucherTest::Settings;
};

// The other workstation posts count sheet A0100002 under its own voucher in
// a transaction it holds open for a second after saying so.
const bool kPostsOneSheetTask = otherworkstation::Register("lkon-posts-one-sheet", [] {
    TTopFile counts(QStringLiteral("adat"), QStringLiteral("LKESZL07.BDT"), 0, nullptr);
    TRecordTransaction transaction(true);
    uint8_t key[255] = {};
    std::memcpy(key, "A0100002", 8);
    TCount count{};
    if (!counts.btrv(engine::op::kGetEqual, &count, 1, key))
        return 1;
    count.stat = kCountPosted;
    std::memcpy(count.kbszam, "ZA999999", 8);
    if (!counts.btrv(engine::op::kUpdate, &count, 1, key))
        return 2;
    QFile(PrgIni().DataDir + QStringLiteral("/holding")).open(QIODevice::WriteOnly);
    QThread::msleep(1000);
    return transaction.Commit() ? 0 : 4;
});

// The whole workbook posted, until killed.
const bool kPostsAllTask = otherworkstation::Register("lkon-posts-all", [] {
    PostingSettings();
    TF1Book6 book;
    MakeBook(book, kKilledRows);
    TTopMan man;
    const TPostingRun run = PostWorkbook(book, man, TFixtureSettings::Settings(), 1, kCountPostingWorkstationsDay);
    return run.Failure.isEmpty() ? 0 : 1;
});

class CountPostingWorkstationsTest : public StocktakingRulesTest {
protected:
    void SetUp() override
    {
        StocktakingRulesTest::SetUp();
        PostingSettings();
    }
    // Articles with a stock of 100 and their recorded count sheets.
    void Counts(int rows)
    {
        TRecordTransaction transaction(true);
        for (int n = 1; n <= rows; ++n) {
            char article[9], number[9];
            Number(article, "LC", n);
            Number(number, "A01", n);
            AddStockedArticle(article, 100);
            TCount count = EmptyCount(1, kCountPostingWorkstationsDay, 1, ' ');
            count.stat = kCountRecorded;
            SetText(count.lbszam, number);
            SetText(count.cikk, article);
            SetText(count.raktar, "");
            InsertRecord(man_.Lkeszl(), count);
        }
        ASSERT_TRUE(transaction.Commit());
    }
    // Every count sheet's status and voucher number.
    std::map<QByteArray, std::pair<int, QByteArray>> Sheets()
    {
        std::map<QByteArray, std::pair<int, QByteArray>> sheets;
        TTopFile& file = *man_.Lkeszl();
        TCount count{};
        uint8_t key[255] = {};
        for (bool more = file.btrv(engine::op::kGetFirst, &count, 1, key); more;
             more = file.btrv(engine::op::kGetNext, &count, 1, key))
            sheets[QByteArray(count.lbszam, 8)] = {count.stat, QByteArray(count.kbszam, 8).trimmed()};
        return sheets;
    }
    // Item count of every saved "Z" voucher.
    std::map<QByteArray, int> Vouchers()
    {
        std::map<QByteArray, int> vouchers;
        TTopFile& file = *man_.Bizfej();
        THeader header{};
        uint8_t key[255] = {};
        for (bool more = file.btrv(engine::op::kGetFirst, &header, 0, key); more;
             more = file.btrv(engine::op::kGetNext, &header, 0, key))
            if (header.bszam[0] == 'Z')
                vouchers[QByteArray(header.bszam, 8)] = header.tetdb;
        return vouchers;
    }
};

TEST_F(CountPostingWorkstationsTest, ASheetAnotherWorkstationPostsAfterTheRowsWereReadIsPassedOverAndNamed)
{
    Counts(3);
    TF1Book6 book;
    MakeBook(book, 3);
    const QString holding = PrgIni().DataDir + QStringLiteral("/holding");
    int otherStatus = -1;
    std::thread other([&otherStatus] { otherStatus = otherworkstation::Run("lkon-posts-one-sheet"); });
    const QDeadlineTimer deadline(20000);
    while (!QFile::exists(holding) && !deadline.hasExpired())
        QThread::msleep(5);
    ASSERT_TRUE(QFile::exists(holding)) << "the other workstation holds its posting";
    // The rows are read while the other's posting is not committed yet; the
    // voucher's save waits for it.
    const TPostingRun run = PostWorkbook(book, man_, Settings(), 1, kCountPostingWorkstationsDay);
    other.join();
    ASSERT_EQ(otherStatus, 0);
    EXPECT_EQ(run.Failure, QString());
    EXPECT_EQ(run.Vouchers, QStringList{QStringLiteral("ZA000001")});
    EXPECT_EQ(run.PassedOver.Items(), QStringList{QStringLiteral("A0100002")});
    EXPECT_TRUE(PassedOverText(run).endsWith(QStringLiteral("kimaradt: A0100002"))) << PassedOverText(run).toStdString();
    const auto sheets = Sheets();
    EXPECT_EQ(sheets.at("A0100001"), (std::pair<int, QByteArray>{kCountPosted, "ZA000001"}));
    EXPECT_EQ(sheets.at("A0100002"), (std::pair<int, QByteArray>{kCountPosted, "ZA999999"}));
    EXPECT_EQ(sheets.at("A0100003"), (std::pair<int, QByteArray>{kCountPosted, "ZA000001"}));
    EXPECT_EQ(Vouchers().at("ZA000001"), 2);
    EXPECT_FLOAT_EQ(Stock("LC00001", kWarehouse), 101);
    EXPECT_FLOAT_EQ(Stock("LC00002", kWarehouse), 100) << "the other workstation's posting only";
    EXPECT_FLOAT_EQ(Stock("LC00003", kWarehouse), 101);
}

TEST_F(CountPostingWorkstationsTest, APostingKilledPartWayMarksEachVoucherWholeAndTheWorkbookPostsToTheEnd)
{
    Counts(kKilledRows);
    const TPrgIni& settings = PrgIni();
    const std::string folders = QStringList{settings.RootDir, settings.ProgramDir, settings.DataDir, settings.YearText}
                                    .join(u'|')
                                    .toStdString();
    testkit::TSelfChild child = testkit::StartSelf(
        {{otherworkstation::kTaskVariable, "lkon-posts-all"}, {otherworkstation::kFolderVariable, folders}});
    ASSERT_GT(child.pid, 0);
    // Killed once its first voucher is in, while it posts the next ones.
    const QDeadlineTimer deadline(120000);
    bool posted = false;
    while (!posted && !deadline.hasExpired()) {
        TCount first{};
        uint8_t key[255] = {};
        std::memcpy(key, "A0100001", 8);
        posted = man_.Lkeszl()->btrv(engine::op::kGetEqual, &first, 1, key) && first.stat == kCountPosted;
        if (!posted)
            QThread::msleep(2);
    }
    kill(child.pid, SIGKILL);
    int status = 0;
    waitpid(child.pid, &status, 0);
    close(child.output);
    close(child.input);
    ASSERT_TRUE(posted) << "the other workstation posted its first voucher";
    man_.CloseAll();

    const std::map<QByteArray, int> saved = Vouchers();
    ASSERT_FALSE(saved.empty());
    std::map<QByteArray, int> marked;
    int recorded = 0;
    QStringList postedBefore;
    for (const auto& [number, state] : Sheets()) {
        if (state.first == kCountRecorded) {
            ++recorded;
            continue;
        }
        ++marked[state.second];
        postedBefore << QString::fromLatin1(number).trimmed();
    }
    // Every count sheet marked belongs to a saved voucher, and a saved
    // voucher has every one of its sheets marked.
    EXPECT_EQ(marked, saved);
    ASSERT_GT(recorded, 0) << "killed before its end";

    TF1Book6 book;
    MakeBook(book, kKilledRows);
    const TPostingRun again = PostWorkbook(book, man_, Settings(), 1, kCountPostingWorkstationsDay);
    EXPECT_EQ(again.Failure, QString());
    EXPECT_EQ(again.PostedBefore, postedBefore);
    EXPECT_TRUE(again.PassedOver.IsEmpty());
    
    for (const auto& [number, state] : Sheets())
        EXPECT_EQ(state.first, kCountPosted) << number.constData();
    int items = 0;
    for (const auto& [number, count] : Vouchers())
        items += count;
    EXPECT_EQ(items, kKilledRows) << "each difference posted once";
    for (int n : {1, kKilledRows / 2, kKilledRows}) {
        char article[9];
        Number(article, "LC", n);
        EXPECT_FLOAT_EQ(Stock(article, kWarehouse), 101) << article;
    }
}

} // namespace
