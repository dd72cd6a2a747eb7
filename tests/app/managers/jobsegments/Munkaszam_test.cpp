// Job numbers of segments: the definition file read, descriptions, who may
// choose a value, the value lists over the job numbers on file and the
// codes the picker composes.
#include "app/managers/jobsegments/TMunkaszam.h"

#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/records/TopFileExceptions.h"
#include "base/tables/TTopMan.h"
#include "schema/records/MUSZAM.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The lines as the file holds them, in the Windows code page.
QList<QByteArray> MunkaszamLines(const QStringList& lines)
{
    // One byte array per line, without line ends, is the form LoadLines takes; WriteDefinition
    // adds the line ends when a test goes through the file.
    QList<QByteArray> list;
    for (const QString& line : lines)
        list << ToCp1250(line);
    return list;
}

// Segments at 1 (width 3) and 4 (width 2) of the type, with values.
QList<QByteArray> TwoSegments(int type)
{
    // After the caption come type, position and width. With type 1 this becomes "Ágazat, 1, 1, 3":
    // a type 1 segment that starts at 1 and is three characters wide.
    const QString header1 = QStringLiteral("Ágazat, %1, 1, 3").arg(type);
    const QString header2 = QStringLiteral("Év, %1, 4, 2").arg(type);
    // A value line is code, name and an optional list of users, parted by bars. An empty third
    // field leaves the value open to everybody.
    return MunkaszamLines({"[BEGIN]", header1, "ABC | Építőipar |", "XYZ | Kereskedelem |", "[END]", "[BEGIN]",
                           header2, "12 | Tizenkettő |", "13 | Tizenhárom |", "[END]"});
}

// Provides company 07 with an empty job-number table and no definition. Tests either feed lines
// straight to a TMunkaszam, which needs no file, or write muszam.par and go through GetMunkaszam,
// which reads it from the company's folder.
class MunkaszamTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, QStringLiteral("07"), {QStringLiteral("MUSZAM.BDT")});
    }
    // The texts are cut or blank-filled to exactly 12 and 40 bytes, the sizes copied into the
    // record. The name is converted before it is padded because an accented letter takes two bytes
    // in UTF-8 but one in the Windows code page, and the field is measured in the latter.
    void AddJob(TTopFile* file, const char* code, const char* name)
    {
        auto job = Zero<schema::MUSZAM_Record>();
        const QByteArray kod = QByteArray(code).leftJustified(12, ' ', true);
        const QByteArray nev = ToCp1250(QString::fromUtf8(name)).leftJustified(40, ' ', true);
        std::memcpy(job.kod, kod.constData(), 12);
        std::memcpy(job.nev, nev.constData(), 40);
        job.stat = 1;
        InsertRecord(file, job);
    }
    void WriteDefinition(const QList<QByteArray>& lines)
    {
        installation_.WriteFile(PrgIni().DataDir + QStringLiteral("muszam.par"), lines.join("\r\n"));
    }

    // Must stay ahead of man_: members are destroyed in reverse order, so the tables' manager goes
    // first and the installation after it.
    TTestInstallation installation_;
    TTopMan man_;
};

TEST_F(MunkaszamTest, ADescriptionJoinsThePiecesNamesOrThePiecesThemselves)
{
    // The same code is described both ways: type 1 shows the names of the values, type 0 the
    // matched pieces themselves.
    const struct {
        int type;
        const char* expected;
    } cases[] = {{1, "Építőipar / Tizenkettő"}, {0, "ABC / 12"}};
    for (const auto& c : cases) {
        TMunkaszam definition;
        definition.LoadLines(TwoSegments(c.type));
        // The code comes blank-filled as a record holds it. Its pieces are cut out by position,
        // ABC from 1 to 3 and 12 from 4 to 5, and the trailing blanks belong to no segment.
        EXPECT_EQ(definition.Describe(QStringLiteral("ABC12       ")), QString::fromUtf8(c.expected)) << c.type;
    }
}

