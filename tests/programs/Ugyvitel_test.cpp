#include "app/exchange/ftp/FtpLogin.h"
#include "base/core/TPrgIni.h"
#include "base/params/ParamSecret.h"
#include "base/tables/TTopUsersNam.h"
#include "engine/btrcall.h"
#include "schema/records/USERSNAM.h"
#include "engine/InstallationBackend.h"
#include "engine/PgRoles.h"
#include "engine/RecordFiles.h"
#include "tests/programs/ProgramRuns.h"
#include "tests/kit/FtpPeer.h"
#include "tests/kit/ThrowAwayServer.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <vector>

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

// Started from any folder, the program finds the seed of the tree it was
// built from; a seed folder that is not there stops it before anything is
// made.
TEST(UgyvitelProgram, TheDemoTakesItsSeedWhereverItIsStartedAndAMissingSeedIsAnError)
{
    QTemporaryDir dir;
    const QString root = dir.path() + QStringLiteral("/demo/");
    QByteArray output;
    ASSERT_EQ(RunProgram({QStringLiteral("--make-demo"), root, QStringLiteral(UGYV_DICTIONARY_FILE),
                          QStringLiteral(UGYV_NULL_FOLDER)},
                         &output, {}, dir.path()),
              0)
        << output.constData();
    EXPECT_TRUE(QFileInfo::exists(root + QStringLiteral("DEMO/MERLEG.TAB"))) << output.constData();
    EXPECT_TRUE(QFileInfo::exists(root + QStringLiteral("Program/SYSFILE.DAT")));

    const QString other = dir.path() + QStringLiteral("/other/");
    EXPECT_EQ(RunProgram({QStringLiteral("--make-demo"), other, QStringLiteral(UGYV_DICTIONARY_FILE),
                          QStringLiteral(UGYV_NULL_FOLDER), dir.path() + QStringLiteral("/nincs")},
                         &output, {}, dir.path()),
              1);
    EXPECT_TRUE(output.contains("nincs")) << output.constData();
    EXPECT_FALSE(QFileInfo::exists(other)) << "nothing is made without the seed";
}

// A start whose window system cannot be reached says so and ends with
// status 1, where Qt alone would abort.
TEST(UgyvitelProgram, AStartWithoutAReachableDisplaySaysSoAndEndsWithStatusOne)
{
    QTemporaryDir dir;
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":987"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(UGYVITEL_PROGRAM), {QStringLiteral("/P:") + dir.path() + QStringLiteral("/")});
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(program.readAllStandardError())
                    .contains(QStringLiteral("A program ablaka nem nyitható meg: a képernyő nem érhető el (DISPLAY=:987).")));
}

// The command-line forms, printed without a display and without Qt's
// platform plug-in, and the program ends with status 0.
TEST(UgyvitelProgram, HelpPrintsTheCommandLineFormsWithoutADisplay)
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(UGYVITEL_PROGRAM), {QStringLiteral("--help")});
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    const QString output = QString::fromUtf8(program.readAllStandardOutput());
    for (const char* form : {"/P:", "/D:", "/S:", "/U:", ".kxr", "--make-demo", "--seal-password",
                             "--convert-passwords", "--setup-server", "--copy-store"})
        EXPECT_TRUE(output.contains(QLatin1String(form))) << form;
    EXPECT_TRUE(program.readAllStandardError().isEmpty());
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

