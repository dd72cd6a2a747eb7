// The item window's small choices of a row (its transaction code from
// "Ügyleti kódok", a substitute of its article from "Helyettesítő cikkek")
// and the information windows it feeds with the row.
#include "app/voucherentry/TFkv32Tet.h"

#include "app/voucherentry/TBizfejForm.h"
#include "app/voucherentry/TBizInfoForm.h"
#include "app/voucherentry/TCikkInfoForm.h"
#include "app/voucherentry/TFkv32TetText.h"
#include "app/voucherentry/TSameItems.h"
#include "app/voucherentry/TUgyletKodForm.h"
#include "app/vouchers/VatRows.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/grids/TXGrid.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/tables/TTopMan.h"

#include <cmath>

using namespace itemtext;

void TFkv32Tet::UgyletKodClick(int row)
{
    TUgyletKodForm dialog(this);
    if (ShowModalScripted(&dialog) == 1)
        WriteCell(cUgylet, row, QString::number(dialog.SelectedCode()));
}

void TFkv32Tet::MnuSameItemsClick()
{
    const int row = tetelek->Row();
    if (tetelek->Col() != cCkod || row <= 0)
        return;
    TTopMan& man = header_->Tables();
    TSameItems dialog(this);
    dialog.LoadSubstitutes(*man.Ctorzs(), *man.Ugyfel(), Padded<8>(CellText(cCkod, row)), QByteArray("??????"),
                           *man.Akeszl());
    if (ShowModalScripted(&dialog) != 1)
        return;
    const QByteArray chosen = dialog.SelectedArticle();
    if (!chosen.trimmed().isEmpty())
        WriteCell(cCkod, row, FromCp1250(chosen).trimmed());
}

void TFkv32Tet::InfoTolt(int row)
{
    TCikkInfoForm* info = header_->CikkInfo;
    info->PurchaseCheck = header_->Header.btip == 2;
    info->SetArticle(Padded<8>(CellText(cCkod, row)));
    info->SetVoucher(header_->Header);
    info->SetDocumentPrice(float(TPrfStdNumbers::StrToNum(CellText(cEgysegar, row))));
    double invoice = 0;
    if (header_->Header.btip == 1 && header_->EditMode == 1)
        for (int n = 1; n <= tetelek->DataRowCount(); ++n)
            if (TPrfStdNumbers::StrToNum(CellText(cTettip, n)) != vouchers::kVatRowKind)
                invoice += std::round(TPrfStdNumbers::StrToNum(CellText(cErtek, n)));
    header_->BizInfo->SetInvoiceValue(invoice);
}

void TFkv32Tet::RefreshInfoWindows(int row)
{
    // The credit window is shown only by the save, modally and with the
    // amount it checks: while it is up the rows leave it alone.
    TCikkInfoForm* article = header_->CikkInfo;
    if (!article->isVisible() || header_->BizInfo->isVisible() || row <= 0 || row > tetelek->DataRowCount()
        || TPrfStdNumbers::StrToNum(CellText(cTettip, row)) == vouchers::kVatRowKind)
        return;
    InfoTolt(row);
    article->Refresh(true);
}

void TFkv32Tet::InfoClick()
{
    const int row = tetelek->Row();
    if (row <= 0 || row > tetelek->DataRowCount())
        return;
    InfoTolt(row);
    TCikkInfoForm* info = header_->CikkInfo;
    // Shown, it takes the row at once; else its show does.
    if (info->isVisible())
        info->Refresh(true);
    info->show();
    info->raise();
}
