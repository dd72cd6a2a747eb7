#include "tests/kit/TestApplication.h"
#include "tools/kova/helpers/KovaLists.h"
#include "tools/kova/helpers/TfrmWorking.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QStandardItemModel>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace kova::helpers;

namespace {

class KovaListViewsTest : public ::testing::Test {
protected:
    QApplication& application_ = TestApplication();
};

QStringList Captions(const QTreeWidget& list)
{
    QStringList captions;
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        captions << list.topLevelItem(i)->text(0);
    return captions;
}

TEST_F(KovaListViewsTest, FillingWithoutDoubles)
{
    QTreeWidget list;
    const TStringObjects first{{"Alma", 1}, {"Körte", 2}};
    FillListView(first, &list, true, false);
    const TStringObjects more{{"alma", 3}, {"Szilva", 4}, {"KÖRTE", 5}, {"Szilva", 6}};
    FillListView(more, &list, false, true);
    EXPECT_EQ(Captions(list), (QStringList{"Alma", "Körte", "Szilva"})) << "case not regarded, the list's own too";
    EXPECT_EQ(list.topLevelItem(2)->data(0, Qt::UserRole), QVariant(4));
    FillListView(more, &list, false, false);
    EXPECT_EQ(list.topLevelItemCount(), 7) << "without the skip every string is added";
    FillListView(first, &list, true, true);
    EXPECT_EQ(Captions(list), (QStringList{"Alma", "Körte"}));

    EXPECT_EQ(FindListItemByData(&list, QVariant(2)), list.topLevelItem(1));
    EXPECT_EQ(FindListItemByData(&list, QVariant(9)), nullptr);
}

TEST_F(KovaListViewsTest, AMovedItemTakesItsValuesAlong)
{
    struct Case {
        const char* id;
        int from, delta;
        QStringList order;
    } cases[] = {
        {"one down", 0, 1, {"b", "a", "c", "d"}},
        {"one up", 2, -1, {"a", "c", "b", "d"}},
        {"past the end stops there", 1, 10, {"a", "c", "d", "b"}},
        {"past the start stops there", 2, -10, {"c", "a", "b", "d"}},
    };
    for (const Case& c : cases) {
        QTreeWidget list;
        list.setColumnCount(2);
        for (const char* caption : {"a", "b", "c", "d"}) {
            auto* item = new QTreeWidgetItem(&list, {QString::fromLatin1(caption), QStringLiteral("sub ") + caption});
            item->setData(0, Qt::UserRole, QString::fromLatin1(caption));
            item->setCheckState(0, caption[0] == 'b' || caption[0] == 'c' ? Qt::Checked : Qt::Unchecked);
        }
        QTreeWidgetItem* moved = list.topLevelItem(c.from);
        const QString caption = moved->text(0);
        MoveListItem(&list, moved, c.delta);
        EXPECT_EQ(Captions(list), c.order) << c.id;
        QTreeWidgetItem* item = list.topLevelItem(int(c.order.indexOf(caption)));
        EXPECT_EQ(item->text(1), QStringLiteral("sub ") + caption) << c.id;
        EXPECT_EQ(item->data(0, Qt::UserRole).toString(), caption) << c.id;
        EXPECT_EQ(item->checkState(0) == Qt::Checked, caption == "b" || caption == "c") << c.id;
        EXPECT_EQ(list.currentItem(), item) << c.id;
        EXPECT_EQ(list.selectedItems(), QList<QTreeWidgetItem*>{item}) << c.id;
    }
}

TEST_F(KovaListViewsTest, CheckListsAndBoxes)
{
    QListWidget box;
    for (const char* text : {"Aktív", "Lezárt", "Törölt"}) {
        auto* item = new QListWidgetItem(QString::fromUtf8(text), &box);
        item->setCheckState(Qt::Unchecked);
    }
    EXPECT_FALSE(AnyBoxItemChecked(&box));
    box.item(1)->setCheckState(Qt::Checked);
    EXPECT_TRUE(AnyBoxItemChecked(&box));
    SetAllBoxChecked(&box, true);
    for (int i = 0; i < box.count(); ++i)
        EXPECT_EQ(box.item(i)->checkState(), Qt::Checked);
    EXPECT_EQ(WorkingWindow().Text(), QStringLiteral("Feldolgozás"));
    EXPECT_FALSE(WorkingWindow().isVisible()) << "hidden again when done";
    SetAllBoxChecked(&box, false);
    EXPECT_FALSE(AnyBoxItemChecked(&box));

    QWidget panel;
    auto* direct = new QLineEdit(&panel);
    auto* inner = new QWidget(&panel);
    auto* nested = new QLineEdit(inner);
    SetChildrenEnabled(&panel, false);
    EXPECT_FALSE(direct->isEnabled());
    EXPECT_FALSE(inner->isEnabled());
    EXPECT_FALSE(nested->isEnabled()) << "through its disabled parent";
    inner->setEnabled(true);
    EXPECT_TRUE(nested->isEnabled()) << "only the box's own children were changed";
}

TEST_F(KovaListViewsTest, TreesAndMenus)
{
    QStandardItemModel model;
    auto* root = new QStandardItem(QStringLiteral("Projekt"));
    root->appendRow(new QStandardItem(QStringLiteral("Terület")));
    model.appendRow(root);
    model.appendRow(new QStandardItem(QStringLiteral("Másik")));
    QTreeView tree;
    tree.setModel(&model);
    tree.selectionModel()->select(model.index(1, 0), QItemSelectionModel::Select);
    const QModelIndex child = model.index(0, 0, model.index(0, 0));
    SelectVirtualNode(&tree, child);
    EXPECT_EQ(tree.currentIndex(), child);
    EXPECT_EQ(tree.selectionModel()->selectedRows(), QModelIndexList{child}) << "the only selected node";
    SelectVirtualNode(&tree, QModelIndex());
    EXPECT_EQ(tree.currentIndex(), child) << "no node changes nothing";

    QMenu menu;
    int clicked = 0;
    QAction* item = AddPopupItem(&menu, QStringLiteral("Sablon"), 7, [&clicked] { ++clicked; });
    EXPECT_EQ(menu.actions(), QList<QAction*>{item});
    EXPECT_EQ(item->text(), QStringLiteral("Sablon"));
    EXPECT_EQ(item->data().toInt(), 7);
    item->trigger();
    EXPECT_EQ(clicked, 1);
}

}  // namespace
