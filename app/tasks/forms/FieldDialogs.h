// The dialogs of the task form designer: a field's properties
// "Mezőtulajdonságok", a project field's link, a button's properties
// "Tulajdonságok", the tab order "Sorrend" and the form chooser "Űrlap
// megnyitása". Each changes what it was given only on OK.
#pragma once

#include <QDialog>

#include <cstdint>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QStandardItemModel;
class QToolButton;
class QTreeView;
class TSuperIO;
class TXButton;

namespace tasks {

struct TFormField;

// "Mezőtulajdonságok": caption, postscript, kind, place, widths, limits,
// the required flag and a list field's items.
class TfrmInsp : public QDialog {
    Q_OBJECT
public:
    explicit TfrmInsp(QWidget* owner);
    ~TfrmInsp() override;

    // True on OK, with the field changed.
    bool Execute(TFormField& field);
    void ShowField(const TFormField& field);
    void ApplyField(TFormField& field) const;
    // The memo only for a list field; the height follows it.
    void ShowListItems(int kind);

    TSuperIO* edCaption = nullptr;
    TSuperIO* edPost = nullptr;
    QComboBox* cbKind = nullptr;
    TSuperIO* edLeft = nullptr;
    TSuperIO* edTop = nullptr;
    TSuperIO* edCapWidth = nullptr;
    TSuperIO* edEditWidth = nullptr;
    TSuperIO* edPostWidth = nullptr;
    TSuperIO* edMaxLength = nullptr;
    TSuperIO* edDecimals = nullptr;
    QCheckBox* cbRequired = nullptr;
    QLabel* lbItems = nullptr;
    QPlainTextEdit* mmItems = nullptr;
    TXButton* btnOk = nullptr;
    TXButton* btnCancel = nullptr;
};

// The project field dialog: what of which task the field shows.
class TfrmInspProcejt : public QDialog {
    Q_OBJECT
public:
    explicit TfrmInspProcejt(QWidget* owner);

    void SetProject(int32_t projectId);
    bool Execute(TFormField& field);
    void ShowField(const TFormField& field);
    void ApplyField(TFormField& field) const;
    // The ten attributes, then the fields of the task's form.
    void FillFieldList(int32_t taskId);
    // The task id of the chosen entry; -1 when none.
    int32_t ChosenTask() const;

    TSuperIO* edCaption = nullptr;
    TSuperIO* edPost = nullptr;
    QComboBox* cbTask = nullptr;
    TSuperIO* edLeft = nullptr;
    TSuperIO* edTop = nullptr;
    TSuperIO* edCapWidth = nullptr;
    TSuperIO* edEditWidth = nullptr;
    TSuperIO* edPostWidth = nullptr;
    QComboBox* cbField = nullptr;
    TXButton* btnOk = nullptr;
    TXButton* btnCancel = nullptr;

private:
    int32_t listedTask_ = -1;
};

// "Tulajdonságok" of a button on a task form.
class TfrmInsBtn : public QDialog {
    Q_OBJECT
public:
    explicit TfrmInsBtn(QWidget* owner);
    ~TfrmInsBtn() override;

    TSuperIO* edCaption = nullptr;
    QComboBox* cbType = nullptr;
    TSuperIO* edLeft = nullptr;
    TSuperIO* edTop = nullptr;
    TSuperIO* edWidth = nullptr;
    TXButton* btnOk = nullptr;
    TXButton* btnCancel = nullptr;

private:
    // The button types; this system offers none but "(Nincs)" (-1).
    void FillTypes();
};

// True on OK, with the button's caption, type, place and width written back.
bool ExecuteButtonProperties(TFormField& button, QWidget* owner = nullptr);

// "Sorrend": the form's fields and buttons in their tab order.
class TfrmTabOrder : public QDialog {
    Q_OBJECT
public:
    TfrmTabOrder(const std::vector<TFormField>& fields, QWidget* owner);
    ~TfrmTabOrder() override;

    // The entry one place up (-1) or down (1).
    void MoveSelected(int step);
    // The fields' indexes in the list's order.
    std::vector<int> Order() const;

    QLabel* lbInfo = nullptr;
    QListWidget* lbFields = nullptr;
    QToolButton* btnUp = nullptr;
    QToolButton* btnDown = nullptr;
    TXButton* btnOk = nullptr;
    TXButton* btnCancel = nullptr;

private:
    void UpdateButtons();
};

// True when confirmed, the fields in their new order and the selected index
// (-1 for none) following its field.
bool EditTabOrder(std::vector<TFormField>& fields, int& selected, QWidget* owner = nullptr);

// "Űrlap megnyitása": the task forms under "#" and their initials.
class TfrmOpenForm : public QDialog {
    Q_OBJECT
public:
    explicit TfrmOpenForm(QWidget* owner);
    ~TfrmOpenForm() override;

    static bool Execute(int32_t& formId, QWidget* owner = nullptr);
    // The group a name belongs to: "#" or a capital letter A-Z.
    static QString GroupOf(const QString& name);
    // The focused form; -1 on a group.
    int32_t FocusedForm() const;

    QTreeView* Tree = nullptr;
    TXButton* btnOk = nullptr;
    TXButton* btnCancel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QStandardItemModel* model_;
};

} // namespace tasks
