// "Devizában nyilvántartás létrehozása" (ALTTET): rebuilds the year's
// currency copies (TCurrencyCopy) with one button and a progress bar; the
// run shows no sheet.
#pragma once

#include "app/frames/listings/TListingForm.h"

namespace ledger {

class TAltDeviza : public listings::TListingForm {
    Q_OBJECT
public:
    explicit TAltDeviza(QWidget* owner);

protected:
    std::unique_ptr<listings::TListingWork> PrepareRun() override;
};

QWidget* CreateAltDeviza(QWidget* owner);

} // namespace ledger
