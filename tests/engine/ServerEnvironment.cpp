// Under UGYV_TEST_BACKEND=server the whole suite runs against the test
// program's own PostgreSQL server, started once for the program.
#include "EngineTestKit.h"

namespace {

class ServerEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (!enginetest::OnServer())
            return;
        if (!testkit::ThrowAwayServer::Available())
            GTEST_SKIP() << "PostgreSQL server binaries (initdb, pg_ctl) not installed";
        ASSERT_TRUE(testkit::ThrowAwayServer::Shared().Start()) << testkit::ThrowAwayServer::Shared().Error();
    }
};

[[maybe_unused]] ::testing::Environment* const kServer = ::testing::AddGlobalTestEnvironment(new ServerEnvironment);

} // namespace
