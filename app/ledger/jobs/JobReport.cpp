/*
 * Reads the vouchers of the date range by posting date and their items by item key, and makes one
 * record for each group of the report that takes an item. The records are sorted by group, date
 * and item key, and the writer depends on that order: it sums debit and credit while the group
 * name stays the same and writes the group's row when it changes. The summary needs nothing but
 * the records, while the card reads item and voucher again through the key kept in the record.
 */
#include "app/ledger/jobs/JobReport.h"

#include "base/core/TPrfStdFields.h"
#include "base/records/TTopFile.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "schema/records/SPECAR.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace ledger::jobs {
namespace {

namespace op = engine::op;

constexpr int kJobReportAccountLength = 8;
constexpr int kJobReportJobLength = 12;
constexpr int kItemKeyLength = 13;
constexpr int kJobReportTextKind = 6;
constexpr int kRightTextKind = 7;
constexpr int kJobReportAmountKind = 5;
constexpr int kNumberKind = 0;
// "Nettó beszerzési ár", "Egyedi ár1" to "Egyedi ár3" among the special prices.
constexpr int kPriceIndex[] = {-1, 3, 0, 1, 2};

// Pads but does not cut: a text longer than width stays longer, so callers check the size or cut
// it themselves.
QByteArray Padded(const QString& text, int width)
{
    return TPrfStdFields::ToDbText(text).leftJustified(width, ' ');
}

// Blanks and zero bytes both count as empty, and so does a view of no bytes.
bool IsBlank(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return c == ' ' || c == '\0'; });
}

// Byte order, not alphabetical order of the locale: groups follow their code-page bytes. The date
// bytes run year, month, day, so comparing them as bytes is chronological within a century.
bool Before(const TJobReportRecord& a, const TJobReportRecord& b)
{
    if (int c = std::memcmp(a.group, b.group, sizeof a.group))
        return c < 0;
    if (int c = std::memcmp(a.date, b.date, sizeof a.date))
        return c < 0;
    return std::memcmp(a.itemKey, b.itemKey, sizeof a.itemKey) < 0;
}

// Negative, zero or positive as date lies before, on or after limit. With 24, 3, 31 against 24, 4,
// 1 the years tie and 3 < 4 decides, although the day is larger.
int Compare3(const uint8_t* date, const Date3& limit)
{
    const uint8_t other[3] = {limit.Year, limit.Month, limit.Day};
    return std::memcmp(date, other, 3);
}

} // namespace

// An account node without masks matches no job number. Short masks are padded with blanks, and a
// blank must be met like any other character: "12*" takes "12", one free character and then nine
// blanks, not everything that begins with 12.
bool MatchJob(const TJobTreeNode& account, QByteArrayView muszam)
{
    for (const TJobTreeNode& maskNode : account.children) {
        const QByteArray mask = Padded(maskNode.text, kJobReportJobLength);
        bool matches = true;
        for (int i = 0; i < kJobReportJobLength && matches; ++i)
            matches = mask[i] == '*' || (i < muszam.size() && mask[i] == muszam[i]);
        // Padded leaves a mask of more than 12 bytes at its length, and such a mask is refused
        // here even if its first 12 positions agree.
        if (matches && mask.size() == kJobReportJobLength)
            return true;
    }
    return false;
}

// The accounts are tried in tree order and the first that fits decides, so an item with both its
// accounts in the group still counts once. With accounts A, B and an item debiting B and crediting
// A, A is tried first and the result is 'K'.
char MatchSide(const TJobTreeNode& group, const schema::BIZTET_Record& item)
{
    const QByteArrayView debit(item.fk1, kJobReportAccountLength);
    const QByteArrayView credit(item.fk2, kJobReportAccountLength);
    if (IsBlank(debit))
        return 0;
    const QByteArrayView job(item.muszam, kJobReportJobLength);
    for (const TJobTreeNode& account : group.children) {
        if (!MatchJob(account, job))
            continue;
        // A code longer than 8 bytes stays longer after padding and so equals neither side.
        const QByteArray code = Padded(account.text, kJobReportAccountLength);
        if (code == debit)
            return 'T';
        if (code == credit)
            return 'K';
    }
    return 0;
}

