// The prices of the item rows as the window proposes them: the partner's
// agreements, the price kinds of the movement codes and the special prices
// through the price service, the catalogue-price limit, the gross price of
// an outgoing delivery note, the special-price menu and the voucher
// discount.
#include "tests/app/voucherentry/EntryFixture.h"

#include "base/controls/TXButton.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TSysr.h"
#include "base/grids/TXGrid.h"
#include "base/records/TTopFile.h"
#include "base/settings/Tert.h"
#include "engine/btrcall.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"
#include "schema/records/ENGTIP.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/SPECAR.h"
#include "schema/records/SZALIT.h"
#include "schema/records/UGYFEL.h"
#include "schema/records/UGYFEN.h"
#include "tests/kit/TestRecords.h"
#include "tests/kit/WhenModal.h"

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QTest>

#include <functional>

#include <cstring>

namespace entrytest {
namespace {

namespace op = engine::op;

// Helpers write records straight into the tables, and a test then types a row and reads what the
// window proposes. ASSERT_* inside a void helper leaves only that helper, so a test goes on after
// a failed insert and usually shows it later as a wrong price.
class RowPricesTest : public EntryTest {
public:  // the fixtures of the table of price cases call them
    ~RowPricesTest() override
    {
        // These settings are global and outlive the window, so they are put back here, where it
        // also happens when an ASSERT ends a test early. Blank codes in this schema are spaces,
        // hence eight spaces for alaparas instead of an empty array.
        Ert().arellenor = Ert().arstop = false;
        Ert().engbtn.clear();
        Ert().alaparas = QByteArray(8, ' ');
    }
    // A row typed up to its price cell, which then holds the proposed price.
    double ProposedPrice(TFkv32Tet* items, const QString& code, const QString& article, const QString& quantity)
    {
        // The quantity has to be typed before the price is read, because limits such as "from 10
        // pieces" choose the discount. The Tab leaves the quantity cell, and the price is then
        // taken from whatever row the grid stands on.
        TypeInto(items, TFkv32Tet::cKod, code);
        TypeInto(items, TFkv32Tet::cCkod, article);
        TypeInto(items, TFkv32Tet::cMenny, quantity);
        Tab(items);
        return TPrfStdNumbers::StrToNum(items->tetelek->Cell(TFkv32Tet::cEgysegar, items->tetelek->Row()));
    }
    // Empties a table by fetching the first record and deleting it until no first record is found,
    // so no position has to survive a delete. The length must be the full record size, since the
    // engine fills the buffer. The ASSERT also ends the loop: a delete that failed would otherwise
    // fetch the same record for ever.
    void Clear(TTopFile* file, size_t length)
    {
        std::vector<uint8_t> record(length);
        uint8_t key[255] = {};
        while (file->btrv(op::kGetFirst, record.data(), 0, key))
            ASSERT_TRUE(file->btrv(op::kDelete, record.data(), 0, key));
    }
    // expired: valid in 2020 only.
    void AddAgreement(const char* partner, uint16_t kinds, float percent, uint8_t stat, bool expired = false)
    {
        // The kinds are a bit mask in which bit n switches on discount kind n, so 1u << 6 allows
        // kind 6 and 0 allows none. The percent is the general discount, an empty partner stands
        // for all partners, and the cases use stat 0 for an invalid agreement and 2 for a valid
        // one.
        auto head = Zero<schema::UGYFEN_Record>();
        Put(head.ugyf, partner);
        head.engjel = kinds;
        head.engedm = percent;
        head.stat = stat;
        if (expired)
            Expire(head.dtol, head.dig);
        InsertRecord(man().Ugyfen(), head);
    }
    // Takes the kind as a number and stores it as the matching bit: kind 13 becomes 8192. The
    // article may also be a group code or empty for every article, and the partner may be empty
    // too. Rows with rising limits make a scale, and a negative percent is a surcharge.
    void AddRule(const char* partner, const char* article, int kind, uint8_t row, float limit, float percent,
                 bool expired = false)
    {
        auto rule = Zero<schema::ENGTIP_Record>();
        Put(rule.ugyf, partner);
        Put(rule.cikk, article);
        rule.engtip = uint16_t(1u << kind);
        rule.sor = row;
        rule.hatar = limit;
        rule.engedm = percent;
        rule.stat = 1;
        if (expired)
            Expire(rule.dtol, rule.dig);
        InsertRecord(man().Engtip(), rule);
    }
    // Dates are three bytes, year without the century, month and day, so the range is 1 January to
    // 31 December 2020. Taking the arrays by reference lets the compiler reject a field of another
    // size.
    static void Expire(uint8_t (&from)[3], uint8_t (&to)[3])
    {
        const uint8_t first[3] = {20, 1, 1}, last[3] = {20, 12, 31};
        std::memcpy(from, first, 3);
        std::memcpy(to, last, 3);
    }
    // The partner's second collector (the link the agreements follow by
    // default); a partner missing is made.
    void SetCollector(const char* partner, const char* collector)
    {
        // An existing partner is read whole before gy2 is changed, so the update keeps the other
        // fields, the payment days among them. An empty collector removes the link.
        auto record = Zero<schema::UGYFEL_Record>();
        uint8_t key[255] = {};
        Put(record.kod, partner);
        std::memcpy(key, record.kod, 6);
        const bool exists = man().Ugyfel()->btrv(op::kGetEqual, &record, 0, key);
        Put(record.gy2, collector);
        // The update rewrites the record that the get-equal above has just found, so no other read
        // of this table may come between the two.
        if (exists) {
            ASSERT_TRUE(man().Ugyfel()->btrv(op::kUpdate, &record, 0, key));
            return;
        }
        Put(record.nev, partner);
        record.ervenyes = 1;
        InsertRecord(man().Ugyfel(), record);
    }
    // A sold row of the article for the customer, as stored invoices leave it.
    void AddSold(const char* article, float quantity)
    {
        // The date is 2 January 2026 in the byte order Expire uses. It matters because kind 3
        // counts what was bought in the current year. A quantity of 50 gives a value of 124 500.
        auto row = Zero<schema::BIZTET_Record>();
        row.btip = 1;
        Put(row.bszam, "ELADOTT1");
        row.bdatum[0] = 26;
        row.bdatum[1] = 1;
        row.bdatum[2] = 2;
        row.sor = 1;
        Put(row.ugyf, kCustomer);
        row.kod = 1;
        Put(row.fk1, "311");
        Put(row.fk2, "911");
        Put(row.ckod, article);
        row.menny = quantity;
        row.ertek = quantity * 2490;
        row.stat = 1;
        InsertRecord(man().Biztet(), row);
    }
    // Columns are counted from 1 while the array starts at 0, so column 4 lands in ar[3]. Columns
    // not listed stay 0, and a record that exists with a 0 column is a different case from having
    // no record: price category 1 then gives 0 instead of the list price.
    void AddSpecialPrices(const char* article, std::initializer_list<std::pair<int, float>> prices)
    {
        auto record = Zero<schema::SPECAR_Record>();
        Put(record.cikk, article);
        for (auto [column, price] : prices)
            record.ar[column - 1] = price;
        InsertRecord(man().Specar(), record);
    }
    // Movement codes 61-68 sell at the price kinds 1-8.
    void AddPriceKindCodes()
    {
        // The code is 60 plus the kind, so code 64 asks for price category 4. The accounts are the
        // same for all of them, which leaves arfajta as the field that makes their prices differ.
        for (uint8_t kind = 1; kind <= 8; ++kind) {
            auto movement = Zero<schema::MOZGAS_Record>();
            movement.kod = uint16_t(60 + kind);
            Put(movement.nev, "Arkategoria");
            Put(movement.fk1, "311");
            Put(movement.fk2, "911");
            Put(movement.fk3, "");
            Put(movement.fk4, "");
            movement.ervenyes = 1;
            movement.keszlet = -1;
            movement.arfajta = kind;
            InsertRecord(man().Mozgas(), movement);
        }
    }
    void AddArticle(const char* code, float price)
    {
        // The new article is a copy of SZ001 with only code and price replaced, so its VAT and
        // other settings are those of a working article. The key is padded with spaces to the
        // eight characters of the code field.
        auto article = Zero<schema::CTORZS_Record>();
        uint8_t key[255] = {};
        std::memcpy(key, "SZ001   ", 8);
        ASSERT_TRUE(man().Ctorzs()->btrv(op::kGetEqual, &article, 0, key));
        Put(article.ckod, code);
        article.ar = price;
        InsertRecord(man().Ctorzs(), article);
    }
    // Reads the value as the grid shows it, through the number parser of the program, so it
    // follows the display format and not a stored double.
    double Value(TFkv32Tet* items, int row) const
    {
        return TPrfStdNumbers::StrToNum(items->tetelek->Cell(TFkv32Tet::cErtek, row));
    }
};

TEST_F(RowPricesTest, TheInvoiceRowsGetTheirArticlesPricesAndTheVatRowOnPosting)
{
    TFkv32Tet* items = NewItems(1, QStringLiteral("AR000001"));
    const struct {
        const char* article;
        const char* quantity;
    } rows[] = {{"P0001", "2"}, {"P0002", "10"}, {"SZ001", "1"}};
    for (const auto& row : rows) {
        TXGrid* grid = items->tetelek;
        // A new row that is still without an article is used as it is. Otherwise BtnUj begins one,
        // because typing would go into a row that is already filled.
        if (grid->Mode() != TXGrid::mdNewRow || !grid->Cell(TFkv32Tet::cCkod, grid->Row()).trimmed().isEmpty())
            items->BtnUj->click();
        // The expected price is read from the article table, so the test holds for whatever prices
        // the test data carries.
        auto article = Zero<schema::CTORZS_Record>();
        man().FindCtorzs(QString::fromLatin1(row.article), &article);
        const double proposed = ProposedPrice(items, QStringLiteral("1"), QString::fromLatin1(row.article),
                                              QString::fromLatin1(row.quantity));
        EXPECT_DOUBLE_EQ(proposed, article.ar) << row.article;
        Tab(items);
    }
    items->bruttotable();
    // The net sum is taken before posting, while the grid holds just the three typed rows.
    const double net = Value(items, 1) + Value(items, 2) + Value(items, 3);
    EXPECT_GT(net, 0);
    items->BtnRendben->click();
    vouchers::THeader header{};
    ASSERT_TRUE(Stored(1, "AR000001", header)) << Boxes();
    EXPECT_EQ(StoredRowCount(header), 4) << "three rows and the VAT row";
    // The header holds the gross value at 27 % VAT. The tolerance of 1 leaves room for rounding to
    // whole units.
    EXPECT_NEAR(header.ertek, net * 1.27, 1.0);
}

TEST_F(RowPricesTest, TheAgreementsKindsAndSpecialPricesOfThePriceService)
{
    // Added once, ahead of the loop: the loop does not clear the movement table, so adding the
    // codes per case would insert them again.
    AddPriceKindCodes();
    const struct {
        const char* name;
        std::function<void(RowPricesTest*)> fixture;
        const char* code;
        const char* quantity;
        double price;
    } cases[] = {
        {"an invalid agreement falls back to the all-partners one",
         [](RowPricesTest* t) {
             // The customer's own 20 % would give 1992. The expected 2241 is 2490 less 10 %, so it
             // can only come from the all-partners agreement.
             t->AddAgreement(kCustomer, 0, 20, 0);
             t->AddAgreement("", 0, 10, 2);
         },
         "1", "1", 2241},
        {"zero dates accept every date", [](RowPricesTest* t) { t->AddAgreement(kCustomer, 0, 10, 2); }, "1", "1",
         2241},
        {"below row 1's limit the list price",
         [](RowPricesTest* t) {
             // The general percent is 0, so only the scale could lower the price, and a quantity
             // of 2 does not reach its first limit of 5.
             t->AddAgreement(kCustomer, 1u << 1, 0, 2);
             t->AddRule(kCustomer, "P0001", 1, 1, 5, 10);
             t->AddRule(kCustomer, "P0001", 1, 2, 10, 20);
         },
         "1", "2", 2490},
        {"from row 2's limit its discount",
         [](RowPricesTest* t) {
             // A quantity of 12 passes both limits, 5 and 10. The higher row counts, giving 2490 x
             // 0.8 = 1992, where row 1 would give 2241.
             t->AddAgreement(kCustomer, 1u << 1, 0, 2);
             t->AddRule(kCustomer, "P0001", 1, 1, 5, 10);
             t->AddRule(kCustomer, "P0001", 1, 2, 10, 20);
         },
         "1", "12", 1992},
        {"special price 4 serves kind 11",
         [](RowPricesTest* t) {
             t->AddAgreement(kCustomer, 1u << 11, 0, 2);
             t->AddSpecialPrices("P0001", {{4, 1500}});
         },
         "1", "1", 1500},
        {"special price 4 serves price category 4",
         [](RowPricesTest* t) { t->AddSpecialPrices("P0001", {{4, 1500}}); }, "64", "1", 1500},
        {"and gives 0 for category 1", [](RowPricesTest* t) { t->AddSpecialPrices("P0001", {{4, 1500}}); }, "61",
         "1", 0},
        {"and gives 0 for category 2", [](RowPricesTest* t) { t->AddSpecialPrices("P0001", {{4, 1500}}); }, "62",
         "1", 0},
        {"and gives 0 for category 3", [](RowPricesTest* t) { t->AddSpecialPrices("P0001", {{4, 1500}}); }, "63",
         "1", 0},
        {"without special prices category 1 is the list price", [](RowPricesTest*) {}, "61", "1", 2490},
        {"category 2 too", [](RowPricesTest*) {}, "62", "1", 2490},
        {"category 3 too", [](RowPricesTest*) {}, "63", "1", 2490},
        {"and category 4 is 0", [](RowPricesTest*) {}, "64", "1", 0},
        {"category 5 too", [](RowPricesTest*) {}, "65", "1", 0},
        {"category 6 too", [](RowPricesTest*) {}, "66", "1", 0},
        {"category 7 too", [](RowPricesTest*) {}, "67", "1", 0},
        {"category 8 too", [](RowPricesTest*) {}, "68", "1", 0},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from empty agreement, rule and special-price tables. A leftover record
        // would join the next case's candidates and could win there.
        Clear(man().Ugyfen(), sizeof(schema::UGYFEN_Record));
        Clear(man().Engtip(), sizeof(schema::ENGTIP_Record));
        Clear(man().Specar(), sizeof(schema::SPECAR_Record));
        c.fixture(this);
        TFkv32Tet* items = NewItems(1, QStringLiteral("PR%1").arg(++n));
        EXPECT_DOUBLE_EQ(ProposedPrice(items, QString::fromLatin1(c.code), QStringLiteral("P0001"),
                                       QString::fromLatin1(c.quantity)),
                         c.price);
        // The window of this case is destroyed before the next one rewrites the tables, and the
        // voucher number with n in it keeps the cases from sharing a voucher.
        delete form_.data();
    }
}

// Each discount kind and each rule of combining them, through the price the
// row is proposed: P0001 lists at 2 490, the customer pays in 8 days.
TEST_F(RowPricesTest, EachDiscountKindAndTheRulesThatCombineThem)
{
    const struct {
        const char* name;
        std::function<void(RowPricesTest*)> fixture;
        const char* quantity;
        double price;
    } cases[] = {
        // The agreement that applies.
        {"no agreement at all: the list price", [](RowPricesTest*) {}, "1", 2490},
        {"an invalid agreement falls back to the collector's",
         [](RowPricesTest* t) {
             // Three percentages tell the sources apart: 20 % would give 1992, the collector's 10
             // % gives 2241 and the all-partners 30 % would give 1743. The collector therefore
             // comes before the all-partners agreement.
             t->SetCollector(kCustomer, "GY0001");
             t->AddAgreement(kCustomer, 0, 20, 0);
             t->AddAgreement("GY0001", 0, 10, 2);
             t->AddAgreement("", 0, 30, 2);
         },
         "1", 2241},
        {"a collector's agreement out of date gives no general discount, its rules still count",
         [](RowPricesTest* t) {
             // Only the agreement is expired. The rule keeps its zero dates, which accept every
             // day, and its 30 % makes 1743.
             t->SetCollector(kCustomer, "GY0001");
             t->AddAgreement("GY0001", 1u << 0, 10, 2, true);
             t->AddRule("GY0001", "P0001", 0, 1, 0, 30);
         },
         "1", 1743},
        {"collector links that lead back stop at the partner met before",
         [](RowPricesTest* t) {
             // The customer points to GY0009 and GY0009 back to the customer, and neither has an
             // agreement. A search that followed the links without remembering partners would
             // never end and never reach the all-partners 10 %.
             t->SetCollector(kCustomer, "GY0009");
             t->SetCollector("GY0009", kCustomer);
             t->AddAgreement("", 0, 10, 2);
         },
         "1", 2241},
        {"an agreement out of date of the partner's own: the all-partners one",
         [](RowPricesTest* t) {
             t->AddAgreement(kCustomer, 0, 20, 2, true);
             t->AddAgreement("", 0, 10, 2);
         },
         "1", 2241},
        // One case or two per kind.
        {"kind 0: one percentage",
         [](RowPricesTest* t) {
             t->AddAgreement(kCustomer, 1u << 0, 0, 2);
             t->AddRule(kCustomer, "P0001", 0, 1, 0, 20);
         },
         "1", 1992},
        {"kind 0 out of date: no candidate",
         [](RowPricesTest* t) {
             t->AddAgreement(kCustomer, 1u << 0, 10, 2);
             t->AddRule(kCustomer, "P0001", 0, 1, 0, 20, true);
         },
         "1", 2241},
        {"kind 2: the row's quantity reaches row 1",
         [](RowPricesTest* t) {
             // A quantity equal to the limit already counts: 3 reaches 3, and 2490 x 0.6 = 1494.
             t->AddAgreement(kCustomer, 1u << 2, 0, 2);
             t->AddRule(kCustomer, "P0001", 2, 1, 3, 40);
         },
         "3", 1494},
        {"kind 3: what the partner bought this year reaches row 1",
         [](RowPricesTest* t) {
             t->AddSold("P0001", 50);
             t->AddAgreement(kCustomer, 1u << 3, 0, 2);
             t->AddRule(kCustomer, "P0001", 3, 1, 40, 20);
         },
         "1", 1992},
        {"kind 3: not yet",
         [](RowPricesTest* t) {
             t->AddAgreement(kCustomer, 1u << 3, 0, 2);
             t->AddRule(kCustomer, "P0001", 3, 1, 1000000, 20);
         },
         "1", 2490},
        {"kind 4: the value bought at once reaches row 1",
         [](RowPricesTest* t) {
             // The limit is a value here, not a quantity: 5 x 2490 = 12 450 reaches 10 000, while
             // the 4980 of the next case does not.
             t->AddAgreement(kCustomer, 1u << 4, 0, 2);
             t->AddRule(kCustomer, "P0001", 4, 1, 10000, 10);
         },
         "5", 2241},
        {"kind 4: 2 x 2 490 stays below it",
         [](RowPricesTest* t) {
             t->AddAgreement(kCustomer, 1u << 4, 0, 2);
             t->AddRule(kCustomer, "P0001", 4, 1, 10000, 10);
         },
         "2", 2490},
        {"kind 6: special price 1, no rule row needed",
         [](RowPricesTest* t) {
             // The three columns hold different prices, so reading a neighbouring column fails the
             // case. Kinds 6, 7 and 8 take columns 1, 2 and 3.
             t->AddAgreement(kCustomer, 1u << 6, 0, 2);
             t->AddSpecialPrices("P0001", {{1, 2100}, {2, 2200}, {3, 2300}});
         },
         "1", 2100},
        {"kind 7: special price 2",
         [](RowPricesTest* t) {
             t->AddAgreement(kCustomer, 1u << 7, 0, 2);
             t->AddSpecialPrices("P0001", {{1, 2100}, {2, 2200}, {3, 2300}});
         },
         "1", 2200},
        {"kind 8: special price 3",
         [](RowPricesTest* t) {
             t->AddAgreement(kCustomer, 1u << 8, 0, 2);
             t->AddSpecialPrices("P0001", {{1, 2100}, {2, 2200}, {3, 2300}});
         },
         "1", 2300},
        {"kind 6 without a special-price record: no price of its own",
         [](RowPricesTest* t) { t->AddAgreement(kCustomer, 1u << 6, 10, 2); }, "1", 2241},
        {"kind 12 alone: no formula, so the list price and never 0",
         [](RowPricesTest* t) { t->AddAgreement(kCustomer, 1u << 12, 0, 2); }, "1", 2490},
        {"kind 12 beside a general discount: the discount",
         [](RowPricesTest* t) { t->AddAgreement(kCustomer, 1u << 12, 10, 2); }, "1", 2241},
        {"kind 13: the partner's 8 days of payment reach row 1",
         [](RowPricesTest* t) {
             t->AddAgreement(kCustomer, 1u << 13, 0, 2);
             t->AddRule(kCustomer, "P0001", 13, 1, 5, 10);
         },
         "1", 2241},
        {"kind 13: 8 days stay below 30",
         [](RowPricesTest* t) {
             t->AddAgreement(kCustomer, 1u << 13, 0, 2);
             t->AddRule(kCustomer, "P0001", 13, 1, 30, 10);
         },
         "1", 2490},
        {"kind 13 as a surcharge loses against the agreement's own candidate",
         [](RowPricesTest* t) {
             // The surcharge would make 2739. The agreement's own 0 % leaves 2490, and the cheaper
             // of the two is taken.
             t->AddAgreement(kCustomer, 1u << 13, 0, 2);
             t->AddRule(kCustomer, "P0001", 13, 1, 5, -10);
         },
         "1", 2490},
        // Where a rule is searched.
        {"a rule of the article's group",
         [](RowPricesTest* t) {
             // IRODA is the group of P0001, not an article code. The setting names which group is
             // looked up, and the loop puts it back to 0 before the next case.
             Ert().cikkcsop = 1;
             t->AddAgreement(kCustomer, 1u << 0, 0, 2);
             t->AddRule(kCustomer, "IRODA", 0, 1, 0, 20);
         },
         "1", 1992},
        {"a rule of the partner for every article",
         [](RowPricesTest* t) {
             t->AddAgreement(kCustomer, 1u << 0, 0, 2);
             t->AddRule(kCustomer, "", 0, 1, 0, 20);
         },
         "1", 1992},
        {"a rule of the collector",
         [](RowPricesTest* t) {
             // The customer's agreement allows kind 0 but has no rule for it, so the search goes
             // on to the collector, whose rule gives 20 %.
             t->SetCollector(kCustomer, "GY0001");
             t->AddAgreement(kCustomer, 1u << 0, 0, 2);
             t->AddAgreement("GY0001", 0, 0, 2);
             t->AddRule("GY0001", "P0001", 0, 1, 0, 20);
         },
         "1", 1992},
        {"a rule for every partner",
         [](RowPricesTest* t) {
             t->AddAgreement(kCustomer, 1u << 0, 0, 2);
             t->AddRule("", "P0001", 0, 1, 0, 30);
         },
         "1", 1743},
        // How the candidates combine.
        {"the cheapest candidate wins",
         [](RowPricesTest* t) {
             t->AddAgreement(kCustomer, 1u << 0, 10, 2);
             t->AddRule(kCustomer, "P0001", 0, 1, 0, 20);
         },
         "1", 1992},
        {"a special price drops the candidates before it, the general discount too",
         [](RowPricesTest* t) {
             // 2400 is the dearest of the three, against 2241 from the general 10 % and 1992 from
             // the rule. It wins because the special price discards them, not by comparison, so
             // the order in which kinds are evaluated matters.
             t->AddAgreement(kCustomer, (1u << 0) | (1u << 6), 10, 2);
             t->AddRule(kCustomer, "P0001", 0, 1, 0, 20);
             t->AddSpecialPrices("P0001", {{1, 2400}});
         },
         "1", 2400},
        {"for the retail group the dearest wins",
         [](RowPricesTest* t) {
             // The same 2241 and 1992 as in the case of the cheapest candidate, but the customer's
             // collector equals kiskercsop, which turns the choice round.
             Ert().kiskercsop = "GY0001";
             t->SetCollector(kCustomer, "GY0001");
             t->AddAgreement(kCustomer, 1u << 0, 10, 2);
             t->AddRule(kCustomer, "P0001", 0, 1, 0, 20);
         },
         "1", 2241},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Clear(man().Ugyfen(), sizeof(schema::UGYFEN_Record));
        Clear(man().Engtip(), sizeof(schema::ENGTIP_Record));
        Clear(man().Specar(), sizeof(schema::SPECAR_Record));
        // Cases also change the collector and two global settings, which clearing the tables does
        // not undo. Here they return to none, 0 and six spaces before the next case is set up.
        SetCollector(kCustomer, "");
        Ert().cikkcsop = 0;
        Ert().kiskercsop = QByteArray(6, ' ');
        c.fixture(this);
        TFkv32Tet* items = NewItems(1, QStringLiteral("KD%1").arg(++n));
        EXPECT_DOUBLE_EQ(ProposedPrice(items, QStringLiteral("1"), QStringLiteral("P0001"),
                                       QString::fromLatin1(c.quantity)),
                         c.price);
        delete form_.data();
    }
    // The last case leaves kiskercsop set, and the destructor of this class does not reset either
    // setting.
    Ert().cikkcsop = 0;
    Ert().kiskercsop = QByteArray(6, ' ');
}

TEST_F(RowPricesTest, ASurchargeBelowTheBaseQuantityOverridesEveryOtherCandidate)
{
    // P0001 sold by tens.
    auto article = Zero<schema::CTORZS_Record>();
    // The article is a copy of P0001, so its price stays 2490 and only the code and the base
    // quantity differ.
    uint8_t key[255] = {};
    std::memcpy(key, "P0001   ", 8);
    ASSERT_TRUE(man().Ctorzs()->btrv(op::kGetEqual, &article, 0, key));
    Put(article.ckod, "P0010");
    article.alap = 10;
    InsertRecord(man().Ctorzs(), article);
    AddAgreement(kCustomer, (1u << 0) | (1u << 10), 0, 2);
    AddRule(kCustomer, "P0010", 0, 1, 0, 10);
    AddRule(kCustomer, "P0010", 10, 1, 0, -10);
    // At 5, below the base quantity of 10, the surcharge gives 2490 x 1.1 = 2739 although kind 0
    // offers the cheaper 2241. At 10 the surcharge no longer applies and the 10 % discount counts.
    for (const auto& [quantity, price] : {std::pair{"5", 2739.0}, std::pair{"10", 2241.0}}) {
        SCOPED_TRACE(quantity);
        TFkv32Tet* items = NewItems(1, QStringLiteral("FA%1").arg(QString::fromLatin1(quantity)));
        EXPECT_DOUBLE_EQ(
            ProposedPrice(items, QStringLiteral("1"), QStringLiteral("P0010"), QString::fromLatin1(quantity)), price);
        delete form_.data();
    }
}

TEST_F(RowPricesTest, APriceBelowTheCataloguePriceWarnsAndWithStopIsRefused)
{
    auto supplier = Zero<schema::UGYFEL_Record>();
    Put(supplier.kod, "S00009");
    Put(supplier.nev, "Euro szallito");
    std::memcpy(supplier.deviza, "EUR", 3);
    supplier.ervenyes = 1;
    InsertRecord(man().Ugyfel(), supplier);
    auto line = Zero<schema::SZALIT_Record>();
    Put(line.cikk, "SZ001");
    Put(line.szallito, "S00009");
    // The catalogue price is 1 in the supplier's currency, the euro. With the rates added below,
    // one euro is worth more than the 90 typed on the row.
    line.katalog = 1;
    InsertRecord(man().Szalit(), line);
    AddEuroRate(95, 100);
    Ert().arellenor = true;
    for (bool stop : {false, true}) {
        SCOPED_TRACE(stop ? "with arstop" : "without arstop");
        Ert().arstop = stop;
        // The boxes of both rounds gather in one list. Starting from its present size keeps the
        // warning of the first round from passing for one of the second.
        const size_t first = boxes_.Boxes().size();
        TFkv32Tet* items = NewItems(1, QStringLiteral("LIM%1").arg(int(stop)));
        TypeRow(items, {QStringLiteral("SZ001"), QStringLiteral("1"), QStringLiteral("90")});
        items->BtnRendben->click();
        bool warned = false;
        for (size_t i = first; i < boxes_.Boxes().size(); ++i)
            warned = warned || boxes_.Boxes()[i].Text.contains(QStringLiteral("Szállítói katalógus ár alatti értékesítés (SZ001)"));
        EXPECT_TRUE(warned) << Boxes();
        vouchers::THeader header{};
        // The warning comes in both rounds, and arstop decides whether the voucher is still
        // written: LIM0 is stored, LIM1 is not.
        EXPECT_EQ(Stored(1, stop ? "LIM1" : "LIM0", header), !stop);
        delete form_.data();
    }
}

TEST_F(RowPricesTest, AnOutgoingDeliveryNoteProposesTheGrossPrice)
{
    AddArticle("SZ1000", 1000);
    Sysr().szallertek = true;  // delivery notes are priced
    TFkv32Tet* items = NewItems(12, QStringLiteral("SL000001"));
    // The net price of 1000 with 27 % VAT is 1270. The setting is then changed with the window
    // still open, and the next row already follows it.
    EXPECT_DOUBLE_EQ(ProposedPrice(items, QStringLiteral("1"), QStringLiteral("SZ1000"), QStringLiteral("1")), 1270);
    Ert().szlevnetto = true;
    items->BtnUj->click();
    EXPECT_DOUBLE_EQ(ProposedPrice(items, QStringLiteral("1"), QStringLiteral("SZ1000"), QStringLiteral("1")), 1000)
        << "with szlevnetto the net price";
    // These two are not among the settings the destructor restores, so they are put back by hand.
    Ert().szlevnetto = false;
    Sysr().szallertek = false;
}

TEST_F(RowPricesTest, TheSpecialPriceMenuOffersThePricesThePartnerMayHave)
{
    // Each column stands for one outcome: the first has a price and is allowed through kind 6, the
    // second has a price without kind 7, the third has no price.
    AddSpecialPrices("P0001", {{1, 2000}, {2, 1900}, {3, 0}});
    AddAgreement(kCustomer, 1u << 6, 0, 2);
    TFkv32Tet* items = NewItems(1, QStringLiteral("SP000001"));
    ProposedPrice(items, QStringLiteral("1"), QStringLiteral("P0001"), QStringLiteral("1"));
    // The popup handler is called directly, as no menu is shown here. It must run after the row
    // has its article, because the entries are enabled for that row.
    items->ArPopupMenuPopup();
    EXPECT_TRUE(items->SpecialPriceItems[0]->isEnabled());
    EXPECT_FALSE(items->SpecialPriceItems[1]->isEnabled()) << "not allowed to the partner";
    EXPECT_FALSE(items->SpecialPriceItems[2]->isEnabled()) << "no price";
    items->SpecialPriceItems[0]->trigger();
    EXPECT_DOUBLE_EQ(TPrfStdNumbers::StrToNum(items->tetelek->Cell(TFkv32Tet::cEgysegar, 1)), 2000);
}

TEST_F(RowPricesTest, TheVoucherDiscountAsksForAZeroPercentLeavesTheListPriceGroupAndNeedsNoVatRows)
{
    Ert().engbtn = {{QStringLiteral("Kérdezett"), 0, "ENG", QString()}, {QStringLiteral("Tíz"), 10, "TIZ", QString()}};
    Ert().alaparas = "IRODA   ";  // P0001's first group
    TFkv32Tet* items = NewItems(1, QStringLiteral("EN000001"));
    TypeRow(items, {QStringLiteral("SZ001"), QStringLiteral("2"), QStringLiteral("500")});
    TypeRow(items, {QStringLiteral("P0001"), QStringLiteral("1"), QStringLiteral("100")});
    items->tetelek->Nezeget();
    const QList<QAction*> entries = items->MnuEnged->actions();
    ASSERT_EQ(entries.size(), 2);
    bool asked = false;
    // The handler has to be in place before the entry is triggered, since the modal dialog holds
    // up the code that opened it.
    WhenModal<QDialog>([&](QDialog* dialog) {
        asked = true;
        dialog->reject();
    });
    entries[0]->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return asked; }, 2000));
    EXPECT_DOUBLE_EQ(Value(items, 1), 1000) << "Cancel applies 0 %";
    EXPECT_FALSE(items->MnuEnged->menuAction()->isVisible()) << "offered once";
    // The menu is hidden by now, but the actions were taken from it earlier and can still be
    // triggered. 10 % off 2 x 500 leaves 900, or 450 a piece, while the P0001 row is spared for
    // its group.
    entries[1]->trigger();
    EXPECT_DOUBLE_EQ(Value(items, 1), 900);
    EXPECT_DOUBLE_EQ(TPrfStdNumbers::StrToNum(items->tetelek->Cell(TFkv32Tet::cEgysegar, 1)), 450);
    EXPECT_DOUBLE_EQ(Value(items, 2), 100) << "the alapáras group keeps its price";

    // The same entry is tried once more after AfaBtn, and this time it answers with the message
    // about removing VAT rows.
    items->AfaBtn->click();
    entries[1]->trigger();
    EXPECT_TRUE(Shown(QStringLiteral("Az ÁFA sorok képzéséhez törölni kell a tételekből"))) << Boxes();
}

} // namespace
} // namespace entrytest
