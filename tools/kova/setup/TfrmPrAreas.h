// "Területek": one project's live areas, their add, change and delete, and
// their save to and load from ".area" files (the configured default areas
// among them). Modal; its placement kept as "frmPrAreas".
#pragma once

#include <QDialog>
#include <QString>

class QAction;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace kova::common {
class TKovaCom;
}

namespace kova::setup {

class TfrmPrAreas : public QDialog {
    Q_OBJECT
public:
    TfrmPrAreas(common::TKovaCom& com, int projectId, const QString& projectName, QWidget* parent);
    ~TfrmPrAreas() override;

    // The project's live areas by name again, the first row selected.
    void LoadAreas();
    // Saves the rows in list order to the file; the names of areas whose
    // notes were cut are told in one box.
    void SaveToFile(const QString& fileName);
    // The file read whole, then its areas made in one transaction; an error
    // leaves no area of it and is shown.
    void LoadFromFile(const QString& fileName);

private:
    void NewArea();
    void ModifyArea();
    void DeleteArea();
    void Save();
    void Load();
    void LoadDefaultAreas();
    void UpdateActions();
    void FillRow(QTreeWidgetItem* row, int areaId, const QString& name, int areaTypeId);
    bool eventFilter(QObject* watched, QEvent* event) override;

    common::TKovaCom& com_;
    int projectId_;
    QLabel* lbTitle_;
    QTreeWidget* lvAreas_;
    QAction* aNew_;
    QAction* aModify_;
    QAction* aDelete_;
    QAction* aSave_;
    QAction* aLoad_;
    QAction* aDefault_;
    QAction* aExit_;
};

// Opens the window on the project under "Elemek betöltése...", modally.
void ShowPrAreasDialog(common::TKovaCom& com, int projectId, const QString& projectName);

}  // namespace kova::setup
