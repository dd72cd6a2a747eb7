// "Szűrő feltételek bizonylat listához": the conditions of the voucher
// manager's list. The codes with a master must exist in it when their input
// is left (an input left for "&Lista" is not checked); "&Lista" (F6) opens
// the pick list of the input it is in. The dialog lives for one change of
// the conditions.
#pragma once

#include "app/managers/vouchermanager/VoucherConditions.h"

#include <QDialog>

class QCheckBox;
class TDMFkw32;
class TSuperIO;
class TXButton;

namespace picklists {
class TCodePickTable;
}

class TKeySzuro : public QDialog {
    Q_OBJECT
public:
    // The checks and pick lists read the manager's record files.
    TKeySzuro(QWidget* owner, TDMFkw32& data);
    ~TKeySzuro() override;

    TSuperIO* btip;
    TSuperIO* bszam;
    TSuperIO* partner;
    TSuperIO* ckod;
    TSuperIO* Kontirkod;
    TSuperIO* Tartozik;
    TSuperIO* Kovetel;
    TSuperIO* Munkaszam;
    TSuperIO* HBszam;
    TSuperIO* TolErtek;
    TSuperIO* IgErtek;
    TSuperIO* TolKDatum;
    TSuperIO* IgKDatum;
    TSuperIO* Megjegyzes;
    // "Pontos keresés" beside each text input.
    QCheckBox* PontosBszam;
    QCheckBox* PontosPartner;
    QCheckBox* PontosCkod;
    QCheckBox* PontosTartozik;
    QCheckBox* PontosKovetel;
    QCheckBox* PontosMunkaszam;
    QCheckBox* PontosHBszam;
    TXButton* BtnLista;
    TXButton* BtnRendben;
    TXButton* BtnPardon;

    // Fills the inputs (the type empty for any type).
    void SetConditions(const vouchermanager::TVoucherConditions& conditions);
    vouchermanager::TVoucherConditions GetConditions() const;

    // Shows the dialog modally; true when it closed with "&Rendben".
    bool Execute();

private:
    // The code must be a key of the file: else the message with the code,
    // and the input is emptied.
    bool CodeExists(TSuperIO* field, TTopFile& file, int width, const QString& message);
    void UpdateListButton();

    TDMFkw32& data_;
    std::unique_ptr<picklists::TCodePickTable> picks_;
    bool confirmed_ = false;
};
