// A throw-away installation for tests: a root folder in a temporary folder
// with the "Program" folder (and its language file), the "Null" folder and
// one company folder. While it lives, the program settings, the language, the
// user's configuration folder and runtime folder (where the local services
// listen) point into it; it restores them when it goes.
#pragma once

#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdint>
#include <string>

class TTestInstallation {
public:
    static constexpr const char* CompanyName = "CEG01";
    static constexpr const char* LanguageCode = "TST";
    // The root of the installation a test runs in, for the workstation
    // processes it starts: an installation made below it (a demo, say)
    // keeps its folders where this root's setting sends them, so they name
    // this root as well as their own.
    static constexpr const char* RootVariable = "UGYV_TEST_INSTALLATION_ROOT";

    TTestInstallation();
    ~TTestInstallation();
    TTestInstallation(const TTestInstallation&) = delete;
    TTestInstallation& operator=(const TTestInstallation&) = delete;

    // Folders, each ending with "/".
    QString RootDir() const;
    QString ProgramDir() const;
    QString NullDir() const;
    QString CompanyDir() const;
    QString ConfigDir() const;  // the user's configuration folder

    // Under UGYV_TEST_BACKEND=server the installation's database is set up
    // with its two roles, and this root names the owner role: what a test
    // makes through the folders of these accessors (the kit's tables, the
    // company, the users) is the owner's work. This points the program
    // settings, and the root the test's workstation processes name, at a
    // second root of the same folders whose setting names the workstation
    // role, so that the program's own work runs as every workstation's
    // does. The files of the folders that are no records are copied there
    // as they stand at the call, and WriteFile writes them to both roots
    // from then on. Record files opened before the call stay the owner's:
    // a fixture switches before it opens them for the program. False
    // without the server.
    bool UseWorkstationRole();
    // The same second root, but as a workstation's session goes on after the
    // program's login: as user `user`'s login role, which the owner grants
    // every folder the server holds at the call (called again, those made
    // since too). False without the server.
    bool UseUserLogin(int32_t user = 1);
    // The path under the workstation's root of a path under this root, once
    // the workstation role is in use; any other path as it is.
    QString WorkstationPath(const QString& path) const;
    // The role names of the server installation; empty without the server.
    const std::string& OwnerRole() const { return owner_; }
    const std::string& WorkstationRole() const { return workstation_; }
    // A libpq connection string of the database as `role`.
    std::string ServerConnection(const std::string& role) const { return serverConnection_ + " user=" + role; }

    // The record stores opened while an installation lives skip the syncs
    // to disk: nothing of a test's has to outlive a crash of the machine.
    // A test whose subject is what survives a killed or aborted process
    // calls this first: the stores it opens from then on sync as the
    // program's always do.
    void SyncStoresAsTheProgram();

    // Rewrites the language file with these lines (Windows-1250) and loads it.
    void SetLanguageLines(const QStringList& lines);
    // Writes a parameter file ("key=value" lines, Windows-1250) into a folder.
    QString WriteParameterFile(const QString& folder, const QString& name, const QStringList& lines);
    // Writes any file of the installation; folders are created as needed.
    // A file of this root is written under the workstation's root too.
    QString WriteFile(const QString& path, const QByteArray& bytes);

private:
    QString WriteOne(const QString& path, const QByteArray& bytes);

    QTemporaryDir dir_;
    std::string serverConnection_;  // of the database, without its user
    std::string owner_;
    std::string workstation_;
    QString workstationRoot_;  // in use when not empty
    TPrgIni savedSettings_;
    TSysr savedSystem_;
    QString savedLanguage_;
    QByteArray savedConfigHome_;
    bool hadConfigHome_ = false;
    QByteArray savedRuntimeDir_;
    bool hadRuntimeDir_ = false;
    QByteArray savedRootVariable_;
    bool hadRootVariable_ = false;
    bool savedStoresSync_ = true;
};
