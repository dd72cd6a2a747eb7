// OTP Bank (mode 8): Header() is the one record of the "C" file, the ordering
// account; the items, 178 characters each, go into the "T" file of the same number.
#pragma once

#include "app/banking/transferfiles/TransferFormat.h"

class OtpFormat : public TransferFormat {
public:
    using TransferFormat::TransferFormat;
    TransferRecord Header() override;
    TransferRecord Item(const TransferOrder& order) override;
};
