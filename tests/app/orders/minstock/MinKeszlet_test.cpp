// The minimum-stock engine over its grid: the period modes, what a save
// inserts, updates and deletes, the filters, and the refused saves that
// leave MINKESZL as it was.
#include "app/orders/minstock/TMinKeszlet.h"

#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStdDates.h"
#include "base/grids/TCustomSuperGrid.h"
#include "base/settings/Tkesz.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <QDate>

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace minstock;

// Encodes the text as CP1250, one byte per character, and lays it left-justified in the field.
// Text longer than the field is cut and no terminating zero is written, so a field is read back by
// its length, never as a C string. "R1" in a six-byte field becomes "R1" and four blanks, the form
// the yearly test expects from MakeRecord; empty text gives a field of blanks, not of zero bytes.
template <size_t N>
void MinKeszletPut(char (&field)[N], const char* text)
{
    const QByteArray bytes = ToCp1250(QString::fromUtf8(text));
    // The blanks go in first, because the copy below covers just the bytes the text has.
    std::memset(field, ' ', N);
    std::memcpy(field, bytes.constData(), std::min<size_t>(N, size_t(bytes.size())));
}

// Counts days from 30 December 1899, so 1 January 1900 is 2. Zero is left free to mean "no date",
// which AddLimit uses as the default end and ShowDate turns into empty text.
TDateTime Day(int year, int month, int day) { return TDateTime(QDate(1899, 12, 30).daysTo(QDate(year, month, day))); }

