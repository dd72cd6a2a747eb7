// The job report (FKV691): the items of a period sorted into the groups of a
// designed report, their values, and the summary and card sheets, through
// the report window as the menu opens it.
#include "app/ledger/jobs/JobReport.h"
#include "app/ledger/jobs/JobTree.h"
#include "app/ledger/jobs/TKonszolidal.h"
#include "base/containers/TMuszamView.h"
#include "base/controls/TSuperIO.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "schema/records/SPECAR.h"
#include "tests/app/ledger/jobs/JobFixture.h"

#include <QComboBox>
#include <QDir>

namespace {

using namespace ledger::jobs;

// A report is a tree of groups, accounts and job masks, built here in memory with Account. The
// rule tests check single items against it, the collecting tests run CollectJobReport over stored
// vouchers, and the window tests go through the buttons to the finished sheets. The window reads
// its tree from the file at JobTreePath, so that file has to be written before the window is
// opened. Items get into a group through an account together with one of that account's masks.
TJobTreeNode Account(const char* code, std::initializer_list<const char*> masks)
{
    TJobTreeNode account{QString::fromLatin1(code), {}};
    for (const char* mask : masks)
        account.children.push_back({QString::fromLatin1(mask), {}});
    return account;
}

// Fills just the two accounts and the job number, which is what the matching rules look at. The
// other fields are zero.
schema::BIZTET_Record Item(const char* fk1, const char* fk2, const char* job)
{
    auto item = Zero<schema::BIZTET_Record>();
    PutField(item.fk1, 8, fk1);
    PutField(item.fk2, 8, fk2);
    PutField(item.muszam, 12, job);
    return item;
}

TEST(JobReportRules, AMaskMatchesAtEveryPositionAStarTakingAnyCharacter)
{
    // Mask and job are compared over the full 12 positions, blanks included. 12* rejects 1234
    // because its fourth character meets a blank in the mask, and twelve stars fit even an empty
    // job number, since a star also takes a blank.
    const struct {
        const char* mask;
        const char* job;
        bool matches;
    } cases[] = {
        {"12*", "123", true},       {"12*", "12A", true},         {"12*", "1234", false},
        {"12*", "13X", false},      {"*", "7", true},             {"*", "77", false},
        {"************", "", true}, {"************", "ABCDEFGHIJKL", true}, {"M2007", "M2007", true},
        {"M2007", "M20071", false},
    };
    for (const auto& c : cases) {
        auto item = Item("51", "38", c.job);
        // The field has a fixed width and need not end in a zero byte, so its length is passed
        // along.
        EXPECT_EQ(MatchJob(Account("51", {c.mask}), QByteArrayView(item.muszam, 12)), c.matches)
            << c.mask << " / " << c.job;
    }
    auto item = Item("51", "38", "123");
    EXPECT_FALSE(MatchJob(Account("51", {}), QByteArrayView(item.muszam, 12))) << "no mask, no item";
}

TEST(JobReportRules, TheSideIsTheFirstMatchingAccountDebitBeforeCredit)
{
    const TJobTreeNode group{QStringLiteral("Csoport"), {Account("51", {"1*"}), Account("38", {"1*"})}};
    // With 51 and 38 both in the group, the debit wins and the item gets T. Job 22 fits no mask
    // and gives 0. A blank debit gives 0 although 38 would match on the credit, and the shorter
    // codes 5 and 3 do not match 51 and 38.
    const struct {
        const char* fk1;
        const char* fk2;
        const char* job;
        char side;
    } cases[] = {
        {"51", "46", "12", 'T'}, {"46", "38", "12", 'K'}, {"51", "38", "12", 'T'},
        {"51", "38", "22", 0},   {"", "38", "12", 0},     {"5", "3", "12", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MatchSide(group, Item(c.fk1, c.fk2, c.job)), c.side) << c.fk1 << "/" << c.fk2 << " " << c.job;
}

class JobReportTest : public JobTest {
protected:
    void SetUp() override
    {
        JobTest::SetUp();
        // The two groups overlap on purpose of the tests: an item debiting 51 and crediting 454
        // falls into both when its job fits 12* or M*, since the twelve stars of 454 take any job.
        report_ = {QStringLiteral("Építés"),
                   {{QStringLiteral("Költségek"), {Account("51", {"12*", "M*"})}},
                    {QStringLiteral("Szállítók"), {Account("454", {"************"})}}}};
    }
    // The default period is the whole of 2007, written as year, month and day.
    std::vector<TJobReportRecord> Collect(TJobValueType type = VoucherValue, Date3 from = {7, 1, 1},
                                          Date3 to = {7, 12, 31})
    {
        TJobReportParams params;
        params.report = report_;
        params.from = from;
        params.to = to;
        params.valueType = type;
        return CollectJobReport(man_, params);
    }
    void AddPrices(const char* article, float price2)
    {
        auto prices = Zero<schema::SPECAR_Record>();
        PutField(prices.cikk, 8, article);
        // Index 1 is special price 2 and index 3 the net purchase price. The latter is fixed at
        // 99, so the two types give clearly different values.
        prices.ar[1] = price2;
        prices.ar[3] = 99;
        InsertRecord(man_.Specar(), prices);
    }
    // The name is a blank-padded field of 30 bytes, so it is cut to that length and trimmed before
    // comparing.
    static QString Group(const TJobReportRecord& record) { return QString::fromLatin1(record.group, 30).trimmed(); }

    TJobTreeNode report_;
};

TEST_F(JobReportTest, AnItemIsStoredOnceForEachGroupItFallsInto)
{
    // The first item gives two records, one for the debit on 51 and one for the credit on 454. The
    // second gives none: 999 fits neither mask of 51, and 38 is not in the report.
    AddVoucher(2, "SZ1", 3, 10, {{"51", "454", "123", 100}, {"51", "38", "999", 7}});
    AddVoucher(2, "SZ2", 3, 11, {{"51", "454", "M1", 50}}, 0);
    const std::vector<TJobReportRecord> records = Collect();
    ASSERT_EQ(records.size(), 2u) << "a void voucher and a job outside the masks count nowhere";
    EXPECT_EQ(Group(records[0]), QStringLiteral("Költségek"));
    // In a record the side is a number, 1 for debit and 2 for credit.
    EXPECT_EQ(records[0].side, 1);
    EXPECT_EQ(Group(records[1]), QStringLiteral("Szállítók"));
    EXPECT_EQ(records[1].side, 2);
    EXPECT_EQ(records[1].value, 100);
    // The item key is the voucher key followed by the item's number: type in byte 0, voucher
    // number in bytes 1 to 8, date in bytes 9 to 11 and the item number in byte 12.
    EXPECT_EQ(records[1].itemKey[0], 2);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(records[1].itemKey + 1), 8), QByteArray("SZ1     "));
    EXPECT_EQ(records[1].itemKey[12], 1);
}