// The voucher amount is also the fallback when the quantity is zero or the article has no price
// record.
double ItemValue(TJobValueType type, const schema::BIZTET_Record& item, TTopFile& specar)
{
    if (type == VoucherValue || item.menny == 0)
        return item.ertek;
    schema::SPECAR_Record prices{};
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, item.ckod, kJobReportAccountLength);
    if (!QuietOp(specar, op::kGetEqual, &prices, sizeof prices, 0, key))
        return item.ertek;
    // The -1 entry belongs to VoucherValue, which has returned above. NetPurchasePrice takes ar[3]
    // and SpecialPrice1 takes ar[0]; a quantity of 5 at 120 gives 600, and a negative quantity
    // gives a negative value, which the writer puts on the other side.
    return double(item.menny) * double(prices.ar[kPriceIndex[type]]);
}

std::vector<TJobReportRecord> CollectJobReport(TTopMan& man, const TJobReportParams& params)
{
    std::vector<TJobReportRecord> records;
    TTopFile& headers = *man.Bizfej();
    TTopFile& items = *man.Biztet();
    TTopFile& specar = *man.Specar();
    std::vector<QByteArray> groupNames;
    // Brought to exactly 30 bytes, because that many are copied into the record below. The index
    // in groupNames is the index of the group in the report.
    for (const TJobTreeNode& group : params.report.children)
        groupNames.push_back(Padded(group.text, kGroupNameLength).left(kGroupNameLength));
    schema::BIZFEJ_Record header{};
    // The key bytes after the date stay zero and sort lowest, so the search begins with the first
    // voucher of the from day.
    uint8_t key[engine::kMaxKeyLength] = {params.from.Year, params.from.Month, params.from.Day};
    uint8_t lastDay = 0;
    // kGetNext goes on from the last read of headers on the same index, so the loop body must not
    // read through headers. The byte before the year in kdatum is left out of the comparison.
    for (bool more = QuietOp(headers, op::kGetGreaterOrEqual, &header, sizeof header, 6, key);
         more && Compare3(header.kdatum + 1, params.to) <= 0;
         more = QuietOp(headers, op::kGetNext, &header, sizeof header, 6, key)) {
        // Called when the day differs from that of the voucher before, not once per voucher. No
        // day is 0, so the first voucher reports too.
        if (params.progress && header.kdatum[3] != lastDay) {
            lastDay = header.kdatum[3];
            params.progress(Date3{header.kdatum[1], header.kdatum[2], header.kdatum[3]});
        }
        // Without an includeType function, vouchers of all types are taken.
        if (header.stat == 0 || (params.includeType && !params.includeType(header.btip)))
            continue;
        for (int line = 1; line <= header.tetdb; ++line) {
            schema::BIZTET_Record item{};
            uint8_t itemKey[engine::kMaxKeyLength] = {};
            // The first 12 bytes of a voucher record are also the first 12 of its items' keys; the
            // item number, counted from 1, is the 13th.
            std::memcpy(itemKey, &header, 12);
            itemKey[12] = uint8_t(line);
            // A number with no item behind it is passed over, and the following ones are still
            // read.
            if (!QuietOp(items, op::kGetEqual, &item, sizeof item, 0, itemKey))
                continue;
            // All groups are tried, so one item can give several records, one in each group that
            // takes it.
            for (size_t g = 0; g < params.report.children.size(); ++g) {
                const char side = MatchSide(params.report.children[g], item);
                if (side == 0)
                    continue;
                TJobReportRecord record{};
                std::memcpy(record.group, groupNames[g].constData(), kGroupNameLength);
                std::memcpy(record.date, header.kdatum + 1, 3);
                record.side = side == 'T' ? 1 : 2;
                std::memcpy(record.itemKey, itemKey, kItemKeyLength);
                record.value = ItemValue(params.valueType, item, specar);
                records.push_back(record);
            }
        }
    }
    // The writer finds the end of a group by comparing neighbours, so a group's records must stand
    // together. Records with equal keys keep the order in which they were read.
    std::stable_sort(records.begin(), records.end(), Before);
    return records;
}

