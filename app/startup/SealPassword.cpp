/*
 * Reads one line from standard input, turns it into sealed text with EncodeSecret and prints that
 * on standard output. The prompt and the messages go to standard error, so redirected output holds
 * the sealed text alone. TNoEcho surrounds just the read and puts the terminal back when its block
 * ends.
 */
#include "app/startup/SealPassword.h"

#include "base/core/Exceptions.h"
#include "base/params/ParamSecret.h"

#include <QString>

#include <cstdio>
#include <iostream>
#include <string>

#include <termios.h>
#include <unistd.h>

namespace {

// Typing on a terminal is not shown while the password is read.
class TNoEcho {
public:
    TNoEcho()
    {
        if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &saved_) != 0)
            return;
        termios quiet = saved_;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        // Remembers whether the echo was really switched off: the destructor then restores only
        // what was changed, and piped input gets neither prompt nor line break.
        active_ = tcsetattr(STDIN_FILENO, TCSANOW, &quiet) == 0;
        if (active_)
            std::fputs("Jelszó: ", stderr);
    }
    ~TNoEcho()
    {
        if (!active_)
            return;
        tcsetattr(STDIN_FILENO, TCSANOW, &saved_);
        std::fputs("\n", stderr);
    }
    TNoEcho(const TNoEcho&) = delete;
    TNoEcho& operator=(const TNoEcho&) = delete;

private:
    termios saved_{};
    bool active_ = false;
};

} // namespace

int SealPasswordFromInput()
{
    std::string line;
    {
        const TNoEcho quiet;
        std::getline(std::cin, line);
    }
    // getline drops the line feed only, so a line ending in CR LF would leave its carriage return
    // in the password.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    QString password = QString::fromLocal8Bit(line);
    std::fill(line.begin(), line.end(), '\0');
    if (password.isEmpty()) {
        std::fputs("Nincs megadva jelszó a szabványos bemeneten.\n", stderr);
        return 1;
    }
    try {
        const QString sealed = EncodeSecret(password);
        password.fill(u' ');
        std::printf("%s\n", sealed.toLatin1().constData());
    } catch (const Exception& error) {
        password.fill(u' ');
        std::fprintf(stderr, "%s\n", error.Message().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
