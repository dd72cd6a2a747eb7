// The openers that answer through a Windows member: what the project and
// area dialogs' OK writes, the message windows kept one per message, the
// options' save, the rights read again, and the members left empty.
#include "tests/tools/kova/common/KovaComFixture.h"
#include "tests/tools/kova/kit/KovaFixture.h"

#include "tools/kova/common/KovaCustomView.h"
#include "tools/kova/data/KovaProjects.h"
#include "tools/kova/data/KovaRights.h"
#include "tools/kova/data/TKovaQuery.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QWidget>

using namespace kova::common;
using namespace kova::data;

// Fixture with user 1 in session and no window members set, so a test starts from openers without
// dialogs and installs just those it needs.
class KovaOpenersTest : public KovaComTest {
protected:
    void SetUp() override
    {
        KovaComTest::SetUp();
        com_->SetSession(1, "07", true);
    }

    // Made anew on each call over the service object's own data module, so the checks read what
    // the openers stored and not a copy kept by the test.
    TKovaProjects Projects() { return TKovaProjects(com_->DM()); }
};

// The opener hands its dialog a request, stores what comes back and returns the stored values
// through its four reference arguments. A false return, from a missing or a cancelled dialog, must
// leave no new project.
TEST_F(KovaOpenersTest, ANewProjectIsStoredFromWhatItsDialogGave)
{
    int projectId = -1, contactId = -1;
    QString name, partner;
    EXPECT_FALSE(com_->ExecuteNewProject(projectId, name, contactId, partner));  // no dialog

    // A name of blanks counts as none: two spaces typed are stored, and handed back to the caller,
    // as the default name.
    struct Case {
        QString typed;
        QString stored;
    } cases[] = {{QStringLiteral("Alfa"), QStringLiteral("Alfa")}, {QStringLiteral("  "), QStringLiteral("Új projekt")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        com_->Windows.RunProjectDialog = [&c](TKovaProjectRequest& request) {
            EXPECT_EQ(request.ProjectID, -1);
            // In the second round the caller's name still holds "Alfa" from the first, so this
            // shows that the opener does not pass old values on to a new project's dialog.
            EXPECT_TRUE(request.Name.isEmpty());  // emptied
            request.Name = c.typed;
            request.ContactID = 2;
            request.PartnerCode = QStringLiteral("P001");
            request.Notes = QStringLiteral("jegyzet");
            return true;
        };
        ASSERT_TRUE(com_->ExecuteNewProject(projectId, name, contactId, partner));
        const TKovaProject stored = Projects().GetProject(projectId);
        EXPECT_EQ(stored.Name, c.stored);
        EXPECT_EQ(name, c.stored);
        EXPECT_EQ(stored.Contact, 2);
        EXPECT_EQ(stored.Partner, "P001");
        EXPECT_EQ(stored.Notes, "jegyzet");
        EXPECT_EQ(contactId, 2);
        EXPECT_EQ(partner, "P001");
    }
    // Counted after both successful rounds, so an equal count later proves that the cancelled
    // dialog added no row. The caller's ID must stay at -1 too.
    const int projects = kovatest::Scalar(com_->DM(), QStringLiteral("select count(*) from kova.PROJECTS"));
    com_->Windows.RunProjectDialog = [](TKovaProjectRequest&) { return false; };
    int cancelled = -1;
    EXPECT_FALSE(com_->ExecuteNewProject(cancelled, name, contactId, partner));
    EXPECT_EQ(cancelled, -1);
    EXPECT_EQ(kovatest::Scalar(com_->DM(), QStringLiteral("select count(*) from kova.PROJECTS")), projects);
}

// The dialog must be filled from the stored row, and its answer written back to that row. Name,
// status and partner are changed here; the notes and the contact are checked as they were shown.
TEST_F(KovaOpenersTest, AProjectIsEditedFromItsStoredFieldsAndThePopupOpensTheSame)
{
    const int projectId = Projects().InsertProject(QStringLiteral("Béta"), 1, QStringLiteral("régi"), QString());
    TKovaProjectRequest shown;
    com_->Windows.RunProjectDialog = [&shown](TKovaProjectRequest& request) {
        // The copy is taken before the request is changed, so shown holds what the opener offered
        // and not what the dialog answered.
        shown = request;
        request.Name = QStringLiteral("Béta 2");
        request.Status = ProjectSuspended;
        request.PartnerCode = QStringLiteral("P002");
        return true;
    };
    int contactId = -1;
    QString name, partner;
    ASSERT_TRUE(com_->EditProject(projectId, name, contactId, partner));
    EXPECT_EQ(shown.ProjectID, projectId);
    EXPECT_EQ(shown.Name, "Béta");
    EXPECT_EQ(shown.Notes, "régi");
    EXPECT_EQ(shown.ContactID, 1);
    const TKovaProject stored = Projects().GetProject(projectId);
    EXPECT_EQ(stored.Name, "Béta 2");
    EXPECT_EQ(stored.Status, ProjectSuspended);
    EXPECT_EQ(stored.Partner, "P002");
    EXPECT_EQ(name, "Béta 2");

    // Emptied first, so the values checked below cannot be left over from EditProject. The popup's
    // command 0 goes through the same dialog function and finds the name saved a moment ago.
    shown = {};
    com_->ProjectPopupCommand(projectId, 0);
    EXPECT_EQ(shown.Name, "Béta 2");
}

// One dialog function serves both modes and tells them apart by the area's ID, which is negative
// for an area not stored yet.
TEST_F(KovaOpenersTest, ANewAreaProposesTheProjectsContactAndStartsActive)
{
    const int projectId = Projects().InsertProject(QStringLiteral("Gamma"), 3, QString(), QString());
    TKovaAreaRequest shown;
    com_->Windows.RunAreaDialog = [&shown](TKovaAreaRequest& request) {
        shown = request;
        if (request.AreaID < 0) {
            request.Status = AreaClosed;  // fixed in new mode
            request.DueDate = QDate(2026, 6, 30);
        } else {
            request.Name = QStringLiteral("Átnevezett");
            // A null date in the request means no due date, and is stored as the NoDate() value
            // rather than as null.
            request.DueDate = QDate();
        }
        return true;
    };
    TKovaAreaRequest area;
    // The dialog leaves the name empty, so the default one is stored. Contact 3 was not given by
    // the caller either: it comes from the project inserted above.
    ASSERT_TRUE(com_->ExecuteNewArea(projectId, area));
    EXPECT_EQ(shown.ProjectID, projectId);
    EXPECT_EQ(shown.ContactID, 3);
    ASSERT_GT(area.AreaID, 0);
    TKovaArea stored = Projects().GetArea(area.AreaID);
    EXPECT_EQ(stored.Name, "Új terület");
    EXPECT_EQ(stored.Status, AreaActive);
    EXPECT_EQ(stored.Contact, 3);
    EXPECT_EQ(stored.DueDate.date(), QDate(2026, 6, 30));
    EXPECT_EQ(Projects().GetAreaProjectID(area.AreaID), projectId);

    ASSERT_TRUE(com_->EditArea(projectId, area.AreaID, area));
    EXPECT_EQ(shown.Name, "Új terület");
    EXPECT_EQ(shown.DueDate, QDate(2026, 6, 30));
    stored = Projects().GetArea(area.AreaID);
    EXPECT_EQ(stored.Name, "Átnevezett");
    EXPECT_EQ(stored.DueDate, NoDate());

    // The popup is given the area's ID alone, so the project in the request shows that the opener
    // looked it up itself.
    shown = {};
    com_->AreaPopupCommand(area.AreaID, 0);
    EXPECT_EQ(shown.AreaID, area.AreaID);
    EXPECT_EQ(shown.ProjectID, projectId);
}

// Of the openings 5, 5, 6 the second finds the window of the first, so two windows are made. The
// callback runs twice and not three times, because it is the factory that calls it.
TEST_F(KovaOpenersTest, AMessageHasOneWindowAndEachMessageItsOwn)
{
    std::vector<int> made;
    int handled = 0;
    com_->Windows.NewMessageWindow = [&made](QWidget*, int messageId, const std::function<void()>& done) {
        made.push_back(messageId);
        if (done)
            done();
        return new QWidget;
    };
    for (int messageId : {5, 5, 6})
        com_->OpenMessage(messageId, [&handled] { ++handled; });
    EXPECT_EQ(made, (std::vector<int>{5, 6}));
    EXPECT_EQ(handled, 2);
    QWidget* five = com_->FindMessageWindow(5);
    ASSERT_NE(five, nullptr);
    EXPECT_NE(five, com_->FindMessageWindow(6));
    // The widget has no delete-on-close attribute, so close() just hides it and the object lives
    // on. The opener must therefore go by more than the window's existence.
    five->close();  // a closed one is opened anew
    com_->OpenMessage(5, nullptr);
    EXPECT_EQ(made, (std::vector<int>{5, 6, 5}));
    // The windows have no parent, so the test deletes them itself, the closed one included. They
    // are found by the property that marks a message window. topLevelWidgets() returns a list of
    // its own, so deleting while walking it does not disturb the loop.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->property("kovaMessageID").isValid())
            delete window;
}

// The dialog changes the settings in place and the opener writes them to the ini file once it
// returns true. With no dialog there is nothing to save and the result is false.
TEST_F(KovaOpenersTest, OptionsAreSavedOnOkAndAFailedSaveSaysSo)
{
    EXPECT_FALSE(com_->ExecuteOptions());
    com_->Windows.RunOptionsDialog = [this] {
        com_->DM().Settings.IdorendiMegjelenites = true;
        return true;
    };
    ASSERT_TRUE(com_->ExecuteOptions());
    QFile saved(TKovaCom::GetSettingsFileName());
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().contains("IdorendiMegjelenites=1"));
    saved.close();

    // kova.ini made a folder: nothing can be written there.
    ASSERT_TRUE(QFile::remove(TKovaCom::GetSettingsFileName()));
    ASSERT_TRUE(QDir().mkpath(TKovaCom::GetSettingsFileName()));
    try {
        com_->ExecuteOptions();
        FAIL() << "a save that failed";
    } catch (const EKovaException& error) {
        EXPECT_EQ(error.Message(),
                  "Hiba lépett fel a beállítások mentése közben. Ellenőrizze hozzáférését az ini állományhoz");
    }
}

