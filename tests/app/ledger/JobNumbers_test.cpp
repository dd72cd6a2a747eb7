/*
 * Exercises saving, reloading, rewriting and repairing job records together with their plan lines,
 * and editing a plan in its grid window. Most cases build a record with Job and its lines with
 * PlanOf, pass both to InsertJob, and judge the outcome by the Muntet record count, by a fresh
 * read through PositionOf, or by comparing Store copies taken around a refused call. A rewrite
 * needs the record's position and the copy read before the change, so those cases read the record
 * first. The grid case stores accounts only: the plan goes straight to the window and is checked
 * after the window is accepted.
 */
#include "app/ledger/JobNumbers.h"

#include "app/frames/masterdataform/LedgerFields.h"
#include "app/ledger/TMuszamtet.h"
#include "base/controls/TXButton.h"
#include "base/grids/TXGrid.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/MUNTET.h"
#include "tests/app/ledger/LedgerFixture.h"
#include "tests/base/lists/kit/ListFixture.h"
#include "tests/kit/TestRecords.h"

#include <cstring>

using namespace ledger;

namespace {

using JobNumbersTest = LedgerTest;

// InitMuszamRecord runs first, so a field that a case does not set keeps its initial value. The
// number goes into the 12 bytes of kod that later serve as the lookup key, and the name is made
// from it: "M001" gives "Munka M001".
TJob Job(const char* number)
{
    TJob job{};
    InitMuszamRecord(job);
    PutText(job.kod, 12, QString::fromLatin1(number));
    PutText(job.nev, 40, QStringLiteral("Munka ") + QString::fromLatin1(number));
    return job;
}

// Keeps the lines in the order given and looks no account up, so a case can name one that is not
// stored. The account names stay blank, which means a name seen later was filled in by LoadPlan or
// by the window.
TPlan PlanOf(std::initializer_list<std::pair<const char*, double>> lines)
{
    TPlan plan;
    for (const auto& [account, amount] : lines) {
        TPlanLine line{};
        PutText(line.Account, 8, QString::fromLatin1(account));
        std::memset(line.AccountName, ' ', sizeof line.AccountName);
        line.Amount = amount;
        line.Mark = ' ';
        plan.Lines.push_back(line);
    }
    return plan;
}

// No job number is passed, so the figure covers the whole file. It stands for one job's plan only
// while a case stores lines for a single job.
int PlanLineCount(TTopFile& plans)
{
    return plans.RecordCount();
}

TEST_F(JobNumbersTest, ThePlanIsWrittenWithTheJobNumberAndReadBack)
{
    AddAccount("511", 1);
    AddAccount("521", 1);
    TJob job = Job("M001");
    int32_t position = 0;
    // Account 599 is left out of the accounts added above, yet its line is stored like the others.
    // The insert does not insist on a known account; the gap shows only in the name when the plan
    // is loaded.
    ASSERT_TRUE(InsertJob(*man_.Muszam(), *man_.Muntet(), job, PlanOf({{"511", 100}, {"521", 200}, {"599", 5}}),
                          &position));
    // The insert also writes the number of lines into the caller's record, 3 here. The rewrite at
    // the end of the case brings the stored figure down to 0.
    EXPECT_EQ(job.tetdb, 3);
    EXPECT_EQ(PlanLineCount(*man_.Muntet()), 3);
    EXPECT_TRUE(HasStoredPlan(*man_.Muntet(), job.kod));

    TPlan loaded;
    LoadPlan(*man_.Muntet(), *man_.Szamla(), job, loaded);
    ASSERT_EQ(loaded.Lines.size(), 3u);
    // LoadedCount is separate from the size of Lines. When Lines is cleared below, it still says
    // 3, so the rewrite receives both the number of lines that were stored and the empty list now
    // wanted.
    EXPECT_EQ(loaded.LoadedCount, 3);
    EXPECT_EQ(GetText(loaded.Lines[1].AccountName, 40), QStringLiteral("Számla 521"));
    EXPECT_EQ(Unpacked(loaded.Lines[1].Amount), 200.0);
    EXPECT_EQ(QByteArray(loaded.Lines[2].AccountName, 40), QByteArray(40, '?')) << "a missing account";

    // "Tervezés nélküli munkaszám": the rewrite deletes the stored lines.
    TJob stored{};
    // The lookup fetches the copy that the rewrite is given as the old state, and its position has
    // to agree with the one InsertJob reported.
    const int32_t at = PositionOf(*man_.Muszam(), &stored, sizeof stored, 0, job.kod, 12);
    EXPECT_EQ(at, position);
    TJob changed = stored;
    loaded.Lines.clear();
    ASSERT_TRUE(RewriteJob(*man_.Muszam(), *man_.Muntet(), at, stored, changed, loaded));
    EXPECT_EQ(PlanLineCount(*man_.Muntet()), 0);
    PositionOf(*man_.Muszam(), &stored, sizeof stored, 0, job.kod, 12);
    EXPECT_EQ(stored.tetdb, 0);
}

TEST_F(JobNumbersTest, AFailedInsertWritesNeitherTheJobNorItsPlan)
{
    TJob first = Job("M001");
    ASSERT_TRUE(InsertJob(*man_.Muszam(), *man_.Muntet(), first, TPlan{}));
    // Copied after the first insert, so the comparison covers the second attempt alone. The first
    // job has no plan and the second brings one line, so a plan line written before the duplicate
    // was noticed would show as a difference.
    const TStoreCopy before = Store();
    TJob again = Job("M001");
    EXPECT_FALSE(InsertJob(*man_.Muszam(), *man_.Muntet(), again, PlanOf({{"511", 1}})));
    EXPECT_EQ(LastText(), QStringLiteral("Már rögzítve lett (M001)"));
    EXPECT_EQ(Store(), before);
    EXPECT_FALSE(InTransaction());
}

TEST_F(JobNumbersTest, APlanOfMoreThanAHundredLinesIsRefused)
{
    TPlan plan;
    // Makes 101 copies of one line, one over the limit. Taking one away below leaves exactly 100,
    // which is accepted, so the limit itself is still allowed and an account may occur in a plan
    // more than once.
    plan.Lines.resize(kMaxPlanLines + 1, PlanOf({{"511", 1}}).Lines[0]);
    const TStoreCopy before = Store();
    TJob job = Job("M002");
    EXPECT_FALSE(InsertJob(*man_.Muszam(), *man_.Muntet(), job, plan));
    EXPECT_EQ(LastText(), QStringLiteral("Egy munkaszám terve legfeljebb 100 sorból állhat (101)"));
    EXPECT_EQ(Store(), before);
    plan.Lines.pop_back();
    ASSERT_TRUE(InsertJob(*man_.Muszam(), *man_.Muntet(), job, plan));
    EXPECT_EQ(PlanLineCount(*man_.Muntet()), 100);
}

TEST_F(JobNumbersTest, AConcurrentChangeRefusesTheRewriteWithItsPlan)
{
    TJob job = Job("M003");
    int32_t position = 0;
    ASSERT_TRUE(InsertJob(*man_.Muszam(), *man_.Muntet(), job, PlanOf({{"511", 1}}), &position));
    TJob copy{};
    PositionOf(*man_.Muszam(), &copy, sizeof copy, 0, job.kod, 12);
    {
        // A second handle on the same table plays the other user. The change must go through it,
        // because man_ and the copy read above have to stay unaware of it.
        TTopFile other(QStringLiteral("adat"), QStringLiteral("MUSZAM07.BDT"), 0, nullptr);
        TJob stored{};
        uint8_t key[engine::kMaxKeyLength] = {};
        std::memcpy(key, job.kod, 12);
        // The engine takes the buffer size from DataLen, so it is set before the read. The update
        // changes the record this handle last read, so it cannot come before the get.
        other.DataLen = sizeof stored;
        ASSERT_TRUE(other.btrv(engine::op::kGetEqual, &stored, 0, key));
        stored.arres = 12.5f;
        ASSERT_TRUE(other.btrv(engine::op::kUpdate, &stored, 0, key));
    }
    // Taken after the other handle's update, so the arres of 12.5 is part of the expected state. A
    // rewrite that put the older copy back would make the two stores differ.
    const TStoreCopy before = Store();
    TPlan plan;
    LoadPlan(*man_.Muntet(), *man_.Szamla(), copy, plan);
    // The empty plan asks for the stored line to be deleted. The equal stores below therefore show
    // that the refusal protects the plan line as well as the job.
    plan.Lines.clear();
    TJob changed = copy;
    EXPECT_FALSE(RewriteJob(*man_.Muszam(), *man_.Muntet(), position, copy, changed, plan));
    EXPECT_EQ(LastText(), QStringLiteral("Másik felhasználó által módosítva lett"));
    EXPECT_EQ(Store(), before);
}

TEST_F(JobNumbersTest, AnOldRecordsArticleIsRepairedUnderTheGuard)
{
    TJob job = Job("M004");
    // Zero bytes in cikk are what marks the record as an old one here. It is stored with
    // InsertRecord, without passing through InsertJob.
    std::memset(job.cikk, 0, sizeof job.cikk);
    InsertRecord(man_.Muszam(), job);
    TJob stored{};
    const int32_t position = PositionOf(*man_.Muszam(), &stored, sizeof stored, 0, job.kod, 12);
    // The repair turns the zero bytes into blanks both in the caller's copy and in the file, which
    // the second read confirms. The later call returns false because there is nothing left to
    // repair, not because of an error.
    ASSERT_TRUE(RepairOldArticle(*man_.Muszam(), position, stored));
    EXPECT_EQ(QByteArray(stored.cikk, 8), QByteArray(8, ' '));
    TJob again{};
    PositionOf(*man_.Muszam(), &again, sizeof again, 0, job.kod, 12);
    EXPECT_EQ(QByteArray(again.cikk, 8), QByteArray(8, ' '));
    EXPECT_FALSE(RepairOldArticle(*man_.Muszam(), position, again)) << "a repaired record is left alone";
}

} // namespace

