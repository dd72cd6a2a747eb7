/*
 * Prepares the tables and the date that the ledger tests run on, and supplies helpers to fill and
 * read the files. SetUp installs the dictionary and then creates the tables of company 07, which
 * the helpers reach through man_. StoredAccount and PositionOf expect their record to exist and
 * fail the test otherwise, while AccountStored merely answers yes or no.
 */
#include "tests/app/ledger/LedgerFixture.h"

#include "app/frames/masterdataform/LedgerFields.h"
#include "base/core/TPrfStd.h"
#include "base/records/TTopFile.h"
#include "tests/kit/TestRecords.h"

#include <cstring>

namespace {

// The same list serves for creating the tables and for the copies made by Store. A table left out
// of it would escape the comparisons that prove nothing was written.
const QStringList kTables = {QStringLiteral("SZAMLA.BDT"), QStringLiteral("MOZGAS.BDT"), QStringLiteral("MUSZAM.BDT"),
                             QStringLiteral("MUNTET.BDT"), QStringLiteral("DEVIZA.BDT"), QStringLiteral("BANKXX.BDT"),
                             QStringLiteral("CTORZS.BDT")};

} // namespace

void LedgerTest::SetUp()
{
    InstallDictionary(installation_);
    CreateCompanyTables(installation_, QStringLiteral("07"), kTables);
    // Both lines set the same day in two forms: the packed one splits the year into 20 and 7, the
    // other holds just the 7. They have to be changed together.
    TPrfStdDates::Today3 = Date3{7, 3, 15};
    TPrfStdDates::Today = PackedDate{20, 7, 3, 15};
}

void LedgerTest::TearDown()
{
    // A case that fails halfway can leave a transaction open, and it must not reach into the next
    // one.
    if (InTransaction())
        AbortTransaction();
}

// Stores the record directly, without the checks of InsertAccount, so a case can set up any kind
// and balance and the parent account is left as it was. Fields not set here stay zero.
schema::SZAMLA_Record LedgerTest::AddAccount(const char* number, uint8_t kind, double balance)
{
    auto account = Zero<schema::SZAMLA_Record>();
    ledger::PutText(account.kod, 8, QString::fromLatin1(number));
    ledger::PutText(account.nev, 40, QStringLiteral("Számla ") + QString::fromLatin1(number));
    account.tipus = kind;
    account.egyjel = 'V';
    account.stat = 1;
    account.egyenleg = balance;
    InsertRecord(man_.Szamla(), account);
    return account;
}

schema::SZAMLA_Record LedgerTest::StoredAccount(const char* number)
{
    auto account = Zero<schema::SZAMLA_Record>();
    uint8_t key[engine::kMaxKeyLength] = {};
    // PutText fills the key the same way as it fills kod in AddAccount, so the bytes of both
    // agree.
    ledger::PutText(reinterpret_cast<char*>(key), 8, QString::fromLatin1(number));
    TTopFile* file = man_.Szamla();
    file->DataLen = sizeof account;
    EXPECT_TRUE(file->btrv(engine::op::kGetEqual, &account, 0, key)) << number;
    return account;
}

bool LedgerTest::AccountStored(const char* number)
{
    auto account = Zero<schema::SZAMLA_Record>();
    uint8_t key[engine::kMaxKeyLength] = {};
    ledger::PutText(reinterpret_cast<char*>(key), 8, QString::fromLatin1(number));
    // QuietOp is used because a missing record is a valid answer here, not a failed test.
    return QuietOp(*man_.Szamla(), engine::op::kGetEqual, &account, sizeof account, 0, key);
}

// The caller's key may be shorter than what the engine works with, so it is copied into a zeroed
// buffer of full length; keyLength must not exceed that. GetPosition refers to the record just
// read and so has to follow the read. The record is filled as well, giving callers the copy they
// hand to a rewrite.
int32_t LedgerTest::PositionOf(TTopFile& file, void* record, uint16_t length, uint8_t keyNum, const void* key,
                               int keyLength)
{
    uint8_t buffer[engine::kMaxKeyLength] = {};
    std::memcpy(buffer, key, size_t(keyLength));
    EXPECT_TRUE(QuietOp(file, engine::op::kGetEqual, record, length, keyNum, buffer));
    int32_t position = 0;
    EXPECT_TRUE(file.GetPosition(position));
    return position;
}

void LedgerTest::AddRate(const char* bank, const char* iso, const char* number, int year, int month, int day,
                         uint8_t exponent, double buying, double selling)
{
    auto record = Zero<schema::DEVIZA_Record>();
    ledger::PutText(record.bank, 8, QString::fromLatin1(bank));
    ledger::PutText(record.iso, 3, QString::fromLatin1(iso));
    std::memcpy(record.szam, number, 3);
    // The year takes two bytes, hundreds first: 2007 is stored as 20 and 7.
    record.datum[0] = uint8_t(year / 100);
    record.datum[1] = uint8_t(year % 100);
    record.datum[2] = uint8_t(month);
    record.datum[3] = uint8_t(day);
    record.egyseg = exponent;
    record.vetel = buying;
    record.eladas = selling;
    InsertRecord(man_.Deviza(), record);
}

void LedgerTest::AddBank(const char* code, const char* name)
{
    // The record is laid out by hand, the code in bytes 0 to 7 and the name in bytes 8 to 47,
    // which together make up the 48.
    uint8_t bank[48];
    ledger::PutText(reinterpret_cast<char*>(bank), 8, QString::fromLatin1(code));
    ledger::PutText(reinterpret_cast<char*>(bank) + 8, 40, QString::fromUtf8(name));
    uint8_t key[engine::kMaxKeyLength] = {};
    TTopFile* file = man_.Bankxx();
    file->DataLen = sizeof bank;
    ASSERT_TRUE(file->btrv(engine::op::kInsert, bank, 0, key));
}

TStoreCopy LedgerTest::Store()
{
    return CopyOfCompanyTables(installation_, QStringLiteral("07"), kTables);
}
