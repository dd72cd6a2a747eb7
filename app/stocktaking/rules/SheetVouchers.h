// The voucher steps the stock-taking postings share: the header of a
// sheet's voucher, and the save of the items gathered for it.
#pragma once

#include "app/stocktaking/rules/CountPosting.h"
#include "app/vouchers/VoucherImage.h"

#include <QString>
#include <QStringList>

class TTopFile;

namespace vouchers {
class TTetelSave;
}

namespace stocktaking {

// The series `letter`'s next number, the voucher's dates at `date`, the
// technical partner and the sheet's warehouse and site; the failure text
// when the series is full, else empty.
QString FillSheetHeader(vouchers::THeader& header, TTopFile& bizfej, char letter, const Date3& date,
                        const TSheetTarget& target);

// The gathered items saved as one voucher and emptied for the next; its
// number joins `saved`. The failure text when not saved, `reported` telling
// whether the save showed it already; else empty.
QString SaveGathered(vouchers::TTetelSave& saver, bool ownTransaction, vouchers::THeader& header,
                     vouchers::TItems& items, int& count, vouchers::TSideLists& sideLists, QStringList& saved,
                     bool& reported);

} // namespace stocktaking
