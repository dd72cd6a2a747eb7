/*
 * Shows the location records as a tree and changes records and nodes together. Each node carries
 * its record's path as item data, and this path links both sides: LoadTree finds parents by it,
 * and renaming, deleting and choosing hand it to the location functions. The root is a node
 * without a record. A new location is typed into the code field, which is enabled only from
 * BtnUjClick until KodExit or EndNewLocation. A choice is left in Chosen and Record, for the
 * caller to read after the window closes.
 */
#include "app/assets/TEszkTree.h"

#include "app/assets/rules/AssetRecords.h"
#include "app/assets/rules/LocationTree.h"
#include "base/containers/ButtonRow.h"
#include "base/containers/TBorvikaHeader.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdFields.h"
#include "base/helpers/WindowOps.h"
#include "base/tables/TTopMan.h"

#include <QGroupBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstring>

namespace assets {
namespace {

// The path is kept apart from the visible text, so renaming a node does not alter it.
constexpr int kPathRole = Qt::UserRole;

QByteArray PathOf(const QTreeWidgetItem* item) { return item->data(0, kPathRole).toByteArray(); }

// Counts the steps up to the top item: the root gives 0 and a location directly below it gives 1.
int DepthOf(const QTreeWidgetItem* item)
{
    int depth = 0;
    for (const QTreeWidgetItem* up = item->parent(); up != nullptr; up = up->parent())
        ++depth;
    return depth;
}

// Children are added before their parent: for A with the children B and C the list is B, C, A.
void CollectSubtree(QTreeWidgetItem* item, std::vector<QByteArray>& paths)
{
    for (int i = 0; i < item->childCount(); ++i)
        CollectSubtree(item->child(i), paths);
    paths.push_back(PathOf(item));
}

} // namespace

TEszkTree::TEszkTree(QWidget* owner) : QDialog(owner), man_(std::make_unique<TTopMan>())
{
    setObjectName(QStringLiteral("EszkTree"));
    setWindowTitle(QStringLiteral("Tárgyi eszközök költséghelyei"));
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(390, 340);
    auto* layout = new QVBoxLayout(this);
    BorvikaHeader1 = new TBorvikaHeader(this);
    layout->addWidget(BorvikaHeader1);
    Group = new QGroupBox(QStringLiteral("Tárgyi eszköz helyek felépítése"), this);
    auto* groupLayout = new QVBoxLayout(Group);
    TreeView = new QTreeWidget(Group);
    TreeView->setObjectName(QStringLiteral("TreeView"));
    TreeView->setHeaderHidden(true);
    TreeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    groupLayout->addWidget(TreeView);
    layout->addWidget(Group, 1);
    kod = new TSuperIO(this);
    kod->setObjectName(QStringLiteral("kod"));
    kod->SetEditEnabled(true);
    kod->SetCaptionEnabled(true);
    kod->SetCaption(QStringLiteral("Kód"));
    kod->SetCaptionWidth(60);
    kod->SetEditWidth(90);
    kod->SetMaxLength(8);
    kod->SetValueType(u's');
    kod->setFixedHeight(22);
    // The enabled state doubles as the sign that a new location is being typed; KodExit does
    // nothing while the field is disabled.
    kod->setEnabled(false);
    layout->addWidget(kod);

    BtnUj = new TBtnUj(this);
    BtnModos = new TBtnModos(this);
    BtnTorol = new TBtnTorol(this);
    BtnRendben = new TBtnRendben(this);
    BtnPardon = new TBtnPardon(this);
    layout->addLayout(CentredButtonRow({BtnUj, BtnModos, BtnTorol, BtnRendben, BtnPardon}));
    connect(BtnUj, &QPushButton::clicked, this, &TEszkTree::BtnUjClick);
    connect(BtnModos, &QPushButton::clicked, this, &TEszkTree::BtnModosClick);
    connect(BtnTorol, &QPushButton::clicked, this, &TEszkTree::BtnTorolClick);
    connect(BtnRendben, &QPushButton::clicked, this, &TEszkTree::BtnRendbenClick);
    connect(BtnPardon, &QPushButton::clicked, this, &TEszkTree::BtnPardonClick);
    connect(TreeView, &QTreeWidget::currentItemChanged, this, &TEszkTree::TreeViewChange);
    connect(TreeView, &QTreeWidget::itemChanged, this, &TEszkTree::TreeViewEdited);
    kod->OnExit = [this](TCustomSuperIO*) {
        KodExit();
        return true;
    };
    kod->OnKeyDown = [this](TCustomSuperIO*, int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_Escape)
            return;
        key = 0;
        EndNewLocation();
    };
    LoadTree();
    resize(560, 440);
    if (!LoadFormPlacement(this, nullptr, 0, false))
        CenterOnScreen(this);
}

