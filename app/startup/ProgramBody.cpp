#include "app/startup/ProgramBody.h"

#include "app/startup/TFirstWindow.h"
#include "app/startup/TSplashForm.h"
#include "app/startup/TfrmRootDirSelect.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/ll/TllIni.h"
#include "base/settings/InitProgram.h"
#include "base/settings/StartupFolders.h"

#include <QApplication>
#include <QFileInfo>

#include <memory>

bool StartProgramSettings()
{
    try {
        InitProgram();
        return true;
    } catch (const Exception& error) {
        PrfStd().MessageBox(error.Message(), mtError, mbOK, 0);
    } catch (const std::exception& error) {
        PrfStd().MessageBox(QString::fromUtf8(error.what()), mtError, mbOK, 0);
    }
    return false;
}

QString ApplicationTitle()
{
    return QStringLiteral("BORVIKA Dorezozei rendszer");
}

int RunMainProgram(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationVersion(QStringLiteral("1.10.0.0"));
    TStartupEnvironment& environment = StartupEnvironment();
    environment.ExecutablePath = QApplication::applicationFilePath();
    environment.Arguments = QApplication::arguments().mid(1);
    SetRootDirPrompt(ShowRootDirPrompt);
    if (!StartProgramSettings())
        return 1;

    std::unique_ptr<TSplashForm> splash;
    const QString picture = FindFileNoCase(PrgIni().ProgramDir, QStringLiteral("splash.bmp"));
    if (QFileInfo::exists(picture)) {
        splash = std::make_unique<TSplashForm>(picture);
        splash->show();
        splash->repaint();
        QApplication::processEvents();
    }
    // The main menu form takes this window's place.
    auto window = std::make_unique<TFirstWindow>();
    splash.reset();
    window->show();
    return QApplication::exec();
}
