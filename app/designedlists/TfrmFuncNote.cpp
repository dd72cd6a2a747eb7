/*
 * Shows the engine's functions in a tree, once grouped by kind and once as a single sorted list,
 * with the chosen node's name, icon and description below. Fill builds the nodes and keeps the
 * engine's address; each change of the current node then looks up the description by the node's
 * text. The engine must therefore outlive the window or be replaced by another Fill.
 */
#include "app/designedlists/TfrmFuncNote.h"

#include "app/designedlists/engine/TDesignCom.h"
#include "app/users/TBorvikaDM.h"
#include "base/controls/FormPlacement.h"
#include "base/core/TRst.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace designedlists {

namespace {

constexpr int kRootImage = 28;
constexpr int kCloseImage = 29;
constexpr int kKindImage = 31;
constexpr int kFunctionImage = 32;

// The node has no parent yet, so the caller must attach it to a tree or another node, which then
// owns it. The image number is kept beside the icon for TreeChanging to use; it sits one role
// above the kind number that Fill stores on kind nodes.
QTreeWidgetItem* Node(const QString& text, int image)
{
    auto* node = new QTreeWidgetItem(QStringList{text});
    node->setIcon(0, BorvikaDM().Image(image));
    node->setData(0, Qt::UserRole + 1, image);
    return node;
}

} // namespace

TfrmFuncNote::TfrmFuncNote(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmFuncNote"));
    setWindowTitle(Tr(QStringLiteral("rsFuncNoteCaption=Függvényleírások")));
    // Closing the window destroys it, so a plain pointer to it must not be used afterwards. The
    // destructor saves the placement, which covers closing as well as destruction by the parent.
    setAttribute(Qt::WA_DeleteOnClose);
    Tree = new QTreeWidget(this);
    Tree->setObjectName(QStringLiteral("Tree"));
    Tree->header()->hide();
    Tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    lbName = new QLabel(this);
    lbName->setObjectName(QStringLiteral("lbName"));
    lbNote = new QLabel(this);
    lbNote->setObjectName(QStringLiteral("lbNote"));
    lbNote->setWordWrap(true);
    img = new QLabel(this);
    img->setObjectName(QStringLiteral("img"));
    auto* heading = new QHBoxLayout;
    heading->addWidget(img);
    heading->addWidget(lbName, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Tree, 1);
    layout->addLayout(heading);
    layout->addWidget(lbNote);

    auto* close = new QAction(BorvikaDM().Image(kCloseImage), Tr(QStringLiteral("rsBezaras=Bezárás")), this);
    close->setObjectName(QStringLiteral("Bezaras"));
    close->setShortcut(Qt::Key_Escape);
    connect(close, &QAction::triggered, this, &QWidget::close);
    // Adding the action to the window makes Escape work in it, and the context menu policy offers
    // the same action on a right click.
    addAction(close);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(Tree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current, QTreeWidgetItem*) { TreeChanging(current); });
    resize(420, 480);
    // The stored placement is loaded after the default size is set, so that it can override it.
    LoadFormPlacement(this);
}

TfrmFuncNote::~TfrmFuncNote()
{
    SaveFormPlacement(this);
}

// Both branches are built detached and added to the tree when complete. Filling again starts from
// an empty tree, so nodes do not pile up.
void TfrmFuncNote::Fill(const TDesignCom& engine)
{
    engine_ = &engine;
    Tree->clear();
    QTreeWidgetItem* groups = Node(Tr(QStringLiteral("rsGroups=Csoportok")), kRootImage);
    const QStringList kinds = TDesignCom::KindNames();
    for (int kind = 0; kind < kinds.size(); ++kind) {
        QTreeWidgetItem* kindNode = Node(kinds[kind], kKindImage);
        kindNode->setData(0, Qt::UserRole, kind);
        for (const QString& name : engine.FunctionNames(kind))
            kindNode->addChild(Node(name, kFunctionImage));
        groups->addChild(kindNode);
    }
    QTreeWidgetItem* all = Node(Tr(QStringLiteral("rsAllFunction=Minden függvény")), kRootImage);
    // The names are collected first because they are sorted without regard to case, whatever order
    // the engine holds them in. A function listed under a kind appears here a second time.
    QStringList names;
    for (const TSysFunctionRecord& function : engine.Functions())
        names << function.Name;
    names.sort(Qt::CaseInsensitive);
    for (const QString& name : names)
        all->addChild(Node(name, kFunctionImage));
    Tree->addTopLevelItem(groups);
    Tree->addTopLevelItem(all);
    groups->setExpanded(true);
}

// The node is null when the tree has no current item, for instance after it was cleared, and the
// lower part is then emptied. Before the first Fill there is no engine, and the description stays
// blank.
void TfrmFuncNote::TreeChanging(QTreeWidgetItem* node)
{
    img->clear();
    if (!node) {
        lbName->clear();
        lbNote->clear();
        return;
    }
    lbName->setText(node->text(0));
    lbNote->setText(engine_ ? engine_->FunctionDescription(node->text(0)) : QString());
    // The heading repeats the node's own icon through its stored number: 32 for a function, 31 for
    // a kind, 28 for the two top nodes.
    img->setPixmap(BorvikaDM().Image(node->data(0, Qt::UserRole + 1).toInt()).pixmap(16, 16));
}

} // namespace designedlists
