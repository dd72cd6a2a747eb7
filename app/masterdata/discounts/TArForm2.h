// "Cikk árkedvezmények" (FKV27): the discount rules of ENGTIP, one rule on
// screen at a time: for a partner (or all), an article or group (or all)
// and one kind, either a single percent (kinds 0, 10, 11) or a ladder of up
// to 20 rows edited in Tengtetel. A rule's rows are written together in one
// transaction (DiscountStore).
#pragma once

#include "app/frames/masterdataform/TMasterDataForm.h"
#include "app/masterdata/discounts/DiscountStore.h"
#include "schema/records/CTORZS.h"
#include "schema/records/ENGTIP.h"
#include "schema/records/UGYFEL.h"

#include <memory>
#include <vector>

class QComboBox;
class QGroupBox;
class TCikkLista;
class Tenglis;
class Tengtetel;
class TTopFile;
class TTopMan;
class TUgyfLis;
class TXButton;

class TArForm2 : public TMasterDataForm {
    Q_OBJECT
public:
    explicit TArForm2(QWidget* owner);
    ~TArForm2() override;

    QGroupBox* Adatok = nullptr;
    TSuperIO* partner = nullptr;
    TSuperIO* cikk = nullptr;
    QComboBox* kind = nullptr;
    TSuperIO* dtol = nullptr;
    TSuperIO* dig = nullptr;
    TSuperIO* engedm = nullptr;
    TXButton* BtnTorol = nullptr;

    const schema::ENGTIP_Record& Current() const { return current_; }
    Tengtetel* Ladder() const { return ladder_; }
    Tenglis* RuleList() const { return ruleList_; }
    // The ladder's hidden price columns of the rule being edited.
    bool HidePrices() const { return hidePrices_; }

    void BtnUjClick() override;
    void BtnModosClick() override;
    void BtnListaClick() override;
    void BtnPardonClick() override;
    void StepRecord(bool forward) override;
    void RekordErvClick() override {}
    void RekordErvtlenClick() override {}
    // "&Törlés": asks, then removes every row of the rule in one transaction.
    void BtnTorolClick();

protected:
    void DefStat() override;
    void ModStat() override;

private:
    void BlankRule();
    void Display();
    void KindChanged();
    int Kind() const;
    void TakeFields();
    bool PartnerExit();
    bool CikkExit();
    void ReadArticle();
    // The first row of rule as stored now into the buffer and the image,
    // its position remembered; false when the rule has no row.
    bool ReadRuleHead(const schema::ENGTIP_Record& rule);
    // "&Pardon" and a dialog left without saving: the rule as stored, or
    // the first rule when it is gone.
    void ReadBack();
    // The ladder of the rule as stored, with its prices.
    std::vector<discounts::TLadderRow> StoredLadder();
    // The single value or the ladder dialog's rows; false when the dialog
    // was left without "&Rendben".
    bool RowsToSave(std::vector<discounts::TLadderRow>& rows, bool fromFile);
    void TakeListChoices() override;

    std::unique_ptr<TTopMan> man_;
    TTopFile* engtip_ = nullptr;
    TTopFile* ugyfel_ = nullptr;
    TTopFile* ctorzs_ = nullptr;
    schema::ENGTIP_Record current_{};
    schema::ENGTIP_Record image_{};
    schema::ENGTIP_Record chosen_{};
    schema::UGYFEL_Record chosenPartner_{};
    schema::CTORZS_Record article_{};
    schema::CTORZS_Record chosenArticle_{};
    double vatRate_ = 0;
    int32_t position_ = 0;
    bool hidePrices_ = false;
    Tenglis* ruleList_ = nullptr;
    Tengtetel* ladder_ = nullptr;
    TUgyfLis* partnerList_ = nullptr;
    TCikkLista* articleList_ = nullptr;
};

QWidget* CreateArForm2(QWidget* owner);
