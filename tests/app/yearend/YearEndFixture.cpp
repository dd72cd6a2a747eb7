/*
 * Sets up the shared state the year-end tests run on and puts records in and out of it. SetUp
 * fills the program-wide settings and company record, and TearDown restores the company record
 * from the copy taken first. AddAccount and Post write straight into the year of the manager they
 * are given, and Vouchers reads that year back. Character fields are fixed in width and padded
 * with blanks, so Text and Account write them that way and Code trims them again.
 */
#include "tests/app/yearend/YearEndFixture.h"

#include "base/core/CodePage.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/records/TTopFile.h"
#include "base/tables/AltNames.h"
#include "base/tables/DisplayChoice.h"
#include "engine/btrcall.h"
#include "schema/records/SZAMLA.h"
#include "tests/kit/TestRecords.h"

#include <cstring>

namespace yearendtest {

QByteArray Account(const char* code)
{
    return QByteArray(code).leftJustified(8, ' ');
}

// Blanks the whole field, then copies at most width bytes, so a longer text is cut and no
// terminating zero is written.
void Text(char* field, int width, const QByteArray& text)
{
    std::memset(field, ' ', size_t(width));
    std::memcpy(field, text.constData(), size_t(std::min<qsizetype>(text.size(), width)));
}

QString Code(const char* field, int width)
{
    return FromCp1250(QByteArray(field, width)).trimmed();
}

void YearEndTest::SetUp()
{
    InstallDictionary(installation_);
    PrgIni().YearText = QStringLiteral("24");
    CreateCompanyTables(installation_, QStringLiteral("24"));
    CreateCompanyTables(installation_, QStringLiteral("25"));
    // The copy has to be taken before the edits below, since TearDown writes it back over the
    // shared record.
    savedCompany_ = OwnCompanyRecord();
    TOwnCompanyRecord& company = OwnCompanyRecord();
    company.kezdho = company.kezdnap = 1;
    company.vegho = 12;
    company.vegnap = 31;
    TSysr& sysr = Sysr();
    sysr.ugyf = "ZARO  ";
    sysr.tfkv = 99;
    sysr.tckod = Account("TC");
    sysr.zaro = Account("492");
    sysr.nyito = Account("491");
    sysr.kltgszla = Account("599");
    sysr.eredelsz = Account("493");
    sysr.merlegered = Account("419");
    sysr.aktiv = Account("39");
    sysr.passziv = Account("48");
    sysr.iktatoszam = false;
    for (QByteArray& code : sysr.altdev)
        code = "   ";
    current_.ResetYear();
    next_.Year = 25;
}

void YearEndTest::TearDown()
{
    // A test that stops halfway through a transaction must not leave it open for the next one.
    if (InTransaction())
        AbortTransaction();
    SetAltNamesFile(nullptr);
    ClearDisplayChoice();
    OwnCompanyRecord() = savedCompany_;
}

void YearEndTest::AddAccount(TTopMan& man, const char* code, uint8_t stat, double balance)
{
    schema::SZAMLA_Record account = Zero<schema::SZAMLA_Record>();
    Text(account.kod, 8, code);
    Text(account.nev, 40, ToCp1250(QStringLiteral("Számla ")) + code);
    account.tipus = 1;
    account.stat = stat;
    account.egyenleg = balance;
    InsertRecord(man.Szamla(), account);
}

void YearEndTest::Post(TTopMan& man, const char* number, const char* debit, const char* credit, double amount,
                       uint8_t type, PackedDate day)
{
    schema::BIZFEJ_Record header = Zero<schema::BIZFEJ_Record>();
    header.btip = type;
    Text(header.bszam, 8, number);
    header.bdatum[0] = day.Year;
    header.bdatum[1] = day.Month;
    header.bdatum[2] = day.Day;
    // kdatum takes all four bytes, century first: the default day gives 20, 24, 6, 30, while
    // bdatum above holds only 24, 6, 30.
    std::memcpy(header.kdatum, &day, 4);
    header.stat = 1;
    header.tetdb = 1;
    header.ertek = amount;
    InsertRecord(man.Bizfej(), header);
    schema::BIZTET_Record item = Zero<schema::BIZTET_Record>();
    // Header and item both begin with type (1 byte), number (8) and date (3); these 12 bytes tie
    // the item to its voucher.
    std::memcpy(&item, &header, 12);
    item.sor = 1;
    Text(item.fk1, 8, debit);
    Text(item.fk2, 8, credit);
    Text(item.fk3, 8, "");
    Text(item.fk4, 8, "");
    item.ertek = amount;
    std::memcpy(item.kdatum, &day, 4);
    item.stat = 1;
    InsertRecord(man.Biztet(), item);
}

std::vector<TVoucher> YearEndTest::Vouchers(TTopMan& man, const char* prefix)
{
    std::vector<TVoucher> found;
    schema::BIZFEJ_Record header{};
    uint8_t key[engine::kMaxKeyLength] = {};
    TTopFile& bizfej = *man.Bizfej();
    for (bool on = bizfej.btrv(engine::op::kGetFirst, &header, 1, key); on;
         on = bizfej.btrv(engine::op::kGetNext, &header, 1, key)) {
        // The walk covers the whole file from its first record, so a number that does not match is
        // passed over and does not end it.
        if (std::strncmp(header.bszam, prefix, std::strlen(prefix)) != 0)
            continue;
        TVoucher voucher{header, {}};
        for (int line = 1; line <= header.tetdb; ++line) {
            schema::BIZTET_Record item{};
            uint8_t itemKey[engine::kMaxKeyLength] = {};
            std::memcpy(itemKey, &header, 12);
            itemKey[12] = uint8_t(line);
            // A line that tetdb counts but the file lacks is left out, so items can be shorter
            // than tetdb.
            if (man.Biztet()->btrv(engine::op::kGetEqual, &item, 0, itemKey))
                voucher.items.push_back(item);
        }
        found.push_back(voucher);
    }
    return found;
}

TStoreCopy YearEndTest::CopyOfYears()
{
    return CopyOfEveryRecordFile({installation_.CompanyDir()});
}

} // namespace yearendtest
