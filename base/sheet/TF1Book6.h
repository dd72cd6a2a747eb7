// TF1Book6: the suite's spreadsheet workbook. Every report sheet is written
// into one (through the report-sheet writer), shown by TSheetView, printed,
// and saved as our own workbook file, xlsx, tab-separated text or HTML.
//
// Rows, columns and sheets are 1-based. Properties of "the cell" (Entry, Text,
// Formula, Number, FontName, NumberFormat, ...) read the active cell (Row,
// Col); setting a format applies it to every cell of every selected range.
// Setting Row or Col moves the active cell and makes it the selection.
//
// Thread rule: a workbook is used by one thread at a time. A worker thread may
// fill a workbook that no view shows yet; once a TSheetView shows it, only the
// window thread touches it (workers hand their calls to the window thread by
// queued calls), unless the window thread hands the whole workbook to a worker
// with SetWrittenElsewhere: until it takes it back the listener hears nothing
// and a view reads nothing of it. Change listeners run on the thread that made
// the change.
//
// Formulas are kept as entered and computed by libixion; results are brought
// up to date before any formula value is read.
#pragma once

#include "base/sheet/SheetData.h"
#include "base/sheet/SheetStyle.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QImage;
class TSheetCalc;
struct TSheetMove;

// File types of Read and Write.
enum TSheetFileType : int {
    SheetFileNative = 1,       // the suite's own workbook format (holds everything)
    SheetFileTabbedText = 3,   // tab-separated entries (formulas with "=")
    SheetFileTabbedValues = 6, // tab-separated displayed values
    SheetFileHtml = 9,         // one table of the used area (read: the page's first table, values only)
    SheetFileXlsx = 11,        // xlsx workbook
};

enum TSheetClearType : int { SheetClearFormats = 1, SheetClearValues = 2, SheetClearAll = 3 };
enum TSheetShiftType : int { SheetShiftHorizontal = 1, SheetShiftVertical = 2, SheetShiftRows = 3, SheetShiftCols = 4 };

// Change kinds told to the listener (a view); several may come at once.
enum TSheetChange : int {
    SheetChangeCells = 1,
    SheetChangeLayout = 2, // widths, heights, breaks, view settings
    SheetChangeSheets = 4, // sheets added, removed, renamed or switched
    SheetChangeSelection = 8,
    SheetChangeWriter = 16, // the workbook was handed to a worker or taken back
    SheetChangeGone = 32,   // the workbook is being destroyed: its view lets go of it
};

// A computed or constant value of a cell.
struct TSheetValue {
    enum class Kind { Empty, Number, Text, Error } Type = Kind::Empty;
    double Number = 0;
    QString Text;
};

class TF1Book6 {
public:
    static constexpr int kMaxRow = 1048576;
    static constexpr int kMaxCol = 255;
    static constexpr int kMaxSheets = 255;

    TF1Book6();
    ~TF1Book6();
    TF1Book6(const TF1Book6&) = delete;
    TF1Book6& operator=(const TF1Book6&) = delete;

    // --- Active cell and bounds ------------------------------------------
    int Row() const { return Cur().ActiveRow; }
    int Col() const { return Cur().ActiveCol; }
    void SetRow(int row);
    void SetCol(int col);
    void SetActiveCell(int row, int col);
    int LastRow() const;
    int LastCol() const;
    int MaxRow() const { return kMaxRow; }
    int MaxCol() const { return kMaxCol; }

