// Styles of ranges, the page head and text measures of the report-sheet writer.
#include "base/report/TF1Pri.h"

#include "base/report/ListPalette.h"
#include "base/report/ReportContext.h"

#include "base/core/Exceptions.h"
#include "base/core/TRst.h"
#include "base/sheet/TF1Book6.h"

#include <QDateTime>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>

#include <vector>

namespace {

// Colours are packed with red in the low byte and blue in the high one, so 0xFF0000 is blue here,
// not red.
constexpr int kBlue = 0xFF0000; // (0, 0, 255)

// Works on whatever is selected at the moment, so its callers run it inside OnRange.
void ApplyBand(TF1Book6& book, const TListBandStyle& band)
{
    book.SetFont(band.FontName, band.FontSize, 0, -1, -1, -1, band.FontColor);
    book.SetPattern(SheetPatternSolid, band.BackColor, SheetColorWhite);
}

} // namespace

// Runs change with the given block selected, then puts the caller's selection back. Each call
// keeps the earlier selection in its own local list, so a change may call OnRange again. The last
// row and column are inclusive: firstRow 5 with rowCount 3 selects rows 5 to 7. A count below 1
// returns without calling change.
void TF1Pri::OnRange(int firstCol, int colCount, int firstRow, int rowCount, const std::function<void()>& change)
{
    if (colCount < 1 || rowCount < 1)
        return;
    std::vector<TSheetRange> saved;
    TSheetRange range;
    for (int n = 0; Book->GetSelection(n, range.Row1, range.Col1, range.Row2, range.Col2); ++n)
        saved.push_back(range);
    const auto restore = [&] {
        // The first saved range replaces the working selection and the others are added to it,
        // which keeps a multiple selection in its old order.
        for (size_t n = 0; n < saved.size(); ++n) {
            const TSheetRange& r = saved[n];
            if (n == 0)
                Book->SetSelection(r.Row1, r.Col1, r.Row2, r.Col2);
            else
                Book->AddSelection(r.Row1, r.Col1, r.Row2, r.Col2);
        }
    };
    Book->SetSelection(firstRow, firstCol, firstRow + rowCount - 1, firstCol + colCount - 1);
    try {
        change();
    } catch (...) {
        // The selection goes back even when change fails, and the caller still sees the exception.
        restore();
        throw;
    }
    restore();
}

void TF1Pri::BlueGrid()
{
    Book->SetBorder(SheetBorderThin, SheetBorderThin, SheetBorderThin, SheetBorderThin, SheetBorderThin, 0, kBlue,
                    kBlue, kBlue, kBlue, kBlue);
}

void TF1Pri::ShadeRange(int firstCol, int colCount, int firstRow, int rowCount, int pattern, int foreColor,
                        int backColor)
{
    OnRange(firstCol, colCount, firstRow, rowCount, [&] { Book->SetPattern(pattern, foreColor, backColor); });
}

void TF1Pri::SetRangeFont(int firstCol, int colCount, int firstRow, int rowCount, const QString& fontName,
                          int fontSize, int fontColor, bool bold)
{
    OnRange(firstCol, colCount, firstRow, rowCount, [&] {
        Book->SetFont(fontName, fontSize < 0 ? -1 : fontSize, bold ? 1 : 0, -1, -1, -1, fontColor < 0 ? -1 : fontColor);
    });
}

// Takes its rows from the current selection, not from parameters. The total-row styles rely on
// this: they call it inside OnRange, where their own rows are selected.
void TF1Pri::RuleLine(int firstCol, int lastCol, int lineStyle, int color)
{
    const int firstRow = Book->SelStartRow();
    OnRange(firstCol, lastCol - firstCol + 1, firstRow, Book->SelEndRow() - firstRow + 1,
            [&] { Book->SetBorder(-1, -1, -1, lineStyle, -1, -1, -1, -1, -1, color, -1); });
}

void TF1Pri::DrawBox(int firstCol, int colCount, int firstRow, int rowCount)
{
    OnRange(firstCol, colCount, firstRow, rowCount,
            [&] { Book->SetBorder(SheetBorderThin, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1); });
}

void TF1Pri::StyleInfoRows(int firstCol, int colCount, int firstRow, int rowCount)
{
    OnRange(firstCol, colCount, firstRow, rowCount, [&] { ApplyBand(*Book, ListPalette().Info); });
}

void TF1Pri::StyleColumnHeader(int firstCol, int colCount, int firstRow, int rowCount)
{
    OnRange(firstCol, colCount, firstRow, rowCount, [&] {
        ApplyBand(*Book, ListPalette().ColumnHeader);
        BlueGrid();
    });
}

