// "Készlet karton" run through its window and the listing frame over
// vouchers as the voucher save stores them, with the shipped list texts.
#include "app/stocklists/TKeszKarton.h"

#include "base/containers/TXCheckGroup.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "base/tables/OwnCompany.h"
#include "schema/records/UTKALK.h"
#include "tests/app/stock/StockFixture.h"
#include "tests/kit/TestApplication.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QTest>

#include <map>

using namespace stocktest;
using stocklists::TKeszKarton;

namespace {

// The columns of a movement row.
constexpr int kNumberColumn = 2, kQuantityColumn = 4, kBalanceColumn = 5;

// Each test stores articles, stock and vouchers through the StockTest helpers, runs the window
// with Card (or drives it by hand where other controls are needed) and reads the finished sheet
// back with CardOf.
class StockCardTest : public StockTest {
protected:
    void SetUp() override
    {
        TestApplication();
        StockTest::SetUp();
        // OwnCompanyRecord returns a reference, so the values set below outlive the test unless
        // TearDown writes this copy back.
        savedCompany_ = OwnCompanyRecord();
        TOwnCompanyRecord& own = OwnCompanyRecord();
        own.kezdho = own.kezdnap = 1;
        own.vegho = 12;
        own.vegnap = 31;
        // The shipped text is copied under the extension of the current language, so the run reads
        // real list texts. CardOf depends on them: it looks for the Hungarian words of the opening
        // row and the column heading. If the file can't be opened, the ASSERT ends SetUp and the
        // test body is not run.
        QFile shipped(QStringLiteral(UGYV_INSTALLATION_DATA "KESZ2.HUN"));
        ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
        installation_.WriteFile(installation_.ProgramDir() + QStringLiteral("KESZ2.") + Sysr().nyelv,
                                shipped.readAll());
    }
    void TearDown() override
    {
        // The window goes first, while the company record and the store set up by StockTest are
        // still there. If no window was opened the pointer is null and the delete does nothing.
        delete window_.data();
        OwnCompanyRecord() = savedCompany_;
        StockTest::TearDown();
    }

    // The card of the article range over February to December, run to its end.
    const TF1Book6* Card(const char* from, const char* to, const char* warehouse = "")
    {
        // Each call starts with a fresh window, so nothing typed for an earlier card carries over.
        // Take what you need from an earlier sheet before calling again, as the window it came
        // from is deleted here.
        delete window_.data();
        window_ = new TKeszKarton(nullptr);
        window_->cikktol->SetText(QString::fromLatin1(from));
        window_->cikkig->SetText(QString::fromLatin1(to));
        window_->rakt->SetText(QString::fromLatin1(warehouse));
        // The vouchers of these tests are dated by month and day; with this lower bound the
        // January ones fall before the period and can show up just in the opening balance.
        window_->TolDat->SetDate(PackedDate{20, 7, 2, 1});
        window_->IgDat->SetDate(PackedDate{20, 7, 12, 31});
        bool ended = false;
        // The handler is set before the click, so an end reported during the click itself is not
        // missed. The loop below then sleeps between events and leaves once the flag is set.
        window_->OnRunEnded = [&ended](listings::TListingForm&) { ended = true; };
        window_->KartonClick();
        while (!ended)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        // A run that ends without a sheet has no viewer and gives null here, which the test of the
        // missing product row expects.
        return window_->Viewer() ? &window_->Viewer()->F1Book() : nullptr;
    }
    // The rows of the article's card: the opening row's balance, then
    // (number, quantity, balance) of each movement row.
    struct TMovement {
        QString number;
        double quantity, balance;
        // The comparison is member by member and exact for the doubles. Choose quantities whose
        // sums have an exact binary form, such as 1.5 times 4, or equal looking rows will differ.
        bool operator==(const TMovement&) const = default;
    };
    // found tells an article without a card from one whose card has an opening row and no
    // movements; both have an empty movements list.
    struct TCard {
        bool found = false;
        double opening = 0;
        std::vector<TMovement> movements;
    };
    // The first loop stops at the head row holding the article's code in brackets, the second
    // collects from there. With no such head the first loop runs past the last row, the second
    // does nothing and found stays false.
    static TCard CardOf(const TF1Book6& book, const char* article)
    {
        TCard card;
        // The brackets are part of the search, so looking for P1 does not stop at the head of an
        // article P10.
        const QString marker = QStringLiteral("[%1]").arg(QLatin1String(article));
        int row = 1;
        while (row <= book.LastRow() && !book.Text(row, 4).contains(marker))
            ++row;
        for (; row <= book.LastRow(); ++row) {
            // Movement rows count from here on. The opening row itself is left by continue, so it
            // is never taken for a movement.
            if (book.Text(row, 1).trimmed() == QStringLiteral("Nyitó készlet:")) {
                card.found = true;
                card.opening = book.Number(row, kBalanceColumn);
                continue;
            }
            if (!card.found)
                continue;
            if (book.Text(row, 4).contains(u'[') && !book.Text(row, 4).contains(marker))
                break;  // the next article's head
            const QString number = book.Text(row, kNumberColumn).trimmed();
            // Blank rows and a repeated column heading lie between movements, for instance at a
            // page change, and have no voucher number to collect.
            if (!number.isEmpty() && number != QStringLiteral("Bizonylat"))
                card.movements.push_back({number, book.Number(row, kQuantityColumn), book.Number(row, kBalanceColumn)});
        }
        return card;
    }

