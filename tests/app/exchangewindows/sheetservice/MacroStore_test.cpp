// The exchange macros: stored and laid over another workbook, the stored
// cells of the selection, a name replaced whole when the user agrees, a
// refused cell that stores nothing, and deletions by name only.
#include "app/exchangewindows/sheetservice/MacroStore.h"

#include "base/core/Exceptions.h"
#include "base/core/TPrgIni.h"
#include "base/sheet/TF1Book6.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <gtest/gtest.h>

namespace {

using namespace sheetservice;

// Checks the macro store against a real table by storing layouts built in a workbook and reading
// them back as macros and as raw records. Layout() gives a macro that takes four records, the
// number most checks count on. RecordsOf() shows what lies in the table under a name, while Read()
// and ApplyMacro() show what a user of the macro gets. Names, answers to the overwrite question
// and cells that do not fit are then varied around that one layout.
class MacroStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, QStringLiteral("07"), {QStringLiteral("MACROS.BDT")});
        // The year has to match the one the tables were created for, or the store would look for
        // another year's table. PrgIni() is shared by the whole program, so it is set before each
        // test.
        PrgIni().YearText = QStringLiteral("07");
    }

    // Header row 2: "Cikk" the key, "Ár" with the base price in "0.00",
    // "Név" without an item; the selection two cells of row 5.
    TMacro Layout(TF1Book6& book)
    {
        book.SetText(2, 1, QStringLiteral("Cikk"));
        book.SetText(2, 2, QStringLiteral("Ár"));
        book.SetText(2, 3, QStringLiteral("Név"));
        std::vector<TColumn> columns = HeaderColumns(book, 2);
        // The vector counts from 0 and the sheet from 1, so columns[1] is sheet column 2, "Ár".
        DropItem(columns[1], BuiltInId(0), ItemArticle, QStringLiteral("0.00"));
        book.SetEntry(5, 1, QStringLiteral("=1+1"));
        book.SetEntry(5, 2, QStringLiteral("szöveg"));
        // The selection has two uses: the number format goes on these cells, and they are the ones
        // MacroOfLayout stores. It must therefore be set before both calls.
        book.SetSelection(5, 1, 5, 2);
        book.SetNumberFormat(QStringLiteral("0.0"));
        return MacroOfLayout(book, 2, 1, columns);
    }
    // Names are compared exactly and the records are copied, so a list taken earlier does not
    // change with a later store or deletion.
    std::vector<TMacroRecord> RecordsOf(TMacroStore& store, const QString& name)
    {
        std::vector<TMacroRecord> records;
        for (const TMacroRecord& r : store.All())
            if (r.Name == name)
                records.push_back(r);
        return records;
    }

    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
};

TEST_F(MacroStoreTest, AStoredMacroLaysItsLayoutOverAnotherWorkbook)
{
    TF1Book6 first;
    TMacroStore store;
    store.Store(QStringLiteral("ARLISTA"), Layout(first));
    // "Név" has no item and so takes no record: 1 key + 1 column + 2 cells = 4.
    EXPECT_EQ(RecordsOf(store, QStringLiteral("ARLISTA")).size(), 4u) << "key, one column, two cells";

    TF1Book6 other;
    other.SetText(2, 1, QStringLiteral("Kód"));
    other.SetText(2, 2, QStringLiteral("Más fejléc"));
    other.SetText(2, 4, QStringLiteral("Egyéb"));
    // Starts at a value that is no column, so the 1 expected below must come from ApplyMacro.
    int keyCol = 0;
    const std::vector<TColumn> columns = ApplyMacro(store.Read(QStringLiteral("ARLISTA")), other, keyCol);
    EXPECT_EQ(keyCol, 1);
    EXPECT_EQ(other.Text(2, 2), QStringLiteral("Ár")) << "the stored header into the stored cell";
    // Columns 1, 2 and 4 have headers. Column 3 stays empty because the macro did not store "Név",
    // and it yields no entry.
    ASSERT_EQ(columns.size(), 3u);
    // The key column keeps the other workbook's own header; the stored header is written only for
    // the column with an item.
    EXPECT_EQ(columns[0].Header, QStringLiteral("Kód"));
    EXPECT_FALSE(columns[0].HasItem);
    EXPECT_EQ(columns[1].Header, QStringLiteral("Ár"));
    EXPECT_TRUE(columns[1].HasItem);
    EXPECT_EQ(columns[1].Id, BuiltInId(0));
    EXPECT_EQ(columns[1].Format, QStringLiteral("0.00"));
    EXPECT_EQ(columns[2].Header, QStringLiteral("Egyéb"));
    EXPECT_EQ(other.Entry(5, 1), QStringLiteral("=1+1"));
    EXPECT_EQ(other.Entry(5, 2), QStringLiteral("szöveg"));
    // NumberFormat() answers for the current selection, so the cell is made active first.
    other.SetActiveCell(5, 2);
    EXPECT_EQ(other.NumberFormat(), QStringLiteral("0.0"));

    // Only the active cell selected: one stored cell.
    first.SetActiveCell(7, 3);
    // Columns read afresh from the header row carry no items, so this macro has only its key and
    // the selected cell.
    std::vector<TColumn> none = HeaderColumns(first, 2);
    store.Store(QStringLiteral("EGY"), MacroOfLayout(first, 2, 1, none));
    int cells = 0;
    for (const TMacroRecord& r : RecordsOf(store, QStringLiteral("EGY")))
        cells += r.Field == QStringLiteral("ExcelField") ? 1 : 0;
    EXPECT_EQ(cells, 1);
}

