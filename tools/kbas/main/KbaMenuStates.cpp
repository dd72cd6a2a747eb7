/*
 * Decides from a constant table which menu items are enabled or shown for a given set of facts.
 * ApplyMenuStates walks the table, finds the item by object name and sets the state that RuleHolds
 * computes from the rights and needs. Nothing is remembered between calls, so the window has to
 * gather the facts and call again when they change.
 */
#include "tools/kbas/main/KbaMenuStates.h"

#include "tools/kbas/data/KbaUsers.h"
#include "tools/kbas/pasdoc/KbaPasDoc.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace kbas {

namespace {

// Names are matched at run time, and a row whose name no object bears is passed over silently.
// pmUp has needs 1 | 4 = 5: a selected topic with a sibling before it.
constexpr TMenuRule kRules[] = {
    // "Állomány"
    {"mnuNew", rtEditStructure, 0},
    {"mnuNewTopic", rtEditStructure, 0},
    {"mnuDelete", rtEditStructure, 0},
    {"mnuRename", rtEditStructure, needSelected},
    {"mnuUnread", 0, needSelected},
    {"mnuUnreadAll", 0, needSelected},
    {"mnuUpdate", rtEditStructure, 0},
    {"mnuImport", rtEditStructure, 0},
    // "Es&zközök"
    {"mnuReferring", 0, needSelected},
    {"mnuUsers", rtUsers, 0},
    {"mnuTemplate", rtEditText, needSelected | needTextShown | needTextEditable},
    {"mnuChangeDate", rtChangeDate, 0},
    {"mnuChangeType", rtEditStructure, 0},
    {"mnuPrivate", rtPrivate, 0},
    {"mnuIcon", rtEditStructure, needSelected},
    {"mnuAliasSet", rtEditStructure, needSelected},
    {"mnuAliasClear", rtEditStructure, needSelected | needAlias},
    {"mnuSendMail", 0, needSelected},
    {"mnuReceiveMail", rtReceiveMail, 0},
    {"mnuMailAccount", rtReceiveMail, 0},
    // The "Új" button and its drop-down
    {"tbNew", rtEditStructure, 0},
    {"pmNewTopic", rtEditStructure, 0},
    // The tree's context menu
    {"pmUp", 0, needSelected | needPrevious},
    {"pmDown", 0, needSelected | needNext},
    {"pmRename", rtEditStructure, needSelected},
    {"pmQuickViewLine", 0, needSelected | needSourceImage, true},
    {"pmQuickView", 0, needSelected | needSourceImage, true},
};

} // namespace

std::span<const TMenuRule> MenuRules()
{
    return kRules;
}

bool RuleHolds(const TMenuRule& rule, const TMenuFacts& facts)
{
    // One shared bit is enough here, whereas the needs below must hold together.
    if (rule.Right != 0 && !(facts.Rights & rule.Right))
        return false;
    const auto needs = [&](TMenuNeed need) { return (rule.Needs & need) != 0; };
    // A need that the rule does not ask for passes at once. A new TMenuNeed value has no effect
    // until it gets a term here.
    return (!needs(needSelected) || facts.Selected) && (!needs(needAlias) || facts.Alias)
           && (!needs(needPrevious) || facts.HasPrevious) && (!needs(needNext) || facts.HasNext)
           && (!needs(needTextShown) || facts.TextShown) && (!needs(needTextEditable) || facts.TextEditable)
           && (!needs(needSourceImage) || IsDocIcon(facts.Image));
}

void ApplyMenuStates(QObject* window, const TMenuFacts& facts)
{
    for (const TMenuRule& rule : kRules) {
        QObject* item = window->findChild<QObject*>(QString::fromLatin1(rule.Name));
        if (!item)
            continue;
        const bool holds = RuleHolds(rule, facts);
        // A submenu is enabled through the item that opens it.
        if (auto* menu = qobject_cast<QMenu*>(item))
            item = menu->menuAction();
        // QMenu is itself a widget: without the step above it would reach the widget branch, which
        // acts on the popup and not on its entry.
        if (auto* action = qobject_cast<QAction*>(item))
            rule.Shows ? action->setVisible(holds) : action->setEnabled(holds);
        else if (auto* widget = qobject_cast<QWidget*>(item))
            rule.Shows ? widget->setVisible(holds) : widget->setEnabled(holds);
    }
}

} // namespace kbas
