// The voucher data of a voucher item: a type-97 voucher numbered from
// "00000001", replaced under its key, saved with the item in one
// transaction, and the checks before the save.
#include "app/processes/rules/VoucherData.h"

#include "app/processes/rules/ItemSave.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStdDates.h"
#include "schema/records/BIZDEV.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "tests/app/processes/rules/ItemSaveFixture.h"

using namespace forwardtest;
using namespace itemsavetest;
using namespace processes;

namespace {

template <typename TRecord>
std::vector<TRecord> Records(TTopFile* file)
{
    std::vector<TRecord> records;
    TRecord record{};
    uint8_t key[255] = {};
    for (bool more = QuietOp(*file, engine::op::kGetFirst, &record, sizeof record, 0, key); more;
         more = QuietOp(*file, engine::op::kGetNext, &record, sizeof record, 0, key))
        records.push_back(record);
    return records;
}

class TFailingInsertsOf : public TTopFile {
public:
    TFailingInsertsOf(const QString& fileName, int failing)
        : TTopFile(QStringLiteral("adat"), fileName, 0, nullptr), failing_(failing)
    {
    }
    bool btrv(uint16_t op, void* data, uint8_t keyNum, void* key) override
    {
        if (op == engine::op::kInsert && ++inserts_ >= failing_) {
            Status = 5;
            return false;
        }
        return TTopFile::btrv(op, data, keyNum, key);
    }

private:
    int failing_;
    int inserts_ = 0;
};

const TVoucherData kThreeRows{QByteArray("K00001"), QStringLiteral("EUR"),
                              {{QStringLiteral("MSZ-01"), QStringLiteral("C001"), 100, QStringLiteral("Anyag")},
                               {QStringLiteral("MSZ-02"), QString(), 250.5, QString()},
                               {QString(), QStringLiteral("C002"), 49.5, QStringLiteral("Díj")}}};

class VoucherDataTest : public ItemSaveTest {
protected:
    void SetUp() override
    {
        ItemSaveTest::SetUp();
        Boxes({{.id = 1, .name = "Gyűjtő", .kind = 2}});
        Items({{.id = 1, .box = 1, .kind = vouchers::kVoucherItem}});
    }
    TVoucherDataFiles Files(TTopFile* bizdev = nullptr)
    {
        return {man_.Bizfej(), man_.Biztet(), bizdev != nullptr ? bizdev : man_.Bizdev()};
    }
    // Saves the data of item 1 as the window does: the item with its key
    // within the same transaction.
    void Save(const TVoucherData& data, TTopFile* bizdev = nullptr)
    {
        TItemBlock block = Block(1);
        SaveVoucherData(Files(bizdev), Voucher(block).bizadat, data, [&](const QByteArray& number) {
            SetDataVoucherKey(man_.Bizfej(), Voucher(block), number);
            SaveItemRecord(man_.Profej(), man_.Protet(), man_.Prolog(), block, kUser);
        });
    }
    QByteArray StoredKey()
    {
        TItemBlock item = Block(1);
        return QByteArray(reinterpret_cast<const char*>(Voucher(item).bizadat), 12);
    }
};

} // namespace

// The first save makes voucher "00000001" of today with a row and a
// currency record per data row, and the item keeps its key.
TEST_F(VoucherDataTest, TheFirstSaveMakesVoucherOneUnderTheItemsKey)
{
    Save(kThreeRows);

    const auto headers = Records<schema::BIZFEJ_Record>(man_.Bizfej());
    ASSERT_EQ(headers.size(), 1u);
    EXPECT_EQ(headers[0].btip, 97);
    EXPECT_EQ(QByteArray(headers[0].bszam, 8), QByteArray("00000001"));
    const Date3 today = TPrfStdDates::Today3;
    EXPECT_EQ(headers[0].bdatum[0], today.Year);
    EXPECT_EQ(headers[0].bdatum[2], today.Day);
    EXPECT_EQ(QByteArray(headers[0].ugyf, 6), QByteArray("K00001"));
    EXPECT_EQ(headers[0].tetdb, 3);
    EXPECT_EQ(StoredKey(), QByteArray(reinterpret_cast<const char*>(&headers[0]), 12));

    const auto rows = Records<schema::BIZTET_Record>(man_.Biztet());
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].sor, 2);
    EXPECT_EQ(QByteArray(rows[1].muszam, 12), QByteArray("MSZ-02      "));
    EXPECT_EQ(rows[1].ertek, 250.5);
    EXPECT_EQ(QByteArray(rows[2].ckod, 8), QByteArray("C002    "));
    const auto currencies = Records<schema::BIZDEV_Record>(man_.Bizdev());
    ASSERT_EQ(currencies.size(), 3u);
    EXPECT_EQ(QByteArray(currencies[2].dev, 3), QByteArray("EUR"));
    EXPECT_EQ(currencies[2].devertek, 49.5);

    TVoucherData loaded;
    const QByteArray key = StoredKey();
    ASSERT_TRUE(LoadVoucherData(Files(), reinterpret_cast<const uint8_t*>(key.constData()), loaded));
    EXPECT_EQ(loaded.partner, QByteArray("K00001"));
    EXPECT_EQ(loaded.currency, QStringLiteral("EUR"));
    ASSERT_EQ(loaded.rows.size(), 3u);
    EXPECT_EQ(loaded.rows[0].jobNumber, QStringLiteral("MSZ-01"));
    EXPECT_EQ(loaded.rows[0].note, QStringLiteral("Anyag"));
    EXPECT_EQ(loaded.rows[2].article, QStringLiteral("C002"));
}

