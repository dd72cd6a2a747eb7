// A row file made before the key of a voucher type's rows by article and
// fulfilment date gains it when the company opens, with its rows in order.
#include "base/tables/LaterKeys.h"
#include "engine/RecordFiles.h"
#include "engine/btrcall.h"
#include "schema/Tables.h"
#include "schema/records/BIZTET.h"
#include "tests/app/vouchers/VoucherFixture.h"
#include "tests/kit/TestRecords.h"

#include <QFile>

#include <array>
#include <cstring>

using namespace vouchertest;

namespace {

// Serves both as the index into the key list of the file definition and as the key number in the
// read calls, so the two numberings must agree.
constexpr int kTypeArticleDateKey = 15;

class OrderRowKeyTest : public VoucherTest {};

TEST_F(OrderRowKeyTest, AnOlderRowFileGainsTheTypeArticleDateKeyWithItsRows)
{
    const schema::TableDef* table = schema::FindTable("BIZTET.BDT");
    ASSERT_NE(table, nullptr);
    // A copy, so that removing the key does not touch the table definition that the upgrade goes
    // by.
    engine::FileSpec earlier = table->fileSpec;
    ASSERT_GT(earlier.keys.size(), size_t(kTypeArticleDateKey));
    ASSERT_EQ(earlier.keys[kTypeArticleDateKey].segments.size(), 3u);
    // The key loses its segments but keeps its place in the list. Erasing the entry would shift
    // the numbers of any keys after it.
    earlier.keys[kTypeArticleDateKey].segments.clear();
    // The tables must be closed before the file is deleted and created anew under the same name.
    man_.CloseAll();
    const QString path = installation_.CompanyDir() + QStringLiteral("BIZTET07.BDT");
    engine::DeleteRecordFile(QFile::encodeName(path).toStdString());
    std::vector<uint8_t> definition = engine::EncodeFileSpec(earlier);
    QByteArray name = QFile::encodeName(path);
    name.resize(255);
    std::array<uint8_t, engine::kPosBlockSize> block{};
    uint32_t length = uint32_t(definition.size());
    ASSERT_EQ(BTRCALL(engine::op::kCreate, block.data(), definition.data(), &length, name.data(), 255, 0), 0);
    // Type 10 rows of two articles and a type 12 row of the first, the later
    // fulfilment date stored first.
    struct TStoredRow {
        uint8_t btip;
        const char* number;
        const char* article;
        uint8_t day;
    };
    for (const TStoredRow& stored : {TStoredRow{10, "R1", "CIKKA", 20}, TStoredRow{12, "S1", "CIKKA", 1},
                                     TStoredRow{10, "R2", "CIKKB", 2}, TStoredRow{10, "R3", "CIKKA", 5}}) {
        auto row = Zero<schema::BIZTET_Record>();
        row.btip = stored.btip;
        // Padded with blanks to the full eight characters, because the key compares whole fields
        // and the search below uses the same padding.
        std::memcpy(row.bszam, QByteArray(stored.number).leftJustified(8, ' ').constData(), 8);
        std::memcpy(row.ckod, QByteArray(stored.article).leftJustified(8, ' ').constData(), 8);
        const uint8_t date[4] = {20, 7, 3, stored.day};
        std::memcpy(row.tdatum, date, 4);
        row.sor = 1;
        InsertRecord(man_.Biztet(), row);
    }
    // Closed again, so the upgrade works on the file with no table still holding it open.
    man_.CloseAll();

    EXPECT_EQ(AddLaterKeys(installation_.CompanyDir()), QStringList({QStringLiteral("BIZTET07.BDT")}));
    std::vector<QByteArray> numbers;
    schema::BIZTET_Record found{};
    uint8_t key[255] = {};
    // Type, then article, then a date left at zero: this sorts before any real date, so the search
    // lands on the earliest row of type 10 and CIKKA.
    key[0] = 10;
    std::memcpy(key + 1, "CIKKA   ", 8);
    // The key continues into other articles and types, so the loop itself must stop at the first
    // row that is not type 10 and CIKKA. That leaves out R2 and S1.
    for (bool ok = man_.Biztet()->btrv(engine::op::kGetGreaterOrEqual, &found, kTypeArticleDateKey, key);
         ok && found.btip == 10 && QByteArray(found.ckod, 8) == QByteArray("CIKKA   ");
         ok = man_.Biztet()->btrv(engine::op::kGetNext, &found, kTypeArticleDateKey, key))
        numbers.push_back(QByteArray(found.bszam, 8).trimmed());
    // R3 of the 5th precedes R1 of the 20th, although R1 was stored first.
    EXPECT_EQ(numbers, (std::vector<QByteArray>{"R3", "R1"}));
}

} // namespace
