// Writes a workbook as xlsx through libxlsxwriter: cells with their cached
// results, formats, widths, heights, page breaks, print and view settings.
#include "base/sheet/SheetFiles.h"

#include "base/core/Exceptions.h"
#include "base/core/TRst.h"
#include "base/sheet/TF1Book6.h"

#include <QDir>
#include <QFile>
#include <QHash>

#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>

namespace {

// Hands a TF1Book6 to libxlsxwriter, which builds the xlsx file. SheetWriteXlsx opens the
// library's workbook under a temporary name, has one XlsxWriter add the sheets in order, closes
// the workbook and moves the file to its final place. Formats are made when a cell first needs
// them and are then shared by all sheets. The workbook must be closed on success and failure
// alike, as closing releases what the library holds. Formulas pass through SheetCanonicalFormula
// and are stored with the result the book gives for them.
lxw_color_t LxwColor(int bgr)
{
    // Swaps red and blue, as the book keeps red in the low byte and the library in the high one:
    // 0x0080FF becomes 0xFF8000.
    const int rgb = ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
    // The library takes plain 0 for a colour that is not set, so black needs its own constant.
    return rgb == 0 ? lxw_color_t(LXW_COLOR_BLACK) : lxw_color_t(rgb);
}

uint8_t LxwHAlign(int align)
{
    switch (align) {
    case SheetHAlignLeft: return LXW_ALIGN_LEFT;
    case SheetHAlignCenter: return LXW_ALIGN_CENTER;
    case SheetHAlignRight: return LXW_ALIGN_RIGHT;
    case SheetHAlignFill: return LXW_ALIGN_FILL;
    case SheetHAlignJustify: return LXW_ALIGN_JUSTIFY;
    case SheetHAlignCenterAcrossCells: return LXW_ALIGN_CENTER_ACROSS;
    default: return LXW_ALIGN_NONE;
    }
}

uint8_t LxwVAlign(int align)
{
    switch (align) {
    case SheetVAlignTop: return LXW_ALIGN_VERTICAL_TOP;
    case SheetVAlignCenter: return LXW_ALIGN_VERTICAL_CENTER;
    default: return LXW_ALIGN_VERTICAL_BOTTOM;
    }
}

// Serves one workbook for all its sheets. It owns neither the book nor the library's workbook, and
// both must outlive it.
class XlsxWriter {
public:
    XlsxWriter(const TF1Book6& book, lxw_workbook* workbook) : book_(book), workbook_(workbook) {}

    void WriteSheet(int index);

private:
    lxw_format* Format(uint32_t styleId);

