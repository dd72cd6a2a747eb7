// "Adatbázis elemzés" (BIZREC03): the checks of the year's voucher files,
// ticked in "Ellenőrzések", and "Törölve", offered to user 0 only. The
// listing is TVoucherFileCheck.
#pragma once

#include "app/frames/listings/TListingForm.h"

class QCheckBox;

namespace ledger::checks {

class TBizElemzesForm : public listings::TListingForm {
    Q_OBJECT
public:
    explicit TBizElemzesForm(QWidget* owner);

    QCheckBox* ChkDel;

protected:
    std::unique_ptr<listings::TListingWork> PrepareRun() override;
};

QWidget* CreateBizElemzesForm(QWidget* owner);

} // namespace ledger::checks
