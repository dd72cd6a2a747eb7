// The INTRASTAT export: its settings, the input check, the summing by key
// and the CSV files byte for byte.
#include "app/tax/rules/IntrastatExport.h"

#include "app/costs/TKltg.h"
#include "base/tables/OwnCompany.h"
#include "base/tables/TTopMan.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/UGYFEL.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <QTemporaryDir>

#include <cstring>
#include <functional>

#include <gtest/gtest.h>

using namespace tax;

namespace {

// A head that passes the input check as it stands, provided the folder exists. Remark and fax are
// left unset, and the CSV test relies on the exact values given here.
TIntrastatHead Head(const QString& folder)
{
    TIntrastatHead head;
    head.taxBase = "12345676";
    head.euPrefix = "HU";
    head.name = "Kiss Anna";
    head.email = "kiss@pelda.hu";
    head.phone = "06-1-234-5678";
    head.folder = folder;
    head.year = 2007;
    head.month = 3;
    head.today = "2007.04.10.";
    return head;
}

// Product and country are the only parts of the key a caller can vary, as the transaction, terms,
// mode and state are fixed. Quantity is set equal to weight, so both columns of a CSV row show the
// same number.
TIntrastatLine Line(const char* product, const char* country, double weight, double value)
{
    TIntrastatLine line;
    line.product = product;
    line.transaction = "11";
    line.terms = "EXW";
    line.mode = "3";
    line.state = "DE";
    line.country = country;
    line.weight = weight;
    line.quantity = weight;
    line.value = value;
    return line;
}

} // namespace

TEST(IntrastatTest, SettingsSections)
{
    QStringList errors;
    // Of a country line the part before "=" is kept and put in capitals, so "at=Ausztria" gives
    // AT. A line that does not fit its section is left out and collected in errors in the order
    // read, without stopping the sections after it.
    const TIntrastatSettings settings = ParseIntrastatIni(
        {"[ORSZAGKODOK]", "DE=Németország", "at=Ausztria", "Rossz", "[UGYLETKODOK]", "11", "x", "[KIVETELEK]",
         "99500000"},
        errors);
    EXPECT_EQ(settings.countries, QStringList({"DE", "AT"}));
    EXPECT_EQ(settings.transactions, QStringList({"11"}));
    EXPECT_EQ(settings.exceptions, QStringList({"99500000"}));
    EXPECT_EQ(errors, QStringList({"Rossz", "x"}));
}

TEST(IntrastatTest, InputCheck)
{
    // A real directory, so the folder check passes in the cases that break some other field. The
    // subfolder "nincs" is never created.
    QTemporaryDir folder;
    struct TCase {
        const char* name;
        std::function<void(TIntrastatHead&)> change;
        QString error;
    };
    // Each case spoils one field of a valid head and expects that field's message, the first case
    // nothing at all. An e-mail of a single blank counts as not filled in. Semicolons and line
    // breaks are refused because they would split the fields and rows of the CSV.
    const TCase cases[] = {
        {"complete", [](TIntrastatHead&) {}, QString()},
        {"no tax number", [](TIntrastatHead& h) { h.taxBase.clear(); },
         "A cégadatok karbantartásánál nincs megadva az adószám vagy az EU adószám (törzsszám)!"},
        {"no e-mail", [](TIntrastatHead& h) { h.email = " "; }, "A \"EMail\" mező kitöltése kötelező!"},
        {"no telephone", [](TIntrastatHead& h) { h.phone.clear(); }, "A \"Telefon\" mező kitöltése kötelező!"},
        {"semicolon", [](TIntrastatHead& h) { h.remark = "a;b"; },
         "A \"Megjegyzés\" mező nem tartalmazhat pontosvesszőt, sortörést vagy a fájl kódlapján kívüli betűt!"},
        {"line break", [](TIntrastatHead& h) { h.fax = "1\n2"; },
         "A \"Fax\" mező nem tartalmazhat pontosvesszőt, sortörést vagy a fájl kódlapján kívüli betűt!"},
        {"outside the code page", [](TIntrastatHead& h) { h.name = QStringLiteral("Kiss \u20ac\u4e2d"); },
         "A \"Neve\" mező nem tartalmazhat pontosvesszőt, sortörést vagy a fájl kódlapján kívüli betűt!"},
        {"missing folder", [&](TIntrastatHead& h) { h.folder = folder.path() + "/nincs"; },
         "Nem létező export útvonal: " + folder.path() + "/nincs"},
    };
    for (const TCase& c : cases) {
        // A fresh head for each case, so that one case's change does not reach the next.
        TIntrastatHead head = Head(folder.path());
        c.change(head);
        EXPECT_EQ(IntrastatInputError(head), c.error) << c.name;
    }
}

