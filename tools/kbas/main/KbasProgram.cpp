#include "tools/kbas/main/KbasProgram.h"

#include "tools/kbas/data/KbaFiles.h"
#include "tools/kbas/data/KbaKey.h"
#include "tools/kbas/main/TfrmMain.h"

#include "tools/kbas/data/TKbaLayoutStore.h"

#include "base/controls/HotKeys.h"
#include "base/controls/TfrmFormInfo.h"
#include "base/core/DisplayLocale.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/settings/StartupFolders.h"
#include "platform/RegistryStore.h"

#include <QApplication>

namespace kbas {

void ApplyKbasFolders(const QStringList& arguments, QDate today)
{
    TPrgIni& settings = PrgIni();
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
    settings.YearText = switches.YearText ? *switches.YearText : QString::number(date.year() % 100).rightJustified(2, u'0');
    if (switches.DataDir) {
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
    UseDisplayLocale();
    const QStringList arguments = application.arguments().mid(1);
    StartupEnvironment().ExecutablePath = application.applicationFilePath();
    StartupEnvironment().Arguments = arguments;
    try {
        ApplyKbasFolders(arguments);
        UseKnowledgeBaseDictionary();
        InstallKbasWindowServices();
        TfrmMain window(ParseKbasArguments(arguments));
        if (!window.Started())
            return 0;
        window.show();
        return application.exec();
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
        return 1;
    }
}

} // namespace kbas
