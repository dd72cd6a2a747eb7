// "Uj leltár": the date and number of a new stock-taking. "&Rendben" closes
// only with a number the count file does not hold yet.
#pragma once

#include "base/core/TPrfStdDates.h"

#include <QDialog>

class QSpinBox;
class TSuperIO;
class TTopFile;
class TXButton;

namespace stocktaking {

class TNewLeltar : public QDialog {
    Q_OBJECT
public:
    TNewLeltar(QWidget* owner, TTopFile& counts);

    TSuperIO* Datum;
    QSpinBox* SpinEdit;
    TXButton* BtnRendben;
    TXButton* BtnPardon;

    Date3 ChosenDate() const;
    int ChosenNumber() const;

private:
    void BtnRendbenClick();

    TTopFile& counts_;
};

} // namespace stocktaking
