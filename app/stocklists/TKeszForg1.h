// "Készlet forgalom partnerenként" (KESZ14): what a partner, or the partners
// under a paying centre or collector, received or delivered in a period, per
// article. The sheets are TPartnerTurnoverSheet.
#pragma once

#include "app/frames/listings/TListingForm.h"
#include "app/picklists/codepick/TCodePick.h"

class QComboBox;
class QLabel;
class QRadioButton;
class TSuperIO;

namespace stocklists {

class TKeszForg1 : public listings::TListingForm {
    Q_OBJECT
public:
    explicit TKeszForg1(QWidget* owner);
    ~TKeszForg1() override;

    TSuperIO* DatTol;
    TSuperIO* DatIg;
    QRadioButton* Ki;
    QRadioButton* Be;
    TSuperIO* ugyf;
    QLabel* ugyfNev;
    QComboBox* DatTip;
    QComboBox* FeldTip;
    QComboBox* PartnerStat;

protected:
    std::unique_ptr<listings::TListingWork> PrepareRun() override;
    bool event(QEvent* event) override;

private:
    QComboBox* Choice(const char* name, const QString& caption, const QStringList& items);
    bool ugyfExit();
    void ShowPartner();

    TTopMan* man_ = nullptr;
    picklists::TCodePick* partnerPick_ = nullptr;
};

QWidget* CreateKeszForg1(QWidget* owner);

} // namespace stocklists
