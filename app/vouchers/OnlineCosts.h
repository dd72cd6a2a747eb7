// On-line cost layers (ONKLTG): a purchase opens a layer of its article,
// the issues after it are costed from it by the on-line cost voucher of
// their voucher (type 0, etip 24, the same number and date), whose rows
// point to their layer (onkltg). What one layer was consumed is carried,
// at its unit cost, into the next layer of the article.
#pragma once

#include "base/core/TPrfStdDates.h"

#include <cstdint>

class TTopFile;

namespace vouchers {

constexpr uint8_t kOnlineCost = 24;  // etip of the on-line cost voucher

// What the cost rows of the layer issued (their source rows' quantities
// by direction and article factor, negated); a voided cost row or source
// row issued nothing.
double LayerConsumption(int32_t layer, const char (&article)[8], TTopFile* biztet, TTopFile* mozgas,
                        TTopFile* ctorzs);
// Carries what is left of the layer into the next layer of its article,
// and so on to its last one, revaluing each layer's cost rows at its unit
// cost. Raises ETranException when a record cannot be written.
void UpdateCostLayers(int32_t layer, TTopFile* onkltg, TTopFile* biztet, TTopFile* mozgas, TTopFile* ctorzs);

} // namespace vouchers
