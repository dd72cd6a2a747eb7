// "FTP állomány átvitel": sends one file to an FTP server or fetches one,
// optionally over a dial-up connection made first, and logs each step. The
// login is remembered per machine and can go to and come from ".ftp"
// profiles (app/exchange/ftp/FtpLogin.h). The backup windows open it filled
// in for the support account; "/kuldes", "/fogadas" (with ":" and a profile)
// as the program's first argument open it alone, transferring at once.
#pragma once

#include "app/exchange/ftp/FtpLogin.h"

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
struct TFtpReply;

class TFrmFtp01 : public QDialog {
    Q_OBJECT
public:
    explicit TFrmFtp01(QWidget* owner = nullptr);
    ~TFrmFtp01() override;

    QLineEdit* SioUser = nullptr;
    QLineEdit* SioServer = nullptr;  // a host, with ":" and a port when not 21
    QLineEdit* SioPassword = nullptr;
    QLineEdit* SioDir = nullptr;
    QLineEdit* SioLocalDir = nullptr;
    QComboBox* SioRas = nullptr;
    QLineEdit* SioFile = nullptr;
    QToolButton* SioFileButton = nullptr;
    QPlainTextEdit* Memo = nullptr;
    QLabel* StatusBar = nullptr;
    QPushButton* BtnKuld = nullptr;
    QPushButton* BtnFogad = nullptr;
    QPushButton* BtnPardon = nullptr;
    QPushButton* XbTolt = nullptr;
    QPushButton* XbMent = nullptr;

    // Put between the server folder and the file name on the server.
    QString RemotePrefix;

    TFtpLogin Login() const;
    void SetLogin(const TFtpLogin& login);

    void BtnKuldClick() { Transfer(true); }
    void BtnFogadClick() { Transfer(false); }
    void SioDirExit();
    void SioFileDropDownClick();
    void XbMentClick();
    void XbToltClick();
    // False, with the error in the log, when the profile cannot be read.
    bool LoadProfile(const QString& fileName);

    // The program's first argument, looked at when the window is shown; the
    // window then closes after the transfer.
    void SetCommandLine(const QString& firstArgument);
    // True when the last transfer ended with the whole file moved.
    bool Done() const { return done_; }
    QStringList LogLines() const { return log_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Transfer(bool send);
    bool Dial(const QString& entry, const QString& user, const QString& password);
    void SetIdle(bool idle);
    void Log(const QString& line);
    void Progress(qint64 bytes);
    void LogReply(const TFtpReply& reply);
    void RunCommandLine();

    QStringList log_;
    QString commandLine_;
    bool commandLineRan_ = false;
    bool busy_ = false;
    bool done_ = false, connected_ = false, error_ = false;
};

// The program's first argument is one of the window's switches.
bool IsFtpSwitch(const QString& argument);
// The window alone for such an argument, closing after its transfer: 0 when
// the transfer ended with the done flag, else 1.
int RunFtpWindowAlone(const QString& argument);

namespace vouchers {
struct TSupportTransfer;
}
// The window shown modally for the support account, only its one way of
// transfer enabled; true when it ended with the done flag.
bool RunSupportFtpWindow(const vouchers::TSupportTransfer& transfer);
