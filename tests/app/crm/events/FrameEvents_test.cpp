// The events frame and its dialog: the tree of a partner's threads by the
// kind filter and the closed switch, new events, replies and closing entries
// written into the business year, also while a load runs and beside another
// workstation.
#include "app/crm/events/TFrameEvents.h"
#include "app/crm/events/TfrmNewEvent.h"
#include "app/records/term/TTerm.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/records/RecordTransaction.h"
#include "tests/app/crm/events/EventsFixture.h"
#include "tests/kit/OtherWorkstation.h"
#include "tests/kit/WhenModal.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPlainTextEdit>
#include <QTreeView>
#include <QTreeWidget>

#include <functional>
#include <memory>

namespace {

using namespace crmevents;
using namespace eventstest;

// The other workstation writes a letter to the partner into the business year.
const bool kOtherWrites = otherworkstation::Register("events-written-elsewhere", [] {
    // This body has a terminal and table manager of its own, sharing nothing in memory with the
    // frame under test. Its event is recorded by user 2, while the fixture works as user 1.
    TTerm term;
    TTopMan man;
    TNewEvent event{.Kind = kLetter, .Responsible = 1, .Text = QStringLiteral("másik gép")};
    // The null means that the event answers no other and starts a thread. The result is what Run
    // hands to the test, 0 for a successful write.
    return WritePartnerEvent(term, man, kPartner, event, nullptr) ? 0 : 1;
});

// Drives a real frame over the fixture's tables. A test stores its events first, then Open creates
// the frame and waits for the load; later changes made elsewhere need SetPartner and WaitForLoad
// again. NewEvent, Reply and CloseThread wait in a modal dialog, so AnswerDialog has to be called
// before them. Items are named by the last two digits of their numbers.
class FrameEventsTest : public EventsTest {
protected:
    TFrameEvents& Open()
    {
        frame_ = std::make_unique<TFrameEvents>();
        frame_->Setup();
        frame_->SetPartner(kPartner);
        WaitForLoad();
        return *frame_;
    }

