#include "base/containers/TfrmCalendar.h"

#include "base/containers/ButtonRow.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/helpers/ShowModalScripted.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLocale>
#include <QMenu>
#include <QSignalBlocker>
#include <QTableView>
#include <QTextCharFormat>
#include <QVBoxLayout>

namespace {

const QColor MonthBackground(255, 255, 204);

// "yyyy.mm.dd": year in characters 1-4, month 6-7, day 9-10.
QDate DateOfText(const QString& text)
{
    const QDate date(text.mid(0, 4).trimmed().toInt(), text.mid(5, 2).trimmed().toInt(), text.mid(8, 2).trimmed().toInt());
    return date.isValid() ? date : QDate::currentDate();
}

QString TextOfDate(const QDate& date)
{
    const QChar separator = TPrfStdDates::DateSeparator;
    return QString::number(date.year()).rightJustified(4, u'0') + separator +
           QString::number(date.month()).rightJustified(2, u'0') + separator +
           QString::number(date.day()).rightJustified(2, u'0');
}

}  // namespace

TfrmCalendar::TfrmCalendar(QWidget* parent)
    : QDialog(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("frmCalendar"));
    setWindowTitle(QStringLiteral("Dátum"));
    auto* layout = new QVBoxLayout(this);
    ioMonth = new TSuperIO(this);
    ioMonth->setObjectName(QStringLiteral("ioMonth"));
    ioMonth->SetCaptionEnabled(true);
    ioMonth->SetCaption(QStringLiteral("&Hónapok:"));
    ioMonth->SetDropDownEnabled(true);
    ioMonth->SetDropDownCount(12);
    QStringList months;
    for (int month = 1; month <= 12; ++month)
        months << QLocale().monthName(month, QLocale::LongFormat);
    ioMonth->SetItems(months);
    ioMonth->setFixedHeight(22);
    layout->addWidget(ioMonth);

    mcDate = new QCalendarWidget(this);
    mcDate->setObjectName(QStringLiteral("mcDate"));
    mcDate->setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
    mcDate->setGridVisible(false);
    if (auto* view = mcDate->findChild<QTableView*>()) {
        QPalette palette = view->palette();
        palette.setColor(QPalette::Base, MonthBackground);
        view->setPalette(palette);
    }
    pmDate = new QMenu(this);
    connect(pmDate->addAction(QStringLiteral("Go &today")), &QAction::triggered, this,
            [this] { SetDate(QDate::currentDate()); });
    mcDate->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(mcDate, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pmDate->popup(mcDate->mapToGlobal(at)); });
    layout->addWidget(mcDate);

    btnOk = new TBtnRendben(this);
    btnCancel = new TBtnPardon(this);
    btnOk->ModalResult = mrOk;
    btnCancel->ModalResult = mrCancel;
    layout->addLayout(CentredButtonRow({btnOk, btnCancel}));

    connect(ioMonth, &TCustomSuperIO::OnSelected, this, &TfrmCalendar::ioMonthSelected);
    connect(mcDate, &QCalendarWidget::selectionChanged, this, &TfrmCalendar::mcDateChanged);
    connect(mcDate, &QCalendarWidget::activated, this, &QDialog::accept);
    SetDate(QDate::currentDate());
    LoadFormPlacement(this, nullptr, 0, false);
}

TfrmCalendar::~TfrmCalendar()
{
    SaveFormPlacement(this, nullptr, 0, false);
}

QDate TfrmCalendar::Date() const { return startDate_; }

void TfrmCalendar::SetDate(const QDate& date)
{
    // The single date is set with range selection off for that moment.
    const bool range = rangeSelection_;
    rangeSelection_ = false;
    ShowDate(date);
    endDate_ = date;
    rangeSelection_ = range;
    MarkRange();
}

void TfrmCalendar::ShowDate(const QDate& date)
{
    startDate_ = date;
    {
        const QSignalBlocker quiet(mcDate);
        mcDate->setSelectedDate(date);
    }
    ShowMonthOf(date);
}

QDate TfrmCalendar::EndDate() const { return rangeSelection_ ? endDate_ : startDate_; }

void TfrmCalendar::SetEndDate(const QDate& date)
{
    endDate_ = date;
    MarkRange();
}

void TfrmCalendar::SetRangeSelection(bool value)
{
    rangeSelection_ = value;
    MarkRange();
}

void TfrmCalendar::ShowMonthOf(const QDate& date)
{
    // The month box follows without firing its own change.
    const QSignalBlocker quiet(ioMonth);
    ioMonth->SetItemIndex(date.isValid() ? date.month() - 1 : -1);
}

void TfrmCalendar::ioMonthSelected()
{
    const int month = ioMonth->GetItemIndex() + 1;
    if (month < 1)
        return;
    const QDate first(startDate_.year(), month, 1);
    startDate_ = first;
    endDate_ = first;
    const QSignalBlocker quiet(mcDate);
    mcDate->setSelectedDate(first);
    MarkRange();
}

void TfrmCalendar::mcDateChanged()
{
    const QDate date = mcDate->selectedDate();
    if (rangeSelection_ && (QApplication::keyboardModifiers() & Qt::ShiftModifier)) {
        // Shift moves the end of the range on its side of the start.
        if (date < startDate_)
            startDate_ = date;
        else
            endDate_ = date;
    } else {
        startDate_ = date;
        endDate_ = date;
    }
    ShowDate(startDate_);
    MarkRange();
}

void TfrmCalendar::MarkRange()
{
    mcDate->setDateTextFormat(QDate(), QTextCharFormat());
    if (!rangeSelection_ || !endDate_.isValid())
        return;
    QTextCharFormat marked;
    marked.setBackground(palette().color(QPalette::Highlight).lighter(160));
    for (QDate day = startDate_.addDays(1); day <= endDate_; day = day.addDays(1))
        mcDate->setDateTextFormat(day, marked);
}

bool PickDateRange(QDate& start, QDate& end, bool rangeSelection)
{
    TfrmCalendar form;
    form.SetRangeSelection(rangeSelection);
    form.SetDate(start.isValid() ? start : QDate::currentDate());
    form.SetEndDate(end.isValid() ? end : form.Date());
    if (ShowModalScripted(&form) != QDialog::Accepted)
        return false;
    start = form.Date();
    end = form.EndDate();
    return true;
}

void PickDateForField(TCustomSuperIO* field, bool focusAfter)
{
    QDate start = DateOfText(field->Text());
    QDate end = start;
    if (PickDateRange(start, end, false))
        field->SetText(TextOfDate(start));
    if (focusAfter)
        field->setFocus(Qt::OtherFocusReason);
}
