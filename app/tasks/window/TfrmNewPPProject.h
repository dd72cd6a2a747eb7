// "Projekt": a task-manager project's name, responsible user and state, for
// a new project, a changed one and one made from a template. It stores
// nothing: the caller stores what it returns.
#pragma once

#include <QDialog>

#include <cstdint>

class QLabel;
class QListWidget;
class TSuperIO;
class TXButton;

namespace tasks {

class TfrmNewPPProject : public QDialog {
    Q_OBJECT
public:
    explicit TfrmNewPPProject(QWidget* owner);
    ~TfrmNewPPProject() override;

    // -1 empties the field; the id is kept either way.
    void SetResponsible(int32_t userId);
    int32_t Responsible() const { return responsible_; }
    // "&Rendben" needs a name, a responsible user and the state "Aktív" or
    // "Lezárt".
    void UpdateOk();

    // New: an empty name, no user, "Aktív", the state not offered.
    static bool ExecuteNew(QString& name, int32_t& responsible, QWidget* owner = nullptr);
    // Preset with the values; a state of -1 is not offered and comes back
    // as 0.
    static bool ExecuteModify(QString& name, int32_t& responsible, int32_t& state, QWidget* owner = nullptr);

    TSuperIO* edName = nullptr;
    TSuperIO* edUser = nullptr;
    QLabel* lbState = nullptr;
    QListWidget* lbStates = nullptr;
    TXButton* btnOk = nullptr;
    TXButton* btnCancel = nullptr;

private:
    int32_t responsible_ = -1;
};

} // namespace tasks
