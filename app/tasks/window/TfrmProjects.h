// "Projektek" / "Sablonok": picks a project or a template. The names are
// grouped under their initial letter, an accented initial under its plain
// letter ("#" for the rest); a group's names are read when it is opened.
#pragma once

#include <QDialog>

#include <cstdint>

class QRadioButton;
class QStandardItem;
class QStandardItemModel;
class QTreeView;
class QGroupBox;
class TXButton;

namespace tasks {

// The group of a name: its first letter with a Hungarian accent folded and
// in upper case when it is A-Z, else "#".
QString ProjectGroupOf(const QString& name);

class TfrmProjects : public QDialog {
    Q_OBJECT
public:
    // Mode 0 projects, 1 templates.
    TfrmProjects(int mode, QWidget* owner);
    ~TfrmProjects() override;

    // Rebuilds the groups for the mode and the state choice.
    void FillTree();
    // The TreeID of the focused project node; -1 for none or a group.
    int32_t FocusedProject() const;
    // Reads the group's names once, on its first opening.
    void LoadGroup(QStandardItem* group);

    QTreeView* Tree = nullptr;
    QGroupBox* rgState = nullptr;
    QRadioButton* rbAll = nullptr;
    QRadioButton* rbActive = nullptr;
    QRadioButton* rbClosed = nullptr;
    TXButton* btnOk = nullptr;
    TXButton* btnCancel = nullptr;

private:
    bool Passes(int32_t isTemplate, int32_t state) const;
    void UpdateOk();

    int mode_;
    QStandardItemModel* model_ = nullptr;
};

// The picker on mode; true on OK with the chosen TreeID.
bool PickFromProjects(int mode, int32_t& id, QWidget* owner = nullptr);
inline bool PickProject(int32_t& id, QWidget* owner = nullptr) { return PickFromProjects(0, id, owner); }
inline bool PickTemplate(int32_t& id, QWidget* owner = nullptr) { return PickFromProjects(1, id, owner); }

} // namespace tasks
