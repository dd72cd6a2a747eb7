#include "app/startup/ProgramBody.h"

#include "app/mainform/ExceptionHandler.h"
#include "app/mainform/TFoForm.h"
#include "app/manager/TManagerForm.h"
#include "app/startup/ProgramServices.h"
#include "app/startup/TSplashForm.h"
#include "app/startup/TfrmRootDirSelect.h"
#include "base/controls/HotKeys.h"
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

namespace {

// Exceptions that escape an event handler reach the main window's handler
// instead of ending the program.
class TApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& error) {
            if (!HandleApplicationException(error))
                PrfStd().MessageBox(ExceptionText(error), mtError, mbOK, 0);
        }
        return false;
    }
};

} // namespace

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

int RunMainProgram(int argc, char** argv)
{
    TApplication application(argc, argv);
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
    LogProgramName = ProductTitle();
    InstallHotKeyHook();

    RegisterProgramFunctions();
    TProgramServices services;
    auto mainForm = std::make_unique<TFoForm>(services.Services());
    std::unique_ptr<TManagerForm> manager;
    if (!mainForm->StartFailed()) {
        manager = std::make_unique<TManagerForm>(mainForm.get());
        manager->SetSystemNames(ProductTitle(), ProductSubtitle());
    }
    splash.reset();
    if (mainForm->StartFailed())
        return 1;
    mainForm->show();
    return QApplication::exec();
}
