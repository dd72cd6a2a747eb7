// The new year's opening stock from last year's valued stock-taking
// workbook (the preparation workbook's layout): every warehouse sheet's
// rows marked "*" whose count sheet last year's posting closed (kind 2 of
// the stock-taking, same article, warehouse, box and number) become items
// of type-0 vouchers "N" + SYSTEM "rendsz.jel" + six digits, at most 250
// items a voucher, dated the first day of the business year, naming
// KESZLET "technügyf". All vouchers of a run are saved in one transaction:
// a refused save leaves nothing. No widgets.
#pragma once

#include "base/core/TPrfStdDates.h"

#include <QString>
#include <QStringList>

class TF1Book6;
class TTopFile;
class TTopMan;

namespace vouchers {
struct TVoucherSettings;
}

namespace stocktaking {

struct TOpeningRun {
    QStringList Vouchers;  // the numbers saved, in order; empty after a failure
    QString Failure;       // what stopped the run; empty when all went
    bool Reported = false; // the voucher save showed the failure already
};

// lastYearCounts: last year's LKESZL. A missing opening movement code
// (KESZLET "nyitó", or "nyitoid" on a foreign-stock warehouse's sheet)
// stops the run with its message.
TOpeningRun PostOpeningStock(TF1Book6& book, TTopMan& man, TTopFile& lastYearCounts,
                             const vouchers::TVoucherSettings& settings, int stockTaking, const Date3& openingDate);

} // namespace stocktaking
