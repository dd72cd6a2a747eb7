// A bank's transfer file format: the records of one run, values in, bytes out.
// The run opens the file, writes Header(), the Item() of every transfer that
// was not refused, then Trailer(), which carries the file's end mark.
#pragma once

#include "app/banking/transferfiles/TransferOrder.h"

#include <memory>

class TransferFormat {
public:
    explicit TransferFormat(TransferRun run) : run_(std::move(run)) {}
    virtual ~TransferFormat() = default;

    virtual TransferRecord Header() { return {}; }
    // A refused transfer leaves the running counts and totals as they were.
    virtual TransferRecord Item(const TransferOrder& order) = 0;
    virtual QByteArray Trailer() { return {}; }

protected:
    const TransferRun& Run() const { return run_; }
    // The value date, or blanks when `utalfizhat` is off.
    QByteArray ValueDateOrBlanks(const TransferOrder& order) const;

private:
    TransferRun run_;
};

// The file format of a mode of "Utalások módja" (1 to 16); null for the printed order.
std::unique_ptr<TransferFormat> MakeTransferFormat(int mode, TransferRun run);

// The end mark the file formats of modes 1, 2, 3 and 7 close with.
inline constexpr char kFileEnd = 26;
