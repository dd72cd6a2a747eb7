// The charge stock-taking list: the stock by box, at the end of a period,
// of every charge and serial number of a warehouse whose vouchers fall in
// the period, and its summary over the warehouses. No widgets: the
// "Charge leltár" window writes the rows on its sheets.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class TTopMan;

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

} // namespace stocktaking
