// The charge stock-taking list: the stock by box, at the end of a period,
// of every charge and serial number of a warehouse whose vouchers fall in
// the period, and its summary over the warehouses. No widgets: the
// "Charge leltár" window writes the rows on its sheets.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

class TCtkiegx;
class TF1Book6;
class TTopMan;

namespace stock {
struct TWarehouseSet;
}

namespace schema {
struct CTORZS_Record;
}

namespace stocktaking {

struct TChargeFilter {
    QDate From;
    QDate To;
    // "Cikk/Gyűjtő:": empty or "*" every article, "AB*" the codes beginning
    // with "AB", else the article or the articles of that group code.
    QString Article;
};

// Whether the article passes the filter's article field.
bool ChargeArticlePasses(const schema::CTORZS_Record& article, const QString& filter);

struct TChargeBoxRow {
    QByteArray Warehouse;  // 6, blank-padded
    QByteArray Article;    // 8
    QByteArray Charge;     // 15
    std::int32_t Box = 0;
    double Quantity = 0;
};

// The rows of one warehouse in article order: each of its charges once,
// with a row per box whose stock at the period's end is not 0. A batch row
// without its voucher item raises EBorvikaException "Bizonylat tétel
// olvasás hiba".
std::vector<TChargeBoxRow> ListWarehouseCharges(TTopMan& man, const QByteArray& warehouse,
                                                const TChargeFilter& filter,
                                                const std::function<void(const QByteArray& article)>& step = {});

// The rows summed by article, charge and box (the first warehouse of each
// kept), ordered by the article and charge text, then by box.
std::vector<TChargeBoxRow> SummariseCharges(const std::vector<TChargeBoxRow>& rows);

// The texts of the list (the lines of its text file "Keszv09"): the title,
// the six column titles ("|" between), their widths ("," between), the name
// of the blank warehouse and of the summary.
struct TChargeSheetTexts {
    QString Title, Columns, Widths, BlankName, SummaryName;
    static TChargeSheetTexts FromLines(const QStringList& lines);
};

// An article extension field shown as a column after the quantity.
struct TChargeExtraField {
    QByteArray Code;   // 3
    QString Caption;
    int Width = 10;    // its display width
    char Type = ' ';   // 'd' a number (two decimals), 'f' and 's' a text; others stay empty
};

struct TChargeSheetOptions {
    TChargeFilter Filter;
    // The ticked extension fields and their reader (over CTKIEG); no reader
    // writes the columns empty.
    std::vector<TChargeExtraField> Extras;
    TCtkiegx* Fields = nullptr;
    bool ShowWarehouses = false;  // one sheet for all, the code in the last column
    bool Paginate = false;
    int Decimals = 0;             // of the quantities
};

// The list of the set's warehouses (the blank one first when listed, then
// the warehouses in code order): a sheet each, or one shared sheet, then
// the summary sheet "SUM" when any row was written. Answers whether any was.
bool WriteChargeStocktaking(TF1Book6& book, TTopMan& man, const stock::TWarehouseSet& set,
                            const TChargeSheetOptions& options, const TChargeSheetTexts& texts,
                            const std::function<void(const QByteArray& warehouse, const QByteArray& article)>& step = {});

} // namespace stocktaking
