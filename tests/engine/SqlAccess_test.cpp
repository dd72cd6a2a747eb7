// The SQL entry on the engine's connection: values bound and read back,
// refused statements, a unique key taken, one transaction with the record
// files (aborted, committed, killed), and the functions over record bytes.
#include "Fixture.h"
#include "engine/SqlAccess.h"

#include <csignal>
#include <sys/wait.h>

using namespace enginetest;
using engine::SqlStatement;
using engine::SqlTimeStamp;

namespace sqltest {

// Name of the environment variable that turns a started copy of the test program into a child with
// one task. RunChild sets it and kSqlChildHook reads it.
constexpr const char* kSqlRole = "SQL_TEST_CHILD";

// The installation's root, one for the program as an installation's root
// outlives its users: on the server the program's own server root, whose
// database keeps the `kova` schema, each test its own table.
std::string InstallationRoot() {
    // Static, so the tests of one program share a single folder, which lasts until the program
    // ends.
    static const TempFolder sqliteRoot;
    return OnServer() ? testkit::ThrowAwayServer::Shared().Root() : sqliteRoot.path;
}

// The process id keeps programs that share a database apart, the test's name keeps the tests
// apart. In process 4711, ValuesComeBackAsBound works on kova.t4711_ValuesComeBackAsBound.
std::string TableName(const std::string& test) { return "kova.t" + std::to_string(getpid()) + "_" + test; }

// A statement that cannot be prepared is recorded as a test failure, with the engine's message and
// the SQL, and the pointer returned is empty.
std::unique_ptr<SqlStatement> Prepared(const std::string& root, const std::string& sql, bool forWrite = false) {
    std::unique_ptr<SqlStatement> statement;
    std::string error;
    const int16_t result = engine::PrepareSql(root, sql, forWrite, statement, error);
    EXPECT_EQ(result, 0) << error << "\n" << sql;
    return statement;
}

// Step answers a status and tells through `row` whether it stands on a row. `row` starts true so
// that the first step is taken; the loop ends at the first error or after the last row.
int16_t RunToEnd(SqlStatement& statement) {
    bool row = true;
    int16_t result = 0;
    while (result == 0 && row)
        result = statement.Step(row);
    return result;
}

int16_t RunToEnd(const std::string& root, const std::string& sql) {
    auto statement = Prepared(root, sql);
    // The -1 stands for a statement that was never run, so a caller comparing with 0 sees a
    // failure.
    return statement ? RunToEnd(*statement) : -1;
}

// Every row, each column as text (NULL as "<null>").
std::vector<std::vector<std::string>> Rows(const std::string& root, const std::string& sql) {
    std::vector<std::vector<std::string>> rows;
    auto statement = Prepared(root, sql);
    if (!statement)
        return rows;
    bool row = false;
    for (int16_t result = statement->Step(row); row; result = statement->Step(row)) {
        EXPECT_EQ(result, 0);
        std::vector<std::string> columns;
        // NULL gets a text of its own, so it cannot be mistaken for an empty string in the
        // comparisons.
        for (int c = 0; c < statement->ColumnCount(); ++c)
            columns.push_back(statement->IsNull(c) ? "<null>" : statement->Text(c));
        rows.push_back(columns);
    }
    return rows;
}

// The -1 tells a query that gave no single row from an empty table, which counts 0.
int64_t CountOf(const std::string& root, const std::string& table) {
    const auto rows = Rows(root, "SELECT count(*) FROM " + table);
    return rows.size() == 1 ? std::stoll(rows[0][0]) : -1;
}

void MakeTable(const std::string& root, const std::string& table) {
    // The table may be there already: SetUp makes it once and the commit test makes it again for
    // each of its cases.
    ASSERT_EQ(RunToEnd(root, "DROP TABLE IF EXISTS " + table), 0);
    // The column types are PostgreSQL's names. SQLite accepts any type name, so one statement
    // serves both stores.
    ASSERT_EQ(RunToEnd(root, "CREATE TABLE " + table +
                            " (id BIGINT PRIMARY KEY, i INTEGER, big BIGINT, d DOUBLE PRECISION, t TEXT, b BYTEA,"
                            " ts TIMESTAMP)"),
              0);
}

int16_t InsertId(const std::string& root, const std::string& table, int64_t id) {
    auto insert = Prepared(root, "INSERT INTO " + table + " (id) VALUES (?)");
    // Parameters are counted from 1, while the columns of a row are counted from 0.
    insert->BindInt64(1, id);
    return RunToEnd(*insert);
}

// Gives each test a table of its own in the shared installation root. The name is taken from the
// running test while the object is built, so it is ready when SetUp creates the table, and
// TearDown drops it again.
struct SqlEntry : ::testing::Test {
    TempFolder folder;
    std::string root = InstallationRoot();
    std::string table = TableName(::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { MakeTable(root, table); }
    void TearDown() override { RunToEnd(root, "DROP TABLE IF EXISTS " + table); }
};

} // namespace sqltest

using namespace sqltest;

TEST_F(SqlEntry, ValuesComeBackAsBound) {
    const SqlTimeStamp stamp{2026, 12, 30, 14, 5, 59, 250};
    // Zero bytes at the start and in the middle show that the length is kept and nothing stops at
    // a zero.
    const std::vector<uint8_t> bytes = {0, 1, 0xFF, 0, 'x'};
    auto insert = Prepared(root, "INSERT INTO " + table + " (id, i, big, d, t, b, ts) VALUES (?, ?, ?, ?, ?, ?, ?)");
    insert->BindInt64(1, 1);
    // The smallest 32-bit integer, written as a subtraction because 2147483648 does not fit an
    // int.
    insert->BindInt(2, -2147483647 - 1);
    insert->BindInt64(3, int64_t(1) << 53);
    // The fraction .125 is an eighth and exact in binary, so the value can be compared for
    // equality when read back.
    insert->BindDouble(4, -1234.125);
    // The quotes and the question mark must arrive as plain characters: a bound text is not read
    // as part of the statement.
    insert->BindText(5, "ÁRVÍZTŰRŐ tükörfúrógép 'O''Neil' ?");
    insert->BindBlob(6, bytes);
    insert->BindTimeStamp(7, stamp);
    ASSERT_EQ(RunToEnd(*insert), 0) << insert->ErrorText();
    // The same statement again with other values, nulls among them.
    insert->BindInt64(1, 2);
    // Parameter 1 keeps the new id 2; the other six become NULL and must not show the values of
    // the run before.
    for (int index = 2; index <= 7; ++index)
        insert->BindNull(index);
    ASSERT_EQ(RunToEnd(*insert), 0) << insert->ErrorText();
    auto empty = Prepared(root, "INSERT INTO " + table + " (id, b, t) VALUES (3, ?, ?)");
    // An empty blob and an empty text have to stay distinct from NULL. In this statement b is
    // parameter 1 and t is parameter 2, the reverse of their order in the table.
    empty->BindBlob(1, {});
    empty->BindText(2, "");
    ASSERT_EQ(RunToEnd(*empty), 0) << empty->ErrorText();

    auto read = Prepared(root, "SELECT id, i, big, d, t, b, ts FROM " + table + " WHERE id >= ? ORDER BY id");
    read->BindInt(1, 1);
    bool row = false;
    ASSERT_EQ(read->Step(row), 0);
    ASSERT_TRUE(row);
    EXPECT_EQ(read->ColumnCount(), 7);
    // Column 3, counted from 0, is the fourth one selected.
    EXPECT_EQ(read->ColumnName(3), "d");
    EXPECT_EQ(read->Int(1), -2147483647 - 1);
    EXPECT_EQ(read->Int64(2), int64_t(1) << 53);
    EXPECT_EQ(read->Double(3), -1234.125);
    EXPECT_EQ(read->Text(4), "ÁRVÍZTŰRŐ tükörfúrógép 'O''Neil' ?");
    EXPECT_EQ(read->Blob(5), bytes);
    EXPECT_EQ(read->TimeStamp(6), stamp);
    ASSERT_EQ(read->Step(row), 0);
    ASSERT_TRUE(row);
    for (int column = 1; column <= 6; ++column)
        EXPECT_TRUE(read->IsNull(column)) << column;
    ASSERT_EQ(read->Step(row), 0);
    ASSERT_TRUE(row);
    // Column 5 is the blob and column 4 the text of row 3, both empty and neither NULL.
    EXPECT_FALSE(read->IsNull(5));
    EXPECT_TRUE(read->Blob(5).empty());
    EXPECT_FALSE(read->IsNull(4));
    // The end of the rows is no error: the status stays 0 and only `row` turns false.
    ASSERT_EQ(read->Step(row), 0);
    EXPECT_FALSE(row);
    // Done, the statement runs again.
    read->BindInt(1, 3);
    ASSERT_EQ(read->Step(row), 0);
    ASSERT_TRUE(row);
    EXPECT_EQ(read->Int(0), 3);
}

TEST_F(SqlEntry, AQuestionMarkInAQuotedTextIsNoParameter) {
    // Nothing is bound here. If a quoted question mark were taken for a parameter, the texts would
    // not come back unchanged.
    EXPECT_EQ(Rows(root, "SELECT 'a?b', '?' || 'c'"), (std::vector<std::vector<std::string>>{{"a?b", "?c"}}));
}

TEST_F(SqlEntry, StatementsThatWouldTakeTheConnectionAreRefused) {
    // The list includes leading blanks, lower case, and texts with nothing to run. A transaction
    // statement passed through here would end or open the transaction the record files share.
    for (const char* sql : {"BEGIN", "  commit", "ROLLBACK", "SAVEPOINT x", "END", "ATTACH DATABASE 'x' AS y",
                            "PRAGMA journal_mode = WAL", "SET search_path TO x", "", "  -- nothing\n"}) {
        SCOPED_TRACE(sql);
        std::unique_ptr<SqlStatement> statement;
        std::string error;
        EXPECT_NE(engine::PrepareSql(root, sql, false, statement, error), 0);
        EXPECT_FALSE(statement);
        EXPECT_FALSE(error.empty());
    }
    std::unique_ptr<SqlStatement> statement;
    std::string error;
    // Two statements in one text are refused as a whole. The count of 0 below shows that the
    // insert in front did not run either.
    EXPECT_NE(engine::PrepareSql(root, "INSERT INTO " + table + " (id) VALUES (1); DELETE FROM " + table, false,
                                 statement, error),
              0);
    EXPECT_EQ(CountOf(root, table), 0);
    // The engine's transactions still answer as before.
    EXPECT_EQ(Transaction(engine::op::kEndTransaction), engine::status::kNoTransaction);
}

TEST_F(SqlEntry, ABindOutsideTheParametersIsAnErrorNotIgnored) {
    auto insert = Prepared(root, "INSERT INTO " + table + " (id) VALUES (?)");
    insert->BindInt64(1, 7);
    // A bind returns no status, so the mistake shows only when the statement runs. That run has to
    // fail and the row with id 7 must not be stored.
    insert->BindInt64(2, 8);
    EXPECT_NE(RunToEnd(*insert), 0);
    EXPECT_EQ(CountOf(root, table), 0);
}

// --- one transaction with the record files ---

namespace sqltest {

std::string RecordFolder(const TempFolder& folder) {
    if (OnServer())
        return folder.path;
    // An existing folder is accepted, so a test may call this repeatedly for the same temporary
    // folder.
    std::filesystem::create_directories(folder.path + "/DATA");
    return folder.path + "/DATA";
}

// One record and one row in one engine transaction, ended by `end` (an
// engine operation; 0 leaves it open).
int16_t RecordAndRow(const std::string& root, const std::string& file, const std::string& table, uint16_t end) {
    // The first status other than 0 is returned at once and leaves any open transaction as it is.
    // That suits a child process, which is killed afterwards.
    File records;
    if (const int16_t opened = records.Open(file); opened != 0)
        return opened;
    if (const int16_t begun = Transaction(engine::op::kBeginTransaction); begun != 0)
        return begun;
    Rec r = MakeRec("AAAA", 1, 1.5, "ONE");
    if (const int16_t inserted = records.Insert(r); inserted != 0)
        return inserted;
    if (const int16_t row = InsertId(root, table, 1); row != 0)
        return row;
    return end == 0 ? 0 : Transaction(end);
}

// Row 1 stored before; inside a transaction its second insert answers 5 and
// the insert of row 2 after it still commits.
int16_t TakenKeyInATransaction(const std::string& root, const std::string& table) {
    if (const int16_t first = InsertId(root, table, 1); first != 0)
        return first;
    if (const int16_t begun = Transaction(engine::op::kBeginTransaction); begun != 0)
        return begun;
    // A second insert that succeeds would be wrong, but its status 0 would read as success to the
    // caller, so it is turned into -1. Other errors pass through unchanged.
    if (const int16_t taken = InsertId(root, table, 1); taken != engine::status::kDuplicateKey)
        return taken == 0 ? -1 : taken;
    // After an error PostgreSQL refuses further statements in a transaction until it is rolled
    // back, at least to a savepoint. This insert succeeds only if the engine has dealt with that
    // after the taken key.
    if (const int16_t second = InsertId(root, table, 2); second != 0)
        return second;
    return Transaction(engine::op::kEndTransaction);
}

int CountRecordsOf(const std::string& file) {
    File records;
    EXPECT_EQ(records.Open(file), 0);
    int count = 0;
    Rec r;
    // The step operations walk the stored records without a key, and the first status other than 0
    // ends the count.
    for (int16_t s = records.Get(engine::op::kStepFirst, r, 0); s == 0; s = records.Get(engine::op::kStepNext, r, 0))
        ++count;
    return count;
}

// The transactions run in a process of their own, as a workstation's
// program does: a process's engine keeps every backend it met (the other
// suites' servers and folders, gone since) in its transactions.
const int kSqlChildHook = [] {
    // This runs while the program's statics are initialized, before main. Without the variable it
    // returns 0 and the tests run as usual; with it the process does its one task and never
    // reaches the tests.
    const char* role = std::getenv(kSqlRole);
    if (role == nullptr)
        return 0;
    // Leaving before the byte is written closes the pipe, and RunChild then returns 0, which is
    // neither 'R' nor 'F'.
    if (OnServer() && !testkit::ThrowAwayServer::Shared().Start())
        _exit(8);
    // RunChild sets all of these, with empty texts where a task needs none, because a std::string
    // cannot be built from a null pointer.
    const std::string what = role, root = std::getenv("SQL_TEST_ROOT"), file = std::getenv("SQL_TEST_FILE"),
                      table = std::getenv("SQL_TEST_TABLE");
    int16_t result = 0;
    if (what == "taken") {
        result = TakenKeyInATransaction(root, table);
    } else if (what == "switch in a transaction") {
        // `file` names the other installation here.
        result = RunToEnd(file, "SELECT 1");
        if (result == 0)
            result = Transaction(engine::op::kBeginTransaction);
        // The count is the first use of the other root, and it happens after the transaction has
        // begun. The table is expected to be empty there.
        if (result == 0)
            result = CountOf(root, table) == 0 ? Transaction(engine::op::kEndTransaction) : -1;
    } else if (what == "open exclusively") {
        File records;
        // Succeeds only if nobody else has the file open, which makes it a test of whether the
        // parent still holds it.
        result = records.Open(file, engine::openmode::kExclusive);
    } else if (what == "write at once") {
        // Another workstation's writes, which wait for no lock.
        engine::SetBusyTimeout(0);
        File records;
        // The process id as the number makes each child's record different, since one file
        // receives a record from several children in turn.
        Rec r = MakeRec("BBBB", int32_t(getpid()), 2.5, "TWO");
        result = records.Open(file);
        if (result == 0)
            result = records.Insert(r);
        if (result == 0)
            result = InsertId(root, table, 2);
    } else
        result = RecordAndRow(root, file, table,
                              what == "commit"  ? engine::op::kEndTransaction
                              : what == "abort" ? engine::op::kAbortTransaction
                                                : 0);
    // One letter is the whole message: 'R' for status 0, 'F' for anything else.
    const char said = result == 0 ? 'R' : 'F';
    if (write(1, &said, 1) != 1)
        _exit(6);
    // The child waits to be killed and does not exit by itself. An open transaction thus ends as
    // in a crash, with no destructor or exit handler running, and an opened file stays open until
    // then.
    for (;;)
        pause();
}();

// Runs a role in a child process, kills it once it said how it went, and
// returns what it said ('R': all went as the role expects).
char RunChild(const char* role, const std::string& root, const std::string& file, const std::string& table) {
    int output[2];
    if (pipe(output) != 0)
        return 0;
    // The child replaces itself with a fresh start of the same program, so it inherits none of the
    // engine state the parent has built up.
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(output[1], 1);
        setenv(kSqlRole, role, 1);
        setenv("SQL_TEST_ROOT", root.c_str(), 1);
        setenv("SQL_TEST_FILE", file.c_str(), 1);
        setenv("SQL_TEST_TABLE", table.c_str(), 1);
        // On Linux this path leads to the running program itself. The parent's arguments are not
        // passed on, as the task comes through the environment.
        char self[] = "/proc/self/exe";
        char* argv[] = {self, nullptr};
        execv(self, argv);
        // Reached only if the program could not be started. _exit leaves at once, without running
        // the parent's exit handlers in the copied process.
        _exit(127);
    }
    // The parent must close its own writing end. Otherwise the read below would wait for ever on a
    // child that died without writing.
    close(output[1]);
    char said = 0;
    if (read(output[0], &said, 1) != 1)
        said = 0;
    kill(pid, SIGKILL);
    // Waiting for the end makes sure the process and its file locks are gone before the caller
    // looks at what it left.
    waitpid(pid, nullptr, 0);
    close(output[0]);
    return said;
}

} // namespace sqltest

