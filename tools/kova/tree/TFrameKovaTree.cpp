/*
 * Shows KOVA events in a tree whose shape depends on the view number in view_. Reload calls
 * LoadRoots, which creates either group roots, filled by LoadChildren when the model asks for
 * them, or the events themselves as roots. Event rows pass through AddReports, which filters them
 * and turns them into nodes, whether loaded in bulk or added singly by AddReportNode. The model
 * owns the items, while rootIndex_ keeps bare addresses of the roots for QuickSearch, so both must
 * change together. Setup prepares view, filters and columns but loads nothing; a Reload has to
 * follow.
 */
#include "tools/kova/tree/TFrameKovaTree.h"

#include "base/core/TPrfStd.h"
#include "tools/kova/common/KovaActionTexts.h"
#include "tools/kova/common/KovaLookups.h"
#include "tools/kova/common/KovaTreeRoutines.h"
#include "tools/kova/common/KovaViewTable.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/controls/TfrmKovaThread.h"
#include "tools/kova/data/KovaConstants.h"
#include "tools/kova/data/KovaProjects.h"
#include "tools/kova/data/KovaReports.h"
#include "tools/kova/helpers/KovaDialogs.h"
#include "tools/kova/helpers/TfrmWorking.h"
#include "tools/kova/tree/KovaTreeFilter.h"
#include "tools/kova/tree/TColumnManager.h"
#include "tools/kova/tree/TKovaTreeModel.h"
#include "tools/kova/tree/TfrmSelectRoot.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QTreeView>
#include <QVBoxLayout>

namespace kova::tree {

namespace {

using namespace Qt::StringLiterals;
using common::TKovaTreeNode;
using common::TKovaViewRoots;

constexpr int UserImage = 5;
constexpr int ProjectImage = 0;
constexpr int TreeIndent = 12;

std::unique_ptr<TKovaTreeItem> NewItem(const TKovaTreeNode& node, bool canExpand = false, bool tall = false)
{
    auto item = std::make_unique<TKovaTreeItem>();
    item->Data = node;
    item->CanExpand = canExpand;
    item->Tall = tall;
    return item;
}

// Base for nodes that are not events. All three dates start as NoDate, and callers then set just
// the fields their grouping uses, such as OwnerID or Status.
TKovaTreeNode GroupNode(const QString& text, int image)
{
    TKovaTreeNode node;
    node.Text = text;
    node.ImageIndex = image;
    node.Created = data::NoDate();
    node.DueDate = data::NoDate();
    node.Modified = data::NoDate();
    return node;
}

// No name for an event without that user (-1), as the printout has it.
QString UserName(data::TKovaCaches& caches, int32_t userId)
{
    return userId < 0 ? QString() : caches.Users.GetUserName(userId);
}

// Statuses 4 and 5 have no root of their own in the status view: an event with status 4 goes under
// the root for 0, one with status 3 under 3.
int StatusGroup(int status)
{
    return status == 4 || status == 5 ? 0 : status;
}

// The date groups' ranges as their lists read them.
bool InDateGroup(const TKovaTreeNode& group, const QDateTime& value, bool dueDates)
{
    const QDateTime none = data::NoDate();
    // An invalid date is treated as NoDate, so both forms of "no date" land in the same group.
    const QDateTime v = value.isValid() ? value : none;
    if (!dueDates)
        return group.Created <= v && v < group.DueDate;
    if (group.Created == none && group.DueDate == none)
        return v == none;
    if (group.Created == none)
        return v > none && v < group.DueDate;
    return group.Created <= v && v < group.DueDate;
}

}  // namespace

// Delegate

TKovaTreeDelegate::TKovaTreeDelegate(common::TKovaCom& com, QObject* parent) : QStyledItemDelegate(parent), com_(com)
{
}

// Returns an invalid colour when the index has no item of a TKovaTreeModel; initStyleOption then
// leaves the style's palette alone. The date is taken at each call, so colours that depend on it
// follow midnight at the next repaint.
QColor TKovaTreeDelegate::TextColour(const QModelIndex& index, bool selected) const
{
    const auto* model = qobject_cast<const TKovaTreeModel*>(index.model());
    const TKovaTreeItem* item = model ? model->ItemOf(index) : nullptr;
    if (!item)
        return {};
    return NodeLook(item->Data, selected, com_.DM().Settings, QDate::currentDate()).Colour;
}

void TKovaTreeDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    // The base call fills the option from the model and must come first, or it could overwrite the
    // colours set below.
    QStyledItemDelegate::initStyleOption(option, index);
    const bool selected = option->state & QStyle::State_Selected;
    const QColor colour = TextColour(index, selected);
    if (!colour.isValid())
        return;
    option->palette.setColor(QPalette::Text, colour);
    // Selected rows are drawn with the HighlightedText role, so setting Text alone would lose the
    // node's colour on selection.
    if (selected)
        option->palette.setColor(QPalette::HighlightedText, colour);
}

// Frame

