/*
 * Walks one article's rows in the order, stock and voucher tables and gathers them in a
 * TBatchSummary that the Add helpers fill piece by piece. ComputeBatchSummary sets the sequence:
 * customer orders and reserved stock first, then either the plain item rows or, for an article
 * kept by batch, the batch counts, supplier orders, balance and batch stocks. The balance must
 * follow the counts and order totals because it is worked out from them. BatchMovements and
 * PartnerLines are separate lookups that take display texts and turn them back into database text.
 */
#include "app/managers/itemmanager/ItemBatches.h"

#include "app/costs/CostRecords.h"
#include "app/stock/SerialVouchers.h"
#include "app/vouchers/StockQuantities.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TRst.h"
#include "base/helpers/DateHelpers.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZMIN.h"
#include "schema/records/BIZTET.h"
#include "schema/records/DISZPO.h"
#include "schema/records/RENFUJ.h"
#include "schema/records/RENTUJ.h"
#include "schema/records/UGYFEL.h"

#include <cstring>
#include <set>
#include <utility>

namespace itemmanager {
namespace {

namespace op = engine::op;

// The voucher types are compared with btip of an item row, kValidOrder with stat of its BIZFEJ
// header and kOpenSupplierLine with stat of a RENTUJ line.
constexpr uint8_t kCustomerOrder = 10;
constexpr uint8_t kDeliveryNote = 12;
constexpr uint8_t kValidOrder = 1;
constexpr uint8_t kOpenSupplierLine = 1;
constexpr uint8_t kArticleDateKey = 7;     // BIZTET: article, fulfilment date
constexpr uint8_t kArticleKey = 2;         // BIZMIN and RENTUJ: the article's rows
constexpr uint8_t kOnTheWayState = 2;
constexpr int kStatusByteOffset = 36;      // RENTUJ: stat, then the 20 event states
constexpr int kLastStatusByte = 20;
constexpr int kDateSourceFirstOffset = 20; // RENFUJ: datum1, datum2, datum3
constexpr int kDateLength = 3;

// Record fields have a fixed width and need not end in a zero byte, so the caller passes the
// length; the padding blanks are trimmed off.
QString DbText(const char* bytes, int size)
{
    return TPrfStdFields::FromDbText(QByteArrayView(bytes, size)).trimmed();
}

using costs::records::ReadEqual;

// Type 12 with the number "000123  " gives "12-000123". The array reference in the parameter
// admits only fields of eight characters.
QString VoucherCaption(uint8_t type, const char (&number)[8])
{
    return QString::number(type) + u'-' + DbText(number, 8);
}

// Callers point into the middle of raw records, so the bytes are copied into a Date3 rather than
// read through a cast pointer, which could be misaligned.
QString Date3Text(const uint8_t* date)
{
    Date3 value;
    std::memcpy(&value, date, sizeof value);
    return TPrfStdDates::Datum3ToStr(value);
}

void AddCustomerOrders(TTopMan& man, const QByteArray& code, bool withLists, TBatchSummary& summary)
{
    TTopFile* items = man.Biztet();
    // The zeros behind the eight-character code start the search ahead of the article's dates. The
    // walk ends at the first row with another code, so an article without rows adds nothing.
    uint8_t key[255] = {};
    std::memcpy(key, code.constData(), 8);
    schema::BIZTET_Record item{};
    for (bool found = items->btrv(op::kGetGreaterOrEqual, &item, kArticleDateKey, key);
         found && std::memcmp(item.ckod, code.constData(), 8) == 0;
         found = items->btrv(op::kGetNext, &item, kArticleDateKey, key)) {
        schema::BIZFEJ_Record header{};
        // The first 12 bytes of the item row serve as the key of its voucher header. The type is
        // tested first, so headers are read for customer orders alone, and an item whose header is
        // not found is passed over.
        if (item.btip != kCustomerOrder || !ReadEqual(man.Bizfej(), 0, &item, 12, header)
            || header.stat != kValidOrder)
            continue;
        summary.CustomerOrdered += item.menny;
        if (!withLists)
            continue;
        TCustomerOrderRow row;
        row.Order = DbText(header.bszam, 8);
        PackedDate date;
        std::memcpy(&date, header.tdatum, sizeof date);
        row.Date = TPrfStdDates::DatumToStr(date);
        row.Partner = DbText(header.ugyf, 6);
        schema::UGYFEL_Record partner{};
        // An order whose partner is not found is still listed, with a blank name and address.
        if (ReadEqual(man.Ugyfel(), 0, header.ugyf, 6, partner)) {
            row.Name = DbText(partner.nev, 40);
            row.Address = DbText(partner.varos, 30) + QStringLiteral(", ") + DbText(partner.utca, 30);
        }
        row.Ordered = item.menny;
        summary.CustomerOrders.push_back(std::move(row));
    }
}

// Takes the article's rows of every voucher type, unlike AddCustomerOrders, and leaves Kind empty.
void AddEveryItemRow(TTopMan& man, const QByteArray& code, TBatchSummary& summary)
{
    TTopFile* items = man.Biztet();
    uint8_t key[255] = {};
    std::memcpy(key, code.constData(), 8);
    schema::BIZTET_Record item{};
    for (bool found = items->btrv(op::kGetGreaterOrEqual, &item, kArticleDateKey, key);
         found && std::memcmp(item.ckod, code.constData(), 8) == 0;
         found = items->btrv(op::kGetNext, &item, kArticleDateKey, key)) {
        TMovementRow row;
        row.Voucher = VoucherCaption(item.btip, item.bszam);
        row.Partner = DbText(item.ugyf, 6);
        row.Line = item.sor;
        row.Quantity = item.menny;
        row.Date = Date3Text(item.bdatum);
        row.Text = DbText(item.szoveg, 40);
        schema::BIZFEJ_Record header{};
        // A row without a voucher header is kept; only its warehouse stays blank.
        if (ReadEqual(man.Bizfej(), 0, &item, 12, header))
            row.Warehouse = DbText(header.kulso_rakt, 6);
        row.OwnValue = item.btip == kDeliveryNote && item.etip == 1;
        summary.Movements.push_back(std::move(row));
    }
}

void AddSupplierOrders(TTopMan& man, const QByteArray& code, const TBatchOptions& options, bool withLists,
                       TBatchSummary& summary)
{
    // The setting picks a byte counted from stat: 0 reads offset 36 and 20 reads offset 56, while
    // -1 or 21 is refused, so the read below stays within the status bytes. A refused setting
    // leaves OnTheWay at 0, but open lines are still listed.
    const bool statusByteInRecord = options.OnTheWayStatusByte >= 0 && options.OnTheWayStatusByte <= kLastStatusByte;
    if (!statusByteInRecord)
        summary.Warning = Tr(QStringLiteral("rsRendelviszHibas=A \"rendelvisz\" paraméter értéke (%1) nem "
                                            "állapotbájt: úton lévő mennyiség nincs."))
                              .arg(options.OnTheWayStatusByte);
    TTopFile* lines = man.Rentuj();
    uint8_t key[255] = {};
    std::memcpy(key, code.constData(), 8);
    schema::RENTUJ_Record line{};
    for (bool found = lines->btrv(op::kGetGreaterOrEqual, &line, kArticleKey, key);
         found && std::memcmp(line.cikk, code.constData(), 8) == 0;
         found = lines->btrv(op::kGetNext, &line, kArticleKey, key)) {
        if (line.stat != kOpenSupplierLine)
            continue;
        const auto* bytes = reinterpret_cast<const uint8_t*>(&line);
        const bool onTheWay =
            statusByteInRecord && bytes[kStatusByteOffset + options.OnTheWayStatusByte] == kOnTheWayState;
        if (onTheWay)
            summary.OnTheWay += line.menny;
        if (!withLists)
            continue;
        schema::RENFUJ_Record header{};
        const bool hasHeader = ReadEqual(man.Renfuj(), 0, line.rszam, 8, header);
        TSupplierOrderRow row;
        row.Order = DbText(line.rszam, 8);
        row.Date = hasHeader ? SupplierOrderDate(man, QByteArray(line.rszam, 8), line.sorsz,
                                                 reinterpret_cast<const uint8_t*>(&header), options.OrderDateSource)
                             : QString();
        row.OnTheWay = onTheWay;
        summary.SupplierOrders.push_back(std::move(row));
    }
}

void AddBatchStocks(TTopMan& man, const schema::CTORZS_Record& article, TBatchSummary& summary)
{
    // The pairs are taken first: the stock lookups move the file's position.
    std::vector<schema::BIZMIN_Record> pairs;
    std::set<std::pair<QByteArray, QByteArray>> seen;
    TTopFile* bizmin = man.Bizmin();
    uint8_t key[255] = {};
    std::memcpy(key, article.ckod, 8);
    std::memset(key + 8, ' ', 6);
    schema::BIZMIN_Record row{};
    // Several rows can share a batch and warehouse, and emplace reports false for a repeat: rows
    // A/1, A/1 and A/2 leave two pairs, so each pair's stock is looked up and shown once.
    for (bool found = bizmin->btrv(op::kGetGreaterOrEqual, &row, kArticleKey, key);
         found && std::memcmp(row.ckod, article.ckod, 8) == 0;
         found = bizmin->btrv(op::kGetNext, &row, kArticleKey, key))
        if (seen.emplace(QByteArray(row.charge, 15), QByteArray(row.raktar, 6)).second)
            pairs.push_back(row);
    for (const schema::BIZMIN_Record& pair : pairs) {
        bool committed = false;
        TBatchStockRow stock;
        stock.Batch = DbText(pair.charge, 15);
        stock.Warehouse = DbText(pair.raktar, 6);
        stock.Stock = vouchers::GetChargeStock(pair, committed, man.Labfej(), article.charge, *bizmin, *man.Biztet(),
                                               man.Foglal());
        summary.Batches.push_back(std::move(stock));
    }
}

} // namespace

// Sources 1 to 3 take a date straight from the raw RENFUJ header: source 2 starts at offset 20 + 1
// * 3 = 23. Source 0 ignores the header and looks for a disposition of the order line; other
// values give a fixed text. The order must hold at least eight bytes.
QString SupplierOrderDate(TTopMan& man, const QByteArray& order, uint8_t line, const uint8_t* header, int dateSource)
{
    if (dateSource >= 1 && dateSource <= 3)
        return Date3Text(header + kDateSourceFirstOffset + (dateSource - 1) * kDateLength);
    if (dateSource != 0)
        return QStringLiteral("Nincs adat");
    uint8_t key[255] = {};
    std::memcpy(key, order.constData(), 8);
    key[8] = line;
    schema::DISZPO_Record disposition{};
    // The search may land on a later line or another order when this line has no disposition, so
    // both parts of the key are compared before the date is used.
    if (!man.Diszpo()->btrv(op::kGetGreaterOrEqual, &disposition, 0, key)
        || std::memcmp(disposition.rszam, order.constData(), 8) != 0 || disposition.sorsz != line)
        return {};
    Date3 date;
    DateToYmd(disposition.ddatum, date);
    return TPrfStdDates::Datum3ToStr(date);
}

// With 5 untouched and 2 partly issued batches and 8 ordered, r is -3 and ToOrder is 3.
// OpenedAsFull raises r to -1, and counting 4 on the way then makes it 3, so Free is 3 and ToOrder
// 0. At most one of the two is above zero. Reserved takes no part.
void CountFreeAndToOrder(TBatchSummary& summary, const TBatchOptions& options)
{
    double r = summary.Counts.untouched - summary.CustomerOrdered;
    if (options.OpenedAsFull)
        r += summary.Counts.partlyIssued;
    if (options.CountOnTheWay)
        r += summary.OnTheWay;
    summary.Free = r > 0 ? r : 0;
    summary.ToOrder = r < 0 ? -r : 0;
}

TBatchSummary ComputeBatchSummary(TTopMan& man, const schema::CTORZS_Record& article, const TBatchOptions& options,
                                  bool withLists)
{
    TBatchSummary summary;
    const QByteArray code(article.ckod, 8);
    AddCustomerOrders(man, code, withLists, summary);
    summary.Reserved =
        SumOpenDeliveryNoteQuantity(code, *man.Biztet(), *man.Bizfej(), 0, QByteArray(6, ' '));
    summary.BatchKept = article.charge == vouchers::kSumQuantities;
    // For an article not kept by batch the counts, OnTheWay, ToOrder and Free keep their initial
    // zeros; those were not computed, so callers must look at BatchKept before showing them.
    if (!summary.BatchKept) {
        if (withLists)
            AddEveryItemRow(man, code, summary);
        return summary;
    }
    summary.Counts = vouchers::CountArticleBatches(article.ckod, *man.Bizmin());
    AddSupplierOrders(man, code, options, withLists, summary);
    CountFreeAndToOrder(summary, options);
    if (withLists)
        AddBatchStocks(man, article, summary);
    return summary;
}

std::vector<TMovementRow> BatchMovements(TTopMan& man, const QByteArray& article, const QString& batch,
                                         const QString& warehouse, const QStringList& kindTexts)
{
    std::vector<TMovementRow> rows;
    for (const stock::TSerialVoucher& voucher : stock::SerialVouchersOverYears(
             man, article, TPrfStdFields::ToDbText(batch), TPrfStdFields::ToDbText(warehouse))) {
        TMovementRow row;
        row.Voucher = QString::number(voucher.Type) + u'-' + TPrfStdFields::FromDbText(voucher.Number).trimmed();
        row.Partner = voucher.Partner;
        row.Line = voucher.Line;
        row.Quantity = voucher.RowQuantity;
        row.Date = TPrfStdDates::Datum3ToStr(voucher.Date);
        // Kind 1 takes the first text and 2 the second; value() gives an empty string for an index
        // outside the list instead of failing.
        row.Kind = kindTexts.value(voucher.Kind - 1);
        row.Text = voucher.Text;
        row.Warehouse = voucher.Warehouse;
        rows.push_back(std::move(row));
    }
    return rows;
}

TPartnerLines PartnerLines(TTopMan& man, const QString& partnerCode)
{
    // The key needs exactly six bytes, so a trimmed code is padded with blanks again and a longer
    // one is cut. A blank code returns empty lines without a read.
    const QByteArray code = TPrfStdFields::ToDbText(partnerCode).leftJustified(6, ' ', true);
    schema::UGYFEL_Record partner{};
    if (partnerCode.trimmed().isEmpty() || !ReadEqual(man.Ugyfel(), 0, code.constData(), 6, partner))
        return {};
    QStringList address;
    // A zero post code and blank parts are left out, so the joined address has no stray 0 or
    // double blanks.
    if (partner.irsz != 0)
        address << QString::number(partner.irsz);
    for (const QString& part : {DbText(partner.varos, 30), DbText(partner.utca, 30)})
        if (!part.isEmpty())
            address << part;
    return {DbText(partner.nev, 40), address.join(u' ')};
}

} // namespace itemmanager
