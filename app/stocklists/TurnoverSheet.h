// The sheet of "Áruforgalmi elemzés" (ELIS01): a total row per stock article
// (opening, purchased and sold quantity, unit price, the average purchase
// and sales prices and their difference), in the detailed form a page per
// article with its items above the total. The run is TTurnoverRun.
#pragma once

#include "app/frames/listings/TListingForm.h"
#include "app/stocklists/rules/TurnoverAnalysis.h"

#include <QStringList>

namespace stocklists {

struct TTurnoverSheetParams {
    TTurnoverParams run;
    bool detailed = false;
    bool byPartner = false;  // "Partnerek szerint"
    QStringList texts;  // the lines of ELIS01
    int quantityDecimals = 0;
};

class TTurnoverSheet : public listings::TListingWork {
public:
    explicit TTurnoverSheet(TTurnoverSheetParams params) : params_(std::move(params)) {}
    void Execute(listings::TListingRun& run) override;

private:
    TTurnoverSheetParams params_;
};

} // namespace stocklists
