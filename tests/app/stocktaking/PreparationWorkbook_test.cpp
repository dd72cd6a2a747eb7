// The preparation workbook over a company's tables: the sheets of the
// counted warehouses, a box's book quantity shared over its count sheets,
// the saved workbook's book quantities kept on a second run, the foreign
// warehouse's codes, and a count whose warehouse gets no sheet named.
#include "app/stocktaking/rules/PreparationWorkbook.h"

#include "app/stock/StockCorrection.h"
#include "app/stock/TLocation.h"
#include "app/stocktaking/rules/CountSheets.h"
#include "base/core/Exceptions.h"
#include "base/settings/Tkesz.h"
#include "base/sheet/TF1Book6.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/AKESZL.h"
#include "schema/records/CTORZS.h"
#include "schema/records/LOKBOX.h"
#include "schema/records/UGYFEL.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace stocktaking;

template <size_t N>
void PreparationWorkbookPut(char (&field)[N], const char* text)
{
    std::memset(field, ' ', N);
    // The length is limited to the field, so a long text is cut and does not run into the next
    // field.
    std::memcpy(field, text, std::min(N, std::strlen(text)));
}

// A logical warehouse has bits 4 and 5, a physical one bit 5 alone. The logical ones get a sheet
// in these tests; the physical one holds the boxes.
constexpr uint8_t kPreparationWorkbookLogical = (1 << 4) | (1 << 5);
constexpr uint8_t kPreparationWorkbookPhysical = 1 << 5;
constexpr uint16_t kPreparationWorkbookSurplus = 86, kPreparationWorkbookShortage = 87, kForeignSurplus = 96, kForeignShortage = 97;

// One data row of a sheet as the evaluation reads it.
struct TRow {
    QString number, article;
    double counted, book, difference;
    int movement, box;
    // Quantities are compared exactly. That works because the tests use small whole numbers, which
    // a double holds without rounding.
    bool operator==(const TRow&) const = default;
};

// Lets a failed comparison print its rows in readable form. It has to be in the namespace of TRow,
// where the test library's printing finds it.
std::ostream& operator<<(std::ostream& out, const TRow& row)
{
    return out << row.number.toStdString() << ' ' << row.article.toStdString() << ' ' << row.counted << '/'
               << row.book << '/' << row.difference << " code " << row.movement << " box " << row.box;
}

