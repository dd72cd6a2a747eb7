// The users hierarchy editor "Felhasználók hierarchiája": one of the seven
// membership views as a tree under a root named after the view, groups
// right below it, their members below them, each group's members read when
// it is first expanded. Entries are added from the picker, copied or moved
// by menu (the target chosen in "Lista") or by dragging, and removed.
// Storing a view ("&Rendben", another view, "Származtatás..") writes the
// file; "&Pardon" drops the changes of the shown view.
#pragma once

#include <QDialog>

#include <cstdint>
#include <memory>

class QAction;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;
class TBtnPardon;
class TBtnRendben;
class TBtnTorol;
class TBtnUj;
class TfrmComTree;
class TfrmSlUsersNam;
class TTopUsersNam;

class TfrmUserMain : public QDialog {
    Q_OBJECT
public:
    explicit TfrmUserMain(QWidget* parent = nullptr);
    ~TfrmUserMain() override;

    // Shows the view as memory holds it: the root and its groups, each
    // group's members read when it is expanded.
    void SetView(int view);
    int View() const { return view_; }
    // Every group's members read, the shown view put into memory and the
    // file saved under the hourglass; a failed save raises.
    void StoreCurrentView();

    // Adds the user or group under the node's group (the node itself at the
    // top level; the root without a node). The group itself, one above it or
    // a member it already has: EBorvikaException with the rsInvalidHierarchy
    // text, the tree as it was.
    void AddEntry(QTreeWidgetItem* node, int32_t id);
    // A node below a group that has no members may be dropped on a group
    // other than its own that does not hold it yet (its stored members read).
    bool CanDrop(const QTreeWidgetItem* dragged, QTreeWidgetItem* target);
    // A copy of the node (its id, without members) under the group; the node
    // removed when moved.
    void CopyNode(QTreeWidgetItem* node, QTreeWidgetItem* target, bool move);
    // The drop's pop-up at the point: "Másol", "Mozgat" or "Mégse".
    void ShowDropMenu(QTreeWidgetItem* dragged, QTreeWidgetItem* target, const QPoint& globalPos);

    // 0 the root, 1 a group, 2 a group's member, deeper below that.
    static int Level(const QTreeWidgetItem* node);
    // Members shown, or stored and not read yet.
    static bool HasChildren(const QTreeWidgetItem* node);

    QTreeWidget* Tree;
    QMenu* ViewMenu;
    QMenu* PopupMenu;
    QAction* aNew;
    QAction* aDel;
    QAction* aCopy;
    QAction* aMove;
    QAction* aProp;
    QAction* mInherit;
    TBtnUj* BtnUj;
    TBtnTorol* BtnTorol;
    TBtnRendben* BtnRendben;
    TBtnPardon* BtnPardon;

    void accept() override;
    void reject() override;

protected:
    // Every showing starts from the views as the file holds them.
    void showEvent(QShowEvent* event) override;

private:
    void LoadMembers(QTreeWidgetItem* node);
    // Reads the node's members once, its expansion as it was.
    void EnsureLoaded(QTreeWidgetItem* node);
    void LoadAll(QTreeWidgetItem* node);
    void ChooseView(int view);
    void AddClick();
    void CopyOrMove(bool move);
    void ShowProperties();
    // "Származtatás..": the target view made a copy of the source and shown;
    // the file gets it with the next store.
    void Inherit();
    void DeleteClick();
    void UpdateActions();

    int view_ = -1;
    bool loading_ = false;
    TfrmSlUsersNam* picker_ = nullptr;
    TfrmComTree* chooser_ = nullptr;
    std::unique_ptr<TTopUsersNam> users_;
};
