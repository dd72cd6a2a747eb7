// The notes of a record: text and red key words stored, loaded and
// replaced; the owner gets the notes number and nothing else.
#include "app/records/notes/NotePage.h"
#include "base/core/TPrfStdDates.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/MUSZAM.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

namespace op = engine::op;
using notes::TNoteText;

// Reads the whole key table and keeps the words whose owner is the given number. A record holds
// the word in 30 bytes and the owner's number in the next 4. The words are sorted, so the expected
// lists do not depend on the order of the table.
QStringList KeysOf(TTopFile* keys, int32_t number)
{
    QStringList words;
    char record[64];
    uint8_t key[255] = {};
    // The length is both input and output of a read, so it is set to the buffer size before the
    // first one and again after each following one. Otherwise a shorter result would limit the
    // next read.
    keys->DataLen = sizeof record;
    for (bool more = keys->btrv(op::kGetFirst, record, 0, key); more;
         more = keys->btrv(op::kGetNext, record, 0, key), keys->DataLen = sizeof record) {
        int32_t owner = 0;
        std::memcpy(&owner, record + 30, 4);
        // Latin-1 turns each stored byte into one character, so expected words must be given as
        // the stored bytes, not as their accented letters.
        if (owner == number)
            words.append(QString::fromLatin1(record, 30).trimmed());
    }
    words.sort();
    return words;
}

TEST(NoteText, RedRunsAreKeyWordsOnceEachAndLoadRedAtEveryOccurrence)
{
    // A red run is a start and a length in characters: {8, 4} in "még egy alma" is the word
    // "alma".
    const TNoteText text = {{QStringLiteral("alma és körte"), {{0, 4}}},
                            {QStringLiteral("még egy alma"), {{8, 4}}},
                            {QStringLiteral("vége szilva"), {{5, 6}}}};
    EXPECT_EQ(notes::KeyWords(text), (QStringList{QStringLiteral("alma"), QStringLiteral("szilva")}));
    const QByteArray bytes = notes::NoteTextBytes(text);
    // One length byte for each of the three lines, then 13, 12 and 11 characters; an accented
    // letter takes one byte.
    EXPECT_EQ(bytes.size(), 3 + 13 + 12 + 11);
    // The bytes carry no colour. NoteTextOf finds the red runs again by searching the lines for
    // the key words, so both lines with "alma" get theirs back from one key.
    EXPECT_EQ(notes::NoteTextOf(bytes, notes::KeyWords(text)), text);
}

TEST(NoteText, TheGuestsOfAReservationNoteAreItsKeysWithoutTheirCommas)
{
    TNoteText text = notes::NewReservationText(QStringLiteral("Kiss Péter"));
    // The guest lines end with a comma, and so does "Utána," appended at the end. That one comes
    // after the blank line and the rest of the template, and yields no key.
    text.insert(2, {QStringLiteral("Nagy Anna,"), {}});
    text.insert(3, {QStringLiteral("   "), {}});
    text.append({QStringLiteral("Utána,"), {}});
    notes::MarkGuests(text);
    // The commas stay in the text; they are left out of the red runs alone, and so of the keys.
    EXPECT_EQ(text[1].text, QStringLiteral("Kiss Péter,"));
    EXPECT_EQ(text[2].text, QStringLiteral("Nagy Anna,"));
    EXPECT_EQ(notes::KeyWords(text), (QStringList{QStringLiteral("Kiss Péter"), QStringLiteral("Nagy Anna")}));
}

class NotePageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("BIZFEJ.BDT"), QStringLiteral("EXTEND.BDT"), QStringLiteral("EXTKEY.BDT"),
                             QStringLiteral("MUSZAM.BDT"), QStringLiteral("MSZEXT.BDT"), QStringLiteral("MSZIND.BDT"),
                             QStringLiteral("RESEXT.BDT"), QStringLiteral("RESIND.BDT")});
        // The voucher starts with all fields zero, so extazon 0 means that it has no notes yet.
        voucher_ = Zero<schema::BIZFEJ_Record>();
        voucher_.btip = 1;
        std::memcpy(voucher_.bszam, "SZ1     ", 8);
        voucher_.bdatum[0] = 7, voucher_.bdatum[1] = 3, voucher_.bdatum[2] = 10;
        voucher_.ertek = 100;
        InsertRecord(man_.Bizfej(), voucher_);
        job_ = Zero<schema::MUSZAM_Record>();
        std::memcpy(job_.kod, "M1          ", 12);
        InsertRecord(man_.Muszam(), job_);
    }
    // Reads the voucher afresh by the first 12 bytes of voucher_, which stay the same when notes
    // are saved. The read also leaves the file positioned on this record.
    schema::BIZFEJ_Record StoredVoucher()
    {
        schema::BIZFEJ_Record stored{};
        uint8_t key[255] = {};
        std::memcpy(key, &voucher_, 12);
        EXPECT_TRUE(man_.Bizfej()->btrv(op::kGetEqual, &stored, 0, key));
        return stored;
    }
    static QByteArray Bytes(const void* record, size_t size)
    {
        return QByteArray(static_cast<const char*>(record), qsizetype(size));
    }

    // Members are destroyed in reverse order, so the tables of man_ are released before the
    // installation that holds their files. Keep installation_ first.
    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
    TTopMan man_;
    schema::BIZFEJ_Record voucher_;
    schema::MUSZAM_Record job_;
};

