// The companion of one item row: what the row's fixed record cannot hold,
// its component lines, its batch and serial numbers and its storage box,
// kept in the voucher's side lists (the lists the saver takes). An item
// image and a grid row hold only its handle (n is the list at n - 1, 0 is
// none), never a pointer, so rows can be copied, moved and compacted freely.
#pragma once

#include "app/vouchers/VoucherImage.h"

#include <cstdint>
#include <vector>

class TTopFile;

namespace vouchers {

class TTetelRow {
public:
    // A new, empty companion at the end of the lists.
    static TTetelRow Create(TSideLists& lists);
    // The companion of a handle; 0 or a handle past the lists is none.
    TTetelRow(TSideLists& lists, uint32_t handle);

    bool IsNone() const { return handle_ == 0; }
    uint32_t Handle() const { return handle_; }
    // Only of a companion that is not none.
    TItemSideList& Lists() const { return (*lists_)[handle_ - 1]; }

    // A batch or serial number is held once: a number the companion has
    // already is not added again (false).
    bool AddCharge(const char (&charge)[15], double quantity) const;
    // The stored side rows of the voucher's item line: its components
    // (BIZVAR), its own batch and serial numbers (BIZMIN, component 0; a
    // serial number counts one piece) and, with boxes, the stored row's box.
    void Load(TTopFile& biztet, TTopFile& bizvar, TTopFile* bizmin, const THeader& header, uint8_t line,
              bool withBoxes) const;
    // The serial table of one of its component lines, made (and the line
    // given its handle) when the line has none.
    std::vector<TBatchEntry>& SerialsOf(TComponentEntry& line) const;

private:
    TSideLists* lists_;
    uint32_t handle_;
};

// The serial table of a component line of the side list; none when the
// line has none.
const std::vector<TBatchEntry>* ComponentSerials(const TItemSideList& side, const TComponentEntry& line);

// The companions of the lists that none of the first count items holds are
// dropped, the others kept with their items' handles renumbered.
void DropUnheldTetelRows(TSideLists& lists, TItems& items, int count);

} // namespace vouchers
