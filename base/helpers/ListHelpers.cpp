/*
 * Fills, checks, searches and sizes list views, and prepares the string lists they are filled
 * from. Texts typically pass from FillStrings, through SortUnique if wanted, to
 * FillListViewFromStrings, and the attached object travels along to become the item's data. The
 * functions that check or invert items share ForEachItem, which visits top-level items only and
 * holds back updating for the whole loop. Nothing is kept between calls.
 */
#include "base/helpers/ListHelpers.h"

#include "base/helpers/UpdateSuspender.h"

#include <QTreeWidget>

#include <algorithm>

namespace {

bool IsChecked(const QTreeWidgetItem* item)
{
    return item->checkState(0) == Qt::Checked;
}

void SetChecked(QTreeWidgetItem* item, bool checked)
{
    item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

template <typename Action>
void ForEachItem(QTreeWidget* list, Action action)
{
    TUpdateSuspender suspended(list);
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        action(list->topLevelItem(i));
}

} // namespace

void SelectFirstListItem(QTreeWidget* list)
{
    if (list->topLevelItemCount() == 0)
        return;
    list->clearSelection();
    list->setCurrentItem(list->topLevelItem(0));
    // Whether setCurrentItem also selects depends on the list's selection mode, so the item is
    // selected explicitly.
    list->topLevelItem(0)->setSelected(true);
}

bool AnyListItemChecked(const QTreeWidget* list)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (IsChecked(list->topLevelItem(i)))
            return true;
    return false;
}

void SetAllChecked(QTreeWidget* list, bool checked)
{
    ForEachItem(list, [checked](QTreeWidgetItem* item) { SetChecked(item, checked); });
}

void InvertAllChecked(QTreeWidget* list)
{
    ForEachItem(list, [](QTreeWidgetItem* item) { SetChecked(item, !IsChecked(item)); });
}

void InvertSelectedChecked(QTreeWidget* list)
{
    ForEachItem(list, [](QTreeWidgetItem* item) {
        if (item->isSelected())
            SetChecked(item, !IsChecked(item));
    });
}

void ClearStrings(QStringList& strings)
{
    strings.clear();
}

void ClearListItems(QTreeWidget* list)
{
    TUpdateSuspender suspended(list);
    list->clear();
}

void FillStrings(const QStringList& texts, TStringObjects& strings)
{
    strings.clear();
    // The attached number is the position in texts, so it still leads back to the source after the
    // strings are sorted or thinned out.
    for (qsizetype i = 0; i < texts.size(); ++i)
        strings.append({texts[i], QVariant(int(i))});
}

void FillListViewFromStrings(QTreeWidget* list, const TStringObjects& strings, bool clearFirst)
{
    TUpdateSuspender suspended(list);
    if (clearFirst)
        list->clear();
    for (const TStringObject& string : strings) {
        // Creating the item with the list as its parent appends it and makes the list its owner.
        auto* item = new QTreeWidgetItem(list, QStringList{string.Text});
        item->setData(0, Qt::UserRole, string.Object);
    }
}

void FillListFromNode(const QTreeWidgetItem* node, QTreeWidget* list)
{
    {
        // The inner block ends the suspension before the first item is selected. The node must not
        // belong to this list, because clear deletes the list's items before the children are
        // read; a null node just leaves the list empty.
        TUpdateSuspender suspended(list);
        list->clear();
        for (int i = 0; node && i < node->childCount(); ++i) {
            auto* item = new QTreeWidgetItem(list, QStringList{node->child(i)->text(0)});
            item->setIcon(0, node->child(i)->icon(0));
        }
    }
    SelectFirstListItem(list);
}

void FindByPrefix(int start, int kind, const QString& prefix, bool wrap, const QStringList& strings, int& index)
{
    // Both kinds run the same prefix search. Any other kind, or an empty list, leaves index as it
    // was, so the caller should set it to a "not found" value beforehand.
    if ((kind != fkPartial && kind != fkExact) || strings.isEmpty())
        return;
    const int count = int(strings.size());
    // A start outside the list is moved to the nearest end: with 4 strings, -1 becomes 0 and 10
    // becomes 3.
    const int first = std::clamp(start, 0, count - 1);
    int at = first;
    do {
        if (strings[at].startsWith(prefix, Qt::CaseInsensitive)) {
            index = at;
            return;
        }
        // With 4 strings, start 2 and wrap, the order is 2, 3, 0, 1, and the loop ends on
        // returning to 2. Without wrap it ends after 3.
        ++at;
        if (at >= count) {
            if (!wrap)
                return;
            at = 0;
        }
    } while (at != first);
}

void SortUnique(TStringObjects& strings)
{
    // The sort must be stable so that equal texts stay in their first order, and must compare as
    // unique does so that they stand side by side. "b", "a", "B" with objects 0, 1, 2 become "a"
    // 1, "b" 0, "B" 2, and unique then drops "B".
    std::stable_sort(strings.begin(), strings.end(), [](const TStringObject& a, const TStringObject& b) {
        return a.Text.compare(b.Text, Qt::CaseInsensitive) < 0;
    });
    const auto end = std::unique(strings.begin(), strings.end(), [](const TStringObject& a, const TStringObject& b) {
        return a.Text.compare(b.Text, Qt::CaseInsensitive) == 0;
    });
    strings.erase(end, strings.end());
}

void FillPairArray(QList<std::pair<int, int>>& pairs, int a, int b)
{
    for (auto& pair : pairs)
        pair = {a, b};
}

void GetColumnWidths(const QTreeWidget* list, QList<int>& widths)
{
    // The list of widths is not resized: its length on entry decides how many columns are read,
    // and entries past the last column keep their old values.
    for (qsizetype i = 0; i < widths.size() && i < list->columnCount(); ++i)
        widths[i] = list->columnWidth(int(i));
}

void SetColumnWidths(QTreeWidget* list, const QList<int>& widths)
{
    for (qsizetype i = 0; i < widths.size() && i < list->columnCount(); ++i)
        if (widths[i] > 0)
            list->setColumnWidth(int(i), widths[i]);
}
