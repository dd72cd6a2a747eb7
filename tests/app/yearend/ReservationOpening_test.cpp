// The reservations' carry-over into year 25 and its removal, over a company
// of 24 and 25: reservations "FO..." of article A (batch CH1) in warehouse
// R1 beside vouchers the selection must leave alone, and the new year's
// stock of A with its batch receipt.
#include "app/yearend/rules/ReservationOpening.h"

#include "base/core/TPrfStdDates.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/AKESZL.h"
#include "schema/records/BIZMIN.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/UGYFEL.h"
#include "tests/app/yearend/YearEndFixture.h"
#include "tests/kit/TestRecords.h"

#include <cstring>
#include <utility>

namespace yearendtest {
namespace {

using yearend::TReservationProgress;
using yearend::TReservationRun;

// The code of the stock movement in MOZGAS, which the items refer to. It is not the voucher type,
// although that is 12 here as well.
constexpr uint16_t kIssue = 12;
// Century, year, month and day in one byte each. The tests compare these four bytes directly with
// the date fields of a header.
constexpr PackedDate kNewYearsDay{20, 25, 1, 1};

// What a test may vary in a reservation. The defaults describe a live one that is to be carried,
// and a test sets the field that should rule it out. The values are given by position, so
// {"FO000001", 3, 12, 1, 1, 7, "CH1"} is quantity 3, type 12, status 1, qualification 1, tour 7
// and batch CH1; a new field belongs at the end.
struct TReservation {
    const char* number;
    float quantity;
    uint8_t type = 12;
    uint8_t stat = 1;
    uint8_t qualification = 1;
    int32_t tour = 0;
    const char* charge = "";
};

// Gives both years the same article, movement and partners, and the new year an opening stock, so
// that a carried note finds there what it refers to. The tests add vouchers with Reserve, run
// Carry or Remove and read the files back.
class ReservationOpeningTest : public YearEndTest {
protected:
    void SetUp() override
    {
        YearEndTest::SetUp();
        // Today is still in December 2024, so a carried note dated 2025.01.01 cannot have got its
        // date from the clock.
        TPrfStdDates::Today3 = Date3{24, 12, 30};
        TPrfStdDates::Today = PackedDate{20, 24, 12, 30};
        for (TTopMan* man : {&current_, &next_}) {
            auto article = Zero<schema::CTORZS_Record>();
            Text(article.ckod, 8, "A");
            Text(article.rkod, 6, "R1");
            Text(article.mee, 2, "db");
            article.kjel = 1;
            article.charge = 2;
            article.stat = 1;
            InsertRecord(man->Ctorzs(), article);
            auto movement = Zero<schema::MOZGAS_Record>();
            movement.kod = kIssue;
            // An issue lowers the stock, which is why carrying 3 and 4 takes the new year's 20
            // down to 13.
            movement.keszlet = -1;
            movement.ervenyes = 1;
            InsertRecord(man->Mozgas(), movement);
            // Both the warehouse R1 and the customer V1 are partner records and have to exist in
            // both years.
            for (const char* code : {"R1", "V1"}) {
                auto partner = Zero<schema::UGYFEL_Record>();
                Text(partner.kod, 6, code);
                Text(partner.nev, 40, code);
                partner.ervenyes = 1;
                InsertRecord(man->Ugyfel(), partner);
            }
        }
        // 20 in stock, 10 of them in batch CH1. The failing cases below go just beyond one or the
        // other of these figures.
        NewYearStock(20, 10);
    }

