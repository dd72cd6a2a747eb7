/*
 * Turns the flat records of the menu file into a tree by walking down from parent id 0. One build
 * state travels through the recursion: the file, the filter, the optional table and the groups
 * already expanded. Denied entries and groups of switched-off modules drop out on the way, and a
 * repeated group is reported once the walk is over.
 */
#include "app/menu/MenuTree.h"

#include "app/menu/TMenuFile.h"
#include "app/menu/TOfferedEntries.h"
#include "base/core/TPrfStd.h"
#include "base/core/TRst.h"
#include "base/helpers/WindowOps.h"

#include <QApplication>
#include <QIcon>
#include <QSet>
#include <QTreeWidget>

namespace {

// A code's position is its index into TModuleFlags, so reordering this list would give a code
// another module's switch.
const char* const ModuleCodes[ModuleCount] = {"DEV", "ERT", "MAN", "PRO", "GYS", "TAR", "REN",
                                              "NYE", "ISZ", "TUR", "FEL", "KOV", "CRM"};

void SetNodeIcon(QTreeWidgetItem* node, const QString& iconName)
{
    QList<QIcon> icons;
    if (!iconName.isEmpty() && AddResourceIcon(icons, iconName))
        node->setIcon(0, icons.first());
}

// The groups whose children are on the tree already; a damaged menu file may
// name a group again below itself (a cycle) or in another branch.
struct TTreeBuild {
    TMenuFile& File;
    TOfferedEntries* Offered;
    const TMenuTreeFilter& Filter;
    QSet<int> ExpandedGroups;
    bool RepeatFound = false;
};

void AddChildren(QTreeWidgetItem* parentNode, int parentId, TTreeBuild& build)
{
    // Marked before the loop, so that a group listing itself as a child is already known when that
    // child comes up.
    build.ExpandedGroups.insert(parentId);
    const TMenuTreeFilter& filter = build.Filter;
    for (const TMenuEntry& entry : build.File.Children(parentId)) {
        // Skipping a denied group drops its whole branch, since the recursion below is not
        // reached.
        if (filter.UserId != 0 && filter.MenuItemDenied && filter.MenuItemDenied(entry.Id))
            continue;
        if (!entry.IsGroup() && build.Offered) {
            build.Offered->Add(parentId, entry.RecordPosition, entry.Code, entry.Caption, parentNode->text(0));
            continue;
        }
        if (entry.IsGroup() && !ModuleAllowed(entry.Module, filter.Modules))
            continue;
        // With group 3 holding 5 and 5 holding 3 again, the set is {0, 3, 5} when 3 returns, so
        // the descent ends there.
        if (entry.IsGroup() && build.ExpandedGroups.contains(entry.Id)) {
            build.RepeatFound = true;
            continue;
        }
        auto* node = new QTreeWidgetItem(parentNode, {entry.Caption});
        node->setData(0, MenuIdRole, entry.Id);
        SetNodeIcon(node, entry.IconName());
        if (entry.IsGroup())
            AddChildren(node, entry.Id, build);
    }
}

} // namespace

bool ModuleAllowed(const QString& moduleCode, const TModuleFlags& flags)
{
    // " crm " becomes "CRM", index 12, and follows flags[12].
    const QString code = moduleCode.trimmed().toUpper();
    if (code == QLatin1String("XXX"))
        return false;
    for (int i = 0; i < ModuleCount; ++i)
        if (code == QLatin1String(ModuleCodes[i]))
            return flags[i];
    return true;
}

int MenuNodeId(const QTreeWidgetItem* node)
{
    // A null node yields 0, the same id as the root.
    return node ? node->data(0, MenuIdRole).toInt() : 0;
}

void BuildMenuTree(QTreeWidget* tree, TMenuFile& file, TOfferedEntries* offered, const TMenuTreeFilter& filter)
{
    tree->clear();
    if (offered)
        offered->Clear();
    auto* root = new QTreeWidgetItem(tree, {QStringLiteral("BORVIKA")});
    root->setData(0, MenuIdRole, 0);
    root->setIcon(0, QApplication::windowIcon());
    TTreeBuild build{file, offered, filter, {}, false};
    AddChildren(root, 0, build);
    tree->expandAll();
    tree->setCurrentItem(root);
    if (build.RepeatFound)
        PrfStd().MessageBox(Tr("rsMenuCsoportIsmetlodik=A menüállomány (%1) hibás: egy menücsoport "
                               "önmagában vagy többször szerepel. A menü többi része használható.")
                                .arg(TMenuFile::FileName()),
                            mtError, mbOK, 0);
}
