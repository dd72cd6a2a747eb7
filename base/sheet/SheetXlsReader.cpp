// Reads an old binary workbook (.xls, BIFF in a compound document) through
// FreeXL into a fresh workbook: the sheets with their names and the values of
// their cells. Formats, formulas and widths are not read; a formula cell
// brings its last computed value, a date its text "yyyy-mm-dd".
#include "base/sheet/SheetFiles.h"

#include "base/core/Exceptions.h"
#include "base/core/TRst.h"
#include "base/sheet/TF1Book6.h"

#include <QFile>

#include <freexl.h>

#include <memory>

namespace {

[[noreturn]] void Unreadable(int status)
{
    throw EBorvikaException(
        Tr(QStringLiteral("rsSheetXlsError=Az xls munkafüzet nem olvasható be (hibakód: %1).")).arg(status));
}

// The FreeXL calls below report failure only by their return value; passing it through here turns
// each failure into an exception.
void Check(int status)
{
    if (status != FREEXL_OK)
        Unreadable(status);
}

struct TCloseWorkbook {
    void operator()(const void* handle) const { freexl_close(handle); }
};

} // namespace

void TSheetXlsReader::Load(const QString& path, TF1Book6& book)
{
    const void* opened = nullptr;
    const int status = freexl_open(QFile::encodeName(path).constData(), &opened);
    // The handle is taken over before the status is checked, so that whatever a failed open left
    // in it is closed too. A null handle is not passed to freexl_close.
    const std::unique_ptr<const void, TCloseWorkbook> handle(opened);
    Check(status);
    unsigned int value = 0;
    // Asked before any sheet is read, so a protected workbook gets its own message and not a
    // general error code.
    Check(freexl_get_info(handle.get(), FREEXL_BIFF_PASSWORD, &value));
    if (value == FREEXL_BIFF_OBFUSCATED)
        throw EBorvikaException(
            Tr(QStringLiteral("rsSheetXlsProtected=A munkafüzet jelszóval védett, ez a program nem tudja beolvasni.")));
    unsigned int sheetCount = 0;
    Check(freexl_get_info(handle.get(), FREEXL_BIFF_SHEET_COUNT, &sheetCount));
    // The count is checked before the book's sheets are cleared, so a workbook refused up to here
    // leaves the book as it was. At least one sheet is required because the first becomes the
    // current one at the end.
    if (sheetCount < 1 || sheetCount > unsigned(TF1Book6::kMaxSheets))
        throw EBorvikaException(Tr(QStringLiteral("rsSheetTooMany=Egy munkafüzetben legfeljebb %1 munkalap lehet."))
                                    .arg(TF1Book6::kMaxSheets));
    book.sheets_.clear();
    for (unsigned short s = 0; s < sheetCount; ++s) {
        auto data = std::make_unique<TSheetData>();
        const char* name = nullptr;
        Check(freexl_get_worksheet_name(handle.get(), s, &name));
        data->Name = QString::fromUtf8(name);
        // The dimensions and cell values are read from the active sheet, so the selection must
        // come before both.
        Check(freexl_select_active_worksheet(handle.get(), s));
        unsigned int rows = 0;
        unsigned short columns = 0;
        Check(freexl_worksheet_dimensions(handle.get(), &rows, &columns));
        if (columns > TF1Book6::kMaxCol)
            throw EBorvikaException(
                Tr(QStringLiteral("rsSheetXlsxTooWide=A(z) %1 munkalap több mint %2 oszlopot használ; ekkora munkalapot ez a program nem kezel."))
                    .arg(data->Name)
                    .arg(TF1Book6::kMaxCol));
        for (unsigned int r = 0; r < rows; ++r) {
            for (unsigned short c = 0; c < columns; ++c) {
                FreeXL_CellValue cell{};
                Check(freexl_get_cell_value(handle.get(), r, c, &cell));
                // FreeXL counts rows and columns from 0, the sheet model from 1: its cell (0, 0)
                // becomes row 1, column 1.
                const int row = int(r) + 1, col = int(c) + 1;
                switch (cell.type) {
                case FREEXL_CELL_INT:
                case FREEXL_CELL_DOUBLE: {
                    TSheetCell& target = data->Obtain(row, col);
                    target.Kind = TSheetCellKind::Number;
                    target.Number = cell.type == FREEXL_CELL_INT ? cell.value.int_value : cell.value.double_value;
                    break;
                }
                // FreeXL hands over dates and times as formatted text in text_value, so they share
                // the path of the strings and become text cells.
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                case FREEXL_CELL_TIME: {
                    TSheetCell& target = data->Obtain(row, col);
                    target.Kind = TSheetCellKind::Text;
                    target.SetText(QString::fromUtf8(cell.value.text_value));
                    break;
                }
                // Empty cells and other kinds never reach Obtain, so no cell is made for them.
                default:
                    break;
                }
            }
        }
        data->ColWidths.assign(TF1Book6::kMaxCol, -1);
        // The cells were put straight into the sheet data, so the bounds are counted once after
        // the last of them.
        data->RecountBounds();
        // A sheet joins the book only when it is complete; if a read throws halfway, its data is
        // freed with the pointer.
        book.sheets_.push_back(std::move(data));
    }
    book.sheet_ = 0;
}
