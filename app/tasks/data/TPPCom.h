// The task manager's data layer: the only code that writes the task files
// (PPTREE, PPNODE, PPNOTE, PPMEMO, PPCOND, PPMSG, PPFORM, PPFIELDS, PPVALS,
// PPCONT, PPNVER). Every window of the task manager reads and changes
// projects, templates and tasks through the one TPPCom of the program
// (PPCom). Main thread only, except the report threads, which use its table
// manager and memo operations while the window thread waits for them.
//
// A new identifier is the last key-0 record + 1, read and inserted inside one
// write transaction: the read through the writing handle locks the store, so
// two workstations never take the same number.
#pragma once

#include "base/core/TPrfStdDates.h"
#include "schema/records/PPNODE.h"

#include <QIcon>
#include <QList>
#include <QStandardItemModel>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class QMenu;
class QObject;
class QTextEdit;
class TF1Form;
class TMemTable;
class TfrmThread;
class TTopFile;
class TTopMan;
struct TTableIcon;

namespace kova {
class TKovaDM;
}

namespace tasks {

class TPostMaster;
class TPPForms;
class TPPCom;

// Texts of a task's values (also the items of the form fields mirroring them).
QString StateText(int32_t state);      // "Aktív", "Felfüggesztett", "Lezárt"
QString DeletedText(int32_t deleted);  // "Aktív", "Törölt"
QString PriorityText(int32_t priority);  // "Alacsony", "Normál", "Magas"

// The longest texts a memo and a note hold; a longer one is refused with
// the limit named.
inline constexpr int kMemoLimit = 47000;
inline constexpr int kNoteLimit = 32767;

// One node of a task view. A project's own top node has NodeID -1, the
// project name as Caption, its TreeID in Position and its template flag in
// State.
struct TPPNodeData {
    int32_t NodeID = -1;
    int32_t RecordID = -1;
    QString Caption;
    int32_t Deleted = 0;
    int32_t State = 0;
    int32_t StartMode = 0;
    TDateTime StartDate = 0;
    TDateTime ClosedDate = 0;
    TDateTime EndDate = 0;  // StartDate + Duration
    double Duration = 0;
    double Lag = 0;
    int32_t PredecessorID = -1;
    int32_t Priority = 1;
    int32_t UserID = 0;
    int32_t FormID = -1;
    int32_t Position = 0;
    QString UserName;  // the responsible user's long name
    bool AutoClose = false;
    int MarkerImage = -1;
    int32_t MarkerID = -1;
    int32_t TreeID = -1;
    uint8_t LogicalGroup = 0;
    int32_t MemoID = 0;
    int32_t FrozenMemoID = -1;
    bool WorkDaysOnly = false;
};

// The task view's model: one item per node holding its TPPNodeData (role
// NodeDataRole); the responsible user and the due day columns are read from
// it when shown, so a node costs one item. A node whose task has live
// children shows as expandable and loads them when the view first expands it.
class TPPTaskModel : public QStandardItemModel {
public:
    static constexpr int NodeDataRole = Qt::UserRole + 1;
    static constexpr int ExpandableRole = Qt::UserRole + 2;
    static constexpr int LoadedRole = Qt::UserRole + 3;

    explicit TPPTaskModel(QObject* parent = nullptr);

    // A node's item, not yet in a model, ready for its own children.
    static QStandardItem* NewNode(const TPPNodeData& data);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The view's columns: caption, responsible user, end day.
    int TreeID = -1;
    bool WithCheckState = false;
    TPPCom* Com = nullptr;  // set by AddProjectRoot

    bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
};

// One required task of a condition group.
struct TCondData {
    int32_t RequiredID = -1;
    QString Caption;
    QString ParentPath;
    QString UserName;
    QString EndText;  // empty for day 0
    int32_t State = 0;
    int32_t GroupNo = 0;
};

// One row of a task list.
struct TListData {
    int32_t NodeID = -1;
    int32_t TreeID = -1;
    QString ParentPath;
    QString ProjectName;
    QString Caption;
    QString LogonName;  // the responsible user's logon name
    int32_t Deleted = 0;
    int32_t State = 0;
    TDateTime StartDate = 0;
    TDateTime ClosedDate = 0;
    TDateTime EndDate = 0;
    int32_t Priority = 1;
    int32_t UserID = 0;
};

// What a task list shows: both arrays sorted and without duplicates; days 0
// are not set; ListKind and EventFilter are the showing window's.
struct TPPListFilter {
    std::vector<int32_t> Users;
    std::vector<int32_t> Projects;
    TDateTime From = 0;
    TDateTime To = 0;
    uint8_t ListKind = 1;
    uint8_t EventFilter = 0;
};
// The current user alone, no project, no days, ListKind 1, EventFilter 0.
void InitFilter(TPPListFilter& filter);
// Keeps the array sorted; an id already there is not added again.
void AddFilterUser(TPPListFilter& filter, int32_t userId);
void AddFilterProject(TPPListFilter& filter, int32_t treeId);

// The bits of the notification events (PPMSG EventMask, NotifyChanges).
enum TPPEvent : int32_t {
    evClose = 1,
    evSuspend = 2,
    evResume = 4,
    evDelete = 8,
    evDueDate = 16,
    evStartDate = 32,
    evPriority = 64,
    evNewNote = 128,
    evConditions = 256,
    evField = 512,
    evAny = 0xFFFF,
};
// The event's text; a value outside the table raises "Érvénytelen
// eseménytípus (%d)".
QString EventTypeText(int32_t event);
// The lines of a notification to a subscriber of mask about changes: the
// header, then, when they share a bit, the "rsActionChanged" line and one
// line per shared bit; false when they share none.
bool ComposeChangeLines(const QString& caption, int32_t mask, int32_t changes, QStringList& lines);

// Moves the id to the front of the recent list, at most 10 ids, each once.
void PushRecentID(QStringList& list, int32_t id);

// The initial of a name as the pickers group it: lower case, the Hungarian
// accented vowels folded to their plain letter.
QChar FoldAccentedInitial(QChar c);

class TPPCom {
public:
    using TTaskAccept = std::function<bool(const schema::PPNODE_Record&)>;
    using TTaskCopied = std::function<void(int32_t oldId, int32_t newId)>;

    TPPCom();
    ~TPPCom();
    TPPCom(const TPPCom&) = delete;
    TPPCom& operator=(const TPPCom&) = delete;

    TTopMan& Tables() { return *tables_; }
    // The new identifier of a task file whose key 0 is its first four bytes:
    // the last one + 1, or 1. Called inside the transaction that inserts it,
    // through the handle that inserts, so the read locks the store until the
    // commit.
    int32_t NextKey0(TTopFile& file);
    TPostMaster& PostMaster() { return *postMaster_; }
    // The KOVA data module, set by the main window while KOVA is in use.
    kova::TKovaDM* KovaDM = nullptr;
    TTaskCopied OnTaskCopied;

    // Projects and templates
    int32_t NewProject(const QString& name, int32_t responsibleId, int32_t kovaAreaId);
    int32_t NewTemplate(const QString& name);
    int32_t InsertTree(const QString& name, bool isTemplate, int32_t responsibleId, int32_t kovaAreaId);
    void UpdateProject(int32_t id, const QString& name, int32_t responsibleId, int32_t kovaAreaId, int32_t state);
    void SetProjectState(int32_t id, int32_t state);
    QString ProjectName(int32_t id);
    bool ProjectIsTemplate(int32_t id);

    // Tasks
    int32_t NextChildOrder(int32_t treeId, int32_t parentId);
    int32_t InsertTask(int32_t treeId, int32_t parentId, int32_t position, const QString& caption);
    void LoadNodeData(TPPNodeData& data, int32_t id);
    void ReadNodeData(const schema::PPNODE_Record& record, TPPNodeData& data);
    // Refuses a predecessor that closes a cycle ("rsRecursiveLink").
    void UpdateTask(TPPNodeData& data, const QStringList& memoLines);
    void MarkTaskDeleted(int32_t id);
    void SetTaskForm(int32_t id, int32_t formId);
    void SetTaskUser(int32_t id, int32_t userId);
    // Every task gets the user, all in one transaction or none.
    void SetTasksUser(const std::vector<int32_t>& ids, int32_t userId);
    void SetTaskMarker(int32_t id, int32_t markerId);
    void SetTaskOrder(int32_t id, int32_t position);
    void SetTaskKovaEvent(int32_t id, int32_t eventId);
    // A top-level task's KOVA area; "Nem található a(z) %d kódú feladat"
    // for a task not in the file.
    void SetTaskKovaArea(int32_t id, int32_t areaId);
    // The event goes to the task in both stores, in one transaction: the
    // task it belonged to names its newest remaining event (else -1), this
    // task the event. A task gone meanwhile changes neither store.
    void AttachTaskEvent(int32_t id, int32_t eventId);
    // The event leaves the task, which names its newest remaining event
    // (else -1), in one transaction.
    void DetachTaskEvent(int32_t id, int32_t eventId);
    // Every event leaves the task, which then names none, in one transaction.
    void DetachTaskEvents(int32_t id);
    void SetTaskDuration(int32_t id, double days);
    // Refuses a predecessor that closes a cycle ("rsRecursiveLink").
    void SetTaskPredecessor(int32_t id, int32_t predecessorId);
    void MoveTask(int32_t treeId, int32_t id, int32_t newParentId);
    int32_t TreeOfTask(int32_t id);
    QString TaskCaption(int32_t id);
    QString TaskPath(int32_t id);
    int32_t RootTask(int32_t id);
    bool HasLiveChildren(int32_t id);
    // The task record by key 0; "Nem található a(z) %d kódú feladat".
    schema::PPNODE_Record ReadTask(int32_t id);

