// The rules of a partner's events: the node of a header, the text of a notes
// record, the table's order, the load over the years, the closed threads,
// the kinds and the responsible users.
#include "tests/app/crm/events/EventsFixture.h"

#include <atomic>

namespace {

using namespace crmevents;
using namespace eventstest;

// Builds an invoice header as the event file stores it, for PackEvent to turn into a node. The
// kind is stored one lower than callers count it: Header(3, ...) writes etip 2, and the node's
// Kind must come back as 3.
schema::BIZFEJ_Record Header(int kind, bool reply)
{
    schema::BIZFEJ_Record header{};
    header.btip = kEventType;
    std::memcpy(header.bszam, "00000012", 8);
    // The record's own date has three bytes, year, month and day, without a century. PackEvent
    // puts the 20 in front, so 7, 3, 9 becomes the node's 20, 7, 3, 9.
    header.bdatum[0] = 7;
    header.bdatum[1] = 3;
    header.bdatum[2] = 9;
    header.etip = uint8_t(kind - 1);
    if (reply) {
        header.htip = kEventType;
        std::memcpy(header.hszam, "00000005", 8);
        // The answered event's date already has its century, four bytes in all, so it must reach
        // the node unchanged.
        const uint8_t date[4] = {20, 7, 2, 1};
        std::memcpy(header.hdatum, date, 4);
    } else {
        header.htip = 0;
        std::memcpy(header.hszam, "XXXXXXXX", 8);  // not an answered event without its type
    }
    return header;
}

TEST(PartnerEventsRules, PackEventTakesTheKeysKindAndClosingFlag)
{
    // A node is closed when its own kind is the closing kind and it answers another event. The
    // last case guards the offset by one: kind 1 is stored as etip 0, so comparing the stored byte
    // with closingKind 0, which stands for no closing kind, would close the event by mistake.
    const struct {
        int kind;
        bool reply;
        int closingKind;
        bool closed;
    } cases[] = {{1, false, 3, false}, {3, true, 3, true}, {2, true, 3, false}, {1, true, 0, false}};
    for (const auto& c : cases) {
        TEventNode node;
        // A value PackEvent has to overwrite. With the node's default left in place, the check for
        // -1 below could pass without PackEvent touching the field.
        node.Message = 99;
        PackEvent(node, Header(c.kind, c.reply), c.closingKind);
        EXPECT_EQ(node.Own.Type, kEventType);
        EXPECT_EQ(QByteArray(node.Own.Number, 8), QByteArray("00000012"));
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(node.Own.Date), 4), QByteArray("\x14\x07\x03\x09", 4));
        EXPECT_EQ(node.Kind, c.kind);
        EXPECT_EQ(bool(node.Closed), c.closed) << c.kind << " " << c.closingKind;
        EXPECT_EQ(node.Message, -1);
        if (c.reply) {
            EXPECT_EQ(QByteArray(node.Answered.Number, 8), QByteArray("00000005"));
            EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(node.Answered.Date), 4),
                      QByteArray("\x14\x07\x02\x01", 4));
        } else {
            // An event that answers none gets the top-level key as its parent, whatever characters
            // hszam holds. Children(TopLevelKey()) finds it by that key.
            EXPECT_TRUE(SameKey(node.Answered, TopLevelKey()));
        }
    }
}

TEST(PartnerEventsRules, TheTextIsWhatFollowsTheHeadAndNothingForAShortRecord)
{
    // The head is filled with a byte that is not part of the text, so starting to read too early
    // would show in the result.
    QByteArray record(crmevents::kNotesHead, '\x07');
    record += ToCp1250(QStringLiteral("árvíz"));
    record += QByteArray(3000, 'y');
    // The length counts the whole record, head included. With 16 there is only the head and the
    // text is empty; 17 leaves one byte, "á"; 21 leaves the five bytes of "árvíz", one per letter
    // in code page 1250. Zero and negative lengths must give an empty text too, not a read before
    // or past the buffer.
    const struct {
        int length;
        QString text;
    } cases[] = {{0, {}}, {-5, {}}, {10, {}}, {16, {}}, {17, QStringLiteral("á")}, {21, QStringLiteral("árvíz")}};
    for (const auto& c : cases)
        EXPECT_EQ(EventText(record.constData(), c.length), c.text) << c.length;
    // Never past the longest record an event has.
    EXPECT_EQ(EventText(record.constData(), record.size()).size(), 2000);
}

