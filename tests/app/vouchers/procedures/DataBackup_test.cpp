// The data backup: the file list's lines, the package's name, the checks
// before it, and a package whose record files, imported into a fresh
// folder, equal the store they were taken from.
#include "app/vouchers/procedures/DataBackup.h"

#include "base/core/TPrgIni.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "base/zip/TXZip.h"
#include "engine/RecordFiles.h"
#include "engine/btrcall.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "schema/records/UGYFEL.h"
#include "schema/records/USERS.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"
#include "tests/kit/WhenModal.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QDialog>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>

using namespace vouchers;

namespace {

TEST(BackupList, LinesResolveToTheirFoldersAndYear)
{
    const struct {
        const char* line;
        const char* resolved;
    } cases[] = {
        {"ADAT\\BIZFEJ[EV].BDT", "/d/CEG1/BIZFEJ24.BDT"},
        {"adat\\sub\\*.par", "/d/CEG1/SUB/*.PAR"},
        {"PROGRAM\\USERS*.DAT", "/p/USERS*.DAT"},
        {"  /mas/hely/A[EV]B.TXT ", "/MAS/HELY/A24B.TXT"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResolveBackupLine(QString::fromLatin1(c.line), u"/d/CEG1/"_qs, u"/p"_qs, u"24"_qs),
                  QString::fromLatin1(c.resolved))
            << c.line;
    // The package is named after the last folder of the data path. A closing slash may stand or be
    // left out on either argument.
    EXPECT_EQ(BackupPackageName(u"/mentes"_qs, u"/d/DATA/CEG1/"_qs), u"/mentes/CEG1.ZIP"_qs);
    EXPECT_EQ(BackupPackageName(u"/mentes/"_qs, u"/d/DATA/CEG1"_qs), u"/mentes/CEG1.ZIP"_qs);
}


// Holds the program folder and the data folder, parted by a line break. A process started with it
// set offers the writer below as a test.
constexpr const char* kWriterFolders = "UGYV_TEST_BACKUP_WRITER_FOLDERS";

// Another workstation (a process of this program not logged in) saving
// vouchers of three rows, each in its own transaction, until it is stopped;
// it prints "R" after its first voucher.
class VoucherWriter : public ::testing::Test {
public:
    // The loop has no way out of its own: the test that started this process kills it. Only a
    // wrong folder list ends it earlier, through the assertion.
    void TestBody() override
    {
        const QStringList folders = QString::fromLocal8Bit(qgetenv(kWriterFolders)).split(u'\n');
        ASSERT_EQ(folders.size(), 2);
        PrgIni().ProgramDir = folders[0];
        PrgIni().DataDir = folders[1];
        TTopFile headers(u"adat"_qs, u"BIZFEJ07.BDT"_qs, 0, nullptr);
        TTopFile rows(u"adat"_qs, u"BIZTET07.BDT"_qs, 0, nullptr);
        for (int n = 1;; ++n) {
            // One transaction spans the header and its three rows, so another process may see all
            // four records or none of them. The rows counted after the backup rest on this.
            TRecordTransaction transaction(true);
            auto header = Zero<schema::BIZFEJ_Record>();
            header.btip = 1;
            // Padded to exactly the eight bytes copied below: 12 becomes "00000012". Each voucher
            // thus has a number of its own.
            const QByteArray number = QByteArray::number(n).rightJustified(8, '0');
            std::memcpy(header.bszam, number.constData(), 8);
            header.tetdb = 3;
            InsertRecord(&headers, header);
            for (uint8_t line = 1; line <= 3; ++line) {
                auto row = Zero<schema::BIZTET_Record>();
                // The rows take over the header's first 12 bytes, which needs both records to
                // begin with the same layout. The line number then tells the three rows apart.
                std::memcpy(&row, &header, 12);
                row.sor = line;
                InsertRecord(&rows, row);
            }
            transaction.Commit();
            if (n == 1) {
                std::fputs("R\n", stdout);
                // Output to a pipe is held in a buffer, and this process never ends by itself, so
                // without the flush the waiting test would not see the line.
                std::fflush(stdout);
            }
        }
    }
};

// Runs while statics are initialised, before main, because a test has to be registered before the
// run begins. In an ordinary run the variable is empty and the endless writer does not exist as a
// test.
const bool kWriterRegistered = [] {
    if (qgetenv(kWriterFolders).isEmpty())
        return false;
    ::testing::RegisterTest("VoucherWriter", "Run", nullptr, nullptr, __FILE__, __LINE__,
                            []() -> ::testing::Test* { return new VoucherWriter; });
    return true;
}();

// Gives each test a fresh company of year 07 with three partners, no vouchers, a PARAM.INI and an
// empty target folder. A test then writes its file list, logs users in, closes man_ and only after
// that takes the backup.
class DataBackupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("UGYFEL.BDT"), QStringLiteral("BIZFEJ.BDT"), QStringLiteral("BIZTET.BDT"),
                             QStringLiteral("USERS.DAT")});
        // Has to be the year the tables were created with, since a list line such as
        // UGYFEL[EV].BDT is to find UGYFEL07.BDT.
        PrgIni().YearText = QStringLiteral("07");
        for (const char* code : {"V00001", "V00002", "V00003"}) {
            auto partner = Zero<schema::UGYFEL_Record>();
            std::memcpy(partner.kod, code, 6);
            InsertRecord(man_.Ugyfel(), partner);
        }
        // An ordinary file beside the record files, so that a package can hold both kinds.
        installation_.WriteFile(PrgIni().DataDir + u"PARAM.INI"_qs, "[X]\r\n");
        target_ = installation_.RootDir() + u"mentes"_qs;
        QDir().mkpath(target_);
    }
    void WriteList(const QByteArray& lines) { installation_.WriteFile(PrgIni().ProgramDir + u"MENTPARA.DAT"_qs, lines); }
    QString Package() const { return BackupPackageName(target_, PrgIni().DataDir); }
    // Each record in USERS.DAT counts as one running program. With a single record the caller is
    // taken to be alone; a second one makes both backup and restore refuse.
    void LogIn(int32_t id)
    {
        TTopFile users(u"program"_qs, u"USERS.DAT"_qs, 0, nullptr);
        auto record = Zero<schema::USERS_Record>();
        record.id = id;
        InsertRecord(&users, record);
    }

    // Declared first and so destroyed last, after man_, whose files lie in its folders.
    TTestInstallation installation_;
    // Keeps the boxes raised during a test. Where a box may not have come up, Boxes() is checked
    // for being empty before LastBox() is read.
    TMessageBoxAnswerer boxes_;
    TTopMan man_;
    QString target_;
};