    // --- Cell contents ----------------------------------------------------
    // Entry: a formula with its leading "=", or the constant as typed. Setting
    // it parses the text: "=" starts a formula, a number in the desktop's or
    // the neutral notation becomes a number, anything else a text; an empty
    // text empties the cell (its format stays).
    QString Entry() const;
    QString Entry(int row, int col) const;
    void SetEntry(const QString& entry);
    void SetEntry(int row, int col, const QString& entry);
    // Text: the displayed text (the value through the number format).
    // Setting it stores a text constant as given.
    QString Text() const;
    QString Text(int row, int col) const;
    void SetText(const QString& text);
    void SetText(int row, int col, const QString& text);
    // Formula: the formula without "=" (or the constant's entry); setting it
    // takes a formula with or without the leading "=".
    QString Formula() const;
    QString Formula(int row, int col) const;
    void SetFormula(const QString& formula);
    void SetFormula(int row, int col, const QString& formula);
    double Number() const;
    double Number(int row, int col) const;
    void SetNumber(double value);
    void SetNumber(int row, int col, double value);
    TSheetValue Value(int row, int col) const;
    TSheetCellKind CellKind(int row, int col) const
    {
        const TSheetCell* cell = Cur().Find(row, col);
        return cell ? cell->Kind : TSheetCellKind::Empty;
    }
    // For a writer that knows a cell's content and format at once (the
    // report writer): stores both and makes the cell the active one, as the
    // active cell, the content and the format calls in turn would. styleId is
    // an id of Styles(); the text must not be empty.
    void PutCell(int row, int col, double number, uint32_t styleId);
    void PutCell(int row, int col, const QString& text, uint32_t styleId);
    // A cell of PutCells: a number, or the text Text points to (not empty).
    // Its maker sets every field: a listing's row buffer is not cleared first.
    struct TPut {
        int Col;
        uint32_t Style;
        double Number;
        const QString* Text;
    };
    // The cells of one row, in column order, as PutCell of each in turn, then
    // activeCol of the row the active cell: a listing's row in one pass.
    void PutCells(int row, const TPut* cells, size_t count, int activeCol);
    // The id in Styles() of the cell's format.
    uint32_t CellStyleId(int row, int col) const
    {
        const TSheetCell* cell = Cur().Find(row, col);
        return cell ? cell->Style : 0;
    }
    void Recalc();

    // --- Formats of the selection (read from the active cell) -------------
    QString NumberFormat() const;
    void SetNumberFormat(const QString& format);
    // The number format with the desktop's decimal and group separators.
    QString NumberFormatLocal() const;
    void SetNumberFormatLocal(const QString& format);

    QString FontName() const;
    double FontSize() const;
    bool FontBold() const;
    bool FontItalic() const;
    bool FontUnderline() const;
    bool FontStrikeout() const;
    int FontColor() const;
    void SetFontName(const QString& name);
    void SetFontSize(double size);
    void SetFontBold(bool on);
    void SetFontItalic(bool on);
    void SetFontUnderline(bool on);
    void SetFontStrikeout(bool on);
    void SetFontColor(int color);
    // An empty name, a size or flag or colour of -1 leave that part unchanged.
    void SetFont(const QString& name, double size, int bold, int italic, int underline,
                 int strikeout, int color);

    // Line styles of the outline of each selected range and of the four
    // edges of every cell in it; -1 leaves a part (style or colour) unchanged,
    // shade -1 too.
    void SetBorder(int outline, int left, int right, int top, int bottom, int shade,
                   int outlineColor, int leftColor, int rightColor, int topColor,
                   int bottomColor);
    void SetPattern(int pattern, int foreColor, int backColor);
    void GetPattern(int& pattern, int& foreColor, int& backColor) const;
    // -1 leaves a part unchanged (word wrap: 0 off, 1 on).
    void SetAlignment(int hAlign, int wordWrap, int vAlign, int orientation);
    int HAlign() const;
    int VAlign() const;
    bool WordWrap() const;
    void SetProtection(bool locked, bool hidden);
    const TSheetStyle& CellStyle(int row, int col) const;
    TSheetStyle ResolvedStyle(int row, int col) const; // default font filled in

