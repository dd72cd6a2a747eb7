// "Bizonylat analitika" (FKV9): the vouchers of the ticked types in a date
// range, in one of three orders. The listing itself is TVoucherAnalytics.
#pragma once

#include "app/frames/listings/TListingForm.h"

class QAction;
class TBizTipBox;
class TRadioGroup;
class TSuperIO;

namespace ledger {

// The switches of the window, by their index.
enum TAnalyticsSwitch { AnalyticsItems = 0, AnalyticsExtensionTexts };

class TBAnal : public listings::TListingForm {
    Q_OBJECT
public:
    explicit TBAnal(QWidget* owner);

    TBizTipBox* BizTip;
    TSuperIO* TolDat;
    TSuperIO* IgDat;
    // "Rögzítés szerint ...", "Bizonylat dátuma szerint ...", "Sorszám szerint ...".
    TRadioGroup* Rendezes;
    QAction* Mindenbizonylat1;
    QAction* Semelyikbizonylat1;

    // Ticks or clears every voucher type.
    void SetAllTypes(bool ticked);

protected:
    std::unique_ptr<listings::TListingWork> PrepareRun() override;
};

QWidget* CreateBAnal(QWidget* owner);

} // namespace ledger
