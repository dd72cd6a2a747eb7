// "Láthatósági szintek": the visibility-level groups in order, a group's
// position being its level. The dialog works on a copy of RTLEVGR and
// writes it back in one transaction, refused when another workstation
// changed the table after the load.
#pragma once

#include <QDialog>

#include <vector>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace kova::common {
class TKovaCom;
}

namespace kova::rights {

class TfrmGroups : public QDialog {
    Q_OBJECT
public:
    TfrmGroups(kova::common::TKovaCom& com, QWidget* owner);
    ~TfrmGroups() override;

    // The groups of RTLEVGR by level, the first selected.
    void Load();
    // The groups as listed: the group at index n has level n.
    std::vector<int> Groups() const;
    // RTLEVGR made the list; EKovaStoredMeanwhile when the store no longer
    // holds what Load read.
    void Save();

private:
    void Rebuild(const std::vector<int>& groups, int selected);
    void ShowMembers();
    void AddGroup();
    void DeleteGroup();
    void Move(int step);
    void Renumber();
    void UpdateButtons();
    void EditGrouping();

    kova::common::TKovaCom& com_;
    QTreeWidget* lvGroups_;
    QTreeWidget* lvUsers_;
    QPushButton* btnDelete_;
    QPushButton* btnUp_;
    QPushButton* btnDown_;
    // LevelID, UserID as read, in their order.
    std::vector<std::pair<int, int>> loaded_;
};

bool EditVisibilityLevels(kova::common::TKovaCom& com);

}  // namespace kova::rights
