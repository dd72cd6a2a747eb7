// KOVA's projects, areas and files: what deleting leaves, which projects an
// alphabet tab lists, the keyed reads and their errors, the folded names of a
// store made before them, and a file found again by its full name.
#include "tests/tools/kova/kit/KovaFixture.h"
#include "tools/kova/data/KovaProjects.h"
#include "tools/kova/data/KovaSeed.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace kova::data;
using namespace kovatest;

namespace {

// An event filed under a project and an area, as the event unit writes one.
int InsertReportUnder(TKovaDM& dm, int projectId, int areaId)
{
    // Placeholders count from 1. The first is the ID, which ExecInsertNewID fills, so the binds
    // below start at 2. Status is written as a literal 0, the value the delete tests expect to
    // turn into 1.
    KovaQueryPtr insert = dm.GetQuery(QStringLiteral(
        "INSERT INTO kova.REPORTS (ID, PrID, AreaID, VerID, OwnerID, Created, Subject, RepTypID, FormID, FmVer, "
        "Status, MsgID, AssignID, TaskID, DocID) VALUES (?, ?, ?, 0, 1, ?, ?, -1, -1, 0, 0, -1, 1, -1, -1)"));
    insert->BindInt(2, projectId);
    insert->BindInt(3, areaId);
    insert->BindDateTime(4, QDateTime::currentDateTime());
    insert->BindText(5, QStringLiteral("esemény"));
    return dm.ExecInsertNewID(*insert, KovaTable::REPORTS, 1);
}

// The names an open query lists (column 1), sorted: the backends order
// accented names differently.
QStringList Names(const KovaQueryPtr& query)
{
    // Takes the query unopened, as OpenProjects returns it, and leaves it closed.
    query->Open();
    QStringList names;
    for (; !query->Eof(); query->Next())
        names << query->Text(1);
    query->Close();
    names.sort();
    return names;
}

// Runs the call and returns the text of the EKovaException it raised. If nothing is raised, a
// marker text comes back, so a missing error shows up as a mismatch and cannot pass for an empty
// message. Any other exception goes through and fails the test.
QString TextOfException(const std::function<void()>& call)
{
    try {
        call();
    } catch (const EKovaException& error) {
        return error.Message();
    }
    return QStringLiteral("<nem hibázott>");
}

// Each test gets a data module with user 4 signed in and a TKovaProjects over it. Tests write
// through projects_ and check either through its own reads or by a direct SELECT, where the raw
// column matters.
class KovaProjectsTest : public KovaTest {
protected:
    void SetUp() override
    {
        KovaTest::SetUp();
        // Set after the base's SetUp, so nothing there can replace it. Projects and areas take
        // their owner from here, and later tests look for 4 in OwnerID.
        dm_.SetUserID(4);
    }

    // Built from dm_, which belongs to the base class and so exists before this member does.
    TKovaProjects projects_{dm_};
};

}  // namespace

