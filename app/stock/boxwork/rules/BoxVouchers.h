// The stock vouchers the work on location boxes posts (put-away, the
// re-arrangement's take-out and put-in): each line carries the box the
// voucher save books it on. The saving lives below this folder (the voucher
// engine); the start-up installs it here.
#pragma once

#include "base/core/TPrfStdDates.h"

#include <QByteArray>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

class TTopMan;

namespace stock {

// A voucher holds at most this many lines.
inline constexpr int kLinesPerBoxVoucher = 255;

struct TBoxVoucherLine {
    QByteArray article;  // 8
    double quantity = 0;
    int32_t box = 0;
    Date3 date{};        // the line's own date; zero for none
};

struct TBoxVoucher {
    uint8_t type = 12;
    uint16_t movement = 0;
    QByteArray partner;    // 6
    QByteArray warehouse;  // 6, the header's warehouse
    bool dated = false;    // every header date is date, else the day's defaults
    PackedDate date{};
    QByteArray prefix;     // numbers the voucher when not blank, else the type's mask
    std::vector<TBoxVoucherLine> lines;
};

// Saves the vouchers in one transaction and gives their numbers (trimmed),
// in order. A voucher refused raises EBorvikaException with nothing written.
using TBoxVoucherSaver = std::function<QStringList(TTopMan& man, std::vector<TBoxVoucher>& vouchers)>;
void SetBoxVoucherSaver(TBoxVoucherSaver saver);
// Raises when no saver is installed.
QStringList SaveBoxVouchers(TTopMan& man, std::vector<TBoxVoucher>& vouchers);

// The lines cut into vouchers of at most kLinesPerBoxVoucher lines, each a
// copy of the pattern's header.
void AppendInVouchers(std::vector<TBoxVoucher>& vouchers, const TBoxVoucher& pattern,
                      const std::vector<TBoxVoucherLine>& lines);

} // namespace stock
