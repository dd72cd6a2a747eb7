/*
 * Turns short specs into full records and inserts them directly into the tables, which SetUp must
 * have created. A voucher's header is stored first, and the record returned is handed to StoreRow
 * and StoreComponent, which copy its key so that the parts belong together.
 */
#include "tests/app/managers/vouchermanager/VoucherManagerFixture.h"

#include "base/core/CodePage.h"
#include "schema/records/BIZVAR.h"
#include "schema/records/MUSZAM.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestRecords.h"

#include <cstring>

namespace vouchermanagertest {

using vouchers::SetText;

namespace {

// N comes from the array itself. The text is converted first and then padded or cut to N bytes, so
// the field is filled exactly and has no terminator.
template <size_t N>
void SetDbText(char (&field)[N], const char* text)
{
    const QByteArray bytes = ToCp1250(QString::fromUtf8(text)).leftJustified(N, ' ', true);
    std::memcpy(field, bytes.constData(), N);
}

} // namespace

void VoucherManagerTest::SetUp()
{
    VoucherTest::SetUp();
    CreateCompanyTables(installation_, QStringLiteral("07"),
                        {QStringLiteral("MUSZAM.BDT"), QStringLiteral("EXTEND.BDT"), QStringLiteral("FILEXX.BDT")});
}

vouchers::THeader VoucherManagerTest::StoreHeader(const THeaderSpec& spec)
{
    vouchers::THeader header = vouchers::ZeroHeader();
    header.btip = spec.btip;
    SetText(header.bszam, spec.number);
    // Fixed at 10 March 2007, so vouchers are told apart by type and number; the posting date
    // below comes from the spec.
    const uint8_t date[3] = {7, 3, 10};
    std::memcpy(header.bdatum, date, 3);
    SetText(header.ugyf, spec.partner);
    header.ertek = spec.value;
    header.stat = spec.stat;
    header.etip = spec.etip;
    std::memcpy(header.kdatum, spec.posted, 4);
    SetText(header.hszam, spec.reference);
    // Stored as given and not compared with the rows that follow, so a test can announce more rows
    // than it stores.
    header.tetdb = spec.rows;
    InsertRecord(man_.Bizfej(), header);
    return header;
}

void VoucherManagerTest::StoreRow(const vouchers::THeader& header, const TRowSpec& spec)
{
    auto row = Zero<vouchers::TRow>();
    // Header, row and component records begin with the same key bytes, which is what makes this
    // raw copy work.
    std::memcpy(&row, &header, vouchers::kVoucherKeyLength);
    row.sor = spec.line;
    SetText(row.ugyf, "");
    std::memcpy(row.ugyf, header.ugyf, sizeof row.ugyf);
    row.kod = spec.movement;
    SetText(row.fk1, spec.debit);
    SetText(row.fk2, spec.credit);
    SetText(row.fk3, "");
    SetText(row.fk4, "");
    SetText(row.ckod, spec.article);
    SetText(row.muszam, spec.job);
    SetDbText(row.szoveg, spec.note);
    SetText(row.me, "db");
    row.vjel = spec.components;
    row.tettip = spec.kind;
    row.menny = spec.quantity;
    row.ertek = spec.value;
    row.ertar = spec.unitCost;
    row.stat = header.stat;
    InsertRecord(man_.Biztet(), row);
}

void VoucherManagerTest::StoreComponent(const vouchers::THeader& header, uint8_t line, uint8_t component,
                                        const char* article)
{
    auto record = Zero<schema::BIZVAR_Record>();
    std::memcpy(&record, &header, vouchers::kVoucherKeyLength);
    record.sor = line;
    record.komp = component;
    SetText(record.kckod, article);
    InsertRecord(man_.Bizvar(), record);
}

void VoucherManagerTest::StoreJob(const char* code, const char* name)
{
    auto job = Zero<schema::MUSZAM_Record>();
    SetText(job.kod, code);
    SetDbText(job.nev, name);
    job.stat = 1;
    InsertRecord(man_.Muszam(), job);
}

} // namespace vouchermanagertest
