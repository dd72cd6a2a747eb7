// "Csoportképzés": the tree of box groups on the left, the focused group's
// sub-groups or boxes on the right; groups and box assignments are written
// through the location object, so no group holds both sub-groups and boxes.
#pragma once

#include "app/stock/TLocation.h"

#include <QMainWindow>

class QAction;
class QTreeWidget;
class QTreeWidgetItem;
class TXDialog;

namespace stock {

class TfrmLokCluster : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmLokCluster(TLocation& location, QWidget* owner = nullptr);
    ~TfrmLokCluster() override;

    void Refresh();
    // "Listakészítés...": the sheet "Csoportok" of every group's boxes; false when stopped.
    bool aListExecute();

    QTreeWidget *Tree, *LV;
    QAction *aNewCluster, *aModifyCluster, *aDeleteCluster, *aNewBox, *aDeleteBox, *aRefresh, *aList, *aExit;
    TXDialog* dlg;

private:
    void LoadChildren(QTreeWidgetItem* node);
    void TreeChange();
    void UpdateActions();
    void aNewClusterExecute();
    void aModifyClusterExecute();
    void aDeleteClusterExecute();
    void aNewBoxExecute();
    void aDeleteBoxExecute();
    void AddBoxRow(const schema::LOKBOX_Record& box);

    TLocation& location_;
};

} // namespace stock