TFrameKovaTree::TFrameKovaTree(common::TKovaCom& com, QWidget* parent) : common::TKovaTreeFrame(parent), com_(com)
{
    setObjectName(u"FrameKovaTree"_s);
    Tree = new QTreeView(this);
    Tree->setObjectName(u"Tree"_s);
    Tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    Tree->setSelectionMode(QAbstractItemView::SingleSelection);
    Tree->setAllColumnsShowFocus(true);
    Tree->setIndentation(TreeIndent);
    Tree->setExpandsOnDoubleClick(true);
    Tree->setUniformRowHeights(false);
    Tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Tree->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Tree);

    model_ = new TKovaTreeModel(this);
    model_->Settings = &com_.DM().Settings;
    model_->Images = &com_.Caches().Images;
    // The model calls this when a branch needs its children; the items put into the vector become
    // the model's.
    model_->LoadChildren = [this](TKovaTreeItem& parent, std::vector<std::unique_ptr<TKovaTreeItem>>& children) {
        LoadChildren(parent, children);
    };
    model_->OnLoadError = [this](const QString& message) { ShowError(message); };
    Tree->setModel(model_);
    Tree->setItemDelegate(new TKovaTreeDelegate(com_, Tree));

    QHeaderView* header = Tree->header();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    header->setSortIndicator(0, Qt::AscendingOrder);
    connect(header, &QHeaderView::sectionClicked, this,
            [this](int section) { common::SortTreeOnHeaderClick(Tree, section, Qt::LeftButton, false); });
    // Connected after setModel, because that call gives the view a new selection model and a
    // connection to the earlier one would never fire.
    connect(Tree->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        if (OnFocusChanged)
            OnFocusChanged();
    });
    connect(Tree, &QTreeView::doubleClicked, this, &TFrameKovaTree::Activated);
    Tree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Tree, &QTreeView::customContextMenuRequested, this, [this](const QPoint& point) {
        if (popup_)
            popup_->popup(Tree->viewport()->mapToGlobal(point));
    });

    columns_ = new TColumnManager(this);
    columns_->SetTree(Tree);
    columns_->OnDefaults = [this] { DefineDefaultColumns(); };
    // View 26 is the one view in which Reload shows the work-time column, so the menu offers it
    // only there.
    columns_->AllowWorkTime = [this] { return view_ == 26; };
}

TFrameKovaTree::~TFrameKovaTree() = default;

// A light object made anew for each use; the state it works from lives in the data module, which
// PassState fills.
data::TKovaReportLists TFrameKovaTree::Lists()
{
    return data::TKovaReportLists(com_.DM(), com_.Caches());
}

// Called by the column manager through OnDefaults. The table is indexed by column ID and needs an
// entry for each: a missing one would be zero-filled, giving a hidden column of width 0. Entry 10,
// for instance, is shown 30 wide, while entry 13, the work-time column, starts hidden.
void TFrameKovaTree::DefineDefaultColumns()
{
    struct TDefault {
        bool Visible;
        int Width;
    };
    static constexpr TDefault defaults[TreeColumnCount] = {{true, 180}, {true, 100},  {false, 100}, {false, 100},
                                                           {true, 120}, {false, 100}, {false, 100}, {true, 100},
                                                           {false, 100}, {true, 110}, {true, 30},   {false, 100},
                                                           {false, 100}, {false, 70}};
    // Position -1 appends, so each column's default position equals its ID.
    for (int id = 0; id < TreeColumnCount; ++id)
        columns_->AddColumn(id, common::TreeColumnCaption(id), -1, defaults[id].Visible, defaults[id].Width);
}

// Clears what an earlier use of the frame left behind: filter, hidden flags, closed events, task,
// user and document. Hosts that want any of these must set them after this call and before the
// first load.
void TFrameKovaTree::Setup(kova::TKovaDM&, int viewCode, int32_t projectId, const QString& partnerCode)
{
    common::ApplyTreeAppearance(Tree, com_.DM().Settings);
    // The grid lines' item rule drops the style's selection; the text keeps
    // the colour the delegate gives it.
    Tree->setStyleSheet(Tree->styleSheet() + u" QTreeView::item:selected { background-color: palette(highlight); }"_s);
    columns_->LoadLayout(common::GetParentFormName(this) + u'.' + objectName());
    columns_->Apply();
    view_ = viewCode;
    ResetFilter();
    partnerCode_ = partnerCode;
    projectFilter_ = projectId;
    showClosed_ = false;
    taskId_ = -1;
    userFilterId_ = -1;
    docId_ = -1;
}

// Replaces the layout key Setup derived from the parent form, for a host that wants its columns
// kept under another form name. Cleanup later saves under this key as well.
void TFrameKovaTree::SetLayoutKey(const QString& hostFormName)
{
    columns_->LoadLayout(hostFormName + u'.' + objectName());
    columns_->Apply();
}

// -1 means no project, and the partner is then emptied without a lookup. Otherwise the partner
// follows from the project, so the two filters cannot disagree. The tree is not reloaded here.
void TFrameKovaTree::SetProject(int32_t projectId)
{
    projectFilter_ = projectId;
    partnerCode_ = projectId == -1 ? QString() : data::TKovaProjects(com_.DM()).GetProjectPartner(projectId);
}

void TFrameKovaTree::SetTaskID(int32_t taskId)
{
    taskId_ = taskId;
    Reload(false);
}

void TFrameKovaTree::SetDocID(int32_t docId)
{
    docId_ = docId;
    Reload(false);
}

void TFrameKovaTree::ResetFilter()
{
    filter_ = common::TKovaTreeFilter();
    excludedFlags_ = 0;
}