// Each test describes a company through the small helpers (partners, articles, stock, boxes,
// counts), runs Build on an empty workbook and reads the sheets back with Rows. Since the run
// takes everything from the tables, all records have to be inserted before Build.
class PreparationWorkbookTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("UGYFEL.BDT"), QStringLiteral("CTORZS.BDT"), QStringLiteral("LKESZL.BDT"),
                             QStringLiteral("AKESZL.BDT"), QStringLiteral("LOKBOX.BDT"), QStringLiteral("LOKCIK.BDT"),
                             QStringLiteral("LOKCLS.BDT"), QStringLiteral("MENNYI.BDT"), QStringLiteral("BIZFEJ.BDT"),
                             QStringLiteral("BIZTET.BDT"), QStringLiteral("MOZGAS.BDT")});
        Tkesz& codes = Kesz();
        codes.karttobl = kPreparationWorkbookSurplus;
        codes.karthiany = kPreparationWorkbookShortage;
        codes.karttobbid = kForeignSurplus;
        codes.karthianid = kForeignShortage;
        // Foreign warehouses get their sheets only while this is on; one test turns it off. Like
        // the codes, it is global and is reset in TearDown.
        codes.keszidegen = true;
    }
    void TearDown() override { Kesz() = Tkesz{}; }

    void Partner(const char* code, uint8_t kapcs, const char* physical = "", uint8_t kapcs2 = 0)
    {
        auto partner = Zero<schema::UGYFEL_Record>();
        // Fills the whole record with spaces so that text fields not set below are blank. Number
        // fields are filled with the same byte, so each one that matters must be set explicitly
        // afterwards.
        std::memset(&partner, ' ', sizeof partner);
        PreparationWorkbookPut(partner.kod, code);
        PreparationWorkbookPut(partner.nev, code);
        partner.kapcs = kapcs;
        partner.kapcs2 = kapcs2;
        partner.ervenyes = 1;
        PreparationWorkbookPut(partner.raktar, physical);
        PreparationWorkbookPut(partner.gy1, "");
        PreparationWorkbookPut(partner.gy2, "");
        InsertRecord(man_.Ugyfel(), partner);
    }
    // The article's own warehouse matters when it is counted in the base warehouse: its book
    // quantity is then read from there and not from the base stock.
    void Article(const char* code, const char* ownWarehouse = "")
    {
        auto article = Zero<schema::CTORZS_Record>();
        std::memset(&article, ' ', sizeof article);
        PreparationWorkbookPut(article.ckod, code);
        PreparationWorkbookPut(article.cnev, code);
        PreparationWorkbookPut(article.mee, "db");
        PreparationWorkbookPut(article.rkod, ownWarehouse);
        article.isz = 5;
        article.kjel = 1;
        // Has to follow the space fill, as does the 0 for charge: a leftover space byte would
        // count as a value other than 0.
        article.lokacio = 1;
        article.charge = 0;
        InsertRecord(man_.Ctorzs(), article);
    }
    // Book stock of one article in one warehouse. An empty warehouse becomes six spaces, which
    // stands for the base warehouse.
    void Stock(const char* warehouse, const char* article, float quantity)
    {
        auto stock = Zero<schema::AKESZL_Record>();
        PreparationWorkbookPut(stock.raktar, warehouse);
        PreparationWorkbookPut(stock.cikk, article);
        stock.menny = quantity;
        InsertRecord(man_.Akeszl(), stock);
    }
    // All boxes share one short code and one name and differ by id. The sheet shows the name "Polc
    // B1", while the id goes to a column of its own.
    void Box(int32_t id, const char* warehouse)
    {
        auto box = Zero<schema::LOKBOX_Record>();
        box.kod = id;
        PreparationWorkbookPut(box.azon, "B1");
        PreparationWorkbookPut(box.nev, "Polc B1");
        PreparationWorkbookPut(box.raktar, warehouse);
        box.csoport = -1;
        InsertRecord(man_.Lokbox(), box);
    }
    // A recorded count of the one stock-taking that Build asks for. Box 0 means that the article
    // was counted without a box.
    void Count(const char* number, const char* article, const char* warehouse, float counted, int32_t box = 0)
    {
        TCount count = EmptyCount(1, kDay, 1, ' ');
        count.stat = kCountRecorded;
        PreparationWorkbookPut(count.lbszam, number);
        PreparationWorkbookPut(count.cikk, article);
        PreparationWorkbookPut(count.raktar, warehouse);
        count.menny = counted;
        count.lokazon = box;
        InsertRecord(man_.Lkeszl(), count);
    }
    TPreparationResult Build(TF1Book6& book, const TF1Book6* saved = nullptr)
    {
        // Made anew for each run, so a second run sees what was put into the boxes since. The box
        // stock is built and the pending items are added before the workbook reads either.
        stock::TLocation location(man_, 0);
        location.BuildBoxStock();
        location.AddPendingItems();
        stock::TKltgSzamol costs(man_);
        TPreparationInput input;
        input.StockTaking = 1;
        input.Date = kDay;
        // The first text becomes the title of the sheets and the fifth the column headings, split
        // at the bars; "Cikk" is the third and has to land above the article column.
        input.Texts = QStringList{QStringLiteral("Leltár előkészítő ív"), {}, {}, {}, QStringLiteral("Szám|Box|Cikk")};
        // Null on a first run, when all book quantities are computed. With a workbook given, the
        // location warehouses take theirs from it.
        input.Saved = saved;
        return BuildPreparationWorkbook(book, man_, location, costs, input);
    }
    static QStringList Sheets(const TF1Book6& book)
    {
        QStringList names;
        for (int sheet = 1; sheet <= book.NumSheets(); ++sheet)
            names << book.SheetName(sheet);
        return names;
    }
    // Looks a sheet up by name and leaves it selected. A name that no sheet has gives an empty
    // list, so a missing sheet shows up as missing rows.
    static std::vector<TRow> Rows(TF1Book6& book, const QString& sheet)
    {
        std::vector<TRow> rows;
        for (int s = 1; s <= book.NumSheets(); ++s)
            if (book.SheetName(s) == sheet) {
                book.SetSheet(s);
                // Reading ends at the first row without an article, so data rows must follow each
                // other without a gap.
                for (int r = kFirstDataRow; !book.Text(r, kColArticle).isEmpty(); ++r)
                    rows.push_back({book.Text(r, kColNumber), book.Text(r, kColArticle), book.Number(r, kColCounted),
                                    book.Number(r, kColBook), book.Number(r, kColDifference),
                                    int(book.Number(r, kColMovement)), int(book.Number(r, kColBoxId))});
            }
        return rows;
    }
    void PutInBox(int32_t box, const char* article, double quantity)
    {
        // Eight bytes padded with spaces and no terminator, so this must be handled as a fixed
        // field and not as a C string.
        char code[8];
        PreparationWorkbookPut(code, article);
        stock::TLocation(man_, 0).AddArticleToBox(box, code, quantity, 45000, false);
    }

    // 30 June 2007, which lies in the year of the tables created above.
    static constexpr Date3 kDay{7, 6, 30};
    TTestInstallation installation_;
    TTopMan man_;
};

