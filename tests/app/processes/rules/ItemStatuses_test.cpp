// The statuses of a chain of copies: each change logged, the aggregate
// that voucher entry waits for, the boxes a user leaves out of it, and the
// reset of a chain's statuses.
#include "app/processes/rules/ItemStatuses.h"

#include "base/core/CodePage.h"
#include "base/settings/TParamIni.h"
#include "schema/records/PROLOG.h"
#include "tests/app/processes/rules/ForwardingFixture.h"

#include <QDateTime>

using namespace forwardtest;
using namespace processes;

namespace {

std::vector<schema::PROLOG_Record> Log(TTopFile* prolog)
{
    std::vector<schema::PROLOG_Record> records;
    auto record = schema::PROLOG_Record{};
    uint8_t key[255] = {};
    for (bool more = QuietOp(*prolog, engine::op::kGetFirst, &record, sizeof record, 0, key); more;
         more = QuietOp(*prolog, engine::op::kGetNext, &record, sizeof record, 0, key))
        records.push_back(record);
    return records;
}

uint8_t StatusOf(TTopFile* protet, int32_t id)
{
    TItemImage item;
    EXPECT_TRUE(ReadItem(protet, id, item)) << id;
    return item.Head().jelzo;
}

class ItemStatusesTest : public ForwardingTest {
protected:
    void SetUp() override
    {
        ForwardingTest::SetUp();
        CreateCompanyTables(installation_, QStringLiteral("07"), {QStringLiteral("PROLOG.BDT")});
    }
    // The root in box 1, its copies in boxes 2 and 3, the copy of box 2's
    // copy in box 4.
    void Chain(uint8_t root, uint8_t second, uint8_t third, uint8_t fourth)
    {
        EmptyFile(man_.Protet());
        Items({{.id = 1, .box = 1, .status = root}, {.id = 2, .box = 2, .status = second, .from = 1},
               {.id = 3, .box = 3, .status = third, .from = 1}, {.id = 4, .box = 4, .status = fourth, .from = 2}});
    }
};

} // namespace

// The chains and their neighbours, looked at from the root by user
// 5, whose line leaves box 3 out.
TEST_F(ItemStatusesTest, AChainAggregatesItsCountedCopies)
{
    const QStringList lines{QStringLiteral("5;1;3"), QStringLiteral("6;1;2;4"), QStringLiteral("5;2;4")};
    struct TCase {
        const char* name;
        uint8_t root, second, third, fourth;
        int aggregate;
    };
    const TCase cases[] = {
        {"all unread", 0, 0, 0, 0, 0},
        {"the others read", 0, 1, 0, 1, 1},
        {"one other unread clears read", 1, 1, 0, 0, 0},
        {"the others accepted", 0, 2, 1, 2, 2},
        {"one other read clears accepted", 2, 2, 0, 1, 1},
        {"a rejected excluded copy", 2, 2, 3, 2, 3},
        {"a rejected counted copy", 2, 3, 0, 2, 3},
        {"an erroneous copy is left out", 2, 4, 0, 2, 2},
        {"only erroneous others", 1, 4, 4, 4, 1},
    };
    for (const TCase& c : cases) {
        Chain(c.root, c.second, c.third, c.fourth);
        const std::vector<TChainEntry> entries = ChainEntries(man_.Protet(), man_.Prolog(), 1, lines, kUser, false);
        EXPECT_EQ(AggregateStatus(entries, 1), c.aggregate) << c.name;
    }
    // Looked at from box 4's copy the line of box 1 does not apply.
    Chain(2, 2, 3, 2);
    EXPECT_EQ(AggregateStatus(ChainEntries(man_.Protet(), man_.Prolog(), 4, lines, kUser, false), 4), 3);
    Chain(2, 2, 0, 0);
    EXPECT_EQ(AggregateStatus(ChainEntries(man_.Protet(), man_.Prolog(), 4, lines, kUser, false), 4), 0)
        << "box 3's unread copy counts for the copy of box 4";
}

