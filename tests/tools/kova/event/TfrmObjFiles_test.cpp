// "Állományok" of a project or area and the file dialog: the rows read from
// the disk, links removed and changed, the recent files.
#include "tests/tools/kova/event/EventWindowsFixture.h"
#include "tests/kit/WhenModal.h"

#include "base/core/TPrfStdDialogs.h"
#include "tools/kova/common/KovaListRoutines.h"
#include "tools/kova/data/EKovaException.h"
#include "tools/kova/data/KovaProjects.h"
#include "tools/kova/event/TfrmFiles.h"
#include "tools/kova/event/TfrmObjFiles.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

using namespace kova::common;
using namespace kova::data;
using kova::event::TfrmFiles;
using kova::event::TfrmObjFiles;

// Each test gets a folder of its own with one real file, jelen.txt. Other names under the folder
// are used without being created, so the windows meet both files that exist and files that don't.
class FilesWindowTest : public KovaEventWindowsTest {
protected:
    void SetUp() override
    {
        KovaEventWindowsTest::SetUp();
        ASSERT_TRUE(folder_.isValid());
        present_ = folder_.filePath("jelen.txt");
        QFile file(present_);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Five bytes, the size the list is expected to show. The file object is closed at the end
        // of SetUp, so the content is on the disk when a window reads it.
        file.write("12345");
    }
    TKovaProjects Projects() { return TKovaProjects(com_->DM()); }
    // Stores folder and name separately, then links the new file row to the area. Neither step
    // here needs the file to exist on the disk.
    int LinkToArea(const QString& fullName)
    {
        const int fileId = Projects().InsertFile(QFileInfo(fullName).path(), QFileInfo(fullName).fileName(), "");
        Projects().AddAreaFile(area_, fileId);
        return fileId;
    }
    // The area's list window shown, acted on, then closed.
    void WithAreaFiles(const std::function<void(TfrmObjFiles*)>& act)
    {
        // Set by the callback, so a list window that never opened fails the test instead of
        // skipping its checks.
        bool ran = false;
        WhenModal<TfrmObjFiles>([&](TfrmObjFiles* window) {
            act(window);
            ran = true;
            window->reject();
        });
        com_->Windows.ShowAreaFiles(area_, "Szerviz");
        EXPECT_TRUE(ran);
    }
    // Gives null when no row has the name, which the tests use both to find a row and to see that
    // one has gone.
    static QTreeWidgetItem* Row(TfrmObjFiles* window, const QString& name)
    {
        const QList<QTreeWidgetItem*> rows = window->List()->findItems(name, Qt::MatchExactly);
        return rows.isEmpty() ? nullptr : rows.front();
    }

    // The folder and what is in it are removed when the fixture object is destroyed.
    QTemporaryDir folder_;
    QString present_;
};

TEST_F(FilesWindowTest, RowsShowWhatTheDiskHoldsAMissingFileNoSizeOrTime)
{
    LinkToArea(present_);
    // This file is linked but never created, so the list has a row for it with nothing to read
    // from the disk.
    LinkToArea(folder_.filePath("eltunt.doc"));
    WithAreaFiles([&](TfrmObjFiles* window) {
        EXPECT_EQ(window->windowTitle(), "Állományok");
        ASSERT_EQ(window->List()->topLevelItemCount(), 2);
        QTreeWidgetItem* present = Row(window, "jelen.txt");
        ASSERT_NE(present, nullptr);
        EXPECT_EQ(present->text(FileSizeColumn), "5");
        EXPECT_FALSE(present->text(FileTimeColumn).isEmpty());
        // The list shows the folder with the platform's separators, so it is turned back to
        // slashes before comparing.
        EXPECT_EQ(QDir::fromNativeSeparators(present->text(FileFolderColumn)), QDir(folder_.path()).path());
        QTreeWidgetItem* missing = Row(window, "eltunt.doc");
        ASSERT_NE(missing, nullptr);
        EXPECT_EQ(missing->text(FileSizeColumn), QString());
        EXPECT_EQ(missing->text(FileTimeColumn), QString());
        // The first row is selected; with none the path is refused.
        EXPECT_NE(window->List()->currentItem(), nullptr);
        EXPECT_TRUE(window->Action("aOpen")->isEnabled());
        // With no current row the actions on a link are disabled, and asking for the path throws
        // instead of giving an empty one.
        window->List()->setCurrentItem(nullptr);
        EXPECT_FALSE(window->Action("aDelete")->isEnabled());
        try {
            window->SelectedFullPath();
            // Reached only if nothing was thrown; without it a missing exception would pass
            // unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const EKovaException& error) {
            EXPECT_EQ(error.Message(), "Nincs kiválasztott állomány");
        }
    });
}

