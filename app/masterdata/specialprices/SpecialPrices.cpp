/*
 * Joins the article master with the special prices for listing, and reads or writes the prices of
 * one article. Listing walks CTORZS in the chosen key order and finds each article's prices either
 * through a cursor running along in code order or by a single lookup. Writing always reads the
 * stored record first, and that result decides between insert, update and delete.
 */
#include "app/masterdata/specialprices/SpecialPrices.h"

#include "app/frames/masterdataform/LedgerFields.h"
#include "app/picklists/articles/CikkListaCursors.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <optional>

namespace op = engine::op;

namespace specialprices {

namespace {

using TKey = uint8_t[engine::kMaxKeyLength];

bool Listable(const schema::CTORZS_Record& article)
{
    return (article.isz == 5 || article.isz == 6) && article.stat == 1;
}

bool ReadRecord(TTopFile& specar, const QByteArray& code, schema::SPECAR_Record& record)
{
    TKey key = {};
    std::memcpy(key, code.constData(), std::min<qsizetype>(code.size(), 8));
    return QuietOp(specar, op::kGetEqual, &record, sizeof record, 0, key);
}

} // namespace

void ForEachListedArticle(TTopFile& ctorzs, TTopFile& specar, uint8_t keyNumber, bool allArticles,
                          const std::function<void(const TArticleRow&)>& add)
{
    // In code order the prices are asked for in their own key order: read
    // in blocks as they follow each other, not looked up one by one.
    std::optional<TCikkListaCursors> inCodeOrder;
    // The cursor fits key 0 alone. In name order the codes jump about, so inCodeOrder stays empty
    // and each article is looked up by itself.
    if (keyNumber == 0)
        inCodeOrder.emplace(nullptr, &specar);
    schema::CTORZS_Record article{};
    TKey key = {};
    for (uint16_t step = op::kGetFirst; QuietOp(ctorzs, step, &article, sizeof article, keyNumber, key);
         step = op::kGetNext) {
        if (!Listable(article))
            continue;
        TArticleRow row;
        row.Code = QByteArray(article.ckod, 8);
        if (!inCodeOrder) {
            row.Stored = ReadPrices(specar, row.Code, row.Prices);
        } else if (const schema::SPECAR_Record* found = inCodeOrder->Prices(row.Code)) {
            std::copy(std::begin(found->ar), std::end(found->ar), row.Prices.begin());
            row.Stored = true;
        }
        // Tested before the name is converted, so articles that are not wanted cost no more than
        // the price lookup.
        if (!row.Stored && !allArticles)
            continue;
        row.Name = ledger::GetText(article.cnev, sizeof article.cnev);
        add(row);
    }
}

// The prices are zeroed before the lookup, so an article without a record leaves 0 in all eight
// and nothing of the caller's earlier values.
bool ReadPrices(TTopFile& specar, const QByteArray& code, TPrices& prices)
{
    schema::SPECAR_Record record{};
    prices.fill(0);
    if (!ReadRecord(specar, code, record))
        return false;
    std::copy(std::begin(record.ar), std::end(record.ar), prices.begin());
    return true;
}

bool WritePrices(TTopFile& specar, const QByteArray& code, const TPrices& prices, bool& stored)
{
    schema::SPECAR_Record record{};
    // This read also makes the record current for the update or delete below, and fills the
    // buffer, so an update changes just the code and prices in it.
    const bool existed = ReadRecord(specar, code, record);
    // Set in advance so that after a failed write stored still tells what was there before.
    stored = existed;
    TKey key = {};
    const double sum = std::accumulate(prices.begin(), prices.end(), 0.0);
    // The total decides, not the single price: seven zeros and one 12.5 are stored, eight zeros
    // delete the record. Without a record there is nothing to delete and the call succeeds.
    if (sum == 0) {
        if (existed && !QuietOp(specar, op::kDelete, &record, sizeof record, 0, key))
            return ledger::Failed(specar);
        stored = false;
        return true;
    }
    // Padding and cutting to exactly 8 bytes keeps the copy inside the buffer whatever length the
    // code has.
    std::memcpy(record.cikk, code.leftJustified(8, ' ', true).constData(), 8);
    std::copy(prices.begin(), prices.end(), std::begin(record.ar));
    if (!QuietOp(specar, existed ? op::kUpdate : op::kInsert, &record, sizeof record, 0, key))
        return ledger::Failed(specar);
    stored = true;
    return true;
}

} // namespace specialprices
