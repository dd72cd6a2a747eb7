// The menu codes the dispatchers know, as data: for each code the window
// class it opens, the instance slot that window reuse looks at (codes of one
// class share it) and how the window opens. A code's window is made by the
// factory registered for the code (Openers.h); a code without one is not
// built yet and opens nothing.
#pragma once

#include <QString>

#include <vector>

struct TFunctionDef {
    const char* Code;
    const char* WindowClass;  // the class the code opens; the name of a job for codes without a window
    const char* Slot;         // instance slot; the window class when null
    bool Reuse = false;
    bool HelpMenu = true;
    bool Modal = false;

    QString SlotName() const;
};

// The codes of the base dispatcher and of the program's dispatcher.
const std::vector<TFunctionDef>& BaseFunctions();
const std::vector<TFunctionDef>& ProgramFunctions();
// The definition of a code in a table; null when the table lacks it.
const TFunctionDef* FindFunction(const std::vector<TFunctionDef>& table, const QString& code);
