/*
 * Checks how collectors are numbered, stored, changed, closed, reopened and listed. The tests put
 * records into BIZGYU.BDT, either through the store's own functions or through StoreCollector,
 * which sets code and state freely. They then read the records back with ReadCollector, so it is
 * the file that is judged and not the record in memory. The year and the user stamped on a record
 * come from the global settings made by the fixture's SetUp.
 */
#include "tests/app/collectors/CollectorFixture.h"

#include "base/core/TSysr.h"

namespace {

using namespace collectors;

class CollectorStoreTest : public CollectorFixture {};

// Keeps the order of the list, so a comparison with the expected codes checks the order as well as
// the content.
QList<int> CollectorStoreCodes(const QList<TCollector>& list)
{
    QList<int> codes;
    for (const TCollector& collector : list)
        codes << collector.kod;
    return codes;
}

TEST_F(CollectorStoreTest, AnEmptyFileGivesCodeOneAndEachNewCollectorTheNext)
{
    EXPECT_EQ(NextCollectorCode(), 1);
    TCollector first = NewCollector(ckTour);
    SetCollectorText(first.nev, sizeof first.nev, QStringLiteral("Északi kör"));
    EXPECT_EQ(InsertNewCollector(first), 1);
    // The closed collector with code 7 is the last one. The next code is 8: the free codes 2 to 6
    // are not filled.
    StoreCollector(7, csClosed, ckTour);
    TCollector next = NewCollector(ckTour);
    EXPECT_EQ(InsertNewCollector(next), 8) << "after the last code, whatever its state";

    TCollector stored{};
    ASSERT_TRUE(ReadCollector(1, stored));
    EXPECT_EQ(CollectorText(stored.nev, sizeof stored.nev), QStringLiteral("Északi kör"));
    EXPECT_EQ(stored.stat, csActive);
    // The test sets neither value: 26 is the fixture's business year and 1 its user number.
    EXPECT_EQ(stored.ev, 26);
    EXPECT_EQ(stored.felh, 1);
}

// Two workstations read the file before either saved: both took code 1.
TEST_F(CollectorStoreTest, TwoRacingInsertsGiveTwoCollectors)
{
    // The code is read once and used for both inserts, which reproduces two windows that read the
    // file before either saved.
    const int taken = NextCollectorCode();
    TCollector mine = NewCollector(ckTour);
    TCollector theirs = NewCollector(ckTour);
    SetCollectorText(mine.nev, sizeof mine.nev, QStringLiteral("enyém"));
    SetCollectorText(theirs.nev, sizeof theirs.nev, QStringLiteral("övék"));
    EXPECT_EQ(InsertCollectorUnder(theirs, taken), 1);
    EXPECT_EQ(InsertCollectorUnder(mine, taken), 2) << "the duplicate takes the next code";
    EXPECT_TRUE(boxes_.Boxes().empty()) << "the duplicate is no error of the user's";

    TCollector stored{};
    ASSERT_TRUE(ReadCollector(1, stored));
    // The names show that the second insert did not overwrite the first record: code 1 still
    // belongs to the collector saved first.
    EXPECT_EQ(CollectorText(stored.nev, 40), QStringLiteral("övék"));
    ASSERT_TRUE(ReadCollector(2, stored));
    EXPECT_EQ(CollectorText(stored.nev, 40), QStringLiteral("enyém"));
    EXPECT_EQ(CollectorStoreCodes(ActiveCollectors()), (QList<int>{1, 2}));
}

TEST_F(CollectorStoreTest, ClosingTakesOnlyActiveAndReopeningOnlyClosedCollectors)
{
    // Marked collectors can be closed like active ones, but cannot be reopened, because only
    // closed ones can. A refused change returns false and leaves the state alone.
    struct TCase {
        int State;
        bool (*Change)(int);
        bool Changed;
        int StateAfter;
    } const cases[] = {
        {csActive, CloseCollector, true, csClosed},  {csMarked, CloseCollector, true, csClosed},
        {csClosed, CloseCollector, false, csClosed}, {csClosed, ReopenCollector, true, csActive},
        {csActive, ReopenCollector, false, csActive}, {csMarked, ReopenCollector, false, csMarked},
    };
    int code = 0;
    for (const TCase& c : cases) {
        // Each case gets a collector of its own, with codes 1 to 6, so no case starts from the
        // result of another.
        StoreCollector(++code, c.State, ckTour);
        EXPECT_EQ(c.Change(code), c.Changed) << code;
        TCollector stored{};
        ASSERT_TRUE(ReadCollector(code, stored));
        EXPECT_EQ(stored.stat, c.StateAfter) << code;
    }
    EXPECT_FALSE(CloseCollector(99)) << "a missing collector";
}

TEST_F(CollectorStoreTest, TheListsShowTheirStatesOfTheWindowsKindsOnly)
{
    // Marked collectors are listed with the active ones, so code 3 is in the first list. Codes 4
    // and 6 are freight summaries and are missing from both lists, although one is active and the
    // other closed.
    StoreCollector(1, csActive, ckTour);
    StoreCollector(2, csClosed, ckWorkSheet);
    StoreCollector(3, csMarked, ckServiceSheet);
    StoreCollector(4, csActive, ckFreightSummary);
    StoreCollector(5, csActive, ckContract);
    StoreCollector(6, csClosed, ckFreightSummary);
    EXPECT_EQ(CollectorStoreCodes(ActiveCollectors()), (QList<int>{1, 3, 5}));
    EXPECT_EQ(CollectorStoreCodes(ClosedCollectors()), (QList<int>{2}));
}

TEST_F(CollectorStoreTest, KindNames)
{
    // Kinds 1 and 4 share a name, so a kind cannot be told from its name.
    const std::pair<int, const char*> cases[] = {
        {0, "Túra"}, {1, "Munkalap"}, {4, "Munkalap"}, {6, "Termeltetési szerződés"}};
    for (const auto& [kind, name] : cases)
        EXPECT_EQ(CollectorKindName(kind), QString::fromUtf8(name)) << kind;
}

TEST_F(CollectorStoreTest, AChangeKeepsTheCodeAndStampsTheUser)
{
    StoreCollector(4, csActive, ckTour, "Régi");
    TCollector changed{};
    ASSERT_TRUE(ReadCollector(4, changed));
    SetCollectorText(changed.nev, sizeof changed.nev, QStringLiteral("Új név"));
    // The user changes after the record was stored, so the 3 found below can only come from
    // UpdateCollector.
    PrgIni().UserNumber = 3;
    EXPECT_TRUE(UpdateCollector(changed));
    TCollector stored{};
    ASSERT_TRUE(ReadCollector(4, stored));
    EXPECT_EQ(CollectorText(stored.nev, 40), QStringLiteral("Új név"));
    EXPECT_EQ(stored.felh, 3);
    // There is no collector 5. An update must fail then and not insert the record under the new
    // code.
    changed.kod = 5;
    EXPECT_FALSE(UpdateCollector(changed)) << "a collector that is gone";
}

} // namespace