    // Task views
    QStandardItem* AddProjectRoot(TPPTaskModel& model, int32_t treeId);
    void LoadChildNodes(TPPTaskModel& model, QStandardItem* node);
    int ExpandTaskNode(TPPTaskModel& model, QStandardItem* node);
    QStandardItem* FindTaskNode(TPPTaskModel& model, int32_t id, QStandardItem* start);
    static TPPNodeData NodeData(const QStandardItem* node);
    static bool IsSameOrAncestorNode(const QStandardItem* node, const QStandardItem* target);
    static Qt::CheckState StateToCheckState(int32_t state);

    // Copies (each whole or absent)
    void CopyTree(int32_t srcTree, int32_t srcParent, int32_t dstTree, int32_t dstParent);
    int32_t SaveAsTemplate(int32_t treeId, const QString& name);
    int32_t SaveBranchAsTemplate(int32_t treeId, int32_t nodeId, const QString& name);
    int32_t NewProjectFromTemplate(int32_t templateId, int32_t nodeId, int32_t responsibleId, int32_t kovaAreaId,
                                   const QString& name);
    void CopyTemplateUnder(int32_t treeId, int32_t parentId, int32_t templateId);
    // A form header of the type (0 task, 1 project); a name taken raises
    // "%s néven már létezik űrlap".
    int32_t NewForm(const QString& name, uint8_t formType);
    // The project's form, made of type 1 and named "#" + id + " - " + name
    // in the same transaction when the project has none; -1 for a missing
    // project.
    int32_t ProjectForm(int32_t treeId);

    // Descriptions and notes; a text past its limit is refused
    int32_t NewMemo(const QString& text);
    int32_t NewMemoFromLines(const QStringList& lines);
    void ReadMemo(int32_t id, QStringList& lines, bool replace);
    QString MemoText(int32_t id);
    void UpdateMemo(int32_t id, const QStringList& lines);
    void AddNote(int32_t nodeId, const QString& text);
    void ShowNotes(int32_t nodeId, QTextEdit& edit, bool oldestFirst);
    // The task's notes oldest first, their texts trimmed.
    struct TNoteData {
        int32_t Author = 0;
        TDateTime Written = 0;
        QString Text;
    };
    std::vector<TNoteData> TaskNotes(int32_t nodeId);

    // Durations: rows of 32 bytes {NodeID, ParentID, Position, LogicalGroup,
    // StartDate, Duration}, depth first.
    void LoadSubtree(int32_t parentId, TMemTable& table);
    double SumDurations(int32_t nodeId, TMemTable& table);

    // Completion and scheduling
    bool CanCompleteTask(int32_t id);
    bool AllChildrenDone(int32_t treeId, int32_t parentId);
    bool ConditionsMet(int32_t id);
    void CompleteTask(int32_t id);
    // Each successor is visited once, so predecessors in a cycle end.
    void Reschedule(int32_t id, TDateTime predStart, TDateTime predEnd);
    void AutoCompleteParent(int32_t id);
    bool NeedsChangeProcessing(int32_t id);
    // Not deleted, in a project (not a template).
    bool IsLiveTask(const schema::PPNODE_Record& task);
    // Live and of high priority.
    bool IsHighPriorityTask(const schema::PPNODE_Record& task);
    // Live and started before today.
    bool IsStartedTask(const schema::PPNODE_Record& task);

    // Condition groups. A required task that is the task itself, or waits
    // on it (as its ancestor or through conditions), is refused by name.
    int32_t AddConditionGroup(int32_t id, const std::vector<int32_t>& required);
    void ReplaceConditionGroup(int32_t id, int32_t group, const std::vector<int32_t>& required);
    void DeleteConditionGroup(int32_t id, int32_t group);
    std::vector<int32_t> ListConditionGroups(int32_t id);
    std::vector<TCondData> ListConditions(int32_t id, int32_t group);

    // Subscriptions and notifications
    void AddSubscription(int32_t id, int32_t userId, int32_t mask);
    void SetSubscription(int32_t id, int32_t userId, int32_t mask);
    void DeleteSubscription(int32_t id, int32_t userId);
    // The subscriptions of the task: {user id, mask} in user order.
    std::vector<std::pair<int32_t, int32_t>> Subscriptions(int32_t id);
    // One top node per subscription (the user's logon name, the mask), its
    // events below.
    void ShowSubscriptions(int32_t id, QStandardItemModel& model);
    QStandardItem* AddSubscriptionNode(QStandardItemModel& model, int32_t userId, int32_t mask);
    // The node of a subscription shows the user and the mask given.
    static void UpdateSubscriptionNode(QStandardItem& node, int32_t mask, int32_t userId);
    // Mails the subscribers whose events are among the changes; those without
    // a mail account are passed over and named in one message afterwards.
    void NotifyChanges(int32_t id, int32_t changes);

