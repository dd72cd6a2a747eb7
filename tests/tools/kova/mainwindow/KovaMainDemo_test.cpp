// The demo's KOVA store as the main window shows it: events of every status
// and priority, markers of both demo users, and the users' rights.
#include "app/startup/DemoInstallation.h"
#include "app/startup/NewCompany.h"
#include "app/records/users/TUserRights.h"
#include "app/records/users/TUsersNames.h"
#include "app/users/TfrmUserMain.h"
#include "base/core/TPrgIni.h"
#include "base/tables/TTopUsersNam.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/tools/kova/kit/KovaFixture.h"
#include "tests/tools/kova/mainwindow/KovaDemoMaker.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/data/KovaPartners.h"
#include "tools/kova/data/KovaSeed.h"
#include "tools/kova/data/TKovaDM.h"
#include "tools/kova/helpers/KovaRegistry.h"
#include "tools/kova/mainwindow/TfrmKovaMain.h"
#include "tools/kova/module/KovaModule.h"

#include <QTreeWidget>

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
    const QString root = installation.RootDir() + QStringLiteral("Demo/");
    ASSERT_TRUE(MakeKovaDemo(root));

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

// The demo's two KOVA groups stand at the top of views 5 and 6, each with
// its member, as the hierarchy editor shows them; each has its rights and
// its level, "KOVA ügyfélszolgálat" below "KOVA munkatársak".
TEST(KovaMainDemo, TheDemosTwoGroupsStandInViews5And6WithTheirMembersRightsAndLevels)
{
    TestApplication();
    TTestInstallation installation;
    const QString root = installation.RootDir() + QStringLiteral("Demo/");
    ASSERT_TRUE(MakeKovaDemo(root));
    const QString year = QStringLiteral("%1").arg(QDate::currentDate().year() % 100, 2, 10, QLatin1Char('0'));
    PrgIni().ProgramDir = root + QStringLiteral("Program/");
    PrgIni().DataDir = root + QStringLiteral("DEMO/");
    PrgIni().YearText = year;
    FreeUsersNames();
    FreeUserRights();
    {
        TfrmUserMain editor;
        for (const int view : {5, 6}) {
            SCOPED_TRACE(view);
            editor.SetView(view);
            QTreeWidgetItem* top = editor.Tree->topLevelItem(0);
            ASSERT_EQ(top->childCount(), 2);
            EXPECT_EQ(top->child(0)->text(0), QStringLiteral("KOVA munkatársak"));
            EXPECT_EQ(top->child(1)->text(0), QStringLiteral("KOVA ügyfélszolgálat"));
            editor.Tree->expandAll();
            ASSERT_EQ(top->child(0)->childCount(), 1);
            EXPECT_EQ(top->child(0)->child(0)->text(0), QStringLiteral("demo"));
            ASSERT_EQ(top->child(1)->childCount(), 1);
            EXPECT_EQ(top->child(1)->child(0)->text(0), QStringLiteral("tavozo"));
        }
    }
    kova::common::TKovaCom com;
    com.DM().SetInstallationRoot(root);
    const struct {
        int user;
        int level;
        bool newProject;
    } cases[] = {{1, 1, true}, {3, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user);
        com.SetSession(c.user, year, true);
        EXPECT_EQ(com.VisibilityLevel(), c.level);
        EXPECT_EQ(com.HasFuncRight(0x400, 0), c.newProject);
        EXPECT_FALSE(com.HasFuncRight(0x1000, 0)) << "deleting a project: neither group";
    }
    FreeUsersNames();
    FreeUserRights();
}

