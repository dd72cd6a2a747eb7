/*
 * Checks the windows and menus that the design engine fills: the function catalogue, the window of
 * recursive cells, the sheet of cell data, the menu of recent lists and the view of the evaluation
 * order. Each test makes its own engine and gives it the fixture's book, and the data module too
 * where needed. It then puts entries in the book, runs one engine call and reads the texts from
 * the widgets. Where the engine asks a question, the answer is queued before the call.
 */
#include "tests/app/designedlists/DesignFixture.h"

#include "app/designedlists/TDesignWindowCom.h"
#include "app/designedlists/TfrmFuncNote.h"
#include "app/designedlists/TfrmRecurs.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/grids/TCustomSuperGrid.h"
#include "base/sheetform/TF1Form.h"

#include <QAction>
#include <QMenu>
#include <QLabel>
#include <QTreeWidget>

using namespace designedlists;

TEST_F(DesignTest, TheCatalogueIsOneWindowWithTheGroupsAndEveryFunction)
{
    TDesignWindowCom engine;
    engine.ShowFunctionNotes();
    TfrmFuncNote* notes = engine.FunctionNotes();
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(notes->windowTitle(), QStringLiteral("Függvényleírások"));
    QTreeWidget* tree = notes->Tree;
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    QTreeWidgetItem* groups = tree->topLevelItem(0);
    EXPECT_EQ(groups->text(0), QStringLiteral("Csoportok"));
    EXPECT_TRUE(groups->isExpanded());
    ASSERT_EQ(groups->childCount(), 2);
    EXPECT_EQ(groups->child(0)->text(0), QStringLiteral("Általános"));
    EXPECT_EQ(groups->child(0)->childCount(), 20);
    EXPECT_EQ(groups->child(1)->text(0), QStringLiteral("Rendszerfüggvények"));
    EXPECT_EQ(groups->child(1)->childCount(), 7);
    EXPECT_EQ(tree->topLevelItem(1)->text(0), QStringLiteral("Minden függvény"));
    // The second branch repeats the functions of both groups in one list: 20 + 7 = 27.
    EXPECT_EQ(tree->topLevelItem(1)->childCount(), 27);

    // The last function of the general group. Selecting it must show its name and the engine's
    // description of it.
    QTreeWidgetItem* konstans = groups->child(0)->child(groups->child(0)->childCount() - 1);
    tree->setCurrentItem(konstans);
    EXPECT_EQ(notes->lbName->text(), konstans->text(0));
    EXPECT_EQ(notes->lbNote->text(), engine.FunctionDescription(konstans->text(0)));
    // A group is no function, so selecting it must clear the text left by the function before.
    tree->setCurrentItem(groups);
    EXPECT_EQ(notes->lbNote->text(), QString());

    // Asked again: the same window, not filled again.
    tree->topLevelItem(1)->setText(0, QStringLiteral("jel"));
    engine.ShowFunctionNotes();
    EXPECT_EQ(engine.FunctionNotes(), notes);
    EXPECT_EQ(tree->topLevelItem(1)->text(0), QStringLiteral("jel"));
}

TEST_F(DesignTest, TheRecursiveCellsWindowListsThePendingCellsAndJumpsToThem)
{
    TDesignWindowCom engine;
    engine.SetDataModule(dm_.get());
    engine.SetBook(&book_);
    book_.SetEntry(1, 1, QStringLiteral("7"));
    // Row 3, column 2 is B3, and its formula refers to B3 itself, so it can't be put in order. A1
    // holds a plain number and must not be listed.
    book_.SetEntry(3, 2, QStringLiteral("#B3+1"));
    // The build stops at the recursive cell and asks whether to show it. Yes opens the window,
    // while the build still returns false.
    boxes_.Answer(mrYes);
    EXPECT_FALSE(engine.BuildEvaluationOrder());
    TfrmRecurs* window = TfrmRecurs::Instance();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Rekurzív cellák"));
    TCustomSuperGrid* grid = window->Grid;
    // One heading row and one row for B3. GetCell takes the column first, then the row.
    ASSERT_EQ(grid->RowCount(), 2);
    EXPECT_EQ(grid->GetCell(0, 1), QStringLiteral("0"));
    EXPECT_EQ(grid->GetCell(1, 1), QStringLiteral("B3"));
    EXPECT_EQ(grid->GetCell(2, 1), QStringLiteral("#B3+1"));
    grid->setCurrentCell(0, 2);
    // Sets the jump command's text and state from the current row, so it is called before either
    // is read and before the jump.
    window->PopupPopup();
    EXPECT_TRUE(window->Ugras->isEnabled());
    EXPECT_EQ(window->Ugras->text(), QStringLiteral("Ugrás - B3"));
    window->Ugras->trigger();
    EXPECT_EQ(book_.Row(), 3);
    EXPECT_EQ(book_.Col(), 2);

    // Asked again with nothing pending: the same window, one empty row.
    book_.SetEntry(3, 2, QString());
    book_.SetEntry(4, 1, QStringLiteral("#Z99"));
    boxes_.Answer(mrYes);
    engine.BuildEvaluationOrder();
    EXPECT_EQ(TfrmRecurs::Instance(), window);
    EXPECT_EQ(grid->GetCell(1, 1), QStringLiteral("A4"));
    // Instance must not return the deleted window. ShowPending therefore makes a new one, and the
    // pointer is fetched again.
    delete window;
    TfrmRecurs::ShowPending(&book_, {});
    window = TfrmRecurs::Instance();
    window->PopupPopup();
    // An empty list still leaves the heading and one blank row. The blank row names no cell, so
    // the jump is disabled and has no address in its text.
    EXPECT_EQ(window->Grid->RowCount(), 2);
    EXPECT_FALSE(window->Ugras->isEnabled());
    EXPECT_EQ(window->Ugras->text(), QStringLiteral("Ugrás"));
    delete window;
}

