// Two workstations writing into one store at once, each from a process of
// its own.
#include "SFSTestKit.h"

#include "base/sfs/TllSFE.h"
#include "tests/kit/SelfChild.h"

#include <QSet>

#include <sys/wait.h>
#include <unistd.h>

using namespace sfstest;

namespace {

// Its presence alone turns a started copy of the program into the second writer; its value is the
// store's path in file-name encoding.
constexpr const char* WriterVariable = "UGYV_SFS_TEST_WRITER";
constexpr int DocumentsEach = 200;

// Both processes run this. The user id also names the folder, u1 or u2, so the two sets of
// documents never share a path.
void AddDocuments(const QString& storeFile, int userId)
{
    TllSFS store(storeFile, SFSVersionControl, 1, 9, userId, QStringLiteral("user%1").arg(userId));
    store.ShowProgress = false;
    for (int i = 0; i < DocumentsEach; ++i)
        Add(store, QStringLiteral("u%1").arg(userId), QStringLiteral("doc%1.txt").arg(i),
            QByteArray("document text of some length ") + QByteArray::number(i), 0);
}

// In the started copy of the test program: the second workstation's part.
const bool writtenByChild = [] {
    // This initialiser runs before main, so the copy never reaches the test runner. In the parent
    // the variable is unset and it returns at once.
    const char* path = std::getenv(WriterVariable);
    if (path == nullptr)
        return false;
    // Both start together once the parent says so.
    char go = 0;
    // One byte out reports readiness, one byte in is the start signal. A parent that has gone
    // gives end of file here, and the copy leaves with 4 instead of waiting on.
    if (write(1, "r", 1) != 1 || read(0, &go, 1) != 1)
        _exit(4);
    int status = 0;
    try {
        AddDocuments(QFile::decodeName(path), 2);
    } catch (...) {
        status = 1;
    }
    // _exit ends the copy without falling through to main or running static destructors. The
    // parent tells 0, 1 and 4 apart.
    _exit(status);
}();

class SFSTwoProcesses : public TStoreFolder {};

TEST_F(SFSTwoProcesses, EveryEntryOfBothIsInOneChain)
{
    const QString storeFile = PathOf(QStringLiteral("shared.sfs"));
    // The temporary store object is gone at the end of this statement, before the child starts.
    Store(QStringLiteral("shared.sfs"), SFSVersionControl);
    const testkit::TSelfChild child = testkit::StartSelf({{WriterVariable, QFile::encodeName(storeFile).toStdString()}});
    ASSERT_GT(child.pid, 0);
    char ready = 0;
    // Without waiting for the child's byte, the parent could finish its 200 additions before the
    // child begins, and the writes would not overlap.
    ASSERT_EQ(read(child.output, &ready, 1), 1);
    ASSERT_EQ(write(child.input, "g", 1), 1);
    AddDocuments(storeFile, 1);
    int status = -1;
    waitpid(child.pid, &status, 0);
    close(child.input);
    close(child.output);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    // A new object reads the chain afresh, independent of what either writer held in memory.
    TllSFS store(storeFile, SFSVersionControl, 0, 0, 1, QStringLiteral("x"));
    int files = 0, logs = 0;
    QSet<QString> documents;
    for (int i = 0; i < store.EntryCount(); ++i) {
        const TllSFSPageHeaderStr entry = store.GetEntry(i);
        if (entry.EntryType == SFSFileEntry) {
            ++files;
            // The set exposes a document listed twice while another is lost: the file count would
            // still be 400, but the set would hold 399.
            documents.insert(entry.Folder + entry.Name);
        } else {
            ++logs;
        }
    }
    // Each addition gives one file entry and one log entry, so 400 of each. Each pending version
    // also has one record in the event file.
    EXPECT_EQ(files, 2 * DocumentsEach);
    EXPECT_EQ(logs, 2 * DocumentsEach);
    EXPECT_EQ(documents.size(), 2 * DocumentsEach);
    TllSFE events(storeFile);
    EXPECT_EQ(events.Count(), 2 * DocumentsEach);
    store.ShowProgress = false;
    // This is the child's last document. Its date comes from the entry, since AddDocuments passed
    // 0. FindEntry needs the folder as stored, with backslashes, while extraction takes plain u2.
    EXPECT_EQ(Extracted(store, QStringLiteral("u2"), QStringLiteral("doc199.txt"),
                        store.GetEntry(store.FindEntry(SFSFileEntry, QStringLiteral("\\u2\\"),
                                                       QStringLiteral("doc199.txt"), SFSPending))
                            .Date),
              QByteArray("document text of some length 199"));
}

} // namespace
