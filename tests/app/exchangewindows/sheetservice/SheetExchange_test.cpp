// The spreadsheet exchange run: a row is written only when one of its keys
// finds its record, each dropped item's value from the row's article,
// voucher or partner; the company's files are only read.
#include "app/exchangewindows/sheetservice/SheetExchange.h"

#include "base/core/CodePage.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/helpers/VoucherTexts.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"
#include "base/userfields/TCtkiegx.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/CTKIEG.h"
#include "schema/records/CTORZS.h"
#include "schema/records/SPECAR.h"
#include "schema/records/SZALIT.h"
#include "schema/records/UGYFEL.h"
#include "schema/records/VEVOKX.h"
#include "tests/base/userfields/FieldDefKit.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace sheetservice;

// The nine files match one for one the nine accessors that the read-only test at the end walks
// through, so a table added to the data module belongs in both places.
const QStringList kTables = {QStringLiteral("CTORZS.BDT"), QStringLiteral("UGYFEL.BDT"), QStringLiteral("BIZFEJ.BDT"),
                             QStringLiteral("SZALIT.BDT"), QStringLiteral("VEVOKX.BDT"), QStringLiteral("SPECAR.BDT"),
                             QStringLiteral("FIELDEF.BDT"), QStringLiteral("CTKIEG.BDT"), QStringLiteral("UTKIEG.BDT")};

// Fills a fixed-width record field the way the tables hold text: cp1250 bytes from the left,
// spaces to the end, no terminating zero. "P0001" in an 8-byte field becomes the five characters
// and three spaces. An empty text gives a field of blanks, which is not the zero bytes Zero
// leaves. N comes from the array type, so a plain pointer will not compile here.
template <size_t N>
void Put(char (&field)[N], const char* text)
{
    // The length is counted after the conversion: "Első" is five bytes in UTF-8 but four in
    // cp1250.
    const QByteArray bytes = ToCp1250(QString::fromUtf8(text));
    // The blanks go in first and the text over them, so a shorter text also wipes the tail of
    // whatever a reused record held.
    std::memset(field, ' ', N);
    // Text longer than the field is cut at N bytes instead of running into the next member.
    std::memcpy(field, bytes.constData(), std::min(N, size_t(bytes.size())));
}

class SheetExchangeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, QStringLiteral("07"), kTables);
        // The same "07" the tables were created with, set before man_ is first asked for a file
        // below.
        PrgIni().YearText = QStringLiteral("07");
        // Customer prices are on for these tests; the first one turns them off at its end to show
        // that column 4 falls to 0. Sysr() outlives the fixture, hence the reset in TearDown.
        Sysr().vevokx = true;
        // S00001 is an ordinary partner record: the supplier's name in an article row is found
        // through it. Just the first entry spells out std::pair, and the braced ones after it take
        // their type from there.
        for (const auto& [code, name] : {std::pair{"V00001", "Első Vevő"}, {"V00002", "Második Vevő"}, {"S00001", "Szállító"}}) {
            auto partner = Zero<schema::UGYFEL_Record>();
            Put(partner.kod, code);
            Put(partner.nev, name);
            Put(partner.varos, "Szeged");
            partner.irsz = 6720;
            partner.ervenyes = 1;
            InsertRecord(man_.Ugyfel(), partner);
        }
        // One record serves both articles: P0002 is the same buffer with a new code, name and
        // price, so it keeps the group "IRODA" and stat 1 of P0001.
        auto article = Zero<schema::CTORZS_Record>();
        Put(article.ckod, "P0001");
        Put(article.cnev, "Papír");
        Put(article.csop1, "IRODA");
        article.ar = 250;
        article.stat = 1;
        InsertRecord(man_.Ctorzs(), article);
        Put(article.ckod, "P0002");
        Put(article.cnev, "Toll");
        article.ar = 80;
        InsertRecord(man_.Ctorzs(), article);
        // P0001's first customer record is V00002's.
        for (const auto& [customer, main, price] : {std::tuple{"V00001", 1, 22.0f}, {"V00002", 0, 11.0f}}) {
            // V00001's record goes in first and has the lower customer code, yet it carries fo 1
            // and the price 22, while the row test expects 11. So neither the order of insertion
            // nor the customer code decides which record counts as the first.
            auto record = Zero<schema::VEVOKX_Record>();
            Put(record.cikk, "P0001");
            Put(record.vevo, customer);
            Put(record.szkod, "");
            Put(record.sznev, "");
            record.fo = uint8_t(main);
            record.direct = price;
            InsertRecord(man_.Vevokx(), record);
        }
        // Gives P0001 its catalogue price of 199 and, by the code S00001, the link to the partner
        // whose name is shown. P0002 gets no such record.
        auto supplier = Zero<schema::SZALIT_Record>();
        Put(supplier.cikk, "P0001");
        Put(supplier.szallito, "S00001");
        Put(supplier.szkod, "SZ-77");
        supplier.katalog = 199;
        InsertRecord(man_.Szalit(), supplier);
        auto prices = Zero<schema::SPECAR_Record>();
        Put(prices.cikk, "P0001");
        // Eight different prices, 1 to 8, so that a wrong index shows at once: "Kalkulált ár 1"
        // must read ar[0], which is 1, and "Nyilvántartási ár" ar[7], which is 8.
        for (int i = 0; i < 8; ++i)
            prices.ar[i] = float(i + 1);
        InsertRecord(man_.Specar(), prices);
    }
    // Both switches are global and would carry over into the next test; cikkfield is turned on by
    // the user field test alone.
    void TearDown() override
    {
        Sysr().vevokx = false;
        Sysr().cikkfield = false;
    }

    // Stores a voucher header and returns a copy of it, from which a test builds identifiers or
    // which it passes as refers for a later voucher. The date is always in March 2007, with just
    // the day chosen.
    schema::BIZFEJ_Record Voucher(uint8_t type, const char* number, uint8_t day, double value, const schema::BIZFEJ_Record* refers = nullptr)
    {
        auto v = Zero<schema::BIZFEJ_Record>();
        v.btip = type;
        Put(v.bszam, number);
        v.bdatum[0] = 7;
        v.bdatum[1] = 3;
        v.bdatum[2] = day;
        Put(v.ugyf, "V00001");
        Put(v.hszam, "");
        Put(v.LBszam, "KULSO-1");
        Put(v.kulso_rakt, "");
        v.ertek = value;
        // The reference repeats the other voucher's type, number and date. For JV0001 referring to
        // the invoice that is htip 1, hszam "SZ0001" with two blanks and hdatum 20, 7, 3, 15: this
        // date has four bytes, so the 20 stands before the three copied from bdatum. Without
        // refers the type and date stay zero and the number blank.
        if (refers) {
            v.htip = refers->btip;
            std::memcpy(v.hszam, refers->bszam, 8);
            v.hdatum[0] = 20;
            std::memcpy(v.hdatum + 1, refers->bdatum, 3);
        }
        InsertRecord(man_.Bizfej(), v);
        return v;
    }

    // The header row 1 and its columns, with the items dropped by caption.
    std::vector<TColumn> Layout(TF1Book6& book, const QStringList& headers,
                                const std::vector<std::pair<TItemKind, QString>>& items)
    {
        // The captions must be in row 1 before HeaderColumns reads it. Sheet columns count from 1,
        // the list from 0.
        for (int c = 0; c < headers.size(); ++c)
            book.SetText(1, c + 1, headers[c]);
        std::vector<TColumn> columns = HeaderColumns(book, 1);
        // The loop below pairs items[c] with columns[c], which holds only if each header yields
        // exactly one column; a blank header would shift the rest.
        EXPECT_EQ(columns.size(), size_t(headers.size()));
        // Stops at the shorter of the two lists, so a wrong column count is reported above without
        // an index past the end here.
        for (size_t c = 0; c < items.size() && c + 1 < columns.size() + 1; ++c) {
            const auto& [kind, caption] = items[c];
            // An empty caption marks a column that gets no item, as the key columns do: its cells
            // are read and not filled.
            if (caption.isEmpty())
                continue;
            // The item is looked up by its caption, so the tests do not depend on its place in the
            // list. A caption that is not there gives -1 and fails with its text.
            const qsizetype index = BuiltInItems(kind).indexOf(caption);
            EXPECT_GE(index, 0) << caption.toStdString();
            EXPECT_TRUE(DropItem(columns[c], BuiltInId(int(index)), kind, QString()));
        }
        return columns;
    }

    // Declared before man_ and therefore destroyed after it: the table manager goes while the
    // installation it works in still exists.
    TTestInstallation installation_;
    TTopMan man_;
};

