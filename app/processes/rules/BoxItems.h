// The items a box lists: read in the box's order, each shown as its chain's
// root, with the filters of the process manager's item lists.
#pragma once

#include "app/processes/rules/ItemBlocks.h"
#include "schema/records/PROFEJ.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class TTopFile;

namespace processes {

// A fulfilment-date filter: both ends are date-times (days since
// 1899-12-30 with the time as the fraction), each included.
struct TFulfilmentPeriod {
    double from = 0;
    double to = 0;
};

struct TBoxLoadOptions {
    // The window selects an item for a caller: every status is listed.
    bool itemSelection = false;
    // "Feldolgozott tételek": accepted, rejected and erroneous items too.
    bool processedItems = false;
    // "Szűrés teljesítés dátumra", for one load.
    std::optional<TFulfilmentPeriod> period;
};

// Fills a block's caption, texts and image from its item.
using TRowTextFiller = std::function<void(TItemBlock&)>;

// The list that shows a box of the kind.
TItemList ListOfBox(uint8_t boxKind);

// Whether a box of the kind lists an item of the kind and status.
bool BoxListsItem(uint8_t boxKind, uint16_t itemKind, uint8_t status, const TBoxLoadOptions& options);

// The items of the box in the box's order (kind, then id), each as shown
// (documents and vouchers as their chain's root with their own head, a
// stock alert by its head), with the position of its own record; then
// sorted by caption. protet walks the box, chains reads the roots. Every
// row is given to fillRow, when there is one. A walk the engine refuses
// raises EBorvikaException "Status n hiba! (PROTET.EAZON=id)" with the last
// item read.
std::vector<TItemBlock> LoadBoxItems(TTopFile* protet, TTopFile* chains, const schema::PROFEJ_Record& box,
                                     const TBoxLoadOptions& options, const TRowTextFiller& fillRow);

} // namespace processes
