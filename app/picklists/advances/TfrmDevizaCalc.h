// "Előleg megbontás": the amount an advance voucher keeps when it is split.
// The caller sets the home-currency and the foreign amount; the rate shown
// is their ratio and ties the two fields together while the user types.
// After OK, HomeAmount() is the result.
#pragma once

#include <QDialog>

class QDoubleSpinBox;
class QLabel;
class TXButton;

class TfrmDevizaCalc : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDevizaCalc(QWidget* owner = nullptr);

    void SetAmounts(double home, double foreign);
    double HomeAmount() const;
    double ForeignAmount() const;
    // Home per foreign unit; 0 without a foreign amount.
    double Rate() const { return rate_; }

    QDoubleSpinBox* edFt = nullptr;
    QDoubleSpinBox* edDeviza = nullptr;
    QLabel* lbArfolyam = nullptr;
    TXButton* BtnRendben = nullptr;
    TXButton* BtnPardon = nullptr;

private:
    void HomeChanged(double value);
    void ForeignChanged(double value);

    double rate_ = 0;
    bool updating_ = false;
};