// The chain from any of its items: the root first, each copy after the one
// it came from; excluded boxes hidden or, when asked, listed uncounted; an
// erroneous copy uncounted.
TEST_F(ItemStatusesTest, TheChainRunsFromTheRootDepthFirstWithItsMarkers)
{
    Chain(1, 0, 2, 4);
    const QStringList lines{QStringLiteral("5;2;3")};
    for (const bool shown : {false, true}) {
        const std::vector<TChainEntry> entries = ChainEntries(man_.Protet(), man_.Prolog(), 2, lines, kUser, shown);
        std::vector<std::pair<int32_t, int32_t>> seen;
        for (const TChainEntry& entry : entries)
            seen.push_back({entry.id, entry.box});
        const std::vector<std::pair<int32_t, int32_t>> expected{
            {1, 1}, {2, 2}, {4, kUncountedEntry}, {3, shown ? kUncountedEntry : kHiddenEntry}};
        EXPECT_EQ(seen, expected) << shown;
    }
    EXPECT_TRUE(ChainEntries(man_.Protet(), man_.Prolog(), 99, lines, kUser, false).empty());
}

// A status set is logged with the user, the old and new status and the
// time; the newest change gives the entry's date and user. The excluded
// boxes come from the program parameters' section, stored in the DOS code page.
TEST_F(ItemStatusesTest, AStatusChangeIsLoggedAndTheNewestGivesTheEntrysDate)
{
    Chain(0, 0, 0, 0);
    const double before = double(QDate(1899, 12, 30).daysTo(QDate::currentDate()));
    EXPECT_TRUE(SetItemStatus(man_.Protet(), man_.Prolog(), 2, vouchers::kItemAccepted, kUser));
    EXPECT_FALSE(SetItemStatus(man_.Protet(), man_.Prolog(), 2, vouchers::kItemAccepted, kUser)) << "no change";
    EXPECT_FALSE(SetItemStatus(man_.Protet(), man_.Prolog(), 99, vouchers::kItemRead, kUser));
    PrgIni().UserNumber = 7;
    EXPECT_TRUE(SetItemStatus(man_.Protet(), man_.Prolog(), 2, vouchers::kItemRejected, 7));
    EXPECT_TRUE(SetItemUserStatus(man_.Protet(), 3, 2));
    const std::vector<schema::PROLOG_Record> log = Log(man_.Prolog());
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(Unpacked(log[0].EAZON), 2);
    EXPECT_EQ(Unpacked(log[0].felh), kUser);
    EXPECT_EQ(log[0].regi, 0);
    EXPECT_EQ(log[0].uj, 2);
    EXPECT_GE(Unpacked(log[0].ido), before);
    EXPECT_EQ(log[1].regi, 2);
    EXPECT_EQ(log[1].uj, 3);
    EXPECT_EQ(StatusOf(man_.Protet(), 2), 3);
    TItemImage third;
    ASSERT_TRUE(ReadItem(man_.Protet(), 3, third));
    EXPECT_EQ(third.Head().fhstat, 2);
    EXPECT_EQ(third.Head().jelzo, 0) << "a user status is not an own status";

    installation_.WriteFile(installation_.CompanyDir() + QStringLiteral("/PARAM.INI"),
                            Cp1250ToDos(ToCp1250(QStringLiteral("[Dokumentumkezelés státuszok]\r\n7;1;3\r\n"))));
    FreeParamIni();
    const std::vector<TChainEntry> entries =
        ChainEntries(man_.Protet(), man_.Prolog(), 1, ExcludedBoxLines(), 7, false);
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[1].changed, Unpacked(log[1].ido));
    EXPECT_EQ(entries[1].changedBy, 7);
    EXPECT_EQ(entries[0].changed, 0);
    EXPECT_EQ(entries[3].box, kHiddenEntry) << "box 3 left out by the parameters";
    EXPECT_EQ(AggregateStatus(man_.Protet(), man_.Prolog(), 1, 7), 3);
    FreeParamIni();
}

