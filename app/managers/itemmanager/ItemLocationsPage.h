// "Helyretárolás": the boxes that hold the article, the vouchers that moved
// it in the box chosen and the partner of the voucher chosen.
// "Készlet korosítás": the article's current stock by the age of its
// receipts. Both keep the article they computed.
#pragma once

#include "app/managers/itemmanager/ItemPage.h"

class QLineEdit;
class QTreeWidget;

namespace costs {
class TKltg;
}

class TItemLocationsPage : public TItemPage {
    Q_OBJECT
public:
    TItemLocationsPage(const TItemManagerContext& context, QWidget* parent);

    void LoadArticle(const schema::CTORZS_Record& article) override;

    QTreeWidget* LvTarolohely = nullptr;
    QTreeWidget* LvHelyBizonylat = nullptr;
    QLineEdit* Ugyfel = nullptr;  // "Ügyfél:"

private:
    void ShowBoxVouchers();
    void ShowVoucherPartner();

    schema::CTORZS_Record article_{};
};

class TItemAgeingPage : public TItemPage {
    Q_OBJECT
public:
    TItemAgeingPage(const TItemManagerContext& context, costs::TKltg& costs, QWidget* parent);

    void LoadArticle(const schema::CTORZS_Record& article) override;

    QTreeWidget* LvKorosites = nullptr;

private:
    costs::TKltg& costs_;
};
