/*
 * Turns the open rows of entered orders into proposals, and the proposals into saved vouchers.
 * LoadDistribution shares out free stock over order rows and warehouses, PassDownFreeStock
 * recalculates after a typed change, and SaveDistribution claims the rows again before it makes
 * delivery notes; LoadPurchase nets demand per article and SavePurchase groups it by supplier.
 * Both saves build TRunVoucher lists and meet in SaveVouchers, which writes them in one
 * transaction and mails only after the commit. Codes are trimmed in the row structures and blank
 * padded in keys, so they pass through Fixed on the way back to a table or a grouping key.
 */
#include "app/orders/entry/rules/Distribution.h"

#include "app/orders/entry/rules/OrderEntry.h"
#include "app/vouchers/MovementAccounts.h"
#include "app/vouchers/OrderFulfilment.h"
#include "app/vouchers/OrderQuantities.h"
#include "app/vouchers/StockQuantities.h"
#include "app/vouchers/SupplierOrderLinks.h"
#include "app/vouchers/TTetelSave.h"
#include "app/vouchers/VoucherNumbering.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TopFileExceptions.h"
#include "base/records/TTopFile.h"
#include "base/settings/Tert.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/AKESZL.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/MUSZAM.h"
#include "schema/records/RENFUJ.h"
#include "schema/records/RENTUJ.h"
#include "schema/records/SZALIT.h"
#include "schema/records/UGYFEL.h"

#include <QLocale>
#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <memory>

