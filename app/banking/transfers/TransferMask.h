// The print mask of the printed transfer order ("utal.wms") a new company
// starts with: form "Átutalás" with the ordering party, the beneficiary,
// the amount and the note lines the transfer run fills.
#pragma once

#include <QString>

namespace transfers {

// Creates the mask file at path from the template folder's MASZK.WMS (any
// file there is replaced) and writes the form; raises on failure.
void WriteDefaultTransferMask(const QString& templateFolder, const QString& path);

} // namespace transfers
