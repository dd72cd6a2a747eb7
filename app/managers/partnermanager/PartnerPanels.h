// The two panels under the partner list: the address and the foreign id.
#pragma once

#include "schema/records/UGYFEL.h"

#include <QString>

namespace partnermanager {

// Postal code, city and street as "1111 City, Street"; empty when the
// partner has none of the three.
QString AddressText(const schema::UGYFEL_Record& partner);
// "Idegen azonosító: " and the foreign id.
QString ForeignIdText(const schema::UGYFEL_Record& partner);

} // namespace partnermanager
