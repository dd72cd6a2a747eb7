// Two workstations on one event: the editor loaded before another user
// stored a version refuses to overwrite it, names who and when, stores
// nothing and keeps what was typed.
#include "tests/tools/kova/editor/EditorFixture.h"

#include "base/core/TPrgIni.h"
#include "base/tables/TTopUsersNam.h"
#include "engine/RecordFiles.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/OtherWorkstation.h"
#include "tests/kit/TestApplication.h"
#include "tests/tools/kova/kit/KovaUserFiles.h"
#include "tools/kova/common/KovaFormControls.h"
#include "tools/kova/common/KovaLookups.h"
#include "tools/kova/data/EKovaException.h"
#include "tools/kova/data/KovaReports.h"
#include "tools/kova/editor/InstallEditorWindows.h"
#include "tools/kova/editor/TfrmNewReport.h"
#include "tools/kova/templates/KovaTemplateFile.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QTextEdit>

#include <cstring>

using kova::editor::TfrmNewReport;

namespace {

// Shared by the saving loop and the checks, so the expected total of 2 * 50 = 100 names and the
// last index, 49, follow this number.
constexpr int kTemplatesEach = 50;

// User 2 opens the newest event in the editor, changes its subject and its
// first form value and saves.
int EditNewestEvent()
{
    engine::SetBusyTimeout(30000);
    TestApplication();
    try {
        // The service object is created inside the try, so an EKova or other Exception thrown
        // while starting up also ends as a result code the waiting test can compare.
        kova::common::TKovaCom com;
        com.SetSession(2, "07", true);
        kova::editor::InstallEditorWindows(com);
        // The task is started by name alone and gets no event ID, so it takes the highest one. The
        // calling test must therefore have stored its event last.
        kova::data::KovaQueryPtr newest = com.DM().GetQuery(QStringLiteral("SELECT MAX(ID) FROM kova.REPORTS"));
        newest->Open();
        const int report = newest->Int(0);
        // The ID is copied out and the query closed before the editor opens, so this lookup holds
        // no read of the store while the editor saves.
        newest->Close();
        com.Windows.EditReport(report);
        TfrmNewReport* editor = nullptr;
        // EditReport hands back no pointer here, so the editor is looked up among the
        // application's top-level windows. Should several be open, the last one found is used.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<TfrmNewReport*>(window))
                editor = found;
        // Result 5 means that no editor window came up, 4 that an exception was thrown, so the two
        // can be told apart from the number alone.
        if (editor == nullptr)
            return 5;
        editor->SetSubject(QStringLiteral("A másik gépről"));
        editor->Save();
        // The editor works on the service object, so it is deleted while com is still in scope.
        delete editor;
    } catch (const Exception& error) {
        fprintf(stderr, "edit: %s\n", qPrintable(error.Message()));
        return 4;
    }
    return 0;
}

// User 2 stores a new event in the first area, with a few seconds' patience
// for the store's write lock.
int SaveAnEvent()
{
    engine::SetBusyTimeout(5000);
    TestApplication();
    try {
        kova::common::TKovaCom com;
        com.SetSession(2, "07", true);
        kova::data::KovaQueryPtr area = com.DM().GetQuery(QStringLiteral("SELECT PrID, ID FROM kova.AREAS ORDER BY ID"));
        area->Open();
        // The columns come back in the order of the SELECT: 0 is the project, 1 the area. Both are
        // copied before Close, and the query is closed before the transaction starts.
        const int project = area->Int(0);
        const int areaId = area->Int(1);
        area->Close();
        // An exception from InsertReport skips Commit and goes to the handler, so result 0 is
        // returned only after the commit went through.
        com.DM().StartTransaction();
        kova::data::TKovaReports(com.DM(), com.Caches())
            .InsertReport(project, areaId, 0, QStringLiteral("A másik gépről"), -1, -1, 0, -1, 2, -1, -1);
        com.DM().Commit();
    } catch (const Exception& error) {
        fprintf(stderr, "save: %s\n", qPrintable(error.Message()));
        return 4;
    }
    return 0;
}

// Answers the boxes; at the first, while it is up, another workstation stores
// an event, which it can only while this one holds no read of the store.
class TOtherSavesAtTheBox : public TMessageBoxAnswerer {
public:
    // The other workstation runs to its end before the base class gives the answer, so the code
    // that asked is still waiting in its box call meanwhile. If that code kept a read open, the
    // other's save would run out of patience and return 4.
    int Show(const TMessageBoxRequest& request) override
    {
        // A negative result means that the task has not run yet. It returns 0 or 4, so later boxes
        // are just answered and no second event is stored.
        if (OtherResult < 0)
            OtherResult = otherworkstation::Run("kova-saves-an-event");
        return TMessageBoxAnswerer::Show(request);
    }

