// The follow-up over a company of its own: the header events of the lines,
// the closing events and the close-all event, a line's events, the
// substitute article, and the customer orders of a line.
#include "app/orders/supplier/rules/FollowUp.h"
#include "app/orders/supplier/rules/OrderRecords.h"

#include "app/vouchers/VoucherImage.h"
#include "base/core/Exceptions.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/RENTUJ.h"
#include "tests/app/vouchers/VoucherFixture.h"
#include "tests/kit/TestRecords.h"

#include <cstring>

namespace {

using namespace supplierorders;
using namespace vouchertest;
using vouchers::SetText;
namespace op = engine::op;

// Runs the follow-up rules against real tables and reads the records back, so every check sees
// what was stored and not just what a call returned. AddOrder writes order 00000001 with its
// lines, a test passes event states to a rule function, and Order and Line fetch the result by
// key. An event state is 0 for open, 1 for grey and 2 for done. Event arrays and event indexes
// count from 0, while line numbers count from 1.
class FollowUpTest : public VoucherTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, because the calls below work on the installation_ it
        // provides.
        VoucherTest::SetUp();
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("RENFUJ.BDT"), QStringLiteral("RENTUJ.BDT"), QStringLiteral("DISZPO.BDT"),
                             QStringLiteral("RENDEF.BDT"), QStringLiteral("BIZKAP.BDT")});
        AddTenArticles();
        // Four events stand between the two bracketed markers. The third and fourth carry [x], so
        // indexes 2 and 3 are the closing events that decide the order's status in the tests
        // below.
        texts_ = ParseRenv02({QStringLiteral("[Actions]"), QStringLiteral("Visszaigazolva"), QStringLiteral("Fizetve"),
                              QStringLiteral("Átvéve[x]"), QStringLiteral("Ellenőrizve[x]"), QStringLiteral("[End]")});
    }
    // Writes the header with its own events left at 0 and one line for each array. The header
    // therefore starts out independent of its lines, and a test sees header events only after a
    // rule has saved them.
    void AddOrder(uint8_t stat, const std::vector<std::array<uint8_t, 4>>& lineEvents, int32_t group = 0)
    {
        auto order = Zero<schema::RENFUJ_Record>();
        // The number fills its eight bytes exactly, with no terminator, and the lines repeat it as
        // the first part of their key.
        std::memcpy(order.rszam, "00000001", 8);
        SetText(order.ugyf, kCustomer);
        order.stat = stat;
        order.tetdb = uint8_t(lineEvents.size());
        order.csoport = group;
        InsertRecord(man_.Renfuj(), order);
        for (size_t i = 0; i < lineEvents.size(); ++i) {
            auto line = Zero<schema::RENTUJ_Record>();
            std::memcpy(line.rszam, "00000001", 8);
            line.sorsz = uint8_t(i + 1);
            SetText(line.cikk, "CIKK01");
            std::memcpy(line.esemeny, lineEvents[i].data(), 4);
            InsertRecord(man_.Rentuj(), line);
        }
    }
    // Fetches the header afresh through key 0 on each call. A copy taken earlier does not follow
    // later saves, so tests call this again after each one.
    schema::RENFUJ_Record Order()
    {
        schema::RENFUJ_Record order{};
        uint8_t key[255] = {};
        std::memcpy(key, "00000001", 8);
        EXPECT_TRUE(man_.Renfuj()->btrv(op::kGetEqual, &order, 0, key));
        return order;
    }
    schema::RENTUJ_Record Line(uint8_t number)
    {
        schema::RENTUJ_Record line{};
        uint8_t key[255] = {};
        std::memcpy(key, "00000001", 8);
        // The line key is the eight characters of the order number followed by one byte with the
        // line number, here at offset 8.
        key[8] = number;
        EXPECT_TRUE(man_.Rentuj()->btrv(op::kGetEqual, &line, 0, key));
        return line;
    }
    TRenv02Texts texts_;
};

