/*
 * Shows the memberships of one view as a tree and lets the user add, delete, copy, move and drag
 * entries. The root stands for the view, level 1 holds the groups and the levels below hold
 * members, read from UserRights() when a branch is first needed. Edits change only the tree nodes
 * until StoreCurrentView reads the remaining branches and hands the whole tree to UserRights() for
 * saving. Switching views, inheriting and accepting all store this way, while reject loads the
 * stored state again. Adding, copying and dropping share the check in IsInvalidTarget, which sees
 * only members already read, so EnsureLoaded comes before it.
 */
#include "app/users/TfrmUserMain.h"

#include "app/records/users/TUserRights.h"
#include "app/records/users/TUsersNames.h"
#include "app/records/users/UserRestrictions.h"
#include "app/users/TBorvikaDM.h"
#include "app/users/TfrmComTree.h"
#include "app/users/TfrmInherit.h"
#include "app/users/TfrmSlUsersNam.h"
#include "app/users/TUsersList.h"
#include "app/users/TfrmUser2Prop.h"
#include "base/containers/ButtonRow.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/helpers/WindowOps.h"
#include "base/tables/TTopUsersNam.h"
#include "engine/btrcall.h"

#include <QAction>
#include <QDataStream>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstring>
#include <functional>

namespace {

// Set on a node once its members are read.
constexpr int LoadedRole = UserIdRole + 1;
// The dragged node's place in the tree, as child positions.
const QString NodeMimeType = QStringLiteral("application/x-ugyvitel-user-node");

int32_t IdOf(const QTreeWidgetItem* node)
{
    return node->data(0, UserIdRole).toInt();
}

// A node that never got the role reads as not loaded, because an empty QVariant converts to false.
bool IsLoaded(const QTreeWidgetItem* node)
{
    return node->data(0, LoadedRole).toBool();
}

// Runs a handler of the window; an error is shown and the window stays.
template <typename Handler>
void Guarded(Handler handler)
{
    // Most actions, the expanding of a branch and the drop menu run through here, as an exception
    // must not travel out into Qt's event loop. Only Exception and its descendants are caught.
    try {
        handler();
    } catch (const Exception& error) {
        PrfStd().MessageBox(error.Message(), mtError, mbOK, 0);
    }
}

// The walk starts at the node itself. For root > 3 > 7, starting at 7, the ids 7 and 3 are found
// and 9 is not; a null node gives false.
bool OnPath(const QTreeWidgetItem* node, int32_t id)
{
    for (; node; node = node->parent())
        if (IdOf(node) == id)
            return true;
    return false;
}

// The entry is the target, one above it or a member it has already.
bool IsInvalidTarget(const QTreeWidgetItem* target, int32_t id)
{
    // With group 3 holding 7 and 8, the ids 3, 7 and 8 are refused and 9 is accepted. The target's
    // members must have been read, or a duplicate among them goes unnoticed.
    if (OnPath(target, id))
        return true;
    for (int i = 0; i < target->childCount(); ++i)
        if (IdOf(target->child(i)) == id)
            return true;
    return false;
}

// AddEntry and CopyNode raise this before they make or delete a node, so the refused step changes
// no membership.
[[noreturn]] void RaiseInvalidHierarchy()
{
    throw EBorvikaException(Tr(QStringLiteral(
        "rsInvalidHierarchy=Érvénytelen struktúra. A felhasználó nem rendelhető önmagához,\r"
        "valamint nem rendelhető kétszer ugyanahhoz a felhasználóhoz.")));
}

// The constructor hangs the node under its parent, and only then does Level give the right answer
// for the icon. The icon follows the place in the tree, not the record: level 1 gets the group
// image, deeper nodes the user image. With loaded true, no members are read for the node later.
QTreeWidgetItem* NewNode(QTreeWidgetItem* parent, int32_t id, bool loaded)
{
    auto* node = new QTreeWidgetItem(parent);
    node->setText(0, UsersNames().GetLogonName(id));
    node->setData(0, UserIdRole, id);
    node->setData(0, LoadedRole, loaded);
    const bool group = TfrmUserMain::Level(node) == 1;
    node->setIcon(0, BorvikaDM().Image(group ? TBorvikaDM::GroupImage : TBorvikaDM::UserImage));
    return node;
}

// The editor's tree: a node is dragged with its place in the tree, and a
// drop is taken only where the editor's rule allows it; the drop's pop-up
// comes once the drag has ended.
class TUserTree : public QTreeWidget {
public:
    using TCanDrop = std::function<bool(const QTreeWidgetItem* dragged, QTreeWidgetItem* target)>;
    using TDropped = std::function<void(QTreeWidgetItem* dragged, QTreeWidgetItem* target, const QPoint& globalPos)>;

