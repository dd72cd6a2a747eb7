// The project tree frame as the selection dialog uses it, for these tests
// only: the focused node is what a test sets.
#pragma once

#include "tools/kova/common/KovaFrames.h"

// Stands in for the project tree without a store or a visible tree. A test sets the focused
// project, area and report with Focus(), which then tells the listener, and the focus getters give
// those values back. Setup, Reload and Cleanup only leave traces for the test to check. Most other
// overrides do nothing or return a fixed answer, so setting a view or filter changes no getter;
// the closed switch is the exception.
class TFakeTreeFrame : public kova::common::TKovaTreeFrame {
public:
    using TKovaTreeFrame::TKovaTreeFrame;

    // What the focused node names; -1 and empty for none.
    void Focus(int projectId, const QString& projectName, int areaId = -1, const QString& areaName = {},
               int reportId = -1, const QString& subject = {})
    {
        projectId_ = projectId;
        projectName_ = projectName;
        areaId_ = areaId;
        areaName_ = areaName;
        reportId_ = reportId;
        subject_ = subject;
        // Called after all six fields are set, so a listener that reads the getters sees the new
        // node as a whole. Without a listener the call is skipped.
        if (OnFocusChanged)
            OnFocusChanged();
    }

    int SetupView = -1;
    // Starts at -2 because -1 can be passed as a project ID: a value of -2 means that Setup hasn't
    // run.
    int SetupProject = -2;
    int Reloads = 0;
    bool CleanedUp = false;

    // Records the arguments only: it neither moves the focus nor counts as a reload.
    void Setup(kova::TKovaDM&, int viewCode, int32_t projectId, const QString&) override
    {
        SetupView = viewCode;
        SetupProject = projectId;
    }
    void SetDocID(int32_t) override {}
    // Counts the calls whatever the flag says.
    void Reload(bool) override { ++Reloads; }
    void Cleanup() override { CleanedUp = true; }
    void SetPopupMenu(QMenu*) override {}
    bool ShowClosed() const override { return showClosed_; }
    void SetShowClosed(bool show) override { showClosed_ = show; }
    // Follows the report ID alone: Focus(5, "Alfa") leaves it at -1 and gives false, while any ID
    // from 0 up gives true.
    bool IsReportFocused() const override { return reportId_ >= 0; }
    int32_t FocusedReportID() const override { return reportId_; }
    QString GetFocusedReportSubject() const override { return subject_; }
    void OpenFocusedReport() override {}
    void RefreshFocusedNode() override {}
    bool CanEditFocused() const override { return false; }
    bool CanAssignFocused() const override { return false; }
    bool CanResolveFocused() const override { return false; }
    bool CanReactivateFocused() const override { return false; }
    bool CanCloseFocused() const override { return false; }
    bool CanReopenFocused() const override { return false; }
    void SetLayoutKey(const QString&) override {}
    // Stays 0 after Setup and SetViewCode; the requested view is found in SetupView.
    int ViewCode() const override { return 0; }
    void SetViewCode(int) override {}
    void SetProject(int32_t) override {}
    int32_t ProjectFilter() const override { return -1; }
    void SetPartnerCode(const QString&) override {}
    void SetTaskID(int32_t) override {}
    void SetUserFilterID(int32_t) override {}
    void ResetFilter() override {}
    // Gives the frame's own filter by reference, so changes to it are kept, though nothing here
    // acts on them.
    kova::common::TKovaTreeFilter& Filter() override { return filter_; }
    void SetExcludedFlags(unsigned) override {}
    unsigned ExcludedFlags() const override { return 0; }
    void Clear() override {}
    // Null even when a node is focused, so code under test has to use the ID and name getters.
    const kova::common::TKovaTreeNode* FocusedNodeData() const override { return nullptr; }
    int FocusedMarker() const override { return 0; }
    int32_t FocusedProjectID() const override { return projectId_; }
    int32_t FocusedAreaID() const override { return areaId_; }
    QString FocusedProjectName() const override { return projectName_; }
    QString FocusedAreaName() const override { return areaName_; }
    bool CanDeleteFocused() const override { return false; }
    void RefreshReport(int32_t) override {}
    void AddProjectNode(int32_t, const QString&) override {}
    void AddAreaNode(int32_t, int32_t, const QString&) override {}
    void InsertReportNode(int32_t, int32_t, int32_t) override {}
    void DeleteFocused() override {}
    // Reports that no report was found and leaves the focus where it was.
    bool LocateReport(int32_t, int32_t, int32_t) override { return false; }
    void ExpandFirstNode() override {}
    int ListedWorkMinutes() const override { return 0; }
    int SortColumn() const override { return 0; }
    Qt::SortOrder SortOrder() const override { return Qt::AscendingOrder; }
    void SetSort(int, Qt::SortOrder) override {}
    void QuickSearch() override {}
    void ColumnsDialog() override {}
    void DefaultColumns() override {}
    void PrintView() override {}

private:
    // -1 means nothing focused, the state before the first Focus() call.
    int projectId_ = -1;
    int areaId_ = -1;
    int reportId_ = -1;
    QString projectName_;
    QString areaName_;
    QString subject_;
    bool showClosed_ = false;
    kova::common::TKovaTreeFilter filter_;
};