// The data module is shared through com_, so its filter fields may hold another user's state.
// LoadRoots and AddReportNode copy this frame's values over before they open a list.
void TFrameKovaTree::PassState()
{
    data::TKovaDM& dm = com_.DM();
    dm.ShowClosed = showClosed_;
    dm.TaskFilterID = taskId_;
    dm.DocFilterID = docId_;
    dm.ViewUserID = userFilterId_;
}

// The filter on the row's own data runs first; the visibility check is asked only for rows that
// passed it.
bool TFrameKovaTree::AcceptRow(const data::TKovaReportRow& row)
{
    return MatchesFilter(filter_, excludedFlags_, row, QDate::currentDate()) && Lists().IsVisibleRow(row.PrvIndex);
}

// Builds a complete node from one row, with user and type names taken from the caches. AddReports
// and RefreshNode both use it, so a newly loaded event and a refreshed one look alike.
TKovaTreeNode TFrameKovaTree::FillReportNode(const data::TKovaReportRow& row)
{
    data::TKovaCaches& caches = com_.Caches();
    TKovaTreeNode node;
    node.Kind = EventKind;
    node.ReportID = row.ID;
    node.Text = row.Subject;
    node.Status = row.Status;
    node.Priority = row.Priority;
    node.AssignID = row.AssignID;
    node.AssignName = UserName(caches, row.AssignID);
    node.DueDate = row.DueDate;
    node.ReportTypeID = row.RepTypID;
    node.ReportTypeName = caches.Types.GetReportTypeName(row.RepTypID);
    node.ImageIndex = caches.Types.GetReportTypeImageIndex(row.RepTypID);
    node.OwnerID = row.OwnerID;
    node.OwnerName = UserName(caches, row.OwnerID);
    node.Created = row.Created;
    node.Modified = row.Modified;
    node.ModifierID = row.UserID;
    node.ModifierName = UserName(caches, row.UserID);
    node.Flag = RowFlagValue(row);
    node.AreaID = row.AreaID;
    node.ProjectID = row.PrID;
    node.ProjectName = row.ProjectName;
    node.AreaName = row.AreaName;
    // An event counts as unseen only where the row carries read marks at all; without ReadMarked
    // the Read value says nothing.
    node.Unseen = row.ReadMarked && !row.Read;
    node.WorkMinutes = row.Minutes;
    return node;
}

// The common way from rows to items. A row that fails AcceptRow is dropped silently, so the result
// may be shorter than the input or empty. Pass a null parent when the events become roots.
void TFrameKovaTree::AddReports(const data::TKovaReportRows& rows, std::vector<std::unique_ptr<TKovaTreeItem>>& items,
                                const TKovaTreeItem* parent)
{
    for (const data::TKovaReportRow& row : rows) {
        if (!AcceptRow(row))
            continue;
        TKovaTreeNode node = FillReportNode(row);
        // In the project views the node takes its project from the branch it hangs in, and its
        // area too when the parent is an area. FocusedProjectID and FocusedAreaID thus agree with
        // what the user sees above the event.
        if (parent && (view_ == 0 || view_ == 1)) {
            node.ProjectID = parent->Root()->Data.ProjectID;
            if (parent->Data.Kind == AreaKind)
                node.AreaID = parent->Data.AreaID;
        }
        items.push_back(NewItem(node));
    }
}

