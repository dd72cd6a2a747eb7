// Voucher export by mail: after a new voucher is committed, the mail rules
// (MAILXX of the program folder) decide whether it goes out and to whom;
// its header, item, currency and batch rows are written into fresh record
// files made from the empty tables of the "Null" folder, exported, zipped
// and sent over SMTP (base/mail). The voucher shows as sent (stat 2 or 6,
// header and rows at once) only once the server took the mail; a failed
// mail leaves the saved voucher as it is.
#pragma once

#include "app/vouchers/VoucherImage.h"

#include <QString>
#include <QStringList>

#include <functional>

class TTopMan;

namespace vouchers {

class TVoucherMail {
public:
    explicit TVoucherMail(TTopMan& man);

    // The rule lookup after a new voucher's commit: with SmtpHost set, the
    // recipient of the partner rule of the voucher's partner, of its two
    // collector partners, else of any partner; MailVoucherIfRuled then.
    // True when the voucher was sent.
    bool MailIfRuled(const THeader& header);
    // Sends when a partner rule and, for every row, a movement-code and an
    // article rule (each exact, else the blank one) cover the voucher.
    bool MailVoucherIfRuled(const THeader& header, const QString& address);
    // Exports the stored voucher (stat below 10) to the recipient.
    bool SendVoucherByMail(const THeader& header, const QString& userName, const QString& sender,
                           const QString& recipient);
    // With MailFoglal set: a one-line notice of the order's reservation;
    // failures are ignored.
    void MailReservationNotice(const THeader& header);

    // The last zip file sent (for the log and the tests).
    const QString& LastZip() const { return lastZip_; }
    // A login without a kept password is asked in "Bejelentkezés".
    bool AskLogin = false;

private:
    bool SendMail(const QString& recipient, const QString& userName, const QString& sender, const QString& subject,
                  const QStringList& body, const QStringList& files);
    bool MarkSent(const THeader& header);

    TTopMan& man_;
    QString lastZip_;
};

// One message as the SMTP layer takes it.
struct TMailMessage {
    QString Recipient, Subject;
    QString UserName;  // empty: sent without a login
    QString Sender;
    QStringList Body, Files;
};
// Sends through SYSTEM SmtpHost and MailSend, waiting for the end in a local
// event loop; a login takes the kept password, else with askLogin the one
// "Bejelentkezés" gives (kept sealed when the user asks so). False with the
// error text when the mail is not sent.
bool SendSystemMail(const TMailMessage& message, bool askLogin, QString& error);

// The SMTP password kept sealed in the user's registry (value
// "MailPassword"); empty when none is kept.
QString LoadMailPassword();
void StoreMailPassword(const QString& password);

} // namespace vouchers
