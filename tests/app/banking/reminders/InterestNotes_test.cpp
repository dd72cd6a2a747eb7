// The interest notes of a run over the demo company's records after a login,
// and the charging of a note: the invoices flagged, the interest invoice in
// its own series, nothing written when the interest article is missing.
#include "app/banking/reminders/rules/InterestNotes.h"
#include "app/vouchers/VoucherSettings.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "engine/btrcall.h"
#include "tests/app/banking/receivables/ReceivablesFixture.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/OtherWorkstation.h"

#include <cmath>

namespace {

using namespace reminders;
using namespace receivables_test;

// The test and the other workstation's body below both collect with these, so they arrive at the
// same note for K1. A fixed today keeps the interest of open invoices independent of the clock.
TInterestNoteParams PaidPerPartner()
{
    TInterestNoteParams params;
    params.handling = TInterestHandling::Paid;
    params.perPartner = true;
    params.threshold = 100;
    params.today = QDate(2007, 6, 30);
    params.decimals = 2;
    return params;
}

// Article and movement match the records SetUp creates; the fixture's TearDown puts the old values
// back.
void InterestSettings()
{
    Sysr().kamatcikk = "KAMAT";
    Sysr().kamatmkod = 54;
    Sysr().kamatbiz = "KAM";
}

// Another workstation makes the paid invoices' note and charges it with its
// interest invoice, on the logged-in company's folders.
const bool kOtherWorkstationCharges = otherworkstation::Register("interest-charged", [] {
    AnotherWorkstationOnTheLogin();
    InterestSettings();
    TMessageBoxAnswerer boxes;
    TTopMan man;
    const std::vector<TInterestNote> notes =
        CollectInterestNotes(man, ParseInterestRates(QStringLiteral("2007.01.01=5\r\n")), PaidPerPartner());
    uint8_t key[vouchers::kVoucherKeyLength];
    // 0 only when exactly one note came out and its charge succeeded; the size is tested first, so
    // notes[0] is not read from an empty list.
    return notes.size() == 1 && ChargeInterestNote(man, notes[0], {true, QDate(2007, 6, 30)}, key) ? 0 : 1;
});

// Every record of a file in key-0 order, as stored.
QByteArray Dump(TTopFile& file, int length)
{
    // An empty file gives an empty array. Two dumps are equal only if no record was added, removed
    // or changed between them, which is how the tests show that nothing was written.
    QByteArray all, record(length, 0);
    uint8_t key[engine::kMaxKeyLength] = {};
    file.DataLen = uint16_t(length);
    for (bool more = file.btrv(engine::op::kGetFirst, record.data(), 0, key); more;
         more = file.btrv(engine::op::kGetNext, record.data(), 0, key)) {
        all += record;
        // A Btrieve read takes the buffer size in this length and returns the record's length in
        // it, so it is set again before the next call.
        file.DataLen = uint16_t(length);
    }
    return all;
}

class InterestNotesTest : public ReceivablesTest {
protected:
    // With a table rate of 5 the yearly rate is 10 percent: K1 gives 100000 * 10 / 100 * 31 / 365
    // = 849.32. K2's open half runs 121 days from March 1 to June 30, hence 3315.07. K3 is paid on
    // its due date, March 1, so it has no day late.
    void SetUp() override
    {
        LoggedIn();
        // Sysr() outlives the test, so the values are kept before a test changes them.
        kept_ = {Sysr().kamatcikk, Sysr().kamatbiz, Sysr().kamatmkod};
        for (const char* account : {"311", "976"})
            Account(account);
        Movement(54, "311", "976");
        Article("KAMAT");
        Partner("C1", "Kamatos Vevő", 0x10);
        Partner("C2", "Másik Vevő", 0x10);
        rates_ = ParseInterestRates(QStringLiteral("2007.01.01=5\r\n"));
        // Paid 31 days late: 849.32.
        paid_ = Voucher(1, "K1", "C1", 2, 1, "311", "911", 100000, nullptr, "", nullptr, 0, 4, 3, 1);
        Voucher(7, "P1", "C1", 4, 1, "384", "311", 100000, &paid_);
        // Half paid 10 days late (273.97), half open to the end of June (3 315.07).
        partly_ = Voucher(1, "K2", "C1", 2, 1, "311", "911", 200000, nullptr, "", nullptr, 0, 4, 3, 1);
        Voucher(7, "P2", "C1", 3, 11, "384", "311", 100000, &partly_);
        // Paid in time: no interest at all.
        Voucher(7, "P3", "C2", 3, 1, "384", "311", 5000,
                &(inTime_ = Voucher(1, "K3", "C2", 2, 1, "311", "911", 5000, nullptr, "", nullptr, 0, 4, 3, 1)));
    }
    void TearDown() override
    {
        Sysr().kamatcikk = kept_.article;
        Sysr().kamatbiz = kept_.series;
        Sysr().kamatmkod = kept_.movement;
    }

