// The posting of the exchange-rate differences the user flagged on the
// ArfDif sheet: one voucher "ARF" + five digits per row, of type 3 for the
// customer side and 4 for the supplier side, referring to the invoice and
// booking the column-13 amount between the partner account and the rate
// gain or loss account, through the voucher save.
//
// Each row's invoice is read again: a row whose invoice is missing, void,
// of the other side or of another partner, or that a live "ARF" voucher
// already settles, is refused and told. A posted row gets its number in
// column 16, so the same sheet never posts it twice. A counter past 99999
// and a failed save stop the posting.
#pragma once

#include "app/vouchers/VoucherSettings.h"

#include <QByteArray>
#include <QString>

#include <functional>

class TF1Book6;
class TTopMan;

namespace ledger {

// The sheet's columns the posting reads and writes.
enum TRateDiffColumn : int {
    kColType = 1,
    kColNumber = 2,
    kColDate = 3,
    kColPartner = 4,
    kColDifference = 13,
    kColLastSettled = 14,
    kColJob = 15,
    kColFlag = 16,
};

struct TRateDiffPostingSettings {
    int side = 0;
    QByteArray gainAccount;  // arf+
    QByteArray lossAccount;  // arf-
    QByteArray articleCode;  // tckód
    vouchers::TVoucherSettings voucher;
};

struct TRateDiffPostingResult {
    int posted = 0;
    bool stopped = false; // by the counter or a failed save
};

class TRateDiffPosting {
public:
    TRateDiffPosting(TRateDiffPostingSettings settings, TTopMan& man)
        : s_(std::move(settings)), man_(man)
    {
    }

    // A refusal or the end of a stopped posting (text, detail).
    std::function<void(const QString&, const QString&)> Tell;

    // The sheet's rows from firstRow on, up to the first whose column 1 is empty.
    TRateDiffPostingResult Post(TF1Book6& sheet, int firstRow);

    // The highest counter of an "ARF" voucher number of the year; 0 when none.
    static int LastCounter(TTopMan& man);

private:
    TRateDiffPostingSettings s_;
    TTopMan& man_;
};

} // namespace ledger
