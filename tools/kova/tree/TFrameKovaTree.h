// The project tree frame: KOVA's projects, areas and events as one
// multi-column tree in 28 views (KovaViewTable.h), over a model of its own
// whose levels load when first expanded. Every event row, root or child or
// placed later, passes the client-side filter and the area visibility rule;
// group, project and area nodes are not filtered. The column layout is the
// column manager's, kept per user under the host form's and the frame's name.
// Window thread only; printing runs on TPrintThread, which touches the tree
// only through Synchronize.
#pragma once

#include "tools/kova/common/KovaFrames.h"
#include "tools/kova/common/KovaWindows.h"
#include "tools/kova/data/KovaReportLists.h"

#include "base/helpers/ListHelpers.h"

#include <QPointer>
#include <QStyledItemDelegate>

#include <vector>

class QTreeView;

namespace kova {
class TfrmKovaThread;
}

namespace kova::common {
class TKovaCom;
class TKovaListSheet;
}

namespace kova::tree {

class TColumnManager;
class TKovaTreeModel;
struct TKovaTreeItem;

// Paints a node in its status's font and colour (TKovaTreeModel.h NodeLook).
class TKovaTreeDelegate : public QStyledItemDelegate {
public:
    TKovaTreeDelegate(common::TKovaCom& com, QObject* parent);
    // The colour a cell's text takes, selected or not (invalid: the view's).
    QColor TextColour(const QModelIndex& index, bool selected) const;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    common::TKovaCom& com_;
};

class TFrameKovaTree : public common::TKovaTreeFrame {
    Q_OBJECT
public:
    TFrameKovaTree(common::TKovaCom& com, QWidget* parent);
    ~TFrameKovaTree() override;

    // The program's hosts.
    void Setup(kova::TKovaDM& dm, int viewCode, int32_t projectId, const QString& partnerCode) override;
    void SetDocID(int32_t docId) override;
    void Reload(bool keepFocus) override;
    void Cleanup() override;
    void SetPopupMenu(QMenu* menu) override;
    bool ShowClosed() const override { return showClosed_; }
    void SetShowClosed(bool show) override { showClosed_ = show; }
    bool IsReportFocused() const override;
    int32_t FocusedReportID() const override;
    QString GetFocusedReportSubject() const override;
    void OpenFocusedReport() override;
    void RefreshFocusedNode() override;
    bool CanEditFocused() const override;
    bool CanAssignFocused() const override;
    bool CanResolveFocused() const override;
    bool CanReactivateFocused() const override;
    bool CanCloseFocused() const override;
    bool CanReopenFocused() const override;

    // KOVA's own hosts.
    void SetLayoutKey(const QString& hostFormName) override;
    int ViewCode() const override { return view_; }
    void SetViewCode(int code) override { view_ = code; }
    void SetProject(int32_t projectId) override;
    int32_t ProjectFilter() const override { return projectFilter_; }
    void SetPartnerCode(const QString& partnerCode) override { partnerCode_ = partnerCode; }
    void SetTaskID(int32_t taskId) override;
    void SetUserFilterID(int32_t userId) override { userFilterId_ = userId; }
    void ResetFilter() override;
    common::TKovaTreeFilter& Filter() override { return filter_; }
    void SetExcludedFlags(unsigned mask) override { excludedFlags_ = mask; }
    unsigned ExcludedFlags() const override { return excludedFlags_; }
    void Clear() override;
    const common::TKovaTreeNode* FocusedNodeData() const override;
    int FocusedMarker() const override;
    int32_t FocusedProjectID() const override;
    int32_t FocusedAreaID() const override;
    QString FocusedProjectName() const override;
    QString FocusedAreaName() const override;
    bool CanDeleteFocused() const override;
    void RefreshReport(int32_t reportId) override;
    void AddProjectNode(int32_t projectId, const QString& name) override;
    void AddAreaNode(int32_t projectId, int32_t areaId, const QString& name) override;
    void InsertReportNode(int32_t projectId, int32_t areaId, int32_t reportId) override;
    void DeleteFocused() override;
    bool LocateReport(int32_t projectId, int32_t areaId, int32_t reportId) override;
    void ExpandFirstNode() override;
    int ListedWorkMinutes() const override;
    int SortColumn() const override;
    Qt::SortOrder SortOrder() const override;
    void SetSort(int column, Qt::SortOrder order) override;
    void QuickSearch() override;
    void ColumnsDialog() override;
    void DefaultColumns() override;
    void PrintView() override;

    // A newly made event placed where the view shows it, through the same
    // list and filter as a reload; nothing when no loaded parent takes it.
    void AddReportNode(int32_t reportId);
    // The print with these options (what the print dialog's OK gives).
    void Print(const common::TKovaPrintOptions& options, const QString& title);

    QTreeView* Tree = nullptr;
    TColumnManager& Columns() { return *columns_; }
    TKovaTreeModel& Model() { return *model_; }
    // The root captions with their nodes, as the quick search lists them.
    const TStringObjects& RootIndex() const { return rootIndex_; }

    // For the print run, on the window thread.
    // The nodes a scope visits, in tree order, expanding what it needs.
    std::vector<const TKovaTreeItem*> PrintNodes(int scope);
    // The header row and an event's row in the shown columns' order.
    void WriteSheetHeader(common::TKovaListSheet& sheet);
    void WriteSheetRow(common::TKovaListSheet& sheet, const common::TKovaTreeNode& node);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    data::TKovaReportLists Lists();
    void PassState();
    void LoadRoots();
    void LoadChildren(TKovaTreeItem& parent, std::vector<std::unique_ptr<TKovaTreeItem>>& children);
    common::TKovaTreeNode FillReportNode(const data::TKovaReportRow& row);
    bool AcceptRow(const data::TKovaReportRow& row);
    void AddReports(const data::TKovaReportRows& rows, std::vector<std::unique_ptr<TKovaTreeItem>>& items,
                    const TKovaTreeItem* parent);
    void DefineDefaultColumns();
    void FocusNode(const QModelIndex& index);
    // The first loaded node showing the event; invalid when none.
    QModelIndex FindReportNode(int32_t reportId) const;
    QModelIndex FindProjectNode(int32_t projectId) const;
    QModelIndex FindChild(const QModelIndex& parent, const std::function<bool(const common::TKovaTreeNode&)>& test) const;
    // The node's children loaded and shown.
    void ExpandNode(const QModelIndex& index);
    void RefreshNode(const QModelIndex& index);
    // The parent AddReportNode places the event under, and whether a root.
    TKovaTreeItem* ReportParent(int32_t reportId, bool& asRoot);
    void RemoveFromRootIndex(const TKovaTreeItem* item);
    void ShowError(const QString& message);
    void Activated(const QModelIndex& index);

    common::TKovaCom& com_;
    TKovaTreeModel* model_ = nullptr;
    TColumnManager* columns_ = nullptr;
    TStringObjects rootIndex_;
    QPointer<QMenu> popup_;
    QPointer<kova::TfrmKovaThread> progress_;
    int view_ = 0;
    int32_t projectFilter_ = -1;
    QString partnerCode_;
    bool showClosed_ = false;
    int32_t taskId_ = -1;
    int32_t docId_ = -1;
    int32_t userFilterId_ = -1;
    common::TKovaTreeFilter filter_;
    unsigned excludedFlags_ = 0;
};

}  // namespace kova::tree