    // The new year's opening: the stock of A in R1 and its batch CH1.
    void NewYearStock(float quantity, double batch)
    {
        auto stock = Zero<schema::AKESZL_Record>();
        Text(stock.raktar, 6, "R1");
        Text(stock.cikk, 8, "A");
        stock.menny = quantity;
        InsertRecord(next_.Akeszl(), stock);
        auto receipt = Zero<schema::BIZMIN_Record>();
        receipt.btip = 13;
        Text(receipt.bszam, 8, "NY000001");
        // The voucher date in the key has three bytes, year, month and day, without the century
        // that the four-byte dates carry.
        receipt.bdatum[0] = 25, receipt.bdatum[1] = 1, receipt.bdatum[2] = 1;
        receipt.sor = 1;
        Text(receipt.charge, 15, "CH1");
        // 2 is the incoming direction; the batch row of a reservation has 1. The row has no header
        // or item of its own, so it does not turn up among the vouchers the tests read.
        receipt.irany = 2;
        Text(receipt.ckod, 8, "A");
        Text(receipt.raktar, 6, "R1");
        receipt.sarzstip = 2;
        receipt.menny = batch;
        InsertRecord(next_.Bizmin(), receipt);
    }

    // A one-item voucher of the year of man (24 by default: 24.11.05).
    void Reserve(TTopMan& man, const TReservation& r, PackedDate day = {20, 24, 11, 5})
    {
        auto header = Zero<schema::BIZFEJ_Record>();
        header.btip = r.type;
        Text(header.bszam, 8, r.number);
        header.bdatum[0] = day.Year, header.bdatum[1] = day.Month, header.bdatum[2] = day.Day;
        // These dates take the whole four-byte date, unlike the voucher date above.
        for (uint8_t* field : {header.kdatum, header.tdatum, header.edatum, header.fdatum})
            std::memcpy(field, &day, 4);
        Text(header.ugyf, 6, "V1");
        Text(header.kulso_rakt, 6, "");
        header.stat = r.stat;
        header.etip = r.qualification;
        header.tura = r.tour;
        header.tetdb = 1;
        InsertRecord(man.Bizfej(), header);
        auto item = Zero<schema::BIZTET_Record>();
        // Type (1 byte), number (8) and date (3) make up the first 12 bytes of header, item and
        // batch row alike. Copying them is what ties the rows to their voucher.
        std::memcpy(&item, &header, 12);
        item.sor = 1;
        item.kod = kIssue;
        Text(item.ckod, 8, "A");
        Text(item.me, 2, "db");
        Text(item.ugyf, 6, "V1");
        for (char* account : {item.fk1, item.fk2, item.fk3, item.fk4})
            Text(account, 8, "");
        Text(item.muszam, 12, "");
        item.menny = r.quantity;
        std::memcpy(item.tdatum, &day, 4);
        std::memcpy(item.kdatum, &day, 4);
        item.stat = r.stat;
        item.etip = r.qualification;
        item.tettip = 2;
        InsertRecord(man.Biztet(), item);
        // No batch named, so no batch row; the test of the first of January relies on this for its
        // second note.
        if (*r.charge == 0)
            return;
        auto batch = Zero<schema::BIZMIN_Record>();
        std::memcpy(&batch, &header, 12);
        batch.sor = 1;
        Text(batch.charge, 15, r.charge);
        batch.irany = 1;
        Text(batch.ckod, 8, "A");
        Text(batch.raktar, 6, "R1");
        batch.sarzstip = 2;
        batch.menny = r.quantity;
        InsertRecord(man.Bizmin(), batch);
    }

    // Settings under which the carry-over succeeds: the stock checks are not switched on here, and
    // nothing is asked of a user. A test that needs a stock check changes its own copy.
    static vouchers::TVoucherSettings Settings()
    {
        vouchers::TVoucherSettings settings;
        for (QByteArray& prefix : settings.bizazon)
            prefix = QByteArray(8, ' ');
        // The prefix numbering would number the carried notes itself.
        settings.bizazonmod = true;
        // The prefix for type 12 differs from both FO and FN. A note numbered from the settings
        // would therefore stand out against the expected FN numbers.
        settings.bizazon[12] = "XY      ";
        settings.userNumber = 1;
        settings.interactive = false;
        settings.bizmin = 1;
        // The bounds are those of the old year, although the notes are written into 2025.
        settings.yearStart = PackedDate{20, 24, 1, 1};
        settings.yearEnd = PackedDate{20, 24, 12, 31};
        return settings;
    }

    // Carries the FO notes of 24 into 2025 under the prefix FN, with the settings above unless a
    // test passes its own.
    TReservationRun Carry(const vouchers::TVoucherSettings& settings = Settings(),
                          const TReservationProgress& progress = {})
    {
        return yearend::CarryReservations(current_, next_, settings, "FO", "FN", 2025, progress);
    }

