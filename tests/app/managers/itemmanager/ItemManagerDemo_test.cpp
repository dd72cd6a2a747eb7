// The item manager over the demo installation as the program makes it: the
// level-1 collectors, the month table of the batch-kept article under the
// demo's turnover variant, its batches, its open delivery note, its stock
// and its supplier order still to come, read by the rules the pages use.
#include "app/costs/TKltg.h"
#include "app/managers/itemmanager/CollectorFigures.h"
#include "app/managers/itemmanager/ItemJobNumbers.h"
#include "app/managers/itemmanager/ItemLocations.h"
#include "app/managers/itemmanager/ItemTurnover.h"
#include "app/managers/itemmanager/ItemPartnerPrices.h"
#include "app/stocklists/rules/DiagnosisRun.h"
#include "app/vouchers/BatchStock.h"
#include "app/vouchers/RecordOps.h"
#include "app/vouchers/StockQuantities.h"
#include "base/records/DataDictionary.h"
#include "base/settings/InitProgram.h"
#include "base/settings/TParamIni.h"
#include "base/settings/Tert.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "tests/app/startup/DemoCompany.h"
#include "tests/kit/TestApplication.h"

#include <QDate>
#include <QMap>

#include <gtest/gtest.h>

#include <sodium.h>

#include <algorithm>
#include <utility>
#include <vector>
#include <memory>

namespace {

using namespace itemmanager;
namespace op = engine::op;

// Eight characters without a closing zero, the exact width of the item code. A string literal of
// the same text would have nine and would not fit the array reference that Article takes.
constexpr char kBatchArticle[8] = {'P', 'L', '0', '0', '0', '1', ' ', ' '};
const QString kVariant = QStringLiteral("ELIS0601.PAR");

// Each test opens its own demo installation and reads it through man_. The expected figures come
// from the vouchers the demo holds, so a change to the demo data has to be followed here.
class ItemManagerDemoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        OpenDemoCompany(installation_);
        // As opening the company reads its parameters.
        LoadParameterRecords();
        // The parameters are shared by the whole process, so they are read again now that this
        // installation is the open one. The tables are opened last, when the company is in place.
        ParamIni().Reload();
        man_ = std::make_unique<TTopMan>();
    }
    void TearDown() override
    {
        // The tables are closed before the installation they belong to goes away.
        man_.reset();
        // The hash cost is a setting of the whole process, so it is put to the interactive limits
        // for the tests that follow. libsodium gives the memory limit in bytes, hence the division
        // to kibibytes.
        SetPasswordHashCost(crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024);
        // Keeps record descriptions cached from this installation out of the next test.
        dict::ClearCache();
    }

    // The array reference accepts codes of exactly eight characters. An EXPECT is used since
    // ASSERT cannot stand in a function that returns a value, so a failed read is reported and the
    // test goes on.
    schema::CTORZS_Record Article(const char (&code)[8])
    {
        schema::CTORZS_Record article{};
        EXPECT_TRUE(vouchers::ops::ReadEqual(man_->Ctorzs(), 0, code, 8, article));
        return article;
    }

    TTestInstallation installation_;
    std::unique_ptr<TTopMan> man_;
};

TEST_F(ItemManagerDemoTest, TheDemoGroupsAreLevelOneCollectors)
{
    // A map makes the check independent of the order of the list. A code that is missing yields an
    // empty name, which fails the comparison without a crash.
    QMap<QString, QString> names;
    for (const collectors::TCollectorRow& row : collectors::LoadCollectorList(*man_->Ctorzs(), 1)) {
        names.insert(QString::fromLatin1(row.Code).trimmed(), row.Name);
        EXPECT_FALSE(row.Computed) << "figures wait until the collector is selected";
    }
    EXPECT_EQ(names.value(QStringLiteral("FAAPOL")), QStringLiteral("Faápoló szerek"));
    EXPECT_EQ(names.value(QStringLiteral("ECSET")), QStringLiteral("Ecsetek és hengerek"));
    for (int level : {2, 3})
        for (const collectors::TCollectorRow& row : collectors::LoadCollectorList(*man_->Ctorzs(), level))
            EXPECT_NE(QString::fromLatin1(row.Code).trimmed(), QStringLiteral("FAAPOL")) << "level " << level;
}

