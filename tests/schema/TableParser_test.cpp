/*
 * Checks how table files are read and what is generated from them. Each test writes small .tbl
 * texts into its own TempDir, or takes the stored fixture, and passes the path to ReadTableFile,
 * which returns a Table or throws SchemaError. Tables read this way go on to the dictionary entry
 * and the registry source, whose bytes and text are then examined. The refusal cases run twice,
 * once by a direct call and once through the generator executable, so that both the reason and the
 * exit status are covered.
 */
#include "schema/generator/CodeWriter.h"
#include "schema/generator/Dictionary.h"
#include "schema/generator/Generator.h"
#include "schema/generator/TableModel.h"

#include "SchemaTestSupport.h"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <sstream>
#include <sys/wait.h>

using schemagen::ReadTableFile;
using schemagen::SchemaError;
using schematest::TempDir;

namespace {

TEST(TableParser, GivesOffsetsSizesAndKeysOfTheFixture)
{
    const schemagen::Table t = ReadTableFile(FIXTURE_DIR "/FIXTURE.tbl");
    EXPECT_EQ(t.name, "FIXTURE.BDT");
    EXPECT_TRUE(t.perYear);
    EXPECT_TRUE(t.variableLength);
    struct Expected {
        const char* name;
        int offset, size;
    };
    // Each offset is the sum of the sizes before it: regi at 89 with 6 bytes puts szoveg at 95. A
    // size covers the whole array, so the two doubles of dupla count 16.
    const Expected expected[] = {
        {"kod", 0, 6},     {"nev", 6, 30},      {"nap", 36, 3},    {"db", 39, 1},       {"elojel", 40, 1},
        {"szam", 41, 2},   {"szo", 43, 4},      {"egesz", 47, 4},  {"valos", 51, 4},    {"dupla", 55, 16},
        {"penz", 71, 8},   {"hosszu", 79, 10},  {"regi", 89, 6},   {"szoveg", 95, 10},  {"bajt", 105, 1},
        {"res106", 106, 5}, {"default", 111, 1}, {"utolso", 112, 4},
    };
    // Stops the test on a different count, since the loop indexes expected by the table's own
    // field number.
    ASSERT_EQ(t.fields.size(), std::size(expected));
    for (size_t i = 0; i < t.fields.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(t.fields[i].name, expected[i].name);
        EXPECT_EQ(t.fields[i].offset, expected[i].offset);
        EXPECT_EQ(t.fields[i].size, expected[i].size);
    }

    ASSERT_EQ(t.keys.size(), 4u);
    // The list holds the defined keys one after another, so an index is not a key number: the
    // fourth entry is key 4.
    EXPECT_EQ(t.keys[3].number, 4);
    ASSERT_EQ(t.keys[3].segments.size(), 1u);
    // Offsets count from 0. nev covers bytes 6 to 35, and this segment takes 7 to 11 of them.
    EXPECT_EQ(t.keys[3].segments[0].offset, 7);  // inside nev
    EXPECT_EQ(t.keys[3].segments[0].length, 5);
    EXPECT_TRUE(t.keys[0].segments[1].descending);
    EXPECT_TRUE(t.keys[1].nullKey);
    EXPECT_EQ(t.keys[1].nullValue, 0x20);
}

struct Refusal {
    const char* id;
    const char* body;  // after "table T.BDT"
    const char* message;
};

// Names the case in test output instead of its bytes.
void PrintTo(const Refusal& refusal, std::ostream* out) { *out << refusal.id; }

// The limits are approached from more than one side: page size 1000 lies in the range but is no
// multiple of 512, while 16896 is 33 times 512 and fails only for being too large. In "segment
// outside record" the segment takes bytes 2 to 4, but a record of 4 bytes ends at byte 3.
const Refusal kRefusals[] = {
    {"check class past 3", "check-class 4\nrecord 1\nfield a c 1\n", "the check class must be 0..3"},
    {"page size off the 512 steps", "page-size 1000\nrecord 1\nfield a c 1\n",
     "the page size must be a multiple of 512 from 512 to 16384"},
    {"page size past 16384", "page-size 16896\nrecord 1\nfield a c 1\n",
     "the page size must be a multiple of 512 from 512 to 16384"},
    {"unknown type", "record 2\nfield a c 1\nfield b x 1\n", "T.tbl:4: unknown type letter 'x' of field 'b'"},
    {"duplicate field", "record 2\nfield a c 1\nfield a c 1\n", "T.tbl:4: duplicate field name 'a'"},
    {"same dictionary name", "record 2\nfield abcdefgh1 c 1\nfield abcdefgh2 c 1\n",
     "have the same dictionary name 'abcdefgh'"},
    {"missing field in key", "record 1\nfield a c 1\nkey 0 unique\n  seg b\n", "T.tbl:5: key 0 names a missing field 'b'"},
    {"key over 255 bytes", "record 300\nfield a c 200\nfield b c 100\nkey 2 unique\n  seg a\n  seg b\n",
     "key 2 is 300 bytes long; a key image holds at most 255"},
    {"key number 24", "record 1\nfield a c 1\nkey 24 unique\n  seg a\n", "a table has at most 24 keys"},
    {"17 segments",
     "record 1\nfield a c 1\nkey 0 duplicates\n"
     "  seg a\n  seg a\n  seg a\n  seg a\n  seg a\n  seg a\n  seg a\n  seg a\n"
     "  seg a\n  seg a\n  seg a\n  seg a\n  seg a\n  seg a\n  seg a\n  seg a\n  seg a\n",
     "key 0 has 17 segments; a key has at most 16"},
    {"record length", "record 10\nfield a c 4\nfield b l 1\n", "record length 10 declared, the fields make 8"},
    {"segment outside record", "record 4\nfield a c 4\nkey 0 unique\n  seg offset=2 length=3 type=c\n",
     "a segment of key 0 lies outside the record"},
    {"key twice", "record 1\nfield a c 1\nkey 0 unique\n  seg a\nkey 0 unique\n  seg a\n", "key 0 is defined twice"},
    {"key without segments", "record 1\nfield a c 1\nkey 0 unique\n", "key 0 has no segments"},
    {"uniqueness missing", "record 1\nfield a c 1\nkey 0 modifiable\n", "key 0 must say unique or duplicates"},
    {"autoincrement on text", "record 4\nfield a c 4\nkey 0 unique autoincrement\n  seg a\n",
     "it must be one segment of type i, l or w"},
    {"count over a byte", "record 256\nfield a c 256\n", "the count of field 'a' must be 1..255"},
    {"caption outside the code page", "record 1\nfield a c 1 caption=\"\xE2\x86\x92\"\n",
     "the caption of field 'a' holds a character that Windows-1250 lacks"},
    {"no record line", "field a c 1\n", "no 'record' line"},
    {"unknown line", "record 1\nfeld a c 1\n", "unknown line 'feld'"},
};

// Carries no state of its own; it only ties the list of cases to the two TEST_P bodies below.
class SchemaRefusal : public testing::TestWithParam<Refusal> {};

TEST_P(SchemaRefusal, ReadingThrowsTheReason)
{
    TempDir dir;
    const std::string path = dir.Write("T.tbl", std::string("table T.BDT\n") + GetParam().body);
    try {
        ReadTableFile(path);
        // Reached only when ReadTableFile returns without throwing, which means the faulty table
        // was accepted.
        FAIL() << "accepted";
    } catch (const SchemaError& e) {
        // Searches for a part of the text, because the full reason may also hold the file path or
        // line. A failure prints the whole reason.
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
}

// The build runs the executable: a refusal must fail the build with the
// reason and leave no output behind.
TEST_P(SchemaRefusal, GeneratorExitsNonZeroWithTheReasonAndWritesNothing)
{
    TempDir dir;
    // A valid table goes first on the command line, so a generator that wrote each table as soon
    // as it was read would leave the out folder behind and fail the last check.
    const std::string good = dir.Write("G.tbl", "table G.BDT\nrecord 1\nfield a c 1\n");
    const std::string bad = dir.Write("T.tbl", std::string("table T.BDT\n") + GetParam().body);
    const std::string out = (dir.path() / "out").string();
    // popen reads standard output only, so 2>&1 is needed to catch a reason printed to standard
    // error. The quotes keep a path with spaces in one argument.
    const std::string command = std::string("'") + SCHEMAGEN_PATH + "' '" + out + "' '" + good + "' '" + bad + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[256];
    // Reads to the end of the output before pclose, so the program can finish writing and its exit
    // status is its own.
    while (fgets(buffer, sizeof buffer, pipe))
        output += buffer;
    const int status = pclose(pipe);
    // WEXITSTATUS has a meaning only after a normal exit, so this comes first.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 0);
    EXPECT_NE(output.find(GetParam().message), std::string::npos) << output;
    EXPECT_FALSE(std::filesystem::exists(out));
}

// googletest accepts only letters, digits and underscores here, so "key over 255 bytes" becomes
// key_over_255_bytes. Two ids that become equal this way would clash, so they must differ in more
// than punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, SchemaRefusal, testing::ValuesIn(kRefusals), [](const auto& info) {
    std::string name = info.param.id;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
});

