// "Folyószámla karton" (FKV7): the partner account card of one ledger
// account over a posting-date range and a range of partners, with a
// job-number mask, the balance buttons, the threshold and the overdue
// switch. The card itself is TPartnerCard.
#pragma once

#include "app/frames/listings/TListingForm.h"
#include "app/ledger/partnercards/PartnerCard.h"
#include "app/picklists/codepick/TCodePick.h"

#include <memory>

class QCheckBox;
class QLabel;
class QToolButton;
class TSuperIO;
class TTopMan;

namespace ledger {

class TFolyoKarton : public listings::TListingForm {
    Q_OBJECT
public:
    explicit TFolyoKarton(QWidget* owner);
    ~TFolyoKarton() override;

    TSuperIO* fszamla;
    QLabel* Label4; // the account's name
    TSuperIO* TolDat;
    TSuperIO* IgDat;
    TSuperIO* tolugyf;
    TSuperIO* igugyf;
    TSuperIO* munkaszamedit;
    QToolButton* nullaegyenleg;
    QToolButton* pozitiv;
    QToolButton* negativ;
    TSuperIO* partnerdif;
    QCheckBox* LejartChk;

    bool fszamlaXExit();
    bool PartnerExit(TSuperIO* field);
    void BtnListaClick();
    // A balance button pressed: at most one is down; the threshold is
    // hidden while "Nulla egyenleg" is.
    void BalanceClick(QToolButton* button);

protected:
    // The card of another list on the same parameters.
    TFolyoKarton(QWidget* owner, const QString& objectName, const QString& caption, const QString& listCode);
    TPartnerCardParams Params() const;
    std::unique_ptr<listings::TListingWork> PrepareRun() override;

private:
    bool LeavesTowardsButton() const;

    TTopMan* man_ = nullptr; // the window's own, for the checks and the lists
    picklists::TCodePickTable picks_;
};

// "Deviza folyószámla karton" (FKV71): the same parameters but the overdue
// switch; the card is TCurrencyPartnerCard.
class TFolyoDevKarton : public TFolyoKarton {
    Q_OBJECT
public:
    explicit TFolyoDevKarton(QWidget* owner);

protected:
    std::unique_ptr<listings::TListingWork> PrepareRun() override;
};

QWidget* CreateFolyoKarton(QWidget* owner);
QWidget* CreateFolyoDevKarton(QWidget* owner);

} // namespace ledger
