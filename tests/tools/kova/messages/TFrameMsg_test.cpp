// The message tree as its hosts get it from the service object: the views,
// the lazy expansion, the poll and its end with the frame.
#include "tests/tools/kova/windowkit/KovaWindowFixture.h"

#include "tools/kova/data/EKovaException.h"
#include "tools/kova/data/KovaMessages.h"
#include "tools/kova/messages/InstallMessageWindows.h"
#include "tools/kova/messages/TFrameMsg.h"

#include "base/containers/TXThread.h"

#include <QTest>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

using kova::messages::TFrameMsg;

namespace {

// Fixture for the message tree. Frames come from the service object, as in the program, and the
// tests then drive them through Reload, StartPoll or the poll timer. Setup only chooses the view
// and prepares the timer; the tree stays empty until Reload. Tests that need ticks to poll must
// call Activate first, because a tick does nothing while the program is inactive.
class FrameMsgTest : public KovaWindowTest {
protected:
    void SetUp() override
    {
        KovaWindowTest::SetUp();
        kova::messages::InstallMessageWindows(Com());
    }

    // A frame made as the hosts make it, set up in the view.
    TFrameMsg* NewFrame(int view)
    {
        // The service object does not hand out the concrete class, so the cast is what opens the
        // tree, the timer and the poll source to the tests.
        auto* frame = dynamic_cast<TFrameMsg*>(Com().Windows.NewMessageFrame(Owner()));
        frame->Setup(view);
        return frame;
    }

    // The texts keep the tree's order, so comparing the list checks the sorting too.
    static QStringList TopTexts(const TFrameMsg* frame)
    {
        QStringList texts;
        for (int i = 0; i < frame->Tree()->topLevelItemCount(); ++i)
            texts << frame->Tree()->topLevelItem(i)->text(0);
        return texts;
    }

