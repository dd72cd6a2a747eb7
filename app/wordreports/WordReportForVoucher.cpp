/*
 * Takes a voucher from its key, or from a reference turned into one, through the template choice
 * to the filled document.
 */
#include "app/wordreports/WordReportForVoucher.h"

#include "app/wordreports/TfrmWordReport.h"
#include "app/wordreports/rules/TFKW32WR.h"
#include "base/core/TSysr.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/helpers/VoucherTexts.h"
#include "schema/records/BIZFEJ.h"

#include <QFileInfo>

bool WordReportForVoucher(const void* voucherKey, QWidget* owner)
{
    const QString templates = Sysr().WordTemplatePath();
    if (templates.isEmpty() || !QFileInfo(templates).isDir())
        return false;
    TFKW32WR document;
    // The voucher is read before the dialog is built, because its type decides which folder the
    // dialog lists.
    document.LoadVoucher(voucherKey);
    TfrmWordReport choice(document.TemplateFolder(), {}, owner);
    if (ShowModalScripted(&choice) != QDialog::Accepted)
        return false;
    const QString file = choice.SelectedFile();
    return !file.isEmpty() && document.Fill(file);
}

bool WordReportForVoucherRef(const QString& reference, QWidget* owner)
{
    // The record begins with the 12-byte key, so its address can be passed as the key block.
    schema::BIZFEJ_Record header{};
    ParseBizIdShort(reference, &header, u'b');
    return WordReportForVoucher(&header, owner);
}
