// The cards lay their labelled fields out in grids: each field asks for the
// room its caption, edit and text beside need, so that a grid never squeezes
// an edit below its set width.
#pragma once

class QWidget;

void FitCardFields(QWidget* card);