TEST(IntrastatTest, LinesSummedByKey)
{
    // The two DE lines share a key and become one: weight 1 + 3 = 4 and value 100 + 300 = 400. The
    // CN line comes out first though it was given second, so the result is ordered by key and not
    // by input.
    const std::vector<TIntrastatLine> summed =
        SumLines({Line("84713000", "DE", 1, 100), Line("84713000", "CN", 2, 200), Line("84713000", "DE", 3, 300)});
    ASSERT_EQ(summed.size(), 2u);
    EXPECT_EQ(summed[0].country, QByteArray("CN"));
    EXPECT_DOUBLE_EQ(summed[1].weight, 4);
    EXPECT_DOUBLE_EQ(summed[1].value, 400);
}

TEST(IntrastatTest, CsvByteForByte)
{
    const TIntrastatHead head = Head("/tmp");
    // Without lines the file is still the head row alone, with 0 as its line count. The month is
    // filled up to two digits.
    EXPECT_EQ(IntrastatCsv(head, "2011", {}),
              QByteArray("02;12345676;12345676;Kiss Anna;kiss@pelda.hu;06-1-234-5678;;2007.04.10.;2011;2007;03;0;\r\n"));
    // The name is built from the code, the year, the two-digit month and the tax number. The
    // literal is in two pieces merely to show where the tax number starts; the compiler joins
    // them.
    EXPECT_EQ(IntrastatFileName(head, "2013"), QStringLiteral("/tmp/2013200703" "12345676.csv"));
    // The amounts are chosen for their rounding. Weights go up to the next whole number: 12.2
    // gives 13 and 0.4 gives 1. Values go to the nearest, and a half goes to the even neighbour:
    // 1500.5 gives 1500 but 1501.5 gives 1502.
    const QByteArray file = IntrastatCsv(
        head, "2013", {Line("84713000", "DE", 12.2, 1500.5), Line("99500000", "", 0.4, 1501.5)});
    // The head row now counts 2 lines. Weight and quantity are filled with zeros to ten digits,
    // the value to twelve, the row number to four. An empty country leaves an empty field, so the
    // columns after it keep their places.
    EXPECT_EQ(file, QByteArray("02;12345676;12345676;Kiss Anna;kiss@pelda.hu;06-1-234-5678;;2007.04.10.;2013;2007;03;2;\r\n"
                               "0001;84713000;11;EXW;3;DE;DE;0000000013;0000000013;000000001500;\r\n"
                               "0002;99500000;11;EXW;3;DE;;0000000001;0000000001;000000001502;\r\n"));
}

