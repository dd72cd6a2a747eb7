// The tax work over the demo the program makes: the community acquisition
// from the German supplier is on the first quarter's EU purchase list and is
// January's INTRASTAT arrival, read with the installation's intrastat.ini.
#include "app/costs/TKltg.h"
#include "app/tax/rules/IntrastatExport.h"
#include "app/tax/rules/VatReturnRun.h"
#include "base/core/CodePage.h"
#include "base/core/TPrgIni.h"
#include "base/tables/TTopMan.h"
#include "tests/app/startup/DemoCompany.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestInstallation.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Runs the tax rules without their windows over the demo company that SetUp opens anew for each
// test. The demo's vouchers are looked for in the current year, so year_ is taken from the clock
// and the periods asked for are built from it. The message box answerer stands ready for both
// tests, though they judge by the results alone.
class DemoTaxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        OpenDemoCompany(installation_);
        year_ = QDate::currentDate().year();
    }

    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
    int year_ = 0;
};

} // namespace

TEST_F(DemoTaxTest, TheCommunityAcquisitionIsOnTheEuPurchaseList)
{
    TTopMan man;
    tax::TVatRunParams params;
    params.current = &man;
    // The run takes the year in two digits and counts quarters from 0, so 0 is January to March.
    params.year = year_ % 100;
    params.quarter = 0;
    params.outputVatAccount = "467";
    params.inputVatAccount = "466";
    tax::TVatRunResult result;
    tax::TVatReturnRun run(params, result);
    run.Execute();
    // The whole map is compared, so any other partner on the list would fail the test too.
    EXPECT_EQ(result.euPurchases, (std::map<QByteArray, double>{{"DE123456789", 80000}}));
}

TEST_F(DemoTaxTest, JanuarysIntrastatArrivalIsTheAcquiredGoods)
{
    QFile ini(PrgIni().ProgramDir + QStringLiteral("intrastat.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly)) << ini.fileName().toStdString();
    QStringList errors;
    // The file is in code page 1250 and is decoded before it is cut into lines. The pattern takes
    // line ends with or without a carriage return, so no stray one stays on a setting.
    const tax::TIntrastatSettings settings =
        tax::ParseIntrastatIni(FromCp1250(ini.readAll()).split(QRegularExpression(QStringLiteral("\r?\n"))), errors);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    TTopMan man;
    costs::TKltg costs;
    // The costs work on the tables of the same man as the walk. They get it before OpenTables, and
    // the tables are opened before the walk is built on them.
    costs.SetTopMan(&man);
    costs.OpenTables();
    tax::TIntrastatRun walk(man, costs, settings, tax::TIntrastatChecks{});
    // Dates go in as four bytes, the century apart from the year: 2025 becomes 20 and 25. Both
    // ends of the range are days of January.
    const uint8_t century = uint8_t(year_ / 100), year = uint8_t(year_ % 100);
    const uint8_t from[4] = {century, year, 1, 1}, until[4] = {century, year, 1, 31};
    const tax::TIntrastatResult result = walk.Execute(from, until);
    EXPECT_TRUE(result.dispatches.empty());
    ASSERT_EQ(result.arrivals.size(), 1u) << result.messages.join(u'\n').toStdString();
    const tax::TIntrastatLine& arrival = result.arrivals[0];
    EXPECT_EQ(arrival.Key(), QByteArray("8471300011EXW3DEDE"));
    EXPECT_DOUBLE_EQ(arrival.weight, 10);  // 4 pieces of 2.5 kg
    EXPECT_DOUBLE_EQ(arrival.quantity, 4);
    // The same 80000 that the EU purchase list shows for this supplier.
    EXPECT_DOUBLE_EQ(arrival.value, 80000);
    // The earlier German purchase names no article: it is named, not listed.
    EXPECT_TRUE(result.messages.join(u'\n').contains(QStringLiteral("AFB00001"))) << result.messages.join(u'\n').toStdString();
}