namespace {

// Qt allows widgets only once an application object exists, so TestApplication is called ahead of
// the rest of the set-up.
class PlanGridTest : public LedgerTest {
protected:
    void SetUp() override
    {
        TestApplication();
        LedgerTest::SetUp();
    }
};

// The plan grid over a loaded plan: a collector typed into a line is refused
// and the user kept in its cell; the lines go back to the plan, each with
// its account's name.
TEST_F(PlanGridTest, TheGridChecksEachAccountAsItsCellIsLeftAndWritesTheLinesBack)
{
    // Kind 0 makes 38 the collector that has to be refused. Accounts 381 and 511 have kind 2 and
    // may carry plan lines.
    AddAccount("38", 0);
    AddAccount("381", 2);
    AddAccount("511", 2);
    TPlan plan = PlanOf({{"381", 100}, {"511", 200}});
    TMuszamtet window(nullptr, man_.Szamla());
    // The window gets a pointer to the plan and returns the accepted lines through it, so the plan
    // has to stay alive while the window works on it.
    window.Start(&plan);
    TXGrid& grid = *window.lista;
    ASSERT_EQ(grid.DataRowCount(), 2);
    // Cell takes the column before the row. Column 0 is the account, 1 its name, 2 the amount and
    // 3 the mark; data rows count from 1, so the second plan line is row 2.
    EXPECT_EQ(grid.Cell(0, 1), QStringLiteral("381"));
    EXPECT_DOUBLE_EQ(grid.Cell(2, 2).toDouble(), 200);
    EXPECT_FALSE(grid.TabStop(1)) << "the name is no tab stop";
    EXPECT_FALSE(grid.TabStop(3)) << "nor the mark";

    window.BtnModos->click();
    ASSERT_NE(grid.Mode(), TXGrid::mdBrowse);
    ASSERT_TRUE(grid.MoveTo(0, 2));
    grid.SetCellText(0, 2, QStringLiteral("38"));
    // The move out of column 0 is what tests the account, so the amount in column 2 cannot be
    // reached until the cell holds an account that is accepted.
    EXPECT_FALSE(grid.MoveTo(2, 2));
    EXPECT_EQ(LastText(), QStringLiteral("Gyűjtő számlát nem lehet kiválasztani (38)"));
    EXPECT_EQ(grid.Col(), 0);
    grid.SetCellText(0, 2, QStringLiteral("511"));
    ASSERT_TRUE(grid.MoveTo(2, 2));
    grid.SetCellText(2, 2, QStringLiteral("250"));

    window.BtnRendbenClick();
    EXPECT_EQ(window.Result(), TMuszamtet::Saved);
    ASSERT_EQ(plan.Lines.size(), 2u);
    EXPECT_EQ(GetText(plan.Lines[1].Account, 8), QStringLiteral("511"));
    EXPECT_DOUBLE_EQ(plan.Lines[1].Amount, 250);
    EXPECT_DOUBLE_EQ(plan.Lines[0].Amount, 100);
    // PlanOf left this name blank and the line was not edited, so the match shows that the window
    // fills in names for untouched lines too.
    EXPECT_EQ(GetText(plan.Lines[0].AccountName, 40), GetText(StoredAccount("381").nev, 40));
}

} // namespace
