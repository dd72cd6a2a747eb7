// The stock windows opened by their menu codes after a login into the demo,
// run over the demo's own vouchers.
#include "app/stocklists/TKeszAllapot.h"
#include "app/stocklists/TKeszKarton.h"
#include "app/stocklists/TKeszlisForm.h"

#include "base/containers/TXCheckGroup.h"
#include "base/controls/TSuperIO.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "tests/app/mainform/DemoLoginFixture.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TSysr.h"
#include "base/settings/SystemParameters.h"
#include "base/tables/TTopMan.h"
#include "schema/records/AKESZL.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "tests/app/startup/DemoCompany.h"
#include "tests/app/stocklists/ListingRun.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestRecords.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QPointer>

#include <algorithm>
#include <map>
#include <vector>

#include <gtest/gtest.h>

namespace {

class StockWindowsMenuTest : public DemoLoginTest {
protected:
    // The listing windows are found by class, and inherits also accepts the classes derived from
    // TListingForm. They are gathered as QPointers before the first delete: should deleting one
    // window take another with it, that pointer is null by its turn and the delete does nothing.
    ~StockWindowsMenuTest() override
    {
        std::vector<QPointer<QWidget>> windows;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->inherits("listings::TListingForm"))
                windows.emplace_back(window);
        for (const QPointer<QWidget>& window : windows)
            delete window.data();
    }
    TMessageBoxAnswerer boxes_;
};

// Fills the field with blanks and copies at most width bytes, without a closing zero; width has to
// be the size of the field.
void StockWindowsMenuPut(char* field, int width, const char* text)
{
    std::memset(field, ' ', size_t(width));
    std::memcpy(field, text, std::min(std::strlen(text), size_t(width)));
}

// A receipt of the article into its warehouse, saved as the voucher save
// stores it.
void AddReceipt(TTopMan& man, const char* number, uint8_t month, float quantity, uint16_t code)
{
    auto header = Zero<schema::BIZFEJ_Record>();
    header.btip = 2;
    StockWindowsMenuPut(header.bszam, 8, number);
    // The first of the month in 2007, as century, year, month and day. bdatum takes the last three
    // bytes, tdatum all four.
    const uint8_t date[4] = {20, 7, month, 1};
    std::memcpy(header.bdatum, date + 1, 3);
    std::memcpy(header.tdatum, date, 4);
    // Partner and warehouse stay blank on the voucher, so the goods go to the warehouse in the
    // article's rkod, RKT1 in the test below.
    StockWindowsMenuPut(header.ugyf, 6, "");
    StockWindowsMenuPut(header.hszam, 8, "");
    StockWindowsMenuPut(header.kulso_rakt, 6, "");
    header.TelepKod = ' ';
    header.stat = 1;
    header.tetdb = 1;
    InsertRecord(man.Bizfej(), header);
    auto row = Zero<schema::BIZTET_Record>();
    // Carries the voucher's type, number and date over to the row in one piece, so the header's
    // fields have to be set by now.
    std::memcpy(&row, &header, 12);
    row.sor = 1;
    std::memcpy(row.tdatum, date, 4);
    row.kod = code;
    StockWindowsMenuPut(row.ckod, 8, "KARTON1");
    StockWindowsMenuPut(row.me, 2, "db");
    row.menny = quantity;
    row.stat = 1;
    InsertRecord(man.Biztet(), row);
}

