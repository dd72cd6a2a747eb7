// List chores of KOVA's windows that the suite's list helpers
// (base/helpers/ListHelpers.h) do not cover: the recent-entries lists of the
// search boxes, list views filled without doubles, items found by their data
// and moved, check lists, trees selected by node, popup items and the binary
// search of KOVA's sorted lists.
#pragma once

#include "base/helpers/ListHelpers.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class QAction;
class QListWidget;
class QMenu;
class QModelIndex;
class QTreeView;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace kova::helpers {

// Nothing for a text of blanks; else the text moves to the top (an equal
// entry taken out first) and entries past the maximum drop off the end.
void AddToRecentList(QStringList& list, const QString& text, int maximum);

// One item per string, its data the attached object; with skipPresent a
// string whose caption the list holds already (case not regarded) is left.
void FillListView(const TStringObjects& strings, QTreeWidget* list, bool clearFirst, bool skipPresent);
// The first top-level item with the data; nullptr for none.
QTreeWidgetItem* FindListItemByData(const QTreeWidget* list, const QVariant& data);
// The item moves by delta places, kept within the list, and is selected and
// current; its texts, data and check state go with it.
void MoveListItem(QTreeWidget* list, QTreeWidgetItem* item, int delta);

bool AnyBoxItemChecked(const QListWidget* box);
// Every item's check state, under the working window "Feldolgozás".
void SetAllBoxChecked(QListWidget* box, bool checked);
// The widgets placed directly on the box.
void SetChildrenEnabled(QWidget* box, bool enabled);

// Nothing for no node; else the node is the only selected and the current
// one, and the tree takes the focus.
void SelectVirtualNode(QTreeView* tree, const QModelIndex& node);
// A new item of the menu with the caption, the tag as its data and the handler.
QAction* AddPopupItem(QMenu* menu, const QString& caption, int tag, const std::function<void()>& onClick);

// The index of the element the comparison finds equal to the key in a list
// sorted by it; -1 for none. compare(key, element) answers below 0 when the
// key sorts before the element.
template <class Element, class Key>
int BinarySearchList(const QList<Element>& list, const Key& key,
                     const std::function<int(const Key&, const Element&)>& compare)
{
    if (list.isEmpty())
        return -1;
    if (compare(key, list.first()) == 0)
        return 0;
    const int last = int(list.size()) - 1;
    if (compare(key, list[last]) == 0)
        return last;
    int low = 0, high = last;
    while (high - low >= 2) {
        const int middle = (low + high) / 2;
        const int order = compare(key, list[middle]);
        if (order == 0)
            return middle;
        (order < 0 ? high : low) = middle;
    }
    if (compare(key, list[high]) == 0)
        return high;
    return compare(key, list[low]) == 0 ? low : -1;
}

}  // namespace kova::helpers