// Rebuilds the top level for view_. The view info decides which part of the opened level is read:
// Query for projects, owners and assignees, Reports for flat event lists, Groups for the rest. All
// former items are replaced, so node pointers and indexes taken before the call must not be used
// after it.
void TFrameKovaTree::LoadRoots()
{
    PassState();
    if (view_ == 2) {
        helpers::InfoBox(u"Ebben a nézetben nem választható az összes esemény\rmegjelenítése szűrés nélkül"_s);
        // The member itself changes, not a local copy, so LoadChildren and the later view checks
        // also work with view 0.
        view_ = 0;
    }
    const common::TKovaViewInfo& info = common::KovaViewInfo(view_);
    Tree->setRootIsDecorated(info.RootLines);
    model_->ViewCode = view_;
    data::TKovaViewLevel level = Lists().OpenReportView(view_, partnerCode_, projectFilter_);
    const bool tall = com_.DM().Settings.MagasCsoportok && !info.Flat();
    data::TKovaReports reports(com_.DM(), com_.Caches());
    std::vector<std::unique_ptr<TKovaTreeItem>> roots;

    switch (info.Roots) {
    case TKovaViewRoots::Projects:
    case TKovaViewRoots::Owners:
    case TKovaViewRoots::Assignees: {
        data::TKovaQuery& query = *level.Query;
        query.Open();
        for (; !query.Eof(); query.Next()) {
            const int id = query.Int(0);
            TKovaTreeNode node = GroupNode(query.Text(1), ProjectImage);
            if (info.Roots == TKovaViewRoots::Projects) {
                node.ProjectID = id;
            } else if (info.Roots == TKovaViewRoots::Owners) {
                // Owners without open events are left out, so the user does not meet roots that
                // have nothing to show; assignees and statuses are thinned out in the same way
                // below.
                if (!reports.HasOpenOwnedReports(id))
                    continue;
                node.ImageIndex = UserImage;
                node.OwnerID = id;
                node.OwnerName = com_.Caches().Users.GetUserName(id);
            } else {
                if (!reports.HasOpenAssignedReports(id))
                    continue;
                node.ImageIndex = UserImage;
                node.AssignID = id;
                node.AssignName = com_.Caches().Users.GetUserName(id);
            }
            // Marked expandable without reading the children; whether a group is empty shows only
            // when LoadChildren runs.
            roots.push_back(NewItem(node, true, tall));
        }
        query.Close();
        break;
    }
    case TKovaViewRoots::Events: AddReports(level.Reports, roots, nullptr); break;
    default:
        for (const data::TKovaTempRow& group : level.Groups) {
            TKovaTreeNode node = GroupNode(group.Name, -1);
            switch (info.Roots) {
            case TKovaViewRoots::Statuses:
                if (!reports.AnyReportInStatus(group.ID))
                    continue;
                node.Status = group.ID;
                break;
            case TKovaViewRoots::Flags:
                node.Flag = group.ID;
                // Flag values start at 1 while images start at 0: flag 1 uses image 0, and flag 0
                // gets -1.
                node.ImageIndex = group.ID - 1;
                break;
            case TKovaViewRoots::Priorities: node.Priority = group.ID; break;
            case TKovaViewRoots::Types:
                node.ReportTypeID = group.ID;
                node.ImageIndex = com_.Caches().Types.GetReportTypeImageIndex(group.ID);
                break;
            default:  // the date ranges
                // LoadChildren and InDateGroup read the range back from Created and DueDate.
                // DateTo is a plain day and becomes its midnight, which as an exclusive bound
                // keeps that day itself out of the group.
                node.Created = group.DateFrom;
                node.DueDate = group.DateTo.startOfDay();
                node.Modified = node.DueDate;
                break;
            }
            roots.push_back(NewItem(node, true, tall));
        }
        break;
    }

    TKovaTreeModel::SortItems(roots, SortColumn(), SortOrder(), view_);
    // Taken before the vector is handed to the model. Moving a unique_ptr leaves the item at its
    // address, so the entries still match the items the model then owns. Roots without text are
    // skipped, as there is nothing to search them by.
    rootIndex_.clear();
    for (const std::unique_ptr<TKovaTreeItem>& root : roots)
        if (!root->Data.Text.isEmpty())
            rootIndex_.push_back({root->Data.Text, QVariant::fromValue(quintptr(root.get()))});
    model_->SetRoots(std::move(roots));
    // On an empty tree this index is invalid and FocusNode does nothing.
    FocusNode(model_->index(0, 0));
}

// Fills one branch according to view_, using the key field LoadRoots stored in the parent: OwnerID
// in view 3, Status in view 5, the date range in views 7 to 9. View 0 alone has two steps, project
// to areas and area to events. Views not listed are flat or have no branches and get no children.
void TFrameKovaTree::LoadChildren(TKovaTreeItem& parent, std::vector<std::unique_ptr<TKovaTreeItem>>& children)
{
    helpers::TKovaWorking working(helpers::WorkingLoadingText);
    // Branches open long after LoadRoots has run, and the shared data module may have been set
    // otherwise since, so the value is passed again.
    com_.DM().ShowClosed = showClosed_;
    data::TKovaReportLists lists = Lists();
    const TKovaTreeNode& node = parent.Data;
    switch (view_) {
    case 0:
        if (node.Kind == ProjectKind) {
            data::KovaQueryPtr query = data::TKovaProjects(com_.DM()).OpenProjectAreas(node.ProjectID);
            query->Open();
            for (; !query->Eof(); query->Next()) {
                TKovaTreeNode area = GroupNode(query->Text(1), com_.Caches().Types.GetAreaTypeImageIndex(query->Int(2)));
                area.Kind = AreaKind;
                area.ProjectID = node.ProjectID;
                area.AreaID = query->Int(0);
                // An area is offered as expandable before its events are known; reading them waits
                // until it is opened.
                children.push_back(NewItem(area, true));
            }
            query->Close();
        } else if (node.Kind == AreaKind) {
            AddReports(lists.OpenAreaReports(node.AreaID), children, &parent);
        }
        break;
    case 1: AddReports(lists.OpenProjectReports(node.ProjectID), children, &parent); break;
    case 3: AddReports(lists.OpenOwnedReportsPlain(node.OwnerID, partnerCode_), children, &parent); break;
    case 4: AddReports(lists.OpenAssignedReportsPlain(node.AssignID, partnerCode_), children, &parent); break;
    case 5: AddReports(lists.OpenStatusReports(node.Status, partnerCode_), children, &parent); break;
    case 6: AddReports(lists.OpenMarkedReports(node.Flag, partnerCode_), children, &parent); break;
    case 7: AddReports(lists.OpenCreatedReports(partnerCode_, node.Created, node.DueDate), children, &parent); break;
    case 8: AddReports(lists.OpenModifiedReports(partnerCode_, node.Created, node.DueDate), children, &parent); break;
    case 9: AddReports(lists.OpenDueReports(partnerCode_, node.Created, node.DueDate), children, &parent); break;
    case 10: AddReports(lists.OpenPriorityReports(node.Priority, partnerCode_), children, &parent); break;
    case 11: AddReports(lists.OpenTypeReports(node.ReportTypeID, partnerCode_), children, &parent); break;
    default: break;
    }
    // Sorted by the header's present indicator, so a branch opened after a change of sorting
    // matches the ones already shown.
    TKovaTreeModel::SortItems(children, SortColumn(), SortOrder(), view_);
}

