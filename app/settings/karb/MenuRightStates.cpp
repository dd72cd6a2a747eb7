/*
 * Keeps a right state on each node of a menu tree and makes the nodes below a denied one follow
 * it. Changes are made in two steps: first the state of the chosen nodes is set without regard to
 * their parents, then Follow walks down and settles the states that depend on a node above. The
 * tree items themselves hold the states, so there is no second copy to keep in step.
 */
#include "app/settings/karb/MenuRightStates.h"

#include "app/menu/MenuTree.h"

#include <QTreeWidgetItem>

namespace {

constexpr int StateRole = MenuIdRole + 1;

void SetState(QTreeWidgetItem* node, TMenuRightState state)
{
    node->setData(0, StateRole, int(state));
    // The box shows the state; it changes by the toggle only.
    node->setFlags(node->flags() & ~Qt::ItemIsUserCheckable);
    node->setCheckState(0, state == msAllowed ? Qt::Checked : Qt::Unchecked);
    node->setDisabled(state == msDeniedAbove);
}

// Below an allowed node what was denied from above becomes allowed; below a
// denied one what was allowed becomes denied from above; own denials stay.
void Follow(QTreeWidgetItem* node)
{
    const bool denied = MenuRightState(node) == msDenied || MenuRightState(node) == msDeniedAbove;
    for (int i = 0; i < node->childCount(); ++i) {
        QTreeWidgetItem* child = node->child(i);
        const TMenuRightState state = MenuRightState(child);
        if (!denied && state == msDeniedAbove)
            SetState(child, msAllowed);
        else if (denied && state == msAllowed)
            SetState(child, msDeniedAbove);
        Follow(child);
    }
}

void Collect(const QTreeWidgetItem* node, QSet<int>& ids)
{
    if (MenuRightState(node) == msDenied)
        ids.insert(MenuNodeId(node));
    for (int i = 0; i < node->childCount(); ++i)
        Collect(node->child(i), ids);
}

// When a set of denied ids is given it decides alone and the state argument has no effect.
void SetEvery(QTreeWidgetItem* node, TMenuRightState state, const QSet<int>* denied)
{
    for (int i = 0; i < node->childCount(); ++i) {
        QTreeWidgetItem* child = node->child(i);
        SetState(child, denied ? (denied->contains(MenuNodeId(child)) ? msDenied : msAllowed) : state);
        SetEvery(child, state, denied);
    }
}

} // namespace

TMenuRightState MenuRightState(const QTreeWidgetItem* node)
{
    // A node that was never given a state reads as 0, which is msRoot, and so cannot be toggled.
    return TMenuRightState(node->data(0, StateRole).toInt());
}

void SetMenuRightStates(QTreeWidgetItem* root, const QSet<int>& deniedIds)
{
    root->setData(0, StateRole, int(msRoot));
    SetEvery(root, msAllowed, &deniedIds);
    // If node 5 is denied and has a child 7, SetEvery leaves them in states 2 and 1; this pass
    // turns the 1 into 3.
    Follow(root);
}

bool ToggleMenuRight(QTreeWidgetItem* node)
{
    const TMenuRightState state = MenuRightState(node);
    const QTreeWidgetItem* parent = node->parent();
    if (state == msRoot || state == msDeniedAbove || !parent ||
        MenuRightState(parent) == msDenied || MenuRightState(parent) == msDeniedAbove)
        return false;
    SetState(node, state == msAllowed ? msDenied : msAllowed);
    Follow(node);
    return true;
}

void SetAllMenuRights(QTreeWidgetItem* root, bool allowed)
{
    // With everything denied each node gets a denial of its own, so allowing a parent later does
    // not free its children.
    SetEvery(root, allowed ? msAllowed : msDenied, nullptr);
    Follow(root);
}

QSet<int> DeniedMenuIds(const QTreeWidgetItem* root)
{
    QSet<int> ids;
    Collect(root, ids);
    return ids;
}