    // --- Selection -------------------------------------------------------
    int SelectionCount() const;
    // Range n (0-based); false when there is no such range.
    bool GetSelection(int n, int& row1, int& col1, int& row2, int& col2) const;
    void SetSelection(int row1, int col1, int row2, int col2);
    void AddSelection(int row1, int col1, int row2, int col2);
    int SelStartRow() const;
    int SelEndRow() const;
    int SelStartCol() const;
    int SelEndCol() const;

    // --- Columns, rows, page breaks ---------------------------------------
    // 0: widths in 1/256 of the default font's digit width; 1: twips.
    int ColWidthUnits() const { return colWidthUnits_; }
    void SetColWidthUnits(int units);
    int ColWidth(int col) const;
    int ColWidthTwips(int col) const;
    void SetColWidth(int col, int width);
    void SetColWidth(int col1, int col2, int width, bool defaultWidth);
    int DefaultColWidth() const;
    void SetDefaultColWidth(int width);
    int RowHeight(int row) const; // twips
    void SetRowHeight(int row, int twips);
    void SetRowHeight(int row1, int row2, int twips, bool defaultHeight);
    int DefaultRowHeight() const;
    // Sets rows row1 to row2 to the height their contents in col1 to col2 need.
    void SetRowHeightAuto(int row1, int col1, int row2, int col2);
    void AddRowPageBreak(int row);
    void RemoveRowPageBreak(int row);
    std::vector<int> RowPageBreaks() const;

    // --- Editing ----------------------------------------------------------
    void ClearRange(int row1, int col1, int row2, int col2, int clearType);
    void EditClear(int clearType);
    void EditInsert(int shiftType);
    void EditDelete(int shiftType);
    void InsertRange(int row1, int col1, int row2, int col2, int shiftType);
    void DeleteRange(int row1, int col1, int row2, int col2, int shiftType);
    // Tab-separated values of the first selected range, lines ended by CR LF;
    // setting places the values as entries from the active cell down and right.
    QString ClipValues() const;
    void SetClipValues(const QString& values);
    // The desktop clipboard (window thread only; needs a QGuiApplication).
    void EditCopy();
    void EditCut();
    void EditPaste();
    // Searches the current sheet after the active cell, row by row, wrapping
    // round; a hit becomes the active cell.
    bool Find(const QString& text, bool matchCase = false, bool wholeCell = false);
    // Sorts the range by rows (or by columns); keys are absolute column (row)
    // numbers, negative for descending order. Numbers come before texts,
    // empty keys last; equal keys keep their order. Formulas move with their
    // lines as if copied there.
    void Sort(int row1, int col1, int row2, int col2, bool byRows, const std::vector<int>& keys);
    // Copies cells with their formats from another workbook's current sheet;
    // relative references of copied formulas move along.
    void CopyRange(int row1, int col1, int row2, int col2, const TF1Book6& source, int srcRow1,
                   int srcCol1, int srcRow2, int srcCol2);
    void CopyAll(const TF1Book6& source);

    // --- Sheets -----------------------------------------------------------
    int Sheet() const { return sheet_ + 1; }
    void SetSheet(int sheet);
    int NumSheets() const { return int(sheets_.size()); }
    void SetNumSheets(int count);
    QString SheetName(int sheet) const;
    void SetSheetName(int sheet, const QString& name);
    void InsertSheets(int sheet, int count);
    void DeleteSheets(int sheet, int count);
    const TSheetData& SheetData(int sheet) const { return *sheets_.at(sheet - 1); }
    const TSheetData& CurrentSheetData() const { return *sheets_[sheet_]; }
    const TSheetStylePool& Styles() const { return styles_; }

    QString DefaultFontName() const { return defaultFontName_; }
    double DefaultFontSize() const { return defaultFontSize_; }
    void SetDefaultFont(const QString& name, double size);
    void SetDefaultFontSize(double size);

