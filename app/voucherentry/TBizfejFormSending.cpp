// The header window's commands that send the shown voucher elsewhere: the
// e-invoice file, the EDI message, the mail and the direct send into
// another company of the installation.
#include "app/voucherentry/TBizfejForm.h"
#include "app/voucherentry/TBizfejFormInt.h"

#include "app/exchange/edi/TEdi.h"
#include "app/labels/VoucherLabels.h"
#include "app/wordreports/WordReportForVoucher.h"
#include "app/records/users/TUsersNames.h"
#include "app/records/users/UserRestrictions.h"
#include "app/voucherentry/EInvoiceExport.h"
#include "app/vouchers/TDMFkw32.h"
#include "app/vouchers/TTetelSave.h"
#include "app/vouchers/VoucherLoad.h"
#include "app/vouchers/VoucherMail.h"
#include "app/vouchers/VoucherSettings.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/helpers/VoucherTexts.h"
#include "base/tables/TTopMan.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>

#include <memory>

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

bool TBizfejForm::WriteEdiMessage(const schema::BIZFEJ_Record& header, QList<QByteArray>& lines, QString& extension)
{
    try {
        exchange::TEdi edi(*man_);
        if (edi.BuildMessage(header, lines, extension))
            return true;
    } catch (const EBorvikaException& error) {
        PrfStd().Alert(error.Message());
        return false;
    }
    PrfStd().Alert(Tr(QStringLiteral("rsEdiNoMask=Nincs EDI maszk ehhez a partnerhez és bizonylattípushoz")));
    return false;
}

QString TBizfejForm::EdiFileName(const QString& extension) const
{
    const QByteArray stem = Sysr().edimasdos8 ? FieldBytes(Header.bszam) : ToCp1250(BizIdShortText(&Header, u'B'));
    return einvoice::FileNameInFolder(PrgIni().DataDir, stem, u'.' + extension);
}

void TBizfejForm::MnuEdiClick()
{
    QList<QByteArray> lines;
    QString extension;
    if (!WriteEdiMessage(Header, lines, extension))
        return;
    const QString path = EdiFileName(extension);
    if (path.isEmpty()) {
        PrfStd().Alert(Tr(QStringLiteral("rsEszlaNev=A bizonylatszámból nem képezhető fájlnév")), FieldText(Header.bszam));
        return;
    }
    try {
        einvoice::WriteFileLines(path, lines);
    } catch (const EBorvikaException& error) {
        PrfStd().Alert(error.Message());
    }
}

void TBizfejForm::MnuMailClick()
{
    QString sender = Sysr().MailFrom.trimmed();
    if (sender.isEmpty()) {
        try {
            sender = UsersNames().GetEmail(PrgIni().UserNumber).trimmed();
        } catch (const EBorvikaException&) {
            // No user file: the server decides about a mail without a sender.
        }
    }
    vouchers::TVoucherMail mail(*man_);
    const QString account = Sysr().MailUser.trimmed();
    mail.AskLogin = true;
    // The mail layer has shown its error when it fails.
    if (mail.SendVoucherByMail(Header, account, sender, Sysr().MailTo.trimmed()))
        PrfStd().MessageBox(QStringLiteral("Successful"), mtInformation, mbOK, 0);
}

namespace {

// The folder of "bizkuldir" when it is a company of the installation that
// the user may open; empty otherwise.
QString DirectSendTarget(const QString& setting)
{
    QString folder = QDir::fromNativeSeparators(QString(setting).replace(u'\\', u'/')).trimmed();
    while (folder.endsWith(u'/'))
        folder.chop(1);
    if (folder.isEmpty())
        return {};
    const QFileInfo target(folder);
    if (!target.isDir() || target.absoluteDir().canonicalPath() != QDir(PrgIni().RootDir).canonicalPath()
        || !QFileInfo::exists(target.absoluteFilePath() + QStringLiteral("/SYSTEM.INI"))
        || CompanyDenied(target.absoluteFilePath(), PrgIni().UserNumber))
        return {};
    return target.absoluteFilePath() + u'/';
}

} // namespace

// The copy is written through a table manager of its own on the target's
// files, numbered off in its save's settings alone: the program's data
// folder and numbering stay as they are throughout.
void TBizfejForm::MnuSendDirectClick()
{
    if (Sysr().bizkuldir.trimmed().isEmpty())
        return;
    const QString folder = DirectSendTarget(Sysr().bizkuldir);
    if (folder.isEmpty()) {
        PrfStd().Alert(Tr(QStringLiteral("rsNoCegDir=A célmappa nem a felhasználó által megnyitható cég")),
                       Sysr().bizkuldir.trimmed());
        return;
    }
    auto items = std::make_unique<vouchers::TItems>();
    int count = 0;
    bool split = false, currency = false;
    QByteArray job;
    schema::BIZFEJ_Record header = Header;
    if (!vouchers::LoadVoucherImage(&data_->Bizfej(), &data_->Biztet(), &data_->Bizdev(), split, job, *items, currency,
                                    count, header, &data_->Ctorzs(), &data_->Mozgas())) {
        PrfStd().Alert(Tr(QStringLiteral("rsUndefbiz=Ismeretlen bizonylat a munkatáblán")));
        return;
    }
    TTopMan target;
    target.DefaultFolder = folder;
    target.Folder = folder;
    vouchers::TVoucherSettings settings = Saver().Settings;
    settings.autoNumbering = false;
    vouchers::TTetelSave saver(settings);
    saver.BindTables(&target);
    int32_t position = 0;
    schema::BIZFEJ_Record copy{};
    bool stopped = false;
    try {
        if (!saver.SaveNew(position, copy, 1, true, false, 0, stopped, *items, count, header))
            return;
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
        return;
    }
    PrfStd().MessageBox(Tr(QStringLiteral("rsMuveletOK=A művelet sikeresen befejeződött")), mtInformation, mbOK, 0);
}

void TBizfejForm::mnuWordReportClick()
{
    try {
        WordReportForVoucher(&Header, this);
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
    }
}

void TBizfejForm::mnuLabelerClick()
{
    try {
        PrintVoucherLabels(Header, this);
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
    }
}
