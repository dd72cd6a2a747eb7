// "Á&rak": every listed partner with the unit price a customer invoice of
// today would give it for the article at "Mennyiség:". The list reads the
// partner file through the record description "PartnerArlista".
#pragma once

#include "app/managers/itemmanager/ItemPage.h"
#include "app/managers/itemmanager/ItemPartnerPrices.h"

class QPushButton;
class TBlstd;
class TSuperIO;

class TItemPricesPage : public TItemPage {
    Q_OBJECT
public:
    TItemPricesPage(const TItemManagerContext& context, QWidget* parent);

    // "Mennyiség:" back to 1 and the list opened again for the article.
    void LoadArticle(const schema::CTORZS_Record& article) override;

    TSuperIO* Mennyiseg = nullptr;
    TBlstd* PartnerLista = nullptr;
    QPushButton* BtnFrissit = nullptr;

    // The row the list read last.
    const itemmanager::TPartnerPriceRow& Row() const { return row_; }

private:
    bool PriceFilter(uint8_t phase);

    schema::CTORZS_Record article_{};
    itemmanager::TPartnerPriceRow row_{};
    bool opened_ = false;
};
