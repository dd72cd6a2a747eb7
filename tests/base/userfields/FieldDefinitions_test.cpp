/*
 * Checks the text form of field definitions, the sizes of the type letters and the choice lists
 * read from artsort.par. MakeFieldDef builds the records, FieldDefText turns them into Key=value
 * lines and ParseFieldDefText turns such lines back, so each direction is checked alone and both
 * together. The choice-list tests first write a parameter file into the company folder of a test
 * installation and then read its sections by field code.
 */
#include "base/userfields/FieldDefinitions.h"

#include "base/core/Exceptions.h"
#include "tests/base/userfields/UserFieldsKit.h"
#include "tests/kit/TestRecords.h"

#include <QFile>

namespace {

// Covers the whole record, so the bytes behind a short caption count too. This works because
// MakeFieldDef starts from a zeroed TFieldDef.
QByteArray Bytes(const TFieldDef& def) { return QByteArray(reinterpret_cast<const char*>(&def), sizeof def); }

TEST(FieldDefTextTest, WhatTheWriterWritesTheReaderReadsBack)
{
    TFieldDef first = MakeFieldDef({.Table = "KXR", .Index = 0, .Code = "NEV", .Type = 's', .Max = 30,
                                    .Sheet = "Fő adatok", .Caption = "Név", .TabOrder = 3, .X = 12, .Y = 40,
                                    .Mask = "!>aaa", .PostScript = "Ft"});
    // TDefSpec has no member for CaptionS, so it is set by hand; a nonzero value shows whether the
    // text carries it.
    first.CaptionS = 5;
    const TFieldDef second = MakeFieldDef({.Table = "KXR", .Index = 1, .Code = "DAT", .Type = 'y', .Max = 10,
                                           .Sheet = "Egyéb", .Caption = "Dátum", .TabOrder = -1, .Dec = 2});
    const std::vector<TFieldDef> read = ParseFieldDefText(FieldDefText({first, second}));
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(Bytes(read[0]), Bytes(first));
    EXPECT_EQ(Bytes(read[1]), Bytes(second));
}

TEST(FieldDefTextTest, TheLineOrderOfTheWriterIsFixed)
{
    const TFieldDef def = MakeFieldDef({.Table = "KXR", .Index = 2, .Code = "AB", .Type = 'd', .Max = 8,
                                        .Sheet = "Lap", .Caption = "Ár", .TabOrder = 4, .X = 5, .Y = 6, .Dec = 2});
    // Filename, Azon, Sheet and Mask keep their padding spaces, so AB is written as three
    // characters, while Caption and Ps have their own length. The caption is in code page 1250,
    // where Á is the byte C1, and a blank line closes the record.
    const QByteArray expected = "Filename=KXR     \r\nIndex=2\r\nCaption=\xC1r\r\nPs=\r\nCw=80\r\nPsw=30\r\nEw=100\r\n"
                                "X=5\r\nY=6\r\nMax=8\r\nAzon=AB \r\nTip=d\r\nDec=2\r\nTabOrder=4\r\n"
                                "Sheet=Lap                 \r\nCaptionS=0\r\n"
                                "Mask=                                        \r\n\r\n";
    EXPECT_EQ(FieldDefText({def}), expected);
}

// The last line of a file counts even when no line break follows it.
TEST(FieldDefTextTest, TheLastLineIsTakenWithOrWithoutALineBreak)
{
    const struct {
        const char* Id;
        QByteArray Text;
    } cases[] = {
        {"no break", "Azon=ABC\r\nTip=s"},
        {"CR LF", "Azon=ABC\r\nTip=s\r\n"},
        {"LF", "Azon=ABC\nTip=s\n"},
        {"record end", "Azon=ABC\r\nTip=s\r\n\r\n"},
    };
    for (const auto& c : cases) {
        const std::vector<TFieldDef> defs = ParseFieldDefText(c.Text);
        ASSERT_EQ(defs.size(), 1u) << c.Id;
        EXPECT_EQ(defs[0].Tip, 's') << c.Id;
        EXPECT_EQ(DefCode(defs[0]), "ABC") << c.Id;
    }
}

TEST(FieldDefTextTest, TheReaderTakesKeysAsWrittenInAnyOrder)
{
    // Index=300 does not fit the byte and wraps to 300 - 256 = 44, Azon=ABCDE keeps its first
    // three characters, and the spaces around the 44 of Cw are dropped. The blank line ends the
    // first record, so Azon=XY starts a second one.
    const QByteArray text = "\r\n"  // an empty record first is skipped
                            "Tip=f\r\nSheet=Oldal\r\nIndex=300\r\nCaptionS=9\r\ncaption=kisbetűs\r\n"
                            "Unknown=1\r\nMax=12x\r\nCw= 44 \r\nAzon=ABCDE\r\nFilename=KXR\r\n"
                            "Caption=" + QByteArray(45, 'c') + "\r\nTabOrder=-1\r\n\r\n"
                            "Azon=XY\r\n";
    const std::vector<TFieldDef> defs = ParseFieldDefText(text);
    ASSERT_EQ(defs.size(), 2u);
    const TFieldDef& def = defs[0];
    EXPECT_EQ(QByteArray(def.Filename, 8), "KXR     ");
    EXPECT_EQ(def.Index, 300 % 256);
    EXPECT_EQ(def.CaptionS, 9);
    EXPECT_EQ(Unpacked(def.Max), 0) << "text that is not a number gives 0";
    EXPECT_EQ(Unpacked(def.Cw), 44);
    EXPECT_EQ(def.TabOrder, -1);
    EXPECT_EQ(DefCode(def), "ABC");
    EXPECT_EQ(DefSheet(def), QStringLiteral("Oldal").leftJustified(20, u' '));
    EXPECT_EQ(DefCaption(def), QString(40, u'c')) << "\"caption=\" is another key; the caption is cut to 40";
    EXPECT_EQ(Unpacked(def.Ew), 0) << "a missing key leaves the field 0";
    EXPECT_EQ(DefCode(defs[1]), "XY ");
}

TEST(FieldDefTextTest, AFileThatCannotBeOpenedRaisesWithItsName)
{
    const QString name = QStringLiteral("/nonexistent/form.umf");
    try {
        ReadFieldDefFile(name);
        FAIL() << "no exception";
    } catch (const EBorvikaIOException& e) {
        EXPECT_TRUE(e.Message().endsWith(QStringLiteral(": ") + name)) << e.Message().toStdString();
        // 2 is the system's error number for a file that does not exist.
        EXPECT_TRUE(e.Message().contains(QStringLiteral("(2)"))) << e.Message().toStdString();
    }
}

TEST(FieldDefTypesTest, EachTypeLetterHasItsStoredSize)
{
    // With Max 10 a text takes a length byte and ten characters, 11 bytes, while d takes the 8
    // bytes of a double and y a date of 4. An unknown letter gives 0: it has no stored value.
    const struct {
        char Type;
        int Size;
        bool Text;
        bool List;
    } cases[] = {
        {'d', 8, false, false}, {'y', 4, false, false}, {'s', 11, true, false}, {'r', 11, true, false},
        {'f', 11, true, false}, {'e', 11, true, false}, {'c', 11, true, true},  {'u', 11, true, true},
        {'z', 11, true, true},  {'k', 11, true, true},  {'m', 11, true, true},  {'b', 11, true, true},
        {'p', 11, true, true},  {'x', 0, false, false}, {' ', 0, false, false}, {'\0', 0, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UserValueSize(c.Type, 10), c.Size) << c.Type;
        EXPECT_EQ(IsUserTextType(c.Type), c.Text) << c.Type;
        EXPECT_EQ(IsUserListType(c.Type), c.List) << c.Type;
    }
}

class ChoiceListTest : public ::testing::Test {
protected:
    void Write(const QString& name, const QByteArray& text)
    {
        installation_.WriteFile(installation_.CompanyDir() + name, text);
    }
    QStringList Read(const char* code) { return ReadUserChoiceList(installation_.CompanyDir(), code); }