    // The load goes on while this thread processes events, so sleeping here would not do; a load
    // still running after 60 seconds fails the test.
    void WaitForLoad()
    {
        const QDeadlineTimer deadline(60000);
        while (frame_->Loading() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        ASSERT_FALSE(frame_->Loading());
    }

    TEventTreeModel& Model() { return *frame_->Model(); }

    QString Number(const QModelIndex& index) const
    {
        // The number is eight bytes without a terminator, hence the explicit length; "00000010"
        // becomes "10".
        return QString::fromLatin1(frame_->Model()->ItemOf(index)->Node.Own.Number, 8).right(2);
    }

    // The numbers' last two digits of the items under the index.
    QStringList Shown(const QModelIndex& parent = QModelIndex())
    {
        QStringList numbers;
        for (int row = 0; row < Model().rowCount(parent); ++row)
            numbers << Number(Model().index(row, 0, parent));
        return numbers;
    }

    // Searches depth first and returns the first match, or an invalid index when the event is not
    // shown. Years are not compared: with 01 present in 2007 and 2005, the one higher in the tree
    // is found.
    QModelIndex Find(const char* number, const QModelIndex& parent = QModelIndex())
    {
        for (int row = 0; row < Model().rowCount(parent); ++row) {
            const QModelIndex index = Model().index(row, 0, parent);
            if (Number(index) == QString::fromLatin1(number).right(2))
                return index;
            if (const QModelIndex below = Find(number, index); below.isValid())
                return below;
        }
        return QModelIndex();
    }

    // Making the item current is what sets the reply and close actions and the memo, so tests
    // check those after this call.
    void Focus(const char* number)
    {
        const QModelIndex index = Find(number);
        ASSERT_TRUE(index.isValid()) << number;
        frame_->VirtualStringTree_Events->setCurrentIndex(index);
    }

    // Answers the next dialog: the responsible's row, the text, then "&Rendben".
    static void AnswerDialog(const QString& text, int responsibleRow = 0,
                             std::function<void(TfrmNewEvent*)> look = {})
    {
        // The answer runs after this function has returned, inside the frame's call, so text, row
        // and look are captured by value. What look itself captures by reference must live until
        // that call ends.
        WhenModal<TfrmNewEvent>([=](TfrmNewEvent* dialog) {
            // look runs before the fields are filled, so it sees what the frame preset. A kind or
            // due date it sets stays, since only the responsible and the text are written
            // afterwards.
            if (look)
                look(dialog);
            dialog->Felelos->setCurrentIndex(responsibleRow);
            dialog->Memo->setPlainText(text);
            dialog->BtnRendben->click();
        });
    }

    // Thread 01: a call, replies 02 (call), 03 (letter) under 02, 04 (call)
    // under 03. Thread 05: a letter. Thread 10: a call closed three levels
    // down (11 letter, 12 call, 13 closing).
    void StoreThreads()
    {
        // Nine headers in year 07 with 13 as the highest number; tests count on both, for example
        // when a reply becomes the tenth header and gets number 14.
        Store({.Number = "00000001", .Day = 1, .Text = "első hívás"});
        Store({.Number = "00000002", .Day = 2, .Answers = "00000001", .AnsweredDay = 1});
        Store({.Number = "00000003", .Day = 3, .Kind = kLetter, .Answers = "00000002", .AnsweredDay = 2});
        Store({.Number = "00000004", .Day = 4, .Answers = "00000003", .AnsweredDay = 3});
        Store({.Number = "00000005", .Day = 5, .Kind = kLetter});
        Store({.Number = "00000010", .Day = 10});
        Store({.Number = "00000011", .Day = 11, .Kind = kLetter, .Answers = "00000010", .AnsweredDay = 10});
        Store({.Number = "00000012", .Day = 12, .Answers = "00000011", .AnsweredDay = 11});
        Store({.Number = "00000013", .Day = 13, .Kind = kClosing, .Answers = "00000012", .AnsweredDay = 12});
    }

    std::unique_ptr<TFrameEvents> frame_;
    TMessageBoxAnswerer boxes_;
};

TEST_F(FrameEventsTest, APartnerWithoutEventsHasAnEmptyTree)
{
    // An event of another partner keeps the file from being empty, so the empty tree shows that
    // partners are told apart.
    Store({.Partner = kOtherPartner});
    TFrameEvents& frame = Open();
    EXPECT_EQ(Model().rowCount(), 0);
    EXPECT_FALSE(frame.Action_Replay->isEnabled());
    EXPECT_FALSE(frame.Action_Close->isEnabled());
    EXPECT_TRUE(frame.Action_New->isEnabled());
}

TEST_F(FrameEventsTest, TheTreeShowsTheThreadsOfEveryYearWithTheirColumns)
{
    StoreThreads();
    // Has the same number as the 2007 event, so the two can be told apart only by their dates.
    Store({.Year = 5, .Number = "00000001", .Day = 20, .Text = "régi év"});
    TFrameEvents& frame = Open();
    // The expected order is not by date: 2007.06.01, 2005.06.20, 2007.06.05. The two events
    // numbered 01 stand together, the newer first, and thread 10 is absent because it is closed.
    ASSERT_EQ(Shown(), (QStringList{"01", "01", "05"}));
    const QModelIndex newer = Model().index(0, 0);
    const QModelIndex older = Model().index(1, 0);
    EXPECT_EQ(Model().data(newer.siblingAtColumn(TEventTreeModel::colDate)), QStringLiteral("2007.06.01"));
    EXPECT_EQ(Model().data(older.siblingAtColumn(TEventTreeModel::colDate)), QStringLiteral("2005.06.20"));
    EXPECT_EQ(Model().data(older), QStringLiteral("régi év"));
    const struct {
        TEventTreeModel::TColumn column;
        QString text;
    } columns[] = {{TEventTreeModel::colText, QStringLiteral("első hívás")},
                   {TEventTreeModel::colDue, QStringLiteral("-")},
                   {TEventTreeModel::colRecorder, QStringLiteral("Kiss Anna")},
                   {TEventTreeModel::colResponsible, QStringLiteral("Nagy Béla")},
                   {TEventTreeModel::colKind, QStringLiteral("Telefon")}};
    for (const auto& c : columns)
        EXPECT_EQ(Model().data(newer.siblingAtColumn(c.column)), c.text) << c.column;
    // 02, 03 and 04 hang below one another, not side by side, since each answers the one before
    // it.
    EXPECT_EQ(Shown(newer), QStringList{"02"});
    EXPECT_EQ(Shown(Find("00000002")), QStringList{"03"});
    EXPECT_EQ(Shown(Find("00000003")), QStringList{"04"});

    // Find meets the 2007 event first, so the memo must show its text and not "régi év".
    frame.VirtualStringTree_Events->setCurrentIndex(Find("00000001"));
    EXPECT_EQ(frame.NoteszMemo->toPlainText(), QStringLiteral("első hívás"));
    EXPECT_TRUE(frame.Action_Replay->isEnabled());
}

// The kind filter hides the other kinds' threads and a reply of another kind
// with its replies; a node left without replies takes all of them when
// opened. Closed threads show on request.
TEST_F(FrameEventsTest, TheKindFilterAndTheClosedSwitchChooseTheThreads)
{
    StoreThreads();
    TFrameEvents& frame = Open();
    // Row 1 keeps calls, row 2 letters. Under row 1 thread 05 goes, and 02 loses letter 03
    // together with call 04 beneath it. Under row 2 thread 01 goes because its first event is a
    // call, although it contains a letter.
    const struct {
        int filterRow;
        bool closedShown;
        QStringList top;
        QStringList underTwo;
    } cases[] = {{0, false, {"01", "05"}, {"03"}},
                 {1, false, {"01"}, {}},
                 {2, false, {"05"}, {}},
                 {0, true, {"01", "05", "10"}, {"03"}},
                 {1, true, {"01", "10"}, {}}};
    for (const auto& c : cases) {
        frame.Esemenyek->setCurrentIndex(c.filterRow);
        frame.LezartEsemenyek->setChecked(c.closedShown);
        EXPECT_EQ(Shown(), c.top) << c.filterRow << " " << c.closedShown;
        // When thread 01 is filtered out, 02 is not in the tree and there is nothing to compare.
        if (const QModelIndex two = Find("00000002"); two.isValid()) {
            EXPECT_EQ(Shown(two), c.underTwo) << c.filterRow;
        }
    }
    // The calls only: 02 lost its letter; opened, it shows its replies of every kind.
    frame.Esemenyek->setCurrentIndex(1);
    const QModelIndex two = Find("00000002");
    ASSERT_TRUE(two.isValid());
    // The model reports children while rowCount is still 0; the view needs that to let the node be
    // opened, and opening it brings in the replies.
    EXPECT_TRUE(Model().hasChildren(two));
    frame.VirtualStringTree_Events->expand(two);
    EXPECT_EQ(Shown(two), QStringList{"03"});
    EXPECT_EQ(Shown(Find("00000003")), QStringList{"04"});
    EXPECT_EQ(frame.Esemenyek->itemText(0), QStringLiteral("Nincs szűrés"));
    EXPECT_EQ(frame.Esemenyek->count(), 3) << "no filter, the call and the letter; never the closing kind";
}

TEST_F(FrameEventsTest, AClosedThreadTakesNoReplyOrClosing)
{
    StoreThreads();
    TFrameEvents& frame = Open();
    frame.LezartEsemenyek->setChecked(true);
    // One number is the thread's first event and the other a reply in its middle. Neither has the
    // closing kind, so the state must come from entry 13 further down.
    for (const char* number : {"00000010", "00000012"}) {
        Focus(number);
        EXPECT_FALSE(frame.Action_Replay->isEnabled()) << number;
        EXPECT_FALSE(frame.Action_Close->isEnabled()) << number;
    }
    // The last event of an open thread proves that the actions are not simply off while closed
    // threads are shown.
    Focus("00000004");
    EXPECT_TRUE(frame.Action_Close->isEnabled());
}

TEST_F(FrameEventsTest, ANewEventIsWrittenIntoTheBusinessYearAndShownOnce)
{
    // Gives the load an event in an earlier year; the new one must still go to year 07, and the
    // count of year 06 below must stay 1.
    Store({.Year = 6, .Number = "00000001"});
    TFrameEvents& frame = Open();
    frame.Esemenyek->setCurrentIndex(0);
    // The rows are no responsible, then users 0, 1, 3 and 127, so row 3 is user 3. Kind row 1 is
    // the letter, stored as 1.
    AnswerDialog(QStringLiteral("Ajánlatot kért"), 3, [](TfrmNewEvent* dialog) {
        dialog->Esemeny->setCurrentIndex(1);
        dialog->Hatarido->SetText(QStringLiteral("2007.07.15"));
    });
    frame.NewEvent();
    const std::vector<schema::BIZFEJ_Record> written = Headers(7);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].etip, kLetter - 1);
    EXPECT_EQ(QByteArray(written[0].ugyf, 6), kPartner);
    EXPECT_EQ(written[0].iktszam, 3) << "the fourth row: Nagy Béla";
    EXPECT_EQ(written[0].htip, 0);
    EXPECT_EQ(Headers(6).size(), 1u);
    EXPECT_EQ(Shown(), (QStringList{"01", "01"}));
    // The new event is appended after the loaded one without a reload.
    const QModelIndex added = Model().index(1, 0);
    EXPECT_EQ(Model().data(added), QStringLiteral("Ajánlatot kért"));
    EXPECT_EQ(Model().data(added.siblingAtColumn(TEventTreeModel::colKind)), QStringLiteral("Levél"));
    // The due date appears in the locale's short format, unlike the date column with its fixed
    // 2007.06.01 form.
    EXPECT_EQ(Model().data(added.siblingAtColumn(TEventTreeModel::colDue)),
              QLocale().toString(QDate(2007, 7, 15), QLocale::ShortFormat));

