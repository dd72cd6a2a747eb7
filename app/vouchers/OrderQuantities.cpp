#include "app/vouchers/OrderQuantities.h"

#include "app/vouchers/RecordOps.h"

#include "schema/records/DISZPO.h"
#include "schema/records/FOGLAL.h"

#include <cstring>

namespace vouchers {
namespace {

namespace op = engine::op;

constexpr int kReferenceKey = 5;

} // namespace

double SumDiszpoQuantity(TTopFile& diszpo, const TRow& orderRow)
{
    uint8_t key[255] = {};
    std::memcpy(key, orderRow.bszam, sizeof orderRow.bszam);
    key[8] = orderRow.sor;
    key[9] = 1;
    double sum = 0;
    schema::DISZPO_Record disposition{};
    for (bool found = diszpo.btrv(op::kGetGreaterOrEqual, &disposition, 0, key);
         found && std::memcmp(disposition.rszam, orderRow.bszam, sizeof orderRow.bszam) == 0
         && disposition.sorsz == orderRow.sor;
         found = diszpo.btrv(op::kGetNext, &disposition, 0, key))
        if (disposition.dallapot == 1)
            sum += disposition.dmenny;
    return sum;
}

double SumReservedQuantity(const TRow& row, TTopFile& foglal)
{
    uint8_t key[255] = {};
    std::memcpy(key, row.bszam, sizeof row.bszam);
    std::memcpy(key + 8, row.ckod, sizeof row.ckod);
    double sum = 0;
    schema::FOGLAL_Record reservation{};
    for (bool found = foglal.btrv(op::kGetGreaterOrEqual, &reservation, 1, key);
         found && std::memcmp(reservation.bszam, row.bszam, sizeof row.bszam) == 0
         && std::memcmp(reservation.cikk, row.ckod, sizeof row.ckod) == 0;
         found = foglal.btrv(op::kGetNext, &reservation, 1, key))
        sum += reservation.menny;
    return sum;
}

double SumInvoicedQuantity(const TRow& row, TTopFile& bizfej, TTopFile& biztet)
{
    uint8_t key[255] = {};
    std::memcpy(key, &row, kVoucherKeyLength);
    double sum = 0;
    THeader invoice{};
    for (bool found = bizfej.btrv(op::kGetGreaterOrEqual, &invoice, kReferenceKey, key);
         found && invoice.htip == row.btip && std::memcmp(invoice.hszam, row.bszam, sizeof row.bszam) == 0
         && std::memcmp(invoice.hdatum + 1, row.bdatum, sizeof row.bdatum) == 0;
         found = bizfej.btrv(op::kGetNext, &invoice, kReferenceKey, key)) {
        if (invoice.stat == 0 || (invoice.btip != 1 && invoice.btip != 8))
            continue;
        for (int line = 1; line <= invoice.tetdb; ++line) {
            uint8_t rowKey[kRowKeyLength];
            RowKeyOf(invoice, uint8_t(line), rowKey);
            TRow invoiced{};
            if (ops::ReadEqual(&biztet, 0, rowKey, kRowKeyLength, invoiced)
                && std::memcmp(invoiced.ckod, row.ckod, sizeof row.ckod) == 0)
                sum += invoiced.menny;
        }
    }
    return sum;
}

} // namespace vouchers
