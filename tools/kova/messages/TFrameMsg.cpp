/*
 * Shows messages in a tree, either as a flat list of assigned messages or grouped under projects
 * or users whose messages are read when the group is first expanded. Setup comes before Reload,
 * because it sets the view and the columns that loading fills. For the assigned view a timer
 * starts a background poll, whose rows are queued to the frame and merged into the tree by
 * PollRow. Two maps support this: listedRows_ holds the rows last read and goes to the poll
 * thread, and byMessageId_ finds the item to update. Both must follow the tree's contents.
 */
#include "tools/kova/messages/TFrameMsg.h"

#include "tools/kova/common/KovaTreeRoutines.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/data/EKovaException.h"
#include "tools/kova/data/KovaProjects.h"
#include "tools/kova/helpers/TfrmWorking.h"
#include "tools/kova/messages/MessageColumns.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace kova::messages {

using data::TMessageNodeData;

// A node of the tree with its record; it sorts by the kind of the tree's
// sort column.
class TMsgItem : public QTreeWidgetItem {
public:
    TMsgItem(const TMessageNodeData& node, bool hasChildren) : Node(node)
    {
        if (hasChildren)
            setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    }

    // Comparing by kind lets dates and states sort by the record instead of their cell text. The
    // cast needs every item in the tree to be a TMsgItem, which holds while items are added
    // through AddNode alone. The item must already be in the tree, as treeWidget() supplies the
    // sort column.
    bool operator<(const QTreeWidgetItem& other) const override
    {
        const QTreeWidget* tree = treeWidget();
        const int kind = ColumnKind(tree, tree->sortColumn());
        return common::CompareMessageNodes(Node, static_cast<const TMsgItem&>(other).Node, kind) < 0;
    }

    bool IsMessage() const { return Node.Kind == TMessageNodeData::MessageKind; }
    // The indicator policy doubles as the flag: a group shows its expander before any child
    // exists, and ExpandNode reads the same policy to decide whether to load.
    bool HasChildrenFlag() const { return childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator; }

    TMessageNodeData Node;
    bool Loaded = false;
};

namespace {

const QString kBadView = QStringLiteral("Nem megjeleníthető üzenet-nézet");

}  // namespace

TFrameMsg::TFrameMsg(common::TKovaCom& com, QWidget* parent)
    : common::TKovaMessageFrame(parent), com_(com), tree_(new QTreeWidget(this)), timerPoll_(new QTimer(this))
{
    setObjectName(QStringLiteral("FrameMsg"));
    tree_->setObjectName(QStringLiteral("vtMessages"));
    timerPoll_->setObjectName(QStringLiteral("TimerPoll"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tree_);
    tree_->setRootIsDecorated(true);
    tree_->setUniformRowHeights(true);
    tree_->header()->setSortIndicatorShown(true);
    tree_->header()->setSortIndicator(0, Qt::AscendingOrder);
    tree_->header()->setSectionsClickable(true);
    // Key presses on the tree go through eventFilter first, which is where Return opens a message.
    tree_->installEventFilter(this);
    PollSource = AssignedMessagesSource(com_.DM(), com_.Caches());
    connect(timerPoll_, &QTimer::timeout, this, &TFrameMsg::TimerTick);
    connect(tree_, &QTreeWidget::itemExpanded, this, &TFrameMsg::ExpandNode);
    connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        if (item != nullptr && static_cast<TMsgItem*>(item)->IsMessage())
            OpenFocusedMessage();
    });
    connect(tree_, &QTreeWidget::currentItemChanged, this, [this] {
        if (OnFocusChanged)
            OnFocusChanged();
    });
    connect(tree_->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        common::SortTreeOnHeaderClick(tree_, column, Qt::LeftButton, false);
    });
}

TFrameMsg::~TFrameMsg()
{
    // The thread's row callback holds a bare pointer to this frame, so the thread must have ended
    // before the members go.
    EndPoll();
}

void TFrameMsg::Setup(int viewMode)
{
    const data::TKovaSettings& settings = com_.DM().Settings;
    common::ApplyTreeAppearance(tree_, settings);
    view_ = viewMode;
    ApplyMessageColumns(tree_, MessageColumnLayout());
    // The setting counts minutes and the timer milliseconds: 5 gives 300000. Zero or a negative
    // value is raised to 1, so the shortest interval is 60000.
    timerPoll_->setInterval(std::max(1, settings.EllenorzesiIdo) * 60000);
    SetPolling(true);
}

