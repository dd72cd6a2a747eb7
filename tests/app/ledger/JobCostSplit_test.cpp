// The cost split over job numbers: the run over the voucher items as the
// ledger stores them, with the master records its filters read.
#include "app/ledger/jobs/CostSplit.h"
#include "app/ledger/jobs/CostSplitSheet.h"
#include "app/ledger/jobs/CostSplitSheets.h"
#include "app/frames/managerwindow/TManagerForm.h"
#include "app/ledger/jobs/TMuszamFeloszt.h"
#include "base/controls/TSuperIO.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/OwnCompany.h"
#include "base/sheetform/SheetFileFilters.h"
#include "base/sheetview/TSheetView.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"
#include "schema/records/UGYFEL.h"
#include "tests/app/ledger/LedgerFixture.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestRecords.h"
#include "tests/kit/WhenModal.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

using namespace ledger::jobs;

// Blank-pads a fixed-width record field: "J1" in a 12-wide field becomes J1 and ten blanks. Text
// longer than the field is cut at its width and no closing zero is written, so the field must be
// read by its width and never as a C string. The text may not be null, since strlen reads it.
void JobCostSplitPut(char* field, int width, const char* text)
{
    // The blanks go in first because the records start out zeroed; without this the tail behind a
    // short code would hold zero bytes and differ from the blank-padded keys that Field builds.
    std::memset(field, ' ', width);
    std::memcpy(field, text, std::min<size_t>(std::strlen(text), width));
}

// The same blank-padded form as JobCostSplitPut, but as a byte array for plans, lookups and
// expected values. The last argument makes leftJustified cut as well as pad, so "LONGERTHANTWELVE"
// at width 12 gives "LONGERTHANTW".
QByteArray Field(const char* text, int width)
{
    return QByteArray(text).leftJustified(width, ' ', true);
}

// One voucher item in short form. The tests fill it by position, so the order of the fields
// matters: {"J1", 5, 5, "511", "311", 999, 1, 0} reaches as far as btip 1 and stat 0, and the rest
// keep their defaults. A new field belongs at the end, or the existing lists shift.
struct TSplitItem {
    const char* job;
    int month;
    int day;
    // fk1 is the debit account and fk2 the credit one: the amount is added to the cell of fk1 and
    // taken from the cell of fk2, where the plan has chosen them.
    const char* fk1;
    const char* fk2;
    double amount;
    uint8_t btip = 1;
    uint8_t stat = 1;
    const char* partner = "";
    const char* article = "";
    const char* number = nullptr; // the voucher number; one of its own when null
    int line = 1;
};

const QStringList kItemTables{QStringLiteral("BIZTET.BDT"), QStringLiteral("UGYFEL.BDT"), QStringLiteral("BIZFEJ.BDT")};

// A run goes on its worker; the test lets the window take its end.
void WaitForRun(const TMuszamFeloszt& split)
{
    // The events have to be processed on this thread, because the window takes the end of the run
    // here; a plain sleep would leave Running() true. There is no time limit, so a run that
    // doesn't end hangs the test.
    while (split.Running())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

class CostSplitTest : public LedgerTest {
protected:
    // Gives each test empty item, partner and voucher header tables for company 07, and a plan
    // with two accounts, two entries and the whole of 2007. The base goes first, as it prepares
    // the installation the tables are created in.
    void SetUp() override
    {
        LedgerTest::SetUp();
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            kItemTables);
        // Accounts are padded to 8 and entries to 12, the widths of fk1, fk2 and muszam in
        // AddItem. The positions in these two lists are the indexes by which the results are read:
        // cells[entry][account].
        plan_.accounts = {Field("511", 8), Field("521", 8)};
        plan_.entries = {Field("J1", 12), Field("J2", 12)};
        // The dates are century, year, month and day, so {20, 7, 1, 1} is 2007-01-01.
        plan_.from = {20, 7, 1, 1};
        plan_.to = {20, 7, 12, 31};
    }

    // Stores one item in the year 2007 straight into the item table, without a header; a test that
    // needs the voucher's header adds it with AddHeader under the same type and number.
    void AddItem(const TSplitItem& item)
    {
        auto row = Zero<schema::BIZTET_Record>();
        row.btip = item.btip;
        // The counter moves for items with a given number too, so the own numbers follow the
        // position in the test: the first item is B1, and a third one after two named vouchers
        // would be B3.
        ++line_;
        // The temporary string behind c_str() lives until the end of this whole statement, so the
        // pointer is still good while the field is filled. Keeping the pointer in a variable first
        // would leave it dangling.
        JobCostSplitPut(row.bszam, 8, item.number ? item.number : ("B" + std::to_string(line_)).c_str());
        row.bdatum[0] = 7;
        row.bdatum[1] = uint8_t(item.month);
        row.bdatum[2] = uint8_t(item.day);
        row.sor = uint8_t(item.line);
        JobCostSplitPut(row.ugyf, 6, item.partner);
        JobCostSplitPut(row.fk1, 8, item.fk1);
        JobCostSplitPut(row.fk2, 8, item.fk2);
        row.ertek = item.amount;
        JobCostSplitPut(row.ckod, 8, item.article);
        // Here the date carries the century, unlike the three bytes of bdatum. Both fields get the
        // same day, so a test that needs them to differ has to set them itself.
        const uint8_t date[4] = {20, 7, uint8_t(item.month), uint8_t(item.day)};
        std::memcpy(row.kdatum, date, 4);
        row.stat = item.stat;
        JobCostSplitPut(row.muszam, 12, item.job);
        InsertRecord(man_.Biztet(), row);
    }
    // A voucher header with the fixed date 2007-03-01 and stat 1. Items belong to it by type and
    // number: AddHeader(14, "V2", "P2") goes with an item of btip 14 and number "V2". The items
    // may leave their own partner blank, so that a partner can be found through the header alone.
    void AddHeader(uint8_t type, const char* number, const char* partner)
    {
        auto header = Zero<schema::BIZFEJ_Record>();
        header.btip = type;
        JobCostSplitPut(header.bszam, 8, number);
        header.bdatum[0] = 7;
        header.bdatum[1] = 3;
        header.bdatum[2] = 1;
        header.stat = 1;
        JobCostSplitPut(header.ugyf, 6, partner);
        InsertRecord(man_.Bizfej(), header);
    }
    // A partner with up to two collectors, which are partner codes themselves. A blank collector
    // means none; kind 2 is used for a partner that serves as a collector.
    void AddPartner(const char* code, const char* collector1, const char* collector2, uint8_t kind = 0)
    {
        auto partner = Zero<schema::UGYFEL_Record>();
        partner.kapcs = kind;
        JobCostSplitPut(partner.kod, 6, code);
        JobCostSplitPut(partner.gy1, 6, collector1);
        JobCostSplitPut(partner.gy2, 6, collector2);
        InsertRecord(man_.Ugyfel(), partner);
    }
    // An article with up to three groups, any of which may be blank. The default kind 5 is for
    // plain articles, and the tests pass 9 for a record that is an article group.
    void AddArticle(const char* code, const char* group1, const char* group2, const char* group3, uint8_t kind = 5)
    {
        auto article = Zero<schema::CTORZS_Record>();
        article.isz = kind;
        JobCostSplitPut(article.ckod, 8, code);
        JobCostSplitPut(article.csop1, 8, group1);
        JobCostSplitPut(article.csop2, 8, group2);
        JobCostSplitPut(article.csop3, 8, group3);
        InsertRecord(man_.Ctorzs(), article);
    }
    void TearDown() override
    {
        // The own company record is shared by the whole process. Without putting it back, the
        // business year set by one test would reach the tests after it. Tests that didn't call
        // UseTheWholeYear have nothing saved and change nothing here.
        if (savedCompany_)
            OwnCompanyRecord() = *savedCompany_;
        LedgerTest::TearDown();
    }
    // The window's period fields need a business year.
    void UseTheWholeYear()
    {
        // The copy has to be taken before the fields are set, since own refers to the shared
        // record itself. Call this once per test: a second call would save the already changed
        // year, and TearDown would put that back.
        savedCompany_ = OwnCompanyRecord();
        TOwnCompanyRecord& own = OwnCompanyRecord();
        own.kezdho = own.kezdnap = 1;
        own.vegho = 12;
        own.vegnap = 31;
    }
    // A copy of the base fixture's tables together with the item tables of company 07. Taken once
    // the test's records are in and compared after the run, it shows that the split leaves the
    // stored data as it was.
    TStoreCopy WholeStore()
    {
        TStoreCopy store = Store();
        store.merge(CopyOfCompanyTables(installation_, QStringLiteral("07"), kItemTables));
        return store;
    }
    // Runs the plan directly, without a window and without a stop callback. A run that gives no
    // result is reported as a failure, and an empty result stands in for it so that reading the
    // optional doesn't throw.
    TCostSplitResult Run()
    {
        std::optional<TCostSplitResult> result = RunCostSplit(man_, plan_, {});
        EXPECT_TRUE(result.has_value());
        return result.value_or(TCostSplitResult{});
    }

    TCostSplitPlan plan_;
    int line_ = 0;
    // Empty until UseTheWholeYear fills it; TearDown takes an empty value as nothing to restore.
    std::optional<TOwnCompanyRecord> savedCompany_;
};

