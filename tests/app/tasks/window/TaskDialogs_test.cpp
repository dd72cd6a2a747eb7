// The task detail dialogs: the note, the subscription's events, the task's
// dates over a base task and the work calendar, and the period.
#include "tests/app/tasks/window/TaskWindowFixture.h"

#include "app/tasks/TfrmNote.h"
#include "app/tasks/window/TaskDialogs.h"
#include "app/tasks/window/TfrmNewPPProject.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrgIni.h"
#include "base/helpers/WorkCalendar.h"
#include "tests/kit/WhenModal.h"

#include <QCheckBox>
#include <QDate>
#include <QPlainTextEdit>
#include <QListWidget>
#include <QRadioButton>

using namespace tasks;

namespace {

using TaskDialogs = TaskWindowTest;

// Days since 30 December 1899, the zero day of TDateTime, so 1 January 1900 gives 2. The result is
// a whole number, with no time of day.
TDateTime DayOf(const QDate& date) { return double(QDate(1899, 12, 30).daysTo(date)); }

// A blank note confirmed with OK still counts as accepted and returns true with an empty text.
// Cancelling returns false and also empties the text, so the caller's earlier value does not
// survive either way.
TEST_F(TaskDialogs, ANoteIsTrimmedAndBlanksOnlyGiveAnEmptyTextOnOk)
{
    struct TCase {
        QString Typed;
        bool Ok;
        QString Text;
        bool Result;
    };
    const TCase cases[] = {
        {QStringLiteral("   "), true, QString(), true},
        {QStringLiteral("  Hívd fel  \n"), true, QStringLiteral("Hívd fel"), true},
        {QStringLiteral("Elvetve"), false, QString(), false},
    };
    for (const TCase& c : cases) {
        WhenModal<TfrmNote>([c](TfrmNote* note) {
            note->Memo->setPlainText(c.Typed);
            (c.Ok ? note->BtnRendben : note->BtnPardon)->click();
        });
        // Starts non-empty, so the empty results show that Execute really overwrote it.
        QString text = QStringLiteral("előző");
        EXPECT_EQ(TfrmNote::Execute(text, QStringLiteral("Feljegyzés"), nullptr), c.Result);
        EXPECT_EQ(text, c.Text);
    }
    // The voucher engine's signed note keeps working, and skips a blank one.
    QPlainTextEdit memo;
    WhenModal<TfrmNote>([](TfrmNote* note) {
        note->Memo->setPlainText(QStringLiteral(" "));
        note->BtnRendben->click();
    });
    // Unlike Execute, AppendNote returns false for a blank note and leaves the memo untouched.
    EXPECT_FALSE(AppendNote(memo, QString()));
    EXPECT_TRUE(memo.toPlainText().isEmpty());
    WhenModal<TfrmNote>([](TfrmNote* note) {
        note->Memo->setPlainText(QStringLiteral("Fizetve"));
        note->BtnRendben->click();
    });
    EXPECT_TRUE(AppendNote(memo, QString()));
    // The signature goes on a line of its own under the note. Only the beginning is compared;
    // whatever follows the name is left open.
    EXPECT_TRUE(memo.toPlainText().startsWith(QStringLiteral("Fizetve\nKovács Anna ")));
}

TEST_F(TaskDialogs, TheSubscriptionsBoxesGiveTheirMask)
{
    TfrmMessage dialog(nullptr);
    dialog.TickAll();
    // Ten boxes as single bits would give 1023; with all of them ticked the mask is widened to all
    // sixteen bits.
    EXPECT_EQ(dialog.GetEventMask(), 0xFFFF) << "all ten are every change, not 1023";
    dialog.TickStateChanges();
    // The state changes are the four lowest bits: 1 + 2 + 4 + 8.
    EXPECT_EQ(dialog.GetEventMask(), 15);
    EXPECT_FALSE(dialog.Boxes[1]->isEnabled()) << "suspension only through the menu";
    // With no event chosen there is nothing to subscribe to, so OK must be disabled until a box is
    // ticked.
    dialog.ClearEvents();
    EXPECT_FALSE(dialog.btnOk->isEnabled());
    dialog.Boxes[4]->click();
    dialog.Boxes[6]->click();
    EXPECT_EQ(dialog.GetEventMask(), evDueDate | evPriority);
    EXPECT_TRUE(dialog.btnOk->isEnabled());

    // An existing subscription keeps its user; a new one takes the typed one.
    WhenModal<TfrmMessage>([](TfrmMessage* message) {
        EXPECT_FALSE(message->edUser->isEnabled());
        EXPECT_EQ(message->edUser->Text(), QStringLiteral("cili"));
        message->Boxes[0]->click();
        message->btnOk->click();
    });
    // The dialog opens with the priority box already ticked from this mask. The click on box 0
    // only adds the closing event, so both flags come back.
    int32_t user = 3;
    int32_t mask = evPriority;
    ASSERT_TRUE(EditNotification(user, mask));
    EXPECT_EQ(user, 3);
    EXPECT_EQ(mask, evPriority | evClose);
    WhenModal<TfrmMessage>([](TfrmMessage* message) {
        EXPECT_TRUE(message->edUser->isEnabled());
        message->edUser->SetText(QStringLiteral("senki"));
        message->TickAll();
        message->btnOk->click();
    });
    // A user of -1 asks for a new subscription and makes the name editable. A name that matches
    // nobody still returns true, with the user left at -1, so a caller has to check the number
    // too.
    user = -1;
    mask = 0;
    ASSERT_TRUE(EditNotification(user, mask));
    EXPECT_EQ(user, -1) << "a name of no user";
    EXPECT_EQ(mask, 0xFFFF);
}

TEST_F(TaskDialogs, TheDateDialogMeasuresFromItsBaseTaskAndRefusesALoop)
{
    const int32_t tree = Project(QStringLiteral("Dátumos"));
    const int32_t base = NewTask(tree, -1, QStringLiteral("Alap"));
    Store(base, [](TPPNodeData& data) {
        data.StartDate = DayOf(QDate(2026, 3, 2));
        data.Duration = 4;
    });
    const int32_t edited = NewTask(tree, -1, QStringLiteral("Szerkesztett"));
    const int32_t follower = NewTask(tree, -1, QStringLiteral("Követő"));
    // Builds the chain edited, follower, further, each starting from the one before. Any of the
    // three as a base for edited would close a circle.
    Store(follower, [edited](TPPNodeData& data) {
        data.StartMode = 2;
        data.PredecessorID = edited;
    });
    const int32_t further = NewTask(tree, -1, QStringLiteral("Még később"));
    Store(further, [follower](TPPNodeData& data) {
        data.StartMode = 1;
        data.PredecessorID = follower;
    });
    TfrmTaskDate dialog(tree, edited, nullptr);
    TTaskDateValues values;
    // Kind 2 is relative to another task. The start given on the next line is then replaced by the
    // one worked out from the base.
    values.DateKind = 2;
    values.StartDate = DayOf(QDate(2026, 1, 1));
    values.EstimatedDays = 3;
    values.Shift = 1;
    dialog.Preset(values, false);
    EXPECT_FALSE(dialog.btnOk->isEnabled()) << "relative without a base";
    EXPECT_FALSE(dialog.edShift->isEnabled());
    // The base starts on 2 March and is estimated at 4 days, so the base date is 6 March. The
    // shift of 1 gives a start on 7 March, and the 3 estimated days an end on 10 March.
    dialog.SetBaseTask(base);
    EXPECT_TRUE(dialog.btnOk->isEnabled());
    // Not completed: its start plus its estimated days, then the shift.
    EXPECT_EQ(dialog.edBaseDate->GetAsDateTime(), DayOf(QDate(2026, 3, 6)));
    EXPECT_EQ(dialog.edStart->GetAsDateTime(), DayOf(QDate(2026, 3, 7)));
    EXPECT_EQ(dialog.edEnd->GetAsDateTime(), DayOf(QDate(2026, 3, 10)));
    // Covers a loop of no, one and two steps: the task itself, its direct follower, and the
    // follower's follower, which is found only by walking the whole chain.
    for (const int32_t looped : {edited, follower, further})
        EXPECT_EQ(Raised([&] { dialog.SetBaseTask(looped); }), QStringLiteral("Nem adhat meg önmagára mutató hivatkozást"))
            << looped;
    // An id with no task is refused with a message of its own.
    EXPECT_EQ(Raised([&] { dialog.SetBaseTask(999); }), QStringLiteral("Nem található a(z) 999 kódú feladat"));
    EXPECT_EQ(dialog.edTask->Text(), QStringLiteral("Alap")) << "the previous base stays";
    EXPECT_EQ(dialog.Values().BaseTask, base);
    dialog.rbAbsolute->click();
    EXPECT_TRUE(dialog.btnOk->isEnabled());
    EXPECT_EQ(dialog.Values().BaseTask, -1) << "absolute: no base, though one is remembered";
    EXPECT_EQ(dialog.Values().DateKind, 0);

    // Read-only: nothing to change, only cancelling.
    TfrmTaskDate readOnly(tree, edited, nullptr);
    // The same values are relative and have no base. In read-only mode that does not matter,
    // because the dialog cannot be confirmed.
    readOnly.Preset(values, true);
    EXPECT_FALSE(readOnly.gbDate->isEnabled());
    // isHidden() is asked because the dialog itself is never shown: isVisible() would be false for
    // every button and prove nothing.
    EXPECT_TRUE(readOnly.btnOk->isHidden());
}

TEST_F(TaskDialogs, WorkDaysSkipTheCalendarsHoliday)
{
    // 2026: Wednesday 14 October a holiday in the year's calendar.
    QByteArray days = DefaultWorkCalendar(2026);
    // The calendar keeps 31 slots for every month, whatever its length, with month and day counted
    // from zero. 14 October is at 9 * 31 + 13 = 292, and 's' marks it as a holiday.
    days[(10 - 1) * 31 + (14 - 1)] = 's';
    // The calendar is stored under its two-digit year, and it must be saved before the dialog
    // works out its dates.
    ASSERT_TRUE(SaveWorkCalendar(WorkCalendarPath(PrgIni().ProgramDir, QStringLiteral("26")), days));
    const int32_t tree = Project(QStringLiteral("Munkanapos"));
    const int32_t task = NewTask(tree, -1, QStringLiteral("Szerelés"));
    TfrmTaskDate dialog(tree, task, nullptr);
    TTaskDateValues values;
    values.StartDate = DayOf(QDate(2026, 10, 12));  // a Monday
    values.EstimatedDays = 3;
    dialog.Preset(values, false);
    // Without the box plain days are counted: Monday the 12th plus 3 is the 15th, holiday or not.
    EXPECT_EQ(dialog.edEnd->GetAsDateTime(), DayOf(QDate(2026, 10, 15)));
    dialog.cbWorkDay->click();
    EXPECT_EQ(dialog.edEnd->GetAsDateTime(), DayOf(QDate(2026, 10, 16)))
        << "Tuesday, Thursday, Friday: the holiday is passed over";
    EXPECT_TRUE(dialog.Values().WorkDay);
}

TEST_F(TaskDialogs, ThePeriodTakesAnEndNotBeforeItsStart)
{
    const TDateTime day = DayOf(QDate(2026, 5, 4));
    struct TCase {
        TDateTime To;
        QString Raised;
    };
    // The boundary is the equal day: a period that starts and ends on the same date is accepted,
    // and one day less is refused.
    const TCase cases[] = {
        {day - 1, QStringLiteral("Végső dátum kisebb mint a kezdeti!")},
        {day, QStringLiteral("(nothing raised)")},
        {day + 30, QStringLiteral("(nothing raised)")},
    };
    for (const TCase& c : cases) {
        TppfrmIdoszak dialog(nullptr);
        dialog.edKezdete->SetAsDateTime(day);
        dialog.edVege->SetAsDateTime(c.To);
        // The dialog is not executed; the click runs its check directly, and Raised returns the
        // message, or a fixed text when there was none.
        EXPECT_EQ(Raised([&] { dialog.btnOk->click(); }), c.Raised);
        // A refused period leaves the result at its initial 0, so the dialog would stay open for a
        // correction.
        EXPECT_EQ(dialog.result(), c.Raised == QLatin1String("(nothing raised)") ? QDialog::Accepted : 0);
    }
    WhenModal<TppfrmIdoszak>([day](TppfrmIdoszak* dialog) {
        dialog->edVege->SetAsDateTime(day + 7);
        dialog->btnOk->click();
    });
    // Both dates go in and come out. Only the end is changed in the dialog, so the start must
    // return as it was given.
    TDateTime from = day, to = day;
    ASSERT_TRUE(TppfrmIdoszak::Execute(from, to));
    EXPECT_EQ(from, day);
    EXPECT_EQ(to, day + 7);
}

} // namespace

