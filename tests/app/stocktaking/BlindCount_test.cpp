// Blind stock-taking: the counting workbook read into lines (equal lines
// summed, a sheet per warehouse, the head rows and everything after the
// first empty article cell left out, the same from an xlsx file), the lines
// compared with the book (a box line with its box's content), and the
// differences posted: 251 lines a voucher per warehouse, shortages in and
// surpluses out in one transaction that a refusal leaves untouched.
#include "app/stocktaking/rules/BlindCount.h"

#include "base/core/TSysr.h"
#include "base/settings/Tkesz.h"
#include "base/sheet/TF1Book6.h"
#include "engine/btrcall.h"
#include "schema/records/AKESZL.h"
#include "schema/records/BIZMIN.h"
#include "schema/records/CTORZS.h"
#include "schema/records/LOKBOX.h"
#include "schema/records/LOKCIK.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/SPECAR.h"
#include "schema/records/UGYFEL.h"
#include "tests/app/stocktaking/StocktakingRulesFixture.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestRecords.h"

#include <QTemporaryDir>

#include <cstdio>
#include <cstring>

namespace {

using namespace stocktaking;
using namespace vouchertest;
using namespace stocktakingtest;
using vouchers::SetText;

constexpr const char* kOther = "RAKT02";
constexpr const char* kBoxWarehouse = "LOK1";

TBlindKey Key(const char* warehouse, int32_t box, const char* serial, const char* article)
{
    return {QByteArray(warehouse).leftJustified(6, ' '), box, QByteArray(serial).leftJustified(15, ' '),
            QByteArray(article).leftJustified(8, ' ')};
}

class BlindCountTest : public StocktakingRulesTest {
protected:
    void SetUp() override
    {
        StocktakingRulesTest::SetUp();
        AddPartner(kOther, 0);
        Sysr().kpmenytiz = 2;
    }
    // LOK1 keeps its stock in the boxes of FIZ1; box 5 holds 8 of LC0001.
    void AddBoxWarehouse()
    {
        AddPartner("FIZ1", 1 << 5);
        AddPartner(kBoxWarehouse, (1 << 4) | (1 << 5), "FIZ1");
        auto box = Zero<schema::LOKBOX_Record>();
        box.kod = 5;
        SetText(box.azon, "B5");
        SetText(box.nev, "Polc 5");
        SetText(box.raktar, "FIZ1");
        box.csoport = -1;
        InsertRecord(man_.Lokbox(), box);
        auto article = Zero<schema::CTORZS_Record>();
        SetText(article.ckod, "LC0001");
        SetText(article.mee, "db");
        article.kjel = 1;
        article.lokacio = 1;
        InsertRecord(man_.Ctorzs(), article);
        auto content = Zero<schema::LOKCIK_Record>();
        content.box = 5;
        SetText(content.ckod, "LC0001");
        content.menny = 8;
        InsertRecord(man_.Lokcik(), content);
    }
    // A row of the counting workbook's current sheet.
    static void Row(TF1Book6& book, int row, const char* article, const QString& quantity, const char* serial = "",
                    const char* box = "")
    {
        book.SetText(row, kBlindColArticle, QString::fromLatin1(article));
        book.SetText(row, kBlindColSerial, QString::fromLatin1(serial));
        book.SetText(row, kBlindColBox, QString::fromLatin1(box));
        book.SetEntry(row, kBlindColQuantity, quantity);
    }
    TBlindDifference Line(const char* warehouse, const char* article, double difference, int32_t box = 0,
                          const char* serial = "")
    {
        TBlindDifference line;
        line.Key = Key(warehouse, box, serial, article);
        line.Difference = difference;
        return line;
    }
    TBlindPosting Post(const std::vector<TBlindDifference>& lines,
                       const vouchers::TVoucherSettings& settings = Settings())
    {
        return PostBlindDifferences(man_, settings, lines);
    }
    THeader Voucher(int type, const QString& number)
    {
        TTopFile* vouchers = man_.Bizfej();
        THeader header{};
        uint8_t key[255] = {};
        key[0] = uint8_t(type);
        for (bool more = vouchers->btrv(engine::op::kGetGreaterOrEqual, &header, 0, key); more && header.btip == type;
             more = vouchers->btrv(engine::op::kGetNext, &header, 0, key))
            if (QString::fromLatin1(header.bszam, 8).trimmed() == number)
                return header;
        ADD_FAILURE() << "no voucher " << type << "/" << number.toStdString();
        return {};
    }
    vouchers::TRow FirstRow(const THeader& header)
    {
        vouchers::TRow row{};
        uint8_t key[255] = {};
        std::memcpy(key, &header, vouchers::kVoucherKeyLength);
        key[12] = 1;
        EXPECT_TRUE(man_.Biztet()->btrv(engine::op::kGetEqual, &row, 0, key));
        return row;
    }
    double BoxContent(int32_t box, const char* article)
    {
        uint8_t key[255] = {};
        std::memcpy(key, &box, 4);
        std::memcpy(key + 4, QByteArray(article).leftJustified(8, ' ').constData(), 8);
        schema::LOKCIK_Record content{};
        return man_.Lokcik()->btrv(engine::op::kGetEqual, &content, 0, key) ? content.menny : -99999;
    }
    TStoreCopy Everything()
    {
        TStoreCopy all = CopyOfStore();
        all.merge(CopyOfCompanyTables(installation_, QStringLiteral("07"),
                                      {QStringLiteral("LOKCIK.BDT"), QStringLiteral("BIZMIN.BDT")}));
        return all;
    }
};

// Rows 1-5 and the rows after the first empty article cell are never read;
// equal lines sum, the same article of two warehouses gives two lines, a
// quantity that is no number counts 0, an unknown article is named, and a
// sheet named after no partner is left out.
TEST_F(BlindCountTest, TheWorkbookGivesOneLineAKeyOverTheWarehousesSheets)
{
    AddStockedArticle("LC0002", 0);
    TF1Book6 book;
    book.SetNumSheets(3);
    book.SetSheetName(1, QString::fromLatin1(kWarehouse));
    book.SetSheetName(2, QString::fromLatin1(kOther));
    book.SetSheetName(3, QStringLiteral("NINCS"));
    book.SetSheet(1);
    for (int row = 1; row < kBlindFirstRow; ++row)
        Row(book, row, kArticle, QStringLiteral("100"));
    Row(book, 6, kArticle, QStringLiteral("3"));
    Row(book, 7, kArticle, QStringLiteral("12,5"));
    Row(book, 8, kArticle, QStringLiteral("2"), "SN1");
    Row(book, 9, kArticle, QStringLiteral("1"), "", "7");
    Row(book, 10, kArticle, QStringLiteral("1"), "", "hét");
    Row(book, 11, "NINCS", QStringLiteral("4"));
    Row(book, 12, "LC0002", QStringLiteral("sok"));
    Row(book, 14, kArticle, QStringLiteral("50"));
    book.SetSheet(2);
    Row(book, 6, kArticle, QStringLiteral("12.5"));
    book.SetSheet(3);
    Row(book, 6, kArticle, QStringLiteral("9"));
    book.SetSheet(2);

    TBlindCounts counts;
    QStringList messages;
    ReadBlindCounts(book, man_, counts, messages);
    const TBlindCounts want{{Key(kWarehouse, 0, "", kArticle), 3 + 12.5 + 1},
                            {Key(kWarehouse, 0, "SN1", kArticle), 2},
                            {Key(kWarehouse, 7, "", kArticle), 1},
                            {Key(kWarehouse, 0, "", "LC0002"), 0},
                            {Key(kOther, 0, "", kArticle), 12.5}};
    EXPECT_EQ(counts, want);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Ismeretlen cikk-kód: \"NINCS\"!")});
    EXPECT_EQ(book.Sheet(), 2) << "the sheet shown stays";
}

