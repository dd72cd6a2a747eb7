// "Deviza folyószámla kipontozás" (FKV73): the parameters of the matching of
// a ledger account's foreign-currency invoices with their settlements; the
// listing is TCurrencyMatching.
#pragma once

#include "app/frames/listings/TListingForm.h"
#include "app/picklists/codepick/TCodePick.h"

#include <memory>

class QLabel;
class QRadioButton;
class QToolButton;
class TRadioGroup;
class TSuperIO;
class TTopMan;

namespace ledger {

class TDevKipontoz : public listings::TListingForm {
    Q_OBJECT
public:
    explicit TDevKipontoz(QWidget* owner);
    ~TDevKipontoz() override;

    QRadioButton* RBtnVevo;
    QRadioButton* RBtnSzallito;
    TSuperIO* fszamla;
    QLabel* Label4; // the account's name
    TSuperIO* TolDat;
    TSuperIO* IgDat;
    TSuperIO* tolugyf;
    TSuperIO* igugyf;
    TSuperIO* munkaszamedit;
    QToolButton* partnernull;
    TSuperIO* partnerdif;
    QToolButton* szamlanull;
    TSuperIO* szamladif;
    TRadioGroup* ArfTip;

    bool fszamlaXExit();
    bool munkaszameditXExit();
    void BtnListaClick();

protected:
    std::unique_ptr<listings::TListingWork> PrepareRun() override;

private:
    QWidget* toleranceRow(QToolButton* button, TSuperIO* field);

    TTopMan* man_ = nullptr;
    picklists::TCodePickTable picks_;
};

QWidget* CreateDevKipontoz(QWidget* owner);

} // namespace ledger