TEST_F(PreparationWorkbookTest, CountsOfTheBaseWarehouseGiveItsSheetAndTheSummary)
{
    Partner("RAKT1", kPreparationWorkbookLogical);
    Article("CIKK1");
    // CIKK2 belongs to RAKT1 but is counted in the base warehouse below. The expected book
    // quantity of 1 can only come from RAKT1, as the base warehouse has no stock of it.
    Article("CIKK2", "RAKT1");
    Article("CIKK3");
    Stock("", "CIKK1", 15);
    Stock("RAKT1", "CIKK2", 1);
    Count("#0100001", "CIKK1", "", 12);
    Count("#0100002", "CIKK2", "", 3);
    // A second count of CIKK1, recorded after another article: 12 + 1 = 13 against 15 gives -2 and
    // the shortage code. The joined row keeps the number of the first sheet and its place.
    Count("#0100003", "CIKK1", "", 1);
    Count("#0100004", "CIKK3", "", 2);
    TF1Book6 book;
    const TPreparationResult result = Build(book);
    EXPECT_TRUE(result.MissingWarehouses.isEmpty());
    // RAKT1 is a logical warehouse but has no counts, so it gets no sheet.
    EXPECT_EQ(Sheets(book), (QStringList{kBaseSheet, kSummarySheet}));
    // The two sheets of CIKK1 make one row of the warehouse; CIKK2's book
    // stock is its own warehouse's; CIKK3 has none.
    EXPECT_EQ(Rows(book, kBaseSheet), (std::vector<TRow>{{"#0100001", "CIKK1", 13, 15, -2, kPreparationWorkbookShortage, 0},
                                                         {"#0100002", "CIKK2", 3, 1, 2, kPreparationWorkbookSurplus, 0},
                                                         {"#0100004", "CIKK3", 2, 0, 2, kPreparationWorkbookSurplus, 0}}));
    book.SetSheet(1);
    // The base warehouse has no code, so nothing follows the dash in its title.
    EXPECT_EQ(book.Text(1, 1), QStringLiteral("Leltár előkészítő ív (Alap - )"));
    EXPECT_EQ(book.Text(kFirstDataRow - 1, kColArticle), QStringLiteral("Cikk"));
    EXPECT_EQ(book.Text(kFirstDataRow, kColPost), QStringLiteral("*"));
    book.SetSheet(2);
    EXPECT_EQ(book.Text(kFirstDataRow, kColArticle), QStringLiteral("CIKK1"));
    EXPECT_EQ(book.Number(kFirstDataRow, kColCounted), 13);
    EXPECT_EQ(book.Number(kFirstDataRow, kColBook), 15);
    EXPECT_EQ(book.Number(kFirstDataRow, kColDifference), -2);
    EXPECT_EQ(book.Text(kFirstDataRow + 1, kColArticle), QStringLiteral("CIKK2"));
}

