// TF1Pri: the report-sheet writer through which every listing writes its
// output into a workbook. It keeps the current output row (the workbook's
// active row), counts rows per printed page and pages per sheet, breaks pages
// and sheets, writes the standard three-row page head, formats cells by cell
// kind and styles bands of rows with the list palette.
//
// The writer does not own the workbook. It touches only the model, so a
// worker thread may run a whole listing through it while no view shows the
// workbook yet. Rows, columns and counts are 1-based.
//
// Cell kinds: 0 number "##0"; 1 the same left-aligned; 2 text "mm/dd";
// 3 text "yy/mm/dd"; 4 number with the decimals the text shows (group
// separators); 5 number with two decimals; 6 text left; 7 text right;
// 8 text centred; 10 whole number with group separators; 12 number with the
// decimals argument; 100 to 255 a formula with the format of kind - 100; any
// other a number without a format change.
#pragma once

#include <QHash>
#include <QLocale>
#include <QSet>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

class TF1Book6;

class TF1Pri {
public:
    static constexpr int kMaxColumns = 255;
    static constexpr int kSheetRowLimit = 65436;

    using NewPageHandler = std::function<void()>;
    using FooterProcedure = void (*)(void* userData);

    // widths: comma-separated column widths in characters. Raises
    // EBorvikaException "F1Pri: Printer error" when the page margins are unusable.
    TF1Pri(TF1Book6& book, NewPageHandler onNewPage, const QString& widths, bool paginate,
           void* userData = nullptr, FooterProcedure footerProc = nullptr, int footerRows = 0);
    // Names the current sheet (see NameFinishedSheet).
    virtual ~TF1Pri();
    TF1Pri(const TF1Pri&) = delete;
    TF1Pri& operator=(const TF1Pri&) = delete;

    // --- Public state ------------------------------------------------------
    TF1Book6* Book;
    NewPageHandler OnNewPage;
    FooterProcedure FooterProc;
    void* UserData;
    uint16_t RowsOnPage = 1;
    uint16_t ColCount = 0;
    int32_t PageCount = 0;
    uint8_t FooterRows = 0;
    bool InFooter = false;
    // Name of finished sheets: empty automatic, "NOT" keeps the sheet's name.
    QString SheetName;
    uint16_t RowsPerPage = 0;
    std::array<uint16_t, kMaxColumns + 1> ColWidths{}; // [1..255]
    bool Paginate;

    // --- Cells of the current row -----------------------------------------
    void WriteCellEx(int col, const QString& text, int kind, int fontStyle, int decimals);
    void WriteCell(int col, const QString& text, int kind) { WriteContent(col, 0, text, kind, 0); }
    void WriteInt(int col, int32_t value, int kind);
    void WriteFloat(int col, int decimals, double value, int kind);
    // A cell of WriteCells, taken as WriteInt, WriteFloat or WriteCell takes it.
    struct TRowCell {
        static TRowCell Int(int col, int32_t value, int kind) { return {col, kind, double(value), -1, nullptr}; }
        static TRowCell Float(int col, int decimals, double value, int kind)
        {
            return {col, kind, value, decimals < 0 ? 0 : decimals, nullptr};
        }
        // The text must live until WriteCells returns.
        static TRowCell Cell(int col, const QString& text, int kind) { return {col, kind, 0, 0, &text}; }
        int Col;
        int Kind;
        double Value;
        int Decimals; // -1 a whole number
        const QString* Text;
    };
    // The cells of the current row in column order, as the single calls in
    // turn would write them: a listing's item row, whose formats the rows
    // before made, goes into the row in one pass.
    void WriteCells(std::span<const TRowCell> cells);
    void WriteShortDate(int col, uint8_t yy, uint8_t mm, uint8_t dd, int kind);
    void WriteLongDate(int col, uint8_t cc, uint8_t yy, uint8_t mm, uint8_t dd, int kind);
    void WriteCenteredAcross(int firstCol, int lastCol, const QString& text);
    // Segments separated by "|"; extra "|" widen a centred segment; letters
    // "l", "r", "c" per segment (missing letters centre).
    void WriteRow(int firstCol, const QString& texts, const QString& letters);

    // --- Rows, pages, sheets ----------------------------------------------
    // Never raises: a failure is answered by two beeps.
    void NewLine();
    void NewPage(bool newSheet);
    void SetColumnWidths(const QString& widths);
    void WritePageHeader(const QString& title, const QString& listCode);
    // At 255 sheets shows "Too many sheets" and adds nothing.
    void AddSheet(const QString& name);
    void CopySheetLayout(int fromSheet, int toSheet);
    void SetSheetName(int index, const QString& name);

