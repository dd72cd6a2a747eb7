// The item commands that write: a new item, deleting one, the memo, the
// voucher closing commands and a voucher saved from its item.
#include "app/processes/rules/ItemCommands.h"

#include "app/processes/rules/ItemReferences.h"
#include "app/processes/rules/ItemSave.h"
#include "app/vouchers/RecordOps.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStdDates.h"
#include "base/plugins/PluginLibrary.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "tests/app/processes/rules/ItemsFixture.h"

#include <QDir>
#include <QFile>

using namespace forwardtest;
using namespace processes;

namespace {

// The reverse of SetShortString: the first byte tells how many characters follow, and whatever
// lies behind them in the field is ignored.
template <size_t N>
QString Short(const uint8_t (&field)[N])
{
    return FromCp1250(QByteArray(reinterpret_cast<const char*>(field) + 1, field[0]));
}

// Gives every test three boxes: 1 and 2 number their items, 3 does not. Box 2 is the one of kind
// 2, and the tests put their voucher items there.
class ItemCommandsTest : public ItemsTest {
protected:
    void SetUp() override
    {
        ItemsTest::SetUp();
        Boxes({{.id = 1, .name = "Bejövő", .numbers = true, .kind = 1},
               {.id = 2, .name = "Számlák", .numbers = true, .kind = 2},
               {.id = 3, .name = "Titkárság", .kind = 1}});
    }
};

// A document and a voucher are made for the box, nothing stored; other kinds
// are refused.
TEST_F(ItemCommandsTest, ANewItemIsMadeForItsBoxWithoutWritingAnything)
{
    // A local copy, so the type set on it never reaches the stored box. The variable does not hide
    // the namespace of the same name, because a name before :: is looked up only among namespaces
    // and types.
    schema::PROFEJ_Record vouchers = Box(2);
    vouchers.btip = 7;
    const std::optional<TItemBlock> document = NewItemBlock(Box(1), vouchers::kDocumentItem, kUser,
                                                            QStringLiteral("/home/levelek/ajánlat.pdf"));
    ASSERT_TRUE(document);
    // Position 0 marks a block that has no record yet; after SaveItemRecord the next test expects
    // another value.
    EXPECT_EQ(document->position, 0);
    EXPECT_EQ(document->Kind(), vouchers::kDocumentItem);
    const auto& letter = *reinterpret_cast<const vouchers::TDocumentItem*>(document->item.bytes.data());
    // The subject starts as the placeholder "Nincs", while the file name keeps the whole path it
    // was given.
    EXPECT_EQ(Short(letter.tema), QStringLiteral("Nincs"));
    EXPECT_EQ(Short(letter.filenev), QStringLiteral("/home/levelek/ajánlat.pdf"));
    EXPECT_EQ(letter.head.folyamat, 1);
    EXPECT_EQ(letter.head.jelzo, 0);
    EXPECT_EQ(letter.head.user, kUser);
    EXPECT_EQ(letter.head.iktszam, 0) << "numbered when stored";
    EXPECT_EQ(letter.head.datum[2], TPrfStdDates::Today3.Day);

    const std::optional<TItemBlock> voucher = NewItemBlock(vouchers, vouchers::kVoucherItem, kUser, {});
    ASSERT_TRUE(voucher);
    const auto& bill = *reinterpret_cast<const vouchers::TVoucherItem*>(voucher->item.bytes.data());
    // The voucher number starts as "#", and the type comes from the box record passed in, here the
    // 7 set above.
    EXPECT_EQ(Short(bill.bszam), QStringLiteral("#"));
    EXPECT_EQ(bill.btip, 7);

    // A single length byte can count to 255, so 255 one-byte characters just fit and one more has
    // to throw.
    EXPECT_TRUE(NewItemBlock(Box(1), vouchers::kDocumentItem, kUser, QString(255, u'a')));
    EXPECT_THROW(NewItemBlock(Box(1), vouchers::kDocumentItem, kUser, QString(256, u'a')), EBorvikaException)
        << "a dropped file's name is never cut";
    // A kind that cannot be made by hand gives an empty optional, not an exception.
    EXPECT_FALSE(NewItemBlock(Box(1), vouchers::kStockAlertItem, kUser, {}));
    EXPECT_FALSE(NewItemBlock(Box(1), vouchers::kMemoItem, kUser, {}));
    EXPECT_TRUE(StoredItems(man_.Protet()).empty());
    EXPECT_EQ(Box(1).utolso, 0);
}

// A cancelled new document leaves nothing and its number goes to the next,
// stored with a memo record of its own.
TEST_F(ItemCommandsTest, ACancelledNewItemGivesItsNumberToTheNext)
{
    // Items writes the numbers without touching the box, so utolso is still 0 while box 1 holds
    // number 6. The new item must follow the highest stored values: number 6 + 1 = 7 and id 5 + 1
    // = 6.
    Items({{.id = 4, .box = 1, .number = 6}, {.id = 5, .box = 3}});
    ASSERT_TRUE(NewItemBlock(Box(1), vouchers::kDocumentItem, kUser, {}));  // cancelled
    EXPECT_EQ(StoredIds(), (std::vector<int32_t>{4, 5}));
    EXPECT_EQ(Box(1).utolso, 0);
    std::optional<TItemBlock> next = NewItemBlock(Box(1), vouchers::kDocumentItem, kUser, {});
    ASSERT_TRUE(next);
    // The block is updated in place: id, filing number and position are all read from it
    // afterwards.
    SaveItemRecord(man_.Profej(), man_.Protet(), man_.Prolog(), *next, kUser);
    EXPECT_EQ(next->Id(), 6);
    EXPECT_EQ(next->item.Head().iktszam, 7);
    EXPECT_NE(next->position, 0);
    EXPECT_EQ(Box(1).utolso, 7) << "the number is stored into the box";
    // Memo records share the id sequence of the items, so the memo of item 6 becomes record 7, and
    // even an empty text gets its record. It is filed in the item's own box.
    EXPECT_EQ(SaveMemo(man_.Protet(), next->Id(), QString()), 7);
    EXPECT_EQ(StoredIds(), (std::vector<int32_t>{4, 5, 6, 7}));
    TItemImage memo;
    ASSERT_TRUE(ReadItem(man_.Protet(), 7, memo));
    EXPECT_EQ(memo.Head().tipus, vouchers::kMemoItem);
    EXPECT_EQ(memo.Head().folyamat, 1);
}

// An item a copy was forwarded from, and a voucher item with voucher data,
// stay; the others go with their memo record.
TEST_F(ItemCommandsTest, DeletingRefusesItemsWithCopiesOrVoucherData)
{
    Items({{.id = 1, .box = 1}, {.id = 2, .box = 3, .from = 1}, {.id = 3, .box = 2, .kind = vouchers::kVoucherItem},
           {.id = 4, .box = 2, .kind = vouchers::kVoucherItem}});
    // The 12 bytes are a letter, eight digits and three date bytes. With digits in place the item
    // counts as having voucher data and has to stay.
    Change(3, [](TItemImage& item) {
        std::memcpy(reinterpret_cast<vouchers::TVoucherItem*>(item.bytes.data())->bizadat, "a00000001\x07\x03\x0f", 12);
    });
    // Eight blanks where the digits would be count as no voucher data, so item 4 may be deleted.
    Change(4, [](TItemImage& item) {
        std::memset(reinterpret_cast<vouchers::TVoucherItem*>(item.bytes.data())->bizadat + 1, ' ', 8);
    });
    Memo(4, 30, "jegyzet");
    const QString forwarded = QStringLiteral("Továbbított tétel nem törölhető!");
    EXPECT_EQ(DeleteItem(man_.Protet(), 1), TDeleteOutcome::HasCopy);
    // The text for an item with copies is the one the caller passes in; the voucher refusal has
    // its own wording and ignores it.
    EXPECT_EQ(DeleteRefusalText(TDeleteOutcome::HasCopy, forwarded), forwarded);
    EXPECT_EQ(DeleteItem(man_.Protet(), 3), TDeleteOutcome::HasVoucherData);
    EXPECT_EQ(DeleteRefusalText(TDeleteOutcome::HasVoucherData, forwarded),
              QStringLiteral("Nem törölhető, már létezik hozzá bizonylat adat!"));
    EXPECT_EQ(DeleteItem(man_.Protet(), 99), TDeleteOutcome::Missing);
    EXPECT_EQ(DeleteItem(man_.Protet(), 4), TDeleteOutcome::Deleted);
    EXPECT_EQ(StoredIds(), (std::vector<int32_t>{1, 2, 3})) << "item 4 went with its memo record 30";
}

// The chain's memo record and store stay while another item of the chain
// remains, and go with the last.
TEST_F(ItemCommandsTest, ASharedMemoAndStoreStayWhileTheChainRemains)
{
    const QString store = QDir(installation_.CompanyDir()).filePath(QStringLiteral("SFS00012.DDM"));
    installation_.WriteFile(store, "store");
    // Items 1 and 2 form a chain through from, while item 3 stands apart and has to survive both
    // deletions.
    Items({{.id = 1, .box = 1}, {.id = 2, .box = 3, .from = 1}, {.id = 3, .box = 1}});
    Change(1, [&](TItemImage& item) {
        ASSERT_TRUE(vouchers::SetItemFileName(item.bytes.data(), item.length, ToCp1250(store)));
    });
    Memo(1, 40, ToCp1250(QStringLiteral("közös")));
    // The copy shares the memo by holding the same record number; no second memo record is made.
    Change(2, [](TItemImage& item) { item.Head().memo = 40; });

    // The copy has to go first, since deleting item 1 while item 2 still names it as its source
    // would be refused.
    EXPECT_EQ(DeleteItem(man_.Protet(), 2), TDeleteOutcome::Deleted);
    EXPECT_EQ(ItemMemoText(man_.Protet(), 1), QStringLiteral("közös"));
    EXPECT_TRUE(QFile::exists(store));
    EXPECT_EQ(DeleteItem(man_.Protet(), 1), TDeleteOutcome::Deleted);
    // Memo record 40 is gone as well, otherwise its id would be listed beside 3.
    EXPECT_EQ(StoredIds(), (std::vector<int32_t>{3}));
    EXPECT_FALSE(QFile::exists(store));
}

// Only the program's own stores are removed from the disk.
TEST_F(ItemCommandsTest, OnlyTheProgramsOwnStoresAreRemoved)
{
    // The file name itself has to begin with SFS and end in .ddm, in upper or lower case. A folder
    // called SFS does not count, with either kind of slash, and the number of digits is free:
    // SFS3.DdM is accepted.
    const struct {
        const char* name;
        bool removed;
    } cases[] = {
        {"SFS00001.DDM", true}, {"sfs00002.ddm", true}, {"/data/boxes/SFS3.DdM", true},
        {"szerzodes.ddm", false}, {"SFS00004.txt", false}, {"/data/SFS/level.ddm", false},
        {"C:\\SFS\\adat.ddm", false}, {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsRemovableStore(QString::fromUtf8(c.name)), c.removed) << c.name;
    // An attachment that is not a store stays on the disk.
    const QString letter = QDir(installation_.CompanyDir()).filePath(QStringLiteral("level.ddm"));
    // The extension is that of a store but the name does not begin with SFS, so deleting the item
    // must leave the file alone.
    installation_.WriteFile(letter, "text");
    Items({{.id = 1, .box = 1}});
    Change(1, [&](TItemImage& item) { vouchers::SetItemFileName(item.bytes.data(), item.length, ToCp1250(letter)); });
    EXPECT_EQ(DeleteItem(man_.Protet(), 1), TDeleteOutcome::Deleted);
    EXPECT_TRUE(QFile::exists(letter));
}

// The memo keeps 16 384 characters; a new memo record's id goes into the
// item, an existing record keeps its id.
TEST_F(ItemCommandsTest, AMemoKeeps16384Characters)
{
    Items({{.id = 1, .box = 1}, {.id = 2, .box = 1}});
    // The letter ő takes two bytes in UTF-8 and one in code page 1250, so a limit counted in UTF-8
    // bytes would show here. The x is character 16 385 and has to be dropped.
    const QString longMemo = QStringLiteral("ő").repeated(vouchers::kMemoTextLength) + QStringLiteral("x");
    const int32_t memo = SaveMemo(man_.Protet(), 1, longMemo);
    // Items 1 and 2 exist, so the first memo record gets id 3.
    EXPECT_EQ(memo, 3);
    TItemImage item;
    ASSERT_TRUE(ReadItem(man_.Protet(), 1, item));
    EXPECT_EQ(item.Head().memo, 3);
    EXPECT_EQ(ItemMemoText(man_.Protet(), 1), longMemo.left(vouchers::kMemoTextLength));
    // Saving again reuses record 3, and the shorter text must replace the long one without any of
    // it left behind.
    EXPECT_EQ(SaveMemo(man_.Protet(), 1, QStringLiteral("rövid")), 3);
    EXPECT_EQ(ItemMemoText(man_.Protet(), 1), QStringLiteral("rövid"));
    // For an item that does not exist the answer is 0 and no memo record is stored, as the id list
    // below shows.
    EXPECT_EQ(SaveMemo(man_.Protet(), 99, QStringLiteral("x")), 0);
    EXPECT_EQ(StoredIds(), (std::vector<int32_t>{1, 2, 3}));
}

// ClosedStatus works on the status number alone, so no fixture and no tables are needed.
TEST(ItemClosingCommands, TheCommandsStatusTable)
{
    // Booking adds 10 to a status below 10 and leaves the booked ones. LockAll turns 1 into 2 and
    // 3 into 6, and does the same above 10: 11 becomes 12 and 13 becomes 16. Statuses 0, 2, 6 and
    // 12 have nothing to lock.
    const struct {
        TClosingCommand command;
        int before;
        int after;  // -1: unchanged
    } cases[] = {
        {TClosingCommand::Booking, 0, 10},  {TClosingCommand::Booking, 3, 13},  {TClosingCommand::Booking, 9, 19},
        {TClosingCommand::Booking, 10, -1}, {TClosingCommand::Booking, 13, -1}, {TClosingCommand::LockAll, 1, 2},
        {TClosingCommand::LockAll, 3, 6},   {TClosingCommand::LockAll, 11, 12}, {TClosingCommand::LockAll, 13, 16},
        {TClosingCommand::LockAll, 2, -1},  {TClosingCommand::LockAll, 0, -1},  {TClosingCommand::LockAll, 6, -1},
        {TClosingCommand::LockAll, 12, -1},
    };
    for (const auto& c : cases) {
        const std::optional<uint8_t> after = ClosedStatus(c.command, uint8_t(c.before));
        EXPECT_EQ(after ? int(*after) : -1, c.after) << int(c.command) << " on " << c.before;
    }
}

// Adds one voucher of type 3 to the boxes, a header with two lines, all at status 3. The tests
// reach it through key_.
class VoucherClosingTest : public ItemCommandsTest {
protected:
    void SetUp() override
    {
        ItemCommandsTest::SetUp();
        header_ = Zero<vouchers::THeader>();
        header_.btip = 3;
        // The number fills its eight bytes without a terminating zero.
        std::memcpy(header_.bszam, "00000042", 8);
        header_.bdatum[0] = 7;
        header_.bdatum[1] = 3;
        header_.bdatum[2] = 15;
        header_.stat = 3;
        // Has to agree with the number of rows inserted below.
        header_.tetdb = 2;
        InsertRecord(man_.Bizfej(), header_);
        for (uint8_t line = 1; line <= 2; ++line) {
            auto row = Zero<vouchers::TRow>();
            // A row begins with the same key bytes as its header, so copying them ties the row to
            // the voucher; sor then tells the rows apart.
            std::memcpy(&row, &header_, vouchers::kVoucherKeyLength);
            row.sor = line;
            row.stat = 3;
            InsertRecord(man_.Biztet(), row);
        }
        vouchers::VoucherKeyOf(header_, key_);
    }
    std::vector<int> Statuses()
    {
        std::vector<int> statuses;
        vouchers::THeader header{};
        // EXPECT is used because ASSERT can only stand in a function that returns void.
        EXPECT_TRUE(vouchers::ops::ReadEqual(man_.Bizfej(), 0, key_, sizeof key_, header));
        statuses.push_back(header.stat);
        for (uint8_t line = 1; line <= 2; ++line) {
            uint8_t rowKey[vouchers::kRowKeyLength];
            vouchers::RowKeyOf(header_, line, rowKey);
            vouchers::TRow row{};
            EXPECT_TRUE(vouchers::ops::ReadEqual(man_.Biztet(), 0, rowKey, sizeof rowKey, row));
            statuses.push_back(row.stat);
        }
        return statuses;
    }
    vouchers::THeader header_{};
    uint8_t key_[vouchers::kVoucherKeyLength] = {};
};

// The header and every line get the new status; without the status right,
// or for a status the command leaves, nothing is written.
TEST_F(VoucherClosingTest, AClosingCommandWritesTheHeaderAndEveryLine)
{
    // CloseVoucher judges the rights of the record it is given, so the right can be taken away in
    // this copy without changing the stored box.
    schema::PROFEJ_Record box = Box(2);
    // The three calls follow the status table: 3 is booked to 13, 13 is locked to 16, and 16 has
    // no further lock.
    EXPECT_EQ(CloseVoucher(man_.Bizfej(), man_.Biztet(), box, key_, TClosingCommand::Booking, kUser),
              TClosingOutcome::Closed);
    EXPECT_EQ(Statuses(), (std::vector<int>{13, 13, 13}));
    EXPECT_EQ(CloseVoucher(man_.Bizfej(), man_.Biztet(), box, key_, TClosingCommand::LockAll, kUser),
              TClosingOutcome::Closed);
    EXPECT_EQ(Statuses(), (std::vector<int>{16, 16, 16}));
    EXPECT_EQ(CloseVoucher(man_.Bizfej(), man_.Biztet(), box, key_, TClosingCommand::LockAll, kUser),
              TClosingOutcome::Unchanged);
    EXPECT_EQ(Statuses(), (std::vector<int>{16, 16, 16}));

    // Clears the one status bit of this user and leaves the other rights as they are.
    box.jogok[kUser - 1] &= ~(1 << kStatusRight);
    EXPECT_EQ(CloseVoucher(man_.Bizfej(), man_.Biztet(), box, key_, TClosingCommand::Booking, kUser),
              TClosingOutcome::NoRight);
    uint8_t missing[vouchers::kVoucherKeyLength] = {};
    // The box is read again to have the status right back; with the copy above the answer would be
    // NoRight.
    EXPECT_EQ(CloseVoucher(man_.Bizfej(), man_.Biztet(), Box(2), missing, TClosingCommand::Booking, kUser),
              TClosingOutcome::Missing);
}

// A voucher saved from its item: the key, read, the voucher's type.
TEST_F(VoucherClosingTest, AVoucherSavedFromItsItemIsTakenIntoIt)
{
    Items({{.id = 1, .box = 2, .kind = vouchers::kVoucherItem}});
    TItemImage item;
    ASSERT_TRUE(ReadItem(man_.Protet(), 1, item));
    // Changes only the image in memory; nothing is written to the file here.
    TakeSavedVoucher(item, key_);
    EXPECT_EQ(std::memcmp(item.Head().bizkulcs, key_, sizeof key_), 0);
    // The field is longer than the key, and the byte behind the key has to be zero.
    EXPECT_EQ(item.Head().bizkulcs[vouchers::kVoucherKeyLength], 0);
    EXPECT_EQ(item.Head().jelzo, vouchers::kItemRead);
    // The item was added without a type, so the 3 can only have come with the saved voucher.
    EXPECT_EQ(reinterpret_cast<const vouchers::TVoucherItem*>(item.bytes.data())->btip, 3);
    uint8_t held[vouchers::kVoucherKeyLength] = {};
    ASSERT_TRUE(ItemVoucherKey(item, held));
    EXPECT_EQ(std::memcmp(held, key_, sizeof key_), 0);
    // Reading the item again drops the changes made in memory and brings back the stored record,
    // which has no voucher key.
    ASSERT_TRUE(ReadItem(man_.Protet(), 1, item));
    EXPECT_FALSE(ItemVoucherKey(item, held)) << "a new manual item holds no voucher yet";
}

} // namespace

namespace {

// "Bizonylat norma szerint" is there only with the library in the plug-in
// folder; the header reaches it whole by value with the year, the data
// folder and the user.
TEST_F(ItemCommandsTest, TheBillOfMaterialsPluginGetsTheHeaderByValue)
{
    // Checked before the copy, so that the later answer is known to come from the library placed
    // in the folder.
    EXPECT_FALSE(TBomPlugin::Installed());
    ASSERT_TRUE(QDir().mkpath(PluginFolder()));
    // QFile::copy does not overwrite an existing file, so the library is removed again at the end
    // of the test.
    ASSERT_TRUE(QFile::copy(QStringLiteral(UGYV_TEST_BOM_PLUGIN), PluginFolder() + QStringLiteral("Tepronor.so")));
    EXPECT_TRUE(TBomPlugin::Installed());
    auto header = Zero<vouchers::THeader>();
    header.btip = 3;
    std::memcpy(header.bszam, "00000042", 8);
    // Sets a byte by its offset, well behind the type and number filled above, so the header
    // carries more than its leading fields.
    reinterpret_cast<uint8_t*>(&header)[160] = 0x5A;
    // Made only after the library is in the folder, since Present is expected to be true for it.
    const TBomPlugin plugin;
    ASSERT_TRUE(plugin.Present());
    EXPECT_TRUE(plugin.Convert(header, QStringLiteral("2007"), PrgIni().DataDir, kUser));
    // The same header with another user is refused, which shows that the user number arrives as
    // well. The change to type 4 below does the same for the header's content.
    EXPECT_FALSE(plugin.Convert(header, QStringLiteral("2007"), PrgIni().DataDir, kUser + 1));
    header.btip = 4;
    EXPECT_FALSE(plugin.Convert(header, QStringLiteral("2007"), PrgIni().DataDir, kUser));
    QFile::remove(PluginFolder() + QStringLiteral("Tepronor.so"));
}

} // namespace
