/*
 * Maintains the tree of box groups and the assignment of boxes to them. Tree nodes are read
 * lazily: making a node current or expanding it loads its sub-groups once, and the list beside the
 * tree is then rebuilt with either sub-groups or boxes. The enabled state of the actions is worked
 * out from the loaded tree, so it is refreshed after the tree and list are. The edit handlers
 * write through the location object first and change the widgets after that, so a refused write
 * leaves the display as it was.
 */
#include "app/stock/boxes/TfrmLokCluster.h"

#include "app/stock/LocationClusters.h"
#include "app/stock/LocationSupport.h"
#include "app/stock/boxes/TClusterThread.h"
#include "app/stock/boxes/TfrmBoxList.h"
#include "base/containers/TXDialog.h"
#include "base/controls/FormPlacement.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TRst.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QSplitter>
#include <QTreeWidget>

#include <cstring>

namespace stock {

namespace op = engine::op;

namespace {

constexpr int kIdRole = Qt::UserRole;         // group id, -1 on the root
constexpr int kLoadedRole = Qt::UserRole + 1;  // the node's sub-groups are read

// Gives -1 for a missing node as well as for the root, so a caller can test for a real group with
// one comparison. Rows of LV use the same role, but there it holds a box id, or -1 for a sub-group
// row.
int32_t GroupId(const QTreeWidgetItem* node) { return node ? node->data(0, kIdRole).toInt() : -1; }

} // namespace

TfrmLokCluster::TfrmLokCluster(TLocation& location, QWidget* owner) : QMainWindow(owner), location_(location)
{
    setObjectName(QStringLiteral("frmLokCluster"));
    setWindowTitle(QStringLiteral("Csoportképzés"));
    setMinimumWidth(432);
    Tree = new QTreeWidget;
    Tree->setObjectName(QStringLiteral("Tree"));
    Tree->setHeaderHidden(true);
    LV = new QTreeWidget;
    LV->setObjectName(QStringLiteral("LV"));
    LV->setRootIsDecorated(false);
    LV->setHeaderLabels({QStringLiteral("Azonosító"), QStringLiteral("Kód"), QStringLiteral("Megnevezés")});
    auto* spl = new QSplitter;
    spl->setObjectName(QStringLiteral("spl"));
    spl->addWidget(Tree);
    spl->addWidget(LV);
    setCentralWidget(spl);

    // The shortcut and the menu both reach the handler through this one connection. The handlers
    // use the current node without a null test, so they rely on the enabled test here and on
    // UpdateActions having run.
    auto action = [this](const char* name, const QString& text, const QKeySequence& key, void (TfrmLokCluster::*run)()) {
        auto* a = new QAction(text, this);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(key);
        connect(a, &QAction::triggered, this, [this, a, run] {
            if (a->isEnabled())
                (this->*run)();
        });
        addAction(a);
        return a;
    };
    aNewCluster = action("aNewCluster", QStringLiteral("Új csoport..."), Qt::Key_F1, &TfrmLokCluster::aNewClusterExecute);
    aModifyCluster = action("aModifyCluster", QStringLiteral("Csoport módosítása..."), Qt::Key_F2,
                            &TfrmLokCluster::aModifyClusterExecute);
    aDeleteCluster = action("aDeleteCluster", QStringLiteral("Csoport törlése"), QKeySequence(),
                            &TfrmLokCluster::aDeleteClusterExecute);
    aNewBox = action("aNewBox", QStringLiteral("Új box..."), QKeySequence(Qt::CTRL | Qt::Key_F1),
                     &TfrmLokCluster::aNewBoxExecute);
    aDeleteBox = action("aDeleteBox", QStringLiteral("Box törlése"), QKeySequence(Qt::CTRL | Qt::Key_Delete),
                        &TfrmLokCluster::aDeleteBoxExecute);
    aRefresh = action("aRefresh", QStringLiteral("Frissítés"), Qt::Key_F5, &TfrmLokCluster::Refresh);
    aList = new QAction(QStringLiteral("Listakészítés..."), this);
    aList->setObjectName(QStringLiteral("aList"));
    connect(aList, &QAction::triggered, this, [this] { aListExecute(); });
    addAction(aList);
    aExit = new QAction(QStringLiteral("Kilépés"), this);
    aExit->setObjectName(QStringLiteral("aExit"));
    aExit->setShortcut(Qt::Key_Escape);
    connect(aExit, &QAction::triggered, this, &QWidget::close);
    addAction(aExit);
    QMenu* functions = menuBar()->addMenu(QStringLiteral("&Funkciók"));
    functions->addActions({aNewCluster, aModifyCluster, aDeleteCluster});
    functions->addSeparator();
    functions->addActions({aNewBox, aDeleteBox});
    functions->addSeparator();
    functions->addActions({aRefresh, aList});
    functions->addSeparator();
    functions->addAction(aExit);

    dlg = new TXDialog(this);
    dlg->FormCaption = QStringLiteral("Csoport");
    dlg->Caption = QStringLiteral("Megnevezés:");
    dlg->EditWidth = 160;
    dlg->MaxLength = 60;

    // The signals are connected before Refresh runs at the end, so the first root already passes
    // through the normal loading path.
    connect(Tree, &QTreeWidget::itemExpanded, this, &TfrmLokCluster::LoadChildren);
    connect(Tree, &QTreeWidget::currentItemChanged, this, &TfrmLokCluster::TreeChange);
    connect(LV, &QTreeWidget::currentItemChanged, this, &TfrmLokCluster::UpdateActions);
    resize(640, 420);
    LoadFormPlacement(this, nullptr, 0, false);
    Refresh();
}

TfrmLokCluster::~TfrmLokCluster() { SaveFormPlacement(this, nullptr, 0, false); }

void TfrmLokCluster::Refresh()
{
    // Clearing drops the loaded nodes with their loaded marks, so the groups are read again as
    // nodes are opened. Expansion and the former position are lost: the root becomes current.
    Tree->clear();
    auto* root = new QTreeWidgetItem(Tree, {Tr(QStringLiteral("rsClusterRoot=Csoportok"))});
    root->setData(0, kIdRole, -1);
    // The children do not exist as items yet, so Qt would draw no expand arrow; the policy forces
    // one where the table has sub-groups.
    if (!SubGroups(location_.Man().Lokcls(), -1).empty())
        root->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    Tree->setCurrentItem(root);
    // The direct call also covers the case where no change of the current item was signalled. A
    // repeated call does no harm: the children are not read twice and the list is simply rebuilt.
    TreeChange();
}

void TfrmLokCluster::LoadChildren(QTreeWidgetItem* node)
{
    if (!node || node->data(0, kLoadedRole).toBool())
        return;
    // The mark is set before reading, so expanding the node later or coming back to it does not
    // add the same children again.
    node->setData(0, kLoadedRole, true);
    TTopFile* groups = location_.Man().Lokcls();
    for (const schema::LOKCLS_Record& group : SubGroups(groups, GroupId(node))) {
        auto* child = new QTreeWidgetItem(node, {FromCp1250(QByteArrayView(group.nev, 60)).trimmed()});
        child->setData(0, kIdRole, group.kod);
        // Looks one level ahead for the arrow alone; the grandchildren are read when the child
        // itself is loaded.
        if (!SubGroups(groups, group.kod).empty())
            child->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    }
    // Now the real number of children is known, so the forced arrow is replaced by the true state.
    node->setChildIndicatorPolicy(node->childCount() > 0 ? QTreeWidgetItem::ShowIndicator
                                                          : QTreeWidgetItem::DontShowIndicator);
}

void TfrmLokCluster::TreeChange()
{
    QTreeWidgetItem* node = Tree->currentItem();
    LV->clear();
    if (node) {
        LoadChildren(node);
        // The root must not reach the box branch even when it has no children: its id is -1, the
        // same value that marks a box without a group.
        if (GroupId(node) < 0 || node->childCount() > 0) {
            for (int n = 0; n < node->childCount(); ++n) {
                auto* row = new QTreeWidgetItem(LV, {node->child(n)->text(0)});
                // The -1 marks a row that is no box, which keeps the delete action off for it.
                row->setData(0, kIdRole, -1);
            }
        } else {
            for (const schema::LOKBOX_Record& box : GroupBoxes(location_.Man().Lokbox(), GroupId(node)))
                AddBoxRow(box);
        }
    }
    UpdateActions();
}

void TfrmLokCluster::AddBoxRow(const schema::LOKBOX_Record& box)
{
    // The text fields of the record are taken at their fixed widths, 12 bytes for the code and 40
    // for the name, then decoded and stripped of the blanks around them.
    auto* row = new QTreeWidgetItem(LV, {QString::number(box.kod), FromCp1250(QByteArrayView(box.azon, 12)).trimmed(),
                                         FromCp1250(QByteArrayView(box.nev, 40)).trimmed()});
    row->setData(0, kIdRole, box.kod);
}

void TfrmLokCluster::UpdateActions()
{
    QTreeWidgetItem* node = Tree->currentItem();
    const bool group = node && GroupId(node) >= 0;
    // The child count tells a leaf only after the node has been loaded. TreeChange loads first and
    // calls this last, which also corrects any state set by a list signal while the list was being
    // cleared.
    const bool leaf = group && node->childCount() == 0;
    aNewCluster->setEnabled(node != nullptr);
    aModifyCluster->setEnabled(group);
    aDeleteCluster->setEnabled(leaf);
    aNewBox->setEnabled(leaf);
    // Here GroupId reads the box id of the list row, so the test above zero leaves out sub-group
    // rows.
    aDeleteBox->setEnabled(leaf && LV->currentItem() && GroupId(LV->currentItem()) > 0);
}

void TfrmLokCluster::aNewClusterExecute()
{
    QTreeWidgetItem* node = Tree->currentItem();
    dlg->Text.clear();
    // A name of blanks counts as a cancel.
    if (!dlg->Execute() || dlg->Text.trimmed().isEmpty())
        return;
    try {
        const schema::LOKCLS_Record group = location_.AddGroup(GroupId(node), ToCp1250(dlg->Text));
        // The node is current, so TreeChange has loaded it already and this returns at once. That
        // matters: a first read at this point would find the group just stored, and the next line
        // would add it a second time.
        LoadChildren(node);
        auto* child = new QTreeWidgetItem(node, {dlg->Text.trimmed()});
        child->setData(0, kIdRole, group.kod);
        // A group just created has no sub-groups, so there is nothing to read for it.
        child->setData(0, kLoadedRole, true);
        Tree->expandItem(node);
        // The current node has not changed and no signal comes, yet it may have turned from a leaf
        // into a parent: the list must switch from boxes to sub-groups and the box actions go off.
        TreeChange();
    } catch (const EBorvikaException& error) {
        PrfStd().Alert(error.Message());
    }
}

void TfrmLokCluster::aModifyClusterExecute()
{
    QTreeWidgetItem* node = Tree->currentItem();
    dlg->Text = node->text(0);
    if (!dlg->Execute() || dlg->Text.trimmed().isEmpty())
        return;
    try {
        location_.RenameGroup(GroupId(node), ToCp1250(dlg->Text));
        // Reached when the rename did not throw; otherwise the node keeps its old text.
        node->setText(0, dlg->Text.trimmed());
    } catch (const EBorvikaException& error) {
        PrfStd().Alert(error.Message());
    }
}

void TfrmLokCluster::aDeleteClusterExecute()
{
    QTreeWidgetItem* node = Tree->currentItem();
    try {
        location_.DeleteGroup(GroupId(node));
        // The parent has to be fetched before the node is deleted.
        QTreeWidgetItem* parent = node->parent();
        delete node;
        Tree->setCurrentItem(parent ? parent : Tree->topLevelItem(0));
        Tree->setFocus();
        // Deleting the item can move the current position to the parent by itself, and then
        // setting it signals nothing. If the last child went, the parent is a leaf now, and this
        // call lists its boxes and enables the box actions.
        TreeChange();
    } catch (const EBorvikaException& error) {
        PrfStd().Alert(error.Message());
    }
}

void TfrmLokCluster::aNewBoxExecute()
{
    const int32_t group = GroupId(Tree->currentItem());
    std::vector<TListedBox> chosen;
    if (!SelectBoxesFromList(chosen))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        for (const TListedBox& each : chosen) {
            // A warehouse row (id -1) or a box gone meanwhile is skipped.
            schema::LOKBOX_Record box{};
            uint8_t key[255] = {};
            int32_t id = each.box;
            // The search key is the raw four bytes of the id at the start of the buffer. The
            // record is read again here, so the tests below see the group stored now.
            std::memcpy(key, &id, 4);
            // The id is tested first, so no read is made for a warehouse row. A box already in
            // this group is passed over, which also keeps a second row for it out of the list.
            if (id <= 0 || !location_.Man().Lokbox()->btrv(op::kGetEqual, &box, 0, key) || box.csoport == group)
                continue;
            // With group 5 current, a box with csoport -1 is taken without a question, one with 7
            // is asked about, and one with 5 was skipped above. A refusal skips that box and the
            // loop goes on.
            if (box.csoport != -1 &&
                !PrfStd().Confirm(QStringLiteral("rsDifferentCluster=A box már másik csoporthoz is hozzá van "
                                                 "rendelve. Kívánja megváltoztatni?")))
                continue;
            location_.AssignBoxToGroup(box.kod, group);
            // Brings the local copy in line with the stored record before it is shown. If a later
            // box throws, the ones before it stay assigned and listed, and the rest are not tried.
            box.csoport = group;
            AddBoxRow(box);
        }
    } catch (const EBorvikaException& error) {
        PrfStd().Alert(error.Message());
    }
    QApplication::restoreOverrideCursor();
    UpdateActions();
}

void TfrmLokCluster::aDeleteBoxExecute()
{
    QTreeWidgetItem* row = LV->currentItem();
    try {
        // Group -1 takes the box out of its group; the row goes after the write has succeeded.
        location_.AssignBoxToGroup(GroupId(row), -1);
        delete row;
        if (LV->topLevelItemCount() > 0)
            LV->setCurrentItem(LV->topLevelItem(0));
    } catch (const EBorvikaException& error) {
        PrfStd().Alert(error.Message());
    }
    UpdateActions();
}

bool TfrmLokCluster::aListExecute() { return RunClusterList(this); }

} // namespace stock