    TUserTree(QWidget* parent, TCanDrop canDrop, TDropped dropped)
        : QTreeWidget(parent), canDrop_(std::move(canDrop)), dropped_(std::move(dropped))
    {
        setDragEnabled(true);
        setAcceptDrops(true);
        setDragDropMode(QAbstractItemView::DragDrop);
        setDropIndicatorShown(true);
    }

protected:
    QStringList mimeTypes() const override { return {NodeMimeType}; }

    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override
    {
        // Returning null makes Qt start no drag, so only a single node can be dragged.
        if (items.size() != 1)
            return nullptr;
        QByteArray path;
        QDataStream out(&path, QIODevice::WriteOnly);
        out << NodePath(items.front());
        auto* data = new QMimeData;
        data->setData(NodeMimeType, path);
        return data;
    }

    void dragEnterEvent(QDragEnterEvent* event) override
    {
        // The target isn't known yet, so only the data is checked here. Without this acceptance Qt
        // would send no move or drop events.
        if (Dragged(event->mimeData()))
            event->acceptProposedAction();
        else
            event->ignore();
    }

    void dragMoveEvent(QDragMoveEvent* event) override
    {
        // Over empty space itemAt gives null, which CanDrop refuses. Hovering over a group not
        // read yet makes CanDrop read its members.
        QTreeWidgetItem* target = itemAt(event->position().toPoint());
        if (canDrop_(Dragged(event->mimeData()), target))
            event->acceptProposedAction();
        else
            event->ignore();
    }

    // The base class is not called, so Qt inserts no row of its own; the node is made later by
    // CopyNode.
    void dropEvent(QDropEvent* event) override
    {
        QTreeWidgetItem* dragged = Dragged(event->mimeData());
        QTreeWidgetItem* target = itemAt(event->position().toPoint());
        if (!canDrop_(dragged, target)) {
            event->ignore();
            return;
        }
        // The tree changes only through the pop-up's choice.
        event->setDropAction(Qt::CopyAction);
        // A plain accept keeps the copy action just set, where acceptProposedAction would bring
        // back the proposed one. After a move action Qt would remove the dragged row itself, even
        // if the user then cancels the pop-up.
        event->accept();
        const QList<int> from = NodePath(dragged);
        const QList<int> to = NodePath(target);
        const QPoint at = viewport()->mapToGlobal(event->position().toPoint());
        // Nodes can go before the timer fires, so their paths are kept instead of pointers, looked
        // up again and tested once more. With the tree as context, the call is dropped if the tree
        // is destroyed first.
        QTimer::singleShot(0, this, [this, from, to, at] {
            QTreeWidgetItem* node = NodeAtPath(*this, from);
            QTreeWidgetItem* group = NodeAtPath(*this, to);
            if (canDrop_(node, group))
                dropped_(node, group, at);
        });
    }

private:
    // Data in another format gives null, which the drag handlers treat as a refusal.
    QTreeWidgetItem* Dragged(const QMimeData* data) const
    {
        if (!data || !data->hasFormat(NodeMimeType))
            return nullptr;
        QByteArray bytes = data->data(NodeMimeType);
        QDataStream in(&bytes, QIODevice::ReadOnly);
        QList<int> path;
        in >> path;
        return NodeAtPath(*this, path);
    }

    TCanDrop canDrop_;
    TDropped dropped_;
};

QAction* AddAction(QWidget* owner, const char* name, const QString& caption, const QKeySequence& keys)
{
    auto* action = new QAction(caption, owner);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    // Adding the action to the window keeps its shortcut working while no menu is open. An empty
    // key sequence means no shortcut.
    owner->addAction(action);
    return action;
}

} // namespace

