/*
 * Fills a tree with topics, flat or under one group per project, and tells its host which topic
 * has the focus or was double-clicked. Setup stores the mode and key and loads the column layout,
 * so it comes before Reload, which rebuilds the tree from them. In the project view Reload makes
 * bare groups, and ExpandGroup fetches a group's topics on first opening; in the other modes
 * FillTopics adds the topics at the top level. Each item carries its own TTopicNode, and the focus
 * queries read that copy, not the database.
 */
#include "tools/kova/topics/TFrameTopics.h"

#include "tools/kova/common/KovaLookups.h"
#include "tools/kova/common/KovaTreeRoutines.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/data/KovaCaches.h"
#include "tools/kova/data/KovaTimeTexts.h"
#include "tools/kova/data/KovaTopics.h"
#include "tools/kova/data/TKovaDM.h"
#include "tools/kova/helpers/KovaDates.h"
#include "tools/kova/helpers/TfrmWorking.h"
#include "tools/kova/tree/TColumnManager.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kova::topics {

namespace {

// The values index the tree's columns, so the header labels and DefineColumns keep the same order.
enum { NameColumn = 0, CreatedColumn = 1, ModifiedColumn = 2, UserColumn = 3, ColumnCount = 4 };

class TTopicItem : public QTreeWidgetItem {
public:
    explicit TTopicItem(const TTopicNode& node) : Node(node)
    {
        // A group starts with no children, so the expand sign is forced on; without it the user
        // would see nothing to open and ExpandGroup would not get its turn.
        if (node.Kind == TTopicNode::GroupKind)
            setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    }

    // Qt's sorting calls this. The cast holds because AddNode puts only TTopicItem objects into
    // the tree, and the column comes from the tree, so an item must be in one before it is sorted.
    bool operator<(const QTreeWidgetItem& other) const override
    {
        return common::CompareTopicNodes(Compared(), static_cast<const TTopicItem&>(other).Compared(),
                                         treeWidget()->sortColumn()) < 0;
    }

    common::TTopicNodeData Compared() const
    {
        return {Node.TopicID, Node.Name, Node.Created, Node.Modified, Node.UserID, Node.UserName};
    }

    TTopicNode Node;
    // Set at a group's first expansion, so that opening it again does not add its topics twice.
    bool Loaded = false;
};

}  // namespace

TFrameTopics::TFrameTopics(common::TKovaCom& com, QWidget* parent)
    : QWidget(parent), com_(com), tree_(new QTreeWidget(this)), columns_(new tree::TColumnManager(this))
{
    setObjectName(QStringLiteral("FrameTopics"));
    tree_->setObjectName(QStringLiteral("vtTopics"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tree_);
    tree_->setColumnCount(ColumnCount);
    tree_->setHeaderLabels({QStringLiteral("Tárgy"), QStringLiteral("Létrehozva"), QStringLiteral("Módosítva"),
                            QStringLiteral("Felhasználó")});
    tree_->setRootIsDecorated(true);
    tree_->setUniformRowHeights(true);
    tree_->setDragEnabled(true);
    tree_->header()->setSortIndicatorShown(true);
    tree_->header()->setSortIndicator(NameColumn, Qt::AscendingOrder);
    tree_->header()->setSectionsClickable(true);
    tree_->installEventFilter(this);
    columns_->SetTree(tree_);
    columns_->OnDefaults = [this] { DefineColumns(); };
    columns_->AllowWorkTime = [] { return false; };
    connect(tree_, &QTreeWidget::itemExpanded, this, &TFrameTopics::ExpandGroup);
    connect(tree_, &QTreeWidget::currentItemChanged, this, &TFrameTopics::FocusChanged);
    connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        // A double-click on a group emits nothing; the tree expands or collapses it by itself.
        const TTopicNode* node = NodeOf(item);
        if (node != nullptr && node->Kind == TTopicNode::TopicKind)
            emit TopicActivated(node->TopicID);
    });
    connect(tree_->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        common::SortTreeOnHeaderClick(tree_, column, Qt::LeftButton, false);
    });
}

void TFrameTopics::DefineColumns()
{
    columns_->AddColumn(NameColumn, QStringLiteral("Tárgy"), -1, true, 180);
    columns_->AddColumn(CreatedColumn, QStringLiteral("Létrehozva"), -1, true, 110);
    columns_->AddColumn(ModifiedColumn, QStringLiteral("Módosítva"), -1, true, 110);
    columns_->AddColumn(UserColumn, QStringLiteral("Felhasználó"), -1, true, 100);
}

void TFrameTopics::Setup(int mode, int keyId)
{
    common::ApplyTreeAppearance(tree_, com_.DM().Settings);
    mode_ = mode;
    keyId_ = keyId;
    // The frame's object name is part of the layout's key, so changing it in the constructor
    // changes where the saved columns are looked up.
    columns_->LoadLayout(common::GetParentFormName(this) + u'.' + objectName());
    columns_->Apply();
}

void TFrameTopics::Cleanup()
{
    columns_->SaveLayout();
}

// The pointer leads into the item itself and is valid only until that item is deleted, as Reload
// does with every item. Null goes in when the tree has no current item.
const TTopicNode* TFrameTopics::NodeOf(const QTreeWidgetItem* item)
{
    return item == nullptr ? nullptr : &static_cast<const TTopicItem*>(item)->Node;
}

