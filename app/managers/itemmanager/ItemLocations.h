// "Helyretárolás" and "Készlet korosítás" without their widgets: the
// storage boxes that hold the article with the vouchers that moved it in
// one box, and the article's current stock by the age of its receipts.
#pragma once

#include "schema/records/CTORZS.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

class TTopMan;

namespace costs {
class TKltg;
}

namespace itemmanager {

struct TArticleLocation {
    int32_t Box = 0;
    QString Name;       // "Tárolóhely": the box's 12-character name
    QString Warehouse;  // "Raktár"
    double Quantity = 0;
};
// The article's location records whose box exists, in box order.
std::vector<TArticleLocation> ArticleLocations(TTopMan& man, const QByteArray& article);

struct TBoxVoucher {
    QByteArray Key;   // the 12-byte voucher key
    QString Voucher;  // type-number-date with a four-digit year
    double Quantity = 0;
};
// The article's rows in the box whose voucher header is live.
std::vector<TBoxVoucher> BoxVouchers(TTopMan& man, const QByteArray& article, int32_t box);

// "Ügyfél:" of a voucher: the header's partner code and name; empty without
// a header or a partner.
QString VoucherPartnerText(TTopMan& man, const QByteArray& voucherKey);

struct TAgeingLine {
    int Days = 0;
    double Quantity = 0;
    QString Voucher;  // type-number-date with a four-digit year
};
// The FIFO layers of the article's current stock, youngest first (index
// "IdxDays"), counted in a set of their own: the engine keeps no rows of an
// earlier run.
std::vector<TAgeingLine> StockAgeingLines(costs::TKltg& costs, const schema::CTORZS_Record& article);

} // namespace itemmanager
