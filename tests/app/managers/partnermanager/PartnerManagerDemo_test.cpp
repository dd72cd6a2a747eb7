// The partner manager over the demo installation as the program makes it:
// the demo customer's monthly turnover, open invoices by overdue days,
// credit limit, open order line, notes and article categories, read by the
// pages' own loaders; the top lists of the PARAM file's sections, a
// customer's meter readings and contract, and the price workbook priced for
// it, through the menu and the pages.
#include "app/invoicing/collective/ObligationRun.h"
#include "app/managers/partnermanager/ArticleTurnover.h"
#include "app/managers/partnermanager/MonthTurnover.h"
#include "app/managers/partnermanager/PartnerFinance.h"
#include "app/managers/partnermanager/PartnerObligationsPage.h"
#include "app/managers/partnermanager/PartnerPricePage.h"
#include "app/managers/partnermanager/PartnerTopListMenu.h"
#include "app/managers/partnermanager/TPM.h"
#include "app/picklists/common/TTopLista.h"
#include "app/records/notes/NotePage.h"
#include "app/vouchers/RecordOps.h"
#include "app/vouchers/TDMFkw32.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TSysr.h"
#include "base/grids/TCustomSuperGrid.h"
#include "base/grids/TXListView.h"
#include "base/records/DataDictionary.h"
#include "base/settings/InitProgram.h"
#include "base/settings/TParamIni.h"
#include "base/settings/Tert.h"
#include "base/sheet/TF1Book6.h"
#include "schema/records/UGYFEL.h"
#include "tests/app/startup/DemoCompany.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"

#include <QAction>
#include <QDate>
#include <QMenu>

#include <gtest/gtest.h>

#include <sodium.h>

#include <memory>
#include <vector>

namespace {

using namespace articleturnover;
using namespace partnermanager;

// Partner codes are six characters long, and the helpers below read exactly six from the pointer;
// a shorter literal would be overrun.
constexpr const char* kDemoCustomer = "V00093";
constexpr const char* kDemoSupplier = "S00093";
constexpr const char* kCopyingCustomer = "V00094";

// Splits the year into century and year of the century, one byte each: 2007.03.15 becomes {20, 7,
// 3, 15}.
PackedDate PackedDay(const QDate& day)
{
    return {uint8_t(day.year() / 100), uint8_t(day.year() % 100), uint8_t(day.month()), uint8_t(day.day())};
}

// The tests compare grid and list cells as text, so the expected value goes through the same
// formatter as the program's numbers.
QString TwoDecimals(double value) { return TPrfStdNumbers::FloatToFixed(value, 2); }

// Opens the demo company afresh for each test and reads it through data_. The vouchers are dated
// relative to the day of the run, so the tests count back from the current date and name no fixed
// day. The parameters, the PARAM file and the program's idea of today are process-wide and are
// loaded before the data module is made.
class PartnerManagerDemoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        OpenDemoCompany(installation_);
        // As opening the company reads its parameters.
        LoadParameterRecords();
        // The PARAM file's contents outlive a single test, so they are read again once this test's
        // company is in place.
        ParamIni().Reload();
        // The ageing and the meter balance are reckoned from TPrfStdDates::Today, while the tests
        // count from QDate::currentDate(); setting it here makes the two agree.
        TPrfStdDates::SetToday();
        data_ = std::make_unique<TDMFkw32>();
    }
    void TearDown() override
    {
        // Released first, while the installation it reads still stands.
        data_.reset();
        // The cost is process-wide, so it is set to libsodium's interactive limits for the tests
        // that follow. libsodium gives the memory limit in bytes and this function takes
        // kibibytes, hence the division.
        SetPasswordHashCost(crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024);
        // The dictionary cache is shared too; cleared, it cannot carry this installation's entries
        // into the next test.
        dict::ClearCache();
    }

    schema::UGYFEL_Record Partner(const char* code)
    {
        schema::UGYFEL_Record partner{};
        // A code not found marks the test as failed but does not stop it, so look at this failure
        // before any that follow it.
        EXPECT_TRUE(vouchers::ops::ReadEqual(&data_->Ugyfel(), 0, code, 6, partner)) << code;
        return partner;
    }
    // Type 1 asks for the sales invoices of a customer, type 2 for the purchase invoices of a
    // supplier. The groups are built from the settings at each call.
    TReceivables Receivables(const char* code, int btip)
    {
        return ListOpenInvoices(QByteArrayView(code, 6), btip, ReceivableAgeingGroups(Sysr()), data_->Bizfej(),
                                data_->BizfejAux(), data_->Biztet(), TPrfStdDates::Today);
    }

    TTestInstallation installation_;
    std::unique_ptr<TDMFkw32> data_;
};

