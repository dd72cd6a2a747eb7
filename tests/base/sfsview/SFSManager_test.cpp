/*
 * Drives a store manager window as a user would and compares what it shows with what the store
 * file then holds. A test typically creates a store in the fixture's temporary installation, opens
 * it in the window, focuses a tree node and triggers a menu action. Triggering blocks while a
 * modal dialog is open, so answers to dialogs and message boxes are queued before the action that
 * raises them. The store, the tree, the log or files on disk are then read back. Two registered
 * jobs change the same store as user 2, to show how the window copes with a listing that has gone
 * stale.
 */
#include "base/core/TPrgIni.h"
#include "base/imageview/TllImageView.h"
#include "base/ll/TllThumbnail.h"
#include "base/sfs/TllSFS.h"
#include "base/sfsview/TfrmSFSManager.h"
#include "base/sfsview/TfrmSFSOptions.h"
#include "base/sfsview/TfrmSFSViewImage.h"
#include "base/sfsview/TfrmSFSViewText.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/OtherWorkstation.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/WhenModal.h"

#include <QAction>
#include <QBuffer>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageWriter>
#include <QInputDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace sfsmanagertest {
namespace {

// Folder names begin and end with a backslash, as in "\sub\deep\", so the root is a single one.
// Folder and name can then simply be joined: "\" and "a.jpg" give "\a.jpg". FocusNode with this
// folder and an empty name focuses the folder node itself.
const QString kRoot = QStringLiteral("\\");
// The jobs registered further down take no arguments and find the store by this name, so a test
// that runs one must create its store under it.
const QString kSharedStore = QStringLiteral("kozos.sfs");

// Encodes a plain picture in memory. The format is named explicitly because a buffer has no file
// name from which the writer could take it. Tests tell pictures apart by width and height, which
// survive JPEG's lossy compression, unlike exact pixel values.
QByteArray Jpeg(int width, int height, QColor colour = Qt::white)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(QImageWriter(&buffer, "JPEG").write(image));
    return bytes;
}

// Adds the bytes directly through the store, not through the window, and with an empty comment.
// The array is taken by value because QBuffer needs one it can modify. A test that approves or
// checks out the version afterwards, or needs two versions of one name, passes its own date, since
// folder, name and date together identify a version.
void AddTo(TllSFS& store, const QString& folder, const QString& name, QByteArray bytes, TDateTime date = 0)
{
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadOnly);
    store.AddStream(stream, folder, name, date, QString());
}

// Reads a version back by folder, name and date, so of two versions with the same name the one
// described by the given listing entry is extracted. The buffer writes straight into the returned
// array.
QByteArray ExtractedFrom(TllSFS& store, const TllSFSFile& file)
{
    QByteArray bytes;
    QBuffer stream(&bytes);
    stream.open(QIODevice::WriteOnly);
    store.ExtractToStream(stream, file.Folder, file.Name, file.Date);
    return bytes;
}

// Uses EXPECT rather than ASSERT because a fatal assertion can stand only in a function returning
// void. A file that cannot be opened therefore fails the test but still yields an empty array, and
// the caller goes on with that.
QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// Truncates, so writing the same name again replaces the content, as the check-in test does with
// its second text. The file is flushed and closed when the local object is destroyed, before the
// window reads it. A failed ASSERT leaves this helper but not the calling test.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// The current version of the name, as every user's listing holds it.
std::optional<TllSFSFile> Current(TllSFS& store, const QString& name, const QString& folder = kRoot,
                                  int status = -1)
{
    // While a checked-in version waits for approval, two versions carry the same name. A negative
    // status accepts whichever is listed first, and a given status picks the one wanted. Callers
    // that dereference the result directly rely on the version being there.
    QList<TllSFSFile> files;
    store.ListFiles(files, 2);
    for (const TllSFSFile& file : std::as_const(files))
        if (file.Folder == folder && file.Name == name && (status < 0 || file.Status == status))
            return file;
    return std::nullopt;
}

// The next modal input dialogs get these answers in turn; none cancels.
void AnswerInputs(std::vector<std::optional<QString>> answers)
{
    // Ends the chain: the function calls itself with one answer fewer after a dialog, and an empty
    // list arms no further wait. Calling it with no answers at all is therefore harmless.
    if (answers.empty())
        return;
    // With the answers "első", none and "harmadik", the first dialog is accepted with its text,
    // the second is rejected and the third accepted. The list is captured by value and the lambda
    // is mutable, because it drops the answer it used before handing the rest on.
    WhenModal<QInputDialog>([answers](QInputDialog* dialog) mutable {
        const std::optional<QString> answer = answers.front();
        answers.erase(answers.begin());
        if (answer) {
            dialog->setTextValue(*answer);
            dialog->accept();
        } else {
            dialog->reject();
        }
        // The next wait is armed after this dialog has been closed, so the following answer goes
        // to the following dialog.
        AnswerInputs(answers);
    });
}

// The next file dialog chooses these files of the folder (by their names
// only), then the input dialogs get their answers.
void ChooseFiles(const QString& folder, const QStringList& names, std::vector<std::optional<QString>> comments = {})
{
    // Several names are put in quotes and joined by blanks, the form the dialog's name field takes
    // for a multiple choice: "a.txt" "b.txt". A single name is passed bare. The directory is set
    // first because the names are relative to it.
    WhenModal<QFileDialog>([folder, names, comments](QFileDialog* dialog) {
        dialog->setDirectory(folder);
        QStringList quoted;
        for (const QString& name : names)
            quoted.append(u'"' + name + u'"');
        dialog->selectFile(names.size() == 1 ? names.front() : quoted.join(u' '));
        // Called by name through the meta-object, since accept is a protected member of
        // QFileDialog.
        QMetaObject::invokeMethod(dialog, "accept");
        // Armed from inside the file dialog's handler because the comments are asked for after the
        // files have been chosen.
        AnswerInputs(comments);
    });
}