TEST_F(SheetExchangeTest, EachRowTakesTheValuesOfTheRecordsItsKeysFind)
{
    TF1Book6 book;
    // Headers and items pair up by position. The first two are the article and partner keys,
    // without items; the third puts "Bázis ár" under "Ár", which is sheet column 3 in the checks
    // below.
    std::vector<TColumn> columns = Layout(
        book,
        {QStringLiteral("Cikk"), QStringLiteral("Partner"), QStringLiteral("Ár"), QStringLiteral("Vevői ár"),
         QStringLiteral("Katalógus"), QStringLiteral("Szállító"), QStringLiteral("Kalk 1"), QStringLiteral("Nyilv"),
         QStringLiteral("Név"), QStringLiteral("Partner neve"), QStringLiteral("Irsz"), QStringLiteral("Leírás")},
        {{ItemArticle, {}}, {ItemArticle, {}}, {ItemArticle, QStringLiteral("Bázis ár")},
         {ItemArticle, QStringLiteral("Vevőhöz rendelt ár")}, {ItemArticle, QStringLiteral("Szállítói katalógus ár")},
         {ItemArticle, QStringLiteral("Szállító neve")}, {ItemArticle, QStringLiteral("Kalkulált ár 1")},
         {ItemArticle, QStringLiteral("Nyilvántartási ár")}, {ItemArticle, QStringLiteral("Megnevezés")},
         {ItemPartner, QStringLiteral("Név")}, {ItemPartner, QStringLiteral("Irányítószám")},
         {ItemArticle, QStringLiteral("Müszaki leíró")}});
    // The article window keeps P0001's engineering description in its
    // extension record; P0002 has none.
    auto extension = Zero<schema::CTKIEG_Record>();
    Put(extension.ckod, "P0001");
    Put(extension.szoveg, "Savmentes papír, 80 g");
    InsertRecord(man_.Ctkieg(), extension);
    // Row 2 both found; row 3 an article only; row 4 a partner only; row 5
    // no key at all (its other cells stay); row 6 keys that find nothing.
    const char* rows[][2] = {{"P0001", "V00001"}, {"P0002", ""}, {"NINCS", "V00002"}, {"", ""}, {"NINCS", "NINCS"}};
    // Entry r goes to sheet row r + 2, since row 1 holds the headers: the five pairs fill rows 2
    // to 6.
    for (int r = 0; r < 5; ++r) {
        book.SetText(r + 2, 1, QString::fromLatin1(rows[r][0]));
        book.SetText(r + 2, 2, QString::fromLatin1(rows[r][1]));
    }
    // Marks in two item cells of rows that must be skipped, one with blank keys and one whose keys
    // find nothing; a run that wrote blanks or zeros there would wipe them.
    book.SetText(5, 3, QStringLiteral("marad"));
    book.SetText(6, 9, QStringLiteral("ez is"));
    TEx01DM data;
    // Column numbers left at 0 mean that no key was chosen. This run has to come before the real
    // one, while the price cell of row 2 is still empty and can prove that nothing was written.
    EXPECT_EQ(ProcessRows(data, book, {}, columns), 0) << "no key column: nothing";
    EXPECT_EQ(book.Text(2, 3), QString());
    // Rows 2, 3 and 4 count, because one found key is enough; rows 5 and 6 do not.
    EXPECT_EQ(ProcessRows(data, book, {.Article = 1, .Partner = 2}, columns), 3);

    EXPECT_EQ(book.Number(2, 3), 250);
    EXPECT_EQ(book.Number(2, 4), 11) << "the first customer record's, not the row partner's";
    EXPECT_EQ(book.Number(2, 5), 199);
    EXPECT_EQ(book.Text(2, 6), QStringLiteral("Szállító"));
    EXPECT_EQ(book.Number(2, 7), 1);
    EXPECT_EQ(book.Number(2, 8), 8);
    EXPECT_EQ(book.Text(2, 9), QStringLiteral("Papír"));
    EXPECT_EQ(book.Text(2, 10), QStringLiteral("Első Vevő"));
    EXPECT_EQ(book.Text(2, 11), QStringLiteral("6720"));
    EXPECT_EQ(book.Text(2, 12), QStringLiteral("Savmentes papír, 80 g"));
    EXPECT_EQ(book.Text(3, 12), QString()) << "no extension record";

    EXPECT_EQ(book.Number(3, 3), 80);
    EXPECT_EQ(book.Number(3, 4), 0) << "no customer record";
    EXPECT_EQ(book.Text(3, 10), QString()) << "no partner key: empty";
    // Row 4 is written for its partner's sake, so its article items turn to zero or empty text.
    // That differs from rows 5 and 6, whose cells are left alone.
    EXPECT_EQ(book.Number(4, 3), 0) << "article not found: zero";
    EXPECT_EQ(book.Text(4, 9), QString());
    EXPECT_EQ(book.Text(4, 10), QStringLiteral("Második Vevő"));
    EXPECT_EQ(book.Text(5, 3), QStringLiteral("marad"));
    EXPECT_EQ(book.Text(6, 9), QStringLiteral("ez is"));
    EXPECT_EQ(book.CellKind(6, 3), TSheetCellKind::Empty);

    // The second run uses the data module opened while the switch was on, so the switch takes
    // effect at the run. The cell held 11 and must now be overwritten with 0.
    Sysr().vevokx = false;
    ProcessRows(data, book, {.Article = 1}, columns);
    EXPECT_EQ(book.Number(2, 4), 0) << "without customer prices";
}

