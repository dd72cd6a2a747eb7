// The job-number analyses run through their windows and the listing frame,
// over job numbers, plans and voucher items as the ledger stores them, with
// the list texts the installation ships.
#include "app/frames/managerwindow/TManagerForm.h"
#include "app/frames/masterdataform/TRadioGroup.h"
#include "app/ledger/jobs/JobAnalysis.h"
#include "app/ledger/jobs/JobCheck.h"
#include "app/ledger/jobs/TMszamAnalitika.h"
#include "app/ledger/jobs/TMszamElemzes.h"
#include "app/ledger/jobs/TMszamSelect.h"
#include "app/picklists/common/TBorvikaSIO.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TSysr.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "base/tables/OwnCompany.h"
#include "schema/records/BIZTET.h"
#include "schema/records/MUNTET.h"
#include "tests/app/ledger/LedgerFixture.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestRecords.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QPointer>
#include <QTest>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace ledger::jobs;

// Fills a ledger with jobs, plans and voucher items, runs the job-number windows over it and
// compares the sheets they produce. The helpers insert space-padded records, start a window's run,
// wait for its end callback and hand back the book of its viewer; others then find pages and rows
// by their labels. One base fixture carries this for the analysis, and two derived ones add the
// fields and row formats of the analytics and the check. Options are read from a manager window
// and from global records, so a test sets them before it starts the run, and TearDown restores the
// global ones.
void Put(char* field, int width, const char* text)
{
    // The field is blanked first and the text laid over it, cut at the width and without a closing
    // zero: "J1" in a field of 12 is followed by ten spaces.
    std::memset(field, ' ', width);
    std::memcpy(field, text, std::min<size_t>(std::strlen(text), width));
}

// One voucher item in short form. The amount goes to the debit of fk1 and fk3 and to the credit of
// fk2 and fk4, as the expected sums show. The defaults describe a valid item of voucher type 1
// with two accounts, so a test spells out the rest just where it matters.
struct TJobItem {
    const char* job;
    int month;
    int day;
    const char* fk1;
    const char* fk2;
    double amount;
    uint8_t btip = 1;
    const char* fk3 = "";
    const char* fk4 = "";
    uint8_t stat = 1;
};

