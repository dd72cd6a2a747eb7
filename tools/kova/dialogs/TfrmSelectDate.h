// "Dátumválasztó": picks one day on a calendar with a year field and a
// month list above it; the date popup's calendar entry opens it.
#pragma once

#include <QDate>
#include <QDialog>

class QCalendarWidget;
class QComboBox;
class QSpinBox;

namespace kova::dialogs {

class TfrmSelectDate : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSelectDate(QWidget* owner);
    ~TfrmSelectDate() override;

    // The calendar, the year and the month on the day; today for none.
    void SetDate(const QDate& date);
    QDate Date() const;

private:
    // The shown year and month with the calendar's day, the 1st when the
    // month has no such day.
    void MoveToShownMonth();

    QSpinBox* edYear_;
    QComboBox* cbMonth_;
    QCalendarWidget* calendar_;
};

// True with the chosen day on OK.
bool ExecuteSelectDate(QWidget* owner, QDate& date);

}  // namespace kova::dialogs
