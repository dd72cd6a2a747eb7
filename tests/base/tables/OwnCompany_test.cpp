/*
 * Checks that the company's own data is kept as numbered versions in SYSCFG.BDT. A read asks for
 * the newest version with -1, or for a given number and gets that one or the nearest older; a file
 * that is empty or missing first gets a default version 0. A save adds a version and leaves the
 * older ones in place. Most tests store rows directly, call the function and then walk the file
 * through a handle of their own, so they compare what is stored as well as what was returned.
 */
#include "base/tables/OwnCompany.h"

#include "base/core/Exceptions.h"
#include "base/core/TPrgIni.h"
#include "engine/RecordFiles.h"
#include "tests/base/tables/TablesFixture.h"
#include "tests/kit/TestRecords.h"

#include <QFile>

namespace {

class OwnCompanyTest : public TablesTest {
protected:
    // Every version number stored, in key order.
    std::vector<int> StoredVersions()
    {
        TTopFile file(installation_.CompanyDir(), QStringLiteral("SYSCFG.BDT"), -2, nullptr);
        std::vector<int> versions;
        TOwnCompanyRecord rec{};
        uint8_t key[255] = {};
        // Operation 12 starts the walk and 6 moves on; the first call that returns false ends it,
        // so an empty file gives an empty vector.
        for (bool ok = file.btrv(12, &rec, 0, key); ok; ok = file.btrv(6, &rec, 0, key))
            versions.push_back(rec.verzio);
        return versions;
    }

