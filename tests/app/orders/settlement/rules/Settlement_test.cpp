/*
 * Checks how a supplier's invoice is settled against the delivery notes it covers. CandidateNotes
 * offers the open notes, Gather merges their lines by article, and PostSettlement books the result
 * as a type-0 voucher with the number of the invoice and moves the statuses of invoice and notes.
 * ReverseSettlement takes that voucher away and puts the statuses back. The steps share the tables
 * behind man_, while header copies held by a test keep their old status, so results are read again
 * from the store. The settlement code has to be read before anything can be posted.
 */
#include "app/orders/settlement/rules/Settlement.h"

#include "app/vouchers/TTetelSave.h"
#include "base/settings/Tert.h"
#include "engine/btrcall.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "tests/app/vouchers/VoucherFixture.h"
#include "tests/kit/OtherWorkstation.h"
#include "tests/kit/TestRecords.h"

#include <cstring>

using namespace vouchertest;
using namespace settlement;
using vouchers::SetText;

namespace {

// The kod of the MOZGAS record that SetUp stores, from which the two settlement accounts are read.
constexpr uint16_t kSettleCode = 50;
constexpr const char* kGoods = "261";
constexpr const char* kClearing = "4541";
constexpr const char* kSupplier = "VEVO02";

// Rows with tettip 3 are left out of both the invoice amount and the gathered quantities and
// values; the default 2 is counted.
struct TNoteLine {
    const char* article;
    float quantity;
    double value;
    uint8_t tettip = 2;
};

// The fixture's voucher settings with the blank type-0 mask the window
// gives its saver.
struct TFixtureSettings : VoucherTest {
    // Deriving from VoucherTest gives the workstation function below, which is no test of a
    // fixture, a way to the same settings.
    static vouchers::TVoucherSettings Blanks()
    {
        auto settings = Settings();
        // Index 0 belongs to type 0, the type of a settlement voucher. The tests compare this mask
        // after a posting and after a refusal, so PostSettlement must leave it as it found it.
        settings.bizazon[0] = "LK######";
        return settings;
    }
};

// Another workstation settles the supplier's unsettled notes against SZ12.
const bool kOtherWorkstationSettles = otherworkstation::Register("notes-settled", [] {
    // The working day is set in both date forms, without the century and with it: 15 March 2007.
    TPrfStdDates::Today3 = Date3{7, 3, 15};
    TPrfStdDates::Today = PackedDate{20, 7, 3, 15};
    TMessageBoxAnswerer boxes;
    TTopMan man;
    TSettlementCode code;
    // The return value tells the steps apart: 1 for the settlement code, 2 for the invoice, 3 for
    // the posting, and 0 when the notes were settled.
    if (!ReadSettlementCode(man.Mozgas(), kSettleCode, code).isEmpty())
        return 1;
    THeader invoice{};
    // The key is the type byte, the number filled with blanks to eight characters, and the date
    // without century. An equal read needs the exact bytes, so they must agree with the SZ12
    // voucher of the test, type 2 of 12 March 2007.
    uint8_t key[255] = {2};
    std::memcpy(key + 1, "SZ12    ", 8);
    key[9] = 7, key[10] = 3, key[11] = 12;
    if (!man.Bizfej()->btrv(engine::op::kGetEqual, &invoice, 0, key))
        return 2;
    // The notes are listed afresh from the tables, so whatever is open for this supplier at that
    // moment gets settled here.
    const std::vector<THeader> notes = CandidateNotes(man, invoice);
    vouchers::TTetelSave saver(TFixtureSettings::Blanks());
    saver.BindTables(&man);
    saver.ShowMessages = false;
    return PostSettlement(saver, man, invoice, notes, code, Gather(man, notes, false).rows, 3).result
                   == TPostResult::Posted
               ? 0
               : 3;
});

class SettlementTest : public VoucherTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first, since the tables and records below are added to what it
        // sets up.
        VoucherTest::SetUp();
        CreateCompanyTables(installation_, QStringLiteral("07"), {QStringLiteral("SZALIT.BDT")});
        for (const char* account : {kGoods, kClearing})
            AddAccount(account);
        auto movement = Zero<schema::MOZGAS_Record>();
        movement.kod = kSettleCode;
        SetText(movement.fk1, kGoods);
        SetText(movement.fk2, kClearing);
        movement.ervenyes = 1;
        InsertRecord(man_.Mozgas(), movement);
        // The codes sort ALMA before BARACK, but the names sort "Aprikóz" before "Zöld alma". The
        // two orders that Gather offers therefore give different first rows.
        AddArticle("ALMA", "Zöld alma");
        AddArticle("BARACK", "Aprikóz");
        // Comes last because it reads the movement record stored above. A fatal failure in SetUp
        // keeps the test body from running with an empty code_.
        ASSERT_TRUE(ReadSettlementCode(man_.Mozgas(), kSettleCode, code_).isEmpty());
    }
    void AddArticle(const char* code, const char* name)
    {
        auto article = Zero<schema::CTORZS_Record>();
        SetText(article.ckod, code);
        SetText(article.cnev, name);
        SetText(article.mee, "kg");
        InsertRecord(man_.Ctorzs(), article);
    }
    // A stored voucher with its rows; lines of an invoice go on the clearing
    // account.
    THeader Voucher(uint8_t type, const char* number, uint8_t day, uint8_t stat,
                    const std::vector<TNoteLine>& lines, uint8_t etip = 0, const THeader* refersTo = nullptr)
    {
        // The type, number and date given here form the key by which rows, references and later
        // reads find the voucher.
        auto header = Zero<THeader>();
        header.btip = type;
        SetText(header.bszam, number);
        // bdatum holds year, month and day, kdatum has the century in front: day 5 becomes {7, 3,
        // 5} and {20, 7, 3, 5}.
        header.bdatum[0] = 7, header.bdatum[1] = 3, header.bdatum[2] = day;
        header.kdatum[0] = 20, header.kdatum[1] = 7, header.kdatum[2] = 3, header.kdatum[3] = day;
        header.stat = stat;
        header.etip = etip;
        header.tetdb = uint8_t(lines.size());
        SetText(header.ugyf, kSupplier);
        SetText(header.kulso_rakt, "");
        // The reference consists of type, number and date, so it can tell two invoices with the
        // same number apart. hdatum carries the century that bdatum lacks, which is why 20 goes in
        // first and the three bytes move up by one.
        if (refersTo) {
            header.htip = refersTo->btip;
            std::memcpy(header.hszam, refersTo->bszam, 8);
            header.hdatum[0] = 20;
            std::memcpy(header.hdatum + 1, refersTo->bdatum, 3);
        }
        InsertRecord(man_.Bizfej(), header);
        uint8_t line = 0;
        for (const TNoteLine& l : lines) {
            auto row = Zero<vouchers::TRow>();
            std::memcpy(&row, &header, vouchers::kVoucherKeyLength);
            row.sor = ++line;
            SetText(row.ckod, l.article);
            row.menny = l.quantity;
            row.ertek = l.value;
            SetText(row.me, "kg");
            row.tettip = l.tettip;
            // Incoming notes are booked on the goods account, other types on the clearing account,
            // the one AmountToSettle is asked to add up.
            SetText(row.fk1, type == kDeliveryNoteIn ? kGoods : kClearing);
            SetText(row.fk2, "454");
            InsertRecord(man_.Biztet(), row);
        }
        return header;
    }
    // Reads the stored header again by the key part of the given one. Posting and reversing change
    // the record in the table, not the copy a test holds, so a status has to be checked through
    // here. A missing record fails the test but does not stop it.
    THeader Read(const THeader& key)
    {
        THeader stored{};
        uint8_t buffer[255] = {};
        std::memcpy(buffer, &key, vouchers::kVoucherKeyLength);
        EXPECT_TRUE(man_.Bizfej()->btrv(engine::op::kGetEqual, &stored, 0, buffer));
        return stored;
    }
    static vouchers::TVoucherSettings Blanks() { return TFixtureSettings::Blanks(); }

    TSettlementCode code_;
};

