// The item manager's turnover page: the month table over the article's rows
// under the variant's code lists and the two filters, the price view and
// back, the variant file's lines, and the page's lists and inner pages.
#include "app/costs/TKltg.h"
#include "app/managers/itemmanager/ItemTurnover.h"
#include "app/managers/itemmanager/ItemTurnoverPage.h"
#include "app/vouchers/VoucherImage.h"
#include "base/core/CodePage.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetview/TSheetView.h"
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

#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

using namespace itemmanager;
using vouchers::SetText;

constexpr const char* kTurnoverArticle = "ARU1";
constexpr const char* kTrader = "SZALL1";     // kapcs bit 4
constexpr const char* kWarehouse = "RAKT01";  // bits 4 and 5, own stock
constexpr const char* kForeign = "IDEG01";    // a warehouse of others' stock
// Codes 10, 20 and 30 are stored with a stock sign, 40 with zero. No variant file here lists 30,
// so it is the code left over for the third list.
constexpr uint16_t kBuy = 10, kSell = 20, kOther = 30, kNonStockCode = 40;

const QStringList kTables = {
    QStringLiteral("BIZFEJ.BDT"), QStringLiteral("BIZTET.BDT"), QStringLiteral("BIZDEV.BDT"),
    QStringLiteral("BIZMIN.BDT"), QStringLiteral("CTORZS.BDT"), QStringLiteral("UGYFEL.BDT"),
    QStringLiteral("MOZGAS.BDT"), QStringLiteral("AKESZL.BDT"), QStringLiteral("SZAMLA.BDT"),
    QStringLiteral("FOGLAL.BDT"), QStringLiteral("BIZVAR.BDT"), QStringLiteral("LABFEJ.BDT"),
    QStringLiteral("VEVOKX.BDT"), QStringLiteral("AKCIOK.BDT"), QStringLiteral("SPECAR.BDT"),
    QStringLiteral("SZALIT.BDT"), QStringLiteral("BIZKAP.BDT"), QStringLiteral("ONKLTG.BDT"),
    QStringLiteral("KONTENER.BDT"), QStringLiteral("EXTEND.BDT"), QStringLiteral("ENGTIP.BDT")};

// One stored row: its movement code, partner, header warehouse, month,
// quantity, amount and status.
struct TTurnoverRow {
    // Must be one of the movement codes stored in SetUp, since the lists of the cases are made of
    // the same constants.
    uint16_t kod;
    const char* partner;
    // An empty text stands for a header without a warehouse, which the ownership filter treats
    // differently from an own or a foreign one.
    const char* warehouse;
    int month;
    float quantity;
    double amount;
    // Goes into both the header and its item; a case passes 0 here to get a void row.
    uint8_t stat = 1;
};

