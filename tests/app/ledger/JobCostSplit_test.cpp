// The cost split over job numbers: the run over the voucher items as the
// ledger stores them, with the master records its filters read.
#include "app/ledger/jobs/CostSplit.h"
#include "app/ledger/jobs/CostSplitSheet.h"
#include "app/ledger/jobs/TMuszamFeloszt.h"
#include "base/controls/TSuperIO.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/OwnCompany.h"
#include "base/sheetform/SheetFileFilters.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"
#include "schema/records/UGYFEL.h"
#include "tests/app/ledger/LedgerFixture.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestRecords.h"

#include <QAction>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

using namespace ledger::jobs;

void Put(char* field, int width, const char* text)
{
    std::memset(field, ' ', width);
    std::memcpy(field, text, std::min<size_t>(std::strlen(text), width));
}

QByteArray Field(const char* text, int width)
{
    return QByteArray(text).leftJustified(width, ' ', true);
}

struct TSplitItem {
    const char* job;
    int month;
    int day;
    const char* fk1;
    const char* fk2;
    double amount;
    uint8_t btip = 1;
    uint8_t stat = 1;
    const char* partner = "";
    const char* article = "";
};

const QStringList kItemTables{QStringLiteral("BIZTET.BDT"), QStringLiteral("UGYFEL.BDT")};

class CostSplitTest : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            kItemTables);
        plan_.accounts = {Field("511", 8), Field("521", 8)};
        plan_.entries = {Field("J1", 12), Field("J2", 12)};
        plan_.from = {20, 7, 1, 1};
        plan_.to = {20, 7, 12, 31};
    }

    void AddItem(const TSplitItem& item)
    {
        auto row = Zero<schema::BIZTET_Record>();
        row.btip = item.btip;
        Put(row.bszam, 8, ("B" + std::to_string(++line_)).c_str());
        row.bdatum[0] = 7;
        row.bdatum[1] = uint8_t(item.month);
        row.bdatum[2] = uint8_t(item.day);
        row.sor = 1;
        Put(row.ugyf, 6, item.partner);
        Put(row.fk1, 8, item.fk1);
        Put(row.fk2, 8, item.fk2);
        row.ertek = item.amount;
        Put(row.ckod, 8, item.article);
        const uint8_t date[4] = {20, 7, uint8_t(item.month), uint8_t(item.day)};
        std::memcpy(row.kdatum, date, 4);
        row.stat = item.stat;
        Put(row.muszam, 12, item.job);
        InsertRecord(man_.Biztet(), row);
    }
    void AddPartner(const char* code, const char* collector1, const char* collector2)
    {
        auto partner = Zero<schema::UGYFEL_Record>();
        Put(partner.kod, 6, code);
        Put(partner.gy1, 6, collector1);
        Put(partner.gy2, 6, collector2);
        InsertRecord(man_.Ugyfel(), partner);
    }
    void AddArticle(const char* code, const char* group1, const char* group2, const char* group3)
    {
        auto article = Zero<schema::CTORZS_Record>();
        Put(article.ckod, 8, code);
        Put(article.csop1, 8, group1);
        Put(article.csop2, 8, group2);
        Put(article.csop3, 8, group3);
        InsertRecord(man_.Ctorzs(), article);
    }
    TStoreCopy WholeStore()
    {
        TStoreCopy store = Store();
        store.merge(CopyOfCompanyTables(installation_, QStringLiteral("07"), kItemTables));
        return store;
    }
    TCostSplitResult Run()
    {
        std::optional<TCostSplitResult> result = RunCostSplit(man_, plan_, {});
        EXPECT_TRUE(result.has_value());
        return result.value_or(TCostSplitResult{});
    }

    TCostSplitPlan plan_;
    int line_ = 0;
};

TEST(CostSplitEntries, QuestionMarksExpandAgainstTheJobNumbersInUse)
{
    const QStringList jobs{QStringLiteral("AB12X"), QStringLiteral("AB12Y"), QStringLiteral("AB34Z"),
                           QStringLiteral("AC99")};
    const std::vector<QByteArray> entries =
        CostSplitEntries({QStringLiteral("AB??********"), QStringLiteral("J1"), QStringLiteral("J1"),
                          QStringLiteral("LONGERTHANTWELVE")},
                         jobs);
    const std::vector<QByteArray> expected{Field("AB12********", 12), Field("AB34********", 12), Field("J1", 12),
                                           Field("LONGERTHANTW", 12)};
    EXPECT_EQ(entries, expected);
}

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
    const TCostSplitResult result = Run();
    ASSERT_EQ(result.cells.size(), 2u);
    EXPECT_DOUBLE_EQ(result.cells[0][0], 70);
    EXPECT_DOUBLE_EQ(result.cells[0][1], 30);
    EXPECT_DOUBLE_EQ(result.cells[1][0], 0);
    EXPECT_DOUBLE_EQ(result.cells[1][1], -40);
    // Both accounts chosen: the row total is the first item's alone.
    EXPECT_DOUBLE_EQ(result.cells[0][0] + result.cells[0][1], 100);
    ASSERT_EQ(result.items.size(), 3u);
    EXPECT_EQ(result.items[1].debit, 1);
    EXPECT_EQ(result.items[1].credit, 0);
}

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
    book.SetNumber(7, 3, 999); // left over from an earlier run
    FillCostSplitTable(book, result, false, 2, 2);
    EXPECT_EQ(book.Text(6, 3).trimmed(), QStringLiteral("511"));
    EXPECT_EQ(book.Text(7, 1).trimmed(), QStringLiteral("J1"));
    EXPECT_DOUBLE_EQ(book.Number(7, 3), 70);
    EXPECT_DOUBLE_EQ(book.Number(7, 4), 30);
    EXPECT_DOUBLE_EQ(book.Number(7, 5), 100); // the row total
    EXPECT_EQ(book.Formula(7, 5), QStringLiteral("SUM(C7:D7)"));
    EXPECT_DOUBLE_EQ(book.Number(8, 4), -40);
    EXPECT_DOUBLE_EQ(book.Number(9, 4), -10); // the column total
    EXPECT_DOUBLE_EQ(book.Number(9, 5), 60);
    ClearCostSplitCells(book);
    EXPECT_DOUBLE_EQ(book.Number(9, 5), 0);
    EXPECT_EQ(book.Formula(9, 5), QStringLiteral("SUM(E7:E8)"));
}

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
            const QString path = sheetfilters::FileNameFor(folder.filePath(QStringLiteral("plan")), filter);
            book.Write(path, sheetfilters::SheetFileType(filter));
            TF1Book6 read;
            read.Read(path);
            const TCostSplitSheetPlan plan = ReadCostSplitPlan(read, isAccount);
            EXPECT_EQ(plan.jobsAsColumns, jobsAsColumns);
            EXPECT_EQ(plan.accounts, (QStringList{QStringLiteral("511"), QStringLiteral("521")}));
            ASSERT_EQ(plan.jobs.size(), 2u);
            EXPECT_EQ(plan.jobs[0].code, QStringLiteral("AB12********"));
            EXPECT_EQ(plan.jobs[0].name, jobsAsColumns ? QString() : QStringLiteral("Gépek"));
        }
}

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