// The new rows are in the tables before the dialogs run, so a change in the answers can come only
// from reading them again. A cancelled dialog keeps the old right and level 0; an OK brings the
// loss of the right and level 4.
TEST_F(KovaOpenersTest, RightsAndTheLevelAreReadAgainOnlyAfterTheirDialogsOk)
{
    AddUser(20, QStringLiteral("Korlátozott"), true);
    AddMembership(6, 20, 1);
    AddMembership(5, 20, 1);
    // The memberships were written after SetUp had opened the session, so the rights are loaded
    // once more to start from a known state.
    com_->LoadUserRights();
    ASSERT_TRUE(com_->HasFuncRight(2048, 0));  // a holder without a row holds every right
    TKovaRights(com_->DM()).InsertFuncRights(20, 0, 0, 0);
    Exec(QStringLiteral("insert into kova.RTLEVGR (LevelID, UserID) values (4, 20)"));

    // Captured by reference, so both dialogs answer false in the first round and true in the
    // second without being replaced.
    bool confirm = false;
    com_->Windows.RunFuncRightsDialog = [&confirm] { return confirm; };
    com_->Windows.RunLevelGroupsDialog = [&confirm] { return confirm; };
    com_->ExecuteFuncRights();
    com_->ExecuteLevelRights();
    EXPECT_TRUE(com_->HasFuncRight(2048, 0));
    EXPECT_EQ(com_->VisibilityLevel(), 0);
    confirm = true;
    com_->ExecuteFuncRights();
    com_->ExecuteLevelRights();
    EXPECT_FALSE(com_->HasFuncRight(2048, 0));
    EXPECT_EQ(com_->VisibilityLevel(), 4);
}

