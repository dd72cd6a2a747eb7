// "Űrlapszerkesztő": an event form's fields laid out on a surface and
// stored as a form version. Adding or deleting a field, or a new value text,
// makes the next save a new version with a full new set of field rows;
// moving, sizing, renaming and the flags only update the rows of the version
// there is, so events of older versions keep their fields.
#pragma once

#include "tools/kova/common/KovaFormControls.h"

#include <QDialog>
#include <QPointer>

#include <array>

class QAction;
class QActionGroup;
class QComboBox;
class QScrollArea;
class QTableWidget;
class THuBox;

namespace kova::common {
class TKovaCom;
}

namespace kova::forms {

// The rows of the property grid.
enum TFormBuildRow {
    fbName = 0,
    fbValue,
    fbLeft,
    fbTop,
    fbWidth,
    fbHeight,
    fbTabOrder,
    fbRequired,
    fbRequiredClose,
    fbCloseValue,
    fbRowCount
};

class TfrmFormBuild : public QDialog {
    Q_OBJECT
public:
    TfrmFormBuild(common::TKovaCom& com, QWidget* parent);
    ~TfrmFormBuild() override;

    // The form's version (-1 its current one); -1 only empties the surface.
    void LoadForm(int formId, int version);
    void NewForm();
    // In one transaction; a failure leaves the designer as before the save
    // and raises.
    void SaveForm();

    int FormID() const { return formId_; }
    int Version() const { return version_; }
    bool Changed() const { return changed_; }
    const QString& FormName() const { return name_; }
    // The field controls on the surface, in the order they were placed.
    QList<QWidget*> FieldControls() const;
    QWidget* Surface() const;
    QWidget* SelectedControl() const { return selected_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildToolBar(QLayout* layout);
    void AddField(int type, const QPoint& at);
    void TakeControl(QWidget* control);
    QWidget* FieldControlOf(QObject* watched) const;
    void Select(QWidget* control);
    void ShowProperties();
    void ClearGrid();
    void ApplyGrid();
    void ReadBackValue(QWidget* control);
    void DeleteSelected();
    void FillCombo();
    void FreeControls();
    void UpdateCaption();
    void UpdateActions();
    void SetArrow();
    bool AskName(QString& name);
    void Save();
    void SaveAs();
    void SaveAndClose();
    void Open();

    common::TKovaCom& com_;
    int formId_ = -1;
    int version_ = -1;
    QString name_;
    QString notes_;
    bool changed_ = false;
    bool filling_ = false;
    std::array<int, 8> counters_{};
    QPointer<QWidget> selected_;
    // The Ctrl drag under way: the control and where the mouse took it.
    QPointer<QWidget> dragged_;
    QPoint dragOffset_;

    QActionGroup* palette_;
    QAction* aArrow_;
    QAction* aSave_;
    QAction* aSaveAs_;
    QAction* aSaveClose_;
    QAction* aDelete_;
    THuBox* box_;
    QComboBox* cbFields_;
    QTableWidget* grid_;
    QComboBox* cbRequired_;
    QComboBox* cbRequiredClose_;
    QScrollArea* surface_;
};

// The designer on the form (an empty one for -1), modal.
void RunFormDesigner(common::TKovaCom& com, int formId);

}  // namespace kova::forms