// Loads the tree anew. With keepFocus it returns to the focused node's project, not to the event
// or area: from an event in project 7 the focus goes to the first root with ProjectID 7, which is
// opened again if the focused branch was open before.
void TFrameKovaTree::Reload(bool keepFocus)
{
    columns_->ShowWorkTimeColumn(view_ == 26);
    // Focus and expansion are read now because LoadRoots destroys the items and invalidates these
    // indexes.
    const int32_t focusedProject = FocusedProjectID();
    const QModelIndex focused = Tree->currentIndex().siblingAtColumn(0);
    QModelIndex root = focused;
    while (root.parent().isValid())
        root = root.parent();
    const bool wasExpanded = root.isValid() && Tree->isExpanded(root);
    Tree->setUpdatesEnabled(false);
    // Turns repainting on again on every way out, including an exception from a query; otherwise
    // the tree would stay frozen.
    struct TUpdates {
        QTreeView* Tree;
        ~TUpdates() { Tree->setUpdatesEnabled(true); }
    } updates{Tree};
    LoadRoots();
    if (keepFocus && focusedProject != -1) {
        const QModelIndex project = FindProjectNode(focusedProject);
        if (project.isValid()) {
            FocusNode(project);
            if (wasExpanded)
                ExpandNode(project);
        }
    }
}

// The index goes first because its entries are addresses of items the model is about to delete.
void TFrameKovaTree::Clear()
{
    rootIndex_.clear();
    model_->Clear();
}

// For the end of the frame's use. A failed save is reported to the user but not passed on, so the
// tree is still emptied.
void TFrameKovaTree::Cleanup()
{
    try {
        columns_->SaveLayout();
    } catch (const data::EKovaException& error) {
        ShowError(error.Message());
    }
    Clear();
}

void TFrameKovaTree::SetPopupMenu(QMenu* menu)
{
    popup_ = menu;
}

void TFrameKovaTree::ShowError(const QString& message)
{
    PrfStd().MessageBox(message, mtError, mbOK, 0);
}

// Focus

void TFrameKovaTree::FocusNode(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    Tree->selectionModel()->clearSelection();
    Tree->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    Tree->scrollTo(index);
    // Keyboard focus is taken only when the tree is on screen, so loading a hidden frame does not
    // pull it away from another control.
    if (Tree->isVisible() && Tree->focusPolicy() != Qt::NoFocus)
        Tree->setFocus();
}

// Points into the model's item, or is null without a current row. Do not keep it across a reload
// or a deletion.
const TKovaTreeNode* TFrameKovaTree::FocusedNodeData() const
{
    const TKovaTreeItem* item = model_->ItemOf(Tree->currentIndex());
    return item ? &item->Data : nullptr;
}

// Group nodes have no event behind them, so the Can... checks all start from this one before they
// look at status.
bool TFrameKovaTree::IsReportFocused() const
{
    const TKovaTreeNode* node = FocusedNodeData();
    return node && node->Kind == EventKind && node->ReportID != -1;
}

int32_t TFrameKovaTree::FocusedReportID() const
{
    const TKovaTreeNode* node = FocusedNodeData();
    return node ? node->ReportID : -1;
}

int32_t TFrameKovaTree::FocusedProjectID() const
{
    const TKovaTreeNode* node = FocusedNodeData();
    return node ? node->ProjectID : -1;
}

int32_t TFrameKovaTree::FocusedAreaID() const
{
    const TKovaTreeNode* node = FocusedNodeData();
    return node ? node->AreaID : -1;
}

int TFrameKovaTree::FocusedMarker() const
{
    const TKovaTreeNode* node = FocusedNodeData();
    return node ? node->Flag : 0;
}

QString TFrameKovaTree::GetFocusedReportSubject() const
{
    return IsReportFocused() ? FocusedNodeData()->Text : QString();
}

QString TFrameKovaTree::FocusedProjectName() const
{
    const int32_t id = FocusedProjectID();
    return id == -1 ? QString() : data::TKovaProjects(com_.DM()).GetProjectName(id);
}

QString TFrameKovaTree::FocusedAreaName() const
{
    const int32_t id = FocusedAreaID();
    return id == -1 ? QString() : data::TKovaProjects(com_.DM()).GetAreaName(id);
}

bool TFrameKovaTree::CanEditFocused() const
{
    return IsReportFocused() && FocusedNodeData()->Status != 1;
}

bool TFrameKovaTree::CanAssignFocused() const
{
    if (!IsReportFocused())
        return false;
    // The same three statuses that StatusGroup puts under one root.
    const int status = FocusedNodeData()->Status;
    return status == 0 || status == 4 || status == 5;
}

bool TFrameKovaTree::CanResolveFocused() const
{
    return CanAssignFocused();
}

bool TFrameKovaTree::CanReactivateFocused() const
{
    return IsReportFocused() && FocusedNodeData()->Status == 3;
}

// Closing needs status 3, as reactivating does, and in addition the current user must be the
// event's owner.
bool TFrameKovaTree::CanCloseFocused() const
{
    return CanReactivateFocused() && FocusedNodeData()->OwnerID == com_.DM().CurrentUserID;
}

