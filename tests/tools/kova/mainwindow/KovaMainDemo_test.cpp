// The demo's KOVA store as the main window shows it: events of every status
// and priority, markers of both demo users.
#include "tests/kit/TestInstallation.h"
#include "tests/tools/kova/kit/KovaFixture.h"
#include "tools/kova/data/KovaSeed.h"
#include "tools/kova/data/TKovaDM.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using kovatest::Column;
using kovatest::Scalar;

TEST(KovaMainDemo, TheDemoHoldsThirtyEventsOfEveryStatusPriorityAndBothUsersMarkers)
{
    TTestInstallation installation;
    QTemporaryDir demo;
    const QString root = demo.path() + u'/';
    kova::data::SeedDemoStore(root, QStringLiteral(UGYV_DEMO_SEED));
    kova::data::TKovaDM dm;
    dm.SetInstallationRoot(root);
    dm.Connect(true);
    // kova.seed's six and the main window's 24; the other windows' seeds add theirs.
    const int events = Scalar(dm, QStringLiteral("SELECT COUNT(*) FROM kova.REPORTS"));
    EXPECT_GE(events, 30);
    EXPECT_EQ(Column(dm, QStringLiteral("SELECT DISTINCT Status FROM kova.REPORTS ORDER BY Status")),
              (std::vector<int>{0, 1, 2, 3, 4, 5}));
    // Every event has its current version, so every one opens.
    EXPECT_EQ(Scalar(dm, QStringLiteral("SELECT COUNT(*) FROM kova.REPORTS r JOIN kova.RPTRACK t "
                                        "ON t.RpID = r.ID AND t.VerID = r.VerID")),
              events);
    EXPECT_EQ(Column(dm, QStringLiteral("SELECT DISTINCT t.Priority FROM kova.REPORTS r JOIN kova.RPTRACK t "
                                        "ON t.RpID = r.ID AND t.VerID = r.VerID ORDER BY t.Priority")),
              (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Column(dm, QStringLiteral("SELECT DISTINCT UserID FROM kova.FLAGS ORDER BY UserID")),
              (std::vector<int>{0, 1}));
    EXPECT_GE(Scalar(dm, QStringLiteral("SELECT COUNT(DISTINCT FlagType) FROM kova.FLAGS")), 7);
}
