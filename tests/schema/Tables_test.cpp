// The registry and UGYV.BFL of the system's own tables.
#include "schema/Tables.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"

#include "SchemaTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <map>

using schematest::ReadBytes;
using schematest::Text;
using schematest::Word;

namespace {

struct Seg {
    int position, length;
    char type;
};

void ExpectSegments(const engine::KeySpec& key, std::initializer_list<Seg> expected)
{
    ASSERT_EQ(key.segments.size(), expected.size());
    size_t i = 0;
    for (const Seg& e : expected) {
        SCOPED_TRACE(i);
        EXPECT_EQ(key.segments[i].position, e.position);
        EXPECT_EQ(key.segments[i].length, e.length);
        EXPECT_EQ(key.segments[i].type, e.type);
        ++i;
    }
}

TEST(Tables, FindsATableByNameInAnyCase)
{
    const schema::TableDef* table = schema::FindTable("bizfej.bdt");
    ASSERT_NE(table, nullptr);
    EXPECT_STREQ(table->name, "BIZFEJ.BDT");
    EXPECT_TRUE(table->perYear);
    EXPECT_FALSE(schema::FindTable("SYSCFG.BDT")->perYear);
    EXPECT_EQ(schema::FindTable("BIZFEJ26.BDT"), nullptr);
    EXPECT_EQ(schema::FindTable("BIZFEJ"), nullptr);
}

TEST(Tables, VoucherHeaderKeysAreTheVoucherNumberPartnerReferenceAndFilingKeys)
{
    const engine::FileSpec& spec = schema::FindTable("BIZFEJ.BDT")->fileSpec;
    EXPECT_EQ(spec.recordLength, 161);
    ASSERT_EQ(spec.keys.size(), 17u);
    ExpectSegments(spec.keys[0], {{1, 1, 'b'}, {2, 8, 'c'}, {10, 3, 'b'}});
    EXPECT_FALSE(spec.keys[0].flags & engine::kKeyDuplicates);
    // The reference key takes the date3 part of hdatum, behind its century byte.
    ExpectSegments(spec.keys[5], {{18, 1, 'b'}, {19, 8, 'c'}, {28, 3, 'b'}});
    EXPECT_TRUE(spec.keys[5].flags & engine::kKeyDuplicates);
    ExpectSegments(spec.keys[7], {{77, 4, 'l'}});
    EXPECT_TRUE(spec.keys[7].flags & engine::kKeyDuplicates);
    // The number alone, and a partner's vouchers of one type by number.
    ExpectSegments(spec.keys[1], {{2, 8, 'c'}});
    ExpectSegments(spec.keys[2], {{1, 1, 'b'}, {45, 6, 'c'}, {2, 8, 'c'}});
    EXPECT_TRUE(spec.keys[2].flags & engine::kKeyDuplicates);
    // The foreign identifier.
    ExpectSegments(spec.keys[10], {{87, 25, 'c'}});
    EXPECT_TRUE(spec.keys[10].flags & engine::kKeyDuplicates);
    // The posting date: the date3 of kdatum, behind its century byte.
    ExpectSegments(spec.keys[6], {{52, 3, 'b'}});
    EXPECT_TRUE(spec.keys[6].flags & engine::kKeyDuplicates);
    // A type by fulfilment date; a collector's vouchers by partner; a freight
    // summary's by type.
    ExpectSegments(spec.keys[3], {{1, 1, 'b'}, {42, 3, 'b'}});
    ExpectSegments(spec.keys[12], {{112, 4, 'l'}, {45, 6, 'c'}});
    ExpectSegments(spec.keys[16], {{140, 4, 'l'}, {1, 1, 'b'}});
    // A type by posting date, by voucher date and by recording date.
    ExpectSegments(spec.keys[4], {{1, 1, 'b'}, {52, 3, 'b'}});
    ExpectSegments(spec.keys[8], {{1, 1, 'b'}, {10, 3, 'b'}});
    ExpectSegments(spec.keys[9], {{1, 1, 'b'}, {65, 3, 'b'}});
    for (int key : {4, 8, 9})
        EXPECT_TRUE(spec.keys[key].flags & engine::kKeyDuplicates) << key;
    for (int undefined : {11, 13, 14, 15})
        EXPECT_TRUE(spec.keys[undefined].segments.empty()) << undefined;
    EXPECT_EQ(offsetof(schema::BIZFEJ_Record, kdatum), 50u);
    EXPECT_EQ(offsetof(schema::BIZFEJ_Record, tura), 111u);
    EXPECT_EQ(offsetof(schema::BIZFEJ_Record, fuvarossz), 139u);
    EXPECT_EQ(offsetof(schema::BIZFEJ_Record, iktszam), 76u);
    EXPECT_EQ(offsetof(schema::BIZFEJ_Record, cegazon), 135u);
}

TEST(Tables, ItemRowKeysAreTheVoucherKeyAndLineAndThePartnersAccounts)
{
    const engine::FileSpec& spec = schema::FindTable("BIZTET.BDT")->fileSpec;
    EXPECT_EQ(spec.recordLength, 196);
    ASSERT_EQ(spec.keys.size(), 18u);
    ExpectSegments(spec.keys[0], {{1, 1, 'b'}, {2, 8, 'c'}, {10, 3, 'b'}, {13, 1, 'b'}});
    // An article's rows by fulfilment date.
    EXPECT_FALSE(spec.keys[0].flags & engine::kKeyDuplicates);
    ExpectSegments(spec.keys[7], {{74, 8, 'c'}, {22, 4, 'b'}});
    EXPECT_TRUE(spec.keys[7].flags & engine::kKeyDuplicates);
    // Partner, debit (key 10) or credit account (key 11), voucher date.
    ExpectSegments(spec.keys[10], {{26, 6, 'c'}, {34, 8, 'c'}, {10, 3, 'b'}});
    ExpectSegments(spec.keys[11], {{26, 6, 'c'}, {42, 8, 'c'}, {10, 3, 'b'}});
    // Partner, debit (key 13) or credit account (key 14), posting date: the partner cards.
    ExpectSegments(spec.keys[13], {{26, 6, 'c'}, {34, 8, 'c'}, {131, 3, 'b'}});
    ExpectSegments(spec.keys[14], {{26, 6, 'c'}, {42, 8, 'c'}, {131, 3, 'b'}});
    // Debit (key 1) or credit account (key 2), posting date without century.
    ExpectSegments(spec.keys[1], {{34, 8, 'c'}, {131, 3, 'b'}});
    ExpectSegments(spec.keys[2], {{42, 8, 'c'}, {131, 3, 'b'}});
    // The same over the second pair of accounts (fk3, fk4).
    ExpectSegments(spec.keys[3], {{50, 8, 'c'}, {131, 3, 'b'}});
    ExpectSegments(spec.keys[4], {{58, 8, 'c'}, {131, 3, 'b'}});
    // A voucher type's rows by article and posting date, and every row by posting date.
    ExpectSegments(spec.keys[5], {{1, 1, 'b'}, {74, 8, 'c'}, {131, 3, 'b'}});
    ExpectSegments(spec.keys[6], {{131, 3, 'b'}});
    // A job number's rows by posting date without century.
    ExpectSegments(spec.keys[8], {{153, 12, 'c'}, {131, 3, 'b'}});
    EXPECT_TRUE(spec.keys[8].flags & engine::kKeyDuplicates);
    // The on-line cost rows of a cost layer.
    ExpectSegments(spec.keys[17], {{190, 4, 'l'}});
    // A movement code's rows by voucher type.
    ExpectSegments(spec.keys[16], {{32, 2, 'w'}, {1, 1, 'b'}});
    // The rows of a fulfilment day, then the row key: the item cost prices.
    ExpectSegments(spec.keys[12], {{22, 4, 'b'}, {1, 1, 'b'}, {2, 8, 'c'}, {10, 3, 'b'}, {13, 1, 'b'}});
    // A storage box's rows by article and fulfilment date.
    ExpectSegments(spec.keys[9], {{174, 4, 'l'}, {74, 8, 'c'}, {22, 4, 'b'}});
    EXPECT_TRUE(spec.keys[9].flags & engine::kKeyDuplicates);
    EXPECT_EQ(offsetof(schema::BIZTET_Record, onkltg), 189u);
    EXPECT_EQ(offsetof(schema::BIZTET_Record, szoveg), 89u);
}

TEST(Tables, OwnCompanyKeyIsTheVersionNumber)
{
    const engine::FileSpec& spec = schema::FindTable("SYSCFG.BDT")->fileSpec;
    EXPECT_EQ(spec.recordLength, 466);
    ASSERT_EQ(spec.keys.size(), 1u);
    ExpectSegments(spec.keys[0], {{1, 4, 'l'}});
    EXPECT_FALSE(spec.keys[0].flags & engine::kKeyDuplicates);
}

// Holds for every table any later work adds.
TEST(Tables, FieldsFollowEachOtherWithoutGapsUpToTheRecordLength)
{
    for (const schema::TableDef& table : schema::AllTables()) {
        SCOPED_TRACE(table.name);
        int offset = 0;
        for (const schema::FieldDef& field : table.fields) {
            EXPECT_EQ(field.offset, offset) << field.name;
            offset += field.size;
        }
        EXPECT_EQ(offset, table.fileSpec.recordLength);
    }
}

// The program's UGYV.BFL and the knowledge base's KBAS.BFL together hold
// every table; the knowledge base's topic file is in both (the help reads it).
TEST(Dictionary, HoldsAnEntryForEveryTableWithItsFields)
{
    std::map<std::string, int> entries;
    for (const char* path : {UGYV_DICTIONARY_FILE, KBAS_DICTIONARY_FILE}) {
        SCOPED_TRACE(path);
        const std::vector<uint8_t> file = ReadBytes(path);
        ASSERT_EQ(file.size() % 10089, 0u);
        for (size_t t = 0; t < file.size() / 10089; ++t) {
            const std::vector<uint8_t> entry(file.begin() + 10089 * t, file.begin() + 10089 * (t + 1));
            const std::string name = Text(entry, 1, entry[0]);
            SCOPED_TRACE(name);
            ++entries[name];
            const schema::TableDef* table = schema::FindTable(name);
            ASSERT_NE(table, nullptr);
            int position = 1;
            for (size_t i = 0; i < table->fields.size() && i < 50; ++i) {
                const schema::FieldDef& f = table->fields[i];
                std::string dictionaryName = std::string(f.name).substr(0, 8);
                dictionaryName.resize(8, ' ');
                EXPECT_EQ(Text(entry, 6773 + 61 * i, 8), dictionaryName);
                EXPECT_EQ(entry[6773 + 61 * i + 8], f.type);
                EXPECT_EQ(entry[6773 + 61 * i + 9], f.count);
                EXPECT_EQ(f.offset + 1, position);
                position += f.size;
            }
        }
    }
    for (const schema::TableDef& table : schema::AllTables())
        EXPECT_EQ(entries[table.name], std::string(table.name) == "KBADAT.BDT" ? 2 : 1) << table.name;
}

TEST(Dictionary, OwnCompanyCaptionsAreCutToTheirWidthInCp1250)
{
    const std::vector<uint8_t> file = ReadBytes(UGYV_DICTIONARY_FILE);
    const auto tables = schema::AllTables();
    const auto syscfg = std::find_if(tables.begin(), tables.end(),
                                     [](const auto& t) { return std::string(t.name) == "SYSCFG.BDT"; });
    ASSERT_NE(syscfg, tables.end());
    const size_t entry = 10089 * (syscfg - tables.begin());
    EXPECT_EQ(Text(file, entry + 6773 + 61 * 3 + 10, 15), "C\xE9g neve:      ");       // field 4, cegnev
    EXPECT_EQ(Text(file, entry + 6773 + 61 * 8 + 10, 15), "P\xE9nzforgalmi je");     // field 9, bankszl1
    EXPECT_STREQ(syscfg->fields[8].caption, "Pénzforgalmi jelzőszám:");             // the registry keeps it whole
}

} // namespace
