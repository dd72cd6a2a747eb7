// The rebuild of the currency copies over vouchers written by the voucher
// save: slots by currency record or rate, the rate kinds, the VAT rounding,
// updates in place, the stop between vouchers and the missing rate.
#include "app/ledger/currency/CurrencyCopy.h"
#include "app/ledger/currency/PlainYearFile.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/ALTFEJ.h"
#include "schema/records/ALTTET.h"
#include "tests/app/ledger/SavedVoucherFixture.h"


#include <cmath>
#include <cstring>
#include <map>
#include <string>

namespace {

using namespace savedvouchers;
namespace op = engine::op;

// Saves vouchers with settings_ and rebuilds their copies with copySettings_. The two are kept
// apart so that a test can change the currency list between the save and the rebuild, which is
// what makes existing copies stale. Messages of the run collect in told_.
class CurrencyCopyTest : public SavedVoucherTest {
protected:
    void SetUp() override
    {
        SavedVoucherTest::SetUp();
        for (const char* code : {"311", "454"})
            AddAccount(code, 2);
        // EUR: buying 300, selling 310 (middle 305); USD: 200 / 220 (210).
        AddRate("MNB", "EUR", "978", 2007, 1, 1, 0, 300, 310);
        AddRate("MNB", "USD", "840", 2007, 1, 1, 0, 200, 220);
        settings_.defaultBank = "MNB     ";
        copySettings_.defaultBank = "MNB     ";
        // Three blanks mean a slot without a currency, which the rebuild fills with 0. Each test
        // names only the slots it needs.
        copySettings_.altdev.fill(QByteArray("   "));
    }

    // The save writes its own copies while further currencies are set up.
    void SaveWithMirror(bool on)
    {
        // Cleared first, so that switching the mirror off leaves no currency behind from an
        // earlier call.
        settings_.altdev.fill(QByteArray("   "));
        if (on) {
            settings_.altdev[0] = "EUR";
            settings_.altdev[1] = "USD";
        }
    }

    // Runs one rebuild over the fixture's files and returns the result of Run, which is false
    // after a stop or a refused write. A given headerCopies takes the place of ALTFEJ only; the
    // item copies still go to the real file.
    bool Rebuild(std::function<bool()> stopped = {}, TTopFile* headerCopies = nullptr)
    {
        TCurrencyCopyFilesHolder files(man_);
        ledger::TCurrencyCopyFiles copyFiles = files.Files();
        ledger::TCurrencyCopy copy(copySettings_,
                                   {copyFiles.biztet, copyFiles.bizfej, copyFiles.bizdev, copyFiles.alttet,
                                    headerCopies ? *headerCopies : copyFiles.altfej, copyFiles.deviza});
        copy.Stopped = std::move(stopped);
        // Text and detail are joined with '|', so one prefix check can cover both the message and
        // the start of its detail.
        copy.Tell = [this](const QString& text, const QString& detail) { told_.push_back(text + u'|' + detail); };
        return copy.Run();
    }

    struct TCurrencyCopyFilesHolder {
        explicit TCurrencyCopyFilesHolder(TTopMan& man) : man_(man) {}
        ledger::TCurrencyCopyFiles Files()
        {
            return {*man_.Biztet(), *man_.Bizfej(), *man_.Bizdev(), *man_.Alttet(), *man_.Altfej(), man_.Deviza()};
        }
        TTopMan& man_;
    };

    // The copy of the item (type, number, date 07.month.day, line).
    std::optional<schema::ALTTET_Record> ItemCopy(uint8_t type, const char* number, int month, int day, int line)
    {
        schema::ALTTET_Record copy{};
        uint8_t key[255] = {type};
        Put(reinterpret_cast<char*>(key) + 1, 8, number);
        key[9] = 7;
        key[10] = uint8_t(month);
        key[11] = uint8_t(day);
        key[12] = uint8_t(line);
        TTopFile* file = man_.Alttet();
        // Btrieve takes the buffer length from DataLen and returns the record length in it, so it
        // is set before the call.
        file->DataLen = sizeof copy;
        // A missing copy gives nullopt, which a test can tell from a copy whose slots are all 0.
        if (!file->btrv(op::kGetEqual, &copy, 0, key))
            return std::nullopt;
        return copy;
    }

