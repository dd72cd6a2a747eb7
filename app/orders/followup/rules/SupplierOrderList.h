// The supplier orders list (SZALKLIS): for one supplier, per article, what
// its open orders (stat 0 to 3) ordered, what arrived on the rows linked to
// their lines and what is still expected. ERT "rendeltdat" 1 to 3 chooses
// the order date (datum1 to datum3) the period applies to; 0 applies it to
// the lines' disposition dates. Dates compare as dates.
#pragma once

#include "schema/records/RENFUJ.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <cstdint>
#include <map>

class TF1Book6;
class TTopFile;
class TTopMan;

namespace followup {

// The order's date of dateField (1 to 3) lies in the period, both ends
// included; an order without that date does not.
bool OrderDateInPeriod(const schema::RENFUJ_Record& order, uint8_t dateField, const QDate& from, const QDate& to);
// One of the line's dispositions is dated in the period, both ends included.
bool HasDispositionInPeriod(TTopFile& diszpo, const QByteArray& order, uint8_t line, const QDate& from,
                            const QDate& to);

struct TOrderedArticle {
    double ordered = 0;
    double received = 0;
};
// The articles, in code order (8 bytes each).
using TOrderedArticles = std::map<QByteArray, TOrderedArticle>;

// The supplier's orders read by key 1 (a blank supplier: the orders without
// one) whose date, or with dateField 0 whose lines' dispositions, lie in the
// period: each line's ordered quantity and its linked rows' quantities.
TOrderedArticles CollectOrderedArticles(TTopMan& man, const QByteArray& supplier, uint8_t dateField,
                                        const QDate& from, const QDate& to);

struct TSupplierListOptions {
    QString supplier;      // code
    QString supplierName;
    bool paginate = false;
    int quantityDecimals = 0;
};

// Writes the list into the book's current sheet: a row per article, the
// last column ("Várt") the formula of "Rendelt" less "Teljesített".
void WriteSupplierOrderList(TF1Book6& book, TTopMan& man, const TSupplierListOptions& options,
                            const TOrderedArticles& articles);

} // namespace followup
