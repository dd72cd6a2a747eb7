// "Feladatkezelő": the task manager's main window. The projects and
// templates the user opened as one tree of tasks, the pages of the focused
// task or project, the task list of a filter below the tree, and the
// commands over them. All data goes through the program's one TPPCom.
#pragma once

#include "app/tasks/data/TPPCom.h"

#include <QMainWindow>
#include <QPointer>

#include <map>
#include <memory>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QRadioButton;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QScrollArea;
class QSplitter;
class QStandardItemModel;
class QTabBar;
class QTabWidget;
class QTextEdit;
class QTreeView;
class TCustomSegedLista;
class TLstd;
class TMemTable;
class TSuperIO;

namespace kova {
class TFrameKovaTree;
class TfrmKovaMain;
}

namespace tasks {

class TPPTreeView;
class TTaskListModel;
class TfrmppSearch;

class TfrmPPMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmPPMain(QWidget* owner = nullptr);
    ~TfrmPPMain() override;

    // The project's node, opened when it is not open yet; focused.
    QStandardItem* OpenProject(int32_t id);
    // Opens the task's project and focuses the task; "Nem található a(z)
    // %d kódú feladat" for a task that is missing or not reachable.
    void GoToTask(int32_t id);
    void ShowNode(QStandardItem* node);
    void SetEditMode(bool on);
    bool EditMode() const { return editMode_; }
    // Stores the pages of the node's task in one transaction, refused when
    // another workstation changed the task since the pages were filled.
    void SaveTask(QStandardItem* node);
    void AddChangeFlag(int32_t bits) { changeFlags_ |= bits; }
    int32_t ChangeFlags() const { return changeFlags_; }
    // The focused node; nullptr for none.
    QStandardItem* FocusedNode() const;
    void FocusNode(QStandardItem* node);
    QStandardItem* ProjectNodeOf(QStandardItem* node) const;

    // The status box's rule, run when the user ticks or unticks it.
    void StateBoxClicked();
    // Marks the focused task and its subtree deleted after the question.
    void DeleteTask();
    // Whether a drop of source on target (0 above, 1 on, 2 below) is taken.
    bool CanDrop(QStandardItem* source, QStandardItem* target) const;
    bool DropTask(QStandardItem* source, QStandardItem* target, int mode);
    void RenumberChildren(QStandardItem* parent);
    // The search window's jump: the text must be a whole number.
    void SearchTask(const QString& text);

    // The task list.
    void RefreshTaskList();
    void RefreshTaskListEntry(int32_t id);
    bool TaskListFilter(const schema::PPNODE_Record& task);
    TPPListFilter& Filter() { return filter_; }
    const std::vector<TListData>& Rows() const { return rows_; }
    void SortList(int column);
    void SetListDates(TDateTime from, TDateTime to);
    // "Heti feladatok" of the day: Monday to Sunday of its week.
    static void WeekOf(TDateTime day, TDateTime& from, TDateTime& to);
    static void MonthOf(TDateTime day, TDateTime& from, TDateTime& to);
    bool ShowLogicalTasks() const { return showLogical_; }
    void SetShowLogicalTasks(bool on);

    // True when KOVA is switched on, registered and connected.
    static bool KovaOn();

    // The buttons of a task form (types -1 to 2): nothing in this window.
    virtual void FormButtonAction(int buttonType);

    // The history of opened projects, newest first.
    QStringList RecentProjects;
    QString HistoryName() const;

    // Tree and its model.
    TPPTreeView* Tree = nullptr;
    TPPTaskModel* Model = nullptr;
    QTreeView* LV = nullptr;
    TTaskListModel* ListModel = nullptr;
    QSplitter* ListSplitter = nullptr;
    QTabWidget* Pages = nullptr;
    QWidget* pBar = nullptr;

