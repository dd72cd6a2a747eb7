// "Letöltés": the help package fetched over HTTP into its file under a
// modal dialog that counts the bytes every 300 ms and stops at "&Pardon" or
// Escape. The request goes through the system's proxy settings and always
// to the network; only a whole answer with status 200 counts, and one
// larger than a package may be is cut off.
#pragma once

#include <QDialog>
#include <QFile>
#include <QString>

class QLabel;
class QNetworkAccessManager;
class QNetworkReply;
class QPushButton;
class QTimer;
class TProcessBar;

namespace kbas {

class TfrmDownload : public QDialog {
    Q_OBJECT
public:
    TfrmDownload(const QString& address, const QString& fileName, QWidget* owner);
    ~TfrmDownload() override;

    // One download, modal; true when it ended without an error and without
    // "&Pardon". An error is shown before it returns.
    bool Execute();
    QString Address() const { return address_; }
    QString FileName() const { return fileName_; }
    qint64 Received() const { return received_; }

    TProcessBar* Bar;
    QLabel* lbSize;
    QPushButton* btnPardon;
    QTimer* Timer;

protected:
    void reject() override;

private:
    void Pardon();
    void Arrived(QNetworkReply* reply);
    void Finished();
    void Fail(QNetworkReply* reply, const QString& error);

    QString address_;
    QString fileName_;
    QNetworkAccessManager* network_;
    QNetworkReply* reply_ = nullptr;
    QFile file_;
    qint64 received_ = 0;
    bool cancel_ = false;
    QString error_;
};

} // namespace kbas
