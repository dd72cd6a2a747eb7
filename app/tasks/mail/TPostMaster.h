// The task manager's mail post: the mail accounts (FIOKOK, shared by the
// companies), every outgoing message stored with a running number per
// account (POSTAK, per business year) and sent by SMTP with a header line
// that the receiving side recognises, and the receiving half over POP3: the
// downloaded mails stored once per (account, number) and the requests to
// resend missing numbers.
//
// The settings are the SYSTEM file's pm keys. The mail server's password is
// never a program user's (the user file keeps only a hash): it is the one
// kept sealed for the user, else "Bejelentkezés" asks it; pmpassw is read
// and not used.
//
// Everything runs on the window thread: a sending or receiving pass lives
// while its progress form is shown, driven by the mail client's events.
#pragma once

#include "base/core/TPrfStdDates.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class TTopFile;
class TTopMan;
class TXPop3;
class TXSmtp;
class TfrmThread;

namespace tasks {

struct TAccountData {
    int32_t AccountID = -1;
    QString Address;
    bool EndMarker = false;
};

// A row of the passes' tables: the account, a message number, a third
// number (the missing one of a resend request, else -1) and a flag (as body).
struct TPostRow {
    int32_t Account = 0;
    int32_t Number = 0;
    int32_t Third = -1;
    uint8_t Flag = 0;
};

// Which messages the list window shows: an account's of the direction
// (Account set), or every account's of the direction and status; stored
// from the first day through the last.
struct TPostListQuery {
    int32_t Account = -1;
    int Direction = 0;
    int32_t Status = -1;
    QDate From;
    QDate To;
};

struct TPostListRow {
    int32_t Account = 0;
    int Direction = 0;
    int32_t Number = 0;
    TDateTime Deliver = 0;
    int32_t Status = 0;
    QString AccountName;
};

// A resend's end: the failure's code and likely reason (MailFailureText)
// and the connection's own text.
struct TPostResend {
    bool Ok = false;
    int Code = 0;
    QString Reason;
    QString Error;
};

// The header line of a received mail, read whole.
struct TPostHeader {
    int32_t Number = 0;
    TDateTime Time = 0;
};

class TPostMaster : public QObject {
public:
    // The longest message text; a longer one is refused when queued and
    // stored cut when received.
    static constexpr int kTextLimit = 57000;
    // A received file past this size is not read.
    static constexpr qint64 kFileLimit = 1024 * 1024;

    explicit TPostMaster(QObject* parent = nullptr);
    ~TPostMaster() override;

    // "rsUserHasntAccount=%s felhasználónak nincs beállított postafiókja"
    // with the user's logon name.
    static QString NoAccountText(int32_t userId);
    // Queues the lines for the user's account; a user without one raises
    // NoAccountText and nothing is stored. The message's number.
    int32_t SendToUser(int32_t userId, const QStringList& lines, bool asBody);
    // Stores a waiting message (the lines, "@" after them for an account
    // with the end marker), its number taken and the record inserted in one
    // write transaction. A text past kTextLimit is refused naming the limit.
    int32_t QueueMessage(int32_t accountId, const QStringList& lines, bool asBody);
    // The account's last sent number + 1, or pmindex for its first. Read in
    // the caller's writing transaction it is the inserting one's.
    int32_t NextMessageNumber(int32_t accountId);

    // Sends every waiting message, each marked sent once the server took it;
    // then the errors of the pass in the message window. With no waiting
    // message nothing connects. True when nothing failed.
    bool SendPending();
    // The resend pass: the requests to send, then the resends asked for by
    // the received requests, over one sending connection.
    bool SendResends();
    // Asks the account's side for a missing message: a request that goes
    // with the next SendResends, answering the received message number.
    void RequestResend(int32_t accountId, int32_t number, int32_t missing);
    // The errors of the last pass.
    const QStringList& Errors() const { return errors_; }

    // The messages asked for, by number.
    std::vector<TPostListRow> ListMessages(const TPostListQuery& query);
    // Mails the text to the account again as its message (its header line
    // first, "@" last for an account with the end marker, once) on a
    // session of its own, waited for; nothing stored changes.
    TPostResend ResendMessage(int32_t accountId, int32_t number, const QStringList& text);