TEST_F(JobReportTest, ThePeriodEndsAreIncludedAndTheRecordsComeByGroupDateAndItem)
{
    // B3 is stored first but has the latest date in the period, so its value 3 must come last. B0
    // and B4 lie one day outside either end.
    AddVoucher(1, "B3", 6, 30, {{"51", "38", "124", 3}});
    AddVoucher(1, "B1", 6, 1, {{"51", "38", "123", 1}, {"51", "38", "M7", 2}});
    AddVoucher(1, "B0", 5, 31, {{"51", "38", "123", 9}});
    AddVoucher(1, "B4", 7, 1, {{"51", "38", "123", 9}});
    const std::vector<TJobReportRecord> records = Collect(VoucherValue, {7, 6, 1}, {7, 6, 30});
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].value, 1);
    EXPECT_EQ(records[1].value, 2);
    EXPECT_EQ(records[2].value, 3);
}

TEST_F(JobReportTest, TheValueTypePricesTheQuantityBySpecialPrice)
{
    AddPrices("CIKK1", 10.5f);
    // Three pieces at 10.5 give 31.5, and at 99 they give 297. An article without a price record
    // keeps its voucher value 41, and an item with quantity 0 keeps 42 instead of becoming 0.
    AddVoucher(1, "B1", 2, 1,
               {{"51", "38", "123", 40, 3, "CIKK1"}, {"51", "38", "123", 41, 3, "NINCS"}, {"51", "38", "123", 42, 0, "CIKK1"}});
    const struct {
        TJobValueType type;
        double values[3];
    } cases[] = {{VoucherValue, {40, 41, 42}}, {SpecialPrice2, {31.5, 41, 42}}, {NetPurchasePrice, {297, 41, 42}}};
    for (const auto& c : cases) {
        const std::vector<TJobReportRecord> records = Collect(c.type);
        ASSERT_EQ(records.size(), 3u);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_DOUBLE_EQ(records[i].value, c.values[i]) << int(c.type) << " item " << i;
    }
}