// A listing from the menu: KESZ2 in the company the demo user logged into.
TEST_F(StockWindowsMenuTest, KESZ2FromTheMenuListsTheCardOfAnArticle)
{
    LoggedIn();
    {
        // man lives only inside this block, so it is gone before the menu opens the window and the
        // listing reads the records.
        TTopMan man;
        auto movement = Zero<schema::MOZGAS_Record>();
        movement.kod = 777;
        movement.keszlet = 1;
        movement.ervenyes = 1;
        StockWindowsMenuPut(movement.nev, 40, "Bevét");
        InsertRecord(man.Mozgas(), movement);
        auto article = Zero<schema::CTORZS_Record>();
        StockWindowsMenuPut(article.ckod, 8, "KARTON1");
        StockWindowsMenuPut(article.cnev, 40, "Kartoncikk");
        StockWindowsMenuPut(article.mee, 2, "db");
        StockWindowsMenuPut(article.rkod, 6, "RKT1");
        article.isz = 5;
        article.kjel = 1;
        article.stat = 1;
        InsertRecord(man.Ctorzs(), article);
        auto stock = Zero<schema::AKESZL_Record>();
        StockWindowsMenuPut(stock.raktar, 6, "RKT1");
        StockWindowsMenuPut(stock.cikk, 8, "KARTON1");
        // The stock row agrees with the two receipts, 4 + 6 = 10, which is also the balance the
        // card has to end on.
        stock.menny = 10;
        InsertRecord(man.Akeszl(), stock);
        AddReceipt(man, "KB1", 3, 4, 777);
        AddReceipt(man, "KB2", 5, 6, 777);
    }
    auto* window = Run<stocklists::TKeszKarton>("KESZ2");
    ASSERT_NE(window, nullptr) << "KESZ2 opens the stock card";
    window->cikktol->SetText(QStringLiteral("KARTON1"));
    // The start date splits the receipts: KB1 of 1 March goes into the opening balance, 4, and KB2
    // of 1 May is printed right below it as a movement that lifts the balance to 4 + 6 = 10.
    window->TolDat->SetDate(PackedDate{20, 7, 4, 1});
    const TF1Book6* book = RunListingToEnd(*window);
    ASSERT_NE(book, nullptr);
    int opening = 0;
    for (int row = 1; row <= book->LastRow() && !opening; ++row)
        if (book->Text(row, 1).trimmed() == QStringLiteral("Nyitó készlet:"))
            opening = row;
    ASSERT_GT(opening, 0) << "the texts of KESZ2 are installed";
    EXPECT_DOUBLE_EQ(book->Number(opening, 5), 4);
    EXPECT_EQ(book->Text(opening + 1, 2).trimmed(), QStringLiteral("KB2"));
    EXPECT_DOUBLE_EQ(book->Number(opening + 1, 5), 10);
}

class DemoStockCardTest : public ::testing::Test {
protected:
    // TestApplication comes first because a QWidget needs a running QApplication. The company is
    // opened before its system parameters are loaded, and installation_, being a member, already
    // exists when this body starts.
    DemoStockCardTest()
    {
        TestApplication();
        OpenDemoCompany(installation_);
        LoadSystemParameters(Sysr());
        TPrfStdDates::SetToday();
    }
    // The cache is not part of the fixture, so it is emptied here, while installation_ still
    // exists, and the next test does not meet entries from this one.
    ~DemoStockCardTest() override { dict::ClearCache(); }

    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
};

// One printed movement of a card: voucher type and number, quantity and
// the running balance.
struct TCardLine {
    int type;
    QString number;
    // Signed as seen from the card's warehouse: a sale of 5 is -5, and the storno that takes it
    // back is 5.
    double quantity, balance;
    // Column 6 of the card. On a norm's row it names the product the norm belongs to, P0007 for
    // the gift packs.
    QString product;
};

// Rows before the first opening line are headings and are passed over; after it each row with text
// in column 2 is a movement. opening is written only when an opening line is found, so callers set
// it beforehand. With several cards in the book the movements come in one list and the last
// opening balance stays.
std::vector<TCardLine> CardLines(const TF1Book6& book, double& opening)
{
    std::vector<TCardLine> lines;
    int openingRow = 0;
    for (int row = 1; row <= book.LastRow(); ++row) {
        if (book.Text(row, 1).trimmed() == QStringLiteral("Nyitó készlet:")) {
            openingRow = row;
            opening = book.Number(row, 5);
        } else if (openingRow && !book.Text(row, 2).trimmed().isEmpty()) {
            lines.push_back({int(book.Number(row, 1)), book.Text(row, 2).trimmed(), book.Number(row, 4),
                             book.Number(row, 5), book.Text(row, 6).trimmed()});
        }
    }
    return lines;
}

// The pointer leads into the caller's vector, so it holds only as long as that vector is neither
// changed nor destroyed. When a number occurs more than once the first line is taken.
const TCardLine* Find(const std::vector<TCardLine>& lines, const char* number)
{
    for (const TCardLine& line : lines)
        if (line.number == QLatin1String(number))
            return &line;
    return nullptr;
}

