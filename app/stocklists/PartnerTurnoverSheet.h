// The sheets of the stock turnover by partner (KESZ14): the detail sheet
// of the chosen direction with article subtotals, its summary per article
// and, for the collector trees, a sheet per first-level member.
#pragma once

#include "app/frames/listings/TListingForm.h"
#include "app/stocklists/rules/PartnerTurnover.h"

#include <QStringList>

namespace stocklists {

struct TPartnerTurnoverParams {
    QByteArray partner;  // 6 characters
    TPartnerScope scope = TPartnerScope::Partner;
    bool receipts = false;  // "&Beszállítás", else "&Kiszállítás"
    TPartnerTurnoverScanParams scan;
    QString fromText, toText;  // the period as the window shows it
    QStringList texts;         // the lines of keszv14
    int quantityDecimals = 0;
};

class TPartnerTurnoverSheet : public listings::TListingWork {
public:
    explicit TPartnerTurnoverSheet(TPartnerTurnoverParams params) : params_(std::move(params)) {}
    void Execute(listings::TListingRun& run) override;

private:
    TPartnerTurnoverParams params_;
};

} // namespace stocklists
