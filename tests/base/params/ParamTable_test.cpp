/*
 * Checks how a parameter file is chosen, read into the global ParamTable and converted by
 * ParamValue into the caller's variable. The year and user number in PrgIni() decide which file is
 * taken, and the user number together with the group membership callback decides which sections
 * count, so both are set before loading. All three are global state, which is why the fixture sets
 * up the table and clears the table and callback afterwards.
 */
#include "base/params/ParamTable.h"

#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "tests/kit/TestInstallation.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <cstring>

namespace {

class ParamTableTest : public ::testing::Test {
protected:
    ParamTableTest()
    {
        PrgIni().YearText = QStringLiteral("26");
        PrgIni().UserNumber = 12;
        ParamTable = CreateParamTable(ParamTableSystemRecords);
    }
    // The table and the callback are global and would otherwise carry over into the next test.
    ~ParamTableTest() override
    {
        ParamTable.reset();
        SetParamGroupMembership({});
    }

    void WriteLines(const QString& name, const QStringList& lines)
    {
        installation_.WriteParameterFile(installation_.CompanyDir(), name, lines);
    }
    // Loading goes through the choice of file, so SYSTEM.INI is read only while no file for the
    // year or user lies beside it.
    void Load(const QStringList& lines)
    {
        WriteLines(QStringLiteral("SYSTEM.INI"), lines);
        LoadParamTable(installation_.CompanyDir(), QStringLiteral("SYSTEM"));
    }
    // The value as a short string of capacity 200; "<none>" for a missing key.
    static QString Text(const QString& key)
    {
        // Byte 0 holds the length and the text starts at byte 1, hence 201 bytes for 200
        // characters.
        unsigned char text[201] = {};
        if (!ParamValue(key, text, 's', 201))
            return QStringLiteral("<none>");
        return FromCp1250(QByteArrayView(reinterpret_cast<const char*>(text + 1), text[0]));
    }