// Prepares the company, the list texts and the manager's options for a run, and removes the
// windows afterwards. The tests open windows without keeping them, so the clean-up in TearDown is
// what frees them.
class JobListingTest : public LedgerTest {
protected:
    void SetUp() override
    {
        TestApplication();
        LedgerTest::SetUp();
        // The company record is global; the copy lets TearDown undo the business year set here, 1
        // January to 31 December.
        savedCompany_ = OwnCompanyRecord();
        TOwnCompanyRecord& own = OwnCompanyRecord();
        own.kezdho = own.kezdnap = 1;
        own.vegho = 12;
        own.vegnap = 31;
        CreateCompanyTables(installation_, QStringLiteral("07"), {QStringLiteral("BIZTET.BDT")});
        for (const char* name : {"FKV63", "FKV68", "FKV681", "FKV682"}) {
            QFile shipped(QStringLiteral(UGYV_INSTALLATION_DATA) + QLatin1String(name) + QStringLiteral(".HUN"));
            ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
            // The shipped texts end in .HUN, while the copy takes its extension from the language
            // in Sysr(), so that the name fits the language set for the test.
            installation_.WriteFile(installation_.ProgramDir() + QLatin1String(name) + u'.' + Sysr().nyelv,
                                    shipped.readAll());
        }
        // The manager window must exist before a run, with its options in a known state. Planning
        // vouchers start switched off; PlanningVouchersFollowTheManagersOption goes through the
        // other states.
        manager_ = new TManagerForm(nullptr);
        manager_->ChkBgList->setChecked(true);
        manager_->ChkLapDob->setChecked(false);
        manager_->ChkTerv->setCheckState(Qt::Unchecked);
        savedJobsFromItems_ = Sysr().mszamtip;
        Sysr().mszamtip = false;
    }
    void TearDown() override
    {
        // The windows are collected under guarded pointers before the first is deleted. Deleting
        // one may take another with it, and a plain pointer to that one would then be deleted
        // twice.
        std::vector<QPointer<QWidget>> windows;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->inherits("listings::TListingForm") || window->inherits("TF1Form"))
                windows.emplace_back(window);
        for (const QPointer<QWidget>& window : windows)
            delete window.data();
        delete manager_;
        // The global values go back before the base fixture clears up, so the next test starts
        // from what this one found.
        Sysr().mszamtip = savedJobsFromItems_;
        OwnCompanyRecord() = savedCompany_;
        LedgerTest::TearDown();
    }

    // A job with stat 0 is invalid and gets no page in the analysis, even when items are posted to
    // it.
    void AddJob(const char* code, const char* name, uint8_t stat = 1)
    {
        auto job = Zero<schema::MUSZAM_Record>();
        Put(job.kod, 12, code);
        Put(job.nev, 40, name);
        job.stat = stat;
        InsertRecord(man_.Muszam(), job);
    }
    // An account may have several plan lines under one job, told apart by the line number. The
    // analysis takes the last of them and does not add them up.
    void AddPlan(const char* job, uint8_t line, const char* account, double amount)
    {
        auto plan = Zero<schema::MUNTET_Record>();
        Put(plan.muszam, 12, job);
        plan.sor = line;
        Put(plan.fkv, 8, account);
        plan.osszeg = amount;
        InsertRecord(man_.Muntet(), plan);
    }
    void AddItem(const TJobItem& item)
    {
        auto row = Zero<schema::BIZTET_Record>();
        row.btip = item.btip;
        // Vouchers are numbered B1, B2 and so on in the order of the calls, and expected rows name
        // them that way. Inserting an item in the middle of a test shifts the numbers after it.
        Put(row.bszam, 8, ("B" + std::to_string(++line_)).c_str());
        row.bdatum[0] = 7;
        row.bdatum[1] = uint8_t(item.month);
        row.bdatum[2] = uint8_t(item.day);
        row.sor = 1;
        Put(row.fk1, 8, item.fk1);
        Put(row.fk2, 8, item.fk2);
        Put(row.fk3, 8, item.fk3);
        Put(row.fk4, 8, item.fk4);
        row.ertek = item.amount;
        Put(row.szoveg, 40, "tétel");
        // The date is held as century, year, month and day: {20, 7, 3, 1} is 1 March 2007.
        const uint8_t date[4] = {20, 7, uint8_t(item.month), uint8_t(item.day)};
        std::memcpy(row.kdatum, date, 4);
        row.stat = item.stat;
        Put(row.muszam, 12, item.job);
        InsertRecord(man_.Biztet(), row);
    }

    // Runs a window to its end and gives the book of its viewer, or null when the run left none.
    // The book belongs to that viewer, so it must not be used after the window has gone or has
    // been run again.
    TF1Book6* Run(listings::TListingForm& window)
    {
        // The flag and its callback are in place before the click, so an end reported during the
        // click is not missed and the loop below does not wait for it in vain.
        bool ended = false;
        window.OnRunEnded = [&ended](listings::TListingForm&) { ended = true; };
        window.KartonClick();
        while (!ended)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        return window.Viewer() ? &window.Viewer()->F1Book() : nullptr;
    }

    // Opens a new window for each call, so fields typed for one case cannot reach the next. The
    // value of the enum serves as the index of the radio button.
    TF1Book6* Analysis(const char* mask, TJobAccounts accounts = TJobAccounts::ProfitAndLoss)
    {
        auto* window = new TMszamElemzes(nullptr);
        window->munkaszam->SetText(QString::fromLatin1(mask));
        window->ListaTip->SetItemIndex(int(accounts));
        return Run(*window);
    }

    // The whole trimmed cell must equal the text. The result is 0 when no row fits, and a search
    // goes on behind a hit by passing its row + 1.
    static int FindRow(const TF1Book6& book, int col, const QString& text, int from = 1)
    {
        for (int row = from; row <= book.LastRow(); ++row)
            if (book.Text(row, col).trimmed() == text)
                return row;
        return 0;
    }
    // The job numbers of the page heads, in sheet order (first word of column 3 beside the label).
    static QStringList Pages(const TF1Book6& book)
    {
        QStringList jobs;
        // The search restarts one row below each page head and ends at the 0 that FindRow gives. A
        // head without a job number adds an empty string, which the test of a mask without a match
        // counts on.
        for (int row = FindRow(book, 2, QStringLiteral("Munkaszám:")); row > 0;
             row = FindRow(book, 2, QStringLiteral("Munkaszám:"), row + 1))
            jobs << book.Text(row, 3).section(u' ', 0, 0);
        return jobs;
    }
    // The detail row of an account on the page of a job number.
    static int AccountRow(const TF1Book6& book, const QString& job, const char* account)
    {
        // The page is looked up first, because the same account can stand on the pages of several
        // jobs.
        int page = 0;
        for (int row = FindRow(book, 2, QStringLiteral("Munkaszám:")); row > 0;
             row = FindRow(book, 2, QStringLiteral("Munkaszám:"), row + 1))
            if (book.Text(row, 3).section(u' ', 0, 0) == job) {
                page = row;
                break;
            }
        if (page == 0)
            return 0;
        for (int row = page + 1; row <= book.LastRow(); ++row) {
            // The next page head ends the search. Without this stop, an account missing from this
            // job would be found on the page of a later one.
            if (book.Text(row, 2).trimmed() == QStringLiteral("Munkaszám:"))
                return 0;
            if (book.Text(row, 1).trimmed() == QLatin1String(account))
                return row;
        }
        return 0;
    }

    TManagerForm* manager_ = nullptr;
    TOwnCompanyRecord savedCompany_{};
    bool savedJobsFromItems_ = false;
    // Counts the items added; the fixture is made anew for each test, so numbering starts again at
    // B1.
    int line_ = 0;
};