namespace {

// Fills a fixed-width record field: blanks to the full width, then the text without a closing zero
// byte. The text may be as long as the field, as the eight-character voucher numbers are, but not
// longer.
void Put(char* field, int width, const char* text)
{
    std::memset(field, ' ', size_t(width));
    std::memcpy(field, text, std::strlen(text));
}

// A company with a few articles and partners, to which a test adds one-row vouchers with Item()
// before it calls Run(). The installation is declared before the table manager, so the manager is
// destroyed first, while the files still exist.
class IntrastatRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The own company record is shared by the whole program, so it is saved here and put back
        // in TearDown. The tests run with a period from the first day of month 1 to day 31 of
        // month 12, which takes in the vouchers' month.
        saved_ = OwnCompanyRecord();
        OwnCompanyRecord().kezdho = OwnCompanyRecord().kezdnap = 1;
        OwnCompanyRecord().vegho = 12;
        OwnCompanyRecord().vegnap = 31;
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, QStringLiteral("07"));
        installation_.WriteFile(installation_.CompanyDir() + QStringLiteral("ERT.INI"), "");
        installation_.WriteFile(installation_.ProgramDir() + QStringLiteral("DEVIZA.DAT"), "");
        installation_.WriteFile(installation_.CompanyDir() + QStringLiteral("PARAM.INI"), "");
        // Code 1 takes from stock and code 2 adds to it. Item() refers to these codes, so a
        // voucher row with another code would have no movement record.
        for (auto [kod, direction] : {std::pair{1, -1}, {2, 1}}) {
            auto movement = Zero<schema::MOZGAS_Record>();
            movement.kod = uint16_t(kod);
            movement.keszlet = int8_t(direction);
            movement.ervenyes = 1;
            InsertRecord(man_.Mozgas(), movement);
        }
        Article("GEP1", 1, 12.2, "84713000");
        Article("84713000", 1, 0, "");  // the statistical number the machine names
        Article("SZOLG", 0, 1, "84713000");  // not stock-kept
        // Only DEPART is meant to be reported: HUPART has the home country's prefix, and DERAKT
        // has the bit 32 besides the 16 that the others have.
        Partner("DEPART", 16, "DE123456789");
        Partner("HUPART", 16, "HU12345678");
        Partner("DERAKT", 16 | 32, "DE999");
        // These lists have to match the data: DE is the prefix of DEPART's number, and 11 is the
        // transaction Item() writes into its rows.
        settings_.countries = {"DE", "AT"};
        settings_.transactions = {"11"};
    }

    void Article(const char* code, int stockKept, double weight, const char* tariff)
    {
        auto article = Zero<schema::CTORZS_Record>();
        Put(article.ckod, 8, code);
        Put(article.cnev, 40, code);
        Put(article.itj, 8, tariff);
        article.stat = 1;
        article.kjel = uint8_t(stockKept);
        article.netto = weight;
        InsertRecord(man_.Ctorzs(), article);
    }

    void Partner(const char* code, int kind, const char* euNumber)
    {
        auto partner = Zero<schema::UGYFEL_Record>();
        Put(partner.kod, 6, code);
        Put(partner.euadoszam, 20, euNumber);
        partner.kapcs = uint8_t(kind);
        partner.ervenyes = 1;
        InsertRecord(man_.Ugyfel(), partner);
    }

    // Writes a voucher head and its single row with a quantity of 1, so the article's net weight
    // is also the weight of the row.
    void Item(int btip, const char* number, const char* partner, int kod, const char* article, double amount,
              int day = 10)
    {
        auto header = Zero<schema::BIZFEJ_Record>();
        header.btip = uint8_t(btip);
        Put(header.bszam, 8, number);
        // Century, year, month and day, one byte each. The voucher date has no century byte, so it
        // is copied from the second byte on: {20, 7, 3, 10} becomes {7, 3, 10}.
        const uint8_t date[4] = {20, 7, 3, uint8_t(day)};
        std::memcpy(header.bdatum, date + 1, 3);
        std::memcpy(header.kdatum, date, 4);
        std::memcpy(header.tdatum, date, 4);
        Put(header.ugyf, 6, partner);
        header.stat = 1;
        header.tetdb = 1;
        InsertRecord(man_.Bizfej(), header);
        auto row = Zero<schema::BIZTET_Record>();
        // Head and row begin with the same twelve bytes: type (1), number (8) and voucher date
        // (3). The copy ties the row to its head, so it has to come after the head's fields are
        // filled in.
        std::memcpy(&row, &header, 12);
        row.sor = 1;
        std::memcpy(row.tdatum, date, 4);
        std::memcpy(row.kdatum, date, 4);
        Put(row.ugyf, 6, partner);
        Put(row.ckod, 8, article);
        row.kod = uint16_t(kod);
        row.menny = 1;
        row.ertek = amount;
        row.stat = 1;
        row.res181 = 11;
        Put(row.Paritas, 3, "EXW");
        row.Fuvar = 3;
        InsertRecord(man_.Biztet(), row);
    }

    TIntrastatResult Run()
    {
        costs::TKltg costs;
        // The costs object must have the table manager before it can open its tables, and both
        // must be ready before the run uses them.
        costs.SetTopMan(&man_);
        costs.OpenTables();
        TIntrastatRun run(man_, costs, settings_, TIntrastatChecks{});
        // Both ends belong to the period; the voucher on the first day is there to prove it for
        // the lower one.
        const uint8_t from[4] = {20, 7, 3, 1}, until[4] = {20, 7, 3, 31};
        return run.Execute(from, until);
    }

    void TearDown() override { OwnCompanyRecord() = saved_; }

    TOwnCompanyRecord saved_;
    TTestInstallation installation_;
    TTopMan man_;
    TIntrastatSettings settings_;
};

} // namespace

// Of six vouchers three count: two sales and one arrival of GEP1 with DEPART. The other three each
// fail on one point, the partner's country, the partner's kind or the article not being kept in
// stock.
TEST_F(IntrastatRunTest, DispatchesAndArrivalsOfOtherMemberStatesOnly)
{
    Item(1, "SZ000001", "DEPART", 1, "GEP1", 1500.5);
    Item(2, "BE000001", "DEPART", 2, "GEP1", 800);
    Item(1, "SZ000002", "HUPART", 1, "GEP1", 100);
    Item(1, "SZ000003", "DERAKT", 1, "GEP1", 100);
    Item(1, "SZ000004", "DEPART", 1, "SZOLG", 100);
    Item(1, "SZ000005", "DEPART", 1, "GEP1", 100, 1);  // the first day of the month
    const TIntrastatResult result = Run();
    EXPECT_TRUE(result.messages.isEmpty()) << qPrintable(result.messages.join('\n'));
    ASSERT_EQ(result.dispatches.size(), 1u);
    // The product is the tariff number from the article's record, not the article code GEP1.
    EXPECT_EQ(result.dispatches[0].product, QByteArray("84713000"));
    EXPECT_EQ(result.dispatches[0].state, QByteArray("DE"));
    // Two pieces at 12.2 make 24.4, and their values 1500.5 + 100 make 1600.5, since both sales
    // have the same key.
    EXPECT_NEAR(result.dispatches[0].weight, 24.4, 1e-5);  // two sales summed
    EXPECT_DOUBLE_EQ(result.dispatches[0].value, 1600.5);
    ASSERT_EQ(result.arrivals.size(), 1u);
    EXPECT_GT(result.arrivals[0].value, 0);
}
