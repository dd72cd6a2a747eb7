// A pseudo-terminal pair for the serial-line tests: the driver opens the
// slave as its port, the test writes what a reader would send to the master.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

class TPseudoTerminal {
public:
    TPseudoTerminal()
    {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ >= 0 && grantpt(master_) == 0 && unlockpt(master_) == 0)
            slave_ = QString::fromLocal8Bit(ptsname(master_));
    }
    ~TPseudoTerminal()
    {
        if (master_ >= 0)
            close(master_);
    }
    TPseudoTerminal(const TPseudoTerminal&) = delete;
    TPseudoTerminal& operator=(const TPseudoTerminal&) = delete;

    bool Opened() const { return !slave_.isEmpty(); }
    // The device a port opens.
    const QString& SlaveName() const { return slave_; }
    bool Write(const QByteArray& bytes) const
    {
        return write(master_, bytes.constData(), size_t(bytes.size())) == bytes.size();
    }

private:
    int master_ = -1;
    QString slave_;
};
