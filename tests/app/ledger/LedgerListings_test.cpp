// The account card (FKV6) and the trial balance (FKV18) run through their
// windows and the listing frame, over voucher items written as the voucher
// save stores them, with the list texts the installation ships.
#include "app/frames/managerwindow/TManagerForm.h"
#include "app/frames/masterdataform/TRadioGroup.h"
#include "app/ledger/AccountCard.h"
#include "app/ledger/AccountRange.h"
#include "app/ledger/LedgerSides.h"
#include "app/ledger/ReportGenerator.h"
#include "app/ledger/TFKarton.h"
#include "app/ledger/TFkartonanal.h"
#include "app/ledger/TFkartonok.h"
#include "app/ledger/TFkvMerleg.h"
#include "app/ledger/TFkvNaplo.h"
#include "app/ledger/TJelentForm.h"
#include "app/ledger/TrialBalance.h"
#include "app/vouchers/Invalidation.h"
#include "app/vouchers/TTetelSave.h"
#include "app/vouchers/VoucherImage.h"
#include "app/vouchers/VoucherNumbering.h"
#include "base/containers/TProcessBar.h"
#include "base/containers/TXCheckGroup.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/lists/TBlstd.h"
#include "base/ll/TllProgress.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "base/tables/OwnCompany.h"
#include "schema/records/BIZDEV.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/PROFEJ.h"
#include "schema/records/PROTET.h"
#include "schema/records/UGYFEL.h"
#include "tests/app/ledger/LedgerFixture.h"
#include "tests/base/lists/kit/ListFixture.h"
#include "tests/kit/TestRecords.h"

#include <QApplication>
#include <QTest>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QPointer>

#include <cstdio>
#include <sqlite3.h>
#include <cstring>
#include <map>
#include <optional>
#include <string_view>

namespace {

using namespace ledger;

// Blank-pads a fixed-width record field. The field is filled with blanks first and then at most
// width bytes of the text go over them, with no terminating zero: "311" in a field of 8 gives 311
// and five blanks, an empty text leaves blanks, and a longer text is cut. The caller has to pass
// the field's real width, because nothing here checks it.
void LedgerListingsPut(char* field, int width, const char* text)
{
    std::memset(field, ' ', width);
    std::memcpy(field, text, std::min<size_t>(std::strlen(text), width));
}

// One voucher item as a test describes it, in the order the braces fill it. After the amount come
// type, job, article, partner, fk3, fk4, status, movement and posting day, so {"K2", 3, 2, "511",
// "911", 40, 1, "", "", "", "711", "591"} reaches the cost pair only by spelling out the blanks
// between. The texts are held as pointers and must live until AddItem has copied them.
struct TItem {
    const char* number;
    int month;
    int day;
    const char* fk1;
    const char* fk2;
    double amount;
    uint8_t btip = 1;
    const char* job = "";
    const char* article = "";
    const char* partner = "";
    const char* fk3 = "";
    const char* fk4 = "";
    uint8_t stat = 1;
    uint16_t movement = 0;
    int postingDay = 0; // of the voucher's month; 0 the voucher's day
};

// Base of the listing tests. It prepares the installation, the shared settings and the manager
// window before a test, runs a window to its end with Run(), and finds rows in the resulting
// sheet. Windows are made without a parent, so a test may leave them behind for TearDown; the book
// returned by Run() belongs to its window's viewer and dies with it.
class ListingTest : public LedgerTest {
protected:
    void SetUp() override
    {
        // The application object has to exist before the first widget is constructed, and the
        // manager window below is one.
        TestApplication();
        LedgerTest::SetUp();
        // The own-company record is shared state. Its copy is taken before the business year is
        // set to 1 January - 31 December, and TearDown puts it back, so a test may change the year
        // freely, as the July-June one does.
        savedCompany_ = OwnCompanyRecord();
        TOwnCompanyRecord& own = OwnCompanyRecord();
        own.kezdho = own.kezdnap = 1;
        own.vegho = 12;
        own.vegnap = 31;
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("BIZTET.BDT"), QStringLiteral("BIZFEJ.BDT"), QStringLiteral("BIZDEV.BDT"),
                             QStringLiteral("UGYFEL.BDT")});
        // The shipped files carry the extension HUN, while the copies get the language code set in
        // Sysr(), so the windows find the Hungarian texts whichever code is in force.
        for (const char* name : {"FKV6", "FKV18", "FKV8", "FKV6g"}) {
            QFile shipped(QStringLiteral(UGYV_INSTALLATION_DATA) + QLatin1String(name) + QStringLiteral(".HUN"));
            ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
            installation_.WriteFile(installation_.ProgramDir() + QLatin1String(name) + u'.' + Sysr().nyelv,
                                    shipped.readAll());
        }
        // The switches the listings run under unless a test changes them: runs in the background,
        // and planning vouchers left out. konyvelmod is set here again for each test, because the
        // cost-account test leaves it off.
        manager_ = new TManagerForm(nullptr);
        manager_->ChkBgList->setChecked(true);
        manager_->ChkLapDob->setChecked(false);
        manager_->ChkTerv->setCheckState(Qt::Unchecked);
        Sysr().konyvelmod = true;
    }
    void TearDown() override
    {
        // A listing window deletes its viewer too: keep guarded pointers.
        std::vector<QPointer<QWidget>> windows;
        // Collected by class name first and deleted afterwards: deleting a listing window takes
        // its viewer along, and that viewer may stand further on in the same list. Its guarded
        // pointer is null by then, and deleting null does nothing.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->inherits("listings::TListingForm") || window->inherits("TF1Form"))
                windows.emplace_back(window);
        for (const QPointer<QWidget>& window : windows)
            delete window.data();
        // The manager window goes after the listing windows, and the company record is restored
        // once no window is left. If SetUp stopped before creating the manager, the pointer is
        // still null and the delete has no effect.
        delete manager_;
        OwnCompanyRecord() = savedCompany_;
        LedgerTest::TearDown();
    }

    // Writes one item record and, when a currency amount is given, its currency record. Lines are
    // numbered by line_, which runs on from call to call. It is eight bits wide and wraps to 0
    // after 255, so a test with more items than that tells them apart by voucher number, as the
    // progress bar test does.
    void AddItem(const TItem& item, std::optional<double> currency = std::nullopt)
    {
        auto row = Zero<schema::BIZTET_Record>();
        row.btip = item.btip;
        LedgerListingsPut(row.bszam, 8, item.number);
        // The voucher date has three bytes, year first and without the century: 7, 3, 10 is 10
        // March 2007.
        row.bdatum[0] = 7;
        row.bdatum[1] = uint8_t(item.month);
        row.bdatum[2] = uint8_t(item.day);
        row.sor = ++line_;
        LedgerListingsPut(row.ugyf, 6, item.partner);
        LedgerListingsPut(row.fk1, 8, item.fk1);
        LedgerListingsPut(row.fk2, 8, item.fk2);
        LedgerListingsPut(row.fk3, 8, item.fk3);
        LedgerListingsPut(row.fk4, 8, item.fk4);
        row.ertek = item.amount;
        LedgerListingsPut(row.ckod, 8, item.article);
        LedgerListingsPut(row.szoveg, 40, "tétel");
        // The posting date has the century in front: 20, 7, 3, 12. A posting day moves the item
        // within the voucher's month without touching the voucher date, so one voucher can be
        // listed a second time after others.
        const uint8_t date[4] = {20, 7, uint8_t(item.month), uint8_t(item.postingDay ? item.postingDay : item.day)};
        std::memcpy(row.kdatum, date, 4);
        row.stat = item.stat;
        row.kod = item.movement;
        LedgerListingsPut(row.muszam, 12, item.job);
        InsertRecord(man_.Biztet(), row);
        if (currency) {
            auto dev = Zero<schema::BIZDEV_Record>();
            std::memcpy(&dev, &row, 13);
            dev.devertek = *currency;
            LedgerListingsPut(dev.dev, 3, "EUR");
            InsertRecord(man_.Bizdev(), dev);
        }
    }

    // Runs the window's listing to its end; the viewer's book, or null when discarded.
    TF1Book6* Run(listings::TListingForm& window)
    {
        // The handler is installed before the click, because a run on the window thread may be
        // over when KartonClick returns. The loop waits for OnRunEnded and for nothing else; tests
        // of a window that refuses to start therefore call KartonClick themselves.
        bool ended = false;
        window.OnRunEnded = [&ended](listings::TListingForm&) { ended = true; };
        window.KartonClick();
        while (!ended)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        return window.Viewer() ? &window.Viewer()->F1Book() : nullptr;
    }

    // The caller gets the window unrun, to set filters and options first. It has no parent: delete
    // it in the test, or leave it to TearDown.
    TFKarton* Card(const char* account)
    {
        auto* window = new TFKarton(nullptr);
        window->fszamla->SetText(QString::fromLatin1(account));
        return window;
    }

    // The sheet saved as xlsx opens back with the same texts and values.
    void ExpectReadsBackFromXlsx(TF1Book6& book, const QString& name)
    {
        // Writes the book into the test installation and reads it into a fresh one. The row counts
        // are asserted first, since the cell by cell comparison runs over the original's rows and
        // columns. Numbers are compared exactly, not within a tolerance, so a value that loses its
        // last digit in the file fails.
        const QString saved = installation_.RootDir() + name + QStringLiteral(".xlsx");
        book.Write(saved, 11);
        TF1Book6 reread;
        reread.Read(saved);
        ASSERT_EQ(reread.LastRow(), book.LastRow());
        for (int row = 1; row <= book.LastRow(); ++row)
            for (int col = 1; col <= book.LastCol(); ++col) {
                SCOPED_TRACE(std::to_string(row) + "," + std::to_string(col));
                EXPECT_EQ(reread.Text(row, col), book.Text(row, col));
                EXPECT_EQ(reread.CellKind(row, col), book.CellKind(row, col));
                EXPECT_EQ(reread.Number(row, col), book.Number(row, col));
            }
    }

    // The first row at or below from whose column holds the text.
    static int FindRow(const TF1Book6& book, int col, const QString& text, int from = 1)
    {
        // Compares the whole trimmed cell, so "31" does not stop at "311". Rows count from 1,
        // which leaves 0 free to mean not found; tests assert a result above 0 before they read
        // the row. Passing the last hit plus one as from continues the search, and a from below
        // the last row gives 0.
        for (int row = from; row <= book.LastRow(); ++row)
            if (book.Text(row, col).trimmed() == text)
                return row;
        return 0;
    }
    // The rows of voucher items (a voucher type in column 1 and a number in column 2).
    static std::vector<int> ListedRows(const TF1Book6& book)
    {
        // Looks below the column head "Típus" for rows with text in both column 2 and column 3;
        // column 1 is not examined. Sum rows are passed over because they do not fill both.
        // Without a head the loop does not start and the result is empty.
        std::vector<int> rows;
        const int head = FindRow(book, 1, QStringLiteral("Típus"));
        for (int row = head + 1; head > 0 && row <= book.LastRow(); ++row)
            if (!book.Text(row, 2).trimmed().isEmpty() && !book.Text(row, 3).trimmed().isEmpty())
                rows.push_back(row);
        return rows;
    }

    TManagerForm* manager_ = nullptr;
    // Copy of the shared company record, taken in SetUp and written back in TearDown.
    TOwnCompanyRecord savedCompany_{};
    // Line number of the item written last. It is raised before use, so the first item gets 1; the
    // AddVoucher helpers set it back to 0 to number each voucher's items from 1.
    uint8_t line_ = 0;
};

// --- Account card -----------------------------------------------------------

TEST_F(ListingTest, CardMergesTheSidesByDateCreditFirstWithSignsAndRunningBalance)
{
    // Traced for account 311: A2 credits 300, balance -300; A1 debits 1000, balance 700; A3 debits
    // -200, shown as 200 credit, balance 500; A4 credits -50, shown as 50 debit, balance 550. A2
    // is inserted after A1, so its place at the top comes from the listing's order and not from
    // the store's.
    AddAccount("311", 2);
    AddAccount("911", 2);
    AddItem({"A1", 3, 10, "311", "911", 1000});
    AddItem({"A2", 3, 10, "911", "311", 300});  // same day, credit side: listed first
    AddItem({"A3", 3, 12, "311", "912", -200}); // negative debit: credit column
    AddItem({"A4", 4, 2, "911", "311", -50});   // negative credit: debit column
    TFKarton* window = Card("311");
    window->CheckGroup->SetChecked(DailyRows, true);
    TF1Book6* book = Run(*window);
    ASSERT_NE(book, nullptr);
    const std::vector<int> rows = ListedRows(*book);
    ASSERT_EQ(rows.size(), 4u);
    const struct {
        const char* number;
        const char* date;
        const char* counter;
        std::optional<double> debit, credit;
        double balance;
    } expected[] = {{"A2", "07.03.10", "911", {}, 300, -300},
                    {"A1", "07.03.10", "911", 1000, {}, 700},
                    {"A3", "07.03.12", "912", {}, 200, 500},
                    {"A4", "07.04.02", "911", 50, {}, 550}};
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(expected[i].number);
        EXPECT_EQ(book->Text(rows[i], 2).trimmed(), QString::fromLatin1(expected[i].number));
        EXPECT_EQ(book->Text(rows[i], 3), QString::fromLatin1(expected[i].date));
        EXPECT_EQ(book->Text(rows[i], 5), QString::fromLatin1(expected[i].counter));
        // An empty optional stands for a cell that must hold no text, which is different from a
        // cell holding 0.
        if (expected[i].debit) {
            EXPECT_DOUBLE_EQ(book->Number(rows[i], 7), *expected[i].debit);
        } else {
            EXPECT_TRUE(book->Text(rows[i], 7).isEmpty());
        }
        if (expected[i].credit) {
            EXPECT_DOUBLE_EQ(book->Number(rows[i], 8), *expected[i].credit);
        }
        EXPECT_DOUBLE_EQ(book->Number(rows[i], 9), expected[i].balance);
    }
    // Two daily rows on 10 March: after the credit item and after the debit item.
    EXPECT_EQ(rows[1], rows[0] + 3);
    // The daily row right below an item carries the balance reached so far: -300 under A2, 700
    // under A1.
    EXPECT_DOUBLE_EQ(book->Number(rows[0] + 1, 9), -300);
    EXPECT_DOUBLE_EQ(book->Number(rows[1] + 1, 9), 700);
    // The March block: the month's sums, then the cumulative ones.
    const int march = FindRow(*book, 1, QStringLiteral("Március összesen"));
    ASSERT_GT(march, 0);
    // March: debit 1000 from A1; credit 500, which is 300 from A2 plus the 200 of A3 after its
    // change of column.
    EXPECT_DOUBLE_EQ(book->Number(march, 7), 1000);
    EXPECT_DOUBLE_EQ(book->Number(march, 8), 500);
    EXPECT_EQ(book->Text(march + 1, 1).trimmed(), QStringLiteral("Halmozott:"));
    const int april = FindRow(*book, 1, QStringLiteral("Április összesen"));
    ASSERT_GT(april, 0);
    // Cumulative to April: debit 1000 + 50 = 1050, credit still 500, balance 550. The cumulative
    // figures stand in the row below the month's sums.
    EXPECT_DOUBLE_EQ(book->Number(april + 1, 7), 1050);
    EXPECT_DOUBLE_EQ(book->Number(april + 1, 9), 550);
}

// Switching the item rows off must not switch off the adding: no voucher row is listed, yet March
// still shows 1000 debit and 400 credit, and the cumulative row below it a balance of 600.
TEST_F(ListingTest, CardWithoutItemRowsKeepsTheSums)
{
    AddAccount("311", 2);
    AddItem({"A1", 3, 10, "311", "911", 1000});
    AddItem({"A2", 3, 11, "911", "311", 400});
    TFKarton* window = Card("311");
    window->CheckGroup->SetChecked(ItemRows, false);
    TF1Book6* book = Run(*window);
    ASSERT_NE(book, nullptr);
    EXPECT_TRUE(ListedRows(*book).empty());
    const int march = FindRow(*book, 1, QStringLiteral("Március összesen"));
    ASSERT_GT(march, 0);
    EXPECT_DOUBLE_EQ(book->Number(march, 7), 1000);
    EXPECT_DOUBLE_EQ(book->Number(march, 8), 400);
    EXPECT_DOUBLE_EQ(book->Number(march + 1, 9), 600);
}

