// "Főkönyvi karton tól-ig" (FKV61): the account cards of every analytic
// account from one account to another over a posting-date range, on one
// sheet or one sheet per card, with the six switches of the single card.
// The cards are TAccountRange's.
#pragma once

#include "app/frames/listings/TListingForm.h"
#include "app/picklists/codepick/TCodePick.h"

class QCheckBox;
class QEvent;
class TSuperIO;
class TTopMan;

namespace ledger {

class TFkartonok : public listings::TListingForm {
    Q_OBJECT
public:
    explicit TFkartonok(QWidget* owner);
    ~TFkartonok() override;

    TSuperIO* tolszamla;
    TSuperIO* igszamla;
    TSuperIO* dattol;
    TSuperIO* datig;
    QCheckBox* NewSheet;

    bool tolszamlaXExit();
    bool igszamlaXExit();
    void BtnListaClick();

protected:
    std::unique_ptr<listings::TListingWork> PrepareRun() override;
    // The from-account shows the last card's account.
    void RunEnded() override;

private:
    bool TowardsPardonOrList() const;
    TTopMan* man_ = nullptr; // the window's own, for the checks and the list
    picklists::TCodePickTable picks_;
};

QWidget* CreateFkartonok(QWidget* owner);

} // namespace ledger
