// "Levelek küldése": the mails of one sending, sent one after the other on
// one session with the configured server. The window stays hidden while
// the sending runs; it shows when the sending outlasts the Timeout setting
// or fails, and closes itself (freed) once the session ended. The answers
// of the server come back on the window thread; nothing here waits on the
// network.
#pragma once

#include "tools/kova/common/KovaWindows.h"

#include <QDialog>
#include <QStringList>
#include <QTimer>

#include <memory>
#include <vector>

class QPlainTextEdit;
class TMailConnection;
struct TMailReply;

namespace kova::common {
class TKovaCom;
}

namespace kova::mail {

class TfrmMail : public QDialog {
    Q_OBJECT
public:
    // The server, port, login and timeout from the module's settings.
    explicit TfrmMail(common::TKovaCom& com);
    // Ends the session; the mails not yet sent are dropped.
    ~TfrmMail() override;

    void AddMail(const common::TKovaMail& mail);
    void SetHtml(bool html) { html_ = html; }
    // The sender when kova.ini names none (Felado).
    void SetDefaultFrom(const QString& from) { defaultFrom_ = from; }
    // Obtains the password (a refused login raises "Levélküldés
    // megszakítva", nothing sent), connects and sends.
    void Start();

    QStringList Lines() const { return lines_; }
    bool Failed() const { return failed_; }

signals:
    // The session ended: every mail handed over, or the window closed.
    void Ended();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void SendNext();
    void Sent();
    void Fail(const TMailReply& reply);
    void AddLine(const QString& line);
    void TimeoutElapsed();
    void Finish();

    common::TKovaCom& com_;
    std::vector<common::TKovaMail> mails_;
    bool html_ = false;
    QString defaultFrom_;
    std::unique_ptr<TMailConnection> connection_;
    int current_ = -1;
    bool connected_ = false;
    bool failed_ = false;
    bool finished_ = false;
    bool showWhenActive_ = false;
    QTimer timeout_;
    QStringList lines_;
    QPlainTextEdit* memo_ = nullptr;
};

} // namespace kova::mail
