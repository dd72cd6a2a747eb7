// "Szervíz" (ARFDIF): the exchange-rate differences of the year's customer
// or supplier invoices on a sheet (RateDifferences), whose viewer carries
// two more buttons: one posts the flagged rows (TRateDiffPosting), one puts
// a job number into the current row.
#pragma once

#include "app/frames/listings/TListingForm.h"
#include "app/ledger/currency/RateDifferences.h"
#include "app/picklists/codepick/TCodePick.h"
#include "base/controls/TXButton.h"

#include <QPointer>

#include <memory>

class QCheckBox;
class TRadioGroup;
class TSuperIO;
class TTopMan;

namespace ledger {

class TArfDiff : public listings::TListingForm {
    Q_OBJECT
public:
    explicit TArfDiff(QWidget* owner);
    ~TArfDiff() override;

    TRadioGroup* vsz;
    TRadioGroup* Ltip;
    QCheckBox* DevToHomeDev;
    TSuperIO* Diff;

    // The buttons of the last sheet's viewer (null without one).
    TXButton* KonyvelButton() const { return konyvel_; }
    TXButton* MuszamButton() const { return muszam_; }

    // Posts the flagged rows of the sheet shown; the count posted.
    int KonyvelClick();
    // Opens the job-number list for the sheet's current row.
    void MuszamLisClick();

protected:
    std::unique_ptr<listings::TListingWork> PrepareRun() override;
    void RunEnded() override;
    // Keeps "&Nullának tekintett eltérés:" for the next use of the window.
    void closeEvent(QCloseEvent* event) override;

private:
    TTopMan* man_ = nullptr; // the posting's and the job list's
    QPointer<picklists::TCodePick> jobPick_; // the viewer's
    QPointer<TXButton> konyvel_;
    QPointer<TXButton> muszam_;
    int firstDataRow_ = 0;
    int side_ = 0; // of the sheet shown
    int jobRow_ = 0;
};

QWidget* CreateArfDiff(QWidget* owner);

} // namespace ledger
