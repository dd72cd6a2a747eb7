/*
 * Completes the listing's book and later posts what is left in it. CompleteElabeBook writes the
 * posted and remaining amounts into the rows, ElabeItems turns those rows into items, and
 * PostElabeItems saves them and flags the issue vouchers in one transaction. Other workstations
 * may post between the two stages, so the posted value travels with each item and is compared
 * again before anything is saved. SumPostedElabe serves both stages and needs the same day in
 * both, or postings dated between the two days would look like somebody else's work.
 */
#include "app/costofgoods/rules/ElabeBook.h"
#include "app/costofgoods/rules/ElabeVouchers.h"

#include "app/costs/CostRecords.h"
#include "app/vouchers/VoucherImage.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/helpers/VoucherTexts.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TopFileExceptions.h"
#include "base/records/TTopFile.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/MUSZAM.h"

#include <cmath>
#include <cstring>

namespace costofgoods {
namespace {

constexpr std::uint8_t kArticleKey = 7;  // BIZTET: ckod, tdatum
const QString kAmountFormat = QStringLiteral("# ##0.00");

// Cut or padded to exactly 8 bytes because the code is later copied and compared as a fixed 8-byte
// field: "AB12" becomes "AB12" and four blanks. An empty cell gives eight blanks, which
// ArticleExists turns down.
QByteArray ArticleCode(const TF1Book6& book, int row)
{
    return ToCp1250(book.Text(row, kColArticle).trimmed()).left(8).leftJustified(8, ' ');
}

bool ArticleExists(TTopMan& man, const QByteArray& code)
{
    if (code.trimmed().isEmpty())
        return false;
    schema::CTORZS_Record article{};
    return costs::records::ReadEqual(man.Ctorzs(), 0, code.constData(), 8, article);
}

// "A1"-style name of a cell.
QString CellName(int row, int col)
{
    // The letter is counted from 'A', so the column must lie between 1 and 26: row 8, column 5
    // gives "E8".
    return QString(QChar(u'A' + col - 1)) + QString::number(row);
}

// Century first and day last, so that comparing the four bytes with memcmp orders dates as the
// calendar does.
void Date4Of(const PackedDate& day, std::uint8_t (&date)[4])
{
    date[0] = day.Century;
    date[1] = day.Year;
    date[2] = day.Month;
    date[3] = day.Day;
}

} // namespace

// The article must hold at least 8 bytes and the job must come trimmed, since it is compared with
// the trimmed field. An empty job therefore matches just the items without a job number.
TPostedElabe SumPostedElabe(TTopFile* biztet, const QByteArray& article, std::uint16_t code, const QString& job,
                            const PackedDate& until)
{
    TPostedElabe posted;
    std::uint8_t last[4] = {};
    Date4Of(until, last);
    // The bytes after the article stay zero, so the first read lands on the article's earliest
    // date. The walk ends at the next article or at the first date past the limit; the limit day
    // itself still counts.
    std::uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, article.constData(), 8);
    schema::BIZTET_Record row{};
    for (bool on = biztet->btrv(engine::op::kGetGreaterOrEqual, &row, kArticleKey, key);
         on && std::memcmp(row.ckod, article.constData(), 8) == 0 && std::memcmp(row.tdatum, last, 4) <= 0;
         on = biztet->btrv(engine::op::kGetNext, &row, kArticleKey, key)) {
        if (row.stat == 0 || row.kod != code)
            continue;
        if (FromCp1250(QByteArrayView(row.muszam, sizeof row.muszam)).trimmed() != job)
            continue;
        posted.value += row.ertek;
        posted.quantity += row.menny;
    }
    return posted;
}

