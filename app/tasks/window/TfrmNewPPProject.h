// "Projekt": a task-manager project's name, responsible user, state and,
// with KOVA on, its KOVA area, for a new project, a changed one, one made
// from a template and a top-level task's area. It stores nothing: the
// caller stores what it returns.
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
    // An area that exists shows with its KOVA project; any other clears both.
    void SetArea(int32_t areaId);
    int32_t Area() const { return area_; }
    int32_t KovaProject() const { return kovaProject_; }
    // "&Rendben" needs a name, a responsible user, the state "Aktív" or
    // "Lezárt" and, with KOVA on, an area.
    void UpdateOk();

    // The two links: a KOVA project made here (then, when asked, its first
    // area taken), and an area of the known project made and taken.
    void NewKovaProject();
    void NewKovaArea();

    // New: an empty name, no user, "Aktív", the state not offered. Without
    // KOVA the area and the KOVA project come back -1.
    static bool ExecuteNew(QString& name, int32_t& responsible, int32_t& kovaProject, int32_t& area,
                           QWidget* owner = nullptr);
    // Preset with the values; a state of -1 is not offered and comes back
    // as 0.
    static bool ExecuteModify(QString& name, int32_t& responsible, int32_t& kovaProject, int32_t& area,
                              int32_t& state, QWidget* owner = nullptr);
    // A top-level task's values; the state is shown, never changed.
    static bool ExecuteTaskArea(QString& name, int32_t& responsible, int32_t& kovaProject, int32_t& area,
                                int32_t state, QWidget* owner = nullptr);

    QLabel* lnkNewKovaProject = nullptr;
    QLabel* lnkNewArea = nullptr;
    TSuperIO* edName = nullptr;
    TSuperIO* edUser = nullptr;
    TSuperIO* edKovaProject = nullptr;
    TSuperIO* edArea = nullptr;
    QLabel* lbState = nullptr;
    QListWidget* lbStates = nullptr;
    TXButton* btnOk = nullptr;
    TXButton* btnCancel = nullptr;

private:
    // Runs the dialog; on OK the name and the responsible user.
    bool Run(QString& name, int32_t& responsible);
    // A new area of the KOVA project: its contact user becomes responsible.
    void TakeNewArea(int32_t projectId);
    // The area and KOVA project to return: -1 and -1 with KOVA off.
    void Result(int32_t& kovaProject, int32_t& area) const;

    bool kova_ = false;
    int32_t responsible_ = -1;
    int32_t area_ = -1;
    int32_t kovaProject_ = -1;
};

} // namespace tasks
