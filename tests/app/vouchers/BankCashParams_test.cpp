/*
 * Checks how the bank and cash desk sections of PARAM.INI become entries of account, letter and
 * name, and how a container finds its receipt account there. The section tests hand lines straight
 * to BankCashSectionOfLines, without a file. The fixture tests write a real file into the company
 * folder and go through LoadBankCashParams, which fills a fixed array and tells problems in
 * message boxes that the fixture collects. The container test falls back on an account in the
 * global Kesz(), so it has to set that first and restore it at the end.
 */
#include "app/vouchers/BankCashParams.h"

#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/settings/Tkesz.h"
#include "base/tables/TTopMan.h"
#include "schema/records/KONTENER.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <cstring>

#include <gtest/gtest.h>

using namespace vouchers;

namespace {

// The parser takes bytes in code page 1250, as they stand in the file, so accented section names
// such as Pénztár must be encoded the same way to be found.
QList<QByteArray> Lines(const QStringList& lines)
{
    QList<QByteArray> bytes;
    for (const QString& line : lines)
        bytes.append(ToCp1250(line));
    return bytes;
}

// Holds the awkward cases together: a section name repeated inside a value, text behind a bar, a
// blank line, an entry without a value, one without a name, and a further section that must not
// run into the one before.
const QStringList kTwoSections = {
    QStringLiteral("[Bank]"), QStringLiteral("1=3841 (B) [Bank]"), QStringLiteral("[Pénztár]"),
    QStringLiteral("azonlength=2"), QStringLiteral("1=3811 (A) [Házipénztár] | a fő"), QStringLiteral(""),
    QStringLiteral("2="), QStringLiteral("3=3812 (P)"), QStringLiteral("[Egyéb]"), QStringLiteral("1=3813 (Z) [Más]")};

TEST(BankCashSection, EachSectionGivesItsEntriesAndIdentifierLength)
{
    const TBankCashSection desks = BankCashSectionOfLines(Lines(kTwoSections), QStringLiteral("Pénztár"), "PARAM.INI");
    EXPECT_EQ(desks.idLength, 2);
    EXPECT_FALSE(desks.full);
    // The empty entry 2 takes no place, so 3812 follows 3811 directly. 3813 belongs to the next
    // section and is not read.
    ASSERT_EQ(desks.entries.size(), 2);
    EXPECT_EQ(desks.entries[0].account, QByteArray("3811    "));
    EXPECT_EQ(desks.entries[0].letter, 'A');
    EXPECT_EQ(desks.entries[0].name, QStringLiteral("Házipénztár"));
    EXPECT_EQ(desks.entries[1].account, QByteArray("3812    "));
    EXPECT_EQ(desks.entries[1].letter, 'P');
    EXPECT_TRUE(desks.entries[1].name.isEmpty());

    const TBankCashSection banks = BankCashSectionOfLines(Lines(kTwoSections), QStringLiteral("Bank"), "PARAM.INI");
    // The length 2 is set in the cash desk section alone and does not apply here, so the default
    // of 3 holds.
    EXPECT_EQ(banks.idLength, 3);
    ASSERT_EQ(banks.entries.size(), 1);
    EXPECT_EQ(banks.entries[0].letter, 'B');

    // A section that is not there gives an empty result and no exception.
    EXPECT_TRUE(BankCashSectionOfLines(Lines(kTwoSections), QStringLiteral("Kassza"), "PARAM.INI").entries.isEmpty());
}

TEST(BankCashSection, IdentifierLengthZeroOrMissingIsThree)
{
    // In the third case the first line is already an entry, so the length is missing altogether.
    // The section then has two entries instead of one, which is why the check below looks at the
    // last.
    for (const QString& first : {QStringLiteral("azonlength=0"), QStringLiteral("azonlength="),
                                 QStringLiteral("1=3811 (A) [Egy]")}) {
        const auto section = BankCashSectionOfLines(
            Lines({QStringLiteral("[Pénztár]"), first, QStringLiteral("2=3812 (P) [Két]")}), QStringLiteral("Pénztár"),
            "PARAM.INI");
        EXPECT_EQ(section.idLength, 3) << first.toStdString();
        EXPECT_EQ(section.entries.last().letter, 'P');
    }
}

TEST(BankCashSection, LongAccountsAndNamesAreCut)
{
    const auto section = BankCashSectionOfLines(
        Lines({QStringLiteral("[Bank]"), QStringLiteral("1=123456789 (K) [Kereskedelmi és Hitelbank Budapest]")}),
        QStringLiteral("Bank"), "PARAM.INI");
    ASSERT_EQ(section.entries.size(), 1);
    // The account is cut to eight characters and the name to 24, counted in letters, so the
    // accented one takes a single place.
    EXPECT_EQ(section.entries[0].account, QByteArray("12345678"));
    EXPECT_EQ(section.entries[0].name, QStringLiteral("Kereskedelmi és Hitelban"));
}

TEST(BankCashSection, AnEntryWithoutALetterIsRefusedByName)
{
    // The letter must stand in closed brackets before the name. The four lines have no brackets,
    // empty ones, an unclosed one, and one that comes too late.
    for (const QString& line : {QStringLiteral("1=3811 [Pénztár]"), QStringLiteral("1=3811 () [Pénztár]"),
                                QStringLiteral("1=3811 (A [Pénztár]"), QStringLiteral("1=3811 [P] (")}) {
        try {
            // A correct entry goes first, so the message has to quote the faulty line and not
            // simply the first of the section.
            BankCashSectionOfLines(Lines({QStringLiteral("[Pénztár]"), QStringLiteral("1=3810 (X)"), line}),
                                   QStringLiteral("Pénztár"), QStringLiteral("PARAM.INI"));
            ADD_FAILURE() << line.toStdString();
        } catch (const EBorvikaException& e) {
            const QString text = QString::fromUtf8(e.what());
            EXPECT_TRUE(text.contains(QStringLiteral("\"PARAM.INI\" állomány"))) << text.toStdString();
            EXPECT_TRUE(text.contains(u'"' + line + QStringLiteral("\" paramétere nincs helyesen beállítva!")))
                << text.toStdString();
        }
    }
}

class LoadBankCashParamsTest : public ::testing::Test {
protected:
    // Writes entries such as "1=3801 (B) [Pénztár 1]", with letters that start over after 26. The
    // bank section behind them must not be counted with the cash desks.
    void WriteParam(int entries)
    {
        QString text = QStringLiteral("[Pénztár]\r\n");
        for (int n = 1; n <= entries; ++n)
            text += QStringLiteral("%1=38%2 (%3) [Pénztár %1]\r\n").arg(n).arg(n, 2, 10, QLatin1Char('0')).arg(QChar(u'A' + n % 26));
        text += QStringLiteral("[Bank]\r\n1=3841 (B) [Bank]\r\n");
        installation_.WriteFile(installation_.CompanyDir() + QStringLiteral("PARAM.INI"), ToCp1250(text));
    }

    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
    TBankCashEntries entries_;
    uint8_t idLength_ = 0;
    uint8_t count_ = 0;
};

TEST_F(LoadBankCashParamsTest, TheLimitOfAHundredEntriesIsToldOnce)
{
    struct Case {
        int written;
        int loaded;
        bool told;
    };
    // The message comes as soon as the hundredth entry is read, even when the file holds no more
    // than that. With 101 entries the last one is left out and the message still appears once.
    for (const Case& c : {Case{99, 99, false}, Case{100, 100, true}, Case{101, 100, true}}) {
        WriteParam(c.written);
        const size_t boxesBefore = boxes_.Boxes().size();
        LoadBankCashParams(QStringLiteral("Pénztár"), entries_, idLength_, count_);
        EXPECT_EQ(count_, c.loaded) << c.written;
        EXPECT_EQ(idLength_, 3);
        EXPECT_EQ(entries_[size_t(c.loaded - 1)].name, QStringLiteral("Pénztár %1").arg(c.loaded));
        ASSERT_EQ(boxes_.Boxes().size() - boxesBefore, c.told ? 1u : 0u) << c.written;
        if (c.told) {
            EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("A megengedett bank vagy péznztár paraméter=100"));
        }
    }
    // Fewer entries than before: the rest of the array is cleared.
    WriteParam(1);
    LoadBankCashParams(QStringLiteral("Pénztár"), entries_, idLength_, count_);
    EXPECT_EQ(count_, 1);
    EXPECT_TRUE(entries_[1].account.isEmpty());
}

