// Writing into a store of each kind, the version-control cycle with its
// history and event records, and the text rules.
#include "SFSTestKit.h"

#include "base/sfs/TllSFE.h"

using namespace sfstest;

namespace {

class SFSStoreRules : public TStoreFolder {
protected:
    QList<TllSFEEvent> Events(int filter = 0)
    {
        // The list is read anew from EVENTS.SFE on each call, so it shows what the store has
        // written by then. The path of the store just gives the folder.
        TllSFE events(PathOf(QStringLiteral("a.sfs")));
        QList<TllSFEEvent> list;
        events.List(list, filter);
        return list;
    }
    // Status of every version of the document, in chain order.
    static QList<int> Statuses(TllSFS& store)
    {
        QList<TllSFSFile> files;
        // Filter 0 leaves no version out, deleted and superseded ones included.
        store.ListFiles(files, 0);
        QList<int> statuses;
        for (const TllSFSFile& file : files)
            statuses.append(file.Status);
        return statuses;
    }
    static std::pair<int, QString> Log(TllSFS& store, TDateTime date, uint8_t kind)
    {
        const std::unique_ptr<TllSFSLog> log = store.FindLog(QStringLiteral("\\"), QStringLiteral("a.txt"), date, kind);
        // -1 stands for a missing record, so it cannot be mistaken for user 0.
        return log ? std::pair{log->UserId, log->Text} : std::pair{-1, QString()};
    }
};


TEST_F(SFSStoreRules, ASecondWriteOfANameIsRefusedInPlainAndLoggedStores)
{
    for (uint8_t kind : {SFSNormal, SFSLogged}) {
        SCOPED_TRACE(int(kind));
        const QString name = QStringLiteral("k%1.sfs").arg(kind);
        auto store = Store(name, kind);
        Add(*store, QStringLiteral("sub"), QStringLiteral("a.txt"), "one", March15(1, 0, 0));
        const qint64 size = FileBytes(PathOf(name)).size();
        // The folder is spelt differently and the date is another one, yet the name counts as
        // taken: these kinds keep one version of a document.
        EXPECT_EQ(Message([&] { Add(*store, QStringLiteral("\\sub\\"), QStringLiteral("a.txt"), "two", 0); }),
                  NotAllowed);
        EXPECT_EQ(FileBytes(PathOf(name)).size(), size);
        // Only the logged store keeps the addition's history.
        EXPECT_EQ(store->EntryCount(), kind == SFSLogged ? 2 : 1);
        // Event records belong to version-controlled stores; the two kinds tried here do not even
        // create the file.
        EXPECT_FALSE(QFile::exists(PathOf(QStringLiteral("EVENTS.SFE"))));
    }
}

TEST_F(SFSStoreRules, AVersionGoesThroughPendingApprovalCheckOutAndWriteBack)
{
    auto store = Store(QStringLiteral("a.sfs"), SFSVersionControl, 1, QStringLiteral("Éva"));
    // The three dates stand for the three versions of the cycle, and the calls below address a
    // version by folder, name and date.
    const TDateTime d1 = March15(8, 0, 0), d2 = March15(9, 0, 0), d3 = March15(10, 0, 0);

    Add(*store, {}, QStringLiteral("a.txt"), "first", d1, QStringLiteral("új"));
    EXPECT_EQ(Statuses(*store), (QList<int>{SFSPending}));
    EXPECT_EQ(Log(*store, d1, SFSLogAdded), std::pair(1, QStringLiteral("új")));
    ASSERT_EQ(Events().size(), 1);
    // Kind 1 is the record of a version waiting for approval, kind 4 further down that of one
    // taken out for editing.
    EXPECT_EQ(Events().at(0).Kind, 1);
    EXPECT_EQ(Events().at(0).Date, d1);
    EXPECT_EQ(Events().at(0).OwnerId, 42);
    EXPECT_EQ(Events().at(0).UserName, QStringLiteral("Éva"));

    // The same user's rewrite retires the pending version; each side's record names the other.
    Add(*store, {}, QStringLiteral("a.txt"), "second", d2, QStringLiteral("javítva"));
    EXPECT_EQ(Statuses(*store), (QList<int>{SFSDeleted, SFSPending}));
    // The text is the other version's stamp, a semicolon and the comment, here
    // 20040315090000;javítva.
    EXPECT_EQ(Log(*store, d1, SFSLogModified).second, FormatStamp(d2) + QStringLiteral(";javítva"));
    EXPECT_EQ(Log(*store, d2, SFSLogModified).second, FormatStamp(d1) + QStringLiteral(";javítva"));
    ASSERT_EQ(Events().size(), 1);
    // The record of the retired version is gone, and one for the new version has taken its place.
    EXPECT_EQ(Events().at(0).Date, d2);

    store->Approve({}, QStringLiteral("a.txt"), d2, QStringLiteral("rendben"));
    EXPECT_EQ(Statuses(*store), (QList<int>{SFSDeleted, SFSInForce}));
    EXPECT_EQ(Log(*store, d2, SFSLogApproved).second, QStringLiteral("rendben"));
    EXPECT_TRUE(Events().isEmpty());
    EXPECT_EQ(Extracted(*store, {}, QStringLiteral("a.txt"), d2), QByteArray("second"));

    // In force and not taken out: no new version.
    EXPECT_EQ(Message([&] { Add(*store, {}, QStringLiteral("a.txt"), "x", d3); }), NotAllowed);

    store->CheckOut({}, QStringLiteral("a.txt"), d2, QStringLiteral("szerkesztem"));
    EXPECT_EQ(Statuses(*store), (QList<int>{SFSDeleted, SFSCheckedOut}));
    EXPECT_EQ(Log(*store, d2, SFSLogCheckedOut).second, QStringLiteral("szerkesztem"));
    ASSERT_EQ(Events().size(), 1);
    EXPECT_EQ(Events().at(0).Kind, 4);
    EXPECT_TRUE(Events(1).isEmpty()) << "filter 1 leaves versions out for editing out";
    EXPECT_TRUE(Events(2).isEmpty());

    Add(*store, {}, QStringLiteral("a.txt"), "third", d3, QStringLiteral("kész"));
    // Writing back returns the older version to in force, so a valid document stays available
    // until the new one is approved.
    EXPECT_EQ(Statuses(*store), (QList<int>{SFSDeleted, SFSInForce, SFSPending}));
    EXPECT_EQ(Log(*store, d2, SFSLogWrittenBack).second, FormatStamp(d3) + QStringLiteral(";kész"));
    EXPECT_EQ(Log(*store, d3, SFSLogWrittenBack).second, FormatStamp(d2) + QStringLiteral(";kész"));
    ASSERT_EQ(Events().size(), 1);
    EXPECT_EQ(Events().at(0).Kind, 1);
    EXPECT_EQ(Events().at(0).Date, d3);

    // The second approval supersedes the first, whose record starts with the newer stamp.
    store->Approve({}, QStringLiteral("a.txt"), d3, QStringLiteral("jó"));
    EXPECT_EQ(Statuses(*store), (QList<int>{SFSDeleted, SFSSuperseded, SFSInForce}));
    EXPECT_EQ(Log(*store, d2, SFSLogRevoked).second, FormatStamp(d3) + QStringLiteral(";jó"));
    EXPECT_TRUE(Events().isEmpty());

    QList<TllSFSFile> history;
    // Filter 3 gives the superseded versions. The first version was overwritten while still
    // pending, so it is deleted and does not appear.
    store->ListFiles(history, 3, {}, QStringLiteral("a.txt"));
    ASSERT_EQ(history.size(), 1);
    EXPECT_EQ(history.at(0).Date, d2);
}

TEST_F(SFSStoreRules, AnotherUsersPendingVersionIsNotOverwritten)
{
    Add(*Store(QStringLiteral("a.sfs"), SFSVersionControl, 1), {}, QStringLiteral("a.txt"), "mine", March15(8, 0, 0));
    auto other = Store(QStringLiteral("a.sfs"), SFSVersionControl, 2);
    EXPECT_EQ(Message([&] { Add(*other, {}, QStringLiteral("a.txt"), "theirs", March15(9, 0, 0)); }), NotAllowed);
    EXPECT_EQ(Statuses(*other), (QList<int>{SFSPending}));
    QList<TllSFSFile> mine, theirs;
    // Filter 1 depends on who asks: a pending version is listed for its author and hidden from the
    // other user.
    Store(QStringLiteral("a.sfs"), SFSVersionControl, 1)->ListFiles(mine, 1);
    other->ListFiles(theirs, 1);
    EXPECT_EQ(mine.size(), 1) << "the author sees the pending version";
    EXPECT_TRUE(theirs.isEmpty());
    // User 0 matches no missing record.
    auto zero = Store(QStringLiteral("a.sfs"), SFSVersionControl, 0);
    EXPECT_EQ(Message([&] { Add(*zero, {}, QStringLiteral("a.txt"), "x", March15(9, 0, 0)); }), NotAllowed);
}

TEST_F(SFSStoreRules, MillisecondsAreDroppedAndTheVersionStillFound)
{
    auto store = Store(QStringLiteral("a.sfs"), SFSVersionControl);
    Add(*store, {}, QStringLiteral("a.txt"), "abc", March15(10, 20, 30, 789));
    // Dates are cut to whole seconds when written and again when looked up, so a caller may pass
    // the time it started with. The 789 milliseconds are not rounded up to second 31.
    EXPECT_EQ(store->GetEntry(0).Date, March15(10, 20, 30));
    for (TDateTime asked : {March15(10, 20, 30), March15(10, 20, 30, 789), March15(10, 20, 30, 5)})
        EXPECT_EQ(store->FindVersion(SFSFileEntry, QStringLiteral("\\"), QStringLiteral("a.txt"), asked), 0);
    EXPECT_EQ(Extracted(*store, {}, QStringLiteral("a.txt"), March15(10, 20, 30, 1)), QByteArray("abc"));
    // A whole second's difference means another version, and -1 says that there is none.
    EXPECT_EQ(store->FindVersion(SFSFileEntry, QStringLiteral("\\"), QStringLiteral("a.txt"), March15(10, 20, 31)), -1);
}

TEST_F(SFSStoreRules, FoldersAndNamesAreNormalised)
{
    struct Case {
        QString given, normal;
    };
    // Blanks are trimmed first, then a backslash is added at either end where one is missing, so
    // the root is a single backslash and not two.
    for (const Case& c : {Case{"", "\\"}, Case{"  ", "\\"}, Case{"sub", "\\sub\\"}, Case{"\\sub\\", "\\sub\\"},
                          Case{" sub\\", "\\sub\\"}, Case{"\\a\\b", "\\a\\b\\"}})
        EXPECT_EQ(NormalizeFolder(c.given), c.normal) << c.given.toStdString();
    EXPECT_EQ(CheckName(QStringLiteral(" a.txt ")), QStringLiteral("a.txt"));
    EXPECT_EQ(Message([] { CheckName(QStringLiteral("  ")); }), QStringLiteral("llSFEName: iName<>\"\" !"));

    auto store = Store(QStringLiteral("a.sfs"), SFSNormal);
    Add(*store, QStringLiteral("sub"), QStringLiteral("a.txt"), "abc", 0);
    EXPECT_EQ(Extracted(*store, QStringLiteral("\\sub\\"), QStringLiteral("a.txt"), 0), QByteArray("abc"));
    Add(*store, {}, QStringLiteral("b.txt"), "b", 0);
    EXPECT_EQ(store->GetEntry(1).Folder, QStringLiteral("\\"));
    // The message joins the folder as it was given and the name, with nothing between them: Sub
    // and a.txt give Suba.txt.
    EXPECT_EQ(Message([&] { Extracted(*store, QStringLiteral("Sub"), QStringLiteral("a.txt"), 0); }),
              QStringLiteral("A(z) \"Suba.txt\" fájl nem létezik!"))
        << "comparisons are exact";
}

TEST_F(SFSStoreRules, FilesOfAnotherKindOrVersionAreRefused)
{
    struct Case {
        QByteArray start;
        QString message;
    };
    const QString file = PathOf(QStringLiteral("x.sfs"));
    // The first two starts are filled up to 71 and 88 bytes, the full length of a new event file
    // and a new store, so they are refused for their letters or version and not for their size. PK
    // is shorter than the mark itself.
    for (const Case& c : {Case{QByteArray("SFE\x01\x00", 5) + QByteArray(66, '\0'),
                               QStringLiteral("A(z) \"%1\" nem \"SFS\" fájl!").arg(file)},
                          Case{QByteArray("SFS\x02\x00", 5) + QByteArray(83, '\0'),
                               QStringLiteral("Nem támogatott változat!")},
                          Case{QByteArray("PK"), QStringLiteral("A(z) \"%1\" nem \"SFS\" fájl!").arg(file)}}) {
        WriteBytes(file, c.start);
        EXPECT_EQ(Message([&] { TllSFS store(file, SFSNormal, 0, 0, 1, QStringLiteral("x")); }), c.message);
        EXPECT_EQ(FileBytes(file), c.start) << "a refused file stays as it was";
    }
    const QString events = PathOf(QStringLiteral("EVENTS.SFE"));
    // The event class checks its mark in the same way. It is given the path of a store and finds
    // EVENTS.SFE in that folder.
    WriteBytes(events, QByteArray("SFS\x01\x00", 5) + QByteArray(83, '\0'));
    EXPECT_EQ(Message([&] { TllSFE refused(file); }), QStringLiteral("A(z) \"%1\" nem \"SFE\" fájl!").arg(events));
}

TEST_F(SFSStoreRules, TheFilingNumberComesFromTheFileNameAlone)
{
    struct Case {
        QString file, number;
    };
    // The number is what stands between the first hyphen and the last extension. IK-2004-17.sfs
    // gives 2004-17, IK-7.sfs.sfs gives 7.sfs, and a name without a hyphen gives N/A even when its
    // folder has one.
    for (const Case& c : {Case{"IK-2004-17.sfs", "2004-17"}, Case{"doboz.sfs", "N/A"},
                          Case{"my-folder/doboz.sfs", "N/A"}, Case{"my-folder/IK-7.sfs.sfs", "7.sfs"}}) {
        QDir(folder_.path()).mkpath(QStringLiteral("my-folder"));
        EXPECT_EQ(Store(c.file, SFSNormal)->FilingNumber(), c.number) << c.file.toStdString();
    }
}

TEST_F(SFSStoreRules, AStampedHistoryTextReadsAsItsDateAndTheComment)
{
    struct Case {
        QString stored, listed;
    };
    // Fourteen digits that form a real date, followed by a semicolon, make a stamp. Month 13 or a
    // run of thirteen digits does not qualify, and such a text is listed as it stands, apart from
    // trimmed blanks.
    for (const Case& c : {Case{"20040315102030;megjegyzés", "2004.03.15 10:20:30: megjegyzés"},
                          Case{"  egy húsz betűs szöveg ", "egy húsz betűs szöveg"},
                          Case{"20041315102030;hónap 13", "20041315102030;hónap 13"},
                          Case{"2004031510203;rövid", "2004031510203;rövid"}}) {
        EXPECT_EQ(ListedLogText(c.stored), c.listed) << c.stored.toStdString();
    }
    EXPECT_EQ(FormatStamp(March15(10, 20, 30)), QStringLiteral("20040315102030"));
    EXPECT_EQ(ParseStamp(QStringLiteral("20040315102030")), March15(10, 20, 30));
    EXPECT_EQ(ParseStamp(QStringLiteral("2004031510203x")), 0);

    auto store = Store(QStringLiteral("a.sfs"), SFSLogged);
    Add(*store, {}, QStringLiteral("a.txt"), "abc", March15(9, 0, 0));
    store->AddLog({}, QStringLiteral("a.txt"), March15(9, 0, 0), SFSLogDeleted,
                  FormatStamp(March15(10, 20, 30)) + QStringLiteral(";megjegyzés"));
    QList<TllSFSLog> logs;
    // ListLogs gives the text in its display form, while FindLog in the version cycle above
    // returns it as stored. Code that needs the other version's stamp has to start from the stored
    // form.
    store->ListLogs(logs, {}, QStringLiteral("a.txt"), March15(9, 0, 0), 0, SFSLogDeleted);
    ASSERT_EQ(logs.size(), 1);
    EXPECT_EQ(logs.at(0).Text, QStringLiteral("2004.03.15 10:20:30: megjegyzés"));
}

TEST_F(SFSStoreRules, TheDisplayListsHaveTheirRanges)
{
    EXPECT_EQ(StoreKindText(2), QStringLiteral("Verziókontrol"));
    EXPECT_EQ(StatusText(4), QStringLiteral("Hatályos, kikérve"));
    EXPECT_EQ(LogKindText(1), QStringLiteral("Hozzáadás"));
    EXPECT_EQ(LogKindText(9), QStringLiteral("Érvénytelenítés"));
    // Log kinds run from 1 to 9, so 0 and 10 are both outside the list, and a bad value throws and
    // does not give an empty text.
    EXPECT_THROW(LogKindText(0), std::out_of_range);
    EXPECT_THROW(LogKindText(10), std::out_of_range);
    EXPECT_THROW(StatusText(7), std::out_of_range);
}

} // namespace
