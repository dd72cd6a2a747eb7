/*
 * Recalculates the cost stored on voucher items, day by day over a range of dates. Each day is
 * walked twice: ordinary items first, with a cost from the cost engine, then credit items, which
 * take over the cost stored on the voucher they refer to. That order lets a credit item pick up a
 * cost renewed earlier in the same run. Each item is changed in a transaction of its own, so a
 * failure or a stop leaves the earlier items changed. The walk gathers changed rows, messages and
 * passed-over items in one result.
 */
#include "app/costofgoods/rules/ItemCost.h"

#include "app/costs/CostRecords.h"
#include "app/costs/TKltg.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/helpers/VoucherTexts.h"
#include "base/records/FilterCompiler.h"
#include "base/records/RecordClaim.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "base/settings/Tkesz.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"
#include "schema/records/UGYFEL.h"
#include "schema/records/UTKALK.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <cstring>

namespace costofgoods {
namespace {

constexpr std::uint8_t kDayKey = 12;  // BIZTET: tdatum, then the row key
constexpr std::uint8_t kCreditItem = 2;   // BIZTET etip
constexpr std::uint8_t kInboundNote = 13; // the voucher type paired with a credit note
constexpr std::uint8_t kWarehousePartner = 0x20;
constexpr std::uint8_t kUnitKey = 1;  // UTKALK: cikk, kiad

using TRowKey = std::array<std::uint8_t, 13>;

// A negative cost means that none could be calculated; ValueItem tests for it.
struct TDayCost {
    double cost = 0;
    double net = 0, customs = 0, fee = 0;
};

// Sets the filter for the life of the object and clears it on every way out, an exception
// included. The same table object later serves the reads and claims of single items, which must
// not run under the day's filter. An earlier filter is not restored.
class TItemCostFilterScope {
public:
    TItemCostFilterScope(TTopFile* file, const QString& where) : file_(file) { file_->SetWhere(where); }
    ~TItemCostFilterScope() { file_->SetWhere(QString()); }

private:
    TTopFile* file_;
};

// The keys of the day's items (read first: the items are updated after).
std::vector<TRowKey> ItemsOfDay(TTopFile* biztet, const PackedDate& day, const QString& filter)
{
    std::vector<TRowKey> keys;
    const TItemCostFilterScope scope(biztet, filter);
    const std::uint8_t date[4] = {day.Century, day.Year, day.Month, day.Day};
    // Only the date is filled in, so the first read lands on the first item of the day; the loop
    // ends when the date changes.
    std::uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, date, 4);
    schema::BIZTET_Record row{};
    // A filter needs the filtered operations for the first and the following reads, so both are
    // chosen by the same test.
    const std::uint16_t first = filter.isEmpty() ? engine::op::kGetGreaterOrEqual : filtered_op::kGetGreaterOrEqual;
    const std::uint16_t next = filter.isEmpty() ? engine::op::kGetNext : engine::op::kGetNextExtended;
    for (bool on = biztet->btrv(first, &row, kDayKey, key); on && std::memcmp(row.tdatum, date, 4) == 0;
         on = biztet->btrv(next, &row, kDayKey, key)) {
        TRowKey rowKey;
        // The first 13 bytes of the record are its key 0: 12 for the voucher and one more for the
        // item. Day reads the item again by them.
        std::memcpy(rowKey.data(), &row, rowKey.size());
        keys.push_back(rowKey);
    }
    return keys;
}

// Removes the padding around the middle part: "EL-  12-24" has its outer hyphens at 2 and 7, the
// four characters between them trim to "12", and the result is "EL-12-24". The text has to contain
// two hyphens.
QString ItemCostVoucherText(const void* voucher)
{
    const QString text = BizIdText(voucher, u'b');
    const qsizetype first = text.indexOf(u'-');
    const qsizetype last = text.lastIndexOf(u'-');
    return text.left(first + 1) + text.mid(first + 1, last - first - 1).trimmed() + text.mid(last);
}

// The key is the 8-byte code followed by the two bytes of the movement code as they lie in memory.
// The code need not end in a zero byte, but 8 bytes must be readable.
bool HasUnit(TTopMan& man, const char* code, std::uint16_t movement)
{
    std::uint8_t key[10];
    std::memcpy(key, code, 8);
    std::memcpy(key + 8, &movement, 2);
    schema::UTKALK_Record unit{};
    return costs::records::ReadEqual(man.Utkalk(), kUnitKey, key, 10, unit);
}

// A row for the cost listing: the partner is no warehouse and a
// post-calculation unit names the movement code, generally, for one of the
// article's groups or for the article.
bool RowIsPostable(TTopMan& man, const schema::UGYFEL_Record& partner, const schema::CTORZS_Record& article,
                   std::uint16_t code)
{
    if (partner.kapcs & kWarehousePartner)
        return false;
    const char blank[8] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    for (const char* unitCode : {blank, article.csop1, article.csop2, article.csop3, article.ckod})
        if (HasUnit(man, unitCode, code))
            return true;
    return false;
}

// Holds references to the parameters and the stop function, so both must outlive the walk. The
// cost cache belongs to the day being walked, while the result grows over the whole run.
class TItemCostWalk {
public:
    TItemCostWalk(TTopMan& man, costs::TKltg& engine, const TItemCostParams& params,
                  const std::function<bool(const QString&)>& stop)
        : man_(man), engine_(engine), p_(params), stop_(stop)
    {
    }