// The four pairs must map both ways, because a reversal finds the earlier status from the settled
// one alone. Other values pass through unchanged, and so does a status that is already open.
TEST(SettlementStatus, SettlingAndReversingMapOnlyTheirFourValues)
{
    const std::vector<std::pair<int, int>> cases = {{1, 2}, {3, 6}, {11, 12}, {13, 16}};
    for (const auto& [open, settled] : cases) {
        EXPECT_EQ(SettledStatus(open), settled) << open;
        EXPECT_EQ(UnsettledStatus(settled), open) << settled;
    }
    for (int other : {0, 4, 5, 7, 14})
        EXPECT_EQ(SettledStatus(other), other) << other;
    EXPECT_EQ(UnsettledStatus(1), 1);
}

TEST(SettlementTotals, AgreeWithinLessThanACent)
{
    // A difference of 0.005 agrees, while a full cent, 1000.01 against 1000.00, does not. The
    // first case shows that a sum slightly below the amount is accepted as well.
    const struct {
        double rows, amount;
        bool agree;
    } cases[] = {{999.995, 1000.00, true}, {999.98, 1000.00, false}, {1000.01, 1000.00, false},
                 {1000.004, 1000.00, true}, {0, 0, true}};
    for (const auto& c : cases)
        EXPECT_EQ(TotalsAgree(c.rows, c.amount), c.agree) << c.rows << " " << c.amount;
}