bool TFrameKovaTree::CanReopenFocused() const
{
    return IsReportFocused() && FocusedNodeData()->Status == 2;
}

// View 15 lists events already deleted, so deleting is not offered there.
bool TFrameKovaTree::CanDeleteFocused() const
{
    return IsReportFocused() && view_ != 15;
}

void TFrameKovaTree::OpenFocusedReport()
{
    TKovaTreeItem* item = model_->ItemOf(Tree->currentIndex());
    if (!item || item->Data.Kind != EventKind || item->Data.ReportID == -1)
        return;
    // Cleared and repainted before the event is opened, so the row already looks read while
    // OpenReport runs. This changes only the node.
    item->Data.Unseen = false;
    model_->Changed(model_->IndexOf(item));
    com_.OpenReport(item->Data.ReportID);
}

// Double-click handler. On a group the opening step returns without effect, but the host's
// callback still runs, so it must cope with a focused node that is no event.
void TFrameKovaTree::Activated(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    OpenFocusedReport();
    if (OnNodeActivated)
        OnNodeActivated();
}

bool TFrameKovaTree::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Tree && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // The shared key handling gets every key press first, Enter included; its answer decides
        // only for the other keys, or for Enter when nothing is focused.
        const bool taken = common::VirtualTreeKeyDown(Tree, *key);
        if (enter && FocusedNodeData()) {
            OpenFocusedReport();
            if (OnNodeActivated)
                OnNodeActivated();
            // Consumed here, so the tree view does not act on the same key press as well.
            return true;
        }
        return taken;
    }
    return common::TKovaTreeFrame::eventFilter(watched, event);
}

// Finding and changing nodes

QModelIndex TFrameKovaTree::FindChild(const QModelIndex& parent,
                                      const std::function<bool(const TKovaTreeNode&)>& test) const
{
    for (int row = 0; row < model_->rowCount(parent); ++row) {
        const QModelIndex child = model_->index(row, 0, parent);
        if (test(model_->ItemOf(child)->Data))
            return child;
    }
    return {};
}

QModelIndex TFrameKovaTree::FindProjectNode(int32_t projectId) const
{
    return FindChild({}, [projectId](const TKovaTreeNode& node) { return node.ProjectID == projectId; });
}

// Searches depth first through the rows the model has and returns the first node with this ID. An
// event in an unopened branch gives an invalid index, which RefreshReport passes on harmlessly.
QModelIndex TFrameKovaTree::FindReportNode(int32_t reportId) const
{
    std::function<QModelIndex(const QModelIndex&)> walk = [&](const QModelIndex& parent) -> QModelIndex {
        for (int row = 0; row < model_->rowCount(parent); ++row) {
            const QModelIndex child = model_->index(row, 0, parent);
            if (model_->ItemOf(child)->Data.ReportID == reportId)
                return child;
            if (const QModelIndex found = walk(child); found.isValid())
                return found;
        }
        return {};
    };
    return walk({});
}

void TFrameKovaTree::ExpandNode(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    // Children are loaded before the view opens the branch, so callers can search them as soon as
    // this returns.
    model_->Load(index);
    Tree->expand(index);
}

// Reads the node's data again and overwrites it in place, so the item keeps its address, children
// and position; the row is not sorted anew even if its sort value changed.
void TFrameKovaTree::RefreshNode(const QModelIndex& index)
{
    TKovaTreeItem* item = model_->ItemOf(index);
    if (!item)
        return;
    TKovaTreeNode& node = item->Data;
    data::TKovaProjects projects(com_.DM());
    // Owner, status and other group roots also come from GroupNode and share this kind; the ID
    // check keeps them from being renamed as projects.
    if (node.Kind == ProjectKind && node.ProjectID != -1 && node.AreaID == -1) {
        node.Text = projects.GetProjectName(node.ProjectID);
    } else if (node.Kind == AreaKind) {
        const data::TKovaArea area = projects.GetArea(node.AreaID);
        node.Text = area.Name;
        node.ImageIndex = com_.Caches().Types.GetAreaTypeImageIndex(area.ArTypeID);
    } else if (node.Kind == EventKind) {
        const data::TKovaReportRows rows = Lists().OpenReportRow(node.ReportID);
        // No row came back for the event, so the node keeps its last known content instead of
        // being blanked.
        if (rows.empty())
            return;
        TKovaTreeNode fresh = FillReportNode(rows.front());
        // These three stay as they were in the tree: an event opened a moment ago does not turn
        // unseen again, and in the project views the project remains that of the branch.
        fresh.Unseen = node.Unseen;
        fresh.WorkMinutes = node.WorkMinutes;
        fresh.ProjectID = node.ProjectID;
        node = fresh;
    }
    model_->Changed(index);
}

void TFrameKovaTree::RefreshFocusedNode()
{
    RefreshNode(Tree->currentIndex().siblingAtColumn(0));
}

void TFrameKovaTree::RefreshReport(int32_t reportId)
{
    RefreshNode(FindReportNode(reportId));
}

// Only views 0 and 1 have projects as roots; elsewhere there is no place for the node. The root is
// also entered in rootIndex_, or QuickSearch would not offer it until the next reload.
void TFrameKovaTree::AddProjectNode(int32_t projectId, const QString& name)
{
    if (view_ != 0 && view_ != 1)
        return;
    TKovaTreeNode node = GroupNode(name, ProjectImage);
    node.ProjectID = projectId;
    TKovaTreeItem* item = model_->Append(nullptr, NewItem(node, true, com_.DM().Settings.MagasCsoportok));
    if (!name.isEmpty())
        rootIndex_.push_back({name, QVariant::fromValue(quintptr(item))});
    FocusNode(model_->IndexOf(item));
}

