// The cost of goods sold by serial number: which serials balance and how
// their latest issue and receipt pair, the check list, the sorts of the
// list, and its posting as "EL" vouchers with the serials marked, so that
// a second posting finds nothing.
#include "app/costofgoods/rules/ChargeElabe.h"

#include "app/costs/TKltg.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TSysr.h"
#include "base/settings/TParamIni.h"
#include "base/sheet/TF1Book6.h"
#include "engine/btrcall.h"
#include "schema/records/BIZMIN.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/UTKALK.h"
#include "tests/app/vouchers/VoucherFixture.h"
#include "tests/kit/OtherWorkstation.h"
#include "tests/kit/TestRecords.h"

#include <cstring>

namespace {

using namespace costofgoods;
using namespace vouchertest;
using vouchers::SetText;

// The fixture's voucher settings, for another workstation.
struct TFixtureSettings : VoucherTest {
    using VoucherTest::Settings;
};

constexpr uint16_t kSale = 20;      // the issues' movement code, with a unit
constexpr uint16_t kUnpriced = 21;  // an issue code no unit names
// Direction of a serial row. Move also derives the voucher type from it, 1 for kOut and 2 for kIn,
// which is why references read "1-K3-..." for issues and "2-B4-..." for receipts.
constexpr uint8_t kOut = 1;
constexpr uint8_t kIn = 2;

// Another workstation posts serial S1 of CIKK01 from a sheet of its own.
const bool kOtherWorkstationPosts = otherworkstation::Register("serial-posted", [] {
    // No fixture is set up for this function, so it sets the dates and the partner itself before
    // it posts.
    TPrfStdDates::Today3 = Date3{7, 3, 15};
    TPrfStdDates::Today = PackedDate{20, 7, 3, 15};
    Sysr().ugyf = QByteArray(kPlainPartner);
    TMessageBoxAnswerer boxes;
    TTopMan man;
    TF1Book6 book;
    book.SetText(kFirstChargeRow, kChargeArticle, QStringLiteral("CIKK01"));
    book.SetText(kFirstChargeRow, kChargeSerial, QStringLiteral("S1"));
    book.SetNumber(kFirstChargeRow, kChargeCode, kSale);
    book.SetNumber(kFirstChargeRow, kChargeValue, 100);
    const TElabePosting posting =
        PostChargeItems(man, TFixtureSettings::Settings(), ChargeItems(book, man).items, PackedDate{20, 7, 3, 31});
    // The exit value tells the calling test whether exactly one voucher was made: 0 for yes, 1 for
    // anything else.
    return posting.numbers.size() == 1 ? 0 : 1;
});

// Fixture with the tables, articles and post-calculation unit that pairing and posting need. Tests
// fill it from two sides: Move writes serial records for collecting and pairing, Row writes sheet
// lines for posting. A test of the whole path uses both, with the same serial in each.
class ChargeElabeTest : public VoucherTest {
protected:
    void SetUp() override
    {
        VoucherTest::SetUp();
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("MUSZAM.BDT"), QStringLiteral("UTKALK.BDT"), QStringLiteral("BIZKAP.BDT"),
                             QStringLiteral("SZALIT.BDT"), QStringLiteral("ONKLTG.BDT"), QStringLiteral("EXTEND.BDT"),
                             QStringLiteral("SPECAR.BDT"), QStringLiteral("KONTENER.BDT"), QStringLiteral("STRFEJ.BDT"),
                             QStringLiteral("STRTET.BDT"), QStringLiteral("STRTER.BDT")});
        installation_.WriteFile(installation_.CompanyDir() + QStringLiteral("PARAM.INI"), "x=1\r\n");
        AddTenArticles();
        // An article with a stock of 0, used to have a voucher refused for lack of stock.
        AddStockedArticle("URES", 0);
        // Both cost issue codes are made valid. Each record is read by its key, the two bytes of
        // the code, and then written back, so its other fields stay as they were.
        for (const uint16_t code : {kIssue, kSecondIssue}) {
            schema::MOZGAS_Record movement{};
            uint8_t key[255] = {};
            std::memcpy(key, &code, sizeof code);
            ASSERT_TRUE(man_.Mozgas()->btrv(engine::op::kGetEqual, &movement, 0, key));
            movement.ervenyes = 1;
            ASSERT_TRUE(man_.Mozgas()->btrv(engine::op::kUpdate, &movement, 0, key));
        }
        // The general unit: a sale of any article posts its cost on kIssue.
        auto unit = Zero<schema::UTKALK_Record>();
        SetText(unit.nev, "egység");
        SetText(unit.cikk, "");
        SetText(unit.mszam, "");
        // The unit names kSale and no other code. An issue with kUnpriced therefore finds no unit
        // and does not count as a sale.
        unit.kiad = kSale;
        unit.node = ' ';
        unit.agkltg = kIssue;
        InsertRecord(man_.Utkalk(), unit);
        // The partner is global state, so it is kept here and put back in TearDown for the tests
        // that follow.
        savedPartner_ = Sysr().ugyf;
        Sysr().ugyf = QByteArray(kPlainPartner);
    }
    // Undoes this fixture's own part first and the base fixture's last, the reverse of SetUp.
    void TearDown() override
    {
        Sysr().ugyf = savedPartner_;
        FreeParamIni();
        VoucherTest::TearDown();
    }

    // One receipt or issue of a serial. The fields after "serial" have defaults, so a test gives
    // values only as far as it needs, in the order declared.
    struct TMove {
        const char* voucher;
        int day;  // of March 2007
        uint8_t direction;
        const char* serial;
        double amount = 0;
        float quantity = 1;
        uint16_t code = kSale;
        const char* warehouse = kWarehouse;
        const char* article = "CIKK01";
    };
    // An item of its own voucher and the serial row that names it.
    void Move(const TMove& m, bool withItem = true)
    {
        auto item = Zero<schema::BIZTET_Record>();
        // Voucher type and direction must agree, so the type is derived here and cannot be given
        // separately.
        item.btip = m.direction == kOut ? 1 : 2;
        SetText(item.bszam, m.voucher);
        // The voucher date has three bytes, with the year as 7; tdatum and kdatum carry the
        // century 20 in a fourth byte in front.
        const uint8_t date[3] = {7, 3, uint8_t(m.day)};
        std::memcpy(item.bdatum, date, 3);
        item.sor = 1;
        item.tdatum[0] = 20;
        std::memcpy(item.tdatum + 1, date, 3);
        std::memcpy(item.kdatum, item.tdatum, 4);
        SetText(item.ugyf, kCustomer);
        item.kod = m.code;
        SetText(item.ckod, m.article);
        SetText(item.me, "db");
        SetText(item.muszam, "");
        item.menny = m.quantity;
        item.ertek = m.amount;
        item.stat = 1;
        // Without the item the serial row points at nothing, which is the case the collection must
        // refuse.
        if (withItem)
            InsertRecord(man_.Biztet(), item);
        auto serial = Zero<schema::BIZMIN_Record>();
        // Both records start with the same voucher key: type 1 byte, number 8, date 3, together
        // 12. Copying it ties the serial row to its item; the line number is set separately to
        // match.
        std::memcpy(&serial, &item, 12);
        serial.sor = 1;
        SetText(serial.charge, m.serial);
        serial.irany = m.direction;
        SetText(serial.ckod, m.article);
        SetText(serial.raktar, m.warehouse);
        serial.sarzstip = 1;
        InsertRecord(man_.Bizmin(), serial);
    }
    TSerials Collect()
    {
        return CollectSerials(man_, [](const QByteArray&) { return false; });
    }
    // Collects the serials anew and pairs them with a cost engine of its own, which needs the
    // table manager before it is used. Serials that cannot be listed add to "messages".
    std::vector<TChargeRow> Rows(QStringList& messages)
    {
        costs::TKltg engine;
        engine.SetTopMan(&man_);
        return ChargeRows(Collect(), man_, engine, messages);
    }
    // A listed row as the list writes it.
    void Row(int row, const char* article, const char* serial, double value, double code = kSale)
    {
        // Only the four cells that posting reads are written: article, serial, movement code and
        // value.
        book_.SetText(row, kChargeArticle, QString::fromLatin1(article));
        book_.SetText(row, kChargeSerial, QString::fromLatin1(serial));
        book_.SetNumber(row, kChargeCode, code);
        book_.SetNumber(row, kChargeValue, value);
    }
    // Reads the sheet again at each call, so a second call meets the marks set by the first. Tests
    // that need older items call PostChargeItems themselves.
    TElabePosting Post(const vouchers::TVoucherSettings& settings = Settings())
    {
        return PostChargeItems(man_, settings, ChargeItems(book_, man_).items, kDay);
    }
    // Number of items on a posted voucher, or -1 if there is none with this number. The day is
    // part of the key, so only vouchers posted on kDay are found.
    int ItemsOf(const char* number)
    {
        THeader key = vouchers::ZeroHeader();
        key.btip = 0;
        SetText(key.bszam, number);
        std::memcpy(key.bdatum, kDay3, 3);
        THeader header{};
        uint8_t buffer[255] = {};
        // The leading bytes of a header are the key image itself, so a header with type, number
        // and date filled in serves as the search key.
        std::memcpy(buffer, &key, vouchers::kVoucherKeyLength);
        return man_.Bizfej()->btrv(engine::op::kGetEqual, &header, 0, buffer) ? RowCount(header) : -1;
    }
    // The posted marks of the serial's rows, in key order.
    std::vector<int> Marks(const char* serial)
    {
        // Key 1 orders the rows by serial. The search starts at the first row not below the given
        // serial and stops at the first row of another one. An unknown serial gives an empty list.
        std::vector<int> marks;
        uint8_t key[255] = {};
        // The start of the key buffer is treated as a 15-character field, so that SetText fills it
        // just as it fills the serial field of a record.
        SetText(reinterpret_cast<char(&)[15]>(key), serial);
        schema::BIZMIN_Record row{};
        for (bool on = man_.Bizmin()->btrv(engine::op::kGetGreaterOrEqual, &row, 1, key);
             on && QByteArray(row.charge, 15).trimmed() == serial;
             on = man_.Bizmin()->btrv(engine::op::kGetNext, &row, 1, key))
            marks.push_back(row.elabe);
        return marks;
    }

    // The posting day twice: with the century for PostChargeItems and in three bytes for the
    // voucher key. The two must stay the same day, or ItemsOf finds nothing.
    static constexpr PackedDate kDay{20, 7, 3, 31};
    static constexpr uint8_t kDay3[3] = {7, 3, 31};
    TF1Book6 book_;
    QByteArray savedPartner_;
};