// Gives a test its own installation folder, a folder for source files, a message box answerer and
// a manager window. The window works as user 1, which is also the default user of StoreAs, so
// versions written through StoreAs belong to the window's user unless a test says otherwise.
class SFSManagerTest : public ::testing::Test {
protected:
    SFSManagerTest()
    {
        // The user is set on the window before a store is opened in it. The check-out tests depend
        // on this number: user 1 may give back or check in a version that user 1 took out, but not
        // one taken out by user 2.
        window_.UserId = 1;
        window_.UserName = QStringLiteral("Kovács Éva");
    }
    ~SFSManagerTest() override
    {
        // An answer no dialog took would answer the next test's dialog.
        for (QTimer* waiting : qApp->findChildren<QTimer*>(QStringLiteral("WhenModal"), Qt::FindDirectChildrenOnly)) {
            // A timer still running means that an expected dialog never appeared, which is a
            // failure in its own right. It is deleted in either case, so that the failure stays
            // with the test that caused it.
            if (waiting->isActive())
                ADD_FAILURE() << "a dialog answer was not taken";
            delete waiting;
        }
    }
    // The jobs of the other workstation look for the store in the program's data folder, so this
    // company folder has to be the same place.
    QString PathOf(const QString& name) const { return QDir(installation_.CompanyDir()).filePath(name); }
    // A store of the kind at the path, written by the user.
    std::unique_ptr<TllSFS> StoreAs(const QString& name, uint8_t kind, int32_t userId = 1,
                                    const QString& userName = QStringLiteral("Kovács Éva"))
    {
        // The jobs pass the same 7 and 42 when they open the store. Many tests ignore the returned
        // pointer: the store object is then destroyed at the end of that statement and the window
        // opens the file that was left behind. Tests that keep it have a second opening of the
        // same file beside the window's.
        auto store = std::make_unique<TllSFS>(PathOf(name), kind, 7, 42, userId, userName);
        store->ShowProgress = false;
        return store;
    }
    void Open(const QString& name)
    {
        // The flag belongs to the store object and not to the window, so it has to be set again
        // after each opening.
        window_.SetStoreFile(PathOf(name));
        window_.Store()->ShowProgress = false;
    }
    // Focuses the listed version of the name in the root folder that has the status.
    void FocusVersion(const QString& name, uint8_t status)
    {
        // FocusNode knows a node by folder and name, which cannot tell two versions of one
        // document apart. This helper makes the root's direct children current one after the other
        // and asks the window which file that focuses. On a match it returns at once, leaving that
        // node focused. Versions listed deeper, under their document, are not visited.
        QTreeWidgetItem* root = window_.vstFiles->topLevelItem(0);
        ASSERT_NE(root, nullptr);
        window_.FocusNode(kRoot, QString());
        for (int i = 0; i < root->childCount(); ++i) {
            window_.vstFiles->setCurrentItem(root->child(i));
            if (window_.FocusedFile() && window_.FocusedFile()->Name == name && window_.FocusedFile()->Status == status)
                return;
        }
        FAIL() << name.toStdString() << " has no version of status " << int(status);
    }
    // Finds an action by its object name and gives null for a name that does not exist. Callers
    // use the result without checking it, so the name must match exactly.
    QAction* Action(const char* name) { return window_.findChild<QAction*>(QLatin1String(name)); }
    // The enabled actions among those named.
    QStringList EnabledOf(const QStringList& names)
    {
        // Keeps the order of the names passed in, not that of the window. Expected lists are
        // compared as whole lists and must therefore follow the order of the list that was asked
        // about. An unknown name fails the test here instead of merely looking disabled.
        QStringList enabled;
        for (const QString& name : names) {
            QAction* action = window_.findChild<QAction*>(name);
            EXPECT_NE(action, nullptr) << name.toStdString();
            if (action && action->isEnabled())
                enabled.append(name);
        }
        return enabled;
    }
    // Asks about the window's own action list, in the window's order, so an expected list has to
    // follow that order too. An action that is enabled unexpectedly shows up here as well.
    QStringList EnabledActions()
    {
        QStringList names;
        for (QAction* action : window_.actions())
            names.append(action->objectName());
        return EnabledOf(names);
    }
    // Searches the whole tree by the exact text of column 0. A document stands there without its
    // extension ("level" for level.txt) and a folder with its closing backslash ("Számlák\"). If
    // several nodes have the same text, the first one found is returned.
    QTreeWidgetItem* Node(const QString& text)
    {
        const QList<QTreeWidgetItem*> found =
            window_.vstFiles->findItems(text, Qt::MatchExactly | Qt::MatchRecursive, 0);
        return found.isEmpty() ? nullptr : found.front();
    }

    // Members are constructed in this order and destroyed in reverse. The application must exist
    // before the window, as Qt requires for widgets, and the installation before the window and
    // the stores placed in it. The window stands last, so it goes first, while the folders and the
    // answerer still exist.
    QApplication& application_ = TestApplication();
    TTestInstallation installation_;
    TMessageBoxAnswerer answerer_;
    QTemporaryDir sources_;
    TfrmSFSManager window_;
};

// The expected lists of the document action test are subsets of this one and keep its order.
// aPrint is missing from all of them because their document is a text. The read-only test focuses
// a picture and expects aPrint enabled.
const QStringList kDocumentActions = {"aCheckOut",  "aUndoCheckOut", "aCheckIn",    "aDelete", "aApprove",
                                      "aInvalidate", "aSaveToFile",  "aPrint",      "aRun"};

// What can be used with no store open: "Új...", "Megnyitás...", "Kilépés"
// and the settings.
const QStringList kWithoutStore = {"aNewStore",       "aOpenStore",   "aExit",
                                   "aOptionsGeneral", "aOptionsScan", "aOptionsCompress"};
const QStringList kOptionActions = {"aOptionsGeneral", "aOptionsScan", "aOptionsCompress"};

// Goes from no store to an open one and back. The same list of enabled actions must result before
// the first opening and after the store is closed, so opening leaves nothing enabled behind it.
TEST_F(SFSManagerTest, WithoutAStoreOnlyNewOpenExitAndTheSettingsCanBeUsed)
{
    EXPECT_EQ(EnabledActions(), kWithoutStore);
    EXPECT_FALSE(window_.vstFiles->isEnabled());
    EXPECT_EQ(window_.vstFiles->topLevelItemCount(), 0);
    EXPECT_EQ(window_.Store(), nullptr);

    StoreAs(kSharedStore, SFSNormal);
    Open(kSharedStore);
    EXPECT_TRUE(window_.vstFiles->isEnabled());
    EXPECT_EQ(EnabledOf({"aEdit", "aNewGroup", "aAddFile"}), (QStringList{"aEdit", "aNewGroup", "aAddFile"}));
    EXPECT_EQ(window_.StatusPanels[2]->text(), QStringLiteral("Normál"));
    EXPECT_EQ(window_.StatusPanels[3]->text(), PathOf(kSharedStore));

    // An empty path closes the store. The panel that showed its path must be emptied as well.
    window_.SetStoreFile(QString());
    EXPECT_EQ(EnabledActions(), kWithoutStore);
    EXPECT_TRUE(window_.StatusPanels[3]->text().isEmpty());
}

// A file that is no store is told by the store's own text, and the window
// is left without a store rather than with the one it showed before.
TEST_F(SFSManagerTest, AFileThatIsNoStoreIsToldAndNothingStaysOpen)
{
    StoreAs(kSharedStore, SFSNormal);
    Open(kSharedStore);
    WriteFile(sources_.filePath(QStringLiteral("nem.sfs")), QByteArray(100, 'x'));
    // The same file is first opened directly, to get the store's own refusal text. The window's
    // message is then compared with that text, so the test keeps working if the wording changes.
    // Without the ASSERT, an empty text could match an empty message.
    std::unique_ptr<TllSFS> probe;
    QString refused;
    try {
        probe = std::make_unique<TllSFS>(sources_.filePath(QStringLiteral("nem.sfs")), SFSNormal, 0, 0, 1, QString());
    } catch (const EllSingleFileSystem& error) {
        refused = error.Message();
    }
    ASSERT_FALSE(refused.isEmpty());
    answerer_.Answer(mrOk);
    // The bad file is chosen while a good store is open, so an empty tree afterwards proves that
    // the earlier store was let go.
    ChooseFiles(sources_.path(), {"nem.sfs"});
    Action("aOpenStore")->trigger();
    ASSERT_EQ(answerer_.Boxes().size(), 1U);
    EXPECT_EQ(answerer_.LastBox().Text, refused);
    EXPECT_EQ(window_.Store(), nullptr);
    EXPECT_EQ(window_.vstFiles->topLevelItemCount(), 0);
    EXPECT_EQ(EnabledActions(), kWithoutStore);
    EXPECT_EQ(FileBytes(sources_.filePath(QStringLiteral("nem.sfs"))), QByteArray(100, 'x')) << "left as it was";
}

