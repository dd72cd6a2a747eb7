// Printing supplier orders over a company of its own: the image of an
// order with its lines and values by "rendert1", an unreadable line left
// out, a missing supplier giving no image, the remark from the quoted note
// text, and a new order becoming printed.
#include "app/orders/supplier/OrderPrint.h"

#include "app/print/TBiz.h"
#include "app/vouchers/VoucherImage.h"
#include "base/core/CodePage.h"
#include "base/core/TSysr.h"
#include "base/tables/OwnCompany.h"
#include "engine/btrcall.h"
#include "base/userfields/TCtkiegx.h"
#include "schema/records/CTORZS.h"
#include "schema/records/FIELDEF.h"
#include "schema/records/MENNYI.h"
#include "schema/records/RENFUJ.h"
#include "schema/records/RENTUJ.h"
#include "schema/records/UGYFEL.h"
#include "schema/records/VEVOKX.h"
#include "base/settings/Tert.h"
#include "tests/app/vouchers/VoucherFixture.h"
#include "tests/kit/TestRecords.h"

#include <cstring>

namespace {

using namespace supplierorders;
using namespace vouchertest;
using vouchers::SetText;
namespace op = engine::op;

// Stores small orders, has OrderImage build the printable document from them and reads its fields
// by their captions; the values of single codes come from TOrderVariables instead. What is printed
// depends on settings in Sysr() and Ert(), which a test sets before it asks for the image and
// TearDown puts back. The expected figures rest on the articles prepared in SetUp: CIKK02 has 27 %
// VAT, a foreign code and a unit, while CIKK01 stays as the fixture made it.
class OrderPrintTest : public VoucherTest {
protected:
    void SetUp() override
    {
        VoucherTest::SetUp();
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("RENFUJ.BDT"), QStringLiteral("RENTUJ.BDT"), QStringLiteral("DISZPO.BDT"),
                             QStringLiteral("RENDEF.BDT"), QStringLiteral("RENDEX.BDT"), QStringLiteral("SZALIT.BDT"),
                             QStringLiteral("MUSZAM.BDT"), QStringLiteral("USERSNAM.DAT"), QStringLiteral("MENNYI.BDT")});
        AddTenArticles();
        // CIKK02 at 27 % VAT.
        schema::CTORZS_Record article{};
        uint8_t key[255] = {};
        std::memcpy(key, "CIKK02  ", 8);
        // The read comes first because the update goes to the record the engine is positioned on,
        // and the fields not touched here must keep their values.
        EXPECT_TRUE(man_.Ctorzs()->btrv(op::kGetEqual, &article, 0, key));
        article.afa = 27;
        SetText(article.ikod, "IDG-02");
        SetText(article.mee, "db");
        EXPECT_TRUE(man_.Ctorzs()->btrv(op::kUpdate, &article, 0, key));
        texts_ = ParseRenv02({});
        // Forty different texts, so that a wrongly chosen slot shows in the comparison.
        for (int slot = 1; slot <= 40; ++slot)
            texts_.textSlots.append(QStringLiteral("szöveg %1").arg(slot));
    }
    // These settings outlive a test; left as they are they would change the images of the next
    // one.
    void TearDown() override
    {
        Sysr().rendert1.clear();
        Ert().rendeltran = 0;
        Ert().ugyfcsop = 0;
        Sysr().cikkfield = false;
        Sysr().menyfill.reset();
        VoucherTest::TearDown();
    }
    void AddOrder(const char* number, const char* supplier, const std::vector<uint8_t>& lines, uint8_t count)
    {
        auto order = Zero<schema::RENFUJ_Record>();
        std::memcpy(order.rszam, number, 8);
        SetText(order.ugyf, supplier);
        order.rdatum[0] = 7;
        order.rdatum[1] = 3;
        order.rdatum[2] = 15;
        order.stat = 1;
        order.tetdb = count;
        InsertRecord(man_.Renfuj(), order);
        for (uint8_t line : lines) {
            auto item = Zero<schema::RENTUJ_Record>();
            std::memcpy(item.rszam, number, 8);
            item.sorsz = line;
            SetText(item.cikk, line == 1 ? "CIKK01" : "CIKK02");
            SetText(item.nev, "piros");
            item.menny = 2;
            item.egysar = 100;
            InsertRecord(man_.Rentuj(), item);
        }
    }
    uint8_t StatOf(const char* number)
    {
        schema::RENFUJ_Record order{};
        uint8_t key[255] = {};
        std::memcpy(key, number, 8);
        EXPECT_TRUE(man_.Renfuj()->btrv(op::kGetEqual, &order, 0, key));
        return order.stat;
    }
    TRenv02Texts texts_;
};