QTreeWidgetItem* TFrameTopics::AddNode(QTreeWidgetItem* parent, const TTopicNode& node)
{
    auto* item = new TTopicItem(node);
    item->setText(NameColumn, node.Name);
    if (node.Kind == TTopicNode::TopicKind) {
        item->setText(CreatedColumn, helpers::DateTimeToListText(false, node.Created));
        item->setText(ModifiedColumn, helpers::DateTimeToListText(false, node.Modified));
        item->setText(UserColumn, node.UserName);
    }
    item->setIcon(NameColumn, com_.Caches().Images.GetCustomIcon(node.Kind == TTopicNode::GroupKind ? GroupImage
                                                                                                   : TopicImage));
    if (parent == nullptr)
        tree_->addTopLevelItem(item);
    else
        parent->addChild(item);
    return item;
}

// Reads the columns by position: topic, name, user, the two dates, then project, area and report.
// ProjectsView must not come here, as its rows hold a project ID and a name. The query is closed
// on failure too, and the error goes on to the caller.
void TFrameTopics::FillTopics(QTreeWidgetItem* parent, int mode, int keyId)
{
    data::KovaQueryPtr rows = data::TKovaTopics(com_.DM()).OpenTopicView(mode, keyId);
    rows->Open();
    try {
        for (; !rows->Eof(); rows->Next()) {
            TTopicNode node;
            node.TopicID = rows->Int(0);
            node.Name = rows->Text(1);
            node.UserID = rows->Int(2);
            node.Created = rows->DateTime(3);
            node.Modified = rows->DateTime(4);
            node.ProjectID = rows->Int(5);
            node.AreaID = rows->Int(6);
            node.ReportID = rows->Int(7);
            node.UserName = com_.Caches().Users.GetUserName(node.UserID);
            AddNode(parent, node);
        }
    } catch (...) {
        rows->Close();
        throw;
    }
    rows->Close();
}

void TFrameTopics::Reload()
{
    tree_->setUpdatesEnabled(false);
    // Rows go in unsorted and are sorted once at the end, so no insertion has to find its place.
    tree_->setSortingEnabled(false);
    // Groups lose their loaded topics here and come back collapsed.
    tree_->clear();
    try {
        if (mode_ == data::TKovaTopics::ProjectsView) {
            TTopicNode none;
            none.Kind = TTopicNode::GroupKind;
            none.Name = QStringLiteral("(Nincs)");
            AddNode(nullptr, none);
            data::KovaQueryPtr rows = data::TKovaTopics(com_.DM()).OpenTopicView(mode_, keyId_);
            rows->Open();
            for (; !rows->Eof(); rows->Next()) {
                TTopicNode group;
                group.Kind = TTopicNode::GroupKind;
                group.ProjectID = rows->Int(0);
                group.Name = rows->Text(1);
                AddNode(nullptr, group);
            }
            rows->Close();
        } else {
            FillTopics(nullptr, mode_, keyId_);
        }
    } catch (...) {
        // Painting is turned on again before the error leaves, or the tree would stay frozen.
        tree_->setUpdatesEnabled(true);
        throw;
    }
    tree_->sortItems(tree_->header()->sortIndicatorSection(), tree_->header()->sortIndicatorOrder());
    tree_->setUpdatesEnabled(true);
    // Taken after the sort, so the first item is the one the user sees at the top.
    if (QTreeWidgetItem* first = tree_->topLevelItem(0)) {
        tree_->setCurrentItem(first);
        first->setSelected(true);
    }
}

void TFrameTopics::ExpandGroup(QTreeWidgetItem* item)
{
    auto* group = static_cast<TTopicItem*>(item);
    if (group->Node.Kind != TTopicNode::GroupKind || group->Loaded)
        return;
    group->Loaded = true;
    helpers::TKovaWorking working(helpers::WorkingLoadingText);
    FillTopics(group, data::TKovaTopics::ProjectView, group->Node.ProjectID);
    // An empty group loses its sign now that it is known to have no topics.
    if (group->childCount() == 0)
        group->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
    group->sortChildren(tree_->header()->sortIndicatorSection(), tree_->header()->sortIndicatorOrder());
}

int TFrameTopics::FocusedTopicID() const
{
    const TTopicNode* node = NodeOf(tree_->currentItem());
    return node != nullptr && node->Kind == TTopicNode::TopicKind ? node->TopicID : -1;
}

QString TFrameTopics::FocusedTopicName() const
{
    const TTopicNode* node = NodeOf(tree_->currentItem());
    return node != nullptr && node->Kind == TTopicNode::TopicKind ? node->Name : QString();
}

void TFrameTopics::RemoveFocused()
{
    // Deleting the item also takes it out of its group or the tree. A focused group gives -1 and
    // stays.
    if (FocusedTopicID() != -1)
        delete tree_->currentItem();
}

// A key that VirtualTreeKeyDown handles stops here and does not reach the tree.
bool TFrameTopics::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == tree_ && event->type() == QEvent::KeyPress
        && common::VirtualTreeKeyDown(tree_, *static_cast<QKeyEvent*>(event)))
        return true;
    return QWidget::eventFilter(watched, event);
}

}  // namespace kova::topics
