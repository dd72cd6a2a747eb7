// Rows, pages and sheets of the report-sheet writer.
#include "base/report/TF1Pri.h"

#include "base/report/ListPalette.h"
#include "base/report/ReportContext.h"

#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/sheet/TF1Book6.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>

namespace {

constexpr double kMmPerInch = 25.4;
constexpr double kTwipsPerInch = 1440;
// Without a known printer these stand in for the paper size, before the margins are taken off.
constexpr double kNoPrinterHeightMm = 288;
constexpr double kNoPrinterWidthMm = 197;
constexpr int kStartWidth = 976;
constexpr int kTwipsPerChar = 107;

// A writer may run in a worker thread: its message goes to the window thread
// without waiting for it, so a window thread that waits for the worker never
// blocks it.
void ShowWriterMessage(const QString& text)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread()) {
        PrfStd().ShowMsg(text);
        return;
    }
    // The text is captured by value, because the call runs after this function has returned.
    QMetaObject::invokeMethod(app, [text] { PrfStd().ShowMsg(text); }, Qt::QueuedConnection);
}

} // namespace

TF1Pri::TF1Pri(TF1Book6& book, NewPageHandler onNewPage, const QString& widths, bool paginate,
               void* userData, FooterProcedure footerProc, int footerRows)
    : Book(&book),
      OnNewPage(std::move(onNewPage)),
      FooterProc(footerProc),
      UserData(userData),
      FooterRows(uint8_t(std::clamp(footerRows, 0, 255))),
      Paginate(paginate)
{
    TakeLocaleFormats();
    Book->SetActiveCell(1, 1);
    // All columns get the start width first; SetColumnWidths then changes only the listed ones. It
    // must run before ComputeRowsPerPage, which adds up the first ColCount columns.
    Book->SetColWidth(1, Book->MaxCol(), kStartWidth, true);
    SetColumnWidths(widths);
    ComputeRowsPerPage();
    Book->SetDefaultFont(ListPalette().DefaultFontName, ListPalette().DefaultFontSize);
}

TF1Pri::~TF1Pri()
{
    try {
        NameFinishedSheet(QString::number(PageCount) + QStringLiteral(" lap"));
    } catch (...) {
        // A destructor must not raise; the sheet keeps its name.
    }
}

int TF1Pri::Row() const { return Book->Row(); }

// Derives the rows of a printed page from paper, margins and the height of row 1, all brought to
// millimetres. For example, 288 mm less two margins of one inch leaves 237.2 mm; rows of 240 twips
// are 4.233 mm high, so 56 fit.
void TF1Pri::ComputeRowsPerPage()
{
    const std::optional<TPaperSize> paper = ReportPaperSize();
    const double pageHeight = paper ? paper->HeightMm : kNoPrinterHeightMm;
    const double pageWidth = paper ? paper->WidthMm : kNoPrinterWidthMm;
    const TSheetPageSetup setup = Book->PageSetup();
    const double topBottom = (setup.PrintTopMargin + setup.PrintBottomMargin) * kMmPerInch;
    const double printableHeight = pageHeight - topBottom;
    const double printableWidth = pageWidth - (setup.PrintLeftMargin + setup.PrintRightMargin) * kMmPerInch;
    const double rowHeight = Book->RowHeight(1) * kMmPerInch / kTwipsPerInch;
    if (printableHeight <= 0 || printableWidth <= 0 || rowHeight <= 0)
        throw EBorvikaException(QStringLiteral("F1Pri: Printer error"));

    double columnTotal = 0;
    // In other width units the total stays 0, so the columns count as fitting and the page stays
    // upright.
    if (Book->ColWidthUnits() == 1) {
        for (int c = 1; c <= ColCount; ++c)
            columnTotal += Book->ColWidthTwips(c);
        columnTotal = columnTotal * kMmPerInch / kTwipsPerInch;
    }
    double rows;
    if (printableWidth >= columnTotal) {
        rows = printableHeight / rowHeight;
    } else {
        // Columns wider than the paper turn the page, so its width now limits the rows. The
        // workbook is switched to landscape only when a paper size is known, but the rows are
        // counted that way in both cases.
        if (paper)
            Book->SetPrintLandscape(true);
        rows = (pageWidth - topBottom) / rowHeight;
    }
    // The fraction is dropped, since a partly fitting row does not count; at least one row
    // remains.
    RowsPerPage = uint16_t(std::clamp(rows, 1.0, 65535.0));
}

