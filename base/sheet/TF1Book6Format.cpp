// Formats of the selection, the selection itself, column widths, row heights
// and page breaks of the workbook.
#include "base/sheet/TF1Book6.h"

#include "base/core/Exceptions.h"
#include "base/core/TRst.h"
#include "base/sheet/SheetNumberFormat.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace {

// With a 10 point font a digit counts as 10 * 20 * 0.55 = 110 twips, there being 20 twips to a
// point. Column widths and the wrapping estimate both rest on this.
constexpr double kDigitEm = 0.55;   // width of a digit in ems of its font
// With a 10 point font a line is 10 * 20 * 1.275 = 255 twips high.
constexpr double kLineEm = 1.275;   // height of a text line in ems

} // namespace

// Cells hold only the id of a format, and many may share one, so the change is made on a copy and
// interned under its own id. The callback runs once for each distinct old format in the range, not
// once per cell, so it must depend on nothing but the style it is given.
void TF1Book6::ApplyToRange(const TSheetRange& range, const std::function<void(TSheetStyle&)>& change)
{
    MapRangeStyles(range, [&](uint32_t oldId) {
        TSheetStyle style = styles_.At(oldId);
        change(style);
        return styles_.Intern(style);
    });
}

// The id-level step under the format setters. The range must have its corners in order, as the
// loops do nothing when Row1 is above Row2 or Col1 above Col2. Cells that are not stored take part
// too, with format 0, so the work grows with the area of the range and not with its content.
void TF1Book6::MapRangeStyles(const TSheetRange& range, const std::function<uint32_t(uint32_t)>& newIdOf)
{
    CheckCell(range.Row1, range.Col1);
    CheckCell(range.Row2, range.Col2);
    auto& sheet = Cur();
    // Each old format is changed once per call. Neighbouring cells mostly
    // share theirs: the last change is kept apart, and the table holds the
    // earlier ones only, so a range of one format (a single cell, as the
    // report writer's) never builds it.
    QHash<uint32_t, uint32_t> earlierIds;
    bool haveLast = false;
    uint32_t lastOldId = 0;
    uint32_t lastNewId = 0;
    for (int r = range.Row1; r <= range.Row2; ++r) {
        for (int c = range.Col1; c <= range.Col2; ++c) {
            TSheetCell* cell = sheet.Find(r, c);
            const uint32_t oldId = cell ? cell->Style : 0;
            // For the old ids 3, 3, 5, 3 the callback runs for the first 3 and for the 5. Meeting
            // 5 moves the result of 3 into the table, where the last 3 finds it. The new id is
            // copied out before the insert, which may move the table's entries.
            if (!haveLast || oldId != lastOldId) {
                auto it = earlierIds.constFind(oldId);
                const uint32_t newId = it != earlierIds.constEnd() ? it.value() : newIdOf(oldId);
                if (haveLast)
                    earlierIds.insert(lastOldId, lastNewId);
                haveLast = true;
                lastOldId = oldId;
                lastNewId = newId;
            }
            const uint32_t newId = lastNewId;
            // A format that stays the same leaves the cell alone, so a missing cell is not created
            // for nothing.
            if (newId == oldId)
                continue;
            if (!cell)
                cell = &sheet.Obtain(r, c);
            cell->Style = newId;
            // An empty cell with format 0 says no more than a missing one, so it is dropped to
            // keep the sheet sparse. The pointer must not be used after this.
            if (newId == 0 && cell->Kind == TSheetCellKind::Empty)
                sheet.Erase(r, c);
        }
    }
    // Told once per range and not per cell, even when no cell got another format.
    Changed(SheetChangeCells);
}

void TF1Book6::ApplyToSelection(const std::function<void(TSheetStyle&)>& change)
{
    for (const auto& range : Cur().Selection)
        ApplyToRange(range, change);
}

// Each range is mapped separately, with its own table of done ids. A cell lying in two overlapping
// ranges goes through the change twice, so a change should give the same result when repeated:
// setting a value does, adding to one would not.
void TF1Book6::MapSelectionStyles(const std::function<uint32_t(uint32_t)>& newIdOf)
{
    for (const auto& range : Cur().Selection)
        MapRangeStyles(range, newIdOf);
}

const TSheetStyle& TF1Book6::CellStyle(int row, int col) const { return styles_.At(CellStyleId(row, col)); }