// The question marks are replaced by what the job numbers have in those places, and the stars
// stay. AB12X and AB12Y both give AB12********, which is kept once, AB34Z gives AB34********, and
// AC99 doesn't fit the AB. J1 has no question mark, so it stays although no such job is in use,
// and its repeat is dropped.
TEST(CostSplitEntries, QuestionMarksExpandAgainstTheJobNumbersInUse)
{
    const QStringList jobs{QStringLiteral("AB12X"), QStringLiteral("AB12Y"), QStringLiteral("AB34Z"),
                           QStringLiteral("AC99")};
    const std::vector<QByteArray> entries =
        CostSplitEntries({QStringLiteral("AB??********"), QStringLiteral("J1"), QStringLiteral("J1"),
                          QStringLiteral("LONGERTHANTWELVE")},
                         jobs);
    // The entries keep the order in which they were given, not that of the job list, and come out
    // padded or cut to 12 characters.
    const std::vector<QByteArray> expected{Field("AB12********", 12), Field("AB34********", 12), Field("J1", 12),
                                           Field("LONGERTHANTW", 12)};
    EXPECT_EQ(entries, expected);
}

// The first fitting entry wins: AB12 fits both entries and gets 0, not 1. A star also takes the
// blanks behind a short number, which is how AB12 fits ten stars. A alone fails because its second
// place is blank where the entry has B.
TEST(CostSplitEntries, AStarTakesAnyCharacterAndABlankJobFallsNowhere)
{
    const std::vector<QByteArray> entries{Field("AB**********", 12), Field("AB12", 12)};
    const struct {
        const char* job;
        int entry;
    } cases[] = {{"AB12", 0}, {"AB9Z", 0}, {"A", -1}, {"", -1}, {"XB12", -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.job);
        EXPECT_EQ(CostSplitEntry(entries, Field(c.job, 12)), c.entry);
    }
}

