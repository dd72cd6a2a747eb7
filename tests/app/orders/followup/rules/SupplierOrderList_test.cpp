// The supplier orders list over a company of its own: which orders and
// lines count by "rendeltdat" and the period (dates compared as dates),
// ordered and received per article, and the sheet whose "Várt" follows
// "Rendelt" and "Teljesített".
#include "app/orders/followup/rules/SupplierOrderList.h"

#include "tests/app/orders/followup/rules/FollowUpFixture.h"

#include "base/sheet/TF1Book6.h"

namespace {

using namespace followup;
using namespace followuptest;

// Both ends belong to the period: R1 is dated on the first day and R2 on the last, and both count
// in March.
const QDate kMarchFirst(2007, 3, 1);
const QDate kMarchLast(2007, 3, 31);

// Writes "code ordered received" per article in the container's own order, so the expected lists
// also check that the articles come in code order.
QStringList Shown(const TOrderedArticles& articles)
{
    QStringList shown;
    for (const auto& [code, entry] : articles)
        shown.append(QStringLiteral("%1 %2 %3").arg(QString::fromLatin1(code).trimmed()).arg(entry.ordered).arg(entry.received));
    return shown;
}

class SupplierOrderListTest : public FollowUpTest {
protected:
    // Orders of the supplier dated (datum1) in March and after it, one of
    // stat 4, one of the other supplier, one without a supplier.
    void AddOrders()
    {
        // The last argument is the order's line count. Lines numbered above it are not read, which
        // R7 below relies on.
        AddOrder("R1", kSupplier, 2, Date3{7, 3, 1}, {}, {}, 2);
        AddLine("R1", 1, kScrew, 10);
        AddLine("R1", 2, kNut, 5);
        // The nut line alone has a disposition, so a search by dispositions in May must find this
        // line without the order's screws.
        AddDisposition("R1", 2, 1, 5, 1, Day(2007, 5, 2));
        Receive("R1", 1, "BE1", 4);
        AddOrder("R2", kSupplier, 3, Date3{7, 3, 31}, {}, {}, 1);
        AddLine("R2", 1, kScrew, 7);
        // Two receipts on one line, which have to add up to 3.
        Receive("R2", 1, "BE2", 2);
        Receive("R2", 1, "BE3", 1);
        AddOrder("R3", kSupplier, 2, Date3{7, 4, 1}, {}, {}, 2);
        AddLine("R3", 1, kScrew, 100);
        // The order is dated in April, but its dispositions fall in February and March. By datum1
        // it is outside March; by the dispositions it is inside.
        AddDisposition("R3", 1, 1, 60, 1, Day(2007, 2, 10));
        AddDisposition("R3", 1, 2, 40, 2, Day(2007, 3, 15));
        // Inside the period and of the right supplier, so its status 4 alone keeps it out. The
        // 1000 would stand out in any sum.
        AddOrder("R4", kSupplier, 4, Date3{7, 3, 10}, {}, {}, 1);
        AddLine("R4", 1, kScrew, 1000);
        AddOrder("R5", kOtherSupplier, 2, Date3{7, 3, 10}, {}, {}, 1);
        AddLine("R5", 1, kScrew, 500);
        // A blank supplier is a choice of its own: asking for "" gives this order, not the orders
        // of all suppliers.
        AddOrder("R6", "", 2, Date3{7, 3, 10}, {}, {}, 1);
        AddLine("R6", 1, kNut, 3);
        AddOrder("R7", kSupplier, 1, Date3{7, 2, 28}, {}, {}, 2);
        AddLine("R7", 1, kScrew, 50);
        // Were this line read, February would show a nut beside the 50 screws.
        AddLine("R7", 3, kNut, 1);  // beyond its line count
    }
};

// With a date field the period picks whole orders; with 0 it picks single lines by the dates of
// their dispositions.
TEST_F(SupplierOrderListTest, ThePeriodChoosesOrdersOrDispositions)
{
    AddOrders();
    struct TCase {
        const char* id;
        const char* supplier;
        uint8_t dateField;
        QDate from, to;
        QStringList rows;
    };
    // March by datum1 adds R1 and R2: 10 + 7 = 17 screws ordered and 4 + 2 + 1 = 7 received. By
    // the dispositions March finds R3's line through the one of the 15th, although that is
    // cancelled, and counts the whole 100 ordered, not the 40 of the disposition. An unset datum2
    // lies in no period, even one of a whole year.
    for (const TCase& c : {
             TCase{"March by datum1, whole orders", kSupplier, 1, kMarchFirst, kMarchLast,
                   {"ANYA 5 0", "CSAVAR 17 7"}},
             TCase{"one day", kSupplier, 1, QDate(2007, 3, 31), QDate(2007, 3, 31), {"CSAVAR 7 3"}},
             TCase{"February", kSupplier, 1, QDate(2007, 2, 1), QDate(2007, 2, 28), {"CSAVAR 50 0"}},
             TCase{"March by the dispositions", kSupplier, 0, kMarchFirst, kMarchLast, {"CSAVAR 100 0"}},
             TCase{"May by the dispositions", kSupplier, 0, QDate(2007, 5, 1), QDate(2007, 5, 31), {"ANYA 5 0"}},
             TCase{"the year by datum2, which none has", kSupplier, 2, QDate(2007, 1, 1), QDate(2007, 12, 31), {}},
             TCase{"the other supplier", kOtherSupplier, 1, kMarchFirst, kMarchLast, {"CSAVAR 500 0"}},
             TCase{"no supplier", "", 1, kMarchFirst, kMarchLast, {"ANYA 3 0"}},
             TCase{"unknown supplier", "SZ9999", 1, kMarchFirst, kMarchLast, {}},
         })
        EXPECT_EQ(Shown(CollectOrderedArticles(man_, c.supplier, c.dateField, c.from, c.to)), c.rows) << c.id;
    // The supplier filter, too, must be gone from the shared table afterwards.
    EXPECT_EQ(man_.Renfuj()->Where(), QString());
}

// Needs no tables, since the period check works on a record in memory.
TEST(SupplierOrderListDates, OrderDatesCompareAsDates)
{
    struct TCase {
        Date3 date;
        bool inMarch;
    };
    // Both ends of March are inside and the days next to them are not. Year 99 is outside, and so
    // is an empty date.
    for (const TCase& c : {TCase{{7, 3, 1}, true}, TCase{{7, 3, 31}, true}, TCase{{7, 2, 28}, false},
                           TCase{{7, 4, 1}, false}, TCase{{99, 3, 15}, false}, TCase{{}, false}}) {
        schema::RENFUJ_Record order{};
        // Date3 holds year, month and day in the same three bytes as the record's field, so it can
        // be copied over as it is.
        std::memcpy(order.datum3, &c.date, 3);
        EXPECT_EQ(OrderDateInPeriod(order, 3, kMarchFirst, kMarchLast), c.inMarch) << int(c.date.Year) << "."
                                                                                    << int(c.date.Month) << "."
                                                                                    << int(c.date.Day);
        // datum1 of the zeroed record is empty, so this fails if the check reads another field
        // than the one asked for.
        EXPECT_FALSE(OrderDateInPeriod(order, 1, kMarchFirst, kMarchLast));
    }
}

TEST_F(SupplierOrderListTest, TheSheetsExpectedColumnFollowsTheOrderedOne)
{
    AddOrders();
    TF1Book6 book;
    const TOrderedArticles articles = CollectOrderedArticles(man_, kSupplier, 1, kMarchFirst, kMarchLast);
    WriteSupplierOrderList(book, man_, {QStringLiteral("SZ0001"), QStringLiteral("Bükki Bútorgyár Kft."), false, 2},
                           articles);
    // Rows count from 1, so 0 means not found. The rows are searched by their text, so the test
    // does not depend on how many title lines stand above the table.
    int headRow = 0, screwRow = 0, nutRow = 0;
    bool partnerShown = false;
    for (int row = 1; row <= book.LastRow(); ++row) {
        if (book.Text(row, 1) == QStringLiteral("Cikk"))
            headRow = row;
        if (book.Text(row, 1) == QStringLiteral("CSAVAR"))
            screwRow = row;
        if (book.Text(row, 1) == QStringLiteral("ANYA"))
            nutRow = row;
        partnerShown |= book.Text(row, 1) == QStringLiteral("Partner:SZ0001-Bükki Bútorgyár Kft.");
    }
    EXPECT_TRUE(partnerShown);
    // Stops here when the heading is missing, since the rows below are placed relative to it.
    ASSERT_GT(headRow, 0);
    EXPECT_EQ(book.Text(headRow, 5), QStringLiteral("Várt"));
    ASSERT_EQ(nutRow, headRow + 1) << "articles in code order";
    ASSERT_EQ(screwRow, headRow + 2);
    EXPECT_EQ(book.Text(screwRow, 2), QStringLiteral("Csavar M6"));
    EXPECT_DOUBLE_EQ(book.Number(screwRow, 3), 17);
    EXPECT_DOUBLE_EQ(book.Number(screwRow, 4), 7);
    // Both %1 take the same row number, so row 8 would hold C8-D8. The cell keeps a formula and
    // not a finished value.
    EXPECT_EQ(book.Formula(screwRow, 5), QStringLiteral("C%1-D%1").arg(screwRow));
    EXPECT_DOUBLE_EQ(book.Number(screwRow, 5), 10);
    // NumberFormat answers for the active cell, so the format of column 4 has to be read before
    // the selection moves to column 5.
    book.SetActiveCell(screwRow, 4);
    const QString receivedFormat = book.NumberFormat();
    book.SetActiveCell(screwRow, 5);
    EXPECT_EQ(book.NumberFormat(), receivedFormat);
    // Changing the inputs shows that the formula is recalculated: 20 - 7 = 13, then 20 - 20 = 0.
    book.SetNumber(screwRow, 3, 20);
    EXPECT_DOUBLE_EQ(book.Number(screwRow, 5), 13);
    book.SetNumber(screwRow, 4, 20);
    EXPECT_DOUBLE_EQ(book.Number(screwRow, 5), 0);
}

TEST_F(SupplierOrderListTest, AnArticleNoLongerStoredKeepsItsRowWithoutAName)
{
    AddOrder("R1", kSupplier, 2, Date3{7, 3, 1}, {}, {}, 1);
    // No article with this code is stored, but the ordered line still has to appear in the list
    // under its code.
    AddLine("R1", 1, "TOROLT", 4);
    TF1Book6 book;
    WriteSupplierOrderList(book, man_, {QStringLiteral("SZ0001"), QString(), false, 0},
                           CollectOrderedArticles(man_, kSupplier, 1, kMarchFirst, kMarchLast));
    int row = 1;
    // The bound is checked before the cell is read. If the code is not found, row ends one past
    // the last row and the assertion below fails.
    while (row <= book.LastRow() && book.Text(row, 1) != QStringLiteral("TOROLT"))
        ++row;
    ASSERT_LE(row, book.LastRow());
    EXPECT_EQ(book.Text(row, 2), QString());
    // Nothing was received, so 4 - 0 = 4 is expected even without the article's own record.
    EXPECT_DOUBLE_EQ(book.Number(row, 5), 4);
}

} // namespace
