/*
 * Builds a small company for each test and gives the tests the means to make, save and read back
 * vouchers. SetUp creates the tables, fixes today's date, writes the master records and only then
 * may switch to a user login. Invoice fills a header and item images in memory, SaveNew hands them
 * to the saver, and the readers look the outcome up by key. Writers and readers share the tables
 * of man_, so a lookup also moves the current record of its table, which PositionOf and the
 * read-then-update helpers rely on.
 */
#include "tests/app/vouchers/VoucherFixture.h"

#include "app/vouchers/VoucherImage.h"
#include "app/vouchers/VoucherNumbering.h"
#include "base/core/TPrfStdDates.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/AKESZL.h"
#include "schema/records/CTORZS.h"
#include "schema/records/LOKBOX.h"
#include "schema/records/LOKCIK.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/PROTET.h"
#include "schema/records/SZAMLA.h"
#include "schema/records/UGYFEL.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestRecords.h"

#include <cstdio>
#include <cstring>

namespace vouchertest {
namespace {

namespace op = engine::op;
using vouchers::SetText;

// Serves both as the tables SetUp creates and as the tables CopyOfStore copies, so a table added
// here is made and watched for changes at once. LOKBOX, LOKCIK and PROTET, which some helpers use,
// are not in it, and a change in them does not show in the copy.
const QStringList kTables = {
    QStringLiteral("BIZFEJ.BDT"), QStringLiteral("BIZTET.BDT"), QStringLiteral("BIZDEV.BDT"),
    QStringLiteral("BIZMIN.BDT"), QStringLiteral("CTORZS.BDT"), QStringLiteral("UGYFEL.BDT"),
    QStringLiteral("MOZGAS.BDT"), QStringLiteral("AKESZL.BDT"), QStringLiteral("SZAMLA.BDT"),
    QStringLiteral("FOGLAL.BDT"), QStringLiteral("FEJNLO.BDT"), QStringLiteral("TETNLO.BDT"),
    QStringLiteral("BIZVAR.BDT"), QStringLiteral("ALTTET.BDT"), QStringLiteral("ALTFEJ.BDT"),
    QStringLiteral("LABFEJ.BDT"), QStringLiteral("METODFEJ.BDT"), QStringLiteral("VAMTAR.BDT"),
    QStringLiteral("ENGTIP.BDT"), QStringLiteral("VEVOKX.BDT"), QStringLiteral("AKCIOK.BDT")};


} // namespace

void VoucherTest::SetUp()
{
    InstallDictionary(installation_);
    CreateCompanyTables(installation_, QStringLiteral("07"), kTables);
    // Both forms of today's date are set to 15 March 2007, inside the business year that Settings
    // gives, so code reading them does not follow the clock.
    TPrfStdDates::Today3 = Date3{7, 3, 15};
    TPrfStdDates::Today = PackedDate{20, 7, 3, 15};
    MakeMasterData();
    // The saves under test are a workstation's: on a server the tables are
    // opened again as a logged-in user's login role.
    if (installation_.UseUserLogin()) {
        // Handles opened while the master data was written belong to the earlier login. Closing
        // them makes the next use open the tables anew, which is why MakeMasterData runs before
        // this switch.
        man_.CloseAll();
        man_.DefaultFolder = PrgIni().DataDir;
        man_.ResetRequest();
    }
}

void VoucherTest::TearDown()
{
    // A test that stops at a failed assertion in the middle of a transaction would otherwise leave
    // it open for the next test.
    if (InTransaction())
        AbortTransaction();
}

namespace {

// Two digits keep these codes apart from kArticle: n = 1 gives CIKK01, not CIKK1. AddTenArticles
// and NameTenArticles both take their codes from here, so the items name articles that exist.
void TenArticleCode(int n, char (&code)[9]) { std::snprintf(code, sizeof code, "CIKK%02d", n); }

} // namespace

// Writes two records that belong together, the article and its AKESZL row. The row's movement code
// is not filled in and stays zero, which is the row Stock reads when it gets no code.
void VoucherTest::AddStockedArticle(const char* code, double quantity)
{
    auto article = Zero<schema::CTORZS_Record>();
    SetText(article.ckod, code);
    SetText(article.rkod, kWarehouse);
    SetText(article.mee, "db");
    article.kjel = 1;
    InsertRecord(man_.Ctorzs(), article);
    auto stock = Zero<schema::AKESZL_Record>();
    SetText(stock.raktar, kWarehouse);
    SetText(stock.cikk, code);
    stock.menny = quantity;
    InsertRecord(man_.Akeszl(), stock);
}

// Reads the stored article first, so the fields not set here survive the update. The update
// applies to the record the read has just made current, so no other call on Ctorzs may come
// between the two. A failed ASSERT_TRUE leaves only this helper, and the test goes on.
void VoucherTest::SetReservationProperty(const char* code, uint8_t foglal, uint8_t kjel)
{
    auto article = Zero<schema::CTORZS_Record>();
    uint8_t key[255] = {};
    SetText(*reinterpret_cast<char(*)[8]>(key), code);
    ASSERT_TRUE(man_.Ctorzs()->btrv(op::kGetEqual, &article, 0, key));
    article.foglal = foglal;
    article.kjel = kjel;
    ASSERT_TRUE(man_.Ctorzs()->btrv(op::kUpdate, &article, 0, key));
}

void VoucherTest::AddIssueMovement(uint16_t code)
{
    auto movement = Zero<schema::MOZGAS_Record>();
    movement.kod = code;
    movement.keszlet = -1;
    InsertRecord(man_.Mozgas(), movement);
}

// Needs the warehouse and kArticle of MakeMasterData. No LOKCIK record is written, so InBox gives
// 0 until something is put into the box.
void VoucherTest::MakeBoxManaged(int32_t box)
{
    auto warehouse = Zero<schema::UGYFEL_Record>();
    uint8_t partnerKey[255] = {};
    SetText(*reinterpret_cast<char(*)[6]>(partnerKey), kWarehouse);
    ASSERT_TRUE(man_.Ugyfel()->btrv(op::kGetEqual, &warehouse, 0, partnerKey));
    SetText(warehouse.raktar, kWarehouse);
    // The two bits are worth 16 + 32 = 48 and are added to what is there: the 0 from
    // MakeMasterData becomes 48.
    warehouse.kapcs |= (1 << 4) | (1 << 5);
    warehouse.ervenyes = 1;
    ASSERT_TRUE(man_.Ugyfel()->btrv(op::kUpdate, &warehouse, 0, partnerKey));
    auto record = Zero<schema::LOKBOX_Record>();
    record.kod = box;
    SetText(record.azon, "A-01");
    SetText(record.raktar, kWarehouse);
    InsertRecord(man_.Lokbox(), record);
    auto article = Zero<schema::CTORZS_Record>();
    uint8_t key[255] = {};
    SetText(*reinterpret_cast<char(*)[8]>(key), kArticle);
    ASSERT_TRUE(man_.Ctorzs()->btrv(op::kGetEqual, &article, 0, key));
    article.lokacio = 1;
    ASSERT_TRUE(man_.Ctorzs()->btrv(op::kUpdate, &article, 0, key));
}

double VoucherTest::InBox(int32_t box)
{
    schema::LOKCIK_Record held{};
    uint8_t key[255] = {};
    // The key is the box number in four bytes, then the article code in eight.
    std::memcpy(key, &box, 4);
    SetText(*reinterpret_cast<char(*)[8]>(key + 4), kArticle);
    return man_.Lokcik()->btrv(op::kGetEqual, &held, 0, key) ? held.menny : 0;
}

void VoucherTest::AddTenArticles()
{
    for (int n = 1; n <= 10; ++n) {
        char code[9];
        TenArticleCode(n, code);
        AddStockedArticle(code, 100000);
    }
    AddIssueMovement(kSecondIssue);
}

// Sets only the article and the movement code, so it has to come after Invoice, which clears the
// items and writes kArticle and kIssue. Item 0 gets CIKK01 with code 10, item 1 CIKK02 with 11,
// and item 9 CIKK10 with 11.
void NameTenArticles(TItems& items)
{
    for (int n = 0; n < 10; ++n) {
        char code[9];
        TenArticleCode(n + 1, code);
        SetText(items[size_t(n)].ckod, code);
        items[size_t(n)].kod = n % 2 == 0 ? kIssue : kSecondIssue;
    }
}

void VoucherTest::MakeMasterData()
{
    // The warehouse is stored as a partner too, and MakeBoxManaged later changes that record. Only
    // kCustomer gets 0x80 in kapcs; the other two start at 0.
    for (const char* code : {kCustomer, kPlainPartner, kWarehouse}) {
        auto partner = Zero<schema::UGYFEL_Record>();
        SetText(partner.kod, code);
        SetText(partner.nev, code);
        partner.kapcs = std::strcmp(code, kCustomer) == 0 ? 0x80 : 0;
        InsertRecord(man_.Ugyfel(), partner);
    }
    for (const char* code : {kDebit, kCredit})
        AddAccount(code);
    AddStockedArticle(kArticle, 100);
    AddIssueMovement(kIssue);
}

vouchers::TVoucherSettings VoucherTest::Settings()
{
    vouchers::TVoucherSettings s;
    for (auto& prefix : s.bizazon)
        prefix = QByteArray(8, ' ');
    s.userNumber = 3;
    s.yearStart = PackedDate{20, 7, 1, 1};
    s.yearEnd = PackedDate{20, 7, 12, 31};
    return s;
}

// There must be no more lines than items has elements. Items beyond the lines stay as ClearItems
// left them.
THeader VoucherTest::Invoice(const char* number, const std::vector<TLine>& lines, TItems& items)
{
    vouchers::ClearItems(items);
    THeader header = vouchers::ZeroHeader();
    vouchers::InitVoucherHeader(Settings(), header, true);
    header.btip = 1;
    SetText(header.bszam, number);
    const uint8_t date[3] = {7, 3, 10};
    std::memcpy(header.bdatum, date, 3);
    // These dates have a century byte in front of year, month and day. The copy starts behind it
    // and leaves the century as InitVoucherHeader set it.
    std::memcpy(header.tdatum + 1, date, 3);
    std::memcpy(header.kdatum + 1, date, 3);
    SetText(header.ugyf, kCustomer);
    for (size_t i = 0; i < lines.size(); ++i) {
        vouchers::TItemImage& item = items[i];
        item.kod = kIssue;
        SetText(item.fk1, kDebit);
        SetText(item.fk2, kCredit);
        SetText(item.fk3, "");
        SetText(item.fk4, "");
        SetText(item.ckod, kArticle);
        SetText(item.me, "db");
        SetText(item.muszam, "");
        SetText(item.szoveg, "tétel");
        item.menny = lines[i].quantity;
        item.ertek = lines[i].amount;
        item.afa = 27;
        item.tettip = 2;
    }
    return header;
}

bool VoucherTest::SaveNew(vouchers::TTetelSave& saver, THeader& header, const TItems& items,
                          int count, int32_t* position)
{
    int32_t pos = 0;
    THeader copy;
    bool stopped = false;
    const bool saved = saver.SaveNew(pos, copy, 1, true, false, 0, stopped, items, count, header);
    // The position is handed out after a failed save as well, so it is meaningful only when the
    // result is true.
    if (position)
        *position = pos;
    return saved;
}

// The key is the leading bytes of the header, so a header with nothing but those bytes filled is
// enough. A missing voucher fails the test, but the call still returns a header, since ASSERT_TRUE
// cannot be used in a function that returns a value.
THeader VoucherTest::Stored(const THeader& header)
{
    THeader stored = vouchers::ZeroHeader();
    uint8_t key[255] = {};
    std::memcpy(key, &header, vouchers::kVoucherKeyLength);
    EXPECT_TRUE(man_.Bizfej()->btrv(op::kGetEqual, &stored, 0, key));
    return stored;
}

int32_t VoucherTest::PositionOf(const THeader& header)
{
    // Called for its effect on the table: it makes the voucher the current record, whose position
    // GetPosition then reports.
    Stored(header);
    int32_t pos = 0;
    EXPECT_TRUE(man_.Bizfej()->GetPosition(pos));
    return pos;
}

void VoucherTest::AddAccount(const char* code)
{
    auto account = Zero<schema::SZAMLA_Record>();
    SetText(account.kod, code);
    account.tipus = 2;
    InsertRecord(man_.Szamla(), account);
}

double VoucherTest::AccountBalance(const char* account)
{
    auto record = Zero<schema::SZAMLA_Record>();
    uint8_t key[255] = {};
    SetText(*reinterpret_cast<char(*)[8]>(key), account);
    EXPECT_TRUE(man_.Szamla()->btrv(op::kGetEqual, &record, 0, key));
    return record.egyenleg;
}

double VoucherTest::Turnover(const char* partner, int month)
{
    auto record = Zero<schema::UGYFEL_Record>();
    uint8_t key[255] = {};
    SetText(*reinterpret_cast<char(*)[6]>(key), partner);
    EXPECT_TRUE(man_.Ugyfel()->btrv(op::kGetEqual, &record, 0, key));
    // Months count from 1, so March is element 2.
    return record.egyenleg[month - 1];
}

// The key is 6 bytes of warehouse, 8 of article and 2 of movement code. A missing row gives
// -99999, which a test can tell from a stock of zero.
float VoucherTest::Stock(const char* article, const char* warehouse, uint16_t code)
{
    auto record = Zero<schema::AKESZL_Record>();
    uint8_t key[255] = {};
    SetText(*reinterpret_cast<char(*)[6]>(key), warehouse);
    SetText(*reinterpret_cast<char(*)[8]>(key + 6), article);
    std::memcpy(key + 14, &code, 2);
    if (!man_.Akeszl()->btrv(op::kGetEqual, &record, 0, key))
        return -99999;
    return record.menny;
}

int VoucherTest::RowCount(const THeader& header)
{
    TTopFile* rows = man_.Biztet();
    vouchers::TRow row;
    uint8_t key[255] = {};
    std::memcpy(key, &header, vouchers::kVoucherKeyLength);
    int count = 0;
    // The key bytes after the voucher's part are zero, so the first read lands on the voucher's
    // first row. Its rows are neighbours in key order, and the count ends at a row of another
    // voucher or at the end of the table.
    for (bool more = rows->btrv(op::kGetGreaterOrEqual, &row, 0, key);
         more && std::memcmp(&row, &header, vouchers::kVoucherKeyLength) == 0;
         more = rows->btrv(op::kGetNext, &row, 0, key))
        ++count;
    return count;
}


TStoreCopy VoucherTest::CopyOfStore()
{
    return CopyOfCompanyTables(installation_, QStringLiteral("07"), kTables);
}

// Walks the whole table and picks the entries by their content, so the pairs come in the order of
// key 0. Each pair holds folyamat first and iktszam second; a voucher without filings gives an
// empty list.
std::vector<std::pair<int32_t, int32_t>> VoucherTest::FilingsOf(const THeader& header)
{
    std::vector<std::pair<int32_t, int32_t>> filings;
    uint8_t entry[4096];
    uint8_t key[255] = {};
    TTopFile* protet = man_.Protet();
    protet->DataLen = sizeof entry;
    for (bool more = protet->btrv(op::kGetFirst, entry, 0, key); more;
         more = protet->btrv(op::kGetNext, entry, 0, key), protet->DataLen = sizeof entry) {
        const auto* filing = reinterpret_cast<const schema::PROTET_Record*>(entry);
        if (filing->tipus == 4 && std::memcmp(filing->bizkulcs, &header, vouchers::kVoucherKeyLength) == 0)
            filings.emplace_back(Unpacked(filing->folyamat), Unpacked(filing->iktszam));
    }
    return filings;
}

} // namespace vouchertest
