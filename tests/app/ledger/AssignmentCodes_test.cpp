/*
 * Checks the rules for assignment codes at two levels: pure functions on a code record in memory,
 * and storing, rewriting and listing over real tables. The in-memory tests build a record with
 * Code and look at account class checks, blanked account pairs, stored switches and tax parameters
 * parsed from text. The table tests take man_, the installation and the last message from the
 * ledger fixture and compare whole-store copies to prove that a refused write changed nothing. A
 * rewrite needs the position and the copy from an earlier read, as the copy is what reveals a
 * change made in between.
 */
#include "app/ledger/AssignmentCodes.h"

#include "app/frames/masterdataform/LedgerFields.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "tests/app/ledger/LedgerFixture.h"

#include <cstring>

using namespace ledger;

namespace {

using AssignmentCodesTest = LedgerTest;

// NewCode sets up the record first and the given values are written over it, so the order matters.
// The default accounts fill the first pair only; a test that needs fk3 or fk4 sets them itself.
TCode Code(uint16_t number, const char* fk1 = "311", const char* fk2 = "911")
{
    TCode code;
    NewCode(code);
    code.kod = number;
    PutText(code.nev, 40, QStringLiteral("Kód %1").arg(number));
    PutText(code.fk1, 8, QString::fromLatin1(fk1));
    PutText(code.fk2, 8, QString::fromLatin1(fk2));
    return code;
}

TEST(AssignmentCode, TheCheckLevelDecidesWhichClassesEachPairTakes)
{
    const QString only67 = QStringLiteral("rsOnly67=Itt nem állhat 6,7 számlaosztály");
    const QString no67 = QStringLiteral("rsNo67=Itt csak 6,7 számlaosztály állhat");
    // Fields 1 and 2 refuse classes 6 and 7 at levels 1 and 3; fields 3 and 4 refuse everything
    // but those classes at levels 2 and 3. So 611 is refused in field 1 at level 1 but taken in
    // field 3 at level 2. Level 0 checks nothing, and an empty account is accepted even at level
    // 3.
    struct {
        int field, level;
        const char* account;
        QString refusal;
    } cases[] = {{1, 1, "611", only67}, {2, 3, "7", only67}, {1, 0, "611", QString()},
                 {1, 1, "311", QString()}, {3, 2, "311", no67}, {4, 3, "911", no67},
                 {3, 2, "611", QString()}, {4, 0, "311", QString()}, {3, 3, "", QString()}};
    for (const auto& c : cases)
        EXPECT_EQ(AccountClassRefusal(c.field, c.level, QString::fromLatin1(c.account)), c.refusal)
            << c.field << ' ' << c.level << ' ' << c.account;
}

TEST(AssignmentCode, LevelsBlankThePairTheyDoNotCheck)
{
    TCode code = Code(1);
    PutText(code.fk3, 8, QStringLiteral("611"));
    PutText(code.fk4, 8, QStringLiteral("711"));
    ApplyCheckLevel(code, kCheckAll);
    EXPECT_EQ(GetText(code.fk3, 8), QStringLiteral("611"));
    // The same record goes through the levels in turn, so the blanking adds up: this step empties
    // fk3 and fk4, the next one fk1 and fk2. Returning to a wider level would not bring the
    // accounts back.
    ApplyCheckLevel(code, kCheckFirstPair);
    EXPECT_EQ(code.ellenor, 1);
    EXPECT_TRUE(GetText(code.fk3, 8).isEmpty());
    EXPECT_TRUE(GetText(code.fk4, 8).isEmpty());
    EXPECT_EQ(GetText(code.fk1, 8), QStringLiteral("311"));
    ApplyCheckLevel(code, kCheckSecondPair);
    EXPECT_TRUE(GetText(code.fk1, 8).isEmpty());
    EXPECT_TRUE(GetText(code.fk2, 8).isEmpty());
}

TEST(AssignmentCode, SwitchesAreStoredAsTheRecordKeepsThem)
{
    // The stock choice 0, 1, 2 is stored as 0, 1, -1. The negative and positive switches share
    // tiltott: both on gives 1, positive alone 2, neither 0. The zero switch has nullatil to
    // itself.
    struct {
        int stock;
        bool negative, zero, positive;
        int8_t keszlet;
        uint8_t tiltott, nullatil;
    } cases[] = {{2, true, false, true, -1, 1, 0}, {1, false, true, true, 1, 2, 1}, {0, false, false, false, 0, 0, 0}};
    for (const auto& c : cases) {
        TCode code = Code(1);
        StoreSwitches(code, c.stock, c.negative, c.zero, c.positive);
        EXPECT_EQ(code.keszlet, c.keszlet);
        EXPECT_EQ(code.tiltott, c.tiltott);
        EXPECT_EQ(code.nullatil, c.nullatil);
        EXPECT_EQ(StockIndex(code), c.stock) << "shown again as it was chosen";
    }
}

TEST(AssignmentCode, TaxParametersComeFromTheTextAndTheNumberInBrackets)
{
    // Of five lines two survive, because empty lines and lines without a bracketed number are
    // dropped. The text ends at the bar if there is one; without a bar the bracket stays in the
    // text, as in "Mentes [ 12 ]". Blanks around the number are ignored.
    const auto params = ParseTaxParams({QStringLiteral("  27%-os ÁFA | általános [1]"), QStringLiteral(""),
                                        QStringLiteral("Mentes [ 12 ]"), QStringLiteral("Szám nélkül"),
                                        QStringLiteral("   ")});
    ASSERT_EQ(params.size(), 2);
    EXPECT_EQ(params[0].Text, QStringLiteral("27%-os ÁFA"));
    EXPECT_EQ(params[0].Number, 1);
    EXPECT_EQ(params[1].Text, QStringLiteral("Mentes [ 12 ]"));
    EXPECT_EQ(params[1].Number, 12);
}

TEST_F(AssignmentCodesTest, AMissingTaxFileGivesNoChoicesAfterTheOpenError)
{
    EXPECT_TRUE(LoadTaxParams().isEmpty());
    EXPECT_TRUE(LastText().startsWith(QStringLiteral("Nyitás hiba"))) << LastText().toStdString();
    installation_.WriteFile(installation_.ProgramDir() + QStringLiteral("ado.tst"), "Egy [3]\r\n");
    ASSERT_EQ(LoadTaxParams().size(), 1) << "the file is found whatever the case of its name";
}

TEST_F(AssignmentCodesTest, ADuplicateAndAConcurrentChangeAreRefusedAndNothingIsWritten)
{
    TCode first = Code(10);
    ASSERT_TRUE(InsertCode(*man_.Mozgas(), first));
    EXPECT_TRUE(CodeExists(*man_.Mozgas(), 10));
    EXPECT_FALSE(CodeExists(*man_.Mozgas(), 11));
    // The snapshot is taken after the first insert, so it contains code 10 once and the refused
    // second insert must leave it equal.
    TStoreCopy before = Store();
    TCode again = Code(10);
    EXPECT_FALSE(InsertCode(*man_.Mozgas(), again));
    EXPECT_EQ(LastText(), QStringLiteral("Már rögzítve lett (10)"));
    EXPECT_EQ(Store(), before);

    TCode copy{};
    const uint16_t number = 10;
    // Reads code 10 by its two-byte key and keeps both its position and its contents. RewriteCode
    // later compares the stored record with this copy.
    const int32_t position = PositionOf(*man_.Mozgas(), &copy, sizeof copy, 0, &number, 2);
    {
        // A second handle plays another user. The block closes it before the next snapshot is
        // taken.
        TTopFile other(QStringLiteral("adat"), QStringLiteral("MOZGAS07.BDT"), 0, nullptr);
        TCode stored{};
        // The key is the 16-bit number 10 with its low byte first.
        uint8_t key[engine::kMaxKeyLength] = {10, 0};
        other.DataLen = sizeof stored;
        ASSERT_TRUE(other.btrv(engine::op::kGetEqual, &stored, 0, key));
        stored.arfajta = 4;
        ASSERT_TRUE(other.btrv(engine::op::kUpdate, &stored, 0, key));
    }
    // Taken again because the other handle's update is a legitimate change; only the refused
    // rewrite must leave no trace.
    before = Store();
    TCode changed = copy;
    // The name is changed here while the other handle changed arfajta. Although the two edits
    // touch different fields, the rewrite is refused, so the comparison is not limited to the
    // edited field.
    PutText(changed.nev, 40, QStringLiteral("Új név"));
    EXPECT_FALSE(RewriteCode(*man_.Mozgas(), position, copy, changed));
    EXPECT_EQ(LastText(), QStringLiteral("Már módosult"));
    EXPECT_EQ(Store(), before);
}

TEST_F(AssignmentCodesTest, TheListShowsValidCodesAndMarksUnsoundFirstAccounts)
{
    // 31 is added as a collector account and 999 is never added. A row is marked when either
    // account of the first pair is unsuitable: code 2 fails on its fk1, code 3 on its fk2.
    AddAccount("31", 0);
    AddAccount("311", 1);
    AddAccount("911", 1);
    TCode sound = Code(1, "311", "911");
    TCode collector = Code(2, "31", "911");
    TCode missing = Code(3, "311", "999");
    EXPECT_FALSE(MarkCodeRow(*man_.Szamla(), sound));
    EXPECT_TRUE(MarkCodeRow(*man_.Szamla(), collector));
    EXPECT_TRUE(MarkCodeRow(*man_.Szamla(), missing));
    // The validity flag is changed in memory only. An invalid code is shown just when the second
    // argument asks for it.
    sound.ervenyes = 0;
    EXPECT_FALSE(ShowCodeRow(sound, false));
    EXPECT_TRUE(ShowCodeRow(sound, true));
}

} // namespace
