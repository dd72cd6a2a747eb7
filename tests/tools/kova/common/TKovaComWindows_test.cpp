// The service object's window services: what the openers write once their
// dialog answered (rights, file links, clipboard pictures, moves, links,
// deletes), the cached dialogs and the shared popup menus' commands.
#include "tests/tools/kova/common/KovaComFixture.h"
#include "tests/tools/kova/kit/KovaCachesFixture.h"

#include "tools/kova/common/KovaListRoutines.h"
#include "tools/kova/helpers/TfrmWorking.h"
#include "tools/kova/data/KovaForms.h"
#include "tools/kova/data/KovaMenus.h"
#include "tools/kova/data/KovaMessages.h"
#include "tools/kova/data/KovaProjects.h"
#include "tools/kova/data/KovaReportLinks.h"
#include "tools/kova/data/KovaReportMarks.h"
#include "tools/kova/data/KovaReports.h"
#include "tools/kova/data/KovaRights.h"
#include "tools/kova/data/KovaTimeTexts.h"
#include "tools/kova/data/KovaTopics.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTreeWidget>

using namespace kova::common;
using namespace kova::data;
using kovatest::Column;
using kovatest::Scalar;

namespace {

// One even colour, so that a single pixel is enough to recognise the picture after it was saved.
// The 24 by 16 size is checked on the saved file too.
QImage SolidPicture(const QColor& colour)
{
    QImage image(24, 16, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

} // namespace

// Fixture with two projects: Alfa has one area with two events, Béta one area without events. The
// second project lets a test show that a change stays with its own object, or moves to another.
class KovaWindowsTest : public KovaComTest {
protected:
    void SetUp() override
    {
        KovaComTest::SetUp();
        com_->SetSession(1, "07", true);
        TKovaProjects projects(dm());
        project_ = projects.InsertProject(QStringLiteral("Alfa"), 1, QString(), QStringLiteral("P001"));
        otherProject_ = projects.InsertProject(QStringLiteral("Béta"), 1, QString(), QString());
        area_ = projects.InsertArea(project_, QStringLiteral("Fejlesztés"), QString(), NoDate(), -1, 1);
        otherArea_ = projects.InsertArea(otherProject_, QStringLiteral("Támogatás"), QString(), NoDate(), -1, 1);
        report_ = Reports().InsertReport(project_, area_, 0, QStringLiteral("Hibás számla"), -1, -1, 0, -1, 1, -1, -1);
        other_ = Reports().InsertReport(project_, area_, 0, QStringLiteral("Új modul"), -1, -1, 0, -1, 1, -1, -1);
        // Only report_ gets a current version here. other_ is left without one, so a test that
        // opens it adds a version first.
        Reports().SetReportCurrentVersion(report_, kovatest::AddReportVersion(dm(), report_), 1);
    }

    TKovaDM& dm() { return com_->DM(); }
    // The helpers return a fresh access object on each call, built over the service object's data
    // module and caches, so they share its connection and its transaction.
    TKovaReports Reports() { return TKovaReports(dm(), com_->Caches()); }
    // Returns the first value of the query, whatever it is: the tests use it for counts, but also
    // for the highest ID, a status or a link's target.
    int Count(const QString& sql, const std::vector<int>& values = {}) { return Scalar(dm(), sql, values); }
    QString FileNote(int fileId) { return TKovaProjects(dm()).GetFileNotes(fileId); }
    int FileCount() { return Count(QStringLiteral("SELECT COUNT(*) FROM kova.FILES")); }

    // The file dialog answers with the file and note; what it was shown is kept.
    void AnswerFileDialog(const QString& fileName, const QString& note)
    {
        // The name and note are captured by value, since the dialog runs after this helper has
        // returned. A later call replaces the answer. shownFile_ is copied before the request is
        // changed, so it holds what the opener offered.
        com_->Windows.RunFileLinkDialog = [this, fileName, note](TKovaFileLinkRequest& request) {
            shownFile_ = request;
            request.FileName = fileName;
            request.Note = note;
            return true;
        };
    }

    int project_ = -1;
    int otherProject_ = -1;
    int area_ = -1;
    int otherArea_ = -1;
    int report_ = -1;
    int other_ = -1;
    TKovaFileLinkRequest shownFile_;
};

// The same steps run for a project, an area and an event, whose rights lie in three tables. Cancel
// must leave the one old row, and OK must leave exactly the dialog's rows.
TEST_F(KovaWindowsTest, TheRightsDialogsRowsReplaceTheObjectsRows)
{
    TKovaRights rights(dm());
    struct Case {
        int kind;
        const char* table;
        const char* column;
        QString name;
    } cases[] = {
        {KovaProjectObject, "RTPROJ", "PrID", QStringLiteral("Alfa")},
        {KovaAreaObject, "RTAREA", "AreaID", QStringLiteral("Fejlesztés")},
        {KovaReportObject, "RTREPORT", "RpID", QStringLiteral("Hibás számla")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        const int id = c.kind == KovaProjectObject ? project_ : c.kind == KovaAreaObject ? area_ : report_;
        // Picks the opener by the kind of the round, so that the cancelled and the accepted run
        // below read the same for the three objects.
        auto edit = [&] {
            return c.kind == KovaProjectObject ? com_->EditProjectRights(id)
                   : c.kind == KovaAreaObject  ? com_->EditAreaRights(id)
                                               : com_->EditReportRights(id);
        };
        if (c.kind == KovaProjectObject) {
            rights.AddProjectRight(id, 2, 5);
            // Replacing deletes the object's old rows, and this row of the other project, counted
            // after the loop, would go too if the delete were not limited to the one object.
            rights.AddProjectRight(otherProject_, 2, 5);  // another object's row stays
        } else if (c.kind == KovaAreaObject) {
            // The area's right is inserted with a fourth value, 1, which must come back as the
            // row's Privilege; for a project and an event the dialog is shown 0.
            rights.AddAreaRight(id, 2, 5, 1);
        } else {
            rights.AddReportRight(id, 2, 5);
        }
        // Packs two columns into one number that a single-column query can return: user 2 with
        // rights 5 gives 205, user 3 with 9 gives 309, user 4 with 1 gives 401. This stays
        // unambiguous while the rights are below 100.
        const QString rowsOf = QStringLiteral("SELECT UserID * 100 + Rights FROM kova.%1 WHERE %2 = ? ORDER BY UserID")
                                   .arg(QLatin1String(c.table), QLatin1String(c.column));

        // Cancelled: nothing written.
        TKovaRightsRequest shown;
        // Starts as a text that is not empty, so an empty value afterwards proves both that the
        // dialog ran and that no notice was up at that moment.
        QString workingDuringDialog = QStringLiteral("?");
        com_->Windows.RunRightsDialog = [&](TKovaRightsRequest& request) {
            shown = request;
            workingDuringDialog = kova::helpers::WorkingText();
            return false;
        };
        EXPECT_FALSE(edit());
        EXPECT_TRUE(workingDuringDialog.isEmpty());  // the notice is down while the user answers
        EXPECT_EQ(shown.Kind, c.kind);
        EXPECT_EQ(shown.Caption, QStringLiteral("Jogosultságok beállítása - ") + c.name);
        ASSERT_EQ(shown.Rows.size(), 1u);
        EXPECT_EQ(shown.Rows[0].UserID, 2);
        EXPECT_EQ(shown.Rows[0].Rights, 5);
        EXPECT_EQ(shown.Rows[0].Privilege, c.kind == KovaAreaObject ? 1 : 0);
        EXPECT_EQ(Column(dm(), rowsOf, {id}), (std::vector<int>{205}));

        // OK: the dialog's rows replace the old ones.
        com_->Windows.RunRightsDialog = [](TKovaRightsRequest& request) {
            // User 2 is missing from the answer, so its old row has to disappear. The third value,
            // the privilege, is checked for the area alone, in PrvIndex.
            request.Rows = {{3, 9, 1}, {4, 1, 0}};
            return true;
        };
        EXPECT_TRUE(edit());
        EXPECT_EQ(Column(dm(), rowsOf, {id}), (std::vector<int>{309, 401}));
        if (c.kind == KovaAreaObject) {
            EXPECT_EQ(Count(QStringLiteral("SELECT PrvIndex FROM kova.RTAREA WHERE AreaID = ? AND UserID = 3"), {id}), 1);
        }
    }
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM kova.RTPROJ WHERE PrID = ?"), {otherProject_}), 1);

    // No dialog there: nothing.
    com_->Windows.RunRightsDialog = nullptr;
    EXPECT_FALSE(com_->EditProjectRights(project_));
}

// The owner is worked out upwards from the object: an event brings its area and project, an area
// its project, a project only itself. The levels below the object stay at -1 with empty names.
TEST_F(KovaWindowsTest, TheFileOwnerIsTheObjectWithWhatItHangsUnder)
{
    const TKovaFileOwner ofReport = com_->ResolveFileOwner(KovaReportObject, report_);
    EXPECT_EQ(ofReport.ProjectID, project_);
    EXPECT_EQ(ofReport.AreaID, area_);
    EXPECT_EQ(ofReport.ReportID, report_);
    EXPECT_EQ(ofReport.ProjectName, "Alfa");
    EXPECT_EQ(ofReport.AreaName, "Fejlesztés");
    EXPECT_EQ(ofReport.ReportSubject, "Hibás számla");

    const TKovaFileOwner ofArea = com_->ResolveFileOwner(KovaAreaObject, otherArea_);
    EXPECT_EQ(ofArea.ProjectID, otherProject_);
    EXPECT_EQ(ofArea.AreaID, otherArea_);
    EXPECT_EQ(ofArea.ReportID, -1);
    EXPECT_EQ(ofArea.ProjectName, "Béta");
    EXPECT_TRUE(ofArea.ReportSubject.isEmpty());

    const TKovaFileOwner ofProject = com_->ResolveFileOwner(KovaProjectObject, project_);
    EXPECT_EQ(ofProject.ProjectID, project_);
    EXPECT_EQ(ofProject.AreaID, -1);
    EXPECT_EQ(ofProject.ReportID, -1);
    EXPECT_TRUE(ofProject.AreaName.isEmpty());
}

// The return value tells whether a link was added, not whether the dialog was accepted. The
// second, accepted round returns false because the link was there, yet it still gives back the
// file's ID and stores the new note.
TEST_F(KovaWindowsTest, LinkingAFileTheObjectHasAlreadyStoresTheNoteOnly)
{
    struct Case {
        int kind;
        const char* links;
        const char* column;
    } cases[] = {
        {KovaProjectObject, "PRFILES", "PrID"},
        {KovaAreaObject, "ARFILES", "AreaID"},
        {KovaReportObject, "RPFILES", "RpID"},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.links);
        const int id = c.kind == KovaProjectObject ? project_ : c.kind == KovaAreaObject ? area_ : report_;
        // A new name for each round, because the three kinds share the table of files: with one
        // name the second round would meet the file stored by the first.
        const QString file = QStringLiteral("/srv/kova/terv%1.pdf").arg(++round);
        const QString linksOf =
            QStringLiteral("SELECT COUNT(*) FROM kova.%1 WHERE %2 = ?").arg(QLatin1String(c.links), QLatin1String(c.column));
        QString fileName;
        int fileId = -1;

        AnswerFileDialog(file, QStringLiteral("első"));
        EXPECT_TRUE(com_->AddFileLink(c.kind, id, true, fileName, fileId));
        EXPECT_FALSE(shownFile_.Modify);
        EXPECT_TRUE(shownFile_.Flag);
        EXPECT_EQ(shownFile_.Owner.ProjectID, c.kind == KovaProjectObject ? project_ : project_);
        EXPECT_EQ(fileName, file);
        EXPECT_EQ(FileNote(fileId), "első");
        EXPECT_EQ(TKovaProjects(dm()).FindFileID(file), fileId);

        // Taken after the first link, so the same count later shows that the second round reused
        // the file's row.
        const int files = FileCount();
        AnswerFileDialog(file, QStringLiteral("második"));
        int again = -1;
        EXPECT_FALSE(com_->AddFileLink(c.kind, id, false, fileName, again));
        EXPECT_EQ(again, fileId);
        EXPECT_EQ(FileNote(fileId), "második");
        EXPECT_EQ(FileCount(), files);
        EXPECT_EQ(Count(linksOf, {id}), 1);
    }

    // Cancelled, or no dialog: nothing.
    com_->Windows.RunFileLinkDialog = [](TKovaFileLinkRequest&) { return false; };
    QString fileName;
    int fileId = -1;
    // The event other_ has no links, so an unchanged count of files covers both the cancelled
    // dialog and the missing one.
    const int files = FileCount();
    EXPECT_FALSE(com_->AddFileLink(KovaReportObject, other_, false, fileName, fileId));
    com_->Windows.RunFileLinkDialog = nullptr;
    EXPECT_FALSE(com_->AddFileLink(KovaReportObject, other_, false, fileName, fileId));
    EXPECT_EQ(FileCount(), files);
}

// The event gets links to a.txt and b.txt, and the first is then changed three times: to the file
// of the other link, to a new file, and to itself with another note.
TEST_F(KovaWindowsTest, ChangingALinkedFileToOneTheObjectHasIsRefusedWhole)
{
    QString first = QStringLiteral("/srv/kova/a.txt");
    int firstId = -1;
    AnswerFileDialog(first, QStringLiteral("a"));
    ASSERT_TRUE(com_->AddFileLink(KovaReportObject, report_, false, first, firstId));
    QString second = QStringLiteral("/srv/kova/b.txt");
    int secondId = -1;
    AnswerFileDialog(second, QStringLiteral("b"));
    ASSERT_TRUE(com_->AddFileLink(KovaReportObject, report_, false, second, secondId));
    const QString links = QStringLiteral("SELECT FileID FROM kova.RPFILES WHERE RpID = ? ORDER BY FileID");

    // a.txt changed to b.txt, which the event has: refused, nothing changed.
    AnswerFileDialog(second, QStringLiteral("b megváltozott"));
    // Both variables work in two directions: they name the link to change on the way in and the
    // file it leads to on the way out. After the refusal they must still name a.txt.
    QString fileName = first;
    int fileId = firstId;
    try {
        com_->ModifyFileLink(KovaReportObject, report_, fileName, fileId);
        ADD_FAILURE() << "no error";
    } catch (const EKovaException& error) {
        EXPECT_EQ(error.Message(), "Duplikált hivatkozás ugyanarra az állományra");
    }
    EXPECT_TRUE(shownFile_.Modify);
    EXPECT_EQ(shownFile_.FileName, first);
    EXPECT_EQ(shownFile_.Note, "a");
    EXPECT_EQ(fileName, first);
    EXPECT_EQ(fileId, firstId);
    EXPECT_EQ(Column(dm(), links, {report_}), (std::vector<int>{firstId, secondId}));
    // The dialog had offered a new note for b.txt. The old one is still there, so the refusal
    // comes before the note is stored, or takes it back.
    EXPECT_EQ(FileNote(secondId), "b");

    // a.txt changed to a new c.txt: the link moves to it.
    AnswerFileDialog(QStringLiteral("/srv/kova/c.txt"), QStringLiteral("c"));
    EXPECT_TRUE(com_->ModifyFileLink(KovaReportObject, report_, fileName, fileId));
    EXPECT_EQ(fileName, "/srv/kova/c.txt");
    // The change is not a renaming of the file's row: c.txt gets an ID of its own and the event's
    // link is turned to it.
    EXPECT_NE(fileId, firstId);
    // The list is ordered by file ID and c.txt was stored last, so its ID follows that of b.txt
    // although it took the place of a.txt.
    EXPECT_EQ(Column(dm(), links, {report_}), (std::vector<int>{secondId, fileId}));
    EXPECT_EQ(FileNote(fileId), "c");

    // The same file with another note: the note only.
    AnswerFileDialog(fileName, QStringLiteral("c új"));
    const int kept = fileId;
    EXPECT_TRUE(com_->ModifyFileLink(KovaReportObject, report_, fileName, fileId));
    EXPECT_EQ(fileId, kept);
    EXPECT_EQ(FileNote(kept), "c új");
    EXPECT_EQ(Column(dm(), links, {report_}), (std::vector<int>{secondId, kept}));
}

// An empty setting and a folder that does not exist give different messages, the second with the
// folder in it. Neither may leave a row in the table of files.
TEST_F(KovaWindowsTest, AClipboardPictureNeedsAnExistingLinkedFilesFolder)
{
    QTemporaryDir folder;
    // A path inside the temporary folder that is not created, so it is sure not to exist on the
    // machine that runs the test.
    const QString missing = folder.path() + QStringLiteral("/nincs");
    struct Case {
        QString setting;
        QString message;
    } cases[] = {
        {QString(), QStringLiteral("Nincs megadva a Kapcsolt állományok mappa!\n(KOVA - Eszközök - Beállítások)")},
        {missing, QStringLiteral("Érvénytelen a Kapcsolt állományoknak megadott mappa (%1)").arg(missing)},
    };
    // The picture is there before the calls, so the errors come from the folder. An empty
    // clipboard would give a plain false instead, as the next test shows.
    QApplication::clipboard()->setImage(SolidPicture(Qt::red));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting.toStdString());
        dm().Settings.KapcsoltFileMappa = c.setting;
        int fileId = -1;
        try {
            com_->AddClipboardPicture(report_, fileId);
            ADD_FAILURE() << "no error";
        } catch (const EKovaException& error) {
            EXPECT_EQ(error.Message(), c.message);
        }
    }
    EXPECT_EQ(FileCount(), 0);
}