TEST_F(PartnerManagerDemoTest, TheCustomerIsInvoicedInThreeMonths)
{
    TMonthTurnover turnover(*data_, nullptr);
    turnover.LoadFor(Partner(kDemoCustomer), 0);
    const TMonthTable& table = turnover.Table();
    const QDate today = QDate::currentDate();
    struct TMonthCase {
        int daysAgo;
        double invoiced, paid;
        const char* what;
    };
    // The cases lie 45 days apart, more than the longest month, so they fall in three different
    // months whatever the day of the run. In the first, 98000 is an invoice of 88000 and the cash
    // sale of 10000. In the second, 60000 is paid in full and 20000 of 40000, which makes 80000.
    const TMonthCase cases[] = {
        {0, 98000, 10000, "due tomorrow, and a cash sale of no invoice paid at once"},
        {45, 100000, 80000, "one paid in full, one half paid in cash (its cash voucher adds nothing)"},
        {90, 100000, 0, "overdue unpaid; the stornoed one adds nothing"},
    };
    double invoiced = 0;
    for (const TMonthCase& month : cases) {
        SCOPED_TRACE(month.what);
        // The table is indexed by month number from 0, without the year. Run on 10 March of a
        // common year, the cases read January (0) for 45 days ago and December (11) of the year
        // before for 90.
        const TMonthSums& sums = table[size_t(today.addDays(-month.daysAgo).month() - 1)];
        EXPECT_DOUBLE_EQ(sums.salesInvoiced, month.invoiced);
        EXPECT_DOUBLE_EQ(sums.salesPaid, month.paid);
        EXPECT_DOUBLE_EQ(sums.purchasesInvoiced, 0);
        invoiced += month.invoiced;
    }
    // Adding up all months shows that nothing landed in a wrong one: the whole must be the 298000
    // of the three cases.
    double allMonths = 0;
    for (const TMonthSums& sums : table)
        allMonths += sums.salesInvoiced;
    EXPECT_DOUBLE_EQ(allMonths, invoiced) << "no other month holds anything";
}

TEST_F(PartnerManagerDemoTest, OpenInvoicesGoByTheirOverdueDays)
{
    struct TRowCase {
        const char* partner;
        int btip;
        const char* group;
        const char* number;
        double owed;
    };
    // The demo's intervals are 1-30, 31-60 and 61-90: the invoice 90 days
    // overdue (91 days counted) is in none of them, but in the totals.
    const TRowCase rows[] = {
        {kDemoCustomer, 1, "0", "PM000005", 111760},
        {kDemoCustomer, 1, "31-60", "PM000002", 25400},
        {kDemoSupplier, 2, "1-30", "PMSZ0001", 190500},
    };
    struct TTotalsCase {
        const char* partner;
        int btip;
        double open, notDue, overdue;
    };
    // The customer's 152400 overdue is the listed 25400 and the 127000 of the invoice that has no
    // group. Together with the 111760 not yet due that makes 264160.
    const TTotalsCase totals[] = {
        {kDemoCustomer, 1, 264160, 111760, 152400},
        {kDemoSupplier, 2, 190500, 0, 190500},
    };
    for (const TTotalsCase& expected : totals) {
        SCOPED_TRACE(expected.partner);
        const TReceivables found = Receivables(expected.partner, expected.btip);
        EXPECT_DOUBLE_EQ(found.open, expected.open);
        EXPECT_DOUBLE_EQ(found.notDue, expected.notDue);
        EXPECT_DOUBLE_EQ(found.overdue, expected.overdue);
        std::vector<const TRowCase*> wanted;
        // Wrapping one side in a QByteArray compares the characters; two plain pointers would
        // compare addresses.
        for (const TRowCase& row : rows)
            if (QByteArray(row.partner) == expected.partner)
                wanted.push_back(&row);
        // Asserted, since the loop below indexes both lists by the same number. The order of the
        // rows is checked as well.
        ASSERT_EQ(found.rows.size(), wanted.size()) << "settled, stornoed and 91 days overdue ones not listed";
        for (size_t i = 0; i < wanted.size(); ++i) {
            EXPECT_EQ(found.rows[i].group, QLatin1String(wanted[i]->group));
            // The number fills its eight bytes with no closing zero, so the length is given.
            EXPECT_EQ(QByteArray(found.rows[i].invoice.bszam, 8), wanted[i]->number);
            EXPECT_DOUBLE_EQ(found.rows[i].Owed(), wanted[i]->owed);
        }
    }
    EXPECT_DOUBLE_EQ(CreditLimit(Partner(kDemoCustomer), Sysr()), 500000);
}

