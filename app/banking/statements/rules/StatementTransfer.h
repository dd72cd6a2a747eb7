// The currency transfer a type-5 (type-6) statement row carries in its text:
// the customer (supplier) invoice it moves, the currency amount the invoice
// booked on the customer (supplier) accounts, and the text the posting reads.
#pragma once

#include "app/vouchers/VoucherImage.h"

#include <QByteArray>
#include <QString>

class TTopFile;

namespace banking {

struct TTransferInvoice {
    bool found = false;
    vouchers::THeader invoice{};
    double currencyAmount = 0;
    QByteArray currency = QByteArray(3, ' ');
};

// The invoice of number a row of rowType refers to (type 5 a customer
// invoice, type 6 a supplier invoice); the currency amounts of its items
// on the customer (supplier) accounts of PARAM are summed.
TTransferInvoice FindTransferInvoice(TTopFile* bizfej, TTopFile* biztet, TTopFile* bizdev, int rowType,
                                     const QByteArray& number);
// "type-number-date |amount| currency", the voucher date with its century.
QString TransferText(const vouchers::THeader& invoice, double amount, int decimals, const QByteArray& currency);

} // namespace banking
