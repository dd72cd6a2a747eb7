// Memberships of users and groups: the links of USERSSTR.DAT in the program
// folder, held in memory in seven independent views (0 the normal view of
// restrictions and parameter sections, 1 articles, 2 partners, 3 vouchers,
// 4 payroll, 5 and 6 the tracker's visibility levels and functional rights).
// Membership is one level deep everywhere: a user in a group that is itself
// in another group is not a member of that other group.
//
// The table is read once on first use; changes of other workstations reach
// it through Load. AddLink, ClearView, CopyView and StoreTree change memory
// only and mark the view changed; Save replaces the changed views in the
// file and keeps the others as the file holds them then.
#pragma once

#include <QList>
#include <QString>
#include <QtCore/qnamespace.h>

#include <cstdint>
#include <functional>
#include <set>
#include <vector>

class QMenu;
class QTreeWidget;
class QTreeWidgetItem;

// The item data role that holds a tree node's user or group id.
constexpr int UserIdRole = Qt::UserRole;

class TUserRights {
public:
    static constexpr int ViewCount = 7;
    static constexpr int DefaultView = 0;

    struct TLink {
        int32_t View = 0;
        int32_t Parent = -1;  // -1: a top-level entry
        int32_t Member = 0;
        bool operator==(const TLink&) const = default;
    };

    // Reads the file in folder (with its trailing "/").
    explicit TUserRights(const QString& folder);

    // Empties the table and reads every link of the file.
    void Load();
    // Rewrites the file, read again first: the views changed here from
    // memory, the others as the file holds them (another workstation's save
    // kept), one record per link in the order of view and parent, inside a
    // transaction of its own unless one is open; memory then holds the file. A failed write raises EBorvikaException "Hiba a mentés közben";
    // its own transaction is then rolled back and the file keeps what it held.
    void Save();

    // The direct parent groups (ids >= 0) of the member in the view.
    QList<int32_t> GetParents(int view, int32_t member) const;
    bool IsMember(int view, int32_t group, int32_t member) const;
    // True when a direct parent group of the member in the view has the
    // logged-in user as a direct member.
    bool SharesGroupWithCurrentUser(int view, int32_t member) const;
    bool ViewHasRows(int view) const;

    void AddLink(int view, int32_t parent, int32_t member);
    void ClearView(int view);
    // The target view becomes a copy of the source view.
    void CopyView(int sourceView, int targetView);
    // The view becomes the tree: one link per node but the first (the tree's
    // root entry), from the id of the node's parent node (-1 without one) to
    // the node's id, a link shown twice stored once. A tree that holds the
    // view's links as they are leaves the view unchanged.
    void StoreTree(const QTreeWidget& tree, int view);

    // Calls add for every member whose parent in the view is the node's id
    // (-1 for no node), with the member's 20-character logon name; then shows
    // an expander on each child node (top-level node without a node) that has
    // members of its own; then expands the node and sorts its children by
    // name (the top-level nodes without a node).
    using TAddChild = std::function<void(QTreeWidgetItem* node, const QString& logonName, int32_t id)>;
    void FillChildren(QTreeWidget& tree, QTreeWidgetItem* node, int view, const TAddChild& add) const;

    // Seven checkable items named after the views, with the view number as data.
    void BuildViewMenu(QMenu& menu, bool clearFirst, const std::function<void(int view)>& onClick) const;
    static void CheckViewMenu(QMenu& menu, int view);
    static QString ViewName(int view);

    // Drops every link, in every view, to or from the id, then saves.
    void RemoveId(int32_t id);

    const std::vector<TLink>& Links() const { return links_; }

private:
    void StoreBelow(const QTreeWidgetItem& node, std::vector<TLink>& links, int view);

    QString folder_;
    std::vector<TLink> links_;
    std::set<int> changed_;  // the views changed since the load or the last save
};

// The one table of the program, made and loaded from the program folder on
// first use. When making it raises, the next call tries again.
TUserRights& UserRights();
// Frees the table; the next UserRights() reads the current program folder.
void FreeUserRights();
