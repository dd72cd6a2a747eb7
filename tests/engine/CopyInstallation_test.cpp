// Moving an installation between roots, and so between backends: in the
// server run the first root keeps SQLite files and the second lives on the
// server; the copy back to SQLite compares equal record for record.
#include "Fixture.h"

#include "engine/CopyInstallation.h"
#include "engine/RecordFiles.h"

using namespace enginetest;
namespace st = engine::status;

namespace {

// A root outside every server installation: its folders are SQLite files.
struct SqliteRoot {
    std::string path = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "engine-copy-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp");
        return pattern;
    }();
    ~SqliteRoot() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

void CopyInstallationFill(const std::string& root) {
    std::filesystem::create_directories(root + "/DEMO");
    std::filesystem::create_directories(root + "/Program");
    for (const std::string& path : {root + "/DEMO/BIZFEJ26.BDT", root + "/Program/USERS.DAT"}) {
        ASSERT_EQ(Create(path, FixtureSpec()), 0);
        File file;
        ASSERT_EQ(file.Open(path), 0);
        for (int32_t i = 0; i < 40; ++i) {
            Rec r = MakeRec(i % 2 ? "odd" : "even", i, i * 1.5, "copied");
            ASSERT_EQ(file.Insert(r), 0);
        }
        Rec r{};
        file.SetKey(int32_t(7));
        ASSERT_EQ(file.Get(engine::op::kGetEqual, r, kNum), 0);
        ASSERT_EQ(file.Delete(), 0);  // a gap the copy keeps
    }
    // An owner name guards the users' file: the copy keeps it and still compares.
    File users;
    ASSERT_EQ(users.Open(root + "/Program/USERS.DAT"), 0);
    char owner[] = "titok";
    ASSERT_EQ(users.Op(engine::op::kSetOwner, owner, 5, 0), 0);
}

} // namespace

TEST(EngineCopyInstallation, ACopyThereAndBackComparesEqualRecordForRecord) {
    SqliteRoot from, back;
    TempFolder to;  // on the server in the server run
    CopyInstallationFill(from.path);
    std::string report;
    ASSERT_EQ(engine::CopyInstallation(from.path, to.path, report), 0) << report;
    EXPECT_EQ(report, "Átmásolva: 2 adatállomány, 78 rekord.");
    ASSERT_EQ(engine::CopyInstallation(to.path, back.path, report), 0) << report;
    for (const std::string file : {"/DEMO/BIZFEJ26.BDT", "/Program/USERS.DAT"}) {
        long records = 0;
        std::string difference;
        EXPECT_EQ(engine::CompareRecordFiles(from.path + file, back.path + file, records, difference), 0) << difference;
        EXPECT_EQ(records, 39);
    }
    // The copy goes on numbering after the original's positions.
    File file;
    ASSERT_EQ(file.Open(to.path + "/DEMO/BIZFEJ26.BDT"), 0);
    Rec r = MakeRec("new", 100, 0, "new");
    ASSERT_EQ(file.Insert(r), 0);
    EXPECT_EQ(file.Position(), 41);
}

TEST(EngineCopyInstallation, ATargetThatHoldsRecordFilesIsRefusedAndLeftAlone) {
    SqliteRoot from;
    TempFolder to;
    CopyInstallationFill(from.path);
    std::filesystem::create_directories(to.path + "/DEMO");
    ASSERT_EQ(Create(to.path + "/DEMO/OWN.BDT", FixtureSpec()), 0);
    std::string report;
    EXPECT_EQ(engine::CopyInstallation(from.path, to.path, report), st::kFileExists);
    EXPECT_NE(report.find("A cél már tartalmaz adatállományokat"), std::string::npos) << report;
    std::vector<std::string> names;
    ASSERT_EQ(engine::ListRecordFiles(to.path + "/DEMO", "*", names), 0);
    EXPECT_EQ(names, std::vector<std::string>{"OWN.BDT"});
    EXPECT_EQ(engine::CopyInstallation(from.path + "/none", to.path, report), st::kFileNotFound);
}
