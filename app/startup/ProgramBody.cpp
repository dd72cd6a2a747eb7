#include "app/startup/ProgramBody.h"

#include "app/exchangewindows/ftp/TFrmFtp01.h"
#include "app/frames/managerwindow/TManagerForm.h"
#include "app/mainform/ExceptionHandler.h"
#include "app/mainform/TFoForm.h"
#include "app/startup/ProgramServices.h"
#include "app/startup/TSplashForm.h"
#include "app/startup/TfrmRootDirSelect.h"
#include "base/controls/HotKeys.h"
#include "base/core/DisplayLocale.h"
#include "base/core/Exceptions.h"
#include "base/core/FileDialogDates.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/ll/TllIni.h"
#include "base/settings/InitProgram.h"
#include "base/settings/StartupFolders.h"
#include "platform/DisplayHold.h"

#include <QApplication>
#include <QFileInfo>
#include <QHash>
#include <QLibraryInfo>
#include <QProxyStyle>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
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

// Qt aborts when it cannot reach the window system (DISPLAY unset or its
// server gone): a start that fails so is told in the system's words and ends
// with status 1, not with a crash.
QtMessageHandler qtHandler = nullptr;

void WindowSystemMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtFatalMsg) {
        if (qtHandler)
            qtHandler(type, context, message);
        else
            std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
        return;
    }
    std::fprintf(stderr, "%s\nA program ablaka nem nyitható meg: a képernyő nem érhető el (DISPLAY=%s).\n",
                 qPrintable(message), qgetenv("DISPLAY").constData());
    std::_Exit(1);
}

// Alt alone moves the focus to the menu bar, as users of keyboards expect,
// whatever the desktop's own style does.
class TKeyboardMenuStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_MenuBar_AltKeyNavigation)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// The file dialog's kinds of entry, which Qt's Hungarian catalogue lacks
// (the kinds of files come translated from the system's MIME names).
class TFileKindTexts : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0)
            return {};
        static const QHash<QByteArray, QString> texts = {{"Drive", QStringLiteral("Meghajtó")},
                                                        {"Folder", QStringLiteral("Mappa")},
                                                        {"Shortcut", QStringLiteral("Parancsikon")},
                                                        {"Unknown", QStringLiteral("Ismeretlen")}};
        return texts.value(QByteArray(sourceText));
    }
    bool isEmpty() const override { return false; }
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

bool InstallQtTranslations()
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qt_hu"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(new TFileKindTexts(QCoreApplication::instance()));
    return QCoreApplication::installTranslator(translator);
}

void PrepareApplication()
{
    InstallQtTranslations();
    UseDisplayLocale();
    // A desktop's own file dialog would speak its language, not the program's.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    ShowDisplayDatesInFileDialogs();
    QApplication::setStyle(new TKeyboardMenuStyle);
}

TProgramWindows::TProgramWindows()
{
    RegisterProgramFunctions();
    services_ = std::make_unique<TProgramServices>();
    mainForm_ = std::make_unique<TFoForm>(services_->Services());
    if (!mainForm_->StartFailed()) {
        manager_ = std::make_unique<TManagerForm>(mainForm_.get());
        manager_->SetSystemNames(ProductTitle(), ProductSubtitle());
    }
}

// The members go in the reverse order of their making.
TProgramWindows::~TProgramWindows() = default;

int RunMainProgram(int argc, char** argv)
{
    // A display that still refuses after the wait is told by Qt's own start.
    TDisplayHold display;
    display.Acquire(3000);
    qtHandler = qInstallMessageHandler(WindowSystemMessageHandler);
    TApplication application(argc, argv);
    qInstallMessageHandler(qtHandler);
    display.Release();
    QApplication::setApplicationVersion(QStringLiteral("1.10.0.0"));
    PrepareApplication();
    TStartupEnvironment& environment = StartupEnvironment();
    environment.ExecutablePath = QApplication::applicationFilePath();
    environment.Arguments = QApplication::arguments().mid(1);
    SetRootDirPrompt(ShowRootDirPrompt);
    if (!StartProgramSettings())
        return 1;
    // "/kuldes", "/fogadas": the FTP window alone, without a login.
    if (IsFtpSwitch(environment.Arguments.value(0)))
        return RunFtpWindowAlone(environment.Arguments.value(0));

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

    TProgramWindows windows;
    splash.reset();
    if (windows.MainForm().StartFailed())
        return 1;
    windows.MainForm().show();
    return QApplication::exec();
}