// "/kuldes:" and "/fogadas:" with a profile open the FTP window alone,
// without a login, and end with 0 only when the file went whole; a profile
// that is not there ends the run before any connection.
TEST(UgyvitelProgram, TheFtpSwitchesTransferAloneAndTellTheOutcomeByTheExitCode)
{
    if (!FtpPeer::Available())
        GTEST_SKIP() << "python3-pyftpdlib is not installed";
    QTemporaryDir dir;
    const QString root = dir.path() + QStringLiteral("/demo/");
    MakeDemo(root, "jelszo123", dir.path() + QStringLiteral("/secret.key"));
    const QString home = dir.path() + QStringLiteral("/ftphome/"), local = dir.path() + QStringLiteral("/helyi/");
    QDir().mkpath(local);
    FtpPeer peer(home, QStringLiteral("kuldo"), QStringLiteral("Jelszo-77"));
    {
        QFile file(local + QStringLiteral("adat.zip"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("a helyi adat");
    }
    const auto profile = [&](const QString& name, const QString& password) {
        TFtpLogin login;
        login.Fields[TFtpLogin::User] = QStringLiteral("kuldo");
        login.Fields[TFtpLogin::Server] = peer.Server();
        login.Fields[TFtpLogin::Password] = password;
        login.Fields[TFtpLogin::LocalDir] = local;
        login.Fields[TFtpLogin::FileName] = QStringLiteral("adat.zip");
        const QString path = dir.path() + u'/' + name;
        WriteFtpProfile(path, login);
        return path;
    };
    const QString good = profile(QStringLiteral("jo.ftp"), QStringLiteral("Jelszo-77"));
    const QString wrong = profile(QStringLiteral("rossz.ftp"), QStringLiteral("nem-az"));
    const QString missing = dir.path() + QStringLiteral("/nincs.ftp");
    const QStringList folders = {QStringLiteral("/P:") + root + QStringLiteral("Program/"),
                                 QStringLiteral("/D:") + root + QStringLiteral("DEMO/")};
    struct TCase {
        QString argument;
        int exitCode;
        QByteArray onServer;  // what the server holds after the run
        QByteArray local;     // what the local file holds after it
    };
    const TCase cases[] = {
        {QStringLiteral("/kuldes:") + missing, 1, {}, "a helyi adat"},
        {QStringLiteral("/kuldes:") + wrong, 1, {}, "a helyi adat"},
        {QStringLiteral("/kuldes:") + good, 0, "a helyi adat", "a helyi adat"},
        {QStringLiteral("/fogadas:") + wrong, 1, "a helyi adat", "a helyi adat"},
    };
    const auto read = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    for (const TCase& item : cases) {
        QByteArray output;
        EXPECT_EQ(RunProgram(QStringList{item.argument} + folders, &output), item.exitCode)
            << qPrintable(item.argument) << output.constData();
        EXPECT_EQ(read(home + QStringLiteral("adat.zip")), item.onServer) << qPrintable(item.argument);
        EXPECT_EQ(read(local + QStringLiteral("adat.zip")), item.local) << qPrintable(item.argument);
        EXPECT_FALSE(output.contains("nem-az") || output.contains("Jelszo-77")) << output.constData();
        if (item.exitCode != 0) {
            EXPECT_FALSE(output.trimmed().isEmpty()) << "a failure is told";
        }
        if (item.argument.endsWith(QStringLiteral("nincs.ftp"))) {
            EXPECT_TRUE(output.contains("nincs.ftp")) << output.constData();
        }
    }
    // Fetched over the local file when the server's differs.
    {
        QFile file(home + QStringLiteral("adat.zip"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("a szerver adata");
    }
    EXPECT_EQ(RunProgram(QStringList{QStringLiteral("/fogadas:") + good} + folders), 0);
    EXPECT_EQ(read(local + QStringLiteral("adat.zip")), QByteArray("a szerver adata"));
    // The login stays with the installation, its password sealed.
    const QByteArray machine = read(root + QStringLiteral("registry.json"));
    EXPECT_TRUE(machine.contains("LoginParam") && machine.contains("LoginSecret"));
    EXPECT_FALSE(machine.contains("Jelszo-77"));
    qunsetenv("UGYVITEL_DEMO_PASSWORD");
    qunsetenv("UGYVITEL_SECRET_KEY_FILE");
}

// The tours, the circular letters, the cash vouchers, the current-account
// turnover and the transfer orders each open and close from a command file.
TEST(UgyvitelProgram, ACommandFileOpensAndClosesTheToursLettersCashVouchersTurnoverAndTransfers)
{
    QTemporaryDir dir;
    const QString root = dir.path() + QStringLiteral("/demo/");
    MakeDemo(root, "jelszo123", dir.path() + QStringLiteral("/secret.key"));
    QByteArray commands = "login demo " + EncodeSecret(QStringLiteral("jelszo123")).toLatin1() + "\r\n";
    for (const char* code : {"ERTV09", "CRM03", "FKV202", "FKV74", "FKV28"})
        commands += QByteArray("formcreate ") + code + "\r\nformclose\r\n";
    commands += "close\r\n";
    QByteArray output;
    EXPECT_EQ(RunCommandFile(root, commands, output), 0) << output.constData();
    qunsetenv("UGYVITEL_DEMO_PASSWORD");
    qunsetenv("UGYVITEL_SECRET_KEY_FILE");
}

// Every file of an installation but its SQLite stores.
void CopyAllButStores(const QString& from, const QString& to)
{
    for (QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
        const QString file = it.next();
        if (it.fileName().startsWith(QStringLiteral("records.db")))
            continue;
        const QString copy = to + QDir(from).relativeFilePath(file);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(copy).path()));
        ASSERT_TRUE(QFile::copy(file, copy)) << qPrintable(copy);
    }
}

void WriteServerSetting(const QString& root, const std::string& connection)
{
    QFile setting(root + QString::fromLatin1(engine::kServerSettingFile));
    ASSERT_TRUE(setting.open(QIODevice::WriteOnly | QIODevice::Truncate));
    setting.write(QByteArray::fromStdString(connection + "\n"));
}

// Logs in as the demo user with a command file and opens DEMO of this year;
// the command file's exit status.
int OpenDemoCompany(const QString& root, QByteArray& output)
{
    return RunCommandFile(root,
                          "login demo " + EncodeSecret(QStringLiteral("jelszo123")).toLatin1() + "\r\n"
                          "datdir " + QFile::encodeName(root) + "DEMO\r\n"
                          "sysdat " + TwoDigitYear().toLatin1() + "\r\n"
                          "if '%CEGAZONOSITO%'<>'DEMO'\r\n"
                          "raise 'nem a DEMO ceg nyilt meg'\r\n"
                          "endif\r\n"
                          "close\r\n",
                          output);
}

// Logs in as `user` with the password; the exit status.
int LogsIn(const QString& root, const char* user, const char* password, QByteArray& output)
{
    return RunCommandFile(root,
                          QByteArray("login ") + user + ' ' + EncodeSecret(QString::fromUtf8(password)).toLatin1() +
                              "\r\nclose\r\n",
                          output);
}

// An installation copied to a server of login roles brings no password
// verifier: the administrator's own session (the owner's setting) gives
// the demo user one, and a login role, at its first login there, and the
// supervisor's login grants that role its companies.
void GiveDemoLogins(const QString& root, QByteArray& output)
{
    EXPECT_EQ(LogsIn(root, "demo", "jelszo123", output), 0) << output.constData();
    EXPECT_EQ(LogsIn(root, "rendszergazda", "jelszo123", output), 0) << output.constData();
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
    // Set up as an administrator sets one up: the copies are the owner's
    // work, the program's the workstation role's.
    const std::string id = std::to_string(QCoreApplication::applicationPid());
    const engine::pg::InstallationRoles roles{"copied_" + id, "copier_" + id, "copyws_" + id};
    std::vector<std::string> said;
    std::string error;
    ASSERT_TRUE(engine::pg::SetUpInstallationRoles(server.SocketConnection(), roles, said, error)) << error;
    const std::string connection = server.UncheckedTcpConnection() + " dbname=" + roles.database + " user=";
    QTemporaryDir dir;
    const QString demo = dir.path() + QStringLiteral("/demo/"), onServer = dir.path() + QStringLiteral("/server/"),
                  back = dir.path() + QStringLiteral("/back/");
    MakeDemo(demo, "jelszo123", dir.path() + QStringLiteral("/secret.key"));
    CopyAllButStores(demo, onServer);
    WriteServerSetting(onServer, connection + roles.owner);
    QByteArray output;
    ASSERT_EQ(RunProgram({QStringLiteral("--copy-store"), demo, onServer}, &output), 0) << output.constData();
    EXPECT_TRUE(output.startsWith("Átmásolva: ")) << output.constData();

    GiveDemoLogins(onServer, output);
    WriteServerSetting(onServer, connection + roles.workstation);
    EXPECT_EQ(OpenDemoCompany(onServer, output), 0) << output.constData();

    WriteServerSetting(onServer, connection + roles.owner);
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

// The schemas of a server database that are no server's own; -1 when it
// does not answer.
int InstallationSchemas(const std::string& database)
{
    PGconn* connection = PQconnectdb(database.c_str());
    PGresult* result = PQexec(connection, "SELECT count(*) FROM pg_catalog.pg_namespace WHERE nspname NOT LIKE 'pg\\_%' "
                                          "AND nspname NOT IN ('public', 'information_schema')");
    const int schemas = PQresultStatus(result) == PGRES_TUPLES_OK ? std::atoi(PQgetvalue(result, 0, 0)) : -1;
    PQclear(result);
    PQfinish(connection);
    return schemas;
}

// A setting planted two folders above the installations names a server
// database of its own: the demo is made beside it, copied to a root with
// its own setting and back, and opened on both roots, and nothing reaches
// the planted database; the root's own setting is read.
TEST(UgyvitelProgram, AServerSettingAboveTheInstallationRootIsIgnoredAndTheOneAtTheRootIsRead)
{
    if (!testkit::ThrowAwayServer::Wanted())
        GTEST_SKIP() << "needs the test server (UGYV_TEST_BACKEND=server)";
    testkit::ThrowAwayServer& server = testkit::ThrowAwayServer::Shared();
    ASSERT_TRUE(server.Start()) << server.Error();
    const std::string planted = server.NewDatabase(), database = server.NewDatabase();
    ASSERT_FALSE(planted.empty() || database.empty()) << server.Error();
    QTemporaryDir dir;
    WriteServerSetting(dir.path() + u'/', planted);
    const QString up = dir.path() + QStringLiteral("/up/");
    const QString demo = up + QStringLiteral("demo/"), onServer = up + QStringLiteral("server/"),
                  back = up + QStringLiteral("back/");
    MakeDemo(demo, "jelszo123", dir.path() + QStringLiteral("/secret.key"));
    EXPECT_TRUE(QFileInfo::exists(demo + QStringLiteral("DEMO/records.db")));
    CopyAllButStores(demo, onServer);
    WriteServerSetting(onServer, database);
    QByteArray output;
    ASSERT_EQ(RunProgram({QStringLiteral("--copy-store"), demo, onServer}, &output), 0) << output.constData();
    EXPECT_FALSE(QFileInfo::exists(onServer + QStringLiteral("DEMO/records.db")));
    EXPECT_GT(InstallationSchemas(database), 0);

    EXPECT_EQ(OpenDemoCompany(demo, output), 0) << output.constData();
    EXPECT_EQ(OpenDemoCompany(onServer, output), 0) << output.constData();
    ASSERT_TRUE(QDir().mkpath(back));
    ASSERT_EQ(RunProgram({QStringLiteral("--copy-store"), onServer, back}, &output), 0) << output.constData();
    EXPECT_TRUE(QFileInfo::exists(back + QStringLiteral("DEMO/records.db")));
    EXPECT_EQ(InstallationSchemas(planted), 0);
    qunsetenv("UGYVITEL_DEMO_PASSWORD");
    qunsetenv("UGYVITEL_SECRET_KEY_FILE");
}

// Logs in as the demo user with `current` and changes the password to
// `next` through the main window's item; the command file's exit status.
int ChangeDemoPassword(const QString& root, const char* current, const char* next, QByteArray& output)
{
    return RunCommandFile(root,
                          "login demo " + EncodeSecret(QString::fromUtf8(current)).toLatin1() + "\r\n"
                          "FoForm.JelszoCsere.click\r\n"
                          "frmPasswChange.PaswOrig.text '" + QByteArray(current) + "'\r\n"
                          "frmPasswChange.PaswUj1.text '" + QByteArray(next) + "'\r\n"
                          "frmPasswChange.PaswUj2.text '" + QByteArray(next) + "'\r\n"
                          "frmPasswChange.BtnRendben.click\r\n"
                          "close\r\n",
                          output);
}

// The demo user's record as the installation's users file holds it.
QByteArray DemoUserRecord(const QString& root)
{
    // The file's definition comes from the installation's dictionary.
    const TPrgIni saved = PrgIni();
    PrgIni().RootDir = root;
    PrgIni().ProgramDir = root + QStringLiteral("Program/");
    const auto restore = qScopeGuard([&] { PrgIni() = saved; });
    // The engine reads a server setting only at the roots it is told of.
    engine::NameInstallationRoot(QFile::encodeName(root).toStdString());
    TTopUsersNam users(root + QStringLiteral("Program/"), QStringLiteral("USERSNAM.DAT"), -2, nullptr);
    QByteArray record(int(sizeof(schema::USERSNAM_Record)), '\0');
    uint8_t key[255] = {};
    for (bool found = users.btrv(engine::op::kGetFirst, record.data(), 0, key); found;
         found = users.btrv(engine::op::kGetNext, record.data(), 0, key))
        if (QByteArray(record.constData() + offsetof(schema::USERSNAM_Record, nev), 20).trimmed() == "demo")
            return record;
    ADD_FAILURE() << "no demo user";
    return {};
}

// An installation set up with its two roles: the setup says what it made,
// the administrator copies the demo there as the owner, and the program
// started as the workstation role logs in and opens the company and year.
// The copy brings no password verifier: the administrator's own session
// gives the demo user one at its login and changes the password, then the
// workstation changes its own through the owner's function, and only the
// newest password logs in.
TEST(UgyvitelProgram, TheDemoOnATwoRoleServerOpensAsTheWorkstationRole)
{
    if (!testkit::ThrowAwayServer::Wanted())
        GTEST_SKIP() << "needs the test server (UGYV_TEST_BACKEND=server)";
    testkit::ThrowAwayServer& server = testkit::ThrowAwayServer::Shared();
    ASSERT_TRUE(server.Start()) << server.Error();
    const QString id = QString::number(QCoreApplication::applicationPid());
    const QString database = QStringLiteral("roles_") + id, owner = QStringLiteral("owner_") + id,
                  workstation = QStringLiteral("ws_") + id;
    QByteArray output;
    ASSERT_EQ(RunProgram({QStringLiteral("--setup-server"), QString::fromStdString(server.SocketConnection()),
                          database, owner, workstation},
                         &output),
              0)
        << output.constData();
    EXPECT_TRUE(output.contains(("Tulajdonos szerepkör létrehozva: " + owner).toUtf8())) << output.constData();
    EXPECT_TRUE(output.contains(("Munkaállomás szerepkör létrehozva: " + workstation).toUtf8())) << output.constData();
    EXPECT_NE(RunProgram({QStringLiteral("--setup-server"), QString::fromStdString(server.SocketConnection()),
                          database, owner, workstation},
                         &output),
              0)
        << "a second setup of the same names is refused";

    QTemporaryDir dir;
    const QString demo = dir.path() + QStringLiteral("/demo/"), onServer = dir.path() + QStringLiteral("/server/");
    MakeDemo(demo, "jelszo123", dir.path() + QStringLiteral("/secret.key"));
    CopyAllButStores(demo, onServer);
    const std::string connection = server.UncheckedTcpConnection() + " dbname=" + database.toStdString() + " user=";
    WriteServerSetting(onServer, connection + owner.toStdString());
    ASSERT_EQ(RunProgram({QStringLiteral("--copy-store"), demo, onServer}, &output), 0) << output.constData();

    GiveDemoLogins(onServer, output);
    WriteServerSetting(onServer, connection + workstation.toStdString());
    EXPECT_EQ(OpenDemoCompany(onServer, output), 0) << output.constData();

    WriteServerSetting(onServer, connection + owner.toStdString());
    EXPECT_EQ(ChangeDemoPassword(onServer, "jelszo123", "masodik", output), 0) << output.constData();
    WriteServerSetting(onServer, connection + workstation.toStdString());
    EXPECT_EQ(ChangeDemoPassword(onServer, "masodik", "harmadik", output), 0) << output.constData();
    EXPECT_EQ(LogsIn(onServer, "demo", "harmadik", output), 0) << output.constData();
    // A refused login waits for the login dialog: the earlier passwords are
    // checked against the record the workstation reads.
    const QByteArray user = DemoUserRecord(onServer);
    EXPECT_TRUE(TTopUsersNam::CheckPassword(user.constData(), QStringLiteral("harmadik")));
    for (const char* earlier : {"jelszo123", "masodik"})
        EXPECT_FALSE(TTopUsersNam::CheckPassword(user.constData(), QString::fromUtf8(earlier))) << earlier;
    qunsetenv("UGYVITEL_DEMO_PASSWORD");
    qunsetenv("UGYVITEL_SECRET_KEY_FILE");
}

// What a SQL client holding `role`'s login gets of a statement: "ok" or
// the error's state.
std::string StatementAs(const std::string& connection, const std::string& sql)
{
    PGconn* db = PQconnectdb(connection.c_str());
    PGresult* result = PQexec(db, sql.c_str());
    const char* state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
    const std::string answer = PQstatus(db) != CONNECTION_OK ? PQerrorMessage(db) : state != nullptr ? state : "ok";
    PQclear(result);
    PQfinish(db);
    return answer;
}

// The tables of a folder's schema, as the administrator sees them.
std::vector<std::string> TablesOf(const std::string& database, const char* schema)
{
    PGconn* db = PQconnectdb(database.c_str());
    PGresult* result = PQexec(db, (std::string("SELECT format('%I.%I', schemaname, tablename) FROM pg_tables WHERE "
                                               "schemaname = '") + schema + "' ORDER BY 1").c_str());
    std::vector<std::string> tables;
    for (int row = 0; row < PQntuples(result); ++row)
        tables.emplace_back(PQgetvalue(result, row, 0));
    PQclear(result);
    PQfinish(db);
    return tables;
}

// On a server set up by --setup-server, a user the rights deny company B
// reaches none of B's tables with the credentials of their login role, from
// any SQL client, and reads A's; the program logs the user in to A and
// refuses B with its message. Allowed B again, the user reads it at the
// supervisor's next login, without a new setup.
TEST(UgyvitelProgram, OnAServerADeniedCompanyIsPermissionDeniedForTheUsersOwnLogin)
{
    if (!testkit::ThrowAwayServer::Wanted())
        GTEST_SKIP() << "needs the test server (UGYV_TEST_BACKEND=server)";
    testkit::ThrowAwayServer& server = testkit::ThrowAwayServer::Shared();
    ASSERT_TRUE(server.Start()) << server.Error();
    const QString id = QString::number(QCoreApplication::applicationPid());
    const QString database = QStringLiteral("denied_") + id, owner = QStringLiteral("downer_") + id,
                  workstation = QStringLiteral("dws_") + id;
    QByteArray output;
    ASSERT_EQ(RunProgram({QStringLiteral("--setup-server"), QString::fromStdString(server.SocketConnection()),
                          database, owner, workstation},
                         &output),
              0)
        << output.constData();

    // The demo with a second company, B, that the demo user may not open.
    QTemporaryDir dir;
    const QString demo = dir.path() + QStringLiteral("/demo/"), onServer = dir.path() + QStringLiteral("/server/");
    MakeDemo(demo, "jelszo123", dir.path() + QStringLiteral("/secret.key"));
    for (QDirIterator it(demo + QStringLiteral("DEMO"), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString file = it.next();
        const QString copy = demo + QStringLiteral("CEGB/") + QDir(demo + QStringLiteral("DEMO")).relativeFilePath(file);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(copy).path()));
        ASSERT_TRUE(QFile::copy(file, copy)) << qPrintable(copy);
    }
    engine::NameInstallationRoot(QFile::encodeName(demo).toStdString());
    AddDemoRestriction(demo + QStringLiteral("Program/"), 0, "CEGB    ", 34);
    CopyAllButStores(demo, onServer);
    const std::string connection = server.UncheckedTcpConnection() + " dbname=" + database.toStdString() + " user=";
    WriteServerSetting(onServer, connection + owner.toStdString());
    ASSERT_EQ(RunProgram({QStringLiteral("--copy-store"), demo, onServer}, &output), 0) << output.constData();
    GiveDemoLogins(onServer, output);

    const std::string demoLogin = connection + workstation.toStdString() + engine::pg::kUserLoginInfix + "1";
    const std::string administrator = server.SocketConnection() + " dbname=" + database.toStdString();
    // Its record files; its file definitions ("#defs") are the login
    // window's to read, which lists the companies, and nobody's to write.
    std::vector<std::string> denied = TablesOf(administrator, "CEGB");
    denied.erase(std::remove(denied.begin(), denied.end(), "\"CEGB\".\"#defs\""), denied.end());
    ASSERT_GT(denied.size(), 10u);
    for (const std::string& table : denied) {
        EXPECT_EQ(StatementAs(demoLogin, "SELECT * FROM " + table + " LIMIT 1"), "42501") << table;
        EXPECT_EQ(StatementAs(demoLogin, "DELETE FROM " + table), "42501") << table;
    }
    EXPECT_EQ(StatementAs(demoLogin, "DELETE FROM \"CEGB\".\"#defs\""), "42501");
    for (const std::string& table : TablesOf(administrator, "DEMO"))
        EXPECT_EQ(StatementAs(demoLogin, "SELECT * FROM " + table + " LIMIT 1"), "ok") << table;
    EXPECT_EQ(StatementAs(connection + workstation.toStdString(), "SELECT * FROM " + TablesOf(administrator, "DEMO").back()),
              "42501")
        << "the workstation role reads no company's records";

    // The program as every workstation runs it.
    WriteServerSetting(onServer, connection + workstation.toStdString());
    EXPECT_EQ(OpenDemoCompany(onServer, output), 0) << output.constData();
    EXPECT_EQ(RunCommandFile(onServer,
                             "login demo " + EncodeSecret(QStringLiteral("jelszo123")).toLatin1() + "\r\n"
                             "try\r\ndatdir " + QFile::encodeName(onServer) + "CEGB\r\n"
                             "command '/bin/echo cegb=opened'\r\n"
                             "except\r\ncommand '/bin/echo cegb=%ERRORMSG%'\r\nend\r\nclose\r\n",
                             output),
              0)
        << output.constData();
    EXPECT_TRUE(output.contains("cegb=CEGB céghez nem rendelkezik megfelelô jogosultsággal!")) << output.constData();

    // The rights allow B again: the supervisor's session gives the grant.
    WriteServerSetting(onServer, connection + owner.toStdString());
    {
        std::array<uint8_t, engine::kPosBlockSize> block{};
        QByteArray key = QFile::encodeName(onServer + QStringLiteral("Program/USERSPER.DAT"));
        key.resize(255);
        uint32_t length = 0;
        engine::NameInstallationRoot(QFile::encodeName(onServer).toStdString());
        ASSERT_EQ(BTRCALL(engine::op::kOpen, block.data(), nullptr, &length, key.data(), 255, 0), 0);
        std::array<uint8_t, 76> record{};
        std::array<uint8_t, 255> position{};
        bool removed = false;
        for (uint16_t op = engine::op::kGetFirst;; op = engine::op::kGetNext) {
            length = uint32_t(record.size());
            const int16_t read = BTRCALL(op, block.data(), record.data(), &length, position.data(), 255, 0);
            if (read != 0 && read != 22)
                break;
            if (record[0] == 0 && record[1] == 0 && std::memcmp(record.data() + 26, "CEGB", 4) == 0) {
                EXPECT_EQ(BTRCALL(engine::op::kDelete, block.data(), record.data(), &length, position.data(), 255, 0), 0);
                removed = true;
                break;
            }
        }
        EXPECT_TRUE(removed);
        length = 0;
        BTRCALL(engine::op::kClose, block.data(), nullptr, &length, key.data(), 255, 0);
    }
    EXPECT_EQ(LogsIn(onServer, "rendszergazda", "jelszo123", output), 0) << output.constData();
    for (const std::string& table : denied)
        EXPECT_EQ(StatementAs(demoLogin, "SELECT * FROM " + table + " LIMIT 1"), "ok") << table;
    qunsetenv("UGYVITEL_DEMO_PASSWORD");
    qunsetenv("UGYVITEL_SECRET_KEY_FILE");
}

// A command file prints the demo's invoice through the print form's scripted
// modal: the print dialog takes two copies on the PDF writer (no printer is
// installed here), "Nyomtatás állományba" takes the file.
TEST(UgyvitelProgram, ACommandFilePrintsAVoucherToAPdfFile)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is missing: scripts/install-deps.sh installs poppler-utils";
    QTemporaryDir dir;
    const QString root = dir.path() + QStringLiteral("/demo/");
    // The demo with its seed: its invoice SZ000900.
    qputenv("UGYVITEL_DEMO_PASSWORD", "jelszo123");
    qputenv("UGYVITEL_SECRET_KEY_FILE", QFile::encodeName(dir.path() + QStringLiteral("/secret.key")));
    QByteArray made;
    ASSERT_EQ(RunProgram({QStringLiteral("--make-demo"), root, QStringLiteral(UGYV_DICTIONARY_FILE),
                          QStringLiteral(UGYV_NULL_FOLDER), QStringLiteral(UGYV_DEMO_SEED)},
                         &made),
              0)
        << made.constData();
    const QString pdf = dir.path() + QStringLiteral("/szamla.pdf");
    QByteArray output;
    EXPECT_EQ(RunCommandFile(root,
                             "login demo " + EncodeSecret(QStringLiteral("jelszo123")).toLatin1() + "\r\n"
                             "printvoucher 1 SZ000900\r\n"
                             "NyomtatvForm.mnuNyomtatas.click\r\n"
                             "XPrintDialog.SioCopies.upclick\r\n"
                             "XPrintDialog.BtnRendben.click\r\n"
                             "SaveDialog.filename '" + QFile::encodeName(pdf) + "'\r\n"
                             "SaveDialog.BtnRendben.click\r\n"
                             "NyomtatvForm.mnuKilepes.click\r\n"
                             "close\r\n",
                             output),
              0)
        << output.constData();
    qunsetenv("UGYVITEL_DEMO_PASSWORD");
    qunsetenv("UGYVITEL_SECRET_KEY_FILE");
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(60000));
    QStringList pages = QString::fromUtf8(text.readAllStandardOutput()).split(u'\f');
    pages.removeAll(QString());
    // Its 25 rows take two pages; two copies of them.
    ASSERT_EQ(pages.size(), 4) << pages.join(u'\f').toStdString();
    for (int page = 0; page < 4; ++page) {
        EXPECT_TRUE(pages[page].contains(QStringLiteral("SZ000900"))) << pages[page].toStdString();
        EXPECT_TRUE(pages[page].contains(page < 2 ? QStringLiteral("2/1") : QStringLiteral("2/2"))) << page;
    }
    EXPECT_TRUE(pages[1].contains(QStringLiteral("azaz ")));
}

} // namespace
