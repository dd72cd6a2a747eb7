// The server going away under a running client: the call that meets it
// answers the I/O status, an open transaction is reported aborted and
// leaves nothing half written, and the next call outside a transaction
// connects again.
#include "Fixture.h"

#include <libpq-fe.h>

using namespace enginetest;
namespace op = engine::op;
namespace st = engine::status;

namespace {

// Ends every connection of the workstation's clients, as a server restart
// does (the owner's, which made the files, is no client under test).
// The terminate waits until each backend has ended: without the wait, a busy
// machine could let the client's next call be served before the backend saw
// its signal.
void DropClientConnections() {
    PGconn* side = PQconnectdb(testkit::ThrowAwayServer::Shared().SocketConnection().c_str());
    ASSERT_EQ(PQstatus(side), CONNECTION_OK) << PQerrorMessage(side);
    const std::string sql = "SELECT pg_terminate_backend(pid, 10000) FROM pg_stat_activity"
                            " WHERE application_name = 'ugyvitel' AND pid <> pg_backend_pid() AND usename = '" +
                            ServerRoleRoots().workstationRole + "'";
    PGresult* result = PQexec(side, sql.c_str());
    EXPECT_EQ(PQresultStatus(result), PGRES_TUPLES_OK) << PQerrorMessage(side);
    PQclear(result);
    PQfinish(side);
}

} // namespace

TEST_F(FixtureFile, AConnectionLostInATransactionAbortsItAndTheNextCallConnectsAgain) {
    if (!OnServer())
        GTEST_SKIP() << "the embedded store has no server to lose";
    Rec kept = MakeRec("K", 1, 1, "kept");
    ASSERT_EQ(file.Insert(kept), 0);
    ASSERT_EQ(Transaction(op::kBeginTransaction), 0);
    Rec lost = MakeRec("L", 2, 2, "lost");
    ASSERT_EQ(file.Insert(lost), 0);
    DropClientConnections();
    Rec after = MakeRec("A", 3, 3, "after");
    EXPECT_EQ(file.Insert(after), st::kIoError);
    // Nothing of the transaction reached the server, and nothing after it.
    EXPECT_EQ(file.Insert(after), st::kIoError);
    EXPECT_EQ(Transaction(op::kEndTransaction), st::kIoError);
    EXPECT_EQ(Transaction(op::kEndTransaction), st::kNoTransaction);
    Rec r{};
    ASSERT_EQ(file.Get(op::kGetFirst, r, kNum), 0);
    EXPECT_EQ(r.num, 1);
    EXPECT_EQ(file.Get(op::kGetNext, r, kNum), st::kEndOfFile);
    File again;
    EXPECT_EQ(again.Open(path), 0);
    ASSERT_EQ(again.Insert(after), 0);
}

TEST_F(FixtureFile, AConnectionLostOutsideATransactionFailsOneCallOnly) {
    if (!OnServer())
        GTEST_SKIP() << "the embedded store has no server to lose";
    Rec r = MakeRec("K", 1, 1, "kept");
    ASSERT_EQ(file.Insert(r), 0);
    DropClientConnections();
    EXPECT_EQ(file.Get(op::kGetFirst, r, kNum), st::kIoError);
    ASSERT_EQ(file.Get(op::kGetFirst, r, kNum), 0);
    EXPECT_EQ(r.num, 1);
}

TEST_F(FixtureFile, AServerStoppedAndStartedAgainKeepsWhatWasCommittedAndOpensAgain) {
    if (!OnServer())
        GTEST_SKIP() << "the embedded store has no server to stop";
    Rec kept = MakeRec("K", 1, 1, "kept");
    ASSERT_EQ(file.Insert(kept), 0);
    testkit::ThrowAwayServer& server = testkit::ThrowAwayServer::Shared();
    ASSERT_TRUE(server.Stop());
    // The call meeting the ended connection answers the I/O status (or,
    // when the end was seen before, the record manager's); with no server
    // to connect to, the record manager is inactive.
    Rec r{};
    const int16_t first = file.Get(op::kGetFirst, r, kNum);
    EXPECT_TRUE(first == st::kIoError || first == st::kRecordManagerInactive) << first;
    // The owner's connection, which made the file, meets its end at the
    // begin: it tells it once.
    int16_t begin = Transaction(op::kBeginTransaction);
    if (begin == st::kIoError)
        begin = Transaction(op::kBeginTransaction);
    EXPECT_EQ(begin, st::kRecordManagerInactive);
    ASSERT_TRUE(server.StartAgain());
    File again;
    ASSERT_EQ(again.Open(path), 0);
    ASSERT_EQ(again.Get(op::kGetFirst, r, kNum), 0);
    EXPECT_EQ(r.num, 1);
    EXPECT_EQ(again.Get(op::kGetNext, r, kNum), st::kEndOfFile);
    Rec after = MakeRec("A", 3, 3, "after");
    EXPECT_EQ(again.Insert(after), 0);
}