    // The default threshold lies below K1's 849.32 and K2's 273.97, so it leaves neither out.
    std::vector<TInterestNote> Notes(TInterestHandling handling, bool perPartner, double threshold = 100)
    {
        TInterestNoteParams params;
        params.handling = handling;
        params.perPartner = perPartner;
        params.threshold = threshold;
        params.today = QDate(2007, 6, 30);
        params.decimals = 2;
        return CollectInterestNotes(man_, rates_, params);
    }
    // bszam is a fixed field of 8 characters filled up with spaces, hence the explicit length and
    // the trim.
    static QStringList Numbers(const TInterestNote& note)
    {
        QStringList numbers;
        for (const TInterestNoteRow& row : note.rows)
            numbers << QString::fromLatin1(row.invoice.bszam, 8).trimmed();
        return numbers;
    }

    struct {
        QByteArray article, series;
        uint16_t movement;
    } kept_;
    std::vector<TInterestRate> rates_;
    TMessageBoxAnswerer boxes_;
    THeader paid_, partly_, inTime_;
};

TEST_F(InterestNotesTest, WhichInvoicesTheHandlingsCharge)
{
    // The threshold is held against each invoice and not the note's sum: K1 and K2 together have
    // 849.32 + 273.97 = 1123.29, yet at 849.32 no note is expected. It must be exceeded, as 849.31
    // lets K1 through and 849.32 does not. K2's open 3315.07 counts only under Unpaid.
    const struct {
        TInterestHandling handling;
        bool perPartner;
        double threshold;
        std::vector<QStringList> notes;
    } cases[] = {
        {TInterestHandling::Paid, true, 100, {{"K1"}}},                 // the open K2 is not taken
        {TInterestHandling::PartlyPaid, true, 100, {{"K1", "K2"}}},     // one note for the partner
        {TInterestHandling::PartlyPaid, false, 100, {{"K1"}, {"K2"}}},  // a note per invoice
        {TInterestHandling::Unpaid, true, 100, {{"K2"}}},               // only what is open
        {TInterestHandling::PartlyPaid, true, 849.32, {}},              // not above the threshold
        {TInterestHandling::Paid, true, 849.31, {{"K1"}}},
        {TInterestHandling::Unpaid, false, 849.32, {{"K2"}}},
    };
    for (const auto& c : cases) {
        const std::vector<TInterestNote> notes = Notes(c.handling, c.perPartner, c.threshold);
        std::vector<QStringList> numbers;
        for (const TInterestNote& note : notes)
            numbers.push_back(Numbers(note));
        EXPECT_EQ(numbers, c.notes) << int(c.handling) << " " << c.perPartner << " " << c.threshold;
    }
    const std::vector<TInterestNote> paid = Notes(TInterestHandling::Paid, true);
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid[0].partner, u"C1");
    // Rounded to the 2 decimals of the params; the unrounded sum is 849.315 and a bit.
    EXPECT_DOUBLE_EQ(paid[0].total, 849.32);
    EXPECT_DOUBLE_EQ(paid[0].rows[0].base, 100000);
}