// The names are numbered from kova0001.jpg. With the second one taken by a foreign file, two
// pictures go to 0001 and 0003, and both are linked to the event.
TEST_F(KovaWindowsTest, AClipboardPictureTakesTheFirstFreeNameAndIsLinked)
{
    QTemporaryDir folder;
    dm().Settings.KapcsoltFileMappa = folder.path();
    int fileId = -1;

    // No picture: nothing.
    QApplication::clipboard()->setText(QStringLiteral("szöveg"));
    EXPECT_FALSE(com_->AddClipboardPicture(report_, fileId));
    EXPECT_EQ(FileCount(), 0);
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());

    // A file of the second name is someone else's: left as it is.
    {
        // The inner block ends the life of the QFile, which closes it and writes its content out
        // before the opener looks at the folder.
        QFile taken(folder.filePath(QStringLiteral("kova0002.jpg")));
        ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
        taken.write("más");
    }
    QApplication::clipboard()->setImage(SolidPicture(Qt::blue));
    ASSERT_TRUE(com_->AddClipboardPicture(report_, fileId));
    const int firstId = fileId;
    // Storing does not empty the clipboard, so the same picture can be added again and gets a name
    // and an ID of its own.
    ASSERT_TRUE(com_->AddClipboardPicture(report_, fileId));
    EXPECT_EQ(TKovaProjects(dm()).FindFileID(folder.filePath(QStringLiteral("kova0001.jpg"))), firstId);
    EXPECT_EQ(TKovaProjects(dm()).FindFileID(folder.filePath(QStringLiteral("kova0003.jpg"))), fileId);
    EXPECT_EQ(Column(dm(), QStringLiteral("SELECT FileID FROM kova.RPFILES WHERE RpID = ? ORDER BY FileID"), {report_}),
              (std::vector<int>{firstId, fileId}));
    QImage saved(folder.filePath(QStringLiteral("kova0001.jpg")));
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.size(), QSize(24, 16));
    // JPEG is lossy, so the blue of a pixel in the middle may differ a little from 255; a
    // difference of up to 7 is accepted.
    EXPECT_LT(qAbs(saved.pixelColor(12, 8).blue() - 255), 8);
    QFile taken(folder.filePath(QStringLiteral("kova0002.jpg")));
    ASSERT_TRUE(taken.open(QIODevice::ReadOnly));
    EXPECT_EQ(taken.readAll(), "más");
}

