// Writing off small current-account remainders: the customer and supplier
// invoices posted in a period whose open remainder is not above a
// threshold (open by the accounting date rule: settlements posted after
// the period do not count), and the settling voucher of a marked row, which
// books the remainder to the gain or loss account ("KE" and six digits).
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

struct TWriteOffParams {
    QDate from, to;                 // "Könyvelési dátum:"
    QString fromPartner, toPartner; // "Ügyfél kód:"; an empty end takes every code
    double threshold = 1;           // "Határérték:"
    vouchers::TAccountList customerAccounts{}, supplierAccounts{};
    // Before each header of the walk; false stops it (a listing's "&Pardon").
    std::function<bool(const vouchers::THeader&)> step;
};

struct TWriteOffRow {
    vouchers::THeader invoice;
    bool customer = true;
    double amount = 0, settled = 0, foreignAmount = 0, foreignSettled = 0;
    // Every settlement of the invoice when it was listed, whatever its date:
    // the posting claims the invoice only while it is still the same.
    double settledAll = 0;
    QString currency;
    QString job; // the first item row's job number
    double Remainder() const { return amount - settled; }
    double ForeignRemainder() const { return foreignAmount - foreignSettled; }
};

// Customers first, then suppliers, each in partner and number order.
std::vector<TWriteOffRow> CollectWriteOffRows(TTopMan& man, const TWriteOffParams& params);

// The number after the highest "KE" number of types 3 and 4; "KE000001"
// for the first. Past "KE999999" raises EBorvikaException.
QByteArray NextWriteOffNumber(TTopFile& bizfej);

struct TWriteOffPosting {
    QDate date;                   // "Könyvelés:"
    QByteArray gain, loss;        // "Nyereség:", "Veszteség:"
    vouchers::TAccountList customerAccounts{}, supplierAccounts{};
};

// One voucher for the row as listed: type 3 for a customer invoice, 4 for a
// supplier one, the absolute remainder (as edited) between the invoice
// account and the gain or the loss account, in one transaction with the
// invoice's settlements read again. False, writing nothing, when the invoice
// or its first item row is gone, the saver refuses, or the invoice was
// settled since the list (another workstation's write-off: named in
// passedOver).
bool PostWriteOff(TTopMan& man, const TWriteOffRow& row, double remainder, double foreignRemainder,
                  const QString& job, const TWriteOffPosting& posting, TPassedOver& passedOver);

} // namespace clearing