void TFrameKovaTree::AddAreaNode(int32_t projectId, int32_t areaId, const QString& name)
{
    if (view_ != 0)
        return;
    const QModelIndex project = FindProjectNode(projectId);
    if (!project.isValid())
        return;
    TKovaTreeItem* projectItem = model_->ItemOf(project);
    QModelIndex area;
    // Two ways to avoid a double entry. A loaded project gets the area appended; one not yet
    // loaded is expanded, and its query brings the new area along, so appending as well would show
    // it twice. The area must therefore be stored before this call.
    if (projectItem->Loaded) {
        TKovaTreeNode node =
            GroupNode(name, com_.Caches().Types.GetAreaTypeImageIndex(data::TKovaProjects(com_.DM()).GetAreaTypeID(areaId)));
        node.Kind = AreaKind;
        node.ProjectID = projectId;
        node.AreaID = areaId;
        projectItem->CanExpand = true;
        area = model_->IndexOf(model_->Append(projectItem, NewItem(node, true)));
        Tree->expand(project);
    } else {
        ExpandNode(project);
        area = FindChild(project, [areaId](const TKovaTreeNode& node) { return node.AreaID == areaId; });
    }
    FocusNode(area);
}

// Finds where an event belongs in the current view. A group view returns the group's item; a flat
// view returns null and sets asRoot if the event fits the list. Null with asRoot false means the
// event has no place here now.
TKovaTreeItem* TFrameKovaTree::ReportParent(int32_t reportId, bool& asRoot)
{
    asRoot = false;
    const data::TReportRecord report = data::TKovaReports(com_.DM(), com_.Caches()).GetReport(reportId);
    const int32_t user = com_.DM().CurrentUserID;
    std::function<bool(const TKovaTreeNode&)> test;
    switch (view_) {
    case 0: {
        const QModelIndex project = FindProjectNode(report.PrID);
        // A closed project gets nothing added, since its areas and events may not have been
        // loaded.
        if (!project.isValid() || !Tree->isExpanded(project))
            return nullptr;
        const QModelIndex area =
            FindChild(project, [&](const TKovaTreeNode& node) { return node.AreaID == report.AreaID; });
        return model_->ItemOf(area);
    }
    case 1: test = [&](const TKovaTreeNode& node) { return node.ProjectID == report.PrID; }; break;
    case 3: test = [&](const TKovaTreeNode& node) { return node.OwnerID == report.OwnerID; }; break;
    case 4: test = [&](const TKovaTreeNode& node) { return node.AssignID == report.AssignID; }; break;
    case 5: test = [&](const TKovaTreeNode& node) { return node.Status == StatusGroup(report.Status); }; break;
    case 6: test = [&](const TKovaTreeNode& node) { return node.Flag == report.Flag; }; break;
    case 7:
    case 8: {
        // Views 7 and 8 go by creation and change, and the event is taken to have been touched
        // just now; so the group holding the present moment is used, not the record's own date.
        const QDateTime now = QDateTime::currentDateTime();
        test = [now](const TKovaTreeNode& node) { return InDateGroup(node, now, false); };
        break;
    }
    case 9: test = [&](const TKovaTreeNode& node) { return InDateGroup(node, report.DueDate, true); }; break;
    case 10: test = [&](const TKovaTreeNode& node) { return node.Priority == report.Priority; }; break;
    case 11: test = [&](const TKovaTreeNode& node) { return node.ReportTypeID == report.RepTypID; }; break;
    // The flat views repeat their list's main condition here, in this case that the current user
    // owns the event.
    case 12: asRoot = report.OwnerID == user; return nullptr;
    case 13: asRoot = report.AssignID == user; return nullptr;
    case 14:
        asRoot = data::TKovaProjects(com_.DM()).GetProjectPartner(report.PrID) == partnerCode_;
        return nullptr;
    case 15: asRoot = report.Status == 1; return nullptr;
    default: return nullptr;
    }
    return model_->ItemOf(FindChild({}, test));
}

// Adds one event to the tree without a reload. The filter applies as in a full load, so an event
// it hides is not added.
void TFrameKovaTree::AddReportNode(int32_t reportId)
{
    PassState();
    bool asRoot = false;
    TKovaTreeItem* parent = ReportParent(reportId, asRoot);
    if (!parent && !asRoot)
        return;
    // This group will read the event itself when it is opened; adding it now would show it twice
    // later.
    if (parent && parent->CanExpand && !parent->Loaded)
        return;
    data::TKovaReportRows rows;
    if (view_ == 15) {
        for (const data::TKovaReportRow& row : Lists().OpenDeletedReports(partnerCode_))
            if (row.ID == reportId)
                rows.push_back(row);
    } else {
        rows = Lists().OpenReportRow(reportId);
    }
    std::vector<std::unique_ptr<TKovaTreeItem>> items;
    AddReports(rows, items, parent);
    for (std::unique_ptr<TKovaTreeItem>& item : items) {
        // Copied first, because the item no longer belongs to this vector after the move.
        const QString caption = item->Data.Text;
        TKovaTreeItem* added = model_->Append(parent, std::move(item));
        if (!parent && !caption.isEmpty())
            rootIndex_.push_back({caption, QVariant::fromValue(quintptr(added))});
    }
    // The moved-from entries are null but still counted, so this asks whether any row passed the
    // filter. A group that was empty thereby becomes expandable.
    if (parent && !items.empty()) {
        parent->Loaded = true;
        parent->CanExpand = true;
        if (view_ == 0)
            Tree->expand(model_->IndexOf(parent));
    }
}

