// "Szá&llító kintlevőség": the partner's open supplier invoices by ageing
// group; computed again on every visit.
#pragma once

#include "app/managers/partnermanager/PartnerListPrint.h"
#include "app/managers/partnermanager/PartnerPage.h"

class TReceivablesView;

class TSupplierReceivablesPage : public TPartnerPage, public TPartnerListPrint {
public:
    // The window text line of the print's title.
    static constexpr int PrintTitleLine = 31;

    TSupplierReceivablesPage(const TPartnerManagerContext& context, QWidget* parent);

    void LoadPartner(const schema::UGYFEL_Record& partner) override;
    bool ListPrintable() const override { return true; }
    TF1Form* PrintList() override;

    TReceivablesView* Receivables = nullptr;

private:
    QString partnerCode_;
};
