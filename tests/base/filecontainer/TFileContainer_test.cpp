/*
 * Tests the list widget that keeps the files and folders attached to a record. AddFile puts paths
 * into the list, SaveEntries stores them in a record file under an owner, and LoadEntries fills a
 * list from there again. The owner is a number together with a key, and the key of the last load
 * also shapes the folder proposed for new attachments. The fixture supplies the record file and
 * the shared settings, and records message boxes, so that a refusal can be checked by counting
 * them.
 */
#include "base/filecontainer/TFileContainer.h"

#include "base/core/Exceptions.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// The file is closed when this returns, so sizes and contents are final for the code that looks at
// them next.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class FileContainerTest : public ::testing::Test {
protected:
    FileContainerTest()
    {
        // Qt needs an application object before a widget is built, so this comes ahead of any
        // list.
        TestApplication();
        InstallDictionary(installation_);
        // The record file must exist before the handle below opens it.
        CreateRecordFile(installation_.CompanyDir(), QStringLiteral("FILEXX07.BDT"));
        file_ = std::make_unique<TTopFile>(installation_.CompanyDir(), QStringLiteral("FILEXX07.BDT"), 0, nullptr);
        docs_ = folder_.path() + u'/';
        // ProposedFolder works from these two shared settings: partdir is the base folder, and
        // partdirk adds a subfolder named after the owner's key.
        Sysr().partdir = docs_ + QStringLiteral("docs");
        Sysr().partdirk = true;
    }
    ~FileContainerTest() override
    {
        // The settings outlive the fixture, so they are reset for the tests that follow.
        Sysr().partdir.clear();
        Sysr().partdirk = false;
    }

    // Sorted, so that comparisons don't depend on the order in which the rows appear.
    QStringList Paths(const TFileContainer& list) const
    {
        QStringList paths;
        for (int i = 0; i < list.topLevelItemCount(); ++i)
            paths << list.ItemPath(list.topLevelItem(i));
        paths.sort();
        return paths;
    }
    // Makes the row both current and selected. The row must exist, because topLevelItem gives null
    // for any other number.
    void Select(TFileContainer& list, int row)
    {
        list.setCurrentItem(list.topLevelItem(row));
        list.topLevelItem(row)->setSelected(true);
    }

    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
    QTemporaryDir folder_;
    QString docs_;
    // Declared after installation_ and so destroyed before it: the handle is gone before the
    // installation it was opened in.
    std::unique_ptr<TTopFile> file_;
};

TEST_F(FileContainerTest, FilesAndFoldersShowTheirNamesSizesAndFolders)
{
    WriteFile(docs_ + QStringLiteral("a.txt"), QByteArray(3000, 'x'));
    WriteFile(docs_ + QStringLiteral("b.txt"), "b");
    QDir().mkpath(docs_ + QStringLiteral("sub"));
    TFileContainer list;
    // The wildcard adds one row for each match, here two. With the folder, the missing file and
    // the root that makes the five rows expected below.
    ASSERT_TRUE(list.AddFile(docs_ + QStringLiteral("*.txt"), false));
    ASSERT_TRUE(list.AddFile(docs_ + QStringLiteral("sub"), true));
    ASSERT_TRUE(list.AddFile(docs_ + QStringLiteral("nincs.doc"), false));
    ASSERT_TRUE(list.AddFile(QStringLiteral("/"), false));
    ASSERT_EQ(list.topLevelItemCount(), 5);
    const auto find = [&list](const QString& caption) {
        const auto found = list.findItems(caption, Qt::MatchExactly, 0);
        return found.isEmpty() ? nullptr : found.first();
    };
    // The folder column has no trailing slash, so the expected path is cleaned of it.
    const QString folder = QDir::cleanPath(docs_);
    // Sizes are whole kilobytes rounded down: 3000 bytes give 2 KB and a single byte gives 0 KB.
    // Folders have an empty size instead of zero.
    const struct {
        const char* caption;
        const char* size;
        QString folder;
        bool dated;
    } rows[] = {
        {"a.txt", "2 KB", folder, true},
        {"b.txt", "0 KB", folder, true},
        {"sub", "", folder, true},          // a folder: its own name, its parent as folder
        {"nincs.doc", "0 KB", folder, false},  // missing: still listed, no time
        {"/", "", QStringLiteral("/"), false}, // the root: no size, no date
    };
    for (const auto& row : rows) {
        QTreeWidgetItem* item = find(QString::fromUtf8(row.caption));
        ASSERT_NE(item, nullptr) << row.caption;
        EXPECT_EQ(item->text(1), QString::fromUtf8(row.size)) << row.caption;
        EXPECT_EQ(item->text(2), row.folder) << row.caption;
        EXPECT_EQ(!item->text(4).isEmpty(), row.dated) << row.caption;
    }
    EXPECT_FALSE(find(QStringLiteral("a.txt"))->text(3).isEmpty()) << "a type name from the MIME database";
    EXPECT_EQ(list.ItemPath(find(QStringLiteral("sub"))), folder + QStringLiteral("/sub"));
    // Rows alone are not enough: without a selection the path is empty.
    EXPECT_TRUE(list.GetSelectedPath().isEmpty());
}

