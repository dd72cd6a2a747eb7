// The charge stock-taking list: a charge of a warehouse listed once with its
// stock by box at the period's end (none when it nets to 0 or its vouchers
// fall outside the period), the article field's code, prefix and group
// choices, and the summary summing a charge's box over the warehouses.
#include "app/stocktaking/rules/ChargeStocktaking.h"

#include "app/stock/WarehouseSet.h"
#include "app/stocktaking/rules/BlindCount.h"
#include "base/sheet/TF1Book6.h"
#include "base/settings/Tkesz.h"
#include "engine/btrcall.h"
#include "base/userfields/TCtkiegx.h"
#include "schema/records/CTORZS.h"
#include "schema/records/FIELDEF.h"
#include "schema/records/LOKBOX.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/UGYFEL.h"
#include "tests/app/stocktaking/StocktakingRulesFixture.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestRecords.h"

#include <tuple>

namespace {

using namespace stocktaking;
using namespace vouchertest;
using namespace stocktakingtest;
using vouchers::SetText;

// Move puts these codes into a key as they stand, without padding, so each must already be six
// characters long: "LOK1" needs two blanks, "RAKT02" none.
const QByteArray kBoxes = "LOK1  ";
const QByteArray kPlain = QByteArray(kWarehouse).leftJustified(6, ' ');
const QByteArray kChargeStocktakingOther = "RAKT02";

// Stock comes about here by posting through PostBlindDifferences, so the lists are checked against
// real vouchers. The summary test alone works on rows made by hand.
class ChargeStocktakingTest : public StocktakingRulesTest {
protected:
    void SetUp() override
    {
        StocktakingRulesTest::SetUp();
        // LOK1 keeps its stock in boxes 5 and 6 of FIZ1.
        AddPartner("FIZ1", 1 << 5, "");
        // LOK1 and RAKT02 carry the same two flags, but LOK1 names FIZ1 as its physical warehouse
        // and RAKT02 names none. The tests therefore move LOK1 stock by box 5 or 6 and RAKT02
        // stock with box 0.
        AddPartner("LOK1", (1 << 4) | (1 << 5), "FIZ1");
        AddPartner("RAKT02", (1 << 4) | (1 << 5), "");
        for (int32_t id : {5, 6}) {
            auto box = Zero<schema::LOKBOX_Record>();
            box.kod = id;
            SetText(box.azon, id == 5 ? "B5" : "B6");
            SetText(box.raktar, "FIZ1");
            box.csoport = -1;
            InsertRecord(man_.Lokbox(), box);
        }
        // CHG1 and XCH share a group while CHG1 and CHG2 share a prefix, so a choice by group and
        // a choice by prefix give different articles.
        for (const auto& [code, group] : {std::pair{"CHG1", "GRP"}, std::pair{"CHG2", ""}, std::pair{"XCH", "GRP"}}) {
            auto article = Zero<schema::CTORZS_Record>();
            SetText(article.ckod, code);
            SetText(article.cnev, code);
            SetText(article.mee, "db");
            SetText(article.csop2, group);
            article.kjel = 1;
            article.lokacio = 1;
            article.charge = 2;
            InsertRecord(man_.Ctorzs(), article);
        }
        settings_ = Settings();
        settings_.rakthely = true;
        settings_.bizmin = true;
        // The moves are dated today, inside this period. The end is tomorrow, so setting From to
        // To later gives a period that starts after every voucher.
        filter_.From = QDate(2000, 1, 1);
        filter_.To = QDate::currentDate().addDays(1);
    }
    // Receipts (quantity above 0) and issues of a charge, saved as vouchers
    // of today.
    void Move(const QByteArray& warehouse, const char* article, const char* charge, double quantity, int32_t box = 0)
    {
        TBlindDifference line;
        line.Key = {warehouse, box, QByteArray(charge).leftJustified(15, ' '), QByteArray(article).leftJustified(8, ' ')};
        // A difference is book less counted, so a receipt has to go in as a shortage. Move(..., 5)
        // posts -5, which raises the stock by 5; Move(..., -2) posts a surplus of 2, which is
        // issued.
        line.Difference = -quantity;
        // Each call is a posting of its own, so the calls of a test book in the order written. A
        // failed ASSERT leaves Move but not the test that called it.
        ASSERT_EQ(PostBlindDifferences(man_, settings_, {line}).Failure, QString());
    }
    using TRow = std::tuple<QByteArray, QByteArray, int32_t, double>;
    // The warehouse is dropped and the padding trimmed to keep the expected rows short. A test
    // that cares about a row's warehouse must look at it separately.
    static std::vector<TRow> Rows(const std::vector<TChargeBoxRow>& rows)
    {
        std::vector<TRow> plain;
        for (const TChargeBoxRow& row : rows)
            plain.emplace_back(row.Article.trimmed(), row.Charge.trimmed(), row.Box, row.Quantity);
        return plain;
    }

