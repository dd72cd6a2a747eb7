// The stream copy in its three modes, on the calling thread and on the
// worker thread under "Másolás", and the wait for a held file.
#include "SFSTestKit.h"

#include "base/sfs/SFSCopy.h"
#include "base/sfs/SFSOpen.h"
#include "base/sfs/dialogs/SFSDialogs.h"
#include "tests/kit/SelfChild.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/WhenModal.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QRandomGenerator>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>

using namespace sfstest;

namespace {

constexpr const char* HoldVariable = "UGYV_SFS_TEST_HOLD";

// In the started copy of the test program: holds the named file with an
// exclusive lock until the parent closes its end of the pipe.
const bool heldByChild = [] {
    // This runs while the globals are initialised, before main, so the copy leaves through _exit
    // and reaches no test. In a normal run the variable is unset and the value is just false.
    const char* path = std::getenv(HoldVariable);
    if (path == nullptr)
        return false;
    const int fd = open(path, O_RDWR);
    // The zeroed start and length make the lock cover the whole file, however long it grows.
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    if (fd < 0 || fcntl(fd, F_OFD_SETLK, &lock) != 0)
        _exit(2);
    // The byte tells the parent that the lock is held. After a failure it is not sent, and the
    // parent's check stops the test.
    if (write(1, "1", 1) != 1)
        _exit(3);
    char ignored;
    // read returns 0 once the parent has closed its end, and the exit then drops the lock.
    while (read(0, &ignored, 1) > 0) {
    }
    _exit(0);
}();

// A source that gives its first bytes and then fails, as a broken disk does.
class TFailingSource : public QIODevice {
public:
    TFailingSource(qint64 size, qint64 goodBytes) : size_(size), good_(goodBytes) { open(QIODevice::ReadOnly); }
    qint64 size() const override { return size_; }
    bool isSequential() const override { return false; }

protected:
    qint64 readData(char* data, qint64 length) override
    {
        if (pos() >= good_)
            return -1;
        // A read is cut at the last good byte, so the error comes on a later call and not in place
        // of good data.
        const qint64 step = std::min(length, good_ - pos());
        std::memset(data, 'x', size_t(step));
        return step;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    qint64 size_;
    qint64 good_;
};

QByteArray Varied(int size)
{
    QByteArray bytes;
    bytes.reserve(size);
    // The fixed seed gives the same bytes in each run. Numbers below 1000 with a blank or a line
    // break between them compress well without being uniform.
    QRandomGenerator random(7);
    while (bytes.size() < size)
        bytes += QByteArray::number(random.bounded(1000)) + (random.bounded(5) == 0 ? "\n" : " ");
    return bytes.left(size);
}

class SFSCopy : public TStoreFolder {
protected:
    void SetUp() override
    {
        TestApplication();
        InstallSFSDialogs();
    }
    void TearDown() override
    {
        // Both runners are set for the whole process, so they are cleared here for the tests that
        // follow.
        SetSFSRetryRunner({});
        SetSFSCopyRunner({});
    }
};

TEST_F(SFSCopy, NothingToCopyGivesNothing)
{
    QByteArray source("abc"), dest;
    QBuffer in(&source), out(&dest);
    in.open(QIODevice::ReadOnly);
    out.open(QIODevice::WriteOnly);
    EXPECT_EQ(CopyStream(&in, &out, true, {}, TSFSCopyMode::Plain, 0), 0);
    // A missing stream counts as nothing to copy: the result is 0 and no error is raised.
    EXPECT_EQ(CopyStream(nullptr, &out, true, {}, TSFSCopyMode::Plain, 3), 0);
    EXPECT_EQ(CopyStream(&in, nullptr, true, {}, TSFSCopyMode::Plain, 3), 0);
    EXPECT_TRUE(dest.isEmpty());
}

TEST_F(SFSCopy, APlainCopyMovesAtMostOneStepAtATime)
{
    // 61441 is one byte more than a step of 61440, so the copy takes two steps, and the progress
    // reports running totals: 61440, then 61441.
    const QByteArray bytes = Varied(61441);
    QByteArray copied;
    QBuffer in(const_cast<QByteArray*>(&bytes)), out(&copied);
    in.open(QIODevice::ReadOnly);
    out.open(QIODevice::WriteOnly);
    QList<qint64> progress;
    CopyStreamHere(in, out, TSFSCopyMode::Plain, bytes.size(), [&progress](qint64 done) { progress.append(done); });
    EXPECT_EQ(progress, (QList<qint64>{61440, 61441}));
    EXPECT_EQ(copied, bytes);

    // The same on the worker thread.
    in.seek(0);
    QByteArray threaded;
    QBuffer threadOut(&threaded);
    threadOut.open(QIODevice::WriteOnly);
    TSFSCopyThread thread(in, threadOut, TSFSCopyMode::Plain, bytes.size());
    QList<qint64> reported;
    // A direct connection runs the lambda on the worker thread at each signal. A queued one would
    // need an event loop here, and none runs before the list is checked. After wait() the list can
    // be read without a lock.
    QObject::connect(&thread, &TSFSCopyThread::Progress, &thread, [&reported](qint64 done) { reported.append(done); },
                     Qt::DirectConnection);
    thread.start();
    thread.wait();
    EXPECT_EQ(reported, (QList<qint64>{61440, 61441}));
    EXPECT_EQ(threaded, bytes);
}

TEST_F(SFSCopy, CompressedBytesExpandToTheSameUnderTheProgressWindow)
{
    const QByteArray bytes = Varied(300000);
    QByteArray packed, unpacked;
    QBuffer in(const_cast<QByteArray*>(&bytes)), packedOut(&packed);
    in.open(QIODevice::ReadOnly);
    packedOut.open(QIODevice::WriteOnly);
    // The result counts the bytes written to the target: the packed size here, the expanded size
    // when the stream is read back below.
    const qint64 written = CopyStream(&in, &packedOut, true, QStringLiteral("a.txt"), TSFSCopyMode::Compress, bytes.size());
    EXPECT_EQ(written, packed.size());
    EXPECT_LT(packed.size(), bytes.size());
    // 78 DA is the zlib header for the highest compression level.
    EXPECT_EQ(packed.left(2), QByteArray("\x78\xDA"));
    QBuffer packedIn(&packed), out(&unpacked);
    packedIn.open(QIODevice::ReadOnly);
    out.open(QIODevice::WriteOnly);
    EXPECT_EQ(CopyStream(&packedIn, &out, true, {}, TSFSCopyMode::Decompress, bytes.size()), bytes.size());
    EXPECT_EQ(unpacked, bytes);

    // A damaged stream or one shorter than its count fails the copy.
    for (QByteArray damaged : {packed.left(packed.size() / 2), QByteArray(packed).replace(10, 20, QByteArray(20, 'z'))}) {
        // The first input stops halfway; the second keeps its zlib header but has bytes 10 to 29
        // overwritten. Both end in the same message.
        QByteArray ignored;
        QBuffer damagedIn(&damaged), sink(&ignored);
        damagedIn.open(QIODevice::ReadOnly);
        sink.open(QIODevice::WriteOnly);
        EXPECT_EQ(Message([&] { CopyStream(&damagedIn, &sink, true, {}, TSFSCopyMode::Decompress, bytes.size()); }),
                  QStringLiteral("A tömörített adat sérült!"));
    }
}

TEST_F(SFSCopy, AnErrorInTheCopyThreadFailsTheWriteAndLeavesTheStore)
{
    for (bool compress : {true, false}) {
        SCOPED_TRACE(compress);
        auto store = Store(compress ? QStringLiteral("c.sfs") : QStringLiteral("p.sfs"), SFSLogged);
        store->ShowProgress = true;
        store->OnCompress = [compress](TllSFS*, const QString&, bool& asked) { asked = compress; };
        Add(*store, {}, QStringLiteral("kept.txt"), "kept", 0);
        const QByteArray before = FileBytes(store->FileName());
        // The source breaks off at 70000, beyond the first step of 61440 in a plain copy, so the
        // failure comes with part of the document already copied.
        TFailingSource source(200000, 70000);
        EXPECT_EQ(Message([&] { store->AddStream(source, {}, QStringLiteral("broken.txt"), 0, {}); }),
                  QStringLiteral("Olvasási hiba a másolás közben!"));
        EXPECT_EQ(FileBytes(store->FileName()), before);
        Add(*store, {}, QStringLiteral("after.txt"), "after the failure", 0);
        TllSFS reread(store->FileName(), SFSLogged, 0, 0, 1, QStringLiteral("x"));
        // Each successful addition to a logged store makes a document entry and a log entry: two
        // for kept.txt, two for after.txt and none for the broken one.
        EXPECT_EQ(reread.EntryCount(), 4);
        reread.ShowProgress = false;
        EXPECT_EQ(Extracted(reread, {}, QStringLiteral("after.txt"), 0), QByteArray("after the failure"));
    }
}

TEST_F(SFSCopy, HeldFileIsTriedTwelveTimesInAboutFiveAndAHalfSeconds)
{
    auto store = Store(QStringLiteral("held.sfs"), SFSNormal);
    const testkit::TSelfChild child =
        testkit::StartSelf({{HoldVariable, QFile::encodeName(store->FileName()).toStdString()}});
    ASSERT_GT(child.pid, 0);
    char ready = 0;
    // Without this wait Add could run before the child has its lock.
    ASSERT_EQ(read(child.output, &ready, 1), 1);

    int attempts = -1;
    bool closedByUser = false;
    WhenModal<TfrmSFSOpen>([&](TfrmSFSOpen* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Fájl megnyitás"));
        // The count is taken as the dialog finishes, since the dialog may be gone when Add
        // returns.
        QObject::connect(dialog, &QDialog::finished, dialog, [&attempts, dialog] { attempts = dialog->Attempts(); });
        dialog->close();
        dialog->reject();
        closedByUser = !dialog->isVisible();
    });
    QElapsedTimer timer;
    timer.start();
    const QString message = Message([&] { Add(*store, {}, QStringLiteral("a.txt"), "x", 0); });
    const qint64 elapsed = timer.elapsed();
    close(child.input);
    close(child.output);
    int status = 0;
    waitpid(child.pid, &status, 0);

    EXPECT_EQ(message, QStringLiteral("A(z) \"%1\" fájlt egy másik munkahely használja!").arg(store->FileName()));
    EXPECT_FALSE(closedByUser) << "the window cannot be closed while it tries";
    EXPECT_EQ(attempts, 11) << "eleven retries after the first attempt";
    // Eleven waits in about 5.5 seconds are roughly half a second each; the limits leave room for
    // timer drift and a slow machine.
    EXPECT_GE(elapsed, 5200);
    EXPECT_LT(elapsed, 9000);
    EXPECT_EQ(FileBytes(store->FileName()).size(), 88);
}

TEST_F(SFSCopy, HeldFileOpensOnceTheOtherLetsGo)
{
    auto store = Store(QStringLiteral("held.sfs"), SFSNormal);
    const testkit::TSelfChild child =
        testkit::StartSelf({{HoldVariable, QFile::encodeName(store->FileName()).toStdString()}});
    ASSERT_GT(child.pid, 0);
    char ready = 0;
    ASSERT_EQ(read(child.output, &ready, 1), 1);
    // The timer fires in the event loop that runs while Add waits for the file, so the child lets
    // go after the first attempts have failed.
    QTimer::singleShot(1200, [&child] { close(child.input); });
    QElapsedTimer timer;
    timer.start();
    Add(*store, {}, QStringLiteral("a.txt"), "written after the wait", 0);
    const qint64 elapsed = timer.elapsed();
    close(child.output);
    int status = 0;
    waitpid(child.pid, &status, 0);
    // At least a second shows that Add waited for the lock, and under four that it went on before
    // its retries ran out.
    EXPECT_GE(elapsed, 1000);
    EXPECT_LT(elapsed, 4000);
    TllSFS reread(store->FileName(), SFSNormal, 0, 0, 1, QStringLiteral("x"));
    reread.ShowProgress = false;
    EXPECT_EQ(Extracted(reread, {}, QStringLiteral("a.txt"), 0), QByteArray("written after the wait"));
}

} // namespace
