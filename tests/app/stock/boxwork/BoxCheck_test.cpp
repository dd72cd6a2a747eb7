// The box check over a company's tables: book stock of location warehouses
// against box contents, the negative box records and the opening checks.
#include "app/stock/boxwork/rules/BoxCheck.h"
#include "app/stock/boxwork/rules/BoxCheckSheets.h"
#include "base/sheet/TF1Book6.h"
#include "app/stock/TLocation.h"
#include "base/tables/TTopMan.h"
#include "schema/records/AKESZL.h"
#include "schema/records/CTORZS.h"
#include "schema/records/LOKBOX.h"
#include "schema/records/LOKCIK.h"
#include "schema/records/UGYFEL.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

// Fills the field with blanks first, since codes are stored padded and without a terminating zero.
// Longer texts are cut to the field width.
template <size_t N>
void Put(char (&field)[N], const char* text)
{
    std::memset(field, ' ', N);
    std::memcpy(field, text, std::min(N, std::strlen(text)));
}

// Both masks contain bit 5; bit 4 is what the logical partners have in addition.
constexpr uint8_t kLogical = (1 << 4) | (1 << 5);
constexpr uint8_t kPhysical = 1 << 5;

class BoxCheckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("UGYFEL.BDT"), QStringLiteral("LOKBOX.BDT"), QStringLiteral("LOKCIK.BDT"),
                             QStringLiteral("CTORZS.BDT"), QStringLiteral("MENNYI.BDT"), QStringLiteral("AKESZL.BDT")});
        // Two location warehouses over the physical FIZ1 and FIZ2, and an
        // ordinary warehouse RAK1.
        Partner("FIZ1", kPhysical, "");
        Partner("FIZ2", kPhysical, "");
        Partner("LOK1", kLogical, "FIZ1");
        Partner("LOK2", kLogical, "FIZ2");
        Partner("RAK1", kPhysical, "");
        Box(1, "B1", "FIZ1");
        Box(2, "B2", "FIZ1");
        Box(3, "B3", "FIZ2");
    }
    void Partner(const char* code, uint8_t kapcs, const char* physical)
    {
        auto partner = Zero<schema::UGYFEL_Record>();
        // Everything not set below stays filled with blanks, numeric members included, as this
        // overwrites the zeros.
        std::memset(&partner, ' ', sizeof partner);
        Put(partner.kod, code);
        Put(partner.nev, code);
        partner.kapcs = kapcs;
        partner.ervenyes = 1;
        Put(partner.raktar, physical);
        Put(partner.gy1, "");
        Put(partner.gy2, "");
        InsertRecord(man_.Ugyfel(), partner);
    }
    void Box(int32_t id, const char* code, const char* warehouse)
    {
        auto box = Zero<schema::LOKBOX_Record>();
        box.kod = id;
        Put(box.azon, code);
        Put(box.nev, code);
        Put(box.raktar, warehouse);
        box.csoport = -1;
        InsertRecord(man_.Lokbox(), box);
    }
    void Article(const char* code, uint8_t kjel = 1)
    {
        auto article = Zero<schema::CTORZS_Record>();
        Put(article.ckod, code);
        Put(article.cnev, code);
        Put(article.mee, "db");
        article.kjel = kjel;
        article.lokacio = 1;
        InsertRecord(man_.Ctorzs(), article);
    }
    // A code of 0 makes the record the total of the article in the warehouse, which is the one
    // that the check adds up.
    void Stock(const char* warehouse, const char* article, double quantity, uint16_t code = 0)
    {
        auto stock = Zero<schema::AKESZL_Record>();
        Put(stock.raktar, warehouse);
        Put(stock.cikk, article);
        stock.kod = code;
        stock.menny = quantity;
        InsertRecord(man_.Akeszl(), stock);
    }
    // Writes the record directly and not through the location object, so a negative quantity can
    // be put into a box without a booking being refused.
    void InBox(int32_t box, const char* article, double quantity)
    {
        auto content = Zero<schema::LOKCIK_Record>();
        content.box = box;
        Put(content.ckod, article);
        content.menny = quantity;
        content.datum = 46000;
        InsertRecord(man_.Lokcik(), content);
    }
    stock::TBoxCheckResult Check()
    {
        // A fresh object for each run, so nothing kept from an earlier check can hide records
        // inserted since.
        stock::TLocation location(man_, 2);
        return stock::RunBoxCheck(location, 2);
    }

    TTestInstallation installation_;
    TTopMan man_;
};

