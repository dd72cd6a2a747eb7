// Receiving topics by mail: the mailbox read over POP3, each message kept
// in the database's "Kbamail" folder as received, its blocks merged, and
// the messages deleted on the server only once every one of them is
// merged. A message merged before (by its Message-ID, kept with its topics)
// is not merged again, so a run cut short anywhere merges nothing twice
// when it is repeated.
#pragma once

#include "tools/kbas/data/KbaFiles.h"
#include "tools/kbas/exchange/KbaMail.h"

#include <QDialog>
#include <QString>

#include <memory>

class QLabel;
class QProgressBar;
class TXPop3;

namespace kbas {

// The mailbox of the knowledge base, from the user store under the
// program's key; the password sealed there.
struct TMailAccount {
    QString Host;
    QString Port = QStringLiteral("995");
    QString User;
    QString Password;
};
// Without unseal the password is left as stored: sealed, or empty when
// none is stored (so that a window can show the rest of a mailbox whose
// key is lost).
TMailAccount ReadMailAccount(bool unseal = true);
// Stores the account, the password sealed; an empty password keeps the
// one stored. False when the store cannot be written; a password too long
// to seal raises EBorvikaException and changes nothing.
bool WriteMailAccount(const TMailAccount& account);

// The folder the received messages are kept in.
QString MailFolder(const QString& dataDir);

class TfrmRcv : public QDialog {
    Q_OBJECT
public:
    TfrmRcv(TKbaFiles& files, const TMailAccount& account, QWidget* parent = nullptr);
    ~TfrmRcv() override;

    const TMailMerge& Merge() const { return merge_; }
    bool Failed() const { return failed_; }
    // Why it failed, as the server or the connection said; may be empty.
    const QString& Error() const { return error_; }

    QLabel* InfoLabel;
    QProgressBar* probar;

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct TReceived {
        QString Sender;
        QString File;
    };
    void Start();
    void MergeReceived();
    void Finish(bool ok);

    TKbaFiles& files_;
    TMailAccount account_;
    std::unique_ptr<TXPop3> pop3_;
    QList<TReceived> received_;
    TMailMerge merge_;
    bool started_ = false;
    bool failed_ = false;
    QString error_;
};

} // namespace kbas