TEST_F(NotePageTest, ANewNotesNumberReachesItsOwnerWhichKeepsWhatOthersChanged)
{
    notes::TNotePage page(man_, notes::kVoucherNotes);
    // The page gets a copy of the record as it is now, with ertek 100. The change below reaches
    // the table but not this copy.
    page.Owner = Bytes(&voucher_, sizeof voucher_);
    // Another user changes the voucher while the page is open.
    schema::BIZFEJ_Record changed = StoredVoucher();
    changed.ertek = 250;
    uint8_t key[255] = {};
    // An update changes the record at the file's current position, which StoredVoucher has just
    // set. No other read of this table may come in between.
    ASSERT_TRUE(man_.Bizfej()->btrv(op::kUpdate, &changed, 0, key));
    ASSERT_TRUE(page.Save({{QStringLiteral("Szállítás hétfőn"), {{10, 6}}}}));
    const schema::BIZFEJ_Record stored = StoredVoucher();
    ASSERT_NE(Unpacked(stored.extazon), 0);
    // 250 survives although the page's copy still says 100, so Save wrote its number into the
    // current record instead of storing its old copy.
    EXPECT_DOUBLE_EQ(stored.ertek, 250);
    // The key is stored in code page 1250, where é is E9 and ő is F5. The expected word is built
    // from the same bytes, because KeysOf reads them as Latin-1.
    EXPECT_EQ(KeysOf(man_.Extkey(), stored.extazon), QStringList{QString::fromLatin1(QByteArray("h\xe9tf\xf5n"))});

    // The page of the stored voucher loads it with its key red, and a second
    // save replaces the keys in the same record.
    notes::TNotePage again(man_, notes::kVoucherNotes);
    // This owner already carries a notes number, so the save below reuses that record instead of
    // creating another.
    again.Owner = Bytes(&stored, sizeof stored);
    int keys = 0;
    const TNoteText loaded = again.Load(keys);
    EXPECT_EQ(keys, 1);
    EXPECT_EQ(loaded, (TNoteText{{QStringLiteral("Szállítás hétfőn"), {{10, 6}}}}));
    ASSERT_TRUE(again.Save({{QStringLiteral("Szállítás kedden"), {{10, 6}}}}));
    EXPECT_EQ(Unpacked(StoredVoucher().extazon), Unpacked(stored.extazon));
    // Only the new word is left: the key of the first text is removed when the text is replaced.
    EXPECT_EQ(KeysOf(man_.Extkey(), stored.extazon), QStringList{QStringLiteral("kedden")});
}

TEST_F(NotePageTest, AVoucherOfEtip250KeepsItsNotesOnTheVoucherItRefersTo)
{
    auto referring = Zero<schema::BIZFEJ_Record>();
    referring.btip = 9;
    std::memcpy(referring.bszam, "ST1     ", 8);
    referring.bdatum[0] = 7, referring.bdatum[1] = 3, referring.bdatum[2] = 12;
    referring.etip = 250;
    // htip, hszam and hdatum name the other voucher. hdatum has one byte more than bdatum: 20
    // comes before the same 7, 3 and 10.
    referring.htip = voucher_.btip;
    std::memcpy(referring.hszam, voucher_.bszam, 8);
    referring.hdatum[0] = 20, referring.hdatum[1] = 7, referring.hdatum[2] = 3, referring.hdatum[3] = 10;
    InsertRecord(man_.Bizfej(), referring);
    notes::TNotePage page(man_, notes::kVoucherNotes);
    page.Owner = Bytes(&referring, sizeof referring);
    ASSERT_TRUE(page.Save({{QStringLiteral("A sztornó oka"), {}}}));
    // StoredVoucher reads the voucher referred to, not the one the page was opened on. The Load
    // below follows the same reference, since it finds the text again.
    const int32_t number = StoredVoucher().extazon;
    EXPECT_NE(number, 0);
    int keys = 0;
    EXPECT_EQ(page.Load(keys), (TNoteText{{QStringLiteral("A sztornó oka"), {}}}));

    // A referred voucher that is not there: nothing is saved.
    referring.hszam[0] = 'X';
    // The number now reads "XZ1", which no voucher has. Only the local record is changed, and the
    // page is given that copy as its owner.
    notes::TNotePage missing(man_, notes::kVoucherNotes);
    missing.Owner = Bytes(&referring, sizeof referring);
    EXPECT_FALSE(missing.Save({{QStringLiteral("más"), {}}}));
    EXPECT_EQ(Unpacked(StoredVoucher().extazon), number);
}

