/*
 * Keeps the group memberships as one flat list of links, each with its view, parent and member,
 * and answers questions by walking that list. Trees are filled from it a level at a time and
 * stored back into it whole. Edits touch only memory and note their view in changed_, which Save
 * uses to merge this table with what the file holds by then. An edit is therefore lost if Load or
 * FreeUserRights comes before Save.
 */
#include "app/records/users/TUserRights.h"

#include "app/records/users/TUsersNames.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/USERSSTR.h"

#include <QAction>
#include <QMenu>
#include <QTreeWidget>

#include <algorithm>
#include <iterator>
#include <tuple>
#include <memory>

namespace {

const QString LinksFileName = QStringLiteral("USERSSTR.DAT");

// The one place that holds the table, so that UserRights and FreeUserRights work on the same
// pointer.
std::unique_ptr<TUserRights>& Instance()
{
    static std::unique_ptr<TUserRights> instance;
    return instance;
}

[[noreturn]] void RaiseSaveFailed()
{
    throw EBorvikaException(Tr(QStringLiteral("rsSaveFailed=Hiba a mentés közben")));
}

// No node gives -1, the same value that marks a top-level link's parent, so FillChildren can
// compare both cases alike.
int32_t NodeId(const QTreeWidgetItem* node)
{
    return node ? node->data(0, UserIdRole).toInt() : -1;
}

} // namespace

TUserRights::TUserRights(const QString& folder)
    : folder_(folder)
{
    Load();
}

namespace {

std::vector<TUserRights::TLink> ReadLinks(TTopFile& file)
{
    std::vector<TUserRights::TLink> links;
    schema::USERSSTR_Record record{};
    uint8_t key[255] = {};
    for (bool found = file.btrv(engine::op::kGetFirst, &record, 0, key); found;
         found = file.btrv(engine::op::kGetNext, &record, 0, key))
        links.push_back({record.nezet, record.szulo, record.tag});
    return links;
}

} // namespace

void TUserRights::Load()
{
    TTopFile file(folder_, LinksFileName, -2, nullptr);
    links_ = ReadLinks(file);
    changed_.clear();
}

void TUserRights::Save()
{
    TRecordTransaction transaction(!InTransaction());
    if (!transaction.Started())
        RaiseSaveFailed();
    TTopFile file(folder_, LinksFileName, 0, nullptr);
    file.ErrorMsg = false;
    // Read again inside the transaction: the views another workstation
    // saved since this table was read stay as it saved them; only the views
    // changed here are replaced.
    std::vector<TLink> ordered;
    for (const TLink& link : ReadLinks(file))
        if (changed_.count(link.View) == 0)
            ordered.push_back(link);
    for (const TLink& link : links_)
        if (changed_.count(link.View) > 0)
            ordered.push_back(link);
    // The sort is stable: links with the same view and parent keep the order they had in the file
    // or in memory.
    std::stable_sort(ordered.begin(), ordered.end(), [](const TLink& a, const TLink& b) {
        return a.View != b.View ? a.View < b.View : a.Parent < b.Parent;
    });
    schema::USERSSTR_Record record{};
    uint8_t key[255] = {};
    // Each turn reads the first record again, since the one before it has just been deleted.
    while (file.btrv(engine::op::kGetFirst, &record, 0, key))
        if (!file.btrv(engine::op::kDelete, &record, 0, key))
            RaiseSaveFailed();
    // Only the end of the file proves that it is empty. After any other status the inserts would
    // join records still there.
    if (file.Status != engine::status::kEndOfFile)
        RaiseSaveFailed();
    for (const TLink& link : ordered) {
        // Clears what the reads above left in the record.
        record = {};
        record.nezet = link.View;
        record.szulo = link.Parent;
        record.tag = link.Member;
        if (!file.btrv(engine::op::kInsert, &record, 0, key))
            RaiseSaveFailed();
    }
    transaction.Commit();
    // Memory is replaced only after the writes. When one raises, links_ and changed_ are untouched
    // and a later Save still knows which views to write.
    links_ = std::move(ordered);
    changed_.clear();
}

