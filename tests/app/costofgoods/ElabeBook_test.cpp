// The posting of the cost of goods sold from a listing book: the book
// completed with earlier postings (and completed again without taking them
// off twice), the "EL" vouchers of at most 251 items, the flags of the
// listed issue vouchers, a refused voucher that leaves the store as it was,
// and the rows and vouchers another workstation posted after the book was
// loaded passed over and named.
#include "app/costofgoods/rules/ElabeBook.h"

#include "app/vouchers/VoucherImage.h"
#include "base/core/CodePage.h"
#include "base/core/TSysr.h"
#include "base/helpers/VoucherTexts.h"
#include "base/sheet/TF1Book6.h"
#include "engine/btrcall.h"
#include "schema/records/MOZGAS.h"
#include "tests/app/vouchers/VoucherFixture.h"
#include "tests/kit/OtherWorkstation.h"

#include <cstring>

namespace {

using namespace costofgoods;
using namespace vouchertest;

// The fixture's voucher settings and invoice, for another workstation.
struct TFixture : VoucherTest {
    using VoucherTest::Invoice;
    using VoucherTest::Settings;
};

constexpr PackedDate kPostingDay{20, 7, 3, 20};
const QString kIssueVoucher = QStringLiteral("1-SZ1     -2007.03.10");  // as BizIdText writes it

struct TBookRow {
    const char* article;
    double value;
};

// A listing book of rows on kIssue whose second sheet lists the invoice SZ1.
void ListingBook(TF1Book6& book, const std::vector<TBookRow>& rows)
{
    book.SetNumSheets(2);
    book.SetSheet(1);
    int row = kFirstBookRow;
    for (const TBookRow& r : rows) {
        book.SetText(row, kColArticle, QString::fromLatin1(r.article));
        book.SetNumber(row, kColValue, r.value);
        book.SetNumber(row, kColQuantity, 1);
        book.SetNumber(row, kColPostingCode, kIssue);
        ++row;
    }
    book.SetSheet(2);
    book.SetText(kFirstBookRow, 2, kIssueVoucher);
    book.SetSheet(1);
}

// What the posting window takes from a book it loads: the book completed,
// its items and its issue vouchers not posted yet.
struct TLoadedBook {
    std::vector<TElabeItem> items;
    QStringList issueVouchers;
};
TLoadedBook LoadBook(TF1Book6& book, TTopMan& man)
{
    CompleteElabeBook(book, man, kPostingDay, [](const QString&) {});
    book.SetSheet(2);
    const QStringList ids = UnpostedIssueVouchers(man, ListedIssueVouchers(book));
    book.SetSheet(1);
    return {ElabeItems(book, man), ids};
}

// Another workstation posts a book of its own: the same rows, or rows that
// overlap in CIKK01.
int PostOnOtherWorkstation(const std::vector<TBookRow>& rows)
{
    TPrfStdDates::Today3 = Date3{7, 3, 15};
    TPrfStdDates::Today = PackedDate{20, 7, 3, 15};
    Sysr().ugyf = QByteArray(kPlainPartner);
    TMessageBoxAnswerer boxes;
    TTopMan man;
    TF1Book6 book;
    ListingBook(book, rows);
    const TLoadedBook loaded = LoadBook(book, man);
    const TElabePosting posting =
        PostElabeItems(man, TFixture::Settings(), loaded.items, kPostingDay, loaded.issueVouchers);
    return posting.numbers.size() == 1 && posting.passedOver.IsEmpty() ? 0 : 1;
}

const std::vector<TBookRow> kSameBook = {{"CIKK01", 300}, {"CIKK03", 200}};
const bool kOtherWorkstationPostsTheBook =
    otherworkstation::Register("same-book", [] { return PostOnOtherWorkstation(kSameBook); });
const bool kOtherWorkstationPostsAnOverlappingBook = otherworkstation::Register(
    "overlapping-book", [] { return PostOnOtherWorkstation({{"CIKK01", 300}, {"CIKK02", 100}}); });

class ElabeBookTest : public VoucherTest {
protected:
    void SetUp() override
    {
        VoucherTest::SetUp();
        CreateCompanyTables(installation_, QStringLiteral("07"), {QStringLiteral("MUSZAM.BDT")});
        AddTenArticles();
        // The posting takes only valid movement codes.
        for (const uint16_t code : {kIssue, kSecondIssue}) {
            schema::MOZGAS_Record movement{};
            uint8_t key[255] = {};
            std::memcpy(key, &code, sizeof code);
            ASSERT_TRUE(man_.Mozgas()->btrv(engine::op::kGetEqual, &movement, 0, key));
            movement.ervenyes = 1;
            ASSERT_TRUE(man_.Mozgas()->btrv(engine::op::kUpdate, &movement, 0, key));
        }
        savedPartner_ = Sysr().ugyf;
        Sysr().ugyf = QByteArray(kPlainPartner);
        book_.SetNumSheets(2);
        book_.SetSheet(1);
    }
    void TearDown() override
    {
        Sysr().ugyf = savedPartner_;
        VoucherTest::TearDown();
    }

