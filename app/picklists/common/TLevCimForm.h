// One partner's mailing address: name, postal code, town and street, with
// the postal-code list to pick the code and town from. "Rendben" stores the
// address record in the mailing-address file, inserting it the first time.
#pragma once

#include "schema/records/IRSZAM.h"
#include "schema/records/UGYFEL.h"

#include <QDialog>
#include <QPointer>

class TIrszamLista;
class TSuperIO;
class TTopFile;
class TXButton;

class TLevCimForm : public QDialog {
    Q_OBJECT
public:
    explicit TLevCimForm(QWidget* parent = nullptr);

    // The files are not owned.
    TLevCimForm* SetIrszamFile(TTopFile* file);
    void SetLevCimFile(TTopFile* file);
    // Copies the address record and shows its fields.
    void SetPartner(const schema::UGYFEL_Record& record);
    // The address record as last saved or set.
    const schema::UGYFEL_Record& Partner() const { return partner_; }

    TSuperIO* Nev = nullptr;
    TSuperIO* iranyitoszam = nullptr;
    TSuperIO* varos = nullptr;
    TSuperIO* utca = nullptr;
    TXButton* BtnLista = nullptr;
    TXButton* BtnRendben = nullptr;
    TXButton* BtnPardon = nullptr;
    // Made at the first show.
    TIrszamLista* IrszamLista() const { return irszamLista_; }

    void Lista();
    void Rendben();

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    bool IranyitoszamExit();
    void TakePostalCodeChoice();
    bool Save();

    QPointer<TTopFile> irszamFile_;
    QPointer<TTopFile> levCimFile_;
    TIrszamLista* irszamLista_ = nullptr;
    schema::UGYFEL_Record partner_{};
    schema::IRSZAM_Record postalCode_{};
};
