// How long a production line runs, through its machine steps and sub-lines.
#include "app/records/term/ProductionLines.h"

#include "base/core/Exceptions.h"
#include "base/settings/TTermRec.h"
#include "base/tables/TTopMan.h"
#include "schema/records/GYSFEJ.h"
#include "schema/records/GYSTET.h"
#include "schema/records/KAPACITA.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace {

// Record fields are padded with blanks and carry no terminator. The text must not be longer than
// width, since the second copy is bounded by the text alone.
void Put(char* field, int width, const char* text)
{
    std::memset(field, ' ', size_t(width));
    std::memcpy(field, text, std::strlen(text));
}

class ProductionLinesTest : public ::testing::Test {
protected:
    // Tables are created before any helper asks man_ for them. GYSFEJ is left out here; the one
    // test that needs it creates it itself.
    void SetUp() override
    {
        TestApplication();
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, QStringLiteral("07"), {QStringLiteral("GYSTET.BDT"), QStringLiteral("KAPACITA.BDT")});
        // One shift of 480 minutes.
        TermRec().shiftnum = 1;
        TermRec().Shifts = {{QTime(6, 0), QTime(14, 0), 1}};
    }
    // TermRec() outlives the test, so its shifts are put back to the default for the next one.
    void TearDown() override { TermRec() = TTermRec(); }

    // Capacity is the number of pieces per shift, so with the 480-minute shift a step lasts 480 /
    // perShift minutes.
    void AddCapacity(const char* machine, const char* product, double perShift)
    {
        auto capacity = Zero<schema::KAPACITA_Record>();
        Put(capacity.gep, 8, machine);
        Put(capacity.termek, 8, product);
        capacity.kapacitas = perShift;
        capacity.aktiv = 1;
        InsertRecord(man_.Kapacita(), capacity);
    }
    // delay counts minutes from the start of the line, not from the end of the step before; steps
    // may overlap.
    void AddMachineStep(int32_t line, int32_t position, int32_t delay, const char* machine, const char* product)
    {
        auto step = Zero<schema::GYSTET_Record>();
        step.azon = line;
        step.sor = position;
        step.keslelt = delay;
        Put(step.gep, 8, machine);
        Put(step.termek, 8, product);
        InsertRecord(man_.Gystet(), step);
    }
    // A step with algys set runs another line. Machine and product stay zeroed, as the time comes
    // from that line's own steps.
    void AddSubLineStep(int32_t line, int32_t position, int32_t delay, int32_t subLine)
    {
        auto step = Zero<schema::GYSTET_Record>();
        step.azon = line;
        step.sor = position;
        step.keslelt = delay;
        step.algys = subLine;
        InsertRecord(man_.Gystet(), step);
    }
    int Minutes(int32_t line) { return LongestStepTime(*man_.Gystet(), *man_.Kapacita(), line); }
    // Returns an empty text when nothing is thrown, so a missing exception shows up as a failed
    // comparison with the expected message.
    QString Raised(int32_t line)
    {
        try {
            Minutes(line);
        } catch (const EBorvikaException& e) {
            return e.Message();
        }
        return {};
    }

    TTestInstallation installation_;
    TTopMan man_;
};

TEST_F(ProductionLinesTest, TheLatestStepEndsTheLineAndSubLinesLastTheirOwnTime)
{
    AddCapacity("GEP1", "ALK1", 24);  // 480 / 24 = 20
    AddCapacity("GEP2", "ALK2", 64);  // 7.5 rounds to 8
    AddCapacity("GEP3", "ALK3", 96);  // 5
    AddCapacity("GEP4", "ALK4", 192); // 2.5 rounds to 2
    AddMachineStep(2, 1, 0, "GEP1", "ALK1");
    AddSubLineStep(1, 1, 5, 2);
    AddMachineStep(1, 2, 10, "GEP2", "ALK2");
    AddMachineStep(3, 1, 0, "GEP3", "ALK3");
    AddMachineStep(3, 2, 3, "GEP4", "ALK4");
    AddSubLineStep(4, 2, 0, 2);

    EXPECT_EQ(Minutes(2), 20);
    EXPECT_EQ(Minutes(1), 25) << "a sub-line of 20 minutes after 5 outlasts 10 + 8";
    // The step is rounded before its delay is added: 2.5 becomes 2 and 3 + 2 = 5. Rounding the sum
    // 5.5 would give 6.
    EXPECT_EQ(Minutes(3), 5) << "3 + 2.5 rounded half to even, as long as the first step";
    EXPECT_EQ(Minutes(4), 0) << "a line whose first step is missing";
    EXPECT_EQ(Minutes(9), 0) << "a line without steps";
}