TEST_F(DataBackupTest, ThePackageHoldsTheRecordFilesAsExportsThatImportEqualToTheStore)
{
    WriteList("ADAT\\UGYFEL[EV].BDT\r\nADAT\\BIZFEJ[EV].BDT\r\nADAT\\PARAM.INI\r\n");
    LogIn(1);  // the caller alone
    man_.CloseAll();
    TXZip zip;
    ASSERT_TRUE(BackupDataToZip(zip, target_, false, false)) << zip.Log().join(u'\n').toStdString();
    ASSERT_TRUE(QFile::exists(Package()));

    TXZip unzip;
    unzip.ZipFilename = Package();
    const QString restored = installation_.RootDir() + u"vissza/"_qs;
    unzip.UnzipToFolder = restored;
    ASSERT_EQ(unzip.Unzip(), TXZip::ResultOk);
    // Entries keep their full path without the leading slash. A data folder /t/DATA/ therefore
    // comes out as vissza/t/DATA/, which is why one character is cut off before the paths are
    // joined.
    const QString inside = restored + QString(PrgIni().DataDir).remove(0, 1);
    EXPECT_TRUE(QFile::exists(inside + u"PARAM.INI"_qs));
    EXPECT_FALSE(QFile::exists(inside + u"records.db"_qs)) << "no store file enters the package";
    const QString fresh = installation_.RootDir() + u"friss/"_qs;
    QDir().mkpath(fresh);
    for (const char* name : {"UGYFEL07.BDT", "BIZFEJ07.BDT"}) {
        SCOPED_TRACE(name);
        const std::string into = QFile::encodeName(fresh).toStdString() + name;
        // What lies in the package is an export, so it has to be imported into a record file
        // before it can be compared with the store.
        ASSERT_EQ(engine::ImportRecordFile(QFile::encodeName(inside + QString::fromLatin1(name)).toStdString(), into), 0);
        long records = 0;
        std::string difference;
        EXPECT_EQ(engine::CompareRecordFiles(QFile::encodeName(PrgIni().DataDir).toStdString() + name, into, records,
                                             difference),
                  0)
            << difference;
        // Three partners come from SetUp and no header was ever inserted, so the second file shows
        // that an empty record file survives the trip too.
        EXPECT_EQ(records, std::strcmp(name, "UGYFEL07.BDT") == 0 ? 3 : 0);
    }
}

