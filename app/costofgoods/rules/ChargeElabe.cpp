/*
 * Gathers the unposted serial rows into a map, turns its balanced entries into list rows, and
 * later reads the sheet back into items and posts them. CollectSerials fills TSerials, which
 * ChargeRows and UnbalancedSerials only read. ChargeItems works from the cells of the sheet, not
 * from the map, and PostChargeItems takes its items and writes vouchers and marks together. The
 * elabe flag of BIZMIN ties the steps: the first walk filters on it, and both the reading of the
 * sheet and the posting look it up again before they take a serial.
 */
#include "app/costofgoods/rules/ChargeElabe.h"

#include "app/costofgoods/rules/ElabeVouchers.h"
#include "app/costs/CostRecords.h"
#include "app/costs/TKltg.h"
#include "app/vouchers/ArticleJobCodes.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/helpers/VoucherTexts.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZMIN.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"

#include <cmath>
#include <cstring>

namespace costofgoods {
namespace {

constexpr std::uint8_t kIssueDirection = 1;
constexpr std::uint8_t kReceiptDirection = 2;
constexpr std::uint8_t kLeftOutOfCost = 1;  // BIZTET etip
constexpr std::uint8_t kSerialKey = 1;      // BIZMIN: charge, irany
// Used by the walk of CollectSerials; SerialPosted and MarkSerialPosted set no filter and test
// sarzstip and elabe on each row themselves.
const QString kNotPostedSerials = QStringLiteral("(sarzstip=1) and (elabe=0)");

// The filter of a walk, taken off again whatever ends it.
class TFilterScope {
public:
    // The destructor clears the filter instead of restoring an earlier one, so two scopes on the
    // same file must not be nested. It also runs when CollectSerials throws for a missing item, so
    // the filter does not stay on BIZMIN and hide the posted rows SerialPosted looks for.
    TFilterScope(TTopFile* file, const QString& where) : file_(file) { file_->SetWhere(where); }
    ~TFilterScope() { file_->SetWhere(QString()); }

private:
    TTopFile* file_;
};

bool ReadArticle(TTopMan& man, const char* code, schema::CTORZS_Record& article)
{
    return costs::records::ReadEqual(man.Ctorzs(), 0, code, 8, article);
}

// The lookup takes a blank site and the job number of the item, the same way ChargeItems later
// does with the job on the sheet. A missing article counts as having no posting code.
bool IssueHasPostingCode(TTopMan& man, const schema::BIZTET_Record& item)
{
    schema::CTORZS_Record article{};
    if (!ReadArticle(man, item.ckod, article))
        return false;
    return vouchers::FindArticleMuszam(QByteArray(), QByteArray(item.muszam, 12), article, man.Utkalk(), item.kod)
           != 0;
}

// The first 12 bytes of the BIZMIN record are taken as the voucher id, so the record must keep
// those fields at its start. With sor behind them they form the 13-byte BIZTET key that
// ReceiptValue reads again. The warehouse comes from the serial row; date, value, quantity, code
// and job come from the item.
TSerialSide SideOf(const schema::BIZMIN_Record& serial, const schema::BIZTET_Record& item)
{
    TSerialSide side;
    std::memcpy(side.voucher.data(), &serial, side.voucher.size());
    side.item = serial.sor;
    std::memcpy(side.date.data(), item.tdatum, 4);
    side.warehouse = QByteArray(serial.raktar, 6);
    side.amount = item.ertek;
    side.quantity = item.menny;
    side.code = item.kod;
    side.job = QByteArray(item.muszam, 12);
    return side;
}

// memcmp gives calendar order because the date bytes run from century down to day: 20 24 03 01 is
// greater than 20 24 02 28. The test for a zero count lets the first row in whatever its date.
void Count(int& count, TSerialSide& latest, const TSerialSide& side)
{
    // Equal dates keep the row read first.
    if (count == 0 || std::memcmp(side.date.data(), latest.date.data(), 4) > 0)
        latest = side;
    ++count;
}

// "type-number-date", the number trimmed, the year of four digits.
QString VoucherText(const TSerialSide& side)
{
    // The number is what lies between the first and the last dash: "3-    42-2024.05.01" becomes
    // "3-42-2024.05.01".
    const QString text = BizIdText(side.voucher.data(), u'b');
    const qsizetype first = text.indexOf(u'-');
    const qsizetype last = text.lastIndexOf(u'-');
    return text.left(first + 1) + text.mid(first + 1, last - first - 1).trimmed() + text.mid(last);
}

// The purchase value of the issued quantity.
double ReceiptValue(TTopMan& man, costs::TKltg& engine, const TSerialRecord& record)
{
    std::uint8_t key[13];
    std::memcpy(key, record.receipt.voucher.data(), 12);
    key[12] = record.receipt.item;
    schema::BIZTET_Record row{};
    if (!costs::records::ReadEqual(man.Biztet(), 0, key, 13, row))
        return 0;
    const double value = engine.GetCostFromItem(row, nullptr, false, false, false);
    // A receipt without quantity cannot be shared out, so its whole value is taken and no division
    // by zero happens.
    if (record.receipt.quantity == 0)
        return value;
    // The cost is shared out by quantity: a receipt of 10 pieces costing 5000 and an issue of 2
    // give 5000 * 2 / 10 = 1000.
    return value * record.issue.quantity / record.receipt.quantity;
}

// The key holds the serial followed by zeros, so the search lands on the first row of the serial
// whatever its direction, and key order keeps its rows together until charge changes. serial must
// hold 15 bytes and article 8. The article is compared as well because one serial number can stand
// under several articles.
bool SerialPosted(TTopMan& man, const QByteArray& serial, const QByteArray& article)
{
    std::uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, serial.constData(), 15);
    schema::BIZMIN_Record row{};
    for (bool on = man.Bizmin()->btrv(engine::op::kGetGreaterOrEqual, &row, kSerialKey, key);
         on && std::memcmp(row.charge, serial.constData(), 15) == 0;
         on = man.Bizmin()->btrv(engine::op::kGetNext, &row, kSerialKey, key))
        if (row.sarzstip == 1 && row.elabe != 0 && std::memcmp(row.ckod, article.constData(), 8) == 0)
            return true;
    return false;
}

// Marks the serial's rows of the article posted.
void MarkSerialPosted(TTopMan& man, const QByteArray& serial, const QByteArray& article)
{
    TTopFile* bizmin = man.Bizmin();
    std::uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, serial.constData(), 15);
    schema::BIZMIN_Record row{};
    for (bool on = bizmin->btrv(engine::op::kGetGreaterOrEqual, &row, kSerialKey, key);
         on && std::memcmp(row.charge, serial.constData(), 15) == 0;
         on = bizmin->btrv(engine::op::kGetNext, &row, kSerialKey, key)) {
        // Issue and receipt rows are both marked, so the next CollectSerials meets neither side.
        // Rows of other articles under the same serial stay untouched.
        if (row.sarzstip != 1 || row.elabe != 0 || std::memcmp(row.ckod, article.constData(), 8) != 0)
            continue;
        row.elabe = 1;
        // The update changes no part of the serial key, so kGetNext goes on from this row. A
        // failed update throws, which makes PostChargeItems give up the whole voucher.
        if (!bizmin->btrv(engine::op::kUpdate, &row, kSerialKey, key))
            throw ETranException(bizmin->StatusText());
    }
}

