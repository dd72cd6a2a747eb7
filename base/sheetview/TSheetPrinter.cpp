/*
 * Cuts the print range of the current sheet into pages and draws each with a TSheetPainter,
 * followed by its header and footer. PDF output, the print dialog and the preview all prepare a
 * QPrinter with ApplyPageSetup and then pass it to Print. Print works out the pages anew from the
 * printer it is given, so paper or orientation changed in a dialog is taken into account. Sheet
 * sizes are in twips, margins in inches and drawing in device pixels.
 */
#include "base/sheetview/TSheetPrinter.h"

#include "base/sheet/TF1Book6.h"
#include "base/sheetview/TSheetPainter.h"

#include <QDateTime>
#include <QFont>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <algorithm>
#include <functional>
#include <set>

namespace {

constexpr double kTwipsPerInch = 1440;
constexpr double kTwipsPerPoint = 20;

// Cuts first..last into bands whose sizes fit into room; a break starts a
// new band before its index.
std::vector<std::pair<int, int>> Bands(int first, int last, double room, const std::function<double(int)>& size,
                                       const std::set<int>& breaks)
{
    std::vector<std::pair<int, int>> bands;
    int start = first;
    double used = 0;
    for (int i = first; i <= last; ++i) {
        const double s = size(i);
        // The test i > start gives a band at least one line, so a row taller than the room gets a
        // page to itself instead of leaving an empty band before it. With room 100 and three rows
        // of 40 the bands are 1 to 2 and 3 to 3.
        if (i > start && (used + s > room || breaks.count(i))) {
            bands.emplace_back(start, i - 1);
            start = i;
            used = 0;
        }
        used += s;
    }
    // The loop closes a band only when the next one starts, so the last is still open here.
    bands.emplace_back(start, last);
    return bands;
}

} // namespace

void TSheetPrinter::ApplyPageSetup(QPrinter& printer) const
{
    // With full page on, coordinates count from the edge of the paper, which Print relies on when
    // it adds the margins itself.
    printer.setFullPage(true);
    if (printer.pageLayout().pageSize().id() == QPageSize::Custom)
        printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(book_.PrintLandscape() ? QPageLayout::Landscape : QPageLayout::Portrait);
}

std::vector<TSheetRange> TSheetPrinter::Pages(const QPrinter& printer) const
{
    const TSheetPageSetup setup = book_.PageSetup();
    const QRectF paper = printer.pageLayout().fullRect(QPageLayout::Point);
    // Paper size comes in points and margins in inches, and both are brought to twips. A4 is 595
    // points wide, or 11900 twips; side margins of 0.75 inch take 2160, which leaves 9740 for
    // columns.
    const double width = paper.width() * kTwipsPerPoint - (setup.PrintLeftMargin + setup.PrintRightMargin) * kTwipsPerInch;
    const double height = paper.height() * kTwipsPerPoint - (setup.PrintTopMargin + setup.PrintBottomMargin) * kTwipsPerInch;
    const TSheetRange area = book_.PrintRange();
    const auto rows = Bands(area.Row1, area.Row2, height, [&](int r) { return double(book_.RowHeight(r)); },
                            book_.CurrentSheetData().RowPageBreaks);
    // Manual breaks apply to rows; columns are split by width alone.
    const auto cols = Bands(area.Col1, area.Col2, width, [&](int c) { return double(book_.ColWidthTwips(c)); }, {});
    std::vector<TSheetRange> pages;
    // Columns form the outer loop, so with two column bands and three row bands pages 1 to 3 show
    // the left band and 4 to 6 the right one.
    for (const auto& [c1, c2] : cols)
        for (const auto& [r1, r2] : rows)
            pages.push_back(TSheetRange{r1, c1, r2, c2});
    return pages;
}

void TSheetPrinter::HeaderParts(const QString& text, int page, int pages, const QString& sheetName,
                                QString& left, QString& centre, QString& right)
{
    left.clear();
    centre.clear();
    right.clear();
    // Text before the first &L, &C or &R goes to the centre. For page 2 of 5, "&LList&RPage &P/&N"
    // gives "List" on the left and "Page 2/5" on the right.
    QString* part = &centre;
    // Read once per call, so that date and time in one text belong to the same moment.
    const QDateTime now = QDateTime::currentDateTime();
    for (int i = 0; i < text.size(); ++i) {
        // An ampersand at the very end has no code after it and is copied as it stands.
        if (text[i] != u'&' || i + 1 >= text.size()) {
            *part += text[i];
            continue;
        }
        // Codes work in either case. An unknown code adds nothing: both it and its ampersand are
        // dropped.
        const QChar code = text[++i].toUpper();
        if (code == u'L') part = &left;
        else if (code == u'C') part = &centre;
        else if (code == u'R') part = &right;
        else if (code == u'P') *part += QString::number(page);
        else if (code == u'N') *part += QString::number(pages);
        else if (code == u'D') *part += now.toString(QStringLiteral("yyyy.MM.dd"));
        else if (code == u'T') *part += now.toString(QStringLiteral("HH:mm:ss"));
        else if (code == u'A') *part += sheetName;
        else if (code == u'&') *part += u'&';
    }
}