// The counts read from an xlsx file equal those of the workbook it was
// written from.
TEST_F(BlindCountTest, AnXlsxFileGivesTheCountsOfItsWorkbook)
{
    TF1Book6 book;
    book.SetNumSheets(2);
    book.SetSheetName(1, QString::fromLatin1(kWarehouse));
    book.SetSheetName(2, QString::fromLatin1(kOther));
    book.SetSheet(1);
    Row(book, 6, kArticle, QStringLiteral("4,25"), "SN9", "3");
    Row(book, 7, kArticle, QStringLiteral("1"));
    book.SetSheet(2);
    book.SetText(6, kBlindColArticle, QString::fromLatin1(kArticle));
    book.SetNumber(6, kBlindColQuantity, 7);
    TBlindCounts fromMemory;
    QStringList messages;
    ReadBlindCounts(book, man_, fromMemory, messages);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("vakleltar.xlsx"));
    book.Write(path, SheetFileXlsx);
    TF1Book6 read;
    ASSERT_EQ(read.Read(path), SheetFileXlsx);
    TBlindCounts fromFile;
    ReadBlindCounts(read, man_, fromFile, messages);
    EXPECT_EQ(fromFile, fromMemory);
    EXPECT_EQ(fromFile.size(), 3u);
    EXPECT_DOUBLE_EQ(fromFile.at(Key(kWarehouse, 3, "SN9", kArticle)), 4.25);
}

