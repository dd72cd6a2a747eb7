// The full stock-taking's rows: the warehouse filter, ticket numbers, the
// existence test and the two modes over AKESZL.
#include "app/stock/stocktaking/rules/FullStocktaking.h"

#include "app/stock/LocationSupport.h"
#include "app/stock/StockCorrection.h"
#include "app/stock/TLocation.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/records/TTopFile.h"
#include "base/settings/Tkesz.h"
#include "base/settings/WarehouseLetters.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/AKESZL.h"
#include "schema/records/CTORZS.h"
#include "schema/records/UGYFEL.h"

#include <algorithm>
#include <cstring>

namespace stock {

namespace op = engine::op;

namespace {

// The counter part of a ticket number has five digits, so this is the last value that keeps the
// ticket within its 8 bytes.
constexpr int kLastCounter = 99999;

// True for an empty code as well as for one of spaces. A code of zero bytes is not white space and
// does not count as blank.
bool Blank(const QByteArray& code)
{
    return code.trimmed().isEmpty();
}

} // namespace

// Jumps from number to number instead of reading every count record: after a record of number 3
// the search goes on at 4, and if 7 is the next one in use it lands there. The day is that of the
// first record key 3 gives for the number. An empty file gives an empty list.
std::vector<TStocktaking> ListStocktakings(TTopMan& man)
{
    std::vector<TStocktaking> list;
    TTopFile* counts = man.Lkeszl();
    schema::LKESZL_Record record{};
    uint8_t key[255] = {};
    for (bool more = counts->btrv(op::kGetFirst, &record, 3, key); more;) {
        list.push_back({record.ho, Date3{record.datum[0], record.datum[1], record.datum[2]}});
        // The number is one byte: 255 + 1 would wrap to 0 and the search would start over without
        // end.
        if (record.ho == 255)
            break;
        // The whole key is cleared so that the search lands on the lowest entry of the next
        // number, not behind leftovers of the previous key.
        std::memset(key, 0, sizeof key);
        key[0] = uint8_t(record.ho + 1);
        more = counts->btrv(op::kGetGreaterOrEqual, &record, 3, key);
    }
    return list;
}

TWarehouseFilter TWarehouseFilter::FromSet(const TWarehouseSet& set)
{
    TWarehouseFilter filter;
    filter.space_ = set.BlankListed;
    for (const QByteArray& code : set.Codes)
        if (!Blank(code))
            filter.codes_.push_back(code);
    return filter;
}

bool TWarehouseFilter::RaktarStrOk(const QByteArray& code) const
{
    if (Blank(code))
        return space_;
    // Only the code asked for is padded; codes_ is compared as stored, so its entries have to be
    // six bytes wide to match.
    return std::find(codes_.begin(), codes_.end(), Padded(code, 6)) != codes_.end();
}

// One stock row that passed the tests of ForEachRow. The own warehouse finds the boxes and names a
// difference; recorded and letter are what goes into the count record.
struct TFullStocktaking::TStockRow {
    QByteArray article;
    QByteArray warehouse;  // the row's own
    QByteArray recorded;   // the record's: blank for the own or a lettered warehouse
    char letter = ' ';
    double quantity = 0;
};

TFullStocktaking::TFullStocktaking(TTopMan& man, const TWarehouseFilter& warehouses,
                                   const TStocktaking& stocktaking)
    : man_(man), warehouses_(warehouses), stocktaking_(stocktaking), decimals_(Sysr().kpmenytiz)
{
}

// Looks for the highest ticket not above prefix + 99999 and adds one. With marker "#" and
// stock-taking 7 the search starts at "#0799999"; finding "#0700012" gives "#0700013", finding
// none gives "#0700001". Nothing is reserved: a second call returns the same number until a record
// with the first one is inserted.
QByteArray TFullStocktaking::NextTicketNumber()
{
    QByteArray marker = Sysr().rendszjel.left(1);
    if (marker.trimmed().isEmpty())
        marker = "#";
    const QByteArray prefix = marker + QByteArray::number(stocktaking_.sequence).rightJustified(2, '0').left(2);
    schema::LKESZL_Record found{};
    uint8_t key[255] = {};
    std::memcpy(key, (prefix + "99999").constData(), 8);
    int counter = 1;
    // The nearest lower ticket may belong to another prefix; its counter must not be continued, so
    // the prefix is compared before the digits are read.
    if (man_.Lkeszl()->btrv(op::kGetLessOrEqual, &found, 1, key) && QByteArray(found.lbszam, 8).startsWith(prefix))
        counter = QByteArray(found.lbszam + 3, 5).trimmed().toInt() + 1;
    if (counter > kLastCounter)
        throw EBorvikaException(Tr(QStringLiteral("rsLeltarjegyElfogyott=A leltárjegy-számok elfogytak")));
    return prefix + QByteArray::number(counter).rightJustified(5, '0');
}

// Walks the records of one article and warehouse. The letter is not part of the key, so it is
// compared record by record: asked for 'B', a record with 'A' is passed over and the next is read.
// A space as letter accepts a record with whatever letter.
bool TFullStocktaking::IsRecorded(const QByteArray& article, const QByteArray& warehouse, char letter)
{
    // Key 5 (kind, number, article, warehouse, box, ticket) reaches the warehouse.
    schema::LKESZL_Record search{};
    search.stat = 1;
    search.ho = stocktaking_.sequence;
    std::memcpy(search.cikk, article.constData(), 8);
    std::memcpy(search.raktar, warehouse.constData(), 6);
    std::memset(search.lbszam, ' ', 8);
    const auto same = [&](const schema::LKESZL_Record& r) {
        return r.stat == 1 && r.ho == stocktaking_.sequence && std::memcmp(r.cikk, article.constData(), 8) == 0 &&
               std::memcmp(r.raktar, warehouse.constData(), 6) == 0;
    };
    schema::LKESZL_Record record = search;
    uint8_t key[255] = {};
    // The key's first 16 bytes are taken straight from the record: kind 1, number 1, article 8,
    // warehouse 6. The record must keep these fields first, adjacent and in this order.
    std::memcpy(key, &search, 16);
    std::memcpy(key + 16, &search.lokazon, 4);
    std::memset(key + 20, 0, 8);
    for (bool more = man_.Lkeszl()->btrv(op::kGetGreaterOrEqual, &record, 5, key); more && same(record);
         more = man_.Lkeszl()->btrv(op::kGetNext, &record, 5, key))
        if (letter == ' ' || record.telep == letter)
            return true;
    return false;
}

// Article and warehouse must hold at least 8 and 6 bytes, since fixed widths are copied. The
// ticket number is fetched just before the insert, which makes the next call count on from it. A
// failed insert throws, which ends the mode's transaction.
void TFullStocktaking::WriteRecord(const QByteArray& article, const QByteArray& warehouse, char letter,
                                   double quantity, int32_t box)
{
    schema::LKESZL_Record record{};
    record.stat = 1;
    record.ho = stocktaking_.sequence;
    record.datum[0] = stocktaking_.day.Year;
    record.datum[1] = stocktaking_.day.Month;
    record.datum[2] = stocktaking_.day.Day;
    record.user = uint8_t(PrgIni().UserNumber);
    const QByteArray ticket = NextTicketNumber();
    std::memcpy(record.lbszam, ticket.constData(), 8);
    std::memset(record.kbszam, ' ', 8);
    record.telep = letter;
    std::memcpy(record.cikk, article.constData(), 8);
    std::memcpy(record.raktar, warehouse.constData(), 6);
    // The file keeps the quantity in single precision, so the stored value can differ slightly
    // from the computed one.
    record.menny = float(quantity);
    record.lokazon = box;
    uint8_t key[255] = {};
    if (!man_.Lkeszl()->btrv(op::kInsert, &record, 0, key))
        throw SaveFailed(*man_.Lkeszl());
}

// Applies the tests row by row and calls work for the rows left. The test for an existing record
// runs right before work, so it also sees what earlier rows of the same run have written. A null
// location means zero mode.
void TFullStocktaking::ForEachRow(TKltgSzamol& costs, TLocation* location,
                                  const std::function<void(const TStockRow&)>& work)
{
    TTopFile* stock = man_.Akeszl();
    uint8_t key[255] = {};
    schema::AKESZL_Record row{};
    // The rows are collected first: the records written meanwhile do not move the reading.
    std::vector<schema::AKESZL_Record> rows;
    for (bool more = stock->btrv(op::kGetFirst, &row, 0, key); more; more = stock->btrv(op::kGetNext, &row, 0, key))
        if (row.kod == 0)
            rows.push_back(row);
    for (const schema::AKESZL_Record& current : rows) {
        TStockRow entry{QByteArray(current.cikk, 8), QByteArray(current.raktar, 6), {}, ' ', 0};
        // Reported before the tests, so the progress also moves on for rows that are then passed
        // over.
        if (OnRow)
            OnRow(entry.warehouse, entry.article);
        schema::CTORZS_Record article{};
        uint8_t articleKey[255] = {};
        std::memcpy(articleKey, current.cikk, 8);
        // A missing article is noted and the run goes on. Skipped is not cleared here, so the
        // lines of several runs on one object add up.
        if (!man_.Ctorzs()->btrv(op::kGetEqual, &article, 0, articleKey)) {
            Skipped << FillText(QStringLiteral("rsNotFoundCikk=Nem található cikk (%s)"), {Trimmed(current.cikk, 8)});
            continue;
        }
        if (article.charge != 0)
            continue;
        entry.quantity = current.menny + costs.StockCorrection(article, stocktaking_.day, entry.warehouse);
        if (location)
            entry.quantity += location->PendingQuantity(entry.article, entry.warehouse);
        // In stock mode the sum is rounded first, so that a tiny remainder of the additions makes
        // no record. With two decimals 0.004 is dropped there, while zero mode compares exactly
        // and still takes the row.
        if (location ? TPrfStdNumbers::RoundTo(entry.quantity, decimals_) == 0 : entry.quantity == 0)
            continue;
        // A blank warehouse has no partner to look up. A code that names no partner drops the row
        // without a line in Skipped.
        if (!Blank(entry.warehouse)) {
            schema::UGYFEL_Record partner{};
            uint8_t partnerKey[255] = {};
            std::memcpy(partnerKey, current.raktar, 6);
            if (!man_.Ugyfel()->btrv(op::kGetEqual, &partner, 0, partnerKey))
                continue;
            if (!Kesz().keszidegen && (partner.kapcs2 & 1))
                continue;
        }
        entry.recorded = entry.warehouse;
        if (Sysr().defrakt) {
            entry.letter = GetWarehouseLetter(entry.warehouse);
            // A letter of 0 becomes a space too, because IsRecorded takes only the space as "no
            // letter asked".
            if (entry.letter != ' ' && entry.letter != 0)
                entry.recorded = QByteArray(6, ' ');
            else
                entry.letter = ' ';
        } else if (entry.warehouse == QByteArray(article.rkod, 6)) {
            entry.recorded = QByteArray(6, ' ');
        }
        // The filter gets the recorded code, not the row's own: a row of the article's own
        // warehouse, blanked above, is admitted by the blank entry even if its code is not listed.
        if (!warehouses_.RaktarStrOk(entry.recorded) || IsRecorded(entry.article, entry.recorded, entry.letter))
            continue;
        work(entry);
    }
}

// The row's quantity only decides whether it takes part; the record gets 0 and box 0.
void TFullStocktaking::FeldolgZerus(TKltgSzamol& costs)
{
    InOwnTransaction([&] {
        ForEachRow(costs, nullptr,
                   [this](const TStockRow& row) { WriteRecord(row.article, row.recorded, row.letter, 0, 0); });
    });
}

std::vector<TDifferenceRow> TFullStocktaking::FeldolgKeszlet(TKltgSzamol& costs, TLocation& location,
                                                              std::vector<TAllocationRow> allocation)
{
    // The search below needs the rows ordered by article and logical warehouse. The sort is
    // stable, so boxes of the same physical warehouse keep the order the allocation gave them.
    std::stable_sort(allocation.begin(), allocation.end(), [](const TAllocationRow& a, const TAllocationRow& b) {
        return std::tie(a.article, a.logical, a.physical) < std::tie(b.article, b.logical, b.physical);
    });
    std::vector<TDifferenceRow> differences;
    InOwnTransaction([&] {
        ForEachRow(costs, &location, [&](const TStockRow& row) {
            // The allocation is by the row's own warehouse, also when the record's code is blanked.
            if (!location.IsLocationWarehouseCode(row.warehouse)) {
                WriteRecord(row.article, row.recorded, row.letter, row.quantity, 0);
                return;
            }
            // Counts down what the boxes take: for a quantity of 10 and boxes taking 6 and 3, two
            // records are written, 1 remains, and the difference row shows 10 at the day and 9 on
            // boxes. Without allocation rows nothing is recorded and the whole quantity is
            // reported.
            double rest = row.quantity;
            for (auto it = std::lower_bound(allocation.begin(), allocation.end(), std::tie(row.article, row.warehouse),
                                            [](const TAllocationRow& a, const auto& key) {
                                                return std::tie(a.article, a.logical) < key;
                                            });
                 it != allocation.end() && it->article == row.article && it->logical == row.warehouse; ++it) {
                WriteRecord(row.article, row.recorded, row.letter, it->quantity, it->box);
                rest -= it->quantity;
            }
            if (TPrfStdNumbers::RoundTo(rest, decimals_) != 0)
                differences.push_back({row.warehouse, row.article, row.quantity, row.quantity - rest});
        });
    });
    return differences;
}

} // namespace stock
