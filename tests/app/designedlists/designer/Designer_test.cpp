// DES01 opened by its menu code after a demo login: the list commands, the
// edit commands with their undo, and the cell parameters of every template.
#include "app/designedlists/TDesignWindowCom.h"
#include "app/designedlists/TfrmDesExport.h"
#include "app/designedlists/TfrmDesImport.h"
#include "app/designedlists/TfrmFuncNote.h"
#include "app/designedlists/designer/TfrmDesFloat.h"
#include "app/designedlists/designer/TfrmDesMain.h"
#include "app/designedlists/engine/TDM.h"
#include "base/core/Exceptions.h"
#include "base/helpers/UserRegIni.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetview/TSheetView.h"
#include "base/containers/TfrmList.h"
#include "base/controls/TXButton.h"
#include "tests/app/mainform/DemoLoginFixture.h"
#include "tests/kit/WhenModal.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QAction>
#include <QToolButton>
#include <QTreeWidget>

using namespace designedlists;

namespace {

// Opens the designer in a logged-in demo session and works on it through its commands, its menus
// and its store. A test typically opens the window, saves a list with templates, runs a command,
// compares sheet, undo list and stored templates, and closes the window. Answers to message boxes
// are queued in boxes_ before the call that asks, because that call does not return until it has
// its answer.
class DesignerTest : public DemoLoginTest {
protected:
    // The window goes at once, its changes left unsaved.
    void Close(TfrmDesMain* designer)
    {
        // An unmodified window closes without a question, so an answer is queued only when one
        // will be used.
        if (designer->Book().Modified())
            boxes_.Answer(mrNo);
        designer->close();
        // Closing leaves the deletion to a deferred event. Sending it here destroys the window
        // now, so the pointer must not be used after Close, and the next Run starts with a new
        // window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    TfrmDesMain* Open()
    {
        LoggedIn();
        auto* designer = Run<TfrmDesMain>("DES01");
        // ASSERT_NE cannot be used in a function that returns a value, so the tests repeat the
        // check with it before they use the pointer.
        EXPECT_NE(designer, nullptr);
        return designer;
    }
    // A saved list with templates "A" and "B" holding parameters in the cells.
    int32_t SaveListWithTemplates(TfrmDesMain& designer, const QString& name,
                                  const std::vector<std::pair<int, int>>& cells)
    {
        designer.Book().SetEntry(1, 1, QStringLiteral("~Cím"));
        boxes_.Answer(mrNo);  // no templates to copy
        // The list is saved first so that it has an id when the templates are stored under it.
        designer.SaveListUnder(name);
        TDesignCom& engine = designer.Engine();
        for (const char* templateName : {"A", "B"}) {
            engine.NewTemplate();
            // The id is asked for anew in each round, after the previous template was saved, so A
            // and B get different ones.
            engine.TemplateId = designer.Store().NextTemplateId();
            engine.TemplateName = QString::fromUtf8(templateName);
            for (auto [row, col] : cells) {
                TCellData cell;
                cell.Row = row;
                cell.Col = col;
                // The text names its own cell, for example "2/3" for row 2, column 3.
                cell.Altalanos = QStringLiteral("%1/%2").arg(row).arg(col);
                engine.SetCellData(cell);
            }
            engine.SaveTemplate();
        }
        return engine.ListId;
    }
    // "row,col" of every parameter record of every template, by template name.
    std::map<QString, QStringList> TemplateCells(TfrmDesMain& designer)
    {
        // Reads from the store and not from the template open in the engine, so it shows what was
        // really saved, for all templates of the list. A template without parameters gets no
        // entry, because the entry is created with its first cell. Cells come out column by
        // column, which the expected lists of the tests have to follow.
        std::map<QString, QStringList> result;
        TDM& dm = designer.Store();
        for (const auto& [name, id] : dm.TemplateNames(designer.Engine().ListId)) {
            QString templateName;
            schema::LISTMP_Record record{};
            TCellTable cells;
            dm.LoadTemplate(designer.Engine().ListId, id, templateName, record, cells);
            for (const auto& [position, cell] : cells)
                result[name] << QStringLiteral("%1,%2").arg(cell.Row).arg(cell.Col);
        }
        return result;
    }
};

TEST_F(DesignerTest, OpensUntitledWithoutARecentListOrWithADeletedOne)
{
    TfrmDesMain* designer = Open();
    ASSERT_NE(designer, nullptr);
    EXPECT_EQ(designer->windowTitle(), QStringLiteral("Jelentés tervező - Névtelen"));
    EXPECT_EQ(designer->Engine().ListId, -1);
    // The tool window is hidden, the function panel lists every function.
    EXPECT_FALSE(designer->FloatWindow()->isVisible());
    EXPECT_EQ(designer->FunctionList()->topLevelItemCount(), int(designer->Engine().Functions().size()));

    const int32_t id = SaveListWithTemplates(*designer, QStringLiteral("Havi"), {});
    EXPECT_EQ(designer->windowTitle(), QStringLiteral("Jelentés tervező - Havi"));
    // Opening makes it the newest recent list.
    designer->OpenList(id);
    Close(designer);
    // The session is still logged in, so the window is run directly and not through Open, which
    // would log in again.
    TfrmDesMain* again = Run<TfrmDesMain>("DES01");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Engine().ListId, id);
    EXPECT_EQ(again->Book().Entry(1, 1), QStringLiteral("~Cím"));

