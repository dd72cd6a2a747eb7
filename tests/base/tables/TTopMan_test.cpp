#include "base/tables/TTopMan.h"

#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "schema/records/UGYFEL.h"
#include "tests/base/tables/TablesFixture.h"

#include <QDir>

namespace {

using Partner = schema::UGYFEL_Record;

Partner MakePartner(const char* code, const char* name)
{
    Partner p;
    std::memset(&p, 0, sizeof p);
    std::memset(p.kod, ' ', sizeof p.kod);
    std::memcpy(p.kod, code, std::strlen(code));
    PrfStd().StrToField(QString::fromUtf8(name), p.nev, sizeof p.nev);
    return p;
}

class TTopManTest : public TablesTest {
protected:
    QString OtherCompany()
    {
        const QString folder = installation_.RootDir() + QStringLiteral("CEG02/");
        QDir().mkpath(folder);
        return folder;
    }
};

TEST_F(TTopManTest, AnAccessorGivesOneObjectUntilForceNew)
{
    TTopMan manager;
    TTopBizfej* first = manager.Bizfej();
    EXPECT_EQ(manager.Bizfej(), first);
    manager.ForceNew = true;
    TTopBizfej* second = manager.Bizfej();
    EXPECT_NE(second, first);
    EXPECT_FALSE(manager.ForceNew);
    EXPECT_EQ(second->FileName, QStringLiteral("BIZFEJ07.BDT"));
    // The older file is found first.
    EXPECT_EQ(manager.Bizfej(), first);
    EXPECT_EQ(manager.CachedCount(), 2);
}

TEST_F(TTopManTest, TablesOpenInTheirOwnClasses)
{
    TTopMan manager;
    EXPECT_NE(dynamic_cast<TTopBiztet*>(manager.Biztet()), nullptr);
    EXPECT_NE(dynamic_cast<TTopSzamla*>(manager.Szamla()), nullptr);
    EXPECT_NE(dynamic_cast<TTopCtorzs*>(manager.Ctorzs()), nullptr);
    EXPECT_NE(dynamic_cast<TTopUsersNam*>(manager.Usersnam()), nullptr);
    TTopFile* partners = manager.Ugyfel();
    EXPECT_EQ(dynamic_cast<TTopNamed*>(partners), nullptr);
    EXPECT_EQ(dynamic_cast<TTopMirrored*>(partners), nullptr);
}

TEST_F(TTopManTest, FolderCountsForOneCallOnly)
{
    const QString other = OtherCompany();
    CreateRecordFile(other, QStringLiteral("UGYFEL07.BDT"));
    TTopMan manager;
    manager.Folder = other;
    TTopFile* theirs = manager.Ugyfel();
    EXPECT_EQ(theirs->FilePath, other);
    EXPECT_EQ(manager.Folder, installation_.CompanyDir());
    TTopFile* ours = manager.Ugyfel();
    EXPECT_NE(ours, theirs);
    EXPECT_EQ(ours->FilePath, installation_.CompanyDir());
}

TEST_F(TTopManTest, SharedTablesOpenInTheProgramFolder)
{
    TTopMan manager;
    manager.Folder = OtherCompany();
    TTopFile* rates = manager.Deviza();
    EXPECT_EQ(rates->FilePath, installation_.ProgramDir());
    EXPECT_EQ(rates->FileName, QStringLiteral("DEVIZA.BDT"));
    EXPECT_EQ(manager.Usersnam()->FileName, QStringLiteral("USERSNAM.DAT"));
    EXPECT_EQ(manager.Usersnam()->FilePath, installation_.ProgramDir());
}

TEST_F(TTopManTest, YearChangesPerYearNamesUntilResetYear)
{
    CreateRecordFile(installation_.CompanyDir(), QStringLiteral("BIZFEJ06.BDT"));
    TTopMan manager;
    EXPECT_EQ(manager.Year, 7);
    manager.Year = 6;
    EXPECT_EQ(manager.Bizfej()->FileName, QStringLiteral("BIZFEJ06.BDT"));
    manager.ResetYear();
    EXPECT_EQ(manager.Bizfej()->FileName, QStringLiteral("BIZFEJ07.BDT"));
}

TEST_F(TTopManTest, FileNamesCarryYearAndExtension)
{
    TTopMan manager;
    struct Case {
        const char* table;
        bool perYear;
        const char* name;
    };
    const Case cases[] = {
        {"BIZFEJ", true, "BIZFEJ07.BDT"}, {"USERSNAM", false, "USERSNAM.DAT"},
        {"winpar", false, "winpar.DAT"},  {"JOG", false, "JOG"},
        {"SCR", false, "SCR.SCR"},        {" Lisfej ", false, "Lisfej.BDT"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(manager.FileNameOf(QString::fromLatin1(c.table), c.perYear), QString::fromLatin1(c.name))
            << c.table;
    EXPECT_EQ(TTopMan::TopFileClassOf(QStringLiteral("bizfej")), QStringLiteral("TTopBizfej"));
    EXPECT_EQ(TTopMan::TopFileClassOf(QStringLiteral("UGYFEL")), QStringLiteral("TTopFile"));
}

TEST_F(TTopManTest, AFailedOpenRaisesAndStillResetsTheRequest)
{
    TTopMan manager;
    manager.Folder = OtherCompany();  // holds no files
    manager.OpenMode = -2;
    manager.ForceNew = true;
    EXPECT_THROW(manager.Bizfej(), Exception);
    EXPECT_EQ(manager.Folder, installation_.CompanyDir());
    EXPECT_EQ(manager.OpenMode, 0);
    EXPECT_FALSE(manager.ForceNew);
    EXPECT_EQ(manager.CachedCount(), 0);
}

TEST_F(TTopManTest, ARedirectedFileIsFoundInTheCache)
{
    const QString other = OtherCompany();
    CreateRecordFile(other, QStringLiteral("UGYFEL07.BDT"));
    TTopFileMap().push_back({QStringLiteral("UGYFEL07.BDT"), other});
    TTopMan manager;
    TTopFile* partners = manager.Ugyfel();
    EXPECT_EQ(partners->FilePath, other);
    EXPECT_EQ(manager.Ugyfel(), partners);
    EXPECT_EQ(manager.CachedCount(), 1);
}

TEST_F(TTopManTest, CloseFileAndCloseAllEmptyTheCache)
{
    TTopMan manager;
    TTopFile* partners = manager.Ugyfel();
    manager.Bizfej();
    TTopFile stranger(installation_.CompanyDir(), QStringLiteral("BIZTET07.BDT"), 0, nullptr);
    manager.CloseFile(&stranger);
    EXPECT_EQ(manager.CachedCount(), 2);
    manager.CloseFile(partners);
    EXPECT_EQ(manager.CachedCount(), 1);
    manager.CloseAll();
    EXPECT_EQ(manager.CachedCount(), 0);
}

TEST_F(TTopManTest, EarliestYearStepsBackWhileTheFilesExist)
{
    TTopMan manager;
    CreateRecordFile(installation_.CompanyDir(), QStringLiteral("UGYFEL06.BDT"));
    CreateRecordFile(installation_.CompanyDir(), QStringLiteral("UGYFEL05.BDT"));
    manager.Year = 3;
    EXPECT_EQ(manager.EarliestYear(), 2005);
    EXPECT_EQ(manager.Year, 3);

    manager.Folder = OtherCompany();
    EXPECT_EQ(manager.EarliestYear(), 2008);
    EXPECT_EQ(manager.Folder, installation_.RootDir() + QStringLiteral("CEG02/"));
}

TEST_F(TTopManTest, FindUgyfelRaisesWhileUgyfelNameIsEmpty)
{
    Insert(installation_.CompanyDir(), QStringLiteral("UGYFEL07.BDT"), MakePartner("P1", "Első Kft."));
    TTopMan manager;
    Partner found{};
    manager.FindUgyfel(QStringLiteral("P1"), &found);
    EXPECT_EQ(QByteArray(found.kod, 6), QByteArray("P1    "));
    EXPECT_EQ(manager.UgyfelName(QStringLiteral("P1")), QStringLiteral("Első Kft."));

    try {
        manager.FindUgyfel(QStringLiteral("X"), &found);
        FAIL() << "no exception";
    } catch (const EBorvikaException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Nem található ügyfél (X)"));
    }
    EXPECT_EQ(manager.UgyfelName(QStringLiteral("X")), QString());
    EXPECT_EQ(manager.UgyfelName(QString()), QString());
    EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(TTopManTest, FinderMessagesNameTheKey)
{
    TTopMan manager;
    uint8_t record[512] = {};
    const uint8_t voucherKey[13] = {3, 'A', '1', ' ', ' ', ' ', ' ', ' ', ' ', 7, 5, 9, 2};
    const auto messageOf = [&](auto find) {
        try {
            find();
        } catch (const EBorvikaException& e) {
            return e.Message();
        }
        return QStringLiteral("no exception");
    };
    EXPECT_EQ(messageOf([&] { manager.FindBizfej(voucherKey, record); }),
              QStringLiteral("Nem található bizonylat fej (3 - A1 - 2007.05.09)"));
    EXPECT_EQ(messageOf([&] { manager.FindBiztet(voucherKey, record); }),
              QStringLiteral("Nem található bizonylat tétel (3 - A1 - 2007.05.09 - 2)"));
    EXPECT_EQ(messageOf([&] { manager.FindCtorzs(QStringLiteral("C9"), record); }),
              QStringLiteral("Nem található cikk (C9)"));
    EXPECT_EQ(messageOf([&] { manager.FindMozgas(12, record); }),
              QStringLiteral("Nem található mozgáskód (12)"));
    EXPECT_EQ(messageOf([&] { manager.FindSzamla(QStringLiteral("311"), record); }),
              QStringLiteral("Nem található főkönyvi szám (311)"));
    EXPECT_EQ(messageOf([&] { manager.FindBizgyu(4, record); }), QStringLiteral("Nem található tasak [4]"));
    EXPECT_EQ(messageOf([&] { manager.FindLokbox(5, record); }), QStringLiteral("Nem található box (5)"));
    EXPECT_EQ(manager.MozgasName(12), QString());
}

TEST_F(TTopManTest, FinderMessagesComeFromTheMessageTable)
{
    installation_.SetLanguageLines({QStringLiteral("rsNotFoundPartner=Partner missing (%1)")});
    TTopMan manager;
    Partner found{};
    try {
        manager.FindUgyfel(QStringLiteral("Q"), &found);
        FAIL() << "no exception";
    } catch (const EBorvikaException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Partner missing (Q)"));
    }
}

} // namespace
