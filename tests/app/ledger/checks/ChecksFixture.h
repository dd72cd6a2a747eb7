// The checks of the posted vouchers over vouchers saved by the voucher save
// (SavedVoucherTest) and item rows written as they are stored, with the
// list texts the installation ships.
#pragma once

#include <QCheckBox>

#include "tests/app/ledger/SavedVoucherFixture.h"

#include "base/records/TTopFile.h"
#include "schema/records/BIZTET.h"

#include <QByteArray>
#include <QList>


namespace checks_test {

using namespace savedvouchers;

// An item row written directly, for cases the voucher window never saves.
struct TRawItem {
    const char* number;
    const char* fk1;
    const char* fk2;
    double amount;
    // Must match a code added with AddCode, unless the test wants the code missing.
    uint16_t code = 10;
    const char* fk3 = "";
    const char* fk4 = "";
    // 0 makes the item void; LiveSum leaves such rows out.
    uint8_t stat = 1;
    // Rows of the same voucher need different lines, as the tests with several items per voucher
    // give them.
    uint8_t line = 1;
    uint8_t type = 0;
    uint8_t postMonth = 3;
    uint8_t postDay = 10;
};

// Adds writers that put codes, accounts, items and headers straight into their tables, and readers
// that work out from the stored rows what the program should have kept. A test can thus build
// states the voucher save would not leave, and compare balances with an independent sum.
class ChecksTest : public SavedVoucherTest {
protected:
    void SetUp() override
    {
        SavedVoucherTest::SetUp();
        QFile shipped(QStringLiteral(UGYV_INSTALLATION_DATA) + QStringLiteral("FKV62.HUN"));
        ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
        // The shipped texts are copied under the extension of the language in use, as the posting
        // check's window reads its list texts from the installation.
        installation_.WriteFile(installation_.ProgramDir() + QStringLiteral("FKV62.") + Sysr().nyelv,
                                shipped.readAll());
    }

    // The level decides which accounts of an item are tested even when blank: 1 names fk1 and fk2,
    // 2 names fk3 and fk4, 3 both pairs and 0 neither.
    void AddCode(uint16_t code, uint8_t level, const char* fk1 = "", const char* fk2 = "", const char* fk3 = "",
                 const char* fk4 = "", uint8_t valid = 1)
    {
        auto movement = Zero<schema::MOZGAS_Record>();
        movement.kod = code;
        ledger::PutText(movement.nev, 40, QStringLiteral("Kód %1").arg(code));
        Put(movement.fk1, 8, fk1);
        Put(movement.fk2, 8, fk2);
        Put(movement.fk3, 8, fk3);
        Put(movement.fk4, 8, fk4);
        movement.ellenor = level;
        movement.ervenyes = valid;
        InsertRecord(man_.Mozgas(), movement);
    }

    // An account with its balance character.
    void AddCharacterAccount(const char* number, char character, uint8_t kind = 1)
    {
        // AddAccount takes no balance character, so the stored record is read back by its number,
        // changed and updated.
        auto account = AddAccount(number, kind);
        uint8_t key[255] = {};
        Put(reinterpret_cast<char*>(key), 8, number);
        TTopFile* file = man_.Szamla();
        file->DataLen = sizeof account;
        ASSERT_TRUE(file->btrv(engine::op::kGetEqual, &account, 0, key));
        account.egyjel = character;
        // A Btrieve update changes the record last read, so no other operation on this file may
        // come between the read and this call.
        ASSERT_TRUE(file->btrv(engine::op::kUpdate, &account, 0, key));
    }

    // Writes the item row alone. LiveSum ignores it until AddRawHeader adds a header of the same
    // type and number.
    void AddRawItem(const TRawItem& item)
    {
        auto row = Zero<schema::BIZTET_Record>();
        row.btip = item.type;
        Put(row.bszam, 8, item.number);
        const uint8_t date[3] = {7, 3, 10};
        std::memcpy(row.bdatum, date, 3);
        row.sor = item.line;
        Put(row.ugyf, 6, "VEVO01");
        Put(row.fk1, 8, item.fk1);
        Put(row.fk2, 8, item.fk2);
        Put(row.fk3, 8, item.fk3);
        Put(row.fk4, 8, item.fk4);
        Put(row.ckod, 8, "SZOLG");
        Put(row.muszam, 12, "");
        row.ertek = item.amount;
        row.kod = item.code;
        row.stat = item.stat;
        // The posting date has a leading century byte, {20, 7, 3, 10} for 10 March 2007, while the
        // voucher date above has three bytes.
        const uint8_t posted[4] = {20, 7, item.postMonth, item.postDay};
        std::memcpy(row.kdatum, posted, 4);
        InsertRecord(man_.Biztet(), row);
    }