TEST_F(SettlementTest, AMissingOrInvalidSettlementCodeIsReported)
{
    TSettlementCode code;
    EXPECT_EQ(ReadSettlementCode(man_.Mozgas(), 99, code),
              QStringLiteral("A(z) \"ERT.INI\" állomány\r\n\"szlevlikv\" paramétere nincs helyesen beállítva!"));
    // This record exists but has nothing except its code, so the report differs from that of code
    // 99, which has no record.
    auto movement = Zero<schema::MOZGAS_Record>();
    movement.kod = 51;
    InsertRecord(man_.Mozgas(), movement);
    EXPECT_EQ(ReadSettlementCode(man_.Mozgas(), 51, code), QStringLiteral("Érvénytelen 51"));
    EXPECT_EQ(code_.clearing, QByteArray("4541    "));
}

TEST_F(SettlementTest, CreditNotesChangeTheAmountByTheirType)
{
    // The third row, with tettip 3, stays out of the amount: 800 + 200 = 1000. J1 of type 4 takes
    // off 80 and J2 of type 2 adds 30, which leaves 950.
    const THeader invoice = Voucher(2, "SZ1", 10, 1, {{"ALMA", 10, 800}, {"BARACK", 5, 200}, {"ALMA", 0, 270, 3}});
    Voucher(4, "J1", 11, 1, {{"ALMA", 1, 80}}, kCreditNote, &invoice);
    Voucher(2, "J2", 12, 1, {{"ALMA", 1, 30}}, kCreditNote, &invoice);
    Voucher(4, "J3", 12, 0, {{"ALMA", 1, 500}}, kCreditNote, &invoice);   // void
    Voucher(4, "J4", 12, 1, {{"ALMA", 1, 500}}, 0, &invoice);             // no credit note
    EXPECT_DOUBLE_EQ(AmountToSettle(man_, Ert(), invoice, code_.clearing).amount, 1000 - 80 + 30);
}

