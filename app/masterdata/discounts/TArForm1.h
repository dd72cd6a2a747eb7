// "Partnernek adott engedmény" (FKV12): the discount agreement of each
// partner (UGYFEN), one on screen at a time, in the shared master-data
// pattern: its general discount, validity, the voucher date validity is
// tested on, and the discount kinds the partner may get. The writes and
// their compare live in DiscountStore.
#pragma once

#include "app/frames/masterdataform/TMasterDataForm.h"
#include "schema/records/UGYFEL.h"
#include "schema/records/UGYFEN.h"

#include <memory>

class QComboBox;
class QGroupBox;
class QListWidget;
class TTopFile;
class TTopMan;
class TUgyfLis;
class Tugyfenlis;

class TArForm1 : public TMasterDataForm {
    Q_OBJECT
public:
    explicit TArForm1(QWidget* owner);
    ~TArForm1() override;

    QGroupBox* Szerzodes = nullptr;
    TSuperIO* kod = nullptr;
    TSuperIO* engedm = nullptr;
    TSuperIO* dtol = nullptr;
    TSuperIO* dig = nullptr;
    QComboBox* tipus = nullptr;
    QListWidget* Kinds = nullptr;

    const schema::UGYFEN_Record& Current() const { return current_; }
    TUgyfLis* PartnerList() const { return partnerList_; }
    Tugyfenlis* AgreementList() const { return agreementList_; }

    void BtnUjClick() override;
    void BtnModosClick() override;
    void BtnListaClick() override;
    void BtnPardonClick() override;
    void StepRecord(bool forward) override;
    void RekordErvClick() override {}
    // Asks "Érvénytelenítés" and stores the agreement with stat 0, compared.
    void RekordErvtlenClick() override;

protected:
    void DefStat() override;
    void ModStat() override;

private:
    void BlankRecord();
    void Display();
    void TakeFields();
    bool KodExit();
    void ReadBack();
    void TakeListChoices() override;

    std::unique_ptr<TTopMan> man_;
    TTopFile* ugyfen_ = nullptr;
    TTopFile* ugyfel_ = nullptr;
    schema::UGYFEN_Record current_{};
    schema::UGYFEN_Record image_{};
    schema::UGYFEN_Record chosen_{};
    schema::UGYFEL_Record chosenPartner_{};
    int32_t position_ = 0;
    TUgyfLis* partnerList_ = nullptr;
    Tugyfenlis* agreementList_ = nullptr;
};

QWidget* CreateArForm1(QWidget* owner);