    TReservationRun Remove(const TReservationProgress& progress = {})
    {
        return yearend::RemoveCarriedReservations(current_, next_, "FN", 2025, progress);
    }

    // Looks the stock up by warehouse (6 bytes) and article (8 bytes). A missing record gives
    // -999, which no test expects, so it cannot pass for a real stock.
    float Stock(TTopMan& man)
    {
        schema::AKESZL_Record stock{};
        uint8_t key[engine::kMaxKeyLength] = {};
        Text(reinterpret_cast<char*>(key), 6, "R1");
        Text(reinterpret_cast<char*>(key) + 6, 8, "A");
        return man.Akeszl()->btrv(engine::op::kGetEqual, &stock, 0, key) ? stock.menny : -999;
    }

    // Collects the batch rows of one voucher. The key holds the voucher's 12 bytes and zeros after
    // them, so the search starts at its first row, and the loop ends at the first row whose 12
    // bytes differ.
    std::vector<schema::BIZMIN_Record> Batches(TTopMan& man, const schema::BIZFEJ_Record& header)
    {
        std::vector<schema::BIZMIN_Record> rows;
        uint8_t key[engine::kMaxKeyLength] = {};
        std::memcpy(key, &header, 12);
        schema::BIZMIN_Record row{};
        for (bool on = man.Bizmin()->btrv(engine::op::kGetGreaterOrEqual, &row, 0, key);
             on && std::memcmp(&row, &header, 12) == 0; on = man.Bizmin()->btrv(engine::op::kGetNext, &row, 0, key))
            rows.push_back(row);
        return rows;
    }
};

TEST_F(ReservationOpeningTest, LiveReservationsOfThePrefixGoIntoTheNewYearOnTheFirstOfJanuary)
{
    Reserve(current_, {"FO000001", 3, 12, 1, 1, 7, "CH1"});
    Reserve(current_, {"FO000002", 4, 12, 1, 1, 0});
    // Left alone: void, not a reservation, an incoming note, another prefix.
    Reserve(current_, {"FO000003", 1, 12, 0, 1});
    // Each of these differs from a live reservation in one respect: qualification 0 here, then
    // type 13, then the prefix FP. A selection that missed one of the conditions would carry a
    // third note.
    Reserve(current_, {"FO000004", 1, 12, 1, 0});
    Reserve(current_, {"FO000005", 1, 13, 1, 1});
    Reserve(current_, {"FP000001", 1, 12, 1, 1});
    std::vector<std::pair<int, QString>> steps;
    TReservationProgress progress;
    progress.step = [&steps](int percent, const QString& number) { steps.emplace_back(percent, number); };

    const TReservationRun run = Carry(Settings(), progress);

    EXPECT_TRUE(run.failure.isEmpty()) << run.failure.toStdString();
    EXPECT_EQ(run.done, 2);
    // Six headers in the file: the second one at 1 * 100 / 6.
    EXPECT_EQ(steps, (std::vector<std::pair<int, QString>>{{0, QStringLiteral("FO000001")},
                                                           {16, QStringLiteral("FO000002")}}));
    // The prefix F is wider than FN on purpose of the count: a note that had gone over under its
    // old FO number would be found too.
    const std::vector<TVoucher> carried = Vouchers(next_, "F");
    ASSERT_EQ(carried.size(), 2u);
    const struct {
        const char* number;
        const char* reference;
        float quantity;
        int32_t tour;
    } expected[] = {{"FN000001", "FO000001", 3, 7}, {"FN000002", "FO000002", 4, 0}};
    for (size_t i = 0; i < carried.size(); ++i) {
        const schema::BIZFEJ_Record& header = carried[i].header;
        EXPECT_EQ(Code(header.bszam, 8), QString::fromLatin1(expected[i].number));
        EXPECT_EQ(header.btip, 12);
        EXPECT_EQ(header.etip, 1);
        EXPECT_EQ(Code(header.hszam, 8), QString::fromLatin1(expected[i].reference));
        // The bytes are 20, 24, 11 and 5, the date of the old voucher. Together with the old
        // number in hszam they tell which reservation the new note came from.
        EXPECT_EQ(std::memcmp(header.hdatum, "\x14\x18\x0b\x05", 4), 0) << expected[i].number;
        const uint8_t day3[3] = {25, 1, 1};
        EXPECT_EQ(std::memcmp(header.bdatum, day3, 3), 0) << expected[i].number;
        for (const uint8_t* date : {header.kdatum, header.tdatum, header.edatum})
            EXPECT_EQ(std::memcmp(date, &kNewYearsDay, 4), 0) << expected[i].number;
        EXPECT_EQ(header.tura, expected[i].tour);
        ASSERT_EQ(carried[i].items.size(), 1u);
        EXPECT_FLOAT_EQ(carried[i].items[0].menny, expected[i].quantity);
    }
    const std::vector<schema::BIZMIN_Record> batches = Batches(next_, carried[0].header);
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(Code(batches[0].charge, 15), QStringLiteral("CH1"));
    EXPECT_EQ(batches[0].irany, 1);
    // The second note names no batch, and none may be made up for it.
    EXPECT_TRUE(Batches(next_, carried[1].header).empty());
    // 20 less 3 and 4.
    EXPECT_FLOAT_EQ(Stock(next_), 13);
    // The old ones stay, their tour number went over.
    const std::vector<TVoucher> old = Vouchers(current_, "FO00000");
    // The prefix takes in FO000001 to FO000005 and leaves FP000001 out.
    ASSERT_EQ(old.size(), 5u);
    // The tour number 7 is now in the new note, so the old one holds 0 while its status stays as
    // it was.
    EXPECT_EQ(old[0].header.tura, 0);
    EXPECT_EQ(old[0].header.stat, 1);
}

// Runs four cases over the same files. This works because a failed or stopped run must leave both
// years unchanged, so each case starts where the one before it did.
TEST_F(ReservationOpeningTest, AFailedSaveOrAStopLeavesBothYearsAsTheyWere)
{
    // The three quantities are chosen together: 3 + 8 = 11 is more than the 10 of batch CH1, and 3
    // + 18 = 21 is more than the stock of 20. The first note alone would fit, so the trouble comes
    // after it.
    Reserve(current_, {"FO000001", 3, 12, 1, 1, 7, "CH1"});
    Reserve(current_, {"FO000002", 18, 12, 1, 1, 0});
    Reserve(current_, {"FO000003", 8, 12, 1, 1, 0, "CH1"});
    const TStoreCopy before = CopyOfYears();
    vouchers::TVoucherSettings minusStop = Settings();
    minusStop.minKeszl = true;
    minusStop.minStop = true;
    // Warned only: the save goes through, the run may not.
    vouchers::TVoucherSettings minusWarning = Settings();
    minusWarning.minKeszl = true;
    int calls = 0;
    TReservationProgress stopAtSecond;
    // Says no the first time it is asked and yes the second. The counter is not reset, but a
    // single case uses it.
    stopAtSecond.stopped = [&calls] { return ++calls == 2; };
    // What a case sets and what it expects. The messages listed must be among those of the run,
    // which may have more; the failure text must match exactly, and is empty for a stop because a
    // stop is not a failure.
    const struct {
        const char* id;
        vouchers::TVoucherSettings settings;
        TReservationProgress progress;
        QString failure;
        QStringList messages;
        bool stopped;
    } cases[] = {
        // 3 + 8 of CH1, of which the new year holds 10.
        {"batch short", Settings(), {},
         QStringLiteral("Nem teljesültek a foglalások (Bizonylat: 12-FN000003-2025.01.01)"),
         {QStringLiteral("A foglalás nem teljesült (FN000003)")}, false},
        // 3 + 18 of the 20 in stock.
        {"minus stock", minusStop, {},
         QStringLiteral("Mínuszkészlet jelenléte miatt a foglalások nyitása nem folytatható"), {}, false},
        {"minus stock warned", minusWarning, {},
         QStringLiteral("Mínuszkészlet jelenléte miatt a foglalások nyitása nem folytatható"), {}, false},
        {"stopped", Settings(), stopAtSecond, QString(), {}, true},
    };
    for (const auto& c : cases) {
        const TReservationRun run = Carry(c.settings, c.progress);
        EXPECT_EQ(run.failure, c.failure) << c.id;
        EXPECT_EQ(run.stopped, c.stopped) << c.id;
        // Notes handled before the failure do not count, since they were taken back with the rest.
        EXPECT_EQ(run.done, 0) << c.id;
        for (const QString& message : c.messages)
            EXPECT_TRUE(run.messages.contains(message)) << c.id << ": " << run.messages.join(u'|').toStdString();
        EXPECT_TRUE(CopyOfYears() == before) << c.id;
    }
}

TEST_F(ReservationOpeningTest, TheRemovalTakesOnlyTheCarriedOnesOfTheFirstOfJanuaryBack)
{
    // Both notes have a tour number this time, so that its way back to the old year can be checked
    // on each.
    Reserve(current_, {"FO000001", 3, 12, 1, 1, 7, "CH1"});
    Reserve(current_, {"FO000002", 4, 12, 1, 1, 9});
    ASSERT_EQ(Carry().done, 2);
    // In the new year besides: one of February, one whose fulfilment is
    // another day, one whose old voucher is gone.
    Reserve(next_, {"FN000010", 1, 12, 1, 1}, PackedDate{20, 25, 2, 3});
    Reserve(next_, {"FN000011", 1, 12, 1, 1}, kNewYearsDay);
    {
        schema::BIZFEJ_Record header{};
        // The key is laid out like a voucher's first 12 bytes: type 12, the number in bytes 1 to
        // 8, then the date 25, 1, 1 without the century.
        uint8_t key[engine::kMaxKeyLength] = {12};
        std::memcpy(key + 1, "FN000011", 8);
        key[9] = 25, key[10] = 1, key[11] = 1;
        ASSERT_TRUE(next_.Bizfej()->btrv(engine::op::kGetEqual, &header, 0, key));
        // Byte 3 of the four-byte date is the day, so the fulfilment moves from the first to the
        // second of January while the voucher date stays.
        header.tdatum[3] = 2;
        ASSERT_TRUE(next_.Bizfej()->btrv(engine::op::kUpdate, &header, 0, key));
    }
    // This one has the right prefix and dates but refers to no old voucher. It is the case that
    // must be reported and kept.
    Reserve(next_, {"FN000012", 1, 12, 1, 1}, kNewYearsDay);

    const TReservationRun run = Remove();

    EXPECT_EQ(run.done, 2);
    // The list must hold this one message. FN000010 and FN000011 also refer to no old voucher, but
    // their dates rule them out first and they are passed over in silence.
    EXPECT_EQ(run.messages, QStringList{QStringLiteral("Hiba a rekord törlése közben (FN000012)")});
    std::vector<QString> left;
    for (const TVoucher& voucher : Vouchers(next_, "FN"))
        left.push_back(Code(voucher.header.bszam, 8));
    EXPECT_EQ(left, (std::vector<QString>{QStringLiteral("FN000010"), QStringLiteral("FN000011"),
                                          QStringLiteral("FN000012")}));
    // One item for each of the three vouchers left; those of the two removed notes must be gone
    // with their headers.
    EXPECT_EQ(next_.Biztet()->RecordCount(), 3);
    // Only the batch receipt of the opening is left of the batch rows.
    EXPECT_EQ(next_.Bizmin()->RecordCount(), 1);
    // The old year is as before the carry-over, the tour numbers back.
    const std::vector<TVoucher> old = Vouchers(current_, "FO");
    ASSERT_EQ(old.size(), 2u);
    EXPECT_EQ(old[0].header.tura, 7);
    EXPECT_EQ(old[1].header.tura, 9);
    // The stock is not taken back: the warning tells the user to rebuild it.
    EXPECT_FLOAT_EQ(Stock(next_), 13);
}

} // namespace
} // namespace yearendtest
