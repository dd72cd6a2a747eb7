// The print-mask editor. "NYMSZE [mask file] [command file.kxr]": a mask
// file is opened at start (without one the open dialog comes first, and
// cancelling it ends the program); a command file runs once the mask is
// open and drives the window as a user would. "--make-demo <root> <seed
// folder>" adds the editor's part to a demo installation instead.
#include "app/kxr/TKxr.h"
#include "tools/nymsze/NymszeDemo.h"
#include "tools/nymsze/TEditorForm.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("NYMSZE"));
    QApplication::setApplicationDisplayName(QStringLiteral("Nyomtatvány szerkesztő"));
    const QStringList arguments = QApplication::arguments().mid(1);
    if (arguments.size() == 3 && arguments[0] == u"--make-demo") {
        QString error;
        if (nymsze::MakeNymszeDemo(arguments[1], arguments[2], QApplication::applicationFilePath(), error))
            return 0;
        std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
        return 1;
    }
    QString mask, script;
    for (const QString& argument : arguments)
        (argument.endsWith(u".kxr", Qt::CaseInsensitive) ? script : mask) = argument;

    nymsze::TEditorForm editor(mask);
    TKxr kxr;
    kxr.Services.MainWindow = [&editor] { return static_cast<QWidget*>(&editor); };
    kxr.Services.CloseMainWindow = [&editor] { editor.close(); };
    if (!script.isEmpty())
        QObject::connect(&editor, &nymsze::TEditorForm::Opened, &kxr, [&] {
            kxr.Run(QFileInfo(script).absoluteFilePath(), QString(), &editor, true);
        }, Qt::QueuedConnection);
    editor.show();
    return QApplication::exec();
}
