#include "app/dayclose/rules/DayCloseTasks.h"

#include "app/vouchers/VoucherImage.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/AKESZL.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"
#include "schema/records/SPECAR.h"
#include "schema/records/SZAMLA.h"
#include "tests/app/vouchers/VoucherFixture.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/OtherWorkstation.h"
#include "tests/kit/TestRecords.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <cstring>
#include <thread>

namespace {

// Another workstation with the box stock open until the test leaves a
// "release" file in the data folder.
const bool kBoxHolderTask = otherworkstation::Register("lokcik-holder", [] {
    TTopFile boxes(QStringLiteral("adat"), QStringLiteral("LOKCIK07.BDT"), 0, nullptr);
    QFile(PrgIni().DataDir + QStringLiteral("/holding")).open(QIODevice::WriteOnly);
    const QDeadlineTimer deadline(30000);
    while (!QFile::exists(PrgIni().DataDir + QStringLiteral("/release")) && !deadline.hasExpired())
        QThread::msleep(20);
    return 0;
});

using namespace vouchertest;
using vouchers::SetText;
namespace op = engine::op;

class DayCloseTest : public VoucherTest {
protected:
    void SetUp() override
    {
        VoucherTest::SetUp();
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("LOKCIK.BDT"), QStringLiteral("LOKBOX.BDT"), QStringLiteral("SPECAR.BDT"),
                             QStringLiteral("SZALIT.BDT")});
    }

    // Two invoices issuing 10 and 5 of the article, saved as the program saves.
    void SaveTwoInvoices()
    {
        vouchers::TTetelSave saver(Settings());
        saver.BindTables(&man_);
        TItems items;
        THeader first = Invoice("SZ000001", {{1000, 10}}, items);
        ASSERT_TRUE(SaveNew(saver, first, items, 1));
        THeader second = Invoice("SZ000002", {{500, 5}}, items);
        ASSERT_TRUE(SaveNew(saver, second, items, 1));
    }

    TTableCopy Table(const char* name) const
    {
        return CopyOfCompanyTables(installation_, QStringLiteral("07"), {QString::fromLatin1(name)})
            .at(QString::fromLatin1(name));
    }

    void SetStock(const char* article, float quantity)
    {
        schema::AKESZL_Record stock{};
        uint8_t key[255] = {};
        std::memcpy(key, "RAKT01", 6);
        std::memcpy(key + 6, article, std::strlen(article));
        std::memset(key + 6 + std::strlen(article), ' ', 8 - std::strlen(article));
        ASSERT_TRUE(man_.Akeszl()->btrv(op::kGetEqual, &stock, 0, key));
        stock.menny = quantity;
        ASSERT_TRUE(man_.Akeszl()->btrv(op::kUpdate, &stock, 0, key));
    }

    // A voucher header and its rows stored directly, as another year's
    // program or an import leaves them.
    void StoreVoucher(uint8_t type, const char* number, uint8_t month, uint8_t day, const uint8_t (&due)[4],
                      std::vector<schema::BIZTET_Record> rows)
    {
        THeader header = vouchers::ZeroHeader();
        header.btip = type;
        SetText(header.bszam, number);
        header.bdatum[0] = 7;
        header.bdatum[1] = month;
        header.bdatum[2] = day;
        header.stat = 1;
        header.tetdb = uint8_t(rows.size());
        std::memcpy(header.fdatum, due, 4);
        InsertRecord(man_.Bizfej(), header);
        for (size_t i = 0; i < rows.size(); ++i) {
            schema::BIZTET_Record& row = rows[i];
            std::memcpy(&row, &header, vouchers::kVoucherKeyLength);
            row.sor = uint8_t(i + 1);
            row.stat = 1;
            const uint8_t fulfilled[4] = {20, 7, month, day};
            std::memcpy(row.tdatum, fulfilled, 4);
            InsertRecord(man_.Biztet(), row);
        }
    }

    static schema::BIZTET_Record Row(const char* article, double amount, float quantity, uint16_t kod = 1)
    {
        schema::BIZTET_Record row = Zero<schema::BIZTET_Record>();
        SetText(row.ckod, article);
        row.ertek = amount;
        row.menny = quantity;
        row.kod = kod;
        return row;
    }

    void SetArticleKind(const char* code, uint8_t kind)
    {
        schema::CTORZS_Record article{};
        uint8_t key[255] = {};
        std::memset(key, ' ', 8);
        std::memcpy(key, code, std::strlen(code));
        ASSERT_TRUE(man_.Ctorzs()->btrv(op::kGetEqual, &article, 0, key));
        article.isz = kind;
        ASSERT_TRUE(man_.Ctorzs()->btrv(op::kUpdate, &article, 0, key));
    }

    float Price(const char* article, int slot)
    {
        schema::SPECAR_Record prices{};
        uint8_t key[255] = {};
        std::memset(key, ' ', 8);
        std::memcpy(key, article, std::strlen(article));
        return man_.Specar()->btrv(op::kGetEqual, &prices, 0, key) ? prices.ar[slot] : -1;
    }
};

