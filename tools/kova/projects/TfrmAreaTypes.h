// "Területtípusok" / "Eseménytípusok": the area or event types with new,
// modify and delete, or the area types as a picker. What it changes it
// stores itself; a modify starts from the stored row, never the cached list.
#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace kova::common {
class TKovaCom;
}

namespace kova::projects {

// The window's modes as the service object asks for them.
enum TypesWindowMode { AreaTypesMode = 0, ReportTypesMode = 1, PickAreaTypeMode = 2 };

class TfrmAreaTypes : public QDialog {
    Q_OBJECT
public:
    TfrmAreaTypes(kova::common::TKovaCom& com, int mode, QWidget* owner);

    // The picked type's ID, -1 without a selection.
    int SelectedID() const;
    void SelectID(int typeId);

private:
    void Fill();
    void ShowNotes();
    void UpdateButtons();
    void NewType();
    void ModifyType();
    void DeleteType();
    void SetRow(QTreeWidgetItem* item, int id, const QString& name, const QString& notes, int imageId);
    bool IsReportMode() const { return mode_ == ReportTypesMode; }

    kova::common::TKovaCom& com_;
    int mode_;
    QTreeWidget* lv_;
    QPlainTextEdit* meNotes_;
    QPushButton* btnModify_;
    QPushButton* btnDelete_;
    QPushButton* btnOk_;
};

bool RunTypesWindow(kova::common::TKovaCom& com, int mode, int& typeId);

}  // namespace kova::projects