// The demo's paper (P0001) is stocked by the opening voucher on the first
// day of the year; its card per warehouse ends on what AKESZL holds, and
// never runs below zero on the way.
TEST_F(DemoStockCardTest, ThePapersCardStartsFromItsOpeningVoucherInEachWarehouse)
{
    // One voucher seen from both ends: the transfer of 20 leaves R00001 with a minus and enters
    // RBOLT1 with a plus. The closing figures add up to 100 + 20 = 120, which KESZ15 shows on
    // "SUM" for today.
    const struct {
        const char* warehouse;
        double transfer, closing;
    } cases[] = {{"R00001", -20, 100}, {"RBOLT1", 20, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.warehouse);
        QPointer<stocklists::TKeszKarton> window = new stocklists::TKeszKarton(nullptr);
        window->cikktol->SetText(QStringLiteral("P0001"));
        window->cikkig->SetText(QStringLiteral("P0001"));
        window->rakt->SetText(QLatin1String(c.warehouse));
        const TF1Book6* book = RunListingToEnd(*window);
        ASSERT_NE(book, nullptr);
        double opening = -1;
        const std::vector<TCardLine> lines = CardLines(*book, opening);
        ASSERT_FALSE(lines.empty());
        for (const TCardLine& line : lines)
            EXPECT_GE(line.balance, 0) << qPrintable(line.number);
        EXPECT_DOUBLE_EQ(lines.back().balance, c.closing);
        const TCardLine* transfer = Find(lines, "AT000711");
        ASSERT_NE(transfer, nullptr) << "the transfer moves both warehouses";
        EXPECT_DOUBLE_EQ(transfer->quantity, c.transfer);
        delete window.data();
    }
}

TEST_F(DemoStockCardTest, TheOwnWarehousesCardListsTheOpeningTheStornoAndTheNorm)
{
    QPointer<stocklists::TKeszKarton> window = new stocklists::TKeszKarton(nullptr);
    window->cikktol->SetText(QStringLiteral("P0001"));
    window->cikkig->SetText(QStringLiteral("P0001"));
    window->rakt->SetText(QStringLiteral("R00001"));
    const TF1Book6* book = RunListingToEnd(*window);
    ASSERT_NE(book, nullptr);
    double opening = -1;
    const std::vector<TCardLine> lines = CardLines(*book, opening);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().number, QStringLiteral("NY000001")) << "the opening voucher comes first";
    EXPECT_DOUBLE_EQ(lines.front().quantity, 142);
    // Ties the balance to the movement: whatever the card opens with, adding the voucher's 142
    // must give the balance printed on its line.
    EXPECT_DOUBLE_EQ(opening + 142, lines.front().balance);
    const TCardLine* sale = Find(lines, "SZ000712");
    const TCardLine* storno = Find(lines, "ST000713");
    ASSERT_NE(sale, nullptr);
    ASSERT_NE(storno, nullptr);
    EXPECT_DOUBLE_EQ(sale->quantity, -5);
    EXPECT_EQ(storno->type, 9);
    EXPECT_DOUBLE_EQ(storno->quantity, 5) << "the storno takes back the sale";
    const TCardLine* norm = Find(lines, "RK000714");
    ASSERT_NE(norm, nullptr) << "the gift packs' norm shows the paper";
    EXPECT_EQ(norm->product, QStringLiteral("P0007"));
    EXPECT_DOUBLE_EQ(norm->quantity, 6);
    // Finds the norm's line again as an iterator, in order to reach the line ahead of it. norm is
    // not null here, so the search does not end at lines.end(), and the check against begin()
    // keeps std::prev inside the vector.
    const auto before = std::find_if(lines.begin(), lines.end(),
                                     [](const TCardLine& line) { return line.number == QStringLiteral("RK000714"); });
    ASSERT_NE(before, lines.begin());
    EXPECT_DOUBLE_EQ(norm->balance, std::prev(before)->balance) << "its norm card shows the use, the paper's row moves it";
    delete window.data();
}

// KESZ15's sheets by name: article code -> quantity, and each sheet's
// total formula under "=".
using TStateSheets = std::map<QString, std::map<QString, double>>;

// Articles start in row 9 and end at the first blank cell of column 1. The book is left standing
// on its last sheet, so a caller that reads cells afterwards has to set the sheet again.
TStateSheets StateSheets(TF1Book6& book)
{
    TStateSheets sheets;
    for (int sheet = 1; sheet <= book.NumSheets(); ++sheet) {
        book.SetSheet(sheet);
        // operator[] makes an entry even for a sheet with no articles, so the size of the result
        // tells how many sheets the book has, given that their names differ.
        auto& rows = sheets[book.SheetName(sheet)];
        int row = 9;
        for (; !book.Text(row, 1).trimmed().isEmpty(); ++row)
            rows[book.Text(row, 1).trimmed()] = book.Number(row, 3);
    }
    return sheets;
}

