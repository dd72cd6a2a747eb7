#include "app/startup/NewCompany.h"
#include "app/startup/ProgramBody.h"

#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/records/DataDictionary.h"
#include "base/settings/InitProgram.h"
#include "base/settings/StartupFolders.h"
#include "base/settings/TParamIni.h"
#include "base/settings/Tert.h"
#include "base/settings/Tkesz.h"
#include "base/tables/OwnCompany.h"
#include "engine/RecordFiles.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestInstallation.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// A new installation with blanks and mixed case in its path, started the
// way ./run.sh starts the program.
class StartupTest : public ::testing::Test {
protected:
    StartupTest()
        : savedEnvironment_(StartupEnvironment())
    {
        request_.RootDir = installation_.RootDir() + QStringLiteral("Demo Gyökér/");
        request_.DictionaryFile = QStringLiteral(UGYV_DICTIONARY_FILE);
        request_.TemplatesFolder = QStringLiteral(UGYV_NULL_FOLDER);
        request_.CompanyFolder = QStringLiteral("Ceg Egy");
        request_.CompanyName = QStringLiteral("Próba Kft.");
        request_.YearText = QStringLiteral("26");
        MakeInstallation(request_);
        EXPECT_TRUE(MakeCompany(request_));
        StartupEnvironment().MachineStoreFile = installation_.RootDir() + QStringLiteral("machine.json");
        StartupEnvironment().Arguments = {QStringLiteral("/P:") + request_.RootDir + QStringLiteral("Program/"),
                                          QStringLiteral("/D:") + CompanyDir(), QStringLiteral("/S:26")};
        PrgIni() = TPrgIni();
    }
    ~StartupTest() override
    {
        FreeParamIni();
        StartupEnvironment() = savedEnvironment_;
        dict::ClearCache();
    }
    QString CompanyDir() const { return request_.RootDir + request_.CompanyFolder + u'/'; }

    TTestInstallation installation_;
    TStartupEnvironment savedEnvironment_;
    TNewCompany request_;
};

TEST_F(StartupTest, ANewCompanyStartsWithItsParametersAndRecord)
{
    EXPECT_TRUE(engine::RecordFileExists((CompanyDir() + QStringLiteral("SYSCFG.BDT")).toStdString()));
    EXPECT_TRUE(engine::RecordFileExists((CompanyDir() + QStringLiteral("UGYFEL26.BDT")).toStdString()));
    EXPECT_TRUE(engine::RecordFileExists((request_.RootDir + QStringLiteral("Null/UGYFEL.BDT")).toStdString()));

    InitProgram();
    const TPrgIni& settings = PrgIni();
    EXPECT_EQ(settings.RootDir, request_.RootDir);
    EXPECT_EQ(settings.DataDir, CompanyDir());
    EXPECT_EQ(settings.Year(), 2026);
    EXPECT_TRUE(settings.AutoNumbering && settings.StampSiteCode && settings.ReportDuplicates);
    EXPECT_EQ(settings.CompanyFolderName(), QStringLiteral("CEG EGY"));
    EXPECT_EQ(Sysr().nyelv, QStringLiteral("HUN"));
    EXPECT_EQ(Sysr().kpartiz, 2);
    EXPECT_EQ(Sysr().bizazon[1], QByteArray("SZ26    "));
    EXPECT_EQ(Kesz().nyito, 1);
    EXPECT_EQ(Ert().TaxCurrencies.size(), 1);
    EXPECT_EQ(QByteArray(OwnCompanyRecord().cegnev, 10), QByteArray("Pr\xF3""ba Kft."));
    EXPECT_FALSE(MakeCompany(request_)) << "an existing company is left alone";
}

TEST_F(StartupTest, ACompanyChangeKeepsTheFoldersAndReloads)
{
    InitProgram();
    TNewCompany second = request_;
    second.CompanyFolder = QStringLiteral("CEG2");
    second.YearText = QStringLiteral("25");
    MakeCompany(second);
    QFile::remove(second.RootDir + QStringLiteral("CEG2/KESZLET.INI"));
    QFile file(second.RootDir + QStringLiteral("CEG2/KESZLET.INI"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("nyit\xA2=9\r\n");
    file.close();

    PrgIni().DataDir = second.RootDir + QStringLiteral("CEG2/");
    PrgIni().YearText = QStringLiteral("25");
    InitProgram();
    EXPECT_EQ(PrgIni().RootDir, request_.RootDir);
    EXPECT_EQ(PrgIni().ProgramDir, request_.RootDir + QStringLiteral("Program/"));
    EXPECT_EQ(Kesz().nyito, 9);
    EXPECT_EQ(Sysr().bizazon[1], QByteArray("SZ25    "));
}

TEST_F(StartupTest, AMissingParameterFileHaltsTheStartWithTheSystemsError)
{
    for (const char* name : {"SYSTEM.INI", "KESZLET.INI", "ERT.INI", "PARAM.INI"}) {
        SCOPED_TRACE(name);
        const QString path = CompanyDir() + QString::fromLatin1(name);
        const QString kept = path + QStringLiteral(".kept");
        ASSERT_TRUE(QFile::rename(path, kept));
        PrgIni() = TPrgIni();
        FreeParamIni();
        TMessageBoxAnswerer answerer;
        EXPECT_FALSE(StartProgramSettings());
        ASSERT_EQ(answerer.Boxes().size(), 1U);
        EXPECT_EQ(answerer.LastBox().Type, mtError);
        EXPECT_TRUE(answerer.LastBox().Text.contains(QStringLiteral("Az állomány nem található (2)")))
            << qPrintable(answerer.LastBox().Text);
        ASSERT_TRUE(QFile::rename(kept, path));
    }
    PrgIni() = TPrgIni();
    TMessageBoxAnswerer answerer;
    EXPECT_TRUE(StartProgramSettings()) << "TERM is optional";
    EXPECT_TRUE(answerer.Boxes().empty());
}

TEST_F(StartupTest, ABadYearSwitchHaltsTheStart)
{
    StartupEnvironment().Arguments = {QStringLiteral("/D:") + CompanyDir(), QStringLiteral("/S:1975")};
    TMessageBoxAnswerer answerer;
    EXPECT_FALSE(StartProgramSettings());
    EXPECT_EQ(answerer.Boxes().size(), 1U);
}

} // namespace
