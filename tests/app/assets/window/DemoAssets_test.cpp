// The demo company's fixed assets as the seed makes them: the event codes,
// inventory settings and one-sum day of KESZLET, the three-level location
// tree, and the three activated assets a run to the year's end depreciates
// by their own methods.
#include "app/assets/rules/AssetRecords.h"
#include "app/assets/rules/DepreciationRun.h"
#include "app/assets/rules/LocationTree.h"

#include "base/records/TTopFile.h"
#include "base/settings/Tkesz.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "tests/app/startup/DemoCompany.h"
#include "tests/kit/MessageBoxAnswerer.h"

#include <QDate>

#include <map>

namespace {

using namespace assets;

TEST(DemoAssetsTest, SeedMakesTheTreeTheSettingsAndThreeAssetsThatDepreciate)
{
    TTestInstallation installation;
    TMessageBoxAnswerer boxes;
    OpenDemoCompany(installation);
    Kesz().Load();
    EXPECT_EQ(Kesz().aktivalas, 2);
    EXPECT_EQ(Kesz().leiras, 3);
    EXPECT_TRUE(Kesz().leltarkod);
    EXPECT_EQ(Kesz().prekod.trimmed(), QByteArray("GEP"));
    EXPECT_EQ(Kesz().mnum[18], 182);
    EXPECT_EQ(OneSumMonth(), 12);

    TTopMan man;
    const auto locations = ReadLocations(man.Alhely());
    ASSERT_EQ(locations.size(), 3u);
    EXPECT_EQ(locations[2].szint, 2);

    const int year = QDate::currentDate().year();
    const PackedDate from{uint8_t(year / 100), uint8_t(year % 100), 1, 1};
    const PackedDate to{uint8_t(year / 100), uint8_t(year % 100), 12, 31};
    EXPECT_EQ(RunDepreciation(man, from, to, QString()), 3);
    std::map<QString, double> booked;
    TAssetDocument record{};
    uint8_t key[engine::kMaxKeyLength] = {};
    for (bool on = man.Bizall()->btrv(engine::op::kGetFirst, &record, 0, key); on;
         on = man.Bizall()->btrv(engine::op::kGetNext, &record, 0, key))
        if (record.aktiv == Kesz().leiras)
            booked[QString::fromLatin1(record.lszam, 16).trimmed()] += record.ertek;
    const int yearDays = QDate::isLeapYear(year) ? 366 : 365;
    // From the day after the activation: linear 20 %, the first key 30 %, one sum.
    EXPECT_EQ(booked[QStringLiteral("GEP0000000000001")], std::nearbyint(2400000.0L * 20 / 100 * (yearDays - 1) / yearDays));
    EXPECT_EQ(booked[QStringLiteral("GEP0000000000002")], std::nearbyint(1500000.0L * 30 / 100 * (yearDays - 1) / yearDays));
    EXPECT_EQ(booked[QStringLiteral("GEP0000000000003")], 180000);
}

} // namespace
