// The collectors of the item manager over records laid down directly: the
// collector list of a level, the warehouses of "Raktár:" and the figures of
// the three tabs with stornos, returns and the warehouse.
#include "app/costs/TKltg.h"
#include "app/managers/itemmanager/CollectorFigures.h"
#include "app/managers/itemmanager/CollectorPage.h"
#include "base/controls/TSuperIO.h"
#include "base/core/TSysr.h"
#include "base/settings/Tert.h"
#include "base/sheetform/TF1Form.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDates.h"
#include "base/records/TTopFile.h"
#include "base/tables/OwnCompany.h"
#include "base/tables/TTopMan.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/UGYFEL.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <QComboBox>
#include <QSpinBox>
#include <QTabBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

using collectors::TCollectorTab;

// SetUp writes the signs noted here into the MOZGAS records. The figures multiply a line's
// quantity by its sign, so a return of -2 pieces under a code of sign -1 adds 2 to the stock.
constexpr std::uint16_t kSale = 10;       // stock -1
constexpr std::uint16_t kReceipt = 20;    // stock +1
constexpr std::uint16_t kNoStock = 30;    // stock 0
constexpr std::uint16_t kReturn = 40;     // stock -1, a return code
constexpr std::uint16_t kTransfer = 50;   // stock -1
constexpr std::uint16_t kUnknown = 99;    // no MOZGAS record

// Fills a fixed-width record field: blanks first, then the text in code page 1250, cut at N bytes.
// No terminator is written, so the field must be read by its width. The conversion comes before
// the length is taken, because a letter such as "ő" is two bytes in UTF-8 but one in the record.
template <size_t N>
void Put(char (&field)[N], const char* text)
{
    const QByteArray bytes = ToCp1250(QString::fromUtf8(text));
    std::memset(field, ' ', N);
    std::memcpy(field, bytes.constData(), std::min(N, size_t(bytes.size())));
}

// One test voucher with its single line. The order of the members matters, as the cases fill them
// by position and leave the trailing ones to their defaults. For a transfer the partner is the
// warehouse that receives the goods.
struct TRow {
    std::uint8_t type;
    const char* number;
    const char* article;
    std::uint16_t kod;
    float quantity;
    double amount;
    const char* partner;
    const char* warehouse = "RAKT01";
    // Only the month varies; Voucher sets the 10th of the month in 2007. With the March period of
    // Query, month 3 is inside and month 4 outside.
    std::uint8_t month = 3;
    std::uint8_t status = 1;
    const char* reverses = nullptr;  // a storno: the number of the type-1 voucher it reverses
};