TEST_F(InterestNotesTest, ChargingFlagsTheInvoicesAndWritesTheInterestInvoiceInItsSeries)
{
    Sysr().kamatcikk = "KAMAT";
    Sysr().kamatmkod = 54;
    Sysr().kamatbiz = "KAM";
    // Taken before the charge: the interest invoice gets its number in the KAM series and must
    // leave this counter alone.
    const auto before = vouchers::TVoucherSettings::Current().bizazon;
    const std::vector<TInterestNote> notes = Notes(TInterestHandling::Paid, true);
    ASSERT_EQ(notes.size(), 1u);
    uint8_t key[vouchers::kVoucherKeyLength];
    ASSERT_TRUE(ChargeInterestNote(man_, notes[0], {true, QDate(2007, 6, 30)}, key))
        << (boxes_.Boxes().empty() ? std::string() : boxes_.LastBox().Text.toStdString());
    EXPECT_EQ(vouchers::TVoucherSettings::Current().bizazon, before) << "the shared numbering is never changed";

    THeader invoice = vouchers::ZeroHeader();
    // The engine gets a buffer of the longest key length, not the shorter key array, and the same
    // buffer serves the row read below.
    uint8_t read[engine::kMaxKeyLength] = {};
    std::memcpy(read, key, sizeof key);
    man_.Bizfej()->DataLen = sizeof invoice;
    ASSERT_TRUE(man_.Bizfej()->btrv(engine::op::kGetEqual, &invoice, 0, read));
    EXPECT_EQ(invoice.btip, 1);
    EXPECT_TRUE(QByteArray(invoice.bszam, 8).startsWith("KAM")) << QByteArray(invoice.bszam, 8).constData();
    EXPECT_EQ(QByteArray(invoice.ugyf, 6), QByteArray("C1    "));
    vouchers::TRow row{};
    // RowKeyOf wants an array of exactly kRowKeyLength bytes, so the larger buffer is cast; 1 asks
    // for the invoice's first row.
    vouchers::RowKeyOf(invoice, 1, reinterpret_cast<uint8_t(&)[vouchers::kRowKeyLength]>(read));
    man_.Biztet()->DataLen = sizeof row;
    ASSERT_TRUE(man_.Biztet()->btrv(engine::op::kGetEqual, &row, 0, read));
    EXPECT_DOUBLE_EQ(row.ertek, 849.32);
    EXPECT_EQ(QByteArray(row.ckod, 8), QByteArray("KAMAT   "));

    EXPECT_TRUE(Notes(TInterestHandling::Paid, true).empty()) << "a charged invoice is not charged again";
    // K1 now carries the flag, so the partner's partly paid note shrinks from K1 and K2 to K2.
    // at() throws on an empty list where [] would be undefined.
    EXPECT_EQ(Numbers(Notes(TInterestHandling::PartlyPaid, true).at(0)), QStringList{"K2"});
}

TEST_F(InterestNotesTest, ANoteAnotherWorkstationChargedAfterItWasMadeIsRefusedAndNamed)
{
    InterestSettings();
    // The note has to be made before the other workstation runs: it then still lists K1 as free
    // while the stored header is already flagged.
    const std::vector<TInterestNote> notes = CollectInterestNotes(man_, rates_, PaidPerPartner());
    ASSERT_EQ(notes.size(), 1u);
    ASSERT_EQ(otherworkstation::Run("interest-charged"), 0);
    // Dumped after the other workstation's charge, so that its interest invoice is part of the
    // expected state and only a write by this one would differ.
    const QByteArray headers = Dump(*man_.Bizfej(), sizeof(THeader));
    uint8_t key[vouchers::kVoucherKeyLength];
    try {
        ChargeInterestNote(man_, notes[0], {true, QDate(2007, 6, 30)}, key);
        ADD_FAILURE() << "K1's interest was charged twice";
    } catch (const EBorvikaException& error) {
        EXPECT_EQ(error.Message(), u"Közben másik munkaállomás feldolgozta, kimaradt: K1");
    }
    EXPECT_EQ(Dump(*man_.Bizfej(), sizeof(THeader)), headers) << "one interest invoice, the other workstation's";
}

TEST_F(InterestNotesTest, WithoutTheInterestArticleNothingIsWritten)
{
    Sysr().kamatcikk = "NINCSILY";
    Sysr().kamatmkod = 54;
    // Collecting does not need the article, so the note exists and the refusal can only come from
    // the charge.
    const std::vector<TInterestNote> notes = Notes(TInterestHandling::Paid, true);
    ASSERT_EQ(notes.size(), 1u);
    const QByteArray headers = Dump(*man_.Bizfej(), sizeof(THeader));
    const QByteArray rows = Dump(*man_.Biztet(), sizeof(vouchers::TRow));
    uint8_t key[vouchers::kVoucherKeyLength];
    try {
        ChargeInterestNote(man_, notes[0], {true, QDate(2007, 6, 30)}, key);
        ADD_FAILURE() << "charged without the article";
    } catch (const EBorvikaException& error) {
        EXPECT_EQ(error.Message(), u"Kamat cikk nem létezik system.ini [Kesedelmi kamat].kamatmkod");
    }
    EXPECT_EQ(Dump(*man_.Bizfej(), sizeof(THeader)), headers) << "the flags are not set either";
    EXPECT_EQ(Dump(*man_.Biztet(), sizeof(vouchers::TRow)), rows);
    // K1 is still unflagged, so a later run can take it up again.
    EXPECT_EQ(Notes(TInterestHandling::Paid, true).size(), 1u);
}

} // namespace
