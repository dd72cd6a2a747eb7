// A component file made before the material key gains it when the company opens.
#include "base/tables/LaterKeys.h"
#include "engine/RecordFiles.h"
#include "engine/btrcall.h"
#include "schema/Tables.h"
#include "tests/app/stock/StockFixture.h"

#include <QFile>

#include <array>

using namespace stocktest;

namespace {

// Puts a component file with just its first key in place of the full one, writes one component row
// through the fixture's builders and lets AddLaterKeys complete the definition. Finding the row by
// its material through key 1 then shows that the added key covers rows already in the file.
class MaterialKeyTest : public StockTest {};

TEST_F(MaterialKeyTest, AnOlderComponentFileGainsTheMaterialKeyWithItsRows)
{
    const schema::TableDef* table = schema::FindTable("BIZVAR.BDT");
    ASSERT_NE(table, nullptr);
    engine::FileSpec earlier = table->fileSpec;
    ASSERT_GT(earlier.keys.size(), 1u);
    // Key 0 alone is kept, so the new file has no key 1.
    earlier.keys.resize(1);
    // The table manager has to let go of the file before it is deleted and made anew.
    man_.CloseAll();
    const QString path = installation_.CompanyDir() + QStringLiteral("BIZVAR07.BDT");
    // The fixture has created this file, so the delete must succeed.
    ASSERT_EQ(engine::DeleteRecordFile(QFile::encodeName(path).toStdString()), 0);
    std::vector<uint8_t> definition = engine::EncodeFileSpec(earlier);
    QByteArray name = QFile::encodeName(path);
    name.resize(255);
    std::array<uint8_t, engine::kPosBlockSize> block{};
    uint32_t length = uint32_t(definition.size());
    ASSERT_EQ(BTRCALL(engine::op::kCreate, block.data(), definition.data(), &length, name.data(), 255, 0), 0);
    AddArticle("TERM");
    const auto product = AddRow(AddHeader(0, "P1", {3, 5}), 1, "TERM", kIn, 2);
    AddNorm(product, "ANYAG", {3, 5}, 1.5f);
    man_.CloseAll();

    EXPECT_EQ(AddLaterKeys(installation_.CompanyDir()), QStringList({QStringLiteral("BIZVAR07.BDT")}));
    schema::BIZVAR_Record norm;
    uint8_t key[255] = {};
    std::memcpy(key, "ANYAG   ", 8);
    ASSERT_TRUE(man_.Bizvar()->btrv(engine::op::kGetGreaterOrEqual, &norm, 1, key));
    EXPECT_EQ(QByteArray(norm.kckod, 8), QByteArray("ANYAG   "));
    EXPECT_FLOAT_EQ(norm.menny, 1.5f);
}

} // namespace
