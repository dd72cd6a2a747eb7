// Chores on single controls: clearing a string grid, emptying a scroll box,
// a menu separator, a rich-text selection and a window kept on top.
#pragma once

class QMenu;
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
