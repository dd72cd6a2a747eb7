/*
 * Tests the table that turns a "name=default" text into the translation a language file gives for
 * that name, or into the default. The fixture points the process-wide ProgramDir at a fresh
 * temporary folder; a test writes a MESSAGES file there and then calls LoadLanguage, because a
 * file has no effect before it is loaded. The same table serves the coded lists (modes, months,
 * countries), whose entries a language file can replace too. Country names also depend on the
 * iso-codes files installed on the machine.
 */
#include "base/core/TRst.h"
#include "base/core/CountryNames.h"

#include "base/core/Exceptions.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class TRstTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test works with an
        // unusable folder.
        ASSERT_TRUE(dir_.isValid());
        // The value ends in a slash, which path() does not supply.
        PrgIni().ProgramDir = dir_.path() + u'/';
    }

    // The bytes go out without text conversion, so the line ends and the Windows-1250 characters
    // of a test arrive exactly as written. The QFile destructor closes the file, which makes it
    // complete before LoadLanguage reads it.
    void WriteLanguageFile(const QString& code, const QByteArray& bytes)
    {
        QFile file(dir_.path() + QStringLiteral("/MESSAGES.") + code);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QTemporaryDir dir_;
    TRst rst_;
};

// A language without a file is no error. Only the first "=" separates name and default, so
// "rsA=x=y" gives "x=y", and a text without "=" comes back whole.
TEST_F(TRstTest, WithoutLanguageFileEveryTextIsItsDefault)
{
    rst_.LoadLanguage(QStringLiteral("ENG"));
    EXPECT_EQ(rst_.Translate(QStringLiteral("rsNincsMenu=Nem létező funkció")),
              QStringLiteral("Nem létező funkció"));
    EXPECT_EQ(rst_.Translate(QStringLiteral("rsA=x=y")), QStringLiteral("x=y"));
    EXPECT_EQ(rst_.Translate(QStringLiteral("no name here")), QStringLiteral("no name here"));
}

TEST_F(TRstTest, FileLinesTranslateByNameInAnyCase)
{
    // "\xE9" is é in Windows-1250; the second line of a name never counts, and a
    // blank before "=" makes the blank part of the name.
    WriteLanguageFile(QStringLiteral("ENG"),
                      "RSNINCSMENU=No such function\r\n"
                      "rsNincsMenu=second\n"
                      "rsEq=a=b\r"
                      "rsBlank =never\n"
                      "rsAccent=k\xE9sz\n");
    rst_.LoadLanguage(QStringLiteral("ENG"));
    EXPECT_EQ(rst_.Translate(QStringLiteral("rsNincsMenu=Nem létező funkció")),
              QStringLiteral("No such function"));
    // The lone CR after this entry ends its line like LF and CRLF do; otherwise the value would
    // run on into the rsBlank line. The file's lines are split at the first "=" as well.
    EXPECT_EQ(rst_.Translate(QStringLiteral("rsEq=default")), QStringLiteral("a=b"));
    EXPECT_EQ(rst_.Translate(QStringLiteral("rsBlank=default")), QStringLiteral("default"));
    EXPECT_EQ(rst_.Translate(QStringLiteral("rsAccent=x")), QStringLiteral("kész"));
}

TEST_F(TRstTest, SwitchingToMissingLanguageAndBackRestoresTranslations)
{
    WriteLanguageFile(QStringLiteral("ENG"), "rsX=english\n");
    rst_.LoadLanguage(QStringLiteral("ENG"));
    // GER has no file, so this load empties the table instead of leaving the English texts in it,
    // and the code still changes to GER.
    rst_.LoadLanguage(QStringLiteral("GER"));
    EXPECT_EQ(rst_.Translate(QStringLiteral("rsX=magyar")), QStringLiteral("magyar"));
    EXPECT_EQ(rst_.LanguageCode(), QStringLiteral("GER"));
    rst_.LoadLanguage(QStringLiteral("ENG"));
    EXPECT_EQ(rst_.Translate(QStringLiteral("rsX=magyar")), QStringLiteral("english"));
}

} // namespace