void TF1Pri::SetColumnWidths(const QString& widths)
{
    // All widths are checked before the first is applied, so a bad entry raises without changing a
    // column. Empty entries are skipped and take no column: "10,,5" means two columns.
    const QStringList parts = widths.split(u',', Qt::SkipEmptyParts);
    if (parts.size() > kMaxColumns)
        throw EBorvikaException(Tr(QStringLiteral("rsF1PriTooManyColumns=Egy listában legfeljebb %1 oszlop lehet."))
                                    .arg(kMaxColumns));
    std::vector<int> requested;
    for (const QString& part : parts) {
        bool ok = false;
        const int width = part.trimmed().toInt(&ok);
        if (!ok || width < 0)
            throw EBorvikaException(Tr(QStringLiteral("rsF1PriBadWidth=Érvénytelen oszlopszélesség: %1")).arg(part));
        // Ten characters become 1070 units; from 307 characters on the cap of 32767 applies.
        requested.push_back(std::min(width * kTwipsPerChar, 32767));
    }
    const std::optional<TSavedColumnWidths> saved = SavedColumnWidths(Book);
    const bool useSaved = saved && saved->PlacementLoaded && saved->RestoreColumnWidths;
    for (int c = 1; c <= int(requested.size()); ++c) {
        int width = requested[size_t(c - 1)];
        // Saved widths count from index 0, whereas ColWidths is indexed by column number. A saved
        // width of 0 leaves the requested one in force.
        if (useSaved && saved->Widths[size_t(c - 1)] > 0)
            width = saved->Widths[size_t(c - 1)];
        Book->SetColWidth(c, width);
        // The width is read back from the workbook, and CopySheetLayout gives it to later sheets.
        ColWidths[size_t(c)] = uint16_t(std::clamp(Book->ColWidth(c), 0, 65535));
    }
    ColCount = uint16_t(requested.size());
}

void TF1Pri::NewLine()
{
    try {
        const int row = Row();
        // The height is fitted while the finished row is still current, over at least one column
        // even on an empty sheet.
        Book->SetRowHeightAuto(row, 1, row, std::max(1, Book->LastCol()));
        ++RowsOnPage;
        Book->SetRow(row + 1);
        // The footer procedure may call NewLine itself; returning here keeps its rows from
        // starting another footer or page.
        if (InFooter)
            return;
        // Without pagination the page checks below are reached only from row kSheetRowLimit on.
        if (!Paginate && Row() < kSheetRowLimit)
            return;
        if (RowsOnPage > RowsPerPage)
            NewPage(false);
        // With 56 rows per page and 3 footer rows, the footer starts once RowsOnPage reaches 54,
        // and a new page follows it.
        if (int(RowsPerPage) - int(FooterRows) < int(RowsOnPage) && FooterProc) {
            InFooter = true;
            FooterProc(UserData);
            InFooter = false;
            NewPage(false);
        }
    } catch (...) {
        // A failure inside the footer must clear the flag, or later lines would skip all page
        // handling.
        InFooter = false;
        MessageBeep();
        MessageBeep();
    }
}