TEST_F(ChargeElabeTest, BalancedSerialsPairTheirLatestIssueWithTheirLatestReceipt)
{
    // Two receipts, one issue: not listed, checked with 1 and 2.
    Move({"B1", 1, kIn, "S1", 100});
    Move({"B2", 2, kIn, "S1", 100});
    Move({"K1", 3, kOut, "S1", 150});
    // Received and issued twice: the later pair.
    Move({"B3", 1, kIn, "S2", 100});
    Move({"K2", 2, kOut, "S2", 150});
    Move({"B4", 3, kIn, "S2", 120});
    // Two receipts and two issues balance. K3 of day 4 is paired with B4 of day 3, so the row
    // shows 200 against 120, not 150 against 100.
    Move({"K3", 4, kOut, "S2", 200});
    // An issue without a post-calculation unit does not count: one issue fewer.
    Move({"B5", 1, kIn, "S3", 100});
    // With this issue left out S3 counts 0 issues and 1 receipt, and so it appears among the
    // unbalanced serials.
    Move({"K4", 2, kOut, "S3", 150, 1, kUnpriced});
    // A receipt of quantity 0 gives its whole value; otherwise it is scaled.
    Move({"B6", 1, kIn, "S4", 80, 0});
    Move({"K5", 2, kOut, "S4", 90});
    Move({"B7", 1, kIn, "S5", 300, 2});
    // One piece is issued from a receipt of two worth 300, so its purchase value is 300 / 2 * 1 =
    // 150.
    Move({"K6", 2, kOut, "S5", 180});
    // The last issue and receipt in different warehouses: a message, no row.
    Move({"B8", 1, kIn, "S6", 100});
    // Here the counts balance, one each, so S6 is missing from the unbalanced list as well; the
    // message is the only trace of it.
    Move({"K7", 2, kOut, "S6", 150, 1, kSale, kPlainPartner});

    QStringList messages;
    const std::vector<TChargeRow> rows = Rows(messages);
    const struct {
        const char* serial;
        const char* issue;
        const char* receipt;
        double sales;
        double purchase;
    } listed[] = {
        {"S2", "1-K3-2007.03.04", "2-B4-2007.03.03", 200, 120},
        {"S4", "1-K5-2007.03.02", "2-B6-2007.03.01", 90, 80},
        {"S5", "1-K6-2007.03.02", "2-B7-2007.03.01", 180, 150},
    };
    // Must be an ASSERT: the loop below uses the index of a row in "listed" and would run past its
    // end if there were more rows.
    ASSERT_EQ(rows.size(), std::size(listed));
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(listed[i].serial);
        EXPECT_EQ(rows[i].serial, QString::fromLatin1(listed[i].serial));
        EXPECT_EQ(rows[i].article, QStringLiteral("CIKK01"));
        EXPECT_EQ(rows[i].issueVoucher, QString::fromLatin1(listed[i].issue));
        EXPECT_EQ(rows[i].receiptVoucher, QString::fromLatin1(listed[i].receipt));
        EXPECT_DOUBLE_EQ(rows[i].issueAmount, listed[i].sales);
        EXPECT_DOUBLE_EQ(rows[i].purchaseValue, listed[i].purchase);
        EXPECT_EQ(rows[i].code, kSale);
    }
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("A S6 gyári számhoz tartozó utolsó kiadás és beszerzés raktára")))
        << messages[0].toStdString();
    EXPECT_TRUE(messages[0].endsWith(QStringLiteral("(Kiadás: VEVO02 Bevétel: RAKT01)")));

    // Kept in a variable because UnbalancedSerials returns pointers to the records, which must
    // outlive the loop that reads them.
    const TSerials serials = Collect();
    std::vector<std::tuple<QString, int, int>> unbalanced;
    for (const TSerialRecord* record : UnbalancedSerials(serials))
        unbalanced.emplace_back(FromCp1250(record->serial).trimmed(), record->issues, record->receipts);
    // Serial, issues, receipts. S1 has one issue against two receipts.
    EXPECT_EQ(unbalanced, (std::vector<std::tuple<QString, int, int>>{{QStringLiteral("S1"), 1, 2},
                                                                      {QStringLiteral("S3"), 0, 1}}));
}