// A box of 10 counted on two sheets (6 and 7): the first takes 6, the last
// the 4 left. A second run after a receipt keeps the location warehouse's
// saved book quantities and computes the base warehouse's again.
TEST_F(PreparationWorkbookTest, TheBoxIsSharedInOrderAndASecondRunKeepsTheSavedQuantities)
{
    // The boxes belong to the physical warehouse and the counts to the logical one; the link from
    // LOK1 to FIZ1 is what lets box 1 serve LOK1's counts.
    Partner("FIZ1", kPreparationWorkbookPhysical);
    Partner("LOK1", kPreparationWorkbookLogical, "FIZ1");
    Box(1, "FIZ1");
    Article("CIKK1");
    PutInBox(1, "CIKK1", 10);
    Stock("", "CIKK1", 2);
    Count("#0100001", "CIKK1", "LOK1", 6, 1);
    Count("#0100002", "CIKK1", "LOK1", 7, 1);
    Count("#0100003", "CIKK1", "", 2);
    TF1Book6 first;
    ASSERT_TRUE(Build(first).MissingWarehouses.isEmpty());
    EXPECT_EQ(Sheets(first), (QStringList{kBaseSheet, QStringLiteral("LOK1"), kSummarySheet}));
    // The first sheet's 6 are fully covered, so its difference is 0; such a row carries the
    // surplus code. The second finds 10 - 6 = 4 left, and 7 - 4 gives 3.
    const std::vector<TRow> boxRows{{"#0100001", "CIKK1", 6, 6, 0, kPreparationWorkbookSurplus, 1},
                                    {"#0100002", "CIKK1", 7, 4, 3, kPreparationWorkbookSurplus, 1}};
    EXPECT_EQ(Rows(first, QStringLiteral("LOK1")), boxRows);
    first.SetSheet(2);
    EXPECT_EQ(first.Text(kFirstDataRow, kColBox), QStringLiteral("Polc B1"));
    EXPECT_EQ(Rows(first, kBaseSheet), (std::vector<TRow>{{"#0100003", "CIKK1", 2, 2, 0, kPreparationWorkbookSurplus, 0}}));
    // The summary adds the books of both warehouses: 6 + 4 from the box and 2 from the base
    // warehouse.
    EXPECT_EQ(Rows(first, kSummarySheet).at(0).book, 12);

    // The box now holds 15. Computed anew, the second row's book would be 15 - 6 = 9, so finding 4
    // there again proves that the saved value was used.
    PutInBox(1, "CIKK1", 5);
    TF1Book6 stored;
    // Passing through the blob checks that the quantities survive being stored, not just that they
    // are still in memory.
    stored.ReadFromBlob(first.WriteToBlob());
    uint8_t key[255] = {};
    // Six spaces for the base warehouse, then the article padded to eight characters: 14 bytes in
    // all.
    std::memcpy(key, "      CIKK1   ", 14);
    schema::AKESZL_Record stock{};
    // The read has to come first: a Btrieve update changes the record the file is positioned on,
    // and the other fields must be kept.
    ASSERT_TRUE(man_.Akeszl()->btrv(engine::op::kGetEqual, &stock, 0, key));
    stock.menny = 7;
    ASSERT_TRUE(man_.Akeszl()->btrv(engine::op::kUpdate, &stock, 0, key));
    TF1Book6 second;
    ASSERT_TRUE(Build(second, &stored).MissingWarehouses.isEmpty());
    EXPECT_EQ(Rows(second, QStringLiteral("LOK1")), boxRows);
    // The base warehouse follows the raised stock although a saved workbook was given: 2 counted
    // against 7 gives -5, and the code turns from surplus to shortage.
    EXPECT_EQ(Rows(second, kBaseSheet), (std::vector<TRow>{{"#0100003", "CIKK1", 2, 7, -5, kPreparationWorkbookShortage, 0}}));
}

