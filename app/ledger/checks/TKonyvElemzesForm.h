// "Könyvelés ellenőrzés" (FKV62): the posting check over the business year's
// items, no parameters. The listing is TPostingCheck.
#pragma once

#include "app/frames/listings/TListingForm.h"

namespace ledger::checks {

class TKonyvElemzesForm : public listings::TListingForm {
    Q_OBJECT
public:
    explicit TKonyvElemzesForm(QWidget* owner);

protected:
    std::unique_ptr<listings::TListingWork> PrepareRun() override;
};

QWidget* CreateKonyvElemzesForm(QWidget* owner);

} // namespace ledger::checks