TEST_F(BoxCheckTest, OnlyArticlesWhoseRoundedSumsDifferGiveABlock)
{
    struct Case {
        const char* name;
        double book, box;
        // In doubles 0.1 + 0.2 is 0.30000000000000004, so comparing the raw sums would report a
        // difference. At two decimals 5.001 equals 5, while 5.01 does not.
        bool block;
    } cases[] = {
        {"equal sums", 5, 5, false},
        {"a float book stock against a double box sum", 0.3, 0.1 + 0.2, false},
        {"a difference in the last shown decimal", 5, 5.01, true},
        {"a difference below the shown decimals", 5, 5.001, false},
    };
    // One article per case, checked in one run.
    for (size_t i = 0; i < std::size(cases); ++i) {
        // The codes C0 to C3 follow the index of the case, and the loop over the results builds
        // the same codes to find each block.
        const QByteArray code = "C" + QByteArray::number(int(i));
        Article(code.constData());
        Stock("LOK1", code.constData(), cases[i].book);
        InBox(1, code.constData(), cases[i].box);
    }
    const auto result = Check();
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        const QString code = QStringLiteral("C%1").arg(i);
        const auto found = std::find_if(result.blocks.begin(), result.blocks.end(),
                                        [&](const stock::TCheckBlock& block) { return block.article == code; });
        // Has to stop the test on a mismatch, as found is dereferenced below and must not be the
        // end iterator there.
        ASSERT_EQ(found != result.blocks.end(), cases[i].block);
        if (cases[i].block) {
            EXPECT_NEAR(found->boxed, cases[i].box, 1e-9);
        }
    }
}

TEST_F(BoxCheckTest, ABlockHasItsWarehouseAndBoxLinesAndOnlyLocationTotalsCount)
{
    Article("C1");
    Article("C2", 0);  // no stock movement: never checked
    Stock("LOK1", "C1", 4);
    Stock("LOK1", "C1", 9, 7);  // a per-movement record, not the total
    Stock("LOK2", "C1", 3);
    Stock("RAK1", "C1", 100);  // an ordinary warehouse
    InBox(1, "C1", 1);
    InBox(2, "C1", 2);
    InBox(3, "C1", 3);
    // A book stock of 1 with nothing in the boxes would give a second block if C2 were checked.
    Stock("LOK1", "C2", 1);
    const auto result = Check();
    ASSERT_EQ(result.blocks.size(), 1u);
    const stock::TCheckBlock& block = result.blocks[0];
    ASSERT_EQ(block.warehouses.size(), 2u);
    // The record of 9 with code 7 and the 100 of RAK1 appear neither in these lines nor in the
    // sum: 4 + 3 = 7.
    EXPECT_EQ(block.warehouses[0].warehouse, QStringLiteral("LOK1"));
    EXPECT_DOUBLE_EQ(block.warehouses[0].quantity, 4);
    EXPECT_EQ(block.warehouses[1].warehouse, QStringLiteral("LOK2"));
    ASSERT_EQ(block.boxes.size(), 3u);
    EXPECT_EQ(block.boxes[2].code, QStringLiteral("B3"));
    EXPECT_EQ(block.boxes[2].box, 3);
    // Warehouse and box lines stand side by side, so the longer list decides: two warehouses and
    // three boxes take three rows.
    EXPECT_EQ(block.RowCount(), 3u);
    EXPECT_DOUBLE_EQ(block.book, 7);
    // 1 + 2 + 3 = 6 against a book stock of 7, which is why the article has a block.
    EXPECT_DOUBLE_EQ(block.boxed, 6);
}

TEST_F(BoxCheckTest, BelowZeroBoxRecordsAreListedAndAnEmptyContentFileMakesNoSecondSheet)
{
    Article("C1");
    Article("C2");
    // Asked while the content file is still empty; the articles alone do not count as box records.
    EXPECT_FALSE(Check().hasBoxRecords);

    // Smaller than the two decimals can show, and still listed: the sign is judged on the stored
    // quantity and not on a rounded one. The 0 of C2 is not negative.
    InBox(1, "C1", -0.001);
    InBox(2, "C2", 0);
    const auto result = Check();
    EXPECT_TRUE(result.hasBoxRecords);
    ASSERT_EQ(result.negatives.size(), 1u);
    EXPECT_EQ(result.negatives[0].article, QStringLiteral("C1"));
    EXPECT_EQ(result.negatives[0].boxCode, QStringLiteral("B1"));
    EXPECT_DOUBLE_EQ(result.negatives[0].quantity, -0.001);
}

// The rows of a sheet from the first whose first column is text on.
QList<QStringList> RowsFrom(TF1Book6& book, int sheet, const QString& text, int columns)
{
    // LastRow and Text below refer to the selected sheet, so this has to come first.
    book.SetSheet(sheet);
    QList<QStringList> rows;
    for (int row = 1; row <= book.LastRow(); ++row) {
        // Skips the heading rows, whatever their number. Once the first match is in, each later
        // row is taken, the total included; a text that is not found gives an empty list.
        if (rows.isEmpty() && book.Text(row, 1) != text)
            continue;
        QStringList cells;
        for (int col = 1; col <= columns; ++col)
            cells << book.Text(row, col);
        rows << cells;
    }
    return rows;
}