QList<int32_t> TUserRights::GetParents(int view, int32_t member) const
{
    QList<int32_t> parents;
    // Top-level links have the parent -1 and name no group, so they are left out.
    for (const TLink& link : links_)
        if (link.View == view && link.Member == member && link.Parent >= 0)
            parents.append(link.Parent);
    return parents;
}

bool TUserRights::IsMember(int view, int32_t group, int32_t member) const
{
    return std::any_of(links_.begin(), links_.end(), [&](const TLink& link) {
        return link.View == view && link.Parent == group && link.Member == member;
    });
}

bool TUserRights::SharesGroupWithCurrentUser(int view, int32_t member) const
{
    // With the member in groups 20 and 21, the current user must be a direct member of 20 or of
    // 21. A member without a group gives false.
    const int32_t current = PrgIni().UserNumber;
    const QList<int32_t> groups = GetParents(view, member);
    return std::any_of(groups.begin(), groups.end(),
                       [&](int32_t group) { return IsMember(view, group, current); });
}

bool TUserRights::ViewHasRows(int view) const
{
    return std::any_of(links_.begin(), links_.end(), [view](const TLink& link) { return link.View == view; });
}

void TUserRights::AddLink(int view, int32_t parent, int32_t member)
{
    // Equal links are not looked for here: the same link added twice is held and saved twice.
    links_.push_back({view, parent, member});
    changed_.insert(view);
}

void TUserRights::ClearView(int view)
{
    // Marked even when memory holds no link of the view, so that Save also removes those the file
    // has.
    changed_.insert(view);
    std::erase_if(links_, [view](const TLink& link) { return link.View == view; });
}

void TUserRights::CopyView(int sourceView, int targetView)
{
    // Copying a view onto itself would empty it first and leave nothing to copy.
    if (sourceView == targetView)
        return;
    ClearView(targetView);
    // Collected apart, because adding to links_ while walking it could invalidate the loop's
    // iterators.
    std::vector<TLink> copies;
    for (const TLink& link : links_)
        if (link.View == sourceView)
            copies.push_back({targetView, link.Parent, link.Member});
    links_.insert(links_.end(), copies.begin(), copies.end());
}

void TUserRights::StoreBelow(const QTreeWidgetItem& node, std::vector<TLink>& links, int view)
{
    // Walks the tree depth first and appends to one shared list, so a repeated link is noticed
    // wherever in the tree it appears.
    for (int i = 0; i < node.childCount(); ++i) {
        const TLink link{view, NodeId(&node), NodeId(node.child(i))};
        // A member shown under two copies of its group is one link.
        if (std::find(links.begin(), links.end(), link) == links.end())
            links.push_back(link);
        StoreBelow(*node.child(i), links, view);
    }
}

void TUserRights::StoreTree(const QTreeWidget& tree, int view)
{
    std::vector<TLink> links;
    for (int i = 0; i < tree.topLevelItemCount(); ++i) {
        // The root entry gets no link of its own, but its children are still stored, with its id
        // as their parent.
        if (i > 0)  // the first top-level node is the tree's root entry
            links.push_back({view, -1, NodeId(tree.topLevelItem(i))});
        StoreBelow(*tree.topLevelItem(i), links, view);
    }
    // A view shown and left as it was stays unchanged: the save keeps what
    // another workstation stored in it meanwhile.
    std::vector<TLink> held;
    std::copy_if(links_.begin(), links_.end(), std::back_inserter(held),
                 [view](const TLink& link) { return link.View == view; });
    // The view is left out of the order because both lists hold links of this one view.
    const auto order = [](const TLink& a, const TLink& b) {
        return std::tie(a.Parent, a.Member) < std::tie(b.Parent, b.Member);
    };
    // Sorted copies are compared so that order alone is no change: 20-5, 20-3 in the tree equals
    // 20-3, 20-5 in memory. The unsorted list is the one stored.
    std::vector<TLink> sorted = links;
    std::sort(sorted.begin(), sorted.end(), order);
    std::sort(held.begin(), held.end(), order);
    if (sorted == held)
        return;
    ClearView(view);
    links_.insert(links_.end(), links.begin(), links.end());
}