// The stock at the end of yesterday is the opening voucher's (today's
// vouchers moved it since); today's is what AKESZL holds, the transfer's 20
// in the shop. A warehouse of the demo's set gets a sheet when it holds
// stock at the day.
// A range of cards goes on past the paper, whose norm row reads the gift
// pack's article: every stock article of the range gets its card.
TEST_F(DemoStockCardTest, ACardRangeGoesOnPastAnArticleWithANormRow)
{
    QPointer<stocklists::TKeszKarton> window = new stocklists::TKeszKarton(nullptr);
    window->cikktol->SetText(QStringLiteral("P0001"));
    window->cikkig->SetText(QStringLiteral("P0003"));
    const TF1Book6* book = RunListingToEnd(*window);
    ASSERT_NE(book, nullptr);
    QStringList headed;
    for (int row = 1; row <= book->LastRow(); ++row)
        for (const char* article : {"[P0001]", "[P0002]", "[P0003]"})
            if (book->Text(row, 4).contains(QLatin1String(article)))
                headed << QLatin1String(article);
    // Repeated headings of an article count once and the first one keeps its place, so the
    // comparison also checks the order of the cards.
    headed.removeDuplicates();
    EXPECT_EQ(headed, (QStringList{"[P0001]", "[P0002]", "[P0003]"}));
    delete window.data();
}

// The demo's stock lists at a date, in a fixture of their own.
class DemoStockStateTest : public DemoStockCardTest {};

TEST_F(DemoStockStateTest, KESZ15ListsTheDemosStockAtAPastDateAndToday)
{
    const QDate today = QDate::currentDate();
    // On 1 January yesterday lies in the year before, ahead of the opening voucher from which the
    // expected 142 comes.
    if (today.dayOfYear() == 1)
        GTEST_SKIP() << "no past day in the business year";
    QPointer<stocklists::TKeszAllapot> window = new stocklists::TKeszAllapot(nullptr);
    ASSERT_EQ(window->RaktarPar->currentText(), QStringLiteral("Bemutató raktárak"));
    const QDate yesterday = today.addDays(-1);
    window->Datum->SetDate(PackedDate{uint8_t(yesterday.year() / 100), uint8_t(yesterday.year() % 100),
                                      uint8_t(yesterday.month()), uint8_t(yesterday.day())});
    TF1Book6* book = RunListingToEnd(*window);
    ASSERT_NE(book, nullptr);
    const TStateSheets past = StateSheets(*book);
    EXPECT_EQ(past.size(), 2u) << "SUM and R00001: the shop held nothing yet";
    EXPECT_DOUBLE_EQ(past.at(QStringLiteral("SUM")).at(QStringLiteral("P0001")), 142);
    EXPECT_DOUBLE_EQ(past.at(QStringLiteral("R00001")).at(QStringLiteral("P0001")), 142);
    EXPECT_DOUBLE_EQ(past.at(QStringLiteral("R00001")).at(QStringLiteral("K0001")), 30);

    // The same window runs again with only the date changed. Today's vouchers take the paper from
    // 142 to 100 + 20 = 120 and bring K0001 in R00001 from 30 to 90.
    window->Datum->SetDate(PackedDate{uint8_t(today.year() / 100), uint8_t(today.year() % 100), uint8_t(today.month()),
                                      uint8_t(today.day())});
    book = RunListingToEnd(*window);
    ASSERT_NE(book, nullptr);
    const TStateSheets now = StateSheets(*book);
    EXPECT_EQ(now.size(), 3u) << "SUM, R00001 and RBOLT1";
    EXPECT_DOUBLE_EQ(now.at(QStringLiteral("SUM")).at(QStringLiteral("P0001")), 120);
    EXPECT_DOUBLE_EQ(now.at(QStringLiteral("R00001")).at(QStringLiteral("P0001")), 100);
    EXPECT_DOUBLE_EQ(now.at(QStringLiteral("RBOLT1")).at(QStringLiteral("P0001")), 20);
    EXPECT_DOUBLE_EQ(now.at(QStringLiteral("R00001")).at(QStringLiteral("K0001")), 90);
    delete window.data();
}