    // Every header copy's slots against the sum of its item copies' slots.
    void ExpectHeadersAgreeWithItems()
    {
        std::map<std::string, std::array<double, 10>> sums;
        TTopFile* items = man_.Alttet();
        schema::ALTTET_Record item{};
        uint8_t key[255] = {};
        items->DataLen = sizeof item;
        for (bool more = items->btrv(op::kGetFirst, &item, 0, key); more;
             more = items->btrv(op::kGetNext, &item, 0, key)) {
            // The first 12 bytes are type, number and date, the item key without its line number.
            // All items of one voucher therefore fall into the same sum.
            auto& sum = sums[std::string(reinterpret_cast<const char*>(&item), 12)];
            for (int j = 0; j < 10; ++j)
                sum[j] += item.ertek[j];
            items->DataLen = sizeof item;
        }
        TTopFile* headers = man_.Altfej();
        schema::ALTFEJ_Record header{};
        std::memset(key, 0, sizeof key);
        headers->DataLen = sizeof header;
        for (bool more = headers->btrv(op::kGetFirst, &header, 0, key); more;
             more = headers->btrv(op::kGetNext, &header, 0, key)) {
            // The header copy starts with the same 12 bytes. A header without item copies gets a
            // new sum of zeros here, so its slots must be 0 too.
            const auto& sum = sums[std::string(reinterpret_cast<const char*>(&header), 12)];
            for (int j = 0; j < 10; ++j)
                EXPECT_NEAR(header.ertek[j], sum[j], 1e-6)
                    << std::string(header.bszam, 8) << " slot " << j + 1;
            headers->DataLen = sizeof header;
        }
    }

    // Takes the raw contents of both copy files, so comparing two of these results shows a change
    // in any byte.
    TStoreCopy Copies()
    {
        return CopyOfCompanyTables(installation_, QStringLiteral("07"),
                                   {QStringLiteral("ALTTET.BDT"), QStringLiteral("ALTFEJ.BDT")});
    }