TEszkTree::~TEszkTree()
{
    SaveFormPlacement(this, nullptr, 0, false);
}

QTreeWidgetItem* TEszkTree::AddNode(QTreeWidgetItem* parent, const schema::ALHELY_Record& record)
{
    auto* item = new QTreeWidgetItem(parent);
    item->setText(0, TPrfStdFields::FromDbText(QByteArrayView(record.nev, sizeof record.nev)));
    item->setData(0, kPathRole, LocationPath(record));
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    return item;
}

void TEszkTree::LoadTree()
{
    // Setting a node's text would otherwise fire itemChanged, and TreeViewEdited would take each
    // loaded name for a rename. It also holds back currentItemChanged, so TreeViewChange is called
    // by hand at the end.
    const QSignalBlocker quiet(TreeView);
    TreeView->clear();
    root_ = new QTreeWidgetItem(TreeView, {QStringLiteral("Tárgyieszköz helyek")});
    // A full-length path of zeros, so that code reading the path's bytes needs no special case for
    // its size.
    root_->setData(0, kPathRole, QByteArray(kLocationLength, '\0'));
    for (const schema::ALHELY_Record& record : ReadLocations(man_->Alhely())) {
        QTreeWidgetItem* parent = root_;
        if (record.szint != 0) {
            // The first node of the parent's level and code; a record whose
            // parent is gone shows at the top.
            for (QTreeWidgetItemIterator it(root_); *it; ++it) {
                // Byte 0 of the path is the level and bytes 1 to 8 are the code. Only nodes
                // already added are searched, so ReadLocations has to deliver a parent before its
                // children, or they would also show at the top.
                const QByteArray path = PathOf(*it);
                if (*it != root_ && uint8_t(path[0]) == record.szint1
                    && std::memcmp(path.constData() + 1, record.kod1, 8) == 0) {
                    parent = *it;
                    break;
                }
            }
        }
        AddNode(parent, record);
    }
    TreeView->expandAll();
    TreeView->setCurrentItem(root_);
    TreeViewChange();
}

void TEszkTree::UseAsPicker()
{
    // The caller keeps the picker and shows it again.
    setAttribute(Qt::WA_DeleteOnClose, false);
    for (QPushButton* button : {static_cast<QPushButton*>(BtnUj), static_cast<QPushButton*>(BtnModos),
                                static_cast<QPushButton*>(BtnTorol)})
        button->hide();
}

// Sets the code field and the buttons from the current node. It is also called directly after
// steps that run with signals blocked or that may leave the current node unchanged.
void TEszkTree::TreeViewChange()
{
    QTreeWidgetItem* item = TreeView->currentItem();
    const bool location = item != nullptr && item != root_;
    // mid(1, 8) skips the level byte and takes the eight code bytes.
    kod->SetText(location ? QString::fromLatin1(PathOf(item).mid(1, 8)).trimmed() : QString());
    BtnModos->setEnabled(location);
    BtnTorol->setEnabled(location);
    BtnRendben->setEnabled(location);
    // The path holds three levels.
    BtnUj->setEnabled(item != nullptr && DepthOf(item) < kLocationLevels);
}

// Only opens the code field for a location below the current node. The record is written when the
// field is left, in KodExit.
void TEszkTree::BtnUjClick()
{
    if (TreeView->currentItem() == nullptr || DepthOf(TreeView->currentItem()) >= kLocationLevels)
        return;
    kod->SetText(QString());
    kod->setEnabled(true);
    // These stay off while the code is typed; TreeViewChange sets them again from the current
    // node.
    BtnModos->setEnabled(false);
    BtnTorol->setEnabled(false);
    BtnRendben->setEnabled(false);
    kod->setFocus();
}