TEST_F(KovaProjectsTest, DeletingAProjectLeavesItsRowsWithTheDeletedStatusesAndOutOfTheLists)
{
    // Two projects, so that the test sees both what a delete changes and what it must leave alone.
    const int project = projects_.InsertProject(QStringLiteral("Megszűnő"), 1, QString(), QString());
    const int other = projects_.InsertProject(QStringLiteral("Megmaradó"), 1, QString(), QString());
    const int first = projects_.InsertArea(project, QStringLiteral("Első"), QString(), NoDate(), -1, 1);
    const int second = projects_.InsertArea(project, QStringLiteral("Második"), QString(), NoDate(), -1, 1);
    const int kept = projects_.InsertArea(other, QStringLiteral("Marad"), QString(), NoDate(), -1, 1);
    // The events are spread over both areas, two and one, so a delete that followed only the first
    // area would be noticed.
    const std::vector<int> events = {InsertReportUnder(dm_, project, first), InsertReportUnder(dm_, project, first),
                                     InsertReportUnder(dm_, project, second)};
    const int keptEvent = InsertReportUnder(dm_, other, kept);

    // One call has to reach three tables: the project, its areas and the events filed under it.
    // The rows stay and only their status changes.
    projects_.DeleteProject(project);

    // This also shows that the row is still there, since GetProjectStatus raises for a project it
    // cannot find.
    EXPECT_EQ(projects_.GetProjectStatus(project), ProjectDeleted);
    EXPECT_EQ(projects_.GetAreaStatus(first), AreaDeleted);
    EXPECT_EQ(projects_.GetAreaStatus(second), AreaDeleted);
    // Events were inserted with status 0; 1 is what a deleted one carries.
    for (int event : events)
        EXPECT_EQ(Scalar(dm_, QStringLiteral("SELECT Status FROM kova.REPORTS WHERE ID = ?"), {event}), 1);
    EXPECT_EQ(projects_.GetProjectStatus(other), ProjectActive);
    EXPECT_EQ(projects_.GetAreaStatus(kept), AreaActive);
    EXPECT_EQ(Scalar(dm_, QStringLiteral("SELECT Status FROM kova.REPORTS WHERE ID = ?"), {keptEvent}), 0);

    // The lists leave out deleted rows by status. Asking for the deleted project by its own ID,
    // two lines down, finds nothing either, so a list cannot be used to reach it, while the keyed
    // reads above can.
    EXPECT_EQ(kovatest::SortedFirstColumn(projects_.OpenLiveProjects()), std::vector<int>{other});
    EXPECT_EQ(kovatest::SortedFirstColumn(projects_.OpenProjects(-1, -1, QString())), std::vector<int>{other});
    EXPECT_EQ(kovatest::SortedFirstColumn(projects_.OpenProjects(-1, project, QString())), std::vector<int>{});
    EXPECT_EQ(kovatest::SortedFirstColumn(projects_.OpenProjectAreas(project)), std::vector<int>{});
    EXPECT_EQ(kovatest::SortedFirstColumn(projects_.OpenProjectAreas(other)), std::vector<int>{kept});
}

TEST_F(KovaProjectsTest, DeletingAnAreaIsOneStepWithItsEventsAndRestoringBringsTheAreaBack)
{
    const int project = projects_.InsertProject(QStringLiteral("P"), 1, QString(), QString());
    // "Béta" is made before "Alfa" on purpose: the check by name further down could not tell name
    // order from ID order otherwise.
    const int area = projects_.InsertArea(project, QStringLiteral("Béta"), QString(), NoDate(), -1, 1);
    const int sibling = projects_.InsertArea(project, QStringLiteral("Alfa"), QString(), NoDate(), -1, 1);
    const int event = InsertReportUnder(dm_, project, area);
    const int siblingEvent = InsertReportUnder(dm_, project, sibling);
    const QString eventStatus = QStringLiteral("SELECT Status FROM kova.REPORTS WHERE ID = ?");

    // Undone with the caller's transaction: the area and its events together.
    dm_.StartTransaction();
    // DeleteArea has to work inside a transaction its caller has already begun. If it committed on
    // its own, the Rollback below could not bring back the area and its event together.
    projects_.DeleteArea(area);
    EXPECT_EQ(Scalar(dm_, eventStatus, {event}), 1);
    dm_.Rollback();
    EXPECT_EQ(projects_.GetAreaStatus(area), AreaActive);
    EXPECT_EQ(Scalar(dm_, eventStatus, {event}), 0);

    // The same delete again with no transaction around it; this time it stays.
    projects_.DeleteArea(area);
    EXPECT_EQ(projects_.GetAreaStatus(area), AreaDeleted);
    EXPECT_EQ(Scalar(dm_, eventStatus, {event}), 1);
    EXPECT_EQ(Scalar(dm_, eventStatus, {siblingEvent}), 0);
    EXPECT_EQ(kovatest::SortedFirstColumn(projects_.OpenProjectAreas(project)), std::vector<int>{sibling});

    projects_.RestoreArea(area);
    EXPECT_EQ(projects_.GetAreaStatus(area), AreaActive);
    KovaQueryPtr areas = projects_.OpenProjectAreas(project);
    areas->Open();
    // ASSERT and not EXPECT, since reading Text(1) needs a row to stand on.
    ASSERT_EQ(areas->RecordCount(), 2);
    EXPECT_EQ(areas->Text(1), QStringLiteral("Alfa")) << "by name";
    areas->Close();
    projects_.SetAreaStatus(area, AreaClosed);
    EXPECT_EQ(projects_.GetAreaStatus(area), AreaClosed);
}

