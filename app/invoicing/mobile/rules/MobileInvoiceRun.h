// One run of the mobile-phone invoice import over the operator's sheet: the
// operator's invoice (type 2) for the whole amount, then the amount spread
// over the phones in "Egyéb terhelés" vouchers (type 6) of at most 251
// items, each moving a row's amount to the chosen cost account. Every
// voucher goes through the voucher save; the marked sheet is written last.
//
// The cost vouchers are numbered in their own prefix series ("@MO" and
// five digits) from a copy of the voucher settings: the program's system
// parameters are read, never changed, so no other window sees the run's
// numbering and nothing is left to put back when a run fails.
#pragma once

#include "app/vouchers/VoucherSettings.h"
#include "base/core/TPrfStdDates.h"

#include <QByteArray>
#include <QString>

#include <functional>

class TF1Book6;
class TTopMan;

namespace mobile {

constexpr int kCostVoucherItems = 251;
constexpr int kCostVoucherType = 6;
constexpr int kInvoiceType = 2;

// What the run takes of the window.
struct TMobileRunInput {
    QByteArray number;       // "Bizonylatszám:", 8
    QByteArray foreignId;    // "Idegen kód:", 25
    QByteArray partner;      // "Ugyfél:", 6
    QByteArray costAccount;  // the chosen cost account, 8 (blank when none)
    PackedDate voucherDate, posting, fulfilment, arrival, payment;
    QString markedFile;      // where the marked sheet goes
    int fileType = 0;        // the sheet's file type as it was read
};

// What the SYSTEM parameters give the run.
struct TMobileParameters {
    uint16_t invoiceMovement = 0;  // mobilatv
    QByteArray invoiceArticle;     // mobilcikk, 8
    uint16_t costMovement = 0;     // tfkv
    int vatDecimals = 0;
    static TMobileParameters Current();
};

// The row marks.
QString MissingSimMark();    // "Sim kártya hiányzik"
QString NotBookedMark();     // "Nincs könyvelve": the row's cost voucher was not saved

// The numbering of the cost vouchers: the settings with prefix numbering
// on and the type-6 prefix "@MO".
vouchers::TVoucherSettings CostVoucherNumbering(const vouchers::TVoucherSettings& settings);

// Runs over the current sheet of sheet. Nothing starts without a number,
// with a missing invoice movement code or a missing invoice article. A
// failed invoice save ends the run before any cost voucher and before the
// sheet is written. A failed cost voucher save (reported by the saver)
// marks its rows and the run goes on. Writing the sheet may raise
// EBorvikaIOException, once every voucher is saved.
void RunMobileInvoice(TTopMan& man, TF1Book6& sheet, const TMobileRunInput& input,
                       const TMobileParameters& parameters, const vouchers::TVoucherSettings& settings,
                       const std::function<void(int done, int total)>& progress = {});

} // namespace mobile
