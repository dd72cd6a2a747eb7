/*
 * Passes vouchers to a saver function installed at run time, and cuts long line lists into
 * vouchers of permitted size.
 */
#include "app/stock/boxwork/rules/BoxVouchers.h"

#include "base/core/Exceptions.h"
#include "base/core/TRst.h"

#include <utility>

namespace stock {

namespace {

TBoxVoucherSaver& Installed()
{
    // Created on first use, so installing works at any point of the start-up.
    static TBoxVoucherSaver saver;
    return saver;
}

} // namespace

void SetBoxVoucherSaver(TBoxVoucherSaver saver) { Installed() = std::move(saver); }

QStringList SaveBoxVouchers(TTopMan& man, std::vector<TBoxVoucher>& vouchers)
{
    if (!Installed())
        throw EBorvikaException(Tr(QStringLiteral("rsSaveError=Adat rögzítési hiba")));
    return Installed()(man, vouchers);
}

void AppendInVouchers(std::vector<TBoxVoucher>& vouchers, const TBoxVoucher& pattern,
                      const std::vector<TBoxVoucherLine>& lines)
{
    // 600 lines give vouchers of 255, 255 and 90 lines; no lines add no voucher.
    for (size_t first = 0; first < lines.size(); first += kLinesPerBoxVoucher) {
        TBoxVoucher voucher = pattern;
        const size_t last = std::min(lines.size(), first + kLinesPerBoxVoucher);
        voucher.lines.assign(lines.begin() + std::ptrdiff_t(first), lines.begin() + std::ptrdiff_t(last));
        vouchers.push_back(std::move(voucher));
    }
}

} // namespace stock
