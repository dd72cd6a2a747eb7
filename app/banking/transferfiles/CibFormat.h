// CIB (mode 3): a header, one item per transfer and a trailer, 360 characters each.
#pragma once

#include "app/banking/transferfiles/TransferFormat.h"

class CibFormat : public TransferFormat {
public:
    using TransferFormat::TransferFormat;
    TransferRecord Header() override;
    TransferRecord Item(const TransferOrder& order) override;
    QByteArray Trailer() override;

private:
    int count_ = 0;
    double sum_ = 0;
};