TEST_F(SettlementTest, GatheringGivesOneRowPerArticleLessItsReturns)
{
    const THeader first = Voucher(13, "N1", 5, 1, {{"BARACK", 2, 100}, {"ALMA", 1, 10}, {"ALMA", 0, 9, 3}});
    const THeader second = Voucher(13, "N2", 3, 13, {{"ALMA", 2, 20}, {"ALMA", 3, 30}});
    // The return is not handed to Gather, which finds it in the tables by its reference to N1. It
    // lowers ALMA by 1 and by 5 in value. CIKK1 is on no gathered note, so it gives no row.
    Voucher(13, "R1", 6, 1, {{"ALMA", 1, 5}, {"CIKK1", 9, 90}}, kCreditNote, &first);
    const TGathering byCode = Gather(man_, {first, second}, false);
    ASSERT_EQ(byCode.rows.size(), 2u);
    EXPECT_EQ(byCode.rows[0].article.trimmed(), "ALMA");
    // The three ALMA lines of the two notes are counted; the return line is not.
    EXPECT_EQ(byCode.rows[0].lines, 3);
    EXPECT_FLOAT_EQ(byCode.rows[0].quantity, 1 + 2 + 3 - 1);
    EXPECT_DOUBLE_EQ(byCode.rows[0].value, 10 + 20 + 30 - 5);
    EXPECT_EQ(byCode.rows[1].lines, 1);
    // The date comes from N2 of 3 March, although N1 is given first.
    EXPECT_EQ(byCode.earliest, (TDate3{7, 3, 3}));
    EXPECT_DOUBLE_EQ(RowsTotal(byCode.rows), 155);

    const TGathering byName = Gather(man_, {first, second}, true);
    EXPECT_EQ(byName.rows[0].article.trimmed(), "BARACK");  // "Aprikóz"
}

// Both SZ7 invoices have the same number and date, so only the type in the reference separates
// them. MAS refers to SZ8 but has another number, and that is not enough either.
TEST_F(SettlementTest, OnlyASettlementOfTheSameNumberThatRefersToTheInvoiceSettlesIt)
{
    const THeader invoice2 = Voucher(2, "SZ7", 10, 1, {{"ALMA", 1, 10}});
    const THeader invoice8 = Voucher(8, "SZ7", 10, 1, {{"ALMA", 1, 10}});
    Voucher(0, "SZ7", 11, 2, {{"ALMA", 1, 10}}, 0, &invoice2);
    EXPECT_TRUE(IsSettled(man_.Bizfej(), invoice2));
    EXPECT_FALSE(IsSettled(man_.Bizfej(), invoice8));
    const THeader other = Voucher(2, "SZ8", 10, 1, {{"ALMA", 1, 10}});
    Voucher(0, "MAS", 11, 2, {{"ALMA", 1, 10}}, 0, &other);
    EXPECT_FALSE(IsSettled(man_.Bizfej(), other));
}

// Statuses 1 and 13 are the open ones. N2 is already settled, and N4 is a credit note and is not
// offered despite its status 1.
TEST_F(SettlementTest, NotesOfferedAreThePartnersUnsettledOnes)
{
    const THeader invoice = Voucher(2, "SZ1", 10, 1, {{"ALMA", 1, 10}});
    Voucher(13, "N1", 5, 1, {{"ALMA", 1, 10}});
    Voucher(13, "N2", 5, 2, {{"ALMA", 1, 10}});
    Voucher(13, "N3", 5, 13, {{"ALMA", 1, 10}});
    Voucher(13, "N4", 5, 1, {{"ALMA", 1, 10}}, kCreditNote);
    std::vector<QByteArray> numbers;
    for (const THeader& note : CandidateNotes(man_, invoice))
        numbers.push_back(QByteArray(note.bszam, 8).trimmed());
    EXPECT_EQ(numbers, (std::vector<QByteArray>{"N1", "N3"}));
}