QByteArray Padded(const QString& text, int length)
{
    // The cut is made after the conversion, so length counts bytes of the code page, as the record
    // fields do; a longer text loses its end.
    return ToCp1250(text.trimmed()).left(length).leftJustified(length, ' ');
}

} // namespace

TSerials CollectSerials(TTopMan& man, const std::function<bool(const QByteArray& serial)>& stop)
{
    TSerials serials;
    TTopFile* bizmin = man.Bizmin();
    const TFilterScope filter(bizmin, kNotPostedSerials);
    std::uint8_t key[engine::kMaxKeyLength] = {};
    schema::BIZMIN_Record row{};
    for (bool on = bizmin->btrv(filtered_op::kGetFirst, &row, kSerialKey, key); on;
         on = bizmin->btrv(engine::op::kGetNextExtended, &row, kSerialKey, key)) {
        const QByteArray serial(row.charge, 15);
        // A stopped walk still returns what it has collected so far, so the counts of a serial may
        // then be incomplete.
        if (stop(serial))
            break;
        std::uint8_t itemKey[13];
        std::memcpy(itemKey, &row, 12);
        itemKey[12] = row.sor;
        schema::BIZTET_Record item{};
        // Leaving the row out would shift the balance of its serial, so the exception ends the
        // whole collection and no partial map is returned.
        if (!costs::records::ReadEqual(man.Biztet(), 0, itemKey, 13, item))
            throw EBorvikaException(QStringLiteral("Nem található bizonylat tétel (%1 - %2 - %3 - %4)")
                                        .arg(row.btip)
                                        .arg(FromCp1250(QByteArrayView(row.bszam, 8)).trimmed(),
                                             BizIdText(&row, u'b').section(u'-', 2))
                                        .arg(row.sor));
        if (item.etip == kLeftOutOfCost)
            continue;
        if (row.irany == kIssueDirection && !IssueHasPostingCode(man, item))
            continue;
        if (row.irany != kIssueDirection && row.irany != kReceiptDirection)
            continue;
        const QByteArray article(row.ckod, 8);
        // The record is created only after the tests above, so each entry of the map has at least
        // one issue or receipt counted. A 15-byte serial is never empty, so an empty one marks a
        // record just created.
        TSerialRecord& record = serials[{serial, article}];
        if (record.serial.isEmpty()) {
            record.serial = serial;
            record.article = article;
            record.itemArticle = QByteArray(item.ckod, 8);
        }
        if (row.irany == kIssueDirection)
            Count(record.issues, record.issue, SideOf(row, item));
        else
            Count(record.receipts, record.receipt, SideOf(row, item));
    }
    return serials;
}