// The difference is book - counted; an equal count gives no line; a box
// line of a box-managed warehouse compares with that box's content, a
// box-less one with the warehouse stock.
TEST_F(BlindCountTest, TheComparisonTakesTheBoxContentInABoxWarehouse)
{
    AddBoxWarehouse();
    AddStockedArticle("LC0002", 10);
    auto stock = Zero<schema::AKESZL_Record>();
    SetText(stock.raktar, kBoxWarehouse);
    SetText(stock.cikk, "LC0001");
    stock.menny = 30;
    InsertRecord(man_.Akeszl(), stock);
    const TBlindCounts counts{{Key(kWarehouse, 0, "", kArticle), 100},
                              {Key(kWarehouse, 0, "", "LC0002"), 12.5},
                              {Key(kBoxWarehouse, 0, "", "LC0001"), 29},
                              {Key(kBoxWarehouse, 5, "", "LC0001"), 10}};
    const std::vector<TBlindDifference> lines = CompareBlindCounts(man_, counts, true);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].Key, Key(kBoxWarehouse, 0, "", "LC0001"));
    EXPECT_DOUBLE_EQ(lines[0].Difference, 1);
    EXPECT_EQ(lines[1].Key, Key(kBoxWarehouse, 5, "", "LC0001"));
    EXPECT_DOUBLE_EQ(lines[1].Difference, -2);
    EXPECT_EQ(lines[1].BoxCode, QStringLiteral("B5"));
    EXPECT_EQ(lines[1].BoxName, QStringLiteral("Polc 5"));
    EXPECT_EQ(lines[2].Key, Key(kWarehouse, 0, "", "LC0002"));
    EXPECT_DOUBLE_EQ(lines[2].Difference, -2.5);
    EXPECT_EQ(lines[2].WarehouseName, QString::fromLatin1(kWarehouse));

    const TBlindCounts unknownBox{{Key(kBoxWarehouse, 77, "", "LC0001"), 1}};
    EXPECT_THROW(CompareBlindCounts(man_, unknownBox, true), EBorvikaException);
}

// 600 shortages of one warehouse give type-13 vouchers of 251, 251 and 98
// lines with nothing lost; a second warehouse gets its own voucher.
TEST_F(BlindCountTest, ShortagesGoInByVouchersOf251LinesAWarehouse)
{
    std::vector<TBlindDifference> lines;
    for (int n = 1; n <= 600; ++n) {
        char article[9];
        std::snprintf(article, sizeof article, "VL%04d", n);
        AddStockedArticle(article, 0);
        lines.push_back(Line(kWarehouse, article, -1));
    }
    lines.push_back(Line(kOther, "VL0001", -3));
    const TBlindPosting run = Post(lines);
    ASSERT_EQ(run.Failure, QString());
    ASSERT_EQ(run.Vouchers.size(), 4);
    const std::vector<int> sizes{251, 251, 98, 1};
    for (int n = 0; n < 4; ++n) {
        const THeader header = Voucher(13, run.Vouchers[n]);
        EXPECT_EQ(header.tetdb, sizes[size_t(n)]) << n;
        EXPECT_EQ(RowCount(header), sizes[size_t(n)]) << n;
        EXPECT_EQ(QByteArray(header.ugyf, 6).trimmed(), QByteArray(kPlainPartner));
        EXPECT_EQ(QByteArray(header.kulso_rakt, 6).trimmed(), QByteArray(n < 3 ? kWarehouse : kOther));
    }
    for (const char* article : {"VL0001", "VL0251", "VL0252", "VL0502", "VL0503", "VL0600"})
        EXPECT_FLOAT_EQ(Stock(article, kWarehouse), 1) << article;
    EXPECT_FLOAT_EQ(Stock("VL0001", kOther), 3);
    const vouchers::TRow first = FirstRow(Voucher(13, run.Vouchers[0]));
    EXPECT_EQ(first.kod, kIn);
}

