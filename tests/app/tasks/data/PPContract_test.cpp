// Contract closing: numbered per project, one frozen version per chosen
// task, the versions as lines, and a closing that is whole or absent:
// stopped or failed, it leaves the task files as they were. Two
// workstations closing at once, and a closing over tasks listed before
// another workstation changed them.
#include "app/tasks/data/PPContract.h"

#include "app/tasks/data/TPPCom.h"
#include "base/controls/TXButton.h"
#include "base/containers/TfrmMsg.h"
#include "base/containers/TfrmThread.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/helpers/DateHelpers.h"
#include "base/records/RecordTransaction.h"
#include "base/tables/TTopMan.h"
#include "engine/RecordFiles.h"
#include "engine/btrcall.h"
#include "schema/records/PPCONT.h"
#include "schema/records/PPNVER.h"
#include "tests/app/tasks/data/TaskDataFixture.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/OtherWorkstation.h"
#include "tests/kit/TestRecords.h"
#include "tests/kit/WhenModal.h"

#include <QDate>
#include <QDeadlineTimer>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <set>
#include <vector>

using namespace tasks;

namespace {

namespace op = engine::op;

// The project every test and workstation closes contracts of: the fixture's
// first.
constexpr int32_t kProject = 1;

// Days since 30 December 1899, the day a TDateTime counts from, so 1 January 1900 would be 2. It
// is a whole number because a closing stores the day without a time, and the tests compare for
// equality.
TDateTime TodayValue() { return double(QDate(1899, 12, 30).daysTo(QDate::currentDate())); }

// Reads the file from first to last in the order of key 0. The first read that fails ends the
// walk, so an empty file gives an empty vector. Record has to be the type stored in the file,
// since its size is the length asked for.
template <typename Record>
std::vector<Record> AllRecords(TTopFile& file)
{
    std::vector<Record> records;
    Record record{};
    // The same buffer goes to both calls: the first read leaves its key here and the next one
    // continues from it.
    uint8_t key[engine::kMaxKeyLength] = {};
    for (bool found = QuietOp(file, op::kGetFirst, &record, sizeof record, 0, key); found;
         found = QuietOp(file, op::kGetNext, &record, sizeof record, 0, key))
        records.push_back(record);
    return records;
}

// The contract, version, memo and task files, which a closing writes together. The before and
// after comparisons see just these, so a file that a closing starts to write has to be added here.
const QStringList kTaskFiles{"PPCONT.BDT", "PPNVER.BDT", "PPMEMO.BDT", "PPNODE.BDT"};

// A closing of every task of the project, started with the other's.
int CloseTogether(const char* ready, const char* title)
{
    // The two closings want the same files at the same moment. A long wait lets the later one
    // queue behind the earlier instead of giving up on a busy file.
    engine::SetBusyTimeout(30000);
    TPPCom com;
    // Asked for before the signal, so the work of its first use is done by the time "go" arrives
    // and the closings start close together.
    com.Tables().Ppcont();
    otherworkstation::Signal(ready);
    if (!otherworkstation::WaitForSignal("go"))
        return 2;
    // The exit code tells the test what happened: 2 when "go" never came, 1 when the closing was
    // not made, 0 when it was.
    TPPCloseContractThread closing(com, kProject, QString::fromUtf8(title), {}, QStringLiteral("Feltételek"));
    // The empty task list means the whole project. The id is read on the next line, so the run has
    // to be finished when RunHere returns; -1 stands for no contract.
    closing.RunHere();
    return closing.ContractID != -1 ? 0 : 1;
}

// Registered while the program's statics are set up, before a test can ask for the name. The names
// have to match those given to RunTogether, and the two ready signals differ so that each
// workstation is awaited separately.
const bool kClosesFirst = otherworkstation::Register("contract-closes-a", [] { return CloseTogether("ready-a", "A"); });
const bool kClosesSecond =
    otherworkstation::Register("contract-closes-b", [] { return CloseTogether("ready-b", "B"); });

// Another user rewrites the first task's description and deletes the third.
const bool kEditsTasks = otherworkstation::Register("contract-edits-tasks", [] {
    // The ids are written out because this runs apart from the fixture: SetUp adds its tasks to
    // empty files, so first_ is 1 and third_ is 3. The new text goes under the memo id the task
    // already has.
    TPPCom com;
    com.UpdateMemo(com.ReadTask(1).MemoID, {QStringLiteral("A másik munkaállomás leírása")});
    com.MarkTaskDeleted(3);
    return 0;
});

} // namespace

