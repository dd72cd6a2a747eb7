// "Főkönyvi naplók" (FKV6G): the journal of one general-ledger account over
// a posting-date range, optionally against one counter-account and of one
// job number. The listing is TLedgerJournal.
#pragma once

#include "app/frames/listings/TListingForm.h"
#include "app/picklists/codepick/TCodePick.h"

class QEvent;
class TSuperIO;
class TTopMan;

namespace ledger {

class TFkvNaplo : public listings::TListingForm {
    Q_OBJECT
public:
    explicit TFkvNaplo(QWidget* owner);
    ~TFkvNaplo() override;

    TSuperIO* fszamla;
    TSuperIO* eszamla;
    TSuperIO* TolDat;
    TSuperIO* IgDat;
    TSuperIO* munkaszamedit;

    bool fszamlaXExit();
    bool eszamlaXExit();
    bool munkaszameditXExit();
    void BtnListaClick();

protected:
    std::unique_ptr<listings::TListingWork> PrepareRun() override;

private:
    bool TowardsPardonOrList() const;
    QString AccountName(const QByteArray& code);
    QString JobName(const QByteArray& code, bool& found);
    TTopMan* man_ = nullptr; // the window's own, for the checks, the list and the head
    picklists::TCodePickTable picks_;
};

QWidget* CreateFkvNaplo(QWidget* owner);

} // namespace ledger
