/*
 * Exercises helpers for check lists, texts with attached objects, prefix search, trees and a few
 * other controls. Tests build small widgets or models, call a helper and read the state back from
 * the widget. TestApplication comes first wherever widgets are made, since Qt needs its
 * application object before the first widget. Items and child widgets belong to their Qt parents,
 * so the tests delete none themselves.
 */
#include "base/helpers/ControlHelpers.h"
#include "base/helpers/ListHelpers.h"
#include "base/helpers/TreeHelpers.h"
#include "tests/kit/TestApplication.h"


#include <QScrollArea>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTextEdit>
#include <QTreeView>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Setting a check state is what gives an item its check box. The list belongs to the parent and
// goes with it.
QTreeWidget* CheckList(QWidget* parent, int count)
{
    auto* list = new QTreeWidget(parent);
    for (int i = 0; i < count; ++i) {
        auto* item = new QTreeWidgetItem(list, QStringList{QString::number(i)});
        item->setCheckState(0, Qt::Unchecked);
    }
    return list;
}

TEST(ListHelpers, CheckBoxesAndSelection)
{
    TestApplication();
    QWidget window;
    QTreeWidget* list = CheckList(&window, 3);
    EXPECT_FALSE(AnyListItemChecked(list));
    list->topLevelItem(1)->setSelected(true);
    // Only the selected middle item flips here. InvertAllChecked then flips all three, which
    // leaves the middle one unchecked and its neighbours checked.
    InvertSelectedChecked(list);
    EXPECT_EQ(list->topLevelItem(1)->checkState(0), Qt::Checked);
    EXPECT_EQ(list->topLevelItem(0)->checkState(0), Qt::Unchecked);
    EXPECT_TRUE(AnyListItemChecked(list));
    InvertAllChecked(list);
    EXPECT_EQ(list->topLevelItem(1)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(list->topLevelItem(2)->checkState(0), Qt::Checked);
    SetAllChecked(list, false);
    EXPECT_FALSE(AnyListItemChecked(list));
    SelectFirstListItem(list);
    EXPECT_EQ(list->currentItem(), list->topLevelItem(0));
    EXPECT_EQ(list->selectedItems(), QList<QTreeWidgetItem*>{list->topLevelItem(0)});
    // A helper that stops repainting while it works must have turned it on again.
    EXPECT_TRUE(list->updatesEnabled());
}

TEST(ListHelpers, StringsWithObjects)
{
    TestApplication();
    TStringObjects strings;
    // Each text gets its index as its object: b 0, A 1, a 2, c 3. These numbers later show which
    // entry survived the sort.
    FillStrings({"b", "A", "a", "c"}, strings);
    EXPECT_EQ(strings[3].Object.toInt(), 3);
    // Upper and lower case count as equal: of "A" and "a" the earlier entry stays, with its object
    // 1, so four texts become three.
    SortUnique(strings);
    ASSERT_EQ(strings.size(), 3);
    EXPECT_EQ(strings[0].Text, "A");
    EXPECT_EQ(strings[0].Object.toInt(), 1);
    EXPECT_EQ(strings[2].Text, "c");

    QTreeWidget list;
    FillListViewFromStrings(&list, strings, true);
    // With false the rows are added to those already there: 3 + 3 = 6. The object travels into the
    // user role of column 0, so "b" still carries 0.
    FillListViewFromStrings(&list, strings, false);
    ASSERT_EQ(list.topLevelItemCount(), 6);
    EXPECT_EQ(list.topLevelItem(1)->text(0), "b");
    EXPECT_EQ(list.topLevelItem(1)->data(0, Qt::UserRole).toInt(), 0);

    // The list already has two elements; the helper overwrites what exists, so the size decides
    // how many pairs are filled.
    QList<std::pair<int, int>> pairs(2);
    FillPairArray(pairs, 4, 5);
    EXPECT_EQ(pairs[1], std::make_pair(4, 5));
}

// Case is ignored, and in the row with fkExact a prefix is enough too: "BA" finds "banán".
// Wrapping covers the entries before the start, and a start past the end goes on from the first
// entry.
TEST(ListHelpers, FindByPrefix)
{
    const QStringList strings = {"Alma", "Barack", "Cseresznye", "banán"};
    struct Case {
        const char* id;
        int start, kind;
        const char* prefix;
        bool wrap;
        int expected;
    } cases[] = {
        {"forward", 0, fkPartial, "ba", false, 1},
        {"from the start index", 2, fkExact, "BA", false, 3},
        {"wraps to an earlier entry", 2, fkPartial, "al", true, 0},
        {"stops at the end without wrap", 2, fkPartial, "al", false, -1},
        {"other kinds find nothing", 0, 3, "al", true, -1},
        {"nothing matches", 1, fkPartial, "x", true, -1},
        {"start past the end", 9, fkPartial, "al", true, 0},
    };
    for (const Case& c : cases) {
        // Reset for each case, so that an index found earlier cannot pass for the result of a
        // search without a match.
        int index = -1;
        FindByPrefix(c.start, c.kind, QString::fromUtf8(c.prefix), c.wrap, strings, index);
        EXPECT_EQ(index, c.expected) << c.id;
    }
}

TEST(TreeHelpers, WidgetTreeNodes)
{
    TestApplication();
    QTreeWidget tree;
    auto* top = new QTreeWidgetItem(&tree, QStringList{"Cégek"});
    auto* middle = new QTreeWidgetItem(top, QStringList{"Budapest"});
    auto* leaf = new QTreeWidgetItem(middle, QStringList{"Kft"});
    new QTreeWidgetItem(top, QStringList{"Győr"});
    // Levels count from 0 at the top. The leaf is at level 2, so asking for level 5 gives the leaf
    // itself, not null.
    EXPECT_EQ(TreeNodeAtLevel(leaf, 0), top);
    EXPECT_EQ(TreeNodeAtLevel(leaf, 1), middle);
    EXPECT_EQ(TreeNodeAtLevel(leaf, 5), leaf);
    EXPECT_EQ(TreeNodeAtLevel(nullptr, 0), nullptr);
    EXPECT_EQ(FindChildNode(top, "GYŐR")->text(0), "Győr");
    EXPECT_EQ(FindChildNode(top, "Pécs"), nullptr);
    SelectFirstTreeNode(&tree);
    EXPECT_EQ(tree.currentItem(), top);

    QTreeWidget list;
    // Only direct children are listed: "Budapest" and "Győr" appear, "Kft" one level deeper does
    // not. The first row becomes the current one.
    FillListFromNode(top, &list);
    ASSERT_EQ(list.topLevelItemCount(), 2);
    EXPECT_EQ(list.topLevelItem(1)->text(0), "Győr");
    EXPECT_EQ(list.currentItem(), list.topLevelItem(0));
}

TEST(TreeHelpers, VirtualTreeChecks)
{
    TestApplication();
    QStandardItemModel model;
    auto* root = new QStandardItem("gyökér");
    auto* child = new QStandardItem("ág");
    auto* grandChild = new QStandardItem("levél");
    for (QStandardItem* item : {root, child, grandChild}) {
        item->setCheckable(true);
        item->setCheckState(Qt::Unchecked);
    }
    child->appendRow(grandChild);
    root->appendRow(child);
    model.appendRow(root);
    QTreeView tree;
    tree.setModel(&model);

    SetAllTreeChecks(&tree, 0);
    EXPECT_EQ(grandChild->checkState(), Qt::Checked);
    grandChild->setCheckState(Qt::Unchecked);
    // The change travels upward: each parent here has a single child, so one unchecked leaf
    // unchecks the whole chain.
    PropagateCheckState(&tree, grandChild->index());
    EXPECT_EQ(child->checkState(), Qt::Unchecked);
    EXPECT_EQ(root->checkState(), Qt::Unchecked);
    SetAllTreeChecks(&tree, 2);
    EXPECT_EQ(root->checkState(), Qt::Checked);
    EXPECT_EQ(grandChild->checkState(), Qt::Checked);
    // This reaches direct children only; the leaf below keeps its check.
    SetChildCheckState(&tree, root->index(), false);
    EXPECT_EQ(child->checkState(), Qt::Unchecked);
    EXPECT_EQ(grandChild->checkState(), Qt::Checked);
    // An unknown mode leaves the leaf's check as it was.
    SetAllTreeChecks(&tree, 7);
    EXPECT_EQ(grandChild->checkState(), Qt::Checked);
    EXPECT_EQ(VirtualNodeAtLevel(&tree, grandChild->index(), 0), root->index());
    SelectFirstVirtualNode(&tree);
    EXPECT_EQ(tree.currentIndex(), root->index());
    // Any wait cursor a tree helper put up must be gone by the end.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(ControlHelpers, GridScrollBoxAndText)
{
    TestApplication();
    QTableWidget grid(4, 2);
    grid.setItem(0, 1, new QTableWidgetItem("x"));
    // One empty row remains, with its first cell current, though the grid had four rows.
    ClearStringGrid(&grid);
    EXPECT_EQ(grid.rowCount(), 1);
    EXPECT_EQ(grid.item(0, 1), nullptr);
    EXPECT_EQ(grid.currentRow(), 0);
    EXPECT_EQ(grid.currentColumn(), 0);

    QScrollArea box;
    auto* content = new QWidget;
    new QWidget(content);
    new QWidget(content);
    box.setWidget(content);
    // The children must be gone when the call returns, as no event loop runs before the check. The
    // content widget itself stays.
    FreeScrollBoxControls(&box);
    EXPECT_TRUE(content->findChildren<QWidget*>().isEmpty());

    QTextEdit edit;
    edit.setPlainText("abcdef");
    SelectRichText(&edit, 2, 3);
    EXPECT_EQ(edit.textCursor().selectedText(), "cde");
    // A length past the end is cut to the text: from 4 only "ef" is left.
    SelectRichText(&edit, 4, 30);
    EXPECT_EQ(edit.textCursor().selectedText(), "ef");
}

} // namespace
