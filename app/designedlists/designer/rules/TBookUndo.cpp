/*
 * Keeps what an edit changes and plays it back. Each recording method pushes a record on the front
 * of records_ through Add and fills in just the fields its kind needs. Undo hands the front record
 * to Restore, whose switch reads those same fields, so the recording of a kind and its branch
 * there must change together. Saved cells are written and read in one order, row by row, with no
 * positions stored beside them. Formats are read and set through the active cell or the selection,
 * so both directions move it.
 */
#include "app/designedlists/designer/rules/TBookUndo.h"

#include "base/core/TRst.h"
#include "base/sheet/TF1Book6.h"

#include <algorithm>

namespace designedlists {

namespace {

// Switches the workbook's repaint off for a restore, and on again however it ends.
class TRepaintOff {
public:
    explicit TRepaintOff(TF1Book6& book) : book_(book) { book_.SetRepaint(false); }
    ~TRepaintOff() { book_.SetRepaint(true); }

private:
    TF1Book6& book_;
};

// Takes no position: it reads whichever cell is active, so the caller moves there first. The
// braced list fills TCellFormat by position and must follow the order of its members.
TCellFormat ReadCellFormat(const TF1Book6& book)
{
    return {ReadBookFont(book), ReadBookBorder(book), ReadBookPattern(book), ReadBookAlignment(book),
            book.NumberFormat()};
}

void SetCellFormat(TF1Book6& book, const TCellFormat& format)
{
    SetBookFont(book, format.Font);
    SetBookBorder(book, format.Border);
    SetBookPattern(book, format.Pattern);
    SetBookAlignment(book, format.Alignment);
    book.SetNumberFormat(format.NumberFormat);
}

} // namespace

// The texts are indexed by the numeric value of the kind, so they must stay in the order of
// TUndoKind: Font is 7 and picks "rsFont=Font". A new kind needs its text at the same place.
QString TBookUndo::KindDescription(TUndoKind kind)
{
    static const char* const texts[] = {
        "rsCut=Kivágás", "rsPaste=Beillesztés", "rsDel=Törlés", "rsInsRow=Sor beszúrás",
        "rsDelRow=Sor törlése", "rsInsCol=Oszlop beszúrása", "rsDelCol=Oszlop törlése", "rsFont=Font",
        "rsBorder=Szegély", "rsPattern=Minta", "rsAlignment=Igazítás", "rsFormat=Formátum",
        "rsTextChange=Szövegváltozás", "rsComplexChange=Összetett módosítás",
    };
    return Tr(QString::fromUtf8(texts[int(kind)]));
}

QString TBookUndo::UndoDescription() const
{
    return records_.empty() ? QString() : KindDescription(records_.front().Kind);
}

TUndoRecord& TBookUndo::Add(TUndoKind kind)
{
    records_.emplace_front();
    records_.front().Kind = kind;
    // With a level of 3 the fourth record pushes the oldest off the back. Zero or a negative level
    // never drops one. Since the level is at least 1 here, the new front record survives and the
    // returned reference stays valid.
    if (undoLevel_ > 0 && int(records_.size()) > undoLevel_)
        records_.pop_back();
    return records_.front();
}

// Cuts the caller's range itself, not a copy, so that RestoreEntries later walks exactly the cells
// whose entries were saved.
void TBookUndo::SaveEntries(TSavedRange& range, bool formats) const
{
    // Whole rows or columns selected save their used part only: the rest of
    // a million rows holds nothing of its own.
    constexpr qint64 kMaxSavedCells = 100000;
    // Counted in 64 bits, because the cells of very large selections would overflow an int.
    if (qint64(range.Row2 - range.Row1 + 1) * (range.Col2 - range.Col1 + 1) > kMaxSavedCells) {
        // The inner max keeps at least the first selected row: rows 500 to 900000 on a sheet used
        // down to row 200 become 500 to 500, not a range that ends before it starts.
        range.Row2 = std::min(range.Row2, std::max(book_->LastRow(), range.Row1));
        range.Col2 = std::min(range.Col2, std::max(book_->LastCol(), range.Col1));
    }
    const int lastRow = range.Row2;
    const int lastCol = range.Col2;
    for (int row = range.Row1; row <= lastRow; ++row)
        for (int col = range.Col1; col <= lastCol; ++col) {
            range.Entries.push_back(book_->Entry(row, col));
            if (formats) {
                // ReadCellFormat looks at the active cell, so each cell is activated in turn.
                // SaveSelection puts the selection back afterwards.
                book_->SetActiveCell(row, col);
                range.Formats.push_back(ReadCellFormat(*book_));
            }
        }
}

void TBookUndo::RestoreEntries(const TSavedRange& range) const
{
    // Runs over the cells in saving order. In a range of rows 5 to 6 and columns 2 to 4, cell (6,
    // 2) is entry 3.
    size_t i = 0;
    for (int row = range.Row1; row <= range.Row2; ++row)
        for (int col = range.Col1; col <= range.Col2; ++col, ++i) {
            book_->SetEntry(row, col, range.Entries[i]);
            // Formats is filled for a complex change alone; for the other kinds this test fails
            // and the formats stay as they are.
            if (i < range.Formats.size()) {
                book_->SetActiveCell(row, col);
                SetCellFormat(*book_, range.Formats[i]);
            }
        }
}

void TBookUndo::SaveSelection(TUndoRecord& record, bool entries, bool formats) const
{
    const int count = book_->SelectionCount();
    std::vector<TSavedRange> ranges;
    for (int n = 0; n < count; ++n) {
        TSavedRange range;
        book_->GetSelection(n, range.Row1, range.Col1, range.Row2, range.Col2);
        ranges.push_back(range);
    }
    // The record gets a copy because SaveEntries may cut its ranges, while the local list keeps
    // the full ones for selecting again.
    record.Ranges = ranges;
    if (entries) {
        for (TSavedRange& range : record.Ranges)
            SaveEntries(range, formats);
        // Reading formats cell by cell moved the selection: put it back.
        if (formats)
            for (size_t n = 0; n < ranges.size(); ++n) {
                const TSavedRange& r = ranges[n];
                // The first range replaces the current selection and the later ones are added to
                // it.
                n == 0 ? book_->SetSelection(r.Row1, r.Col1, r.Row2, r.Col2)
                       : book_->AddSelection(r.Row1, r.Col1, r.Row2, r.Col2);
            }
    }
}

void TBookUndo::RestoreSelection(const TUndoRecord& record) const
{
    for (size_t n = 0; n < record.Ranges.size(); ++n) {
        const TSavedRange& r = record.Ranges[n];
        // A range saved with its entries was cut to the used area; the
        // selection was the whole range.
        n == 0 ? book_->SetSelection(r.Row1, r.Col1, r.Row2, r.Col2)
               : book_->AddSelection(r.Row1, r.Col1, r.Row2, r.Col2);
    }
}

void TBookUndo::RecordCellEdit()
{
    RecordCellText(book_->Row(), book_->Col(), book_->Entry());
}

void TBookUndo::RecordCellText(int row, int col, const QString& text)
{
    TUndoRecord& record = Add(TUndoKind::CellText);
    record.Row1 = row;
    record.Col1 = col;
    record.Text = text;
}

void TBookUndo::RecordCut(const QString& clipboardText)
{
    TUndoRecord& record = Add(TUndoKind::Cut);
    // Cut uses the first selected range alone, and Restore needs just its top left corner, where
    // the clipboard text goes back in.
    book_->GetSelection(0, record.Row1, record.Col1, record.Row2, record.Col2);
    record.Text = clipboardText;
}

void TBookUndo::RecordPaste(const QString& clipboardText)
{
    TUndoRecord& record = Add(TUndoKind::Paste);
    const QString crlf = QStringLiteral("\r\n");
    // A last line without its line break is pasted too, so it counts.
    int rows = int(clipboardText.count(crlf));
    // "a\tb\r\nc" holds one line break but two lines, so the count rises to 2; "a\tb\r\n" stays at
    // 1.
    if (!clipboardText.isEmpty() && !clipboardText.endsWith(crlf))
        ++rows;
    const qsizetype firstBreak = clipboardText.indexOf(crlf);
    // The width is taken from the first line: one tab in it means two columns. Pasted at cell (5,
    // 2), the first text above covers rows 5 to 6 and columns 2 to 3.
    const int cols = 1 + int(clipboardText.left(firstBreak < 0 ? clipboardText.size() : firstBreak).count(u'\t'));
    record.Row1 = book_->Row();
    record.Col1 = book_->Col();
    // Empty text leaves a record without ranges, and undoing it changes no cell.
    if (rows == 0)
        return;
    TSavedRange range;
    range.Row1 = record.Row1;
    range.Col1 = record.Col1;
    // A paste near the edge of the sheet is saved up to the last row and column, so no cell beyond
    // the limits is read.
    range.Row2 = std::min(record.Row1 + rows - 1, TF1Book6::kMaxRow);
    range.Col2 = std::min(record.Col1 + cols - 1, TF1Book6::kMaxCol);
    record.Row2 = range.Row2;
    record.Col2 = range.Col2;
    for (int row = range.Row1; row <= range.Row2; ++row)
        for (int col = range.Col1; col <= range.Col2; ++col)
            range.Entries.push_back(book_->Entry(row, col));
    record.Ranges.push_back(range);
}

void TBookUndo::RecordDeleteValues()
{
    SaveSelection(Add(TUndoKind::DeleteValues), true, false);
}

// Shared by the four row and column kinds. The line numbers on the chosen axis say what to insert
// or delete on undo; the other axis holds the active cell's place, used just to put the cursor
// back.
void TBookUndo::RecordLines(TUndoKind kind, bool rows)
{
    TUndoRecord& record = Add(kind);
    int row1 = 0, col1 = 0, row2 = 0, col2 = 0;
    book_->GetSelection(0, row1, col1, row2, col2);
    // Every deleted line is kept, not only the active one.
    if (rows) {
        record.Row1 = row1;
        record.Row2 = row2;
        record.Col1 = book_->Col();
    } else {
        record.Col1 = col1;
        record.Col2 = col2;
        record.Row1 = book_->Row();
    }
    // An insertion is undone by deleting the new lines, so it needs no saved entries.
    if (kind != TUndoKind::DeleteRow && kind != TUndoKind::DeleteColumn)
        return;
    TSavedRange range;
    // The deleted lines are saved across the used area, at least one cell deep or wide even when
    // the sheet reports no used lines.
    range.Row1 = rows ? row1 : 1;
    range.Row2 = rows ? row2 : std::max(book_->LastRow(), 1);
    range.Col1 = rows ? 1 : col1;
    range.Col2 = rows ? std::max(book_->LastCol(), 1) : col2;
    for (int row = range.Row1; row <= range.Row2; ++row)
        for (int col = range.Col1; col <= range.Col2; ++col)
            range.Entries.push_back(book_->Entry(row, col));
    record.Ranges.push_back(range);
}

void TBookUndo::RecordInsertRow() { RecordLines(TUndoKind::InsertRow, true); }
void TBookUndo::RecordDeleteRow() { RecordLines(TUndoKind::DeleteRow, true); }
void TBookUndo::RecordInsertColumn() { RecordLines(TUndoKind::InsertColumn, false); }
void TBookUndo::RecordDeleteColumn() { RecordLines(TUndoKind::DeleteColumn, false); }

void TBookUndo::RecordFont()
{
    TUndoRecord& record = Add(TUndoKind::Font);
    // Saved without entries, so the ranges are never cut and RestoreSelection selects the same
    // cells before the font is set. The other single-aspect kinds rely on this too.
    SaveSelection(record, false, false);
    record.Font = ReadBookFont(*book_);
}

void TBookUndo::RecordBorder()
{
    TUndoRecord& record = Add(TUndoKind::Border);
    SaveSelection(record, false, false);
    record.Border = ReadBookBorder(*book_);
}

void TBookUndo::RecordPattern()
{
    TUndoRecord& record = Add(TUndoKind::Pattern);
    SaveSelection(record, false, false);
    record.Pattern = ReadBookPattern(*book_);
}

void TBookUndo::RecordAlignment()
{
    TUndoRecord& record = Add(TUndoKind::Alignment);
    SaveSelection(record, false, false);
    record.Alignment = ReadBookAlignment(*book_);
}

void TBookUndo::RecordNumberFormat()
{
    TUndoRecord& record = Add(TUndoKind::NumberFormat);
    SaveSelection(record, false, false);
    record.NumberFormat = book_->NumberFormat();
}

void TBookUndo::RecordComplexChange()
{
    SaveSelection(Add(TUndoKind::ComplexChange), true, true);
}

// Belongs right after the recording call it goes with. A second action replaces the first, and
// with no records the action is dropped.
void TBookUndo::AttachToNewest(std::function<void()> action)
{
    if (!records_.empty())
        records_.front().AfterRestore = std::move(action);
}

void TBookUndo::Undo()
{
    if (records_.empty())
        return;
    {
        // The inner block ends before AfterRestore runs, so repainting is already on again by
        // then.
        TRepaintOff repaintOff(*book_);
        Restore(records_.front());
    }
    if (records_.front().AfterRestore)
        records_.front().AfterRestore();
    // Dropped last: an exception from the restore or from the attached action leaves the record on
    // the stack.
    records_.pop_front();
}

void TBookUndo::Restore(const TUndoRecord& record)
{
    TF1Book6& book = *book_;
    switch (record.Kind) {
    case TUndoKind::Cut:
        book.SetActiveCell(record.Row1, record.Col1);
        book.SetClipValues(record.Text);
        break;
    case TUndoKind::Paste:
    case TUndoKind::DeleteValues:
        for (const TSavedRange& range : record.Ranges)
            RestoreEntries(range);
        break;
    case TUndoKind::InsertRow:
        book.SetActiveCell(record.Row1, std::max(record.Col1, 1));
        // Inserting at selected rows 4 to 6 made three new rows there, so the same three are
        // deleted over the full width.
        book.DeleteRange(record.Row1, 1, record.Row2, TF1Book6::kMaxCol, SheetShiftRows);
        break;
    case TUndoKind::InsertColumn:
        book.SetActiveCell(std::max(record.Row1, 1), record.Col1);
        book.DeleteRange(1, record.Col1, TF1Book6::kMaxRow, record.Col2, SheetShiftCols);
        break;
    case TUndoKind::DeleteRow:
        // The gap must be opened first. Writing the entries before that would overwrite the lines
        // that moved into the deleted place.
        book.InsertRange(record.Row1, 1, record.Row2, TF1Book6::kMaxCol, SheetShiftRows);
        RestoreEntries(record.Ranges.front());
        book.SetActiveCell(record.Row1, std::max(record.Col1, 1));
        break;
    case TUndoKind::DeleteColumn:
        book.InsertRange(1, record.Col1, TF1Book6::kMaxRow, record.Col2, SheetShiftCols);
        RestoreEntries(record.Ranges.front());
        book.SetActiveCell(std::max(record.Row1, 1), record.Col1);
        break;
    case TUndoKind::Font:
        RestoreSelection(record);
        SetBookFont(book, record.Font);
        break;
    case TUndoKind::Border:
        RestoreSelection(record);
        SetBookBorder(book, record.Border);
        break;
    case TUndoKind::Pattern:
        RestoreSelection(record);
        SetBookPattern(book, record.Pattern);
        break;
    case TUndoKind::Alignment:
        RestoreSelection(record);
        SetBookAlignment(book, record.Alignment);
        break;
    case TUndoKind::NumberFormat:
        RestoreSelection(record);
        book.SetNumberFormat(record.NumberFormat);
        break;
    case TUndoKind::CellText:
        book.SetEntry(record.Row1, record.Col1, record.Text);
        break;
    case TUndoKind::ComplexChange:
        for (const TSavedRange& range : record.Ranges)
            RestoreEntries(range);
        break;
    }
}

} // namespace designedlists
