// "Feladatkezelő naptár": the tasks of chosen projects and responsible users
// over a day, a week, a month or a chosen period as bars on a timeline, with
// a month calendar and the task list beside it. Non-modal; it frees itself
// when closed. The tasks come from the data layer's task-list walk, whose
// accept callback also lays the bars; nothing is written.
#pragma once

#include "app/tasks/data/TPPCom.h"
#include "app/tasks/timeline/TMakingView.h"

#include <QMainWindow>

#include <functional>
#include <map>
#include <vector>

class QAction;
class QCalendarWidget;
class QLabel;
class QToolButton;
class QTreeWidget;
class TColumnsPlacement;

namespace tasks {

// One bar's task, owned by the timeline.
struct TNaptarData : TMakingItemData {
    int32_t TaskID = -1;
    int32_t ProjectID = -1;
    QString ProjectName;
    int32_t UserID = 0;
    QString LogonName;
    QString Caption;
    TDateTime StartDate = 0;
    TDateTime EndDay = 0;
    QString ParentPath;
};

// The list row's picture of a task's priority in the shared images: low and
// high have one, -1 for the others.
int PriorityImageIndex(int32_t priority);

class TfrmNaptar : public QMainWindow {
    Q_OBJECT
public:
    enum TViewKind { vkToday = 0, vkDay = 1, vkWeek = 2, vkMonth = 3, vkCustom = 4 };

    explicit TfrmNaptar(QWidget* owner = nullptr);
    ~TfrmNaptar() override;

    // The main window's task callback; empty: nothing happens.
    std::function<void(int32_t taskId)> OnOpenTask;
    // The main window's period and project pickers; true on OK.
    std::function<bool(TDateTime& from, TDateTime& to)> PickPeriod;
    std::function<bool(int32_t& projectId)> PickProject;

    void SetFilter(const TPPListFilter& filter);
    // Recomputes the current view; the two dates are not used.
    void SetUser(int32_t userId, TDateTime dateFrom, TDateTime dateTo);
    void SetView(int kind);
    void SetListKind(int kind);
    // Rebuilds the bars and the list from the filter.
    void Refresh();
    // The month calendar's date, as a click on it sets it.
    void SetCalendarDate(TDateTime day);
    void OpenSelectedTask();
    void SortByColumn(int column);

    const TPPListFilter& Filter() const { return filter_; }
    const std::vector<TListData>& Rows() const { return rows_; }
    int ViewKind() const { return viewKind_; }
    int RefreshCount() const { return refreshes_; }
    // The first bar's item id of the task, 0 for a task without a bar.
    int32_t BarOf(int32_t taskId) const;

    TMakingView* View = nullptr;
    QCalendarWidget* Calendar = nullptr;
    QTreeWidget* List = nullptr;
    TColumnsPlacement* Columns = nullptr;
    std::vector<QLabel*> StatusPanels;
    QToolButton* sbToday = nullptr;
    QToolButton* sbDay = nullptr;
    QToolButton* sbWeek = nullptr;
    QToolButton* sbMonth = nullptr;
    QToolButton* sbCustom = nullptr;
    QAction* aOpenTask = nullptr;
    QAction* aAllTasks = nullptr;
    QAction* aImportant = nullptr;
    QAction* aOverdue = nullptr;
    QAction* aDayView = nullptr;
    QAction* aWeekView = nullptr;
    QAction* aMonthView = nullptr;
    QAction* aCustomPeriod = nullptr;
    QAction* aAllProjects = nullptr;
    QAction* aCustomProject = nullptr;
    QAction* aAllUsers = nullptr;
    QAction* aCustomUser = nullptr;
    QAction* aHints = nullptr;
    QAction* aColumns = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool AddTaskBars(const schema::PPNODE_Record& task);
    void FillList();
    void ShowHint(const QPoint& at);
    void BuildMenus();
    void BuildToolBar();

    TPPListFilter filter_;
    std::vector<TListData> rows_;
    std::map<int32_t, int32_t> bars_;  // task id: its first bar's item id
    int viewKind_ = 0;
    int listKind_ = 1;
    int rowCounter_ = 0;
    int sortColumn_ = -1;
    bool ascending_ = true;
    int sortId_ = -1;
    int refreshes_ = 0;
    int32_t lastHinted_ = 0;
    TDateTime lastClicked_ = 0;
};

} // namespace tasks
