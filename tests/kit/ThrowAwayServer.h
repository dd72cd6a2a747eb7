// A PostgreSQL server of the test program's own: initdb into a temporary
// folder, listening on a socket in that folder and on 127.0.0.1, stopped
// and removed when the program ends. One per test program (its child
// processes reuse it); an installation root below the folder holds the
// setting that sends the engine's record folders there.
#pragma once

#include "engine/InstallationBackend.h"

#include <arpa/inet.h>
#include <libpq-fe.h>
#include <pwd.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace testkit {

class ThrowAwayServer {
public:
    // Tests run over the server when UGYV_TEST_BACKEND is "server".
    static bool Wanted() {
        const char* backend = std::getenv("UGYV_TEST_BACKEND");
        return backend != nullptr && std::string(backend) == "server";
    }
    // The environment variables that hand the server to child processes.
    static constexpr const char* kRootVariable = "UGYV_TEST_SERVER_ROOT";
    static constexpr const char* kConnectionVariable = "UGYV_TEST_SERVER_CONNECTION";

    static ThrowAwayServer& Shared() {
        static ThrowAwayServer server;
        return server;
    }

    // The folder holding initdb and pg_ctl; empty when PostgreSQL's server
    // binaries are not installed.
    static std::string Binaries() {
        for (const char* folder : {"/usr/lib/postgresql/17/bin", "/usr/lib/postgresql/16/bin",
                                   "/usr/lib/postgresql/15/bin", "/usr/bin", "/usr/local/bin"})
            if (access((std::string(folder) + "/initdb").c_str(), X_OK) == 0 &&
                access((std::string(folder) + "/pg_ctl").c_str(), X_OK) == 0)
                return folder;
        return {};
    }
    // A server can be had: its binaries are installed, or a parent process
    // handed its own over.
    static bool Available() { return !Binaries().empty() || std::getenv(kRootVariable) != nullptr; }

    // Starts the server when none runs; false with Error() when it cannot.
    bool Start() {
        if (!root_.empty())
            return true;
        const char* inheritedRoot = std::getenv(kRootVariable);
        const char* inheritedConnection = std::getenv(kConnectionVariable);
        if (inheritedRoot != nullptr && inheritedConnection != nullptr) {
            root_ = inheritedRoot;
            connection_ = inheritedConnection;
            const std::size_t port = connection_.find(" port=");
            if (port != std::string::npos)
                port_ = std::atoi(connection_.c_str() + port + 6);
            engine::NameInstallationRoot(root_);
            return true;
        }
        const std::string bin = Binaries();
        if (bin.empty()) {
            error_ = "PostgreSQL server binaries (initdb, pg_ctl) not installed";
            return false;
        }
        std::string pattern = (std::filesystem::temp_directory_path() / "ugyv-pg-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            error_ = "no temporary folder";
            return false;
        }
        folder_ = pattern;
        port_ = FreePort();
        // The server refuses to run as root: it then runs as the system's
        // postgres user (or nobody), which owns its folder.
        std::string as;
        if (geteuid() == 0) {
            const passwd* user = getpwnam("postgres");
            if (user == nullptr)
                user = getpwnam("nobody");
            if (user == nullptr || chown(folder_.c_str(), user->pw_uid, user->pw_gid) != 0) {
                error_ = "no user to run the server as";
                return false;
            }
            as = "runuser -u " + std::string(user->pw_name) + " -- ";
        }
        as_ = as;
        bin_ = bin;
        const std::string data = folder_ + "/data";
        const std::string init = as + bin + "/initdb -D '" + data + "' -U ugyv -A trust --no-sync -E UTF8 --locale=C > '" +
                                 folder_ + "/initdb.log' 2>&1";
        if (std::system(init.c_str()) != 0) {
            error_ = "the server did not start (initdb.log in " + folder_ + ")";
            return false;
        }
        // The port was free when asked for, but another test's server may
        // take it before this one binds it: a refused start tries another.
        bool started = false;
        for (int attempt = 0; attempt < 5 && !started; ++attempt) {
            if (attempt > 0)
                port_ = FreePort();
            const std::string options = "-c listen_addresses=127.0.0.1 -p " + std::to_string(port_) + " -k " +
                                        folder_ +
                                        " -c fsync=off -c synchronous_commit=off -c full_page_writes=off"
                                        " -c shared_buffers=16MB -c max_connections=80";
            start_ = as + bin + "/pg_ctl -D '" + data + "' -l '" + folder_ + "/server.log' -w -t 60 -o '" + options +
                     "' start > /dev/null 2>&1";
            started = std::system(start_.c_str()) == 0;
        }
        if (!started) {
            error_ = "the server did not start (server.log in " + folder_ + ")";
            return false;
        }
        stop_ = as + bin + "/pg_ctl -D '" + data + "' -m immediate -w stop > /dev/null 2>&1";
        owner_ = getpid();
        root_ = folder_ + "/root";
        std::filesystem::create_directory(root_);
        connection_ = "host=" + folder_ + " port=" + std::to_string(port_) + " dbname=postgres user=ugyv";
        std::ofstream(root_ + "/record-server.conf") << "# the test program's own server\n" << connection_ << "\n";
        setenv(kRootVariable, root_.c_str(), 1);
        setenv(kConnectionVariable, connection_.c_str(), 1);
        engine::NameInstallationRoot(root_);
        return true;
    }

