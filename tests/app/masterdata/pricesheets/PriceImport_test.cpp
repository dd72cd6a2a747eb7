// The price import ARIN opened by its menu code after a login: a price list
// read from a tab-separated file, the flag column added from the installed
// flag file, and the flagged rows' prices written into each target.
#include "app/masterdata/pricesheets/TArInForm.h"
#include "app/masterdata/pricesheets/rules/PriceImport.h"
#include "base/controls/TSuperIO.h"
#include "base/core/Exceptions.h"
#include "base/records/TTopFile.h"
#include "base/sheet/TF1Book6.h"
#include "schema/records/CTORZS.h"
#include "schema/records/SPECAR.h"
#include "schema/records/SZALIT.h"
#include "schema/records/UGYFEL.h"
#include "schema/records/VEVOKX.h"
#include "tests/app/masterdata/cards/CardsFixture.h"

#include <QComboBox>
#include <QTemporaryDir>

namespace {

// A special-price file whose inserts fail from the given one on.
class TFailingInserts : public TTopFile {
public:
    // The count starts at 1: with 2 the first insert reaches the file and the second fails.
    explicit TFailingInserts(int failingInsert)
        : TTopFile(QStringLiteral("adat"), QStringLiteral("SPECAR.BDT"), 0, nullptr), failing_(failingInsert)
    {
    }
    bool btrv(uint16_t op, void* data, uint8_t keyNum, void* key) override
    {
        // The operation is tested first, so reads and updates don't advance the counter. Once the
        // limit is reached later inserts fail too, and the base class is not called, so a failed
        // insert leaves the file untouched.
        if (op == engine::op::kInsert && ++inserts_ >= failing_) {
            Status = 5;
            return false;
        }
        return TTopFile::btrv(op, data, keyNum, key);
    }

private:
    int failing_;
    int inserts_ = 0;
};

// Every test starts from the same small store: two partners, two articles with base prices 100 and
// 200, one supplier line and two customer lines. The tests tell from these numbers which price an
// import has touched.
class PriceImportTest : public CardsTest {
protected:
    PriceImportTest()
    {
        // The login comes first, before any record is inserted.
        LoggedIn();
        AddPartner("SZ0001");
        AddPartner("V00001");
        AddArticle("C001", "ALMA-15", 100);
        AddArticle("C002", "BARACK-15", 200);
        AddLine<schema::SZALIT_Record>("SZALIT07.BDT", "C001", "SUP-ALMA", "SZ0001", 50);
        // Another customer's line of the same code comes first in its key.
        AddLine<schema::VEVOKX_Record>("VEVOKX07.BDT", "C001", "VEV-BARACK", "SZ0001", 61);
        AddLine<schema::VEVOKX_Record>("VEVOKX07.BDT", "C002", "VEV-BARACK", "V00001", 60);
    }

    void AddPartner(const char* code)
    {
        schema::UGYFEL_Record partner{};
        // Text fields are padded with spaces, so the whole record is filled with them. Numeric
        // fields then hold space bytes instead of zero, and the ones that matter have to be set
        // one by one below.
        std::memset(&partner, ' ', sizeof partner);
        ledger::PutText(partner.kod, 6, QString::fromLatin1(code));
        ledger::PutText(partner.nev, 40, QString::fromLatin1(code));
        partner.ervenyes = 1;
        partner.kapcs = 16;
        Insert("UGYFEL07.BDT", partner);
    }

    void AddArticle(const char* code, const char* foreignCode, float price)
    {
        schema::CTORZS_Record article{};
        std::memset(&article, ' ', sizeof article);
        ledger::PutText(article.ckod, 8, QString::fromLatin1(code));
        ledger::PutText(article.cnev, 40, QString::fromLatin1(code));
        // The code an imported row is matched by for the special prices, such as ALMA-15; it
        // differs from the article's own code C001.
        ledger::PutText(article.ikod, 15, QString::fromLatin1(foreignCode));
        article.isz = 5;
        article.stat = 1;
        article.ar = price;
        Insert("CTORZS07.BDT", article);
    }

