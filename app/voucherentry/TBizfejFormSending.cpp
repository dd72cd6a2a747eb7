// The header window's commands that send the shown voucher elsewhere: the
// e-invoice file.
#include "app/voucherentry/TBizfejForm.h"
#include "app/voucherentry/TBizfejFormInt.h"

#include "app/voucherentry/EInvoiceExport.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/tables/TTopMan.h"

#include <QComboBox>

void TBizfejForm::MnuESzamlaClick()
{
    einvoice::TExportRequest request;
    request.header = Header;
    const QString payment = fizmo->currentText();
    const qsizetype dash = payment.indexOf(QStringLiteral(" - "));
    request.paymentText = dash < 0 ? payment : payment.mid(dash + 3);
    request.templateLines = einvoiceTemplate_;
    request.folder = Sysr().ebizdir.trimmed().isEmpty() ? PrgIni().DataDir : Sysr().ebizdir.trimmed();
    try {
        einvoice::Export(*man_, request);
    } catch (const EBorvikaException& error) {
        PrfStd().Alert(error.Message());
        return;
    }
    PrfStd().MessageBox(QStringLiteral("Sikeres feldolgozás"), mtInformation, mbOK, 0);
}
