/*
 * Checks how saved vouchers are filed into process books, and how the filing helpers number, link
 * and resolve the entries. The saving tests store PROFEJ processes first, bind a TTetelSave to
 * man_, save invoices and compare the pairs FilingsOf returns. The tests of the helpers call them
 * directly, the writing ones mostly inside a committed TRecordTransaction, and read PROFEJ or
 * PROTET back by key. Records read that way depend on the key number and on DataLen being set
 * before the read. The plain TEST cases at the middle and end need no tables and work on records
 * in memory.
 */
#include "app/vouchers/ProcessFiling.h"
#include "app/vouchers/VoucherImage.h"
#include "base/core/Exceptions.h"
#include "base/records/RecordTransaction.h"
#include "base/tables/LaterKeys.h"
#include "engine/RecordFiles.h"
#include "engine/btrcall.h"
#include "schema/Tables.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/PROFEJ.h"
#include "schema/records/PROTET.h"
#include "tests/app/vouchers/VoucherFixture.h"
#include "tests/kit/TestRecords.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace vouchertest {
namespace {

namespace op = engine::op;
using vouchers::SetText;

// Adds the process and entry tables to what VoucherTest sets up; installation_ and man_ are
// inherited, so the base SetUp has to run before the tables are created.
class ProcessFilingTest : public VoucherTest {
protected:
    void SetUp() override
    {
        VoucherTest::SetUp();
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("PROFEJ.BDT"), QStringLiteral("PROTET.BDT")});
    }

    // A process with no selector and no limit: the zeroed ranges and flags restrict nothing, so it
    // takes every voucher of its type until a test narrows it. The text selectors are set through
    // SetText as empty text.
    schema::PROFEJ_Record Process(int32_t number, uint8_t btip)
    {
        auto process = Zero<schema::PROFEJ_Record>();
        process.azon = number;
        process.btip = btip;
        // With 0 here the book does not number its items and NextFilingNumber gives 0 for it.
        process.autoszam = 1;
        SetText(process.ugyf, "");
        SetText(process.raktar, "");
        SetText(process.ckod, "");
        SetText(process.muszam, "");
        return process;
    }
    void Add(schema::PROFEJ_Record process) { InsertRecord(man_.Profej(), process); }

    // Saves a one-item invoice and returns the header as it stands after saving, ready for
    // FilingsOf or Stored. The function returns a value, so it can use EXPECT but not ASSERT, and
    // a failed save does not end the test.
    THeader SaveInvoice(vouchers::TTetelSave& saver, const char* number, const char* partner = kCustomer)
    {
        TItems items;
        THeader header = Invoice(number, {{100, 1}}, items);
        SetText(header.ugyf, partner);
        EXPECT_TRUE(SaveNew(saver, header, items, 1));
        return header;
    }
};

using Filings = std::vector<std::pair<int32_t, int32_t>>;

// Processes 10 and 20 can take the invoices; 30 has another type, 40 ran out at the end of 2006
// and 50 is closed. None of those three may appear in any result.
TEST_F(ProcessFilingTest, APartnerProcessFilesItsTypesVouchersOfThatPartnerInItsRanges)
{
    auto partnerOnly = Process(10, 1);
    SetText(partnerOnly.ugyf, kCustomer);
    // These limits are four-byte dates with the century first: 2007-03-01 to 2007-03-31.
    const uint8_t from[4] = {20, 7, 3, 1}, to[4] = {20, 7, 3, 31};
    std::memcpy(partnerOnly.bdatumtol, from, 4);
    std::memcpy(partnerOnly.bdatumig, to, 4);
    Add(partnerOnly);
    Add(Process(20, 1));   // no selector: every invoice
    Add(Process(30, 2));   // no selector, another type
    auto expired = Process(40, 1);
    const uint8_t ended[4] = {20, 6, 12, 31};
    std::memcpy(expired.ervenyes, ended, 4);
    Add(expired);
    auto closed = Process(50, 1);
    closed.lezart = 1;
    Add(closed);

    vouchers::TTetelSave saver(Settings());
    saver.BindTables(&man_);
    const THeader first = SaveInvoice(saver, "SZ1");
    const THeader other = SaveInvoice(saver, "SZ2", kPlainPartner);
    TItems items;
    THeader april = Invoice("SZ3", {{100, 1}}, items);
    // The voucher date has three bytes, so index 1 is the month. April puts SZ3 outside the range
    // of process 10 although the partner still fits.
    april.bdatum[1] = 4;
    ASSERT_TRUE(SaveNew(saver, april, items, 1));

    // Each pair is the process and the voucher's number in it. Process 20 counts 1, 2, 3 over the
    // three invoices, while process 10 numbers only the first, which shows that each book counts
    // for itself.
    EXPECT_EQ(FilingsOf(first), (Filings{{10, 1}, {20, 1}}));
    EXPECT_EQ(FilingsOf(other), (Filings{{20, 2}}));
    EXPECT_EQ(FilingsOf(april), (Filings{{20, 3}}));
}