TEST(JobMask, QuestionMarksTakeOneCharacterAndTheRestIsAPrefix)
{
    // "AB?" takes "AB12" because the mask need not reach the end of the job number. "A_" and "A%"
    // do not take "AB", since neither sign is a wildcard here.
    const struct {
        const char* mask;
        const char* job;
        bool matches;
    } cases[] = {
        {"", "AB1", true},        {"AB?", "AB1", true},      {"AB?", "AB12", true},
        {"AB?", "A1", false},     {"AB?", "XB1", false},     {"A?1", "AX1", true},
        {"A'%", "A'%1", true},    {"A'%", "AB1", false},     {"A%", "AB", false},
        {"A_", "AB", false},      {"AB12", "AB12", true},    {"AB123", "AB12", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mask) + " " + c.job);
        QByteArray job(c.job);
        // Job numbers are stored padded to 12, so the match is tried on that form: the 3 of
        // "AB123" meets a space in "AB12" and fails.
        job = job.leftJustified(12, ' ');
        EXPECT_EQ(JobMaskMatches(QByteArray(c.mask), job), c.matches);
    }
}

// A typed mask is matched in code: a quote or "%" takes only itself.
TEST_F(JobListingTest, TheMaskSelectsTheJobNumbersOfItsPages)
{
    AddAccount("511", 2);
    for (const char* job : {"AB1", "AB12", "A1", "A'%1", "XAB1"}) {
        AddJob(job, "munka");
        AddItem({job, 3, 1, "511", "911", 100});
    }
    // AB9 fits both "" and "AB?" and has a posting, so its stat 0 is what keeps it off the pages
    // expected below.
    AddJob("AB9", "érvénytelen", 0);
    AddItem({"AB9", 3, 1, "511", "911", 100});
    // Pages follow the byte order of the job numbers: the quote in "A'%1" sorts before the digit
    // in "A1".
    const struct {
        const char* mask;
        QStringList pages;
    } cases[] = {
        {"", {"A'%1", "A1", "AB1", "AB12", "XAB1"}},
        {"AB?", {"AB1", "AB12"}},
        {"A'%", {"A'%1"}},
        {"A%", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask);
        TF1Book6* book = Analysis(c.mask);
        ASSERT_NE(book, nullptr);
        if (c.pages.isEmpty()) {
            // No job: one page head and the rows of zeros.
            EXPECT_EQ(Pages(*book), QStringList{QString()});
            EXPECT_GT(FindRow(*book, 1, QStringLiteral("Mindösszesen:")), 0);
        } else {
            // The list is compared as a whole, so a page too many, a missing one or a wrong order
            // all fail.
            EXPECT_EQ(Pages(*book), c.pages);
        }
    }
}

TEST_F(JobListingTest, RowsHoldPlanTurnoverBalanceAndRemainderWithTotals)
{
    AddAccount("511", 2);
    AddAccount("521", 2);
    AddAccount("522", 0); // a collector: never listed
    AddAccount("311", 2);
    AddJob("J1", "első");
    AddJob("J2", "második");
    AddPlan("J1", 1, "511", 900);
    AddPlan("J1", 2, "511", 1000); // the last line of an account holds its plan
    AddPlan("J1", 3, "521", 500);  // planned, never posted
    AddItem({"J1", 3, 1, "511", "311", 300});
    AddItem({"J1", 3, 2, "511", "311", -50}); // a negative debit counts as credit
    AddItem({"J1", 3, 3, "311", "511", 20});
    AddItem({"J1", 3, 4, "522", "311", 70});
    AddItem({"J1", 3, 5, "511", "311", 40, 1, "", "", 0}); // stat 0
    AddItem({"J2", 3, 6, "311", "511", 200});             // no plan
    TF1Book6* book = Analysis("J");
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(Pages(*book), (QStringList{"J1", "J2"}));
    // For J1 and 511 the debit is 300 and the credit 50 + 20 = 70. The balance is 230, and the
    // plan of 1000 less 230 leaves 770. The item of 40 with stat 0 is in none of these.
    const struct {
        const char* job;
        const char* account;
        std::optional<double> plan;
        double debit, credit;
        std::optional<double> remainder;
    } rows[] = {
        {"J1", "511", 1000, 300, 70, 770},
        {"J1", "521", 500, 0, 0, 500},
        {"J2", "511", {}, 0, 200, {}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.job) + " " + r.account);
        const int row = AccountRow(*book, QString::fromLatin1(r.job), r.account);
        ASSERT_GT(row, 0);
        if (r.plan) {
            EXPECT_DOUBLE_EQ(book->Number(row, 3), *r.plan);
        } else {
            // A job without a plan for the account has an empty cell and not a 0, so the text is
            // tested: a number read from the cell could hide the difference.
            EXPECT_TRUE(book->Text(row, 3).isEmpty());
        }
        EXPECT_DOUBLE_EQ(book->Number(row, 4), r.debit);
        EXPECT_DOUBLE_EQ(book->Number(row, 5), r.credit);
        EXPECT_DOUBLE_EQ(book->Number(row, 6), r.debit - r.credit);
        if (r.remainder) {
            EXPECT_DOUBLE_EQ(book->Number(row, 7), *r.remainder);
        } else {
            EXPECT_TRUE(book->Text(row, 7).isEmpty());
        }
    }
    EXPECT_EQ(AccountRow(*book, QStringLiteral("J1"), "522"), 0);
    EXPECT_EQ(AccountRow(*book, QStringLiteral("J1"), "311"), 0) << "class 3 is not a profit-and-loss account";
    // Account 521 has a plan and no postings, so it adds nothing to the turnover, and J1's total
    // equals the row of 511.
    const int first = FindRow(*book, 1, QStringLiteral("Munkaszám összesen:"));
    ASSERT_GT(first, 0);
    EXPECT_DOUBLE_EQ(book->Number(first, 4), 300);
    EXPECT_DOUBLE_EQ(book->Number(first, 5), 70);
    // Both jobs have a total row with the same label, so the second search has to begin below the
    // first hit.
    const int second = FindRow(*book, 1, QStringLiteral("Munkaszám összesen:"), first + 1);
    ASSERT_GT(second, 0);
    EXPECT_DOUBLE_EQ(book->Number(second, 5), 200);
    const int grand = FindRow(*book, 1, QStringLiteral("Mindösszesen:"));
    ASSERT_GT(grand, second);
    EXPECT_DOUBLE_EQ(book->Number(grand, 4), 300);
    // The credit of both jobs together: 70 from J1 and 200 from J2. With a debit of 300 the
    // balance is 30.
    EXPECT_DOUBLE_EQ(book->Number(grand, 5), 270);
    EXPECT_DOUBLE_EQ(book->Number(grand, 6), 30);
}

