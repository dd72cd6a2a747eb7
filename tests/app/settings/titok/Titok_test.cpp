#include "app/settings/titok/TTitokForm.h"

#include "app/frames/functions/Openers.h"
#include "app/startup/ProgramServices.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TPrgIni.h"
#include "base/records/TTopFile.h"
#include "base/settings/StartupFolders.h"
#include "engine/btrcall.h"
#include "platform/RegistryStore.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <QPointer>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace {

// A second program of the installation: this test program started again with
// the installation's machine store and a company folder in its environment.
// It reads the owner name as every program does at start, opens the four
// files under it and under another name, and prints each status.
constexpr char SecondProgramStore[] = "TITOK_SECOND_STORE";
constexpr char SecondProgramFolder[] = "TITOK_SECOND_FOLDER";

class TSecondProgram : public ::testing::Environment {
public:
    void SetUp() override
    {
        const QByteArray store = qgetenv(SecondProgramStore);
        if (store.isEmpty())
            return;
        TestApplication();
        StartupEnvironment().MachineStoreFile = QString::fromLocal8Bit(store);
        ReadRecordOwnerName();
        PrgIni().YearText = QStringLiteral("07");
        QString out;
        for (const QString& name : TTitokForm::GuardedFiles()) {
            int statuses[2] = {};
            int i = 0;
            for (const QString& owner : {QString(), QStringLiteral("MASIK")}) {
                TTopFile file;
                file.ErrorMsg = false;
                file.Open(QString::fromLocal8Bit(qgetenv(SecondProgramFolder)), name, owner, 0);
                statuses[i++] = file.Status;
            }
            out += QStringLiteral("%1 %2 %3\n").arg(name).arg(statuses[0]).arg(statuses[1]);
        }
        const QByteArray bytes = out.toUtf8();
        fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
        fflush(stdout);
        _exit(0);
    }
};

[[maybe_unused]] ::testing::Environment* const secondProgram = ::testing::AddGlobalTestEnvironment(new TSecondProgram);

// TITOK over the four files of the year 07.
class TitokTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        RegisterProgramFunctions();
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("BIZFEJ.BDT"), QStringLiteral("UGYFEL.BDT"), QStringLiteral("CTORZS.BDT")});
    }

    void CreateItems() { CreateCompanyTables(installation_, QStringLiteral("07"), {QStringLiteral("BIZTET.BDT")}); }

    // The status of an open under the owner name, as another program would open the file.
    int OpenStatus(const QString& name, const QString& owner)
    {
        TTopFile file;
        file.ErrorMsg = false;
        file.Open(installation_.CompanyDir(), name, owner, 0);
        return file.Status;
    }

    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
};

TEST_F(TitokTest, TheFilesAreGuardedByTheInstallationsOwnerNameAndFreedAgain)
{
    CreateItems();
    const TFunctionFactory factory = FunctionFactory(QStringLiteral("TITOK"));
    ASSERT_TRUE(bool(factory));
    QPointer<TTitokForm> form = qobject_cast<TTitokForm*>(factory(nullptr));
    ASSERT_NE(form, nullptr);
    form->show();
    EXPECT_TRUE(form->BtnTitkositas->isEnabled());
    EXPECT_FALSE(form->BtnFeloldas->isEnabled());
    const QStringList files = TTitokForm::GuardedFiles();
    EXPECT_EQ(files, QStringList({"BIZFEJ07.BDT", "BIZTET07.BDT", "UGYFEL07.BDT", "CTORZS07.BDT"}));

    form->BtnTitkositas->click();
    ASSERT_FALSE(form.isNull()) << "the window stays";
    EXPECT_FALSE(form->BtnTitkositas->isEnabled());
    EXPECT_TRUE(form->BtnFeloldas->isEnabled());
    for (const QString& name : files) {
        EXPECT_EQ(OpenStatus(name, RecordOwnerName()), 0) << name.toStdString();
        EXPECT_EQ(OpenStatus(name, QStringLiteral("MASIK")), engine::status::kInvalidOwner) << name.toStdString();
    }
    EXPECT_TRUE(boxes_.Boxes().empty());

    form->BtnFeloldas->click();
    EXPECT_TRUE(form->BtnTitkositas->isEnabled());
    for (const QString& name : files)
        EXPECT_EQ(OpenStatus(name, QStringLiteral("MASIK")), 0) << name.toStdString();
    delete form;
}

