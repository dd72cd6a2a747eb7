// The demo's KOVA rows and the seed files they are kept in.
#include "tests/tools/kova/kit/KovaFixture.h"
#include "tools/kova/data/KovaTextBlob.h"
#include "tools/kova/data/KovaSeed.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kova::data;
using namespace kovatest;

namespace {

// Loads seed files into a KOVA store and checks the rows, the ID counters and the errors that come
// out. A seed is plain text: a table line, then record lines, each followed by its fields as name
// = value, where a name with @ stands for an ID given during the load. The demo's own seed is read
// from the folder the build passes in UGYV_DEMO_SEED; the other tests write small files into
// temporary folders. A load is one unit, so a faulty line leaves neither rows nor an open
// transaction behind.
const QString kDemoSeedFolder = QStringLiteral(UGYV_DEMO_SEED);
const QString kDemoSeed = kDemoSeedFolder + QStringLiteral("/kova/kova.seed");

}  // namespace

// The expected numbers are the content of kova.seed itself, so a change to the demo's rows has to
// be followed here.
TEST_F(KovaTest, TheDemoSeedGivesProjectsAreasEventsWithVersionsAndTwoUsersRights)
{
    LoadKovaSeed(dm_, kDemoSeed);

    EXPECT_EQ(Column(dm_, QStringLiteral("SELECT ID FROM kova.PROJECTS ORDER BY ID")), (std::vector<int>{1, 2}));
    KovaQueryPtr partner = dm_.GetQuery(QStringLiteral("SELECT ID, Notes FROM kova.PROJECTS WHERE Partner = ?"));
    partner->BindText(1, QStringLiteral("V00001"));
    partner->Open();
    ASSERT_EQ(partner->RecordCount(), 1);
    // Notes are kept as a blob and have to go through TextOfBlob before they can be compared as
    // text.
    EXPECT_EQ(TextOfBlob(partner->Blob(1)), QStringLiteral("Az ügyviteli rendszer bevezetése a partnernél."));
    partner->Close();
    EXPECT_EQ(Column(dm_, QStringLiteral("SELECT PrID FROM kova.AREAS ORDER BY ID")), (std::vector<int>{1, 1, 2}));

    // Each event's current version is its last, and every version below it is there.
    EXPECT_EQ(Column(dm_, QStringLiteral("SELECT ID FROM kova.REPORTS ORDER BY ID")), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // Counts the events that break one of two rules: VerID is the highest version in RPTRACK, and
    // there are as many versions as VerID says. Versions 1 and 3 with VerID 3 pass the first rule
    // and fail the second, 2 against 3. An event with VerID 1 and no versions is caught by the
    // count alone, since a comparison with a NULL maximum is not true.
    EXPECT_EQ(Scalar(dm_, QStringLiteral(
                  "SELECT COUNT(*) FROM kova.REPORTS r WHERE r.VerID <> (SELECT MAX(VerID) FROM kova.RPTRACK t "
                  "WHERE t.RpID = r.ID) OR r.VerID <> (SELECT COUNT(*) FROM kova.RPTRACK t WHERE t.RpID = r.ID)")),
              0);
    EXPECT_EQ(Column(dm_, QStringLiteral("SELECT DISTINCT UserID FROM kova.RTPROJ ORDER BY UserID")),
              (std::vector<int>{0, 1}));
    EXPECT_EQ(Column(dm_, QStringLiteral("SELECT UserID FROM kova.RTFUNC ORDER BY UserID")), (std::vector<int>{0, 1}));

    EXPECT_EQ(dm_.NextID(KovaTable::PROJECTS), 3) << "the counters went on with the seed";
    // Event 3 has the versions 1 to 3 in the seed, so the next one is 4.
    EXPECT_EQ(AddReportVersion(dm_, 3), 4);
}

TEST_F(KovaTest, ASeedLineThatCannotBeTakenNamesItsPlaceAndWritesNothing)
{
    struct Case {
        const char* text;
        const char* line;  // where the message says the fault is
    };
    const Case cases[] = {
        {"table PROJECTS\nrecord\nID = 1\nName = jó\ntable AREAS\nrecord\nNincs = 3\n", "6"},
        {"table PROJECTS\nrecord\nID = 1\n\ntable NINCS\n", "5"},
        {"table PROJECTS\nrecord\nID = 1\nrecord\nCreated = tegnap\n", "4"},
        {"table PROJECTS\nrecord\nID = 2\n", "2"},
        {"ID = 1\n", "1"},
        {"table PROJECTS\nrecord\nID = @a\nrecord\nID = @a\n", "4"},
        {"table PROJECTS\nrecord\nID = @a\ntable AREAS\nrecord\nPrID = @b\n", "5"},
    };
    QTemporaryDir folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QString path = folder.filePath(QStringLiteral("hibas.seed"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.text);
        file.close();
        try {
            LoadKovaSeed(dm_, path);
            // This failure does not end the test, so the remaining cases still run.
            ADD_FAILURE() << "the seed was taken";
        } catch (const EKovaException& error) {
            // The message begins with the path and the line, for instance "<path>, 6. sor: ", and
            // the reason follows.
            EXPECT_TRUE(error.Message().startsWith(path + QStringLiteral(", ") + QLatin1String(c.line) + QStringLiteral(". sor: ")))
                << error.Message().toStdString();
        }
        // Some texts hold a good project before the fault, so 0 rows shows that the whole file was
        // taken back. An open transaction would also reach into the next case, which uses the same
        // dm_.
        EXPECT_EQ(Scalar(dm_, QStringLiteral("SELECT COUNT(*) FROM kova.PROJECTS")), 0);
        EXPECT_FALSE(dm_.InTransaction());
    }
}

TEST_F(KovaTest, ALaterSeedRefersToTheIDsAnEarlierOneNamed)
{
    QTemporaryDir folder;
    // The file closes when the lambda returns, which puts the text on the disk before the seed is
    // loaded.
    const auto write = [&folder](const char* name, const char* text) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return file.fileName();
    };
    const QString first = write("a.seed", "table PROJECTS\nrecord\nID = 1\nName = Első\nrecord\nID = @masik\nName = Második\n");
    // The area refers to a project named in the first file. The last project gives no ID at all
    // and takes the next free one, 3.
    const QString second = write("b.seed", "table AREAS\nrecord\nID = @terulet\nPrID = @masik\nName = Terület\n"
                                           "table PROJECTS\nrecord\nName = Harmadik\n");
    // Both loads get the same map: the first puts @masik = 2 into it, the second looks that up and
    // adds @terulet = 1.
    TKovaSeedLabels labels;
    LoadKovaSeed(dm_, first, labels);
    LoadKovaSeed(dm_, second, labels);

    EXPECT_EQ(labels, (TKovaSeedLabels{{QStringLiteral("@masik"), 2}, {QStringLiteral("@terulet"), 1}}));
    EXPECT_EQ(Column(dm_, QStringLiteral("SELECT PrID FROM kova.AREAS")), (std::vector<int>{2}));
    EXPECT_EQ(Column(dm_, QStringLiteral("SELECT ID FROM kova.PROJECTS ORDER BY ID")), (std::vector<int>{1, 2, 3}));
}