void CompleteElabeBook(TF1Book6& book, TTopMan& man, const PackedDate& until,
                       const std::function<void(const QString& article)>& progress)
{
    book.SetSheet(1);
    for (int row = kFirstBookRow; row <= book.LastRow(); ++row) {
        const QByteArray article = ArticleCode(book, row);
        // Reported before the article is looked up, so skipped rows count as progress too.
        progress(FromCp1250(article).trimmed());
        if (!ArticleExists(man, article))
            continue;
        // A book completed before keeps the listed quantity: postings are
        // taken off it, never off a quantity they were taken off already.
        if (book.Text(row, kColListed).trimmed().isEmpty())
            book.SetNumber(row, kColListed, book.Number(row, kColQuantity));
        const auto code = std::uint16_t(std::lround(book.Number(row, kColPostingCode)));
        const TPostedElabe posted =
            SumPostedElabe(man.Biztet(), article, code, book.Text(row, kColJob).trimmed(), until);
        book.SetNumber(row, kColPosted, posted.value);
        // Calculated from column 12 and not from column 6 itself: with 10 listed and 4 posted the
        // cell becomes 6, and a second completion gives 6 again instead of 2.
        book.SetNumber(row, kColQuantity, book.Number(row, kColListed) - posted.quantity);
        book.SetFormula(row, kColLeft, CellName(row, kColValue) + u'-' + CellName(row, kColPosted));
        for (const int col : {kColPosted, kColLeft}) {
            book.SetSelection(row, col, row, col);
            book.SetNumberFormat(kAmountFormat);
        }
    }
    // ElabeItems reads column 11 as a number, so the formulas have to be calculated before the
    // rows are collected.
    book.Recalc();
}

// Needs the completed book with its first sheet selected, as the sheet is not chosen here.
std::vector<TElabeItem> ElabeItems(const TF1Book6& book, TTopMan& man)
{
    std::vector<TElabeItem> items;
    for (int row = kFirstBookRow; row <= book.LastRow(); ++row) {
        TElabeItem item;
        item.article = ArticleCode(book, row);
        if (!ArticleExists(man, item.article))
            continue;
        // With the default rounding mode 2.5 becomes 2, 3.5 becomes 4 and 0.5 becomes 0, so the
        // last of these rows is skipped below. Negative remainders are kept.
        item.value = std::nearbyint(book.Number(row, kColLeft));
        item.code = std::uint16_t(std::lround(book.Number(row, kColPostingCode)));
        if (item.code == 0 || item.value == 0)
            continue;
        item.job = ToCp1250(book.Text(row, kColJob).trimmed()).left(12).leftJustified(12, ' ');
        item.quantity = float(book.Number(row, kColQuantity));
        // Kept so that ClaimItems can tell whether the posted value has changed since the book was
        // completed.
        item.posted = book.Number(row, kColPosted);
        items.push_back(item);
    }
    return items;
}

// Reads the sheet that is selected at the moment, so the caller has to select the second one
// first.
QStringList ListedIssueVouchers(const TF1Book6& book)
{
    QStringList ids;
    for (int row = kFirstBookRow; row <= book.LastRow(); ++row) {
        const QString text = book.Text(row, 2).trimmed();
        if (text.isEmpty())
            break;
        ids << text;
    }
    return ids;
}

