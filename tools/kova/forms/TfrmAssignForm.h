// "Eseménytípusok és űrlapok összerendelése": the event types on the left,
// the active forms on the right; a form given to a type by the button, a
// double click or a drag. Only "&Ok" writes the assignments, each changed
// type once, in one transaction; a type's own dialog and a form's deletion
// store at once.
#pragma once

#include <QDialog>

class QAction;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace kova::common {
class TKovaCom;
}

namespace kova::forms {

class TfrmAssignForm : public QDialog {
    Q_OBJECT
public:
    TfrmAssignForm(common::TKovaCom& com, QWidget* parent);
    ~TfrmAssignForm() override;

    void LoadData();
    // The selected type takes the form (-1: none).
    void AssignTo(QTreeWidgetItem* typeItem, int formId, const QString& formName);

private:
    void Assign();
    void ClearAssign();
    void EditType();
    void OpenForm();
    void DeleteForm();
    void Confirm();
    void UpdateActions();

    common::TKovaCom& com_;
    QTreeWidget* lvTypes_;
    QTreeWidget* lvForms_;
    QPushButton* btnAssign_;
    QAction* aAssign_;
    QAction* aClearAssign_;
    QAction* aEditType_;
    QAction* aAssignForm_;
    QAction* aOpenForm_;
    QAction* aDeleteForm_;
};

// Loads and shows the window; true on OK.
bool ShowAssignFormDialog(common::TKovaCom& com);

}  // namespace kova::forms
