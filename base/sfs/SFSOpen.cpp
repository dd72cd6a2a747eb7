/*
 * Opens files under whole-file locks, retries while an open fails, and creates new files in one
 * step. OpenOnce does a single open and lock; OpenWithRetry repeats it through the installed
 * runner or, without one, by sleeping on the calling thread. The lock belongs to the returned file
 * object, so callers hold it for as long as they keep that object.
 */
#include "base/sfs/SFSOpen.h"

#include "base/core/TRst.h"
#include "base/sfs/SFSTexts.h"

#include <QThread>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

TSFSRetryRunner& RetryRunner()
{
    static TSFSRetryRunner runner;
    return runner;
}

// The whole file, from any process or any other open of this one.
bool LockWholeFile(QFile& file, bool exclusive)
{
    // The braces zero the structure, and open-file-description locks require l_pid to be 0. Start
    // 0 with length 0 reaches the end of the file however far it grows.
    struct flock lock {};
    lock.l_type = exclusive ? F_WRLCK : F_RDLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;
    // This command does not wait: a conflicting lock makes it fail at once, and the waiting is
    // left to the retries.
    return fcntl(file.handle(), F_OFD_SETLK, &lock) == 0;
}

TSFSFile WaitAndRetry(const QString&, const TSFSRetryAttempt& attempt)
{
    // Sleeps before each try, since an attempt has just failed: 11 times 500 ms, at least 5.5
    // seconds before giving up.
    for (int tries = 0; tries < kSFSRetryAttempts; ++tries) {
        QThread::msleep(kSFSRetryIntervalMs);
        if (TSFSFile file = attempt())
            return file;
    }
    return nullptr;
}

} // namespace

void SetSFSRetryRunner(TSFSRetryRunner runner)
{
    RetryRunner() = std::move(runner);
}

TSFSFile OpenOnce(const QString& fileName, TSFSOpenMode mode, QString& errorText)
{
    auto file = std::make_unique<QFile>(fileName);
    QIODevice::OpenMode openMode = QIODevice::ReadOnly;
    switch (mode) {
    case TSFSOpenMode::Create:
        // ReadWrite creates a missing file but does not empty an existing one. WriteOnly would
        // truncate at open, before the lock is held.
        openMode = QIODevice::ReadWrite;
        break;
    case TSFSOpenMode::Write:
        openMode = QIODevice::ReadWrite | QIODevice::ExistingOnly;
        break;
    case TSFSOpenMode::ReadDenyWrite:
    case TSFSOpenMode::ReadShared:
        break;
    }
    if (!file->open(openMode)) {
        errorText = Tr(QStringLiteral("rsSFSOpenError=A(z) \"%1\" fájl nem nyitható meg: %2"))
                        .arg(fileName, QString::fromLocal8Bit(std::strerror(errno)));
        return nullptr;
    }
    // The exclusive lock needs a file open for writing and the shared one a file open for reading,
    // which the modes chosen above provide.
    if (mode != TSFSOpenMode::ReadShared && !LockWholeFile(*file, mode != TSFSOpenMode::ReadDenyWrite)) {
        errorText = Tr(QStringLiteral("rsSFSFileBusy=A(z) \"%1\" fájlt egy másik munkahely használja!")).arg(fileName);
        return nullptr;
    }
    // Emptied only once no one else has it open.
    if (mode == TSFSOpenMode::Create && !file->resize(0)) {
        errorText = Tr(QStringLiteral("rsSFSOpenError=A(z) \"%1\" fájl nem nyitható meg: %2"))
                        .arg(fileName, file->errorString());
        return nullptr;
    }
    return file;
}

TSFSFile OpenWithRetry(const QString& fileName, TSFSOpenMode mode)
{
    QString errorText;
    if (fileName.isEmpty())
        throw EllSingleFileSystem(Tr(QStringLiteral("rsSFSNoFileName=Nincs megadva fájlnév!")));
    if (TSFSFile file = OpenOnce(fileName, mode, errorText))
        return file;
    // Texts of the repeated attempts are dropped, so the error raised at the end tells why the
    // first one failed.
    const TSFSRetryAttempt attempt = [&fileName, mode] {
        QString ignored;
        return OpenOnce(fileName, mode, ignored);
    };
    TSFSFile file = RetryRunner() ? RetryRunner()(fileName, attempt) : WaitAndRetry(fileName, attempt);
    if (!file)
        throw EllSingleFileSystem(errorText);
    return file;
}

bool CreateWhole(const QString& fileName, const QByteArray& bytes)
{
    // Written in the same folder because a hard link cannot cross file systems; the process id
    // keeps the names of two processes apart.
    QFile fresh(fileName + QStringLiteral(".new") + QString::number(getpid()));
    if (!fresh.open(QIODevice::WriteOnly | QIODevice::Truncate) || fresh.write(bytes) != bytes.size()
        || !fresh.flush()) {
        const QString reason = fresh.errorString();
        fresh.remove();
        throw EllSingleFileSystem(
            Tr(QStringLiteral("rsSFSOpenError=A(z) \"%1\" fájl nem nyitható meg: %2")).arg(fileName, reason));
    }
    fresh.close();
    // link fails when the target name exists, so creation and the check are one step; a rename
    // would replace the other file.
    const bool linked =
        link(QFile::encodeName(fresh.fileName()).constData(), QFile::encodeName(fileName).constData()) == 0;
    // Saved at once, because the remove below may change errno. Removing the temporary name leaves
    // the linked file intact.
    const int reason = errno;
    fresh.remove();
    // An existing file is an answer, returned as false; other failures are raised.
    if (!linked && reason != EEXIST)
        throw EllSingleFileSystem(Tr(QStringLiteral("rsSFSOpenError=A(z) \"%1\" fájl nem nyitható meg: %2"))
                                      .arg(fileName, QString::fromLocal8Bit(std::strerror(reason))));
    return linked;
}
