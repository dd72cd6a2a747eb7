// The voucher analytics (list FKV9): the voucher headers of the chosen types
// in a date range, type after type, one row of fifteen header columns each,
// optionally with the item lines and the texts of the extension record.
// Three orders: by recording date or by voucher date within each type, or
// in the order of entry (by filing number, or the physical order when
// filing numbers are not kept). The parameters are a copy taken from the
// window when the run starts.
#pragma once

#include "app/frames/listings/TListingForm.h"

#include <QStringList>

#include <array>
#include <cstdint>

namespace ledger {

enum class TAnalyticsOrder { ByRecordingDate = 0, ByVoucherDate, ByEntry };

constexpr int kVoucherTypeCount = 15;

struct TAnalyticsParams {
    std::array<bool, kVoucherTypeCount> types{};
    std::array<uint8_t, 3> from{}; // year in century, month, day
    std::array<uint8_t, 3> to{};
    TAnalyticsOrder order = TAnalyticsOrder::ByVoucherDate;
    bool items = false;         // "&Részletes adat"
    bool extensionTexts = false; // "&Noteszlap"
    bool filingNumbers = false; // the system parameter "iktatószám"
    QStringList texts;          // the list text lines
};

class TVoucherAnalytics : public listings::TListingWork {
public:
    explicit TVoucherAnalytics(TAnalyticsParams params) : params_(std::move(params)) {}
    void Execute(listings::TListingRun& run) override;

private:
    TAnalyticsParams params_;
};

} // namespace ledger
