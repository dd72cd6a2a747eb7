// "CSSZ3": invoices or delivers the reserved lines of customer orders
// (ReservationInvoicing.h). The list shows each order's reservations by
// partner and article, ticked when reserved in full; a run makes the
// vouchers of the ticked lines, a partial voucher one of the selected
// line's order.
#pragma once

#include "app/vouchers/ReservationList.h"

#include <QDialog>

#include <memory>
#include <vector>

class QAction;
class QComboBox;
class QMenuBar;
class QPushButton;
class QTreeWidget;
class TDMFkw32;
class TSzamla;

class TCsSz3Form : public QDialog {
    Q_OBJECT
public:
    explicit TCsSz3Form(QWidget* owner);
    ~TCsSz3Form() override;

    QTreeWidget* XLV = nullptr;
    QPushButton* BtnKijeloles = nullptr;
    QPushButton* BtnTorles = nullptr;
    QPushButton* BtnEgyeztet = nullptr;
    QComboBox* Fizmod = nullptr;
    QPushButton* BtnPardon = nullptr;
    QMenuBar* Menu = nullptr;
    QAction* SzamlaKeszites = nullptr;
    QAction* SzallitoKeszites = nullptr;
    QAction* ReszSzamla = nullptr;
    QAction* ReszSzallito = nullptr;

    // Rebuilds the list from the reservations.
    void FillList();
    // Vouchers of type btip from the ticked lines.
    void Run(int btip);
    // A partial voucher of type btip from the selected line.
    void Partial(int btip);
    void TickAll(bool ticked);
    // Ticks exactly the selected lines.
    void TickSelected();

private:
    std::unique_ptr<TDMFkw32> data_;
    std::unique_ptr<TSzamla> szamla_;
    QByteArray calendar_;
    std::vector<vouchers::TReservationLine> lines_;
};

// Registers the window of "CSSZ3".
void RegisterReservationInvoicingFunction();