// A test puts records in with the Add helpers, calls Load to fill the grid through a new engine,
// edits cells with SetRow and EmptyRow, saves, and then reads the table itself with Stored or
// Store. The check thus goes past the engine to what was really written. The period mode is a
// setting outside the fixture and has to be chosen before the engine is used.
class MinKeszletTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The application comes before the grid, which is why the grid is a pointer made here and
        // not a plain member. The tables must also exist before the first Add call, since that is
        // where man_ is first asked for one.
        TestApplication();
        grid_ = std::make_unique<TCustomSuperGrid>();
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("MINKESZL.BDT"), QStringLiteral("UGYFEL.BDT"), QStringLiteral("CTORZS.BDT")});
        // Both forms of today are pinned to 15 March 2007, one with a century byte and one
        // without, so that the prefilled row of an empty grid has a known date.
        TPrfStdDates::Today3 = Date3{7, 3, 15};
        TPrfStdDates::Today = PackedDate{20, 7, 3, 15};
        Kesz().mintipus = 0;
        AddPartner("R1", "Központi raktár", 32);
        // R2 names the group CS in its first group field and R3 names it in the second, so a group
        // filter that looked at one field alone would lose one of them. R1 and R9 belong to no
        // group.
        AddPartner("R2", "Déli raktár", 32, "CS");
        AddPartner("R3", "Északi raktár", 32, "", "CS");
        AddPartner("CS", "Raktárcsoport", 32 | 2);
        AddArticle("A1", "Csavar");
        // GRP stands in the third group field with the first two blank, so a match proves that the
        // third is looked at.
        AddArticle("A2", "Anya", 5, "", "", "GRP");
        AddArticle("GRP", "Kötőelemek", 9);
        AddPartner("R9", "Másik raktár", 32);
    }
    // The mode lives in settings shared by the whole process; left at 1 or 2 it would change the
    // tests that run afterwards.
    void TearDown() override { Kesz().mintipus = 0; }

    // Every MINKESZL record deleted: the next case of a table starts empty.
    void ClearLimits()
    {
        schema::MINKESZL_Record record{};
        uint8_t key[engine::kMaxKeyLength] = {};
        TTopFile* file = man_.Minkeszl();
        file->DataLen = sizeof record;
        // Reads the first record again after each deletion instead of stepping on, so no position
        // has to survive the delete; the loop ends when the table is empty. The delete acts on the
        // record just read. The assertion also keeps a failing delete from looping for ever, but
        // it returns from this helper alone, not from the calling test.
        while (file->btrv(engine::op::kGetFirst, &record, 0, key))
            ASSERT_TRUE(file->btrv(engine::op::kDelete, &record, 0, key));
    }

    // The value 32 in kapcs is carried by all the warehouses here, and CS has 2 besides, as the
    // group. Group fields not given are filled with blanks.
    void AddPartner(const char* code, const char* name, uint8_t kapcs, const char* gy1 = "", const char* gy2 = "")
    {
        auto partner = Zero<schema::UGYFEL_Record>();
        MinKeszletPut(partner.kod, code);
        MinKeszletPut(partner.nev, name);
        MinKeszletPut(partner.gy1, gy1);
        MinKeszletPut(partner.gy2, gy2);
        partner.kapcs = kapcs;
        partner.ervenyes = 1;
        InsertRecord(man_.Ugyfel(), partner);
    }

    // An isz of 5 is the plain article and 9 the group; g1 to g3 are the three group codes in
    // their order.
    void AddArticle(const char* code, const char* name, uint8_t isz = 5, const char* g1 = "", const char* g2 = "",
                    const char* g3 = "")
    {
        auto article = Zero<schema::CTORZS_Record>();
        MinKeszletPut(article.ckod, code);
        MinKeszletPut(article.cnev, name);
        MinKeszletPut(article.csop1, g1);
        MinKeszletPut(article.csop2, g2);
        MinKeszletPut(article.csop3, g3);
        MinKeszletPut(article.mee, "db");
        article.isz = isz;
        article.stat = 1;
        InsertRecord(man_.Ctorzs(), article);
    }

    // Writes the record directly, without the engine's MakeRecord, so the start is stored with the
    // year given even in the yearly mode. An end left out is stored as zero.
    void AddLimit(const char* warehouse, const char* article, TDateTime from, double minimum, double maximum,
                  TDateTime to = 0)
    {
        auto record = Zero<schema::MINKESZL_Record>();
        MinKeszletPut(record.warehouse, warehouse);
        MinKeszletPut(record.article, article);
        record.dateFrom = from;
        record.dateTo = to;
        record.minQty = minimum;
        record.maxQty = maximum;
        InsertRecord(man_.Minkeszl(), record);
    }

    // What MINKESZL holds: "warehouse/article/from/min/max" per record.
    QStringList Stored()
    {
        QStringList rows;
        schema::MINKESZL_Record record{};
        uint8_t key[engine::kMaxKeyLength] = {};
        TTopFile* file = man_.Minkeszl();
        // DataLen is the buffer length offered to the next read, so it is set to the whole record
        // here and again at the foot of the loop. Rows come out in the order of key 0, and the
        // expected lists are written in that order.
        file->DataLen = sizeof record;
        for (bool found = file->btrv(engine::op::kGetFirst, &record, 0, key); found;
             found = file->btrv(engine::op::kGetNext, &record, 0, key)) {
            // The three texts are replaced in one call, then each number takes the lowest marker
            // left: 5 goes to %4 and 10 to %5, giving "R1/A1/2007.03.15/5/10". The end date is not
            // part of the text, so a test that cares about it must look at the grid.
            rows << QStringLiteral("%1/%2/%3/%4/%5")
                        .arg(FromCp1250(QByteArrayView(record.warehouse, 6)).trimmed(),
                             FromCp1250(QByteArrayView(record.article, 8)).trimmed(),
                             QDate(1899, 12, 30).addDays(qint64(record.dateFrom)).toString(QStringLiteral("yyyy.MM.dd")))
                        .arg(record.minQty)
                        .arg(record.maxQty);
            file->DataLen = sizeof record;
        }
        return rows;
    }

    // Taken before a save that must be refused and compared with a second copy after it.
    TStoreCopy Store()
    {
        return CopyOfCompanyTables(installation_, QStringLiteral("07"), {QStringLiteral("MINKESZL.BDT")});
    }

    // The engine on a grid with the filter, loaded.
    void Load(const QString& warehouse = {}, const QString& article = {})
    {
        // A new engine for each call, so no loaded copy or filter is carried over from an earlier
        // case, while the grid stays the same object. The grid and both filters are set before
        // Reload, which uses them to choose and show the records. An empty filter admits all
        // codes.
        engine_ = std::make_unique<TMinKeszlet>();
        engine_->SetGrid(grid_.get());
        engine_->SetWarehouseFilter(warehouse);
        engine_->SetArticleFilter(article);
        engine_->Reload();
    }

    int Rows() const { return grid_->RowCount() - grid_->FixedRows(); }
    // Data rows count from 0 below the fixed heading rows. FirstPeriodClash answers in grid rows,
    // so its result is compared through this function.
    int GridRow(int dataRow) const { return grid_->FixedRows() + dataRow; }
    QString Cell(int col, int dataRow) const { return grid_->GetCell(col, GridRow(dataRow)); }
    // Fills a row as a user would type it, adding rows until it exists: with one data row, asking
    // for data row 2 adds two. The grid is never made shorter.
    void SetRow(int dataRow, const QString& warehouse, const QString& article, const QString& from,
                const QString& minimum, const QString& maximum)
    {
        while (Rows() <= dataRow)
            grid_->SetRowCount(grid_->RowCount() + 1);
        const int row = GridRow(dataRow);
        grid_->SetCellText(ColWarehouse, row, warehouse);
        grid_->SetCellText(ColArticle, row, article);
        grid_->SetCellText(ColFrom, row, from);
        // The end takes the same text as the start, so a row written here is a period of a single
        // day.
        grid_->SetCellText(ColTo, row, from);
        grid_->SetCellText(ColMin, row, minimum);
        grid_->SetCellText(ColMax, row, maximum);
    }
    // Blanks the cells but leaves the row in place, so the numbers of the rows below do not shift.
    // On saving, a loaded row blanked like this means that its record is to be deleted.
    void EmptyRow(int dataRow) { SetRow(dataRow, {}, {}, {}, {}, {}); }

    // Members are destroyed from the last to the first: the engine goes before the grid it holds a
    // plain pointer to, and the table manager before the installation its tables lie in.
    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
    TTopMan man_;
    std::unique_ptr<TCustomSuperGrid> grid_;
    std::unique_ptr<TMinKeszlet> engine_;
};

