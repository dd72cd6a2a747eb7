// What the stamps of an item's store draw from: the registry item, and for a
// voucher item its voucher, the voucher's rows and the cash vouchers that
// paid it.
#pragma once

#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "schema/records/PROTET.h"

#include <cstdint>
#include <vector>

class TTopFile;

namespace processes {

struct TStoreItem {
    int32_t itemId = -1;  // -1: none loaded
    schema::PROTET_Record item{};
    schema::BIZFEJ_Record voucher{};
    std::vector<schema::BIZTET_Record> rows;
    std::vector<schema::BIZFEJ_Record> payments;
};

struct TStoreItemFiles {
    TTopFile* protet = nullptr;
    TTopFile* bizfej = nullptr;
    TTopFile* biztet = nullptr;
};

// Clears data and loads the item (-1 loads nothing). A missing item leaves
// the id -1; a missing voucher leaves rows and payments empty. The payments
// of a customer or supplier invoice are the cash receipts and payments
// (kinds 7 and 8) that refer to it.
void LoadStoreItem(const TStoreItemFiles& files, int32_t itemId, TStoreItem& data);

} // namespace processes