    // After a reload the event comes from the file, so a second copy would show if the added row
    // were kept beside it.
    frame.SetPartner(kPartner);
    WaitForLoad();
    EXPECT_EQ(Shown(), (QStringList{"01", "01"}));
}

// The load walks the earlier years while the event is written: the event
// goes into the business year and shows once after the load.
TEST_F(FrameEventsTest, AnEventWrittenWhileALoadRunsLandsInTheBusinessYearAndShowsOnce)
{
    constexpr int earlier = 3000;
    {
        // One transaction covers the 6000 inserts, a text and a header per event, and is committed
        // before the frame starts to read.
        TRecordTransaction transaction(true);
        for (int i = 1; i <= earlier; ++i) {
            // The stored event keeps just a pointer to the number, so the byte array needs a name
            // and must outlive the Store call.
            const QByteArray number = QByteArray::number(i).rightJustified(8, '0');
            // 1 + i % 28 stays between 1 and 28, valid days in June: i = 27 gives 28 and i = 28
            // gives 1.
            Store({.Year = 5, .Number = number.constData(), .Day = 1 + i % 28});
        }
        ASSERT_TRUE(transaction.Commit());
    }
    // Open() is not used because it would wait for the load, which has to be running when the
    // event is written.
    frame_ = std::make_unique<TFrameEvents>();
    frame_->Setup();
    frame_->SetPartner(kPartner);
    bool loadingAtTheWrite = false;
    AnswerDialog(QStringLiteral("közben"), 0, [&](TfrmNewEvent*) { loadingAtTheWrite = frame_->Loading(); });
    frame_->NewEvent();
    // Without this check the test could pass on a load that had already ended, proving nothing
    // about the overlap.
    EXPECT_TRUE(loadingAtTheWrite) << "too few events to write during the load";
    ASSERT_EQ(Headers(7).size(), 1u);
    EXPECT_EQ(Headers(6).size(), 0u);
    EXPECT_EQ(int(Headers(5).size()), earlier);
    WaitForLoad();
    EXPECT_EQ(Model().rowCount(), earlier + 1);
    int shown = 0;
    // Each comparison adds 0 or 1, so the sum is the number of rows with the new text. The row
    // count alone could hide a double behind a lost event.
    for (int row = 0; row < Model().rowCount(); ++row)
        shown += Model().data(Model().index(row, 0)) == QStringLiteral("közben");
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(frame_->Table().Count(), earlier + 1);
}