// The invoice and its notes agree: 60 + 100 on one side, 10 + 100 + 50 on the other, 160 each. The
// notes start from statuses 1 and 13, so two different mappings are exercised by one posting.
class SettlementPostingTest : public SettlementTest {
protected:
    void SetUp() override
    {
        SettlementTest::SetUp();
        invoice_ = Voucher(2, "SZ11", 10, 11, {{"ALMA", 6, 60}, {"BARACK", 2, 100}});
        notes_ = {Voucher(13, "N1", 8, 1, {{"ALMA", 1, 10}, {"BARACK", 2, 100}}),
                  Voucher(13, "N13", 4, 13, {{"ALMA", 5, 50}})};
        // Gather reads the rows from the tables, so the notes must have been stored before it
        // runs.
        gathering_ = Gather(man_, notes_, false);
        saver_.BindTables(&man_);
        saver_.ShowMessages = false;
    }
    TStoreCopy Store() { return CopyOfStore(); }

    THeader invoice_;
    std::vector<THeader> notes_;
    TGathering gathering_;
    // The saver keeps a pointer to man_. As man_ belongs to a base fixture, it outlives this
    // member.
    vouchers::TTetelSave saver_{Blanks()};
};

TEST_F(SettlementPostingTest, PostingThenReversingRestoresEveryStatusAndBalance)
{
    // Taken after SetUp has stored the vouchers, so the later comparison covers only what posting,
    // changing and reversing do.
    const TStoreCopy before = Store();
    const TPosting posting = PostSettlement(saver_, man_, invoice_, notes_, code_, gathering_.rows, 3);
    ASSERT_EQ(posting.result, TPostResult::Posted) << posting.message.toStdString();
    EXPECT_EQ(saver_.Settings.bizazon[0], QByteArray("LK######"));
    EXPECT_EQ(Read(invoice_).stat, 12);
    EXPECT_EQ(Read(notes_[0]).stat, 2);
    EXPECT_EQ(Read(notes_[1]).stat, 16);
    EXPECT_EQ(QByteArray(Read(notes_[1]).hszam, 8), QByteArray("SZ11    "));
    const THeader settlement = posting.settlement;
    EXPECT_EQ(QByteArray(settlement.bszam, 8), QByteArray("SZ11    "));
    // The voucher's own number and its reference are the same. IsSettled and ListSettled recognise
    // a settlement by this.
    EXPECT_EQ(QByteArray(settlement.hszam, 8), QByteArray("SZ11    "));
    EXPECT_EQ(settlement.stat, kSettledStat);
    // The settlement takes the date of the earliest note, N13 of 4 March, not that of the invoice.
    EXPECT_EQ((TDate3{settlement.bdatum[0], settlement.bdatum[1], settlement.bdatum[2]}), (TDate3{7, 3, 4}));
    // The amount raises one balance and lowers the other, so their difference is twice 160.
    EXPECT_DOUBLE_EQ(AccountBalance(kGoods) - AccountBalance(kClearing), 2 * 160.0);
    EXPECT_TRUE(IsSettled(man_.Bizfej(), invoice_));
    EXPECT_TRUE(CandidateNotes(man_, invoice_).empty());

    std::vector<TGatheredRow> rows = SettlementRows(man_, settlement);
    ASSERT_EQ(rows.size(), 2u);
    // The first row is ALMA with 60. Raising it to 70 makes the total 70 + 100 = 170, and the
    // balances must follow the change rather than add a second booking.
    rows[0].value = 70;
    QString message;
    ASSERT_TRUE(ChangeSettlement(saver_, man_, settlement, rows, message)) << message.toStdString();
    EXPECT_DOUBLE_EQ(AccountBalance(kGoods) - AccountBalance(kClearing), 2 * 170.0);
    EXPECT_DOUBLE_EQ(Read(settlement).ertek, 170);

    ASSERT_TRUE(ReverseSettlement(saver_, man_, settlement, message)) << message.toStdString();
    const TStoreCopy after = Store();
    // The account file must return to exactly its earlier content, while the voucher rows are
    // compared by size.
    EXPECT_EQ(after.at(QStringLiteral("SZAMLA.BDT")), before.at(QStringLiteral("SZAMLA.BDT")));
    EXPECT_EQ(Read(invoice_).stat, 11);
    EXPECT_EQ(Read(notes_[0]).stat, 1);
    EXPECT_EQ(Read(notes_[1]).stat, 13);
    EXPECT_FALSE(IsSettled(man_.Bizfej(), invoice_));
    EXPECT_EQ(after.at(QStringLiteral("BIZTET.BDT")).size(), before.at(QStringLiteral("BIZTET.BDT")).size());

    // Settled again under the same key.
    EXPECT_EQ(PostSettlement(saver_, man_, invoice_, notes_, code_, gathering_.rows, 3).result, TPostResult::Posted);
}

