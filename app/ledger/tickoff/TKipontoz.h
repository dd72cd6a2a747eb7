// "ftol" (FKV72): the ticking-off of a ledger account's invoices against
// their settlements over a partner range; the listing is TTickOffListing.
#pragma once

#include "app/frames/listings/TListingForm.h"
#include "app/picklists/codepick/TCodePick.h"

#include <memory>

// These types are used here only through pointers, so forward declarations are enough; a file that
// calls into them must include their headers itself.
class QCheckBox;
class QRadioButton;
class QToolButton;
class TSuperIO;
class TTopMan;

namespace ledger {

class TKipontoz : public listings::TListingForm {
    Q_OBJECT
public:
    explicit TKipontoz(QWidget* owner);
    ~TKipontoz() override;

    // The widget pointers from here down to GandrozChk have no initialiser, so none may be read
    // before it has been assigned.
    TSuperIO* fszamla;
    QRadioButton* RBtnVevo;
    QRadioButton* RBtnSzallito;
    TSuperIO* TolDat;
    TSuperIO* IgDat;
    TSuperIO* tolugyf;
    TSuperIO* igugyf;
    TSuperIO* munkaszamedit;
    QToolButton* partnernull;
    TSuperIO* partnerdif;
    QToolButton* szamlanull;
    TSuperIO* szamladif;
    QCheckBox* FuggoChk;
    QCheckBox* SzamlaChk;
    QCheckBox* LejartChk;
    QCheckBox* GandrozChk;

    bool fszamlaXExit();
    bool partnerXExit(TSuperIO* field);
    bool munkaszameditXExit();
    void BtnListaClick();

protected:
    // Ownership of the prepared work passes to the caller, which sees it only as the base type.
    std::unique_ptr<listings::TListingWork> PrepareRun() override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* ToleranceRow(QToolButton* button, TSuperIO* field);
    void ReadPlacement();
    void SavePlacement();
    bool FocusLeftForButton() const;

    // Null until assigned, so it must be set before anything is reached through it.
    TTopMan* man_ = nullptr;
    picklists::TCodePickTable picks_;
};

QWidget* CreateKipontoz(QWidget* owner);

} // namespace ledger
