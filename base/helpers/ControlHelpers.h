// Chores on single controls: clearing a string grid, emptying a scroll box,
// a menu separator, a rich-text selection, a window kept on top and the
// names controls are found by.
#pragma once

#include <initializer_list>
#include <utility>

class QDialog;
class QInputDialog;
class QMenu;
class QObject;
class QScrollArea;
class QTableWidget;
class QTextEdit;
class QWidget;

// Keeps one empty row, current at its first column.
void ClearStringGrid(QTableWidget* grid);
// Deletes the controls of the box's content, the last first.
void FreeScrollBoxControls(QScrollArea* box);
void AddMenuSeparator(QMenu* menu);
void SelectRichText(QTextEdit* edit, int start, int length);
// On top of all other windows, at its current bounds.
void SetFormTopmost(QWidget* form);
// Gives each object (a control, a menu item) the name its window declares
// for it, by which command files address it; null entries are skipped.
void NameObjects(std::initializer_list<std::pair<QObject*, const char*>> objects);
// Names a menu's items in their order, its separators left out.
void NameMenuItems(QMenu* menu, std::initializer_list<const char*> names);
// Names the buttons of a Qt dialog's button box as the program's own
// dialogs name theirs: the accepting one "BtnRendben", the others "BtnPardon".
void NameDialogButtons(QDialog* dialog);
// Names the parts of a Qt input dialog, once its input mode is set: its
// field (a line, a number or a list) "Ertek", its buttons "BtnRendben" and
// "BtnPardon", as the program's own dialogs name theirs.
void NameInputDialog(QInputDialog* dialog);
