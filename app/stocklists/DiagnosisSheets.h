// The sheets of the stock diagnosis: by date (a sheet a day, a row an
// article) or as stock changes (four sheets, opening stock, requirement,
// receipts and closing stock, a row an article and a column a day). Either
// way a day's closing stock is the next day's opening.
#pragma once

#include "app/stocklists/rules/DiagnosisRun.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class TF1Book6;

namespace stocklists {

// The page head's rows: the article rows start below them.
constexpr int kDiagnosisDateRow = 6;
constexpr int kDiagnosisFirstRow = 7;
// The stock-change layout's first day column.
constexpr int kDiagnosisFirstDayCol = 3;
// The stock-change layout's columns (code, name, a column a day) must fit in
// a sheet's 255.
constexpr int kMaxStockChangeDays = 253;

struct TDiagnosisSheetInput {
    QStringList Texts;    // keszv16
    QString InfoRow;      // the period or the chosen order
    QString TitleSuffix;  // no order or one order
    QDate Today, Until;
    bool AllOrders = false;  // "Összes rendelés"
    bool TooMany = false;    // "Túl sok": the heads only
    bool PageFeed = false;
    int Decimals = 0;
    // Once per article row written on a sheet (the progress bar).
    std::function<void()> Step;
};

// The rows each layout writes: a sheet a day, or four sheets.
int DiagnosisSheetRows(const TDiagnosisSheetInput& input, bool stockChange, size_t articles);

// Writes the days of the articles (none after "Túl sok": headers only).
void WriteByDateSheets(TF1Book6& book, const TDiagnosisSheetInput& input,
                       const std::vector<TDiagnosisArticle>& articles);
// As above; an opening at or below the article's threshold is shaded with
// the list's information-row colours.
void WriteStockChangeSheets(TF1Book6& book, const TDiagnosisSheetInput& input,
                            const std::vector<TDiagnosisArticle>& articles);

// The day of a stock-change column as its head row names it; invalid
// outside the day columns.
QDate StockChangeDay(const TF1Book6& book, int col);
QString DiagnosisDateText(const QDate& date);

} // namespace stocklists
