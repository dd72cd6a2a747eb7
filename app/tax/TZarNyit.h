// "Időszak zárás, nyitás" (ZARNYIT): closes and reopens the vouchers of a
// posting period for data entry or data transfer, by the status arithmetic
// of the period lock; one pass per press, in one transaction.
#pragma once

#include <QDialog>

class QMenu;
class QRadioButton;
class TBizTipBox;
class TProcessBar;
class TSuperIO;
class TXButton;

namespace tax {

class TZarNyit : public QDialog {
    Q_OBJECT
public:
    explicit TZarNyit(QWidget* owner);

    TBizTipBox* BizTip = nullptr;
    QRadioButton* AdatRogzit = nullptr;
    QRadioButton* AdatAtvit = nullptr;
    TSuperIO* tol = nullptr;
    TSuperIO* ig = nullptr;
    TSuperIO* TelepKod = nullptr;
    TXButton* BtnZar = nullptr;
    TXButton* BtnNyit = nullptr;
    TXButton* BtnPardon1 = nullptr;
    TProcessBar* ProcessBar = nullptr;
    QMenu* Funkciok = nullptr;

    void BtnZarClick() { Pass(true); }
    void BtnNyitClick() { Pass(false); }
    void Mindenbizonylat1Click() { TickAll(true); }
    void Semelyikbizonylat1Click() { TickAll(false); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Pass(bool close);
    void TickAll(bool ticked);
    bool MoveIntoYear(TSuperIO* field);
};

QWidget* CreateZarNyit(QWidget* owner);

} // namespace tax
