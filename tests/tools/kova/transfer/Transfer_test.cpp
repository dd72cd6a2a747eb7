// The leaving user's hand-over as the program runs it: the dialog's button
// rule, the versions, owners and contacts a run leaves, and that a failure
// or a stop leaves every table as it was, also while another workstation
// writes.
#include "tests/tools/kova/windowkit/KovaWindowFixture.h"

#include "base/containers/TfrmMsg.h"
#include "engine/RecordFiles.h"
#include "tests/kit/OtherWorkstation.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/WhenModal.h"
#include "tests/tools/kova/kit/KovaFixture.h"
#include "tests/tools/kova/kit/KovaUserFiles.h"
#include "tools/kova/common/KovaLookups.h"
#include "tools/kova/controls/TfrmKovaThread.h"
#include "tools/kova/data/KovaCaches.h"
#include "tools/kova/data/KovaReports.h"
#include "tools/kova/data/TKovaDM.h"
#include "tools/kova/transfer/InstallTransferWindows.h"
#include "tools/kova/transfer/TfrmFiredUser.h"

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QShortcut>

#include <thread>

using kova::TfrmKovaThread;
using kova::common::ComboSelectID;
using kova::transfer::TfrmFiredUser;
using namespace Qt::StringLiterals;

namespace {

// The five tables a snapshot covers when a refused run must leave no trace: the text exported
// before the run is compared with the text exported after it.
const QStringList kTables{u"REPORTS"_s, u"RPTRACK"_s, u"AREAS"_s, u"PROJECTS"_s, u"MSGBOARD"_s};

// Another workstation as user 2 writes an event of its own while it holds
// the store's write lock, from "locked" until "release".
int AddEventWhileLocked()
{
    engine::SetBusyTimeout(30000);
    TestApplication();
    try {
        kova::common::TKovaCom com;
        // The session's user becomes the owner of the event inserted below, since the insert names
        // only the responsible. Owner 2 is the leaving user of the test that starts this task, so
        // a run let go must pick this event up as well.
        com.SetSession(2, "07", true);
        kova::data::TKovaDM& dm = com.DM();
        const int area = kovatest::Scalar(dm, u"SELECT MIN(ID) FROM kova.AREAS"_s);
        const int project = kovatest::Scalar(dm, u"SELECT PrID FROM kova.AREAS WHERE ID = ?"_s, {area});
        // The order matters: the insert takes the write lock inside this transaction, "locked" is
        // signalled only once the lock is held, and the commit waits for "release". Signalling
        // earlier would let the transfer start without having to wait.
        dm.StartTransaction();
        // Only the REPORTS row is written, with no version added to it. The test relies on that
        // when it expects RPTRACK to be unchanged after a stopped run.
        kova::data::TKovaReports(dm, com.Caches())
            .InsertReport(project, area, 0, u"Másik gépen"_s, -1, -1, 0, -1, 2, -1, -1);
        otherworkstation::Signal("locked");
        // Without the signal the task ends before its commit. The result tells the cases apart: 0
        // committed, 2 no release, 4 an exception; the test accepts 0 alone.
        if (!otherworkstation::WaitForSignal("release"))
            return 2;
        dm.Commit();
    } catch (const Exception& error) {
        fprintf(stderr, "transfer-lock: %s\n", qPrintable(error.Message()));
        return 4;
    }
    return 0;
}

// GoogleTest runs an environment's SetUp before the first test, so the task's name is registered
// by the time a test runs it. GoogleTest also takes over the environment object and deletes it.
class TransferTasks : public ::testing::Environment {
public:
    void SetUp() override { otherworkstation::Register("kova-transfer-lock", AddEventWhileLocked); }
};

::testing::Environment* const kTransferTasks = ::testing::AddGlobalTestEnvironment(new TransferTasks);

// Sets up contacts on both sides of a hand-over: project_ and area_ have user 2 as contact, other_
// lies in a second project and has user 1. A transfer from user 2 must move the first two and
// leave other_ alone.
class TransferTest : public KovaWindowTest {
protected:
    void SetUp() override
    {
        KovaWindowTest::SetUp();
        kovatest::AddUser(installation_, 0, u"admin"_s, u"Rendszergazda"_s);
        // User 0 was written straight to the store, so the cached user list is reset before a
        // dialog fills its combo boxes from it.
        Com().Caches().Users.ResetUsers();
        kova::transfer::InstallTransferWindows(Com());
        project_ = AddProject(u"Alfa"_s, 2);
        area_ = AddArea(project_, u"Terület"_s);
        Exec(u"UPDATE kova.AREAS SET Contact = 2 WHERE ID = ?"_s, {area_});
        other_ = AddArea(AddProject(u"Béta"_s, 1), u"Másik"_s);
    }

