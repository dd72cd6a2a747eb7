/*
 * Writes vouchers, job numbers, articles, movement codes and prices straight into the tables of a
 * test company, bypassing the voucher windows. Each helper starts from a zeroed record, pads its
 * text fields with blanks and inserts one row. Vouchers are stored header first, and the key taken
 * from the header then goes to AddItemRow for each line. That same key is returned, so a test can
 * compare it with a result or hand it to AddStorno, which stores a voucher referring back to it.
 */
#include "tests/app/ledger/jobs/JobManagerFixture.h"

#include "schema/records/CTORZS.h"
#include "schema/records/SPECAR.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestRecords.h"

using namespace ledger::jobs;

void JobManagerTest::SetUp()
{
    TestApplication();
    LedgerTest::SetUp();
    CreateCompanyTables(installation_, QStringLiteral("07"),
                        {QStringLiteral("BIZFEJ.BDT"), QStringLiteral("BIZTET.BDT"), QStringLiteral("BIZDEV.BDT"),
                         QStringLiteral("SPECAR.BDT")});
}

TVoucherKey JobManagerTest::AddVoucher(uint8_t type, const char* number, std::initializer_list<TManagerItem> items,
                                       uint8_t stat, uint8_t day)
{
    auto header = Zero<schema::BIZFEJ_Record>();
    header.btip = type;
    Put(header.bszam, 8, number);
    header.bdatum[0] = 7;
    header.bdatum[1] = 3;
    header.bdatum[2] = day;
    header.stat = stat;
    header.tetdb = uint8_t(items.size());
    Put(header.ugyf, 6, "V00001");
    InsertRecord(man_.Bizfej(), header);
    const TVoucherKey key = VoucherKeyOf(&header);
    uint8_t line = 0;
    for (const TManagerItem& item : items)
        AddItemRow(key, ++line, item);
    return key;
}

TVoucherKey JobManagerTest::AddStorno(const char* number, const TVoucherKey& reversed,
                                      std::initializer_list<TManagerItem> items)
{
    auto header = Zero<schema::BIZFEJ_Record>();
    header.btip = 9;
    Put(header.bszam, 8, number);
    header.bdatum[0] = 7;
    header.bdatum[1] = 3;
    header.bdatum[2] = 20;
    header.stat = 1;
    header.tetdb = uint8_t(items.size());
    // The reversed voucher's key is taken apart into the reference fields: byte 0 is the type,
    // bytes 1 to 8 the number, bytes 9 to 11 the date. The reference date has four bytes, so the
    // century is put in front: a key ending in 7, 3, 10 gives 20, 7, 3, 10.
    header.htip = uint8_t(reversed[0]);
    std::memcpy(header.hszam, reversed.constData() + 1, 8);
    header.hdatum[0] = 20;
    std::memcpy(header.hdatum + 1, reversed.constData() + 9, 3);
    InsertRecord(man_.Bizfej(), header);
    const TVoucherKey key = VoucherKeyOf(&header);
    uint8_t line = 0;
    for (const TManagerItem& item : items)
        AddItemRow(key, ++line, item);
    return key;
}

void JobManagerTest::AddItemRow(const TVoucherKey& key, uint8_t line, const TManagerItem& item)
{
    auto row = Zero<schema::BIZTET_Record>();
    // The key fills the start of the item record, which is what joins it to its header.
    std::memcpy(&row, key.constData(), 12);
    row.sor = line;
    Put(row.fk1, 8, item.fk1);
    Put(row.fk2, 8, item.fk2);
    Put(row.fk3, 8, "");
    Put(row.fk4, 8, "");
    Put(row.ckod, 8, item.article);
    Put(row.szoveg, 40, "tétel");
    Put(row.muszam, 12, item.job);
    row.ertek = item.amount;
    row.kod = item.movement;
    row.menny = item.quantity;
    // Posting and fulfilment days are set apart, so a test can put one item in different periods
    // depending on the date it is judged by. Both come from the item and not from the voucher's
    // date.
    const uint8_t posted[4] = {20, 7, 3, item.day};
    const uint8_t fulfilled[4] = {20, 7, 3, item.fulfilmentDay};
    std::memcpy(row.kdatum, posted, 4);
    std::memcpy(row.tdatum, fulfilled, 4);
    row.stat = 1;
    InsertRecord(man_.Biztet(), row);
}

void JobManagerTest::AddJob(const char* code, const char* name)
{
    auto job = Zero<schema::MUSZAM_Record>();
    Put(job.kod, 12, code);
    Put(job.nev, 40, name);
    job.stat = 1;
    InsertRecord(man_.Muszam(), job);
}

void JobManagerTest::AddArticle(const char* code, uint8_t kind, uint8_t stockFactor)
{
    auto article = Zero<schema::CTORZS_Record>();
    Put(article.ckod, 8, code);
    // The joined string is a temporary that lives until the call ends, long enough for Put to copy
    // it.
    Put(article.cnev, 40, (std::string("Cikk ") + code).c_str());
    article.isz = kind;
    article.kjel = stockFactor;
    article.stat = 1;
    InsertRecord(man_.Ctorzs(), article);
}

void JobManagerTest::AddMovement(uint16_t code, int8_t direction)
{
    auto movement = Zero<schema::MOZGAS_Record>();
    movement.kod = code;
    Put(movement.nev, 40, "mozgás");
    movement.keszlet = direction;
    movement.ervenyes = 1;
    InsertRecord(man_.Mozgas(), movement);
}

void JobManagerTest::AddPrices(const char* article, std::initializer_list<float> prices)
{
    auto record = Zero<schema::SPECAR_Record>();
    Put(record.cikk, 8, article);
    // Prices fill the array from index 0 and the rest stay zero; the list must not be longer than
    // the record's array.
    int i = 0;
    for (float price : prices)
        record.ar[i++] = price;
    InsertRecord(man_.Specar(), record);
}

// The period is the whole of March 2007, which takes in the default voucher day 10 and the
// storno's day 20. Fields not set here keep the defaults of TJobChoice.
TJobChoice JobManagerTest::Choice(const char* code, bool byMask)
{
    TJobChoice choice;
    choice.byMask = byMask;
    choice.code = JobCode(code);
    choice.from = PackedDate{20, 7, 3, 1};
    choice.to = PackedDate{20, 7, 3, 31};
    return choice;
}