class ReportWindowTest : public JobReportTest {
protected:
    TKonszolidal* Window()
    {
        auto* window = new TKonszolidal(nullptr);
        window->show();
        return window;
    }
    // Returns the first row whose trimmed cell equals the text, or 0 when there is none, as sheet
    // rows start at 1.
    static int FindRow(const TF1Book6& book, int col, const QString& text)
    {
        for (int row = 1; row <= book.LastRow(); ++row)
            if (book.Text(row, col).trimmed() == text)
                return row;
        return 0;
    }
};

TEST_F(ReportWindowTest, TheSummaryAndTheCardOfTheSelectedNodesReport)
{
    // The report under test is the second in the file, so a run that simply took the first one
    // would find no groups.
    ASSERT_TRUE(WriteJobTree(JobTreePath(), {{QStringLiteral("Másik"), {}}, report_}, nullptr));
    AddVoucher(2, "SZ1", 3, 10, {{"51", "454", "123", 100}, {"51", "454", "M1", -30}});
    TKonszolidal* window = Window();
    // A group node selects its report.
    window->MV->setCurrentItem(window->MV->topLevelItem(1)->child(1));
    window->BtnKivonatClick();
    ASSERT_NE(window->Viewer(), nullptr);
    EXPECT_EQ(window->Viewer()->windowTitle(), QStringLiteral("Munkaszám jelentés készítés listázó"));
    const TF1Book6& summary = window->Viewer()->F1Book();
    const int costs = FindRow(summary, 1, QStringLiteral("Költségek"));
    ASSERT_GT(costs, 0);
    // Columns 2, 3 and 4 are debit, credit and balance: 100 - 30 = 70. For Szállítók the same two
    // items stand on the credit side, so the negative one becomes a debit of 30.
    EXPECT_EQ(summary.Number(costs, 2), 100);
    EXPECT_EQ(summary.Number(costs, 3), 30) << "a negative debit counts on the credit";
    EXPECT_EQ(summary.Number(costs, 4), 70);
    const int suppliers = FindRow(summary, 1, QStringLiteral("Szállítók"));
    ASSERT_GT(suppliers, 0);
    EXPECT_EQ(summary.Number(suppliers, 2), 30);
    EXPECT_EQ(summary.Number(suppliers, 3), 100);

    window->BtnKartonClick();
    // The book is fetched again after the second click, as the viewer now shows the card instead
    // of the summary.
    const TF1Book6& card = window->Viewer()->F1Book();
    int first = 0;
    // The loop stops at the first item row of job 123. The following checks rely on the item of M1
    // and the group's total coming directly after it.
    for (int row = 1; row <= card.LastRow() && first == 0; ++row)
        if (card.Text(row, 6).trimmed() == QStringLiteral("123"))
            first = row;
    ASSERT_GT(first, 0);
    EXPECT_EQ(card.Text(first, 2).trimmed(), QStringLiteral("SZ1"));
    EXPECT_EQ(card.Text(first, 3).trimmed(), QStringLiteral("03.10"));
    EXPECT_EQ(card.Text(first, 7).trimmed(), QStringLiteral("HIV1"));
    EXPECT_EQ(card.Number(first, 8), 100);
    // Column 8 is the debit, 9 the credit and 10 the running balance, which goes from 100 to 70
    // and is repeated in the total row.
    EXPECT_EQ(card.Number(first, 10), 100);
    EXPECT_EQ(card.Text(first + 1, 6).trimmed(), QStringLiteral("M1"));
    EXPECT_EQ(card.Number(first + 1, 9), 30) << "a negative value on the debit side shows as credit";
    EXPECT_EQ(card.Number(first + 1, 10), 70) << "and lowers the running balance";
    EXPECT_EQ(card.Text(first + 2, 1).trimmed(), QStringLiteral("Költségek"));
    EXPECT_EQ(card.Number(first + 2, 10), 70);
    EXPECT_TRUE(QDir(installation_.CompanyDir()).entryList({QStringLiteral("FKTEMP*")}).isEmpty())
        << "a run keeps its items to itself";
}