TEST_F(DataBackupTest, AVoucherSavedMeanwhileIsInThePackageWithAllItsRowsOrNotAtAll)
{
    // The variable is set only in the writer's process; skipping there keeps a writer from
    // starting writers of its own.
    if (qEnvironmentVariableIsSet(kWriterFolders))
        GTEST_SKIP();
    WriteList("ADAT\\BIZFEJ[EV].BDT\r\nADAT\\BIZTET[EV].BDT\r\n");
    // Only the caller logs in. The writer leaves USERS.DAT alone, so the check for other users
    // lets the backup run while it is saving.
    LogIn(1);
    man_.CloseAll();
    QProcess writer;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kWriterFolders), PrgIni().ProgramDir + u'\n' + PrgIni().DataDir);
    writer.setProcessEnvironment(environment);
    // The writer is this same executable, narrowed by the filter to the test registered at its
    // start.
    writer.start(QCoreApplication::applicationFilePath(), {u"--gtest_filter=VoucherWriter.Run"_qs});
    ASSERT_TRUE(writer.waitForStarted());
    // Waits in steps of 100 ms, 600 at most, so about a minute. If the line never comes the test
    // goes on, and a package without vouchers fails the count below.
    for (int wait = 0; wait < 600 && !writer.readAllStandardOutput().contains("R\n"); ++wait)
        writer.waitForReadyRead(100);
    QThread::msleep(200);  // a few more vouchers, and one being written
    TXZip zip;
    // The result is kept and asserted only after the writer is stopped; an assertion here would
    // leave the test with the other process still saving.
    const bool written = BackupDataToZip(zip, target_, false, false);
    // May strike in the middle of a voucher. That does not matter to the counts, which are taken
    // from the finished package.
    writer.kill();
    writer.waitForFinished();
    ASSERT_TRUE(written) << zip.Log().join(u'\n').toStdString()
                         << (boxes_.Boxes().empty() ? QString() : boxes_.LastBox().Text).toStdString();

    TXZip unzip;
    unzip.ZipFilename = Package();
    const QString restored = installation_.RootDir() + u"vissza/"_qs;
    unzip.UnzipToFolder = restored;
    ASSERT_EQ(unzip.Unzip(), TXZip::ResultOk);
    const QString inside = restored + QString(PrgIni().DataDir).remove(0, 1);
    const QString fresh = installation_.RootDir() + u"friss/"_qs;
    QDir().mkpath(fresh);
    for (const char* name : {"BIZFEJ07.BDT", "BIZTET07.BDT"})
        ASSERT_EQ(engine::ImportRecordFile(QFile::encodeName(inside + QString::fromLatin1(name)).toStdString(),
                                           QFile::encodeName(fresh).toStdString() + name),
                  0);
    TTopFile headers(fresh, u"BIZFEJ07.BDT"_qs, -2, nullptr);
    TTopFile rows(fresh, u"BIZTET07.BDT"_qs, -2, nullptr);
    // The number of vouchers depends on timing, so only the ratio is fixed: 40 headers need
    // exactly 120 rows. At 119 or 121 the two files were taken at different moments.
    const int vouchers = headers.RecordCount();
    EXPECT_GT(vouchers, 0);
    EXPECT_EQ(rows.RecordCount(), 3 * vouchers) << "no voucher without all its rows, no row without its voucher";
}

