// Several processes on one installation: atomic transactions across stores
// when a process dies, a store that survives a kill at any point, and two
// writers at once. Children are this test program started again with a
// role in the environment; they report through their standard output.
#include "Fixture.h"

#include "engine/RecordFiles.h"

#include <chrono>
#include <csignal>
#include <fstream>
#include <map>
#include <cstdlib>
#include <numeric>
#include <random>
#include <set>
#include <sqlite3.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace enginetest;
namespace op = engine::op;
namespace st = engine::status;

namespace {

constexpr const char* kRole = "ENGINE_TEST_CHILD";

void Say(const char* text) {
    const ssize_t ignored = write(1, text, std::strlen(text));
    (void)ignored;
}

[[noreturn]] void SleepForever() {
    for (;;)
        pause();
}

// Retries while the other writer holds the store; gives up after a bound
// so that a lock that is never let go fails the test instead of hanging it.
int InsertOrRetry(File& file, Rec& r) {
    for (int attempt = 0; attempt < 50; ++attempt) {
        const int16_t s = file.Insert(r);
        if (s != st::kFileLocked)
            return s;
    }
    return st::kFileLocked;
}

// Three files in two folders, one transaction; reports before or after End.
[[noreturn]] void TransactionChild(const std::string& a, const std::string& b, bool commit) {
    File one, two, three;
    if (one.Open(a + "/ONE.BDT") || two.Open(a + "/TWO.BDT") || three.Open(b + "/THREE.BDT"))
        _exit(2);
    if (Transaction(op::kBeginTransaction) != 0)
        _exit(3);
    for (int32_t i = 0; i < 5; ++i) {
        Rec r = MakeRec("T", i, 0, "txn");
        if (one.Insert(r) || two.Insert(r) || three.Insert(r))
            _exit(4);
    }
    if (commit && Transaction(op::kEndTransaction) != 0)
        _exit(5);
    Say("R");
    SleepForever();
}

// Inserts its own range of numbers, waiting out the other writer's locks
// (on a busy machine even the open may meet one).
[[noreturn]] void InsertChild(const std::string& path, int32_t first, int32_t count) {
    File file;
    int16_t opened = st::kFileLocked;
    for (int attempt = 0; attempt < 50 && opened == st::kFileLocked; ++attempt)
        opened = file.Open(path);
    if (opened != 0)
        _exit(2);
    for (int32_t i = 0; i < count; ++i) {
        Rec r = MakeRec("W", first + i, 0, "writer");
        if (InsertOrRetry(file, r) != 0)
            _exit(3);
    }
    _exit(0);
}

// One insert, with the engine's own wait for a store another process holds;
// exits with 100 + its status when that is not 0.
[[noreturn]] void SingleInsertChild(const std::string& path) {
    File file;
    if (file.Open(path) != 0)
        _exit(2);
    Rec r = MakeRec("S", 9000, 0, "single");
    const int16_t inserted = file.Insert(r);
    _exit(inserted == 0 ? 0 : 100 + inserted);
}

// Holds a folder's store locked against every reader, the way a commit
// does while it writes the store, until killed.
[[noreturn]] void ExclusiveChild(const std::string& folder) {
    sqlite3* db = nullptr;
    if (sqlite3_open((folder + "/records.db").c_str(), &db) != SQLITE_OK ||
        sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK)
        _exit(2);
    Say("R");
    SleepForever();
}

// A file numbered by its key 0.
engine::FileSpec AutoIncrementSpec() {
    engine::FileSpec spec = FixtureSpec();
    spec.keys[0] = Key(engine::kKeyAutoIncrement, {Seg(5, 4, 'l')});
    return spec;
}

// Inserts records that the engine numbers; every insert must answer 0 (the
// other writer's lock may be waited out, a duplicate number never).
[[noreturn]] void NumberedChild(const std::string& path, int32_t count) {
    File file;
    int16_t opened = st::kFileLocked;
    for (int attempt = 0; attempt < 50 && opened == st::kFileLocked; ++attempt)
        opened = file.Open(path);
    if (opened != 0)
        _exit(2);
    for (int32_t i = 0; i < count; ++i) {
        Rec r = MakeRec("N", 0, 0, "numbered");
        const int16_t inserted = InsertOrRetry(file, r);
        if (inserted != 0)
            _exit(100 + inserted);
    }
    _exit(0);
}

// Commits batches of five records into a file of each of two folders (or
// of one, when both name the same folder) until killed; the batch number in
// amount.
[[noreturn]] void CrossingChild(const std::string& a, const std::string& b) {
    File one, two;
    if (one.Open(a + "/ONE.BDT") || two.Open(b + "/TWO.BDT"))
        _exit(2);
    Say("R");
    std::mt19937 random{unsigned(getpid())};
    for (double batch = double(getpid()) * 100000;; ++batch) {
        if (Transaction(op::kBeginTransaction) != 0)
            continue;
        bool written = true;
        for (int32_t i = 0; i < 5 && written; ++i) {
            Rec r = MakeRec("X", int32_t(random() & 0x7FFFFFFF), batch, "crossing");
            written = InsertOrRetry(one, r) == 0 && InsertOrRetry(two, r) == 0;
        }
        Transaction(written ? op::kEndTransaction : op::kAbortTransaction);
    }
}

// Saves `count` vouchers of a header and ten rows into its company folder,
// each after reading the program folder's shared file inside the
// transaction; any status but 0 ends it with 100 + the status.
[[noreturn]] void CompanyChild(const std::string& company, const std::string& program, int count) {
    File heads, rows, shared;
    if (heads.Open(company + "/HEAD.BDT") || rows.Open(company + "/ROWS.BDT") ||
        shared.Open(program + "/SHARED.BDT", engine::openmode::kReadOnly))
        _exit(2);
    for (int32_t voucher = 1; voucher <= count; ++voucher) {
        int16_t s = Transaction(op::kBeginTransaction);
        Rec r;
        if (s == 0) {
            shared.SetKey(int32_t(voucher % 10));
            s = shared.Get(op::kGetEqual, r, kNum);
        }
        Rec head = MakeRec("H", voucher, voucher, "head");
        if (s == 0)
            s = heads.Insert(head);
        for (int32_t row = 0; row < 10 && s == 0; ++row) {
            Rec item = MakeRec("R", voucher * 100 + row, voucher, "row");
            s = rows.Insert(item);
        }
        if (s == 0)
            s = Transaction(op::kEndTransaction);
        if (s != 0)
            _exit(100 + s);
    }
    _exit(0);
}

// Changes record 1 of a file inside a transaction, says so and commits;
// exits with 100 + the status of a failed step.
[[noreturn]] void ChangerChild(const std::string& path) {
    File file;
    if (file.Open(path))
        _exit(2);
    Rec r;
    file.SetKey(int32_t(1));
    int16_t s = Transaction(op::kBeginTransaction);
    if (s == 0)
        s = file.Get(op::kGetEqual, r, kNum);
    r.amount = 2;
    if (s == 0)
        s = file.Update(r, kNum);
    if (s != 0)
        _exit(100 + s);
    Say("R");
    s = Transaction(op::kEndTransaction);
    _exit(s == 0 ? 0 : 100 + s);
}

// A record of 1 000 bytes: the fixture record and a tail.
struct WideRec {
    Rec head;
    char tail[968];
};

engine::FileSpec WideSpec() {
    engine::FileSpec spec = FixtureSpec();
    spec.recordLength = sizeof(WideRec);
    return spec;
}

// Inserts 30 000 records of 1 000 bytes in one transaction, more than the
// page cache holds, says so and keeps the transaction open until killed.
[[noreturn]] void LargeTransactionChild(const std::string& path) {
    File file;
    if (file.Open(path) || Transaction(op::kBeginTransaction))
        _exit(2);
    WideRec r{};
    std::memset(r.tail, 'x', sizeof r.tail);
    for (int32_t i = 0; i < 30000; ++i) {
        r.head = MakeRec("B", 100 + i, 0, "big");
        if (file.Insert(r) != 0)
            _exit(3);
    }
    Say("R");
    SleepForever();
}

// Holds a record file open in a mode until killed.
[[noreturn]] void HolderChild(const std::string& path, int8_t mode) {
    File file;
    if (file.Open(path, mode) != 0)
        _exit(2);
    Say("R");
    SleepForever();
}

// Reads the file's first record inside a transaction and keeps that read
// lock until killed.
[[noreturn]] void ReaderChild(const std::string& path) {
    File file;
    Rec r;
    if (file.Open(path, engine::openmode::kReadOnly) != 0 || Transaction(op::kBeginTransaction) != 0 ||
        file.Get(op::kGetFirst, r, 0) != 0)
        _exit(2);
    Say("R");
    SleepForever();
}

// Writes on until killed: batches of ten inserts in one transaction (the
// batch number in amount), single inserts, updates and deletes.
[[noreturn]] void EndlessChild(const std::string& path, int32_t firstBatch) {
    File file;
    if (file.Open(path) != 0)
        _exit(2);
    Say("R");
    std::mt19937 random{unsigned(getpid())};
    for (int32_t batch = firstBatch;; ++batch) {
        const bool grouped = batch % 2 == 0;
        if (grouped && Transaction(op::kBeginTransaction) != 0)
            continue;
        for (int i = 0; i < 10; ++i) {
            Rec r = MakeRec("E", int32_t(random() & 0x7FFFFFFF), grouped ? batch : -1, "endless");
            InsertOrRetry(file, r);
        }
        if (grouped)
            Transaction(op::kEndTransaction);
        // Only single records (negative amounts) are rewritten or deleted.
        Rec r;
        if (file.Get(op::kGetFirst, r, kAmount) == 0 && r.amount < 0) {
            r.amount = -2;
            if (batch % 3 == 0)
                file.Update(r, kAmount);
            else
                file.Delete();
        }
    }
}

const int kChildHook = [] {
    const char* role = std::getenv(kRole);
    if (role == nullptr)
        return 0;
    const std::string what = role;
    const std::string a = std::getenv("ENGINE_TEST_A"), b = std::getenv("ENGINE_TEST_B");
    // On the server the child's folders lie below the parent's server root,
    // which the child names as the parent did.
    if (OnServer() && !testkit::ThrowAwayServer::Shared().Start())
        _exit(8);
    if (what == "before" || what == "after")
        TransactionChild(a, b, what == "after");
    if (what == "insert")
        InsertChild(a, std::atoi(b.c_str()), 150);
    if (what == "workstation") {
        // A workstation's program names its installation's root first.
        engine::NameInstallationRoot(std::filesystem::path(a).parent_path().parent_path().string());
        InsertChild(a, std::atoi(b.c_str()), 2000);
    }
    if (what == "single")
        SingleInsertChild(a);
    if (what == "exclusive")
        ExclusiveChild(a);
    if (what == "company")
        CompanyChild(a, b, 500);
    if (what == "changer")
        ChangerChild(a);
    if (what == "large")
        LargeTransactionChild(a);
    if (what == "crossing")
        CrossingChild(a, b);
    if (what == "holder")
        HolderChild(a, int8_t(std::atoi(b.c_str())));
    if (what == "numbered")
        NumberedChild(a, std::atoi(b.c_str()));
    if (what == "endless")
        EndlessChild(a, std::atoi(b.c_str()));
    if (what == "reader")
        ReaderChild(a);
    _exit(9);
}();

struct Child {
    pid_t pid = -1;
    int output = -1;

