#include "base/params/ParamSecret.h"
#include "engine/InstallationBackend.h"
#include "engine/RecordFiles.h"
#include "tests/programs/ProgramRuns.h"
#include "tests/kit/ThrowAwayServer.h"

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace programtest;

TEST(UgyvitelProgram, MakesTheDemoInstallationOnceInAPathWithBlanks)
{
    QTemporaryDir dir;
    const QString root = dir.path() + QStringLiteral("/Demo Mappa/");
    const QStringList arguments = {QStringLiteral("--make-demo"), root, QStringLiteral(UGYV_DICTIONARY_FILE),
                                   QStringLiteral(UGYV_NULL_FOLDER)};
    QByteArray output;
    ASSERT_EQ(RunProgram(arguments, &output), 0) << output.constData();
    EXPECT_TRUE(output.startsWith("made ")) << output.constData();
    EXPECT_TRUE(output.contains("\nuser rendszergazda, password: ")) << output.constData();
    EXPECT_TRUE(output.contains("\nuser demo, password: ")) << output.constData();
    for (const char* file : {"Program/UGYV.BFL", "Program/MESSAGES.HUN", "DEMO/SYSTEM.INI", "DEMO/KESZLET.INI",
                             "DEMO/ERT.INI", "DEMO/PARAM.INI", "DEMO/records.db", "Null/records.db"})
        EXPECT_TRUE(QFileInfo::exists(root + QString::fromLatin1(file))) << file;
    ASSERT_EQ(RunProgram(arguments, &output), 0);
    EXPECT_TRUE(output.startsWith("kept ")) << output.constData();
    EXPECT_FALSE(output.contains("password")) << "the passwords are shown once";
}

TEST(UgyvitelProgram, TheDemoModeNeedsItsThreeArguments)
{
    EXPECT_EQ(RunProgram({QStringLiteral("--make-demo"), QStringLiteral("/tmp/x")}), 2);
}

// The sealed text a command file's login takes, made by the program from
// the password on its standard input, under the user's key file.
TEST(UgyvitelProgram, SealsThePasswordOfItsStandardInputForCommandFiles)
{
    QTemporaryDir dir;
    qputenv("UGYVITEL_SECRET_KEY_FILE", QFile::encodeName(dir.path() + QStringLiteral("/secret.key")));
    QByteArray sealed;
    ASSERT_EQ(RunProgram({QStringLiteral("--seal-password")}, &sealed, "jelszó 123\n"), 0) << sealed.constData();
    sealed = sealed.trimmed();
    EXPECT_TRUE(IsSealedSecret(QString::fromLatin1(sealed))) << sealed.constData();
    EXPECT_EQ(DecodeSecret(QString::fromLatin1(sealed)), QStringLiteral("jelszó 123"));
    QByteArray output;
    EXPECT_EQ(RunProgram({QStringLiteral("--seal-password")}, &output, "\n"), 1) << "nothing to seal";
    EXPECT_TRUE(output.contains("Nincs megadva jelszó")) << output.constData();
    EXPECT_EQ(RunProgram({QStringLiteral("--seal-password")}, &output, QByteArray(48, 'x') + "\n"), 1)
        << "longer than a sealed value holds";
    qunsetenv("UGYVITEL_SECRET_KEY_FILE");
}

TEST(UgyvitelProgram, ACommandFileLogsInWithASealedPasswordOpensAFunctionAndEndsTheProgram)
{
    QTemporaryDir dir;
    const QString root = dir.path() + QStringLiteral("/demo/");
    MakeDemo(root, "jelszo123", dir.path() + QStringLiteral("/secret.key"));
    QByteArray output;
    EXPECT_EQ(RunCommandFile(root,
                             "login demo " + EncodeSecret(QStringLiteral("jelszo123")).toLatin1() + "\r\n"
                             "formcreate USER02\r\n"
                             "BtnUjFelhasznalo.click\r\n"
                             "frmUser2Prop.sioLogonName.text 'proba'\r\n"
                             "frmUser2Prop.sioLogonName.gettext %N%\r\n"
                             "if '%N%'<>'proba'\r\n"
                             "raise 'nem az, amit beirtunk'\r\n"
                             "endif\r\n"
                             "frmUser2Prop.BtnPardon.click\r\n"
                             "formclose\r\n"
                             "close\r\n",
                             output),
              0)
        << output.constData();
    qunsetenv("UGYVITEL_DEMO_PASSWORD");
    qunsetenv("UGYVITEL_SECRET_KEY_FILE");
}

