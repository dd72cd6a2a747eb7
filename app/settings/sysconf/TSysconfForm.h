// "Cégadatok karbantartása": the own company's name, address, bank account,
// tax numbers and business year, and the documents attached to the company.
// "Módosít" opens the fields, "Rendben" stores them as a new version of the
// own-company record; the program takes it up when it is started again.
#pragma once

#include "base/tables/OwnCompany.h"

#include <QDialog>

class QGroupBox;
class QTabWidget;
class TBtnModos;
class TBtnPardon;
class TBtnRendben;
class TCustomSuperIO;
class TFileContainer;

// One part of a bank account: taken up to its first blank (at most 16
// characters); the digits but the last weighted 9, 7, 3, 1, ... from the
// left, and the last digit equal to (10 - sum mod 10) mod 10. An empty part
// passes.
bool BankAccountPartValid(const QString& part);

class TSysconfForm : public QDialog {
    Q_OBJECT
public:
    explicit TSysconfForm(QWidget* owner);

    // The owner key of the company's documents in the document-link file.
    static constexpr quint8 DocumentKind = 2;
    static const QByteArray DocumentKey;

    QTabWidget* Pages;
    QGroupBox* FieldGroup;
    TCustomSuperIO* cegnev;
    TCustomSuperIO* irszam;
    TCustomSuperIO* cim1;
    TCustomSuperIO* cim2;
    TCustomSuperIO* banknev;
    TCustomSuperIO* bank1;
    TCustomSuperIO* bank2;
    TCustomSuperIO* adoszam;
    TCustomSuperIO* tb;
    TCustomSuperIO* GazdHoTol;
    TCustomSuperIO* GazdNapTol;
    TCustomSuperIO* GazdHoIg;
    TCustomSuperIO* GazdNapIg;
    TCustomSuperIO* EUadoszam;
    TCustomSuperIO* SioAdojel;
    TFileContainer* Documents;
    TBtnModos* BtnModosit;
    TBtnRendben* BtnRendben;
    TBtnPardon* BtnPardon;

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowRecord();
    void Modify();
    // False when the record was not stored; the fields stay open then.
    bool Save();
    void SetEditing(bool editing);
    // Warns with a beep when the part fails the check; never stops the user.
    void CheckBankPart(const TCustomSuperIO* field);
    void LoadDocuments();
    void SaveDocuments();

    // The version shown: the fields this window does not edit come from it.
    TOwnCompanyRecord shown_{};
    bool documentsLoaded_ = false;
};

// The window of the menu code "SYSCONF": it frees itself when closed.
QWidget* CreateSysconfForm(QWidget* owner);