// Adds the types that decide where an event may move. One area type allows both event types, the
// other just bug_. goodArea_ is of the allowing type and lies in the other project, while
// otherArea_ is of the refusing type.
class KovaMoveTest : public KovaWindowsTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first, since the lines below use its areas, its second project
        // and its event.
        KovaWindowsTest::SetUp();
        TKovaTypeCaches& types = com_->Caches().Types;
        const int allowing = types.InsertAreaType(QStringLiteral("Fejlesztési"), QString(), -1);
        const int refusing = types.InsertAreaType(QStringLiteral("Támogatási"), QString(), -1);
        form_ = TKovaForms(dm(), com_->Caches()).InsertForm(QStringLiteral("Hibalap"), QString());
        bug_ = types.InsertReportType(QStringLiteral("Hiba"), QString(), -1, -1, 0);
        // This type has a form and bug_ has none (-1), so a change of type can be seen on the
        // event's FormID.
        request_ = types.InsertReportType(QStringLiteral("Igény"), QString(), -1, form_, 0);
        Exec("UPDATE kova.AREAS SET ArTypeID = ? WHERE ID = ?", {allowing, area_});
        Exec("UPDATE kova.AREAS SET ArTypeID = ? WHERE ID = ?", {refusing, otherArea_});
        goodArea_ = TKovaProjects(dm()).InsertArea(otherProject_, QStringLiteral("Bevezetés"), QString(), NoDate(),
                                                   allowing, 1);
        // In this table AreaID holds the ID of an area type and RpID that of an event type, as the
        // values show. A pair that is absent is what forbids a move: refusing has no row with
        // request_.
        Exec("INSERT INTO kova.ARREPTYP (AreaID, RpID) VALUES (?, ?)", {allowing, bug_});
        Exec("INSERT INTO kova.ARREPTYP (AreaID, RpID) VALUES (?, ?)", {allowing, request_});
        Exec("INSERT INTO kova.ARREPTYP (AreaID, RpID) VALUES (?, ?)", {refusing, bug_});
        Reports().SetReportType(report_, bug_);
        // One form value for the event, so that Place() ends in 1 before a move, and a 0
        // afterwards shows that the values were removed.
        TFieldValue value;
        value.ValStr = QStringLiteral("érték");
        TKovaForms(dm(), com_->Caches()).InsertReportField(report_, 1, value);
    }

    // The event's project, area, type and form values.
    std::vector<int> Place()
    {
        // Gathered into one vector, so a test can compare the four at once and take the whole as a
        // snapshot before a move that must fail.
        const TReportLocation location = Reports().GetReportLocation(report_);
        return {location.PrID, location.AreaID, Reports().GetReportTypeID(report_),
                Count(QStringLiteral("SELECT COUNT(*) FROM kova.RPFIELDS WHERE RpID = ?"), {report_})};
    }

    void Choose(int areaId, int typeId)
    {
        // The area and type are captured by value, as the dialog runs after this helper returned.
        // shown_ keeps the request as it was offered, with the event's place before the move.
        com_->Windows.RunMoveDialog = [this, areaId, typeId](TKovaMoveRequest& request) {
            shown_ = request;
            request.ProjectID = -1;  // the area's project counts
            request.AreaID = areaId;
            request.ReportTypeID = typeId;
            return true;
        };
    }

    int form_ = -1;
    int bug_ = -1;
    int request_ = -1;
    int goodArea_ = -1;
    TKovaMoveRequest shown_;
};

// The dialog answers with project -1, and the event still lands in the other project, where
// goodArea_ lies. Its type becomes request_, the single form value is gone, and the form is that
// of the new type.
TEST_F(KovaMoveTest, AMovedEventTakesTheAreasProjectAndTheNewTypeWithoutItsValues)
{
    Choose(goodArea_, request_);
    EXPECT_TRUE(com_->MoveReport(report_));
    EXPECT_EQ(shown_.ReportID, report_);
    EXPECT_EQ(shown_.ProjectID, project_);
    EXPECT_EQ(shown_.AreaID, area_);
    EXPECT_EQ(shown_.ReportTypeID, bug_);
    EXPECT_EQ(Place(), (std::vector<int>{otherProject_, goodArea_, request_, 0}));
    EXPECT_EQ(Reports().GetReport(report_).FormID, form_);
}

// The refusing area type allows bug_, the type the event has now, but not request_, the type
// chosen with the move. So it is the new type that is checked against the new area.
TEST_F(KovaMoveTest, AMoveTheAreaDoesNotAllowChangesNothingAndNamesTheArea)
{
    const std::vector<int> before = Place();
    Choose(otherArea_, request_);
    try {
        com_->MoveReport(report_);
        ADD_FAILURE() << "no error";
    } catch (const EKovaException& error) {
        EXPECT_EQ(error.Message(), "Az esemény nem mozgatható át a kiválasztott Támogatás területre.\n"
                                   "Ellenőrizze a terület- és eseménytípusok összerendelését");
    }
    EXPECT_EQ(Place(), before);
    // The error leaves the opener by an exception, so the open transaction and the working notice
    // have to be cleared on that way out as well.
    EXPECT_FALSE(dm().InTransaction());
    EXPECT_TRUE(kova::helpers::WorkingText().isEmpty());

    // Cancelled: nothing either.
    com_->Windows.RunMoveDialog = [](TKovaMoveRequest&) { return false; };
    EXPECT_FALSE(com_->MoveReport(report_));
    EXPECT_EQ(Place(), before);
}

