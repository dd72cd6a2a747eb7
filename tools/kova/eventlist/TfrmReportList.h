// "Események": events in one tree frame with the event commands around it.
// Mode 0 lists one project's events (views 0 and 1), mode 1 one user's
// (the personal views). The service object keeps three: the current user's
// list, a list of another user's events and the project list; closing one
// hides it.
#pragma once

#include <QMainWindow>

#include <array>
#include <cstdint>
#include <functional>

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QToolBar;
class QToolButton;

namespace kova::common {
class TKovaCom;
class TKovaTreeFrame;
}

namespace kova::eventlist {

// The view's name in the caption, for codes 0 to 27 (empty beyond).
QString ReportListViewName(int viewCode);

class TfrmReportList : public QMainWindow {
    Q_OBJECT
public:
    TfrmReportList(common::TKovaCom& com, QWidget* owner, const QString& name);
    ~TfrmReportList() override;

    // Once, after creation: the mode and its view last used.
    void SetListMode(int mode);
    int ListMode() const { return mode_; }
    // The user whose events the personal views show.
    void SetUserFilter(int32_t userId);
    int32_t UserFilter() const { return userFilter_; }
    void SetProjectID(int32_t projectId) { projectId_ = projectId; }
    int32_t ProjectID() const { return projectId_; }
    void SetViewCode(int viewCode) { viewCode_ = viewCode; }
    int ViewCode() const { return viewCode_; }

    // Mode 0 the project's events, mode 1 the user's.
    void Reload();
    // An event the editor saved: placed when new, repainted when changed;
    // only for this list's project.
    void ReportSaved(int32_t projectId, bool isNew, int32_t reportId);
    void UpdateCaption();
    void UpdateStatusBar();
    // The flags whose events are hidden, bit n for flag n, as the buttons
    // show them.
    unsigned FlagFilter() const;
    void SetFlagFilter(unsigned mask);

    common::TKovaTreeFrame* Frame() const { return frame_; }
    QWidget* CoolBar() const { return coolBar_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildActions();
    void UpdateActions();
    void LoadProjectList();
    void LoadPersonalList();
    void Refresh();
    void ApplyFlagFilter();
    void FlagFilterItemClicked(int flag);
    void ReportAction(int kind);
    void SetPriority(int priority);
    void ToggleToolbar(QToolBar* bar);
    void StoreSettings();
    // The command run; its error shown, the working window hidden.
    void Guarded(const std::function<void()>& command);

    common::TKovaCom& com_;
    common::TKovaTreeFrame* frame_;
    int mode_ = 0;
    int viewCode_ = 13;
    int32_t projectId_ = -1;
    int32_t userFilter_ = -1;
    bool settingsStored_ = false;

    QWidget* coolBar_ = nullptr;
    QToolBar* generalBar_ = nullptr;
    QToolBar* flagBar_ = nullptr;
    std::array<QToolButton*, 7> flagButtons_{};
    QMenu* reportsMenu_ = nullptr;
    QMenu* popup_ = nullptr;
    QMenu* flagMenu_ = nullptr;
    QMenu* popupFlagMenu_ = nullptr;
    QMenu* priorityMenu_ = nullptr;
    QMenu* popupPriorityMenu_ = nullptr;
    QMenu* flagFilterMenu_ = nullptr;
    QMenu* toolbarMenu_ = nullptr;
    QActionGroup* views_ = nullptr;
    std::array<QLabel*, 4> panels_{};
};

}  // namespace kova::eventlist
