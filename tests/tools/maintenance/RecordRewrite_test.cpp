// The maintenance tools' rewrite of a record file: the copy takes the file's
// place only whole, the original kept as the first free backup; a refused
// record, a failed insert or a kill leave the file as it was.
#include "tests/engine/Fixture.h"
#include "tests/kit/SelfChild.h"

#include "engine/RecordFiles.h"
#include "tools/maintenance/RecordRewrite.h"

#include <csignal>
#include <sys/wait.h>

using namespace enginetest;
namespace st = engine::status;
using maintenance::RewriteRecordFile;
using maintenance::TRewriteResult;

namespace {

// The record length and count Stat tells.
std::pair<int, long> Stat(const std::string& path) {
    File f;
    if (f.Open(path) != 0)
        return {-1, -1};
    std::vector<uint8_t> buffer(16384);
    f.Op(engine::op::kStat, buffer, 0);
    uint16_t length = 0;
    uint32_t records = 0;
    std::memcpy(&length, buffer.data(), 2);
    std::memcpy(&records, buffer.data() + 6, 4);
    return {length, long(records)};
}
long CountRecords(const std::string& path) { return Stat(path).second; }

const maintenance::TRecordMap kSame = [](std::vector<uint8_t>&) { return true; };

struct RewriteFixture : ::testing::Test {
    TempFolder folder;
    std::string file = folder.path + "/BIZFEJ05.BDT";

    void Fill(int count, int32_t (*number)(int) = [](int i) { return int32_t(i); }) {
        ASSERT_EQ(Create(file, FixtureSpec()), 0);
        File f;
        ASSERT_EQ(f.Open(file), 0);
        ASSERT_EQ(Transaction(engine::op::kBeginTransaction), 0);
        for (int i = 1; i <= count; ++i) {
            const std::string code = std::to_string(i % 10000);  // key 0 is code and number
            Rec r = MakeRec(code.c_str(), number(i), i, "rec");
            ASSERT_EQ(f.Insert(r), 0);
        }
        ASSERT_EQ(Transaction(engine::op::kEndTransaction), 0);
    }
    // A copy beside the file, to tell later whether the file is as it was.
    void Keep() { ASSERT_EQ(engine::CopyRecordFile(file, folder.path + "/KEPT.BDT"), 0); }
    void ExpectAsKept() {
        long records = 0;
        std::string difference;
        EXPECT_EQ(engine::CompareRecordFiles(file, folder.path + "/KEPT.BDT", records, difference), 0) << difference;
    }
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        engine::ListRecordFiles(folder.path, "*", names);
        return names;
    }
};

} // namespace

TEST_F(RewriteFixture, EveryRecordGoesIntoTheCopyWhichTakesThePlaceWithTheOriginalAsBackup) {
    Fill(2500);
    Keep();
    std::vector<long> heard;
    // The copy's definition is the template's: here a wider one, the records grown.
    engine::FileSpec wider = FixtureSpec();
    wider.recordLength += 8;
    ASSERT_EQ(Create(folder.path + "/TEMPLATE.BDT", wider), 0);
    const maintenance::TRecordMap grow = [](std::vector<uint8_t>& record) {
        record.resize(record.size() + 8, 0);
        return true;
    };
    TRewriteResult done = RewriteRecordFile(file, folder.path + "/TEMPLATE.BDT", grow,
                                            [&](long copied) { heard.push_back(copied); });
    ASSERT_TRUE(done.Ok()) << done.status;
    EXPECT_EQ(done.copied, 2500);
    EXPECT_EQ(done.failed, 0);
    EXPECT_EQ(done.backup, folder.path + "/BIZFEJ05.~00");
    EXPECT_EQ(heard, (std::vector<long>{1000, 2000}));
    long records = 0;
    std::string difference;
    EXPECT_EQ(engine::CompareRecordFiles(done.backup, folder.path + "/KEPT.BDT", records, difference), 0);
    EXPECT_EQ(Stat(file), (std::pair<int, long>{40, 2500}));
    // The copy keeps every key of its template, those it built after its records too.
    const int keys = StoredIndexCount(folder.path, "TEMPLATE.BDT");
    EXPECT_GE(keys, int(wider.keys.size()));
    EXPECT_EQ(StoredIndexCount(folder.path, "BIZFEJ05.BDT"), keys);
    // The next rewrite takes the next backup name.
    done = RewriteRecordFile(file, "", kSame);
    ASSERT_TRUE(done.Ok());
    EXPECT_EQ(done.backup, folder.path + "/BIZFEJ05.~01");
    EXPECT_EQ(Names(), (std::vector<std::string>{"BIZFEJ05.BDT", "BIZFEJ05.~00", "BIZFEJ05.~01", "KEPT.BDT",
                                                 "TEMPLATE.BDT"}));
}

