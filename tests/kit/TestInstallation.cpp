/*
 * Builds a complete throw-away installation in a temporary folder and points the process's global
 * state at it: settings, system record, language, environment variables and engine root. The
 * constructor saves what it replaces and the destructor puts it back, so installations must be
 * nested, not interleaved. With the server backend the records live in a database of their own,
 * first reached as the owner; UseWorkstationRole and then UseUserLogin move the process to
 * narrower roles through a second root folder. From then on WriteFile keeps both roots alike.
 */
#include "tests/kit/TestInstallation.h"

#include "tests/kit/ThrowAwayServer.h"

#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TRst.h"
#include "engine/InstallationBackend.h"
#include "engine/PgRoles.h"
#include "engine/SqliteBackend.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <unistd.h>

#include <vector>

// The flags beside the saved variables tell an unset variable from an empty one, since qgetenv
// returns an empty array for both.
TTestInstallation::TTestInstallation()
    : savedSettings_(PrgIni()), savedSystem_(Sysr()), savedLanguage_(Rst().LanguageCode()),
      savedConfigHome_(qgetenv("XDG_CONFIG_HOME")), hadConfigHome_(qEnvironmentVariableIsSet("XDG_CONFIG_HOME")),
      savedRuntimeDir_(qgetenv("XDG_RUNTIME_DIR")), hadRuntimeDir_(qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")),
      savedRootVariable_(qgetenv(RootVariable)), hadRootVariable_(qEnvironmentVariableIsSet(RootVariable)),
      savedStoresSync_(engine::sqlite::StoresSyncToDisk())
{
    // Tests run without syncing stores to disk unless SyncStoresAsTheProgram asks for it; the
    // destructor restores the earlier setting.
    engine::sqlite::SyncStoresToDisk(false);
    EXPECT_TRUE(dir_.isValid()) << "no temporary folder for the test installation";
    for (const QString& folder : {ProgramDir(), NullDir(), CompanyDir(), ConfigDir()})
        QDir().mkpath(folder);
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(QDir::cleanPath(ConfigDir())));
    // Tests side by side never reach each other's local services, nor the
    // developer's own.
    const QString runtime = dir_.path() + QStringLiteral("/run");
    QDir().mkpath(runtime);
    // A runtime folder must be accessible to its owner alone, as the XDG rules demand.
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));

    TPrgIni& settings = PrgIni();
    settings.RootDir = RootDir();
    settings.ProgramDir = ProgramDir();
    settings.DataDir = CompanyDir();
    settings.YearText = QStringLiteral("07");
    settings.UserNumber = 1;
    settings.ServiceMode = false;
    engine::NameInstallationRoot(QFile::encodeName(RootDir()).toStdString());
    // The call above names the root for this process; the variable passes it to child processes,
    // where otherworkstation::Register reads it.
    qputenv(RootVariable, QFile::encodeName(RootDir()));
    Sysr().nyelv = QString::fromLatin1(LanguageCode);
    // No lines still writes a message file, an empty one, so that there is a language to load.
    SetLanguageLines({});
    // Under UGYV_TEST_BACKEND=server the installation's record folders live
    // on the test program's own server, in a database of their own, set up
    // as an administrator sets one up.
    if (testkit::ThrowAwayServer::Wanted()) {
        testkit::ThrowAwayServer& server = testkit::ThrowAwayServer::Shared();
        const bool started = server.Start();
        EXPECT_TRUE(started) << server.Error();
        static int made = 0;
        // Roles are shared by all databases of a server, so the names must differ between
        // processes and between installations in one process. The second installation of process
        // 4321 gets inst_4321_2, owner_4321_2 and ws_4321_2.
        const std::string id = std::to_string(getpid()) + "_" + std::to_string(++made);
        const engine::pg::InstallationRoles roles{"inst_" + id, "owner_" + id, "ws_" + id};
        std::vector<std::string> said;
        std::string error;
        const bool setUp = started && engine::pg::SetUpInstallationRoles(server.SocketConnection(), roles, said, error);
        EXPECT_TRUE(setUp) << error;
        // Kept without a user, so that each role can append its own " user=" to the same
        // connection.
        serverConnection_ = server.UncheckedTcpConnection() + " dbname=" + roles.database;
        owner_ = roles.owner;
        workstation_ = roles.workstation;
        WriteFile(RootDir() + QString::fromLatin1(engine::kServerSettingFile),
                  QByteArray::fromStdString(serverConnection_ + " user=" + owner_ + "\n"));
    }
}

