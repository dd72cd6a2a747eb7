// Values put afterwards on the stock-taking's vouchers, which were written
// at quantities: the closing "Z" and opening "N" vouchers from the valued
// workbook's summary sheet, and the charge opening "GYN" items from the
// articles' prices. Each run writes in one transaction: a failure leaves
// every record as it was. The sheet shown stays. No widgets.
#pragma once

#include "base/core/TPrfStdDates.h"

#include <QString>
#include <QStringList>

class TF1Book6;
class TTopFile;

namespace stocktaking {

struct TValueRun {
    int Vouchers = 0;          // headers (value posting) or items (charges) rewritten
    QStringList Unpriced;      // charges: the articles without a price record, once each
    QString Failure;           // what stopped the run; empty when all went
};

// The summary is the workbook's last sheet: it must be named "Összes".
bool HasSummarySheet(const TF1Book6& book);


// Every valid type-0 voucher of the series (letter + SYSTEM "rendsz.jel")
// dated date: each item whose article the summary lists (rows from 6 to the
// first empty column 1; column 6 the unit value) gets that value times its
// quantity; the others keep theirs. The header's value becomes the sum of
// all its items afterwards.
TValueRun PostValues(TF1Book6& book, TTopFile& bizfej, TTopFile& biztet, char letter, const Date3& date);

// For every sheet's row from 6 to the last (column 1 article, column 3
// charge): the receipt items of that charge and article on the "GYN"
// opening vouchers get the article's price of the kind (as
// ArticlePriceOfKind) times their quantity. An article without a price
// record leaves its items alone and is named.
TValueRun PostChargeValues(TF1Book6& book, TTopFile& bizmin, TTopFile& biztet, TTopFile& specar, int kind);

} // namespace stocktaking