    // Pages.
    QWidget* tsGeneral = nullptr;
    QWidget* tsDescription = nullptr;
    QWidget* tsConditions = nullptr;
    QWidget* tsNotify = nullptr;
    QWidget* tsForm = nullptr;
    QWidget* tsProject = nullptr;
    QWidget* tsEvents = nullptr;
    TSuperIO* edName = nullptr;
    TSuperIO* edUser = nullptr;
    QCheckBox* cbState = nullptr;
    QCheckBox* cbLogical = nullptr;
    QCheckBox* cbAutoClose = nullptr;
    TSuperIO* edStart = nullptr;
    TSuperIO* edEnd = nullptr;
    QComboBox* cbPriority = nullptr;
    TSuperIO* edClosed = nullptr;
    QTextEdit* Notes = nullptr;
    QTabBar* tcDescription = nullptr;
    QPlainTextEdit* Memo = nullptr;
    QTreeView* CondTree = nullptr;
    QStandardItemModel* CondModel = nullptr;
    QTreeView* MsgTree = nullptr;
    QStandardItemModel* MsgModel = nullptr;
    QLabel* lbFormName = nullptr;
    QScrollArea* sbForm = nullptr;
    QLabel* lnkModify = nullptr;
    TSuperIO* edProjName = nullptr;
    TSuperIO* edProjUser = nullptr;
    TSuperIO* edKovaProject = nullptr;
    TSuperIO* edKovaArea = nullptr;
    TSuperIO* edProjState = nullptr;
    kova::TFrameKovaTree* FrameTree = nullptr;  // KOVA's events of the task
    std::vector<QLabel*> StatusPanels;

    // Menus and actions, named for command files.
    QMenu* mFile = nullptr;
    QMenu* mReopen = nullptr;
    QMenu* mEdit = nullptr;
    QMenu* mView = nullptr;
    QMenu* mList = nullptr;
    QMenu* mListEvents = nullptr;
    QMenu* mTools = nullptr;
    QMenu* mKova = nullptr;
    QMenu* mWindows = nullptr;
    QMenu* mFlags = nullptr;
    QAction* aNewProjekt = nullptr;
    QAction* aOpenProject = nullptr;
    QAction* aNewTemplate = nullptr;
    QAction* aOpenTemplate = nullptr;
    QAction* aSaveAsTemplate = nullptr;
    QAction* aTaskSaveAsTemplate = nullptr;
    QAction* aModifyProject = nullptr;
    QAction* aSaveAsProject = nullptr;
    QAction* aCloseProject = nullptr;
    QAction* aCloseAll = nullptr;
    QAction* aProjectModifyClose = nullptr;
    QAction* aFormEditor = nullptr;
    QAction* aSetProjectForm = nullptr;
    QAction* aSetAssign = nullptr;
    QAction* aEditAccounts = nullptr;
    QAction* aViewMails = nullptr;
    QAction* aExit = nullptr;
    QAction* aNewTask = nullptr;
    QAction* aInsertTemplate = nullptr;
    QAction* aDelTask = nullptr;
    QAction* aModifyTask = nullptr;
    QAction* aSaveTask = nullptr;
    QAction* aCancelTask = nullptr;
    QAction* aDone = nullptr;
    QAction* aNewNote = nullptr;
    QAction* aSetDate = nullptr;
    QAction* aNewCond = nullptr;
    QAction* aModifyCond = nullptr;
    QAction* aDelCond = nullptr;
    QAction* aGoNode = nullptr;
    QAction* aSetForm = nullptr;
    QAction* aClearForm = nullptr;
    QAction* aRemoveForm = nullptr;
    QAction* aNewMsg = nullptr;
    QAction* aModifyMsg = nullptr;
    QAction* aDelMsg = nullptr;
    QAction* aUpOne = nullptr;
    QAction* aDownOne = nullptr;
    QAction* aViewList = nullptr;
    QAction* aShowLogicalTasks = nullptr;
    QAction* mHighlightTasks = nullptr;
    QAction* Keress2 = nullptr;
    QAction* aTaskExec = nullptr;
    QAction* aTaskModify = nullptr;
    QAction* mListAllDate = nullptr;
    QAction* aListTodayTasks = nullptr;
    QAction* mListWeekTasks = nullptr;
    QAction* mListMonthTasks = nullptr;
    QAction* mListCustomDate = nullptr;
    QAction* aListAllTasks = nullptr;
    QAction* aListMyTasks = nullptr;
    QAction* aListHighPriorityTasks = nullptr;
    QAction* aListPastTasks = nullptr;
    QAction* mListAllProject = nullptr;
    QAction* mListCustomProject = nullptr;
    QAction* mListAllUser = nullptr;
    QAction* mListCurrentUser = nullptr;
    QAction* mListCustomUser = nullptr;
    QAction* mEventNoFilter = nullptr;
    QAction* mEventExists = nullptr;
    QAction* mEventless = nullptr;
    QAction* aRefreshTaskList = nullptr;
    QAction* mBorvikaMan = nullptr;

