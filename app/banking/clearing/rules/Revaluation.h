// Exchange-rate revaluation of open currency items: the customer and
// supplier invoices in a foreign currency still open at home on the current
// accounts, the difference of the open currency amount at the invoice's own
// rate and at the rate of a chosen date, and the revaluation voucher of a
// marked row against the exchange-difference account ("DEV" and five digits).
#pragma once

#include "app/vouchers/AccountSums.h"
#include "app/vouchers/VoucherImage.h"
#include "base/records/RecordClaim.h"

#include <QDate>
#include <QString>

#include <functional>
#include <vector>

class TTopMan;
class TTopFile;

namespace clearing {

struct TRevaluationParams {
    QDate date;           // "&Dátum:": the rate's day
    double zeroDiff = 0;  // "&Nullának tekintett eltérés:"
    vouchers::TAccountList customerAccounts{}, supplierAccounts{};
    // Before each invoice of the walk; false stops it (a listing's "&Pardon").
    std::function<bool(const vouchers::THeader&)> step;
};

struct TRevaluationRow {
    vouchers::THeader invoice;
    QString currency;
    double foreign = 0, home = 0, foreignSettled = 0, homeSettled = 0;
    double rate = 0; // the chosen day's rate
    // What earlier revaluations of the invoice posted: they are no
    // settlements, and what they posted is not posted again.
    double revalued = 0;
    // The open currency amount at the invoice's own rate less the same at
    // the day's rate, less what was revalued before.
    double Difference() const
    {
        const double open = foreign - foreignSettled;
        return open * home / foreign - open * rate - revalued;
    }
};

// Customers first, then suppliers, each in key-0 order. Void invoices are
// not listed: a voided invoice has nothing left to revalue.
std::vector<TRevaluationRow> CollectRevaluationRows(TTopMan& man, const TRevaluationParams& params);

// The number after the highest "DEV" number; "DEV00001" for the first.
// Past "DEV99999" raises EBorvikaException.
QByteArray NextRevaluationNumber(TTopFile& bizfej);

// Raises EBorvikaException "A számlaszám hiányzik, így azt nem lehet
// rögzíteni." with the account when the exchange-difference account is
// missing or invalid: the caller checks before it posts anything.
void CheckRevaluationAccount(TTopMan& man, const QByteArray& account);

// One voucher for the row as listed: type 3 for a customer invoice, 4 for a
// supplier one, the difference with its sign between the invoice account
// and the exchange-difference account, in one transaction with the
// invoice's settlements and revaluations read again. False, writing
// nothing, when the invoice or its first item row is gone, the saver
// refuses, or the invoice was settled or revalued since the list (another
// workstation's revaluation: named in passedOver).
bool PostRevaluation(TTopMan& man, const TRevaluationRow& row, double difference, QDate date,
                     const QByteArray& account, const vouchers::TAccountList& customerAccounts,
                     const vouchers::TAccountList& supplierAccounts, TPassedOver& passedOver);

} // namespace clearing