namespace {

TEST_F(TRstTest, UnreadableLanguageFileRaisesAndKeepsTheTable)
{
    WriteLanguageFile(QStringLiteral("ENG"), "rsX=english\n");
    rst_.LoadLanguage(QStringLiteral("ENG"));
    // A folder of the language file's name exists but cannot be read as a file.
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("MESSAGES.BAD")));
    // Unlike a missing file, one that exists but can't be read raises. The English entry must
    // survive, so the old table may not be dropped before the new file has been read.
    EXPECT_THROW(rst_.LoadLanguage(QStringLiteral("BAD")), EBorvikaIOException);
    EXPECT_EQ(rst_.Translate(QStringLiteral("rsX=magyar")), QStringLiteral("english"));
}

TEST_F(TRstTest, LanguageFileIsFoundWithoutRegardToCase)
{
    // The name on disk is in lower case and the requested code in upper case, which matters on
    // file systems that tell the two apart.
    WriteLanguageFile(QStringLiteral("eng"), "rsX=english\n");
    rst_.LoadLanguage(QStringLiteral("ENG"));
    EXPECT_EQ(rst_.Translate(QStringLiteral("rsX=magyar")), QStringLiteral("english"));
}

// Works on the shared table behind Tr() and Rst() instead of a fixture object. The folder and the
// language code are therefore set before the first call, and the unreadable file must lead to
// defaults here, not to an exception as in a direct LoadLanguage.
TEST(RstTest, FirstUseWithUnreadableLanguageFileGivesDefaults)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("MESSAGES.BAD")));
    PrgIni().ProgramDir = dir.path() + u'/';
    Sysr().nyelv = QStringLiteral("BAD");
    EXPECT_EQ(Tr(QStringLiteral("rsA=alap")), QStringLiteral("alap"));
    EXPECT_EQ(Rst().MonthName(1), QStringLiteral("Január"));
}

TEST_F(TRstTest, CodedListsEndWithTheEmptyText)
{
    // First and Count give the valid range of each list. The months run from 1 to 24, so 0 and 25
    // must give the empty text; the payment modes run from 0 to 10, so -1 and 11 must.
    const struct {
        const char* List;
        QString (TRst::*Entry)(int) const;
        int First;
        int Count;
    } lists[] = {
        {"payment modes", &TRst::PaymentModeText, 0, 11},
        {"transport modes", &TRst::TransportModeText, 0, 8},
        {"delivery terms", &TRst::DeliveryTermText, 0, 14},
        {"transaction kinds", &TRst::TransactionKindText, 0, 20},
        {"month names", &TRst::MonthName, 1, 24},
    };
    for (const auto& l : lists) {
        EXPECT_TRUE((rst_.*l.Entry)(l.First - 1).isEmpty()) << l.List;
        for (int i = l.First; i < l.First + l.Count; ++i)
            EXPECT_FALSE((rst_.*l.Entry)(i).isEmpty()) << l.List << " " << i;
        EXPECT_TRUE((rst_.*l.Entry)(l.First + l.Count).isEmpty()) << l.List;
    }
    // The short month names follow the twelve long ones, so 13 is January again.
    EXPECT_EQ(rst_.MonthName(13), QStringLiteral("Jan"));
    EXPECT_EQ(rst_.MonthName(12), QStringLiteral("December"));
    EXPECT_EQ(rst_.PaymentModeText(10), QStringLiteral("Bank/hitelkártya"));
    EXPECT_EQ(rst_.TransportModeText(7), QStringLiteral("Saját hajtás (9)"));
    EXPECT_EQ(rst_.DeliveryTermText(13), QStringLiteral("A fentiektől eltérő szállítási feltételek (XXX)"));
    EXPECT_EQ(rst_.TransactionKindText(19), QStringLiteral("Indirekt kereskedelem (91)"));
}