// A node with only the fields the ordering looks at. Both numbers must have at least eight
// characters, because exactly eight are copied without a terminator. With `answers` null the
// parent stays the top-level key; otherwise only the number in that key is replaced, and its type
// and date stay as they were.
TEventNode NodeOf(const char* number, int year, const char* answers = nullptr)
{
    TEventNode node;
    node.Own.Type = kEventType;
    std::memcpy(node.Own.Number, number, 8);
    node.Own.Date[0] = 20;
    node.Own.Date[1] = uint8_t(year);
    node.Own.Date[2] = 6;
    node.Own.Date[3] = 1;
    node.Answered = TopLevelKey();
    if (answers)
        std::memcpy(node.Answered.Number, answers, 8);
    return node;
}

// The comparison promises only the sign of its result, not its size, so the test reduces it to -1,
// 0 or 1.
int Sign(int value)
{
    return value < 0 ? -1 : value > 0 ? 1 : 0;
}

TEST(PartnerEventsRules, CompareEventsOrdersByParentNumberAndTheNewerDate)
{
    // The parent decides first, then the own number, then the date in descending order. So
    // 00000009 at top level comes before 00000001 that answers an event, and 00000003 under parent
    // 2 comes before 00000002 under parent 5.
    const struct {
        TEventNode a;
        TEventNode b;
        int sign;
    } cases[] = {
        {NodeOf("00000002", 7), NodeOf("00000010", 7), -1},
        {NodeOf("00000001", 7), NodeOf("00000001", 6), -1},  // the newer year first
        {NodeOf("00000001", 6), NodeOf("00000001", 6), 0},
        {NodeOf("00000009", 7), NodeOf("00000001", 7, "00000001"), -1},  // top-level events first
        {NodeOf("00000003", 7, "00000002"), NodeOf("00000002", 7, "00000005"), -1},
        // Numbers trimmed: a blank-padded 5 after 00000004, not before it.
        {NodeOf("       5", 7), NodeOf("00000004", 7), 1},
    };
    // CompareEvents takes the nodes as raw bytes, hence the casts.
    for (const auto& c : cases) {
        EXPECT_EQ(Sign(CompareEvents(reinterpret_cast<const uint8_t*>(&c.a), reinterpret_cast<const uint8_t*>(&c.b))),
                  c.sign)
            << QByteArray(c.a.Own.Number, 8).constData() << " " << QByteArray(c.b.Own.Number, 8).constData();
        // Swapping the arguments must turn the sign around. A comparison that fails this would
        // make the sorted order depend on the order in which events were added.
        EXPECT_EQ(Sign(CompareEvents(reinterpret_cast<const uint8_t*>(&c.b), reinterpret_cast<const uint8_t*>(&c.a))),
                  -c.sign);
    }
}

class PartnerEventsTest : public EventsTest {};

TEST_F(PartnerEventsTest, MakeMessageReadsTheHeaderAndItsTextOrNone)
{
    // The recorder, the responsible user and the moment checked below are not given here; they are
    // the values Store fills in by default.
    schema::BIZFEJ_Record header = Store({.Text = "Visszahívni holnap"});
    // The due date is set only in the header in memory, after the record was stored. MakeMessage
    // must therefore take it from the header it is given.
    const uint8_t due[4] = {20, 7, 6, 30};
    std::memcpy(header.tdatum, due, 4);
    man_.ResetYear();
    TMessageObj message;
    MakeMessage(message, header, man_.Extend());
    EXPECT_EQ(message.Text, QStringLiteral("Visszahívni holnap"));
    EXPECT_EQ(message.Recorder, 1);
    EXPECT_EQ(message.Responsible, 3);
    EXPECT_EQ(MomentOf(message.Moment), QDateTime(QDate(2007, 6, 1), QTime(12, 0)));
    EXPECT_EQ(MomentOf(message.DueDate).date(), QDate(2007, 6, 30));

    // The same message object is filled a second time. The text and due date of the first call
    // must be cleared, or a event without notes would show those of the one before.
    header.extazon = 4711;  // no such notes record
    // Four zero bytes mean no due date. That becomes DueDate 0, for which DueDateText returns the
    // substitute given by the caller.
    std::memset(header.tdatum, 0, 4);
    MakeMessage(message, header, man_.Extend());
    EXPECT_TRUE(message.Text.isEmpty());
    EXPECT_EQ(message.DueDate, 0);
    EXPECT_EQ(DueDateText(message.DueDate, QStringLiteral("-")), QStringLiteral("-"));
}

