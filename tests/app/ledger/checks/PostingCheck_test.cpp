// The posting check FKV62 through its window and the listing frame: the
// item sheet by the codes' check levels, the account sheet by the balance
// characters, and a second run in the same window.
#include "app/ledger/checks/PostingCheck.h"
#include "app/ledger/checks/TKonyvElemzesForm.h"
#include "tests/app/ledger/checks/ChecksFixture.h"

#include <QRegularExpression>
#include <cmath>
#include <map>

namespace checks_test {
namespace {

using ledger::checks::TKonyvElemzesForm;

// Every cell text of a sheet.
QStringList SheetTexts(TF1Book6& book, int sheet)
{
    // Leaves the book on this sheet, and Text reads from the current one, so callers have to
    // select a sheet again before reading another.
    book.SetSheet(sheet);
    QStringList texts;
    for (int row = 1; row <= book.LastRow(); ++row)
        for (int col = 1; col <= 10; ++col)
            texts << book.Text(row, col);
    return texts;
}

// Searches the first column of the current sheet. Rows count from 1, so 0 means that the caption
// was not found.
int HeadRow(const TF1Book6& book, const QString& text)
{
    for (int row = 1; row <= book.LastRow(); ++row)
        if (book.Text(row, 1).trimmed() == text)
            return row;
    return 0;
}

// The messages of the item sheet by voucher number.
std::multimap<QString, QString> ItemMessages(TF1Book6& book)
{
    book.SetSheet(1);
    std::multimap<QString, QString> messages;
    const int head = HeadRow(book, QStringLiteral("Típus"));
    // Without a head row nothing is read; otherwise the page head would be taken for messages from
    // row 1 on.
    for (int row = head + 1; head > 0 && row <= book.LastRow(); ++row)
        if (!book.Text(row, 2).trimmed().isEmpty())
            messages.emplace(book.Text(row, 2).trimmed(), book.Text(row, 10));
    // A multimap keeps equal keys in the order they were added, so the messages of one voucher
    // stay in sheet order.
    return messages;
}

// Level 1 tests fk1 and fk2 even when blank, and fk3 and fk4 when they are filled in. Level 2 does
// it the other way round, level 3 tests all four, level 0 those filled in, and level 4 none.
TEST(PostingCheckLevels, TheLevelNamesItsPairAndTheOtherPairWhenNotBlank)
{
    const struct {
        int level;
        bool first[2];  // fk1/fk2 tested when blank, when not blank
        bool second[2]; // fk3/fk4
    } cases[] = {
        {0, {false, true}, {false, true}}, {1, {true, true}, {false, true}}, {2, {false, true}, {true, true}},
        {3, {true, true}, {true, true}},   {4, {false, false}, {false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        // The index 0 stands for a blank account, hence the blank == 0 passed on: index 0 calls
        // with true and reads the first value of each pair.
        for (int blank = 0; blank < 2; ++blank) {
            EXPECT_EQ(ledger::checks::TestsAccount(c.level, 0, blank == 0), c.first[blank]);
            EXPECT_EQ(ledger::checks::TestsAccount(c.level, 1, blank == 0), c.first[blank]);
            EXPECT_EQ(ledger::checks::TestsAccount(c.level, 2, blank == 0), c.second[blank]);
            EXPECT_EQ(ledger::checks::TestsAccount(c.level, 3, blank == 0), c.second[blank]);
        }
    }
}

class PostingCheckTest : public ChecksTest {};

TEST_F(PostingCheckTest, TheItemSheetReportsMissingCodesAndTheAccountsTheLevelTests)
{
    // The second number is the check level, so code 3 is the one with level 0.
    AddCode(1, 1);
    AddCode(2, 2);
    AddCode(3, 0);
    const QString missing = QStringLiteral("A főkönyvi számla hiányzik: ");
    // Btrieve status 4 is the key not found; its text ends the message on a missing account.
    const QString notFound = QStringLiteral(" (") + TTopFile::StatusText(4) + u')';
    // L1BLANK passes, as level 1 lets a blank fk3 and fk4 go. L2BLANK fails on its blank fk3,
    // because level 2 tests that pair even when blank. L0OTHER fails because 999 is filled in and
    // does not exist. VOID has a missing code and account, but status 0 keeps it out. L1BOTH shows
    // that one item can give two messages, in the order of its accounts.
    const struct {
        TRawItem item;
        std::vector<QString> messages;
    } cases[] = {
        {{"L1BLANK", "381", "911", 10, 1}, {}},
        {{"L2BLANK", "381", "911", 10, 2, "", "466"}, {missing + QStringLiteral("\"\"") + notFound}},
        {{"L0OTHER", "381", "911", 10, 3, "999"}, {missing + QStringLiteral("\"999\"") + notFound}},
        {{"NOCODE", "381", "911", 10, 99}, {QStringLiteral("A kontírkód hiányzik")}},
        {{"VOID", "999", "38", 10, 99, "", "", 0}, {}},
        {{"GYUJTO", "38", "911", 10, 1}, {QStringLiteral("Gyűjtő számlára könyvelt tétel: \"38\"")}},
        {{"L1BOTH", "777", "38", 10, 1},
         {missing + QStringLiteral("\"777\"") + notFound, QStringLiteral("Gyűjtő számlára könyvelt tétel: \"38\"")}},
    };
    for (const auto& c : cases)
        AddRawItem(c.item);
    auto* window = new TKonyvElemzesForm(nullptr);
    TF1Book6* book = Run(*window);
    ASSERT_NE(book, nullptr);
    const std::multimap<QString, QString> messages = ItemMessages(*book);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item.number);
        const auto [from, to] = messages.equal_range(QString::fromLatin1(c.item.number));
        std::vector<QString> found;
        for (auto it = from; it != to; ++it)
            found.push_back(it->second);
        // Whole lists are compared, so an extra message fails the test as much as a missing one.
        EXPECT_EQ(found, c.messages);
    }
    EXPECT_EQ(book->SheetName(1), QStringLiteral("Tételek"));
    EXPECT_EQ(book->SheetName(2), QStringLiteral("Számlák"));
}

TEST_F(PostingCheckTest, TheAccountSheetReportsPostingsAgainstTheBalanceCharacterAndASecondRunGivesTheSame)
{
    AddCode(1, 1);
    // 491 and 492 enclose the tolerance of the zero character: a difference of 0.05 goes
    // unreported and 0.20 is reported. For 'K' a debit balance is an error, for 'T' a credit
    // balance, and 'V' allows either.
    const struct {
        const char* account;
        char character;
        double debit;
        double credit;
        const char* message; // null: not reported
    } cases[] = {
        {"491", '0', 100.00, 100.05, nullptr},
        {"492", '0', 100.00, 100.20, "Nulla jellegű számla nincs egyenlegben"},
        {"493", 'K', 100.00, 50.00, "Követel jellegű számla tartozik egyenleggel"},
        {"494", 'K', 50.00, 100.00, nullptr},
        {"495", 'T', 50.00, 100.00, "Tartozik jellegű számla követel egyenleggel"},
        {"496", 'V', 50.00, 100.00, nullptr},
    };
    // The counter account of all the postings; its own balance is not zero, but with 'V' it must
    // not appear on the sheet.
    AddCharacterAccount("999", 'V');
    uint8_t line = 0;
    for (const auto& c : cases) {
        AddCharacterAccount(c.account, c.character);
        // Both postings go to the same voucher, so line is raised for each to keep the rows apart.
        // Debit and credit are separate items, and the check has to add them up.
        AddRawItem({"SZ1", c.account, "999", c.debit, 1, "", "", 1, ++line});
        AddRawItem({"SZ1", "999", c.account, c.credit, 1, "", "", 1, ++line});
    }
    // A negative debit counts as credit: 20 on each side of the 'T' account, then 30 more on credit.
    AddCharacterAccount("497", 'T');
    AddRawItem({"SZ2", "497", "999", 20, 1});
    AddRawItem({"SZ2", "999", "497", 20, 1, "", "", 1, 2});
    // The two sides end at 20 and 20 + 30 = 50, a credit balance on a 'T' account, so 497 must be
    // reported.
    AddRawItem({"SZ2", "497", "999", -30, 1, "", "", 1, 3});
    // A void item moves nothing.
    AddRawItem({"SZ3", "999", "493", 500, 1, "", "", 0});

    auto* window = new TKonyvElemzesForm(nullptr);
    TF1Book6* book = Run(*window);
    ASSERT_NE(book, nullptr);
    // The accounts and the code all exist, so whatever the run reports belongs on the account
    // sheet.
    EXPECT_TRUE(ItemMessages(*book).empty());
    const QStringList first = SheetTexts(*book, 2);
    book->SetSheet(2);
    const int head = FindRow(*book, 1, QStringLiteral("Számla"));
    ASSERT_GT(head, 0);
    std::map<QString, int> rows;
    for (int row = head + 1; row <= book->LastRow(); ++row)
        if (!book->Text(row, 1).trimmed().isEmpty())
            rows[book->Text(row, 1).trimmed()] = row;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.account);
        const auto row = rows.find(QString::fromLatin1(c.account));
        // Checks both directions: a faulty account must have a row and a correct one must have
        // none.
        ASSERT_EQ(row != rows.end(), c.message != nullptr);
        if (!c.message)
            continue;
        EXPECT_EQ(book->Text(row->second, 10), QString::fromUtf8(c.message));
        EXPECT_EQ(book->Text(row->second, 2), QStringLiteral("Számla ") + QString::fromLatin1(c.account));
        // Whole amounts on this sheet.
        EXPECT_DOUBLE_EQ(book->Number(row->second, 6), std::round(c.debit));
        // 492 shows 100 on both sides although it is reported for 100.20 against 100.00: the
        // rounding affects what is shown, not the decision.
        EXPECT_DOUBLE_EQ(book->Number(row->second, 7), std::round(c.credit));
    }
    ASSERT_TRUE(rows.count(QStringLiteral("497")));
    EXPECT_DOUBLE_EQ(book->Number(rows[QStringLiteral("497")], 6), 20);
    EXPECT_DOUBLE_EQ(book->Number(rows[QStringLiteral("497")], 7), 50);
    // 492, 493, 495 and 497; the size also proves that 999 and the accounts in order are absent.
    EXPECT_EQ(rows.size(), 4u);

    // The same window runs again, so its totals have to start from zero: sums carried over would
    // show 497 with 40 and 100.
    TF1Book6* again = Run(*window);
    ASSERT_NE(again, nullptr);
    // The page head's print time may have passed a minute between the runs.
    const auto withoutPrintTime = [](QStringList texts) {
        // Matches a cell that begins with a date and has a time after it. Such cells are emptied
        // and not removed, so the two lists keep the same positions.
        static const QRegularExpression printTime(QStringLiteral("^\\d{4}\\.\\d{2}\\.\\d{2}.*\\d{1,2}:\\d{2}"));
        for (QString& text : texts)
            if (printTime.match(text).hasMatch())
                text.clear();
        return texts;
    };
    EXPECT_EQ(withoutPrintTime(SheetTexts(*again, 2)), withoutPrintTime(first));
}

} // namespace
} // namespace checks_test