TEST_F(TRstTest, CountriesAreCodedInOrderWithTheirEuFlag)
{
    int count = 0;
    int eu = 0;
    QString previous;
    // An entry reads "AT~Austria/E": a two-letter code, "~", the name, and "/E" for an EU member.
    // The loop stops at the first empty text, so a gap inside the list would show up as a count
    // below 245.
    for (; !rst_.CountryText(quint16(count)).isEmpty(); ++count) {
        const QString text = rst_.CountryText(quint16(count));
        ASSERT_EQ(text.indexOf(u'~'), 2) << qPrintable(text);
        // The comparison is strict, so a repeated code fails as well as one out of order.
        EXPECT_LT(previous, text.left(2)) << "codes in alphabetical order";
        previous = text.left(2);
        eu += text.contains(QStringLiteral("/E")) ? 1 : 0;
    }
    EXPECT_EQ(count, 245);
    EXPECT_EQ(eu, 25);
    EXPECT_EQ(rst_.CountryText(12), QStringLiteral("AT~Austria/E"));
    EXPECT_EQ(rst_.CountryText(76), QStringLiteral("GB~United Kingdom (Great Britain)/E"));
    EXPECT_EQ(rst_.CountryText(41), QStringLiteral("CI~Côte D'ivoire (Ivory Coast)"));
    EXPECT_EQ(rst_.CountryText(98), QStringLiteral("HU~Hungary/E"));
    EXPECT_EQ(rst_.CountryName(245), QString());
}

// The built-in names are English; the names shown are the Hungarian ones of
// Debian's iso-codes, and the table's own name where the package has none.
TEST_F(TRstTest, CountryNamesAreHungarian)
{
    const struct {
        quint16 index;
        const char* name;
    } cases[] = {
        {12, "Ausztria"},
        {3, "Antigua és Barbuda"},
        {98, "Magyarország"},
        {76, "Egyesült Királyság"},
        {244, "Unknown or unspecified country"},  // no ISO code of its own
    };
    for (const auto& c : cases)
        EXPECT_EQ(rst_.CountryName(c.index), QString::fromUtf8(c.name)) << c.index;
}

TEST(CountryNames, MissingPackageFilesGiveNoNames)
{
    // Each of the first two calls has one wrong path only: a single missing file is enough to give
    // an empty result, without an exception. The last call shows that the result is keyed by the
    // two-letter code.
    EXPECT_TRUE(ReadCountryNames(QStringLiteral("/nonexistent/iso_3166-1.json"),
                                 QStringLiteral("/usr/share/locale/hu/LC_MESSAGES/iso_3166-1.mo"))
                    .isEmpty());
    EXPECT_TRUE(ReadCountryNames(QStringLiteral("/usr/share/iso-codes/json/iso_3166-1.json"),
                                 QStringLiteral("/nonexistent/iso_3166-1.mo"))
                    .isEmpty());
    EXPECT_EQ(ReadCountryNames(QStringLiteral("/usr/share/iso-codes/json/iso_3166-1.json"),
                               QStringLiteral("/usr/share/locale/hu/LC_MESSAGES/iso_3166-1.mo"))
                  .value(QStringLiteral("DE")),
              QStringLiteral("Németország"));
}

TEST_F(TRstTest, LanguageFileTranslatesListEntries)
{
    // A country entry is named by its index in the list, and its value keeps the coded form;
    // CountryName removes the code and the "/E". rsMonth1s is the entry behind MonthName(13).
    WriteLanguageFile(QStringLiteral("ENG"), "rsMonth1s=Jan.\nrsISOCOUNTRY98=HU~Magyarorsz\xE1g/E\n");
    rst_.LoadLanguage(QStringLiteral("ENG"));
    EXPECT_EQ(rst_.MonthName(13), QStringLiteral("Jan."));
    EXPECT_EQ(rst_.CountryName(98), QStringLiteral("Magyarország"));
    EXPECT_EQ(rst_.CountryName(12), QStringLiteral("Ausztria")) << "not in the file";
}

} // namespace