TEST_F(PartnerManagerDemoTest, TheOpenOrderLineHasItsArticleInStock)
{
    const std::vector<TOrderLine> lines = CustomerOrderLines(QByteArrayView(kDemoCustomer, 6), *data_);
    ASSERT_EQ(lines.size(), 1u);
    const TOrderLine& line = lines.front();
    EXPECT_EQ(line.order, "PMRD0001");
    // The article, its name and its stock mean something only when the order's row was found, so
    // the test stops here otherwise.
    ASSERT_TRUE(line.rowFound);
    EXPECT_EQ(line.article, "TK0002");
    EXPECT_EQ(line.name, QStringLiteral("Csemperagasztó 25 kg"));
    EXPECT_DOUBLE_EQ(line.ordered, 15);
    // The free stock of 120 covers the 15 ordered, none of which has been invoiced yet.
    EXPECT_DOUBLE_EQ(line.freeStock, 120);
    EXPECT_DOUBLE_EQ(line.invoiced, 0);
}

TEST_F(PartnerManagerDemoTest, TheNotesHoldAMailAddressAndAPhoneLine)
{
    schema::UGYFEL_Record partner = Partner(kDemoCustomer);
    // Checked first, so that a lost notes number is told apart from notes that cannot be loaded.
    EXPECT_NE(partner.notesz, 0) << "the partner keeps its notes number";
    notes::TNotePage page(data_->TopMan, notes::kPartnerNotes);
    // The page takes its owner as the raw bytes of the whole partner record. QByteArray copies
    // them, so the page does not depend on the local variable.
    page.Owner = QByteArray(reinterpret_cast<const char*>(&partner), sizeof partner);
    int keys = 0;
    QStringList lines;
    for (const notes::TNoteLine& line : page.Load(keys))
        lines << line.text;
    EXPECT_TRUE(lines.contains(QStringLiteral("E-mail: beszerzes@tiszamenti.example"))) << lines.join(u'|').toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("Telefon: 06 56 412 345; hétköznap 8 és 16 óra között")))
        << lines.join(u'|').toStdString();
}

