// The demo's messages, reminders and notifications as a new demo gets them.
#include "tests/tools/kova/windowkit/KovaWindowFixture.h"

#include "tools/kova/common/KovaReminderPoll.h"
#include "tools/kova/data/KovaMessages.h"
#include "tools/kova/data/KovaSeed.h"

namespace {

// Adds nothing to the window fixture; the class only gives the demo's test a suite name of its
// own.
class DemoSeedTest : public KovaWindowTest {};

TEST_F(DemoSeedTest, TheDemoHoldsMessagesRemindersAndNotifications)
{
    const QString folder = QStringLiteral(UGYV_DEMO_SEED) + QStringLiteral("/kova/");
    kova::data::TKovaSeedLabels labels;
    kova::data::LoadKovaSeed(Com().DM(), folder + QStringLiteral("kova.seed"), labels);
    // The same label map goes through both loads, in this order, and the checks below find their
    // rows by it instead of by fixed IDs.
    kova::data::LoadKovaSeed(Com().DM(), folder + QStringLiteral("60-messages.seed"), labels);

    // Rows with type -1 are left out, so the 2 counts real types only.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(DISTINCT MsgTypID) FROM kova.MESSAGE WHERE MsgTypID <> -1")), 2);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(DISTINCT AssignID) FROM kova.MESSAGE")), 2);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM kova.MESSAGE WHERE Status = 2")), 1);
    kova::data::TKovaMessages messages(Com().DM(), Com().Caches());
    EXPECT_EQ(messages.GetMessage(labels.at(QStringLiteral("@uzenet_lezart"))).VerID, 2);
    // Due a minute after the load, not before.
    for (const char* label : {"@emlekezteto_demo", "@emlekezteto_admin"}) {
        const int id = labels.at(QLatin1String(label));
        kova::data::KovaQueryPtr query = Com().DM().GetQuery(QStringLiteral("SELECT DueDate FROM kova.REMINDER WHERE ID = ?"));
        query->BindInt(1, id);
        query->Open();
        // Asserted, because the column is read next and an empty result has no row to read.
        ASSERT_FALSE(query->Eof()) << label;
        const QDateTime due = query->DateTime(0);
        query->Close();
        // Say the load ran at 10:00:00 and the reminder is due at 10:01:00. Checked at 10:00:02,
        // it lies ahead but within 60 seconds. The lower bound holds only while less than a minute
        // has passed since the load.
        EXPECT_GT(due, QDateTime::currentDateTime()) << label;
        EXPECT_LE(due, QDateTime::currentDateTime().addSecs(60)) << label;
    }
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM kova.ARNOTIFY WHERE ID = ?"),
                     {labels.at(QStringLiteral("@ertesites_terulet"))}),
              1);
    // Counting distinct events shows that both rows exist and that they point at different ones.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(DISTINCT RpID) FROM kova.RPNOTIFY WHERE ID IN (?, ?)"),
                     {labels.at(QStringLiteral("@ertesites_lista")), labels.at(QStringLiteral("@ertesites_oktatas"))}),
              2);
}

}  // namespace
