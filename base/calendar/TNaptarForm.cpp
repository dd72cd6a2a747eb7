/*
 * Builds the dialog around the calendar grid, loads the year's marks into it and decides at
 * closing whether they are written, dropped or asked about. The grid owns the marks and the shown
 * date; the dialog changes the date through SetDatePart and follows it through OnChange, but flips
 * a mark directly in Calendar->Days. Both standard buttons set saved_ and then close, so that the
 * decision is made in one place, done().
 */
#include "base/calendar/TNaptarForm.h"

#include "base/calendar/TNaptar.h"
#include "base/containers/ButtonRow.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TRst.h"
#include "base/helpers/ShowModalScripted.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel* ColourSample(QWidget* parent, const char* name, const QString& text, const QColor& background,
                     const QColor& foreground)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    // A label does not fill its own background by default; without this the Window colour set
    // below would not show.
    label->setAutoFillBackground(true);
    label->setMargin(4);
    QPalette colours = label->palette();
    colours.setColor(QPalette::Window, background);
    colours.setColor(QPalette::WindowText, foreground);
    label->setPalette(colours);
    return label;
}

} // namespace

TNaptarForm::TNaptarForm(QWidget* owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("NaptarForm"));
    setWindowTitle(QStringLiteral("Naptár"));
    auto* layout = new QVBoxLayout(this);
    evho = new QLabel(this);
    evho->setObjectName(QStringLiteral("evho"));
    QFont large = evho->font();
    large.setPointSize(large.pointSize() + 4);
    large.setBold(true);
    evho->setFont(large);
    evho->setAlignment(Qt::AlignCenter);
    layout->addWidget(evho);

    Calendar = new TNaptar(this);
    Calendar->setMinimumSize(360, 240);
    layout->addWidget(Calendar, 1);

    auto* samples = new QHBoxLayout;
    // The same colours as RestDayBackground and RestDayText in TNaptar.cpp, written out a second
    // time: change both together.
    Label1 = ColourSample(this, "Label1", QStringLiteral("Munkaszüneti nap"), QColor(0, 84, 166), Qt::white);
    Label2 = ColourSample(this, "Label2", QStringLiteral("Munka nap"), palette().color(QPalette::Base),
                          palette().color(QPalette::Text));
    samples->addWidget(Label1);
    samples->addWidget(Label2);
    samples->addStretch();
    layout->addLayout(samples);

    BtnElozo = new QPushButton(QStringLiteral("&Előző hónap"), this);
    BtnElozo->setObjectName(QStringLiteral("BtnElozo"));
    BtnKov = new QPushButton(QStringLiteral("&Következő hónap"), this);
    BtnKov->setObjectName(QStringLiteral("BtnKov"));
    layout->addLayout(CentredButtonRow({BtnElozo, BtnKov}));
    BtnRendben1 = new TBtnRendben(this);
    BtnRendben1->setObjectName(QStringLiteral("BtnRendben1"));
    BtnPardon1 = new TBtnPardon(this);
    BtnPardon1->setObjectName(QStringLiteral("BtnPardon1"));
    layout->addLayout(CentredButtonRow({BtnRendben1, BtnPardon1}));
    // Return on the grid must not close the window through a default button.
    for (QPushButton* button : {BtnElozo, BtnKov, static_cast<QPushButton*>(BtnRendben1),
                                static_cast<QPushButton*>(BtnPardon1)})
        button->setAutoDefault(false);

    connect(BtnElozo, &QPushButton::clicked, this, [this] { StepMonth(-1); });
    connect(BtnKov, &QPushButton::clicked, this, [this] { StepMonth(1); });
    // close() reaches done() through QDialog's reject(), so the result code is the same for both
    // buttons. saved_ is what tells them apart, and it must be set before close().
    connect(BtnRendben1, &QPushButton::clicked, this, [this] {
        saved_ = true;
        close();
    });
    connect(BtnPardon1, &QPushButton::clicked, this, [this] {
        saved_ = false;
        close();
    });
    connect(Calendar, &TNaptar::OnChange, this, &TNaptarForm::CalendarChange);
    // The first click has already moved the shown date to the day. A double click on a cell
    // without a day must not flip the day that is still selected.
    connect(Calendar, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        if (Calendar->CellToDay(column, row) > 0)
            FlipSelectedDay();
    });
    connect(Calendar, &TNaptar::OnKeyPress, this, [this](QChar key) {
        if (key == u' ')
            FlipSelectedDay();
    });

    // A year without its file has nothing saved: closing it unsaved asks.
    if (Calendar->LoadFromFile())
        loadedDays_ = Calendar->Days;
    // Neither building the grid nor loading the file emits OnChange, so the heading is filled by
    // hand this first time.
    CalendarChange();
    Calendar->setFocus();
}