void TEszkTree::EndNewLocation()
{
    // Disabled before the focus moves: an exit from the still enabled field would run KodExit and
    // insert the code that is being dropped.
    kod->setEnabled(false);
    TreeView->setFocus();
    TreeViewChange();
}

void TEszkTree::KodExit()
{
    // An exit after Escape or after a finished insert arrives here with the field disabled and
    // must not insert anything.
    if (!kod->isEnabled())
        return;
    QTreeWidgetItem* parent = TreeView->currentItem();
    const QString code = kod->Text().trimmed();
    if (parent == nullptr || code.isEmpty()) {
        EndNewLocation();
        return;
    }
    schema::ALHELY_Record inserted{};
    // A location directly below the root is inserted with an empty path, because the root has no
    // record of its own.
    const QByteArray parentPath = parent == root_ ? QByteArray() : PathOf(parent);
    if (!InsertLocation(man_->Alhely(), parentPath, code, inserted)) {
        PrfStd().MessageBox(QStringLiteral("ALHELY.BDT írás hiba"), mtError, mbOK, 0);
        EndNewLocation();
        return;
    }
    QTreeWidgetItem* item = nullptr;
    {
        // The text of the new node must not reach TreeViewEdited as a rename.
        const QSignalBlocker quiet(TreeView);
        item = AddNode(parent, inserted);
        parent->setExpanded(true);
    }
    // Disabled before the focus goes to the tree, so that a further exit event cannot insert the
    // same code twice.
    kod->setEnabled(false);
    TreeView->setCurrentItem(item);
    TreeView->setFocus();
    TreeViewChange();
}

void TEszkTree::BtnModosClick()
{
    QTreeWidgetItem* item = TreeView->currentItem();
    if (item == nullptr || item == root_)
        return;
    TreeView->editItem(item, 0);
}

void TEszkTree::TreeViewEdited(QTreeWidgetItem* item)
{
    if (renaming_ || item == root_)
        return;
    // Setting the text below fires itemChanged again; the flag ends that nested call at once.
    renaming_ = true;
    schema::ALHELY_Record renamed{};
    // The node then shows the name as stored, which can differ from the typed one because nev has
    // a fixed size.
    if (RenameLocation(man_->Alhely(), PathOf(item), item->text(0), renamed))
        item->setText(0, TPrfStdFields::FromDbText(QByteArrayView(renamed.nev, sizeof renamed.nev)));
    renaming_ = false;
}

void TEszkTree::BtnTorolClick()
{
    QTreeWidgetItem* item = TreeView->currentItem();
    if (item == nullptr || item == root_)
        return;
    if (PrfStd().MessageBox(QStringLiteral("Törölhető?"), mtConfirmation, TMsgDlgButtons(mbYes | mbNo), 1) != mrYes)
        return;
    // The whole subtree goes to DeleteLocations in one call, and the nodes stay until it has
    // reported success with an empty text.
    std::vector<QByteArray> paths;
    CollectSubtree(item, paths);
    const QString refused = DeleteLocations(man_->Alhely(), paths);
    if (!refused.isEmpty()) {
        PrfStd().MessageBox(refused, mtError, mbOK, 0);
        return;
    }
    // Deleting a tree item also deletes its child nodes, which matches the records just removed.
    delete item;
    TreeViewChange();
}

void TEszkTree::BtnRendbenClick()
{
    QTreeWidgetItem* item = TreeView->currentItem();
    if (item == nullptr || item == root_)
        return;
    // The record is read afresh by its path. If it is gone by now, the window still closes, but
    // with Chosen false.
    Chosen = ReadLocation(man_->Alhely(), PathOf(item), Record);
    close();
}

void TEszkTree::BtnPardonClick()
{
    // A picker is shown more than once, so a choice left from an earlier showing has to be
    // withdrawn.
    Chosen = false;
    close();
}

QWidget* CreateEszkTree(QWidget* owner)
{
    // The window frees itself on close through WA_DeleteOnClose, so a caller must not keep the
    // pointer beyond that.
    return new TEszkTree(owner ? owner->window() : nullptr);
}

} // namespace assets
