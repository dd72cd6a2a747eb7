// What a partner bought in the business year: the net values of its valid
// sales invoices, at the counter and on account.
#pragma once

#include <QByteArray>

class TTopFile;

namespace vouchers {

// The partner code is 6 characters, blank padded.
double PartnerYearlyPurchases(TTopFile& bizfej, const QByteArray& partner);

} // namespace vouchers
