// The reservation list of customer orders: one line per order, partner
// and article of the reservations (FOGLAL) held under a customer order
// (type 10), with what the order's rows of that article order and are
// worth. Collective invoicing of reserved order lines offers these lines.
#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

class TTopMan;

namespace vouchers {

struct TReservationLine {
    QByteArray order;    // order number (8)
    QByteArray partner;  // partner code (6)
    QString partnerName;
    QByteArray article;  // article code (8)
    QString articleName;
    double reserved = 0;
    double ordered = 0;  // the order's rows of the article
    double value = 0;    // and their value
    QString foreignCode; // the partner's foreign identifier
    int site = 0;        // the order's site byte
    // Reserved in full: the line is offered ticked.
    bool Full() const { return reserved == ordered; }
};

// In the order of order number and article; an order's status must be
// above 1 unless anyStatus. Reservations of holders that are no customer
// order are left out.
std::vector<TReservationLine> FillReservationList(TTopMan& man, bool anyStatus);

} // namespace vouchers
