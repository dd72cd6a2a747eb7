// The target chooser "Lista" of the hierarchy editor's copy and move: a copy
// of the editor's tree, wholly expanded; "&Rendben" only while a group (a
// node right below the root) is selected.
#pragma once

#include <QDialog>
#include <QList>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;
class TBtnPardon;
class TBtnRendben;

class TfrmComTree : public QDialog {
    Q_OBJECT
public:
    explicit TfrmComTree(QWidget* parent = nullptr);
    ~TfrmComTree() override;

    // Shows the caption above a copy of the tree's nodes (texts, icons and
    // data), expanded, the first node selected and the tree focused.
    void SetTree(const QTreeWidget& source, const QString& caption);
    // The child positions from the top level down to the selected node;
    // empty without a selection.
    QList<int> SelectedPath() const;

    QLabel* lbCaption;
    QTreeWidget* Tree;
    TBtnRendben* BtnRendben;
    TBtnPardon* BtnPardon;

private:
    void UpdateOk();
};

// The child positions from the top level down to the node.
QList<int> NodePath(const QTreeWidgetItem* node);
// The node at the positions in the tree; nullptr when there is none.
QTreeWidgetItem* NodeAtPath(const QTreeWidget& tree, const QList<int>& path);