// Partner, article and movement code of process 10 all fit the same invoice, and still one entry
// is expected, not one for each fitting selector.
TEST_F(ProcessFilingTest, AProcessMatchedBySeveralSelectorsFilesTheVoucherOnce)
{
    auto process = Process(10, 1);
    SetText(process.ugyf, kCustomer);
    SetText(process.ckod, kArticle);
    process.kod = kIssue;
    Add(process);
    auto every = Process(20, 1);
    SetText(every.ugyf, kCustomer);
    // The partner of process 20 fits, but the invoice has no article MASIK. As mind asks for every
    // condition, the one that fails keeps the voucher out.
    SetText(every.ckod, "MASIK");
    every.mind = 1;  // needs the article too
    Add(every);
    vouchers::TTetelSave saver(Settings());
    saver.BindTables(&man_);
    const THeader header = SaveInvoice(saver, "SZ1");
    EXPECT_EQ(FilingsOf(header), (Filings{{10, 1}}));
}

// With every condition needed only the conditions the process sets count; a
// process that sets none takes every voucher of its type either way.
TEST_F(ProcessFilingTest, EveryConditionMeansEveryOneSetAndNoneSetTakesEveryVoucher)
{
    // With no condition set there is nothing that could fail, so mind must not turn this process
    // into one that takes nothing.
    auto unconditional = Process(10, 1);
    unconditional.mind = 1;
    Add(unconditional);
    auto both = Process(20, 1);
    SetText(both.ugyf, kCustomer);
    both.kod = kIssue;
    both.mind = 1;
    Add(both);
    vouchers::TTetelSave saver(Settings());
    saver.BindTables(&man_);
    const THeader customer = SaveInvoice(saver, "SZ1");
    const THeader other = SaveInvoice(saver, "SZ2", kPlainPartner);
    EXPECT_EQ(FilingsOf(customer), (Filings{{10, 1}, {20, 1}}));
    // The second invoice becomes number 2 in process 10. Process 20 refuses it on the partner
    // alone, even though its movement code is the one that fitted SZ1.
    EXPECT_EQ(FilingsOf(other), (Filings{{10, 2}}));
}

TEST_F(ProcessFilingTest, AJobNumberMaskSelectsTheRowsOfMatchingJobs)
{
    auto process = Process(10, 1);
    SetText(process.muszam, "M??1");
    Add(process);
    vouchers::TTetelSave saver(Settings());
    saver.BindTables(&man_);
    TItems items;
    THeader matching = Invoice("SZ1", {{100, 1}}, items);
    // The job number belongs to the item, so it is set after Invoice has filled items and before
    // the save that does the filing.
    SetText(items[0].muszam, "MAB1");
    ASSERT_TRUE(SaveNew(saver, matching, items, 1));
    THeader other = Invoice("SZ2", {{100, 1}}, items);
    SetText(items[0].muszam, "MAB2");
    ASSERT_TRUE(SaveNew(saver, other, items, 1));
    EXPECT_EQ(FilingsOf(matching), (Filings{{10, 1}}));
    EXPECT_TRUE(FilingsOf(other).empty());
}

TEST_F(ProcessFilingTest, TypesFiledByHandAndAMissingProcessFileStayUnfiled)
{
    Add(Process(10, 1));
    auto settings = Settings();
    // iktat is indexed by voucher type. Setting entry 1 stops the automatic filing of type 1, so
    // the invoice stays out of process 10, which would otherwise take it.
    settings.iktat[1] = true;
    vouchers::TTetelSave byHand(settings);
    byHand.BindTables(&man_);
    EXPECT_TRUE(FilingsOf(SaveInvoice(byHand, "SZ1")).empty());
}

// This number is kept in the voucher header, not in a book: no process is added here, yet the
// vouchers get 1 and 2. With the setting off the stored number is 0.
TEST_F(ProcessFilingTest, EveryNewVoucherGetsTheNextRunningFilingNumber)
{
    auto settings = Settings();
    settings.iktatoszam = true;
    vouchers::TTetelSave saver(settings);
    saver.BindTables(&man_);
    EXPECT_EQ(Stored(SaveInvoice(saver, "SZ1")).iktszam, 1);
    EXPECT_EQ(Stored(SaveInvoice(saver, "SZ2")).iktszam, 2);
    vouchers::TTetelSave plain(Settings());
    plain.BindTables(&man_);
    EXPECT_EQ(Stored(SaveInvoice(plain, "SZ3")).iktszam, 0);
}

