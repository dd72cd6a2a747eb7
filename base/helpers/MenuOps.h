// Popup menus and tool bars built from a window's main menu, and kept in
// step with it. A menu item is a QAction (its sub-items those of its menu()),
// named by its object name; its tag is the integer property "Tag". Items
// tagged PopupTagLimit or more stay out of popups. Copies are named "PopUp" +
// the item's name, tool buttons "Tb" + the item's name. A copy runs the
// original's click handler by triggering the original.
#pragma once

class QAction;
class QMenu;
class QObject;
class QToolBar;
class QWidget;

constexpr int PopupTagLimit = 10000;

int MenuTag(const QAction* item);
void SetMenuTag(QAction* item, int tag);

// Caption, checked and enabled state, tag, click handler, visibility and icon.
QAction* CloneMenuItem(QObject* owner, QAction* item);
// The popup's opening runs the item's handler; the popup gets a clone of
// every sub-item below the tag limit, with clones of its own sub-items.
void BuildPopup(QAction* item, QMenu* popup);
// Name, caption, checked, enabled, visible, tag, shortcut and click handler.
void CopyMenuItemState(QAction* source, QAction* target);
// Brings the popup built by BuildPopup up to the item's state; copies are
// matched by their position among the copied sub-items.
void SyncPopup(QAction* item, QMenu* popup);
// A copy of every top item of the menu (a menu bar or a menu) under target.
void CopyMenuToPopup(QMenu* target, const QWidget* menu);
// A button per sub-item with an icon, in menu order, hint = caption.
void BuildToolBar(QAction* item, QToolBar* bar);
// The buttons take the sub-items' handlers, enabled state and visibility.
void SyncToolBar(QAction* item, QToolBar* bar);