// Two projects in fresh files. The first has a task with a child, a second top-level task and a
// deleted one without a description; the second project has a single task, which closings of the
// first must leave alone.
class ContractTest : public TaskDataTest {
protected:
    void SetUp() override
    {
        TaskDataTest::SetUp();
        // The other workstations know the project just by the constant, so SetUp stops here if the
        // file gave another id.
        ASSERT_EQ(Com().NewProject(QStringLiteral("Irodaház"), 1, -1), kProject);
        first_ = Task(kProject, -1, QStringLiteral("Tervezés"), QStringLiteral("Első leírás"));
        second_ = Task(kProject, first_, QStringLiteral("Engedélyek"), QStringLiteral("Második leírás"));
        third_ = Task(kProject, -1, QStringLiteral("Kivitelezés"), QStringLiteral("Harmadik leírás"));
        fourth_ = Task(kProject, -1, QStringLiteral("Átadás"));
        // Deleted after it was added, so its record is still in the file and a closing of the
        // whole project has to deal with it.
        Com().MarkTaskDeleted(fourth_);
        other_ = Com().NewProject(QStringLiteral("Raktár"), 1, -1);
        otherTask_ = Task(other_, -1, QStringLiteral("Bontás"), QStringLiteral("Régi raktár"));
    }

    // Read straight from the file rather than through a TPPCom query. Key 0 is the contract id, so
    // the contracts come in the order they were numbered in the file.
    std::vector<schema::PPCONT_Record> Contracts() { return AllRecords<schema::PPCONT_Record>(*Com().Tables().Ppcont()); }
    std::vector<schema::PPNVER_Record> Versions() { return AllRecords<schema::PPNVER_Record>(*Com().Tables().Ppnver()); }
    // Gives one entry for each version record of the task. A result of {1} therefore also proves
    // that contract 1 did not freeze the task twice, and an empty one that it was never frozen.
    std::vector<int32_t> VersionsOf(int32_t nodeId)
    {
        std::vector<int32_t> contracts;
        for (const schema::PPNVER_Record& version : Versions())
            if (version.NodeID == nodeId)
                contracts.push_back(version.ContractID);
        return contracts;
    }
    // Reads the task record anew on each call, so it follows the frozen memo the latest closing
    // left there and not one remembered from before.
    QString FrozenText(int32_t nodeId) { return Com().MemoText(Stored(nodeId).FrozenMemo); }
    TStoreCopy TaskFiles() { return CopyOfCompanyTables(installation_, QStringLiteral("07"), kTaskFiles); }

    int32_t first_ = 0;
    int32_t second_ = 0;
    int32_t third_ = 0;
    int32_t fourth_ = 0;
    int32_t other_ = 0;
    int32_t otherTask_ = 0;
};

// The closings alternate between two projects so that the id and the number part ways: the ids run
// 1, 2, 3 through the file, while the numbers are 1 and 2 in the first project and 1 in the other.
TEST_F(ContractTest, ContractsAreNumberedPerProject)
{
    ASSERT_TRUE(Com().CloseContract(kProject, QStringLiteral("Tervezési szerződés"), {}, QStringLiteral("Első szöveg")));
    ASSERT_TRUE(Com().CloseContract(other_, QStringLiteral("Bontási szerződés"), {}, QString()));
    ASSERT_TRUE(Com().CloseContract(kProject, QStringLiteral("Kivitelezési szerződés"), {}, QStringLiteral("Második")));
    const std::vector<schema::PPCONT_Record> contracts = Contracts();
    ASSERT_EQ(contracts.size(), 3U);
    struct TExpected {
        int32_t tree;
        int32_t number;
        const char16_t* title;
        const char16_t* text;
    };
    const TExpected expected[] = {{kProject, 1, u"Tervezési szerződés", u"Első szöveg"},
                                  {other_, 1, u"Bontási szerződés", u""},
                                  {kProject, 2, u"Kivitelezési szerződés", u"Második"}};
    for (size_t i = 0; i < contracts.size(); ++i) {
        const schema::PPCONT_Record& contract = contracts[i];
        EXPECT_EQ(Unpacked(contract.ContractID), int32_t(i + 1));
        EXPECT_EQ(Unpacked(contract.TreeID), expected[i].tree) << i;
        EXPECT_EQ(Unpacked(contract.Number), expected[i].number) << i;
        // The title fills a fixed field with no terminator, so it is converted by the field's size
        // and the padding is trimmed.
        EXPECT_EQ(FromCp1250(QByteArrayView(contract.Title, sizeof contract.Title)).trimmed(),
                  QString::fromUtf16(expected[i].title));
        EXPECT_EQ(Com().MemoText(contract.MemoID), QString::fromUtf16(expected[i].text)) << i;
        EXPECT_EQ(Unpacked(contract.Closer), 1);
        EXPECT_EQ(Unpacked(contract.Closed), TodayValue());
    }
}

