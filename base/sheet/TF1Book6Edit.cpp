// Editing the workbook: clearing, inserting and deleting cells, the clipboard
// text, finding, sorting and copying between workbooks.
#include "base/sheet/TF1Book6.h"

#include "base/core/Exceptions.h"
#include "base/core/TRst.h"
#include "base/sheet/SheetCalc.h"
#include "base/sheet/SheetNumberFormat.h"
#include "base/sheet/SheetReferences.h"

#include <QClipboard>
#include <QCollator>
#include <QGuiApplication>
#include <QHash>

#include <algorithm>

namespace {

// A cell carries its column but not its row, which comes from its place in the row list. Once a
// cell is lifted out of the sheet, the row has to travel beside it.
struct PlacedCell {
    int Row;
    TSheetCell Cell;
};

// Works from the value alone, without the cell's style, so numbers come out in the general form
// and not in the cell's own number format.
QString ValueText(const TSheetValue& value)
{
    return value.Type == TSheetValue::Kind::Number ? SheetGeneralNumber(value.Number) : value.Text;
}

} // namespace

void TF1Book6::ClearRange(int row1, int col1, int row2, int col2, int clearType)
{
    // Both corners are checked before anything changes. They may come in either order, because the
    // loops below sort them.
    CheckCell(row1, col1);
    CheckCell(row2, col2);
    auto& sheet = Cur();
    // Rows past the end of the stored list hold no cells, so clearing down to kMaxRow costs no
    // more than the rows in use.
    const int last = std::min(std::max(row1, row2), int(sheet.Rows.size()));
    const int c1 = std::min(col1, col2), c2 = std::max(col1, col2);
    for (int r = std::min(row1, row2); r <= last; ++r) {
        auto& cells = sheet.Rows[r - 1].Cells;
        for (auto& cell : cells) {
            if (cell.Col < c1 || cell.Col > c2)
                continue;
            if (clearType & SheetClearValues) {
                // The comparison counts as 1 or 0, so the formula count drops just for formula
                // cells. It has to be read before Kind is set to Empty on the next line.
                formulaCount_ -= cell.Kind == TSheetCellKind::Formula;
                cell.Kind = TSheetCellKind::Empty;
                cell.SetText(QString());
                cell.Number = 0;
                calc_->CellChanged(sheet_, r, cell.Col);
            }
            if (clearType & SheetClearFormats)
                cell.Style = 0;
        }
        const auto before = cells.size();
        // Keeps the cell list sparse: a cell with neither content nor style is removed. Clearing
        // values alone therefore leaves a styled cell behind, and clearing formats alone removes a
        // cell that had nothing but a style.
        cells.erase(std::remove_if(cells.begin(), cells.end(),
                                   [](const TSheetCell& c) { return c.Kind == TSheetCellKind::Empty && c.Style == 0; }),
                    cells.end());
        // The used area can shrink only when cells have gone, so otherwise the bounds stay valid.
        if (cells.size() != before)
            sheet.BoundsStale = true;
    }
    Changed(SheetChangeCells);
}

void TF1Book6::EditClear(int clearType)
{
    for (const TSheetRange range : Cur().Selection)
        ClearRange(range.Row1, range.Col1, range.Row2, range.Col2, clearType);
}

