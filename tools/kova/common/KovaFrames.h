// The two frames KOVA's windows embed, as their hosts use them: the tree of
// projects, areas and events, and the message tree. The windows that hold
// them (the KOVA main window, the event list, the selection dialog) make
// them through TKovaWindows::NewTreeFrame and NewMessageFrame, so a host
// needs only this header.
#pragma once

#include "app/kova/KovaForms.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>

namespace kova::common {

// The view codes of the tree (0-27) as the hosts name them.
enum TKovaView : int {
    kvGeneral = 0,
    kvProjects = 1,
    kvAllUnfiltered = 2,  // refused: switches to kvGeneral
    kvOwner = 3,
    kvResponsible = 4,
    kvStatus = 5,
    kvMarker = 6,
    kvCreated = 7,
    kvModified = 8,
    kvDueDate = 9,
    kvPriority = 10,
    kvType = 11,
    kvOpenedByMe = 12,
    kvAssignedToMe = 13,
    kvProjectReports = 14,
    kvDeleted = 15,
    kvUnread = 16,
    kvMarked = 17,
    kvImportant = 18,
    kvWithDueDate = 19,
    kvActive = 20,
    kvClosedUnread = 21,
    kvMyList = 22,
    kvToNotify = 23,
    kvTaskReports = 24,
    kvUserReports = 25,
    kvToday = 26,
    kvDocumentReports = kDocumentView,
};

// A date condition of the tree's filter: kind 0 none, 1 "Mai napon", 2
// "Ezen a héten", 3 "Ebben a hónapban", 4 "Az elmúlt napokban" (Days), 5 "A
// következő napokban" (Days), 6 "Adott időszakban" (From to To).
struct TKovaDateFilter {
    int Kind = 0;
    int Days = 0;
    QDate From = QDate::currentDate();
    QDate To = QDate::currentDate();
    bool operator==(const TKovaDateFilter&) const = default;
};

// The tree's client-side filter, which a custom view fills; -1 (0 for the
// flag) is any.
struct TKovaTreeFilter {
    int32_t AssignID = -1;
    int32_t OwnerID = -1;
    int32_t ModifierID = -1;
    int Priority = -1;
    int32_t TypeID = -1;
    int Flag = 0;  // flag type + 1
    bool StatusFilterOn = false;
    unsigned StatusSet = 0;  // bit 1 << status
    TKovaDateFilter Created;
    TKovaDateFilter Modified;
    TKovaDateFilter DueDate;
    bool operator==(const TKovaTreeFilter&) const = default;
};

// One node of the tree: a project or group (kind 0), an area (1) or an
// event (2). IDs past the node's own level are -1.
struct TKovaTreeNode {
    int Kind = 0;
    int32_t ProjectID = -1;
    int32_t AreaID = -1;
    int32_t ReportID = -1;
    QString Text;
    int ImageIndex = -1;
    int32_t AssignID = -1;
    QString AssignName;
    int32_t OwnerID = -1;
    QString OwnerName;
    int32_t ModifierID = -1;
    QString ModifierName;
    int32_t ReportTypeID = -1;
    QString ReportTypeName;
    QDateTime Created;
    QDateTime DueDate;
    QDateTime Modified;
    int Status = 0;
    int Priority = 1;  // 0 "Alacsony", 1 "Normál", 2 "Magas"
    int Flag = 0;      // the user's flag type + 1; 0 none
    bool Unseen = false;
    QString ProjectName;
    QString AreaName;
    int WorkMinutes = 0;
};

// The tree of projects, areas and events. Setup once, then the view, the
// project and the filters, then Reload.
class TKovaTreeFrame : public kova::TFrameKovaTree {
public:
    using kova::TFrameKovaTree::TFrameKovaTree;

    // The column layout's key: the host form's name and the frame's.
    virtual void SetLayoutKey(const QString& hostFormName) = 0;