// The two account fields match differently. The card's own account is compared as a whole, so the
// 5000 on 3111 stays out of card 311; the counter-account is a beginning, so 911 takes in 9111 and
// 9112 but not 466. The same counter filter has to hold for the opening balance and for the listed
// rows.
TEST_F(ListingTest, CardHoldsItsOwnAccountOnlyAndTheOpeningMatchesTheCounterAccountByPrefix)
{
    AddAccount("311", 2);
    AddItem({"LONG", 3, 1, "3111", "911", 5000}); // another account beginning with 311
    AddItem({"OP1", 1, 5, "311", "9111", 100});  // before the period, counter 9111 under 911
    AddItem({"OP2", 1, 6, "311", "466", 70});    // before the period, other counter-account
    AddItem({"IN1", 3, 1, "311", "9112", 10});
    AddItem({"IN2", 3, 2, "311", "466", 20});
    TFKarton* window = Card("311");
    window->eszamla->SetText(QStringLiteral("911"));
    // The card starts on 1 February 2007, which puts the two January items into the opening.
    window->dattol->SetDate(PackedDate{20, 7, 2, 1});
    TF1Book6* book = Run(*window);
    ASSERT_NE(book, nullptr);
    const std::vector<int> rows = ListedRows(*book);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(book->Text(rows[0], 2).trimmed(), QStringLiteral("IN1"));
    // The opening holds OP1 (its counter-account begins with 911), not OP2.
    EXPECT_DOUBLE_EQ(book->Number(rows[0], 9), 110);
}

// With konyvelmod on, a class 7 account is looked up in the pair fk3/fk4, so card 711 lists K2
// with counter-account 591. With it off the pair fk1/fk2 counts and the card lists K1. Either way
// exactly one of the two items belongs to the card.
TEST_F(ListingTest, CostAccountsReadTheirOwnSidesUnderTheCostPostingSwitch)
{
    AddAccount("711", 2);
    AddItem({"K1", 3, 1, "711", "911", 100});                     // fk1 side
    AddItem({"K2", 3, 2, "511", "911", 40, 1, "", "", "", "711", "591"}); // fk3 side
    for (const bool apart : {true, false}) {
        SCOPED_TRACE(apart);
        // Sysr() is shared by the tests. The loop ends with the switch off, and ListingTest::SetUp
        // turns it on again for the next one.
        Sysr().konyvelmod = apart;
        TFKarton* window = Card("711");
        TF1Book6* book = Run(*window);
        ASSERT_NE(book, nullptr);
        const std::vector<int> rows = ListedRows(*book);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(book->Text(rows[0], 2).trimmed(), apart ? QStringLiteral("K2") : QStringLiteral("K1"));
        if (apart) {
            EXPECT_EQ(book->Text(rows[0], 5).trimmed(), QStringLiteral("591"));
        }
        delete window;
    }
}

TEST_F(ListingTest, CardRowsShowTheVouchersFilingTextReferenceAndForeignCode)
{
    // Three items on two vouchers, listed by posting date as 57, 58, 57. The third has voucher
    // date 10 March like the first but is posted on the 12th, so the texts of voucher 57 must come
    // back after those of 58 were shown.
    AddAccount("311", 2);
    AddItem({"SZ000057", 3, 10, "311", "911", 100});
    AddItem({"SZ000058", 3, 11, "311", "911", 200});
    // The first voucher again, posted after the second: its own texts.
    AddItem({"SZ000057", 3, 10, "311", "911", 300, 1, "", "", "", "", "", 1, 0, 12});
    for (const char* number : {"SZ000057", "SZ000058"}) {
        auto header = Zero<schema::BIZFEJ_Record>();
        header.btip = 1;
        LedgerListingsPut(header.bszam, 8, number);
        header.bdatum[0] = 7;
        header.bdatum[1] = 3;
        // The eighth character tells the two headers apart: SZ000057 is dated the 10th, SZ000058
        // the 11th. The dates have to equal those of the items, since a header is found by type,
        // number and date.
        header.bdatum[2] = number[7] == '7' ? 10 : 11;
        LedgerListingsPut(header.hszam, 8, number[7] == '7' ? "REF7" : "REF8");
        LedgerListingsPut(header.LBszam, 25, "IDEGEN-7");
        InsertRecord(man_.Bizfej(), header);
    }
    // A company without the process manager's files: no filing texts, no message.
    TFKarton* first = Card("311");
    // Counts the message boxes before the run, so that only boxes the run itself opens would fail
    // the comparison. Column 10 is where the filing text would stand.
    const size_t shown = boxes_.Boxes().size();
    TF1Book6* before = Run(*first);
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(boxes_.Boxes().size(), shown) << LastText().toStdString();
    EXPECT_TRUE(before->Text(ListedRows(*before).at(0), 10).isEmpty());

    CreateCompanyTables(installation_, QStringLiteral("07"), {QStringLiteral("PROTET.BDT"), QStringLiteral("PROFEJ.BDT")});
    // Links voucher type 1 to process 3. The filing text is put together from two records: the
    // filing's number 57 and the name of this process give "57 - Bejövő számlák".
    Sysr().fbtip[1] = 3;
    schema::PROFEJ_Record process{};
    process.azon = 3;
    const QByteArray name = ToCp1250(QStringLiteral("Bejövő számlák"));
    // The name field holds its length in the first byte and then the characters in code page 1250,
    // one byte each. Here the length is 14; UTF-8 bytes would give a greater one.
    process.nev[0] = uint8_t(name.size());
    std::memcpy(process.nev + 1, name.constData(), size_t(name.size()));
    InsertRecord(man_.Profej(), process);
    schema::PROTET_Record filing{};
    filing.azon = 11;
    filing.tipus = 4;
    filing.iktszam = 57;
    // This header is not stored. It exists to build the voucher key, from type, number and date,
    // that ties the filing to voucher 57; voucher 58 gets no filing and must show an empty column
    // 10.
    auto filed = Zero<schema::BIZFEJ_Record>();
    filed.btip = 1;
    LedgerListingsPut(filed.bszam, 8, "SZ000057");
    filed.bdatum[0] = 7;
    filed.bdatum[1] = 3;
    filed.bdatum[2] = 10;
    uint8_t voucherKey[vouchers::kVoucherKeyLength];
    vouchers::VoucherKeyOf(filed, voucherKey);
    std::memcpy(filing.bizkulcs, voucherKey, sizeof voucherKey);
    InsertRecord(man_.Protet(), filing);

    TF1Book6* book = Run(*Card("311"));
    ASSERT_NE(book, nullptr);
    const std::vector<int> rows = ListedRows(*book);
    ASSERT_EQ(rows.size(), 3u);
    // The first and the third row are the same voucher with another one between them, so the texts
    // have to be those of the row's own voucher and cannot be left over from the row above.
    for (const int row : {rows[0], rows[2]}) {
        EXPECT_EQ(book->Text(row, 2).trimmed(), QStringLiteral("SZ000057"));
        EXPECT_EQ(book->Text(row, 6).trimmed(), QStringLiteral("REF7"));
        EXPECT_EQ(book->Text(row, 10), QStringLiteral("57 - Bejövő számlák"));
        EXPECT_EQ(book->Text(row, 11).trimmed(), QStringLiteral("IDEGEN-7"));
    }
    EXPECT_EQ(book->Text(rows[1], 6).trimmed(), QStringLiteral("REF8"));
    EXPECT_TRUE(book->Text(rows[1], 10).isEmpty()) << "a voucher not filed";
    // Set back by hand, because neither SetUp nor TearDown of ListingTest touches this entry of
    // the shared settings.
    Sysr().fbtip[1] = 0;
}

// The number alone does not identify a voucher. The five items have the amounts 1 to 5 in listing
// order, so the debit column also proves the order. The type 2 voucher shares number and date with
// the first one but has no header, and must show a blank reference instead of REF10.
TEST_F(ListingTest, CardRowsTakeTheHeaderOfTheirOwnVoucherByTypeNumberAndDate)
{
    AddAccount("311", 2);
    // One number in three vouchers (type 1 on 10 and 11 March, type 2 on
    // 10 March without a header), each listed again after the others.
    AddItem({"V1", 3, 10, "311", "911", 1, 1});
    AddItem({"V1", 3, 10, "311", "911", 2, 2});
    AddItem({"V1", 3, 11, "311", "911", 3, 1});
    // Posted on the 12th and the 13th, these two repeat the first two vouchers after all the
    // others. A lookup that remembers the last header, or the last miss, has to notice the change
    // each time.
    AddItem({"V1", 3, 10, "311", "911", 4, 1, "", "", "", "", "", 1, 0, 12});
    AddItem({"V1", 3, 10, "311", "911", 5, 2, "", "", "", "", "", 1, 0, 13});
    for (const int day : {10, 11}) {
        auto header = Zero<schema::BIZFEJ_Record>();
        header.btip = 1;
        LedgerListingsPut(header.bszam, 8, "V1");
        header.bdatum[0] = 7;
        header.bdatum[1] = 3;
        header.bdatum[2] = uint8_t(day);
        LedgerListingsPut(header.hszam, 8, day == 10 ? "REF10" : "REF11");
        InsertRecord(man_.Bizfej(), header);
    }
    TF1Book6* book = Run(*Card("311"));
    ASSERT_NE(book, nullptr);
    const std::vector<int> rows = ListedRows(*book);
    ASSERT_EQ(rows.size(), 5u);
    const char* references[] = {"REF10", "", "REF11", "REF10", ""};
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(book->Text(rows[i], 2).trimmed(), QStringLiteral("V1"));
        EXPECT_DOUBLE_EQ(book->Number(rows[i], 7), double(i + 1));
        EXPECT_EQ(book->Text(rows[i], 6).trimmed(), QString::fromLatin1(references[i]));
    }
}

// Checks the job mask, the article field and the currency amounts on the same three items. In a
// mask "_" stands for one character, blank included, and "*" for a run of them: A*12 and A_1_ both
// take AB12 and AC12 but not AB123, while AB1_3 takes AB123 alone.
TEST_F(ListingTest, CardFiltersByJobMaskArticleGroupAndShowsNaNWithoutCurrency)
{
    AddAccount("311", 2);
    // CIKK1 belongs to group GRP by its second group field, so typing GRP into the article field
    // brings J1 and J3. CIKK2 has no article record here and is still found by its own code.
    auto article = Zero<schema::CTORZS_Record>();
    LedgerListingsPut(article.ckod, 8, "CIKK1");
    LedgerListingsPut(article.csop1, 8, "");
    LedgerListingsPut(article.csop2, 8, "GRP");
    LedgerListingsPut(article.csop3, 8, "");
    InsertRecord(man_.Ctorzs(), article);
    // J1 alone gets a currency record, of 3.5; the other two have none.
    AddItem({"J1", 3, 1, "311", "911", 10, 1, "AB12", "CIKK1"}, 3.5);
    AddItem({"J2", 3, 2, "311", "911", 20, 1, "AC12", "CIKK2"});
    AddItem({"J3", 3, 3, "311", "911", 30, 1, "AB123", "CIKK1"});
    const struct {
        const char* mask;
        const char* article;
        bool currency;
        std::vector<QString> numbers;
    } cases[] = {
        {"A*12", "", false, {QStringLiteral("J1"), QStringLiteral("J2")}},
        {"A_1_", "", false, {QStringLiteral("J1"), QStringLiteral("J2")}},
        {"AB1_3", "", false, {QStringLiteral("J3")}},
        {"AB12", "", false, {QStringLiteral("J1")}}, // a short mask asks for blanks
        {"", "GRP", false, {QStringLiteral("J1"), QStringLiteral("J3")}},
        {"", "CIKK2", false, {QStringLiteral("J2")}},
        {"", "", true, {QStringLiteral("J1"), QStringLiteral("J2"), QStringLiteral("J3")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mask) + "/" + c.article);
        TFKarton* window = Card("311");
        window->munkaszamedit->SetText(QString::fromLatin1(c.mask));
        window->cikkedit->SetText(QString::fromLatin1(c.article));
        window->CheckGroup->SetChecked(CurrencyAmounts, c.currency);
        TF1Book6* book = Run(*window);
        ASSERT_NE(book, nullptr);
        std::vector<QString> numbers;
        for (int row : ListedRows(*book))
            numbers.push_back(book->Text(row, 2).trimmed());
        EXPECT_EQ(numbers, c.numbers);
        // With currency amounts on, an item without a currency record shows the text NaN, and the
        // running balance passes over it: after J2 and J3 it is still the 3.5 of J1.
        if (c.currency) {
            const std::vector<int> rows = ListedRows(*book);
            EXPECT_DOUBLE_EQ(book->Number(rows[0], 7), 3.5);
            EXPECT_EQ(book->Text(rows[1], 7), QStringLiteral("NaN"));
            EXPECT_DOUBLE_EQ(book->Number(rows[2], 9), 3.5);
        }
        delete window;
    }
}

// A collector in the partner field stands for the partners below it, through more than one level.
// GY01 brings G1 by P1's first collector, G2 because P2 names GY02 and GY02 belongs to GY01, and
// G4 booked on GY01 itself. GY02 brings G2 alone, and P3 names no collector.
TEST_F(ListingTest, CardFiltersByPartnerCollectorAndTheManagersVoucherTypes)
{
    AddAccount("311", 2);
    // Collectors carry the collector bit; GY02 belongs to GY01; P1 names GY01
    // first, P2 names GY02 second.
    const struct {
        const char* code;
        const char* first;
        const char* second;
        uint8_t kind;
    } partners[] = {{"GY01", "", "", 0x02}, {"GY02", "GY01", "", 0x02}, {"P1", "GY01", "", 0}, {"P2", "", "GY02", 0},
                    {"P3", "", "", 0}};
    for (const auto& p : partners) {
        auto partner = Zero<schema::UGYFEL_Record>();
        LedgerListingsPut(partner.kod, 6, p.code);
        LedgerListingsPut(partner.nev, 40, "Partner");
        LedgerListingsPut(partner.gy1, 6, p.first);
        LedgerListingsPut(partner.gy2, 6, p.second);
        partner.kapcs = p.kind;
        partner.ervenyes = 1;
        InsertRecord(man_.Ugyfel(), partner);
    }
    AddItem({"G1", 3, 1, "311", "911", 10, 1, "", "", "P1"});
    AddItem({"G2", 3, 2, "311", "911", 20, 1, "", "", "P2"});
    AddItem({"G3", 3, 3, "311", "911", 30, 1, "", "", "P3"});
    AddItem({"G4", 3, 4, "311", "911", 40, 1, "", "", "GY01"});
    AddItem({"T1", 3, 5, "311", "911", 50, 14, "", "", "P3"}); // a planning voucher
    // The three states of the manager's switch select by voucher type: unchecked leaves the type
    // 14 voucher T1 out, checked lists it beside the others, and partially checked lists it alone.
    const struct {
        const char* partner;
        Qt::CheckState types; // the manager's "tervezési" switch
        std::vector<QString> numbers;
    } cases[] = {
        {"GY01", Qt::Unchecked, {QStringLiteral("G1"), QStringLiteral("G2"), QStringLiteral("G4")}},
        {"GY02", Qt::Unchecked, {QStringLiteral("G2")}},
        {"P3", Qt::Unchecked, {QStringLiteral("G3")}},
        {"P3", Qt::Checked, {QStringLiteral("G3"), QStringLiteral("T1")}},
        {"", Qt::PartiallyChecked, {QStringLiteral("T1")}},
        {"", Qt::Unchecked, {QStringLiteral("G1"), QStringLiteral("G2"), QStringLiteral("G3"), QStringLiteral("G4")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.partner) + "/" + std::to_string(int(c.types)));
        manager_->ChkTerv->setCheckState(c.types);
        TFKarton* window = Card("311");
        window->partneredit->SetText(QString::fromLatin1(c.partner));
        TF1Book6* book = Run(*window);
        ASSERT_NE(book, nullptr);
        std::vector<QString> numbers;
        for (int row : ListedRows(*book))
            numbers.push_back(book->Text(row, 2).trimmed());
        EXPECT_EQ(numbers, c.numbers);
        delete window;
    }
    manager_->ChkTerv->setCheckState(Qt::Unchecked);
}

