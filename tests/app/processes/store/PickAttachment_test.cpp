// Picking a registry item's attachment: the kind decided or asked, a new
// store named after the box in its target folder, and the import window
// that takes a file from the source folder, copies it without overwriting
// and marks the processed ones.
#include "tests/app/processes/store/StoreFixture.h"

#include "app/processes/rules/FiledFiles.h"
#include "app/processes/store/PickAttachment.h"
#include "app/processes/store/TFrmPrmImport.h"
#include "app/processes/store/TfrmSFSSelect.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrgIni.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QPointer>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

#include <functional>
#include <memory>

namespace {

using namespace storetest;
using processes::TAttachmentKind;
using processes::TFrmPrmImport;
using processes::TfrmSFSSelect;

// Checks how an attachment name is chosen, at two levels. The first tests call PickAttachment
// through Pick and let TModalWatch answer the windows that block it; the ImportTest ones show the
// import dialog non-modally and click its buttons themselves. Both work between the temporary
// folders source_ and target_, which are new for each test. The file list is filled while events
// are processed, so a file has to be waited for before it can be selected. The ddmdefault
// parameter is shared state that tests change and TearDown puts back.
constexpr int32_t kBox = 9911;
// The filing number that goes into a new store's name, as in "tar-12.ddm".
constexpr int kFiling = 12;

// Every modal window that comes up is recorded by its object name and
// handed to the answer, which must close it.
class TModalWatch {
public:
    // The timer keeps firing inside the nested event loop of a modal window, which is how a
    // blocked call gets answered from the same thread. The watch must therefore be made before
    // that call and outlive it.
    explicit TModalWatch(std::function<void(QWidget*)> answer) : answer_(std::move(answer))
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr || modal == last_)
                return;
            // Set before the answer runs, because an answer may process events itself, as the wait
            // in Select does, and the window must count as handled by then.
            last_ = modal;
            shown.push_back(modal->objectName());
            answer_(modal);
        });
        timer_.start();
    }
    QStringList shown;

private:
    std::function<void(QWidget*)> answer_;
    QTimer timer_;
    // Guarded: the next modal may be made where the last one lay.
    QPointer<QWidget> last_;
};

// The cast is unchecked, so the modal windows that reach this answer have to be dialogs.
void Reject(QWidget* modal)
{
    static_cast<QDialog*>(modal)->reject();
}

// Opening for writing cuts an existing file to nothing first. The bytes are on disk when the
// helper returns, since the QFile closes as it goes out of scope.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A missing file reads as empty, just like an empty one, so a comparison with non-empty bytes also
// proves that the file exists.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Returns at once when the condition already holds, otherwise processes events for up to five
// seconds. The condition is asked once more at the end, so a change made by the last round of
// events still counts.
bool WaitFor(const std::function<bool()>& done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// Reads the first column of the rows below the view's root index, so the result is what the dialog
// lists at this moment and may still be incomplete while a folder loads.
QStringList Listed(const TFrmPrmImport& dialog)
{
    QStringList names;
    const QAbstractItemModel* model = dialog.ShellListView->model();
    const QModelIndex root = dialog.ShellListView->rootIndex();
    for (int row = 0; row < model->rowCount(root); ++row)
        names << model->index(row, 0, root).data().toString();
    return names;
}

// Waits for the name to be listed, makes its row current and then checks what the dialog itself
// reports as selected. The slash in the comparison keeps "xlevel.txt" from passing for
// "level.txt".
bool Select(TFrmPrmImport& dialog, const QString& name)
{
    if (!WaitFor([&] { return Listed(dialog).contains(name); }))
        return false;
    const QAbstractItemModel* model = dialog.ShellListView->model();
    const QModelIndex root = dialog.ShellListView->rootIndex();
    for (int row = 0; row < model->rowCount(root); ++row)
        if (model->index(row, 0, root).data().toString() == name)
            dialog.ShellListView->setCurrentIndex(model->index(row, 0, root));
    return dialog.SelectedFile().endsWith(u'/' + name);
}

class PickAttachmentTest : public StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        savedDefault_ = Sysr().ddmdefault;
        window_ = std::make_unique<TStoreWindow>();
        ASSERT_TRUE(source_.isValid() && target_.isValid());
    }
    void TearDown() override
    {
        // The window goes before the base fixture is torn down, and the parameter is put back so
        // that a changed value does not reach the next test.
        window_.reset();
        Sysr().ddmdefault = savedDefault_;
        StoreTest::TearDown();
    }
    // QTemporaryDir gives the path without a closing slash; with it added, a file name can be
    // appended directly.
    QString Target() const { return target_.path() + u'/'; }
    // The box name and the source folder are padded with blanks on purpose. The results expected
    // from it have none: " Tár " with filing 12 becomes "tar-12.ddm".
    bool Pick(QString& name, const QString& targetFolder)
    {
        return processes::PickAttachment(*window_, name, QStringLiteral(" Tár "), -1, kFiling, kBox,
                                         QStringLiteral("  ") + source_.path() + QStringLiteral("  "),
                                         targetFolder);
    }

    QTemporaryDir source_;
    QTemporaryDir target_;
    std::unique_ptr<TStoreWindow> window_;