namespace {

TEST_F(TaskDialogs, TheProjectDialogNeedsANameAResponsibleAndAnActiveOrClosedState)
{
    // One dialog serves all the cases. Each case sets all three inputs again, so nothing carries
    // over from the one before.
    TfrmNewPPProject dialog(nullptr);
    struct TCase {
        const char* Name;
        QString Text;
        int32_t User;
        // The row in the state list: 0 is active, 1 suspended and 2 closed, while -1 clears the
        // selection. Only 0 and 2 may be confirmed.
        int State;
        bool Ok;
    };
    const TCase cases[] = {
        {"all given", QStringLiteral("Raktár"), 1, 0, true},
        {"closed", QStringLiteral("Raktár"), 1, 2, true},
        {"blank name", QStringLiteral("   "), 1, 0, false},
        {"no responsible", QStringLiteral("Raktár"), -1, 0, false},
        {"suspended", QStringLiteral("Raktár"), 1, 1, false},
        {"no state", QStringLiteral("Raktár"), 1, -1, false},
    };
    for (const TCase& c : cases) {
        dialog.edName->SetText(c.Text);
        dialog.SetResponsible(c.User);
        dialog.lbStates->setCurrentRow(c.State);
        EXPECT_EQ(dialog.btnOk->isEnabled(), c.Ok) << c.Name;
    }

    // From a template: the state is not offered and comes back as "Aktív".
    WhenModal<TfrmNewPPProject>([](TfrmNewPPProject* project) {
        EXPECT_FALSE(project->lbStates->isEnabled());
        EXPECT_EQ(project->edUser->Text(), QStringLiteral("Szabó Cili"));
        project->btnOk->click();
    });
    QString name = QStringLiteral("Sablonból");
    int32_t responsible = 3;
    // No state is passed in, which is the template case; OK must be available all the same, and
    // the state returns as 0.
    int32_t state = -1;
    // The project and area numbers are deliberately not -1, so the checks below show that the call
    // replaced them.
    int32_t kovaProject = 5;
    int32_t area = 7;
    ASSERT_TRUE(TfrmNewPPProject::ExecuteModify(name, responsible, kovaProject, area, state));
    EXPECT_EQ(state, 0);
    EXPECT_EQ(responsible, 3);
    // Without KOVA no area is asked for and none comes back.
    EXPECT_EQ(area, -1);
    EXPECT_EQ(kovaProject, -1);
    // Cancelled, a new project gives no name.
    WhenModal<TfrmNewPPProject>([](TfrmNewPPProject* project) {
        project->edName->SetText(QStringLiteral("Elvetett"));
        project->btnCancel->click();
    });
    // Reset to a known text, so that the empty name at the end can only come from the cancelled
    // call and not from what was typed.
    name = QStringLiteral("előző");
    EXPECT_FALSE(TfrmNewPPProject::ExecuteNew(name, responsible, kovaProject, area));
    EXPECT_TRUE(name.isEmpty());
}

} // namespace