TEST(TableParser, RefusesATableDefinedInTwoFiles)
{
    TempDir dir;
    const std::string first = dir.Write("T.tbl", "table T.BDT\nrecord 1\nfield a c 1\n");
    // Both files must be called T.tbl, as a file named otherwise than its table is refused on its
    // own, so the second needs another folder. The extensions BDT and DAT differ, yet both define
    // table T.
    std::filesystem::create_directory(dir.path() / "other");
    const std::string second = dir.Write("other/T.tbl", "table T.DAT\nrecord 1\nfield a c 1\n");
    std::ostringstream errors;
    // Generate reports a refusal by returning 1 and writing the reason to the stream.
    EXPECT_EQ(schemagen::Generate((dir.path() / "out").string(), {first, second}, errors), 1);
    EXPECT_NE(errors.str().find("table T is defined in"), std::string::npos) << errors.str();
}

// The check class shares the entry's flags byte with the per-year and
// variable-length bits.
TEST(TableParser, TheCheckClassGoesBesideTheTableFlags)
{
    TempDir dir;
    const std::string path = dir.Write("T.tbl", "table T.BDT\nper-year\ncheck-class 2\nrecord 1\nfield a c 1\n");
    const auto entry = schemagen::dictionary::Entry(ReadTableFile(path));
    // The shift binds tighter than the bar, so this is kTablePerYear | 8: class 2 sits two bits
    // up, above the table flags.
    EXPECT_EQ(entry[schemagen::dictionary::kTableFlagsOffset], schemagen::dictionary::kTablePerYear | 2 << 2);
    const std::string plain = dir.Write("U.tbl", "table U.BDT\nrecord 1\nfield a c 1\n");
    EXPECT_EQ(schemagen::dictionary::Entry(ReadTableFile(plain))[schemagen::dictionary::kTableFlagsOffset], 0);
}

