// The voucher analytics (FKV9) run through its window and the listing frame,
// over vouchers written by the voucher save on chosen recording days.
#include "app/frames/masterdataform/TRadioGroup.h"
#include "app/ledger/TBAnal.h"
#include "app/ledger/VoucherAnalytics.h"
#include "app/picklists/common/TBorvikaSIO.h"
#include "base/containers/TXCheckGroup.h"
#include "base/controls/TSuperIO.h"
#include "tests/app/ledger/SavedVoucherFixture.h"

#include <QAction>
#include <QListWidget>

#include <string>

namespace {

using namespace ledger;
using namespace savedvouchers;

// Checks which vouchers the listing takes in, in what order, and what it prints in each column.
// The recording day comes from the program's current date, which SaveRecorded sets before each
// save; Analytics then builds a window on March 2007 with the given types and order, and Run turns
// it into a book. ListedNumbers or direct cell reads compare the result. The current date and the
// filing-number setting are shared, and TearDown here restores the setting.
class VoucherAnalyticsTest : public SavedVoucherTest {
protected:
    void SetUp() override
    {
        SavedVoucherTest::SetUp();
        savedFiling_ = Sysr().iktatoszam;
        Sysr().iktatoszam = false;
    }
    void TearDown() override
    {
        Sysr().iktatoszam = savedFiling_;
        SavedVoucherTest::TearDown();
    }

    // Saved on the recording day of March.
    vouchers::THeader SaveRecorded(int recordedDay, uint8_t type, const char* number, int month, int day,
                                   const std::vector<TLine>& lines)
    {
        // The date stays set after the call, so a later plain Save is recorded on the same day
        // unless the test sets another.
        TPrfStdDates::Today3 = Date3{7, 3, uint8_t(recordedDay)};
        return Save(type, number, month, day, lines);
    }

    TBAnal* Analytics(std::initializer_list<int> types, TAnalyticsOrder order)
    {
        auto* window = new TBAnal(nullptr);
        // The type number serves directly as the index in the list of types.
        for (int type : types)
            window->BizTip->item(type)->setCheckState(Qt::Checked);
        // The enum value is the index of the radio button, so the order of the two must stay the
        // same.
        window->Rendezes->SetItemIndex(int(order));
        window->TolDat->SetText(QStringLiteral("2007.03.01"));
        window->IgDat->SetText(QStringLiteral("2007.03.31"));
        return window;
    }

    static QStringList ListedNumbers(const TF1Book6& book)
    {
        QStringList numbers;
        for (int row : VoucherRows(book))
            numbers << book.Text(row, 2).trimmed();
        return numbers;
    }

