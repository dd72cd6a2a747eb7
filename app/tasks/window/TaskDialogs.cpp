/*
 * Builds three modal dialogs from code and runs them through free or static functions that copy
 * the caller's values in, show the dialog and copy the results back only when it ends as accepted.
 * The notification dialog turns a bit mask into check boxes and back. The date dialog is the
 * involved one: start, duration, shift and base task feed each other, so each change flows towards
 * the start and from there to the expected end. Its filling_ flag tells changes made by the code
 * from those made by the user, and its setters depend on the order in which Preset calls them. The
 * period dialog only compares two dates before it closes.
 */
#include "app/tasks/window/TaskDialogs.h"

#include "app/records/users/TUsersNames.h"
#include "app/tasks/data/TPPCom.h"
#include "app/tasks/dialogs/TaskTreeDialogs.h"
#include "app/users/SelectUserOrGroup.h"
#include "base/containers/ButtonRow.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/helpers/WorkCalendar.h"
#include "schema/records/PPNODE.h"

#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>

namespace tasks {

namespace {

// Day zero of TDateTime, whose whole part counts days from here and whose fraction is the time of
// day: 2.0 is 1 January 1900 at midnight. ExpectedEnd uses it to go to QDate and back.
const QDate kDialogEpoch(1899, 12, 30);

// Creates an input field that belongs to its parent widget, so no dialog here deletes its fields.
// The type letter drives the setup: 'y' fields hold dates and show the century, 'n' fields hold
// numbers with two decimals, and 's' fields hold text with no extra setting. An empty caption
// switches the caption off.
TSuperIO* Field(QWidget* parent, const char* name, const QString& caption, QChar type, int captionWidth = 90)
{
    auto* io = new TSuperIO(parent);
    io->setObjectName(QString::fromLatin1(name));
    io->SetCaptionEnabled(!caption.isEmpty());
    io->SetCaption(caption);
    io->SetCaptionWidth(captionWidth);
    io->SetEditEnabled(true);
    io->SetValueType(type);
    if (type == u'y')
        io->SetDateCenturyEnabled(true);
    if (type == u'n')
        io->SetValueDec(2);
    io->setFixedHeight(22);
    return io;
}

void PostScript(TSuperIO* io, const QString& text, int width)
{
    io->SetPostScriptEnabled(true);
    io->SetPostScriptWidth(width);
    io->SetPostScript(text);
}

} // namespace

// --- Értesítés ------------------------------------------------------------------

TfrmMessage::TfrmMessage(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmMessage"));
    setWindowTitle(QStringLiteral("Értesítés"));
    auto* layout = new QVBoxLayout(this);
    Label = new QLabel(QStringLiteral("Válassza ki azokat az eseményeket, amelyek értesítést generálnak a megadott "
                                      "felhasználó részére"),
                       this);
    Label->setObjectName(QStringLiteral("Label1"));
    Label->setWordWrap(true);
    layout->addWidget(Label);
    edUser = Field(this, "edUser", QStringLiteral("&Felhasználó:"), u's');
    edUser->SetDropDownEnabled(true);
    edUser->SetDropDownBitmap(QStringLiteral("BTNPPP"));
    edUser->Edit()->setReadOnly(true);
    // The name in the field is the only record of the choice: the id is looked up from it to
    // preselect the current user, and after the selection just the logon name is written back.
    // EditNotification turns the name into an id again on OK.
    edUser->OnDropDownClick = [this](TCustomSuperIO*) {
        int32_t id = UsersNames().FindByLogonName(edUser->Text().trimmed());
        QString logon;
        if (SelectUserOrGroup(id, &logon))
            edUser->SetText(logon);
        return true;
    };
    layout->addWidget(edUser);
    gbEvents = new QGroupBox(this);
    gbEvents->setObjectName(QStringLiteral("gbEvents"));
    auto* grid = new QGridLayout(gbEvents);
    // The captions pair with kBits by position, so the two lists must keep the same order and
    // length. The fourth caption, for example, belongs to bit 8.
    const QStringList captions = {
        QStringLiteral("&Lezárás"), QStringLiteral("F&elfüggesztés"), QStringLiteral("Felfüggesztés &megszűnik"),
        QStringLiteral("&Törlés"), QStringLiteral("&Határidő változása"), QStringLiteral("&Kezdődátuma változása"),
        QStringLiteral("P&rioritás változása"), QStringLiteral("Új h&ozzászólás"),
        QStringLiteral("Feltételek &változása"), QStringLiteral("Űrlapo&n végzett változás")};
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("pmEvents"));
    QAction* all = menu->addAction(QStringLiteral("Bármely változás"));
    all->setObjectName(QStringLiteral("miAnyChange"));
    QAction* states = menu->addAction(QStringLiteral("Állapotváltozás"));
    states->setObjectName(QStringLiteral("miStateChange"));
    menu->addSeparator();
    QAction* none = menu->addAction(QStringLiteral("Események törlése"));
    none->setObjectName(QStringLiteral("miClearEvents"));
    connect(all, &QAction::triggered, this, &TfrmMessage::TickAll);
    connect(states, &QAction::triggered, this, &TfrmMessage::TickStateChanges);
    connect(none, &QAction::triggered, this, &TfrmMessage::ClearEvents);
    // The position in the signal is relative to the widget that sent it, so the lambda keeps that
    // widget to convert the point to screen coordinates. The group box and each check box share
    // the one menu.
    const auto popup = [menu](QWidget* widget) {
        widget->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(widget, &QWidget::customContextMenuRequested, menu,
                [menu, widget](const QPoint& at) { menu->popup(widget->mapToGlobal(at)); });
    };
    popup(gbEvents);
    for (size_t i = 0; i < Boxes.size(); ++i) {
        auto* box = new QCheckBox(captions[int(i)], gbEvents);
        box->setObjectName(QStringLiteral("cbEvent%1").arg(kBits[i]));
        // Suspension is not offered for ticking: only a stored mask or the menu ticks it.
        box->setEnabled(kBits[i] != 2 && kBits[i] != 4);
        // Fills two columns of five from top to bottom: box 7 goes to row 7 % 5 = 2 and column 7 /
        // 5 = 1.
        grid->addWidget(box, int(i % 5), int(i / 5));
        popup(box);
        connect(box, &QCheckBox::toggled, this, &TfrmMessage::UpdateOk);
        Boxes[i] = box;
    }
    layout->addWidget(gbEvents);
    btnOk = new TBtnRendben(this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel = new TBtnPardon(this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(btnOk, &QAbstractButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QAbstractButton::clicked, this, &QDialog::reject);
    layout->addLayout(CentredButtonRow({btnOk, btnCancel}));
    LoadFormPlacement(this, nullptr, 0, false);
    // No box is ticked yet, so this leaves OK disabled until a mask is set or the user ticks an
    // event.
    UpdateOk();
}

// Saving in the destructor covers every way of closing the dialog, cancelling included.
TfrmMessage::~TfrmMessage() { SaveFormPlacement(this, nullptr, 0, false); }

// Ticks exactly the boxes whose bits are in the mask and clears the others, disabled boxes too. A
// mask of 9 ticks the boxes of bits 1 and 8. Bits without a box are dropped, so 1025 reads back as
// 1.
void TfrmMessage::SetEventMask(int32_t mask)
{
    for (size_t i = 0; i < Boxes.size(); ++i)
        Boxes[i]->setChecked((mask & kBits[i]) != 0);
    // The toggled signal comes only from boxes that change state, so the button is refreshed here
    // for a mask that changes none of them.
    UpdateOk();
}

int32_t TfrmMessage::GetEventMask() const
{
    int32_t mask = 0;
    bool all = true;
    for (size_t i = 0; i < Boxes.size(); ++i) {
        if (Boxes[i]->isChecked())
            mask |= kBits[i];
        else
            all = false;
    }
    // Ten ticked boxes would add up to 1023, but the full set is reported as evAny so that a
    // stored "any change" mask survives being opened and confirmed unchanged.
    return all ? int32_t(evAny) : mask;
}

void TfrmMessage::TickAll() { SetEventMask(evAny); }
void TfrmMessage::TickStateChanges() { SetEventMask(evClose | evSuspend | evResume | evDelete); }
void TfrmMessage::ClearEvents() { SetEventMask(0); }

// A subscription to no event cannot be confirmed: OK needs at least one ticked box. The pointer
// test allows calls made before the constructor has created the button.
void TfrmMessage::UpdateOk()
{
    if (btnOk)
        btnOk->setEnabled(GetEventMask() != 0);
}

bool EditNotification(int32_t& userId, int32_t& eventMask, QWidget* owner)
{
    TfrmMessage dialog(owner);
    dialog.edUser->SetText(userId < 0 ? QString() : UsersNames().GetLogonName(userId).trimmed());
    dialog.SetEventMask(eventMask);
    // The user can be picked only for a new subscription. An existing one keeps its user, and just
    // its events can be edited.
    dialog.edUser->setEnabled(userId == -1);
    if (ShowModalScripted(&dialog) != QDialog::Accepted)
        return false;
    const QString logon = dialog.edUser->Text().trimmed();
    // Both arguments are written only past the cancel check above. The id comes from the shown
    // name even when the field was disabled, and a lookup result of zero or less is folded into
    // -1, so the caller has a single value to test for "no user".
    userId = logon.isEmpty() ? -1 : UsersNames().FindByLogonName(logon);
    if (userId <= 0)
        userId = -1;
    eventMask = dialog.GetEventMask();
    return true;
}

// --- Dátum ----------------------------------------------------------------------

TfrmTaskDate::TfrmTaskDate(int32_t projectId, int32_t taskId, QWidget* owner)
    : QDialog(owner), projectId_(projectId), taskId_(taskId)
{
    setObjectName(QStringLiteral("frmTaskDate"));
    setWindowTitle(QStringLiteral("Dátum"));
    setMinimumWidth(480);
    auto* layout = new QVBoxLayout(this);
    gbDate = new QGroupBox(this);
    gbDate->setObjectName(QStringLiteral("gbDate"));
    auto* box = new QVBoxLayout(gbDate);
    rbAbsolute = new QRadioButton(QStringLiteral("&Abszolút dátum"), gbDate);
    rbAbsolute->setObjectName(QStringLiteral("rbAbsolute"));
    rbRelStart = new QRadioButton(QStringLiteral("Rela&tív dátum a kiválasztott feladat kezdési dátumához"), gbDate);
    rbRelStart->setObjectName(QStringLiteral("rbRelStart"));
    rbRelEnd = new QRadioButton(QStringLiteral("Re&latív dátum a kiválasztott feladat teljesítési dátumához"), gbDate);
    rbRelEnd->setObjectName(QStringLiteral("rbRelEnd"));
    cbCalculated = new QCheckBox(QStringLiteral("Kalk&ulált időtartam"), gbDate);
    cbCalculated->setObjectName(QStringLiteral("cbCalculated"));
    // This box only displays whether the duration is calculated; SetCalculatedDuration sets it,
    // the user cannot.
    cbCalculated->setEnabled(false);
    edStart = Field(gbDate, "edStart", QStringLiteral("&Kezdődátum:"), u'y', 120);
    edEnd = Field(gbDate, "edEnd", QStringLiteral("Várható befejezés:"), u'y', 120);
    // The end is derived from the other fields by ShowEnd and is not an input.
    edEnd->SetEditEnabled(false);
    edDuration = Field(gbDate, "edDuration", QStringLiteral("&Becsült idő:"), u'n', 120);
    PostScript(edDuration, QStringLiteral("nap"), 40);
    edTask = Field(gbDate, "edTask", QStringLiteral("&Feladat:"), u's', 120);
    edTask->SetDropDownEnabled(true);
    edTask->SetDropDownBitmap(QStringLiteral("BTNPPP"));
    edTask->Edit()->setReadOnly(true);
    edBaseDate = Field(gbDate, "edBaseDate", QStringLiteral("Bázisdátum:"), u'y', 120);
    edBaseDate->SetEditEnabled(false);
    edShift = Field(gbDate, "edShift", QStringLiteral("&Eltolás:"), u'n', 120);
    PostScript(edShift, QStringLiteral("nap, a bázisdátumhoz képest"), 170);
    cbWorkDay = new QCheckBox(QStringLiteral("&Munkanap"), gbDate);
    cbWorkDay->setObjectName(QStringLiteral("cbWorkDay"));
    for (QWidget* widget : std::initializer_list<QWidget*>{rbAbsolute, rbRelStart, rbRelEnd, cbCalculated, edStart,
                                                           edEnd, edDuration, edTask, edBaseDate, edShift, cbWorkDay})
        box->addWidget(widget);
    layout->addWidget(gbDate);
    btnOk = new TBtnRendben(this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel = new TBtnPardon(this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(btnOk, &QAbstractButton::clicked, this, [this] {
        // The result is thrown away; the call matters for its exception, which leaves the handler
        // before accept() and so keeps the dialog open.
        Values();  // refuses a dialog without a kind
        accept();
    });
    connect(btnCancel, &QAbstractButton::clicked, this, &QDialog::reject);
    layout->addLayout(CentredButtonRow({btnOk, btnCancel}));

    const std::array<QRadioButton*, 3> kinds = {rbAbsolute, rbRelStart, rbRelEnd};
    // The clicked signal comes from the user's clicks and not from setChecked, so SetDateKind can
    // tick a button without calling itself again.
    for (int kind = 0; kind < 3; ++kind)
        connect(kinds[size_t(kind)], &QRadioButton::clicked, this, [this, kind] { SetDateKind(kind); });
    connect(edDuration, &TCustomSuperIO::OnChange, this, [this] {
        if (!filling_)
            ShowEnd();
    });
    connect(edStart, &TCustomSuperIO::OnChange, this, [this] {
        if (!filling_)
            ShowEnd();
    });
    // In a relative date the shift determines the start: with a base date of 45000 and a shift of
    // 2.5 the start becomes 45002.5, and the end follows from it. While filling_ is set the stored
    // start must not be overwritten, so the handler does nothing.
    connect(edShift, &TCustomSuperIO::OnChange, this, [this] {
        if (filling_)
            return;
        edStart->SetAsDateTime(baseDate_ + edShift->GetAsDouble());
        ShowEnd();
    });
    connect(cbWorkDay, &QCheckBox::toggled, this, [this] {
        if (!filling_)
            ShowEnd();
    });
    edTask->OnDropDownClick = [this](TCustomSuperIO*) {
        ChooseBaseTask();
        return true;
    };
    LoadFormPlacement(this, nullptr, 0, false);
}

TfrmTaskDate::~TfrmTaskDate() { SaveFormPlacement(this, nullptr, 0, false); }

// Switches the dialog between the absolute and the relative layout. A kind outside 0 to 2 ticks no
// button and is treated as not relative, with the start locked. The start can be typed only for
// kind 0, and not while the group is disabled for reading.
void TfrmTaskDate::SetDateKind(int32_t kind)
{
    const std::array<QRadioButton*, 3> kinds = {rbAbsolute, rbRelStart, rbRelEnd};
    if (kind >= 0 && kind < 3)
        kinds[size_t(kind)]->setChecked(true);
    const bool relative = kind == 1 || kind == 2;
    edStart->setEnabled(kind == 0 && gbDate->isEnabled());
    edTask->setVisible(relative);
    edBaseDate->setVisible(relative);
    edShift->setVisible(relative);
    resize(width(), relative ? 268 : 200);
    // The base date depends on the kind, being either the start or the completion of the base
    // task, so a chosen base is read again after the switch. This relies on the radio button
    // having been ticked above, because SetBaseTask asks DateKind, and it can raise that method's
    // exceptions.
    if (baseTask_ > 0)
        SetBaseTask(baseTask_);
    UpdateOk();
}

int32_t TfrmTaskDate::DateKind() const
{
    if (rbAbsolute->isChecked())
        return 0;
    if (rbRelStart->isChecked())
        return 1;
    if (rbRelEnd->isChecked())
        return 2;
    return -1;
}

void TfrmTaskDate::SetStartDate(TDateTime start)
{
    // The old flag is put back rather than cleared, so a call made while an outer method is
    // filling the fields does not end that method's protection early. ShowEnd and SetBaseDate do
    // the same.
    const bool filling = std::exchange(filling_, true);
    edStart->SetAsDateTime(start);
    filling_ = filling;
    ShowEnd();
}

TDateTime TfrmTaskDate::ExpectedEnd() const
{
    const TDateTime start = edStart->GetAsDateTime();
    const double days = edDuration->GetAsDouble();
    // Without working days, or with no start or no positive duration, the end is a plain sum:
    // 45000.25 plus 2.5 days gives 45002.75.
    if (!cbWorkDay->isChecked() || start <= 0 || days <= 0)
        return start + days;
    const QDate date = kDialogEpoch.addDays(qint64(std::floor(start)));
    const double whole = std::floor(days);
    // The calendar function steps a date held in four bytes and changes them in place. The year is
    // split for it, 2023 into 20 and 23, and joined again below.
    uint8_t century = uint8_t(date.year() / 100);
    uint8_t year = uint8_t(date.year() % 100);
    uint8_t month = uint8_t(date.month());
    uint8_t day = uint8_t(date.day());
    AddCalendarDays(YearCalendar(date.year()), century, year, month, day, int(whole), true);
    // If the stepped date does not exist in the calendar, the result falls back to the plain sum.
    const QDate end(century * 100 + year, month, day);
    if (!end.isValid())
        return start + days;
    // Only whole days are stepped over the calendar; the time of day of the start and the fraction
    // of the duration are added back. A start of 45000.25 and 2.5 days, with the calendar landing
    // on day 45004, gives 45004 + 0.25 + 0.5 = 45004.75.
    return double(kDialogEpoch.daysTo(end)) + (start - std::floor(start)) + (days - whole);
}

void TfrmTaskDate::ShowEnd()
{
    const bool filling = std::exchange(filling_, true);
    edEnd->SetAsDateTime(ExpectedEnd());
    filling_ = filling;
}

// Validates the new base first, then stores it and derives the base date and the start from it. An
// id of zero or less clears the base and its name but leaves the dates as they are.
void TfrmTaskDate::SetBaseTask(int32_t id)
{
    if (id > 0) {
        // The base may be neither the task nor one that follows it.
        std::vector<int32_t> seen;
        // Follows the chain of predecessors from the candidate. If this is task 7 and the
        // candidate 9 has predecessor 7, the second step meets 7 and the link is refused. The list
        // of visited ids ends the walk when stored links already form a loop, and a taskId_ that
        // is not positive matches nothing.
        for (int32_t at = id; at > 0 && std::find(seen.begin(), seen.end(), at) == seen.end();) {
            if (at == taskId_)
                throw EBorvikaException(Tr(QStringLiteral("rsRecursiveLink=Nem adhat meg önmagára mutató hivatkozást")));
            seen.push_back(at);
            schema::PPNODE_Record record{};
            try {
                record = PPCom().ReadTask(at);
            } catch (const Exception&) {
                // An unreadable candidate is an error for the caller, while an unreadable task
                // further up merely ends the chain, and the candidate is accepted.
                if (at == id)
                    throw;
                break;
            }
            at = record.PredID;
        }
    }
    if (id <= 0) {
        baseTask_ = id;
        edTask->SetText(QString());
        UpdateOk();
        return;
    }
    const schema::PPNODE_Record base = PPCom().ReadTask(id);
    // Assigned only after the read above has succeeded, so a failure leaves the earlier base in
    // force.
    baseTask_ = id;
    TDateTime date = DateKind() == 1 ? base.StartDate : base.ClosedDate;
    // A date whose whole part is zero counts as not set. A base without a completion date is then
    // taken to end at its planned time: a start of 45000 and a duration of 3 give 45003.
    if (std::floor(date) == 0)
        date = base.StartDate + base.Duration;
    SetBaseDate(date);
    edTask->SetText(FixedFieldText(base.Caption).trimmed());
    UpdateOk();
}

// Moves the start along with the base, keeping the shift: a base date of 45003 and a shift of -1
// give a start of 45002. The flag silences the change handlers meanwhile, and the end is computed
// once afterwards.
void TfrmTaskDate::SetBaseDate(TDateTime date)
{
    const bool filling = std::exchange(filling_, true);
    baseDate_ = date;
    edBaseDate->SetAsDateTime(date);
    edStart->SetAsDateTime(date + edShift->GetAsDouble());
    filling_ = filling;
    ShowEnd();
}

void TfrmTaskDate::SetReadOnly(bool readOnly)
{
    // Disabling the group disables all the fields inside it, and with OK hidden the dialog can
    // only be cancelled.
    gbDate->setEnabled(!readOnly);
    btnOk->setVisible(!readOnly);
}

// A calculated duration is locked and set back to the value given to Preset, discarding what was
// typed. Preset must therefore store initialDuration_ before calling this.
void TfrmTaskDate::SetCalculatedDuration(bool on)
{
    cbCalculated->setChecked(on);
    edDuration->setEnabled(!on);
    if (on)
        edDuration->SetAsDouble(initialDuration_);
}

// Loads the caller's values in a fixed order. The shift has to be in its field before SetBaseTask,
// which computes the start from it, so a readable base replaces the stored start with base date
// plus shift.
void TfrmTaskDate::Preset(const TTaskDateValues& values, bool readOnly)
{
    filling_ = true;
    // Cleared first so that SetDateKind does not look up a base before the other fields are
    // filled.
    baseTask_ = -1;
    SetDateKind(values.DateKind);
    edDuration->SetAsDouble(values.EstimatedDays);
    initialDuration_ = values.EstimatedDays;
    edStart->SetAsDateTime(values.StartDate);
    edShift->SetAsDouble(values.Shift);
    cbWorkDay->setChecked(values.WorkDay);
    filling_ = false;
    ShowEnd();
    // A stored base that is no longer valid leaves the start as stored.
    try {
        SetBaseTask(values.BaseTask);
    } catch (const Exception&) {
    }
    SetReadOnly(readOnly);
    SetCalculatedDuration(values.CalculatedDuration);
    // SetDateKind ran while the group was still enabled, so the start field's own state is set
    // again for the read-only case.
    edStart->setEnabled(DateKind() == 0 && !readOnly);
    UpdateOk();
}

// A relative date needs a base task before it can be shifted or confirmed. With no kind ticked OK
// stays enabled, and the click is refused by Values instead.
void TfrmTaskDate::UpdateOk()
{
    const int32_t kind = DateKind();
    const bool ok = !((kind == 1 || kind == 2) && baseTask_ <= 0);
    btnOk->setEnabled(ok);
    edShift->setEnabled(ok);
}

TTaskDateValues TfrmTaskDate::Values() const
{
    const int32_t kind = DateKind();
    if (kind < 0)
        throw EBorvikaException(Tr(QStringLiteral("Érvénytlen dátum-típus")));
    TTaskDateValues values;
    values.DateKind = kind;
    values.StartDate = edStart->GetAsDateTime();
    values.Shift = edShift->GetAsDouble();
    values.EstimatedDays = edDuration->GetAsDouble();
    // An absolute date drops its base task, even if one was picked before the kind was changed.
    values.BaseTask = kind == 0 ? -1 : baseTask_;
    values.BaseDate = baseDate_;
    values.CalculatedDuration = cbCalculated->isChecked();
    values.WorkDay = cbWorkDay->isChecked();
    return values;
}

void TfrmTaskDate::ChooseBaseTask()
{
    int32_t id = baseTask_;
    // The current base is handed over as the starting choice. If SetBaseTask refuses the new one,
    // its exception leaves through the drop-down handler and the old base remains.
    if (SelectProjectTask(projectId_, id, this))
        SetBaseTask(id);
}

bool EditTaskDate(int32_t projectId, int32_t taskId, TTaskDateValues& values, bool readOnly, QWidget* owner)
{
    TfrmTaskDate dialog(projectId, taskId, owner);
    dialog.Preset(values, readOnly);
    if (ShowModalScripted(&dialog) != QDialog::Accepted)
        return false;
    // Reached only after OK, so a cancelled dialog leaves the caller's values untouched.
    values = dialog.Values();
    return true;
}

// --- Időszak beállítás ------------------------------------------------------------

TppfrmIdoszak::TppfrmIdoszak(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("ppfrmIdoszak"));
    setWindowTitle(QStringLiteral("Időszak beállítás"));
    auto* layout = new QVBoxLayout(this);
    gbIdoszak = new QGroupBox(QStringLiteral("Időszak"), this);
    gbIdoszak->setObjectName(QStringLiteral("gbIdoszak"));
    auto* dates = new QVBoxLayout(gbIdoszak);
    edKezdete = Field(gbIdoszak, "edKezdete", QStringLiteral("Kezdete"), u'y', 60);
    edVege = Field(gbIdoszak, "edVege", QStringLiteral("Vége"), u'y', 60);
    dates->addWidget(edKezdete);
    dates->addWidget(edVege);
    layout->addWidget(gbIdoszak);
    btnOk = new TBtnRendben(this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel = new TBtnPardon(this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(btnOk, &QAbstractButton::clicked, this, &TppfrmIdoszak::Accept);
    connect(btnCancel, &QAbstractButton::clicked, this, &QDialog::reject);
    layout->addLayout(CentredButtonRow({btnOk, btnCancel}));
}

void TppfrmIdoszak::Accept()
{
    // Compares whole days, so a period within one day passes whatever its times are: 45000.9 to
    // 45000.1 is accepted. The exception skips accept() and the dialog stays open for correction.
    if (std::floor(edVege->GetAsDateTime()) < std::floor(edKezdete->GetAsDateTime()))
        throw EBorvikaException(Tr(QStringLiteral("rsKezdoDatum=Végső dátum kisebb mint a kezdeti!")));
    accept();
}

// Runs the dialog on the two dates and overwrites them only on OK; false means that they are
// unchanged.
bool TppfrmIdoszak::Execute(TDateTime& dateFrom, TDateTime& dateTo, QWidget* owner)
{
    TppfrmIdoszak dialog(owner);
    dialog.edKezdete->SetAsDateTime(dateFrom);
    dialog.edVege->SetAsDateTime(dateTo);
    if (ShowModalScripted(&dialog) != QDialog::Accepted)
        return false;
    dateFrom = dialog.edKezdete->GetAsDateTime();
    dateTo = dialog.edVege->GetAsDateTime();
    return true;
}

} // namespace tasks