void TFrameKovaTree::InsertReportNode(int32_t, int32_t, int32_t reportId)
{
    AddReportNode(reportId);
}

// Compares addresses only and never follows them; for an item that is not a root nothing matches
// and the list stays as it is.
void TFrameKovaTree::RemoveFromRootIndex(const TKovaTreeItem* item)
{
    const QVariant object = QVariant::fromValue(quintptr(item));
    rootIndex_.removeIf([&object](const TStringObject& entry) { return entry.Object == object; });
}

// Deletes the event, area or project behind the focused node after a confirmation. The node leaves
// the tree only after the com_ call returns, so an exception there keeps it visible.
void TFrameKovaTree::DeleteFocused()
{
    const QModelIndex focused = Tree->currentIndex().siblingAtColumn(0);
    const TKovaTreeItem* item = model_->ItemOf(focused);
    if (!item)
        return;
    const TKovaTreeNode& node = item->Data;
    // The order of these checks matters: an event node also carries its area and project, and an
    // area node its project. Asking for the project first would delete the whole project when an
    // event is focused.
    if (node.ReportID != -1) {
        if (!helpers::ConfirmYesNo(u"Biztos, hogy törölni akarja a kiválasztott eseményt?"_s))
            return;
        com_.DeleteReport(node.ReportID);
    } else if (node.AreaID != -1) {
        if (!helpers::ConfirmYesNo(u"Biztos, hogy törölni akarja a kiválasztott területet?"_s))
            return;
        com_.DeleteArea(node.AreaID);
    } else if (node.ProjectID != -1) {
        if (!helpers::ConfirmYesNo(u"Biztos, hogy törölni akarja a kiválasztott projektet?"_s))
            return;
        com_.DeleteProject(node.ProjectID);
    } else {
        return;
    }
    // Must precede Remove, after which item and node refer to deleted memory.
    RemoveFromRootIndex(item);
    model_->Remove(focused);
    FocusNode(model_->index(0, 0));
}

// Works where the tree has the levels project, area and event, as in view 0. Each level is loaded
// before it is searched. On false the focus is unchanged, but branches opened on the way stay
// open.
bool TFrameKovaTree::LocateReport(int32_t projectId, int32_t areaId, int32_t reportId)
{
    const QModelIndex project = FindProjectNode(projectId);
    if (!project.isValid())
        return false;
    ExpandNode(project);
    const QModelIndex area = FindChild(project, [areaId](const TKovaTreeNode& node) { return node.AreaID == areaId; });
    if (!area.isValid())
        return false;
    ExpandNode(area);
    const QModelIndex report =
        FindChild(area, [reportId](const TKovaTreeNode& node) { return node.ReportID == reportId; });
    if (!report.isValid())
        return false;
    FocusNode(report);
    return true;
}

// Sums only events that passed the filter, since others never became nodes. In grouped views the
// roots are no events and the result is 0.
int TFrameKovaTree::ListedWorkMinutes() const
{
    // The flat views list their events as roots.
    int minutes = 0;
    for (const auto& root : model_->Roots())
        if (root->Data.Kind == 2)
            minutes += root->Data.WorkMinutes;
    return minutes;
}

void TFrameKovaTree::ExpandFirstNode()
{
    Tree->setUpdatesEnabled(false);
    ExpandNode(model_->index(0, 0));
    Tree->setUpdatesEnabled(true);
}

// The header's sort indicator is the only record of the sorting; LoadRoots and LoadChildren read
// it from here.
int TFrameKovaTree::SortColumn() const
{
    return Tree->header()->sortIndicatorSection();
}

Qt::SortOrder TFrameKovaTree::SortOrder() const
{
    return Tree->header()->sortIndicatorOrder();
}

void TFrameKovaTree::SetSort(int column, Qt::SortOrder order)
{
    // Set before sorting, so branches loaded later follow the same column and order.
    Tree->header()->setSortIndicator(column, order);
    model_->sort(column, order);
}

void TFrameKovaTree::QuickSearch()
{
    QString caption;
    QVariant object;
    if (!ExecuteSelectRoot(com_, rootIndex_, caption, object))
        return;
    // The address is compared with the present roots before it is used, so one that no longer
    // belongs to a root ends the search without effect.
    const auto* chosen = reinterpret_cast<const TKovaTreeItem*>(object.value<quintptr>());
    for (const auto& root : model_->Roots()) {
        if (root.get() == chosen) {
            Tree->setFocus();
            FocusNode(model_->IndexOf(chosen));
            return;
        }
    }
}

void TFrameKovaTree::ColumnsDialog()
{
    columns_->Customize();
}

void TFrameKovaTree::DefaultColumns()
{
    columns_->ResetToDefaults();
}

}  // namespace kova::tree
