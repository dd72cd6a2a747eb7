// Task forms: the form headers (PPFORM), the field definitions (PPFIELDS)
// as plain fields the designer draws and edits, the run-time controls a
// task page builds from them inside its scroll box, and the values a task's
// form collects (PPVALS). The form designer, the task pages and the project
// view of the main window call it;
// every write of more than one record is one transaction. New form headers
// are TPPCom::NewForm's, which the copies share.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

class QScrollArea;
class QWidget;
class TSuperIO;
class TTopMan;

namespace tasks {

class TPPCom;

// The kinds of a form field; 6-12 have a drop-down the showing window
// serves, 13 is a button, 1000 a field of a project form.
enum TFieldKind : int32_t {
    fkText = 0,
    fkInteger = 1,
    fkDecimal = 2,
    fkDate = 3,
    fkTime = 4,
    fkList = 5,
    fkArticle = 6,
    fkPartner = 7,
    fkAccount = 8,
    fkJob = 9,
    fkVoucher = 10,
    fkMovement = 11,
    fkDocument = 12,
    fkButton = 13,
    fkProjectField = 1000,
};

// The longest text a field's value or definition holds; the edits stop
// there and a longer text is refused with the limit named.
inline constexpr int kFieldTextLimit = 32767;

// Who a field is and what it is bound to: the definition's and its
// control's alike.
struct TFieldIdentity {
    int32_t FieldID = -1;  // -1 until the form is saved
    int32_t Kind = fkText;
    int32_t Required = 0;
    int32_t ButtonType = -1;  // buttons only
    int32_t LinkedNodeID = -1;
    int32_t SourceFieldID = -1;
    int32_t LinkedProperty = -1;
};

// What a field control carries: a child of the control, freed with it.
class TFieldTag : public QObject, public TFieldIdentity {
public:
    explicit TFieldTag(QWidget* control);
};
// The control's tag; nullptr for a control that is no field.
TFieldTag* FieldTagOf(const QWidget* control);

// One field or button of a form's definition, apart from any control: what
// the designer draws and edits, and what a task page's controls are built from.
struct TFormField : TFieldIdentity {
    QString Caption;
    QString PostText;
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t CapWidth = 80;
    int32_t EditWidth = 99;  // a button's width
    int32_t PostWidth = 0;   // 0: no postscript
    int32_t MaxLength = kFieldTextLimit;
    int32_t Decimals = 0;
    // The default text; a list field's items, one a line.
    QString Text;

    // A field and a button as the designer places them.
    static TFormField NewEdit();
    static TFormField NewButton();
    // The edit's width: a date or a time keeps that of its mask.
    static int32_t ValueWidth(int32_t kind, int32_t width);
};

class TPPForms {
public:
    explicit TPPForms(TPPCom& com);

    // Trimmed; a missing form raises "Nem található az(z) %d kódú űrlap".
    QString FormName(int32_t formId);
    // No task has the form.
    bool IsFormUnused(int32_t formId);

    // Value type, drop-down and its bitmap by the kind.
    static void ConfigureFieldControl(TSuperIO& control, int32_t kind);

    // The form's definitions in their tab order; with a stamp, that of the
    // definitions read.
    std::vector<TFormField> LoadFormFields(int32_t formId, QByteArray* stamp = nullptr);
    // The form's definitions replaced by the fields, their order the tab
    // order; new fields are numbered from the file's last FieldID + 1.
    // With a stamp (the designer's save) nothing is stored when a task uses
    // the form or its definitions differ from the stamp's; after the save
    // the stamp is that of the definitions written. New fields get their
    // ids only when the form was written whole.
    void SaveFormFields(int32_t formId, std::vector<TFormField>& fields, QByteArray* stamp = nullptr);
    // A new form of the name and type holding the fields, each with a new
    // FieldID, in one transaction; the form they came from keeps its
    // definitions. On failure the fields keep their ids.
    int32_t SaveFormAs(const QString& name, uint8_t formType, std::vector<TFormField>& fields, QByteArray& stamp);
    // The box's controls rebuilt from the form's definitions and chained in
    // their tab order: the form of a task page.
    void LoadFormControls(int32_t formId, QScrollArea& box);

    // The task's values replaced by those of the container's field edits;
    // form -1 only removes them.
    void SaveFieldValues(int32_t nodeId, int32_t formId, QWidget& container);
    // The task's stored values shown in the container's field edits.
    void LoadFieldValues(int32_t nodeId, QWidget& container);
    bool HasNoFieldValues(int32_t nodeId);
    // A failed delete raises "rsErrorDeleting".
    void DeleteFieldValues(int32_t nodeId);

    // The container's direct field edit of that FieldID; nullptr.
    static TSuperIO* FindFieldControl(QWidget& container, int32_t fieldId);
    // The looked-up name of the code beside the edit (kinds 6-9, 11);
    // cleared for a document.
    void ShowFieldLookupText(TSuperIO& control, int32_t kind);
    static bool IsFieldEmpty(int32_t kind, const TSuperIO& control);
    // The title of a process-manager document; a missing one raises
    // "rsNotFoundProtet", entries of other kinds give an empty text.
    QString DocumentText(int32_t documentId);

    // The project form's fields in the container, read-only: a linked
    // property of its task, or the stored value of a task's field.
    void ShowProjectForm(int32_t treeId, QWidget& container);

    // {id, name} of the forms of the type, in name order.
    std::vector<std::pair<int32_t, QString>> FormList(uint8_t formType);
    // {FieldID, caption} of the form's fields, buttons left out, in FieldID order.
    std::vector<std::pair<int32_t, QString>> FormFieldList(int32_t formId);
    // {NodeID, caption} of every task record of the project, in NodeID order.
    std::vector<std::pair<int32_t, QString>> ProjectTaskList(int32_t treeId);
    // What a project field may show of its task, by LinkedProperty.
    static QStringList StandardTaskAttributes();
    // The container's field controls in their tab order.
    static std::vector<QWidget*> TabOrdered(QWidget& container);

    static QString GetFieldControlCaption(const QWidget& control);
    static void SetFieldControlCaption(QWidget& control, const QString& caption);

private:
    // Shows a stored value in an edit of that kind.
    void ShowValue(TSuperIO& control, int32_t kind, const uint8_t* value, int length);
    void ShowLinkedProperty(TSuperIO& control, int32_t property, int32_t nodeId);
    void DeleteValuesOf(int32_t nodeId);

    TPPCom& com_;
    TTopMan& tables_;
};

} // namespace tasks
