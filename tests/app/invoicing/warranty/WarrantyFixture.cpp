/*
 * Builds a small company for year 07 before each test and gives the tests helpers that save
 * vouchers and read them back. SetUp creates the tables and fills in the accounts, movement codes,
 * articles and program settings that the saving helpers rely on, with the day fixed at 2007.11.30.
 * Invoices and retentions go through the program's own saver, while payments are inserted as plain
 * records. The reading helpers fetch from the tables on each call, so a test sees what was stored
 * and not the header it still holds.
 */
#include "tests/app/invoicing/warranty/WarrantyFixture.h"

#include "app/vouchers/TTetelSave.h"
#include "app/vouchers/VatRows.h"
#include "app/vouchers/VoucherNumbering.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/BIZDEV.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/SZAMLA.h"
#include "schema/records/UGYFEL.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestRecords.h"

#include <cstring>

namespace warrantytest {
namespace {

using vouchers::SetText;
using vouchers::THeader;
using vouchers::TItemImage;

// The tables that Store() copies; a test comparing two copies does not notice changes in a table
// missing from this list.
const QStringList kTables = {u"BIZFEJ.BDT"_qs, u"BIZTET.BDT"_qs, u"BIZDEV.BDT"_qs, u"UGYFEL.BDT"_qs,
                             u"SZAMLA.BDT"_qs, u"EXTEND.BDT"_qs};

// Debit and credit may be empty, as for the retention movement; rows with such a code need their
// accounts from the caller.
void AddMovement(TTopFile* file, uint16_t code, const char* name, const char* debit, const char* credit)
{
    auto movement = Zero<schema::MOZGAS_Record>();
    movement.kod = code;
    SetText(movement.nev, name);
    SetText(movement.fk1, debit);
    SetText(movement.fk2, credit);
    SetText(movement.fk3, "");
    SetText(movement.fk4, "");
    movement.ervenyes = 1;
    InsertRecord(file, movement);
}

void AddArticle(TTopFile* file, const char* code, const char* name, uint8_t vat)
{
    auto article = Zero<schema::CTORZS_Record>();
    SetText(article.ckod, code);
    SetText(article.cnev, name);
    SetText(article.mee, "db");
    article.afa = vat;
    article.afakapcs = vat != 0 ? 2 : 0;
    article.stat = 1;
    InsertRecord(file, article);
}

// Writes exactly width bytes, padded with blanks or cut off, and no terminating zero: GAR in a
// field of 8 is followed by five blanks. The width must not exceed the field, as nothing checks
// it.
void Put(char* field, const char* text, int width)
{
    const QByteArray value = QByteArray(text).leftJustified(width, ' ', true);
    std::memcpy(field, value.constData(), size_t(width));
}

// The movement code is set first, because the accounts are filled in from it; a debit or credit
// passed in then replaces the one found, and null keeps it. With a quantity of 1 the unit price
// equals the amount. The price is a float, which holds whole amounts exactly up to 16777216.
TItemImage Row(TTopMan& man, uint16_t kod, const char* article, double net, uint8_t vat, const char* debit = nullptr,
               const char* credit = nullptr)
{
    TItemImage item{};
    item.kod = kod;
    vouchers::FillRowFromMovementCode(man.Mozgas(), item);
    if (debit)
        Put(item.fk1, debit, 8);
    if (credit)
        Put(item.fk2, credit, 8);
    Put(item.fk3, "", 8);
    Put(item.fk4, "", 8);
    Put(item.ckod, article, 8);
    Put(item.cikkNev, article, 40);
    Put(item.me, "db", 2);
    Put(item.muszam, "M1", 12);
    Put(item.szoveg, "", 40);
    Put(item.deviza, "", 3);
    item.afa = vat;
    item.tettip = vat != 0 ? 2 : 0;
    item.menny = 1;
    item.egysegar = float(net);
    item.ertek = net;
    return item;
}

// The values here overwrite what InitVoucherHeader put in, so they must follow it. The voucher
// date has three bytes without a century, the other dates four. The due date, 2007.12.30, lies the
// same 30 days ahead as the term in Invoice().
THeader NewHeader(const vouchers::TVoucherSettings& settings, uint8_t btip, const char* number)
{
    THeader header = vouchers::ZeroHeader();
    vouchers::InitVoucherHeader(settings, header, true);
    header.btip = btip;
    Put(header.bszam, number, 8);
    Put(header.ugyf, kCustomer, 6);
    header.bdatum[0] = 7;
    header.bdatum[1] = 11;
    header.bdatum[2] = 30;
    for (uint8_t* date : {header.kdatum, header.tdatum, header.edatum}) {
        date[0] = 20;
        std::memcpy(date + 1, header.bdatum, 3);
    }
    header.fdatum[0] = 20;
    header.fdatum[1] = 7;
    header.fdatum[2] = 12;
    header.fdatum[3] = 30;
    header.fizmo = 4;
    return header;
}

} // namespace

// The field has no terminator, so the width limits the read. Blanks are trimmed, but zero bytes
// would stay in the text and make a comparison fail.
QString Text(const char* field, int width) { return QString::fromLatin1(field, width).trimmed(); }

PackedDate Day(int year, int month, int day)
{
    return PackedDate{uint8_t(year / 100), uint8_t(year % 100), uint8_t(month), uint8_t(day)};
}

void WarrantyTest::SetUp()
{
    TestApplication();
    InstallDictionary(installation_);
    CreateCompanyTables(installation_, QStringLiteral("07"));
    // Copied before the reference below changes the shared record, as TearDown puts this copy
    // back.
    savedCompany_ = OwnCompanyRecord();
    TOwnCompanyRecord& own = OwnCompanyRecord();
    own.kezdho = own.kezdnap = 1;
    own.vegho = 12;
    own.vegnap = 31;
    // The same day in both forms, which have to agree. Due dates counted from it are then the same
    // on whatever day the tests run.
    TPrfStdDates::Today3 = Date3{7, 11, 30};
    TPrfStdDates::Today = PackedDate{20, 7, 11, 30};

    auto partner = Zero<schema::UGYFEL_Record>();
    SetText(partner.kod, kCustomer);
    SetText(partner.nev, "Építő Kft.");
    InsertRecord(man_.Ugyfel(), partner);
    for (const char* number : {"311", "3679", "911", "467", "384"}) {
        auto account = Zero<schema::SZAMLA_Record>();
        SetText(account.kod, number);
        SetText(account.nev, number);
        account.tipus = 2;
        account.stat = 1;
        InsertRecord(man_.Szamla(), account);
    }
    AddMovement(man_.Mozgas(), kSales, "Értékesítés", "311", "911");
    AddMovement(man_.Mozgas(), kVat, "Fizetendő ÁFA", "311", "467");
    AddMovement(man_.Mozgas(), kRetentionMovement, "Garancia", "", "");
    AddArticle(man_.Ctorzs(), "GAR", "Garanciális visszatartás", 0);
    AddArticle(man_.Ctorzs(), "GAR2", "Jótállási visszatartás", 0);
    AddArticle(man_.Ctorzs(), "MUNKA", "Kivitelezés", 27);
    AddArticle(man_.Ctorzs(), "AFA", "Általános forgalmi adó", 0);
    installation_.WriteFile(installation_.CompanyDir() + QStringLiteral("PARAM.INI"),
                            ToCp1250(QStringLiteral("[Vevő folyószámla]\r\n1=311\r\n")));
    installation_.WriteParameterFile(installation_.CompanyDir(), QStringLiteral("ERT.INI"), {});
    installation_.WriteParameterFile(installation_.ProgramDir(), QStringLiteral("DEVIZA.DAT"), {});
    Sysr().homedev = QStringLiteral("HUF");
    PrgIni().StampSiteCode = true;
    PrgIni().AutoNumbering = true;

    TSysr& system = Sysr();
    system.garcikk = {QStringLiteral("GAR"), QStringLiteral("GAR2")};
    system.garbiz = "GV";
    system.tfkv = kRetentionMovement;
    system.garmkod = "311";
    system.kompenzal = "3679";
    system.kpartiz = 0;
    system.kpdevartiz = 2;
    // The company numbers its invoices "SZ", its credit notes "JV".
    system.bizazonmod = true;
    // The index is the voucher type, 1 for invoices and 3 for credit notes, and the prefix is
    // padded to eight characters.
    system.bizazon[1] = "SZ      ";
    system.bizazon[3] = "JV      ";
}

// A test that ends inside a transaction would otherwise leave it open for the next one.
void WarrantyTest::TearDown()
{
    if (InTransaction())
        AbortTransaction();
    OwnCompanyRecord() = savedCompany_;
}

// Looks the voucher up by the key in the header's first bytes, so an outdated copy will do as
// argument. A voucher not found fails the test but does not stop it.
THeader WarrantyTest::Stored(const THeader& header)
{
    THeader stored{};
    uint8_t key[255] = {};
    std::memcpy(key, &header, vouchers::kVoucherKeyLength);
    EXPECT_TRUE(man_.Bizfej()->btrv(engine::op::kGetEqual, &stored, 0, key));
    return stored;
}

vouchers::TVoucherSettings WarrantyTest::Settings() const { return vouchers::TVoucherSettings::Current(); }

warranty::TRetentionParameters WarrantyTest::Parameters() const { return warranty::TRetentionParameters::Current(); }

warranty::TRetentionInvoice WarrantyTest::Invoice(double total) const
{
    warranty::TRetentionInvoice invoice;
    invoice.date = Day(2007, 11, 30);
    invoice.term = 30;
    invoice.total = total;
    return invoice;
}

// Numbering by prefix is switched off in a copy of the settings, so the voucher keeps the number
// given. Rows without a currency are home rows, and for the others the rate is net divided by the
// currency amount, or 0 if that is 0. The VAT of all rows is summed into one last row: 100000 at
// 27 % gives 27000.
THeader WarrantyTest::SaveInvoice(const char* number, const std::vector<TInvoiceRow>& rows, bool withVatRow,
                                  uint8_t etip, uint8_t stat)
{
    vouchers::TVoucherSettings settings = Settings();
    settings.bizazonmod = false;  // the number as given
    vouchers::TTetelSave saver(settings);
    saver.BindTables(&man_);
    THeader header = NewHeader(settings, 1, number);
    header.etip = etip;
    header.stat = stat;
    vouchers::TItems items;
    vouchers::ClearItems(items);
    int count = 0;
    double vat = 0;
    for (const TInvoiceRow& row : rows) {
        TItemImage item = Row(man_, kSales, "MUNKA", row.net, row.vat);
        if (*row.currency) {
            Put(item.deviza, row.currency, 3);
            item.devertek = row.foreign;
            item.arfolyam = row.foreign != 0 ? row.net / row.foreign : 0;
        }
        items[size_t(count++)] = item;
        vat += row.net * row.vat / 100;
    }
    if (withVatRow) {
        TItemImage item = Row(man_, kVat, "AFA", vat, 0);
        item.tettip = 3;
        items[size_t(count++)] = item;
    }
    int32_t position = 0;
    THeader copy;
    bool stopped = false;
    // EXPECT and not ASSERT, since ASSERT needs a function returning void; after a failed save the
    // test goes on with the header as it is.
    EXPECT_TRUE(saver.SaveNew(position, copy, 1, true, false, 0, stopped, items, count, header)) << number;
    return header;
}

// Refers to the part invoice by type, number and year, and passes both accounts because the
// movement code has none. If a currency is given, the foreign amount must not be 0, as the rate is
// amount divided by foreign: 4000 for 10 gives 400.
THeader WarrantyTest::SaveRetentionOf(const THeader& part, const char* number, double amount, const PackedDate& due,
                                      const char* currency, double foreign)
{
    vouchers::TVoucherSettings settings = Settings();
    settings.bizazonmod = false;
    vouchers::TTetelSave saver(settings);
    saver.BindTables(&man_);
    THeader header = NewHeader(settings, 1, number);
    header.etip = warranty::kRetentionQualification;
    header.htip = part.btip;
    std::memcpy(header.hszam, part.bszam, 8);
    header.hdatum[0] = 20;
    header.hdatum[1] = part.bdatum[0];
    header.fdatum[0] = due.Century;
    header.fdatum[1] = due.Year;
    header.fdatum[2] = due.Month;
    header.fdatum[3] = due.Day;
    vouchers::TItems items;
    vouchers::ClearItems(items);
    items[0] = Row(man_, kRetentionMovement, "GAR", amount, 0, "311", "3679");
    if (*currency) {
        Put(items[0].deviza, currency, 3);
        items[0].devertek = foreign;
        items[0].arfolyam = amount / foreign;
    }
    int32_t position = 0;
    THeader copy;
    bool stopped = false;
    EXPECT_TRUE(saver.SaveNew(position, copy, 1, true, false, 0, stopped, items, 1, header)) << number;
    return header;
}

// Inserts header and row directly, so the row count and the amounts must be kept in step by hand.
// Unlike a retention, the payment refers to its invoice by the full date.
void WarrantyTest::SavePayment(const THeader& invoice, const char* number, double amount)
{
    THeader header = NewHeader(Settings(), 7, number);
    header.htip = invoice.btip;
    std::memcpy(header.hszam, invoice.bszam, 8);
    header.hdatum[0] = 20;
    std::memcpy(header.hdatum + 1, invoice.bdatum, 3);
    header.ertek = amount;
    header.stat = 1;
    header.tetdb = 1;
    InsertRecord(man_.Bizfej(), header);
    auto row = Zero<vouchers::TRow>();
    std::memcpy(&row, &header, vouchers::kVoucherKeyLength);
    row.sor = 1;
    SetText(row.fk1, "384");
    SetText(row.fk2, "311");
    row.ertek = amount;
    row.stat = 1;
    InsertRecord(man_.Biztet(), row);
}

std::vector<THeader> WarrantyTest::Vouchers(int btip)
{
    std::vector<THeader> found;
    TTopFile* file = man_.Bizfej();
    THeader header{};
    uint8_t key[engine::kMaxKeyLength] = {};
    for (bool ok = file->btrv(engine::op::kGetFirst, &header, 0, key); ok;
         ok = file->btrv(engine::op::kGetNext, &header, 0, key))
        if (header.btip == btip)
            found.push_back(header);
    return found;
}

// Relies on a row starting with the same key bytes as its header. The rest of the search key is
// zero, so the search begins at the voucher's first row and ends at the first row of another
// voucher; a voucher without rows gives an empty list.
std::vector<vouchers::TRow> WarrantyTest::RowsOf(const THeader& header)
{
    std::vector<vouchers::TRow> rows;
    TTopFile* file = man_.Biztet();
    vouchers::TRow row{};
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, &header, vouchers::kVoucherKeyLength);
    for (bool ok = file->btrv(engine::op::kGetGreaterOrEqual, &row, 0, key);
         ok && std::memcmp(&row, &header, vouchers::kVoucherKeyLength) == 0;
         ok = file->btrv(engine::op::kGetNext, &row, 0, key))
        rows.push_back(row);
    return rows;
}

TStoreCopy WarrantyTest::Store() { return CopyOfCompanyTables(installation_, QStringLiteral("07"), kTables); }

} // namespace warrantytest
