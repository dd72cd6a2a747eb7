// The commercial-information window ("Kereskedelmi információs tábla"):
// the voucher partner's credit limit, its current debt and the value of the
// invoice being entered. The header window shows it modally before a new
// sales invoice of a partner with a credit limit is saved; "&Rendben"
// accepts the voucher, "&Pardon" keeps it unsaved. In check mode it accepts
// by itself while debt and invoice stay below the limit.
#pragma once

#include "schema/records/UGYFEL.h"

#include <QDialog>

class QLabel;
class TTopMan;
class TXButton;

class TBizInfoForm : public QDialog {
    Q_OBJECT
public:
    TBizInfoForm(TTopMan& man, QWidget* owner);

    // The partner whose limit and debt are shown.
    void SetPartner(const schema::UGYFEL_Record& partner) { partner_ = partner; }
    // Shown as "Számla érték:".
    void SetInvoiceValue(double value);
    // Reads the partner's debt: its open type-1 invoices as of today on the
    // customer accounts.
    void FormUpdate();

    bool CheckMode = false;
    bool Accepted = false;

    QLabel* VBszam = nullptr;
    QLabel* VevHoNap = nullptr;
    QLabel* Vertek = nullptr;
    QLabel* HLimit = nullptr;
    QLabel* Hitel = nullptr;
    QLabel* SzlaErtek = nullptr;
    TXButton* BtnRendben = nullptr;
    TXButton* BtnPardon = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    TTopMan& man_;
    schema::UGYFEL_Record partner_{};
    double invoiceValue_ = 0;
};
