#include "app/processes/window/PrmMailReceiving.h"

#include "app/processes/ProcessTree.h"
#include "app/processes/TPrMD.h"
#include "app/processes/rules/ItemCommands.h"
#include "app/processes/rules/ItemSave.h"
#include "app/processes/rules/MailboxPassword.h"
#include "app/processes/window/TFrmPrmMail.h"
#include "app/processes/window/TPrM.h"
#include "app/vouchers/ProcessFiling.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TRst.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/mail/TXPop3.h"
#include "base/helpers/WindowOps.h"
#include "base/records/RecordTransaction.h"
#include "base/tables/TTopMan.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstring>

namespace processes {
namespace {

constexpr uint8_t kMailDocumentType = 3;  // "E-mail"

template <size_t N>
void SetMailShortText(uint8_t (&field)[N], const QString& text)
{
    const QByteArray bytes = ToCp1250(text);
    const size_t length = std::min(size_t(bytes.size()), N - 1);
    std::memset(field, 0, N);
    field[0] = uint8_t(length);
    std::memcpy(field + 1, bytes.constData(), length);
}

// A text field of the box: blanks or zeros fill it after the text.
template <size_t N>
QString BoxFieldText(const char (&field)[N])
{
    return FromCp1250(QByteArrayView(field, qsizetype(qstrnlen(field, N)))).trimmed();
}

struct TReceivedMessage {
    QString file, subject, sender, recipient;
};

// The message's file in the box's target folder: the folder, the box id,
// "_", the document's filing number as shown (a separator in a prefix would
// name another folder) and ".eml".
QString MailTargetName(const schema::PROFEJ_Record& box, const QString& filingNumber)
{
    QString number = filingNumber;
    number.replace(u'/', u'_').replace(u'\\', u'_');
    return BoxTargetFolder(box) + QString::number(box.azon) + u'_' + number + QStringLiteral(".eml");
}

// Files one message as a document of the box: the document, the copy of its
// file (read-only) and its fields in one transaction, so that a failed copy
// leaves no document behind. The saved file goes once it is filed.
void FileReceivedMessage(TPrM& window, const schema::PROFEJ_Record& box, const TReceivedMessage& message)
{
    TTopFile* profej = &window.Data().bProFej();
    TTopFile* protet = &window.Data().bProTet();
    TRecordTransaction transaction(!InTransaction());
    if (!transaction.Started())
        throw ETranException(Tr(QStringLiteral("rsTranError=A tranzakció nem indítható")));
    std::optional<TItemBlock> block = NewItemBlock(box, vouchers::kDocumentItem, window.UserNumber(), QString());
    SaveItemRecord(profej, protet, window.Tables().Prolog(), *block, window.UserNumber());
    const QString target = MailTargetName(box, vouchers::FilingNumberText(block->item.Head(), protet, profej));
    auto& document = *reinterpret_cast<vouchers::TDocumentItem*>(block->item.bytes.data());
    if (!vouchers::SetItemFileName(block->item.bytes.data(), block->item.length, ToCp1250(target)))
        throw EBorvikaException(
            Tr(QStringLiteral("rsFileNameTooLong=Az állomány neve túl hosszú, legfeljebb %1 karakter lehet"))
                .arg(sizeof document.filenev - 1) +
            QStringLiteral(" (") + target + u')');
    document.doktipus = kMailDocumentType;
    SetMailShortText(document.tema, message.subject);
    SetMailShortText(document.kitol, message.sender);
    SetMailShortText(document.kinek, message.recipient);
    const EBorvikaException copyError(Tr(QStringLiteral("rsFileCopyError=Hiba az állomány másolásakor:")) + u' ' +
                                      message.file + QStringLiteral(" -> ") + target);
    // QFile::copy never writes over an existing file.
    if (!QFile::copy(message.file, target))
        throw copyError;
    QFile copy(target);
    try {
        if (!copy.setPermissions(QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther))
            throw copyError;
        SaveItemRecord(profej, protet, window.Tables().Prolog(), *block, window.UserNumber());
        if (!transaction.Commit())
            throw ETranException(QStringLiteral("Hiba a tranzakció lezárása közben"));
    } catch (...) {
        copy.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        copy.remove();
        throw;
    }
    QFile::remove(message.file);
}

} // namespace

QString BoxTargetFolder(const schema::PROFEJ_Record& box) { return BoxFieldText(box.celkonyvtar); }

TFrmPrmMail& PrmMailWindow(TPrM& window)
{
    auto* mail = window.findChild<TFrmPrmMail*>(QStringLiteral("FrmPrmMail"), Qt::FindDirectChildrenOnly);
    return mail ? *mail : *new TFrmPrmMail(&window);
}

void ReceiveBoxMail(TPrM& window)
{
    schema::PROFEJ_Record selected{};
    if (!window.SelectedBox(selected))
        return;
    try {
        // The box as it is stored now, not as the tree read it.
        schema::PROFEJ_Record box{};
        if (!FindProcess(&window.Data().bProFej(), selected.azon, box))
            return;
        if (box.autoszam == 0)
            throw EBorvikaException(Tr(QStringLiteral("rsNoIktat=Az iktatás nincs bekapcsolva!")));
        // Only this user reads the messages before they are filed.
        QTemporaryDir folder;
        if (!folder.isValid())
            throw EBorvikaException(folder.errorString());
        TFrmPrmMail& mail = PrmMailWindow(window);
        mail.XPop3->SetSaveFolder(folder.path());
        mail.SetUserName(BoxFieldText(box.mailuser));
        mail.SetPassword(MailboxPassword(box));
        int result = 0;
        {
            TWaitCursor wait;
            result = ShowModalScripted(&mail);
        }
        if (result != QDialog::Accepted || mail.MessageFiles.isEmpty()) {
            mail.QuitReader();
            return;
        }
        int filed = 0;
        QString error;
        for (; filed < mail.MessageFiles.size(); ++filed) {
            try {
                FileReceivedMessage(window, box, {mail.MessageFiles[filed], mail.Subjects[filed],
                                                  mail.Senders[filed], mail.Recipients[filed]});
            } catch (const Exception& failure) {
                error = failure.Message();
                break;
            }
        }
        // Before any box waits for the user: the server would end the session.
        const bool deleted = mail.DeleteMessages(mail.MessageNumbers.mid(0, filed));
        window.Refresh();
        if (!error.isEmpty())
            throw EBorvikaException(error);
        if (!deleted)
            throw EBorvikaException(mail.LastError);
    } catch (const Exception& error) {
        PrfStd().ShowMsg(error.Message());
    }
}

} // namespace processes
