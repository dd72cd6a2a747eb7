// "Pén&zügy": the partner's customer and supplier balances, its credit
// limit with what is free of it, and its latest purchase, sale and their
// settlements.
#pragma once

#include "app/managers/partnermanager/PartnerPage.h"

class QLabel;

class TFinancePage : public TPartnerPage {
public:
    TFinancePage(const TPartnerManagerContext& context, QWidget* parent);

    void LoadPartner(const schema::UGYFEL_Record& partner) override;

    QLabel* CreditLimit = nullptr;  // "Hitel limit:"
    QLabel* Owed = nullptr;         // "Tartozás:"
    QLabel* Free = nullptr;         // "Szabad:"
    QLabel *CustomerInvoiced = nullptr, *CustomerSettled = nullptr, *CustomerOpen = nullptr;
    QLabel *SupplierInvoiced = nullptr, *SupplierSettled = nullptr, *SupplierOpen = nullptr;
    // The latest events: amount, voucher number and date each.
    struct TLatest {
        QLabel *Amount = nullptr, *Number = nullptr, *Date = nullptr;
    };
    TLatest Purchase, PurchaseSettlement, Sale, SaleSettlement;
};