    bool Day(const PackedDate& day);
    TItemCostRun run;

private:
    // The item's article when the item takes part in the pass.
    bool TakesCost(const schema::BIZTET_Record& item, bool creditPass, schema::CTORZS_Record& article);
    TItemCostRow RowOf(const schema::BIZTET_Record& item, const schema::CTORZS_Record& article);
    const TDayCost& DayArticleCost(const QByteArray& article, const PackedDate& day);
    double CreditNoteCost(const schema::BIZTET_Record& item, const schema::BIZFEJ_Record& header);
    // The item claimed again inside the running transaction and changed as
    // it is stored now; false, with the item named, when another
    // workstation changed what its cost depends on since it was read.
    bool Claim(const schema::BIZTET_Record& item, const TItemCostRow& row,
               const std::function<void(schema::BIZTET_Record&)>& change);
    void ValueItem(schema::BIZTET_Record& item, const PackedDate& day);
    void ValueCreditItem(schema::BIZTET_Record& item);

    TTopMan& man_;
    costs::TKltg& engine_;
    const TItemCostParams& p_;
    const std::function<bool(const QString&)>& stop_;
    QHash<QByteArray, TDayCost> cache_;
};

// The two tests on the item itself come first and spare a read of the article. The article record
// is meant to be used only when the answer is true.
bool TItemCostWalk::TakesCost(const schema::BIZTET_Record& item, bool creditPass, schema::CTORZS_Record& article)
{
    if ((item.etip == kCreditItem) != creditPass)
        return false;
    if (std::find(p_.codes.begin(), p_.codes.end(), item.kod) == p_.codes.end())
        return false;
    return costs::records::ReadEqual(man_.Ctorzs(), 0, item.ckod, 8, article) && article.kjel != 0;
}

TItemCostRow TItemCostWalk::RowOf(const schema::BIZTET_Record& item, const schema::CTORZS_Record& article)
{
    TItemCostRow row;
    row.voucher = ItemCostVoucherText(&item);
    row.item = item.sor;
    row.oldCost = item.ertar;
    row.article = FromCp1250(QByteArrayView(item.ckod, 8)).trimmed();
    row.code = item.kod;
    row.quantity = item.menny;
    schema::UGYFEL_Record partner{};
    man_.FindUgyfel(FromCp1250(QByteArrayView(item.ugyf, 6)), &partner);
    row.postable = RowIsPostable(man_, partner, article, item.kod);
    return row;
}

// The cache is keyed by article alone, which is enough because Day empties it for each new date. A
// negative cost is cached too, so the engine is not asked again for the same article that day. The
// reference points into the cache and must not be kept across another call, since an insertion may
// move the entries.
const TDayCost& TItemCostWalk::DayArticleCost(const QByteArray& article, const PackedDate& day)
{
    auto cached = cache_.find(article);
    if (cached != cache_.end())
        return *cached;
    std::vector<costs::TCostSplit> split;
    TDayCost cost;
    cost.cost = engine_.GetUnitCostWithSplit(article, &split, 0, TPrfStdDates::DatumToDate(day));
    // The parts come from the first entry of the split; without one they stay zero while the cost
    // itself still holds.
    if (!split.empty()) {
        cost.net = split.front().purchaseValue;
        cost.customs = split.front().surcharge;
        cost.fee = split.front().productFee;
    }
    return *cache_.insert(article, cost);
}

// Finds the voucher that the credit note's header refers to and returns the cost of its first item
// with the same article; further items of that article are not looked at. The result is -1 when
// the voucher or such an item is not found.
double TItemCostWalk::CreditNoteCost(const schema::BIZTET_Record& item, const schema::BIZFEJ_Record& header)
{
    std::uint8_t voucher[12];
    voucher[0] = header.htip;
    std::memcpy(voucher + 1, header.hszam, 8);
    // Skips the century byte, as the voucher key holds a three-byte date: 1 byte of type, 8 of
    // number and 3 of date make the 12.
    std::memcpy(voucher + 9, header.hdatum + 1, 3);
    std::uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, voucher, 12);
    schema::BIZTET_Record row{};
    for (bool on = man_.Biztet()->btrv(engine::op::kGetGreaterOrEqual, &row, 0, key);
         on && std::memcmp(&row, voucher, 12) == 0; on = man_.Biztet()->btrv(engine::op::kGetNext, &row, 0, key))
        if (std::memcmp(row.ckod, item.ckod, 8) == 0)
            return row.ertar;
    return -1;
}

