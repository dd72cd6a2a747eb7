// A table may leave key numbers undefined (a key without segments) so that
// the keys after it keep the numbers their callers use.
#include "EngineTestKit.h"

namespace {

using namespace enginetest;

struct UndefinedKeyRow {
    char code[4];
    int32_t group;
};

TEST(UndefinedKey, KeepsTheNumbersOfTheKeysAfterIt)
{
    TempFolder folder{TempFolder::Workstation};
    engine::FileSpec spec;
    spec.recordLength = sizeof(UndefinedKeyRow);
    spec.keys = {Key(engine::kKeyModifiable, {Seg(1, 4, 'c')}), Key(engine::kKeyModifiable, {}),
                 Key(engine::kKeyModifiable | engine::kKeyDuplicates, {Seg(5, 4, 'l')})};
    const std::string path = folder.path + "/UNDEF.BDT";
    ASSERT_EQ(Create(path, spec), 0);

    File file;
    ASSERT_EQ(file.Open(path), 0);
    UndefinedKeyRow rows[] = {{{'B', ' ', ' ', ' '}, 2}, {{'A', ' ', ' ', ' '}, 1}};
    for (UndefinedKeyRow& row : rows)
        ASSERT_EQ(file.Insert(row), 0);

    UndefinedKeyRow read{};
    EXPECT_EQ(file.Get(engine::op::kGetFirst, read, 1), engine::status::kInvalidKeyNumber);
    ASSERT_EQ(file.Get(engine::op::kGetFirst, read, 2), 0);
    EXPECT_EQ(read.group, 1);

    uint8_t stat[1065] = {};
    ASSERT_EQ(file.Op(engine::op::kStat, stat, sizeof stat, 0), 0);
    EXPECT_EQ(stat[4], 3);  // the undefined key still counts
}

} // namespace
