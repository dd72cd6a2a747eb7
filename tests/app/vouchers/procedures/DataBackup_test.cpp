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

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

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
    EXPECT_EQ(BackupPackageName(u"/mentes"_qs, u"/d/DATA/CEG1/"_qs), u"/mentes/CEG1.ZIP"_qs);
    EXPECT_EQ(BackupPackageName(u"/mentes/"_qs, u"/d/DATA/CEG1"_qs), u"/mentes/CEG1.ZIP"_qs);
}


constexpr const char* kWriterFolders = "UGYV_TEST_BACKUP_WRITER_FOLDERS";

// Another workstation (a process of this program not logged in) saving
// vouchers of three rows, each in its own transaction, until it is stopped;
// it prints "R" after its first voucher.
class VoucherWriter : public ::testing::Test {
public:
    void TestBody() override
    {
        const QStringList folders = QString::fromLocal8Bit(qgetenv(kWriterFolders)).split(u'\n');
        ASSERT_EQ(folders.size(), 2);
        PrgIni().ProgramDir = folders[0];
        PrgIni().DataDir = folders[1];
        TTopFile headers(u"adat"_qs, u"BIZFEJ07.BDT"_qs, 0, nullptr);
        TTopFile rows(u"adat"_qs, u"BIZTET07.BDT"_qs, 0, nullptr);
        for (int n = 1;; ++n) {
            TRecordTransaction transaction(true);
            auto header = Zero<schema::BIZFEJ_Record>();
            header.btip = 1;
            const QByteArray number = QByteArray::number(n).rightJustified(8, '0');
            std::memcpy(header.bszam, number.constData(), 8);
            header.tetdb = 3;
            InsertRecord(&headers, header);
            for (uint8_t line = 1; line <= 3; ++line) {
                auto row = Zero<schema::BIZTET_Record>();
                std::memcpy(&row, &header, 12);
                row.sor = line;
                InsertRecord(&rows, row);
            }
            transaction.Commit();
            if (n == 1) {
                std::fputs("R\n", stdout);
                std::fflush(stdout);
            }
        }
    }
};

const bool kWriterRegistered = [] {
    if (qgetenv(kWriterFolders).isEmpty())
        return false;
    ::testing::RegisterTest("VoucherWriter", "Run", nullptr, nullptr, __FILE__, __LINE__,
                            []() -> ::testing::Test* { return new VoucherWriter; });
    return true;
}();

class DataBackupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("UGYFEL.BDT"), QStringLiteral("BIZFEJ.BDT"), QStringLiteral("BIZTET.BDT"),
                             QStringLiteral("USERS.DAT")});
        PrgIni().YearText = QStringLiteral("07");
        for (const char* code : {"V00001", "V00002", "V00003"}) {
            auto partner = Zero<schema::UGYFEL_Record>();
            std::memcpy(partner.kod, code, 6);
            InsertRecord(man_.Ugyfel(), partner);
        }
        installation_.WriteFile(PrgIni().DataDir + u"PARAM.INI"_qs, "[X]\r\n");
        target_ = installation_.RootDir() + u"mentes"_qs;
        QDir().mkpath(target_);
    }
    void WriteList(const QByteArray& lines) { installation_.WriteFile(PrgIni().ProgramDir + u"MENTPARA.DAT"_qs, lines); }
    QString Package() const { return BackupPackageName(target_, PrgIni().DataDir); }
    void LogIn(int32_t id)
    {
        TTopFile users(u"program"_qs, u"USERS.DAT"_qs, 0, nullptr);
        auto record = Zero<schema::USERS_Record>();
        record.id = id;
        InsertRecord(&users, record);
    }

    TTestInstallation installation_;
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
    const QString inside = restored + QString(PrgIni().DataDir).remove(0, 1);
    EXPECT_TRUE(QFile::exists(inside + u"PARAM.INI"_qs));
    EXPECT_FALSE(QFile::exists(inside + u"records.db"_qs)) << "no store file enters the package";
    const QString fresh = installation_.RootDir() + u"friss/"_qs;
    QDir().mkpath(fresh);
    for (const char* name : {"UGYFEL07.BDT", "BIZFEJ07.BDT"}) {
        SCOPED_TRACE(name);
        const std::string into = QFile::encodeName(fresh).toStdString() + name;
        ASSERT_EQ(engine::ImportRecordFile(QFile::encodeName(inside + QString::fromLatin1(name)).toStdString(), into), 0);
        long records = 0;
        std::string difference;
        EXPECT_EQ(engine::CompareRecordFiles(QFile::encodeName(PrgIni().DataDir).toStdString() + name, into, records,
                                             difference),
                  0)
            << difference;
        EXPECT_EQ(records, std::strcmp(name, "UGYFEL07.BDT") == 0 ? 3 : 0);
    }
}

TEST_F(DataBackupTest, AVoucherSavedMeanwhileIsInThePackageWithAllItsRowsOrNotAtAll)
{
    if (qEnvironmentVariableIsSet(kWriterFolders))
        GTEST_SKIP();
    WriteList("ADAT\\BIZFEJ[EV].BDT\r\nADAT\\BIZTET[EV].BDT\r\n");
    LogIn(1);
    man_.CloseAll();
    QProcess writer;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kWriterFolders), PrgIni().ProgramDir + u'\n' + PrgIni().DataDir);
    writer.setProcessEnvironment(environment);
    writer.start(QCoreApplication::applicationFilePath(), {u"--gtest_filter=VoucherWriter.Run"_qs});
    ASSERT_TRUE(writer.waitForStarted());
    for (int wait = 0; wait < 600 && !writer.readAllStandardOutput().contains("R\n"); ++wait)
        writer.waitForReadyRead(100);
    QThread::msleep(200);  // a few more vouchers, and one being written
    TXZip zip;
    const bool written = BackupDataToZip(zip, target_, false, false);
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
    const int vouchers = headers.RecordCount();
    EXPECT_GT(vouchers, 0);
    EXPECT_EQ(rows.RecordCount(), 3 * vouchers) << "no voucher without all its rows, no row without its voucher";
}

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
    TTopFile users(u"program"_qs, u"USERS.DAT"_qs, 0, nullptr);
    auto record = Zero<schema::USERS_Record>();
    uint8_t key[255] = {};
    record.id = 2;
    std::memcpy(key, &record.id, 4);
    ASSERT_TRUE(users.btrv(engine::op::kGetEqual, &record, 1, key));
    ASSERT_TRUE(users.btrv(engine::op::kDelete, &record, 1, key));
    users.Close();
    EXPECT_FALSE(BackupDataToZip(zip, target_, false, false));
    EXPECT_TRUE(boxes_.LastBox().Text.startsWith(u"Nyitás hiba"_qs)) << boxes_.LastBox().Text.toStdString();
    EXPECT_FALSE(QFile::exists(Package()));
}

} // namespace