TEST_F(MunkaszamTest, WithNoKnownPieceTheJobNumbersOwnNameStandsElseNothing)
{
    // Neither QQQ nor 99 has a value line, so only the record's own name is left to describe this
    // number.
    AddJob(man_.Muszam(), "QQQ99", "Saját megnevezés");
    TMunkaszam definition;
    definition.LoadLines(TwoSegments(1));
    EXPECT_EQ(definition.Describe(QStringLiteral("QQQ99")), QString()) << "no file bound";
    definition.Bind(man_.Muszam(), false);
    // QQQ98 is neither known by its pieces nor on file, so nothing remains. ABC99 needs no record:
    // one known piece is enough, and the unknown 99 is left out together with its separator.
    const struct {
        const char* code;
        const char* expected;
    } cases[] = {{"QQQ99", "Saját megnevezés"}, {"QQQ98", ""}, {"ABC99", "Építőipar"}};
    for (const auto& c : cases)
        EXPECT_EQ(definition.Describe(QString::fromLatin1(c.code)), QString::fromUtf8(c.expected)) << c.code;
}

TEST_F(MunkaszamTest, UsersListedOnAValueLineAreTheOnlyOnesToChooseIt)
{
    TMunkaszam definition;
    // Value ids follow the order of the lines, so AAA is 1, BBB is 2 and CCC is 3. The cases below
    // refer to them by these numbers.
    definition.LoadLines(MunkaszamLines({"[BEGIN]", "Ágazat, 1, 1, 3", "AAA | Listázott | 3,7", "BBB | Betűvel | 3,x,7",
                                         "CCC | Mindenki |", "[END]"}));
    // BBB's list "3,x,7" is read up to the letter, so user 3 is in and user 7 is not. Id 0, which
    // gathered values carry, belongs to no line and is open to everybody.
    const struct {
        int valueId;
        int user;
        bool allowed;
    } cases[] = {{1, 3, true}, {1, 7, true}, {1, 5, false}, {2, 3, true},
                 {2, 7, false},  // the list ends at the letter
                 {3, 5, true},   {0, 5, true}};
    for (const auto& c : cases)
        EXPECT_EQ(definition.ValueAllowed(c.valueId, c.user), c.allowed) << c.valueId << " " << c.user;

    TMunkaszam open;
    open.LoadLines(TwoSegments(1));
    for (int user : {0, 3, 99})
        EXPECT_TRUE(open.ValueAllowed(1, user)) << "no value line lists users: " << user;
}

TEST_F(MunkaszamTest, BlocksHeadersAndValueLinesAreReadAsTheFileLaysThemOut)
{
    TMunkaszam definition;
    // Text before the first block and value lines between blocks are ignored, blanks around fields
    // are trimmed and an empty line is skipped. A new [BEGIN] closes a block whose [END] is
    // missing, so A1 stays with the first segment and B1 goes to the second.
    definition.LoadLines(MunkaszamLines({
        "szöveg a fejléc előtt", "[BEGIN]", "  Első , 1 , 1 , 2 ", "A1 | Egy |", "",  //
        "[BEGIN]",                                                                  // ends the block before
        "Második, x, 3, 4", "B1 | Kettő |", "[END]",                                //
        "B2 | a blokkon kívül |", "[BEGIN]", "Harmadik, 1, 7, 6", "C1|Három|", "[END]",
    }));
    const std::vector<TMuszamSegment> segments = definition.Segments();
    ASSERT_EQ(segments.size(), 3U);
    EXPECT_EQ(segments[0].caption, QStringLiteral("Első"));
    EXPECT_EQ(segments[0].width, 2);
    EXPECT_EQ(segments[1].type, 0) << "a type that is no number counts 0";
    EXPECT_EQ(segments[2].position, 7);
    // Ids run on through the blocks instead of starting again in each. B2 stands outside a block
    // and uses up no number, so Három gets 3.
    const struct {
        int position;
        int id;
        const char* name;
    } values[] = {{1, 1, "Egy"}, {3, 2, "Kettő"}, {7, 3, "Három"}};
    for (const auto& v : values) {
        const std::vector<TMuszamValue> held = definition.ValuesOf(v.position);
        ASSERT_EQ(held.size(), 1U) << v.position;
        EXPECT_EQ(held[0].id, v.id);
        EXPECT_EQ(held[0].name, QString::fromUtf8(v.name));
        // Even the two-character A1 is held at the full fixed length, so code that shows or
        // compares the value has to trim it first.
        EXPECT_EQ(held[0].code.size(), kMuszamTextLength);
    }
}

