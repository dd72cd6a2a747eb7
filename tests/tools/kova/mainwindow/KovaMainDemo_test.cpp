// The demo's KOVA store as the main window shows it: events of every status
// and priority, markers of both demo users, and the users' rights.
#include "app/startup/DemoInstallation.h"
#include "app/startup/NewCompany.h"
#include "base/core/TPrgIni.h"
#include "base/tables/TTopUsersNam.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/tools/kova/kit/KovaFixture.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/data/KovaSeed.h"
#include "tools/kova/data/TKovaDM.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <sodium.h>

#include <limits>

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

// The whole demo as the program makes it (its users, the program's seeds,
// then KOVA's store through the demo maker's hook): the demo user holds
// KOVA's rights through the group "KOVA munkatársak", fewer than the system
// operator's, and sees at that group's level.
TEST(KovaMainDemo, TheDemoUserHoldsItsGroupsRightsAndLevelTheOperatorEveryRight)
{
    TestApplication();
    TTestInstallation installation;
    SetPasswordHashCost(1, 8);
    const QString root = installation.RootDir() + QStringLiteral("Demo/");
    const QByteArray rootArgument = QFile::encodeName(root);
    const QByteArray seed = QByteArrayLiteral(UGYV_DEMO_SEED);
    char* arguments[] = {const_cast<char*>(rootArgument.constData()), const_cast<char*>(UGYV_DICTIONARY_FILE),
                         const_cast<char*>(UGYV_NULL_FOLDER), const_cast<char*>(seed.constData())};
    AddDemoSeeder([](const TNewCompany& request, const QString& seedFolder) {
        kova::data::SeedDemoStore(request.RootDir, seedFolder);
    });
    ASSERT_EQ(MakeDemoInstallation(4, arguments), 0);
    SetPasswordHashCost(crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024);

    const QString year = QStringLiteral("%1").arg(QDate::currentDate().year() % 100, 2, 10, QLatin1Char('0'));
    PrgIni().ProgramDir = root + QStringLiteral("Program/");
    PrgIni().DataDir = root + QStringLiteral("DEMO/");
    PrgIni().YearText = year;
    kova::common::TKovaCom com;
    com.DM().SetInstallationRoot(root);

    // Function rights of group 0: new project, custom view, moving an event,
    // deleting a project and an area, the settings, the rights.
    struct Case {
        int mask;
        bool demoUser;
    } cases[] = {
        {0x400, true}, {0x1000000, true}, {0x40000, true}, {0x1000, false},
        {0x8000, false}, {0x200, false}, {0x2000000, false},
    };
    com.SetSession(1, year, true);
    for (const Case& c : cases)
        EXPECT_EQ(com.HasFuncRight(c.mask, 0), c.demoUser) << "demo, right " << c.mask;
    EXPECT_EQ(com.VisibilityLevel(), 1);
    EXPECT_EQ(com.DM().UserDisplayName, QStringLiteral("Bemutató felhasználó"));

    com.SetSession(0, year, true);
    for (const Case& c : cases)
        EXPECT_TRUE(com.HasFuncRight(c.mask, 0)) << "system operator, right " << c.mask;
    EXPECT_EQ(com.VisibilityLevel(), std::numeric_limits<int>::max());
}