std::vector<TChargeRow> ChargeRows(const TSerials& serials, TTopMan& man, costs::TKltg& engine,
                                   QStringList& messages)
{
    std::vector<TChargeRow> rows;
    for (const auto& [key, record] : serials) {
        // Equal counts mean at least 1 on both sides, since no record exists without a counted
        // row, so issue and receipt are both filled below. Two issues and two receipts still give
        // one row, made of the latest of each.
        if (record.issues != record.receipts)
            continue;
        const QString serial = FromCp1250(record.serial).trimmed();
        if (record.issue.warehouse != record.receipt.warehouse) {
            messages << QStringLiteral("A %1 gyári számhoz tartozó utolsó kiadás és beszerzés raktára nem azonos")
                                .arg(serial)
                            + QStringLiteral("\n\n")
                            + QStringLiteral("(Kiadás: %1 Bevétel: %2)")
                                  .arg(FromCp1250(record.issue.warehouse).trimmed(),
                                       FromCp1250(record.receipt.warehouse).trimmed());
            continue;
        }
        TChargeRow row;
        row.article = FromCp1250(record.itemArticle).trimmed();
        schema::CTORZS_Record article{};
        // An article that cannot be read leaves the name empty; the row is listed all the same.
        if (ReadArticle(man, record.itemArticle.constData(), article))
            row.name = FromCp1250(QByteArrayView(article.cnev, 40)).trimmed();
        row.serial = serial;
        row.warehouse = FromCp1250(record.issue.warehouse).trimmed();
        row.issueVoucher = VoucherText(record.issue);
        row.issueAmount = record.issue.amount;
        row.code = record.issue.code;
        row.job = FromCp1250(record.issue.job).trimmed();
        row.receiptVoucher = VoucherText(record.receipt);
        row.purchaseValue = ReceiptValue(man, engine, record);
        rows.push_back(row);
    }
    return rows;
}

// The pointers lead into the map, so serials must outlive the result.
std::vector<const TSerialRecord*> UnbalancedSerials(const TSerials& serials)
{
    std::vector<const TSerialRecord*> found;
    for (const auto& [key, record] : serials)
        if (record.issues != record.receipts)
            found.push_back(&record);
    return found;
}

void CheckNotPaginated(bool paginated)
{
    if (paginated)
        throw EBorvikaException(QStringLiteral("A bekapcsolt lapdobás miatt a művelet nem hajtható végre"));
}