// The demo moved onto the server as an administrator moves an installation:
// its files copied beside a setting that names the server, its records by
// the copy command. The program started there logs in and opens the
// company and its year; copied back to SQLite files, every record file
// compares equal with the demo's, record for record.
TEST(UgyvitelProgram, TheDemoCopiedToTheServerOpensThereAndComesBackEqual)
{
    if (!testkit::ThrowAwayServer::Wanted())
        GTEST_SKIP() << "needs the test server (UGYV_TEST_BACKEND=server)";
    testkit::ThrowAwayServer& server = testkit::ThrowAwayServer::Shared();
    ASSERT_TRUE(server.Start()) << server.Error();
    const std::string database = server.NewDatabase();
    ASSERT_FALSE(database.empty()) << server.Error();
    QTemporaryDir dir;
    const QString demo = dir.path() + QStringLiteral("/demo/"), onServer = dir.path() + QStringLiteral("/server/"),
                  back = dir.path() + QStringLiteral("/back/");
    MakeDemo(demo, "jelszo123", dir.path() + QStringLiteral("/secret.key"));
    // Every file but the SQLite stores.
    for (QDirIterator it(demo, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
        const QString from = it.next();
        if (it.fileName().startsWith(QStringLiteral("records.db")))
            continue;
        const QString to = onServer + QDir(demo).relativeFilePath(from);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(to).path()));
        ASSERT_TRUE(QFile::copy(from, to)) << qPrintable(to);
    }
    QFile setting(onServer + QString::fromLatin1(engine::kServerSettingFile));
    ASSERT_TRUE(setting.open(QIODevice::WriteOnly));
    setting.write(QByteArray::fromStdString(database + "\n"));
    setting.close();
    QByteArray output;
    ASSERT_EQ(RunProgram({QStringLiteral("--copy-store"), demo, onServer}, &output), 0) << output.constData();
    EXPECT_TRUE(output.startsWith("Átmásolva: ")) << output.constData();

    EXPECT_EQ(RunCommandFile(onServer,
                             "login demo " + EncodeSecret(QStringLiteral("jelszo123")).toLatin1() + "\r\n"
                             "datdir " + QFile::encodeName(onServer) + "DEMO\r\n"
                             "sysdat " + TwoDigitYear().toLatin1() + "\r\n"
                             "if '%CEGAZONOSITO%'<>'DEMO'\r\n"
                             "raise 'nem a DEMO ceg nyilt meg'\r\n"
                             "endif\r\n"
                             "close\r\n",
                             output),
              0)
        << output.constData();

    ASSERT_TRUE(QDir().mkpath(back));
    ASSERT_EQ(RunProgram({QStringLiteral("--copy-store"), onServer, back}, &output), 0) << output.constData();
    int files = 0;
    for (const QString& folder : {QStringLiteral("Program"), QStringLiteral("Null"), QStringLiteral("DEMO")}) {
        std::vector<std::string> names;
        ASSERT_EQ(engine::ListRecordFiles((demo + folder).toStdString(), "*", names), 0) << qPrintable(folder);
        EXPECT_FALSE(names.empty()) << qPrintable(folder);
        for (const std::string& name : names) {
            long records = 0;
            std::string difference;
            const std::string path = "/" + folder.toStdString() + "/" + name;
            EXPECT_EQ(engine::CompareRecordFiles(demo.toStdString() + path, back.toStdString() + path, records,
                                                 difference),
                      0)
                << path << ": " << difference;
            ++files;
        }
    }
    EXPECT_GT(files, 10);
    qunsetenv("UGYVITEL_DEMO_PASSWORD");
    qunsetenv("UGYVITEL_SECRET_KEY_FILE");
}

} // namespace