// An empty font name or a size of 0 or less in a stored format stands for the workbook's default
// font. The defaults are filled into a copy, so the stored format keeps following them when they
// change.
TSheetStyle TF1Book6::ResolvedStyle(int row, int col) const
{
    TSheetStyle style = CellStyle(row, col);
    if (style.FontName.isEmpty())
        style.FontName = defaultFontName_;
    if (style.FontSize <= 0)
        style.FontSize = defaultFontSize_;
    return style;
}

QString TF1Book6::NumberFormat() const { return CellStyle(Row(), Col()).NumberFormat; }

// The word General in any letter case is passed on as an empty format, so both ways of asking for
// it end in the same one. The length test only spares the comparison for other texts.
void TF1Book6::SetNumberFormat(const QString& format)
{
    const bool general = format.size() == 7 && format.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0;
    const QString f = general ? QString() : format;
    MapSelectionStyles([&](uint32_t oldId) { return styles_.WithNumberFormat(oldId, f); });
}

QString TF1Book6::NumberFormatLocal() const { return SheetFormatToLocal(NumberFormat()); }
void TF1Book6::SetNumberFormatLocal(const QString& format) { SetNumberFormat(SheetFormatFromLocal(format)); }

QString TF1Book6::FontName() const { return ResolvedStyle(Row(), Col()).FontName; }
double TF1Book6::FontSize() const { return ResolvedStyle(Row(), Col()).FontSize; }
bool TF1Book6::FontBold() const { return CellStyle(Row(), Col()).Bold; }
bool TF1Book6::FontItalic() const { return CellStyle(Row(), Col()).Italic; }
bool TF1Book6::FontUnderline() const { return CellStyle(Row(), Col()).Underline; }
bool TF1Book6::FontStrikeout() const { return CellStyle(Row(), Col()).Strikeout; }
int TF1Book6::FontColor() const { return CellStyle(Row(), Col()).FontColor; }
void TF1Book6::SetFontName(const QString& name) { SetFont(name, -1, -1, -1, -1, -1, -1); }
void TF1Book6::SetFontSize(double size) { SetFont({}, size, -1, -1, -1, -1, -1); }
// The flag becomes 0 or 1, so false clears the attribute; the -1 in the other places is what
// leaves those untouched.
void TF1Book6::SetFontBold(bool on) { SetFont({}, -1, on, -1, -1, -1, -1); }
void TF1Book6::SetFontItalic(bool on) { SetFont({}, -1, -1, on, -1, -1, -1); }
void TF1Book6::SetFontUnderline(bool on) { SetFont({}, -1, -1, -1, on, -1, -1); }
void TF1Book6::SetFontStrikeout(bool on) { SetFont({}, -1, -1, -1, -1, on, -1); }
void TF1Book6::SetFontColor(int color) { SetFont({}, -1, -1, -1, -1, -1, color); }

// Changes only what is given: an empty name, a size of 0 or less and a negative flag or colour
// leave that attribute as each cell has it. A selection of mixed fonts can thus be made bold and
// keep its fonts. It also means that a cell can't be put back to the default font name or size
// through here.
void TF1Book6::SetFont(const QString& name, double size, int bold, int italic, int underline,
                       int strikeout, int color)
{
    ApplyToSelection([&](TSheetStyle& s) {
        if (!name.isEmpty())
            s.FontName = name;
        if (size > 0)
            s.FontSize = size;
        if (bold >= 0)
            s.Bold = bold != 0;
        if (italic >= 0)
            s.Italic = italic != 0;
        if (underline >= 0)
            s.Underline = underline != 0;
        if (strikeout >= 0)
            s.Strikeout = strikeout != 0;
        // Colours keep their low 24 bits; a negative one has already been taken as "leave".
        if (color >= 0)
            s.FontColor = color & 0xFFFFFF;
    });
}