// The dialog is given the event's ID and returns another one. Choosing the event itself is an
// error rather than a silent cancel, and no link may be stored for it.
TEST_F(KovaWindowsTest, AnEventLinksToAnotherButNotToItself)
{
    int linkId = -1;
    int linked = -1;
    QString subject;
    com_->Windows.RunLinkDialog = [this](int reportId, int& chosen) {
        EXPECT_EQ(reportId, report_);
        chosen = report_;
        return true;
    };
    try {
        com_->AddReportLink(report_, linkId, linked, subject);
        ADD_FAILURE() << "no error";
    } catch (const EKovaException& error) {
        EXPECT_EQ(error.Message(), "Magára mutató hivatkozás nem hozható létre");
    }
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM kova.RPLINKS")), 0);

    com_->Windows.RunLinkDialog = [this](int, int& chosen) {
        chosen = other_;
        return true;
    };
    EXPECT_TRUE(com_->AddReportLink(report_, linkId, linked, subject));
    // The caller gets the new link's own ID, the event it leads to and that event's subject. The
    // query below finds the row by the first and checks the second.
    EXPECT_EQ(linked, other_);
    EXPECT_EQ(subject, "Új modul");
    EXPECT_EQ(Count(QStringLiteral("SELECT LinkID FROM kova.RPLINKS WHERE ID = ? AND RpID = ?"), {linkId, report_}),
              other_);

    com_->Windows.RunLinkDialog = [](int, int&) { return false; };
    EXPECT_FALSE(com_->AddReportLink(report_, linkId, linked, subject));
}

// Two dialogs in a row: the area is picked first, and the editor opens with the message's text
// only if that was accepted. The conversion itself stores nothing that is checked here; the editor
// just receives the values.
TEST_F(KovaWindowsTest, AMessageBecomesANewEventEditorInAnAreaPicked)
{
    TKovaMessages messages(dm(), com_->Caches());
    dm().StartTransaction();
    // A message is built like an event: the row first, then a version with the text and subject,
    // then that version made current. It is written for user 2, not for the user of the session.
    const int message = messages.InsertMessage(-1, project_, 2);
    const int version = messages.AddMessageVersion(message, 2, QStringLiteral("{\\rtf1 szöveg}"), QStringLiteral("Kérdés"));
    messages.SetMessageVersion(message, version, 2);
    dm().Commit();
    // A deleted area in the same project. It must not be offered, so the list below has the one
    // living area.
    const int deleted = TKovaProjects(dm()).InsertArea(project_, QStringLiteral("Régi"), QString(), NoDate(), -1, 1);
    TKovaProjects(dm()).DeleteArea(deleted);

    TStringObjects offered;
    std::vector<TKovaNewReport> editors;
    com_->Windows.ShowNewReportEditor = [&](const TKovaNewReport& values) { editors.push_back(values); };
    com_->Windows.PickArea = [&](const TStringObjects& areas, int&) {
        // The list is kept for the checks and the pick is cancelled, so no editor may open in this
        // first run.
        offered = areas;
        return false;
    };
    com_->ConvertMessageToReport(message);
    EXPECT_TRUE(editors.empty());
    ASSERT_EQ(offered.size(), 1);
    EXPECT_EQ(offered[0].Text, "Fejlesztés");
    EXPECT_EQ(offered[0].Object.toInt(), area_);

    com_->Windows.PickArea = [&](const TStringObjects&, int& areaId) {
        areaId = area_;
        return true;
    };
    com_->ConvertMessageToReport(message);
    ASSERT_EQ(editors.size(), 1u);
    EXPECT_EQ(editors[0].ProjectID, project_);
    EXPECT_EQ(editors[0].AreaID, area_);
    // The new event is assigned to user 1, who converts it, and not to user 2, who wrote the
    // message.
    EXPECT_EQ(editors[0].AssignID, 1);
    EXPECT_EQ(editors[0].Subject, "Kérdés");
    EXPECT_EQ(editors[0].RichNotes, "{\\rtf1 szöveg}");
    // The editor is told which message the event comes from, so the tie between them is not lost
    // with the copied text.
    EXPECT_EQ(editors[0].SourceMessageID, message);
}

// Deleting goes downwards, from a project to its areas and from an area to its events, and
// restoring an event brings its area back with it. Projects, areas, events and forms keep their
// rows with another status, while the topic's row is really removed.
TEST_F(KovaWindowsTest, DeletingAndRestoringWriteTheStatuses)
{
    std::vector<int> deletedProjects;
    com_->Windows.ProjectDeleted = [&](int projectId) { deletedProjects.push_back(projectId); };
    TKovaProjects projects(dm());

    com_->DeleteReport(other_);
    EXPECT_EQ(Reports().GetReportStatus(other_), ReportDeleted);

    com_->DeleteArea(area_);
    EXPECT_EQ(projects.GetAreaStatus(area_), AreaDeleted);
    EXPECT_EQ(Reports().GetReportStatus(report_), ReportDeleted);
    // The area was deleted together with the event. An active event in a deleted area would be a
    // contradiction, so the area must be active again as well.
    com_->RestoreReport(report_);
    EXPECT_EQ(Reports().GetReportStatus(report_), ReportActive);
    EXPECT_EQ(projects.GetAreaStatus(area_), AreaActive);

    // The window member is told the ID of the deleted project, and once only.
    com_->DeleteProject(otherProject_);
    EXPECT_EQ(projects.GetProjectStatus(otherProject_), ProjectDeleted);
    EXPECT_EQ(projects.GetAreaStatus(otherArea_), AreaDeleted);
    EXPECT_EQ(deletedProjects, (std::vector<int>{otherProject_}));

    TKovaTopics topics(dm());
    topics.InsertTopic(QStringLiteral("Téma"), QString(), project_, -1, -1);
    // The test does not get the ID from InsertTopic, so it reads the highest one; this topic is
    // the only one in the table.
    const int topic = Count(QStringLiteral("SELECT MAX(ID) FROM kova.TOPICS"));
    com_->DeleteTopic(topic);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM kova.TOPICS")), 0);

    const int form = TKovaForms(dm(), com_->Caches()).InsertForm(QStringLiteral("Lap"), QString());
    com_->DeleteForm(form);
    EXPECT_EQ(Count(QStringLiteral("SELECT Status FROM kova.FORMS WHERE ID = ?"), {form}), 1);
    EXPECT_FALSE(dm().InTransaction());
}

TEST_F(KovaWindowsTest, MarkerPriorityAndIconAreStored)
{
    TKovaReportMarks marks(dm());
    // Zero comes last, after a marker that is not zero, so it has to overwrite the stored value
    // and cannot pass as a default.
    for (int marker : {3, 7, 0}) {
        com_->SetReportMarker(report_, marker);
        EXPECT_EQ(marks.GetReportFlag(report_), marker);
    }
    com_->SetReportPriority(report_, 2);
    EXPECT_EQ(Reports().GetReport(report_).Priority, 2);

    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::green);
    // AddIcon returns the image's ID, which is not its place in the icon list: ImageIndexOf turns
    // the one into the other. The places below BuiltInCount belong to the built-in icons.
    const int image = com_->AddIcon(QStringLiteral("Zöld"), QIcon(pixmap));
    EXPECT_EQ(com_->Caches().Images.GetImageCaption(image), "Zöld");
    const int position = com_->Caches().Images.ImageIndexOf(image);
    EXPECT_GE(position, TKovaImages::BuiltInCount);
    // What was stored loads again as the same icon.
    com_->Caches().Images.LoadImages();
    EXPECT_EQ(kovatest::MiddleColour(com_->Caches().Images.GetCustomIcon(com_->Caches().Images.ImageIndexOf(image))),
              QColor(Qt::green));

    // A row of an icon list shows the stored image's icon.
    QTreeWidgetItem row;
    row.setData(0, Qt::UserRole, image);
    EXPECT_EQ(IconListImageIndex(&row, com_->Caches().Images), com_->Caches().Images.ImageIndexOf(image));
    // An ID that no image has gives -1, as a missing row does, so a caller can pass a list's
    // current item without checking it first.
    row.setData(0, Qt::UserRole, image + 100);
    EXPECT_EQ(IconListImageIndex(&row, com_->Caches().Images), -1);
    EXPECT_EQ(IconListImageIndex(nullptr, com_->Caches().Images), -1);
}