// Builds a small company from nothing for each test: folder and tables first, then articles and
// movement codes, which need the tables. Vouchers are not laid down here; a test that wants them
// calls Movements itself, so the list tests see articles or partners alone.
class CollectorFiguresTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, QStringLiteral("07"));
        installation_.WriteFile(installation_.CompanyDir() + QStringLiteral("PARAM.INI"), "x=1\r\n");
        // GY1 and GY2 become collectors because other articles name them. A1 belongs to a group on
        // two levels, A2 on one; B1 names a group without an article of its own, and C1 names
        // none.
        Article("GY1", "Első gyűjtő", "", "");
        Article("GY2", "Második gyűjtő", "", "");
        Article("A1", "Alma", "GY1", "GY2");
        Article("A2", "Körte", "GY1", "");
        Article("B1", "Saját rekord nélküli csoport", "NINCS", "");
        Article("C1", "Csoport nélkül", "", "");
        // kUnknown is left out on purpose, so a voucher line with it finds no movement record and
        // therefore no sign.
        for (auto [code, sign] : {std::pair{kSale, -1}, std::pair{kReceipt, 1}, std::pair{kNoStock, 0},
                                  std::pair{kReturn, -1}, std::pair{kTransfer, -1}}) {
            auto movement = Zero<schema::MOZGAS_Record>();
            movement.kod = code;
            movement.keszlet = std::int8_t(sign);
            movement.ervenyes = 1;
            InsertRecord(man_.Mozgas(), movement);
        }
        costs_ = std::make_unique<costs::TKltg>();
        costs_->SetTopMan(&man_);
    }

    // The unused group fields are filled with blanks instead of the zero bytes Zero leaves, so an
    // article without a group carries a blank code. The collector list has to skip such codes.
    void Article(const char* code, const char* name, const char* group1, const char* group2)
    {
        auto article = Zero<schema::CTORZS_Record>();
        Put(article.ckod, code);
        Put(article.cnev, name);
        Put(article.csop1, group1);
        Put(article.csop2, group2);
        Put(article.csop3, "");
        article.isz = 5;
        article.stat = 1;
        InsertRecord(man_.Ctorzs(), article);
    }

    // The code doubles as the name. The kind and the relation bits are passed separately because
    // the warehouse list depends on both.
    void Partner(const char* code, std::uint8_t kind, std::uint8_t bits)
    {
        auto partner = Zero<schema::UGYFEL_Record>();
        Put(partner.kod, code);
        Put(partner.nev, code);
        partner.tipus = kind;
        partner.kapcs = bits;
        partner.ervenyes = 1;
        InsertRecord(man_.Ugyfel(), partner);
    }

    // One voucher of one line.
    void Voucher(const TRow& r)
    {
        // Year, month and day without the century: the 10th of March 2007 is 7, 3, 10. The tdatum
        // fields hold four bytes and get the century 20 in front.
        const std::uint8_t date[3] = {7, r.month, 10};
        auto header = Zero<schema::BIZFEJ_Record>();
        header.btip = r.type;
        Put(header.bszam, r.number);
        std::memcpy(header.bdatum, date, 3);
        header.tdatum[0] = 20;
        std::memcpy(header.tdatum + 1, date, 3);
        header.stat = r.status;
        header.tetdb = 1;
        Put(header.ugyf, r.partner);
        Put(header.kulso_rakt, r.warehouse);
        // A storno points to its original by type, number and date. The type is fixed at 1 and the
        // date is the storno's own, so the voucher it reverses must be of type 1 and of the same
        // month, as S1 is for T1.
        if (r.reverses) {
            header.htip = 1;
            Put(header.hszam, r.reverses);
            header.hdatum[0] = 20;
            std::memcpy(header.hdatum + 1, date, 3);
        }
        InsertRecord(man_.Bizfej(), header);
        auto item = Zero<schema::BIZTET_Record>();
        item.btip = r.type;
        // Type, number and date repeat the header's values and tie the line to its voucher; a
        // difference in any of them would leave the line without its header.
        std::memcpy(item.bszam, header.bszam, sizeof item.bszam);
        std::memcpy(item.bdatum, date, 3);
        item.sor = 1;
        std::memcpy(item.tdatum, header.tdatum, 4);
        Put(item.ugyf, r.partner);
        Put(item.ckod, r.article);
        item.kod = r.kod;
        item.menny = r.quantity;
        item.ertek = r.amount;
        item.stat = r.status;
        InsertRecord(man_.Biztet(), item);
    }

    // The vouchers every figure case reads.
    void Movements()
    {
        // Both codes get a partner record with a warehouse bit pair. VEVO01 and SZAL01 have none,
        // so the figures may not depend on finding a voucher's partner.
        Partner("RAKT01", 1, 0x30);
        Partner("RAKT02", 1, 0x60);
        Voucher({1, "S1", "A1", kSale, 3, 300, "VEVO01"});
        // Its own code counts nowhere: the reversed line's code is the one.
        Voucher({9, "T1", "A1", kNoStock, 3, 300, "VEVO01", "RAKT01", 3, 1, "S1"});
        Voucher({2, "R1", "A1", kReceipt, 5, 500, "SZAL01"});
        Voucher({12, "M1", "A1", kTransfer, 4, 400, "RAKT02"});
        Voucher({1, "S2", "A1", kReturn, -2, -80, "VEVO01"});
        Voucher({1, "S3", "A1", kSale, 100, 10000, "VEVO01", "RAKT01", 4});  // after the period
        Voucher({1, "S4", "A1", kSale, 50, 5000, "VEVO01", "RAKT01", 3, 0});  // void
        Voucher({1, "S5", "A1", kUnknown, 7, 700, "VEVO01"});
        Voucher({2, "R2", "A2", kReceipt, 1, 50, "SZAL01"});
    }

    // Asks for collector GY1 of level 1 in March 2007, with both end days given. An empty
    // warehouse means no restriction to one.
    collectors::TCollectorQuery Query(TCollectorTab tab, const char* warehouse = "")
    {
        collectors::TCollectorQuery query;
        query.Collector = "GY1";
        query.Level = 1;
        query.From = PackedDate{20, 7, 3, 1};
        query.To = PackedDate{20, 7, 3, 31};
        query.Warehouse = warehouse;
        query.Tab = tab;
        return query;
    }

    // Members are destroyed in reverse order, so costs_, which holds a pointer to man_, goes
    // before man_, and the installation with its files goes last. Keep this order when adding a
    // member.
    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
    TTopMan man_;
    std::unique_ptr<costs::TKltg> costs_;
};

