// Quantities of an order row: what its dispositions promise, what is
// reserved for it and what the invoices referring to its voucher took.
// They only read; the files' positions move.
#pragma once

#include "app/vouchers/VoucherImage.h"

#include <QByteArray>

#include <vector>

class TTopFile;

namespace vouchers {

// The quantities of the row's dispositions (DISZPO: order number and line,
// from sequence 1 on) that count (dallapot 1).
double SumDiszpoQuantity(TTopFile& diszpo, const TRow& orderRow);
// The quantities reserved (FOGLAL key 1) under the row's voucher number for
// its article.
double SumReservedQuantity(const TRow& row, TTopFile& foglal);
// The quantity of the row's article on the valid customer invoices (1) and
// cash debit vouchers (8) whose reference names the row's voucher.
double SumInvoicedQuantity(const TRow& row, TTopFile& bizfej, TTopFile& biztet);

// One line of the reserved-versus-ordered list of collective invoicing.
struct TOrderReservationLine {
    QByteArray partner;     // 6
    uint8_t orderByte = 0;  // the order header's byte 74
    QByteArray order;       // number, 8
    QByteArray article;     // 8
    QByteArray partnerName, articleName, articleField;  // the article's 15-character field
    double reserved = 0, ordered = 0, orderedValue = 0;
    // The list ticks a line whose reserved and ordered quantities are equal.
    bool Complete() const { return reserved == ordered; }
};
// Every reservation summed by partner, order byte, order number and
// article (in that order), with the ordered quantity and value of the
// article on the order; without all only the reservations of customer
// orders whose stat is above 1.
std::vector<TOrderReservationLine> FillOrderReservationList(TTopFile& foglal, TTopFile& ugyfel, bool all,
                                                            TTopFile& biztet, TTopFile& bizfej, TTopFile& ctorzs);

// A substitute article and its stock in a warehouse.
struct TSubstituteArticle {
    QByteArray article;    // 8
    QByteArray warehouse;  // 6; blank for an article without stock records
    double stock = 0;
};
// The article's substitutes (CTORZS key 9), each followed by its own
// substitutes, each article once: in the warehouse given, or with
// "??????" one line per warehouse holding a stock record of it.
std::vector<TSubstituteArticle> FillSubstituteArticles(const QByteArray& article, const QByteArray& warehouse,
                                                       TTopFile& ctorzs, TTopFile& akeszl);

} // namespace vouchers
