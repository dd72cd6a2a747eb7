// Raiffeisen Express (mode 11): one 248-character record per transfer, for
// supplier and customer runs alike.
#pragma once

#include "app/banking/transferfiles/TransferFormat.h"

class RaiffeisenExpressFormat : public TransferFormat {
public:
    using TransferFormat::TransferFormat;
    TransferRecord Item(const TransferOrder& order) override;
};
