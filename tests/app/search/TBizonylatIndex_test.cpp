/*
 * Tests the voucher index: the text form of a voucher key, the words by which a voucher is found,
 * the list item made from a result, and reindexing after a change. Two vouchers of different type,
 * number, day and partner are stored before each index test, so a search can show both what it
 * finds and what it leaves out. Everything a test adds, including the process setting in Sysr, has
 * to be in place before Vouchers builds the index.
 */
#include "tests/app/search/IndexFixture.h"

#include "base/core/CodePage.h"
#include "base/core/TSysr.h"
#include "base/grids/TXListView.h"
#include "schema/records/PROFEJ.h"
#include "schema/records/PROTET.h"

#include <cstring>

namespace {

// Builds the 12-byte key: the type in byte 0, the number padded with blanks in bytes 1 to 8, then
// year, month and day as one byte each. The number may have at most eight characters.
QByteArray Key(uint8_t type, const char* number, uint8_t year, uint8_t month, uint8_t day)
{
    QByteArray key(12, ' ');
    key[0] = static_cast<char>(type);
    std::memcpy(key.data() + 1, number, std::strlen(number));
    key[9] = static_cast<char>(year);
    key[10] = static_cast<char>(month);
    key[11] = static_cast<char>(day);
    return key;
}

TEST(VoucherKeyTest, TheKeyTextReadsBackAsTheKey)
{
    const struct {
        const char* Id;
        QByteArray Key;
        QString Text;
    } cases[] = {
        {"plain", Key(1, "SZ000001", 8, 1, 15), QStringLiteral("1-SZ000001-8.1.15")},
        {"number with blanks", Key(14, "A1", 7, 12, 3), QStringLiteral("14-A1      -7.12.3")},
        {"number with a dash", Key(3, "SZ-12", 7, 2, 28), QStringLiteral("3-SZ-12   -7.2.28")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TBizonylatIndex::FormatVoucherKey(reinterpret_cast<const uint8_t*>(c.Key.constData())), c.Text)
            << c.Id;
        EXPECT_EQ(TBizonylatIndex::ParseVoucherKey(c.Text), c.Key) << c.Id;
    }
    // An empty text gives twelve blanks, so even the type byte is a blank and not zero.
    EXPECT_EQ(TBizonylatIndex::ParseVoucherKey(QString()), QByteArray(12, ' '));
    // A number without its padding is accepted and filled up to eight characters.
    EXPECT_EQ(TBizonylatIndex::ParseVoucherKey(QStringLiteral("1-AB-8.1.15")), Key(1, "AB", 8, 1, 15));
}

class VoucherIndexTest : public IndexTest {
protected:
    void SetUp() override
    {
        IndexTest::SetUp();
        schema::BIZFEJ_Record invoice = MakeVoucher(1, QStringLiteral("SZ-00001"), 8, 1, 15);
        Put(invoice.LBszam, QStringLiteral("REND/2008/77"));
        Put(invoice.hszam, QStringLiteral("RE000042"));
        // This date has four bytes with the century first, unlike the three-byte voucher date: 20,
        // 7, 12, 30 is found as 2007.12.30.
        const uint8_t referenced[4] = {20, 7, 12, 30};
        std::memcpy(invoice.hdatum, referenced, 4);
        Insert(QStringLiteral("BIZFEJ07.BDT"), invoice);
        schema::BIZFEJ_Record other = MakeVoucher(2, QStringLiteral("BE000001"), 8, 1, 16);
        Put(other.ugyf, QStringLiteral("P00002"));
        Insert(QStringLiteral("BIZFEJ07.BDT"), other);
    }
};

TEST_F(VoucherIndexTest, AVoucherIsFoundByNumberDatesPartnerAndReferences)
{
    TBizonylatIndex& index = Vouchers();
    const struct {
        const char* Text;
        QStringList Numbers;
    } cases[] = {
        {"sz", {"SZ-00001"}},
        {"00001", {"SZ-00001"}},
        {"2008.01.15", {"SZ-00001"}},  // the voucher date, one word
        {"2008.01*", {"SZ-00001", "BE000001"}},
        {"2007.12.30", {"SZ-00001"}},  // the referenced voucher's date
        {"p00001", {"SZ-00001"}},
        {"re000042", {"SZ-00001"}},
        {"rend/2008/77", {"SZ-00001"}},
        {"p00002", {"BE000001"}},
    };
    // "00001" is a word of its own because the dash splits SZ-00001, while BE000001 stays one word
    // and is not found by it. The lists are compared in order, so the sequence of the results
    // counts as well.
    for (const auto& c : cases) {
        index.FindText(QString::fromLatin1(c.Text));
        QStringList numbers;
        for (const TIndexResult& result : index.Results())
            numbers << result.Caption.trimmed();
        EXPECT_EQ(numbers, c.Numbers) << c.Text;
    }
}

TEST_F(VoucherIndexTest, AListItemShowsTypeNumberDatePartnerAndValue)
{
    TBizonylatIndex& index = Vouchers();
    index.FindText(QStringLiteral("sz"));
    ASSERT_EQ(index.Results().size(), 1);
    // The row of a result is the voucher's binary key, not its text form.
    EXPECT_EQ(index.Results().first().Row, Key(1, "SZ-00001", 8, 1, 15));
    TXListDataItem item;
    index.GetListItem(0, item);
    EXPECT_EQ(item.Caption, QStringLiteral("1"));
    const QStringList parts = item.SubItems.split(TXListView::SubItemSeparator);
    ASSERT_GE(parts.size(), 4);
    EXPECT_EQ(parts[0], QStringLiteral("SZ-00001"));
    EXPECT_EQ(parts[1], QStringLiteral("2008.01.15"));
    EXPECT_EQ(parts[2], QStringLiteral("P00001"));
    // The value is 1234.5. Only its first digit and the currency are checked, which leaves
    // grouping and decimals open.
    EXPECT_TRUE(parts[3].startsWith(QStringLiteral("1"))) << parts[3].toStdString();
    EXPECT_TRUE(parts[3].endsWith(QStringLiteral(" Ft"))) << parts[3].toStdString();

    TTopFile headers(QStringLiteral("adat"), QStringLiteral("BIZFEJ07.BDT"), 0, nullptr);
    schema::BIZFEJ_Record header{};
    QByteArray key = Key(1, "SZ-00001", 8, 1, 15);
    headers.DataLen = sizeof header;
    // The header is read by its key through a separate file object, to learn the record's position
    // independently of the index. The list item must carry the same position.
    ASSERT_TRUE(headers.btrv(5, &header, 0, key.data()));
    int32_t position = 0;
    ASSERT_TRUE(headers.GetPosition(position));
    EXPECT_EQ(TBizonylatIndex::ItemPosition(item), position);
}

TEST_F(VoucherIndexTest, AUserFieldOfTheVoucherIsTakenIn)
{
    DefineField("BIZFEJ", 0, "SZA", 's', 20);
    // The leading byte is the length of the text, 8 for "kamion-7". The dash splits the value, so
    // "kamion" alone finds it.
    SetExtensionValue(QStringLiteral("BFKIEG07.BDT"), Key(2, "BE000001", 8, 1, 16), 0,
                      '\x08' + QByteArray("kamion-7"));
    TBizonylatIndex& index = Vouchers();
    index.FindText(QStringLiteral("kamion"));
    ASSERT_EQ(index.Results().size(), 1);
    EXPECT_EQ(index.Results().first().Row, Key(2, "BE000001", 8, 1, 16));
}

TEST_F(VoucherIndexTest, TheFilingNumberAndTheProcessNameAreTakenIn)
{
    schema::PROFEJ_Record process{};
    process.azon = 31;
    const QByteArray name = ToCp1250(QStringLiteral("Bejövő számlák"));
    // The name is stored with its length in front, counted in CP1250 bytes, where each accented
    // letter takes one.
    process.nev[0] = static_cast<uint8_t>(name.size());
    std::memcpy(process.nev + 1, name.constData(), static_cast<size_t>(name.size()));
    Insert(QStringLiteral("PROFEJ.BDT"), process);
    schema::PROTET_Record filing{};
    filing.azon = 1;
    filing.tipus = 4;
    filing.iktszam = 57;
    const QByteArray key = Key(2, "BE000001", 8, 1, 16);
    // The filing refers to its voucher by the full 12-byte key, and through it the voucher gets
    // the word "57".
    std::memcpy(filing.bizkulcs, key.constData(), 12);
    Insert(QStringLiteral("PROTET.BDT"), filing);
    // Voucher type 2 is assigned to process 31, which is how the words of the process name reach
    // BE000001.
    Sysr().fbtip[2] = 31;
    TBizonylatIndex& index = Vouchers();
    for (const char* word : {"57", "bejövő", "számlák"}) {
        index.FindText(QString::fromUtf8(word));
        ASSERT_EQ(index.Results().size(), 1) << word;
        EXPECT_EQ(index.Results().first().Row, key) << word;
    }
}

TEST_F(VoucherIndexTest, ReindexingAVoucherByItsKeyText)
{
    TBizonylatIndex& index = Vouchers();
    schema::BIZFEJ_Record changed = MakeVoucher(2, QStringLiteral("BE000001"), 8, 1, 16);
    Put(changed.ugyf, QStringLiteral("P00009"));
    // The changed record has the same type, number and date. These make up the 12 key bytes by
    // which the old record is found.
    Update(QStringLiteral("BIZFEJ07.BDT"), QByteArray(reinterpret_cast<const char*>(&changed), sizeof changed), 12);
    // Writing to the file does not touch the index. This call removes the old partner's word and
    // adds the new one for this voucher alone.
    index.ReindexCode(QStringLiteral("2-BE000001-8.1.16"));
    index.FindText(QStringLiteral("p00002"));
    EXPECT_TRUE(index.Results().isEmpty());
    index.FindText(QStringLiteral("p00009"));
    EXPECT_EQ(index.Results().size(), 1);
    index.FindText(QStringLiteral("p00001"));  // the other voucher keeps its words
    EXPECT_EQ(index.Results().size(), 1);
}

}  // namespace
