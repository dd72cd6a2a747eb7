// The job-number table (FKV687): job numbers against the chosen accounts in
// the window's own workbook, and the workbook saved in every file type.
#include "app/ledger/jobs/JobNumberTable.h"
#include "app/ledger/jobs/TMszam02Form.h"
#include "base/controls/TSuperIO.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/SheetFileFilters.h"
#include "tests/app/ledger/jobs/JobFixture.h"

#include <QTreeWidget>

namespace {

using namespace ledger::jobs;

// Accounts, jobs and vouchers are stored first, then a window is opened, accounts are moved to its
// chosen list and BtnFeldolgClick fills the workbook that the tests read. The order matters,
// because the window offers the accounts that exist when its list is loaded. Columns 1 and 2 hold
// the job's code and name, and each chosen account adds debit, credit and balance. Job rows are
// found by their code, so the tests do not depend on the height of the heading.
class JobNumberTableTest : public JobTest {
protected:
    // A stat of 0 makes the job invalid, which keeps it out of the table.
    void AddJob(const char* code, uint8_t stat = 1)
    {
        auto job = Zero<schema::MUSZAM_Record>();
        PutField(job.kod, 12, code);
        PutField(job.nev, 40, (std::string("Munka ") + code).c_str());
        job.stat = stat;
        InsertRecord(man_.Muszam(), job);
    }
    TMszam02Form* Window(std::initializer_list<const char*> accounts)
    {
        auto* window = new TMszam02Form(nullptr);
        // The list has to be filled before the accounts can be looked up in it.
        window->Szamla1Load();
        for (const char* account : accounts) {
            const QList<QTreeWidgetItem*> found = window->Szamla1->findItems(QString::fromLatin1(account), Qt::MatchExactly);
            // ASSERT macros work just in functions returning void, so a missing account is
            // reported with EXPECT and then skipped by the check below.
            EXPECT_EQ(found.size(), 1) << account;
            if (!found.isEmpty())
                window->MoveAccount(found.first(), true);
        }
        return window;
    }
    // Sheet rows start at 1, so 0 is free to mean that the job has no row.
    static int JobRow(const TF1Book6& book, const char* job)
    {
        for (int row = 1; row <= book.LastRow(); ++row)
            if (book.Text(row, 1).trimmed() == QString::fromLatin1(job))
                return row;
        return 0;
    }
};

TEST_F(JobNumberTableTest, EveryValidJobHasItsRowAndEachAccountItsThreeColumns)
{
    for (const char* account : {"51", "38", "454"})
        AddAccount(account, 1);
    AddJob("M1");
    AddJob("M2");
    AddJob("MX", 0);
    // For 454 the 100 is a credit and the debit of -20 turns into a credit of 20, giving 120. For
    // 51 the debit is 100 plus the reversed credit 20, the credit is 5 and the balance 115.
    AddVoucher(2, "SZ1", 3, 10, {{"51", "454", "M1", 100}, {"454", "51", "M1", -20}, {"38", "51", "M1", 5}});
    // The last argument 0 makes this voucher void, so its 1000 must not appear.
    AddVoucher(2, "SZ2", 3, 11, {{"51", "454", "M1", 1000}}, 0);
    AddVoucher(2, "SZ3", 3, 12, {{"51", "454", "MX", 70}});
    TMszam02Form* window = Window({"51", "454"});
    ASSERT_TRUE(window->BtnFeldolgClick());
    const TF1Book6& book = window->Book();
    const int m1 = JobRow(book, "M1");
    ASSERT_GT(m1, 0);
    EXPECT_EQ(book.Text(m1, 2).trimmed(), QStringLiteral("Munka M1"));
    const struct {
        int col;
        double value;
    } expected[] = {
        {3, 0},   {4, 120}, {5, -120}, // 454 first: the chosen list is in text order
        {6, 120}, {7, 5},   {8, 115},  // 51: a reversed credit counts as debit
    };
    for (const auto& e : expected)
        EXPECT_EQ(book.Number(m1, e.col), e.value) << "column " << e.col;
    const int m2 = JobRow(book, "M2");
    ASSERT_GT(m2, 0) << "a job without items has its row of zeros";
    for (int col = 3; col <= 8; ++col)
        EXPECT_EQ(book.Number(m2, col), 0);
    EXPECT_EQ(JobRow(book, "MX"), 0) << "an invalid job has none";
}

TEST_F(JobNumberTableTest, EightyAccountsBuildTwoHundredFortyTwoColumns)
{
    std::vector<std::string> codes;
    // One account more than the chosen list takes. The codes run from 5100 to 5180 and have equal
    // length, so text order is also number order.
    for (int i = 0; i < 81; ++i) {
        codes.push_back("5" + std::to_string(100 + i));
        AddAccount(codes.back().c_str(), 1);
    }
    AddJob("M1");
    AddVoucher(1, "B1", 2, 2, {{codes[79].c_str(), "38", "M1", 12}});
    TMszam02Form* window = Window({});
    for (int i = 0; i < 81; ++i)
        window->MoveAccount(window->Szamla1->topLevelItem(0), true);
    EXPECT_EQ(window->Szamla2->topLevelItemCount(), 80) << "the chosen list takes 80";
    EXPECT_EQ(window->Szamla1->topLevelItemCount(), 1);
    ASSERT_TRUE(window->BtnFeldolgClick());
    const TF1Book6& book = window->Book();
    const int m1 = JobRow(book, "M1");
    ASSERT_GT(m1, 0);
    // Two leading columns and 80 times three make 242. codes[79] is the last chosen account, with
    // its debit in column 3 * 79 + 3 = 240 and its balance in 242.
    EXPECT_EQ(book.LastCol(), 242);
    EXPECT_EQ(book.Number(m1, 3 * 79 + 3), 12);
    EXPECT_EQ(book.Number(m1, 242), 12);
}

TEST_F(JobNumberTableTest, NoChosenAccountIsAnError)
{
    TMszam02Form* window = Window({});
    // The click returns false and shows a message, so no empty table is built.
    EXPECT_FALSE(window->BtnFeldolgClick());
    EXPECT_EQ(LastText(), QStringLiteral("Nincs főkönyvi számla kijelölve"));
}

TEST_F(JobNumberTableTest, TheSheetSavedInEachFileTypeKeepsItsValues)
{
    AddAccount("51", 1);
    AddJob("M1");
    AddVoucher(1, "B1", 2, 2, {{"51", "38", "M1", 1234.5}});
    TMszam02Form* window = Window({"51"});
    ASSERT_TRUE(window->BtnFeldolgClick());
    const int m1 = JobRow(window->Book(), "M1");
    ASSERT_GT(m1, 0);
    for (int filter = 1; filter <= sheetfilters::kFilterCount; ++filter) {
        SCOPED_TRACE(filter);
        // The name is given without an extension. The file is therefore looked up through
        // SavedFile, which holds the name really used.
        const QString typed = installation_.CompanyDir() + QStringLiteral("munka") + QString::number(filter);
        ASSERT_TRUE(window->SaveAs(typed, filter));
        EXPECT_EQ(window->SavedType(), sheetfilters::StoredCode(filter));
        EXPECT_TRUE(QFile::exists(window->SavedFile()));
        const int type = sheetfilters::SheetFileType(filter);
        // The sheet's own workbook and xlsx are read back.
        if (type != sheetfilters::SheetFileType(1) && type != sheetfilters::SheetFileType(2))
            continue;
        TF1Book6 read;
        read.Read(window->SavedFile());
        const int row = JobRow(read, "M1");
        ASSERT_GT(row, 0);
        // With a single chosen account, column 3 is its debit and column 5 its balance. Both are
        // 1234.5 as there is no credit.
        EXPECT_EQ(read.Number(row, 3), 1234.5);
        EXPECT_EQ(read.Number(row, 5), 1234.5);
        EXPECT_EQ(read.Text(row, 2).trimmed(), QStringLiteral("Munka M1"));
    }
    // Closing keeps the last file for the next window.
    window->close();
    auto* next = new TMszam02Form(nullptr);
    // The loop ended with the highest filter, so its type and the file munka8.xls are what a new
    // window has to start with.
    EXPECT_EQ(next->SavedType(), sheetfilters::StoredCode(sheetfilters::kFilterCount));
    EXPECT_TRUE(next->SavedFile().endsWith(QStringLiteral("munka8.xls")));
    EXPECT_TRUE(next->windowTitle().endsWith(QStringLiteral(" - ") + next->SavedFile()));
}

} // namespace