TEST_F(ChargeElabeTest, ASerialRowWithoutItsItemStopsTheCollectionWithItsVoucher)
{
    // The false leaves out the item, so only the serial row is stored. The message names its
    // voucher by type, number, date and line: 2, B1, 2007.03.01 and 1.
    Move({"B1", 1, kIn, "S1", 100}, false);
    try {
        Collect();
        FAIL() << "no error";
    } catch (const EBorvikaException& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Nem található bizonylat tétel (2 - B1 - 2007.03.01 - 1)"));
    }
}

TEST_F(ChargeElabeTest, SortingNeedsAListWithoutPageFeedAndTheColumn)
{
    try {
        CheckNotPaginated(true);
        FAIL() << "no error";
    } catch (const EBorvikaException& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("A bekapcsolt lapdobás miatt a művelet nem hajtható végre"));
    }
    EXPECT_NO_THROW(CheckNotPaginated(false));
    const double values[] = {30, 10, 20};
    for (int i = 0; i < 3; ++i)
        Row(kFirstChargeRow + i, "CIKK01", "S", values[i]);
    // A positive key sorts upwards by that column, a negative one downwards. The cases share one
    // sheet: the last key lies beyond the last column and must leave the order of the second case,
    // 30, 20, 10.
    const struct {
        int key;
        std::vector<double> order;
    } cases[] = {{kChargeValue, {10, 20, 30}}, {-kChargeValue, {30, 20, 10}}, {kChargeMargin + 1, {30, 20, 10}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        SortChargeSheet(book_, c.key);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(book_.Number(kFirstChargeRow + i, kChargeValue), c.order[size_t(i)]);
    }
}

