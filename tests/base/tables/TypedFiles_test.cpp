/*
 * Checks the table classes that change a record between the file and the caller. Header and item
 * amounts come from a mirror table in the chosen currency, names come from a names file in the
 * chosen language, and user passwords are hashed when written. Currency and language come from the
 * shared display choice; most tests store raw rows through a plain file, set the choice and read
 * back through the typed class. The rest cover the owner name a file is opened under: how the
 * users file takes it on, and how the setting becomes eight bytes.
 */
#include "base/tables/TTopMan.h"
#include "base/tables/OwnerName.h"

#include "base/core/TPrfStd.h"
#include "base/core/TSysr.h"
#include "schema/records/ALTFEJ.h"
#include "schema/records/ALTNEV.h"
#include "schema/records/ALTTET.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "schema/records/STRFEJ.h"
#include "schema/records/SZAMLA.h"
#include "schema/records/USERSNAM.h"
#include "tests/base/tables/TablesFixture.h"
#include "tests/kit/TestRecords.h"

#include <sodium.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

using Header = schema::BIZFEJ_Record;
using Item = schema::BIZTET_Record;

// Fills the key fields that headers, items and both mirror tables have in common. A mirror row
// belongs to a voucher only if these match, so both sides are built here. The number must fit into
// bszam, as its length is not checked.
template <typename Record>
void SetVoucherKey(Record& r, uint8_t kind, const char* number)
{
    r.btip = kind;
    std::memset(r.bszam, ' ', sizeof r.bszam);
    std::memcpy(r.bszam, number, std::strlen(number));
    r.bdatum[0] = 7;
    r.bdatum[1] = 3;
    r.bdatum[2] = 1;
}

Header MakeHeader(const char* number, double value)
{
    Header h{};
    SetVoucherKey(h, 1, number);
    h.ertek = value;
    return h;
}

class TypedFilesTest : public TablesTest {
protected:
    void SetUp() override
    {
        TablesTest::SetUp();
        Sysr().homedev = QStringLiteral("HUF");
        // The order matters: a currency's place in this list is its index in the mirror amounts,
        // so EUR is ertek[0] and USD is ertek[1].
        SetFurtherCurrencies({QStringLiteral("EUR"), QStringLiteral("USD")});
    }

    void InsertMirror(const char* number, double eur, double usd)
    {
        schema::ALTFEJ_Record m{};
        SetVoucherKey(m, 1, number);
        m.ertek[0] = eur;
        m.ertek[1] = usd;
        Insert(installation_.CompanyDir(), QStringLiteral("ALTFEJ07.BDT"), m);
    }

    // Reads every header in key order: the amounts as read.
    std::vector<double> ReadAll(TTopFile& file)
    {
        std::vector<double> values;
        Header h{};
        uint8_t key[255] = {};
        for (bool ok = file.btrv(12, &h, 0, key); ok; ok = file.btrv(6, &h, 0, key)) {
            values.push_back(Unpacked(h.ertek));
            // Ends the loop if a typed file never reports the end, for example because a mirror
            // lookup replaced the status of the main read.
            if (values.size() > 10)
                break;
        }
        // The walk must have stopped at the end of the file, not on some other error.
        EXPECT_EQ(file.Status, 9);
        return values;
    }
};

TEST_F(TypedFilesTest, AChosenCurrencyReadsTheMirrorAmount)
{
    Insert(installation_.CompanyDir(), QStringLiteral("BIZFEJ07.BDT"), MakeHeader("A1", 1000));
    Insert(installation_.CompanyDir(), QStringLiteral("BIZFEJ07.BDT"), MakeHeader("A2", 2000));
    InsertMirror("A1", 2.5, 3.5);
    // USD is second in the currency list, so A1 must read 3.5, not the 2.5 stored for EUR.
    SetDisplayChoice({QStringLiteral("USD"), QString()});
    TTopMan manager;
    TTopBizfej* headers = manager.Bizfej();
    ASSERT_TRUE(headers->Mirrored());
    // The mirror file follows the year of the header file.
    EXPECT_EQ(headers->BAltFej()->FileName, QStringLiteral("AltFej07.BDT"));
    // A2 has no mirror record: its amount reads as zero. The end of the file
    // still ends the loop.
    EXPECT_EQ(ReadAll(*headers), (std::vector<double>{3.5, 0.0}));

    // GBP is neither the home currency nor in the list, so no mirror amount fits it. A1, which has
    // a mirror row, keeps its own 1000, while A2, which has none, still reads as zero. The file
    // stays open in between, so the choice is looked at on each read, not only when the file is
    // opened.
    SetDisplayChoice({QStringLiteral("GBP"), QString()});
    EXPECT_EQ(ReadAll(*headers), (std::vector<double>{1000, 0.0}));
}

