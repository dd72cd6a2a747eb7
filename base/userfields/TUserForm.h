// The pages of user-defined fields: a page control that builds, from field
// definitions, one tab sheet per page name and on it one labelled
// data-entry control per field. The article, partner and voucher windows
// show the fields of their table from FIELDEF.BDT (FormName "CTORZS",
// "UGYFEL", "BIZFEJ"); the dialog window of command files loads a text form.
// Values are moved between the controls and the extension records by
// TCtkiegx; the form editor builds and moves fields through NewField,
// AddPage and OnMouseDown.
//
// Fields exist only between two builds: every build removes all pages with
// their fields, so callers fetch controls again (GetField, IndexOfFieldCode)
// after one.
#pragma once

#include "base/controls/TSuperIO.h"
#include "base/userfields/FieldDefinitions.h"

#include <QPointer>
#include <QScrollArea>
#include <QTabWidget>

#include <functional>
#include <vector>

class QMouseEvent;
class TTopFile;
class TTopMan;

// The scroll box that fills a tab sheet; its content widget parents the
// fields of the page. It keeps the page's tab list: the fields in their tab
// order, as the Qt focus chain then follows it.
class TUserFormScrollBox : public QScrollArea {
    Q_OBJECT
public:
    explicit TUserFormScrollBox(QWidget* parent = nullptr);

    // The position of the field in the tab list, -1 for another control.
    int TabOrderOf(const TSuperIO* field) const;
    // Moves the field to that position, kept within the list (as a
    // control's tab order is); ApplyFocusChain makes Tab follow it.
    void MoveInTabList(TSuperIO* field, int order);
    void AddToTabList(TSuperIO* field);
    void ApplyFocusChain();
    // The content widget grows to hold every field.
    void FitContent();

private:
    std::vector<QPointer<TSuperIO>> tabList_;
};

class TUserForm : public QTabWidget {
    Q_OBJECT
public:
    using TFieldEvent = std::function<void(TSuperIO* field)>;
    using TFieldMouseEvent = std::function<void(TSuperIO* field, QMouseEvent* event)>;

    // Field numbers are one byte of the definition record.
    static constexpr int MaxFields = 256;

    explicit TUserForm(QWidget* parent = nullptr);
    ~TUserForm() override;

    // The table whose definitions Loaded builds.
    QString FormName;
    // Kept for the owner; the page control itself does not use it.
    TTopMan* TopMan = nullptr;
    // Fired after the field became CurrentField; the field always takes the focus.
    TFieldEvent OnFieldEnter;
    // Fired when the current field is left; the field always lets it go.
    TFieldEvent OnFieldExit;
    // The mouse-down events of every field control, the field as sender.
    TFieldMouseEvent OnMouseDown;

    // Tabs at the bottom, the fields of FormName when it is set, then Enabled.
    void Loaded();
    bool Enabled() const { return enabled_; }
    // Enables or disables every field; the tabs stay usable.
    void SetEnabled(bool value);

    void LoadUserFormDefinition(const QString& tableName);
    void SetUserFormDefinition(const QString& fileName);
    // Removes all pages and builds them anew: from the text form in fileName
    // when it is not empty, else from the table's records of FIELDEF.BDT in
    // the company data folder. A file that cannot be opened raises (the
    // old pages are gone by then).
    void BuildFields(const QString& tableName, const QString& fileName);
    // Removes all pages and builds them from the text-form definitions.
    void BuildTextForm(const std::vector<TFieldDef>& defs);

    // A new field on the active page with caption, edit part and post-script
    // on, numbered by the lowest number no field holds (a field keeps its
    // number for life: older extension records hold values in number
    // order); nullptr while there is no page or MaxFields fields exist.
    TSuperIO* NewField(int tabOrder);
    // Gives the field what the definition describes except page, number and
    // tab order: texts, widths, position, code, type with its entry kind,
    // mask and caption style.
    void ApplyDefinition(TSuperIO* field, const TFieldDef& def);
    // The entry kind of a type letter: a list button for the list types, a
    // date entry for "y", the choice list for "e" and "f", text otherwise.
    void ApplyEntryKind(TSuperIO* field, char typeLetter);
    // Every field of every page in the order of their numbers.
    std::vector<TSuperIO*> FieldsInNumberOrder() const;
    // The caption style bits of the record: 1 bold, 2 italic, 4 underline.
    static uint8_t CaptionStyleBits(const TSuperIO* field);

    // The definition record of a field under the table name (blank-padded;
    // KxrFieldTable for the text form) with that number.
    void FieldToRecord(const TSuperIO* field, int number, TFieldDef& record, const QString& tableName) const;
    // Replaces the table's records of FIELDEF.BDT with the form's fields in
    // number order, in one transaction. Refused before anything is written,
    // with EBorvikaException naming the code and the table: no table, a
    // blank code, a code twice in the form or held by another table's form
    // (the code key is unique over the file). A failing record operation
    // aborts the transaction and raises; the file keeps the old form. The
    // file is the company's FIELDEF.BDT unless one is given.
    void SaveToFieldDef(const QString& tableName, TTopFile* file = nullptr) const;
    // Writes the text form of every field through a save file: a failed
    // write keeps the old file and raises EBorvikaIOException.
    void ExportToText(const QString& fileName) const;
    // Removes every page with its fields.
    void ClearFields();
    // The fields of the active page, by position on it; nullptr past them.
    TSuperIO* ActivePageField(int index) const;
    int ActivePageFieldCount() const;
    // Deletes a field; the others keep their numbers.
    void DeleteField(TSuperIO* field);
    // A new tab sheet with that caption (stored as given, blanks included),
    // made the active page.
    void AddPage(const QString& caption);
    // The first page whose trimmed caption is the trimmed name; -1 when none.
    int IndexOfPage(const QString& name) const;
    TUserFormScrollBox* ActiveScrollBox() const;
    TSuperIO* GetField(int index) const;
    int GetFieldCount() const;
    // The Tag of the first field whose code is these three bytes; -1 when none.
    int IndexOfFieldCode(QByteArrayView code) const;
    TSuperIO* CurrentField() const { return current_; }

    // A field's tab order among the fields of its page.
    int FieldTabOrder(const TSuperIO* field) const;
    void SetFieldTabOrder(TSuperIO* field, int order);

    // A page named like a record of pageFile (key 0, the caption as an
    // 8-character key) is shown only when its trimmed caption is one of the
    // three group codes; every other page stays visible.
    void ShowPagesForGroups(const QString& group1, const QString& group2, TTopFile* pageFile,
                            const QString& group3);

protected:
    // The drop-down click of a list-type field; the pick lists are opened by
    // the list handler of the list types, which overrides this.
    virtual bool ListButtonClick(TSuperIO* field);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TBuiltField {
        int16_t TabOrder;
        TSuperIO* Field;
    };

    TSuperIO* CreateField(int tabOrder, int number);
    int FreeFieldNumber() const;
    void BuildFrom(const std::vector<TFieldDef>& defs, const QByteArray& wanted);
    void BuildField(const TFieldDef& def, std::vector<TBuiltField>& built);
    void RemovePages();
    static TUserFormScrollBox* ScrollBoxOf(const TSuperIO* field);

    QPointer<TSuperIO> current_;
    bool enabled_ = true;
};
