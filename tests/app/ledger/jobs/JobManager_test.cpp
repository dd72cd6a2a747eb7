// The job-number manager's rules over vouchers stored as the voucher save
// leaves them: which vouchers a job number or a mask loads, which items
// count, the roles, and the sums of the balance, article and production
// pages.
#include "app/ledger/jobs/JobManager.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "tests/app/ledger/jobs/JobManagerFixture.h"
#include "tests/kit/TestRecords.h"

#include <QFile>
#include <QTemporaryDir>

#include <cmath>

namespace {

using namespace ledger::jobs;

// Records are inserted through the fixture's helpers, and LoadJobVouchers turns a job choice into
// a set of voucher keys. Most of the calculations then take both that set and the choice again,
// because a loaded voucher can also hold items of other jobs. Void vouchers and items without a
// header are still in the loaded set and drop out in the calculations. The last test reads
// movement variants from plain files and needs no stored records.
std::set<QByteArray> JobManagerNumbers(const std::set<TVoucherKey>& keys)
{
    std::set<QByteArray> numbers;
    // Byte 0 of a key is the voucher type, bytes 1 to 8 are the blank-padded number, and the date
    // follows. Type and date are dropped here, so two vouchers sharing a number would count as one
    // in the result.
    for (const TVoucherKey& key : keys)
        numbers.insert(key.mid(1, 8).trimmed());
    return numbers;
}

TEST_F(JobManagerTest, TheVouchersOfAJobNumberOrAMask)
{
    AddVoucher(1, "IN1", {{.job = "A1"}});
    AddVoucher(1, "IN2", {{.job = "A2"}, {.job = "B1"}});
    // One item inside the period is enough to load the voucher. With the period ending on the 30th
    // the second item brings LATE in; ending on the 29th, both items lie outside and LATE is gone.
    AddVoucher(1, "LATE", {{.job = "A1", .day = 31}, {.job = "A1", .day = 30}});
    // Posted before the period, fulfilled in it.
    AddVoucher(1, "EARLY", {{.job = "A1", .fulfilmentDay = 5}});
    AddVoucher(1, "TDAT", {{.job = "A1", .fulfilmentDay = 31}});
    // The quote and the percent sign would change the meaning of a filter text if they were pasted
    // in unescaped, so this number has to come back in list mode and in mask mode alike.
    AddVoucher(1, "QUOTE", {{.job = "O'HARA%"}});
    // An empty choice has to give an empty set, in list mode and in mask mode, and not the
    // vouchers of every job.
    const struct {
        const char* name;
        TJobChoice choice;
        std::set<QByteArray> numbers;
    } cases[] = {
        {"one job number by posting date", Choice("A1"), {"IN1", "LATE", "EARLY", "TDAT"}},
        {"nothing chosen", Choice(""), {}},
        {"nothing chosen in mask mode", Choice("", true), {}},
        {"a mask code", Choice("A*", true), {"IN1", "IN2", "LATE", "EARLY", "TDAT"}},
        {"a quote and a percent sign are plain characters", Choice("O'HARA%", true), {"QUOTE"}},
        {"a quote in list mode", Choice("O'HARA%"), {"QUOTE"}},
        {"a job number no item carries", Choice("C1"), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(JobManagerNumbers(LoadJobVouchers(man_, c.choice)), c.numbers);
    }
    // The period's ends are kept on both bases; the fulfilment date decides on its basis.
    TJobChoice narrow = Choice("A1");
    // The four bytes are century, year, month and day, so this is 6 March 2007.
    narrow.from = PackedDate{20, 7, 3, 6};
    narrow.to = PackedDate{20, 7, 3, 30};
    EXPECT_EQ(JobManagerNumbers(LoadJobVouchers(man_, narrow)), (std::set<QByteArray>{"IN1", "LATE", "EARLY", "TDAT"}));
    narrow.to = PackedDate{20, 7, 3, 29};
    EXPECT_EQ(JobManagerNumbers(LoadJobVouchers(man_, narrow)), (std::set<QByteArray>{"IN1", "EARLY", "TDAT"}));
    // On the fulfilment basis EARLY (day 5) and TDAT (day 31) fall outside 6 to 29 March. LATE
    // returns although both its posting days are past the end, because its fulfilment date is
    // inside.
    narrow.byFulfilment = true;
    EXPECT_EQ(JobManagerNumbers(LoadJobVouchers(man_, narrow)), (std::set<QByteArray>{"IN1", "LATE"}));
    // A mask without a wildcard has to select the same vouchers as the plain job number.
    narrow.byMask = true;
    EXPECT_EQ(JobManagerNumbers(LoadJobVouchers(man_, narrow)), (std::set<QByteArray>{"IN1", "LATE"}));
}

TEST_F(JobManagerTest, NoLimitOnTheNumberOfVouchers)
{
    // More vouchers than the old limit of 100 000, each with one item on the job.
    constexpr int kVouchers = 100'001;
    BeginTransaction();
    // The fields that stay the same are filled once, and the loop changes just the voucher number.
    // No header is written, as loading finds vouchers through their items.
    auto row = Zero<schema::BIZTET_Record>();
    row.btip = 1;
    row.bdatum[0] = 7;
    row.bdatum[1] = 3;
    row.bdatum[2] = 10;
    row.sor = 1;
    Put(row.muszam, 12, "A1");
    const uint8_t posted[4] = {20, 7, 3, 10};
    std::memcpy(row.kdatum, posted, 4);
    for (int i = 0; i < kVouchers; ++i) {
        // Padding with zeros gives exactly the 8 bytes copied below and keeps the keys distinct: 0
        // becomes 00000000 and 100000 becomes 00100000.
        const QByteArray number = QByteArray::number(i).rightJustified(8, '0');
        std::memcpy(row.bszam, number.constData(), 8);
        uint8_t key[255] = {};
        // Btrieve treats the data length as a value a call may change, so it is set again before
        // each insert.
        man_.Biztet()->DataLen = sizeof row;
        ASSERT_TRUE(man_.Biztet()->btrv(engine::op::kInsert, &row, 0, key));
    }
    EndTransaction();
    // The result holds one key per voucher, so its size must equal the number of rows. The mask
    // load is checked separately, so that neither mode can cut the list short.
    EXPECT_EQ(LoadJobVouchers(man_, Choice("A1")).size(), size_t(kVouchers));
    EXPECT_EQ(LoadJobVouchers(man_, Choice("A*", true)).size(), size_t(kVouchers));
}

// In a mask code a question mark is replaced by the job's own character, while a star stays a
// star. Jobs that differ just under a star therefore fall together into one code.
TEST_F(JobManagerTest, MaskCodesAreTheDistinctFitsWithTheNamesOfJobNumbers)
{
    AddJob("A1", "Elso");
    AddJob("A2", "Masodik");
    AddJob("B1", "Harmadik");
    AddJob("AB1", "Negyedik");
    // The codes are compared as a vector, so their order counts too. For *1, AB1 does not fit
    // because its second character is B, while A1 and B1 both reduce to *1, which has no name
    // since no such job is stored.
    const struct {
        const char* mask;
        std::vector<std::pair<QByteArray, QString>> codes;
    } cases[] = {
        {"A?", {{JobCode("A1"), "Elso"}, {JobCode("A2"), "Masodik"}}}, // AB1 differs at its blank
        {"?B1", {{JobCode("AB1"), "Negyedik"}}},
        {"*1", {{JobCode("*1"), ""}}}, // A1 and B1 give one code, itself no job number
        {"C?", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask);
        EXPECT_EQ(MaskJobCodes(man_, QString::fromLatin1(c.mask)), c.codes);
    }
}

TEST_F(JobManagerTest, TheVoucherRowsLeaveOutVoidVouchersAndOnlyTheCurrentJobsItemsCount)
{
    AddAccount("511", 1);
    AddAccount("454", 1);
    // This voucher carries items of two jobs, so it shows whether the item filter works as well as
    // the voucher filter.
    const TVoucherKey both = AddVoucher(2, "BOTH", {{.job = "A1", .amount = 100}, {.job = "B1", .amount = 40}});
    AddVoucher(2, "VOID", {{.job = "A1", .amount = 70}}, 0);
    // An item whose header is missing.
    AddItemRow(VoucherKeyOf("\x02NOHEAD  \x07\x03\x0a"), 1, {.job = "A1", .amount = 5});
    // Loading looks at the items and not at the header, so the void voucher and the one without a
    // header are both in the set. The calls below have to leave them out.
    const auto vouchers = LoadJobVouchers(man_, Choice("A1"));
    EXPECT_EQ(JobManagerNumbers(vouchers), (std::set<QByteArray>{"BOTH", "VOID", "NOHEAD"}));

    const auto rows = VoucherRows(man_, vouchers, {}, QStringList());
    ASSERT_EQ(rows.size(), 1u);
    // The displayed id is made of type, trimmed number and date, with two digits for each part of
    // the date.
    EXPECT_EQ(rows[0].id, QStringLiteral("2-BOTH-07.03.10"));
    EXPECT_EQ(rows[0].partner, QStringLiteral("V00001"));
    EXPECT_EQ(rows[0].key, both);

    std::vector<double> amounts;
    // The choice filters the items once more. Without it B1's 40 would be added to A1's 100, since
    // both belong to the loaded voucher BOTH.
    ForSelectedItems(man_, vouchers, Choice("A1"),
                     [&](const schema::BIZFEJ_Record&, const schema::BIZTET_Record& item) { amounts.push_back(item.ertek); });
    EXPECT_EQ(amounts, std::vector<double>{100}) << "only A1's item of the voucher, nothing of the void one";
    amounts.clear();
    // The mask *1 fits A1 and B1, so both items of BOTH arrive, in item order. The 70 of the void
    // voucher and the 5 without a header stay out here as well.
    ForSelectedItems(man_, LoadJobVouchers(man_, Choice("*1", true)), Choice("*1", true),
                     [&](const schema::BIZFEJ_Record&, const schema::BIZTET_Record& item) { amounts.push_back(item.ertek); });
    EXPECT_EQ(amounts, (std::vector<double>{100, 40})) << "a mask takes every item that fits it";
}

TEST_F(JobManagerTest, TheRoleOfAVoucher)
{
    TRoleSettings settings;
    settings.revenuePrefix = "91";
    settings.subcontractPrefix = "52";
    settings.bankAccounts = {"3841", "3842"};
    // The callback decides by the article code alone and ignores its two numbers, so ELOLEG1 is an
    // advance whatever the voucher type.
    settings.isAdvance = [](int, const QByteArray& article, int) { return article.startsWith("ELOLEG"); };
    const auto item = [](const char* fk1, const char* fk2, const char* article = "") {
        auto row = Zero<schema::BIZTET_Record>();
        Put(row.fk1, 8, fk1);
        Put(row.fk2, 8, fk2);
        Put(row.ckod, 8, article);
        return row;
    };
    // The side that decides depends on the type. Types 1 and 7 give 18 when the credit account
    // begins with 91, and types 2 and 8 give 19 when the debit begins with 52. For type 3 the bank
    // account stands on the debit and for type 4 on the credit, and an advance article then gives
    // 16 or 17 instead of 21. Types 10, 12 and 13 get their line without needing an item, and what
    // fits no rule gets 22.
    const struct {
        uint8_t type;
        std::optional<schema::BIZTET_Record> first;
        int line;
    } cases[] = {
        {1, item("311", "911"), 18},  {7, item("311", "911"), 18},  {1, item("311", "466"), 22},
        {1, std::nullopt, 22},        {2, item("521", "454"), 19},  {8, item("521", "454"), 19},
        {2, item("811", "454"), 22},  {3, item("384", "311", "ELOLEG1"), 16}, {4, item("454", "384", "ELOLEG1"), 17},
        {3, item("384", "311"), 21},  {4, item("454", "3842"), 21}, {3, item("311", "466"), 22},
        {10, std::nullopt, 15},       {12, item("", ""), 20},       {13, std::nullopt, 20},
        {5, item("311", "911"), 22},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << int(c.type) << " line " << c.line);
        auto header = Zero<schema::BIZFEJ_Record>();
        header.btip = c.type;
        // A voucher without a first item is passed as a null pointer, which has to be accepted:
        // type 1 then gives 22.
        EXPECT_EQ(VoucherRoleLine(header, c.first ? &*c.first : nullptr, settings), c.line);
    }
    // Unset prefixes name no role.
    auto header = Zero<schema::BIZFEJ_Record>();
    header.btip = 1;
    const auto first = item("311", "911");
    // Every text starts with an empty prefix, so an unset prefix has to be skipped. Otherwise
    // account 911 would give 18 here.
    EXPECT_EQ(VoucherRoleLine(header, &first, {}), 22);
}

// A negative amount is moved to the other side with its sign turned, instead of lowering its own
// side. The items name no job, and Choice("A1") finds them through the fixture's default.
TEST_F(JobManagerTest, TheBalanceTurnsNegativeAmountsAndFollowsTheAdmittedTypes)
{
    AddVoucher(2, "POS", {{.fk1 = "511", .fk2 = "454", .amount = 100}});
    // The -30 becomes 30 on the credit of 511 and 30 on the debit of 454. With POS and PLAN, 511
    // then has a debit of 100 + 1000 = 1100 and a credit of 30.
    AddVoucher(2, "NEG", {{.fk1 = "511", .fk2 = "454", .amount = -30}});
    AddVoucher(14, "PLAN", {{.fk1 = "511", .fk2 = "", .amount = 1000}});
    AddVoucher(2, "ONESIDE", {{.fk1 = "", .fk2 = "466", .amount = 7}});
    const auto vouchers = LoadJobVouchers(man_, Choice("A1"));
    const struct {
        const char* name;
        std::function<bool(int)> include;
        double debit511, credit511, debit454, credit454;
    } cases[] = {
        {"every type", [](int) { return true; }, 1100, 30, 30, 100},
        {"no planning vouchers", [](int type) { return type != 14; }, 100, 30, 30, 100},
        {"planning vouchers alone", [](int type) { return type == 14; }, 1000, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The map is not const because operator[] adds a zero entry for a missing account. The
        // case with planning vouchers alone needs this, as 454 does not occur there.
        auto accounts = AccountBalances(man_, vouchers, Choice("A1"), c.include);
        EXPECT_DOUBLE_EQ(accounts[JobCode("511").left(8)].debit, c.debit511);
        EXPECT_DOUBLE_EQ(accounts[JobCode("511").left(8)].credit, c.credit511);
        EXPECT_DOUBLE_EQ(accounts[JobCode("454").left(8)].debit, c.debit454);
        EXPECT_DOUBLE_EQ(accounts[JobCode("454").left(8)].credit, c.credit454);
    }
    // An empty filter function has to admit the items without being called, since calling an empty
    // std::function throws.
    const auto accounts = AccountBalances(man_, vouchers, Choice("A1"), {});
    EXPECT_FALSE(accounts.count(QByteArray(8, ' '))) << "a blank side names no account";
    EXPECT_DOUBLE_EQ(accounts.at(JobCode("466").left(8)).credit, 7);
}

// Adds the movement codes and articles that the stock calculations look up. A movement's second
// value is its stock direction: 1 in, -1 out, 0 none. Kinds 5 and 6 are the products and services
// that count, and the K articles stand for kinds that must be left out.
class JobManagerPanesTest : public JobManagerTest {
protected:
    void SetUp() override
    {
        JobManagerTest::SetUp();
        AddMovement(2, 1);   // purchase: in
        AddMovement(1, -1);  // sale: out
        AddMovement(50, 1);  // production in
        AddMovement(60, 0);  // no stock movement
        AddArticle("P", 5);
        AddArticle("S", 6);
        for (uint8_t kind : {0, 1, 2, 7, 9})
            AddArticle(("K" + std::to_string(kind)).c_str(), kind);
        // The kind alone would let this article count. Its stock factor of 0 is what excludes it.
        AddArticle("NOSTOCK", 5, 0);
    }
    // The calculations get an item's value through this function, so a caller can choose what is
    // summed. Here it is the item's own amount.
    std::function<double(const schema::BIZTET_Record&)> value_ = [](const schema::BIZTET_Record& item) {
        return item.ertek;
    };
};

TEST_F(JobManagerPanesTest, ArticlesCountInAndOutByStockFactorAndDirection)
{
    AddVoucher(2, "BUY", {{.article = "P", .movement = 2, .quantity = 5, .amount = 500},
                          {.article = "S", .movement = 2, .quantity = 1, .amount = 80}});
    // Just the first item may count. The others fail on one condition each: movement 60 has
    // direction 0, movement 77 has no record, NOSTOCK has stock factor 0, and MISSING has no
    // article record.
    AddVoucher(1, "SELL", {{.article = "P", .movement = 1, .quantity = 2, .amount = 300},
                           {.article = "P", .movement = 60, .quantity = 9, .amount = 9},
                           {.article = "P", .movement = 77, .quantity = 9, .amount = 9},
                           {.article = "NOSTOCK", .movement = 1, .quantity = 9, .amount = 9},
                           {.article = "MISSING", .movement = 1, .quantity = 9, .amount = 9}});
    // The temporary strings live until the end of the whole call, so the character pointers are
    // valid while AddVoucher works.
    for (uint8_t kind : {0, 1, 2, 7, 9})
        AddVoucher(2, ("KIND" + std::to_string(kind)).c_str(),
                   {{.article = ("K" + std::to_string(kind)).c_str(), .movement = 2, .quantity = 1, .amount = 1}});
    const auto vouchers = LoadJobVouchers(man_, Choice("A1"));
    const auto articles = ArticleMovements(man_, vouchers, Choice("A1"), value_);
    ASSERT_EQ(articles.size(), 2u) << "only products and services with a stock movement";
    const TArticleMoves& p = articles.at(JobCode("P").left(8));
    EXPECT_DOUBLE_EQ(p.inQuantity, 5);
    EXPECT_DOUBLE_EQ(p.inValue, 500);
    EXPECT_DOUBLE_EQ(p.outQuantity, 2);
    EXPECT_DOUBLE_EQ(p.outValue, 300);
    EXPECT_DOUBLE_EQ(articles.at(JobCode("S").left(8)).inQuantity, 1);

    TMovementGroups groups{{2, 1}, {1, 4}};
    // Keys are pairs of an article code and a group number. The loop below checks that the
    // production sums apply the same article filter as the in and out sums.
    const auto production = ProductionSummary(man_, vouchers, Choice("A1"), groups, {0, 0, 0}, value_);
    for (const auto& [key, sums] : production)
        EXPECT_TRUE(key.first.startsWith('P') || key.first.startsWith('S')) << key.first.constData();
}

// A storno is booked under the movement code of the item it reverses, whatever code it carries
// itself. With its own code 2, the -2 would lower the incoming 5 to 3 and leave the outgoing 2
// standing.
TEST_F(JobManagerPanesTest, AStornoItemTakesTheReversedItemsCodeAndIsLeftOutWithoutOne)
{
    const TVoucherKey sale = AddVoucher(1, "SELL", {{.article = "P", .movement = 1, .quantity = 2, .amount = 300}});
    // The storno's own code says "in", the reversed item "out".
    AddStorno("STORNO", sale, {{.article = "P", .movement = 2, .quantity = -2, .amount = -300}});
    // The voucher this storno names does not exist; the purchase before it
    // must not lend it its code.
    AddVoucher(2, "BUY", {{.article = "P", .movement = 2, .quantity = 5, .amount = 500}});
    // If this item were counted under its own code or under the preceding purchase's, the incoming
    // quantity would be 5 + 7 = 12.
    AddStorno("LOST", VoucherKeyOf("\x01GONE    \x07\x03\x01"),
              {{.article = "P", .movement = 2, .quantity = 7, .amount = 700}});
    const auto vouchers = LoadJobVouchers(man_, Choice("A1"));
    const auto articles = ArticleMovements(man_, vouchers, Choice("A1"), value_);
    const TArticleMoves& p = articles.at(JobCode("P").left(8));
    EXPECT_DOUBLE_EQ(p.inQuantity, 5) << "only the purchase; the lost storno is left out";
    EXPECT_DOUBLE_EQ(p.outQuantity, 0) << "sale 2 and its storno -2";
    EXPECT_DOUBLE_EQ(p.outValue, 0);

    const auto production = ProductionSummary(man_, vouchers, Choice("A1"), {{1, 4}, {2, 1}}, {0, 0, 0}, value_);
    EXPECT_DOUBLE_EQ(production.at({JobCode("P").left(8), 1}).quantity, 5);
    // Sums that cancel out keep their entry: at() would throw if the pair were missing.
    EXPECT_DOUBLE_EQ(production.at({JobCode("P").left(8), 4}).quantity, 0);
}

TEST_F(JobManagerPanesTest, ProductionGroupsTakeTheirSignsAndPriceTypes)
{
    AddPrices("P", {1, 10.5f, 3});
    AddVoucher(2, "BUY", {{.article = "P", .movement = 2, .quantity = 3, .amount = 40}});
    AddVoucher(1, "SELL", {{.article = "P", .movement = 1, .quantity = 2, .amount = 50}});
    AddVoucher(1, "MADE", {{.article = "S", .movement = 50, .quantity = 4, .amount = 20}});
    const auto vouchers = LoadJobVouchers(man_, Choice("A1"));
    // Maps a movement code to its group: purchase to 1, production to 2 and sale to 4. The three
    // price types belong to groups 1 to 3 in that order, so group 4 has none.
    const TMovementGroups groups{{2, 1}, {50, 2}, {1, 4}};
    // Special price 2 of P is 10.5, so 3 pieces give 31.5 in place of the voucher's 40. S has no
    // price record and gives 0. Price type 8 must also give 0 and not read past the end of the
    // price array.
    const struct {
        const char* name;
        TGroupPriceTypes prices;
        double inValue, productionValue;
    } cases[] = {
        {"voucher values", {0, 0, 0}, 40, -20},
        {"special price 2 on purchase; no SPECAR record gives 0", {2, 1, 0}, 31.5, 0},
        {"price types beyond the record", {8, 8, 8}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto summary = ProductionSummary(man_, vouchers, Choice("A1"), groups, c.prices, value_);
        EXPECT_DOUBLE_EQ(summary.at({JobCode("P").left(8), 1}).quantity, 3);
        EXPECT_DOUBLE_EQ(summary.at({JobCode("P").left(8), 1}).value, c.inValue);
        // Group 2 has sign -1 and movement 50 has direction 1, so the 4 pieces count as -4 and
        // their 20 as -20.
        EXPECT_DOUBLE_EQ(summary.at({JobCode("S").left(8), 2}).quantity, -4);
        EXPECT_DOUBLE_EQ(summary.at({JobCode("S").left(8), 2}).value, c.productionValue);
        EXPECT_DOUBLE_EQ(summary.at({JobCode("P").left(8), 4}).quantity, 2);
        // Sign -1 of the group times direction -1: the sale counts positive,
        // and always at its voucher value.
        EXPECT_DOUBLE_EQ(summary.at({JobCode("P").left(8), 4}).value, 50);
    }
    // A code the variant does not list is left out.
    EXPECT_EQ(ProductionSummary(man_, vouchers, Choice("A1"), {{2, 1}}, {0, 0, 0}, value_).size(), 1u);
}

TEST(JobManagerVariants, TheFilesOfAFolderAndTheirSections)
{
    QTemporaryDir dir;
    const auto write = [&](const char* name, const QByteArray& text) {
        // The file is closed when the object goes out of scope at the end of the lambda, so the
        // text is on disk before the folder is read. A failed ASSERT_TRUE leaves just the lambda,
        // not the test.
        QFile file(dir.filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    // The first line is the title. IN, PROD, STOCK and OUT open the sections for groups 1, 2, 3
    // and 4, and END closes one. Lines outside a section, such as "skipped" and "noise", are
    // ignored.
    write("ELIS0502.PAR", "Zeta\r\nskipped\r\nIN\r\n2\r\n13\r\nEND\r\nnoise\r\nPROD\r\n50\r\nEND\r\nSTOCK\r\n"
                          "51\r\nEND\r\nOUT\r\n1\r\nEND\r\n");
    write("ELIS05AB.PAR", "Alfa\r\nIN\r\n2\r\nEND\r\nPROD\r\n50\r\n");
    // The name needs exactly two characters between ELIS05 and .PAR, so this one is too short, and
    // the next has the wrong extension.
    write("ELIS051.PAR", "not a variant\r\n");
    write("ELIS0503.TXT", "not a variant\r\n");
    const auto variants = MovementVariants(dir.path());
    ASSERT_EQ(variants.size(), 2u);
    // The list is sorted by title and not by file name, since ELIS0502 would come before ELIS05AB.
    EXPECT_EQ(variants[0].title, QStringLiteral("Alfa"));
    EXPECT_EQ(variants[1].title, QStringLiteral("Zeta"));
    EXPECT_EQ(ReadMovementGroups(variants[1].path), (TMovementGroups{{2, 1}, {13, 1}, {50, 2}, {51, 3}, {1, 4}}));
    EXPECT_EQ(ReadMovementGroups(variants[0].path), (TMovementGroups{{2, 1}, {50, 2}}))
        << "a section without its END ends the reading with what it read";
    // A file that does not exist gives an empty map, not an error.
    EXPECT_TRUE(ReadMovementGroups(dir.filePath(QStringLiteral("ELIS0599.PAR"))).empty());
    QTemporaryDir empty;
    EXPECT_TRUE(MovementVariants(empty.path()).empty());
}

} // namespace