    // Deleting the open list leaves an empty untitled sheet.
    again->DeleteList(id);
    EXPECT_EQ(again->windowTitle(), QStringLiteral("Jelentés tervező - Névtelen"));
    EXPECT_EQ(again->Book().Entry(1, 1), QString());
    Close(again);
    // The newest recent list is now a deleted one; the window has to start untitled and not fail
    // on it.
    TfrmDesMain* third = Run<TfrmDesMain>("DES01");
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->Engine().ListId, -1);
    Close(third);
}

TEST_F(DesignerTest, SavingUnderAnotherListsNameReplacesItsWorkbookAndKeepsItsIdAndTemplates)
{
    TfrmDesMain* designer = Open();
    ASSERT_NE(designer, nullptr);
    const int32_t other = SaveListWithTemplates(*designer, QStringLiteral("Régi"), {{2, 2}});
    // Lets go of the saved list, so the next save is that of an untitled sheet under a name
    // already taken.
    designer->NewList();
    designer->Book().SetEntry(3, 3, QStringLiteral("~Új tartalom"));
    boxes_.Answer(mrYes);  // replace it
    designer->SaveListUnder(QStringLiteral("Régi"));
    EXPECT_EQ(designer->Engine().ListId, other);
    // The save took over the existing list and did not add a second one of the same name.
    EXPECT_EQ(designer->Store().ListNames().size(), 1u);
    EXPECT_EQ(TemplateCells(*designer), (std::map<QString, QStringList>{{"A", {"2,2"}}, {"B", {"2,2"}}}));
    TF1Book6 stored;
    QString name;
    designer->Store().LoadList(stored, other, name);
    EXPECT_EQ(stored.Entry(3, 3), QStringLiteral("~Új tartalom"));
    // The old caption is gone: the workbook was replaced as a whole and not merged with the new
    // one.
    EXPECT_EQ(stored.Entry(1, 1), QString());
    Close(designer);
}

TEST_F(DesignerTest, InsertingAFunctionNameAppendsItAndUndoRestores)
{
    TfrmDesMain* designer = Open();
    ASSERT_NE(designer, nullptr);
    // Undo is the first item of the edit menu.
    QAction* undo = designer->findChild<QMenu*>(QStringLiteral("mnuEdit"))->actions().value(0);
    ASSERT_NE(undo, nullptr);
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_EQ(undo->text(), QStringLiteral("Visszavonás"));
    TF1Book6& book = designer->Book();
    // Setting the entry directly on the book is not recorded for undo. That is why a single undo
    // empties the list further down.
    book.SetEntry(2, 2, QStringLiteral("1+"));
    book.SetSelection(2, 2, 2, 2);
    designer->InsertFunctionName(QStringLiteral("SzamlaEgyenleg"));
    EXPECT_EQ(book.Entry(2, 2), QStringLiteral("1+SzamlaEgyenleg"));
    // The menu is not shown in this test, so its caption and state must be kept current by the
    // change itself and not by opening the menu.
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_EQ(undo->text(), QStringLiteral("Visszavonás (Szövegváltozás)"));
    undo->trigger();
    EXPECT_EQ(book.Entry(2, 2), QStringLiteral("1+"));
    EXPECT_FALSE(designer->Undo().CanUndo());
    EXPECT_FALSE(undo->isEnabled());
    Close(designer);
}