    // An event of the owner with a first version naming the responsible,
    // priority 2 and a due date.
    int AddEvent(int ownerId, int assignId, const QString& subject, int areaId = -1)
    {
        const int area = areaId == -1 ? area_ : areaId;
        const int project = Scalar(u"SELECT PrID FROM kova.AREAS WHERE ID = ?"_s, {area});
        int id = -1;
        // The event is written in the owner's session, which makes ownerId both the owner in
        // REPORTS and the author of version 1. AddEvent(2, 1, ...) therefore starts with the
        // history "1/1/2 owner 2 assign 1".
        AsUser(ownerId, [&] {
            kova::data::TKovaReports reports(Com().DM(), Com().Caches());
            id = reports.InsertReport(project, area, 0, subject, -1, -1, 0, -1, assignId, -1, -1);
            kova::data::TReportVersionInput version;
            version.Priority = 2;
            version.AssignID = assignId;
            version.DueDate = QDateTime(QDate(2027, 3, 1), QTime(12, 0));
            version.Subject = subject;
            version.AreaID = area;
            // AddReportVersion returns the number of the new version, which is then made the
            // event's current one together with its responsible. History reads that responsible
            // from REPORTS, not from the version.
            reports.SetReportCurrentVersion(id, reports.AddReportVersion(id, version), assignId);
        });
        return id;
    }

    // The dialog with the two users chosen and "&Feldolgozás" pressed, left
    // by "&Kilépés" when the run did not close it; beforeRun arms what acts
    // on the windows of the run. The dialog's answer.
    bool RunTransfer(int oldUser, int newUser, std::function<void()> beforeRun = {})
    {
        // Armed before ShowUserTransfer, because that call does not return until the dialog
        // closes. The values are captured by copy.
        WhenModal<TfrmFiredUser>([=](TfrmFiredUser* dialog) {
            ComboSelectID(dialog->cbOldUser, oldUser);
            ComboSelectID(dialog->cbNewUser, newUser);
            // Called after the users are chosen and right before the click: the windows of the run
            // open inside click(), so whatever answers them has to be waiting by then.
            if (beforeRun)
                beforeRun();
            dialog->btnProcess->click();
            // A run that fails or is stopped leaves the dialog open. Leaving it by the exit button
            // lets ShowUserTransfer return, with false as its answer.
            if (dialog->isVisible())
                dialog->btnExit->click();
        });
        return TfrmFiredUser::ShowUserTransfer(Com());
    }

    // "ActType/AssignID/UserID" of the event's versions in order, and its
    // owner and current responsible.
    QString History(int reportId)
    {
        // For an event that changed both owner and responsible the result reads "1/2/2 2/2/1 5/3/1
        // owner 3 assign 3". Comparing one string checks the number of versions, their order and
        // the final state together.
        QStringList versions;
        kova::data::KovaQueryPtr query = Com().DM().GetQuery(
            u"SELECT ActType, AssignID, UserID FROM kova.RPTRACK WHERE RpID = ? ORDER BY VerID"_s);
        query->BindInt(1, reportId);
        query->Open();
        for (; !query->Eof(); query->Next())
            versions << u"%1/%2/%3"_s.arg(query->Int(0)).arg(query->Int(1)).arg(query->Int(2));
        query->Close();
        return versions.join(u' ') + u" owner %1 assign %2"_s
                                           .arg(Scalar(u"SELECT OwnerID FROM kova.REPORTS WHERE ID = ?"_s, {reportId}))
                                           .arg(Scalar(u"SELECT AssignID FROM kova.REPORTS WHERE ID = ?"_s, {reportId}));
    }

    QString NoteOfVersion(int reportId, int versionId)
    {
        kova::data::KovaQueryPtr query =
            Com().DM().GetQuery(u"SELECT Notes FROM kova.RPTRACK WHERE RpID = ? AND VerID = ?"_s);
        query->BindInt(1, reportId);
        query->BindInt(2, versionId);
        query->Open();
        // A missing version gives "(none)" while a version without a note gives an empty text, so
        // a test expecting an empty note also proves that the version exists.
        const QString text = query->Eof() ? u"(none)"_s : Com().RichStreamToText(query->Blob(0));
        query->Close();
        return text.trimmed();
    }

