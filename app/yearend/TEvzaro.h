// "Évzárás" (FKV20): the current business year and the next one, and one
// button for each year-end function: the new year's files, the
// profit-and-loss closing, the balance-sheet closing and opening and the
// undo, the current-account opening and the reservations' carry-over.
#pragma once

#include <QDialog>

#include <functional>

class TBtnPardon;
class TSuperIO;
class TXButton;

namespace yearend {

class TStopForm;

class TEvzaro : public QDialog {
    Q_OBJECT
public:
    explicit TEvzaro(QWidget* owner);

    TSuperIO* TargyEv;
    TSuperIO* UjEvx;
    TXButton* SpeedButton1;
    TXButton* SpeedButton2;
    TXButton* SpeedButton3;
    TXButton* SpeedButton4;
    TXButton* SpeedButton5;
    TXButton* btnFoglalasNyitas;
    TBtnPardon* BtnPardon1;

    // The new year's two digits.
    int NewYear() const { return newYear_; }

    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void btnFoglalasNyitasClick();

private:
    // The button's caption without its "&", the title of its window.
    static QString Title(TXButton* button);
    void RunModal(QDialog* window);

    int newYear_ = 0;
    TStopForm* stopForm_ = nullptr;
};

QWidget* CreateEvzaro(QWidget* owner);

// What runs after the new year's files were made while SYSTEM "autoiktat"
// is on: the process manager's automatic registry books of the new year
// (two digits). The program's start installs it once the process manager
// registers its books, so that the year change never includes the process
// manager; none until then.
using TNewYearFilingHook = std::function<void(QWidget* owner, int newYear)>;
void SetNewYearFilingHook(TNewYearFilingHook hook);

} // namespace yearend
