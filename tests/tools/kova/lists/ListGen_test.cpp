// "Listakészítő" as the module opens it: lists made, saved, reopened and
// restored with the desktop, the edits kept across node switches, and a
// list run into the program's list sheet.
#include "tests/tools/kova/windowkit/KovaWindowFixture.h"

#include "base/sheet/TF1Book6.h"
#include "tests/kit/WhenModal.h"
#include "tools/kova/lists/TfrmFilters.h"
#include "tools/kova/lists/TfrmListGen.h"
#include "tools/kova/module/KovaModule.h"
#include "tools/kova/sheet/TfrmBook.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using namespace kova::lists;
using namespace Qt::StringLiterals;

namespace {

// Fixture for the list generator. Each test gets a new fixture object, and so its own window
// set-up and its own temporary folder for list files.
class ListGenTest : public KovaWindowTest {
protected:
    void SetUp() override
    {
        KovaWindowTest::SetUp();
        // Comes after the base set-up and before a test asks Com().Windows for the generator,
        // which this call makes available.
        kova::module::InstallKovaWindows(Com());
    }

    // The module's one window, made on the first request.
    TfrmListGen* Window()
    {
        Com().Windows.ShowListGenerator();
        // findChildren searches the owner's whole object tree. With no generator, or with two, the
        // result is null, so the callers' ASSERT_NE also catches a window made twice.
        const auto windows = Owner()->findChildren<TfrmListGen*>();
        return windows.size() == 1 ? windows.first() : nullptr;
    }

    QString Path(const QString& name) const { return folder_.filePath(name); }

    QTemporaryDir folder_;
};

TEST_F(ListGenTest, TheWindowIsMadeOnceAndHiddenWhenClosed)
{
    TfrmListGen* window = Window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), u"Listakészítő"_s);
    window->close();
    EXPECT_FALSE(window->isVisible());
    // The same pointer shows that close() only hid the window and did not delete it. Window() asks
    // for it to be shown again, which the next line relies on.
    EXPECT_EQ(Window(), window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->Action(u"aProcess"_s)->shortcut(), QKeySequence(Qt::Key_F10));
    EXPECT_FALSE(window->Action(u"aProcess"_s)->isEnabled()) << "only on a list";
}