TEST_F(SqlEntry, ARecordAndARowCommitTogetherOrNotAtAll) {
    struct Case {
        const char* role;
        // Expected number of records and also of rows, since the two must agree in each case.
        int expected;
    } const cases[] = {{"abort", 0}, {"commit", 1}, {"killed before its end", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.role);
        TempFolder records;
        const std::string file = RecordFolder(records) + "/FIX.BDT";
        // Each case starts from a new record file and an empty table, so the counts are those of
        // one child alone.
        ASSERT_EQ(Create(file, FixtureSpec()), 0);
        MakeTable(root, table);
        // The last role is none of the names the child compares with, so it takes the final branch
        // with end 0 and is killed with its transaction open. 'R' then means that both inserts
        // succeeded before the kill.
        EXPECT_EQ(RunChild(c.role, root, file, table), 'R');
        EXPECT_EQ(CountRecordsOf(file), c.expected);
        EXPECT_EQ(CountOf(root, table), c.expected);
    }
}

TEST_F(SqlEntry, ATakenUniqueKeyAnswersFiveAndTheTransactionGoesOn) {
    EXPECT_EQ(RunChild("taken", root, std::string(), table), 'R');
    // Row 1 was stored before the transaction and row 2 inside it, after the refused insert.
    EXPECT_EQ(Rows(root, "SELECT id FROM " + table + " ORDER BY id"),
              (std::vector<std::vector<std::string>>{{"1"}, {"2"}}));
}

