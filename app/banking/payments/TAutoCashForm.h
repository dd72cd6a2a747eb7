// "Automatikus készpénzes kiegyenlítés" (AUTOCASH): books a cash voucher
// for every open cash-paid customer or supplier invoice of the period whose
// rows book on the ticked current accounts.
#pragma once

#include <QDialog>

#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class TRadioGroup;
class TSuperIO;
class TTopMan;

namespace payments {

class TAutoCashForm : public QDialog {
    Q_OBJECT
public:
    explicit TAutoCashForm(QWidget* owner);
    ~TAutoCashForm() override;

    TSuperIO* DatTol = nullptr;  // "-tól"
    TSuperIO* DatIg = nullptr;   // "-ig"
    TRadioGroup* Tipus = nullptr;  // "Vevő", "Szállító"
    QTreeWidget* Szamlak = nullptr;  // "Számlaszám", "Megnevezés", each ticked
    QPushButton* BtnFeldolg = nullptr;
    QPushButton* BtnPardon = nullptr;
    QLabel* Panel = nullptr;  // the voucher in work
    QProgressBar* Progress = nullptr;

    // "&Feldolgozás": answers how many cash vouchers were booked.
    int Process();

private:
    // The current accounts of the chosen side, at most 99 shown.
    void LoadAccounts();

    std::unique_ptr<TTopMan> man_;
};

QWidget* CreateAutoCashForm(QWidget* owner);

} // namespace payments