TEST_F(FollowUpTest, HeaderEventsOfTheLines)
{
    AddOrder(2, {});
    TEventStates grey;
    grey.fill(1);
    EXPECT_EQ(HeaderEventsOfLines(man_, Order()), grey);  // no lines: every event grey
}

TEST_F(FollowUpTest, HeaderEventsOfMixedLines)
{
    AddOrder(2, {{1, 2, 2, 0}, {1, 2, 0, 0}});
    // Event by event over the two lines: 1 and 1 give 1, 2 and 2 give 2, 2 and 0 give 0, 0 and 0
    // give 0. The header shows a state only when the lines agree on it.
    const TEventStates states = HeaderEventsOfLines(man_, Order());
    EXPECT_EQ(states[0], 1);
    EXPECT_EQ(states[1], 2);
    EXPECT_EQ(states[2], 0);
    EXPECT_EQ(states[3], 0);
}

TEST_F(FollowUpTest, TheLastClosingEventClosesTheOrderAndUntickingReopensIt)
{
    AddOrder(3, {{0, 0, 0, 0}});
    struct TCase {
        TEventStates shown;
        uint8_t stat;
    };
    // The cases run on one order, each starting from the status the one before it stored. With
    // only the third event done the status stays 3; adding the fourth makes it 5; taking the third
    // away drops it to 4, not back to 3; ticking it again gives 5. The first event goes from 2 to
    // 0 in the last case without any effect on the status.
    const std::vector<TCase> cases{{{2, 0, 2, 0}, 3}, {{2, 0, 2, 2}, 5}, {{2, 0, 0, 2}, 4}, {{0, 0, 2, 2}, 5}};
    for (const TCase& c : cases) {
        uint8_t before = 0, after = 0;
        // The 4 is the number of events in use, and the empty braces are rules left at their
        // defaults, so neither three states nor a close-all event apply here.
        ASSERT_TRUE(SaveHeaderEvents(man_, "00000001", c.shown, 4, texts_, {}, before, after));
        EXPECT_EQ(after, c.stat);
        EXPECT_EQ(Order().stat, c.stat);
    }
    EXPECT_EQ(Order().esemeny[3], 2);
}

TEST_F(FollowUpTest, TheCloseAllEventClosesEverything)
{
    AddOrder(2, {{0, 0, 0, 0}, {1, 0, 0, 0}});
    TEventRules rules;
    rules.threeState = true;
    // closeAll is an index from 0, so 1 means the second event, the one ticked in the call below.
    rules.closeAll = 1;
    uint8_t before = 0, after = 0;
    ASSERT_TRUE(SaveHeaderEvents(man_, "00000001", {0, 2, 0, 0}, 4, texts_, rules, before, after));
    EXPECT_EQ(before, 2);
    EXPECT_EQ(after, 5);
    const schema::RENFUJ_Record order = Order();
    // Only the second event was ticked, yet all of them must be done on the header and on a line
    // that began as {1, 0, 0, 0}.
    for (int e = 0; e < kMaxEvents; ++e) {
        EXPECT_EQ(order.esemeny[e], 2) << e;
        EXPECT_EQ(Line(2).esemeny[e], 2) << e;
    }
    // Not below the number of events the rule is off.
    rules.closeAll = 4;
    // With four events the valid indexes are 0 to 3, so 4 names none of them. Nothing is ticked in
    // this save, so the order that was closed with 5 falls back to 4.
    ASSERT_TRUE(SaveHeaderEvents(man_, "00000001", {0, 0, 0, 0}, 4, texts_, rules, before, after));
    EXPECT_EQ(after, 4);
}