    // Stays -1 when no box was shown, so a test expecting 0 also fails if the question never came
    // up.
    int OtherResult = -1;
};

// Fifty templates of the workstation's own, saved one by one.
int SaveTemplates(const char* ready, const char* prefix)
{
    TestApplication();
    // Each task reports itself ready and then waits for the common "go", so starting up costs
    // neither of them its overlap with the other. Result 2 means the signal did not come.
    otherworkstation::Signal(ready);
    if (!otherworkstation::WaitForSignal("go"))
        return 2;
    try {
        for (int i = 0; i < kTemplatesEach; ++i) {
            kova::templates::TEventTemplate values;
            // Priorities run 0, 1, 2 and round again; template 49, for instance, gets 49 % 3 = 1.
            values.Priority = i % 3;
            // The notes carry the index and a line break, so reading one back shows both that it
            // belongs to its name and that text of several lines survives the file.
            values.Notes = QStringLiteral("%1. sor\nmásodik").arg(i);
            // Both tasks write to the file named by GetTemplateFileName. Prefix and index make
            // names such as "Első 0" and "Második 49", which never collide between the tasks, so a
            // save that overwrote the other's work shows up as a missing name. The prefix is a
            // plain char pointer with accented letters, hence fromUtf8.
            kova::templates::SaveTemplate(kova::common::TKovaCom::GetTemplateFileName(),
                                          QStringLiteral("%1 %2").arg(QString::fromUtf8(prefix)).arg(i), values);
        }
    } catch (const Exception& error) {
        fprintf(stderr, "%s: %s\n", ready, qPrintable(error.Message()));
        return 4;
    }
    return 0;
}

// Registers the tasks under the names the tests pass to Run and RunTogether. An environment's
// SetUp runs before the first test, and the namespace-scope constant below adds it before main
// starts the tests; googletest owns and deletes the object.
class EditorWorkstationTasks : public ::testing::Environment {
public:
    void SetUp() override
    {
        otherworkstation::Register("kova-edit-newest", [] { return EditNewestEvent(); });
        otherworkstation::Register("kova-saves-an-event", [] { return SaveAnEvent(); });
        otherworkstation::Register("kova-templates-a", [] { return SaveTemplates("ready-a", "Első"); });
        otherworkstation::Register("kova-templates-b", [] { return SaveTemplates("ready-b", "Második"); });
    }
};

::testing::Environment* const kEditorTasks = ::testing::AddGlobalTestEnvironment(new EditorWorkstationTasks);

} // namespace

class KovaTwoWorkstationsTest : public KovaEditorTest {};

// The version number tells the story: the first save makes 1, the other workstation makes 2, the
// refused save leaves it at 2, and the save after reading again makes 3.
TEST_F(KovaTwoWorkstationsTest, TheSecondEditorsSaveNamesTheFirstStoresNothingAndKeepsItsInput)
{
    TfrmNewReport* first = OpenNew(project_, workshop_);
    FillNew(first, QStringLiteral("Közös"), 2);
    const int report = first->Save();
    delete first;

    TfrmNewReport* mine = OpenEdit(report);
    mine->findChild<QTextEdit*>(QStringLiteral("Rich"))->setPlainText(QStringLiteral("Az én megjegyzésem"));
    // 99 is typed but must not reach the store: it is looked for there after the refusal, and
    // reading the event again must bring back 12.
    SetField(mine, fields_[2], QStringLiteral("99"));
    ASSERT_EQ(otherworkstation::Run("kova-edit-newest"), 0);
    // Proves that the other save really happened after this editor had loaded version 1; without
    // it there would be nothing to refuse.
    ASSERT_EQ(Int("SELECT VerID FROM kova.REPORTS WHERE ID = ?", {report}), 2);

    // Remains empty if Save throws nothing, and then the check on its beginning fails.
    QString refusal;
    try {
        mine->Save();
    } catch (const kova::data::EKovaException& error) {
        refusal = error.Message();
    }
    // Who and when are read from the store, since the moment of the other's save can't be known
    // beforehand.
    const kova::data::TReportModification other =
        kova::data::TKovaReports(com_->DM(), com_->Caches()).GetReportLastModified(report);
    EXPECT_EQ(other.UserID, 2);
    EXPECT_TRUE(refusal.startsWith("Az eseményt közben user2 módosította (")) << refusal.toStdString();
    EXPECT_TRUE(refusal.contains(other.Modified.toString(QStringLiteral("yyyy.MM.dd")))) << refusal.toStdString();
    // Two tracking rows belong to the two saves that succeeded; a third would mean the refused one
    // left a trace.
    EXPECT_EQ(Int("SELECT COUNT(*) FROM kova.RPTRACK WHERE RpID = ?", {report}), 2);
    EXPECT_EQ(Int("SELECT VerID FROM kova.REPORTS WHERE ID = ?", {report}), 2);
    EXPECT_NE(Int("SELECT ValInt FROM kova.RPFIELDS WHERE RpID = ? AND FieldID = ?", {report, fields_[2]}), 99);
    EXPECT_EQ(mine->findChild<QTextEdit*>(QStringLiteral("Rich"))->toPlainText(), "Az én megjegyzésem");

    // Read again, the other's subject shows, the typed note stays and the
    // save goes through.
    mine->LoadReport(report);
    EXPECT_EQ(mine->findChild<QComboBox*>(QStringLiteral("edSubject"))->currentText(), "A másik gépről");
    EXPECT_EQ(mine->findChild<QTextEdit*>(QStringLiteral("Rich"))->toPlainText(), "Az én megjegyzésem");
    // The form's values are the stored ones again.
    EXPECT_EQ(FieldText(mine, fields_[2]), "12");
    EXPECT_EQ(FieldText(mine, fields_[0]), "Nem indul");
    // The kept note does not count as a change after reading again, yet the Save that follows
    // still stores it, as the notes of version 3 show.
    EXPECT_FALSE(mine->IsModified());
    mine->Save();
    EXPECT_EQ(Int("SELECT COUNT(*) FROM kova.RPFIELDS WHERE RpID = ?", {report}), 7);
    EXPECT_EQ(Int("SELECT VerID FROM kova.REPORTS WHERE ID = ?", {report}), 3);
    // Only the unaccented start of the typed word is looked for, so the check does not depend on
    // how the stored notes write the accented letters.
    EXPECT_TRUE(Version(report, 3).Notes.contains(QStringLiteral("megjegyz")));
}

