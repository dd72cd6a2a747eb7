// "Főkönyvi naplók" (FKV6G): the journal of one general-ledger account over
// a posting-date range, optionally against one counter-account and of one
// job number. The listing is TLedgerJournal.
#pragma once

#include "app/frames/listings/TListingForm.h"

class TSuperIO;
class TTopMan;

namespace ledger {

class TFkvNaplo : public listings::TListingForm {
    Q_OBJECT
public:
    explicit TFkvNaplo(QWidget* owner);

    TSuperIO* fszamla;
    TSuperIO* eszamla;
    TSuperIO* TolDat;
    TSuperIO* IgDat;
    TSuperIO* munkaszamedit;

    bool fszamlaXExit();
    bool eszamlaXExit();
    bool munkaszameditXExit();

protected:
    std::unique_ptr<listings::TListingWork> PrepareRun() override;

private:
    bool TowardsPardon() const;
    QString AccountName(const QByteArray& code);
    QString JobName(const QByteArray& code, bool& found);
    TTopMan* man_ = nullptr; // the window's own, for the checks and the head
};

QWidget* CreateFkvNaplo(QWidget* owner);

} // namespace ledger