    TOwnCompanyRecord savedCompany_;
    // A QPointer turns null when its window is destroyed, so Card and TearDown can both delete
    // through it without freeing the same window twice.
    QPointer<TKeszKarton> window_;
};

// P1 opens at 7, January's 10 in less 3 out. February then gives 7 + 5 = 12 and 12 - 2 = 10. The
// plan and the transfer from A to A must leave no row, or the exact list of movements would
// differ.
TEST_F(StockCardTest, TheOpeningBalanceAndTheRunningBalanceOfThePeriod)
{
    AddArticle("P1");
    AddStock("A", "P1", 10);
    Receipt("P1", "R1", {1, 10}, 10);
    Issue("P1", "I1", {1, 20}, 3);
    Receipt("P1", "R2", {2, 5}, 5);
    Issue("P1", "I2", {2, 6}, 2);
    AddRow(AddHeader(14, "PLAN", {2, 7}), 1, "P1", kIn, 50);           // planning: never listed
    AddRow(AddHeader(0, "SELF", {2, 8}, "A", "A"), 1, "P1", kTransfer, 4);  // within its own warehouse
    AddArticle("P2");  // movements but no current stock of its warehouse: no card
    Receipt("P2", "R3", {2, 5}, 5);
    AddArticle("P3");  // a zero row is not printed, the opening row is
    // The stock record has a quantity of 0 and the card is still expected: what counts is that the
    // record exists. P2 above has none.
    AddStock("A", "P3", 0);
    AddRow(AddHeader(0, "ZERO", {2, 9}), 1, "P3", kIn, 0);
    // The copy is taken after all test data is stored and before the run, so the comparison at the
    // end shows that listing writes to no record file.
    const TStoreCopy before = CopyOfEveryRecordFile({installation_.CompanyDir(), installation_.ProgramDir()});
    const TF1Book6* book = Card("P1", "P3");
    ASSERT_NE(book, nullptr);
    const TCard p1 = CardOf(*book, "P1");
    EXPECT_TRUE(p1.found);
    EXPECT_DOUBLE_EQ(p1.opening, 7);
    EXPECT_EQ(p1.movements, (std::vector<TMovement>{{"R2", 5, 12}, {"I2", -2, 10}}));
    EXPECT_FALSE(CardOf(*book, "P2").found);
    const TCard p3 = CardOf(*book, "P3");
    EXPECT_TRUE(p3.found);
    EXPECT_DOUBLE_EQ(p3.opening, 0);
    EXPECT_TRUE(p3.movements.empty());
    man_.CloseAll();
    EXPECT_EQ(CopyOfEveryRecordFile({installation_.CompanyDir(), installation_.ProgramDir()}), before);
}

// One set of vouchers is read from both sides. For B the balance goes 3, 3 + 4 = 7, 7 - 1 = 6; for
// A the same transfer counts as -3 and the receipt without a warehouse brings it to 6.
TEST_F(StockCardTest, AnotherWarehouseCountsItsSideOfATransferAgainstTheCode)
{
    AddArticle("W1");
    AddStock("B", "W1", 0);
    Transfer("W1", "T1", {3, 1}, 3, "A", "B");                          // into B: +3
    AddRow(AddHeader(2, "INB", {3, 2}, "SZALL1", "B"), 1, "W1", kIn, 4);  // a receipt of B: +4
    AddRow(AddHeader(1, "OUTB", {3, 3}, "SZALL1", "B"), 1, "W1", kOut, 1);  // an issue of B: -1
    Receipt("W1", "INA", {3, 4}, 9);                                     // A's own: not B's
    const TF1Book6* book = Card("W1", "W1", "B");
    ASSERT_NE(book, nullptr);
    const TCard card = CardOf(*book, "W1");
    EXPECT_TRUE(card.found);
    EXPECT_EQ(card.movements, (std::vector<TMovement>{{"T1", 3, 3}, {"INB", 4, 7}, {"OUTB", -1, 6}}));
    // The own warehouse: the receipt counts, the transfer out of it too.
    AddStock("A", "W1", 0);
    // CardOf returns its values by copy, so the results for B stay valid although this second Card
    // call replaces the window.
    const TCard own = CardOf(*Card("W1", "W1", "A"), "W1");
    EXPECT_EQ(own.movements, (std::vector<TMovement>{{"T1", -3, -3}, {"INA", 9, 6}}));
}

// A blank warehouse is the article's own, the one the card's head names:
// the vouchers naming that warehouse count as when it is typed.
TEST_F(StockCardTest, ABlankWarehouseListsTheVouchersNamingTheArticlesOwn)
{
    AddArticle("W2");
    AddStock("A", "W2", 10);  // after the period's movements: it opened at 0
    AddStock("B", "W2", 0);
    Transfer("W2", "T2", {3, 1}, 3, "A", "B");                          // out of A: -3
    AddRow(AddHeader(2, "INA", {3, 2}, "SZALL1", "A"), 1, "W2", kIn, 4);  // a receipt naming A: +4
    AddRow(AddHeader(2, "INB", {3, 3}, "SZALL1", "B"), 1, "W2", kIn, 5);  // B's: not A's
    Receipt("W2", "IN0", {3, 4}, 9);                                      // no warehouse named: A's
    // Both ways of asking must give the same rows: -3, then -3 + 4 = 1, then 1 + 9 = 10. INB would
    // add 5 and show at once in the later balances.
    for (const char* warehouse : {"", "A"}) {
        const TF1Book6* book = Card("W2", "W2", warehouse);
        ASSERT_NE(book, nullptr) << warehouse;
        EXPECT_EQ(CardOf(*book, "W2").movements,
                  (std::vector<TMovement>{{"T2", -3, -3}, {"INA", 4, 1}, {"IN0", 9, 10}}))
            << "warehouse typed: \"" << warehouse << '"';
    }
}

TEST_F(StockCardTest, AStornoMovesAgainstTheRowItTakesBack)
{
    AddArticle("S1");
    AddStock("A", "S1", 0);
    Receipt("S1", "R1", {2, 1}, 10);
    Issue("S1", "I1", {2, 2}, 4);
    // The last argument names the issue taken back by its type, number and date. The issue moved
    // -4, so the storno moves +4 and the balance returns from 6 to 10.
    Storno("S1", "ST1", {2, 3}, 4, {1, "I1", {2, 2}});
    const TCard card = CardOf(*Card("S1", "S1"), "S1");
    EXPECT_EQ(card.movements, (std::vector<TMovement>{{"R1", 10, 10}, {"I1", -4, 6}, {"ST1", 4, 10}}));
}

TEST_F(StockCardTest, AComponentRowFollowsTheItemOfItsDayAndMovesTheMaterial)
{
    AddArticle("ANYAG");
    AddStock("A", "ANYAG", 0);
    auto product = AddArticle("TERMEK");
    // A product whose production picture lets its material use count.
    uint8_t key[255] = {};
    std::memcpy(key, product.ckod, 8);
    // The update writes to the record the preceding get has positioned on, so the two calls belong
    // together. The get also refills product from the store, which is why termkep is set after it.
    ASSERT_TRUE(man_.Ctorzs()->btrv(engine::op::kGetEqual, &product, 0, key));
    product.termkep = 2;
    ASSERT_TRUE(man_.Ctorzs()->btrv(engine::op::kUpdate, &product, 0, key));
    Receipt("ANYAG", "BE1", {2, 1}, 20);
    const auto made = AddRow(AddHeader(0, "GYART", {2, 10}), 1, "TERMEK", kOut, 4);
    // The norm of 1.5 a piece on a row of 4 pieces takes 6 of the material.
    AddNorm(made, "ANYAG", {2, 10}, 1.5f, 100);
    // This receipt is stored after the product row but has the same day. The card must still show
    // it first: 20 + 1 = 21, then 21 - 6 = 15.
    Receipt("ANYAG", "BE2", {2, 10}, 1);
    const TCard card = CardOf(*Card("ANYAG", "ANYAG"), "ANYAG");
    EXPECT_EQ(card.movements, (std::vector<TMovement>{{"BE1", 20, 20}, {"BE2", 1, 21}, {"GYART", -6, 15}}));
}

TEST_F(StockCardTest, AComponentRowWithoutItsProductRowEndsTheRunWithoutASheet)
{
    AddArticle("ANYAG");
    AddStock("A", "ANYAG", 0);
    // This record is never inserted. It lends its voucher number and row number to the norm, which
    // therefore points at a product row that is not in the store.
    auto orphan = Zero<schema::BIZTET_Record>();
    stocktest::Put(orphan.bszam, 8, "NINCS");
    orphan.sor = 1;
    AddNorm(orphan, "ANYAG", {2, 10}, 1);
    EXPECT_EQ(Card("ANYAG", "ANYAG"), nullptr);
    bool told = false;
    for (const auto& box : boxes_.Boxes())
        told = told || box.Text.contains(QStringLiteral("Az anyagnormában található cikkhez nincs bizonylat"));
    EXPECT_TRUE(told);
}

// The site letter chosen in "Alapértelmezés:" is the run's: SYSTEM
// "telephely", which the voucher windows read meanwhile, stays as it was.
TEST_F(StockCardTest, TheChosenSiteIsTheRunsAndTheSystemSiteStays)
{
    Sysr().defrakt = true;
    Sysr().raktstr = QStringLiteral("A[A]B[B]");
    Sysr().telephely = "A";
    AddArticle("SITE", "");  // its warehouse is its site's
    AddStock("B", "SITE", 0);
    // AddHeader has already stored the header when it returns, so the site letter is added by
    // reading the record again and updating it. The row is added last, from the changed header.
    const auto atSite = [this](const char* number, char site, float quantity) {
        auto header = AddHeader(2, number, {3, 1}, "SZALL1", "", {}, 1);
        uint8_t key[255] = {};
        // The first twelve bytes of the header serve as its key.
        std::memcpy(key, &header, 12);
        ASSERT_TRUE(man_.Bizfej()->btrv(engine::op::kGetEqual, &header, 0, key));
        header.TelepKod = site;
        ASSERT_TRUE(man_.Bizfej()->btrv(engine::op::kUpdate, &header, 0, key));
        AddRow(header, 1, "SITE", kIn, quantity);
    };
    atSite("ATB", 'B', 3);
    atSite("ATA", 'A', 5);
    delete window_.data();
    window_ = new TKeszKarton(nullptr);
    // The two entries come from the settings above, so these must be in place before the window is
    // constructed.
    ASSERT_EQ(window_->DefRakt->count(), 2);
    window_->DefRakt->setCurrentIndex(1);  // "B - Partner B"
    window_->cikktol->SetText(QStringLiteral("SITE"));
    window_->cikkig->SetText(QStringLiteral("SITE"));
    window_->TolDat->SetDate(PackedDate{20, 7, 2, 1});
    window_->IgDat->SetDate(PackedDate{20, 7, 12, 31});
    bool ended = false;
    window_->OnRunEnded = [&ended](listings::TListingForm&) { ended = true; };
    window_->KartonClick();
    while (!ended)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    ASSERT_NE(window_->Viewer(), nullptr);
    // Both receipts have the same date and article and differ in site and quantity, so the single
    // row of 3 shows that the choice in the window, not the system site, selected it.
    EXPECT_EQ(CardOf(window_->Viewer()->F1Book(), "SITE").movements, (std::vector<TMovement>{{"ATB", 3, 3}}));
    EXPECT_EQ(Sysr().telephely, QByteArray("A"));
}

// "Értékszámítás:": an outgoing line is valued at the last purchase of the
// article dated on or before it (a movement code of the post-calculation units).
TEST_F(StockCardTest, AnOutgoingLineIsValuedAtTheLastPurchaseBeforeIt)
{
    Kesz().befkvszla = "261";
    auto unit = Zero<schema::UTKALK_Record>();
    stocktest::Put(unit.nev, 40, "Beszerzés");
    unit.kiad = kIn;
    InsertRecord(man_.Utkalk(), unit);
    AddArticle("V1");
    AddStock("A", "V1", 0);
    Receipt("V1", "B1", {2, 1}, 10, 1000);  // 100 a piece
    Issue("V1", "K1", {2, 5}, 2);
    Receipt("V1", "B2", {2, 10}, 10, 1500);  // 150 a piece, after the first issue
    Issue("V1", "K2", {2, 12}, 3);
    delete window_.data();
    window_ = new TKeszKarton(nullptr);
    window_->cikktol->SetText(QStringLiteral("V1"));
    window_->cikkig->SetText(QStringLiteral("V1"));
    window_->TolDat->SetDate(PackedDate{20, 7, 2, 1});
    window_->IgDat->SetDate(PackedDate{20, 7, 12, 31});
    window_->CheckGroup->SetChecked(0, true);
    bool ended = false;
    window_->OnRunEnded = [&ended](listings::TListingForm&) { ended = true; };
    window_->KartonClick();
    while (!ended)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    ASSERT_NE(window_->Viewer(), nullptr);
    const TF1Book6& book = window_->Viewer()->F1Book();
    // The values are looked up by voucher number instead of by row, so the test does not depend on
    // where the head and opening rows stand.
    std::map<QString, double> values;
    for (int row = 1; row <= book.LastRow(); ++row)
        values[book.Text(row, kNumberColumn).trimmed()] = book.Number(row, 10);
    EXPECT_DOUBLE_EQ(values[QStringLiteral("K1")], -2 * 100.0);
    EXPECT_DOUBLE_EQ(values[QStringLiteral("K2")], -3 * 150.0);
    EXPECT_DOUBLE_EQ(values[QStringLiteral("B1")], 0);  // a receipt is not valued
}

TEST_F(StockCardTest, PardonBetweenArticlesDiscardsTheSheet)
{
    // 200 articles with 5 receipts each make 1000 vouchers, enough work for the run to be still
    // going when Escape arrives. Appending the day to the code keeps the voucher numbers distinct,
    // from C10001 to C11995.
    for (int i = 0; i < 200; ++i) {
        const QByteArray code = "C" + QByteArray::number(1000 + i);
        AddArticle(code.constData());
        AddStock("A", code.constData(), 0);
        for (int day = 1; day <= 5; ++day)
            Receipt(code.constData(), (code + QByteArray::number(day)).constData(), {2, day}, 1);
    }
    window_ = new TKeszKarton(nullptr);
    window_->show();
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_));
    bool ended = false;
    window_->OnRunEnded = [&ended](listings::TListingForm&) { ended = true; };
    QTest::keyClick(window_->Karton, Qt::Key_Space);
    // The run must continue after the key press returns; otherwise the Escape below would have
    // nothing to stop.
    ASSERT_TRUE(window_->Running());
    QTest::keyClick(window_, Qt::Key_Escape);
    while (!ended)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    EXPECT_EQ(window_->Result(), listings::Stopped);
    EXPECT_EQ(window_->Viewer(), nullptr);
}

} // namespace
