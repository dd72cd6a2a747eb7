/*
 * Writes the shown document to files in a temporary folder and sends them by mail. The constructor
 * fills the fields from the system parameters and the voucher number, and TypeChanged keeps the
 * suffix of the attachment name in step with the chosen type. SendMail takes its file names from
 * that field, lets the print form write the pages, adds the sheet if there is one, and passes the
 * list to TXSmtp. attachments_ survives a failed try, so that the next one can delete the old
 * files.
 */
#include "app/print/TGszamlaEmailForm.h"

#include "app/print/TGSzamlaForm.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/mail/TXSmtp.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Indexed by the row of SioTip, which SendMail also passes to the print form as the save kind; the
// rows, these suffixes and the kinds must keep one order.
const char* const kSuffixes[] = {".jpg", ".bmp", ".txt"};
const char kSheetSuffix[] = ".xlsx";

// Unlike the print form's SafeFileName this keeps dots, because SendMail cuts the name at the dot
// before its suffix.
QString SafeName(const QString& name)
{
    QString safe = name.trimmed();
    for (QChar& c : safe)
        if (!c.isLetterOrNumber() && c != u'-' && c != u'.')
            c = u'_';
    return safe;
}

} // namespace

TGszamlaEmailForm::TGszamlaEmailForm(TGSzamlaForm& printForm, const QString& voucherNumber)
    : QDialog(&printForm), printForm_(printForm)
{
    setWindowTitle(u"Küldés e-mail-ben"_qs);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    Kuldo = new QLineEdit(Sysr().MailFrom.trimmed(), this);
    Kuldo->setReadOnly(true);
    Cimzett = new QLineEdit(this);
    Targy = new QLineEdit(u"BORVIKA - "_qs + voucherNumber.trimmed(), this);
    SioAttach = new QLineEdit(voucherNumber.trimmed(), this);
    SioAttach->setReadOnly(true);
    SioTip = new QComboBox(this);
    SioTip->addItems({u"JPEG bitmap (.JPG)"_qs, u"Windows bitmap (.BMP)"_qs, u"Szöveg (.TXT)"_qs});
    // The sheet goes as the workbook the sheet window writes.
    const bool hasSheet = printForm.Current() && printForm.Current()->AttachmentSheet;
    SioAttachEx =
        new QLineEdit(hasSheet ? voucherNumber.trimmed() + QString::fromLatin1(kSheetSuffix) : QString(), this);
    SioAttachEx->setReadOnly(true);
    SioPld = new QSpinBox(this);
    SioPld->setRange(1, 99);
    // The spin box holds the value within its range, so a parameter of 0 gives 1 copy and 120
    // gives 99.
    SioPld->setValue(std::max<int>(Sysr().szamlapld, 1));
    MsgMemo = new QPlainTextEdit(this);
    MsgMemo->setFont(QFont(u"DejaVu Sans Mono"_qs));
    form->addRow(u"Küldő e-mail címe:"_qs, Kuldo);
    form->addRow(u"Címzett:"_qs, Cimzett);
    form->addRow(u"Tárgy:"_qs, Targy);
    form->addRow(u"Csatolt bizonylat:"_qs, SioAttach);
    form->addRow(u" típusa:"_qs, SioTip);
    form->addRow(u"Csatolt melléklet:"_qs, SioAttachEx);
    form->addRow(u"Példányszám:"_qs, SioPld);
    form->addRow(u"Megjegyzés:"_qs, MsgMemo);
    layout->addLayout(form);
    setObjectName(u"GszamlaEmailForm"_qs);
    Kuldo->setObjectName(u"Kuldo"_qs);
    Cimzett->setObjectName(u"Cimzett"_qs);
    Targy->setObjectName(u"Targy"_qs);
    SioAttach->setObjectName(u"SioAttach"_qs);
    SioTip->setObjectName(u"SioTip"_qs);
    SioAttachEx->setObjectName(u"SioAttachEx"_qs);
    SioPld->setObjectName(u"SioPld"_qs);
    MsgMemo->setObjectName(u"MsgMemo"_qs);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(u"&Rendben"_qs, QDialogButtonBox::AcceptRole)->setObjectName(u"BtnRendben"_qs);
    buttons->addButton(u"&Pardon"_qs, QDialogButtonBox::RejectRole)->setObjectName(u"BtnPardon"_qs);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { SendMail(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    connect(SioTip, &QComboBox::currentIndexChanged, this, [this](int kind) { TypeChanged(kind); });
    // The first row is already selected when the signal is connected, so the suffix is set here by
    // hand.
    TypeChanged(0);
}

TGszamlaEmailForm::~TGszamlaEmailForm() = default;

// Replaces whatever follows the first dot: "SZ-12.jpg" becomes "SZ-12.bmp" for row 1, and a name
// without a dot just gets the suffix.
void TGszamlaEmailForm::TypeChanged(int kind)
{
    QString name = SioAttach->text();
    const qsizetype dot = name.indexOf(u'.');
    if (dot >= 0)
        name.truncate(dot);
    SioAttach->setText(name + QString::fromLatin1(kSuffixes[std::clamp(kind, 0, 2)]));
}

bool TGszamlaEmailForm::SendMail()
{
    const QString recipient = Cimzett->text().trimmed();
    if (!recipient.contains(u'@')) {
        PrfStd().Alert(Tr(u"rst_ErrorEmail=Hibás e-mail cím: "_qs) + Cimzett->text());
        return false;
    }
    if (!folder_.isValid()) {
        PrfStd().Alert(folder_.errorString());
        return false;
    }
    // Override cursors stack, so each one set needs one restore: the branch for unwritten files
    // does it before its message, the other path before the login can appear.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Old page files of an earlier try go first.
    for (const QString& file : std::as_const(attachments_))
        QFile::remove(file);
    // A new try may have fewer copies or another type, so its names need not overwrite the old
    // ones; that is why the files are removed and not merely forgotten.
    attachments_.clear();
    const int kind = SioTip->currentIndex();
    // TypeChanged has put a suffix on the name, so a dot is found and the numbers can go in front
    // of it: "SZ-12.jpg" for copy 2, page 1 becomes "SZ-12_2_1.jpg".
    const QString base = SafeName(SioAttach->text());
    const qsizetype dot = base.lastIndexOf(u'.');
    QString unwritten;
    bool complete = printForm_.SaveDocumentPages(
        SioPld->value(), kind,
        [&](int copy, int page) {
            const QString numbered = base.left(dot) + u'_' + QString::number(copy) + u'_' + QString::number(page)
                                   + base.mid(dot);
            return QDir(folder_.path()).filePath(numbered);
        },
        attachments_, unwritten);
    // Skipped once a page has failed, so unwritten keeps naming the file that failed first.
    if (complete && !SioAttachEx->text().isEmpty()) {
        const QString sheetFile =
            QDir(folder_.path()).filePath(base.left(base.indexOf(u'.')) + QString::fromLatin1(kSheetSuffix));
        // The sheet joins the list only after Write has returned; an exception is reported just
        // like a page that could not be written.
        try {
            printForm_.Current()->AttachmentSheet->F1Book().Write(sheetFile, SheetFileXlsx);
            attachments_ << sheetFile;
        } catch (const std::exception&) {
            complete = false;
            unwritten = sheetFile;
        }
    }
    if (!complete) {
        // A mail without one of its pages or its sheet is never sent.
        QApplication::restoreOverrideCursor();
        PrfStd().Alert(Tr(u"rsFileWriteError=Az állomány nem írható"_qs) + u": "_qs + unwritten);
        return false;
    }
    TXSmtp smtp;
    // A blank host, or a port that is not a positive number, leaves the value TXSmtp starts with.
    smtp.Host = Sysr().SmtpHost.trimmed().isEmpty() ? smtp.Host : Sysr().SmtpHost.trimmed();
    if (Sysr().MailSend.trimmed().toInt() > 0)
        smtp.Port = Sysr().MailSend.trimmed().toInt();
    smtp.UserName = Sysr().MailUser.trimmed();
    smtp.AllowPlain = Sysr().MailPlain;
    // A login is asked in "Bejelentkezés" each time; the password is never kept.
    smtp.AutoLogin = !smtp.UserName.isEmpty();
    smtp.EnableRememberPassword = false;
    smtp.MailFrom = Kuldo->text();
    smtp.MailTo = recipient;
    // The sender is added to the recipients but not to MailTo, which names the typed address
    // alone.
    smtp.Recipients = {recipient};
    if (!Kuldo->text().trimmed().isEmpty())
        smtp.Recipients << Kuldo->text().trimmed();
    smtp.Subject = Targy->text();
    smtp.MailBody = MsgMemo->toPlainText().split(u'\n');
    smtp.Files = attachments_;
    QString error;
    // The handler writes into a local variable, which is sound because smtp is local too and does
    // not outlive this function.
    smtp.OnError = [&](const QString& text) { error = text; };
    bool sent = false;
    QApplication::restoreOverrideCursor();  // the login may be asked
    // A refusal may arrive through OnError or as an exception; both end in error, so one message
    // below serves them. The dialog stays open with its fields for another try.
    try {
        sent = smtp.SendAndWait();
    } catch (const EBorvikaException& refused) {
        error = refused.Message();
    }
    if (!sent) {
        PrfStd().Alert(error);
        return false;
    }
    accept();
    return true;
}