// The sums by hand: J1 on 511 is 100 - 30 = 70, J1 on 521 is 30, J2 on 521 is -40, and J2 on 511
// stays 0. The items that must not count carry 999, so a single one that slips in shows up at
// once.
TEST_F(CostSplitTest, DebitAddsCreditSubtractsOverThePeriodAndLiveItems)
{
    AddItem({"J1", 1, 1, "511", "311", 100});         // the first day
    AddItem({"J1", 12, 31, "521", "511", 30});        // the last day, both accounts chosen
    AddItem({"J2", 5, 5, "311", "521", 40, 14});      // type 14 counts
    AddItem({"", 5, 5, "511", "311", 999});           // blank job number: nowhere
    AddItem({"J1", 5, 5, "511", "311", 999, 1, 0});   // stat 0
    AddItem({"J3", 5, 5, "511", "311", 999});         // not an entry
    AddItem({"J1", 5, 5, "311", "411", 999});         // neither account chosen
    AddItem({"J1", 5, 5, "511", "311", 999, 15});     // the walk stops at type 15
    AddItem({"J1", 5, 5, "511", "311", 999, 16});
    plan_.from = {20, 7, 1, 1};
    // Asks for the list of counted items beside the sums.
    plan_.itemRows = true;
    const TCostSplitResult result = Run();
    // One row per plan entry, so J3, which has an item but isn't an entry, adds none.
    ASSERT_EQ(result.cells.size(), 2u);
    EXPECT_DOUBLE_EQ(result.cells[0][0], 70);
    EXPECT_DOUBLE_EQ(result.cells[0][1], 30);
    EXPECT_DOUBLE_EQ(result.cells[1][0], 0);
    EXPECT_DOUBLE_EQ(result.cells[1][1], -40);
    // Both accounts chosen: the row total is the first item's alone.
    EXPECT_DOUBLE_EQ(result.cells[0][0] + result.cells[0][1], 100);
    // The counted items are those of 100, 30 and 40. Their debit and credit are positions in
    // plan_.accounts: the second item has 521 (1) on the debit and 511 (0) on the credit side.
    ASSERT_EQ(result.items.size(), 3u);
    EXPECT_EQ(result.items[1].debit, 1);
    EXPECT_EQ(result.items[1].credit, 0);
}

// Both end days belong to the period: 10 from March 1 and 100 from March 31 make 110. Each amount
// has a decimal place of its own, so a wrong sum tells which day was wrongly counted or left out.
TEST_F(CostSplitTest, ADayOutsideThePeriodDoesNotCount)
{
    plan_.from = {20, 7, 3, 1};
    plan_.to = {20, 7, 3, 31};
    AddItem({"J1", 2, 28, "511", "311", 1});
    AddItem({"J1", 3, 1, "511", "311", 10});
    AddItem({"J1", 3, 31, "511", "311", 100});
    AddItem({"J1", 4, 1, "511", "311", 1000});
    EXPECT_DOUBLE_EQ(Run().cells[0][0], 110);
}

// The amounts are powers of two, so a sum names its items. GY gives 1 + 2 + 8 = 11: P1 has it as
// first collector, P2 as second, and one item carries GY itself. G gives 11 the same way through
// the first and third groups. With both filters set an item must pass both: GY with C2 leaves 2.
TEST_F(CostSplitTest, FiltersTakeTheCodeAndTheRecordsThatHaveItAsGroupOrCollector)
{
    AddPartner("P1", "GY", "");
    AddPartner("P2", "", "GY");
    AddPartner("P3", "OTHER", "");
    AddArticle("C1", "G", "", "");
    AddArticle("C2", "", "", "G");
    AddArticle("C3", "X", "", "");
    AddItem({"J1", 2, 1, "511", "311", 1, 1, 1, "P1", "C1"});
    AddItem({"J1", 2, 1, "511", "311", 2, 1, 1, "P2", "C2"});
    AddItem({"J1", 2, 1, "511", "311", 4, 1, 1, "P3", "C3"});
    // These codes have no master record here, so the item is found by its own partner and article
    // code alone.
    AddItem({"J1", 2, 1, "511", "311", 8, 1, 1, "GY", "G"});
    AddItem({"J1", 2, 1, "511", "311", 16, 1, 1, "NONE", "NONE"});
    const struct {
        const char* partner;
        const char* article;
        double sum;
    } cases[] = {{"", "", 31}, {"GY", "", 11}, {"", "G", 11}, {"P3", "", 4}, {"GY", "C2", 2}, {"", "X", 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.partner) + "/" + c.article);
        plan_.partner = c.partner;
        plan_.article = c.article;
        EXPECT_DOUBLE_EQ(Run().cells[0][0], c.sum);
    }
}

// The callback says no twice and yes at the third question, so the five items must be enough for
// the run to ask three times. A stopped run returns no result at all, not partial sums. The second
// run shows that a callback which never stops doesn't cost the result.
TEST_F(CostSplitTest, AStoppedRunGivesNoFiguresAndTheStoreStaysAsItWas)
{
    for (int day = 1; day <= 5; ++day)
        AddItem({"J1", 3, day, "511", "311", 10});
    const TStoreCopy before = WholeStore();
    int asked = 0;
    EXPECT_FALSE(RunCostSplit(man_, plan_, [&asked] { return ++asked > 2; }).has_value());
    EXPECT_TRUE(RunCostSplit(man_, plan_, [] { return false; }).has_value());
    EXPECT_EQ(WholeStore(), before);
}

// Follows the figures of one run into the sheet: account codes in row 6 from column 3, entries in
// column 1 from row 7, with row sums in column 5 and column sums in row 9 just after the two by
// two cells.
TEST_F(CostSplitTest, TheMatrixHoldsTheRunsCellsWithRowAndColumnSums)
{
    TestApplication();
    AddItem({"J1", 2, 1, "511", "311", 100});
    AddItem({"J1", 2, 1, "521", "511", 30});
    AddItem({"J2", 2, 1, "311", "521", 40});
    const TCostSplitResult result = Run();
    TF1Book6 book;
    const TCostSplitTable table{{QStringLiteral("Költségfelosztás"), QString(), QString(), QString(),
                                 QStringLiteral("Munkaszám"), QStringLiteral("14,30"), QString(),
                                 QStringLiteral("Összesen")},
                                QStringLiteral("2007.01.01-2007.12.31"),
                                {{QStringLiteral("J1"), QStringLiteral("Első")}, {QStringLiteral("J2"), QString()}},
                                {{QStringLiteral("511"), QString()}, {QStringLiteral("521"), QString()}},
                                false};
    WriteCostSplitTable(book, table);
    // Filling must overwrite this cell: 70 is expected below, neither 999 nor 1069.
    book.SetNumber(7, 3, 999); // left over from an earlier run
    FillCostSplitTable(book, result, false, 2, 2);
    EXPECT_EQ(book.Text(6, 3).trimmed(), QStringLiteral("511"));
    EXPECT_EQ(book.Text(7, 1).trimmed(), QStringLiteral("J1"));
    EXPECT_DOUBLE_EQ(book.Number(7, 3), 70);
    EXPECT_DOUBLE_EQ(book.Number(7, 4), 30);
    EXPECT_DOUBLE_EQ(book.Number(7, 5), 100); // the row total
    EXPECT_EQ(book.Formula(7, 5), QStringLiteral("SUM(C7:D7)"));
    EXPECT_DOUBLE_EQ(book.Number(8, 4), -40);
    // 30 from J1 and -40 from J2 give -10; the corner cell is 100 - 40 = 60, the sum of the row
    // totals.
    EXPECT_DOUBLE_EQ(book.Number(9, 4), -10); // the column total
    EXPECT_DOUBLE_EQ(book.Number(9, 5), 60);
    // Clearing takes the figures but leaves the formulas, so the corner falls to 0 by itself and
    // the next filling needs no new totals.
    ClearCostSplitCells(book);
    EXPECT_DOUBLE_EQ(book.Number(9, 5), 0);
    EXPECT_EQ(book.Formula(9, 5), QStringLiteral("SUM(E7:E8)"));
}

