// The item-row procedures of voucher entry: a delivery-note row made an
// invoice row, the bill-of-materials explosion, serial numbers, the
// stock-account check, extension keys and the clearing of row links.
#include "app/vouchers/procedures/ItemRowProcedures.h"

#include "app/vouchers/procedures/TWUgystd.h"
#include "base/core/TSysr.h"
#include "base/settings/Tert.h"
#include "schema/records/EXTKEY.h"
#include "schema/records/STRFEJ.h"
#include "schema/records/STRTET.h"
#include "schema/records/SZAMLA.h"
#include "tests/app/vouchers/PriceFixture.h"

#include <gtest/gtest.h>

using namespace vouchers;
using namespace pricetest;

namespace {

// The codes all differ, so the code found on a converted row tells which setting it was taken
// from.
constexpr uint16_t kNoteMove = 10, kPlain = 21, kCredit = 22, kForeign = 23, kSupplierPlain = 24, kMaterial = 30;

class ItemRowProceduresTest : public PriceTest {
protected:
    void SetUp() override
    {
        PriceTest::SetUp();
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("SZAMLA.BDT"), QStringLiteral("MUSZAM.BDT"), QStringLiteral("STRFEJ.BDT"),
                             QStringLiteral("STRTET.BDT"), QStringLiteral("EXTKEY.BDT")});
        AddArticle("CIKK1", 1000);
        AddPartner("VEVO01");
        // Each code gets a movement record, since the conversion refuses a code without one. 999
        // is deliberately absent and serves the failing case.
        for (uint16_t code : {kNoteMove, kPlain, kCredit, kForeign, kSupplierPlain, kMaterial})
            AddMovement(code, "mozgas", "", "");
        Tert& ert = Ert();
        // The settings are told apart by invoice type and case: szallszla1 for a plain note on
        // type 1, szalljov1 for one qualified 2 or 3, szallszld1 for a foreign invoice, szallszla2
        // for type 2.
        ert.szallszla1 = kPlain;
        ert.szalljov1 = kCredit;
        ert.szallszld1 = kForeign;
        ert.szallszla2 = kSupplierPlain;
    }
    void TearDown() override
    {
        // Ert is replaced as a whole, which also undoes what single tests set in it, such as
        // anartolt, termagkiad and fullcharge. In Sysr only the two flags used here are put back,
        // so a test that changes another one must restore it.
        Ert() = Tert();
        Sysr().ertekszam = false;
        Sysr().szlevnomsz = false;
    }

    // Row 1 of the items: a delivery-note row of the article.
    TItems NoteRow(float quantity, double amount)
    {
        TItems items;
        ClearItems(items);
        Item(items[0], "CIKK1", quantity, 0);
        // The amount is set apart from the quantity, so a test can choose whether the row brings
        // an amount of its own: 4 pieces for 100, or 4 pieces for 0.
        items[0].ertek = amount;
        items[0].kod = kNoteMove;
        // Job number and currency become blanks, the empty value of these fixed-width fields. The
        // job-number test overwrites the first of them.
        Put(items[0].muszam, 12, "");
        Put(items[0].deviza, 3, "");
        return items;
    }
};

TEST_F(ItemRowProceduresTest, ADeliveryNoteRowTakesTheInvoiceCodeOfItsQualification)
{
    // The fourth case sets both conditions at once: with qualification 2 and a foreign invoice the
    // code is kForeign and not kCredit, so the currency is decisive.
    const struct {
        const char* id;
        int invoiceType, qualification;
        bool foreign;
        uint16_t expected;
    } cases[] = {
        {"plain note", 1, 0, false, kPlain},
        {"note qualified 2", 1, 2, false, kCredit},
        {"note qualified 3", 1, 3, false, kCredit},
        {"foreign invoice, whatever the qualification", 1, 2, true, kForeign},
        {"supplier invoice", 2, 0, false, kSupplierPlain},
        {"not an invoice type: the row keeps its code", 12, 0, false, kNoteMove},
    };
    TWUgystd procedures(settings_);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        TItems items = NoteRow(4, 100);
        THeader header = Header("VEVO01");
        // The row is given by its number from 1, so 1 means items[0]. An invoice type without a
        // rule, 12 here, still returns true and leaves the code alone.
        ASSERT_TRUE(ConvertDeliveryRowToInvoice(man_, procedures, "", c.invoiceType, c.qualification, c.foreign, 1,
                                                items, header, "EUR"));
        EXPECT_EQ(items[0].kod, c.expected);
    }
}

