// "E-mail letöltés": downloads every message of one mailbox into files of
// the reader's save folder and collects each one's file, subject, sender and
// recipient for the process manager to file. It closes itself with OK when
// the last message is down; errors stay in its log until "&Pardon".
// Afterwards the caller deletes the filed messages on the server or quits.
#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>

class QPlainTextEdit;
class TXButton;
class TXPop3;

namespace processes {

class TFrmPrmMail : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPrmMail(QWidget* owner);
    ~TFrmPrmMail() override;

    void SetUserName(const QString& name) { userName_ = name; }
    void SetPassword(const QString& password);

    // Deletes the messages of the numbers on the server, then quits. The
    // server removes them only at the quit, so a failure on the way leaves
    // every message there. Waits for the end; false after an error or
    // without a connection (LastError).
    bool DeleteMessages(const QList<int>& numbers);
    // Every downloaded message.
    bool DeleteAllMessages() { return DeleteMessages(MessageNumbers); }
    // Ends the connection without deleting anything; waits for the end.
    void QuitReader();

    QPlainTextEdit* LogMemo;
    TXButton* BtnPardon;
    TXPop3* XPop3;

    int MessageNo = 0;
    int MessageCount = 0;
    // In download order, in parallel: the message's file, subject, sender,
    // recipient and number on the server.
    QStringList MessageFiles;
    QStringList Subjects;
    QStringList Senders;
    QStringList Recipients;
    QList<int> MessageNumbers;
    // The reader's last error of the run.
    QString LastError;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void Log(const QString& line);
    void Connected(int count);
    void MessageEnd(const QString& from, const QString& to, const QString& subject);
    void Downloaded();
    void Deleted();
    // Runs the events until the connection is over.
    void WaitForQuit();

    QString userName_;
    QString password_;
    bool connected_ = false;
    bool downloading_ = false;
    QList<int> deleting_;
    bool deleteFailed_ = false;
};

} // namespace processes
