// KOVA's data module on several workstations at once: IDs and versions
// given once each, a KOVA write and a task-node write committed together or
// not at all, and a KOVA list that holds up no other workstation's save.
#include "tests/tools/kova/kit/KovaFixture.h"

#include "base/core/TPrgIni.h"
#include "base/records/TTopFile.h"
#include "engine/RecordFiles.h"
#include "engine/SqlAccess.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/PPNODE.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/OtherWorkstation.h"
#include "tests/kit/SelfChild.h"
#include "tests/kit/TestRecords.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <memory>
#include <numeric>
#include <thread>
#include <sys/wait.h>

using namespace kova::data;
using namespace kovatest;

namespace {

constexpr int kEventsEach = 500;
constexpr int kVersionsEach = 200;
constexpr int kNode = 1;

// Both write as fast as they can: on a loaded machine one may wait for the
// other's commits longer than a workstation's usual patience.
void Patient()
{
    engine::SetBusyTimeout(30000);
}

// Events added one by one, each in a transaction of its own or, with
// transactions off, each step a verb of its own.
int InsertEvents(const char* ready, bool transactions)
{
    Patient();
    TKovaDM dm;
    dm.Connect(true);
    otherworkstation::Signal(ready);
    if (!otherworkstation::WaitForSignal("go"))
        return 2;
    for (int i = 0; i < kEventsEach; ++i) {
        if (transactions)
            dm.StartTransaction();
        InsertReport(dm, QStringLiteral("%1 %2").arg(QLatin1String(ready)).arg(i));
        if (transactions)
            dm.Commit();
    }
    return 0;
}

const bool kInsertsFirst = otherworkstation::Register("kova-inserts-a", [] { return InsertEvents("ready-a", true); });
const bool kInsertsSecond =
    otherworkstation::Register("kova-inserts-b", [] { return InsertEvents("ready-b", false); });

// Versions of event 1 added one by one, each in a transaction of its own,
// as the action dialog saves.
int AddVersions(const char* ready)
{
    Patient();
    TKovaDM dm;
    dm.Connect(true);
    otherworkstation::Signal(ready);
    if (!otherworkstation::WaitForSignal("go"))
        return 2;
    for (int i = 0; i < kVersionsEach; ++i) {
        dm.StartTransaction();
        AddReportVersion(dm, 1, 1);
        dm.Commit();
    }
    return 0;
}

const bool kVersionsFirst = otherworkstation::Register("kova-versions-a", [] { return AddVersions("ready-a"); });
const bool kVersionsSecond = otherworkstation::Register("kova-versions-b", [] { return AddVersions("ready-b"); });

// Each save reads the store first and then writes its rows as one verb, as
// an operation nested in the caller's transaction does.
int SaveVerbsAfterARead(const char* ready)
{
    Patient();
    TKovaDM dm;
    dm.Connect(true);
    otherworkstation::Signal(ready);
    if (!otherworkstation::WaitForSignal("go"))
        return 2;
    for (int i = 0; i < kVersionsEach; ++i) {
        dm.StartTransaction();
        Scalar(dm, QStringLiteral("SELECT COUNT(*) FROM kova.REPORTS"));
        dm.RunVerb([&] {
            const int report = InsertReport(dm, QStringLiteral("%1 %2").arg(QLatin1String(ready)).arg(i));
            AddReportVersion(dm, report, 1);
        });
        dm.Commit();
    }
    return 0;
}

const bool kVerbsFirst = otherworkstation::Register("kova-verbs-a", [] { return SaveVerbsAfterARead("ready-a"); });
const bool kVerbsSecond = otherworkstation::Register("kova-verbs-b", [] { return SaveVerbsAfterARead("ready-b"); });

schema::PPNODE_Record ReadNode(TTopFile& nodes)
{
    schema::PPNODE_Record node = Zero<schema::PPNODE_Record>();
    int32_t key = kNode;
    nodes.DataLen = sizeof node;
    if (!nodes.btrv(engine::op::kGetEqual, &node, 0, &key))
        throw EKovaException(QStringLiteral("no task node"));
    return node;
}

// The task node names a new event: both written in the module's transaction.
int LinkNodeToNewEvent(TKovaDM& dm, TTopFile& nodes)
{
    schema::PPNODE_Record node = ReadNode(nodes);
    const int report = InsertReport(dm, QStringLiteral("a feladat eseménye"));
    node.KovaEvent = report;
    int32_t key = kNode;
    nodes.DataLen = sizeof node;
    if (!nodes.btrv(engine::op::kUpdate, &node, 0, &key))
        throw EKovaException(QStringLiteral("task node not written"));
    return report;
}

// Writes both and is killed before its End.
const bool kKilledBeforeTheEnd = otherworkstation::Register("kova-links-and-is-killed", [] {
    TKovaDM dm;
    dm.Connect(true);
    TTopFile nodes(QStringLiteral("adat"), QStringLiteral("PPNODE.BDT"), 0, nullptr);
    dm.StartTransaction();
    LinkNodeToNewEvent(dm, nodes);
    otherworkstation::Signal("written");
    QThread::sleep(60);
    return 1;
});

// Lists the task nodes through KOVA's statement and keeps the list open a
// while, as a window shows it.
const bool kListsNodes = otherworkstation::Register("kova-lists-task-nodes", [] {
    TKovaDM dm;
    dm.Connect(true);
    std::string table;
    std::unique_ptr<engine::SqlRecordTablePin> pin;
    const QString file = PrgIni().DataDir + QStringLiteral("PPNODE.BDT");
    if (engine::SqlRecordTable(QFile::encodeName(file).toStdString(), table, pin) != 0)
        return 2;
    KovaQueryPtr list = dm.GetQuery(QStringLiteral("SELECT pos, rec FROM %1").arg(QString::fromStdString(table)));
    list->Open();
    if (list->RecordCount() != 1)
        return 4;
    otherworkstation::Signal("listed");
    QThread::sleep(3);
    list->Close();
    return 0;
});

}  // namespace