    // The host window active, as when the user works in it.
    void Activate()
    {
        Owner()->show();
        Owner()->activateWindow();
        // A failed ASSERT leaves only this helper: the test is marked as failed but its caller
        // runs on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(Owner()));
    }
};

TEST_F(FrameMsgTest, EachViewListsItsTopLevel)
{
    // "Béta" is created before "Alfa", so a list in order of ID would differ from the expected
    // order by name.
    const int beta = AddProject(QStringLiteral("Béta"));
    const int alpha = AddProject(QStringLiteral("Alfa"));
    const int gone = AddProject(QStringLiteral("Ács"));
    // Status 3 takes "Ács" out of the live projects, so view 0 must leave it out.
    Exec(QStringLiteral("UPDATE kova.PROJECTS SET Status = 3 WHERE ID = ?"), {gone});
    AddMessage(2, 1, alpha, QStringLiteral("Nekem egy"));
    AddMessage(3, 1, beta, QStringLiteral("Nekem kettő"));
    // Sent by user 1 to user 2. It is missing from view 1, but brings user 2 into the responsibles
    // and user 1 into the senders.
    AddMessage(1, 2, beta, QStringLiteral("Kettesnek"));
    const int closed = AddMessage(2, 1, beta, QStringLiteral("Lezárt nekem"));
    // Closed through the data object, so view 1 has to drop it although user 1 is its responsible.
    kova::data::TKovaMessages(Com().DM(), Com().Caches()).CloseMessage(closed);

    const struct {
        const char* id;
        int view;
        QStringList top;
    } cases[] = {
        {"by project, live only, by name", 0, {QStringLiteral("Alfa"), QStringLiteral("Béta")}},
        {"my active messages", 1, {QStringLiteral("Nekem egy"), QStringLiteral("Nekem kettő")}},
        {"responsibles with messages", 2, {QStringLiteral("Felhasználó 1"), QStringLiteral("Felhasználó 2")}},
        {"senders with messages", 3,
         {QStringLiteral("Felhasználó 1"), QStringLiteral("Felhasználó 2"), QStringLiteral("Felhasználó 3")}},
    };
    for (const auto& c : cases) {
        TFrameMsg* frame = NewFrame(c.view);
        frame->Reload();
        EXPECT_EQ(TopTexts(frame), c.top) << c.id;
        delete frame;
    }

    // Setup takes the unknown view without complaint; it is Reload that refuses it, and the tree
    // stays empty.
    TFrameMsg* frame = NewFrame(4);
    try {
        frame->Reload();
        ADD_FAILURE() << "view 4 loaded";
    } catch (const kova::data::EKovaException& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Nem megjeleníthető üzenet-nézet"));
    }
    EXPECT_EQ(frame->Tree()->topLevelItemCount(), 0);
}

TEST_F(FrameMsgTest, AGroupNodeLoadsItsMessagesOnce)
{
    const int project = AddProject(QStringLiteral("Alfa"));
    AddMessage(2, 3, project, QStringLiteral("Első"));
    AddMessage(3, 2, project, QStringLiteral("Második"));
    TFrameMsg* frame = NewFrame(0);
    frame->Reload();
    QTreeWidgetItem* node = frame->Tree()->topLevelItem(0);
    // Expanding the project node is what loads its messages; Reload lists just the top level.
    node->setExpanded(true);
    ASSERT_EQ(node->childCount(), 2);
    EXPECT_EQ(node->child(0)->text(0), QStringLiteral("Első"));
    // The responsible of the current version, the project's name.
    frame->Tree()->setCurrentItem(node->child(1));
    // "Második" went from user 3 to user 2, so 2 is the responsible and not the sender.
    EXPECT_EQ(frame->FocusedNode()->AssignID, 2);
    EXPECT_EQ(frame->FocusedNode()->ProjectName, QStringLiteral("Alfa"));
    // Added after the first expansion. The count stays 2 after closing and reopening the node,
    // which shows that its messages are not read again.
    AddMessage(2, 3, project, QStringLiteral("Harmadik"));
    node->setExpanded(false);
    node->setExpanded(true);
    EXPECT_EQ(node->childCount(), 2);
}

TEST_F(FrameMsgTest, APollUpdatesListedMessagesAndAppendsNewOnesLast)
{
    const int project = AddProject(QStringLiteral("Alfa"));
    const int first = AddMessage(2, 1, project, QStringLiteral("Régi"));
    AddMessage(2, 1, project, QStringLiteral("Zárt"));
    TFrameMsg* frame = NewFrame(1);
    frame->Reload();
    ASSERT_EQ(TopTexts(frame), (QStringList{QStringLiteral("Régi"), QStringLiteral("Zárt")}));
    // User 2, the sender, rewrites the subject. AddMessageVersion returns the number of the new
    // version, which SetMessageVersion then needs.
    AsUser(2, [&] {
        kova::data::TKovaMessages messages(Com().DM(), Com().Caches());
        const int version = messages.AddMessageVersion(first, 1, QString(), QStringLiteral("Átírt"));
        messages.SetMessageVersion(first, version, 1);
    });
    // "Alma" would come first by name, so finding it at the end proves that new messages are
    // appended and not sorted in.
    AddMessage(3, 1, project, QStringLiteral("Alma"));
    frame->StartPoll();
    // The poll works on its own thread; the tree is compared once Polling() says it has ended.
    ASSERT_TRUE(WaitUntil([&] { return !frame->Polling(); }));
    EXPECT_EQ(TopTexts(frame), (QStringList{QStringLiteral("Átírt"), QStringLiteral("Zárt"), QStringLiteral("Alma")}));
}

TEST_F(FrameMsgTest, APollHandsOnOnlyTheMessagesThatDifferFromTheListedOnes)
{
    const int project = AddProject(QStringLiteral("Alfa"));
    const int same = AddMessage(2, 1, project, QStringLiteral("Marad"));
    const int changed = AddMessage(2, 1, project, QStringLiteral("Változik"));
    const int reassigned = AddMessage(2, 1, project, QStringLiteral("Átadva is"));
    kova::data::TKovaMessages messages(Com().DM(), Com().Caches());
    // Stands for what the frame already shows: rows by message ID, read before the changes below.
    // The poll compares against these.
    kova::messages::TPollMsgThread::TListedRows listed;
    kova::data::KovaQueryPtr rows = messages.OpenMessagesAssignedTo(1);
    rows->Open();
    for (; !rows->Eof(); rows->Next())
        listed.insert(rows->Int(0), kova::data::ReadMessageRow(*rows));
    rows->Close();
    ASSERT_EQ(listed.size(), 3);
    AsUser(2, [&] {
        kova::data::TKovaMessages writer(Com().DM(), Com().Caches());
        writer.SetMessageVersion(changed, writer.AddMessageVersion(changed, 1, QString(), QStringLiteral("Átírt")), 1);
        // A new version of the same subject for another responsible.
        writer.SetMessageVersion(reassigned,
                                 writer.AddMessageVersion(reassigned, 3, QString(), QStringLiteral("Átadva is")), 1);
    });
    // Not among the listed rows, so it must be handed on as new.
    const int added = AddMessage(3, 1, project, QStringLiteral("Új"));

    std::vector<kova::messages::TPollMsgThread::TPolled> handed;
    // The poll is built by hand for user 1 with the real source. Its nodes are gathered across
    // however many calls it makes, and moved out of each batch.
    kova::messages::TPollMsgThread poll(
        Com().DM(), Com().Caches(), 1, kova::messages::AssignedMessagesSource(Com().DM(), Com().Caches()), listed,
        [&](kova::messages::TPollMsgThread::TNodes nodes) {
            for (auto& node : nodes)
                handed.push_back(std::move(node));
        },
        {});
    // RunHere does the poll's work on the calling thread, so the result is complete on return and
    // nothing has to be waited for.
    poll.RunHere();
    std::vector<int> ids;
    for (const auto& polled : handed) {
        ids.push_back(polled.Node.MsgID);
        EXPECT_EQ(polled.Row.MsgID, polled.Node.MsgID);
    }
    // The order of the hand-over is not part of the check. IDs rise with creation, so the expected
    // list is already sorted.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{changed, reassigned, added})) << "unchanged " << same << " left out";
    for (const auto& polled : handed) {
        if (polled.Node.MsgID == changed) {
            EXPECT_EQ(polled.Node.Subject, QStringLiteral("Átírt"));
        }
        // Only the responsible changed here, from 1 to 3, while the subject stayed. Comparing
        // subjects alone would miss it.
        if (polled.Node.MsgID == reassigned) {
            EXPECT_EQ(polled.Node.AssignID, 3);
        }
    }
}

TEST_F(FrameMsgTest, AClosedMessageReadsClosedAfterItsRefresh)
{
    const int message = AddMessage(2, 1, AddProject(QStringLiteral("Alfa")), QStringLiteral("Zárandó"));
    TFrameMsg* frame = NewFrame(1);
    frame->Reload();
    const int statusColumn = 3;
    // The refresh works on the focused node, so one has to be chosen first.
    frame->Tree()->setCurrentItem(frame->Tree()->topLevelItem(0));
    EXPECT_EQ(frame->Tree()->topLevelItem(0)->text(statusColumn), QStringLiteral("Aktív"));
    kova::data::TKovaMessages(Com().DM(), Com().Caches()).CloseMessage(message);
    // The close went past the frame, so the row reads active until this call. It then stays in
    // view 1 with its new status, since a refresh updates the row and does not list the messages
    // anew.
    frame->RefreshFocusedMessage();
    EXPECT_EQ(frame->Tree()->topLevelItem(0)->text(statusColumn), QStringLiteral("Lezárt"));
    // With the record gone, a refresh must fail with the message's ID in the text and not leave
    // the old row as if it were current.
    Exec(QStringLiteral("DELETE FROM kova.MESSAGE WHERE ID = ?"), {message});
    try {
        frame->RefreshFocusedMessage();
        ADD_FAILURE() << "a gone message refreshed";
    } catch (const kova::data::EKovaException& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Nem található a(z) %1 kódú üzenet rekord.").arg(message));
    }
}

TEST_F(FrameMsgTest, TheTimerRunsOnlyWhenTheSettingAndTheHostWantIt)
{
    Com().DM().Settings.UzenetEllenorzes = false;
    TFrameMsg* off = NewFrame(1);
    EXPECT_FALSE(off->PollTimer()->isActive());
    // The host's wish alone is not enough: with the setting off the timer stays off.
    off->SetPolling(true);
    EXPECT_FALSE(off->PollTimer()->isActive());

    Com().DM().Settings.UzenetEllenorzes = true;
    // The setting is in minutes and the timer in milliseconds, so 7 becomes 420000.
    Com().DM().Settings.EllenorzesiIdo = 7;
    TFrameMsg* on = NewFrame(1);
    EXPECT_TRUE(on->PollTimer()->isActive());
    EXPECT_EQ(on->PollTimer()->interval(), 7 * 60000);
    on->SetPolling(false);
    EXPECT_FALSE(on->PollTimer()->isActive());
}

TEST_F(FrameMsgTest, ATickStartsAPollOnlyInViewOneWhileTheProgramIsActive)
{
    AddMessage(2, 1, AddProject(QStringLiteral("Alfa")), QStringLiteral("Új"));
    // Not active: the tick does nothing, the timer goes on.
    // No window shown before: the working window of a reload would make the
    // program active.
    TFrameMsg* idle = NewFrame(1);
    // The program turns active with its first window's activation and stays
    // so on this platform: only a process that has not activated one yet
    // shows the inactive tick.
    if (QGuiApplication::applicationState() == Qt::ApplicationActive)
        GTEST_SKIP() << "a window of this process was active before";
    // The interval is cut from minutes to 5 ms, so the wait below leaves room for about a dozen
    // ticks, none of which may start a poll.
    idle->PollTimer()->setInterval(5);
    Wait(60);
    EXPECT_FALSE(idle->Polling());
    EXPECT_TRUE(idle->PollTimer()->isActive());
    delete idle;

    Activate();
    int polls = 0;
    bool timerAgain = true;
    TFrameMsg* mine = NewFrame(1);
    // timerAgain gathers over the polls: one finish with the timer stopped turns it false for
    // good.
    QObject::connect(mine, &TFrameMsg::PollFinished, [&] {
        ++polls;
        timerAgain = timerAgain && mine->PollTimer()->isActive();
    });
    mine->PollTimer()->setInterval(5);
    // Two finished polls are needed, as the second shows that ticks go on after the first.
    ASSERT_TRUE(WaitUntil([&] { return polls > 1; }));
    EXPECT_TRUE(timerAgain);
    mine->SetPolling(false);

    // In another view the tick turns the timer off until SetPolling.
    TFrameMsg* byResponsible = NewFrame(2);
    byResponsible->PollTimer()->setInterval(5);
    ASSERT_TRUE(WaitUntil([&] { return !byResponsible->PollTimer()->isActive(); }));
    // Several intervals pass, so a timer that came back by itself would be noticed.
    Wait(30);
    EXPECT_FALSE(byResponsible->Polling());
    EXPECT_FALSE(byResponsible->PollTimer()->isActive());
    byResponsible->SetPolling(true);
    EXPECT_TRUE(byResponsible->PollTimer()->isActive());
}

TEST_F(FrameMsgTest, APollHeldLongerThanTheIntervalNeverStartsASecond)
{
    AddMessage(2, 1, AddProject(QStringLiteral("Alfa")), QStringLiteral("Új"));
    Activate();
    TFrameMsg* frame = NewFrame(1);
    // The source runs on the poll's thread while the test reads these counters, hence atomics.
    std::atomic<int> reads{0};
    std::atomic<int> atOnce{0};
    std::atomic<int> most{0};
    // The real source is kept before it is replaced, and copied into the wrapper, which still
    // calls it for the rows.
    const auto real = frame->PollSource;
    frame->PollSource = [&, real](int userId) {
        ++reads;
        // atOnce counts the reads in progress and most keeps its peak; two polls side by side
        // would make it 2.
        most = std::max(most.load(), ++atOnce);
        // A read of 80 ms spans about sixteen intervals of 5 ms, enough ticks to start a second
        // poll if one could.
        QThread::msleep(80);
        --atOnce;
        return real(userId);
    };
    frame->PollTimer()->setInterval(5);
    ASSERT_TRUE(WaitUntil([&] { return reads >= 3; }));
    frame->SetPolling(false);
    // The source refers to locals of this test, so the last poll must be over before they go out
    // of scope.
    ASSERT_TRUE(WaitUntil([&] { return !frame->Polling(); }));
    EXPECT_EQ(most, 1);
}

TEST_F(FrameMsgTest, AFrameDestroyedWhileItsPollWaitsEndsTheWaitFirst)
{
    for (int i = 0; i < 30; ++i)
        AddMessage(2, 1, AddProject(QStringLiteral("P%1").arg(i)), QStringLiteral("Ü%1").arg(i));
    TFrameMsg* frame = NewFrame(1);
    std::atomic<bool> reading{false};
    std::atomic<bool> readDone{false};
    const auto real = frame->PollSource;
    frame->PollSource = [&, real](int userId) {
        reading = true;
        // The read is held long enough for the frame to be deleted in the middle of it.
        QThread::msleep(300);
        auto rows = real(userId);
        readDone = true;
        return rows;
    };
    frame->StartPoll();
    // Deleting earlier might meet a poll that has not begun to read, and the test would prove
    // nothing.
    ASSERT_TRUE(WaitUntil([&] { return reading.load(); }));
    // The destructor has to wait for the poll. The readDone check right after it fails if the
    // frame goes while the source is still reading.
    delete frame;
    // Gone only after its poll ended; nothing of the poll comes after.
    EXPECT_TRUE(readDone);
    // No thread may be left at work, and an end forced by the frame must not be reported in a box.
    EXPECT_TRUE(WaitUntil([] { return !::TXThread::AnyAtWork(); }));
    EXPECT_TRUE(Boxes().Boxes().empty());
}

}  // namespace
