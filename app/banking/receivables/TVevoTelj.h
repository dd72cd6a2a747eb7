// "VevoTelj" (FKV75): how customers pay their transfer invoices, analytic
// or synthetic, written by TPaymentPerformanceListing.
#pragma once

#include "app/frames/listings/TListingForm.h"

#include <memory>

class QLabel;
class TRadioGroup;
class TSuperIO;

namespace deliverynotes {
class TCodePick;
}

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
    bool event(QEvent* event) override;

private:
    // Shows the typed partner's name; a missing one is reported.
    bool CheckPartner();

    std::unique_ptr<TTopMan> man_;
    std::unique_ptr<deliverynotes::TCodePick> partnerPick_;
};

QWidget* CreateVevoTelj(QWidget* owner);

} // namespace receivables