TEST_F(MunkaszamTest, DosLettersReadAsTheWindowsOnes)
{
    // The bytes are given as escapes to mix both code pages in one line. A hex escape runs on over
    // every hex digit after it, so the letters that follow must not be a to f; p, t, r and k end
    // it.
    TMunkaszam definition;
    // 0x90 is the DOS capital É; 0xC9 the Windows one.
    definition.LoadLines({"[BEGIN]", "\x90p\xC9t, 1, 1, 3", "ABC | \x90rt\xC9k |", "[END]"});
    ASSERT_EQ(definition.Segments().size(), 1U);
    EXPECT_EQ(definition.Segments()[0].caption, QStringLiteral("ÉpÉt"));
    EXPECT_EQ(definition.ValuesOf(1)[0].name, QStringLiteral("ÉrtÉk"));
}

TEST_F(MunkaszamTest, ASecondBlockOfAPositionStopsTheLoadAndEveryLaterUse)
{
    // The third block repeats position 1, which the first already holds. A position identifies a
    // segment, as ValuesOf looks values up by it.
    WriteDefinition(MunkaszamLines(
        {"[BEGIN]", "A, 1, 1, 2", "[END]", "[BEGIN]", "B, 1, 3, 2", "[END]", "[BEGIN]", "C, 1, 1, 2", "[END]"}));
    // The second pass shows that a failed load is not kept: the next use fails with the same
    // message and is not handed the segments read before the error.
    for (int use = 0; use < 2; ++use) {
        try {
            GetMunkaszam(man_.Muszam());
            ADD_FAILURE() << "loaded";
        } catch (const EBorvikaException& error) {
            EXPECT_EQ(QString::fromUtf8(error.what()),
                      QStringLiteral("A(z) \"1\" indexel már rögzítésre került egy komponens!"));
        }
    }
    // No reload is forced here. After a failure the next call reads the file again, so a corrected
    // definition takes effect without a restart.
    WriteDefinition(TwoSegments(0));
    EXPECT_EQ(GetMunkaszam(man_.Muszam()).Segments().size(), 2U) << "once corrected, the file is read";
}

TEST_F(MunkaszamTest, WithoutADefinitionFileThereAreNoSegments)
{
    // The missing file counts as an empty definition and raises no error, and the result is still
    // bound to the job-number table it was asked for.
    const TMunkaszam& definition = GetMunkaszam(man_.Muszam());
    EXPECT_TRUE(definition.Segments().empty());
    EXPECT_EQ(definition.File(), man_.Muszam());
}

