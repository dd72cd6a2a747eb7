// The allocation worker over a company's files: the book stock is the total
// row corrected to the day, the boxes are read through the location module.
#include "app/stock/stocktaking/TLelltarThread.h"

#include "app/stock/StockCorrection.h"
#include "app/stock/TLokDM.h"
#include "schema/records/LOKBOX.h"
#include "schema/records/LOKCIK.h"
#include "tests/app/stock/StockFixture.h"

namespace {

using namespace stocktest;

class TLelltarThreadTest : public StockTest {
public:
    void SetUp() override
    {
        StockTest::SetUp();
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("LOKBOX.BDT"), QStringLiteral("LOKCIK.BDT")});
        Sysr().kpmenytiz = 2;
        Warehouse("P1", 1 << 5, "");
        Warehouse("L1", (1 << 4) | (1 << 5), "P1");
    }
    void Warehouse(const char* code, uint8_t kinds, const char* physical)
    {
        auto partner = Zero<schema::UGYFEL_Record>();
        std::memset(&partner, ' ', sizeof partner);
        Put(partner.kod, 6, code);
        Put(partner.nev, 40, code);
        Put(partner.raktar, 6, physical);
        partner.kapcs = kinds;
        partner.ervenyes = 1;
        InsertRecord(man_.Ugyfel(), partner);
    }
    void Box(int32_t id, const char* code, const char* warehouse)
    {
        auto box = Zero<schema::LOKBOX_Record>();
        box.kod = id;
        Put(box.azon, 12, code);
        Put(box.nev, 40, code);
        Put(box.raktar, 6, warehouse);
        box.csoport = -1;
        InsertRecord(man_.Lokbox(), box);
    }
    void InBox(int32_t box, const char* article, double quantity)
    {
        auto content = Zero<schema::LOKCIK_Record>();
        content.box = box;
        Put(content.ckod, 8, article);
        content.menny = quantity;
        InsertRecord(man_.Lokcik(), content);
    }
    // Runs the worker on this thread; its failure text, empty on success.
    QString Run(std::vector<stock::TAllocationRow>& rows)
    {
        stock::TLokDM module;
        stock::TKltgSzamol costs(module.Man());
        auto* thread = new stock::TLelltarThread;
        thread->SetParams(rows, module, Date3{7, 3, 10}, costs);
        thread->RunHere();
        const QString error = thread->Failed() ? thread->Messages().join(QLatin1Char('\n')) : QString();
        delete thread;
        return error;
    }
};

TEST_F(TLelltarThreadTest, BookStockAtTheDayIsSpreadOverTheBoxes)
{
    // 12 now, 2 of them came after the day: 10 to spread over 4 and 6.
    AddArticle("A", "L1");
    AddStock("L1", "A", 12);
    Receipt("A", "R1", {3, 11}, 2);
    Box(1, "B1", "P1");
    Box(2, "B2", "P1");
    InBox(1, "A", 4);
    InBox(2, "A", 6);
    std::vector<stock::TAllocationRow> rows;
    ASSERT_EQ(Run(rows), QString());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].box, 1);
    EXPECT_DOUBLE_EQ(rows[0].quantity, 4);
    EXPECT_EQ(rows[1].box, 2);
    EXPECT_DOUBLE_EQ(rows[1].quantity, 6);
    EXPECT_EQ(rows[1].step, 1);
    EXPECT_EQ(rows[1].logical, QByteArray("L1    "));
    EXPECT_EQ(rows[1].physical, QByteArray("P1    "));
}

struct TCheckCase {
    const char* name;
    float book;
    double inBox;
    const char* error;
};

class TLelltarCheckTest : public TLelltarThreadTest, public ::testing::WithParamInterface<TCheckCase> {};

TEST_P(TLelltarCheckTest, StopsBeforeAnyAllocationNamingTheArticleAndTheBox)
{
    const TCheckCase& c = GetParam();
    AddArticle("A", "L1");
    Box(1, "B1", "P1");
    AddStock("L1", "A", c.book);
    InBox(1, "A", c.inBox);
    std::vector<stock::TAllocationRow> rows;
    EXPECT_EQ(Run(rows), QString::fromUtf8("Hiba történt a művelet végzése közben (%1)").arg(QString::fromUtf8(c.error)));
    EXPECT_TRUE(rows.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TLelltarCheckTest,
    ::testing::Values(
        TCheckCase{"DifferingSums", 12, 10,
                   "Eltérés a készletben! Cikk: A; Logikai raktár: 12.000; Fizikai raktár: 10.000"},
        TCheckCase{"NegativeBox", 0, -1, "Negatív lokációs készlet: Cikk: A; Lokáció: B1; Mennyiség: -1.000"},
        TCheckCase{"NegativeBook", -3, 0, "Negatív Készlet! Raktár: L1; Cikk: A; Mennyiség: -3.000"}),
    [](const ::testing::TestParamInfo<TCheckCase>& info) { return std::string(info.param.name); });

} // namespace