// Writes and reads the plan in both layouts and both file filters. The layout isn't stored as a
// switch: the reader asks isAccount about the head cell, and an account there means that the
// accounts are the columns.
TEST_F(CostSplitTest, APlanSavedReadsBackAndTheHeadCellTellsTheLayout)
{
    TestApplication();
    const auto isAccount = [](const QString& code) { return code == u"511" || code == u"521"; };
    const std::vector<TCostSplitLine> jobs{{QStringLiteral("AB12********"), QStringLiteral("Gépek")},
                                           {QStringLiteral("J2"), QStringLiteral("Második")}};
    const std::vector<TCostSplitLine> accounts{{QStringLiteral("511"), QStringLiteral("Anyag")},
                                               {QStringLiteral("521"), QStringLiteral("Bér")}};
    QTemporaryDir folder;
    for (const bool jobsAsColumns : {false, true})
        for (const int filter : {1, 2}) {
            SCOPED_TRACE(std::to_string(jobsAsColumns) + " " + std::to_string(filter));
            TF1Book6 book;
            WriteCostSplitTable(book, {{QStringLiteral("Költségfelosztás")}, QStringLiteral("-"),
                                       jobsAsColumns ? accounts : jobs, jobsAsColumns ? jobs : accounts,
                                       jobsAsColumns});
            // The name gets its extension from the filter, so the two formats go to different
            // files, while the second layout overwrites the file of the first.
            const QString path = sheetfilters::FileNameFor(folder.filePath(QStringLiteral("plan")), filter);
            book.Write(path, sheetfilters::SheetFileType(filter));
            TF1Book6 read;
            read.Read(path);
            const TCostSplitSheetPlan plan = ReadCostSplitPlan(read, isAccount);
            EXPECT_EQ(plan.jobsAsColumns, jobsAsColumns);
            EXPECT_EQ(plan.accounts, (QStringList{QStringLiteral("511"), QStringLiteral("521")}));
            ASSERT_EQ(plan.jobs.size(), 2u);
            EXPECT_EQ(plan.jobs[0].code, QStringLiteral("AB12********"));
            // A job's name comes back when the jobs are rows; as columns they are read back with
            // an empty name.
            EXPECT_EQ(plan.jobs[0].name, jobsAsColumns ? QString() : QStringLiteral("Gépek"));
        }
}

// isAccount says no to everything, so the head row is taken as job numbers. The list ends at the
// empty column 5, which leaves column 6 out, and the accounts end at the empty row 8, which leaves
// row 9 out. Jobs are cut to 12 characters and accounts to 8.
TEST(CostSplitSheetPlan, CodesReadFromAWorkbookAreCutAndListsEndAtTheFirstEmptyCell)
{
    TF1Book6 book;
    book.SetText(6, 3, QStringLiteral("ACCOUNTTOOLONG"));
    book.SetText(6, 4, QStringLiteral("JOBNUMBERTOOLONG"));
    book.SetText(6, 6, QStringLiteral("AFTERTHEGAP"));
    book.SetText(7, 1, QStringLiteral("51112345678"));
    book.SetText(9, 1, QStringLiteral("AFTERGAP"));
    const TCostSplitSheetPlan plan = ReadCostSplitPlan(book, [](const QString&) { return false; });
    EXPECT_TRUE(plan.jobsAsColumns);
    ASSERT_EQ(plan.jobs.size(), 2u);
    EXPECT_EQ(plan.jobs[0].code, QStringLiteral("ACCOUNTTOOLO"));
    EXPECT_EQ(plan.jobs[1].code, QStringLiteral("JOBNUMBERTOO"));
    EXPECT_EQ(plan.accounts, QStringList{QStringLiteral("51112345")});
}

// With true the numbers come from the items, with false from the job masters. M2 has items but no
// master, M3 a master but no items, so the two lists can't be mistaken for each other. Repeats and
// blank numbers are dropped, and the list is sorted: M1 comes before M2 although it was added
// later.
TEST_F(CostSplitTest, MasksExpandAgainstTheItemsJobNumbersOrTheMastersBySetting)
{
    for (const char* code : {"M1", "M3"}) {
        auto job = Zero<schema::MUSZAM_Record>();
        JobCostSplitPut(job.kod, 12, code);
        job.stat = 1;
        InsertRecord(man_.Muszam(), job);
    }
    AddItem({"M2", 3, 1, "511", "311", 1});
    AddItem({"M2", 3, 2, "511", "311", 1});
    AddItem({"M1", 3, 2, "511", "311", 1});
    AddItem({"", 3, 2, "511", "311", 1});
    EXPECT_EQ(CostSplitJobNumbers(man_, true), (QStringList{QStringLiteral("M1"), QStringLiteral("M2")}));
    EXPECT_EQ(CostSplitJobNumbers(man_, false), (QStringList{QStringLiteral("M1"), QStringLiteral("M3")}));
}

