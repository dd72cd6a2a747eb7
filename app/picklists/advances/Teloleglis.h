// "Előlegek": the advance-voucher list with "Előleg bontás", which splits
// the highlighted advance voucher in two through the caller's voucher saver.
#pragma once

#include "app/picklists/advances/TIbizlis.h"

namespace vouchers {
class TTetelSave;
}

class Teloleglis : public TIbizlis {
    Q_OBJECT
public:
    explicit Teloleglis(QWidget* owner);

    // The voucher saver "Előleg bontás" saves through (not owned).
    void SetLinkValue(vouchers::TTetelSave* saver) { saver_ = saver; }

    TXButton* BtnBontas = nullptr;
    void BtnBontasClick();

    // Asks the amount the voucher keeps ("Előleg megbontás"); false when the
    // user cancels. Tests replace it.
    std::function<bool(double total, double foreign, double& amount)> AskAmount;

private:
    vouchers::TTetelSave* saver_ = nullptr;
};