TEST_F(PartnerManagerDemoTest, TheCategoryFileSplitsTheGoodsByJobNumber)
{
    const TArticleCategories categories = CikkTabParLoad(CategoryFilePath());
    // Asserted, because front() below needs at least one category on the sales side.
    ASSERT_EQ(categories.Count(kSales), 3);
    ASSERT_EQ(categories.Count(kPurchases), 1);
    EXPECT_EQ(categories.OfSide(kSales).front()->CaptionText(), QStringLiteral("Térburkolat"));

    struct TArticleCase {
        const char* article;
        double quantity, value;
    };
    struct TSideCase {
        const char* partner;
        TCategorySide side;
        std::vector<TArticleCase> articles;
        std::vector<double> totals;  // by category number
    };
    // Every article here is alone in its category, so the totals repeat the values of the rows.
    // The sales add up to 298000, the same as the three months of turnover, and the purchases to
    // 150000.
    const TSideCase sides[] = {
        // The stornoed invoice's paving stones and the cash vouchers that
        // settle invoices count nowhere; the cash sale counts.
        {kDemoCustomer, kSales, {{"TK0001", 72, 180000}, {"TK0002", 55, 110000}, {"TKSZALL", 1, 8000}},
         {180000, 110000, 8000}},
        {kDemoSupplier, kPurchases, {{"TK0001", 100, 150000}}, {150000}},
    };
    for (const TSideCase& side : sides) {
        SCOPED_TRACE(side.partner);
        const TCategoryView view = CategorySideTurnover(*data_, categories, QByteArray(side.partner), side.side);
        // Rows are compared by position, so both their number and their order by article matter.
        ASSERT_EQ(view.Rows.size(), side.articles.size());
        double grand = 0;
        for (size_t i = 0; i < view.Rows.size(); ++i) {
            EXPECT_EQ(view.Rows[i].Article.trimmed(), side.articles[i].article);
            EXPECT_DOUBLE_EQ(view.Rows[i].Quantity, side.articles[i].quantity);
            EXPECT_DOUBLE_EQ(view.Rows[i].Value, side.articles[i].value);
        }
        ASSERT_EQ(view.Totals.size(), side.totals.size());
        for (size_t i = 0; i < side.totals.size(); ++i) {
            EXPECT_DOUBLE_EQ(view.Totals[i], side.totals[i]) << "category " << i + 1;
            grand += side.totals[i];
        }
        // The grand total must be the sum of the categories, with no article left outside them.
        EXPECT_DOUBLE_EQ(view.Grand, grand);
    }
}

TEST_F(PartnerManagerDemoTest, EachTopListOfTheParamFileListsTheDemosPartnersWithPositiveFigures)
{
    // Made before the window, so that message boxes raised from here on are collected; the end of
    // the test expects none.
    TMessageBoxAnswerer boxes;
    TPM window;
    QMenu menu;
    auto* items = new TPartnerTopListMenu(window, menu);
    // A year back from today, so that the demo's dates fall in it on any day.
    const QDate today = QDate::currentDate();
    // The range is set before the menu items run, since each list is drawn up for the dates
    // standing in these two fields.
    window.TopLista->DatTol->SetDate(PackedDay(today.addDays(-365)));
    window.TopLista->DatIg->SetDate(PackedDay(today));
    struct TTopCase {
        QAction* item;
        const char* first;
        // A partner's figure counted by hand from its vouchers.
        const char* partner;
        QString figure;
    };
    // The account lists show amounts with the decimals of the kpkerekit setting, the movement code
    // list with two, so each expected figure is formatted accordingly. The revenue of 298000
    // agrees with the monthly turnover.
    const TTopCase cases[] = {
        // 911 and 9119 credited less the storno's debit; its cash vouchers post no revenue.
        {items->MnuTopArbevet, "V00002", kDemoCustomer, TPrfStdNumbers::FloatToFixed(298000, Sysr().kpkerekit)},
        {items->MnuTopKltg, "S00001", "S00053", TPrfStdNumbers::FloatToFixed(150000, Sysr().kpkerekit)},
        // The invoices' and the cash sale's rows of code 1; the storno's code is 99.
        {items->MnuTopPartVevoMkod, "V00002", kDemoCustomer, TwoDecimals(323000)},
    };
    for (const TTopCase& top : cases) {
        SCOPED_TRACE(top.item->text().toStdString());
        // All three items fill the same list, so it has to be read before the next one is
        // triggered.
        top.item->trigger();
        const TXListView& list = *window.TopLista->XLVTop1;
        ASSERT_GT(list.ItemCount(), 0);
        EXPECT_EQ(list.ItemText(0, 0), QLatin1String(top.first));
        // Looked up by code, as the partner's place depends on the other partners' figures.
        // Staying at -1 stops the test below before ItemText is called with it.
        int found = -1;
        for (int i = 0; i < list.ItemCount(); ++i) {
            EXPECT_GT(TPrfStdNumbers::StrToNum(list.ItemText(i, 2)), 0) << list.ItemText(i, 0).toStdString();
            if (list.ItemText(i, 0) == QLatin1String(top.partner))
                found = i;
        }
        ASSERT_GE(found, 0) << top.partner;
        EXPECT_EQ(list.ItemText(found, 2), top.figure);
    }
    EXPECT_TRUE(boxes.Boxes().empty()) << "every line of the sections is an account or a movement code";
}