TEST_F(ChargeElabeTest, Rows503GiveThreeVouchersAndARowWithoutValueNoItem)
{
    int row = kFirstChargeRow;
    for (int i = 0; i < 503; ++i, ++row) {
        // The articles go round CIKK01 to CIKK10: row 0 and row 10 both get CIKK01.
        const QByteArray article = "CIKK" + QByteArray::number(i % 10 + 1).rightJustified(2, '0');
        Row(row, article.constData(), QByteArray("N" + QByteArray::number(i)).constData(), 100 + i);
    }
    // Neither of the last two rows may give an item, one for its value of 0, the other for a
    // movement code without a unit.
    Row(row++, "CIKK01", "NULLA", 0);
    Row(row, "CIKK01", "NINCS", 50, kUnpriced);
    const TElabePosting posting = Post();
    ASSERT_TRUE(posting.failure.isEmpty()) << posting.failure.toStdString();
    EXPECT_EQ(posting.numbers,
              (QStringList{QStringLiteral("EL000001"), QStringLiteral("EL000002"), QStringLiteral("EL000003")}));
    // A voucher takes 251 items at most: 251 + 251 + 1 = 503, so the two extra rows are not among
    // them.
    EXPECT_EQ(ItemsOf("EL000001"), 251);
    EXPECT_EQ(ItemsOf("EL000002"), 251);
    EXPECT_EQ(ItemsOf("EL000003"), 1);
}

