/*
 * Copies, compresses or expands a counted run of bytes between two devices, in bounded buffers.
 * CopyStream is the entry: with progress wanted and a runner installed it hands the work to a
 * thread object that the runner starts, otherwise it runs CopyStreamHere on the caller's thread.
 * Helpers report failure by throwing; on the worker the error is kept as text and thrown again by
 * CopyStream after the thread has ended.
 */
#include "base/sfs/SFSCopy.h"

#include "base/core/TRst.h"
#include "base/sfs/SFSTexts.h"

#include <zlib.h>

#include <algorithm>
#include <vector>

namespace {

// Empty until SetSFSCopyRunner installs one; being a function's static, it exists whenever it is
// first asked for.
TSFSCopyRunner& CopyRunner()
{
    static TSFSCopyRunner runner;
    return runner;
}

[[noreturn]] void ReadFailed()
{
    throw EllSingleFileSystem(Tr(QStringLiteral("rsSFSReadError=Olvasási hiba a másolás közben!")));
}

[[noreturn]] void WriteFailed()
{
    throw EllSingleFileSystem(Tr(QStringLiteral("rsSFSWriteError=Írási hiba a másolás közben!")));
}

[[noreturn]] void DamagedData()
{
    throw EllSingleFileSystem(Tr(QStringLiteral("rsSFSDamaged=A tömörített adat sérült!")));
}

void WriteAll(QIODevice& dest, const char* data, qint64 length)
{
    // A length of 0 is normal: deflate and inflate may take input without giving output yet.
    if (length > 0 && dest.write(data, length) != length)
        WriteFailed();
}

void CopyPlain(QIODevice& source, QIODevice& dest, qint64 count, const TSFSProgress& progress)
{
    // A count of 150000 is copied in steps of 61440, 61440 and 27120 bytes.
    std::vector<char> buffer(size_t(std::min(count, kSFSPlainStep)));
    qint64 done = 0;
    while (done < count) {
        const qint64 step = std::min<qint64>(count - done, qint64(buffer.size()));
        if (source.read(buffer.data(), step) != step)
            ReadFailed();
        WriteAll(dest, buffer.data(), step);
        done += step;
        progress(done);
    }
}

void Compress(QIODevice& source, QIODevice& dest, qint64 count, const TSFSProgress& progress)
{
    z_stream zs{};
    // The zeroed z_stream selects zlib's own allocator. Once this succeeds, each way out must pass
    // deflateEnd or the compressor's memory leaks.
    if (deflateInit(&zs, Z_BEST_COMPRESSION) != Z_OK)
        throw EllSingleFileSystem(Tr(QStringLiteral("rsSFSCompressError=A tömörítés nem indítható!")));
    std::vector<char> input(kSFSZlibBuffer);
    std::vector<char> output(kSFSZlibBuffer);
    qint64 done = 0;
    try {
        int flush = Z_NO_FLUSH;
        do {
            const qint64 step = std::min<qint64>(count - done, kSFSZlibBuffer);
            if (step > 0 && source.read(input.data(), step) != step)
                ReadFailed();
            done += step;
            // The last piece is sent with Z_FINISH, which makes deflate close the stream. A count
            // of 0 still passes here once and writes a valid empty stream.
            flush = done >= count ? Z_FINISH : Z_NO_FLUSH;
            zs.next_in = reinterpret_cast<Bytef*>(input.data());
            zs.avail_in = uInt(step);
            // A completely filled output buffer means deflate may hold more, so it is called again
            // with the same flush value until room is left over. By then the input is used up and
            // the buffer can be refilled.
            do {
                zs.next_out = reinterpret_cast<Bytef*>(output.data());
                zs.avail_out = uInt(output.size());
                // Z_BUF_ERROR is no failure here: it only says there was nothing left to do after
                // a round that filled the buffer exactly.
                if (deflate(&zs, flush) == Z_STREAM_ERROR)
                    throw EllSingleFileSystem(Tr(QStringLiteral("rsSFSCompressError=A tömörítés nem indítható!")));
                WriteAll(dest, output.data(), qint64(output.size() - zs.avail_out));
            } while (zs.avail_out == 0);
            progress(done);
        } while (flush != Z_FINISH);
    } catch (...) {
        deflateEnd(&zs);
        throw;
    }
    deflateEnd(&zs);
}

void Decompress(QIODevice& source, QIODevice& dest, qint64 count, const TSFSProgress& progress)
{
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK)
        DamagedData();
    std::vector<char> input(kSFSZlibBuffer);
    std::vector<char> output(kSFSZlibBuffer);
    qint64 done = 0;
    try {
        // Here count is the expanded size, not the number of compressed bytes.
        while (done < count) {
            if (zs.avail_in == 0) {
                // Takes up to a full buffer, so the source can end up positioned beyond the zlib
                // stream; a caller reading on must seek by itself.
                const qint64 got = source.read(input.data(), kSFSZlibBuffer);
                if (got <= 0)
                    DamagedData();
                zs.next_in = reinterpret_cast<Bytef*>(input.data());
                zs.avail_in = uInt(got);
            }
            zs.next_out = reinterpret_cast<Bytef*>(output.data());
            // Room is limited to what is still due, so never more than count bytes are written:
            // 100000 takes at least two rounds, the first of at most 65536.
            zs.avail_out = uInt(std::min<qint64>(count - done, kSFSZlibBuffer));
            const uInt wanted = zs.avail_out;
            const int result = inflate(&zs, Z_NO_FLUSH);
            if (result != Z_OK && result != Z_STREAM_END)
                DamagedData();
            const qint64 produced = wanted - zs.avail_out;
            WriteAll(dest, output.data(), produced);
            done += produced;
            progress(done);
            // The stream closed before giving the promised number of bytes.
            if (result == Z_STREAM_END && done < count)
                DamagedData();
        }
    } catch (...) {
        inflateEnd(&zs);
        throw;
    }
    inflateEnd(&zs);
}

} // namespace