    // temporaryFolder: the child's own TMPDIR, when it must not share the parent's.
    Child(const std::string& role, const std::string& a, const std::string& b,
          const std::string& temporaryFolder = {}) {
        int pipe_[2];
        if (pipe(pipe_) != 0)
            throw std::runtime_error("pipe");
        pid = fork();
        if (pid == 0) {
            dup2(pipe_[1], 1);
            close(pipe_[0]);
            setenv(kRole, role.c_str(), 1);
            setenv("ENGINE_TEST_A", a.c_str(), 1);
            setenv("ENGINE_TEST_B", b.c_str(), 1);
            if (!temporaryFolder.empty())
                setenv("TMPDIR", temporaryFolder.c_str(), 1);
            char self[] = "/proc/self/exe";
            char* argv[] = {self, nullptr};
            execv(self, argv);
            _exit(127);
        }
        close(pipe_[1]);
        output = pipe_[0];
    }
    ~Child() {
        if (pid > 0)
            Kill();
        close(output);
    }
    bool WaitReady() {
        char c = 0;
        return read(output, &c, 1) == 1 && c == 'R';
    }
    int Kill() {
        kill(pid, SIGKILL);
        return Wait();
    }
    int Wait() {
        int status = 0;
        waitpid(pid, &status, 0);
        pid = -1;
        return status;
    }
};

int CountRecords(const std::string& path) {
    File file;
    EXPECT_EQ(file.Open(path), 0);
    int count = 0;
    Rec r;
    for (int16_t s = file.Get(op::kStepFirst, r, 0); s == 0; s = file.Get(op::kStepNext, r, 0))
        ++count;
    return count;
}

} // namespace

