// Settling cash-paid invoices in one run: every live customer (or supplier)
// invoice paid in cash and posted in the period, whose item rows all book
// on the chosen current accounts and which is still open, gets a cash
// voucher of the open amount that refers to it (type 7 for a customer
// invoice, 8 for a supplier one), each saved in its own transaction.
#pragma once

#include "app/vouchers/AccountSums.h"

#include <QDate>
#include <QString>

#include <functional>

class TTopMan;

namespace payments {

struct TAutoCashParams {
    int side = 1;  // 1 customer invoices, 2 supplier invoices
    QDate from, to;  // posting dates, both included
    vouchers::TAccountList accounts{};  // the ticked current accounts
};

struct TAutoCashResult {
    int booked = 0;
    bool stopped = false;  // the movement code could not be resolved
};

// progress gets each taken voucher's identifier (type, number, date)
// before it is looked at, with how many of how many cash-paid invoices of
// the period were reached. The current cash desk of the program is left as
// it was; the cash voucher is numbered in the series of the movement's
// cash account. A supplier invoice is settled only from a cash account of
// kind 1, or of kind 2 holding at least the open amount.
TAutoCashResult SettleCashInvoices(TTopMan& man, const TAutoCashParams& params,
                                   const std::function<void(const QString&, int, int)>& progress = {});

} // namespace payments