void TNaptarForm::CalendarChange()
{
    evho->setText(QString::number(Calendar->GetDatePart(TNaptar::Year)) + QStringLiteral(". ")
                  + Rst().MonthName(Calendar->GetDatePart(TNaptar::Month)));
}

void TNaptarForm::StepMonth(int step)
{
    const int month = Calendar->GetDatePart(TNaptar::Month) + step;
    // The steps stop at January and December, because Days holds the marks of one year.
    if (month < 1 || month > 12)
        return;
    // 31 March one month back is the last of February, not an error.
    const int length = QDate(Calendar->GetDatePart(TNaptar::Year), month, 1).daysInMonth();
    // The day has to be shortened before the month changes: from 31 March back, the day first
    // becomes 28 or 29, then the month 2. In the other order SetDatePart would throw on 31
    // February. The shortened day stays when the user steps forward again.
    if (Calendar->GetDatePart(TNaptar::Day) > length)
        Calendar->SetDatePart(TNaptar::Day, length);
    Calendar->SetDatePart(TNaptar::Month, month);
    // The arrows go on moving over the days after the button's hot key.
    Calendar->setFocus();
}

void TNaptarForm::FlipSelectedDay()
{
    const int slot = (Calendar->GetDatePart(TNaptar::Month) - 1) * 31 + Calendar->GetDatePart(TNaptar::Day) - 1;
    // The non-const access detaches Days from loadedDays_, with which it shares its bytes after
    // loading, so the flip does not reach the loaded copy.
    char& mark = Calendar->Days[slot];
    // A blank is no letter: adding 32 to it would store "@".
    if (mark == ' ')
        return;
    // In ASCII the two cases of a letter are 32 apart and lower case begins at 97, so "A" (65)
    // becomes "a" (97) and back. The letter itself is kept.
    mark = mark > 96 ? char(mark - 32) : char(mark + 32);
    Calendar->ShowCurrentMonth();
}

// With saved_ set the marks are written even when unchanged, which also gives a year without a
// file its first one. Otherwise the marks are compared with the loaded ones, so a day flipped
// twice asks nothing. Returning without QDialog::done keeps the window open.
void TNaptarForm::done(int result)
{
    if (saved_)
        Calendar->SaveToFile();  // a failed save has shown its message; the window closes all the same
    else if (Calendar->Days != loadedDays_
             && PrfStd().MessageBox(QStringLiteral("A naptár adatok nincsenek kimentve! Kilép?"), mtWarning,
                                    mbOK | mbCancel, 0)
                    != mrOk)
        return;
    QDialog::done(result);
}

QWidget* CreateNaptarForm(QWidget* owner)
{
    auto* form = new TNaptarForm(owner ? owner->window() : nullptr);
    // The pointer handed out is dead once the window has closed; the form is returned without
    // being shown.
    form->setAttribute(Qt::WA_DeleteOnClose);
    return form;
}

void ShowNaptarModal(QWidget* owner)
{
    // This form lives on the stack, so it must not get WA_DeleteOnClose.
    TNaptarForm form(owner ? owner->window() : nullptr);
    ShowModalScripted(&form);
}