// The two fill functions run a query of the caller's and make one tree row for each of its rows.
// Each row keeps its ID hidden behind the texts, and the first one becomes current.
TEST_F(KovaWindowsTest, TheNotifyAndFileListsShowARowPerRow)
{
    Exec("INSERT INTO kova.RPNOTIFY (ID, RpID, UserID, NotType) VALUES (1, ?, 2, 5)", {report_});
    // The largest 32-bit integer has all its 31 value bits set and is shown as one phrase for any
    // event. The 5 above is 1 + 4, two bits, and is shown as two names.
    Exec("INSERT INTO kova.RPNOTIFY (ID, RpID, UserID, NotType) VALUES (2, ?, 3, 2147483647)", {report_});
    QTreeWidget notifies;
    notifies.setColumnCount(3);
    KovaQueryPtr query = dm().GetQuery(QStringLiteral("SELECT ID, UserID, NotType FROM kova.RPNOTIFY ORDER BY ID"));
    com_->FillNotifyList(&notifies, *query);
    ASSERT_EQ(notifies.topLevelItemCount(), 2);
    EXPECT_EQ(notifies.topLevelItem(0)->text(0), "user2");
    EXPECT_EQ(notifies.topLevelItem(0)->text(2), "Új esemény, Megoldás");
    EXPECT_EQ(notifies.topLevelItem(1)->text(2), "Bármely esemény");
    const TNotifyRowData row = NotifyRowDataOf(notifies.topLevelItem(1));
    EXPECT_EQ(row.NotifyID, 2);
    EXPECT_EQ(row.UserID, 3);
    EXPECT_EQ(row.Mask, 2147483647);
    EXPECT_EQ(notifies.currentItem(), notifies.topLevelItem(0));

    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("jegyzet.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Five bytes, which is the "5" expected in the size column.
    file.write("12345");
    file.close();
    TKovaProjects projects(dm());
    const int present = projects.InsertFile(folder.path(), QStringLiteral("jegyzet.txt"), QString());
    // A file that is not on the disk still gets a row, so that its link can be seen and handled,
    // but its size stays empty.
    const int gone = projects.InsertFile(folder.path() + QStringLiteral("/nincs"), QStringLiteral("x.pdf"), QString());
    QTreeWidget files;
    files.setColumnCount(5);
    query = dm().GetQuery(QStringLiteral("SELECT ID, Path, FileName FROM kova.FILES ORDER BY ID"));
    com_->FillFileList(&files, *query);
    ASSERT_EQ(files.topLevelItemCount(), 2);
    const QTreeWidgetItem* first = files.topLevelItem(0);
    EXPECT_EQ(first->text(FileNameColumn), "jegyzet.txt");
    EXPECT_EQ(first->text(FileSizeColumn), "5");
    EXPECT_FALSE(first->text(FileTimeColumn).isEmpty());
    EXPECT_FALSE(first->text(FileTypeColumn).isEmpty());
    EXPECT_EQ(first->text(FileFolderColumn), QDir::toNativeSeparators(folder.path()));
    EXPECT_EQ(FileRowID(first), present);
    EXPECT_EQ(FileRowID(files.topLevelItem(1)), gone);
    EXPECT_TRUE(files.topLevelItem(1)->text(FileSizeColumn).isEmpty());
    EXPECT_EQ(files.currentItem(), first);

    // The row of the missing file shown for the present one: its ID stays.
    UpdateFileListRow(files.topLevelItem(1), folder.filePath(QStringLiteral("jegyzet.txt")));
    EXPECT_EQ(files.topLevelItem(1)->text(FileNameColumn), "jegyzet.txt");
    EXPECT_EQ(files.topLevelItem(1)->text(FileSizeColumn), "5");
    EXPECT_EQ(files.topLevelItem(1)->text(FileFolderColumn), QDir::toNativeSeparators(folder.path()));
    EXPECT_EQ(FileRowID(files.topLevelItem(1)), gone);
}

// The dialog is kept under its key, and the make function is called just when there is none. A
// change from one owner to another does not count; setting the owner to null does.
TEST_F(KovaWindowsTest, ACachedDialogIsMadeAgainOnlyAfterTheOwnerIsForgotten)
{
    QWidget firstOwner;
    QWidget secondOwner;
    int made = 0;
    // Counts its calls, which shows what was reused more reliably than comparing pointers, as a
    // new dialog may get the address of an old one.
    auto make = [&](QWidget* owner) {
        ++made;
        return new QDialog(owner);
    };
    com_->SetFormOwner(&firstOwner);
    QWidget* dialog = com_->CachedDialog(QStringLiteral("select"), make);
    EXPECT_EQ(dialog->parentWidget(), &firstOwner);
    EXPECT_EQ(com_->CachedDialog(QStringLiteral("select"), make), dialog);
    com_->SetFormOwner(&secondOwner);  // another owner: the dialogs stay
    EXPECT_EQ(com_->CachedDialog(QStringLiteral("select"), make), dialog);
    EXPECT_EQ(made, 1);

    // From here the first dialog is dropped by the cache, so its pointer is not used again in the
    // test.
    com_->SetFormOwner(nullptr);
    com_->SetFormOwner(&secondOwner);
    QWidget* again = com_->CachedDialog(QStringLiteral("select"), make);
    EXPECT_EQ(made, 2);
    EXPECT_EQ(again->parentWidget(), &secondOwner);
}

// The menus are shared, one for all the events, so the ID travels in the menu's tag. It must be
// set before the menu is shown, since an item reads it when it is triggered.
TEST_F(KovaWindowsTest, APopupMenuCarriesItsIDAndNoneForMinusOne)
{
    QMenu* menu = com_->Menus().PopupReport();
    // A mark that no event here has: still being there after the calls with -1 shows that the
    // opener returned before touching the menu.
    TKovaMenus::SetMenuTag(menu, 77);
    com_->PopupReportMenu(-1, nullptr);
    EXPECT_EQ(TKovaMenus::MenuTag(menu), 77);
    EXPECT_FALSE(menu->isVisible());
    // A link in a text is "#" followed by the event's ID. Zero is no event, so no menu comes up.
    com_->PopupReportLinkMenu(QStringLiteral("#0"));
    EXPECT_FALSE(menu->isVisible());

    // The menu is opened for a control, so the control needs a place and has to be shown.
    QWidget control;
    control.setGeometry(40, 30, 100, 20);
    control.show();
    com_->PopupReportMenu(report_, &control);
    EXPECT_EQ(TKovaMenus::MenuTag(menu), report_);
    EXPECT_TRUE(menu->isVisible());
    menu->hide();
    com_->PopupReportLinkMenu(QStringLiteral("#%1").arg(other_));
    EXPECT_EQ(TKovaMenus::MenuTag(menu), other_);
    menu->hide();

    // An item hands the menu's ID to its window.
    std::vector<int> opened;
    com_->Windows.NewReportWindow = [&](QWidget*, int reportId) {
        opened.push_back(reportId);
        auto* window = new QWidget;
        window->setAttribute(Qt::WA_DeleteOnClose);
        return window;
    };
    // The first item opens the event. The menu is hidden by now, but its tag still holds the ID
    // from the last popup, and that is the one the window must get.
    menu->actions().at(0)->trigger();
    EXPECT_EQ(opened, (std::vector<int>{other_}));
    // Nothing else deletes this window, as it has no parent and is never closed, so the test does
    // it.
    delete com_->FindReportWindow(other_);
}

// The service object makes a window once for an event and brings the same one up later. A viewing
// is counted when a window is made, not when an open one is brought forward.
TEST_F(KovaWindowsTest, AnEventHasOneViewWindowAndEachViewingIsRecorded)
{
    QWidget owner;
    com_->SetFormOwner(&owner);
    std::vector<std::unique_ptr<QWidget>> windows;
    QWidget* ownerGiven = nullptr;
    com_->Windows.NewReportWindow = [&](QWidget* formOwner, int) {
        ownerGiven = formOwner;
        // The test owns the windows and the service object gets plain pointers. Without the
        // delete-on-close attribute a closed window stays alive, so the pointers in the vector
        // remain good.
        windows.push_back(std::make_unique<QWidget>());
        return windows.back().get();
    };
    // COALESCE turns the null that SUM gives for no rows into 0, so the query also returns a
    // number for an event nobody has viewed.
    const QString viewings = QStringLiteral("SELECT COALESCE(SUM(iCount), 0) FROM kova.SHREPORT WHERE RpID = ?");
    com_->OpenReport(report_);
    com_->OpenReport(report_);
    EXPECT_EQ(windows.size(), 1u);
    EXPECT_EQ(ownerGiven, &owner);
    EXPECT_EQ(com_->FindReportWindow(report_), windows[0].get());
    EXPECT_TRUE(windows[0]->isVisible());
    // Two openings, one viewing: the second found the window still open. After the window is
    // closed and made again, the same sum is 2.
    EXPECT_EQ(Count(viewings, {report_}), 1);

    // SetUp gave this event no version, so it gets one before it is opened.
    Reports().SetReportCurrentVersion(other_, kovatest::AddReportVersion(dm(), other_), 1);
    com_->OpenReport(other_);
    EXPECT_EQ(windows.size(), 2u);
    EXPECT_EQ(com_->FindReportWindow(other_), windows[1].get());

    // A closed view is not brought up again: a new one is made.
    windows[0]->close();
    com_->OpenReport(report_);
    EXPECT_EQ(windows.size(), 3u);
    EXPECT_EQ(Count(viewings, {report_}), 2);
    EXPECT_EQ(com_->FindReportWindow(12345), nullptr);
}

// The caches are emptied when the window returns true and kept when it returns false. The stale
// name after the first run is expected: it proves that the cache was left alone.
TEST_F(KovaWindowsTest, TheTypesWindowEmptiesItsCacheOnOK)
{
    TKovaTypeCaches& types = com_->Caches().Types;
    const int areaType = types.InsertAreaType(QStringLiteral("Régi név"), QString(), -1);
    // Reading the name also fills the cache. Otherwise the first check after the window would load
    // the new name and show nothing about the cache.
    EXPECT_EQ(types.GetAreaTypeName(areaType), "Régi név");
    std::vector<int> modes;
    // Captured by reference, so the one window function can first answer cancel and then OK.
    bool ok = false;
    com_->Windows.RunTypesWindow = [&](int mode, int& typeId) {
        modes.push_back(mode);
        // The window renames the type behind the cache's back.
        Exec("UPDATE kova.ARTYPE SET Caption = 'Új név' WHERE ID = ?", {areaType});
        typeId = areaType;
        return ok;
    };
    EXPECT_FALSE(com_->ManageAreaTypes());
    EXPECT_EQ(types.GetAreaTypeName(areaType), "Régi név");
    ok = true;
    EXPECT_TRUE(com_->ManageAreaTypes());
    EXPECT_EQ(types.GetAreaTypeName(areaType), "Új név");
    EXPECT_TRUE(com_->ManageReportTypes());
    int picked = -1;
    EXPECT_TRUE(com_->SelectAreaType(picked));
    EXPECT_EQ(picked, areaType);
    // One window serves the four calls and is told its task by the mode: 0 for the area types,
    // twice, 1 for the event types and 2 for picking an area type.
    EXPECT_EQ(modes, (std::vector<int>{0, 0, 1, 2}));
}

// Each window member writes its name and arguments into one list, so the order of the commands and
// the values handed over are checked together.
TEST_F(KovaWindowsTest, TheProjectAndAreaMenusCommandsReachTheirWindows)
{
    std::vector<QString> calls;
    auto note = [&](const QString& what) { calls.push_back(what); };
    TKovaWindows& windows = com_->Windows;
    windows.RunProjectDialog = [&](TKovaProjectRequest& request) {
        note(QStringLiteral("project %1").arg(request.ProjectID));
        // The dialogs note that they were reached and cancel, so the commands change nothing in
        // the tables and the later ones still find the old names.
        return false;
    };
    windows.ShowProjectAreas = [&](int id, const QString& name) { note(QStringLiteral("areas %1 %2").arg(id).arg(name)); };
    windows.ShowProjectTopics = [&](int id) { note(QStringLiteral("topics %1").arg(id)); };
    windows.ShowProjectFiles = [&](int id, const QString& name) { note(QStringLiteral("files %1 %2").arg(id).arg(name)); };
    windows.ShowProjectReports = [&](int id) { note(QStringLiteral("events %1").arg(id)); };
    windows.RunRightsDialog = [&](TKovaRightsRequest& request) {
        note(QStringLiteral("rights %1 %2").arg(request.Kind).arg(request.ObjectID));
        return false;
    };
    windows.RunAreaDialog = [&](TKovaAreaRequest& request) {
        note(QStringLiteral("area %1 %2").arg(request.ProjectID).arg(request.AreaID));
        return false;
    };
    windows.ShowAreaNotifies = [&](int id, const QString& name) { note(QStringLiteral("notifies %1 %2").arg(id).arg(name)); };
    windows.ShowAreaTopics = [&](int id) { note(QStringLiteral("area topics %1").arg(id)); };
    windows.ShowAreaFiles = [&](int id, const QString& name) { note(QStringLiteral("area files %1 %2").arg(id).arg(name)); };
    com_->OnSelectPartner = [&](int id, const QString& partner) { note(QStringLiteral("partner %1 %2").arg(id).arg(partner)); };

    // Eight project commands leave seven entries and six area commands leave five, so one number
    // in each range reaches no window.
    for (int command = 0; command <= 7; ++command)
        com_->ProjectPopupCommand(project_, command);
    for (int command = 0; command <= 5; ++command)
        com_->AreaPopupCommand(otherArea_, command);
    const QString p = QString::number(project_);
    const QString a = QString::number(otherArea_);
    // The menus pass an ID alone. The names, the partner code and the project of the area in this
    // list were therefore looked up by the commands.
    EXPECT_EQ(calls, (std::vector<QString>{
                         "project " + p, "rights 0 " + p, "areas " + p + " Alfa", "topics " + p, "files " + p + " Alfa",
                         "events " + p, "partner " + p + " P001",
                         "area " + QString::number(otherProject_) + " " + a, "rights 1 " + a,
                         "notifies " + a + " Támogatás", "area topics " + a, "area files " + a + " Támogatás"}));

    // "Ugrás az ügyfélre" is offered while someone takes the partner.
    QMenu* projectMenu = com_->Menus().PopupProject();
    // The item's state is worked out when the menu is about to show. Emitting the signal by hand
    // does that without opening the menu.
    emit projectMenu->aboutToShow();
    EXPECT_TRUE(projectMenu->actions().last()->isEnabled());
    com_->OnSelectPartner = nullptr;
    emit projectMenu->aboutToShow();
    EXPECT_FALSE(projectMenu->actions().last()->isEnabled());
}

// The command works on the text of the edit it is given. Most tags set a day counted from today,
// one opens the picker with the edit's own date, and the others empty the edit.
TEST_F(KovaWindowsTest, TheDateMenuPutsItsDayIntoTheEdit)
{
    const QDate today = QDate::currentDate();
    // Expected texts go through the same conversion as the edit's, so the test does not depend on
    // the format of the date.
    auto text = [](const QDate& date) { return DateToEditText(QDateTime(date, QTime(0, 0))); };
    const QString empty = DateToEditText(QDateTime());
    const QDate picked(2026, 3, 15);
    QDate pickerOpenedOn;
    com_->Windows.PickDate = [&](QDate& date) {
        pickerOpenedOn = date;
        date = picked;
        return true;
    };
    // Tags 0 to 4 and 7 set today plus 0, -1, -2, 1, 2 and 7 days. Tag 6 takes the picker's date.
    // Tag 5 empties the edit, and so does 9, which stands for no day either.
    struct Case {
        int tag;
        QString expected;
    } cases[] = {
        {0, text(today)},           {1, text(today.addDays(-1))}, {2, text(today.addDays(-2))},
        {3, text(today.addDays(1))}, {4, text(today.addDays(2))}, {7, text(today.addDays(7))},
        {5, empty},                 {6, text(picked)},            {9, empty},
    };
    QLineEdit edit;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // Each case starts from the same old date, so a command that did nothing would fail, and
        // the picker's starting date is known.
        edit.setText(text(QDate(2020, 1, 2)));
        com_->DatePopupCommand(&edit, c.tag);
        EXPECT_EQ(edit.text(), c.expected);
    }
    // The picker was opened with the date that stood in the edit, not with today's.
    EXPECT_EQ(pickerOpenedOn, QDate(2020, 1, 2));

    // The picker cancelled leaves the date.
    com_->Windows.PickDate = [](QDate&) { return false; };
    edit.setText(text(QDate(2020, 1, 2)));
    com_->DatePopupCommand(&edit, 6);
    EXPECT_EQ(edit.text(), text(QDate(2020, 1, 2)));

    // Through the menu, for the edit it was given.
    com_->Menus().SetMenuDateEdit(&edit);
    for (QAction* action : com_->Menus().PopupDate()->actions())
        if (action->data().toInt() == 5 && !action->isSeparator())
            action->trigger();
    EXPECT_EQ(edit.text(), empty);
}