TEST_F(FollowUpTest, ALinesEventsMakeTheHeaders)
{
    AddOrder(2, {{0, 0, 0, 0}, {2, 0, 2, 2}});
    TEventRules rules;
    rules.threeState = true;
    ASSERT_TRUE(SaveLineEvents(man_, "00000001", 1, {1, 0, 2, 2}, 4, texts_, rules));
    EXPECT_EQ(Line(1).esemeny[0], 1);
    const schema::RENFUJ_Record order = Order();
    EXPECT_EQ(order.esemeny[0], 0);  // 1 and 2: neither all grey nor all done
    EXPECT_EQ(order.esemeny[2], 2);
    EXPECT_EQ(order.stat, 5);
    uint8_t before = 0, after = 0;
    // Event index 1 is set to 2 on both lines and on the header. The array holds the header states
    // as shown, already including that tick.
    ASSERT_TRUE(SpreadHeaderEvent(man_, "00000001", 1, 2, {0, 2, 2, 2}, 4, texts_, rules, before, after));
    EXPECT_EQ(Line(1).esemeny[1], 2);
    EXPECT_EQ(Line(2).esemeny[1], 2);
    EXPECT_EQ(Order().esemeny[1], 2);
}

// The header's fields go in the events' one write of the header; a header
// that cannot be written leaves the lines as they were too.
TEST_F(FollowUpTest, TheOrderAndItsLinesAreSavedWholeOrNotAtAll)
{
    AddOrder(2, {{0, 0, 0, 0}, {1, 0, 0, 0}});
    TEventRules rules;
    rules.threeState = true;
    // The close-all event is index 1. The first save leaves it at 0, so only the header's fields
    // and the third event are stored; a later call ticks it to provoke the large change.
    rules.closeAll = 1;
    TOrderHeaderFields fields;
    fields.datum1 = Date3{7, 4, 1};
    fields.fizmo = 3;
    fields.muszam = "MSZ1";
    uint8_t before = 0, after = 0;
    // The fields travel by pointer as the optional last argument; the other tests leave it out.
    ASSERT_TRUE(SaveHeaderEvents(man_, "00000001", {0, 0, 2, 0}, 4, texts_, rules, before, after, &fields));
    schema::RENFUJ_Record order = Order();
    EXPECT_EQ(order.esemeny[2], 2);
    EXPECT_EQ(order.fizmo, 3);
    // Text is padded with blanks to the width of the field, twelve bytes here.
    EXPECT_EQ(QByteArray(order.muszam, 12), QByteArray("MSZ1        "));
    EXPECT_EQ(std::memcmp(order.datum1, &fields.datum1, 3), 0);

    // The lines are copied before the header file is closed, as the state that each failed call
    // must leave behind.
    const schema::RENTUJ_Record first = Line(1), second = Line(2);
    // The order of these steps matters. The header file is closed first so that its next use opens
    // it with the read-only mode set below, while the line file, already open from the reads
    // above, can still be written. A failure at the header therefore comes with line changes that
    // have to be undone.
    man_.CloseFile(man_.Renfuj());
    man_.OpenMode = engine::openmode::kReadOnly;
    // Failures are expected from here on, so the file's own error message is switched off.
    man_.Renfuj()->ErrorMsg = false;
    // Compares the event bytes of both lines with the copies; the text names the call that broke
    // them.
    const auto unchanged = [&](const char* what) {
        EXPECT_EQ(std::memcmp(Line(1).esemeny, first.esemeny, sizeof first.esemeny), 0) << what;
        EXPECT_EQ(std::memcmp(Line(2).esemeny, second.esemeny, sizeof second.esemeny), 0) << what;
    };
    // A close-all would set every event of both lines to 2, so a partial save would show in the
    // comparison that follows.
    EXPECT_THROW(SaveHeaderEvents(man_, "00000001", {0, 2, 0, 0}, 4, texts_, rules, before, after), ETranException);
    unchanged("close-all");
    EXPECT_THROW(SpreadHeaderEvent(man_, "00000001", 3, 2, {0, 0, 2, 2}, 4, texts_, rules, before, after),
                 ETranException);
    unchanged("spread");
    EXPECT_THROW(SaveLineEvents(man_, "00000001", 1, {2, 2, 2, 2}, 4, texts_, rules), ETranException);
    unchanged("line");
    // The three exceptions must not leave a transaction open behind them.
    EXPECT_FALSE(InTransaction());
}

