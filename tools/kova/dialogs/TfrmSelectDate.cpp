/*
 * Lets the user pick a day through three controls that show one date: a year field, a month list
 * and a calendar. The calendar's selected day is the value that Date returns; the two fields above
 * it only steer it. A change in a field goes through MoveToShownMonth to the calendar, and a page
 * turned in the calendar is written back to the fields with their signals blocked.
 * ExecuteSelectDate sets the starting day, runs the dialog and hands the day out on acceptance.
 */
#include "tools/kova/dialogs/TfrmSelectDate.h"

#include "base/containers/ButtonRow.h"
#include "base/helpers/ShowModalScripted.h"
#include "tools/kova/helpers/KovaRegistry.h"

#include <QAction>
#include <QCalendarWidget>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace kova::dialogs {

TfrmSelectDate::TfrmSelectDate(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmSelectDate"));
    setWindowTitle(QStringLiteral("Dátumválasztó"));
    edYear_ = new QSpinBox(this);
    edYear_->setObjectName(QStringLiteral("edYear"));
    edYear_->setRange(1899, 9999);
    edYear_->setGroupSeparatorShown(false);
    auto* label = new QLabel(QStringLiteral("&Dátum:"), this);
    label->setBuddy(edYear_);
    cbMonth_ = new QComboBox(this);
    cbMonth_->setObjectName(QStringLiteral("cbMonth"));
    const QLocale locale;
    for (int month = 1; month <= 12; ++month)
        cbMonth_->addItem(locale.standaloneMonthName(month, QLocale::LongFormat));
    calendar_ = new QCalendarWidget(this);
    calendar_->setObjectName(QStringLiteral("calendar"));
    calendar_->setFirstDayOfWeek(Qt::Monday);
    calendar_->setNavigationBarVisible(false);

    auto* btnOk = new QPushButton(this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setFlat(true);
    btnOk->setToolTip(QStringLiteral("Kiválaszt"));
    btnOk->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    auto* btnClose = new QPushButton(QStringLiteral("Kilépés"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    auto* aOk = new QAction(this);
    aOk->setObjectName(QStringLiteral("aOk"));
    aOk->setShortcut(Qt::Key_F10);
    // The action sits in no menu or toolbar; adding it to the dialog is what makes F10 work.
    addAction(aOk);

    auto* top = new QHBoxLayout;
    top->addWidget(label);
    top->addWidget(edYear_);
    top->addWidget(cbMonth_, 1);
    top->addWidget(btnOk);
    auto* bottom = RightButtonRow({btnClose});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(calendar_, 1);
    layout->addLayout(bottom);

    // Connected after the month list is filled and the calendar made: the first addItem already
    // changes the list's index, and MoveToShownMonth would then use a calendar that does not exist
    // yet.
    connect(cbMonth_, &QComboBox::currentIndexChanged, this, &TfrmSelectDate::MoveToShownMonth);
    connect(edYear_, &QSpinBox::valueChanged, this, &TfrmSelectDate::MoveToShownMonth);
    // Enter or a double click on a day.
    connect(calendar_, &QCalendarWidget::activated, this, &QDialog::accept);
    connect(calendar_, &QCalendarWidget::currentPageChanged, this, [this](int year, int month) {
        // Without the blockers the first setValue would run MoveToShownMonth with the new year and
        // the old month, and turn the calendar away from the page it just reached.
        const QSignalBlocker yearBlocker(edYear_);
        const QSignalBlocker monthBlocker(cbMonth_);
        edYear_->setValue(year);
        cbMonth_->setCurrentIndex(month - 1);
    });
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(aOk, &QAction::triggered, this, &QDialog::accept);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);

    SetDate(QDate());
    helpers::LoadKovaPlacement(this);
}

TfrmSelectDate::~TfrmSelectDate()
{
    try {
        helpers::SaveKovaPlacement(this);
    } catch (...) {
        // Only the place is lost.
    }
}

void TfrmSelectDate::SetDate(const QDate& date)
{
    const QDate shown = date.isValid() ? date : QDate::currentDate();
    // Both fields change one after the other, so their signals stay blocked until the date is
    // complete in all three controls.
    const QSignalBlocker year(edYear_);
    const QSignalBlocker month(cbMonth_);
    calendar_->setSelectedDate(shown);
    calendar_->setCurrentPage(shown.year(), shown.month());
    edYear_->setValue(shown.year());
    cbMonth_->setCurrentIndex(shown.month() - 1);
}

QDate TfrmSelectDate::Date() const
{
    return calendar_->selectedDate();
}

void TfrmSelectDate::MoveToShownMonth()
{
    const int year = edYear_->value();
    const int month = cbMonth_->currentIndex() + 1;
    // The selected day is carried into the new month when it exists there. With 31 January
    // selected, choosing February gives an invalid 31 February and so the 1st; 29 February 2024
    // moved to 2025 gives 1 February 2025.
    QDate date(year, month, calendar_->selectedDate().day());
    if (!date.isValid())
        date = QDate(year, month, 1);
    calendar_->setSelectedDate(date);
    calendar_->setCurrentPage(year, month);
}

bool ExecuteSelectDate(QWidget* owner, QDate& date)
{
    // On cancel the caller's date is left as it was.
    TfrmSelectDate dialog(owner);
    dialog.SetDate(date);
    if (ShowModalScripted(&dialog) != QDialog::Accepted)
        return false;
    date = dialog.Date();
    return true;
}

}  // namespace kova::dialogs
