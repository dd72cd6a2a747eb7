// The demo company's fixed assets as the seed makes them: the event codes,
// inventory settings and one-sum day of KESZLET, the three-level location
// tree, and the four activated assets a run to the year's end depreciates
// by their own methods; their posting, a disposal of two of the fourth
// asset's five pieces, and a posting check with nothing to list.
#include "app/assets/disposal/AssetDisposal.h"
#include "app/assets/listings/AssetListings.h"
#include "app/assets/posting/AssetPosting.h"
#include "app/assets/rules/AssetRecords.h"
#include "app/assets/rules/DepreciationRun.h"
#include "app/assets/rules/LocationTree.h"

#include "base/core/TSysr.h"
#include "base/records/TTopFile.h"
#include "base/settings/SystemParameters.h"
#include "base/settings/Tkesz.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "tests/app/startup/DemoCompany.h"
#include "tests/kit/MessageBoxAnswerer.h"

#include <QDate>
#include <QStringList>

#include <map>

namespace {

using namespace assets;

TEST(DemoAssetsTest, SeedMakesTheTreeTheSettingsAndFourAssetsThatDepreciate)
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
    EXPECT_EQ(RunDepreciation(man, from, to, QString()), 4);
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
    EXPECT_EQ(booked[QStringLiteral("GEP0000000000004")], std::nearbyint(1000000.0L * 20 / 100 * (yearDays - 1) / yearDays));
}

TEST(DemoAssetsTest, TheFourthAssetIsPostedAndPartlyDisposedOf)
{
    TTestInstallation installation;
    TMessageBoxAnswerer boxes;
    OpenDemoCompany(installation);
    Kesz().Load();
    const TSysr saved = Sysr();
    LoadSystemParameters(Sysr());
    TTopMan man;
    const int year = QDate::currentDate().year();
    const uint8_t century = uint8_t(year / 100), yy = uint8_t(year % 100);
    ASSERT_EQ(RunDepreciation(man, {century, yy, 1, 1}, {century, yy, 6, 30}, QStringLiteral("GEP0000000000004")), 1);
    // Every asset names its article: the three activations of the year's
    // start and the fourth asset's activation and depreciation all post.
    QStringList reports;
    TAssetPosting posting(man, vouchers::TVoucherSettings::Current(), {},
                          [&](const QString& text, const QString&) { reports << text; });
    posting.Run();
    EXPECT_TRUE(reports.isEmpty()) << reports.join(u'|').toStdString();
    EXPECT_EQ(posting.Posted(), 5);
    EXPECT_EQ(posting.Vouchers(), 2);  // one a posting date: the year's start and the depreciation's end

    TDisposalEntry entry;
    entry.inventory = "GEP0000000000004";
    entry.date = {century, yy, 10, 1};
    entry.quantity = 2;
    entry.salesVoucher = QByteArray(8, ' ');
    schema::ESZKOZ_Record asset{};
    ASSERT_TRUE(ReadAsset(man, entry.inventory, asset));
    QList<uint16_t> missing;
    DefaultAccounts(man, asset, TDisposalAction::Scrap, entry, missing);
    EXPECT_TRUE(missing.isEmpty());
    ComputeValues(man, asset, entry);
    EXPECT_EQ(entry.gross, 400000);
    EXPECT_GT(entry.timeProportional, 0);
    TAssetDisposal disposal(man, vouchers::TVoucherSettings::Current(), {});
    disposal.SaveNew(TDisposalAction::Scrap, entry);
    ASSERT_TRUE(ReadAsset(man, entry.inventory, asset));
    EXPECT_EQ(asset.darab, 3);
    EXPECT_EQ(asset.brutto, 600000);
    EXPECT_TRUE(PostingCheck(man).empty());
    Sysr() = saved;
}

} // namespace