// Expects a running transaction. The change is applied to the record as claimed, not to the copy
// read earlier, so other fields altered meanwhile keep their new values. On false nothing is
// written, and the caller leaves without committing.
bool TItemCostWalk::Claim(const schema::BIZTET_Record& item, const TItemCostRow& row,
                          const std::function<void(schema::BIZTET_Record&)>& change)
{
    using Item = schema::BIZTET_Record;
    TRecordClaim<Item> claim(*man_.Biztet(), 0, &item, 13);
    // The cost is the article's on this movement: an item changed there
    // meanwhile is another workstation's now.
    if (!claim.Agrees(item, &Item::ckod, &Item::kod, &Item::etip)) {
        run.passedOver.Add(QStringLiteral("%1/%2").arg(row.voucher).arg(item.sor));
        return false;
    }
    change(claim.Current());
    claim.Write();
    return true;
}

void TItemCostWalk::ValueItem(schema::BIZTET_Record& item, const PackedDate& day)
{
    schema::CTORZS_Record article{};
    if (!TakesCost(item, false, article))
        return;
    TItemCostRow row = RowOf(item, article);
    const TDayCost& cost = DayArticleCost(QByteArray(item.ckod, 8), day);
    // Zero is accepted as a cost; only a negative one leaves the item unchanged, with a message,
    // and the walk goes on.
    if (cost.cost < 0) {
        run.messages << QStringLiteral("A(z) %1 kódú cikkhez nem számítható az elabe").arg(row.article);
        return;
    }
    row.newCost = cost.cost;
    row.net = cost.net;
    row.customs = cost.customs;
    row.fee = cost.fee;
    try {
        TRecordTransaction transaction(true);
        if (!transaction.Started())
            throw ETranException(man_.Biztet()->StatusText());
        // The item stores the cost as a float, while the result row keeps the double.
        if (!Claim(item, row, [&](schema::BIZTET_Record& current) { current.ertar = float(cost.cost); }))
            return;
        transaction.Commit();
    } catch (const ETranException& error) {
        // A failed item becomes a message and does not end the run.
        run.messages << QStringLiteral("Hiba az elabe frissítése közben (Bizonylat: %1 Tétel: %2)")
                                .arg(row.voucher)
                                .arg(item.sor)
                            + QStringLiteral(": ") + error.Message();
        return;
    }
    run.rows.push_back(row);
}

void TItemCostWalk::ValueCreditItem(schema::BIZTET_Record& item)
{
    schema::CTORZS_Record article{};
    if (!TakesCost(item, true, article))
        return;
    // The first 12 bytes of an item are the key of its voucher's header, so the item itself serves
    // as the key. Without a header there is no reference to follow, and the item is left alone.
    schema::BIZFEJ_Record header{};
    if (!costs::records::ReadEqual(man_.Bizfej(), 0, &item, 12, header))
        return;
    TItemCostRow row = RowOf(item, article);
    const double cost = CreditNoteCost(item, header);
    if (cost < 0) {
        run.messages << QStringLiteral("A(z) %1 kódú cikk jóváíráshoz nem számítható az elabe")
                            .arg(BizIdText(&item, u'b'));
        return;
    }
    row.newCost = cost;
    // The credit note's item and its inbound note's item change together.
    try {
        TRecordTransaction transaction(true);
        if (!transaction.Started())
            throw ETranException(man_.Biztet()->StatusText());
        if (!Claim(item, row, [&](schema::BIZTET_Record& current) { current.ertar = float(cost); }))
            return;
        schema::BIZFEJ_Record note{};
        // The paired note has the same number and date as the credit note and differs in the type
        // byte, so a copy of the header with that byte changed is its key.
        schema::BIZFEJ_Record noteKey = header;
        noteKey.btip = kInboundNote;
        schema::BIZTET_Record noteItem{};
        // The paired item sits at the same place in its note, so it is found by the same 13 bytes
        // with the other type. It takes the cost as a value, quantity times cost: 3 pieces at 120
        // store 360. If its claim is refused, the function returns before the commit and the
        // credit item's change is not kept either. If no matching note or item exists, the credit
        // item is changed alone.
        std::memcpy(&noteItem, &item, 13);
        noteItem.btip = kInboundNote;
        // Only the note that refers to this credit note, never another
        // voucher that happens to have its number.
        if (costs::records::ReadEqual(man_.Bizfej(), 0, &noteKey, 12, note) && note.htip == header.btip
            && std::memcmp(note.hszam, header.bszam, 8) == 0 && std::memcmp(note.hdatum + 1, header.bdatum, 3) == 0
            && costs::records::ReadEqual(man_.Biztet(), 0, &noteItem, 13, noteItem)
            && !Claim(noteItem, row, [&](schema::BIZTET_Record& current) { current.ertek = current.menny * cost; }))
            return;
        transaction.Commit();
    } catch (const ETranException& error) {
        run.messages << QStringLiteral("Hiba az elabe frissítése közben (Bizonylat: %1 Tétel: %2)")
                                .arg(row.voucher)
                                .arg(item.sor)
                            + QStringLiteral(": ") + error.Message();
        return;
    }
    run.rows.push_back(row);
}

