/*
 * Finds, selects and inserts items of combo boxes and string lists by the ID in their attached
 * data. The lookups by ID all go through RecordID, which accepts both whole records and plain
 * numbers, and they take the first match in list order. The last two functions are small window
 * helpers.
 */
#include "tools/kova/common/KovaLookups.h"

#include "tools/kova/data/KovaForms.h"
#include "tools/kova/data/KovaTypeCaches.h"
#include "tools/kova/data/KovaUsers.h"

#include <QComboBox>
#include <QCursor>
#include <QSignalBlocker>
#include <QWidget>

namespace kova::common {

namespace {

const QString LookupNoneItemText = QStringLiteral("(Nincs)");

// Demands exactly this type, without conversion, so one kind of record is not read as another. The
// id is left alone on a mismatch.
template <class Record>
bool IDOfRecord(const QVariant& record, int& id)
{
    if (record.metaType() != QMetaType::fromType<Record>())
        return false;
    id = record.value<Record>().ID;
    return true;
}

} // namespace

bool RecordID(const QVariant& record, int& id)
{
    if (!record.isValid())
        return false;
    // The records KOVA's lists carry, each led by its ID.
    if (IDOfRecord<data::TKovaUser>(record, id) || IDOfRecord<data::TAreaType>(record, id) ||
        IDOfRecord<data::TReportType>(record, id) || IDOfRecord<data::TMessageType>(record, id) ||
        IDOfRecord<data::TActiveForm>(record, id))
        return true;
    bool isNumber = false;
    // Whatever converts to an integer counts, so the text "12" gives 12 as well.
    const int value = record.toInt(&isNumber);
    if (!isNumber)
        return false;
    id = value;
    return true;
}

int ComboIndexOfID(const QComboBox* combo, int id)
{
    for (int index = 0; index < combo->count(); ++index) {
        int itemId = 0;
        if (RecordID(combo->itemData(index), itemId) && itemId == id)
            return index;
    }
    // An empty combo gives 0 too, so the result alone does not show that the ID was found.
    return 0;
}

int ComboSelectedID(const QComboBox* combo)
{
    int id = -1;
    if (combo->currentIndex() < 0 || !RecordID(combo->currentData(), id))
        return -1;
    return id;
}

void ComboSelectID(QComboBox* combo, int id)
{
    for (int index = 0; index < combo->count(); ++index) {
        int itemId = 0;
        if (RecordID(combo->itemData(index), itemId) && itemId == id) {
            combo->setCurrentIndex(index);
            return;
        }
    }
    // With "(Nincs)" at the top, an unknown ID therefore selects that item.
    if (combo->count() > 0)
        combo->setCurrentIndex(0);
}

int ComboIndexOfObject(const QComboBox* combo, const QVariant& value, int defaultIndex)
{
    int result = defaultIndex;
    for (int index = 0; index < combo->count(); ++index)
        if (combo->itemData(index) == value) {
            result = index;
            break;
        }
    // Guards the default: with 2 items a default of 3 gives -1, while a negative default passes
    // unchanged.
    return result < combo->count() ? result : -1;
}

int StringsIndexOfID(const TStringObjects& strings, int id)
{
    for (int index = 0; index < strings.size(); ++index) {
        int itemId = 0;
        if (RecordID(strings[index].Object, itemId) && itemId == id)
            return index;
    }
    return 0;
}

void InsertNoneItem(TStringObjects& strings)
{
    // The empty object makes RecordID fail, so no ID ever matches this item and, once in a combo,
    // it reads as -1.
    strings.insert(0, TStringObject{LookupNoneItemText, QVariant()});
}

void InsertNoneItem(QComboBox* combo)
{
    // Inserting at the top can change the current index; blocked signals keep that from running
    // handlers as if the user had chosen.
    const QSignalBlocker quiet(combo);
    combo->insertItem(0, LookupNoneItemText);
}

QString GetParentFormName(const QWidget* frame)
{
    const QWidget* form = frame == nullptr ? nullptr : frame->window();
    // A widget without a parent is its own window, so it counts as having no form around it.
    if (form == nullptr || form == frame)
        return QStringLiteral("UnknownForm");
    return form->objectName().isEmpty() ? QStringLiteral("UnknownForm") : form->objectName();
}

QPoint PopupPointBelow(const QWidget* control)
{
    if (control == nullptr)
        return QCursor::pos();
    // The height is the first line below the widget, so a popup opened there does not cover it.
    return control->mapToGlobal(QPoint(0, control->height()));
}

} // namespace kova::common