// The pickers must return false and leave the caller's variables as they were: 7, 3, "P1" and
// "abcdef" survive the calls. For the openers without a result it is enough that they return while
// their members are empty.
TEST_F(KovaOpenersTest, OpenersOfAbsentWindowsDoNothingAndPickersCountAsCancelled)
{
    TCustomViewDef def;
    int id = 7, index = 3;
    QString code = QStringLiteral("P1"), name;
    QByteArray options("abcdef");
    EXPECT_FALSE(com_->NewCustomView(def));
    EXPECT_FALSE(com_->EditCustomView(def));
    EXPECT_FALSE(com_->InputReportID(id));
    EXPECT_FALSE(com_->SelectUser(3, id, name));
    EXPECT_FALSE(com_->SelectPartner(code, name));
    EXPECT_FALSE(com_->SelectIcon(id, index));
    EXPECT_FALSE(com_->SelectForm(id));
    EXPECT_FALSE(com_->ExecutePrintOptions(0, options));
    EXPECT_EQ(id, 7);
    EXPECT_EQ(index, 3);
    EXPECT_EQ(code, "P1");
    EXPECT_EQ(options, "abcdef");
    com_->ShowMyReports();
    com_->ShowTodayReports(1);
    com_->ShowActiveReports(1);
    com_->ShowProjectReports(1);
    com_->ShowMyMessages();
    com_->ShowFind();
    com_->ShowKeywords();
    com_->ShowListGenerator();
    com_->ShowWorkTimes();
    com_->ShowTemplates();
    com_->ShowTask(3);
    com_->ShowDocument(4);
    com_->ShowFormDesigner(-1);
    com_->OpenMessage(1, nullptr);

    // The same openers with their members filled: the number is handed on as it is, even -1 for a
    // document.
    std::vector<std::pair<std::string, int>> called;
    com_->Windows.ShowTask = [&called](int taskId) { called.push_back({"task", taskId}); };
    com_->Windows.ShowDocument = [&called](int documentId) { called.push_back({"document", documentId}); };
    com_->Windows.ShowTodayReports = [&called](int userId) { called.push_back({"today", userId}); };
    // The member answers with an image ID while the caller gets a list index as well, so
    // SelectIcon has to translate the one to the other.
    com_->Windows.PickIcon = [](int& imageId) {
        imageId = -1;
        return true;
    };
    com_->ShowTask(3);
    com_->ShowDocument(-1);
    com_->ShowTodayReports(2);
    EXPECT_TRUE(com_->SelectIcon(id, index));
    EXPECT_EQ(index, com_->Caches().Images.ImageIndexOf(-1));
    EXPECT_EQ(called, (std::vector<std::pair<std::string, int>>{{"task", 3}, {"document", -1}, {"today", 2}}));
}