// The reset sets accepted, rejected and erroneous copies back to read, each
// logged, except a hidden one and those in boxes where the user may not
// change statuses.
TEST_F(ItemStatusesTest, TheResetNeedsTheStatusRightAndIsLogged)
{
    Boxes({{.id = 1, .name = "A"}, {.id = 2, .name = "B"}, {.id = 3, .name = "C"},
           {.id = 4, .name = "D", .rights = 1 << 3}});
    Chain(2, 3, 4, 2);
    const std::vector<TChainEntry> entries =
        ChainEntries(man_.Protet(), man_.Prolog(), 1, {QStringLiteral("5;1;3")}, kUser, false);
    EXPECT_EQ(ResetChainStatuses(man_.Profej(), man_.Protet(), man_.Prolog(), entries, kUser), 2);
    EXPECT_EQ(StatusOf(man_.Protet(), 1), 1);
    EXPECT_EQ(StatusOf(man_.Protet(), 2), 1);
    EXPECT_EQ(StatusOf(man_.Protet(), 3), 4) << "hidden";
    EXPECT_EQ(StatusOf(man_.Protet(), 4), 2) << "no right 6 on box 4";
    const std::vector<schema::PROLOG_Record> log = Log(man_.Prolog());
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].regi + log[1].regi, 2 + 3);
    EXPECT_EQ(log[0].uj, 1);
    EXPECT_EQ(ResetQuestionText(),
              QStringLiteral("A többi felhasználó által már jóváhagyott tételeket visszaállítja olvasott állapotúra?"));
}

// The details list the chain but its hidden copies, each once: an uncounted
// box in brackets, the path with fullPath, the shown filing number and file,
// and the newest change with its user's full name.
TEST_F(ItemStatusesTest, TheDetailsListTheChainsShownCopies)
{
    AddUser(man_, 7, "Nagy Péter", "");
    Boxes({{.id = 1, .name = "Bejövő"}, {.id = 2, .name = "Titkárság", .numbers = true, .parent = 1},
           {.id = 3, .name = "Pénzügy"}, {.id = 4, .name = "Archívum"}});
    schema::PROFEJ_Record box{};
    ASSERT_TRUE(FindProcess(man_.Profej(), 2, box));
    std::memcpy(box.iktatfix, "KI/         ", sizeof box.iktatfix);
    box.iktatlen = 5;
    uint8_t key[255] = {};
    man_.Profej()->DataLen = sizeof box;
    ASSERT_TRUE(man_.Profej()->btrv(engine::op::kUpdate, &box, 1, key));
    EmptyFile(man_.Protet());
    Items({{.id = 1, .box = 1, .number = 3}, {.id = 2, .box = 2, .from = 1, .number = 7},
           {.id = 3, .box = 3, .status = 4, .from = 1, .number = 3}, {.id = 4, .box = 4, .from = 2, .number = 7}});
    ASSERT_TRUE(SetItemStatus(man_.Protet(), man_.Prolog(), 2, vouchers::kItemRead, 7));
    const std::vector<TChainEntry> entries =
        ChainEntries(man_.Protet(), man_.Prolog(), 1, {QStringLiteral("5;1;4")}, kUser, false);
    for (const bool fullPath : {false, true}) {
        const std::vector<TStatusDetailRow> rows = StatusDetailRows(entries, man_.Protet(), man_.Profej(), fullPath);
        ASSERT_EQ(rows.size(), 3u) << "box 4 hidden";
        EXPECT_EQ(rows[0].box, QStringLiteral("Bejövő"));
        EXPECT_EQ(rows[0].filingNumber, QStringLiteral("3"));
        EXPECT_EQ(rows[0].file, QStringLiteral("level.txt"));
        EXPECT_TRUE(rows[0].changed.isEmpty());
        EXPECT_EQ(rows[1].id, 2);
        EXPECT_EQ(rows[1].box, fullPath ? QStringLiteral("Bejövő\\Titkárság") : QStringLiteral("Titkárság"));
        EXPECT_EQ(rows[1].filingNumber, QStringLiteral("KI/00007"));
        EXPECT_EQ(rows[1].status, QStringLiteral("Olvasott"));
        EXPECT_FALSE(rows[1].changed.isEmpty());
        EXPECT_EQ(rows[1].changedBy, QStringLiteral("Nagy Péter"));
        EXPECT_EQ(rows[2].box, QStringLiteral("[Pénzügy]")) << "erroneous: not counted";
        EXPECT_EQ(rows[2].status, QStringLiteral("Téves"));
    }
}