    virtual int ViewCode() const = 0;
    virtual void SetViewCode(int code) = 0;
    // The project filter (-1 all) with its partner, looked up.
    virtual void SetProject(int32_t projectId) = 0;
    virtual int32_t ProjectFilter() const = 0;
    // The partner filter alone (empty: all), for the partner view.
    virtual void SetPartnerCode(const QString& partnerCode) = 0;
    // The task of view 24 and the user of views 25 and 26.
    virtual void SetTaskID(int32_t taskId) = 0;
    virtual void SetUserFilterID(int32_t userId) = 0;

    // The custom-view filter and the flags hidden by the hosts' buttons
    // (bit n for flag value n).
    virtual void ResetFilter() = 0;
    virtual TKovaTreeFilter& Filter() = 0;
    virtual void SetExcludedFlags(unsigned mask) = 0;
    virtual unsigned ExcludedFlags() const = 0;

    virtual void Clear() = 0;

    // The focused node: nullptr, or its data while it stays focused.
    virtual const TKovaTreeNode* FocusedNodeData() const = 0;
    virtual int FocusedMarker() const = 0;
    virtual int32_t FocusedProjectID() const = 0;
    virtual int32_t FocusedAreaID() const = 0;
    virtual QString FocusedProjectName() const = 0;
    virtual QString FocusedAreaName() const = 0;
    // A focused event outside the deleted events' view.
    virtual bool CanDeleteFocused() const = 0;

    // One event's node read again, when the tree shows it.
    virtual void RefreshReport(int32_t reportId) = 0;
    virtual void AddProjectNode(int32_t projectId, const QString& name) = 0;
    virtual void AddAreaNode(int32_t projectId, int32_t areaId, const QString& name) = 0;
    // A newly saved event placed where the view groups it.
    virtual void InsertReportNode(int32_t projectId, int32_t areaId, int32_t reportId) = 0;
    // Asks, deletes the focused event, area or project through the
    // services and removes its node.
    virtual void DeleteFocused() = 0;
    // Focuses the event, expanding its project and area on the way; false
    // when the tree does not show it.
    virtual bool LocateReport(int32_t projectId, int32_t areaId, int32_t reportId) = 0;
    virtual void ExpandFirstNode() = 0;
    // The work minutes of the events the tree lists (the today view's
    // caption shows them).
    virtual int ListedWorkMinutes() const = 0;

    // The sort column and direction, kept by the hosts.
    virtual int SortColumn() const = 0;
    virtual Qt::SortOrder SortOrder() const = 0;
    virtual void SetSort(int column, Qt::SortOrder order) = 0;

    virtual void QuickSearch() = 0;
    virtual void ColumnsDialog() = 0;
    virtual void DefaultColumns() = 0;
    virtual void PrintView() = 0;

    // Double click or Enter on a node (the frame opens an event itself).
    std::function<void()> OnNodeActivated;
};

// The message tree: view 0 by project, 1 my messages, 2 by responsible, 3
// by sender.
class TKovaMessageFrame : public QWidget {
public:
    using QWidget::QWidget;

    virtual void Setup(int viewMode) = 0;
    virtual int ViewMode() const = 0;
    virtual void SetViewMode(int viewMode) = 0;
    // The window the message windows it opens belong to.
    virtual void SetHostWindow(QWidget* host) = 0;
    virtual void Reload() = 0;
    virtual void Refresh() = 0;
    virtual void RefreshFocusedMessage() = 0;
    // The poll runs only when on and kova.ini's UzenetEllenorzes is on.
    virtual void SetPolling(bool on) = 0;

    virtual int32_t FocusedMessageID() const = 0;
    virtual bool IsMessageFocused() const = 0;
    virtual bool CanForwardFocused() const = 0;
    virtual bool CanCloseFocused() const = 0;
    virtual bool CanConvertFocused() const = 0;
    virtual void OpenFocusedMessage() = 0;

    virtual void ColumnsDialog() = 0;
    virtual void DefaultColumns() = 0;
    // Stops the poll, waits for it and saves the columns.
    virtual void Cleanup() = 0;

    // Set by the host: after a message was handled; on focus changes.
    std::function<void()> OnMessageHandled;
    std::function<void()> OnFocusChanged;
};

}  // namespace kova::common
