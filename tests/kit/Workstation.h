// Another workstation on the test's company: this test program started again
// to run one test case registered for it, with the parent's folders and a
// task word in its environment. The workstation says one character at a
// time on fd 3 and waits for "G" on its input where it is told to go on, so
// that two of them can be held at the same step and let go together.
#pragma once

#include "base/core/TPrgIni.h"
#include "engine/InstallationBackend.h"
#include "tests/kit/TestInstallation.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace workstation {

inline constexpr const char* kFolders = "UGYV_TEST_WORKSTATION_FOLDERS";

// In the workstation: one character to the parent.
inline void Say(char c)
{
    const ssize_t ignored = write(3, &c, 1);
    (void)ignored;
}

// In the workstation: waits for the parent's "G"; false when none came.
inline bool WaitForGo()
{
    char go = 0;
    return read(0, &go, 1) == 1;
}

// In the workstation: the parent's root, program and data folders taken
// over, and the roots named as the parent named them (its test
// installation's and its own); false when they were not given.
inline bool TakeFolders()
{
    const QStringList folders = QString::fromLocal8Bit(qgetenv(kFolders)).split(u'\n');
    if (folders.size() != 4)
        return false;
    TPrgIni& settings = PrgIni();
    settings.RootDir = folders[0];
    settings.ProgramDir = folders[1];
    settings.DataDir = folders[2];
    engine::NameInstallationRoot(QFile::encodeName(folders[3]).toStdString());
    engine::NameInstallationRoot(QFile::encodeName(settings.RootDir).toStdString());
    return true;
}

// Registers the test case "suite.Run" that runs Workstation (a Fixture), in
// a workstation's process only: there the environment holds the variable.
template <typename Fixture, typename Workstation>
bool Register(const char* suite, const char* variable = kFolders)
{
    if (qgetenv(variable).isEmpty())
        return false;
    ::testing::RegisterTest(suite, "Run", nullptr, nullptr, __FILE__, __LINE__,
                            []() -> Fixture* { return new Workstation; });
    return true;
}

class TWorkstation {
public:
    // Runs the test case "suite.Run", with the task variable set to the word
    // when one is named.
    explicit TWorkstation(const char* suite, const char* variable = nullptr, const char* word = nullptr)
    {
        const QByteArray folders = (PrgIni().RootDir + u'\n' + PrgIni().ProgramDir + u'\n' + PrgIni().DataDir + u'\n' +
                                    QFile::decodeName(qgetenv(TTestInstallation::RootVariable)))
                                       .toLocal8Bit();
        const std::string filter = std::string("--gtest_filter=") + suite + ".Run";
        int said[2], told[2];
        if (pipe(said) != 0 || pipe(told) != 0)
            throw std::runtime_error("pipe");
        pid_ = fork();
        if (pid_ == 0) {
            dup2(said[1], 3);
            dup2(told[0], 0);
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, 1);
            dup2(quiet, 2);
            if (variable)
                setenv(variable, word, 1);
            setenv(kFolders, folders.constData(), 1);
            char self[] = "/proc/self/exe";
            char* argv[] = {self, const_cast<char*>(filter.c_str()), nullptr};
            execv(self, argv);
            _exit(127);
        }
        close(said[1]);
        close(told[0]);
        said_ = said[0];
        told_ = told[1];
    }
    ~TWorkstation()
    {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        close(said_);
        close(told_);
    }
    TWorkstation(const TWorkstation&) = delete;
    TWorkstation& operator=(const TWorkstation&) = delete;

    // The next answer; 0 when none came within two minutes.
    char Read()
    {
        pollfd wait{said_, POLLIN, 0};
        char c = 0;
        if (poll(&wait, 1, 120000) != 1 || read(said_, &c, 1) != 1)
            return 0;
        return c;
    }
    void Go() { EXPECT_EQ(write(told_, "G", 1), 1); }

private:
    pid_t pid_ = -1;
    int said_ = -1;
    int told_ = -1;
};

} // namespace workstation
