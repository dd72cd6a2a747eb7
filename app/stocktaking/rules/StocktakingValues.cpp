/*
 * Revalues voucher items that are already stored, taking unit values from the workbook's last
 * sheet or prices from the article price records. PostValues walks the headers of a series and
 * sums their items again, while PostChargeValues starts from the charges on the sheets and reaches
 * the items through the batch rows. Both pass their loop to InOneTransaction, which commits only
 * when the loop returns an empty text. Both also put back the sheet that was current in the book.
 */
#include "app/stocktaking/rules/StocktakingValues.h"

#include "app/stocktaking/rules/PreparationWorkbook.h"
#include "app/vouchers/CostOfGoods.h"
#include "app/vouchers/VoucherImage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TSysr.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "base/sheet/TF1Book6.h"
#include "engine/btrcall.h"
#include "schema/records/BIZMIN.h"
#include "schema/records/BIZTET.h"

#include <QHash>

#include <cstring>

namespace stocktaking {

namespace op = engine::op;

namespace {

constexpr std::uint8_t kReceipt = 2;
constexpr std::uint8_t kChargeKey = 1;  // charge, direction
constexpr int kSummaryArticle = 1;
constexpr int kSummaryValue = 6;
constexpr int kSheetArticle = 1;
constexpr int kSheetCharge = 3;

// Gives the fixed-width form stored in the records, so that results can be compared byte by byte:
// "A12" at width 8 becomes "A12" and five blanks, and longer text is cut.
QByteArray StocktakingValuesPadded(const QString& text, int width)
{
    return TPrfStdFields::ToDbText(text).leftJustified(width, ' ', true);
}

// The summary's unit values by article; the first row of an article holds.
QHash<QByteArray, double> SummaryValues(TF1Book6& book)
{
    QHash<QByteArray, double> values;
    const int shown = book.Sheet();
    // Sheets count from 1, so the sheet count is also the index of the last one.
    book.SetSheet(book.NumSheets());
    for (int row = kFirstDataRow;; ++row) {
        const QString code = book.Text(row, kSummaryArticle).trimmed();
        if (code.isEmpty())
            break;
        // The code is cut to eight bytes in the end, so codes alike in their first eight share one
        // entry, and the upper row's value wins.
        const QByteArray article = StocktakingValuesPadded(code.left(20), 8);
        if (!values.contains(article))
            values.insert(article, TPrfStdNumbers::StrToNum(book.Text(row, kSummaryValue)));
    }
    book.SetSheet(shown);
    return values;
}

// Runs the writing in one transaction; the failure's text when it stopped.
template <typename Writing>
QString InOneTransaction(TTopFile& file, Writing&& writing)
{
    try {
        // Each early return leaves this block without Commit, which is what keeps the records
        // unchanged. The returned text is built before the transaction object is destroyed, so the
        // status still belongs to the failed call.
        TRecordTransaction transaction(true);
        if (!transaction.Started())
            return file.StatusText();
        if (QString failure = writing(); !failure.isEmpty())
            return failure;
        if (!transaction.Commit())
            return file.StatusText();
    } catch (const EBorvikaException& error) {
        return error.Message();
    }
    return {};
}

} // namespace

bool HasSummarySheet(const TF1Book6& book)
{
    // The count is tested first so that no name is asked for in a book without sheets.
    return book.NumSheets() > 0 && book.SheetName(book.NumSheets()) == kSummarySheet;
}

TValueRun PostValues(TF1Book6& book, TTopFile& bizfej, TTopFile& biztet, char letter, const Date3& date)
{
    TValueRun run;
    const QHash<QByteArray, double> values = SummaryValues(book);
    const QByteArray series = letter + Sysr().rendszjel.left(1).leftJustified(1, ' ');
    run.Failure = InOneTransaction(bizfej, [&]() -> QString {
        // The key is the type byte 0, eight bytes of number and three of date. With letter Z and
        // system mark 1 the number part is "Z1" and six blanks; blanks sort before digits, so the
        // search lands on the first voucher of the series.
        std::uint8_t key[255] = {};
        std::memcpy(key + 1, (series + QByteArray(6, ' ')).constData(), 8);
        std::memcpy(key + 9, &date, 3);
        vouchers::THeader header{};
        for (bool found = bizfej.btrv(op::kGetGreaterOrEqual, &header, 0, key);
             found && header.btip == 0 && QByteArray(header.bszam, 2) == series;
             found = bizfej.btrv(op::kGetNext, &header, 0, key)) {
            // Skipped and not a reason to stop: the walk follows the numbers, and vouchers of
            // other dates may stand between the wanted ones.
            if (header.stat == 0 || std::memcmp(header.bdatum, &date, 3) != 0)
                continue;
            double total = 0;
            for (int line = 1; line <= header.tetdb; ++line) {
                std::uint8_t itemKey[255] = {};
                // An item's key is the voucher key, with which the header record begins, followed
                // by the line number in one byte.
                std::memcpy(itemKey, &header, vouchers::kVoucherKeyLength);
                itemKey[vouchers::kVoucherKeyLength] = std::uint8_t(line);
                schema::BIZTET_Record item{};
                if (!biztet.btrv(op::kGetEqual, &item, 0, itemKey))
                    continue;
                const auto value = values.constFind(QByteArray(item.ckod, 8));
                // An item not listed keeps its value but still counts in the total. Five pieces at
                // a listed 120 become 600; with an unlisted item worth 250 the header gets 850.
                if (value != values.constEnd()) {
                    item.ertek = *value * double(item.menny);
                    if (!biztet.btrv(op::kUpdate, &item, 0, itemKey))
                        return biztet.StatusText();
                }
                total += item.ertek;
            }
            header.ertek = total;
            if (!bizfej.btrv(op::kUpdate, &header, 0, key))
                return bizfej.StatusText();
            ++run.Vouchers;
        }
        return {};
    });
    // Nothing was committed, so the vouchers counted up to the failure must not be reported.
    if (!run.Failure.isEmpty())
        run.Vouchers = 0;
    return run;
}

TValueRun PostChargeValues(TF1Book6& book, TTopFile& bizmin, TTopFile& biztet, TTopFile& specar, int kind)
{
    TValueRun run;
    const int shown = book.Sheet();
    run.Failure = InOneTransaction(biztet, [&]() -> QString {
        for (int sheet = 1; sheet <= book.NumSheets(); ++sheet) {
            book.SetSheet(sheet);
            for (int row = kFirstDataRow; row <= book.LastRow(); ++row) {
                const QString charge = book.Text(row, kSheetCharge).trimmed();
                if (charge.isEmpty())
                    continue;
                const QByteArray article = StocktakingValuesPadded(book.Text(row, kSheetArticle).trimmed(), 8);
                const QByteArray wanted = StocktakingValuesPadded(charge.left(20), 15);
                std::uint8_t key[255] = {};
                std::memcpy(key, wanted.constData(), 15);
                // The direction byte follows the 15 bytes of the charge, so the search finds
                // receipts only.
                key[15] = kReceipt;
                schema::BIZMIN_Record batch{};
                if (!bizmin.btrv(op::kGetEqual, &batch, kChargeKey, key))
                    continue;
                char code[8];
                std::memcpy(code, article.constData(), 8);
                float price = 0;
                // The price depends on the article and kind alone, so one lookup serves all batch
                // rows found for this sheet row.
                const bool priced = vouchers::ArticlePriceOfKind(&specar, code, kind, price);
                // Every opening item of the charge on the row's article.
                for (bool found = true; found && std::memcmp(batch.charge, wanted.constData(), 15) == 0 && batch.irany == kReceipt;
                     found = bizmin.btrv(op::kGetNext, &batch, kChargeKey, key)) {
                    // The key holds neither article nor voucher, so batch rows of other articles
                    // and vouchers turn up among the wanted ones and are passed over.
                    if (batch.btip != 0 || QByteArray(batch.bszam, 3) != "GYN"
                        || std::memcmp(batch.ckod, article.constData(), 8) != 0)
                        continue;
                    // Tested only after a matching opening row was found, so an article is named
                    // as unpriced only if it has something to value here.
                    if (!priced) {
                        const QString name = QString::fromLatin1(article).trimmed();
                        if (!run.Unpriced.contains(name))
                            run.Unpriced << name;
                        break;
                    }
                    std::uint8_t itemKey[255] = {};
                    // The batch record begins with the key of the item it belongs to, which leads
                    // straight to that item.
                    std::memcpy(itemKey, &batch, vouchers::kRowKeyLength);
                    schema::BIZTET_Record item{};
                    if (!biztet.btrv(op::kGetEqual, &item, 0, itemKey) || item.stat == 0)
                        continue;
                    // The value is set, not added to, so a charge listed twice for an article ends
                    // with the same value: 4 pieces at 2.5 give 10 both times.
                    item.ertek = double(price) * double(item.menny);
                    if (!biztet.btrv(op::kUpdate, &item, 0, itemKey))
                        return biztet.StatusText();
                    ++run.Vouchers;
                }
            }
        }
        return {};
    });
    // Stands outside the transaction so that the sheet comes back after a failure as well.
    book.SetSheet(shown);
    if (!run.Failure.isEmpty()) {
        run.Vouchers = 0;
        run.Unpriced.clear();
    }
    return run;
}

} // namespace stocktaking
