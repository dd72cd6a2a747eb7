// "Bejelentkezés": the user, the password and the database of the run. OK
// first makes sure the administrator exists, then checks the name, the
// password and the database; a refusal keeps the dialog open.
#pragma once

#include <QDialog>

#include <cstdint>

class QComboBox;
class QLineEdit;
class QPushButton;
class TTopFile;

namespace kbas {

class TfrmKbasLogin : public QDialog {
    Q_OBJECT
public:
    // The databases are those under rootDir.
    TfrmKbasLogin(TTopFile& users, const QString& rootDir, QWidget* parent = nullptr);

    // Before showing: the name offered and the database to select (none
    // when it is not listed).
    void Prepare(const QString& userName, const QString& database);

    // After OK.
    QString DatabaseName() const;
    QString UserName() const { return userName_; }
    QByteArray UserId() const { return userId_; }
    uint32_t Rights() const { return rights_; }

    QLineEdit* edtUser;
    QLineEdit* edtPassword;
    QComboBox* cbDatabase;
    QPushButton* BtnRendben;
    QPushButton* BtnPardon;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Ok();

    TTopFile& users_;
    QString rootDir_;
    QString userName_;
    QByteArray userId_;
    uint32_t rights_ = 0;
};

} // namespace kbas