TEST_F(MunkaszamTest, TheSegmentThatBreaksTheConsecutiveLayoutIsNamed)
{
    // The first segment must start at 1, each next one right after the one before, no width may be
    // 0 and the last may not pass character 12. So 11 with width 3 ends at 13 and is named, as is
    // 4 with width 10, while 4 with width 9 ends at exactly 12 and fits.
    const struct {
        std::vector<std::pair<int, int>> segments;  // position, width
        int misplaced;                              // its position, 0 for none
    } cases[] = {
        {{{1, 3}, {4, 2}}, 0}, {{{1, 12}}, 0},          {{{2, 3}}, 2},         {{{1, 3}, {5, 2}}, 5},
        {{{1, 10}, {11, 3}}, 11}, {{{1, 0}, {2, 3}}, 1}, {{{1, 3}, {4, 10}}, 4}, {{{1, 3}, {4, 9}}, 0},
    };
    for (const auto& c : cases) {
        QList<QByteArray> lines;
        for (const auto& [position, width] : c.segments)
            lines << "[BEGIN]" << "S" + QByteArray::number(position) + ", 1, " + QByteArray::number(position) + ", "
                                      + QByteArray::number(width)
                  << "[END]";
        TMunkaszam definition;
        definition.LoadLines(lines);
        const TMuszamSegment* misplaced = definition.MisplacedSegment();
        // A null result means that the layout is in order; it is turned into 0 here, which is no
        // valid position.
        EXPECT_EQ(misplaced ? misplaced->position : 0, c.misplaced) << lines.join(' ').constData();
        EXPECT_NO_THROW(definition.Describe(QStringLiteral("ABCDEFGHIJKL"))) << "descriptions work either way";
    }
}

TEST(MunkaszamCodes, TheModesComposeEmptyPartsDifferently)
{
    // The widths add up to the 12 characters of a job number, so the padded modes give a
    // full-length code.
    const std::vector<int> widths{2, 4, 6};
    const QStringList parts{QString(), QStringLiteral("ABCD"), QString()};
    const struct {
        int mode;
        // An empty part vanishes in the entry mode, turns into one asterisk per character in the
        // filter mode and into blanks in the edit mode. With widths 2 and 6 around ABCD that makes
        // two and six of them.
        const char* expected;
    } cases[] = {{mmEntry, "ABCD"}, {mmFilter, "**ABCD******"}, {mmEdit, "  ABCD      "}};
    for (const auto& c : cases)
        EXPECT_EQ(ComposeMuszamCode(widths, parts, c.mode), QString::fromLatin1(c.expected)) << c.mode;
    // ABX loses its third letter to the width 2. " CD " fits into 4, is trimmed to CD and filled
    // up again behind, so the blanks move from the front to the end.
    EXPECT_EQ(ComposeMuszamCode(widths, {QStringLiteral("ABX"), QStringLiteral(" CD "), QString()}, mmEdit),
              QStringLiteral("ABCD        "))
        << "a part is cut to its width, trimmed and blank-filled";
    // The entry mode drops empty parts but still pads a short one: AB becomes "AB ", and 12 starts
    // at position 4 as its segment requires.
    EXPECT_EQ(ComposeMuszamCode({3, 2}, {QStringLiteral("AB"), QStringLiteral("12")}, mmEntry),
              QStringLiteral("AB 12"))
        << "a short part keeps the next one at its place";
    // Splitting cuts by the widths alone and does not pad: the last piece keeps its three
    // characters although six are allowed.
    EXPECT_EQ(SplitMuszamCode(widths, QStringLiteral("12ABCDxyz")),
              (QStringList{QStringLiteral("12"), QStringLiteral("ABCD"), QStringLiteral("xyz")}));
}

// Adds job numbers and a definition that differ on purpose: some values have no job number, one is
// reserved for a user and one has a quote in its code.
class MunkaszamListTest : public MunkaszamTest {
protected:
    void SetUp() override
    {
        // GoogleTest calls only the most derived SetUp, so the base one has to be called here, and
        // first, because it creates the table the job numbers go into.
        MunkaszamTest::SetUp();
        for (const char* code : {"ABC12", "ABC13", "XYZ12", "O'K12"})
            AddJob(man_.Muszam(), code, "Munka");
        // QQQ has no job number on file and 14 is reserved for user 9, so each mode and user
        // should see a different part of these values.
        definition_.LoadLines(MunkaszamLines({"[BEGIN]", "Ágazat, 1, 1, 3", "ABC | Építőipar |", "XYZ | Kereskedelem |",
                               "O'K | Aposztróf |", "QQQ | Nincs ilyen |", "[END]", "[BEGIN]", "Év, 1, 4, 2",
                               "12 | Tizenkettő |", "13 | Tizenhárom |", "14 | Tizennégy | 9", "[END]"}));
    }
    // The default user 1 is on no value line's list, so 14 stays hidden unless a case asks as user
    // 9.
    QStringList List(int index, const QStringList& parts, int mode, int user = 1)
    {
        QStringList entries;
        EXPECT_TRUE(MuszamValueList(definition_, *man_.Muszam(), index, parts, mode, user, entries));
        return entries;
    }

