/*
 * Runs the VAT generation over item lists built by hand and checks the rows it appends, the
 * amounts it changes and the messages with which it refuses. SetUp stores movement codes, articles
 * and a foreign partner, and pairs movement codes with VAT codes in the settings. A test then
 * appends items with Add, which keeps the count, and calls Generate, which raises that count by
 * the rows it makes. Generated rows follow the entered ones, so their place tells which row is
 * meant. A refusal has to leave items and count as they were; ExpectRefused compares both.
 */
#include "app/vouchers/VatRows.h"

#include "app/vouchers/ArticleServices.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/UGYFEL.h"
#include "schema/records/VAMTAR.h"
#include "tests/app/vouchers/VoucherFixture.h"
#include "tests/kit/TestRecords.h"

#include <cstring>
#include <memory>

using namespace vouchertest;
using namespace vouchers;

namespace {

namespace op = engine::op;

constexpr uint16_t kSale = kIssue;  // paired with kVat
constexpr uint16_t kOtherSale = 11; // paired with kOtherVat
constexpr uint16_t kVat = 40;
constexpr uint16_t kOtherVat = 41;
constexpr uint16_t kThirdVat = 42;
constexpr uint16_t kFourthVat = 43;
constexpr uint16_t kSplitCode = 12;
constexpr uint16_t kReverseCharge = 13;
constexpr uint16_t kUnpairedVat = 44;  // paired, but no movement record
constexpr const char* kVatArticle = "AFA";
constexpr const char* kAdvanceArticle = "ELOLEG";
constexpr const char* kGrossArticle = "BRUTTO";
constexpr const char* kEuPartner = "EUPART";

// Holds the items, their count and the settings that a test shares with its helpers. The three
// belong together: a test that starts over clears the items and sets the count back to 0.
class VatRowsTest : public VoucherTest {
protected:
    void SetUp() override
    {
        // Comes first, because the inserts below need the tables and the manager that the base
        // class sets up.
        VoucherTest::SetUp();
        // The VAT code 44 is left out on purpose, so a voucher with movement code 16 finds a pair
        // but no movement record.
        for (uint16_t code : {kOtherSale, kVat, kOtherVat, kThirdVat, kFourthVat, kSplitCode, kReverseCharge}) {
            schema::MOZGAS_Record movement{};
            movement.kod = code;
            SetText(movement.nev, ("Mozgás " + std::to_string(code)).c_str());
            // Name and accounts carry the code, so a check can tell which record filled a row: D40
            // and C40 belong to code 40.
            SetText(movement.fk1, ("D" + std::to_string(code)).c_str());
            SetText(movement.fk2, ("C" + std::to_string(code)).c_str());
            SetText(movement.fk3, "");
            SetText(movement.fk4, "");
            Insert(man_.Mozgas(), movement);
        }
        AddArticle(kVatArticle, "Általános forgalmi adó", 0, 0);
        AddArticle(kAdvanceArticle, "Előleg", 25, 0);
        AddArticle(kGrossArticle, "Bruttó cikk", 25, 5);
        AddArticle("GROUPED", "Csoportos", 25, 0, "FORDIT");
        schema::UGYFEL_Record partner{};
        SetText(partner.kod, kEuPartner);
        SetText(partner.euadoszam, "DE123456789");
        Insert(man_.Ugyfel(), partner);

        settings_ = Settings();
        // Codes are compared as stored, padded with blanks to eight characters; the short constant
        // AFA would not do here.
        settings_.afakod = QByteArray("AFA     ");
        settings_.ownCountryCode = "HU";
        // Voucher types 1 to 8 have a pair list each, stored from index 0, so type 1 is found at
        // 0. The movement code comes first in a pair and its VAT code second.
        for (int type = 1; type <= 8; ++type) {
            auto& pairs = settings_.kindPairs[size_t(type - 1)];
            pairs[0] = {kSale, kVat};
            pairs[1] = {kOtherSale, kOtherVat};
            pairs[2] = {14, kThirdVat};
            pairs[3] = {15, kFourthVat};
            pairs[4] = {16, kUnpairedVat};
            pairs[5] = {kReverseCharge, kOtherVat};
        }
        // Stands in for the advance rule: the article alone decides, and the voucher type and
        // movement code passed along are ignored.
        settings_.isAdvanceItem = [](int, const QByteArray& article, int) {
            return article == QByteArray("ELOLEG  ");
        };
        items_ = std::make_unique<TItems>();
        ClearItems(*items_);
    }