bool TItemCostWalk::Day(const PackedDate& day)
{
    // The engine's cost depends on the day, so yesterday's entries must not answer for today.
    cache_.clear();
    QString article;
    // The answer is not tested here because ItemCostRefusal has to be asked before the run, and it
    // turns down a code that cannot be quoted.
    if (!p_.article.trimmed().isEmpty())
        QuoteFilterValue(p_.article, article);
    for (const bool creditPass : {false, true}) {
        // The first pass has no condition on etip, so credit items are read there too and dropped
        // by TakesCost. With an article given, the second pass joins both conditions with "and".
        QString filter = article.isEmpty() ? QString() : QStringLiteral("(ckod=%1)").arg(article);
        if (creditPass)
            filter = filter.isEmpty() ? QStringLiteral("(etip=2)") : filter + QStringLiteral(" and (etip=2)");
        for (const TRowKey& key : ItemsOfDay(man_.Biztet(), day, filter)) {
            schema::BIZTET_Record item{};
            // The keys were collected beforehand, so an item may have gone since; it is then
            // skipped.
            if (!costs::records::ReadEqual(man_.Biztet(), 0, key.data(), int(key.size()), item))
                continue;
            // Asked before the item is touched. A stop ends the whole run, not just this day.
            if (stop_(ItemCostVoucherText(&item)))
                return false;
            if (creditPass)
                ValueCreditItem(item);
            else
                ValueItem(item, day);
        }
    }
    return true;
}

} // namespace

std::vector<std::uint16_t> CostMovementCodes()
{
    std::vector<std::uint16_t> codes;
    // The settings number these codes from 1, so the loop includes the count itself.
    for (int n = 1; n <= Kesz().KtgmozgCount(); ++n)
        codes.push_back(std::uint16_t(Kesz().KtgmozgItem(n)));
    return codes;
}

// Returns the first reason against a run, or an empty text when it may start. RecomputeItemCosts
// does not ask by itself.
QString ItemCostRefusal(const TItemCostParams& params)
{
    // The dates are compared as texts, which relies on a fixed-width form with the year first.
    // Equal dates pass and mean a run of one day.
    if (TPrfStdDates::DatumToStr(params.to) < TPrfStdDates::DatumToStr(params.from))
        return QStringLiteral("Érvénytelen dátumok");
    if (params.codes.empty())
        return QStringLiteral("Hiányoznak a mozgáskódok a keszlet.ini Elabe fejezetébol (ktmozgX)");
    QString quoted;
    // A blank article stands for no restriction, so there is nothing to quote.
    if (!params.article.trimmed().isEmpty() && !QuoteFilterValue(params.article, quoted))
        return QStringLiteral("Érvénytelen cikk-kód (%1)").arg(params.article);
    return QString();
}

TItemCostRun RecomputeItemCosts(TTopMan& man, costs::TKltg& engine, const TItemCostParams& params,
                                const std::function<bool(const QString& voucher)>& stop)
{
    // Method 2 is handed to the engine as 0; other values go through unchanged.
    engine.SetMethod(params.method == 2 ? 0 : params.method);
    TItemCostWalk walk(man, engine, params, stop);
    // The last day is included, and NextDay moves the loop variable itself forward.
    for (PackedDate day = params.from; TPrfStdDates::DatumToStr(day) <= TPrfStdDates::DatumToStr(params.to);
         TPrfStdDates::NextDay(day))
        if (!walk.Day(day))
            break;
    // A member of a local object is not moved out implicitly on return, so without std::move the
    // collected rows would be copied.
    return std::move(walk.run);
}

} // namespace costofgoods