    ledger::TCurrencyCopySettings copySettings_;
    std::vector<QString> told_;
};

TEST_F(CurrencyCopyTest, SlotsFollowTheCurrencyRecordTheRateKindAndTheVatRounding)
{
    // With no currencies set up the save writes no copies, so the first rebuild below has to
    // insert them all.
    SaveWithMirror(false);
    Save(1, "V1", 3, 1, {{"311", "911", 30500, 100.0}});                     // EUR 100 of its own
    Save(1, "V2", 3, 2, {{"311", "911", 61000, 0.0}});                       // EUR record of 0
    Save(2, "S1", 3, 3, {{"911", "454", 62000}});                            // no currency record
    Save(0, "N1", 3, 4, {{"911", "454", 61000}});                            // type 0
    Save(1, "V3", 3, 5, {{"466", "311", 1001, 3.3, "áfa", 3}});              // VAT row in EUR
    struct TCase {
        const char* name;
        int altdevmod;
        uint8_t type;
        const char* number;
        int day;
        double eur; // slot 1
        double usd; // slot 2
    };
    // A slot is the home amount divided by the rate, unless the item has an own amount in that
    // currency. In mode 3 the 62000 of S1 becomes 62000 / 310 = 200 EUR. The VAT row V3 keeps its
    // own 3.3 in slot 1, while slot 2 is 1001 / 210 = 4.77, rounded to 5.
    const TCase cases[] = {
        {"own EUR amount kept, USD at the middle rate", 0, 1, "V1", 1, 100.0, 30500.0 / 210},
        {"EUR record of 0 converts", 0, 1, "V2", 2, 61000.0 / 305, 61000.0 / 210},
        {"mode 3: customer invoice at buying", 3, 1, "V2", 2, 61000.0 / 300, 61000.0 / 200},
        {"mode 3: supplier invoice at selling", 3, 2, "S1", 3, 62000.0 / 310, 62000.0 / 220},
        {"mode 3: type 0 at the middle rate", 3, 0, "N1", 4, 61000.0 / 305, 61000.0 / 210},
        {"mode 1: buying", 1, 2, "S1", 3, 62000.0 / 300, 62000.0 / 200},
        {"mode 7: the home amount", 7, 2, "S1", 3, 62000.0, 62000.0},
        // The VAT row's own currency (EUR, 0 decimals here) rounds every slot.
        {"VAT row rounded to its currency's decimals", 0, 1, "V3", 5, 3.3, std::round(1001.0 / 210)},
    };
    // The vouchers are saved once and each case rebuilds over the copies left by the one before.
    // The first pass inserts, the later ones update, so a slot not rewritten would show up as the
    // value of another mode.
    for (const TCase& c : cases) {
        copySettings_.altdev[0] = "EUR";
        copySettings_.altdev[1] = "USD";
        copySettings_.altdevmod = c.altdevmod;
        ASSERT_TRUE(Rebuild());
        const auto copy = ItemCopy(c.type, c.number, 3, c.day, 1);
        ASSERT_TRUE(copy.has_value()) << c.name;
        EXPECT_NEAR(copy->ertek[0], c.eur, 1e-9) << c.name;
        EXPECT_NEAR(copy->ertek[1], c.usd, 1e-9) << c.name;
        for (int j = 2; j < 10; ++j)
            EXPECT_EQ(copy->ertek[j], 0) << c.name << " slot " << j + 1;
    }
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(told_.empty()) << told_.front().toStdString();
    ExpectHeadersAgreeWithItems();
}

TEST_F(CurrencyCopyTest, WithoutCurrenciesEverySlotIsZeroAndMissingCopiesAreInserted)
{
    SaveWithMirror(false);
    // One item with a currency amount and one without: both must get a copy, and even the 100 of
    // the first has no slot to go to.
    Save(1, "V1", 3, 1, {{"311", "911", 30500, 100.0}, {"311", "911", 1000}});
    ASSERT_FALSE(ItemCopy(1, "V1", 3, 1, 1).has_value()) << "the save wrote no copy without currencies";
    ASSERT_TRUE(Rebuild());
    for (int line : {1, 2}) {
        const auto copy = ItemCopy(1, "V1", 3, 1, line);
        ASSERT_TRUE(copy.has_value());
        for (double slot : copy->ertek)
            EXPECT_EQ(slot, 0);
    }
    ExpectHeadersAgreeWithItems();
}

TEST_F(CurrencyCopyTest, ARebuildAfterSavesLeavesTheCopiesByteForByte)
{
    SaveWithMirror(true);
    // The same list in the same order as the save used; any other would change the slots and with
    // them the bytes.
    copySettings_.altdev[0] = "EUR";
    copySettings_.altdev[1] = "USD";
    Save(1, "V1", 3, 1, {{"311", "911", 30500, 100.0}, {"311", "911", 1000}});
    Save(7, "P1", 3, 9, {{"381", "311", 15250, 50.0}});
    Save(2, "S1", 3, 3, {{"911", "454", 62000}});
    const TStoreCopy saved = Copies();
    // Guards the comparison below, which two empty files would also pass.
    ASSERT_FALSE(saved.at(QStringLiteral("ALTTET.BDT")).empty());
    ASSERT_TRUE(Rebuild());
    EXPECT_EQ(Copies(), saved) << ChangedFiles(saved, Copies()).toStdString();
}

TEST_F(CurrencyCopyTest, StaleCopiesAreUpdatedInPlace)
{
    SaveWithMirror(true);
    Save(1, "V1", 3, 1, {{"311", "911", 30500, 100.0}});
    // The currency list changed after the save: USD first now.
    copySettings_.altdev[0] = "USD";
    // The save left 100 EUR in slot 1 and a USD amount in slot 2. The new list has USD in slot 1
    // and nothing in slot 2, so the first must become 30500 / 210 = 145.24 and the second must be
    // cleared.
    ASSERT_TRUE(Rebuild());
    const auto copy = ItemCopy(1, "V1", 3, 1, 1);
    ASSERT_TRUE(copy.has_value());
    EXPECT_NEAR(copy->ertek[0], 30500.0 / 210, 1e-9);
    EXPECT_EQ(copy->ertek[1], 0);
    // Still one record: the stale copy was overwritten and not joined by a second one.
    EXPECT_EQ(man_.Alttet()->RecordCount(), 1);
    ExpectHeadersAgreeWithItems();
}

TEST_F(CurrencyCopyTest, AStopLeavesEveryVoucherAgreeingWithItsItems)
{
    SaveWithMirror(true);
    for (int day = 1; day <= 6; ++day)
        Save(1, ("V" + std::to_string(day)).c_str(), 3, day, {{"311", "911", 1000.0 * day}, {"311", "911", 10}});
    copySettings_.altdev[0] = "USD";
    int asked = 0;
    // The question is put once before each voucher. Calls 1 to 3 answer false and let V1 to V3
    // through, call 4 answers true, so V4 to V6 are not touched and Run returns false.
    EXPECT_FALSE(Rebuild([&asked] { return ++asked > 3; }));
    // The first three vouchers are rebuilt, the others keep the save's copies.
    EXPECT_NEAR(ItemCopy(1, "V3", 3, 3, 1)->ertek[0], 3000.0 / 210, 1e-9);
    // Slot 1 still holds EUR here, 4000 / 305 = 13.11, as written by the save.
    EXPECT_NEAR(ItemCopy(1, "V4", 3, 4, 1)->ertek[0], 4000.0 / 305, 1e-9);
    // Holds for the rebuilt and the untouched vouchers alike, because a stop falls only between
    // vouchers and never between an item copy and its header.
    ExpectHeadersAgreeWithItems();
}

TEST_F(CurrencyCopyTest, AMissingRateIsToldOnceAndLeavesTheSlotZero)
{
    SaveWithMirror(false);
    Save(1, "V1", 3, 1, {{"311", "911", 30500}});
    Save(1, "V2", 3, 2, {{"311", "911", 1000}});
    copySettings_.altdev[0] = "CHF";
    copySettings_.altdev[1] = "EUR";
    // A missing rate does not fail the run; the remaining slots and vouchers are still worked
    // through.
    ASSERT_TRUE(Rebuild());
    // Both vouchers need the CHF rate, yet there is one message, dated by the first voucher that
    // missed it.
    ASSERT_EQ(told_.size(), 1u);
    EXPECT_TRUE(told_[0].startsWith(QStringLiteral("A valuta árfolyam hiányzik|CHF"))) << told_[0].toStdString();
    EXPECT_TRUE(told_[0].contains(QStringLiteral("2007.03.01"))) << told_[0].toStdString();
    for (const char* number : {"V1", "V2"}) {
        // The digit in the number is also the day of the voucher: V2 was saved on 03.02.
        const auto copy = ItemCopy(1, number, 3, number[1] - '0', 1);
        ASSERT_TRUE(copy.has_value());
        EXPECT_EQ(copy->ertek[0], 0) << "never the home amount";
        EXPECT_GT(copy->ertek[1], 0);
    }
}

// Header copies that cannot be written: the open transaction's item copies
// are rolled back with them, every voucher keeps its copies and the run ends
// at the first refusal.
TEST_F(CurrencyCopyTest, ARefusedWriteLeavesEveryVoucherAsItWasAndEndsTheRun)
{
    SaveWithMirror(true);
    for (int day = 1; day <= 3; ++day)
        Save(1, ("V" + std::to_string(day)).c_str(), 3, day, {{"311", "911", 1000.0 * day}});
    const TStoreCopy saved = Copies();
    copySettings_.altdev[0] = "USD";
    // Open mode -2 is Btrieve's read-only mode: ALTFEJ can be read, but writing a header copy is
    // refused.
    const auto readOnly = ledger::OpenPlainYearFile(man_, "ALTFEJ", -2);
    EXPECT_FALSE(Rebuild({}, readOnly.get()));
    // Three vouchers would be refused, so a single message shows that the run ended at the first.
    EXPECT_EQ(told_.size(), 1u);
    EXPECT_EQ(Copies(), saved) << ChangedFiles(saved, Copies()).toStdString();
}

} // namespace