// Both listeners write into one list, so the order is checked as well as the values: project 4,
// new, event 12, version 3. The flag is printed as 1.
TEST_F(KovaWindowsTest, ASavedEventIsToldToTheCallerThenToTheList)
{
    std::vector<QString> told;
    com_->OnReportSaved = [&](int projectId, bool isNew, int reportId, int version) {
        told.push_back(QStringLiteral("caller %1 %2 %3 %4").arg(projectId).arg(isNew).arg(reportId).arg(version));
    };
    com_->Windows.ReportSavedInList = [&](int projectId, bool isNew, int reportId, int version) {
        told.push_back(QStringLiteral("list %1 %2 %3 %4").arg(projectId).arg(isNew).arg(reportId).arg(version));
    };
    com_->RelayReportSaved(nullptr, 4, true, 12, 3);
    EXPECT_EQ(told, (std::vector<QString>{"caller 4 1 12 3", "list 4 1 12 3"}));
}

// The dialog changes the document it is given, even when it is cancelled in the end. That is
// harmless to the edit because the document is a copy, put back only after a true answer.
TEST_F(KovaWindowsTest, TheRichTextEditorWorksOnACopyTakenBackOnOK)
{
    QTextEdit edit;
    edit.setHtml(QStringLiteral("<p>régi szöveg</p>"));
    QString editDuringDialog;
    auto answer = [&](bool ok) {
        // The answer is captured by value, as it is a parameter that is gone when the dialog runs.
        // The edit and the text read from it are locals of the test and are captured by reference.
        com_->Windows.RunPadDialog = [&edit, &editDuringDialog, ok](QTextDocument& text) {
            EXPECT_EQ(text.toPlainText(), "régi szöveg");
            text.setHtml(QStringLiteral("<p><b>új</b> szöveg</p>"));
            // Read after the dialog has rewritten its document: the edit must still show the old
            // text, also in the run that ends with OK.
            editDuringDialog = edit.toPlainText();
            return ok;
        };
    };
    answer(false);
    EXPECT_FALSE(com_->EditRichText(&edit));
    EXPECT_EQ(editDuringDialog, "régi szöveg");
    EXPECT_EQ(edit.toPlainText(), "régi szöveg");

    answer(true);
    EXPECT_TRUE(com_->EditRichText(&edit));
    EXPECT_EQ(editDuringDialog, "régi szöveg");
    EXPECT_EQ(edit.toPlainText(), "új szöveg");
    QTextCursor cursor(edit.document());
    // A cursor's character format is that of the character before it, so position 1 describes the
    // first letter, which the dialog made bold. Plain text alone would not show that the
    // formatting was carried over.
    cursor.setPosition(1);
    EXPECT_EQ(cursor.charFormat().fontWeight(), QFont::Bold);
}