class KovaWorkstationsTest : public KovaTest {
protected:
    KovaWorkstationsTest() : KovaTest({QStringLiteral("PPNODE.BDT"), QStringLiteral("BIZFEJ.BDT")}) {}
    void SetUp() override
    {
        KovaTest::SetUp();
        nodes_ = std::make_unique<TTopFile>(QStringLiteral("adat"), QStringLiteral("PPNODE.BDT"), 0, nullptr);
        schema::PPNODE_Record node = Zero<schema::PPNODE_Record>();
        node.NodeID = kNode;
        node.ParentID = -1;
        node.KovaEvent = -1;
        node.KovaArea = -1;
        std::memcpy(node.Caption, "Feladat", 7);
        InsertRecord(nodes_.get(), node);
    }

    TStoreCopy Nodes() const
    {
        return CopyOfCompanyTables(installation_, QStringLiteral("07"), {QStringLiteral("PPNODE.BDT")});
    }
    std::vector<int> Reports() { return Column(dm_, QStringLiteral("SELECT ID FROM kova.REPORTS ORDER BY ID")); }

    std::unique_ptr<TTopFile> nodes_;
};

TEST_F(KovaWorkstationsTest, TwoInsertingAtOnceGetEveryIdOnce)
{
    const otherworkstation::TTogether run = otherworkstation::RunTogether("kova-inserts-a", "kova-inserts-b");
    ASSERT_TRUE(run.Ready);
    EXPECT_EQ(run.First, 0);
    EXPECT_EQ(run.Second, 0);
    std::vector<int> expected(2 * kEventsEach);
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_EQ(Reports(), expected);
}

TEST_F(KovaWorkstationsTest, TwoAddingVersionsToOneEventGetEveryNumberOnce)
{
    ASSERT_EQ(InsertReport(dm_, QStringLiteral("közös esemény")), 1);
    const otherworkstation::TTogether run = otherworkstation::RunTogether("kova-versions-a", "kova-versions-b");
    ASSERT_TRUE(run.Ready);
    EXPECT_EQ(run.First, 0);
    EXPECT_EQ(run.Second, 0);
    std::vector<int> expected(2 * kVersionsEach);
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_EQ(Column(dm_, QStringLiteral("SELECT VerID FROM kova.RPTRACK WHERE RpID = ? ORDER BY VerID"), {1}),
              expected);
    EXPECT_EQ(Scalar(dm_, QStringLiteral("SELECT SUM(Minute) FROM kova.RPTRACK")), 2 * kVersionsEach);
}

