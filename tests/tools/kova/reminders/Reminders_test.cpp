// Reminders as the program runs them: the editor's due time, the service
// object's poll feeding the reminder window, snooze, dismiss and close, and
// the poll's cycle with its error box and its end with the module.
#include "tests/tools/kova/windowkit/KovaWindowFixture.h"

#include "tests/kit/WhenModal.h"
#include "tools/kova/data/KovaReportLinks.h"
#include "tools/kova/data/KovaTextBlob.h"
#include "tools/kova/reminders/InstallReminderWindows.h"
#include "tools/kova/reminders/TfrmReminder.h"
#include "tools/kova/reminders/TfrmReminders.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using kova::data::TKovaReportLinks;
using kova::reminders::TfrmReminder;
using kova::reminders::TfrmReminders;

namespace {

// Shared ground for the reminder tests: SetUp stores one report and installs the windows, and the
// helpers insert reminders straight into the store, run a poll and work the reminder window as a
// user would. The tests then read the store back, because the window's list alone doesn't show
// what was saved.
class RemindersTest : public KovaWindowTest {
protected:
    void SetUp() override
    {
        // The base SetUp has to run first, as the lines below already use Com() and the Add
        // helpers.
        KovaWindowTest::SetUp();
        kova::reminders::InstallReminderWindows(Com());
        const int project = AddProject(QStringLiteral("Alfa"));
        report_ = AddReport(project, AddArea(project, QStringLiteral("Terület")), QStringLiteral("Az esemény"));
    }

    // The message is built from the subject, so "Öt perc" is stored with "Öt perc leírása" and a
    // test can tell whether an action touched the text. Going past the editor lets a test store a
    // due time that has already passed.
    int AddReminder(int userId, const QString& subject, const QDateTime& due)
    {
        return TKovaReportLinks(Com().DM()).InsertReminder(report_, userId, subject + QStringLiteral(" leírása"),
                                                           subject, due);
    }

    // One poll of the service object to its end.
    void Poll()
    {
        Com().StartReminderPoll();
        // StartReminderPoll returns before the poll is done. The timer is off while a poll runs
        // and starts again at its end, so an active timer is the sign that the results have
        // arrived. On a timeout the ASSERT leaves only Poll, not the test that called it.
        ASSERT_TRUE(WaitUntil([this] { return Com().ReminderTimer().isActive(); }));
    }

    // Looked up afresh at each call, and null as long as the owner has no such window. A closed
    // window is still found, which lets the tests ask for its visibility afterwards.
    TfrmReminders* Window() { return Owner()->findChild<TfrmReminders*>(); }

    // Gives the subjects in the window's row order, or an empty list if there is no window yet. A
    // test that expects several rows sorts them or compares them one at a time.
    QStringList Listed()
    {
        QStringList subjects;
        if (TfrmReminders* window = Window())
            for (int i = 0; i < window->List()->topLevelItemCount(); ++i)
                subjects << window->List()->topLevelItem(i)->text(0);
        return subjects;
    }

    // Sets the selection state of each row, so nothing stays selected from before. A subject that
    // isn't listed selects nothing, and the window must already exist.
    void Select(const QStringList& subjects)
    {
        QTreeWidget* list = Window()->List();
        list->clearSelection();
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            list->topLevelItem(i)->setSelected(subjects.contains(list->topLevelItem(i)->text(0)));
    }

    void Trigger(const char* action) { Window()->findChild<QAction*>(QLatin1String(action))->trigger(); }

    // Reads the row from the store again, so the answer is what was saved and not what the window
    // holds.
    QDateTime DueOf(int reminderId) { return TKovaReportLinks(Com().DM()).GetReminder(reminderId).DueDate; }