// The administration demo as the program makes it: event types with a form
// and of each work-time mode, projects of partners the partner file holds
// (their names read through the partner view), and minutes booked on three
// days by both demo users.
TEST(KovaMainDemo, TheAdministrationDemoHoldsTypesOfEachModeProjectsOfPartnersAndMinutesOnThreeDays)
{
    TestApplication();
    TTestInstallation installation;
    const QString root = installation.RootDir() + QStringLiteral("Demo/");
    ASSERT_TRUE(MakeKovaDemo(root));
    const QString year = QStringLiteral("%1").arg(QDate::currentDate().year() % 100, 2, 10, QLatin1Char('0'));
    PrgIni().ProgramDir = root + QStringLiteral("Program/");
    PrgIni().DataDir = root + QStringLiteral("DEMO/");
    PrgIni().YearText = year;
    kova::common::TKovaCom com;
    com.DM().SetInstallationRoot(root);
    com.SetSession(0, year, true);
    kova::data::TKovaDM& dm = com.DM();
    EXPECT_EQ(Column(dm, QStringLiteral("SELECT DISTINCT WType FROM kova.RPTYPES ORDER BY WType")),
              (std::vector<int>{0, 1, 2}));
    EXPECT_GE(Scalar(dm, QStringLiteral("SELECT COUNT(*) FROM kova.RPTYPES t JOIN kova.FORMS f ON f.ID = t.FormID")), 1);
    kova::data::KovaQueryPtr partners =
        dm.GetQuery(QStringLiteral("SELECT Partner FROM kova.PROJECTS WHERE Partner IS NOT NULL AND Partner <> ''"));
    partners->Open();
    QStringList codes;
    for (; !partners->Eof(); partners->Next())
        codes << partners->Text(0).trimmed();
    partners->Close();
    EXPECT_GE(codes.size(), 2);
    kova::data::TKovaPartners names(dm, com.Caches());
    for (const QString& code : codes)
        EXPECT_FALSE(names.GetPartnerName(code).trimmed().isEmpty()) << qPrintable(code);
    // Minutes booked on at least three days, by both demo users.
    EXPECT_EQ(Scalar(dm, QStringLiteral("SELECT COUNT(DISTINCT UserID) FROM kova.RPTRACK WHERE Minute > 0 AND "
                                        "UserID IN (0, 1)")),
              2);
    EXPECT_GE(Scalar(dm, QStringLiteral("SELECT COUNT(DISTINCT substr(CAST(Modified AS VARCHAR(30)), 1, 10)) "
                                        "FROM kova.RPTRACK WHERE Minute > 0")),
              3);
}

// The demo's KOVA opens on its view set: the partner project highlighted and
// selected, the custom view of the urgent open events, every root open. A
// user who keeps views of their own keeps them when a demo is made again.
TEST(KovaMainDemo, TheDemoMainWindowOpensOnItsViewSetAndAUsersOwnViewsStay)
{
    TestApplication();
    TTestInstallation installation;
    const QString root = installation.RootDir() + QStringLiteral("Demo/");
    ASSERT_TRUE(MakeKovaDemo(root));
    const QString year = QStringLiteral("%1").arg(QDate::currentDate().year() % 100, 2, 10, QLatin1Char('0'));
    PrgIni().ProgramDir = root + QStringLiteral("Program/");
    PrgIni().DataDir = root + QStringLiteral("DEMO/");
    PrgIni().YearText = year;
    kova::common::TKovaCom com;
    kova::module::InstallKovaWindows(com);
    com.DM().SetInstallationRoot(root);
    com.SetSession(1, year, true);
    {
        kova::mainwindow::TfrmKovaMain main(com, nullptr);
        ASSERT_EQ(main.HighlightedRoot()->childCount(), 1);
        QTreeWidgetItem* project = main.HighlightedRoot()->child(0);
        EXPECT_EQ(project->text(0), QStringLiteral("Alföldi Kereskedelmi Kft. bevezetés"));
        EXPECT_EQ(Scalar(com.DM(), QStringLiteral("SELECT COUNT(*) FROM kova.PROJECTS WHERE ID = 2 AND Name = "
                                                  "'Alföldi Kereskedelmi Kft. bevezetés' AND Partner <> ''")),
                  1);
        EXPECT_EQ(main.ViewTree()->currentItem(), project);
        ASSERT_NE(main.CustomRoot(), nullptr);
        ASSERT_EQ(main.CustomRoot()->childCount(), 1);
        EXPECT_EQ(main.CustomRoot()->child(0)->text(0), QStringLiteral("Sürgős nyitott események"));
        for (int i = 0; i < main.ViewTree()->topLevelItemCount(); ++i)
            EXPECT_TRUE(main.ViewTree()->topLevelItem(i)->isExpanded()) << i;
    }

    const QByteArray own = kova::mainwindow::WriteViewsValue({{true, 180, {true, false, false, false}, 3}, {}});
    kova::helpers::KovaRegistry().WriteBinary(kova::mainwindow::DemoViewsValueName, own);
    kova::mainwindow::WriteDemoViews();
    EXPECT_EQ(kova::helpers::KovaRegistry().ReadValue(kova::mainwindow::DemoViewsValueName)->Data, own);
}