    vouchers::TVoucherSettings settings_;
    TChargeFilter filter_;
};

TEST_F(ChargeStocktakingTest, AChargeIsListedOnceWithItsStockByBoxAndNoneWhenItNetsToZero)
{
    // In LOK1, box 5 ends at 5 - 2 = 3 and box 6 at 3, so charge A1 gives two rows. Z9 goes in
    // with 4 and out with 4 and gives none. The 7 in the plain warehouse has the same article and
    // charge, and must not leak into LOK1's list.
    Move(kBoxes, "CHG1", "A1", 5, 5);
    Move(kBoxes, "CHG1", "A1", 3, 6);
    Move(kBoxes, "CHG1", "A1", -2, 5);
    Move(kBoxes, "CHG2", "Z9", 4, 5);
    Move(kBoxes, "CHG2", "Z9", -4, 5);
    Move(kPlain, "CHG1", "A1", 7);
    EXPECT_EQ(Rows(ListWarehouseCharges(man_, kBoxes, filter_)),
              (std::vector<TRow>{{"CHG1", "A1", 5, 3}, {"CHG1", "A1", 6, 3}}));
    EXPECT_EQ(Rows(ListWarehouseCharges(man_, kPlain, filter_)), (std::vector<TRow>{{"CHG1", "A1", 0, 7}}));

    // Vouchers all before the period: not listed, though in stock.
    filter_.From = filter_.To;
    EXPECT_TRUE(ListWarehouseCharges(man_, kBoxes, filter_).empty());
}

TEST_F(ChargeStocktakingTest, TheArticleFieldTakesACodeAPrefixOrAGroup)
{
    Move(kPlain, "CHG1", "A1", 1);
    Move(kPlain, "CHG2", "B1", 1);
    Move(kPlain, "XCH", "C1", 1);
    // An empty field and a lone star both take everything, and a prefix without a match gives an
    // empty list. GRP is no article code here, so it is matched as a group: CHG1 and XCH have it,
    // CHG2 has a blank group and stays out.
    const std::vector<std::pair<QString, std::vector<QByteArray>>> cases{
        {QString(), {"CHG1", "CHG2", "XCH"}},
        {QStringLiteral("*"), {"CHG1", "CHG2", "XCH"}},
        {QStringLiteral("CH*"), {"CHG1", "CHG2"}},
        {QStringLiteral("Q*"), {}},
        {QStringLiteral("CHG2"), {"CHG2"}},
        {QStringLiteral("GRP"), {"CHG1", "XCH"}},
    };
    for (const auto& [text, articles] : cases) {
        filter_.Article = text;
        // Each article was moved once, with one charge and no box, so one row an article is
        // expected and a duplicate would show as a longer list.
        std::vector<QByteArray> listed;
        for (const TChargeBoxRow& row : ListWarehouseCharges(man_, kPlain, filter_))
            listed.push_back(row.Article.trimmed());
        EXPECT_EQ(listed, articles) << text.toStdString();
    }
}

// The summary sums one charge's box over the warehouses, by the article and
// charge text and then the box.
TEST_F(ChargeStocktakingTest, TheSummarySumsAChargesBoxOverTheWarehouses)
{
    // The rows are out of order on purpose of the check, with article and charge padded to 8 and
    // 15 characters as the lists carry them. CHG with 1A1 and CHG1 with A1 would both read CHG1A1
    // if joined without their padding.
    const std::vector<TChargeBoxRow> rows{{kChargeStocktakingOther, "CHG1    ", "A1             ", 0, 2},
                                          {kPlain, "CHG1    ", "A1             ", 6, 1},
                                          {kPlain, "CHG1    ", "A1             ", 0, 5},
                                          {kPlain, "CHG1    ", "0              ", 0, 1},
                                          {kChargeStocktakingOther, "CHG     ", "1A1            ", 0, 4}};
    const std::vector<TChargeBoxRow> summary = SummariseCharges(rows);
    // Box 0 of CHG1/A1 sums 2 + 5 = 7 over two warehouses, while box 6 keeps its own row of 1.
    // CHG/1A1 stays apart with its 4 and comes first, because the blank after CHG sorts before the
    // 1 of CHG1.
    EXPECT_EQ(Rows(summary), (std::vector<TRow>{{"CHG", "1A1", 0, 4},
                                                {"CHG1", "0", 0, 1},
                                                {"CHG1", "A1", 0, 7},
                                                {"CHG1", "A1", 6, 1}}));
    // The 7 was summed from RAKT02 and the plain warehouse, and RAKT02 came first in the input.
    // Rows() leaves the warehouse out, so it is checked here.
    EXPECT_EQ(summary[2].Warehouse, kChargeStocktakingOther) << "the first warehouse of the row stays";
}

// A sheet a warehouse and the summary "SUM", or with the warehouse codes
// shown one sheet for all with the code in the last column; a warehouse
// outside the set is not listed.
TEST_F(ChargeStocktakingTest, TheListHasASheetAWarehouseOrOneForAllAndTheSummary)
{
    Move(kBoxes, "CHG1", "A1", 5, 5);
    Move(kChargeStocktakingOther, "CHG1", "A1", 2);
    Move(kChargeStocktakingOther, "CHG2", "B1", 1);
    // This warehouse is left out of the set below. Were it listed, the summary would show 10 of
    // CHG2/B1 instead of 1.
    Move(kPlain, "CHG2", "B1", 9);
    stock::TWarehouseSet set;
    // RAKT02 is named first here, yet LOK1's sheet is expected first.
    set.Codes = {kChargeStocktakingOther, kBoxes};
    TChargeSheetTexts texts = TChargeSheetTexts::FromLines(
        {QStringLiteral("Charge leltár"), QStringLiteral("Cikk|Megnevezés|Charge|Lokáció Id|Lokáció|Mennyiség"),
         QStringLiteral("9,30,15,8,12,12"), QStringLiteral("Alapraktár"), QStringLiteral("Összesen")});
    TChargeSheetOptions options;
    options.Filter = filter_;
    // The rows of a sheet below its head: article, charge, box id, box code, quantity, last column.
    const auto rows = [](TF1Book6& book, int sheet, int lastCol) {
        // This changes the book's current sheet, and the reads below work on that sheet.
        book.SetSheet(sheet);
        QStringList found;
        // Rows are picked by their first cell, so the test does not depend on how many head rows
        // there are. The match is case-sensitive: the title "Charge leltár" does not start with
        // CHG.
        for (int row = 1; row <= book.LastRow(); ++row)
            if (book.Text(row, 1).startsWith(QLatin1String("CHG")))
                found << QStringList{book.Text(row, 1), book.Text(row, 3), book.Text(row, 4), book.Text(row, 5),
                                     book.Text(row, 6), book.Text(row, lastCol)}
                             .join(u'/');
        return found;
    };
    TF1Book6 book;
    ASSERT_TRUE(WriteChargeStocktaking(book, man_, set, options, texts));
    ASSERT_EQ(book.NumSheets(), 3);
    EXPECT_EQ(book.SheetName(1), QStringLiteral("LOK1"));
    EXPECT_EQ(book.SheetName(2), QStringLiteral("RAKT02"));
    EXPECT_EQ(book.SheetName(3), QStringLiteral("SUM"));
    // With lastCol 6 the quantity column is read twice, hence the 5/5 at the end. Column 2, the
    // article name, is not compared.
    EXPECT_EQ(rows(book, 1, 6), QStringList{QStringLiteral("CHG1/A1/5/B5/5/5")});
    // Stock without a box shows id 0 and an empty box code, which leaves the two slashes together.
    EXPECT_EQ(rows(book, 2, 6), (QStringList{QStringLiteral("CHG1/A1/0//2/2"), QStringLiteral("CHG2/B1/0//1/1")}));
    EXPECT_EQ(rows(book, 3, 6), (QStringList{QStringLiteral("CHG1/A1/0//2/2"), QStringLiteral("CHG1/A1/5/B5/5/5"),
                                             QStringLiteral("CHG2/B1/0//1/1")}));

    options.ShowWarehouses = true;
    TF1Book6 shared;
    ASSERT_TRUE(WriteChargeStocktaking(shared, man_, set, options, texts));
    ASSERT_EQ(shared.NumSheets(), 2);
    // The shared sheet keeps the rows warehouse by warehouse, so LOK1's box 5 stands before
    // RAKT02's box 0. The summary above has them the other way round.
    EXPECT_EQ(rows(shared, 1, 7), (QStringList{QStringLiteral("CHG1/A1/5/B5/5/LOK1"), QStringLiteral("CHG1/A1/0//2/RAKT02"),
                                               QStringLiteral("CHG2/B1/0//1/RAKT02")}));
}

// The ticked extension fields follow the quantity, with their captions in
// the head: a number with two decimals, a text as it is, and the
// warehouse code after them.
TEST_F(ChargeStocktakingTest, TickedExtensionFieldsFollowTheQuantity)
{
    CreateRecordFile(installation_.CompanyDir(), QStringLiteral("FIELDEF.BDT"));
    CreateCompanyTables(installation_, QStringLiteral("07"), {QStringLiteral("CTKIEG.BDT")});
    for (const auto& [index, code, type] : {std::tuple{1, "SUL", 'd'}, std::tuple{2, "SZN", 's'}}) {
        auto field = Zero<schema::FIELDEF_Record>();
        // The literal is eight characters with its two blanks, and the copy takes exactly those,
        // without a terminating zero. The three-letter code below is copied the same way.
        std::memcpy(field.Filename, "CTORZS  ", 8);
        field.Index = uint8_t(index);
        std::memcpy(field.Azon, code, 3);
        field.Tip = type;
        field.Max = 20;
        InsertRecord(man_.Fieldef(), field);
    }
    TCtkiegx fields(man_.Ctkieg(), nullptr);
    const QByteArray article = QByteArray("CHG1").leftJustified(8, ' ');
    fields.ReadRecord(article.constData());
    // The extension table was created just above, so CHG1 has no record yet. The code is written
    // at the start of the buffer so that the new record belongs to this article.
    std::memcpy(fields.Buffer(), article.constData(), 8);
    const double weight = 2.5;
    fields.SetFieldValue(QByteArrayView(reinterpret_cast<const char*>(&weight), 8), fields.FieldIndexOfCode("SUL"));
    // A number is handed over as the eight raw bytes of a double, a text with its length in front:
    // 5 for "piros". The hex escape ends at the p; a text starting with a to f or a digit would be
    // swallowed into it.
    fields.SetFieldValue(QByteArray("\x05piros"), fields.FieldIndexOfCode("SZN"));
    ASSERT_TRUE(fields.Post());
    Move(kChargeStocktakingOther, "CHG1", "A1", 2);
    stock::TWarehouseSet set;
    set.Codes = {kChargeStocktakingOther};
    const TChargeSheetTexts texts = TChargeSheetTexts::FromLines(
        {QStringLiteral("Charge leltár"), QStringLiteral("Cikk|Megnevezés|Charge|Lokáció Id|Lokáció|Mennyiség"),
         QStringLiteral("9,30,15,8,12,12"), QStringLiteral("Alapraktár"), QStringLiteral("Összesen")});
    TChargeSheetOptions options;
    options.Filter = filter_;
    options.ShowWarehouses = true;
    options.Extras = {{"SUL", QStringLiteral("Súly"), 8, 'd'}, {"SZN", QStringLiteral("Szín"), 10, 's'}};
    // The list gets a pointer to the same object that posted the values, so it must live until the
    // writing is done.
    options.Fields = &fields;
    TF1Book6 book;
    ASSERT_TRUE(WriteChargeStocktaking(book, man_, set, options, texts));
    book.SetSheet(1);
    // Sheet rows count from 1, so 0 means not found, and the two ASSERT_GT checks stop the test
    // before a cell of row 0 is read.
    int head = 0, line = 0;
    for (int row = 1; row <= book.LastRow(); ++row) {
        if (book.Text(row, 1) == QStringLiteral("Cikk"))
            head = row;
        if (book.Text(row, 1) == QStringLiteral("CHG1"))
            line = row;
    }
    ASSERT_GT(head, 0);
    ASSERT_GT(line, 0);
    // Six fixed columns come first, so the two extras take 7 and 8 and push the warehouse from
    // column 7 to 9.
    EXPECT_EQ((QStringList{book.Text(head, 7), book.Text(head, 8), book.Text(head, 9)}),
              (QStringList{QStringLiteral("Súly"), QStringLiteral("Szín"), QStringLiteral("Raktár")}));
    EXPECT_DOUBLE_EQ(book.Number(line, 7), 2.5);
    EXPECT_EQ(book.Text(line, 8), QStringLiteral("piros"));
    EXPECT_EQ(book.Text(line, 9), QStringLiteral("RAKT02"));
}

} // namespace
