// Copying a stream into another: plainly, compressing into one zlib stream
// (with its header and checksum, level 9) or expanding one. With progress
// the copy runs on a worker thread under the "Másolás" window; an error
// there comes back to the caller as the error of the copy.
#pragma once

#include <QIODevice>
#include <QString>
#include <QThread>

#include <cstdint>
#include <functional>

enum class TSFSCopyMode : uint8_t { Plain = 0, Compress = 1, Decompress = 2 };

inline constexpr qint64 kSFSPlainStep = 61440;
inline constexpr int kSFSZlibBuffer = 65536;

using TSFSProgress = std::function<void(qint64 done)>;

// The copy itself on the calling thread. Plain: exactly count bytes in
// steps of at most kSFSPlainStep. Compress: count bytes of the source from
// its position into one zlib stream. Decompress: count bytes expanded from
// the zlib stream at the source's position. A short read, a failed write or
// damaged data raises EllSingleFileSystem.
void CopyStreamHere(QIODevice& source, QIODevice& dest, TSFSCopyMode mode, qint64 count,
                    const TSFSProgress& progress);

// The worker thread of a copy shown with progress.
class TSFSCopyThread : public QThread {
    Q_OBJECT
public:
    TSFSCopyThread(QIODevice& source, QIODevice& dest, TSFSCopyMode mode, qint64 count);
    qint64 Count() const { return count_; }
    // Empty when the copy ended well.
    QString ErrorText() const { return errorText_; }

signals:
    void Progress(qint64 done);

protected:
    void run() override;

private:
    QIODevice& source_;
    QIODevice& dest_;
    TSFSCopyMode mode_;
    qint64 count_;
    QString errorText_;
};

// Shows the progress of the thread it starts and returns once the thread
// has ended; false when its window ended without success.
using TSFSCopyRunner = std::function<bool(TSFSCopyThread& thread, const QString& caption)>;
void SetSFSCopyRunner(TSFSCopyRunner runner);

// The bytes written to dest (its position after minus before); 0 when a
// stream is missing or count is 0; -1 when the progress window ended
// without success. An error of the copy raises EllSingleFileSystem.
qint64 CopyStream(QIODevice* source, QIODevice* dest, bool showProgress, const QString& caption,
                  TSFSCopyMode mode, qint64 count);