TEST_F(DesignTest, TheTemplateAssignmentSheetShowsOneRowACellWithItsDesignText)
{
    TDesignWindowCom engine;
    engine.SetDataModule(dm_.get());
    engine.SetBook(&book_);
    book_.SetEntry(2, 1, QStringLiteral("SzamlaEgyenleg"));
    TCellData withCode;
    withCode.Row = 2;
    withCode.Col = 1;
    withCode.Fkv = QStringLiteral("311");
    withCode.Mozgaskod = 12;
    withCode.DatumTol = Day(3, 1);
    withCode.Altalanos = QStringLiteral("dev=EUR");
    engine.SetCellData(withCode);
    TCellData plain;
    plain.Row = 1;
    plain.Col = 2;
    engine.SetCellData(plain);
    TF1Form* viewer = engine.ShowCellDataSheet();
    ASSERT_NE(viewer, nullptr);
    const TF1Book6& sheet = viewer->F1Book();
    int header = 0;
    // Looks for the heading row by its first text instead of relying on a fixed row. The search
    // ends at the first match, and 0 means that none was found.
    for (int row = 1; row <= sheet.LastRow() && !header; ++row)
        if (sheet.Entry(row, 1) == QStringLiteral("Cella"))
            header = row;
    ASSERT_GT(header, 0);
    EXPECT_EQ(sheet.Entry(header, 10), QStringLiteral("Általános"));
    // In the table's order: column A first.
    EXPECT_EQ(sheet.Entry(header + 1, 1), QStringLiteral("A2"));
    EXPECT_EQ(sheet.Entry(header + 1, 2), QStringLiteral("SzamlaEgyenleg"));
    EXPECT_EQ(sheet.Entry(header + 1, 3), QStringLiteral("2007.03.01"));
    // No end date was set, so its column is blank and shows no zero date.
    EXPECT_EQ(sheet.Entry(header + 1, 4), QString());
    EXPECT_EQ(sheet.Entry(header + 1, 8), QStringLiteral("311"));
    EXPECT_EQ(sheet.Entry(header + 1, 9), QStringLiteral("12"));
    EXPECT_EQ(sheet.Entry(header + 1, 10), QStringLiteral("dev=EUR"));
    // B1 comes after A2 although it is in a higher row, because the columns are sorted first.
    EXPECT_EQ(sheet.Entry(header + 2, 1), QStringLiteral("B1"));
    // Movement code 0 means none and is shown as blank, unlike the 12 in the row above.
    EXPECT_EQ(sheet.Entry(header + 2, 9), QString());
}

TEST_F(DesignTest, TheRecentMenuOpensTheListsNewestFirstByTheirIdsNow)
{
    dm_->SaveList(book_, 1, QStringLiteral("Első"));
    dm_->SaveList(book_, 2, QStringLiteral("Második"));
    TDesignWindowCom engine;
    engine.SetDataModule(dm_.get());
    engine.SetBook(&book_);
    engine.OpenList(1);
    engine.OpenList(2);
    // The list is deleted after it was opened, so the recent menu still has its name but no list
    // has that name any more.
    engine.DeleteList(1);
    QMenu menu;
    std::vector<int32_t> chosen;
    engine.FillRecentMenu(&menu, [&chosen](int32_t id) { chosen.push_back(id); });
    // The newest comes first: list 2 was opened last. The & makes the number the entry's shortcut
    // key.
    ASSERT_EQ(menu.actions().size(), 2);
    EXPECT_EQ(menu.actions()[0]->text(), QStringLiteral("&1 - Második"));
    EXPECT_EQ(menu.actions()[1]->text(), QStringLiteral("&2 - Első"));
    menu.actions()[0]->trigger();
    menu.actions()[1]->trigger();
    // The ids are looked up by name when needed. Második is still list 2, while the deleted Első
    // gets the next free id, 3, which no list has, so opening it throws.
    EXPECT_EQ(chosen, (std::vector<int32_t>{2, 3}));
    EXPECT_THROW(engine.OpenList(chosen[1]), EBorvikaException);
    EXPECT_TRUE(menu.isEnabled());
}

TEST_F(DesignTest, TheOrderViewListsTheOrderedCellsInTheOrderOfEvaluation)
{
    TDesignWindowCom engine;
    engine.SetBook(&book_);
    // A1 needs the value of A2, so A2 must be evaluated first even though it is lower in the
    // sheet. The caption in A3 has nothing to evaluate and is left out, which gives two rows.
    book_.SetEntry(1, 1, QStringLiteral("#A2*2"));
    book_.SetEntry(2, 1, QStringLiteral("5"));
    book_.SetEntry(3, 1, QStringLiteral("~Felirat"));
    ASSERT_TRUE(engine.BuildEvaluationOrder());
    QTreeWidget view;
    view.setColumnCount(2);
    engine.FillOrderView(&view);
    ASSERT_EQ(view.topLevelItemCount(), 2);
    EXPECT_EQ(view.topLevelItem(0)->text(0), QStringLiteral("5"));
    EXPECT_EQ(view.topLevelItem(0)->text(1), QStringLiteral("A2"));
    EXPECT_EQ(view.topLevelItem(1)->text(1), QStringLiteral("A1"));
    // Each row also keeps its cell's position as a point, so the cell can be found without reading
    // the address text.
    EXPECT_EQ(view.topLevelItem(1)->data(0, Qt::UserRole).toPoint(), QPoint(1, 1));
}