bool TTestInstallation::UseWorkstationRole()
{
    // Only the server backend fills workstation_; with other stores there is no role to change to
    // and the caller gets false. A repeated call succeeds without copying again.
    if (workstation_.empty())
        return false;
    if (!workstationRoot_.isEmpty())
        return true;
    // The same folders under another root: their schemas are named alike,
    // their records are the server's, their other files are copied as they
    // stand now (the engine follows links to where they lead).
    const QString root = dir_.path() + QStringLiteral("/workstation/");
    QDir().mkpath(root);
    // The new root lies beside RootDir(), not inside it, so the walk never meets its own copies.
    // The setting file is left out because the copy gets one that names the workstation role.
    for (QDirIterator it(RootDir(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        const QFileInfo entry(it.next());
        const QString copy = root + QDir(RootDir()).relativeFilePath(entry.absoluteFilePath());
        if (entry.isDir())
            QDir().mkpath(copy);
        else if (entry.fileName() != QString::fromLatin1(engine::kServerSettingFile))
            QFile::copy(entry.absoluteFilePath(), copy);
    }
    WriteFile(root + QString::fromLatin1(engine::kServerSettingFile),
              QByteArray::fromStdString(serverConnection_ + " user=" + workstation_ + "\n"));
    // Must be set before the calls below: while it is empty, WorkstationPath returns every path
    // unchanged.
    workstationRoot_ = root;
    TPrgIni& settings = PrgIni();
    settings.RootDir = WorkstationPath(settings.RootDir);
    settings.ProgramDir = WorkstationPath(settings.ProgramDir);
    settings.DataDir = WorkstationPath(settings.DataDir);
    // The root this process and its workstations name, as the owner's was.
    engine::NameInstallationRoot(QFile::encodeName(root).toStdString());
    qputenv(RootVariable, QFile::encodeName(root));
    return true;
}

bool TTestInstallation::UseUserLogin(int32_t user)
{
    if (!UseWorkstationRole())
        return false;
    // As the owner's paths give a user a password and the supervisor the
    // folders; the test server trusts its local connections, so the role's
    // password does not matter here.
    PGconn* owner = PQconnectdb((serverConnection_ + " user=" + owner_).c_str());
    // The verifier is computed on the client, so the statement carries no plain password. libpq
    // allocates it, hence PQfreemem; a null result becomes an empty string in the statement.
    char* verifier = PQencryptPasswordConn(owner, "jelszo", "", "scram-sha-256");
    const std::string id = std::to_string(user);
    // One SELECT makes both calls and returns one row with two columns. The array holds the name
    // of each schema that has an ordinary table called #defs, so the user is granted all record
    // folders existing now, but none made later.
    const std::string sql = "SELECT \"#installation\".set_login(" + id + ", '" + std::string(verifier ? verifier : "") +
                            "'), \"#installation\".grant_folders(" + id +
                            ", ARRAY(SELECT n.nspname::text FROM pg_class AS c JOIN pg_namespace AS n ON n.oid = "
                            "c.relnamespace WHERE c.relname = '#defs' AND c.relkind = 'r'))";
    PQfreemem(verifier);
    PGresult* result = PQexec(owner, sql.c_str());
    // Both columns must read "0"; a failed query is ruled out first, before any value is fetched.
    const bool given = PQresultStatus(result) == PGRES_TUPLES_OK && std::string(PQgetvalue(result, 0, 0)) == "0"
                       && std::string(PQgetvalue(result, 0, 1)) == "0";
    EXPECT_TRUE(given) << PQerrorMessage(owner);
    PQclear(result);
    PQfinish(owner);
    // Only the workstation root's setting changes; the owner's root keeps its own connection. The
    // login name is the workstation role, the infix and the user number.
    WriteFile(workstationRoot_ + QString::fromLatin1(engine::kServerSettingFile),
              QByteArray::fromStdString(serverConnection_ + " user=" + workstation_ + engine::pg::kUserLoginInfix + id +
                                        "\n"));
    return given;
}

QString TTestInstallation::WorkstationPath(const QString& path) const
{
    // Swaps the root prefix: with the temporary folder /tmp/t, /tmp/t/root/Null/A becomes
    // /tmp/t/workstation/Null/A. Empty paths, paths outside the root and paths already moved come
    // back unchanged.
    if (workstationRoot_.isEmpty() || path.isEmpty() || !path.startsWith(RootDir()))
        return path;
    return workstationRoot_ + path.mid(RootDir().size());
}

void TTestInstallation::SyncStoresAsTheProgram()
{
    engine::sqlite::SyncStoresToDisk(true);
}

TTestInstallation::~TTestInstallation()
{
    engine::sqlite::SyncStoresToDisk(savedStoresSync_);
    PrgIni() = savedSettings_;
    Sysr() = savedSystem_;
    if (hadConfigHome_)
        qputenv("XDG_CONFIG_HOME", savedConfigHome_);
    else
        qunsetenv("XDG_CONFIG_HOME");
    if (hadRuntimeDir_)
        qputenv("XDG_RUNTIME_DIR", savedRuntimeDir_);
    else
        qunsetenv("XDG_RUNTIME_DIR");
    if (hadRootVariable_)
        qputenv(RootVariable, savedRootVariable_);
    else
        qunsetenv(RootVariable);
    // A destructor must not let an exception out, so a failed reload is turned into a test
    // failure.
    try {
        Rst().LoadLanguage(savedLanguage_);
    } catch (const EBorvikaIOException& e) {
        ADD_FAILURE() << "the earlier language cannot be loaded again: " << qPrintable(e.Message());
    }
}

QString TTestInstallation::RootDir() const
{
    // The closing slash is relied on: other paths are appended directly, and WorkstationPath cuts
    // off exactly this length.
    return dir_.path() + QStringLiteral("/root/");
}

QString TTestInstallation::ProgramDir() const
{
    return RootDir() + QStringLiteral("Program/");
}

QString TTestInstallation::NullDir() const
{
    return RootDir() + QStringLiteral("Null/");
}

QString TTestInstallation::CompanyDir() const
{
    return RootDir() + QString::fromLatin1(CompanyName) + u'/';
}

QString TTestInstallation::ConfigDir() const
{
    return dir_.path() + QStringLiteral("/config/");
}

void TTestInstallation::SetLanguageLines(const QStringList& lines)
{
    // The text is written in code page 1250 with CRLF line ends, then loaded at once, so new lines
    // take effect on return.
    WriteFile(ProgramDir() + QStringLiteral("MESSAGES.") + QString::fromLatin1(LanguageCode),
              ToCp1250(lines.join(QStringLiteral("\r\n"))));
    Rst().LoadLanguage(QString::fromLatin1(LanguageCode));
}

QString TTestInstallation::WriteParameterFile(const QString& folder, const QString& name, const QStringList& lines)
{
    QString path = folder;
    if (!path.endsWith(u'/'))
        path += u'/';
    // Unlike the language file, the last line is ended too: "A" and "B" become "A\r\nB\r\n", and
    // an empty list leaves a single CRLF.
    return WriteFile(path + name, ToCp1250(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
}

QString TTestInstallation::WriteFile(const QString& path, const QByteArray& bytes)
{
    // Once the workstation root exists, a file under the owner's root is written to both. The
    // returned path is the one the caller gave.
    const QString copy = WorkstationPath(path);
    if (copy != path)
        WriteOne(copy, bytes);
    return WriteOne(path, bytes);
}

QString TTestInstallation::WriteOne(const QString& path, const QByteArray& bytes)
{
    // Missing parent folders are made first, since opening a file does not create them; an
    // existing file is replaced.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(path) << ": " << qPrintable(file.errorString());
    file.write(bytes);
    return path;
}
