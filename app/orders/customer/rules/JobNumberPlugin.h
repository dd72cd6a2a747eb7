// The job number the optional "Resgoban" plug-in gives a customer order's
// items, asked just before the order is written (its number assigned).
#pragma once

#include "app/vouchers/VoucherImage.h"

#include <QByteArray>

#include <optional>

class TTopFile;

namespace orders {

// The 12-character job number the plug-in's MuszamGen answers for the
// order's number; none without the plug-in or the export, and none for an
// empty answer (the typed job numbers stay). muszam answers the plug-in's
// look-ups.
std::optional<QByteArray> OrderJobNumber(const vouchers::THeader& order, TTopFile& muszam);

} // namespace orders