TEST_F(TitokTest, AMissingFileIsReportedAndTheOthersAreStillGuarded)
{
    // The voucher items were never made.
    TTitokForm form(nullptr);
    form.show();
    form.BtnTitkositas->click();
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_TRUE(boxes_.LastBox().Text.contains(QStringLiteral("BIZTET07.BDT"))) << boxes_.LastBox().Text.toStdString();
    EXPECT_EQ(OpenStatus(QStringLiteral("CTORZS07.BDT"), QStringLiteral("MASIK")), engine::status::kInvalidOwner);
    form.BtnFeloldas->click();
}

// The owner name is the installation's setting: TITOK guards the files with
// it, and another program that reads the same machine store opens them,
// while a program with another name is refused with the engine's status.
TEST_F(TitokTest, ASecondProgramOfTheInstallationOpensTheGuardedFilesAndAnotherNameIsRefused)
{
    CreateItems();
    const QString store = installation_.RootDir() + QStringLiteral("machine.json");
    ASSERT_TRUE(RegistryStore(store).WriteString(MachineRegKey, QStringLiteral("OwnerName"), QStringLiteral("TITKOS1")));
    const QString previousStore = StartupEnvironment().MachineStoreFile;
    const QString previousOwner = RecordOwnerName();
    StartupEnvironment().MachineStoreFile = store;
    ReadRecordOwnerName();
    ASSERT_EQ(RecordOwnerName(), QStringLiteral("TITKOS1"));
    const auto secondProgram = [&] {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(SecondProgramStore), store);
        environment.insert(QString::fromLatin1(SecondProgramFolder), installation_.CompanyDir());
        process.setProcessEnvironment(environment);
        // One test to run, so that the environment is set up (it ends the program first).
        process.start(QStringLiteral("/proc/self/exe"),
                      {QStringLiteral("--gtest_filter=TitokTest.AMissingFileIsReportedAndTheOthersAreStillGuarded")});
        EXPECT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), 0);
        QString statuses;
        for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split(u'\n'))
            if (line.contains(QStringLiteral(".BDT ")))
                statuses += line + u'\n';
        return statuses;
    };
    const QString refused = QString::number(engine::status::kInvalidOwner);

    QPointer<TTitokForm> form = qobject_cast<TTitokForm*>(FunctionFactory(QStringLiteral("TITOK"))(nullptr));
    ASSERT_NE(form, nullptr);
    form->show();
    form->BtnTitkositas->click();
    EXPECT_EQ(secondProgram(), QStringLiteral("BIZFEJ07.BDT 0 %1\nBIZTET07.BDT 0 %1\nUGYFEL07.BDT 0 %1\nCTORZS07.BDT 0 %1\n")
                                   .arg(refused));
    EXPECT_EQ(OpenStatus(QStringLiteral("BIZFEJ07.BDT"), QStringLiteral("UGYVITEL")), engine::status::kInvalidOwner)
        << "not the name built in";
    form->BtnFeloldas->click();
    EXPECT_EQ(secondProgram(), QStringLiteral("BIZFEJ07.BDT 0 0\nBIZTET07.BDT 0 0\nUGYFEL07.BDT 0 0\nCTORZS07.BDT 0 0\n"));
    delete form;
    StartupEnvironment().MachineStoreFile = previousStore;
    RecordOwnerName() = previousOwner;
}

} // namespace
