// "Ké&szletek": the warehouses of an article and a sheet of its stock card
// per warehouse, over vouchers as the voucher save stores them, with the
// shipped KESZ2 texts; the card beside the one "Készlet karton" writes.
#include "app/managers/itemmanager/ItemStockPage.h"
#include "app/managers/itemmanager/ItemStockSheets.h"
#include "app/stocklists/TKeszKarton.h"

#include "base/controls/TSuperIO.h"
#include "base/core/TPrfStd.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "base/sheetview/TSheetView.h"
#include "base/tables/BusinessYear.h"
#include "base/tables/OwnCompany.h"
#include "tests/app/stock/StockFixture.h"
#include "tests/kit/TestApplication.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QPointer>
#include <QTest>

using namespace stocktest;
using namespace itemmanager;

namespace {

constexpr int kNumberColumn = 2, kQuantityColumn = 4, kBalanceColumn = 5;
const PackedDate kFrom{20, 7, 2, 1}, kTo{20, 7, 12, 31};

QString Name(const char* code, const QString& quantity)
{
    return QString::fromLatin1(QByteArray(code).leftJustified(6, ' ')) + QChar(0x2236) + quantity;
}

class ItemStockSheetsTest : public StockTest {
protected:
    void SetUp() override
    {
        TestApplication();
        StockTest::SetUp();
        savedCompany_ = OwnCompanyRecord();
        TOwnCompanyRecord& own = OwnCompanyRecord();
        own.kezdho = own.kezdnap = 1;
        own.vegho = 12;
        own.vegnap = 31;
        QFile shipped(QStringLiteral(UGYV_INSTALLATION_DATA "KESZ2.HUN"));
        ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
        installation_.WriteFile(installation_.ProgramDir() + QStringLiteral("KESZ2.") + Sysr().nyelv,
                                shipped.readAll());
        ASSERT_TRUE(PrfStd().ReadTextLines(QStringLiteral("KESZ2"), cardTexts_, 19));
        AddPartner("C", 32);
    }
    void TearDown() override
    {
        delete kesz2_.data();
        OwnCompanyRecord() = savedCompany_;
        StockTest::TearDown();
    }

    schema::CTORZS_Record Read(const char* code)
    {
        schema::CTORZS_Record article{};
        uint8_t key[255] = {};
        Put(reinterpret_cast<char*>(key), 8, code);
        EXPECT_TRUE(man_.Ctorzs()->btrv(engine::op::kGetEqual, &article, 0, key)) << code;
        return article;
    }
    TStockSheets Build(const char* code, PackedDate from = kFrom)
    {
        return BuildStockSheets(man_, book_, Read(code),
                                StockSheetsSettings(from, kTo, cardTexts_, Sysr().telephely.isEmpty()
                                                                               ? ' '
                                                                               : Sysr().telephely.at(0)));
    }
    QStringList SheetNames() const
    {
        QStringList names;
        for (int sheet = 1; sheet <= book_.NumSheets(); ++sheet)
            names << book_.SheetName(sheet);
        return names;
    }

    struct TMovement {
        QString number;
        double quantity, balance;
        bool operator==(const TMovement&) const = default;
    };
    struct TCard {
        bool found = false;
        double opening = 0;
        std::vector<TMovement> movements;
    };
    // The card on a sheet: its opening row, then each movement row.
    static TCard CardOn(TF1Book6& book, int sheet)
    {
        book.SetSheet(sheet);
        TCard card;
        for (int row = 1; row <= book.LastRow(); ++row) {
            if (book.Text(row, 1).trimmed() == QStringLiteral("Nyitó készlet:")) {
                card.found = true;
                card.opening = book.Number(row, kBalanceColumn);
                continue;
            }
            const QString number = book.Text(row, kNumberColumn).trimmed();
            if (card.found && !number.isEmpty())
                card.movements.push_back({number, book.Number(row, kQuantityColumn), book.Number(row, kBalanceColumn)});
        }
        return card;
    }
    // The cells of the sheet from the period row on (the page head above it
    // carries the time of writing).
    static std::vector<QStringList> CardCells(TF1Book6& book, int sheet)
    {
        book.SetSheet(sheet);
        std::vector<QStringList> rows;
        int row = 1;
        while (row <= book.LastRow() && book.Text(row, 1).trimmed() != QStringLiteral("Időszak:"))
            ++row;
        for (; row <= book.LastRow(); ++row) {
            QStringList cells;
            for (int col = 1; col <= 15; ++col)
                cells << book.Text(row, col);
            rows.push_back(cells);
        }
        return rows;
    }
    // "Készlet karton" over the article and the warehouse, run to its end.
    TF1Book6* Kesz2(const char* code, const char* warehouse, PackedDate from = kFrom)
    {
        delete kesz2_.data();
        kesz2_ = new stocklists::TKeszKarton(nullptr);
        kesz2_->cikktol->SetText(QString::fromLatin1(code));
        kesz2_->cikkig->SetText(QString::fromLatin1(code));
        kesz2_->rakt->SetText(QString::fromLatin1(warehouse));
        kesz2_->TolDat->SetDate(from);
        kesz2_->IgDat->SetDate(kTo);
        bool ended = false;
        kesz2_->OnRunEnded = [&ended](listings::TListingForm&) { ended = true; };
        kesz2_->KartonClick();
        while (!ended)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        return kesz2_->Viewer() ? &kesz2_->Viewer()->F1Book() : nullptr;
    }

