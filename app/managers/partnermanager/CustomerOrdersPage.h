// "Vevő &rendelés": the partner's open customer-order lines with what is
// reserved, free and invoiced of each; computed again on every visit.
#pragma once

#include "app/managers/partnermanager/PartnerPage.h"

class QTreeWidget;

class TCustomerOrdersPage : public TPartnerPage {
public:
    enum TColumn { ocOrder, ocArticle, ocForeignCode, ocName, ocDate, ocOrdered, ocReserved, ocFree, ocStatus,
                   ocInvoiced };

    TCustomerOrdersPage(const TPartnerManagerContext& context, QWidget* parent);

    void LoadPartner(const schema::UGYFEL_Record& partner) override;

    QTreeWidget* XLVRend = nullptr;
};