// Mode 1 keeps the month and day and drops the year: 2025.03.15 is stored as 1900.03.15 and shown
// as 2007.03.15. Mode 2 stores and shows the full date unchanged.
TEST_F(MinKeszletTest, TheYearlyModeStoresTheDayIn1900AndShowsItInTheBusinessYear)
{
    Kesz().mintipus = 1;
    Load();
    const schema::MINKESZL_Record record = engine_->MakeRecord(QStringLiteral("R1"), QStringLiteral("A1"), Day(2025, 3, 15));
    EXPECT_EQ(record.dateFrom, Day(1900, 3, 15));
    EXPECT_EQ(QByteArray(record.warehouse, 6), QByteArray("R1    "));
    EXPECT_EQ(engine_->ShowDate(record.dateFrom), QStringLiteral("2007.03.15"));
    EXPECT_EQ(engine_->ShowDate(0), QString());
    // The mode changes under a living engine and no reload follows, so MakeRecord and ShowDate
    // must look at the setting at each call.
    Kesz().mintipus = 2;
    EXPECT_EQ(engine_->MakeRecord(QStringLiteral("R1"), QStringLiteral("A1"), Day(2025, 3, 15)).dateFrom,
              Day(2025, 3, 15));
    EXPECT_EQ(engine_->ShowDate(Day(2025, 3, 15)), QStringLiteral("2025.03.15"));
}