TEST_F(JobListingTest, ListTypesTakeTheirAccountClassesAndEveryAccountHasNoTotals)
{
    for (const char* account : {"311", "511", "611", "711", "911"})
        AddAccount(account, 2);
    AddJob("J1", "első");
    AddJob("J2", "második");
    // The two items use all four account fields, and 311 occurs under J1 alone. That is why the
    // balance sheet list has no page for J2.
    AddItem({"J1", 3, 1, "511", "311", 100, 1, "611", "911"});
    AddItem({"J2", 3, 2, "911", "511", 50, 1, "711", "611"});
    // The first digit of an account decides its list: 3 for the balance sheet, 5 and 9 for profit
    // and loss, 6 and 7 for the cost centres.
    const struct {
        TJobAccounts accounts;
        std::vector<const char*> listed;
        bool totals;
        QStringList pages; // a job without a row of the list has no page
    } cases[] = {
        {TJobAccounts::BalanceSheet, {"311"}, true, {"J1"}},
        {TJobAccounts::ProfitAndLoss, {"511", "911"}, true, {"J1", "J2"}},
        {TJobAccounts::CostCentres, {"611", "711"}, true, {"J1", "J2"}},
        {TJobAccounts::All, {"311", "511", "611", "711", "911"}, false, {"J1", "J2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.accounts));
        TF1Book6* book = Analysis("J", c.accounts);
        ASSERT_NE(book, nullptr);
        for (const char* account : {"311", "511", "611", "711", "911"}) {
            // The names are compared with strcmp, as comparing the pointers would compare
            // addresses and not text.
            const bool expected = std::find_if(c.listed.begin(), c.listed.end(), [account](const char* listed) {
                                      return std::strcmp(listed, account) == 0;
                                  }) != c.listed.end();
            // An account counts as listed when it stands on the page of either job; which accounts
            // belong to which job is not checked here.
            const bool found = AccountRow(*book, QStringLiteral("J1"), account) > 0
                               || AccountRow(*book, QStringLiteral("J2"), account) > 0;
            EXPECT_EQ(found, expected) << account;
        }
        EXPECT_EQ(FindRow(*book, 1, QStringLiteral("Mindösszesen:")) > 0, c.totals);
        EXPECT_EQ(FindRow(*book, 1, QStringLiteral("Munkaszám összesen:")) > 0, c.totals);
        EXPECT_EQ(Pages(*book), c.pages) << "a page per job number";
    }
    // Every account on both sides: J2's 611 is fk4, a credit.
    TF1Book6* book = Analysis("J2", TJobAccounts::All);
    ASSERT_NE(book, nullptr);
    const int row = AccountRow(*book, QStringLiteral("J2"), "611");
    ASSERT_GT(row, 0);
    // J2's item of 50 has 711 in fk3 and 611 in fk4. J1 has 611 on the debit side, so the mask
    // "J2" keeps that amount out.
    EXPECT_DOUBLE_EQ(book->Number(row, 5), 50);
}

TEST_F(JobListingTest, JobsFromTheItemsLeaveOutPlannedJobsWithoutPostings)
{
    AddAccount("511", 2);
    AddJob("J1", "első");
    AddJob("J3", "tervezett");
    AddPlan("J3", 1, "511", 400);
    AddItem({"J1", 3, 1, "511", "311", 100});
    AddItem({"J3", 1, 1, "511", "311", 100}); // before the period
    for (const bool fromItems : {false, true}) {
        SCOPED_TRACE(fromItems);
        // Chooses where the list takes its jobs from, and is set before the window is made and
        // run. TearDown restores the old value after the last round.
        Sysr().mszamtip = fromItems;
        auto* window = new TMszamElemzes(nullptr);
        window->munkaszam->SetText(QStringLiteral("J"));
        window->ListaTip->SetItemIndex(int(TJobAccounts::ProfitAndLoss));
        // The period starts on 1 February 2007, which leaves J3's item of 1 January outside it and
        // J3 with its plan alone.
        window->SioTol->SetDate(PackedDate{20, 7, 2, 1});
        TF1Book6* book = Run(*window);
        ASSERT_NE(book, nullptr);
        EXPECT_EQ(Pages(*book), fromItems ? QStringList{"J1"} : (QStringList{"J1", "J3"}));
        if (!fromItems) {
            const int row = AccountRow(*book, QStringLiteral("J3"), "511");
            ASSERT_GT(row, 0);
            EXPECT_DOUBLE_EQ(book->Number(row, 4), 0);
            // With no turnover in the period the whole plan is left: 400 - 0 = 400.
            EXPECT_DOUBLE_EQ(book->Number(row, 7), 400);
        }
    }
}

TEST_F(JobListingTest, PlanningVouchersFollowTheManagersOption)
{
    AddAccount("511", 2);
    AddJob("J1", "első");
    AddItem({"J1", 3, 1, "511", "311", 100, 1});
    AddItem({"J1", 3, 2, "511", "311", 7, 14});
    // The voucher of type 1 has 100 and the planning voucher of type 14 has 7. Unchecked leaves
    // planning out, checked adds it to make 107, and partially checked lists planning alone.
    const struct {
        Qt::CheckState option;
        double debit;
    } cases[] = {{Qt::Unchecked, 100}, {Qt::Checked, 107}, {Qt::PartiallyChecked, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.option));
        manager_->ChkTerv->setCheckState(c.option);
        TF1Book6* book = Analysis("J1");
        ASSERT_NE(book, nullptr);
        const int row = AccountRow(*book, QStringLiteral("J1"), "511");
        ASSERT_GT(row, 0);
        EXPECT_DOUBLE_EQ(book->Number(row, 4), c.debit);
    }
}

TEST_F(JobListingTest, PardonDuringTheScanLeavesNoSheetAndTheStoreUnchanged)
{
    AddAccount("511", 2);
    AddJob("J1", "első");
    for (int day = 1; day <= 20; ++day)
        AddItem({"J1", 3, day, "511", "311", 10});
    // The copy is taken after the test data is in, so a later difference could come just from the
    // runs.
    const TStoreCopy before = Store();
    QPointer<TMszamElemzes> window = new TMszamElemzes(nullptr);
    window->show();
    window->activateWindow();
    // The keys below are meant for the window, so the test waits until it is active before
    // pressing them.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    bool ended = false;
    window->OnRunEnded = [&ended](listings::TListingForm&) { ended = true; };
    QTest::keyClick(window->Karton, Qt::Key_Space);
    // The key press starts the run and returns while the run is still going. That leaves room for
    // Escape to stop it; a run already finished would fail here.
    ASSERT_TRUE(window->Running());
    QTest::keyClick(window, Qt::Key_Escape);
    while (!ended)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    EXPECT_EQ(window->Result(), listings::Stopped);
    EXPECT_EQ(window->Viewer(), nullptr);
    ASSERT_NE(Run(*window), nullptr) << "the next run finishes";
    // Compared after a stopped run and a finished one, so neither may have written anything.
    EXPECT_EQ(Store(), before);
}

// --- Job-number analytics -------------------------------------------------------

class JobAnalyticsTest : public JobListingTest {
protected:
    template <typename Window>
    TF1Book6* Analytics(const char* fromJob, const char* toJob, const char* account)
    {
        // Empty job bounds leave the range open. The account goes into both bounds where the
        // window has an upper one; that field is tested for null because not every window has it.
        auto* window = new Window(nullptr);
        window->TolMszam->SetText(QString::fromLatin1(fromJob));
        window->IgMszam->SetText(QString::fromLatin1(toJob));
        window->TolSzamla->SetText(QString::fromLatin1(account));
        if (window->IgSzamla)
            window->IgSzamla->SetText(QString::fromLatin1(account));
        return Run(*window);
    }
    // The item, month and job rows (those with a balance in column 8), as
    // "number or label|counter account|debit|credit|balance".
    static QStringList Rows(const TF1Book6& book)
    {
        QStringList rows;
        // An empty cell becomes an empty string and a stored zero becomes "0", so the expected
        // rows can tell "nothing on this side" from an amount of 0.
        const auto number = [&book](int row, int col) {
            return book.Text(row, col).isEmpty() ? QString() : QString::number(book.Number(row, col));
        };
        for (int row = 1; row <= book.LastRow(); ++row) {
            // Page heads and column titles have no number in the balance column, and that is how
            // they are passed over.
            if (book.CellKind(row, 8) != TSheetCellKind::Number)
                continue;
            const QString voucher = book.Text(row, 2).trimmed();
            // Rows without a voucher number are named by their label in column 1. For items
            // without a job that label is blank as well, which gives "||7|0|7".
            rows << (voucher.isEmpty() ? book.Text(row, 1).trimmed() : voucher) + u'|' + book.Text(row, 5).trimmed()
                        + u'|' + number(row, 6) + u'|' + number(row, 7) + u'|' + number(row, 8);
        }
        return rows;
    }
};

TEST_F(JobAnalyticsTest, ItemMonthAndJobRowsOfAnAccountsJobs)
{
    AddAccount("511", 2);
    AddAccount("311", 2);
    AddJob("J1", "elso");
    AddJob("J2", "nulla");
    AddJob("J3", "harmadik");
    AddItem({"J1", 3, 1, "511", "311", 100});  // B1
    AddItem({"J1", 3, 2, "511", "511", 40});   // B2: both sides, once as debit
    AddItem({"J1", 4, 5, "311", "511", -30});  // B3: a negative credit shows as debit
    AddItem({"J1", 4, 6, "311", "411", 500});  // B4: another account
    AddItem({"J1", 4, 7, "511", "311", 9, 1, "", "", 0}); // B5: stat 0
    AddItem({"J2", 5, 1, "511", "311", 0});    // B6: only zero amounts, no job row
    AddItem({"J3", 5, 2, "311", "511", 25});   // B7
    AddItem({"", 3, 3, "511", "311", 7});      // B8: no job number
    // The blank job number sorts first, so B8 leads the full list although it was added last.
    const QStringList noJob = {"B8|311|7||7", "3. havi összesen||7|0|7", "||7|0|7"};
    // The balance of the items runs on through the months of a job: 100, 140, then 170 after B3. A
    // month row shows just its own turnover, so April has 30 and not 170. B4 and B5 are absent,
    // the one for its accounts and the other for its stat.
    const QStringList first = {"B1|311|100||100",          "B2|511|40||140", "3. havi összesen||140|0|140",
                               "B3|311|30||170",           "4. havi összesen||30|0|30", "elso||170|0|170"};
    // J2's rows of 0 write no month and no job row and share J3's page.
    const QStringList second = {"B6|311|0||0", "B7|311||25|-25", "5. havi összesen||0|25|-25",
                                "harmadik||0|25|-25"};
    // An empty upper bound means up to the last job. A lower bound of J2 leaves out J1 and the
    // items without a job number.
    const struct {
        const char* fromJob;
        const char* toJob;
        QStringList rows;
    } cases[] = {
        {"", "", noJob + first + second},
        {"J1", "J1", first},
        {"J2", "", second},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.fromJob) + "-" + c.toJob);
        TF1Book6* book = Analytics<TMszamAnalitika>(c.fromJob, c.toJob, "511");
        ASSERT_NE(book, nullptr) << LastText().toStdString();
        EXPECT_EQ(Rows(*book), c.rows) << Rows(*book).join(u';').toStdString();
    }
}