TEST_F(CostSplitTest, MasksExpandAgainstTheItemsJobNumbersOrTheMastersBySetting)
{
    for (const char* code : {"M1", "M3"}) {
        auto job = Zero<schema::MUSZAM_Record>();
        Put(job.kod, 12, code);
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

// The window over the same store: planned, built, run, saved and read back.
TEST_F(CostSplitTest, TheWindowPlansBuildsRunsAndKeepsItsPlanInAWorkbook)
{
    TestApplication();
    AddAccount("511", 1);
    AddAccount("521", 1);
    for (const char* code : {"AB12X", "AB12Y", "AB34Z"}) {
        auto job = Zero<schema::MUSZAM_Record>();
        Put(job.kod, 12, code);
        Put(job.nev, 40, "munka");
        job.stat = 1;
        InsertRecord(man_.Muszam(), job);
    }
    AddItem({"AB12X", 3, 1, "511", "311", 100});
    AddItem({"AB12Y", 3, 2, "521", "511", 30});
    AddItem({"AB34Z", 3, 3, "511", "311", 5});
    AddItem({"", 3, 3, "511", "311", 999});
    const TOwnCompanyRecord savedCompany = OwnCompanyRecord();
    TOwnCompanyRecord& own = OwnCompanyRecord();
    own.kezdho = own.kezdnap = 1;
    own.vegho = 12;
    own.vegnap = 31;
    const TStoreCopy before = WholeStore();
    auto* split = new TMuszamFeloszt(nullptr);
    split->DatTol->SetDate(PackedDate{20, 7, 1, 1});
    split->DatIg->SetDate(PackedDate{20, 7, 12, 31});
    split->FkvList->findChild<QAction*>(QStringLiteral("MnuAll"))->trigger();
    split->MuszamList->addItem(QStringLiteral("AB??********"));
    split->BtnTableEdit->click();
    const TF1Book6& book = split->Book();
    ASSERT_EQ(book.Text(7, 1).trimmed(), QStringLiteral("AB12********"));
    EXPECT_EQ(book.Text(8, 1).trimmed(), QStringLiteral("AB34********"));
    EXPECT_EQ(book.Text(6, 3).trimmed(), QStringLiteral("511"));
    for (int pass = 0; pass < 2; ++pass) { // a second run starts from cleared cells
        split->Karton->click();
        EXPECT_DOUBLE_EQ(book.Number(7, 3), 70);
        EXPECT_DOUBLE_EQ(book.Number(7, 4), 30);
        EXPECT_DOUBLE_EQ(book.Number(7, 5), 100);
        EXPECT_DOUBLE_EQ(book.Number(8, 3), 5);
        EXPECT_DOUBLE_EQ(book.Number(9, 5), 105);
    }
    QTemporaryDir folder;
    ASSERT_TRUE(split->SavePlan(folder.filePath(QStringLiteral("plan")), 1));
    split->MuszamList->clear();
    split->FkvList->findChild<QAction*>(QStringLiteral("MnuNone"))->trigger();
    split->MuszamOszlop->setChecked(true);
    split->LoadPlan(folder.filePath(QStringLiteral("plan.vts")));
    EXPECT_TRUE(split->FkvOszlop->isChecked());
    ASSERT_EQ(split->MuszamList->count(), 2);
    EXPECT_EQ(split->MuszamList->item(1)->text(), QStringLiteral("AB34********"));
    EXPECT_EQ(split->FkvList->item(0)->checkState(), Qt::Checked);
    split->LoadPlan(folder.filePath(QStringLiteral("missing.vts")));
    EXPECT_EQ(split->MuszamList->count(), 2) << "an unreadable file keeps the plan";
    EXPECT_EQ(WholeStore(), before);
    delete split;
    OwnCompanyRecord() = savedCompany;
}

} // namespace
