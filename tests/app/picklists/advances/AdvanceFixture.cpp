/*
 * Builds a small company database for the advance tests and gives them ways to fill it and read it
 * back. SetUp has to come first, because it creates the tables and the partners, articles,
 * accounts and movements whose codes the other methods use. Vouchers get in by two routes:
 * AddVoucher inserts header, rows and currency records directly, while SaveAdvance goes through
 * GenerateVatRows and TTetelSave. The header that either returns is the key with which Stored and
 * Rows find the voucher again. AccountBalance and Turnover read the totals kept on the account and
 * partner records.
 */
#include "tests/app/picklists/advances/AdvanceFixture.h"

#include "app/vouchers/TTetelSave.h"
#include "app/vouchers/VatRows.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStdDates.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/BIZDEV.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/SZAMLA.h"
#include "schema/records/UGYFEL.h"
#include "tests/base/lists/kit/ListFixture.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestRecords.h"

#include <cstring>

namespace advancetest {
namespace {

namespace op = engine::op;

// SetUp creates these tables and CopyOfStore copies the same list, so a table added here is also
// covered by the copies.
const QStringList kTables = {
    QStringLiteral("BIZFEJ.BDT"), QStringLiteral("BIZTET.BDT"), QStringLiteral("BIZDEV.BDT"),
    QStringLiteral("BIZMIN.BDT"), QStringLiteral("CTORZS.BDT"), QStringLiteral("UGYFEL.BDT"),
    QStringLiteral("MOZGAS.BDT"), QStringLiteral("AKESZL.BDT"), QStringLiteral("SZAMLA.BDT"),
    QStringLiteral("FOGLAL.BDT"), QStringLiteral("FEJNLO.BDT"), QStringLiteral("TETNLO.BDT"),
    QStringLiteral("BIZVAR.BDT"), QStringLiteral("ALTTET.BDT"), QStringLiteral("ALTFEJ.BDT"),
    QStringLiteral("LABFEJ.BDT"), QStringLiteral("METODFEJ.BDT"), QStringLiteral("EXTEND.BDT"),
    QStringLiteral("VAMTAR.BDT"), QStringLiteral("ENGTIP.BDT"), QStringLiteral("VEVOKX.BDT"), QStringLiteral("AKCIOK.BDT")};

// Literal texts of the tests are UTF-8; records hold Windows-1250.
template <size_t N>
void SetText(char (&field)[N], const char* text)
{
    // The conversion comes first because one letter may take two bytes in UTF-8 but one in
    // Windows-1250, as ő does, and the fields have a fixed width. The vouchers:: qualifier is
    // needed: without it the call would find this template again.
    vouchers::SetText(field, ToCp1250(QString::fromUtf8(text)).constData());
}


// fk3 and fk4 are set through SetText as well, so they hold an empty text in its stored form and
// not the zero bytes left by Zero.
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

} // namespace

void AdvanceTest::SetUp()
{
    TestApplication();
    InstallDictionary(installation_);
    CreateCompanyTables(installation_, QStringLiteral("07"), kTables);
    // Both forms of today are pinned to 15 March 2007, one without the century and one with it.
    // NewHeader dates its vouchers 10 March, five days earlier, and the year in Settings spans
    // both; change these dates together.
    TPrfStdDates::Today3 = Date3{7, 3, 15};
    TPrfStdDates::Today = PackedDate{20, 7, 3, 15};
    for (const char* code : {kCustomer, kOther}) {
        auto partner = Zero<schema::UGYFEL_Record>();
        SetText(partner.kod, code);
        SetText(partner.nev, code);
        partner.kapcs = 0x80;  // keeps its monthly turnover
        InsertRecord(man_.Ugyfel(), partner);
    }
    for (const char* code : {kAdvanceArticle, kDefaultAdvance, kArticle, kVatArticle}) {
        auto article = Zero<schema::CTORZS_Record>();
        SetText(article.ckod, code);
        SetText(article.cnev, (QByteArray(code) + " neve").constData());
        SetText(article.mee, "db");
        InsertRecord(man_.Ctorzs(), article);
    }
    for (const char* code : {kDebit, kCredit, kVatAccount}) {
        auto account = Zero<schema::SZAMLA_Record>();
        SetText(account.kod, code);
        account.tipus = 2;
        InsertRecord(man_.Szamla(), account);
    }
    // The two deduction codes carry the accounts of the advance in reverse, kCredit against
    // kDebit. The customer VAT deduction likewise reverses kVatCode, while the supplier one keeps
    // the same order as kVatCode.
    AddMovement(man_.Mozgas(), kAdvanceCode, "Előleg", kDebit, kCredit);
    AddMovement(man_.Mozgas(), kPlainCode, "Eladás", kDebit, kCredit);
    AddMovement(man_.Mozgas(), kVatCode, "ÁFA", kDebit, kVatAccount);
    AddMovement(man_.Mozgas(), kDeduction, "Előleg levonás", kCredit, kDebit);
    AddMovement(man_.Mozgas(), kDeductionEur, "Előleg levonás EUR", kCredit, kDebit);
    AddMovement(man_.Mozgas(), kCustomerDeduction, "Előleg ÁFA levonás", kVatAccount, kDebit);
    AddMovement(man_.Mozgas(), kSupplierDeduction, "Szállítói előleg ÁFA", kDebit, kVatAccount);
}

void AdvanceTest::TearDown()
{
    // A test that stops halfway may leave its transaction open; ending it here keeps it from
    // reaching into the next test.
    if (InTransaction())
        AbortTransaction();
}

advances::TAdvanceParameters AdvanceTest::Parameters()
{
    advances::TAdvanceParameters p;
    // Either the article or the movement code is enough: kArticle booked with kAdvanceCode counts
    // as an advance too. Articles are trimmed because they may arrive padded to the width of their
    // field.
    p.isAdvanceItem = [](int, const QByteArray& article, int kod) {
        return article.trimmed() == kAdvanceArticle || article.trimmed() == kDefaultAdvance || kod == kAdvanceCode;
    };
    p.deductionCode = [](int, const QByteArray& currency) {
        // Any currency other than EUR, an empty one included, gets the plain deduction code.
        return currency.trimmed() == "EUR" ? kDeductionEur : kDeduction;
    };
    p.customerDeduction = kCustomerDeduction;
    p.supplierDeduction = kSupplierDeduction;
    p.defaultAdvanceArticle = QByteArray(kDefaultAdvance).leftJustified(8, ' ');
    return p;
}

advances::TAdvanceFiles AdvanceTest::Files()
{
    return {man_.Bizfej(), man_.Biztet(), man_.Ctorzs(), man_.Bizdev(), man_.Mozgas(), man_.Extend()};
}

THeader AdvanceTest::NewHeader(uint8_t btip, const char* number, const char* partner) const
{
    THeader header = vouchers::ZeroHeader();
    header.btip = btip;
    SetText(header.bszam, number);
    const uint8_t date[3] = {7, 3, 10};
    std::memcpy(header.bdatum, date, 3);
    // tdatum and kdatum are four bytes with the century in front, 20 7 3 10, while bdatum holds
    // only 7 3 10. Hence the copies that start one byte further on.
    header.tdatum[0] = header.kdatum[0] = 20;
    std::memcpy(header.tdatum + 1, date, 3);
    std::memcpy(header.kdatum + 1, date, 3);
    SetText(header.ugyf, partner);
    SetText(header.hszam, "");
    SetText(header.kulso_rakt, "");
    SetText(header.LBszam, "");
    header.stat = 1;
    return header;
}

THeader AdvanceTest::AddVoucher(uint8_t btip, const char* number, const char* partner,
                                const std::vector<TLine>& lines, uint8_t stat)
{
    THeader header = NewHeader(btip, number, partner);
    // Set before the call below, which copies the header's state into every row.
    header.stat = stat;
    return AddVoucher(header, lines);
}

// Takes the header by value and returns it with the row count and total filled in. The count and
// the row numbers are single bytes, so a voucher may have at most 255 lines.
THeader AdvanceTest::AddVoucher(THeader header, const std::vector<TLine>& lines)
{
    header.tetdb = uint8_t(lines.size());
    // Zero means that no total was given: lines of 100 and 27 make 127. A total set by the caller
    // is kept, even if the lines add up to something else.
    if (header.ertek == 0)
        for (const TLine& line : lines)
            header.ertek += line.amount;
    InsertRecord(man_.Bizfej(), header);
    for (size_t n = 0; n < lines.size(); ++n) {
        const TLine& line = lines[n];
        TRow row = Zero<TRow>();
        // Header and row begin with the same key bytes, and this copy ties the row to its voucher.
        // Rows relies on it when it collects them.
        std::memcpy(&row, &header, vouchers::kVoucherKeyLength);
        row.sor = uint8_t(n + 1);
        SetText(row.ckod, line.article);
        SetText(row.ugyf, header.ugyf);
        SetText(row.muszam, "MSZ1");
        SetText(row.szoveg, line.text);
        row.kod = line.kod;
        row.ertek = line.amount;
        row.tettip = line.kind;
        row.afa = 27;
        row.stat = header.stat;
        InsertRecord(man_.Biztet(), row);
        // A null currency means a line in home currency, with no BIZDEV record. Otherwise exactly
        // three bytes are copied, so the text must have at least three characters, such as EUR.
        // The key is taken from the row after its number is set.
        if (line.currency != nullptr) {
            auto currency = Zero<schema::BIZDEV_Record>();
            std::memcpy(&currency, &row, vouchers::kRowKeyLength);
            std::memcpy(currency.dev, line.currency, 3);
            currency.devertek = line.foreign;
            InsertRecord(man_.Bizdev(), currency);
        }
    }
    return header;
}

// Packs the lines behind a 16-byte head, each as a length byte followed by its text. The lines
// "ab" and "c" put 2 at offset 16 and 1 at offset 19, and the record ends at 21. A line may take
// up to 255 bytes in Windows-1250, and all of them with their length bytes up to 2000.
int32_t AdvanceTest::AddNotes(const QStringList& lines)
{
    uint8_t record[2016] = {};
    int at = 16;
    for (const QString& line : lines) {
        const QByteArray bytes = ToCp1250(line);
        record[at] = uint8_t(bytes.size());
        std::memcpy(record + at + 1, bytes.constData(), size_t(bytes.size()));
        at += 1 + int(bytes.size());
    }
    TTopFile* file = man_.Extend();
    uint8_t key[255] = {};
    // The record varies in length, so the insert has to be told how much of the buffer is in use.
    file->DataLen = uint16_t(at);
    EXPECT_TRUE(file->btrv(op::kInsert, record, 0, key)) << file->Status;
    int32_t id = 0;
    // The first four bytes go in as zero and hold the new record's id after the insert.
    std::memcpy(&id, record, sizeof id);
    return id;
}

void AdvanceTest::DeleteMovement(uint16_t code)
{
    auto movement = Zero<schema::MOZGAS_Record>();
    uint8_t key[255] = {};
    std::memcpy(key, &code, sizeof code);
    TTopFile* file = man_.Mozgas();
    // Delete works on the current record, so the read has to find it first. If the code isn't
    // there, the assertion ends the method before anything is deleted.
    ASSERT_TRUE(file->btrv(op::kGetEqual, &movement, 0, key));
    ASSERT_TRUE(file->btrv(op::kDelete, &movement, 0, key));
}

vouchers::TVoucherSettings AdvanceTest::Settings() const
{
    vouchers::TVoucherSettings s;
    for (auto& prefix : s.bizazon)
        prefix = QByteArray(8, ' ');
    s.userNumber = 3;
    s.yearStart = PackedDate{20, 7, 1, 1};
    s.yearEnd = PackedDate{20, 7, 12, 31};
    // Taken from Parameters, so that saving a voucher and handling its advances agree on what an
    // advance item is.
    s.isAdvanceItem = Parameters().isAdvanceItem;
    s.afakod = QByteArray(kVatArticle).leftJustified(8, ' ');
    s.kindPairs[2][0] = {kAdvanceCode, kVatCode};
    s.kindPairs[6][0] = {kAdvanceCode, kVatCode};
    return s;
}

// The saver's Settings must be filled before the call, since GenerateVatRows reads them. That step
// comes before SaveNew, which stores the items and the count as they stand after it.
THeader AdvanceTest::SaveAdvance(vouchers::TTetelSave& saver, const char* number, double amount)
{
    THeader header = NewHeader(3, number, kCustomer);
    vouchers::TItems items;
    vouchers::ClearItems(items);
    vouchers::TItemImage& item = items[0];
    item.kod = kAdvanceCode;
    SetText(item.fk1, kDebit);
    SetText(item.fk2, kCredit);
    SetText(item.fk3, "");
    SetText(item.fk4, "");
    SetText(item.ckod, kAdvanceArticle);
    SetText(item.me, "db");
    SetText(item.muszam, "");
    SetText(item.szoveg, "előleg");
    item.menny = 1;
    item.ertek = amount;
    item.afa = 25;  // whole VAT amounts
    item.tettip = 2;
    int count = 1;
    EXPECT_TRUE(vouchers::GenerateVatRows(items, man_.Mozgas(), man_.Ctorzs(), man_.Vamtar(), man_.Ugyfel(), header, count, 2,
                                          false, saver.Settings));
    int32_t pos = 0;
    THeader copy;
    bool stopped = false;
    EXPECT_TRUE(saver.SaveNew(pos, copy, 1, true, false, 0, stopped, items, count, header));
    return header;
}

// Reads the header as it is in the table now, so a test can see what changed since it was added.
// Only the key bytes of the argument are used.
THeader AdvanceTest::Stored(const THeader& header)
{
    THeader stored = vouchers::ZeroHeader();
    uint8_t key[255] = {};
    std::memcpy(key, &header, vouchers::kVoucherKeyLength);
    EXPECT_TRUE(man_.Bizfej()->btrv(op::kGetEqual, &stored, 0, key));
    return stored;
}

std::vector<std::pair<double, int>> AdvanceTest::Rows(const THeader& header)
{
    std::vector<std::pair<double, int>> rows;
    TTopFile* file = man_.Biztet();
    TRow row;
    uint8_t key[255] = {};
    std::memcpy(key, &header, vouchers::kVoucherKeyLength);
    // The key is the voucher's prefix followed by zeros, which sort ahead of row number 1, so the
    // first read lands on the voucher's first row. The walk ends at the first row with another
    // prefix or when no more can be read; a voucher without rows gives an empty list. The read
    // must succeed before the comparison, as row has no value until then.
    for (bool more = file->btrv(op::kGetGreaterOrEqual, &row, 0, key);
         more && std::memcmp(&row, &header, vouchers::kVoucherKeyLength) == 0;
         more = file->btrv(op::kGetNext, &row, 0, key))
        rows.emplace_back(Unpacked(row.ertek), Unpacked(row.tettip));
    return rows;
}

double AdvanceTest::AccountBalance(const char* account)
{
    auto record = Zero<schema::SZAMLA_Record>();
    uint8_t key[255] = {};
    // Account codes are stored padded with blanks to 8 bytes, so the key has to be padded as well;
    // partner codes in Turnover take 6.
    std::memcpy(key, QByteArray(account).leftJustified(8, ' ').constData(), 8);
    EXPECT_TRUE(man_.Szamla()->btrv(op::kGetEqual, &record, 0, key));
    return record.egyenleg;
}

double AdvanceTest::Turnover(const char* partner, int month)
{
    auto record = Zero<schema::UGYFEL_Record>();
    uint8_t key[255] = {};
    std::memcpy(key, QByteArray(partner).leftJustified(6, ' ').constData(), 6);
    EXPECT_TRUE(man_.Ugyfel()->btrv(op::kGetEqual, &record, 0, key));
    // Months count from 1 and the array from 0: March, month 3, is egyenleg[2].
    return record.egyenleg[month - 1];
}


QStringList Numbers(const std::vector<advances::TAdvanceVoucher>& list)
{
    QStringList numbers;
    for (const advances::TAdvanceVoucher& voucher : list)
        numbers << QString::number(voucher.header.btip) + u'/'
                + QString::fromLatin1(voucher.header.bszam, sizeof voucher.header.bszam).trimmed();
    return numbers;
}

// Two copies, taken before and after a call, let a test compare the whole store.
TStoreCopy AdvanceTest::CopyOfStore()
{
    return CopyOfCompanyTables(installation_, QStringLiteral("07"), kTables);
}

} // namespace advancetest