TEST_F(JobAnalyticsTest, OneAccountPutsEveryJobOnASheetNamedAfterIt)
{
    AddAccount("511", 2);
    AddAccount("311", 2);
    for (const char* job : {"J1", "J2", "J3"}) {
        AddJob(job, "munka");
        AddItem({job, 3, 1, "511", "311", 10});
    }
    AddItem({"", 3, 3, "511", "311", 7}); // no job number: before the master's first
    TF1Book6* book = Analytics<TMszamAnal1>("", "", "511");
    ASSERT_NE(book, nullptr) << LastText().toStdString();
    ASSERT_EQ(book->NumSheets(), 3);
    // Sheets count from 1 and the jobs are J1 to J3, so the number of a sheet also gives its
    // expected name.
    for (int sheet = 1; sheet <= 3; ++sheet) {
        SCOPED_TRACE(sheet);
        EXPECT_EQ(book->SheetName(sheet), QStringLiteral("J%1").arg(sheet));
        // The book reads cells from the selected sheet, so each one is selected before the search.
        book->SetSheet(sheet);
        EXPECT_GT(FindRow(*book, 1, QStringLiteral("Típus")), 0) << "each sheet begins with the page head";
        EXPECT_EQ(FindRow(*book, 2, QStringLiteral("B8")), 0);
    }
}

