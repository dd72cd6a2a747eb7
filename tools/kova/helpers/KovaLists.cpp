#include "tools/kova/helpers/KovaLists.h"

#include "base/helpers/UpdateSuspender.h"
#include "tools/kova/helpers/TfrmWorking.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QTreeView>
#include <QTreeWidget>

namespace kova::helpers {

void AddToRecentList(QStringList& list, const QString& text, int maximum)
{
    if (text.trimmed().isEmpty())
        return;
    list.removeOne(text);
    list.insert(0, text);
    while (list.size() > qMax(0, maximum))
        list.removeLast();
}

void FillListView(const TStringObjects& strings, QTreeWidget* list, bool clearFirst, bool skipPresent)
{
    if (!skipPresent) {
        FillListViewFromStrings(list, strings, clearFirst);
        return;
    }
    const TUpdateSuspender suspended(list);
    if (clearFirst)
        list->clear();
    for (const TStringObject& string : strings) {
        if (!list->findItems(string.Text, Qt::MatchFixedString, 0).isEmpty())
            continue;
        auto* item = new QTreeWidgetItem(list, QStringList{string.Text});
        item->setData(0, Qt::UserRole, string.Object);
    }
}

QTreeWidgetItem* FindListItemByData(const QTreeWidget* list, const QVariant& data)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->data(0, Qt::UserRole) == data)
            return list->topLevelItem(i);
    return nullptr;
}

void MoveListItem(QTreeWidget* list, QTreeWidgetItem* item, int delta)
{
    const int from = list->indexOfTopLevelItem(item);
    if (from < 0)
        return;
    const int to = qBound(0, from + delta, list->topLevelItemCount() - 1);
    const TUpdateSuspender suspended(list);
    list->takeTopLevelItem(from);
    list->insertTopLevelItem(to, item);
    list->clearSelection();
    list->setCurrentItem(item);
    item->setSelected(true);
}

bool AnyBoxItemChecked(const QListWidget* box)
{
    for (int i = 0; i < box->count(); ++i)
        if (box->item(i)->checkState() == Qt::Checked)
            return true;
    return false;
}

void SetAllBoxChecked(QListWidget* box, bool checked)
{
    const TKovaWorking working(QStringLiteral("Feldolgozás"));
    for (int i = 0; i < box->count(); ++i)
        box->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void SetChildrenEnabled(QWidget* box, bool enabled)
{
    for (QWidget* child : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->setEnabled(enabled);
}

void SelectVirtualNode(QTreeView* tree, const QModelIndex& node)
{
    if (!node.isValid())
        return;
    tree->selectionModel()->setCurrentIndex(node, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    if (tree->focusPolicy() != Qt::NoFocus && tree->isVisible())
        tree->setFocus();
}

QAction* AddPopupItem(QMenu* menu, const QString& caption, int tag, const std::function<void()>& onClick)
{
    auto* action = new QAction(caption, menu);
    action->setData(tag);
    QObject::connect(action, &QAction::triggered, menu, onClick);
    menu->addAction(action);
    return action;
}

}  // namespace kova::helpers
