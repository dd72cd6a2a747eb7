// Lookups of KOVA's combo boxes and string lists by record ID. An item's
// record is its data (a combo's item data, a string's object): an integer ID,
// or a record whose first field is the ID (a user, a type).
#pragma once

#include "base/helpers/ListHelpers.h"

#include <QPoint>
#include <QString>
#include <QVariant>

class QComboBox;
class QWidget;

namespace kova::common {

// The ID the record carries; none for an empty record or one without an ID.
bool RecordID(const QVariant& record, int& id);

// The first item whose record carries the ID; 0 when none does.
int ComboIndexOfID(const QComboBox* combo, int id);
// The selected item's ID; -1 when nothing is selected or the item has none.
int ComboSelectedID(const QComboBox* combo);
// Selects the first item carrying the ID, else item 0 when there is one.
void ComboSelectID(QComboBox* combo, int id);
// The first item whose record equals the value, else the default; -1 when
// that is not below the item count.
int ComboIndexOfObject(const QComboBox* combo, const QVariant& value, int defaultIndex);
// The first string whose object carries the ID; 0 when none does.
int StringsIndexOfID(const TStringObjects& strings, int id);
// "(Nincs)" without an object at position 0.
void InsertNoneItem(TStringObjects& strings);
void InsertNoneItem(QComboBox* combo);
// The name of the window that holds the widget; "UnknownForm" when none.
QString GetParentFormName(const QWidget* frame);
// The screen position of the widget's bottom-left corner; the mouse's
// without one.
QPoint PopupPointBelow(const QWidget* control);

} // namespace kova::common
