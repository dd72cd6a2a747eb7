/*
 * Answers questions about supplier orders by walking the RENFUJ and RENTUJ keys and looking up the
 * customer orders, articles and partners that the records name. WalkRelations streams (entry,
 * order) pairs in batches, and TRelationEntries turns such pairs into sorted lists whose numbers
 * RelatedOrders can resolve. The other queries gather their rows through LinesOf or SupplierLines,
 * or by stepping a key themselves, and return them by value. SupplierOrderLines and LiveOrderLines
 * write line references that ParseLineReference reads back, which is how LineReceipts finds its
 * line. Between calls only the map in TRelationEntries and the read positions of the shared table
 * files persist.
 */
#include "app/orders/supplier/rules/Relations.h"

#include "app/orders/supplier/rules/OrderRecords.h"
#include "app/orders/supplier/rules/Requests.h"
#include "app/vouchers/OrderQuantities.h"
#include "app/vouchers/RecordOps.h"
#include "app/vouchers/SupplierOrderLinks.h"
#include "app/vouchers/VoucherImage.h"
#include "base/core/CodePage.h"
#include "base/helpers/DateHelpers.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/RENFUJ.h"
#include "schema/records/RENTUJ.h"
#include "schema/records/UGYFEL.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cstring>

namespace supplierorders {

namespace {

namespace op = engine::op;
namespace ops = vouchers::ops;

constexpr uint8_t kCustomerOrderKey = 1;  // RENTUJ: vbszam, vsorsz
constexpr uint8_t kSupplierKey = 1;       // RENFUJ: ugyf
constexpr int kEndOfFile = 9;

// The fields have a fixed width, so the view is bounded by width and no terminator is looked for.
QString Trimmed(const char* bytes, int width) { return FromCp1250(QByteArrayView(bytes, width)).trimmed(); }

QString DateText(const uint8_t (&date)[3]) { return YmdToText(Date3{date[0], date[1], date[2]}); }

// Both bounds matter: an order at stat 0 is left out just like one that has reached
// kFulfilledOrder.
bool Active(const schema::RENFUJ_Record& order) { return order.stat >= 1 && order.stat < vouchers::kFulfilledOrder; }

// The customer order (type 10) of that number; false when there is none.
bool ReadCustomerOrder(TTopMan& man, const char* number, vouchers::THeader& header)
{
    // The rest of the key stays zero, so the greater-or-equal read lands on the first record at or
    // after this type and number. That can be another order or another type, hence both are
    // compared before the record counts as found.
    uint8_t key[255] = {};
    key[0] = kCustomerOrderType;
    std::memcpy(key + 1, number, 8);
    return man.Bizfej()->btrv(op::kGetGreaterOrEqual, &header, 0, key) && header.btip == kCustomerOrderType
           && std::memcmp(header.bszam, number, 8) == 0;
}

QString CustomerOrderDate(TTopMan& man, const char* number)
{
    vouchers::THeader header{};
    // A number without a customer order, such as the blanks of a line that names none, gives an
    // empty text instead of a failure.
    if (!ReadCustomerOrder(man, number, header))
        return QString();
    return CymdToText(PackedDate{header.tdatum[0], header.tdatum[1], header.tdatum[2], header.tdatum[3]});
}

QString ArticleName(TTopMan& man, const char* article)
{
    schema::CTORZS_Record record{};
    return ops::ReadEqual(man.Ctorzs(), 0, article, 8, record) ? Trimmed(record.cnev, 40) : QString();
}

bool RelationsReadOrder(TTopMan& man, const QByteArray& number, schema::RENFUJ_Record& order)
{
    // The number may come in shorter than the key, for instance as parsed from a reference, so it
    // is brought to the full eight bytes first.
    return ops::ReadEqual(man.Renfuj(), 0, ops::FixedCode(number, 8).constData(), 8, order);
}

// The order's lines in line order.
std::vector<schema::RENTUJ_Record> LinesOf(TTopMan& man, const char* order)
{
    std::vector<schema::RENTUJ_Record> lines;
    TTopFile* rentuj = man.Rentuj();
    uint8_t key[255] = {};
    std::memcpy(key, order, 8);
    schema::RENTUJ_Record line{};
    for (bool found = rentuj->btrv(op::kGetGreaterOrEqual, &line, 0, key);
         found && std::memcmp(line.rszam, order, 8) == 0; found = rentuj->btrv(op::kGetNext, &line, 0, key))
        lines.push_back(line);
    return lines;
}

// The lines of the supplier's orders (by the supplier key), each with its order.
std::vector<std::pair<schema::RENFUJ_Record, schema::RENTUJ_Record>> SupplierLines(TTopMan& man,
                                                                                   const QByteArray& supplier,
                                                                                   bool onlyActive)
{
    TTopFile* renfuj = man.Renfuj();
    // The code is brought to six bytes because the key and the comparison in the loop both work on
    // the full field width.
    const QByteArray code = ops::FixedCode(supplier, 6);
    uint8_t key[255] = {};
    std::memcpy(key, code.constData(), 6);
    schema::RENFUJ_Record order{};
    std::vector<schema::RENFUJ_Record> orders;
    for (bool found = renfuj->btrv(op::kGetGreaterOrEqual, &order, kSupplierKey, key);
         found && std::memcmp(order.ugyf, code.constData(), 6) == 0;
         found = renfuj->btrv(op::kGetNext, &order, kSupplierKey, key))
        if (!onlyActive || Active(order))
            orders.push_back(order);
    // The pairs come out in supplier-key order and, within an order, in line order. The stable
    // sorts of the callers keep that sequence among lines of the same article.
    std::vector<std::pair<schema::RENFUJ_Record, schema::RENTUJ_Record>> lines;
    for (const schema::RENFUJ_Record& stored : orders)
        for (const schema::RENTUJ_Record& line : LinesOf(man, stored.rszam))
            lines.emplace_back(stored, line);
    return lines;
}

double DisposedQuantity(TTopMan& man, const schema::RENTUJ_Record& line)
{
    // The sum is asked for by voucher row, so the order line poses as one: only number and line
    // are filled in, the rest stays zero.
    vouchers::TRow orderRow{};
    std::memcpy(orderRow.bszam, line.rszam, sizeof line.rszam);
    orderRow.sor = line.sorsz;
    return vouchers::SumDiszpoQuantity(*man.Diszpo(), orderRow);
}

QByteArray OrderText(const char* number) { return QByteArray(number, 8); }

} // namespace

bool WalkRelations(TTopMan& man, TRelationKind kind, const std::function<bool()>& stopped,
                   const std::function<void(QList<TRelationChange>&&)>& deliver, int batchSize)
{
    TTopFile* rentuj = man.Rentuj();
    // The orders already delivered for each entry. The walk runs in customer-order sequence, so
    // for articles the same pair can come back much later, and only this set catches it.
    QHash<QByteArray, QSet<QByteArray>> sent;
    QList<TRelationChange> batch;
    uint8_t key[255] = {};
    schema::RENTUJ_Record line{};
    // Lines of one order serving one customer order mostly follow each other: the same pair as
    // the line before is passed over without a look-up.
    char previousEntry[8] = {}, previousOrder[8] = {};
    // Without this flag a first line whose fields are all zero bytes would match the zeroed
    // buffers and be passed over.
    bool first = true;
    for (bool found = rentuj->btrv(op::kGetFirst, &line, kCustomerOrderKey, key); found && !stopped();
         found = rentuj->btrv(op::kGetNext, &line, kCustomerOrderKey, key)) {
        const char* rawEntry = kind == TRelationKind::CustomerOrder ? line.vbszam : line.cikk;
        // With lines (A, 1), (A, 1), (B, 1), (A, 1) the second is dropped here, while the fourth
        // passes this test and is dropped by the set further down.
        if (!first && std::memcmp(rawEntry, previousEntry, 8) == 0 && std::memcmp(line.rszam, previousOrder, 8) == 0)
            continue;
        first = false;
        std::memcpy(previousEntry, rawEntry, 8);
        std::memcpy(previousOrder, line.rszam, 8);
        const QByteArray entry = kind == TRelationKind::CustomerOrder ? QByteArray(line.vbszam, 8)
                                                                      : QByteArray(line.cikk, 8).trimmed();
        const QByteArray order = OrderText(line.rszam);
        auto known = sent.find(entry);
        TRelationChange change{entry, known == sent.end(), QString(), order};
        if (change.newEntry) {
            // The sub-item is looked up once per entry, at its first appearance. The look-up goes
            // to another table, so the position in RENTUJ that the next kGetNext continues from is
            // kept.
            change.subItem = kind == TRelationKind::CustomerOrder ? CustomerOrderDate(man, line.vbszam)
                                                                  : ArticleName(man, line.cikk);
            // The iterator stood at the end and must point to the new, empty set before the order
            // is inserted through it.
            known = sent.insert(entry, {});
        } else if (known->contains(order)) {
            continue;
        }
        known->insert(order);
        batch.append(std::move(change));
        // The exchange leaves an empty list to go on with: at a batchSize of 500, 1200 changes
        // arrive as 500, 500 and, after the loop, 200.
        if (batch.size() >= batchSize)
            deliver(std::exchange(batch, {}));
    }
    // What has been gathered is handed over even after a stop or a failed read, so the receiver
    // may hold a partial list when the result is false.
    if (!batch.isEmpty())
        deliver(std::move(batch));
    // Status still belongs to the last read of the loop because nothing after it touches RENTUJ. A
    // stopped walk counts as success; otherwise only the end of the file does.
    return stopped() || rentuj->Status == kEndOfFile;
}

bool TRelationEntries::Apply(const TRelationChange& change)
{
    // The map itself decides whether the entry is new; the change's newEntry flag is not
    // consulted, so changes may be applied again without harm.
    auto [entry, made] = entries_.try_emplace(change.key);
    QList<QByteArray>& orders = entry->second;
    // The binary search relies on the list being sorted and keeps it so: 00000002 goes between
    // 00000001 and 00000003, and a second 00000002 is found and not inserted.
    const auto at = std::lower_bound(orders.begin(), orders.end(), change.order);
    if (at == orders.end() || *at != change.order)
        orders.insert(at, change.order);
    return made;
}

QList<QByteArray> TRelationEntries::Orders(const QByteArray& key) const
{
    // A search instead of operator[], so that asking for an unknown key does not create an entry
    // and change Count.
    const auto entry = entries_.find(key);
    return entry == entries_.end() ? QList<QByteArray>() : entry->second;
}

std::vector<TRelatedOrder> RelatedOrders(TTopMan& man, const QList<QByteArray>& numbers, const QByteArray& article)
{
    std::vector<TRelatedOrder> orders;
    // Brought to eight bytes so that a trimmed article, as the relation list holds it, matches the
    // padded field of the line.
    const QByteArray code = ops::FixedCode(article, 8);
    for (const QByteArray& number : numbers) {
        schema::RENFUJ_Record order{};
        if (!RelationsReadOrder(man, number, order))
            continue;
        // The rows follow the sequence of numbers, and the quantity stays 0 unless an article is
        // given. Two lines of 4 and 6 of that article give 10.
        TRelatedOrder row{OrderText(order.rszam), DateText(order.rdatum), order.stat > 4, 0};
        if (!article.isEmpty())
            for (const schema::RENTUJ_Record& line : LinesOf(man, order.rszam))
                if (std::memcmp(line.cikk, code.constData(), 8) == 0)
                    row.quantity += line.menny;
        orders.push_back(row);
    }
    return orders;
}

std::vector<TOrderArticle> OrderArticles(TTopMan& man, const QByteArray& order)
{
    std::vector<TOrderArticle> articles;
    // One entry per line, so an article on two lines appears twice. The padded number is a
    // temporary that ends before the loop body runs, which is fine because LinesOf returns its own
    // vector.
    for (const schema::RENTUJ_Record& line : LinesOf(man, ops::FixedCode(order, 8).constData()))
        articles.push_back({QByteArray(line.cikk, 8).trimmed(), ArticleName(man, line.cikk)});
    return articles;
}

std::vector<TServedCustomerOrder> ServedCustomerOrders(TTopMan& man, const QByteArray& order)
{
    std::vector<TServedCustomerOrder> served;
    QSet<QByteArray> listed;
    for (const schema::RENTUJ_Record& line : LinesOf(man, ops::FixedCode(order, 8).constData())) {
        const QByteArray number(line.vbszam, 8);
        vouchers::THeader header{};
        // Lines that name no existing customer order are passed over here as well.
        if (listed.contains(number) || !ReadCustomerOrder(man, line.vbszam, header))
            continue;
        listed.insert(number);
        TServedCustomerOrder row{number, CymdToText(PackedDate{header.tdatum[0], header.tdatum[1], header.tdatum[2],
                                                               header.tdatum[3]}),
                                 0};
        for (int item = 1; item <= header.tetdb; ++item) {
            uint8_t rowKey[vouchers::kRowKeyLength] = {};
            vouchers::RowKeyOf(header, uint8_t(item), rowKey);
            vouchers::TRow customerItem{};
            if (ops::ReadEqual(man.Biztet(), 0, rowKey, sizeof rowKey, customerItem)
                && std::memcmp(customerItem.ckod, line.cikk, 8) == 0)
                row.quantity += customerItem.menny;
        }
        served.push_back(row);
    }
    return served;
}

std::vector<TOrderSupplier> SuppliersWithOrders(TTopMan& man, bool onlyActive)
{
    std::vector<TOrderSupplier> suppliers;
    TTopFile* renfuj = man.Renfuj();
    uint8_t key[255] = {};
    schema::RENFUJ_Record order{};
    bool found = renfuj->btrv(op::kGetFirst, &order, kSupplierKey, key);
    while (found) {
        // Orders that don't count are stepped over singly, since a later order of the same
        // supplier may still be active.
        if (onlyActive && !Active(order)) {
            found = renfuj->btrv(op::kGetNext, &order, kSupplierKey, key);
            continue;
        }
        schema::UGYFEL_Record partner{};
        if (ops::ReadEqual(man.Ugyfel(), 0, order.ugyf, 6, partner))
            suppliers.push_back({QByteArray(order.ugyf, 6).trimmed(), Trimmed(partner.nev, 40)});
        // On past the supplier's other orders.
        std::memset(key, 0, sizeof key);
        // With only the supplier code in the key, kGetGreater leaves this supplier's remaining
        // entries behind, so each supplier is listed once. For stats 5, 2, 3 with onlyActive, the
        // first is stepped over, the second lists the supplier and the third is never read. This
        // works because the key consists of ugyf alone.
        std::memcpy(key, order.ugyf, 6);
        found = renfuj->btrv(op::kGetGreater, &order, kSupplierKey, key);
    }
    return suppliers;
}

std::vector<TSupplierOrderLine> SupplierOrderLines(TTopMan& man, const QByteArray& supplier, bool onlyActive)
{
    std::vector<TSupplierOrderLine> rows;
    for (const auto& [order, line] : SupplierLines(man, supplier, onlyActive))
        rows.push_back({QByteArray(line.cikk, 8).trimmed(), ArticleName(man, line.cikk),
                        QString::fromLatin1(OrderText(order.rszam)) + QStringLiteral(" (") + QString::number(line.sorsz)
                            + u')',
                        DisposedQuantity(man, line), DateText(order.rdatum)});
    // The sort is stable, so lines of one article stay in the sequence SupplierLines gave them.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const TSupplierOrderLine& a, const TSupplierOrderLine& b) { return a.article < b.article; });
    return rows;
}

std::vector<TLineReceipt> LineReceipts(TTopMan& man, const QString& reference)
{
    std::vector<TLineReceipt> receipts;
    QByteArray number;
    uint8_t line = 0;
    schema::RENFUJ_Record order{};
    // A text that is no reference and an order that no longer exists both give an empty list. The
    // parse must come first because it supplies the number to read.
    if (!ParseLineReference(reference, number, line) || !RelationsReadOrder(man, number, order))
        return receipts;
    double sum = 0;
    // The callback can be called without a row; such a link adds neither a receipt nor anything to
    // the sum.
    vouchers::ForEachLinkedRow(man, order, line, [&](const schema::BIZKAP_Record&, const vouchers::TRow* row) {
        if (!row)
            return;
        receipts.push_back({Trimmed(row->bszam, 8), DateText(row->bdatum), row->menny});
        sum += row->menny;
    });
    // Receipts of 4 and 6 get a third row with 10; a single receipt needs no sum and none is
    // added.
    if (receipts.size() > 1)
        receipts.push_back({QString(), QString(), sum});
    return receipts;
}

std::vector<TLiveOrderLine> LiveOrderLines(TTopMan& man, const QByteArray& supplier, bool onlyActive)
{
    std::vector<TLiveOrderLine> rows;
    for (const auto& [order, line] : SupplierLines(man, supplier, onlyActive)) {
        schema::CTORZS_Record article{};
        if (!ops::ReadEqual(man.Ctorzs(), 0, line.cikk, 8, article))
            continue;
        const double outstanding = OutstandingQuantity(man, order, line);
        if (outstanding == 0)
            continue;
        const double disposed = DisposedQuantity(man, line);
        // The fulfilled quantity is derived, not read: 10 disposed with 3 outstanding gives 7. The
        // reference is filled in by one two-argument call, so a percent sign in the order number
        // can't be taken for a place marker.
        rows.push_back({QByteArray(line.cikk, 8).trimmed(), Trimmed(article.cnev, 40), line.menny, disposed,
                        disposed - outstanding, outstanding,
                        QStringLiteral("%1 [%2]").arg(QString::fromLatin1(OrderText(order.rszam)).trimmed(),
                                                      QStringLiteral("%1").arg(line.sorsz, 3, 10, QLatin1Char('0')))});
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const TLiveOrderLine& a, const TLiveOrderLine& b) { return a.article < b.article; });
    return rows;
}

bool ParseLineReference(const QString& reference, QByteArray& order, uint8_t& line)
{
    // Round and square brackets are both accepted, with or without blanks around the parts,
    // because the two line lists write their references differently. At most three digits are
    // taken, so the conversion to int can't overflow.
    static const QRegularExpression pattern(QStringLiteral(R"(^\s*(\S+)\s*[\(\[]\s*(\d{1,3})\s*[\)\]]\s*$)"));
    const QRegularExpressionMatch match = pattern.match(reference);
    if (!match.hasMatch())
        return false;
    const int number = match.captured(2).toInt();
    if (number < 1 || number > 255)
        return false;
    // The outputs are written only on success. The number is returned as it stands in the text,
    // not padded to the key width.
    order = match.captured(1).toLatin1();
    line = uint8_t(number);
    return true;
}

} // namespace supplierorders