    const TF1Book6& book_;
    lxw_workbook* workbook_;
    // The formats belong to the workbook, so these pointers are valid only until it is closed.
    QHash<uint32_t, lxw_format*> formats_;
};

// Returns the library's format for a style, building it on first use. Without the map each cell
// would add a format to the file. Settings equal to the library's defaults are mostly left out.
lxw_format* XlsxWriter::Format(uint32_t styleId)
{
    auto it = formats_.constFind(styleId);
    if (it != formats_.constEnd())
        return it.value();
    const TSheetStyle& s = book_.Styles().At(styleId);
    lxw_format* f = workbook_add_format(workbook_);
    // A style without a font name or size takes the book's defaults, which must be written out, as
    // the library's own may differ.
    const QByteArray font = (s.FontName.isEmpty() ? book_.DefaultFontName() : s.FontName).toUtf8();
    format_set_font_name(f, font.constData());
    format_set_font_size(f, s.FontSize > 0 ? s.FontSize : book_.DefaultFontSize());
    if (s.Bold) format_set_bold(f);
    if (s.Italic) format_set_italic(f);
    if (s.Underline) format_set_underline(f, LXW_UNDERLINE_SINGLE);
    if (s.Strikeout) format_set_font_strikeout(f);
    if (s.FontColor != 0) format_set_font_color(f, LxwColor(s.FontColor));
    if (!s.NumberFormat.isEmpty()) {
        const QByteArray nf = s.NumberFormat.toUtf8();
        format_set_num_format(f, nf.constData());
    }
    if (s.HAlign != SheetHAlignGeneral) format_set_align(f, LxwHAlign(s.HAlign));
    if (s.VAlign != SheetVAlignBottom) format_set_align(f, LxwVAlign(s.VAlign));
    if (s.WordWrap) format_set_text_wrap(f);
    // The library reads 270 not as an angle but as letters stacked from top to bottom; 90 and -90
    // turn the whole text.
    if (s.Orientation == SheetOrientationTopToBottom) format_set_rotation(f, 270);
    if (s.Orientation == SheetOrientationCounterClockwise) format_set_rotation(f, 90);
    if (s.Orientation == SheetOrientationClockwise) format_set_rotation(f, -90);
    if (s.Pattern != SheetPatternNone) {
        // The style's pattern number goes over unchanged, so the two numberings must agree. The
        // line styles below rely on the same.
        format_set_pattern(f, s.Pattern);
        if (s.Pattern == SheetPatternSolid) {
            // The writer stores the colour of a solid fill from its background colour.
            format_set_bg_color(f, LxwColor(s.PatternFG));
        } else {
            format_set_fg_color(f, LxwColor(s.PatternFG));
            format_set_bg_color(f, LxwColor(s.PatternBG));
        }
    }
    if (s.LeftStyle) { format_set_left(f, s.LeftStyle); format_set_left_color(f, LxwColor(s.LeftColor)); }
    if (s.RightStyle) { format_set_right(f, s.RightStyle); format_set_right_color(f, LxwColor(s.RightColor)); }
    if (s.TopStyle) { format_set_top(f, s.TopStyle); format_set_top_color(f, LxwColor(s.TopColor)); }
    if (s.BottomStyle) { format_set_bottom(f, s.BottomStyle); format_set_bottom_color(f, LxwColor(s.BottomColor)); }
    // The library's cells are locked by default, so only the opposite has to be said.
    if (!s.Locked) format_set_unlocked(f);
    if (s.Hidden) format_set_hidden(f);
    formats_.insert(styleId, f);
    return f;
}

// xlsx counts widths in digits of its standard font, about 7 pixels each
// plus 5 pixels of padding; a pixel is 15 twips.
double WidthInDigits(int twips)
{
    // 1125 twips are 75 pixels, and (75 - 5) / 7 gives a width of 10. Anything under 5 pixels
    // would come out negative and is held at 0.
    return std::max(0.0, (twips / 15.0 - 5.0) / 7.0);
}

// index counts from zero, while SheetData and Sheet() count from one. Rows and columns also count
// from one in the book and from zero in the library, hence the shifts by one throughout.
void XlsxWriter::WriteSheet(int index)
{
    const TSheetData& data = book_.SheetData(index + 1);
    const QByteArray name = data.Name.toUtf8();
    lxw_worksheet* ws = workbook_add_worksheet(workbook_, name.constData());
    // The library returns null for a name it refuses. The exception leads to the handler in
    // SheetWriteXlsx, which closes the workbook.
    if (!ws)
        throw EBorvikaIOException(Tr(QStringLiteral("rsSheetBadName=Érvénytelen munkalapnév: %1")).arg(data.Name));

    // Row heights go from twips to points, 20 to the point: 300 twips are 15 points.
    worksheet_set_default_row(ws, book_.DefaultRowHeight() / 20.0, LXW_FALSE);
    for (int c = 1; c <= TF1Book6::kMaxCol; ++c) {
        // A negative width, or a column past the end of the list, means the sheet's default. Each
        // column is written, so the library's own default width plays no part.
        const int twips = c <= int(data.ColWidths.size()) && data.ColWidths[c - 1] >= 0
                              ? data.ColWidths[c - 1] : data.DefaultColWidth;
        worksheet_set_column(ws, lxw_col_t(c - 1), lxw_col_t(c - 1), WidthInDigits(twips), nullptr);
    }
    for (int r = 0; r < int(data.Rows.size()); ++r) {
        const TSheetRow& row = data.Rows[r];
        if (row.Height >= 0)
            worksheet_set_row(ws, lxw_row_t(r), row.Height / 20.0, nullptr);
        for (const TSheetCell& cell : row.Cells) {
            lxw_format* f = Format(cell.Style);
            const lxw_col_t col = lxw_col_t(cell.Col - 1);
            switch (cell.Kind) {
            case TSheetCellKind::Empty:
                // A cell without content is still written, since it carries a format.
                worksheet_write_blank(ws, lxw_row_t(r), col, f);
                break;
            case TSheetCellKind::Number:
                worksheet_write_number(ws, lxw_row_t(r), col, cell.Number, f);
                break;
            case TSheetCellKind::Text: {
                // A cell in xlsx holds at most 32767 characters and the library refuses a longer
                // text, so it is cut, before the conversion to UTF-8 makes it longer.
                const QByteArray text = cell.Text().left(32767).toUtf8();
                worksheet_write_string(ws, lxw_row_t(r), col, text.constData(), f);
                break;
            }
            case TSheetCellKind::Formula: {
                const QByteArray formula = SheetCanonicalFormula(cell.Text()).toUtf8();
                // The result is stored beside the formula, so a program that does not recalculate
                // has something to show. CellValue takes the sheet from zero but the row and
                // column from one.
                const TSheetValue value = book_.CellValue(index, r + 1, cell.Col);
                if (value.Type == TSheetValue::Kind::Number) {
                    worksheet_write_formula_num(ws, lxw_row_t(r), col, formula.constData(), f, value.Number);
                } else {
                    // A result that is not a number is stored as text.
                    const QByteArray result = value.Text.toUtf8();
                    worksheet_write_formula_str(ws, lxw_row_t(r), col, formula.constData(), f, result.constData());
                }
                break;
            }
            }
        }
    }

    std::vector<lxw_row_t> breaks;
    // At most 1023 breaks are kept, the limit of the format. A break stored for row 21 becomes 20,
    // which the library puts between rows 20 and 21.
    for (int row : data.RowPageBreaks)
        if (breaks.size() < 1023)
            breaks.push_back(lxw_row_t(row - 1));
    // The library finds the end of the list by a zero, so a list of size 1 holds no breaks.
    breaks.push_back(0);
    if (breaks.size() > 1)
        worksheet_set_h_pagebreaks(ws, breaks.data());

    const TSheetPageSetup& p = data.PageSetup;
    worksheet_set_margins(ws, p.PrintLeftMargin, p.PrintRightMargin, p.PrintTopMargin, p.PrintBottomMargin);
    // The margin travels with the text, so a header or footer without text does not set one.
    lxw_header_footer_options header{p.PrintHeaderMargin};
    lxw_header_footer_options footer{p.PrintFooterMargin};
    // The format allows 255 characters here, and the library refuses more.
    const QByteArray headerText = p.PrintHeader.left(255).toUtf8(), footerText = p.PrintFooter.left(255).toUtf8();
    if (!headerText.isEmpty())
        worksheet_set_header_opt(ws, headerText.constData(), &header);
    if (!footerText.isEmpty())
        worksheet_set_footer_opt(ws, footerText.constData(), &footer);
    if (p.PrintLandscape)
        worksheet_set_landscape(ws);
    else
        worksheet_set_portrait(ws);
    worksheet_set_paper(ws, 9); // A4
    // The two flags are bits of one value: neither hides the grid lines altogether, both show them
    // on screen and on paper.
    worksheet_gridlines(ws, (data.ShowGridLines ? LXW_SHOW_SCREEN_GRIDLINES : 0)
                                | (p.PrintGridLines ? LXW_SHOW_PRINT_GRIDLINES : 0));
    if (p.PrintHCenter)
        worksheet_center_horizontally(ws);
    if (p.PrintVCenter)
        worksheet_center_vertically(ws);
    TSheetRange area;
    // An area that is empty or cannot be read sets nothing, and the whole sheet prints.
    if (SheetParseRange(p.PrintArea, area))
        worksheet_print_area(ws, lxw_row_t(area.Row1 - 1), lxw_col_t(area.Col1 - 1), lxw_row_t(area.Row2 - 1),
                             lxw_col_t(area.Col2 - 1));

    // The counts need no shift: with 2 fixed rows, index 2 is the first row that scrolls.
    if (data.FixedRows > 0 || data.FixedCols > 0)
        worksheet_freeze_panes(ws, lxw_row_t(data.FixedRows), lxw_col_t(data.FixedCols));
    if (book_.ViewScale() != 100)
        worksheet_set_zoom(ws, uint16_t(book_.ViewScale()));
    // Selection must hold at least one range; only the first is written.
    const TSheetRange& sel = data.Selection.front();
    worksheet_set_selection(ws, lxw_row_t(sel.Row1 - 1), lxw_col_t(sel.Col1 - 1), lxw_row_t(sel.Row2 - 1),
                            lxw_col_t(sel.Col2 - 1));
    for (const TSheetPicture& p : data.Pictures) // the library keeps a copy of the image
        worksheet_insert_image_buffer(ws, lxw_row_t(p.Row - 1), lxw_col_t(p.Col - 1),
                                      reinterpret_cast<const unsigned char*>(p.Png.constData()), size_t(p.Png.size()));
    // The first null stands for no password, the second for the library's default permissions.
    if (book_.EnableProtection())
        worksheet_protect(ws, nullptr, nullptr);
    if (index + 1 == book_.Sheet())
        worksheet_activate(ws);
}

} // namespace

