// What the companion voucher and the on-line cost posting share with their
// callers.
#pragma once

namespace vouchers {

// The gross amount less its VAT, the VAT taken to the nearest whole unit.
double NetOfVat(double gross, double rate);

} // namespace vouchers
