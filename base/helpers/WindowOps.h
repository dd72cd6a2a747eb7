// Operations many windows repeat: the busy cursor, enabling a panel of
// inputs, centring, the caption suffix, unique form names, a value behind a
// status-bar label, sorting list views and a readable text colour. All run
// on the window thread.
#pragma once

#include <QList>
#include <QString>

class QColor;
class QIcon;
class QStatusBar;
class QTreeWidgetItem;
class QWidget;

// The screen cursor becomes the hourglass, or the default cursor again.
void HourGlass();
void NormalCursor();
// Nested: the outermost begin saves the screen cursor and shows the
// hourglass, the matching end restores it; an end without a begin is ignored.
void BeginWaitCursor();
void EndWaitCursor();
// The wait cursor for a scope, ended also when the work fails.
class TWaitCursor {
public:
    TWaitCursor() { BeginWaitCursor(); }
    ~TWaitCursor() { EndWaitCursor(); }
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};

// Enabled of every direct child widget but labels.
void SetChildrenEnabled(QWidget* container, bool enabled);
void EnableControls(QWidget* container);
void DisableControls(QWidget* container);

void CenterOnScreen(QWidget* widget);
// In the middle of the owner; on the screen without one.
void CenterOn(QWidget* widget, const QWidget* owner);

// The program's icons are Qt resources under this prefix, named as the
// system names them.
inline const QString IconResourcePrefix = QStringLiteral(":/icons/");
// The window icon of that name; nothing for an empty or unknown name.
void SetFormIcon(QWidget* form, const QString& iconName);
// Appends the icon of that name; false when the program has none.
bool AddResourceIcon(QList<QIcon>& images, const QString& iconName);

// The caption is cut before its first " - "; a non-empty text follows " - ".
void SetCaptionSuffix(QWidget* form, const QString& text);
// Base + the number of windows owned by the owner (every top-level window
// without one) whose name begins with base; base alone for none.
QString UniqueFormName(const QString& base, const QWidget* owner = nullptr);
// The index-th label of the status bar keeps its text up to its first ":"
// and shows " " + text after it.
void SetStatusPanelValue(QStatusBar* bar, int panelIndex, const QString& text);

// -1, 0 or 1 for an ascending sort of list-view items on a column: numbers
// by their value when numeric, else texts by character codes.
int CompareListItems(const QTreeWidgetItem* first, const QTreeWidgetItem* second, int column, bool numeric);
// Black on light colours (red + green + blue above 381), else white.
QColor ContrastColor(const QColor& color);
