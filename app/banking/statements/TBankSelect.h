// "BankSelect": the bank events of PARAM, one radio button each, the first
// checked; "&Rendben" takes the checked one, "&Pardon" none.
#pragma once

#include "app/banking/statements/rules/BankEvents.h"

#include <QDialog>
#include <QList>

class QRadioButton;
class QScrollArea;
class TXButton;

class TBankSelect : public QDialog {
    Q_OBJECT
public:
    explicit TBankSelect(QWidget* owner);

    // Reads the events again and checks the first.
    void Load();
    // The checked event; type 0 and code 0 when none is.
    banking::TBankEvent Chosen() const;

    QScrollArea* ScrollBox = nullptr;
    TXButton* BtnRendben = nullptr;
    TXButton* BtnPardon = nullptr;

private:
    QList<banking::TBankEvent> events_;
    QList<QRadioButton*> buttons_;
};
