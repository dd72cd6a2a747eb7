// How long a production line runs, through its machine steps and sub-lines.
#include "app/records/term/ProductionLines.h"

#include "base/core/Exceptions.h"
#include "base/settings/TTermRec.h"
#include "base/tables/TTopMan.h"
#include "schema/records/GYSTET.h"
#include "schema/records/KAPACITA.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

void Put(char* field, int width, const char* text)
{
    std::memset(field, ' ', size_t(width));
    std::memcpy(field, text, std::strlen(text));
}

class ProductionLinesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, QStringLiteral("07"), {QStringLiteral("GYSTET.BDT"), QStringLiteral("KAPACITA.BDT")});
        // One shift of 480 minutes.
        TermRec().shiftnum = 1;
        TermRec().Shifts = {{QTime(6, 0), QTime(14, 0), 1}};
    }
    void TearDown() override { TermRec() = TTermRec(); }

    void AddCapacity(const char* machine, const char* product, double perShift)
    {
        auto capacity = Zero<schema::KAPACITA_Record>();
        Put(capacity.gep, 8, machine);
        Put(capacity.termek, 8, product);
        capacity.kapacitas = perShift;
        capacity.aktiv = 1;
        InsertRecord(man_.Kapacita(), capacity);
    }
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

TEST_F(ProductionLinesTest, AMachineStepWithoutCapacityIsNamed)
{
    AddCapacity("GEP1", "ALK1", 0);
    AddMachineStep(1, 1, 0, "GEP1", "ALK1");
    AddMachineStep(2, 1, 0, "GEP9", "ALK9");
    EXPECT_EQ(Raised(1), QStringLiteral("Hiányzik a gép kapacitása: GEP1 / ALK1"));
    EXPECT_EQ(Raised(2), QStringLiteral("Hiányzik a gép kapacitása: GEP9 / ALK9"));
}

} // namespace
