// One field of a table set to one byte value in every record of every
// company year, after an update added the field. "/autorun" for installers:
// exit code 0 without red rows, 1 with, 2 when another program held a file.
#include "base/settings/StartupFolders.h"
#include "tools/maintenance/TBdtFillForm.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("bdtfill"));
    StartupEnvironment().ExecutablePath = QApplication::applicationFilePath();
    maintenance::TBdtFillForm form(QApplication::arguments().mid(1), maintenance::FillProgramFolder());
    form.resize(820, 600);
    form.show();
    const int ended = QApplication::exec();
    return form.Autorun() ? form.ExitCode() : ended;
}