    QPointer<TfrmppSearch> Search;

    // --- Offers, contracts, the calendar and the exports (TfrmPPMainOffers.cpp)
    QMenu* mLists = nullptr;
    QAction* aProjectOverview = nullptr;
    QAction* aMilestoneOverview = nullptr;
    QAction* aContracts = nullptr;
    QAction* aWorkTimes = nullptr;
    QAction* aCloseContract = nullptr;
    QAction* aCalendar = nullptr;
    QAction* aDoneAck = nullptr;
    QAction* aExportProject = nullptr;
    // The offer's and the work-time report's task table, made on first use.
    TMemTable& TenderTable();
    // The calendar's task callback: the window goes to the task.
    void OnCalendarTask(int32_t id);

    // --- KOVA's events of the tasks (TfrmPPMainKova.cpp)
    // Once at creation with KOVA on: the session, this window as KOVA's
    // host, the hidden KOVA main window and the events frame on view 24.
    void SetupKova();
    // The project's events in the frame; a project without area empties it.
    void ShowProjectEvents(int32_t treeId);
    // The area a node's new event takes: a top-level task's own, a deeper
    // task's top-level ancestor's, else the project's; -1 for the project
    // node, without node data or with KOVA off.
    int32_t TaskKovaArea(QStandardItem* node) const;
    int32_t ProjectKovaArea(QStandardItem* node) const;
    kova::TfrmKovaMain* KovaMain = nullptr;
    QMenu* mFrameTree = nullptr;  // the events frame's context menu
    QAction* aNewReport = nullptr;
    QAction* aInsertReport = nullptr;
    QAction* aRemoveReport = nullptr;
    QAction* aOpenReport = nullptr;
    QAction* aReportModify = nullptr;
    QAction* aActionEdit = nullptr;
    QAction* aActionAssign = nullptr;
    QAction* aActionResolve = nullptr;
    QAction* aActionReactivate = nullptr;
    QAction* aActionClose = nullptr;
    QAction* aActionReopen = nullptr;
    QAction* aProjectReports = nullptr;
    QAction* aShowMyReports = nullptr;
    QAction* aKovaManager = nullptr;
    QAction* aShowClosedReports = nullptr;
    QAction* aModifyTaskArea = nullptr;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenus();
    QWidget* BuildGeneralPage();
    QWidget* BuildDescriptionPage();
    QWidget* BuildConditionsPage();
    QWidget* BuildNotifyPage();
    QWidget* BuildProjectPage();
    void BuildReopenMenu();
    void FillWindowsMenu();
    void UpdateActions();
    void UpdateStatusBar();
    void ClearTaskPages();
    void LoadConditions(int32_t id);
    void LoadTaskForm(int32_t id, int32_t formId);
    void ShowProjectSheet(int32_t treeId);
    // The project's own form, read-only, with the values it shows.
    void LoadProjectForm(int32_t treeId);
    void CheckRequiredFields();
    void RollUpDurations(int32_t id);
    void ReloadAncestors(QStandardItem* node);
    void StartChanged();
    void UserDropDown();
    void NewTask();
    void InsertTemplate();
    void CancelTask();
    void NewNote();
    void SetDate();
    // A condition group of the tasks chosen from the project.
    void NewCondition();
    void ModifyCondition();
    void DeleteCondition();
    // The focused project's form in the project designer.
    void SetProjectForm();
    // Many tasks of the focused project to one responsible.
    void SetAssign();
    int32_t FocusedConditionGroup() const;
    // The task's form: another chosen (its stored values go after the
    // question), its fields emptied, or the form removed with its values.
    void SetForm();
    void ClearForm();
    void RemoveForm();
    // A form field's drop-down: the pick list of its kind (6-11); the
    // choice goes into the field when it still asks for that kind.
    void FieldDropDown(TSuperIO* field);
    void FieldChosen(int32_t kind, TLstd* list);
    // A document field: its file opened (a ".ddm" store in the store
    // window), or without text a document chosen in the process manager.
    void DocumentDropDown(TSuperIO* field);
    void NewSubscription();
    void ModifySubscription();
    void DeleteSubscription();
    void MoveSibling(int step);
    void SetTaskFlag(int32_t markerId);
    void NewProject();
    void NewTemplate();
    void OpenByPicker(int mode);
    void SaveAsTemplate();
    void ModifyProject();
    void SaveAsProject();
    void CloseProject();
    void CloseAll();
    void CloseProjectForGood();
    void ListKind(uint8_t kind);
    void ListCustomProject();
    void ListCustomUser();
    void ListEventFilter(uint8_t filter);
    void SelectedRowGo(bool modify);
    void ShowListVisible(bool on);
    void LoadSettings();
    void SaveSettings();
    void ShowSearch();
    QStandardItem* ListProjectNode(int32_t treeId) const;
    // Whether the parent and its ancestors are live, each read once a refresh.
    bool Reachable(int32_t parentId);