TEST_F(FileContainerTest, SavedEntriesLoadBackAndOtherOwnersAreUntouched)
{
    WriteFile(docs_ + QStringLiteral("számla.pdf"), "pdf");
    TFileContainer list;
    list.AddFile(docs_ + QStringLiteral("számla.pdf"), false);
    list.AddFile(docs_ + QStringLiteral("egy.doc"), false);
    // Stores two entries for owner 0/P00001. The saves below use the same key with another number
    // and the same number with another key; both must count as different owners.
    ASSERT_TRUE(list.SaveEntries(0, QByteArray("P00001"), *file_, 6));

    TFileContainer other;
    other.AddFile(docs_ + QStringLiteral("más.doc"), false);
    ASSERT_TRUE(other.SaveEntries(1, QByteArray("P00001"), *file_, 12));
    ASSERT_TRUE(other.SaveEntries(0, QByteArray("P00002"), *file_, 6));

    // Saved again with one entry fewer: the stored list is replaced.
    delete list.topLevelItem(0);
    // Taken from the list itself, so the test needn't know which of the two files stood in the
    // first row.
    const QStringList kept = Paths(list);
    ASSERT_TRUE(list.SaveEntries(0, QByteArray("P00001"), *file_, 6));
    TFileContainer reread;
    reread.LoadEntries(0, QByteArray("P00001"), *file_, 6);
    EXPECT_EQ(Paths(reread), kept);
    // Loading into a filled list replaces its rows; the entry of the previous owner must not
    // remain.
    reread.LoadEntries(1, QByteArray("P00001"), *file_, 12);
    EXPECT_EQ(Paths(reread), QStringList{QDir::cleanPath(docs_) + QStringLiteral("/más.doc")});
    reread.LoadEntries(0, QByteArray("P00002"), *file_, 6);
    EXPECT_EQ(reread.topLevelItemCount(), 1);
    // The first three saves stored 2 + 1 + 1 records. Saving one entry in place of two leaves 1 +
    // 1 + 1.
    EXPECT_EQ(file_->RecordCount(), 3);
}

TEST_F(FileContainerTest, APathTheRecordCannotHoldIsRefusedNeverCut)
{
    TFileContainer list;
    const QString longPath = docs_ + QString(170, u'a');
    const QString outsideCodePage = docs_ + QStringLiteral("日本.txt");
    const struct {
        const char* what;
        QString path;
    } refused[] = {{"over 160 characters", longPath}, {"outside Windows-1250", outsideCodePage}};
    for (const auto& r : refused) {
        // Comparing the count before and after proves that each refusal shows exactly one message.
        const size_t before = boxes_.Boxes().size();
        EXPECT_FALSE(list.AddFile(r.path, false)) << r.what;
        EXPECT_EQ(list.topLevelItemCount(), 0) << r.what;
        EXPECT_EQ(boxes_.Boxes().size(), before + 1) << r.what;
    }
    // Entries stored before are kept when a save is refused.
    list.AddFile(docs_ + QStringLiteral("ok.doc"), false);
    ASSERT_TRUE(list.SaveEntries(0, QByteArray("P1"), *file_, 6));
    // AddFile would refuse this path, so the row is built by hand to reach the check in
    // SaveEntries. Assigning a QTreeWidgetItem copies its data and flags but not its type, which
    // is why the type goes in through the constructor.
    auto* bad = new QTreeWidgetItem(list.topLevelItem(0)->type());
    *bad = *list.topLevelItem(0);
    bad->setData(0, Qt::UserRole + 2, QString(170, u'b'));
    list.addTopLevelItem(bad);
    // One good and one bad row are refused together, and the record stored before is neither
    // replaced nor doubled.
    EXPECT_FALSE(list.SaveEntries(0, QByteArray("P1"), *file_, 6));
    EXPECT_EQ(file_->RecordCount(), 1);
}

