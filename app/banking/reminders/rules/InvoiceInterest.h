// The late-payment interest of one customer invoice read from the records,
// and the rate tables offered: every KAMAT*.INI of the data folder, then of
// the program folder, in any case of the name.
#pragma once

#include "app/banking/reminders/rules/InterestRates.h"
#include "app/vouchers/VoucherImage.h"

#include <QStringList>

class TTopMan;

namespace reminders {

// Full paths, the data folder's first, each folder's by name.
QStringList InterestRateFiles(const QString& dataFolder, const QString& programFolder);
// The entries of a rate file (Windows-1250 text); false when it cannot be read.
bool ReadInterestRateFile(const QString& path, std::vector<TInterestRate>& rates);

// Whether the invoice is charged at all: valid, a customer invoice, not
// charged before (bit 0 of fejjel) and with a due date.
bool IsChargeable(const vouchers::THeader& invoice);

// The paid part: one series per settling voucher, from the day after the due
// date to the voucher's posting date.
TInvoiceInterest PaidInvoiceInterest(TTopMan& man, const std::vector<TInterestRate>& rates,
                                     const vouchers::THeader& invoice);
// The unpaid part to `until`: what is still open, every settling voucher
// counted with its value.
TInvoiceInterest UnpaidInvoiceInterest(TTopMan& man, const std::vector<TInterestRate>& rates,
                                       const vouchers::THeader& invoice, QDate until, double& open);

} // namespace reminders