// Of 300 entries only index 1 has no items. The 255 sheets therefore hold index 0 and indexes 2 to
// 255, and index 256 would be the first beyond the limit. The returned list counts entries from 0
// while sheets count from 1, so sheet n belongs to sheeted[n - 1].
TEST(CostSplitSheets, EntriesWithItemsGetSheetsNamedAfterThemUpTo255)
{
    TestApplication();
    QStringList entries;
    std::vector<bool> withItems;
    for (int i = 0; i < 300; ++i) {
        entries << QStringLiteral("J%1").arg(i, 3, 10, QLatin1Char('0'));
        withItems.push_back(i != 1);
    }
    entries[0] = QStringLiteral("AB12********");
    TF1Book6 book;
    // The leftover sheets must be gone or reused afterwards, since the count below is exactly 255.
    book.InsertSheets(2, 3); // left from an earlier table
    const std::vector<int> sheeted =
        WriteCostSplitSheets(book, {{QStringLiteral("Költségfelosztás")}, QStringLiteral("-"), {QStringLiteral("511")}, {}},
                             entries, withItems);
    ASSERT_EQ(sheeted.size(), 255u);
    EXPECT_EQ(book.NumSheets(), 255);
    EXPECT_EQ(sheeted[0], 0);
    EXPECT_EQ(sheeted[1], 2) << "an entry without items gets no sheet";
    // The stars of an entry become underscores in its sheet name.
    EXPECT_EQ(book.SheetName(1), QStringLiteral("AB12________"));
    EXPECT_EQ(book.SheetName(2), QStringLiteral("J002"));
    EXPECT_EQ(book.SheetName(255), QStringLiteral("J255")) << "the 256th entry with items gets none";
    EXPECT_EQ(book.Text(kCostSplitSheetHeadRow, 3).trimmed(), QStringLiteral("511"));
}

// The layout with a sheet per entry, through the window over the ledger's
// files: an entry without items in the period gets no sheet, each counted
// item a row with the ticked extra columns, and a second run lists the
// same rows, not the first run's twice.
TEST_F(CostSplitTest, ASheetPerEntryListsTheItemsOnceWithTheirExtraColumns)
{
    // The accounts must be in the store and the business year set before the window is made, as it
    // fills its account list and period fields from them.
    TestApplication();
    AddAccount("511", 1);
    AddAccount("521", 1);
    AddPartner("P1", "GY1", "GY2");
    AddArticle("C1", "G1", "", "G3");
    AddItem({"J1", 3, 1, "511", "311", 100, 1, 1, "P1", "C1"});
    AddItem({"J1", 3, 2, "521", "511", 30});
    AddItem({"J2", 3, 3, "311", "521", 5});
    AddItem({"J3", 3, 3, "311", "411", 7});   // neither account: no row, yet a sheet
    AddItem({"J4", 6, 3, "511", "311", 999}); // outside the period: no sheet
    UseTheWholeYear();
    const TStoreCopy before = WholeStore();
    auto* split = new TMuszamFeloszt(nullptr);
    split->DatTol->SetDate(PackedDate{20, 7, 3, 1});
    split->DatIg->SetDate(PackedDate{20, 7, 3, 31});
    split->FkvList->findChild<QAction*>(QStringLiteral("MnuAll"))->trigger();
    for (const char* job : {"J1", "J2", "J3", "J4"})
        split->MuszamList->addItem(QString::fromLatin1(job));
    // click() sends the clicked signal as a user would, so the window can adjust its other layout
    // switches; setChecked() doesn't send it.
    split->MuszamSheet->click();
    for (const int extra : {Partner, Collector2, Group1, Group3})
        split->ExtraChk[size_t(extra)]->setChecked(true);
    // The table has to be built before a run, as this step decides which entries get a sheet. The
    // rest of the test reads those sheets, so it stops here on failure.
    ASSERT_TRUE(split->BtnTableEditClick());
    const TF1Book6& book = split->Book();
    // J1, J2 and J3 have items in March, J4 has none, so J3 is the third sheet.
    ASSERT_EQ(book.NumSheets(), 3);
    EXPECT_EQ(book.SheetName(3), QStringLiteral("J3"));
    ASSERT_EQ(split->XLV->count(), 3);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        // The click starts the run and may return before its end, so the cells are read after
        // WaitForRun.
        split->Karton->click();
        WaitForRun(*split);
        // Text and Number read the selected sheet. book refers to the same workbook, so selecting
        // through Book() moves what it reads too.
        split->Book().SetSheet(1);
        // Head: accounts from column 3, then the extra columns' captions.
        EXPECT_EQ(book.Text(5, 4).trimmed(), QStringLiteral("521"));
        // The ticked extras stand side by side without gaps for the unticked ones: Partner in 5,
        // Collector2 in 6, Group1 in 7 and Group3 in 8.
        EXPECT_EQ(book.Text(5, 5).trimmed(), QStringLiteral("Partner"));
        EXPECT_EQ(book.Text(5, 8).trimmed(), QStringLiteral("Cikkcsoport3"));
        // The row's label starts with the voucher type and number and ends with the line in
        // brackets. B1 is the number AddItem gives to the first item of a test.
        EXPECT_TRUE(book.Text(6, 1).startsWith(u"1-B1 ") && book.Text(6, 1).endsWith(u" (1)"))
            << book.Text(6, 1).toStdString();
        EXPECT_DOUBLE_EQ(book.Number(6, 2), 100);
        EXPECT_DOUBLE_EQ(book.Number(6, 3), 100);
        EXPECT_EQ(book.Text(6, 5).trimmed(), QStringLiteral("P1"));
        EXPECT_EQ(book.Text(6, 6).trimmed(), QStringLiteral("GY2"));
        EXPECT_EQ(book.Text(6, 7).trimmed(), QStringLiteral("G1"));
        EXPECT_EQ(book.Text(6, 8).trimmed(), QStringLiteral("G3"));
        // Both accounts chosen: one gains, the other loses.
        EXPECT_DOUBLE_EQ(book.Number(7, 3), -30);
        EXPECT_DOUBLE_EQ(book.Number(7, 4), 30);
        EXPECT_TRUE(book.Text(8, 1).trimmed().isEmpty()) << "two rows, each once";
        split->Book().SetSheet(2);
        // J2's item has 521 on the credit side, so its 5 stands as -5 in the second account
        // column.
        EXPECT_DOUBLE_EQ(book.Number(6, 4), -5);
        EXPECT_TRUE(book.Text(7, 1).trimmed().isEmpty());
        split->Book().SetSheet(3);
        EXPECT_TRUE(book.Text(6, 1).trimmed().isEmpty());
    }
    EXPECT_EQ(WholeStore(), before);
    delete split;
}

