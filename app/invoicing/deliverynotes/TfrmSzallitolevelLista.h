// "Szállítólevelek számlái" (SZLMLIS): the outgoing delivery notes of a
// period with the invoice that settles each, settled and unsettled ones by
// two switches, written by TNoteInvoiceListing.
#pragma once

#include "app/frames/listings/TListingForm.h"

class QLabel;
class TRadioGroup;
class TSuperIO;

namespace deliverynotes {

class TfrmSzallitolevelLista : public listings::TListingForm {
    Q_OBJECT
public:
    explicit TfrmSzallitolevelLista(QWidget* owner);
    ~TfrmSzallitolevelLista() override;

    TRadioGroup* DateKind = nullptr; // "&Bizonylat dátum", "&Teljesítés dátum"
    TSuperIO* SuperIO_DateFrom = nullptr;
    TSuperIO* SuperIO_DateTo = nullptr;
    TSuperIO* SuperIO_Customer = nullptr;
    TSuperIO* SuperIO_Delivery = nullptr;
    QLabel* CustomerName = nullptr;
    QLabel* DeliveryId = nullptr;

    enum TSwitch { Settled = 0, Unsettled = 1 };

protected:
    std::unique_ptr<listings::TListingWork> PrepareRun() override;

private:
    bool TowardsPardon() const;
    bool CustomerExit();
    bool DeliveryExit();

    std::unique_ptr<TTopMan> man_;
};

QWidget* CreateSzallitolevelLista(QWidget* owner);

} // namespace deliverynotes