TEST_F(CollectorFiguresTest, ListsEachLevelsGroupsThatHaveTheirOwnArticleOnce)
{
    // Joins code and name into one text, so that a wrong name, a missing group and a repeated
    // group all show in a single comparison. The code is trimmed because it comes with the padding
    // of its field.
    auto codes = [&](int level) {
        QStringList found;
        for (const collectors::TCollectorRow& row : collectors::LoadCollectorList(*man_.Ctorzs(), level))
            found << QString::fromLatin1(row.Code).trimmed() + u'=' + row.Name;
        return found;
    };
    // A1 and A2 share GY1; NINCS has no article of its own; blank codes are no collector.
    EXPECT_EQ(codes(1), QStringList{QStringLiteral("GY1=Első gyűjtő")});
    EXPECT_EQ(codes(2), QStringList{QStringLiteral("GY2=Második gyűjtő")});
    EXPECT_TRUE(codes(3).isEmpty());
}

// The pairs are bits 4 and 5 (0x30) and bits 5 and 6 (0x60). K5 with 0x70 holds both pairs and is
// still listed once; K6 has bit 5 alone, which is not enough.
TEST_F(CollectorFiguresTest, WarehousesAreThePartnersOfEitherBitPairWithAKind)
{
    Partner("K1", 1, 0x30);
    Partner("K2", 1, 0x60);
    Partner("K3", 1, 0x50);  // bits 4 and 6 only
    Partner("K4", 0, 0x30);  // no partner kind
    Partner("K5", 2, 0x70);
    Partner("K6", 1, 0x20);
    EXPECT_EQ(collectors::WarehouseCodes(*man_.Ugyfel()),
              (QStringList{QStringLiteral("K1"), QStringLiteral("K2"), QStringLiteral("K5")}));
}

// One row of the figure table: the tab and warehouse to ask for, and the figures expected of A1
// and A2. The totals are not stored, since the test adds them up from these.
struct TFigureCase {
    const char* id;
    TCollectorTab tab;
    const char* warehouse;
    bool withSalesCodes;
    // A1 quantity, value, return quantity, return value; then A2 quantity, value.
    double a1[4];
    double a2[2];
};

// GoogleTest picks this up by argument lookup and prints the id in a failure message instead of
// the bytes of the struct.
void PrintTo(const TFigureCase& c, std::ostream* out)
{
    *out << c.id;
}

class CollectorFigureCases : public CollectorFiguresTest, public ::testing::WithParamInterface<TFigureCase> {};

// The id also becomes the test's name through the function at the end, so it must be unique here
// and contain only characters allowed in a test name. The first case adds up as -3 + 3 + 5 - 4 + 2
// = 3 pieces and -300 + 300 + 500 - 400 + 80 = 180 in value.
INSTANTIATE_TEST_SUITE_P(
    CollectorFigures, CollectorFigureCases,
    ::testing::Values(
        // Sale -3, its storno +3, receipt +5, transfer -4, return +2 (a negative row
        // of a decreasing code); the unknown code, the void row and April not counted.
        TFigureCase{"StockCountsEveryMovementBySign", TCollectorTab::Stock, "", true, {3, 180, 2, 80}, {1, 50}},
        TFigureCase{"StockOfTheWarehouseEveryRowNames", TCollectorTab::Stock, "RAKT01", true, {3, 180, 2, 80},
                    {1, 50}},
        // Only the transfer names RAKT02, as its partner: into it, the sign turned over.
        TFigureCase{"TransferIntoTheWarehouseCountsTurnedOver", TCollectorTab::Stock, "RAKT02", true, {4, 400, 0, 0},
                    {0, 0}},
        // Sale +3, its storno -3, the return (a sales code too) -2.
        TFigureCase{"StornoOfASaleIsANegativeSale", TCollectorTab::Sales, "", true, {-2, -80, 2, 80}, {0, 0}},
        TFigureCase{"NoSalesCodesLeaveSalesZero", TCollectorTab::Sales, "", false, {0, 0, 0, 0}, {0, 0}},
        TFigureCase{"PurchasesCountReceiptCodes", TCollectorTab::Purchases, "", true, {5, 500, 0, 0}, {1, 50}}),
    [](const ::testing::TestParamInfo<TFigureCase>& info) { return std::string(info.param.id); });