TEST_F(DesignerTest, CaptionsMarkOnlyPlainTexts)
{
    TfrmDesMain* designer = Open();
    ASSERT_NE(designer, nullptr);
    TF1Book6& book = designer->Book();
    // Entries beginning with "=" or "~" stay as they are; any other text gets a "~" in front.
    const std::pair<const char*, const char*> cells[] = {
        {"=A1", "=A1"}, {"~Cím", "~Cím"}, {"Összesen", "~Összesen"}};
    for (int i = 0; i < 3; ++i)
        book.SetEntry(1, i + 2, QString::fromUtf8(cells[i].first));
    book.SetSelection(1, 2, 1, 4);
    designer->MakeCaptions();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(book.Entry(1, i + 2), QString::fromUtf8(cells[i].second)) << cells[i].first;
    designer->UndoLast();
    EXPECT_EQ(book.Entry(1, 4), QStringLiteral("Összesen"));
    // The command is offered over a plain text only.
    book.SetActiveCell(1, 4);
    // The undo above has turned (1,4) back into a plain text, while (1,3) holds a caption.
    EXPECT_TRUE(designer->CaptionsEnabled());
    book.SetActiveCell(1, 3);
    EXPECT_FALSE(designer->CaptionsEnabled());
    Close(designer);
}

TEST_F(DesignerTest, CutAnsweredYesRemovesTheCellsParametersInEveryTemplate)
{
    TfrmDesMain* designer = Open();
    ASSERT_NE(designer, nullptr);
    SaveListWithTemplates(*designer, QStringLiteral("Kivágás"), {{2, 2}, {3, 3}, {5, 5}});
    TF1Book6& book = designer->Book();
    // Covers the parameters at (2,2) and (3,3) and leaves out the one at (5,5).
    book.SetSelection(2, 2, 3, 3);
    boxes_.Answer(mrNo);
    designer->CutCells();
    // The answer no keeps the parameters. They are still in the selected range, so the second cut
    // asks again.
    EXPECT_EQ(TemplateCells(*designer)["A"], (QStringList{"2,2", "3,3", "5,5"}));
    boxes_.Answer(mrYes);
    designer->CutCells();
    EXPECT_EQ(TemplateCells(*designer), (std::map<QString, QStringList>{{"A", {"5,5"}}, {"B", {"5,5"}}}));
    EXPECT_EQ(designer->Undo().UndoDescription(), QStringLiteral("Kivágás"));
    Close(designer);
}

TEST_F(DesignerTest, RowAndColumnCommandsMoveEveryTemplateAndUndoMovesThemBack)
{
    struct Case {
        const char* name;
        TfrmDesMain::TLineCommand command;
        QStringList after;  // of template A
    };
    // Parameters at rows 2, 3, 5 in column 2 and at column 4 of row 1;
    // rows 3 to 4 (or columns 2 to 3) selected.
    const Case cases[] = {
        {"two rows inserted", TfrmDesMain::InsertRow, {"2,2", "5,2", "7,2", "1,4"}},
        {"two rows deleted", TfrmDesMain::DeleteRow, {"2,2", "3,2", "1,4"}},
        {"two columns inserted", TfrmDesMain::InsertColumn, {"2,4", "3,4", "5,4", "1,6"}},
        {"two columns deleted", TfrmDesMain::DeleteColumn, {"1,2"}},
    };
    TfrmDesMain* designer = Open();
    ASSERT_NE(designer, nullptr);
    SaveListWithTemplates(*designer, QStringLiteral("Sorok"), {{2, 2}, {3, 2}, {5, 2}, {1, 4}});
    const auto before = TemplateCells(*designer);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool rows = c.command == TfrmDesMain::InsertRow || c.command == TfrmDesMain::DeleteRow;
        // The selection runs to the last column or row, so whole lines are selected.
        if (rows)
            designer->Book().SetSelection(3, 1, 4, TF1Book6::kMaxCol);
        else
            designer->Book().SetSelection(1, 2, TF1Book6::kMaxRow, 3);
        designer->LineCommand(c.command);
        EXPECT_EQ(TemplateCells(*designer)["B"], c.after);
        // Undoing in each round gives every case the same starting state. It also has to bring
        // back the parameters that a deletion dropped, in both templates.
        designer->UndoLast();
        EXPECT_EQ(TemplateCells(*designer), before);
    }
    Close(designer);
}