TEST_F(DayCloseTest, TheRebuiltStockAndBalancesEqualWhatTheSavesLeft)
{
    // The fixture's opening stock came from no voucher: the saves alone make it.
    SetStock(kArticle, 0);
    SaveTwoInvoices();
    const TTableCopy stock = Table("AKESZL.BDT");
    const double debit = AccountBalance(kDebit);
    const double credit = AccountBalance(kCredit);
    ASSERT_EQ(Stock(kArticle, kWarehouse), -15);

    SetStock(kArticle, 999);
    dayclose::RebuildStock(man_, Settings(), nullptr);
    EXPECT_EQ(Table("AKESZL.BDT"), stock);

    dayclose::RebuildAccountBalances(man_, Settings());
    EXPECT_DOUBLE_EQ(AccountBalance(kDebit), debit);
    EXPECT_DOUBLE_EQ(AccountBalance(kCredit), credit);
}

TEST_F(DayCloseTest, ABoxStockAnotherWorkstationHoldsLeavesBothStocksAsTheyWere)
{
    SaveTwoInvoices();
    const TTableCopy stock = Table("AKESZL.BDT");
    const QString holding = PrgIni().DataDir + QStringLiteral("/holding");
    const QString release = PrgIni().DataDir + QStringLiteral("/release");
    int holderStatus = -1;
    std::thread holder([&holderStatus] { holderStatus = otherworkstation::Run("lokcik-holder"); });
    const QDeadlineTimer deadline(20000);
    while (!QFile::exists(holding) && !deadline.hasExpired())
        QThread::msleep(20);
    ASSERT_TRUE(QFile::exists(holding)) << "the other workstation holds the box stock";
    try {
        dayclose::RebuildStock(man_, Settings(), nullptr);
        ADD_FAILURE() << "the rebuild went on";
    } catch (const EBorvikaException& error) {
        EXPECT_TRUE(error.Message().startsWith(QStringLiteral("Valaki használja a rendszert"))) << error.Message().toStdString();
    }
    QFile(release).open(QIODevice::WriteOnly);
    holder.join();
    EXPECT_EQ(holderStatus, 0);
    EXPECT_EQ(Table("AKESZL.BDT"), stock);
}

TEST_F(DayCloseTest, PlanningVouchersDueThisMonthGoWithTheirRowsLaterOnesStay)
{
    // Today is 2007-03-15.
    StoreVoucher(14, "TERV01", 3, 1, {20, 7, 3, 31}, {Row(kArticle, 10, 1), Row(kArticle, 20, 2)});
    StoreVoucher(14, "TERV02", 3, 2, {20, 7, 2, 1}, {Row(kArticle, 10, 1)});
    StoreVoucher(14, "TERV03", 3, 3, {20, 7, 4, 1}, {Row(kArticle, 10, 1)});
    StoreVoucher(1, "SZ000009", 3, 4, {20, 7, 1, 1}, {Row(kArticle, 10, 1)});

    EXPECT_EQ(dayclose::DeleteDuePlanningVouchers(man_, TPrfStdDates::Today), 2);
    const TTableCopy headers = Table("BIZFEJ.BDT");
    ASSERT_EQ(headers.size(), 2u);
    EXPECT_EQ(headers[0].mid(1, 6), "SZ0000");
    EXPECT_EQ(headers[1].mid(1, 6), "TERV03");
    EXPECT_EQ(Table("BIZTET.BDT").size(), 2u);
}