TEST_F(SheetExchangeTest, AColumnTakesOneItemAndRowsPastTheOldLimitsStayWhereTheyAre)
{
    TF1Book6 book;
    book.SetText(1, 1, QStringLiteral("Cikk"));
    book.SetText(1, 3, QStringLiteral("Ár"));
    book.SetText(1, TF1Book6::kMaxCol, QStringLiteral("Utolsó"));
    std::vector<TColumn> columns = HeaderColumns(book, 1);
    // The headers stand in columns 1, 3 and the last, and the empty ones between are passed over.
    // An index here is therefore not a sheet column: columns[1] is sheet column 3.
    ASSERT_EQ(columns.size(), 3u);
    EXPECT_EQ(columns[2].Col, TF1Book6::kMaxCol);
    EXPECT_TRUE(DropItem(columns[1], BuiltInId(0), ItemArticle, QStringLiteral("0.00")));
    // The refused drop must also leave the first item in place, which the next check confirms by
    // its id.
    EXPECT_FALSE(DropItem(columns[1], BuiltInId(15), ItemArticle, QString())) << "a second item on one column";
    EXPECT_EQ(columns[1].Id, BuiltInId(0));
    EXPECT_TRUE(DropItem(columns[2], BuiltInId(15), ItemArticle, QString()));
    // Row 70000 is past 65536. A row number kept in 16 bits would come out as 70000 - 65536 =
    // 4464, and the last check looks for a stray value in just that row.
    const int far = 70000;
    book.SetText(far, 1, QStringLiteral("P0001"));
    TEx01DM data;
    EXPECT_EQ(ProcessRows(data, book, {.Article = 1}, columns), 1);
    EXPECT_EQ(book.Number(far, 3), 250);
    // NumberFormat answers for the active cell, so the cell has to be made active first.
    book.SetActiveCell(far, 3);
    EXPECT_EQ(book.NumberFormat(), QStringLiteral("0.00")) << "the column's format on its cell";
    EXPECT_EQ(book.Text(far, TF1Book6::kMaxCol), QStringLiteral("Papír"));
    EXPECT_EQ(book.CellKind(far - 65536, 3), TSheetCellKind::Empty);
}

