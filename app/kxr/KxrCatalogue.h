// The interpreter's catalogue of command words and built-in functions, with
// what the command-file editor offers of them: the text it inserts for a
// command (its template) and the knowledge-base topic of the help page.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

struct TKxrCommandEntry {
    const char* Word;      // the command word, lower case
    const char* Template;  // what the editor inserts; empty: not offered
    const char* Topic;     // the help page; empty: none
};

struct TKxrFunctionEntry {
    const char* Name;   // as written between percent signs, "%MAINAP()%"
    const char* Topic;
};

// The 44 command words of statements, in the interpreter's order.
const std::vector<TKxrCommandEntry>& KxrCommands();
// The 14 built-in functions.
const std::vector<TKxrFunctionEntry>& KxrFunctions();
// Their names, as the expansion of a line looks them up.
const QStringList& KxrFunctionNames();
