/*
 * Builds and refreshes the shared menus and answers small questions about windows and toolbars.
 * The fill functions give each action an identity that travels with it: a toolbar pointer in a
 * dynamic property or a marker number in the action's data. The check functions read that identity
 * back to set the check marks, so they belong on a menu the matching fill function has built.
 * Click handlers are captured by value in the connections, so they live as long as the items do.
 */
#include "tools/kova/common/KovaMenuRoutines.h"

#include "tools/kova/data/KovaConstants.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QToolBar>
#include <QWidget>

namespace kova::common {

namespace {

constexpr int FirstMarkerMenuIcon = 25;
constexpr char ToolbarMenuProperty[] = "kovaToolbar";

// A window the Windows menu may offer: shown, not a menu or tooltip.
bool IsWindowsMenuWindow(const QWidget* widget)
{
    if (!widget->isWindow() || !widget->isVisible())
        return false;
    // windowType() strips the hint flags and leaves the bare type, which is why plain comparison
    // works here.
    const Qt::WindowType type = widget->windowType();
    return type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen && type != Qt::Desktop;
}

QToolBar* ToolbarOfMenuItem(const QAction* action)
{
    // An action without the property gives an invalid variant, which turns into a null pointer, so
    // a separator or foreign item yields nullptr.
    return qobject_cast<QToolBar*>(action->property(ToolbarMenuProperty).value<QObject*>());
}

} // namespace

void FillWindowsMenu(QMenu* menu, const QWidget* callingForm, const QWidget* managerForm)
{
    // actions() returns a list of its own, so removing items from the menu does not disturb this
    // loop. A menu with no separator loses every item.
    for (QAction* action : menu->actions()) {
        if (action->isSeparator())
            break;
        menu->removeAction(action);
        delete action;
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window == callingForm || window == managerForm || !IsWindowsMenuWindow(window))
            continue;
        // Read again on each pass so that first() is the item just inserted: windows A, B, C end
        // up as C, B, A. In an empty menu the null position makes insertAction append.
        const QList<QAction*> actions = menu->actions();
        auto* item = new QAction(window->windowTitle(), menu);
        // The window is the connection's context, so once it is destroyed the item's click does
        // nothing.
        QObject::connect(item, &QAction::triggered, window, [window] {
            window->showNormal();
            window->raise();
            window->activateWindow();
        });
        menu->insertAction(actions.isEmpty() ? nullptr : actions.first(), item);
    }
}

bool IsReportEditorOpen()
{
    for (const QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String(ReportEditorName) && window->isVisible())
            return true;
    return false;
}

void FillToolbarMenu(QMenu* menu, const QList<QToolBar*>& toolbars, const std::function<void(QToolBar*)>& click)
{
    menu->clear();
    for (QToolBar* toolbar : toolbars) {
        QAction* item = menu->addAction(toolbar->windowTitle());
        item->setCheckable(true);
        item->setProperty(ToolbarMenuProperty, QVariant::fromValue<QObject*>(toolbar));
        // Qt has already flipped the check mark when triggered arrives; CheckToolbarMenu sets it
        // back to the toolbar's real state.
        QObject::connect(item, &QAction::triggered, menu, [click, toolbar] {
            if (click)
                click(toolbar);
        });
    }
}

void CheckToolbarMenu(QMenu* menu)
{
    for (QAction* item : menu->actions())
        if (const QToolBar* toolbar = ToolbarOfMenuItem(item))
            item->setChecked(toolbar->isVisible());
}

bool AnyBandVisible(const QList<QToolBar*>& toolbars)
{
    for (const QToolBar* toolbar : toolbars)
        if (toolbar->isVisible())
            return true;
    return false;
}

void FillMarkerMenu(QMenu* menu, const QList<QIcon>& generalIcons, const std::function<void(int marker)>& click)
{
    menu->clear();
    const QStringList& captions = data::MarkerCaptions();
    for (int marker = 0; marker < captions.size(); ++marker) {
        // Marker 1 takes icon 26 and marker 7 icon 32; marker 0 gets an empty icon, as does a
        // marker past the end of the list.
        const int icon = FirstMarkerMenuIcon + marker;
        QAction* item = menu->addAction(marker >= 1 && icon < generalIcons.size() ? generalIcons[icon] : QIcon(),
                                        captions[marker]);
        item->setData(marker);
        item->setCheckable(true);
        QObject::connect(item, &QAction::triggered, menu, [click, marker] {
            if (click)
                click(marker);
        });
    }
}

void CheckMarkerItem(QMenu* menu, int marker)
{
    for (QAction* item : menu->actions())
        item->setChecked(item->data().toInt() == marker);
}

void CheckMarkerItems(QMenu* menu, const TKovaMarkerSet& markers)
{
    for (QAction* item : menu->actions()) {
        const int marker = item->data().toInt();
        // The range is tested first because bitset::test throws on a position outside the set.
        item->setChecked(marker >= 0 && marker < int(markers.size()) && markers.test(size_t(marker)));
    }
}

int MarkerSetToMask(const TKovaMarkerSet& markers)
{
    // Markers 0 and 3 give 1 + 8 = 9.
    return int(markers.to_ulong());
}

TKovaMarkerSet MaskToMarkerSet(int mask)
{
    // Masking first also settles negative input: -1 becomes 255, all eight markers.
    return TKovaMarkerSet(static_cast<unsigned long>(mask & 0xff));
}

} // namespace kova::common