// One file row is linked to both the area and the project. Deleting it in the area's list must
// remove the ARFILES link only and leave the file with its PRFILES link.
TEST_F(FilesWindowTest, DeletingALinkKeepsTheFileForTheOthers)
{
    const int fileId = LinkToArea(present_);
    Projects().AddProjectFile(project_, fileId);
    WithAreaFiles([&](TfrmObjFiles* window) {
        window->List()->setCurrentItem(Row(window, "jelen.txt"));
        window->Action("aDelete")->trigger();
        EXPECT_EQ(window->List()->topLevelItemCount(), 0);
    });
    EXPECT_EQ(Int("SELECT COUNT(*) FROM kova.ARFILES WHERE AreaID = ?", {area_}), 0);
    EXPECT_EQ(Int("SELECT COUNT(*) FROM kova.FILES WHERE ID = ?", {fileId}), 1);
    EXPECT_EQ(Int("SELECT COUNT(*) FROM kova.PRFILES WHERE PrID = ? AND FileID = ?", {project_, fileId}), 1);
}

// Two attempts on the same link: the first names a file the area already has and must change
// nothing, the second names a new file and must replace the link.
TEST_F(FilesWindowTest, ChangingALinkReplacesItAndADuplicateChangesNothing)
{
    const QString other = folder_.filePath("masik.txt");
    LinkToArea(present_);
    const int otherId = LinkToArea(other);
    const QStringList tables{"FILES", "ARFILES", "PRFILES"};
    // Taken after both links are made and compared once the list is closed, so a file row or link
    // added before the refusal would show up.
    const QStringList before = Dump(tables);
    WithAreaFiles([&](TfrmObjFiles* window) {
        window->List()->setCurrentItem(Row(window, "jelen.txt"));
        // The inner callback waits for the file dialog that aModify opens from within the list
        // window's own callback, so it must be set before the action is triggered.
        WhenModal<TfrmFiles>([&](TfrmFiles* dialog) {
            EXPECT_EQ(dialog->windowTitle(), "Állomány módosítása");
            EXPECT_EQ(dialog->FileName(), present_);
            dialog->findChild<QComboBox*>("cbFile")->setEditText(other);
            dialog->findChild<QPushButton*>("btnOk")->click();
        });
        window->Action("aModify")->trigger();
        ASSERT_FALSE(boxes_.Boxes().empty());
        EXPECT_EQ(boxes_.LastBox().Text, "Duplikált hivatkozás ugyanarra az állományra");
        EXPECT_NE(Row(window, "jelen.txt"), nullptr);
    });
    EXPECT_EQ(Dump(tables), before);

    // This name is not on the disk either; the dialog accepts it all the same, and the list shows
    // its row.
    const QString renamed = folder_.filePath("uj.txt");
    WithAreaFiles([&](TfrmObjFiles* window) {
        window->List()->setCurrentItem(Row(window, "jelen.txt"));
        WhenModal<TfrmFiles>([&](TfrmFiles* dialog) {
            dialog->findChild<QComboBox*>("cbFile")->setEditText(renamed);
            dialog->findChild<QLineEdit*>("edNote")->setText("átnevezve");
            dialog->findChild<QPushButton*>("btnOk")->click();
        });
        window->Action("aModify")->trigger();
        QTreeWidgetItem* row = Row(window, "uj.txt");
        ASSERT_NE(row, nullptr);
        // The row must carry the ID of the new file, as later actions on it would otherwise reach
        // the old one.
        EXPECT_EQ(FileRowID(row), Projects().FindFileID(renamed));
    });
    const int renamedId = Projects().FindFileID(renamed);
    ASSERT_GE(renamedId, 0);
    EXPECT_EQ(Projects().GetFileNotes(renamedId), "átnevezve");
    // Still two links, one to the renamed file and one to masik.txt, so the old link was replaced
    // and not just joined by a third.
    EXPECT_EQ(Int("SELECT COUNT(*) FROM kova.ARFILES WHERE AreaID = ?", {area_}), 2);
    EXPECT_EQ(Int("SELECT COUNT(*) FROM kova.ARFILES WHERE AreaID = ? AND FileID = ?", {area_, renamedId}), 1);
    EXPECT_EQ(Int("SELECT COUNT(*) FROM kova.ARFILES WHERE AreaID = ? AND FileID = ?", {area_, otherId}), 1);
}