bool TFrameMsg::PollingWanted() const
{
    // Polling needs both the frame's own switch and the user's setting. The setting is read at
    // each call, so a change counts from the next decision on.
    return pollingOn_ && com_.DM().Settings.UzenetEllenorzes;
}

// While a poll runs the timer is left alone, since PollDone starts it again. Switching off does
// not end a running poll: its rows still arrive, but no further one is scheduled.
void TFrameMsg::SetPolling(bool on)
{
    pollingOn_ = on;
    if (PollingWanted()) {
        if (poll_ == nullptr)
            timerPoll_->start();
    } else {
        timerPoll_->stop();
    }
}

void TFrameMsg::TimerTick()
{
    // In an inactive application the timer keeps running and the check is made again an interval
    // later.
    if (QGuiApplication::applicationState() != Qt::ApplicationActive)
        return;
    timerPoll_->stop();
    // Other views are not polled. Their timer stays stopped until SetPolling starts it, which
    // Setup also does when it changes the view.
    if (view_ == data::TKovaMessages::AssignedView)
        StartPoll();
}

void TFrameMsg::StartPoll()
{
    if (poll_ != nullptr)
        return;
    timerPoll_->stop();
    // The rows reach the frame queued; the frame waits for the thread before
    // it goes, so every row is posted while it lives.
    auto onRow = [this](TPollMsgThread::TNodes nodes) {
        // Widgets may be touched only in the GUI thread, so the batch is moved into a queued call
        // instead of being applied here.
        QMetaObject::invokeMethod(
            this, [this, nodes = std::move(nodes)] {
                for (const TPollMsgThread::TPolled& polled : nodes)
                    PollRow(polled);
            },
            Qt::QueuedConnection);
    };
    // The sender is compared with poll_ so that a thread already dropped by EndPoll cannot end a
    // newer poll or restart the timer.
    auto onDone = [frame = QPointer<TFrameMsg>(this)](kova::TXThread* sender) {
        if (frame && frame->poll_ == sender)
            frame->PollDone();
    };
    poll_ = new TPollMsgThread(com_.DM(), com_.Caches(), com_.DM().CurrentUserID, PollSource, listedRows_, onRow,
                               onDone);
    poll_->start();
}

void TFrameMsg::PollRow(const TPollMsgThread::TPolled& polled)
{
    const TMessageNodeData& node = polled.Node;
    // Recorded even when the node turns out unchanged, so the next poll compares against the
    // newest row.
    listedRows_.insert(node.MsgID, polled.Row);
    TMsgItem* item = byMessageId_.value(node.MsgID, nullptr);
    if (item == nullptr) {
        AddNode(nullptr, node, false);
        return;
    }
    // An equal node is left untouched, which saves setting its texts and icon again. A changed one
    // is updated in place and keeps its item, and with it the focus.
    if (item->Node == node)
        return;
    item->Node = node;
    UpdateItem(item);
}

void TFrameMsg::PollDone()
{
    // Cleared first, because StartPoll and SetPolling take a set poll_ as a running thread. The
    // timer starts only now, so the interval counts from the end of a poll and polls cannot
    // overlap.
    poll_ = nullptr;
    if (PollingWanted())
        timerPoll_->start();
    emit PollFinished();
}

// Asks the thread to stop and blocks until it has. Rows it had already queued can still reach a
// living frame afterwards.
void TFrameMsg::EndPoll()
{
    if (poll_ == nullptr)
        return;
    poll_->requestInterruption();
    poll_->wait();
    poll_ = nullptr;
}

void TFrameMsg::ClearTree()
{
    // The map holds bare pointers to items that tree_->clear() deletes, so it must be emptied
    // along with the tree.
    byMessageId_.clear();
    listedRows_.clear();
    tree_->clear();
}

