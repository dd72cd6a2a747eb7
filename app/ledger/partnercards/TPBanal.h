// "Partner szerinti bizonylat analitika" (FKV93): the vouchers of the ticked
// types over a posting-date range by partner, optionally of one job number.
// The list itself is TVouchersByPartner.
#pragma once

#include "app/frames/listings/TListingForm.h"
#include "app/picklists/codepick/TCodePick.h"

#include <memory>

class QCheckBox;
class TBizTipBox;
class TSuperIO;
class TTopMan;

namespace ledger {


class TPBanal : public listings::TListingForm {
    Q_OBJECT
public:
    explicit TPBanal(QWidget* owner);
    ~TPBanal() override;

    TBizTipBox* BizTip;
    TSuperIO* TolDat;
    TSuperIO* IgDat;
    TSuperIO* munkaszamedit;
    QCheckBox* tetelek;
    QCheckBox* noteszlap;
    QCheckBox* osszesit;

    bool munkaszameditXExit();
    // "Minden bizonylat" and "Semelyik bizonylat".
    void TickAllTypes(bool ticked);

protected:
    std::unique_ptr<listings::TListingWork> PrepareRun() override;

private:
    TTopMan* man_ = nullptr;
    picklists::TCodePick* jobPick_ = nullptr;
};

QWidget* CreatePBanal(QWidget* owner);

} // namespace ledger
