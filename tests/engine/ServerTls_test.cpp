// Over TCP the server must prove who it is: a server without TLS is refused
// unless the installation's setting lowers the check; a local socket stays
// as it is.
#include "Fixture.h"

#include <fstream>

using namespace enginetest;

namespace {

TEST(ServerTls, OverTcpAServerWithoutTlsIsRefusedUnlessTheSettingLowersTheCheck) {
    if (!testkit::ThrowAwayServer::Available())
        GTEST_SKIP() << "PostgreSQL server binaries (initdb, pg_ctl) not installed";
    testkit::ThrowAwayServer& server = testkit::ThrowAwayServer::Shared();
    ASSERT_TRUE(server.Start()) << server.Error();
    const struct {
        const char* id;
        std::string setting;
        bool opens;
    } cases[] = {
        {"tcp", server.TcpConnection(), false},  // the server offers no TLS
        {"tcp, lowered", server.TcpConnection() + " sslmode=disable", true},
        {"tcp, lowered to prefer", server.TcpConnection() + " sslmode=prefer", true},
        {"local socket", server.SocketConnection(), true},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        TempFolder root;
        std::ofstream(root.path + "/record-server.conf") << c.setting << "\n";
        engine::NameInstallationRoot(root.path);
        const std::string folder = root.path + "/TLS" + std::to_string(getpid()) + "_" + std::to_string(++n);
        std::filesystem::create_directory(folder);
        const int16_t created = Create(folder + "/PROBE.BDT", FixtureSpec());
        EXPECT_EQ(created == 0, c.opens) << created;
    }
}

} // namespace
