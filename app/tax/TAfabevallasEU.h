// "Adóbevallás" (FKV19): the VAT return of a month, a quarter or the whole
// year. "&Bevallás" runs TAfaThread, which collects the totals, the EU
// lists and the check listing's rows and writes the return sheet; the
// window then fills the check listing, offers the closure of the declared
// period and the two EU traffic summaries.
#pragma once

#include "app/frames/listings/TListingForm.h"
#include "app/tax/rules/VatReturnRun.h"

#include <QStringList>

#include <memory>

class QAction;
class QButtonGroup;
class QGroupBox;
class QMenu;
class TRadioGroup;
class TSuperIO;
class TTopMan;

namespace tax {

class TFKW19View;

// The run: copied parameters, the results kept for the window.
class TAfaThread : public listings::TListingWork {
public:
    TAfaThread(TVatRunParams params, bool withPrevious, bool withNext, QStringList layout, QString periodCaption);
    void Execute(listings::TListingRun& run) override;

    const TVatRunParams& Params() const { return params_; }
    const TVatRunResult& Result() const { return result_; }
    const QString& PeriodCaption() const { return periodCaption_; }

private:
    TVatRunParams params_;
    bool withPrevious_, withNext_;
    QStringList layout_;
    QString periodCaption_;
    TVatRunResult result_;
};

class TAfabevallasEU : public listings::TListingForm {
    Q_OBJECT
public:
    explicit TAfabevallasEU(QWidget* owner);
    ~TAfabevallasEU() override;

    TSuperIO* HalmozasTol = nullptr;
    TSuperIO* HalmozasIg = nullptr;
    QGroupBox* MonthGroup = nullptr;
    TRadioGroup* QuarterGroup = nullptr;
    QMenu* Funkciok = nullptr;
    QAction* MnuAdoSave = nullptr;
    QAction* MnuTermForgBe = nullptr;
    QAction* MnuTermForgKi = nullptr;
    QAction* MnuClose = nullptr;

    int Month() const;
    void SetMonth(int month);
    TFKW19View& CheckListing() const { return *checkListing_; }

    void MonthGroupClick();
    void QuarterGroupClick();
    // "Adóbevallás lezárás": the run's listed vouchers take the run's period.
    void MnuAdoSaveClick();
    void MnuTermForgBeClick();
    void MnuTermForgKiClick();

protected:
    std::unique_ptr<listings::TListingWork> PrepareRun() override;
    void RunEnded() override;

private:
    const TAfaThread* LastRun() const;
    QString PeriodCaption() const;

    QButtonGroup* months_ = nullptr;
    std::unique_ptr<TTopMan> man_;
    std::unique_ptr<TFKW19View> checkListing_;
    bool previousYear_ = false, nextYear_ = false;
};

QWidget* CreateAfabevallasEU(QWidget* owner);

} // namespace tax