// The account of the card must be an existing posting account: blank and unknown codes get the
// same message, and the collector 31 gets its own. The counter-account is a filter, so there a
// blank field and a collector are accepted.
TEST_F(ListingTest, CardAccountFieldRefusesBlankAndCollectorAccounts)
{
    AddAccount("31", 0);
    AddAccount("311", 2);
    TFKarton window(nullptr);
    // An empty text means the field is accepted. A refusal has to return false and open exactly
    // one box.
    const struct {
        const char* account;
        bool counter;
        QString text;
    } cases[] = {
        {"", false, QStringLiteral("A főkönyvi számla hiányzik a törzsből")},
        {"399", false, QStringLiteral("A főkönyvi számla hiányzik a törzsből")},
        {"31", false, QStringLiteral("Gyűjtő számlát nem lehet kiválasztani")},
        {"311", false, QString()},
        {"31", true, QString()},
        {"", true, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.account);
        const size_t shown = boxes_.Boxes().size();
        TSuperIO* field = c.counter ? window.eszamla : window.fszamla;
        field->SetText(QString::fromLatin1(c.account));
        const bool accepted = c.counter ? window.eszamlaXExit() : window.fszamlaXExit();
        EXPECT_EQ(accepted, c.text.isEmpty());
        EXPECT_EQ(boxes_.Boxes().size(), shown + (c.text.isEmpty() ? 0 : 1));
        if (!c.text.isEmpty()) {
            EXPECT_TRUE(LastText().startsWith(c.text)) << LastText().toStdString();
        }
    }
}

// Opens the list from one field after another and takes the highlighted row. The partner and job
// records go in beforehand, because the lists read the stored tables. The test works on a real,
// active window, since which list opens depends on the field entered last.
TEST_F(ListingTest, EachCodeFieldOpensItsListAtTheTypedCodeAndTakesTheChoice)
{
    AddAccount("311", 2);
    AddAccount("312", 2);
    for (const char* code : {"P00001", "P00002", "P00003"}) {
        auto partner = Zero<schema::UGYFEL_Record>();
        LedgerListingsPut(partner.kod, 6, code);
        LedgerListingsPut(partner.nev, 40, "Partner");
        partner.ervenyes = 1;
        InsertRecord(man_.Ugyfel(), partner);
    }
    for (const char* code : {"M1", "M2"}) {
        auto job = Zero<schema::MUSZAM_Record>();
        LedgerListingsPut(job.kod, 12, code);
        LedgerListingsPut(job.nev, 40, "Munka");
        job.stat = 1;
        InsertRecord(man_.Muszam(), job);
    }
    TFKarton window(nullptr);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The list that opens, chosen with "&Rendben" on its highlighted row.
    auto choose = [&](TSuperIO* field, const char* typed) {
        // A step that fails returns a short text in place of a code, so the comparison below
        // reports which step it was: the field not entered, no list opened, or the focus ended
        // elsewhere.
        field->SetText(QString::fromLatin1(typed));
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        // The last choice's field takes the focus first.
        QCoreApplication::processEvents();
        field->Activate();
        QCoreApplication::processEvents();
        if (SIOLastName() != field->objectName())
            return QStringLiteral("not entered");
        // The windows open before the click are noted, so the list is recognized as the visible
        // top-level window that was not there. If that finds nothing, the list is sought among the
        // children of the form that stand in another visible window.
        const QWidgetList before = QApplication::topLevelWidgets();
        window.BtnListaClick();
        TBlstd* list = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && top != &window && !before.contains(top))
                list = top->findChild<TBlstd*>();
        if (list == nullptr)
            for (TBlstd* candidate : window.findChildren<TBlstd*>())
                if (candidate->window()->isVisible() && candidate->window() != &window)
                    list = candidate;
        if (list == nullptr)
            return QStringLiteral("no list");
        list->ButtonRendben->click();
        // The activation is sent straight to the form, so that taking over the choice does not
        // depend on when the window system activates it again.
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(&window, &activate);
        QCoreApplication::processEvents();
        if (SIOLastName() != field->objectName())
            return QStringLiteral("focus elsewhere");
        return field->Text();
    };
    // The account first: a blank account field keeps the focus. Each list
    // starts at the first code not below the typed text.
    EXPECT_EQ(choose(window.fszamla, "31"), QStringLiteral("311"));
    EXPECT_EQ(choose(window.partneredit, "P00002"), QStringLiteral("P00002"));
    EXPECT_EQ(choose(window.partneredit, "P0000"), QStringLiteral("P00001"));
    EXPECT_EQ(choose(window.munkaszamedit, "M2"), QStringLiteral("M2"));
    EXPECT_EQ(choose(window.eszamla, "3115"), QStringLiteral("312"));
    EXPECT_EQ(window.fszamla->Text(), QStringLiteral("311")) << "the counter-account's choice goes to its own field";
}

// --- The run frame ------------------------------------------------------------

TEST_F(ListingTest, PardonDuringARunDiscardsTheSheetAndKeepsTheWindow)
{
    AddAccount("311", 2);
    for (int day = 1; day <= 20; ++day)
        AddItem({"P", 3, day, "311", "911", 10});
    // Esc on the window, Alt+P and a click on "&Pardon", as the user stops a run.
    for (const char* stop : {"Esc", "Alt+P", "Pardon"}) {
        SCOPED_TRACE(stop);
        // The pointer is guarded because the test must be able to tell a kept window from a
        // deleted one.
        QPointer<TFKarton> window = Card("311");
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        bool ended = false;
        window->OnRunEnded = [&ended](listings::TListingForm&) { ended = true; };
        QTest::keyClick(window->Karton, Qt::Key_Space);
        // The run goes on in the background after the key press, so its state can be read here:
        // the stop button is enabled and the start button disabled while it lasts.
        ASSERT_TRUE(window->Running());
        EXPECT_EQ(window->Viewer()->windowTitle(), QStringLiteral("Főkönyvi karton listázó"));
        EXPECT_TRUE(window->BtnPardon->isEnabled());
        EXPECT_FALSE(window->Karton->isEnabled());
        // Compared as string_view, because == on two char pointers would compare addresses and not
        // the texts.
        if (stop == std::string_view("Esc"))
            QTest::keyClick(window, Qt::Key_Escape);
        else if (stop == std::string_view("Alt+P"))
            QTest::keyClick(window, Qt::Key_P, Qt::AltModifier);
        else
            QTest::mouseClick(window->BtnPardon, Qt::LeftButton);
        while (!ended)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        EXPECT_EQ(window->Result(), listings::Stopped);
        EXPECT_EQ(window->Viewer(), nullptr);
        // Deferred deletions are not carried out by the processEvents calls above, so they are
        // forced here. A window that had been scheduled for deletion would be gone now and the
        // next line would notice it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(window.isNull());
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(window->Karton->isEnabled());
        // The next run starts afresh and finishes.
        ASSERT_NE(Run(*window), nullptr);
        // All 20 items are listed again, so nothing of the stopped run is missing from the second
        // sheet or doubled in it.
        EXPECT_EQ(ListedRows(window->Viewer()->F1Book()).size(), 20u);
        delete window.data();
    }
}

