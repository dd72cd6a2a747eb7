// The voucher print of the voucher windows: the print image of a stored
// voucher laid out over the mask the system parameters name for its type
// ("wszmaszk" and the type), shown in "Számla".
#pragma once

#include "app/vouchers/VoucherImage.h"

#include <memory>

class QWidget;
class TBiz;

class TSzamla {
public:
    // The print image of the voucher whose key the header holds, with the
    // mask of its type; nullptr when the header is not stored.
    static std::unique_ptr<TBiz> MakeImage(const vouchers::THeader& header);
    // Builds the image and shows it in the print form; false when the
    // voucher or its mask is missing (the form has said why).
    static bool Print(QWidget* owner, const vouchers::THeader& header);
};