TEST_F(DesignerTest, ReopeningARecentListOverChangesAsksTheSaveQuestion)
{
    TfrmDesMain* designer = Open();
    ASSERT_NE(designer, nullptr);
    const int32_t id = SaveListWithTemplates(*designer, QStringLiteral("Újra"), {});
    designer->Book().SetEntry(4, 4, QStringLiteral("~változás"));
    // Yes saves before the list is loaded again, so the new entry comes back from the stored
    // workbook and the sheet counts as unmodified.
    boxes_.Answer(mrYes);
    designer->OpenRecent(id);
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Kívánja menteni a listán végzett módosításokat?"));
    EXPECT_EQ(designer->Book().Entry(4, 4), QStringLiteral("~változás"));
    EXPECT_FALSE(designer->Book().Modified());
    Close(designer);
}

TEST_F(DesignerTest, TheToolWindowFollowsTheRegistryAndRunsTheDesignersCommands)
{
    TfrmDesMain* designer = Open();
    ASSERT_NE(designer, nullptr);
    // With no value in the registry yet, the tool window is horizontal.
    EXPECT_TRUE(designer->FloatWindow()->Horizontal());
    Close(designer);
    // Written after the first window has gone, so nothing it stores can replace the value.
    WriteUserRegString(QStringLiteral("FloatingHorizontal"), QStringLiteral("0"));
    TfrmDesMain* again = Run<TfrmDesMain>("DES01");
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->FloatWindow()->Horizontal());
    again->Book().SetEntry(3, 1, QStringLiteral("x"));
    again->Book().SetSelection(3, 1, 3, 1);
    // The selected row 3 gets an empty row before it, which pushes the "x" down to row 4. The
    // button takes the same path as the menu command, so the step is in the designer's undo list.
    again->FloatWindow()->Button(11)->click();  // insert row
    EXPECT_EQ(again->Book().Entry(4, 1), QStringLiteral("x"));
    EXPECT_EQ(again->Undo().UndoDescription(), QStringLiteral("Sor beszúrás"));
    again->FloatWindow()->SetHorizontal(true);
    Close(again);
    // The layout set in the open window must be in the registry once that window has closed.
    EXPECT_EQ(ReadUserRegString(QStringLiteral("FloatingHorizontal"), QString()), QStringLiteral("1"));
}

} // namespace

namespace {

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives the same empty result as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(DesignerTest, AFailedSaveLeavesTheListHeaderTheWorkbookAndTheOpenListAsTheyWere)
{
    TfrmDesMain* designer = Open();
    ASSERT_NE(designer, nullptr);
    const int32_t other = SaveListWithTemplates(*designer, QStringLiteral("Másik"), {});
    // Path, content and list names are noted before the attempt, to be compared after it.
    const QString path = designer->Store().WorkbookPathOfList(other);
    const QByteArray workbook = FileBytes(path);
    const auto before = designer->Store().ListNames();
    designer->NewList();
    designer->Book().SetEntry(2, 2, QStringLiteral("~más"));
    // The workbook cannot be written beside the old one.
    ASSERT_TRUE(QDir().mkpath(path + QStringLiteral(".new")));
    boxes_.Answer(mrYes);
    EXPECT_THROW(designer->SaveListUnder(QStringLiteral("Másik")), EBorvikaException);
    EXPECT_EQ(designer->Store().ListNames(), before);
    EXPECT_EQ(designer->Store().WorkbookPathOfList(other), path);
    EXPECT_EQ(FileBytes(path), workbook);
    // The untitled sheet may take over the other list's id only once the save has succeeded. After
    // a failure it must still be untitled, or later commands would act on the other list.
    EXPECT_EQ(designer->Engine().ListId, -1);
    EXPECT_EQ(designer->windowTitle(), QStringLiteral("Jelentés tervező - Névtelen"));
    // Removed again so that the closing window finds the store as it was.
    QDir().rmdir(path + QStringLiteral(".new"));
    Close(designer);
}

} // namespace

