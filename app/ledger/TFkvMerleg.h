// "Főkönyvi kivonat mérleg-eredmény" (FKV18): the trial balance over a
// posting-date range with three switches. The listing is TTrialBalance.
#pragma once

#include "app/frames/listings/TListingForm.h"

class TSuperIO;

namespace ledger {

class TFkvMerleg : public listings::TListingForm {
    Q_OBJECT
public:
    explicit TFkvMerleg(QWidget* owner);

    TSuperIO* SioTol;
    TSuperIO* SioIg;

protected:
    std::unique_ptr<listings::TListingWork> PrepareRun() override;
};

QWidget* CreateFkvMerleg(QWidget* owner);

} // namespace ledger