TEST_F(KovaTwoWorkstationsTest, TwoWorkstationsSavingFiftyTemplatesEachKeepAHundred)
{
    const otherworkstation::TTogether run = otherworkstation::RunTogether("kova-templates-a", "kova-templates-b");
    ASSERT_TRUE(run.Ready) << run.First << " " << run.Second;
    EXPECT_EQ(run.First, 0);
    EXPECT_EQ(run.Second, 0);
    const QStringList names = com_->ReadTemplateNames();
    EXPECT_EQ(names.size(), 2 * kTemplatesEach);
    // The last template of the second task, "Második 49", is read back by name to show that its
    // content arrived as well, not just the number of names.
    const kova::templates::TEventTemplate last = kova::templates::ReadTemplate(
        kova::common::TKovaCom::GetTemplateFileName(), QStringLiteral("Második %1").arg(kTemplatesEach - 1));
    EXPECT_EQ(last.Notes, QStringLiteral("%1. sor\nmásodik").arg(kTemplatesEach - 1));
}

TEST_F(KovaTwoWorkstationsTest, AnOutOfOfficeResponsibleIsToldAfterTheLoadsReadsSoOthersCanSaveMeanwhile)
{
    schema::USERSNAM_Record away = kovatest::UserRecord(9, QStringLiteral("tavol"), QStringLiteral("Távol Tamás"),
                                                        QString(), 0, true);
    // The date is counted in days from 30 December 1899, so 1 January 1900 would be 2. A week
    // ahead of today keeps the user away whenever the test runs.
    const int64_t until =
        OutOfOfficeFileTime(double(QDate(1899, 12, 30).daysTo(QDate::currentDate().addDays(7))));
    // The record holds the time as raw bytes, so the 64-bit value is copied in bytewise instead of
    // being assigned.
    std::memcpy(away.tavol, &until, sizeof until);
    kovatest::InsertUserRecord(installation_, away);
    // The user was written straight to the installation's file, so the cached users are dropped to
    // have the new one found.
    com_->Caches().Users.ResetUsers();
    const int report = NewReport(QStringLiteral("Távollétben"), 9, workshop_);
    // Counted after this test's own event was stored, so the one extra event at the end can only
    // be the other workstation's.
    const int reportsBefore = Int("SELECT COUNT(*) FROM kova.REPORTS", {});
    {
        TOtherSavesAtTheBox boxes;
        TfrmNewReport* editor = OpenEdit(report);
        ASSERT_NE(editor, nullptr);
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_TRUE(boxes.Boxes()[0].Text.startsWith(com_->Caches().Users.GetUserName(9) + QStringLiteral(" ")))
            << qPrintable(boxes.Boxes()[0].Text);
        EXPECT_TRUE(boxes.Boxes()[0].Text.contains(QStringLiteral("-ig irodán kívűl van!")));
        EXPECT_EQ(boxes.OtherResult, 0) << "the other workstation's save waited for this one's reads";
        EXPECT_EQ(kova::common::ComboSelectedID(editor->findChild<QComboBox*>(QStringLiteral("cbAssign"))), 9);
        EXPECT_EQ(editor->ReportID(), report);
        EXPECT_FALSE(editor->IsModified());
        delete editor;
    }
    // The local answerer lived only in the block above, so the fixture's own is put back before
    // anything else can show a box.
    SetMessagePresenter(&boxes_);
    // Exactly one more event: the other's save was committed, and it ran once.
    EXPECT_EQ(Int("SELECT COUNT(*) FROM kova.REPORTS", {}), reportsBefore + 1);
}