// What the focused document allows, by the store's kind and the version's
// state: deletion in kinds 0 and 1 always, in kind 2 only of a pending
// version; a version another user took out is not given back or written
// back by this one.
TEST_F(SFSManagerTest, TheDocumentActionsFollowTheKindAndTheVersionsState)
{
    struct Case {
        const char* name;
        uint8_t kind;
        std::function<void(TllSFS& mine, TllSFS& other, TDateTime date)> prepare;
        QStringList enabled;
    };
    // One fixed date goes through adding, approving and taking out, so that these calls all name
    // the same version.
    const TDateTime date = 45366.5;
    const QString name = QStringLiteral("level.txt");
    // Captures the name by value and receives the date as a parameter. The two check-out cases
    // call it first, since they start from an approved version.
    const auto approve = [name](TllSFS& mine, TllSFS&, TDateTime at) { mine.Approve(kRoot, name, at, QString()); };
    const Case cases[] = {
        {"normal", SFSNormal, {}, {"aDelete", "aSaveToFile", "aRun"}},
        {"logged", SFSLogged, {}, {"aDelete", "aSaveToFile", "aRun"}},
        {"pending", SFSVersionControl, {}, {"aDelete", "aApprove", "aSaveToFile", "aRun"}},
        {"in force", SFSVersionControl, approve, {"aCheckOut", "aInvalidate", "aSaveToFile", "aRun"}},
        {"taken out by me", SFSVersionControl,
         [&](TllSFS& mine, TllSFS& other, TDateTime at) {
             approve(mine, other, at);
             mine.CheckOut(kRoot, name, at, QString());
         },
         {"aUndoCheckOut", "aCheckIn", "aSaveToFile", "aRun"}},
        {"taken out by another user", SFSVersionControl,
         [&](TllSFS& mine, TllSFS& other, TDateTime at) {
             approve(mine, other, at);
             // The second store object was opened before the document was added and approved
             // through the first. It has to read the file again before it can take out that
             // version.
             other.Reload(false);
             other.CheckOut(kRoot, name, at, QString());
         },
         {"aSaveToFile", "aRun"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets its own file, allapot1.sfs to allapot6.sfs, so no state is carried over.
        // Both store objects stay open while the window opens the same file.
        const QString file = QStringLiteral("allapot%1.sfs").arg(++n);
        auto mine = StoreAs(file, c.kind);
        auto other = StoreAs(file, c.kind, 2, QStringLiteral("Nagy Béla"));
        AddTo(*mine, kRoot, name, "tartalom", date);
        // The first three cases have an empty function, which must not be called. They show the
        // version just as it was added.
        if (c.prepare)
            c.prepare(*mine, *other, date);
        Open(file);
        window_.FocusNode(kRoot, name);
        ASSERT_NE(window_.FocusedFile(), nullptr);
        EXPECT_EQ(EnabledOf(kDocumentActions), c.enabled);
        window_.FocusNode(kRoot, QString());
        EXPECT_TRUE(EnabledOf(kDocumentActions).isEmpty()) << "a folder node is no document";
    }
}

// The document stays focused while the switch is turned on and off, so the differences come from
// the switch alone. Turning it off must bring back adding and deleting without focusing the
// document again.
TEST_F(SFSManagerTest, ReadOnlyLeavesSavingPrintingAndOpeningADocument)
{
    auto store = StoreAs(kSharedStore, SFSNormal);
    AddTo(*store, kRoot, QStringLiteral("kep.jpg"), Jpeg(8, 8));
    Open(kSharedStore);
    window_.FocusNode(kRoot, QStringLiteral("kep.jpg"));
    window_.SetReadOnly(true);
    // The order is that of the window's actions, with the settings at the end. Read-only mode also
    // refuses two switches that are not menu actions, saving a picture and stamps, which are asked
    // about separately.
    EXPECT_EQ(EnabledActions(), (QStringList{"aExit", "aEdit", "aSaveToFile", "aPrint", "aRun"} + kOptionActions));
    EXPECT_FALSE(window_.Allowed(TSFSManagerSwitch::AllowImageSave));
    EXPECT_FALSE(window_.Allowed(TSFSManagerSwitch::AllowStamps));
    window_.SetReadOnly(false);
    EXPECT_TRUE(EnabledOf({"aNewStore", "aAddFile", "aDelete"}).size() == 3);
}

// Three files are chosen at once and a comment is asked for each. Cancelling the second must skip
// b.txt alone: the loop goes on, c.txt is stored, and its log entry holds the third answer, which
// shows that comments do not slip to the wrong file.
TEST_F(SFSManagerTest, FilesAreAddedWithTheirCommentsAndACancelledCommentSkipsItsFile)
{
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        WriteFile(sources_.filePath(QLatin1String(name)), QByteArray("tartalom ") + name);
    StoreAs(kSharedStore, SFSLogged);
    Open(kSharedStore);
    // With this on, a source is renamed once it has been added, a.txt becoming a.~txt. The folder
    // listing at the end thus shows which files were really taken.
    window_.RenameAdded = true;
    window_.FocusNode(kRoot, QString());
    ChooseFiles(sources_.path(), {"a.txt", "b.txt", "c.txt"}, {QStringLiteral("első"), std::nullopt,
                                                              QStringLiteral("harmadik")});
    Action("aAddFile")->trigger();

    TllSFS& store = *window_.Store();
    QList<TllSFSFile> files;
    store.ListFiles(files, 0);
    QStringList names;
    for (const TllSFSFile& file : std::as_const(files))
        names.append(file.Name);
    EXPECT_EQ(names, (QStringList{"a.txt", "c.txt"}));
    QList<TllSFSLog> logs;
    // The last listed file is c.txt, as the comparison of names above expects, so its date
    // identifies the version whose log is read.
    store.ListVersionLogs(logs, kRoot, QStringLiteral("c.txt"), files.back().Date);
    ASSERT_EQ(logs.size(), 1);
    EXPECT_EQ(logs.front().Text, QStringLiteral("harmadik"));
    EXPECT_EQ(logs.front().UserId, 1);
    // The added sources got their new names; the skipped one kept its own.
    EXPECT_EQ(QDir(sources_.path()).entryList(QDir::Files, QDir::Name),
              (QStringList{"a.~txt", "b.txt", "c.~txt"}));
    ASSERT_NE(window_.FocusedFile(), nullptr);
    EXPECT_EQ(window_.FocusedFile()->Name, QStringLiteral("a.txt")) << "the first chosen file is focused";
    EXPECT_TRUE(answerer_.Boxes().empty());
}

// Whether an added file is stored compressed follows "Tömörítés": the
// switch, and the listed extensions in any case stored plain. The
// settings are set through the menu, the file added through the menu too.
TEST_F(SFSManagerTest, AddedFilesAreCompressedByTheSettingsSwitchExceptTheListedTypes)
{
    struct Case {
        const char* id;
        bool compressOn;
        const char* skipList;  // none: the list as it comes
        const char* name;
        bool compressed;
    };
    // The rows that set their own list stand last, so the rows before them meet the list
    // untouched. In " txt ; .PDF" the blanks, the missing dot and the letter case must not matter:
    // b.pdf is stored plain. The own list replaces the original one instead of adding to it, so
    // a.zip is compressed in the last row.
    const Case cases[] = {
        {"listed", true, nullptr, "a.zip", false},
        {"listed, upper case", true, nullptr, "a.ZIP", false},
        {"not listed", true, nullptr, "a.txt", true},
        {"no extension", true, nullptr, "olvass", true},
        {"switch off", false, nullptr, "a.txt", false},
        {"switch off, listed", false, nullptr, "a.zip", false},
        {"own list, blanks and no dot", true, " txt ; .PDF", "b.pdf", false},
        {"own list, another type", true, " txt ; .PDF", "a.zip", true},
    };
    // A long run of one letter compresses well. Extraction must give back the same 2000 bytes
    // whether or not they were stored compressed.
    const QByteArray content(2000, 'x');
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The dialog must open on the compression page because this menu item was used. The row is
        // captured by value, and a row without its own list leaves the text field alone.
        WhenModal<TfrmSFSOptions>([c](TfrmSFSOptions* options) {
            EXPECT_EQ(options->pcPages->currentIndex(), 2);
            options->cCompress->setChecked(c.compressOn);
            if (c.skipList)
                options->cSkipExt->setText(QLatin1String(c.skipList));
            options->accept();
        });
        Action("aOptionsCompress")->trigger();
        const QString file = QStringLiteral("tomorites%1.sfs").arg(++n);
        StoreAs(file, SFSNormal);
        Open(file);
        const QString name = QLatin1String(c.name);
        WriteFile(sources_.filePath(name), content);
        window_.FocusNode(kRoot, QString());
        // An empty string is an answer, namely an accepted empty comment, and the file is still
        // added. Cancelling would need an empty optional and would skip the file.
        ChooseFiles(sources_.path(), {name}, {QString()});
        Action("aAddFile")->trigger();

        TllSFS& store = *window_.Store();
        std::optional<TllSFSPageHeaderStr> entry;
        // The raw entries are searched because the listing does not tell where the body lies. The
        // offset found here is used to look into the store file itself.
        for (int i = 0; i < store.EntryCount(); ++i)
            if (store.GetEntry(i).EntryType == SFSFileEntry && store.GetEntry(i).Name == name)
                entry = store.GetEntry(i);
        ASSERT_TRUE(entry.has_value());
        // The byte before the body tells how the body is stored.
        EXPECT_EQ(FileBytes(store.FileName()).at(entry->BodyOffset), c.compressed ? '\x01' : '\0');
        const std::optional<TllSFSFile> added = Current(store, name);
        ASSERT_TRUE(added.has_value());
        EXPECT_EQ(ExtractedFrom(store, *added), content);
    }
}

// Creating the group must also focus it. The file is added right after without moving the focus,
// so it ends up in "\Számlák\" only if the new folder is the focused one.
TEST_F(SFSManagerTest, ANewGroupHoldsTheFilesAddedToIt)
{
    WriteFile(sources_.filePath(QStringLiteral("szamla.txt")), "számla");
    StoreAs(kSharedStore, SFSNormal);
    Open(kSharedStore);
    window_.FocusNode(kRoot, QString());
    AnswerInputs({QStringLiteral("Számlák")});
    Action("aNewGroup")->trigger();
    EXPECT_EQ(window_.FocusedFolder(), QStringLiteral("\\Számlák\\"));
    ChooseFiles(sources_.path(), {"szamla.txt"}, {QString()});
    Action("aAddFile")->trigger();
    ASSERT_TRUE(Current(*window_.Store(), QStringLiteral("szamla.txt"), QStringLiteral("\\Számlák\\")));
    ASSERT_NE(Node(QStringLiteral("Számlák\\")), nullptr);
    EXPECT_EQ(Node(QStringLiteral("Számlák\\"))->child(0)->text(0), QStringLiteral("szamla"));
}

// A version taken out, written back and approved through the window, each
// step with its comment in the version's history.
TEST_F(SFSManagerTest, AVersionIsTakenOutWrittenBackAndApproved)
{
    auto setup = StoreAs(kSharedStore, SFSVersionControl);
    // A day before: versions are told apart by their dates, kept to the second.
    AddTo(*setup, kRoot, QStringLiteral("level.txt"), "első változat", NowDateTime() - 1);
    // The date is read back from the store instead of being reused from the line above: it is kept
    // to the second, so the original value with its fraction might not name the version.
    setup->Approve(kRoot, QStringLiteral("level.txt"), Current(*setup, QStringLiteral("level.txt"))->Date, QString());
    Open(kSharedStore);
    window_.FocusNode(kRoot, QStringLiteral("level.txt"));

    // The suggested suffix must come from the stored name. The comment is queued only after the
    // file dialog has been accepted, since it is asked for afterwards.
    WhenModal<QFileDialog>([this](QFileDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Fájl kikérése"));
        EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("txt"));
        dialog->setDirectory(sources_.path());
        dialog->selectFile(QStringLiteral("level.txt"));
        QMetaObject::invokeMethod(dialog, "accept");
        AnswerInputs({QStringLiteral("javítom")});
    });
    Action("aCheckOut")->trigger();
    EXPECT_EQ(FileBytes(sources_.filePath(QStringLiteral("level.txt"))), QByteArray("első változat"));
    ASSERT_NE(window_.FocusedFile(), nullptr);
    EXPECT_EQ(window_.FocusedFile()->Status, SFSCheckedOut);
    EXPECT_EQ(Node(QStringLiteral("level"))->text(3), QStringLiteral("Hatályos, kikérve"));
    EXPECT_EQ(EnabledOf({"aUndoCheckOut", "aCheckIn"}), (QStringList{"aUndoCheckOut", "aCheckIn"}));

    WriteFile(sources_.filePath(QStringLiteral("level.txt")), "második változat");
    ChooseFiles(sources_.path(), {"level.txt"}, {QStringLiteral("kész")});
    Action("aCheckIn")->trigger();
    // Checking in adds a second version in the pending state and puts the first back from checked
    // out to in force. Asking for the status is needed here because both are listed under the same
    // name.
    EXPECT_EQ(Current(*window_.Store(), QStringLiteral("level.txt"), kRoot, SFSInForce)->Status, SFSInForce)
        << "the version in force stays until the approval";
    // The approval acts on the focused version, and focusing by name could pick the one in force
    // instead of the pending one.
    FocusVersion(QStringLiteral("level.txt"), SFSPending);
    AnswerInputs({QStringLiteral("rendben")});
    Action("aApprove")->trigger();

    TllSFS& store = *window_.Store();
    const std::optional<TllSFSFile> current = Current(store, QStringLiteral("level.txt"));
    ASSERT_TRUE(current);
    EXPECT_EQ(current->Status, SFSInForce);
    EXPECT_EQ(ExtractedFrom(store, *current), QByteArray("második változat"));
    EXPECT_EQ(window_.FocusedFile()->Date, current->Date) << "the new version stays focused";
    // Page 0 holds the log, whose column 3 shows the comments. The approval's comment is looked
    // for among them and not at a fixed row, because the version also has an entry from its
    // check-in.
    window_.pcViews->setCurrentIndex(0);
    QStringList comments;
    for (int i = 0; i < window_.lvLog->topLevelItemCount(); ++i)
        comments.append(window_.lvLog->topLevelItem(i)->text(3));
    EXPECT_TRUE(comments.contains(QStringLiteral("rendben"))) << comments.join(u'|').toStdString();
    EXPECT_TRUE(answerer_.Boxes().empty()) << answerer_.LastBox().Text.toStdString();
}

