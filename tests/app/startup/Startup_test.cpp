/*
 * Starts the program's settings against a freshly made installation and checks what the start
 * loads, refuses or repairs. The fixture writes the installation and one company, points the
 * startup environment at them and empties PrgIni(); the tests then change files, switches or
 * settings and run InitProgram() or StartProgramSettings(), or look at the made files without a
 * start. The environment and settings are shared by the whole process, so the fixture puts the
 * environment back after each test. Record files are also read and written directly through
 * BTRCALL, which shows what is on disk rather than what the program holds in memory.
 */
#include "app/startup/DemoInstallation.h"
#include "app/startup/NewCompany.h"
#include "app/startup/ProgramBody.h"

#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/records/DataDictionary.h"
#include "base/report/ReportContext.h"
#include "base/settings/InitProgram.h"
#include "base/settings/StartupFolders.h"
#include "base/settings/TParamIni.h"
#include "base/settings/Tert.h"
#include "base/settings/Tkesz.h"
#include "base/tables/OwnCompany.h"
#include "base/tables/TTopUsersNam.h"
#include "engine/RecordFiles.h"
#include "engine/btrcall.h"
#include "schema/Tables.h"
#include "schema/records/ONKLTG.h"
#include "schema/records/USERSNAM.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <QFile>

#include <sodium.h>

#include <array>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A new installation with blanks and mixed case in its path, started the
// way ./run.sh starts the program.
class StartupTest : public ::testing::Test {
protected:
    // The environment is copied in the initializer list, before the body changes it, so the
    // destructor can put the original back.
    StartupTest()
        : savedEnvironment_(StartupEnvironment())
    {
        // RootDir ends in a slash because the paths below are made by plain concatenation;
        // CompanyFolder has none, and CompanyDir() adds it.
        request_.RootDir = installation_.RootDir() + QStringLiteral("Demo Gyökér/");
        request_.DictionaryFile = QStringLiteral(UGYV_DICTIONARY_FILE);
        request_.TemplatesFolder = QStringLiteral(UGYV_NULL_FOLDER);
        request_.CompanyFolder = QStringLiteral("Ceg Egy");
        request_.CompanyName = QStringLiteral("Próba Kft.");
        request_.YearText = QStringLiteral("26");
        MakeInstallation(request_);
        // EXPECT and not ASSERT: a fatal assertion returns from the function, which a constructor
        // does not allow.
        EXPECT_TRUE(MakeCompany(request_));
        StartupEnvironment().MachineStoreFile = installation_.RootDir() + QStringLiteral("machine.json");
        // Each switch is one list element, so the blanks in "Demo Gyökér" and "Ceg Egy" need no
        // quoting.
        StartupEnvironment().Arguments = {QStringLiteral("/P:") + request_.RootDir + QStringLiteral("Program/"),
                                          QStringLiteral("/D:") + CompanyDir(), QStringLiteral("/S:26")};
        // InitProgram() keeps folders already set in PrgIni(), as the company change test shows,
        // so values left by an earlier test would win over these switches.
        PrgIni() = TPrgIni();
    }
    // The body runs before the members are destroyed, so the installation and the saved
    // environment still exist here.
    ~StartupTest() override
    {
        FreeParamIni();
        StartupEnvironment() = savedEnvironment_;
        dict::ClearCache();
    }
    QString CompanyDir() const { return request_.RootDir + request_.CompanyFolder + u'/'; }

    // Members are built in this order: the constructor's body needs installation_ for its paths.
    TTestInstallation installation_;
    TStartupEnvironment savedEnvironment_;
    TNewCompany request_;
};

