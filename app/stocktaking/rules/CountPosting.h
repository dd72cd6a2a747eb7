// The posting of an evaluation workbook (the preparation workbook's layout):
// every sheet's rows marked "*" become items of type-0 stock vouchers
// "Z" + SYSTEM "rendsz.jel" + six digits, at most 250 items a voucher, dated
// the stock-taking day, naming KESZLET "technügyf". The count sheets a
// voucher posts get status 2 and its number inside that voucher's save, so
// a refused save leaves them, the vouchers and the stock as they were.
// No widgets.
#pragma once

#include "base/core/TPrfStdDates.h"

#include <QString>
#include <QStringList>

class TF1Book6;
class TTopMan;

namespace vouchers {
struct TVoucherSettings;
}

namespace stocktaking {

inline constexpr int kItemsPerVoucher = 250;

struct TPostingRun {
    QStringList Vouchers;  // the numbers saved, in order
    QString Failure;       // what stopped the posting; empty when all went
    bool Reported = false; // the voucher save showed the failure already
};

// With the voucher save's site stamp off (the sheet's own letter goes into
// each header). Vouchers saved before a failure stay.
TPostingRun PostWorkbook(TF1Book6& book, TTopMan& man, const vouchers::TVoucherSettings& settings, int stockTaking,
                         const Date3& date);

} // namespace stocktaking