// Saving again replaces the header, rows and currency records under the
// same key; without a currency no currency record is left.
TEST_F(VoucherDataTest, SavingAgainReplacesTheDataUnderTheSameKey)
{
    Save(kThreeRows);
    const QByteArray key = StoredKey();
    Save({QByteArray("      "), QString(), {{QStringLiteral("MSZ-09"), QString(), 400, QString()}}});

    const auto headers = Records<schema::BIZFEJ_Record>(man_.Bizfej());
    ASSERT_EQ(headers.size(), 1u);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(&headers[0]), 12), key);
    EXPECT_EQ(headers[0].tetdb, 1);
    const auto rows = Records<schema::BIZTET_Record>(man_.Biztet());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].ertek, 400);
    EXPECT_TRUE(Records<schema::BIZDEV_Record>(man_.Bizdev()).empty());
    EXPECT_EQ(StoredKey(), key);
}

// A save failing at its last currency insert leaves the voucher files and
// the items as they were, the replaced data included.
TEST_F(VoucherDataTest, ASaveFailingAtItsLastCurrencyRecordLeavesEveryFile)
{
    Save(kThreeRows);
    const QStringList tables = kVoucherTables + kProcessTables;
    const TStoreCopy before = CopyOfCompanyTables(installation_, QStringLiteral("07"), tables);
    TFailingInsertsOf failing(QStringLiteral("BIZDEV07.BDT"), 3);
    EXPECT_THROW(Save(kThreeRows, &failing), ETranException);
    const TStoreCopy after = CopyOfCompanyTables(installation_, QStringLiteral("07"), tables);
    EXPECT_TRUE(after == before) << ChangedFiles(before, after).toStdString();
}

// One trailing empty row is dropped before the check; a last row still
// empty saves nothing; the amounts must add up to the value.
TEST(VoucherDataRowsTest, TrailingRowsAndTheSumCheck)
{
    const TVoucherDataRow filled{QStringLiteral("MSZ-01"), QString(), 60, QString()};
    const TVoucherDataRow empty{QStringLiteral("  "), QString(), 0, QStringLiteral("szöveg")};
    std::vector<TVoucherDataRow> rows{filled, filled, empty};
    EXPECT_TRUE(TrimVoucherDataRows(rows));
    EXPECT_EQ(rows.size(), 2u);
    std::vector<TVoucherDataRow> twoEmpty{filled, empty, empty};
    EXPECT_FALSE(TrimVoucherDataRows(twoEmpty));
    std::vector<TVoucherDataRow> lone{empty};
    EXPECT_FALSE(TrimVoucherDataRows(lone));

    EXPECT_TRUE(CheckVoucherDataSum(rows, 120, QStringLiteral("120"), 2).message.isEmpty());
    EXPECT_TRUE(CheckVoucherDataSum(rows, 120.001, QStringLiteral("120"), 2).message.isEmpty());
    const TVoucherDataMismatch mismatch = CheckVoucherDataSum(rows, 150, QStringLiteral("150"), 2);
    EXPECT_EQ(mismatch.message, QStringLiteral("A tételek értékének összege nem egyezik a bizonylat értékkel"));
    EXPECT_TRUE(mismatch.detail.startsWith(QStringLiteral("150 - 120")));
}