TEST_F(PartnerEventsTest, ThePartnerWithoutEventsHasNone)
{
    // Two records that the load has to pass over for different reasons: this one has the right
    // type but another partner, the next one the right partner but another type.
    Store({.Partner = kOtherPartner});
    Store({.Number = "00000002", .Type = 1});  // an invoice of the partner
    TEventTable table;
    const std::atomic<bool> stop{false};
    LoadPartnerEvents(man_, kPartner, kClosing, table, stop);
    EXPECT_EQ(table.Count(), 0);
    EXPECT_TRUE(table.Children(TopLevelKey()).empty());
}

// Top-level events first in number order, equal numbers of two years side by
// side with the newer first, then the replies under their parents' keys; the
// events of an earlier year only are read too.
TEST_F(PartnerEventsTest, EventsOfEveryYearInTheTablesOrder)
{
    // Number 00000001 exists in three years, so a number alone does not identify an event. The
    // records are stored out of order, to leave the ordering to the load.
    Store({.Year = 5, .Number = "00000001", .Day = 2, .Text = "régi"});
    Store({.Year = 6, .Number = "00000002", .Day = 3});
    Store({.Year = 6, .Number = "00000001", .Day = 4});
    Store({.Year = 7, .Number = "00000001", .Day = 5});
    // The parent is named by number and date together. Day 4 makes it the 2006 event, not the ones
    // of 2005 or 2007 with the same number.
    Store({.Year = 6, .Number = "00000003", .Day = 6, .Answers = "00000001", .AnsweredDay = 4});
    Store({.Year = 5, .Number = "00000004", .Day = 7, .Kind = kLetter, .Partner = kOtherPartner});
    TEventTable table;
    const std::atomic<bool> stop{false};
    LoadPartnerEvents(man_, kPartner, kClosing, table, stop);
    // Each entry is the number and the year. The three top-level events numbered 00000001 run from
    // 2007 down to 2005, and the only reply comes last, although its number would not put it there
    // by parent.
    EXPECT_EQ(Order(table), (QStringList{QStringLiteral("00000001/7"), QStringLiteral("00000001/6"),
                                         QStringLiteral("00000001/5"), QStringLiteral("00000002/6"),
                                         QStringLiteral("00000003/6")}));
    EXPECT_EQ(man_.Year, 7) << "the year is reset";
    const std::vector<TEventNode> top = table.Children(TopLevelKey());
    ASSERT_EQ(top.size(), 4u);
    // The sort moves the nodes, and each must still lead to its own message afterwards. The 2005
    // event was stored first and is now third.
    EXPECT_EQ(table.Message(top[2]).Text, QStringLiteral("régi"));
    const std::vector<TEventNode> replies = table.Children(top[1].Own);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(QByteArray(replies[0].Own.Number, 8), QByteArray("00000003"));
    EXPECT_TRUE(table.Children(top[0].Own).empty()) << "the same number of another year has no reply";
}

TEST_F(PartnerEventsTest, AStoppedLoadReadsNoFurther)
{
    Store({});
    Store({.Year = 6});
    TEventTable table;
    // The flag is set before the load begins, so not even the first event may be read. The year
    // must still be back at 7 when the load returns early.
    const std::atomic<bool> stop{true};
    LoadPartnerEvents(man_, kPartner, kClosing, table, stop);
    EXPECT_EQ(table.Count(), 0);
    EXPECT_EQ(man_.Year, 7);
}

// Thread 1 is closed three levels down, thread 2 has a reply of another kind,
// thread 3 none.
TEST_F(PartnerEventsTest, AThreadIsClosedByAClosingEntryAnywhereBelowIt)
{
    // The chains are 1 - 2 - 3 (letter) - 4 (closing), then 5 - 6 (letter), then 7 alone.
    Store({.Number = "00000001", .Day = 1});
    Store({.Number = "00000002", .Day = 2, .Answers = "00000001", .AnsweredDay = 1});
    Store({.Number = "00000003", .Day = 3, .Kind = kLetter, .Answers = "00000002", .AnsweredDay = 2});
    Store({.Number = "00000004", .Day = 4, .Kind = kClosing, .Answers = "00000003", .AnsweredDay = 3});
    Store({.Number = "00000005", .Day = 5});
    Store({.Number = "00000006", .Day = 6, .Kind = kLetter, .Answers = "00000005", .AnsweredDay = 5});
    Store({.Number = "00000007", .Day = 7});
    // With kLetter, entry 3 closes the first thread from two levels down and entry 6 closes the
    // second directly. Kind 0 closes none, though the same replies are there.
    const struct {
        int closingKind;
        std::vector<bool> closed;
    } cases[] = {{kClosing, {true, false, false}}, {kLetter, {true, true, false}}, {0, {false, false, false}}};
    for (const auto& c : cases) {
        // The load works out the Closed flags for the closing kind it is given, so each kind needs
        // a fresh table and a new load.
        TEventTable table;
        const std::atomic<bool> stop{false};
        LoadPartnerEvents(man_, kPartner, c.closingKind, table, stop);
        std::vector<bool> closed;
        for (const TEventNode& top : table.Children(TopLevelKey()))
            closed.push_back(top.Closed);
        EXPECT_EQ(closed, c.closed) << c.closingKind;
    }
}

