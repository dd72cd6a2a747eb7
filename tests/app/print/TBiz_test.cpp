/*
 * Checks which texts a voucher print shows for records stored in a test company. A test stores a
 * voucher with StoreVoucher, adjusts it on file with UpdateRow or UpdateHeader, and then builds a
 * TBiz image, either directly from the voucher key or through TSzamla::MakeImage when quantities
 * must be converted. The results are read back by token: those starting with "*" belong to the
 * whole voucher, those starting with "+" to one print line counted from 1. Sysr() and Ert() are
 * global and steer what gets loaded, so tests set them before building an image and put back what
 * SetUp does not reset.
 */
#include "app/print/TBiz.h"

#include "app/print/TSzamla.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/masks/TMaskFile.h"
#include "base/settings/Tert.h"
#include "base/userfields/TCtkiegx.h"
#include "engine/btrcall.h"
#include "schema/records/AKESZL.h"
#include "schema/records/CTKIEG.h"
#include "schema/records/CTORZS.h"
#include "schema/records/DEVIZA.h"
#include "schema/records/LOKBOX.h"
#include "schema/records/MENNYI.h"
#include "schema/records/SPECAR.h"
#include "schema/records/STRFEJ.h"
#include "schema/records/SZALIT.h"
#include "schema/records/TELEPH.h"
#include "schema/records/UGYFEL.h"
#include "schema/records/VEVOKX.h"
#include "tests/app/print/PrintFixture.h"
#include "tests/base/userfields/FieldDefKit.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestRecords.h"

#include <QFile>

#include <cstring>
#include <utility>