TEST_F(SqlEntry, AReadHoldsUpNoWriterOfAnotherProcessOnceItsRunEnded) {
    TempFolder records;
    const std::string file = RecordFolder(records) + "/FIX.BDT";
    ASSERT_EQ(Create(file, FixtureSpec()), 0);
    {
        File writer;
        ASSERT_EQ(writer.Open(file), 0);
        // Three records joined with one row of the table give three rows, so a read left after its
        // first row still has more to come.
        for (int i = 0; i < 3; ++i) {
            Rec r = MakeRec("AAAA", i, 1.5, "ONE");
            ASSERT_EQ(writer.Insert(r), 0);
        }
    }
    std::string records_table;
    std::unique_ptr<engine::SqlRecordTablePin> pin;
    ASSERT_EQ(engine::SqlRecordTable(file, records_table, pin), 0);
    ASSERT_EQ(InsertId(root, table, 1), 0);
    struct Case {
        const char* id;
        int steps;  // -1: to the end
        bool reset;
        char writer;
    } const cases[] = {{"stepped to its end", -1, false, 'R'},
                       {"reset after its first row", 1, true, 'R'},
                       // SQLite's readers lock; the server's do not.
                       {"left after its first row", 1, false, OnServer() ? 'R' : 'F'}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Removes the row written by the child of the case before; its key would make the next
        // child's insert fail for a reason that has nothing to do with locks.
        ASSERT_EQ(RunToEnd(root, "DELETE FROM " + table + " WHERE id = 2"), 0);
        auto read = Prepared(root, "SELECT r.pos, k.id FROM " + records_table + " AS r, " + table + " AS k");
        bool row = true;
        // With -1 the loop goes on until Step reports no row; with 1 it stops while rows remain.
        for (int step = 0; row && (c.steps < 0 || step < c.steps); ++step)
            ASSERT_EQ(read->Step(row), 0);
        if (c.reset)
            read->Reset();
        // `read` is still alive while the child writes. Were it destroyed first, the cases would
        // no longer differ.
        EXPECT_EQ(RunChild("write at once", root, file, table), c.writer);
    }
}

