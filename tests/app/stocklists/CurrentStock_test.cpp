// "Aktuális készlet raktáranként" run through its window and the listing
// frame: the stock of each warehouse of a set per article, from the stock
// rows or from the stock cards.
#include "app/stocklists/TKeszKarton.h"
#include "app/stocklists/TKeszlisForm.h"

#include "base/containers/TXCheckGroup.h"
#include "base/controls/TSuperIO.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "base/tables/OwnCompany.h"
#include "tests/app/stock/StockFixture.h"
#include "tests/kit/TestApplication.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QPointer>

#include <map>

using namespace stocktest;
using stocklists::TKeszlisForm;

namespace {

// Puts stock, vouchers and a warehouse set into record files, runs the stock list window to its
// end and reads the finished sheet back as numbers per article. List() does the whole round: a new
// window, its fields and switches, the run, then the search for the heading row from which the
// columns are taken. The tests compare those rows with worked figures, and in card mode with the
// closing balances of the stock card window, run once per warehouse. The own company record is
// shared by the process, so SetUp keeps a copy and TearDown puts it back.
class CurrentStockTest : public StockTest {
protected:
    void SetUp() override
    {
        TestApplication();
        StockTest::SetUp();
        // OwnCompanyRecord() hands out a reference to shared data that is changed just below, so
        // the copy has to be taken first.
        savedCompany_ = OwnCompanyRecord();
        TOwnCompanyRecord& own = OwnCompanyRecord();
        own.kezdho = own.kezdnap = 1;
        own.vegho = 12;
        own.vegnap = 31;
        // The files come with the extension HUN but are written under the extension held in
        // Sysr().nyelv, so that they match the language in use. A file that can't be opened ends
        // SetUp here.
        for (const char* name : {"FKV22", "KESZ2"}) {
            QFile shipped(QStringLiteral(UGYV_INSTALLATION_DATA) + QLatin1String(name) + QStringLiteral(".HUN"));
            ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
            installation_.WriteFile(installation_.ProgramDir() + QLatin1String(name) + u'.' + Sysr().nyelv,
                                    shipped.readAll());
        }
        for (const char* users : {"USERSSTR.DAT", "USERSPER.DAT", "USERS.DAT"})  // no closed warehouse
            CreateRecordFile(installation_.ProgramDir(), QLatin1String(users));
        // The first line is the name of the set. Its entries are B, the blank warehouse twice
        // (SPACE and space) and A twice; the tests expect the columns blank, A, B, so repeats fall
        // away and the order is not that of the file.
        installation_.WriteFile(installation_.CompanyDir() + QStringLiteral("ELIS0201.PAR"),
                                "Minden rakt\xe1r\r\nB\r\nSPACE\r\nspace\r\nA\r\nA");
        AddPartner("RKT48", 48);  // offered alone as "STOCK" + its code
    }
    void TearDown() override
    {
        // The window goes before the base class takes its data down. QPointer is null if the
        // window is already gone, and deleting null does nothing.
        delete window_.data();
        OwnCompanyRecord() = savedCompany_;
        StockTest::TearDown();
    }

    // A row starts with sheet column 3, the total, and goes on with a number per heading, so three
    // headings give four numbers.
    struct TListed {
        QStringList headings;  // the columns after the total
        std::map<QString, std::vector<double>> rows;  // article -> total, then the warehouses
    };
    // Returns an empty listing when the run ends without a viewer. An unknown set gives an empty
    // listing too, but is recorded as a failure. Empty texts leave the article range and the
    // collector unset.
    TListed List(const QString& set, std::initializer_list<int> switches, const char* from = "", const char* to = "",
                 const char* collector = "")
    {
        // A new window per call starts with its switches as constructed, so the choices of an
        // earlier call don't leak into this one.
        delete window_.data();
        window_ = new TKeszlisForm(nullptr);
        // findText gives -1 for a missing name, which leaves no entry selected; the check below
        // relies on this.
        window_->RaktarPar->setCurrentIndex(window_->RaktarPar->findText(set));
        TListed listed;
        if (window_->RaktarPar->currentIndex() < 0) {
            ADD_FAILURE() << "no warehouse set " << set.toStdString();
            return listed;
        }
        for (int index : switches)
            window_->CheckGroup->SetChecked(index, true);
        window_->cikktol->SetText(QString::fromLatin1(from));
        window_->cikkig->SetText(QString::fromLatin1(to));
        window_->CikkGyujto->SetText(QString::fromLatin1(collector));
        // The packed date splits the year into 20 and 7, so the period is 2007.02.01 to
        // 2007.12.31.
        window_->TolDatum->SetDate(PackedDate{20, 7, 2, 1});
        window_->IgDatum->SetDate(PackedDate{20, 7, 12, 31});
        bool ended = false;
        // The callback writes to a local variable, so List() must not return before the run has
        // ended. It is set ahead of the click so that a run ending within KartonClick() is noticed
        // as well.
        window_->OnRunEnded = [&ended](listings::TListingForm&) { ended = true; };
        window_->KartonClick();
        // Waits for events rather than spinning. The loop has no time limit: a run that doesn't
        // report its end hangs the test.
        while (!ended)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        if (!window_->Viewer())
            return listed;
        const TF1Book6& book = window_->Viewer()->F1Book();
        // If no heading is found, head stops one past the last row; the scans below then find no
        // headings and no rows.
        int head = 1;
        while (head <= book.LastRow() && book.Text(head, 1).trimmed() != QStringLiteral("Cikkszám"))
            ++head;
        // A blank warehouse's card column is headed by its blank code.
        int last = 3;
        // The last filled heading sets the width, so blank headings in between stay in the list.
        // With none filled, last remains 3 and the heading list is empty.
        for (int col = 4; col < 40; ++col)
            if (!book.Text(head, col).trimmed().isEmpty())
                last = col;
        for (int col = 4; col <= last; ++col)
            listed.headings << book.Text(head, col).trimmed();
        for (int row = head + 1; row <= book.LastRow(); ++row) {
            const QString code = book.Text(row, 1).trimmed();
            if (code.isEmpty())
                continue;
            // An article listed twice would append to the same vector, and the longer row would
            // then fail the comparison.
            std::vector<double>& values = listed.rows[code];
            for (int col = 3; col < 4 + listed.headings.size(); ++col)
                values.push_back(book.Number(row, col));
        }
        return listed;
    }