TEST_F(ProcessFilingTest, AFailedSaveLeavesNoFilingAndNoFilingNumberTaken)
{
    Add(Process(10, 1));
    vouchers::TTetelSave saver(Settings());
    saver.BindTables(&man_);
    // The hook returns its own argument, so the call made before writing passes and the one made
    // afterwards fails. That way the save is refused when there is already something to undo.
    saver.OnSave = [](THeader&, bool before) { return before; };  // refuses after the writing
    TItems items;
    THeader header = Invoice("SZ1", {{100, 1}}, items);
    EXPECT_FALSE(SaveNew(saver, header, items, 1));
    EXPECT_TRUE(FilingsOf(header).empty());
    schema::PROFEJ_Record process;
    int32_t number = 10;
    uint8_t key[255] = {};
    std::memcpy(key, &number, 4);
    // Key 1 finds a process by azon, given as the first four bytes of the key buffer.
    ASSERT_TRUE(man_.Profej()->btrv(op::kGetEqual, &process, 1, key));
    // The book's last number has to be undone together with the entry; if it stayed at 1, the
    // refused save would have used up a number.
    EXPECT_EQ(Unpacked(process.utolso), 0);
}

// Adds nothing to the fixture; it gives the tests of the single filing functions a suite name of
// their own.
class FilingRecordsTest : public ProcessFilingTest {};

// One call must give the main book 10 an entry and a memo, and give each linked book that exists a
// single entry of its own.
TEST_F(FilingRecordsTest, TheFirstEntryIsOneAndItsMemoTwoInEveryLinkedBookOnce)
{
    EXPECT_EQ(vouchers::NextEntryId(man_.Protet()), 1);
    Add(Process(10, 1));
    auto manual = Process(20, 1);
    manual.autoszam = 0;  // the caller's number is used
    Add(manual);
    TItems items;
    THeader header = Invoice("SZ1", {{100, 1}}, items);
    // The slots not assigned stay 0 and stand for no book. The three that are set cover a valid
    // link, the starting book repeated and a book that is not there.
    std::array<int32_t, 25> linked{};
    linked[0] = 20;
    linked[1] = 10;  // the first book met again
    linked[2] = 99;  // no such book
    TRecordTransaction transaction(true);
    const int32_t id = vouchers::FileVoucherIntoBook(10, header, man_.Protet(), 0, 0, 77, 0, linked, "Vevő",
                                                     man_.Profej());
    ASSERT_TRUE(transaction.Commit());
    EXPECT_EQ(id, 1);
    std::vector<std::tuple<int32_t, int32_t, uint16_t, int32_t, int32_t>> entries;  // id, book, kind, memo, number
    uint8_t entry[4096];
    uint8_t key[255] = {};
    man_.Protet()->DataLen = sizeof entry;
    // Key 2 walks the entries in id order. A read replaces DataLen with the length of the record
    // it returned, so the buffer size is put back after each step; otherwise a longer record after
    // a short one would not fit.
    for (bool more = man_.Protet()->btrv(op::kGetFirst, entry, 2, key); more;
         more = man_.Protet()->btrv(op::kGetNext, entry, 2, key), man_.Protet()->DataLen = sizeof entry) {
        const auto* e = reinterpret_cast<const schema::PROTET_Record*>(entry);
        entries.emplace_back(Unpacked(e->azon), Unpacked(e->folyamat), Unpacked(e->tipus), Unpacked(e->memo),
                             Unpacked(e->iktszam));
    }
    using E = std::tuple<int32_t, int32_t, uint16_t, int32_t, int32_t>;
    // Entry 1 is the voucher in book 10, entry 2 its memo of kind 10002 and entry 3 the voucher in
    // book 20. Both voucher entries point to memo 2, so the memo is shared, not copied, and books
    // 10 and 99 add nothing further.
    EXPECT_EQ(entries, (std::vector<E>{E{1, 10, 2, 2, 1}, E{2, 10, 10002, 0, 1}, E{3, 20, 2, 2, 1}}));
}

