// The files a new company of INSTALL gets from the Null folder: the
// per-year tables under the typed year's digits, the company-wide ones as
// they are, every name upper case, the three excluded templates left out
// and nothing the folder holds replaced.
#include "app/startup/NewCompany.h"

#include "base/core/TPrgIni.h"
#include "engine/RecordFiles.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

class InstallCompanyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallDictionary(installation_);
        CreateRecordFile(installation_.NullDir(), QStringLiteral("BIZFEJ.BDT"));
        CreateRecordFile(installation_.NullDir(), QStringLiteral("SYSCFG.BDT"));
        for (const char* name : {"MOZNLO.BDT", "SZANLO.BDT", "system.cfg", "moznlo.bdt", "notes.txt"})
            installation_.WriteFile(installation_.NullDir() + QLatin1String(name), "x");
    }
    TNewCompany Request(const char* code) const
    {
        TNewCompany request;
        request.RootDir = installation_.RootDir();
        request.CompanyFolder = QString::fromLatin1(code);
        request.CompanyName = request.CompanyFolder;
        request.YearText = QStringLiteral("24");
        return request;
    }
    bool RecordFile(const QString& path) const { return engine::RecordFileExists(path.toStdString()); }

    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
};

TEST_F(InstallCompanyTest, TheYearOf2024NamesThePerYearFilesAndLeavesTheThreeExcludedOut)
{
    const QString folder = installation_.RootDir() + QStringLiteral("abc/");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QStringList copied = InstallCompanyFiles(Request("abc"));
    EXPECT_TRUE(RecordFile(folder + QStringLiteral("BIZFEJ24.BDT")));
    EXPECT_TRUE(RecordFile(folder + QStringLiteral("SYSCFG.BDT")));
    EXPECT_FALSE(RecordFile(folder + QStringLiteral("BIZFEJ.BDT")));
    // Only the exact name is excluded: the lower-case one comes, upper-cased.
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("MOZNLO.BDT")));
    EXPECT_TRUE(copied.contains(QStringLiteral("MOZNLO.BDT")));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("NOTES.TXT")));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("SZANLO.BDT")));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("SYSTEM.CFG")));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("system.cfg")));
    // The folder keeps the code as typed; its own-company record is there.
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("SYSTEM.INI")));
}

TEST_F(InstallCompanyTest, AFileTheFolderHoldsIsNotReplaced)
{
    const QString folder = installation_.RootDir() + QStringLiteral("XYZ/");
    ASSERT_TRUE(QDir().mkpath(folder));
    installation_.WriteFile(folder + QStringLiteral("NOTES.TXT"), "own");
    InstallCompanyFiles(Request("XYZ"));
    QFile notes(folder + QStringLiteral("NOTES.TXT"));
    ASSERT_TRUE(notes.open(QIODevice::ReadOnly));
    EXPECT_EQ(notes.readAll(), QByteArray("own"));
}

TEST_F(InstallCompanyTest, IsYearTableTellsThePerYearTablesInAnyCase)
{
    EXPECT_TRUE(IsYearTable(QStringLiteral("BIZFEJ.BDT")));
    EXPECT_TRUE(IsYearTable(QStringLiteral("bizfej.bdt")));
    EXPECT_FALSE(IsYearTable(QStringLiteral("SYSCFG.BDT")));
    EXPECT_FALSE(IsYearTable(QStringLiteral("NINCSILYEN.BDT")));
}

} // namespace