// A copy short of a record never takes the place, whatever kept it out.
TEST_F(RewriteFixture, ACopyMissingARecordLeavesTheFileAsItWas) {
    // Numbers 1, 2, 3, 3, 4, …: a template whose number key is unique takes one of the two 3s only.
    Fill(40, [](int i) { return int32_t(i <= 3 ? i : i - 1); });
    Keep();
    engine::FileSpec unique = FixtureSpec();
    unique.keys[kNum].flags &= ~engine::kKeyDuplicates;
    ASSERT_EQ(Create(folder.path + "/UNIQUE.BDT", unique), 0);
    int seen = 0;
    const maintenance::TRecordMap refuseTenth = [&](std::vector<uint8_t>&) { return ++seen != 10; };
    struct {
        const char* what;
        std::string templatePath;
        maintenance::TRecordMap map;
        TRewriteResult::Step step;
        int16_t status;
    } cases[] = {
        {"a record the map refuses", "", refuseTenth, TRewriteResult::Step::Write, st::kInvalidRecordLength},
        {"an insert the copy's key refuses", folder.path + "/UNIQUE.BDT", kSame, TRewriteResult::Step::Write,
         st::kDuplicateKey},
        {"no template", folder.path + "/NONE.BDT", kSame, TRewriteResult::Step::Template, st::kFileNotFound},
    };
    for (const auto& c : cases) {
        const TRewriteResult result = RewriteRecordFile(file, c.templatePath, c.map);
        EXPECT_FALSE(result.Ok()) << c.what;
        EXPECT_EQ(result.step, c.step) << c.what;
        EXPECT_EQ(result.status, c.status) << c.what;
        if (c.step == TRewriteResult::Step::Write) {
            EXPECT_EQ(result.failed, 1) << c.what;
            EXPECT_EQ(result.copied, 39) << c.what;
        }
        ExpectAsKept();
        EXPECT_EQ(Names(), (std::vector<std::string>{"BIZFEJ05.BDT", "KEPT.BDT", "UNIQUE.BDT"})) << c.what;
    }
}

TEST_F(RewriteFixture, AFileInUseIsNotTouchedAndTakenBackupsGiveTheHundredth) {
    Fill(3);
    {
        File reader;
        ASSERT_EQ(reader.Open(file), 0);
        const TRewriteResult held = RewriteRecordFile(file, "", kSame);
        EXPECT_EQ(held.step, TRewriteResult::Step::Open);
        EXPECT_EQ(held.status, st::kFileLocked);
    }
    for (int n = 0; n < 100; ++n) {
        const std::string name = folder.path + "/BIZFEJ05.~" + char('0' + n / 10) + char('0' + n % 10);
        ASSERT_EQ(Create(name, FixtureSpec()), 0);
    }
    EXPECT_EQ(maintenance::FreeBackupName(file), folder.path + "/BIZFEJ05.~100");
    const TRewriteResult done = RewriteRecordFile(file, "", kSame);
    ASSERT_TRUE(done.Ok());
    EXPECT_EQ(CountRecords(folder.path + "/BIZFEJ05.~100"), 3);
    // With the hundredth taken too the swap is refused whole.
    const TRewriteResult refused = RewriteRecordFile(file, "", kSame);
    EXPECT_EQ(refused.step, TRewriteResult::Step::Replace);
    EXPECT_EQ(refused.status, st::kFileExists);
    EXPECT_FALSE(engine::RecordFileExists(folder.path + "/BIZFEJ05.~NEW"));
    EXPECT_EQ(CountRecords(file), 3);
}

// A child rewrites the file and is killed with half of it copied: the file
// is as before, and the next rewrite clears the half copy and completes.
TEST_F(RewriteFixture, ARewriteKilledAtHalfLosesNothingAndTheNextCompletes) {
    if (const char* role = std::getenv("REWRITE_CHILD")) {
        const TRewriteResult result = RewriteRecordFile(role, "", kSame, [](long copied) {
            if (copied == 10000) {
                ssize_t said = write(1, "#", 1);
                (void)said;
                pause();
            }
        });
        _exit(result.Ok() ? 0 : 1);
    }
    Fill(20000);
    Keep();
    testkit::TSelfChild child = testkit::StartSelf(
        {{"REWRITE_CHILD", file},
         {"GTEST_FILTER", "RewriteFixture.ARewriteKilledAtHalfLosesNothingAndTheNextCompletes"}});
    ASSERT_GT(child.pid, 0);
    char said = 0;  // past the test program's own output
    while (said != '#')
        ASSERT_EQ(read(child.output, &said, 1), 1);
    EXPECT_TRUE(engine::RecordFileExists(folder.path + "/BIZFEJ05.~NEW"));
    kill(child.pid, SIGKILL);
    waitpid(child.pid, nullptr, 0);
    close(child.output);
    close(child.input);
    ExpectAsKept();
    const TRewriteResult done = RewriteRecordFile(file, "", kSame);
    ASSERT_TRUE(done.Ok()) << done.status;
    EXPECT_EQ(done.copied, 20000);
    EXPECT_EQ(Names(), (std::vector<std::string>{"BIZFEJ05.BDT", "BIZFEJ05.~00", "KEPT.BDT"}));
}