TEST_F(KovaProjectsTest, AlphabetTabsCompareTheFoldedNameAndAnIdWinsOverAPartner)
{
    // Returns the new project's ID, which most calls here drop; the case table needs only that of
    // "B".
    auto add = [this](const char* name, const char* partner = "") {
        return projects_.InsertProject(QString::fromUtf8(name), 1, QString(), QString::fromUtf8(partner));
    };
    add("Alfa", "V1");
    add("ábel kft");
    add("Azúr");
    const int b = add("B");
    add("Béta", "V2");
    add("Zeta");
    add("zsák");
    add("Öböl");
    // "Aladár" would fall under tab 0 and in the full list. Deleted, it must be missing from both.
    projects_.DeleteProject(add("Aladár"));

    struct Case {
        int tab;
        int projectId;
        const char* partner;
        QStringList names;
    };
    // A project ID of -1 and an empty partner each mean no filter. With both given the ID decides:
    // B is listed for partner "V1" though it has no partner. The tab applies on top of either: B
    // under tab 0 gives nothing, and so does "V1" under tab 1, because its project Alfa folds to
    // A.
    const Case cases[] = {
        {0, -1, "", {"Alfa", "Azúr", "ábel kft"}},
        {1, -1, "", {"B", "Béta"}},
        {14, -1, "", {"Öböl"}},
        {25, -1, "", {"Zeta", "zsák"}},
        {-1, b, "V1", {"B"}},
        {-1, -1, "V1", {"Alfa"}},
        {0, -1, "V1", {"Alfa"}},
        {1, -1, "V1", {}},
        {1, b, "", {"B"}},
        {0, b, "", {}},
        {-1, -1, "", {"Alfa", "Azúr", "B", "Béta", "Zeta", "zsák", "ábel kft", "Öböl"}},
    };
    for (const Case& test : cases) {
        QStringList expected = test.names;
        // Both sides are sorted, so this test checks which projects are listed and not their
        // order.
        expected.sort();
        EXPECT_EQ(Names(projects_.OpenProjects(test.tab, test.projectId, QString::fromUtf8(test.partner))), expected)
            << "tab " << test.tab << ", project " << test.projectId << ", partner " << test.partner;
    }
}

TEST_F(KovaProjectsTest, ARenamedProjectMovesToItsNewTab)
{
    const int project = projects_.InsertProject(QStringLiteral("Alfa"), 1, QString(), QString());
    // Tabs compare the stored folded name, so UpdateProject must write it together with the name.
    // "éles üzem" folds to E, tab 4; with the old key left in place the project would still show
    // under A. Being suspended does not take it off the list.
    projects_.UpdateProject(project, QStringLiteral("éles üzem"), ProjectSuspended, QStringLiteral("jegyzet"), 2);
    EXPECT_EQ(Names(projects_.OpenProjects(0, -1, QString())), QStringList{});
    EXPECT_EQ(Names(projects_.OpenProjects(4, -1, QString())), QStringList{QStringLiteral("éles üzem")});
}

