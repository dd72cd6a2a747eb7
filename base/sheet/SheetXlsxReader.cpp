// Reads an xlsx workbook through liborcus into a fresh workbook: sheets with
// their names, values, formulas, formats, column widths and row heights. The
// library reads the package only after SheetCleanXlsxPackage has checked it.
#include "base/sheet/SheetFiles.h"

#include "base/core/Exceptions.h"
#include "base/core/TRst.h"
#include "base/sheet/SheetXlsxPackage.h"
#include "base/sheet/TF1Book6.h"

#include <QHash>

#include <ixion/address.hpp>
#include <ixion/cell.hpp>
#include <ixion/formula.hpp>
#include <ixion/formula_name_resolver.hpp>
#include <ixion/model_context.hpp>
#include <ixion/model_iterator.hpp>
#include <orcus/orcus_xlsx.hpp>
#include <orcus/spreadsheet/document.hpp>
#include <orcus/spreadsheet/factory.hpp>
#include <orcus/spreadsheet/sheet.hpp>
#include <orcus/spreadsheet/styles.hpp>

namespace ss = orcus::spreadsheet;

namespace {

// Copies a workbook out of liborcus's own document into a TF1Book6, one sheet at a time. Load
// drives the work. The functions before it turn the library's colours, fills, lines and number
// formats into the values a TSheetStyle holds. A library format is translated the first time a
// cell uses it, and later cells take the style identifier from a map. Cells, then column widths,
// then row heights are filled in, and only a finished sheet joins the book. Standard exceptions
// raised on the way leave as EBorvikaException.
int Bgr(const ss::color_t& c)
{
    // Red goes to the lowest byte and blue to the third: red 255, green 128, blue 0 gives
    // 0x0080FF.
    return c.red | (c.green << 8) | (c.blue << 16);
}

// The xlsx writer hands these numbers to format_set_pattern without a table of its own, so they
// must stay equal to libxlsxwriter's pattern numbers.
uint8_t Pattern(ss::fill_pattern_t p)
{
    using P = ss::fill_pattern_t;
    switch (p) {
    case P::none: return 0;
    case P::solid: return 1;
    case P::medium_gray: return 2;
    case P::dark_gray: return 3;
    case P::light_gray: return 4;
    case P::dark_horizontal: return 5;
    case P::dark_vertical: return 6;
    case P::dark_down: return 7;
    case P::dark_up: return 8;
    case P::dark_grid: return 9;
    case P::dark_trellis: return 10;
    case P::light_horizontal: return 11;
    case P::light_vertical: return 12;
    case P::light_down: return 13;
    case P::light_up: return 14;
    case P::light_grid: return 15;
    case P::light_trellis: return 16;
    case P::gray_125: return 17;
    case P::gray_0625: return 18;
    }
    // Reached only by a value outside the cases above, which then counts as no fill.
    return 0;
}

// Several library styles share one result, with weight kept before dash pattern: a medium dash-dot
// line becomes a plain medium one. StyleOf and the writer test the result as true or false, so
// SheetBorderNone has to be zero.
uint8_t LineStyle(ss::border_style_t s)
{
    using B = ss::border_style_t;
    switch (s) {
    case B::unknown:
    case B::none: return SheetBorderNone;
    case B::medium:
    case B::medium_dash_dot:
    case B::medium_dash_dot_dot:
    case B::medium_dashed:
    case B::slant_dash_dot: return SheetBorderMedium;
    case B::dashed:
    case B::dash_dot:
    case B::dash_dot_dot:
    case B::fine_dashed: return SheetBorderDashed;
    case B::dotted: return SheetBorderDotted;
    case B::thick: return SheetBorderThick;
    case B::double_border:
    case B::double_thin: return SheetBorderDouble;
    case B::hair: return SheetBorderHair;
    // Thin lines and styles not named above still show as a line.
    default: return SheetBorderThin;
    }
}

// Number formats by their identifier: the built-in ones of the format and
// those the file defines.
class NumberFormats {
public:
    // The built-in formats go in first and the file's own after them. As insert replaces an
    // existing key, a format the file defines wins over a built-in one with the same identifier.
    explicit NumberFormats(const ss::styles& styles)
    {
        // Files refer to these by number without defining them, so their texts have to be supplied
        // here.
        static const std::pair<int, const char*> kBuiltIn[] = {
            {1, "0"}, {2, "0.00"}, {3, "#,##0"}, {4, "#,##0.00"}, {9, "0%"}, {10, "0.00%"},
            {11, "0.00E+00"}, {14, "yyyy.mm.dd"}, {15, "d-mmm-yy"}, {16, "d-mmm"}, {17, "mmm-yy"},
            {18, "h:mm AM/PM"}, {19, "h:mm:ss AM/PM"}, {20, "h:mm"}, {21, "h:mm:ss"}, {22, "yyyy.mm.dd h:mm"},
            {37, "#,##0 ;(#,##0)"}, {38, "#,##0 ;[Red](#,##0)"}, {39, "#,##0.00;(#,##0.00)"},
            {40, "#,##0.00;[Red](#,##0.00)"}, {45, "mm:ss"}, {46, "[h]:mm:ss"}, {47, "mmss.0"}, {48, "##0.0E+0"},
            {49, "@"}};
        for (const auto& [id, text] : kBuiltIn)
            formats_.insert(size_t(id), QString::fromUtf8(text));
        // The index only walks the list until the library returns null; the key under which cells
        // refer to a format is its identifier.
        for (size_t i = 0;; ++i) {
            const ss::number_format_t* nf = styles.get_number_format(i);
            if (!nf)
                break;
            // An entry without text is passed over, so it cannot wipe out a built-in one.
            if (!nf->format_string.empty())
                formats_.insert(nf->identifier,
                                QString::fromUtf8(nf->format_string.data(), qsizetype(nf->format_string.size())));
        }
    }
    // An identifier found in neither source gives an empty text.
    QString Text(size_t id) const { return formats_.value(id); }

private:
    QHash<size_t, QString> formats_;
};

// Each part of the format is looked up on its own, and a part the library does not find keeps the
// defaults of TSheetStyle. An unknown xf gives the default style as a whole.
TSheetStyle StyleOf(const ss::styles& styles, const NumberFormats& numberFormats, size_t xf)
{
    TSheetStyle s;
    const ss::cell_format_t* cf = styles.get_cell_format(xf);
    if (!cf)
        return s;
    if (const ss::font_t* font = styles.get_font(cf->font)) {
        s.FontName = QString::fromUtf8(font->name.data(), qsizetype(font->name.size()));
        // The writer replaces a size of zero or less with the book's default size.
        s.FontSize = font->size;
        s.Bold = font->bold;
        s.Italic = font->italic;
        // Only the presence of an underline is kept, so a double one becomes single when written
        // again.
        s.Underline = font->underline_style != ss::underline_t::none;
        s.Strikeout = font->strikethrough_style != ss::strikethrough_style_t::none;
        s.FontColor = Bgr(font->color);
    }
    if (const ss::fill_t* fill = styles.get_fill(cf->fill)) {
        s.Pattern = Pattern(fill->pattern_type);
        // Colours are taken only where the pattern uses them: none for no fill, the foreground for
        // a solid one, both for the rest. Otherwise unused colours would make formats of equal
        // look differ.
        if (s.Pattern != SheetPatternNone)
            s.PatternFG = Bgr(fill->fg_color);
        if (s.Pattern > SheetPatternSolid)
            s.PatternBG = Bgr(fill->bg_color);
    }
    if (const ss::border_t* b = styles.get_border(cf->border)) {
        s.LeftStyle = LineStyle(b->left.style);
        s.RightStyle = LineStyle(b->right.style);
        s.TopStyle = LineStyle(b->top.style);
        s.BottomStyle = LineStyle(b->bottom.style);
        // A side without a line gets colour 0, whatever the file says, for the same reason.
        s.LeftColor = s.LeftStyle ? Bgr(b->left.border_color) : 0;
        s.RightColor = s.RightStyle ? Bgr(b->right.border_color) : 0;
        s.TopColor = s.TopStyle ? Bgr(b->top.border_color) : 0;
        s.BottomColor = s.BottomStyle ? Bgr(b->bottom.border_color) : 0;
    }
    if (const ss::protection_t* p = styles.get_protection(cf->protection)) {
        s.Locked = p->locked;
        s.Hidden = p->formula_hidden;
    }
    s.NumberFormat = numberFormats.Text(cf->number_format);
    // An empty text stands for General, so the word itself is not kept, in whatever case it was
    // written.
    if (s.NumberFormat.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0)
        s.NumberFormat.clear();
    // Alignments not listed in these two switches leave the default of TSheetStyle.
    switch (cf->hor_align) {
    case ss::hor_alignment_t::left: s.HAlign = SheetHAlignLeft; break;
    case ss::hor_alignment_t::center: s.HAlign = SheetHAlignCenter; break;
    case ss::hor_alignment_t::right: s.HAlign = SheetHAlignRight; break;
    case ss::hor_alignment_t::justified: s.HAlign = SheetHAlignJustify; break;
    case ss::hor_alignment_t::filled: s.HAlign = SheetHAlignFill; break;
    default: break;
    }
    switch (cf->ver_align) {
    case ss::ver_alignment_t::top: s.VAlign = SheetVAlignTop; break;
    case ss::ver_alignment_t::middle: s.VAlign = SheetVAlignCenter; break;
    default: break;
    }
    return s;
}

} // namespace

