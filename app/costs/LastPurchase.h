// The last purchase of an article as "Cikk információ" shows it: among the
// article's rows of incoming invoices, incoming cash vouchers and incoming
// delivery notes that are no bookings, the newest one bought from a partner
// that is neither a warehouse nor a plant nor the own company.
#pragma once

#include "schema/records/BIZTET.h"

#include <QByteArray>

class TTopMan;

namespace costs {

// False when the article has no such row. ownPartner is the own company's
// partner code (6 characters).
bool FindLastPurchase(TTopMan& man, const char (&article)[8], const QByteArray& ownPartner,
                      schema::BIZTET_Record& latest);

} // namespace costs
