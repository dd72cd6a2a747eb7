// The input controls of an event's form, built from its fields into a scroll
// area: a flat edit, memo, date edit, time edit, list or label per field, each
// named "field<ID>" and carrying its field's record, and the keys of the date
// and work-time edits. Window thread only.
#pragma once

#include <QMetaType>
#include <QSet>
#include <QString>

class QKeyEvent;
class QLineEdit;
class QScrollArea;
class QWidget;

namespace kova::data {
class TKovaForms;
class TKovaMenus;
} // namespace kova::data

namespace kova::common {

// What a field control knows of its field; ValueID is the event's value row
// (-1 while it has none).
struct TFieldTypeData {
    int FieldID = -1;
    int FieldType = 0;
    int ValueID = -1;
    QString Name;
    QString DefValue;
    QString Notes;
    QString ClVal;
    bool Req = false;
    bool ReqClose = false;
};

// The record a field control carries; a default one (FieldID -1) for any
// other widget.
TFieldTypeData FieldTypeDataOf(const QWidget* control);
void SetFieldTypeData(QWidget* control, const TFieldTypeData& data);

// The control of the record's type on the parent, showing the record's
// DefValue, at left and top, sized by width and height unless they are -1.
// Date edits pop up the date menu when one is given. A type outside 0-7
// raises "Érvénytelen mezőtípus".
QWidget* CreateFieldControl(const TFieldTypeData& data, int left, int top, int width, int height,
                            QWidget* parent, kova::data::TKovaMenus* dateMenus = nullptr);
QWidget* CreateFieldEdit(const QString& text, QWidget* parent);
QWidget* CreateFieldMemo(const QString& text, QWidget* parent);
// The empty date when the text does not fit the mask.
QWidget* CreateFieldDateEdit(const QString& text, QWidget* parent, kova::data::TKovaMenus* dateMenus);
// Midnight ("00:00") when the text does not fit the mask.
QWidget* CreateFieldTimeEdit(const QString& text, QWidget* parent);
// The items are the text split at ";", the first one selected.
QWidget* CreateFieldCombo(const QString& text, QWidget* parent);
// "Felirat" for an empty text.
QWidget* CreateFieldLabel(const QString& text, QWidget* parent);

// The control's text as a value of the type; for a list with definition
// every item joined by ";", else the chosen one. No control, or one of
// another kind than the type's, gives the empty text; a type outside 0-7
// raises "Érvénytelen mezőtípus".
QString GetFieldControlValue(const QWidget* control, int type, bool definition);
// A decimal field's value as its edit shows it (and a closing value is
// written): the shortest form, the locale's decimal point, no grouping.
QString FieldFloatText(double value);
// The scroll area's control of the field; nullptr when none.
QWidget* FindFormFieldControl(const QScrollArea* box, int fieldId);
// Frees every control of the scroll area, the last first.
void ClearFormControls(QScrollArea* box);

// Ctrl+Space pops the date menu up below the edit, for it; Ctrl+Del puts
// the empty date in. True when the key was taken.
bool DateEditKeyDown(QLineEdit* edit, const QKeyEvent& key, kova::data::TKovaMenus* dateMenus);
// Up and Down step the "hh:nn" time by 15 minutes (Ctrl 60, Shift 5, other
// modifiers 0), never below 0; Ctrl+Del sets 0. True when the key was taken.
bool WorkTimeEditKeyDown(QLineEdit* edit, const QKeyEvent& key);

// The controls of a form version's fields in tab order (version -1: the
// form's current one), the scroll area's earlier controls freed; the version
// built.
int BuildFormControls(QScrollArea* box, kova::data::TKovaForms& forms, int formId, int version,
                      kova::data::TKovaMenus* dateMenus = nullptr);
// An event's values into the controls of their fields; a value whose field
// has no control (another version's) is skipped. The controls filled.
QSet<QWidget*> FillFormControls(QScrollArea* box, kova::data::TKovaForms& forms, int reportId);

} // namespace kova::common

Q_DECLARE_METATYPE(kova::common::TFieldTypeData)