// Shortages in, surpluses out, the value by the chosen special price, the
// quantity the stored difference rounded (a line rounding to 0 posts
// nothing), and the prefix numbering only this posting.
TEST_F(BlindCountTest, BothDirectionsPostTheRoundedDifferencesValuedByTheChosenPrice)
{
    AddStockedArticle("LC0002", 10);
    AddStockedArticle("LC0003", 10);
    auto prices = Zero<schema::SPECAR_Record>();
    SetText(prices.cikk, "LC0002");
    prices.ar[2] = 2.5f;
    InsertRecord(man_.Specar(), prices);
    Kesz().vlelertek = 3;
    Kesz().vlelpre12 = "VT";
    const TBlindPosting run = Post({Line(kWarehouse, "LC0002", -4), Line(kWarehouse, "LC0003", 1.236),
                                    Line(kWarehouse, kArticle, 0.004)});
    ASSERT_EQ(run.Failure, QString());
    ASSERT_EQ(run.Vouchers.size(), 2);
    EXPECT_TRUE(run.Vouchers[1].startsWith(QStringLiteral("VT"))) << run.Vouchers[1].toStdString();
    const THeader in = Voucher(13, run.Vouchers[0]);
    EXPECT_EQ(in.tetdb, 1);
    const vouchers::TRow inRow = FirstRow(in);
    EXPECT_FLOAT_EQ(inRow.menny, 4);
    EXPECT_DOUBLE_EQ(inRow.ertek, 10);
    const THeader out = Voucher(12, run.Vouchers[1]);
    EXPECT_EQ(out.tetdb, 1) << "0.004 rounds to nothing at two decimals";
    EXPECT_FLOAT_EQ(FirstRow(out).menny, 1.24f);
    EXPECT_EQ(FirstRow(out).kod, kOut);
    EXPECT_FLOAT_EQ(Stock("LC0002", kWarehouse), 14);
    EXPECT_FLOAT_EQ(Stock("LC0003", kWarehouse), 8.76f);
    EXPECT_FLOAT_EQ(Stock(kArticle, kWarehouse), 100);
}

// A box holding 8 counted 10: a shortage of 2 posted in onto the box; a
// serial line carries its serial number and box in the row's batch rows.
TEST_F(BlindCountTest, ABoxLineBooksItsBoxAndASerialLineItsSerial)
{
    AddBoxWarehouse();
    auto settings = Settings();
    settings.rakthely = true;
    settings.bizmin = true;
    const TBlindCounts counts{{Key(kBoxWarehouse, 5, "", "LC0001"), 10}};
    const std::vector<TBlindDifference> lines = CompareBlindCounts(man_, counts, true);
    ASSERT_EQ(lines.size(), 1u);
    const TBlindPosting run = Post(lines, settings);
    ASSERT_EQ(run.Failure, QString());
    EXPECT_DOUBLE_EQ(BoxContent(5, "LC0001"), 10);
    EXPECT_EQ(FirstRow(Voucher(13, run.Vouchers[0])).lokazon, 5);

    auto article = Zero<schema::CTORZS_Record>();
    SetText(article.ckod, "SER1");
    SetText(article.mee, "db");
    SetText(article.rkod, kWarehouse);
    article.kjel = 1;
    article.charge = 1;
    InsertRecord(man_.Ctorzs(), article);
    const TBlindPosting serial = Post({Line(kWarehouse, "SER1", -1, 0, "GY-0001")}, settings);
    ASSERT_EQ(serial.Failure, QString());
    schema::BIZMIN_Record batch{};
    uint8_t key[255] = {};
    const THeader header = Voucher(13, serial.Vouchers[0]);
    std::memcpy(key, &header, vouchers::kVoucherKeyLength);
    key[12] = 1;
    ASSERT_TRUE(man_.Bizmin()->btrv(engine::op::kGetGreaterOrEqual, &batch, 0, key));
    EXPECT_EQ(QByteArray(batch.charge, 15).trimmed(), QByteArray("GY-0001"));
    EXPECT_EQ(batch.irany, 2);
    const TBlindCounts recount{{Key(kWarehouse, 0, "GY-0001", "SER1"), 1}};
    EXPECT_TRUE(CompareBlindCounts(man_, recount, true).empty()) << "the serial is in stock now";
}

// A surplus refused by the minus-stock stop takes the shortages already
// saved with it: every table as it was, and the same posting may run again.
TEST_F(BlindCountTest, ARefusedDirectionLeavesEveryTableAsItWas)
{
    AddStockedArticle("LC0002", 2);
    auto settings = Settings();
    settings.minKeszl = settings.minStop = true;
    const std::vector<TBlindDifference> lines{Line(kWarehouse, kArticle, -5), Line(kWarehouse, "LC0002", 3)};
    const TStoreCopy before = Everything();
    const TBlindPosting refused = Post(lines, settings);
    EXPECT_FALSE(refused.Failure.isEmpty());
    EXPECT_TRUE(refused.Vouchers.isEmpty());
    EXPECT_EQ(Everything(), before);

    const TBlindPosting again = Post({Line(kWarehouse, kArticle, -5), Line(kWarehouse, "LC0002", 2)}, settings);
    EXPECT_EQ(again.Failure, QString());
    EXPECT_EQ(again.Vouchers.size(), 2);
    EXPECT_FLOAT_EQ(Stock("LC0002", kWarehouse), 0);
}

} // namespace