    template <typename Record>
    void AddLine(const char* file, const char* article, const char* ownCode, const char* partner, float price)
    {
        Record line{};
        std::memset(&line, ' ', sizeof line);
        ledger::PutText(line.cikk, 8, QString::fromLatin1(article));
        line.fo = 0;
        ledger::PutText(line.szkod, 15, QString::fromLatin1(ownCode));
        // The two record types name their partner and price fields differently. The branch not
        // taken isn't compiled for the given type, so the missing names do no harm.
        if constexpr (std::is_same_v<Record, schema::VEVOKX_Record>) {
            ledger::PutText(line.vevo, 6, QString::fromLatin1(partner));
            line.direct = price;
        } else {
            ledger::PutText(line.szallito, 6, QString::fromLatin1(partner));
            line.katalog = price;
        }
        Insert(file, line);
    }

    float BasePrice(const char* code)
    {
        schema::CTORZS_Record article{};
        // Keys are compared over their full width, so C001 is padded to eight characters. If the
        // article is missing, the check fails and the zeroed record gives a price of 0.
        EXPECT_TRUE(Stored("CTORZS07.BDT", article, QByteArray(code).leftJustified(8, ' ').constData(), 8));
        return article.ar;
    }

    // The ARIN window with the sheet read from lines of tab-separated cells.
    TArInForm* Window(const QStringList& lines)
    {
        auto* form = Run<TArInForm>("ARIN");
        EXPECT_NE(form, nullptr) << "ARIN opens the price import";
        if (!form)
            return nullptr;
        // The name is fixed, so a test that opens the window several times overwrites the list of
        // its previous round.
        const QString path = dir_.filePath(QStringLiteral("arlista.txt"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // Writes a line end after the last line as well as between the lines.
        file.write(lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
        file.close();
        EXPECT_TRUE(form->LoadFile(path));
        return form;
    }

    // Fills in the form as a user would and presses the button. The code and price columns are
    // chosen by their headings in the first row, not by number.
    static void Process(TArInForm* form, int target, const QString& code, const QString& price, const QString& partner)
    {
        form->Target->setCurrentIndex(target);
        form->KodItem->setCurrentText(code);
        form->ArItem->setCurrentText(price);
        form->Partner->SetText(partner);
        form->BtnFeldolg1->click();
    }

    QTemporaryDir dir_;
};

TEST_F(PriceImportTest, TheFlagColumnComesFromTheInstalledFlagFileAndUnflaggedRowsAreSkipped)
{
    TArInForm* form = Window({"Kod\tAr", "ALMA-15\t111", "BARACK-15\t222"});
    ASSERT_NE(form, nullptr);
    TF1Book6& book = form->Book();
    // The file has two columns; the third is the flag column added on loading. Row 1 holds the
    // headings, so the two articles are in rows 2 and 3, both flagged at first.
    ASSERT_EQ(book.LastCol(), 3);
    EXPECT_EQ(book.Text(1, 3), QStringLiteral("Feldolgozni"));
    EXPECT_EQ(book.Text(2, 3), QStringLiteral("X"));
    EXPECT_EQ(book.Text(3, 3), QStringLiteral("X"));
    EXPECT_EQ(form->KodItem->count(), 3);
    // Takes the flag off BARACK-15, so C002 must get no special price.
    book.SetText(3, 3, QString());
    Process(form, priceimport::kPrice1, QStringLiteral("Kod"), QStringLiteral("Ar"), QString());
    schema::SPECAR_Record prices{};
    ASSERT_TRUE(Stored("SPECAR.BDT", prices, "C001    ", 8));
    // The first price target fills ar[0], the second ar[1] and the third ar[2].
    EXPECT_FLOAT_EQ(prices.ar[0], 111);
    EXPECT_FALSE(Stored("SPECAR.BDT", prices, "C002    ", 8)) << "the row without the flag";
    form->close();
}

TEST_F(PriceImportTest, EachTargetWritesOnlyWhatItsCodeFinds)
{
    // Each case imports a single row with the price 77 and lists all the prices expected
    // afterwards, so a write to the wrong table shows too. In the first case SUP-ALMA is found
    // among SZ0001's lines, leads to C001 and sets its base price to 77; in the third V00001 has
    // no such line and all prices stay.
    const struct {
        int target;
        const char* partner;
        const char* code;
        float base1, base2;      // the base prices of C001 and C002 afterwards
        float special[3];        // C001's special prices afterwards (none: all 0)
        float supplier, customer;
    } cases[] = {
        // "SUP-ALMA" is C001 in SZ0001's catalogue; "ALMA-15" is no supplier code
        {priceimport::kBasePrice, "SZ0001", "SUP-ALMA", 77, 200, {0, 0, 0}, 50, 60},
        {priceimport::kBasePrice, "SZ0001", "ALMA-15", 100, 200, {0, 0, 0}, 50, 60},
        {priceimport::kBasePrice, "V00001", "SUP-ALMA", 100, 200, {0, 0, 0}, 50, 60},
        {priceimport::kPrice2, "", "ALMA-15", 100, 200, {0, 77, 0}, 50, 60},
        {priceimport::kSuppliers, "SZ0001", "SUP-ALMA", 100, 200, {0, 0, 0}, 77, 60},
        {priceimport::kSuppliers, "V00001", "SUP-ALMA", 100, 200, {0, 0, 0}, 50, 60},
        {priceimport::kCustomers, "V00001", "VEV-BARACK", 100, 200, {0, 0, 0}, 50, 77},
        {priceimport::kCustomers, "SZ0001", "VEV-BARACK", 100, 200, {0, 0, 0}, 50, 60},
    };
    for (const auto& c : cases) {
        // Names the case in the message of any check that fails within this round.
        SCOPED_TRACE(testing::Message() << c.target << " " << c.partner << " " << c.code);
        TArInForm* form = Window({"Kod\tAr", QString::fromLatin1(c.code) + QStringLiteral("\t77")});
        ASSERT_NE(form, nullptr);
        Process(form, c.target, QStringLiteral("Kod"), QStringLiteral("Ar"), QString::fromLatin1(c.partner));
        form->close();
        EXPECT_FLOAT_EQ(BasePrice("C001"), c.base1);
        EXPECT_FLOAT_EQ(BasePrice("C002"), c.base2);
        schema::SPECAR_Record prices{};
        const bool made = Stored("SPECAR.BDT", prices, "C001    ", 8);
        // One case writes special prices, and it fills the second one; in the others no record may
        // appear.
        EXPECT_EQ(made, c.special[1] != 0);
        // Checks the prices past the third as well. The record starts zeroed, so the same zeros
        // are expected when none was stored.
        for (int n = 0; n < 8; ++n)
            EXPECT_FLOAT_EQ(prices.ar[n], n < 3 ? c.special[n] : 0) << n;
        schema::SZALIT_Record supplier{};
        ASSERT_TRUE(Stored("SZALIT07.BDT", supplier, "C001    ", 8));
        EXPECT_FLOAT_EQ(supplier.katalog, c.supplier);
        schema::VEVOKX_Record customer{};
        // The key joins the article in eight characters and the partner in six, fourteen in all.
        // It picks V00001's line, not the one SZ0001 has under the same code.
        ASSERT_TRUE(Stored("VEVOKX07.BDT", customer, "C002    V00001", 14, 4));
        EXPECT_FLOAT_EQ(customer.direct, c.customer);
        // Back to the fixture's prices for the next case.
        ChangeElsewhere<schema::CTORZS_Record>("CTORZS07.BDT", "C001    ", 8, [](auto& a) { a.ar = 100; });
        ChangeElsewhere<schema::SZALIT_Record>("SZALIT07.BDT", "C001    ", 8, [](auto& l) { l.katalog = 50; });
        ChangeElsewhere<schema::VEVOKX_Record>("VEVOKX07.BDT", "C002    ", 8, [](auto& l) { l.direct = 60; });
        // The last case can reach this line, since SZ0001 has VEV-BARACK here for C001. The check
        // above reads C002's line, which must keep its 60.
        ChangeElsewhere<schema::VEVOKX_Record>("VEVOKX07.BDT", "C001    ", 8, [](auto& l) { l.direct = 61; });
        // The special price record didn't exist at the start, so it is removed instead of being
        // reset; left in place, it would make the next case look as if it had written one.
        if (made) {
            TTopFile specar(QStringLiteral("adat"), QStringLiteral("SPECAR.BDT"), 0, nullptr);
            uint8_t key[engine::kMaxKeyLength] = {};
            std::memcpy(key, "C001    ", 8);
            // The delete acts on the record the file stands on, so it has to be read first.
            ASSERT_TRUE(QuietOp(specar, engine::op::kGetEqual, &prices, sizeof prices, 0, key));
            ASSERT_TRUE(QuietOp(specar, engine::op::kDelete, &prices, sizeof prices, 0, key));
        }
    }
}

TEST_F(PriceImportTest, AHeadingUsedTwiceTakesItsFirstColumn)
{
    // Both price columns are headed Ar, with 11 in the first and 99 in the second. The heading is
    // all the form passes on, so the choice between them must be fixed.
    TArInForm* form = Window({"Kod\tAr\tAr", "ALMA-15\t11\t99"});
    ASSERT_NE(form, nullptr);
    Process(form, priceimport::kPrice3, QStringLiteral("Kod"), QStringLiteral("Ar"), QString());
    schema::SPECAR_Record prices{};
    ASSERT_TRUE(Stored("SPECAR.BDT", prices, "C001    ", 8));
    EXPECT_FLOAT_EQ(prices.ar[2], 11);
    form->close();
}

TEST_F(PriceImportTest, AnUnknownPartnerIsRefusedWithItsCode)
{
    TArInForm* form = Window({"Kod\tAr", "SUP-ALMA\t77"});
    ASSERT_NE(form, nullptr);
    form->Partner->SetText(QStringLiteral("NINCS"));
    // Called directly, in place of the user leaving the field. The refused code goes into the
    // message and the field is emptied, so it can't be used for an import.
    form->PartnerExit();
    EXPECT_EQ(LastText(), QStringLiteral("A partner hiányzik a törzsből (NINCS)"));
    EXPECT_TRUE(form->Partner->Text().isEmpty());
    form->close();
}

TEST_F(PriceImportTest, AQuoteInThePartnerAndAFailedWriteLeaveEveryTable)
{
    // Compared at the very end, so it covers both failed imports below.
    const auto before = StoreCopy();
    TTopFile ctorzs(QStringLiteral("adat"), QStringLiteral("CTORZS07.BDT"), 0, nullptr);
    TTopFile specar(QStringLiteral("adat"), QStringLiteral("SPECAR.BDT"), 0, nullptr);
    TTopFile vevokx(QStringLiteral("adat"), QStringLiteral("VEVOKX07.BDT"), 0, nullptr);
    TTopFile szalit(QStringLiteral("adat"), QStringLiteral("SZALIT07.BDT"), 0, nullptr);
    // Codes are padded to fifteen characters, the width of the code fields they are compared with.
    const QList<priceimport::TImportRow> rows = {{QByteArray("VEV-BARACK").leftJustified(15, ' '), 9}};
    // The partner contains quotes and brackets that would change the meaning of a filter built
    // around it. The import must throw, and the filter of the customer file must be empty again
    // afterwards.
    EXPECT_THROW(priceimport::ImportPrices({&ctorzs, &specar, &vevokx, &szalit}, priceimport::kCustomers, "V0') or ('1",
                                           rows),
                 EBorvikaException);
    EXPECT_EQ(vevokx.Where(), QString()) << "the file's own filter comes back";
    // Stands in for the special price file in the second import. ALMA-15 is inserted, then
    // BARACK-15 fails, so the unchanged store at the end shows that the first insert was taken
    // back too.
    TFailingInserts failing(2);
    const QList<priceimport::TImportRow> two = {{QByteArray("ALMA-15").leftJustified(15, ' '), 1},
                                                {QByteArray("BARACK-15").leftJustified(15, ' '), 2}};
    EXPECT_THROW(priceimport::ImportPrices({&ctorzs, &failing, &vevokx, &szalit}, priceimport::kPrice1, "", two),
                 EBorvikaException);
    EXPECT_EQ(ChangedSince(before), "");
}

} // namespace