    // The message's text into lines (cleared first); with markProcessed its
    // status becomes 0. Direction 0 received, 1 sent.
    bool ReadMessage(int32_t accountId, int32_t number, bool markProcessed, int direction, QStringList& lines);
    bool ReadMessageText(int32_t accountId, int32_t number, QStringList& lines);
    // Time 2 = now; with isNew the status becomes 1 (sent).
    void MarkMessageSent(int32_t accountId, int32_t number, bool isNew);
    // A received message whose resend request was answered.
    void MarkRequestDone(int32_t accountId, int32_t number);
    // The stored record's fixed part; false when there is none.
    bool ReadRecord(int32_t accountId, int direction, int32_t number, void* fixedPart);

    // The active accounts by name, rebuilt from the file.
    const std::vector<std::pair<QString, TAccountData>>& ActiveAccounts();
    QString AccountName(int32_t accountId);
    QString AccountAddress(int32_t accountId);
    int32_t AccountOfUser(int32_t userId);
    bool AccountAddsEndMarker(int32_t accountId);
    int32_t InsertAccount(const QString& name, const QString& address, bool endMarker, int32_t userId);
    // userId -1 keeps the account's user; a missing account changes nothing.
    void UpdateAccount(int32_t accountId, int32_t userId, bool endMarker, const QString& address,
                       const QString& name);
    void DeleteAccount(int32_t accountId);

    // The lines as a text file of the temporary folder named from "pm".
    QString SaveMailFile(const QStringList& lines);
    // "pmkuld: number;yyyy.mm.dd hh:nn:ss".
    static QString HeaderLine(const QString& prefix, int32_t number, TDateTime time);
    // The line as "prefix[:] number;yyyy.mm.dd hh:nn:ss", whole; false for
    // anything else.
    static bool ParseHeader(const QString& line, const QString& prefix, TPostHeader& header);

    // Receiving: connects the POP3 client and downloads every mail under the
    // progress form; no command of the program opens one.
    bool Receive();
    // A downloaded mail from the sender saved as the files: true when it is
    // to be deleted on the server (stored, or a request taken), pmremove for
    // an unknown sender or an unreadable mail, false for one stored before.
    bool ProcessDownloadedMessage(const QString& sender, const QStringList& files);
    const std::vector<TPostRow>& ResendsAskedFor() const { return asked_; }

    TXSmtp& Smtp() { return *smtp_; }
    TXPop3& Pop3() { return *pop3_; }

private:
    struct TAccount {
        int32_t Id = -1;
        QString Name, Address;
        bool EndMarker = false;
        int32_t UserId = -1;
    };
    TTopFile& Postak();
    TTopFile& Fiokok();
    bool FindAccount(int32_t accountId, TAccount& account);
    bool FindAccountByAddress(const QString& address, TAccount& account);
    QString AccountNotFound(int32_t accountId) const;
    void ApplySettings();
    std::vector<TPostRow>& PassTable();
    bool RunSending(int pass);
    void SendNext();
    void PrepareMail(const TPostRow& row);
    void MarkDone(const TPostRow& row);
    void Finish();
    void DownloadNext();
    QString StoredText(int32_t accountId, int direction, int32_t number, bool& found);
    static void AddOnce(std::vector<TPostRow>& table, const TPostRow& row, bool wholeKey);

    std::unique_ptr<TTopMan> tables_;
    std::unique_ptr<TXSmtp> smtp_;
    std::unique_ptr<TXPop3> pop3_;
    std::vector<std::pair<QString, TAccountData>> accounts_;
    QStringList errors_;
    std::vector<TPostRow> requests_, asked_, waiting_;
    TfrmThread* form_ = nullptr;
    int pass_ = 2;
    size_t next_ = 0;
    bool cancelled_ = false;
    bool hasRow_ = false;
    TPostRow current_;
    QString attachment_;
    int counter_ = 0;
};

} // namespace tasks