class ItemTurnoverTest : public ::testing::Test {
protected:
    // Builds the tables first, then the records the turnover leans on: three partners, the one
    // article and four movement codes. Vouchers are left to each test through Store.
    void SetUp() override
    {
        TestApplication();
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, QStringLiteral("07"), kTables);
        installation_.WriteFile(installation_.CompanyDir() + QStringLiteral("PARAM.INI"), "x=1\r\n");
        // 16 is bit 4 alone, 48 is bits 4 and 5 (16 + 32). The two warehouses differ only in
        // kapcs2, and that 1 is what makes the second one foreign for the ownership cases.
        for (auto [code, kapcs, kapcs2] : {std::tuple{kTrader, 16, 0}, std::tuple{kWarehouse, 48, 0},
                                           std::tuple{kForeign, 48, 1}}) {
            auto partner = Zero<schema::UGYFEL_Record>();
            SetText(partner.kod, code);
            SetText(partner.nev, code);
            partner.kapcs = uint8_t(kapcs);
            partner.kapcs2 = uint8_t(kapcs2);
            partner.ervenyes = 1;
            InsertRecord(man_.Ugyfel(), partner);
        }
        article_ = Zero<schema::CTORZS_Record>();
        SetText(article_.ckod, kTurnoverArticle);
        SetText(article_.cnev, "Áru");
        article_.isz = 5;
        article_.stat = 1;
        // The record also stays in the fixture, so Collect and LoadArticle are given the same
        // article that the vouchers name.
        InsertRecord(man_.Ctorzs(), article_);
        for (auto [code, stock, name] : {std::tuple{kBuy, 1, "Beszerzés"}, std::tuple{kSell, -1, "Eladás"},
                                         std::tuple{kOther, 1, "Átvét"}, std::tuple{kNonStockCode, 0, "Szolgáltatás"}}) {
            auto movement = Zero<schema::MOZGAS_Record>();
            movement.kod = code;
            // Stored in the record code page, because the list text test expects the accented name
            // to come back intact.
            SetText(movement.nev, ToCp1250(QString::fromUtf8(name)).constData());
            // The sign of the code's effect on stock: 1 in, -1 out. With 0 the code is no stock
            // code: a variant line naming it is skipped and it is not offered among the other
            // codes.
            movement.keszlet = int8_t(stock);
            movement.ervenyes = 1;
            InsertRecord(man_.Mozgas(), movement);
        }
        costs_ = std::make_unique<costs::TKltg>();
        costs_->SetTopMan(&man_);
    }

    // A voucher of its own for each row, its header naming the warehouse.
    void Store(const std::vector<TTurnoverRow>& rows)
    {
        for (const TTurnoverRow& row : rows) {
            char number[9];
            // "B" and seven digits fill the eight characters of a voucher number, the ninth byte
            // being the terminator. The counter lives in the fixture, so a second Store call in
            // the same test goes on from the last number and makes no duplicate key.
            std::snprintf(number, sizeof number, "B%07d", ++numbers_);
            auto header = Zero<schema::BIZFEJ_Record>();
            header.btip = 5;
            SetText(header.bszam, number);
            // Year, month and day in one byte each. The longer date puts the century in front, so
            // a March row has 7, 3, 10 in bdatum and 20, 7, 3, 10 in tdatum.
            const uint8_t date[3] = {7, uint8_t(row.month), 10};
            std::memcpy(header.bdatum, date, 3);
            header.tdatum[0] = 20;
            std::memcpy(header.tdatum + 1, date, 3);
            SetText(header.ugyf, row.partner);
            SetText(header.kulso_rakt, row.warehouse);
            header.stat = row.stat;
            header.tetdb = 1;
            InsertRecord(man_.Bizfej(), header);
            auto item = Zero<schema::BIZTET_Record>();
            // The first 12 bytes of a header are its key, and the item begins with the same bytes;
            // this ties the row to its voucher. The type, number and date must therefore be set
            // before this copy.
            std::memcpy(&item, &header, 12);
            item.sor = 1;
            std::memcpy(item.tdatum, header.tdatum, 4);
            SetText(item.ugyf, row.partner);
            SetText(item.ckod, kTurnoverArticle);
            item.kod = row.kod;
            item.menny = row.quantity;
            item.ertek = row.amount;
            item.stat = row.stat;
            item.tettip = 2;
            InsertRecord(man_.Biztet(), item);
        }
    }

    // Counts straight from the tables, with no page and no variant file. It needs the cost object
    // made in SetUp.
    TTurnoverTable Collect(TTurnoverCodes codes, TWarehouseKinds kinds = TWarehouseKinds::InternalOnly,
                           TOwnership ownership = TOwnership::Whole)
    {
        return CollectItemTurnover(man_, *costs_, article_, {std::move(codes), kinds, ownership});
    }

    // The bytes are written as given, so a caller with accented titles converts them first.
    void WriteVariant(const QString& name, const QByteArray& text)
    {
        installation_.WriteFile(installation_.CompanyDir() + name, text);
    }

    // The context only points at the fixture's tables and texts, so a page made from it must go
    // before the fixture does; the tests keep theirs as locals.
    TItemManagerContext Context() { return {&man_, &texts_, u'A'}; }

    // Members are destroyed in reverse order: the cost object goes before the table manager it was
    // given, and the manager before the installation that holds its files.
    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
    TTopMan man_;
    std::unique_ptr<costs::TKltg> costs_;
    schema::CTORZS_Record article_{};
    QStringList texts_;
    int numbers_ = 0;
};

