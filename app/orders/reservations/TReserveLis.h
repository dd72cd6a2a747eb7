// "Foglalt készletek listája" (RESLIS): the reserving delivery notes fulfilled
// in a period, partner by partner (rules/ReservedStockList.h), each run on
// a sheet viewer of its own.
#pragma once

#include <QDialog>

#include <memory>

class TBtnPardon;
class TBtnRendben;
class TF1Form;
class TSuperIO;
class TTopMan;

namespace orders {

class TReserveLis : public QDialog {
    Q_OBJECT
public:
    explicit TReserveLis(QWidget* owner);
    ~TReserveLis() override;

    TSuperIO* DatTol;
    TSuperIO* DatIg;
    TBtnRendben* BtnRendben1;
    TBtnPardon* BtnPardon1;

    // The viewer of the last run; null before one.
    TF1Form* Viewer() const { return viewer_; }

public slots:
    void BtnRendben1Click();

private:
    std::unique_ptr<TTopMan> man_;
    TF1Form* viewer_ = nullptr;
};

QWidget* CreateReserveLis(QWidget* owner);

} // namespace orders
