// "Dátum": the date picker. A month box and a month calendar; a double click
// on a day confirms. With range selection a click sets the start and a
// Shift+click the end of the range. The window keeps its place.
#pragma once

#include <QDate>
#include <QDialog>

class QCalendarWidget;
class QMenu;
class TBtnPardon;
class TBtnRendben;
class TCustomSuperIO;
class TSuperIO;

class TfrmCalendar : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCalendar(QWidget* parent = nullptr);
    ~TfrmCalendar() override;

    QDate Date() const;
    void SetDate(const QDate& date);
    // The end of a range; the date itself without range selection.
    QDate EndDate() const;
    void SetEndDate(const QDate& date);
    bool RangeSelection() const { return rangeSelection_; }
    void SetRangeSelection(bool value);

    TSuperIO* ioMonth;
    QCalendarWidget* mcDate;
    QMenu* pmDate;
    TBtnRendben* btnOk;
    TBtnPardon* btnCancel;

private:
    void ShowDate(const QDate& date);
    void ShowMonthOf(const QDate& date);
    void ioMonthSelected();
    // A day clicked or reached by the keys.
    void mcDateChanged();
    void MarkRange();

    bool rangeSelection_ = false;
    QDate startDate_;
    QDate endDate_;
};

// The picker on start with end set; OK gives both and answers true.
bool PickDateRange(QDate& start, QDate& end, bool rangeSelection);
// The field's date (yyyy.mm.dd; empty or invalid: today) in the picker; OK
// writes the chosen day into the field. With focusAfter the field takes the
// focus afterwards in either case.
void PickDateForField(TCustomSuperIO* field, bool focusAfter);