TEST_F(FollowUpTest, ASubstituteMustNameTheLinesArticle)
{
    AddOrder(2, {{0, 0, 0, 0}});
    auto substitute = Zero<schema::CTORZS_Record>();
    SetText(substitute.ckod, "HELY01");
    SetText(substitute.cnev, "Helyettes csavar");
    // The link runs from the substitute to the article it replaces: HELY01 names CIKK01 here, and
    // the article itself holds nothing.
    SetText(substitute.hcikk, "CIKK01");
    InsertRecord(man_.Ctorzs(), substitute);
    // An empty answer means the substitute is accepted. An empty code is accepted too, since it
    // removes the substitute. An unknown code is refused as missing, and HELY01 is refused for
    // CIKK02 because it names CIKK01; that message quotes the substitute's name.
    EXPECT_TRUE(SubstituteRefusal(man_, "CIKK01", "HELY01").isEmpty());
    EXPECT_TRUE(SubstituteRefusal(man_, "CIKK01", "").isEmpty());
    EXPECT_EQ(SubstituteRefusal(man_, "CIKK01", "NINCS"), QStringLiteral("A cikk hiányzik a törzsből"));
    EXPECT_EQ(SubstituteRefusal(man_, "CIKK02", "HELY01"),
              QStringLiteral("Nem helyettesitő cikke a(z) \"Helyettes csavar\""));
    ASSERT_TRUE(SetSubstitute(man_, "00000001", 1, "HELY01"));
    EXPECT_EQ(QByteArray(Line(1).helyett, 8), QByteArray("HELY01  "));
    // Saving an empty code overwrites the field with eight blanks instead of leaving HELY01 in
    // place.
    ASSERT_TRUE(SetSubstitute(man_, "00000001", 1, ""));
    EXPECT_EQ(QByteArray(Line(1).helyett, 8), QByteArray(8, ' '));
}

TEST_F(FollowUpTest, TheCustomerOrdersOfALine)
{
    AddOrder(2, {{0, 0, 0, 0}}, 3);
    TOrderGroup group;
    group.head.csoport = 3;
    // The group lists its orders out of number order, and R0000009 gets no voucher below, so it
    // must yield no row.
    group.orders = {"R0000002", "R0000001", "R0000009"};
    WriteGroup(*man_.Rendef(), group);
    const std::vector<std::pair<const char*, const char*>> orders{{"R0000001", kPlainPartner}, {"R0000002", kCustomer}};
    for (const auto& [number, partner] : orders) {
        THeader header = vouchers::ZeroHeader();
        // Customer orders are vouchers of type 10, and their items must repeat the type and number
        // to belong to them.
        header.btip = 10;
        SetText(header.bszam, number);
        header.stat = 1;
        header.tetdb = 2;
        SetText(header.ugyf, partner);
        InsertRecord(man_.Bizfej(), header);
        for (uint8_t line = 1; line <= 2; ++line) {
            auto row = Zero<vouchers::TRow>();
            row.btip = 10;
            std::memcpy(row.bszam, header.bszam, 8);
            row.sor = line;
            // CIKK01 stands only on the first item of each order, so each order gives one row with
            // quantity 4, not 8.
            SetText(row.ckod, line == 1 ? "CIKK01" : "CIKK02");
            row.menny = 4;
            InsertRecord(man_.Biztet(), row);
        }
    }
    const auto rows = LineCustomerOrders(man_, Order(), "CIKK01");
    // Three orders are listed and two exist. R0000002 comes first, as it does in the group,
    // although it was inserted second.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].customer, QByteArray(kCustomer));
    EXPECT_EQ(rows[0].order, QByteArray("R0000002"));
    EXPECT_DOUBLE_EQ(rows[1].quantity, 4);
}

} // namespace