TEST_F(JobAnalyticsTest, AnAccountTheChartLacksStartsNothing)
{
    AddAccount("511", 2);
    for (const bool oneAccount : {false, true}) {
        SCOPED_TRACE(oneAccount);
        // The cast gives both branches of the conditional a common type, so one pointer can hold
        // either window.
        TJobAnalyticsForm* window = oneAccount ? static_cast<TJobAnalyticsForm*>(new TMszamAnal1(nullptr))
                                               : new TMszamAnalitika(nullptr);
        window->TolSzamla->SetText(QStringLiteral("999"));
        // The click is made directly and not through Run, which would wait for an end callback
        // although no run has started.
        window->KartonClick();
        EXPECT_FALSE(window->Running());
        EXPECT_EQ(window->Viewer(), nullptr);
        EXPECT_EQ(LastText(), QStringLiteral("Nem található számla (999)"));
    }
}

// --- Job-number check -----------------------------------------------------------

class JobCheckTest : public JobListingTest {
protected:
    // Opens a check window with the given mask, voucher types and account bounds, and runs it. An
    // empty bound sets no limit on its side.
    TF1Book6* Check(const char* mask, std::initializer_list<int> types = {1}, const char* from = "",
                    const char* to = "")
    {
        auto* window = new TMszamSelect(nullptr);
        window->Mszam->SetText(QString::fromLatin1(mask));
        // The position in the tick list is the voucher type itself, so type 14 is item 14.
        for (int type : types)
            window->CBbtip->item(type)->setCheckState(Qt::Checked);
        window->TolSzamla->SetText(QString::fromLatin1(from));
        window->IgSzamla->SetText(QString::fromLatin1(to));
        return Run(*window);
    }
    // Debit and credit of an account's row; nullopt when it has none.
    static std::optional<std::pair<double, double>> AccountSums(const TF1Book6& book, const char* account)
    {
        const int row = FindRow(book, 1, QString::fromLatin1(account));
        if (row == 0)
            return std::nullopt;
        // The balance is checked at each lookup, so the tests compare debit and credit alone.
        EXPECT_DOUBLE_EQ(book.Number(row, 5), book.Number(row, 3) - book.Number(row, 4));
        return std::make_pair(book.Number(row, 3), book.Number(row, 4));
    }
};