namespace {

TEST_F(DesignerTest, AStyleFromTheFormatMenuIsAppliedAndUndoneAndTheMenusFollowTheCatalogue)
{
    TfrmDesMain* designer = Open();
    ASSERT_NE(designer, nullptr);
    const int32_t id = designer->Styles().NewStyle(QStringLiteral("Vastag"));
    // This is a copy; the changes reach the catalogue with StoreStyle.
    TBookStyleRec style = designer->Styles().ReadStyle(id);
    // Bold is on with -1, and the cells then report it as true.
    style.Font.Bold = -1;
    style.Font.Size = 14;
    designer->Styles().StoreStyle(style);
    // The catalogue was changed behind the designer's back, so the menus have to be rebuilt by
    // hand here.
    designer->RebuildStyleMenus();
    auto* styles = designer->findChild<QMenu*>(QStringLiteral("mnuStyles"));
    ASSERT_NE(styles, nullptr);
    QStringList captions;
    QAction* bold = nullptr;
    for (QAction* item : styles->actions()) {
        captions << item->text();
        if (item->text() == QStringLiteral("Vastag"))
            bold = item;
    }
    // The edit command and a separator, whose text is empty, come first, followed by the styles of
    // the catalogue.
    EXPECT_EQ(captions, (QStringList{"Szerkesztés...", "", "Normál", "Vastag"}));
    ASSERT_NE(bold, nullptr);

    TF1Book6& book = designer->Book();
    book.SetEntry(2, 2, QStringLiteral("~Cím"));
    book.SetSelection(2, 2, 2, 3);
    bold->trigger();
    EXPECT_TRUE(book.CellStyle(2, 3).Bold);
    EXPECT_EQ(book.CellStyle(2, 2).FontSize, 14);
    // Applying a style changes several aspects at once but is recorded as one composite step, so a
    // single undo restores both cells and leaves the text alone.
    EXPECT_EQ(designer->Undo().UndoDescription(), QStringLiteral("Összetett módosítás"));
    designer->UndoLast();
    EXPECT_FALSE(book.CellStyle(2, 3).Bold);
    EXPECT_FALSE(book.CellStyle(2, 2).Bold);
    EXPECT_EQ(book.Entry(2, 2), QStringLiteral("~Cím"));
    Close(designer);
}

} // namespace

