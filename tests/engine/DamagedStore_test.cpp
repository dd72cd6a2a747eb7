// A store whose bytes were damaged behind the engine's back: records
// shorter than their definition, definitions that do not fit their record,
// an auto-increment key without a segment. Each answers a status, Check
// reports it, and nothing is read past its end.
#include "Fixture.h"

#include "engine/RecordFiles.h"

using namespace enginetest;
namespace op = engine::op;
namespace st = engine::status;

namespace {

// Writes the bytes as an SQL blob literal, high half of each byte first: 1f a0 becomes x'1fa0',
// and no bytes give x''.
std::string Hex(const std::vector<uint8_t>& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out = "x'";
    for (uint8_t b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out + "'";
}

// An extended step accepting every record and handing back all of it.
std::vector<uint8_t> TakeAll() {
    std::vector<uint8_t> d = {0, 0, 'E', 'G', 0, 0, 0, 0, 10, 0, 1, 0, sizeof(Rec), 0, 0, 0};
    // The length is set before the resize: it must be that of the 16 descriptor bytes, while the
    // rest of the 1024 is only room for the answer. Afterwards d.size() would be 1024, which is 0
    // in a byte.
    d[0] = uint8_t(d.size());
    d.resize(1024);
    return d;
}

} // namespace

// Runs once with three bytes and once with none, in a new store each time. Reads by key, step,
// position and percentage must all give the same status.
TEST(EngineDamagedStore, ARecordShorterThanItsDefinitionAnswersTheIoStatus) {
    const char* damages[] = {"x'010203'", "x''"};
    for (const char* bytes : damages) {
        SCOPED_TRACE(bytes);
        TempFolder folder;
        const std::string path = folder.path + "/FIX.BDT";
        ASSERT_EQ(Create(path, FixtureSpec()), 0);
        {
            File writer;
            ASSERT_EQ(writer.Open(path), 0);
            Rec r = MakeRec("A", 1, 1.5, "first");
            ASSERT_EQ(writer.Insert(r), 0);
        }
        DamageStore(folder.path, std::string("UPDATE \"FIX.BDT\" SET rec = ") + bytes);

        File file;
        ASSERT_EQ(file.Open(path), 0);
        Rec r{};
        EXPECT_EQ(file.Get(op::kGetFirst, r, kCodeNum), st::kIoError);
        EXPECT_EQ(file.Get(op::kStepFirst, r, 0), st::kIoError);
        const int32_t position = 1, share = 5000;
        // These two reads take their input, a position or a share, from the first four bytes of
        // the record buffer.
        std::memcpy(&r, &position, 4);
        EXPECT_EQ(file.Get(op::kGetDirect, r, 0), st::kIoError);
        std::memcpy(&r, &share, 4);
        EXPECT_EQ(file.Get(op::kGetByPercentage, r, 0), st::kIoError);
        EXPECT_EQ(file.Update(r), st::kInvalidPositioning);  // nothing damaged became current

        // The extended walk meets the damaged record after a sound one.
        Rec second = MakeRec("B", 2, 2.5, "second");
        // The new record is sound and comes last, so StepLast succeeds and gives the extended step
        // a place to start from; going back one record then meets the damaged one.
        ASSERT_EQ(file.Insert(second), 0);
        ASSERT_EQ(file.Get(op::kStepLast, r, 0), 0);
        std::vector<uint8_t> descriptor = TakeAll();
        EXPECT_EQ(file.Op(op::kStepPreviousExtended, descriptor, 0), st::kIoError);

        std::vector<std::string> problems;
        EXPECT_EQ(engine::CheckRecordFile(path, problems), st::kIoError);
        // Exactly one problem, because the second record fits its definition.
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find("position 1: record length"), std::string::npos) << problems[0];
    }
}

TEST(EngineDamagedStore, ADefinitionThatDoesNotFitItsRecordIsNotARecordFile) {
    engine::FileSpec pastTheEnd = FixtureSpec();
    pastTheEnd.keys[0].segments[1].position = 200;  // the record is 32 bytes
    engine::FileSpec noSegment = FixtureSpec();
    noSegment.keys[3].flags = engine::kKeyAutoIncrement;
    noSegment.keys[3].segments.clear();
    const engine::FileSpec* damages[] = {&pastTheEnd, &noSegment};
    for (const engine::FileSpec* damaged : damages) {
        TempFolder folder;
        const std::string path = folder.path + "/FIX.BDT";
        // Created with a sound definition and swapped afterwards, because Create itself refuses an
        // auto-increment key without a segment, as the next test shows.
        ASSERT_EQ(Create(path, FixtureSpec()), 0);
        DamageStore(folder.path, "UPDATE \"#defs\" SET spec = " + Hex(engine::EncodeFileSpec(*damaged)));
        File file;
        EXPECT_EQ(file.Open(path), st::kNotARecordFile);
        std::vector<std::string> problems;
        EXPECT_EQ(engine::CheckFolder(folder.path, problems), st::kIoError);
        ASSERT_FALSE(problems.empty());
        EXPECT_NE(problems[0].find("definition unreadable"), std::string::npos) << problems[0];
    }
}

// Exactly one segment is accepted: none and two are both refused, and the same key with only the
// four bytes at position 5 is created.
TEST(EngineDamagedStore, AnAutoIncrementKeyWithoutASegmentIsABadSpecification) {
    TempFolder folder;
    engine::FileSpec spec = FixtureSpec();
    spec.keys.push_back(Key(engine::kKeyAutoIncrement, {}));
    EXPECT_EQ(Create(folder.path + "/AUTO.BDT", spec), st::kInvalidKeyLength);
    spec.keys.back().segments = {Seg(5, 4, 'l'), Seg(1, 4, 'c')};
    EXPECT_EQ(Create(folder.path + "/AUTO.BDT", spec), st::kInvalidKeyLength);
    spec.keys.back().segments = {Seg(5, 4, 'l')};
    EXPECT_EQ(Create(folder.path + "/AUTO.BDT", spec), 0);
}