TEST_F(ChargeElabeTest, AMovementCodeOutOfRangeStopsAtItsRow)
{
    // The nearest values outside the range of a 16-bit code, which runs from 0 to 65535.
    for (const double code : {-1.0, 65536.0}) {
        SCOPED_TRACE(code);
        // The sheet belongs to the fixture and still holds the rows of the case before.
        book_.ClearRange(1, 1, 20, 20, 3);
        Row(kFirstChargeRow, "CIKK01", "A", 100);
        Row(kFirstChargeRow + 1, "CIKK02", "B", 100, code);
        Row(kFirstChargeRow + 2, "CIKK03", "C", 100);
        const TChargeItems items = ChargeItems(book_, man_);
        EXPECT_FALSE(items.failure.isEmpty());
        // Reading stops at the faulty row: the item before it is kept, and the valid row after it
        // is not reached.
        ASSERT_EQ(items.items.size(), 1u);
        // Article codes are handed on padded with spaces to 8 characters.
        EXPECT_EQ(items.items[0].item.article, QByteArray("CIKK01  "));
    }
}

TEST_F(ChargeElabeTest, PostedSerialsAreMarkedSoASecondPostingAndAListBuiltAgainFindNothing)
{
    Move({"B1", 1, kIn, "S1", 100});
    Move({"K1", 2, kOut, "S1", 150});
    QStringList messages;
    ASSERT_EQ(Rows(messages).size(), 1u);
    // The sheet row is written by hand, but with the serial of the records above, so posting has
    // rows to mark.
    Row(kFirstChargeRow, "CIKK01", "S1", 100);
    const TElabePosting first = Post();
    ASSERT_TRUE(first.failure.isEmpty()) << first.failure.toStdString();
    EXPECT_EQ(first.numbers, QStringList{QStringLiteral("EL000001")});
    // Both rows of the serial are marked, the receipt as well as the issue.
    EXPECT_EQ(Marks("S1"), (std::vector<int>{1, 1}));
    EXPECT_TRUE(ChargeItems(book_, man_).items.empty()) << "the sheet row of a posted serial is passed over";
    EXPECT_TRUE(Post().numbers.isEmpty());
    EXPECT_EQ(ItemsOf("EL000002"), -1);
    // Marked rows are left out already when serials are collected, so a list built again has
    // nothing to pair.
    EXPECT_TRUE(Collect().empty());
}

