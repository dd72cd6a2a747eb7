/*
 * Checks the table manager, which opens tables on request and keeps the open files in a cache, so
 * a repeated request gets the same object. Fields on the manager shape a request: Folder and
 * ForceNew count for one call, while Year stays until ResetYear. The tests set these fields, call
 * an accessor and compare object addresses, file names, folders and the number of cached files.
 * The finders work through the same tables and raise an error naming the key they did not find.
 * Redirects in the shared TTopFileMap also steer where a file is opened, so the fixture clears
 * that map around each test.
 */
#include "base/tables/TTopMan.h"

#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "schema/records/UGYFEL.h"
#include "tests/base/tables/TablesFixture.h"

#include <QDir>

namespace {

using Partner = schema::UGYFEL_Record;

// Builds a partner row ready to insert. The code must fit into kod, because it is copied without a
// length check.
Partner MakePartner(const char* code, const char* name)
{
    Partner p;
    std::memset(&p, 0, sizeof p);
    // Codes are stored padded with blanks, so "P1" is later read back as "P1" and four blanks in
    // its first six bytes.
    std::memset(p.kod, ' ', sizeof p.kod);
    std::memcpy(p.kod, code, std::strlen(code));
    PrfStd().StrToField(QString::fromUtf8(name), p.nev, sizeof p.nev);
    return p;
}

class TTopManTest : public TablesTest {
protected:
    // Gives a second company folder without any files; a test that opens a table there has to
    // create the file first. The trailing slash matters because file names are appended directly
    // and FilePath is compared with this text. Calling it again is harmless, since mkpath accepts
    // a folder that exists.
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
    // Asks for a further object on a file that is already open. The request switches the flag off
    // again, so the next plain call goes back to the first object.
    manager.ForceNew = true;
    TTopBizfej* second = manager.Bizfej();
    EXPECT_NE(second, first);
    EXPECT_FALSE(manager.ForceNew);
    EXPECT_EQ(second->FileName, QStringLiteral("BIZFEJ07.BDT"));
    // The older file is found first.
    EXPECT_EQ(manager.Bizfej(), first);
    // Both objects on BIZFEJ07.BDT count, although they share one file name.
    EXPECT_EQ(manager.CachedCount(), 2);
}

TEST_F(TTopManTest, AFurtherFileOpenedFirstIsNeverHandedToAPlainRequest)
{
    TTopMan manager;
    // Here the forced open comes first, so the cache holds only a file that belongs to its
    // requester. A plain request must then open another one instead of sharing it, or two users
    // would move each other's position in the file.
    manager.ForceNew = true;
    TTopBizfej* own = manager.Bizfej();
    TTopBizfej* shared = manager.Bizfej();
    EXPECT_NE(shared, own);
    EXPECT_EQ(manager.Bizfej(), shared);
    // Asked by name, as the note pages and reports open their tables.
    EXPECT_EQ(manager.OpenTable(manager.DefaultFolder, QStringLiteral("BIZFEJ"), false, 0, true), shared);
    manager.CloseFile(shared);
    // With the shared file closed, only the forced one is left, and a plain request still must not
    // get it. The closed pointer is not used again.
    EXPECT_NE(manager.Bizfej(), own);
}

TEST_F(TTopManTest, TablesOpenInTheirOwnClasses)
{
    TTopMan manager;
    EXPECT_NE(dynamic_cast<TTopBiztet*>(manager.Biztet()), nullptr);
    EXPECT_NE(dynamic_cast<TTopSzamla*>(manager.Szamla()), nullptr);
    EXPECT_NE(dynamic_cast<TTopCtorzs*>(manager.Ctorzs()), nullptr);
    EXPECT_NE(dynamic_cast<TTopUsersNam*>(manager.Usersnam()), nullptr);
    TTopFile* partners = manager.Ugyfel();
    // The partner table has no special class: it is neither a named nor a mirrored file, so its
    // records are read as stored.
    EXPECT_EQ(dynamic_cast<TTopNamed*>(partners), nullptr);
    EXPECT_EQ(dynamic_cast<TTopMirrored*>(partners), nullptr);
}

TEST_F(TTopManTest, FolderCountsForOneCallOnly)
{
    const QString other = OtherCompany();
    // Needed because opening a table in a folder without its file raises an error.
    CreateRecordFile(other, QStringLiteral("UGYFEL07.BDT"));
    TTopMan manager;
    manager.Folder = other;
    TTopFile* theirs = manager.Ugyfel();
    EXPECT_EQ(theirs->FilePath, other);
    // The accessor has put Folder back to the company folder, so the next call opens the company's
    // own file, and both stay cached as separate objects.
    EXPECT_EQ(manager.Folder, installation_.CompanyDir());
    TTopFile* ours = manager.Ugyfel();
    EXPECT_NE(ours, theirs);
    EXPECT_EQ(ours->FilePath, installation_.CompanyDir());
}

TEST_F(TTopManTest, SharedTablesOpenInTheProgramFolder)
{
    TTopMan manager;
    // Another company's folder is set on purpose: shared tables must ignore it and still open in
    // the program folder.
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
    // Year holds the two-digit year as a plain number, so 7 stands for the 07 in the file names.
    EXPECT_EQ(manager.Year, 7);
    manager.Year = 6;
    EXPECT_EQ(manager.Bizfej()->FileName, QStringLiteral("BIZFEJ06.BDT"));
    manager.ResetYear();
    // Unlike Folder, Year is not dropped after a call; without ResetYear the manager would go on
    // opening the 06 files.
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
    // Per-year tables get the year before the extension. The .DAT extension is found whatever the
    // case of the name, and that case is kept, as in winpar.DAT. JOG gets no extension, SCR its
    // own, and blanks around a name are cut off.
    const Case cases[] = {
        {"BIZFEJ", true, "BIZFEJ07.BDT"}, {"USERSNAM", false, "USERSNAM.DAT"},
        {"winpar", false, "winpar.DAT"},  {"JOG", false, "JOG"},
        {"SCR", false, "SCR.SCR"},        {" Lisfej ", false, "Lisfej.BDT"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(manager.FileNameOf(QString::fromLatin1(c.table), c.perYear), QString::fromLatin1(c.name))
            << c.table;
    // The class lookup ignores case as well, and a table without a class of its own gives
    // TTopFile.
    EXPECT_EQ(TTopMan::TopFileClassOf(QStringLiteral("bizfej")), QStringLiteral("TTopBizfej"));
    EXPECT_EQ(TTopMan::TopFileClassOf(QStringLiteral("UGYFEL")), QStringLiteral("TTopFile"));
}

TEST_F(TTopManTest, AFailedOpenRaisesAndStillResetsTheRequest)
{
    TTopMan manager;
    manager.Folder = OtherCompany();  // holds no files
    // Three request fields are changed before an open that must fail. All three have to fall back
    // even when the error leaves the accessor early, or the next request would go to the wrong
    // folder. Nothing may stay in the cache from the failed open.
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
    // The redirect sends this file name to another folder, so the opened file's FilePath differs
    // from the folder that was asked for. The cache search has to apply the redirect too;
    // otherwise the second call would miss the file and open it again, and the count would be 2.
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
    // A file the manager did not open, living on the test's stack. CloseFile must leave it alone,
    // so the count stays at 2.
    TTopFile stranger(installation_.CompanyDir(), QStringLiteral("BIZTET07.BDT"), 0, nullptr);
    manager.CloseFile(&stranger);
    EXPECT_EQ(manager.CachedCount(), 2);
    manager.CloseFile(partners);
    EXPECT_EQ(manager.CachedCount(), 1);
    manager.CloseAll();
    EXPECT_EQ(manager.CachedCount(), 0);
}

// An accessor asked again answers from what it found before only while the
// request and the cache are as they were.
TEST_F(TTopManTest, RepeatedRequestsFollowTheRequestAndTheCache)
{
    const QString other = OtherCompany();
    CreateRecordFile(other, QStringLiteral("UGYFEL07.BDT"));
    CreateRecordFile(installation_.CompanyDir(), QStringLiteral("BIZFEJ06.BDT"));
    TTopMan manager;
    TTopFile* ours = manager.Ugyfel();
    manager.Folder = other;
    TTopFile* theirs = manager.Ugyfel();
    // The requests swap folders on each call, so an answer remembered from the call before would
    // be wrong each time. Two rounds show that both files are still found once each has been asked
    // for again.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(manager.Ugyfel(), ours);
        manager.Folder = other;
        EXPECT_EQ(manager.Ugyfel(), theirs);
    }

    TTopBizfej* current = manager.Bizfej();
    manager.Year = 6;
    TTopBizfej* earlier = manager.Bizfej();
    EXPECT_EQ(earlier->FileName, QStringLiteral("BIZFEJ06.BDT"));
    manager.ResetYear();
    EXPECT_EQ(manager.Bizfej(), current);
    // By now both year files are cached, so switching the year back and forth must give the same
    // two objects and open nothing new.
    manager.Year = 6;
    EXPECT_EQ(manager.Bizfej(), earlier);
    manager.ResetYear();

    // A further file leaves the plain request on the older one.
    manager.ForceNew = true;
    // This call opens a third object for the table; the next one must return to the older file,
    // not to the one opened last.
    EXPECT_NE(manager.Bizfej(), current);
    EXPECT_EQ(manager.Bizfej(), current);

    // A closed file is opened anew.
    const int cached = manager.CachedCount();
    manager.CloseFile(ours);
    TTopFile* reopened = manager.Ugyfel();
    EXPECT_EQ(manager.CachedCount(), cached);
    EXPECT_EQ(reopened->FilePath, installation_.CompanyDir());
    EXPECT_EQ(manager.Ugyfel(), reopened);

    // A redirect read later sends the request to the redirected file.
    TTopFileMap().push_back({QStringLiteral("UGYFEL07.BDT"), other});
    // The redirected file is already open from the folder requests above, so the plain request
    // must find that object, although it got the company's own file a moment ago.
    EXPECT_EQ(manager.Ugyfel(), theirs);

    manager.CloseAll();
    // The redirect lives outside the manager, so CloseAll does not remove it and the reopened file
    // again comes from the other folder.
    EXPECT_EQ(manager.Ugyfel()->FilePath, other);
    EXPECT_EQ(manager.CachedCount(), 1);
}

TEST_F(TTopManTest, EarliestYearStepsBackWhileTheFilesExist)
{
    TTopMan manager;
    // The fixture has made UGYFEL07.BDT, so the partner files now run from 07 back to 05 and the
    // first gap is 04. The answer is the year after that gap, 2005.
    CreateRecordFile(installation_.CompanyDir(), QStringLiteral("UGYFEL06.BDT"));
    CreateRecordFile(installation_.CompanyDir(), QStringLiteral("UGYFEL05.BDT"));
    // The search must not start from this year, and must leave it as it was.
    manager.Year = 3;
    EXPECT_EQ(manager.EarliestYear(), 2005);
    EXPECT_EQ(manager.Year, 3);

    manager.Folder = OtherCompany();
    // This folder has no files, so 07 is already missing and the year after the gap is 2008. The
    // folder set above also stays in place, since this call does not use it up as an accessor
    // does.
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
        // The finder raises for an unknown code, while UgyfelName below returns an empty text for
        // the same code, so it can fill a display without error handling.
        manager.FindUgyfel(QStringLiteral("X"), &found);
        FAIL() << "no exception";
    } catch (const EBorvikaException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Nem található ügyfél (X)"));
    }
    EXPECT_EQ(manager.UgyfelName(QStringLiteral("X")), QString());
    EXPECT_EQ(manager.UgyfelName(QString()), QString());
    // A missing partner is reported by the exception alone; no message box may have appeared.
    EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(TTopManTest, FinderMessagesNameTheKey)
{
    TTopMan manager;
    uint8_t record[512] = {};
    // A 13-byte voucher key: kind 3, the number "A1" padded to eight bytes, the date 7, 5, 9 and
    // the item number 2. The header message uses the first twelve bytes, giving 3 - A1 -
    // 2007.05.09; the item message adds the last byte, giving - 2 at the end.
    const uint8_t voucherKey[13] = {3, 'A', '1', ' ', ' ', ' ', ' ', ' ', ' ', 7, 5, 9, 2};
    // Returns the text of the error, or "no exception" if the finder returns normally. A missing
    // error then shows up as an ordinary text mismatch and the remaining finders are still
    // checked.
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
    // Like UgyfelName, the name lookup gives an empty text where the finder with the same key
    // raises.
    EXPECT_EQ(manager.MozgasName(12), QString());
}

TEST_F(TTopManTest, FinderMessagesComeFromTheMessageTable)
{
    // A language line with this identifier replaces the usual text, and %1 takes the key, so the
    // message for "Q" ends in (Q).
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

// Does not use the fixture, which makes only a short list of tables. CreateCompanyTables gets no
// list here, and every accessor in the array must open its file without an error.
TEST(TTopManAccessorsTest, EveryAccessorOpensItsTable)
{
    TTestInstallation installation;
    TMessageBoxAnswerer boxes;
    InstallDictionary(installation);
    CreateCompanyTables(installation, QStringLiteral("07"));
    struct Accessor {
        // A plain function pointer, which works because the lambdas capture nothing. Their written
        // return type turns the typed pointers of some accessors into TTopFile*.
        TTopFile* (*open)(TTopMan&);
        const char* fileName;
        // True for the tables that belong in the program folder instead of the company folder.
        bool shared;
    };
    // The rows run in three groups: names with the year 07, company files without a year, and the
    // shared files last.
    const Accessor accessors[] = {
        {[](TTopMan& m) -> TTopFile* { return m.Bizfej(); }, "BIZFEJ07.BDT", false},
        {[](TTopMan& m) -> TTopFile* { return m.Biztet(); }, "BIZTET07.BDT", false},
        {[](TTopMan& m) -> TTopFile* { return m.Ctkieg(); }, "CTKIEG07.BDT", false},
        {[](TTopMan& m) -> TTopFile* { return m.Ctorzs(); }, "CTORZS07.BDT", false},
        {[](TTopMan& m) -> TTopFile* { return m.Mozgas(); }, "MOZGAS07.BDT", false},
        {[](TTopMan& m) -> TTopFile* { return m.Muszam(); }, "MUSZAM07.BDT", false},
        {[](TTopMan& m) -> TTopFile* { return m.Szamla(); }, "SZAMLA07.BDT", false},
        {[](TTopMan& m) -> TTopFile* { return m.Ugyfel(); }, "UGYFEL07.BDT", false},
        {[](TTopMan& m) -> TTopFile* { return m.Akeszl(); }, "AKESZL07.BDT", false},
        {[](TTopMan& m) -> TTopFile* { return m.Bizkap(); }, "BIZKAP07.BDT", false},
        {[](TTopMan& m) -> TTopFile* { return m.Bizmin(); }, "BIZMIN07.BDT", false},
        {[](TTopMan& m) -> TTopFile* { return m.Bizvar(); }, "BIZVAR07.BDT", false},
        {[](TTopMan& m) -> TTopFile* { return m.Lkeszl(); }, "LKESZL07.BDT", false},
        {[](TTopMan& m) -> TTopFile* { return m.Muntet(); }, "MUNTET07.BDT", false},
        {[](TTopMan& m) -> TTopFile* { return m.Strfej(); }, "STRFEJ07.BDT", false},
        {[](TTopMan& m) -> TTopFile* { return m.Strter(); }, "STRTER07.BDT", false},
        {[](TTopMan& m) -> TTopFile* { return m.Strtet(); }, "STRTET07.BDT", false},
        {[](TTopMan& m) -> TTopFile* { return m.Szalit(); }, "SZALIT07.BDT", false},
        {[](TTopMan& m) -> TTopFile* { return m.Altfej(); }, "ALTFEJ07.BDT", false},
        {[](TTopMan& m) -> TTopFile* { return m.Alttet(); }, "ALTTET07.BDT", false},
        {[](TTopMan& m) -> TTopFile* { return m.Bfkieg(); }, "BFKIEG07.BDT", false},
        {[](TTopMan& m) -> TTopFile* { return m.Bizdev(); }, "BIZDEV07.BDT", false},
        {[](TTopMan& m) -> TTopFile* { return m.Engedm(); }, "ENGEDM07.BDT", false},
        {[](TTopMan& m) -> TTopFile* { return m.Engtip(); }, "ENGTIP07.BDT", false},
        {[](TTopMan& m) -> TTopFile* { return m.Labfej(); }, "LABFEJ07.BDT", false},
        {[](TTopMan& m) -> TTopFile* { return m.Teleph(); }, "TELEPH07.BDT", false},
        {[](TTopMan& m) -> TTopFile* { return m.Ugyfen(); }, "UGYFEN07.BDT", false},
        {[](TTopMan& m) -> TTopFile* { return m.Utkieg(); }, "UTKIEG07.BDT", false},
        {[](TTopMan& m) -> TTopFile* { return m.Vevokx(); }, "VEVOKX07.BDT", false},
        {[](TTopMan& m) -> TTopFile* { return m.Filexx(); }, "FILEXX07.BDT", false},
        {[](TTopMan& m) -> TTopFile* { return m.Ugyfin(); }, "UGYFIN07.BDT", false},
        {[](TTopMan& m) -> TTopFile* { return m.Ugyfex(); }, "UGYFEX07.BDT", false},
        {[](TTopMan& m) -> TTopFile* { return m.Altnev(); }, "ALTNEV07.BDT", false},
        {[](TTopMan& m) -> TTopFile* { return m.Extend(); }, "EXTEND07.BDT", false},
        {[](TTopMan& m) -> TTopFile* { return m.Lokbox(); }, "LOKBOX07.BDT", false},
        {[](TTopMan& m) -> TTopFile* { return m.Lokcik(); }, "LOKCIK07.BDT", false},
        {[](TTopMan& m) -> TTopFile* { return m.Lokcls(); }, "LOKCLS07.BDT", false},
        {[](TTopMan& m) -> TTopFile* { return m.Postak(); }, "POSTAK07.BDT", false},
        {[](TTopMan& m) -> TTopFile* { return m.Ugykap(); }, "UGYKAP07.BDT", false},
        {[](TTopMan& m) -> TTopFile* { return m.Cindex(); }, "CINDEX07.BDT", false},
        {[](TTopMan& m) -> TTopFile* { return m.Uindex(); }, "UINDEX07.BDT", false},
        {[](TTopMan& m) -> TTopFile* { return m.Bindex(); }, "BINDEX07.BDT", false},
        {[](TTopMan& m) -> TTopFile* { return m.Lisfej(); }, "LISFEJ.BDT", false},
        {[](TTopMan& m) -> TTopFile* { return m.Listet(); }, "LISTET.BDT", false},
        {[](TTopMan& m) -> TTopFile* { return m.Listmp(); }, "LISTMP.BDT", false},
        {[](TTopMan& m) -> TTopFile* { return m.Bizgyu(); }, "BIZGYU.BDT", false},
        {[](TTopMan& m) -> TTopFile* { return m.Foglal(); }, "FOGLAL.BDT", false},
        {[](TTopMan& m) -> TTopFile* { return m.Profej(); }, "PROFEJ.BDT", false},
        {[](TTopMan& m) -> TTopFile* { return m.Protet(); }, "PROTET.BDT", false},
        {[](TTopMan& m) -> TTopFile* { return m.Tetnlo(); }, "TETNLO.BDT", false},
        {[](TTopMan& m) -> TTopFile* { return m.Akciok(); }, "AKCIOK.BDT", false},
        {[](TTopMan& m) -> TTopFile* { return m.Fieldef(); }, "FIELDEF.BDT", false},
        {[](TTopMan& m) -> TTopFile* { return m.Mennyi(); }, "MENNYI.BDT", false},
        {[](TTopMan& m) -> TTopFile* { return m.Metodfej(); }, "METODFEJ.BDT", false},
        {[](TTopMan& m) -> TTopFile* { return m.Specar(); }, "SPECAR.BDT", false},
        {[](TTopMan& m) -> TTopFile* { return m.Ugykot(); }, "UGYKOT.BDT", false},
        {[](TTopMan& m) -> TTopFile* { return m.Utkalk(); }, "UTKALK.BDT", false},
        {[](TTopMan& m) -> TTopFile* { return m.Renfuj(); }, "RENFUJ.BDT", false},
        {[](TTopMan& m) -> TTopFile* { return m.Rentuj(); }, "RENTUJ.BDT", false},
        {[](TTopMan& m) -> TTopFile* { return m.Diszpo(); }, "DISZPO.BDT", false},
        {[](TTopMan& m) -> TTopFile* { return m.Bizall(); }, "BIZALL.BDT", false},
        {[](TTopMan& m) -> TTopFile* { return m.Bizado(); }, "BIZADO.BDT", false},
        {[](TTopMan& m) -> TTopFile* { return m.Alhely(); }, "ALHELY.BDT", false},
        {[](TTopMan& m) -> TTopFile* { return m.Eszkoz(); }, "ESZKOZ.BDT", false},
        {[](TTopMan& m) -> TTopFile* { return m.Fejnlo(); }, "FEJNLO.BDT", false},
        {[](TTopMan& m) -> TTopFile* { return m.Kapacita(); }, "KAPACITA.BDT", false},
        {[](TTopMan& m) -> TTopFile* { return m.Human(); }, "HUMAN.BDT", false},
        {[](TTopMan& m) -> TTopFile* { return m.Kontener(); }, "KONTENER.BDT", false},
        {[](TTopMan& m) -> TTopFile* { return m.Ppmemo(); }, "PPMEMO.BDT", false},
        {[](TTopMan& m) -> TTopFile* { return m.Minkeszl(); }, "MINKESZL.BDT", false},
        {[](TTopMan& m) -> TTopFile* { return m.Gysfej(); }, "GYSFEJ.BDT", false},
        {[](TTopMan& m) -> TTopFile* { return m.Gystet(); }, "GYSTET.BDT", false},
        {[](TTopMan& m) -> TTopFile* { return m.Prolog(); }, "PROLOG.BDT", false},
        {[](TTopMan& m) -> TTopFile* { return m.Ppcond(); }, "PPCOND.BDT", false},
        {[](TTopMan& m) -> TTopFile* { return m.Ppcont(); }, "PPCONT.BDT", false},
        {[](TTopMan& m) -> TTopFile* { return m.Ppnver(); }, "PPNVER.BDT", false},
        {[](TTopMan& m) -> TTopFile* { return m.Ppfields(); }, "PPFIELDS.BDT", false},
        {[](TTopMan& m) -> TTopFile* { return m.Ppform(); }, "PPFORM.BDT", false},
        {[](TTopMan& m) -> TTopFile* { return m.Ppmsg(); }, "PPMSG.BDT", false},
        {[](TTopMan& m) -> TTopFile* { return m.Ppnode(); }, "PPNODE.BDT", false},
        {[](TTopMan& m) -> TTopFile* { return m.Ppnote(); }, "PPNOTE.BDT", false},
        {[](TTopMan& m) -> TTopFile* { return m.Pptree(); }, "PPTREE.BDT", false},
        {[](TTopMan& m) -> TTopFile* { return m.Ppvals(); }, "PPVALS.BDT", false},
        {[](TTopMan& m) -> TTopFile* { return m.Onkltg(); }, "ONKLTG.BDT", false},
        {[](TTopMan& m) -> TTopFile* { return m.Bankxx(); }, "BANKXX.BDT", true},
        {[](TTopMan& m) -> TTopFile* { return m.Deviza(); }, "DEVIZA.BDT", true},
        {[](TTopMan& m) -> TTopFile* { return m.Vamtar(); }, "VAMTAR.BDT", true},
        {[](TTopMan& m) -> TTopFile* { return m.Winpar(); }, "WINPAR.DAT", true},
        {[](TTopMan& m) -> TTopFile* { return m.Usersnam(); }, "USERSNAM.DAT", true},
        {[](TTopMan& m) -> TTopFile* { return m.Fiokok(); }, "FIOKOK.BDT", true},
    };
    // Catches a row lost or added by mistake; a new accessor needs both its row and this number
    // changed.
    ASSERT_EQ(std::size(accessors), 90u);
    TTopMan manager;
    for (const Accessor& a : accessors) {
        TTopFile* file = a.open(manager);
        EXPECT_EQ(file->FileName, QString::fromLatin1(a.fileName));
        EXPECT_EQ(file->FilePath, a.shared ? installation.ProgramDir() : installation.CompanyDir()) << a.fileName;
        // FileName and FilePath show where the request went, and these two checks that the file
        // really opened and has a record length.
        EXPECT_EQ(file->Status, 0) << a.fileName;
        EXPECT_GT(file->DataLen, 0) << a.fileName;
    }
    // One manager opened all the files, so the count also shows that no two accessors shared a
    // cached object.
    EXPECT_EQ(manager.CachedCount(), static_cast<int>(std::size(accessors)));
    EXPECT_TRUE(boxes.Boxes().empty());
}

} // namespace