namespace {

// Holds the totals of one group at a time; page heads, item rows and group rows all read group_,
// debit_ and credit_.
class TJobReportWriter {
public:
    TJobReportWriter(TF1Book6& book, TTopMan& man, const TJobReportSheet& sheet) : man_(man), s_(sheet)
    {
        const int widthsLine = s_.card ? 6 : 8;
        // PageHead works through pri_, so the first page is started in Write, when pri_ is set.
        pri_ = std::make_unique<TF1Pri>(book, [this] { PageHead(); }, s_.texts.value(widthsLine), s_.pageFeed);
    }

    // Needs at least one record, in the order of CollectJobReport.
    void Write(const std::vector<TJobReportRecord>& records)
    {
        group_ = QByteArray(records.front().group, kGroupNameLength);
        pri_->NewPage(false);
        for (const TJobReportRecord& record : records) {
            const QByteArray group(record.group, kGroupNameLength);
            // The order matters: GroupRow prints the old name and clears the totals, then the name
            // changes, and only then may a card page begin, since its head prints the new name.
            if (group != group_) {
                GroupRow();
                group_ = group;
                if (s_.card)
                    pri_->NewPage(false);
            }
            // Comes before the totals are changed, because CardRow adds this item to the balance
            // itself.
            if (s_.card)
                CardRow(record);
            // A negative amount changes sides: a debit item of 100 adds 100 to debit_, a debit
            // item of -40 adds 40 to credit_.
            const double v = record.value;
            if (record.side == 1)
                (v > 0 ? debit_ : credit_) += v > 0 ? v : -v;
            else
                (v > 0 ? credit_ : debit_) += v > 0 ? v : -v;
        }
        // No change of group follows the last one, so its row is written here. Neither total can
        // be negative, so the sum is zero only when both are.
        if (debit_ + credit_ != 0)
            GroupRow();
    }

private:
    QString GroupName() const { return TPrfStdFields::FromDbText(group_); }

    void PageHead()
    {
        TF1Pri& pri = *pri_;
        pri.WritePageHeader(s_.reportName + u' ' + s_.texts.value(s_.card ? 0 : 1), QStringLiteral("FKV691"));
        pri.StyleInfoRows(1, pri.ColCount, pri.Book->Row(), s_.card ? 2 : 1);
        if (s_.card) {
            pri.WriteCell(2, s_.texts.value(2) + u' ' + GroupName(), kJobReportTextKind);
            pri.NewLine();
        }
        pri.WriteCell(2, s_.texts.value(3), kRightTextKind);
        pri.WriteInt(3, s_.year, kNumberKind);
        pri.WriteCell(4, s_.period, kJobReportTextKind);
        pri.NewLine();
        pri.StyleColumnHeader(1, pri.ColCount, pri.Book->Row(), 1);
        pri.WriteRow(1, s_.heads, QString(s_.card ? 10 : 4, u'c'));
        pri.NewLine();
    }

    // The totals stand in columns 8 to 10 of the card and 2 to 4 of the summary. They are cleared
    // at the end, ready for the next group.
    void GroupRow()
    {
        TF1Pri& pri = *pri_;
        const int first = s_.card ? 8 : 2;
        if (s_.card)
            pri.StyleTotalRow(1, pri.ColCount, pri.Book->Row(), 1);
        pri.WriteCell(1, GroupName(), kJobReportTextKind);
        pri.WriteFloat(first, 2, debit_, kJobReportAmountKind);
        pri.WriteFloat(first + 1, 2, credit_, kJobReportAmountKind);
        pri.WriteFloat(first + 2, 2, debit_ - credit_, kJobReportAmountKind);
        pri.NewLine();
        debit_ = credit_ = 0;
    }