TEST_F(KovaProjectsTest, AProjectReadsBackAsWrittenAndAMissingOneRaisesItsText)
{
    // The lower bound is a second early, so a stored time that has lost its fraction of a second
    // still passes.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    const int project =
        projects_.InsertProject(QStringLiteral("Bevezetés"), 2, QStringLiteral("Első sor\nmásodik"), QStringLiteral("V7"));
    // Owner and dates are read straight from the table, as the checks on TKovaProject below do not
    // cover them.
    KovaQueryPtr row = dm_.GetQuery(QStringLiteral("SELECT OwnerID, Created, LastMod, Status FROM kova.PROJECTS WHERE ID = ?"));
    row->BindInt(1, project);
    row->Open();
    EXPECT_EQ(row->Int(0), 4) << "the current user owns it";
    EXPECT_GE(row->DateTime(1), before);
    // Equal to the last digit, so both columns must get the same reading of the clock; two
    // readings could differ by a millisecond.
    EXPECT_EQ(row->DateTime(2), row->DateTime(1)) << "last changed when made";
    EXPECT_EQ(row->Int(3), ProjectActive);
    row->Close();

    TKovaProject read = projects_.GetProject(project);
    EXPECT_EQ(read.Name, QStringLiteral("Bevezetés"));
    EXPECT_EQ(read.Notes, QStringLiteral("Első sor\nmásodik"));
    EXPECT_EQ(read.Contact, 2);
    EXPECT_EQ(read.Status, ProjectActive);
    EXPECT_EQ(read.Partner, QStringLiteral("V7"));

    // UpdateProject takes no partner, so that is changed by a call of its own. The contact comes
    // last here, while InsertProject takes it right after the name.
    projects_.UpdateProject(project, QStringLiteral("Üzem"), ProjectClosed, QString(), 3);
    projects_.SetProjectPartner(project, QStringLiteral("V8"));
    const QDateTime lastMod(QDate(2026, 3, 4), QTime(10, 30));
    // The last write to the row in this test: any later change could move the stamp that is read
    // back below.
    projects_.SetProjectLastMod(project, lastMod);
    read = projects_.GetProject(project);
    EXPECT_EQ(read.Name, QStringLiteral("Üzem"));
    EXPECT_EQ(read.Notes, QString());
    EXPECT_EQ(read.Contact, 3);
    EXPECT_EQ(read.Status, ProjectClosed);
    EXPECT_EQ(projects_.GetProjectName(project), QStringLiteral("Üzem"));
    EXPECT_EQ(projects_.GetProjectPartner(project), QStringLiteral("V8"));
    EXPECT_EQ(projects_.GetProjectContact(project), 3);
    KovaQueryPtr stamp = dm_.GetQuery(QStringLiteral("SELECT LastMod FROM kova.PROJECTS WHERE ID = ?"));
    stamp->BindInt(1, project);
    stamp->Open();
    EXPECT_EQ(stamp->DateTime(0), lastMod);
    stamp->Close();

    // -1 stands for no project and gives an empty name, where the reads below raise for an ID that
    // is not in the table.
    EXPECT_EQ(projects_.GetProjectName(-1), QString()) << "no error, no name";
    // The text carries the ID asked for, and the same text is expected from all four reads.
    const QString missing = QStringLiteral("Nem található a(z) 99 kódú projekt rekord.");
    EXPECT_EQ(TextOfException([&] { projects_.GetProject(99); }), missing);
    EXPECT_EQ(TextOfException([&] { projects_.GetProjectPartner(99); }), missing);
    EXPECT_EQ(TextOfException([&] { projects_.GetProjectContact(99); }), missing);
    EXPECT_EQ(TextOfException([&] { projects_.GetProjectStatus(99); }), missing);
}

