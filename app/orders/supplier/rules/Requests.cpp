/*
 * Gathers open customer orders, sums what their items still need per article and saves a chosen
 * set as an order group. CollectRequests offers orders at stat 1, BuildDemand fills the in-memory
 * table that DemandLines lists, and SharedJobNumber works on that list. SaveOrderGroup moves the
 * orders of the set to stat 2, after which CollectRequests no longer offers them. The table must
 * have been set up by CreateDemandTable before BuildDemand clears and fills it.
 */
#include "app/orders/supplier/rules/Requests.h"

#include "app/vouchers/OrderQuantities.h"
#include "app/vouchers/RecordOps.h"
#include "base/core/CodePage.h"
#include "base/core/TRst.h"
#include "base/memory/TImemFile.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "base/records/TopFileExceptions.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"

#include <cstring>

namespace supplierorders {

namespace {

namespace op = engine::op;
namespace ops = vouchers::ops;
using vouchers::THeader;
using vouchers::TRow;

// Each item of the order, in line order.
template <typename Each>
void ForEachItem(TTopMan& man, const THeader& order, Each each)
{
    // The counter is an int because a byte would wrap from 255 to 0 and never pass a tetdb of 255.
    // Rows that can't be read are skipped without notice.
    for (int line = 1; line <= order.tetdb; ++line) {
        uint8_t key[vouchers::kRowKeyLength] = {};
        vouchers::RowKeyOf(order, uint8_t(line), key);
        TRow item{};
        if (ops::ReadEqual(man.Biztet(), 0, key, sizeof key, item))
            each(item);
    }
}

bool RequestsReadCustomerOrder(TTopMan& man, const QByteArray& number, THeader& order)
{
    const QByteArray wanted = ops::FixedCode(number, 8);
    uint8_t key[255] = {};
    key[0] = kCustomerOrderType;
    std::memcpy(key + 1, wanted.constData(), 8);
    TTopFile* bizfej = man.Bizfej();
    // ErrorMsg is off for this one read, where a miss is an expected answer, and then gets back
    // the value it had, since the file object is shared.
    const bool errors = bizfej->ErrorMsg;
    bizfej->ErrorMsg = false;
    const bool found = bizfej->btrv(op::kGetGreaterOrEqual, &order, 0, key) && order.btip == kCustomerOrderType
                       && std::memcmp(order.bszam, wanted.constData(), 8) == 0;
    bizfej->ErrorMsg = errors;
    return found;
}

} // namespace

bool ChoiceAdmits(TRequestChoice choice, uint8_t etip)
{
    switch (choice) {
    case TRequestChoice::Internal:
        return etip == kInternalOrder;
    case TRequestChoice::Commercial:
        return etip != kInternalOrder;
    case TRequestChoice::All:
        break;
    }
    return true;
}

std::vector<TRequest> CollectRequests(TTopMan& man, TRequestChoice choice, const QByteArray& jobNumber,
                                      const QList<QByteArray>& inSet)
{
    std::vector<TRequest> requests;
    const QByteArray job = ops::FixedCode(jobNumber, 12);
    // A blank job number means no filter, so even an order without items is then listed.
    const bool anyJob = job.trimmed().isEmpty();
    uint8_t key[255] = {};
    key[0] = kCustomerOrderType;
    THeader order{};
    TTopFile* bizfej = man.Bizfej();
    for (bool found = bizfej->btrv(op::kGetGreaterOrEqual, &order, 0, key);
         found && order.btip == kCustomerOrderType; found = bizfej->btrv(op::kGetNext, &order, 0, key)) {
        const QByteArray number(order.bszam, 8);
        if (order.stat != 1 || !ChoiceAdmits(choice, order.etip) || inSet.contains(number))
            continue;
        QByteArray itemJob;
        bool carries = anyJob;
        const THeader current = order;
        ForEachItem(man, current, [&](const TRow& item) {
            const QByteArray own(item.muszam, 12);
            if (itemJob.isEmpty())
                itemJob = own;
            // The first item's job number is kept until an item matches the wanted one. With items
            // of jobs J1 and J2 and J2 wanted, itemJob goes from J1 to J2 and the order is listed
            // under J2; without a filter it is listed under J1.
            if (!anyJob && !carries && own == job) {
                carries = true;
                itemJob = own;
            }
        });
        if (carries)
            requests.push_back({number, itemJob.isEmpty() ? QByteArray(12, ' ') : itemJob, current.etip});
    }
    return requests;
}

double OpenItemQuantity(TTopMan& man, const TRow& item)
{
    // What has been invoiced no longer counts as demand: 10 ordered with 4 invoiced leaves 6.
    return item.menny - vouchers::SumInvoicedQuantity(item, *man.Bizfej(), *man.Biztet());
}

void CreateDemandTable(TImemFile& cikkek)
{
    cikkek.Records = 1000;
    cikkek.RecordLength = sizeof(TDemandRecord);
    cikkek.KeyPos = 1;
    cikkek.KeyLength = 8;
    cikkek.Loaded();
}

void BuildDemand(TTopMan& man, const QList<QByteArray>& orders, TImemFile& cikkek)
{
    cikkek.ClearFile();
    for (const QByteArray& number : orders) {
        THeader order{};
        if (!RequestsReadCustomerOrder(man, number, order))
            continue;
        ForEachItem(man, order, [&](const TRow& item) {
            if (item.stat != 1)
                return;
            TDemandRecord record{};
            std::memcpy(record.article, item.ckod, 8);
            const double open = OpenItemQuantity(man, item);
            // The article must be in the record before this look-up, as it is the key. A hit
            // replaces the record with the stored one, so the addition goes on top of the earlier
            // sum: open quantities of 5 and 3 end as one record with 8.
            if (cikkek.imem(imemGetEqual, &record) == imemOk) {
                record.quantity += float(open);
                cikkek.imem(imemUpdate, &record);
            } else {
                record.quantity = float(open);
                // The job number is set only on insert, so an article needed by several jobs keeps
                // that of the first item met.
                std::memcpy(record.jobNumber, item.muszam, 12);
                cikkek.imem(imemInsert, &record);
            }
        });
    }
}

std::vector<TDemandRecord> DemandLines(TImemFile& cikkek)
{
    std::vector<TDemandRecord> lines;
    TDemandRecord record{};
    for (uint8_t status = cikkek.imem(imemGetFirst, &record); status == imemOk;
         status = cikkek.imem(imemGetNext, &record))
        lines.push_back(record);
    return lines;
}

QByteArray SharedJobNumber(const std::vector<TDemandRecord>& lines)
{
    if (lines.empty())
        return QByteArray(12, ' ');
    const QByteArray first(lines.front().jobNumber, 12);
    // One differing line is enough for blanks, and a blank job number differs too: J1 and J1 give
    // J1, J1 and blank give blanks.
    for (const TDemandRecord& line : lines)
        if (QByteArray(line.jobNumber, 12) != first)
            return QByteArray(12, ' ');
    return first;
}

int32_t SaveOrderGroup(TTopMan& man, const TGroupSave& save, const QList<QByteArray>& set, QString& message)
{
    // The size is checked before the transaction starts, so a refused set touches no record. An
    // accepted one leaves message empty.
    message = GroupSizeRefusal(int(set.size()));
    if (!message.isEmpty())
        return 0;
    try {
        TRecordTransaction transaction(true);
        // The throws in this block end in the catch below, which turns them into message and the
        // result 0. They leave the transaction's scope without a successful commit.
        if (!transaction.Started())
            throw ETranException(Tr(QStringLiteral("rsTranzakcioHiba=A tranzakció nem indítható, a rendelés nem készült el")));
        TOrderGroup group;
        // A group that already has a number keeps it; 0 asks for a new one.
        group.head.csoport = save.number != 0 ? save.number : NewGroupNumber(*man.Rendef());
        group.head.projekt = save.project;
        std::memcpy(group.head.muszam, ops::FixedCode(save.jobNumber, 12).constData(), 12);
        group.head.allapot = kGroupOpen;
        std::memcpy(group.head.datum, &save.today, 3);
        group.head.user = uint8_t(save.user);
        // Converted to the code page before being fitted to 30, so the width counts stored bytes,
        // not characters.
        std::memcpy(group.head.nev, ops::FixedCode(ToCp1250(save.name), 30).constData(), 30);
        for (const QByteArray& number : set) {
            group.orders.append(ops::FixedCode(number, 8));
            THeader order{};
            // Only orders at stat 1 move on, so saving a group again leaves those already at 2 or
            // beyond alone. The number joins the group whether or not its order is found.
            if (RequestsReadCustomerOrder(man, number, order) && order.stat == 1) {
                order.stat = 2;
                ops::Update(man.Bizfej(), order);
            }
        }
        WriteGroup(*man.Rendef(), group);
        if (!transaction.Commit())
            throw ETranException(Tr(QStringLiteral("rsTranzakcioHiba=A tranzakció nem indítható, a rendelés nem készült el")));
        return group.head.csoport;
    } catch (const Exception& error) {
        message = error.Message();
        return 0;
    }
}

} // namespace supplierorders