// Replaces the file at path only once the new one is complete. Each failure path removes the
// temporary file and raises an exception.
void SheetWriteXlsx(const TF1Book6& book, const QString& path)
{
    // Written beside the target first, so that a failed write leaves the old file.
    const QString partPath = path + QStringLiteral(".part");
    const QByteArray partName = QFile::encodeName(partPath);
    lxw_workbook* workbook = workbook_new(partName.constData());
    if (!workbook)
        throw EBorvikaIOException(Tr(QStringLiteral("rsSheetWriteError=A munkafüzet nem írható: %1")).arg(path));
    try {
        XlsxWriter writer(book, workbook);
        for (int s = 0; s < book.NumSheets(); ++s)
            writer.WriteSheet(s);
    } catch (...) {
        // Closing releases the library's memory but also writes out what was gathered so far, so
        // the file is removed after it, not before.
        workbook_close(workbook);
        QFile::remove(partPath);
        throw;
    }
    // The library writes the file only now, so a full disk or a forbidden folder shows up here and
    // not at workbook_new.
    const lxw_error error = workbook_close(workbook);
    if (error != LXW_NO_ERROR) {
        QFile::remove(partPath);
        throw EBorvikaIOException(Tr(QStringLiteral("rsSheetWriteError=A munkafüzet nem írható: %1")).arg(path)
                                  + QStringLiteral(" (") + QString::fromUtf8(lxw_strerror(error)) + u')');
    }
    // QFile::rename does not overwrite an existing file, so the old one has to go first.
    QFile::remove(path);
    if (!QFile::rename(partPath, path)) {
        QFile::remove(partPath);
        throw EBorvikaIOException(Tr(QStringLiteral("rsSheetWriteError=A munkafüzet nem írható: %1")).arg(path));
    }
}

