// "Főkönyviszámok karabantartása" (FKV1): the chart of accounts of the
// business year, kept by keyboard in the shared master-data pattern. The
// rules live in LedgerAccounts; this window shows a record, collects the
// switches and runs the steps.
#pragma once

#include "app/frames/masterdataform/TMasterDataForm.h"
#include "app/ledger/LedgerAccounts.h"
#include "app/picklists/currency/TDevListaForm.h"

#include <memory>

class QCheckBox;
class QLabel;
class TDevListaForm;
class TFokszamok;
class TRadioGroup;
class TSuperIO;
class TTopMan;

// The mode kept by the base class decides what a button press means, so the steps below rely on
// being called in the order the button handlers use.
class TSzamlaForm : public TMasterDataForm {
    Q_OBJECT
public:
    explicit TSzamlaForm(QWidget* owner);
    ~TSzamlaForm() override;

    TSuperIO* kod = nullptr;
    TSuperIO* nev = nullptr;
    TSuperIO* Dev = nullptr;
    QLabel* DevText = nullptr;
    QCheckBox* DevCheck = nullptr;
    QCheckBox* KeszCheck = nullptr;
    TRadioGroup* tkGroup = nullptr;
    TRadioGroup* MszamGroup = nullptr;
    QCheckBox* OnLine = nullptr;
    QLabel* egyenleg = nullptr;
    TRadioGroup* delGroup = nullptr;

    const ledger::TAccount& Current() const { return current_; }
    TFokszamok* AccountList() const { return accountList_; }
    TDevListaForm* CurrencyList() const { return currencyList_; }

    // The published steps.
    void szamlanull();
    // Returns true for a free code as well as for a loaded account; false means a broken code or a
    // failed read.
    bool szamlakod(bool checkOnly);
    bool chkall();
    bool rek_keres();
    bool rek_kiir();
    bool rek_rair();
    void visszaolv();
    // Not a pure display: it may correct the status in current_ and it resets currency_.
    void Display();

    void BtnUjClick() override;
    void BtnModosClick() override;
    void BtnListaClick() override;
    void BtnPardonClick() override;
    void StepRecord(bool forward) override;
    void RekordErvClick() override;
    void RekordErvtlenClick() override;

protected:
    void DefStat() override;
    void ModStat() override;

private:
    ledger::TAccountChoices Choices() const;
    void TakeFields();
    void TakeListChoices() override;
    void SetCurrency(const TDevData& data, const QString& iso, const QString& bankName);
    bool KodExit();
    bool NevExit();

    std::unique_ptr<TTopMan> man_;
    // Shared by all steps, so its Status has to be read before the next operation.
    TTopFile* szamla_ = nullptr;
    ledger::TAccount current_{};
    // The stored state that a rewrite is checked against.
    ledger::TAccount comparison_{};
    // Receives the account list's choice until it is taken over.
    ledger::TAccount chosen_{};
    // Meaningful only after a successful read.
    int32_t position_ = 0;
    // Kept apart from current_.deviza; Choices passes this one to the write.
    TDevData currency_;
    TFokszamok* accountList_ = nullptr;
    TDevListaForm* currencyList_ = nullptr;
};

QWidget* CreateSzamlaForm(QWidget* owner);
