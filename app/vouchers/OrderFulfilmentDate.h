// The later change of a customer order's fulfilment date: the order's
// header and the outgoing delivery notes its rows were delivered on (the
// order-row links the fulfilment writes) take the new date together, in one
// transaction, and only while the stored order is the one the user sees.
#pragma once

#include "app/vouchers/VoucherImage.h"

#include <QString>

class TTopMan;

namespace vouchers {

// shown is the order as the window read it; a stored header that differs
// from it gives "Másik felhasználó által módosítva lett" in error and
// changes nothing, as does any failed write. On success shown holds the
// stored header with the new date.
bool ChangeOrderFulfilmentDate(TTopMan& man, THeader& shown, const uint8_t (&date4)[4], QString& error);

} // namespace vouchers