// Deleting takes two steps, the question and then the comment, and stopping at either must leave
// the document in place. The three rounds answer No, then Yes with a cancelled comment, then Yes
// with a comment. Only the last removes the document from both the store and the tree.
TEST_F(SFSManagerTest, DeletionAsksFirstWithNoAsTheDefault)
{
    auto setup = StoreAs(kSharedStore, SFSNormal);
    AddTo(*setup, kRoot, QStringLiteral("a.txt"), "a");
    Open(kSharedStore);
    window_.FocusNode(kRoot, QStringLiteral("a.txt"));
    answerer_.Answer(mrNo);
    Action("aDelete")->trigger();
    ASSERT_EQ(answerer_.Boxes().size(), 1U);
    EXPECT_EQ(answerer_.LastBox().Text, QStringLiteral("Biztos, hogy törölni akarja?"));
    // The default button is compared by caption with the second button, so the test does not
    // depend on how the buttons are worded.
    EXPECT_EQ(answerer_.LastBox().DefaultButtonCaption, answerer_.LastBox().ButtonCaptions.value(1));
    EXPECT_TRUE(Current(*window_.Store(), QStringLiteral("a.txt")));

    answerer_.Answer(mrYes);
    AnswerInputs({std::nullopt});
    Action("aDelete")->trigger();
    EXPECT_TRUE(Current(*window_.Store(), QStringLiteral("a.txt"))) << "a cancelled comment deletes nothing";

    answerer_.Answer(mrYes);
    AnswerInputs({QStringLiteral("elavult")});
    Action("aDelete")->trigger();
    EXPECT_FALSE(Current(*window_.Store(), QStringLiteral("a.txt")));
    EXPECT_EQ(Node(QStringLiteral("a")), nullptr);
}