TEST_F(OrderPrintTest, TheValuesFollowTheSettingAndAnUnreadableLineIsLeftOut)
{
    // Lines 1 and 3 stored, line 2 missing.
    AddOrder("00000001", kCustomer, {1, 3}, 3);
    struct TCase {
        const char* setting;
        const char* value;
        const char* total;
    };
    // With "brutto" the line of CIKK02 is 200 x 1.27 = 254 and CIKK01 adds its 200 without VAT,
    // hence 454. A setting that is neither of the two words gives 0.
    for (const TCase& c : {TCase{"netto", "200", "400"}, TCase{"brutto", "254", "454"}, TCase{"akármi", "0", "0"}}) {
        Sysr().rendert1 = QString::fromUtf8(c.setting);
        std::unique_ptr<TBiz> image = OrderImage(man_, "00000001", texts_);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->ItemCount, 2) << c.setting;
        EXPECT_EQ(image->LineText(QStringLiteral("+Cikk-kód"), 1), QStringLiteral("CIKK01"));
        EXPECT_EQ(image->LineText(QStringLiteral("+Cikk-kód"), 2), QStringLiteral("CIKK02"));
        EXPECT_TRUE(image->LineText(QStringLiteral("+Cikknév"), 2).endsWith(QStringLiteral(", piros")));
        EXPECT_EQ(image->LineText(QStringLiteral("+Érték"), 2).toDouble(), QString::fromLatin1(c.value).toDouble())
            << c.setting;
        // Only the total that fits the setting is expected to hold a figure. If both did, their
        // digits would run together and the number would be wrong.
        const QString total = image->Text(QStringLiteral("*Számlaérték Netto")) + image->Text(QStringLiteral("*Számlaérték Brutto"));
        EXPECT_EQ(total.toDouble(), QString::fromLatin1(c.total).toDouble()) << c.setting;
        EXPECT_EQ(image->LineText(QStringLiteral("+Cikk-kód"), 3), QString());
    }
}

TEST_F(OrderPrintTest, AMissingSupplierGivesNoImageAndANewOrderBecomesPrinted)
{
    AddOrder("00000001", "NINCS", {1}, 1);
    // No partner has the code NINCS, and without a supplier there is no document, not even an
    // empty one.
    EXPECT_EQ(OrderImage(man_, "00000001", texts_), nullptr);
    AddOrder("00000002", kCustomer, {1}, 1);
    // The own company's record is shared, so it is kept here and put back once the image has been
    // read.
    const TOwnCompanyRecord saved = OwnCompanyRecord();
    std::memcpy(OwnCompanyRecord().cegnev, QByteArray("Saját Kft.").leftJustified(80, ' ').constData(), 80);
    std::unique_ptr<TBiz> image = OrderImage(man_, "00000002", texts_);
    ASSERT_NE(image, nullptr);
    // The own company orders: it is the customer of the document, the partner its supplier.
    EXPECT_EQ(image->Text(QStringLiteral("*Vevő neve")), FromCp1250(QByteArray("Saját Kft.")));
    EXPECT_FALSE(image->Text(QStringLiteral("*Szállító neve")).isEmpty());
    OwnCompanyRecord() = saved;
    // Takes the order from stat 1 to stat 2.
    MarkPrinted(man_, "00000002");
    EXPECT_EQ(StatOf("00000002"), 2);
}

TEST_F(OrderPrintTest, ALineShowsTheArticlesForeignCodeAndTheUnitsNameWhenAsked)
{
    auto unit = Zero<schema::MENNYI_Record>();
    SetText(unit.kod1, "db");
    std::memset(unit.kod2, ' ', 2);
    std::memset(unit.cikk, ' ', 8);
    SetText(unit.nev, "darab");
    InsertRecord(man_.Mennyi(), unit);
    AddOrder("00000001", kCustomer, {1, 2}, 2);
    for (const bool names : {false, true}) {
        Sysr().menyfill = names;
        std::unique_ptr<TBiz> image = OrderImage(man_, "00000001", texts_);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->LineText(QStringLiteral("+IdegenCikk-kód"), 2), QStringLiteral("IDG-02"));
        EXPECT_EQ(image->LineText(QStringLiteral("+Mennyiség egység"), 2), QStringLiteral("db"));
        EXPECT_EQ(image->LineText(QStringLiteral("+Mennyiség egység neve"), 2), names ? QStringLiteral("darab") : QString());
    }
}

TEST_F(OrderPrintTest, TheConfirmationTextFollowsThePrintEvent)
{
    AddOrder("00000001", kCustomer, {1}, 1);
    schema::RENFUJ_Record order{};
    uint8_t key[255] = {};
    std::memcpy(key, "00000001", 8);
    ASSERT_TRUE(man_.Renfuj()->btrv(op::kGetEqual, &order, 0, key));
    // Events are numbered from 1 and the array from 0, so index 2 is event 3.
    order.esemeny[2] = 2;  // event 3 done
    ASSERT_TRUE(man_.Renfuj()->btrv(op::kUpdate, &order, 0, key));
    struct TCase {
        uint8_t printEvent;
        QString text;
    };
    // No print event gives no text. Event 3 is done and gives slot 33; event 4 isn't and gives
    // slot 32.
    for (const TCase& c : {TCase{0, QString()}, TCase{3, texts_.Slot(33)}, TCase{4, texts_.Slot(32)}}) {
        Ert().rendeltran = c.printEvent;
        std::unique_ptr<TBiz> image = OrderImage(man_, "00000001", texts_);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->Text(QStringLiteral("*Megjegyzés2")), c.text) << int(c.printEvent);
    }
}

