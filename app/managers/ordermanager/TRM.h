// "Rendelés menedzser" (RENDM), least form: the customer orders and the
// offers, each with the rows of the chosen one and their ordered and
// delivered quantities (rules/ManagedOrders.h); "Lezárt rendelések" shows
// the closed ones too. The partner and article lists, the column placements
// and the order, offer and distribution commands are not built.
#pragma once

#include "app/managers/ordermanager/rules/ManagedOrders.h"

#include <QDialog>

#include <memory>
#include <vector>

class QCheckBox;
class QTabWidget;
class QTreeWidget;
class TBtnPardon;
class TTopMan;

namespace managers {

class TRM : public QDialog {
    Q_OBJECT
public:
    explicit TRM(QWidget* owner);
    ~TRM() override;

    QTabWidget* PageControl1;
    QTreeWidget* LVRendFej;
    QTreeWidget* LVRendTet;
    QTreeWidget* LVAjanlFej;
    QTreeWidget* LVAjanlTet;
    QCheckBox* LezartRendelesek;
    TBtnPardon* BtnPardon;

public slots:
    // Both header lists filled again.
    void Refresh();

private:
    void FillHeaders(QTreeWidget* list, uint8_t kind, std::vector<TManagedVoucher>& vouchers);
    void ShowItems(QTreeWidget* items, const std::vector<TManagedVoucher>& vouchers, int index);

    std::unique_ptr<TTopMan> man_;
    std::vector<TManagedVoucher> orders_, offers_;
};

QWidget* CreateRM(QWidget* owner);

} // namespace managers
