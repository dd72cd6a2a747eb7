// "Lokáció-történet": the moves of one article on one box with the running
// stock, shown in a sheet viewer.
#pragma once

#include <QDialog>

class TBtnFeldolg;
class TBtnPardon;
class TSuperIO;
class TTopMan;

namespace stock {

class TfrmLokHist : public QDialog {
    Q_OBJECT
public:
    TfrmLokHist(TTopMan& man, QWidget* owner);

    // Raises "Nem található box (%s)" for a box code not held.
    void btnProcessClick();

    TSuperIO* ioCikk;
    TSuperIO* ioBox;
    TBtnFeldolg* btnProcess;
    TBtnPardon* btnCancel;

private:
    TTopMan& man_;
};

} // namespace stock
