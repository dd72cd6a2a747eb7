// The scheduling of supplier orders over a company of its own: which orders
// each choice lists by the date of "rendelvdat", moving that date (a text
// that is no date refused, 0 storing nothing), the rows of an order's
// dispositions and what a line still expects.
#include "app/orders/followup/rules/Schedule.h"

#include "tests/app/orders/followup/rules/FollowUpFixture.h"

#include "base/helpers/DateHelpers.h"
#include "schema/records/DISZPO.h"

#include <QLocale>

#include <cstring>

namespace {

using namespace followup;
using namespace followuptest;

// The fixed today of these cases, 10 March 2007, as century, year, month and day. The expected
// lists are worked out from this day, so the real clock has no part in them.
constexpr PackedDate kToday{20, 7, 3, 10};

// Keeps the order in which the rows were loaded, so a comparison with it checks the sequence as
// well as the choice. Trimming lets a padded number compare equal to "R1".
QStringList Numbers(const std::vector<TScheduledOrder>& orders)
{
    QStringList numbers;
    for (const TScheduledOrder& order : orders)
        numbers.append(QString::fromLatin1(order.number).trimmed());
    return numbers;
}

class ScheduleTest : public FollowUpTest {
protected:
    // datum2 around 07.03.10; datum1 of them all 07.01.01 but R6's.
    void AddScheduledOrders()
    {
        // Only the number, the status and datum2 differ between these orders, so a missing or
        // extra row points at one of those.
        struct TOrder {
            const char* number;
            uint8_t stat;
            Date3 datum2;
        };
        // R1, R2 and R6 share today's date but have statuses 2, 5 and 1, so R1 alone in a list
        // shows that the status must lie above 1 and below 5. R3 is a day late, R4 is three days
        // ahead and R5 four, on either side of a three-day limit. R7 has no datum2.
        for (const TOrder& o : {TOrder{"R1", 2, {7, 3, 10}}, TOrder{"R2", 5, {7, 3, 10}}, TOrder{"R3", 3, {7, 3, 9}},
                                TOrder{"R4", 4, {7, 3, 13}}, TOrder{"R5", 2, {7, 3, 14}}, TOrder{"R6", 1, {7, 3, 10}},
                                TOrder{"R7", 2, {}}})
            AddOrder(o.number, kSupplier, o.stat, Date3{7, 1, 1}, o.datum2);
    }
};

// Runs one set of orders through the choices by different date fields, where the same order can be
// due by one date and late by another.
TEST_F(ScheduleTest, EachChoiceListsTheOpenOrdersOfTheChosenDate)
{
    AddScheduledOrders();
    // R8 has today as datum1 and no datum2, so it is due today by the first and counts as overdue
    // by the second.
    AddOrder("R8", kSupplier, 2, Date3{7, 3, 10});
    struct TCase {
        const char* id;
        uint8_t dateField;
        TScheduleChoice choice;
        // Matters for DueWithin. The DueToday case by datum2 passes 3 as well and still does not
        // list R4, which is due in three days.
        int days;
        QStringList orders;
    };
    // With date field 0 neither the date nor the status narrows the list: R2 with status 5 and R6
    // with status 1 are in it, whichever choice is made.
    const QStringList every{"R1", "R2", "R3", "R4", "R5", "R6", "R7", "R8"};
    // DueWithin leaves out today and takes in the last day. From the 10th, three days reach the
    // 13th and give R4; four reach the 14th and add R5. R1, due on the 10th itself, is in neither.
    for (const TCase& c : {
             TCase{"today by datum2", 2, TScheduleChoice::DueToday, 3, {"R1"}},
             TCase{"late by datum2, or none", 2, TScheduleChoice::Overdue, 3, {"R3", "R7", "R8"}},
             TCase{"three days", 2, TScheduleChoice::DueWithin, 3, {"R4"}},
             TCase{"four days", 2, TScheduleChoice::DueWithin, 4, {"R4", "R5"}},
             TCase{"today by datum1", 1, TScheduleChoice::DueToday, 3, {"R8"}},
             TCase{"today by datum3", 3, TScheduleChoice::DueToday, 3, {}},
             TCase{"no date, late", 0, TScheduleChoice::Overdue, 3, every},
             TCase{"no date, today", 0, TScheduleChoice::DueToday, 3, every},
             TCase{"no date, days", 0, TScheduleChoice::DueWithin, 1, every},
         })
        EXPECT_EQ(Numbers(LoadScheduledOrders(*man_.Renfuj(), c.dateField, c.choice, kToday, c.days)), c.orders)
            << c.id;
    // The filter sits on the table object that the fixture shares, so one left behind would hide
    // rows from the next reader of the table.
    EXPECT_EQ(man_.Renfuj()->Where(), QString()) << "the filter is put back";
}

// The date goes into the filter as text, so a notation taken from the desktop's locale would
// change what the filter compares.
TEST_F(ScheduleTest, TheDesktopsDateNotationChangesNothing)
{
    AddScheduledOrders();
    // A default-constructed QLocale takes the default in force at this moment, so it has to be
    // made before setDefault replaces it.
    const QLocale saved;
    // Runs the same query before and after the locale changes, so a difference between the results
    // can come only from the locale.
    const auto within = [this] {
        return Numbers(LoadScheduledOrders(*man_.Renfuj(), 2, TScheduleChoice::DueWithin, kToday, 4));
    };
    const QStringList dotted = within();
    QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));  // "2007-03-10"
    // Makes sure the locale data really writes dates with dashes; otherwise the comparison below
    // would prove nothing.
    ASSERT_TRUE(QLocale().dateFormat(QLocale::ShortFormat).contains(u'-'));
    EXPECT_EQ(within(), dotted);
    // Pins the exact text: the lower bound is strict, the upper one inclusive, and 10 March plus 4
    // days gives 2007.03.14. The status bounds are part of the same filter.
    EXPECT_EQ(ScheduleFilter(2, TScheduleChoice::DueWithin, kToday, 4),
              QStringLiteral("(datum2>'2007.03.10') and (datum2<='2007.03.14') and (stat>1) and (stat<5)"));
    // The default locale belongs to the whole process, so it is put back for whatever runs next.
    QLocale::setDefault(saved);
}

