// The duplicate test of the cash transfer over BIZTET key 16, on an item
// file made before the key: the company's opening gives it the key.
#include "tests/app/banking/statements/rules/StatementFixture.h"

#include "app/banking/statements/rules/CashTransfer.h"
#include "base/tables/LaterKeys.h"
#include "engine/FileSpec.h"
#include "engine/RecordFiles.h"
#include "engine/btrcall.h"
#include "schema/Tables.h"
#include "tests/kit/TestRecords.h"

#include <QFile>

#include <array>
#include <cstring>

namespace bankingtest {
namespace {

using vouchers::SetText;

class CashTransferTest : public StatementTest {};

// The record file is rebuilt without key 16, the company's key step runs on it, and the search is
// then tried on a single stored row, so a match shows that the added key serves rows inserted
// after it.
TEST_F(CashTransferTest, AnItemFileWithoutTheKeyGainsItAndTheBookedMovementIsFound)
{
    // The saver is bound to the tables of man_, so it goes before they close, and they must be
    // closed before BIZTET07.BDT can be deleted and created again.
    saver_.reset();
    man_.CloseAll();
    const schema::TableDef* table = schema::FindTable("BIZTET.BDT");
    ASSERT_NE(table, nullptr);
    engine::FileSpec spec = table->fileSpec;
    // The spec is a copy, so emptying key 16 here changes just the created file; the table
    // definition keeps the key that AddLaterKeys compares against.
    spec.keys[16].segments.clear();
    const std::vector<uint8_t> definition = engine::EncodeFileSpec(spec);
    const QString path = installation_.CompanyDir() + QStringLiteral("BIZTET07.BDT");
    ASSERT_EQ(engine::DeleteRecordFile(QFile::encodeName(path).toStdString()), 0);
    QByteArray name = QFile::encodeName(path);
    // The create call below is told that its name buffer is 255 bytes long, so the array must
    // really have that size.
    name.resize(255);
    std::array<uint8_t, engine::kPosBlockSize> block{};
    uint32_t length = uint32_t(definition.size());
    ASSERT_EQ(BTRCALL(engine::op::kCreate, block.data(), const_cast<uint8_t*>(definition.data()), &length,
                      name.data(), 255, 0),
              0);
    EXPECT_EQ(AddLaterKeys(installation_.CompanyDir()), QStringList{QStringLiteral("BIZTET07.BDT")});

    const uint8_t date[3] = {7, 3, 20};
    struct Case {
        uint8_t btip;
        uint16_t kod;
        double amount;
        bool found;
    };
    auto item = Zero<vouchers::TRow>();
    item.btip = 8;
    SetText(item.bszam, "P0000001");
    std::memcpy(item.bdatum, date, 3);
    item.sor = 1;
    item.kod = 12;
    // tdatum takes four bytes with the century in front: 20, 7, 3, 20 is 2007.03.20, while bdatum
    // holds just the last three.
    item.tdatum[0] = 20;
    std::memcpy(item.tdatum + 1, date, 3);
    item.ertek = 20000;
    item.stat = 1;
    InsertRecord(man_.Biztet(), item);
    // The cases that must not match differ from the stored row in one value each, so a false
    // answer can be traced to that value.
    const Case cases[] = {
        {8, 12, 20000.4, true},  // the row's amount compared in whole units
        {8, 12, 20001, false},   // another amount
        {7, 12, 20000, false},   // the other cash type
        {8, 13, 20000, false},   // another code
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.btip) << "/" << c.kod << "/" << c.amount);
        vouchers::TRow found{};
        EXPECT_EQ(banking::CashMovementExists(*man_.Biztet(), c.btip, c.kod, c.amount, date, found), c.found);
        if (c.found) {
            EXPECT_EQ(QByteArray(found.bszam, 8), QByteArray("P0000001"));
        }
    }
    EXPECT_TRUE(man_.Biztet()->Where().isEmpty()) << "the file's own filter is back";
}

TEST(CashTransferTypeTest, BankCreditGivesCashDebitAndTheReverse)
{
    // Types 7 and 8 themselves give 0 below, so the mapping runs from bank to cash and not back.
    EXPECT_EQ(banking::CashTransferType(5), 8);
    EXPECT_EQ(banking::CashTransferType(6), 7);
    for (uint8_t other : {0, 3, 4, 7, 8})
        EXPECT_EQ(banking::CashTransferType(other), 0) << int(other);
}

} // namespace
} // namespace bankingtest