    // Inserts one record and stops the helper on failure, with the file's status in the message.
    // ASSERT_TRUE needs a function returning void, and it leaves this function, not the test that
    // called it.
    template <typename Record>
    void Insert(TTopFile* file, Record& record)
    {
        uint8_t key[255] = {};
        ASSERT_TRUE(file->btrv(op::kInsert, &record, 0, key)) << file->Status;
    }

    void AddArticle(const char* code, const char* name, uint8_t rate, uint8_t recordType,
                    const char* group = "")
    {
        schema::CTORZS_Record article{};
        SetText(article.ckod, code);
        SetText(article.cnev, name);
        SetText(article.csop1, group);
        SetText(article.csop2, "");
        SetText(article.csop3, "");
        article.afa = rate;
        article.isz = recordType;
        Insert(man_.Ctorzs(), article);
    }

    // Appends an item image.
    TItemImage& Add(double amount, uint8_t rate, uint16_t kod = kSale, const char* article = kArticle,
                    uint8_t kind = kTaxableRowKind)
    {
        // The count serves as the next free index and is raised afterwards. The reference stays
        // good while more items are added, because the items sit in a fixed array; a test may add
        // at most kMaxItems.
        TItemImage& item = (*items_)[size_t(count_++)];
        item.kod = kod;
        SetText(item.ckod, article);
        SetText(item.muszam, "MUNKA");
        SetText(item.szoveg, "tétel");
        SetText(item.deviza, "   ");
        item.menny = 1;
        item.ertek = amount;
        item.afa = rate;
        // Rows count as taxable unless a test passes another kind; a kind of 0 keeps the amount
        // out of the VAT base.
        item.tettip = kind;
        return item;
    }

    THeader Header(uint8_t type, const char* partner = kCustomer) const
    {
        THeader header = ZeroHeader();
        header.btip = type;
        SetText(header.bszam, "V1");
        SetText(header.ugyf, partner);
        return header;
    }

    // Passes the member count_ itself, so rows generated by the call are counted in it and a
    // second call sees them.
    bool Generate(uint8_t type = 1, int decimals = 2, bool reverseCharge = false, const char* partner = kCustomer)
    {
        return GenerateVatRows(*items_, man_.Mozgas(), man_.Ctorzs(), man_.Vamtar(), man_.Ugyfel(), Header(type, partner), count_,
                               decimals, reverseCharge, settings_);
    }

    // Numbers items from 1, like the lines of a voucher, so the first row generated after two
    // entered ones is Item(3).
    const TItemImage& Item(int n) const { return (*items_)[size_t(n - 1)]; }

    // Refused with the message; the items and their count are unchanged.
    void ExpectRefused(const QString& message, uint8_t type = 1)
    {
        const TItems before = *items_;
        const int countBefore = count_;
        EXPECT_FALSE(Generate(type));
        EXPECT_EQ(count_, countBefore);
        // Compares the whole array, unused places included, so half-made rows beyond the count
        // would be noticed too.
        EXPECT_EQ(std::memcmp(&before, items_.get(), sizeof before), 0);
        ASSERT_FALSE(boxes_.Boxes().empty());
        EXPECT_TRUE(boxes_.LastBox().Text.startsWith(message)) << boxes_.LastBox().Text.toStdString();
    }