private:
    bool savedDefault_ = false;
};

// Only the last extension decides: "/a/b.ddm.txt" is a plain file. A name without an extension,
// such as "level", counts as no attachment, and a blank after "X.Ddm" does not hide the store.
TEST_F(PickAttachmentTest, TheKindComesFromTheExtensionAndAStoreFromDdmInAnyCase)
{
    const struct {
        const char* name;
        TAttachmentKind kind;
    } cases[] = {
        {"", TAttachmentKind::None},           {"  ", TAttachmentKind::None},
        {"level", TAttachmentKind::None},      {"level.doc", TAttachmentKind::File},
        {"/a/b.ddm.txt", TAttachmentKind::File}, {"x.ddm", TAttachmentKind::Store},
        {"X.DDM", TAttachmentKind::Store},     {"/a/b/X.Ddm ", TAttachmentKind::Store},
    };
    for (const auto& c : cases)
        EXPECT_EQ(processes::AttachmentKind(QString::fromUtf8(c.name)), c.kind) << c.name;
}

// A versioned box, or the parameter, makes a new attachment a store without
// a question: named after the box and the filing number, or the next free
// number when that file exists.
TEST_F(PickAttachmentTest, ANewAttachmentIsAStoreWithoutAQuestionWhenTheBoxOrTheParameterSaysSo)
{
    const struct {
        uint8_t versioned;
        bool ddmdefault;
        bool taken;
        const char* expected;
    } cases[] = {
        {1, false, false, "tar-12.ddm"},
        {1, false, true, "tar-13.ddm"},
        {0, true, false, "tar-12.ddm"},
    };
    int32_t box = kBox;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        // Each round starts with an empty target folder. With "tar-12.ddm" left over from an
        // earlier round, the third one would get "tar-13.ddm" instead of the name it expects.
        QDir(Target()).removeRecursively();
        QDir().mkpath(Target());
        StoreBox(++box, kStoreRights, c.versioned);
        Sysr().ddmdefault = c.ddmdefault;
        if (c.taken)
            WriteFile(Target() + QStringLiteral("tar-12.ddm"), "foglalt");
        // No window is expected here. Should one come up, it is rejected so that the call returns,
        // and the check on shown then fails with its name.
        TModalWatch watch(Reject);
        QString name;
        ASSERT_TRUE(processes::PickAttachment(*window_, name, QStringLiteral(" Tár "), -1, kFiling, box,
                                              source_.path(), QStringLiteral(" ") + Target() + u' '));
        EXPECT_TRUE(watch.shown.isEmpty()) << watch.shown.join(u',').toStdString();
        EXPECT_EQ(name, Target() + QLatin1String(c.expected));
        EXPECT_TRUE(QFileInfo::exists(name));
        if (c.taken) {
            // The file that held the number keeps its bytes, so the new store was made beside it
            // and not over it.
            EXPECT_EQ(ReadFile(Target() + QStringLiteral("tar-12.ddm")), "foglalt");
        }
    }
}