TEST_F(OrderPrintTest, OwnArticleCodesFallBackToTheLinkedPartnerThenTheArticle)
{
    // The supplier VEVO01 is linked (Gyűjtő 2) to VEVO02, which has its own code of CIKK02 only.
    schema::UGYFEL_Record supplier{};
    uint8_t key[255] = {};
    std::memcpy(key, "VEVO01", 6);
    ASSERT_TRUE(man_.Ugyfel()->btrv(op::kGetEqual, &supplier, 0, key));
    SetText(supplier.gy2, kPlainPartner);
    ASSERT_TRUE(man_.Ugyfel()->btrv(op::kUpdate, &supplier, 0, key));
    auto own = Zero<schema::VEVOKX_Record>();
    SetText(own.cikk, "CIKK02");
    SetText(own.vevo, kPlainPartner);
    SetText(own.szkod, "SZ-42");
    SetText(own.sznev, "Piros asztal");
    InsertRecord(man_.Vevokx(), own);
    AddOrder("00000001", kCustomer, {1, 2}, 2);
    TOrderVariables variables(man_);
    struct TCase {
        const char* code;
        int line;
        QString text;
    };
    const std::vector<TCase> cases{
        {"@01", 2, QStringLiteral("SZ-42")}, {"@02", 2, QStringLiteral("Piros asztal")},
        {"@01", 1, QStringLiteral("CIKK01")}, {"@03", 1, QString()},
        {"@01", 3, QString()},  // no such printed line
    };
    for (const TCase& c : cases)
        EXPECT_EQ(variables.Text("00000001", QString::fromLatin1(c.code), c.line), c.text) << c.code << c.line;
}

TEST_F(OrderPrintTest, ArticleFieldsPerLineAndSummedWithTheirFormulas)
{
    CreateRecordFile(installation_.CompanyDir(), QStringLiteral("FIELDEF.BDT"));
    CreateCompanyTables(installation_, QStringLiteral("07"), {QStringLiteral("CTKIEG.BDT")});
    // Two extra fields of the article: SUL, which holds a number or a formula, and SZN, a text.
    // They must be defined before the values below are set, since those look their fields up by
    // code.
    for (const auto& [index, code, type] : {std::tuple{1, "SUL", 'r'}, std::tuple{2, "SZN", 's'}}) {
        auto field = Zero<schema::FIELDEF_Record>();
        std::memcpy(field.Filename, "CTORZS  ", 8);
        field.Index = uint8_t(index);
        std::memcpy(field.Azon, code, 3);
        field.Tip = type;
        field.Max = 20;
        InsertRecord(man_.Fieldef(), field);
    }
    Sysr().cikkfield = true;
    {
        TCtkiegx fields(man_.Ctkieg(), nullptr);
        // CIKK01 weighs 2,5; CIKK02 twice its quantity, a formula.
        for (const auto& [code, weight] : {std::pair{"CIKK01", "\x03" "2,5"}, std::pair{"CIKK02", "\x05" "XXX*2"}}) {
            const QByteArray article = QByteArray(code).leftJustified(8, ' ');
            fields.ReadRecord(article.constData());
            // The table is new and the article has no record yet, so its code is put at the head
            // of the buffer before Post stores it.
            std::memcpy(fields.Buffer(), article.constData(), 8);
            fields.SetFieldValue(QByteArray(weight), fields.FieldIndexOfCode("SUL"));
            fields.SetFieldValue(QByteArray("\x05piros"), fields.FieldIndexOfCode("SZN"));
            ASSERT_TRUE(fields.Post());
        }
    }
    AddOrder("00000001", kCustomer, {1, 2}, 2);  // quantity 2 on each line
    TOrderVariables variables(man_);
    struct TCase {
        const char* code;
        int line;
        QString text;
    };
    const std::vector<TCase> cases{
        {"SUL", 1, QStringLiteral("2,5")},  {"SUL", 2, QStringLiteral("4.00")}, {"SUL", 0, QStringLiteral("6.50")},
        {"SZN", 2, QStringLiteral("piros")}, {"XYZ", 1, QString()},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(variables.Text("00000001", QString::fromLatin1(c.code), c.line), c.text) << c.code << c.line;
}

// Text outside the quotes is dropped. Two quoted pieces are parted by a carriage return, while one
// quotation running over two lines is joined with a blank.
TEST(PrintedRemark, OnlyTheQuotedText)
{
    struct TCase {
        QStringList lines;
        QString remark;
    };
    const std::vector<TCase> cases{
        {{QStringLiteral("nincs idézőjel")}, QString()},
        {{QStringLiteral("előtte \"Sürgős\" utána"), QStringLiteral("\"Hívjon\"")}, QStringLiteral("Sürgős\rHívjon")},
        {{QStringLiteral("\"első sor"), QStringLiteral("második sor\"")}, QStringLiteral("első sor második sor")},
        {{}, QString()},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(PrintedRemark(c.lines), c.remark) << c.lines.join(u'|').toStdString();
}

} // namespace
