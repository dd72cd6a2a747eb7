// "Szállítói rendelések": the open lines of one supplier's orders, with what
// each still awaits (its dispositions less the rows already received against
// it in any business year since the order) and the earlier vouchers. The
// supplier is the voucher's partner or a partner of its collector groups.
// Only reads: the caller builds the rows and the receipt's save links them.
#pragma once

#include "schema/records/UGYFEL.h"

#include <QByteArray>
#include <QDialog>

class QComboBox;
class QLabel;
class TTopMan;
class TXButton;
class TXListView;

class TSzallRendelForm : public QDialog {
    Q_OBJECT
public:
    TSzallRendelForm(QWidget* owner, TTopMan& tables);

    // The supplier drop-down: the partner first, then the members of its
    // collector groups.
    void SetPartner(const schema::UGYFEL_Record& partner);
    // The open lines of the supplier in the field, rows with nothing left
    // to receive dropped.
    void LoadLines();

    QByteArray SupplierCode() const;  // 6 characters
    int LineCount() const;
    bool IsLineChecked(int row) const;
    QByteArray LineOrderNumber(int row) const;  // 8 characters
    uint8_t LineNumber(int row) const;
    float LineQuantity(int row) const;

    QComboBox* Szallitok = nullptr;
    QLabel* SupplierName = nullptr;
    TXListView* Rend = nullptr;
    TXButton* BtnRendben = nullptr;
    TXButton* BtnPardon = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void AddPartnerItem(const schema::UGYFEL_Record& partner);
    void SupplierChosen(int index);

    TTopMan& tables_;
};
