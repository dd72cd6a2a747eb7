// The reminder cycle: the poll's results on the window thread, the timer
// stopped while a poll runs, and one error box while the store stays away.
#include "tests/tools/kova/common/KovaComFixture.h"

#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/tools/kova/kit/KovaFixture.h"
#include "tools/kova/data/KovaTextBlob.h"

#include <QDateTime>
#include <QThread>

#include <algorithm>

using kova::common::TKovaCom;
using kova::common::TKovaReminder;
using kova::common::TKovaReminderList;

namespace {

class KovaReminderPollTest : public KovaComTest {
protected:
    void SetUp() override
    {
        KovaComTest::SetUp();
        // User 1 is the one whose reminders the poll looks for; the tests below change the user
        // with the same call.
        com_->SetSession(1, "07", true);
        // The connection names no receiver object, so the lambda runs directly on the thread that
        // emits the signal. That makes currentThread() tell where the result was delivered, and
        // the && keeps a single wrong delivery from being covered by a later right one.
        QObject::connect(com_.get(), &TKovaCom::RemindersFound, [this](const TKovaReminderList& reminders) {
            found_.push_back(reminders);
            foundOnWindowThread_ = foundOnWindowThread_ && QThread::currentThread() == qApp->thread();
        });
    }

    // Stores one reminder with the fixed owner 2, created three days ago. Parameter 1, the ID, is
    // not bound here but left to ExecInsertNewID, so the bindings start at 2.
    void AddReminder(int reportId, int userId, const QString& subject, const QDateTime& due, const QString& message)
    {
        kova::data::KovaQueryPtr insert = com_->DM().GetQuery(
            "INSERT INTO kova.REMINDER (ID, RpID, UserID, DueDate, OwnerID, Created, Subject, Msg) "
            "VALUES (?, ?, ?, ?, 2, ?, ?, ?)",
            true);
        insert->BindInt(2, reportId);
        insert->BindInt(3, userId);
        insert->BindDateTime(4, due);
        insert->BindDateTime(5, QDateTime::currentDateTime().addDays(-3));
        insert->BindText(6, subject);
        insert->BindBlob(7, kova::data::TextBlob(message));
        com_->DM().ExecInsertNewID(*insert, kova::data::KovaTable::REMINDER, 1);
    }

    // One poll to its end: the timer is off from its start until then.
    void PollToTheEnd()
    {
        com_->StartReminderPoll();
        EXPECT_FALSE(com_->ReminderTimer().isActive());
        // The restarted timer serves as the sign of the end, since a poll that finds nothing sends
        // no signal to wait for.
        EXPECT_TRUE(WaitUntil([this] { return com_->ReminderTimer().isActive(); }));
    }

    // One entry for each signal, not for each reminder: a poll that finds two reminders adds one
    // list of two.
    std::vector<TKovaReminderList> found_;
    bool foundOnWindowThread_ = true;
};

} // namespace

TEST_F(KovaReminderPollTest, TheDueRemindersArriveOnTheWindowThreadAndTheTimerRunsAgain)
{
    const int report = kovatest::InsertReport(com_->DM(), "Szerződés megújítása");
    const QDateTime now = QDateTime::currentDateTime();
    // Two of these four may arrive: those of user 1 that are already due. Forty days of delay does
    // not rule a reminder out, but a due time of tomorrow or another user does.
    AddReminder(report, 1, "Hívd fel", now.addSecs(-60), "Kérdezd meg az árat.");
    AddReminder(report, 1, "Régen lejárt", now.addDays(-40), QString());
    AddReminder(report, 1, "Holnap", now.addDays(1), QString());
    AddReminder(report, 2, "Másé", now.addSecs(-60), QString());

    PollToTheEnd();
    ASSERT_EQ(found_.size(), 1u);
    EXPECT_TRUE(foundOnWindowThread_);
    // The list is copied and sorted by subject, so the checks do not depend on the order in which
    // the store returned the rows.
    TKovaReminderList reminders = found_[0];
    ASSERT_EQ(reminders.size(), 2);
    std::sort(reminders.begin(), reminders.end(),
              [](const TKovaReminder& a, const TKovaReminder& b) { return a.Subject < b.Subject; });
    EXPECT_EQ(reminders[0].Subject, "Hívd fel");
    EXPECT_EQ(reminders[0].Message, "Kérdezd meg az árat.");
    EXPECT_EQ(reminders[0].ReportID, report);
    EXPECT_EQ(reminders[0].ReportSubject, "Szerződés megújítása");
    EXPECT_EQ(reminders[0].OwnerID, 2);
    EXPECT_EQ(reminders[1].Subject, "Régen lejárt");
    EXPECT_EQ(com_->ReminderTimer().interval(), 60000);

    // A poll that finds nothing tells nothing.
    com_->SetSession(3, "07", true);
    // User 3 has no reminders, so the count stays at the one list from the first poll.
    PollToTheEnd();
    EXPECT_EQ(found_.size(), 1u);
}

TEST_F(KovaReminderPollTest, OneErrorBoxWhileTheStoreIsAwayAndANewOneAfterASuccess)
{
    TMessageBoxAnswerer boxes;
    // Renaming the table makes the poll's query fail while the rows are kept, and the opposite
    // rename brings the store back within the same test.
    const auto away = [this] { Exec("ALTER TABLE kova.REMINDER RENAME TO REMINDER_AWAY"); };
    const auto back = [this] { Exec("ALTER TABLE kova.REMINDER_AWAY RENAME TO REMINDER"); };

    away();
    PollToTheEnd();
    // The second failure in a row must stay silent. The timer still has to start again after each
    // failure, or PollToTheEnd would report it.
    PollToTheEnd();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.LastBox().Type, mtError);
    // The part between the brackets depends on the error, so only the fixed text around it is
    // compared.
    EXPECT_TRUE(boxes.LastBox().Text.startsWith("Hiba az emlékeztetők frissítésekor (")) << boxes.LastBox().Text.toStdString();
    EXPECT_TRUE(boxes.LastBox().Text.endsWith(")"));

    back();
    // The successful poll shows no box itself, but it ends the silence: the next failure is
    // reported again and the count goes from 1 to 2.
    PollToTheEnd();
    EXPECT_EQ(boxes.Boxes().size(), 1u);

    away();
    PollToTheEnd();
    EXPECT_EQ(boxes.Boxes().size(), 2u);
    back();
}
