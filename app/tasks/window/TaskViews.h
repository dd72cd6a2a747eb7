// The views of the task manager's main window: the project tree (its
// painting, its check boxes the user cannot change, moving tasks by drag
// and drop) and the task list's rows.
#pragma once

#include "app/tasks/data/TPPCom.h"

#include <QAbstractTableModel>
#include <QTreeView>

#include <vector>

namespace tasks {

class TfrmPPMain;

class TPPTreeView : public QTreeView {
    Q_OBJECT
public:
    TPPTreeView(TfrmPPMain* window, QWidget* parent);

    // Project nodes and tasks with children filled and written stronger.
    bool Highlight = true;

protected:
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QStandardItem* ItemAt(const QPoint& at) const;
    int DropMode() const;

    TfrmPPMain* window_;
};

// The rows of a task list: "Megnevezés", "Kezdődátum", "Befejezés",
// "Projekt", "Útvonal"; the icon by the priority.
class TTaskListModel : public QAbstractTableModel {
public:
    explicit TTaskListModel(QObject* parent);

    void SetRows(const std::vector<TListData>& rows);
    // The data layer's sort column of a list column.
    static int SortColumnOf(int column);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<TListData> rows_;
};

} // namespace tasks
