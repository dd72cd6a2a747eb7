// A one-line text prompt with its caption, behind AskText.
#pragma once

#include <QDialog>

class TSuperIO;
class TBtnPardon;
class TBtnRendben;

class TfrmInput2 : public QDialog {
    Q_OBJECT
public:
    explicit TfrmInput2(QWidget* parent = nullptr);
    ~TfrmInput2() override;

    TSuperIO* io;
    TBtnRendben* btnOk;
    TBtnPardon* btnCancel;
};
