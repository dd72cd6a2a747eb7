// The row logic of the article lists on its own: stock and price read in
// any order of the articles (the readers follow a walk in code order and
// must give the same answers for any other), and the reserved quantity
// with the open delivery notes.
#include "tests/app/picklists/articles/ArticleFixture.h"

#include "app/vouchers/VoucherImage.h"
#include "base/core/TSysr.h"
#include "base/lists/TLstd.h"
#include "engine/btrcall.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/AKESZL.h"
#include "schema/records/BIZTET.h"
#include "tests/kit/CompanyTables.h"

#include <cstring>
#include <vector>

namespace {

using vouchers::SetText;

// An outgoing delivery note of article 1 from warehouse R1.
void DeliveryNote(const char* number, uint8_t qualification, float quantity)
{
    schema::BIZFEJ_Record header{};
    header.btip = 12;
    SetText(header.bszam, number);
    header.stat = 1;
    header.etip = qualification;
    SetText(header.kulso_rakt, "R1");
    schema::BIZTET_Record row{};
    std::memcpy(&row, &header, 12);
    row.sor = 1;
    row.stat = 1;
    row.etip = qualification;
    std::memcpy(row.ckod, ArticleCode(1).constData(), 8);
    row.menny = quantity;
    uint8_t key[engine::kMaxKeyLength] = {};
    TTopFile headers(QStringLiteral("adat"), QStringLiteral("BIZFEJ07.BDT"), 0, nullptr);
    headers.DataLen = sizeof header;
    ASSERT_TRUE(headers.btrv(engine::op::kInsert, &header, 0, key));
    TTopFile rows(QStringLiteral("adat"), QStringLiteral("BIZTET07.BDT"), 0, nullptr);
    rows.DataLen = sizeof row;
    ASSERT_TRUE(rows.btrv(engine::op::kInsert, &row, 0, key));
}

class ArticleRowTest : public ArticleListTest {
protected:
    static void SetUpTestSuite()
    {
        ArticleListTest::SetUpTestSuite();
        CreateCompanyTables(*installation_, QStringLiteral("07"),
                            {QStringLiteral("BIZFEJ.BDT"), QStringLiteral("BIZTET.BDT")});
        DeliveryNote("SZ1", 1, 2);
        DeliveryNote("SZ2", 2, 50);  // invoiced already
        // A long run of stock rows in R3: articles 100 to 299 but every
        // seventh, each holding its own number.
        TTopFile stock(QStringLiteral("adat"), QStringLiteral("AKESZL07.BDT"), 0, nullptr);
        ASSERT_TRUE(BeginTransaction());
        for (int article = 100; article < 300; ++article) {
            if (article % 7 == 0)
                continue;
            schema::AKESZL_Record row{};
            std::memcpy(row.raktar, "R3    ", 6);
            std::memcpy(row.cikk, ArticleCode(article).constData(), 8);
            row.menny = static_cast<float>(article);
            uint8_t key[engine::kMaxKeyLength] = {};
            stock.DataLen = sizeof row;
            ASSERT_TRUE(stock.btrv(engine::op::kInsert, &row, 0, key));
        }
        ASSERT_TRUE(EndTransaction());
    }

    static float R3Stock(int article)
    {
        return article >= 100 && article < 300 && article % 7 != 0 ? static_cast<float>(article) : 0;
    }

    void SetUp() override
    {
        ArticleListTest::SetUp();
        files_.Akeszl = topMan_->Akeszl();
        files_.Specar = topMan_->Specar();
        files_.Foglal = topMan_->Foglal();
        files_.Ugyfel = topMan_->Ugyfel();
    }

    TCikkSor Row(int article, const TCikkListaParams& params)
    {
        TCikkSor row{};
        row.Cikk = MakeArticle(ArticleCode(article), ArticleName(article), 5);
        EXPECT_TRUE(FilterCikkListaRow(TLstd::lsData, params, files_, row));
        return row;
    }