    // --- Styles of ranges --------------------------------------------------
    void ShadeRange(int firstCol, int colCount, int firstRow, int rowCount, int pattern,
                    int foreColor, int backColor);
    // An empty name, a negative size or colour leave that part unchanged.
    void SetRangeFont(int firstCol, int colCount, int firstRow, int rowCount, const QString& fontName,
                      int fontSize, int fontColor, bool bold);
    void RuleLine(int firstCol, int lastCol, int lineStyle, int color);
    void DrawBox(int firstCol, int colCount, int firstRow, int rowCount);
    void StyleInfoRows(int firstCol, int colCount, int firstRow, int rowCount);
    void StyleColumnHeader(int firstCol, int colCount, int firstRow, int rowCount);
    void StyleTotalRow(int firstCol, int colCount, int firstRow, int rowCount);
    void StyleGrandTotalRow(int firstCol, int colCount, int firstRow, int rowCount);
    void StyleHighlight(int firstCol, int colCount, int firstRow, int rowCount, bool boxed);
    void ApplyUserStyle(int styleIndex, int firstCol, int colCount, int firstRow, int rowCount);

    // --- Measures ------------------------------------------------------------
    // Pixel width of the text in the palette's default font.
    int TextWidth(const QString& text) const;
    int ColumnTextWidth(int col) const;

    // "2005. Január 1. - Március 31.": the century of the business year; a
    // negative from-year leaves the first year out; the to-year only when it differs.
    static QString FormatPeriodText(int fromYear, int fromMonth, int fromDay, int toYear, int toMonth,
                                    int toDay);

private:
    int Row() const;
    void ComputeRowsPerPage();
    void NameFinishedSheet(const QString& automaticName);
    // Makes the column current and sets the font style when the cell has another.
    void StartCell(int col, int fontStyle);
    void WriteContent(int col, int fontStyle, const QString& text, int kind, int decimals);
    // A number or a text that is not empty, with the font style and the format
    // of its kind, in the current row.
    void PutNumber(int col, int fontStyle, double value, int kind, int decimals, int shownDecimals);
    void PutText(int col, int fontStyle, const QString& text, int kind);
    void WriteOne(const TRowCell& cell);
    // The format a cell gets over the one it has is the same for every cell
    // of that format, kind and font style: the general calls make it once,
    // the cells after take it kept. The key is 0 when it cannot be kept.
    uint64_t FormatKey(int col, int fontStyle, int kind, int decimals, int shownDecimals);
    bool KeptFormat(int col, uint64_t key, uint32_t& styleId);
    void KeepFormat(int col, uint64_t key);
    // shownDecimals: the digits after the decimal point of the number's text,
    // -1 without a decimal point (kind 4 formats by them).
    void ApplyKindFormat(int kind, int decimals, int shownDecimals);
    int ShownDecimals(const QString& text) const;
    // The text as written before, when it was: a listing repeats few texts on
    // many rows (numbers, dates, accounts), and cells sharing one text need
    // no memory of their own, which a long listing pays for by the page.
    // The text kept in the column's slot, so valid until the column's next
    // text; a text shared already is given back itself, valid while it lives
    // (inline: a listing's texts mostly are).
    const QString& KeptText(int col, const QString& text)
    {
        return text.isDetached() ? KeptOwnText(col, text) : text;
    }
    const QString& KeptOwnText(int col, const QString& text);
    void TakeLocaleFormats();
    // "#,##0" with the decimals, in the neutral form.
    const QString& GroupedDecimalsFormat(int decimals);
    // Runs a change on a range and puts the selection back, also on failure.
    void OnRange(int firstCol, int colCount, int firstRow, int rowCount, const std::function<void()>& change);
    void BlueGrid();

    // The desktop's separators and the number formats built from them, looked
    // up when the writer is made: asking the locale for every number cell
    // costs more than writing the cell, and a run writes under one locale.
    QLocale locale_;
    QChar decimalPoint_;
    QChar groupSeparator_;
    QString groupedWholeFormat_;  // kinds 4 without decimals and 10
    QString twoDecimalsFormat_;   // kind 5
    std::vector<QString> groupedDecimalsFormats_; // by decimals, made on first use
    bool plainNumbersNeutral_ = false; // the desktop reads "-1234.5" in its notation as the neutral one
    static constexpr qsizetype kKeptTexts = 8192;
    QSet<QString> keptTexts_;
    std::array<QString, kMaxColumns + 1> columnTexts_; // the last text written in each column
    static constexpr uint32_t kNewTextsBeforeSampling = 64;
    std::array<uint32_t, kMaxColumns + 1> columnNewTexts_{}; // new texts in a row, by column
    struct TKeptFormat {
        uint64_t key = 0;
        uint32_t styleId = 0;
    };
    std::array<TKeptFormat, kMaxColumns + 1> columnFormats_; // the last of each column
    static constexpr qsizetype kKeptFormats = 4096;
    QHash<uint64_t, uint32_t> keptFormats_;
    // The workbook and the generation of its format pool the kept ids belong to.
    const TF1Book6* formatsBook_ = nullptr;
    uint64_t formatsGeneration_ = 0;
};