// Closing in mid-run must not delete the window under the running work. It is still there after
// close(), the run ends with WindowClosed and without a viewer, and only then does the deferred
// deletion take the window.
TEST_F(ListingTest, ClosingTheWindowDuringARunClosesItAfterTheRun)
{
    AddAccount("311", 2);
    for (int day = 1; day <= 20; ++day)
        AddItem({"P", 3, day, "311", "911", 10});
    QPointer<TFKarton> window = Card("311");
    window->show();
    bool ended = false;
    window->OnRunEnded = [&ended](listings::TListingForm&) { ended = true; };
    window->KartonClick();
    window->close();
    EXPECT_FALSE(window.isNull());
    while (!ended)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    // The result is read before the deferred deletions are sent, because the window no longer
    // exists after them.
    EXPECT_EQ(window->Result(), listings::WindowClosed);
    EXPECT_EQ(window->Viewer(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

TEST_F(ListingTest, TheWindowThreadRunGivesTheSameSheetAndSavesAsXlsx)
{
    AddAccount("311", 2);
    AddItem({"A1", 3, 10, "311", "911", 1234.5});
    AddItem({"A2", 4, 11, "911", "311", 400});
    // The background window stays undeleted on purpose: first points into its viewer, and the
    // comparison at the end still reads it.
    TFKarton* background = Card("311");
    TF1Book6* first = Run(*background);
    ASSERT_NE(first, nullptr);
    // The same card again with the background switch off. ChkBgList is read from the manager
    // window, so it has to change before the second run starts.
    manager_->ChkBgList->setChecked(false);
    TFKarton* here = Card("311");
    TF1Book6* second = Run(*here);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(here->Result(), listings::Finished);
    ASSERT_EQ(first->LastRow(), second->LastRow());
    ExpectReadsBackFromXlsx(*second, QStringLiteral("card"));
    // The page head tells the time of the run, to the second: the two runs
    // may differ there.
    const QRegularExpression timeOfDay(QStringLiteral("\\d\\d:\\d\\d:\\d\\d"));
    for (int row = 1; row <= first->LastRow(); ++row)
        for (int col = 1; col <= 12; ++col) {
            // Leaves out a cell only if it stands in the first three rows and holds a time of day.
            // A difference in any other cell of the twelve columns fails.
            if (row <= 3 && second->Text(row, col).contains(timeOfDay))
                continue;
            EXPECT_EQ(first->Text(row, col), second->Text(row, col)) << row << "," << col;
        }
}

// Guards the speed of a long run. If the bar repainted for each record, the 3000 items would cause
// thousands of paint events; handing the position over once in 1024 records keeps them to a
// handful.
TEST_F(ListingTest, TheProgressBarPaintsOncePerHandOverNotPerRecord)
{
    // On the window thread, where the run waits for every paint of the bar.
    AddAccount("311", 2);
    constexpr int kItems = 3000;
    // The number differs for each item, B00000 to B02999, because the eight-bit line counter wraps
    // many times here. 1 + i % 28 keeps the day between 1 and 28, valid in March.
    for (int i = 0; i < kItems; ++i) {
        char number[9];
        std::snprintf(number, sizeof number, "B%05d", i);
        AddItem({number, 3, 1 + i % 28, "311", "911", 1});
    }
    manager_->ChkBgList->setChecked(false);
    QPointer<TFKarton> window = Card("311");
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // Counts paint events as they pass and returns false, so that the bar still receives them.
    struct TPaintCount : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            paints += event->type() == QEvent::Paint;
            return false;
        }
    } count;
    // The filter sits on the viewport, because a scroll area gets its paint events there and not
    // on the widget itself.
    window->ProcessBar->Progress()->viewport()->installEventFilter(&count);
    TF1Book6* book = Run(*window);
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(ListedRows(*book).size(), size_t(kItems));
    // Three hand-overs (the 1st, 1025th and 2049th record) and the reset.
    EXPECT_GT(count.paints, 0);
    // Three hand-overs and the reset make about four paints. The limit of 20 leaves room for
    // repaints the window system asks for, and is still far below one per record.
    EXPECT_LT(count.paints, 20);
    window->ProcessBar->Progress()->viewport()->removeEventFilter(&count);
    delete window.data();
}

// --- Trial balance --------------------------------------------------------------

class TrialBalanceTest : public ListingTest {
protected:
    // Sets all three options explicitly, so that the result does not rest on the window's
    // defaults. In the sheet it returns the tests read the account code in column 8, debit in 10,
    // credit in 11 and balance in 12.
    TF1Book6* RunTrial(bool zeroTurnover = true, bool withoutResultClosing = false, bool withoutBalanceClosing = false)
    {
        auto* window = new TFkvMerleg(nullptr);
        window->CheckGroup->SetChecked(ZeroTurnover, zeroTurnover);
        window->CheckGroup->SetChecked(WithoutResultClosing, withoutResultClosing);
        window->CheckGroup->SetChecked(WithoutBalanceClosing, withoutBalanceClosing);
        window_ = window;
        return Run(*window);
    }
    TFkvMerleg* window_ = nullptr;
};

// A collector stays open as long as the next account begins with its code, trailing blanks not
// counted: 3111 lies under 31, 32 does not. An account shorter than the level, such as 31 after
// 311, closes it too. Codes are passed with their full eight characters, as the records hold them.
TEST(CollectorEnds, ClosesALevelWhenTheAccountDoesNotLieUnderIt)
{
    const struct {
        const char* level;
        const char* account;
        bool ends;
    } cases[] = {
        {"31      ", "311     ", false}, {"31      ", "3111    ", false}, {"31      ", "32      ", true},
        {"3       ", "4       ", true},  {"311     ", "31      ", true},  {"311     ", "3       ", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CollectorEnds(QByteArrayView(c.level, 8), QByteArrayView(c.account, 8)), c.ends)
            << c.level << " / " << c.account;
}

// Three postings, one of them within the listed classes. T2 moves 01 and 61, T3 adds the cost pair
// 711 and 61; classes 0, 6 and 7 do not appear in this listing, so neither their accounts nor
// their amounts may show up in the totals.
TEST_F(TrialBalanceTest, ListsClassesOneToFiveEightAndNineWithCollectorsAndTotals)
{
    AddAccount("0", 0);
    AddAccount("01", 2);
    AddAccount("3", 0);
    AddAccount("31", 0);
    AddAccount("311", 2);
    AddAccount("312", 2);
    AddAccount("6", 0);
    AddAccount("61", 2);
    AddAccount("711", 2);
    AddAccount("9", 0);
    AddAccount("91", 0);
    AddAccount("911", 2);
    AddItem({"T1", 3, 1, "311", "911", 1000});
    AddItem({"T2", 3, 2, "01", "61", 77});
    AddItem({"T3", 3, 3, "711", "61", 55, 1, "", "", "", "711", "61"});
    // Run with the zero turnover option off, which is what drops account 312.
    TF1Book6* book = RunTrial(false);
    ASSERT_NE(book, nullptr);
    for (const char* never : {"01", "61", "711"})
        EXPECT_EQ(FindRow(*book, 8, QString::fromLatin1(never)), 0) << never;
    const int account = FindRow(*book, 8, QStringLiteral("311"));
    ASSERT_GT(account, 0);
    // T1 and T3 are both checked through this row: 311 has 1000 debit and no credit, so the
    // balance column repeats 1000.
    EXPECT_DOUBLE_EQ(book->Number(account, 10), 1000);
    EXPECT_DOUBLE_EQ(book->Number(account, 12), 1000);
    // No turnover: 312 is left out, its collector keeps heading and total.
    EXPECT_EQ(FindRow(*book, 8, QStringLiteral("312")), 0);
    EXPECT_GT(FindRow(*book, 2, QStringLiteral("31 Számla 31")), 0);
    const int collector = FindRow(*book, 8, QStringLiteral("31"));
    ASSERT_GT(collector, account);
    EXPECT_DOUBLE_EQ(book->Number(collector, 10), 1000);
    // One-character collectors have a heading but no total row.
    EXPECT_GT(FindRow(*book, 1, QStringLiteral("3 Számla 3")), 0);
    EXPECT_EQ(FindRow(*book, 8, QStringLiteral("3")), 0);
    EXPECT_DOUBLE_EQ(book->Number(FindRow(*book, 8, QStringLiteral("911")), 11), 1000);
    // Summary: the balance-sheet total and the profit-and-loss total.
    const int balanceSheet = FindRow(*book, 1, QStringLiteral("Mérleg összesen:"));
    const int result = FindRow(*book, 1, QStringLiteral("Eredmény összesen:"));
    ASSERT_GT(balanceSheet, 0);
    ASSERT_GT(result, balanceSheet);
    EXPECT_DOUBLE_EQ(book->Number(balanceSheet, 10), 1000);
    EXPECT_DOUBLE_EQ(book->Number(result, 11), 1000);
    // Balance is debit less credit: 0 - 1000 for the single result account 911.
    EXPECT_DOUBLE_EQ(book->Number(result, 12), -1000);
    // Counts the class total rows of the summary: classes 1 to 5 before the balance-sheet total
    // and 8 and 9 before the result total, seven in all, including classes without any turnover.
    int classRows = 0;
    for (int row = balanceSheet - 8; row <= result; ++row)
        classRows += book->Text(row, 2).trimmed() == QStringLiteral("számlaosztály összesen") ? 1 : 0;
    EXPECT_EQ(classRows, 7);

    ExpectReadsBackFromXlsx(*book, QStringLiteral("trial"));

    // The same data with the option on: 312 now has its row although nothing was posted to it.
    TF1Book6* withZero = RunTrial(true);
    EXPECT_GT(FindRow(*withZero, 8, QStringLiteral("312")), 0);
}

// The voucher number marks a closing voucher: ezaro1 goes with the result closing switch and
// zaras1 with the balance closing switch, both dated on the year's last day. The amounts 100, 20
// and 3 make each combination recognizable: 123, 103 without the first, 120 without the second,
// 100 without both.
TEST_F(TrialBalanceTest, TheClosingVoucherSwitchesLeaveTheirItemsOut)
{
    AddAccount("311", 2);
    AddAccount("911", 2);
    AddItem({"NORMAL", 3, 1, "311", "911", 100});
    AddItem({"ezaro1", 12, 31, "311", "911", 20});
    AddItem({"zaras1", 12, 31, "311", "911", 3});
    const struct {
        bool result, balance;
        double debit;
    } cases[] = {{false, false, 123}, {true, false, 103}, {false, true, 120}, {true, true, 100}};
    for (const auto& c : cases) {
        TF1Book6* book = RunTrial(true, c.result, c.balance);
        ASSERT_NE(book, nullptr);
        EXPECT_DOUBLE_EQ(book->Number(FindRow(*book, 8, QStringLiteral("311")), 10), c.debit);
    }
}

// Eight collectors, each lying under the one before, and no posting account below them. The run
// stops with its message and writes no summary, but unlike a run stopped by the user it keeps its
// viewer, so the book is not null.
TEST_F(TrialBalanceTest, EightNestedCollectorsStopTheRun)
{
    for (const char* code : {"1", "11", "111", "1111", "11111", "111111", "1111111", "11111111"})
        AddAccount(code, 0);
    TF1Book6* book = RunTrial();
    ASSERT_NE(book, nullptr);
    EXPECT_TRUE(LastText().startsWith(QStringLiteral("Gyüjtőszámla van a rendszerben analitika nélkül"))) << LastText().toStdString();
    EXPECT_EQ(FindRow(*book, 1, QStringLiteral("Mérleg összesen:")), 0);
}

// Open collector levels are state that outlives a stopped run if the window does not clear it. The
// sheet of a window that was stopped and run again is compared with that of a fresh window, cell
// by cell.
TEST_F(TrialBalanceTest, ARunAfterPardonStartsWithNoOpenLevel)
{
    // Three-character codes become posting accounts (kind 2), the shorter ones collectors (kind
    // 0).
    for (const char* code : {"3", "31", "311", "312", "9", "91", "911"})
        AddAccount(code, std::strlen(code) == 3 ? 2 : 0);
    for (int day = 1; day <= 20; ++day)
        AddItem({"P", 3, day, day % 2 ? "311" : "312", "911", 10.0 * day});
    auto* fresh = new TFkvMerleg(nullptr);
    TF1Book6* expected = Run(*fresh);
    ASSERT_NE(expected, nullptr);

    QPointer<TFkvMerleg> window = new TFkvMerleg(nullptr);
    bool ended = false;
    window->OnRunEnded = [&ended](listings::TListingForm&) { ended = true; };
    window->KartonClick();
    ASSERT_TRUE(window->Running());
    window->BtnPardonClick();
    while (!ended)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    EXPECT_EQ(window->Result(), listings::Stopped);
    EXPECT_EQ(window->Viewer(), nullptr);
    TF1Book6* again = Run(*window);
    ASSERT_NE(again, nullptr);
    // The same sheet as a run that was never stopped: every collector opens
    // once, at its place, and the totals hold this run's items only.
    ASSERT_EQ(again->LastRow(), expected->LastRow());
    const QRegularExpression timeOfDay(QStringLiteral("\\d\\d:\\d\\d:\\d\\d"));
    for (int row = 1; row <= expected->LastRow(); ++row)
        for (int col = 1; col <= 12; ++col) {
            if (row <= 3 && expected->Text(row, col).contains(timeOfDay))
                continue;
            EXPECT_EQ(again->Text(row, col), expected->Text(row, col)) << row << "," << col;
        }
    // Odd days go to 311: 10 * (1 + 3 + ... + 19) = 1000. Even days go to 312: 10 * (2 + 4 + ... +
    // 20) = 1100. Collector 31 holds both, 2100; items left from the stopped run would make it
    // more.
    EXPECT_DOUBLE_EQ(again->Number(FindRow(*again, 8, QStringLiteral("31")), 10), 2100);
}

} // namespace

// --- Report tables and the report generator ----------------------------------------

namespace reports {

// Base of the report tests. SetUp stores five items that the expected values below are computed
// from, WriteTable() writes the report's definition, Window() sets the ranges and Values() runs
// the window and returns the computed lines.
class ReportTest : public ListingTest {
protected:
    void SetUp() override
    {
        ListingTest::SetUp();
        QFile shipped(QStringLiteral(UGYV_INSTALLATION_DATA) + QStringLiteral("FKV26.HUN"));
        ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
        const QByteArray bytes = shipped.readAll();
        installation_.WriteFile(installation_.ProgramDir() + QStringLiteral("FKV26.") + Sysr().nyelv, bytes);
        for (const char* code : {"381", "382", "383", "311"})
            AddAccount(code, 2);
        // Balances within the default range from 1 February: 381 has 1000, 382 has 200 - 70 = 130,
        // 383 has -50. R4 adds 300 to 381 when a formula counts from the start of the year, and R5
        // is the one item here with a partner.
        AddItem({"R1", 3, 10, "381", "311", 1000});
        AddItem({"R2", 3, 11, "382", "311", 200});
        AddItem({"R3", 3, 12, "311", "383", 50});
        AddItem({"R4", 1, 15, "381", "311", 300}); // before the range
        AddItem({"R5", 4, 1, "311", "382", 70, 1, "", "", "VEVO01"});
    }

    // The definition always starts with a title, a "=" line and the heading A, so the first body
    // line belongs to group A and "1 ..." becomes A1. Lines in messages are counted from 0, which
    // makes the first body line number 3. The file is written in code page 1250 with CR LF.
    void WriteTable(const QStringList& body, const QString& title = QStringLiteral("Próba jelentés"))
    {
        QStringList lines{title, QStringLiteral("="), QStringLiteral("A Első csoport")};
        lines += body;
        QByteArray bytes;
        for (const QString& line : lines)
            bytes += ToCp1250(line) + "\r\n";
        installation_.WriteFile(installation_.CompanyDir() + QStringLiteral("PROBA.TAB"), bytes);
    }

    // Adds each range as a user would, through the two date fields and the button, so a range the
    // window refuses is missing from Ranges(). The default range, 1 February to 31 December 2007,
    // leaves out the January item R4.
    TJelentForm* Window(const std::vector<TReportRange>& ranges = {{PackedDate{20, 7, 2, 1}, PackedDate{20, 7, 12, 31}}})
    {
        auto* window = new TJelentForm(nullptr);
        for (const TReportRange& range : ranges) {
            window->SioTol->SetDate(range.from);
            window->SioIg->SetDate(range.to);
            window->BtnUjClick();
        }
        return window;
    }

    // The values of the first range by line code, after a run through the window.
    std::map<QString, double> Values(TJelentForm& window, TF1Book6** book = nullptr)
    {
        // The sheet is handed out even when it is null, so the caller can assert on it. A
        // discarded run or a generator without results gives an empty map.
        TF1Book6* sheet = Run(window);
        if (book)
            *book = sheet;
        std::map<QString, double> values;
        auto* generator = dynamic_cast<TReportGenerator*>(window.LastWork());
        if (sheet == nullptr || generator == nullptr || generator->Results().empty())
            return values;
        // Line numbers start at 1; entries without one, such as headings, are skipped. front() is
        // the first range, so later ranges have to be read from the sheet.
        for (const TReportLine& line : generator->Results().front())
            if (line.number > 0)
                values[line.Code()] = line.value;
        return values;
    }
};

// Traced: A1 = 1000 + 130 + 50 = 1180, since subtracting the -50 of 383 adds it. A5 = 1180 * 6 : 3
// = 2360, reading B2 and B3 that stand further down. A6 = 1000 * 6. A7 counts debits from the
// year's start, 1000 + 300. A8 takes credits of the 38 accounts for VEVO01, 70. A10 = 1180 + 5.
TEST_F(ReportTest, FormulasCombineAccountTotalsConstantsAndLines)
{
    WriteTable({QStringLiteral("1 Összeg=381+382-383"), QStringLiteral("2 Negált=-381"),
                QStringLiteral("3 Állandó előbb=#100+381"), QStringLiteral("4 Állandó után=381*#100"),
                QStringLiteral("5 Szorzat=A1*B2:B3"), QStringLiteral("6 Számla szorozva=381*B2"),
                QStringLiteral("7 Évelejétől tartozik=381/T/D"), QStringLiteral("8 Partner követel=38/K/UVEVO01"),
                QStringLiteral("9 ?Rejtett=#5"), QStringLiteral("10 @Összesen=A1+A9"),
                QStringLiteral("11 Szóköz= 381"), QStringLiteral("B Második"), QStringLiteral("2 Hat=#6"),
                QStringLiteral("3 Három=#3")});
    TJelentForm* window = Window();
    TF1Book6* book = nullptr;
    std::map<QString, double> values = Values(*window, &book);
    ASSERT_NE(book, nullptr);
    // 381: 1000 in the range; 382: 200 - 70; 383: -50.
    const std::map<QString, double> expected = {
        {QStringLiteral("A1"), 1180},  {QStringLiteral("A2"), -1000}, {QStringLiteral("A3"), 1100},
        {QStringLiteral("A4"), 1100},  {QStringLiteral("A5"), 2360},  {QStringLiteral("A6"), 6000},
        {QStringLiteral("A7"), 1300},  {QStringLiteral("A8"), 70},    {QStringLiteral("A9"), 5},
        {QStringLiteral("A10"), 1185}, {QStringLiteral("A11"), 0},    {QStringLiteral("B2"), 6},
        {QStringLiteral("B3"), 3}};
    for (const auto& [code, value] : expected)
        EXPECT_DOUBLE_EQ(values[code], value) << code.toStdString();
    // "?" lines are not printed; "@" lines without the "@".
    EXPECT_EQ(FindRow(*book, 2, QStringLiteral("?Rejtett")), 0);
    EXPECT_EQ(FindRow(*book, 2, QStringLiteral("Rejtett")), 0);
    const int total = FindRow(*book, 2, QStringLiteral("Összesen"));
    ASSERT_GT(total, 0);
    EXPECT_DOUBLE_EQ(book->Number(total, 3), 1185);
    ExpectReadsBackFromXlsx(*book, QStringLiteral("report"));
}

// The same table is run with both settings of the filter choice, which decides whether an element
// must equal the field or may be its beginning. Partner P1 gives 10 exactly and 10 + 20 = 30 by
// group, as P12 begins with P1; article group G1 gives 0 exactly and 40 by group, as C2 is in G10.
TEST_F(ReportTest, ElementFiltersExactOrByGroupAndTheFormulaColumn)
{
    AddAccount("391", 2);
    auto article = Zero<schema::CTORZS_Record>();
    LedgerListingsPut(article.ckod, 8, "C2");
    LedgerListingsPut(article.csop1, 8, "G10");
    LedgerListingsPut(article.csop2, 8, "");
    LedgerListingsPut(article.csop3, 8, "");
    InsertRecord(man_.Ctorzs(), article);
    AddItem({"F1", 3, 1, "391", "311", 10, 1, "AB1", "C1", "P1", "", "", 1, 5});
    AddItem({"F2", 3, 2, "391", "466", 20, 1, "", "", "P12"});
    AddItem({"F3", 3, 3, "391", "311", 40, 1, "", "C2", "", "", "", 1, 6});
    // Type 9 is left out by the qualifier /S: 10 + 20 + 40 = 70 instead of 150.
    AddItem({"F4", 3, 4, "391", "311", 80, 9}); // a reversal
    WriteTable({QStringLiteral("1 Partner=391/T/UP1"), QStringLiteral("2 Ellenszámla=391/T/E466"),
                QStringLiteral("3 Mozgás=391/T/O5"), QStringLiteral("4 Sztornó nélkül=391/T/S"),
                QStringLiteral("5 Munkaszám=391/T/MAB_"), QStringLiteral("6 Cikkcsoport=391/T/CG1"),
                QStringLiteral("7 Cikk=391/T/CC1")});
    const struct {
        const char* line;
        double exact, byGroup;
    } cases[] = {{"A1", 10, 30}, {"A2", 20, 20}, {"A3", 10, 10}, {"A4", 70, 70},
                 {"A5", 10, 10}, {"A6", 0, 40},  {"A7", 10, 10}};
    for (const bool exact : {true, false}) {
        SCOPED_TRACE(exact ? "Pontos szűrés" : "Csoportos szűrés");
        TJelentForm* window = Window();
        // Item 0 is the exact filter, item 1 the filter by group.
        window->RadioGroup->SetItemIndex(exact ? 0 : 1);
        window->CheckGroup->SetChecked(FormulaTexts, true);
        TF1Book6* book = nullptr;
        std::map<QString, double> values = Values(*window, &book);
        ASSERT_NE(book, nullptr);
        for (const auto& c : cases)
            EXPECT_DOUBLE_EQ(values[QString::fromLatin1(c.line)], exact ? c.exact : c.byGroup) << c.line;
        // "Algoritmus": each line's formula beside its values.
        const int partner = FindRow(*book, 2, QStringLiteral("Partner"));
        ASSERT_GT(partner, 0);
        // With one range the values stand in column 3 and the formula text follows in column 4.
        EXPECT_EQ(book->Text(partner, 4), QStringLiteral("391/T/UP1"));
        delete window;
    }
}

TEST_F(ReportTest, ALetteredAccountIsAnAccountOnlyWhenTheChartHoldsIt)
{
    WriteTable({QStringLiteral("1 Betűs=&T12"), QStringLiteral("T Tizenkettes"), QStringLiteral("12 Kilenc=#9")});
    AddItem({"L1", 3, 5, "T12", "311", 5});
    TJelentForm* first = Window();
    EXPECT_DOUBLE_EQ(Values(*first)[QStringLiteral("A1")], 9);
    AddAccount("T12", 2);
    TJelentForm* second = Window();
    EXPECT_DOUBLE_EQ(Values(*second)[QStringLiteral("A1")], 5);
}

// A faulty table is refused when the run is started: one box with the exact text, and no run. The
// message about a qualifier repeats the formula from the faulty place on, as in /Q5+382, and
// qualifiers are case-sensitive, so /t is unknown. The first case is the counterexample: a line
// beginning with a letter is a heading even with a formula behind it.
TEST_F(ReportTest, MalformedTablesStopWithTheirMessageAndNoRun)
{
    const struct {
        QStringList body;
        QString text;
    } cases[] = {
        {{QStringLiteral("1 Jó=381"), QStringLiteral("x Rossz=381")}, QStringLiteral("A Rossz")}, // a heading, fine
        {{QStringLiteral("1 Jó=381"), QStringLiteral("0 Nulla=381")},
         QStringLiteral("Hiányzó sorszám a táblázat sorában: 4")},
        {{QStringLiteral("=381")}, QStringLiteral("Hiányzó sorszám a táblázat sorában: 3")},
        {{QStringLiteral("1 Ismeretlen=381/Q5+382")}, QStringLiteral("Ismeretlen minősítő a képletben: /Q5+382")},
        {{QStringLiteral("1 Kisbetű=381/t")}, QStringLiteral("Ismeretlen minősítő a képletben: /t")},
        {{QStringLiteral("1 Rossz hivatkozás=A1x")}, QStringLiteral("Ismeretlen minősítő a képletben: A1x")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        WriteTable(c.body);
        TJelentForm* window = Window();
        const size_t shown = boxes_.Boxes().size();
        // Clicked directly, because Run() would wait for the end of a run that does not start.
        window->KartonClick();
        if (c.text == QStringLiteral("A Rossz")) {
            while (window->Running())
                QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
            EXPECT_NE(window->Viewer(), nullptr);
        } else {
            EXPECT_FALSE(window->Running());
            ASSERT_EQ(boxes_.Boxes().size(), shown + 1);
            EXPECT_EQ(LastText(), c.text);
        }
        delete window;
    }
}

// The two faults end differently. A circle between lines leaves no value to show, so the sheet is
// discarded; the message is checked only up to "[A", which leaves open which of the two lines it
// names. A division by zero is reported, but the run finishes and the value stays undivided at
// 1000.
TEST_F(ReportTest, CircularReferencesAndDivisionByZeroAreReported)
{
    WriteTable({QStringLiteral("1 Egy=A2"), QStringLiteral("2 Kettő=A1")});
    TJelentForm* circular = Window();
    EXPECT_EQ(Run(*circular), nullptr);
    EXPECT_TRUE(LastText().startsWith(QStringLiteral("Körkörös hivatkozás [A"))) << LastText().toStdString();

    WriteTable({QStringLiteral("1 Osztandó=381:A2"), QStringLiteral("2 Nulla=#0")});
    TJelentForm* division = Window();
    EXPECT_DOUBLE_EQ(Values(*division)[QStringLiteral("A1")], 1000);
    EXPECT_TRUE(LastText().startsWith(QStringLiteral("Nullával való osztás"))) << LastText().toStdString();
}

// Reading an account's items is the costly part, so elements with the same account and the same
// period share one pass. 381 and 381/T differ only in the side they add up and take one walk. 38
// is another operand and /D begins at the start of the year, so each of these needs a second.
TEST_F(ReportTest, ElementsOfOneOperandShareOneWalk)
{
    const struct {
        QString formula;
        int walks;
    } cases[] = {{QStringLiteral("381+381/T"), 1}, {QStringLiteral("381+38"), 2}, {QStringLiteral("381+381/D"), 2}};
    for (const auto& c : cases) {
        WriteTable({QStringLiteral("1 Sor=") + c.formula});
        TJelentForm* window = Window();
        ASSERT_NE(Run(*window), nullptr);
        EXPECT_EQ(dynamic_cast<TReportGenerator*>(window->LastWork())->Walks(), c.walks) << c.formula.toStdString();
        delete window;
    }
}

// Each range has to be read from the files of its own business year. The 2006 range finds the 44
// written below and the 2007 range finds 1000 + 300 = 1300, side by side in columns 3 and 4.
TEST_F(ReportTest, RangesOfTwoBusinessYearsReadTheirOwnFilesAndTheRangeListRoundTrips)
{
    CreateCompanyTables(installation_, QStringLiteral("06"), {QStringLiteral("BIZTET.BDT"), QStringLiteral("BIZFEJ.BDT"),
                                                              QStringLiteral("UGYFEL.BDT"), QStringLiteral("CTORZS.BDT")});
    // The year of the table manager decides which year's file the insert goes to, so it is
    // switched to 6 for this record and back to 7 right after. The record is filled by hand
    // because AddItem writes the year 7 into its dates.
    man_.Year = 6;
    auto row = Zero<schema::BIZTET_Record>();
    row.btip = 1;
    LedgerListingsPut(row.bszam, 8, "OLD");
    row.bdatum[0] = 6;
    row.bdatum[1] = 5;
    row.bdatum[2] = 5;
    row.sor = 1;
    LedgerListingsPut(row.fk1, 8, "381");
    LedgerListingsPut(row.fk2, 8, "311");
    row.ertek = 44;
    const uint8_t date[4] = {20, 6, 5, 5};
    std::memcpy(row.kdatum, date, 4);
    row.stat = 1;
    InsertRecord(man_.Biztet(), row);
    man_.Year = 7;

    WriteTable({QStringLiteral("1 Számla=381")});
    TJelentForm* window = Window({{PackedDate{20, 6, 1, 1}, PackedDate{20, 6, 12, 31}},
                                  {PackedDate{20, 7, 1, 1}, PackedDate{20, 7, 12, 31}}});
    ASSERT_EQ(window->Ranges().size(), 2u);
    TF1Book6* book = Run(*window);
    ASSERT_NE(book, nullptr);
    const int line = FindRow(*book, 2, QStringLiteral("Számla"));
    ASSERT_GT(line, 0);
    EXPECT_DOUBLE_EQ(book->Number(line, 3), 44);
    EXPECT_DOUBLE_EQ(book->Number(line, 4), 1300);
    // The run works in 2006 for the first range and must leave the program in year 7 again.
    EXPECT_EQ(PrgIni().Year() % 100, 7);

    // Saved under a bare name and read back with the extension TMK by a second window, which
    // starts with no ranges of its own. The ranges are compared by their texts, in order.
    ASSERT_TRUE(window->SaveRangeList(QStringLiteral("KETEV")));
    TJelentForm* again = new TJelentForm(nullptr);
    again->MakrokChange(QStringLiteral("KETEV.TMK"));
    ASSERT_EQ(again->Ranges().size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(again->Ranges()[i].Text(), window->Ranges()[i].Text());
    }
}

// A range is added when both ends lie in the same business year. June 2007 to January 2008 crosses
// the year's end and is refused, and so is a range that begins and ends on 1 January.
TEST_F(ReportTest, AnAddedRangeLiesWithinOneBusinessYear)
{
    const struct {
        PackedDate from, to;
        bool added;
    } cases[] = {{PackedDate{20, 7, 1, 1}, PackedDate{20, 7, 1, 1}, false},
                 {PackedDate{20, 7, 1, 1}, PackedDate{20, 7, 12, 31}, true},
                 {PackedDate{20, 7, 6, 1}, PackedDate{20, 8, 1, 31}, false}};
    for (const auto& c : cases) {
        TJelentForm window(nullptr);
        window.SioTol->SetDate(c.from);
        window.SioIg->SetDate(c.to);
        window.BtnUjClick();
        EXPECT_EQ(window.Ranges().size(), c.added ? 1u : 0u) << TPrfStdDates::DatumToStr(c.from).toStdString();
    }
}

// An operand that names the beginning of several accounts adds up each of them over the period
// February to June. A1 = 18 + 40. A2 takes 381 itself with 1000, then 3811, 3812 and 3813. A3
// counts from 1 January: 1300 + 1300 + 7 + 18 + 40 = 2665. The 500 of July is in none of them.
TEST_F(ReportTest, APatternWalksEachOfItsAccountsOverItsOwnRange)
{
    for (const char* code : {"3811", "3812", "3813"})
        AddAccount(code, 2);
    AddItem({"P1", 1, 15, "3811", "311", 300}); // before the range
    AddItem({"P2", 3, 1, "3811", "311", 1000});
    AddItem({"P3", 1, 10, "3812", "311", 7}); // before the range
    AddItem({"P4", 4, 1, "3812", "311", 18});
    AddItem({"P5", 7, 15, "3812", "311", 500}); // after the range
    AddItem({"P6", 5, 1, "3813", "311", 40});
    WriteTable({QStringLiteral("1 Minta=3812+3813"), QStringLiteral("2 Alszámlák=381"),
                QStringLiteral("3 Évelejétől=381/D")});
    TJelentForm* window = Window({{PackedDate{20, 7, 2, 1}, PackedDate{20, 7, 6, 30}}});
    std::map<QString, double> values = Values(*window);
    // 381 itself: R1 1000 in the range, R4 300 before it.
    EXPECT_DOUBLE_EQ(values[QStringLiteral("A1")], 18 + 40);
    EXPECT_DOUBLE_EQ(values[QStringLiteral("A2")], 1000 + 1000 + 18 + 40);
    EXPECT_DOUBLE_EQ(values[QStringLiteral("A3")], 1300 + 1300 + 7 + 18 + 40);
}

// With the analytic option each operand gets a sheet after the report's own, named by the line and
// the operand. An account operand is named by its code; a constant has none and its sheet is
// called A1-########.
TEST_F(ReportTest, AnalyticSheetsAreNamedByLineAndOperand)
{
    WriteTable({QStringLiteral("1 Számla=381+#5")});
    TJelentForm* window = Window();
    window->CheckGroup->SetChecked(AnalyticSheets, true);
    TF1Book6* book = Run(*window);
    ASSERT_NE(book, nullptr);
    ASSERT_GE(book->NumSheets(), 3);
    EXPECT_EQ(book->SheetName(2), QStringLiteral("A1-381"));
    EXPECT_EQ(book->SheetName(3), QStringLiteral("A1-########"));
    // Searching and reading work on the selected sheet, so the operand's sheet has to be chosen
    // before the item is looked up.
    book->SetSheet(2);
    const int item = FindRow(*book, 2, QStringLiteral("R1"));
    ASSERT_GT(item, 0);
    EXPECT_DOUBLE_EQ(book->Number(item, 9), 1000);
}

// The sheet shows code and name from the stored partner record. For R6, whose partner NINCS1 has
// no record, both cells stay empty, even the code that the item itself carries. R7 follows it with
// a known partner and shows both.
TEST_F(ReportTest, AnalyticRowsNameTheItemsPartnerWhenItExists)
{
    auto partner = Zero<schema::UGYFEL_Record>();
    LedgerListingsPut(partner.kod, 6, "VEVO01");
    LedgerListingsPut(partner.nev, 40, "Kovacs Bt");
    InsertRecord(man_.Ugyfel(), partner);
    AddItem({"R6", 3, 20, "381", "311", 40, 1, "", "", "NINCS1"});
    AddItem({"R7", 3, 21, "381", "311", 20, 1, "", "", "VEVO01"});
    WriteTable({QStringLiteral("1 Számla=381")});
    TJelentForm* window = Window();
    window->CheckGroup->SetChecked(AnalyticSheets, true);
    TF1Book6* book = Run(*window);
    ASSERT_NE(book, nullptr);
    book->SetSheet(2);
    const int known = FindRow(*book, 2, QStringLiteral("R7"));
    const int unknown = FindRow(*book, 2, QStringLiteral("R6"));
    ASSERT_GT(known, 0);
    ASSERT_GT(unknown, 0);
    EXPECT_EQ(book->Text(known, 7), QStringLiteral("VEVO01"));
    EXPECT_EQ(book->Text(known, 8), QStringLiteral("Kovacs Bt"));
    EXPECT_EQ(book->Text(unknown, 7), QString());
    EXPECT_EQ(book->Text(unknown, 8), QString());
}

TEST_F(ReportTest, ClosingVouchersAreLeftOutOnTheLastDayOfTheRangesBusinessYear)
{
    // A business year from July to June: its last day is 30 June, not 31 December.
    OwnCompanyRecord().kezdho = 7;
    OwnCompanyRecord().vegho = 6;
    OwnCompanyRecord().vegnap = 30;
    // Writes the closing item directly, because AddItem has no parameter for the year and one
    // voucher is dated 2008.
    auto closing = [this](const char* number, uint8_t year, uint8_t month, uint8_t day) {
        auto row = Zero<schema::BIZTET_Record>();
        row.btip = 1;
        LedgerListingsPut(row.bszam, 8, number);
        row.bdatum[0] = year;
        row.bdatum[1] = month;
        row.bdatum[2] = day;
        row.sor = 1;
        LedgerListingsPut(row.fk1, 8, "384");
        LedgerListingsPut(row.fk2, 8, "311");
        // The two amounts make the result unambiguous: 11 would mean both vouchers were counted,
        // 10 the wrong one, 1 the right one.
        row.ertek = std::strcmp(number, "ezaro1") == 0 ? 10 : 1;
        const uint8_t date[4] = {20, year, month, day};
        std::memcpy(row.kdatum, date, 4);
        row.stat = 1;
        InsertRecord(man_.Biztet(), row);
    };
    closing("ezaro1", 8, 6, 30);  // the year's last day: left out
    closing("ezaro2", 7, 12, 31); // 31 December inside the year: counted
    WriteTable({QStringLiteral("1 Bank=384")});
    TJelentForm* window = Window({{PackedDate{20, 7, 7, 1}, PackedDate{20, 8, 6, 30}}});
    ASSERT_EQ(window->Ranges().size(), 1u);
    window->CheckGroup->SetChecked(WithoutResultClosingOption, true);
    EXPECT_DOUBLE_EQ(Values(*window)[QStringLiteral("A1")], 1);
}

// --- Report journal ("Napló") -----------------------------------------------

struct TJournalItem {
    // fk1 is the debit account and fk2 the credit account of the item.
    const char* fk1;
    const char* fk2;
    double amount;
};

// Base of the report journal tests, where a table line becomes a column and a voucher a row. The
// seven lines of the table, A1 to A6 and B1, take the sheet's columns 2 to 8; column 1 holds the
// voucher's label.
class JournalTest : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        AddAccount("T12", 2);
        // A1 takes debits of 311, A2 credits of 381, A3 the negated balance of 381, A4 credits of
        // the remaining 38 accounts, and B1 the account T12, which SetUp has put in the chart so
        // that "&T12" is read as an account.
        WriteTable({QStringLiteral("1 Vevők=311/T"), QStringLiteral("2 Bevétel=381/K"), QStringLiteral("3 Negált=-381"),
                    QStringLiteral("4 Többi bevétel=38/K"), QStringLiteral("5 Összeg=A1+A2"),
                    QStringLiteral("6 Szorzat=A1*A2"), QStringLiteral("B Második"), QStringLiteral("1 Betűs=&T12")});
        // The label file gives the column captions, a line code before "=" and the text up to "|".
        // A12 stands ahead of A1 on purpose, and B1 has no closing "|".
        QByteArray labels;
        for (const char* line : {"A12=Tizenkettő|", "A1=Vevő|x", "A2=Bevétel|", "B1=Betűs"})
            labels += ToCp1250(QString::fromUtf8(line)) + "\r\n";
        installation_.WriteFile(installation_.CompanyDir() + QStringLiteral("PROBA.PAR"), labels);
    }

    // A voucher header and its items, numbered from 1.
    void AddVoucher(const char* number, int month, int day, const std::vector<TJournalItem>& items, uint8_t stat = 1)
    {
        auto header = Zero<schema::BIZFEJ_Record>();
        header.btip = 1;
        LedgerListingsPut(header.bszam, 8, number);
        header.bdatum[0] = 7;
        header.bdatum[1] = uint8_t(month);
        header.bdatum[2] = uint8_t(day);
        header.stat = stat;
        header.tetdb = uint8_t(items.size());
        const uint8_t date[4] = {20, 7, uint8_t(month), uint8_t(day)};
        std::memcpy(header.kdatum, date, 4);
        InsertRecord(man_.Bizfej(), header);
        // The item counter starts again for each voucher. A void voucher is marked in its header
        // alone; AddItem still writes its items with status 1.
        line_ = 0;
        for (const TJournalItem& item : items)
            AddItem({number, month, day, item.fk1, item.fk2, item.amount});
    }

    // The journal of the window's range through the window.
    TF1Book6* Journal(bool broughtForward)
    {
        // Uses the default range, so vouchers dated in January lie before the period.
        TJelentForm* window = Window();
        window->CheckGroup->SetChecked(JournalMode, true);
        window->CheckGroup->SetChecked(BroughtForward, broughtForward);
        return Run(*window);
    }

    static QString Label(const char* number, int month, int day)
    {
        // The row label: type 1, the number padded to eight characters and the date, joined by
        // dashes.
        return QStringLiteral("1-") + QString::fromLatin1(number).leftJustified(8) + u'-'
               + TPrfStdDates::Datum3ToStr(Date3{7, uint8_t(month), uint8_t(day)});
    }

    // The numbers of a row in the columns of A1 to A6 and B1.
    static std::vector<double> Row(const TF1Book6& book, int row)
    {
        std::vector<double> values;
        for (int col = 2; col <= 8; ++col)
            values.push_back(book.Number(row, col));
        return values;
    }
};

// A voucher's row shows what its items add to each column, and a voucher that reaches no column
// gets no row. V4 is void and V5 touches neither column, so the rows go from V3 straight to the
// total.
TEST_F(JournalTest, EachVoucherIsARowWithItsAmountsInTheFirstMatchingColumns)
{
    AddVoucher("V1", 3, 10, {{"311", "381", 1000}});
    AddVoucher("V2", 3, 11, {{"381", "382", 200}, {"999", "998", 5}});
    AddVoucher("V3", 3, 12, {{"T12", "311", 5}});
    AddVoucher("V4", 3, 13, {{"311", "381", 7000}}, 0); // void
    AddVoucher("V5", 3, 14, {{"999", "998", 9}});        // no column
    AddVoucher("V0", 1, 15, {{"311", "381", 300}});      // before the period
    TF1Book6* book = Journal(false);
    ASSERT_NE(book, nullptr);
    // The two header rows: headings over their lines' columns, the labels below.
    EXPECT_EQ(book->Text(5, 1), QStringLiteral("Bizonylat"));
    EXPECT_EQ(book->Text(5, 2), QStringLiteral("A Első csoport"));
    EXPECT_EQ(book->Text(5, 8), QStringLiteral("B Második"));
    EXPECT_EQ(book->Text(6, 2), QStringLiteral("Tizenkettő")) << "A1 finds the line of A12 standing before it";
    EXPECT_EQ(book->Text(6, 3), QStringLiteral("Bevétel"));
    EXPECT_EQ(book->Text(6, 8), QString()) << "a label line without '|' gives no label";

    const struct {
        int row;
        QString label;
        std::vector<double> values;
    } rows[] = {
        // 311 debit to A1; 381 credit to A2 (not to A4, which comes later) and, negated twice, to -381.
        {7, Label("V1", 3, 10), {1000, 1000, 1000, 0, 2000, 2000, 0}},
        // 382 credit to 38/K; 381 debit subtracts in -381; the 999/998 item lands nowhere.
        {8, Label("V2", 3, 11), {0, 0, -200, 200, 0, 0, 0}},
        {9, Label("V3", 3, 12), {0, 0, 0, 0, 0, 0, 5}},
        {10, QStringLiteral("Mindösszesen"), {1000, 1000, 800, 200, 2000, 2000, 5}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        EXPECT_EQ(book->Text(r.row, 1), r.label);
        EXPECT_EQ(Row(*book, r.row), r.values);
    }
    // Nothing follows the total in row 10, which proves that no row was written for V4, V5 or V0.
    EXPECT_EQ(book->Text(11, 1), QString());
}

// V0 brings 300 to A1, A2 and A3; V00 brings 50 to A1 and, by its credit on 382, to A4. Together
// the first row reads 350, 300, 300, 50 and 650 in the two combined columns. The grand total adds
// this row to the period's total: 350 + 1000 = 1350 in A1.
TEST_F(JournalTest, BroughtForwardSumsTheVouchersBeforeThePeriodIntoTheFirstRow)
{
    AddVoucher("V0", 1, 15, {{"311", "381", 300}});
    AddVoucher("V00", 1, 20, {{"311", "382", 50}});
    AddVoucher("V1", 3, 10, {{"311", "381", 1000}});
    AddVoucher("V2", 3, 11, {{"381", "382", 200}});
    TF1Book6* book = Journal(true);
    ASSERT_NE(book, nullptr);
    const struct {
        int row;
        QString label;
        std::vector<double> values;
    } rows[] = {
        {7, QStringLiteral("Áthozat"), {350, 300, 300, 50, 650, 650, 0}},
        {8, Label("V1", 3, 10), {1000, 1000, 1000, 0, 2000, 2000, 0}},
        {9, Label("V2", 3, 11), {0, 0, -200, 200, 0, 0, 0}},
        {10, QStringLiteral("Időszak összesen"), {1000, 1000, 800, 200, 2000, 2000, 0}},
        {11, QStringLiteral("Mindösszesen"), {1350, 1300, 1100, 250, 2650, 2650, 0}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        EXPECT_EQ(book->Text(r.row, 1), r.label);
        EXPECT_EQ(Row(*book, r.row), r.values);
    }

    // Without vouchers before the period the first voucher's row stands first,
    // outside the period total, and the total row adds it.
    TJelentForm* window = Window({{PackedDate{20, 7, 1, 1}, PackedDate{20, 7, 12, 31}}});
    window->CheckGroup->SetChecked(JournalMode, true);
    window->CheckGroup->SetChecked(BroughtForward, true);
    TF1Book6* fromStart = Run(*window);
    ASSERT_NE(fromStart, nullptr);
    EXPECT_EQ(fromStart->Text(7, 1), Label("V0", 1, 15));
    EXPECT_EQ(fromStart->Text(11, 1), QStringLiteral("Mindösszesen"));
    EXPECT_EQ(Row(*fromStart, 11), (std::vector<double>{1350, 1300, 1100, 250, 2650, 2650, 0}));

    // A period without vouchers keeps the brought-forward row under its totals.
    TJelentForm* empty = Window({{PackedDate{20, 7, 12, 1}, PackedDate{20, 7, 12, 31}}});
    empty->CheckGroup->SetChecked(JournalMode, true);
    empty->CheckGroup->SetChecked(BroughtForward, true);
    TF1Book6* nothingInPeriod = Run(*empty);
    ASSERT_NE(nothingInPeriod, nullptr);
    EXPECT_EQ(nothingInPeriod->Text(7, 1), QStringLiteral("Áthozat"));
    EXPECT_EQ(Row(*nothingInPeriod, 7), (std::vector<double>{1350, 1300, 1100, 250, 2650, 2650, 0}));
    EXPECT_EQ(nothingInPeriod->Text(8, 1), QStringLiteral("Időszak összesen"));
    EXPECT_EQ(Row(*nothingInPeriod, 8), (std::vector<double>(7, 0.0)));
    EXPECT_EQ(nothingInPeriod->Text(9, 1), QStringLiteral("Mindösszesen"));
    EXPECT_EQ(Row(*nothingInPeriod, 9), Row(*nothingInPeriod, 7));
}

// Journal mode has two conditions of its own, checked when the run is started: one range, and a
// label file beside the table. The same window runs through once the mode is switched off, so the
// missing file matters to the journal alone.
TEST_F(JournalTest, OneRangeOnlyAndTheLabelFileMustOpen)
{
    AddVoucher("V1", 3, 10, {{"311", "381", 1000}});
    TJelentForm* two = Window({{PackedDate{20, 7, 2, 1}, PackedDate{20, 7, 6, 30}},
                               {PackedDate{20, 7, 7, 1}, PackedDate{20, 7, 12, 31}}});
    ASSERT_EQ(two->Ranges().size(), 2u);
    two->CheckGroup->SetChecked(JournalMode, true);
    two->KartonClick();
    EXPECT_FALSE(two->Running());
    EXPECT_EQ(LastText(), QStringLiteral("Napló módban csak egy időszak adható meg"));

    QFile::remove(installation_.CompanyDir() + QStringLiteral("PROBA.PAR"));
    TJelentForm* one = Window();
    one->CheckGroup->SetChecked(JournalMode, true);
    one->KartonClick();
    EXPECT_FALSE(one->Running());
    EXPECT_TRUE(LastText().startsWith(QStringLiteral("A jelentés tábla nem nyitható meg"))) << LastText().toStdString();
    // Without journal mode the table needs no label file.
    one->CheckGroup->SetChecked(JournalMode, false);
    EXPECT_NE(Run(*one), nullptr);
}

// Four dots in a title are replaced by the year with a blank before it and a full stop and blank
// after it; a title without them is returned unchanged.
TEST(ReportTitle, TheFourDotsTakeTheBusinessYear)
{
    EXPECT_EQ(TitleForYear(QStringLiteral("Mérleg....12. 31."), 2005), QStringLiteral("Mérleg 2005. 12. 31."));
    EXPECT_EQ(TitleForYear(QStringLiteral("Eredménykimutatás"), 2005), QStringLiteral("Eredménykimutatás"));
}

} // namespace reports

// --- The cards of a range, the full trial balance, the journal ---------------------

namespace ranges {

// Fixture for the cards of an account range. A blank to-account leaves the range open at its upper
// end, and the from-date is 1 February, so January items can only be part of an opening.
class RangeTest : public ListingTest {
protected:
    TFkartonok* Range(const char* from, const char* to, bool newSheets = false)
    {
        auto* window = new TFkartonok(nullptr);
        window->tolszamla->SetText(QString::fromLatin1(from));
        window->igszamla->SetText(QString::fromLatin1(to));
        window->NewSheet->setChecked(newSheets);
        window->dattol->SetDate(PackedDate{20, 7, 2, 1});
        return window;
    }
    // The account of each card head in the book, sheet by sheet.
    static std::vector<QString> CardAccounts(TF1Book6& book)
    {
        // Goes through all sheets by selecting them one after another and selects the first again
        // at the end, so the caller's next reads are from sheet 1.
        std::vector<QString> accounts;
        for (int sheet = 1; sheet <= book.NumSheets(); ++sheet) {
            book.SetSheet(sheet);
            for (int row = 1; row <= book.LastRow(); ++row)
                if (book.Text(row, 2).trimmed() == QStringLiteral("Főkönyvi számla:"))
                    accounts.push_back(book.Text(row, 3).trimmed());
        }
        book.SetSheet(1);
        return accounts;
    }
    // The last cumulative balance of the card that begins at the head row.
    static double ClosingOfCard(const TF1Book6& book, int head)
    {
        // Starts as NaN, which equals no number, so a card without a cumulative row fails the
        // comparison. The search stops at the next card's head; with several cards on one sheet it
        // would otherwise return the last card's balance.
        double closing = std::nan("");
        for (int row = head + 1; row <= book.LastRow(); ++row) {
            if (book.Text(row, 2).trimmed() == QStringLiteral("Főkönyvi számla:"))
                break;
            if (book.Text(row, 1).trimmed() == QStringLiteral("Halmozott:"))
                closing = book.Number(row, 9);
        }
        return closing;
    }
};

// An account gets a card if it is a posting account inside the range with an item to list. 312 has
// only a January item and 313 none, so neither gets one; collector 3 is not a posting account; 711
// is reached through the fk3 of A3. A from-account above the to-account gives an empty book, not
// an error.
TEST_F(RangeTest, TheRangeCardsEveryAnalyticAccountWithAListedItem)
{
    AddAccount("3", 0);
    for (const char* code : {"311", "312", "313", "711", "911"})
        AddAccount(code, 2);
    AddAccount("9", 0);
    AddItem({"A1", 3, 1, "311", "911", 1000});
    AddItem({"A2", 1, 15, "312", "911", 200}); // before the from-date only
    AddItem({"A3", 3, 3, "311", "911", 55, 1, "", "", "", "711", "61"});
    const struct {
        const char* from;
        const char* to;
        std::vector<QString> cards;
    } cases[] = {
        {"311", "911", {QStringLiteral("311"), QStringLiteral("711"), QStringLiteral("911")}},
        {"311", "", {QStringLiteral("311"), QStringLiteral("711"), QStringLiteral("911")}},
        {"911", "311", {}},
        {"3", "312", {QStringLiteral("311")}},
        {"312", "313", {}},
        {"7", "711", {QStringLiteral("711")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + "-" + c.to);
        TFkartonok* window = Range(c.from, c.to);
        TF1Book6* book = Run(*window);
        ASSERT_NE(book, nullptr);
        EXPECT_EQ(CardAccounts(*book), c.cards);
        // The from-account shows the last card's account after the run.
        EXPECT_EQ(window->tolszamla->Text().trimmed(),
                  c.cards.empty() ? QString::fromLatin1(c.from) : c.cards.back());
        delete window;
    }
    // 711 is read by its cost-accounting pair: the item's fk3.
    TFkartonok* window = Range("711", "711");
    TF1Book6* book = Run(*window);
    ASSERT_NE(book, nullptr);
    const std::vector<int> rows = ListedRows(*book);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(book->Text(rows[0], 2).trimmed(), QStringLiteral("A3"));
    EXPECT_DOUBLE_EQ(book->Number(rows[0], 7), 55);
    EXPECT_EQ(book->Text(rows[0], 5).trimmed(), QStringLiteral("61"));
}

// Two cards on one sheet keep separate sums: 100 for 311 and 40 for 381. B3 is a planning voucher
// of the second account and is left out while the manager's switch is unchecked; its day, 11
// February, must not show up as a daily row under the first card.
TEST_F(RangeTest, CardsOnOneSheetFollowEachOtherWithTheirOwnSums)
{
    for (const char* code : {"311", "381", "911"})
        AddAccount(code, 2);
    AddItem({"B1", 2, 10, "311", "911", 100});
    AddItem({"B2", 3, 10, "381", "911", 40});
    // A day of the second account before its first listed item leaves no
    // row under the first card.
    AddItem({"B3", 2, 11, "381", "911", 5, 14});
    auto* window = Range("311", "381");
    window->CheckGroup->SetChecked(DailyRows, true);
    TF1Book6* book = Run(*window);
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->NumSheets(), 1);
    const int first = FindRow(*book, 3, QStringLiteral("311"));
    const int second = FindRow(*book, 3, QStringLiteral("381"));
    ASSERT_GT(first, 0);
    ASSERT_GT(second, first);
    EXPECT_DOUBLE_EQ(ClosingOfCard(*book, first), 100);
    EXPECT_DOUBLE_EQ(ClosingOfCard(*book, second), 40);
    for (int row = first + 1; row < second; ++row)
        EXPECT_NE(book->Text(row, 1).trimmed(), QStringLiteral("Február 11")) << row;
}

// With a sheet for each card the number of cards is limited. Accounts 5001 to 5255 are 255 and are
// refused at the start, before a viewer exists; 5001 to 5254 are the 254 allowed and give as many
// sheets, each named by its account.
TEST_F(RangeTest, OneSheetPerCardHoldsAtMostTwoHundredFiftyFourCards)
{
    AddAccount("911", 2);
    for (int i = 1; i <= kMaxCardSheets + 1; ++i) {
        const QByteArray code = QByteArray::number(5000 + i);
        AddAccount(code.constData(), 2);
        AddItem({"C1", 3, 1, code.constData(), "911", double(i)});
    }
    TFkartonok* refused = Range("5001", "5255", true);
    refused->KartonClick();
    EXPECT_FALSE(refused->Running());
    EXPECT_EQ(refused->Viewer(), nullptr);
    EXPECT_TRUE(LastText().startsWith(QStringLiteral("Túl sok számla lett kijelölve"))) << LastText().toStdString();

    TF1Book6* book = Run(*Range("5001", "5254", true));
    ASSERT_NE(book, nullptr);
    ASSERT_EQ(book->NumSheets(), kMaxCardSheets);
    std::vector<QString> accounts;
    for (int sheet = 1; sheet <= kMaxCardSheets; ++sheet) {
        accounts.push_back(QString::number(5000 + sheet));
        EXPECT_EQ(book->SheetName(sheet), accounts.back());
    }
    // One card a sheet.
    EXPECT_EQ(CardAccounts(*book), accounts);
}

// With "Deviza" the currency balance starts from the opening's currency
// amounts, as the single card's does.
TEST_F(RangeTest, TheCurrencyBalanceStartsFromTheOpeningsCurrencyAmounts)
{
    for (const char* code : {"384", "911"})
        AddAccount(code, 2);
    // Currency amounts 10 in January and 2 in March: the balance shown at the March item has to be
    // 12. Without the opening's currency amount it would be 2, and with the ledger amounts 4800.
    AddItem({"D1", 1, 10, "384", "911", 4000}, 10);
    AddItem({"D2", 3, 10, "384", "911", 800}, 2);
    auto* single = Card("384");
    single->dattol->SetDate(PackedDate{20, 7, 2, 1});
    single->CheckGroup->SetChecked(CurrencyAmounts, true);
    TF1Book6* card = Run(*single);
    ASSERT_NE(card, nullptr);
    auto* window = Range("384", "384");
    window->CheckGroup->SetChecked(CurrencyAmounts, true);
    TF1Book6* range = Run(*window);
    ASSERT_NE(range, nullptr);
    const std::vector<int> cardRows = ListedRows(*card);
    const std::vector<int> rangeRows = ListedRows(*range);
    ASSERT_EQ(cardRows.size(), 1u);
    ASSERT_EQ(rangeRows.size(), 1u);
    EXPECT_DOUBLE_EQ(range->Number(rangeRows[0], 9), 12);
    EXPECT_DOUBLE_EQ(range->Number(rangeRows[0], 9), card->Number(cardRows[0], 9));
    EXPECT_DOUBLE_EQ(ClosingOfCard(*range, FindRow(*range, 3, QStringLiteral("384"))), 12);
}

// The list of "&Lista" opened from one field of a window, chosen with
// "&Rendben" on its highlighted row: the text the field ends with.
template <typename Window>
QString ChooseFromTheList(Window& window, TSuperIO* field, const char* typed)
{
    // The form must be active and the field entered before the list is opened, because the list
    // belongs to the field entered last. The texts returned on a failure name the step. Lists from
    // earlier calls are passed over as they are no longer visible.
    field->SetText(QString::fromLatin1(typed));
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    QCoreApplication::processEvents();
    field->Activate();
    QCoreApplication::processEvents();
    if (SIOLastName() != field->objectName())
        return QStringLiteral("not entered");
    window.BtnListaClick();
    TBlstd* list = nullptr;
    for (TBlstd* candidate : window.template findChildren<TBlstd*>())
        if (candidate->window()->isVisible() && candidate->window() != &window)
            list = candidate;
    if (list == nullptr)
        return QStringLiteral("no list");
    list->ButtonRendben->click();
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&window, &activate);
    QCoreApplication::processEvents();
    return field->Text();
}

// The same check for three windows: from "31" the list offers 311, from "3115" it offers 312, and
// the second choice leaves the first field as it was. The journal has a job field besides.
TEST_F(RangeTest, TheAccountAndJobListsFillTheFieldThatOpenedThem)
{
    AddAccount("311", 2);
    AddAccount("312", 2);
    CreateCompanyTables(installation_, QStringLiteral("07"), {QStringLiteral("MUSZAM.BDT")});
    for (const char* code : {"M1", "M2"}) {
        auto job = Zero<schema::MUSZAM_Record>();
        LedgerListingsPut(job.kod, 12, code);
        LedgerListingsPut(job.nev, 40, "Munka");
        job.stat = 1;
        InsertRecord(man_.Muszam(), job);
    }
    TFkartonok range(nullptr);
    TFkartonanal full(nullptr);
    TFkvNaplo journal(nullptr);
    for (QWidget* window : std::initializer_list<QWidget*>{&range, &full, &journal}) {
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        // The first field first: it refuses to be left blank.
        if (window == &range) {
            EXPECT_EQ(ChooseFromTheList(range, range.tolszamla, "31"), QStringLiteral("311"));
            EXPECT_EQ(ChooseFromTheList(range, range.igszamla, "3115"), QStringLiteral("312"));
            EXPECT_EQ(range.tolszamla->Text(), QStringLiteral("311"));
        } else if (window == &full) {
            EXPECT_EQ(ChooseFromTheList(full, full.tolszamla, "31"), QStringLiteral("311"));
            EXPECT_EQ(ChooseFromTheList(full, full.igszamla, "3115"), QStringLiteral("312"));
            EXPECT_EQ(full.tolszamla->Text(), QStringLiteral("311"));
        } else {
            EXPECT_EQ(ChooseFromTheList(journal, journal.fszamla, "31"), QStringLiteral("311"));
            EXPECT_EQ(ChooseFromTheList(journal, journal.eszamla, "3115"), QStringLiteral("312"));
            EXPECT_EQ(ChooseFromTheList(journal, journal.munkaszamedit, "M2"), QStringLiteral("M2"));
            EXPECT_EQ(journal.fszamla->Text(), QStringLiteral("311"));
            EXPECT_EQ(journal.eszamla->Text(), QStringLiteral("312"));
        }
        // Hidden before the next window is shown, so the active window is the one being tested.
        window->hide();
    }
}

class FullTrialTest : public ListingTest {
protected:
    TFkartonanal* Trial(const char* from, const char* to, const PackedDate& fromDate, bool opening)
    {
        // Fixes the end of the period at 30 June 2007; the accounts, the first day and the opening
        // option are the caller's.
        auto* window = new TFkartonanal(nullptr);
        window->tolszamla->SetText(QString::fromLatin1(from));
        window->igszamla->SetText(QString::fromLatin1(to));
        window->TolDatx->SetDate(fromDate);
        window->IgDatx->SetDate(PackedDate{20, 7, 6, 30});
        window->elozo->setChecked(opening);
        return window;
    }
    // The row of the account (column 1) whose name column holds the account's name.
    static int AccountRow(const TF1Book6& book, const char* code)
    {
        // Code and name both have to match. The code alone is not enough, since class total rows
        // also have text in column 1.
        for (int row = 1; row <= book.LastRow(); ++row)
            if (book.Text(row, 1).trimmed() == QLatin1String(code)
                && book.Text(row, 2).trimmed() == QStringLiteral("Számla ") + QLatin1String(code))
                return row;
        return 0;
    }
};

// In the sheet column 3 is debit, 4 credit, 5 their difference, 6 the opening and 7 the closing.
// For 311: debit 1000 + 55, opening 100 from January, closing 1155. Accounts without turnover,
// such as 312, keep their row with zeros.
TEST_F(FullTrialTest, EveryPostingAccountHasARowAndTheClosingIsOpeningPlusBalance)
{
    AddAccount("3", 0);
    AddAccount("311", 2);
    AddAccount("312", 2);
    schema::SZAMLA_Record deleted = AddAccount("313", 2);
    for (const char* code : {"711", "911"})
        AddAccount(code, 2);
    {
        // Marked for deletion: still listed.
        deleted.stat = 0;
        uint8_t key[255] = {};
        // The key is the account code in its stored form, eight characters with blanks. The record
        // is fetched first, because an update changes the record the file is positioned on.
        // DataLen is set before both calls, since the length is handed over with each operation.
        std::memcpy(key, deleted.kod, 8);
        schema::SZAMLA_Record stored{};
        TTopFile* file = man_.Szamla();
        file->DataLen = sizeof stored;
        ASSERT_TRUE(file->btrv(engine::op::kGetEqual, &stored, 0, key));
        file->DataLen = sizeof deleted;
        ASSERT_TRUE(file->btrv(engine::op::kUpdate, &deleted, 0, key));
    }
    AddItem({"E1", 1, 15, "311", "911", 100});
    AddItem({"E2", 3, 1, "311", "911", 1000});
    AddItem({"E3", 3, 2, "313", "911", 20});
    AddItem({"E4", 3, 3, "311", "911", 55, 1, "", "", "", "711", "61"});
    AddItem({"E5", 12, 1, "911", "311", 7}); // after the period
    TFkartonanal* window = Trial("3", "911", PackedDate{20, 7, 3, 1}, true);
    TF1Book6* book = Run(*window);
    ASSERT_NE(book, nullptr);
    book->Recalc();
    // The head's captions stand right-aligned in column 1, ten characters
    // wide with nothing to its left: a longer one is cut off on the sheet.
    const int heads = FindRow(*book, 1, QStringLiteral("Számla"));
    ASSERT_GT(heads, 0);
    for (int row = 4; row < heads; ++row)
        EXPECT_LE(book->Text(row, 1).trimmed().size(), 10) << book->Text(row, 1).toStdString();
    const struct {
        const char* account;
        double debit, credit, opening;
    } rows[] = {
        {"311", 1055, 0, 100}, {"312", 0, 0, 0}, {"313", 20, 0, 0}, {"711", 55, 0, 0}, {"911", 0, 1075, -100},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.account);
        const int row = AccountRow(*book, r.account);
        ASSERT_GT(row, 0);
        EXPECT_DOUBLE_EQ(book->Number(row, 3), r.debit);
        EXPECT_DOUBLE_EQ(book->Number(row, 4), r.credit);
        EXPECT_DOUBLE_EQ(book->Number(row, 5), r.debit - r.credit);
        EXPECT_DOUBLE_EQ(book->Number(row, 6), r.opening);
        EXPECT_DOUBLE_EQ(book->Number(row, 7), r.opening + r.debit - r.credit);
    }
    // Collectors never have a row.
    EXPECT_EQ(FindRow(*book, 2, QStringLiteral("Számla 3")), 0);
    const struct {
        const char* digit;
        double debit, credit;
    } classes[] = {{"3", 1075, 0}, {"7", 55, 0}, {"9", 0, 1075}};
    // Class 3 adds 1055 of 311 and 20 of 313. The digit alone may stand in other rows, so the
    // caption is compared too.
    for (const auto& c : classes) {
        SCOPED_TRACE(c.digit);
        int row = 0;
        for (int r = 1; r <= book->LastRow() && row == 0; ++r)
            if (book->Text(r, 1).trimmed() == QLatin1String(c.digit)
                && book->Text(r, 2).trimmed() == QStringLiteral("számlaosztály összesen"))
                row = r;
        ASSERT_GT(row, 0);
        EXPECT_DOUBLE_EQ(book->Number(row, 3), c.debit);
        EXPECT_DOUBLE_EQ(book->Number(row, 4), c.credit);
    }
    const int grand = FindRow(*book, 2, QStringLiteral("Mindösszesen:"));
    ASSERT_GT(grand, 0);
    // Debit 1055 + 20 + 55 = 1130 against credit 1075. They differ by 55, because the cost
    // posting's other side, 61, is neither in the chart nor in the range; the closing total shows
    // the same 55, and the openings 100 and -100 cancel out.
    EXPECT_DOUBLE_EQ(book->Number(grand, 3), 1130);
    EXPECT_DOUBLE_EQ(book->Number(grand, 4), 1075);
    EXPECT_DOUBLE_EQ(book->Number(grand, 6), 0);
    EXPECT_DOUBLE_EQ(book->Number(grand, 7), 55);
    delete window;

    // A period from the year's first day has no opening, and the option stays off.
    window = Trial("3", "911", PackedDate{20, 7, 1, 1}, true);
    book = Run(*window);
    ASSERT_NE(book, nullptr);
    EXPECT_FALSE(window->elozo->isChecked());
    const int row = AccountRow(*book, "311");
    ASSERT_GT(row, 0);
    EXPECT_DOUBLE_EQ(book->Number(row, 3), 1155);
    EXPECT_EQ(book->CellKind(row, 6), TSheetCellKind::Empty);
    EXPECT_EQ(FindRow(*book, 6, QStringLiteral("Nyitó egyenleg")), 0);
    delete window;

    // A from-account above the to-account lists no account, the grand total zeros.
    window = Trial("911", "311", PackedDate{20, 7, 3, 1}, false);
    book = Run(*window);
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(AccountRow(*book, "311"), 0);
    EXPECT_EQ(AccountRow(*book, "911"), 0);
    const int zero = FindRow(*book, 2, QStringLiteral("Mindösszesen:"));
    ASSERT_GT(zero, 0);
    EXPECT_DOUBLE_EQ(book->Number(zero, 3), 0);
    EXPECT_DOUBLE_EQ(book->Number(zero, 4), 0);
}

// Fixture for the account journal. A voucher's header and items are written together, and the
// window covers 1 February to 30 June 2007.
class JournalListingTest : public ListingTest {
protected:
    void SetUp() override
    {
        ListingTest::SetUp();
        CreateCompanyTables(installation_, QStringLiteral("07"), {QStringLiteral("MUSZAM.BDT")});
    }
    // A voucher header with its items numbered from 1.
    void AddVoucher(const char* number, int month, int day, uint8_t stat, std::vector<TItem> items,
                    uint8_t btip = 1)
    {
        auto header = Zero<schema::BIZFEJ_Record>();
        header.btip = btip;
        LedgerListingsPut(header.bszam, 8, number);
        header.bdatum[0] = 7;
        header.bdatum[1] = uint8_t(month);
        header.bdatum[2] = uint8_t(day);
        LedgerListingsPut(header.hszam, 8, "REF");
        header.stat = stat;
        header.tetdb = uint8_t(items.size());
        const uint8_t posted[4] = {20, 7, uint8_t(month), uint8_t(day)};
        std::memcpy(header.kdatum, posted, 4);
        InsertRecord(man_.Bizfej(), header);
        line_ = 0;
        // Each item is copied and gets the voucher's number, date and type, which is why the tests
        // leave those places empty. The item's own status is kept, so one dead item can stand in a
        // live voucher.
        for (TItem item : items) {
            item.number = number;
            item.month = month;
            item.day = day;
            item.btip = btip;
            AddItem(item);
        }
    }
    TFkvNaplo* Journal(const char* account, const char* counter = "", const char* job = "")
    {
        auto* window = new TFkvNaplo(nullptr);
        window->fszamla->SetText(QString::fromLatin1(account));
        window->eszamla->SetText(QString::fromLatin1(counter));
        window->munkaszamedit->SetText(QString::fromLatin1(job));
        window->TolDat->SetDate(PackedDate{20, 7, 2, 1});
        window->IgDat->SetDate(PackedDate{20, 7, 6, 30});
        return window;
    }
    // One journal row as the tests compare it. Equality is exact on all four members, and the
    // output operator lets a failed comparison print readable rows.
    struct TRow {
        QString number;
        double debit, credit, balance;
        friend bool operator==(const TRow&, const TRow&) = default;
        friend std::ostream& operator<<(std::ostream& out, const TRow& row)
        {
            return out << row.number.toStdString() << " " << row.debit << "/" << row.credit << "/" << row.balance;
        }
    };
    // The carried-forward row, the voucher rows and the total row.
    static std::vector<TRow> Rows(const TF1Book6& book)
    {
        // Starts at the carried-forward row and skips rows with an empty first column. That row
        // and the total are known by their caption in column 1, a voucher by its number in column
        // 2. Without a carried-forward row the result is empty.
        std::vector<TRow> rows;
        const int carried = FindRow(book, 1, QStringLiteral("Áthozat:"));
        for (int row = carried; carried > 0 && row <= book.LastRow(); ++row) {
            const QString first = book.Text(row, 1).trimmed();
            if (first.isEmpty())
                continue;
            rows.push_back({row == carried || first == QStringLiteral("Összesen:") ? first : book.Text(row, 2).trimmed(),
                            book.Number(row, 5), book.Number(row, 6), book.Number(row, 7)});
        }
        return rows;
    }
};

TEST_F(JournalListingTest, TheJournalListsTheVouchersMovingTheAccountWithTheirRunningBalance)
{
    for (const char* code : {"311", "312", "381", "911", "912"})
        AddAccount(code, 2);
    AddAccount("91", 0);
    AddAccount("9", 0);
    auto job = Zero<schema::MUSZAM_Record>();
    LedgerListingsPut(job.kod, 12, "M1");
    LedgerListingsPut(job.nev, 40, "Munka");
    InsertRecord(man_.Muszam(), job);
    // What each voucher is for in the plain case: V1 is carried forward; V2 counts its 300 but not
    // the 50 on 312; V3 is void; V4 and V5 move the account on both sides; V6 has a dead item of
    // 5; V7 is a planning voucher; V8 does not touch 311; V9 is after the period.
    AddVoucher("V1", 1, 10, 1, {{"", 0, 0, "311", "911", 100}});
    AddVoucher("V2", 2, 5, 1, {{"", 0, 0, "311", "911", 300}, {"", 0, 0, "312", "911", 50}});
    AddVoucher("V3", 2, 6, 0, {{"", 0, 0, "311", "911", 999}}); // void
    AddVoucher("V4", 2, 7, 1, {{"", 0, 0, "311", "911", 40}, {"", 0, 0, "911", "311", 40}});
    AddVoucher("V5", 2, 8, 1, {{"", 0, 0, "311", "311", 25}});
    TItem dead{"", 0, 0, "311", "911", 5};
    dead.stat = 0;
    AddVoucher("V6", 2, 9, 1, {{"", 0, 0, "311", "912", 70, 1, "M1"}, dead});
    AddVoucher("V7", 2, 10, 1, {{"", 0, 0, "311", "911", 8}}, 14); // a planning voucher
    AddVoucher("V8", 3, 1, 1, {{"", 0, 0, "381", "911", 10}});
    AddVoucher("V9", 12, 1, 1, {{"", 0, 0, "311", "911", 1000}});
    const QString carried = QStringLiteral("Áthozat:");
    const QString total = QStringLiteral("Összesen:");
    const struct {
        const char* counter;
        const char* job;
        std::vector<TRow> rows;
    } cases[] = {
        {"",
         "",
         {{carried, 0, 0, 100},
          {QStringLiteral("V2"), 300, 0, 400},
          {QStringLiteral("V4"), 40, 40, 400},
          {QStringLiteral("V5"), 25, 25, 400},
          {QStringLiteral("V6"), 70, 0, 470},
          {total, 535, 65, 470}}},
        {"911",
         "",
         {{carried, 0, 0, 100}, {QStringLiteral("V2"), 300, 0, 400}, {QStringLiteral("V4"), 40, 40, 400},
          {total, 440, 40, 400}}},
        // A collector matches only the items booked on its own code.
        {"91", "", {{carried, 0, 0, 0}, {total, 0, 0, 0}}},
        {"", "M1", {{carried, 0, 0, 0}, {QStringLiteral("V6"), 70, 0, 70}, {total, 70, 0, 70}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.counter) + "/" + c.job);
        TFkvNaplo* window = Journal("311", c.counter, c.job);
        TF1Book6* book = Run(*window);
        ASSERT_NE(book, nullptr);
        EXPECT_EQ(Rows(*book), c.rows);
        delete window;
    }
}

// The journal's own account has to be an existing posting account. Counter-account and job are
// filters and may be blank, but a code typed there must exist; a collector passes as
// counter-account.
TEST_F(JournalListingTest, TheAccountFieldsRefuseWhatTheJournalCannotList)
{
    AddAccount("91", 0);
    AddAccount("911", 2);
    TFkvNaplo window(nullptr);
    const struct {
        TSuperIO* field;
        const char* text;
        QString refusal;
    } cases[] = {
        {window.fszamla, "", QStringLiteral("A főkönyvi számla hiányzik a törzsből")},
        {window.fszamla, "91", QStringLiteral("Gyűjtő számlát nem lehet kiválasztani")},
        {window.fszamla, "911", QString()},
        {window.eszamla, "91", QString()},
        {window.eszamla, "", QString()},
        {window.eszamla, "399", QStringLiteral("A főkönyvi számla hiányzik a törzsből")},
        {window.munkaszamedit, "NINCS", QStringLiteral("A munkaszám hiányzik a törzsből")},
        {window.munkaszamedit, "", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field->objectName().toStdString() + " " + c.text);
        const size_t shown = boxes_.Boxes().size();
        c.field->SetText(QString::fromLatin1(c.text));
        const bool accepted = c.field == window.fszamla   ? window.fszamlaXExit()
                              : c.field == window.eszamla ? window.eszamlaXExit()
                                                          : window.munkaszameditXExit();
        EXPECT_EQ(accepted, c.refusal.isEmpty());
        EXPECT_EQ(boxes_.Boxes().size(), shown + (c.refusal.isEmpty() ? 0 : 1));
        if (!c.refusal.isEmpty()) {
            EXPECT_TRUE(LastText().startsWith(c.refusal)) << LastText().toStdString();
        }
    }
}

// A header read failing other than at the end shows its error, and the run
// ends without a sheet whose total would pass for the year's.
TEST_F(JournalListingTest, AFailingHeaderReadEndsTheRunWithoutASheet)
{
    AddAccount("311", 2);
    AddAccount("911", 2);
    AddVoucher("V1", 2, 5, 1, {{"", 0, 0, "311", "911", 300}});
    TFkvNaplo* window = Journal("311");
    // The tables are closed first, so the program holds no open file when the store is changed
    // from outside through its own connection.
    man_.CloseAll();
    // The headers' table goes from under its definition: the file opens, its reads fail.
    sqlite3* store = nullptr;
    ASSERT_EQ(sqlite3_open(QDir(PrgIni().DataDir).filePath(QStringLiteral("records.db")).toUtf8().constData(), &store),
              SQLITE_OK);
    sqlite3_stmt* query = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(store, "SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE 'BIZFEJ%'",
                                 -1, &query, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(query), SQLITE_ROW);
    // Copied into a string before the statement is finalized, because the text returned by SQLite
    // is valid no longer than the statement.
    const std::string table = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
    sqlite3_finalize(query);
    EXPECT_EQ(sqlite3_exec(store, ("DROP TABLE \"" + table + "\"").c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    // The connection is closed before the run, which then opens the store on its own.
    sqlite3_close(store);
    const size_t shown = boxes_.Boxes().size();
    EXPECT_EQ(Run(*window), nullptr);
    EXPECT_GT(boxes_.Boxes().size(), shown);
}

} // namespace ranges

// --- Agreement with the voucher save --------------------------------------------------

namespace agreement {

// Saves vouchers through the program's own saving code and compares the listings with the account
// balances that code posted. The tables created in SetUp come on top of those of ListingTest and
// are there for the save, not for the listings.
class AgreementTest : public ListingTest {
protected:
    void SetUp() override
    {
        ListingTest::SetUp();
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("BIZMIN.BDT"), QStringLiteral("AKESZL.BDT"), QStringLiteral("FOGLAL.BDT"),
                             QStringLiteral("FEJNLO.BDT"), QStringLiteral("TETNLO.BDT"), QStringLiteral("BIZVAR.BDT"),
                             QStringLiteral("ALTTET.BDT"), QStringLiteral("ALTFEJ.BDT"), QStringLiteral("LABFEJ.BDT"),
                             QStringLiteral("METODFEJ.BDT"), QStringLiteral("ENGTIP.BDT"), QStringLiteral("VEVOKX.BDT"),
                             QStringLiteral("AKCIOK.BDT"), QStringLiteral("VAMTAR.BDT")});
        auto partner = Zero<schema::UGYFEL_Record>();
        LedgerListingsPut(partner.kod, 6, "VEVO01");
        LedgerListingsPut(partner.nev, 40, "Vevő");
        InsertRecord(man_.Ugyfel(), partner);
        for (const char* code : {"311", "466", "911"})
            AddAccount(code, 2);
        auto movement = Zero<schema::MOZGAS_Record>();
        movement.kod = 10;
        InsertRecord(man_.Mozgas(), movement);
        auto article = Zero<schema::CTORZS_Record>();
        LedgerListingsPut(article.ckod, 8, "SZOLG");
        LedgerListingsPut(article.mee, 2, "db");
        InsertRecord(man_.Ctorzs(), article);
        settings_.bizazon.fill(QByteArray(8, ' '));
        settings_.userNumber = 3;
        settings_.yearStart = PackedDate{20, 7, 1, 1};
        settings_.yearEnd = PackedDate{20, 7, 12, 31};
    }

    // Builds the header and items of a voucher in March 2007. All lines debit 311 and credit the
    // account given with the amount. The item array is reused from one voucher to the next, so it
    // is cleared first; lines of a longer earlier voucher would otherwise remain.
    vouchers::THeader Voucher(const char* number, int day, const std::vector<std::pair<double, const char*>>& lines,
                              vouchers::TItems& items)
    {
        vouchers::ClearItems(items);
        vouchers::THeader header = vouchers::ZeroHeader();
        vouchers::InitVoucherHeader(settings_, header, true);
        header.btip = 1;
        vouchers::SetText(header.bszam, number);
        const uint8_t date[3] = {7, 3, uint8_t(day)};
        std::memcpy(header.bdatum, date, 3);
        // Three date bytes go behind the first byte of the four-byte dates, which is the century
        // and is not written here.
        std::memcpy(header.tdatum + 1, date, 3);
        std::memcpy(header.kdatum + 1, date, 3);
        vouchers::SetText(header.ugyf, "VEVO01");
        for (size_t i = 0; i < lines.size(); ++i) {
            vouchers::TItemImage& item = items[i];
            item.kod = 10;
            vouchers::SetText(item.fk1, "311");
            vouchers::SetText(item.fk2, lines[i].second);
            vouchers::SetText(item.fk3, "");
            vouchers::SetText(item.fk4, "");
            vouchers::SetText(item.ckod, "SZOLG");
            vouchers::SetText(item.me, "db");
            vouchers::SetText(item.muszam, "");
            vouchers::SetText(item.szoveg, "tétel");
            item.menny = 1;
            item.ertek = lines[i].first;
            item.tettip = 2;
        }
        return header;
    }

    vouchers::THeader Stored(const vouchers::THeader& header, int32_t& pos)
    {
        // Reads a voucher back by the first 12 bytes of its header, which are type, number and
        // date. The position of the record found goes out through pos, and the later save, voiding
        // and revalidation receive it.
        vouchers::THeader stored = vouchers::ZeroHeader();
        uint8_t key[255] = {};
        std::memcpy(key, &header, 12);
        TTopFile* file = man_.Bizfej();
        file->DataLen = sizeof stored;
        EXPECT_TRUE(file->btrv(engine::op::kGetEqual, &stored, 0, key));
        file->GetPosition(pos);
        return stored;
    }

    // New vouchers, one re-saved, one voided and one voided and revalidated.
    void SaveVouchers()
    {
        vouchers::TTetelSave saver(settings_);
        saver.BindTables(&man_);
        vouchers::TItems items;
        bool stopped = false;
        int32_t pos = 0;
        vouchers::THeader copy;
        // New vouchers.
        vouchers::THeader first = Voucher("#0000001", 5, {{1000, "911"}, {-150, "466"}}, items);
        ASSERT_TRUE(saver.SaveNew(pos, copy, 1, true, false, 0, stopped, items, 2, first)) << LastText().toStdString();
        vouchers::THeader second = Voucher("#0000002", 6, {{400, "911"}}, items);
        ASSERT_TRUE(saver.SaveNew(pos, copy, 1, true, false, 0, stopped, items, 1, second));
        vouchers::THeader third = Voucher("#0000003", 7, {{77, "466"}}, items);
        ASSERT_TRUE(saver.SaveNew(pos, copy, 1, true, false, 0, stopped, items, 1, third));
        // Re-saved with another amount.
        {
            const vouchers::THeader old = Stored(second, pos);
            vouchers::THeader changed = Voucher("#0000002", 6, {{450, "911"}}, items);
            // The stored header replaces the new one completely, so the call above is there for
            // its items: the change being saved is the amount, 450 instead of 400.
            std::memcpy(&changed, &old, sizeof changed);
            ASSERT_TRUE(saver.SaveModified(pos, old, 0, true, false, 0, stopped, items, 1, changed));
        }
        // Voided, and voided then revalidated.
        for (vouchers::THeader* header : {&third, &first}) {
            // Both copies are read from the store just before the call: one to compare, one to
            // change. The third voucher stays void; the first is made valid again in the block
            // below.
            vouchers::THeader stored = Stored(*header, pos);
            vouchers::THeader compare = stored;
            ASSERT_TRUE(vouchers::InvalidateWithSaver(saver, man_, true, 0, stopped, pos, compare, stored));
        }
        {
            vouchers::THeader stored = Stored(first, pos);
            vouchers::THeader compare = stored;
            ASSERT_TRUE(vouchers::ValidateVoucher(man_, settings_, 0, stopped, pos, compare, stored));
        }
    }

    vouchers::TVoucherSettings settings_;
};

// The card's closing balance, the trial balance and the balance kept in the account record are
// three separate ways to the same number. They must agree for each account after saving, changing,
// voiding and revalidating.
TEST_F(AgreementTest, CardAndTrialBalanceAgreeWithTheBalancesTheSavePosted)
{
    SaveVouchers();
    TF1Book6* trial = nullptr;
    {
        auto* window = new TFkvMerleg(nullptr);
        trial = Run(*window);
        ASSERT_NE(trial, nullptr);
    }
    double debit = 0;
    double credit = 0;
    for (const char* code : {"311", "466", "911"}) {
        SCOPED_TRACE(code);
        const double posted = StoredAccount(code).egyenleg;
        TFKarton* window = Card(code);
        TF1Book6* card = Run(*window);
        ASSERT_NE(card, nullptr);
        int cumulative = 0;
        // Steps from one cumulative row to the next and keeps the last, which holds the closing
        // balance. The search returns 0 after the last one and ends the loop.
        for (int row = FindRow(*card, 1, QStringLiteral("Halmozott:")); row > 0;
             row = FindRow(*card, 1, QStringLiteral("Halmozott:"), row + 1))
            cumulative = row;
        ASSERT_GT(cumulative, 0);
        EXPECT_DOUBLE_EQ(card->Number(cumulative, 9), posted);
        const int row = FindRow(*trial, 8, QString::fromLatin1(code));
        ASSERT_GT(row, 0);
        EXPECT_DOUBLE_EQ(trial->Number(row, 12), posted);
        debit += trial->Number(row, 10);
        credit += trial->Number(row, 11);
    }
    // 1000 - 150 from the first voucher and 450 from the changed second; the 77 of the voided
    // third is gone. Each item debits and credits the same amount, so the sums over the three
    // accounts are equal.
    EXPECT_DOUBLE_EQ(StoredAccount("311").egyenleg, 1300);
    EXPECT_DOUBLE_EQ(debit, credit);
}

// The cards of the range, the full trial balance and the journal agree with
// the card and the trial balance over the same saved vouchers.
TEST_F(AgreementTest, TheRangeCardsFullTrialBalanceAndJournalAgreeWithCardAndTrialBalance)
{
    SaveVouchers();
    // No run writes: the store is the same before and after them.
    const TStoreCopy before = CopyOfEveryRecordFile({PrgIni().DataDir});
    ASSERT_FALSE(before.empty());
    auto* trialWindow = new TFkvMerleg(nullptr);
    trialWindow->CheckGroup->SetChecked(ZeroTurnover, true);
    TF1Book6* trial = Run(*trialWindow);
    ASSERT_NE(trial, nullptr);
    auto* fullWindow = new TFkartonanal(nullptr);
    fullWindow->tolszamla->SetText(QStringLiteral("311"));
    fullWindow->igszamla->SetText(QStringLiteral("911"));
    TF1Book6* full = Run(*fullWindow);
    ASSERT_NE(full, nullptr);
    // The to-account is left blank, so the range runs to the last account and gives one sheet for
    // each of the three.
    auto* rangeWindow = new TFkartonok(nullptr);
    rangeWindow->tolszamla->SetText(QStringLiteral("311"));
    rangeWindow->NewSheet->setChecked(true);
    TF1Book6* range = Run(*rangeWindow);
    ASSERT_NE(range, nullptr);
    ASSERT_EQ(range->NumSheets(), 3);
    const char* accounts[] = {"311", "466", "911"};
    for (int i = 0; i < 3; ++i) {
        const char* code = accounts[i];
        SCOPED_TRACE(code);
        TF1Book6* card = Run(*Card(code));
        ASSERT_NE(card, nullptr);
        // The range's card: its rows from the column heads on are the card's.
        range->SetSheet(i + 1);
        EXPECT_EQ(range->SheetName(i + 1), QString::fromLatin1(code));
        const int cardHead = FindRow(*card, 1, QStringLiteral("Típus"));
        const int rangeHead = FindRow(*range, 1, QStringLiteral("Típus"));
        ASSERT_GT(cardHead, 0);
        ASSERT_GT(rangeHead, 0);
        // The two listings have different heads, so rows are compared by their distance below
        // "Típus". The number of rows must agree first, or a surplus at the end of one would go
        // unnoticed.
        ASSERT_EQ(range->LastRow() - rangeHead, card->LastRow() - cardHead);
        for (int row = 1; row <= card->LastRow() - cardHead; ++row)
            for (int col = 1; col <= 11; ++col) {
                EXPECT_EQ(range->Text(rangeHead + row, col), card->Text(cardHead + row, col)) << row << "," << col;
                EXPECT_EQ(range->Number(rangeHead + row, col), card->Number(cardHead + row, col)) << row << "," << col;
            }
        double closing = 0;
        for (int row = FindRow(*card, 1, QStringLiteral("Halmozott:")); row > 0;
             row = FindRow(*card, 1, QStringLiteral("Halmozott:"), row + 1))
            closing = card->Number(row, 9);
        EXPECT_DOUBLE_EQ(closing, StoredAccount(code).egyenleg);
        // The full trial balance's turnover is the trial balance's.
        const int trialRow = FindRow(*trial, 8, QString::fromLatin1(code));
        const int fullRow = FindRow(*full, 1, QString::fromLatin1(code));
        ASSERT_GT(trialRow, 0);
        ASSERT_GT(fullRow, 0);
        EXPECT_DOUBLE_EQ(full->Number(fullRow, 3), trial->Number(trialRow, 10));
        EXPECT_DOUBLE_EQ(full->Number(fullRow, 4), trial->Number(trialRow, 11));
        // Column 5 is the period's debit less credit. It equals the closing balance here because
        // no voucher lies before March and so there is no opening.
        EXPECT_DOUBLE_EQ(full->Number(fullRow, 5), closing);
        // The journal's last running balance is the card's closing balance.
        auto* journalWindow = new TFkvNaplo(nullptr);
        journalWindow->fszamla->SetText(QString::fromLatin1(code));
        TF1Book6* journal = Run(*journalWindow);
        ASSERT_NE(journal, nullptr);
        const int total = FindRow(*journal, 1, QStringLiteral("Összesen:"));
        ASSERT_GT(total, 0);
        EXPECT_DOUBLE_EQ(journal->Number(total, 7), closing);
        // The total row has to agree with itself too: debit less credit gives the same closing
        // balance as its balance column.
        EXPECT_DOUBLE_EQ(journal->Number(total, 5) - journal->Number(total, 6), closing);
    }
    range->SetSheet(1);
    // Compares the record files with the copy taken after the vouchers were saved and before the
    // first run; an empty text means that no file differs.
    EXPECT_EQ(ChangedFiles(before, CopyOfEveryRecordFile({PrgIni().DataDir})), QString());
}

} // namespace agreement