TEST_F(FileContainerTest, ASaveThatFailsHalfWayChangesNothing)
{
    TFileContainer list;
    list.AddFile(docs_ + QStringLiteral("1.doc"), false);
    ASSERT_TRUE(list.SaveEntries(0, QByteArray("P1"), *file_, 6));
    list.AddFile(docs_ + QStringLiteral("2.doc"), false);
    // A read-only handle deletes nothing and inserts nothing: the first
    // write fails, and the old entry is still there.
    TTopFile readOnly(installation_.CompanyDir(), QStringLiteral("FILEXX07.BDT"), engine::openmode::kReadOnly, nullptr);
    readOnly.ErrorMsg = false;
    EXPECT_FALSE(list.SaveEntries(0, QByteArray("P1"), readOnly, 6));
    // Read back through the writable handle. The list now has two rows, so a half-done save would
    // show as 2.doc in the result or as a lost 1.doc.
    TFileContainer reread;
    reread.LoadEntries(0, QByteArray("P1"), *file_, 6);
    EXPECT_EQ(Paths(reread), QStringList{QDir::cleanPath(docs_) + QStringLiteral("/1.doc")});
}

TEST_F(FileContainerTest, ANewFolderMustLieUnderTheProposedOne)
{
    TFileContainer list;
    // The explicit length and the appended NUL make this a key of seven bytes, not a C string. In
    // the folder name "/", ".", "\", the NUL and the byte 8A each become "%" and two hex digits,
    // so the key can add neither a folder level nor a step upwards.
    QByteArray key("A/..\\", 5);
    key.append('\0').append('\x8a');
    // Loading sets the owner whose key ProposedFolder uses, so it has to come first.
    list.LoadEntries(0, key, *file_, 8);
    const QString proposed = list.ProposedFolder();
    EXPECT_EQ(proposed, docs_ + QStringLiteral("docs/A%2F%2E%2E%5C%00%8A/")) << "a binary key gives a safe name";
    const struct {
        const char* what;
        QString path;
        bool made;
    } cases[] = {
        {"below the proposed folder", proposed + QStringLiteral("levelek/2026"), true},
        {"the proposed folder itself", proposed, true},
        {"climbing out with ..", proposed + QStringLiteral("../../kint"), false},
        {"climbing out with ..\\", proposed + QStringLiteral("..\\kint"), false},
        {"elsewhere", docs_ + QStringLiteral("masik"), false},
        {"a sibling sharing the prefix", docs_ + QStringLiteral("docsx"), false},
    };
    int inserted = 0;
    list.OnUserInsert = [&inserted](TFileContainer*, const QString&) { ++inserted; };
    int expectedInserts = 0;
    // The first case also creates the proposed folder as a parent, so the second one finds it in
    // place. That still counts as made and runs the callback, which gives two inserts in all.
    for (const auto& c : cases) {
        const size_t before = boxes_.Boxes().size();
        EXPECT_EQ(list.CreateFolder(c.path), c.made) << c.what;
        EXPECT_EQ(QFileInfo(QDir::cleanPath(c.path)).isDir(), c.made) << c.what;
        if (c.made)
            ++expectedInserts;
        else
            EXPECT_TRUE(boxes_.LastBox().Text.startsWith(QStringLiteral("Érvénytelen könyvtárnév")) && boxes_.Boxes().size() == before + 1)
                << c.what;
    }
    EXPECT_EQ(inserted, expectedInserts);
    // "..\kint" would end up here if the backslash were taken as a separator. The check in the
    // loop doesn't cover that, because cleanPath leaves a backslash alone where it is an ordinary
    // character.
    EXPECT_FALSE(QFileInfo::exists(docs_ + QStringLiteral("docs/kint")));

    // Without the key setting the proposal is the base folder itself.
    Sysr().partdirk = false;
    list.LoadEntries(0, key, *file_, 8);
    EXPECT_EQ(list.ProposedFolder(), docs_ + QStringLiteral("docs/"));
}