TEST_F(ItemRowProceduresTest, AnAmountKeptGivesTheUnitPriceUnlessÉrtékszám)
{
    TWUgystd procedures(settings_);
    // With the amount kept, the price is worked back from it: 100 / 4 = 25, and the value stays
    // 100. In the other two cases the price of 1000 is taken and the value is worked out anew: 4 x
    // 1000 = 4000.
    const struct {
        const char* id;
        bool ertekszam;
        double amount;
        float price;
        double value;
    } cases[] = {
        {"amount kept", false, 100, 25, 100},
        {"értékszám: the partner's price", true, 100, 1000, 4000},
        {"no amount: the partner's price", false, 0, 1000, 4000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        Sysr().ertekszam = c.ertekszam;
        TItems items = NoteRow(4, c.amount);
        THeader header = Header("VEVO01", 12);
        ASSERT_TRUE(ConvertDeliveryRowToInvoice(man_, procedures, "", 1, 0, false, 1, items, header, ""));
        EXPECT_FLOAT_EQ(items[0].egysegar, c.price);
        EXPECT_DOUBLE_EQ(items[0].ertek, c.value);
    }
}

TEST_F(ItemRowProceduresTest, TheHeadersJobNumberFillsABlankOneOrAlwaysWithSzlevnomsz)
{
    TWUgystd procedures(settings_);
    // The header's number MSZ-FEJ is the same in each case. It fills a blank row, gives way to the
    // row's own number, and replaces even that once szlevnomsz is set.
    for (const auto& [id, own, szlevnomsz, expected] :
         {std::tuple{"blank row", "", false, "MSZ-FEJ"}, std::tuple{"own kept", "MSZ-SOR", false, "MSZ-SOR"},
          std::tuple{"szlevnomsz", "MSZ-SOR", true, "MSZ-FEJ"}}) {
        SCOPED_TRACE(id);
        Sysr().szlevnomsz = szlevnomsz;
        TItems items = NoteRow(1, 10);
        Put(items[0].muszam, 12, own);
        THeader header = Header("VEVO01");
        ASSERT_TRUE(ConvertDeliveryRowToInvoice(man_, procedures, "MSZ-FEJ", 1, 0, false, 1, items, header, ""));
        // The field is padded to 12, so it is trimmed before it is compared with the plain text.
        EXPECT_EQ(QByteArray(items[0].muszam, 12).trimmed(), expected);
    }
}

TEST_F(ItemRowProceduresTest, AnUnknownMovementCodeLeavesTheRowUnconverted)
{
    // The code is configured but has no movement record, so the conversion has to fail with a
    // message and return false.
    Ert().szallszla1 = 999;
    TWUgystd procedures(settings_);
    TItems items = NoteRow(4, 100);
    THeader header = Header("VEVO01");
    EXPECT_FALSE(ConvertDeliveryRowToInvoice(man_, procedures, "", 1, 0, false, 1, items, header, ""));
    EXPECT_TRUE(boxes_.LastBox().Text.startsWith(QStringLiteral("A mozgáskód hiányzik a törzsből"))) << boxes_.LastBox().Text.toStdString();
}

// The product tree of these tests: TERMEK needs ANYAG1, ANYAG2 and the sub-assembly FELKESZ, which
// needs ANYAG2 and, in a circle, TERMEK again. Variant 1 on a line leads to a head, which AddHead
// stores with variant 1; the plain materials have variant 0.
class BillOfMaterialsTest : public ItemRowProceduresTest {
protected:
    void SetUp() override
    {
        ItemRowProceduresTest::SetUp();
        Ert().termagkiad = {1, 1};  // issue container 1 only
        AddArticle("ANYAG1", 10);
        AddArticle("ANYAG2", 20);
        AddArticle("FELKESZ", 0);
        // The number of lines in a head must agree with the AddLine calls for that product, so
        // adding a line means raising it too.
        AddHead("TERMEK", 3);
        AddLine("TERMEK", 1, "ANYAG1", 0, 6, 3, 1, 2.5f);  // 2 per product
        AddLine("TERMEK", 2, "ANYAG2", 0, 1, 1, 9);         // container 9: not issued
        AddLine("TERMEK", 3, "FELKESZ", 1, 2, 1, 0);        // a sub-assembly, twice
        AddHead("FELKESZ", 2);
        AddLine("FELKESZ", 1, "ANYAG2", 0, 1, 1, 1, 4);
        AddLine("FELKESZ", 2, "TERMEK", 1, 1, 1, 0);        // leads back to the product
    }

    void AddHead(const char* code, uint8_t lines)
    {
        auto head = Zero<schema::STRFEJ_Record>();
        Put(head.kod, 8, code);
        head.varia = 1;
        head.stat = 1;
        head.db = lines;
        InsertRecord(man_.Strfej(), head);
    }
    void AddLine(const char* product, uint8_t line, const char* code, uint8_t variant, float norm, uint16_t divisor,
                 uint8_t container, float price = 0)
    {
        auto row = Line(product, line, code, variant, norm, divisor, container, price);
        InsertRecord(man_.Strtet(), row);
    }
    // Line only fills the record. The tests also use it without storing it, to describe the
    // product that is to be exploded; the owning product and line number are then left empty.
    static schema::STRTET_Record Line(const char* product, uint8_t line, const char* code, uint8_t variant,
                                      float norm, uint16_t divisor, uint8_t container, float price = 0)
    {
        auto row = Zero<schema::STRTET_Record>();
        Put(row.fkod, 8, product);
        row.fvaria = 1;
        row.sor = line;
        Put(row.kod, 8, code);
        row.varia = variant;
        row.norma = norm;
        row.oszto = divisor;
        row.indexa = container;
        row.ar = price;
        return row;
    }

    // The product row's data end up in the text of each material row: type 0, number KIV1, the
    // date and row 2 give "0 KIV1 2007.03.10(2)".
    TBillOfMaterialsRequest Request(double quantity)
    {
        TBillOfMaterialsRequest request;
        request.quantity = quantity;
        request.movementCode = kMaterial;
        request.btip = 0;
        request.productRow.btip = 0;
        Put(request.productRow.bszam, 8, "KIV1");
        SetDate3(request.productRow.bdatum, 2007, 3, 10);
        request.productRow.sor = 2;
        return request;
    }
};

TEST_F(BillOfMaterialsTest, TheProductsMaterialsBecomeRowsEachAssemblyOnce)
{
    Ert().anartolt = true;
    TItems items;
    ClearItems(items);
    // One row is already taken, so the new ones must start at items[1] and leave items[0] alone.
    int count = 1;
    const auto product = Line("", 0, "TERMEK", 1, 1, 1, 0);
    // Two rows come from TERMEK's three lines: ANYAG1 directly and ANYAG2 through FELKESZ. The
    // direct ANYAG2 line adds nothing, as its container 9 is not issued.
    ASSERT_EQ(ExplodeBillOfMaterials(man_, count, items, Request(10), product), 2);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(QByteArray(items[1].ckod, 8).trimmed(), "ANYAG1");
    EXPECT_FLOAT_EQ(items[1].menny, 20);  // 10 x 6 / 3
    // With anartolt set, the value uses the price on the bill's line, 20 x 2.5 = 50. The article's
    // own price of 10 would give 200.
    EXPECT_DOUBLE_EQ(items[1].ertek, 50);
    EXPECT_EQ(items[1].kod, kMaterial);
    EXPECT_EQ(QByteArray(items[1].szoveg, 40).trimmed(), "0 KIV1 2007.03.10(2)");
    // The sub-assembly's material, twice per product; its line back to the
    // product is not walked again.
    EXPECT_EQ(QByteArray(items[2].ckod, 8).trimmed(), "ANYAG2");
    // 10 products x 2 sub-assemblies x 1 piece = 20. Had the circle been followed, there would be
    // further rows.
    EXPECT_FLOAT_EQ(items[2].menny, 20);
}

TEST_F(BillOfMaterialsTest, ASubAssemblyUsedInTwoBranchesGivesItsMaterialsInEach)
{
    // RESZ is reached twice, directly and through KOZTES, with no circle. The guard against
    // circles may therefore bar only products on the current path; remembering every product
    // already seen would lose the second branch.
    AddHead("RESZ", 1);
    AddLine("RESZ", 1, "ANYAG1", 0, 1, 1, 1);
    AddHead("KOZTES", 1);
    AddLine("KOZTES", 1, "RESZ", 1, 3, 1, 0);
    AddHead("KETTOS", 2);
    AddLine("KETTOS", 1, "RESZ", 1, 2, 1, 0);
    AddLine("KETTOS", 2, "KOZTES", 1, 1, 1, 0);
    TItems items;
    ClearItems(items);
    int count = 0;
    // The two branches stay separate rows: 1 x 2 = 2 directly, and 1 x 1 x 3 = 3 through KOZTES.
    // They are not added up to one row of 5.
    ASSERT_EQ(ExplodeBillOfMaterials(man_, count, items, Request(1), Line("", 0, "KETTOS", 1, 1, 1, 0)), 2);
    EXPECT_EQ(QByteArray(items[0].ckod, 8).trimmed(), "ANYAG1");
    EXPECT_FLOAT_EQ(items[0].menny, 2);
    EXPECT_EQ(QByteArray(items[1].ckod, 8).trimmed(), "ANYAG1");
    EXPECT_FLOAT_EQ(items[1].menny, 3);
}

TEST_F(BillOfMaterialsTest, RowsReaching254AreNotAddedAndTheirNumberIsShown)
{
    TItems items;
    ClearItems(items);
    // The explosion yields two rows, and 252 + 2 reaches 254. Neither is added, although the first
    // alone would have stayed below, so the caller gets all the rows or none.
    int count = 252;
    const auto product = Line("", 0, "TERMEK", 1, 1, 1, 0);
    EXPECT_EQ(ExplodeBillOfMaterials(man_, count, items, Request(1), product), 0);
    EXPECT_EQ(count, 252);
    // items[252] is the first place a new row would have used, so it must still be blank.
    EXPECT_TRUE(IsBlank(items[252].ckod, 8));
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Tételszám: 2"));
}

TEST_F(BillOfMaterialsTest, ADivisorOfZeroGivesQuantityZeroWithTheMessage)
{
    TItems items;
    ClearItems(items);
    int count = 0;
    // The product here is itself a material with variant 0, so it gives one row for itself. The
    // zero divisor costs it its quantity but not its row: the return value is still 1.
    ASSERT_EQ(ExplodeBillOfMaterials(man_, count, items, Request(1), Line("", 0, "ANYAG1", 0, 1, 0, 1)), 1);
    EXPECT_FLOAT_EQ(items[0].menny, 0);
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Division by Zero !!!"));
}

TEST_F(ItemRowProceduresTest, AQuotedKeyListSavesEachKeyOnce)
{
    THeader header = Header("VEVO01");
    header.extazon = 77;
    // The quotes are stripped, the semicolons split the list, and the empty part between B2 and C3
    // is skipped.
    ASSERT_TRUE(SaveVoucherExtKeys(man_, header, QStringLiteral("\"A1;B2;;C3\"")));
    // A lone quote leaves no key behind, yet the call succeeds.
    ASSERT_TRUE(SaveVoucherExtKeys(man_, header, QStringLiteral("\"")));
    // Text without quotes is one key, cut to the 30 characters of the field.
    ASSERT_TRUE(SaveVoucherExtKeys(man_, header, QString(40, u'X')));
    std::vector<QByteArray> keys;
    schema::EXTKEY_Record record{};
    uint8_t key[255] = {};
    // GetFirst and then GetNext walk the whole table along key 0. The key buffer is handed on
    // unchanged from call to call, and the loop ends when no record is found.
    for (bool found = man_.Extkey()->btrv(engine::op::kGetFirst, &record, 0, key); found;
         found = man_.Extkey()->btrv(engine::op::kGetNext, &record, 0, key)) {
        keys.push_back(QByteArray(record.kulcsszo, 30).trimmed());
        // Each key points back to its voucher through the header's extazon.
        EXPECT_EQ(Unpacked(record.jegyzet), 77);
    }
    EXPECT_EQ(keys, (std::vector<QByteArray>{"A1", "B2", "C3", QByteArray(30, 'X')}));
}

TEST_F(ItemRowProceduresTest, ClearingRowLinksTouchesOnlyTheHandles)
{
    TItems items;
    ClearItems(items);
    Item(items[0], "CIKK1", 2, 5);
    items[0].sideList = 3;
    // The handle in row 255 is set as well, so clearing only the rows in use at the front would
    // not pass.
    items[254].sideList = 9;
    TItems expected = items;
    expected[0].sideList = expected[254].sideList = 0;
    ClearItemRowLinks(items);
    // The comparison covers every byte of the rows, so a change to any field besides the handles
    // makes it fail.
    EXPECT_EQ(std::memcmp(&items, &expected, sizeof items), 0);
}

TEST_F(ItemRowProceduresTest, AnArticleOutOfStockOnAStockAccountIsRefused)
{
    // Bit 0x04 of jelzo is the only difference between the two accounts that matters here: 261
    // carries it and 911 does not.
    for (const auto& [code, bits] : {std::pair{"261", uint8_t(0x04)}, std::pair{"911", uint8_t(0)}}) {
        auto account = Zero<schema::SZAMLA_Record>();
        Put(account.kod, 8, code);
        account.jelzo = bits;
        InsertRecord(man_.Szamla(), account);
    }
    auto movement = Zero<schema::MOZGAS_Record>();
    Put(movement.fk1, 8, "911");
    // The flagged account is the second one, so a check of fk1 alone would miss it.
    Put(movement.fk2, 8, "261");
    auto article = Article("SZOLG", 10);
    // The refusal needs both conditions, kjel 0 and a flagged account. The two later calls each
    // remove one of them, and both are accepted.
    article.kjel = 0;
    EXPECT_FALSE(CheckStockArticleAccount(movement, article, man_.Szamla()));
    EXPECT_TRUE(boxes_.LastBox().Text.startsWith(QStringLiteral("A cikk nem készletes számlán szerepel")))
        << boxes_.LastBox().Text.toStdString();
    article.kjel = 1;
    EXPECT_TRUE(CheckStockArticleAccount(movement, article, man_.Szamla()));
    article.kjel = 0;
    Put(movement.fk2, 8, "911");
    EXPECT_TRUE(CheckStockArticleAccount(movement, article, man_.Szamla()));
}

// Stands in for the dialogs. It notes the warehouse it was opened for, which is what the test
// wants to know, and answers as the test tells it to.
class FakeSerialDialogs : public TSerialNumberDialogs {
public:
    bool EnterReceipt(const QByteArray& warehouse, const QByteArray&, double, std::vector<TBatchEntry>&) override
    {
        shownFor = warehouse.trimmed();
        return answer;
    }
    bool Issue(const QByteArray& warehouse, const QByteArray&, double& quantity,
               std::vector<TBatchEntry>& serials) override
    {
        shownFor = warehouse.trimmed();
        // The quantity and the list are changed even when the answer is false. This lets the test
        // see whether the changes of a cancelled dialog are thrown away.
        quantity = 2.5;
        serials.push_back({});
        return answer;
    }
    bool answer = true;
    QByteArray shownFor;
};

TEST_F(ItemRowProceduresTest, SerialNumbersOfARowInItsWarehouse)
{
    auto article = Article("SOROS", 10);
    // The article's own warehouse differs from the partner's, so the name shown tells which of the
    // two was chosen.
    Put(article.rkod, 6, "RAKT01");
    article.charge = 2;
    InsertRecord(man_.Ctorzs(), article);
    auto partner = AddPartner("RAKT02");
    // Only this copy is changed, not the stored partner; the procedure is given the copy.
    partner.kapcs = 0x20;  // a warehouse
    Ert().fullcharge = true;
    FakeSerialDialogs dialogs;
    TItemSideList side;
    QString quantity;

    THeader receipt = Header("RAKT02", 2);
    ASSERT_TRUE(IssueSerialNumbers(man_.Ctorzs(), receipt, 3, "SOROS", partner, side, dialogs, quantity));
    // A receipt goes into the partner's warehouse, RAKT02. The issue further down takes from the
    // article's own, RAKT01.
    EXPECT_EQ(dialogs.shownFor, "RAKT02");

    THeader issue = Header("RAKT02", 1);
    ASSERT_TRUE(IssueSerialNumbers(man_.Ctorzs(), issue, 3, "SOROS", partner, side, dialogs, quantity));
    EXPECT_EQ(dialogs.shownFor, "RAKT01");
    // The single entry comes from the issue, since the fake adds nothing on a receipt.
    EXPECT_EQ(side.batches.size(), 1u);
    EXPECT_FALSE(quantity.isEmpty());

    dialogs.answer = false;
    EXPECT_FALSE(IssueSerialNumbers(man_.Ctorzs(), issue, 3, "SOROS", partner, side, dialogs, quantity));
    // The fake has added another serial to the list it was given, yet the row still has one: a
    // cancelled dialog does not reach the row.
    EXPECT_EQ(side.batches.size(), 1u);
    // An unknown article is an exception here, not a false, so callers can take false as the
    // user's refusal.
    EXPECT_THROW(IssueSerialNumbers(man_.Ctorzs(), issue, 3, "NINCS", partner, side, dialogs, quantity),
                 EBorvikaException);
}

} // namespace
