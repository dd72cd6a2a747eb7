/*
 * Checks the business year calculations, which read the company's period (start and end month and
 * day) from the shared own-company record and the two-digit year from the PrgIni settings. The
 * fixture writes a July to June period and the year "08" there before each test, and two tests
 * then switch to a period of their own. The calculations follow such a change at once, so a test
 * can set a new period between two calls. The company record is copied before and put back
 * afterwards, so a test's period does not reach the next one.
 */
#include "base/tables/BusinessYear.h"

#include "base/core/Exceptions.h"
#include "base/core/TPrgIni.h"
#include "base/tables/OwnCompany.h"
#include "tests/kit/TestInstallation.h"

#include <gtest/gtest.h>

// Found by argument lookup: PackedDate lives in the global namespace.
static bool operator==(const PackedDate& a, const PackedDate& b)
{
    return a.Century == b.Century && a.Year == b.Year && a.Month == b.Month && a.Day == b.Day;
}

static std::ostream& operator<<(std::ostream& out, const PackedDate& d)
{
    // The casts make the parts print as numbers even where a field has a character-sized type.
    return out << int(d.Century) << '/' << int(d.Year) << '/' << int(d.Month) << '/' << int(d.Day);
}

namespace {

class BusinessYearTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Copied before SetPeriod writes to the same record; TearDown puts the whole record back.
        saved_ = OwnCompanyRecord();
        PrgIni().YearText = QStringLiteral("08");
        SetPeriod(7, 1, 6, 30);
    }
    void TearDown() override { OwnCompanyRecord() = saved_; }

    static void SetPeriod(int startMonth, int startDay, int endMonth, int endDay)
    {
        TOwnCompanyRecord& rec = OwnCompanyRecord();
        rec.kezdho = static_cast<uint8_t>(startMonth);
        rec.kezdnap = static_cast<uint8_t>(startDay);
        rec.vegho = static_cast<uint8_t>(endMonth);
        rec.vegnap = static_cast<uint8_t>(endDay);
    }

    TTestInstallation installation_;
    TOwnCompanyRecord saved_{};
};

TEST_F(BusinessYearTest, AJulyToJuneYearStartsAndEndsAcrossTwoCalendarYears)
{
    PackedDate date;
    BusinessYear().YearStartDatum(date);
    // The period 7/1 to 6/30 ends earlier in the calendar than it starts, so year 08 starts on
    // 2008.07.01 and ends in the next calendar year, on 2009.06.30.
    EXPECT_EQ(date, (PackedDate{20, 8, 7, 1}));
    BusinessYear().YearEndDatum(date);
    EXPECT_EQ(date, (PackedDate{20, 9, 6, 30}));
    QString text;
    BusinessYear().YearEndText(text);
    EXPECT_EQ(text, QStringLiteral("2009.06.30"));
    EXPECT_LT(BusinessYear().YearStartDate(), BusinessYear().YearEndDate());
}

TEST_F(BusinessYearTest, BusinessYearOfADate)
{
    struct Case {
        PackedDate date;
        int year;
    };
    // A date before July 1 belongs to the year before: 2009.03.15 gives 8 and 2008.06.30 gives 7.
    // For 2000.03.15 the step back from year 0 must wrap to 99, not give -1.
    const Case cases[] = {
        {{20, 9, 3, 15}, 8}, {{20, 0, 3, 15}, 99}, {{20, 8, 7, 1}, 8}, {{20, 8, 6, 30}, 7}, {{20, 8, 12, 31}, 8},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BusinessYear().BusinessYearOf(c.date), c.year) << c.date;
    try {
        BusinessYear().BusinessYearOf(PackedDate{20, 8, 0, 0});
        FAIL() << "no exception";
    } catch (const EBorvikaException& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Érvénytelen adat: "))) << qPrintable(e.Message());
    }
}

TEST_F(BusinessYearTest, DatesMoveIntoTheBusinessYearOnlyForASpanningPeriod)
{
    // Only month and day decide the result; the given 1995 is replaced. March lies before the July
    // start and lands in 2009, September after it and lands in 2008.
    PackedDate march{19, 95, 3, 15};
    BusinessYear().MoveIntoBusinessYear(march);
    EXPECT_EQ(march, (PackedDate{20, 9, 3, 15}));
    PackedDate september{19, 95, 9, 15};
    BusinessYear().MoveIntoBusinessYear(september);
    EXPECT_EQ(september, (PackedDate{20, 8, 9, 15}));

    // This period stays within one calendar year, so the date must come back untouched, even with
    // its year 95.
    SetPeriod(1, 1, 12, 31);
    PackedDate unchanged{19, 95, 3, 15};
    BusinessYear().MoveIntoBusinessYear(unchanged);
    EXPECT_EQ(unchanged, (PackedDate{19, 95, 3, 15}));
}

TEST_F(BusinessYearTest, InBusinessYearComparesWithBothEnds)
{
    struct Case {
        PackedDate date;
        bool inside;
    };
    // Both end days count as inside. The last two cases are the day before the start and the day
    // after the end.
    const Case cases[] = {
        {{20, 8, 7, 1}, true}, {{20, 9, 6, 30}, true}, {{20, 8, 6, 30}, false}, {{20, 9, 7, 1}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BusinessYear().InBusinessYear(c.date), c.inside) << c.date;
}

TEST_F(BusinessYearTest, AnImpossiblePeriodIsReported)
{
    // Only the start month is impossible, yet asking for the end date must raise the error too.
    SetPeriod(13, 1, 6, 30);
    PackedDate date;
    try {
        BusinessYear().YearEndDatum(date);
        FAIL() << "no exception";
    } catch (const EBorvikaException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Hibás gazdasági év időszak beállítás!"));
    }
}

} // namespace
