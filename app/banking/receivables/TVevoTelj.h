// "VevoTelj" (FKV75): how customers pay their transfer invoices, analytic
// or synthetic, written by TPaymentPerformanceListing.
#pragma once

#include "app/frames/listings/TListingForm.h"
#include "app/picklists/codepick/TCodePick.h"

#include <memory>

class QLabel;
class TRadioGroup;
class TSuperIO;

namespace receivables {

class TVevoTelj : public listings::TListingForm {
    Q_OBJECT
public:
    explicit TVevoTelj(QWidget* owner);
    ~TVevoTelj() override;

    TSuperIO* Partner = nullptr;
    QLabel* PartnerName = nullptr;
    TRadioGroup* FeldolgozMod = nullptr; // "Analitikus", "Szintetikus"
    TSuperIO* DatTol = nullptr;
    TSuperIO* DatIg = nullptr;

    enum TSwitch { PartnerTip = 0 }; // "&Gyűjtő"

protected:
    std::unique_ptr<listings::TListingWork> PrepareRun() override;

private:
    // Shows the typed partner's name; a missing one is reported.
    bool CheckPartner();

    std::unique_ptr<TTopMan> man_;
    picklists::TCodePick* partnerPick_ = nullptr;
};

QWidget* CreateVevoTelj(QWidget* owner);

} // namespace receivables