TEST_F(PreparationWorkbookTest, AForeignWarehouseTakesTheForeignCodes)
{
    // The last argument is the foreign flag. The shortage of 10 against 12 must therefore take 97
    // and not 87.
    Partner("IDG1", kPreparationWorkbookLogical, "", 1);
    Article("CIKK1");
    Stock("IDG1", "CIKK1", 12);
    Count("#0100001", "CIKK1", "IDG1", 10);
    TF1Book6 book;
    Build(book);
    EXPECT_EQ(Rows(book, QStringLiteral("IDG1")),
              (std::vector<TRow>{{"#0100001", "CIKK1", 10, 12, -2, kForeignShortage, 0}}));
    // The same data with foreign warehouses switched off: IDG1 loses its sheet, and its count is
    // reported as missing instead of moving to the base sheet.
    Kesz().keszidegen = false;
    TF1Book6 without;
    EXPECT_EQ(Build(without).MissingWarehouses, QStringList{QStringLiteral("IDG1")});
    EXPECT_EQ(Sheets(without), (QStringList{kBaseSheet, kSummarySheet}));
}

// A count in a partner that is no warehouse gets no sheet: the run names it
// (once) instead of dropping the row in silence.
TEST_F(PreparationWorkbookTest, ACountWithoutASheetIsNamed)
{
    // VEVO1 is a partner without the warehouse bits, and SEHOL has no partner record at all. Both
    // must be reported.
    Partner("VEVO1", 0);
    Article("CIKK1");
    Count("#0100001", "CIKK1", "VEVO1", 1);
    Count("#0100002", "CIKK1", "SEHOL", 1);
    Count("#0100003", "CIKK1", "", 4);
    TF1Book6 book;
    const TPreparationResult result = Build(book);
    // The names come back in alphabetical order, not in that of the counts, where VEVO1 stood
    // first.
    EXPECT_EQ(result.MissingWarehouses, (QStringList{QStringLiteral("SEHOL"), QStringLiteral("VEVO1")}));
    // Missing warehouses do not stop the run: the base warehouse's count still gets its row.
    EXPECT_EQ(Rows(book, kBaseSheet).size(), 1u);
}

// Uses a workbook made by hand, without tables or a Build, so only the lookup by sheet name and
// count-sheet number is tested.
TEST_F(PreparationWorkbookTest, TheSavedBookQuantityComesFromItsWarehouseSheet)
{
    TF1Book6 saved;
    saved.SetNumSheets(2);
    saved.SetSheetName(1, kBaseSheet);
    saved.SetSheetName(2, QStringLiteral("LOK1"));
    saved.SetSheet(2);
    saved.SetText(kFirstDataRow, kColNumber, QStringLiteral("#0100001"));
    saved.SetNumber(kFirstDataRow, kColBook, 6);
    saved.SetText(kFirstDataRow + 1, kColNumber, QStringLiteral("#0100002"));
    saved.SetNumber(kFirstDataRow + 1, kColBook, 4);
    // The warehouse arrives as the padded table field, while the sheet bears the trimmed code, so
    // the two must be matched without the spaces. The number sits on the second data row, so the
    // search has to pass the first.
    EXPECT_EQ(ReadSavedBookQuantity(saved, "LOK1  ", "#0100002"), 4);
    // A number that the sheet does not hold gives 0 and no error, as for a count added since the
    // workbook was saved.
    EXPECT_EQ(ReadSavedBookQuantity(saved, "LOK1  ", "#0100009"), 0);
    try {
        ReadSavedBookQuantity(saved, "LOK2  ", "#0100001");
        // Reached only when the call did not throw. Without it the test would pass although the
        // missing sheet went unnoticed.
        ADD_FAILURE() << "no error";
    } catch (const EBorvikaException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("LOK2 munkalap nem található!"));
    }
}

} // namespace
