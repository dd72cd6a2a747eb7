// The post office's payment file: each line after the first a payment of a
// customer invoice, matched to the invoice of the current year by its key
// or, for an invoice of an earlier year, by the current-year voucher that
// refers to it. What cannot be matched, or a line too short for its
// positions, goes to the error lines ("Hiba.txt").
#pragma once

#include "app/vouchers/VoucherImage.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class TTopFile;

namespace payments {

// The invoice number: the 7 digits from its 2nd character on, then the
// trimmed prefix laid over it from the 1st ("A" gives "A1234567", "AB"
// "AB234567").
QByteArray PostalInvoiceNumber(QByteArrayView prefix, QByteArrayView digits);

struct PostalLine {
    QDate paid;
    QDate invoiceDate;
    QByteArray digits;  // the invoice number's 7 digits
    qint64 amount = 0;
};

// Positions 1-6 the payment date, 47-52 the invoice date (yymmdd), 53-59 the
// number's digits, 62-70 the amount; none for a line shorter than that or
// with a date that is no date.
std::optional<PostalLine> ParsePostalLine(QByteArrayView line);

struct PostalMatch {
    vouchers::THeader invoice;  // the voucher found
    PostalLine line;
};

struct PostalResult {
    std::vector<PostalMatch> matches;
    QStringList errors;  // a line each: index, ",", the invoice, ",", the amount
};

// businessYear: the current year with its century; progress gets the
// index of each data line read and the number of data lines.
PostalResult MatchPostalPayments(const QByteArray& file, QByteArrayView prefix, int businessYear,
                                 TTopFile& bizfej, const std::function<void(int, int)>& progress = {});

} // namespace payments