TEST_F(JobCheckTest, TheMaskMatchesJobNumbersOfItsLengthUnlessWildcardsWidenIt)
{
    AddAccount("511", 2);
    // The amounts are powers of two, so a sum shows which jobs were counted: 5 can come just from
    // AB12 with 1 and AB1 with 4.
    const struct {
        const char* job;
        double amount;
    } jobs[] = {{"AB12", 1}, {"AB123", 2}, {"AB1", 4}, {"XB12", 8}, {"AB'%", 16}};
    for (const auto& j : jobs)
        AddItem({j.job, 3, 1, "511", "311", j.amount});
    // "AB1_" also takes AB1, whose fourth place is a padding space, but not the longer AB123. The
    // star widens the length at either end, while "%" and the quote stand for themselves.
    const struct {
        const char* mask;
        double debit;
    } cases[] = {{"AB12", 1}, {"AB12*", 1 + 2}, {"AB1_", 1 + 4}, {"*B12", 1 + 8}, {"AB1", 4}, {"AB'%", 16}, {"AB%", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask);
        TF1Book6* book = Check(c.mask);
        ASSERT_NE(book, nullptr);
        const auto sums = AccountSums(*book, "511");
        // A sum of 0 here means that no job fitted, so the account must have no row at all.
        if (c.debit == 0) {
            EXPECT_FALSE(sums);
            EXPECT_EQ(FindRow(*book, 1, QStringLiteral("Összesen")), 0) << "no item: no grand total";
        } else {
            ASSERT_TRUE(sums);
            EXPECT_DOUBLE_EQ(sums->first, c.debit);
        }
    }
}