TEST_F(MinKeszletTest, ChangedAndNewRowsWithBothLimitsZero)
{
    AddLimit("R1", "A1", Day(2007, 3, 15), 5, 10);
    Load();
    ASSERT_EQ(Rows(), 1);
    EXPECT_EQ(Cell(ColWarehouseName, 0), QStringLiteral("Központi raktár"));
    // Two zero limits are not a removal. The loaded row still has its warehouse, article and
    // start, so its record stays at 5 and 10 instead of being deleted or set to 0 and 0.
    SetRow(0, QStringLiteral("R1"), QStringLiteral("A1"), QStringLiteral("2007.03.15"), QStringLiteral("0"),
           QStringLiteral("0"));
    SetRow(1, QStringLiteral("R1"), QStringLiteral("A2"), QStringLiteral("2007.03.15"), QStringLiteral("0"),
           QStringLiteral("0"));
    engine_->Save();
    EXPECT_EQ(Stored(), QStringList{QStringLiteral("R1/A1/2007.03.15/5/10")})
        << "the changed row keeps its record, the new one is not stored";
}

// Dated periods count their year: a period moved by a year alone is saved.
TEST_F(MinKeszletTest, ADatedPeriodMovedByItsYearAloneIsSaved)
{
    Kesz().mintipus = 2;
    // The end date is given as well, so that after the move both dates can be seen to have
    // followed.
    AddLimit("R1", "A1", Day(2025, 3, 15), 5, 10, Day(2025, 3, 15));
    Load();
    SetRow(0, QStringLiteral("R1"), QStringLiteral("A1"), QStringLiteral("2026.03.15"), QStringLiteral("5"),
           QStringLiteral("10"));
    engine_->Save();
    EXPECT_EQ(Stored(), QStringList{QStringLiteral("R1/A1/2026.03.15/5/10")});
    // Loaded again because Stored does not print the end date; the grid is where the new end can
    // be checked.
    Load();
    EXPECT_EQ(Cell(ColFrom, 0), QStringLiteral("2026.03.15"));
    EXPECT_EQ(Cell(ColTo, 0), QStringLiteral("2026.03.15"));
}

TEST_F(MinKeszletTest, RemovedRowsDeleteOnlyTheirRecords)
{
    // The numbers in Emptied are data rows from 0, while the case names count from 1. Two of the
    // records share warehouse and article and differ in their start, so a deletion that ignored
    // the start would take the wrong one or both.
    const struct {
        const char* Case;
        std::vector<int> Emptied;
        QStringList Left;
    } cases[] = {
        {"every row removed", {0, 1, 2}, {QStringLiteral("R9/A1/2007.01.01/1/1")}},
        {"row 1 emptied, rows 2 and 3 kept", {0}, {QStringLiteral("R1/A1/2007.05.01/2/20"),
                                                    QStringLiteral("R1/A2/2007.03.15/3/30"),
                                                    QStringLiteral("R9/A1/2007.01.01/1/1")}},
    };
    for (const auto& c : cases) {
        // The cases share one installation, so what the previous case left has to go first.
        ClearLimits();
        AddLimit("R1", "A1", Day(2007, 3, 15), 1, 10);
        AddLimit("R1", "A1", Day(2007, 5, 1), 2, 20);
        AddLimit("R1", "A2", Day(2007, 3, 15), 3, 30);
        AddLimit("R9", "A1", Day(2007, 1, 1), 1, 1);  // outside the filter
        Load(QStringLiteral("R1"));
        // The fourth record belongs to R9 and must not reach the grid; with it there, the row
        // numbers of the case would mean other records.
        ASSERT_EQ(Rows(), 3) << c.Case;
        for (int row : c.Emptied)
            EmptyRow(row);
        engine_->Save();
        EXPECT_EQ(Stored(), c.Left) << c.Case;
    }
}