TEST_F(LoadBankCashParamsTest, AMissingFileIsToldAndLoadsNothing)
{
    // Old values are put in on purpose: with no file to read, the call must still clear the array
    // and the count, so that no account of an earlier load stays in use.
    entries_[0].account = "3811    ";
    count_ = 5;
    LoadBankCashParams(QStringLiteral("Bank"), entries_, idLength_, count_);
    EXPECT_EQ(count_, 0);
    EXPECT_TRUE(entries_[0].account.isEmpty());
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_TRUE(boxes_.LastBox().Text.startsWith(QStringLiteral("Nem létezik"))) << boxes_.LastBox().Text.toStdString();
    EXPECT_TRUE(boxes_.LastBox().Text.contains(QStringLiteral("param.ini")));
}

TEST(ContainerReceiptAccount, TheContainersSectionReplacesTheDefault)
{
    TTestInstallation installation;
    InstallDictionary(installation);
    CreateCompanyTables(installation, QStringLiteral("07"), {QStringLiteral("KONTENER.BDT")});
    Kesz().befkvszla = "161     ";
    TTopMan man;
    TTopFile* containers = man.Kontener();
    for (const auto& [number, name] : {std::pair<uint8_t, const char*>{1, "Raklap"}, {2, "Hordó"}, {3, "Láda"}}) {
        auto record = Zero<schema::KONTENER_Record>();
        record.kod = number;
        // The name is encoded before it is padded, so the blanks fill the field by bytes. The
        // section is looked up by this name, which has to match the file in the same code page.
        const QByteArray bytes = ToCp1250(QString::fromUtf8(name)).leftJustified(sizeof record.nev, ' ');
        std::memcpy(record.nev, bytes.constData(), sizeof record.nev);
        InsertRecord(containers, record);
    }
    // Raklap has its own account. The section of Hordó lacks the key, and the 9999 behind its
    // [END] must not be taken for it. Láda has no section, and number 9 has no container record,
    // so both get the default 161.
    installation.WriteFile(installation.CompanyDir() + QStringLiteral("PARAM.INI"),
                           ToCp1250(QStringLiteral("[Raklap]\r\nbefkvszla=1621\r\n[END]\r\n"
                                                   "[Hordó]\r\nmas=1\r\n[END]\r\nbefkvszla=9999\r\n")));
    struct TCase {
        uint8_t container;
        const char* account;
    };
    for (const TCase& c : {TCase{1, "1621    "}, TCase{2, "161     "}, TCase{3, "161     "}, TCase{9, "161     "}}) {
        QByteArray account;
        GetContainerReceiptAccount(*containers, c.container, account);
        EXPECT_EQ(account, QByteArray(c.account)) << int(c.container);
    }
    // The settings are global, so the default account set above would otherwise reach later tests.
    Kesz() = Tkesz();
}

} // namespace