TEST_F(KovaWorkstationsTest, AVerbAfterAReadWaitsForTheOtherWorkstationsLock)
{
    const otherworkstation::TTogether run = otherworkstation::RunTogether("kova-verbs-a", "kova-verbs-b");
    ASSERT_TRUE(run.Ready);
    EXPECT_EQ(run.First, 0);
    EXPECT_EQ(run.Second, 0);
    EXPECT_EQ(Reports().size(), size_t(2 * kVersionsEach));
    EXPECT_EQ(Scalar(dm_, QStringLiteral("SELECT COUNT(*) FROM kova.RPTRACK")), 2 * kVersionsEach);
}

TEST_F(KovaWorkstationsTest, ATaskNodeAndItsEventAreWrittenTogetherOrNotAtAll)
{
    const TStoreCopy before = Nodes();
    dm_.StartTransaction();
    LinkNodeToNewEvent(dm_, *nodes_);
    dm_.Rollback();
    EXPECT_EQ(ChangedFiles(before, Nodes()), QString());
    EXPECT_TRUE(Reports().empty());

    dm_.StartTransaction();
    const int report = LinkNodeToNewEvent(dm_, *nodes_);
    dm_.Commit();
    EXPECT_EQ(Unpacked(ReadNode(*nodes_).KovaEvent), report);
    EXPECT_EQ(Reports(), std::vector<int>{report});
}

TEST_F(KovaWorkstationsTest, AWorkstationKilledBeforeItsEndLeavesNeither)
{
    installation_.SyncStoresAsTheProgram();
    const TStoreCopy before = Nodes();
    const TPrgIni& settings = PrgIni();
    const std::string folders = QStringList{settings.RootDir, settings.ProgramDir, settings.DataDir, settings.YearText}
                                    .join(u'|')
                                    .toStdString();
    testkit::TSelfChild child = testkit::StartSelf(
        {{otherworkstation::kTaskVariable, "kova-links-and-is-killed"}, {otherworkstation::kFolderVariable, folders}});
    ASSERT_GT(child.pid, 0);
    const bool written = otherworkstation::WaitForSignal("written");
    kill(child.pid, SIGKILL);
    waitpid(child.pid, nullptr, 0);
    ASSERT_TRUE(written);

    nodes_.reset();
    nodes_ = std::make_unique<TTopFile>(QStringLiteral("adat"), QStringLiteral("PPNODE.BDT"), 0, nullptr);
    EXPECT_EQ(ChangedFiles(before, Nodes()), QString());
    EXPECT_TRUE(Reports().empty());
    EXPECT_EQ(InsertReport(dm_, QStringLiteral("utána")), 1) << "the killed one's ID was never committed";
}

TEST_F(KovaWorkstationsTest, AnOpenKovaListHoldsUpAnotherWorkstationsSaveNoLongerThanAnyRead)
{
    const auto save = [this](const char* number) {
        schema::BIZFEJ_Record header = Zero<schema::BIZFEJ_Record>();
        std::memcpy(header.bszam, number, 8);
        TTopFile headers(QStringLiteral("adat"), QStringLiteral("BIZFEJ07.BDT"), 0, nullptr);
        QElapsedTimer timer;
        timer.start();
        EXPECT_TRUE(BeginTransaction());
        InsertRecord(&headers, header);
        EXPECT_TRUE(EndTransaction());
        return timer.elapsed();
    };
    const qint64 alone = save("T0000001");

    int listed = -1;
    std::thread other([&] { listed = otherworkstation::Run("kova-lists-task-nodes"); });
    ASSERT_TRUE(otherworkstation::WaitForSignal("listed"));
    const qint64 meanwhile = save("T0000002");
    other.join();
    EXPECT_EQ(listed, 0);
    // The list stays open three seconds: a save waiting for it would wait
    // that long. A read holds up a writer 20 ms at most; the rest is room
    // for a loaded machine.
    EXPECT_LT(meanwhile, alone + 20 + 500) << "alone " << alone << " ms";
}
