// Opening a store or event file that another workstation may hold. The
// sharing of the files is told through open-file-description locks on the
// whole file: a reader holds a shared lock, a writer an exclusive one, so
// readers share a file while a writer excludes everyone. The kernel drops
// the locks with the file, so a killed process never leaves a file held.
#pragma once

#include <QFile>
#include <QString>

#include <functional>
#include <memory>

enum class TSFSOpenMode {
    Create,              // created or emptied, exclusive while open
    ReadDenyWrite,       // shared
    Write,               // read and write, exclusive; the file must exist
    ReadShared,          // no lock
};

using TSFSFile = std::unique_ptr<QFile>;

// Makes the file with these bytes only while no file of the name exists: the
// bytes are written beside it and linked in whole. False when one exists.
bool CreateWhole(const QString& fileName, const QByteArray& bytes);

// One attempt: the open file, or nullptr with the error text set.
TSFSFile OpenOnce(const QString& fileName, TSFSOpenMode mode, QString& errorText);

// One attempt at once and, when it fails, kSFSRetryAttempts more at
// kSFSRetryIntervalMs intervals. When none succeeds EllSingleFileSystem is
// raised with the first attempt's text; an empty name opens nothing.
TSFSFile OpenWithRetry(const QString& fileName, TSFSOpenMode mode);

inline constexpr int kSFSRetryAttempts = 11;
inline constexpr int kSFSRetryIntervalMs = 500;

// Runs the retries after a failed first attempt: attempt() is called once
// per try until it gives a file. Without a runner the retries wait on the
// calling thread; the window program installs the "Fájl megnyitás" window.
using TSFSRetryAttempt = std::function<TSFSFile()>;
using TSFSRetryRunner = std::function<TSFSFile(const QString& fileName, const TSFSRetryAttempt& attempt)>;
void SetSFSRetryRunner(TSFSRetryRunner runner);
