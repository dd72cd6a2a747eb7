// The process manager's commands that make and remove boxes: the year's
// registry books and their sub-books, the structure copy, the box delete,
// the mail book, and the marking of filed files in a box's source folder.
// Each runs on the window it is given.
#pragma once

#include "app/processes/window/TPrmCommands.h"

#include <QString>

class QWidget;

namespace processes {

class TPrM;

// "Automatikus iktatókönyv létrehozás tárgyévben" (manual false) and "Kézi
// iktatókönyv létrehozás tárgyévben": the ticked types' books under the
// year's main project.
void MakeYearBooks(TPrM& window, bool manual);
// "Iktatókönyv alábontás": a sub-book under the selected book.
void MakeSubBook(TPrM& window);
// "Struktúra másolás" of the selected top-level box.
void CopyBoxStructure(TPrM& window);
// "Project" / "Törlés" of the selected box.
void DeleteSelectedBox(TPrM& window);
// "Postakönyv készítés" of the selected rows of the current list.
void MakeMailBook(TPrM& window);
// The source folder's marks after an item's attachment changed.
void MarkSourceFiles(TPrM& window, const QString& oldName, const QString& newName);

// Connects the window's box maintenance items and the registry books'
// functions; called once when the menus are built.
void ConnectBookCommands(TPrM& window);
// Enables the box maintenance items for the selected box.
void UpdateBookCommands(TPrM& window, const TPrmCommandStates& states);

// The year change's automatic books: the process manager of the new year
// (two digits) runs the automatic command over owner. Installed by the
// program's start.
void MakeNewYearBooks(QWidget* owner, int newYear);

} // namespace processes
