// "Késedelmi kamat kimutatás" (FKV751): late-payment interest of a partner's
// transfer invoices as sheet formulas at a typed yearly rate, written by
// TInterestListListing.
#pragma once

#include "app/frames/listings/TListingForm.h"
#include "app/picklists/codepick/TCodePick.h"

#include <memory>

class QLabel;
class TSuperIO;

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

private:
    void CheckPartner();

    std::unique_ptr<TTopMan> man_;
    picklists::TCodePick* partnerPick_ = nullptr;
};

QWidget* CreateKamatList(QWidget* owner);

} // namespace reminders