TEST_F(SettlementPostingTest, NotesAnotherWorkstationSettledAfterTheListRefuseThePostingAndAreNamed)
{
    // Its key and amount suit the function registered above, which looks for SZ12 of 12 March and
    // settles the same two notes against it.
    const THeader other = Voucher(2, "SZ12", 12, 11, {{"ALMA", 6, 60}, {"BARACK", 2, 100}});
    ASSERT_EQ(CandidateNotes(man_, invoice_).size(), notes_.size());
    ASSERT_EQ(otherworkstation::Run("notes-settled"), 0);
    ASSERT_TRUE(IsSettled(man_.Bizfej(), other));
    // Copied after the other workstation has finished, so its posting does not count as a change
    // made by the refused one.
    const TStoreCopy before = Store();

    const TPosting posting = PostSettlement(saver_, man_, invoice_, notes_, code_, gathering_.rows, 3);
    // Refused is the answer when the tables stand in the way, by notes already settled or a key
    // already in use. Failed answers input that could not be posted at all, such as no notes or
    // too many rows.
    EXPECT_EQ(posting.result, TPostResult::Refused);
    EXPECT_EQ(posting.message, QStringLiteral("Közben másik munkaállomás feldolgozta, kimaradt: N1, N13"));
    EXPECT_EQ(Store(), before) << "the notes are settled once, against SZ12";
    EXPECT_FALSE(IsSettled(man_.Bizfej(), invoice_));
}

TEST_F(SettlementPostingTest, ARefusedPostingLeavesEveryTableAndTheMask)
{
    // The key would be type 0, SZ11 and 4 March, the date of the earliest note.
    Voucher(0, "SZ11", 4, 2, {{"ALMA", 1, 1}});  // the settlement's key is taken
    const TStoreCopy before = Store();
    const TPosting posting = PostSettlement(saver_, man_, invoice_, notes_, code_, gathering_.rows, 3);
    EXPECT_EQ(posting.result, TPostResult::Refused);
    EXPECT_EQ(ChangedFiles(before, Store()), QString());
    EXPECT_EQ(saver_.Settings.bizazon[0], QByteArray("LK######"));
}

TEST_F(SettlementPostingTest, PostingWithoutANoteIsRefusedWithAMessage)
{
    const TStoreCopy before = Store();
    const TPosting posting = PostSettlement(saver_, man_, invoice_, {}, code_, gathering_.rows, 3);
    EXPECT_EQ(posting.result, TPostResult::Failed);
    EXPECT_EQ(posting.message, QStringLiteral("Nincs kijelölt szállítólevél"));
    EXPECT_EQ(ChangedFiles(before, Store()), QString());
}