// A voucher by its short identifier, its full one, and its type, number
// and date in three cells; the vouchers referring to it joined.
TEST_F(SheetExchangeTest, AVoucherIsFoundByEachFormOfItsKey)
{
    // The values 1000, 100 and 200 differ so that each sum or lookup below has one possible
    // source. The invoice comes first because the other two copy their reference from it.
    const schema::BIZFEJ_Record invoice = Voucher(1, "SZ0001", 15, 1000);
    const schema::BIZFEJ_Record first = Voucher(4, "JV0001", 16, 100, &invoice);
    const schema::BIZFEJ_Record second = Voucher(4, "JV0002", 17, 200, &invoice);
    TF1Book6 book;
    // The first three columns stay without items because the third form of the key spreads over
    // them. The "ReHiv." items look at the vouchers that name the row's voucher, "Hiv.Értek" at
    // the one it names itself.
    std::vector<TColumn> columns =
        Layout(book, {QStringLiteral("Bizonylat"), QStringLiteral("Szám"), QStringLiteral("Dátum"), QStringLiteral("Érték"),
                      QStringLiteral("Ügyfél"), QStringLiteral("Hivatkozók"), QStringLiteral("Összeg"), QStringLiteral("Hiv. érték"),
                      QStringLiteral("Idegen")},
               {{ItemVoucher, {}}, {ItemVoucher, {}}, {ItemVoucher, {}}, {ItemVoucher, QStringLiteral("Érték")},
                {ItemVoucher, QStringLiteral("Ügyfél")}, {ItemVoucher, QStringLiteral("ReHiv.Bizonylatszám")},
                {ItemVoucher, QStringLiteral("ReHiv.Erték")}, {ItemVoucher, QStringLiteral("Hiv.Értek")},
                {ItemVoucher, QStringLiteral("Idegen azonosító")}});
    book.SetText(2, 1, BizIdShortText(&invoice, u'b'));
    book.SetText(3, 1, BizIdText(&first, u'b'));
    // The key in three cells: type 4 in the key column, then the number and the date as
    // year.month.day in the two cells to its right. ProcessRows is told just the first column.
    book.SetNumber(4, 1, 4);
    book.SetText(4, 2, QStringLiteral("JV0002"));
    book.SetText(4, 3, QStringLiteral("07.03.17"));
    book.SetText(5, 1, QStringLiteral("NINCS-ILYEN"));
    TEx01DM data;
    EXPECT_EQ(ProcessRows(data, book, {.Voucher = 1}, columns), 3);
    EXPECT_EQ(book.Number(2, 4), 1000);
    EXPECT_EQ(book.Text(2, 5), QStringLiteral("V00001"));
    // Both referring vouchers share one cell, JV0001 before JV0002, with " / " between; their
    // values in the next column are added, 100 + 200 = 300.
    EXPECT_EQ(book.Text(2, 6), BizIdText(&first, u'b') + QStringLiteral(" / ") + BizIdText(&second, u'b'));
    EXPECT_EQ(book.Number(2, 7), 300);
    EXPECT_EQ(book.Text(2, 9), QStringLiteral("KULSO-1"));
    EXPECT_EQ(book.Number(3, 4), 100);
    EXPECT_EQ(book.Number(3, 8), 1000) << "the referred voucher's value";
    EXPECT_EQ(book.Number(4, 4), 200);
    EXPECT_EQ(book.CellKind(5, 4), TSheetCellKind::Empty) << "a voucher no reading finds: the row is skipped";
}

