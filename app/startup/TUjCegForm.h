// "Új cég létrehozása": a further company's folder beside the program
// folder, filled from the Null templates with the per-year files of the
// typed business year (INSTALL, non-modal; a failure leaves the window for
// another try; after success the new company opens in that year). On the
// very first start the company list shows it modally with its first-start
// switch and the company's name: OK after a company was made, Cancel (the
// program ends), Abort after a failure (the list asks again).
#pragma once

#include <QDialog>

class QGroupBox;
class TBorvikaHeader;
class TBtnPardon;
class TBtnRendben;
class TSuperIO;

class TUjCegForm : public QDialog {
    Q_OBJECT
public:
    enum { Abort = 3 };

    TUjCegForm(QWidget* owner, bool firstStart);

    TBorvikaHeader* BorvikaHeader1;
    QGroupBox* GroupBox1;
    TSuperIO* CegAzon;
    TSuperIO* KonyvEv;
    TSuperIO* CegNev;  // first start only
    TBtnRendben* BtnRendben;
    TBtnPardon* BtnPardon1;

    bool FirstStart() const { return firstStart_; }
    // Leaving "Azonosítója:": letters A-Z, a-z and digits only, a beep for
    // each other character; false keeps the focus.
    bool CegAzonExit();
    // Leaving "Könyvelési éve:": exactly four characters, else a beep.
    bool KonyvEvExit();
    void BtnRendbenClick();

private:
    // Ends the modal first start with the result, or leaves the window.
    void Failed();

    bool firstStart_;
};

// The window for INSTALL.
QWidget* CreateUjCegForm(QWidget* owner);

// The modal first start; false when it was cancelled.
bool RunFirstStart(QWidget* owner);
