// "Pénztár és bank jelentés" (FKV67): the cash or the bank report of one
// cash or bank account over a posting-date range, in the home currency or
// in the vouchers' foreign currency. The report itself is TCashReport.
#pragma once

#include "app/frames/listings/TListingForm.h"
#include "app/picklists/codepick/TCodePick.h"

class QSpinBox;
class TRadioGroup;
class TSuperIO;
class TTopMan;

namespace ledger {

// The switches of the window, by their index.
enum TCashSwitch { CashBroughtForward = 0, CashDetailed };

class TPenztarForm : public listings::TListingForm {
    Q_OBJECT
public:
    explicit TPenztarForm(QWidget* owner);

    TRadioGroup* RGTipus;
    TRadioGroup* RGDeviza;
    TSuperIO* fszamla;
    TSuperIO* SioTol;
    TSuperIO* SioIg;
    QSpinBox* SpinEdit;

    // The report type's account (the system parameter "pénztár" or "bank")
    // replaces the field unless the field holds it or one of its sub-accounts.
    void RGTipusClick();
    bool fszamlaXExit();
    void BtnListaClick();

protected:
    std::unique_ptr<listings::TListingWork> PrepareRun() override;

private:
    void ShowAccountName();

    TTopMan* man_ = nullptr; // the window's own, for the checks and the list
    picklists::TCodePick* accountPick_ = nullptr;
};

QWidget* CreatePenztarForm(QWidget* owner);

} // namespace ledger