void TF1Pri::NewPage(bool newSheet)
{
    // The counter is reset before OnNewPage runs, so head rows that the handler writes through
    // NewLine count towards the new page.
    RowsOnPage = 0;
    ++PageCount;
    Book->AddRowPageBreak(Row());
    if (newSheet || Row() > kSheetRowLimit) {
        // The finished sheet must be named while it is still current, as AddSheet moves to the new
        // one. The page just counted belongs to the next sheet, hence PageCount - 1.
        NameFinishedSheet(QString::number(PageCount - 1) + QStringLiteral(" lapig"));
        AddSheet(QString());
    }
    // Called after a possible sheet change, so that the page head lands on the sheet where output
    // continues.
    if (OnNewPage)
        OnNewPage();
    // Set only while the tag is 0, normally at the first page: after a head of three rows written
    // through NewLine it becomes 4.
    if (Book->Tag() == 0)
        Book->SetTag(RowsOnPage + 1);
}

void TF1Pri::NameFinishedSheet(const QString& automaticName)
{
    if (SheetName == QLatin1String("NOT"))
        return;
    const QString name = SheetName.isEmpty() ? automaticName : SheetName;
    try {
        Book->SetSheetName(Book->Sheet(), name);
    } catch (const EBorvikaException&) {
        // A name another sheet already carries: the sheet keeps its own.
    }
}

void TF1Pri::AddSheet(const QString& name)
{
    // After the message the current sheet and row stay as they are, so the caller goes on writing
    // there.
    if (Book->NumSheets() >= TF1Book6::kMaxSheets) {
        ShowWriterMessage(Tr(QStringLiteral("rsTooManySheets=Too many sheets")));
        return;
    }
    const int sheet = Book->NumSheets() + 1;
    Book->InsertSheets(sheet, 1);
    // The new sheet must be current before the active cell is set, because output starts from that
    // cell. The layout comes from the sheet before it, formerly the last one.
    Book->SetSheet(sheet);
    if (!name.isEmpty())
        Book->SetSheetName(sheet, name);
    Book->SetActiveCell(1, 1);
    CopySheetLayout(sheet - 1, sheet);
}

// The page setup and display settings belong to the current sheet, so they are all read before the
// switch; toSheet is current afterwards. Column widths come from ColWidths and not from fromSheet.
void TF1Pri::CopySheetLayout(int fromSheet, int toSheet)
{
    Book->SetSheet(fromSheet);
    const TSheetPageSetup setup = Book->PageSetup();
    const int backColor = Book->BackColor();
    const bool colHeading = Book->ShowColHeading();
    const bool rowHeading = Book->ShowRowHeading();
    const bool gridLines = Book->ShowGridLines();
    const int hdrWidth = Book->HdrWidth();
    Book->SetSheet(toSheet);
    for (int c = 1; c <= ColCount; ++c)
        Book->SetColWidth(c, ColWidths[size_t(c)]);
    Book->SetPageSetup(setup);
    Book->SetBackColor(backColor);
    Book->SetShowColHeading(colHeading);
    Book->SetShowRowHeading(rowHeading);
    Book->SetShowGridLines(gridLines);
    Book->SetHdrWidth(hdrWidth);
}

void TF1Pri::SetSheetName(int index, const QString& name)
{
    if (index < 1 || index > Book->NumSheets())
        throw EBorvikaException(Tr(QStringLiteral("rsListIndexError=List index out of bounds (%1)")).arg(index));
    Book->SetSheetName(index, name);
}

QString TF1Pri::FormatPeriodText(int fromYear, int fromMonth, int fromDay, int toYear, int toMonth, int toDay)
{
    const QString century = PrgIni().CenturyText();
    // Years are two-digit numbers padded with a zero: 5 becomes "05. " after the century.
    const auto year = [&](int yy) { return century + QStringLiteral("%1. ").arg(yy, 2, 10, QChar(u'0')); };
    QString text;
    if (fromYear >= 0)
        text = year(fromYear);
    text += Rst().MonthName(fromMonth) + u' ' + QString::number(fromDay) + QStringLiteral(". - ");
    // The years are compared as given, so with a from-year of -1 and a to-year of 5 the year
    // appears only after the dash.
    if (toYear != fromYear)
        text += year(toYear);
    text += Rst().MonthName(toMonth) + u' ' + QString::number(toDay) + u'.';
    return text;
}