    bool savedFiling_ = false;
};

// Two types; a voucher dated early but recorded late and one dated late but
// recorded early; one recorded before the period; one void.
TEST_F(VoucherAnalyticsTest, EachOrderListsTheLiveVouchersOfTheTickedTypesByItsDate)
{
    // A and B have their two dates crossed, 2 and 25 March against recording on the 20th and the
    // 5th, so each ordering by date gives a different result.
    SaveRecorded(20, 1, "A", 3, 2, {{"311", "911", 100}});
    SaveRecorded(5, 1, "B", 3, 25, {{"311", "911", 200}});
    SaveRecorded(10, 7, "K", 3, 10, {{"381", "911", 300}});
    // SaveRecorded knows March alone, so the February day is set directly. E is then inside the
    // period by voucher date and outside it by recording date.
    TPrfStdDates::Today3 = Date3{7, 2, 27};
    Save(1, "E", 3, 3, {{"311", "911", 400}}); // recorded in February
    Void(SaveRecorded(12, 1, "V", 3, 12, {{"311", "911", 500}}));
    // The supplier voucher books on accounts that no earlier voucher of this test needed.
    AddAccount("521", 2);
    AddAccount("454", 2);
    SaveRecorded(15, 2, "S", 3, 15, {{"521", "454", 600}}); // a type not ticked

    // Type comes before date: K, of type 7, is last in each order although it was recorded on the
    // 10th, before A. By entry A precedes B although B was recorded earlier, and E is missing, so
    // the period goes by the recording date there too.
    const struct {
        TAnalyticsOrder order;
        QStringList numbers;
    } cases[] = {
        {TAnalyticsOrder::ByRecordingDate, {"B", "A", "K"}},
        {TAnalyticsOrder::ByVoucherDate, {"A", "E", "B", "K"}},
        {TAnalyticsOrder::ByEntry, {"A", "B", "K"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.order));
        TF1Book6* book = Run(*Analytics({1, 7}, c.order));
        ASSERT_NE(book, nullptr);
        EXPECT_EQ(ListedNumbers(*book), c.numbers);
    }
}

TEST_F(VoucherAnalyticsTest, NoTypeTickedGivesTheHeadAlone)
{
    SaveRecorded(5, 1, "A", 3, 2, {{"311", "911", 100}});
    TBAnal* window = Analytics({}, TAnalyticsOrder::ByVoucherDate);
    // Ticking every type first gives the second action something to clear.
    window->Mindenbizonylat1->trigger();
    window->Semelyikbizonylat1->trigger();
    TF1Book6* book = Run(*window);
    ASSERT_NE(book, nullptr);
    EXPECT_TRUE(ListedNumbers(*book).isEmpty());
    EXPECT_GT(FindRow(*book, 1, QStringLiteral("Típus")), 0);
    // Every type ticked lists it.
    window->Mindenbizonylat1->trigger();
    // The same window is run again, so the result must follow the ticks as they are now.
    book = Run(*window);
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(ListedNumbers(*book), QStringList{QStringLiteral("A")});
}

// The columns of a voucher row: a date never set is an empty cell, the
// filing number only when filing numbers are kept.
TEST_F(VoucherAnalyticsTest, TheRowShowsTheHeaderAndLeavesUnsetDatesAndTheFilingNumberEmpty)
{
    // Saved once, while SetUp has filing numbers switched off. The loop then changes the setting
    // alone, so the filing number cell depends on it at listing time.
    SaveRecorded(5, 1, "A", 3, 2, {{"311", "911", 1250.5}, {"311", "466", 10}});
    for (bool filing : {false, true}) {
        SCOPED_TRACE(filing);
        Sysr().iktatoszam = filing;
        TF1Book6* book = Run(*Analytics({1}, TAnalyticsOrder::ByVoucherDate));
        ASSERT_NE(book, nullptr);
        const std::vector<int> rows = VoucherRows(*book);
        ASSERT_EQ(rows.size(), 1u);
        const int row = rows[0];
        EXPECT_EQ(book->Text(row, 3), QStringLiteral("07.03.02"));
        EXPECT_EQ(book->Text(row, 4).trimmed(), QStringLiteral("VEVO01"));
        EXPECT_TRUE(book->Text(row, 6).isEmpty()); // no payment due date
        EXPECT_TRUE(book->Text(row, 9).isEmpty()); // no referenced voucher date
        // Columns 10 and 11 show 2 March, not the recording day, 5 March.
        EXPECT_EQ(book->Text(row, 10), QStringLiteral("07.03.02"));
        EXPECT_EQ(book->Text(row, 11), QStringLiteral("07.03.02"));
        // The number of items: the voucher has two lines.
        EXPECT_DOUBLE_EQ(book->Number(row, 12), 2);
        EXPECT_EQ(book->Text(row, 14).isEmpty(), !filing);
        EXPECT_DOUBLE_EQ(book->Number(row, 15), 0);
    }
}

TEST_F(VoucherAnalyticsTest, ItemLinesFollowTheirVoucherUnderTheirOwnHeads)
{
    SaveRecorded(5, 1, "A", 3, 2, {{"311", "911", 100, std::nullopt, "elso"}, {"311", "466", 27, std::nullopt, "afa"}});
    TBAnal* window = Analytics({1}, TAnalyticsOrder::ByVoucherDate);
    window->CheckGroup->SetChecked(AnalyticsItems, true);
    TF1Book6* book = Run(*window);
    ASSERT_NE(book, nullptr);
    // The voucher row is the anchor: its heads are one row above, the heads of the items one row
    // below, and the items start two rows below in the order they were saved.
    const int voucher = FindRow(*book, 2, QStringLiteral("A"));
    ASSERT_GT(voucher, 0);
    EXPECT_EQ(book->Text(voucher - 1, 1).trimmed(), QStringLiteral("Típus"));
    EXPECT_EQ(book->Text(voucher + 1, 1).trimmed(), QStringLiteral("Szöveg"));
    const struct {
        const char* text;
        const char* fk1;
        const char* fk2;
        double amount;
    } expected[] = {{"elso", "311", "911", 100}, {"afa", "311", "466", 27}};
    for (int i = 0; i < 2; ++i) {
        const int row = voucher + 2 + i;
        SCOPED_TRACE(row);
        EXPECT_EQ(book->Text(row, 1).trimmed(), QString::fromLatin1(expected[i].text));
        EXPECT_EQ(book->Text(row, 6).trimmed(), QStringLiteral("SZOLG"));
        EXPECT_EQ(book->Text(row, 10).trimmed(), QString::fromLatin1(expected[i].fk1));
        EXPECT_EQ(book->Text(row, 11).trimmed(), QString::fromLatin1(expected[i].fk2));
        EXPECT_DOUBLE_EQ(book->Number(row, 13), expected[i].amount);
    }
}

} // namespace
