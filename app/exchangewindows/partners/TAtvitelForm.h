// "Adatátvitel" (TRANSZ02): the vouchers issued to the chosen partners
// exported into a package each, and a partner's package imported under
// this firm's own types and numbers. The work itself is the exchange
// rules' (app/exchange/partners); the window gathers the folders and files
// and shows the log.
#pragma once

#include "schema/records/UGYFEL.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class TBlstd;
class TDMFkw32;

class TAtvitelForm : public QDialog {
    Q_OBJECT
public:
    explicit TAtvitelForm(QWidget* owner = nullptr);
    ~TAtvitelForm() override;

    QTabWidget* Pages = nullptr;
    TBlstd* lista = nullptr;
    QLabel* StatusBar = nullptr;
    QLineEdit* TempDir = nullptr;
    QLineEdit* TempDirImp = nullptr;
    QLineEdit* SioImport = nullptr;
    QComboBox* DataSource = nullptr;
    QPushButton* BtnFeldolg1 = nullptr;
    QPushButton* BtnFeldolg2 = nullptr;
    QPushButton* BtnPardon = nullptr;
    QPlainTextEdit* LogMemo = nullptr;

    void BtnFeldolg1Click();
    void BtnFeldolg2Click();
    void TempDirDropDownClick(QLineEdit* field, const QString& caption);
    void SioImportDropDownClick();
    // The window's placement and fields as the 311-byte value "AtvitelForm".
    QByteArray SettingsBytes() const;
    void ApplySettings(const QByteArray& bytes);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool listaLsFilter(uint8_t phase);
    void ImportFromFile();
    bool AskPartnerCode(QString& code);

    std::unique_ptr<TDMFkw32> data_;
    schema::UGYFEL_Record buffer_{};
};

QWidget* CreateAtvitelForm(QWidget* owner);