void TSheetXlsxReader::Load(const QByteArray& image, TF1Book6& book)
{
    // This stands outside the try block, so its exception passes on unchanged. The array must live
    // until read_stream returns, as the library gets only a view of its bytes.
    const QByteArray package = SheetCleanXlsxPackage(image);
    try {
        // The library's sheet has the full column range of xlsx, so a sheet wider than kMaxCol can
        // be read and then refused by name below.
        ss::document doc{ss::range_size_t{TF1Book6::kMaxRow, 16384}};
        ss::import_factory factory(doc);
        orcus::orcus_xlsx loader(&factory);
        loader.read_stream(std::string_view(package.constData(), size_t(package.size())));

        const size_t sheetCount = doc.get_sheet_count();
        // Tested before the book's sheets are cleared, so a refusal here leaves them in place.
        if (sheetCount < 1 || sheetCount > size_t(TF1Book6::kMaxSheets))
            throw EBorvikaException(
                Tr(QStringLiteral("rsSheetTooMany=Egy munkafüzetben legfeljebb %1 munkalap lehet.")).arg(TF1Book6::kMaxSheets));
        const ixion::model_context& cxt = doc.get_model_context();
        auto resolver = ixion::formula_name_resolver::get(ixion::formula_name_resolver_t::excel_a1, &cxt);
        const ss::styles& styles = doc.get_styles();
        const NumberFormats numberFormats(styles);
        // Maps the library's format index to the book's style identifier. It serves all sheets, as
        // the indexes belong to the workbook.
        QHash<size_t, uint32_t> styleIds;

        book.sheets_.clear();
        for (size_t s = 0; s < sheetCount; ++s) {
            auto data = std::make_unique<TSheetData>();
            const auto name = doc.get_sheet_name(ss::sheet_t(s));
            data->Name = QString::fromUtf8(name.data(), qsizetype(name.size()));
            const ss::sheet* sheet = doc.get_sheet(ss::sheet_t(s));
            const ixion::abs_range_t used = sheet->get_data_range();
            // A sheet without data has no valid range; it skips the cells but still gets its
            // widths.
            if (used.valid()) {
                // Library columns count from zero, so a last column equal to kMaxCol is already
                // one too many.
                if (used.last.column >= TF1Book6::kMaxCol)
                    throw EBorvikaException(
                        Tr(QStringLiteral("rsSheetXlsxTooWide=A(z) %1 munkalap több mint %2 oszlopot használ; ekkora munkalapot ez a program nem kezel."))
                            .arg(data->Name)
                            .arg(TF1Book6::kMaxCol));
                // The iterator takes a range without a sheet, so only rows and columns are carried
                // over.
                ixion::abs_rc_range_t range;
                range.first.row = used.first.row;
                range.first.column = used.first.column;
                range.last.row = used.last.row;
                range.last.column = used.last.column;
                for (auto it = cxt.get_model_iterator(ixion::sheet_t(s), ixion::rc_direction_t::horizontal, range);
                     it.has(); it.next()) {
                    const auto& cell = it.get();
                    // The library counts from zero and the book from one: its cell (0, 0) is row
                    // 1, column 1.
                    const int row = int(cell.row) + 1, col = int(cell.col) + 1;
                    const size_t xf = sheet->get_cell_format(cell.row, cell.col);
                    // The iterator also stops at blank cells inside the range. Those with a format
                    // of their own go on, as a border or fill must survive.
                    if (cell.type == ixion::celltype_t::empty && xf == 0)
                        continue;
                    TSheetCell& target = data->Obtain(row, col);
                    auto id = styleIds.constFind(xf);
                    // insert returns an iterator to the new entry, so id can be read below whether
                    // the format was known or not.
                    if (id == styleIds.constEnd())
                        id = styleIds.insert(xf, book.styles_.Intern(StyleOf(styles, numberFormats, xf)));
                    target.Style = id.value();
                    switch (cell.type) {
                    case ixion::celltype_t::numeric:
                        target.Kind = TSheetCellKind::Number;
                        target.Number = std::get<double>(cell.value);
                        break;
                    // The book has no boolean kind: true is stored as the number 1 and false as 0.
                    case ixion::celltype_t::boolean:
                        target.Kind = TSheetCellKind::Number;
                        target.Number = std::get<bool>(cell.value) ? 1 : 0;
                        break;
                    case ixion::celltype_t::string:
                        // If the string is not found, the cell stays Empty and is judged by its
                        // style below.
                        if (const std::string* text = cxt.get_string(std::get<ixion::string_id_t>(cell.value))) {
                            target.Kind = TSheetCellKind::Text;
                            target.SetText(QString::fromStdString(*text));
                        }
                        break;
                    case ixion::celltype_t::formula: {
                        const ixion::formula_cell* formula = std::get<const ixion::formula_cell*>(cell.value);
                        const ixion::abs_address_t pos(ixion::sheet_t(s), cell.row, cell.col);
                        target.Kind = TSheetCellKind::Formula;
                        // The text is rebuilt from the tokens in A1 form, with relative references
                        // seen from pos. It has no leading equals sign, which is also how
                        // SetFormula stores one.
                        target.SetText(QString::fromStdString(
                            ixion::print_formula_tokens(cxt, pos, *resolver, formula->get_tokens()->get())));
                        break;
                    }
                    default:
                        break;
                    }
                    // The cell was obtained before its content was known. One that ended up with
                    // neither content nor format is removed, and target must not be used after
                    // that.
                    if (target.Kind == TSheetCellKind::Empty && target.Style == 0)
                        data->Erase(row, col);
                }
            }
            // A negative width means the column has none of its own; the writer then takes the
            // sheet's default.
            data->ColWidths.assign(TF1Book6::kMaxCol, -1);
            for (int c = 0; c < TF1Book6::kMaxCol;) {
                ss::col_t start = 0, end = 0;
                // The library answers for a whole span of equal width, and its end is exclusive.
                // With c at 0 and an end of 3, columns 0 to 2 are filled and the loop goes on at
                // 3.
                const ss::col_width_t width = sheet->get_col_width(ss::col_t(c), &start, &end);
                const int last = std::min(int(end), TF1Book6::kMaxCol);
                for (int k = c; k < last; ++k)
                    data->ColWidths[k] = width;
                // A span that does not reach past c still moves on by one, or the loop would never
                // end.
                c = std::max(last, c + 1);
            }
            const int lastRow = std::max(int(data->Rows.size()), 0);
            for (int r = 0; r < lastRow;) {
                ss::row_t start = 0, end = 0;
                const ss::row_height_t height = sheet->get_row_height(ss::row_t(r), &start, &end);
                const int last = std::min(int(end), lastRow);
                // Rows of the library's default height get no height of their own. Only rows
                // already present in Rows are looked at.
                if (height != ss::get_default_row_height())
                    for (int k = r; k < last; ++k)
                        data->Rows[k].Height = height;
                r = std::max(last, r + 1);
            }
            // Cells were added and erased directly in the sheet, so its last row and column are
            // worked out before it joins the book.
            data->RecountBounds();
            book.sheets_.push_back(std::move(data));
        }
        book.sheet_ = 0;
    } catch (const EBorvikaException&) {
        // Passed on as it is; the handler below would put a second message around it.
        throw;
    } catch (const std::exception& e) {
        throw EBorvikaException(Tr(QStringLiteral("rsSheetXlsxError=Az xlsx munkafüzet nem olvasható be: %1"))
                                    .arg(QString::fromUtf8(e.what())));
    }
}