TMsgItem* TFrameMsg::AddNode(QTreeWidgetItem* parent, const TMessageNodeData& node, bool hasChildren)
{
    auto* item = new TMsgItem(node, hasChildren);
    if (parent == nullptr)
        tree_->addTopLevelItem(item);
    else
        parent->addChild(item);
    // If a message is listed more than once, the first item stays registered and is the one
    // PollRow updates. Group nodes are not registered.
    if (item->IsMessage() && !byMessageId_.contains(node.MsgID))
        byMessageId_.insert(node.MsgID, item);
    UpdateItem(item);
    return item;
}

void TFrameMsg::UpdateItem(TMsgItem* item)
{
    const int columns = tree_->columnCount();
    for (int column = 0; column < columns; ++column) {
        const int kind = ColumnKind(tree_, column);
        // A group node shows its Subject alone; the other cells are emptied, which also clears
        // texts left from a former column layout.
        if (!item->IsMessage()) {
            item->setText(column, kind == mcSubject ? item->Node.Subject : QString());
            continue;
        }
        item->setText(column, MessageCellText(item->Node, kind));
        if (kind == mcSubject)
            item->setIcon(column, com_.Caches().Images.GetCustomIcon(item->Node.ImgIndex));
    }
    // A project's icon goes to column 0 whatever its kind, while a message's icon follows the
    // subject column.
    if (item->Node.Kind == ProjectNode)
        item->setIcon(0, com_.Caches().Images.GetCustomIcon(0));
}

void TFrameMsg::Reload()
{
    helpers::TKovaWorking working(helpers::WorkingLoadingText);
    tree_->setUpdatesEnabled(false);
    try {
        LoadTopLevel();
    } catch (...) {
        // Without this an error would leave the tree with painting switched off.
        tree_->setUpdatesEnabled(true);
        throw;
    }
    tree_->setUpdatesEnabled(true);
}

void TFrameMsg::LoadTopLevel()
{
    // The tree is emptied before the view is checked, so an unknown view leaves an empty tree
    // behind its error.
    ClearTree();
    data::TKovaMessages messages(com_.DM(), com_.Caches());
    if (view_ < data::TKovaMessages::ProjectsView || view_ > data::TKovaMessages::LastUsersView)
        throw data::EKovaException(kBadView);
    data::KovaQueryPtr query = messages.OpenMessageView(view_);
    query->Open();
    try {
        for (; !query->Eof(); query->Next()) {
            TMessageNodeData node;
            data::InitMessageNodeData(node);
            if (view_ == data::TKovaMessages::ProjectsView) {
                node.Kind = ProjectNode;
                node.PrID = query->Int(0);
                node.Subject = query->Text(1);
                node.ImgIndex = 0;
                AddNode(nullptr, node, true);
            } else if (view_ == data::TKovaMessages::AssignedView) {
                const data::TMessageRow row = data::ReadMessageRow(*query);
                messages.FillMessageNode(row, node);
                // The raw row is kept next to the node so that the first poll already has
                // something to compare with.
                listedRows_.insert(row.MsgID, row);
                AddNode(nullptr, node, false);
            } else {
                const int userId = query->Int(0);
                const bool byResponsible = view_ == data::TKovaMessages::FirstUsersView;
                // Users without a message are left out, so a listed user's expander has something
                // to open when the list is made.
                if (byResponsible ? !messages.HasMessagesAssignedTo(userId) : !messages.HasMessagesOwnedBy(userId))
                    continue;
                node.Kind = byResponsible ? ResponsibleNode : SenderNode;
                // The name goes into Subject because that is the text UpdateItem shows for a
                // group. The user's id, kept in AssignID or OwnerID, is what LoadChildren later
                // queries by.
                node.Subject = com_.Caches().Users.GetUserName(userId);
                if (byResponsible) {
                    node.AssignID = userId;
                    node.AssignName = node.Subject;
                } else {
                    node.OwnerID = userId;
                    node.OwnerName = node.Subject;
                }
                AddNode(nullptr, node, true);
            }
        }
    } catch (...) {
        query->Close();
        throw;
    }
    query->Close();
    // The section can be -1 when no column is marked, and then column 0 is used. Sorting comes
    // before the first item is made current, so the focus lands on the row shown at the top.
    const int sortColumn = std::max(0, tree_->header()->sortIndicatorSection());
    tree_->sortItems(sortColumn, tree_->header()->sortIndicatorOrder());
    if (tree_->topLevelItemCount() > 0)
        tree_->setCurrentItem(tree_->topLevelItem(0));
}

