// "Oszlopok beállítása": the column manager's settings dialog. One checkable
// row per column in the list's order; the tree column (ID 0) stays ticked.
// On OK the manager's records are rebuilt from the rows, top to bottom.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace kova::tree {

class TColumnManager;

class TfrmColsCustom : public QDialog {
    Q_OBJECT
public:
    TfrmColsCustom(TColumnManager& manager, QWidget* owner);

    // Modal; on OK the manager holds the rows. True on OK.
    bool Execute();

    QLabel* lblInfo;
    QTreeWidget* lvColumns;
    QPushButton* btnUp;
    QPushButton* btnDown;
    QPushButton* btnModify;
    QPushButton* btnShow;
    QPushButton* btnSelectAll;
    QPushButton* btnDefault;
    QPushButton* btnOk;
    QPushButton* btnCancel;

    // The selected row one place up or down (the index clamped).
    void MoveSelected(int delta);
    // The row moved to the index, kept selected.
    void MoveRow(int from, int to);
    // "Szélesség": the width of the selected row, taken when a whole number.
    void ModifyWidth();
    void ToggleSelected();
    void CheckAll();
    // Asks, then the manager's defaults applied at once and the rows refilled.
    void ResetDefaults();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillRows();
    void UpdateButtons();
    void ItemChanged(QTreeWidgetItem* item, int column);
    void StoreRows();

    TColumnManager& manager_;
};

}  // namespace kova::tree
