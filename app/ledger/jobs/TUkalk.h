// "Utókalkulációs egységek" (UTKALK): the post-calculation units in the
// shared master-data pattern, with continuous entry and no delete. A
// change is written only over the record it began from (PostCalcUnits).
#pragma once

#include "app/frames/masterdataform/TMasterDataForm.h"
#include "app/ledger/jobs/PostCalcUnits.h"
#include "app/picklists/codepick/TCodePick.h"

#include <memory>

class QLabel;
class TKontirLis;
class TSuperIO;
class TTopFile;
class TTopMan;
class TUtoKalkLis;

namespace ledger::jobs {

class TUkalk : public TMasterDataForm {
    Q_OBJECT
public:
    explicit TUkalk(QWidget* owner);
    ~TUkalk() override;

    TSuperIO* Nev = nullptr;
    TSuperIO* Cikk = nullptr;
    QLabel* CikkNev = nullptr;
    TSuperIO* Mszam = nullptr;
    TSuperIO* Kiad = nullptr;
    QLabel* KiadNev = nullptr;
    TSuperIO* Node = nullptr;
    TSuperIO* AgKltg = nullptr;
    QLabel* AgKltgNev = nullptr;

    const TUnit& Current() const { return current_; }

    void BtnUjClick() override;
    void BtnModosClick() override;
    void BtnListaClick() override;
    void BtnPardonClick() override;
    void StepRecord(bool forward) override;
    void RekordErvClick() override {}
    void RekordErvtlenClick() override {}

protected:
    void DefStat() override;
    void ModStat() override;
    void TakeListChoices() override;

private:
    // The record and the mode onto the screen.
    void FormOut();
    // The fields into the record.
    void RecLoad();
    void ReadAt(int32_t position);
    // The article's name behind the field; alert: an unknown code is told.
    bool CikkExit(bool alert);
    bool CodeExit(TSuperIO* field, QLabel* name);
    QString CodeName(uint16_t code);

    std::unique_ptr<TTopMan> man_;
    TTopFile* units_ = nullptr;
    TUnit current_{};
    TUnit comparison_{};
    int32_t position_ = 0;
    TUtoKalkLis* unitList_ = nullptr;
    TKontirLis* codeList_ = nullptr;
    picklists::TCodePick* articlePick_ = nullptr;
    TSuperIO* codeField_ = nullptr;
    TUnit chosenUnit_{};
    uint8_t chosenCode_[512] = {};
};

QWidget* CreateUkalk(QWidget* owner);

} // namespace ledger::jobs
