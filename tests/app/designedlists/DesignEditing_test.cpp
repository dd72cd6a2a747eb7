/*
 * Changes stored lists, templates and cell parameters through the engine and checks what remains.
 * Three of the tests write lists and templates with dm_, run an editing operation of engine_ and
 * read back through dm_, so they see what was stored and not just what the engine holds in memory.
 * The other two look at the recent lists and at the cell parameters kept by the engine. Cell
 * tables are keyed by column and then row, while the engine's calls take the row first.
 */
#include "tests/app/designedlists/DesignFixture.h"

#include "app/designedlists/engine/DesignText.h"
#include "base/core/Exceptions.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/LISTET.h"
#include "tests/kit/TestRecords.h"

#include <QFile>

using namespace designedlists;

namespace {

// Takes the row before the column, the reverse of the key beside it in a cell table: {{2, 3},
// Cell(3, 2)} is row 3, column 2, or B3. Without a text the cell still counts as a stored cell.
TCellData Cell(int row, int col, const char* general = "")
{
    TCellData cell;
    cell.Row = row;
    cell.Col = col;
    cell.Altalanos = QString::fromUtf8(general);
    return cell;
}

} // namespace

// Ids run over all lists together: list 2 already holds template 12, so the copies of 5 and 9
// become 13 and 14, not 10 and 11.
TEST_F(DesignTest, CopiedTemplatesTakeTheNextIdsAndCarryTheirCells)
{
    dm_->SaveTemplate(1, 5, Zero<schema::LISTMP_Record>(), QStringLiteral("Öt"), {{{1, 1}, Cell(1, 1, "dev=EUR")}});
    dm_->SaveTemplate(1, 9, Zero<schema::LISTMP_Record>(), QStringLiteral("Kilenc"),
                      {{{1, 1}, Cell(1, 1)}, {{2, 3}, Cell(3, 2)}});
    dm_->SaveTemplate(2, 12, Zero<schema::LISTMP_Record>(), QStringLiteral("Más listáé"), {});
    engine_->CopyTemplates(1, 3);
    const auto copies = dm_->TemplateNames(3);
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0], std::make_pair(QStringLiteral("Öt"), 13));
    EXPECT_EQ(copies[1], std::make_pair(QStringLiteral("Kilenc"), 14));
    QString name;
    schema::LISTMP_Record record{};
    TCellTable cells;
    dm_->LoadTemplate(3, 13, name, record, cells);
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(cells.begin()->second.Altalanos, QStringLiteral("dev=EUR"));
    dm_->LoadTemplate(3, 14, name, record, cells);
    EXPECT_EQ(cells.size(), 2u);
    // The source is untouched.
    EXPECT_EQ(dm_->TemplateNames(1).size(), 2u);
    // Three cells were stored, one for Öt and two for Kilenc, and the copies add three more.
    EXPECT_EQ(dm_->Listet()->RecordCount(), 6);
}

TEST_F(DesignTest, DeletingAListRemovesItsRecordsAndWorkbookAndNothingElse)
{
    dm_->SaveList(book_, 1, QStringLiteral("Első"));
    dm_->SaveList(book_, 2, QStringLiteral("Második"));
    dm_->SaveTemplate(1, 1, Zero<schema::LISTMP_Record>(), QStringLiteral("A"), {{{1, 1}, Cell(1, 1)}});
    dm_->SaveTemplate(1, 2, Zero<schema::LISTMP_Record>(), QStringLiteral("B"), {{{1, 2}, Cell(2, 1)}});
    dm_->SaveTemplate(2, 3, Zero<schema::LISTMP_Record>(), QStringLiteral("C"), {{{1, 1}, Cell(1, 1)}});
    const QString workbook = dm_->WorkbookPathOfList(1);
    engine_->DeleteList(1);
    EXPECT_FALSE(QFile::exists(workbook));
    EXPECT_FALSE(dm_->ListExists(1));
    EXPECT_TRUE(dm_->ListExists(2));
    // Of the templates A, B and C with one cell each, C alone remains, because it belongs to list
    // 2.
    EXPECT_EQ(dm_->Listmp()->RecordCount(), 1);
    EXPECT_EQ(dm_->Listet()->RecordCount(), 1);
    EXPECT_TRUE(QFile::exists(dm_->WorkbookPathOfList(2)));
}

