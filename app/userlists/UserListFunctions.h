// The program's ways into the user lists: the list window of the menu code
// LISLIS, and a ".wbc" column file opened into an editor of its own for a
// command file, under the list rights.
#pragma once

#include <QString>

class QWidget;
class TLisEditor;

void RegisterUserListFunction();

// The editor of a column file over its main file, shown; for a user whom
// the rights allow no list changes (or none at all) it raises
// EBorvikaException with the refusal, and a file that cannot be read raises
// its error. The editor frees itself when closed.
TLisEditor* OpenColumnFile(QWidget* owner, const QString& fileName, const QString& mainFile);
