// Another workstation in a process of its own: the test program started
// again with the company's folders and the name of a task in its
// environment. A task is registered by a namespace-scope initializer, so in
// the started program it runs before any test, on the folders it was given;
// its result is the process's exit status.
#pragma once

#include "base/core/TPrgIni.h"
#include "engine/InstallationBackend.h"
#include "tests/kit/TestInstallation.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QThread>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <sys/wait.h>
#include <unistd.h>

namespace otherworkstation {

inline constexpr const char* kTaskVariable = "UGYV_TEST_OTHER_WORKSTATION";
inline constexpr const char* kFolderVariable = "UGYV_TEST_OTHER_WORKSTATION_FOLDERS";

// In the program started for this task: the task runs on the folders and
// user 2, and the process ends with its result (3 when it raised).
// Elsewhere nothing happens; the result is only there for the initializer.
inline bool Register(const char* task, const std::function<int()>& run)
{
    const char* asked = std::getenv(kTaskVariable);
    if (asked == nullptr || std::strcmp(asked, task) != 0)
        return false;
    const QStringList parts = QString::fromLocal8Bit(std::getenv(kFolderVariable)).split(u'|');
    TPrgIni& settings = PrgIni();
    settings.RootDir = parts.value(0);
    settings.ProgramDir = parts.value(1);
    settings.DataDir = parts.value(2);
    settings.YearText = parts.value(3);
    settings.UserNumber = 2;
    // The roots as the parent named them: its test installation's and its own.
    if (const char* installation = std::getenv(TTestInstallation::RootVariable))
        engine::NameInstallationRoot(installation);
    engine::NameInstallationRoot(QFile::encodeName(settings.RootDir).toStdString());
    int status = 3;
    try {
        status = run();
    } catch (...) {
    }
    _exit(status);
}

// Runs the task in another process on this process's folders, to its end;
// its exit status, -1 when it did not end by itself.
inline int Run(const char* task)
{
    const TPrgIni& settings = PrgIni();
    const std::string folders =
        QStringList{settings.RootDir, settings.ProgramDir, settings.DataDir, settings.YearText}.join(u'|').toStdString();
    const pid_t pid = fork();
    if (pid == 0) {
        setenv(kTaskVariable, task, 1);
        setenv(kFolderVariable, folders.c_str(), 1);
        char self[] = "/proc/self/exe";
        char* argv[] = {self, nullptr};
        execv(self, argv);
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Workstations started at once tell each other they are ready and when to
// go by files in the company's data folder: the path of one, its making, and
// waiting (a minute at most) until it is there.
inline QString SignalFile(const char* name) { return PrgIni().DataDir + u'/' + QLatin1String(name); }
inline void Signal(const char* name) { QFile(SignalFile(name)).open(QIODevice::WriteOnly); }
inline bool WaitForSignal(const char* name)
{
    const QDeadlineTimer deadline(60000);
    while (!QFile::exists(SignalFile(name))) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(5);
    }
    return true;
}

// Runs two tasks at once that say "ready-a" and "ready-b" and then wait
// for "go", which is given once both are ready: whether they were, and their
// exit statuses.
struct TTogether {
    bool Ready = false;
    int First = -1;
    int Second = -1;
};
inline TTogether RunTogether(const char* first, const char* second)
{
    TTogether result;
    std::thread a([&] { result.First = Run(first); });
    std::thread b([&] { result.Second = Run(second); });
    result.Ready = WaitForSignal("ready-a") && WaitForSignal("ready-b");
    Signal("go");
    a.join();
    b.join();
    return result;
}

} // namespace otherworkstation
