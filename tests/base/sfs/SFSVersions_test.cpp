// The steps of a version after it was written, the history queries and the
// event file's records.
#include "SFSTestKit.h"

#include "base/sfs/TllSFE.h"

using namespace sfstest;

namespace {

const QString A = QStringLiteral("a.txt");

class SFSVersions : public TStoreFolder {
protected:
    // A version-control store with a.txt approved at d1.
    std::unique_ptr<TllSFS> Approved(const QString& file = QStringLiteral("a.sfs"))
    {
        // Add leaves the version pending with a record in the event file; Approve puts it in force
        // and clears that record. Tests starting from here therefore begin with an event count of
        // 0.
        auto store = Store(file, SFSVersionControl);
        Add(*store, {}, A, "first", d1);
        store->Approve({}, A, d1, {});
        return store;
    }
    int StatusOf(TllSFS& store, TDateTime date)
    {
        // The lookup covers a.txt in the root folder only, with the date picking the version. The
        // root is stored as a backslash, even though the tests add to it with an empty folder.
        return store.ReadStatus(store.FindVersion(SFSFileEntry, QStringLiteral("\\"), A, date));
    }
    int EventCount()
    {
        // A new object on each call reads the event file as it stands now. The file is shared by
        // the stores of a folder, so the count would include records of other stores beside a.sfs.
        TllSFE events(PathOf(QStringLiteral("a.sfs")));
        return events.Count();
    }
    // Dates identify versions, so the two must differ, and d2 must be the later one for
    // successors. As day numbers, d1 is 38061 + 8/24 and d2 is 38061 + 9/24 = 38061.375.
    const TDateTime d1 = March15(8, 0, 0);
    const TDateTime d2 = March15(9, 0, 0);
};

TEST_F(SFSVersions, TransitionsAreRefusedOutsideTheirKindAndStatus)
{
    auto store = Approved();
    // With a.txt in force and b.txt pending, each refused step below can be aimed at a version in
    // the wrong status.
    Add(*store, {}, QStringLiteral("b.txt"), "pending", d2);
    struct Case {
        const char* what;
        std::function<void()> act;
        QString message;
    };
    // The lambdas only run in the loop further down, after the file's bytes are saved. The last
    // case fails on the lookup, not the status: its message joins folder and name as passed, so x
    // and a.txt give xa.txt.
    const Case cases[] = {
        {"check-out of a pending version", [&] { store->CheckOut({}, QStringLiteral("b.txt"), d2, {}); }, NotAllowed},
        {"undo of a version not out", [&] { store->UndoCheckOut({}, A, d1, {}); }, NotAllowed},
        {"second approval", [&] { store->Approve({}, A, d1, {}); }, NotAllowed},
        {"deletion of the version in force", [&] { store->DeleteEntry({}, A, d1, {}); }, NotAllowed},
        {"invalidation of a pending version", [&] { store->Invalidate({}, QStringLiteral("b.txt"), d2, {}); },
         NotAllowed},
        {"a missing version", [&] { store->CheckOut(QStringLiteral("x"), A, d2, {}); },
         QStringLiteral("A(z) \"xa.txt\" fájl nem létezik!")},
    };
    const QByteArray before = FileBytes(store->FileName());
    for (const Case& c : cases)
        EXPECT_EQ(Message(c.act), c.message) << c.what;
    EXPECT_EQ(FileBytes(store->FileName()), before) << "a refused step writes nothing";

    // A logged store has no version steps at all, so the four are refused even for a document that
    // exists.
    auto plain = Store(QStringLiteral("p.sfs"), SFSLogged);
    Add(*plain, {}, A, "x", d1);
    for (const auto& act : std::initializer_list<std::function<void()>>{
             [&] { plain->CheckOut({}, A, d1, {}); }, [&] { plain->Approve({}, A, d1, {}); },
             [&] { plain->Invalidate({}, A, d1, {}); }, [&] { plain->UndoCheckOut({}, A, d1, {}); }})
        EXPECT_EQ(Message(act), NotAllowed);
}

TEST_F(SFSVersions, CheckOutIsRefusedBesideAPendingVersionAndUndoneByItsRecord)
{
    auto store = Approved();
    store->CheckOut({}, A, d1, QStringLiteral("ki"));
    EXPECT_EQ(StatusOf(*store, d1), SFSCheckedOut);
    // The check-out adds an event record that stays until the undo below removes it.
    EXPECT_EQ(EventCount(), 1);
    EXPECT_EQ(store->LastCheckerOut({}, A, d1), 1);
    store->UndoCheckOut({}, A, d1, QStringLiteral("mégsem"));
    EXPECT_EQ(StatusOf(*store, d1), SFSInForce);
    EXPECT_EQ(EventCount(), 0);

    // Written back, the version is in force again beside its pending
    // successor, which blocks the check-out and the invalidation.
    store->CheckOut({}, A, d1, {});
    // Adding over a checked-out version writes it back: the new version at d2 is pending, and d1
    // returns from checked out to in force.
    Add(*store, {}, A, "next", d2);
    EXPECT_EQ(StatusOf(*store, d1), SFSInForce);
    EXPECT_EQ(Message([&] { store->CheckOut({}, A, d1, {}); }), NotAllowed);
    EXPECT_EQ(Message([&] { store->Invalidate({}, A, d1, {}); }), NotAllowed);
    // Deleting the pending successor lifts the block, so the invalidation refused just above now
    // succeeds.
    store->DeleteEntry({}, A, d2, QStringLiteral("elvetve"));
    EXPECT_EQ(StatusOf(*store, d2), SFSDeleted);
    store->Invalidate({}, A, d1, QStringLiteral("rossz"));
    EXPECT_EQ(StatusOf(*store, d1), SFSInvalid);
    QList<TllSFSFile> current;
    store->ListFiles(current, 2);
    // The store holds two versions of a.txt, but the deleted d2 does not count as current, so the
    // list shows d1 with its invalid status.
    ASSERT_EQ(current.size(), 1);
    EXPECT_EQ(current.at(0).Status, SFSInvalid);
}

TEST_F(SFSVersions, AStatusChangedElsewhereIsRefusedNotOverwritten)
{
    auto mine = Approved();
    // A second object on the same file plays another workstation with user 2. It is opened after
    // the approval, so both start from the same status.
    auto theirs = Store(QStringLiteral("a.sfs"), SFSVersionControl, 2);
    theirs->CheckOut({}, A, d1, {});
    // Our list still says "in force"; the byte in the file decides.
    EXPECT_EQ(Message([&] { mine->Invalidate({}, A, d1, {}); }), NotAllowed);
    EXPECT_EQ(StatusOf(*mine, d1), SFSCheckedOut);
}

TEST_F(SFSVersions, ApprovalPublishesTheFilePartIntoThePublishFolder)
{
    auto store = Store(QStringLiteral("a.sfs"), SFSVersionControl);
    // The publish folder has to be made first; as the end of this test shows, approval does not
    // create it.
    QDir(folder_.path()).mkpath(QStringLiteral("pub"));
    store->SetPublishFolder(PathOf(QStringLiteral("pub")));
    Add(*store, QStringLiteral("sub"), A, "published", d1);
    store->Approve(QStringLiteral("sub"), A, d1, {});
    // The store's folder sub is not repeated below the publish folder, and the published file
    // takes the version's date as its modification time.
    EXPECT_EQ(FileBytes(PathOf(QStringLiteral("pub/a.txt"))), QByteArray("published"));
    EXPECT_EQ(QFileInfo(PathOf(QStringLiteral("pub/a.txt"))).lastModified(), ToQDateTime(d1));

    // A name that would leave the folder is refused after the approval, which stands.
    for (const QString& name : {QStringLiteral(".."), QStringLiteral("x/..")}) {
        Add(*store, {}, name, "escape", d2);
        EXPECT_EQ(Message([&] { store->Approve({}, name, d2, {}); }),
                  QStringLiteral("A(z) \"%1\" dokumentum nem tehető közzé ezen a néven!").arg(name));
        EXPECT_EQ(store->ReadStatus(store->FindVersion(SFSFileEntry, QStringLiteral("\\"), name, d2)), SFSInForce);
    }
    // Here the file part is b.txt, so the leading dots are dropped and the file lands inside pub,
    // not beside it.
    Add(*store, {}, QStringLiteral("../b.txt"), "inside", d2);
    store->Approve({}, QStringLiteral("../b.txt"), d2, {});
    EXPECT_EQ(FileBytes(PathOf(QStringLiteral("pub/b.txt"))), QByteArray("inside"));
    EXPECT_FALSE(QFile::exists(PathOf(QStringLiteral("b.txt"))));

    // With a publish folder that does not exist, approval still succeeds and raises no error;
    // nothing is published.
    auto missing = Store(QStringLiteral("m.sfs"), SFSVersionControl);
    missing->SetPublishFolder(PathOf(QStringLiteral("nincs")));
    Add(*missing, {}, A, "x", d1);
    // ApprovePath takes folder and name as one path and, unlike Approve, has the date as its last
    // argument.
    missing->ApprovePath(QStringLiteral("\\a.txt"), {}, d1);
    EXPECT_EQ(StatusOf(*missing, d1), SFSInForce);
    EXPECT_FALSE(QFile::exists(PathOf(QStringLiteral("nincs"))));
}

TEST_F(SFSVersions, DeletionInALoggedStoreIsRecordedOnlyWithAComment)
{
    for (const QString& comment : {QString(), QStringLiteral("elavult")}) {
        SCOPED_TRACE(comment.toStdString());
        // Each pass uses its own store, so the document is at position 0 both times.
        const QString file = comment.isEmpty() ? QStringLiteral("e.sfs") : QStringLiteral("c.sfs");
        auto store = Store(file, SFSLogged);
        Add(*store, {}, A, "x", d1);
        // In a logged store the date dates the deletion, not the version: the document was added
        // at d1, and the record is found at d2. In a version-control store the same argument picks
        // the version.
        store->DeleteEntry({}, A, d2, comment);
        // Deletion marks the entry and leaves it in place, so position 0 can still be read.
        EXPECT_EQ(store->ReadStatus(0), SFSDeleted);
        const std::unique_ptr<TllSFSLog> log = store->FindLog({}, A, d2, SFSLogDeleted);
        EXPECT_EQ(log != nullptr, !comment.isEmpty());
        EXPECT_EQ(Message([&] { store->DeleteEntry({}, A, d2, {}); }),
                  QStringLiteral("A(z) \"a.txt\" fájl nem létezik!"));
    }
}

TEST_F(SFSVersions, ReplaceWritesTheNewVersionBeforeRetiringTheOld)
{
    auto store = Store(QStringLiteral("a.sfs"), SFSLogged);
    Add(*store, {}, A, "old", d1);
    TDocument next("new");
    store->Replace(next.Stream(), {}, A, d2, QStringLiteral("csere"));
    // The addition wrote positions 0 and 1, the document and its record. Replace adds three more:
    // the new document, its record and the deletion's record.
    ASSERT_EQ(store->EntryCount(), 5);
    EXPECT_EQ(store->GetEntry(2).EntryType, SFSFileEntry) << "the new version comes before the deletion's record";
    EXPECT_EQ(store->FindLog({}, A, d2, SFSLogDeleted)->Text, QStringLiteral("csere"));
    EXPECT_EQ(store->ReadStatus(0), SFSDeleted);
    // Date 0 asks for no particular version and yields the one in force, here the replacement.
    EXPECT_EQ(Extracted(*store, {}, A, 0), QByteArray("new"));

    // A new version that cannot be written leaves the old one in force.
    struct TBroken : QIODevice {
        qint64 readData(char*, qint64) override { return -1; }
        qint64 writeData(const char*, qint64) override { return -1; }
        qint64 size() const override { return 100; }
    } broken;
    broken.open(QIODevice::ReadOnly);
    // Message catches the store's own error type only, so another kind of exception would fail the
    // test instead of passing as a refusal.
    EXPECT_FALSE(Message([&] { store->Replace(broken, {}, A, March15(11, 0, 0), {}); }).isEmpty());
    EXPECT_EQ(Extracted(*store, {}, A, 0), QByteArray("new"));

    auto versioned = Approved(QStringLiteral("v.sfs"));
    const QByteArray before = FileBytes(versioned->FileName());
    TDocument ignored("ignored");
    // In a version-control store Replace does nothing and raises no error, so a caller gets no
    // sign that the document was ignored.
    versioned->Replace(ignored.Stream(), {}, A, d2, {});
    EXPECT_EQ(FileBytes(versioned->FileName()), before);
}

TEST_F(SFSVersions, FindLogGivesTheNewestRecordAndTheListsTheirShare)
{
    auto store = Approved();
    store->CheckOut({}, A, d1, QStringLiteral("egy"));
    store->UndoCheckOut({}, A, d1, {});
    store->CheckOut({}, A, d1, QStringLiteral("kettő"));
    EXPECT_EQ(store->FindLog({}, A, d1, SFSLogCheckedOut)->Text, QStringLiteral("kettő"));
    EXPECT_EQ(store->FindLog({}, A, d1, SFSLogInvalidated), nullptr);
    EXPECT_EQ(store->LastAdder({}, A, d1), 1);
    // Nobody has written the version back yet, and 0 stands for no user.
    EXPECT_EQ(store->LastWriterBack({}, A, d1), 0);

    // As a.txt is checked out, this addition is a write-back; approving it puts d2 in force and
    // revokes d1.
    Add(*store, {}, A, "second", d2, QStringLiteral("vissza"));
    store->Approve({}, A, d2, {});
    // All of a version's history while it is in force; only its own date after.
    QList<TllSFSLog> inForce, superseded, listing;
    store->ListVersionLogs(inForce, {}, A, d2);
    store->ListVersionLogs(superseded, {}, A, d1);
    // Seven records carry d1 and two carry d2. The version in force lists all nine, the superseded
    // one only its seven.
    EXPECT_EQ(inForce.size(), 9);
    EXPECT_EQ(superseded.size(), 7);
    EXPECT_EQ(superseded.last().LogKind, SFSLogRevoked);
    // The revocation is filed under d1, but its text opens with d2, the date of the version that
    // took over.
    EXPECT_TRUE(superseded.last().Text.startsWith(QStringLiteral("2004.03.15 09:00:00: ")));
    // The listing leaves modifications, revocations and other write-backs out.
    store->ListLogs(listing, {}, A, 0, d2, 0);
    QList<int> kinds;
    for (const TllSFSLog& log : listing)
        kinds.append(log.LogKind);
    // The kinds follow the order of the steps above: 4 appears for each of the two approvals and 5
    // for each of the two check-outs.
    EXPECT_EQ(kinds, (QList<int>{1, 4, 5, 6, 5, 7, 4})) ;

    QList<TllSFSFile> files;
    store->ListFiles(files, 2);
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(files.at(0).AddedBy, 0) << "a written-back version has no addition record";
    EXPECT_GT(files.at(0).ApprovedAt, 0);
    // Six bytes is the length of "second", so the listed file is the version from d2, not the five
    // bytes of "first".
    EXPECT_EQ(files.at(0).Size, 6);
}

TEST_F(SFSVersions, TheEventFileMatchesExactlyAndSurvivesOtherWorkstations)
{
    const QString storeFile = PathOf(QStringLiteral("a.sfs"));
    // Both objects load the event file before a record exists, so each later save has to allow for
    // records the other wrote in between.
    TllSFE first(storeFile);
    TllSFE second(storeFile);
    first.Add(storeFile, QStringLiteral("sub"), A, d1, 1, 3, 0, {}, {});
    second.Add(PathOf(QStringLiteral("b.sfs")), {}, A, d1, 4, 4, 0, QStringLiteral("Béla"), QStringLiteral("ki"));
    // Add stored the folder as \sub\, the form that Find accepts further down; the plain name does
    // not match it.
    EXPECT_EQ(first.Find(storeFile, QStringLiteral("sub"), A), -1) << "no normalisation when finding";
    // Find returns -1 here, and deleting at -1 must leave the records alone, as the count of 2
    // below confirms.
    first.Delete(first.Find(storeFile, QStringLiteral("sub"), A));
    first.Reload(false);
    ASSERT_EQ(first.Count(), 2) << "the record the other object saved is there";
    EXPECT_EQ(first.Get(0).UserName, QStringLiteral("3")) << "an empty user name is written as the number";
    // Deleting from a list loaded before the other's save keeps the other's record.
    TllSFE stale(storeFile);
    second.Add(storeFile, {}, QStringLiteral("c.txt"), d2, 1, 4, 0, QStringLiteral("Béla"), {});
    // The stale list knows two records while the file already holds three. Removing one must leave
    // b.sfs's record and the new c.txt.
    stale.Delete(stale.Find(storeFile, QStringLiteral("\\sub\\"), A));
    TllSFE now(storeFile);
    ASSERT_EQ(now.Count(), 2);
    // The record keeps only the store's file name, although Add was given the full path.
    EXPECT_EQ(now.Get(0).StoreName, QStringLiteral("b.sfs"));
    EXPECT_EQ(now.Get(1).Name, QStringLiteral("c.txt"));
}

TEST_F(SFSVersions, AnEventRecordWithAnEmptyTextEndsTheReading)
{
    const QString storeFile = PathOf(QStringLiteral("a.sfs"));
    {
        TllSFE events(storeFile);
        events.Add(storeFile, {}, A, d1, 1, 3, 0, QStringLiteral("Éva"), {});
    }
    QByteArray bytes = FileBytes(PathOf(QStringLiteral("EVENTS.SFE")));
    // The store's single record starts at offset 71; the copy serves as the pattern for the
    // records appended below.
    const QByteArray valid = bytes.mid(71);
    QByteArray emptyUser = valid;
    // The user name's length sits behind the fixed bytes and the store, folder and name texts.
    const qsizetype userAt = 17 + (4 + 5) + (4 + 1) + (4 + 5);
    // Éva takes three bytes in the file, one per letter. Seven bytes give way to a zero length,
    // which shortens the record by three.
    emptyUser.replace(userAt, 4 + 3, QByteArray(4, '\0'));
    // The last record is intact on purpose: were the damaged one merely skipped, the count would
    // be 2 instead of 1.
    WriteBytes(PathOf(QStringLiteral("EVENTS.SFE")), bytes + emptyUser + valid);
    TllSFE read(storeFile);
    EXPECT_EQ(read.Count(), 1) << "the record with an empty user name and all behind it are not listed";
}

TEST_F(SFSVersions, DeletingAStoreRemovesItsRecordsAndLeavesTheOthers)
{
    // Both stores lie in one folder and so share an event file. The additions below leave three
    // pending records in it, two for one.sfs and one for two.sfs.
    auto one = Store(QStringLiteral("one.sfs"), SFSVersionControl);
    auto two = Store(QStringLiteral("two.sfs"), SFSVersionControl);
    Add(*one, {}, A, "1", d1);
    Add(*one, {}, QStringLiteral("b.txt"), "1", d1);
    Add(*two, {}, A, "2", d1);
    one->DeleteStore();
    EXPECT_FALSE(QFile::exists(PathOf(QStringLiteral("one.sfs"))));
    // Opening the event file through two.sfs still works after one.sfs is gone, as the path only
    // has to lead to the shared folder.
    TllSFE events(PathOf(QStringLiteral("two.sfs")));
    ASSERT_EQ(events.Count(), 1);
    EXPECT_EQ(events.Get(0).StoreName, QStringLiteral("two.sfs"));
}

} // namespace
