// The dictionary entries at the byte offsets the record-file layer reads.
#include "schema/generator/Dictionary.h"
#include "schema/generator/TableModel.h"

#include "SchemaTestSupport.h"

#include <gtest/gtest.h>

using schematest::ReadBytes;
using schematest::Text;
using schematest::Word;

namespace {

// Size of one table's entry in bytes; the entries follow each other without a gap, so the second
// starts at offset 10089.
constexpr size_t kEntry = 10089;
// A key takes 281 bytes: 9 of its own and 16 segments of 17. The 24 keys from offset 29 end at 29
// + 24 * 281 = 6773, where the fields begin.
size_t KeyAt(int k) { return 29 + 281 * k; }
size_t SegmentAt(int k, int s) { return KeyAt(k) + 9 + 17 * s; }
// Fifty fields of 61 bytes fill 6773 to 9822, so the record length follows at 9823.
size_t FieldAt(int i) { return 6773 + 61 * (i - 1); }  // i from 1

class FixtureEntry : public testing::Test {
protected:
    // The build's own run of the generator on the fixture files.
    std::vector<uint8_t> file = ReadBytes(FIXTURE_DICTIONARY_FILE);
    // Cut from file, which must therefore be declared first. The min keeps the range valid when
    // the file is shorter than one entry.
    std::vector<uint8_t> entry{file.begin(), file.begin() + std::min(file.size(), kEntry)};
};

TEST_F(FixtureEntry, FileHoldsOneEntryPerTableInFileOrder)
{
    ASSERT_EQ(file.size(), 2 * kEntry);
    EXPECT_EQ(file[kEntry], 8);
    EXPECT_EQ(Text(file, kEntry + 1, 8), "WIDE.BDT");
}

TEST_F(FixtureEntry, NameIsAShortStringAtTheStart)
{
    EXPECT_EQ(entry[0], 11);
    EXPECT_EQ(Text(entry, 1, 11), "FIXTURE.BDT");
    // The length byte, 11 characters and 17 zeros make 29 bytes, reaching exactly to the first
    // key.
    EXPECT_EQ(Text(entry, 12, 17), std::string(17, '\0'));
}

TEST_F(FixtureEntry, KeysGiveSegmentPositionsLengthsAndTypes)
{
    struct Expected {
        int key, segment, position, length;
        char type;
    };
    // Positions count from 1 within the record. Field kod takes bytes 1 to 6 and nev 7 to 36, so
    // key 0 joins kod with the 3 bytes from 37.
    const Expected expected[] = {
        {0, 0, 1, 6, 'c'}, {0, 1, 37, 3, 'b'}, {1, 0, 7, 30, 'c'}, {3, 0, 48, 4, 'l'}, {4, 0, 8, 5, 'c'},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(testing::Message() << "key " << e.key << " segment " << e.segment);
        EXPECT_EQ(Word(entry, SegmentAt(e.key, e.segment)), e.position);
        EXPECT_EQ(Word(entry, SegmentAt(e.key, e.segment) + 2), e.length);
        EXPECT_EQ(entry[SegmentAt(e.key, e.segment) + 16], e.type);
    }
    // The 19 counts not written out are zero. Key 2 has no segments yet keeps its place, so a
    // key's number gives its offset even after a gap.
    const int segmentCounts[24] = {2, 1, 0, 1, 1};
    for (int k = 0; k < 24; ++k)
        EXPECT_EQ(entry[KeyAt(k) + 8], segmentCounts[k]) << "key " << k;
}

TEST_F(FixtureEntry, KeyFlagsLiveInTheBytesTheRecordLayerSkips)
{
    EXPECT_EQ(Word(entry, KeyAt(0)), 0x0002);  // modifiable
    EXPECT_EQ(Word(entry, KeyAt(1)), 0x0009);  // duplicates, null key
    EXPECT_EQ(entry[KeyAt(1) + 2], 0x20);      // its null byte
    EXPECT_EQ(Word(entry, KeyAt(3)), 0x0040);  // autoincrement, unique
    // Joins the modifiable bit 0x0002 of key 0 with 0x0001, which key 1 has as well.
    EXPECT_EQ(Word(entry, KeyAt(4)), 0x0003);
    EXPECT_EQ(entry[SegmentAt(0, 0) + 4], 0);
    // Direction is held per segment: key 0 rises on its first segment and falls on its second.
    EXPECT_EQ(entry[SegmentAt(0, 1) + 4], 1);  // descending
    EXPECT_EQ(Word(entry, 9823), 116);         // record length
    EXPECT_EQ(entry[9825], 0x03);              // variable length, per year
}

TEST_F(FixtureEntry, FieldsGiveNamesTypesCountsAndCp1250Texts)
{
    struct Expected {
        int index;
        const char* name;
        char type;
        int count;
        const char* caption;  // Windows-1250, blank-padded to 15
        const char* chooser;  // blank-padded to 12
    };
    // The literals are split after \xF3 because the d that follows would be read as another hex
    // digit. Longer texts are cut at the field width, as "Megnevez\xE9s hoss" is at 15 bytes.
    const Expected expected[] = {
        {1, "kod     ", 'c', 6, "K\xF3" "d            ", "K\xF3" "dja       "},
        {2, "nev     ", 'c', 30, "Megnevez\xE9s hoss", "N\xE9v \xE9s le\xEDr\xE1"},
        {10, "dupla   ", 'd', 2, "               ", "            "},
        {16, "res106  ", 'c', 5, "               ", "            "},
        {17, "default ", 'c', 1, "               ", "            "},
        {18, "utolso  ", 'c', 4, "               ", "            "},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.name);
        const size_t at = FieldAt(e.index);
        EXPECT_EQ(Text(entry, at, 8), e.name);
        EXPECT_EQ(entry[at + 8], e.type);
        EXPECT_EQ(entry[at + 9], e.count);
        EXPECT_EQ(Text(entry, at + 10, 15), e.caption);
        EXPECT_EQ(Text(entry, at + 27, 12), e.chooser);
    }
    EXPECT_EQ(Text(entry, FieldAt(19), 61), std::string(61, '\0'));  // the list ends here
}

TEST_F(FixtureEntry, GeneratorLibraryGivesTheSameBytes)
{
    const auto table = schemagen::ReadTableFile(FIXTURE_DIR "/FIXTURE.tbl");
    // Compares the whole entry, so it also covers bytes that the other tests do not look at.
    EXPECT_EQ(schemagen::dictionary::Entry(table), entry);
}

TEST(WideTable, DictionaryHoldsTheFirst50Fields)
{
    const std::vector<uint8_t> file = ReadBytes(FIXTURE_DICTIONARY_FILE);
    ASSERT_EQ(file.size(), 2 * kEntry);
    // The size check above guarantees that this second part is exactly one entry long.
    const std::vector<uint8_t> entry(file.begin() + kEntry, file.end());
    EXPECT_EQ(Text(entry, FieldAt(1), 8), "f01     ");
    EXPECT_EQ(Text(entry, FieldAt(50), 8), "f50     ");
    // A 51st field would start at 9823. The first 3 bytes there hold the record length and a flag
    // byte; the other 263, up to the entry's end at 10089, must be zero.
    EXPECT_EQ(Text(entry, 9823 + 3, 266 - 3), std::string(266 - 3, '\0'));  // no 51st field spills over
    // The key on the 55th field keeps its true position.
    EXPECT_EQ(Word(entry, SegmentAt(0, 0)), 55);
    EXPECT_EQ(entry[SegmentAt(0, 0) + 16], 'i');
}

} // namespace