// A stock list's sheets saved as xlsx by the program's writer open back
// through its reader with the same sheets, texts, values and formulas.
TEST_F(DemoStockStateTest, KESZ15sSheetsSavedAsXlsxOpenBackAlike)
{
    QPointer<stocklists::TKeszAllapot> window = new stocklists::TKeszAllapot(nullptr);
    TF1Book6* book = RunListingToEnd(*window);
    ASSERT_NE(book, nullptr);
    const QString path = installation_.RootDir() + QStringLiteral("keszlet.xlsx");
    book->Write(path, SheetFileXlsx);
    TF1Book6 back;
    EXPECT_EQ(back.Read(path), SheetFileXlsx);
    ASSERT_EQ(back.NumSheets(), book->NumSheets());
    int formulas = 0;
    for (int sheet = 1; sheet <= book->NumSheets(); ++sheet) {
        // Text, Number and Formula read the sheet a book stands on, so both books have to move
        // together before their cells are compared.
        book->SetSheet(sheet);
        back.SetSheet(sheet);
        EXPECT_EQ(back.SheetName(sheet), book->SheetName(sheet));
        EXPECT_EQ(back.LastRow(), book->LastRow()) << sheet;
        for (int row = 1; row <= book->LastRow(); ++row)
            for (int col = 1; col <= book->LastCol(); ++col) {
                SCOPED_TRACE(QStringLiteral("%1!R%2C%3").arg(book->SheetName(sheet)).arg(row).arg(col).toStdString());
                EXPECT_EQ(back.Text(row, col), book->Text(row, col));
                EXPECT_DOUBLE_EQ(back.Number(row, col), book->Number(row, col));
                EXPECT_EQ(back.Formula(row, col), book->Formula(row, col));
                // Adds 1 for each cell with a formula. Two books without a single formula would
                // compare equal as well, so the count is checked after the loops to show that
                // there was something to compare.
                formulas += !book->Formula(row, col).isEmpty();
            }
    }
    EXPECT_GT(formulas, 0) << "the values and totals are formulas";
    EXPECT_EQ(StateSheets(back), StateSheets(*book));
    delete window.data();
}

// The demo's stock rows are what its vouchers leave: FKV22 over the demo's
// set lists, per warehouse, what the cards of the vouchers close on.
TEST_F(DemoStockStateTest, FKV22sStockRowsEqualTheCardsOfTheDemosVouchersInEachWarehouse)
{
    // Runs the list with the same warehouse set and sets KeszletChk only on request: without it
    // the figures come from the stock rows, with it from the cards of the vouchers. A run without
    // a book gives an empty map, which the count checks below turn into a failure.
    const auto list = [](bool cards) {
        QPointer<stocklists::TKeszlisForm> window = new stocklists::TKeszlisForm(nullptr);
        window->RaktarPar->setCurrentIndex(window->RaktarPar->findText(QStringLiteral("Bemutató raktárak")));
        if (cards)
            window->CheckGroup->SetChecked(stocklists::TKeszlisForm::KeszletChk, true);
        std::map<QString, std::vector<double>> rows;
        const TF1Book6* book = RunListingToEnd(*window);
        if (!book)
            return rows;
        // Goes down to the row headed "Cikkszám", below which the articles stand. Without such a
        // row head ends past the last row and nothing is read.
        int head = 1;
        while (head <= book->LastRow() && book->Text(head, 1).trimmed() != QStringLiteral("Cikkszám"))
            ++head;
        // Columns 3 to 6 are appended, so column 3 lands at index 0 and each row adds four
        // numbers. A code standing on two rows would get eight, with the first row's four still in
        // front.
        for (int row = head + 1; row <= book->LastRow(); ++row)
            for (int col = 3; col <= 6; ++col)
                rows[book->Text(row, 1).trimmed()].push_back(book->Number(row, col));
        delete window.data();
        return rows;
    };
    const auto stock = list(false);
    const auto cards = list(true);
    ASSERT_TRUE(stock.count(QStringLiteral("P0001")));
    // 120 is 100 + 20, the figures of R00001 and RBOLT1 at indexes 2 and 3. The 100 at index 1
    // belongs to the blank entry and is not added in.
    EXPECT_EQ(stock.at(QStringLiteral("P0001")), (std::vector<double>{120, 100, 100, 20}));
    for (const char* article : {"P0001", "P0002", "P0003", "K0001"}) {
        SCOPED_TRACE(article);
        ASSERT_TRUE(cards.count(QLatin1String(article))) << "every article after the paper's norm row too";
        // R00001 and RBOLT1; the blank entry's card leaves out what moved
        // through a voucher's warehouse, the stock row does not.
        for (size_t warehouse : {2u, 3u})
            EXPECT_DOUBLE_EQ(cards.at(QLatin1String(article))[warehouse], stock.at(QLatin1String(article))[warehouse])
                << warehouse;
    }
}

} // namespace
