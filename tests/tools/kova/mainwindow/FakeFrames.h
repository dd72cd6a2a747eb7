// Stand-ins for the tree and message frames the tree and message units make,
// for the main window's tests: they keep what the window set and answer
// with the focus a test gives them.
#pragma once

#include "tools/kova/common/KovaFrames.h"

#include <QString>

#include <optional>
#include <vector>

// Holds in plain fields what the main window would ask of real frames, so a test can steer the
// window and read back what it did. A test sets the focus, the window asks for it through the
// overridden getters, and calls that matter to a test land in public counters and lists. View
// code, project, filter and sort are kept privately and come back through the interface's own
// getters. Neither frame moves its focus by itself, and an override with an empty body drops its
// call without a trace.
class TFakeTreeFrame : public kova::common::TKovaTreeFrame {
public:
    using TKovaTreeFrame::TKovaTreeFrame;

    // The focused node; none without.
    std::optional<kova::common::TKovaTreeNode> Focused;
    // Works on top of the focus: with a project or area focused those tests stay false even when
    // this is true. CanDeleteFocused does not read it.
    bool Allowed = true;  // what the Can...Focused tests answer for an event
    // Nothing here sets the counters back, so a test after the effect of one step compares with
    // the value before it.
    int Reloads = 0;
    int Refreshed = 0;
    int Deletes = 0;
    int Cleared = 0;
    std::vector<int> LocatedReports;
    std::vector<int> RefreshedReports;
    std::vector<int> InsertedReports;
    // The defaulted comparison lets a test check a whole list of added nodes against an expected
    // one.
    struct TAddedNode {
        int ProjectID;
        int AreaID;  // -1 for a project's node
        QString Name;
        bool operator==(const TAddedNode&) const = default;
    };
    std::vector<TAddedNode> AddedNodes;

    // Starts from a fresh node, so fields not passed here, such as Flag, never carry over from the
    // previous focus. Setting Focused directly changes the answers too, but does not notify the
    // window.
    void Focus(int kind, int projectId, int areaId, int reportId, const QString& text)
    {
        kova::common::TKovaTreeNode node;
        node.Kind = kind;
        node.ProjectID = projectId;
        node.AreaID = areaId;
        node.ReportID = reportId;
        node.Text = text;
        Focused = node;
        // Called after Focused is set, because a handler that asks for the focus must already get
        // the new node.
        if (OnFocusChanged)
            OnFocusChanged();
    }

    void Setup(kova::TKovaDM&, int viewCode, int32_t projectId, const QString&) override
    {
        viewCode_ = viewCode;
        project_ = projectId;
    }
    void SetDocID(int32_t) override {}
    void Reload(bool) override { ++Reloads; }
    void Cleanup() override {}
    void SetPopupMenu(QMenu*) override {}
    bool ShowClosed() const override { return showClosed_; }
    void SetShowClosed(bool show) override { showClosed_ = show; }
    // Kind 2 is an event, as 0 is a project and 1 an area in the name getters below. After
    // Focus(2, 3, 4, 17, text) FocusedReportID gives 17; with kind 1 and the same numbers it gives
    // -1.
    bool IsReportFocused() const override { return Focused && Focused->Kind == 2; }
    int32_t FocusedReportID() const override { return IsReportFocused() ? Focused->ReportID : -1; }
    QString GetFocusedReportSubject() const override { return IsReportFocused() ? Focused->Text : QString(); }
    void OpenFocusedReport() override {}
    void RefreshFocusedNode() override { ++Refreshed; }
    bool CanEditFocused() const override { return IsReportFocused() && Allowed; }
    bool CanAssignFocused() const override { return IsReportFocused() && Allowed; }
    bool CanResolveFocused() const override { return IsReportFocused() && Allowed; }
    bool CanReactivateFocused() const override { return IsReportFocused() && Allowed; }
    bool CanCloseFocused() const override { return IsReportFocused() && Allowed; }
    bool CanReopenFocused() const override { return IsReportFocused() && Allowed; }

