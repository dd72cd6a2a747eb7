/*
 * Lays one month of a year's calendar record out as a table and keeps a single date, shown_, that
 * the grid, the cursor and the callers share. A click or an arrow key reaches CurrentCellMoved,
 * which hands the day to SetDatePart; that checks the new date, has ShowCurrentMonth fill the grid
 * and then emits OnChange. ShowCurrentMonth sets offset_, and CellToDay reads it, so both must
 * keep to the same cell arithmetic. Days has 31 places for each month whatever its length: the
 * mark of a day is at (month - 1) * 31 + day - 1.
 */
#include "base/calendar/TNaptar.h"

#include "base/core/TPrfStdNumbers.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/helpers/WorkCalendar.h"

#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyledItemDelegate>

namespace {

constexpr int kColumns = 7;
// One row of names and six of weeks. Six are needed: when a month of 31 days starts on Saturday,
// the 31st falls in the 37th day cell, the second of the sixth week.
constexpr int kRows = 7;

// Rest days in the colours of an active caption.
const QColor RestDayBackground(0, 84, 166);
const QColor RestDayText(Qt::white);

// The weekday of the platform's old numbering: 1 Sunday ... 7 Saturday.
int SundayFirstWeekday(const QDate& date)
{
    // Qt counts Monday 1 to Sunday 7, so Sunday gives 7 % 7 + 1 = 1 and Saturday 6 + 1 = 7.
    return date.dayOfWeek() % 7 + 1;
}

// The cursor is a frame, so that a selected day keeps its colours.
class TDayDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem plain(option);
        const bool selected = option.state & QStyle::State_Selected;
        // The base class would paint the selection over the cell and hide the rest-day colour, so
        // it gets the option without these two states.
        plain.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        QStyledItemDelegate::paint(painter, plain, index);
        if (selected) {
            painter->save();
            painter->setPen(QPen(option.palette.color(QPalette::Highlight), 3));
            painter->drawRect(option.rect.adjusted(2, 2, -2, -2));
            painter->restore();
        }
    }
};

} // namespace

TNaptar::TNaptar(QWidget* parent)
    : QTableWidget(kRows, kColumns, parent)
{
    setObjectName(QStringLiteral("Calendar"));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setItemDelegate(new TDayDelegate(this));
    for (int column = 0; column < kColumns; ++column) {
        // Qt's day 7 is Sunday, the first column.
        auto* name = new QTableWidgetItem(QLocale().dayName(column == 0 ? 7 : column, QLocale::ShortFormat));
        name->setFlags(Qt::NoItemFlags);
        name->setTextAlignment(Qt::AlignCenter);
        name->setBackground(palette().color(QPalette::Button));
        name->setForeground(palette().color(QPalette::ButtonText));
        setItem(0, column, name);
        for (int row = 1; row < kRows; ++row) {
            auto* day = new QTableWidgetItem;
            day->setTextAlignment(Qt::AlignCenter);
            setItem(row, column, day);
        }
    }
    bool isNumber = false;
    const int yy = PrgIni().YearText.trimmed().toInt(&isNumber);
    // A number outside 0 to 99, such as "2024", falls back to today's year just as a text that is
    // no number does.
    const int year = isNumber && yy >= 0 && yy <= 99 ? FullYear(yy) : QDate::currentDate().year();
    yearText_ = QString::number(year % 100).rightJustified(2, u'0');
    Days = DefaultWorkCalendar(year);
    shown_ = QDate(year, 1, 1);
    connect(this, &QTableWidget::currentCellChanged, this,
            [this](int row, int column) { CurrentCellMoved(row, column); });
    // This comes last because it needs shown_, Days and the cell items. Called from the
    // constructor, it runs this class's version even when a derived class overrides it.
    ShowCurrentMonth();
}

int TNaptar::FullYear(int twoDigitYear)
{
    return twoDigitYear < 80 ? 2000 + twoDigitYear : 1900 + twoDigitYear;
}

int TNaptar::GetDatePart(int part) const
{
    switch (part) {
    case Year: return shown_.year();
    case Month: return shown_.month();
    case Day: return shown_.day();
    default: return -1;
    }
}

