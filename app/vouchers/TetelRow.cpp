#include "app/vouchers/TetelRow.h"

#include "app/vouchers/RecordOps.h"
#include "schema/records/BIZMIN.h"
#include "schema/records/BIZTET.h"
#include "schema/records/BIZVAR.h"

#include <cstring>
#include <map>

namespace vouchers {

TTetelRow TTetelRow::Create(TSideLists& lists)
{
    lists.emplace_back();
    return TTetelRow(lists, uint32_t(lists.size()));
}

TTetelRow::TTetelRow(TSideLists& lists, uint32_t handle)
    : lists_(&lists), handle_(handle <= lists.size() ? handle : 0)
{
}

bool TTetelRow::AddCharge(const char (&charge)[15], double quantity) const
{
    std::vector<TBatchEntry>& batches = Lists().batches;
    for (const TBatchEntry& held : batches)
        if (std::memcmp(held.charge, charge, sizeof charge) == 0)
            return false;
    TBatchEntry entry{};
    std::memcpy(entry.charge, charge, sizeof charge);
    entry.menny = quantity;
    batches.push_back(entry);
    return true;
}

void TTetelRow::Load(TTopFile& biztet, TTopFile& bizvar, TTopFile* bizmin, const THeader& header, uint8_t line,
                     bool withBoxes) const
{
    TItemSideList& side = Lists();
    uint8_t rowKey[kRowKeyLength];
    RowKeyOf(header, line, rowKey);
    if (withBoxes) {
        schema::BIZTET_Record row{};
        if (ops::ReadEqual(&biztet, 0, rowKey, kRowKeyLength, row))
            side.box = row.lokazon;
    }
    side.components.clear();
    schema::BIZVAR_Record component{};
    uint8_t key[255] = {};
    std::memcpy(key, rowKey, kRowKeyLength);
    for (bool found = bizvar.btrv(ops::op::kGetGreaterOrEqual, &component, 0, key);
         found && std::memcmp(&component, rowKey, kRowKeyLength) == 0;
         found = bizvar.btrv(ops::op::kGetNext, &component, 0, key)) {
        TComponentEntry entry{};
        std::memcpy(entry.kckod, component.kckod, sizeof entry.kckod);
        entry.menny = component.menny;
        entry.ert[0] = component.ert1;
        entry.ert[1] = component.ert2;
        entry.ert[2] = component.ert3;
        entry.ert[3] = component.ert4;
        entry.szam1 = component.szam1;
        entry.bajt1 = component.bajt1;
        std::memcpy(entry.szoveg, component.szoveg, sizeof entry.szoveg);
        entry.szam2 = component.szam2;
        side.components.push_back(entry);
    }
    side.batches.clear();
    if (!bizmin)
        return;
    schema::BIZMIN_Record batch{};
    std::memset(key, 0, sizeof key);
    std::memcpy(key, rowKey, kRowKeyLength);  // component 0: the item itself
    for (bool found = bizmin->btrv(ops::op::kGetGreaterOrEqual, &batch, 0, key);
         found && std::memcmp(&batch, rowKey, kRowKeyLength) == 0 && batch.komp == 0;
         found = bizmin->btrv(ops::op::kGetNext, &batch, 0, key))
        AddCharge(batch.charge, batch.sarzstip == 1 ? 1.0 : batch.menny);
}

void DropUnheldTetelRows(TSideLists& lists, TItems& items, int count)
{
    TSideLists kept;
    std::map<uint32_t, uint32_t> renumbered;
    for (int i = 0; i < count; ++i) {
        TItemImage& item = items[size_t(i)];
        const TTetelRow row(lists, item.sideList);
        if (row.IsNone()) {
            item.sideList = 0;
            continue;
        }
        auto [place, added] = renumbered.try_emplace(row.Handle(), uint32_t(kept.size() + 1));
        if (added)
            kept.push_back(std::move(row.Lists()));
        item.sideList = place->second;
    }
    lists = std::move(kept);
}

} // namespace vouchers