// Moves the stored cells of an area in two phases: first all are lifted out, then all are put
// down. Moving one at a time would let a cell land on a neighbour that has not moved yet: shifting
// columns 3 and 4 right by 1 would put 3 onto 4. Formula text is not touched here; callers run
// MoveFormulaReferences for that.
void TF1Book6::MoveCells(int sheetIndex, const TSheetRange& area, int rowShift, int colShift)
{
    auto& sheet = *sheets_[sheetIndex];
    std::vector<PlacedCell> moving;
    const int last = std::min(area.Row2, int(sheet.Rows.size()));
    for (int r = area.Row1; r <= last; ++r) {
        auto& cells = sheet.Rows[r - 1].Cells;
        for (auto it = cells.begin(); it != cells.end();) {
            if (it->Col >= area.Col1 && it->Col <= area.Col2) {
                moving.push_back({r, std::move(*it)});
                // erase returns the next cell, so the iterator advances only in the other branch.
                it = cells.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (auto& placed : moving) {
        const int row = placed.Row + rowShift, col = placed.Cell.Col + colShift;
        // Cells pushed over the edge of the sheet are dropped; they were already taken from their
        // old place.
        if (row < 1 || row > kMaxRow || col < 1 || col > kMaxCol)
            continue;
        TSheetCell& target = sheet.Obtain(row, col);
        target = std::move(placed.Cell);
        // The assignment above also brought the old column along, so the new one is written
        // afterwards.
        target.Col = uint16_t(col);
    }
    sheet.BoundsStale = true;
}

// Rewrites formulas on all sheets, not just the edited one, since any of them may refer to the
// moved cells. Each formula is passed with the name of its own sheet, while the move names the
// sheet being edited.
void TF1Book6::MoveFormulaReferences(const TSheetMove& move)
{
    if (formulaCount_ == 0)
        return;
    for (const auto& data : sheets_)
        for (auto& row : data->Rows)
            for (auto& cell : row.Cells)
                if (cell.Kind == TSheetCellKind::Formula)
                    cell.SetText(SheetMoveReferences(cell.Text(), data->Name, move));
}

// Describes the shift as a TSheetMove, rewrites the formulas with it, then moves the cells.
// Inserting rows 3 to 4 gives rows = 2, a moved area from row 3 to kMaxRow and a RowShift of 2, so
// old row 3 becomes row 5. The first corner must be the upper left one, since the counts come from
// plain subtraction.
void TF1Book6::InsertRange(int row1, int col1, int row2, int col2, int shiftType)
{
    CheckCell(row1, col1);
    CheckCell(row2, col2);
    auto& sheet = Cur();
    const int rows = row2 - row1 + 1, cols = col2 - col1 + 1;
    TSheetMove move;
    move.SheetName = sheet.Name;
    switch (shiftType) {
    case SheetShiftRows: move.Moved = TSheetRange{row1, 1, kMaxRow, kMaxCol}; break;
    case SheetShiftCols: move.Moved = TSheetRange{1, col1, kMaxRow, kMaxCol}; break;
    case SheetShiftVertical: move.Moved = TSheetRange{row1, col1, kMaxRow, col2}; break;
    // Any other shift type moves cells to the right, within the given rows only.
    default: move.Moved = TSheetRange{row1, col1, row2, kMaxCol}; break;
    }
    const bool vertical = shiftType == SheetShiftRows || shiftType == SheetShiftVertical;
    move.RowShift = vertical ? rows : 0;
    move.ColShift = vertical ? 0 : cols;
    MoveFormulaReferences(move);
    switch (shiftType) {
    case SheetShiftRows: {
        // With no stored row at or below row1 there is nothing to push down, and the insert
        // position would lie past the end of the list.
        if (row1 <= int(sheet.Rows.size()))
            sheet.Rows.insert(sheet.Rows.begin() + row1 - 1, rows, TSheetRow{});
        // Rows pushed below the last permitted row are cut off, as MoveCells does with single
        // cells.
        if (int(sheet.Rows.size()) > kMaxRow)
            sheet.Rows.resize(kMaxRow);
        std::set<int> breaks;
        // Breaks at or below the insertion move down with their rows, and those that would pass
        // kMaxRow are lost. Inserting 2 rows at row 5 leaves break 2 alone and turns break 5 into
        // 7.
        for (int b : sheet.RowPageBreaks)
            if (b < row1 || b + rows <= kMaxRow)
                breaks.insert(b >= row1 ? b + rows : b);
        sheet.RowPageBreaks = breaks;
        // Whole rows are shifted here without MoveCells, which would have marked the bounds
        // itself.
        sheet.BoundsStale = true;
        break;
    }
    case SheetShiftCols: {
        MoveCells(sheet_, TSheetRange{1, col1, kMaxRow, kMaxCol}, 0, cols);
        // Widths are shifted only when the list covers every column. New columns get -1, and the
        // resize drops the widths pushed off the right edge.
        if (sheet.ColWidths.size() == size_t(kMaxCol)) {
            sheet.ColWidths.insert(sheet.ColWidths.begin() + col1 - 1, cols, -1);
            sheet.ColWidths.resize(kMaxCol);
        }
        break;
    }
    case SheetShiftVertical:
        MoveCells(sheet_, TSheetRange{row1, col1, kMaxRow, col2}, rows, 0);
        break;
    default:
        MoveCells(sheet_, TSheetRange{row1, col1, row2, kMaxCol}, 0, cols);
        break;
    }
    StructureChanged(SheetChangeCells | SheetChangeLayout);
}

// The counterpart of InsertRange, with a negative shift and a second area for the cells that
// vanish, so that the formula rewriting can tell references to deleted cells from those to moved
// ones. Deleting rows 3 to 4 gives Deleted 3 to 4, Moved from row 5 and RowShift -2, so row 5
// becomes row 3. Corners must be in order here too.
void TF1Book6::DeleteRange(int row1, int col1, int row2, int col2, int shiftType)
{
    CheckCell(row1, col1);
    CheckCell(row2, col2);
    auto& sheet = Cur();
    const int rows = row2 - row1 + 1, cols = col2 - col1 + 1;
    TSheetMove move;
    move.SheetName = sheet.Name;
    move.HasDeleted = true;
    switch (shiftType) {
    case SheetShiftRows:
        move.Deleted = TSheetRange{row1, 1, row2, kMaxCol};
        move.Moved = TSheetRange{row2 + 1, 1, kMaxRow, kMaxCol};
        break;
    case SheetShiftCols:
        move.Deleted = TSheetRange{1, col1, kMaxRow, col2};
        move.Moved = TSheetRange{1, col2 + 1, kMaxRow, kMaxCol};
        break;
    case SheetShiftVertical:
        move.Deleted = TSheetRange{row1, col1, row2, col2};
        move.Moved = TSheetRange{row2 + 1, col1, kMaxRow, col2};
        break;
    default:
        move.Deleted = TSheetRange{row1, col1, row2, col2};
        move.Moved = TSheetRange{row1, col2 + 1, row2, kMaxCol};
        break;
    }
    const bool vertical = shiftType == SheetShiftRows || shiftType == SheetShiftVertical;
    move.RowShift = vertical ? -rows : 0;
    move.ColShift = vertical ? 0 : -cols;
    MoveFormulaReferences(move);
    switch (shiftType) {
    case SheetShiftRows: {
        // The deleted block may reach past the stored rows, so its end is capped at the list size;
        // if it starts past them, nothing is erased.
        if (row1 <= int(sheet.Rows.size()))
            sheet.Rows.erase(sheet.Rows.begin() + row1 - 1,
                             sheet.Rows.begin() + std::min(row2, int(sheet.Rows.size())));
        std::set<int> breaks;
        for (int b : sheet.RowPageBreaks)
            if (b < row1 || b > row2)
                breaks.insert(b > row2 ? b - rows : b);
        // A break can slide up to row 1, as break 3 does when rows 1 to 2 are deleted; it is not
        // kept there.
        breaks.erase(1);
        sheet.RowPageBreaks = breaks;
        sheet.BoundsStale = true;
        break;
    }
    case SheetShiftCols:
        // The clearing must come before the move. MoveCells carries stored cells only, so an old
        // cell would survive wherever no cell arrives to replace it.
        ClearRange(1, col1, kMaxRow, col2, SheetClearAll);
        MoveCells(sheet_, TSheetRange{1, col2 + 1, kMaxRow, kMaxCol}, 0, -cols);
        if (sheet.ColWidths.size() == size_t(kMaxCol)) {
            // Takes out col2 - col1 + 1 entries, then refills the end with -1. The list must get
            // back to kMaxCol entries, or the size test would skip it at the next edit.
            sheet.ColWidths.erase(sheet.ColWidths.begin() + col1 - 1, sheet.ColWidths.begin() + col2);
            sheet.ColWidths.resize(kMaxCol, -1);
        }
        break;
    case SheetShiftVertical:
        ClearRange(row1, col1, row2, col2, SheetClearAll);
        MoveCells(sheet_, TSheetRange{row2 + 1, col1, kMaxRow, col2}, -rows, 0);
        break;
    default:
        ClearRange(row1, col1, row2, col2, SheetClearAll);
        MoveCells(sheet_, TSheetRange{row1, col2 + 1, row2, kMaxCol}, 0, -cols);
        break;
    }
    StructureChanged(SheetChangeCells | SheetChangeLayout);
}

void TF1Book6::EditInsert(int shiftType)
{
    // Works on the first selected range alone, and the selection must not be empty.
    const TSheetRange r = Cur().Selection.front();
    InsertRange(r.Row1, r.Col1, r.Row2, r.Col2, shiftType);
}

void TF1Book6::EditDelete(int shiftType)
{
    const TSheetRange r = Cur().Selection.front();
    DeleteRange(r.Row1, r.Col1, r.Row2, r.Col2, shiftType);
}

// --- Clipboard text ------------------------------------------------------------

QString TF1Book6::ClipValues() const
{
    const TSheetRange r = Cur().Selection.front();
    QString text;
    for (int row = r.Row1; row <= r.Row2; ++row) {
        for (int col = r.Col1; col <= r.Col2; ++col) {
            if (col > r.Col1)
                text += u'\t';
            text += ValueText(Value(row, col));
        }
        // Every row ends with a line break, the last one included; SetClipValues takes that one
        // off again.
        text += QStringLiteral("\r\n");
    }
    return text;
}

// Enters tab-separated text from the active cell to the right and downwards. "a", tab, "b" and a
// line break fill two cells in one row. Lines may differ in length, and whatever would pass the
// edge of the sheet is left out.
void TF1Book6::SetClipValues(const QString& values)
{
    QString text = values;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Without this the split would yield one more, empty line, and its single empty field would be
    // entered in the cell below the pasted block.
    if (text.endsWith(u'\n'))
        text.chop(1);
    const QStringList lines = text.split(u'\n');
    const int row0 = Row(), col0 = Col();
    for (int i = 0; i < lines.size() && row0 + i <= kMaxRow; ++i) {
        const QStringList cells = lines[i].split(u'\t');
        for (int j = 0; j < cells.size() && col0 + j <= kMaxCol; ++j)
            SetEntry(row0 + i, col0 + j, cells[j]);
    }
}

void TF1Book6::EditCopy()
{
    // The clipboard belongs to the GUI application object; without one, copying does nothing.
    if (qGuiApp)
        QGuiApplication::clipboard()->setText(ClipValues());
}

void TF1Book6::EditCut()
{
    // Copying comes first because it reads the cells that the next line empties. Styles stay in
    // place.
    EditCopy();
    EditClear(SheetClearValues);
}

void TF1Book6::EditPaste()
{
    if (!qGuiApp)
        return;
    const QString text = QGuiApplication::clipboard()->text();
    // Empty text would still split into one empty field and overwrite the active cell.
    if (!text.isEmpty())
        SetClipValues(text);
}

// --- Find and sort ---------------------------------------------------------------

bool TF1Book6::Find(const QString& text, bool matchCase, bool wholeCell)
{
    if (text.isEmpty())
        return false;
    const auto& rows = Cur().Rows;
    const Qt::CaseSensitivity cs = matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    auto matches = [&](int row, int col) {
        // The search looks at the text as displayed, so a formula is found by its shown result.
        const QString shown = DisplayText(sheet_, row, col);
        return wholeCell ? shown.compare(text, cs) == 0 : shown.contains(text, cs);
    };
    const int startRow = Row(), startCol = Col();
    // First the cells after the active cell, then from the top round to it.
    for (int pass = 0; pass < 2; ++pass) {
        for (int r = 1; r <= int(rows.size()); ++r) {
            for (const auto& cell : rows[r - 1].Cells) {
                // With the active cell in row 5, column 3, the first pass takes row 5 from column
                // 4 on and all later rows. The second takes the rest, so the active cell itself is
                // tried too and can be the match.
                const bool after = r > startRow || (r == startRow && cell.Col > startCol);
                if (after != (pass == 0))
                    continue;
                if (cell.Kind != TSheetCellKind::Empty && matches(r, cell.Col)) {
                    SetActiveCell(r, cell.Col);
                    return true;
                }
            }
        }
    }
    return false;
}

// Sorts rows or columns by copying each line out, ordering the copies and writing them back. A key
// is a column number of the sheet (a row number when sorting columns), not an offset in the range,
// and its sign gives the direction: by rows, keys -2 and 3 mean column 2 descending, then column 3
// ascending.
void TF1Book6::Sort(int row1, int col1, int row2, int col2, bool byRows, const std::vector<int>& keys)
{
    CheckCell(row1, col1);
    CheckCell(row2, col2);
    if (keys.empty())
        return;
    const int lines = byRows ? row2 - row1 + 1 : col2 - col1 + 1;
    struct Line {
        int Origin = 0; // offset of the line before sorting
        std::vector<TSheetValue> Keys;
        std::vector<TSheetCell> Cells; // Col holds the offset within the line
    };
    std::vector<Line> data(lines);
    for (int i = 0; i < lines; ++i) {
        data[i].Origin = i;
        for (int key : keys) {
            const int k = std::abs(key);
            // Key values are fetched once, before the range is cleared, so the comparison does not
            // depend on the sheet.
            data[i].Keys.push_back(byRows ? Value(row1 + i, k) : Value(k, col1 + i));
        }
        const int length = byRows ? col2 - col1 + 1 : row2 - row1 + 1;
        for (int j = 0; j < length; ++j) {
            const int r = byRows ? row1 + i : row1 + j, c = byRows ? col1 + j : col1 + i;
            if (const TSheetCell* cell = Cur().Find(r, c)) {
                TSheetCell copy = *cell;
                copy.Col = uint16_t(j);
                data[i].Cells.push_back(copy);
            }
        }
    }
    auto rank = [](const TSheetValue& v) {
        // Numbers rank before other values and empties come last. As ranks are compared without
        // the key's sign, numbers precede text in a descending sort as well.
        return v.Type == TSheetValue::Kind::Number ? 0 : (v.Type == TSheetValue::Kind::Empty ? 2 : 1);
    };
    QCollator collator{QLocale()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // A stable sort, so lines equal in all keys keep their former order. With case ignored, "a"
    // and "A" count as equal.
    std::stable_sort(data.begin(), data.end(), [&](const Line& a, const Line& b) {
        for (size_t k = 0; k < keys.size(); ++k) {
            const TSheetValue &x = a.Keys[k], &y = b.Keys[k];
            const int rx = rank(x), ry = rank(y);
            if (rx != ry)
                return rx < ry; // empty keys stay last in either direction
            int cmp = 0;
            if (rx == 0)
                cmp = x.Number < y.Number ? -1 : (x.Number > y.Number ? 1 : 0);
            else if (rx == 1)
                cmp = collator.compare(x.Text, y.Text);
            if (cmp != 0)
                return keys[k] < 0 ? cmp > 0 : cmp < 0;
        }
        return false;
    });
    // Cells are written back only where a line has them, so leftovers must go first or they would
    // show through the gaps.
    ClearRange(row1, col1, row2, col2, SheetClearAll);
    auto& sheet = Cur();
    for (int i = 0; i < lines; ++i) {
        for (const auto& cell : data[i].Cells) {
            const int r = byRows ? row1 + i : row1 + cell.Col, c = byRows ? col1 + cell.Col : col1 + i;
            TSheetCell& target = sheet.Obtain(r, c);
            target = cell;
            target.Col = uint16_t(c);
            // A formula moves with its line as if it had been copied there.
            if (target.Kind == TSheetCellKind::Formula)
                target.SetText(SheetOffsetReferences(target.Text(), byRows ? i - data[i].Origin : 0,
                                                     byRows ? 0 : i - data[i].Origin));
        }
    }
    StructureChanged(SheetChangeCells);
}

// --- Copying between workbooks ---------------------------------------------------

void TF1Book6::CopyRange(int row1, int col1, int row2, int col2, const TF1Book6& source, int srcRow1,
                         int srcCol1, int srcRow2, int srcCol2)
{
    CheckCell(row1, col1);
    CheckCell(row2, col2);
    source.CheckCell(srcRow1, srcCol1);
    source.CheckCell(srcRow2, srcCol2);
    // The smaller extent counts in each direction: five source rows copied to a target of three
    // give three rows.
    const int rows = std::min(row2 - row1, srcRow2 - srcRow1) + 1;
    const int cols = std::min(col2 - col1, srcCol2 - srcCol1) + 1;
    std::vector<PlacedCell> copied;
    // All cells are copied out before the target is cleared, so the source may be this same
    // workbook with an overlapping range.
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j)
            if (const TSheetCell* cell = source.Cur().Find(srcRow1 + i, srcCol1 + j)) {
                TSheetCell copy = *cell;
                copy.Col = uint16_t(col1 + j);
                // Every cell of the block moves the same distance, so a copy from row 2 to row 5
                // offsets the references by 3 rows in each formula.
                if (copy.Kind == TSheetCellKind::Formula)
                    copy.SetText(SheetOffsetReferences(copy.Text(), row1 - srcRow1, col1 - srcCol1));
                copied.push_back({row1 + i, copy});
            }
    // Clears just the block that is filled, which can be smaller than the given target range.
    ClearRange(row1, col1, row1 + rows - 1, col1 + cols - 1, SheetClearAll);
    QHash<uint32_t, uint32_t> styleIds;
    auto& sheet = Cur();
    for (auto& placed : copied) {
        auto it = styleIds.constFind(placed.Cell.Style);
        // A style number has meaning only in its own workbook's table. The style is looked up in
        // the source, entered in this table and its new number remembered, so each source style is
        // interned once.
        if (it == styleIds.constEnd())
            it = styleIds.insert(placed.Cell.Style, styles_.Intern(source.styles_.At(placed.Cell.Style)));
        placed.Cell.Style = it.value();
        sheet.Obtain(placed.Row, placed.Cell.Col) = placed.Cell;
    }
    StructureChanged(SheetChangeCells);
}

void TF1Book6::CopyAll(const TF1Book6& source)
{
    // Goes through the native image, so it replaces the whole workbook with what that format
    // stores. Copying onto itself changes nothing.
    if (&source != this)
        ReadFromBlob(source.WriteToBlob());
}