TEST_F(ChargeElabeTest, ASerialAnotherWorkstationPostedAfterTheSheetWasReadIsPassedOverAndNamed)
{
    Move({"B1", 1, kIn, "S1", 100});
    Move({"K1", 2, kOut, "S1", 150});
    Row(kFirstChargeRow, "CIKK01", "S1", 100);
    // The items are read while S1 is still open and kept over the other workstation's posting, so
    // they are out of date when they are posted below.
    const std::vector<TChargeItem> items = ChargeItems(book_, man_).items;
    ASSERT_EQ(items.size(), 1u);
    ASSERT_EQ(otherworkstation::Run("serial-posted"), 0);

    const TElabePosting posting = PostChargeItems(man_, Settings(), items, kDay);
    EXPECT_TRUE(posting.failure.isEmpty()) << posting.failure.toStdString();
    // The mark is looked at again during posting, not only when the sheet is read. A serial found
    // posted is no failure: it gives no voucher and is reported in passedOver.
    EXPECT_TRUE(posting.numbers.isEmpty());
    // EL000001 is the other workstation's voucher for the same day, so a second posting of S1
    // would have shown up as EL000002.
    EXPECT_EQ(ItemsOf("EL000002"), -1) << "S1 posted once";
    EXPECT_EQ(posting.passedOver.Items(), QStringList{QStringLiteral("S1")});
}

TEST_F(ChargeElabeTest, ARefusedVoucherLeavesTheStoreAsBeforeItAndMarksNothingOfIt)
{
    Move({"B1", 1, kIn, "S1", 100, 1, kSale, kWarehouse, "URES"});
    Move({"K1", 2, kOut, "S1", 150, 1, kSale, kWarehouse, "URES"});
    Row(kFirstChargeRow, "URES", "S1", 100);
    auto settings = Settings();
    // URES has no stock: the minus-stock stop refuses its voucher.
    settings.minKeszl = settings.minStop = true;
    // Taken after the records are in place and before posting, so the comparison covers whatever
    // the refused voucher might have left behind.
    const TStoreCopy before = CopyOfStore();
    const TElabePosting posting = Post(settings);
    EXPECT_FALSE(posting.failure.isEmpty());
    EXPECT_TRUE(posting.numbers.isEmpty());
    EXPECT_EQ(CopyOfStore(), before);

    // The vouchers before a refused one stay, with their serials marked.
    Move({"B2", 1, kIn, "S2", 100});
    Move({"K2", 2, kOut, "S2", 150});
    int row = kFirstChargeRow;
    // 250 rows here and the one of S2 make 251, a full first voucher. The URES row is the 252nd,
    // so it falls on a second voucher, and only that one is refused.
    for (int i = 0; i < 250; ++i)
        Row(row++, "CIKK02", QByteArray("N" + QByteArray::number(i)).constData(), 10);
    Row(row++, "CIKK01", "S2", 10);
    Row(row, "URES", "S1", 100);
    const TElabePosting partly = Post(settings);
    EXPECT_FALSE(partly.failure.isEmpty());
    // The failure is reported together with the number of the voucher that was posted before it.
    EXPECT_EQ(partly.numbers, QStringList{QStringLiteral("EL000001")});
    EXPECT_EQ(Marks("S2"), (std::vector<int>{1, 1}));
    // Marks are tied to the voucher: S1 of the refused one stays unmarked and can be posted later.
    EXPECT_EQ(Marks("S1"), (std::vector<int>{0, 0}));
}

} // namespace