// An item's window is modal: a store it opens for the item takes the input
// until it is closed, or nothing in it could be used meanwhile. Opened beside
// the plain windows, it stays non-modal.
TEST_F(PickAttachmentTest, AStoreOpenedFromAModalWindowTakesTheInputAndBesideThePlainWindowsItDoesNot)
{
    StoreBox(kBox, kStoreRights, 1);
    QString name;
    ASSERT_TRUE(Pick(name, Target()));
    EXPECT_TRUE(window_->isVisible());
    EXPECT_EQ(window_->windowModality(), Qt::NonModal);
    window_->close();

    QDialog item;
    bool storeTookTheInput = false;
    // exec() blocks, so the inner pick is queued beforehand and runs once the dialog's event loop
    // has started. The result is noted while the store is still open; afterwards the store closes
    // and reject() ends exec().
    QTimer::singleShot(0, &item, [&] {
        QString second;
        EXPECT_TRUE(Pick(second, Target()));
        storeTookTheInput = window_->isVisible() && QApplication::activeModalWidget() == window_.get();
        window_->close();
        item.reject();
    });
    item.exec();
    EXPECT_TRUE(storeTookTheInput);

    // The name still holds the first store, so this pick opens an existing one. It shows that the
    // modality is chosen anew at each opening and does not stick from the modal round.
    ASSERT_TRUE(Pick(name, Target()));
    EXPECT_EQ(window_->windowModality(), Qt::NonModal);
}