TfrmUserMain::TfrmUserMain(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmUserMain"));
    setWindowTitle(QStringLiteral("Felhasználók hierarchiája"));
    // F1 and F3 are the buttons' keys.
    aNew = AddAction(this, "aNew", QStringLiteral("Új felhasználó hozzárendelése"), {});
    aDel = AddAction(this, "aDel", QStringLiteral("Hozzárendelés törlése"), {});
    aCopy = AddAction(this, "aCopy", QStringLiteral("Másol..."), QKeySequence(Qt::CTRL | Qt::Key_C));
    aMove = AddAction(this, "aMove", QStringLiteral("Mozgat..."), QKeySequence(Qt::CTRL | Qt::Key_M));
    aProp = AddAction(this, "aProp", QStringLiteral("Tulajdonságok..."), QKeySequence(Qt::ALT | Qt::Key_Return));
    mInherit = AddAction(this, "mInherit", QStringLiteral("Származtatás.."), {});
    connect(aNew, &QAction::triggered, this, &TfrmUserMain::AddClick);
    connect(aDel, &QAction::triggered, this, &TfrmUserMain::DeleteClick);
    connect(aCopy, &QAction::triggered, this, [this] { Guarded([this] { CopyOrMove(false); }); });
    connect(aMove, &QAction::triggered, this, [this] { Guarded([this] { CopyOrMove(true); }); });
    connect(aProp, &QAction::triggered, this, [this] { Guarded([this] { ShowProperties(); }); });
    connect(mInherit, &QAction::triggered, this, [this] { Guarded([this] { Inherit(); }); });

    auto* layout = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    QMenu* functions = bar->addMenu(QStringLiteral("F&unkciók"));
    functions->setObjectName(QStringLiteral("FunctionsMenu"));
    functions->addActions({aNew, aDel});
    functions->addSeparator();
    functions->addAction(mInherit);
    QMenu* edit = bar->addMenu(QStringLiteral("&Szerkeszt"));
    edit->setObjectName(QStringLiteral("EditMenu"));
    edit->addActions({aCopy, aMove, aProp});
    ViewMenu = bar->addMenu(QStringLiteral("&Nézet"));
    ViewMenu->setObjectName(QStringLiteral("ViewMenu"));
    UserRights().BuildViewMenu(*ViewMenu, true, [this](int view) { Guarded([&] { ChooseView(view); }); });
    // The ticks are set from view_ at each opening, so they stay right after a choice whose store
    // failed and left the view unchanged.
    connect(ViewMenu, &QMenu::aboutToShow, this, [this] { TUserRights::CheckViewMenu(*ViewMenu, view_); });
    layout->setMenuBar(bar);

    Tree = new TUserTree(
        this, [this](const QTreeWidgetItem* dragged, QTreeWidgetItem* target) { return CanDrop(dragged, target); },
        [this](QTreeWidgetItem* dragged, QTreeWidgetItem* target, const QPoint& at) {
            Guarded([&] { ShowDropMenu(dragged, target, at); });
        });
    Tree->setObjectName(QStringLiteral("Tree"));
    Tree->setHeaderHidden(true);
    layout->addWidget(Tree);
    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    PopupMenu->addActions({aNew, aDel, aCopy, aMove, aProp});
    Tree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Tree, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu->popup(Tree->viewport()->mapToGlobal(at)); });
    connect(Tree, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* node) {
        // A branch is read on its first expanding only. While SetView fills the tree, loading_
        // holds this back, so expansions made by the fill read nothing further.
        if (!loading_ && !IsLoaded(node))
            Guarded([&] { LoadMembers(node); });
    });
    // UpdateActions uses BtnTorol, which is made further down. That works because the tree stays
    // empty, and its current item unchanged, until SetView at the end of the constructor.
    connect(Tree, &QTreeWidget::currentItemChanged, this, &TfrmUserMain::UpdateActions);

    BtnUj = new TBtnUj(this);
    BtnTorol = new TBtnTorol(this);
    BtnRendben = new TBtnRendben(this);
    BtnPardon = new TBtnPardon(this);
    layout->addLayout(CentredButtonRow({BtnUj, BtnTorol, BtnRendben, BtnPardon}));
    // The buttons trigger the actions, so button and menu share one handler and one enabled state.
    connect(BtnUj, &QPushButton::clicked, aNew, &QAction::trigger);
    connect(BtnTorol, &QPushButton::clicked, aDel, &QAction::trigger);
    connect(BtnRendben, &QPushButton::clicked, this, &TfrmUserMain::accept);
    connect(BtnPardon, &QPushButton::clicked, this, &TfrmUserMain::reject);
    // Comes before LoadFormPlacement, as a later resize would overrule the size it restores.
    resize(360, 420);
    LoadFormPlacement(this, nullptr, 0, false);
    users_ = std::make_unique<TTopUsersNam>(PrgIni().ProgramDir, QStringLiteral("USERSNAM.DAT"), -2, nullptr);
    // Has to come last: it fills Tree, ticks ViewMenu and updates the actions and BtnTorol, all of
    // which must exist by then.
    SetView(TUserRights::DefaultView);
}

