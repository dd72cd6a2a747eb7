// "Adat mentés" (BACK) and "Adat visszamentés" (REST): the company saved as
// one zip package and brought back from it. The work is the backup
// procedures' (app/vouchers/procedures/DataBackup.h); the windows gather the
// folder and the choices.
#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class TXZip;

class TBackForm : public QDialog {
    Q_OBJECT
public:
    explicit TBackForm(QWidget* owner = nullptr);
    ~TBackForm() override;

    QLineEdit* BackDir = nullptr;
    QCheckBox* CbTobbLemez = nullptr;
    QCheckBox* CbFtp = nullptr;
    QPushButton* BtnRendben = nullptr;
    QPushButton* BtnPardon = nullptr;
    QLabel* StatusBar = nullptr;
    TXZip* Zip = nullptr;

    void BtnRendbenClick();
    // The window's place and folder as the 137-byte value "BackForm".
    QByteArray SettingsBytes() const;
    void ApplySettings(const QByteArray& bytes);

protected:
    void closeEvent(QCloseEvent* event) override;
};

class TRestForm : public QDialog {
    Q_OBJECT
public:
    explicit TRestForm(QWidget* owner = nullptr);
    ~TRestForm() override;

    // "Cégfüggő …", "Általános …", "Egyéb adatok …": ticked items.
    QListWidget* Options = nullptr;
    QRadioButton* RbFtp = nullptr;
    QRadioButton* RbLocal = nullptr;
    QLineEdit* RestDir = nullptr;
    QPushButton* BtnRendben = nullptr;
    QPushButton* BtnPardon = nullptr;
    QLabel* StatusBar = nullptr;
    TXZip* Zip = nullptr;

    void BtnRendbenClick();

private:
    void UpdateButtons();
};

QWidget* CreateBackForm(QWidget* owner);
QWidget* CreateRestForm(QWidget* owner);

// Registers the two windows for their menu codes.
void RegisterBackupFunctions();