    // Each OnLine account's balance is its live items' sum.
    void ExpectBalancesFollowTheItemsOf(std::initializer_list<const char*> accounts)
    {
        for (const char* account : accounts) {
            SCOPED_TRACE(account);
            EXPECT_NEAR(StoredAccount(account).egyenleg, LiveSum(account), 1e-9);
        }
    }

    // A header of the item rows written directly.
    void AddRawHeader(const char* number, uint8_t type, uint8_t items)
    {
        // Uses the same fixed date as AddRawItem: type, number and date must all agree for
        // HasHeader to match a row with its header. The item count is stored as given and not
        // compared with the rows.
        auto header = vouchers::ZeroHeader();
        header.btip = type;
        Put(header.bszam, 8, number);
        const uint8_t date[3] = {7, 3, 10};
        std::memcpy(header.bdatum, date, 3);
        Put(header.ugyf, 6, "VEVO01");
        header.stat = 1;
        header.tetdb = items;
        InsertRecord(man_.Bizfej(), header);
    }

    // Every record of the file in physical order, as bytes.
    static QList<QByteArray> Records(TTopFile& file, int length)
    {
        QList<QByteArray> records;
        QByteArray record(length, '\0');
        uint8_t key[255] = {};
        // Step operations follow no key, so two results can be compared byte by byte to see
        // whether a file was touched. Calling data() detaches the buffer from the copy already in
        // the list, so the next read leaves earlier records intact.
        for (bool more = QuietOp(file, engine::op::kStepFirst, record.data(), uint16_t(length), 0, key); more;
             more = QuietOp(file, engine::op::kStepNext, record.data(), uint16_t(length), 0, key))
            records << record;
        return records;
    }

    // The items in key order.
    std::vector<schema::BIZTET_Record> Items()
    {
        std::vector<schema::BIZTET_Record> items;
        schema::BIZTET_Record row{};
        uint8_t key[255] = {};
        // Reads along key 0 until an operation fails, which is also how the end of the file ends
        // the loop.
        for (bool more = QuietOp(*man_.Biztet(), engine::op::kGetFirst, &row, sizeof row, 0, key); more;
             more = QuietOp(*man_.Biztet(), engine::op::kGetNext, &row, sizeof row, 0, key))
            items.push_back(row);
        return items;
    }

    bool HasHeader(const schema::BIZTET_Record& row)
    {
        vouchers::THeader header{};
        uint8_t key[255] = {};
        // The first 12 bytes of an item row are the key of its voucher's header.
        std::memcpy(key, &row, 12);
        return QuietOp(*man_.Bizfej(), engine::op::kGetEqual, &header, sizeof header, 0, key);
    }

    // The sum the OnLine balance of the account must equal: the debits less
    // the credits of the live items of stored vouchers.
    double LiveSum(const char* account)
    {
        // Account fields are stored padded with blanks to 8 characters, so the code is padded
        // alike before comparing.
        const QByteArray code = QByteArray(account).leftJustified(8, ' ');
        double sum = 0;
        for (const auto& row : Items()) {
            if (row.stat == 0 || !HasHeader(row))
                continue;
            // fk1 and fk3 are the debit side, fk2 and fk4 the credit side: an item of 100 from 381
            // to 911 adds 100 for 381 and takes 100 from 911. An account on both debit fields
            // counts once.
            if (QByteArray(row.fk1, 8) == code || QByteArray(row.fk3, 8) == code)
                sum += row.ertek;
            if (QByteArray(row.fk2, 8) == code || QByteArray(row.fk4, 8) == code)
                sum -= row.ertek;
        }
        return sum;
    }
};

} // namespace checks_test