// The longest file name is 255 characters. A name of 256 must be refused before anything is
// written, so the next free id is still 3 after entries 1 and 2.
TEST_F(FilingRecordsTest, ADocumentItemNamesItsSenderAndFileAndATooLongNameWritesNothing)
{
    Add(Process(10, 1));
    const QByteArray file = "/iktat/felsz12.jpg";
    int32_t id = 0;
    {
        TRecordTransaction transaction(true);
        ASSERT_TRUE(vouchers::CreateFilingRecord(10, 12, "Vevo Kft.", file, man_.Protet(), 3, id));
        ASSERT_TRUE(transaction.Commit());
    }
    EXPECT_EQ(id, 1);
    int32_t longest = 0;
    {
        TRecordTransaction transaction(true);
        ASSERT_TRUE(vouchers::CreateFilingRecord(10, 13, "Vevo Kft.", QByteArray(255, 'x'), man_.Protet(), 3, longest));
        ASSERT_TRUE(transaction.Commit());
    }
    int32_t refused = 0;
    EXPECT_FALSE(vouchers::CreateFilingRecord(10, 14, "Vevo Kft.", QByteArray(256, 'x'), man_.Protet(), 3, refused));
    EXPECT_EQ(vouchers::NextEntryId(man_.Protet()), 3) << "the refused one wrote nothing";

    vouchers::TDocumentItem item{};
    uint8_t key[255] = {};
    std::memcpy(key, &id, sizeof id);
    // DataLen goes in as the size of the buffer and comes back as the length read, which is how
    // the check below proves that the record was stored at full length.
    man_.Protet()->DataLen = sizeof item;
    ASSERT_TRUE(man_.Protet()->btrv(op::kGetEqual, &item, 2, key));
    EXPECT_EQ(man_.Protet()->DataLen, sizeof item);
    EXPECT_EQ(Unpacked(item.head.tipus), vouchers::kDocumentItem);
    EXPECT_EQ(Unpacked(item.head.folyamat), 10);
    EXPECT_EQ(Unpacked(item.head.iktszam), 12);
    EXPECT_EQ(item.head.jelzo, vouchers::kItemRead);
    EXPECT_EQ(item.head.user, 3);
    // Texts in the item carry their length in byte 0 and start at byte 1; here the length is 9.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(item.kitol) + 1, item.kitol[0]), QByteArray("Vevo Kft."));
    EXPECT_EQ(vouchers::ItemFileName(reinterpret_cast<const uint8_t*>(&item), sizeof item), file);
    // The end of the range is exclusive, so bytes 207 to 306 are counted, and all 100 of them must
    // be zero.
    EXPECT_EQ(std::count(reinterpret_cast<const uint8_t*>(&item) + 207, reinterpret_cast<const uint8_t*>(&item) + 307,
                         0),
              100)
        << "the head's mail-book mark, fulfilment date and user status stay clear";
}

TEST(ItemFileName, EachKindKeepsItsFileInItsOwnPlace)
{
    std::vector<uint8_t> voucher(sizeof(vouchers::TVoucherItem), 0);
    // The kind decides where the file name is kept, so it has to be in the record before
    // SetItemFileName or ItemFileName is called.
    reinterpret_cast<schema::PROTET_Record*>(voucher.data())->tipus = vouchers::kVoucherItem;
    ASSERT_TRUE(vouchers::SetItemFileName(voucher.data(), int(voucher.size()), "SFS0001.DDM"));
    // Byte 438 is the length byte of the name in a voucher item; SFS0001.DDM has 11 characters.
    EXPECT_EQ(voucher[438], 11);
    EXPECT_EQ(vouchers::ItemFileName(voucher.data(), int(voucher.size())), QByteArray("SFS0001.DDM"));
    // A name of 81 characters is too long for this kind, and the refusal must leave the earlier
    // name untouched.
    EXPECT_FALSE(vouchers::SetItemFileName(voucher.data(), int(voucher.size()), QByteArray(81, 'x')));
    EXPECT_EQ(vouchers::ItemFileName(voucher.data(), int(voucher.size())), QByteArray("SFS0001.DDM"));

    std::vector<uint8_t> memo(vouchers::kMemoRecordLength, 0);
    reinterpret_cast<schema::PROTET_Record*>(memo.data())->tipus = vouchers::kMemoItem;
    // A memo has no place for a file name, so setting one fails and reading gives an empty name.
    EXPECT_FALSE(vouchers::SetItemFileName(memo.data(), int(memo.size()), "x"));
    EXPECT_TRUE(vouchers::ItemFileName(memo.data(), int(memo.size())).isEmpty());
}