TEST_F(KovaProjectsTest, APartnersProjectIsFoundOrNamedMissing)
{
    // The project of another partner is made first, so a search that ignored the partner would
    // return the wrong ID. V1 has two projects, and the one made first is the answer.
    projects_.InsertProject(QStringLiteral("Más"), 1, QString(), QStringLiteral("V2"));
    const int first = projects_.InsertProject(QStringLiteral("Első"), 1, QString(), QStringLiteral("V1"));
    projects_.InsertProject(QStringLiteral("Második"), 1, QString(), QStringLiteral("V1"));
    EXPECT_EQ(projects_.FindPartnerProject(QStringLiteral("V1")), first);
    EXPECT_EQ(projects_.GetPartnerProjectID(QStringLiteral("V1")), first);
    // Two ways to ask: FindPartnerProject answers -1 when there is none, GetPartnerProjectID
    // raises and names the partner. Callers of the first must check for -1 before using the ID.
    EXPECT_EQ(projects_.FindPartnerProject(QStringLiteral("V9")), -1);
    EXPECT_EQ(TextOfException([&] { projects_.GetPartnerProjectID(QStringLiteral("V9")); }),
              QStringLiteral("Nem található a(z) \"V9\" partnerhez projekt"));
}

TEST_F(KovaProjectsTest, AnAreaReadsBackAsWrittenAndEveryReadOfAMissingOneRaisesItsText)
{
    const int project = projects_.InsertProject(QStringLiteral("P"), 1, QString(), QString());
    const QDateTime due(QDate(2026, 5, 31), QTime(0, 0));
    // The last two numbers are the area type and the contact, in that order.
    const int area = projects_.InsertArea(project, QStringLiteral("Számlázás"), QStringLiteral("megjegyzés"), due, 3, 2);
    EXPECT_EQ(Scalar(dm_, QStringLiteral("SELECT OwnerID FROM kova.AREAS WHERE ID = ?"), {area}), 4);
    TKovaArea read = projects_.GetArea(area);
    EXPECT_EQ(read.Name, QStringLiteral("Számlázás"));
    EXPECT_EQ(read.Notes, QStringLiteral("megjegyzés"));
    EXPECT_EQ(read.Status, AreaActive);
    EXPECT_EQ(read.DueDate, due);
    EXPECT_EQ(read.ArTypeID, 3);
    EXPECT_EQ(read.Contact, 2);
    EXPECT_EQ(projects_.GetAreaProjectID(area), project);
    EXPECT_TRUE(projects_.AreaExists(area));

    // UpdateArea takes the contact before the type, the reverse of InsertArea: 5 becomes the
    // contact and 6 the type. Both are plain ints, so the compiler does not notice a swap.
    projects_.UpdateArea(area, QStringLiteral("Bér"), AreaClosed, 5, 6, NoDate(), QString());
    read = projects_.GetArea(area);
    EXPECT_EQ(read.Name, QStringLiteral("Bér"));
    EXPECT_EQ(read.Notes, QString());
    EXPECT_EQ(read.Status, AreaClosed);
    // NoDate is a value of its own that survives the round trip, so an area with no due date
    // compares equal to it.
    EXPECT_EQ(read.DueDate, NoDate());
    EXPECT_EQ(projects_.GetAreaName(area), QStringLiteral("Bér"));
    EXPECT_EQ(projects_.GetAreaTypeID(area), 6);
    EXPECT_EQ(projects_.GetAreaContact(area), 5);
    // "Bér" is the name of this one area, so the search by area name must give just the project
    // the row itself points to.
    EXPECT_EQ(Column(dm_, QStringLiteral("SELECT PrId FROM kova.AREAS WHERE ID = ?"), {area}),
              kovatest::SortedFirstColumn(projects_.OpenProjectsOfAreaName(QStringLiteral("Bér"))));

    // AreaExists is the one question about a missing area that is answered without an exception.
    EXPECT_FALSE(projects_.AreaExists(99));
    const QString missing = QStringLiteral("Nem található a(z) 99 kódú terület rekord.");
    // Wrapped in lambdas so that each runs inside TextOfException; the index in the failure
    // message tells which read went wrong.
    const std::vector<std::function<void()>> reads = {
        [&] { projects_.GetArea(99); },          [&] { projects_.GetAreaName(99); },
        [&] { projects_.GetAreaContact(99); },   [&] { projects_.GetAreaTypeID(99); },
        [&] { projects_.GetAreaProjectID(99); }, [&] { projects_.GetAreaStatus(99); }};
    for (size_t i = 0; i < reads.size(); ++i)
        EXPECT_EQ(TextOfException(reads[i]), missing) << "read " << i;
}