// The dialog runs when a notification is added and when it is changed. When changing, the user is
// fixed and just the mask can differ; when adding, a user who already has a notification on the
// object is turned down.
TEST_F(KovaWindowsTest, ANotificationIsAddedOncePerUserAndChangedWithItsUserFixed)
{
    TKovaNotifyRequest shown;
    int answerUser = 3;
    com_->Windows.RunNotifyDialog = [&](TKovaNotifyRequest& request) {
        shown = request;
        // The dialog sets a user only where it may, so in the editing runs the user checked is the
        // one the caller passed.
        if (request.UserSelectable)
            request.UserID = answerUser;
        // Bit 4 is added to the mask that was offered: 0 becomes 4, 1 becomes 5 and 8 becomes 12.
        // The results show that the opener handed in the old mask and took the new one back.
        request.Mask = request.Mask | 4;
        return true;
    };
    // The user and the mask packed into one number: user 3 with mask 4 gives 304, with 5 it gives
    // 305, and user 2 with 12 gives 212.
    const QString reportRows = QStringLiteral("SELECT UserID * 100 + NotType FROM kova.RPNOTIFY WHERE RpID = ? ORDER BY ID");
    const QString areaRows = QStringLiteral("SELECT UserID * 100 + NotType FROM kova.ARNOTIFY WHERE AreaID = ? ORDER BY ID");
    int mask = -1;
    int user = -1;
    int notify = -1;

    ASSERT_TRUE(com_->AddReportNotify(report_, QStringLiteral("Hibás számla"), mask, user, notify));
    EXPECT_EQ(shown.ProjectName, "Alfa");
    EXPECT_EQ(shown.AreaName, "Fejlesztés");
    EXPECT_EQ(shown.ReportSubject, "Hibás számla");
    EXPECT_TRUE(shown.UserSelectable);
    EXPECT_EQ(shown.Mask, 0);
    EXPECT_EQ(user, 3);
    EXPECT_EQ(mask, 4);
    EXPECT_EQ(Column(dm(), reportRows, {report_}), (std::vector<int>{304}));
    // The same user again: nothing new.
    int again = -1;
    // The ID goes into a variable of its own, so notify still names the first row for the edit
    // that follows.
    EXPECT_FALSE(com_->AddReportNotify(report_, QStringLiteral("Hibás számla"), mask, user, again));
    EXPECT_EQ(Column(dm(), reportRows, {report_}), (std::vector<int>{304}));

    mask = 1;
    ASSERT_TRUE(com_->EditReportNotify(report_, notify, mask, 3, QStringLiteral("Hibás számla")));
    EXPECT_FALSE(shown.UserSelectable);
    EXPECT_EQ(shown.UserID, 3);
    EXPECT_EQ(shown.Mask, 1);
    EXPECT_EQ(mask, 5);
    EXPECT_EQ(Column(dm(), reportRows, {report_}), (std::vector<int>{305}));

    // The area's notifications lie in a table of their own, so the same rules are tried again
    // there. There is no event, so its subject is empty in the request.
    answerUser = 2;
    ASSERT_TRUE(com_->AddAreaNotify(otherArea_, QStringLiteral("Támogatás"), mask, user, notify));
    EXPECT_EQ(shown.ProjectName, "Béta");
    EXPECT_EQ(shown.AreaName, "Támogatás");
    EXPECT_TRUE(shown.ReportSubject.isEmpty());
    EXPECT_FALSE(com_->AddAreaNotify(otherArea_, QStringLiteral("Támogatás"), mask, user, again));
    mask = 8;
    ASSERT_TRUE(com_->EditAreaNotify(otherArea_, notify, mask, 2, QStringLiteral("Támogatás")));
    EXPECT_EQ(Column(dm(), areaRows, {otherArea_}), (std::vector<int>{212}));

    com_->Windows.RunNotifyDialog = [](TKovaNotifyRequest&) { return false; };
    EXPECT_FALSE(com_->EditAreaNotify(otherArea_, notify, mask, 2, QStringLiteral("Támogatás")));
    EXPECT_EQ(Column(dm(), areaRows, {otherArea_}), (std::vector<int>{212}));
    // Deleted elsewhere while its dialog was open: said so, nothing written.
    com_->Windows.RunNotifyDialog = [](TKovaNotifyRequest&) { return true; };
    // The row is removed before the call, which for the opener is the same as losing it while the
    // dialog was open: the update finds no row. It must neither pass silently nor insert the row
    // again.
    Exec(QStringLiteral("DELETE FROM kova.ARNOTIFY WHERE ID = ?"), {notify});
    try {
        com_->EditAreaNotify(otherArea_, notify, mask, 2, QStringLiteral("Támogatás"));
        ADD_FAILURE() << "a gone notification edited";
    } catch (const EKovaException& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Az értesítést időközben törölték"));
    }
    EXPECT_TRUE(Column(dm(), areaRows, {otherArea_}).empty());
}

