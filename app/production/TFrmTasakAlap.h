// The window of the menu codes "TASAK" and "TERMTERV", each opened through
// an instance slot of its own: these functions belong to a special edition
// of the system, so the window says so and "&Rendben" closes it. The menu
// frees it on closing, which empties its slot.
#pragma once

#include <QDialog>

class QLabel;
class TBtnRendben;

class TFrmTasakAlap : public QDialog {
    Q_OBJECT
public:
    explicit TFrmTasakAlap(QWidget* owner);

    QLabel* XLabel1;
    TBtnRendben* BtnRendben1;

public slots:
    void BtnRendben1Click();
};

// Registers the windows of the production functions with the menu.
void RegisterProductionFunctions();