// The four side settings go to each cell of a range, the outline only to the range's outer edges.
// The outline is applied last, so it wins over the side settings there. A negative style or colour
// leaves that part as it is, style and colour independently of each other.
void TF1Book6::SetBorder(int outline, int left, int right, int top, int bottom, int shade,
                         int outlineColor, int leftColor, int rightColor, int topColor, int bottomColor)
{
    auto edge = [](uint8_t& style, int& colour, int newStyle, int newColour) {
        // Styles past the last known one become SheetBorderHair, which also keeps the value within
        // the byte it is stored in.
        if (newStyle >= 0)
            style = uint8_t(std::min(newStyle, int(SheetBorderHair)));
        if (newColour >= 0)
            colour = newColour & 0xFFFFFF;
    };
    for (const TSheetRange range : Cur().Selection) {
        ApplyToRange(range, [&](TSheetStyle& s) {
            edge(s.LeftStyle, s.LeftColor, left, leftColor);
            edge(s.RightStyle, s.RightColor, right, rightColor);
            edge(s.TopStyle, s.TopColor, top, topColor);
            edge(s.BottomStyle, s.BottomColor, bottom, bottomColor);
            if (shade >= 0)
                s.BorderShade = shade != 0;
        });
        if (outline < 0 && outlineColor < 0)
            continue;
        // Strips one cell thick along each side. For rows 2 to 5 and columns 1 to 3 they are row
        // 2, row 5, column 1 and column 3. A corner cell lies in two strips and gets both edges; a
        // range of one cell gets all four.
        TSheetRange side = range;
        side.Row2 = range.Row1;
        ApplyToRange(side, [&](TSheetStyle& s) { edge(s.TopStyle, s.TopColor, outline, outlineColor); });
        side = range;
        side.Row1 = range.Row2;
        ApplyToRange(side, [&](TSheetStyle& s) { edge(s.BottomStyle, s.BottomColor, outline, outlineColor); });
        side = range;
        side.Col2 = range.Col1;
        ApplyToRange(side, [&](TSheetStyle& s) { edge(s.LeftStyle, s.LeftColor, outline, outlineColor); });
        side = range;
        side.Col1 = range.Col2;
        ApplyToRange(side, [&](TSheetStyle& s) { edge(s.RightStyle, s.RightColor, outline, outlineColor); });
    }
}

void TF1Book6::SetPattern(int pattern, int foreColor, int backColor)
{
    ApplyToSelection([&](TSheetStyle& s) {
        // Too large a pattern becomes the last known one, a negative one leaves the pattern as it
        // is.
        if (pattern >= 0)
            s.Pattern = uint8_t(std::min(pattern, int(SheetPatternLast)));
        if (foreColor >= 0)
            s.PatternFG = foreColor & 0xFFFFFF;
        if (backColor >= 0)
            s.PatternBG = backColor & 0xFFFFFF;
    });
}

// Reads the one cell at Row(), Col(), while SetPattern writes the whole selection; in a mixed
// selection the other cells may differ.
void TF1Book6::GetPattern(int& pattern, int& foreColor, int& backColor) const
{
    const TSheetStyle& s = CellStyle(Row(), Col());
    pattern = s.Pattern;
    foreColor = s.PatternFG;
    backColor = s.PatternBG;
}

// A value outside its enumeration is ignored and not clamped as in SetPattern, so -1 can be passed
// for whatever is to stay.
void TF1Book6::SetAlignment(int hAlign, int wordWrap, int vAlign, int orientation)
{
    ApplyToSelection([&](TSheetStyle& s) {
        if (hAlign >= SheetHAlignGeneral && hAlign <= SheetHAlignCenterAcrossCells)
            s.HAlign = uint8_t(hAlign);
        if (wordWrap >= 0)
            s.WordWrap = wordWrap != 0;
        if (vAlign >= SheetVAlignTop && vAlign <= SheetVAlignBottom)
            s.VAlign = uint8_t(vAlign);
        if (orientation >= SheetOrientationNone && orientation <= SheetOrientationClockwise)
            s.Orientation = uint8_t(orientation);
    });
}

int TF1Book6::HAlign() const { return CellStyle(Row(), Col()).HAlign; }
int TF1Book6::VAlign() const { return CellStyle(Row(), Col()).VAlign; }
bool TF1Book6::WordWrap() const { return CellStyle(Row(), Col()).WordWrap; }

// Sets both flags each time; unlike the other setters it has no value for "leave as it is".
void TF1Book6::SetProtection(bool locked, bool hidden)
{
    ApplyToSelection([&](TSheetStyle& s) {
        s.Locked = locked;
        s.Hidden = hidden;
    });
}

// --- Selection ----------------------------------------------------------------

int TF1Book6::SelectionCount() const { return int(Cur().Selection.size()); }

// Ranges are counted from 0. For an n out of range the result is false and the output arguments
// keep their values.
bool TF1Book6::GetSelection(int n, int& row1, int& col1, int& row2, int& col2) const
{
    if (n < 0 || n >= SelectionCount())
        return false;
    const TSheetRange& r = Cur().Selection[n];
    row1 = r.Row1;
    col1 = r.Col1;
    row2 = r.Row2;
    col2 = r.Col2;
    return true;
}