void TFrameMsg::ExpandNode(QTreeWidgetItem* treeItem)
{
    auto* item = static_cast<TMsgItem*>(treeItem);
    if (item->IsMessage() || !item->HasChildrenFlag() || item->Loaded || item->childCount() > 0)
        return;
    // Loaded once, whatever happens below: an error leaves what came.
    item->Loaded = true;
    helpers::TKovaWorking working(helpers::WorkingLoadingText);
    LoadChildren(item);
}

void TFrameMsg::LoadChildren(TMsgItem* item)
{
    data::TKovaMessages messages(com_.DM(), com_.Caches());
    data::TKovaUsers& users = com_.Caches().Users;
    data::KovaQueryPtr query;
    const int kind = item->Node.Kind;
    // Each group kind is loaded only in the view that makes it; any other pairing adds no
    // children.
    if (kind == ProjectNode && view_ == data::TKovaMessages::ProjectsView)
        query = messages.OpenProjectMessages(item->Node.PrID);
    else if (kind == ResponsibleNode && view_ == data::TKovaMessages::FirstUsersView)
        query = messages.OpenMessagesAssignedTo(item->Node.AssignID);
    else if (kind == SenderNode && view_ == data::TKovaMessages::LastUsersView)
        query = messages.OpenMessagesOwnedBy(item->Node.OwnerID);
    else
        return;
    query->Open();
    // Nodes are gathered first and added after the query is closed, so an error while reading adds
    // none of them.
    std::vector<TMessageNodeData> nodes;
    try {
        for (; !query->Eof(); query->Next()) {
            TMessageNodeData node;
            data::InitMessageNodeData(node);
            if (kind == ProjectNode) {
                // The fields are read by position and must match the column order of
                // OpenProjectMessages. The project's id and name come from the parent node, and
                // the responsible user from a separate read for each message.
                node.MsgID = query->Int(0);
                node.OwnerID = query->Int(1);
                node.OwnerName = users.GetUserName(node.OwnerID);
                node.Created = query->DateTime(2);
                node.MsgTypeID = query->Int(3);
                node.MsgTypeName = com_.Caches().Types.GetMsgTypeName(node.MsgTypeID);
                node.ImgIndex = com_.Caches().Types.GetMsgTypeImageIndex(node.MsgTypeID);
                node.ModifierID = query->Int(4);
                node.ModifierName = users.GetUserName(node.ModifierID);
                node.Modified = query->DateTime(5);
                node.Subject = query->Text(6);
                node.PrID = item->Node.PrID;
                node.AssignID = messages.GetMessageAssign(node.MsgID).AssignID;
                node.AssignName = users.GetUserName(node.AssignID);
                node.ProjectName = item->Node.Subject;
            } else {
                messages.FillMessageNode(*query, node);
            }
            nodes.push_back(node);
        }
    } catch (...) {
        query->Close();
        throw;
    }
    query->Close();
    // Ascending by the column that comes first in the layout.
    const int firstKind = ColumnKind(tree_, tree_->header()->logicalIndex(0));
    // Messages equal in that column keep the order in which the query gave them.
    std::stable_sort(nodes.begin(), nodes.end(), [firstKind](const auto& a, const auto& b) {
        return common::CompareMessageNodes(a, b, firstKind) < 0;
    });
    for (const TMessageNodeData& node : nodes)
        AddNode(item, node, false);
}

// The pointer leads into the tree item, so it must not be kept across a Reload, which deletes the
// items. It is null when nothing is focused.
const TMessageNodeData* TFrameMsg::FocusedNode() const
{
    auto* item = static_cast<TMsgItem*>(tree_->currentItem());
    return item == nullptr ? nullptr : &item->Node;
}

int32_t TFrameMsg::FocusedMessageID() const
{
    const TMessageNodeData* node = FocusedNode();
    return node != nullptr && node->Kind == TMessageNodeData::MessageKind ? node->MsgID : -1;
}

bool TFrameMsg::IsMessageFocused() const
{
    const TMessageNodeData* node = FocusedNode();
    return node != nullptr && node->Kind == TMessageNodeData::MessageKind;
}

