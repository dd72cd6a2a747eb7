// "ÁFA karton" (FKV16): the VAT card of a customer or a supplier VAT
// account over a posting- or fulfilment-date range,
// with the settled supplier invoices on a further sheet. The card itself is TVatCard.
#pragma once

#include "app/frames/listings/TListingForm.h"
#include "app/picklists/codepick/TCodePick.h"

class TRadioGroup;
class TSuperIO;
class TTopMan;

namespace ledger {

class TAfaKart : public listings::TListingForm {
    Q_OBJECT
public:
    explicit TAfaKart(QWidget* owner);

    // "S&zállító" (0, the default) or "&Vevő" (1).
    TRadioGroup* CardKind;
    TSuperIO* fszamla;
    TSuperIO* SioTol;
    TSuperIO* SioIg;
    TSuperIO* HalmozasTol;
    TSuperIO* HalmozasIg;

    // The account field takes the kind's VAT account and its name.
    void CardKindClick();
    bool fszamlaXExit();
    // Of "Sorszám", "Iktatószám" and "Idegen azonosító" only the first on stays on.
    void kapcsolokClick();
    void BtnListaClick();

protected:
    std::unique_ptr<listings::TListingWork> PrepareRun() override;

private:
    TTopMan* man_ = nullptr;
    picklists::TCodePick* accountPick_ = nullptr;
};

QWidget* CreateAfaKart(QWidget* owner);

} // namespace ledger
