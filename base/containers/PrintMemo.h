// Printing a memo's lines: the message window and the list windows print
// what they show as plain text lines, in the memo's font, page after page.
#pragma once

#include <QString>

class QPrinter;
class QTextEdit;

// With askPrinter the printer dialog comes first and cancelling it prints
// nothing (false). The title names the print job; it is not printed.
bool PrintMemoLines(const QTextEdit& memo, const QString& title, bool askPrinter);
// The same onto a printer the caller set up.
void PrintMemoLines(const QTextEdit& memo, const QString& title, QPrinter& printer);