TEST_F(FrameEventsTest, AReplyAnswersTheFocusedEventInItsKindWithTheThreadAsHistory)
{
    StoreThreads();
    TFrameEvents& frame = Open();
    Focus("00000003");
    QStringList history;
    bool kindsHidden = false;
    AnswerDialog(QStringLiteral("válasz a levélre"), 1, [&](TfrmNewEvent* dialog) {
        kindsHidden = dialog->PanelEsemeny->isHidden();
        // Column 6 of the history holds the kind. The kind panel is hidden because a reply takes
        // over the kind of the event it answers, here a letter.
        for (int row = 0; row < dialog->Elozmenyek->topLevelItemCount(); ++row)
            history << dialog->Elozmenyek->topLevelItem(row)->text(6);
    });
    frame.Reply();
    EXPECT_TRUE(kindsHidden);
    // The history is the whole thread, including 04, which lies below the focused 03, and not just
    // the events leading to it.
    EXPECT_EQ(history, (QStringList{"Telefon", "Telefon", "Levél", "Telefon"})) << "01, 02, 03, 04";
    const std::vector<schema::BIZFEJ_Record> written = Headers(7);
    ASSERT_EQ(written.size(), 10u);
    const schema::BIZFEJ_Record& reply = written.back();
    EXPECT_EQ(reply.etip, kLetter - 1);
    EXPECT_EQ(reply.htip, kEventType);
    EXPECT_EQ(QByteArray(reply.hszam, 8), QByteArray("00000003"));
    // The length is given for both arrays, since these are raw bytes: 0x14 is 20, followed by 7,
    // 6, 3 for 2007.06.03.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(reply.hdatum), 4), QByteArray("\x14\x07\x06\x03", 4));
    EXPECT_EQ(reply.iktszam, 0) << "the second row: the supervisor";
    // The reply continues after the highest number, 13, and stands beside 04, because both answer
    // 03.
    EXPECT_EQ(Shown(Find("00000003")), (QStringList{"04", "14"}));
}

