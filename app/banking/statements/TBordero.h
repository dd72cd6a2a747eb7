// "Borderó módosítás": the statement's printed credit and debit totals
// changed while rows are entered; "&Rendben" confirms, "&Pardon" leaves them.
#pragma once

#include <QDialog>

class TSuperIO;
class TXButton;

class TBordero : public QDialog {
    Q_OBJECT
public:
    explicit TBordero(QWidget* owner);

    TSuperIO* Jovair = nullptr;
    TSuperIO* Terhel = nullptr;
    TXButton* BtnRendben = nullptr;
    TXButton* BtnPardon = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};
