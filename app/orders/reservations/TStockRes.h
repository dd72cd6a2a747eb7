// "Készlet foglalás, rendelések alapján" (STOCKRES): the free stock of one
// warehouse, or of the default warehouse, goes into reserving delivery notes
// for the open customer orders (TOrderFulfilment::DistributeFreeStock).
#pragma once

#include "app/vouchers/procedures/WarehouseLists.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class TBtnPardon;
class TBtnRendben;
class TProcessBar;
class TTopMan;

namespace orders {

class TStockRes : public QDialog {
    Q_OBJECT
public:
    explicit TStockRes(QWidget* owner);
    ~TStockRes() override;

    QCheckBox* AlapRaktar;
    QComboBox* RaktarPar;
    TProcessBar* ProcessBar;
    TBtnRendben* BtnRendben1;
    TBtnPardon* BtnPardon1;

public slots:
    void AlapRaktarClick();
    void BtnRendben1Click();

private:
    std::unique_ptr<TTopMan> man_;
    vouchers::TParFileList warehouses_;
};

QWidget* CreateStockRes(QWidget* owner);

} // namespace orders