// Two refusals in turn: first a second user is logged in, then that user is gone but the file list
// is missing.
TEST_F(DataBackupTest, AnotherUserOrAMissingListWritesNoPackage)
{
    WriteList("ADAT\\UGYFEL[EV].BDT\r\n");
    LogIn(1);
    LogIn(2);
    man_.CloseAll();
    TXZip zip;
    EXPECT_FALSE(BackupDataToZip(zip, target_, false, false));
    EXPECT_EQ(boxes_.LastBox().Text, u"A hálózat másik pontján valaki még használja a programot!"_qs);
    EXPECT_FALSE(QFile::exists(Package()));

    QFile::remove(PrgIni().ProgramDir + u"MENTPARA.DAT"_qs);
    // The second user has to be removed first, or the next backup could fail because of him and
    // not because of the missing list.
    TTopFile users(u"program"_qs, u"USERS.DAT"_qs, 0, nullptr);
    auto record = Zero<schema::USERS_Record>();
    uint8_t key[255] = {};
    record.id = 2;
    std::memcpy(key, &record.id, 4);
    // Finding the record by its id makes it the current one, and the delete that follows removes
    // the current record. The order cannot be turned round.
    ASSERT_TRUE(users.btrv(engine::op::kGetEqual, &record, 1, key));
    ASSERT_TRUE(users.btrv(engine::op::kDelete, &record, 1, key));
    users.Close();
    EXPECT_FALSE(BackupDataToZip(zip, target_, false, false));
    EXPECT_TRUE(boxes_.LastBox().Text.startsWith(u"Nyitás hiba"_qs)) << boxes_.LastBox().Text.toStdString();
    EXPECT_FALSE(QFile::exists(Package()));
}

// A backup of the company's partners, headers and PARAM.INI and of a
// program file, taken before the test changes them.
class DataRestoreTest : public DataBackupTest {
protected:
    // Leaves a package with three partners, no headers, "[X]" in PARAM.INI and "regi" in the
    // program file. If the backup fails here, the assertion keeps the test's body from running.
    void SetUp() override
    {
        DataBackupTest::SetUp();
        WriteList("ADAT\\UGYFEL[EV].BDT\r\nADAT\\BIZFEJ[EV].BDT\r\nADAT\\PARAM.INI\r\nPROGRAM\\ALTALANOS.TXT\r\n");
        installation_.WriteFile(PrgIni().ProgramDir + u"ALTALANOS.TXT"_qs, "regi");
        LogIn(1);
        man_.CloseAll();
        TXZip zip;
        ASSERT_TRUE(BackupDataToZip(zip, target_, false, false))
            << zip.Log().join(u'\n').toStdString()
            << (boxes_.Boxes().empty() ? QString() : boxes_.LastBox().Text).toStdString();
    }
    // Changes every file of the backup after it was taken.
    void ChangeAll()
    {
        // A fourth partner: a count of 3 then means the file came from the package, 4 that it was
        // left alone.
        auto partner = Zero<schema::UGYFEL_Record>();
        std::memcpy(partner.kod, "V00004", 6);
        InsertRecord(man_.Ugyfel(), partner);
        man_.CloseAll();
        installation_.WriteFile(PrgIni().DataDir + u"PARAM.INI"_qs, "[Uj]\r\n");
        installation_.WriteFile(PrgIni().ProgramDir + u"ALTALANOS.TXT"_qs, "uj");
    }
    // Opens the file anew at each call, so the count is that of the file now in place and not of
    // one man_ opened earlier.
    static int Partners()
    {
        TTopFile partners(PrgIni().DataDir, u"UGYFEL07.BDT"_qs, -2, nullptr);
        return partners.RecordCount();
    }
    static QByteArray Text(const QString& file)
    {
        QFile read(file);
        // The text in place of a missing file keeps it from being taken for an empty one.
        return read.open(QIODevice::ReadOnly) ? read.readAll() : QByteArray("(nincs)");
    }
    // Whether the company's files are as the backup took them (partners,
    // PARAM.INI) and the program file as given.
    void ExpectFiles(int partners, const QByteArray& param, const QByteArray& general)
    {
        EXPECT_EQ(Partners(), partners);
        EXPECT_EQ(Text(PrgIni().DataDir + u"PARAM.INI"_qs), param);
        EXPECT_EQ(Text(PrgIni().ProgramDir + u"ALTALANOS.TXT"_qs), general);
    }
};