    TVoucherSettings settings_;
    std::unique_ptr<TItems> items_;
    int count_ = 0;
};

// These types return false without a message. That differs from a refusal, which shows one, and
// from types without VAT pairs, which return true.
TEST_F(VatRowsTest, OrdersAndDeliveryNotesGetNoVatRows)
{
    Add(100, 25);
    const TItems before = *items_;
    for (uint8_t type : {10, 11, 12, 13}) {
        EXPECT_FALSE(Generate(type)) << int(type);
        EXPECT_EQ(count_, 1);
    }
    EXPECT_EQ(std::memcmp(&before, items_.get(), sizeof before), 0);
    EXPECT_TRUE(boxes_.Boxes().empty());
}

// The two rows at 25 % are summed first: 400 x 25 % = 100. The 200 at 5 % gives a row of 10. Had
// the row that is not taxable been counted, the first amount would be 350.
TEST_F(VatRowsTest, OneVatRowPerRateOfAMovementCode)
{
    Add(100, 25);
    Add(300, 25);
    Add(200, 5);
    Add(50, 0);                                     // no VAT
    Add(1000, 25, kSale, kArticle, 0);              // not taxable
    ASSERT_TRUE(Generate());
    ASSERT_EQ(count_, 7);
    const TItemImage& full = Item(6);
    EXPECT_EQ(full.kod, kVat);
    EXPECT_EQ(full.afa, 25);
    EXPECT_DOUBLE_EQ(full.ertek, 100);
    EXPECT_EQ(full.tettip, kVatRowKind);
    EXPECT_EQ(full.menny, 0);
    EXPECT_EQ(full.egysegar, 0);
    EXPECT_EQ(QByteArray(full.ckod, 8), QByteArray("AFA     "));
    // Reads two neighbouring account fields of eight characters at once, so 16 characters show fk1
    // and fk2 of the VAT movement.
    EXPECT_EQ(QByteArray(full.fk1, 16), QByteArray("D40     C40     "));
    EXPECT_EQ(QByteArray(full.mozgasNev, 40).trimmed(), QByteArray("Mozgás 40"));
    const QByteArray vatName = QByteArray(Item(6).cikkNev, 40).trimmed();
    EXPECT_FALSE(vatName.isEmpty());
    EXPECT_EQ(QByteArray(full.szoveg, 40).trimmed(), vatName);
    EXPECT_EQ(QByteArray(full.me, 2), QByteArray("  "));
    EXPECT_EQ(Item(7).afa, 5);
    EXPECT_DOUBLE_EQ(Item(7).ertek, 10);
}

// One rate but three movement codes, so three rows: 25, 50 and 100, in the order in which the
// codes appear. Code 14 has no movement record in this set-up and still works here, since the rows
// are filled from the VAT code's record.
TEST_F(VatRowsTest, EachVatMovementCodeGetsItsOwnRows)
{
    Add(100, 25, kSale);
    Add(200, 25, kOtherSale);
    Add(400, 25, 14);
    ASSERT_TRUE(Generate());
    ASSERT_EQ(count_, 6);
    EXPECT_EQ(Item(4).kod, kVat);
    EXPECT_DOUBLE_EQ(Item(4).ertek, 25);
    EXPECT_EQ(Item(5).kod, kOtherVat);
    EXPECT_DOUBLE_EQ(Item(5).ertek, 50);
    EXPECT_EQ(Item(6).kod, kThirdVat);
    EXPECT_DOUBLE_EQ(Item(6).ertek, 100);
}

// 1000.02 x 25 % is 250.005, which a double cannot hold exactly, so the tolerance makes sure the
// half goes up to 250.01. Negative sums mirror the positive ones: -10.5 x 10 % = -1.05 becomes
// -1.1 at one decimal.
TEST_F(VatRowsTest, VatAmountsAreRoundedWithTheToleranceAwayFromZero)
{
    struct Case {
        double sum;
        uint8_t rate;
        int decimals;
        double vat;
    };
    for (const Case& c : {Case{1000.02, 25, 2, 250.01}, Case{-1000.02, 25, 2, -250.01}, Case{1000, 27, 0, 270},
                          Case{10.5, 10, 1, 1.1}, Case{-10.5, 10, 1, -1.1}}) {
        // Each case needs an empty voucher, because the VAT row of the case before would make the
        // next call refuse.
        ClearItems(*items_);
        count_ = 0;
        Add(c.sum, c.rate);
        ASSERT_TRUE(Generate(1, c.decimals));
        EXPECT_DOUBLE_EQ(Item(2).ertek, c.vat) << c.sum << " at " << int(c.rate);
    }
}

// For a home partner 1250 includes the VAT: 1250 x 25 / 125 = 250. For the EU partner the same
// amount is taken as net: 1250 x 25 % = 312.5.
TEST_F(VatRowsTest, AnAdvanceInvoiceTakesTheVatOutOfItsGrossAmountUnlessThePartnerIsAnEuPartner)
{
    struct Case {
        const char* partner;
        double vat;
    };
    for (const Case& c : {Case{kCustomer, 250}, Case{kEuPartner, 312.5}}) {
        ClearItems(*items_);
        count_ = 0;
        Add(1250, 25, kSale, kAdvanceArticle);
        ASSERT_TRUE(Generate(1, 2, false, c.partner));
        ASSERT_EQ(count_, 2);
        EXPECT_DOUBLE_EQ(Item(2).ertek, c.vat) << c.partner;
    }
}

// The order matters: an ordinary row before the advance row is accepted, one after it is not. In
// the accepted voucher both rows share rate and code, so one VAT row joins the two.
TEST_F(VatRowsTest, NoOtherRowMayFollowAnAdvanceRow)
{
    Add(100, 25);
    Add(1250, 25, kSale, kAdvanceArticle);
    ASSERT_TRUE(Generate());
    EXPECT_EQ(count_, 3);

    ClearItems(*items_);
    count_ = 0;
    Add(1250, 25, kSale, kAdvanceArticle);
    Add(100, 25);
    ExpectRefused(QStringLiteral("AZ ELÖLEGSZÁMLÁN NEM LEHET EGYÉB TÉTEL"));
}

TEST_F(VatRowsTest, VatRowsAreMadeOnlyOnce)
{
    Add(100, 25);
    ASSERT_TRUE(Generate());
    // The row made by the first call is still counted, and it is what the second call trips over.
    ExpectRefused(QStringLiteral("MÁR VAN ÁFASOR,ELÖBB TÖRÖLJE,UTÁNA ÚJRA KÉPEZHETI"));
}

TEST_F(VatRowsTest, AFullVoucherHasNoRoomForVatRows)
{
    // One row in the full voucher bears VAT, so a single further row is needed and there is no
    // place for it. With the rate 0 throughout, no VAT row would be asked for.
    for (int n = 0; n < kMaxItems; ++n)
        Add(1, n == 100 ? 25 : 0);
    ExpectRefused(QStringLiteral("Az ÁFA sorok képzéséhez törölni kell a tételekből"));
}

// Of 100, 60 % stays in the article's row. The other 40 moves to a split row with its VAT added:
// 40 x 1.25 = 50. Split rows come after the entered rows and before the VAT rows, hence places 3
// and 4.
TEST_F(VatRowsTest, APartlyDeductibleArticleIsSplitAndOnlyTheDeductiblePartBearsVat)
{
    settings_.reszado.append(TSysr::TReszado{QByteArray("GROUPED "), 1, kSplitCode, 60});
    TItemImage& source = Add(100, 25, kSale, "GROUPED");
    // Set just to see that the split row takes over the date of its source row.
    source.tdatum[0] = 7;
    Add(40, 25);
    ASSERT_TRUE(Generate());
    ASSERT_EQ(count_, 4);
    EXPECT_DOUBLE_EQ(Item(1).ertek, 60);
    const TItemImage& split = Item(3);
    EXPECT_EQ(split.kod, kSplitCode);
    EXPECT_EQ(QByteArray(split.fk1, 8), QByteArray("D12     "));
    EXPECT_DOUBLE_EQ(split.ertek, 50);  // 40 and the article's 25 % VAT
    // Kind 0 keeps the split row out of the VAT base. Its 50 already includes the VAT and would
    // otherwise be taxed again.
    EXPECT_EQ(split.tettip, 0);
    EXPECT_EQ(split.afa, 25);
    EXPECT_EQ(Unpacked(split.menny), 0);
    EXPECT_EQ(QByteArray(split.ckod, 8), QByteArray("GROUPED "));
    EXPECT_EQ(QByteArray(split.cikkNev, 40).trimmed(), QByteArray("Csoportos"));
    EXPECT_EQ(QByteArray(split.muszam, 12).trimmed(), QByteArray("MUNKA"));
    EXPECT_EQ(split.tdatum[0], 7);
    EXPECT_DOUBLE_EQ(Item(4).ertek, 25);  // (60 + 40) x 25 %
}

TEST_F(VatRowsTest, TheNonDeductiblePartOfATariffRatedArticleBearsTheTariffsRate)
{
    schema::VAMTAR_Record tariff{};
    // The tariff number is known in two forms: here as text turned into the 9-byte key that opens
    // the tariff record, further down as a double in the article's field. Both must name the same
    // number for the lookup to succeed.
    const QByteArray key = TariffKey(QStringLiteral("4802560000"));
    std::memcpy(&tariff, key.constData(), 9);
    tariff.vamafa = 25;
    Insert(man_.Vamtar(), tariff);
    schema::CTORZS_Record article{};
    SetText(article.ckod, "TARIFA");
    SetText(article.cnev, "Vámtarifás");
    article.afa = 5;  // the tariff's rate wins over the article's own byte
    const double number = 4802560000.0;
    // The field is a run of bytes, so the double is copied in byte by byte instead of being
    // assigned.
    std::memcpy(article.itj, &number, sizeof number);
    Insert(man_.Ctorzs(), article);
    settings_.reszado.append(TSysr::TReszado{QByteArray("TARIFA  "), 1, kSplitCode, 60});

    Add(100, 25, kSale, "TARIFA");
    ASSERT_TRUE(Generate());
    ASSERT_EQ(count_, 3);
    EXPECT_DOUBLE_EQ(Item(1).ertek, 60);
    // With the article's own 5 % this would be 40 x 1.05 = 42, so 50 shows that the tariff was
    // read.
    EXPECT_DOUBLE_EQ(Item(2).ertek, 50);  // 40 and 25 % of it
    EXPECT_DOUBLE_EQ(Item(3).ertek, 15);  // the VAT row on the deducted 60 only
}

// Here the message is no refusal. The split is given up as a whole, so the article's row keeps its
// full 100 and bears VAT of 25, and the call still returns true.
TEST_F(VatRowsTest, ASplitRowWithAMissingMovementCodeIsDroppedAndTheRestGoesOn)
{
    settings_.reszado.append(TSysr::TReszado{QByteArray("GROUPED "), 1, 999, 60});
    Add(100, 25, kSale, "GROUPED");
    ASSERT_TRUE(Generate());
    EXPECT_TRUE(boxes_.LastBox().Text.startsWith(QStringLiteral("Hiányzó ÁFA kontírozási kód")));
    ASSERT_EQ(count_, 2);
    EXPECT_DOUBLE_EQ(Item(1).ertek, 100);
    EXPECT_DOUBLE_EQ(Item(2).ertek, 25);
}

// 128 rows that each need a split row make 256, one more than a voucher holds. None of the amounts
// may have been cut to 60 % by the time the limit is noticed.
TEST_F(VatRowsTest, SplitRowsThatWouldPassTheRowLimitAreRefused)
{
    settings_.reszado.append(TSysr::TReszado{QByteArray("GROUPED "), 1, kSplitCode, 60});
    for (int n = 0; n < 128; ++n)
        Add(10, 25, kSale, "GROUPED");
    ExpectRefused(QStringLiteral("Egy bizonylaton legfeljebb 255 tétel lehet"));
}

// Eleven entered rows and eleven VAT rows make 22. The last row belongs to the rate 11, so its
// amount is 100 x 11 % = 11.
TEST_F(VatRowsTest, ElevenRatesFitInOneCodeAndATwelfthIsRefused)
{
    for (uint8_t rate = 1; rate <= 11; ++rate)
        Add(100, rate);
    ASSERT_TRUE(Generate());
    EXPECT_EQ(count_, 22);
    EXPECT_DOUBLE_EQ(Item(22).ertek, 11);

    ClearItems(*items_);
    count_ = 0;
    for (uint8_t rate = 1; rate <= 12; ++rate)
        Add(100, rate);
    ExpectRefused(QStringLiteral("Egy ÁFA mozgáskódon legfeljebb 11 különböző ÁFA kulcs lehet"));
}

TEST_F(VatRowsTest, AFourthVatMovementCodeIsRefusedRatherThanMixedIntoTheThird)
{
    Add(100, 25, kSale);
    Add(100, 25, kOtherSale);
    Add(100, 25, 14);
    // The fourth code has a pair and a VAT movement of its own, so the limit of three is the one
    // thing left to refuse the voucher.
    Add(100, 25, 15);
    ExpectRefused(QStringLiteral("Egy bizonylaton legfeljebb 3 különböző ÁFA mozgáskód lehet"));
}

TEST_F(VatRowsTest, MissingMasterRecordsRefuseTheVoucher)
{
    Add(100, 25, 16);  // its VAT code has no movement record
    ExpectRefused(QStringLiteral("Hiányzó ÁFA kontírozási kód"));

    settings_.afakod = QByteArray("NINCS   ");
    // The item with code 16 is still in place, yet the message is now about the VAT article, so
    // the article is looked up before the movement code.
    ExpectRefused(QStringLiteral("ÁFA-kód nincs a törzsben"));
}

// A taxable row at 25 % is present, so the result rests on the voucher type. The call counts as
// done, with nothing added.
TEST_F(VatRowsTest, TypesWithoutVatPairsGetNoVatRows)
{
    Add(100, 25);
    for (uint8_t type : {0, 9, 14}) {
        EXPECT_TRUE(Generate(type)) << int(type);
        EXPECT_EQ(count_, 1);
    }
}

TEST_F(VatRowsTest, ReverseChargeArticlesOfSupplierInvoicesTakeTheReverseChargeCode)
{
    settings_.kompar = {{QStringLiteral("FORDIT"), 27}};
    // The code for voucher type 2. The article is matched through its group FORDIT, and its row
    // changes from code 10's sale code to this one.
    settings_.kompkont2 = kReverseCharge;
    Add(100, 25, kSale, "GROUPED");
    Add(200, 25, kSale);
    ASSERT_TRUE(GenerateVatRows(*items_, man_.Mozgas(), man_.Ctorzs(), man_.Vamtar(), man_.Ugyfel(), Header(2), count_, 2, true,
                                settings_));
    EXPECT_EQ(Item(1).kod, kReverseCharge);
    EXPECT_EQ(Item(1).afa, 25);  // the rate stays
    EXPECT_EQ(QByteArray(Item(1).fk1, 8), QByteArray("D13     "));
    EXPECT_EQ(Item(2).kod, kSale);
    ASSERT_EQ(count_, 4);
    // The code is exchanged before the VAT rows are worked out, so the two items no longer share a
    // VAT code and get a row each: 100 x 25 % and 200 x 25 %.
    EXPECT_EQ(Item(3).kod, kOtherVat);  // the reverse-charge code's VAT code
    EXPECT_DOUBLE_EQ(Item(3).ertek, 25);
    EXPECT_EQ(Item(4).kod, kVat);
    EXPECT_DOUBLE_EQ(Item(4).ertek, 50);
}

TEST_F(VatRowsTest, WithoutTheFlagOrOnACustomerInvoiceTheCodesStay)
{
    settings_.kompar = {{QStringLiteral("FORDIT"), 27}};
    // Both codes are set, so an unchanged item is due to the flag or to the voucher type and not
    // to an empty setting.
    settings_.kompkont2 = settings_.kompkont8 = kReverseCharge;
    Add(100, 25, kSale, "GROUPED");
    ASSERT_TRUE(GenerateVatRows(*items_, man_.Mozgas(), man_.Ctorzs(), man_.Vamtar(), man_.Ugyfel(), Header(2), count_, 2, false,
                                settings_));
    EXPECT_EQ(Item(1).kod, kSale);
    // Drops the VAT row of the first call by lowering the count; otherwise the second call would
    // refuse because VAT rows exist.
    count_ = 1;
    ASSERT_TRUE(GenerateVatRows(*items_, man_.Mozgas(), man_.Ctorzs(), man_.Vamtar(), man_.Ugyfel(), Header(1), count_, 2, true,
                                settings_));
    EXPECT_EQ(Item(1).kod, kSale);
}

TEST_F(VatRowsTest, ASupplierRowWithAMissingMovementCodeIsToldAndTheRowsGoOn)
{
    Add(100, 25, 999);
    Add(200, 25, kOtherSale);
    ASSERT_TRUE(GenerateVatRows(*items_, man_.Mozgas(), man_.Ctorzs(), man_.Vamtar(), man_.Ugyfel(), Header(2), count_, 2, true,
                                settings_));
    ASSERT_FALSE(boxes_.Boxes().empty());
    EXPECT_EQ(boxes_.Boxes().front().Text, QStringLiteral("A mozgáskód hiányzik a törzsből (999)"));
    EXPECT_EQ(QByteArray(Item(2).fk1, 8), QByteArray("D11     "));
    // Code 999 has no pair and falls back to the first pair's VAT code, while code 11 has its own.
    // That makes two VAT rows after the two entered ones.
    EXPECT_EQ(count_, 4);
}

// The code is looked up by article code or by group: BRUTTO is listed itself, GROUPED through
// FORDIT. An entry of 0 counts as not found, as do an unlisted article and one with no record.
TEST_F(VatRowsTest, TheArticleCodeOrItsGroupGivesTheReverseChargeCode)
{
    settings_.kompar = {{QStringLiteral("BRUTTO"), 5}, {QStringLiteral("FORDIT"), 27}, {QStringLiteral("ELOLEG"), 0}};
    struct Case {
        const char* article;
        bool found;
        uint8_t code;
    };
    for (const Case& c : {Case{"BRUTTO  ", true, 5}, Case{"GROUPED ", true, 27}, Case{"ELOLEG  ", false, 99},
                          Case{"CIKK1   ", false, 99}, Case{"NINCS   ", false, 99}}) {
        // A value that no entry uses, so it shows that the output is left untouched when nothing
        // is found.
        uint8_t code = 99;
        EXPECT_EQ(GetArticleKomparCode(man_.Ctorzs(), c.article, code, settings_), c.found) << c.article;
        EXPECT_EQ(code, c.code) << c.article;
    }
}

TEST_F(VatRowsTest, TheGrossPriceRules)
{
    settings_.grossArticles = {QByteArray("BRUTTO  "), QByteArray("CIKK1   ")};
    settings_.tckod = QByteArray("CIKK1   ");
    struct Case {
        const char* article;
        const char* partner;
        int btip;
        int kind;
        bool nlofkv;
        bool gross;
    };
    // An advance article is gross for a known home partner and kind 2; another kind, an EU partner
    // or an unknown partner makes it net. A listed article is gross too, except the one named in
    // tckod, although it is on the list.
    for (const Case& c : {Case{"ELOLEG  ", kCustomer, 1, 2, false, true},
                          Case{"ELOLEG  ", kCustomer, 1, 3, false, false},
                          Case{"ELOLEG  ", kEuPartner, 1, 2, false, false},
                          Case{"ELOLEG  ", "NINCS ", 1, 2, false, false},
                          Case{"BRUTTO  ", kCustomer, 1, 2, false, true},
                          Case{"CIKK1   ", kCustomer, 1, 2, false, false},  // the tckod article
                          Case{"GROUPED ", kCustomer, 2, 2, true, false},
                          Case{"BRUTTO  ", kCustomer, 2, 2, true, true}}) {
        settings_.nlofkv = c.nlofkv;
        EXPECT_EQ(IsGrossPriceArticle(c.article, man_.Ctorzs(), c.partner, man_.Ugyfel(), c.btip, c.kind, kSale,
                                      settings_),
                  c.gross)
            << c.article << " " << c.partner << " " << c.btip << "/" << c.kind;
    }
    // A supplier's article of record type 5 includes VAT only with nlofkv.
    settings_.grossArticles.clear();
    for (bool nlofkv : {false, true}) {
        settings_.nlofkv = nlofkv;
        EXPECT_EQ(IsGrossPriceArticle("BRUTTO  ", man_.Ctorzs(), kCustomer, man_.Ugyfel(), 2, 2, kSale, settings_),
                  nlofkv);
        // On type 1 the record type does not help, whatever the switch says.
        EXPECT_FALSE(IsGrossPriceArticle("BRUTTO  ", man_.Ctorzs(), kCustomer, man_.Ugyfel(), 1, 2, kSale, settings_));
    }
}

TEST_F(VatRowsTest, VatMovementCodesOfThePairTable)
{
    const TSysr::TKindPairs& pairs = settings_.kindPairs[0];
    EXPECT_EQ(VatMovementCodeOf(pairs, kOtherSale), kOtherVat);
    EXPECT_EQ(VatMovementCodeOf(pairs, 777), kVat);  // unpaired: the first pair's
    EXPECT_TRUE(IsVatMovementCode(pairs, kOtherVat));
    EXPECT_FALSE(IsVatMovementCode(pairs, kSale));
    // Unused places of the pair list hold zeros, so a plain search for 0 would find one and take
    // it for a VAT code.
    EXPECT_FALSE(IsVatMovementCode(pairs, 0));  // an unused pair is no VAT code
}

TEST_F(VatRowsTest, TheVatCodeOfAVoucherTypeIsTheSecondNumberOfTheMovementCodesPair)
{
    // Type 2 is at index 1, and its second pair is replaced. The same movement code then gives 41
    // for type 1 and 42 for type 2.
    settings_.kindPairs[1][1] = {kOtherSale, kThirdVat};  // type 2 pairs it otherwise
    const struct {
        int btip;
        uint16_t kod, vatCode;
    } cases[] = {
        {1, kSale, kVat},           {1, kOtherSale, kOtherVat}, {2, kOtherSale, kThirdVat},
        {8, 777, kVat},  // unpaired: the first pair's
        {0, kSale, 0},   {9, kSale, 0}, {12, kSale, 0},  // types without a list
    };
    for (const auto& c : cases)
        EXPECT_EQ(VatMovementCodeOf(settings_, c.btip, c.kod), c.vatCode) << c.btip << "/" << c.kod;
    // The rate is no part of the pair: a 27 % code is not looked up as 27.
    EXPECT_EQ(VatMovementCodeOf(settings_, 1, 27), kVat);
}

// Old texts are put in first, so the blanks prove that fields are cleared when the record is not
// found and do not keep the accounts of an earlier code.
TEST_F(VatRowsTest, AMissingMovementCodeBlanksNameAccountsAndText)
{
    TItemImage& item = Add(100, 25);
    item.kod = 999;
    SetText(item.mozgasNev, "régi");
    SetText(item.fk1, "311");
    EXPECT_FALSE(FillRowFromMovementCode(man_.Mozgas(), item));
    EXPECT_EQ(QByteArray(item.mozgasNev, 40), QByteArray(40, ' '));
    // 32 characters cover the four account fields of eight that follow one another from fk1 on.
    EXPECT_EQ(QByteArray(item.fk1, 32), QByteArray(32, ' '));
    EXPECT_EQ(QByteArray(item.szoveg, 40), QByteArray(40, ' '));

    item.kod = kVat;
    EXPECT_TRUE(FillRowFromMovementCode(man_.Mozgas(), item));
    EXPECT_EQ(QByteArray(item.mozgasNev, 40).trimmed(), QByteArray("Mozgás 40"));
    EXPECT_EQ(QByteArray(item.fk1, 8), QByteArray("D40     "));
}

TEST_F(VatRowsTest, ImportedVatRowsTakeTheFirstRowsCurrencyAndTheLastJobNumber)
{
    // Decimals depend on the currency: two for EUR, none for others. The foreign VAT 100.01 x 25 %
    // = 25.0025 is thus rounded to 25.
    settings_.vatDecimals = [](const QByteArray& currency) { return currency == "EUR" ? 2 : 0; };
    struct Case {
        const char* currency;
        bool keepJob;
        const char* job;
        double foreign;
    };
    for (const Case& c : {Case{"EUR", true, "UTOLSO", 25}, Case{"HUF", false, "", 0},
                          Case{"   ", false, "", 0}}) {
        ClearItems(*items_);
        count_ = 0;
        settings_.wafamuszam = c.keepJob;
        TItemImage& first = Add(39000, 25);
        SetText(first.deviza, c.currency);
        first.devertek = 100.01;  // 25.0025 before rounding
        // Rate 0 keeps this row out of the VAT, so the amount stays 39000 x 25 % = 9750. It is
        // there to be the last row, whose job number the VAT row takes when wafamuszam is on.
        TItemImage& last = Add(1, 0);
        SetText(last.muszam, "UTOLSO");
        ASSERT_TRUE(GenerateImportVatRows(*items_, man_.Mozgas(), man_.Ctorzs(), man_.Vamtar(), 0, count_, Header(1),
                                          man_.Ugyfel(), settings_));
        ASSERT_EQ(count_, 3);
        const TItemImage& vat = Item(3);
        EXPECT_DOUBLE_EQ(vat.ertek, 9750);
        // HUF as the first row's currency is written as blanks in the VAT row, just like no
        // currency, and the foreign amount is then 0.
        const QByteArray currency = QByteArray(c.currency) == "HUF" ? QByteArray("   ") : QByteArray(c.currency);
        EXPECT_EQ(QByteArray(vat.deviza, 3), currency) << c.currency;
        EXPECT_EQ(QByteArray(vat.muszam, 12), QByteArray(c.job).leftJustified(12, ' ')) << c.currency;
        EXPECT_DOUBLE_EQ(vat.devertek, c.foreign) << c.currency;
    }
}

} // namespace