TfrmUserMain::~TfrmUserMain()
{
    SaveFormPlacement(this, nullptr, 0, false);
}

void TfrmUserMain::showEvent(QShowEvent* event)
{
    // Read again: what another workstation saved since is shown and kept.
    Guarded([this] {
        // Load comes before SetView, which builds the tree from what UserRights() holds. If it
        // raises, the message appears and the old tree stays. Edits not stored before the window
        // is shown again are dropped.
        UserRights().Load();
        SetView(view_);
    });
    QDialog::showEvent(event);
}

// The root is 0, a group under it 1 and a member of that group 2. Null gives 0 as well, the same
// as the root.
int TfrmUserMain::Level(const QTreeWidgetItem* node)
{
    int level = 0;
    for (; node && node->parent(); node = node->parent())
        ++level;
    return level;
}

// A branch not read yet has no child items, so its expand indicator stands for them. Once it is
// read, only the real count matters, and a group whose members were all deleted counts as empty.
bool TfrmUserMain::HasChildren(const QTreeWidgetItem* node)
{
    return node->childCount() > 0 ||
           (!IsLoaded(node) && node->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator);
}

// Rebuilds the tree without storing it, so a caller that wants to keep edits runs StoreCurrentView
// first.
void TfrmUserMain::SetView(int view)
{
    loading_ = true;
    view_ = view;
    Tree->clear();
    auto* root = new QTreeWidgetItem(Tree);
    root->setText(0, TUserRights::ViewName(view_));
    root->setData(0, UserIdRole, -1);
    try {
        LoadMembers(root);
    } catch (...) {
        // Left set, the flag would stop every later expanding from reading members.
        loading_ = false;
        throw;
    }
    loading_ = false;
    Tree->setCurrentItem(root);
    TUserRights::CheckViewMenu(*ViewMenu, view_);
    UpdateActions();
}

void TfrmUserMain::LoadMembers(QTreeWidgetItem* node)
{
    // Marked before the fill, so an expansion signalled during it doesn't read the same node
    // twice.
    node->setData(0, LoadedRole, true);
    // If group 3 holds 5 and 5 holds 3, the branch root > 3 > 5 leaves out the second 3. This also
    // gives LoadAll an end, since no id repeats along a path.
    UserRights().FillChildren(*Tree, node, view_, [](QTreeWidgetItem* parent, const QString&, int32_t id) {
        // A group that holds itself, even through others, is shown once.
        if (!OnPath(parent, id))
            NewNode(parent, id, false);
    });
}

// Reads the members for a check or a store without changing what the user sees: the open state is
// noted before the read and put back after it.
void TfrmUserMain::EnsureLoaded(QTreeWidgetItem* node)
{
    if (IsLoaded(node))
        return;
    const bool open = node->isExpanded();
    LoadMembers(node);
    node->setExpanded(open);
}

void TfrmUserMain::LoadAll(QTreeWidgetItem* node)
{
    // The node's own members come first, because the loop walks over the children this read
    // creates.
    EnsureLoaded(node);
    for (int i = 0; i < node->childCount(); ++i)
        LoadAll(node->child(i));
}

// Errors pass through to the callers, which depend on it: ChooseView then stays in its view,
// Inherit copies nothing and accept keeps the window open.
void TfrmUserMain::StoreCurrentView()
{
    TWaitCursor hourglass;
    // Groups never expanded keep their members.
    LoadAll(Tree->topLevelItem(0));
    // StoreTree takes the tree into UserRights() and Save follows, so the order is fixed. When
    // Save fails, the changed state remains in memory until the next Load.
    UserRights().StoreTree(*Tree, view_);
    UserRights().Save();
}

void TfrmUserMain::ChooseView(int view)
{
    // Switching views saves the edits of the one being left, so a later cancel doesn't undo them.
    StoreCurrentView();
    SetView(view);
}