TEST_F(JobCheckTest, AccountRowsSumTheirJobsSidesTypesAndRange)
{
    for (const char* account : {"311", "511", "911"})
        AddAccount(account, 2);
    AddItem({"J1", 3, 1, "511", "311", 100});    // both accounts in range: two rows
    AddItem({"J2", 3, 2, "511", "911", 30});     // a second job on 511: one row
    AddItem({"J1", 3, 3, "511", "311", -20});    // a negative amount lowers its side
    AddItem({"J1", 3, 4, "511", "311", 7, 14});  // planning voucher
    AddItem({"J1", 3, 5, "511", "311", 5, 1, "", "", 0}); // stat 0
    // With type 1 alone, 511 has a debit of 100 + 30 - 20 = 110, 311 a credit of 100 - 20 = 80 and
    // 911 a credit of 30. Ticking type 14 adds 7 to 511 and 311. The item with stat 0 is never in
    // the sums.
    const struct {
        const char* name;
        std::initializer_list<int> types;
        const char* from;
        const char* to;
        std::optional<std::pair<double, double>> a311, a511, a911;
    } cases[] = {
        {"every account", {1}, "", "", std::make_pair(0., 80.), std::make_pair(110., 0.), std::make_pair(0., 30.)},
        {"type 14 ticked", {1, 14}, "", "", std::make_pair(0., 87.), std::make_pair(117., 0.),
         std::make_pair(0., 30.)},
        {"only 14", {14}, "", "", std::make_pair(0., 7.), std::make_pair(7., 0.), std::nullopt},
        {"range 4-6", {1}, "4", "6", std::nullopt, std::make_pair(110., 0.), std::nullopt},
        {"from 5", {1}, "5", "", std::nullopt, std::make_pair(110., 0.), std::make_pair(0., 30.)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TF1Book6* book = Check("J_", c.types, c.from, c.to);
        ASSERT_NE(book, nullptr);
        EXPECT_EQ(AccountSums(*book, "311"), c.a311);
        EXPECT_EQ(AccountSums(*book, "511"), c.a511);
        EXPECT_EQ(AccountSums(*book, "911"), c.a911);
        const int total = FindRow(*book, 1, QStringLiteral("Összesen"));
        ASSERT_GT(total, 0);
        // Account 911 has no debit in these cases, so the debits of 311 and 511 make up the whole
        // total.
        const double debit = (c.a311 ? c.a311->first : 0) + (c.a511 ? c.a511->first : 0);
        EXPECT_DOUBLE_EQ(book->Number(total, 3), debit);
    }
}

// The check over account bounds shorter than the field, as a caller other
// than the window may hand them: they bound as the field would hold them.
class TShortBoundsSelect : public TMszamSelect {
public:
    TShortBoundsSelect(QByteArray from, QByteArray to)
        : TMszamSelect(nullptr), from_(std::move(from)), to_(std::move(to))
    {
    }

protected:
    // Takes the place of the window's own preparation. The mask and the dates still come from the
    // fields, while the account bounds are passed on as given, without the padding a field would
    // add.
    std::unique_ptr<listings::TListingWork> PrepareRun() override
    {
        TJobCheckParams params;
        params.mask = Mszam->Text();
        params.types[1] = true;
        params.fromAccount = from_;
        params.toAccount = to_;
        params.from = TolDat->GetDate();
        params.to = IgDat->GetDate();
        return std::make_unique<TJobCheck>(std::move(params));
    }

private:
    QByteArray from_;
    QByteArray to_;
};

TEST_F(JobCheckTest, ShortAccountBoundsTakeTheAccountsTheyName)
{
    for (const char* account : {"311", "511", "911"})
        AddAccount(account, 2);
    AddItem({"J1", 3, 1, "511", "311", 100});
    AddItem({"J2", 3, 2, "511", "911", 30});
    // Stored accounts are padded, so "9" counts as 9 followed by spaces and sorts before 911,
    // which falls outside. "511" as both bounds must still take 511 itself.
    const struct {
        const char* from;
        const char* to;
        bool a311, a511, a911;
    } cases[] = {
        {"311", "511", true, true, false},
        {"511", "511", false, true, false},
        {"", "9", true, true, false},
        {"5", "99999999", false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + "-" + c.to);
        auto* window = new TShortBoundsSelect(c.from, c.to);
        window->Mszam->SetText(QStringLiteral("J_"));
        TF1Book6* book = Run(*window);
        ASSERT_NE(book, nullptr);
        EXPECT_EQ(AccountSums(*book, "311").has_value(), c.a311);
        EXPECT_EQ(AccountSums(*book, "511").has_value(), c.a511);
        EXPECT_EQ(AccountSums(*book, "911").has_value(), c.a911);
    }
}

// No table of 10 000 that drops the pairs after it: 6 000 jobs on two accounts.
TEST_F(JobCheckTest, EveryAccountAndJobPairIsCounted)
{
    AddAccount("511", 2);
    AddAccount("911", 2);
    // 6000 jobs on two accounts make 12000 pairs. The numbers run from J00000 to J05999, so the
    // five places in the mask "J_____" take every one of them.
    for (int job = 0; job < 6000; ++job)
        AddItem({QStringLiteral("J%1").arg(job, 5, 10, QChar(u'0')).toLatin1().constData(), 3, 1, "511", "911", 1});
    TF1Book6* book = Check("J_____");
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(AccountSums(*book, "511"), std::make_pair(6000., 0.));
    EXPECT_EQ(AccountSums(*book, "911"), std::make_pair(0., 6000.));
}

TEST_F(JobCheckTest, ProcessingNeedsAMaskAndTheMenuTicksTheTypes)
{
    auto* window = new TMszamSelect(nullptr);
    EXPECT_FALSE(window->Karton->isEnabled());
    window->Mszam->SetText(QStringLiteral("J"));
    EXPECT_TRUE(window->Karton->isEnabled());
    window->Mszam->SetText(QString());
    EXPECT_FALSE(window->Karton->isEnabled());
    // The types run from 0 to 14, which makes 15 entries.
    ASSERT_EQ(window->CBbtip->count(), 15);
    EXPECT_EQ(window->CBbtip->item(14)->text(), QStringLiteral("14 - Tervezési bizonylat"));
    const auto ticked = [window] {
        int count = 0;
        for (int i = 0; i < window->CBbtip->count(); ++i)
            count += window->CBbtip->item(i)->checkState() == Qt::Checked;
        return count;
    };
    window->CBbtip->setFocus();
    // The window is shown and the list given the focus before the key press, so that Ctrl+A
    // reaches the list as it would from a user.
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    window->CBbtip->setFocus();
    QTest::keyClick(window->CBbtip, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(ticked(), 15);
    window->MnuSelectDelClick();
    EXPECT_EQ(ticked(), 0);
}

TEST_F(JobCheckTest, TheTicksAndThePlaceComeBackWithTheNextWindow)
{
    {
        auto* window = new TMszamSelect(nullptr);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        // Clears whatever ticks the window came up with, so that 3 and 14 are the only ones left
        // to be kept.
        window->MnuSelectDelClick();
        for (int type : {3, 14})
            window->CBbtip->item(type)->setCheckState(Qt::Checked);
        window->move(40, 50);
        // The window is closed and deleted before the next is made, so the second can get the
        // ticks and the place just from what was stored outside the first.
        window->close();
        delete window;
    }
    auto* window = new TMszamSelect(nullptr);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // All 15 types are compared, so a tick too many fails as well as a lost one.
    for (int type = 0; type < 15; ++type)
        EXPECT_EQ(window->CBbtip->item(type)->checkState() == Qt::Checked, type == 3 || type == 14) << type;
    EXPECT_EQ(window->pos(), QPoint(40, 50));
}

} // namespace
