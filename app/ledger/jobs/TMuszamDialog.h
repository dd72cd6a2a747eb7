// "Munkaszámok": one entry of the cost split's job-number list, its code
// (a job number or a mask, at most 12 characters) and its name.
#pragma once

#include <QDialog>

class QPushButton;
class TSuperIO;

namespace ledger::jobs {

class TMuszamDialog : public QDialog {
    Q_OBJECT
public:
    explicit TMuszamDialog(QWidget* owner);

    TSuperIO* Muszam;
    TSuperIO* Nev;
    QPushButton* BtnRendben;

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace ledger::jobs
