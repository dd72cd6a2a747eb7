// "Munkaszámok vizsgálata" (FKV682): the accounts the items of a job-number
// mask were posted to. The listing is TJobCheck.
#pragma once

#include "app/frames/listings/TListingForm.h"
#include "app/picklists/codepick/TCodePick.h"

#include <memory>

class QCloseEvent;
class QEvent;
class QShowEvent;
class TBizTipBox;
class TSuperIO;
class TTopMan;

namespace ledger::jobs {

class TMszamSelect : public listings::TListingForm {
    Q_OBJECT
public:
    explicit TMszamSelect(QWidget* owner);
    ~TMszamSelect() override;

    TSuperIO* Mszam;
    TSuperIO* TolSzamla;
    TSuperIO* IgSzamla;
    TSuperIO* TolDat;
    TSuperIO* IgDat;
    TBizTipBox* CBbtip;

    void BtnListaClick();
    // The pop-up menu of the type list.
    void MnuAllClick();
    void MnuSelectDelClick();

protected:
    std::unique_ptr<listings::TListingWork> PrepareRun() override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void MszamChange();
    void LoadPlacement();
    void SavePlacement();

    bool placementRead_ = false;

    TTopMan* man_ = nullptr; // the window's own, for the lists
    picklists::TCodePickTable picks_;
};

QWidget* CreateMszamSelect(QWidget* owner);

} // namespace ledger::jobs
