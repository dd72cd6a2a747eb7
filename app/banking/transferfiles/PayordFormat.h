// "PAYORDDO" (modes 4, 12 and 16): one 939-character record per transfer.
#pragma once

#include "app/banking/transferfiles/TransferFormat.h"

class PayordFormat : public TransferFormat {
public:
    using TransferFormat::TransferFormat;
    TransferRecord Item(const TransferOrder& order) override;
};
