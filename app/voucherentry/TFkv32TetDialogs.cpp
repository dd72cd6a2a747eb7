// The item window's small choices of a row: its transaction code from
// "Ügyleti kódok" and a substitute of its article from "Helyettesítő cikkek".
#include "app/voucherentry/TFkv32Tet.h"

#include "app/voucherentry/TBizfejForm.h"
#include "app/voucherentry/TFkv32TetText.h"
#include "app/voucherentry/TSameItems.h"
#include "app/voucherentry/TUgyletKodForm.h"
#include "base/grids/TXGrid.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/tables/TTopMan.h"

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