TEST_F(TypedFilesTest, TheHomeCurrencyOrNoWindowReadsHeadersUnchanged)
{
    Insert(installation_.CompanyDir(), QStringLiteral("BIZFEJ07.BDT"), MakeHeader("A1", 1000));
    InsertMirror("A1", 2.5, 3.5);
    {
        // No choice has been made yet, so the mirror row for A1 must be ignored. The block closes
        // this manager before the next case sets the home currency.
        TTopMan manager;
        EXPECT_FALSE(manager.Bizfej()->Mirrored());
        EXPECT_EQ(ReadAll(*manager.Bizfej()), std::vector<double>{1000});
    }
    SetDisplayChoice({QStringLiteral("HUF"), QString()});
    TTopMan manager;
    TTopBizfej* headers = manager.Bizfej();
    EXPECT_FALSE(headers->Mirrored());
    EXPECT_EQ(ReadAll(*headers), std::vector<double>{1000});
    QString heading = QStringLiteral("Érték (DEV)|Ft");
    headers->HeadStr(heading, 255);
    // In the home currency the (DEV) mark is removed, and the blank before it stays.
    EXPECT_EQ(heading, QStringLiteral("Érték |Ft"));
}

TEST_F(TypedFilesTest, HeadingsNameTheChosenCurrency)
{
    SetDisplayChoice({QStringLiteral("EUR"), QString()});
    TTopMan manager;
    // Two marks in one heading show that each of them is replaced, not just the first.
    QString heading = QStringLiteral("Nettó (DEV) / Bruttó (DEV)");
    manager.Biztet()->HeadStr(heading, 255);
    EXPECT_EQ(heading, QStringLiteral("Nettó (EUR) / Bruttó (EUR)"));
}

TEST_F(TypedFilesTest, ItemsReadTheirMirrorAmountAndOnlyOnReads)
{
    Item item{};
    SetVoucherKey(item, 1, "A1");
    item.sor = 1;
    item.ertek = 500;
    Insert(installation_.CompanyDir(), QStringLiteral("BIZTET07.BDT"), item);
    schema::ALTTET_Record m{};
    SetVoucherKey(m, 1, "A1");
    // An item's mirror row must match in the line number too, not only in the voucher fields.
    m.sor = 1;
    m.ertek[0] = 1.25;
    Insert(installation_.CompanyDir(), QStringLiteral("ALTTET07.BDT"), m);
    SetDisplayChoice({QStringLiteral("EUR"), QString()});
    TTopMan manager;
    TTopBiztet* items = manager.Biztet();
    std::vector<int> events;
    // Records the operation of each read for which an amount was substituted; at the end only the
    // 5 may be there.
    items->OnAltEvent = [&](uint8_t op) { events.push_back(op); };
    Item read{};
    uint8_t key[255] = {};
    // The first 13 bytes of the item record are its key: kind, number, date and line.
    std::memcpy(key, &item, 13);
    ASSERT_TRUE(items->btrv(5, &read, 0, key));
    EXPECT_EQ(Unpacked(read.ertek), 1.25);
    // Get Greater (8) is no substitution read.
    std::memset(key, 0, sizeof key);
    ASSERT_TRUE(items->btrv(8, &read, 0, key));
    EXPECT_EQ(Unpacked(read.ertek), 500);
    EXPECT_EQ(events, std::vector<int>{5});
}

