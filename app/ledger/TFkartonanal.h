// "Főkönyvi kivonat teljes" (FKV8): the full trial balance of the posting
// accounts from one code to another over a posting-date range, with the
// opening and closing balances on request ("&Előző időszak"). The listing
// is TFullTrialBalance.
#pragma once

#include "app/frames/listings/TListingForm.h"
#include "app/picklists/codepick/TCodePick.h"

class QCheckBox;
class QEvent;
class TSuperIO;
class TTopMan;

namespace ledger {

class TFkartonanal : public listings::TListingForm {
    Q_OBJECT
public:
    explicit TFkartonanal(QWidget* owner);
    ~TFkartonanal() override;

    TSuperIO* tolszamla;
    TSuperIO* igszamla;
    TSuperIO* TolDatx;
    TSuperIO* IgDatx;
    QCheckBox* elozo;

    bool tolszamlaXExit();
    bool igszamlaXExit();
    void BtnListaClick();

protected:
    std::unique_ptr<listings::TListingWork> PrepareRun() override;

private:
    bool TowardsPardonOrList() const;
    QString AccountName(const QByteArray& code);
    TTopMan* man_ = nullptr; // the window's own, for the checks, the list and the head
    picklists::TCodePickTable picks_;
};

QWidget* CreateFkartonanal(QWidget* owner);

} // namespace ledger