TEST_F(ItemManagerDemoTest, TheCollectorsHoldWhatTheirArticlesKeep)
{
    // The stock is written as bought less issued, so PL0001 keeps 26 - 8 - 2 = 16 and PL0002 keeps
    // 12 - 4 = 8, and the FAAPOL total is 24.
    struct TCollectorCase {
        const char* collector;
        std::vector<std::pair<const char*, double>> articles;  // code and stock this year
    };
    const TCollectorCase cases[] = {
        {"FAAPOL", {{"PL0001", 26 - 8 - 2}, {"PL0002", 12 - 4}}},
        {"ECSET", {{"PL0003", 15}}},
    };
    costs::TKltg costs;
    costs.SetTopMan(man_.get());
    const QDate today = QDate::currentDate();
    for (const TCollectorCase& c : cases) {
        SCOPED_TRACE(c.collector);
        collectors::TCollectorQuery query;
        query.Collector = QByteArray(c.collector).leftJustified(8, ' ');
        // Dates are century, year, month and day bytes, so 2031 would be 20 and 31. The period
        // runs from 1 January to today, as the demo's vouchers fall in the current year.
        query.From = {uint8_t(today.year() / 100), uint8_t(today.year() % 100), 1, 1};
        query.To = {uint8_t(today.year() / 100), uint8_t(today.year() % 100), uint8_t(today.month()),
                    uint8_t(today.day())};
        query.Tab = collectors::TCollectorTab::Stock;
        const collectors::TCollectorFigures figures =
            collectors::CollectCollector(*man_, costs, collectors::TMovementLists::FromTert(), query);
        // Stops here on a different count, because the loop below indexes both lists side by side
        // and so also expects the articles in the order given.
        ASSERT_EQ(figures.Articles.size(), c.articles.size());
        double total = 0;
        for (size_t i = 0; i < c.articles.size(); ++i) {
            EXPECT_EQ(QString::fromLatin1(figures.Articles[i].Code).trimmed(), QLatin1String(c.articles[i].first));
            EXPECT_DOUBLE_EQ(figures.Articles[i].Quantity, c.articles[i].second) << c.articles[i].first;
            total += c.articles[i].second;
        }
        EXPECT_DOUBLE_EQ(figures.Total.Quantity, total);
    }
}

TEST_F(ItemManagerDemoTest, TheVariantIsListedAndCountsTheArticlesMonths)
{
    const vouchers::TParFileList variants = ListTurnoverVariants();
    ASSERT_TRUE(std::any_of(variants.begin(), variants.end(), [](const vouchers::TParFileEntry& entry) {
        return entry.File.FileName.compare(kVariant, Qt::CaseInsensitive) == 0
               && entry.Title == QStringLiteral("Tételforgalom: beszerzés és értékesítés");
    })) << "the variant file is in the company folder under its title";
    const TTurnoverVariant variant = ReadTurnoverVariant(kVariant, *man_->Mozgas());
    EXPECT_TRUE(variant.skipped.isEmpty()) << qPrintable(variant.skipped.join(u' '));
    // Both sets come from the variant file. They decide which movements count as receipts and
    // which as issues, and the filter below hands them to the turnover.
    EXPECT_EQ(variant.codes.receipts, (std::set<uint16_t>{2, 13, 72}));
    EXPECT_EQ(variant.codes.issues, (std::set<uint16_t>{1, 12, 101}));

    costs::TKltg costs;
    costs.SetTopMan(man_.get());
    TTurnoverFilter filter;
    filter.codes = variant.codes;
    const TTurnoverTable table = CollectItemTurnover(*man_, costs, Article(kBatchArticle), filter);
    const QDate today = QDate::currentDate();
    // Bought in January, sold and delivered this month (in January both add
    // up in one month).
    TTurnoverTable expected{};
    // The amounts are added, not assigned, since in January thisMonth is this same element. The
    // receipt is 26 pieces at 6000, that is 156000.
    expected[0].quantityIn += 26;
    expected[0].valueIn += 156000;
    TTurnoverMonth& thisMonth = expected[size_t(today.month() - 1)];
    // 8 sold and 2 on the delivery note, both at 9000: 72000 and 18000.
    thisMonth.quantityOut += 8 + 2;
    thisMonth.valueOut += 72000 + 18000;
    for (int month = 0; month < 12; ++month) {
        SCOPED_TRACE(month + 1);
        EXPECT_DOUBLE_EQ(table[size_t(month)].quantityIn, expected[size_t(month)].quantityIn);
        EXPECT_DOUBLE_EQ(table[size_t(month)].quantityOut, expected[size_t(month)].quantityOut);
        EXPECT_DOUBLE_EQ(table[size_t(month)].valueIn, expected[size_t(month)].valueIn);
        EXPECT_DOUBLE_EQ(table[size_t(month)].valueOut, expected[size_t(month)].valueOut);
    }
}