    // A row of the listing's first sheet.
    void Row(int row, const char* article, double value, double quantity, uint16_t code, const char* job = "")
    {
        book_.SetText(row, kColArticle, QString::fromLatin1(article));
        book_.SetText(row, kColJob, QString::fromLatin1(job));
        book_.SetNumber(row, kColValue, value);
        book_.SetNumber(row, kColQuantity, quantity);
        book_.SetNumber(row, kColPostingCode, code);
    }
    // The stored header of an "EL" voucher of the posting day.
    bool Voucher(const char* number, THeader& header)
    {
        THeader key = vouchers::ZeroHeader();
        key.btip = 0;
        vouchers::SetText(key.bszam, number);
        std::memcpy(key.bdatum, kDay3, 3);
        uint8_t buffer[255] = {};
        std::memcpy(buffer, &key, vouchers::kVoucherKeyLength);
        return man_.Bizfej()->btrv(engine::op::kGetEqual, &header, 0, buffer);
    }
    TElabePosting Post(const vouchers::TVoucherSettings& settings, const QStringList& ids = {})
    {
        return PostElabeItems(man_, settings, ElabeItems(book_, man_), kDay, ids);
    }

    static constexpr PackedDate kDay = kPostingDay;
    static constexpr uint8_t kDay3[3] = {7, 3, 20};
    TF1Book6 book_;
    QByteArray savedPartner_;
};

TEST_F(ElabeBookTest, RowsBecomeVouchersOfAtMost251ItemsNumberedInTheSeries)
{
    int row = kFirstBookRow;
    for (int i = 0; i < 252; ++i, ++row) {
        const QByteArray article = "CIKK" + QByteArray::number(i % 10 + 1).rightJustified(2, '0');
        Row(row, article.constData(), 100 + i, 1, kIssue);
        book_.SetFormula(row, kColLeft, QStringLiteral("E%1").arg(row));
    }
    // Passed over: a value left that rounds to 0, no movement code, an unknown article.
    Row(row, "CIKK01", 0.4, 1, kIssue);
    book_.SetFormula(row, kColLeft, QStringLiteral("E%1").arg(row));
    ++row;
    Row(row, "CIKK01", 500, 1, 0);
    book_.SetFormula(row, kColLeft, QStringLiteral("E%1").arg(row));
    ++row;
    Row(row, "NINCS", 500, 1, kIssue);
    book_.SetFormula(row, kColLeft, QStringLiteral("E%1").arg(row));
    book_.Recalc();
    EXPECT_EQ(ElabeItems(book_, man_).size(), 252u);

    const TElabePosting posting = Post(Settings());
    ASSERT_TRUE(posting.failure.isEmpty()) << posting.failure.toStdString();
    EXPECT_EQ(posting.numbers, (QStringList{QStringLiteral("EL000001"), QStringLiteral("EL000002")}));
    const struct {
        const char* number;
        int items;
    } cases[] = {{"EL000001", 251}, {"EL000002", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        THeader header{};
        ASSERT_TRUE(Voucher(c.number, header));
        EXPECT_EQ(header.tetdb, c.items);
        EXPECT_EQ(RowCount(header), c.items);
        EXPECT_EQ(QByteArray(header.ugyf, 6), QByteArray("VEVO02"));
    }
}

TEST_F(ElabeBookTest, CompletingTakesEarlierPostingsOffOnceAndKeepsTheListedQuantity)
{
    Row(kFirstBookRow, "CIKK01", 1000, 10, kIssue);
    book_.SetNumSheets(2);
    CompleteElabeBook(book_, man_, kDay, [](const QString&) {});
    EXPECT_EQ(book_.Number(kFirstBookRow, kColListed), 10);
    EXPECT_EQ(book_.Number(kFirstBookRow, kColLeft), 1000) << "nothing posted yet";
    EXPECT_EQ(book_.Formula(kFirstBookRow, kColLeft), QStringLiteral("E8-J8"));

    // Half of it posted; completing again, as a saved and loaded book is, posts only the rest.
    book_.SetFormula(kFirstBookRow, kColLeft, QStringLiteral("E8-600"));
    book_.SetNumber(kFirstBookRow, kColQuantity, 4);
    book_.Recalc();
    ASSERT_TRUE(Post(Settings()).failure.isEmpty());
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        CompleteElabeBook(book_, man_, kDay, [](const QString&) {});
        EXPECT_EQ(book_.Number(kFirstBookRow, kColPosted), 400);
        EXPECT_EQ(book_.Number(kFirstBookRow, kColQuantity), 6) << "10 listed less 4 posted, once";
        EXPECT_EQ(book_.Number(kFirstBookRow, kColLeft), 600);
    }
    const PackedDate dayBefore{20, 7, 3, 19};
    CompleteElabeBook(book_, man_, dayBefore, [](const QString&) {});
    EXPECT_EQ(book_.Number(kFirstBookRow, kColPosted), 0) << "a posting after the day does not count";
    EXPECT_EQ(book_.Number(kFirstBookRow, kColQuantity), 10);
}

TEST_F(ElabeBookTest, TheListedIssueVouchersAreFlaggedWithThePosting)
{
    TItems items{};
    THeader invoice = Invoice("SZ1", {{1000, 1}}, items);
    vouchers::TTetelSave saver(Settings());
    saver.BindTables(&man_);
    ASSERT_TRUE(SaveNew(saver, invoice, items, 1));
    Row(kFirstBookRow, "CIKK01", 300, 1, kIssue);
    book_.SetFormula(kFirstBookRow, kColLeft, QStringLiteral("E8"));
    book_.Recalc();
    book_.SetSheet(2);
    book_.SetText(kFirstBookRow, 2, BizIdText(&invoice, u'b'));
    book_.SetText(kFirstBookRow + 1, 2, QStringLiteral("1-NINCS-2007.03.10"));
    const QStringList ids = ListedIssueVouchers(book_);
    ASSERT_EQ(ids.size(), 2);
    book_.SetSheet(1);
    ASSERT_TRUE(Post(Settings(), ids).failure.isEmpty());
    EXPECT_EQ(Stored(invoice).fejjel & kElabePostedFlag, kElabePostedFlag);
}

TEST_F(ElabeBookTest, ARefusedVoucherLeavesTheStoreAsItWasAndFlagsNothing)
{
    TItems items{};
    THeader invoice = Invoice("SZ1", {{1000, 1}}, items);
    vouchers::TTetelSave saver(Settings());
    saver.BindTables(&man_);
    ASSERT_TRUE(SaveNew(saver, invoice, items, 1));
    int row = kFirstBookRow;
    for (int i = 0; i < 251; ++i, ++row) {
        Row(row, "CIKK01", 10, 1, kIssue);
        book_.SetFormula(row, kColLeft, QStringLiteral("E%1").arg(row));
    }
    // The second voucher would take CIKK1 below nothing: the minus-stock stop refuses it.
    // On the second code, since the invoice's own row on kIssue would count as posted.
    Row(row, kArticle, 10, 5000, kSecondIssue);
    book_.SetFormula(row, kColLeft, QStringLiteral("E%1").arg(row));
    book_.Recalc();
    auto settings = Settings();
    settings.minKeszl = settings.minStop = true;
    const TStoreCopy before = CopyOfStore();
    const TElabePosting posting = Post(settings, {BizIdText(&invoice, u'b')});
    EXPECT_FALSE(posting.failure.isEmpty());
    EXPECT_TRUE(posting.numbers.isEmpty());
    EXPECT_EQ(CopyOfStore(), before);
    THeader header{};
    EXPECT_FALSE(Voucher("EL000001", header)) << "the first voucher went with the second";
}

// The book loaded here, then posted by another workstation before this one
// posts it: what that one posted is passed over and named, its cost posted
// once; a row it did not post is posted here.
struct TWorkstationCase {
    const char* name;
    const char* task;
    QStringList passedOver;
    int items;  // of this run's voucher, -1 when it saves none
};

class ElabeBookWorkstationsTest : public ElabeBookTest, public ::testing::WithParamInterface<TWorkstationCase> {};

TEST_P(ElabeBookWorkstationsTest, WhatAnotherWorkstationPostedAfterTheBookWasLoadedIsPassedOverAndNamed)
{
    const TWorkstationCase& c = GetParam();
    TItems items{};
    THeader invoice = Invoice("SZ1", {{1000, 1}}, items);
    vouchers::TTetelSave saver(Settings());
    saver.BindTables(&man_);
    ASSERT_TRUE(SaveNew(saver, invoice, items, 1));
    ASSERT_EQ(BizIdText(&invoice, u'b'), kIssueVoucher);
    ListingBook(book_, kSameBook);
    const TLoadedBook loaded = LoadBook(book_, man_);
    ASSERT_EQ(loaded.items.size(), 2u);
    ASSERT_EQ(loaded.issueVouchers, QStringList{kIssueVoucher});
    ASSERT_EQ(otherworkstation::Run(c.task), 0);

    const TElabePosting posting = PostElabeItems(man_, Settings(), loaded.items, kDay, loaded.issueVouchers);
    EXPECT_TRUE(posting.failure.isEmpty()) << posting.failure.toStdString();
    EXPECT_EQ(posting.passedOver.Items(), c.passedOver);
    EXPECT_EQ(posting.numbers.size(), c.items < 0 ? 0u : 1u);
    THeader header{};
    EXPECT_EQ(Voucher("EL000002", header) ? int(header.tetdb) : -1, c.items);
    EXPECT_EQ(SumPostedElabe(man_.Biztet(), "CIKK01  ", kIssue, QString(), kDay).value, 300) << "posted once";
    EXPECT_EQ(SumPostedElabe(man_.Biztet(), "CIKK03  ", kIssue, QString(), kDay).value, 200);
    EXPECT_EQ(Stored(invoice).fejjel & kElabePostedFlag, kElabePostedFlag);
}

INSTANTIATE_TEST_SUITE_P(
    Postings, ElabeBookWorkstationsTest,
    ::testing::Values(
        TWorkstationCase{"SameBook", "same-book", {QStringLiteral("CIKK01"), QStringLiteral("CIKK03"), kIssueVoucher}, -1},
        // CIKK03 is this book's own.
        TWorkstationCase{"OverlappingBook", "overlapping-book", {QStringLiteral("CIKK01"), kIssueVoucher}, 1}),
    [](const ::testing::TestParamInfo<TWorkstationCase>& info) { return std::string(info.param.name); });

} // namespace