TEST(EngineProcesses, TransactionOfAKilledProcessIsAllOrNothingAcrossStores) {
    struct Case {
        const char* role;
        int expected;
    } cases[] = {{"before", 0}, {"after", 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.role);
        TempFolder a, b;
        ASSERT_EQ(Create(a.path + "/ONE.BDT", FixtureSpec()), 0);
        ASSERT_EQ(Create(a.path + "/TWO.BDT", FixtureSpec()), 0);
        ASSERT_EQ(Create(b.path + "/THREE.BDT", FixtureSpec()), 0);
        Child child(c.role, a.path, b.path);
        ASSERT_TRUE(child.WaitReady());
        child.Kill();
        EXPECT_EQ(CountRecords(a.path + "/ONE.BDT"), c.expected);
        EXPECT_EQ(CountRecords(a.path + "/TWO.BDT"), c.expected);
        EXPECT_EQ(CountRecords(b.path + "/THREE.BDT"), c.expected);
    }
}

TEST(EngineProcesses, AProcessKilledAtRandomPointsLeavesASoundStore) {
    TempFolder folder;
    const std::string path = folder.path + "/LONG.BDT";
    ASSERT_EQ(Create(path, FixtureSpec()), 0);
    std::mt19937 random(7);
    for (int round = 0; round < 6; ++round) {
        Child child("endless", path, std::to_string(1 + round * 100000));
        ASSERT_TRUE(child.WaitReady());
        std::this_thread::sleep_for(std::chrono::milliseconds(20 + random() % 120));
        child.Kill();
        std::vector<std::string> problems;
        EXPECT_EQ(engine::CheckFolder(folder.path, problems), 0) << (problems.empty() ? "" : problems.front());
        // Every batch written in one transaction is there whole or not at all.
        std::map<int, int> batches;
        File file;
        ASSERT_EQ(file.Open(path), 0);
        Rec r;
        for (int16_t s = file.Get(op::kStepFirst, r, 0); s == 0; s = file.Get(op::kStepNext, r, 0))
            if (r.amount > 0)
                ++batches[int(r.amount)];
        for (const auto& [batch, count] : batches)
            EXPECT_EQ(count, 10) << "batch " << batch << ": " << count;
    }
}