    void CardRow(const TJobReportRecord& record)
    {
        TF1Pri& pri = *pri_;
        pri.WriteInt(1, record.itemKey[0], kNumberKind);
        pri.WriteCell(2, TPrfStdFields::FromDbText(QByteArrayView(record.itemKey + 1, 8)).trimmed(), kJobReportTextKind);
        pri.WriteCell(3, QStringLiteral("%1.%2").arg(record.date[1], 2, 10, QLatin1Char('0')).arg(record.date[2], 2, 10,
                                                                                                  QLatin1Char('0')),
                      kJobReportTextKind);
        schema::BIZTET_Record item{};
        uint8_t key[engine::kMaxKeyLength] = {};
        std::memcpy(key, record.itemKey, kItemKeyLength);
        // If the item can't be read again, the row ends after the first three columns; Write still
        // adds the record's value to the totals.
        if (!QuietOp(*man_.Biztet(), op::kGetEqual, &item, sizeof item, 0, key)) {
            pri.NewLine();
            return;
        }
        pri.WriteCell(4, TPrfStdFields::FromDbText(QByteArrayView(item.szoveg, sizeof item.szoveg)).trimmed(),
                      kJobReportTextKind);
        pri.WriteCell(5,
                      TPrfStdFields::FromDbText(QByteArrayView(item.fk1, kJobReportAccountLength)) + u'/'
                          + TPrfStdFields::FromDbText(QByteArrayView(item.fk2, kJobReportAccountLength)),
                      kJobReportTextKind);
        pri.WriteCell(6, TPrfStdFields::FromDbText(QByteArrayView(item.muszam, kJobReportJobLength)), kJobReportTextKind);
        schema::BIZFEJ_Record header{};
        uint8_t headerKey[engine::kMaxKeyLength] = {};
        // The item key without its last byte is the voucher's key.
        std::memcpy(headerKey, record.itemKey, 12);
        if (QuietOp(*man_.Bizfej(), op::kGetEqual, &header, sizeof header, 0, headerKey))
            pri.WriteCell(7, TPrfStdFields::FromDbText(QByteArrayView(header.hszam, 8)).trimmed(), kJobReportTextKind);
        const double v = record.value;
        const bool debitSide = record.side == 1;
        // The same change of sides as in Write: a credit item of -40 appears as 40 in the debit
        // column, 8.
        if ((debitSide && v > 0) || (!debitSide && v <= 0))
            pri.WriteFloat(8, 2, debitSide ? v : -v, kJobReportAmountKind);
        else
            pri.WriteFloat(9, 2, debitSide ? -v : v, kJobReportAmountKind);
        // debit_ and credit_ do not hold this item yet. With 100 and 30 so far, a credit item of
        // 20 gives 100 - 30 - 20 = 50.
        pri.WriteFloat(10, 2, debit_ - credit_ + (debitSide ? v : -v), kJobReportAmountKind);
        pri.NewLine();
    }

    TTopMan& man_;
    // A reference, so the sheet must outlive the writer.
    const TJobReportSheet& s_;
    std::unique_ptr<TF1Pri> pri_;
    QByteArray group_;
    double debit_ = 0;
    double credit_ = 0;
};

} // namespace

void WriteJobReport(TF1Book6& book, TTopMan& man, const TJobReportSheet& sheet,
                    const std::vector<TJobReportRecord>& records)
{
    // Write takes the first record without a check; with no records the book stays untouched.
    if (records.empty())
        return;
    TJobReportWriter(book, man, sheet).Write(records);
}

} // namespace ledger::jobs
