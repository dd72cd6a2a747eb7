// The users hierarchy editor "Felhasználók hierarchiája": the tree of one of
// the seven membership views, with entries added from the picker and
// removed. "&Rendben" stores the tree and saves every view; "&Pardon"
// forgets the changes.
#pragma once

#include <QDialog>

#include <cstdint>

class QMenu;
class QTreeWidget;
class QTreeWidgetItem;
class TBtnPardon;
class TBtnRendben;
class TBtnTorol;
class TBtnUj;

class TfrmUserMain : public QDialog {
    Q_OBJECT
public:
    explicit TfrmUserMain(QWidget* parent = nullptr);
    ~TfrmUserMain() override;

    // Keeps the shown view's tree in memory and shows another one.
    void ShowView(int view);
    int View() const { return view_; }
    // Adds the user or group under the node (a user's parent when the node
    // is a user; the root without a node). Already there, or the node itself
    // or one above it: EBorvikaException with the rsInvalidHierarchy text,
    // the tree as it was.
    void AddEntry(QTreeWidgetItem* node, int32_t id);

    QTreeWidget* Tree;
    QMenu* ViewMenu;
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
    void LoadTree();
    void FillBelow(QTreeWidgetItem* node);
    void AddClick();
    // "Származtatás..": the target view made a copy of the source and shown;
    // the file gets it with the next save.
    void Inherit();
    void DeleteClick();

    int view_ = 0;
};
