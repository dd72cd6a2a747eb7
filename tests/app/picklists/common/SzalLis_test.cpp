#include "app/picklists/common/TSzalLis.h"
#include "schema/records/SZALIT.h"
#include "tests/base/lists/kit/ListFixture.h"
#include "tests/kit/TestRecords.h"

#include <QTabBar>
#include <QTest>

#include <cstring>

namespace {

using SupplierLine = schema::SZALIT_Record;

constexpr int StockWidth = 70;

class SzalLisTest : public ListTest {
protected:
    void SetUp() override
    {
        ListTest::SetUp();
        WriteRecLeir(Installation(), QStringLiteral("Szallitoi cikk lista"),
                     {{1, QStringLiteral("Cikk"), 1, 8, 'c'},
                      {2, QStringLiteral("Szállítói kód"), 10, 15, 'c'},
                      {3, QStringLiteral("Készlet"), 128, 1, 'n', 0, false, 2, StockWidth},
                      {4, QStringLiteral("Név"), 25, 50, 'c'}});
        CreateRecordFile(Installation().CompanyDir(), QStringLiteral("SZALIT07.BDT"));
        file_ = std::make_unique<TTopFile>(QStringLiteral("adat"), QStringLiteral("SZALIT07.BDT"), 0, nullptr);
        for (const auto& [article, supplierCode] :
             {std::pair{"C1", "Z-3"}, std::pair{"C2", "A-1"}, std::pair{"C3", "M-2"}}) {
            SupplierLine line;
            std::memset(&line, ' ', sizeof line);
            std::memcpy(line.cikk, article, 2);
            std::memcpy(line.szkod, supplierCode, 3);
            std::memcpy(line.szallito, "SZ1", 3);
            uint8_t key[255] = {};
            file_->DataLen = sizeof line;
            ASSERT_TRUE(file_->btrv(2, &line, 0, key));
        }
    }
    static bool StockShown(const TSzalLis& list)
    {
        return !list.lista->Grid()->isColumnHidden(TSzalLis::StockColumn);
    }
    SupplierLine line_{};
};

TEST_F(SzalLisTest, TheTabComesBackWithThePlacementAndDecidesTheStockColumn)
{
    {
        TSzalLis list;
        EXPECT_EQ(list.KeszletTab->currentIndex(), TSzalLis::tbNormal);
        EXPECT_FALSE(StockShown(list));
        list.KeszletTab->setCurrentIndex(TSzalLis::tbKeszletes);
        EXPECT_TRUE(StockShown(list));
    }
    {
        TSzalLis list;
        EXPECT_EQ(list.KeszletTab->currentIndex(), TSzalLis::tbKeszletes);
        EXPECT_TRUE(StockShown(list));
        EXPECT_EQ(list.lista->Grid()->columnWidth(TSzalLis::StockColumn), StockWidth);
        list.KeszletTab->setCurrentIndex(TSzalLis::tbNormal);
    }
    TSzalLis list;
    EXPECT_EQ(list.KeszletTab->currentIndex(), TSzalLis::tbNormal);
    EXPECT_FALSE(StockShown(list));
}

TEST_F(SzalLisTest, ListsInTheSuppliersArticleCodeOrderAndRefillsOnATabChange)
{
    TSzalLis list;
    int asked = 0;
    list.lista->OnLsFilter = [&asked](TLstd*, uint8_t phase) {
        asked += phase == TLstd::lsData;
        return true;
    };
    list.lista->AssignTopFile(file_.get());
    list.lista->Execute(&line_);
    ASSERT_TRUE(list.isVisible());
    EXPECT_EQ(list.lista->CellText(1, 2), "A-1");
    EXPECT_EQ(list.lista->CellText(2, 2), "M-2");
    EXPECT_EQ(list.lista->CellText(3, 2), "Z-3");
    const int before = asked;
    list.KeszletTab->setCurrentIndex(TSzalLis::tbKeszletes);
    EXPECT_GT(asked, before);
}

}  // namespace
