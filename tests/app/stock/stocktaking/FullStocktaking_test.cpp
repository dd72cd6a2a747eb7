// Completing a stock-taking: ticket numbers, which warehouses a list variant
// admits, the zero mode and the stock mode over the allocation of the boxes.
#include "app/stock/stocktaking/rules/FullStocktaking.h"
#include "app/stock/stocktaking/rules/StockDifferenceSheet.h"
#include "base/sheet/TF1Book6.h"

#include "tests/app/stock/stocktaking/StocktakingFixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <optional>
#include <tuple>

namespace {

using namespace stocktest;

using TRecorded = std::tuple<QByteArray, QByteArray, float, int32_t, QByteArray>;  // article, warehouse, quantity, box, ticket

// The tests prepare stock and earlier counts, run a stock-taking over a variant, then read the
// count file back and compare it whole. That way an unwanted extra record fails a test just as a
// missing one does.
class FullStocktakingTest : public StocktakingTest {
public:
    // Reduces the count records to the compared fields. Article and warehouse lose their padding,
    // so the blank warehouse code reads as "", while the ticket keeps its full eight characters.
    std::vector<TRecorded> Recorded()
    {
        std::vector<TRecorded> all;
        // The record fields have no terminator, so each is read with its explicit width.
        for (const schema::LKESZL_Record& r : Counts())
            all.emplace_back(QByteArray(r.cikk, 8).trimmed(), QByteArray(r.raktar, 6).trimmed(), r.menny, r.lokazon,
                             QByteArray(r.lbszam, 8));
        return all;
    }
    // The filter of a variant file of these lines, read as the window reads it.
    static stock::TWarehouseFilter Variant(const QStringList& lines)
    {
        QTemporaryDir folder;
        QFile file(folder.filePath(QStringLiteral("ELIS02LT.PAR")));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // Every line ends in CR LF, the last one too, so an empty entry in the list becomes a
        // truly empty line in the file.
        file.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
        // Closing flushes the buffered text; the reader opens the file by its path and could
        // otherwise find it empty.
        file.close();
        stock::TWarehouseSet set;
        EXPECT_TRUE(stock::ReadWarehouseSet(QStringLiteral("ELIS02LT.PAR"), folder.path(), {}, set));
        return stock::TWarehouseFilter::FromSet(set);
    }
    stock::TFullStocktaking Stocktaking(const QStringList& variant, uint8_t sequence = 7)
    {
        return stock::TFullStocktaking(man_, Variant(variant), {sequence, kDay3});
    }
};

// A ticket is the marker, "#" when none is set, then two digits of the stock-taking's sequence and
// five digits of a running number. "#0700041" is number 41 of sequence 7, so 42 follows, and after
// 99999 the request is refused.
TEST_F(FullStocktakingTest, TicketNumbersCountOnPerStocktakingAndStopAtTheLast)
{
    // The records pile up from case to case. The second case still expects "#0700001": a ticket of
    // sequence 8 does not count for 7, and asking for a number in the first case did not use it
    // up.
    struct Case {
        const char* existing;  // a ticket already there, or none
        uint8_t sequence;
        const char* marker;
        std::optional<const char*> next;  // none: refused
    } const cases[] = {  // each case adds its ticket to the earlier ones
        {nullptr, 7, "", "#0700001"},
        {"#0800005", 7, "", "#0700001"},
        {"#0700041", 7, "", "#0700042"},
        {"K1200009", 12, "K", "K1200010"},
        {"#0799999", 7, "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.existing ? c.existing : "none");
        Sysr().rendszjel = c.marker;
        if (c.existing)
            Counted(c.sequence, "X", "", c.existing);
        stock::TFullStocktaking stocktaking = Stocktaking({QStringLiteral("T")}, c.sequence);
        QString error;
        QByteArray ticket;
        try {
            ticket = stocktaking.NextTicketNumber();
        } catch (const EBorvikaException& e) {
            error = e.Message();
        }
        // An unexpected refusal fails here as well, since the ticket then stays empty.
        if (c.next)
            EXPECT_EQ(ticket, QByteArray(*c.next));
        else
            EXPECT_EQ(error, QStringLiteral("A leltárjegy-számok elfogytak"));
    }
}

TEST_F(FullStocktakingTest, OnlySpaceAdmitsTheBlankCode)
{
    // Codes match with or without their padding, and "SPACE" counts in any case and with blanks
    // around it. An empty line does not stand for the blank code, which is admitted by that word
    // alone.
    struct Case {
        QStringList lines;
        QByteArray code;
        bool admitted;
    } const cases[] = {
        {{"T"}, "A", false},
        {{"T", "A"}, "A     ", true},
        {{"T", "A"}, "B", false},
        {{"T", ""}, "      ", false},
        {{"T", "A"}, "      ", false},
        {{"T", "SPACE"}, "      ", true},
        {{"T", " space "}, "", true},
        {{"T", "SPACE"}, "C", false},
        {{"A"}, "A", false},  // the first line is the title
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.join(QLatin1Char('|')).toStdString() + " / " + c.code.toStdString());
        EXPECT_EQ(Variant(c.lines).RaktarStrOk(c.code), c.admitted);
    }
}

// Of the seven articles with stock only OWN and INB get a new record. The others drop out for one
// reason each: no stock, no stock on the day, already counted, a warehouse outside the list, or no
// article record.
TEST_F(FullStocktakingTest, ZeroModeCountsZeroForEachUncountedArticleOnce)
{
    AddPartner("C", 32);
    AddArticle("OWN");  // own warehouse A: recorded under the blank code
    AddStock("A", "OWN", 5);
    AddArticle("INB");
    AddStock("B", "INB", 3);
    AddArticle("ZERO");
    AddStock("A", "ZERO", 0);
    AddArticle("LATER");  // 2 now, all of it came after the day
    AddStock("A", "LATER", 2);
    // The stock-taking is of 10 March and this receipt of 11 March, so the stock on the day is 2 -
    // 2 = 0 and LATER is treated like ZERO.
    Receipt("LATER", "R1", {3, 11}, 2);
    AddArticle("DONE");
    AddStock("A", "DONE", 4);
    // Counted under the blank code, which stands for the article's own warehouse A, so DONE is not
    // counted again. Its ticket 41 also makes the new ones start at 42.
    Counted(7, "DONE", "", "#0700041");
    AddArticle("INC");  // warehouse C is not in the list
    AddStock("C", "INC", 6);
    AddStock("A", "GONE", 1);  // no such article: skipped and named
    stock::TKltgSzamol costs(man_);
    stock::TFullStocktaking stocktaking = Stocktaking({QStringLiteral("Raktárak"), QStringLiteral("SPACE"),
                                                      QStringLiteral("B")});
    stocktaking.FeldolgZerus(costs);
    // OWN in warehouse A is numbered before INB in B, although INB comes first by article code.
    const std::vector<TRecorded> want{{"DONE", "", 0, 0, "#0700041"},
                                      {"OWN", "", 0, 0, "#0700042"},
                                      {"INB", "B", 0, 0, "#0700043"}};
    std::vector<TRecorded> got = Recorded();
    // Ordering by ticket compares the records in the order they were numbered, whatever order the
    // file's key returns them in.
    std::sort(got.begin(), got.end(), [](const auto& a, const auto& b) { return std::get<4>(a) < std::get<4>(b); });
    EXPECT_EQ(got, want);
    // A stock row without its article does not stop the run; it is named here and the rest is
    // still counted.
    EXPECT_EQ(stocktaking.Skipped, QStringList{QStringLiteral("Nem található cikk (GONE)")});
    // A second run finds every article counted.
    stock::TFullStocktaking again = Stocktaking({QStringLiteral("Raktárak"), QStringLiteral("SPACE"),
                                                QStringLiteral("B")});
    again.FeldolgZerus(costs);
    EXPECT_EQ(Counts().size(), want.size());
}

// Naming the own warehouse "A" in the list is not enough: its stock is recorded under the blank
// code, and neither variant has the line that admits that code.
TEST_F(FullStocktakingTest, AVariantOfItsTitleOnlyOrWithoutSpaceAdmitsNoOwnWarehouse)
{
    AddArticle("OWN");
    AddStock("A", "OWN", 5);
    stock::TKltgSzamol costs(man_);
    // Both rounds share one count file, which works because neither may write anything.
    for (const QStringList& variant : {QStringList{QStringLiteral("Cím")},
                                       QStringList{QStringLiteral("Cím"), QString(), QStringLiteral("A")}}) {
        Stocktaking(variant).FeldolgZerus(costs);
        EXPECT_TRUE(Counts().empty()) << variant.join(QLatin1Char('|')).toStdString();
    }
}

// The book has 12 of LOC in L1 while the given allocation places 4 + 6 = 10. The boxes are counted
// with what they took, and the article is reported with both totals instead of the run being
// refused.
TEST_F(FullStocktakingTest, StockModeCountsTheBoxesAndListsWhatTheyDidNotTake)
{
    AddArticle("LOC");
    AddStock("L1", "LOC", 12);
    Box(1, "B1", "P1");
    Box(2, "B2", "P1");
    // The article's own warehouse is A but its stock lies in B, so the count is recorded under "B"
    // and not under the blank code.
    AddArticle("PLAIN", "A");
    AddStock("B", "PLAIN", 2.5f);
    stock::TLokDM module;
    stock::TKltgSzamol costs(man_);
    // Allocation rows carry codes padded to their field widths, eight for the article and six for
    // a warehouse, and the differences return them in the same form.
    const QByteArray loc = QByteArray("LOC").leftJustified(8, ' '), l1 = QByteArray("L1").leftJustified(6, ' '),
                     p1 = QByteArray("P1").leftJustified(6, ' ');
    // Written by hand because the worker would stop on a book of 12 against boxes of 10.
    const std::vector<stock::TAllocationRow> allocation{{1, loc, l1, p1, 1, 4}, {1, loc, l1, p1, 2, 6}};
    const QStringList variant{QStringLiteral("T"), QStringLiteral("L1"), QStringLiteral("B")};
    const std::vector<stock::TDifferenceRow> differences =
        Stocktaking(variant).FeldolgKeszlet(costs, module.Location(), allocation);
    std::vector<TRecorded> got = Recorded();
    // PLAIN has no box, so its record carries box 0 and the whole stock; LOC gets one record and
    // one ticket per box.
    const std::vector<TRecorded> want{{"PLAIN", "B", 2.5f, 0, "#0700001"},
                                      {"LOC", "L1", 4, 1, "#0700002"},
                                      {"LOC", "L1", 6, 2, "#0700003"}};
    std::sort(got.begin(), got.end(), [](const auto& a, const auto& b) { return std::get<4>(a) < std::get<4>(b); });
    EXPECT_EQ(got, want);
    // PLAIN is absent here: its stock is counted without boxes, so there is nothing to compare it
    // with.
    ASSERT_EQ(differences.size(), 1u);
    EXPECT_EQ(differences[0].warehouse, l1);
    EXPECT_EQ(differences[0].article, loc);
    EXPECT_DOUBLE_EQ(differences[0].atDate, 12);
    EXPECT_DOUBLE_EQ(differences[0].onBoxes, 10);
    TF1Book6 book;
    stock::WriteStockDifferences(book, man_, differences, 2);
    int headRow = 0;
    // Looks for the heading in the first ten rows and stops at the first match, so the test does
    // not depend on how many title lines stand above it.
    for (int row = 1; row <= 10 && !headRow; ++row)
        if (book.Text(row, 1) == QStringLiteral("Raktár"))
            headRow = row;
    ASSERT_GT(headRow, 0);
    const QStringList heads{"Raktár", "Raktár név", "Cikk", "Cikk név", "Készlet meny.", "Lokációs meny."};
    const QStringList cells{"L1", "L1", "LOC", "Cikk LOC", "12.00", "10.00"};
    for (int col = 1; col <= 6; ++col) {
        EXPECT_EQ(book.Text(headRow, col), heads[col - 1]);
        EXPECT_EQ(book.DisplayText(0, headRow + 1, col), cells[col - 1]);
    }
    // An empty row after the single difference shows that nothing else was listed.
    EXPECT_EQ(book.Text(headRow + 2, 1), QString());
    // The second run writes nothing.
    EXPECT_TRUE(Stocktaking(variant).FeldolgKeszlet(costs, module.Location(), allocation).empty());
    EXPECT_EQ(Counts().size(), want.size());
}

// Runs the real chain: the worker spreads the book's 10 over the boxes, 4 and 6, and its rows go
// straight into the stock mode. The totals agree, so no difference may come back.
TEST_F(FullStocktakingTest, StockModeOverTheAllocationWorkerPutsTheBookOnTheBoxes)
{
    AddArticle("LOC");
    AddStock("L1", "LOC", 10);
    Box(1, "B1", "P1");
    Box(2, "B2", "P1");
    InBox(1, "LOC", 4);
    InBox(2, "LOC", 6);
    stock::TLokDM module;
    stock::TKltgSzamol costs(module.Man());
    std::vector<stock::TAllocationRow> rows;
    // Fills the rows used below. A failed run ends the test here, as there would be no allocation
    // to count from.
    ASSERT_EQ(Allocate(module, costs, rows), QString());
    const auto differences =
        Stocktaking({QStringLiteral("T"), QStringLiteral("L1")}).FeldolgKeszlet(costs, module.Location(), rows);
    EXPECT_TRUE(differences.empty());
    const std::vector<TRecorded> want{{"LOC", "L1", 4, 1, "#0700001"}, {"LOC", "L1", 6, 2, "#0700002"}};
    EXPECT_EQ(Recorded(), want);
}

// A warehouse holding others' stock takes part only with KESZLET keszidegen.
TEST_F(FullStocktakingTest, OthersWarehousesOnlyWithTheirSetting)
{
    Warehouse("F", 32, "", 1);
    AddArticle("INF");
    AddStock("F", "INF", 3);
    stock::TKltgSzamol costs(man_);
    // The order matters: the round without the setting writes nothing, so the single record after
    // the second round can only come from that one.
    for (const bool others : {false, true}) {
        Kesz().keszidegen = others;
        Stocktaking({QStringLiteral("T"), QStringLiteral("F")}).FeldolgZerus(costs);
        EXPECT_EQ(Counts().size(), others ? 1u : 0u) << others;
    }
}

// With warehouse letters on, a lettered warehouse is recorded under the blank
// code with its letter, and an article counted with the same letter is done.
TEST_F(FullStocktakingTest, LetteredWarehousesAreCountedByTheirLetter)
{
    Sysr().defrakt = true;
    // Gives warehouse B the letter X.
    Sysr().raktstr = QStringLiteral("X[B]");
    AddArticle("DONE");
    AddStock("B", "DONE", 3);
    Counted(7, "DONE", "", "#0700001", 'X');
    AddArticle("OTHERLET");  // counted, but under another letter
    AddStock("B", "OTHERLET", 3);
    Counted(7, "OTHERLET", "", "#0700002", 'Y');
    stock::TKltgSzamol costs(man_);
    stock::TFullStocktaking stocktaking = Stocktaking({QStringLiteral("T"), QStringLiteral("SPACE")});
    stocktaking.FeldolgZerus(costs);
    const std::vector<schema::LKESZL_Record> counts = Counts();
    // Two counts were there before and one is new. The assertion also protects the access to the
    // third element below.
    ASSERT_EQ(counts.size(), 3u);
    EXPECT_EQ(QByteArray(counts[2].cikk, 8).trimmed(), QByteArray("OTHERLET"));
    EXPECT_EQ(QByteArray(counts[2].raktar, 6), QByteArray(6, ' '));
    EXPECT_EQ(counts[2].telep, 'X');
}

// The article's own warehouse is recorded under the blank code; being a
// location warehouse, its count still goes on the boxes.
TEST_F(FullStocktakingTest, TheOwnLocationWarehouseIsCountedOnItsBoxesUnderTheBlankCode)
{
    AddArticle("OWNLOC", "L1");
    AddStock("L1", "OWNLOC", 7);
    Box(1, "B1", "P1");
    InBox(1, "OWNLOC", 7);
    stock::TLokDM module;
    stock::TKltgSzamol costs(module.Man());
    std::vector<stock::TAllocationRow> rows;
    ASSERT_EQ(Allocate(module, costs, rows), QString());
    // The variant names no L1, only the blank code. The allocation rows are still those of L1, so
    // the count has to find its boxes by the real warehouse while recording the blank one.
    Stocktaking({QStringLiteral("T"), QStringLiteral("SPACE")}).FeldolgKeszlet(costs, module.Location(), rows);
    const std::vector<TRecorded> want{{"OWNLOC", "", 7, 1, "#0700001"}};
    EXPECT_EQ(Recorded(), want);
}

} // namespace