    TCikkListaFiles files_;
};

TEST_F(ArticleRowTest, StockAndPriceAreTheSameInAnyOrderOfTheArticles)
{
    TCikkListaParams params;
    params.TabIndex = ctKeszletes;
    params.PriceType = atEgyedi1;
    struct Case {
        int article;
        float stock;
        float price;
    };
    // Forward, repeated, backward, far ahead past the warehouse's last
    // row, and back to the start.
    const Case walk[] = {{1, 10, 11}, {2, -4, 100}, {4, 0, 100}, {4, 0, 100},   {2, -4, 100},
                         {1, 10, 11}, {2, -4, 100}, {kArticleCount, 0, 100}, {1, 10, 11}};
    for (const Case& c : walk) {
        const TCikkSor row = Row(c.article, params);
        EXPECT_FLOAT_EQ(row.Keszlet, c.stock) << c.article;
        EXPECT_FLOAT_EQ(row.Cikk.ar, c.price) << c.article;
    }
}

TEST_F(ArticleRowTest, ALongRunOfStockRowsReadsTheSameWalkedInAnyStride)
{
    TCikkListaParams params;
    params.TabIndex = ctKeszletes;
    params.Warehouse = "R3";
    // Every article, every third, a leap over most of the run, and back.
    std::vector<int> walk;
    for (int article = 95; article <= 305; ++article)
        walk.push_back(article);
    for (int article = 90; article <= 310; article += 3)
        walk.push_back(article);
    for (int article : {101, 290, 120, 119, 118, 299, 300, 100})
        walk.push_back(article);
    // The readers' own blocks, and those of lists of one, five and eighteen
    // rows a page: every block boundary falls somewhere else in the run.
    for (int pageRows : {0, 1, 5, 18}) {
        files_.Cursors.reset();
        params.PageRows = pageRows;
        for (int article : walk)
            EXPECT_FLOAT_EQ(Row(article, params).Keszlet, R3Stock(article)) << article << " by " << pageRows;
    }
}

TEST_F(ArticleRowTest, TheReservedTabAddsTheOpenDeliveryNotesWhenTheVoucherFilesAreGiven)
{
    TCikkListaParams params;
    params.TabIndex = ctFoglalt;
    EXPECT_FLOAT_EQ(Row(1, params).Foglalt, 4);
    files_.Bizfej = topMan_->Bizfej();
    files_.Biztet = topMan_->Biztet();
    EXPECT_FLOAT_EQ(Row(1, params).Foglalt, 4 + 2);
    params.Warehouse = "R2";
    EXPECT_FLOAT_EQ(Row(1, params).Foglalt, 7) << "the notes leave from R1";
    params.TabIndex = ctKeszletes;
    EXPECT_FLOAT_EQ(Row(1, params).Foglalt, 0);
}

TEST_F(ArticleRowTest, AnArticleWithoutAWarehouseTakesTheSitesWarehouseWhenTheLettersAreOn)
{
    TCikkListaParams params;
    params.TabIndex = ctKeszletes;
    const TSysr saved = Sysr();
    Sysr().raktstr = QStringLiteral("A[R2]B[R1]");
    Sysr().telephely = "A";
    struct Case {
        bool letters;
        float stock;
    };
    for (const Case& c : {Case{true, 5}, Case{false, 0}}) {
        Sysr().defrakt = c.letters;
        TCikkSor row{};
        row.Cikk = MakeArticle(ArticleCode(1), ArticleName(1), 5);
        std::memset(row.Cikk.rkod, ' ', 6);
        EXPECT_TRUE(FilterCikkListaRow(TLstd::lsData, params, files_, row));
        EXPECT_FLOAT_EQ(row.Keszlet, c.stock) << c.letters;
        EXPECT_EQ(QByteArray(row.Cikk.rkod, 6), QByteArray(6, ' ')) << "the row keeps the stored article";
    }
    Sysr() = saved;
}

}  // namespace