    void SetLayoutKey(const QString& key) override { LayoutKey = key; }
    QString LayoutKey;
    int ViewCode() const override { return viewCode_; }
    void SetViewCode(int code) override { viewCode_ = code; }
    void SetProject(int32_t projectId) override { project_ = projectId; }
    int32_t ProjectFilter() const override { return project_; }
    void SetPartnerCode(const QString&) override {}
    void SetTaskID(int32_t) override {}
    void SetUserFilterID(int32_t) override {}
    // View code, project, sort and the closed switch stay as they were.
    void ResetFilter() override
    {
        filter_ = {};
        excluded_ = 0;
    }
    // Hands out the member itself, so a caller's edits take effect at once and are not counted.
    kova::common::TKovaTreeFilter& Filter() override { return filter_; }
    void SetExcludedFlags(unsigned mask) override { excluded_ = mask; }
    unsigned ExcludedFlags() const override { return excluded_; }
    void Clear() override { ++Cleared; }
    // Points into Focused: the next Focus call overwrites the node behind it, so the pointer is
    // not for keeping.
    const kova::common::TKovaTreeNode* FocusedNodeData() const override { return Focused ? &*Focused : nullptr; }
    int FocusedMarker() const override { return Focused ? Focused->Flag : 0; }
    // Unlike the name getters, this answers for a node of whatever kind, so an event also gives
    // its project.
    int32_t FocusedProjectID() const override { return Focused ? Focused->ProjectID : -1; }
    int32_t FocusedAreaID() const override { return Focused ? Focused->AreaID : -1; }
    QString FocusedProjectName() const override { return Focused && Focused->Kind == 0 ? Focused->Text : QString(); }
    QString FocusedAreaName() const override { return Focused && Focused->Kind == 1 ? Focused->Text : QString(); }
    // Depends on the current view code: the same focused event can be deleted in other views but
    // not under kvDeleted.
    bool CanDeleteFocused() const override { return IsReportFocused() && viewCode_ != kova::common::kvDeleted; }
    void RefreshReport(int32_t reportId) override { RefreshedReports.push_back(reportId); }
    // AddProjectNode(3, name) is recorded as {3, -1, name}, which keeps it distinct from an area's
    // node in the same list.
    void AddProjectNode(int32_t projectId, const QString& name) override { AddedNodes.push_back({projectId, -1, name}); }
    void AddAreaNode(int32_t projectId, int32_t areaId, const QString& name) override
    {
        AddedNodes.push_back({projectId, areaId, name});
    }
    void InsertReportNode(int32_t, int32_t, int32_t reportId) override { InsertedReports.push_back(reportId); }
    // Only counts; the focused node stays, so a second call counts again.
    void DeleteFocused() override { ++Deletes; }
    // Reports success for an unknown ID too; a test learns what was asked for from LocatedReports.
    bool LocateReport(int32_t, int32_t, int32_t reportId) override
    {
        LocatedReports.push_back(reportId);
        return true;
    }
    void ExpandFirstNode() override {}
    int ListedWorkMinutes() const override { return 0; }
    int SortColumn() const override { return sortColumn_; }
    Qt::SortOrder SortOrder() const override { return sortOrder_; }
    void SetSort(int column, Qt::SortOrder order) override
    {
        sortColumn_ = column;
        sortOrder_ = order;
    }
    void QuickSearch() override {}
    void ColumnsDialog() override {}
    void DefaultColumns() override {}
    void PrintView() override {}

private:
    int viewCode_ = 0;
    int32_t project_ = -1;
    bool showClosed_ = false;
    kova::common::TKovaTreeFilter filter_;
    unsigned excluded_ = 0;
    int sortColumn_ = 0;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};

// The message side works from a single ID in place of a node: a test writes FocusedMessage, and
// the focus and Can... tests all follow from it.
class TFakeMessageFrame : public kova::common::TKovaMessageFrame {
public:
    using TKovaMessageFrame::TKovaMessageFrame;

    // -1 means no message; 0 would count as a focused one.
    int32_t FocusedMessage = -1;
    int Reloads = 0;
    int Refreshes = 0;

    void Setup(int viewMode) override { mode_ = viewMode; }
    int ViewMode() const override { return mode_; }
    void SetViewMode(int viewMode) override { mode_ = viewMode; }
    void SetHostWindow(QWidget*) override {}
    void Reload() override { ++Reloads; }
    void Refresh() override { ++Refreshes; }
    // Shares its counter with Refresh, so a test sees that one of the two ran but not which.
    void RefreshFocusedMessage() override { ++Refreshes; }
    void SetPolling(bool) override {}
    int32_t FocusedMessageID() const override { return FocusedMessage; }
    bool IsMessageFocused() const override { return FocusedMessage != -1; }
    bool CanForwardFocused() const override { return IsMessageFocused(); }
    bool CanCloseFocused() const override { return IsMessageFocused(); }
    bool CanConvertFocused() const override { return IsMessageFocused(); }
    void OpenFocusedMessage() override {}
    void ColumnsDialog() override {}
    void DefaultColumns() override {}
    void Cleanup() override {}

private:
    int mode_ = 0;
};
