// The matching of a ledger account's foreign-currency invoices with the
// vouchers that settle them (list FKV73): per partner each invoice with its
// settlements (by the reference fields, else by the invoice's number) and a
// total row, then the settling vouchers that belong to no listed invoice;
// the foreign amounts totalled by currency per partner and for the run.
#pragma once

#include "app/frames/listings/TListingForm.h"
#include "base/core/TPrfStdDates.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace ledger {

struct TCurrencyMatchingParams {
    int kind = 1;           // 1 customer, 2 supplier
    QByteArray account;     // 8
    QByteArray fromPartner; // 6, blank: from the first
    QByteArray toPartner;   // 6, blank: up to the last
    QByteArray job;         // 12, blank: any
    PackedDate from;
    PackedDate to;
    bool allPartners = false;      // "Nulla egyenleg (partner)"
    double partnerTolerance = 0.9; // its "eltérés felett"
    bool allInvoices = false;      // "Nulla egyenleg (számla)"
    double invoiceTolerance = 0.9;
    bool bankRate = false;         // "Banki árfolyam", else the invoice's rate
    bool nlofkv = false;
    QByteArray defaultBank = QByteArray(8, ' ');
    PackedDate today;
    QString homeCode;              // what labels the home amounts
    QString accountText;           // the account and its name, for the page head
    QString jobText;
    QString periodText;
    QStringList texts;
};

class TCurrencyMatching : public listings::TListingWork {
public:
    explicit TCurrencyMatching(TCurrencyMatchingParams params) : params_(std::move(params)) {}
    void Execute(listings::TListingRun& run) override;

private:
    TCurrencyMatchingParams params_;
};

} // namespace ledger