TEST_F(DataRestoreTest, TheCompanyFilesComeBackAndTheProgramFilesStayAsTheyAre)
{
    ChangeAll();
    TXZip zip;
    // Of the flags after the package's name, the first asks for the company's files, the second
    // for the general program files and the third for the other data.
    ASSERT_TRUE(RestoreDataFromZip(zip, Package(), true, false, false, false))
        << zip.Log().join(u'\n').toStdString() << (boxes_.Boxes().empty() ? QString() : boxes_.LastBox().Text).toStdString();
    ExpectFiles(3, "[X]\r\n", "uj");
    std::vector<std::string> problems;
    EXPECT_EQ(engine::CheckRecordFile(QFile::encodeName(PrgIni().DataDir).toStdString() + "UGYFEL07.BDT", problems), 0);
    // Nothing of the former files is left beside them.
    EXPECT_EQ(QDir(PrgIni().DataDir).entryList({u"*~VISSZA*"_qs}, QDir::Files | QDir::Hidden), QStringList());
    std::vector<std::string> aside;
    // The engine is asked as well, because a folder listing need not show the record files.
    EXPECT_EQ(engine::ListRecordFiles(QFile::encodeName(PrgIni().DataDir).toStdString(), "*~VISSZA", aside), 0);
    EXPECT_EQ(aside, std::vector<std::string>());

    // The general files alone, another time.
    ASSERT_TRUE(RestoreDataFromZip(zip, Package(), false, true, false, false));
    ExpectFiles(3, "[X]\r\n", "regi");
}

// Each case spoils the package in its own way, then expects the changed files untouched and the
// bad entry's name in the box or the log.
TEST_F(DataRestoreTest, ADamagedPackageReplacesNothingAndNamesTheEntry)
{
    const QString package = Package();
    const QByteArray sound = Text(package);
    // The local header of the partners' entry: the data begin after its
    // 30 bytes, its name and its extra field.
    const qsizetype name = sound.indexOf("UGYFEL07.BDT");
    // The name's first occurrence is in the local header, as a zip's central directory comes at
    // the end. Searching backwards from it finds the signature that opens this entry.
    const qsizetype header = sound.lastIndexOf(QByteArray("PK\x03\x04", 4), name);
    ASSERT_GE(header, 0);
    ASSERT_EQ(sound.mid(header, 4), QByteArray("PK\x03\x04", 4));
    // Zip numbers are stored low byte first: bytes 2C 01 give 44 + 256 = 300. The cast is needed
    // because a plain char may be negative.
    const auto word = [&](qsizetype at) { return int(uint8_t(sound[at])) | int(uint8_t(sound[at + 1])) << 8; };
    const qsizetype data = header + 30 + word(header + 26) + word(header + 28);
    // The compressed size takes four bytes, read as two words with the upper one shifted by 16.
    const int compressed = word(header + 18) | word(header + 20) << 16;

    const QString work = installation_.RootDir() + u"hamis"_qs;
    // The data folder's full path is repeated below the work folder, so that with the work folder
    // as base the entries get the same names as in a real package.
    const QString inside = work + PrgIni().DataDir;
    const struct {
        const char* what;
        std::function<void()> damage;
        const char* named;  // in the box or the zip's log
    } cases[] = {
        {"one byte of the partners' data flipped",
         [&] {
             QByteArray bytes = sound;
             // Hits the middle of the compressed data, byte 250 of 500. The XOR with a nonzero
             // value is sure to change the byte, and as the length stays, every other entry
             // remains readable.
             bytes[data + std::max(compressed / 2, 1)] = char(bytes[data + std::max(compressed / 2, 1)] ^ 0x5a);
             installation_.WriteFile(package, bytes);
         },
         "UGYFEL07.BDT"},
        {"the headers' entry no record file",
         [&] {
             QDir().mkpath(inside);
             installation_.WriteFile(inside + u"BIZFEJ07.BDT"_qs, "nem rekord");
             // This entry is sound. Finding "[Hamis]" afterwards would mean that files were
             // replaced before the whole package had been checked.
             installation_.WriteFile(inside + u"PARAM.INI"_qs, "[Hamis]\r\n");
             TXZip zip;
             zip.ZipFilename = package;
             zip.BaseFolder = work;
             zip.FilesToProcess = {inside + u"BIZFEJ07.BDT"_qs, inside + u"PARAM.INI"_qs};
             // The new package is to hold just the two false entries, with nothing left of the old
             // one.
             QFile::remove(package);
             // Inside the lambda a failed assertion leaves only the lambda; the case itself goes
             // on.
             ASSERT_EQ(zip.Zip(), TXZip::ResultOk);
         },
         "BIZFEJ07.BDT"},
    };
    // Done once for both cases: as neither may replace anything, the second finds the same changed
    // files as the first.
    ChangeAll();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.damage();
        TXZip zip;
        QString told;
        // Has to be set up before the restore, which does not return while a modal log is open. It
        // collects the log's text and closes it.
        WhenModal<QDialog>([&told](QDialog* log) {
            for (const QTextEdit* memo : log->findChildren<QTextEdit*>())
                told += memo->toPlainText();
            log->reject();
        });
        EXPECT_FALSE(RestoreDataFromZip(zip, package, true, true, true, false));
        ExpectFiles(4, "[Uj]\r\n", "uj");
        told += boxes_.Boxes().empty() ? QString() : boxes_.LastBox().Text;
        EXPECT_TRUE(told.contains(QString::fromLatin1(c.named))) << told.toStdString();
        // An unused wait for the log ends with the case.
        for (QTimer* waiting : qApp->findChildren<QTimer*>(u"WhenModal"_qs))
            delete waiting;
    }
}

