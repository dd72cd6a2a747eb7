/*
 * Builds the parameter sheet of the voucher file check and turns its ticks into the parameters of
 * one run. The constructor sets up the boxes, and PrepareRun reads them into a TVoucherFileCheck
 * together with the user number and the forward code.
 */
#include "app/ledger/checks/TBizElemzesForm.h"

#include "app/ledger/checks/VoucherFileCheck.h"
#include "base/containers/TXCheckGroup.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QVBoxLayout>

namespace ledger::checks {

TBizElemzesForm::TBizElemzesForm(QWidget* owner)
    // The sheet's texts are the message table's: no list text file.
    : TListingForm(owner, QStringLiteral("BizElemzesForm"), QStringLiteral("Adatbázis elemzés"), QString(),
                   VoucherFileCheckNames(), false)
{
    CheckGroup->setObjectName(QStringLiteral("CgTip"));
    CheckGroup->setTitle(QStringLiteral("Ellenőrzések"));
    CheckGroup->SetColumns(2);
    // The box index is the check number, here and in PrepareRun, so the order of the names decides
    // which check a box starts.
    for (int check = 0; check < kCheckCount; ++check)
        CheckGroup->SetChecked(check, true);
    auto* functions = new QGroupBox(QStringLiteral("Funkciók"), ParamGroup);
    auto* layout = new QVBoxLayout(functions);
    ChkDel = new QCheckBox(QStringLiteral("Törölve"), functions);
    ChkDel->setObjectName(QStringLiteral("ChkDel"));
    // Other users see the box greyed and unticked; the run tests the user number again before it
    // deletes.
    ChkDel->setEnabled(PrgIni().UserNumber == 0);
    layout->addWidget(ChkDel);
    ParamLayout->addWidget(functions);
    resize(460, 300);
    Karton->setFocus();
}

std::unique_ptr<listings::TListingWork> TBizElemzesForm::PrepareRun()
{
    TVoucherFileCheckParams params;
    for (int check = 0; check < kCheckCount; ++check)
        params.checks[size_t(check)] = CheckGroup->GetChecked(check);
    params.deleteFaulty = ChkDel->isChecked();
    params.userNumber = PrgIni().UserNumber;
    params.forwardCode = Sysr().tfkv;
    return std::make_unique<TVoucherFileCheck>(params);
}

QWidget* CreateBizElemzesForm(QWidget* owner)
{
    return new TBizElemzesForm(owner ? owner->window() : nullptr);
}

} // namespace ledger::checks