TEST_F(MacroStoreTest, ANameInUseIsReplacedWholeOnlyWhenTheUserAgrees)
{
    TF1Book6 book;
    TMacroStore store;
    store.Store(QStringLiteral("ARLISTA"), Layout(book));
    // With a key and neither columns nor cells, this macro takes exactly one record, which makes
    // leftovers of the old four easy to see.
    TMacro smaller;
    smaller.KeyRow = 3;
    smaller.KeyCol = 2;
    // The answer is set before the call because the question is asked and answered inside it.
    boxes_.Answer(mrNo);
    EXPECT_FALSE(StoreMacroAsked(store, QStringLiteral("ARLISTA"), smaller));
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("A(z) ARLISTA makró már létezik. Felülírja?"));
    EXPECT_EQ(RecordsOf(store, QStringLiteral("ARLISTA")).size(), 4u);
    boxes_.Answer(mrYes);
    EXPECT_TRUE(StoreMacroAsked(store, QStringLiteral("ARLISTA"), smaller));
    const auto records = RecordsOf(store, QStringLiteral("ARLISTA"));
    ASSERT_EQ(records.size(), 1u) << "the old records go with the new ones' store";
    EXPECT_EQ(records[0].Field, QStringLiteral("KeyField"));
    EXPECT_EQ(records[0].Col, 2);
    const size_t boxesBefore = boxes_.Boxes().size();
    EXPECT_TRUE(StoreMacroAsked(store, QStringLiteral("UJ"), smaller));
    EXPECT_EQ(boxes_.Boxes().size(), boxesBefore) << "a new name is not asked about";
}

TEST_F(MacroStoreTest, ACellThatDoesNotFitStoresNothing)
{
    TF1Book6 book;
    TMacroStore store;
    store.Store(QStringLiteral("ARLISTA"), Layout(book));
    // An entry of 256 characters is one too long, as the 255 stored at the end shows. Row 70000 is
    // refused both for a cell and for a column's header, and the message must name the place.
    const struct {
        TStoredCell cell;
        const char* named;
        bool header;
    } cases[] = {{{5, 3, QString(), QString(256, u'x')}, "R5C3", false},
                 {{70000, 1, QString(), QStringLiteral("a")}, "R70000C1", false},
                 {{70000, 4, QString(), QString()}, "R70000C4", true}};
    for (const auto& c : cases) {
        // The misfit is appended to a layout that is good by itself, so a store that wrote records
        // before checking them all would leave a mixture behind.
        TMacro macro = Layout(book);
        if (c.header)
            macro.Columns.push_back({c.cell.Row, c.cell.Col, QStringLiteral("Lent"), true, BuiltInId(1), ItemArticle, {}});
        else
            macro.Cells.push_back(c.cell);
        try {
            store.Store(QStringLiteral("ARLISTA"), macro);
            // Reached only when Store returned without throwing.
            ADD_FAILURE() << c.named;
        } catch (const EBorvikaException& e) {
            EXPECT_TRUE(e.Message().contains(QString::fromLatin1(c.named))) << e.Message().toStdString();
        }
        EXPECT_EQ(RecordsOf(store, QStringLiteral("ARLISTA")).size(), 4u) << "the old macro stays whole";
    }
    TMacro exact = Layout(book);
    exact.Cells.push_back({5, 3, QString(), QString(255, u'x')});
    store.Store(QStringLiteral("ARLISTA"), exact);
    // The cell added last is also read back last, so the order of the cells is kept.
    EXPECT_EQ(store.Read(QStringLiteral("ARLISTA")).Cells.back().Entry, QString(255, u'x'));
}

TEST_F(MacroStoreTest, ADeletionTakesTheNamesRecordsOnly)
{
    TF1Book6 book;
    TMacroStore store;
    store.Store(QStringLiteral("ARLISTA"), Layout(book));
    store.Store(QStringLiteral("MASIK"), Layout(book));
    EXPECT_FALSE(store.Delete(QStringLiteral("KeyField"))) << "a record's text names no macro";
    // A name that is only the beginning of a stored one does not match.
    EXPECT_FALSE(store.Delete(QStringLiteral("ARLIST")));
    // Two macros of four records each, so neither refused deletion took anything.
    EXPECT_EQ(store.All().size(), 8u);
    // Spaces around the name are ignored in the match.
    EXPECT_TRUE(store.Delete(QStringLiteral("  ARLISTA ")));
    EXPECT_TRUE(RecordsOf(store, QStringLiteral("ARLISTA")).empty());
    EXPECT_EQ(RecordsOf(store, QStringLiteral("MASIK")).size(), 4u);
    // Reading a name that is not stored gives an empty macro instead of an error.
    EXPECT_TRUE(store.Read(QStringLiteral("ARLISTA")).Columns.empty()) << "a deleted macro applies nothing";
}

} // namespace