// The cost engine reads the item file through the window's tables, the
// cursor the walk goes over: every demo article's turnover is the one
// computed with an engine over tables of its own.
TEST_F(ItemManagerDemoTest, ValuingTheRowsKeepsTheTurnoverWalksPlace)
{
    // This engine shares man_ with the turnover walk, so its reads of the item file move the
    // cursor the walk uses.
    costs::TKltg shared;
    shared.SetTopMan(man_.get());
    TTopMan apart;
    costs::TKltg own;
    // The comparison engine reads through separate tables and cannot disturb the walk over man_.
    own.SetTopMan(&apart);
    TTurnoverFilter filter;
    filter.codes = ReadTurnoverVariant(QStringLiteral("ELIS0601.PAR"), *man_->Mozgas()).codes;
    std::vector<schema::CTORZS_Record> articles;
    schema::CTORZS_Record article{};
    uint8_t key[engine::kMaxKeyLength] = {};
    // All articles are gathered before any turnover is computed, since the shared engine reads the
    // same item file and would move this loop's position.
    for (bool on = man_->Ctorzs()->btrv(op::kGetFirst, &article, 0, key); on;
         on = man_->Ctorzs()->btrv(op::kGetNext, &article, 0, key))
        articles.push_back(article);
    // Without this a walk that found nothing would leave the loop below empty and the test
    // passing.
    ASSERT_GT(articles.size(), 20u);
    for (const schema::CTORZS_Record& each : articles) {
        SCOPED_TRACE(qPrintable(QString::fromLatin1(each.ckod, 8).trimmed()));
        TTurnoverTable table{};
        // An exception ends the test with the article's code from the trace. The table is declared
        // outside because the assignment happens inside the macro.
        ASSERT_NO_THROW(table = CollectItemTurnover(*man_, shared, each, filter));
        const TTurnoverTable expected = CollectItemTurnover(*man_, own, each, filter);
        for (size_t month = 0; month < table.size(); ++month) {
            EXPECT_DOUBLE_EQ(table[month].quantityIn, expected[month].quantityIn);
            EXPECT_DOUBLE_EQ(table[month].quantityOut, expected[month].quantityOut);
            EXPECT_DOUBLE_EQ(table[month].valueIn, expected[month].valueIn);
            EXPECT_DOUBLE_EQ(table[month].valueOut, expected[month].valueOut);
        }
    }
}

TEST_F(ItemManagerDemoTest, TheBatchArticleHasAFullAnOpenedAndAUsedUpBatch)
{
    EXPECT_EQ(Article(kBatchArticle).charge, 2) << "kept by batch";
    const vouchers::TBatchCounts counts = vouchers::CountArticleBatches(kBatchArticle, *man_->Bizmin());
    // One whole batch of 10 and 6 left of an opened one make 16, the same as 26 bought less 8 and
    // 2 issued. The used-up batch appears in neither count.
    EXPECT_EQ(counts.untouched, 1);
    EXPECT_DOUBLE_EQ(counts.untouchedTotal, 10);
    EXPECT_EQ(counts.partlyIssued, 1);
    EXPECT_DOUBLE_EQ(counts.partlyIssuedRemainder, 6);
    // The batches hold what the stock record says.
    EXPECT_DOUBLE_EQ(counts.untouchedTotal + counts.partlyIssuedRemainder,
                     SumArticleStock(QByteArrayView(kBatchArticle, 8), *man_->Akeszl()));
    EXPECT_DOUBLE_EQ(
        SumOpenDeliveryNoteQuantity(QByteArrayView(kBatchArticle, 8), *man_->Biztet(), *man_->Bizfej(), 0, {}), 2)
        << "the delivery note not yet invoiced";
    EXPECT_DOUBLE_EQ(stocklists::OpenQuantity(*man_, QByteArrayLiteral("00000795"), 1), 5)
        << "the supplier order's line is still to come";
}

TEST_F(ItemManagerDemoTest, TheStainsJobNumbersOfTwoPrefixesAndItsBox)
{
    const QByteArray stain("PL0097  ");
    // The mask keeps the third character, so the numbers fall into one group for TMA and one for
    // TMB. In the group's key the characters beyond the mask are shown as asterisks.
    const auto groups = JobNumberRows(*man_, stain, QStringLiteral("TM?"), QString());
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].Group.Key, QStringLiteral("TMA*********"));
    EXPECT_DOUBLE_EQ(groups[0].Group.Quantity, 3);
    EXPECT_EQ(groups[1].Group.Key, QStringLiteral("TMB*********"));
    EXPECT_DOUBLE_EQ(groups[1].Group.Value, 12000);

    const auto boxes = ArticleLocations(*man_, stain);
    // The article may lie in other boxes too, so the box is looked up by its number and not by
    // position. The ASSERT after it guards the access through the iterator.
    const auto box = std::find_if(boxes.begin(), boxes.end(),
                                  [](const TArticleLocation& location) { return location.Box == 9701; });
    ASSERT_NE(box, boxes.end());
    EXPECT_EQ(box->Name, QStringLiteral("TM-97"));
    const auto vouchers = BoxVouchers(*man_, stain, 9701);
    ASSERT_EQ(vouchers.size(), 1u);
    // Only the start of the voucher number is compared, the part after the last hyphen is left
    // open.
    EXPECT_TRUE(vouchers[0].Voucher.startsWith(QStringLiteral("2-TMSZ0097-"))) << vouchers[0].Voucher.toStdString();
    EXPECT_DOUBLE_EQ(vouchers[0].Quantity, 4);
}

} // namespace