TEST_F(FileContainerTest, ARenameReplacesNoFileAndStaysInItsFolder)
{
    WriteFile(docs_ + QStringLiteral("régi.txt"), "old");
    WriteFile(docs_ + QStringLiteral("foglalt.txt"), "keep");
    TFileContainer list;
    list.AddFile(docs_ + QStringLiteral("régi.txt"), false);
    // RenameSelected works on the selected entry, so a row has to be selected first.
    Select(list, 0);
    QString renamed;
    list.OnUserRename = [&renamed](TFileContainer*, const QString& path) { renamed = path; };
    // A name already in use, a path leading out of the folder, an empty name and ".." must all
    // raise before anything is touched: the other file keeps its content and the callback does not
    // run.
    for (const char* refused : {"foglalt.txt", "../kint.txt", "", ".."})
        EXPECT_THROW(list.RenameSelected(QString::fromUtf8(refused)), EBorvikaIOException) << refused;
    QFile kept(docs_ + QStringLiteral("foglalt.txt"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "keep");
    EXPECT_TRUE(renamed.isEmpty());

    list.RenameSelected(QStringLiteral("új.txt"));
    // The callback gets the full new path, not just the name that was typed.
    EXPECT_EQ(renamed, QDir::cleanPath(docs_) + QStringLiteral("/új.txt"));
    EXPECT_TRUE(QFileInfo::exists(renamed));
    EXPECT_FALSE(QFileInfo::exists(docs_ + QStringLiteral("régi.txt")));
    EXPECT_EQ(list.topLevelItem(0)->text(0), QStringLiteral("új.txt"));
}

TEST_F(FileContainerTest, OpeningRunsNoProgramAndRemovingMayBeRefused)
{
    const QString program = docs_ + QStringLiteral("run.sh");
    // The script leaves a file named "ran" behind, which would prove that it was started.
    WriteFile(program, "#!/bin/sh\ntouch " + (docs_ + QStringLiteral("ran")).toUtf8() + "\n");
    // With the execute permission set, a missing "ran" can't be put down to the system refusing to
    // start the script.
    QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    TFileContainer list;
    list.AddFile(program, false);
    Select(list, 0);
    list.OpenSelected();
    EXPECT_FALSE(boxes_.Boxes().empty());
    EXPECT_FALSE(QFileInfo::exists(docs_ + QStringLiteral("ran")));

    // The handler can veto a removal through its reference argument. Once the handler is cleared
    // below, the removal goes through.
    list.OnUserDeleteItem = [](TFileContainer*, QTreeWidgetItem*, bool& allow) { allow = false; };
    list.RemoveSelected();
    EXPECT_EQ(list.topLevelItemCount(), 1);
    list.OnUserDeleteItem = {};
    list.RemoveSelected();
    EXPECT_EQ(list.topLevelItemCount(), 0);
    EXPECT_TRUE(QFileInfo::exists(program)) << "the file stays";
}

TEST_F(FileContainerTest, TheMenuOffersEntryCommandsOnlyWithASelection)
{
    TFileContainer list;
    list.AddFile(docs_ + QStringLiteral("a.doc"), false);
    QMenu* menu = list.Menu();
    // The menu is never displayed here, so the signal is sent by hand; the actions are switched on
    // and off in response to it.
    emit menu->aboutToShow();
    // The null test comes first, so a missing action fails the check instead of being
    // dereferenced.
    for (const char* name : {"popOpen", "popDel", "popFileRename"})
        EXPECT_FALSE(menu->findChild<QAction*>(QString::fromLatin1(name)) == nullptr
                     || menu->findChild<QAction*>(QString::fromLatin1(name))->isEnabled())
            << name;
    Select(list, 0);
    // Selecting a row is followed by the signal again, so that the states are worked out for the
    // new selection.
    emit menu->aboutToShow();
    for (const char* name : {"popOpen", "popDel", "popFileRename", "popNew", "popNewDir", "popCreateDir"}) {
        QAction* action = menu->findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr) << name;
        EXPECT_TRUE(action->isEnabled()) << name;
    }
}

} // namespace