// Puts function names in capitals and leaves the rest as typed: sum(a1)+log10(b2) becomes
// SUM(a1)+LOG10(b2). A word counts as a function name only if an opening bracket follows it
// directly.
QString SheetCanonicalFormula(const QString& formula)
{
    QString out = formula;
    bool quoted = false, sheetQuoted = false;
    int wordStart = -1;
    for (int i = 0; i < out.size(); ++i) {
        const QChar ch = out[i];
        // Each kind of quote is ignored inside the other, so an apostrophe in a text does not open
        // a sheet name. A doubled quote flips the state twice and so changes nothing.
        if (ch == u'"' && !sheetQuoted)
            quoted = !quoted;
        else if (ch == u'\'' && !quoted)
            sheetQuoted = !sheetQuoted;
        if (quoted || sheetQuoted) {
            wordStart = -1;
            continue;
        }
        // Digits, dots and underscores continue a word but cannot start one.
        if (ch.isLetter() || (wordStart >= 0 && (ch.isDigit() || ch == u'.' || ch == u'_'))) {
            if (wordStart < 0)
                wordStart = i;
        } else {
            // Letters are changed one for one, so the length stays the same and i still points at
            // the bracket.
            if (ch == u'(' && wordStart >= 0)
                for (int j = wordStart; j < i; ++j)
                    out[j] = out[j].toUpper();
            wordStart = -1;
        }
    }
    return out;
}
