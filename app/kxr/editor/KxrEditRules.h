// The text rules of the command-file editor that need no window: the word
// before the caret, the word at it, and how far "Sorok jobbra" indents.
#pragma once

#include <QString>

// The text of the line from the last blank before the column up to it.
QString KxrWordBefore(const QString& line, int column);
// The run of identifier characters (letters, digits, "_") around the
// position; start gets where it begins. Empty when there is none.
QString KxrIdentifierAt(const QString& text, int position, int* start = nullptr);
// The run of the letters A-Z and a-z around the position.
QString KxrLettersAt(const QString& text, int position);
// The blanks that bring the column under the next word of the line above:
// from the column, past the rest of the word there, then past the blanks.
// 0 when the column is past the end of that line or no word follows.
int KxrIndentBlanks(const QString& lineAbove, int column);