TEST_F(PartnerManagerDemoTest, TheCopyingCustomersObligationsHoldTwoReadingsOfOneArticleAndItsContract)
{
    using namespace partnermanager;
    // Both are switches of the installation that this page depends on; if the demo data changed
    // them, the rows below would differ for that reason.
    EXPECT_TRUE(Ert().szerzcsop);
    EXPECT_FALSE(Ert().k64) << "the reading column shows the readings";
    TPartnerObligationsPage page({data_.get(), &data_->TopMan, nullptr}, nullptr);
    page.show();
    page.LoadPartner(Partner(kCopyingCustomer));
    TCustomSuperGrid& grid = *page.SgKotel;
    struct TRowCase {
        const char* job;
        double reading, quantity, price;
        const char* status;
    };
    // The meter's quantity is the difference of two readings: 1350 less 1200 is 150. The first
    // reading has nothing before it and gives 0. The contract has no reading, but a job number and
    // a single piece at its whole value.
    const TRowCase rows[] = {
        {"", 1200, 0, 12, "0"},            // the reading at installation
        {"", 1350, 150, 12, "1"},          // the month's reading
        {"M2026094", 0, 1, 600000, "0"},  // the contract's value
    };
    ASSERT_EQ(grid.DataRowCount(), 3);
    // Data rows of the grid count from 1, the expected rows from 0.
    for (int row = 1; row <= 3; ++row) {
        SCOPED_TRACE(row);
        const TRowCase& expected = rows[row - 1];
        EXPECT_EQ(grid.GetCell(ocCikk, row), QStringLiteral("FM0001"));
        EXPECT_EQ(grid.GetCell(ocMunkaszam, row), QLatin1String(expected.job));
        EXPECT_EQ(grid.GetCell(ocMeroallas, row), TwoDecimals(expected.reading));
        EXPECT_EQ(grid.GetCell(ocMenny, row), TwoDecimals(expected.quantity));
        EXPECT_EQ(grid.GetCell(ocEgysegar, row), TwoDecimals(expected.price));
        EXPECT_EQ(grid.GetCell(ocStat, row), QLatin1String(expected.status));
        EXPECT_EQ(grid.GetCell(ocMe, row), QStringLiteral("db"));
    }

    // The month's reading left again gives the pages since the one above.
    page.BtnModosKotelClick();
    ASSERT_TRUE(grid.MoveTo(ocMenny, 2));
    // The quantity is emptied first, so the 150 found afterwards must have been worked out again
    // and cannot be left over.
    grid.SetCell(ocMenny, 2, TwoDecimals(0));
    ASSERT_TRUE(grid.MoveTo(ocMeroallas, 2));
    grid.SetCell(ocMeroallas, 2, QStringLiteral("1350"));
    // Moving off the reading's cell is what sets off the calculation: SetCell by itself does not
    // leave the cell. The quantity becomes 1350 less the 1200 of row 1.
    ASSERT_TRUE(grid.MoveTo(ocMenny, 2));
    EXPECT_EQ(grid.GetCell(ocMenny, 2), TwoDecimals(150));
    page.BtnPardonKotelClick();

    // Nothing spent under the job number yet: the contract's whole value.
    const std::vector<schema::UGYKOT_Record> stored = page.Obligations().Stored(QByteArray(kCopyingCustomer));
    // Asserted, because stored[2], the contract, is read next. The stored rows come in the order
    // of the grid.
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_DOUBLE_EQ(page.Obligations().MeterBalance(stored[2], TPrfStdDates::Today), 600000);

    // Today's collective invoicing finds none due, tomorrow's the month's reading.
    const QDate today = QDate::currentDate();
    // Two runs that differ in their day. Moving the end of the period from today to tomorrow makes
    // the second row due and leaves the first reading and the contract as they were.
    for (const auto& [day, due] : {std::pair{today, std::vector<bool>{false, false, false}},
                                   std::pair{today.addDays(1), std::vector<bool>{false, true, false}}}) {
        invoicing::TObligationRunSettings run;
        // The period starts with the year of the day tested, not of today: on 31 December
        // tomorrow's run goes from 1 January to 1 January of the new year.
        run.periodFrom = PackedDay(QDate(day.year(), 1, 1));
        run.periodTo = PackedDay(day);
        for (size_t i = 0; i < stored.size(); ++i)
            EXPECT_EQ(invoicing::IsObligationDue(stored[i], run), due[i])
                << day.toString().toStdString() << ", row " << i + 1;
    }
}