    // googletest makes a new fixture object for each test; NoFileGivesNoItems relies on starting
    // without the file the other test wrote.
    TTestInstallation installation_;
};

TEST_F(ChoiceListTest, TheItemsOfTheCodesSectionInFileOrder)
{
    // "\xA0" is á in the DOS letters, "\x82" é.
    Write(QStringLiteral("artsort.par"),
          "[AB]\r\nrossz\r\n[END]\r\n[ABC]\r\nels\xA0\r\n\r\nm\x82sik\r\n[END]\r\n[XY]\r\n[END]\r\n[LST]\r\negy\r\nutols\xA2");
    // [AB] stands before [ABC] to show that the whole section name is compared, and a code padded
    // to three characters still finds [AB]. The blank line inside [ABC] is an item of its own,
    // letter case counts, and [LST] ends with the file instead of [END].
    const struct {
        const char* Code;
        QStringList Items;
    } cases[] = {
        {"ABC", {QStringLiteral("elsá"), QString(), QStringLiteral("mésik")}},
        {"AB ", {QStringLiteral("rossz")}},
        {"XY", {}},
        {"LST", {QStringLiteral("egy"), QStringLiteral("utolsó")}},  // the file's last line is an item too
        {"abc", {}},
        {"NIN", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Read(c.Code), c.Items) << c.Code;
}

TEST_F(ChoiceListTest, NoFileGivesNoItems)
{
    EXPECT_TRUE(Read("ABC").isEmpty());
}

}  // namespace