// --- The month table ---

struct TTableCase {
    // Becomes part of the test's name, so it has to be unique and made of letters, digits and
    // underscores.
    const char* id;
    TTurnoverCodes codes;
    TWarehouseKinds kinds;
    TOwnership ownership;
    std::vector<TTurnoverRow> rows;
    // Counted from 1, while the table is indexed from 0.
    int month;
    // In the order quantity in, quantity out, value in, value out; empty braces expect a month of
    // zeros.
    TTurnoverMonth expected;
};

// Googletest finds this by the parameter's type, so it has to stay in the same namespace; without
// it a failure would show the case as raw bytes.
void PrintTo(const TTableCase& c, std::ostream* out)
{
    *out << c.id;
}

class TableCases : public ItemTurnoverTest, public ::testing::WithParamInterface<TTableCase> {};

// The quantities tell which rows were counted. The ownership cases share rows of 2 (no warehouse),
// 3 (own) and 4 (foreign): Foreign leaves 4, Own leaves 2 + 3 = 5, and any other choice of rows
// gives another sum. The two warehouse kind cases share rows of 2 and 3 in the same way: 5 when
// the warehouse partner counts, 3 when it does not. The April row of the first case would turn
// March's 5 into 14 if months were mixed.
INSTANTIATE_TEST_SUITE_P(
    ItemTurnover, TableCases,
    ::testing::Values(
        TTableCase{"ReceiptAndIssueInTheirMonths", {{kBuy}, {kSell}}, TWarehouseKinds::InternalOnly,
                   TOwnership::Whole,
                   {{kBuy, kTrader, "", 3, 5, 500}, {kSell, kTrader, "", 3, 2, 300}, {kBuy, kTrader, "", 4, 9, 900}},
                   3, {5, 2, 500, 300}},
        TTableCase{"CodeInNeitherListChangesNothing", {{kBuy}, {kSell}}, TWarehouseKinds::InternalOnly,
                   TOwnership::Whole, {{kBuy, kTrader, "", 3, 5, 500}, {kOther, kTrader, "", 3, 7, 700}}, 3,
                   {5, 0, 500, 0}},
        TTableCase{"CodeInBothListsCountsTwice", {{kBuy}, {kBuy}}, TWarehouseKinds::InternalOnly,
                   TOwnership::Whole, {{kBuy, kTrader, "", 5, 4, 400}}, 5, {4, 4, 400, 400}},
        TTableCase{"VoidRowNotCounted", {{kBuy}, {kSell}}, TWarehouseKinds::InternalOnly, TOwnership::Whole,
                   {{kBuy, kTrader, "", 3, 5, 500, 0}}, 3, {}},
        TTableCase{"InternalOnlyCountsWarehousePartners", {{kBuy}, {}}, TWarehouseKinds::InternalOnly,
                   TOwnership::Whole, {{kBuy, kWarehouse, "", 3, 2, 20}, {kBuy, kTrader, "", 3, 3, 30}}, 3,
                   {5, 0, 50, 0}},
        TTableCase{"AllKindsLeavesWarehousePartnersOut", {{kBuy}, {}}, TWarehouseKinds::All, TOwnership::Whole,
                   {{kBuy, kWarehouse, "", 3, 2, 20}, {kBuy, kTrader, "", 3, 3, 30}}, 3, {3, 0, 30, 0}},
        TTableCase{"ForeignLeavesOutHeadersWithoutWarehouse", {{kBuy}, {}}, TWarehouseKinds::InternalOnly,
                   TOwnership::Foreign,
                   {{kBuy, kTrader, "", 3, 2, 20}, {kBuy, kTrader, kWarehouse, 3, 3, 30},
                    {kBuy, kTrader, kForeign, 3, 4, 40}},
                   3, {4, 0, 40, 0}},
        TTableCase{"OwnLeavesOutForeignWarehouses", {{kBuy}, {}}, TWarehouseKinds::InternalOnly, TOwnership::Own,
                   {{kBuy, kTrader, "", 3, 2, 20}, {kBuy, kTrader, kWarehouse, 3, 3, 30},
                    {kBuy, kTrader, kForeign, 3, 4, 40}},
                   3, {5, 0, 50, 0}}),
    [](const ::testing::TestParamInfo<TTableCase>& info) { return std::string(info.param.id); });