// Each step clicks one switch and starts from the state the step before left, so the order of the
// table matters. In every state exactly one of the account and job column switches is on, and the
// sheets go with account columns only.
TEST_F(CostSplitTest, TheLayoutSwitchesStayConsistent)
{
    TestApplication();
    UseTheWholeYear();
    auto* split = new TMuszamFeloszt(nullptr);
    const struct {
        QCheckBox* TMuszamFeloszt::*clicked;
        bool accounts, jobs, sheets;
    } steps[] = {
        {&TMuszamFeloszt::MuszamOszlop, false, true, false}, {&TMuszamFeloszt::MuszamSheet, true, false, true},
        {&TMuszamFeloszt::MuszamSheet, false, true, false},  {&TMuszamFeloszt::MuszamSheet, true, false, true},
        {&TMuszamFeloszt::FkvOszlop, false, true, false},    {&TMuszamFeloszt::FkvOszlop, true, false, false},
        {&TMuszamFeloszt::MuszamSheet, true, false, true},   {&TMuszamFeloszt::MuszamOszlop, false, true, false},
    };
    int n = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(n++);
        (split->*step.clicked)->click();
        EXPECT_EQ(split->FkvOszlop->isChecked(), step.accounts);
        EXPECT_EQ(split->MuszamOszlop->isChecked(), step.jobs);
        EXPECT_EQ(split->MuszamSheet->isChecked(), step.sheets);
    }
    delete split;
}

// A partner leads to job numbers through the voucher headers, an article through the items
// themselves. GY reaches V1 and V2 by the two collectors of P1 and P2, which gives JP1, JP1B and
// JP2. The two filters add up rather than narrow each other: P3 yields nothing here, yet JC1 still
// comes from C1. Two blank filters give no jobs, not all of them.
TEST_F(CostSplitTest, TheFiltersFillTheJobNumbersOfTheirVouchersAndItems)
{
    AddPartner("P1", "GY", "");
    AddPartner("P2", "", "GY");
    AddPartner("GY", "", "", 2); // a collector partner
    AddArticle("C1", "G", "", "");
    AddArticle("C2", "", "", "G");
    AddArticle("G", "", "", "", 9); // an article group
    AddHeader(1, "V1", "P1");
    AddHeader(14, "V2", "P2");
    AddHeader(3, "V3", "P3");
    AddItem({"JP1", 3, 1, "511", "311", 1, 1, 1, "", "", "V1"});
    // A second line of the same voucher with another job number: the whole voucher counts, not
    // just its first line.
    AddItem({"JP1B", 3, 1, "511", "311", 1, 1, 1, "", "", "V1", 2});
    AddItem({"JP2", 3, 1, "511", "311", 1, 14, 1, "", "", "V2"});
    AddItem({"JP3", 3, 1, "511", "311", 1, 3, 1, "", "", "V3"});
    AddItem({"JC1", 3, 1, "511", "311", 1, 2, 1, "", "C1"});
    AddItem({"JC2", 3, 1, "511", "311", 1, 2, 1, "", "C2"});
    AddItem({"", 3, 1, "511", "311", 1, 2, 1, "", "C1"});
    // The codes are padded to the widths of the record fields. Joining the list into one string
    // checks the order and the absence of repeats together with the content.
    const auto jobs = [this](const char* partner, const char* article) {
        return CostSplitFilterJobNumbers(man_, Field(partner, 6), Field(article, 8)).join(u' ');
    };
    const struct {
        const char* partner;
        const char* article;
        const char* jobs;
    } cases[] = {{"P1", "", "JP1 JP1B"}, {"GY", "", "JP1 JP1B JP2"}, {"", "C2", "JC2"},
                 {"", "G", "JC1 JC2"},   {"P3", "C1", "JC1"},     {"", "", ""},
                 {"NONE", "NONE", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.partner) + "/" + c.article);
        EXPECT_EQ(jobs(c.partner, c.article), QString::fromLatin1(c.jobs));
    }
}