// An order keeps its dates as year, month and day without a century, so the text has to supply
// one.
TEST_F(ScheduleTest, TheShownDateCarriesItsCentury)
{
    // Year 85 must come out as 1985 and year 7 as 2007, one on each side of the turn of the
    // century. datum3 stays unset.
    const schema::RENFUJ_Record order = AddOrder("R1", kSupplier, 2, Date3{85, 6, 1}, Date3{7, 3, 10});
    EXPECT_EQ(ScheduledDateText(order, 1), QStringLiteral("1985.06.01"));
    EXPECT_EQ(ScheduledDateText(order, 2), QStringLiteral("2007.03.10"));
    EXPECT_EQ(ScheduledDateText(order, 3), QString()) << "unset";
    EXPECT_EQ(ScheduledDateText(order, 0), QString()) << "no order date is chosen";
    const std::vector<TScheduledOrder> today =
        LoadScheduledOrders(*man_.Renfuj(), 2, TScheduleChoice::DueToday, kToday, 3);
    ASSERT_EQ(today.size(), 1u);
    EXPECT_EQ(today[0].date, QStringLiteral("2007.03.10"));
    EXPECT_EQ(today[0].supplier, QByteArray(kSupplier));
    // Date field 0 lists the order but leaves its date text empty, although two of its dates are
    // set.
    const std::vector<TScheduledOrder> every =
        LoadScheduledOrders(*man_.Renfuj(), 0, TScheduleChoice::Overdue, kToday, 3);
    ASSERT_EQ(every.size(), 1u);
    EXPECT_EQ(every[0].date, QString());
}

TEST_F(ScheduleTest, AMovedDateGoesIntoTheChosenFieldOnly)
{
    // The three dates differ from one another, so a write into the wrong field or a copy between
    // fields would show.
    AddOrder("R1", kSupplier, 2, Date3{7, 1, 1}, Date3{7, 3, 10}, Date3{7, 5, 5});
    QString message;
    ASSERT_TRUE(StoreScheduledDate(*man_.Renfuj(), "R1", 2, QStringLiteral("2007.04.02"), message))
        << message.toStdString();
    const schema::RENFUJ_Record order = StoredOrder("R1");
    // Compares the raw bytes: 2007.04.02 is kept as the binary values 7, 4 and 2, without the
    // century.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(order.datum2), 3), QByteArray("\x07\x04\x02", 3));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(order.datum1), 3), QByteArray("\x07\x01\x01", 3));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(order.datum3), 3), QByteArray("\x07\x05\x05", 3));
}