// Adds account 311 under two names: "Vevők" in its own table and "Customers" in the names file for
// ENG. A test can tell from the text which file a name came from.
class NamesTest : public TypedFilesTest {
protected:
    void SetUp() override
    {
        TypedFilesTest::SetUp();
        schema::SZAMLA_Record account{};
        SetField(account.kod, "311");
        PrfStd().StrToField(QStringLiteral("Vevők"), account.nev, sizeof account.nev);
        Insert(installation_.CompanyDir(), QStringLiteral("SZAMLA07.BDT"), account);
        schema::ALTNEV_Record name{};
        name.tipus = 1;
        // The code is padded to eight bytes; the rest of kod stays zero from the initialisation.
        std::memcpy(name.kod, "311     ", 8);
        SetField(name.nyelv, "ENG");
        SetField(name.nev, "Customers");
        Insert(installation_.CompanyDir(), QStringLiteral("ALTNEV07.BDT"), name);
    }

    // Not part of SetUp, so a test can also look at names before the file is open. The setter
    // takes over the file, and the base TearDown releases it by setting null.
    void OpenNames()
    {
        SetAltNamesFile(std::make_unique<TTopFile>(installation_.CompanyDir(), QStringLiteral("ALTNEV07.BDT"),
                                                   -2, nullptr));
    }
};

TEST_F(NamesTest, AnotherLanguageReadsNamesFromTheNamesFile)
{
    SetDisplayChoice({QStringLiteral("HUF"), QStringLiteral("ENG")});
    TTopMan manager;
    // The language alone changes nothing; until the names file is open, the account's own name is
    // used.
    EXPECT_EQ(manager.SzamlaName(QStringLiteral("311")), QStringLiteral("Vevők"));
    OpenNames();
    EXPECT_EQ(manager.SzamlaName(QStringLiteral("311")), QStringLiteral("Customers"));
    // Get Greater reads the home-language name.
    schema::SZAMLA_Record read{};
    uint8_t key[255] = {};
    ASSERT_TRUE(manager.Szamla()->btrv(8, &read, 0, key));
    EXPECT_EQ(PrfStd().FromDbText(QByteArrayView(read.nev, 40)), QStringLiteral("Vevők"));
    // A language without names keeps the home-language name; so does the
    // end of the file, which stays an end.
    SetDisplayChoice({QStringLiteral("HUF"), QStringLiteral("DEU")});
    EXPECT_EQ(manager.SzamlaName(QStringLiteral("311")), QStringLiteral("Vevők"));
    // The last read stood on the only account, so moving on meets the end. Looking for a
    // translated name must not turn that end into a success or change its status.
    EXPECT_FALSE(manager.Szamla()->btrv(6, &read, 0, key));
    EXPECT_EQ(manager.Szamla()->Status, 9);
}

TEST_F(NamesTest, WorkerThreadsShareTheNamesFile)
{
    OpenNames();
    // The names file and the choice are both set before the threads start; the threads only read
    // them.
    SetDisplayChoice({QStringLiteral("HUF"), QStringLiteral("ENG")});
    std::atomic<int> wrong{0};
    // Each worker has a manager of its own, so the names file is the open file they share. Wrong
    // names are counted in an atomic and checked once both threads have joined.
    const auto worker = [&] {
        TTopMan manager;
        for (int i = 0; i < 50; ++i) {
            if (manager.SzamlaName(QStringLiteral("311")) != QStringLiteral("Customers"))
                ++wrong;
        }
    };
    std::thread first(worker);
    std::thread second(worker);
    // The test's own thread works as well, so three readers make 150 lookups in all.
    worker();
    first.join();
    second.join();
    EXPECT_EQ(wrong, 0);
}