// The plan page's commands and the filter fields as the window binds them.
TEST_F(CostSplitTest, ThePlanCommandsTicksFiltersAndFillingFromThem)
{
    TestApplication();
    UseTheWholeYear();
    for (const char* account : {"511", "521", "531"})
        AddAccount(account, 1);
    AddPartner("P1", "", "");
    AddArticle("C1", "", "", "");
    AddHeader(1, "V1", "P1");
    AddItem({"JP", 3, 1, "511", "311", 1, 1, 1, "P1", "", "V1"});
    AddItem({"JC", 3, 1, "511", "311", 1, 2, 1, "", "C1"});
    // Must be there before the window shows a box, since it answers the boxes and keeps their
    // texts; otherwise the test would wait in a modal box.
    TMessageBoxAnswerer boxes;
    auto* split = new TMuszamFeloszt(nullptr);
    ASSERT_EQ(split->FkvList->count(), 3);
    // One character per account in list order, x for ticked, so a single comparison covers the
    // whole list.
    const auto ticks = [split] {
        QString marks;
        for (int i = 0; i < split->FkvList->count(); ++i)
            marks += split->FkvList->item(i)->checkState() == Qt::Checked ? u'x' : u'.';
        return marks;
    };
    const auto trigger = [split](const char* name) { split->FkvList->findChild<QAction*>(QLatin1String(name))->trigger(); };
    split->FkvList->item(0)->setCheckState(Qt::Checked);
    // The command turns every tick over, so "x.." becomes ".xx".
    trigger("MnuChange");
    EXPECT_EQ(ticks(), QStringLiteral(".xx"));
    trigger("MnuNone");
    // The ticks were cleared just before, so "x.x" can come from the selection alone.
    split->FkvList->item(0)->setSelected(true);
    split->FkvList->item(2)->setSelected(true);
    trigger("MnuSel");
    EXPECT_EQ(ticks(), QStringLiteral("x.x"));
    trigger("MnuAll");
    EXPECT_EQ(ticks(), QStringLiteral("xxx"));

    // Leaving a filter field: an unknown code is told and keeps the focus.
    split->show();
    split->XPC->setCurrentWidget(split->ParamPage);
    QCoreApplication::processEvents();
    EXPECT_GE(split->partner->width(), 180) << "the field beside its caption has room for its code";
    EXPECT_GE(split->cikk->width(), 180);
    split->partner->SetText(QStringLiteral("NONE"));
    EXPECT_FALSE(split->partner->OnExit(split->partner));
    EXPECT_TRUE(boxes.LastBox().Text.contains(QStringLiteral("A partner hiányzik a törzsből"))) << boxes.LastBox().Text.toStdString();
    split->cikk->SetText(QStringLiteral("NONE"));
    EXPECT_FALSE(split->cikk->OnExit(split->cikk));
    EXPECT_TRUE(boxes.LastBox().Text.contains(QStringLiteral("A tétel hiányzik a törzsből")));
    // The number of boxes so far; known codes must leave without adding one.
    const size_t shown = boxes.Boxes().size();
    split->partner->SetText(QStringLiteral("P1"));
    split->cikk->SetText(QStringLiteral("C1"));
    EXPECT_TRUE(split->partner->OnExit(split->partner));
    EXPECT_TRUE(split->cikk->OnExit(split->cikk));
    EXPECT_EQ(boxes.Boxes().size(), shown);

    // Back on the plan page, "Munkaszám kitöltéssel" appends the filters' job numbers.
    split->MuszamList->addItem(QStringLiteral("KEPT"));
    split->MuszamKitolt->setChecked(true);
    // Turning to the plan page is what starts the filling. JC comes from article C1 and JP through
    // the header of P1; both go behind the entry already in the list.
    split->XPC->setCurrentWidget(split->PlanPage);
    QStringList listed;
    for (int i = 0; i < split->MuszamList->count(); ++i)
        listed << split->MuszamList->item(i)->text();
    EXPECT_EQ(listed, (QStringList{QStringLiteral("KEPT"), QStringLiteral("JC"), QStringLiteral("JP")}));
    delete split;
}

TEST_F(CostSplitTest, TheWindowKeepsItsSwitchesAndFirstEntryForTheNextOpening)
{
    TestApplication();
    UseTheWholeYear();
    auto* split = new TMuszamFeloszt(nullptr);
    split->show();
    split->MuszamSheet->click();
    split->ExtraChk[Collector1]->setChecked(true);
    split->ExtraChk[Group3]->setChecked(true);
    split->MuszamList->addItem(QStringLiteral("AB12********"));
    split->MuszamList->addItem(QStringLiteral("J2"));
    // Closing is what stores the settings. The closed window also deletes itself, so the test
    // deletes just the second one.
    ASSERT_TRUE(split->close());
    QCoreApplication::processEvents();
    auto* again = new TMuszamFeloszt(nullptr);
    again->show();
    EXPECT_TRUE(again->MuszamSheet->isChecked());
    EXPECT_TRUE(again->FkvOszlop->isChecked());
    // Runs over the unticked extras too, so a tick restored to the wrong place is noticed.
    for (int extra = 0; extra < ExtraCount; ++extra)
        EXPECT_EQ(again->ExtraChk[size_t(extra)]->isChecked(), extra == Collector1 || extra == Group3) << extra;
    ASSERT_EQ(again->MuszamList->count(), 1) << "the first entry, with the sheets";
    EXPECT_EQ(again->MuszamList->item(0)->text(), QStringLiteral("AB12********"));
    delete again;
}

TEST_F(CostSplitTest, TheSheetsRowDeleteAsksAndTakesOnlyASpanOfRows)
{
    TestApplication();
    UseTheWholeYear();
    TMessageBoxAnswerer boxes;
    auto* split = new TMuszamFeloszt(nullptr);
    TF1Book6& book = split->Book();
    for (int row = 1; row <= 5; ++row)
        book.SetText(row, 1, QStringLiteral("r%1").arg(row));
    // A selection is first row, first column, last row, last column, so this spans three columns
    // of a single row.
    book.SetSelection(2, 1, 2, 3); // one row: nothing asked
    const size_t before = boxes.Boxes().size();
    split->DeleteSheetRows();
    EXPECT_EQ(boxes.Boxes().size(), before) << boxes.LastBox().Text.toStdString();
    // Rows 2 and 3, though only in column 2. The delete takes whole rows: column 1 moves up as
    // well, and r4 lands in row 2.
    book.SetSelection(2, 2, 3, 2);
    boxes.Answer(mrNo);
    split->DeleteSheetRows();
    EXPECT_EQ(book.Text(2, 1), QStringLiteral("r2"));
    boxes.Answer(mrYes);
    split->DeleteSheetRows();
    EXPECT_TRUE(boxes.LastBox().Text.startsWith(QStringLiteral("Törölhető?")));
    EXPECT_EQ(book.Text(2, 1), QStringLiteral("r4"));
    EXPECT_EQ(book.Text(3, 1), QStringLiteral("r5"));
    delete split;
}

