// "Pénztárbizonylatok" (FKV202): the cash receipts or payments of one cash
// desk for a posting-date range printed again, each voucher's image made by
// the voucher engine's cash-voucher builder, all in one print job of the
// graphic voucher printer. Only reads.
#pragma once

#include "app/picklists/codepick/TCodePick.h"
#include "base/tables/TTopMan.h"

#include <QDialog>

#include <memory>

class TRadioGroup;
class TBorvikaHeader;
class TProcessBar;
class TSuperIO;
class TXButton;

namespace ledger::checks {

class TPBizonylat : public QDialog {
    Q_OBJECT
public:
    explicit TPBizonylat(QWidget* owner);
    ~TPBizonylat() override;

    TBorvikaHeader* Header;
    TRadioGroup* PBizTip;
    TSuperIO* pszamla;
    TSuperIO* SioTol;
    TSuperIO* SioIg;
    TXButton* Karton;
    TXButton* BtnLista;
    TXButton* BtnPardon;
    TProcessBar* ProcBar;

    // Prints the chosen kind; the number of vouchers handed to the printer.
    int KartonClick();

protected:
    // The window comes back where it was closed; centred the first time.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool placementRead_ = false;
    TTopMan man_;
    picklists::TCodePick* accountPick_ = nullptr;
};

QWidget* CreatePBizonylat(QWidget* owner);

} // namespace ledger::checks
