// "Szállítólevelek számlái" (SZLMLIS): the outgoing delivery notes of a
// period with the invoice that settles each, settled and unsettled ones by
// two switches, written by TNoteInvoiceListing.
#pragma once

#include "app/frames/listings/TListingForm.h"
#include "app/picklists/codepick/TCodePick.h"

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

    // The partner or the delivery-note list for the field that last had the focus.
    void BtnListaClick();

protected:
    std::unique_ptr<listings::TListingWork> PrepareRun() override;

private:
    bool TowardsPardon() const;
    // Leaving a field checks it, unless the focus goes to "&Lista" or "&Pardon".
    bool CustomerExit();
    bool DeliveryExit();
    // A code given must name a partner, a number a delivery note; the name
    // or the identifier goes beside the field.
    bool CheckCustomer();
    bool CheckDelivery();

    std::unique_ptr<TTopMan> man_;
    picklists::TCodePickTable picks_;
};

QWidget* CreateSzallitolevelLista(QWidget* owner);

} // namespace deliverynotes
