/*
 * Shows a cloned tree and hands the chosen node back as child positions instead of a pointer.
 * Because SetTree clones whole branches, a path from SelectedPath also fits the source tree
 * through NodeAtPath, as long as the source keeps its shape. A change of the current node runs
 * UpdateOk, whose verdict governs both the confirm button and the double click.
 */
#include "app/users/TfrmComTree.h"

#include "base/containers/ButtonRow.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TXButton.h"

#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

QList<int> NodePath(const QTreeWidgetItem* node)
{
    QList<int> path;
    // Climbs to the top-level ancestor and prepends a position per step: the third child of the
    // second child of the first top-level node gives 0, 1, 2. A null node gives an empty path.
    for (; node; node = node->parent())
        path.prepend(node->parent() ? node->parent()->indexOfChild(const_cast<QTreeWidgetItem*>(node))
                                    : node->treeWidget()->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(node)));
    return path;
}

QTreeWidgetItem* NodeAtPath(const QTreeWidget& tree, const QList<int>& path)
{
    if (path.isEmpty())
        return nullptr;
    QTreeWidgetItem* node = tree.topLevelItem(path.front());
    // An index past the top level gives a null node and ends the loop before it starts; deeper
    // positions are range-checked here, so a path that no longer fits yields nullptr.
    for (qsizetype i = 1; node && i < path.size(); ++i)
        node = path[i] >= 0 && path[i] < node->childCount() ? node->child(path[i]) : nullptr;
    return node;
}

TfrmComTree::TfrmComTree(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmComTree"));
    setWindowTitle(QStringLiteral("Lista"));
    auto* layout = new QVBoxLayout(this);
    lbCaption = new QLabel(this);
    lbCaption->setObjectName(QStringLiteral("lbCaption"));
    layout->addWidget(lbCaption);
    Tree = new QTreeWidget(this);
    Tree->setObjectName(QStringLiteral("Tree"));
    Tree->setHeaderHidden(true);
    layout->addWidget(Tree);
    BtnRendben = new TBtnRendben(this);
    BtnPardon = new TBtnPardon(this);
    BtnRendben->setDefault(true);
    layout->addLayout(CentredButtonRow({BtnRendben, BtnPardon}));
    connect(BtnRendben, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnPardon, &QPushButton::clicked, this, &QDialog::reject);
    connect(Tree, &QTreeWidget::currentItemChanged, this, &TfrmComTree::UpdateOk);
    connect(Tree, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (BtnRendben->isEnabled())
            accept();
    });
    resize(300, 360);
    LoadFormPlacement(this, nullptr, 0, false);
    UpdateOk();
}

TfrmComTree::~TfrmComTree()
{
    SaveFormPlacement(this, nullptr, 0, false);
}

void TfrmComTree::SetTree(const QTreeWidget& source, const QString& caption)
{
    lbCaption->setText(caption);
    Tree->clear();
    for (int i = 0; i < source.topLevelItemCount(); ++i)
        Tree->addTopLevelItem(source.topLevelItem(i)->clone());
    Tree->expandAll();
    Tree->setCurrentItem(Tree->topLevelItem(0));
    Tree->setFocus();
    UpdateOk();
}

QList<int> TfrmComTree::SelectedPath() const
{
    return NodePath(Tree->currentItem());
}

void TfrmComTree::UpdateOk()
{
    const QTreeWidgetItem* node = Tree->currentItem();
    // Depth two exactly: path 0 has no parent and fails, path 0, 3 passes, path 0, 3, 1 has a
    // grandparent and fails.
    BtnRendben->setEnabled(node && node->parent() && !node->parent()->parent());
}