TEST_F(DataRestoreTest, AFileThatCannotBeReplacedPutsTheFormerOnesBack)
{
    ChangeAll();
    // The partners' file open in this process: the headers (before it by
    // name) are moved in first and must go back.
    auto header = Zero<schema::BIZFEJ_Record>();
    header.btip = 1;
    // The package's header file is empty, so this one record shows at the end whether the former
    // file was put back.
    InsertRecord(man_.Bizfej(), header);
    man_.CloseAll();
    // Stays open across the restore, which makes this the file that cannot be replaced. It is
    // closed again before the files are checked.
    TTopFile partners(PrgIni().DataDir, u"UGYFEL07.BDT"_qs, 0, nullptr);
    ASSERT_EQ(partners.RecordCount(), 4);
    TXZip zip;
    EXPECT_FALSE(RestoreDataFromZip(zip, Package(), true, false, false, false));
    EXPECT_TRUE(boxes_.LastBox().Text.contains(u"UGYFEL07.BDT"_qs)) << boxes_.LastBox().Text.toStdString();
    partners.Close();
    man_.CloseAll();
    ExpectFiles(4, "[Uj]\r\n", "uj");
    TTopFile headers(PrgIni().DataDir, u"BIZFEJ07.BDT"_qs, -2, nullptr);
    EXPECT_EQ(headers.RecordCount(), 1) << "the headers written after the backup stay";
}

TEST_F(DataRestoreTest, ANothingToRestoreOrAnotherUserReplacesNothing)
{
    ChangeAll();
    TXZip zip;
    // No line of the list is of the other data.
    EXPECT_FALSE(RestoreDataFromZip(zip, Package(), false, false, true, false));
    EXPECT_TRUE(boxes_.LastBox().Text.startsWith(u"A mentés nem tartalmaz visszamenthető állományt"_qs))
        << boxes_.LastBox().Text.toStdString();
    // User 1 is still logged in from SetUp, so this makes two.
    LogIn(2);
    EXPECT_FALSE(RestoreDataFromZip(zip, Package(), true, true, true, false));
    EXPECT_EQ(boxes_.LastBox().Text, u"A hálózat másik pontján valaki még használja a programot!"_qs);
    ExpectFiles(4, "[Uj]\r\n", "uj");
}

