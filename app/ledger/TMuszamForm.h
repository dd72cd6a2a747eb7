// "Munkaszámok karbantartása" (FKV101): the job numbers of the business year
// with their plans, in the shared master-data pattern. A planned job number
// opens the plan window; the record and its plan lines are then written
// together. The order window opens it modally for one new job number
// (SingleNew) and reads whether one was saved and which.
#pragma once

#include "app/frames/masterdataform/TMasterDataForm.h"
#include "app/ledger/JobNumbers.h"

#include <memory>

class QCheckBox;
class QLabel;
class TCikkLista;
class TKontirLis;
class TMuszamLis;
class TMuszamtet;
class TRadioGroup;
class TSuperIO;
class TTopFile;
class TTopMan;

class TMuszamForm : public TMasterDataForm {
    Q_OBJECT
public:
    explicit TMuszamForm(QWidget* owner, bool singleNew = false);
    ~TMuszamForm() override;

    TSuperIO* muszamkod = nullptr;
    TSuperIO* muszamnev = nullptr;
    TSuperIO* kontirkod = nullptr;
    QLabel* kontirnev = nullptr;
    TSuperIO* arres = nullptr;
    TSuperIO* cikk = nullptr;
    QCheckBox* TermSzerz = nullptr;
    TRadioGroup* TervGroup = nullptr;
    QLabel* MunkaszamEditName = nullptr;
    TMuszamtet* PlanWindow() const { return plan_window_; }

    const ledger::TJob& Current() const { return current_; }
    const ledger::TPlan& Plan() const { return plan_; }
    // The single-new-number mode: whether a job number was saved; the
    // current record then holds it.
    bool SingleNew() const { return singleNew_; }
    bool JobSaved() const { return jobSaved_; }

    bool chkall();
    bool rek_kiir();
    bool rek_rair();
    void Display(int state);

    void BtnUjClick() override;
    void BtnModosClick() override;
    void BtnListaClick() override;
    void BtnPardonClick() override;
    void StepRecord(bool forward) override;
    void RekordErvClick() override;
    void RekordErvtlenClick() override;
    void TervGroupClick(int index);
    // The plan window has been left.
    void PlanReturned();

protected:
    void DefStat() override;
    void ModStat() override;
    void showEvent(QShowEvent* event) override;
    void TakeListChoices() override;

private:
    void TakeFields();
    void Reread();
    void StartPlan();
    void Finish();
    bool KontirExit();
    bool MuszamkodExit();
    void CikkExit();

    std::unique_ptr<TTopMan> man_;
    TTopFile* muszam_ = nullptr;
    TTopFile* muntet_ = nullptr;
    TTopFile* szamla_ = nullptr;
    TTopFile* mozgas_ = nullptr;
    ledger::TJob current_{};
    ledger::TJob comparison_{};
    ledger::TJob chosenJob_{};
    uint8_t chosenCode_[132] = {};
    int32_t position_ = 0;
    ledger::TPlan plan_;
    bool planEditing_ = false;
    bool singleNew_ = false;
    bool jobSaved_ = false;
    bool started_ = false;
    TMuszamtet* plan_window_ = nullptr;
    TMuszamLis* jobList_ = nullptr;
    TKontirLis* codeList_ = nullptr;
};

QWidget* CreateMuszamForm(QWidget* owner);
