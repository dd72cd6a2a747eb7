// A damaged chain: the walk ends wherever a Next does not lead on.
#include "SFSTestKit.h"

using namespace sfstest;

namespace {

class SFSChain : public TStoreFolder {};

// The second of three entries gets a bad Next. It is still listed itself, since its own bytes are
// whole, and the third drops out because nothing leads to it, so two remain in each case.
TEST_F(SFSChain, ABadNextEndsTheWalkBehindItsEntry)
{
    auto store = Store(QStringLiteral("a.sfs"), SFSNormal);
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        Add(*store, {}, QString::fromLatin1(name), "0123", 0);
    const QByteArray good = FileBytes(store->FileName());
    const qint64 second = store->GetEntry(1).Position;
    struct Case {
        const char* what;
        qint64 next;
    };
    // A Next has to point forward, past the entry's own header, which also rules out an endless
    // loop. A position 41 bytes before the end leaves too little room for the 42 bytes that stand
    // before an entry's folder length.
    for (const Case& c : {Case{"backward to the first", 88}, Case{"to itself", second},
                          Case{"into its own header", second + 10}, Case{"past the end", good.size() + 1000},
                          Case{"just short of a header", good.size() - 41}, Case{"negative", -5},
                          Case{"far beyond two gigabytes", qint64(1) << 40}}) {
        QByteArray damaged = good;
        const qint64 next = qToLittleEndian(c.next);
        // Next is a little-endian 64-bit number 18 bytes into the entry header.
        damaged.replace(second + 18, 8, QByteArray(reinterpret_cast<const char*>(&next), 8));
        WriteBytes(store->FileName(), damaged);
        TllSFS reread(store->FileName(), SFSNormal, 0, 0, 1, QStringLiteral("x"));
        EXPECT_EQ(reread.EntryCount(), 2) << c.what;
        QList<TllSFSFile> files;
        reread.ListFiles(files, 0);
        EXPECT_EQ(files.size(), 2) << c.what;
    }
}

TEST_F(SFSChain, ACutFileOrADamagedLengthEndsTheWalk)
{
    auto store = Store(QStringLiteral("a.sfs"), SFSNormal);
    Add(*store, {}, QStringLiteral("a.txt"), "0123", 0);
    Add(*store, {}, QStringLiteral("b.txt"), "4567", 0);
    const QByteArray good = FileBytes(store->FileName());
    const qint64 second = store->GetEntry(1).Position;

    // The cut falls inside the second entry's body offset, which takes bytes 26 to 33 of its
    // header.
    WriteBytes(store->FileName(), good.left(second + 30));
    EXPECT_EQ(TllSFS(store->FileName(), SFSNormal, 0, 0, 1, QStringLiteral("x")).EntryCount(), 1);

    // A folder length of 2 GB reads as an empty folder, and the entry is skipped.
    QByteArray damaged = good;
    // The folder length stands 42 bytes into the entry header; these four bytes read as
    // 2147483647.
    damaged.replace(second + 42, 4, QByteArray("\xFF\xFF\xFF\x7F", 4));
    WriteBytes(store->FileName(), damaged);
    TllSFS skipped(store->FileName(), SFSNormal, 0, 0, 1, QStringLiteral("x"));
    EXPECT_EQ(skipped.EntryCount(), 1);

    // A new entry goes behind the skipped one, so every entry before stays reachable.
    skipped.ShowProgress = false;
    Add(skipped, {}, QStringLiteral("c.txt"), "89", 0);
    TllSFS reread(store->FileName(), SFSNormal, 0, 0, 1, QStringLiteral("x"));
    ASSERT_EQ(reread.EntryCount(), 2);
    EXPECT_EQ(reread.GetEntry(0).Name, QStringLiteral("a.txt"));
    EXPECT_EQ(reread.GetEntry(1).Name, QStringLiteral("c.txt"));
}

TEST_F(SFSChain, AnAppendFollowsTheChainAnotherWriterLengthened)
{
    auto mine = Store(QStringLiteral("a.sfs"), SFSNormal);
    auto theirs = Store(QStringLiteral("a.sfs"), SFSNormal);
    Add(*mine, {}, QStringLiteral("a.txt"), "mine", 0);
    // Both objects opened the store while it was empty. Each append has to find the real last
    // entry in the file; from a stale view its link would bypass what the other writer added.
    Add(*theirs, {}, QStringLiteral("b.txt"), "theirs", 0);
    Add(*mine, {}, QStringLiteral("c.txt"), "mine again", 0);
    TllSFS reread(mine->FileName(), SFSNormal, 0, 0, 1, QStringLiteral("x"));
    ASSERT_EQ(reread.EntryCount(), 3);
    EXPECT_EQ(reread.GetEntry(1).Name, QStringLiteral("b.txt"));
    EXPECT_EQ(reread.GetEntry(2).Name, QStringLiteral("c.txt"));
}

} // namespace