void TNaptar::SetDatePart(int part, int value)
{
    if (value < 1)
        return;
    int year = shown_.year(), month = shown_.month(), day = shown_.day();
    switch (part) {
    case Year: year = value; break;
    case Month: month = value; break;
    case Day: day = value; break;
    default: return;
    }
    // The date is checked before shown_ changes. 31 January with Month set to 2 makes 31 February
    // and throws, so a caller that changes the month shortens the day first, as
    // TNaptarForm::StepMonth does.
    const QDate date(year, month, day);
    if (!date.isValid())
        throw EConvertError(Tr(QStringLiteral("rsHibasDatum=Hibás dátum: \"%1\""))
                                .arg(QStringLiteral("%1.%2.%3").arg(year).arg(month).arg(day)));
    shown_ = date;
    ShowCurrentMonth();
    emit OnChange();
}

void TNaptar::ShowCurrentMonth()
{
    // The number the first day cell would carry: 1 when the month starts on Sunday, 2 - 7 = -5
    // when it starts on Saturday.
    offset_ = 2 - SundayFirstWeekday(QDate(shown_.year(), shown_.month(), 1));
    const int month = shown_.month();
    for (int row = 1; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            QTableWidgetItem* cell = item(row, column);
            const int day = CellToDay(column, row);
            // A cell without a day must not index Days: its -1 would land on another month's mark
            // or below zero.
            const char mark = day > 0 ? Days.at((month - 1) * 31 + day - 1) : ' ';
            const bool rest = mark >= 'a' && mark <= 'z';
            cell->setText(day > 0 ? QString::number(day) : QString());
            cell->setFlags(day > 0 ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags);
            cell->setBackground(rest ? RestDayBackground : palette().color(QPalette::Base));
            cell->setForeground(rest ? RestDayText : palette().color(QPalette::Text));
        }
    // The reverse of CellToDay: with offset_ -5 the 10th gives 15, so row 3 and column 1, and back
    // again 1 - 5 + 14 = 10.
    const int at = shown_.day() - offset_;
    // The cursor is moved by code here, so currentCellChanged is kept from running
    // CurrentCellMoved. The block ends with this method, before SetDatePart emits OnChange.
    const QSignalBlocker quiet(this);
    setCurrentCell(at / 7 + 1, at % 7);
    viewport()->update();
}

// The column comes first here, while Qt's cell signals and setCurrentCell put the row first.
int TNaptar::CellToDay(int column, int row) const
{
    if (row < 1 || row >= kRows || column < 0 || column >= kColumns)
        return -1;
    const int day = column + offset_ + 7 * (row - 1);
    return day >= 1 && day <= DaysInMonth() ? day : -1;
}

int TNaptar::DaysInMonth() const
{
    return shown_.isValid() ? shown_.daysInMonth() : 0;
}

bool TNaptar::IsLeapYear() const
{
    return QDate::isLeapYear(shown_.year());
}

QString TNaptar::FilePath() const
{
    return WorkCalendarPath(PrgIni().ProgramDir, yearText_);
}

bool TNaptar::LoadFromFile()
{
    QFile file(FilePath());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Days is replaced only by a complete record, since ShowCurrentMonth reads up to index 11 * 31
    // + 30 = 371 without checking the length.
    const QByteArray read = file.read(WorkCalendarLength);
    if (read.size() != WorkCalendarLength)
        return false;
    Days = read;
    ShowCurrentMonth();
    return true;
}

bool TNaptar::SaveToFile()
{
    return SaveWorkCalendar(FilePath(), Days);
}

void TNaptar::keyPressEvent(QKeyEvent* event)
{
    // Printable keys, Space among them, go to OnKeyPress instead of the table's search by typed
    // text. Arrow keys carry no text and Return a control character, so they go on to the table.
    if (!event->text().isEmpty() && event->text().at(0).isPrint()) {
        emit OnKeyPress(event->text().at(0));
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void TNaptar::CurrentCellMoved(int row, int column)
{
    // A blank cell gives -1 and leaves the shown day. Comparing with the shown day spares a redraw
    // and an OnChange when nothing has changed.
    const int day = CellToDay(column, row);
    if (day > 0 && day != shown_.day())
        SetDatePart(Day, day);
}
