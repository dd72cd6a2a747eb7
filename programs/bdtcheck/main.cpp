// The record-file and parameter check of an installation after an update:
// the program folder from the machine store beside the program, "/autorun"
// for installers; a command file (".kxr") given drives the window once it
// shows. The exit code of an unattended run is 0 without red rows, 1 with,
// 2 when another program held a file.
#include "app/kxr/KxrRunner.h"
#include "base/settings/StartupFolders.h"
#include "tools/maintenance/TBdtCheckForm.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("bdtcheck"));
    StartupEnvironment().ExecutablePath = QApplication::applicationFilePath();
    QStringList switches;
    QString script;
    for (const QString& argument : QApplication::arguments().mid(1)) {
        if (argument.endsWith(u".kxr", Qt::CaseInsensitive))
            script = argument;
        else
            switches << argument;
    }
    maintenance::TBdtCheckForm form(switches);
    form.setObjectName(QStringLiteral("Form1"));
    TKxrServices services;
    // The tool has no users: a command file drives its window only.
    services.LoggedIn = [] { return true; };
    services.MainWindow = [&form] { return static_cast<QWidget*>(&form); };
    services.CloseMainWindow = [&form] { form.close(); };
    TKxrRunner runner(services, &form);
    form.resize(820, 640);
    form.show();
    if (!script.isEmpty())
        QTimer::singleShot(0, &form, [&] {
            runner.RunScript(QFileInfo(script).absoluteFilePath(), QString(), QString(), &form, true);
        });
    const int ended = QApplication::exec();
    return form.Autorun() ? form.ExitCode() : ended;
}
