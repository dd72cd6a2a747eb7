/*
 * Selects stock articles, works out one row of stock movement figures for each and saves closing
 * unit prices in one transaction. The walk visits the articles of a code range that pass the
 * listing test. The row function runs the cost engine by the chosen valuation, then reads the
 * opening and the additions the engine holds, and last splits the corrections off the receipts.
 * The save is separate from both: it takes cells of a sheet and touches only articles it finds by
 * code.
 */
#include "app/stocklists/rules/StockChange.h"

#include "app/costs/CostRecords.h"
#include "app/costs/TKltg.h"
#include "base/core/CodePage.h"
#include "base/core/TRst.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZTET.h"
#include "schema/records/SPECAR.h"

#include <cstring>

namespace stocklists {

namespace {

namespace op = engine::op;

constexpr std::uint8_t kStockArticle = 5;        // CTORZS isz
constexpr std::uint8_t kMovementTypeKey = 16;    // BIZTET: kod, btip
constexpr int kSpecialPrices = 8;

QByteArray Fixed8(const QByteArray& code)
{
    // Longer codes are cut and shorter ones padded, so that the 8-byte memcpy and memcmp calls on
    // the result stay within its length and match the blank-padded record fields.
    return code.leftJustified(8, ' ', true);
}

} // namespace

bool StockChangeListsArticle(const schema::CTORZS_Record& article, const QByteArray& group)
{
    if (article.isz != kStockArticle || article.kjel != 1 || article.stat == 0)
        return false;
    if (group.trimmed().isEmpty())
        return true;
    const QByteArray wanted = Fixed8(group);
    // All eight bytes must agree: group "AB" does not take an article of group "AB1".
    for (const char* code : {article.csop1, article.csop2, article.csop3})
        if (std::memcmp(code, wanted.constData(), 8) == 0)
            return true;
    return false;
}

void WalkStockChangeArticles(TTopMan& man, const TStockChangeParams& params,
                             const std::function<bool(const schema::CTORZS_Record&)>& visit)
{
    TTopFile* articles = man.Ctorzs();
    schema::CTORZS_Record article{};
    uint8_t key[255] = {};
    // memcmp compares unsigned bytes, so eight 0xFF stand at or above any code. A given To is
    // padded with blanks: "AB" ends the range before "AB1".
    const QByteArray to = params.To.trimmed().isEmpty() ? QByteArray(8, char(0xFF)) : Fixed8(params.To);
    std::memcpy(key, Fixed8(params.From).constData(), 8);
    for (bool on = articles->btrv(op::kGetGreaterOrEqual, &article, 0, key);
         on && std::memcmp(article.ckod, to.constData(), 8) <= 0;
         on = articles->btrv(op::kGetNext, &article, 0, key)) {
        if (StockChangeListsArticle(article, params.Group) && !visit(article))
            return;
    }
}

TStockChangeRow StockChangeRowOf(costs::TKltg& engine, TTopFile& items, const schema::CTORZS_Record& article,
                                 const TStockChangeParams& params)
{
    TStockChangeRow row;
    row.Code = FromCp1250(QByteArrayView(article.ckod, 8)).trimmed();
    row.Name = FromCp1250(QByteArrayView(article.cnev, 40)).trimmed();
    TImemFile& kinds = engine.Kinds();
    if (params.Method == kWeightedValuation) {
        costs::TWeightedSums sums;
        double receivedCost = 0, receivedQuantity = 0;
        engine.CalcWeightedCost(sums, receivedCost, receivedQuantity, article, kinds, params.EndDate, QString(),
                                QString(), QString(), QString(), {}, {});
        // These are totals with the opening still inside, and the average price is formed from
        // them: 100 received for 500 and 40 issued give C = 500 / 100 * 40 = 200.
        row.QI = sums.receivedQuantity;
        row.VI = sums.receivedValue;
        row.QO = sums.issuedQuantity;
        // Without receipts the issues go at what they were sold for.
        row.C = row.QI > 0 ? row.VI / row.QI * row.QO : sums.invoicedValue;
    } else {
        double stockValue = 0, stockQuantity = 0;
        engine.CalcFifoCost(row.C, row.QO, stockValue, stockQuantity, article, kinds, params.EndDate, QString(),
                            QString(), QString());
        // FIFO gives no receipts, so they are rebuilt from what went out and what is left: issues
        // of 30 costing 300 and a stock of 20 worth 250 give VI = 550 and QI = 50. Issues the
        // engine reports as uncovered had no receipt and come off the quantity.
        row.VI = row.C + stockValue;
        row.QI = row.QO + stockQuantity - engine.Uncovered;
    }
    // The engine's fields are read after the calculation for this article, and the opening leaves
    // the receipts only once C is set; taken out earlier it would change the weighted average.
    row.QN = engine.OpeningQuantity;
    row.VN = engine.OpeningValue;
    row.QI -= row.QN;
    row.VI -= row.VN;
    row.A1 = engine.ReceiptAdditions.surcharge;
    row.A2 = engine.ReceiptAdditions.productFee;
    row.A3 = engine.ReceiptAdditions.costLinks;
    if (params.CorrectionCode != 0) {
        schema::BIZTET_Record item{};
        uint8_t key[255] = {};
        // Only the movement code is filled and the rest of the key is zero, so the search starts
        // at the first item of that code, whatever its voucher type.
        std::memcpy(key, &params.CorrectionCode, sizeof params.CorrectionCode);
        for (bool on = items.btrv(op::kGetGreaterOrEqual, &item, kMovementTypeKey, key)
                       && item.kod == params.CorrectionCode;
             on; on = items.btrv(op::kGetNext, &item, kMovementTypeKey, key) && item.kod == params.CorrectionCode) {
            // The key does not hold the article, so items of other articles turn up and are passed
            // over. The dates are compared as text, which follows the calendar because year, month
            // and day stand in that order with fixed width.
            if (item.stat == 0 || std::memcmp(item.ckod, article.ckod, 8) != 0
                || costs::records::DateText(item.tdatum) > params.EndDate)
                continue;
            row.VK += item.ertek;
            row.QK += item.menny;
        }
    }
    // ClosingValue and ClosingQuantity add the corrections back, so the closing stock is
    // unaffected by the split: 550 in total with VN 100, VK 20 and C 300 gives VI 430 and a
    // closing value of 250.
    row.VI -= row.VK;
    row.QI -= row.QK;
    return row;
}

TUnitPrice UnitPrice(double value, double quantity)
{
    if (quantity <= 0)
        return {};
    return {true, value / quantity};
}

bool SaveClosingPrices(TTopMan& man, const std::vector<TPriceCell>& cells, int priceIndex, QString& error)
{
    // An empty error with a false result means a bad price index or a failed transaction or write;
    // only a text that is no number fills it.
    error.clear();
    if (priceIndex < 0 || priceIndex >= kSpecialPrices)
        return false;
    TTopFile* articles = man.Ctorzs();
    TTopFile* prices = man.Specar();
    TRecordTransaction transaction(true);
    if (!transaction.Started())
        return false;
    for (const TPriceCell& cell : cells) {
        const QString shown = cell.Shown.trimmed();
        if (!cell.Price) {
            // "-" is what a price column shows when there is no quantity, so it is no typing
            // error.
            if (shown.isEmpty() || shown == QStringLiteral("-"))
                continue;
            error = Tr(QStringLiteral("rsHibasSzam=Érvénytelen szám: \"%1\"")).arg(shown);
            return false;
        }
        const QByteArray code = Fixed8(ToCp1250(cell.Code.trimmed()));
        schema::CTORZS_Record article{};
        uint8_t key[255] = {};
        std::memcpy(key, code.constData(), 8);
        if (cell.Code.trimmed().isEmpty() || !articles->btrv(op::kGetEqual, &article, 0, key))
            continue;
        schema::SPECAR_Record record{};
        std::memcpy(key, code.constData(), 8);
        const bool found = prices->btrv(op::kGetEqual, &record, 0, key);
        if (!found) {
            record = {};
            std::memcpy(record.cikk, code.constData(), 8);
        }
        // Only the chosen price changes; an existing record was read whole just before, so its
        // other prices are written back as they were.
        record.ar[priceIndex] = *cell.Price;
        if (!prices->btrv(found ? op::kUpdate : op::kInsert, &record, 0, key))
            return false;
    }
    return transaction.Commit();
}

} // namespace stocklists
