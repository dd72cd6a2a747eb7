// "Idoszak": a period prompt of two date fields, behind AskPeriod.
#pragma once

#include <QDialog>

class TSuperIO;
class TBtnPardon;
class TBtnRendben;

class TfrmIdoszak : public QDialog {
    Q_OBJECT
public:
    explicit TfrmIdoszak(QWidget* parent = nullptr);
    ~TfrmIdoszak() override;

    TSuperIO* ioTol;
    TSuperIO* ioIg;
    TBtnRendben* btnOk;
    TBtnPardon* btnCancel;
};