TEST_F(DayCloseTest, TheLastPurchasePriceSkipsCostOfSalesAndStockTakingRows)
{
    SetArticleKind(kArticle, 5);
    const uint8_t due[4] = {20, 7, 3, 31};
    // Kept in date order by the article key: the newest rows are looked at first.
    StoreVoucher(2, "BE000001", 1, 10, due, {Row(kArticle, 1000, 10)});  // 100 a piece, the one taken
    StoreVoucher(0, "EL000001", 2, 10, due, {Row(kArticle, 5000, 10)});  // cost of sales
    StoreVoucher(1, "SZ000001", 2, 11, due, {Row(kArticle, 7000, 10)});  // a sale
    dayclose::SetLastPurchasePrices(man_);
    EXPECT_FLOAT_EQ(Price(kArticle, dayclose::kLastPurchase), 100);

    // A newer purchase of quantity 0 prices nothing: the stored price stays.
    StoreVoucher(2, "BE000002", 3, 1, due, {Row(kArticle, 1000, 0)});
    dayclose::SetLastPurchasePrices(man_);
    EXPECT_FLOAT_EQ(Price(kArticle, dayclose::kLastPurchase), 100);
}

TEST_F(DayCloseTest, TheAveragePriceIsNeverNegativeAndTooManyArticlesWriteNothing)
{
    dayclose::TPurchaseSums sums;
    sums.Add(QByteArray("CIKK1   "), 500, 10);
    sums.Add(QByteArray("CIKK2   "), -100, 10);
    sums.Add(QByteArray("CIKK3   "), 100, 0);
    dayclose::SetAveragePurchasePrices(man_, sums);
    EXPECT_FLOAT_EQ(Price("CIKK1", dayclose::kNetAverage), 50);
    EXPECT_FLOAT_EQ(Price("CIKK2", dayclose::kNetAverage), 0);
    EXPECT_FLOAT_EQ(Price("CIKK3", dayclose::kNetAverage), -1);  // no purchase quantity: no record

    dayclose::TPurchaseSums full;
    for (int i = 0; i < dayclose::TPurchaseSums::kMaxArticles; ++i)
        ASSERT_TRUE(full.Add(QByteArray::number(i).rightJustified(8, '0'), 1, 1));
    EXPECT_FALSE(full.Add(QByteArray("ZZZZZZZZ"), 1, 1));
    const TTableCopy before = Table("SPECAR.BDT");
    EXPECT_THROW(dayclose::SetAveragePurchasePrices(man_, full), EBorvikaException);
    EXPECT_EQ(Table("SPECAR.BDT"), before);
}

TEST_F(DayCloseTest, TheBookPriceFollowsTheArticlesPriceKind)
{
    struct {
        const char* article;
        uint8_t kind;
        float expected;
    } cases[] = {
        {"NYT0", 0, 0}, {"NYT1", 1, 250}, {"NYT2", 2, 9}, {"NYT4", 4, 11}, {"NYT5", 5, 12},
        {"NYT7", 7, 14}, {"NYT8", 8, 17},
    };
    for (const auto& c : cases) {
        auto article = Zero<schema::CTORZS_Record>();
        SetText(article.ckod, c.article);
        article.arind = c.kind;
        article.ar = 250;
        InsertRecord(man_.Ctorzs(), article);
        auto prices = Zero<schema::SPECAR_Record>();
        SetText(prices.cikk, c.article);
        for (int slot = 0; slot < 8; ++slot)
            prices.ar[slot] = float(11 + slot);
        prices.ar[dayclose::kBookPrice] = 9;
        InsertRecord(man_.Specar(), prices);
    }
    dayclose::SetBookPrices(man_);
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(Price(c.article, dayclose::kBookPrice), c.expected) << c.article;
}

} // namespace