    TOwnCompanyRecord savedCompany_;
    QStringList cardTexts_;
    TF1Book6 book_;
    QPointer<stocklists::TKeszKarton> kesz2_;
};

// The own warehouse first whatever its place among the records, the others
// in the order of their records; only the totals count, not the rows of the
// movement codes that make them up.
TEST_F(ItemStockSheetsTest, EveryWarehouseGetsASheetTheOwnFirstNamedWithItsStock)
{
    AddArticle("T1", "B");
    AddStock("A", "T1", 3);
    AddStock("B", "T1", 10);
    AddStock("C", "T1", 2);
    auto part = Zero<schema::AKESZL_Record>();
    Put(part.raktar, 6, "A");
    Put(part.cikk, 8, "T1");
    part.kod = kIn;
    part.menny = 3;
    InsertRecord(man_.Akeszl(), part);
    struct TCase {
        bool siteLetters;
        const char* own;
    };
    for (const TCase& c : {TCase{false, "alap"}, TCase{true, "B"}}) {
        SCOPED_TRACE(c.own);
        Sysr().defrakt = c.siteLetters;
        const TStockSheets sheets = Build("T1");
        EXPECT_EQ(sheets.Error, QString());
        EXPECT_EQ(sheets.Warehouses,
                  (std::vector<TStockWarehouse>{{"osszes", 15}, {QByteArray(c.own).leftJustified(6), 10},
                                                {"A     ", 3}, {"C     ", 2}}));
        EXPECT_EQ(SheetNames(), (QStringList{Name(c.own, "10"), Name("A", "3"), Name("C", "2")}));
        EXPECT_EQ(book_.Sheet(), 1);
    }
    Sysr().kpmenytiz = 1;
    AddStock("D", "T1", 2.5f);
    Build("T1");
    EXPECT_EQ(SheetNames().last(), Name("D", QStringLiteral("2") + QLocale().decimalPoint() + u'5'));
}

// More warehouses than the former table held: each gets its sheet.
TEST_F(ItemStockSheetsTest, TheTableHoldsAsManyWarehousesAsTheRecordsName)
{
    AddArticle("T2");
    for (int i = 0; i < 120; ++i)
        AddStock(QByteArray("W" + QByteArray::number(100 + i)).constData(), "T2", 1);
    const TStockSheets sheets = Build("T2");
    EXPECT_EQ(sheets.Error, QString());
    ASSERT_EQ(sheets.Warehouses.size(), 122u);
    EXPECT_DOUBLE_EQ(sheets.Warehouses.front().Quantity, 120);
    EXPECT_EQ(book_.NumSheets(), 121);
    EXPECT_EQ(book_.SheetName(121), Name("W219", "1"));
}

// A card per sheet: the own warehouse's movements with their codes' signs,
// the other warehouse's side of a transfer against it; a storno of a receipt
// goes out; a row of the first day is the period's.
TEST_F(ItemStockSheetsTest, EachSheetHoldsTheCardOfItsWarehouse)
{
    AddArticle("T3");
    AddStock("A", "T3", 0);
    AddStock("B", "T3", 0);
    Receipt("T3", "R0", {1, 31}, 5);
    Receipt("T3", "R1", {2, 1}, 10);
    Transfer("T3", "TR1", {2, 3}, 4, "A", "B");
    Receipt("T3", "R2", {2, 5}, 7);
    Storno("T3", "ST1", {2, 6}, 7, {2, "R2", {2, 5}});
    AddRow(AddHeader(1, "KB1", {2, 7}, "SZALL1", "B"), 1, "T3", kOut, 1);
    Build("T3");
    ASSERT_EQ(book_.NumSheets(), 2);
    const TCard own = CardOn(book_, 1);
    EXPECT_TRUE(own.found);
    EXPECT_DOUBLE_EQ(own.opening, 5);
    EXPECT_EQ(own.movements, (std::vector<TMovement>{{"R1", 10, 15}, {"TR1", -4, 11}, {"R2", 7, 18}, {"ST1", -7, 11}}));
    const TCard other = CardOn(book_, 2);
    EXPECT_DOUBLE_EQ(other.opening, 0);
    EXPECT_EQ(other.movements, (std::vector<TMovement>{{"TR1", 4, 4}, {"KB1", -1, 3}}));
}

// No card: an article not kept on stock, and one the period did not move
// (its opening balance untold); the sheets are there, named, and empty.
TEST_F(ItemStockSheetsTest, AnArticleOffStockOrUnmovedInThePeriodGetsEmptySheets)
{
    auto off = AddArticle("T4");
    off.kjel = 0;
    uint8_t key[255] = {};
    std::memcpy(key, off.ckod, 8);
    ASSERT_TRUE(man_.Ctorzs()->btrv(engine::op::kGetEqual, &off, 0, key));
    off.kjel = 0;
    ASSERT_TRUE(man_.Ctorzs()->btrv(engine::op::kUpdate, &off, 0, key));
    AddStock("A", "T4", 10);
    AddStock("B", "T4", 1);
    Receipt("T4", "R1", {2, 1}, 10);
    AddArticle("T5");
    AddStock("A", "T5", 10);
    Receipt("T5", "R1", {1, 10}, 10);
    for (const char* code : {"T4", "T5"}) {
        SCOPED_TRACE(code);
        const TStockSheets sheets = Build(code);
        EXPECT_EQ(sheets.Error, QString());
        for (int sheet = 1; sheet <= book_.NumSheets(); ++sheet) {
            book_.SetSheet(sheet);
            EXPECT_EQ(book_.LastRow(), 0) << sheet;
        }
    }
    EXPECT_EQ(SheetNames(), (QStringList{Name("alap", "10")}));
    // Moved from the first day of the year on, it has its card.
    Build("T5", PackedDate{20, 7, 1, 1});
    EXPECT_EQ(CardOn(book_, 1).movements, (std::vector<TMovement>{{"R1", 10, 10}}));
}

// The page's card is the card of "Készlet karton" for the same article,
// period and warehouse, cell by cell; where that one writes none, neither
// does the page.
TEST_F(ItemStockSheetsTest, TheCardIsTheOneOfTheStockCardList)
{
    AddArticle("T6");
    AddStock("A", "T6", 0);
    AddStock("B", "T6", 0);
    Receipt("T6", "R0", {1, 20}, 3);
    Receipt("T6", "R1", {2, 2}, 10, 1000);
    Transfer("T6", "TR1", {3, 1}, 4, "A", "B");
    Issue("T6", "I1", {3, 2}, 2);
    Storno("T6", "ST1", {3, 3}, 10, {2, "R1", {2, 2}});
    AddRow(AddHeader(2, "RB1", {3, 4}, "SZALL1", "B"), 1, "T6", kIn, 6);
    auto product = AddArticle("TERM6");
    uint8_t key[255] = {};
    std::memcpy(key, product.ckod, 8);
    ASSERT_TRUE(man_.Ctorzs()->btrv(engine::op::kGetEqual, &product, 0, key));
    product.termkep = 2;
    ASSERT_TRUE(man_.Ctorzs()->btrv(engine::op::kUpdate, &product, 0, key));
    AddNorm(AddRow(AddHeader(0, "GY1", {3, 5}), 1, "TERM6", kOut, 2), "T6", {3, 5}, 1.5f, 100);
    AddArticle("T7");
    AddStock("A", "T7", 5);
    Receipt("T7", "R7", {1, 5}, 5);
    struct TCase {
        const char* article;
        const char* warehouse;  // for KESZ2
        int sheet;
        bool card;
    };
    for (const TCase& c : {TCase{"T6", "", 1, true}, TCase{"T6", "B", 2, true}, TCase{"T7", "", 1, false}}) {
        SCOPED_TRACE(std::string(c.article) + " '" + c.warehouse + "'");
        Build(c.article);
        const std::vector<QStringList> page = CardCells(book_, c.sheet);
        TF1Book6* list = Kesz2(c.article, c.warehouse);
        ASSERT_NE(list, nullptr);
        const std::vector<QStringList> kesz2 = CardCells(*list, 1);
        EXPECT_EQ(page, kesz2);
        EXPECT_EQ(CardOn(book_, c.sheet).found, c.card);
        EXPECT_EQ(CardOn(*list, 1).found, c.card);
    }
    Build("T6");
    EXPECT_EQ(CardOn(book_, 1).movements, (std::vector<TMovement>{{"R1", 10, 13},
                                                                  {"TR1", -4, 9},
                                                                  {"I1", -2, 7},
                                                                  {"ST1", -10, -3},
                                                                  {"GY1", -3, -6}}))
        << "every kind of row is on the compared card";
}

// A norm row whose product row is missing ends the run with its message and
// the article's code; the sheets written before stay, the page is there.
TEST_F(ItemStockSheetsTest, ANormRowWithoutItsProductRowEndsTheRunKeepingTheSheetsBefore)
{
    AddArticle("T8");
    AddStock("B", "T8", 2);  // no stock record of the own warehouse: its sheet writes no card
    AddStock("C", "T8", 1);
    auto orphan = Zero<schema::BIZTET_Record>();
    Put(orphan.bszam, 8, "NINCS");
    orphan.sor = 1;
    AddNorm(orphan, "T8", {2, 10}, 1);
    const TStockSheets sheets = Build("T8");
    EXPECT_TRUE(sheets.Error.contains(QStringLiteral("Az anyagnormában található cikkhez nincs bizonylat")))
        << qPrintable(sheets.Error);
    EXPECT_TRUE(sheets.Error.contains(QStringLiteral("T8"))) << qPrintable(sheets.Error);
    EXPECT_EQ(SheetNames(), (QStringList{Name("alap", "0"), Name("B", "2")})) << "C's sheet is not begun";
    EXPECT_EQ(book_.Sheet(), 1);

    TItemManagerContext context;
    context.Tables = &man_;
    QStringList texts(40);
    texts << cardTexts_;
    context.Texts = &texts;
    TItemStockPage page(context, nullptr);
    page.LoadArticle(Read("T8"));
    EXPECT_EQ(page.Sheets().Error, sheets.Error);
    EXPECT_EQ(page.Book().NumSheets(), 2);
    bool told = false;
    for (const auto& box : boxes_.Boxes())
        told = told || box.Text.contains(QStringLiteral("Az anyagnormában található cikkhez nincs bizonylat"));
    EXPECT_TRUE(told);
}

// The page over its own period; its sheets take no entry. The site letter
// of a warehouse of "raktstr" is the run's: SYSTEM "telephely" stays.
TEST_F(ItemStockSheetsTest, ThePageShowsTheCardsOfItsPeriodTakesNoEntryAndKeepsTheSystemSite)
{
    Sysr().defrakt = true;
    Sysr().raktstr = QStringLiteral("A[A]B[B]");
    Sysr().telephely = "A";
    AddArticle("T9", "");
    AddStock("A", "T9", 4);
    AddStock("B", "T9", 3);
    const auto atSite = [this](const char* number, char site, stocktest::Day day, float quantity) {
        auto header = AddHeader(2, number, day);
        uint8_t key[255] = {};
        std::memcpy(key, &header, 12);
        ASSERT_TRUE(man_.Bizfej()->btrv(engine::op::kGetEqual, &header, 0, key));
        header.TelepKod = site;
        ASSERT_TRUE(man_.Bizfej()->btrv(engine::op::kUpdate, &header, 0, key));
        AddRow(header, 1, "T9", kIn, quantity);
    };
    atSite("RA", 'A', {3, 1}, 4);
    atSite("RB", 'B', {3, 2}, 3);
    atSite("RA0", 'A', {1, 2}, 1);

    TItemManagerContext context;
    context.Tables = &man_;
    QStringList texts(40);
    texts << cardTexts_;
    context.Texts = &texts;
    context.Site = u'A';
    TItemStockPage page(context, nullptr);
    PackedDate yearStart;
    BusinessYear().YearStartDatum(yearStart);
    const PackedDate shown = page.KartonDatTol->GetDate();
    EXPECT_EQ(std::memcmp(&shown, &yearStart, sizeof shown), 0) << "from the first day of the business year";
    page.KartonDatTol->SetDate(kFrom);
    page.LoadArticle(Read("T9"));
    EXPECT_EQ(page.Sheets().Error, QString());
    TF1Book6& book = page.Book();
    ASSERT_EQ(book.NumSheets(), 2);
    EXPECT_EQ(book.SheetName(1), Name("A", "4"));
    EXPECT_EQ(CardOn(book, 1).movements, (std::vector<TMovement>{{"RA", 4, 5}}));
    EXPECT_DOUBLE_EQ(CardOn(book, 1).opening, 1);
    EXPECT_EQ(CardOn(book, 2).movements, (std::vector<TMovement>{{"RB", 3, 3}}));
    EXPECT_EQ(Sysr().telephely, QByteArray("A"));

    book.SetSheet(1);
    page.show();
    page.F1Karton->setFocus();
    const int lastRow = book.LastRow();
    const QString before = book.Text(lastRow, kQuantityColumn);
    book.SetActiveCell(lastRow, kQuantityColumn);
    QTest::keyClicks(page.F1Karton, "99");
    QTest::keyClick(page.F1Karton, Qt::Key_Return);
    QTest::keyClick(page.F1Karton, Qt::Key_F2);
    QTest::keyClick(page.F1Karton, Qt::Key_Delete);
    EXPECT_FALSE(page.F1Karton->IsEditing());
    EXPECT_EQ(book.Text(lastRow, kQuantityColumn), before);
}

} // namespace
