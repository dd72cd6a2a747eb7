// Routines over workbooks that several windows share: copying, cutting and
// pasting cell entries through the desktop clipboard as tab-separated text
// (pasted formulas have their relative references moved), copying a whole
// workbook, writing a row of column titles, and the list designer's sheet
// settings. Clipboard routines run on the window thread only.
#pragma once

#include <QString>
#include <QStringList>

class TF1Book6;
class TF1Pri;

// Lines of the first selected range (each ended by CR LF), entries joined by TAB.
QString BookSelectionText(const TF1Book6& book);

// Copies the first selected range to the clipboard and remembers its first
// row and column as the copy source.
void CopyBookSelection(const TF1Book6& book);
// Copies, then clears the values of the first selected range (formats stay).
void CutBookSelection(TF1Book6& book);
// Pastes the clipboard text as entries; nothing without text on the clipboard.
void PasteIntoBook(TF1Book6& book);
// Pastes a text as PasteIntoBook does.
void PasteTextIntoBook(TF1Book6& book, const QString& text);

// The copy source of the last CopyBookSelection (0, 0 before the first).
int CopySourceRow();
int CopySourceCol();
void SetCopySource(int row, int col);

// Moves the relative references of a formula text by the distance from the
// copy source to (baseRow, baseCol); references with "$" stay. A reference
// moved before row 1 or column 1 stays at row 1 or column 1.
QString ShiftFormulaReferences(const QString& text, int baseRow, int baseCol);

// The target takes a complete copy of the source workbook.
void CopyWorkbook(const TF1Book6& source, TF1Book6& target);

// Column-header style over the writer's columns on the current row, each
// title (a resource text "name=default") translated and centred, then a new line.
void WriteHeaderRow(TF1Pri& writer, const QStringList& texts, int highIndex);

void SetDesignBookDefaults(TF1Book6& book);
