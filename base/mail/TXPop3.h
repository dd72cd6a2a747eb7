// Reads a mailbox over POP3 without blocking the window thread: every
// message is saved as a text file in SaveFolder, its header fields decoded
// and its attachments stored beside it; the caller follows the events.
//
// The transport is libcurl, on a worker thread; the messages are taken
// apart by gmime. The connection is encrypted before any name or password
// goes out: directly on port 995, else by STLS, which the server must
// accept. The server's certificate must check against the system's
// authorities or CaFile. A server that stops answering ends in OnError after
// TimeoutMs. The password is held only while the object lives and is never
// stored or logged here.
#pragma once

#include "base/mail/MailConnection.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class TXPop3 : public QObject {
    Q_OBJECT
public:
    enum TStep { stIdle, stLogin, stList, stRetrieve, stDelete, stQuit, stAbort };

    explicit TXPop3(QObject* parent = nullptr);
    ~TXPop3() override;

    QString Host;
    QString Port = QStringLiteral("110");
    QString UserName;
    QString Password;
    QString SaveFolder() const { return saveFolder_; }
    // Ends with "/".
    void SetSaveFolder(const QString& folder);
    QString FileExtension = QStringLiteral(".txt");
    // Connect asks the user and the password in "Bejelentkezés".
    bool AutoLogin = true;
    bool EnableRememberPassword = true;
    bool SaveAttachments = true;
    QString CaFile;  // the account's authorities (PEM) instead of the system's
    int TimeoutMs = 30000;

    std::function<void(TXPop3*, const QString& line)> OnMessageLine;
    std::function<void(TXPop3*, int messageCount)> OnConnected;
    std::function<void(TXPop3*)> OnDownloaded, OnDeleted, OnQuit;
    std::function<void(TXPop3*, const QString& error)> OnError;
    std::function<void(TXPop3*, const QString& from, const QString& to, const QString& subject,
                       const QString& date, const QStringList& attachments)>
        OnMessageEnd;

    QString StatusText;
    int MessageCount = 0;
    int CurrentMessage = 0;
    bool RememberPassword = false;
    QStringList Attachments;   // of the current message, file names in SaveFolder
    QStringList MessageLines;  // of the current message
    QString MessageFile;       // the current message's file in SaveFolder
    TStep Step() const { return step_; }

    // EBorvikaException "Bejelentkezés sikertelen" when the login is cancelled.
    void Connect();
    // 0: every message from 1 on; else message n.
    void Download(int n);
    void DeleteMessages(int n);
    void Quit();

private:
    void Fail(const QString& error);
    void Listed(const QByteArray& list);
    void Retrieve(int n);
    void Delete(int n);
    void MessageReceived(const QByteArray& raw);
    QString UniqueFile(const QString& name) const;

    std::unique_ptr<TMailConnection> connection_;
    QString saveFolder_;
    TStep step_ = stIdle;
    bool all_ = false;
};