TEST_F(SqlEntry, AnotherInstallationsStoreTakesOverOnceItsLastStatementIsGone) {
    SKIP_ON_SERVER("one database holds the kova schema of the installation");
    TempFolder other;
    // The statement ties the engine to the other installation's store for as long as the object
    // exists, even after it has run to its end.
    auto held = Prepared(other.path, "CREATE TABLE kova.elsewhere (id INTEGER)");
    ASSERT_TRUE(held);
    ASSERT_EQ(RunToEnd(*held), 0);
    std::unique_ptr<SqlStatement> statement;
    std::string error;
    EXPECT_EQ(engine::PrepareSql(root, "SELECT 1", false, statement, error), engine::status::kFileLocked);
    EXPECT_FALSE(error.empty());
    // Giving up the last statement is what lets the store be changed. The query that follows finds
    // no table `elsewhere`, so `kova` now means the schema of this root.
    held.reset();
    EXPECT_TRUE(Rows(root, "SELECT name FROM kova.sqlite_master WHERE name = 'elsewhere'").empty());
    // Inside a transaction too: the unused store goes at its start.
    EXPECT_EQ(RunChild("switch in a transaction", root, other.path, table), 'R');
    // Going back finds the table again: changing stores drops the connection to a store and not
    // its contents.
    EXPECT_EQ(Rows(other.path, "SELECT name FROM kova.sqlite_master WHERE name = 'elsewhere'"),
              (std::vector<std::vector<std::string>>{{"elsewhere"}}));
}