// Null stands for the root and puts the entry at level 1. A node deeper than level 1 is replaced
// by its group: with member 7 of group 3 selected, the new entry goes into 3, beside 7.
void TfrmUserMain::AddEntry(QTreeWidgetItem* node, int32_t id)
{
    if (!node)
        node = Tree->topLevelItem(0);
    while (Level(node) > 1)
        node = node->parent();
    // The members stored and not read yet count.
    EnsureLoaded(node);
    if (IsInvalidTarget(node, id))
        RaiseInvalidHierarchy();
    QTreeWidgetItem* added = NewNode(node, id, true);
    node->setExpanded(true);
    // NewNode appends at the end, so the group is sorted again. The pointer to the new node stays
    // valid through the sort.
    node->sortChildren(0, Qt::AscendingOrder);
    Tree->setCurrentItem(added);
}

// Only an entry without children, at level 2 or deeper, can be dropped, and only on a group other
// than its own parent. Member 7 of group 3 can go to group 5 unless 5 already holds it. The plain
// tests come first, so members are read only for a target that passes them.
bool TfrmUserMain::CanDrop(const QTreeWidgetItem* dragged, QTreeWidgetItem* target)
{
    if (!dragged || !target || Level(dragged) < 2 || HasChildren(dragged) || Level(target) != 1 ||
        target == dragged->parent())
        return false;
    EnsureLoaded(target);
    return !IsInvalidTarget(target, IdOf(dragged));
}

// The copy carries the entry alone, without nodes below it. The callers refuse to move a node that
// has children, because deleting it would take its branch along.
void TfrmUserMain::CopyNode(QTreeWidgetItem* node, QTreeWidgetItem* target, bool move)
{
    EnsureLoaded(target);
    if (IsInvalidTarget(target, IdOf(node)))
        RaiseInvalidHierarchy();
    // Taken before the delete, after which node may not be touched. The target is at level 1 and
    // the node deeper, so deleting the node can't remove the target.
    const int32_t id = IdOf(node);
    if (move)
        delete node;
    QTreeWidgetItem* copy = NewNode(target, id, true);
    target->setExpanded(true);
    target->sortChildren(0, Qt::AscendingOrder);
    Tree->setCurrentItem(copy);
    Tree->setFocus();
}

void TfrmUserMain::ShowDropMenu(QTreeWidgetItem* dragged, QTreeWidgetItem* target, const QPoint& globalPos)
{
    // Both choices show the direction, for example "(user1 -> group1)".
    const QString path = QStringLiteral("(%1 -> %2)").arg(dragged->text(0), target->text(0));
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("DropMenu"));
    QAction* copy = menu.addAction(QStringLiteral("%1 %2").arg(Tr(QStringLiteral("rsCopy=Másol")), path));
    QAction* move = menu.addAction(QStringLiteral("%1 %2").arg(Tr(QStringLiteral("rsMove=Mozgat")), path));
    menu.addAction(QStringLiteral("Mégse"));
    QAction* chosen = menu.exec(globalPos);
    // Closing the menu gives null and the third entry matches neither action, so both leave the
    // tree alone.
    if (chosen == copy || chosen == move)
        CopyNode(dragged, target, chosen == move);
}

void TfrmUserMain::CopyOrMove(bool move)
{
    QTreeWidgetItem* node = Tree->currentItem();
    // The same conditions by which UpdateActions enables the two actions: level 2 or deeper, and
    // for a move no children.
    if (!node || Level(node) < 2 || (move && HasChildren(node)))
        return;
    if (!chooser_)
        chooser_ = new TfrmComTree(this);
    // The chooser is made once and reused, so it gets the current tree each time. Its answer comes
    // back as a path, looked up here in the editor's own tree.
    chooser_->SetTree(*Tree, Tr(QStringLiteral("rsSelectTarget=Válasszon felhasználót")));
    if (ShowModalScripted(chooser_) != QDialog::Accepted)
        return;
    QTreeWidgetItem* target = NodeAtPath(*Tree, chooser_->SelectedPath());
    // Only a group can receive the entry; choosing the root or a member ends without a change.
    // Choosing the entry's present group reaches CopyNode, which raises the invalid hierarchy
    // message.
    if (!target || Level(target) != 1)
        return;
    CopyNode(node, target, move);
}

