// "Főkönyvi karton" (FKV6): the account card of one general-ledger account
// over a posting-date range, with counter-account, job-number mask, article
// (or article group) and partner (or partner collector) as filters and six
// switches. The card itself is TAccountCard.
#pragma once

#include "app/frames/listings/TListingForm.h"
#include "app/picklists/codepick/TCodePick.h"

class TTopMan;
class TSuperIO;
class TCustomSuperIO;

namespace ledger {

class TFKarton : public listings::TListingForm {
    Q_OBJECT
public:
    explicit TFKarton(QWidget* owner);
    ~TFKarton() override;

    TSuperIO* fszamla;
    TSuperIO* eszamla;
    TSuperIO* dattol;
    TSuperIO* datig;
    TSuperIO* munkaszamedit;
    TSuperIO* cikkedit;
    TSuperIO* partneredit;

    bool fszamlaXExit();
    bool eszamlaXExit();
    bool cikkeditXExit();
    bool partnereditXExit();
    void BtnListaClick();

protected:
    std::unique_ptr<listings::TListingWork> PrepareRun() override;

private:
    bool AccountExit(TSuperIO* field, bool refuseCollector);
    bool CodeExists(TSuperIO* field, int width, const QString& missingText, bool article);
    bool TowardsPardon() const;

    TTopMan* man_ = nullptr; // the window's own, for the checks and the lists
    picklists::TCodePickTable picks_;
};

QWidget* CreateFKarton(QWidget* owner);

} // namespace ledger