    TTestInstallation installation_;
};

struct FileChoiceCase {
    const char* id;
    QStringList present;
    const char* chosen;
};

TEST_F(ParamTableTest, FileChoiceOrder)
{
    // The year text is appended to the name and the user number becomes a three-digit extension,
    // so 26 and 12 give SYSTEM26.012. Year with user goes first, then year, then user, then the
    // common file. With none present the common name still comes back, so a returned path need not
    // exist.
    const FileChoiceCase cases[] = {
        {"all four", {"SYSTEM26.012", "SYSTEM26.INI", "SYSTEM.012", "SYSTEM.INI"}, "SYSTEM26.012"},
        {"year file", {"SYSTEM26.INI", "SYSTEM.012", "SYSTEM.INI"}, "SYSTEM26.INI"},
        {"user file", {"SYSTEM.012", "SYSTEM.INI"}, "SYSTEM.012"},
        {"common file", {"SYSTEM.INI"}, "SYSTEM.INI"},
        {"other user and year", {"SYSTEM25.012", "SYSTEM26.007", "SYSTEM.INI"}, "SYSTEM.INI"},
        {"letter case of the name", {"system26.012", "SYSTEM.INI"}, "system26.012"},
        {"none: the last candidate", {}, "SYSTEM.INI"},
    };
    for (const FileChoiceCase& c : cases) {
        // A new installation for each case keeps the files of an earlier case from being chosen.
        TTestInstallation installation;
        PrgIni().YearText = QStringLiteral("26");
        PrgIni().UserNumber = 12;
        for (const QString& name : c.present)
            installation.WriteParameterFile(installation.CompanyDir(), name, {QStringLiteral("x=1")});
        const QString expected = installation.CompanyDir() + QString::fromLatin1(c.chosen);
        EXPECT_EQ(ParamFileName(installation.CompanyDir(), QStringLiteral("SYSTEM")), expected) << c.id;
        EXPECT_EQ(ParamFileName(installation.CompanyDir(), QStringLiteral("SYSTEM.INI")), expected) << c.id;
    }
}

struct SectionCase {
    const char* id;
    int user;
    QList<int> groupsOfUser;
    QStringList lines;
    const char* key;
    const char* value;
};

TEST_F(ParamTableTest, UserAndGroupSectionsOverrideTheCommonPart)
{
    const QStringList twoSections = {
        "a=common", "b=common", "[user.007]", "a=seven", "c=seven", "[user.012]", "a=twelve", "x=end"};
    // A section counts if its number is the user's own or that of a group the user is in. For user
    // 7 in group 12, key a is "seven": the own section wins although the group's stands later. For
    // user 5 in groups 7 and 12 the later section wins, giving "twelve".
    const SectionCase cases[] = {
        {"own section wins", 7, {}, twoSections, "a", "seven"},
        {"own section adds", 7, {}, twoSections, "c", "seven"},
        {"common kept", 7, {}, twoSections, "b", "common"},
        {"other section not read", 7, {}, twoSections, "x", "<none>"},
        {"no section: common only", 3, {}, twoSections, "a", "common"},
        {"no section: nothing of them", 3, {}, twoSections, "c", "<none>"},
        {"group section", 5, {12}, twoSections, "a", "twelve"},
        {"later of two groups", 5, {7, 12}, twoSections, "a", "twelve"},
        {"own section before group", 7, {12}, twoSections, "a", "seven"},
        {"header on the last line", 12, {}, {"a=common", "[user.012]"}, "a", "common"},
        {"own section at the end", 12, {}, {"a=common", "[user.012]", "a=twelve"}, "a", "twelve"},
    };
    for (const SectionCase& c : cases) {
        PrgIni().UserNumber = c.user;
        const QList<int> groups = c.groupsOfUser;
        // The callback is kept and called later, so it captures copies and does not refer to the
        // loop's case.
        SetParamGroupMembership([groups, user = c.user](int group, int member) {
            return member == user && groups.contains(group);
        });
        // With a new table, a key left by the case before cannot answer for this one.
        ParamTable = CreateParamTable(ParamTableSystemRecords);
        Load(c.lines);
        EXPECT_EQ(Text(QString::fromLatin1(c.key)), QString::fromUtf8(c.value)) << c.id;
    }
}

TEST_F(ParamTableTest, LineSyntax)
{
    // The key is written in DOS code page bytes but looked up below as ordinary text, so the
    // loader has to convert it.
    QByteArray dosKey = Cp1250ToDos(ToCp1250(u"ügyf"));
    installation_.WriteFile(installation_.CompanyDir() + QStringLiteral("SYSTEM.INI"),
                            "plain=value | a comment\r\n"
                            "formula=a=b|c\r\n"
                            "  ABCDEFGHIJKL=cut\r\n"
                            "longkey123456=ten\r\n"
                            "Case=upper\r\n"
                            "case=lower\r\n"
                            "twice=first\r\n"
                            "twice=second\r\n"
                            + dosKey + "=dos\r\n"
                            "spaces=  both  \r\n");
    LoadParamTable(installation_.CompanyDir(), QStringLiteral("SYSTEM"));
    EXPECT_EQ(Text("plain"), "value");
    // Only the first equals sign separates key and value, and the bar ends the value.
    EXPECT_EQ(Text("formula"), "a=b");
    // The key is cut to ten characters before its spaces are trimmed: two leading spaces leave
    // room for ABCDEFGH. The lookup cuts its own key to ABCDEFGHIJ, which does not match. Without
    // leading spaces both sides cut to longkey123 and meet.
    EXPECT_EQ(Text("ABCDEFGH"), "cut");
    EXPECT_EQ(Text("ABCDEFGHIJKL"), "<none>");
    EXPECT_EQ(Text("longkey123"), "ten");
    EXPECT_EQ(Text("longkey123456"), "ten");
    EXPECT_EQ(Text("Case"), "upper");
    EXPECT_EQ(Text("case"), "lower");
    EXPECT_EQ(Text("twice"), "second");
    EXPECT_EQ(Text(QStringLiteral("ügyf")), "dos");
    // Leading spaces of a value are kept, trailing ones dropped.
    EXPECT_EQ(Text("spaces"), "  both");
}

TEST_F(ParamTableTest, TypeLetters)
{
    Load({"yes= igen ", "Yes=Igen", "byte=300", "neg=-5", "word=70000", "real=12.5", "single= 0.25 ",
          "bad=12x", "empty=", "text=ab", "long=" + QString(30, u'x') + "     tail", "zero=99"});
    // Starts at 7 so that a value really written can be told from one left alone.
    unsigned char flag = 7;
    EXPECT_TRUE(ParamValue("yes", &flag, 'a', 1));
    EXPECT_EQ(flag, 1);
    ParamValue("Yes", &flag, 'a', 1);
    // Only lower-case "igen", with spaces around it ignored, counts as true; "Igen" writes 0.
    EXPECT_EQ(flag, 0);

    unsigned char byte = 0;
    ParamValue("byte", &byte, 'b', 1);
    // Numbers too large for the target wrap instead of being refused or clamped: 300 becomes 44
    // and 70000 becomes 4464.
    EXPECT_EQ(byte, 300 & 0xFF);
    std::uint16_t word = 0;
    ParamValue("word", &word, 'w', 2);
    EXPECT_EQ(word, 70000 & 0xFFFF);
    std::int32_t whole = 0;
    ParamValue("neg", &whole, 'i', 4);
    EXPECT_EQ(whole, -5);
    double real = 0;
    ParamValue("real", &real, 'd', 8);
    EXPECT_DOUBLE_EQ(real, 12.5);
    float single = 0;
    ParamValue("single", &single, 'n', 4);
    EXPECT_FLOAT_EQ(single, 0.25F);

    // A number that does not read keeps the caller's default.
    whole = 42;
    EXPECT_FALSE(ParamValue("bad", &whole, 'i', 4));
    EXPECT_FALSE(ParamValue("empty", &whole, 'l', 4));
    real = 1.5;
    EXPECT_FALSE(ParamValue("bad", &real, 'd', 8));
    EXPECT_EQ(whole, 42);
    EXPECT_EQ(real, 1.5);

    char field[8];
    // The filler shows that all eight bytes are written: the text, then spaces, with no
    // terminating zero.
    std::memset(field, '#', sizeof field);
    ParamValue("text", field, 'c', 8);
    EXPECT_EQ(QByteArray(field, 8), "ab      ");

    // A size of 21 means a length byte and 20 characters, so the 30 x's are cut to 20.
    unsigned char shortText[21] = {};
    ParamValue("long", shortText, 's', 21);
    EXPECT_EQ(QByteArray(reinterpret_cast<char*>(shortText + 1), shortText[0]), QByteArray(20, 'x'));

    unsigned char zero = 5;
    // The letter z stores 0 whatever the text says, here 99.
    ParamValue("zero", &zero, 'z', 1);
    EXPECT_EQ(zero, 0);

    whole = 9;
    EXPECT_FALSE(ParamValue("missing", &whole, 'i', 4));
    // The key exists, but an unknown type letter reports false and writes nothing.
    EXPECT_FALSE(ParamValue("neg", &whole, 'q', 4));
    EXPECT_EQ(whole, 9);
}

TEST_F(ParamTableTest, MacrosExpandWhateverTheirLetterCase)
{
    PrgIni().UserNumber = 7;
    Load({"prg=%prgdir%x", "year=%SYS%", "user=%UserId%", "data=%DAT%|c", "all=%PRG%%SYSDAT%%usr%"});
    EXPECT_EQ(Text("prg"), installation_.ProgramDir() + "x");
    EXPECT_EQ(Text("year"), "26");
    EXPECT_EQ(Text("user"), "7");
    EXPECT_EQ(Text("data"), installation_.CompanyDir());
    // Macros may stand side by side: the program folder, then 26, then 7. The user number is not
    // padded here, while the file extension below is 007.
    EXPECT_EQ(Text("all"), installation_.ProgramDir() + "267");
    EXPECT_TRUE(ParamFileName(installation_.CompanyDir(), "SYSTEM").endsWith("SYSTEM.INI"));
    WriteLines("SYSTEM.007", {"user=file of 007"});
    EXPECT_TRUE(ParamFileName(installation_.CompanyDir(), "SYSTEM").endsWith("SYSTEM.007"));
}

TEST_F(ParamTableTest, MissingFileAndFullTable)
{
    Load({"kept=yes"});
    try {
        LoadParamTable(installation_.CompanyDir(), QStringLiteral("NINCS"));
        FAIL() << "a missing file must raise";
    } catch (const EBorvikaException& error) {
        EXPECT_EQ(error.Message(),
                  QStringLiteral("Az állomány nem található (2) ") + installation_.CompanyDir() + "NINCS.INI");
    }
    // The failed load did not empty the table.
    EXPECT_EQ(Text("kept"), "yes");

    ParamTable = CreateParamTable(ParamTableSmallRecords);
    QStringList lines;
    for (int i = 0; i < 400; ++i)
        lines << QStringLiteral("k%1=%1").arg(i);
    WriteLines(QStringLiteral("TERM.INI"), lines);
    try {
        LoadParamTable(installation_.CompanyDir(), QStringLiteral("TERM"));
        FAIL() << "a full table must raise";
    } catch (const EBorvikaException&) {
        // The narrower handler has to stand first, since the general one below would also take
        // this type and hide the difference.
        FAIL() << "the fill error is the root exception only";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(),
                  QStringLiteral("Hiba a ") + installation_.CompanyDir() + "TERM.INI feltöltésekor");
    }
    // The records that fitted before the error stay in the table and can be read.
    EXPECT_EQ(ParamTable->RecNum(), 309);
    EXPECT_EQ(Text("k0"), "0");
}

} // namespace