TEST_F(ScheduleTest, ATextThatIsNoDateOrNoChosenFieldLeavesTheOrder)
{
    AddOrder("R1", kSupplier, 2, Date3{7, 1, 1}, Date3{7, 3, 10});
    // A snapshot to compare with after each refusal, so a partial write shows even where the call
    // reports failure.
    const auto before = OrderTables();
    QString message;
    // Month 13, 30 February, plain letters, an empty text and a year out of range. 2107.01.01 is a
    // real calendar day, but without a century its year 7 would read back as 2007.
    for (const char* typed : {"2007.13.01", "2007.02.30", "abc", "", "2107.01.01"}) {
        // Emptied so that the check below cannot pass on the message of the previous text.
        message.clear();
        EXPECT_FALSE(StoreScheduledDate(*man_.Renfuj(), "R1", 2, QString::fromLatin1(typed), message)) << typed;
        EXPECT_TRUE(message.startsWith(QStringLiteral("Hibás dátum"))) << typed << message.toStdString();
        EXPECT_EQ(OrderTables(), before) << typed;
    }
    // Date field 0 counts as success with nothing to store, unlike an unknown order number, which
    // fails.
    EXPECT_TRUE(StoreScheduledDate(*man_.Renfuj(), "R1", 0, QStringLiteral("2007.04.02"), message));
    EXPECT_EQ(OrderTables(), before) << "rendelvdat 0 names no date of the order";
    EXPECT_FALSE(StoreScheduledDate(*man_.Renfuj(), "NINCS", 2, QStringLiteral("2007.04.02"), message));
    EXPECT_EQ(OrderTables(), before);
}

// The expected quantity is the sum of the dispositions that are not cancelled, less the receipts,
// and never below zero. Where no such disposition exists, the ordered quantity takes the place of
// the sum. A closed line expects nothing.
TEST_F(ScheduleTest, WhatALineStillExpects)
{
    struct TDisposition {
        double quantity;
        // 1 is a disposition that counts; 2 is a cancelled one, left out of the sum.
        uint8_t state;
    };
    struct TCase {
        const char* id;
        double ordered;
        uint8_t stat;
        std::vector<TDisposition> dispositions;
        std::vector<double> received;
        double expected;
    };
    // First case: 40 + 20 - 70 would be -10 and is held at 0; it does not fall back to 100 - 70.
    // Second: the cancelled 50 does not count, so 100 - 30 = 70. Third: 40 - (10 + 5) = 25,
    // without the cancelled 20. The last line has status 5 and gives 0 despite its open
    // disposition of 40.
    const std::vector<TCase> cases{
        {"receipts above the dispositions", 100, 1, {{40, 1}, {20, 1}}, {70}, 0},
        {"only a cancelled disposition", 100, 1, {{50, 2}}, {30}, 70},
        {"dispositions less receipts", 100, 2, {{40, 1}, {20, 2}}, {10, 5}, 25},
        {"no dispositions", 100, 1, {}, {}, 100},
        {"closed line", 100, 5, {{40, 1}}, {}, 0},
    };
    int n = 0;
    for (const TCase& c : cases) {
        // The cases get orders E1 to E5 of their own, so the dispositions and receipts of one
        // cannot count in another.
        const QByteArray number = QByteArray("E") + QByteArray::number(++n);
        const schema::RENFUJ_Record order = AddOrder(number.constData(), kSupplier, 2, Date3{7, 3, 1}, {}, {}, 1);
        const schema::RENTUJ_Record line = AddLine(number.constData(), 1, kScrew, c.ordered, c.stat);
        // Raised before use, so the sequences start at 1.
        uint8_t sequence = 0;
        for (const TDisposition& d : c.dispositions)
            AddDisposition(number.constData(), 1, ++sequence, d.quantity, d.state, Day(2007, 3, 20));
        int note = 0;
        for (double quantity : c.received)
            Receive(number.constData(), 1, (number + "N" + QByteArray::number(++note)).constData(), quantity);
        EXPECT_DOUBLE_EQ(ExpectedQuantity(man_, order, line), c.expected) << c.id;
    }
}

TEST_F(ScheduleTest, ALinkToARowNoLongerStoredTakesNothing)
{
    const schema::RENFUJ_Record order = AddOrder("R1", kSupplier, 2, Date3{7, 3, 1}, {}, {}, 1);
    const schema::RENTUJ_Record line = AddLine("R1", 1, kScrew, 100);
    Receive("R1", 1, "BE1", 30);
    // The false leaves the link without its stored row, so its 50 must not count: the line expects
    // 100 - 30 = 70 and not 20.
    Receive("R1", 1, "BE2", 50, false);
    EXPECT_DOUBLE_EQ(ExpectedQuantity(man_, order, line), 70);
}

