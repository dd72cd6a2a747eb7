// Where voucher entry opens the master-data cards: the partner card from the
// header, the article card from an item row.
#include "app/frames/functions/Openers.h"
#include "app/voucherentry/TBizfejForm.h"
#include "app/voucherentry/TBizfejFormInt.h"
#include "app/voucherentry/TFkv32Tet.h"
#include "base/core/CodePage.h"
#include "base/core/TRst.h"
#include "base/grids/TXGrid.h"

#include <QLineEdit>

bool TBizfejForm::OpenPartnerCard(const QByteArray& code, bool modify)
{
    // For voucher 123 the untranslated caption reads "Partnertörzs [Bizonylat:123]".
    const QString caption = Tr(QStringLiteral("rsPartner_caption=Partnertörzs")) + QStringLiteral(" [")
                            + Tr(QStringLiteral("rsBizonylat=Bizonylat")) + u':' + bszam->text().trimmed()
                            + u']';
    bool saved = false;
    const QByteArray stored = ShowPartnerEditor(this, code, caption, modify, &saved);
    // The saved flag decides, not the returned code; without a save the header and the edit stay
    // untouched.
    if (!saved)
        return false;
    // The header gets the code first and the edit is filled back from it, so both show the same
    // value.
    SetFieldText(Header.ugyf, FromCp1250(stored));
    ugyf->setText(FieldText(Header.ugyf));
    return true;
}

void TFkv32Tet::NewCikk(int row)
{
    QByteArray code;
    // The cell's present code is handed to the dialog, and the cell is overwritten only when the
    // dialog returns true.
    if (NewArticleDialog(this, ToCp1250(CellText(cCkod, row)), Tr(QStringLiteral("rsTetel=Tétel-cikk")), code))
        tetelek->SetCellText(cCkod, row, FromCp1250(code).trimmed());
}