// Replaces all ranges by one. The corners may come in any order and are sorted, as MapRangeStyles
// relies on: 5, 3, 2, 1 is stored as rows 2 to 5, columns 1 to 3.
void TF1Book6::SetSelection(int row1, int col1, int row2, int col2)
{
    CheckCell(row1, col1);
    CheckCell(row2, col2);
    Cur().Selection.assign(1, TSheetRange{std::min(row1, row2), std::min(col1, col2),
                                          std::max(row1, row2), std::max(col1, col2)});
    Changed(SheetChangeSelection, false);
}

// Ranges are neither merged nor checked for overlap, so a cell can be selected more than once.
void TF1Book6::AddSelection(int row1, int col1, int row2, int col2)
{
    CheckCell(row1, col1);
    CheckCell(row2, col2);
    Cur().Selection.push_back(TSheetRange{std::min(row1, row2), std::min(col1, col2),
                                          std::max(row1, row2), std::max(col1, col2)});
    Changed(SheetChangeSelection, false);
}

// These four describe the first range only. front() needs at least one range in the list, so code
// that changes the selection must never leave it empty.
int TF1Book6::SelStartRow() const { return Cur().Selection.front().Row1; }
int TF1Book6::SelEndRow() const { return Cur().Selection.front().Row2; }
int TF1Book6::SelStartCol() const { return Cur().Selection.front().Col1; }
int TF1Book6::SelEndCol() const { return Cur().Selection.front().Col2; }

// --- Columns and rows ------------------------------------------------------------

int TF1Book6::CharWidthTwips() const
{
    // At least 1, because the width conversions divide by it.
    return std::max(1, int(std::lround(defaultFontSize_ * 20 * kDigitEm)));
}

// Only 1 chooses twips; other values choose 1/256 of a digit's width. Widths are stored in twips
// either way, so switching alters only how they are passed in and out.
void TF1Book6::SetColWidthUnits(int units)
{
    colWidthUnits_ = units == 1 ? 1 : 0;
}

// The list of widths may still be empty, and -1 in it means no width of its own. A stored 0 is a
// real width and is returned as such.
int TF1Book6::ColWidthTwips(int col) const
{
    CheckCell(1, col);
    const auto& widths = Cur().ColWidths;
    if (col <= int(widths.size()) && widths[col - 1] >= 0)
        return widths[col - 1];
    return Cur().DefaultColWidth;
}

int TF1Book6::ColWidth(int col) const
{
    const int twips = ColWidthTwips(col);
    // With a 10 point default font 1100 twips give 1100 * 256 / 110 = 2560, that is ten digits.
    return colWidthUnits_ == 1 ? twips : int(std::lround(twips * 256.0 / CharWidthTwips()));
}

void TF1Book6::SetColWidth(int col, int width)
{
    SetColWidth(col, col, width, false);
}

void TF1Book6::SetColWidth(int col1, int col2, int width, bool defaultWidth)
{
    CheckCell(1, col1);
    CheckCell(1, col2);
    // The reverse of ColWidth: 2560 units with a 10 point default font give 1100 twips. The limits
    // are applied after the conversion, so they hold in twips for both units.
    const int twips = std::clamp(colWidthUnits_ == 1 ? width : int(std::lround(width * double(CharWidthTwips()) / 256.0)),
                                 0, 32767 * 20);
    auto& sheet = Cur();
    // Grown to the full number of columns at once, so that the loop can index any checked column;
    // the new entries are -1 and still follow the default.
    if (sheet.ColWidths.size() < size_t(kMaxCol))
        sheet.ColWidths.resize(kMaxCol, -1);
    for (int c = std::min(col1, col2); c <= std::max(col1, col2); ++c)
        sheet.ColWidths[c - 1] = twips;
    if (defaultWidth)
        sheet.DefaultColWidth = twips;
    Changed(SheetChangeLayout);
}

int TF1Book6::DefaultColWidth() const
{
    const int twips = Cur().DefaultColWidth;
    return colWidthUnits_ == 1 ? twips : int(std::lround(twips * 256.0 / CharWidthTwips()));
}

// Columns with a width of their own keep it; only those without one follow.
void TF1Book6::SetDefaultColWidth(int width)
{
    const int twips = colWidthUnits_ == 1 ? width : int(std::lround(width * double(CharWidthTwips()) / 256.0));
    Cur().DefaultColWidth = std::clamp(twips, 0, 32767 * 20);
    Changed(SheetChangeLayout);
}

int TF1Book6::DefaultRowHeight() const
{
    return int(std::lround(defaultFontSize_ * 20 * kLineEm));
}