TEST_P(CollectorFigureCases, ArticlesAndTotal)
{
    const TFigureCase& c = GetParam();
    Movements();
    // The movement lists are handed in directly, so these cases do not depend on the global
    // settings that the page tests have to replace. kReturn stands in two lists: it counts as a
    // sale and is shown again among the returns.
    collectors::TMovementLists lists;
    lists.Returns = {kReturn};
    lists.Purchases = {kReceipt};
    if (c.withSalesCodes)
        lists.Sales = {kSale, kReturn};
    const collectors::TCollectorFigures figures = collectors::CollectCollector(man_, *costs_, lists, Query(c.tab, c.warehouse));
    // Only A1 and A2 carry GY1 as their first group; the collector's own article is not among the
    // rows. The assertion stops the test before the two elements are accessed.
    ASSERT_EQ(figures.Articles.size(), 2u);
    const collectors::TArticleFigures& a1 = figures.Articles[0];
    const collectors::TArticleFigures& a2 = figures.Articles[1];
    EXPECT_EQ(a1.Code.trimmed(), "A1");
    EXPECT_EQ(a1.Name, QStringLiteral("Alma"));
    EXPECT_DOUBLE_EQ(a1.Quantity, c.a1[0]);
    EXPECT_DOUBLE_EQ(a1.Value, c.a1[1]);
    EXPECT_DOUBLE_EQ(a1.ReturnQuantity, c.a1[2]);
    EXPECT_DOUBLE_EQ(a1.ReturnValue, c.a1[3]);
    EXPECT_DOUBLE_EQ(a2.Quantity, c.a2[0]);
    EXPECT_DOUBLE_EQ(a2.Value, c.a2[1]);
    EXPECT_DOUBLE_EQ(figures.Total.Quantity, c.a1[0] + c.a2[0]);
    EXPECT_DOUBLE_EQ(figures.Total.Value, c.a1[1] + c.a2[1]);
    // No case has a return of A2, so the total return value equals that of A1.
    EXPECT_DOUBLE_EQ(figures.Total.ReturnValue, c.a1[3]);
    // Every other read of the shared item file starts unfiltered.
    EXPECT_TRUE(man_.Biztet()->Where().isEmpty());
}

// A row enters the sum only when it is both ticked and computed. The first row is both and gives 2
// and 20; the second is ticked but its 99 pieces are leftovers, and the third is computed but not
// ticked.
TEST(CollectorSum, CountsTheTickedCollectorsANeverSelectedOneAsZero)
{
    std::vector<collectors::TCollectorRow> rows(3);
    rows[0].Computed = true;
    rows[0].Quantity = 2;
    rows[0].Value = 20;
    rows[1].Quantity = 99;  // left over, never selected
    rows[1].Value = 990;
    rows[2].Computed = true;
    rows[2].Quantity = 5;
    rows[2].Value = 50;
    const collectors::TSum sum = collectors::SumOfTicked(rows, {true, true, false});
    EXPECT_DOUBLE_EQ(sum.Quantity, 2);
    EXPECT_DOUBLE_EQ(sum.Value, 20);
}

// The collector print gives the warehouse a line of its own with its name, while the article print
// appends the bare code to the date line. An empty warehouse adds nothing to the latter.
TEST(CollectorPrint, InformationLinesNameThePeriodAndTheWarehouse)
{
    const PackedDate from{20, 7, 1, 1}, to{20, 7, 12, 31};
    const QString date = QStringLiteral("Dátum:2007.01.01-2007.12.31");
    EXPECT_EQ(collectors::CollectorPrintLines(QStringLiteral("Dátum:"), from, to, QStringLiteral("RAKT01"),
                                              QStringLiteral("Központi raktár")),
              (QStringList{date, QStringLiteral("[RAKT01] Központi raktár")}));
    // A code that names no partner record gives no second line.
    EXPECT_EQ(collectors::CollectorPrintLines(QStringLiteral("Dátum:"), from, to, QStringLiteral("XX"), QString()),
              QStringList{date});
    EXPECT_EQ(collectors::ArticlePrintLines(QStringLiteral("Dátum:"), from, to, QStringLiteral("RAKT01")),
              QStringList{date + QStringLiteral(" Raktár:RAKT01")});
    EXPECT_EQ(collectors::ArticlePrintLines(QStringLiteral("Dátum:"), from, to, QString()), QStringList{date});
}