TEST(BackupPieces, APackageInPiecesJoinsBackWhole)
{
    TestApplication();
    TMessageBoxAnswerer boxes;
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    // A package of a few files of different bytes.
    const QString files = root.path() + u"/fajlok/"_qs;
    QDir().mkpath(files);
    for (int n = 0; n < 3; ++n) {
        QFile file(files + QStringLiteral("F%1.TXT").arg(n));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // No number occurs twice in the three files, so the text does not shrink to almost nothing
        // and the package stays long enough to be cut up.
        for (int line = 0; line < 200; ++line)
            file.write(QByteArray::number(line * 7919 + n * 104729, 36) + '\n');
    }
    const QString package = root.path() + u"/CEG1.ZIP"_qs;
    TXZip zip;
    zip.ZipFilename = package;
    zip.BaseFolder = root.path();
    zip.FilesToProcess = {files};
    ASSERT_EQ(zip.Zip(), TXZip::ResultOk);
    const auto text = [](const QString& name) {
        QFile read(name);
        return read.open(QIODevice::ReadOnly) ? read.readAll() : QByteArray();
    };
    const QByteArray whole = text(package);
    ASSERT_GT(whole.size(), 300);
    const QString medium = root.path() + u"/lemez/"_qs;
    const QString joined = root.path() + u"/egyben/CEG1.ZIP"_qs;
    QDir().mkpath(QFileInfo(joined).path());
    const struct {
        const char* what;
        // The free bytes reported for every disk. A third plus one cuts 1000 bytes into 334, 334
        // and 332; without the plus one, 333 three times would leave a byte for a fourth piece.
        qint64 room;
        int missing;    // a piece taken away before the join; 0: none
        int refuse;     // the disk the join is refused at; 0: none
        // Whether the copying succeeds, and whether the join then gives back the same bytes. They
        // differ where the trouble comes only after the copying.
        bool copied, same;
        int pieces;
    } cases[] = {
        {"three pieces", whole.size() / 3 + 1, 0, 0, true, true, 3},
        {"one piece on a large medium", 1 << 30, 0, 0, true, true, 1},
        {"a medium without room", 0, 0, 0, false, false, 0},
        {"the second piece missing", whole.size() / 3 + 1, 2, 0, true, false, 3},
        {"the third disk refused", whole.size() / 3 + 1, 0, 3, true, false, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Pieces of the case before would otherwise still lie there, and the medium without room
        // could be joined from them.
        QDir(medium).removeRecursively();
        QDir().mkpath(medium);
        // A package joined in an earlier case would make a failed join look as if it had written
        // one.
        QFile::remove(joined);
        int disks = 0;
        EXPECT_EQ(CopyPackageInPieces(package, medium, [&] { return c.room; },
                                      [&] {
                                          ++disks;
                                          return true;
                                      }),
                  c.copied);
        if (c.copied) {
            // The first disk is already in, so a new one is asked for only between pieces: twice
            // for three, never for one.
            EXPECT_EQ(disks, c.pieces - 1);
        }
        // All pieces lie in one folder here and are told apart by their names, numbered from 1.
        if (c.missing)
            QFile::remove(PackagePieceName(medium, package, c.missing));
        std::vector<int> asked;
        const bool done = JoinPackagePieces(medium, joined, [&](int disk) {
            asked.push_back(disk);
            return disk != c.refuse;
        });
        EXPECT_EQ(done, c.same);
        EXPECT_EQ(QFile::exists(joined), c.same) << "a join that fails writes no package";
        if (c.same) {
            EXPECT_EQ(text(joined), whole);
            std::vector<int> expected;
            for (int disk = 2; disk <= c.pieces; ++disk)
                expected.push_back(disk);
            // Disks are asked for once each and in rising order, beginning with the second: 2 and
            // 3 for three pieces, none for a single one.
            EXPECT_EQ(asked, expected);
        }
    }
}

} // namespace