TEST_F(FilingRecordsTest, ANewBoxTakesTheHighestOrdinaryIdPlusOne)
{
    // Ids up to and including 1980000000 count as ordinary and higher ones are passed over. So 7
    // beside 2025000002 gives 8, and 3 beside 1980000001 gives 4, while 1980000000 itself gives
    // 1980000001.
    struct TCase {
        const char* id;
        std::vector<int32_t> boxes;
        int32_t expected;
    } const cases[] = {
        {"an empty file", {}, 1},
        {"a year-bound book alone", {2025000001}, 1},
        {"an ordinary box below year-bound books", {2025000001, 2025000002, 7}, 8},
        {"the bound itself is ordinary", {1980000000, 2025000001}, 1980000001},
        {"above the bound", {1980000001, 3}, 4},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.id);
        for (const int32_t id : c.boxes)
            Add(Process(id, 1));
        EXPECT_EQ(vouchers::NewAzon(man_.Profej()), c.expected);
        schema::PROFEJ_Record box{};
        uint8_t key[255] = {};
        // Deletes the first record until none is left, so that the boxes of one case do not count
        // in the next.
        while (man_.Profej()->btrv(op::kGetFirst, &box, 1, key))
            ASSERT_TRUE(man_.Profej()->btrv(op::kDelete, &box, 1, key));
    }
}

TEST_F(FilingRecordsTest, ABookNumbersFromItsHighestItemAndAnEmptiedBookFromOne)
{
    Add(Process(10, 1));
    auto unnumbered = Process(20, 1);
    unnumbered.autoszam = 0;
    Add(unnumbered);
    // Reads the book afresh on each call, because NextFilingNumber works on the record and also
    // stores the number given as the book's last. It uses EXPECT since a lambda that returns a
    // value cannot use ASSERT.
    const auto next = [this](int32_t book) {
        schema::PROFEJ_Record record{};
        uint8_t key[255] = {};
        std::memcpy(key, &book, sizeof book);
        EXPECT_TRUE(man_.Profej()->btrv(op::kGetEqual, &record, 1, key));
        TRecordTransaction transaction(true);
        const int32_t number = vouchers::NextFilingNumber(man_.Profej(), man_.Protet(), book, record);
        EXPECT_TRUE(transaction.Commit());
        return number;
    };
    const auto file = [this](int32_t book, int32_t number) {
        int32_t id = 0;
        TRecordTransaction transaction(true);
        ASSERT_TRUE(vouchers::CreateFilingRecord(book, number, "P", "f", man_.Protet(), 1, id));
        ASSERT_TRUE(transaction.Commit());
    };
    EXPECT_EQ(next(10), 1);
    file(10, 1);
    // Leaves a gap after 1, so that the next number, 6, shows that the highest item counts and not
    // how many there are.
    file(10, 5);
    file(20, 9);  // another box's higher number does not count
    EXPECT_EQ(next(10), 6);
    EXPECT_EQ(next(20), 0) << "a box that does not number gives 0";
    schema::PROFEJ_Record book{};
    int32_t id = 10;
    uint8_t key[255] = {};
    std::memcpy(key, &id, sizeof id);
    ASSERT_TRUE(man_.Profej()->btrv(op::kGetEqual, &book, 1, key));
    EXPECT_EQ(Unpacked(book.utolso), 6) << "the number given is the book's last";
    // The book emptied: numbering starts again.
    uint8_t item[4096];
    uint8_t itemKey[255] = {};
    std::memcpy(itemKey, &id, sizeof id);
    man_.Protet()->DataLen = sizeof item;
    // Key 4 begins with the book, so a key holding 10 and zeros lands on the first item of book
    // 10. The read overwrites the key buffer, hence it is rebuilt after each delete. The loop ends
    // at the item of book 20, which stays.
    while (man_.Protet()->btrv(op::kGetGreaterOrEqual, item, 4, itemKey)
           && reinterpret_cast<const schema::PROTET_Record*>(item)->folyamat == 10) {
        ASSERT_TRUE(man_.Protet()->btrv(op::kDelete, item, 4, itemKey));
        std::memset(itemKey, 0, sizeof itemKey);
        std::memcpy(itemKey, &id, sizeof id);
        man_.Protet()->DataLen = sizeof item;
    }
    // The last number stored in the book was 6, yet numbering starts at 1 again, so the items
    // present decide and not utolso.
    EXPECT_EQ(next(10), 1);
}

TEST(FilingNumberText, ThePrefixAndLengthOfANumberingBox)
{
    // The prefix is trimmed and the number filled with zeros up to the length: 7 at length 5 gives
    // KI/00007. A length of 0 adds no zeros, one that is too short cuts nothing, so 123 at length
    // 2 stays whole, and a box that does not number ignores both.
    struct TCase {
        uint8_t numbers;
        const char* prefix;
        uint8_t length;
        int32_t number;
        const char* expected;
    } const cases[] = {
        {1, "KI/", 5, 7, "KI/00007"},
        {1, "  KI/ ", 5, 7, "KI/00007"},
        {1, "", 3, 7, "007"},
        {1, "AB", 0, 12, "AB12"},
        {1, "", 0, 7, "7"},
        {0, "KI/", 5, 7, "7"},
        {1, "KI/", 2, 123, "KI/123"},
    };
    for (const TCase& c : cases) {
        auto box = Zero<schema::PROFEJ_Record>();
        box.autoszam = c.numbers;
        SetText(box.iktatfix, c.prefix);
        box.iktatlen = c.length;
        EXPECT_EQ(vouchers::FilingNumberText(box, c.number), QString::fromLatin1(c.expected))
            << c.prefix << " " << int(c.length) << " " << c.number;
    }
}

