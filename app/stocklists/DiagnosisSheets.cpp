/*
 * Lays out computed diagnosis articles in a workbook, either as a sheet per day or as four sheets
 * with a column per day. Both writers run ForecastDays for each article first, then start pages
 * through TF1Pri, whose OnNewPage callback writes the shared head, and then fill in the article
 * rows. The row count given to callers repeats the loop bounds of the writers, so the two have to
 * change together. The date heads are also read back from the sheet to tell which day a column
 * stands for.
 */
#include "app/stocklists/DiagnosisSheets.h"

#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"

namespace stocklists {
namespace {

constexpr int kTextLeft = 6;
constexpr int kNumberGrouped = 12;

// keszv16's lines.
enum TLine {
    // These are zero-based positions in input.Texts. QStringList::value gives an empty string, or
    // the default passed to it, for a position the list does not have.
    kTitle = 0,
    kByDateHeads = 1,
    kByDateWidths = 2,
    kStockSheet = 8,
    kRequirementSheet = 9,
    kReceiptSheet = 10,
    kClosingSheet = 11,
    kStockChangeHeads = 12,
    kAllReceiptSheet = 13,
};

// Runs from OnNewPage. The column heads must land on kDiagnosisDateRow and the next row on
// kDiagnosisFirstRow, because the fixed rows and StockChangeDay count on those positions.
void WriteHead(TF1Pri& pri, const TDiagnosisSheetInput& input, const QString& heads, const QString& letters)
{
    pri.WritePageHeader(input.Texts.value(kTitle) + QStringLiteral(" (") + input.TitleSuffix + u')',
                        QStringLiteral("KESZ16"));
    pri.StyleInfoRows(1, pri.ColCount, pri.Book->Row(), 1);
    pri.WriteCell(1, input.InfoRow, kTextLeft);
    pri.NewLine();
    pri.StyleColumnHeader(1, pri.ColCount, pri.Book->Row(), 1);
    pri.WriteRow(1, heads, letters);
    pri.NewLine();
}

// Counts both end days: from the 3rd to the 5th daysTo gives 2, so the result is 3. An Until
// before Today gives 0 or less, and the day loops then do not run.
int DayCount(const TDiagnosisSheetInput& input)
{
    return int(input.Today.daysTo(input.Until)) + 1;
}

void WriteArticle(TF1Pri& pri, const TDiagnosisArticle& article)
{
    pri.WriteCell(1, QString::fromLatin1(article.Code).trimmed(), kTextLeft);
    pri.WriteCell(2, article.Name, kTextLeft);
}

} // namespace

QString DiagnosisDateText(const QDate& date)
{
    return date.toString(QStringLiteral("yyyy.MM.dd"));
}

void WriteByDateSheets(TF1Book6& book, const TDiagnosisSheetInput& input,
                       const std::vector<TDiagnosisArticle>& articles)
{
    TF1Pri pri(book, {}, input.Texts.value(kByDateWidths, QStringLiteral("8,30,12,12,12,12,12")), input.PageFeed);
    pri.SheetName = QStringLiteral("NOT");  // the sheets are named by their day
    pri.OnNewPage = [&] { WriteHead(pri, input, input.Texts.value(kByDateHeads), QStringLiteral("ccccccc")); };
    // The sheets run by day but a forecast runs through all days of one article, so the forecasts
    // are made up front. forecasts[a] belongs to articles[a], so the two must keep the same order.
    std::vector<std::vector<TDayForecast>> forecasts;
    for (const TDiagnosisArticle& article : articles)
        forecasts.push_back(ForecastDays(article.FreeStock, article.Days, input.AllOrders));
    // TooMany still gives one sheet, named by today. The article loop is not switched off here: it
    // writes nothing only if articles is empty, and otherwise needs an entry for day 0.
    const int days = input.TooMany ? 1 : DayCount(input);
    for (int day = 0; day < days; ++day) {
        pri.NewPage(day > 0);
        // The name goes to the current sheet, so NewPage has to come first.
        pri.SetSheetName(book.Sheet(), DiagnosisDateText(input.Today.addDays(day)));
        book.SetFixedRows(kDiagnosisFirstRow - 1);
        for (size_t a = 0; a < articles.size(); ++a) {
            const TDayForecast& figures = forecasts[a][size_t(day)];
            // Columns 5 and 6 show the confirmed and all receipts of the day whatever AllOrders
            // is; the flag only reaches the forecast.
            const TDayFigures& receipts = articles[a].Days[size_t(day)];
            WriteArticle(pri, articles[a]);
            pri.WriteFloat(3, input.Decimals, figures.Opening, kNumberGrouped);
            pri.WriteFloat(4, input.Decimals, figures.Requirement, kNumberGrouped);
            pri.WriteFloat(5, input.Decimals, receipts.Confirmed, kNumberGrouped);
            pri.WriteFloat(6, input.Decimals, receipts.All, kNumberGrouped);
            pri.WriteFloat(7, input.Decimals, figures.Closing, kNumberGrouped);
            pri.NewLine();
            if (input.Step)
                input.Step();
        }
    }
}

void WriteStockChangeSheets(TF1Book6& book, const TDiagnosisSheetInput& input,
                            const std::vector<TDiagnosisArticle>& articles)
{
    const int days = input.TooMany ? 0 : DayCount(input);
    // Widths, heads and letters grow together by one entry a day: three days give the widths
    // 8,40,12,12,12 and the letters ccccc. The widths must be complete before the TF1Pri is built
    // from them.
    QString widths = QStringLiteral("8,40");
    QString heads = input.Texts.value(kStockChangeHeads);
    QString letters = QStringLiteral("cc");
    for (int day = 0; day < days; ++day) {
        widths += QStringLiteral(",12");
        heads += u'|' + DiagnosisDateText(input.Today.addDays(day));
        letters += u'c';
    }
    TF1Pri pri(book, {}, widths, input.PageFeed);
    pri.SheetName = QStringLiteral("NOT");
    pri.OnNewPage = [&] { WriteHead(pri, input, heads, letters); };
    // The names follow the order of values further down, since sheet indexes both: opening,
    // requirement, receipts, closing.
    const QString names[] = {input.Texts.value(kStockSheet), input.Texts.value(kRequirementSheet),
                             input.Texts.value(input.AllOrders ? kAllReceiptSheet : kReceiptSheet),
                             input.Texts.value(kClosingSheet)};
    std::vector<std::vector<TDayForecast>> forecasts;
    for (const TDiagnosisArticle& article : articles)
        forecasts.push_back(ForecastDays(article.FreeStock, article.Days, input.AllOrders));
    for (int sheet = 0; sheet < 4; ++sheet) {
        pri.NewPage(sheet > 0);
        pri.SetSheetName(book.Sheet(), names[sheet]);
        book.SetFixedRows(kDiagnosisFirstRow - 1);
        book.SetFixedCols(2);
        for (size_t a = 0; a < articles.size(); ++a) {
            WriteArticle(pri, articles[a]);
            const int row = book.Row();
            for (int day = 0; day < days; ++day) {
                const TDayForecast& figures = forecasts[a][size_t(day)];
                const double values[] = {figures.Opening, figures.Requirement, figures.Receipts, figures.Closing};
                // Day 0 goes to column 3 and day 4 to column 7, below the head that carries the
                // same date.
                const int col = kDiagnosisFirstDayCol + day;
                pri.WriteFloat(col, input.Decimals, values[sheet], kNumberGrouped);
                if (sheet == 0 && figures.Opening <= articles[a].Threshold)
                    pri.StyleInfoRows(col, 1, row, 1);
            }
            pri.NewLine();
            if (input.Step)
                input.Step();
        }
    }
    // The loop ends on the closing sheet, so the first one is selected again.
    book.SetSheet(1);
}

int DiagnosisSheetRows(const TDiagnosisSheetInput& input, bool stockChange, size_t articles)
{
    // With 5 articles and 3 days this gives 15 rows by date and 20 as stock changes. It has to
    // match the number of Step calls, or the progress would not end at its full length.
    const int sheets = stockChange ? 4 : input.TooMany ? 1 : DayCount(input);
    return sheets * int(articles);
}

QDate StockChangeDay(const TF1Book6& book, int col)
{
    if (col < kDiagnosisFirstDayCol)
        return {};
    // A head that is not a date in this format gives an invalid QDate, so columns after the last
    // day need no test of their own.
    return QDate::fromString(book.Text(kDiagnosisDateRow, col).trimmed(), QStringLiteral("yyyy.MM.dd"));
}

} // namespace stocklists