void TSheetPrinter::Print(QPrinter& printer) const
{
    printer.setFullPage(true); // the margins are the page setup's
    const TSheetPageSetup setup = book_.PageSetup();
    const auto pages = Pages(printer);
    const double dpi = printer.resolution();
    const double pxPerTwip = dpi / kTwipsPerInch;
    const QRectF paper = printer.pageLayout().fullRectPixels(int(dpi));
    const QRectF body(setup.PrintLeftMargin * dpi, setup.PrintTopMargin * dpi,
                      paper.width() - (setup.PrintLeftMargin + setup.PrintRightMargin) * dpi,
                      paper.height() - (setup.PrintTopMargin + setup.PrintBottomMargin) * dpi);
    const TSheetPainter cells(book_, pxPerTwip);
    QFont headerFont(book_.DefaultFontName());
    // The size is 10 points in device pixels: at 1200 dpi a twip is 0.833 pixel, which gives 166.
    headerFont.setPixelSize(std::max(1, int(10 * kTwipsPerPoint * pxPerTwip)));

    int first = 1, last = int(pages.size());
    // A fromPage of 0 means that no range was set. A range that starts past the last page leaves
    // first greater than last, and the page loop does not run.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::max(first, printer.fromPage());
        last = std::min(last, printer.toPage());
    }
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    const QString sheetName = book_.SheetName(book_.Sheet());
    for (int n = first; n <= last; ++n) {
        // The printer already stands on a fresh page after begin, so asking for one before the
        // first sheet page would put out a blank.
        if (n > first)
            printer.newPage();
        const TSheetRange& page = pages[n - 1];
        const auto xs = cells.ColumnEdges(page.Col1, page.Col2);
        const auto ys = cells.RowEdges(page.Row1, page.Row2);
        QPointF origin = body.topLeft();
        // The lower bound of 0 keeps a block wider than the body at the left margin instead of
        // moving it out over the edge.
        if (setup.PrintHCenter)
            origin.rx() += std::max(0.0, (body.width() - xs.back()) / 2);
        if (setup.PrintVCenter)
            origin.ry() += std::max(0.0, (body.height() - ys.back()) / 2);
        cells.Paint(painter, page, origin, setup.PrintGridLines);

        // Paint has restored the painter, so its clip no longer applies. The font must be set
        // before the next rectangle is built, because the line height comes from the painter's
        // font metrics.
        painter.setFont(headerFont);
        painter.setPen(Qt::black);
        const QRectF line(body.left(), 0, body.width(), painter.fontMetrics().height());
        for (int footer = 0; footer < 2; ++footer) {
            QString left, centre, right;
            HeaderParts(footer ? setup.PrintFooter : setup.PrintHeader, n, int(pages.size()), sheetName, left,
                        centre, right);
            // Header and footer have their own distances from the paper edge, independent of the
            // body margins. The footer's is measured up to the bottom of its line.
            const QRectF at = footer ? line.translated(0, paper.height() - setup.PrintFooterMargin * dpi - line.height())
                                     : line.translated(0, setup.PrintHeaderMargin * dpi);
            painter.drawText(at, Qt::AlignLeft | Qt::AlignVCenter, left);
            painter.drawText(at, Qt::AlignHCenter | Qt::AlignVCenter, centre);
            painter.drawText(at, Qt::AlignRight | Qt::AlignVCenter, right);
        }
    }
    painter.end();
}

void TSheetPrinter::PrintToPdf(const QString& path) const
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A4));
    ApplyPageSetup(printer);
    Print(printer);
}

bool TSheetPrinter::PrintWithDialog(QWidget* parent) const
{
    QPrinter printer(QPrinter::HighResolution);
    // Done before the dialog opens, so that it starts with the sheet's orientation; what the user
    // changes there stays in the printer that Print receives.
    ApplyPageSetup(printer);
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    Print(printer);
    return true;
}

void TSheetPrinter::PrintPreview(QWidget* parent) const
{
    QPrinter printer(QPrinter::HighResolution);
    ApplyPageSetup(printer);
    QPrintPreviewDialog dialog(&printer, parent);
    // The preview asks for a new paint whenever its settings change, and each request runs the
    // whole of Print. Capturing this is sound because the dialog is modal and gone before the
    // method returns.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, [this](QPrinter* p) { Print(*p); });
    dialog.exec();
}

bool TSheetPrinter::PageSetupDialog(QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    ApplyPageSetup(printer);
    TSheetPageSetup setup = book_.PageSetup();
    // The page setup holds inches and the printer is given millimetres here: 0.75 becomes 19.05.
    // They are read back in inches below.
    printer.setPageMargins(QMarginsF(setup.PrintLeftMargin * 25.4, setup.PrintTopMargin * 25.4,
                                     setup.PrintRightMargin * 25.4, setup.PrintBottomMargin * 25.4),
                           QPageLayout::Millimeter);
    QPageSetupDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The printer serves only to carry values in and out of the dialog. Since setup began as a
    // copy of the book's, the fields not assigned here, such as header and footer, keep their
    // values.
    const QMarginsF m = printer.pageLayout().margins(QPageLayout::Inch);
    setup.PrintLeftMargin = m.left();
    setup.PrintTopMargin = m.top();
    setup.PrintRightMargin = m.right();
    setup.PrintBottomMargin = m.bottom();
    setup.PrintLandscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
    book_.SetPageSetup(setup);
    return true;
}