TEST_P(TableCases, MonthHoldsWhatTheListsAndFiltersCount)
{
    const TTableCase& c = GetParam();
    Store(c.rows);
    const TTurnoverTable table = Collect(c.codes, c.kinds, c.ownership);
    // March, month 3, is element 2. Only the month named by the case is compared.
    const TTurnoverMonth& month = table[size_t(c.month - 1)];
    EXPECT_DOUBLE_EQ(month.quantityIn, c.expected.quantityIn);
    EXPECT_DOUBLE_EQ(month.quantityOut, c.expected.quantityOut);
    EXPECT_DOUBLE_EQ(month.valueIn, c.expected.valueIn);
    EXPECT_DOUBLE_EQ(month.valueOut, c.expected.valueOut);
}

// --- Variant files ---

TEST_F(ItemTurnoverTest, VariantSkipsLinesThatNameNoStockCodeAndNamesThemOnce)
{
    // The first line is the title, [BE] opens the receipts and [KI] the issues. Of the rest, "abc"
    // is no number, 40 has no stock sign and 99 has no movement record; the blank line is passed
    // over without being reported.
    WriteVariant(QStringLiteral("ELIS0601.PAR"), "Alap\r\n[BE]\r\n10\r\n\r\nabc\r\n40\r\n[KI]\r\n20\r\n99\r\n");
    const TTurnoverVariant variant = ReadTurnoverVariant(QStringLiteral("ELIS0601.PAR"), *man_.Mozgas());
    EXPECT_EQ(variant.codes.receipts, (std::set<uint16_t>{kBuy}));
    EXPECT_EQ(variant.codes.issues, (std::set<uint16_t>{kSell}));
    EXPECT_EQ(variant.skipped, (QStringList{"abc", "40", "99"}));
    const QString text = SkippedLinesText(QStringLiteral("ELIS0601.PAR"), variant.skipped);
    EXPECT_EQ(text.count(QStringLiteral("abc")), 1) << text.toStdString();
    // With nothing skipped there is no text at all, not a heading without lines.
    EXPECT_TRUE(SkippedLinesText(QStringLiteral("ELIS0601.PAR"), {}).isEmpty());
}

TEST_F(ItemTurnoverTest, VariantsAreListedByTitle)
{
    // Titles are in the record code page.
    WriteVariant(QStringLiteral("ELIS0602.PAR"), ToCp1250(u"Beszerzés\r\n"));
    WriteVariant(QStringLiteral("elis0601.par"), ToCp1250(u"Zárás\r\n"));
    WriteVariant(QStringLiteral("ELIS0201.PAR"), ToCp1250(u"Készlet\r\n"));
    // The lower case file name is found too, while ELIS0201 is not a turnover variant. The order
    // goes by title, so 0602 "Beszerzés" comes before 0601 "Zárás".
    const vouchers::TParFileList variants = ListTurnoverVariants();
    ASSERT_EQ(variants.size(), 2u);
    EXPECT_EQ(variants[0].File.FileName, QStringLiteral("ELIS0602.PAR"));
    EXPECT_EQ(variants[1].Title, QStringLiteral("Zárás"));
}