namespace {

// The key of the voucher an identifier names; false when it names none.
bool IssueVoucherKey(const QString& id, vouchers::THeader& key)
{
    key = vouchers::ZeroHeader();
    try {
        ParseBizId(id, &key, u'b');
    } catch (const Exception&) {
        return false;
    }
    return true;
}

// The items whose posted value up to the day is still the one the book was
// completed with; another workstation posted the others meanwhile. Read
// before the run saves anything, since its own vouchers would count.
std::vector<TElabeItem> ClaimItems(TTopMan& man, const std::vector<TElabeItem>& items, const PackedDate& day,
                                   TPassedOver& passedOver)
{
    std::vector<TElabeItem> claimed;
    for (const TElabeItem& item : items) {
        const QString job = FromCp1250(item.job).trimmed();
        const double posted = SumPostedElabe(man.Biztet(), item.article, item.code, job, day).value;
        // The two sums are doubles and one has been through a sheet cell, so they are compared
        // with a tolerance: against 100.00, a sum of 100.004 still agrees, while 100.01 passes the
        // item over.
        if (std::abs(posted - item.posted) >= 0.005) {
            const QString article = FromCp1250(item.article).trimmed();
            passedOver.Add(job.isEmpty() ? article : article + u' ' + job);
            continue;
        }
        claimed.push_back(item);
    }
    return claimed;
}

// Bit 5 of the header of each listed voucher, claimed again: one flagged
// already was posted by another workstation meanwhile and is passed over;
// an identifier that names none is left alone.
void FlagIssueVouchers(TTopMan& man, QStringList ids, TPassedOver& passedOver)
{
    // A voucher listed twice is flagged once, not passed over the second time.
    ids.removeDuplicates();
    for (const QString& id : ids) {
        vouchers::THeader key{};
        if (!IssueVoucherKey(id, key))
            continue;
        TRecordClaim<vouchers::THeader> claim(*man.Bizfej(), 0, &key, vouchers::kVoucherKeyLength);
        if (!claim.Found())
            continue;
        // Tested on the claimed record, not on an earlier read, because UnpostedIssueVouchers may
        // have seen the voucher before another workstation flagged it.
        if (claim.Current().fejjel & kElabePostedFlag) {
            passedOver.Add(id);
            continue;
        }
        claim.Current().fejjel |= kElabePostedFlag;
        claim.Write();
    }
}

} // namespace

// A plain read outside any claim, so the answer can be out of date by the time of posting;
// FlagIssueVouchers tests the flag again. Identifiers that cannot be parsed or found are left out.
QStringList UnpostedIssueVouchers(TTopMan& man, const QStringList& ids)
{
    QStringList unposted;
    for (const QString& id : ids) {
        vouchers::THeader key{};
        vouchers::THeader header{};
        if (IssueVoucherKey(id, key)
            && costs::records::ReadEqual(man.Bizfej(), 0, &key, vouchers::kVoucherKeyLength, header)
            && !(header.fejjel & kElabePostedFlag))
            unposted << id;
    }
    return unposted;
}

TElabePosting PostElabeItems(TTopMan& man, const vouchers::TVoucherSettings& settings,
                             const std::vector<TElabeItem>& items, const PackedDate& day,
                             const QStringList& issueVouchers)
{
    TElabePosting result;
    TRecordTransaction transaction(true);
    if (!transaction.Started()) {
        result.failure = man.Bizfej()->StatusText();
        return result;
    }
    try {
        // Must come before the first Save: the new vouchers would be added to the posted sums, and
        // the items would then look as if another workstation had posted them.
        const std::vector<TElabeItem> claimed = ClaimItems(man, items, day, result.passedOver);
        FlagIssueVouchers(man, issueVouchers, result.passedOver);
        TElabeVouchers vouchers(man, settings, day);
        for (const TElabeItem& item : claimed) {
            // A refused item takes no slot, so it does not count towards the size of the voucher.
            if (!vouchers.Add(item))
                continue;
            if (vouchers.Count() >= kItemsPerVoucher)
                vouchers.Save(result.numbers);
        }
        // Saves the remainder: 600 accepted items give vouchers of 251, 251 and 98. After exactly
        // 502 nothing remains, and no empty voucher is made.
        if (vouchers.Count() > 0)
            vouchers.Save(result.numbers);
        if (!transaction.Commit())
            throw ETranException(man.Bizfej()->StatusText());
    } catch (const Exception& error) {
        // Numbers and passed-over names may have been gathered before the failure. They are
        // dropped because they describe a run that was not committed.
        result.numbers.clear();
        result.passedOver = TPassedOver();
        // The fallback text covers exceptions without a message, such as the one thrown when a
        // voucher save is refused.
        result.failure = error.Message().isEmpty() ? QStringLiteral("A könyvelés nem sikerült") : error.Message();
    }
    return result;
}

} // namespace costofgoods
