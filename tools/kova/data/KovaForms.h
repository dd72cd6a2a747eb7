// The input forms an event type can carry: the forms (FORMS), their fields by
// version (FMFIELDS) and the values an event filled in (RPFIELDS). Changing a
// form's fields may start a new version; the fields of the older versions
// stay, so an event keeps the fields of the version it names.
#pragma once

#include "base/helpers/ListHelpers.h"
#include "tools/kova/data/TKovaQuery.h"

#include <QDateTime>
#include <QMetaType>
#include <QString>

#include <mutex>
#include <vector>

namespace kova::data {

class TKovaCaches;
class TKovaDM;

// A field's type (FdType) and the value column it fills: text ValStr, memo
// ValBlob, integer ValInt, float ValFloat, date and time ValDate, list ValInt
// (the chosen item's position); a label stores nothing.
enum TFormFieldType {
    ftText = 0,
    ftMemo = 1,
    ftInteger = 2,
    ftFloat = 3,
    ftDate = 4,
    ftTime = 5,
    ftList = 6,
    ftLabel = 7
};
constexpr int LastFormFieldType = ftLabel;

// One field of a form version as the designer writes it. DefValue is the
// initial text of an input field, the text of a label or the items of a list
// separated by ";"; ClVal the value closing an event expects.
struct TFormField {
    int FormID = -1;
    int VerID = 0;
    int FdType = ftText;
    QString Caption;
    int Left = 0;
    int Top = 0;
    int Width = -1;
    int Height = -1;
    QString DefValue;
    QString Notes;
    int TabOrder = 0;
    bool Req = false;
    bool ReqClose = false;
    QString ClVal;
};

// A field as the form's controls are built from it.
struct TFormFieldRow {
    int ID = -1;
    TFormField Field;
};

// The five value columns of an event's field value.
struct TFieldValue {
    int ValInt = 0;
    QString ValStr;
    double ValFloat = 0;
    QDateTime ValDate;  // invalid: no date
    QString ValBlob;
};

// An active form in its current version, the object of FillActiveForms'
// items.
struct TActiveForm {
    int ID = -1;
    int VerID = 0;
};

// The active forms with their current versions, read once and kept until a
// form is saved (inserted, updated or deleted) and committed.
class TKovaActiveForms {
public:
    TKovaActiveForms(TKovaDM& dm, std::mutex& cacheLock);

    // Name and record of each active form, the cache loaded when empty.
    TStringObjects Forms();
    void Reset();

private:
    TKovaDM& dm_;
    std::mutex& lock_;
    bool loaded_ = false;
    TStringObjects forms_;
};

class TKovaForms {
public:
    TKovaForms(TKovaDM& dm, TKovaCaches& caches);

    // Forms

    // A new active form of the current user at version 0; its ID.
    int InsertForm(const QString& name, const QString& notes);
    // With newVersion the form moves to its next version, read under the
    // store's write lock; either way the version the form has afterwards.
    int UpdateForm(int formId, const QString& name, const QString& notes, bool newVersion);
    // Status 1: the form leaves the active lists, its rows stay.
    void DeleteForm(int formId);
    // Raise "Nem található a(z) %d kódú form rekord." for an absent form.
    QString GetFormName(int formId);
    // The form's notes; empty for an absent form.
    QString GetFormNotes(int formId);
    int GetFormVersionChecked(int formId);
    // The current version; 0 for an absent form.
    int GetFormVersion(int formId);
    int NextFormVersion(int formId);
    // Every active form, name with ID.
    void FillForms(TStringObjects& list);
    // "(Nincs)" (no object), then every active form with its TActiveForm.
    void FillActiveForms(TStringObjects& list);

    // Fields

    int InsertFormField(const TFormField& field);
    // Many fields at once (a form's new version): their IDs, in order, taken
    // in one step, the insert prepared once.
    std::vector<int> InsertFormFields(const std::vector<TFormField>& fields);
    // Writes all but the form, version and type of the field.
    void UpdateFormField(int fieldId, const TFormField& field);
    // The fields of one version of a form in tab order.
    std::vector<TFormFieldRow> FormFields(int formId, int version);

    // Values

    // ID, FieldID, ValInt, ValStr, ValFloat, ValDate, ValBlob of an event.
    KovaQueryPtr OpenReportFields(int reportId);
    int InsertReportField(int reportId, int fieldId, const TFieldValue& value);
    void UpdateReportField(int valueId, const TFieldValue& value);
    void ClearReportFields(int reportId);
    // FdType, ClVal, DefValue, ValInt, ValStr, ValFloat, ValDate, ValBlob and
    // the value's ID of every field of the event's form version that closing
    // checks, in tab order; the value columns are null where the event has no
    // value for the field.
    KovaQueryPtr OpenCloseCheckFields(int reportId);

private:
    void ResetActiveFormsOnCommit();

    TKovaDM& dm_;
    TKovaCaches& caches_;
};

} // namespace kova::data

Q_DECLARE_METATYPE(kova::data::TActiveForm)