// Blanks count as no attachment, so the question comes up. Choosing a file leads on to the import
// window, which the watch rejects: Pick still returns true then and the name keeps its blanks.
// Only cancelling the question itself gives false.
TEST_F(PickAttachmentTest, WithoutVersionControlTheKindIsAskedAndItsAnswerFollowed)
{
    StoreBox(kBox, kStoreRights, 0);
    struct {
        int answer;  // -1 Pardon
        bool result;
        QStringList shown;
        bool store;
    } cases[] = {
        {-1, false, {QStringLiteral("frmSFSSelect")}, false},
        {0, true, {QStringLiteral("frmSFSSelect"), QStringLiteral("FrmPrmImport")}, false},
        {1, true, {QStringLiteral("frmSFSSelect")}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // The import window is no TfrmSFSSelect, so the cast gives null and it is rejected as
        // well. That is how the round with answer 0 ends.
        TModalWatch watch([&](QWidget* modal) {
            auto* question = qobject_cast<TfrmSFSSelect*>(modal);
            if (question == nullptr || c.answer < 0)
                return Reject(modal);
            (c.answer == 1 ? question->RbStore : question->RbFile)->setChecked(true);
            question->BtnRendben->click();
        });
        QString name = QStringLiteral("  ");
        EXPECT_EQ(Pick(name, Target()), c.result);
        EXPECT_EQ(watch.shown, c.shown);
        EXPECT_EQ(name, c.store ? Target() + QStringLiteral("tar-12.ddm") : QStringLiteral("  "));
    }
}

// The box is versioned, yet an existing name with an ordinary extension goes straight to the
// import, without a question or a new store. The window gets the source folder without the blanks
// Pick adds, and the target folder with its closing slash.
TEST_F(PickAttachmentTest, AnOrdinaryFileOpensTheImportAtOnceOnTheBoxFolders)
{
    StoreBox(kBox, kStoreRights, 1);
    WriteFile(source_.filePath(QStringLiteral("level.doc")), "levél");
    QString from, to;
    TModalWatch watch([&](QWidget* modal) {
        auto* import = qobject_cast<TFrmPrmImport*>(modal);
        if (import == nullptr)
            return Reject(modal);
        from = import->SioFrom->Text();
        to = import->SioTo->Text();
        // One of the two branches has to close the dialog, otherwise Pick would never return.
        // XButton5 attaches the file where it lies, hence the source path expected below.
        if (Select(*import, QStringLiteral("level.doc")))
            import->XButton5->click();
        else
            import->reject();
    });
    QString name = QStringLiteral("regi.doc");
    ASSERT_TRUE(Pick(name, Target()));
    EXPECT_EQ(watch.shown, QStringList{QStringLiteral("FrmPrmImport")});
    EXPECT_EQ(from, source_.path());
    EXPECT_EQ(to, Target());
    EXPECT_EQ(name, source_.filePath(QStringLiteral("level.doc")));
}

// A folder of blanks counts as missing. The exception must come before anything is changed: the
// name stays empty and the window holds no store.
TEST_F(PickAttachmentTest, ANewStoreNeedsTheTargetFolderAndNothingIsMadeWithoutIt)
{
    StoreBox(kBox, kStoreRights, 1);
    QString name;
    try {
        Pick(name, QStringLiteral("   "));
        FAIL() << "no target folder was accepted";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Nincs megadva a doboz célkönyvtára!"));
    }
    EXPECT_TRUE(name.isEmpty());
    EXPECT_EQ(window_->Store(), nullptr);
}

// The name alone settles the kind, so no question appears although the box is not versioned. The
// path keeps its capitals, and the empty target folder shows that no new store was made.
TEST_F(PickAttachmentTest, AStoreNameInCapitalsOpensThatStoreAndStays)
{
    StoreBox(kBox, kStoreRights, 0);
    const QString path = MakeStore("X.DDM", kBox);
    TModalWatch watch(Reject);
    QString name = path;
    ASSERT_TRUE(Pick(name, Target()));
    EXPECT_TRUE(watch.shown.isEmpty());
    EXPECT_EQ(name, path);
    ASSERT_NE(window_->Store(), nullptr);
    EXPECT_EQ(window_->Store()->FileName(), path);
    EXPECT_TRUE(QDir(Target()).entryList(QDir::Files).isEmpty());
}

class ImportTest : public PickAttachmentTest {
protected:
    // The folders are filled in before the dialog is shown, so the first listing already belongs
    // to them.
    void Show(const QString& from, const QString& to)
    {
        dialog_->SioFrom->SetText(from);
        dialog_->SioTo->SetText(to);
        dialog_->show();
    }
    void SetUp() override
    {
        PickAttachmentTest::SetUp();
        dialog_ = std::make_unique<TFrmPrmImport>();
    }
    void TearDown() override
    {
        // The dialog is destroyed while the window, the folders and the base fixture still exist.
        dialog_.reset();
        PickAttachmentTest::TearDown();
    }
    std::unique_ptr<TFrmPrmImport> dialog_;
};

// The folder shown is the cleaned form of the root, without a closing slash. Selecting a file
// written there proves that the root is really listed and not merely named.
TEST_F(ImportTest, AnEmptySourceFolderShowsTheInstallationRoot)
{
    WriteFile(installation_.RootDir() + QStringLiteral("gyoker.txt"), "x");
    Show(QStringLiteral("  "), QString());
    EXPECT_EQ(dialog_->SioFrom->Text(), QDir::cleanPath(PrgIni().RootDir));
    EXPECT_TRUE(Select(*dialog_, QStringLiteral("gyoker.txt")));
}

// Blanks count as no folder, so the copy button stays disabled for "   " as for an empty text.
// Each text gets a dialog of its own, which keeps the rounds independent.
TEST_F(ImportTest, CopyAndAttachNeedsATargetFolder)
{
    for (const char* to : {"", "   "}) {
        TFrmPrmImport dialog;
        dialog.SioTo->SetText(QString::fromLatin1(to));
        dialog.show();
        EXPECT_FALSE(dialog.BtnMasol->isEnabled()) << '"' << to << '"';
    }
    Show(source_.path(), Target());
    EXPECT_TRUE(dialog_->BtnMasol->isEnabled());
}

// The target folder is typed with a blank on either side, and the resulting path must have
// neither. Both files are read at the end because this is a copy: the source has to remain.
TEST_F(ImportTest, CopyingTakesTheFileNameIntoTheTargetFolderAndAttachesTheCopy)
{
    WriteFile(source_.filePath(QStringLiteral("level.txt")), "levél");
    Show(source_.path(), QStringLiteral(" ") + target_.path() + u' ');
    ASSERT_TRUE(Select(*dialog_, QStringLiteral("level.txt")));
    dialog_->BtnMasol->click();
    EXPECT_EQ(dialog_->result(), QDialog::Accepted);
    EXPECT_EQ(dialog_->ResultFile(), target_.filePath(QStringLiteral("level.txt")));
    EXPECT_EQ(ReadFile(dialog_->ResultFile()), "levél");
    EXPECT_EQ(ReadFile(source_.filePath(QStringLiteral("level.txt"))), "levél");
}

// The two files differ in content, so reading both afterwards shows that neither replaced the
// other. After the message the dialog stays open with no result, and another file can still be
// chosen.
TEST_F(ImportTest, CopyingOntoAnExistingNameIsRefusedAndLeavesBothFiles)
{
    const QString source = source_.filePath(QStringLiteral("level.txt"));
    const QString target = target_.filePath(QStringLiteral("level.txt"));
    WriteFile(source, "új");
    WriteFile(target, "régi");
    Show(source_.path(), target_.path());
    ASSERT_TRUE(Select(*dialog_, QStringLiteral("level.txt")));
    dialog_->BtnMasol->click();
    ASSERT_FALSE(boxes_.Boxes().empty());
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Hiba az állomány másolásakor: %1 -> %2").arg(source, target));
    EXPECT_TRUE(dialog_->isVisible());
    EXPECT_TRUE(dialog_->ResultFile().isEmpty());
    EXPECT_EQ(ReadFile(source), "új");
    EXPECT_EQ(ReadFile(target), "régi");
}

// No target folder is given, since attaching in place copies nothing and needs none.
TEST_F(ImportTest, AttachTakesTheFullPathWhereTheFileLies)
{
    WriteFile(source_.filePath(QStringLiteral("kep.png")), "kép");
    Show(source_.path(), QString());
    ASSERT_TRUE(Select(*dialog_, QStringLiteral("kep.png")));
    dialog_->XButton5->click();
    EXPECT_EQ(dialog_->result(), QDialog::Accepted);
    EXPECT_EQ(dialog_->ResultFile(), source_.filePath(QStringLiteral("kep.png")));
}

// The processed mark moves the file to the other list; its mode, read-only
// here, stays as it was.
TEST_F(ImportTest, HidingMarksTheFileProcessedAndLeavesItsMode)
{
    const QString path = source_.filePath(QStringLiteral("level.txt"));
    WriteFile(path, "levél");
    WriteFile(source_.filePath(QStringLiteral("tabla.xls")), "tábla");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadUser);
    // The mode is read back instead of reusing the flags just set, because the file system may
    // report it with other flags than those requested.
    const QFile::Permissions before = QFile::permissions(path);
    Show(source_.path(), QString());
    ASSERT_TRUE(Select(*dialog_, QStringLiteral("level.txt")));
    dialog_->XButton3->click();
    EXPECT_TRUE(processes::HasProcessedMark(path));
    EXPECT_TRUE(WaitFor([&] { return !Listed(*dialog_).contains(QStringLiteral("level.txt")); }));
    // The second file must still be listed. Without it, a list that was merely empty during a
    // refresh would pass for one that hides the marked file.
    EXPECT_EQ(Listed(*dialog_), QStringList{QStringLiteral("tabla.xls")});
    dialog_->RbFeldolgozott->setChecked(true);
    EXPECT_TRUE(WaitFor([&] { return Listed(*dialog_) == QStringList{QStringLiteral("level.txt")}; }));
    EXPECT_EQ(QFile::permissions(path), before);
    EXPECT_EQ(ReadFile(path), "levél");
}