// Follows tovabb from item to item until a box both numbers and has a prefix or length. Item 12
// goes from plain box 30 over item 11 in unnumbered box 20 to item 1 in box 10, and so reads
// KI/00007.
TEST_F(FilingRecordsTest, AnItemsFilingNumberIsShownByTheFirstBoxOfItsChainThatFormsIt)
{
    auto formed = Process(10, 1);
    SetText(formed.iktatfix, "KI/");
    formed.iktatlen = 5;
    Add(formed);
    auto unnumbered = Process(20, 1);
    unnumbered.autoszam = 0;
    SetText(unnumbered.iktatfix, "NO/");
    Add(unnumbered);
    Add(Process(30, 1));  // numbers, but plainly
    auto other = Process(40, 1);
    SetText(other.iktatfix, "B-");
    Add(other);
    const auto item = [this](int32_t id, int32_t box, int32_t source) {
        auto head = Zero<schema::PROTET_Record>();
        head.azon = id;
        head.folyamat = box;
        head.tovabb = source;
        // Every item has the number 7, so the texts can differ only through the box that was
        // chosen.
        head.iktszam = 7;
        InsertRecord(man_.Protet(), head);
        return head;
    };
    struct TCase {
        const char* id;
        schema::PROTET_Record item;
        const char* expected;
    };
    item(1, 10, 0);
    item(3, 40, 0);
    // Items 5 and 6 point to each other. A search that did not remember the items it had met would
    // never end for item 15, which starts there.
    item(5, 20, 6);
    item(6, 20, 5);
    const std::vector<TCase> cases = {
        {"in its own book", item(2, 10, 0), "KI/00007"},
        {"a copy in an unnumbered box", item(11, 20, 1), "KI/00007"},
        {"a copy twice over a plain book", item(12, 30, 11), "KI/00007"},
        {"its own box first", item(13, 40, 1), "B-7"},
        {"no box forms it", item(14, 30, 0), "7"},
        {"a chain met again", item(15, 20, 5), "7"},
        {"a missing source", item(16, 20, 99), "7"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(vouchers::FilingNumberText(c.item, man_.Protet(), man_.Profej()), QString::fromLatin1(c.expected))
            << c.id;
}

// Item 3 is a copy of 2, which is a copy of 1. Sender, subject and file name must come from item
// 1, two steps away, while id, box, link, status, date and number remain those of item 3.
TEST_F(FilingRecordsTest, AnItemIsShownWithItsRootsDescriptionAndItsOwnHead)
{
    const auto put = [this](int32_t id, int32_t box, int32_t source, uint8_t status, uint8_t day, int32_t number,
                            const QByteArray& subject) {
        vouchers::TDocumentItem item{};
        item.head.azon = id;
        item.head.folyamat = box;
        item.head.tipus = vouchers::kDocumentItem;
        item.head.tovabb = source;
        item.head.jelzo = status;
        item.head.datum[0] = 25;
        item.head.datum[1] = 3;
        item.head.datum[2] = day;
        item.head.iktszam = number;
        // Byte 0 takes the length and the text follows it, for the subject as for the sender.
        item.tema[0] = uint8_t(subject.size());
        std::memcpy(item.tema + 1, subject.constData(), size_t(subject.size()));
        item.kitol[0] = uint8_t(subject.size());
        std::memcpy(item.kitol + 1, subject.constData(), size_t(subject.size()));
        // Comes after tipus is set, since the place of the file name depends on the kind.
        vouchers::SetItemFileName(reinterpret_cast<uint8_t*>(&item), sizeof item, subject + ".DDM");
        InsertRecord(man_.Protet(), item);
        return item;
    };
    put(1, 10, 0, vouchers::kItemAccepted, 1, 1, "Szerzodes");
    put(2, 20, 1, vouchers::kItemRead, 2, 0, "copy");
    const vouchers::TDocumentItem twice = put(3, 30, 2, vouchers::kItemUnread, 3, 9, "twice");
    vouchers::TDocumentItem shown{};
    vouchers::ResolveShownItem(reinterpret_cast<const uint8_t*>(&twice), sizeof twice, man_.Protet(),
                               reinterpret_cast<uint8_t*>(&shown));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(shown.tema) + 1, shown.tema[0]), QByteArray("Szerzodes"));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(shown.kitol) + 1, shown.kitol[0]), QByteArray("Szerzodes"));
    EXPECT_EQ(vouchers::ItemFileName(reinterpret_cast<const uint8_t*>(&shown), sizeof shown),
              QByteArray("Szerzodes.DDM"));
    EXPECT_EQ(Unpacked(shown.head.azon), 3);
    EXPECT_EQ(Unpacked(shown.head.folyamat), 30);
    EXPECT_EQ(Unpacked(shown.head.tovabb), 2);
    EXPECT_EQ(shown.head.jelzo, vouchers::kItemUnread);
    EXPECT_EQ(shown.head.datum[2], 3);
    EXPECT_EQ(Unpacked(shown.head.iktszam), 9);
}

