// "Vevő &minősítés": the partner's payment willingness ("Fizetési készség")
// and its open customer invoices by ageing group ("Kintlevőségek"). The
// sub-page in front is computed on every visit and when it is chosen.
#pragma once

#include "app/managers/partnermanager/PartnerListPrint.h"
#include "app/managers/partnermanager/PartnerPage.h"

#include <optional>

class QLabel;
class QTabWidget;
class QTreeWidget;
class TReceivablesView;

class TCustomerRatingPage : public TPartnerPage, public TPartnerListPrint {
public:
    enum TSubPage { spPayment = 0, spReceivables = 1 };
    // The window text lines of the prints' titles.
    static constexpr int ReceivablesTitleLine = 30;
    static constexpr int PaymentTitleLine = 32;

    TCustomerRatingPage(const TPartnerManagerContext& context, QWidget* parent);

    void LoadPartner(const schema::UGYFEL_Record& partner) override;
    // Either sub-page's list prints.
    bool ListPrintable() const override { return true; }
    TF1Form* PrintList() override;

    QTabWidget* XPCVevoMin = nullptr;
    QTreeWidget* XLVFiz = nullptr;
    QLabel* AverageDelay = nullptr;  // "Átlagos fizetés:"
    QLabel* LateCount = nullptr;     // "Határidőn túl:"
    QLabel* OpenCount = nullptr;     // "Nem teljesített:"
    TReceivablesView* Receivables = nullptr;

private:
    void LoadSubPage();
    void LoadPaymentHistory();

    std::optional<schema::UGYFEL_Record> partner_;
};
