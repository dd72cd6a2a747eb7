// "Értesítések": every notification of the system by area (0), event (1),
// user (2) or all in one list (3), with new, modify and delete. Modal; each
// Execute reads the notifications again. A modify of a notification deleted
// elsewhere says so and reloads instead of looking done.
#pragma once

#include "tools/kova/data/KovaNotify.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class QLabel;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace kova::common {
class TKovaCom;
}

namespace kova::notify {

class TfrmNotify : public QDialog {
    Q_OBJECT
public:
    TfrmNotify(common::TKovaCom& com, QWidget* owner);
    ~TfrmNotify() override;

    void Execute();
    void Reload();
    void SetView(int view);
    int View() const { return view_; }
    void SetShowClosed(bool on);
    QTreeWidget* Tree() const { return tree_; }
    QString StatusText() const;

    // On the focused row: the editor, then the row's new actions.
    void ModifyFocused();
    // The selected nodes' rows (a group's all), after the question.
    void DeleteSelected();

private:
    void BuildTree();
    void LoadGroup(QTreeWidgetItem* group);
    QTreeWidgetItem* AddRow(QTreeWidgetItem* parent, int row);
    void UpdateStatus();
    // The rows a node stands for: its own, or its group's.
    std::vector<int> RowsOf(const QTreeWidgetItem* item) const;
    bool InGroup(int row, const QTreeWidgetItem* group) const;

    common::TKovaCom& com_;
    QTreeWidget* tree_;
    QLabel* lbStatus_;
    QCheckBox* cbShowClosed_;
    std::vector<QRadioButton*> views_;
    std::vector<data::TNotificationRow> rows_;
    int view_ = 0;
};

}  // namespace kova::notify
