// The re-posting of saved items (FKV17's rules) over vouchers saved by the
// voucher save: which items each operation plans, that the OnLine balances
// follow the accounts, that another workstation's change is kept and that a
// failed voucher write leaves every table as it was.
#include "app/ledger/checks/DMF17.h"
#include "tests/app/ledger/checks/ChecksFixture.h"

#include "schema/records/FEJNLO.h"
#include "schema/records/SZAMLA.h"

namespace checks_test {
namespace {

using ledger::checks::TAccountSet;
using ledger::checks::TDMF17;
using ledger::checks::TRepostPlan;

// Stored account fields are eight bytes filled with spaces, so "381" becomes "381" plus five
// spaces. A comparison with a shorter array would fail on length alone.
QByteArray A(const char* account)
{
    return QByteArray(account).leftJustified(8, ' ');
}

// An account left out becomes eight spaces, not an empty array, which is how an unused third or
// fourth account reads in a stored item. Set("381", "911") therefore means those two accounts and
// blanks in the other two places.
TAccountSet Set(const char* fk1, const char* fk2, const char* fk3 = "", const char* fk4 = "")
{
    return {A(fk1), A(fk2), A(fk3), A(fk4)};
}

class RepostTest : public ChecksTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first because the account is added through what it prepares. The 5
        // in tfkv is the code the tests expect on re-posted items when no code posts the new set.
        ChecksTest::SetUp();
        settings_.tfkv = 5;
        AddAccount("3812", 1);
    }

    // Each OnLine account's balance is its live items' sum.
    void ExpectBalancesFollowTheItems()
    {
        // The list is fixed: a test that moves money to an account outside these five gets no
        // check from here. The tolerance allows for rounding in sums of doubles.
        for (const char* account : {"381", "3811", "384", "466", "911"}) {
            SCOPED_TRACE(account);
            EXPECT_NEAR(StoredAccount(account).egyenleg, LiveSum(account), 1e-9);
        }
    }

    // Finds an item by number and line only, and the first match wins, so a test must not save the
    // same number twice with the same line. The record is returned by value; changing it changes
    // nothing in the table.
    schema::BIZTET_Record Item(const char* number, uint8_t line)
    {
        for (const auto& row : Items())
            if (QByteArray(row.bszam, 8) == A(number) && row.sor == line)
                return row;
        // A missing item marks the test as failed but does not stop it. The caller goes on with a
        // zeroed record, so later comparisons may fail too; this message names the real cause.
        ADD_FAILURE() << number << " " << int(line) << " not stored";
        return {};
    }

    // Takes the raw bytes of every record in five tables: items, accounts, the two log tables and
    // voucher headers. Two snapshots are equal only if content, record count and order all agree,
    // so even an untouched field that got rewritten differently shows up.
    QList<QByteArray> Snapshot()
    {
        QList<QByteArray> all;
        all << Records(*man_.Biztet(), sizeof(schema::BIZTET_Record))
            << Records(*man_.Szamla(), sizeof(schema::SZAMLA_Record))
            << Records(*man_.Fejnlo(), sizeof(schema::FEJNLO_Record)) << Records(*man_.Tetnlo(), 204)
            << Records(*man_.Bizfej(), sizeof(vouchers::THeader));
        return all;
    }
};