TEST_F(NamesTest, StructureNamesBecomeTwentyCharacterFields)
{
    schema::STRFEJ_Record structure{};
    SetField(structure.kod, "TERM1");
    structure.varia = 2;
    SetField(structure.nev, "Termék");
    Insert(installation_.CompanyDir(), QStringLiteral("STRFEJ07.BDT"), structure);
    schema::ALTNEV_Record name{};
    name.tipus = 4;
    // For a structure the key is the code padded to eight bytes plus the variant as a ninth byte,
    // here 2 to match varia above. The type is 4, where the account names use 1.
    std::memcpy(name.kod, "TERM1   \x02", 9);
    SetField(name.nyelv, "ENG");
    SetField(name.nev, "A product name longer than twenty");
    Insert(installation_.CompanyDir(), QStringLiteral("ALTNEV07.BDT"), name);
    OpenNames();
    SetDisplayChoice({QStringLiteral("HUF"), QStringLiteral("ENG")});
    TTopMan manager;
    schema::STRFEJ_Record read{};
    uint8_t key[255] = {};
    std::memcpy(key, &structure, 9);
    ASSERT_TRUE(manager.Strfej()->btrv(5, &read, 0, key));
    // The translated name is longer than the field, so it is cut after twenty characters, in the
    // middle of "longer".
    EXPECT_EQ(QByteArray(read.nev, 20), QByteArray("A product name longe"));
    // Replacing the name must not disturb this field, which was stored as zero.
    EXPECT_EQ(read.stat, 0);
}

class UsersTest : public TablesTest {
protected:
    // Hashes at the least cost keep the tests fast.
    void SetUp() override
    {
        TablesTest::SetUp();
        // The cost is a process-wide setting, so TearDown has to put the usual one back.
        SetPasswordHashCost(1, 8);
    }
    void TearDown() override
    {
        // The library gives its memory limit in bytes, while the setter takes KiB.
        SetPasswordHashCost(crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024);
        TablesTest::TearDown();
    }

    static schema::USERSNAM_Record MakeUser(int32_t id, const char* password)
    {
        schema::USERSNAM_Record u{};
        u.id = id;
        SetField(u.nev, "anna");
        SetField(u.jelszo, password);
        SetField(u.hosszunev, "Kovács Anna");
        return u;
    }

    QString UsersFile() const { return installation_.ProgramDir() + QStringLiteral("USERSNAM.DAT"); }
};

TEST_F(UsersTest, PasswordsAreStoredAsHashesAndKeptOnRewrite)
{
    TTopUsersNam users(installation_.ProgramDir(), QStringLiteral("USERSNAM.DAT"), 0, nullptr);
    schema::USERSNAM_Record user = MakeUser(5, "titok");
    uint8_t key[255] = {};
    ASSERT_TRUE(users.btrv(2, &user, 0, key));
    // Hashing must work on a copy: after the insert the caller's record still holds the typed
    // text.
    EXPECT_EQ(QByteArray(user.jelszo, 5), QByteArray("titok"));  // the caller's buffer is left alone

    schema::USERSNAM_Record read{};
    int32_t id = 5;
    // The key is the four raw bytes of the id.
    std::memcpy(key, &id, 4);
    ASSERT_TRUE(users.btrv(5, &read, 0, key));
    EXPECT_TRUE(TTopUsersNam::HoldsStoredPassword(&read));
    EXPECT_TRUE(TTopUsersNam::CheckPassword(&read, QStringLiteral("titok")));
    EXPECT_FALSE(TTopUsersNam::CheckPassword(&read, QStringLiteral("titkos")));
    EXPECT_FALSE(TTopUsersNam::CheckPassword(&read, QString()));
    // The whole record is searched, so the plain text may not remain in any field, not only in
    // jelszo.
    const QByteArray stored(reinterpret_cast<const char*>(&read), sizeof read);
    EXPECT_FALSE(stored.contains("titok"));

    // A record written back as read keeps its password; a new text replaces it.
    SetField(read.hosszunev, "Kovács Anna Mária");
    // The record goes back with the hash it was read with. Writing must recognise that and not
    // hash it again, or "titok" would no longer match.
    ASSERT_TRUE(users.btrv(3, &read, 0, key));
    ASSERT_TRUE(users.btrv(5, &read, 0, key));
    EXPECT_TRUE(TTopUsersNam::CheckPassword(&read, QStringLiteral("titok")));
    SetField(read.jelszo, "uj");
    // Raised only for this write and lowered before the check. The password must still match, so
    // the check has to use the cost stored in the record, not the current setting.
    SetPasswordHashCost(2, 16);
    ASSERT_TRUE(users.btrv(3, &read, 0, key));
    SetPasswordHashCost(1, 8);
    ASSERT_TRUE(users.btrv(5, &read, 0, key));
    EXPECT_TRUE(TTopUsersNam::CheckPassword(&read, QStringLiteral("uj")));
    EXPECT_FALSE(TTopUsersNam::CheckPassword(&read, QStringLiteral("titok")));
}

