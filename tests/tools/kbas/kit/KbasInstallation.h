// A throw-away knowledge-base installation: the kit's installation with
// KBAS.BFL in the program folder, an empty user file and an empty "Help"
// database, the program's dictionary in use while it lives.
#pragma once

#include "tests/kit/TestInstallation.h"
#include "tools/kbas/data/KbaFiles.h"

#include <QString>

class TKbasInstallation {
public:
    TKbasInstallation();
    ~TKbasInstallation();

    // Another empty database under the root.
    void AddDatabase(const QString& folderName);
    // The root, program and "Help" folders the program works in.
    QString RootDir() const;
    QString ProgramDir() const;
    QString HelpDir() const;
    // The user file and the "Help" database opened.
    void Open(kbas::TKbaFiles& files) const;

    TTestInstallation Installation;
};