// --- the page ---

// A quantity as the page shows it: two decimals in the display locale.
QString Q(double value)
{
    // The expected text goes through the same formatting routine as the page's, so the comparison
    // holds whatever decimal separator the locale has.
    return TPrfStd::FloatToFixed(value, 2);
}

// Runs the real page over the same vouchers. The page reads its movement lists from program-wide
// settings, so the fixture saves them, sets its own and puts the old ones back, to keep other
// tests of the program unaffected.
class CollectorPageTest : public CollectorFiguresTest {
protected:
    void SetUp() override
    {
        CollectorFiguresTest::SetUp();
        // Has to come before the assignments below, otherwise TearDown would restore the test's
        // own lists.
        savedLists_ = collectors::TMovementLists::FromTert();
        Ert().ReturnGoodsAccounts = {kReturn};
        Ert().SalesAccounts = {kSale, kReturn};
        Ert().PurchaseAccounts = {kReceipt};
        Sysr().kpmenytiz = 2;
        Sysr().kpkerekit = 0;
        savedCompany_ = OwnCompanyRecord();
        OwnCompanyRecord().kezdho = OwnCompanyRecord().kezdnap = 1;
        OwnCompanyRecord().vegho = 12;
        OwnCompanyRecord().vegnap = 31;
        // The vouchers and the two warehouse partners must be stored before the page is built and
        // filled, because FillWarehouses reads the partners that exist when it is called.
        Movements();
        // The page gets plain pointers to man_, texts_ and costs_, and its callback captures the
        // fixture. All of these must outlive it.
        page_ = std::make_unique<TCollectorPage>(TItemManagerContext{&man_, &texts_, u'A'}, costs_.get(), nullptr);
        page_->ShowCollectorName = [this](const QString& name) { caption_ = name; };
        page_->GyujtoDatTol->SetDate(PackedDate{20, 7, 3, 1});
        page_->GyujtoDatIg->SetDate(PackedDate{20, 7, 3, 31});
        page_->FillWarehouses();
        page_->LoadCollectors();
    }
    void TearDown() override
    {
        // The page goes first, while the objects and settings it was given are still in place;
        // only then are the global values put back.
        page_.reset();
        OwnCompanyRecord() = savedCompany_;
        Ert().ReturnGoodsAccounts = savedLists_.Returns;
        Ert().SalesAccounts = savedLists_.Sales;
        Ert().PurchaseAccounts = savedLists_.Purchases;
    }

    static QStringList Row(const QTreeWidgetItem* item)
    {
        QStringList cells;
        for (int column = 0; column < item->columnCount(); ++column)
            cells << item->text(column).trimmed();
        return cells;
    }
    // Lists the top-level rows only, including the page's closing sum row, so an expected table
    // must contain that row too.
    static std::vector<QStringList> Rows(const QTreeWidget& list)
    {
        std::vector<QStringList> rows;
        for (int n = 0; n < list.topLevelItemCount(); ++n)
            rows.push_back(Row(list.topLevelItem(n)));
        return rows;
    }

    QStringList texts_;
    QString caption_;
    collectors::TMovementLists savedLists_;
    TOwnCompanyRecord savedCompany_;
    std::unique_ptr<TCollectorPage> page_;
};

