// "Telephelyek": one site of a partner, its name and address; the caller
// fills the fields and reads them back after "&Rendben". The city comes
// from the postal code typed, or from the postal-code list ("&Lista", F6).
#pragma once

#include "schema/records/IRSZAM.h"

#include <QDialog>
#include <QPointer>

class TIrszamLista;
class TSuperIO;
class TTopFile;
class TXButton;

class TTelepForm : public QDialog {
    Q_OBJECT
public:
    // The postal-code file is the partner card's; none leaves the address
    // typed in full.
    TTelepForm(QWidget* owner, TTopFile* postalCodes);

    TSuperIO* nev = nullptr;
    TSuperIO* iranyszam = nullptr;
    TSuperIO* varosnev = nullptr;
    TSuperIO* utca = nullptr;
    TXButton* BtnRendben = nullptr;
    TXButton* BtnPardon = nullptr;
    TXButton* BtnLista = nullptr;
    TIrszamLista* PostalCodeList = nullptr;

    void BtnListaClick();
    // The postal code's one settlement becomes the city; a code of several
    // settlements offers them in the list.
    bool iranyszamExit();

protected:
    // Centred on its owner each time it is shown.
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    void ShowPostalCodeList(const QString& code);
    void TakePostalCodeChoice();

    QPointer<TTopFile> postalCodes_;
    schema::IRSZAM_Record chosen_{};
};