TEST_F(RepostTest, APostingSetWithoutItsOwnCodeTakesTheForwardCodeAndBalancesFollowTheAccounts)
{
    Save(1, "A1", 3, 10, {{"381", "911", 1000}, {"384", "911", 200}, {"381", "911", 50}});
    Save(1, "A2", 3, 11, {{"381", "911", 300}});
    const vouchers::THeader voided = Save(1, "A3", 3, 12, {{"381", "911", 70}});
    Void(voided);
    // Posted with a third or fourth account: not the old set.
    AddRawItem({"RAW1", "381", "911", 5, 10, "384"});
    AddRawItem({"RAW2", "381", "911", 5, 10, "", "466"});
    // Checked before the change as well, so that a difference found afterwards can only come from
    // Apply.
    ExpectBalancesFollowTheItems();

    TDMF17 files(man_, settings_);
    QString fault;
    // Planning and applying are separate steps: the plan holds the items found now, and Apply
    // later works from it. The plan is empty on a fault, so it has to be tested before it is
    // dereferenced.
    const std::optional<TRepostPlan> plan = files.PlanPostingSet(Set("381", "911"), Set("3811", "466"), fault);
    ASSERT_TRUE(plan) << fault.toStdString();
    EXPECT_TRUE(fault.isEmpty());
    // The void voucher's item is changed like a live one.
    EXPECT_EQ(plan->items.size(), 4u);
    const auto outcome = files.Apply(*plan);
    // The four are A1/1, A1/3, A2/1 and the void A3/1.
    EXPECT_EQ(outcome.changed, 4);
    EXPECT_EQ(outcome.skipped, 0);
    EXPECT_EQ(outcome.failedVouchers, 0);
    const struct {
        const char* number;
        uint8_t line;
        const char* fk1;
        const char* fk2;
        const char* fk3;
        const char* fk4;
        uint16_t code;
    } expected[] = {
        {"A1", 1, "3811", "466", "", "", 5},  {"A1", 2, "384", "911", "", "", 10}, {"A1", 3, "3811", "466", "", "", 5},
        {"A2", 1, "3811", "466", "", "", 5},  {"A3", 1, "3811", "466", "", "", 5}, {"RAW1", 1, "381", "911", "384", "", 10},
        {"RAW2", 1, "381", "911", "", "466", 10},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(std::string(e.number) + "/" + std::to_string(e.line));
        const schema::BIZTET_Record row = Item(e.number, e.line);
        EXPECT_EQ(QByteArray(row.fk1, 8), A(e.fk1));
        EXPECT_EQ(QByteArray(row.fk2, 8), A(e.fk2));
        EXPECT_EQ(QByteArray(row.fk3, 8), A(e.fk3));
        EXPECT_EQ(QByteArray(row.fk4, 8), A(e.fk4));
        // No code posts 3811/466 here, so the changed items get 5 from tfkv, while the items left
        // alone keep 10.
        EXPECT_EQ(row.kod, e.code);
    }
    ExpectBalancesFollowTheItems();
    // 1000 + 50 from A1 and 300 from A2 give 1350. The 70 of the void A3 is re-posted in its
    // record but must not reach the balance.
    EXPECT_NEAR(StoredAccount("3811").egyenleg, 1350, 1e-9);
    EXPECT_NEAR(StoredAccount("466").egyenleg, -1350, 1e-9);
    // A1's second item, 200 against 384, is what stays on 911.
    EXPECT_NEAR(StoredAccount("911").egyenleg, -200, 1e-9);
}

TEST_F(RepostTest, ACodeThatPostsTheNewSetIsGivenToTheItems)
{
    // With a code for 3811/466 in the table, its number 12 has to win over the 5 of tfkv.
    AddCode(12, 1, "3811", "466");
    Save(1, "A1", 3, 10, {{"381", "911", 1000}});
    TDMF17 files(man_, settings_);
    QString fault;
    const auto plan = files.PlanPostingSet(Set("381", "911"), Set("3811", "466"), fault);
    ASSERT_TRUE(plan);
    files.Apply(*plan);
    EXPECT_EQ(Item("A1", 1).kod, 12);
}