// Rows past the stored ones and rows with a height of -1 get the default, which is worked out from
// the default font at each call and so follows its size.
int TF1Book6::RowHeight(int row) const
{
    CheckCell(row, 1);
    const auto& rows = Cur().Rows;
    if (row <= int(rows.size()) && rows[row - 1].Height >= 0)
        return rows[row - 1].Height;
    return DefaultRowHeight();
}

void TF1Book6::SetRowHeight(int row, int twips)
{
    SetRowHeight(row, row, twips, false);
}

void TF1Book6::SetRowHeight(int row1, int row2, int twips, bool defaultHeight)
{
    CheckCell(row1, 1);
    CheckCell(row2, 1);
    auto& rows = Cur().Rows;
    const int last = std::max(row1, row2);
    if (last > int(rows.size()))
        rows.resize(last);
    // Asking for the default stores -1 and ignores twips; otherwise the height is kept between 0
    // and 8192 twips.
    for (int r = std::min(row1, row2); r <= last; ++r) {
        rows[r - 1].Height = defaultHeight ? -1 : std::clamp(twips, 0, 8192);
    }
    Changed(SheetChangeLayout);
}

// Estimates the heights from line counts and font sizes, without measuring text. Rows past the
// stored ones are left out, as they have the default height already.
void TF1Book6::SetRowHeightAuto(int row1, int col1, int row2, int col2)
{
    CheckCell(row1, col1);
    CheckCell(row2, col2);
    auto& sheet = Cur();
    const int last = std::min(std::max(row1, row2), int(sheet.Rows.size()));
    for (int r = std::min(row1, row2); r <= last; ++r) {
        TSheetRow& row = sheet.Rows[r - 1];
        if (RowKnownPlain(r)) {
            row.Height = -1;
            continue;
        }
        double tallest = 0; // lines times the font size, of the row's tallest cell
        // The cells of a row mostly share a few formats: each looked up once in a run of them.
        uint32_t styleId = UINT32_MAX;
        const TSheetStyle* style = nullptr;
        double size = 0;
        for (const auto& cell : row.Cells) {
            if (cell.Col < col1 || cell.Col > col2)
                continue;
            // styleId starts with a value no cell is expected to have, so the first cell does the
            // lookup and style is set before the wrapping test reads it.
            if (cell.Style != styleId) {
                styleId = cell.Style;
                style = &styles_.At(styleId);
                size = style->FontSize > 0 ? style->FontSize : defaultFontSize_;
            }
            int lines = 1;
            if (cell.Kind == TSheetCellKind::Text) {
                const QString text = cell.Text();
                lines = int(std::count(text.cbegin(), text.cend(), u'\n')) + 1;
                // With 10 points, 45 characters take 45 * 110 = 4950 twips; in a column of 1100
                // that is 4.5, so 5 lines. The larger of this and the count by line breaks is
                // used, not their sum. The lower limit of 1 avoids dividing by a column width of
                // 0.
                if (style->WordWrap) {
                    const double textTwips = text.size() * size * 20 * kDigitEm;
                    lines = std::max(lines, int(std::ceil(textTwips / std::max(1, ColWidthTwips(cell.Col)))));
                }
            }
            tallest = std::max(tallest, lines * size);
        }
        // One line of the default font (most rows) is the default height.
        if (tallest == 0 || tallest == defaultFontSize_) {
            row.Height = -1;
            continue;
        }
        // Two lines of 10 points make 20 * 20 * 1.275 = 510 twips.
        const int twips = int(std::lround(tallest * 20 * kLineEm));
        // A height equal to the default is stored as -1, so the row goes on following the default
        // font.
        row.Height = twips > 0 && twips != DefaultRowHeight() ? std::min(twips, 8192) : -1;
    }
    Changed(SheetChangeLayout);
}

void TF1Book6::AddRowPageBreak(int row)
{
    CheckCell(row, 1);
    // A break before row 1 is ignored, and one that is already there causes no change notice.
    if (row > 1 && Cur().RowPageBreaks.insert(row).second)
        Changed(SheetChangeLayout);
}

void TF1Book6::RemoveRowPageBreak(int row)
{
    // Erasing a row that has no break does nothing and gives no notice.
    if (Cur().RowPageBreaks.erase(row))
        Changed(SheetChangeLayout);
}

std::vector<int> TF1Book6::RowPageBreaks() const
{
    // A copy, so the caller may add or remove breaks while walking through it.
    return {Cur().RowPageBreaks.begin(), Cur().RowPageBreaks.end()};
}