TEST_F(KovaProjectsTest, AStoredFileIsFoundAgainByItsFullNameAndLinksToProjectsAndAreas)
{
    struct Case {
        const char* folder;
        const char* name;
        const char* fullName;
        const char* storedFolder;
    };
    // The folder is stored without its closing slash, so "/srv/iratok/" and "/srv/iratok" both
    // become "/srv/iratok". The root loses its only character and is stored as an empty text, the
    // same as no folder. FindFileID has to cut a full name by the same rule: "/gyökér.txt" must be
    // looked up as an empty folder and "gyökér.txt".
    const Case cases[] = {
        {"/srv/iratok/", "szerződés.pdf", "/srv/iratok/szerződés.pdf", "/srv/iratok"},
        {"/srv/iratok", "ajánlat.doc", "/srv/iratok/ajánlat.doc", "/srv/iratok"},
        {"/", "gyökér.txt", "/gyökér.txt", ""},
        {"", "helyi.txt", "helyi.txt", ""},
    };
    std::vector<int> ids;
    for (const Case& test : cases) {
        const int file = projects_.InsertFile(QString::fromUtf8(test.folder), QString::fromUtf8(test.name),
                                              QStringLiteral("jegyzet"));
        // IDs are kept in the order of the cases, so below ids[0] is the contract, ids[1] the
        // offer and ids[2] the file in the root.
        ids.push_back(file);
        EXPECT_EQ(projects_.FindFileID(QString::fromUtf8(test.fullName)), file) << test.fullName;
        KovaQueryPtr path = dm_.GetQuery(QStringLiteral("SELECT Path FROM kova.FILES WHERE ID = ?"));
        path->BindInt(1, file);
        path->Open();
        EXPECT_EQ(path->Text(0), QString::fromUtf8(test.storedFolder)) << test.fullName;
        path->Close();
    }
    // Folder and name must both match: the first has a known folder with an unknown name, the
    // second a known name in another folder.
    EXPECT_EQ(projects_.FindFileID(QStringLiteral("/srv/iratok/nincs.pdf")), -1);
    EXPECT_EQ(projects_.FindFileID(QStringLiteral("/srv/szerződés.pdf")), -1);

    // UpdateFile follows the same slash rule as InsertFile, or the full name on the next line
    // would not be found.
    projects_.UpdateFile(ids[0], QStringLiteral("/srv/archív/"), QStringLiteral("régi.pdf"), QStringLiteral("más"));
    EXPECT_EQ(projects_.FindFileID(QStringLiteral("/srv/archív/régi.pdf")), ids[0]);
    EXPECT_EQ(projects_.GetFileNotes(ids[0]), QStringLiteral("más"));
    // A missing file has empty notes and raises nothing, unlike a missing project or area.
    EXPECT_EQ(projects_.GetFileNotes(99), QString());

    const int project = projects_.InsertProject(QStringLiteral("P"), 1, QString(), QString());
    const int area = projects_.InsertArea(project, QStringLiteral("T"), QString(), NoDate(), -1, 1);
    projects_.AddProjectFile(project, ids[0]);
    projects_.AddProjectFile(project, ids[1]);
    projects_.AddAreaFile(area, ids[2]);
    KovaQueryPtr files = projects_.OpenProjectFiles(project);
    files->Open();
    ASSERT_EQ(files->RecordCount(), 2);
    // The positions are part of what callers get: the ID is column 0, then the folder, then the
    // name.
    EXPECT_EQ(files->FieldIndex(QStringLiteral("Path")), 1);
    EXPECT_EQ(files->FieldIndex(QStringLiteral("FileName")), 2);
    files->Close();
    // Only the link named by project and file goes; the project's other file and the area's file
    // stay linked.
    projects_.RemoveProjectFile(project, ids[0]);
    EXPECT_EQ(kovatest::SortedFirstColumn(projects_.OpenProjectFiles(project)), std::vector<int>{ids[1]});
    EXPECT_EQ(kovatest::SortedFirstColumn(projects_.OpenAreaFiles(area)), std::vector<int>{ids[2]});
    projects_.RemoveAreaFile(area, ids[2]);
    EXPECT_EQ(kovatest::SortedFirstColumn(projects_.OpenAreaFiles(area)), std::vector<int>{});
}

