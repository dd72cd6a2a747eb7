// The print-mask editor. "NYMSZE [mask file] [command file.kxr]": a mask
// file is opened at start (without one the open dialog comes first, and
// cancelling it ends the program); a command file runs once the mask is
// open and drives the window as a user would. "--make-demo <root> <seed
// folder>" adds the editor's part to a demo installation instead.
#include "app/kxr/KxrRunner.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TPrgIni.h"
#include "base/settings/StartupFolders.h"
#include "platform/RegistryStore.h"
#include "tools/nymsze/NymszeDemo.h"
#include "tools/nymsze/TEditorForm.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <cstring>

namespace {

// The installation's "Program" folder, whose data dictionary the record
// files open by: the folder the program was started from (the link in
// "Program"), the installation the machine's registry names, or the one
// beside the mask's folder.
QString ProgramFolder(const QString& called, const QString& installation, const QString& mask)
{
    QStringList candidates{QFileInfo(called).absolutePath() + u'/'};
    if (!installation.isEmpty())
        candidates.prepend(QDir(installation).absolutePath() + QStringLiteral("/Program/"));
    const RegistryStore store(StartupMachineStoreFile());
    const QString root = QDir::fromNativeSeparators(store.ReadString(MachineRegKey, QStringLiteral("RootDir")).value_or(QString()));
    if (!root.isEmpty())
        candidates << QDir(root).absolutePath() + QStringLiteral("/Program/");
    if (!mask.isEmpty())
        candidates << QDir::cleanPath(QFileInfo(mask).absolutePath() + QStringLiteral("/../Program")) + u'/';
    for (const QString& folder : candidates)
        if (QFile::exists(folder + QStringLiteral("UGYV.BFL")))
            return folder;
    return candidates.constFirst();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("NYMSZE"));
    QApplication::setApplicationDisplayName(QStringLiteral("Nyomtatvány szerkesztő"));
    const QStringList arguments = QApplication::arguments().mid(1);
    const QString called = QFile::decodeName(argv[0]);
    if (arguments.size() == 3 && arguments[0] == u"--make-demo") {
        PrgIni().ProgramDir = ProgramFolder(called, arguments[1], {});
        QString error;
        if (nymsze::MakeNymszeDemo(arguments[1], arguments[2], QApplication::applicationFilePath(), error))
            return 0;
        std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
        return 1;
    }
    QString mask, script;
    for (const QString& argument : arguments)
        (argument.endsWith(u".kxr", Qt::CaseInsensitive) ? script : mask) = argument;

    PrgIni().ProgramDir = ProgramFolder(called, {}, mask);
    nymsze::TEditorForm editor(mask);
    TKxrServices services;
    // The editor has no users: a command file drives its own window, while
    // record statements stay refused (no function is offered to it).
    services.LoggedIn = [] { return true; };
    services.MainWindow = [&editor] { return static_cast<QWidget*>(&editor); };
    services.CloseMainWindow = [&editor] { editor.close(); };
    TKxrRunner runner(services, &editor);
    if (!script.isEmpty())
        QObject::connect(&editor, &nymsze::TEditorForm::Opened, &editor, [&] {
            runner.RunScript(QFileInfo(script).absoluteFilePath(), QString(), QString(), &editor, true);
        }, Qt::QueuedConnection);
    editor.show();
    return QApplication::exec();
}