TEST_F(FrameEventsTest, ClosingNeedsTheClosingKindAndHidesTheThread)
{
    StoreThreads();
    TFrameEvents& frame = Open();
    Focus("00000005");
    // 0 means that no closing kind is set. CloseThread must throw before it opens the dialog, for
    // no answer is waiting here, and the nine headers must stay nine.
    TermRec().LogClose = 0;
    try {
        frame.CloseThread();
        ADD_FAILURE() << "closed without a closing kind";
    } catch (const EBorvikaException& error) {
        EXPECT_EQ(QString::fromUtf8(error.what()),
                  QStringLiteral("Lezáró esemény nincs beállítva: term.ini: [LogMessages].LogClose"));
    }
    EXPECT_EQ(Headers(7).size(), 9u);

    TermRec().LogClose = kClosing;
    // The starting entry makes the later check meaningful: the list is empty only if look ran and
    // found no history rows.
    QStringList history{QStringLiteral("none yet")};
    AnswerDialog(QStringLiteral("kész"), 0, [&](TfrmNewEvent* dialog) {
        history.clear();
        for (int row = 0; row < dialog->Elozmenyek->topLevelItemCount(); ++row)
            history << dialog->Elozmenyek->topLevelItem(row)->text(0);
    });
    frame.CloseThread();
    EXPECT_TRUE(history.isEmpty());
    const schema::BIZFEJ_Record closing = Headers(7).back();
    EXPECT_EQ(closing.etip, kClosing - 1) << "the closing kind, not the thread's letter";
    EXPECT_EQ(QByteArray(closing.hszam, 8), QByteArray("00000005"));
    // With the switch off, the thread leaves the tree as soon as it is closed; the switch brings
    // it back together with thread 10.
    EXPECT_EQ(Shown(), QStringList{"01"});
    frame.LezartEsemenyek->setChecked(true);
    EXPECT_EQ(Shown(), (QStringList{"01", "05", "10"}));
}

TEST_F(FrameEventsTest, TheDialogOffersTheKindsAndTheResponsibleUsers)
{
    // Four users give five rows with "Nincs felelős" and four without it. The first row then means
    // -1 or user 0, so the two must not be confused.
    const struct {
        bool obligatory;
        QString first;
        int firstUser;
        int count;
    } cases[] = {{false, QStringLiteral("Nincs felelős"), -1, 5}, {true, QStringLiteral("Rendszergazda"), 0, 4}};
    for (const auto& c : cases) {
        TfrmNewEvent dialog;
        dialog.Prepare(TfrmNewEvent::FullMode, c.obligatory);
        EXPECT_EQ(dialog.Felelos->currentText(), c.first);
        EXPECT_EQ(dialog.Felelos->count(), c.count);
        EXPECT_EQ(dialog.Result().Responsible, c.firstUser);
        // The item data is the user's number, not the row: the last row is 4 or 3, but its user is
        // 127.
        EXPECT_EQ(dialog.Felelos->itemData(c.count - 1).toInt(), 127);
        EXPECT_EQ(dialog.Esemeny->count(), 2);
        EXPECT_EQ(dialog.Result().Kind, kCall);
        EXPECT_EQ(dialog.Result().DueDate, 0);
        EXPECT_FALSE(dialog.PanelEsemeny->isHidden());
    }
    // The closing kind is never offered, so a list holding just that one leaves nothing to choose,
    // and Prepare throws.
    TermRec().LogMsg = {QStringLiteral("Lezárva")};
    TermRec().LogClose = 1;
    TfrmNewEvent dialog;
    try {
        dialog.Prepare(TfrmNewEvent::FullMode, false);
        ADD_FAILURE() << "no kind to choose";
    } catch (const EBorvikaException& error) {
        EXPECT_EQ(QString::fromUtf8(error.what()), TfrmNewEvent::NoEventsText());
        EXPECT_EQ(TfrmNewEvent::NoEventsText(), QStringLiteral("Nincs felvéve esemény term.ini: [LogMessages].LogMsg"));
    }
}