TEST_F(StartupTest, ANewCompanyStartsWithItsParametersAndRecord)
{
    // Checked before InitProgram(), so these files come from making the installation and the
    // company, not from the start.
    EXPECT_TRUE(engine::RecordFileExists((CompanyDir() + QStringLiteral("SYSCFG.BDT")).toStdString()));
    // The company's copy carries the year, "UGYFEL" + "26", while the template in Null has the
    // bare name.
    EXPECT_TRUE(engine::RecordFileExists((CompanyDir() + QStringLiteral("UGYFEL26.BDT")).toStdString()));
    EXPECT_TRUE(engine::RecordFileExists((request_.RootDir + QStringLiteral("Null/UGYFEL.BDT")).toStdString()));
    // The knowledge base's topic file is the Help folder's: the company is no knowledge base.
    EXPECT_FALSE(engine::RecordFileExists((CompanyDir() + QStringLiteral("KBADAT.BDT")).toStdString()));
    EXPECT_TRUE(engine::RecordFileExists((request_.RootDir + QStringLiteral("Null/KBADAT.BDT")).toStdString()));

    InitProgram();
    const TPrgIni& settings = PrgIni();
    EXPECT_EQ(settings.RootDir, request_.RootDir);
    EXPECT_EQ(settings.DataDir, CompanyDir());
    EXPECT_EQ(settings.Year(), 2026);
    EXPECT_TRUE(settings.AutoNumbering && settings.StampSiteCode && settings.ReportDuplicates);
    // The folder name is given in upper case, though DataDir above keeps "Ceg Egy" as it was
    // typed.
    EXPECT_EQ(settings.CompanyFolderName(), QStringLiteral("CEG EGY"));
    EXPECT_EQ(Sysr().nyelv, QStringLiteral("HUN"));
    EXPECT_EQ(Sysr().kpartiz, 2);
    // The switch's year becomes part of the identifier, blank-filled to 8 bytes; year 25 gives
    // "SZ25    " in the next test.
    EXPECT_EQ(Sysr().bizazon[1], QByteArray("SZ26    "));
    EXPECT_EQ(Kesz().nyito, 1);
    EXPECT_EQ(Ert().TaxCurrencies.size(), 1);
    // The record holds one byte for each letter, so the name is 10 bytes long. The literal is
    // split after \xF3 because "ba" would otherwise be read as further hex digits.
    EXPECT_EQ(QByteArray(OwnCompanyRecord().cegnev, 10), QByteArray("Pr\xF3""ba Kft."));
    EXPECT_EQ(ReportCompanyName().trimmed(), QStringLiteral("Próba Kft.")) << "the page head of every list";
    EXPECT_FALSE(MakeCompany(request_)) << "an existing company is left alone";
}

