// The vouchers a partner's voucher saver mailed, read from this firm's
// POP3 mailbox one message at a time: the first attachment ("Biz" + id +
// ".zip") holds the voucher's header, items and, when there are any, its
// currency and batch records as record-file exports. The voucher is booked
// with the number it came with, its batch records as its items' companions;
// a booked voucher's message is deleted, any other stays for the next time.
#pragma once

#include "app/vouchers/VoucherSettings.h"

#include <QString>
#include <QStringList>

#include <functional>

class TXPop3;

namespace exchange {

struct TMailAccount {
    QString Host, Port, User, Password;  // an empty password is asked for
    QString CaFile;
};

class TMailImport {
public:
    TMailImport(QString workDir, const vouchers::TVoucherSettings& settings = vouchers::TVoucherSettings::Current())
        : workDir_(std::move(workDir)), settings_(settings)
    {
    }

    // Reads the whole mailbox; the log tells each voucher not booked and
    // ends in "VEGE" once the box was read to its end. False on a client
    // error (in the log too).
    bool Run(const TMailAccount& account);
    const QStringList& Log() const { return log_; }
    int Booked() const { return booked_; }
    // Told of each attachment taken, for "Import állomány:".
    std::function<void(const QString& file)> OnAttachment;

private:
    // True when the message is to be deleted.
    bool TakeMessage(const QStringList& attachments);
    bool BookPackage(const QString& folder, const QString& id);

    QString workDir_;
    vouchers::TVoucherSettings settings_;
    QStringList log_;
    int booked_ = 0;
};

// The account of the system parameters (PopHost, MailRecv, MailUser) with
// the password kept sealed for the user.
TMailAccount SystemMailAccount();

} // namespace exchange