TEST_F(NotePageTest, ATextOverItsAreaIsRefusedAndNothingIsWritten)
{
    struct Case {
        int mode;
        int bytes;  // text bytes with their length bytes
        bool saved;
    };
    // Each kind of notes has its own limit, tried exactly at the limit and one byte above it.
    const Case cases[] = {{notes::kJobNotes, 1992, true},
                          {notes::kJobNotes, 1993, false},
                          {notes::kVoucherNotes, 2000, true},
                          {notes::kVoucherNotes, 2001, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        // Lines of 200 characters (201 bytes each), the last one the rest.
        TNoteText text;
        int left = c.bytes;
        // Stops with 1 to 201 bytes left, so the last line has 0 to 200 characters and its length
        // byte. For 2000 bytes that is nine full lines, 1809 bytes, and a last line of 190
        // characters.
        while (left > 201) {
            text.append({QString(200, u'x'), {}});
            left -= 201;
        }
        text.append({QString(left - 1, u'y'), {}});
        notes::TNotePage page(man_, c.mode);
        page.Owner = c.mode == notes::kJobNotes ? Bytes(&job_, sizeof job_) : Bytes(&voucher_, sizeof voucher_);
        // Taken anew in each round, because the accepted cases before have changed the tables.
        const TStoreCopy before = CopyOfCompanyTables(installation_, QStringLiteral("07"),
                                                      {QStringLiteral("BIZFEJ.BDT"), QStringLiteral("EXTEND.BDT"),
                                                       QStringLiteral("MUSZAM.BDT"), QStringLiteral("MSZEXT.BDT")});
        const size_t shown = boxes_.Boxes().size();
        EXPECT_EQ(page.Save(text), c.saved);
        if (c.saved)
            continue;
        EXPECT_EQ(page.Message, QStringLiteral("A feljegyzés túl hosszú, legfeljebb %1 bájt lehet")
                                    .arg(c.mode == notes::kJobNotes ? 1992 : 2000));
        EXPECT_EQ(boxes_.Boxes().size(), shown + 1);
        // Compares the owner tables together with the text tables, so a text written before the
        // refusal would show up even if no owner had received its number.
        EXPECT_EQ(CopyOfCompanyTables(installation_, QStringLiteral("07"),
                                      {QStringLiteral("BIZFEJ.BDT"), QStringLiteral("EXTEND.BDT"),
                                       QStringLiteral("MUSZAM.BDT"), QStringLiteral("MSZEXT.BDT")}),
                  before);
    }
}

TEST_F(NotePageTest, AReservationNoteStartsWithItsGuestAndStoresTheGuestsAsKeys)
{
    notes::TNotePage page(man_, notes::kReservationNotes);
    // A reservation page gets its guest here instead of an owner record, and it must be set before
    // Load, which builds the first text from it.
    page.GuestText = QStringLiteral("Kiss Péter");
    int keys = 0;
    TNoteText text = page.Load(keys);
    ASSERT_EQ(text.size(), 3);
    // The line is inserted without a red run, yet its guest is stored as a key, so Save marks the
    // guests itself. The key ends at the first comma: "Nagy, Anna" gives "Nagy".
    text.insert(2, {QStringLiteral("Nagy, Anna"), {}});
    ASSERT_TRUE(page.Save(text));
    // With no owner record to take the number, the page keeps it in this field for the caller.
    ASSERT_NE(page.ReservationNoteId, 0);
    EXPECT_EQ(KeysOf(man_.OpenTable(man_.DefaultFolder, QStringLiteral("RESIND"), false, 0, false), page.ReservationNoteId),
              (QStringList{QStringLiteral("Kiss P\xe9ter"), QStringLiteral("Nagy")}));
}

} // namespace
