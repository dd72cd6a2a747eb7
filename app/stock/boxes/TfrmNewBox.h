// "Új box" / "Módosítás": a box's code, name and capacity limits; and the
// limits alone for several boxes ("Box kapacitás módosítás").
#pragma once

#include "app/stock/TLocation.h"

#include <QDialog>

#include <array>
#include <vector>

class QGroupBox;
class TBtnPardon;
class TBtnRendben;
class TSuperIO;

namespace stock {

class TfrmNewBox : public QDialog {
    Q_OBJECT
public:
    // Without box fields it is the limits dialog of several boxes.
    TfrmNewBox(TLocation& location, bool boxFields, QWidget* parent = nullptr);
    ~TfrmNewBox() override;

    // 0 new, 1 modify.
    void SetMode(int mode);
    void SetWarehouse(const QString& code, const QString& name);
    QString BoxCode() const;
    QString BoxName() const;
    void SetBox(const schema::LOKBOX_Record& box);
    // 1-based; 0 outside the capacity units, and a set there does nothing.
    double Limit(int index) const;
    void SetLimit(int index, double value);
    std::array<double, 4> Limits() const;

    QGroupBox* gb;
    TSuperIO *ioRaktar = nullptr, *ioBoxAzon = nullptr, *ioBoxNev = nullptr;
    std::vector<TSuperIO*> LimitFields;
    TBtnRendben* btnOk;
    TBtnPardon* btnCancel;

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace stock
