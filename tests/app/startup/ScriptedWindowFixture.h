// Command files run as the program runs one, on the demo after a login. A
// modal window a run leaves waiting for the user is closed, so that a run
// that cannot reach its window ends (and its test fails) instead of hanging;
// a script that reaches its window closes it before any timer runs.
#pragma once

#include "tests/app/startup/DemoMainWindow.h"

#include "base/core/CodePage.h"

#include <QApplication>
#include <QTimer>

class TUnreachedModalCloser {
public:
    TUnreachedModalCloser()
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        timer_.start();
    }

private:
    QTimer timer_;
};

class ScriptedWindowTest : public DemoMainWindowTest {
protected:
    // The shown window of that name.
    static QWidget* Shown(const char* name)
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && window->objectName() == QLatin1String(name))
                return window;
        return nullptr;
    }
    // Runs the lines as a command file through the program's runner: the
    // texts of the boxes and log entries the run left, its errors among them.
    QStringList RunScript(TProgramServices& services, const QStringList& lines)
    {
        const size_t boxesBefore = boxes_.Boxes().size(), logBefore = boxes_.LogEntries().size();
        const QString file = installation_.WriteFile(PrgIni().ProgramDir + QStringLiteral("proba.kxr"),
                                                     ToCp1250(lines.join(u'\n')));
        {
            TUnreachedModalCloser unreached;
            services.Services().RunCommandFile(file, QString(), false);
        }
        QStringList texts;
        for (size_t i = boxesBefore; i < boxes_.Boxes().size(); ++i)
            texts << boxes_.Boxes()[i].Text;
        for (size_t i = logBefore; i < boxes_.LogEntries().size(); ++i)
            texts << boxes_.LogEntries()[i].Text;
        return texts;
    }
};
