// The allocation worker over a company's files: the book stock is the total
// row corrected to the day, the boxes are read through the location module.
#include "tests/app/stock/stocktaking/StocktakingFixture.h"

namespace {

using namespace stocktest;

class TLelltarThreadTest : public StocktakingTest {
public:
    // Gives back the worker's message, which is empty on success. The cost object is built on the
    // module's own table manager, so module has to be declared first and destroyed last.
    QString Run(std::vector<stock::TAllocationRow>& rows)
    {
        stock::TLokDM module;
        stock::TKltgSzamol costs(module.Man());
        return Allocate(module, costs, rows);
    }
};

TEST_F(TLelltarThreadTest, BookStockAtTheDayIsSpreadOverTheBoxes)
{
    // 12 now, 2 of them came after the day: 10 to spread over 4 and 6.
    AddArticle("A", "L1");
    AddStock("L1", "A", 12);
    // The receipt changes no stock row. It only tells the worker that 2 of the 12 came later, and
    // 12 - 2 = 10 is what the boxes 4 + 6 add up to.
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
    // The codes come back at their full stored width, padded with blanks to 6.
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
    // In the two negative cases the sums differ as well (0 against -1, and -3 against 0), yet the
    // message expected is the negative one. So a negative quantity has to be reported ahead of a
    // difference.
    const TCheckCase& c = GetParam();
    AddArticle("A", "L1");
    Box(1, "B1", "P1");
    AddStock("L1", "A", c.book);
    InBox(1, "A", c.inBox);
    std::vector<stock::TAllocationRow> rows;
    // The reason of the case is put into the worker's general error sentence, so the whole text is
    // compared.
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