// Where the run goes by the manager's "Listázás háttérben": off, on the
// window's thread; on, on the worker, and a close during it waits for its
// end, then closes.
TEST_F(CostSplitTest, TheRunFollowsTheBackgroundSwitchAndACloseWaitsForItsEnd)
{
    TestApplication();
    UseTheWholeYear();
    AddAccount("511", 1);
    AddItem({"J1", 3, 1, "511", "311", 100});
    TManagerForm manager(nullptr);
    const TStoreCopy before = WholeStore();
    for (const bool background : {false, true}) {
        SCOPED_TRACE(background);
        manager.ChkBgList->setChecked(background);
        // The pointer turns null when the window is destroyed, which is how the loop below learns
        // that the closed window is gone.
        QPointer<TMuszamFeloszt> split = new TMuszamFeloszt(nullptr);
        split->show();
        split->DatTol->SetDate(PackedDate{20, 7, 1, 1});
        split->DatIg->SetDate(PackedDate{20, 7, 12, 31});
        split->FkvList->findChild<QAction*>(QStringLiteral("MnuAll"))->trigger();
        split->MuszamList->addItem(QStringLiteral("J1"));
        ASSERT_TRUE(split->BtnTableEditClick());
        split->Karton->click();
        // True right after the click in both modes. With the switch off the run still needs this
        // thread's events to go on, so WaitForRun is needed there as well.
        EXPECT_TRUE(split->Running());
        EXPECT_EQ(split->BtnPardon->isEnabled(), background) << "the stop of a worker";
        if (!background) {
            WaitForRun(*split);
            EXPECT_DOUBLE_EQ(split->Book().Number(7, 3), 100);
            delete split.data();
            continue;
        }
        // The refused close is remembered: once the run ends the window closes and deletes itself.
        // The test must therefore not delete it in this branch, and waits for the null pointer
        // instead.
        EXPECT_FALSE(split->close()) << "the window stays until the run has ended";
        EXPECT_FALSE(split.isNull());
        while (split)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    EXPECT_EQ(WholeStore(), before);
}

// The window over the same store: planned, built, run, saved and read back.
TEST_F(CostSplitTest, TheWindowPlansBuildsRunsAndKeepsItsPlanInAWorkbook)
{
    TestApplication();
    AddAccount("511", 1);
    AddAccount("521", 1);
    // The masters and the items have the same job numbers, so the mask expands alike whichever of
    // the two the setting names.
    for (const char* code : {"AB12X", "AB12Y", "AB34Z"}) {
        auto job = Zero<schema::MUSZAM_Record>();
        JobCostSplitPut(job.kod, 12, code);
        JobCostSplitPut(job.nev, 40, "munka");
        job.stat = 1;
        InsertRecord(man_.Muszam(), job);
    }
    AddItem({"AB12X", 3, 1, "511", "311", 100});
    AddItem({"AB12Y", 3, 2, "521", "511", 30});
    AddItem({"AB34Z", 3, 3, "511", "311", 5});
    AddItem({"", 3, 3, "511", "311", 999});
    UseTheWholeYear();
    const TStoreCopy before = WholeStore();
    auto* split = new TMuszamFeloszt(nullptr);
    split->DatTol->SetDate(PackedDate{20, 7, 1, 1});
    split->DatIg->SetDate(PackedDate{20, 7, 12, 31});
    split->FkvList->findChild<QAction*>(QStringLiteral("MnuAll"))->trigger();
    // AB12X, AB12Y and AB34Z turn this into two entries, hence two rows in the table.
    split->MuszamList->addItem(QStringLiteral("AB??********"));
    split->BtnTableEdit->click();
    const TF1Book6& book = split->Book();
    ASSERT_EQ(book.Text(7, 1).trimmed(), QStringLiteral("AB12********"));
    // The widths of the list text, as wide as a listing shows them.
    EXPECT_GE(split->Sheet->ColumnsWidth(1) - split->Sheet->ColumnsWidth(0), 60) << "the 14 characters of column 1";
    EXPECT_EQ(book.Text(8, 1).trimmed(), QStringLiteral("AB34********"));
    EXPECT_EQ(book.Text(6, 3).trimmed(), QStringLiteral("511"));
    for (int pass = 0; pass < 2; ++pass) { // a second run starts from cleared cells
        split->Karton->click();
        WaitForRun(*split);
        // AB12X and AB12Y fall to the same entry: 100 - 30 = 70 on 511 and 30 on 521. With the 5
        // of AB34Z the corner is 105; the 999 without a job number is in no cell.
        EXPECT_DOUBLE_EQ(book.Number(7, 3), 70);
        EXPECT_DOUBLE_EQ(book.Number(7, 4), 30);
        EXPECT_DOUBLE_EQ(book.Number(7, 5), 100);
        EXPECT_DOUBLE_EQ(book.Number(8, 3), 5);
        EXPECT_DOUBLE_EQ(book.Number(9, 5), 105);
    }
    QTemporaryDir folder;
    // "&Kiírás" and "&Beolvasás" through their dialogs.
    const auto chooseFile = [](const QString& path) {
        WhenModal<QFileDialog>([path](QFileDialog* dialog) {
            dialog->selectFile(path);
            // accept() is protected in QFileDialog but public in QDialog, hence the call through
            // the base class.
            static_cast<QDialog*>(dialog)->accept();
        });
    };
    // The handler is set before the click, because the click doesn't return until the dialog is
    // closed. The name has no extension here, and the saved file is expected to get .vts.
    chooseFile(folder.filePath(QStringLiteral("plan")));
    split->BtnSave->click();
    ASSERT_TRUE(QFile::exists(folder.filePath(QStringLiteral("plan.vts"))));
    // The list, the ticks and the layout are all changed before loading, so what is found
    // afterwards can only have come from the file.
    split->MuszamList->clear();
    split->FkvList->findChild<QAction*>(QStringLiteral("MnuNone"))->trigger();
    split->MuszamOszlop->setChecked(true);
    chooseFile(folder.filePath(QStringLiteral("plan.vts")));
    split->BtnLoad->click();
    EXPECT_TRUE(split->FkvOszlop->isChecked());
    ASSERT_EQ(split->MuszamList->count(), 2);
    EXPECT_EQ(split->MuszamList->item(1)->text(), QStringLiteral("AB34********"));
    EXPECT_EQ(split->FkvList->item(0)->checkState(), Qt::Checked);
    split->LoadPlan(folder.filePath(QStringLiteral("missing.vts")));
    EXPECT_EQ(split->MuszamList->count(), 2) << "an unreadable file keeps the plan";
    EXPECT_EQ(WholeStore(), before);
    delete split;
}

} // namespace
