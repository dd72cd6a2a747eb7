// Printing a workbook from the windows that show one: the print area is the
// selection when it spans more than one cell, else the whole used area; the
// print dialog is shown, and a printing failure is swallowed.
#pragma once

class QWidget;
class TF1Book6;

void PrintF1Book(TF1Book6& book, QWidget* parent);
// The print area that PrintF1Book sets: the first selected range when it
// spans more than one cell, else empty (the used area).
void SetPrintAreaFromSelection(TF1Book6& book);
