/*
 * Checks what a failed operation reports: the message of the exception raised for an I/O code, and
 * the entry that LogError writes. The expected texts are Hungarian unless a test supplies language
 * lines. Each test creates its own TTestInstallation first, since the language lines and
 * directories it compares belong to that object.
 */
#include "base/core/TPrfStd.h"

#include "base/core/Exceptions.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestInstallation.h"

#include <gtest/gtest.h>

namespace {

// A call that returns without throwing gives a marker that matches no expected message, so the
// comparison fails and shows why.
QString IOErrorMessage(int code, const QString& fileName)
{
    try {
        PrfStd().ReportIOError(code, fileName);
    } catch (const EBorvikaIOException& e) {
        return e.Message();
    }
    return QStringLiteral("<no exception>");
}

TEST(ReportIOErrorTest, CodesGiveTheirTextsAndTheFileName)
{
    TTestInstallation installation;
    // Codes with a text of their own carry the number in brackets; 999 and 7 have none and get the
    // general text followed by the code.
    const struct {
        int Code;
        const char16_t* Expected;
    } cases[] = {
        {2, u"Az állomány nem található (2): /a/X.DAT"},
        {5, u"Hozzáférés megtagadva (5): /a/X.DAT"},
        {16, u"Az aktuális könyvtár nem törölhetö (16): /a/X.DAT"},
        {106, u"Érvénytelen szám formátum (106): /a/X.DAT"},
        {162, u"Hardver hiba (162): /a/X.DAT"},
        {999, u"Állomány írás/olvasás hiba! 999: /a/X.DAT"},
        {7, u"Állomány írás/olvasás hiba! 7: /a/X.DAT"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IOErrorMessage(c.Code, QStringLiteral("/a/X.DAT")), QString::fromUtf16(c.Expected));
    // Zero and negative codes count as no error.
    EXPECT_NO_THROW(PrfStd().ReportIOError(0, QStringLiteral("/a/X.DAT")));
    EXPECT_NO_THROW(PrfStd().ReportIOError(-3, QStringLiteral("/a/X.DAT")));
}

TEST(ReportIOErrorTest, LanguageFileTranslatesTheTexts)
{
    TTestInstallation installation;
    // The bracketed 2 is part of the translated text itself, while the general text gets its code
    // appended, so 300 gives "I/O error 300: A".
    installation.SetLanguageLines({QStringLiteral("rsFileNotExist=File not found (2)"),
                                   QStringLiteral("rsIoError=I/O error")});
    EXPECT_EQ(IOErrorMessage(2, QStringLiteral("A")), QStringLiteral("File not found (2): A"));
    EXPECT_EQ(IOErrorMessage(300, QStringLiteral("A")), QStringLiteral("I/O error 300: A"));
}

TEST(LogErrorTest, EntryCarriesTheProgramsEnvironment)
{
    TTestInstallation installation;
    TMessageBoxAnswerer answerer;
    PrgIni().UserNumber = 7;
    LogProgramName = QStringLiteral("Ügyvitel");
    LogProgramEdition = QStringLiteral("Pro");
    PrfStd().LogError(QStringLiteral("Hozzáférés megtagadva"), QStringLiteral("M0412"));
    // These are globals, so they are emptied before the first ASSERT, which could leave the test
    // early and pass the names on to later tests.
    LogProgramName.clear();
    LogProgramEdition.clear();

    ASSERT_EQ(answerer.LogEntries().size(), 1U);
    EXPECT_EQ(answerer.LogEntries()[0].Source, QStringLiteral("BORVIKA"));
    const QStringList lines = answerer.LogEntries()[0].Text.split(QStringLiteral("\r\n"));
    // A wrong count ends the test here, because the indexes below reach 12.
    ASSERT_EQ(lines.size(), 13);
    EXPECT_EQ(lines[0], QStringLiteral("Hozzáférés megtagadva"));
    EXPECT_EQ(lines[1], QString());
    EXPECT_EQ(lines[2], QStringLiteral("Ügyvitel Pro"));
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("Alkalmazás helye: /")));
    EXPECT_TRUE(lines[4].startsWith(QStringLiteral("Alkalmazás verziója: ")));
    EXPECT_TRUE(lines[5].startsWith(QStringLiteral("Alkalmazás dátuma: ")));
    EXPECT_EQ(lines[7], QStringLiteral("Fehasználó: 7"));
    EXPECT_EQ(lines[8], QStringLiteral("Program könyvtár: ") + installation.ProgramDir());
    EXPECT_EQ(lines[9], QStringLiteral("Adatbázis könyvtár: ") + installation.CompanyDir());
    EXPECT_EQ(lines[10], QStringLiteral("Adtabázis éve: 2007"));
    EXPECT_EQ(lines[12], QStringLiteral("Utoljára elindított funkció: M0412"));
    EXPECT_TRUE(answerer.Boxes().empty());
}

} // namespace
