// MultiCash (modes 5, 9, 10, 13, 14, 15): a stream of 355-character records
// without line ends; the header, which sums the run, comes first, so the
// items are kept until the end of the run.
#pragma once

#include "app/banking/transferfiles/TransferFormat.h"

class MultiCashFormat : public TransferFormat {
public:
    // namesFile: the header carries the file's name (ING Barings, COMMERZBANK).
    MultiCashFormat(TransferRun run, bool namesFile);
    // Answers no bytes: the item is kept for Trailer().
    TransferRecord Item(const TransferOrder& order) override;
    // The header and the kept items.
    QByteArray Trailer() override;

private:
    bool namesFile_;
    QByteArray items_;
    int count_ = 0;
    double sum_ = 0;
};
