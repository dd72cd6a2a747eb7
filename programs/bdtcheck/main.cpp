// The record-file check of an installation after an update: the suite's
// program folder from its machine store, "/autorun" for installers. The exit
// code of an unattended run is 0 without red rows, 1 with, 2 when another
// program held a file.
#include "base/settings/StartupFolders.h"
#include "tools/maintenance/TBdtCheckForm.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("bdtcheck"));
    StartupEnvironment().ExecutablePath = QApplication::applicationFilePath();
    maintenance::TBdtCheckForm form(QApplication::arguments().mid(1), maintenance::SuiteProgramFolder());
    form.resize(820, 600);
    form.show();
    const int ended = QApplication::exec();
    return form.Autorun() ? form.ExitCode() : ended;
}
