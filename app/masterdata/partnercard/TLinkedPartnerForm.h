// The companion cards of a partner's links: "Fizetőközpont" (TFizetoKozpont),
// "Bank" (TBankForm) and "Partner gyűjtő adatai" (TGyujtoForm). Each shows
// the linked partner record the partner card gives it and stores it on
// "&Rendben": a new one is inserted, a stored one rewritten only while it
// is as it was read, so another workstation's change is never overwritten.
// A card is shown beside its partner card, which takes its result when it
// becomes active again.
#pragma once

#include "app/masterdata/cardcommon/CardStore.h"
#include "schema/records/BANKXX.h"
#include "schema/records/IRSZAM.h"
#include "schema/records/UGYFEL.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class TIrszamLista;
class TRealBankLista;
class TPartnerIndex;
class TSuperIO;
class TTopFile;
class TXButton;

class TLinkedPartnerForm : public QDialog {
    Q_OBJECT
public:
    enum class TRole { PayingCentre, Bank, Collector };

    TLinkedPartnerForm(QWidget* owner, TRole role, TTopFile& partners, TPartnerIndex* index);

    // The partner card is in an edit state: the data can be changed.
    void SetEditable(bool editable);
    // The linked record, its stored image (when it exists) and the name of
    // the partner that links it (for the caption).
    void SetRecord(const schema::UGYFEL_Record& record, const QString& partnerName);
    // The bank card shows the partner's own account as typed beside its
    // giro code.
    void SetOwnAccount(const QString& account);

    schema::UGYFEL_Record Record{};
    // crNothing while the card is open; crSaved when it stored the record,
    // crCancelled when it was closed without. The partner card takes it
    // and sets it back to crNothing.
    uint8_t Result = cards::crNothing;

    TSuperIO* kod = nullptr;
    TSuperIO* tipus = nullptr;
    TSuperIO* nev = nullptr;
    TSuperIO* irsz = nullptr;
    TSuperIO* varos = nullptr;
    TSuperIO* utca = nullptr;
    TSuperIO* bankszla = nullptr;
    TSuperIO* deviza = nullptr;
    TSuperIO* fizmod = nullptr;
    TSuperIO* fizhat = nullptr;
    QLabel* OwnAccount = nullptr;
    QCheckBox* Kinds[8] = {};
    TXButton* BtnRendben = nullptr;
    TXButton* BtnPardon = nullptr;
    // "&Lista" (F6) of the paying-centre and bank cards: the postal codes
    // in the postal code and city, the national banks in the bank account.
    TXButton* BtnLista = nullptr;
    TIrszamLista* PostalCodeList = nullptr;
    TRealBankLista* NationalBankList = nullptr;

    // The files of the lists, not owned; nullptr leaves a list out.
    void SetListFiles(TTopFile* postalCodes, TTopFile* banks);
    void BtnRendbenClick();
    void BtnListaClick();

    void reject() override;

protected:
    bool event(QEvent* event) override;

private:
    void ShowRecord();
    void TakeFields();
    void TakeListChoices();

    TTopFile* postalCodes_ = nullptr;
    TTopFile* banks_ = nullptr;
    QString listField_;
    schema::IRSZAM_Record chosenPostalCode_{};
    schema::BANKXX_Record chosenBank_{};

    TRole role_;
    TTopFile& partners_;
    TPartnerIndex* index_;
    bool editable_ = false;
    schema::UGYFEL_Record image_{};
    int32_t position_ = 0;
};

class TFizetoKozpont : public TLinkedPartnerForm {
    Q_OBJECT
public:
    TFizetoKozpont(QWidget* owner, TTopFile& partners, TPartnerIndex* index)
        : TLinkedPartnerForm(owner, TRole::PayingCentre, partners, index) {}
};

class TBankForm : public TLinkedPartnerForm {
    Q_OBJECT
public:
    TBankForm(QWidget* owner, TTopFile& partners, TPartnerIndex* index)
        : TLinkedPartnerForm(owner, TRole::Bank, partners, index) {}
};

class TGyujtoForm : public TLinkedPartnerForm {
    Q_OBJECT
public:
    TGyujtoForm(QWidget* owner, TTopFile& partners, TPartnerIndex* index)
        : TLinkedPartnerForm(owner, TRole::Collector, partners, index) {}
};