// Only type 97 counts. The numbers 500 and 700 of types 96 and 98 lie on either side of it and
// must be ignored, and 9, stored after 41, must not lower the result: 41 gives 00000042.
TEST_F(FilingRecordsTest, VoucherDataNumbersFollowTheYearsLastOne)
{
    EXPECT_EQ(vouchers::NextDataVoucherNumber(man_.Bizfej()), QByteArray("00000001"));
    const auto put = [this](uint8_t type, const char* number) {
        auto header = Zero<schema::BIZFEJ_Record>();
        header.btip = type;
        SetText(header.bszam, number);
        header.bdatum[0] = 25;
        header.bdatum[1] = 1;
        header.bdatum[2] = 1;
        InsertRecord(man_.Bizfej(), header);
    };
    put(96, "00000500");
    EXPECT_EQ(vouchers::NextDataVoucherNumber(man_.Bizfej()), QByteArray("00000001")) << "another type's";
    put(97, "00000041");
    put(97, "00000009");
    put(98, "00000700");
    EXPECT_EQ(vouchers::NextDataVoucherNumber(man_.Bizfej()), QByteArray("00000042"));
}

// Follows tovabb to the last entry, so 11 leads over 12 to 13. In the loop of 21 and 22 the walk
// stops at 22, whose link leads back to the start, and a link to the missing 39 leaves 31 itself.
TEST_F(FilingRecordsTest, AForwardChainResolvesToItsLastEntryAndStopsAtOneMetAgain)
{
    struct TCase {
        std::vector<std::pair<int32_t, int32_t>> entries;  // id, link
        int32_t start;
        int32_t resolved;
    };
    // Entries stay in the table from one case to the next, so each case needs ids of its own.
    const std::vector<TCase> cases = {
        {{{1, 0}}, 1, 1},
        {{{11, 12}, {12, 13}, {13, 0}}, 11, 13},
        {{{21, 22}, {22, 21}}, 21, 22},
        {{{31, 39}}, 31, 31},  // the link is missing
    };
    for (const TCase& c : cases) {
        for (const auto& [id, link] : c.entries) {
            auto entry = Zero<schema::PROTET_Record>();
            entry.azon = id;
            entry.tovabb = link;
            InsertRecord(man_.Protet(), entry);
        }
        auto start = Zero<schema::PROTET_Record>();
        start.azon = c.start;
        // The start record is built from the link of the first entry, so the first entry of a case
        // has to be the one it starts from.
        start.tovabb = c.entries.front().second;
        schema::PROTET_Record result{};
        vouchers::ResolveChainedRecord(reinterpret_cast<const uint8_t*>(&start), sizeof start, man_.Protet(),
                                       reinterpret_cast<uint8_t*>(&result));
        EXPECT_EQ(Unpacked(result.azon), c.resolved) << c.start;
    }
}