TEST_F(UsersTest, AnUnhashedPasswordRefusesEveryTextUntilItIsWrittenBack)
{
    { TTopUsersNam owner(installation_.ProgramDir(), QStringLiteral("USERSNAM.DAT"), 0, nullptr); }
    // A plain file does no hashing, so the row below lands in the table with its password as
    // typed. The short open above has put the owner name on the file, which is why it must be
    // given here.
    TTopFile plain(nullptr);
    plain.Open(installation_.ProgramDir(), QStringLiteral("USERSNAM.DAT"), UsersFileOwnerName(), 0);
    schema::USERSNAM_Record user = MakeUser(6, " titok");
    uint8_t key[255] = {};
    ASSERT_TRUE(plain.btrv(2, &user, 0, key));
    EXPECT_FALSE(TTopUsersNam::HoldsStoredPassword(&user));
    // Even the exact stored text is refused while it is not a hash, and so is an empty one.
    for (const char* typed : {"titok", "  titok ", " titok", "tito", ""})
        EXPECT_FALSE(TTopUsersNam::CheckPassword(&user, QString::fromLatin1(typed))) << typed;

    TTopUsersNam users(installation_.ProgramDir(), QStringLiteral("USERSNAM.DAT"), 0, nullptr);
    int32_t id = 6;
    std::memcpy(key, &id, 4);
    schema::USERSNAM_Record read{};
    ASSERT_TRUE(users.btrv(5, &read, 0, key));
    // Writing the record back unchanged is what turns the plain text into a hash; the read before
    // it leaves the text as it is.
    ASSERT_TRUE(users.btrv(3, &read, 0, key));
    ASSERT_TRUE(users.btrv(5, &read, 0, key));
    EXPECT_TRUE(TTopUsersNam::HoldsStoredPassword(&read));
    // Blanks after the typed text make no difference, since the field is padded with blanks
    // anyway.
    EXPECT_TRUE(TTopUsersNam::CheckPassword(&read, QStringLiteral(" titok  ")));
    EXPECT_FALSE(TTopUsersNam::CheckPassword(&read, QStringLiteral("tito")));
}

TEST_F(UsersTest, ARecordAskingForAHashCostOutOfBoundsRefusesWithoutHashing)
{
    TTopUsersNam users(installation_.ProgramDir(), QStringLiteral("USERSNAM.DAT"), 0, nullptr);
    schema::USERSNAM_Record user = MakeUser(7, "titok");
    uint8_t key[255] = {};
    ASSERT_TRUE(users.btrv(2, &user, 0, key));
    int32_t id = 7;
    std::memcpy(key, &id, 4);
    schema::USERSNAM_Record stored{};
    ASSERT_TRUE(users.btrv(5, &stored, 0, key));
    // The operations and the memory (KiB) stand after the format byte of the hash area.
    constexpr int costAt = 275 + 1;
    struct Case { uint32_t Ops; uint32_t MemoryKiB; bool Accepted; };
    // The first row repeats the cost the record was written with and must pass, which shows that
    // patching the bytes does no harm by itself. The others go past a limit, two of them by just
    // one, or ask for zero operations.
    const Case cases[] = {
        {1, 8, true},
        {0xFFFFFFFFu, 8, false},                                   // hours of hashing
        {1, 0xFFFFFFFFu, false},                                   // all the memory there is
        {crypto_pwhash_OPSLIMIT_SENSITIVE + 1, 8, false},
        {1, crypto_pwhash_MEMLIMIT_MODERATE / 1024 + 1, false},
        {0, 8, false},
    };
    for (const Case& c : cases) {
        // Each case patches a fresh copy, so no changed cost carries over to the next.
        schema::USERSNAM_Record tampered = stored;
        auto* bytes = reinterpret_cast<uint8_t*>(&tampered);
        std::memcpy(bytes + costAt, &c.Ops, 4);
        std::memcpy(bytes + costAt + 4, &c.MemoryKiB, 4);
        EXPECT_EQ(TTopUsersNam::CheckPassword(&tampered, QStringLiteral("titok")), c.Accepted)
            << c.Ops << " " << c.MemoryKiB;
    }
}