TEST_F(ItemTurnoverTest, ListTextsCarryTheCodeBetweenBrackets)
{
    const QString text = CodeListText(kBuy, *man_.Mozgas());
    // The code is padded to four digits, and the page's lists rely on reading it back from this
    // text.
    EXPECT_TRUE(text.startsWith(QStringLiteral("[0010] Beszerzés"))) << text.toStdString();
    EXPECT_EQ(CodeOfListText(text), kBuy);
    // 10 and 20 are taken by the lists and 40 does not move stock, which leaves 30.
    EXPECT_EQ(OtherStockCodes({{kBuy}, {kSell}}, *man_.Mozgas()), (std::vector<uint16_t>{kOther}));
}

// --- The page ---

TEST_F(ItemTurnoverTest, PriceViewAndBackShowsTheKeptValues)
{
    // The only variant, written before the page is built: the test picks none, yet the page counts
    // by these lists.
    WriteVariant(QStringLiteral("ELIS0601.PAR"), "Alap\r\n[BE]\r\n10\r\n[KI]\r\n20\r\n");
    // March: 4 in for 400; April: a value without quantity.
    Store({{kBuy, kTrader, "", 3, 4, 400}, {kBuy, kTrader, "", 4, 0, 250}});
    TItemTurnoverPage page(Context(), *costs_, nullptr);
    page.LoadArticle(article_);
    TF1Book6& book = *page.F1Book->Book();
    // The first month row is January's, so March is two rows below it.
    const int march = kTurnoverFirstMonthRow + 2, april = march + 1;
    // Column 3 is the quantity in and column 5 its value, which the price view replaces with value
    // by quantity: 400 / 4 = 100. April has no quantity to divide by and shows 0.
    page.PriceAction->trigger();
    EXPECT_DOUBLE_EQ(book.Number(march, 3), 4);
    EXPECT_DOUBLE_EQ(book.Number(march, 5), 100);
    EXPECT_DOUBLE_EQ(book.Number(april, 5), 0);
    // April's 250 could not be worked back from a price of 0 and a quantity of 0, so the values
    // have to be kept while prices are shown.
    page.ValueAction->trigger();
    EXPECT_DOUBLE_EQ(book.Number(march, 5), 400);
    EXPECT_DOUBLE_EQ(book.Number(april, 5), 250);
}

TEST_F(ItemTurnoverTest, CodeMovedToReceiptsCountsWhenAdatComesToTheFront)
{
    WriteVariant(QStringLiteral("ELIS0601.PAR"), "Alap\r\n[BE]\r\n10\r\n[KI]\r\n20\r\n");
    Store({{kOther, kTrader, "", 6, 3, 30}});
    TItemTurnoverPage page(Context(), *costs_, nullptr);
    page.LoadArticle(article_);
    // Element 5 is June. The row's code is in neither list yet, so it does not count.
    EXPECT_DOUBLE_EQ(page.Table()[5].quantityIn, 0);
    ASSERT_EQ(page.OtherList->count(), 1);
    page.PageControl->setCurrentIndex(2);
    page.OtherList->item(0)->setSelected(true);
    page.Hozzaad->click();
    EXPECT_EQ(page.ReceiptList->count(), 2);
    EXPECT_EQ(page.OtherList->count(), 0);
    // The table is read only after this switch, since bringing the page to the front is what makes
    // the moved code count.
    page.PageControl->setCurrentIndex(0);
    EXPECT_DOUBLE_EQ(page.Table()[5].quantityIn, 3);

    // Clears whatever the move left selected, so that only code 30 is taken back and 10 stays a
    // receipt. The row is then found by its code, not by its place in the list.
    page.ReceiptList->clearSelection();
    for (int row = 0; row < page.ReceiptList->count(); ++row)
        if (CodeOfListText(page.ReceiptList->item(row)->text()) == kOther)
            page.ReceiptList->item(row)->setSelected(true);
    page.Elvesz->click();
    EXPECT_EQ(page.OtherList->count(), 1);
    // Goes to the second page this time, so the recount is shown to happen there as well as on the
    // first.
    page.PageControl->setCurrentIndex(1);
    EXPECT_DOUBLE_EQ(page.Table()[5].quantityIn, 0);
}

} // namespace