TEST_F(CollectorPageTest, SelectingACollectorFillsItsArticlesAndItsRow)
{
    // Before a selection the figures are empty texts and not zeros, which tells a collector not
    // yet computed from one with no movement.
    EXPECT_EQ(Rows(*page_->Gyujtok), (std::vector<QStringList>{{"GY1", "Első gyűjtő", "", ""}, {"SUM", "", "", ""}}));
    EXPECT_EQ(page_->Raktar->count(), 3);  // the empty item, RAKT01, RAKT02
    // Making the row current is enough to start the computation; there is no separate call. The
    // last article row is the total: 3 + 1 = 4 pieces, 180 + 50 = 230 in value.
    page_->Gyujtok->setCurrentItem(page_->Gyujtok->topLevelItem(0));
    EXPECT_EQ(caption_, QStringLiteral("Első gyűjtő"));
    EXPECT_EQ(Rows(*page_->GyujtoCikkek), (std::vector<QStringList>{{"A1", "Alma", Q(3), "180", Q(2), "80"},
                                                                    {"A2", "Körte", Q(1), "50", Q(0), "0"},
                                                                    {"", "", Q(4), "230", Q(2), "80"}}));
    EXPECT_EQ(Row(page_->Gyujtok->topLevelItem(0)), (QStringList{"GY1", "Első gyűjtő", Q(4), "230"}));
    // Another tab recomputes the selected collector.
    page_->GyujtoTabs->setCurrentIndex(2);
    EXPECT_EQ(Row(page_->Gyujtok->topLevelItem(0)), (QStringList{"GY1", "Első gyűjtő", Q(6), "550"}));
    // Another level empties both lists.
    page_->GyujtoSzama->setValue(2);
    EXPECT_EQ(Rows(*page_->Gyujtok), (std::vector<QStringList>{{"GY2", "Második gyűjtő", "", ""}, {"SUM", "", "", ""}}));
    EXPECT_EQ(page_->GyujtoCikkek->topLevelItemCount(), 0);
}

// Looking at figures must be a pure read. The copy is taken after the fixture's own inserts and
// before the first selection, and a collector is selected first so that every change of warehouse
// or tab has something to compute.
TEST_F(CollectorPageTest, ComputingEveryTabAndWarehouseWritesNoRecord)
{
    const QStringList folders{installation_.CompanyDir()};
    const TStoreCopy before = CopyOfEveryRecordFile(folders);
    page_->Gyujtok->setCurrentItem(page_->Gyujtok->topLevelItem(0));
    for (int warehouse = 0; warehouse < page_->Raktar->count(); ++warehouse) {
        page_->Raktar->setCurrentIndex(warehouse);
        for (int tab = 0; tab < page_->GyujtoTabs->count(); ++tab)
            page_->GyujtoTabs->setCurrentIndex(tab);
    }
    EXPECT_EQ(ChangedFiles(before, CopyOfEveryRecordFile(folders)), QString());
}

TEST_F(CollectorPageTest, OutOfTheLiveModeSelectingComputesNothing)
{
    // Switched off before the selection, since the selection itself triggers the computation. The
    // name callback stays silent as well.
    page_->Online = false;
    page_->Gyujtok->setCurrentItem(page_->Gyujtok->topLevelItem(0));
    EXPECT_EQ(page_->GyujtoCikkek->topLevelItemCount(), 0);
    EXPECT_EQ(Row(page_->Gyujtok->topLevelItem(0)), (QStringList{"GY1", "Első gyűjtő", "", ""}));
    EXPECT_TRUE(caption_.isEmpty());
}

TEST_F(CollectorPageTest, PrintSumsTheTickedCollectorsANeverSelectedOneAsZero)
{
    Article("GY3", "Harmadik", "", "");
    Article("A3", "Szilva", "GY3", "");
    // A receipt that would count if GY3 were computed: the sum would then be 13 and 1130 instead
    // of the expected 4 and 230.
    Voucher({2, "R3", "A3", kReceipt, 9, 900, "SZAL01"});
    page_->LoadCollectors();
    ASSERT_EQ(page_->Gyujtok->topLevelItemCount(), 3);
    page_->Gyujtok->setCurrentItem(page_->Gyujtok->topLevelItem(0));
    page_->Gyujtok->topLevelItem(0)->setCheckState(0, Qt::Checked);
    page_->Gyujtok->topLevelItem(1)->setCheckState(0, Qt::Checked);  // GY3, never selected
    // The caller owns the returned sheet, hence the unique_ptr.
    std::unique_ptr<TF1Form> sheet(page_->GyujtokPrintClick());
    EXPECT_NE(sheet, nullptr);
    EXPECT_EQ(Row(page_->Gyujtok->topLevelItem(2)), (QStringList{"SUM", "", Q(4), "230"}));
    // Printing selects the ticked rows and the sum row. After the untick below, the second print
    // must also take the selection off GY3 again.
    for (int n = 0; n < 3; ++n)
        EXPECT_TRUE(page_->Gyujtok->topLevelItem(n)->isSelected()) << n;
    page_->Gyujtok->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    sheet.reset(page_->GyujtokPrintClick());
    EXPECT_FALSE(page_->Gyujtok->topLevelItem(1)->isSelected());
}

} // namespace