// Freezing copies a description into a memo of its own. The test first checks who was frozen and
// with what, then edits the task to show that its working text and its frozen text no longer share
// a memo.
TEST_F(ContractTest, AnEmptyListFreezesEveryTaskOnceAndALaterEditLeavesTheFrozenText)
{
    ASSERT_TRUE(Com().CloseContract(kProject, QStringLiteral("Szerződés"), {}, QString()));
    for (const int32_t task : {first_, second_, third_, fourth_})
        EXPECT_EQ(VersionsOf(task), std::vector<int32_t>{1}) << task;
    EXPECT_TRUE(VersionsOf(otherTask_).empty()) << "another project's task";
    EXPECT_EQ(FrozenText(first_), QStringLiteral("Első leírás"));
    EXPECT_EQ(FrozenText(second_), QStringLiteral("Második leírás"));
    EXPECT_EQ(FrozenText(fourth_), QString()) << "deleted and without a description: frozen empty";
    // Having no text is not the same as not being frozen: the task points to a memo, though an
    // empty one, while -1 is kept for tasks no contract has taken.
    EXPECT_NE(Unpacked(Stored(fourth_).FrozenMemo), -1);
    std::set<int32_t> memos;
    for (const schema::PPNVER_Record& version : Versions()) {
        // Holds after one closing. A second one would move the task on to its newer memo, while
        // the older version keeps the earlier id.
        EXPECT_EQ(Unpacked(version.MemoID), Unpacked(Stored(version.NodeID).FrozenMemo));
        EXPECT_EQ(Unpacked(version.VerDate), TodayValue());
        memos.insert(version.MemoID);
    }
    EXPECT_EQ(memos.size(), 4U) << "a memo of its own per version";

    TPPNodeData data;
    // Loaded after the closing, so the edit starts from the task record that already carries the
    // frozen memo's id.
    Com().LoadNodeData(data, first_);
    Com().UpdateTask(data, {QStringLiteral("Új leírás")});
    EXPECT_EQ(FrozenText(first_), QStringLiteral("Első leírás"));
}

TEST_F(ContractTest, ChosenTasksAloneAreFrozen)
{
    // The list is neither in file order nor complete: second_ is named without first_, its parent,
    // which must not be drawn in by it.
    ASSERT_TRUE(Com().CloseContract(kProject, QStringLiteral("Részleges"), {third_, second_}, QString()));
    EXPECT_TRUE(VersionsOf(first_).empty());
    EXPECT_EQ(Unpacked(Stored(first_).FrozenMemo), -1);
    EXPECT_EQ(VersionsOf(second_), std::vector<int32_t>{1});
    EXPECT_EQ(VersionsOf(third_), std::vector<int32_t>{1});
    EXPECT_TRUE(VersionsOf(fourth_).empty());
}

