#include "base/records/DataDictionary.h"

#include "DictionaryBuilder.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrgIni.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class DataDictionaryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        PrgIni().ProgramDir = dir_.path() + u'/';
        dict::ClearCache();
    }
    void TearDown() override { dict::ClearCache(); }

    QString ProgramFile(const char* name) const { return dir_.path() + u'/' + QLatin1String(name); }

    TVarSet FieldsOf(const QString& table)
    {
        dict::EnsureLoaded();
        TVarSet fields;
        FillFieldList(dict::Entry(dict::FindEntry(table)), fields);
        return fields;
    }

    QTemporaryDir dir_;
};

TEST_F(DataDictionaryTest, FieldListHoldsPositionsSizesAndSafeNames)
{
    DictionaryBuilder()
        .Table("BIZFEJ.BDT", {{"btip", 'b', 1}, {"bszam", 'c', 8}, {"bdatum", 'b', 3},
                              {"osszeg", 'd', 1}, {"index", 'i', 1}, {"NAME.", 'l', 1},
                              {"ar", 'r', 1}, {"ext", 'e', 1}})
        .Write(ProgramFile("UGYV.BFL"));
    const TVarSet fields = FieldsOf(QStringLiteral("bizfej.bdt"));
    ASSERT_EQ(fields.Count, 8);
    struct Expected {
        const char* name;
        uint16_t position;
        uint16_t size;
        uint8_t engineType;
    };
    const Expected expected[] = {{"btip", 1, 1, 0},   {"bszam", 2, 8, 0},  {"bdatum", 10, 3, 0},
                                 {"osszeg", 13, 8, 2}, {"index_", 21, 2, 1}, {"NAME", 23, 4, 1},
                                 {"ar", 27, 6, 99},   {"ext", 33, 10, 2}};
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(fields.Items[i].Name, QLatin1String(expected[i].name));
        EXPECT_EQ(fields.Items[i].Position, expected[i].position);
        EXPECT_EQ(fields.Items[i].Size, expected[i].size);
        EXPECT_EQ(fields.Items[i].EngineType, expected[i].engineType);
    }
}

TEST_F(DataDictionaryTest, FieldListEndsAtFirstBlankNameAndHoldsFifty)
{
    std::vector<DictionaryBuilder::Field> fifty;
    static char names[50][8];
    for (int i = 0; i < 50; ++i) {
        std::snprintf(names[i], sizeof names[i], "f%d", i + 1);
        fifty.push_back({names[i], 'c', 1});
    }
    auto gap = fifty;
    gap[6].name = "";
    DictionaryBuilder().Table("FULL.BDT", fifty).Table("GAP.BDT", gap).Write(ProgramFile("UGYV.BFL"));
    EXPECT_EQ(FieldsOf(QStringLiteral("FULL.BDT")).Count, 50);
    EXPECT_EQ(FieldsOf(QStringLiteral("GAP.BDT")).Count, 6);
}

TEST_F(DataDictionaryTest, KeyFieldsNameOnlySegmentsThatStartAField)
{
    DictionaryBuilder()
        .Table("T.BDT", {{"a", 'c', 4}, {"b", 'c', 4}, {"c", 'w', 1}},
               {{{1, 4, 'c'}, {7, 2, 'c'}, {9, 2, 'w'}}})
        .Write(ProgramFile("UGYV.BFL"));
    dict::EnsureLoaded();
    const auto& entry = dict::Entry(dict::FindEntry(QStringLiteral("T.BDT")));
    TVarSet fields;
    FillFieldList(entry, fields);
    TKeyLayout layout;
    FillKeyLayout(entry, fields, 0, layout);
    ASSERT_EQ(layout.SegmentCount, 3);
    EXPECT_EQ(layout.Segments[1].Position, 7);
    EXPECT_EQ(layout.Segments[2].Type, 'w');
    ASSERT_EQ(layout.KeyFields.size(), 2u);  // the segment at 7 starts inside "b"
    EXPECT_EQ(layout.KeyFields[0].FieldNumber, 1);
    EXPECT_EQ(layout.KeyFields[1].FieldNumber, 3);
    EXPECT_EQ(layout.KeyFields[1].Position, 9);
}

TEST_F(DataDictionaryTest, TheTableNamesComeInTheirOrderUpToAShortEntry)
{
    EXPECT_TRUE(dict::ListDictionaryTables().isEmpty()) << "no file";
    DictionaryBuilder().Table("ZETA.BDT", {{"a", 'c', 1}}).Table("ALFA.BDT", {{"a", 'c', 1}}).Write(ProgramFile("UGYV.BFL"));
    QFile file(ProgramFile("UGYV.BFL"));
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write(QByteArray(100, '\x05'));
    file.close();
    EXPECT_EQ(dict::ListDictionaryTables(), (QStringList{QStringLiteral("ZETA.BDT"), QStringLiteral("ALFA.BDT")}));
}

TEST_F(DataDictionaryTest, FirstMatchWinsOverSpecialDictionary)
{
    DictionaryBuilder().Table("T.BDT", {{"main", 'c', 1}}).Write(ProgramFile("UGYV.BFL"));
    DictionaryBuilder().Table("T.BDT", {{"spec", 'c', 1}}).Table("S.BDT", {{"only", 'c', 1}})
        .Write(ProgramFile("SPEC.BFL"));
    EXPECT_EQ(FieldsOf(QStringLiteral("T.BDT")).Items[0].Name, QStringLiteral("main"));
    EXPECT_EQ(FieldsOf(QStringLiteral("S.BDT")).Items[0].Name, QStringLiteral("only"));
    EXPECT_EQ(dict::FindEntry(QStringLiteral("NONE.BDT")), 0);
}

TEST_F(DataDictionaryTest, GetFieldPositionReadsTheMainFile)
{
    DictionaryBuilder()
        .Table("BIZFEJ.BDT", {{"btip", 'b', 1}, {"bszam", 'c', 8}, {"datum", 'b', 3}})
        .Write(ProgramFile("UGYV.BFL"));
    EXPECT_EQ(dict::GetFieldPosition(QStringLiteral("BIZFEJ.BDT"), QStringLiteral("btip")), 1);
    EXPECT_EQ(dict::GetFieldPosition(QStringLiteral("bizfej.bdt"), QStringLiteral("datum")), 10);
    EXPECT_EQ(dict::GetFieldPosition(QStringLiteral("BIZFEJ.BDT"), QStringLiteral("DATUM")), 0);
    EXPECT_EQ(dict::GetFieldPosition(QStringLiteral("BIZFEJ.BDT"), QStringLiteral("nincs")), 0);
    EXPECT_EQ(dict::GetFieldPosition(QStringLiteral("MAS.BDT"), QStringLiteral("btip")), 0);
}

TEST_F(DataDictionaryTest, MissingOrBrokenFileRaisesAndIsTriedAgain)
{
    EXPECT_THROW(dict::EnsureLoaded(), EBorvikaIOException);
    QFile broken(ProgramFile("UGYV.BFL"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write(QByteArray(dict::kEntrySize + 10, '\0'));
    broken.close();
    EXPECT_THROW(dict::EnsureLoaded(), EBorvikaIOException);
    DictionaryBuilder().Table("T.BDT", {{"a", 'c', 1}}).Write(ProgramFile("UGYV.BFL"));
    dict::EnsureLoaded();
    EXPECT_EQ(dict::FindEntry(QStringLiteral("T.BDT")), 1);
}

} // namespace