// The file can be removed only together with the window's own store object, so afterwards the
// window must be in the same state as before any opening, with its tree disabled.
TEST_F(SFSManagerTest, DeleteStoreRemovesTheFileAndLeavesTheWindowWithoutAStore)
{
    StoreAs(kSharedStore, SFSVersionControl);
    Open(kSharedStore);
    window_.DeleteStore();
    EXPECT_FALSE(QFileInfo::exists(PathOf(kSharedStore)));
    EXPECT_EQ(window_.Store(), nullptr);
    EXPECT_FALSE(window_.vstFiles->isEnabled());
}

TEST_F(SFSManagerTest, ScannedPagesAreNumberedAfterTheHighestOfTheirBaseName)
{
    struct Case {
        const char* name;
        QStringList documents;
        QString base;
        QString next;
    };
    // In the first row the digits after "kep" are 01 and 07, so the highest is 7 and the next page
    // is kep08.jpg. kepek.jpg begins with the same letters but has no number and does not count. A
    // kep.jpg without digits counts as 0 and gives kep01.jpg.
    const Case cases[] = {
        {"kep01 and kep07", {"kep01.jpg", "kep07.jpg", "kepek.jpg"}, "kep", "kep08.jpg"},
        {"kep without digits", {"kep.jpg"}, "kep", "kep01.jpg"},
        {"a base ending in a digit", {"lap101.jpg", "lap102.jpg"}, "lap1", "lap101.jpg"},
        {"another folder's pages", {}, "kep", "kep01.jpg"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = QStringLiteral("lapok%1.sfs").arg(++n);
        auto store = StoreAs(file, SFSNormal);
        // Present in every case: page 41 of another folder must not raise the numbers in the root.
        // The last row has no document in the root and still starts at kep01.jpg.
        AddTo(*store, QStringLiteral("\\mas\\"), QStringLiteral("kep41.jpg"), Jpeg(4, 4));
        for (const QString& name : c.documents)
            AddTo(*store, kRoot, name, Jpeg(4, 4));
        Open(file);
        window_.ScanBaseName = c.base;
        // The next name is asked for with each document focused in turn, as it must depend on the
        // folder and not on the focused document. With no documents, the folder node itself is
        // focused once.
        for (const QString& focused : c.documents.isEmpty() ? QStringList{QString()} : c.documents) {
            window_.FocusNode(kRoot, focused);
            EXPECT_EQ(window_.ScanPageName(window_.HighestPageNumber(c.base) + 1), c.next) << focused.toStdString();
        }
    }
}

// Needs no window, so it runs without the fixture. Capitals become small, accents are dropped, a
// blank becomes an underscore and other signs vanish: in "Számla/2024: #1" the slash, colon and
// hash go and the one blank stays as "_", giving szamla2024_1.
TEST(SFSManagerNamesTest, StoreFileNamesAreMadeOfTheTextAndTheFirstFreeNumber)
{
    const struct {
        const char* text;
        const char* name;
    } names[] = {
        {"Új Levél_2", "uj_level_2"},
        {"ÁRVÍZTŰRŐ tükörfúrógép", "arvizturo_tukorfurogep"},
        {"Számla/2024: #1", "szamla2024_1"},
        {"", ""},
    };
    for (const auto& c : names)
        EXPECT_EQ(StoreNameFromText(QString::fromUtf8(c.text)), QString::fromLatin1(c.name)) << c.text;

    QTemporaryDir folder;
    // The blanks around the text are cut off first, otherwise they would turn into underscores at
    // both ends.
    const QString first = NewStoreFileName(folder.path(), QStringLiteral(" Új Levél_2 "), 1);
    EXPECT_EQ(first, folder.filePath(QStringLiteral("uj_level_2-1.ddm")));
    // Creates an empty file so that number 1 is taken. The next call starts at 1 again and has to
    // move on to 2. Starting at 5 gives 5 at once, though lower numbers are free, because the
    // search only goes upwards. A slash at the end of the folder must make no difference.
    QFile(first).open(QIODevice::WriteOnly);
    EXPECT_EQ(NewStoreFileName(folder.path() + u'/', QStringLiteral("Új Levél_2"), 1),
              folder.filePath(QStringLiteral("uj_level_2-2.ddm")));
    EXPECT_EQ(NewStoreFileName(folder.path(), QStringLiteral("Új Levél_2"), 5),
              folder.filePath(QStringLiteral("uj_level_2-5.ddm")));
}

// For each document exactly one of three widgets may be left unhidden: the picture view, the text
// view or the label for an unknown format. The stored name keeps its capitals, and column 1 of the
// tree shows ".JPG" as it was stored, while the choice of view ignores the case.
TEST_F(SFSManagerTest, TheQuickViewShowsPicturesAndTextsByTheLowerCasedExtension)
{
    auto store = StoreAs(kSharedStore, SFSNormal);
    AddTo(*store, kRoot, QStringLiteral("SCAN.JPG"), Jpeg(30, 20));
    AddTo(*store, kRoot, QStringLiteral("lap.tiff"), "II*\0");
    AddTo(*store, kRoot, QStringLiteral("jegyzet.ini"), "[a]\r\nb=1");
    Open(kSharedStore);
    window_.pcViews->setCurrentIndex(1);
    struct Case {
        const char* name;
        bool picture, text, unknown;
    };
    const Case cases[] = {
        {"SCAN.JPG", true, false, false},
        {"lap.tiff", false, false, true},
        {"jegyzet.ini", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window_.FocusNode(kRoot, QLatin1String(c.name));
        // The window is never shown in this test, so isVisible would be false for every widget.
        // isHidden tells whether the widget itself was hidden, which holds without a visible
        // window.
        EXPECT_EQ(!window_.ImageView()->isHidden(), c.picture);
        EXPECT_EQ(!window_.TextView()->isHidden(), c.text);
        EXPECT_EQ(!window_.lbUnknownFormat->isHidden(), c.unknown);
    }
    EXPECT_EQ(window_.lbUnknownFormat->text(), QStringLiteral("A menedzser nem ismeri ezt a formátumot."));
    window_.FocusNode(kRoot, QStringLiteral("SCAN.JPG"));
    EXPECT_EQ(window_.ImageView()->ImageView->Image().size(), QSize(30, 20));
    EXPECT_EQ(Node(QStringLiteral("SCAN"))->text(1), QStringLiteral(".JPG"));
}

// The entry is written by user 12, while the window works as user 1. "Név [12]" in the list
// therefore proves that the name and number come from the log and not from the current user.
TEST_F(SFSManagerTest, TheLogListsTheFocusedVersionsHistoryWithTheUsersNumber)
{
    auto store = StoreAs(kSharedStore, SFSLogged, 12, QStringLiteral("Név"));
    QByteArray bytes("szöveg");
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadOnly);
    // Added directly instead of through AddTo, which passes an empty comment, because this test
    // looks for the comment in the log.
    store->AddStream(stream, kRoot, QStringLiteral("a.txt"), 45366.5, QStringLiteral("első"));
    Open(kSharedStore);
    window_.pcViews->setCurrentIndex(0);
    window_.FocusNode(kRoot, QStringLiteral("a.txt"));
    ASSERT_EQ(window_.lvLog->topLevelItemCount(), 1);
    const QTreeWidgetItem* row = window_.lvLog->topLevelItem(0);
    EXPECT_EQ(row->text(0), LogKindText(SFSLogAdded));
    EXPECT_EQ(row->text(1), QStringLiteral("Név [12]"));
    EXPECT_EQ(row->text(3), QStringLiteral("első"));
    window_.FocusNode(kRoot, QString());
    EXPECT_EQ(window_.lvLog->topLevelItemCount(), 0) << "a folder node has no history";
}

// Builds a picture with an earlier and a current version, pictures in two nested folders and a
// text. Focusing a folder must collect the pictures below it at any depth, leave out the text, and
// show a.jpg once although it has two versions.
TEST_F(SFSManagerTest, ThumbnailsCollectTheFoldersPicturesButNotTheEarlierVersions)
{
    auto store = StoreAs(kSharedStore, SFSVersionControl);
    const TDateTime first = 45366.5;
    const TDateTime second = 45367.5;
    AddTo(*store, kRoot, QStringLiteral("a.jpg"), Jpeg(40, 30), first);
    store->Approve(kRoot, QStringLiteral("a.jpg"), first, QString());
    // A new version can replace one in force only through this sequence: take out, add under the
    // same name with a later date, approve.
    store->CheckOut(kRoot, QStringLiteral("a.jpg"), first, QString());
    AddTo(*store, kRoot, QStringLiteral("a.jpg"), Jpeg(30, 40), second);
    store->Approve(kRoot, QStringLiteral("a.jpg"), second, QString());
    AddTo(*store, QStringLiteral("\\sub\\"), QStringLiteral("b.jpg"), Jpeg(20, 20));
    AddTo(*store, QStringLiteral("\\sub\\deep\\"), QStringLiteral("c.jpg"), Jpeg(10, 20));
    AddTo(*store, QStringLiteral("\\sub\\"), QStringLiteral("d.txt"), "szöveg");
    Open(kSharedStore);
    ASSERT_EQ(Node(QStringLiteral("a"))->childCount(), 1) << "the earlier version stands under its document";

    window_.pcViews->setCurrentIndex(2);
    window_.FocusNode(kRoot, QString());
    const auto captions = [this] {
        QStringList texts;
        for (int i = 0; i < window_.Thumbnails->Count(); ++i) {
            QString caption;
            window_.Thumbnails->GetCaption(i, caption);
            texts.append(caption);
        }
        return texts;
    };
    EXPECT_EQ(captions(), (QStringList{"\\a.jpg", "\\sub\\b.jpg", "\\sub\\deep\\c.jpg"}));
    window_.FocusNode(QStringLiteral("\\sub\\"), QString());
    EXPECT_EQ(captions(), (QStringList{"\\sub\\b.jpg", "\\sub\\deep\\c.jpg"}));
    // Focusing a document must not rebuild or empty the list. The two pictures of "\sub\" stay,
    // although d.txt is no picture.
    window_.FocusNode(QStringLiteral("\\sub\\"), QStringLiteral("d.txt"));
    EXPECT_EQ(window_.Thumbnails->Count(), 2) << "a document focused leaves the thumbnails";

    window_.FocusNode(QStringLiteral("\\sub\\"), QString());
    // The double click is raised by calling the handler directly, so the thumbnail has to be
    // chosen beforehand. Index 1 is the second caption, "\sub\deep\c.jpg". The tree must move to
    // that document and the view must switch from the thumbnails to page 1, where the picture
    // appears.
    window_.Thumbnails->SetThumbnailIndex(1);
    window_.Thumbnails->OnDblClick(window_.Thumbnails);
    ASSERT_NE(window_.FocusedFile(), nullptr);
    EXPECT_EQ(window_.FocusedFile()->Folder + window_.FocusedFile()->Name, QStringLiteral("\\sub\\deep\\c.jpg"));
    EXPECT_EQ(window_.pcViews->currentIndex(), 1);
    EXPECT_FALSE(window_.ImageView()->isHidden());
}

class TOpenedDocuments : public QObject {
    Q_OBJECT
public:
    TOpenedDocuments() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Open"); }
    ~TOpenedDocuments() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    // Local paths in the order of opening. Tests read the content from these paths, since the
    // opened file is a copy made from the store.
    QStringList paths;
public slots:
    void Open(const QUrl& url) { paths << url.toLocalFile(); }
};

// A document is opened from a folder only this user can enter, under the
// file part of its stored name.
TEST_F(SFSManagerTest, ADocumentOpensFromAPrivateFolder)
{
    auto store = StoreAs(kSharedStore, SFSNormal);
    AddTo(*store, kRoot, QStringLiteral("level.txt"), "olvasnivaló");
    // The stored name itself contains a step to the parent folder. The copy must still land beside
    // the first one, as kint.txt, and not one level higher.
    AddTo(*store, kRoot, QStringLiteral("../kint.txt"), "máshova");
    Open(kSharedStore);
    TOpenedDocuments opened;
    window_.FocusNode(kRoot, QStringLiteral("level.txt"));
    Action("aRun")->trigger();
    window_.FocusNode(kRoot, QStringLiteral("../kint.txt"));
    Action("aRun")->trigger();
    ASSERT_EQ(opened.paths.size(), 2) << (answerer_.Boxes().empty() ? "" : answerer_.LastBox().Text.toStdString());
    const QFileInfo first(opened.paths[0]);
    EXPECT_EQ(first.fileName(), QStringLiteral("level.txt"));
    EXPECT_EQ(FileBytes(first.filePath()), QByteArray("olvasnivaló"));
    // Qt reports the current user's rights both as owner and as user bits, so the user bits are
    // masked out. What remains must equal the three owner bits exactly, which leaves no right for
    // the group or for others.
    EXPECT_EQ(QFileInfo(first.path()).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(QFileInfo(opened.paths[1]).path(), first.path());
    EXPECT_EQ(QFileInfo(opened.paths[1]).fileName(), QStringLiteral("kint.txt"));
    EXPECT_EQ(FileBytes(opened.paths[1]), QByteArray("máshova"));
}

// The user's keys, pressed in the tree: Ins adds a file, Shift+R approves
// it, Shift+O takes it out, Shift+U gives it back, Enter opens it and Esc
// closes the window.
TEST_F(SFSManagerTest, TheTreeIsWorkedByItsKeys)
{
    WriteFile(sources_.filePath(QStringLiteral("level.txt")), "levél");
    StoreAs(kSharedStore, SFSVersionControl);
    Open(kSharedStore);
    // Key presses need a real, active window, so this test shows it, unlike those that trigger
    // actions directly.
    window_.show();
    window_.FocusNode(kRoot, QString());
    // The test's platform gives the window no focus back after a dialog,
    // as a desktop does.
    const auto press = [this](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        window_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
        window_.vstFiles->setFocus();
        QTest::keyClick(window_.vstFiles, key, modifiers);
    };
    // Gives -1 when no document is focused, so that a lost focus appears as a failed comparison
    // and not as a crash.
    const auto status = [this] { return window_.FocusedFile() ? int(window_.FocusedFile()->Status) : -1; };

    // The answers are queued before the key is pressed, because the key press does not return
    // until the dialogs it opens are done. After adding, the new document must be focused, since
    // the following keys act on it without any further focusing.
    ChooseFiles(sources_.path(), {"level.txt"}, {QStringLiteral("új")});
    press(Qt::Key_Insert);
    EXPECT_EQ(status(), SFSPending);
    AnswerInputs({QStringLiteral("jó")});
    press(Qt::Key_R, Qt::ShiftModifier);
    EXPECT_EQ(status(), SFSInForce);
    WhenModal<QFileDialog>([this](QFileDialog* dialog) {
        dialog->setDirectory(sources_.path());
        // The file is taken out under another name than its stored one. Giving it back and opening
        // it afterwards still work on the stored document level.txt.
        dialog->selectFile(QStringLiteral("kikert.txt"));
        QMetaObject::invokeMethod(dialog, "accept");
        AnswerInputs({QStringLiteral("javítás")});
    });
    press(Qt::Key_O, Qt::ShiftModifier);
    EXPECT_EQ(status(), SFSCheckedOut);
    AnswerInputs({QStringLiteral("mégsem")});
    press(Qt::Key_U, Qt::ShiftModifier);
    EXPECT_EQ(status(), SFSInForce);

    TOpenedDocuments opened;
    press(Qt::Key_Return);
    ASSERT_EQ(opened.paths.size(), 1);
    EXPECT_EQ(FileBytes(opened.paths.front()), QByteArray("levél"));
    press(Qt::Key_Escape);
    EXPECT_FALSE(window_.isVisible());
    EXPECT_TRUE(answerer_.Boxes().empty()) << answerer_.LastBox().Text.toStdString();
}

// The notes belong to the caller: the page shows its lines read-only, its
// button calls the caller's handler and is of no use without one.
TEST_F(SFSManagerTest, TheNotesPageShowsTheCallersLinesAndCallsItsHandler)
{
    EXPECT_FALSE(window_.btNotebookAppend->isEnabled());
    EXPECT_TRUE(window_.Notebook->isReadOnly());
    int calls = 0;
    // The handler appends the line itself, by reading the lines, adding one and setting them
    // again. The final comparison expects exactly two lines, so the button must add nothing of its
    // own.
    window_.SetOnNotebookAppend([&](TfrmSFSManager* sender) {
        EXPECT_EQ(sender, &window_);
        ++calls;
        window_.SetNotebookLines(window_.NotebookLines() << QStringLiteral("második"));
    });
    window_.SetNotebookLines({QStringLiteral("első")});
    ASSERT_TRUE(window_.btNotebookAppend->isEnabled());
    window_.btNotebookAppend->click();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(window_.NotebookLines(), (QStringList{"első", "második"}));
    // Hides the notes tab by its index, 3. Pages 0 to 2 are the log, the quick view and the
    // thumbnails used by the other tests.
    window_.SetNotebookVisible(false);
    EXPECT_FALSE(window_.pcViews->isTabVisible(3));
}

TEST_F(SFSManagerTest, TheLastViewPageIsShownAgain)
{
    {
        // The inner block ends the first window's life before the second is created, so the page
        // has to be stored by then at the latest and read again when a new window is built.
        TfrmSFSManager first;
        first.pcViews->setCurrentIndex(2);
    }
    TfrmSFSManager second;
    EXPECT_EQ(second.pcViews->currentIndex(), 2);
}

// The picture's "Mentés" stores the edited picture in place of the version
// in the kinds that take it; a version-control store would store nothing,
// so there it cannot be pressed.
TEST_F(SFSManagerTest, AnEditedPictureIsSavedBackOnlyWhereTheStoreTakesIt)
{
    for (const uint8_t kind : {SFSNormal, SFSVersionControl}) {
        SCOPED_TRACE(int(kind));
        // The number of the kind goes into the file name, which keeps the two stores apart.
        const QString file = QStringLiteral("kep%1.sfs").arg(kind);
        auto store = StoreAs(file, kind);
        AddTo(*store, kRoot, QStringLiteral("kep.jpg"), Jpeg(40, 20));
        Open(file);
        window_.pcViews->setCurrentIndex(1);
        window_.FocusNode(kRoot, QStringLiteral("kep.jpg"));
        TfrmSFSViewImage* view = window_.ImageView();
        // The picture is edited in both kinds, so the disabled save button in the second one comes
        // from the store's kind and not from a lack of changes.
        view->aRotateRight->trigger();
        EXPECT_EQ(view->aSave->isEnabled(), kind == SFSNormal);
        if (kind != SFSNormal)
            continue;
        view->aSave->trigger();
        const std::optional<TllSFSFile> current = Current(*window_.Store(), QStringLiteral("kep.jpg"));
        ASSERT_TRUE(current);
        // Turning 40 by 20 to the right gives 20 by 40, so the size alone proves that the edited
        // picture was stored.
        EXPECT_EQ(QImage::fromData(ExtractedFrom(*window_.Store(), *current)).size(), QSize(20, 40));
        ASSERT_NE(window_.FocusedFile(), nullptr);
        EXPECT_EQ(window_.FocusedFile()->Date, current->Date) << "the tree shows the new version";
    }
    EXPECT_TRUE(answerer_.Boxes().empty()) << answerer_.LastBox().Text.toStdString();
}

// The other workstation acts on the store between the window's listing and
// the user's command.
const bool approvedElsewhere = otherworkstation::Register("sfsmanager.approve", [] {
    // Opens the store as user 2, whom the window's user 1 must find as the one who acted. The job
    // gets no arguments and relies on the shared name and the data folder.
    TllSFS store(QDir(PrgIni().DataDir).filePath(kSharedStore), SFSVersionControl, 7, 42, 2,
                 QStringLiteral("Nagy Béla"));
    store.ShowProgress = false;
    QList<TllSFSFile> files;
    store.ListFiles(files, 2);
    for (const TllSFSFile& file : std::as_const(files))
        store.Approve(file.Folder, file.Name, file.Date, QStringLiteral("máshol"));
    // A result of 0 means that exactly one version was listed and handled. Anything else makes the
    // calling test stop, because its store was not in the expected state.
    return files.size() == 1 ? 0 : 1;
});

// Works like the approving job but takes the version out. It needs a version in force, so the test
// runs it after the approval.
const bool checkedOutElsewhere = otherworkstation::Register("sfsmanager.checkout", [] {
    TllSFS store(QDir(PrgIni().DataDir).filePath(kSharedStore), SFSVersionControl, 7, 42, 2,
                 QStringLiteral("Nagy Béla"));
    store.ShowProgress = false;
    QList<TllSFSFile> files;
    store.ListFiles(files, 2);
    for (const TllSFSFile& file : std::as_const(files))
        store.CheckOut(file.Folder, file.Name, file.Date, QStringLiteral("máshol"));
    return files.size() == 1 ? 0 : 1;
});

// Two rounds follow the same pattern: the window has the action enabled from its old listing, the
// other user acts first, and the user's command is then refused. The refusal must also refresh the
// tree, and the second round relies on that, since aCheckOut becomes enabled only once the window
// has seen the approval.
TEST_F(SFSManagerTest, AVersionChangedByAnotherWorkstationIsToldAndShownAsItStands)
{
    auto setup = StoreAs(kSharedStore, SFSVersionControl);
    AddTo(*setup, kRoot, QStringLiteral("a.txt"), "a");
    Open(kSharedStore);
    window_.FocusNode(kRoot, QStringLiteral("a.txt"));
    ASSERT_TRUE(Action("aApprove")->isEnabled());
    ASSERT_EQ(otherworkstation::Run("sfsmanager.approve"), 0);

    // The comment is asked for before the store refuses, so both an input answer and a box answer
    // are needed. Had the comment not been asked for, the fixture would report its answer as left
    // over.
    answerer_.Answer(mrOk);
    AnswerInputs({QStringLiteral("itt is")});
    Action("aApprove")->trigger();
    ASSERT_EQ(answerer_.Boxes().size(), 1U);
    EXPECT_EQ(answerer_.LastBox().Text, QStringLiteral("A művelet nem végrehajtható!"));
    ASSERT_NE(window_.FocusedFile(), nullptr);
    EXPECT_EQ(window_.FocusedFile()->Status, SFSInForce) << "the tree was read again";
    QList<TllSFSLog> logs;
    // Filtered by the kind of entry, so a second approval slipping through would show as two
    // entries.
    window_.Store()->ListLogs(logs, kRoot, QStringLiteral("a.txt"), window_.FocusedFile()->Date, 0,
                              SFSLogApproved);
    EXPECT_EQ(logs.size(), 1) << "approved once";

    ASSERT_TRUE(Action("aCheckOut")->isEnabled());
    ASSERT_EQ(otherworkstation::Run("sfsmanager.checkout"), 0);
    WhenModal<QFileDialog>([this](QFileDialog* dialog) {
        dialog->setDirectory(sources_.path());
        dialog->selectFile(QStringLiteral("a.txt"));
        QMetaObject::invokeMethod(dialog, "accept");
        AnswerInputs({QStringLiteral("én is")});
    });
    answerer_.Answer(mrOk);
    Action("aCheckOut")->trigger();
    // The boxes are counted over the whole test: one from the refused approval and one from the
    // refused check-out.
    ASSERT_EQ(answerer_.Boxes().size(), 2U);
    EXPECT_EQ(answerer_.LastBox().Text, QStringLiteral("A művelet nem végrehajtható!"));
    ASSERT_NE(window_.FocusedFile(), nullptr);
    EXPECT_EQ(window_.FocusedFile()->Status, SFSCheckedOut);
    // Both users wanted the version, so the status alone would not show who got it. User 2 must be
    // on record, which is also why user 1 may neither give it back nor check it in.
    EXPECT_EQ(window_.Store()->LastCheckerOut(kRoot, QStringLiteral("a.txt"), window_.FocusedFile()->Date), 2);
    EXPECT_TRUE(EnabledOf({"aUndoCheckOut", "aCheckIn"}).isEmpty()) << "another user's check-out";
    // The two constants exist for their initialisers, which register the jobs before the tests
    // run. Naming them here keeps the compiler from reporting them as unused.
    Q_UNUSED(approvedElsewhere);
    Q_UNUSED(checkedOutElsewhere);
}

} // namespace
} // namespace sfsmanagertest

#include "SFSManager_test.moc"