TEST_F(FilesWindowTest, ANewLinkComesFromTheDialogAndJoinsTheList)
{
    WithAreaFiles([&](TfrmObjFiles* window) {
        WhenModal<TfrmFiles>([&](TfrmFiles* dialog) {
            EXPECT_EQ(dialog->windowTitle(), "Új állomány");
            auto* ok = dialog->findChild<QPushButton*>("btnOk");
            // No file is given yet, so OK is off; typing a path is enough to turn it on.
            EXPECT_FALSE(ok->isEnabled());
            dialog->findChild<QComboBox*>("cbFile")->setEditText(present_);
            EXPECT_TRUE(ok->isEnabled());
            ok->click();
        });
        window->Action("aNew")->trigger();
        EXPECT_NE(Row(window, "jelen.txt"), nullptr);
    });
    const int fileId = Projects().FindFileID(present_);
    EXPECT_EQ(Int("SELECT COUNT(*) FROM kova.ARFILES WHERE AreaID = ? AND FileID = ?", {area_, fileId}), 1);
}

// Eleven files are set and ten kept: 11 stands first, 2 last and 1 has dropped out. Setting 5
// again moves it to the front without a second entry.
TEST_F(FilesWindowTest, TheRecentFilesKeepTenTheLatestFirst)
{
    // The request has no file name at first, so the first dialog adds no entry of its own to the
    // list.
    TKovaFileLinkRequest request;
    {
        TfrmFiles dialog(*com_, request, nullptr);
        for (int number = 1; number <= 11; ++number)
            dialog.SetFile(QStringLiteral("/dok/%1.doc").arg(number));
        // A name of spaces only is not taken up; otherwise it would stand at the front and push
        // out /dok/2.doc.
        dialog.SetFile(QStringLiteral("  "));
        ASSERT_EQ(dialog.RecentFiles().size(), 10);
        EXPECT_EQ(dialog.RecentFiles().front(), "/dok/11.doc");
        EXPECT_EQ(dialog.RecentFiles().back(), "/dok/2.doc");
        dialog.SetFile(QStringLiteral("/dok/5.doc"));
        EXPECT_EQ(dialog.RecentFiles().size(), 10);
        EXPECT_EQ(dialog.RecentFiles().front(), "/dok/5.doc");
        EXPECT_EQ(dialog.RecentFiles().count("/dok/5.doc"), 1);
    }
    // Kept for the next dialog, which starts with its own file on top.
    request.FileName = "/dok/uj.doc";
    // The list passes from the closed dialog to this one. Its own file goes on top, 5 moves to
    // second place, and the tenth entry, /dok/2.doc, falls off the end.
    TfrmFiles next(*com_, request, nullptr);
    ASSERT_EQ(next.RecentFiles().size(), 10);
    EXPECT_EQ(next.RecentFiles().at(0), "/dok/uj.doc");
    EXPECT_EQ(next.RecentFiles().at(1), "/dok/5.doc");
    EXPECT_FALSE(next.RecentFiles().contains("/dok/2.doc"));
}