TEST_F(ProductionLinesTest, ALineMetAgainThroughItsSubLinesStopsWithAMessage)
{
    AddCapacity("GEP1", "ALK1", 24);
    // 1 runs 2 and 3; both run 4, which is no circle; 4 runs 2 again.
    AddSubLineStep(1, 1, 0, 2);
    AddSubLineStep(1, 2, 0, 3);
    AddSubLineStep(2, 1, 0, 4);
    AddSubLineStep(3, 1, 0, 4);
    AddMachineStep(4, 1, 0, "GEP1", "ALK1");
    EXPECT_EQ(Minutes(1), 20) << "one sub-line run by two lines";

    AddSubLineStep(4, 2, 0, 2);
    EXPECT_EQ(Raised(1), QStringLiteral("Körkörös hivatkozás: 2;4;2;"));
    AddSubLineStep(5, 1, 0, 5);
    EXPECT_EQ(Raised(5), QStringLiteral("Körkörös hivatkozás: 5;5;"));
}

TEST_F(ProductionLinesTest, AMachineStepLastsTheShiftOverItsCapacityRoundedHalfToEven)
{
    TermRec().Shifts = {{QTime(8, 0), QTime(16, 0), 1}};
    // 480 / 960 = 0.5 goes to 0 and 480 / 320 = 1.5 goes to 2, both to the even side. Zero and
    // negative capacities last 0 minutes instead of being divided by, and the huge quotient of
    // 1e-300 is held at the largest int.
    const struct {
        const char* machine;
        double perShift;
        int minutes;
    } cases[] = {
        {"G480", 480, 1}, {"G960", 960, 0}, {"G320", 320, 2}, {"G0", 0, 0}, {"GNEG", -5, 0}, {"GTINY", 1e-300, std::numeric_limits<int>::max()},
    };
    for (const auto& c : cases)
        AddCapacity(c.machine, "ALK1", c.perShift);
    char product[8];
    Put(product, 8, "ALK1");
    for (const auto& c : cases) {
        char machine[8];
        Put(machine, 8, c.machine);
        EXPECT_EQ(MachineStepMinutes(*man_.Kapacita(), machine, product), c.minutes) << c.machine;
    }
    char missing[8];
    Put(missing, 8, "NINCS");
    EXPECT_EQ(MachineStepMinutes(*man_.Kapacita(), missing, product), 0) << "no capacity record";
}

TEST_F(ProductionLinesTest, StepsWithoutCapacityLastNothingAndTheNextStepStartsAMinuteAfterTheEnd)
{
    AddCapacity("GEP1", "ALK1", 16); // 30 minutes
    AddCapacity("GEP2", "ALK2", 96); // 5 minutes
    AddCapacity("GEP0", "ALK0", 0);
    AddMachineStep(1, 1, 0, "GEP1", "ALK1");
    AddMachineStep(1, 2, 10, "GEP2", "ALK2");
    AddMachineStep(2, 1, 7, "GEP0", "ALK0");
    AddMachineStep(2, 2, 3, "GEP9", "ALK9");

    // Step 1 ends at 30 and step 2 at 10 + 5 = 15, so the line ends at 30 and a new step is
    // offered 31.
    EXPECT_EQ(Minutes(1), 30);
    EXPECT_EQ(DefaultDelay(*man_.Gystet(), *man_.Kapacita(), 1), 31);
    EXPECT_EQ(Minutes(2), 7) << "a step of 0 minutes ends where it starts";
    EXPECT_EQ(DefaultDelay(*man_.Gystet(), *man_.Kapacita(), 2), 8);
    // With no step to follow, the offer is 0 and not 0 + 1.
    EXPECT_EQ(DefaultDelay(*man_.Gystet(), *man_.Kapacita(), 3), 0) << "an empty line";
}

TEST_F(ProductionLinesTest, ANewLineTakesTheNumberAfterTheLastOne)
{
    CreateCompanyTables(installation_, QStringLiteral("07"), {QStringLiteral("GYSFEJ.BDT")});
    EXPECT_EQ(NewLineId(*man_.Gysfej()), 1);
    // The numbers are stored out of order and with gaps. The new one is the highest plus one, 8;
    // the free 3 is not reused.
    for (const int32_t id : {1, 7, 2}) {
        auto line = Zero<schema::GYSFEJ_Record>();
        line.azon = id;
        InsertRecord(man_.Gysfej(), line);
    }
    EXPECT_EQ(NewLineId(*man_.Gysfej()), 8);
}

} // namespace