// A store made by the last version has no folded names: connecting adds the
// column and fills it, whether the connect runs alone or in a transaction.
TEST_F(KovaProjectsTest, AStoreWithoutFoldedNamesGetsThemWhenConnected)
{
    for (const bool inTransaction : {false, true}) {
        // Clears the projects of the pass before, which would otherwise be listed a second time
        // under the same tabs.
        dm_.GetQuery(QStringLiteral("DELETE FROM kova.PROJECTS"))->Exec();
        projects_.InsertProject(QStringLiteral("ábel kft"), 1, QString(), QString());
        projects_.InsertProject(QStringLiteral("Béta"), 1, QString(), QString());
        // The rows are inserted first and the column dropped after, which leaves names with no
        // folded form beside them, the state the next connect must mend.
        dm_.GetQuery(QStringLiteral("ALTER TABLE kova.PROJECTS DROP COLUMN NameKey"))->Exec();
        // Makes sure the column is really gone; otherwise the rest would pass without any upgrade.
        EXPECT_THROW(dm_.GetQuery(QStringLiteral("SELECT NameKey FROM kova.PROJECTS"))->Open(), EKovaDatabaseError);
        // The upgrade is part of connecting, so the fixture's own connection is closed and a
        // second data module connects in its place.
        dm_.Connect(false);

        TKovaDM later;
        // The transaction is begun before Connect, so adding the column and filling it both happen
        // inside it and are kept by the Commit below.
        if (inTransaction)
            later.StartTransaction();
        later.Connect(true);
        if (inTransaction)
            later.Commit();
        TKovaProjects again(later);

        // Finding the project under its tab shows that the column was filled as well as added: a
        // row with no key falls within no letter's range.
        EXPECT_EQ(Names(again.OpenProjects(0, -1, QString())), QStringList{QStringLiteral("ábel kft")})
            << "in a transaction: " << inTransaction;
        EXPECT_EQ(Names(again.OpenProjects(1, -1, QString())), QStringList{QStringLiteral("Béta")});
        // The second module lets go before the fixture's own connects again, ready for the next
        // pass and for the teardown.
        later.Connect(false);
        dm_.Connect(true);
    }
}

TEST_F(KovaProjectsTest, TheDemoSeedsProjectsStandUnderTheirTabs)
{
    // UGYV_DEMO_SEED has to be defined as a plain string literal, since QStringLiteral takes
    // nothing else. The seeded projects are found by tab only if loading them also leaves a folded
    // name.
    LoadKovaSeed(dm_, QStringLiteral(UGYV_DEMO_SEED) + QStringLiteral("/kova/kova.seed"));
    EXPECT_EQ(Names(projects_.OpenProjects(0, -1, QString())),
              QStringList{QStringLiteral("Alföldi Kereskedelmi Kft. bevezetés")});
    EXPECT_EQ(Names(projects_.OpenProjects(1, -1, QString())), QStringList{QStringLiteral("Belső fejlesztések")});
}
