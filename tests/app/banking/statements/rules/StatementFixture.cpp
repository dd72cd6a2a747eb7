/*
 * Builds the ground on which statements are posted, and reads back the result. Set-up adds a bank
 * account, a movement code and an article to the voucher company and then binds a saver to its
 * tables; rows and headers made here refer to those same constants, so a poster accepts them
 * without more preparation. Invoices go in through that saver, and posted vouchers are collected
 * by walking the header file in number order. The saver and the global system settings are shared
 * state, which is why tear-down drops the first and resets the second before the base class cleans
 * up.
 */
#include "tests/app/banking/statements/rules/StatementFixture.h"

#include "base/core/TSysr.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "tests/kit/TestRecords.h"

#include <cstring>

namespace bankingtest {

using vouchers::SetText;

void StatementTest::SetUp()
{
    VoucherTest::SetUp();
    AddAccount(kBank);
    // Rows built by Row carry this movement code, and the saver refuses a voucher whose code has
    // no such record.
    auto movement = Zero<schema::MOZGAS_Record>();
    movement.kod = kBankCode;
    SetText(movement.fk1, kBank);
    SetText(movement.fk2, vouchertest::kDebit);
    SetText(movement.fk3, "");
    SetText(movement.fk4, "");
    movement.ervenyes = 1;
    InsertRecord(man_.Mozgas(), movement);
    auto article = Zero<schema::CTORZS_Record>();
    SetText(article.ckod, kBankArticle);
    SetText(article.mee, "db");
    InsertRecord(man_.Ctorzs(), article);
    vouchers::TBankCashEntry entry;
    // The entry holds the account padded to eight characters, unlike the short constant it is made
    // from.
    entry.account = QByteArray(kBank).leftJustified(8, ' ');
    entry.letter = 'A';
    entry.name = QStringLiteral("Bank");
    accounts_.entries = {entry};
    saver_ = std::make_unique<vouchers::TTetelSave>(Settings());
    saver_->BindTables(&man_);
}

void StatementTest::TearDown()
{
    // The saver is bound to man_, so it is released before the base class takes the tables down.
    // Resetting Sysr() keeps a switch set by one test from reaching the next.
    saver_.reset();
    Sysr() = TSysr();
    VoucherTest::TearDown();
}

THeader StatementTest::StoredInvoice(const char* number, double amount, const char* partner)
{
    vouchers::TItems items;
    THeader header = Invoice(number, {{amount, 0}}, items);
    SetText(header.ugyf, partner);
    EXPECT_TRUE(SaveNew(*saver_, header, items, 1));
    return Stored(header);
}

TStatementRow StatementTest::Row(uint8_t btip, const char* invoice, double amount, const char* partner)
{
    TStatementRow row{};
    row.btip = btip;
    row.kod = kBankCode;
    SetText(row.fk1, kBank);
    SetText(row.fk2, vouchertest::kDebit);
    SetText(row.ckod, kBankArticle);
    // The type of the referred invoice follows from the row's type: 3 pays a type 1 invoice, 4 a
    // type 2, and other rows refer to none.
    row.htip = btip == 3 ? 1 : btip == 4 ? 2 : 0;
    SetText(row.hszam, invoice);
    // The reference date must be that of the stored invoices, 07.03.10; with a blank number it
    // stays zero.
    if (invoice[0] != 0) {
        const uint8_t date[3] = {7, 3, 10};
        std::memcpy(row.hdatum, date, 3);
    }
    SetText(row.ugyf, partner);
    row.ertek = amount;
    SetText(row.muszam, "");
    SetText(row.szoveg, "");
    // Without a currency the rate is 1 and the currency amount equals the home amount.
    row.arfolyam = 1;
    row.devertek = amount;
    SetText(row.deviza, "");
    return row;
}

banking::TStatementHeader StatementTest::Header(int number) const
{
    banking::TStatementHeader header;
    header.mode = banking::TStatementMode::Bank();
    header.idLength = accounts_.idLength;
    header.letter = 'A';
    header.number = number;
    header.date[0] = 7;
    header.date[1] = 3;
    header.date[2] = 20;
    return header;
}

std::vector<THeader> StatementTest::StoredWithPrefix(const QByteArray& prefix)
{
    std::vector<THeader> found;
    THeader header{};
    uint8_t key[255] = {};
    // The prefix is followed by zero bytes, so the search starts at the lowest number that begins
    // with it. For "!A012" that is "!A012001" if stored, and the loop ends at the first number
    // outside the prefix or at the end of the file.
    std::memcpy(key, prefix.constData(), size_t(prefix.size()));
    TTopFile* bizfej = man_.Bizfej();
    bizfej->DataLen = sizeof header;
    for (bool more = bizfej->btrv(engine::op::kGetGreaterOrEqual, &header, 1, key);
         more && QByteArrayView(header.bszam, prefix.size()) == prefix;
         more = bizfej->btrv(engine::op::kGetNext, &header, 1, key))
        found.push_back(header);
    return found;
}

} // namespace bankingtest
