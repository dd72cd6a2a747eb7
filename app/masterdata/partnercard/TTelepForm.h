// "Telephelyek": one site of a partner, its name and address; the caller
// fills the fields and reads them back after "&Rendben".
#pragma once

#include <QDialog>

class TSuperIO;
class TXButton;

class TTelepForm : public QDialog {
    Q_OBJECT
public:
    explicit TTelepForm(QWidget* owner);

    TSuperIO* nev = nullptr;
    TSuperIO* iranyszam = nullptr;
    TSuperIO* varosnev = nullptr;
    TSuperIO* utca = nullptr;
    TXButton* BtnRendben = nullptr;
    TXButton* BtnPardon = nullptr;
};