TEST_F(StartupTest, ACompanyChangeKeepsTheFoldersAndReloads)
{
    InitProgram();
    // The copy keeps RootDir, so the second company lies beside the first in the same
    // installation.
    TNewCompany second = request_;
    second.CompanyFolder = QStringLiteral("CEG2");
    second.YearText = QStringLiteral("25");
    MakeCompany(second);
    QFile::remove(second.RootDir + QStringLiteral("CEG2/KESZLET.INI"));
    QFile file(second.RootDir + QStringLiteral("CEG2/KESZLET.INI"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The accented letter is a single byte here too, but \xA2 where the company record has \xF3.
    // The 9 differs from the 1 a new company starts with, so it can only come from this file.
    file.write("nyit\xA2=9\r\n");
    file.close();

    // The switches still name the first company and year 26; only these two settings change.
    // Reading 9 and "SZ25    " afterwards shows that the second start follows PrgIni() and loads
    // the parameters again.
    PrgIni().DataDir = second.RootDir + QStringLiteral("CEG2/");
    PrgIni().YearText = QStringLiteral("25");
    InitProgram();
    EXPECT_EQ(PrgIni().RootDir, request_.RootDir);
    EXPECT_EQ(PrgIni().ProgramDir, request_.RootDir + QStringLiteral("Program/"));
    EXPECT_EQ(Kesz().nyito, 9);
    EXPECT_EQ(Sysr().bizazon[1], QByteArray("SZ25    "));
}

// A company made before the cost layers had their voucher key (key 2,
// defined then without segments), and the templates of new companies, gain
// it when the company opens; the layers stay.
TEST_F(StartupTest, OpeningACompanyGivesItsFilesTheKeysTheirTablesGainedSince)
{
    const schema::TableDef* table = schema::FindTable("ONKLTG.BDT");
    ASSERT_NE(table, nullptr);
    // A copy, so that the program's own table definition keeps its key 2.
    engine::FileSpec earlier = table->fileSpec;
    ASSERT_GT(earlier.keys.size(), 2u);
    // The key stays in the list without segments, so the keys after it keep their numbers.
    earlier.keys[2].segments.clear();
    const std::vector<uint8_t> definition = engine::EncodeFileSpec(earlier);
    const QString layers = CompanyDir() + QStringLiteral("ONKLTG.BDT");
    const QString templates = request_.RootDir + QStringLiteral("Null/ONKLTG.BDT");
    // Opens a record file and returns the raw status, 0 for success. The path travels in the key
    // buffer, which is grown to the 255 bytes the call is told it has.
    auto opened = [](const QString& path, std::array<uint8_t, engine::kPosBlockSize>& block) {
        QByteArray key = QFile::encodeName(path);
        key.resize(255);
        uint32_t length = 0;
        return BTRCALL(engine::op::kOpen, block.data(), nullptr, &length, key.data(), 255, 0);
    };
    auto layer = Zero<schema::ONKLTG_Record>();
    layer.azon = 7;
    std::memcpy(layer.cikk, "CIKK1   ", 8);
    // 13 bytes: one, the eight of "SZ000001", then four. The length is given because the literal's
    // closing zero must not be copied; the same 13 bytes are the search key later.
    std::memcpy(layer.bkulcs, "\x01SZ000001\x1a\x03\x01\x02", 13);
    layer.menny = 4;
    layer.ertek = 400;
    for (const QString& path : {layers, templates}) {
        QByteArray key = QFile::encodeName(path);
        key.resize(255);
        std::array<uint8_t, engine::kPosBlockSize> block{};
        // The length is passed by address and shared by the calls, so it is set anew before each
        // one: the definition's size here, the record's for the insert.
        uint32_t length = uint32_t(definition.size());
        ASSERT_EQ(BTRCALL(engine::op::kCreate, block.data(), const_cast<uint8_t*>(definition.data()), &length,
                          key.data(), 255, 0),
                  0);
        ASSERT_EQ(opened(path, block), 0);
        length = sizeof layer;
        uint8_t keyBuffer[255] = {};
        ASSERT_EQ(BTRCALL(engine::op::kInsert, block.data(), &layer, &length, keyBuffer, 255, 0), 0);
        length = 0;
        ASSERT_EQ(BTRCALL(engine::op::kClose, block.data(), nullptr, &length, keyBuffer, 255, 0), 0);
    }

    // Both old-style files are closed by now; this start is what has to give them the key.
    InitProgram();
    // Made after the start, so its ONKLTG.BDT shows whether the templates gained the key as well.
    TNewCompany later = request_;
    later.CompanyFolder = QStringLiteral("CEG3");
    ASSERT_TRUE(MakeCompany(later));
    for (const QString& path : {layers, templates, later.RootDir + QStringLiteral("CEG3/ONKLTG.BDT")}) {
        std::array<uint8_t, engine::kPosBlockSize> block{};
        ASSERT_EQ(opened(path, block), 0) << path.toStdString();
        uint8_t keyBuffer[255] = {};
        std::memcpy(keyBuffer, layer.bkulcs, 13);
        schema::ONKLTG_Record found{};
        uint32_t length = sizeof found;
        // The last argument picks key 2, the one that had no segments. Finding the layer by it
        // proves both that the key was built and that the old record is in it.
        const int16_t status = BTRCALL(engine::op::kGetEqual, block.data(), &found, &length, keyBuffer, 255, 2);
        // "Key not found" is the good answer here: the key can be searched, and the layer put into
        // the template did not come along.
        if (path.contains(QStringLiteral("CEG3")))
            EXPECT_EQ(status, engine::status::kKeyNotFound) << "a new company's layers start empty, with the key";
        else {
            ASSERT_EQ(status, 0) << path.toStdString();
            EXPECT_EQ(found.azon, 7);
            EXPECT_EQ(double(found.ertek), 400);
        }
        length = 0;
        BTRCALL(engine::op::kClose, block.data(), nullptr, &length, keyBuffer, 255, 0);
    }
}

TEST_F(StartupTest, AMissingParameterFileHaltsTheStartWithTheSystemsError)
{
    // One file is missing in each round; it is renamed and not deleted, so the next round finds it
    // back with its contents.
    for (const char* name : {"SYSTEM.INI", "KESZLET.INI", "ERT.INI", "PARAM.INI"}) {
        SCOPED_TRACE(name);
        const QString path = CompanyDir() + QString::fromLatin1(name);
        const QString kept = path + QStringLiteral(".kept");
        ASSERT_TRUE(QFile::rename(path, kept));
        // Both the settings and the loaded parameters are dropped, so that each round reads the
        // files again.
        PrgIni() = TPrgIni();
        FreeParamIni();
        // A new answerer for each round, so the count of one box below belongs to this file alone.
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

TEST_F(StartupTest, TheDemoGetsItsSupervisorAndUserOnceWithPasswordsOfNoConstant)
{
    const QString program = request_.RootDir + QStringLiteral("Program/");
    // The user tables belong to the installation: they are in Program, and no company folder has
    // its own.
    for (const char* shared : {"USERSNAM.DAT", "USERSSTR.DAT", "USERSPER.DAT"}) {
        EXPECT_TRUE(engine::RecordFileExists((program + QString::fromLatin1(shared)).toStdString())) << shared;
        EXPECT_FALSE(engine::RecordFileExists((CompanyDir() + QString::fromLatin1(shared)).toStdString())) << shared;
    }
    // The lowest cost keeps the many password hashes of this test quick. The setting is
    // process-wide and is put back at the end.
    SetPasswordHashCost(1, 8);
    // A null array means the variable was not set, which is not the same as set but empty; the
    // restoring below tells the two apart.
    const QByteArray saved = qgetenv("UGYVITEL_DEMO_PASSWORD");
    qunsetenv("UGYVITEL_DEMO_PASSWORD");
    const std::vector<TDemoUser> made = MakeDemoUsers(program);
    ASSERT_EQ(made.size(), 2U);
    EXPECT_EQ(made[0].Id, 0);
    EXPECT_EQ(made[1].Id, 1);
    EXPECT_NE(made[0].Password, made[1].Password);
    EXPECT_GE(made[1].Password.size(), 12);
    TTopUsersNam users(program, QStringLiteral("USERSNAM.DAT"), -2, nullptr);
    for (const TDemoUser& user : made) {
        schema::USERSNAM_Record record{};
        uint8_t key[255] = {};
        // The search key for key 0 is the user number's raw bytes at the start of a zeroed buffer.
        std::memcpy(key, &user.Id, sizeof user.Id);
        ASSERT_TRUE(users.btrv(5, &record, 0, key));
        EXPECT_EQ(record.aktiv, 1);
        EXPECT_EQ(QByteArray(record.megjegyz, sizeof record.megjegyz), QByteArray(40, ' ')) << "blank-filled";
        EXPECT_TRUE(TTopUsersNam::CheckPassword(&record, user.Password)) << qPrintable(user.LogonName);
    }
    {
        // The leaving colleague is there for KOVA's hand-over, with a
        // password nobody was shown.
        schema::USERSNAM_Record leaving{};
        uint8_t key[255] = {};
        // User 3 is stored in the table but is not among the users MakeDemoUsers() returned, which
        // are 0 and 1.
        const int32_t id = 3;
        std::memcpy(key, &id, sizeof id);
        ASSERT_TRUE(users.btrv(5, &leaving, 0, key));
        EXPECT_EQ(QByteArray(leaving.nev, 6), QByteArray("tavozo"));
        for (const TDemoUser& user : made)
            EXPECT_FALSE(TTopUsersNam::CheckPassword(&leaving, user.Password));
    }
    EXPECT_TRUE(MakeDemoUsers(program).empty()) << "made only once";

    // A second installation is needed, since the first has its users and would return an empty
    // list.
    TNewCompany other = request_;
    other.RootDir = installation_.RootDir() + QStringLiteral("Masik/");
    MakeInstallation(other);
    // The blanks around the value must be trimmed: the password expected below is "beallitott".
    qputenv("UGYVITEL_DEMO_PASSWORD", "  beallitott  ");
    const std::vector<TDemoUser> set = MakeDemoUsers(other.RootDir + QStringLiteral("Program/"));
    // Restored before the assertion that follows, which would leave the test on failure.
    if (saved.isNull())
        qunsetenv("UGYVITEL_DEMO_PASSWORD");
    else
        qputenv("UGYVITEL_DEMO_PASSWORD", saved);
    ASSERT_EQ(set.size(), 2U);
    EXPECT_EQ(set[1].Password, QStringLiteral("beallitott"));
    // libsodium gives the memory limit in bytes and this setting takes KiB, hence the division;
    // the 8 above was 8 KiB.
    SetPasswordHashCost(crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024);
}

} // namespace