TEST_F(KovaTest, ATimeStampCountsMinutesFromNow)
{
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("now.seed")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("table PROJECTS\nrecord\nName = Most\nCreated = now\nrecord\nName = Később\nCreated = now+90m\n"
               "record\nName = Korábban\nCreated = now-5m\n");
    // Closed before the load, as text still in the buffer would be missing from what LoadKovaSeed
    // reads.
    file.close();
    // The two times bracket the load, since the test cannot know the exact moment that "now" was
    // taken.
    const QDateTime before = QDateTime::currentDateTime();
    LoadKovaSeed(dm_, file.fileName());
    const QDateTime after = QDateTime::currentDateTime();
    KovaQueryPtr query = dm_.GetQuery(QStringLiteral("SELECT Name, Created FROM kova.PROJECTS ORDER BY ID"));
    query->Open();
    const struct {
        QString name;
        int minutes;
    } expected[] = {{QStringLiteral("Most"), 0}, {QStringLiteral("Később"), 90}, {QStringLiteral("Korábban"), -5}};
    for (const auto& row : expected) {
        ASSERT_FALSE(query->Eof());
        EXPECT_EQ(query->Text(0), row.name);
        // The loading minute, whole, and the span.
        const QDateTime stamp = query->DateTime(1).addSecs(-qint64(row.minutes) * 60);
        EXPECT_EQ(stamp.time().second(), 0) << row.name.toStdString();
        EXPECT_LE(stamp, after) << row.name.toStdString();
        // A stamp cut to the whole minute may lie before the start of the load, but by less than
        // 60 seconds. A load at 10:15:42 gives 10:15:00, which is later than 10:14:42.
        EXPECT_GT(stamp, before.addSecs(-60)) << row.name.toStdString();
        query->Next();
    }
    query->Close();
}

TEST(KovaDemoStore, TheDemoMakerFillsANewInstallationsStoreAndASeedWithoutKovaAddsNothing)
{
    TTestInstallation installation;
    QTemporaryDir demo;
    const QString root = demo.path() + u'/';
    SeedDemoStore(root, kDemoSeedFolder);
    {
        // One installation's store at a time in a process.
        TKovaDM dm;
        dm.SetInstallationRoot(root);
        dm.Connect(true);
        // kova.seed's six, whatever the folder's later seeds add.
        EXPECT_EQ(Scalar(dm, QStringLiteral("SELECT COUNT(*) FROM kova.REPORTS WHERE ID <= 6")), 6);
    }

    QTemporaryDir noKova;
    // A demo folder without a KOVA seed is no error: the store can still be connected to and has
    // no events.
    SeedDemoStore(installation.RootDir(), noKova.path());
    TKovaDM other;
    other.Connect(true);
    EXPECT_EQ(Scalar(other, QStringLiteral("SELECT COUNT(*) FROM kova.REPORTS")), 0);
}
