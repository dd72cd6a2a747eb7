// "Dátum megadása": one date field, behind AskDate.
#pragma once

#include <QDialog>

class TSuperIO;
class TBtnPardon;
class TBtnRendben;

class TfrmGetDate : public QDialog {
    Q_OBJECT
public:
    explicit TfrmGetDate(QWidget* parent = nullptr);
    ~TfrmGetDate() override;

    TSuperIO* ioDate;
    TBtnRendben* btnOk;
    TBtnPardon* btnCancel;
};