// A table's page size reaches both its dictionary entry and the definition
// its empty template is made by, so the two agree; none named leaves 0 in the
// entry and the engine's default in the definition.
TEST(TableParser, ThePageSizeGoesIntoTheEntryAndTheFileDefinition)
{
    TempDir dir;
    const auto sized = ReadTableFile(dir.Write("T.tbl", "table T.BDT\npage-size 2048\nrecord 1\nfield a c 1\n"));
    const auto entry = schemagen::dictionary::Entry(sized);
    EXPECT_EQ(schematest::Word(entry, schemagen::dictionary::kPageSizeOffset), 2048);
    EXPECT_NE(schemagen::RegistrySource({sized}).find("spec.pageSize = 2048;"), std::string::npos);
    const auto plain = ReadTableFile(dir.Write("U.tbl", "table U.BDT\nrecord 1\nfield a c 1\n"));
    EXPECT_EQ(schematest::Word(schemagen::dictionary::Entry(plain), schemagen::dictionary::kPageSizeOffset), 0);
    // With no page size in the table, the source must not mention pageSize at all; an assignment
    // of 0 would fail too.
    EXPECT_EQ(schemagen::RegistrySource({plain}).find("pageSize"), std::string::npos);
}

TEST(TableParser, RefusesAFileNamedOtherwiseThanItsTable)
{
    TempDir dir;
    const std::string path = dir.Write("T.tbl", "table U.BDT\nrecord 1\nfield a c 1\n");
    EXPECT_THROW(ReadTableFile(path), SchemaError);
}

TEST(Generator, LeavesUnchangedOutputsUntouched)
{
    TempDir dir;
    const std::string table = dir.Write("T.tbl", "table T.BDT\nrecord 1\nfield a c 1\n");
    const std::string out = (dir.path() / "out").string();
    std::ostringstream errors;
    ASSERT_EQ(schemagen::Generate(out, {table}, errors), 0) << errors.str();
    const auto header = std::filesystem::path(out) / "schema/records/T.h";
    const auto written = std::filesystem::last_write_time(header);
    // Sets the header's time back an hour, so that a rewrite shows even where file times are
    // coarse. Comparing with the time just written could miss a second write made at once.
    std::filesystem::last_write_time(header, written - std::chrono::hours(1));
    ASSERT_EQ(schemagen::Generate(out, {table}, errors), 0) << errors.str();
    EXPECT_EQ(std::filesystem::last_write_time(header), written - std::chrono::hours(1));
    // One table makes one dictionary entry, and an entry is 10089 bytes long.
    EXPECT_EQ(std::filesystem::file_size(std::filesystem::path(out) / "UGYV.BFL"), 10089u);
}

} // namespace
