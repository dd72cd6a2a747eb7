// A tree frame that lists nothing itself: it keeps what the host set, logs
// the host's calls and answers with the node a test focuses. The real frame
// is another window's; the event list only drives it.
#pragma once

#include "tools/kova/common/KovaFrames.h"

#include <QStringList>

#include <optional>

// Every answer about the focus comes from one optional node that Focus replaces, so the queries
// can't contradict each other. Calls are logged as text for a test to compare, some with their
// arguments: a Reload that keeps the focus in view 2 is logged as "Reload(0,1)", with the view it
// fell back to.
class TFakeTreeFrame : public kova::common::TKovaTreeFrame {
public:
    using TKovaTreeFrame::TKovaTreeFrame;

    // The node focused now (none when empty); OnFocusChanged follows.
    void Focus(std::optional<kova::common::TKovaTreeNode> node);

    void Setup(kova::TKovaDM&, int viewCode, int32_t projectId, const QString&) override;
    void SetDocID(int32_t) override {}
    // View 2 falls back to view 0, as the frame does.
    void Reload(bool keepFocus) override;
    void Cleanup() override { Log << QStringLiteral("Cleanup"); }
    void SetPopupMenu(QMenu* menu) override { Popup = menu; }
    bool ShowClosed() const override { return showClosed_; }
    void SetShowClosed(bool show) override { showClosed_ = show; }
    // Kind 2 marks an event node. For any other kind, or no node, the queries about an event give
    // -1 or an empty text, while those about project and area still read the node.
    bool IsReportFocused() const override { return node_ && node_->Kind == 2; }
    int32_t FocusedReportID() const override { return IsReportFocused() ? node_->ReportID : -1; }
    QString GetFocusedReportSubject() const override { return IsReportFocused() ? node_->Text : QString(); }
    void OpenFocusedReport() override { Log << QStringLiteral("OpenFocusedReport"); }
    void RefreshFocusedNode() override { Log << QStringLiteral("RefreshFocusedNode"); }
    // Open events allow every action but reopening, closed ones reopening.
    bool CanEditFocused() const override { return Open(); }
    bool CanAssignFocused() const override { return Open(); }
    bool CanResolveFocused() const override { return Open(); }
    bool CanReactivateFocused() const override { return Open(); }
    bool CanCloseFocused() const override { return Open(); }
    // Needs its own check of the focus: Open is false for a closed event but also when no event is
    // focused, so !Open() alone would offer reopening on an empty tree.
    bool CanReopenFocused() const override { return IsReportFocused() && !Open(); }

    void SetLayoutKey(const QString& hostFormName) override { LayoutKey = hostFormName; }
    int ViewCode() const override { return view_; }
    void SetViewCode(int code) override { view_ = code; }
    void SetProject(int32_t projectId) override { project_ = projectId; }
    int32_t ProjectFilter() const override { return project_; }
    void SetPartnerCode(const QString& partnerCode) override { Partner = partnerCode; }
    void SetTaskID(int32_t) override {}
    void SetUserFilterID(int32_t userId) override { UserFilter = userId; }
    void ResetFilter() override { Log << QStringLiteral("ResetFilter"); }
    // Hands out the member itself, so what the host writes through the reference stays set for
    // later calls.
    kova::common::TKovaTreeFilter& Filter() override { return filter_; }
    // The mask is only kept and returned; it hides nothing here.
    void SetExcludedFlags(unsigned mask) override { excluded_ = mask; }
    unsigned ExcludedFlags() const override { return excluded_; }
    void Clear() override {}
    // Points into the frame's own optional, so the pointer is good only until the next Focus. It
    // is null when nothing is focused.
    const kova::common::TKovaTreeNode* FocusedNodeData() const override { return node_ ? &*node_ : nullptr; }
    int FocusedMarker() const override { return node_ ? node_->Flag : 0; }
    int32_t FocusedProjectID() const override { return node_ ? node_->ProjectID : -1; }
    int32_t FocusedAreaID() const override { return node_ ? node_->AreaID : -1; }
    QString FocusedProjectName() const override { return node_ ? node_->ProjectName : QString(); }
    QString FocusedAreaName() const override { return node_ ? node_->AreaName : QString(); }
    // Depends on the view and not on the status: a closed event can be deleted, but nothing can in
    // the view of deleted ones.
    bool CanDeleteFocused() const override { return IsReportFocused() && view_ != kova::common::kvDeleted; }
    void RefreshReport(int32_t reportId) override { Log << QStringLiteral("RefreshReport(%1)").arg(reportId); }
    void AddProjectNode(int32_t, const QString&) override {}
    void AddAreaNode(int32_t, int32_t, const QString&) override {}
    void InsertReportNode(int32_t projectId, int32_t areaId, int32_t reportId) override
    {
        Log << QStringLiteral("InsertReportNode(%1,%2,%3)").arg(projectId).arg(areaId).arg(reportId);
    }
    void DeleteFocused() override { Log << QStringLiteral("DeleteFocused"); }
    // The host is always told that the event isn't in the tree.
    bool LocateReport(int32_t, int32_t, int32_t) override { return false; }
    void ExpandFirstNode() override { Log << QStringLiteral("ExpandFirstNode"); }
    int ListedWorkMinutes() const override { return WorkMinutes; }
    int SortColumn() const override { return 0; }
    Qt::SortOrder SortOrder() const override { return Qt::AscendingOrder; }
    void SetSort(int, Qt::SortOrder) override {}
    void QuickSearch() override {}
    void ColumnsDialog() override { Log << QStringLiteral("ColumnsDialog"); }
    void DefaultColumns() override { Log << QStringLiteral("DefaultColumns"); }
    void PrintView() override { Log << QStringLiteral("PrintView"); }

    // Grows in call order and is never emptied by the frame itself.
    QStringList Log;
    QString LayoutKey;
    QString Partner;
    int32_t UserFilter = -1;
    // Set by the test and returned by ListedWorkMinutes; it isn't added up from events.
    int WorkMinutes = 0;
    QMenu* Popup = nullptr;

private:
    // Status 2 is the closed one, so any other status counts as open, provided that an event is
    // focused.
    bool Open() const { return IsReportFocused() && node_->Status != 2; }

    std::optional<kova::common::TKovaTreeNode> node_;
    int view_ = 0;
    int32_t project_ = -1;
    bool showClosed_ = false;
    unsigned excluded_ = 0;
    kova::common::TKovaTreeFilter filter_;
};
