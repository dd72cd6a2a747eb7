// The posting of an evaluation workbook (the preparation workbook's layout):
// every sheet's rows marked "*" become items of type-0 stock vouchers
// "Z" + SYSTEM "rendsz.jel" + six digits, at most 250 items a voucher, dated
// the stock-taking day, naming KESZLET "technügyf". The count sheets a
// voucher posts get status 2 and its number inside that voucher's save, so
// a refused save leaves them, the vouchers and the stock as they were.
// Sheets posted already (an earlier posting stopped part-way, another
// workstation) are passed over and named, so the workbook posts to its end.
// No widgets.
#pragma once

#include "base/core/TPrfStdDates.h"
#include "base/records/RecordClaim.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class TF1Book6;
class TTopFile;
class TTopMan;

namespace schema {
struct CTORZS_Record;
struct MOZGAS_Record;
}

namespace vouchers {
struct TItemImage;
struct TMovementAccounts;
struct TVoucherSettings;
}

namespace stocktaking {

inline constexpr int kItemsPerVoucher = 250;

struct TPostingRun {
    QStringList Vouchers;  // the numbers saved, in order
    // Count-sheet numbers of rows posted already when the posting read them
    // (an earlier posting of the workbook), passed over.
    QStringList PostedBefore;
    // Rows whose sheets another workstation posted after they were read.
    TPassedOver PassedOver;
    QString Failure;       // what stopped the posting; empty when all went
    bool Reported = false; // the voucher save showed the failure already
};

// What the posting passed over, a line each for the sheets posted before
// and those another workstation took; empty when nothing.
QString PassedOverText(const TPostingRun& run);

// Where a warehouse sheet's rows go: the counts' warehouse (the sheet's
// name, blank for the base sheet), the header's (blank for a warehouse with
// a site letter) and that letter.
struct TSheetTarget {
    QByteArray Warehouse;         // 6
    QByteArray VoucherWarehouse;  // 6
    char Site = ' ';
};
// The first sheet read: with warehouse letters on the base sheet is not.
int FirstPostedSheet();
// False for a sheet naming no partner (the summary).
bool SheetTargetOf(const TF1Book6& book, TTopMan& man, int sheet, TSheetTarget& target);

// The next number of the type-0 series of the letter and SYSTEM
// "rendsz.jel": letter, mark, six digits; nine characters once the series
// is full.
QByteArray NextSeriesNumber(TTopFile& bizfej, char letter);
inline const QString kSeriesFull = QStringLiteral("rsSeriesFull=A bizonylatszám-sorozat betelt");

// A stock item of the article at the quantity and unit price.
void FillStockItem(vouchers::TItemImage& item, const schema::MOZGAS_Record& movement,
                   const vouchers::TMovementAccounts& accounts, const schema::CTORZS_Record& article, float quantity,
                   float price);

// With the voucher save's site stamp off (the sheet's own letter goes into
// each header). Vouchers saved before a failure stay.
TPostingRun PostWorkbook(TF1Book6& book, TTopMan& man, const vouchers::TVoucherSettings& settings, int stockTaking,
                         const Date3& date);

} // namespace stocktaking