    // --- Pictures (CurrentSheetData().Pictures) ---------------------------
    // Places the picture at the active cell of the current sheet, at its own size.
    void InsertPicture(const QImage& image);
    // The same for a picture file of any format the platform reads; a file
    // that cannot be read raises EBorvikaException.
    void InsertPictureFile(const QString& path);

    // --- Files ------------------------------------------------------------
    // Writes the workbook in the file type; the file name is kept as given.
    // Failures raise EBorvikaIOException; nothing of the model changes.
    void Write(const QString& path, int fileType);
    // Reads a workbook, telling its type by its contents (an HTML page by its
    // extension or its opening tag); returns the type.
    // An unreadable file raises EBorvikaException and leaves the model as it was.
    int Read(const QString& path);
    QByteArray WriteToBlob() const;
    void ReadFromBlob(const QByteArray& image);

    // --- Print settings of the current sheet ------------------------------
    TSheetPageSetup PageSetup() const { return CurrentSheetData().PageSetup; }
    void SetPageSetup(const TSheetPageSetup& setup);
    double PrintLeftMargin() const { return PageSetup().PrintLeftMargin; }
    double PrintRightMargin() const { return PageSetup().PrintRightMargin; }
    double PrintTopMargin() const { return PageSetup().PrintTopMargin; }
    double PrintBottomMargin() const { return PageSetup().PrintBottomMargin; }
    double PrintHeaderMargin() const { return PageSetup().PrintHeaderMargin; }
    double PrintFooterMargin() const { return PageSetup().PrintFooterMargin; }
    QString PrintHeader() const { return PageSetup().PrintHeader; }
    QString PrintFooter() const { return PageSetup().PrintFooter; }
    bool PrintGridLines() const { return PageSetup().PrintGridLines; }
    bool PrintHCenter() const { return PageSetup().PrintHCenter; }
    bool PrintVCenter() const { return PageSetup().PrintVCenter; }
    bool PrintLandscape() const { return PageSetup().PrintLandscape; }
    QString PrintArea() const { return PageSetup().PrintArea; }
    void SetPrintLeftMargin(double inches);
    void SetPrintRightMargin(double inches);
    void SetPrintTopMargin(double inches);
    void SetPrintBottomMargin(double inches);
    void SetPrintHeaderMargin(double inches);
    void SetPrintFooterMargin(double inches);
    void SetPrintHeader(const QString& text);
    void SetPrintFooter(const QString& text);
    void SetPrintGridLines(bool on);
    void SetPrintHCenter(bool on);
    void SetPrintVCenter(bool on);
    void SetPrintLandscape(bool on);
    // A range such as "A1:F40"; empty prints the used area. A text that is no
    // range raises EBorvikaException.
    void SetPrintArea(const QString& area);
    // The print area as a range, or the used area when none is set.
    TSheetRange PrintRange() const;