TEST_F(ContractTest, TheVersionsOfATaskAsLines)
{
    // Starts with a leftover line to show that the list is emptied even when there is no version
    // to put in it.
    QStringList lines{QStringLiteral("régi")};
    Com().ListTaskVersions(first_, lines);
    EXPECT_TRUE(lines.isEmpty()) << "never frozen";

    // The leading blanks must be gone from the heading line expected below.
    ASSERT_TRUE(Com().CloseContract(kProject, QStringLiteral("  Első szerződés"), {first_}, QString()));
    TPPNodeData data;
    Com().LoadNodeData(data, first_);
    Com().UpdateTask(data, {QStringLiteral("Új leírás"), QStringLiteral("második sor")});
    ASSERT_TRUE(Com().CloseContract(kProject, QStringLiteral("Második szerződés"), {first_}, QString()));
    Com().ListTaskVersions(first_, lines);
    const QString day = DateToText(TodayValue());
    // A version gives three entries: day and title, the whole text, and an empty one. A rule of 60
    // dashes stands between versions, so two make 3 + 1 + 3 = 7. The text stays one entry even
    // with two lines in it, joined by a carriage return and line feed.
    EXPECT_EQ(lines, (QStringList{day + QStringLiteral(" - Első szerződés"), QStringLiteral("Első leírás"), QString(),
                                  QString(60, u'-'), day + QStringLiteral(" - Második szerződés"),
                                  QStringLiteral("Új leírás\r\nmásodik sor"), QString()}));

    schema::PPCONT_Record contract{};
    int32_t key = 1;
    TTopFile& contracts = *Com().Tables().Ppcont();
    // The delete acts on the record read last, so the contract has to be found first.
    ASSERT_TRUE(QuietOp(contracts, op::kGetEqual, &contract, sizeof contract, 0, &key));
    ASSERT_TRUE(QuietOp(contracts, op::kDelete, &contract, sizeof contract, 0, &key));
    try {
        Com().ListTaskVersions(first_, lines);
        ADD_FAILURE() << "a version without its contract was listed";
    } catch (const EBorvikaException& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Nem található szerződéskötés-rekord (PPCont: 1)"));
    }
}

TEST_F(ContractTest, AStoppedClosingLeavesTheTaskFilesAsTheyWere)
{
    // A closing made earlier gives the stopped one something to spoil: the tasks already point to
    // frozen memos, and these must still be the ones of contract 1.
    ASSERT_TRUE(Com().CloseContract(kProject, QStringLiteral("Első"), {}, QString()));
    const TStoreCopy before = TaskFiles();
    // "&Pardon" pressed before the first task: the contract and its text are
    // written by then.
    TPPCloseContractThread closing(Com(), kProject, QStringLiteral("Második"), {}, QStringLiteral("Szöveg"));
    closing.Cancel();
    closing.RunHere();
    EXPECT_EQ(closing.ContractID, -1);
    EXPECT_EQ(TaskFiles(), before) << ChangedFiles(before, TaskFiles()).toStdString();
    // A transaction left open would take in whatever is written next.
    EXPECT_FALSE(InTransaction());
}

TEST_F(ContractTest, AFailedClosingSaysWhyAndLeavesTheTaskFilesAsTheyWere)
{
    const TStoreCopy before = TaskFiles();
    QString shown;
    // Set up beforehand because CloseContract does not return while its message is open; the
    // handler keeps the text and closes the window. If no message came, shown stays empty and the
    // check on it fails.
    WhenModal<TfrmMsg>([&](TfrmMsg* window) {
        shown = window->Text();
        window->reject();
    });
    // One character past the memo limit, in the contract's own text and not in a task's.
    EXPECT_FALSE(Com().CloseContract(kProject, QStringLiteral("Hosszú"), {}, QString(kMemoLimit + 1, u'x')));
    EXPECT_TRUE(shown.contains(QString::number(kMemoLimit))) << shown.toStdString();
    EXPECT_EQ(TaskFiles(), before) << ChangedFiles(before, TaskFiles()).toStdString();
    ASSERT_TRUE(Com().CloseContract(kProject, QStringLiteral("Rövid"), {}, QString()));
    EXPECT_EQ(Unpacked(Contracts().front().Number), 1) << "the failed closing took no number";
}

class ContractWorkstationsTest : public ContractTest {};

