// The dialogs of the task form designer: a field's properties
// "Mezőtulajdonságok", a project field's link, a button's properties
// "Tulajdonságok", the tab order "Sorrend" and the form chooser "Űrlap
// megnyitása". Each changes what it was given only on OK.
#pragma once

#include <QDialog>

#include <cstdint>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QScrollArea;
class QStandardItemModel;
class QToolButton;
class QTreeView;
class TSuperIO;
class TXButton;

namespace tasks {

// "Mezőtulajdonságok": caption, postscript, kind, place, widths, limits,
// the required flag and a list field's items.
class TfrmInsp : public QDialog {
    Q_OBJECT
public:
    explicit TfrmInsp(QWidget* owner);
    ~TfrmInsp() override;

    // True on OK, with the field and its tag changed.
    bool Execute(TSuperIO& field);
    void ShowField(const TSuperIO& field);
    void ApplyField(TSuperIO& field) const;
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
    bool Execute(TSuperIO& field);
    void ShowField(const TSuperIO& field);
    void ApplyField(TSuperIO& field) const;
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
bool ExecuteButtonProperties(TXButton& button, QWidget* owner = nullptr);

// "Sorrend": the fields and buttons of the canvas in their tab order.
class TfrmTabOrder : public QDialog {
    Q_OBJECT
public:
    TfrmTabOrder(QScrollArea& canvas, QWidget* owner);
    ~TfrmTabOrder() override;

    // The entry one place up (-1) or down (1).
    void MoveSelected(int step);
    // The canvas's controls chained in the list's order.
    void Apply();

    QLabel* lbInfo = nullptr;
    QListWidget* lbFields = nullptr;
    QToolButton* btnUp = nullptr;
    QToolButton* btnDown = nullptr;
    TXButton* btnOk = nullptr;
    TXButton* btnCancel = nullptr;

private:
    void UpdateButtons();
};

// True when confirmed and the tab order set.
bool EditTabOrder(QScrollArea& canvas, QWidget* owner = nullptr);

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