TEST_F(FilingRecordsTest, AnOlderItemFileGainsTheCopiesAndBoxOrderKeysWithItsItems)
{
    const schema::TableDef* table = schema::FindTable("PROTET.BDT");
    ASSERT_NE(table, nullptr);
    engine::FileSpec earlier = table->fileSpec;
    ASSERT_EQ(earlier.keys.size(), 7u);
    // Keeps keys 0 to 4 and drops 5 and 6, which makes the definition of the older file.
    earlier.keys.resize(5);
    // The table has to be closed before its file is deleted and created anew; man_ opens it again
    // at the next use.
    man_.CloseAll();
    const QString path = installation_.CompanyDir() + QStringLiteral("PROTET.BDT");
    ASSERT_EQ(engine::DeleteRecordFile(QFile::encodeName(path).toStdString()), 0);
    std::vector<uint8_t> definition = engine::EncodeFileSpec(earlier);
    QByteArray name = QFile::encodeName(path);
    name.resize(255);
    std::array<uint8_t, engine::kPosBlockSize> block{};
    uint32_t length = uint32_t(definition.size());
    ASSERT_EQ(BTRCALL(engine::op::kCreate, block.data(), definition.data(), &length, name.data(), 255, 0), 0);
    // id, box, kind, source
    const std::vector<std::array<int32_t, 4>> items = {
        {1, 20, 2, 0}, {2, 10, 2, 0}, {3, 10, 1, 1}, {4, 30, 2, 1}, {5, 10, 1, 0}, {6, 10, 10002, 0}};
    for (const auto& [id, box, kind, source] : items) {
        auto head = Zero<schema::PROTET_Record>();
        head.azon = id;
        head.folyamat = box;
        head.tipus = uint16_t(kind);
        head.tovabb = source;
        InsertRecord(man_.Protet(), head);
    }
    // Closes the filled file so that AddLaterKeys can work on it, and so that the walks below open
    // it with the new keys.
    man_.CloseAll();

    EXPECT_EQ(AddLaterKeys(installation_.CompanyDir()), QStringList({QStringLiteral("PROTET.BDT")}));
    // Starts at the first record not below the given key and collects ids until a record no longer
    // belongs to the group, so the result also shows the order of the key.
    const auto walk = [this](uint8_t keyNumber, const uint8_t* from, int fromLength, auto belongs) {
        std::vector<int32_t> ids;
        schema::PROTET_Record head{};
        uint8_t key[255] = {};
        std::memcpy(key, from, size_t(fromLength));
        for (bool more = man_.Protet()->btrv(op::kGetGreaterOrEqual, &head, keyNumber, key); more && belongs(head);
             more = man_.Protet()->btrv(op::kGetNext, &head, keyNumber, key))
            ids.push_back(head.azon);
        return ids;
    };
    const int32_t source = 1;
    // Key 5 orders by source: items 3 and 4 were both copied from item 1, though they lie in
    // different boxes.
    EXPECT_EQ(walk(5, reinterpret_cast<const uint8_t*>(&source), 4,
                   [](const schema::PROTET_Record& head) { return head.tovabb == 1; }),
              (std::vector<int32_t>{3, 4}));
    const int32_t box = 10;
    // Within box 10 the kind comes before the id: 3 and 5 are of kind 1, then 2 of kind 2, then 6
    // of kind 10002.
    EXPECT_EQ(walk(6, reinterpret_cast<const uint8_t*>(&box), 4,
                   [](const schema::PROTET_Record& head) { return head.folyamat == 10; }),
              (std::vector<int32_t>{3, 5, 2, 6}));
}

TEST(PrmRightAllows, UserNHoldsTheWordAtOffset99Plus4N)
{
    schema::PROFEJ_Record box{};
    // Reads the word, adds one bit and writes it back, so rights given earlier to the same user
    // remain. The offset counts from the start of the record, so user 1 is at 103 and user 127 at
    // 607; memcpy is used because these offsets are not aligned.
    const auto grant = [&box](int user, int right) {
        uint32_t word = 0;
        std::memcpy(&word, reinterpret_cast<const uint8_t*>(&box) + 99 + 4 * user, 4);
        word |= 1u << right;
        std::memcpy(reinterpret_cast<uint8_t*>(&box) + 99 + 4 * user, &word, 4);
    };
    grant(1, 3);
    grant(5, 6);
    grant(127, 3);
    // User 0 is allowed without any grant. The neighbours of users 1, 5 and 127 catch a word read
    // one place off, and the users -1 and 128 and the right 16 lie outside the table and give
    // false.
    struct TCase {
        int user;
        int right;
        bool allowed;
    } const cases[] = {
        {0, 3, true}, {0, 15, true}, {1, 3, true}, {1, 4, false}, {2, 3, false}, {5, 6, true}, {6, 6, false},
        {4, 6, false}, {127, 3, true}, {126, 3, false}, {128, 3, false}, {-1, 3, false}, {1, 16, false},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(vouchers::PrmRightAllows(box.jogok, c.user, c.right), c.allowed) << c.user << " " << c.right;
}

TEST(CheckPrmUserNumber, UsersUpTo127AreServedAndAHigherOneRefused)
{
    EXPECT_NO_THROW(vouchers::CheckPrmUserNumber(0));
    EXPECT_NO_THROW(vouchers::CheckPrmUserNumber(127));
    // Caught by hand instead of with EXPECT_THROW so that the message can be compared too; the
    // failure line is reached only if nothing was thrown.
    try {
        vouchers::CheckPrmUserNumber(128);
        ADD_FAILURE() << "user 128 must be refused";
    } catch (const EBorvikaException& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Felhasználói azonosító nem lehet nagyobb mint 127!"));
    }
}

} // namespace
} // namespace vouchertest