    TMunkaszam definition_;
};

TEST_F(MunkaszamListTest, EntryListsOnlyValuesAJobNumberContinuesEditListsEveryPermittedOne)
{
    const QString none;
    // Each list starts with a blank entry and is sorted by code, not by the order of the lines. In
    // the entry mode a later part narrows an earlier list too: with 13 set only ABC remains, from
    // ABC13. The edit mode ignores the other parts and the job numbers and checks only the user,
    // so user 9 gets 14 although no job number has it.
    const struct {
        int index;
        QStringList parts;
        int mode;
        int user;
        QStringList expected;
    } cases[] = {
        {0, {none, none}, mmEntry, 1, {none, "ABC - Építőipar", "XYZ - Kereskedelem"}},  // QQQ has no job
        {1, {"XYZ", none}, mmEntry, 1, {none, "12 - Tizenkettő"}},
        {1, {"ABC", none}, mmFilter, 1, {none, "12 - Tizenkettő", "13 - Tizenhárom"}},
        {1, {"ABC", none}, mmEdit, 1, {none, "12 - Tizenkettő", "13 - Tizenhárom"}},
        {1, {"ABC", none}, mmEdit, 9, {none, "12 - Tizenkettő", "13 - Tizenhárom", "14 - Tizennégy"}},
        {0, {none, "13"}, mmEntry, 1, {none, "ABC - Építőipar"}},
        {0, {none, "13"}, mmEdit, 1,
         {none, "ABC - Építőipar", "O'K - Aposztróf", "QQQ - Nincs ilyen", "XYZ - Kereskedelem"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(List(c.index, c.parts, c.mode, c.user), c.expected)
            << c.index << " " << c.parts.join(u'|').toStdString() << " mode " << c.mode << " user " << c.user;
}

TEST_F(MunkaszamListTest, AQuoteInACodeOrAPartFindsNothingAndTheFilesFilterIsPutBack)
{
    // Building a list puts a filter of its own on the shared table, so a recognisable one is set
    // beforehand to show that it returns.
    man_.Muszam()->SetWhere(QStringLiteral("(stat=1)"));
    // The job number O'K12 exists, but a code with a quote cannot enter the
    // filter: it is not offered in the entry mode, and the others still are.
    EXPECT_EQ(List(1, {QStringLiteral("O'K"), QString()}, mmEntry), QStringList{QString()});
    EXPECT_EQ(List(0, {QString(), QStringLiteral("12")}, mmEntry),
              (QStringList{QString(), QStringLiteral("ABC - Építőipar"), QStringLiteral("XYZ - Kereskedelem")}));
    EXPECT_EQ(man_.Muszam()->Where(), QStringLiteral("(stat=1)"));

    // A code of underscores alone makes a pattern the filter refuses: the
    // fill ends with the error and the file keeps its own filter.
    TMunkaszam refused;
    refused.LoadLines(MunkaszamLines({"[BEGIN]", "Jel, 1, 1, 3", "___ | Aláhúzás |", "[END]"}));
    QStringList entries;
    EXPECT_THROW(MuszamValueList(refused, *man_.Muszam(), 0, {QString()}, mmEntry, 1, entries), TopFileException);
    // The filter has to come back on the error path as well, or whoever uses the table next would
    // see only part of its records.
    EXPECT_EQ(man_.Muszam()->Where(), QStringLiteral("(stat=1)"));
}

TEST_F(MunkaszamListTest, ASegmentWithoutValuesHasNoList)
{
    TMunkaszam typed;
    typed.LoadLines({"[BEGIN]", "Szabad, 0, 1, 5", "[END]"});
    // The entry put in beforehand shows that the list is left alone, not cleared, when the
    // function returns false.
    QStringList entries{QStringLiteral("marad")};
    EXPECT_FALSE(MuszamValueList(typed, *man_.Muszam(), 0, {QString()}, mmEdit, 1, entries));
    EXPECT_EQ(entries, QStringList{QStringLiteral("marad")});
}

TEST_F(MunkaszamTest, GatheredValuesComeFromTheJobNumbersOnFileAndAgainForAnotherYear)
{
    // In a type 3 segment the values are collected from the job numbers on file, so the line with
    // 77 must not turn up among them.
    WriteDefinition(MunkaszamLines({"[BEGIN]", "Ágazat, 1, 1, 3", "ABC | Építőipar |", "[END]", "[BEGIN]",
                                    "Év, 3, 4, 2", "77 | a fájl értékei váltják |", "[END]"}));
    AddJob(man_.Muszam(), "ABC12", "Munka");
    AddJob(man_.Muszam(), "ABC13", "Munka");
    AddJob(man_.Muszam(), "XYZ12", "Munka");
    AddJob(man_.Muszam(), "XYZ", "Munka");  // a blank piece gives no value
    // Returns the trimmed codes of the segment at 4 and checks on the way that gathered values
    // carry id 0 and no name, unlike those read from value lines.
    const auto codes = [](const TMunkaszam& definition) {
        QStringList list;
        for (const TMuszamValue& value : definition.ValuesOf(4)) {
            EXPECT_EQ(value.id, 0);
            EXPECT_TRUE(value.name.isEmpty());
            list << QString::fromLatin1(value.code).trimmed();
        }
        return list;
    };
    const TMunkaszam& definition = GetMunkaszam(man_.Muszam());
    EXPECT_EQ(codes(definition), (QStringList{QStringLiteral("12"), QStringLiteral("13")}));
    EXPECT_EQ(definition.GatheredYear(), 2007);
    // The piece 12 is found, so its separator is written, but it has no name to follow. An unknown
    // piece would have dropped out with its separator.
    EXPECT_EQ(definition.Describe(QStringLiteral("ABC12")), QStringLiteral("Építőipar / "))
        << "a gathered value adds an empty part";

    // The same year's file is not read again.
    AddJob(man_.Muszam(), "ABC55", "Munka");
    // ABC55 is on file by now, but the values gathered for 2007 are reused, so there are still
    // two.
    EXPECT_EQ(codes(GetMunkaszam(man_.Muszam())).size(), 2);

    // Another year's file: its own job numbers.
    const QString savedYear = PrgIni().YearText;
    // The year is switched before the new tables are created and opened, so that both steps work
    // on year 08.
    PrgIni().YearText = QStringLiteral("08");
    CreateCompanyTables(installation_, QStringLiteral("08"), {QStringLiteral("MUSZAM.BDT")});
    {
        TTopMan nextYear;
        AddJob(nextYear.Muszam(), "ABC40", "Munka");
        // No force is needed here: being handed another year's file is enough to gather again, and
        // nothing of 12 or 13 remains.
        const TMunkaszam& regathered = GetMunkaszam(nextYear.Muszam());
        EXPECT_EQ(regathered.GatheredYear(), 2008);
        EXPECT_EQ(codes(regathered), QStringList{QStringLiteral("40")});
        nextYear.CloseAll();
    }
    // The year is put back before the first file is used again, and so that later tests do not run
    // in year 08.
    PrgIni().YearText = savedYear;
    EXPECT_EQ(codes(GetMunkaszam(man_.Muszam(), true)).size(), 3) << "forced: ABC55 too";
}

} // namespace
