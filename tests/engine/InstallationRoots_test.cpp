// The server setting is read at the installation roots the process names and
// nowhere else: a setting planted above an installation sends none of its
// folders to the server it names.
#include "Fixture.h"

#include "engine/InstallationBackend.h"

#include <fstream>
#include <vector>

using namespace enginetest;

namespace {

// A folder outside the test server's own root, which the server runs name.
struct OutsideFolder {
    std::string path;
    OutsideFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "engine-roots-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp");
        path = pattern;
    }
    ~OutsideFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

TEST(InstallationRoots, OnlyTheSettingAtANamedRootSendsAFolderToTheServer) {
    if (!testkit::ThrowAwayServer::Available())
        GTEST_SKIP() << "PostgreSQL server binaries (initdb, pg_ctl) not installed";
    testkit::ThrowAwayServer& server = testkit::ThrowAwayServer::Shared();
    ASSERT_TRUE(server.Start()) << server.Error();
    const struct {
        const char* id;
        const char* setting;  // the folder holding the setting
        std::vector<const char*> named;
        const char* folder;   // the record folder opened
        bool onServer;
    } cases[] = {
        {"two levels above the named root", "", {"up/root/"}, "up/root/CEG01", false},
        {"at the named root", "up/root", {"up/root/"}, "up/root/CEG01", true},
        {"above the folder, no root named", "up", {}, "up/root/CEG01", false},
        {"beside the named root, in a folder whose name begins as its", "up/root", {"up/root"}, "up/rootx/CEG01",
         false},
        {"at a named root around another named root", "up", {"up", "up/root"}, "up/root/CEG01", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        OutsideFolder dir;
        const std::string folder = dir.path + "/" + c.folder;
        std::filesystem::create_directories(folder);
        const std::string database = server.NewDatabase();
        ASSERT_FALSE(database.empty()) << server.Error();
        std::ofstream(dir.path + "/" + c.setting + "/" + engine::kServerSettingFile)
            << "# the installation's server\n" << database << "\n";
        for (const char* root : c.named)
            engine::NameInstallationRoot(dir.path + "/" + root);
        ASSERT_EQ(Create(folder + "/PROBE.BDT", FixtureSpec()), 0);
        EXPECT_EQ(std::filesystem::exists(folder + "/records.db"), !c.onServer);
    }
}

} // namespace