// --- the functions over record bytes ---

TEST_F(SqlEntry, RecordFunctionsReadTheStoredBytes) {
    const std::string file = RecordFolder(folder) + "/FIX.BDT";
    ASSERT_EQ(Create(file, FixtureSpec()), 0);
    {
        File records;
        ASSERT_EQ(records.Open(file), 0);
        // code "AB" blank-padded, num -5, amount 45000.5 (a day and a half), name
        // in Windows-1250 then zeros.
        Rec r = MakeRec("AB", -5, 45000.5, "");
        // Five letters, two written zeros and the literal's own closing zero make exactly the
        // eight bytes copied below.
        const char name[] = "\xC1rv\xED\xFB\0\0";  // Árvíű
        std::memcpy(r.name, name, 8);
        // The value has its highest bit set. Read as two bytes it must give 65534 and not -2, and
        // its first byte alone, 0xFE, gives 254.
        r.flags = 0xFFFE;
        ASSERT_EQ(records.Insert(r), 0);
        // No day; a byte the code page has no character for.
        Rec none = MakeRec("ZZ", 7, 0, "        ");
        // The literal is split because B is a hexadecimal digit and would otherwise be taken into
        // the escape before it.
        std::memcpy(none.name, "A\x81" "B\0\0\0\0\0", 8);
        ASSERT_EQ(records.Insert(none), 0);
    }
    std::string qualified;
    std::unique_ptr<engine::SqlRecordTablePin> pin;
    ASSERT_EQ(engine::SqlRecordTable(file, qualified, pin), 0);
    ASSERT_TRUE(pin);
    // Offsets count from 0: the code at 0, the number at 4, the amount at 8, the name at 16 and
    // the flags at 24.
    const auto rows = Rows(root, "SELECT rec_text(rec, 0, 4), rec_int(rec, 4, 4), rec_day(rec, 8), rec_text(rec, 16, 8),"
                                 " rec_int(rec, 24, 2), rec_int(rec, 24, 1), fold_key(rec_text(rec, 16, 8)),"
                                 " rec_text(rec, 30, 4) FROM " + qualified + " ORDER BY pos");
    ASSERT_EQ(rows.size(), 2u);
    // Day numbers count from 1899-12-30, so 45000 is 2023-03-15 and the half is noon. Four bytes
    // are read with their sign, giving -5, whereas the one- and two-byte reads are unsigned.
    EXPECT_EQ(rows[0], (std::vector<std::string>{"AB", "-5", "2023-03-15 12:00:00", "Árvíű", "65534", "254", "ARVIU",
                                                 "<null>"}));
    // An amount of 0 is read as no day, so it gives NULL and not the first day of the count.
    EXPECT_EQ(rows[1][2], "<null>");
    EXPECT_EQ(rows[1][3], "A\uFFFD" "B");
    // The file counts as open while the pin lives.
    EXPECT_EQ(RunChild("open exclusively", root, file, table), 'F');
    // Only the pin is given up between the two attempts, so it alone was holding the file.
    pin.reset();
    EXPECT_EQ(RunChild("open exclusively", root, file, table), 'R');
    // A name outside the store's files is no table.
    std::unique_ptr<engine::SqlRecordTablePin> nothing;
    EXPECT_NE(engine::SqlRecordTable(RecordFolder(folder) + "/NONE.BDT", qualified, nothing), 0);
    EXPECT_FALSE(nothing);
}

TEST_F(SqlEntry, TheFoldedKeyOfHungarianTexts) {
    struct Case {
        const char* text;
        const char* folded;
    } const cases[] = {{"árvíztűrő tükörfúrógép", "ARVIZTURO TUKORFUROGEP"},
                       {"ÁRVÍZTŰRŐ TÜKÖRFÚRÓGÉP KFT", "ARVIZTURO TUKORFUROGEP KFT"},
                       {"Kovács & Társa 12.", "KOVACS & TARSA 12."},
                       {"čř€", "čř€"}};
    // Hungarian accented letters lose their accent and become capitals, while digits and signs
    // stay. The last case shows that letters outside Hungarian are left as they are, not even made
    // capital.
    for (const Case& c : cases) {
        auto fold = Prepared(root, "SELECT fold_key(?)");
        fold->BindText(1, c.text);
        bool row = false;
        ASSERT_EQ(fold->Step(row), 0);
        ASSERT_TRUE(row);
        EXPECT_EQ(fold->Text(0), c.folded) << c.text;
    }
}
