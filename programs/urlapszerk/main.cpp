// The user-form editor "Urlap szerkeszto": the pages of user-defined fields
// of articles, partners and voucher headers, and the text forms of command
// files. It takes no switches; the company is chosen at "Betöltés...".
#include "base/controls/HotKeys.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/settings/StartupFolders.h"
#include "tools/urlapszerk/TUserMain.h"

#include <QApplication>
#include <QFileInfo>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("urlapszerk"));
    // The program as started: a link in an installation's Program folder finds
    // that installation.
    StartupEnvironment().ExecutablePath = QFileInfo(QString::fromLocal8Bit(argv[0])).absoluteFilePath();
    try {
        LocateFolders();
        InstallHotKeyHook();
        urlapszerk::TUserMain window;
        window.resize(800, 600);
        window.show();
        return application.exec();
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
        return 1;
    }
}
