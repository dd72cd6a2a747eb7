// A batch-row file made before the warehouse key gains it when the company
// opens, with its rows found by warehouse and article.
#include "base/tables/LaterKeys.h"
#include "engine/RecordFiles.h"
#include "engine/btrcall.h"
#include "schema/Tables.h"
#include "schema/records/BIZMIN.h"
#include "tests/app/stock/StockFixture.h"
#include "tests/kit/TestRecords.h"

#include <QFile>

#include <array>
#include <cstring>

using namespace stocktest;

namespace {

// Rebuilds the batch file with a definition whose key 3 is empty, fills it with two rows, closes
// it and lets AddLaterKeys add the key. The rows are then read back through key 3, which shows
// that rows written before the key existed are indexed too. The tables are closed before the file
// is replaced and again before the key is added.
class BatchWarehouseKeyTest : public StockTest {};

TEST_F(BatchWarehouseKeyTest, AnOlderBatchFileGainsTheWarehouseKeyWithItsRows)
{
    const schema::TableDef* table = schema::FindTable("BIZMIN.BDT");
    ASSERT_NE(table, nullptr);
    engine::FileSpec earlier = table->fileSpec;
    ASSERT_GT(earlier.keys.size(), 3u);
    ASSERT_FALSE(earlier.keys[3].segments.empty());
    // Only the segments are emptied, so the key list keeps its length and the other keys keep
    // their numbers.
    earlier.keys[3].segments.clear();
    man_.CloseAll();
    const QString path = installation_.CompanyDir() + QStringLiteral("BIZMIN07.BDT");
    // The fixture creates no BIZMIN file, so the result of the delete is not checked.
    engine::DeleteRecordFile(QFile::encodeName(path).toStdString());
    std::vector<uint8_t> definition = engine::EncodeFileSpec(earlier);
    QByteArray name = QFile::encodeName(path);
    name.resize(255);
    std::array<uint8_t, engine::kPosBlockSize> block{};
    uint32_t length = uint32_t(definition.size());
    ASSERT_EQ(BTRCALL(engine::op::kCreate, block.data(), definition.data(), &length, name.data(), 255, 0), 0);
    // RAKT02 goes in first, so reading RAKT01 before it below shows key order, not insertion
    // order.
    for (const auto& [warehouse, charge] : {std::pair{"RAKT02", "CH-B"}, std::pair{"RAKT01", "CH-A"}}) {
        auto batch = Zero<schema::BIZMIN_Record>();
        std::memcpy(batch.raktar, QByteArray(warehouse).leftJustified(6, ' ').constData(), 6);
        std::memcpy(batch.ckod, "CHARGE  ", 8);
        std::memcpy(batch.charge, QByteArray(charge).leftJustified(15, ' ').constData(), 15);
        InsertRecord(man_.Bizmin(), batch);
    }
    man_.CloseAll();

    EXPECT_EQ(AddLaterKeys(installation_.CompanyDir()), QStringList({QStringLiteral("BIZMIN07.BDT")}));
    schema::BIZMIN_Record found{};
    uint8_t key[255] = {};
    // Six characters of warehouse and eight of article make up the 14 bytes.
    std::memcpy(key, "RAKT01CHARGE  ", 14);
    ASSERT_TRUE(man_.Bizmin()->btrv(engine::op::kGetGreaterOrEqual, &found, 3, key));
    EXPECT_EQ(QByteArray(found.charge, 15).trimmed(), QByteArray("CH-A"));
    ASSERT_TRUE(man_.Bizmin()->btrv(engine::op::kGetNext, &found, 3, key));
    EXPECT_EQ(QByteArray(found.raktar, 6), QByteArray("RAKT02"));
}

} // namespace
