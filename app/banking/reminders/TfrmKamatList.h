// "Késedelmi kamat kimutatás" (FKV751): late-payment interest of a partner's
// transfer invoices as sheet formulas at a typed yearly rate, written by
// TInterestListListing.
#pragma once

#include "app/frames/listings/TListingForm.h"

#include <memory>

class QLabel;
class TSuperIO;

namespace deliverynotes {
class TCodePick;
}

namespace reminders {

class TfrmKamatList : public listings::TListingForm {
    Q_OBJECT
public:
    explicit TfrmKamatList(QWidget* owner);
    ~TfrmKamatList() override;

    TSuperIO* DatTol = nullptr;
    TSuperIO* DatIg = nullptr;
    TSuperIO* Partner = nullptr;
    QLabel* PartnerName = nullptr;
    TSuperIO* Kamat = nullptr;

    enum TSwitch { PartnerTip = 0 }; // "&Gyűjtő"

protected:
    std::unique_ptr<listings::TListingWork> PrepareRun() override;
    bool event(QEvent* event) override;

private:
    void CheckPartner();

    std::unique_ptr<TTopMan> man_;
    std::unique_ptr<deliverynotes::TCodePick> partnerPick_;
};

QWidget* CreateKamatList(QWidget* owner);

} // namespace reminders