TEST_F(UsersTest, TheUsersFileNeedsItsOwnerName)
{
    { TTopUsersNam users(installation_.ProgramDir(), QStringLiteral("USERSNAM.DAT"), 0, nullptr); }
    // Set now, the owner name keeps plain opens out.
    TTopFile plain(nullptr);
    plain.ErrorMsg = false;
    plain.Open(installation_.ProgramDir(), QStringLiteral("USERSNAM.DAT"), QString(), 0);
    EXPECT_EQ(plain.Status, 51);
}

TEST_F(UsersTest, AFileUnderThePreviousOwnerMovesToTheCurrentOne)
{
    {
        TTopFile plain(installation_.ProgramDir(), QStringLiteral("USERSNAM.DAT"), 0, nullptr);
        QByteArray owner = PreviousUsersFileOwnerName().toLatin1();
        uint8_t key[255] = {};
        std::memcpy(key, owner.constData(), owner.size());
        // The length of the name is passed through DataLen, and the name itself is given both as
        // data and as key.
        plain.DataLen = static_cast<uint16_t>(owner.size());
        ASSERT_TRUE(plain.btrv(29, owner.data(), 2, key)) << plain.Status;
    }
    { TTopUsersNam users(installation_.ProgramDir(), QStringLiteral("USERSNAM.DAT"), 0, nullptr); }
    TTopFile previous(nullptr);
    previous.ErrorMsg = false;
    previous.Open(installation_.ProgramDir(), QStringLiteral("USERSNAM.DAT"), PreviousUsersFileOwnerName(), 0);
    // The short typed open has replaced the owner name, so the previous one is now refused with 51
    // and the current one opens the file.
    EXPECT_EQ(previous.Status, 51);
    TTopFile current(nullptr);
    current.ErrorMsg = false;
    current.Open(installation_.ProgramDir(), QStringLiteral("USERSNAM.DAT"), UsersFileOwnerName(), 0);
    EXPECT_EQ(current.Status, 0);
    // The move to the current name must happen without a message to the user.
    EXPECT_TRUE(boxes_.Boxes().empty());
}

} // namespace

namespace {

TEST_F(NamesTest, TheNamesFileOpensOnlyWhenAnOtherLanguageIsNamed)
{
    SetDisplayChoice({QStringLiteral("HUF"), QStringLiteral("ENG")});
    // ENG is already the display language, but with a blank language entry the names file must
    // stay closed.
    Sysr().altlan[0] = "   ";
    OpenAltNevFile();
    EXPECT_FALSE(AltNamesFileOpen());
    Sysr().altlan[0] = "ENG";
    OpenAltNevFile();
    ASSERT_TRUE(AltNamesFileOpen());
    TTopMan manager;
    EXPECT_EQ(manager.SzamlaName(QStringLiteral("311")), QStringLiteral("Customers"));
}

TEST(OwnerName, TheEightBytesFollowTheSetting)
{
    const QString saved = RecordOwnerName();
    struct Case { const char* Setting; const char Bytes[OwnerNameLength]; };
    // Short names are filled up with zero bytes, and longer ones are cut to eight without a
    // closing zero. "ÁRU" shows that an accented letter takes one byte, although the setting is
    // read from two bytes of UTF-8.
    const Case cases[] = {{"UGYVITEL", {'U', 'G', 'Y', 'V', 'I', 'T', 'E', 'L'}},
                          {"ÁRU", {'\xC1', 'R', 'U', 0, 0, 0, 0, 0}},
                          {"HOSSZABBNEV", {'H', 'O', 'S', 'S', 'Z', 'A', 'B', 'B'}}};
    for (const Case& c : cases) {
        RecordOwnerName() = QString::fromUtf8(c.Setting);
        char buffer[OwnerNameLength];
        // The filler makes a byte that was never written differ from the zeros expected after a
        // short name.
        std::memset(buffer, '?', sizeof buffer);
        GetRecordFileOwnerName(buffer);
        EXPECT_EQ(0, std::memcmp(buffer, c.Bytes, OwnerNameLength)) << c.Setting;
    }
    RecordOwnerName() = saved;
}

}  // namespace
