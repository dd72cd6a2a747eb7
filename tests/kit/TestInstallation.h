// A throw-away installation for tests: a root folder in a temporary folder
// with the "Program" folder (and its language file), the "Null" folder and
// one company folder. While it lives, the program settings, the language and
// the user's configuration folder point into it; it restores them when it goes.
#pragma once

#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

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

    // Rewrites the language file with these lines (Windows-1250) and loads it.
    void SetLanguageLines(const QStringList& lines);
    // Writes a parameter file ("key=value" lines, Windows-1250) into a folder.
    QString WriteParameterFile(const QString& folder, const QString& name, const QStringList& lines);
    // Writes any file of the installation; folders are created as needed.
    QString WriteFile(const QString& path, const QByteArray& bytes);

private:
    QTemporaryDir dir_;
    TPrgIni savedSettings_;
    TSysr savedSystem_;
    QString savedLanguage_;
    QByteArray savedConfigHome_;
    bool hadConfigHome_ = false;
    QByteArray savedRootVariable_;
    bool hadRootVariable_ = false;
};
