// The cards lay their labelled fields out in grids: each field asks for the
// room its caption, edit and text beside need, so that a grid never squeezes
// an edit below its set width.
#pragma once

#include <vector>

class QTabWidget;
class QWidget;

void FitCardFields(QWidget* card);

// Enter walks a page's controls in the order given, boxes among the fields:
// a field goes on by its next control, a box by the walk itself. Past the
// last box the walk starts again at the first control that takes the focus.
void ChainCardControls(const std::vector<QWidget*>& chain);

// The page keys of a card: Ctrl+PgDown and Ctrl+PgUp take the next and the
// previous page; the access key of a group on a page not shown takes its
// page and the group's first field (a shown group answers its key itself).
// An Alt key nothing answers is swallowed.
void SetUpCardPages(QWidget* card, QTabWidget* pages);
