// "Partner analitika" (FKV91): the vouchers of a range of partners by the
// ticked voucher types over a posting-date range, optionally of one job
// number. The list itself is TPartnerVouchers.
#pragma once

#include "app/frames/listings/TListingForm.h"
#include "app/picklists/codepick/TCodePick.h"

#include <memory>

class QCheckBox;
class TBizTipBox;
class TSuperIO;
class TTopMan;

namespace ledger {

class TPAnal : public listings::TListingForm {
    Q_OBJECT
public:
    explicit TPAnal(QWidget* owner);
    ~TPAnal() override;

    TBizTipBox* BizTip;
    TSuperIO* tolugyf;
    TSuperIO* igugyf;
    TSuperIO* TolDat;
    TSuperIO* IgDat;
    TSuperIO* munkaszamedit;
    QCheckBox* tetelek;
    QCheckBox* noteszlap;
    QCheckBox* cikknev;

    bool tolugyfXExit();
    bool igugyfXExit();
    bool munkaszameditXExit();
    void BtnListaClick();
    // "Minden bizonylat" and "Semelyik bizonylat".
    void TickAllTypes(bool ticked);

protected:
    std::unique_ptr<listings::TListingWork> PrepareRun() override;

private:
    bool PartnerExists(TSuperIO* field);

    TTopMan* man_ = nullptr;
    picklists::TCodePickTable picks_;
};

QWidget* CreatePAnal(QWidget* owner);

} // namespace ledger
