// The cards lay their labelled fields out in grids: each field asks for the
// room its caption, edit and text beside need, so that a grid never squeezes
// an edit below its set width.
#pragma once

#include <vector>

class QWidget;

void FitCardFields(QWidget* card);

// Enter walks a page's controls in the order given, boxes among the fields:
// a field goes on by its next control, a box by the walk itself. Past the
// last box the walk starts again at the first control that takes the focus.
void ChainCardControls(const std::vector<QWidget*>& chain);
