/*
 * Tests the rules for adding and changing ledger accounts: the form of the number, the parent's
 * change of kind, flags set from the user's choices, and the refusal of duplicates and stale
 * rewrites. The cases lay down accounts with AddAccount, call the ledger function on the Szamla
 * file and read the outcome back with StoredAccount. Refusals are checked by their message and by
 * Store copies from before and after, so a partial write would be noticed. A rewrite needs the
 * position and the copy read before the change.
 */
#include "app/ledger/LedgerAccounts.h"

#include "app/frames/masterdataform/LedgerFields.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "tests/app/ledger/LedgerFixture.h"
#include "tests/kit/TestRecords.h"

#include <cstring>

using namespace ledger;

namespace {

// leftJustified with truncation gives exactly eight bytes, so the memcpy never reads past the
// text: "3811" gets four blanks, and a longer number is cut. The kind is not set here, as
// InsertAccount decides it from the choices.
TAccount NewAccount(const char* number, const char* name = "Új számla")
{
    TAccount account;
    EmptyAccount(account);
    std::memcpy(account.kod, QByteArray(number).leftJustified(8, ' ', true).constData(), 8);
    PutText(account.nev, 40, QString::fromUtf8(name));
    return account;
}

using LedgerAccountsTest = LedgerTest;

TEST(AccountNumber, OnlyANumberWithoutABlankBeforeACharacterIsContinuous)
{
    struct {
        const char* number;
        bool continuous;
    } cases[] = {{"381     ", true}, {"3811    ", true}, {"        ", true}, {"38 1    ", false},
                 {" 381    ", false}, {"1       ", true}, {"12345678", true}, {"1234567 ", true}};
    for (const auto& c : cases) {
        // The function gets eight bytes without a terminator, so every literal above is eight
        // characters long. "38 1    " fails because a digit follows a blank, while trailing
        // blanks, or nothing but blanks, still count as continuous.
        char number[8];
        std::memcpy(number, c.number, 8);
        EXPECT_EQ(AccountNumberContinuous(number), c.continuous) << c.number;
    }
}

TEST_F(LedgerAccountsTest, ASubAccountTurnsItsParentIntoACollector)
{
    // With a balance of 0 both kinds of parent may be divided, and both end as kind 0. A kind 2
    // parent with a balance is the refused case, tested separately below.
    struct {
        uint8_t kind;
        double balance;
    } parents[] = {{1, 0.0}, {2, 0.0}};
    for (const auto& parent : parents) {
        AddAccount("381", parent.kind, parent.balance);
        TAccount account = NewAccount("3811");
        ASSERT_TRUE(InsertAccount(*man_.Szamla(), account, TAccountChoices{})) << LastText().toStdString();
        EXPECT_EQ(StoredAccount("381").tipus, 0) << int(parent.kind);
        // No choice was made, so the new account gets kind 1. With OnLine chosen it would be kind
        // 2.
        EXPECT_EQ(StoredAccount("3811").tipus, 1);
        // Next case on a fresh pair.
        for (const char* number : {"3811", "381"}) {
            auto stored = StoredAccount(number);
            uint8_t key[engine::kMaxKeyLength] = {};
            std::memcpy(key, stored.kod, 8);
            TTopFile* file = man_.Szamla();
            file->DataLen = sizeof stored;
            // The delete removes the record the handle stands on, so it has to be read by its key
            // first. Without this clean-up the second round would meet the accounts of the first.
            ASSERT_TRUE(file->btrv(engine::op::kGetEqual, &stored, 0, key));
            ASSERT_TRUE(file->btrv(engine::op::kDelete, &stored, 0, key));
        }
    }
}

TEST_F(LedgerAccountsTest, AnOnLineParentWithABalanceRefusesTheSubAccountAndNothingIsWritten)
{
    AddAccount("381", 2, 12.5);
    // The copy holds the parent with kind 2 and a balance of 12.5. Equal stores afterwards show
    // that the parent was not turned into a collector before the refusal.
    const TStoreCopy before = Store();
    TAccount account = NewAccount("3811");
    EXPECT_FALSE(InsertAccount(*man_.Szamla(), account, TAccountChoices{}));
    EXPECT_EQ(LastText(), QStringLiteral("OnLine típusú számla csak akkor bontható alá, ha az egyenlege 0 (Számla 381)"));
    EXPECT_EQ(Store(), before);
    EXPECT_FALSE(InTransaction());
}

TEST_F(LedgerAccountsTest, ADuplicateIsRefusedAndTheStoreStaysAsItWas)
{
    // The parent is already a collector, so nothing about it stands in the way and the refusal is
    // due to the duplicate number alone.
    AddAccount("381", 0);
    AddAccount("3811", 1);
    const TStoreCopy before = Store();
    TAccount account = NewAccount("3811", "Másik");
    EXPECT_FALSE(InsertAccount(*man_.Szamla(), account, TAccountChoices{}));
    EXPECT_EQ(LastText(), QStringLiteral("Már rögzítve lett (3811)"));
    EXPECT_EQ(Store(), before);
    EXPECT_EQ(GetText(account.nev, 40), QStringLiteral("Másik")) << "the typed account is kept for the window";
}

TEST_F(LedgerAccountsTest, AOneCharacterAccountHasNoParentAndTheChoicesGoIntoItsFlags)
{
    TAccount account = NewAccount("5");
    TAccountChoices choices;
    choices.OnLine = true;
    choices.JobNumberMandatory = true;
    choices.CurrencyStock = true;  // no currency: not taken
    choices.StockAccount = true;
    ASSERT_TRUE(InsertAccount(*man_.Szamla(), account, choices));
    const TAccount stored = StoredAccount("5");
    EXPECT_EQ(stored.tipus, 2);
    // CurrencyStock was chosen but its bit 2 is absent, leaving 1 + 4 = 5. Once a currency is
    // given below, the same choices yield 1 + 2 + 4 = 7.
    EXPECT_EQ(stored.jelzo, 1 | 4);
    EXPECT_EQ(std::memcmp(stored.deviza, "\0\0\0", 3), 0);

    // The same choices object is used again with only the currency added, so any difference in the
    // flags comes from the currency.
    std::memcpy(choices.Currency, "001", 3);
    TAccount second = NewAccount("6");
    ASSERT_TRUE(InsertAccount(*man_.Szamla(), second, choices));
    EXPECT_EQ(StoredAccount("6").jelzo, 1 | 2 | 4);
    EXPECT_EQ(std::memcmp(StoredAccount("6").deviza, "001", 3), 0);
}

TEST_F(LedgerAccountsTest, ARewriteAfterAnotherProcessPostedToTheAccountIsRefused)
{
    AddAccount("311", 2, 100.0);
    TAccount copy{};
    const char key[8] = {'3', '1', '1', ' ', ' ', ' ', ' ', ' '};
    // The position serves both rewrites below, as the update in between leaves the record where it
    // is. Only the copy has to be read again.
    const int32_t position = PositionOf(*man_.Szamla(), &copy, sizeof copy, 0, key, 8);
    // Another workstation's voucher save changes the balance meanwhile.
    {
        TTopFile other(QStringLiteral("adat"), QStringLiteral("SZAMLA07.BDT"), 0, nullptr);
        TAccount posted{};
        uint8_t otherKey[engine::kMaxKeyLength] = {};
        std::memcpy(otherKey, key, 8);
        other.DataLen = sizeof posted;
        ASSERT_TRUE(other.btrv(engine::op::kGetEqual, &posted, 0, otherKey));
        posted.egyenleg = 250.0;
        ASSERT_TRUE(other.btrv(engine::op::kUpdate, &posted, 0, otherKey));
    }
    // Taken once the balance of 250 is stored. A rewrite from the older copy would bring back 100,
    // and the comparison would show it.
    const TStoreCopy before = Store();
    TAccount changed = copy;
    PutText(changed.nev, 40, QStringLiteral("Átnevezve"));
    TAccountChoices choices;
    // This choice agrees with the stored kind 2, so the rewrite changes the name without also
    // asking for another kind.
    choices.OnLine = true;
    EXPECT_FALSE(RewriteAccount(*man_.Szamla(), position, copy, changed, choices));
    EXPECT_EQ(LastText(), QStringLiteral("Másik felhasználó által módosítva lett"));
    EXPECT_EQ(Store(), before);

    // The same change on a fresh copy goes through and keeps kind 2.
    TAccount fresh{};
    PositionOf(*man_.Szamla(), &fresh, sizeof fresh, 0, key, 8);
    changed = fresh;
    PutText(changed.nev, 40, QStringLiteral("Átnevezve"));
    ASSERT_TRUE(RewriteAccount(*man_.Szamla(), position, fresh, changed, choices));
    EXPECT_EQ(GetText(StoredAccount("311").nev, 40), QStringLiteral("Átnevezve"));
    EXPECT_EQ(StoredAccount("311").tipus, 2);
    EXPECT_EQ(Unpacked(StoredAccount("311").egyenleg), 250.0);
}

TEST_F(LedgerAccountsTest, SubAccountsAreFoundByTheirPrefix)
{
    // Account 381 begins with 38 and counts as its sub-account, while 39 shares only the first
    // digit. For 381 the answer is no, so an account is not taken for its own sub-account.
    AddAccount("38", 0);
    AddAccount("381", 1);
    AddAccount("39", 1);
    const char parent[8] = {'3', '8', ' ', ' ', ' ', ' ', ' ', ' '};
    const char leaf[8] = {'3', '8', '1', ' ', ' ', ' ', ' ', ' '};
    EXPECT_TRUE(HasSubAccounts(*man_.Szamla(), parent));
    EXPECT_FALSE(HasSubAccounts(*man_.Szamla(), leaf));
}

} // namespace
