// The password-change dialog of the users editor and the main form: the
// current password and the new one twice, each shown as "*". The caller
// sets the caption to the user's logon name and checks the texts.
#pragma once

#include <QDialog>

class TBtnPardon;
class TBtnRendben;
class TSuperIO;

class TfrmPasswChange : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPasswChange(QWidget* parent = nullptr);

    TSuperIO* PaswOrig;
    TSuperIO* PaswUj1;
    TSuperIO* PaswUj2;
    TBtnRendben* BtnRendben;
    TBtnPardon* BtnPardon;
};
