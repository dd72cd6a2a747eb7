// "atutal.txt" of modes 1 and 2: one 291-character record per transfer.
#pragma once

#include "app/banking/transferfiles/TransferFormat.h"

class AtutalFormat : public TransferFormat {
public:
    using TransferFormat::TransferFormat;
    TransferRecord Item(const TransferOrder& order) override;
    QByteArray Trailer() override;
};
