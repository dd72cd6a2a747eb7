// The dialogs that pick tasks from one project's tree: the condition group
// "Feladatcsoport" (also the single-task picker "Feladat"), the multi-task
// picker "Projekt" and the responsibles "Felelősök beállítása". The trees
// load a node's children when it is first expanded; a task's check box is
// its choice.
#pragma once

#include "app/tasks/data/TPPCom.h"

#include <QDialog>
#include <QPointer>
#include <QTreeView>

#include <cstdint>
#include <functional>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QStandardItem;
class TSuperIO;
class TXButton;

namespace tasks {

// A project's task tree with check boxes beside the tasks (not the project's
// own node). With Propagate a ticked node ticks its subtree, an unticked one
// unticks its ancestors; children loaded later take a ticked parent's tick.
class TTaskCheckTree : public QTreeView {
    Q_OBJECT
public:
    explicit TTaskCheckTree(QWidget* parent);

    void LoadProject(int32_t projectId);
    int32_t ProjectId() const { return model_->TreeID; }
    TPPTaskModel& Model() { return *model_; }
    QStandardItem* Root() const;
    // The focused node's task; -1 for the project's node or none.
    int32_t FocusedTask() const;
    // Every level loaded and shown.
    void ExpandAllNodes();
    // The loaded nodes in tree order, the project's node first.
    void ForEachNode(const std::function<void(QStandardItem*)>& visit) const;
    static bool Ticked(const QStandardItem* node);
    // Sets the box through the normal check handling.
    void SetTicked(QStandardItem* node, bool ticked);
    // "Mindent kiválaszt" (0), "Kiválasztások törlése" (1), "Inverz kiválasztás" (2):
    // every node, without propagation.
    void SetAll(int mode);

    bool Checkable = true;
    bool Propagate = true;
    // The edited task, whose box cannot be ticked; -1 none.
    int32_t OwnTask = -1;

private:
    void RowsInserted(const QModelIndex& parent, int first, int last);
    void ItemChanged(QStandardItem* item);

    TPPTaskModel* model_;
    bool quiet_ = false;
};

// "Feladatcsoport": the tasks whose joint completion the task waits for.
class TfrmCond : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCond(QWidget* owner);
    ~TfrmCond() override;

    // A new condition group of the task; true on OK.
    bool EditConditions(int32_t projectId, int32_t taskId);
    // A group of the task: its entries' tasks shown ticked.
    bool EditConditionGroup(int32_t projectId, const std::vector<TCondData>& list, int32_t taskId);
    // The ticked tasks whose parent is not ticked, in tree order: a ticked
    // subtree stands as its top task. Caption is the task's name.
    const std::vector<TCondData>& GetCheckedTasks();

    QWidget* pnTop = nullptr;
    QLabel* lbInfo = nullptr;
    TTaskCheckTree* Tree = nullptr;
    QAction* aOk = nullptr;
    TXButton* btnOk = nullptr;
    TXButton* btnCancel = nullptr;

private:
    friend bool SelectProjectTask(int32_t, int32_t&, QWidget*);
    void Fill(int32_t projectId, int32_t taskId);

    std::vector<TCondData> checked_;
};

// "Feladat": one task of the project; true with the focused task on OK.
bool SelectProjectTask(int32_t projectId, int32_t& taskId, QWidget* owner = nullptr);

// "Projekt": the tasks of the project ticked from the list; on OK the list
// holds the ticked tasks in tree order. One window for the run (a child of
// the first owner), which keeps its tree while the project stays the same.
class TfrmPPTree : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPPTree(QWidget* owner);
    ~TfrmPPTree() override;

    // Made on first use and kept until Release; the tree is rebuilt for
    // another project.
    static bool Execute(int32_t projectId, std::vector<int32_t>& list, QWidget* owner = nullptr);
    // Frees the window Execute uses, with its tree of the task manager's data.
    static void Release();
    // The window Execute uses; nullptr before the first call.
    static TfrmPPTree* Instance();

    void LoadProject(int32_t projectId);
    void ShowList(const std::vector<int32_t>& list);
    void ReadList(std::vector<int32_t>& list) const;

    QLabel* lbInfo = nullptr;
    TTaskCheckTree* Tree = nullptr;
    QMenu* pmTree = nullptr;
    QAction* aSelectAll = nullptr;
    QAction* aClearAll = nullptr;
    QAction* aInvert = nullptr;
    TXButton* btnOk = nullptr;
    TXButton* btnCancel = nullptr;

};

// "Felelősök beállítása": the ticked tasks get the chosen user.
class TfrmAssign : public QDialog {
    Q_OBJECT
public:
    TfrmAssign(int32_t projectId, QWidget* owner);
    ~TfrmAssign() override;

    // The user whose logon name the field shows; -1 none.
    int32_t ChosenUser() const;
    // "Felelős feladatainak kiválasztása": exactly the chosen user's tasks ticked.
    void SelectUserTasks();
    // The ticked tasks, in tree order, get the user, all or none.
    void ApplyResponsible();

    QLabel* lbInfo = nullptr;
    TSuperIO* edUser = nullptr;
    TTaskCheckTree* Tree = nullptr;
    QMenu* pmTree = nullptr;
    QAction* aSelectAll = nullptr;
    QAction* aClearAll = nullptr;
    QAction* aInvert = nullptr;
    QAction* aSelectUserTasks = nullptr;
    TXButton* btnOk = nullptr;
    TXButton* btnCancel = nullptr;

private:
    void UpdateActions();
};

// True when the responsibles were set.
bool AssignResponsible(int32_t projectId, QWidget* owner = nullptr);

} // namespace tasks