TEST_F(PartnerEventsTest, TheEventsAMergeLacksAreAddedOnce)
{
    Store({.Number = "00000001"});
    TEventTable loaded;
    const std::atomic<bool> stop{false};
    LoadPartnerEvents(man_, kPartner, kClosing, loaded, stop);
    TEventTable written;
    written.Sort();
    for (const char* number : {"00000001", "00000002"}) {
        schema::BIZFEJ_Record header = Header(kCall, false);
        std::memcpy(header.bszam, number, 8);
        // Replaces the date that Header sets, so that 00000001 has the same key as the stored
        // event and is recognised as already loaded. Only 00000002 is then left to add.
        PutDate(header.bdatum, 7, 1);
        TEventNode node;
        PackEvent(node, header, kClosing);
        written.Add(node, {.Text = QString::fromLatin1(number)});
    }
    loaded.AddMissingFrom(written);
    EXPECT_EQ(Order(loaded), (QStringList{QStringLiteral("00000001/7"), QStringLiteral("00000002/7")}));
    // The added event must bring its text along, since its message was held by the other table.
    EXPECT_EQ(loaded.Message(loaded.All()[1]).Text, QStringLiteral("00000002"));
}

TEST_F(PartnerEventsTest, TheKindsLeaveOutTheClosingOne)
{
    // LogClose holds the number of the closing kind, and exactly that kind is missing from the
    // choice: 1 removes "Telefon". With 0 no kind closes, so all three stay.
    const struct {
        int logClose;
        QStringList texts;
    } cases[] = {{kClosing, {QStringLiteral("Telefon"), QStringLiteral("Levél")}},
                 {1, {QStringLiteral("Levél"), QStringLiteral("Lezárva")}},
                 {0, {QStringLiteral("Telefon"), QStringLiteral("Levél"), QStringLiteral("Lezárva")}}};
    for (const auto& c : cases) {
        TermRec().LogClose = uint8_t(c.logClose);
        QStringList texts;
        for (const TEventKind& kind : ChoosableKinds()) {
            texts << kind.Text;
            // The number offered with a kind must lead back to the same text, as an event keeps
            // only the number.
            EXPECT_EQ(KindText(kind.Number), kind.Text);
        }
        EXPECT_EQ(texts, c.texts) << c.logClose;
    }
}

// Every named user 0-127 with its number, past the gap at 2.
TEST_F(PartnerEventsTest, TheResponsibleListNamesEveryUserWithItsNumber)
{
    using TChoices = std::vector<std::pair<QString, int>>;
    // The number is stored beside the name because the position in the list does not give it:
    // "Nagy Béla" is third but has number 3, and the last user has 127.
    const TChoices users{{QStringLiteral("Rendszergazda"), 0},
                         {QStringLiteral("Kiss Anna"), 1},
                         {QStringLiteral("Nagy Béla"), 3},
                         {QStringLiteral("Utolsó Ödön"), 127}};
    // When a responsible user is not required, a row with -1 comes first. User 0 is a real user,
    // so 0 could not stand for nobody.
    TChoices optional{{QStringLiteral("Nincs felelős"), -1}};
    optional.insert(optional.end(), users.begin(), users.end());
    EXPECT_EQ(ResponsibleChoices(false), optional);
    EXPECT_EQ(ResponsibleChoices(true), users);
    EXPECT_EQ(ResponsibleText(3), QStringLiteral("Nagy Béla"));
    EXPECT_EQ(ResponsibleText(-1), QStringLiteral("Nincs felelős"));
}

} // namespace