TEST_F(ImportTest, TheButtonsDoNothingWithoutASelectedFile)
{
    WriteFile(source_.filePath(QStringLiteral("level.txt")), "levél");
    Show(source_.path(), target_.path());
    // Waiting for the file first makes sure that the missing selection, and not an empty list, is
    // what the buttons meet. The target folder is filled in too, so the copy button is enabled and
    // its click has an effect to hold back.
    ASSERT_TRUE(WaitFor([&] { return Listed(*dialog_).contains(QStringLiteral("level.txt")); }));
    dialog_->ShellListView->setCurrentIndex({});
    for (TXButton* button : {dialog_->XButton2, dialog_->XButton3, dialog_->BtnMasol, dialog_->XButton5})
        button->click();
    EXPECT_TRUE(dialog_->isVisible());
    EXPECT_TRUE(dialog_->ResultFile().isEmpty());
    EXPECT_FALSE(processes::HasProcessedMark(source_.filePath(QStringLiteral("level.txt"))));
    EXPECT_TRUE(QDir(target_.path()).isEmpty());
    EXPECT_TRUE(boxes_.Boxes().empty());
}

// The source folder's drop-down takes the chosen folder and lists it; a
// cancelled choice keeps the folder.
TEST_F(ImportTest, TheSourceFolderDropDownListsTheChosenFolder)
{
    WriteFile(target_.filePath(QStringLiteral("masik.txt")), "x");
    Show(source_.path(), QString());
    boxes_.AnswerFolder(target_.path());
    dialog_->SioFrom->OnDropDownClick(dialog_->SioFrom);
    EXPECT_EQ(dialog_->SioFrom->Text(), target_.path());
    EXPECT_TRUE(Select(*dialog_, QStringLiteral("masik.txt")));
    // No second folder answer was queued, so this call is the cancelled choice and the text must
    // stay as the first one left it.
    dialog_->SioFrom->OnDropDownClick(dialog_->SioFrom);
    EXPECT_EQ(dialog_->SioFrom->Text(), target_.path());
}

// A store is viewed read-only in a window of the dialog, whatever the case
// of its extension.
TEST_F(ImportTest, ViewingAStoreOpensItReadOnly)
{
    StoreBox(kBox, kStoreRights, 0);
    const QString path = MakeStore("LEVEL.DDM", kBox);
    const QString copy = source_.filePath(QStringLiteral("LEVEL.DDM"));
    ASSERT_TRUE(QFile::copy(path, copy));
    Show(source_.path(), QString());
    ASSERT_TRUE(Select(*dialog_, QStringLiteral("LEVEL.DDM")));
    dialog_->XButton2->click();
    TfrmSFSManager* shown = nullptr;
    // The viewer is not handed out by the dialog, so it is looked up among the top-level windows.
    // The fixture's own window has the same type and is left out, as are hidden ones.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* manager = qobject_cast<TfrmSFSManager*>(window); manager && manager != window_.get() && manager->isVisible())
            shown = manager;
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->StoreFile(), copy);
    // Read-only shows here as both switches being off: files can be neither added nor deleted.
    for (TSFSManagerSwitch which : {TSFSManagerSwitch::AllowAddFile, TSFSManagerSwitch::AllowDelete})
        EXPECT_FALSE(shown->Allowed(which));
}

} // namespace
