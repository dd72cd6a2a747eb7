// "Láthatósági szint beállítása": the visibility level of an event's
// contribution, chosen among the level rows up to the user's own level; it
// shows who may read it and who may not.
#pragma once

#include <QDialog>

#include <vector>

class QComboBox;
class QListWidget;
class QPushButton;

namespace kova::common {
class TKovaCom;
}

namespace kova::dialogs {

class TfrmLevel : public QDialog {
    Q_OBJECT
public:
    TfrmLevel(kova::common::TKovaCom& com, QWidget* owner);
    ~TfrmLevel() override;

    // The entry at the index when it is one, else the first.
    void SelectIndex(int index);
    int SelectedIndex() const;

private:
    // The members of the chosen entry's groups and of those after it are
    // entitled; the members of the earlier ones that are not, excluded.
    void ShowMembers();
    std::vector<int> MembersOf(const std::vector<int>& groups) const;
    void FillNames(QListWidget* list, const std::vector<int>& userIds) const;

    kova::common::TKovaCom& com_;
    QComboBox* cbLevel_;
    QListWidget* lbEntitled_;
    QListWidget* lbExcluded_;
    QPushButton* btnOk_;
    int shownIndex_ = -1;
};

// True with the chosen entry's index on OK.
bool ExecuteLevelDialog(kova::common::TKovaCom& com, int& levelIndex);

}  // namespace kova::dialogs