// The one dialog function tells a new topic from a stored one by its ID, negative for a new one,
// and answers with different names, so the two runs can be told apart in the table.
TEST_F(KovaWindowsTest, TopicsAndContributionsAreStoredAsTheDialogsSay)
{
    TKovaTopicRequest shown;
    com_->Windows.RunTopicDialog = [&](TKovaTopicRequest& request) {
        shown = request;
        request.Name = request.TopicID < 0 ? QStringLiteral("Bevezetés") : QStringLiteral("Bevezetés menete");
        request.Notes = QStringLiteral("jegyzet");
        // The topic is opened without an event (-1) and the dialog chooses one. It has to arrive
        // in the topic's links, which are read apart from its name and notes.
        request.ReportID = other_;
        return true;
    };
    ASSERT_TRUE(com_->NewTopic(project_, area_, -1));
    EXPECT_EQ(shown.TopicID, -1);
    EXPECT_EQ(shown.ProjectID, project_);
    EXPECT_EQ(shown.AreaID, area_);
    const int topic = Count(QStringLiteral("SELECT MAX(ID) FROM kova.TOPICS"));
    TKovaTopics topics(dm());
    EXPECT_EQ(topics.GetTopic(topic).Name, "Bevezetés");
    EXPECT_EQ(topics.GetTopicLinks(topic).RpID, other_);

    ASSERT_TRUE(com_->EditTopic(topic, project_, QStringLiteral("Bevezetés"), area_, other_));
    EXPECT_EQ(shown.TopicID, topic);
    EXPECT_EQ(shown.Notes, "jegyzet");
    EXPECT_EQ(topics.GetTopic(topic).Name, "Bevezetés menete");

    // Here the result is the ID of the new contribution, and -1 stands for none, whether the
    // dialog is missing or cancelled.
    EXPECT_EQ(com_->AddTopicItem(topic), -1);  // no dialog
    com_->Windows.RunTopicItemDialog = [](TKovaTopicItemRequest& request) {
        request.Subject = QStringLiteral("Kérdés");
        request.Text = QStringLiteral("Mikor kezdünk?");
        return true;
    };
    const int item = com_->AddTopicItem(topic);
    EXPECT_GT(item, 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM kova.TPITEMS WHERE TopicID = ?"), {topic}), 1);
    com_->Windows.RunTopicItemDialog = [](TKovaTopicItemRequest&) { return false; };
    EXPECT_EQ(com_->AddTopicItem(topic), -1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM kova.TPITEMS WHERE TopicID = ?"), {topic}), 1);
}

// Adding or changing a type must also refresh its cache. The names are looked up through the
// caches and not in the tables, so a forgotten refresh would make the test fail.
TEST_F(KovaWindowsTest, NewAndChangedTypesShowAtOnceInTheirCaches)
{
    TKovaTypeCaches& types = com_->Caches().Types;
    auto hasReportType = [&](const QString& name) {
        for (const TReportType& type : types.ReportTypes())
            if (type.Name == name)
                return true;
        return false;
    };
    // The caches are read before, so a stale copy would show.
    types.AreaTypes();
    types.ReportTypes();
    types.MessageTypes();

    QString caption;
    com_->Windows.RunAreaTypeDialog = [&](TKovaTypeRequest& request) {
        caption = request.Caption;
        request.Name = QStringLiteral("Karbantartás");
        return true;
    };
    int typeId = -1;
    int imageId = 0;
    QString name;
    ASSERT_TRUE(com_->NewAreaType(typeId, name, imageId));
    EXPECT_EQ(caption, "Új területtípus");
    EXPECT_EQ(types.GetAreaTypeName(typeId), "Karbantartás");

    const int form = TKovaForms(dm(), com_->Caches()).InsertForm(QStringLiteral("Lap"), QString());
    TKovaTypeRequest shown;
    com_->Windows.RunReportTypeDialog = [&](TKovaTypeRequest& request) {
        shown = request;
        // A negative ID means a new type. The name and the rule differ between the two runs, while
        // the form stays the same.
        request.Name = request.TypeID < 0 ? QStringLiteral("Kérés") : QStringLiteral("Kérelem");
        request.FormID = form;
        request.WorkTimeRule = request.TypeID < 0 ? 1 : 2;
        return true;
    };
    int formId = -1;
    int rule = -1;
    // The ID, form, name and rule come back through the arguments, and the same variables are then
    // passed on to the editing call.
    ASSERT_TRUE(com_->ExecuteNewReportType(typeId, formId, name, rule));
    EXPECT_EQ(shown.Caption, "Új eseménytípus");
    EXPECT_TRUE(hasReportType(QStringLiteral("Kérés")));
    EXPECT_EQ(types.GetReportTypeFormID(typeId), form);
    ASSERT_TRUE(com_->EditReportType(typeId, formId, name, rule));
    EXPECT_EQ(shown.Caption, "Eseménytípus módosítása");
    // The second request must show what the first run stored: the name, rule 1 and the form.
    EXPECT_EQ(shown.Name, "Kérés");
    EXPECT_EQ(shown.WorkTimeRule, 1);
    EXPECT_EQ(shown.FormID, form);
    EXPECT_EQ(name, "Kérelem");
    EXPECT_EQ(rule, 2);
    EXPECT_TRUE(hasReportType(QStringLiteral("Kérelem")));
    EXPECT_EQ(types.GetReportTypeWType(typeId), 2);

    com_->Windows.RunMessageTypeDialog = [&](TKovaTypeRequest& request) {
        shown = request;
        request.Name = QStringLiteral("Sürgős");
        return true;
    };
    ASSERT_TRUE(com_->NewMessageType(typeId, name));
    EXPECT_EQ(shown.ImageID, -1);
    bool found = false;
    // The ID and the caption have to match on the same row, so another type that happens to have
    // this name does not count.
    for (const TMessageType& type : types.MessageTypes())
        found = found || (type.ID == typeId && type.Caption == "Sürgős");
    EXPECT_TRUE(found);
}

// One dialog is made for the three selections and used again in every mode. The area mode sets its
// caption and no mode sets it back, so the selections after it show the area's caption until a new
// dialog is made.
TEST_F(KovaWindowsTest, TheSelectionDialogIsKeptAndTheAreaModeCaptionsItForGood)
{
    QWidget firstOwner;
    QWidget secondOwner;
    std::vector<QWidget*> made;
    com_->Windows.NewSelectDialog = [&](QWidget* owner) {
        auto* dialog = new QDialog(owner);
        dialog->setWindowTitle(QStringLiteral("Esemény kiválasztása"));
        made.push_back(dialog);
        return dialog;
    };
    std::vector<QString> captions;
    std::vector<int> modes;
    com_->Windows.RunSelectDialog = [&](QWidget* dialog, int mode, int& id, QString& name) {
        captions.push_back(dialog->windowTitle());
        modes.push_back(mode);
        // The ID is built from the mode, so the caller's 42 shows both that the event selection
        // runs in mode 2 and that the answer came back.
        id = 40 + mode;
        name = QStringLiteral("választott");
        return true;
    };
    com_->SetFormOwner(&firstOwner);
    int id = -1;
    QString name;
    ASSERT_TRUE(com_->SelectReport(id, name));
    EXPECT_EQ(id, 42);
    EXPECT_EQ(name, "választott");
    ASSERT_TRUE(com_->SelectArea(id, name));
    ASSERT_TRUE(com_->SelectReport(id, name));
    ASSERT_TRUE(com_->SelectProject(id, name));
    EXPECT_EQ(made.size(), 1u);
    EXPECT_EQ(captions, (std::vector<QString>{"Esemény kiválasztása", "Területek", "Területek", "Területek"}));
    // In the order of the calls: event 2, area 1, event 2, project 0.
    EXPECT_EQ(modes, (std::vector<int>{2, 1, 2, 0}));

    // The owner forgotten: a new dialog under the next owner.
    com_->SetFormOwner(nullptr);
    com_->SetFormOwner(&secondOwner);
    ASSERT_TRUE(com_->SelectProject(id, name));
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[1]->parentWidget(), &secondOwner);
    // The new dialog has the caption its maker gave it, although it runs in project mode: the
    // area's caption went with the old one.
    EXPECT_EQ(captions.back(), "Esemény kiválasztása");
}