namespace {

TEST_F(DesignerTest, EscapeGivesUpTypingBeforeItClosesTheWindow)
{
    TfrmDesMain* designer = Open();
    ASSERT_NE(designer, nullptr);
    // QPointer becomes null when the window is destroyed, which a plain pointer could not show.
    QPointer<TfrmDesMain> window = designer;
    designer->activateWindow();
    designer->View()->setFocus();
    designer->View()->StartEditing(QStringLiteral("gépel"));
    ASSERT_TRUE(designer->View()->IsEditing());
    QAction* quit = nullptr;
    // The item is found by its caption and triggered directly, without sending a key press.
    for (QAction* item : designer->findChild<QMenu*>(QStringLiteral("mnuFunctions"))->actions())
        if (item->text() == QStringLiteral("&Kilépés"))
            quit = item;
    ASSERT_NE(quit, nullptr);
    // The first trigger only ends the editing: the typed text is dropped and cell (1,1) stays
    // empty. The second finds no editing to end and closes the window. Nothing was modified, so no
    // answer is queued.
    quit->trigger();
    EXPECT_FALSE(designer->View()->IsEditing());
    EXPECT_TRUE(designer->isVisible());
    EXPECT_EQ(designer->Book().Entry(1, 1), QString());
    quit->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

} // namespace

namespace {

TEST_F(DesignerTest, TheCataloguesFunctionGoesIntoEverySelectedCell)
{
    TfrmDesMain* designer = Open();
    ASSERT_NE(designer, nullptr);
    QTreeWidget* list = designer->FunctionList();
    const QList<QTreeWidgetItem*> found = list->findItems(QStringLiteral("Nev"), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    list->setCurrentItem(found.front());
    // Selecting a function is enough to show it in the label; nothing is inserted until it is
    // activated.
    EXPECT_EQ(designer->findChild<QLabel*>(QStringLiteral("lbFunc"))->text(), QStringLiteral("Nev"));
    designer->Book().SetSelection(1, 1, 2, 1);
    // Adds a second, separate area. Cell (3,1) lies in neither, so it must stay empty.
    designer->Book().AddSelection(4, 3, 4, 3);
    // Stands in for activating the item in the list with the mouse or keyboard.
    emit list->itemActivated(found.front(), 0);
    for (auto [row, col] : {std::pair{1, 1}, {2, 1}, {4, 3}})
        EXPECT_EQ(designer->Book().Entry(row, col), QStringLiteral("Nev")) << row << "," << col;
    EXPECT_EQ(designer->Book().Entry(3, 1), QString());
    // One text change a cell: three undos bring all back.
    for (int i = 0; i < 3; ++i)
        designer->UndoLast();
    EXPECT_EQ(designer->Book().Entry(1, 1), QString());
    EXPECT_FALSE(designer->Undo().CanUndo());
    Close(designer);
}

TEST_F(DesignerTest, TheGeneralFormatsSetTheirKindAndEachIsUndone)
{
    TfrmDesMain* designer = Open();
    ASSERT_NE(designer, nullptr);
    TF1Book6& book = designer->Book();
    book.SetSelection(1, 1, 2, 2);
    // Kind 0 comes last, so it has to clear a format that is really there.
    for (int kind : {1, 2, 3, 4, 0}) {
        SCOPED_TRACE(kind);
        designer->SetGeneralFormat(kind);
        EXPECT_EQ(designer->Undo().UndoDescription(), QStringLiteral("Formátum"));
        // The format is read at the active cell, and (2,2) is the far corner of the range. Moving
        // there gives up the selection, so it is set again for the next kind.
        book.SetActiveCell(2, 2);
        const QString format = book.NumberFormat();
        EXPECT_EQ(kind == 0, format.isEmpty());
        book.SetSelection(1, 1, 2, 2);
    }
    // One undo for each of the five kinds leads back to the unformatted cells.
    for (int i = 0; i < 5; ++i)
        designer->UndoLast();
    book.SetActiveCell(2, 2);
    EXPECT_EQ(book.NumberFormat(), QString());
    Close(designer);
}

} // namespace

namespace {

// Picks the item of the list window with that text and confirms.
void ChooseInList(const QString& text)
{
    // Only sets up the handler, so it must be called before the command that opens the list
    // window. The text is captured by value because the handler runs after this function has
    // returned.
    WhenModal<TfrmList>([text](TfrmList* form) {
        const QList<QTreeWidgetItem*> items = form->List->findItems(text, Qt::MatchExactly);
        // Leaves the handler only. The window is then not confirmed from here, and the test counts
        // as failed.
        ASSERT_EQ(items.size(), 1);
        form->List->setCurrentItem(items.front());
        form->BtnRendben1->click();
    });
}

TEST_F(DesignerTest, TheOpenAndInsertDialogsActOnTheChosenItem)
{
    TfrmDesMain* designer = Open();
    ASSERT_NE(designer, nullptr);
    const int32_t first = SaveListWithTemplates(*designer, QStringLiteral("Első"), {});
    designer->NewList();
    // This entry is only in the second list, so its absence later shows that the first list's
    // workbook was loaded.
    designer->Book().SetEntry(5, 5, QStringLiteral("~második"));
    SaveListWithTemplates(*designer, QStringLiteral("Második"), {});
    ChooseInList(QStringLiteral("Első"));
    designer->OpenListAsked();
    EXPECT_EQ(designer->Engine().ListId, first);
    EXPECT_EQ(designer->Book().Entry(5, 5), QString());
    EXPECT_EQ(designer->windowTitle(), QStringLiteral("Jelentés tervező - Első"));

    designer->Book().SetEntry(3, 3, QStringLiteral("2*"));
    designer->Book().SetActiveCell(3, 3);
    ChooseInList(QStringLiteral("Konstans"));
    designer->InsertFunctionAsked();
    // The chosen function is appended to what the cell holds, just as when its name is inserted
    // directly.
    EXPECT_EQ(designer->Book().Entry(3, 3), QStringLiteral("2*Konstans"));
    Close(designer);
}

// "Import..." and "Export..." of the designer open the list exchange windows
// over the designer's own engine.
TEST_F(DesignerTest, ImportAndExportOpenTheListExchangeWindows)
{
    TfrmDesMain* designer = Open();
    ASSERT_NE(designer, nullptr);
    designer->Book().SetEntry(1, 1, QStringLiteral("~Cím"));
    boxes_.Answer(mrNo);  // no templates to copy
    designer->SaveListUnder(QStringLiteral("Kiviteli"));
    // Set by the handlers, so they show that each window really opened.
    bool exported = false, imported = false;
    WhenModal<TfrmDesExport>([&](TfrmDesExport* window) {
        exported = true;
        // Leaves the window without exporting anything; trigger returns only after it has closed.
        window->BtnPardon->click();
    });
    designer->findChild<QAction*>(QStringLiteral("mnuExport"))->trigger();
    WhenModal<TfrmDesImport>([&](TfrmDesImport* window) {
        imported = true;
        window->BtnPardon->click();
    });
    designer->findChild<QAction*>(QStringLiteral("mnuImport"))->trigger();
    EXPECT_TRUE(exported);
    EXPECT_TRUE(imported);
    Close(designer);
}

} // namespace