    // --- View settings ----------------------------------------------------
    // Per sheet:
    bool ShowGridLines() const { return CurrentSheetData().ShowGridLines; }
    bool ShowColHeading() const { return CurrentSheetData().ShowColHeading; }
    bool ShowRowHeading() const { return CurrentSheetData().ShowRowHeading; }
    int BackColor() const { return CurrentSheetData().BackColor; }
    int HdrWidth() const { return CurrentSheetData().HdrWidth; }
    int FixedRows() const { return CurrentSheetData().FixedRows; }
    int FixedCols() const { return CurrentSheetData().FixedCols; }
    int TopRow() const { return CurrentSheetData().TopRow; }
    int LeftCol() const { return CurrentSheetData().LeftCol; }
    void SetShowGridLines(bool on);
    void SetShowColHeading(bool on);
    void SetShowRowHeading(bool on);
    void SetBackColor(int color);
    void SetHdrWidth(int twips);
    void SetFixedRows(int rows);
    void SetFixedCols(int cols);
    void SetTopLeft(int topRow, int leftCol);
    // Per workbook:
    bool EnableProtection() const { return view_.EnableProtection; }
    bool AllowDelete() const { return view_.AllowDelete; }
    bool AllowMoveRange() const { return view_.AllowMoveRange; }
    bool AllowFillRange() const { return view_.AllowFillRange; }
    bool ShowLockedCellsError() const { return view_.ShowLockedCellsError; }
    bool ShowSelections() const { return view_.ShowSelections; }
    bool ShowEditBar() const { return view_.ShowEditBar; }
    bool ShowEditBarCellRef() const { return view_.ShowEditBarCellRef; }
    int ShowTabs() const { return view_.ShowTabs; }
    bool ShowHScrollBar() const { return view_.ShowHScrollBar; }
    bool ShowVScrollBar() const { return view_.ShowVScrollBar; }
    bool ScrollToLastRC() const { return view_.ScrollToLastRC; }
    int BorderStyle() const { return view_.BorderStyle; }
    int ExtraColor() const { return view_.ExtraColor; }
    int ViewScale() const { return view_.ViewScale; }
    bool Repaint() const { return view_.Repaint; }
    void SetEnableProtection(bool on);
    void SetAllowDelete(bool on);
    void SetAllowMoveRange(bool on);
    void SetAllowFillRange(bool on);
    void SetShowLockedCellsError(bool on);
    void SetShowSelections(bool on);
    void SetShowEditBar(bool on);
    void SetShowEditBarCellRef(bool on);
    void SetShowTabs(int tabs); // 0 none, 1 bottom
    void SetShowHScrollBar(bool on);
    void SetShowVScrollBar(bool on);
    void SetScrollToLastRC(bool on);
    void SetBorderStyle(int style);
    void SetExtraColor(int color);
    void SetViewScale(int percent);
    // Off: no change reaches the listener; switching it on again tells all.
    void SetRepaint(bool on);
    // With protection on, a locked cell takes no typing in the view.
    bool CellLocked(int row, int col) const;

    bool Modified() const { return modified_; }
    void SetModified(bool on) { modified_ = on; }
    qint64 Tag() const { return tag_; }
    void SetTag(qint64 tag) { tag_ = tag; }

    using ChangeListener = std::function<void(int changes)>;
    void SetChangeListener(ChangeListener listener) { listener_ = std::move(listener); }

    // Called on the thread that owns the workbook (the window thread) before a
    // worker starts writing it and after that worker has ended. Meanwhile no
    // change reaches the listener, so nothing runs on the view from the
    // worker; both calls tell the listener SheetChangeWriter (taking it back
    // tells all), so a view lets go of the workbook and takes it again.
    void SetWrittenElsewhere(bool on);
    bool WrittenElsewhere() const { return writtenElsewhere_; }

    // For the files and the view: the displayed text and the value of a cell
    // of any sheet (sheetIndex 0-based), and the digit width of the default
    // font that character widths count in.
    QString DisplayText(int sheetIndex, int row, int col) const;
    TSheetValue CellValue(int sheetIndex, int row, int col) const;
    int CharWidthTwips() const;

private:
    friend class TSheetNativeFile;
    friend class TSheetXlsxReader;
    friend class TSheetXlsReader;
    friend class TSheetCalc;

    struct ViewFlags {
        bool EnableProtection = false;
        bool AllowDelete = true;
        bool AllowMoveRange = true;
        bool AllowFillRange = true;
        bool ShowLockedCellsError = true;
        bool ShowSelections = true;
        bool ShowEditBar = false;
        bool ShowEditBarCellRef = true;
        int ShowTabs = 1;
        bool ShowHScrollBar = true;
        bool ShowVScrollBar = true;
        bool ScrollToLastRC = false;
        int BorderStyle = 1;
        int ExtraColor = 0xC0C0C0;
        int ViewScale = 100;
        bool Repaint = true;
    };

