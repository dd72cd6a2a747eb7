/*
 * Mirrors the items of a menu in popup menus and tool bars, whose copies do no work of their own
 * but trigger the item they came from. BuildPopup and BuildToolBar create the copies; SyncPopup
 * and SyncToolBar later bring their state and handlers up to date without adding or removing any.
 * Popup copies are matched with their sources by position, tool buttons by object name. A number
 * stored as a dynamic property on each item decides which ones enter a popup.
 */
#include "base/helpers/MenuOps.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

namespace {

const char* const TagProperty = "Tag";

QList<QAction*> SubItems(const QAction* item)
{
    return item->menu() ? item->menu()->actions() : QList<QAction*>();
}

QList<QAction*> PopupItems(const QAction* item)
{
    QList<QAction*> items;
    // Items tagged at or above the limit stay out of popups. Building and syncing both use this
    // filter, which keeps their positions in step.
    for (QAction* sub : SubItems(item))
        if (MenuTag(sub) < PopupTagLimit)
            items << sub;
    return items;
}

// The target's click handler becomes the source's: one handler, as assigned.
void SetHandler(QAction* target, QAction* source)
{
    // Dropping every earlier receiver first means that one click triggers the source once, however
    // often the copy has been synced. With source as the context object, the connection ends when
    // the source is deleted.
    QObject::disconnect(target, &QAction::triggered, nullptr, nullptr);
    QObject::connect(target, &QAction::triggered, source, [source] { source->trigger(); });
}

void SetOpenHandler(QMenu* popup, QAction* item)
{
    // The signal comes just before the popup appears, so the item's own handler runs first, as if
    // the item had been chosen in its menu.
    QObject::disconnect(popup, &QMenu::aboutToShow, nullptr, nullptr);
    QObject::connect(popup, &QMenu::aboutToShow, item, [item] { item->trigger(); });
}

QString PopupName(const QAction* item)
{
    return QStringLiteral("PopUp") + item->objectName();
}

QString ButtonName(const QAction* item)
{
    return QStringLiteral("Tb") + item->objectName();
}

} // namespace

int MenuTag(const QAction* item)
{
    // An item that was never tagged has no such property and counts as 0.
    return item->property(TagProperty).toInt();
}

void SetMenuTag(QAction* item, int tag)
{
    item->setProperty(TagProperty, tag);
}

QAction* CloneMenuItem(QObject* owner, QAction* item)
{
    auto* clone = new QAction(item->text(), owner);
    clone->setCheckable(item->isCheckable());
    clone->setChecked(item->isChecked());
    clone->setEnabled(item->isEnabled());
    clone->setVisible(item->isVisible());
    clone->setIcon(item->icon());
    // Object name and shortcut are not copied here; a clone in a popup gets them from
    // CopyMenuItemState at the first SyncPopup.
    SetMenuTag(clone, MenuTag(item));
    SetHandler(clone, item);
    return clone;
}

void BuildPopup(QAction* item, QMenu* popup)
{
    SetOpenHandler(popup, item);
    for (QAction* sub : PopupItems(item)) {
        QAction* clone = CloneMenuItem(popup, sub);
        popup->addAction(clone);
        const QList<QAction*> grandChildren = SubItems(sub);
        if (grandChildren.isEmpty())
            continue;
        // setMenu does not take ownership, so the submenu is given the popup as its parent and is
        // deleted with it. Its items are copied whatever their tag, and anything nested deeper is
        // not copied.
        auto* subMenu = new QMenu(popup);
        for (QAction* grandChild : grandChildren)
            subMenu->addAction(CloneMenuItem(subMenu, grandChild));
        clone->setMenu(subMenu);
    }
}

void CopyMenuItemState(QAction* source, QAction* target)
{
    // The prefix keeps the copy's name apart from its source's: an item named "Mentes" gives
    // "PopUpMentes".
    target->setObjectName(PopupName(source));
    target->setText(source->text());
    target->setCheckable(source->isCheckable());
    target->setChecked(source->isChecked());
    target->setEnabled(source->isEnabled());
    target->setVisible(source->isVisible());
    SetMenuTag(target, MenuTag(source));
    target->setShortcut(source->shortcut());
    SetHandler(target, source);
}

void SyncPopup(QAction* item, QMenu* popup)
{
    SetOpenHandler(popup, item);
    const QList<QAction*> sources = PopupItems(item);
    const QList<QAction*> copies = popup->actions();
    // Copies are paired with sources by position alone, so the popup must have been built from
    // this same item. With 5 sources and 4 copies the fifth source is passed over; an item
    // inserted in the middle shifts the pairs after it.
    for (qsizetype i = 0; i < sources.size() && i < copies.size(); ++i) {
        CopyMenuItemState(sources[i], copies[i]);
        const QList<QAction*> subSources = SubItems(sources[i]);
        const QList<QAction*> subCopies = SubItems(copies[i]);
        for (qsizetype j = 0; j < subSources.size() && j < subCopies.size(); ++j)
            CopyMenuItemState(subSources[j], subCopies[j]);
    }
}

void CopyMenuToPopup(QMenu* target, const QWidget* menu)
{
    // Only the top level is copied, without submenus; choosing a copy triggers the original top
    // item.
    for (QAction* top : menu->actions()) {
        auto* copy = new QAction(target);
        CopyMenuItemState(top, copy);
        target->addAction(copy);
    }
}

void BuildToolBar(QAction* item, QToolBar* bar)
{
    int buttons = 0;
    int buttonWidth = 0;
    for (QAction* sub : SubItems(item)) {
        // An item without an icon gets no button, which also leaves separators out. SyncToolBar
        // skips by the same test.
        if (sub->icon().isNull())
            continue;
        auto* button = new QToolButton(bar);
        button->setObjectName(ButtonName(sub));
        button->setToolTip(sub->text());
        button->setIcon(sub->icon());
        button->setAutoRaise(true);
        button->setProperty(TagProperty, MenuTag(sub));
        QObject::connect(button, &QToolButton::clicked, sub, [sub] { sub->trigger(); });
        bar->addWidget(button);
        ++buttons;
        // The width of the last button stands for all of them: three buttons with a last one 24
        // wide make the bar 72 wide, and with no buttons the width asked for is 0.
        buttonWidth = button->sizeHint().width();
    }
    bar->resize(buttons * buttonWidth, bar->height());
}

void SyncToolBar(QAction* item, QToolBar* bar)
{
    for (QAction* sub : SubItems(item)) {
        if (sub->icon().isNull())
            continue;
        // The button is found by the name BuildToolBar gave it, so the item's object name must not
        // change in between. An item that gained its icon later has no button and is skipped.
        auto* button = bar->findChild<QToolButton*>(ButtonName(sub));
        if (!button)
            continue;
        QObject::disconnect(button, &QToolButton::clicked, nullptr, nullptr);
        QObject::connect(button, &QToolButton::clicked, sub, [sub] { sub->trigger(); });
        // The enabled state goes to the button itself, but visibility has to be set on the action
        // that holds it, as the bar shows and hides its widgets through their actions. Icon and
        // tool tip stay as they were built.
        button->setEnabled(sub->isEnabled());
        // The button sits in the bar through its own action.
        for (QAction* placed : bar->actions())
            if (bar->widgetForAction(placed) == button)
                placed->setVisible(sub->isVisible());
    }
}
