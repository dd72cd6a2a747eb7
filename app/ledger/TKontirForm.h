// "Kontírkód karbantartás" (FKV2): the account-assignment codes of the
// business year in the shared master-data pattern. The rules live in
// AssignmentCodes; this window shows a code and collects its switches.
#pragma once

#include "app/frames/masterdataform/TMasterDataForm.h"
#include "app/ledger/AssignmentCodes.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class TFokszamok;
class TKontirLis;
class TRadioGroup;
class TSuperIO;
class TTopFile;
class TTopMan;

class TKontirForm : public TMasterDataForm {
    Q_OBJECT
public:
    explicit TKontirForm(QWidget* owner);
    // Defaulted in the .cpp, where TTopMan is complete; the unique_ptr below could not delete it
    // here.
    ~TKontirForm() override;

    TSuperIO* kod = nullptr;
    TSuperIO* nev = nullptr;
    QComboBox* artip = nullptr;
    QComboBox* ado = nullptr;
    QComboBox* Teszt = nullptr;
    // Indexes 0 and 1 form the first debit and credit pair, 2 and 3 the second; Form_Out shows or
    // hides them by pair.
    TSuperIO* fk[4] = {nullptr, nullptr, nullptr, nullptr};
    QLabel* fkName[4] = {nullptr, nullptr, nullptr, nullptr};
    TRadioGroup* keszletjel = nullptr;
    QCheckBox* KonyvJel[3] = {nullptr, nullptr, nullptr};  // negative, zero, positive

    const ledger::TCode& Current() const { return current_; }
    TKontirLis* CodeList() const { return codeList_; }

    bool ChkAll();
    bool Rek_Kiir();
    bool Rek_Rair();
    void Form_Out();
    // The code list's filter: phase 1 shows, phase 3 marks.
    bool MozgasFilter(uint8_t phase, const ledger::TCode& code);

    void BtnUjClick() override;
    void BtnModosClick() override;
    void BtnListaClick() override;
    void BtnPardonClick() override;
    void StepRecord(bool forward) override;
    void RekordErvClick() override;
    void RekordErvtlenClick() override;
    void TesztChange(int level);

protected:
    void DefStat() override;
    void ModStat() override;
    void TakeListChoices() override;

private:
    // Takes the combos and switches into current_ and returns false when no tax parameter is
    // chosen; TakeChoices takes the code, the name and the accounts not hidden.
    bool TakeControls();
    bool AccountExit(int field);
    bool KodExit();
    void Reread();
    void TakeChoices();

    std::unique_ptr<TTopMan> man_;
    TTopFile* mozgas_ = nullptr;
    TTopFile* szamla_ = nullptr;
    ledger::TCode current_{};
    // The record as last read or saved; handed to RewriteCode with the changed one.
    ledger::TCode comparison_{};
    ledger::TCode chosenCode_{};
    // Only the first 8 bytes are used as the account code.
    uint8_t chosenAccount_[114] = {};
    // Place in the table of the record last read or inserted; Rek_Rair and Reread go by it.
    int32_t position_ = 0;
    // Stays -1 until an account field has first been entered.
    int accountField_ = -1;
    QList<ledger::TTaxParam> taxParams_;
    TKontirLis* codeList_ = nullptr;
    TFokszamok* accountList_ = nullptr;
};

QWidget* CreateKontirForm(QWidget* owner);