// The sender and the responsible user may both forward. For a message from user 7 assigned to user
// 9, both can forward and close it, but CanConvertFocused is true for 9 alone. Testing
// IsMessageFocused first keeps a null node from being read.
bool TFrameMsg::CanForwardFocused() const
{
    const int user = com_.DM().CurrentUserID;
    const TMessageNodeData* node = FocusedNode();
    return IsMessageFocused() && (node->OwnerID == user || node->AssignID == user);
}

bool TFrameMsg::CanCloseFocused() const
{
    return CanForwardFocused();
}

bool TFrameMsg::CanConvertFocused() const
{
    return IsMessageFocused() && FocusedNode()->AssignID == com_.DM().CurrentUserID;
}

void TFrameMsg::OpenFocusedMessage()
{
    const TMessageNodeData* node = FocusedNode();
    if (node == nullptr || node->MsgID == -1)
        return;
    // The callback can come after the frame is gone, hence the guarded pointer.
    com_.OpenMessage(node->MsgID, [frame = QPointer<TFrameMsg>(this)] {
        if (frame && frame->OnMessageHandled)
            frame->OnMessageHandled();
    });
}

void TFrameMsg::RefreshFocusedMessage()
{
    auto* item = static_cast<TMsgItem*>(tree_->currentItem());
    if (item == nullptr || !item->IsMessage())
        return;
    // Read by other statements: the next poll compares its row anew.
    listedRows_.remove(item->Node.MsgID);
    RefreshNode(item->Node);
    UpdateItem(item);
}

// The three records are read before a field is changed, so an error in those reads leaves the node
// as it was. The names are looked up last, from the ids just set.
void TFrameMsg::RefreshNode(TMessageNodeData& node)
{
    data::TKovaMessages messages(com_.DM(), com_.Caches());
    data::TKovaUsers& users = com_.Caches().Users;
    const data::TMessageRecord message = messages.GetMessage(node.MsgID);
    const data::TMessageAssign assign = messages.GetMessageAssign(node.MsgID);
    const data::TMessageModified modified = messages.GetMessageLastModified(node.MsgID);
    node.OwnerID = message.OwnerID;
    node.Created = message.Created;
    node.Flag = uint8_t(message.Status);
    node.MsgTypeID = message.MsgTypID;
    node.PrID = message.PrID;
    node.Subject = message.Subject;
    node.AssignID = assign.AssignID;
    node.ModifierID = modified.UserID;
    node.Modified = modified.Modified;
    node.OwnerName = users.GetUserName(node.OwnerID);
    node.ModifierName = users.GetUserName(node.ModifierID);
    node.AssignName = users.GetUserName(node.AssignID);
    node.MsgTypeName = com_.Caches().Types.GetMsgTypeName(node.MsgTypeID);
    node.ImgIndex = com_.Caches().Types.GetMsgTypeImageIndex(node.MsgTypeID);
    node.ProjectName = data::TKovaProjects(com_.DM()).GetProjectName(node.PrID);
}

void TFrameMsg::ColumnsDialog()
{
    // The column manager's customize dialog comes with the column manager.
}

void TFrameMsg::DefaultColumns()
{
    ApplyMessageColumns(tree_, DefaultMessageColumns());
    // The new layout may give a column another kind, so all texts are set again. Two levels are
    // enough, because messages are added without children of their own.
    for (int i = 0; i < tree_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* top = tree_->topLevelItem(i);
        UpdateItem(static_cast<TMsgItem*>(top));
        for (int j = 0; j < top->childCount(); ++j)
            UpdateItem(static_cast<TMsgItem*>(top->child(j)));
    }
}

// The wish to poll stays set, so a later Setup or SetPolling(true) can start the timer again.
void TFrameMsg::Cleanup()
{
    EndPoll();
    timerPoll_->stop();
}

bool TFrameMsg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == tree_ && event->type() == QEvent::KeyPress) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
        // The shared key handling sees each key press first, but its answer is ignored for Enter,
        // which would otherwise never get to open the message.
        if (common::VirtualTreeKeyDown(tree_, key) && !enter)
            return true;
        if (enter && key.modifiers() == Qt::NoModifier) {
            OpenFocusedMessage();
            return true;
        }
    }
    return common::TKovaMessageFrame::eventFilter(watched, event);
}

}  // namespace kova::messages
