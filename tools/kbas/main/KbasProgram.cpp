/*
 * Starts the program: settings first, then the main window, then the event loop. ApplyKbasFolders
 * lays the command line over the stored root, and the window's constructor reads the resulting
 * PrgIni, so the folders have to be known before the window is made. A command file works on the
 * window through the TKxrServices callbacks, which refer to the local window and so depend on its
 * lifetime. An Exception from the start is shown in a box and ends the run with 1.
 */
#include "tools/kbas/main/KbasProgram.h"

#include "tools/kbas/data/KbaFiles.h"
#include "tools/kbas/data/KbaKey.h"
#include "tools/kbas/main/TfrmMain.h"

#include "tools/kbas/data/TKbaLayoutStore.h"

#include "app/kxr/KxrRunner.h"
#include "base/controls/HotKeys.h"
#include "base/controls/TfrmFormInfo.h"
#include "base/core/DisplayLocale.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/settings/StartupFolders.h"
#include "platform/RegistryStore.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>

namespace kbas {

void ApplyKbasFolders(const QStringList& arguments, QDate today)
{
    TPrgIni& settings = PrgIni();
    // A root known already is kept. An empty stored value gives "/", so the program folder becomes
    // "/Program/"; the switches below can still replace both.
    if (settings.RootDir.isEmpty()) {
        const RegistryStore machine(StartupMachineStoreFile());
        const QString root = machine.ReadString(QString::fromUtf8(kProgramKey), QStringLiteral("RootDir")).value_or(QString());
        settings.RootDir = WithTrailingSlash(root).isEmpty() ? QStringLiteral("/") : WithTrailingSlash(root);
        settings.ProgramDir = settings.RootDir + QStringLiteral("Program/");
    }
    const TStartSwitches switches = ParseStartSwitches(arguments);
    if (switches.ProgramDir)
        settings.ProgramDir = WithTrailingSlash(*switches.ProgramDir);
    const QDate date = today.isValid() ? today : QDate::currentDate();
    // Two digits with a leading zero: 2005 % 100 is 5 and gives "05", 2024 gives "24".
    settings.YearText = switches.YearText ? *switches.YearText : QString::number(date.year() % 100).rightJustified(2, u'0');
    if (switches.DataDir) {
        // The data folder decides the root here, replacing the one read above; ProgramDir keeps
        // its value.
        settings.DataDir = WithTrailingSlash(*switches.DataDir);
        settings.RootDir = ParentFolder(settings.DataDir);
    }
    if (switches.UserNumber)
        settings.UserNumber = *switches.UserNumber;
}

void InstallKbasWindowServices()
{
    InstallHotKeyHook();
    SetFormInfoLayout([](QWidget* inspector, bool save) {
        if (save)
            TKbaLayoutStore::Save(inspector, QByteArray(), true);
        else
            TKbaLayoutStore::Restore(inspector, nullptr, true);
    });
}

int RunKbas01(int argc, char** argv)
{
    QApplication application(argc, argv);
    // The version the about window shows, the one the program's key names.
    QApplication::setApplicationVersion(QStringLiteral("1.9.0.0"));
    UseDisplayLocale();
    const QStringList arguments = application.arguments().mid(1);
    StartupEnvironment().ExecutablePath = application.applicationFilePath();
    StartupEnvironment().Arguments = arguments;
    try {
        ApplyKbasFolders(arguments);
        UseKnowledgeBaseDictionary();
        InstallKbasWindowServices();
        const TKbasArguments parsed = ParseKbasArguments(arguments);
        TfrmMain window(parsed);
        // Neither started nor waiting for a command file's login: a start fault returns 1, a
        // refused login dialog 0.
        if (!window.Started() && !window.AwaitsLogin())
            return window.Failed() ? 1 : 0;
        TKxrServices services;
        services.LoggedIn = [&window] { return window.Started(); };
        services.Authenticate = [&window](const QString& name, const QString& password) {
            return window.CheckUser(name, password);
        };
        services.UserLoggedIn = [&window](int user) { window.LogInAs(user); };
        services.MainWindow = [&window] { return static_cast<QWidget*>(&window); };
        services.CloseMainWindow = [&window] { window.close(); };
        // Declared after the window its callbacks refer to, so it is destroyed first.
        TKxrRunner runner(services, &window);
        window.show();
        // The zero timer fires once exec() runs, so the script finds a shown window and a live
        // loop; the locals it captures last until exec() returns.
        if (!parsed.CommandFile.isEmpty())
            QTimer::singleShot(0, &window, [&] {
                runner.RunScript(QFileInfo(parsed.CommandFile).absoluteFilePath(), QString(), QString(), &window, true);
            });
        return application.exec();
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
        return 1;
    }
}

} // namespace kbas