TEST_F(ListGenTest, ANewListIsNamedByTheInputBoxAndItsEditsSurviveANodeSwitch)
{
    TfrmListGen* window = Window();
    ASSERT_NE(window, nullptr);
    // The answer is set up before trigger(), because the input box runs modally and trigger()
    // returns only after it has been answered.
    WhenModal<QInputDialog>([](QInputDialog* input) {
        EXPECT_EQ(input->windowTitle(), u"Új lista"_s);
        input->setTextValue(u"  Projektek  "_s);
        input->accept();
    });
    window->Action(u"aNewProjectList"_s)->trigger();
    ASSERT_NE(window->SelectedList(), nullptr);
    // The blanks typed around the name are gone: "  Projektek  " is stored as "Projektek".
    EXPECT_EQ(window->SelectedList()->Name, u"Projektek"_s);
    EXPECT_EQ(window->lvFields->topLevelItemCount(), 9);
    EXPECT_EQ(window->cbGroup->itemText(0), u"(Nincs)"_s);
    EXPECT_EQ(window->Status[1]->text(), u"Módosítva"_s);

    window->edListName->setText(u"Állapot szerint"_s);
    window->cbGroup->setCurrentIndex(1);
    window->cbSort->setCurrentIndex(4);
    // A column's check box is its visibility, and the text in tree column 1 is its width. Both are
    // changed, on different rows, so that each is seen to survive by itself.
    window->lvFields->topLevelItem(3)->setCheckState(0, Qt::Unchecked);
    window->lvFields->topLevelItem(0)->setText(1, u"150"_s);
    QTreeWidgetItem* first = window->Tree->currentItem();
    // The new list becomes the current node, so the page's controls are refilled: the 9 project
    // columns give way to the 11 area columns. The first list's edits must be in its own node by
    // then.
    window->NewNamedList(AreaList, u"Területek"_s);
    EXPECT_EQ(window->lvFields->topLevelItemCount(), 11);
    // What the page shows after this can only come from the first node's data, since the controls
    // held the area list in between.
    window->Tree->setCurrentItem(first);
    EXPECT_EQ(first->text(0), u"Állapot szerint"_s);
    EXPECT_EQ(window->edListName->text(), u"Állapot szerint"_s);
    EXPECT_EQ(window->cbGroup->currentIndex(), 1);
    EXPECT_EQ(window->cbSort->currentIndex(), 4);
    EXPECT_EQ(window->lvFields->topLevelItem(3)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(window->lvFields->topLevelItem(0)->text(1), u"150"_s);

    // An empty name makes no list.
    WhenModal<QInputDialog>([](QInputDialog* input) {
        // Only blanks, so nothing is left once the name is trimmed. The root keeps its two
        // children, the project list and the area list.
        input->setTextValue(u"   "_s);
        input->accept();
    });
    window->Action(u"aNewReportList"_s)->trigger();
    EXPECT_EQ(window->Root->childCount(), 2);
}

TEST_F(ListGenTest, AnEventListWithFormColumnsSavesAsKvlAndReopensEqual)
{
    Exec(u"INSERT INTO kova.FORMS (ID, VerID, Name, OwnerID, Status) VALUES (1, 1, 'Szerviz', 1, 0)"_s);
    Exec(u"INSERT INTO kova.FMFIELDS (ID, FormID, VerID, FdType, Caption) VALUES (5, 1, 1, 2, 'Darab')"_s);
    TfrmListGen* window = Window();
    ASSERT_NE(window, nullptr);
    window->NewNamedList(ReportList, u"Szerviz"_s);
    WhenModal<TfrmFormField>([](TfrmFormField* dialog) {
        // MatchRecursive is needed because the fields sit below other nodes in the tree. first()
        // needs a match, so the FORMS and FMFIELDS rows above must exist before the dialog opens.
        dialog->Tree->findItems(u"Darab"_s, Qt::MatchRecursive).first()->setCheckState(0, Qt::Checked);
        dialog->btnOk->click();
    });
    window->Action(u"aAddFormField"_s)->trigger();
    // An event list has 15 columns of its own, at indexes 0 to 14. The form's column is appended
    // at index 15 with a width of 80.
    ASSERT_EQ(window->lvFields->topLevelItemCount(), 16);
    EXPECT_EQ(window->lvFields->topLevelItem(15)->text(0), u"Darab"_s);
    EXPECT_EQ(window->lvFields->topLevelItem(15)->text(1), u"80"_s);
    window->lvFields->topLevelItem(2)->setCheckState(0, Qt::Unchecked);

    const QString bare = Path(u"szerviz"_s);
    WhenModal<QFileDialog>([bare](QFileDialog* dialog) {
        // The name has no extension and the filter takes every file, so the ".kvl" of the saved
        // name does not come from the filter chosen.
        dialog->selectNameFilter(u"Minden állomány (*)"_s);
        dialog->selectFile(bare);
        // accept() is a protected slot of QFileDialog, so it is called by name through the
        // meta-object.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    window->Action(u"aSaveAs"_s)->trigger();
    const QString saved = bare + u".kvl"_s;
    ASSERT_TRUE(QFile::exists(saved));
    EXPECT_EQ(window->SelectedList()->FileName, saved);
    EXPECT_FALSE(window->SelectedList()->Modified);
    EXPECT_EQ(window->RecentFiles().first(), saved);

    // Open again: asked first; No adds nothing, Yes a second node.
    Boxes().Answer(mrNo);
    window->OpenList(saved);
    EXPECT_EQ(Boxes().LastBox().Text, u"%1 állományt már betöltötte. Kívánja újra megnyitni?"_s.arg(saved));
    EXPECT_EQ(window->Root->childCount(), 1);
    Boxes().Answer(mrYes);
    window->OpenList(saved);
    ASSERT_EQ(window->Root->childCount(), 2);
    // Child 0 is the list that was saved from memory, child 1 the one read back from the file.
    // Equal captions, flags and widths mean that the file carries the form's column too.
    const TListNodeData* a = window->ListOf(window->Root->child(0));
    const TListNodeData* b = window->ListOf(window->Root->child(1));
    EXPECT_EQ(b->Captions, a->Captions);
    EXPECT_EQ(b->Visible, a->Visible);
    EXPECT_EQ(b->Widths, a->Widths);
    EXPECT_EQ(b->Name, a->Name);
    // Column 2 was unchecked before saving. Without this check two lists holding nothing but
    // defaults would also compare equal.
    EXPECT_FALSE(b->Visible[2]);
}

TEST_F(ListGenTest, TheDesktopComesBackWithoutTheFilesDeletedMeanwhile)
{
    const QString kept = Path(u"marad.kvl"_s);
    const QString gone = Path(u"torolt.kvl"_s);
    SaveListFile(NewListDefinition(ProjectList, u"Marad"_s), kept);
    SaveListFile(NewListDefinition(AreaTypeList, u"Törölt"_s), gone);
    {
        // The block ends the first window's life before the second is made, so what the second
        // shows was stored and is not shared in memory.
        TfrmListGen window(Com(), Owner());
        EXPECT_TRUE(window.cbSaveDesktop->isChecked());
        window.OpenList(kept);
        // Opened last, so it stands before the kept file in the recent files. Restoring the kept
        // file moves that one to the front, and the deleted file stays in the list behind it.
        window.OpenList(gone);
        // This list has no file to be reopened from. Of the three lists only the kept one can come
        // back, which gives the count of 1 below.
        window.NewNamedList(AreaList, u"Mentetlen"_s);
    }
    QFile::remove(gone);
    TfrmListGen again(Com(), Owner());
    ASSERT_EQ(again.Root->childCount(), 1);
    EXPECT_EQ(again.ListOf(again.Root->child(0))->FileName, kept);
    EXPECT_EQ(again.Tree->currentItem(), again.Root);
    // Reopening put the restored file first.
    EXPECT_EQ(again.RecentFiles(), (QStringList{kept, gone}));
}

TEST_F(ListGenTest, ProcessingRefusesAListWithoutColumnsAndAUserList)
{
    TfrmListGen* window = Window();
    ASSERT_NE(window, nullptr);
    window->NewNamedList(ReportList, u"Üres"_s);
    window->Action(u"aSelectNone"_s)->trigger();
    window->Action(u"aProcess"_s)->trigger();
    EXPECT_EQ(Boxes().LastBox().Text, u"Legalább egy mezőt ki kell választania"_s);
    window->NewNamedList(UserList, u"Felhasználók"_s);
    window->Action(u"aSelectAll"_s)->trigger();
    // One shown column set by hand gets the list past the check for at least one field, so that
    // the refusal is about the kind.
    window->SelectedList()->Visible = {true};  // a user list has no columns to check
    window->SelectedList()->Captions = {u"Név"_s};
    window->SelectedList()->Widths = {80};
    window->Action(u"aProcess"_s)->trigger();
    EXPECT_EQ(Boxes().LastBox().Text, u"Érvénytelen listatípus"_s);
    // A refused list must not leave an empty sheet window behind.
    EXPECT_TRUE(window->findChildren<kova::sheet::TfrmBook*>().isEmpty());
}

TEST_F(ListGenTest, F10RunsTheListIntoANewSheetWithItsFormColumn)
{
    Exec(u"INSERT INTO kova.FORMS (ID, VerID, Name, OwnerID, Status) VALUES (1, 1, 'Szerviz', 1, 0)"_s);
    Exec(u"INSERT INTO kova.FMFIELDS (ID, FormID, VerID, FdType, Caption) VALUES (5, 1, 1, 2, 'Darab')"_s);
    const int project = AddProject(u"Alfa"_s);
    const int report = AddReport(project, AddArea(project, u"Terület"_s), u"Javítás"_s);
    Exec(u"UPDATE kova.REPORTS SET FormID = 1, FmVer = 1 WHERE ID = ?"_s, {report});
    // Ties the value 42 to the event through RpID and to the form's field through FieldID 5. The
    // event itself points to the form and its version through FormID and FmVer.
    Exec(u"INSERT INTO kova.RPFIELDS (ID, RpID, FieldID, ValInt) VALUES (1, ?, 5, 42)"_s, {report});
    TfrmListGen* window = Window();
    ASSERT_NE(window, nullptr);
    window->NewNamedList(ReportList, u"Javítások"_s);
    window->Action(u"aSelectNone"_s)->trigger();
    window->lvFields->topLevelItem(1)->setCheckState(0, Qt::Checked);
    // Puts the checks made on the page into the node before the node's data is edited. ShowNode
    // below brings the added column back to the page, so that page and node agree when the list is
    // run.
    window->StoreNode(window->Tree->currentItem());
    TListNodeData* list = window->SelectedList();
    // Captions, Visible and Widths are parallel: entry i of each describes column i, so a column
    // is added to all three.
    list->Captions << u"Darab"_s;
    list->Visible.push_back(true);
    list->Widths.push_back(80);
    window->ShowNode(window->Tree->currentItem());
    window->Action(u"aProcess"_s)->trigger();
    const auto books = window->findChildren<kova::sheet::TfrmBook*>();
    ASSERT_EQ(books.size(), 1);
    kova::sheet::TfrmBook* book = books.first();
    EXPECT_EQ(book->windowTitle(), u"Javítások"_s);
    EXPECT_TRUE(book->isVisible());
    // The heading and the event below the date, title and two empty rows.
    EXPECT_EQ(book->F1Book().Text(2, 1), u"Javítások"_s);
    QStringList rows;
    // Row 1 is the date, row 2 the title, rows 3 and 4 are empty, so the heading is in row 5 and
    // the event in row 6. Shown columns are numbered from 1 without gaps: field 1 goes to column 1
    // and the form's field 15 to column 2.
    for (int row = 5; row <= 6; ++row)
        rows << book->F1Book().Text(row, 1) + u'|' + book->F1Book().Text(row, 2);
    EXPECT_EQ(rows, (QStringList{u"Tárgy|Darab"_s, u"Javítás|42"_s}));
    book->close();
}

}  // namespace

namespace {

TEST_F(ListGenTest, ClosingAModifiedListAsksAndARecentFileGoneIsSaid)
{
    TfrmListGen* window = Window();
    ASSERT_NE(window, nullptr);
    const QString path = Path(u"mentett.kvl"_s);
    SaveListFile(NewListDefinition(AreaList, u"Mentett"_s), path);
    window->OpenList(path);
    window->NewNamedList(ProjectList, u"Új"_s);
    // Counts the boxes so far. The refused close adds one; the check for boxes + 1 further down
    // shows that closing the unmodified list added none.
    const int boxes = int(Boxes().Boxes().size());
    // A modified list asks; No keeps it.
    Boxes().Answer(mrNo);
    window->Action(u"aClose"_s)->trigger();
    EXPECT_EQ(Boxes().LastBox().Text, u"Biztosan be akarja zárni a kijelölt listát? (Új)"_s);
    EXPECT_EQ(window->Root->childCount(), 2);
    // One just opened goes without a question.
    window->Tree->setCurrentItem(window->Root->child(0));
    window->Action(u"aClose"_s)->trigger();
    EXPECT_EQ(int(Boxes().Boxes().size()), boxes + 1);
    EXPECT_EQ(window->Root->childCount(), 1);
    Boxes().Answer(mrYes);
    window->Action(u"aCloseAll"_s)->trigger();
    EXPECT_EQ(Boxes().LastBox().Text, u"Biztosan be akarja zárni a megnyitott listákat?"_s);
    EXPECT_EQ(window->Root->childCount(), 0);
    EXPECT_EQ(window->Tree->currentItem(), window->Root);

    // The root page's link to a recent file that went.
    QFile::remove(path);
    // Shows the root page again after the file was deleted. The link is still there, so its target
    // is looked for only when the link is used.
    window->ShowNode(window->Root);
    auto* link = window->findChild<QLabel*>(u"lnkRecent0"_s);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->text().contains(u"mentett.kvl"_s), true);
    EXPECT_EQ(link->toolTip(), path);
    emit link->linkActivated(u"open"_s);
    EXPECT_EQ(Boxes().LastBox().Text, u"%1 file not found"_s.arg(path));
    EXPECT_EQ(window->Root->childCount(), 0);
}

}  // namespace