// Works on the record in USERSNAM.DAT, not on the tree. The root stands for no record and is
// skipped, and a failed lookup ends without opening the window.
void TfrmUserMain::ShowProperties()
{
    QTreeWidgetItem* node = Tree->currentItem();
    if (!node || !node->parent())
        return;
    schema::USERSNAM_Record record{};
    uint8_t key[255] = {};
    const int32_t id = IdOf(node);
    // The lookup goes by the bytes at the start of the key buffer, so the id is copied there in
    // its binary form.
    std::memcpy(key, &id, sizeof id);
    users_->ErrorMsg = false;
    if (!users_->btrv(engine::op::kGetEqual, &record, 0, key))
        return;
    TfrmUser2Prop properties(this);
    properties.setWindowTitle(FromCp1250(QByteArrayView(record.nev, sizeof record.nev)).trimmed());
    properties.ShowUser(record);
    // Set before the window opens, so its showEvent finds every field disabled and puts the focus
    // on BtnPardon.
    properties.SetEditable(false, false);
    properties.BtnRendben->hide();
    ShowModalScripted(&properties);
}

void TfrmUserMain::Inherit()
{
    // Stored first, so the copy starts from what the tree shows and the rebuild loses no edits.
    // The store stands even if the dialog is then cancelled.
    StoreCurrentView();
    int source = view_;
    int target = view_;
    // Both views start out equal, so leaving them alone, or picking the same one twice, copies
    // nothing.
    if (!ExecuteInherit(view_, source, target, this) || source == target)
        return;
    UserRights().CopyView(source, target);
    SetView(target);
}

void TfrmUserMain::AddClick()
{
    Guarded([this] {
        QTreeWidgetItem* selected = Tree->currentItem();
        const bool belowRoot = selected && selected->parent();
        if (!picker_) {
            picker_ = new TfrmSlUsersNam(this);
            picker_->SetMultiSelect(true);
            picker_->SetShowSupervisor(false);
        }
        // Users go into a group; with nothing below the root selected, groups
        // go to the top.
        picker_->SetGroupMode(belowRoot ? 0 : 1);
        picker_->List->Refresh();
        if (ShowModalScripted(picker_) != QDialog::Accepted)
            return;
        // Every picked entry goes to the node selected at the start, although AddEntry makes each
        // new node the current one. A refused entry raises and ends the loop: with three picked
        // and the second already a member, the first stays added and the third is not tried.
        QTreeWidgetItem* target = belowRoot ? selected : nullptr;
        for (const TfrmSlUsersNam::TSelectedEntry& entry : picker_->SelectedItems())
            if (entry.Id > 0)
                AddEntry(target, entry.Id);
        Tree->setFocus();
    });
}

// Removes the node with everything below it, from the tree only; the stored memberships change at
// the next StoreCurrentView. The root can't be deleted.
void TfrmUserMain::DeleteClick()
{
    QTreeWidgetItem* node = Tree->currentItem();
    if (node && node->parent())
        delete node;
    UpdateActions();
    Tree->setFocus();
}

// On the root none of these actions is enabled. A group can be deleted and show its properties,
// and from level 2 on an entry can also be copied, or moved if it has no children.
void TfrmUserMain::UpdateActions()
{
    const QTreeWidgetItem* node = Tree->currentItem();
    const int level = node ? Level(node) : 0;
    aDel->setEnabled(level >= 1);
    BtnTorol->setEnabled(level >= 1);
    aProp->setEnabled(level >= 1);
    aCopy->setEnabled(level >= 2);
    // Level is 0 without a current item, so the test stops before HasChildren could get a null
    // node.
    aMove->setEnabled(level >= 2 && !HasChildren(node));
}

void TfrmUserMain::accept()
{
    try {
        // The memberships are saved before the server rights are granted. If granting fails, they
        // stay saved and the window stays open with the message.
        StoreCurrentView();
        // A group's company rights reach its members on the server too.
        GrantServerCompanyRights();
    } catch (const Exception& error) {
        PrfStd().MessageBox(error.Message(), mtError, mbOK, 0);
        return;
    }
    QDialog::accept();
}

void TfrmUserMain::reject()
{
    // The shown view's changes go; what earlier stores wrote stays.
    try {
        // Needed although most edits live in the tree alone: a store whose Save failed has already
        // changed UserRights(), which other code shares. If loading fails, the message is shown
        // and the window closes all the same.
        UserRights().Load();
    } catch (const Exception& error) {
        PrfStd().MessageBox(error.Message(), mtError, mbOK, 0);
    }
    QDialog::reject();
}
