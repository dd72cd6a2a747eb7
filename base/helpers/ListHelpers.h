// List-view and string-list chores. A list view is a QTreeWidget of top-level
// items in columns (column 0 the caption, column k the k-th sub-item), with
// the check box of column 0 and its data under Qt::UserRole. Changes of many
// items run with updating suspended, so a large list is redrawn once.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <utility>

class QTreeWidget;
class QTreeWidgetItem;

// A string with the object attached to it, as in a string list with objects.
struct TStringObject {
    QString Text;
    QVariant Object;
};
using TStringObjects = QList<TStringObject>;

// Clears the selection, then selects and focuses item 0.
void SelectFirstListItem(QTreeWidget* list);
bool AnyListItemChecked(const QTreeWidget* list);
void SetAllChecked(QTreeWidget* list, bool checked);
void InvertAllChecked(QTreeWidget* list);
void InvertSelectedChecked(QTreeWidget* list);
void ClearStrings(QStringList& strings);
void ClearListItems(QTreeWidget* list);

// Each text with its index attached.
void FillStrings(const QStringList& texts, TStringObjects& strings);
// One item per string: caption the text, data the attached object.
void FillListViewFromStrings(QTreeWidget* list, const TStringObjects& strings, bool clearFirst);
// The list becomes the node's children (caption and icon), the first selected.
void FillListFromNode(const QTreeWidgetItem* node, QTreeWidget* list);

// Search kinds of a list view that asks its owner for its data.
enum TFindKind { fkPartial = 1, fkExact = 2 };
// A case-insensitive prefix search from start forward, wrapping to 0 when
// asked, up to the start again; index is set only when a string is found.
void FindByPrefix(int start, int kind, const QString& prefix, bool wrap, const QStringList& strings, int& index);
// Sorted without regard to case, duplicates dropped; the first of equal
// strings keeps its object.
void SortUnique(TStringObjects& strings);
void FillPairArray(QList<std::pair<int, int>>& pairs, int a, int b);

// Widths of columns 0 to the list's last index; only widths above 0 are set.
void GetColumnWidths(const QTreeWidget* list, QList<int>& widths);
void SetColumnWidths(QTreeWidget* list, const QList<int>& widths);
