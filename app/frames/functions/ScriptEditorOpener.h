// How the settings windows reach the command-file editor, which lives in a
// layer below them (kxr): the program registers the opener at its start, as
// it registers the menu factories, and a window opens a ".kxr" file through it.
#pragma once

#include <QString>

#include <functional>

class QWidget;

// Makes the editor over owner with the file loaded; the caller shows it.
using TScriptEditorOpener = std::function<QWidget*(QWidget* owner, const QString& path)>;

// Registers (or with an empty opener removes) the editor's opener.
void RegisterScriptEditorOpener(TScriptEditorOpener opener);
// The registered opener; empty when none.
const TScriptEditorOpener& ScriptEditorOpener();
