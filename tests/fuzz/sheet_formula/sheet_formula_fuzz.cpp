// A cell text typed as a formula: our grammar decides what the formula
// engine sees; whatever passes is computed, changed and cleared again.
#include "base/core/Exceptions.h"
#include "base/sheet/TF1Book6.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TF1Book6 book;
    book.SetNumber(1, 1, 2);
    book.SetText(2, 1, QStringLiteral("alma"));
    book.InsertSheets(2, 1);
    book.SetSheetName(2, QStringLiteral("Második"));
    book.SetSheet(1);
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        book.SetFormula(3, 3, text);
    } catch (const EBorvikaException&) {
        return 0; // refused: the engine never saw it
    }
    book.SetFormula(4, 3, QStringLiteral("C3+1"));
    (void)book.Text(3, 3);
    (void)book.Text(4, 3);
    book.SetNumber(1, 1, 3);
    (void)book.Text(4, 3);
    book.InsertRange(1, 1, 1, 1, SheetShiftRows);
    (void)book.Text(5, 3);
    book.ClearRange(4, 3, 5, 3, SheetClearAll);
    (void)book.Text(4, 3);
    return 0;
}