// One settlement voucher holds at most 255 rows: more gathered articles are
// refused whole rather than settled in part.
TEST_F(SettlementPostingTest, MoreRowsThanOneVoucherHoldsAreRefusedWhole)
{
    std::vector<TGatheredRow> rows(256, gathering_.rows.front());
    // Each copy gets its own article code, "0" to "255" filled with blanks, so the 256 rows are
    // 256 different articles.
    for (size_t n = 0; n < rows.size(); ++n)
        rows[n].article = QByteArray::number(qulonglong(n)).leftJustified(8, ' ');
    // The limit itself is still allowed: 255 rows pass and 256 do not.
    EXPECT_EQ(RowLimitFailure(255), QString());
    const TStoreCopy before = Store();
    const TPosting posting = PostSettlement(saver_, man_, invoice_, notes_, code_, rows, 3);
    EXPECT_EQ(posting.result, TPostResult::Failed);
    EXPECT_EQ(posting.message, QStringLiteral("Egy bizonylaton legfeljebb 255 tétel lehet (256)"));
    EXPECT_EQ(ChangedFiles(before, Store()), QString());
}

TEST_F(SettlementPostingTest, ReversingRemovesOnlyTheSelectedSettlement)
{
    const THeader other = Voucher(2, "SZ12", 10, 1, {{"ALMA", 1, 10}});
    const THeader otherNote = Voucher(13, "N5", 8, 1, {{"ALMA", 1, 10}});
    const TGathering otherRows = Gather(man_, {otherNote}, false);
    ASSERT_EQ(PostSettlement(saver_, man_, invoice_, notes_, code_, gathering_.rows, 3).result, TPostResult::Posted);
    const TPosting kept = PostSettlement(saver_, man_, other, {otherNote}, code_, otherRows.rows, 3);
    ASSERT_EQ(kept.result, TPostResult::Posted);
    // A second type-0 voucher that refers to the invoice is not this settlement.
    const THeader stray = Voucher(0, "SZ11", 9, 2, {{"ALMA", 1, 1}}, 0, &invoice_);
    // Just the key is filled in: type 0 from the zeroed header, the number and the date.
    // ReverseSettlement has to find the rest in the store.
    THeader key = Zero<THeader>();
    SetText(key.bszam, "SZ11");
    key.bdatum[0] = 7, key.bdatum[1] = 3, key.bdatum[2] = 4;
    QString message;
    ASSERT_TRUE(ReverseSettlement(saver_, man_, key, message)) << message.toStdString();
    // The check lies mostly in Read, which fails if the voucher has been removed.
    EXPECT_EQ(Read(stray).btip, 0);
    EXPECT_EQ(Read(kept.settlement).stat, kSettledStat);
    EXPECT_EQ(Read(other).stat, 2);
}

TEST_F(SettlementPostingTest, TheSettledListHoldsSettlementsOfTheirOwnInvoiceNumber)
{
    ASSERT_EQ(PostSettlement(saver_, man_, invoice_, notes_, code_, gathering_.rows, 3).result, TPostResult::Posted);
    // Refers to the right invoice under another number, so it must not be listed.
    Voucher(0, "MAS", 9, 2, {{"ALMA", 1, 1}}, 0, &invoice_);
    // A type-0 voucher of its own number as reference but of no settled status.
    THeader own = Zero<THeader>();
    SetText(own.bszam, "SZ13");
    // The number matches its reference here, so the status 1 is what keeps it off the list.
    Voucher(0, "SZ13", 9, 1, {{"ALMA", 1, 1}}, 0, &own);
    std::vector<TSettledEntry> listed;
    ListSettled(*man_.Bizfej(), [&](const TSettledEntry& entry) { listed.push_back(entry); });
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].number, "SZ11    ");
    EXPECT_DOUBLE_EQ(listed[0].total, 160);
}

TEST(SettledSort, TheValueColumnSortsAsNumbers)
{
    // As text "9,50" would come after "10,00"; as numbers 9.5 is below 10. Column 0 is compared as
    // text, where A comes before B.
    const QStringList small = {"B", "2007.03.04", "P", "N", "9,50"};
    const QStringList large = {"A", "2007.03.04", "P", "N", "10,00"};
    EXPECT_TRUE(SettledLess(small, large, 4));
    EXPECT_TRUE(SettledLess(large, small, 0));
}

} // namespace
