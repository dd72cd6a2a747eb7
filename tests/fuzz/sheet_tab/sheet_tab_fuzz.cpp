// A tab-separated text file read into a workbook, every cell's value shown.
#include "base/core/Exceptions.h"
#include "base/sheet/SheetFiles.h"
#include "base/sheet/TF1Book6.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TF1Book6 book;
    try {
        TSheetTextFile::LoadTabbed(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), book);
    } catch (const EBorvikaException&) {
        return 0;
    }
    const TSheetData& sheet = book.SheetData(1);
    for (int r = 0; r < int(sheet.Rows.size()); ++r)
        for (const TSheetCell& cell : sheet.Rows[r].Cells)
            (void)book.Text(r + 1, cell.Col);
    (void)TSheetTextFile::SaveTabbed(book, true);
    return 0;
}