void CopyStreamHere(QIODevice& source, QIODevice& dest, TSFSCopyMode mode, qint64 count,
                    const TSFSProgress& progress)
{
    switch (mode) {
    case TSFSCopyMode::Plain:
        CopyPlain(source, dest, count, progress);
        break;
    case TSFSCopyMode::Compress:
        Compress(source, dest, count, progress);
        break;
    case TSFSCopyMode::Decompress:
        Decompress(source, dest, count, progress);
        break;
    }
}

TSFSCopyThread::TSFSCopyThread(QIODevice& source, QIODevice& dest, TSFSCopyMode mode, qint64 count)
    : source_(source), dest_(dest), mode_(mode), count_(count)
{
}

void TSFSCopyThread::run()
{
    // An exception leaving run() would end the program, so the text is kept for CopyStream to
    // raise on the calling thread.
    try {
        // Emitted from the worker; under Qt's automatic connection a receiver living in another
        // thread gets it queued.
        CopyStreamHere(source_, dest_, mode_, count_, [this](qint64 done) { emit Progress(done); });
    } catch (const Exception& error) {
        errorText_ = error.Message();
    } catch (const std::exception& error) {
        errorText_ = QString::fromLocal8Bit(error.what());
    }
}

void SetSFSCopyRunner(TSFSCopyRunner runner)
{
    // An empty runner is allowed and makes later copies run without the window.
    CopyRunner() = std::move(runner);
}

qint64 CopyStream(QIODevice* source, QIODevice* dest, bool showProgress, const QString& caption,
                  TSFSCopyMode mode, qint64 count)
{
    if (source == nullptr || dest == nullptr || count <= 0)
        return 0;
    const qint64 start = dest->pos();
    if (showProgress && CopyRunner()) {
        TSFSCopyThread thread(*source, *dest, mode, count);
        const bool ended = CopyRunner()(thread, caption.trimmed());
        // The join must come before ErrorText is read and before the thread object is destroyed;
        // both devices are in use until then.
        thread.wait();
        // Checked before the runner's answer, so a failed copy raises its error instead of
        // returning -1.
        if (!thread.ErrorText().isEmpty())
            throw EllSingleFileSystem(thread.ErrorText());
        if (!ended)
            return -1;
    } else {
        CopyStreamHere(*source, *dest, mode, count, [](qint64) {});
    }
    // For Compress this is the compressed size, not count.
    return dest->pos() - start;
}
