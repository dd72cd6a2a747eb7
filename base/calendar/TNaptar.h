// The month grid of the work calendar: seven weekday columns from Sunday,
// the locale's short weekday names in the first row, six week rows below;
// rest days (lower-case marks) in their own colours. It holds the year's
// calendar record (WorkCalendar.h) and reads and writes the year's file in
// the program folder.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QTableWidget>

class TNaptar : public QTableWidget {
    Q_OBJECT
public:
    enum TDatePart { Year = 1, Month = 2, Day = 3 };

    // The business year of the program settings; when its text is no
    // number, today's year (the settings are left as they are).
    explicit TNaptar(QWidget* parent = nullptr);

    // The calendar record of the year, 372 marks.
    QByteArray Days;

    // The four-digit year of a two-digit one: below 80 in 2000s.
    static int FullYear(int twoDigitYear);

    // Year, month or day of the shown date; -1 for another part.
    int GetDatePart(int part) const;
    // Replaces a part of the shown date (a value below 1 is ignored), shows
    // the month and fires OnChange. A part that makes no date raises
    // EConvertError and leaves the shown date.
    void SetDatePart(int part, int value);
    QDate ShownDate() const { return shown_; }
    // Lays the shown month out anew and puts the cursor on the shown day.
    virtual void ShowCurrentMonth();
    // The day of the shown month in the cell; -1 for a cell without one.
    int CellToDay(int column, int row) const;
    int DaysInMonth() const;
    bool IsLeapYear() const;

    // The year's file: a missing or short one leaves Days as they are
    // (false).
    bool LoadFromFile();
    // Writes Days as the year's file; false after the message naming the
    // file and " mentés hiba ", the old file left as it was.
    bool SaveToFile();
    QString FilePath() const;

signals:
    // The shown date changed (SetDatePart or a click on a day).
    void OnChange();
    // A key with text pressed on the grid (the window flips a day on Space).
    void OnKeyPress(QChar key);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CurrentCellMoved(int row, int column);

    QString yearText_;  // two digits: the file's year
    QDate shown_;
    int offset_ = 0;  // 2 - the weekday of the 1st, 1 Sunday ... 7 Saturday
};
