// "Nyitott tételek listája" (FKV11, FKV11DEV in the currency mode): the open
// invoices or the unreferenced advances of customers or suppliers, written
// by TOpenItemsListing.
#pragma once

#include "app/frames/listings/TListingForm.h"
#include "app/picklists/codepick/TCodePick.h"

#include <memory>

class QPushButton;
class TRadioGroup;
class TSuperIO;

namespace receivables {

class TNyitott : public listings::TListingForm {
    Q_OBJECT
public:
    TNyitott(QWidget* owner, bool currencyMode);
    ~TNyitott() override;

    TSuperIO* tolugyfel = nullptr;
    TSuperIO* TelepChar = nullptr;
    TSuperIO* SioTol = nullptr;
    TSuperIO* SioIg = nullptr;
    QPushButton* fizhatido = nullptr;
    TSuperIO* SioFiz = nullptr;
    TRadioGroup* kp = nullptr;
    TRadioGroup* VevoSzallito = nullptr;
    TXCheckGroup* XLVFSzla = nullptr;
    TRadioGroup* Vezinfo = nullptr;
    TRadioGroup* BizAzonMod = nullptr;

    enum TSwitch { SumRows = 0 };

    bool CurrencyMode() const { return currencyMode_; }
    // The accounts of the chosen side, all checked.
    void LoadAccounts();

protected:
    std::unique_ptr<listings::TListingWork> PrepareRun() override;

private:
    bool currencyMode_;
    std::unique_ptr<TTopMan> man_;
    picklists::TCodePick* partnerPick_ = nullptr;
};

QWidget* CreateNyitott(QWidget* owner);
QWidget* CreateNyitottDev(QWidget* owner);

} // namespace receivables