    TSheetData& Cur() { return *sheets_[sheet_]; }
    const TSheetData& Cur() const { return *sheets_[sheet_]; }
    // Inline: every cell written passes here.
    void CheckCell(int row, int col) const
    {
        if (row < 1 || row > kMaxRow || col < 1 || col > kMaxCol)
            ThrowBadCell(row, col);
    }
    [[noreturn]] static void ThrowBadCell(int row, int col);
    // The one cell as the active cell and the selection, in place.
    static void SelectCell(TSheetData& sheet, int row, int col)
    {
        sheet.ActiveRow = row;
        sheet.ActiveCol = col;
        const TSheetRange cell{row, col, row, col};
        if (sheet.Selection.size() == 1)
            sheet.Selection.front() = cell;
        else
            sheet.Selection.assign(1, cell);
    }
    void CheckSheet(int sheet) const;
    void WriteFile(const QString& path, int fileType);
    static bool IsValidSheetName(const QString& name);
    void StoreCell(int sheetIndex, int row, int col, TSheetCellKind kind, double number,
                   const QString& text);
    void CellTouched(int sheetIndex, int row, int col);
    void PutCell(int row, int col, TSheetCellKind kind, double number, const QString& text, uint32_t styleId);
    void ApplyToSelection(const std::function<void(TSheetStyle&)>& change);
    void ApplyToRange(const TSheetRange& range, const std::function<void(TSheetStyle&)>& change);
    // Gives every cell of the selection the format newIdOf(its format id).
    void MapSelectionStyles(const std::function<uint32_t(uint32_t)>& newIdOf);
    void MapRangeStyles(const TSheetRange& range, const std::function<uint32_t(uint32_t)>& newIdOf);
    void Changed(int changes, bool modifies = true);
    void StructureChanged(int changes);
    // Whether PutCells filled the row of the current sheet, from empty, with
    // cells of one line in the default font only, and nothing changed since.
    bool RowKnownPlain(int row) const
    {
        return plainRow_.Stamp == changeStamp_ && plainRow_.Sheet == sheet_ && plainRow_.Row == row;
    }
    void CountFormulas();
    QString UniqueSheetName() const;
    void MoveCells(int sheetIndex, const TSheetRange& area, int rowShift, int colShift);
    void MoveFormulaReferences(const TSheetMove& move);
    void Reset();
    void SwapContents(TF1Book6& other);
    void ChangeSetup(const std::function<void(TSheetPageSetup&)>& change);
    void ChangeSheetView(const std::function<void(TSheetData&)>& change);
    void ChangeView(const std::function<void(ViewFlags&)>& change);

    std::vector<std::unique_ptr<TSheetData>> sheets_;
    int sheet_ = 0;
    TSheetStylePool styles_;
    QString defaultFontName_ = QStringLiteral("Arial");
    double defaultFontSize_ = 10;
    int colWidthUnits_ = 0;
    ViewFlags view_;
    bool modified_ = false;
    // Counts every change: what is known of the workbook at one count holds
    // while the count stays.
    uint64_t changeStamp_ = 0;
    struct TPlainRow {
        int Sheet = -1;
        int Row = 0;
        uint64_t Stamp = 0;
    };
    TPlainRow plainRow_;
    qint64 tag_ = 0;
    int formulaCount_ = 0;
    ChangeListener listener_;
    bool writtenElsewhere_ = false;
    std::unique_ptr<TSheetCalc> calc_;
};

// Column letters and cell names: CellName(5, 28) is "AB5".
QString SheetColumnName(int col);
QString SheetCellName(int row, int col);
// Parses "AB5" or "$AB$5"; false when the text is no cell name.
bool SheetParseCellName(const QString& text, int& row, int& col);
// The formula with its references to sheet oldName written for newName.
QString SheetRenameSheetInFormula(const QString& formula, const QString& oldName, const QString& newName);
// Parses "A1:C5" or a single cell; false when the text is no range.
bool SheetParseRange(const QString& text, TSheetRange& range);