TEST_F(PartnerManagerDemoTest, ThePriceWorkbookPricesTheCopyingGroupAtItsBreaksForTheCustomer)
{
    TMessageBoxAnswerer boxes;
    TPartnerPricePage page({data_.get(), &data_->TopMan, nullptr}, nullptr);
    page.LoadPartner(Partner(kCopyingCustomer));
    // Everything below reads the book, so the test stops if the workbook cannot be loaded.
    ASSERT_TRUE(page.ReadWorkbook(PrgIni().DataDir + QStringLiteral("arlista.xlsx")));
    TF1Book6& book = page.Book();
    // Each break takes three columns (list price, price, percent), so the quantities 1, 10 and 100
    // stand in columns 3, 6 and 9.
    for (const auto& [col, quantity] : {std::pair{3, 1.0}, std::pair{6, 10.0}, std::pair{9, 100.0}})
        EXPECT_DOUBLE_EQ(book.Number(TPartnerPricePage::BreakRow, col), quantity) << "column " << col;
    EXPECT_EQ(book.Text(TPartnerPricePage::FirstPriceRow, 1), QStringLiteral("FM0001")) << "the workbook's own rows";

    // The group has to be in the field before the button is pressed, as the button lists the
    // articles for what the field holds and replaces the workbook's own rows.
    page.ArCikk->SetText(QStringLiteral("MASOL"));
    page.BtnArLista->click();
    struct TBreakCase {
        double list, price, discount;
    };
    struct TArticleCase {
        const char* code;
        const char* name;
        TBreakCase breaks[3];
    };
    // Quantity breaks of 5 and 10 % for every article; the colour copies'
    // value breaks give 15 % from 5 000 forints, above the 10 %.
    const TArticleCase articles[] = {
        {"FM0001", "Fénymásolás A4 fekete-fehér", {{12, 12, 0}, {12, 11.4, 5}, {12, 10.8, 10}}},
        {"FM0002", "Fénymásolás A4 színes", {{60, 60, 0}, {60, 57, 5}, {60, 51, 15}}},
    };
    // The last row is checked as well as the contents, so rows left over from the workbook would
    // be noticed.
    ASSERT_EQ(book.LastRow(), TPartnerPricePage::FirstPriceRow + 1) << "the group's two articles, nothing else";
    int row = TPartnerPricePage::FirstPriceRow;
    for (const TArticleCase& article : articles) {
        SCOPED_TRACE(article.code);
        EXPECT_EQ(book.Text(row, 1).trimmed(), QLatin1String(article.code));
        EXPECT_EQ(book.Text(row, 2).trimmed(), QString::fromUtf8(article.name));
        int col = TPartnerPricePage::FirstBreakCol;
        for (const TBreakCase& at : article.breaks) {
            EXPECT_NEAR(book.Number(row, col), at.list, 1e-6) << "column " << col;
            // As a single, 11.4 is off by about 4e-7, which is within 1e-6. Turned into a
            // percentage of 12, that error grows to about 3e-6, so the next check needs the wider
            // 1e-4.
            EXPECT_NEAR(book.Number(row, col + 1), at.price, 1e-6) << "column " << col + 1;
            // The break price is a single: the percent from it is near.
            EXPECT_NEAR(book.Number(row, col + 2), at.discount, 1e-4) << "column " << col + 2;
            // After the last break col stands on the first column behind them, which the check
            // after the loop relies on.
            col += TPartnerPricePage::ColumnsPerBreak;
        }
        EXPECT_TRUE(book.Text(row, col).isEmpty()) << "three breaks only";
        ++row;
    }
    EXPECT_TRUE(boxes.Boxes().empty());
}

} // namespace