// SYSTEM "crmfelelos" on: the frame's dialog offers no "Nincs felelős" and
// presets the first user, whom the event names.
TEST_F(FrameEventsTest, WithAResponsibleObligatoryTheFirstUserIsPreset)
{
    Sysr().crmfelelos = true;
    TFrameEvents& frame = Open();
    QString first;
    // look reads the name before AnswerDialog selects row 0, so it sees the frame's own preset.
    // Row 0 is now user 0, and the header must store 0.
    AnswerDialog(QStringLiteral("felelőssel"), 0, [&](TfrmNewEvent* dialog) { first = dialog->Felelos->currentText(); });
    frame.NewEvent();
    EXPECT_EQ(first, QStringLiteral("Rendszergazda"));
    const std::vector<schema::BIZFEJ_Record> written = Headers(7);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].iktszam, 0);
}

// A due date that is no date is refused and the entry kept; one that is, or
// none, is taken.
TEST_F(FrameEventsTest, AWrongDueDateIsRefusedAndTheEntryKept)
{
    const struct {
        QString due;
        bool accepted;
        QDate taken;
    } cases[] = {{QStringLiteral("2007.13.45"), false, {}},
                 {QStringLiteral("2007.07.15"), true, QDate(2007, 7, 15)},
                 {QString(), true, {}}};
    for (const auto& c : cases) {
        TfrmNewEvent dialog;
        dialog.Prepare(TfrmNewEvent::FullMode, false);
        // The dialog is shown without exec(), so click() returns here and result() tells whether
        // it was accepted.
        dialog.show();
        dialog.Memo->setPlainText(QStringLiteral("megtartandó"));
        dialog.Hatarido->SetText(c.due);
        // Boxes add up over the cases, so the count before the click is the base: a refused date
        // adds one, an accepted one none.
        const std::size_t shown = boxes_.Boxes().size();
        dialog.BtnRendben->click();
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted) << c.due.toStdString();
        EXPECT_EQ(boxes_.Boxes().size(), shown + (c.accepted ? 0 : 1)) << c.due.toStdString();
        EXPECT_EQ(dialog.Result().Text, QStringLiteral("megtartandó"));
        if (c.taken.isValid()) {
            EXPECT_EQ(MomentOf(dialog.Result().DueDate).date(), c.taken);
        } else {
            // Both the refused date and the empty field come out as 0, the value for no due date;
            // acceptance is what tells them apart.
            EXPECT_EQ(dialog.Result().DueDate, 0) << c.due.toStdString();
        }
    }
    EXPECT_TRUE(boxes_.Boxes().front().Text.contains(QStringLiteral("Hibás dátum")));
}

// Adds nothing to the fixture; googletest names a suite after its class, so the test below gets a
// suite of its own.
class EventsWorkstationsTest : public FrameEventsTest {};

// Another workstation writes to the partner between this one's load and its
// own write: both events are kept with numbers of their own and both show.
TEST_F(EventsWorkstationsTest, EventsOfTwoWorkstationsAreBothKept)
{
    TFrameEvents& frame = Open();
    // The frame has finished loading by now, so it does not know of the event written here.
    ASSERT_EQ(otherworkstation::Run("events-written-elsewhere"), 0);
    AnswerDialog(QStringLiteral("ez a gép"));
    frame.NewEvent();
    const std::vector<schema::BIZFEJ_Record> written = Headers(7);
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(QByteArray(written[0].bszam, 8), QByteArray("00000001"));
    EXPECT_EQ(written[0].muser, 2);
    // Number 2 shows that the number is settled against the file when writing; by the loaded tree,
    // which was empty, it would have been 1 again.
    EXPECT_EQ(QByteArray(written[1].bszam, 8), QByteArray("00000002"));
    EXPECT_EQ(written[1].muser, 1);
    // The other workstation's event reaches the tree with this new load.
    frame.SetPartner(kPartner);
    WaitForLoad();
    QStringList texts;
    for (int row = 0; row < Model().rowCount(); ++row)
        texts << Model().data(Model().index(row, 0)).toString();
    EXPECT_EQ(texts, (QStringList{QStringLiteral("másik gép"), QStringLiteral("ez a gép")}));
}

} // namespace
