// "Munkaszám elemzés" (FKV63): the job numbers of a mask against their
// plans over a posting-date range. The listing is TJobAnalysis.
#pragma once

#include "app/frames/listings/TListingForm.h"
#include "app/picklists/codepick/TCodePick.h"

#include <memory>

class QEvent;
class TRadioGroup;
class TSuperIO;
class TTopMan;

namespace ledger::jobs {

class TMszamElemzes : public listings::TListingForm {
    Q_OBJECT
public:
    explicit TMszamElemzes(QWidget* owner);
    ~TMszamElemzes() override;

    TSuperIO* munkaszam;
    TSuperIO* SioTol;
    TSuperIO* SioIg;
    TRadioGroup* ListaTip;

protected:
    std::unique_ptr<listings::TListingWork> PrepareRun() override;

private:
    TTopMan* man_ = nullptr; // the window's own, for the pick list
};

QWidget* CreateMszamElemzes(QWidget* owner);

} // namespace ledger::jobs