void TUserRights::FillChildren(QTreeWidget& tree, QTreeWidgetItem* node, int view, const TAddChild& add) const
{
    const int32_t parent = NodeId(node);
    // Adds direct members only; a deeper level needs a call of its own with the child as node.
    for (const TLink& link : links_) {
        if (link.View != view || link.Parent != parent)
            continue;
        char name[20];
        UsersNames().GetLogonNameField(link.Member, name);
        add(node, FromCp1250(QByteArrayView(name, sizeof name)), link.Member);
    }
    // Counted after the add calls, so the items they made get their expander too.
    const int children = node ? node->childCount() : tree.topLevelItemCount();
    for (int i = 0; i < children; ++i) {
        QTreeWidgetItem* child = node ? node->child(i) : tree.topLevelItem(i);
        const int32_t id = NodeId(child);
        const bool hasMembers = std::any_of(links_.begin(), links_.end(), [&](const TLink& link) {
            return link.View == view && link.Parent == id;
        });
        // The child's own members may not be in the tree yet, so the expander follows the links
        // and not the items below it.
        child->setChildIndicatorPolicy(hasMembers ? QTreeWidgetItem::ShowIndicator
                                                  : QTreeWidgetItem::DontShowIndicatorWhenChildless);
    }
    if (node) {
        node->setExpanded(true);
        node->sortChildren(0, Qt::AscendingOrder);
    } else {
        tree.sortItems(0, Qt::AscendingOrder);
    }
}

QString TUserRights::ViewName(int view)
{
    // The position in the list is the view number, so the order must not change: "rsPartner" at
    // index 2 names view 2. Other numbers give an empty name.
    static const char* const names[ViewCount] = {
        "rsNormal=Normál", "rsCikk=Cikk", "rsPartner=Partner", "rsBizonylat=Bizonylat", "rsBer=Bér",
        "rsKovaVisible=KOVA láthatósági szint", "rsKovaFun=KOVA funkcionális jogosultságok"};
    return view >= 0 && view < ViewCount ? Tr(QString::fromUtf8(names[view])) : QString();
}

void TUserRights::BuildViewMenu(QMenu& menu, bool clearFirst, const std::function<void(int view)>& onClick) const
{
    if (clearFirst)
        menu.clear();
    for (int view = 0; view < ViewCount; ++view) {
        QAction* action = menu.addAction(ViewName(view));
        action->setData(view);
        action->setCheckable(true);
        // The lambda holds its own copy of onClick, so the caller's function need not outlive this
        // call. With the menu as context, the connection ends with the menu.
        QObject::connect(action, &QAction::triggered, &menu, [onClick, view] {
            if (onClick)
                onClick(view);
        });
    }
}

void TUserRights::CheckViewMenu(QMenu& menu, int view)
{
    // Entries without data were not made by BuildViewMenu and keep their state.
    for (QAction* action : menu.actions())
        if (action->data().isValid())
            action->setChecked(action->data().toInt() == view);
}

void TUserRights::RemoveId(int32_t id)
{
    // The view is noted while the link is still at hand; Save then rewrites just the views that
    // lost one.
    std::erase_if(links_, [this, id](const TLink& link) {
        const bool gone = link.Member == id || link.Parent == id;
        if (gone)
            changed_.insert(link.View);
        return gone;
    });
    Save();
}

TUserRights& UserRights()
{
    std::unique_ptr<TUserRights>& instance = Instance();
    if (!instance)
        instance = std::make_unique<TUserRights>(PrgIni().ProgramDir);
    return *instance;
}

void FreeUserRights()
{
    // References obtained from UserRights() are invalid after this.
    Instance().reset();
}