TEST_F(MinKeszletTest, FiltersChooseTheRecordsAndTheEditableColumns)
{
    AddLimit("R1", "A1", Day(2007, 3, 15), 1, 1);
    AddLimit("R2", "A1", Day(2007, 3, 15), 2, 2);
    AddLimit("R3", "A2", Day(2007, 3, 15), 3, 3);
    AddLimit("R1", "GONE", Day(2007, 3, 15), 4, 4);  // its article is missing
    // A single code fixes its column, because all rows would hold the same value, and so locks it.
    // A group code leaves the column open, as a row may name any member: CS gives R2 and R3. R1 is
    // expected once although two of its records are stored, since the one for GONE has no article
    // to show.
    const struct {
        const char* Case;
        QString Warehouse, Article;
        QStringList Warehouses;
        bool WarehouseEditable, ArticleEditable;
    } cases[] = {
        {"no filter", {}, {}, {"R1", "R2", "R3"}, true, true},
        {"a group warehouse", "CS", {}, {"R2", "R3"}, true, true},
        {"a single warehouse", "R1", {}, {"R1"}, false, true},
        {"a group article", {}, "GRP", {"R3"}, true, true},
        {"a single article", {}, "A1", {"R1", "R2"}, true, false},
    };
    for (const auto& c : cases) {
        Load(c.Warehouse, c.Article);
        QStringList warehouses;
        for (int row = 0; row < Rows(); ++row)
            warehouses << Cell(ColWarehouse, row).trimmed();
        // Sorted because the choice of records is under test here, not their order in the grid.
        warehouses.sort();
        EXPECT_EQ(warehouses, c.Warehouses) << c.Case;
        EXPECT_EQ(grid_->Columns()[ColWarehouse].EditEnabled, c.WarehouseEditable) << c.Case;
        EXPECT_EQ(grid_->Columns()[ColArticle].EditEnabled, c.ArticleEditable) << c.Case;
    }
    // Removing every row leaves the record of the missing article alone.
    Load();
    for (int row = 0; row < Rows(); ++row)
        EmptyRow(row);
    // The record of GONE was never put in the grid, so blanking all the rows cannot count as its
    // removal: a save may delete just what was loaded.
    engine_->Save();
    EXPECT_EQ(Stored(), QStringList{QStringLiteral("R1/GONE/2007.03.15/4/4")});
}

// With no stored record to show, the grid still offers one row to type in, prefilled from the two
// single filters with the warehouse's name looked up and today as the start.
TEST_F(MinKeszletTest, ASingleFilterFillsAnEmptyFirstRow)
{
    Load(QStringLiteral("R1"), QStringLiteral("A2"));
    ASSERT_EQ(Rows(), 1);
    EXPECT_EQ(Cell(ColWarehouse, 0), QStringLiteral("R1"));
    EXPECT_EQ(Cell(ColWarehouseName, 0), QStringLiteral("Központi raktár"));
    EXPECT_EQ(Cell(ColArticle, 0), QStringLiteral("A2"));
    EXPECT_EQ(Cell(ColFrom, 0), QStringLiteral("2007.03.15")) << "today in the business year";
}

TEST_F(MinKeszletTest, TheGroupArticleFilterAdmitsAnArticleByItsThirdGroupCode)
{
    Load({}, QStringLiteral("GRP"));
    const struct {
        const char* Code;
        bool Allowed;
    } cases[] = {{"A2", true}, {"A1", false}, {"GRP", false}};
    // A2 passes through its third group code. GRP itself fails: a group is not a member of itself,
    // and limits belong to real articles.
    for (const auto& c : cases) {
        schema::CTORZS_Record article{};
        man_.FindCtorzs(QString::fromLatin1(c.Code), &article);
        EXPECT_EQ(engine_->ArticleAllowed(article), c.Allowed) << c.Code;
    }
    // The new engine has a warehouse group and no article filter. R2 passes by its first group
    // field, R3 by its second, and R1 has neither.
    Load(QStringLiteral("CS"));
    for (const auto& [code, allowed] : {std::pair{"R2", true}, std::pair{"R3", true}, std::pair{"R1", false}}) {
        schema::UGYFEL_Record partner{};
        man_.FindUgyfel(QString::fromLatin1(code), &partner);
        EXPECT_EQ(engine_->PartnerAllowed(partner), allowed) << code;
    }
}