    // Markers (the icons of kind 5 of the container store)
    void LoadMarkers();
    int MarkerImageIndex(int32_t markerId) const;
    const QList<QIcon>& MarkerImages() const { return markerImages_; }
    void BuildMarkerMenu(QMenu& menu, const std::function<void(int32_t markerId)>& onClick);

    // Task lists
    void BuildTaskList(std::vector<TListData>& list, const TPPListFilter& filter, const TTaskAccept& accept);
    // During a BuildTaskList (its accept callback too): the path of a parent
    // and the name of a project, each read once a fill.
    const QString& ListParentPath(int32_t parentId);
    const QString& ListProjectName(int32_t treeId);
    static void SortTaskList(std::vector<TListData>& list, int column, bool ascending);
    void LoadListData(TListData& row, int32_t id);
    void LoadKovaTasks();
    void ClearKovaTasks();
    bool HasKovaEvents(int32_t id) const;

private:
    struct TCopy;

    void WriteTask(const schema::PPNODE_Record& record);
    // The task read and, when change says so, written in one transaction.
    void ChangeTask(int32_t id, const std::function<bool(schema::PPNODE_Record&)>& change);
    // The KOVA data module; "rsKovaNotConnected" without a connected one.
    kova::TKovaDM& ConnectedKova() const;
    void InsertConditions(int32_t id, int32_t group, const std::vector<int32_t>& required);
    bool WaitsOn(int32_t requiredId, int32_t id);
    void DeleteConditionRecords(int32_t id, int32_t group);
    void MirrorProjectState(int32_t treeId, int32_t state);
    void CopySubtree(TCopy& copy, int32_t srcTree, int32_t srcParent, int32_t dstTree, int32_t dstParent);
    void CopyLinks(TCopy& copy, int32_t srcTree, int32_t dstTree);
    void RescheduleFrom(int32_t id, TDateTime predStart, TDateTime predEnd, std::vector<int32_t>& visited);
    bool ClosesCycle(int32_t id, int32_t predecessorId);
    void LoadSubtreeRows(int32_t parentId, TMemTable& table);
    bool TaskPasses(const schema::PPNODE_Record& record, const TPPListFilter& filter, const TTaskAccept& accept,
                    bool byUser) const;
    void AddListRow(std::vector<TListData>& list, const schema::PPNODE_Record& record);
    void FillListRow(TListData& row, const schema::PPNODE_Record& record);

    std::unique_ptr<TTopMan> tables_;
    // Second handles, so that a rule's reads never move a walk of the first.
    TTopFile* node2_ = nullptr;
    TTopFile* cond2_ = nullptr;
    TTopFile* vals2_ = nullptr;
    TTopFile* fields2_ = nullptr;
    std::unique_ptr<TPostMaster> postMaster_;
    std::vector<TTableIcon> markers_;
    QList<QIcon> markerImages_;
    std::vector<int32_t> kovaTasks_;  // sorted
    // Of the fill BuildTaskList is making: siblings share a path, a
    // project's tasks its name.
    std::unordered_map<int32_t, QString> listPaths_;
    std::unordered_map<int32_t, QString> listProjects_;

    // --- Task forms, contract closing and the work-time report ------------
    // (PPForms.cpp, PPContract.cpp, PPWorkTime.cpp)
public:
    // The form and field-value services over this object's table manager.
    TPPForms& Forms();
    // Freezes the descriptions of the chosen tasks (all when none are
    // chosen) under a new contract of the project, whole or not at all;
    // false when it was stopped or failed.
    bool CloseContract(int32_t treeId, const QString& title, const std::vector<int32_t>& taskIds, const QString& text);
    // The contract versions of the task as lines; "rsNotFoundCont" for a
    // version whose contract is missing.
    void ListTaskVersions(int32_t nodeId, QStringList& lines);
    // The work-time sheet of the project in a new sheet window, shown; the
    // table is the caller's, defined by DefineProjectTaskTable.
    TF1Form* WorkTimeReport(int32_t treeId, TMemTable& table);
    // The one progress form of the report threads, made on first use.
    TfrmThread& EnsureProgressForm();

private:
    // Made where their types are known; freed with this object.
    std::shared_ptr<TPPForms> forms_;
    std::shared_ptr<TfrmThread> progressForm_;
};

// The program's one task-manager data layer, made on first use.
TPPCom& PPCom();
void FreePPCom();

} // namespace tasks

Q_DECLARE_METATYPE(tasks::TPPNodeData)
