// "Tárgyi eszköz lista adóbevalláshoz" (ESZK11): the movement schedule of
// the business year by ledger account, totals only or with a row per asset.
#pragma once

#include "app/frames/listings/TListingForm.h"

class TRadioGroup;

namespace assets {

class TTAEAdo : public listings::TListingForm {
    Q_OBJECT
public:
    explicit TTAEAdo(QWidget* owner);

    TRadioGroup* RadioGroup;   // "Paraméterek"
    TRadioGroup* KartonTipus;  // "Karton típus"

protected:
    std::unique_ptr<listings::TListingWork> PrepareRun() override;
};

QWidget* CreateTAEAdo(QWidget* owner);

} // namespace assets