    void BuildOfferActions();
    void UpdateOfferActions(bool project, bool task, int32_t taskId);
    void ProjectOverview();
    void MilestoneOverview();
    void ShowContracts();
    void WorkTimes();
    void CloseContract();
    void ShowCalendar();
    void ExportProject();
    void DoneAck();
    // "Kívánja betölteni az elkészült %s állományt?"; Yes opens it.
    void OfferToOpen(const QString& fileName);
    // The focused node's project id, -1 for none.
    int32_t CurrentProject() const;
    std::unique_ptr<TMemTable> tenderTable_;

    // With the module switched on, KOVA's store connected for the session; a
    // store out of reach leaves KOVA off, the status bar saying why.
    void ConnectKova();
    void BuildKovaActions(QMenu* treeMenu);
    void UpdateKovaActions();
    // The node's events in the frame: a task's (view 24), a project's.
    void ShowKovaNode(QStandardItem* node);
    // Refuses a logical group ("rsLogicalTask").
    void CheckTaskTakesEvents() const;
    // A task ticked as a logical group lets its events go after the
    // question, or stays unticked.
    void LogicalBoxClicked();
    void NewReport();
    void InsertReport();
    void RemoveReport();
    void ModifyTaskArea();
    // The focused top-level task node (its parent the project); nullptr else.
    QStandardItem* FocusedTopTask() const;
    bool showClosedReports_ = false;

    bool editMode_ = false;
    bool filling_ = false;
    int32_t changeFlags_ = 0;
    int32_t formId_ = -1;
    bool highlight_ = true;
    bool showLogical_ = false;
    int sortColumn_ = -1;
    bool sortAscending_ = true;
    TPPListFilter filter_;
    std::vector<TListData> rows_;
    std::map<int32_t, bool> reachable_;
    std::map<int32_t, TCustomSegedLista*> pickLists_;  // children of the window
    QPointer<TSuperIO> pickField_;  // the field whose pick list is open
    // The task as the pages were filled from it, and its description.
    schema::PPNODE_Record shown_{};
    QString shownMemo_;
    int32_t shownId_ = -1;
    TPPNodeData data_;
};

// "Keresés": jumps to a task by its number.
class TfrmppSearch : public QWidget {
    Q_OBJECT
public:
    explicit TfrmppSearch(TfrmPPMain* owner);

    // The text into the history (at most 10, newest first), then the jump;
    // an error is shown and the window stays.
    void Find();

    QComboBox* cbText = nullptr;
    QGroupBox* rgField = nullptr;
    QGroupBox* rgRange = nullptr;
    QRadioButton* rbId = nullptr;
    QRadioButton* rbName = nullptr;
    QRadioButton* rbAll = nullptr;
    QRadioButton* rbFromCursor = nullptr;

private:
    TfrmPPMain* owner_;
};

// Opens the window of menu code PP01: the one instance, made on first use.
QWidget* CreateTaskManager(QWidget* owner);
// Registers PP01's window with the program's function table.
void RegisterTaskManagerFunctions();

} // namespace tasks
