/*
 * Shows one project's tasks as a tree with check boxes and builds the task-picking dialogs on it.
 * Model signals drive the tree: RowsInserted gives loaded tasks their boxes, and ItemChanged
 * reacts to ticks and spreads them while Propagate is on. SetAll and the two handlers raise quiet_
 * around their own changes, so that ItemChanged stays out. OwnTask and Checkable have to be set
 * before LoadProject, because rows get their boxes as they arrive. Results are gathered with
 * ForEachNode, which sees loaded nodes only, so a dialog that needs the whole project calls
 * ExpandAllNodes first.
 */
#include "app/tasks/dialogs/TaskTreeDialogs.h"

#include "app/records/users/TUsersNames.h"
#include "app/users/SelectUserOrGroup.h"
#include "base/containers/ButtonRow.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TRst.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/helpers/TreeHelpers.h"
#include "base/helpers/WindowOps.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace tasks {

namespace {

QAction* NamedAction(QObject* owner, const char* name, const QString& caption)
{
    auto* action = new QAction(caption, owner);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

// The dialog's buttons: "&Rendben" closes with OK, "&Pardon" without.
void AddButtons(QDialog& dialog, QVBoxLayout& layout, TXButton*& ok, TXButton*& cancel)
{
    ok = new TBtnRendben(&dialog);
    ok->setObjectName(QStringLiteral("btnOk"));
    cancel = new TBtnPardon(&dialog);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    QObject::connect(ok, &QAbstractButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(cancel, &QAbstractButton::clicked, &dialog, &QDialog::reject);
    layout.addLayout(CentredButtonRow({ok, cancel}));
}

// The three choices of every task tree's popup.
void AddCheckActions(TTaskCheckTree* tree, QMenu* menu, QAction*& all, QAction*& none, QAction*& invert)
{
    all = NamedAction(menu, "aSelectAll", QStringLiteral("Mindent kiválaszt"));
    none = NamedAction(menu, "aClearAll", QStringLiteral("Kiválasztások törlése"));
    invert = NamedAction(menu, "aInvert", QStringLiteral("Inverz kiválasztás"));
    menu->addActions({all, none, invert});
    QObject::connect(all, &QAction::triggered, tree, [tree] { tree->SetAll(0); });
    QObject::connect(none, &QAction::triggered, tree, [tree] { tree->SetAll(1); });
    QObject::connect(invert, &QAction::triggered, tree, [tree] { tree->SetAll(2); });
    // The custom policy makes the tree emit customContextMenuRequested. For a scroll area that
    // position is in viewport coordinates, so it is mapped through viewport(); mapped through the
    // tree, the menu would be off by the header's height.
    tree->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(tree, &QWidget::customContextMenuRequested, menu,
                     [tree, menu](const QPoint& at) { menu->popup(tree->viewport()->mapToGlobal(at)); });
}

// Holds the one picker window. A QPointer turns null when its object is destroyed, so after
// Release the next Execute finds null and makes a new window.
QPointer<TfrmPPTree>& PickerInstance()
{
    static QPointer<TfrmPPTree> instance;
    return instance;
}

} // namespace

// --- The tree -----------------------------------------------------------------------

TTaskCheckTree::TTaskCheckTree(QWidget* parent) : QTreeView(parent), model_(new TPPTaskModel(this))
{
    setObjectName(QStringLiteral("Tree"));
    model_->setHorizontalHeaderLabels({QStringLiteral("Megnevezés"), QStringLiteral("Felelős"),
                                       QStringLiteral("Határidő")});
    setModel(model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    header()->resizeSection(0, 260);
    connect(model_, &QAbstractItemModel::rowsInserted, this, &TTaskCheckTree::RowsInserted);
    connect(model_, &QStandardItemModel::itemChanged, this, &TTaskCheckTree::ItemChanged);
}

// Replaces the whole tree: the old rows go first, so that the new project's node becomes row 0,
// where Root looks for it. The focus lands on that node, so FocusedTask gives -1 until a task is
// chosen.
void TTaskCheckTree::LoadProject(int32_t projectId)
{
    TWaitCursor waiting;
    model_->removeRows(0, model_->rowCount());
    QStandardItem* root = PPCom().AddProjectRoot(*model_, projectId);
    expand(root->index());
    setCurrentIndex(root->index());
}

QStandardItem* TTaskCheckTree::Root() const { return model_->item(0); }

int32_t TTaskCheckTree::FocusedTask() const
{
    const QModelIndex index = currentIndex().siblingAtColumn(0);
    return index.isValid() ? TPPCom::NodeData(model_->itemFromIndex(index)).NodeID : -1;
}

void TTaskCheckTree::ExpandAllNodes()
{
    TWaitCursor waiting;
    // An explicit stack is used because children may not exist until ExpandTaskNode has loaded
    // them: load, expand, and only then read rowCount. The null test also covers an empty tree.
    std::vector<QStandardItem*> pending{Root()};
    while (!pending.empty()) {
        QStandardItem* node = pending.back();
        pending.pop_back();
        if (node == nullptr)
            continue;
        PPCom().ExpandTaskNode(*model_, node);
        expand(node->index());
        for (int row = 0; row < node->rowCount(); ++row)
            pending.push_back(node->child(row));
    }
}

void TTaskCheckTree::ForEachNode(const std::function<void(QStandardItem*)>& visit) const
{
    // Each node is visited before its children, which gives the tree order. The visitor may change
    // check states but must not remove rows, as the walk holds node pointers.
    std::function<void(QStandardItem*)> walk = [&](QStandardItem* node) {
        visit(node);
        for (int row = 0; row < node->rowCount(); ++row)
            walk(node->child(row));
    };
    if (Root() != nullptr)
        walk(Root());
}

// A node has a box when it has a check state; the project's node never has.
bool TTaskCheckTree::Ticked(const QStandardItem* node)
{
    // The validity test tells a node without a box from an unticked one, since checkState() gives
    // Unchecked for both.
    return node != nullptr && TPPCom::NodeData(node).NodeID != -1 && node->data(Qt::CheckStateRole).isValid()
           && node->checkState() == Qt::Checked;
}

// Does nothing for null or for a node without a box. quiet_ is left alone: setCheckState emits
// itemChanged, and ItemChanged then applies the OwnTask rule and, with Propagate on, spreads the
// tick.
void TTaskCheckTree::SetTicked(QStandardItem* node, bool ticked)
{
    if (node != nullptr && TPPCom::NodeData(node).NodeID != -1 && node->data(Qt::CheckStateRole).isValid())
        node->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

void TTaskCheckTree::SetAll(int mode)
{
    // With quiet_ set, ItemChanged ignores the changes made here: no tick spreads and no message
    // about the edited task appears. Its two rules are therefore applied by hand below.
    quiet_ = true;
    SetAllTreeChecks(this, mode);
    // The project's own node has no box, and the edited task is never ticked.
    Root()->setData(QVariant(), Qt::CheckStateRole);
    ForEachNode([this](QStandardItem* node) {
        // The project's node carries the id -1, the same value OwnTask has when there is no edited
        // task. Without the second test that node would match, and setCheckState would give it a
        // box again.
        if (TPPCom::NodeData(node).NodeID == OwnTask && OwnTask != -1)
            node->setCheckState(Qt::Unchecked);
    });
    quiet_ = false;
}

void TTaskCheckTree::RowsInserted(const QModelIndex& parent, int first, int last)
{
    // itemFromIndex gives null for an invalid parent, so the project's node, inserted at the top
    // level, ends here and gets no box.
    QStandardItem* parentItem = model_->itemFromIndex(parent);
    if (parentItem == nullptr || !Checkable)
        return;
    // Example: a ticked task is expanded for the first time with Propagate on, and its three
    // children start ticked. With Propagate off, as while EditConditionGroup searches the tree,
    // they start unticked.
    const bool ticked = Propagate && Ticked(parentItem);
    quiet_ = true;
    for (int row = first; row <= last; ++row) {
        QStandardItem* child = parentItem->child(row);
        if (child == nullptr)
            continue;
        child->setCheckable(true);
        const bool own = TPPCom::NodeData(child).NodeID == OwnTask;
        // Without this flag a click cannot tick the box, but code still can, which ItemChanged
        // handles.
        if (own)
            child->setFlags(child->flags() & ~Qt::ItemIsUserCheckable);
        // A state is stored in both cases, because a valid check state is what Ticked and
        // SetTicked take as the sign of a box.
        child->setCheckState(ticked && !own ? Qt::Checked : Qt::Unchecked);
    }
    quiet_ = false;
}

void TTaskCheckTree::ItemChanged(QStandardItem* item)
{
    // Only the first column has boxes. quiet_ also stops the recursion, as the corrections below
    // emit itemChanged again.
    if (quiet_ || item == nullptr || item->column() != 0)
        return;
    const int32_t id = TPPCom::NodeData(item).NodeID;
    if (id == -1) {
        // The project's node shows no box, whatever its subtree did.
        if (item->data(Qt::CheckStateRole).isValid()) {
            quiet_ = true;
            item->setData(QVariant(), Qt::CheckStateRole);
            quiet_ = false;
        }
        return;
    }
    if (!Checkable)
        return;
    if (id == OwnTask && item->checkState() == Qt::Checked) {
        // The box is cleared before the message is shown, so the tree is already right while it is
        // up. The propagation below then starts from an unticked box, so ticked ancestors lose
        // their ticks too.
        quiet_ = true;
        item->setCheckState(Qt::Unchecked);
        quiet_ = false;
        PrfStd().ShowMsg(QStringLiteral("A feladat teljesülésének feltétele nem lehet önmaga teljesülése"));
        // Whatever ticked it stands for a subtree that holds the task.
    }
    if (Propagate)
        PropagateCheckState(this, item->index());
}

// --- Feladatcsoport -----------------------------------------------------------------

TfrmCond::TfrmCond(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmCond"));
    setWindowTitle(QStringLiteral("Feladatcsoport"));
    auto* layout = new QVBoxLayout(this);
    pnTop = new QWidget(this);
    pnTop->setObjectName(QStringLiteral("pnTop"));
    auto* top = new QVBoxLayout(pnTop);
    lbInfo = new QLabel(QStringLiteral("Válassza ki azokat a feladatokat, amelyek együttes teljesülése szükséges az "
                                       "adott feladat aktiválásához"),
                        pnTop);
    lbInfo->setObjectName(QStringLiteral("lbInfo"));
    lbInfo->setWordWrap(true);
    top->addWidget(lbInfo);
    layout->addWidget(pnTop);
    Tree = new TTaskCheckTree(this);
    layout->addWidget(Tree, 1);
    AddButtons(*this, *layout, btnOk, btnCancel);
    aOk = NamedAction(this, "aOk", btnOk->text());
    resize(560, 420);
    LoadFormPlacement(this, nullptr, 0, false);
}

TfrmCond::~TfrmCond() { SaveFormPlacement(this, nullptr, 0, false); }

void TfrmCond::Fill(int32_t projectId, int32_t taskId)
{
    // OwnTask comes first, since RowsInserted reads it while the rows load, to lock the edited
    // task's box.
    Tree->OwnTask = taskId;
    Tree->LoadProject(projectId);
}

bool TfrmCond::EditConditions(int32_t projectId, int32_t taskId)
{
    Fill(projectId, taskId);
    return ShowModalScripted(this) == QDialog::Accepted;
}

bool TfrmCond::EditConditionGroup(int32_t projectId, const std::vector<TCondData>& list, int32_t taskId)
{
    Fill(projectId, taskId);
    // Ticked as stored, without spreading to the subtrees.
    Tree->Propagate = false;
    // SetTicked ignores a null, so an entry for which the search returns no node is passed over.
    for (const TCondData& entry : list)
        Tree->SetTicked(PPCom().FindTaskNode(Tree->Model(), entry.RequiredID, Tree->Root()), true);
    Tree->Propagate = true;
    return ShowModalScripted(this) == QDialog::Accepted;
}

const std::vector<TCondData>& TfrmCond::GetCheckedTasks()
{
    checked_.clear();
    Tree->ForEachNode([this](QStandardItem* node) {
        // Example: A has the child B and the grandchild C. With all three ticked only A is listed;
        // with B unticked both A and C are, since only the direct parent is tested.
        if (!TTaskCheckTree::Ticked(node) || TTaskCheckTree::Ticked(node->parent()))
            return;
        const TPPNodeData data = TPPCom::NodeData(node);
        QStringList path;
        // The loop stops below the project's node, whose parent() is null. For C under B under A
        // it prepends B and then A, giving "A-B"; a task directly under the project gets an empty
        // path.
        for (QStandardItem* at = node->parent(); at != nullptr && at->parent() != nullptr; at = at->parent())
            path.prepend(TPPCom::NodeData(at).Caption);
        TCondData entry;
        entry.RequiredID = data.NodeID;
        entry.Caption = data.Caption;
        entry.ParentPath = path.join(u'-');
        entry.UserName = data.UserName;
        entry.State = data.State;
        checked_.push_back(entry);
    });
    return checked_;
}

bool SelectProjectTask(int32_t projectId, int32_t& taskId, QWidget* owner)
{
    TfrmCond dialog(owner);
    dialog.setWindowTitle(QStringLiteral("Feladat"));
    dialog.pnTop->hide();
    // Turned off before Fill, so that RowsInserted leaves the tasks without boxes.
    dialog.Tree->Checkable = false;
    // "&Rendben" follows the action: a task, not the project, must be focused.
    QObject::disconnect(dialog.btnOk, &QAbstractButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(dialog.btnOk, &QAbstractButton::clicked, dialog.aOk, &QAction::trigger);
    // The state is tested here because a double click on any node, the project's included,
    // triggers the action too.
    QObject::connect(dialog.aOk, &QAction::triggered, &dialog, [&dialog] {
        if (dialog.aOk->isEnabled())
            dialog.accept();
    });
    QObject::connect(dialog.aOk, &QAction::changed, dialog.btnOk,
                     [&dialog] { dialog.btnOk->setEnabled(dialog.aOk->isEnabled()); });
    dialog.Fill(projectId, -1);
    auto update = [&dialog] { dialog.aOk->setEnabled(dialog.Tree->FocusedTask() > 0); };
    QObject::connect(dialog.Tree->selectionModel(), &QItemSelectionModel::currentChanged, &dialog, update);
    // Fill has already moved the focus to the project's node, before the connection was made, so
    // the first state is set by hand.
    update();
    QObject::connect(dialog.Tree, &QTreeView::doubleClicked, dialog.aOk, &QAction::trigger);
    if (ShowModalScripted(&dialog) != QDialog::Accepted || dialog.Tree->FocusedTask() <= 0)
        return false;
    taskId = dialog.Tree->FocusedTask();
    return true;
}

// --- Projekt ------------------------------------------------------------------------

TfrmPPTree::TfrmPPTree(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmPPTree"));
    setWindowTitle(QStringLiteral("Projekt"));
    auto* layout = new QVBoxLayout(this);
    lbInfo = new QLabel(QStringLiteral("Válassza ki a kívánt feladatokat:"), this);
    lbInfo->setObjectName(QStringLiteral("lbInfo"));
    layout->addWidget(lbInfo);
    Tree = new TTaskCheckTree(this);
    lbInfo->setBuddy(Tree);
    layout->addWidget(Tree, 1);
    pmTree = new QMenu(this);
    pmTree->setObjectName(QStringLiteral("pmTree"));
    AddCheckActions(Tree, pmTree, aSelectAll, aClearAll, aInvert);
    AddButtons(*this, *layout, btnOk, btnCancel);
    resize(560, 420);
    LoadFormPlacement(this, nullptr, 0, false);
}

TfrmPPTree::~TfrmPPTree() { SaveFormPlacement(this, nullptr, 0, false); }

TfrmPPTree* TfrmPPTree::Instance() { return PickerInstance(); }

// Deleting a null pointer does nothing, so this may run before the first Execute or more than
// once.
void TfrmPPTree::Release() { delete PickerInstance(); }

void TfrmPPTree::LoadProject(int32_t projectId) { Tree->LoadProject(projectId); }

void TfrmPPTree::ShowList(const std::vector<int32_t>& list)
{
    // Every level has to be loaded first, or listed tasks in unopened branches would have no node
    // to tick.
    Tree->ExpandAllNodes();
    Tree->ForEachNode([&](QStandardItem* node) {
        const int32_t id = TPPCom::NodeData(node).NodeID;
        Tree->SetTicked(node, std::find(list.begin(), list.end(), id) != list.end());
    });
}

void TfrmPPTree::ReadList(std::vector<int32_t>& list) const
{
    // Unlike GetCheckedTasks, this lists ticked tasks under a ticked parent as well.
    list.clear();
    Tree->ForEachNode([&](QStandardItem* node) {
        if (TTaskCheckTree::Ticked(node))
            list.push_back(TPPCom::NodeData(node).NodeID);
    });
}

bool TfrmPPTree::Execute(int32_t projectId, std::vector<int32_t>& list, QWidget* owner)
{
    QPointer<TfrmPPTree>& picker = PickerInstance();
    {
        TWaitCursor waiting;
        // The task manager's, not the first caller's: it outlives the window
        // that opened it and keeps its tree until the task manager ends.
        if (picker.isNull()) {
            picker = new TfrmPPTree(nullptr);
            // Frees the window while the application object still exists, which a widget's
            // destructor needs.
            QObject::connect(qApp, &QCoreApplication::aboutToQuit, picker.data(), &TfrmPPTree::Release);
        }
        // A tree that already holds this project is reused as loaded. Its old ticks do not matter,
        // as ShowList sets the boxes again from the list.
        if (picker->Tree->ProjectId() != projectId || picker->Tree->Root() == nullptr)
            picker->LoadProject(projectId);
    }
    // Shown over the window that asks, which it does not belong to.
    picker->winId();
    // The winId() call above forces a native window, without which windowHandle() would be null on
    // the first use. The owner may have no handle itself, and then no transient parent is set.
    if (QWindow* over = owner != nullptr ? owner->window()->windowHandle() : nullptr)
        picker->windowHandle()->setTransientParent(over);
    picker->ShowList(list);
    if (ShowModalScripted(picker.data()) != QDialog::Accepted)
        return false;
    picker->ReadList(list);
    return true;
}

// --- Felelősök beállítása -----------------------------------------------------------

TfrmAssign::TfrmAssign(int32_t projectId, QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmAssign"));
    setWindowTitle(QStringLiteral("Felelősök beállítása"));
    auto* layout = new QVBoxLayout(this);
    lbInfo = new QLabel(QStringLiteral("Válassza ki a felelőst és a hozzá rendelendő feladatokat"), this);
    lbInfo->setObjectName(QStringLiteral("lbInfo"));
    layout->addWidget(lbInfo);
    edUser = new TSuperIO(this);
    edUser->setObjectName(QStringLiteral("edUser"));
    edUser->SetCaptionEnabled(true);
    edUser->SetCaption(QStringLiteral("Felelős:"));
    edUser->SetCaptionWidth(80);
    edUser->SetEditEnabled(true);
    edUser->SetEditWidth(200);
    edUser->SetDropDownEnabled(true);
    edUser->SetDropDownBitmap(QStringLiteral("BTNPPP"));
    edUser->Edit()->setReadOnly(true);
    edUser->OnDropDownClick = [this](TCustomSuperIO*) {
        // Only the logon name is kept, in the field. The id is not stored: ChosenUser looks it up
        // from the name each time.
        int32_t id = ChosenUser();
        QString logon;
        if (SelectUserOrGroup(id, &logon))
            edUser->SetText(logon.trimmed());
        UpdateActions();
        return true;
    };
    connect(edUser, &TSuperIO::OnChange, this, &TfrmAssign::UpdateActions);
    // The field lays itself out by its widths; the layout must not squeeze it.
    edUser->setMinimumSize(edUser->size());
    layout->addWidget(edUser);
    Tree = new TTaskCheckTree(this);
    // Each box stands alone here, so a task can be assigned without its subtasks.
    Tree->Propagate = false;
    layout->addWidget(Tree, 1);
    pmTree = new QMenu(this);
    pmTree->setObjectName(QStringLiteral("pmTree"));
    AddCheckActions(Tree, pmTree, aSelectAll, aClearAll, aInvert);
    pmTree->addSeparator();
    aSelectUserTasks = NamedAction(pmTree, "aSelectUserTasks", QStringLiteral("Felelős feladatainak kiválasztása"));
    pmTree->addAction(aSelectUserTasks);
    connect(aSelectUserTasks, &QAction::triggered, this, &TfrmAssign::SelectUserTasks);
    AddButtons(*this, *layout, btnOk, btnCancel);
    resize(560, 460);
    LoadFormPlacement(this, nullptr, 0, false);
    Tree->LoadProject(projectId);
    // SelectUserTasks and ApplyResponsible reach loaded nodes only, so the whole project is loaded
    // at once.
    Tree->ExpandAllNodes();
    UpdateActions();
}

TfrmAssign::~TfrmAssign() { SaveFormPlacement(this, nullptr, 0, false); }

int32_t TfrmAssign::ChosenUser() const
{
    const QString name = edUser->Text().trimmed();
    return name.isEmpty() ? -1 : UsersNames().FindByLogonName(name);
}

void TfrmAssign::UpdateActions()
{
    const bool chosen = ChosenUser() != -1;
    btnOk->setEnabled(chosen);
    aSelectUserTasks->setEnabled(chosen);
}

void TfrmAssign::SelectUserTasks()
{
    const int32_t user = ChosenUser();
    if (user == -1)
        return;
    Tree->ForEachNode([&](QStandardItem* node) {
        const TPPNodeData data = TPPCom::NodeData(node);
        // Boxes are cleared as well as set, so earlier ticks on other users' tasks go away.
        Tree->SetTicked(node, data.NodeID != -1 && data.UserID == user);
    });
}

void TfrmAssign::ApplyResponsible()
{
    TWaitCursor waiting;
    std::vector<int32_t> ids;
    Tree->ForEachNode([&](QStandardItem* node) {
        if (TTaskCheckTree::Ticked(node))
            ids.push_back(TPPCom::NodeData(node).NodeID);
    });
    PPCom().SetTasksUser(ids, ChosenUser());
}

bool AssignResponsible(int32_t projectId, QWidget* owner)
{
    TfrmAssign dialog(projectId, owner);
    // The user is tested again after OK, so that ApplyResponsible does not run with -1.
    if (ShowModalScripted(&dialog) != QDialog::Accepted || dialog.ChosenUser() == -1)
        return false;
    dialog.ApplyResponsible();
    return true;
}

} // namespace tasks