void TF1Pri::StyleTotalRow(int firstCol, int colCount, int firstRow, int rowCount)
{
    OnRange(firstCol, colCount, firstRow, rowCount, [&] {
        ApplyBand(*Book, ListPalette().Total);
        RuleLine(firstCol, firstCol + colCount - 1, SheetBorderThin, 0);
    });
}

void TF1Pri::StyleGrandTotalRow(int firstCol, int colCount, int firstRow, int rowCount)
{
    OnRange(firstCol, colCount, firstRow, rowCount, [&] {
        RuleLine(firstCol, firstCol + colCount - 1, SheetBorderMedium, 0);
        ApplyBand(*Book, ListPalette().GrandTotal);
    });
}

void TF1Pri::StyleHighlight(int firstCol, int colCount, int firstRow, int rowCount, bool boxed)
{
    OnRange(firstCol, colCount, firstRow, rowCount, [&] {
        ApplyBand(*Book, ListPalette().Highlight);
        if (boxed)
            BlueGrid();
    });
}

void TF1Pri::ApplyUserStyle(int styleIndex, int firstCol, int colCount, int firstRow, int rowCount)
{
    // Checked before the index is used and before the selection is touched; 0 to 3 are valid.
    if (styleIndex < 0 || styleIndex > 3)
        throw EBorvikaException(Tr(QStringLiteral("rsF1PriBadStyle=Nincs ilyen stílus: %1")).arg(styleIndex));
    const TListUserStyle& s = ListPalette().UserStyles[size_t(styleIndex)];
    OnRange(firstCol, colCount, firstRow, rowCount, [&] {
        // The style is a bit set as in StartCell: 1 bold, 2 italic, 4 underline. A value of 5
        // gives bold and underlined.
        Book->SetFont(s.FontName, s.FontSize, (s.FontStyle & 1) ? 1 : 0, (s.FontStyle & 2) ? 1 : 0,
                      (s.FontStyle & 4) ? 1 : 0, -1, s.FontColor);
        Book->SetPattern(SheetPatternSolid, s.BackColor, SheetColorWhite);
        const int line = s.BorderStyle;
        const int c = s.BorderColor;
        Book->SetBorder(line, line, line, line, line, s.BorderShade != 0 ? 1 : 0, c, c, c, c, c);
    });
}

void TF1Pri::WritePageHeader(const QString& title, const QString& listCode)
{
    const TListPalette& p = ListPalette();
    // At least one column, as OnRange would do nothing for a count of 0.
    const int lastCol = std::max<int>(1, ColCount);
    const int r = Row();
    // The head's look goes on all three rows first; done after the title, it would overwrite the
    // title's own font.
    OnRange(1, lastCol, r, 3, [&] {
        Book->SetPattern(SheetPatternSolid, p.HeadBackColor, SheetColorWhite);
        Book->SetFont(p.HeadFontName, p.HeadFontSize, 0, -1, -1, -1, p.HeadFontColor);
    });

    const QDateTime now = QDateTime::currentDateTime();
    WriteCell(1, now.toString(QStringLiteral("yyyy.MM.dd  HH:mm:ss")), 6);
    WriteCell(lastCol, QStringLiteral("BORVIKA-") + listCode + QStringLiteral(" / Lap=") + QString::number(PageCount), 7);
    NewLine();

    WriteCenteredAcross(1, lastCol, title);
    // WriteCenteredAcross has put the old selection back, so the title cell is selected again
    // before its font is set.
    Book->SetActiveCell(Row(), 1);
    Book->SetFont(p.TitleFontName, p.TitleFontSize, -1, -1, -1, -1, p.HeadFontColor);
    NewLine();

    WriteCell(1, Tr(QStringLiteral("rsCegnev=Cég neve:")) + u' ' + ReportCompanyName(), 6);
    WriteCell(lastCol, Tr(QStringLiteral("rsAdoszam=Adószáma:")) + u' ' + ReportCompanyTaxNumber(), 7);
    NewLine();
    NewLine();
}

int TF1Pri::TextWidth(const QString& text) const
{
    const TListPalette& p = ListPalette();
    // QFontMetrics needs a QGuiApplication. Without one the width in pixels is estimated: 10
    // characters at 9 points give 10 * 9 * 96 / 72 = 120, and 0.55 of that is 66.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return int(text.size() * p.DefaultFontSize * 96 / 72 * 0.55); // no fonts without a desktop
    QFont font(p.DefaultFontName);
    font.setPointSize(p.DefaultFontSize);
    return QFontMetrics(font).horizontalAdvance(text);
}

int TF1Pri::ColumnTextWidth(int col) const
{
    // Column widths come in 256ths of a character. 2560 gives the width of ten zeros; the division
    // drops a partial character, so anything below 256 measures 0.
    const int digits = Book->ColWidth(col) / 256;
    return digits > 0 ? TextWidth(QString(digits, u'0')) : 0;
}
