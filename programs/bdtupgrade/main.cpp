// Every company's BIZALL and BIZADO files brought from the older record
// layout to the 178-byte one. "/autorun" first for installers: exit code 0
// without red rows, 1 with, 2 when another program held a file.
#include "base/settings/StartupFolders.h"
#include "tools/maintenance/TBdtCheckForm.h"
#include "tools/maintenance/TBdtUpgradeForm.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("bdtupgrade"));
    StartupEnvironment().ExecutablePath = QApplication::applicationFilePath();
    maintenance::TBdtUpgradeForm form(QApplication::arguments().mid(1), maintenance::SuiteProgramFolder());
    form.resize(820, 600);
    form.show();
    const int ended = QApplication::exec();
    return form.Autorun() ? form.ExitCode() : ended;
}