TEST_F(BoxCheckTest, TheSheetsShowTheBlockRowsItsTotalAndTheNegativeRecords)
{
    Article("C1");
    Stock("LOK1", "C1", 4);
    Stock("LOK2", "C1", 3);
    InBox(1, "C1", 1);
    InBox(2, "C1", 2);
    InBox(3, "C1", -0.5);
    TF1Book6 book;
    stock::WriteBoxCheckSheets(book, Check(), 2, false, {QStringLiteral("Lokációs raktárak"), QStringLiteral("frmLRakt")});
    const auto rows = RowsFrom(book, 1, QStringLiteral("C1"), 8);
    // Three rows for the longer side, the boxes, and one for the total. The book stock is 7 and
    // the boxes hold 1 + 2 - 0.5 = 2.5.
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0][2], QStringLiteral("LOK1"));
    EXPECT_EQ(rows[0][4], QStringLiteral("B1"));
    EXPECT_EQ(rows[1][2], QStringLiteral("LOK2"));
    // The warehouses have run out by the third row, so its warehouse cell is empty while the box
    // cell still shows B3.
    EXPECT_EQ(rows[2][2], QString());
    EXPECT_EQ(rows[2][4], QStringLiteral("B3"));
    EXPECT_EQ(rows[3][0], QStringLiteral("Összesen"));
    ASSERT_EQ(book.NumSheets(), 2);
    EXPECT_EQ(book.SheetName(2), QStringLiteral("Negatív boxkészletek"));
    const auto negatives = RowsFrom(book, 2, QStringLiteral("C1"), 7);
    ASSERT_EQ(negatives.size(), 1);
    // These indexes count from 0 while the sheet counts from 1: index 2 is the third column with
    // the box code, index 4 the fifth with the box id.
    EXPECT_EQ(negatives[0][2], QStringLiteral("B3"));
    EXPECT_EQ(negatives[0][4], QStringLiteral("3"));

    TF1Book6 empty;
    // A default result has no box records, so the sheet of negative records is not added.
    stock::WriteBoxCheckSheets(empty, stock::TBoxCheckResult{}, 2, false, {});
    EXPECT_EQ(empty.NumSheets(), 1);
}

TEST_F(BoxCheckTest, AStopAskedForEndsTheRun)
{
    Article("C1");
    Stock("LOK1", "C1", 1);
    stock::TLocation location(man_, 2);
    // A callback that returns false asks for the stop. The stock of 1 without box contents would
    // give a block in a full run, so the empty list shows that the run ended before it.
    const auto result = stock::RunBoxCheck(location, 2, [](const QString&, int) { return false; });
    EXPECT_TRUE(result.stopped);
    EXPECT_TRUE(result.blocks.empty());
}

TEST(BoxCheckRules, TheRecentCodesKeepTheLastTen)
{
    QStringList codes;
    for (int i = 1; i <= 10; ++i)
        stock::AddRecentCode(codes, QStringLiteral("R%1").arg(i));
    // A code already in the list is not added a second time, so nothing is pushed out and R1 stays
    // first.
    stock::AddRecentCode(codes, QStringLiteral("R5"));
    EXPECT_EQ(codes.size(), 10);
    EXPECT_EQ(codes.first(), QStringLiteral("R1"));
    // The trailing blanks are dropped, and as the list is full the oldest code, R1, makes way for
    // the new one at the end.
    stock::AddRecentCode(codes, QStringLiteral("R11  "));
    EXPECT_EQ(codes.size(), 10);
    EXPECT_EQ(codes.first(), QStringLiteral("R2"));
    EXPECT_EQ(codes.last(), QStringLiteral("R11"));
}

TEST(BoxCheckRules, OpeningTheArrangementChecksInOrder)
{
    struct Case {
        const char *warehouse, *virt;
        bool location;
        // The first row breaks all the conditions and gets the message about the missing
        // warehouse, which fixes that check as the first. Blanks alone count as missing, and an
        // empty refusal means that the arrangement may open.
        const char* refusal;
    } cases[] = {
        {"", "", false, "Hiányzó lokációs raktár"},
        {"LOK1", "  ", true, "Hiányzó virtuális raktár"},
        {"RAK1", "VIRT", false, "Érvénytelen lokációs raktár"},
        {"LOK1", "VIRT", true, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stock::ArrangementRefusal(QString::fromUtf8(c.warehouse), QString::fromUtf8(c.virt), c.location),
                  QString::fromUtf8(c.refusal))
            << c.warehouse;
}

} // namespace
