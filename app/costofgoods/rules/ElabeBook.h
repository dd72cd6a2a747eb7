// The posting of the cost of goods sold from the listing's saved book: its
// first sheet completed with what is posted already up to the posting day,
// and the rest saved as "EL" vouchers of type 0, at most 251 items each, one
// per row with a value left; the listed issue vouchers of the second sheet
// are flagged as posted. No widgets: the posting window drives these.
#pragma once

#include "base/core/TPrfStdDates.h"
#include "base/records/RecordClaim.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

class TF1Book6;
class TTopFile;
class TTopMan;

namespace vouchers {
struct TVoucherSettings;
}

namespace costofgoods {

// The first sheet's columns (the listing writes 1 to 9).
enum TBookColumn : int {
    kColArticle = 1,
    kColJob = 4,
    kColValue = 5,
    kColQuantity = 6,
    kColPostingCode = 9,
    kColPosted = 10,   // value already posted
    kColLeft = 11,     // value left to post, a formula
    kColListed = 12,   // "Listázott mennyiség": column 6 as the listing wrote it
};
constexpr int kFirstBookRow = 8;
constexpr int kItemsPerVoucher = 251;
// Bit 5 of BIZFEJ's fejjel: the voucher's cost of goods is posted.
constexpr std::uint8_t kElabePostedFlag = 0x20;

struct TPostedElabe {
    double value = 0;
    double quantity = 0;
};
// The counted items of the article with the movement code and job number
// dated up to the day, read by key 7 (article, date).
TPostedElabe SumPostedElabe(TTopFile* biztet, const QByteArray& article, std::uint16_t code, const QString& job,
                            const PackedDate& until);

// Completes every row of the first sheet whose article exists: column 12
// keeps the listed quantity (taken from column 6 the first time, so a book
// completed, saved and loaded again starts from it), column 6 becomes the
// listed quantity less the posted one, 10 the posted value, 11 "=E8-J8".
void CompleteElabeBook(TF1Book6& book, TTopMan& man, const PackedDate& until,
                       const std::function<void(const QString& article)>& progress);

struct TElabeItem {
    QByteArray article;  // 8 bytes
    QByteArray job;      // 12 bytes
    QByteArray unit;     // 2 bytes, blank when empty
    std::uint16_t code = 0;
    float quantity = 0;
    double value = 0;
    double posted = 0;  // what the book was completed with as posted already (column 10)
};
// The rows to post: an existing article, a movement code, a value left
// that rounds (halves to even) to other than 0.
std::vector<TElabeItem> ElabeItems(const TF1Book6& book, TTopMan& man);

struct TElabePosting {
    QStringList numbers;  // the vouchers saved
    QString failure;      // why nothing was saved
    // What another workstation posted since the sheet was read.
    TPassedOver passedOver;
};
// Saves the items as vouchers dated on the day and flags the vouchers the
// identifiers name (BizIdText, mode "b"), all in one transaction: a refused
// voucher or flag leaves the store as it was. Inside it each item and
// voucher is claimed again before anything is written: an item whose
// posted value up to the day is no longer the one the book was completed
// with, and a voucher flagged already, were posted by another workstation
// meanwhile and are passed over and named.
TElabePosting PostElabeItems(TTopMan& man, const vouchers::TVoucherSettings& settings,
                             const std::vector<TElabeItem>& items, const PackedDate& day,
                             const QStringList& issueVouchers);

// The second sheet's voucher identifiers, from row 8 down to the first empty one.
QStringList ListedIssueVouchers(const TF1Book6& book);
// Of the identifiers, those naming a voucher whose cost is not posted yet.
QStringList UnpostedIssueVouchers(TTopMan& man, const QStringList& ids);

} // namespace costofgoods