    TOwnCompanyRecord savedCompany_;
    QPointer<TKeszlisForm> window_;
};

TEST_F(CurrentStockTest, AColumnPerWarehouseOfTheSetEachOnce)
{
    AddArticle("C1");
    AddStock("A", "C1", 5);
    AddStock("", "C1", 2);  // the blank entry reads the article's own warehouse, A
    AddStock("B", "C1", 1);
    AddArticle("C2");  // only a negative stock: listed with "Minusz készlet:" only
    AddStock("B", "C2", -3);
    AddArticle("C3");  // zero stock
    AddStock("A", "C3", 0);
    AddArticle("C4");  // no stock row at all: never listed
    AddArticle("C5");
    AddStock("RKT48", "C5", 7);

    const TListed plain = List(QStringLiteral("Minden raktár"), {});
    EXPECT_EQ(plain.headings, (QStringList{QStringLiteral("DEF"), QStringLiteral("Partner A"),
                                           QStringLiteral("Partner B")}));
    // A's stock stands under the blank entry and under A, and counts once in the total.
    EXPECT_EQ(plain.rows.at(QStringLiteral("C1")), (std::vector<double>{5 + 1, 5, 5, 1}));
    EXPECT_FALSE(plain.rows.count(QStringLiteral("C2")));
    EXPECT_FALSE(plain.rows.count(QStringLiteral("C3")));
    EXPECT_FALSE(plain.rows.count(QStringLiteral("C4")));

    // The switch lets in C3 as well, whose stock row holds 0, but not C4, which has no stock row.
    const TListed minus = List(QStringLiteral("Minden raktár"), {TKeszlisForm::MinuszKeszlet});
    EXPECT_EQ(minus.rows.at(QStringLiteral("C2")), (std::vector<double>{-3, 0, 0, -3}));
    EXPECT_TRUE(minus.rows.count(QStringLiteral("C3")));
    EXPECT_FALSE(minus.rows.count(QStringLiteral("C4")));

    const TListed single = List(QStringLiteral("Partner RKT48"), {});
    EXPECT_EQ(single.headings, QStringList{QStringLiteral("Partner RKT48")});
    EXPECT_EQ(single.rows.size(), 1u);
    EXPECT_EQ(single.rows.at(QStringLiteral("C5")), (std::vector<double>{7, 7}));
}

// "Foglalt készlet:": the open outgoing notes of the warehouses the columns
// read, the blank one being the article's own, each note once.
TEST_F(CurrentStockTest, TheOpenNotesOfEachWarehouseReadOnce)
{
    AddArticle("F1");
    AddStock("A", "F1", 5);
    AddStock("B", "F1", 1);
    const auto note = [this](const char* number, const char* warehouse, float quantity) {
        auto header = AddHeader(12, number, {3, 1}, "SZALL1", warehouse);
        uint8_t key[255] = {};
        // The first 12 bytes of a header are its key 0. The record is read back by it because an
        // update applies to the record last positioned on.
        std::memcpy(key, &header, 12);
        ASSERT_TRUE(man_.Bizfej()->btrv(engine::op::kGetEqual, &header, 0, key));
        header.etip = 1;  // not yet invoiced
        ASSERT_TRUE(man_.Bizfej()->btrv(engine::op::kUpdate, &header, 0, key));
        AddRow(header, 1, "F1", kOut, quantity);
    };
    note("SZL1", "A", 2);
    note("SZL2", "B", 1);
    // Both the blank entry and A read the note of 2, yet the notes come to 2 + 1 = 3; counted
    // twice they would be 5.
    const TListed listed = List(QStringLiteral("Minden raktár"), {TKeszlisForm::Foglalt});
    // total with notes, notes, total, then the blank (A's), A and B
    EXPECT_EQ(listed.rows.at(QStringLiteral("F1")), (std::vector<double>{6 + 3, 3, 6, 5, 5, 1}));
}

TEST_F(CurrentStockTest, TheCodeRangeAndTheCollectorChooseTheArticles)
{
    const char* articles[] = {"G1", "G2", "G3", "G4", "H1"};
    for (const char* code : articles) {
        AddArticle(code);
        AddStock("A", code, 1);
    }
    const auto group = [this](const char* code, int field) {
        uint8_t key[255] = {};
        // Codes are stored padded with blanks to 8 characters, so the key has to be padded alike
        // to be found.
        std::memcpy(key, QByteArray(code).leftJustified(8, ' ').constData(), 8);
        schema::CTORZS_Record article;
        ASSERT_TRUE(man_.Ctorzs()->btrv(engine::op::kGetEqual, &article, 0, key));
        stocktest::Put(field == 1 ? article.csop1 : field == 2 ? article.csop2 : article.csop3, 8, "GYUJTO");
        ASSERT_TRUE(man_.Ctorzs()->btrv(engine::op::kUpdate, &article, 0, key));
    };
    // One article for each of the three group fields: the collector has to match whichever field
    // holds it. G4 and H1 carry it nowhere.
    group("G1", 1);
    group("G2", 2);
    group("G3", 3);
    const auto codes = [](const TListed& listed) {
        QStringList result;
        for (const auto& [code, values] : listed.rows)
            result << code;
        return result;
    };
    EXPECT_EQ(codes(List(QStringLiteral("Minden raktár"), {}, "", "", "GYUJTO")),
              (QStringList{QStringLiteral("G1"), QStringLiteral("G2"), QStringLiteral("G3")}));
    // An empty upper limit leaves the range open; the case after it shows that both limits are
    // included.
    EXPECT_EQ(codes(List(QStringLiteral("Minden raktár"), {}, "G3", "")),
              (QStringList{QStringLiteral("G3"), QStringLiteral("G4"), QStringLiteral("H1")}));
    EXPECT_EQ(codes(List(QStringLiteral("Minden raktár"), {}, "G2", "G3")),
              (QStringList{QStringLiteral("G2"), QStringLiteral("G3")}));
}

TEST_F(CurrentStockTest, InCardModeEveryArticleGetsItsCardsClosingBalances)
{
    AddArticle("K1");
    AddStock("A", "K1", 0);
    // The receipt lies before the period, which starts on 2.1, so it can reach the closing balance
    // only by way of the opening one.
    Receipt("K1", "R1", {1, 10}, 10);
    Issue("K1", "I1", {3, 1}, 4);
    Transfer("K1", "T1", {4, 1}, 2, "A", "B");
    AddArticle("K2");  // no movement: a row of zeros
    const TListed cards = List(QStringLiteral("Minden raktár"), {TKeszlisForm::KeszletChk});
    EXPECT_EQ(cards.headings, (QStringList{QStringLiteral(""), QStringLiteral("A"), QStringLiteral("B")}));
    ASSERT_TRUE(cards.rows.count(QStringLiteral("K1")));
    EXPECT_TRUE(cards.rows.count(QStringLiteral("K2")));
    const std::vector<double> k1 = cards.rows.at(QStringLiteral("K1"));
    ASSERT_EQ(k1.size(), 4u);
    // Each column is the closing balance of the card of that warehouse.
    for (size_t i = 0; i < 3; ++i) {
        const char* warehouse = i == 0 ? "" : i == 1 ? "A" : "B";
        SCOPED_TRACE(warehouse);
        if (i == 2)
            AddStock(warehouse, "K1", 0);  // the card of B needs its stock row
        QPointer<stocklists::TKeszKarton> card = new stocklists::TKeszKarton(nullptr);
        card->cikktol->SetText(QStringLiteral("K1"));
        card->cikkig->SetText(QStringLiteral("K1"));
        card->rakt->SetText(QString::fromLatin1(warehouse));
        card->TolDat->SetDate(PackedDate{20, 7, 2, 1});
        card->IgDat->SetDate(PackedDate{20, 7, 12, 31});
        bool ended = false;
        card->OnRunEnded = [&ended](listings::TListingForm&) { ended = true; };
        card->KartonClick();
        while (!ended)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        ASSERT_NE(card->Viewer(), nullptr);
        const TF1Book6& book = card->Viewer()->F1Book();
        // Overwritten by the opening row and by rows with something in column 2, so the last of
        // them wins. A card without movements keeps its opening balance.
        double closing = 0;
        for (int row = 1; row <= book.LastRow(); ++row)
            if (book.Text(row, 1).trimmed() == QStringLiteral("Nyitó készlet:")
                || !book.Text(row, 2).trimmed().isEmpty())
                closing = book.Number(row, 5);
        // Entry 0 is the total, hence the shift by one.
        EXPECT_DOUBLE_EQ(k1[i + 1], closing);
        delete card.data();
    }
    // Here the total is the plain sum of the columns, whereas the listing from stock rows counts
    // A's stock once although two columns show it.
    EXPECT_DOUBLE_EQ(k1[0], k1[1] + k1[2] + k1[3]);
}

} // namespace