namespace printtest {
namespace {

// Amounts as the system's locale writes them.
QString Num(double value)
{
    // Two decimals agree with the digits SetUp gives quantities and prices in kpmenytiz and
    // kpartiz; a test that expects other digits calls FloatToNumStr itself.
    return TPrfStdNumbers::FloatToNumStr(value, 2);
}

QString Ft(double value)
{
    return Num(value) + u" Ft"_qs;
}

QString Money(double value, const char* currency)
{
    return Num(value) + u' ' + QString::fromLatin1(currency);
}

// Adds direct loading of an image and the changing of stored rows to the fixture. GoogleTest makes
// a new object for each test, so changes to voucherDate_ or man_ do not carry over, unlike changes
// to the global settings.
class TBizTest : public PrintTest {
protected:
    // A print image of the stored voucher.
    std::unique_ptr<TBiz> Load(const vouchers::THeader& header, bool merge = false)
    {
        auto biz = std::make_unique<TBiz>();
        // Only the key bytes of the header reach the image, the rest is read from the tables. A
        // field changed in the caller's header alone therefore has no effect on the print; it has
        // to be stored with UpdateHeader.
        std::memcpy(biz->VoucherKey, &header, vouchers::kVoucherKeyLength);
        biz->Merge = merge;
        biz->LoadVoucher();
        return biz;
    }
    // Changes a stored row through the given function. The line is the stored number sor, which
    // counts VAT rows and may differ from the print line. The callers change only fields outside
    // the key. The return type is void because ASSERT_TRUE can only be used in such a function.
    template <typename Change>
    void UpdateRow(const vouchers::THeader& header, int line, Change change)
    {
        vouchers::TRow row;
        uint8_t key[engine::kMaxKeyLength] = {};
        // RowKeyOf wants an array of exactly the row key's length, while the engine call gets the
        // longer buffer; the cast lets it fill the front and the rest stays zero.
        vouchers::RowKeyOf(header, uint8_t(line), reinterpret_cast<uint8_t(&)[vouchers::kRowKeyLength]>(key));
        // The length tells the engine how much fits into the buffer, so it is set before the read.
        man_.Biztet()->DataLen = sizeof row;
        ASSERT_TRUE(man_.Biztet()->btrv(engine::op::kGetEqual, &row, 0, key));
        change(row);
        // The update works on the record the read before it has found, so the two calls belong
        // together in this order.
        ASSERT_TRUE(man_.Biztet()->btrv(engine::op::kUpdate, &row, 0, key));
    }
};

TEST_F(TBizTest, PartnerIsTheBuyerOfAnInvoiceAndTheSellerOfASupplierInvoice)
{
    // On type 1 the stored partner fills the buyer's tokens and our own company the seller's; on
    // type 2 below the two change places.
    const auto sale = Load(StoreVoucher(1, "SZ1", TaxedLines(1)));
    EXPECT_EQ(sale->Text(u"*Vevő neve"_qs), u"Vásárló Bt."_qs);
    EXPECT_EQ(sale->Text(u"*Vevő irányítószáma"_qs), u"6720"_qs);
    EXPECT_EQ(sale->Text(u"*Szállító neve"_qs), u"Saját Cég Kft."_qs);
    EXPECT_EQ(sale->Text(u"*Szállító adószám"_qs), u"12345678-2-41"_qs);
    EXPECT_EQ(sale->Text(u"*Partner kód"_qs), u"VEVO01"_qs);  // shares the text of "*Vevő kód"
    EXPECT_EQ(sale->Text(u"*Számlaszám"_qs), u"SZ1"_qs);
    // The stored date bytes 7, 3, 10 print with the full year.
    EXPECT_EQ(sale->Text(u"*Számla kelt"_qs), u"2007.03.10"_qs);
    EXPECT_EQ(sale->Text(u"*Vevő telepVáros"_qs), u"Szeged"_qs);  // no site: the buyer's address

    const auto purchase = Load(StoreVoucher(2, "SZ2", TaxedLines(1)));
    EXPECT_EQ(purchase->Text(u"*Szállító neve"_qs), u"Vásárló Bt."_qs);
    EXPECT_EQ(purchase->Text(u"*Vevő neve"_qs), u"Saját Cég Kft."_qs);
}

TEST_F(TBizTest, SignatoryOwnerUnitNameAndMassTotals)
{
    // These settings switch on the signatory, the unit names and the mass totals; they have to be
    // in place before the image is built.
    Sysr().alairo = u"Nagy Béla"_qs;
    Sysr().menyfill = true;
    Sysr().tomegegys = "kg";
    auto unit = Zero<schema::MENNYI_Record>();
    // The start of the record is filled with blanks instead of zeros before the unit code is
    // copied in, since the copy brings no padding or terminator.
    std::memset(&unit, ' ', 12);
    std::memcpy(unit.kod1, "db", 2);
    vouchers::SetText(unit.nev, "darab");
    InsertRecord(man_.Mennyi(), unit);
    // One piece of the goods weighs 0.4 kg.
    auto perPiece = Zero<schema::MENNYI_Record>();
    std::memset(&perPiece, ' ', 12);
    std::memcpy(perPiece.kod1, "db", 2);
    std::memcpy(perPiece.kod2, "kg", 2);
    vouchers::SetText(perPiece.cikk, "ARU");
    const char formula[] = "XXX*0.4";
    // The formula is stored with its length in the first byte. The array size includes the closing
    // zero, hence the minus 1: "XXX*0.4" is stored as 7 and its seven characters.
    perPiece.algoritm[0] = uint8_t(sizeof formula - 1);
    std::memcpy(perPiece.algoritm + 1, formula, sizeof formula - 1);
    InsertRecord(man_.Mennyi(), perPiece);
    // Goods count in the net and the gross mass, packaging in the gross only.
    for (const auto& [code, kind] : {std::pair{"ARU", 1}, std::pair{"GONGY", 2}, std::pair{"SZOLG", 0}}) {
        auto article = Zero<schema::CTORZS_Record>();
        vouchers::SetText(article.ckod, code);
        vouchers::SetText(article.mee, "db");
        article.tip = uint8_t(kind);
        InsertRecord(man_.Ctorzs(), article);
    }
    // Net mass is 5 pieces of ARU at 0.4 kg, so 2 kg. The gross adds the 3 kg of GONGY once its
    // unit is changed below, which makes 5 kg. SZOLG has kind 0 and counts in neither.
    const vouchers::THeader header =
        StoreVoucher(1, "SZ1", {{1000, 5, 2, 27, "ARU"}, {100, 3, 2, 27, "GONGY"}, {50, 7, 2, 27, "SZOLG"}});
    // The packaging is counted in the mass unit itself.
    UpdateRow(header, 2, [](vouchers::TRow& row) { std::memcpy(row.me, "kg", 2); });
    // Through the print builder, which brings the quantity converter.
    TSzamla szamla;
    szamla.SetHeader(header);
    const auto biz = szamla.MakeImage();
    EXPECT_EQ(biz->Text(u"*Aláíró"_qs), u"Nagy Béla"_qs);
    EXPECT_EQ(biz->Text(u"*Tulajdonos"_qs), u"Kiss Anna"_qs);  // the user who wrote the voucher
    EXPECT_EQ(biz->LineText(u"+Mennyiség egység neve"_qs, 1), u"darab"_qs);
    EXPECT_EQ(biz->Text(u"*Nettó tömeg"_qs), TPrfStdNumbers::FloatToNumStr(2, 3));
    EXPECT_EQ(biz->Text(u"*Bruttó tömeg"_qs), TPrfStdNumbers::FloatToNumStr(5, 3));

    // With menyfill off and a blank mass unit the same article prints neither a unit name nor a
    // mass, even though its MENNYI records are still stored.
    Sysr().menyfill = false;
    Sysr().tomegegys = QByteArray(2, ' ');
    const auto plain = Load(StoreVoucher(1, "SZ2", {{1000, 5, 2, 27, "ARU"}}));
    EXPECT_EQ(plain->LineText(u"+Mennyiség egység neve"_qs, 1), QString());
    EXPECT_EQ(plain->Text(u"*Nettó tömeg"_qs), QString());
}

// A deleted line leaves a gap in the stored line numbers; the list prices
// stay with their own items.
TEST_F(TBizTest, ListPricesFollowTheirItemsPastADeletedLine)
{
    const vouchers::THeader header = StoreVoucher(1, "SZ1", {{900, 1}, {200, 1}, {500, 1}});
    UpdateRow(header, 2, [](vouchers::TRow& row) { row.lar = 250; });
    UpdateRow(header, 3, [](vouchers::TRow& row) { row.lar = 600; });
    vouchers::TRow first;
    uint8_t key[engine::kMaxKeyLength] = {};
    vouchers::RowKeyOf(header, 1, reinterpret_cast<uint8_t(&)[vouchers::kRowKeyLength]>(key));
    man_.Biztet()->DataLen = sizeof first;
    // The delete removes the record this read has found, so the read must succeed first.
    ASSERT_TRUE(man_.Biztet()->btrv(engine::op::kGetEqual, &first, 0, key));
    // Only the row goes: the stored header still counts three rows and holds a total of 1600, yet
    // the image has to print two lines.
    ASSERT_TRUE(man_.Biztet()->btrv(engine::op::kDelete, &first, 0, key));

    const auto biz = Load(header);
    ASSERT_EQ(biz->PrintLineCount, 2);
    EXPECT_EQ(biz->LineText(u"+Bázis ár"_qs, 1), Num(250));
    EXPECT_EQ(biz->LineText(u"+Bázis érték"_qs, 1), Ft(250));
    EXPECT_EQ(biz->LineText(u"+Engedmény"_qs, 1), Ft(50));
    EXPECT_EQ(biz->LineText(u"+Bázis ár"_qs, 2), Num(600));
    EXPECT_EQ(biz->LineText(u"+Engedmény"_qs, 2), Ft(100));
    // The totals add up the remaining lines only: 250 + 600 = 850 and 50 + 100 = 150.
    EXPECT_EQ(biz->Text(u"*Bázis érték"_qs), Ft(850));
    EXPECT_EQ(biz->Text(u"*Engedmény"_qs), Ft(150));
}

// The header window may show a voucher of another business year than the
// open one: the builder reads it from that year's files.
TEST_F(TBizTest, AVoucherOfAnotherYearIsReadFromItsOwnYear)
{
    CreateCompanyTables(installation_, u"06"_qs,
                        {u"BIZFEJ.BDT"_qs, u"BIZTET.BDT"_qs, u"BIZDEV.BDT"_qs, u"CTORZS.BDT"_qs, u"UGYFEL.BDT"_qs,
                         u"MOZGAS.BDT"_qs, u"MUSZAM.BDT"_qs, u"EXTEND.BDT"_qs});
    // From here man_ works on the files of year 06, so the partner and the voucher land there. The
    // partner has the same code as the one in year 07 but another name, which shows which year was
    // read.
    man_.Year = 6;
    auto partner = Zero<schema::UGYFEL_Record>();
    vouchers::SetText(partner.kod, kCustomer);
    vouchers::SetText(partner.nev, "Tavalyi Vev\xF5 Kft.");
    InsertRecord(man_.Ugyfel(), partner);
    const uint8_t lastYear[3] = {6, 11, 20};
    // StoreVoucher takes the date from this field, and the year byte 6 becomes part of the voucher
    // key.
    std::memcpy(voucherDate_, lastYear, 3);
    const vouchers::THeader header = StoreVoucher(1, "SZ06", {{1200, 3}});
    // Back to the open year before printing, so that the builder has to find the other year by
    // itself.
    man_.Year = 7;

    TSzamla szamla;
    szamla.SetHeader(header);
    // SetHeader alone already turns the builder's own table manager to the voucher's year, before
    // any image is made.
    EXPECT_EQ(szamla.Man.Year, 6);
    const auto biz = szamla.MakeImage();
    ASSERT_NE(biz, nullptr);
    EXPECT_EQ(biz->Text(u"*Számlaszám"_qs), u"SZ06"_qs);
    EXPECT_EQ(biz->Text(u"*Vevő neve"_qs), u"Tavalyi Vevő Kft."_qs);
    EXPECT_EQ(biz->LineText(u"+Érték"_qs, 1), Ft(1200));
}

// The article's technical description (its extension record's text) only
// for a mask that shows it; the origin as the country's name.
TEST_F(TBizTest, TechnicalDescriptionAndOriginOfTheArticle)
{
    // The fixture does not create this table, so only this test can store an extension record.
    CreateCompanyTables(installation_, u"07"_qs, {u"CTKIEG.BDT"_qs});
    auto extension = Zero<schema::CTKIEG_Record>();
    vouchers::SetText(extension.ckod, kArticle);
    vouchers::SetText(extension.szoveg, "Rozsdamentes ac\xE9l, 12 mm");
    InsertRecord(man_.Ctkieg(), extension);
    const vouchers::THeader header = StoreVoucher(1, "SZ1", {{1000, 1}});
    EXPECT_EQ(Load(header)->LineText(u"+MüszakiLeíró"_qs, 1), QString());  // no mask names it

    TMaskPage page;
    TMaskField field;
    field.name = u"+MüszakiLeíró"_qs;
    page.fields = {field};
    // The mask file has to exist before a page can be written into it. The page holds just the one
    // field, which is enough for the image to load the description.
    TMaskFile::Create(NullTemplateFolder(), PrgIni().DataDir + u"muszaki.wms"_qs);
    TMaskFile(PrgIni().DataDir + u"muszaki.wms"_qs).WritePage(u"Számla"_qs, 0, page);
    auto biz = std::make_unique<TBiz>();
    std::memcpy(biz->VoucherKey, &header, vouchers::kVoucherKeyLength);
    // The image is put together by hand here because Load sets no mask name, and the name must be
    // known before LoadVoucher decides what to read.
    biz->MaskName = u"muszaki.wms"_qs;
    biz->LoadVoucher();
    EXPECT_EQ(biz->LineText(u"+MüszakiLeíró"_qs, 1), u"Rozsdamentes acél, 12 mm"_qs);
    EXPECT_EQ(biz->LineText(u"+SzármazásiHely"_qs, 1), QString());  // no origin
    EXPECT_EQ(biz->LineText(u"+ITJ"_qs, 1), QString());
}

TEST_F(TBizTest, TheSpecialPriceTheParametersName)
{
    auto special = Zero<schema::SPECAR_Record>();
    vouchers::SetText(special.cikk, kArticle);
    // The setting counts the prices from 1 and the array from 0, so szlaert1 = 2 picks ar[1]. The
    // amount 432.5 has an exact float value, so the comparison below needs no rounding.
    special.ar[1] = 432.5f;
    InsertRecord(man_.Specar(), special);
    const auto header = StoreVoucher(1, "SZ1", {{1000, 2}, {500, 1, 2, 27, "CIKK2"}});
    EXPECT_EQ(Load(header)->LineText(u"+Érték1"_qs, 1), QString());  // szlaert1 0: none
    Sysr().szlaert1 = 2;
    const auto biz = Load(header);
    EXPECT_EQ(biz->LineText(u"+Érték1"_qs, 1), Num(432.5));
    // CIKK2 has no SPECAR record, and its line stays empty instead of showing a zero price.
    EXPECT_EQ(biz->LineText(u"+Érték1"_qs, 2), QString());  // no special price of that article
}

// The article's supplier line, the partner's catalogue price, the second
// unit and the partner's site of the header.
TEST_F(TBizTest, SupplierCustomerSecondUnitAndSiteTexts)
{
    // Sites are read only while this is on. SetUp does not reset it, so the last step of the test
    // turns it off again.
    Sysr().teleph = true;
    // The fixture's article gets a second unit.
    auto article = Zero<schema::CTORZS_Record>();
    uint8_t articleKey[engine::kMaxKeyLength] = {};
    // The article code fills the first 8 bytes of the key in the same form SetText gives it in the
    // record, so that the equal search matches.
    vouchers::SetText(reinterpret_cast<char(&)[8]>(articleKey), kArticle);
    man_.Ctorzs()->DataLen = sizeof article;
    ASSERT_TRUE(man_.Ctorzs()->btrv(engine::op::kGetEqual, &article, 0, articleKey));
    vouchers::SetText(article.mee2, "kg");
    ASSERT_TRUE(man_.Ctorzs()->btrv(engine::op::kUpdate, &article, 0, articleKey));
    auto perPiece = Zero<schema::MENNYI_Record>();
    std::memset(&perPiece, ' ', 12);
    std::memcpy(perPiece.kod1, "db", 2);
    std::memcpy(perPiece.kod2, "kg", 2);
    vouchers::SetText(perPiece.cikk, kArticle);
    // One piece weighs 2.5 kg, so the 4 pieces on the voucher line give 10 in the second unit.
    const char formula[] = "XXX*2.5";
    perPiece.algoritm[0] = uint8_t(sizeof formula - 1);
    std::memcpy(perPiece.algoritm + 1, formula, sizeof formula - 1);
    InsertRecord(man_.Mennyi(), perPiece);
    // The name of the second unit comes from a record of its own that has only the first unit code
    // filled in.
    auto kilogram = Zero<schema::MENNYI_Record>();
    std::memset(&kilogram, ' ', 12);
    std::memcpy(kilogram.kod1, "kg", 2);
    vouchers::SetText(kilogram.nev, "kilogramm");
    InsertRecord(man_.Mennyi(), kilogram);
    auto supplier = Zero<schema::SZALIT_Record>();
    vouchers::SetText(supplier.cikk, kArticle);
    vouchers::SetText(supplier.szkod, "SZ-777");
    vouchers::SetText(supplier.sznev, "Besz\xE1ll\xEDt\xF3i n\xE9v");
    vouchers::SetText(supplier.szallito, kCustomer);  // a partner in the home currency
    supplier.katalog = 321.5f;
    InsertRecord(man_.Szalit(), supplier);
    auto customer = Zero<schema::VEVOKX_Record>();
    vouchers::SetText(customer.cikk, kArticle);
    vouchers::SetText(customer.vevo, kCustomer);
    customer.katalog = 456;
    InsertRecord(man_.Vevokx(), customer);
    auto site = Zero<schema::TELEPH_Record>();
    vouchers::SetText(site.kod, kCustomer);
    // This number, together with the partner's code, is what the header's telep field refers to
    // further down.
    site.telepsor = 2;
    vouchers::SetText(site.nev, "Rakt\xE1rtelep");
    site.irsz = 6000;
    vouchers::SetText(site.varos, "Kecskem\xE9t");
    vouchers::SetText(site.utca, "Ipar u. 3.");
    InsertRecord(man_.Teleph(), site);

    vouchers::THeader header = StoreVoucher(1, "SZ1", {{1000, 4}});
    // Through the print builder, which brings the quantity converter.
    const auto load = [&header] {
        TSzamla szamla;
        szamla.SetHeader(header);
        return szamla.MakeImage();
    };
    auto biz = load();
    EXPECT_EQ(biz->LineText(u"+SzállítóCikknév"_qs, 1), u"Beszállítói név"_qs);
    EXPECT_EQ(biz->LineText(u"+SzállítóCikk-kód"_qs, 1), u"SZ-777"_qs);
    // The catalogue price and the currency price show the same 321.5 but take their digits from
    // different settings, kpdevartiz and kpartiz.
    EXPECT_EQ(biz->LineText(u"+Szállító katalógus ár"_qs, 1), TPrfStdNumbers::FloatToNumStr(321.5, Sysr().kpdevartiz));
    EXPECT_EQ(biz->LineText(u"+Szállító deviza ár"_qs, 1), TPrfStdNumbers::FloatToNumStr(321.5, Sysr().kpartiz));
    EXPECT_EQ(biz->LineText(u"+Vevő katalógus ár"_qs, 1), TPrfStdNumbers::FloatToNumStr(456, Sysr().kpartiz));
    EXPECT_EQ(biz->LineText(u"+Mennyiség egység 2"_qs, 1), u"kg"_qs);
    EXPECT_EQ(biz->LineText(u"+Mennyiség egység neve 2"_qs, 1), u"kilogramm"_qs);
    EXPECT_EQ(biz->LineText(u"+Mennyiség 1-2"_qs, 1), Num(10));
    EXPECT_EQ(biz->Text(u"*Vevő telepVáros"_qs), u"Szeged"_qs);  // the header names no site

    // UpdateHeader reads the stored record into header and changes it there, so the variable and
    // the file both hold site 2 afterwards.
    UpdateHeader(header, [](vouchers::THeader& stored) { stored.telep = 2; });
    biz = load();
    EXPECT_EQ(biz->Text(u"*Vevő telephely"_qs), u"Raktártelep"_qs);
    EXPECT_EQ(biz->Text(u"*Vevő telepIrsz"_qs), u"6000"_qs);
    EXPECT_EQ(biz->Text(u"*Vevő telepVáros"_qs), u"Kecskemét"_qs);
    EXPECT_EQ(biz->Text(u"*Vevő telepUtca"_qs), u"Ipar u. 3."_qs);
    Sysr().teleph = false;  // sites are off: the buyer's address
    EXPECT_EQ(load()->Text(u"*Vevő telepVáros"_qs), u"Szeged"_qs);
}

// A line's storage box (kept by a merged item), and the free stock only
// for a mask that shows it.
TEST_F(TBizTest, StorageBoxAndFreeStockTexts)
{
    auto box = Zero<schema::LOKBOX_Record>();
    // A row points to its box by this number in lokazon, and the print shows the box as its azon
    // followed by its nev in brackets.
    box.kod = 7;
    vouchers::SetText(box.azon, "A-01-02");
    vouchers::SetText(box.nev, "Polc");
    InsertRecord(man_.Lokbox(), box);
    auto stock = Zero<schema::AKESZL_Record>();
    vouchers::SetText(stock.raktar, "RAKT01");
    vouchers::SetText(stock.cikk, kArticle);
    stock.menny = 12;
    InsertRecord(man_.Akeszl(), stock);
    const vouchers::THeader header = StoreVoucher(1, "SZ1", {{1000, 1}, {500, 2, 2, 27, "CIKK2"}, {300, 1}});
    UpdateRow(header, 1, [](vouchers::TRow& row) { row.lokazon = 7; });

    auto biz = Load(header);
    EXPECT_EQ(biz->LineText(u"+Lokáció"_qs, 1), u"A-01-02 [Polc]"_qs);
    EXPECT_EQ(biz->LineText(u"+Lokáció"_qs, 2), QString());
    EXPECT_EQ(biz->LineText(u"+Szabadkészlet"_qs, 1), QString());  // no mask names it
    const auto merged = Load(header, true);
    EXPECT_EQ(merged->LineText(u"+Cikk-kód"_qs, 1), QString::fromLatin1(kArticle));
    EXPECT_EQ(merged->LineText(u"+Lokáció"_qs, 1), u"A-01-02 [Polc]"_qs);

    TMaskPage page;
    TMaskField field;
    field.name = u"+Szabadkészlet"_qs;
    page.fields = {field};
    TMaskFile::Create(NullTemplateFolder(), PrgIni().DataDir + u"szabad.wms"_qs);
    // The field is written to page 1 here and to page 0 in the test of the technical description,
    // so the print has to find a field on either.
    TMaskFile(PrgIni().DataDir + u"szabad.wms"_qs).WritePage(u"Számla"_qs, 1, page);
    biz = std::make_unique<TBiz>();
    std::memcpy(biz->VoucherKey, &header, vouchers::kVoucherKeyLength);
    biz->MaskName = u"szabad.wms"_qs;
    biz->LoadVoucher();
    EXPECT_EQ(biz->LineText(u"+Szabadkészlet"_qs, 1), TPrfStdNumbers::FloatToNumStr(12, Sysr().kpmenytiz));
    // CIKK2 has no stock record. Once a mask shows the field, that prints as 0, not as an empty
    // text.
    EXPECT_EQ(biz->LineText(u"+Szabadkészlet"_qs, 2), TPrfStdNumbers::FloatToNumStr(0, Sysr().kpmenytiz));
}

// The header's sequence number, and the partner a delivery note's site
// letter is mapped to, only for an outgoing delivery note to a letter other
// than our own.
TEST_F(TBizTest, SequenceNumberAndDeliveryPartner)
{
    auto delivery = Zero<schema::UGYFEL_Record>();
    vouchers::SetText(delivery.kod, "TELEP1");
    vouchers::SetText(delivery.nev, "Fi\xF3ktelep");
    delivery.irsz = 7400;
    vouchers::SetText(delivery.varos, "Kaposv\xE1r");
    vouchers::SetText(delivery.utca, "Malom u. 2.");
    InsertRecord(man_.Ugyfel(), delivery);
    // Each site letter is followed by the code of its partner in brackets, so B leads to TELEP1
    // and C to nobody. Letter A is also set as our own site below.
    Sysr().raktstr = u"A[VEVO01]B[TELEP1]"_qs;
    Sysr().telephely = "A";
    const struct {
        uint8_t type;
        char letter;
        QString name, address;
    } cases[] = {
        {12, 'B', u"Fióktelep"_qs, u"7400 Kaposvár Malom u. 2."_qs},
        {12, 'A', QString(), QString()},  // our own site
        {12, ' ', QString(), QString()},
        {1, 'B', QString(), QString()},   // not a delivery note
        {12, 'C', QString(), QString()},  // not mapped
    };
    int number = 0;
    for (const auto& c : cases) {
        // A new number for each case keeps the voucher keys apart, since the date is the same and
        // the type mostly is too.
        vouchers::THeader header = StoreVoucher(c.type, QByteArray::number(++number).constData(), {{1000, 1}});
        UpdateHeader(header, [&c](vouchers::THeader& stored) {
            stored.TelepKod = c.letter;
            stored.iktszam = 4711;
        });
        const auto biz = Load(header);
        // The letter is printed with a failure to show which case it was.
        EXPECT_EQ(biz->Text(u"*Szállítási név"_qs), c.name) << c.letter;
        EXPECT_EQ(biz->Text(u"*Szállítási cím"_qs), c.address) << c.letter;
        // The sequence number is expected in all the cases, also where no delivery partner is
        // shown.
        EXPECT_EQ(biz->Text(u"*PelzavirtSorszam"_qs), u"4711"_qs);
    }
    // SetUp resets neither of these two, so they would otherwise carry over into later tests.
    Sysr().raktstr.clear();
    Sysr().telephely = " ";
}

// The item's transaction code and variant, and for a credit of its
// reference what is left of the article there.
TEST_F(TBizTest, TransactionCodeVariantAndCreditedQuantity)
{
    auto variant = Zero<schema::STRFEJ_Record>();
    vouchers::SetText(variant.kod, kArticle);
    variant.varia = 3;
    vouchers::SetText(variant.nev, "Piros");
    InsertRecord(man_.Strfej(), variant);
    const vouchers::THeader invoice = StoreVoucher(1, "SZ1", {{5000, 5}, {700, 1, 2, 27, "CIKK2"}});
    // This is stored as an ordinary voucher of type 1 with a negative first line. Only the header
    // change further down makes it a credit, so the first image shows no remaining quantity.
    vouchers::THeader credit = StoreVoucher(1, "SZ2", {{-2000, -2}, {300, 1, 2, 27, "CIKK3"}});
    UpdateRow(credit, 1, [](vouchers::TRow& row) {
        row.vjel = 3;
        row.res181 = 11;
    });
    const auto plain = Load(credit);
    EXPECT_EQ(plain->LineText(u"+Változatnév"_qs, 1), u"Piros"_qs);
    EXPECT_EQ(plain->LineText(u"+Változatnév"_qs, 2), QString());
    EXPECT_EQ(plain->LineText(u"+Ügyletkód"_qs, 1), u"11"_qs);
    EXPECT_EQ(plain->LineText(u"+TetJovairMenyiség"_qs, 1), QString());  // not a credit

    // The reference consists of the type, number and date of the invoice, which together lead to
    // its stored key. As in tdatum, the century goes in front of the three date bytes.
    UpdateHeader(credit, [&invoice](vouchers::THeader& stored) {
        stored.etip = 2;
        stored.htip = invoice.btip;
        std::memcpy(stored.hszam, invoice.bszam, 8);
        stored.hdatum[0] = 20;
        std::memcpy(stored.hdatum + 1, invoice.bdatum, 3);
    });
    const auto biz = Load(credit);
    // The invoice sold 5 pieces for 5000 and the credit takes back 2 for 2000, which leaves 3
    // pieces and 3000.
    EXPECT_EQ(biz->LineText(u"+TetJovairMenyiség"_qs, 1), TPrfStdNumbers::FloatToNumStr(3, Sysr().kpmenytiz));
    EXPECT_EQ(biz->LineText(u"+TetJovairÉrték"_qs, 1), Ft(3000));
    // An article the referred voucher does not hold has nothing left.
    EXPECT_EQ(biz->LineText(u"+TetJovairMenyiség"_qs, 2), TPrfStdNumbers::FloatToNumStr(-1, Sysr().kpmenytiz));
}

// The permit in the partner field the sales settings name: the partner's
// own, else, when the settings let a related partner hold it, that of its
// agent (its first partner collector, its second with "engcsop" 2), with the
// name of the partner that holds it.
TEST_F(TBizTest, PermitOfThePartnerOrItsAgent)
{
    // Declares ENG as field 1 of the partner table; setPermit writes to that number, while the
    // sales settings refer to the field by name.
    InsertFieldDefs({{"UGYFEL", 1, "ENG", 's', 20}});
    TCtkiegx fields(man_.Utkieg(), nullptr);
    const auto setPermit = [&fields](const char* partner, const QByteArray& permit) {
        char key[8];
        // Keys in the extension table are 8 characters padded with blanks, so a shorter partner
        // code has to be filled up before the search.
        std::memset(key, ' ', sizeof key);
        std::memcpy(key, partner, std::strlen(partner));
        fields.ReadRecord(key);
        // The key is copied into the buffer after the read, so that the record is posted under
        // this partner even if it had none before.
        std::memcpy(fields.Buffer(), key, sizeof key);
        // The field value carries its length in front, as one byte before the characters.
        fields.SetFieldValue(char(permit.size()) + permit, 1);
        ASSERT_TRUE(fields.Post());
    };
    setPermit(kCustomer, "NEB-77/2007");
    auto secondAgent = Zero<schema::UGYFEL_Record>();
    vouchers::SetText(secondAgent.kod, "UGYN02");
    vouchers::SetText(secondAgent.nev, "M\xE1sodik Kft.");
    InsertRecord(man_.Ugyfel(), secondAgent);
    setPermit("UGYN02", "MASIK-2");
    auto member = Zero<schema::UGYFEL_Record>();
    vouchers::SetText(member.kod, "TAG001");
    vouchers::SetText(member.nev, "Tag Kft.");
    vouchers::SetText(member.fizkozp, "UGYN02");  // a paying centre holds no permit for it
    vouchers::SetText(member.gy1, kCustomer);
    vouchers::SetText(member.gy2, "UGYN02");
    InsertRecord(man_.Ugyfel(), member);
    const vouchers::THeader own = StoreVoucher(1, "SZ1", {{1000, 1}});
    const vouchers::THeader ofMember = StoreVoucher(1, "SZ2", {{1000, 1}}, "EUR", "TAG001");
    const auto permit = [](const vouchers::THeader& header) {
        TSzamla szamla;
        szamla.SetHeader(header);
        return szamla.MakeImage()->Text(u"*Engedély"_qs);
    };
    EXPECT_EQ(permit(own), QString());  // the settings name no field
    Ert().engszam = "ENG";
    EXPECT_EQ(permit(own), u"Vásárló Bt. NEB-77/2007"_qs);
    // engcsop is still 0 here, so the member's missing permit is not looked for elsewhere,
    // although its agent has one.
    EXPECT_EQ(permit(ofMember), QString());  // no related partner may hold it
    // With 1 the permit of gy1, the customer VEVO01, is used; with 2 it is that of gy2, UGYN02.
    // The name in front changes along with the holder.
    Ert().engcsop = 1;
    EXPECT_EQ(permit(ofMember), u"Vásárló Bt. NEB-77/2007"_qs);
    Ert().engcsop = 2;
    EXPECT_EQ(permit(ofMember), u"Második Kft. MASIK-2"_qs);
    // The member's own permit takes precedence, even with engcsop still set to 2.
    setPermit("TAG001", "SAJAT-1");
    EXPECT_EQ(permit(ofMember), u"Tag Kft. SAJAT-1"_qs);
    // Ert() is global too, and SetUp does not touch it, so both fields are put back by hand.
    Ert().engszam = QByteArray(3, ' ');
    Ert().engcsop = 0;
}

// The texts in the first further currency, at the rate of the posting date
// the save mirrors the items at; none without a rate.
TEST_F(TBizTest, TextsInTheFurtherCurrency)
{
    Sysr().altdev[0] = "EUR";
    vouchers::THeader header = StoreVoucher(1, "SZ1", {{4000, 2}, {1080, 1, 3, 27}});
    // The posting date is a field separate from the voucher date and starts with the century; the
    // rate is looked up for this day.
    UpdateHeader(header, [](vouchers::THeader& stored) {
        const uint8_t posted[4] = {20, 7, 3, 10};
        std::memcpy(stored.kdatum, posted, 4);
    });
    EXPECT_EQ(Load(header)->LineText(u"+ÉrtékAltDev"_qs, 1), QString());  // no rate yet
    auto rate = Zero<schema::DEVIZA_Record>();
    // The rate is stored under the default bank, with its date on 1 March. It still applies on 10
    // March because no later one is stored.
    std::memcpy(rate.bank, Sysr().DefaultBankCode.constData(), 8);
    std::memcpy(rate.iso, "EUR", 3);
    std::memcpy(rate.szam, "001", 3);
    const uint8_t from[4] = {20, 7, 3, 1};
    std::memcpy(rate.datum, from, 4);
    rate.vetel = 390;
    rate.eladas = 410;  // the middle rate 400
    InsertRecord(man_.Deviza(), rate);
    const auto biz = Load(header);
    // At the middle rate of 400 the item of 4000 becomes 10 and its VAT of 1080 becomes 2.70, so
    // the gross is 12.70 on the line as well as in the totals.
    EXPECT_EQ(biz->LineText(u"+ÉrtékAltDev"_qs, 1), Money(10, "EUR"));
    EXPECT_EQ(biz->LineText(u"+TetAdóAltDev"_qs, 1), Money(2.70, "EUR"));
    EXPECT_EQ(biz->LineText(u"+TetBruttóAltDev"_qs, 1), Money(12.70, "EUR"));
    EXPECT_EQ(biz->Text(u"*ÉrtékAltDev"_qs), Money(10, "EUR"));
    EXPECT_EQ(biz->Text(u"*Számlaérték Netto AltDev"_qs), Money(10, "EUR"));
    EXPECT_EQ(biz->Text(u"*SumAdo AltDev"_qs), Money(2.70, "EUR"));
    EXPECT_EQ(biz->Text(u"*Számlaérték Brutto AltDev"_qs), Money(12.70, "EUR"));
    EXPECT_EQ(biz->Text(u"*TetBruttóAltDev"_qs), Money(12.70, "EUR"));
    Sysr().altdev[0] = QByteArray(3, ' ');
}

TEST_F(TBizTest, LinesTotalsVatRowsAndAmountInWords)
{
    // Two items of 1000 with 2 pieces each give a unit price of 500, a net of 2000, VAT of 2 x 270
    // = 540 and a gross of 2540, which is also the amount in words.
    const auto biz = Load(StoreVoucher(1, "SZ1", TaxedLines(2)));
    EXPECT_EQ(biz->PrintLineCount, 2);
    EXPECT_EQ(biz->LineText(u"+Cikknév"_qs, 1), u"Áru CIKK1"_qs);
    EXPECT_EQ(biz->LineText(u"+Mennyiség"_qs, 2), Num(2.00));
    EXPECT_EQ(biz->LineText(u"+Egységár"_qs, 1), Num(500.00));
    EXPECT_EQ(biz->LineText(u"+AFA"_qs, 1), u"ÁFA 27%"_qs);
    EXPECT_EQ(biz->LineText(u"+Érték"_qs, 1), Ft(1000.00));
    // The third stored row is a VAT row, and such rows take no print line.
    EXPECT_EQ(biz->LineText(u"+Cikknév"_qs, 3), QString());
    EXPECT_EQ(biz->Text(u"*Számlaérték Netto"_qs), Ft(2000.00));
    EXPECT_EQ(biz->Text(u"*SumAdo"_qs), Ft(540.00));
    EXPECT_EQ(biz->Text(u"*Számlaérték Brutto"_qs), Ft(2540.00));
    EXPECT_EQ(biz->Text(u"*Azaz 0,00 Ft"_qs), u"azaz Kettőezer-ötszáznegyven forint"_qs);
    EXPECT_EQ(biz->Text(u"*Asterix 0,00 Ft"_qs), u"*Kettőezer-ötszáznegyven*"_qs);
    // Both items and both VAT rows have the same rate, so they are gathered in one summary row.
    EXPECT_EQ(biz->VatRows[0].rate, 27);
    EXPECT_EQ(biz->VatRows[0].base, 2000);
    EXPECT_EQ(biz->VatRows[0].vat, 540);
    EXPECT_EQ(biz->VatRows[0].rateText, u"27 %-os ÁFA alap / ÁFA érték:"_qs);
    // A summary row that no rate has taken holds 100 as its rate, not 0.
    EXPECT_EQ(biz->VatRows[1].rate, 100);
    EXPECT_FALSE(biz->VatRatesBeyondRows);
}

// The VAT lines come first, as an import may store them; the items still
// take print lines 1 and 2.
TEST_F(TBizTest, LeadingVatLinesLeaveNoGapInLineNumbers)
{
    const auto biz = Load(StoreVoucher(1, "SZ1", {{270, 0, 3}, {270, 0, 3}, {1000, 1, 2}, {1000, 4, 2}}));
    EXPECT_EQ(biz->PrintLineCount, 2);
    EXPECT_EQ(biz->LineText(u"+Mennyiség"_qs, 1), Num(1.00));
    EXPECT_EQ(biz->LineText(u"+Mennyiség"_qs, 2), Num(4.00));
    // The line of 1000 has 4 pieces, so the net price is 250 and the gross price 250 x 1.27 =
    // 317.50.
    EXPECT_EQ(biz->LineText(u"+BruttóÁr"_qs, 2), Ft(317.50));
}

// A fourth rate finds no VAT row: the summary says so, the totals still
// count its items.
TEST_F(TBizTest, AFourthVatRateStillCountsInTheTotals)
{
    // The rates 5, 18 and 27 fill the summary rows and 7 is left over. The totals still count it:
    // a net of 4 x 100 and VAT of 5 + 18 + 27 + 7 = 57.
    const auto biz = Load(StoreVoucher(1, "SZ1",
                                       {{100, 1, 2, 5}, {100, 1, 2, 18}, {100, 1, 2, 27}, {100, 1, 2, 7},
                                        {5, 0, 3, 5}, {18, 0, 3, 18}, {27, 0, 3, 27}, {7, 0, 3, 7}}));
    EXPECT_TRUE(biz->VatRatesBeyondRows);
    EXPECT_EQ(biz->VatRows[2].rate, 27);
    EXPECT_EQ(biz->Text(u"*Számlaérték Netto"_qs), Ft(400.00));
    EXPECT_EQ(biz->Text(u"*SumAdo"_qs), Ft(57.00));
    EXPECT_EQ(biz->Text(u"*Számlaérték Brutto"_qs), Ft(457.00));
}

TEST_F(TBizTest, ForeignCurrencyVoucherHasNoAmountInWords)
{
    // The last number of each row is its currency amount, which makes StoreVoucher add a BIZDEV
    // row. Those rows turn the print to EUR: 10 + 2.70 = 12.70, while the home currency value
    // stays available under its own token.
    const auto biz = Load(StoreVoucher(1, "SZ1", {{4000, 1, 2, 27, kArticle, 10}, {1080, 0, 3, 27, kArticle, 2.7}}));
    EXPECT_TRUE(biz->ForeignCurrency);
    EXPECT_EQ(biz->Currency, QByteArray("EUR"));
    EXPECT_EQ(biz->Text(u"*Azaz 0,00 Ft"_qs), QString());
    EXPECT_EQ(biz->Text(u"*Asterix 0,00 Ft"_qs), QString());
    EXPECT_EQ(biz->LineText(u"+Érték"_qs, 1), Money(10.00, "EUR"));
    EXPECT_EQ(biz->LineText(u"+ÉrtékHomeDev"_qs, 1), Ft(4000.00));
    EXPECT_EQ(biz->Text(u"*Számlaérték Brutto"_qs), Money(12.70, "EUR"));
}

TEST_F(TBizTest, StornoPrintsNegativeQuantitiesAndValues)
{
    // The rows of a type 9 voucher are stored with positive numbers here, and the print turns the
    // signs: 2 pieces become -2 and the gross of 1270 becomes -1270, in words too.
    const auto biz = Load(StoreVoucher(9, "ST1", TaxedLines(1)));
    EXPECT_EQ(biz->LineText(u"+Mennyiség"_qs, 1), Num(-2.00));
    EXPECT_EQ(biz->LineText(u"+Érték"_qs, 1), Ft(-1000.00));
    EXPECT_EQ(biz->Text(u"*Számlaérték Brutto"_qs), Ft(-1270.00));
    EXPECT_EQ(biz->Text(u"*Azaz 0,00 Ft"_qs), u"azaz Mínusz Egyezer-kettőszázhetven forint"_qs);
}

TEST_F(TBizTest, MergeJoinsTheItemsOfOneArticle)
{
    const auto header = StoreVoucher(1, "SZ1", {{100, 1}, {200, 2, 2, 27, "CIKK2"}, {300, 3}, {400, 4}});
    const auto biz = Load(header, true);
    EXPECT_EQ(biz->PrintLineCount, 2);
    EXPECT_EQ(biz->LineText(u"+Cikk-kód"_qs, 1), u"CIKK1"_qs);
    EXPECT_EQ(biz->LineText(u"+Mennyiség"_qs, 1), Num(8.00));
    EXPECT_EQ(biz->LineText(u"+Érték"_qs, 1), Ft(800.00));
    EXPECT_EQ(biz->LineText(u"+Cikk-kód"_qs, 2), u"CIKK2"_qs);
    EXPECT_EQ(Load(header)->PrintLineCount, 4);
}

TEST_F(TBizTest, MissingVoucherLeavesTheImageAndAMissingPartnerRaises)
{
    TBiz biz;
    biz.SetText(u"*Számlaszám"_qs, u"kézi"_qs);
    // The key is written out byte by byte: type 1, the number padded to 8 characters, then year,
    // month and day. No such voucher is stored, so the load must leave the text set by hand as it
    // is.
    std::memcpy(biz.VoucherKey, "\x01NINCS   \x07\x03\x0A", vouchers::kVoucherKeyLength);
    biz.LoadVoucher();
    EXPECT_EQ(biz.Text(u"*Számlaszám"_qs), u"kézi"_qs);
    EXPECT_EQ(biz.ItemCount, 0);

    TBiz other;
    // The voucher itself exists this time, but its partner code is in no UGYFEL record, and that
    // is an error, not an empty print.
    const auto orphan = StoreVoucher(1, "SZ9", TaxedLines(1), "EUR", "NOBODY");
    std::memcpy(other.VoucherKey, &orphan, vouchers::kVoucherKeyLength);
    EXPECT_THROW(other.LoadVoucher(), EBorvikaException);
}

TEST_F(TBizTest, AnItemWithoutAKnownArticlePrintsNoName)
{
    // The first row has no article code and the second one that is not in the article table. Both
    // still take a print line and show their value.
    const auto biz = Load(StoreVoucher(1, "SZ1", {{1000, 1, 2, 27, ""}, {500, 1, 2, 27, "NINCS"}, {100, 1, 2, 27}}));
    EXPECT_EQ(biz->LineText(u"+Cikknév"_qs, 1), QString());
    EXPECT_EQ(biz->LineText(u"+Cikknév"_qs, 2), QString());
    EXPECT_EQ(biz->LineText(u"+Cikknév"_qs, 3), u"Áru CIKK1"_qs);
    EXPECT_EQ(biz->LineText(u"+Érték"_qs, 1), Ft(1000.00));
}

TEST_F(TBizTest, NoteFileOfTheTypeAndUserOrItsDefault)
{
    const auto header = StoreVoucher(1, "SZ1", TaxedLines(1));
    // The digit in the file name is the voucher type. This file is used as long as the user has
    // none of his own.
    installation_.WriteFile(PrgIni().DataDir + u"SZAMLA1.INI"_qs, "Alap\r\n");
    EXPECT_EQ(Load(header)->Text(u"*Megjegyzés2"_qs), u"Alap"_qs);
    // DOS code page: 0x82 is "é", 0xA0 "á", 0x93 "ő".
    installation_.WriteFile(PrgIni().DataDir + u"SZAMLA1.003"_qs, "K\x82rj\xA0k  \r\n  a hat\xA0rid\x93t\r\n");
    EXPECT_EQ(Load(header)->Text(u"*Megjegyzés2"_qs), u"Kérják a határidőt"_qs);
}

// A note line naming "Ügynök" stands for the name of the partner's agent:
// its first partner collector, its second with "engcsop" 2; a partner
// without one leaves the line out.
TEST_F(TBizTest, TheAgentLineOfTheNoteFileNamesThePartnersAgent)
{
    for (const auto& [code, name] : {std::pair{"UGYN01", "Els\xF5 Kft."}, std::pair{"UGYN02", "M\xE1sodik Bt."}}) {
        auto agent = Zero<schema::UGYFEL_Record>();
        vouchers::SetText(agent.kod, code);
        vouchers::SetText(agent.nev, name);
        InsertRecord(man_.Ugyfel(), agent);
    }
    auto member = Zero<schema::UGYFEL_Record>();
    vouchers::SetText(member.kod, "TAG001");
    vouchers::SetText(member.nev, "Tag Kft.");
    // The two agents differ, so the printed name shows which of the fields gy1 and gy2 was used.
    vouchers::SetText(member.gy1, "UGYN01");
    vouchers::SetText(member.gy2, "UGYN02");
    InsertRecord(man_.Ugyfel(), member);
    const vouchers::THeader withAgent = StoreVoucher(1, "SZ1", {{1000, 1}}, "EUR", "TAG001");
    // This voucher belongs to the fixture's customer, whose record has no partner collector.
    const vouchers::THeader withoutAgent = StoreVoucher(1, "SZ2", {{1000, 1}});
    // DOS code page: 0x9A is "Ü", 0x94 "ö", 0x81 "ü", 0xA0 "á".
    installation_.WriteFile(PrgIni().DataDir + u"SZAMLA1.INI"_qs,
                            "K\x94sz\x94nj\x81k.\r\n\x9Agyn\x94k: \r\nViszontl\xA0t\xA0sra\r\n");
    const auto note = [](const vouchers::THeader& header) {
        TSzamla szamla;
        szamla.SetHeader(header);
        return szamla.MakeImage()->Text(u"*Megjegyzés2"_qs);
    };
    const struct {
        uint8_t setting;
        QString agent;
    } cases[] = {{0, u"Első Kft."_qs}, {1, u"Első Kft."_qs}, {2, u"Második Bt."_qs}};
    for (const auto& c : cases) {
        Ert().engcsop = c.setting;
        EXPECT_EQ(note(withAgent), u"Köszönjük. "_qs + c.agent + u" Viszontlátásra"_qs) << int(c.setting);
        // The whole line disappears without an agent, including its joining space, so the
        // neighbouring lines are still one space apart.
        EXPECT_EQ(note(withoutAgent), u"Köszönjük. Viszontlátásra"_qs) << int(c.setting);
    }
    Ert().engcsop = 0;
}

// This test uses no fixture because texts can be set and read on an image without any voucher or
// table.
TEST(TBizTokens, SharedTokensAndLineCapacities)
{
    TBiz biz;
    // The two tokens share one text, so what is set under one can be read under the other.
    biz.SetText(u"*Aláíró"_qs, u"Kiss Anna"_qs);
    EXPECT_EQ(biz.Text(u"*Kiállító"_qs), u"Kiss Anna"_qs);
    EXPECT_TRUE(TBiz::IsHeaderToken(u"*Munkaszámnév"_qs));
    EXPECT_FALSE(TBiz::IsHeaderToken(u"*Nincs ilyen"_qs));
    biz.SetLineText(u"+Dolgozó[1]"_qs, 127, u"x"_qs);
    biz.SetLineText(u"+Dolgozó[1]"_qs, 128, u"y"_qs);
    biz.SetLineText(u"+Cikknév"_qs, 255, u"z"_qs);
    EXPECT_EQ(biz.LineText(u"+Dolgozó[1]"_qs, 127), u"x"_qs);
    EXPECT_EQ(biz.LineText(u"+Dolgozó[1]"_qs, 128), QString());
    EXPECT_EQ(biz.LineText(u"+Cikknév"_qs, 255), u"z"_qs);
    EXPECT_EQ(biz.LineText(u"+Cikknév"_qs, 0), QString());
}

} // namespace
} // namespace printtest