// Two rows clash when warehouse, article and stored start agree. Mode decides what the stored
// start is: 2025.03.15 and 2026.03.15 both become 1900.03.15 in mode 1 and clash, but stay a year
// apart in mode 2.
TEST_F(MinKeszletTest, StartsThatClashAreRefusedAndLeaveTheStoreAsItWas)
{
    const struct {
        const char* Case;
        int Mode;
        QString First, Second;
        bool Clash;
    } cases[] = {
        {"different starts", 2, "2007.03.15", "2007.05.01", false},
        {"the same start", 2, "2007.03.15", "2007.03.15", true},
        {"two years of one day, yearly", 1, "2025.03.15", "2026.03.15", true},
        {"two years of one day, dated", 2, "2025.03.15", "2026.03.15", false},
    };
    for (const auto& c : cases) {
        ClearLimits();
        Kesz().mintipus = c.Mode;
        // A record of the other article, so it cannot take part in the clash. Its row is blanked
        // later to give the save a pending deletion that a refusal has to leave undone.
        AddLimit("R1", "A2", Day(2007, 1, 1), 1, 1);
        Load();
        SetRow(1, QStringLiteral("R1"), QStringLiteral("A1"), c.First, QStringLiteral("1"), QStringLiteral("2"));
        SetRow(2, QStringLiteral("R1"), QStringLiteral("A1"), c.Second, QStringLiteral("3"), QStringLiteral("4"));
        EmptyRow(0);  // would delete the loaded record
        // The row reported is the second of the pair, data row 2, and -1 means no clash. The
        // blanked row 0 does not count.
        EXPECT_EQ(engine_->FirstPeriodClash(), c.Clash ? GridRow(2) : -1) << c.Case;
        const TStoreCopy before = Store();
        if (!c.Clash) {
            engine_->Save();
            // One record was loaded and deleted and two were inserted: 1 - 1 + 2 = 2.
            EXPECT_EQ(Stored().size(), 2) << c.Case;
            continue;
        }
        try {
            engine_->Save();
            ADD_FAILURE() << c.Case << ": saved";
        } catch (const EBorvikaException& error) {
            EXPECT_EQ(error.Message(), ExistingPeriodText()) << c.Case;
        }
        // The refusal must come without a trace, the deletion for row 0 included.
        EXPECT_EQ(Store(), before) << c.Case;
    }
}

// The stored R2/A2 lies outside the filter R1, so the grid holds no row that clashes with the new
// one and the conflict shows up only against the table. By then the save also has the deletion of
// R1/A1 to take back.
TEST_F(MinKeszletTest, ANewRowOnAStoredKeyOutsideTheFilterIsRefusedWhole)
{
    AddLimit("R1", "A1", Day(2007, 3, 15), 1, 1);
    AddLimit("R2", "A2", Day(2007, 3, 15), 2, 2);
    Load(QStringLiteral("R1"));
    EmptyRow(0);
    SetRow(1, QStringLiteral("R2"), QStringLiteral("A2"), QStringLiteral("2007.03.15"), QStringLiteral("5"),
           QStringLiteral("5"));
    const TStoreCopy before = Store();
    try {
        engine_->Save();
        ADD_FAILURE() << "saved";
    } catch (const EBorvikaException& error) {
        EXPECT_EQ(error.Message(), ExistingPeriodText());
    }
    EXPECT_EQ(Store(), before) << "the deletion of row 1's record was rolled back too";
    // The copy stayed whole: the same grid saves once the clash is gone.
    SetRow(1, QStringLiteral("R2"), QStringLiteral("A2"), QStringLiteral("2007.04.01"), QStringLiteral("5"),
           QStringLiteral("5"));
    engine_->Save();
    // R1/A1 is gone now: the deletion for the blanked row was still pending after the refusal and
    // is carried out by the second save.
    EXPECT_EQ(Stored(), QStringList({QStringLiteral("R2/A2/2007.03.15/2/2"), QStringLiteral("R2/A2/2007.04.01/5/5")}));
}

} // namespace
