// "Naptár": the user marks the business year's working and rest days one
// month at a time (Space or a double click flips the chosen day) and saves
// them with "Rendben". Closing without saving asks first.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class TBtnPardon;
class TBtnRendben;
class TNaptar;

class TNaptarForm : public QDialog {
    Q_OBJECT
public:
    explicit TNaptarForm(QWidget* owner);

    TNaptar* Calendar;
    QLabel* evho;
    QLabel* Label1;
    QLabel* Label2;
    QPushButton* BtnElozo;
    QPushButton* BtnKov;
    TBtnRendben* BtnRendben1;
    TBtnPardon* BtnPardon1;

    // Every way of closing passes the close query.
    void done(int result) override;

private:
    void CalendarChange();
    void FlipSelectedDay();
    void StepMonth(int step);

    bool saved_ = false;
    // The marks as loaded: closing without a change asks nothing.
    QByteArray loadedDays_;
};

// The window of the menu code: it frees itself when closed.
QWidget* CreateNaptarForm(QWidget* owner);
// The window shown modally (the year without a calendar, the first start).
void ShowNaptarModal(QWidget* owner);
