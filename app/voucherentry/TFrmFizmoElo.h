// "Fizetés módja": asks at the start of a new invoice whether it is settled
// in cash (or its substitutes) or by transfer only. Esc counts as cash.
#pragma once

#include <QDialog>

class QPushButton;

class TFrmFizmoElo : public QDialog {
    Q_OBJECT
public:
    explicit TFrmFizmoElo(QWidget* owner = nullptr);

    QPushButton* BtnKeszpenz = nullptr;
    QPushButton* BtnUtalas = nullptr;
    // Set by "&Csak utalással".
    bool TransferOnly = false;
};