namespace orders {
namespace {

namespace op = engine::op;
using vouchers::THeader;
using vouchers::TRow;

// Entered orders and prepared purchases share this type; etip tells them apart.
constexpr uint8_t kCustomerOrder = 10;
constexpr uint8_t kDeliveryNote = 12;
// Supplier-order lines with this stat or a higher one expect nothing more and are left out of the
// on-order sum.
constexpr uint8_t kClosedSupplierLine = 4;
constexpr int kArticleKey = 2;         // AKESZL, RENTUJ: by article
constexpr int kTypeArticleKey = 5;     // BIZTET: btip, ckod, posting date

// Cuts or blank pads a code to the exact width of its key field: "AB" at width 6 becomes "AB" and
// four blanks. The memcpy calls that follow rely on that length.
QByteArray Fixed(const QByteArray& code, int width)
{
    return code.left(width).leftJustified(width, ' ');
}

// Packs a date into one number that sorts by time: 20, 24, 3, 5 gives 20240305.
int DateValue(int century, int year, int month, int day)
{
    return ((century * 100 + year) * 100 + month) * 100 + day;
}

// Both ends of the period count as inside. A period whose start lies after its end holds no date.
bool InPeriod(const uint8_t (&date4)[4], const PackedDate& from, const PackedDate& to)
{
    // A row stored without a century gets it derived from its year, otherwise it would compare as
    // lying before every real period.
    const int century = date4[0] != 0 ? date4[0] : vouchers::CenturyOf(date4[1]);
    const int value = DateValue(century, date4[1], date4[2], date4[3]);
    return DateValue(from.Century, from.Year, from.Month, from.Day) <= value
        && value <= DateValue(to.Century, to.Year, to.Month, to.Day);
}

QByteArray ArticleName(TTopMan& man, const QByteArray& code)
{
    schema::CTORZS_Record article{};
    uint8_t key[255] = {};
    std::memcpy(key, Fixed(code, 8).constData(), 8);
    // An unknown code gives an empty name, not an error, so the row still appears on the sheet.
    return man.Ctorzs()->btrv(op::kGetEqual, &article, 0, key) ? QByteArray(article.cnev, 40).trimmed() : QByteArray();
}

QByteArray PartnerName(TTopMan& man, const QByteArray& code)
{
    schema::UGYFEL_Record partner{};
    uint8_t key[255] = {};
    std::memcpy(key, Fixed(code, 6).constData(), 6);
    return man.Ugyfel()->btrv(op::kGetEqual, &partner, 0, key) ? QByteArray(partner.nev, sizeof partner.nev).trimmed()
                                                               : QByteArray();
}

// An open row of an entered order (qualified 7, stat 1 or 2). A void order
// (stat 0) is no demand.
bool OpenEntryRow(const TRow& row)
{
    return row.etip == kEntryOrder && row.stat >= 1 && row.stat < 3 && row.menny > 0;
}

// Every open row of the entered orders (type 10), in key order.
template <typename Visit>
void ForEachOpenEntryRow(TTopMan& man, Visit visit)
{
    TRow row{};
    uint8_t key[255] = {kCustomerOrder};
    // The key holds the type and zeros, so the walk starts at the type's first row and ends when
    // the type changes. Get Next continues from the position of the Biztet handle, so visit must
    // not move that handle; it must also copy what it keeps, because row is overwritten by the
    // next read.
    for (bool found = man.Biztet()->btrv(op::kGetGreaterOrEqual, &row, 0, key); found && row.btip == kCustomerOrder;
         found = man.Biztet()->btrv(op::kGetNext, &row, 0, key))
        if (OpenEntryRow(row))
            visit(row);
}

// The warehouses holding a total stock record of the article.
std::vector<QByteArray> WarehousesOf(TTopMan& man, const QByteArray& article)
{
    // The article must arrive padded to 8 bytes, since the key and the comparison take all 8. The
    // warehouse codes are returned at their full 6 bytes, blanks included, so they can be joined
    // into slot keys directly.
    std::vector<QByteArray> found;
    schema::AKESZL_Record stock{};
    uint8_t key[255] = {};
    std::memcpy(key, article.constData(), 8);
    for (bool more = man.Akeszl()->btrv(op::kGetGreaterOrEqual, &stock, kArticleKey, key);
         more && std::memcmp(stock.cikk, article.constData(), 8) == 0;
         more = man.Akeszl()->btrv(op::kGetNext, &stock, kArticleKey, key))
        if (stock.kod == 0)
            found.emplace_back(stock.raktar, 6);
    return found;
}

// The warehouse's stock of the article less its reservations.
double FreeStock(TTopMan& man, const QByteArray& article, const QByteArray& warehouse)
{
    return GetWarehouseAvailableStock(article, *man.Akeszl(), warehouse, *man.Foglal());
}

// The key under which an article's stock in one warehouse is counted. Without the padding, article
// "A" with warehouse "BC" and article "AB" with warehouse "C" would share one key.
QByteArray SlotOf(const TDistributionRow& row)
{
    return Fixed(row.article, 8) + Fixed(row.warehouse, 6);
}

// A proposal on a row outside the period is not delivered, even when one was typed there.
bool Delivered(const TDistributionRow& row)
{
    return row.proposal > 0 && row.inPeriod;
}

// The rows to deliver, claimed again inside the run's transaction before it
// writes: another workstation may have served an order row or taken the
// free stock since the list was read. A row whose open quantity, article or
// state is no longer the listed one is passed over; the rows of an article
// in a warehouse take what is free of it now and as much beyond it as their
// proposals went beyond the free stock listed, the later rows cut first.
std::vector<TDistributionRow> ClaimRows(TTopMan& man, const std::vector<TDistributionRow>& rows,
                                        TPassedOver& passedOver)
{
    std::map<QByteArray, double> proposed;
    for (const TDistributionRow& row : rows)
        if (Delivered(row))
            proposed[SlotOf(row)] += row.proposal;
    // What each slot may give out in this run. With 10 listed as free and proposals of 8 and 5,
    // the user went 3 beyond the list; if 6 are free now, 9 are allowed: the first row gets its 8,
    // the second 1, and the missing 4 are reported.
    std::map<QByteArray, double> allowed;
    // Worked out once per slot and before the run writes anything, so the run's own deliveries do
    // not count as stock taken by others.
    for (const TDistributionRow& row : rows)
        if (Delivered(row) && !allowed.count(SlotOf(row)))
            allowed[SlotOf(row)] = FreeStock(man, Fixed(row.article, 8), Fixed(row.warehouse, 6))
                                 + std::max(0.0, proposed[SlotOf(row)] - row.listedFree);
    std::vector<TDistributionRow> claimed;
    for (const TDistributionRow& row : rows) {
        if (!Delivered(row))
            continue;
        const QString name = FromCp1250(row.order).trimmed() + u' ' + FromCp1250(row.article);
        TRecordClaim<TRow> claim(*man.Biztet(), 0, row.rowKey, vouchers::kRowKeyLength);
        const TRow& now = claim.Current();
        // The exact comparison of doubles holds because LoadDistribution filled open from the same
        // field by the same conversion. An order row split over two warehouses passes both times,
        // since no row is served until all have been claimed.
        if (!claim.Found() || !OpenEntryRow(now) || double(now.menny) != row.open
            || QByteArray(now.ckod, 8) != Fixed(row.article, 8)) {
            passedOver.Add(name);
            continue;
        }
        // A reference, so that the deduction below reaches the later rows of the same slot.
        double& left = allowed[SlotOf(row)];
        // Delivered has made sure that the proposal is above 0, which keeps the clamp bounds in
        // order. A negative rest counts as nothing left.
        const double quantity = std::clamp(left, 0.0, row.proposal);
        if (quantity <= 0) {
            passedOver.Add(name);
            continue;
        }
        // A row cut only in part is still delivered, but the user is told the quantity that is
        // missing.
        if (quantity < row.proposal)
            passedOver.Add(name + QStringLiteral(" (%1)").arg(QLocale().toString(row.proposal - quantity)));
        left -= quantity;
        // The copy carries the reduced quantity; the caller's list keeps what was typed.
        claimed.push_back(row);
        claimed.back().proposal = quantity;
    }
    return claimed;
}

// What the warehouse proposes of what the row leaves open: all of it when
// its free stock covers it inside the period, else nothing.
double ProposalOf(double open, double free, bool inPeriod)
{
    // No partial proposal is made on loading: 5 open with 4 free gives 0, with 5 free gives 5.
    return inPeriod && open > 0 && free >= open ? open : 0;
}

// Rows of the sheet that stand for one order row in different warehouses carry the same rowKey.
bool SameItem(const TDistributionRow& a, const TDistributionRow& b)
{
    return std::memcmp(a.rowKey, b.rowKey, sizeof a.rowKey) == 0;
}

// What the other warehouses' rows of the same order row propose.
double ProposedElsewhere(const std::vector<TDistributionRow>& rows, size_t at)
{
    // Rows below the edited one count with the proposal they hold at that moment, which may still
    // be recalculated later in the same pass.
    double sum = 0;
    for (size_t i = 0; i < rows.size(); ++i)
        if (i != at && SameItem(rows[i], rows[at]))
            sum += rows[i].proposal;
    return sum;
}

vouchers::TItemImage LineOf(TTopMan& man, const QByteArray& articleCode, double quantity, double value,
                            const QByteArray& remark, const schema::MOZGAS_Record& movement,
                            const vouchers::TMovementAccounts& accounts)
{
    vouchers::TItemImage item{};
    // A missing article keeps its code and leaves its other data empty.
    schema::CTORZS_Record article{};
    uint8_t key[255] = {};
    std::memcpy(key, Fixed(articleCode, 8).constData(), 8);
    if (!man.Ctorzs()->btrv(op::kGetEqual, &article, 0, key)) {
        // The record is reset after a failed read so that nothing left in the buffer reaches the
        // voucher; key still begins with the padded code.
        article = {};
        std::memcpy(article.ckod, key, 8);
        vouchers::SetText(article.cnev, "");
        vouchers::SetText(article.mee, "");
    }
    TEntryRow row;
    row.quantity = quantity;
    row.value = value;
    // The price is derived back from the value, so 3 pieces worth 36 give 12. A quantity of 0 must
    // not divide.
    row.price = quantity != 0 ? value / quantity : 0;
    row.rate = article.afa;
    row.remark = remark;
    FillEntryItem(item, row, article, movement);
    // Copied after FillEntryItem so that the accounts resolved for the movement are the ones that
    // stay in the line.
    std::memcpy(item.fk1, accounts.accounts, sizeof accounts.accounts);
    return item;
}

// One voucher of a run: its header, its lines and, for a distribution, the
// order rows each line serves.
struct TRunVoucher {
    THeader header{};
    std::vector<vouchers::TItemImage> lines;
    // served[i] belongs to lines[i]. The pointers are borrowed: the rows must live until the run
    // is saved. Empty for purchase vouchers, which serve no order row.
    std::vector<const TDistributionRow*> served;
};

// The vouchers of a run, made inside its transaction before anything is
// written; what it passed over goes into passedOver.
using TMakeVouchers = std::function<std::vector<TRunVoucher>(TPassedOver& passedOver)>;

// Saves every voucher of the run in one transaction: a refused one saves
// none, so the orders, the stock and the numbers stay as the sheet found them.
TDistributionRun SaveVouchers(TTopMan& man, const TMakeVouchers& makeVouchers, vouchers::TVoucherSettings settings)
{
    TDistributionRun run;
    const QString refused = Tr(QStringLiteral("rsHibasBizonylatRogzites=A bizonylat(ok) rögzítése nem sikerült!"));
    // settings is this function's own copy, and the flag must be set before the saver is built
    // from it.
    settings.autoNumbering = true;
    vouchers::TTetelSave saver(settings);
    saver.BindTables(&man);
    // No message box may hold the transaction open; a refusal comes back through LastMessage into
    // run.failure.
    saver.ShowMessages = false;
    auto items = std::make_unique<vouchers::TItems>();
    TRecordTransaction transaction(true);
    if (!transaction.Started()) {
        run.failure = refused;
        return run;
    }
    try {
        // The vouchers are made only now, inside the transaction, so what makeVouchers reads and
        // claims belongs to the same unit as the writes below.
        std::vector<TRunVoucher> vouchersToSave = makeVouchers(run.passedOver);
        for (TRunVoucher& voucher : vouchersToSave) {
            // Numbers are drawn one voucher at a time, each after the voucher before it was saved
            // through the same tables.
            vouchers::AssignNextVoucherNumber(settings, man.Bizfej(), voucher.header);
            vouchers::ClearItems(*items);
            // std::copy does not enlarge its target, so the lines must fit the item table. The
            // callers cap them at kDistributionLines.
            std::copy(voucher.lines.begin(), voucher.lines.end(), items->begin());
            // Keyed by voucher, so an order with several lines on this note has its reservations
            // renewed once, after all of them are served.
            std::map<QByteArray, THeader> orders;
            for (size_t i = 0; i < voucher.served.size(); ++i) {
                TRow row{};
                uint8_t key[255] = {};
                std::memcpy(key, voucher.served[i]->rowKey, vouchers::kRowKeyLength);
                // The row is read again right before serving, because an earlier line of this run
                // may have served the same order row from another warehouse. If it no longer
                // covers the line, the whole run is given up.
                if (!man.Biztet()->btrv(op::kGetEqual, &row, 0, key) || row.menny < (*items)[i].menny)
                    throw ETranException(refused);
                // Line numbers count from 1, the index from 0.
                vouchers::ServeOrderRow(man, row, (*items)[i].menny, voucher.header, int(i + 1));
                THeader order{};
                // The header is read after its row was served, and a later line of the same order
                // replaces the copy, so the renewal works with the latest one.
                if (man.Bizfej()->btrv(op::kGetEqual, &order, 0, key))
                    orders[QByteArray(reinterpret_cast<const char*>(key), vouchers::kVoucherKeyLength)] = order;
            }
            for (auto& [orderKey, order] : orders)
                if (!vouchers::RenewOrderReservations(man, settings, order))
                    throw ETranException(refused);
            THeader copy{};
            int32_t position = 0;
            bool stopped = false;
            if (!saver.SaveNew(position, copy, 1, false, false, 0, stopped, *items, int(voucher.lines.size()),
                               voucher.header))
                throw ETranException(saver.LastMessage.isEmpty() ? refused : refused + u' ' + saver.LastMessage);
            // Taken after SaveNew so that the list holds the header as it stood once saved, with
            // its number.
            run.saved.push_back(voucher.header);
        }
        if (!transaction.Commit())
            throw ETranException(refused);
    } catch (const Exception& error) {
        // Nothing was committed, so neither the vouchers nor the passed over rows may be reported
        // as the outcome; only the failure text goes back.
        run.saved.clear();
        run.passedOver = TPassedOver();
        run.failure = error.Message().isEmpty() ? refused : error.Message();
        return run;
    }
    // Mail cannot be rolled back, so it waits until the commit has succeeded.
    for (const THeader& header : run.saved)
        saver.MailCommittedVoucher(header);
    return run;
}

// Fills movement and accounts for the given movement code and voucher type. Both callers stop on
// false before a transaction is opened.
bool ResolveMovement(TTopMan& man, uint16_t code, int btip, schema::MOZGAS_Record& movement,
                     vouchers::TMovementAccounts& accounts)
{
    movement = {};
    movement.kod = code;
    schema::MUSZAM_Record assignment{};
    return vouchers::ResolveMovementAccounts(man.Mozgas(), man.Szamla(), man.Muszam(), QByteArray(12, ' '), assignment,
                                             'c', btip, accounts, movement);
}

// The common initialisation runs first and the fields of this run are set over it. With an empty
// warehouse, as for purchases, kulso_rakt keeps its initial content.
THeader NewHeader(const vouchers::TVoucherSettings& settings, uint8_t btip, uint8_t etip, const QByteArray& partner,
                  const QByteArray& warehouse)
{
    THeader header = vouchers::ZeroHeader();
    vouchers::InitVoucherHeader(settings, header, true);
    header.btip = btip;
    header.etip = etip;
    header.stat = 1;
    vouchers::SetText(header.ugyf, Fixed(partner, 6).constData());
    if (!warehouse.isEmpty())
        vouchers::SetText(header.kulso_rakt, Fixed(warehouse, 6).constData());
    return header;
}

} // namespace

std::vector<TDistributionRow> LoadDistribution(TTopMan& man, const PackedDate& from, const PackedDate& to)
{
    std::vector<TDistributionRow> rows;
    // The free stock of an article in a warehouse less what the sheet
    // already proposes of it.
    std::map<QByteArray, double> freeLeft, listedFree;
    // Stock goes to the order rows in key order, first come first served. A row asking for 5 with
    // 3 free in the first warehouse and 8 in the second gets 0 and 5, and the next row finds 3
    // left in the second.
    ForEachOpenEntryRow(man, [&](const TRow& order) {
        const QByteArray article(order.ckod, 8);
        const bool inPeriod = InPeriod(order.tdatum, from, to);
        double openLeft = order.menny;
        for (const QByteArray& warehouse : WarehousesOf(man, article)) {
            const QByteArray slot = article + warehouse;
            // Read once per slot. freeLeft shrinks with each proposal, while listedFree keeps the
            // figure ClaimRows later measures the proposals against.
            if (!freeLeft.count(slot))
                freeLeft[slot] = listedFree[slot] = FreeStock(man, article, warehouse);
            TDistributionRow row;
            row.article = article.trimmed();
            row.articleName = ArticleName(man, article);
            row.partner = QByteArray(order.ugyf, 6).trimmed();
            row.partnerName = PartnerName(man, row.partner);
            row.warehouse = warehouse.trimmed();
            // The full open quantity, not openLeft: ClaimRows compares it with the stored row to
            // notice a change.
            row.open = order.menny;
            row.free = freeLeft[slot];
            row.listedFree = listedFree[slot];
            // The price stays 0 unless order values are switched on, and the check for 0 avoids a
            // division by zero.
            row.price = Ert().rendertek && order.menny != 0 ? order.ertek / order.menny : 0;
            row.order = QByteArray(order.bszam, 8);
            // Relies on the key fields standing at the very start of TRow, in key order.
            std::memcpy(row.rowKey, &order, vouchers::kRowKeyLength);
            row.date = Date3{order.tdatum[1], order.tdatum[2], order.tdatum[3]};
            row.inPeriod = inPeriod;
            row.proposal = ProposalOf(openLeft, row.free, inPeriod);
            // Once a warehouse covers the row, openLeft is 0 and the remaining warehouses propose
            // nothing for it.
            openLeft -= row.proposal;
            freeLeft[slot] -= row.proposal;
            rows.push_back(row);
        }
    });
    // The sort must be stable: within an article the rows keep the order in which the free stock
    // was shared out, and each free figure builds on the one before.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const TDistributionRow& a, const TDistributionRow& b) { return a.article < b.article; });
    return rows;
}

void PassDownFreeStock(std::vector<TDistributionRow>& rows, size_t edited)
{
    if (edited >= rows.size())
        return;
    // A typed proposal takes no more than the row leaves open elsewhere.
    TDistributionRow& typed = rows[edited];
    // With 10 open and 4 proposed in other warehouses, a typed 9 becomes 6 and a negative entry 0.
    // Free stock is no limit here: the user may knowingly propose more than is listed.
    typed.proposal = std::clamp(typed.proposal, 0.0, std::max(0.0, typed.open - ProposedElsewhere(rows, edited)));
    for (size_t i = edited + 1; i < rows.size(); ++i) {
        const TDistributionRow& previous = rows[i - 1];
        TDistributionRow& row = rows[i];
        if (row.article != previous.article || row.warehouse != previous.warehouse)
            break;
        // Can fall below 0 after a typed excess: 10 free less 12 proposed leaves -2, and the row
        // then proposes 0.
        row.free = previous.free - previous.proposal;
        const double open = std::max(0.0, row.open - ProposedElsewhere(rows, i));
        // Unlike the first proposal on loading, this one may be partial: 6 open with 4 free gives
        // 4. open is never negative here, which the clamp needs for its bounds.
        row.proposal = row.inPeriod ? std::clamp(std::min(open, row.free), 0.0, open) : 0;
    }
}

std::vector<TPurchaseRow> LoadPurchase(TTopMan& man)
{
    std::map<QByteArray, TPurchaseRow> byArticle;
    ForEachOpenEntryRow(man, [&](const TRow& order) {
        const QByteArray article(order.ckod, 8);
        TPurchaseRow& row = byArticle[article];
        // An empty article marks an entry the map has just created, so names and supplier are
        // looked up when the article first turns up and not for every order row.
        if (row.article.isEmpty()) {
            row.article = article.trimmed();
            row.articleName = ArticleName(man, article);
            schema::SZALIT_Record supplier{};
            uint8_t key[255] = {};
            std::memcpy(key, article.constData(), 8);
            // An article without a supplier is bought under the company's own code.
            row.supplier = man.Szalit()->btrv(op::kGetGreaterOrEqual, &supplier, 0, key)
                                   && std::memcmp(supplier.cikk, article.constData(), 8) == 0
                               ? QByteArray(supplier.szallito, 6).trimmed()
                               : Sysr().ugyf.trimmed();
            row.supplierName = PartnerName(man, row.supplier);
        }
        row.ordered += order.menny;
        row.orders += (row.orders.isEmpty() ? "" : " ") + QByteArray(order.bszam, 8).trimmed();
    });
    std::vector<TPurchaseRow> rows;
    // This second pass starts only when the order walk is finished, since the search for prepared
    // vouchers below moves the same Biztet handle.
    for (auto& [article, row] : byArticle) {
        row.free = GetFreeStock(article, *man.Akeszl(), *man.Ugyfel(), false, *man.Foglal());
        // Expected on the open supplier-order lines: their dispositions less
        // what was received against them.
        schema::RENTUJ_Record line{};
        uint8_t key[255] = {};
        std::memcpy(key, article.constData(), 8);
        for (bool more = man.Rentuj()->btrv(op::kGetGreaterOrEqual, &line, kArticleKey, key);
             more && std::memcmp(line.cikk, article.constData(), 8) == 0;
             more = man.Rentuj()->btrv(op::kGetNext, &line, kArticleKey, key)) {
            if (line.stat >= kClosedSupplierLine)
                continue;
            TRow asRow{};
            std::memcpy(asRow.bszam, line.rszam, 8);
            asRow.sor = line.sorsz;
            schema::RENFUJ_Record supplierOrder{};
            uint8_t orderKey[255] = {};
            std::memcpy(orderKey, line.rszam, 8);
            // Without its supplier-order header nothing counts as received, and the full
            // disposition is expected.
            const double received = man.Renfuj()->btrv(op::kGetEqual, &supplierOrder, 0, orderKey)
                                        ? vouchers::LinkedQuantity(man, supplierOrder, line.sorsz)
                                        : 0;
            // Limited per line: 10 disposed and 12 received adds 0, so a surplus on one line does
            // not reduce what another still brings.
            row.onOrder += std::max(0.0, vouchers::SumDiszpoQuantity(*man.Diszpo(), asRow) - received);
        }
        // Prepared, not yet ordered: the valid type-10 vouchers qualified 253.
        TRow prepared{};
        // Type and article lead this key and the date behind them is zero, so the walk begins at
        // the article's earliest voucher row.
        uint8_t rowKey[255] = {kCustomerOrder};
        std::memcpy(rowKey + 1, article.constData(), 8);
        for (bool more = man.Biztet()->btrv(op::kGetGreaterOrEqual, &prepared, kTypeArticleKey, rowKey);
             more && prepared.btip == kCustomerOrder && std::memcmp(prepared.ckod, article.constData(), 8) == 0;
             more = man.Biztet()->btrv(op::kGetNext, &prepared, kTypeArticleKey, rowKey))
            if (prepared.etip == kPreparedPurchase && prepared.stat == 1)
                row.onOrder += prepared.menny;
        // 20 ordered with 5 free and 8 on order leaves 7 to buy. An article fully covered stays in
        // the list with 0 and is dropped by SavePurchase.
        row.proposal = std::max(0.0, row.ordered - row.free - row.onOrder);
        rows.push_back(row);
    }
    return rows;
}

TDistributionRun SaveDistribution(TTopMan& man, const std::vector<TDistributionRow>& rows,
                                  vouchers::TVoucherSettings settings)
{
    schema::MOZGAS_Record movement{};
    vouchers::TMovementAccounts accounts{};
    if (!ResolveMovement(man, Ert().kiszallito, kDeliveryNote, movement, accounts))
        return {{}, Tr(QStringLiteral("rsHibasBizonylatRogzites=A bizonylat(ok) rögzítése nem sikerült!"))};
    // The claimed rows outlive the notes that point to them.
    std::vector<TDistributionRow> claimed;
    // Runs inside SaveVouchers, after the transaction has started. It captures by reference, which
    // holds because SaveVouchers calls it before returning.
    const auto makeNotes = [&](TPassedOver& passedOver) {
        claimed = ClaimRows(man, rows, passedOver);
        std::map<QByteArray, std::vector<const TDistributionRow*>> groups;
        // The pointers stay valid because claimed is not changed once the grouping begins.
        for (const TDistributionRow& row : claimed)
            groups[Fixed(row.partner, 6) + Fixed(row.warehouse, 6)].push_back(&row);
        std::vector<TRunVoucher> notes;
        for (const auto& [key, lines] : groups)
            for (size_t first = 0; first < lines.size(); first += kDistributionLines) {
                TRunVoucher note;
                note.header = NewHeader(settings, kDeliveryNote, 0, lines[first]->partner, lines[first]->warehouse);
                for (size_t i = first; i < lines.size() && i < first + kDistributionLines; ++i) {
                    const TDistributionRow& line = *lines[i];
                    // The value follows the quantity actually claimed, not the one proposed on the
                    // sheet. The order number travels as the line's remark.
                    note.lines.push_back(LineOf(man, line.article, line.proposal, line.price * line.proposal,
                                                line.order, movement, accounts));
                    // Pushed together with the line so that both lists keep the same index.
                    note.served.push_back(&line);
                }
                notes.push_back(std::move(note));
            }
        return notes;
    };
    return SaveVouchers(man, makeNotes, settings);
}

TDistributionRun SavePurchase(TTopMan& man, const std::vector<TPurchaseRow>& rows, vouchers::TVoucherSettings settings)
{
    schema::MOZGAS_Record movement{};
    vouchers::TMovementAccounts accounts{};
    if (!ResolveMovement(man, Ert().vevorend, kCustomerOrder, movement, accounts))
        return {{}, Tr(QStringLiteral("rsHibasBizonylatRogzites=A bizonylat(ok) rögzítése nem sikerült!"))};
    std::map<QByteArray, std::vector<const TPurchaseRow*>> groups;
    // Rows with nothing to buy are left out. If none remains, the run saves no voucher and reports
    // no failure.
    for (const TPurchaseRow& row : rows)
        if (row.proposal > 0)
            groups[Fixed(row.supplier, 6)].push_back(&row);
    std::vector<TRunVoucher> prepared;
    for (const auto& [supplier, lines] : groups)
        for (size_t first = 0; first < lines.size(); first += kDistributionLines) {
            TRunVoucher voucher;
            voucher.header = NewHeader(settings, kCustomerOrder, kPreparedPurchase, supplier, QByteArray());
            for (size_t i = first; i < lines.size() && i < first + kDistributionLines; ++i) {
                // Prepared purchases carry neither value nor price, and no remark.
                voucher.lines.push_back(
                    LineOf(man, lines[i]->article, lines[i]->proposal, 0, QByteArray(), movement, accounts));
            }
            prepared.push_back(std::move(voucher));
        }
    // The vouchers can be built ahead of the transaction because they claim no order row; served
    // stays empty, so the serving and renewal steps have nothing to do.
    return SaveVouchers(man, [&](TPassedOver&) { return prepared; }, settings);
}

} // namespace orders