void SortChargeSheet(TF1Book6& book, int keyColumn)
{
    // The sign carries only the direction: -10 sorts by column 10 descending, and the width test
    // uses 10. A sheet whose last row is 7 has a single data row and needs no sort.
    const int column = std::abs(keyColumn);
    if (keyColumn == 0 || book.LastRow() <= kFirstChargeRow || book.LastCol() < column)
        return;
    book.Sort(kFirstChargeRow, 1, book.LastRow(), book.LastCol(), true, {keyColumn});
}

TChargeItems ChargeItems(const TF1Book6& book, TTopMan& man)
{
    TChargeItems result;
    for (int row = kFirstChargeRow; row <= book.LastRow(); ++row) {
        TChargeItem charge;
        TElabeItem& item = charge.item;
        item.article = Padded(book.Text(row, kChargeArticle), 8);
        schema::CTORZS_Record article{};
        const bool known = ReadArticle(man, item.article.constData(), article);
        item.value = book.Number(row, kChargeValue);
        const double code = std::nearbyint(book.Number(row, kChargeCode));
        // Tested before the cast, since a double outside the range has no defined value as a
        // 16-bit number. 12.4 has been rounded to 12 by now; 70000 ends the reading.
        if (code < 0 || code > 65535) {
            result.failure = QStringLiteral("Érvénytelen mozgáskód (%1. sor: %2)").arg(row).arg(book.Text(row, kChargeCode));
            break;
        }
        item.job = Padded(book.Text(row, kChargeJob), 12);
        // An unknown article goes into the lookup with its code filled in, and its item gets a
        // blank unit.
        if (!known)
            std::memcpy(article.ckod, item.article.constData(), 8);
        item.code = vouchers::FindArticleMuszam(QByteArray(), item.job, article, man.Utkalk(), std::uint16_t(code));
        if (item.code == 0 || item.value == 0)
            continue;
        charge.serial = Padded(book.Text(row, kChargeSerial), 15);
        if (SerialPosted(man, charge.serial, item.article))
            continue;
        item.unit = known ? QByteArray(article.mee, 2) : QByteArray("  ");
        item.quantity = 1;
        result.items.push_back(charge);
    }
    return result;
}

TElabePosting PostChargeItems(TTopMan& man, const vouchers::TVoucherSettings& settings,
                              const std::vector<TChargeItem>& items, const PackedDate& day)
{
    TElabePosting result;
    auto next = items.begin();
    // next lives outside the transaction, so each round starts where the last voucher was full.
    while (next != items.end()) {
        // Declared before the try block, so it is still open while the catch runs and ends
        // uncommitted on the return there.
        TRecordTransaction transaction(true);
        if (!transaction.Started()) {
            result.failure = man.Bizfej()->StatusText();
            return result;
        }
        try {
            TElabeVouchers vouchers(man, settings, day);
            std::vector<const TChargeItem*> taken;
            for (; next != items.end() && vouchers.Count() < kItemsPerVoucher; ++next) {
                // Another workstation may have posted the serial since the sheet was read.
                if (SerialPosted(man, next->serial, next->item.article)) {
                    result.passedOver.Add(FromCp1250(next->serial).trimmed());
                    continue;
                }
                // Only items accepted by Add get their serials marked; a refused one stays
                // unposted.
                if (vouchers.Add(next->item))
                    taken.push_back(&*next);
            }
            if (taken.empty())
                break;
            QStringList numbers;
            vouchers.Save(numbers);
            // Marks and voucher share one commit: a saved voucher without marks would let the same
            // serials be posted again.
            for (const TChargeItem* item : taken)
                MarkSerialPosted(man, item->serial, item->item.article);
            if (!transaction.Commit())
                throw ETranException(man.Bizfej()->StatusText());
            // Added after the commit, so the number of a voucher that was given up is not
            // reported.
            result.numbers << numbers;
        } catch (const Exception& error) {
            result.failure = error.Message().isEmpty() ? QStringLiteral("A könyvelés nem sikerült") : error.Message();
            return result;
        }
    }
    return result;
}

} // namespace costofgoods
