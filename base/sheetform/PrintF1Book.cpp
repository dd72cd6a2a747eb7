#include "base/sheetform/PrintF1Book.h"

#include "base/sheet/TF1Book6.h"
#include "base/sheetview/TSheetPrinter.h"

void SetPrintAreaFromSelection(TF1Book6& book)
{
    book.SetPrintArea(QString());
    int r1 = 1, c1 = 1, r2 = 1, c2 = 1;
    if (book.GetSelection(0, r1, c1, r2, c2) && (r1 != r2 || c1 != c2))
        book.SetPrintArea(SheetCellName(r1, c1) + u':' + SheetCellName(r2, c2));
}

void PrintF1Book(TF1Book6& book, QWidget* parent)
{
    try {
        SetPrintAreaFromSelection(book);
        TSheetPrinter(book).PrintWithDialog(parent);
    } catch (...) {
        // A failed print leaves the sheet as it is; nothing to report.
    }
}