    int project_ = -1;
    int area_ = -1;
    int other_ = -1;
};

TEST_F(TransferTest, TheButtonNeedsTwoDifferentUsersAndNotUserZeroAsTheLeavingOne)
{
    // User 0 is refused as the leaving user but accepted as the new one, hence the rows {0, 3} and
    // {3, 0} with opposite results. An ID of -1 selects the "(Nincs)" entry.
    const struct {
        int oldUser;
        int newUser;
        bool enabled;
    } cases[] = {
        {-1, -1, false}, {2, -1, false}, {-1, 3, false}, {0, 3, false},
        {2, 2, false},   {2, 3, true},   {3, 0, true},
    };
    TfrmFiredUser dialog(Com(), Owner());
    EXPECT_EQ(dialog.windowTitle(), u"Események átruházása"_s);
    EXPECT_EQ(dialog.cbOldUser->currentText(), u"(Nincs)"_s);
    EXPECT_EQ(dialog.cbNewUser->currentText(), u"(Nincs)"_s);
    EXPECT_EQ(dialog.btnProcess->shortcut(), QKeySequence(Qt::ALT | Qt::Key_F)) << "its letter reaches it";
    // A Qt button holds a single shortcut, and setting another replaces the one from its "&"
    // letter. F10 is therefore a separate QShortcut child, and Alt+F keeps working beside it.
    ASSERT_EQ(dialog.btnProcess->findChildren<QShortcut*>().size(), 1);
    EXPECT_EQ(dialog.btnProcess->findChildren<QShortcut*>().first()->key(), QKeySequence(Qt::Key_F10));
    for (const auto& c : cases) {
        ComboSelectID(dialog.cbOldUser, c.oldUser);
        ComboSelectID(dialog.cbNewUser, c.newUser);
        EXPECT_EQ(dialog.btnProcess->isEnabled(), c.enabled) << c.oldUser << " -> " << c.newUser;
    }
}

TEST_F(TransferTest, OwnerAndResponsibleGetTheirVersionsAndContactsMove)
{
    // The four events cover each combination of user 2 being owner or not and responsible or not,
    // so each phase of the run is seen alone, together with the other, and not at all.
    const int both = AddEvent(2, 2, u"Mindkettő"_s);
    const int owned = AddEvent(2, 1, u"Csak tulajdonos"_s);
    const int assigned = AddEvent(1, 2, u"Csak felelős"_s);
    const int untouched = AddEvent(1, 1, u"Másé"_s);
    const QString untouchedBefore = History(untouched);

    // Unlike RunTransfer, nothing presses the exit button here: a successful run has to close the
    // dialog by itself, or ShowFiredUser would not return.
    WhenModal<TfrmFiredUser>([](TfrmFiredUser* dialog) {
        ComboSelectID(dialog->cbOldUser, 2);
        ComboSelectID(dialog->cbNewUser, 3);
        dialog->btnProcess->click();
    });
    Com().Windows.ShowFiredUser();
    EXPECT_TRUE(Owner()->findChildren<TfrmFiredUser*>().isEmpty());

    // Kind 2 by the acting user with the responsible kept, then kind 5
    // naming the new user.
    EXPECT_EQ(History(both), u"1/2/2 2/2/1 5/3/1 owner 3 assign 3"_s);
    // One phase alone adds one version. The owner's change keeps responsible 1 in its kind 2
    // version, and the event below, where only the responsible changes, gets kind 5 and no kind 2.
    EXPECT_EQ(History(owned), u"1/1/2 2/1/1 owner 3 assign 1"_s);
    EXPECT_EQ(History(assigned), u"1/2/1 5/3/1 owner 1 assign 3"_s);
    EXPECT_EQ(History(untouched), untouchedBefore);
    EXPECT_EQ(NoteOfVersion(both, 2), u"Megváltozott a tulajdonos (Régi tulajdonos: Felhasználó 2)"_s);
    EXPECT_EQ(NoteOfVersion(both, 3), QString());
    // The versions keep the event's priority and due date.
    EXPECT_EQ(Scalar(u"SELECT COUNT(*) FROM kova.RPTRACK WHERE RpID = ? AND Priority = 2"_s, {both}), 3);
    EXPECT_EQ(Scalar(u"SELECT Contact FROM kova.AREAS WHERE ID = ?"_s, {area_}), 3);
    EXPECT_EQ(Scalar(u"SELECT Contact FROM kova.PROJECTS WHERE ID = ?"_s, {project_}), 3);
    EXPECT_EQ(Scalar(u"SELECT Contact FROM kova.AREAS WHERE ID = ?"_s, {other_}), 1);
}

TEST_F(TransferTest, AUserWithoutEventsStillHandsOverTheContacts)
{
    AddEvent(1, 1, u"Másé"_s);
    EXPECT_TRUE(RunTransfer(2, 4));
    EXPECT_EQ(Scalar(u"SELECT Contact FROM kova.AREAS WHERE ID = ?"_s, {area_}), 4);
    EXPECT_EQ(Scalar(u"SELECT Contact FROM kova.PROJECTS WHERE ID = ?"_s, {project_}), 4);
    // The single version is the one AddEvent wrote for user 1's event, so moving contacts adds
    // nothing to the history.
    EXPECT_EQ(Scalar(u"SELECT COUNT(*) FROM kova.RPTRACK"_s), 1);
}

TEST_F(TransferTest, AFailureInTheResponsiblePhaseLeavesEverythingAsBefore)
{
    AddEvent(2, 2, u"Első"_s);
    AddEvent(2, 1, u"Második"_s);
    // The new user may not be responsible on this area: the second phase
    // is refused after the first wrote its versions.
    AddEvent(1, 2, u"Titkos"_s, other_);
    Exec(u"INSERT INTO kova.RTAREA (UserID, AreaID, Rights, PrvIndex) VALUES (3, ?, 1, 1)"_s, {other_});
    // Taken after the rights row is inserted and before the run, so a difference can come only
    // from the run itself.
    const QString before = Export(kTables);

    QString shown;
    EXPECT_FALSE(RunTransfer(2, 3, [&shown] {
        // The error window opens while the click on the process button is still running. Its text
        // is kept before accept() closes it, and is checked after the dialog has gone.
        WhenModal<TfrmMsg>([&shown](TfrmMsg* lines) {
            shown = lines->Text();
            lines->accept();
        });
    }));
    EXPECT_EQ(Export(kTables), before);
    EXPECT_TRUE(
        shown.contains(u"A megadott felhasználó (Felhasználó 3) nem lehet az adott terület eseményeinek felelőse"_s))
        << qPrintable(shown);
    // The rollback must also end the transaction; one left open would keep later writes of this
    // connection inside it.
    EXPECT_FALSE(Com().DM().InTransaction());
}

// The hand-over waits for the other workstation's write: a stop asked for
// meanwhile undoes the whole run, and a run let go hands over the event
// the other workstation added too.
TEST_F(TransferTest, AnotherWorkstationsWriteWaitsAndAStopUndoesTheRun)
{
    // Both passes share one store. The stopped pass leaves "Első" with user 2, so the second pass
    // hands over that event, "Második" and the other workstation's event.
    for (const bool stop : {true, false}) {
        SCOPED_TRACE(stop ? "stopped" : "let go");
        // Signals are files, and one left by the first pass would satisfy the second pass's wait
        // at once, before the lock is held.
        QFile::remove(otherworkstation::SignalFile("locked"));
        QFile::remove(otherworkstation::SignalFile("release"));
        // Has to come before the other workstation starts, as this write would otherwise wait for
        // the lock that is released only during the run.
        AddEvent(2, 2, stop ? u"Első"_s : u"Második"_s);
        int otherStatus = -1;
        std::thread other([&] { otherStatus = otherworkstation::Run("kova-transfer-lock"); });
        ASSERT_TRUE(otherworkstation::WaitForSignal("locked"));
        // What the other workstation leaves alone.
        const QStringList untouched{u"RPTRACK"_s, u"AREAS"_s, u"PROJECTS"_s};
        // REPORTS is left out because the other workstation commits a row there during the run;
        // its owners are counted separately below.
        const QString before = Export(untouched);
        const bool answer = RunTransfer(2, 3, [stop] {
            WhenModal<TfrmKovaThread>([stop](TfrmKovaThread* progress) {
                // The stop is requested before the lock is released, so it arrives while the run
                // is still held up by the other write.
                if (stop)
                    progress->btnCancel->click();
                otherworkstation::Signal("release");
            });
        });
        // The status is written by the thread, so it is read only after the join, when the other
        // workstation's commit is also over.
        other.join();
        EXPECT_EQ(otherStatus, 0);
        const int othersEvent = Scalar(u"SELECT MAX(ID) FROM kova.REPORTS WHERE Subject = 'Másik gépen'"_s);
        if (stop) {
            EXPECT_FALSE(answer);
            EXPECT_EQ(Export(untouched), before);
            // The two are "Első" and the other workstation's event: the stop took back the run's
            // changes but not the other's commit.
            EXPECT_EQ(Scalar(u"SELECT COUNT(*) FROM kova.REPORTS WHERE OwnerID = 2"_s), 2);
            Exec(u"DELETE FROM kova.REPORTS WHERE ID = ?"_s, {othersEvent});
        } else {
            EXPECT_TRUE(answer);
            EXPECT_EQ(Scalar(u"SELECT COUNT(*) FROM kova.REPORTS WHERE OwnerID = 2"_s), 0);
            // There is no kind 1 version because the event was inserted without one; both versions
            // come from the run.
            EXPECT_EQ(History(othersEvent), u"2/2/1 5/3/1 owner 3 assign 3"_s);
        }
    }
}

}  // namespace