TEST_F(RepostTest, AnAccountThatCannotBePostedToStopsBeforeAnyChange)
{
    Save(1, "A1", 3, 10, {{"381", "911", 1000}});
    // The saved item is not given code 12, so the last case shows that a code's own accounts are
    // checked even when no item would change.
    AddCode(12, 1, "38", "911");
    const QList<QByteArray> before = Snapshot();
    TDMF17 files(man_, settings_);
    const struct {
        const char* Case;
        // The three planning calls take different arguments; wrapping each in a function that
        // needs only the fault text lets one loop run them all.
        std::function<std::optional<TRepostPlan>(QString&)> plan;
        const char* fault;
    } cases[] = {
        {"a collector in the new set",
         [&](QString& f) { return files.PlanPostingSet(Set("381", "911"), Set("38", "911"), f); },
         "Gyűjtő számlát nem lehet kiválasztani (38)"},
        {"a missing account in the new set",
         [&](QString& f) { return files.PlanPostingSet(Set("381", "911"), Set("381", "919"), f); },
         "A főkönyvi számla hiányzik a törzsből (919)"},
        {"a collector as the corrected side",
         [&](QString& f) { return files.PlanOneSided(Set("381", ""), Set("38", ""), {true, false, false, false}, f); },
         "Gyűjtő számlát nem lehet kiválasztani (38)"},
        {"a code posting a collector",
         [&](QString& f) { return files.PlanCode(12, f); }, "Gyűjtő számlát nem lehet kiválasztani (38)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        // A fresh text for each case, so a fault left by the one before cannot make this one pass.
        QString fault;
        EXPECT_FALSE(c.plan(fault));
        EXPECT_EQ(fault, QString::fromUtf8(c.fault));
    }
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(RepostTest, TheOneSidedCorrectionChangesOnlyTheTickedSideOfTheItemsThatMatch)
{
    // The old set is 911/911 and only the second side is ticked. A1/1 has 911 there and changes;
    // A1/2 has 466 there; A2/1 has 911 on the first side, which is not ticked.
    Save(1, "A1", 3, 10, {{"381", "911", 1000}, {"384", "466", 200}});
    Save(1, "A2", 3, 11, {{"911", "381", 300}});
    TDMF17 files(man_, settings_);
    QString fault;
    const auto plan =
        files.PlanOneSided(Set("911", "911", "", ""), Set("384", "466", "", ""), {false, true, false, false}, fault);
    ASSERT_TRUE(plan);
    // Only the item that changes is written.
    ASSERT_EQ(plan->items.size(), 1u);
    EXPECT_EQ(files.Apply(*plan).changed, 1);
    const schema::BIZTET_Record changed = Item("A1", 1);
    EXPECT_EQ(QByteArray(changed.fk1, 8), A("381"));
    EXPECT_EQ(QByteArray(changed.fk2, 8), A("466"));
    EXPECT_EQ(QByteArray(changed.fk3, 8), A(""));
    EXPECT_EQ(QByteArray(changed.fk4, 8), A(""));
    // The one-sided correction keeps the item's code, unlike the re-posting of a whole set, which
    // also gives a new code.
    EXPECT_EQ(changed.kod, 10);
    EXPECT_EQ(QByteArray(Item("A2", 1).fk1, 8), A("911"));
    ExpectBalancesFollowTheItems();
}

TEST_F(RepostTest, ACodeGivesItsItemsItsAccountsAndAnInvalidCodeChangesNothing)
{
    AddCode(12, 1, "3811", "466");
    AddCode(13, 1, "384", "466", "", "", 0);
    // The first item carries code 12 but is posted 381/911, which differs from the code's
    // 3811/466, so PlanCode(12) has exactly one item to correct.
    Save(1, "A1", 3, 10, {{"381", "911", 1000, std::nullopt, "tétel", 2, 0, 12}, {"384", "911", 5}});
    const QList<QByteArray> before = Snapshot();
    TDMF17 files(man_, settings_);
    for (uint16_t invalid : {uint16_t(0), uint16_t(13), uint16_t(99)}) {
        SCOPED_TRACE(invalid);
        QString fault;
        EXPECT_FALSE(files.PlanCode(invalid, fault));
        // An invalid code gives no plan and no text, whereas a code that posts a collector gives
        // no plan with a text. A caller has to tell the two apart by the fault.
        EXPECT_TRUE(fault.isEmpty());
    }
    EXPECT_EQ(Snapshot(), before);
    QString fault;
    const auto plan = files.PlanCode(12, fault);
    ASSERT_TRUE(plan);
    EXPECT_EQ(files.Apply(*plan).changed, 1);
    EXPECT_EQ(QByteArray(Item("A1", 1).fk1, 8), A("3811"));
    EXPECT_EQ(QByteArray(Item("A1", 2).fk1, 8), A("384"));
    ExpectBalancesFollowTheItems();
}

TEST_F(RepostTest, AnItemChangedMeanwhileIsSkippedAndTheRestOfItsVoucherChanges)
{
    Save(1, "A1", 3, 10, {{"381", "911", 1000}, {"381", "911", 40}});
    TDMF17 files(man_, settings_);
    QString fault;
    const auto plan = files.PlanPostingSet(Set("381", "911"), Set("3811", "466"), fault);
    ASSERT_TRUE(plan);
    // Another workstation changes the second item's text after the scan.
    schema::BIZTET_Record other = Item("A1", 2);
    uint8_t key[255] = {};
    // The first 13 bytes of an item record are its key 0, so they can be copied as they stand into
    // the key buffer.
    std::memcpy(key, &other, 13);
    TTopFile* items = man_.Biztet();
    items->DataLen = sizeof other;
    // The update works on the record this read positions on, so the read must come first. It also
    // refills the buffer, which is why the text is changed only after it.
    ASSERT_TRUE(items->btrv(engine::op::kGetEqual, &other, 0, key));
    Put(other.szoveg, 40, "másik munkahely");
    ASSERT_TRUE(items->btrv(engine::op::kUpdate, &other, 0, key));

    const auto outcome = files.Apply(*plan);
    EXPECT_EQ(outcome.changed, 1);
    EXPECT_EQ(outcome.skipped, 1);
    const schema::BIZTET_Record kept = Item("A1", 2);
    // The whole record is compared, so neither the other workstation's text nor the accounts and
    // code may have been touched.
    EXPECT_EQ(std::memcmp(&kept, &other, sizeof kept), 0);
    EXPECT_EQ(QByteArray(Item("A1", 1).fk1, 8), A("3811"));
    ExpectBalancesFollowTheItems();
}

TEST_F(RepostTest, AFailedVoucherWriteLeavesEveryTableAsItWasAndLogsAChangeThatWorks)
{
    // With the log switched on, the failing run also has log records to take back, not only items
    // and balances.
    settings_.biznaplo = true;
    Save(1, "A1", 3, 10, {{"381", "911", 1000}, {"381", "911", 40}});
    TDMF17 files(man_, settings_);
    QString fault;
    auto plan = files.PlanPostingSet(Set("381", "911"), Set("3811", "466"), fault);
    ASSERT_TRUE(plan);
    ASSERT_EQ(plan->items.size(), 2u);
    const QList<QByteArray> before = Snapshot();
    // The second item's write fails (its key is the first one's), after the
    // balances were reversed, the log begun and the first item written.
    TRepostPlan failing = *plan;
    failing.items[1].changed.sor = 1;
    auto outcome = files.Apply(failing);
    // The first item had been written, but a voucher that is undone counts none of its items as
    // changed.
    EXPECT_EQ(outcome.changed, 0);
    EXPECT_EQ(outcome.failedVouchers, 1);
    EXPECT_FALSE(outcome.failure.isEmpty());
    EXPECT_EQ(Snapshot(), before);

    // Counted beforehand, so that whatever is already in the log does not matter to the check
    // below.
    const int logged = int(Records(*man_.Fejnlo(), sizeof(schema::FEJNLO_Record)).size());
    plan = files.PlanPostingSet(Set("381", "911"), Set("3811", "466"), fault);
    ASSERT_TRUE(plan);
    outcome = files.Apply(*plan);
    EXPECT_EQ(outcome.changed, 2);
    ExpectBalancesFollowTheItems();
    // The change's before and after copies under one new log number.
    const QList<QByteArray> logs = Records(*man_.Fejnlo(), sizeof(schema::FEJNLO_Record));
    ASSERT_EQ(logs.size(), logged + 2);
    schema::FEJNLO_Record first{}, second{};
    std::memcpy(&first, logs[logged].constData(), sizeof first);
    std::memcpy(&second, logs[logged + 1].constData(), sizeof second);
    EXPECT_EQ(first.naplo, second.naplo);
    // Holds for one copy of type 0 and one of type 1, in either order.
    EXPECT_EQ(first.tipus + second.tipus, 1);
}

} // namespace
} // namespace checks_test
