// The generated record structs: their size and offset checks compile, and
// they give the layouts the stored files have.
#include "schema/records/FIXTURE.h"
#include "schema/records/SYSCFG.h"
#include "schema/records/WIDE.h"
#include "schema/generator/TableModel.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <type_traits>

namespace {

using schema::FIXTURE_Record;
using schema::SYSCFG_Record;
using schema::WIDE_Record;

// The type checks are static_asserts, so a wrong member type stops the build; only the table name
// is compared when the test runs.
TEST(Records, FixtureMembersHaveTheTypesOfTheirLetters)
{
    // is_same_v compares the whole type, array length and signedness included: char[5] or
    // uint8_t[6] would fail here just as a different element type would.
    static_assert(std::is_same_v<decltype(FIXTURE_Record::kod), char[6]>);
    static_assert(std::is_same_v<decltype(FIXTURE_Record::nap), uint8_t[3]>);
    static_assert(std::is_same_v<decltype(FIXTURE_Record::db), uint8_t>);
    static_assert(std::is_same_v<decltype(FIXTURE_Record::elojel), int8_t>);
    static_assert(std::is_same_v<decltype(FIXTURE_Record::szam), int16_t>);
    static_assert(std::is_same_v<decltype(FIXTURE_Record::szo), uint16_t[2]>);
    static_assert(std::is_same_v<decltype(FIXTURE_Record::egesz), int32_t>);
    static_assert(std::is_same_v<decltype(FIXTURE_Record::valos), float>);
    static_assert(std::is_same_v<decltype(FIXTURE_Record::dupla), double[2]>);
    // The eight bytes of penz are a raw array and not a number type, so a reader of the record has
    // to convert them itself. The same goes for hosszu and regi.
    static_assert(std::is_same_v<decltype(FIXTURE_Record::penz), uint8_t[8]>);
    static_assert(std::is_same_v<decltype(FIXTURE_Record::hosszu), uint8_t[10]>);
    static_assert(std::is_same_v<decltype(FIXTURE_Record::regi), uint8_t[6]>);
    static_assert(std::is_same_v<decltype(FIXTURE_Record::res106), char[5]>);
    // The table file calls this field "default", a C++ keyword, hence the underscore in the
    // struct. A count of 1 gives a plain char, not char[1].
    static_assert(std::is_same_v<decltype(FIXTURE_Record::default_), char>);
    EXPECT_STREQ(FIXTURE_Record::kTableName, "FIXTURE.BDT");
}

TEST(Records, StructOffsetsAreThoseOfTheFieldList)
{
    const schemagen::Table t = schemagen::ReadTableFile(FIXTURE_DIR "/FIXTURE.tbl");
    // Must stay in the order of the fields in FIXTURE.tbl, because the loop below pairs the two
    // lists by index alone.
    const size_t offsets[] = {
        offsetof(FIXTURE_Record, kod),    offsetof(FIXTURE_Record, nev),      offsetof(FIXTURE_Record, nap),
        offsetof(FIXTURE_Record, db),     offsetof(FIXTURE_Record, elojel),   offsetof(FIXTURE_Record, szam),
        offsetof(FIXTURE_Record, szo),    offsetof(FIXTURE_Record, egesz),    offsetof(FIXTURE_Record, valos),
        offsetof(FIXTURE_Record, dupla),  offsetof(FIXTURE_Record, penz),     offsetof(FIXTURE_Record, hosszu),
        offsetof(FIXTURE_Record, regi),   offsetof(FIXTURE_Record, szoveg),   offsetof(FIXTURE_Record, bajt),
        offsetof(FIXTURE_Record, res106), offsetof(FIXTURE_Record, default_), offsetof(FIXTURE_Record, utolso),
    };
    // Has to be an ASSERT: the loop runs to t.fields.size() and would read past the end of offsets
    // if the table had more fields.
    ASSERT_EQ(t.fields.size(), std::size(offsets));
    for (size_t i = 0; i < t.fields.size(); ++i)
        EXPECT_EQ(static_cast<size_t>(t.fields[i].offset), offsets[i]) << t.fields[i].name;
    // Equal sizes rule out padding at the end: utolso starts at 112 and has 4 bytes, so the record
    // ends at 116.
    EXPECT_EQ(sizeof(FIXTURE_Record), static_cast<size_t>(t.recordLength));
}

TEST(Records, WideStructHoldsEveryField)
{
    EXPECT_EQ(sizeof(WIDE_Record), 56u);
    // f54 and last are neighbours at 53 and 54, which leaves bytes 54 and 55 of the 56 to last.
    EXPECT_EQ(offsetof(WIDE_Record, f54), 53u);
    EXPECT_EQ(offsetof(WIDE_Record, last), 54u);
}

TEST(Records, OwnCompanyRecordHasItsStoredLayout)
{
    EXPECT_EQ(sizeof(SYSCFG_Record), 466u);
    // The expected offsets are written out and not read from the table file, so a change that
    // moves the table and the struct together still fails here.
    const std::pair<size_t, size_t> offsets[] = {
        {offsetof(SYSCFG_Record, verzio), 0},    {offsetof(SYSCFG_Record, felhasz), 4},
        {offsetof(SYSCFG_Record, mentido), 8},   {offsetof(SYSCFG_Record, cegnev), 16},
        {offsetof(SYSCFG_Record, irszam), 96},   {offsetof(SYSCFG_Record, varos), 104},
        {offsetof(SYSCFG_Record, utca), 164},    {offsetof(SYSCFG_Record, banknev), 224},
        {offsetof(SYSCFG_Record, bankszl1), 284}, {offsetof(SYSCFG_Record, bankszl2), 300},
        {offsetof(SYSCFG_Record, adoszam), 316}, {offsetof(SYSCFG_Record, tbszam), 329},
        {offsetof(SYSCFG_Record, kezdho), 342},  {offsetof(SYSCFG_Record, kezdnap), 343},
        {offsetof(SYSCFG_Record, vegho), 344},   {offsetof(SYSCFG_Record, vegnap), 345},
        {offsetof(SYSCFG_Record, euadosz), 346}, {offsetof(SYSCFG_Record, cegazon), 366},
        {offsetof(SYSCFG_Record, adoazon), 370}, {offsetof(SYSCFG_Record, res380), 380},
    };
    for (const auto& [actual, expected] : offsets)
        EXPECT_EQ(actual, expected);
    // Agrees with the offsets above: cegnev runs from 16 to irszam at 96, which is 80 bytes.
    EXPECT_EQ(sizeof(SYSCFG_Record::cegnev), 80u);
    EXPECT_EQ(sizeof(SYSCFG_Record::euadosz), 20u);
    // The last member closes the record: 380 + 86 = 466.
    EXPECT_EQ(sizeof(SYSCFG_Record::res380), 86u);
}

} // namespace