// User fields: a number, a text typed as the entry, a reference to another
// article's field, one whose unpadded code names no article, and a formula
// naming its own field, cut at the depth limit (16 levels of "+1").
TEST_F(SheetExchangeTest, UserFieldsGiveTheirStoredOrComputedValues)
{
    // Turns the articles' user fields on before the data module is created; TearDown turns them
    // off again.
    Sysr().cikkfield = true;
    InsertFieldDefs({{.Index = 0, .Code = "ABC", .Type = 'd', .Max = 8, .Caption = "Abc"},
                     {.Index = 1, .Code = "TXT", .Type = 's', .Max = 20, .Caption = "Szöveg"},
                     {.Index = 2, .Code = "REF", .Type = 'r', .Max = 40, .Caption = "Hivatkozás"},
                     {.Index = 3, .Code = "KOR", .Type = 'r', .Max = 40, .Caption = "Kör"}});
    {
        // The inner block ends this writer before the exchange opens the same records through its
        // own data module.
        TCtkiegx fields(man_.Ctkieg(), nullptr);
        // A number field takes the eight raw bytes of the double.
        const auto number = [](double value) { return QByteArray(reinterpret_cast<const char*>(&value), 8); };
        // A text field takes one length byte and then the characters: "KOR+1" is passed as 5
        // followed by its five letters and signs.
        const auto text = [](const char* value) { return char(std::strlen(value)) + QByteArray(value); };
        fields.ReadRecord("P0001   ");
        // Neither article has an extension record yet, so its code, padded to eight characters, is
        // copied to the head of the buffer before Post.
        std::memcpy(fields.Buffer(), "P0001   ", 8);
        fields.SetFieldValue(number(4.5), 0);
        fields.SetFieldValue(text("12"), 1);
        fields.SetFieldValue(text("[P1]"), 2);
        fields.SetFieldValue(text("KOR+1"), 3);
        ASSERT_TRUE(fields.Post());
        fields.ReadRecord("P0002   ");
        std::memcpy(fields.Buffer(), "P0002   ", 8);
        // A reference has the article code in brackets, padded to eight characters, and the field
        // code in parentheses after it. This one leads from P0002 to P0001's ABC, which is 4.5.
        fields.SetFieldValue(text("[P0001   ](ABC)"), 2);
        ASSERT_TRUE(fields.Post());
    }
    TF1Book6 book;
    book.SetText(1, 1, QStringLiteral("Cikk"));
    for (int c = 2; c <= 5; ++c)
        book.SetText(1, c, QStringLiteral("F%1").arg(c));
    std::vector<TColumn> columns = HeaderColumns(book, 1);
    const char* codes[] = {"ABC", "TXT", "REF", "KOR"};
    // A user field is dropped by its own code where a built-in item uses BuiltInId. The index
    // starts at c + 1 because columns[0] is the article key.
    for (int c = 0; c < 4; ++c)
        DropItem(columns[size_t(c + 1)], codes[c], ItemArticle, QString());
    book.SetText(2, 1, QStringLiteral("P0001"));
    book.SetText(3, 1, QStringLiteral("P0002"));
    TEx01DM data;
    EXPECT_EQ(ProcessRows(data, book, {.Article = 1}, columns), 2);
    EXPECT_EQ(book.Number(2, 2), 4.5);
    EXPECT_EQ(book.CellKind(2, 3), TSheetCellKind::Number) << "a text field's entry as typed";
    EXPECT_EQ(book.Text(2, 4), QStringLiteral("[P1]")) << "an unpadded code names no article";
    EXPECT_EQ(book.Number(3, 4), 4.5) << "P0001's ABC";
    // Every level of KOR adds 1 to the next reading of KOR; with 16 levels and nothing added
    // beyond them the result is 16.
    EXPECT_EQ(book.Number(2, 5), 16) << "the self-naming formula ends at the depth limit";
}

// Nothing of the company's is written: the data module opens read-only.
TEST_F(SheetExchangeTest, TheDataModuleOpensEveryFileReadOnly)
{
    TEx01DM data;
    for (TTopFile* file : {data.Ctorzs(), data.Ugyfel(), data.Bizfej(), data.Szalit(), data.Vevokx(), data.Specar(),
                           data.Fieldef(), data.Ctkieg(), data.Utkieg()}) {
        // Operation 2 is the Btrieve insert. DataLen has to hold the record's length before the
        // call, and ErrorMsg is off because a refusal is the expected result for all nine files.
        QByteArray record(4096, '\0');
        uint8_t key[255] = {};
        file->ErrorMsg = false;
        file->DataLen = uint16_t(file->RecordLength());
        EXPECT_FALSE(file->btrv(2, record.data(), 0, key)) << file->OpenedName.toStdString();
    }
}

} // namespace