TEST_F(ReportWindowTest, TwoWindowsBuildingAtOnceEachKeepTheirOwnResult)
{
    TJobTreeNode other{QStringLiteral("Bevételek"), {{QStringLiteral("Árbevétel"), {Account("91", {"************"})}}}};
    ASSERT_TRUE(WriteJobTree(JobTreePath(), {report_, other}, nullptr));
    // The one item fits both reports, through its debit in the first and its credit in the second,
    // so each window has something to show.
    AddVoucher(1, "SZ1", 3, 10, {{"51", "91", "123", 100}});
    TKonszolidal* first = Window();
    TKonszolidal* second = Window();
    first->MV->setCurrentItem(first->MV->topLevelItem(0));
    second->MV->setCurrentItem(second->MV->topLevelItem(1));
    first->BtnKivonatClick();
    // The second window builds before the first one's result is read, so a result shared between
    // windows would show up as the wrong group below.
    second->BtnKivonatClick();
    ASSERT_NE(first->Viewer(), nullptr);
    ASSERT_NE(second->Viewer(), nullptr);
    EXPECT_GT(FindRow(first->Viewer()->F1Book(), 1, QStringLiteral("Költségek")), 0);
    EXPECT_EQ(FindRow(first->Viewer()->F1Book(), 1, QStringLiteral("Árbevétel")), 0);
    EXPECT_GT(FindRow(second->Viewer()->F1Book(), 1, QStringLiteral("Árbevétel")), 0);
    EXPECT_EQ(FindRow(second->Viewer()->F1Book(), 1, QStringLiteral("Költségek")), 0);
}

TEST_F(ReportWindowTest, NoTreeClosesTheWindowAndNoItemsGiveNoSheet)
{
    // No tree file has been written yet, so the window closes by itself. The QPointer becomes null
    // when the window is deleted, which a plain pointer could not show.
    QPointer<TKonszolidal> missing = Window();
    EXPECT_EQ(LastText().section(u' ', 0, 4), QStringLiteral("Nincs megtervezett táblázat a munkaszám"));
    QCoreApplication::processEvents();
    // processEvents alone does not carry out deferred deletes, so they are sent explicitly before
    // the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(missing.isNull());

    // Now there is a tree but no voucher, so the window stays open and the run finds no items.
    ASSERT_TRUE(WriteJobTree(JobTreePath(), {report_}, nullptr));
    TKonszolidal* window = Window();
    window->BtnKartonClick();
    EXPECT_EQ(window->Viewer(), nullptr) << "nothing selected, nothing built";
    window->MV->setCurrentItem(window->MV->topLevelItem(0));
    window->BtnKartonClick();
    EXPECT_EQ(LastText(), QStringLiteral("A listában nincs adat"));
    EXPECT_EQ(window->Viewer(), nullptr);
    // A run that ends without data must leave the window usable for another try.
    EXPECT_TRUE(window->isEnabled());
}

} // namespace