TEST(EngineProcesses, TwoWritersAtOnceLoseAndDoubleNothing) {
    TempFolder folder;
    const std::string path = folder.path + "/SHARED.BDT";
    ASSERT_EQ(Create(path, FixtureSpec()), 0);
    Child first("insert", path, "0"), second("insert", path, "1000");
    const int a = first.Wait(), b = second.Wait();
    EXPECT_TRUE(WIFEXITED(a) && WEXITSTATUS(a) == 0) << a;
    EXPECT_TRUE(WIFEXITED(b) && WEXITSTATUS(b) == 0) << b;
    std::multiset<int32_t> seen;
    File file;
    ASSERT_EQ(file.Open(path), 0);
    Rec r;
    for (int16_t s = file.Get(op::kGetFirst, r, kNum); s == 0; s = file.Get(op::kGetNext, r, kNum))
        seen.insert(r.num);
    std::multiset<int32_t> expected;
    for (int32_t i = 0; i < 150; ++i) {
        expected.insert(i);
        expected.insert(1000 + i);
    }
    EXPECT_EQ(seen, expected);
}

// Two workstations reach the server over TCP, each through its own
// installation setting, and fill one file at once.
TEST(EngineProcesses, TwoWorkstationsOverTcpLoseAndDoubleNothing) {
    if (!OnServer())
        GTEST_SKIP() << "workstations meet on a server";
    const std::string root = MakeTempFolder();  // below the server's root: its own setting comes nearer
    std::ofstream(root + "/record-server.conf") << testkit::ThrowAwayServer::Shared().UncheckedTcpConnection() << "\n";
    engine::NameInstallationRoot(root);
    std::filesystem::create_directory(root + "/DEMO");
    const std::string path = root + "/DEMO/SHARED.BDT";
    ASSERT_EQ(Create(path, FixtureSpec()), 0);
    Child first("workstation", path, "0"), second("workstation", path, "100000");
    const int a = first.Wait(), b = second.Wait();
    EXPECT_TRUE(WIFEXITED(a) && WEXITSTATUS(a) == 0) << a;
    EXPECT_TRUE(WIFEXITED(b) && WEXITSTATUS(b) == 0) << b;
    std::multiset<int32_t> seen;
    std::set<int32_t> positions;
    File file;
    ASSERT_EQ(file.Open(path), 0);
    Rec r;
    for (int16_t s = file.Get(op::kStepFirst, r, 0); s == 0; s = file.Get(op::kStepNext, r, 0)) {
        seen.insert(r.num);
        positions.insert(file.Position());
    }
    std::multiset<int32_t> expected;
    for (int32_t i = 0; i < 2000; ++i) {
        expected.insert(i);
        expected.insert(100000 + i);
    }
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(positions.size(), 4000u);
    ASSERT_EQ(file.Close(), 0);
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

TEST(EngineProcesses, AStoreHeldByAnotherProcessAnswersTheLockStatus) {
    TempFolder a, b;
    ASSERT_EQ(Create(a.path + "/ONE.BDT", FixtureSpec()), 0);
    ASSERT_EQ(Create(a.path + "/TWO.BDT", FixtureSpec()), 0);
    ASSERT_EQ(Create(b.path + "/THREE.BDT", FixtureSpec()), 0);
    Child child("before", a.path, b.path);  // holds its transaction open
    ASSERT_TRUE(child.WaitReady());
    engine::SetBusyTimeout(100);
    File file;
    ASSERT_EQ(file.Open(a.path + "/ONE.BDT"), 0);
    Rec r = MakeRec("L", 1, 0, "locked");
    EXPECT_EQ(file.Insert(r), st::kFileLocked);
    EXPECT_EQ(file.Get(op::kGetFirst, r, 0), st::kEndOfFile);  // readers see the committed state
    child.Kill();
    EXPECT_EQ(file.Insert(r), 0);
    engine::SetBusyTimeout(3000);
}

// A rollback while another process reads the store: the positions handed
// out inside stay used, and the connection is left in no transaction, so
// the next Begin and its commit work.
TEST(EngineProcesses, ARollbackBesideAReaderOfAnotherProcessLeavesNoTransactionAndKeepsItsPositions) {
    SKIP_ON_SERVER("the server locks no read");
    TempFolder folder;
    const std::string path = folder.path + "/ONE.BDT";
    ASSERT_EQ(Create(path, FixtureSpec()), 0);
    File file;
    ASSERT_EQ(file.Open(path), 0);
    Rec first = MakeRec("F", 1, 0, "first");
    ASSERT_EQ(file.Insert(first), 0);
    Child reader("reader", path, "");
    ASSERT_TRUE(reader.WaitReady());
    engine::SetBusyTimeout(100);
    ASSERT_EQ(Transaction(op::kBeginTransaction), 0);
    Rec aborted = MakeRec("A", 2, 0, "aborted");
    ASSERT_EQ(file.Insert(aborted), 0);
    const int32_t abortedPosition = file.Position();
    ASSERT_EQ(Transaction(op::kAbortTransaction), 0);
    ASSERT_EQ(Transaction(op::kBeginTransaction), 0) << "the rollback left nothing open";
    Rec next = MakeRec("N", 3, 0, "next");
    ASSERT_EQ(file.Insert(next), 0);
    EXPECT_GT(file.Position(), abortedPosition);
    EXPECT_EQ(Transaction(op::kAbortTransaction), 0);
    reader.Kill();
    engine::SetBusyTimeout(3000);
    ASSERT_EQ(Transaction(op::kBeginTransaction), 0);
    Rec last = MakeRec("L", 4, 0, "last");
    ASSERT_EQ(file.Insert(last), 0);
    EXPECT_GT(file.Position(), abortedPosition + 1);
    ASSERT_EQ(Transaction(op::kEndTransaction), 0);
    EXPECT_EQ(CountRecords(path), 2);
}

TEST(EngineProcesses, AnIdleWalkDoesNotHoldOffWritersOfOtherProcesses) {
    TempFolder folder;
    const std::string path = folder.path + "/WALK.BDT";
    ASSERT_EQ(Create(path, FixtureSpec()), 0);
    File file;
    ASSERT_EQ(file.Open(path), 0);
    for (int32_t i = 0; i < 3; ++i) {
        Rec r = MakeRec("W", 5000 + i, 0, "walk");
        ASSERT_EQ(file.Insert(r), 0);
    }
    Rec r;
    ASSERT_EQ(file.Get(op::kGetFirst, r, kNum), 0);  // the walk stays open after the call
    engine::SetBusyTimeout(200);
    Child writer("insert", path, "0");
    const int exit = writer.Wait();
    engine::SetBusyTimeout(3000);
    EXPECT_TRUE(WIFEXITED(exit) && WEXITSTATUS(exit) == 0) << exit;
    ASSERT_EQ(file.Get(op::kGetNext, r, kNum), 0);
    EXPECT_EQ(r.num, 5001);
}

// A walk that has read ahead (on the server, a page of the records after
// the one it gave) meets what another process committed among them since.
TEST(EngineProcesses, AWalkMeetsWhatAnotherProcessCommittedAmongTheRecordsItReadAhead) {
    TempFolder folder;
    const std::string path = folder.path + "/AHEAD.BDT";
    ASSERT_EQ(Create(path, FixtureSpec()), 0);
    File file;
    ASSERT_EQ(file.Open(path), 0);
    for (int32_t i = 0; i < 30; ++i) {
        Rec r = MakeRec("P", i * 10, 0, "ahead");
        ASSERT_EQ(file.Insert(r), 0);
    }
    Rec r;
    ASSERT_EQ(file.Get(op::kGetFirst, r, kNum), 0);
    ASSERT_EQ(file.Get(op::kGetNext, r, kNum), 0);
    ASSERT_EQ(r.num, 10);
    Child writer("insert", path, "1");  // 1 .. 150, between this process's records
    const int exit = writer.Wait();
    ASSERT_TRUE(WIFEXITED(exit) && WEXITSTATUS(exit) == 0) << exit;
    // The writer's 10 comes after this process's (equal keys in the order of
    // their positions).
    ASSERT_EQ(file.Get(op::kGetNext, r, kNum), 0);
    EXPECT_EQ(r.num, 10);
    EXPECT_EQ(r.code[0], 'W');
    int seen = 1;
    while (file.Get(op::kGetNext, r, kNum) == 0)
        ++seen;
    EXPECT_EQ(seen, 141 + 28);  // the writer's 10 .. 150 and this process's 20 .. 290
}

// Two walks over one file, each starting again at its end while the other is
// still under way, and single reads between: this process never stops
// reading, yet another process's insert gets in without the lock status.
TEST(EngineProcesses, AReaderThatNeverPausesDoesNotHoldOffWritersOfOtherProcesses) {
    TempFolder folder;
    const std::string path = folder.path + "/BUSY.BDT";
    ASSERT_EQ(Create(path, FixtureSpec()), 0);
    File first, second, single;
    ASSERT_EQ(first.Open(path), 0);
    ASSERT_EQ(second.Open(path), 0);
    ASSERT_EQ(single.Open(path), 0);
    for (int32_t i = 0; i < 3; ++i) {
        Rec r = MakeRec("B", 100 + i, 0, "busy");
        ASSERT_EQ(first.Insert(r), 0);
    }
    Rec r;
    ASSERT_EQ(first.Get(op::kGetFirst, r, kNum), 0);
    ASSERT_EQ(second.Get(op::kGetLast, r, kNum), 0);
    Child writer("single", path, "");
    int exit = 0;
    while (waitpid(writer.pid, &exit, WNOHANG) == 0) {
        for (File* walk : {&first, &second}) {
            if (walk->Get(op::kGetNext, r, kNum) != 0) {
                EXPECT_EQ(walk->Get(op::kGetFirst, r, kNum), 0);
            }
        }
        single.SetKey(int32_t(101));
        EXPECT_EQ(single.Get(op::kGetEqual, r, kNum), 0);
    }
    writer.pid = -1;
    EXPECT_TRUE(WIFEXITED(exit) && WEXITSTATUS(exit) == 0) << (WIFEXITED(exit) ? WEXITSTATUS(exit) : -1);
    EXPECT_EQ(CountRecords(path), 4);
}

// This process holds a read of one folder and then waits for another folder
// that a commit is writing (held here by a child). A commit over both
// folders could be waiting for the first read meanwhile, so the read lets
// its held reads go before it waits: another process's insert into the
// first folder gets in during the wait instead of meeting the lock status.
TEST(EngineProcesses, AReadThatWaitsHoldsNoReadsOfOtherFolders) {
    SKIP_ON_SERVER("reads on the server never wait for a writer");
    TempFolder first, second;
    const std::string held = first.path + "/HELD.BDT", waited = second.path + "/WAITED.BDT";
    ASSERT_EQ(Create(held, FixtureSpec()), 0);
    ASSERT_EQ(Create(waited, FixtureSpec()), 0);
    File heldFile, waitedFile;
    ASSERT_EQ(heldFile.Open(held), 0);
    ASSERT_EQ(waitedFile.Open(waited), 0);
    Rec r = MakeRec("H", 1, 0, "held");
    ASSERT_EQ(heldFile.Insert(r), 0);
    Child locker("exclusive", second.path, "");
    ASSERT_TRUE(locker.WaitReady());
    // Longer than the writer's own wait of three seconds.
    engine::SetBusyTimeout(5000);
    ASSERT_EQ(heldFile.Get(op::kGetFirst, r, kNum), 0);  // the read stays held after the call
    Child writer("single", held, "");
    EXPECT_EQ(waitedFile.Get(op::kGetFirst, r, kNum), st::kFileLocked);
    engine::SetBusyTimeout(3000);
    const int exit = writer.Wait();
    EXPECT_TRUE(WIFEXITED(exit) && WEXITSTATUS(exit) == 0) << (WIFEXITED(exit) ? WEXITSTATUS(exit) : -1);
    locker.Kill();
    EXPECT_EQ(CountRecords(held), 2);
}

TEST(EngineProcesses, AutoIncrementInsertsOfTwoProcessesAtOnceGetDistinctNumbers) {
    TempFolder folder;
    const std::string path = folder.path + "/EXTEND.BDT";
    ASSERT_EQ(Create(path, AutoIncrementSpec()), 0);
    Child first("numbered", path, "200"), second("numbered", path, "200");
    const int a = first.Wait(), b = second.Wait();
    EXPECT_TRUE(WIFEXITED(a) && WEXITSTATUS(a) == 0) << a;
    EXPECT_TRUE(WIFEXITED(b) && WEXITSTATUS(b) == 0) << b;
    std::vector<int32_t> numbers;
    File file;
    ASSERT_EQ(file.Open(path), 0);
    Rec r;
    for (int16_t s = file.Get(op::kGetFirst, r, 0); s == 0; s = file.Get(op::kGetNext, r, 0))
        numbers.push_back(r.num);
    std::vector<int32_t> expected(400);
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_EQ(numbers, expected);
}

TEST(EngineProcesses, AFileOpenInAnotherProcessIsNeitherReplacedNorTakenExclusively) {
    TempFolder folder, elsewhere;
    const std::string path = folder.path + "/HELD.BDT";
    ASSERT_EQ(Create(path, FixtureSpec()), 0);
    {
        File writer;
        ASSERT_EQ(writer.Open(path), 0);
        Rec r = MakeRec("H", 1, 1, "held");
        ASSERT_EQ(writer.Insert(r), 0);
    }
    ASSERT_EQ(Create(folder.path + "/OTHER.BDT", FixtureSpec()), 0);
    const std::string standalone = elsewhere.path + "/held.bak";
    ASSERT_EQ(engine::ExportRecordFile(path, standalone), 0);
    {
        Child holder("holder", path, std::to_string(engine::openmode::kNormal));
        ASSERT_TRUE(holder.WaitReady());
        File file;
        EXPECT_EQ(file.Open(path, engine::openmode::kExclusive), st::kFileLocked);
        EXPECT_EQ(Create(path, FixtureSpec()), st::kFileLocked);
        EXPECT_EQ(engine::DeleteRecordFile(path), st::kFileLocked);
        EXPECT_EQ(engine::RenameRecordFile(path, folder.path + "/MOVED.BDT"), st::kFileLocked);
        EXPECT_EQ(engine::RenameRecordFile(folder.path + "/OTHER.BDT", path), st::kFileLocked);
        EXPECT_EQ(engine::ImportRecordFile(standalone, path), st::kFileLocked);
        EXPECT_EQ(engine::CreateFromTemplate(folder.path + "/OTHER.BDT", path), st::kFileLocked);
        EXPECT_EQ(engine::ReplaceRecordFiles(path, folder.path + "/OTHER.BDT", path + ".~00"), st::kFileLocked);
        EXPECT_EQ(engine::ReplaceRecordFiles(folder.path + "/OTHER.BDT", path, ""), st::kFileLocked);
        EXPECT_EQ(file.Open(path), 0);  // sharing is fine
        EXPECT_EQ(CountRecords(path), 1);
        // Another file of the folder is free.
        EXPECT_EQ(engine::DeleteRecordFile(folder.path + "/OTHER.BDT"), 0);
    }
    {
        Child holder("holder", path, std::to_string(engine::openmode::kExclusive));
        ASSERT_TRUE(holder.WaitReady());
        File file;
        EXPECT_EQ(file.Open(path), st::kFileLocked);
        EXPECT_EQ(file.Open(path, engine::openmode::kReadOnly), st::kFileLocked);
        holder.Kill();
        // The lock goes with the process; a server lets go of it once it has
        // seen the connection close, a moment after the process ended.
        int16_t status = st::kFileLocked;
        for (int tries = 0; tries < 250 && status == st::kFileLocked; ++tries) {
            status = file.Open(path, engine::openmode::kExclusive);
            if (status == st::kFileLocked)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        EXPECT_EQ(status, 0);
    }
    EXPECT_EQ(engine::DeleteRecordFile(path), 0);
}

// The batches of a file: batch number to record count.
std::map<double, int> Batches(const std::string& path) {
    std::map<double, int> batches;
    File file;
    EXPECT_EQ(file.Open(path), 0) << path;
    Rec r;
    for (int16_t s = file.Get(op::kStepFirst, r, 0); s == 0; s = file.Get(op::kStepNext, r, 0))
        ++batches[r.amount];
    return batches;
}

// A writer is killed at random points of its commits, its temporary folder
// gone with it (as on another workstation): whoever opens the stores next
// finds every batch in both files or in neither, and sound stores.
TEST(EngineProcesses, CommitsOfKilledProcessesAreAllOrNothingWithoutTheirTemporaryFolder) {
    constexpr int kKills = 100, kKillsPerFolder = 10;
    std::mt19937 random(11);
    for (const bool twoFolders : {true, false}) {
        SCOPED_TRACE(twoFolders ? "two folders" : "one folder");
        for (int round = 0; round < kKills / kKillsPerFolder; ++round) {
            TempFolder a, b;
            const std::string second = twoFolders ? b.path : a.path;
            ASSERT_EQ(Create(a.path + "/ONE.BDT", FixtureSpec()), 0);
            ASSERT_EQ(Create(second + "/TWO.BDT", FixtureSpec()), 0);
            for (int kill = 0; kill < kKillsPerFolder; ++kill) {
                {
                    TempFolder privateTemporary;
                    Child child("crossing", a.path, second, privateTemporary.path);
                    ASSERT_TRUE(child.WaitReady());
                    std::this_thread::sleep_for(std::chrono::milliseconds(random() % 40));
                    child.Kill();
                }
                for (const std::string& folder : {a.path, second}) {
                    std::vector<std::string> problems;
                    EXPECT_EQ(engine::CheckFolder(folder, problems), 0) << (problems.empty() ? "" : problems.front());
                }
                const std::map<double, int> one = Batches(a.path + "/ONE.BDT"), two = Batches(second + "/TWO.BDT");
                EXPECT_EQ(one, two);
                for (const auto& [batch, count] : one)
                    ASSERT_EQ(count, 5) << "batch " << batch;
            }
        }
    }
}

// The main file a killed process leaves beside the folders goes with the
// next process that starts there, once it is old enough not to be one just
// being made.
TEST(EngineProcesses, TheNextProcessRemovesTheMainFileOfAKilledOne) {
    SKIP_ON_SERVER("the server keeps no main files beside the folders");
    // The store's folder lies in a folder of the test's own, so that no other
    // process of the suite keeps or removes main files beside it.
    TempFolder folder;
    const std::filesystem::path parent = folder.path;
    std::filesystem::create_directories(parent / "store");
    const std::string path = (parent / "store" / "LEFT.BDT").string();
    ASSERT_EQ(Create(path, FixtureSpec()), 0);
    auto leftBy = [&](pid_t pid) {
        std::vector<std::filesystem::path> found;
        const std::string prefix = ".ugyv-link-" + std::to_string(pid) + "-";
        for (const auto& entry : std::filesystem::directory_iterator(parent))
            if (entry.path().filename().string().rfind(prefix, 0) == 0)
                found.push_back(entry.path());
        return found;
    };
    Child killed("holder", path, "0");
    ASSERT_TRUE(killed.WaitReady());
    const pid_t pid = killed.pid;
    killed.Kill();
    const auto left = leftBy(pid);
    ASSERT_EQ(left.size(), 1u);
    std::filesystem::last_write_time(left.front(), std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    Child next("holder", path, "0");
    ASSERT_TRUE(next.WaitReady());
    EXPECT_TRUE(leftBy(pid).empty());
    EXPECT_EQ(leftBy(next.pid).size(), 1u);  // a living process's file stays
}

// Two workstations each save into their own company folder while both read
// the program folder (read-only) inside their transactions: neither waits
// on the other, and no lock status is answered at all.
TEST(EngineProcesses, WritersOfDifferentFoldersNeverMeetALock) {
    TempFolder program, first, second;
    ASSERT_EQ(Create(program.path + "/SHARED.BDT", FixtureSpec()), 0);
    {
        File shared;
        ASSERT_EQ(shared.Open(program.path + "/SHARED.BDT"), 0);
        for (int32_t i = 0; i < 10; ++i) {
            Rec r = MakeRec("S", i, i, "shared");
            ASSERT_EQ(shared.Insert(r), 0);
        }
    }
    for (const TempFolder* company : {&first, &second}) {
        ASSERT_EQ(Create(company->path + "/HEAD.BDT", FixtureSpec()), 0);
        ASSERT_EQ(Create(company->path + "/ROWS.BDT", FixtureSpec()), 0);
    }
    Child one("company", first.path, program.path), two("company", second.path, program.path);
    const int a = one.Wait(), b = two.Wait();
    EXPECT_TRUE(WIFEXITED(a) && WEXITSTATUS(a) == 0) << "first: " << (WIFEXITED(a) ? WEXITSTATUS(a) : -1);
    EXPECT_TRUE(WIFEXITED(b) && WEXITSTATUS(b) == 0) << "second: " << (WIFEXITED(b) ? WEXITSTATUS(b) : -1);
    for (const TempFolder* company : {&first, &second}) {
        EXPECT_EQ(CountRecords(company->path + "/HEAD.BDT"), 500);
        EXPECT_EQ(CountRecords(company->path + "/ROWS.BDT"), 5000);
    }
}

// This process reads record 1 inside its transaction through a read-only
// handle; another process then changes it and commits, which waits for this
// one's read. Having written nothing yet, this one's update waits for that
// commit and answers 80 (the record changed since it was read). Having
// written another folder first, the two would wait on each other: this
// one's update answers 85 at once, and after its abort the other commits.
TEST(EngineProcesses, ATransactionThatReadWhatAnotherChangesWaitsOrHearsTheLockAtOnce) {
    struct Case {
        bool wroteElsewhere;
        int16_t update;
    } cases[] = {{false, st::kConflict},
                 // The server locks no read: the two never wait on each other there.
                 {true, OnServer() ? st::kConflict : st::kFileLocked}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wroteElsewhere ? "wrote another folder first" : "wrote nothing yet");
        TempFolder folder, elsewhere;
        const std::string path = folder.path + "/ONE.BDT";
        ASSERT_EQ(Create(path, FixtureSpec()), 0);
        ASSERT_EQ(Create(elsewhere.path + "/OTHER.BDT", FixtureSpec()), 0);
        File file, reader, other;
        ASSERT_EQ(file.Open(path), 0);
        ASSERT_EQ(reader.Open(path, engine::openmode::kReadOnly), 0);
        ASSERT_EQ(other.Open(elsewhere.path + "/OTHER.BDT"), 0);
        Rec r = MakeRec("C", 1, 1, "changed");
        ASSERT_EQ(file.Insert(r), 0);
        ASSERT_EQ(file.Get(op::kGetFirst, r, kNum), 0);
        // The other's commit waits for this process's read lock far longer
        // than this process takes to answer.
        engine::SetBusyTimeout(60000);
        ASSERT_EQ(Transaction(op::kBeginTransaction), 0);
        if (c.wroteElsewhere) {
            Rec o = MakeRec("O", 1, 1, "other");
            ASSERT_EQ(other.Insert(o), 0);
        }
        reader.SetKey(int32_t(1));
        ASSERT_EQ(reader.Get(op::kGetEqual, r, kNum), 0);
        Child changer("changer", path, "");
        ASSERT_TRUE(changer.WaitReady());
        r.amount = 3;
        EXPECT_EQ(file.Update(r, kNum), c.update);
        EXPECT_EQ(Transaction(op::kAbortTransaction), 0);
        const int exit = changer.Wait();
        engine::SetBusyTimeout(3000);
        EXPECT_TRUE(WIFEXITED(exit) && WEXITSTATUS(exit) == 0) << (WIFEXITED(exit) ? WEXITSTATUS(exit) : -1);
        file.SetKey(int32_t(1));
        ASSERT_EQ(file.Get(op::kGetEqual, r, kNum), 0);
        EXPECT_EQ(r.amount, 2);
    }
}

// A transaction of another process larger than the page cache: this one
// still opens the folder's files and reads their committed records.
TEST(EngineProcesses, ReadersSeeTheCommittedStateBesideALargeTransaction) {
    TempFolder folder;
    const std::string path = folder.path + "/WIDE.BDT", small = folder.path + "/SMALL.BDT";
    ASSERT_EQ(Create(path, WideSpec()), 0);
    ASSERT_EQ(Create(small, FixtureSpec()), 0);
    {
        File file;
        ASSERT_EQ(file.Open(path), 0);
        WideRec r{};
        r.head = MakeRec("C", 1, 1, "committed");
        ASSERT_EQ(file.Insert(r), 0);
    }
    Child writer("large", path, "");
    ASSERT_TRUE(writer.WaitReady());
    engine::SetBusyTimeout(100);
    File wide, other;
    EXPECT_EQ(other.Open(small), 0);
    ASSERT_EQ(wide.Open(path), 0);
    WideRec r{};
    EXPECT_EQ(wide.Get(op::kGetFirst, r, kNum), 0);
    EXPECT_EQ(r.head.num, 1);
    EXPECT_EQ(wide.Get(op::kGetNext, r, kNum), st::kEndOfFile);
    engine::SetBusyTimeout(3000);
}

// Another process's commit reaches the percentages at once.
TEST(EngineProcesses, PercentagesFollowTheCommitsOfOtherProcesses) {
    TempFolder folder;
    const std::string path = folder.path + "/SHARE.BDT";
    ASSERT_EQ(Create(path, FixtureSpec()), 0);
    File file;
    ASSERT_EQ(file.Open(path), 0);
    for (int32_t i = 0; i < 100; ++i) {
        Rec r = MakeRec("P", 1000 + i, 0, "share");
        ASSERT_EQ(file.Insert(r), 0);
    }
    auto percentage = [&] {
        std::vector<uint8_t> data(64);
        file.SetKey(int32_t(1050));
        EXPECT_EQ(file.Op(op::kFindPercentage, data, kNum), 0);
        int32_t found = 0;
        std::memcpy(&found, data.data(), 4);
        return found;
    };
    EXPECT_EQ(percentage(), 5000);
    Child writer("insert", path, "0");  // 150 records below every one of this process's
    const int exit = writer.Wait();
    ASSERT_TRUE(WIFEXITED(exit) && WEXITSTATUS(exit) == 0) << exit;
    EXPECT_EQ(percentage(), 8000);
}
