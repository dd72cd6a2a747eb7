// "Összerendelés ellenőrzés" (ELIS02): the goods receipts of a period with
// the cost items assigned to them, the costs by kind in columns
// (costs/CostAssignment). Without the parameter file, or with too many
// cost articles, nothing is listed and the window closes.
#pragma once

#include "app/frames/listings/TListingForm.h"

class TSuperIO;

namespace ledger::jobs {

class TKtgForm : public listings::TListingForm {
    Q_OBJECT
public:
    explicit TKtgForm(QWidget* owner);

    TSuperIO* DatTol;
    TSuperIO* DatIg;

protected:
    std::unique_ptr<listings::TListingWork> PrepareRun() override;
    void RunEnded() override;
};

QWidget* CreateKtgForm(QWidget* owner);

} // namespace ledger::jobs
