/*
 * Keeps the side lists of voucher items reachable by handle and fills them from the stored side
 * rows. A handle is a one-based index into the voucher's lists, so it survives their growth,
 * whereas a reference obtained through it may not. Load rebuilds a companion from the files with
 * the help of AddCharge and SerialsOf. DropUnheldTetelRows compacts the lists and rewrites the
 * items' handles, after which handles kept elsewhere are out of date.
 */
#include "app/vouchers/TetelRow.h"

#include "app/vouchers/RecordOps.h"
#include "schema/records/BIZMIN.h"
#include "schema/records/BIZTET.h"
#include "schema/records/BIZVAR.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace vouchers {

TTetelRow TTetelRow::Create(TSideLists& lists)
{
    lists.emplace_back();
    // The size after the append is the handle: the third list gets 3 and sits at index 2.
    return TTetelRow(lists, uint32_t(lists.size()));
}

// The range is checked only here; Lists indexes without a test, so IsNone must be asked first.
TTetelRow::TTetelRow(TSideLists& lists, uint32_t handle)
    : lists_(&lists), handle_(handle <= lists.size() ? handle : 0)
{
}

bool TTetelRow::AddCharge(const char (&charge)[15], double quantity) const
{
    std::vector<TBatchEntry>& batches = Lists().batches;
    // All 15 bytes are compared, padding included; on a match the quantity already held stays.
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
    // Without boxes, or when the row is not stored, the companion keeps the box it had.
    if (withBoxes) {
        schema::BIZTET_Record row{};
        if (ops::ReadEqual(&biztet, 0, rowKey, kRowKeyLength, row))
            side.box = row.lokazon;
    }
    side.components.clear();
    schema::BIZVAR_Record component{};
    uint8_t key[255] = {};
    std::memcpy(key, rowKey, kRowKeyLength);
    // The key is the row's prefix followed by zeros, so the first read lands on the row's first
    // component; the walk ends at the first record with other leading bytes.
    for (bool found = bizvar.btrv(ops::op::kGetGreaterOrEqual, &component, 0, key);
         found && std::memcmp(&component, rowKey, kRowKeyLength) == 0;
         found = bizvar.btrv(ops::op::kGetNext, &component, 0, key)) {
        // The stored number stays: the batch rows name their line by it.
        TComponentEntry entry{};
        entry.sor = component.komp;
        std::memcpy(entry.kckod, component.kckod, sizeof entry.kckod);
        entry.menny = component.menny;
        entry.ar = component.ar;
        entry.oszto = component.oszto;
        std::memcpy(entry.azon, component.azon, sizeof entry.azon);
        std::memcpy(entry.leiras, component.leiras, sizeof entry.leiras);
        side.components.push_back(entry);
    }
    side.componentSerials.clear();
    side.batches.clear();
    if (!bizmin)
        return;
    schema::BIZMIN_Record batch{};
    std::memset(key, 0, sizeof key);
    std::memcpy(key, rowKey, kRowKeyLength);  // component 0: the item itself, then its component lines
    for (bool found = bizmin->btrv(ops::op::kGetGreaterOrEqual, &batch, 0, key);
         found && std::memcmp(&batch, rowKey, kRowKeyLength) == 0;
         found = bizmin->btrv(ops::op::kGetNext, &batch, 0, key)) {
        const double quantity = batch.sarzstip == 1 ? 1.0 : batch.menny;
        if (batch.komp == 0) {
            AddCharge(batch.charge, quantity);
            continue;
        }
        // The components must be loaded before this: a batch row finds its line by komp, and one
        // without a matching line is skipped.
        const auto line = std::find_if(side.components.begin(), side.components.end(),
                                       [&](const TComponentEntry& held) { return held.sor == batch.komp; });
        if (line != side.components.end()) {
            std::vector<TBatchEntry>& serials = SerialsOf(*line);
            if (std::none_of(serials.begin(), serials.end(), [&](const TBatchEntry& held) {
                    return std::memcmp(held.charge, batch.charge, sizeof held.charge) == 0;
                })) {
                TBatchEntry entry{};
                std::memcpy(entry.charge, batch.charge, sizeof entry.charge);
                entry.menny = quantity;
                serials.push_back(entry);
            }
        }
    }
}

std::vector<TBatchEntry>& TTetelRow::SerialsOf(TComponentEntry& line) const
{
    std::vector<std::vector<TBatchEntry>>& tables = Lists().componentSerials;
    // With two tables present, a line without a valid handle gets the third and handle 3. Adding a
    // table may move the others, so a returned reference must not be kept across a call for
    // another line.
    if (line.serials == 0 || line.serials > tables.size()) {
        tables.emplace_back();
        line.serials = uint32_t(tables.size());
    }
    return tables[line.serials - 1];
}

const std::vector<TBatchEntry>* ComponentSerials(const TItemSideList& side, const TComponentEntry& line)
{
    return line.serials != 0 && line.serials <= side.componentSerials.size() ? &side.componentSerials[line.serials - 1]
                                                                              : nullptr;
}

// Items from count on keep their old handles, so count must cover each item whose lists are still
// needed.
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
        // Handles 3, 1, 3 over three lists become 1, 2, 1, and list 2 is dropped. The map lets a
        // shared list be moved only once.
        auto [place, added] = renumbered.try_emplace(row.Handle(), uint32_t(kept.size() + 1));
        if (added)
            kept.push_back(std::move(row.Lists()));
        item.sideList = place->second;
    }
    // Replaced only after the loop, because the old handles are checked against the old size until
    // then.
    lists = std::move(kept);
}

} // namespace vouchers
