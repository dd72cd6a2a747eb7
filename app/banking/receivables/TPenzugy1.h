// "Folyószámla forgalom" (FKV74): each partner's opening balance, turnover
// and closing balance of a period on the chosen accounts, written by
// TTurnoverListing; "&Részletek" lists the rows counted.
#pragma once

#include "app/frames/listings/TListingForm.h"
#include "app/picklists/codepick/TCodePick.h"

#include <QByteArray>

#include <memory>
#include <vector>

class QTreeWidget;
class TRadioGroup;
class TSuperIO;

namespace receivables {

class TPenzugy1 : public listings::TListingForm {
    Q_OBJECT
public:
    explicit TPenzugy1(QWidget* owner);
    ~TPenzugy1() override;

    TSuperIO* Partner = nullptr;
    TSuperIO* SioTol = nullptr;
    TSuperIO* SioIg = nullptr;
    TRadioGroup* VevoSzallito = nullptr;
    TXCheckGroup* XLVFSzla = nullptr;
    QTreeWidget* XLV = nullptr; // "&Részletek"

    enum TSwitch { NullForgalom = 0, NullEgyenleg = 1 };

    // The accounts of "Vevő" or "Szállító" with their names, all ticked;
    // none for "Egyéb".
    void LoadAccounts();

protected:
    std::unique_ptr<listings::TListingWork> PrepareRun() override;
    void RunEnded() override;

private:
    std::unique_ptr<TTopMan> man_;
    picklists::TCodePick* partnerPick_ = nullptr;
    std::vector<QByteArray> accounts_; // the codes of XLVFSzla's boxes
};

QWidget* CreatePenzugy1(QWidget* owner);

} // namespace receivables