TEST_F(ScheduleTest, AnOrdersItemsGiveARowPerDispositionSequence)
{
    AddOrder("R1", kSupplier, 2, Date3{7, 3, 1}, {}, {}, 4);
    AddLine("R1", 1, kScrew, 100);
    AddDisposition("R1", 1, 1, 40, 1, Day(2007, 3, 20));
    // Leaves a gap in the sequence: the rows run up to the highest number stored, so 2 still gets
    // a row, with an empty date.
    AddDisposition("R1", 1, 3, 20, 1, Day(2007, 4, 2));  // sequence 2 was deleted
    AddLine("R1", 2, kNut, 10);                          // no dispositions: not listed
    AddLine("R1", 3, "NINCS", 5);                        // article missing: not listed
    AddDisposition("R1", 3, 1, 5, 1, Day(2007, 3, 20));
    AddLine("R1", 4, kNut, 8);
    // A cancelled disposition is still listed with its date, but it does not count in the expected
    // quantity, which is then the ordered 8.
    AddDisposition("R1", 4, 1, 8, 2, Day(2007, 3, 25));
    Receive("R1", 1, "BE1", 30);
    const std::vector<TOrderItemRow> rows = OrderItemRows(man_, "R1");
    QStringList shown;
    for (const TOrderItemRow& row : rows)
        shown.append(QStringLiteral("%1/%2 %3 %4 %5 %6 %7")
                         .arg(row.line)
                         .arg(row.sequence)
                         .arg(row.article, row.name)
                         .arg(row.ordered)
                         .arg(row.expected)
                         .arg(row.date));
    // The expected quantity belongs to the line and is repeated on its rows: 40 + 20 - 30 = 30 on
    // all three. The text for 1/2 ends in a space because its date is empty.
    EXPECT_EQ(shown, QStringList({QStringLiteral("1/1 CSAVAR Csavar M6 100 30 2007.03.20"),
                                  QStringLiteral("1/2 CSAVAR Csavar M6 100 30 "),
                                  QStringLiteral("1/3 CSAVAR Csavar M6 100 30 2007.04.02"),
                                  QStringLiteral("4/1 ANYA Anya M6 8 8 2007.03.25")}));
    EXPECT_EQ(LastDispositionSequence(*man_.Diszpo(), "R1", 1), 3);
    EXPECT_EQ(LastDispositionSequence(*man_.Diszpo(), "R1", 2), 0);
    EXPECT_TRUE(OrderItemRows(man_, "NINCS").empty());
    EXPECT_EQ(SupplierText(man_, "R1"), QStringLiteral("Bükki Bútorgyár Kft. 3300 Eger Széchenyi út 20."));
    EXPECT_EQ(SupplierText(man_, "NINCS"), QString());
}

TEST_F(ScheduleTest, ADispositionsDateIsMovedAndANoneDateRefused)
{
    AddOrder("R1", kSupplier, 2, Date3{7, 3, 1}, {}, {}, 1);
    AddLine("R1", 1, kScrew, 100);
    AddDisposition("R1", 1, 1, 40, 1, Day(2007, 3, 20));
    QString message;
    ASSERT_TRUE(StoreDispositionDate(*man_.Diszpo(), "R1", 1, 1, Day(2007, 3, 28), message)) << message.toStdString();
    EXPECT_EQ(DispositionDate(*man_.Diszpo(), "R1", 1, 1), Day(2007, 3, 28));
    // Taken after the successful move, so the refusals below are measured against the date just
    // stored.
    const auto before = OrderTables();
    // A day value of 0 stands for no date. An order's date field may be empty, but a disposition
    // may not be moved to nothing.
    EXPECT_FALSE(StoreDispositionDate(*man_.Diszpo(), "R1", 1, 1, 0, message));
    EXPECT_TRUE(message.startsWith(QStringLiteral("Hibás dátum")));
    // Moving the date of a sequence that is not stored fails and does not create the row.
    EXPECT_FALSE(StoreDispositionDate(*man_.Diszpo(), "R1", 1, 2, Day(2007, 3, 28), message)) << "no sequence 2";
    EXPECT_EQ(OrderTables(), before);
    // An empty optional tells a missing disposition apart from one that has a date.
    EXPECT_FALSE(DispositionDate(*man_.Diszpo(), "R1", 1, 2).has_value());
}

} // namespace
