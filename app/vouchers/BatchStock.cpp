/*
 * Counts batch and serial stock by walking BIZMIN rows in index order and adding up signed
 * amounts. The stock and group functions share the Walk helper, which fixes code, warehouse and
 * article and asks a callback whether a row counts. The stock functions return the sum Walk
 * builds, while the group function lets its callback fill the totals. Item rows, labels and
 * reservations are looked up while a BIZMIN walk is under way, so those lookups must not move the
 * BIZMIN position.
 */
#include "app/vouchers/BatchStock.h"

#include "app/stock/SerialVouchers.h"
#include "app/vouchers/RecordOps.h"
#include "app/vouchers/StockQuantities.h"
#include "app/vouchers/VoucherImage.h"

#include "base/core/Exceptions.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TRst.h"
#include "base/records/TTopFile.h"
#include "schema/records/BIZTET.h"
#include "schema/records/FOGLAL.h"
#include "schema/records/LABFEJ.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <map>

namespace vouchers {
namespace {

namespace op = engine::op;

constexpr uint8_t kIssue = 1;
constexpr uint8_t kReceipt = 2;
constexpr int kBatchStockCodeKey = 4;  // BIZMIN: code, warehouse

// What one row adds to the stock: its piece or its quantity, by direction.
double Contribution(const schema::BIZMIN_Record& row, int mode)
{
    // The direction alone gives the sign, so a stored sign is dropped: an issue of 5 and one of -5
    // both subtract 5. Every mode other than kCountPieces sums quantities.
    const double amount = mode == kCountPieces ? 1.0 : std::fabs(row.menny);
    if (row.irany == kReceipt)
        return amount;
    if (row.irany == kIssue)
        return -amount;
    return 0;
}

bool ReadItemRow(const schema::BIZMIN_Record& row, TTopFile& biztet, TRow& item)
{
    // A batch row begins with the same voucher key and line as its item row, so its leading bytes
    // serve directly as the search key.
    return ops::ReadEqual(&biztet, 0, &row, kRowKeyLength, item);
}

// Walks the rows of the code and warehouse of the given row that belong to
// its article; counts hands each one to the caller, true when it counts.
double Walk(const schema::BIZMIN_Record& given, const char (&article)[8], bool& committed, TTopFile* labels,
            int mode, TTopFile& bizmin, TTopFile& biztet, TTopFile* reservations,
            const std::function<bool(const schema::BIZMIN_Record&)>& counts)
{
    // The key is the batch code followed by the warehouse, and the loop ends at the first row that
    // differs in either. Rows of another article may carry the same code, so they are passed over
    // instead of ending the walk.
    uint8_t key[255] = {};
    std::memcpy(key, given.charge, sizeof given.charge);
    std::memcpy(key + sizeof given.charge, given.raktar, sizeof given.raktar);
    double stock = 0;
    schema::BIZMIN_Record row{};
    for (bool found = bizmin.btrv(op::kGetGreaterOrEqual, &row, kBatchStockCodeKey, key);
         found && std::memcmp(row.charge, given.charge, sizeof row.charge) == 0
         && std::memcmp(row.raktar, given.raktar, sizeof row.raktar) == 0;
         found = bizmin.btrv(op::kGetNext, &row, kBatchStockCodeKey, key)) {
        // The article is tested first, so counts, which may add to totals or throw, is not called
        // for a row of another article.
        if (std::memcmp(row.ckod, article, sizeof row.ckod) != 0 || !counts(row))
            continue;
        stock += Contribution(row, mode);
        // One committed row settles the flag for the whole walk and spares the later lookups. A
        // flag that is already true on entry is left as it is.
        if (!committed)
            committed = IsBatchRowCommitted(row, labels, reservations, biztet);
    }
    return stock;
}

} // namespace

void AddToGroupTotal(int32_t group, double amount, TGroupTotals& totals)
{
    // A new group starts from 0. The map is ordered by text, so group 10 comes before group 2.
    totals.groups[QString::number(group)] += amount;
    totals.total += amount;
}

bool IsBatchRowCommitted(const schema::BIZMIN_Record& row, TTopFile* labels, TTopFile* reservations,
                         TTopFile& biztet)
{
    schema::LABFEJ_Record label{};
    // The reservation is found through the label, so both files are needed for this route; with
    // either one null the item row alone decides.
    if (labels && reservations && ops::ReadEqual(labels, 1, &row, kRowKeyLength, label)) {
        schema::FOGLAL_Record reservation{};
        if (ops::ReadEqual(reservations, 6, &label, sizeof label.azon, reservation))
            return true;
    }
    TRow item{};
    return ReadItemRow(row, biztet, item) && stock::ItemTiesBatchRow(item);
}

const char* BatchWarehouse(const schema::BIZFEJ_Record& header, const schema::CTORZS_Record& article)
{
    // The result points into one of the two records and is not a copy, so that record must outlive
    // its use.
    return IsBlank(header.kulso_rakt, 6) ? article.rkod : header.kulso_rakt;
}

double GetChargeStock(const schema::BIZMIN_Record& row, bool& committed, TTopFile* labels, int mode,
                      TTopFile& bizmin, TTopFile& biztet, TTopFile* reservations)
{
    return Walk(row, row.ckod, committed, labels, mode, bizmin, biztet, reservations,
                [](const schema::BIZMIN_Record&) { return true; });
}

double GetChargeStockToDate(const schema::BIZMIN_Record& row, bool& committed, TTopFile* labels,
                            const QString& dateText, int mode, TTopFile& bizmin, TTopFile& biztet,
                            TTopFile* reservations)
{
    return Walk(row, row.ckod, committed, labels, mode, bizmin, biztet, reservations,
                [&](const schema::BIZMIN_Record& counted) {
                    TRow item{};
                    if (!ReadItemRow(counted, biztet, item))
                        return false;
                    PackedDate fulfilled;
                    std::memcpy(&fulfilled, item.tdatum, sizeof fulfilled);
                    // Comparing texts gives date order because the year comes first and the parts
                    // are zero-padded: "2023.12.31" sorts before "2024.01.01".
                    return TPrfStdDates::DatumToStr(fulfilled) <= dateText;
                });
}

void SumChargeQuantitiesByGroup(const schema::BIZMIN_Record& row, const char (&article)[8], TGroupTotals& totals,
                                bool& committed, double limit, int mode, TTopFile& bizmin, TTopFile& biztet,
                                TTopFile* labels, TTopFile* reservations)
{
    // Dropping the fraction makes the limit a whole day: with 45000.25, a row dated 45000 still
    // counts and one dated 45001 does not.
    const double lastDay = std::floor(limit);
    Walk(row, article, committed, labels, mode, bizmin, biztet, reservations,
         [&](const schema::BIZMIN_Record& counted) {
             TRow item{};
             // The item row is required even when no limit is set. Amounts added before the
             // exception stay in totals.
             if (!ReadItemRow(counted, biztet, item))
                 throw EBorvikaException(Tr(QStringLiteral("rsBiztetError=Bizonylat tétel olvasás hiba")));
             if (limit != 0 && std::floor(TPrfStdDates::DatumAtToDate(item.tdatum)) > lastDay)
                 return false;
             AddToGroupTotal(counted.lokazon, Contribution(counted, mode), totals);
             return true;
         });
}

TBatchCounts CountArticleBatches(const char (&article)[8], TTopFile& bizmin)
{
    struct TInOut {
        double in = 0, out = 0;
    };
    // Keyed by batch code alone, so the rows of one batch in several warehouses are merged.
    std::map<QByteArray, TInOut> batches;
    uint8_t key[255] = {};
    std::memcpy(key, article, 8);
    // Blanks in the second key part start the walk at the article's lowest entries; the loop then
    // compares the article code only.
    std::memset(key + 8, ' ', 6);
    schema::BIZMIN_Record row{};
    for (bool found = bizmin.btrv(op::kGetGreaterOrEqual, &row, 2, key);
         found && std::memcmp(row.ckod, article, 8) == 0; found = bizmin.btrv(op::kGetNext, &row, 2, key)) {
        TInOut& batch = batches[QByteArray(row.charge, sizeof row.charge)];
        if (row.irany == kReceipt)
            batch.in += std::fabs(row.menny);
        else if (row.irany == kIssue)
            batch.out += std::fabs(row.menny);
    }
    TBatchCounts counts;
    for (const auto& [code, batch] : batches) {
        // For example, 10 received and nothing issued is untouched with 10, 10 received and 4
        // issued leaves a remainder of 6, and 10 against 10 is counted nowhere. The tolerance
        // absorbs rounding from summing doubles.
        if (batch.out == 0) {
            ++counts.untouched;
            counts.untouchedTotal += batch.in;
        } else if (std::fabs(batch.in - batch.out) > 0.001) {
            ++counts.partlyIssued;
            counts.partlyIssuedRemainder += batch.in - batch.out;
        }
    }
    return counts;
}

void SumDeliveryNoteBatchQuantities(const QByteArray& article, const QByteArray& warehouse, const QByteArray& charge,
                                    TGroupTotals& totals, int mode, TTopFile& biztet, TTopFile& bizmin)
{
    const QByteArray code = ops::FixedCode(charge, 15);
    const QByteArray store = ops::FixedCode(warehouse, 6);
    // The outer walk runs on biztet and the inner one on bizmin, so neither disturbs the other's
    // position.
    ForEachOpenDeliveryNoteRow(article, biztet, [&](const TRow& item) {
        uint8_t key[255] = {};
        std::memcpy(key, &item, kRowKeyLength);
        schema::BIZMIN_Record row{};
        for (bool found = bizmin.btrv(op::kGetGreaterOrEqual, &row, 0, key);
             found && std::memcmp(&row, &item, kRowKeyLength) == 0; found = bizmin.btrv(op::kGetNext, &row, 0, key))
            if (std::memcmp(row.charge, code.constData(), 15) == 0 && std::memcmp(row.raktar, store.constData(), 6) == 0)
                AddToGroupTotal(row.lokazon, -Contribution(row, mode), totals);
    });
}

} // namespace vouchers