TEST_F(ContractWorkstationsTest, TwoClosingsOfOneProjectAtOnceTakeNumbersOneAndTwoAndLoseNoVersion)
{
    const otherworkstation::TTogether run = otherworkstation::RunTogether("contract-closes-a", "contract-closes-b");
    ASSERT_TRUE(run.Ready);
    EXPECT_EQ(run.First, 0);
    EXPECT_EQ(run.Second, 0);
    // A vector, so that a number given twice shows as {1, 1}; a set would hide it.
    std::vector<int32_t> numbers;
    std::set<int32_t> ids;
    for (const schema::PPCONT_Record& contract : Contracts()) {
        EXPECT_EQ(Unpacked(contract.TreeID), kProject);
        numbers.push_back(contract.Number);
        ids.insert(contract.ContractID);
    }
    // Either workstation may get in first, so which title has number 1 is left open and just the
    // pair of numbers is checked.
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(ids, (std::set<int32_t>{1, 2}));
    std::set<int32_t> memos;
    for (const int32_t task : {first_, second_, third_, fourth_}) {
        std::vector<int32_t> versions = VersionsOf(task);
        std::sort(versions.begin(), versions.end());
        EXPECT_EQ(versions, (std::vector<int32_t>{1, 2})) << task;
    }
    for (const schema::PPNVER_Record& version : Versions())
        memos.insert(version.MemoID);
    // Four tasks frozen by two contracts.
    EXPECT_EQ(Versions().size(), 8U);
    EXPECT_EQ(memos.size(), 8U) << "no two versions share a memo";
}

TEST_F(ContractWorkstationsTest, TasksListedBeforeAnotherWorkstationChangedThemAreFrozenAsTheyAreNow)
{
    // The list the user chose from, read before the other workstation acts.
    const std::vector<int32_t> chosen{first_, third_};
    // These reads put the old state in this workstation's hands, so a closing that worked from it
    // would freeze "Első leírás" and write third_ back as not deleted.
    ASSERT_EQ(Com().MemoText(Stored(first_).MemoID), QStringLiteral("Első leírás"));
    ASSERT_EQ(Unpacked(Stored(third_).Deleted), 0);
    ASSERT_EQ(otherworkstation::Run("contract-edits-tasks"), 0);

    ASSERT_TRUE(Com().CloseContract(kProject, QStringLiteral("Szerződés"), chosen, QString()));
    EXPECT_EQ(FrozenText(first_), QStringLiteral("A másik munkaállomás leírása"));
    EXPECT_EQ(VersionsOf(third_), std::vector<int32_t>{1}) << "deleted meanwhile, frozen all the same";
    EXPECT_EQ(Unpacked(Stored(third_).Deleted), 1) << "the closing writes back the task as it is now";
    EXPECT_TRUE(VersionsOf(second_).empty());
}

TEST_F(ContractTest, PardonAmongTheTasksLeavesTheTaskFilesAsTheyWere)
{
    // Enough tasks for the closing to be still running when the button is pressed; the checks
    // after it fail if it was not.
    constexpr int kTasks = 30000;
    {
        // The tasks are committed before the copy is taken, so they belong to the state that has
        // to come back.
        TRecordTransaction transaction(true);
        for (int i = 1; i <= kTasks; ++i)
            Task(kProject, third_, QStringLiteral("Részfeladat %1").arg(i));
        ASSERT_TRUE(transaction.Commit());
    }
    const TStoreCopy before = TaskFiles();
    // "&Pardon" once the closing is well among the tasks, versions written.
    int reached = 0;
    WhenModal<TfrmThread>([&](TfrmThread* form) {
        const QDeadlineTimer deadline(60000);
        // Ends when the form closes by itself or the minute is up, so a closing that finishes
        // early fails the test instead of hanging it.
        while (form->isVisible() && !deadline.hasExpired()) {
            const QString action = form->lbActionText->text();
            // The prefix is 12 characters with its blank, so "Részfeladat 20" gives 20. The
            // fixture's own tasks have other names and are passed over.
            if (action.startsWith(QStringLiteral("Részfeladat ")) && action.mid(12).toInt() >= 20) {
                reached = action.mid(12).toInt();
                form->btnCancel->click();
                return;
            }
            // The form cannot show progress while this handler runs unless events are processed
            // here.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
    });
    EXPECT_FALSE(Com().CloseContract(kProject, QStringLiteral("Megszakított"), {}, QStringLiteral("Szöveg")));
    ASSERT_GE(reached, 20);
    ASSERT_LT(reached, kTasks) << "the closing ended before it was stopped";
    // Compared as a plain truth value, so a failure names the changed files and does not print two
    // large copies.
    EXPECT_TRUE(TaskFiles() == before) << ChangedFiles(before, TaskFiles()).toStdString();
    EXPECT_FALSE(InTransaction());
}
