// The whole demo as the program makes it: its users, the program's seeds,
// then KOVA's part through the demo maker's hook, as the program installs it.
// The test target defines UGYV_DICTIONARY_FILE, UGYV_NULL_FOLDER and
// UGYV_DEMO_SEED.
#pragma once

#include "app/startup/DemoInstallation.h"
#include "app/startup/NewCompany.h"
#include "base/tables/TTopUsersNam.h"
#include "tools/kova/mainwindow/KovaDemo.h"

#include <QFile>
#include <QString>

#include <sodium.h>

// KOVA's part hooked into the demo maker, once per process.
inline void HookKovaDemo()
{
    static const bool hooked = [] {
        AddDemoSeeder([](const TNewCompany& request, const QString& seedFolder) {
            kova::mainwindow::SeedDemo(request.RootDir, seedFolder);
        });
        return true;
    }();
    (void)hooked;
}

inline bool MakeKovaDemo(const QString& root)
{
    HookKovaDemo();
    SetPasswordHashCost(1, 8);
    const QByteArray rootArgument = QFile::encodeName(root);
    const QByteArray seed = QByteArrayLiteral(UGYV_DEMO_SEED);
    char* arguments[] = {const_cast<char*>(rootArgument.constData()), const_cast<char*>(UGYV_DICTIONARY_FILE),
                         const_cast<char*>(UGYV_NULL_FOLDER), const_cast<char*>(seed.constData())};
    const int status = MakeDemoInstallation(4, arguments);
    SetPasswordHashCost(crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024);
    return status == 0;
}