    // Stops the server as an administrator would (clients see their
    // connections end) and starts it again; only in the program that
    // started it.
    // (A fast stop: the server runs without synchronous commits, so an
    // immediate one could lose the last commits, as a crash of such a
    // server would.)
    bool Stop() {
        return owner_ == getpid() && std::system((as_ + bin_ + "/pg_ctl -D '" + folder_ + "/data' -m fast -w stop > /dev/null 2>&1").c_str()) == 0;
    }
    bool StartAgain() { return owner_ == getpid() && std::system(start_.c_str()) == 0; }

    // Waits until the server has ended the sessions of killed clients, so
    // that only `remaining` of the program's own are left (a killed
    // client's last commit may still be landing until then); false after
    // ten seconds.
    bool WaitForClients(int remaining) {
        for (int tries = 0; tries < 500; ++tries) {
            const int clients = Clients();
            if (clients >= 0 && clients <= remaining)
                return true;
            usleep(20000);
        }
        return false;
    }

    // The program's sessions on the server now (of every process); -1 when
    // the server does not answer.
    int Clients() {
        PGconn* side = PQconnectdb(connection_.c_str());
        PGresult* result = PQexec(side, "SELECT count(*) FROM pg_stat_activity WHERE application_name = 'ugyvitel'");
        const int clients = PQresultStatus(result) == PGRES_TUPLES_OK ? std::atoi(PQgetvalue(result, 0, 0)) : -1;
        PQclear(result);
        PQfinish(side);
        return clients;
    }

    // The installation root whose folders live on the server.
    const std::string& Root() const { return root_; }
    const std::string& Error() const { return error_; }
    // Over the socket in the server's folder.
    const std::string& SocketConnection() const { return connection_; }
    // The connection of a new, empty database of the server, over TCP as
    // a firm's workstations reach it: an installation of its own (its
    // folders' schemas are named by their paths relative to its root, so
    // two installations need two databases). Empty, with Error(), when it
    // cannot be made.
    std::string NewDatabase() {
        static int made = 0;
        const std::string name = "inst_" + std::to_string(getpid()) + "_" + std::to_string(++made);
        PGconn* admin = PQconnectdb(connection_.c_str());
        PGresult* result = PQexec(admin, ("CREATE DATABASE " + name).c_str());
        const bool created = PQresultStatus(result) == PGRES_COMMAND_OK;
        if (!created)
            error_ = PQerrorMessage(admin);
        PQclear(result);
        PQfinish(admin);
        return created ? UncheckedTcpConnection() + " dbname=" + name : std::string();
    }
    // Over TCP, as a workstation's setting names the server.
    std::string TcpConnection() const {
        return "host=127.0.0.1 port=" + std::to_string(port_) + " dbname=postgres user=ugyv";
    }
    // The server has no certificate: over TCP its clients lower the check,
    // as an installation's setting may.
    std::string UncheckedTcpConnection() const { return TcpConnection() + " sslmode=disable"; }

    ~ThrowAwayServer() {
        if (owner_ != getpid() || folder_.empty())
            return;
        const int ignored = std::system(stop_.c_str());
        (void)ignored;
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
    }

private:
    ThrowAwayServer() = default;

    static int FreePort() {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        int port = 0;
        if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            port = ntohs(address.sin_port);
        close(fd);
        return port;
    }

    std::string folder_;
    std::string root_;
    std::string connection_;
    std::string as_;
    std::string bin_;
    std::string start_;
    std::string stop_;
    std::string error_;
    int port_ = 0;
    pid_t owner_ = 0;
};

} // namespace testkit