TEST_F(DesignTest, InsertingOrDeletingARowMovesTheCellsOfEveryTemplate)
{
    book_.SetEntry(3, 1, QStringLiteral("7"));
    dm_->SaveList(book_, 1, QStringLiteral("Lista"));
    dm_->SaveTemplate(1, 1, Zero<schema::LISTMP_Record>(), QStringLiteral("A"),
                      {{{1, 3}, Cell(3, 1, "x")}, {{1, 1}, Cell(1, 1)}});
    dm_->SaveTemplate(1, 2, Zero<schema::LISTMP_Record>(), QStringLiteral("B"), {{{2, 5}, Cell(5, 2)}});
    engine_->OpenList(1);
    engine_->OpenTemplate(2);
    // Reads from the store, so the template that is not open in the engine is checked too.
    auto rowsOf = [&](int32_t templateId) {
        QString name;
        schema::LISTMP_Record record{};
        TCellTable cells;
        dm_->LoadTemplate(1, templateId, name, record, cells);
        std::vector<std::pair<int, int>> places;
        for (const auto& [key, cell] : cells)
            places.emplace_back(cell.Row, cell.Col);
        return places;
    };
    // The active cell tells where the row goes in. At row 2, A1 stays, A3 becomes A4 and B5
    // becomes B6.
    book_.SetActiveCell(2, 1);
    engine_->ShiftCellData(TDesignCom::RowInserted);
    EXPECT_EQ(rowsOf(1), (std::vector<std::pair<int, int>>{{1, 1}, {4, 1}}));
    EXPECT_EQ(rowsOf(2), (std::vector<std::pair<int, int>>{{6, 2}}));
    // The template open before is open again, with its moved cells.
    EXPECT_EQ(engine_->TemplateId, 2);
    EXPECT_TRUE(engine_->Cells.count({2, 6}));

    // Row 4 now holds the moved cell of template 1, which goes with the row, and B6 moves back up
    // to B5.
    book_.SetActiveCell(4, 1);
    engine_->ShiftCellData(TDesignCom::RowDeleted);
    EXPECT_EQ(rowsOf(1), (std::vector<std::pair<int, int>>{{1, 1}}));
    EXPECT_EQ(rowsOf(2), (std::vector<std::pair<int, int>>{{5, 2}}));
}

TEST_F(DesignTest, OpeningAListMakesItTheNewestRecentOneAndADeletedOneIsNotFound)
{
    dm_->SaveList(book_, 1, QStringLiteral("Első"));
    dm_->SaveList(book_, 2, QStringLiteral("Második"));
    engine_->OpenList(1);
    engine_->OpenList(2);
    engine_->OpenList(1);
    // Opening list 1 again moves it to the front instead of adding it twice, so 1, 2, 1 leaves two
    // entries.
    ASSERT_EQ(engine_->RecentLists().size(), 2u);
    EXPECT_EQ(engine_->RecentLists()[0], std::make_pair(QStringLiteral("Első"), 1));
    engine_->DeleteList(1);
    // The next engine starts from the recent lists this one left behind. List 2 is the highest id
    // still in use, so the deleted name gets 3.
    engine_.reset();
    TDesignCom again;
    again.SetDataModule(dm_.get());
    again.SetBook(&book_);
    // The deleted list's name maps to the next new id, which no list has.
    ASSERT_EQ(again.RecentLists()[0].second, 3);
    try {
        again.OpenList(again.RecentLists()[0].second);
        ADD_FAILURE() << "a deleted list opened";
    } catch (const EBorvikaException& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Nem található lista (3)"));
    }
}

TEST_F(DesignTest, ACellsParametersAreSetReplacedAndRemoved)
{
    engine_->SetCellData(Cell(2, 3, "szöveg"));
    TCellData cell;
    ASSERT_TRUE(engine_->GetCellData(2, 3, cell));
    EXPECT_EQ(cell.Altalanos, QStringLiteral("szöveg"));
    // An empty text replaces the old one but keeps the cell's entry, so GetCellData finds it until
    // DeleteCellData removes it.
    engine_->SetCellData(Cell(2, 3));
    ASSERT_TRUE(engine_->GetCellData(2, 3, cell));
    EXPECT_EQ(cell.Altalanos, QString());
    engine_->DeleteCellData(2, 3);
    EXPECT_FALSE(engine_->GetCellData(2, 3, cell));
}