    void StoreVersions(int first, int last)
    {
        for (int v = first; v <= last; ++v) {
            TOwnCompanyRecord rec{};
            rec.verzio = v;
            rec.cegazon = 77;
            SetField(rec.cegnev, qPrintable(QStringLiteral("Ceg %1").arg(v)));
            Insert(installation_.CompanyDir(), QStringLiteral("SYSCFG.BDT"), rec);
        }
    }
};

TEST_F(OwnCompanyTest, AnEmptyFileGetsTheDefaultsAsVersionZero)
{
    TOwnCompanyRecord rec{};
    // Set beforehand to show which fields the defaults overwrite: the town survives, while the
    // street, zero bytes until then, comes back as blanks.
    SetField(rec.varos, "Szeged");
    ReadOwnCompanyRecord(rec, -1);
    EXPECT_EQ(QByteArray(rec.cegnev, 8), QByteArray("BORVIKA "));
    EXPECT_EQ(QByteArray(rec.euadosz, 20), QByteArray("HU                  "));
    EXPECT_EQ(QByteArray(rec.varos, 6), QByteArray("Szeged"));
    EXPECT_EQ(QByteArray(rec.utca, 3), QByteArray("   "));
    EXPECT_EQ(rec.kezdho, 1);
    EXPECT_EQ(rec.kezdnap, 1);
    EXPECT_EQ(rec.vegho, 12);
    EXPECT_EQ(rec.vegnap, 31);
    EXPECT_EQ(rec.verzio, 0);
    EXPECT_EQ(rec.felhasz, 1);
    EXPECT_GT(rec.mentido, 39000.0);
    EXPECT_NE(Unpacked(rec.cegazon), 0);
    EXPECT_EQ(StoredVersions(), std::vector<int>{0});
    // The country code is the start of euadosz: "HU" here, and "AT" once "AT123" is saved in a
    // later test.
    EXPECT_EQ(OwnCountryCode(), QStringLiteral("HU"));
}

TEST_F(OwnCompanyTest, AVoucherVersionOfAnEmptyFileGetsTheDefaultsToo)
{
    TOwnCompanyRecord rec{};
    // Asking for version 3 is no error while the file is empty; the default version 0 answers
    // instead.
    ReadOwnCompanyRecord(rec, 3);
    EXPECT_EQ(QByteArray(rec.cegnev, 7), QByteArray("BORVIKA"));
    EXPECT_EQ(rec.verzio, 0);
    EXPECT_EQ(StoredVersions(), std::vector<int>{0});
}

TEST_F(OwnCompanyTest, AMissingFileIsMadeOnTheFirstRead)
{
    // The fixture has already made an empty SYSCFG.BDT, so it has to be deleted to reach the case
    // of a missing file.
    ASSERT_EQ(engine::DeleteRecordFile(QFile::encodeName(installation_.CompanyDir() + "SYSCFG.BDT").toStdString()), 0);
    TOwnCompanyRecord rec{};
    ReadOwnCompanyRecord(rec, -1);
    EXPECT_EQ(QByteArray(rec.cegnev, 7), QByteArray("BORVIKA"));
    EXPECT_EQ(StoredVersions(), std::vector<int>{0});
}

TEST_F(OwnCompanyTest, AFailedReadStoresNothing)
{
    StoreVersions(0, 2);
    // This second handle makes the read below fail. A failed read must not pass for an empty file,
    // or a default record would be added beside versions 0 to 2.
    TTopFile exclusive(installation_.CompanyDir(), QStringLiteral("SYSCFG.BDT"), -4, nullptr);
    TOwnCompanyRecord rec{};
    EXPECT_THROW(ReadOwnCompanyRecord(rec, -1), Exception);
    // Closed before StoredVersions opens the file again.
    exclusive.Close();
    EXPECT_EQ(StoredVersions(), (std::vector<int>{0, 1, 2}));
}

TEST_F(OwnCompanyTest, VersionsReadAsStoredOrTheNearestOlder)
{
    StoreVersions(2, 5);
    struct Case {
        int wanted;
        int read;
    };
    // With versions 2 to 5 stored, -1 gives the newest, 5, and 7 falls back to 5 as the nearest
    // older. Version 1 has nothing older, so it raises below.
    for (const Case c : {Case{-1, 5}, Case{3, 3}, Case{7, 5}, Case{2, 2}}) {
        TOwnCompanyRecord rec{};
        ReadOwnCompanyRecord(rec, c.wanted);
        EXPECT_EQ(rec.verzio, c.read) << c.wanted;
    }
    TOwnCompanyRecord rec{};
    try {
        ReadOwnCompanyRecord(rec, 1);
        FAIL() << "no exception";
    } catch (const EBorvikaException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Nem található a cégadatok 1. változata"));
    }
    // The request that found nothing must not have stored the defaults, since the file was not
    // empty.
    EXPECT_EQ(StoredVersions(), (std::vector<int>{2, 3, 4, 5}));
}

TEST_F(OwnCompanyTest, EachSaveAddsAVersionAndKeepsTheCompanyId)
{
    StoreVersions(0, 3);
    TOwnCompanyRecord rec{};
    ReadOwnCompanyRecord(rec, -1);
    // The first save starts from id 0. The id it leaves in the record must then stay the same
    // through the second save and a fresh read.
    rec.cegazon = 0;
    SetField(rec.euadosz, "AT123");
    InsertOwnCompanyRecord(rec);
    // The save writes the new number back into the caller's record, so saving the same record
    // twice gives 4 and then 5.
    EXPECT_EQ(rec.verzio, 4);
    const int32_t id = rec.cegazon;
    EXPECT_GE(id, 0);
    InsertOwnCompanyRecord(rec);
    EXPECT_EQ(rec.verzio, 5);
    EXPECT_EQ(Unpacked(rec.cegazon), id);
    EXPECT_EQ(StoredVersions(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_FALSE(InTransaction());
    TOwnCompanyRecord newest{};
    ReadOwnCompanyRecord(newest, -1);
    EXPECT_EQ(Unpacked(newest.cegazon), id);
    EXPECT_EQ(OwnCountryCode(), QStringLiteral("AT"));
}

TEST_F(OwnCompanyTest, NoDataFolderReadsNothing)
{
    PrgIni().DataDir.clear();
    TOwnCompanyRecord rec{};
    // A marker value: if the read touched the record at all, 42 would be gone.
    rec.verzio = 42;
    ReadOwnCompanyRecord(rec, -1);
    EXPECT_EQ(rec.verzio, 42);
}

} // namespace