    int report_ = -1;
};

TEST_F(RemindersTest, TheEditorsDueTime)
{
    const QDateTime now = QDateTime::currentDateTime();
    // Kind 0 takes the time as a clock time on the given date, kind 1 as a span from now. The same
    // "25:00" therefore gives 01:00 of 2027.03.04 in the first case and 25 * 3600 = 90000 seconds
    // from Ok in the third.
    const struct {
        const char* id;
        int kind;
        QString date;
        QString time;
        QDateTime due;  // for a span: from the moment of Ok
        qint64 spanSeconds;
    } cases[] = {
        {"at 25:00 is 01:00 of the date", 0, QStringLiteral("2027.03.04"), QStringLiteral("25:00"),
         QDateTime(QDate(2027, 3, 4), QTime(1, 0)), 0},
        {"at 14:30", 0, QStringLiteral("2027.03.04"), QStringLiteral("14:30"),
         QDateTime(QDate(2027, 3, 4), QTime(14, 30)), 0},
        {"after 25:00 is a day and an hour", 1, QString(), QStringLiteral("25:00"), QDateTime(), 25 * 3600},
        {"after 00:30 is half an hour", 1, QString(), QStringLiteral("00:30"), QDateTime(), 30 * 60},
    };
    for (const auto& c : cases) {
        // The handler must be in place before NewReminder opens the editor, since that call comes
        // back only when the dialog has closed.
        WhenModal<TfrmReminder>([&c](TfrmReminder* editor) {
            editor->findChild<QLineEdit*>(QStringLiteral("edSubject"))->setText(QLatin1String(c.id));
            editor->findChild<QComboBox*>(QStringLiteral("cbType"))->setCurrentIndex(c.kind);
            if (!c.date.isEmpty())
                editor->findChild<QLineEdit*>(QStringLiteral("edDate"))->setText(c.date);
            editor->findChild<QLineEdit*>(QStringLiteral("edTime"))->setText(c.time);
            editor->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
        });
        // The moment of Ok isn't known exactly, only that it lies between before and after. For
        // the half hour span the stored time must thus fall between before + 1800 s and after +
        // 1800 s.
        const QDateTime before = QDateTime::currentDateTime();
        ASSERT_TRUE(Com().Windows.NewReminder(report_, QStringLiteral("Az esemény"))) << c.id;
        const QDateTime after = QDateTime::currentDateTime();
        // Takes the row just inserted, relying on IDs that grow with each insert, as earlier cases
        // leave their rows in the table.
        const int id = Scalar(QStringLiteral("SELECT MAX(ID) FROM kova.REMINDER"));
        const QDateTime due = DueOf(id);
        if (c.kind == 0) {
            EXPECT_EQ(due, c.due) << c.id;
        } else {
            EXPECT_GE(due, before.addSecs(c.spanSeconds)) << c.id;
            EXPECT_LE(due, after.addSecs(c.spanSeconds)) << c.id;
        }
        EXPECT_EQ(Scalar(QStringLiteral("SELECT UserID FROM kova.REMINDER WHERE ID = ?"), {id}), 1) << c.id;
        EXPECT_EQ(Scalar(QStringLiteral("SELECT OwnerID FROM kova.REMINDER WHERE ID = ?"), {id}), 1) << c.id;
    }
    (void)now;
}

TEST_F(RemindersTest, OkWantsASubjectAndAUser)
{
    // Each flag starts as the opposite of what is expected, so the test also fails if the editor
    // never opened and the handler didn't run.
    bool withBoth = false, withoutSubject = true, withNone = true;
    WhenModal<TfrmReminder>([&](TfrmReminder* editor) {
        auto* ok = editor->findChild<QPushButton*>(QStringLiteral("btnOk"));
        auto* users = editor->findChild<QComboBox*>(QStringLiteral("cbUsers"));
        withoutSubject = ok->isEnabled();
        editor->findChild<QLineEdit*>(QStringLiteral("edSubject"))->setText(QStringLiteral("Tárgy"));
        withBoth = ok->isEnabled();
        users->setCurrentIndex(users->findText(QStringLiteral("(Nincs)")));
        withNone = ok->isEnabled();
        // Leaving by reject makes NewReminder return false, and the empty table at the end shows
        // that trying out the fields stored nothing.
        editor->reject();
    });
    EXPECT_FALSE(Com().Windows.NewReminder(report_, QStringLiteral("Az esemény")));
    EXPECT_FALSE(withoutSubject);
    EXPECT_TRUE(withBoth);
    EXPECT_FALSE(withNone);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM kova.REMINDER")), 0);
}

TEST_F(RemindersTest, AReminderHandedToAnotherUserRemindsOnlyThem)
{
    // A minute overdue, so that after the handover it counts as due for user 2 at once.
    const int id = AddReminder(1, QStringLiteral("Átadandó"), QDateTime::currentDateTime().addSecs(-60));
    WhenModal<TfrmReminder>([](TfrmReminder* editor) {
        auto* users = editor->findChild<QComboBox*>(QStringLiteral("cbUsers"));
        users->setCurrentIndex(users->findText(QStringLiteral("Felhasználó 2")));
        editor->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    });
    int userId = -1;
    QString subject;
    QDateTime due;
    ASSERT_TRUE(Com().Windows.EditReminder(id, userId, subject, due));
    EXPECT_EQ(userId, 2);
    EXPECT_EQ(subject, QStringLiteral("Átadandó"));
    // The handover must move the reminder, not copy it: user 1 has nothing due any more and user 2
    // has exactly one.
    EXPECT_TRUE(kova::common::ReadDueReminders(Com().DM(), 1).isEmpty());
    ASSERT_EQ(kova::common::ReadDueReminders(Com().DM(), 2).size(), 1);

    // An ID that was not stored has to end in an exception naming it. ADD_FAILURE doesn't throw,
    // so a call that returns normally is reported and the catch block is skipped.
    try {
        Com().Windows.EditReminder(id + 100, userId, subject, due);
        ADD_FAILURE() << "an unknown reminder opened";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Nem található emlékeztető (Kód: %1)").arg(id + 100));
    }
}

// Of the four reminders only two qualify: "Holnap" is not due yet and "Másé" belongs to user 2.
// "Most" covers the edge, with a due time equal to the moment it was stored.
TEST_F(RemindersTest, APollMergesByIDAndTakesWhatIsDueNow)
{
    AddReminder(1, QStringLiteral("Most"), QDateTime::currentDateTime());
    AddReminder(1, QStringLiteral("Tegnap"), QDateTime::currentDateTime().addDays(-1));
    AddReminder(1, QStringLiteral("Holnap"), QDateTime::currentDateTime().addDays(1));
    AddReminder(2, QStringLiteral("Másé"), QDateTime::currentDateTime().addDays(-1));
    Poll();
    ASSERT_NE(Window(), nullptr);
    EXPECT_TRUE(Window()->isVisible());
    QStringList listed = Listed();
    listed.sort();
    EXPECT_EQ(listed, (QStringList{QStringLiteral("Most"), QStringLiteral("Tegnap")}));
    // The second poll finds the same two rows still in the store. Were they appended and not
    // matched by ID, the count would be 4.
    Poll();
    EXPECT_EQ(Window()->ReminderCount(), 2);
    // The first item is selected and shown.
    EXPECT_EQ(Window()->findChild<QLabel*>(QStringLiteral("lbReport"))->text(), QStringLiteral("Az esemény"));
    EXPECT_EQ(Window()->findChild<QLabel*>(QStringLiteral("lbOwner"))->text(), QStringLiteral("Felhasználó 1"));
}

TEST_F(RemindersTest, SnoozeMovesOnlyTheDueTimeAndTheReminderComesBack)
{
    const int five = AddReminder(1, QStringLiteral("Öt perc"), QDateTime::currentDateTime().addSecs(-10));
    const int zero = AddReminder(1, QStringLiteral("Azonnal"), QDateTime::currentDateTime().addSecs(-10));
    Poll();
    auto* span = Window()->findChild<QLineEdit*>(QStringLiteral("edTime"));
    // The window offers five minutes by default, the 300 seconds that the bounds below add to the
    // moment of the snooze.
    EXPECT_EQ(span->text(), QStringLiteral("00:05"));
    Select({QStringLiteral("Öt perc")});
    const QDateTime before = QDateTime::currentDateTime();
    Trigger("aSnooze");
    EXPECT_GE(DueOf(five), before.addSecs(300));
    EXPECT_LE(DueOf(five), QDateTime::currentDateTime().addSecs(300));
    // A snooze writes the due time alone; the message must come through unchanged.
    EXPECT_EQ(TKovaReportLinks(Com().DM()).GetReminder(five).Msg, QStringLiteral("Öt perc leírása"));
    EXPECT_EQ(Listed(), QStringList{QStringLiteral("Azonnal")});

    // A span of zero makes the reminder due again immediately, so it leaves the list now and the
    // next poll brings it back and reopens the window.
    span->setText(QStringLiteral("00:00"));
    Select({QStringLiteral("Azonnal")});
    Trigger("aSnooze");
    // The last item gone: closed by the program, no question.
    EXPECT_FALSE(Window()->isVisible());
    EXPECT_TRUE(Boxes().Boxes().empty());
    Poll();
    EXPECT_EQ(Listed(), QStringList{QStringLiteral("Azonnal")});
    EXPECT_TRUE(Window()->isVisible());
    (void)zero;
}

TEST_F(RemindersTest, DismissDeletesAndTheLastOneClosesTheWindowSilently)
{
    AddReminder(1, QStringLiteral("Egy"), QDateTime::currentDateTime().addSecs(-10));
    AddReminder(1, QStringLiteral("Kettő"), QDateTime::currentDateTime().addSecs(-10));
    AddReminder(1, QStringLiteral("Három"), QDateTime::currentDateTime().addSecs(-10));
    Poll();
    // Two of three rows are selected, to show that dismissing works on the whole selection and
    // spares the rest: the table goes from 3 rows to 1, then to 0 with aDismissAll.
    Select({QStringLiteral("Egy"), QStringLiteral("Három")});
    Trigger("aDismiss");
    EXPECT_EQ(Listed(), QStringList{QStringLiteral("Kettő")});
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM kova.REMINDER")), 1);
    Trigger("aDismissAll");
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM kova.REMINDER")), 0);
    EXPECT_FALSE(Window()->isVisible());
    EXPECT_TRUE(Boxes().Boxes().empty());
}

TEST_F(RemindersTest, ClosingWithItemsAsksAndYesKeepsThemForTheNextPoll)
{
    AddReminder(1, QStringLiteral("Marad"), QDateTime::currentDateTime().addSecs(-10));
    Poll();
    // The answer has to be set before close(), because the question is asked and answered inside
    // that call. With No the window stays open.
    Boxes().Answer(mrNo);
    Window()->close();
    EXPECT_TRUE(Window()->isVisible());
    ASSERT_EQ(Boxes().Boxes().size(), 1u);
    EXPECT_EQ(Boxes().LastBox().Text, QStringLiteral("A bezárással mellőzi az összes emlékezetőt. Biztosan kilép?"));
    Boxes().Answer(mrYes);
    Window()->close();
    EXPECT_FALSE(Window()->isVisible());
    // Yes only hides the window. The row is still stored and still due, which is why the next poll
    // lists it again.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM kova.REMINDER")), 1);
    Poll();
    EXPECT_TRUE(Window()->isVisible());
    EXPECT_EQ(Listed(), QStringList{QStringLiteral("Marad")});
}

// The window acts on the copy it fetched, while the store has since got another due time or
// another user. Snooze and dismiss must then drop the row from the list and leave the stored one
// alone, or the editor's change would be lost.
TEST_F(RemindersTest, WhatChangedElsewhereWhileShownStays)
{
    const QDateTime fetched = QDateTime::currentDateTime().addSecs(-30);
    const QDateTime later = QDateTime::currentDateTime().addSecs(3600).addMSecs(-QDateTime::currentDateTime().time().msec());
    const struct {
        const char* id;
        const char* action;
        int userAfter;  // the editor's change: the user it hands to
        bool moved;     // or the due time it sets
    } cases[] = {
        {"moved, then snoozed", "aSnooze", 1, true},
        {"moved, then dismissed", "aDismiss", 1, true},
        {"handed to 3, then snoozed", "aSnooze", 3, false},
        {"handed to 3, then dismissed", "aDismiss", 3, false},
    };
    for (const auto& c : cases) {
        // The case's name serves as the subject, so its row can be found among the others. Rows of
        // earlier cases don't come back, having been moved an hour ahead or handed to user 3.
        const int id = AddReminder(1, QLatin1String(c.id), fetched);
        Poll();
        ASSERT_TRUE(Listed().contains(QLatin1String(c.id))) << c.id;
        // The event editor stores the reminder meanwhile.
        const QDateTime editorsDue = c.moved ? later : fetched;
        TKovaReportLinks(Com().DM()).UpdateReminder(id, c.userAfter, QStringLiteral("új leírás"),
                                                    QStringLiteral("Új tárgy"), editorsDue);
        Select({QLatin1String(c.id)});
        Trigger(c.action);
        EXPECT_FALSE(Listed().contains(QLatin1String(c.id))) << c.id;
        // All four edited values are checked: a snooze that wrote would change the due time, and a
        // dismiss that deleted would leave no row to read.
        const kova::data::TReminderRecord row = TKovaReportLinks(Com().DM()).GetReminder(id);
        EXPECT_EQ(row.UserID, c.userAfter) << c.id;
        EXPECT_EQ(row.DueDate, editorsDue) << c.id;
        EXPECT_EQ(row.Subject, QStringLiteral("Új tárgy")) << c.id;
        EXPECT_EQ(row.Msg, QStringLiteral("új leírás")) << c.id;
    }
}

}  // namespace
