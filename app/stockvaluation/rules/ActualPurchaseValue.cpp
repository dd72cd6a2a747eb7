/*
 * Works out what the stock of a given day cost, article by article, by laying the newest receipts
 * against the quantity held. Run walks the products and sends each to KeszletErtek, or to
 * ChargeKeszletErtek when it is kept by number, which prices each number through
 * ChargeReceiptValue. Both paths take the cost of a receipt item from costs_ and append to rows_,
 * which Run empties at its start. The day is fixed in the constructor in several forms, for key
 * reads, comparisons and the batch stock.
 */
#include "app/stockvaluation/rules/ActualPurchaseValue.h"

#include "app/stock/StockCorrection.h"

#include "app/costs/CostRecords.h"
#include "app/costs/TKltg.h"
#include "app/vouchers/BatchStock.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TRst.h"
#include "base/settings/Tkesz.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/AKESZL.h"
#include "schema/records/BIZMIN.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"
#include "schema/records/UGYFEL.h"

#include <cstring>
#include <map>
#include <utility>

namespace stockvaluation {
namespace {

namespace op = engine::op;
using costs::records::Same;

// The key numbers are listed with their fields in sorting order, and the buffers used with them
// below are filled in that same order.
constexpr int kArticleTypeKey = 2;  // CTORZS: isz, ckod
constexpr int kStockByArticle = 2;  // AKESZL: cikk, raktar, kod
constexpr int kRowByArticle = 7;    // BIZTET: ckod, tdatum
constexpr int kBatchByArticle = 2;  // BIZMIN: ckod, raktar
constexpr int kBatchByNumber = 1;   // BIZMIN: charge, irany
constexpr uint8_t kProduct = 5;
constexpr uint8_t kReceipt = 2;

// Byte order compares packed dates.
int Compare(const uint8_t* a, const PackedDate& b) { return std::memcmp(a, &b, sizeof b); }

} // namespace

QVector<int> RelabeCodes()
{
    QVector<int> codes;
    // The items are numbered from 1, so the loop includes RelabeCount() itself.
    for (int n = 1; n <= Kesz().RelabeCount(); ++n)
        codes << Kesz().RelabeItem(n);
    return codes;
}

bool IsRelabeCode(const QVector<int>& codes, int code) { return codes.contains(code); }

void CheckRelabeCodes(const QVector<int>& codes)
{
    if (codes.isEmpty())
        throw EBorvikaException(
            Tr(QStringLiteral("rsNincsRelabeKod=Nincs megadva a beszerzés mozgáskódja (Lásd: keszlet.ini: relabe1)")));
}

TActualPurchaseValuation::TActualPurchaseValuation(TTopMan& man, QVector<int> receiptCodes, const PackedDate& day)
    : man_(man), codes_(std::move(receiptCodes)), day_(day)
{
    CheckRelabeCodes(codes_);
    // KeszletErtek reads backwards with "less than", so it needs the day after. For 31 December
    // the key holds 1 January, and the first row found is the last one dated 31 December or
    // earlier.
    PackedDate next = day;
    TPrfStdDates::NextDay(next);
    nextDay_ = {next.Year, next.Month, next.Day};
    dayText_ = TPrfStdDates::DatumToStr(day);
    costs_ = std::make_unique<costs::TKltg>();
    costs_->SetTopMan(&man_);
    // Set before the receipt handle is requested: the backward walk keeps its position in
    // receipts_ from one btrv call to the next, and other reads of the same file must not move it.
    man_.ForceNew = true;
    correction_ = std::make_unique<stock::TKltgSzamol>(man_);
    receipts_ = man_.Biztet();
}

TActualPurchaseValuation::~TActualPurchaseValuation() = default;

void TActualPurchaseValuation::Run(const std::function<bool(const QByteArray&)>& progress)
{
    rows_.clear();
    TTopFile* articles = man_.Ctorzs();
    schema::CTORZS_Record article{};
    uint8_t key[255] = {};
    // With the rest of the key zero, the first read lands on the first product; the walk ends at
    // the first record of another isz.
    key[0] = kProduct;
    for (bool on = articles->btrv(op::kGetGreaterOrEqual, &article, kArticleTypeKey, key) && article.isz == kProduct;
         on; on = articles->btrv(op::kGetNext, &article, kArticleTypeKey, key) && article.isz == kProduct) {
        if (article.kjel != 1 || article.stat != 1)
            continue;
        // Stopping here keeps the rows collected so far.
        if (!progress(QByteArray(article.ckod, 8)))
            return;
        if (article.charge != 0)
            ChargeKeszletErtek(article);
        else
            KeszletErtek(article);
    }
}

bool TActualPurchaseValuation::CountedWarehouse(const char* warehouse)
{
    const QByteArray code(warehouse, 6);
    if (const auto known = counted_.constFind(code); known != counted_.constEnd())
        return *known;
    schema::UGYFEL_Record partner{};
    uint8_t key[255] = {};
    std::memcpy(key, warehouse, 6);
    // A warehouse is left out only if its record is found and has bit 0 of kapcs2 set; one without
    // a record counts. The answer is cached because the same warehouses return for many articles.
    const bool counted = !man_.Ugyfel()->btrv(op::kGetEqual, &partner, 0, key) || (partner.kapcs2 & 1) == 0;
    counted_.insert(code, counted);
    return counted;
}

void TActualPurchaseValuation::KeszletErtek(const schema::CTORZS_Record& article)
{
    TTopFile* stocks = man_.Akeszl();
    schema::AKESZL_Record stock{};
    uint8_t key[255] = {};
    std::memcpy(key, article.ckod, 8);
    // A blank warehouse code in the key starts the walk at the beginning of the article's stock
    // records.
    std::memset(key + 8, ' ', 6);
    double quantity = 0;
    for (bool on = stocks->btrv(op::kGetGreaterOrEqual, &stock, kStockByArticle, key) && Same(stock.cikk, article.ckod, 8);
         on; on = stocks->btrv(op::kGetNext, &stock, kStockByArticle, key) && Same(stock.cikk, article.ckod, 8)) {
        if (stock.kod != 0 || stock.idegen != 0 || !CountedWarehouse(stock.raktar))
            continue;
        // The stored stock is brought to the day by adding the correction: 10 in stock with a
        // correction of -4 counts as 6.
        quantity += stock.menny + correction_->StockCorrection(article, Date3{day_.Year, day_.Month, day_.Day},
                                                               QByteArray(stock.raktar, 6));
    }
    if (quantity <= 0)
        return;

    // From the last item of the article on or before the day, backwards.
    std::memset(key, 0, sizeof key);
    std::memcpy(key, article.ckod, 8);
    const PackedDate next = TPrfStdDates::ToPacked(nextDay_);
    std::memcpy(key + 8, &next, sizeof next);
    double covered = 0, value = 0;
    schema::BIZTET_Record row{};
    for (bool on = receipts_->btrv(op::kGetLess, &row, kRowByArticle, key) && Same(row.ckod, article.ckod, 8);
         on && covered < quantity;
         on = receipts_->btrv(op::kGetPrevious, &row, kRowByArticle, key) && Same(row.ckod, article.ckod, 8)) {
        if (row.stat == 0 || !IsRelabeCode(codes_, row.kod))
            continue;
        // GetItemCost gets a copy, so the row used below for the quantity and the error text stays
        // as it was read.
        schema::BIZTET_Record priced = row;
        const double cost = costs_->GetItemCost(priced, nullptr, false, true, article, false);
        double unitPrice = 0;
        // A receipt without cost keeps the unit price 0 but still covers quantity. The zero test
        // on menny must come before the division.
        if (cost != 0) {
            if (row.menny == 0)
                throw EBorvikaException(
                    Tr(QStringLiteral("rsBizonylatonNullasMennyiseg=Bizonylaton 0-s mennyiség szerepel (%s)"))
                        .replace(QStringLiteral("%s"), QString::number(row.btip) + u'-'
                                                           + FromCp1250(QByteArrayView(row.bszam, 8)).trimmed()));
            unitPrice = cost / row.menny;
        }
        // The oldest receipt needed is taken only in part. For a stock of 10, a newest receipt of
        // 6 costing 600 gives 600, and 4 out of an earlier 8 costing 640 add 320, so the value is
        // 920. If the receipts run out first, the uncovered rest adds no value, yet the row keeps
        // the full quantity.
        const double taken = std::min<double>(row.menny, quantity - covered);
        covered += taken;
        value += taken * unitPrice;
    }
    rows_.push_back({QByteArray(article.ckod, 8), QByteArray(article.cnev, 40), QByteArray(15, ' '), float(quantity),
                     value});
}

void TActualPurchaseValuation::ChargeKeszletErtek(const schema::CTORZS_Record& article)
{
    // One row of each serial number and warehouse, in number order.
    std::map<std::pair<QByteArray, QByteArray>, schema::BIZMIN_Record> numbers;
    TTopFile* batches = man_.Bizmin();
    schema::BIZMIN_Record batch{};
    uint8_t key[255] = {};
    std::memcpy(key, article.ckod, 8);
    std::memset(key + 8, ' ', 6);
    for (bool on = batches->btrv(op::kGetGreaterOrEqual, &batch, kBatchByArticle, key) && Same(batch.ckod, article.ckod, 8);
         on; on = batches->btrv(op::kGetNext, &batch, kBatchByArticle, key) && Same(batch.ckod, article.ckod, 8))
        numbers.try_emplace({QByteArray(batch.charge, 15), QByteArray(batch.raktar, 6)}, batch);

    for (auto group = numbers.begin(); group != numbers.end();) {
        // Copied because the inner loop moves group past this number, possibly to the end of the
        // map. The map sorts by number first, so all warehouses of one number lie side by side.
        const QByteArray serial = group->first.first;
        double quantity = 0;
        for (; group != numbers.end() && group->first.first == serial; ++group) {
            bool committed = true;
            quantity += vouchers::GetChargeStockToDate(group->second, committed, nullptr, dayText_, article.charge, *man_.Bizmin(),
                                             *receipts_, nullptr);
        }
        if (quantity > 0)
            rows_.push_back({QByteArray(article.ckod, 8), QByteArray(article.cnev, 40), serial, float(quantity),
                             ChargeReceiptValue(article, serial.constData(), quantity)});
    }
}

double TActualPurchaseValuation::ChargeReceiptValue(const schema::CTORZS_Record& article, const char* serial,
                                                    double quantity)
{
    struct TLayer {
        double quantity;
        double value;
    };
    // A multimap, since several receipts can share a date. The four date bytes sort
    // chronologically, so reading from the back gives the newest first.
    std::multimap<QByteArray, TLayer> layers; // by the receipt date
    TTopFile* batches = man_.Bizmin();
    schema::BIZMIN_Record batch{};
    uint8_t key[255] = {};
    std::memcpy(key, serial, 15);
    key[15] = kReceipt;
    for (bool on = batches->btrv(op::kGetGreaterOrEqual, &batch, kBatchByNumber, key) && Same(batch.charge, serial, 15)
                   && batch.irany == kReceipt;
         on; on = batches->btrv(op::kGetNext, &batch, kBatchByNumber, key) && Same(batch.charge, serial, 15)
                  && batch.irany == kReceipt) {
        schema::BIZTET_Record row{};
        uint8_t rowKey[255] = {};
        // The first 13 bytes of the batch record serve as the primary key of its voucher item; a
        // batch whose item is not found is skipped.
        std::memcpy(rowKey, &batch, 13);
        if (!receipts_->btrv(op::kGetEqual, &row, 0, rowKey))
            continue;
        // The batch key does not hold the article, so items of another article with the same
        // number are dropped here, along with later dates and other movement codes.
        if (Compare(row.kdatum, day_) > 0 || !IsRelabeCode(codes_, row.kod) || !Same(row.ckod, article.ckod, 8))
            continue;
        schema::BIZTET_Record priced = row;
        const double cost = costs_->GetItemCost(priced, nullptr, false, true, article, false);
        layers.emplace(QByteArray(reinterpret_cast<const char*>(row.kdatum), 4), TLayer{row.menny, cost});
    }
    double value = 0;
    for (auto layer = layers.rbegin(); layer != layers.rend() && quantity > 0; ++layer) {
        // For a quantity of 5, a newest layer of 3 worth 300 is taken whole, and 2 out of an
        // earlier 4 worth 500 add 250, together 550. The division is reached only when the layer
        // is larger than a positive rest, so its quantity is not zero.
        if (quantity < layer->second.quantity) {
            value += quantity * layer->second.value / layer->second.quantity;
            quantity = 0;
        } else {
            value += layer->second.value;
            quantity -= layer->second.quantity;
        }
    }
    return value;
}

} // namespace stockvaluation
