// The action dialog as the services show it: what OK lets through for each
// kind and stored status, the work-time modes, urging, a responsible the
// area refuses and a save that fails with the dialog's input kept.
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/WhenModal.h"
#include "tests/tools/kova/common/KovaEventFixture.h"
#include "tools/kova/actions/InstallActionWindows.h"
#include "tools/kova/actions/TfrmAction.h"
#include "tools/kova/common/KovaLookups.h"
#include "tools/kova/data/EKovaException.h"
#include "tools/kova/data/KovaForms.h"
#include "tools/kova/data/KovaTextBlob.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTextEdit>

#include <limits>

using kova::actions::TfrmAction;

// Drives the real action dialog through com_. A test first registers a WhenModal callback, then
// calls the service, which blocks while the dialog is up; the callback types, triggers actions and
// must leave the dialog closed, or the service call never returns. What was stored is read back
// from the tables afterwards.
class TfrmActionTest : public KovaEventTest {
protected:
    void SetUp() override
    {
        KovaEventTest::SetUp();
        // Comes after the base SetUp because it needs com_. From here on the services open the
        // real TfrmAction.
        kova::actions::InstallActionWindows(*com_);
    }

    static QAction* Action(TfrmAction* dialog, const char* name)
    {
        // Looks up by object name and gives null for a name the dialog does not have. The callers
        // dereference at once, so renaming aOk or aExit in the form crashes these tests.
        return dialog->findChild<QAction*>(QLatin1String(name));
    }
    static void Choose(TfrmAction* dialog, int userId)
    {
        // Selects by user ID, not by row; -1 selects the "(Nincs)" entry.
        auto* assign = dialog->findChild<QComboBox*>(QStringLiteral("cbAssign"));
        kova::common::ComboSelectID(assign, userId);
    }
    // The work time is always written too, so a call with only a comment sets it back to 00:00.
    static void Type(TfrmAction* dialog, const QString& comment, const QString& workTime = QStringLiteral("00:00"))
    {
        dialog->findChild<QTextEdit*>(QStringLiteral("Rich"))->setPlainText(comment);
        dialog->findChild<QLineEdit*>(QStringLiteral("edWorkTime"))->setText(workTime);
    }
    static void Cancel(TfrmAction* dialog, TMessageBoxAnswerer& boxes)
    {
        // The answer is queued first because trigger() runs the exit slot to its end, with any
        // question box inside it.
        boxes.Answer(mrYes);
        Action(dialog, "aExit")->trigger();
    }
    int Status(int report) { return Int("SELECT Status FROM kova.REPORTS WHERE ID = ?", {report}); }
    int CurrentVersion(int report) { return Int("SELECT VerID FROM kova.REPORTS WHERE ID = ?", {report}); }
    // The kind is read from the version row that REPORTS.VerID points to, so an action stored as
    // an edit shows up here as 2.
    int StoredKind(int report) { return Version(report, CurrentVersion(report)).ActType; }
    // Writes past the services and adds no version. That lets it play another user's change while
    // a dialog is open and keeps the version numbers predictable.
    void SetStatus(int report, int status) { Exec("UPDATE kova.REPORTS SET Status = ? WHERE ID = ?", {status, report}); }
    // An event type of the work-time rule on the event.
    void SetWorkTimeRule(int report, int rule)
    {
        // The rule is the last argument; its number also goes into the name, so rules 1 and 2 give
        // the types Munka1 and Munka2.
        const int type = com_->Caches().Types.InsertReportType(QStringLiteral("Munka%1").arg(rule), QString(), -1, -1,
                                                               rule);
        // Drops the cached types so that the type just inserted is found with its rule when the
        // dialog opens.
        com_->Caches().Types.ResetReportTypes();
        Exec("UPDATE kova.REPORTS SET RepTypID = ? WHERE ID = ?", {type, report});
    }

    // Collects the boxes of the whole test, so tests with several steps compare the count with the
    // one taken before the step.
    TMessageBoxAnswerer boxes_;
};

TEST_F(TfrmActionTest, EachKindInItsStatusIsStoredWithTheStatusItSets)
{
    // In "resolve one closed meanwhile" the event is active (0) when the dialog opens and closed
    // (2) before OK. The yes to the question stores kind 2 and keeps status 2, where an
    // undisturbed resolve stores kind 3 and status 3.
    struct Case {
        const char* what;
        int kind;
        int status;       // stored before
        int statusLater;  // stored by another user while the dialog is open; -1 none
        int assign;
        int storedKind;
        int storedStatus;
        bool asked;  // the status-changed question, answered yes
    } cases[] = {
        {"edit of a closed one", 2, 2, -1, 2, 2, 2, false},
        {"resolve", 3, 0, -1, 2, 3, 3, false},
        {"reactivate to user 3", 4, 3, -1, 3, 4, 4, false},
        {"hand over a reopened one", 5, 5, -1, 4, 5, 5, false},
        {"close a resolved one", 6, 3, -1, 2, 6, 2, false},
        {"reopen to user 3", 7, 2, -1, 3, 7, 5, false},
        {"resolve one closed meanwhile", 3, 0, 2, 2, 2, 2, true},
        {"reopen one reopened meanwhile", 7, 2, 5, 3, 2, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int report = NewReport("Eset");
        SetStatus(report, c.status);
        const size_t boxesBefore = boxes_.Boxes().size();
        bool okEnabled = false;
        // Runs inside ExecuteReportAction below, so the captured locals are still alive and
        // okEnabled is set before it is checked.
        WhenModal<TfrmAction>([&](TfrmAction* dialog) {
            Choose(dialog, c.assign);
            Type(dialog, QStringLiteral("Megnéztem"), QStringLiteral("01:30"));
            if (c.statusLater >= 0)
                SetStatus(report, c.statusLater);
            // Read after the status was changed behind the dialog: the button stays enabled, and
            // the change is only noticed when OK is triggered.
            okEnabled = Action(dialog, "aOk")->isEnabled();
            // Only the asked cases queue an answer. In the others an unexpected question is caught
            // by the box count further down.
            if (c.asked)
                boxes_.Answer(mrYes);
            Action(dialog, "aOk")->trigger();
            // If OK was not accepted the modal loop would go on for ever. Cancelling turns that
            // into a failed expectation on the return value.
            if (dialog->isVisible())
                Cancel(dialog, boxes_);
        });
        EXPECT_TRUE(com_->ExecuteReportAction(report, c.kind));
        EXPECT_TRUE(okEnabled);
        EXPECT_EQ(boxes_.Boxes().size(), boxesBefore + (c.asked ? 1 : 0));
        EXPECT_EQ(StoredKind(report), c.storedKind);
        EXPECT_EQ(Status(report), c.storedStatus);
        const TVersionRow row = Version(report, CurrentVersion(report));
        EXPECT_EQ(row.AssignID, c.assign);
        // 01:30 is stored in minutes: 1 * 60 + 30 = 90.
        EXPECT_EQ(row.Minute, 90);
        // Looks only for the letters before the é, so the check does not depend on how the stored
        // notes encode accents.
        EXPECT_TRUE(row.Notes.contains(QStringLiteral("Megn")));
    }
}

TEST_F(TfrmActionTest, NoToTheStatusQuestionKeepsTheDialogAndStoresNothing)
{
    WhenModal<TfrmAction>([&](TfrmAction* dialog) {
        // The event is closed after the dialog loaded it, so the resolve asked for below no longer
        // fits when OK is triggered.
        SetStatus(report_, 2);
        boxes_.Answer(mrNo);
        Action(dialog, "aOk")->trigger();
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(boxes_.LastBox().Text,
                  "Az esemény állapota megváltozott. Kívánja szerkesztésként elmenteni a bejegyzést?");
        Cancel(dialog, boxes_);
    });
    // False comes from the Cancel in the callback. The version still being 1 shows that neither
    // the resolve nor an edit was written.
    EXPECT_FALSE(com_->ExecuteReportAction(report_, 3));
    EXPECT_EQ(CurrentVersion(report_), 1);
}

TEST_F(TfrmActionTest, AHandOverNeedsAnotherResponsibleAndOnlyTheNewOneWithoutARowIsSubscribed)
{
    WhenModal<TfrmAction>([&](TfrmAction* dialog) {
        // The event starts with user 2 as its responsible. Handing over to the same user, or to
        // nobody, would change nothing or leave the event without one, so OK stays disabled for
        // both.
        EXPECT_FALSE(Action(dialog, "aOk")->isEnabled()) << "the loaded responsible";
        Choose(dialog, -1);
        EXPECT_FALSE(Action(dialog, "aOk")->isEnabled()) << "(Nincs)";
        Choose(dialog, 3);
        EXPECT_TRUE(Action(dialog, "aOk")->isEnabled());
        Action(dialog, "aOk")->trigger();
    });
    ASSERT_TRUE(com_->ExecuteReportAction(report_, 5));
    // The largest int is the mask that stands for every kind of action, the one
    // ReportActionSetText shows as "Bármely esemény".
    EXPECT_EQ(Int("SELECT NotType FROM kova.RPNOTIFY WHERE RpID = ? AND UserID = 3", {report_}),
              std::numeric_limits<int>::max());

    // User 4 has a row of their own already: it stays as it was.
    Exec("INSERT INTO kova.RPNOTIFY (ID, RpID, UserID, NotType) VALUES (900, ?, 4, 16)", {report_});
    // A callback serves one dialog, so the second hand-over needs its own.
    WhenModal<TfrmAction>([&](TfrmAction* dialog) {
        Choose(dialog, 4);
        Action(dialog, "aOk")->trigger();
    });
    ASSERT_TRUE(com_->ExecuteReportAction(report_, 5));
    // The count shows that no second row was added, the value 16 that the existing one was not
    // widened to all actions.
    EXPECT_EQ(Int("SELECT COUNT(*) FROM kova.RPNOTIFY WHERE RpID = ? AND UserID = 4", {report_}), 1);
    EXPECT_EQ(Int("SELECT NotType FROM kova.RPNOTIFY WHERE RpID = ? AND UserID = 4", {report_}), 16);
}

TEST_F(TfrmActionTest, TheTypesWorkTimeRuleDecidesWhatOkTakes)
{
    // Rule 2: no OK without work time.
    SetWorkTimeRule(report_, 2);
    WhenModal<TfrmAction>([&](TfrmAction* dialog) {
        // The dialog takes its mode from the event's type, so the rule must be set before the
        // dialog opens.
        EXPECT_EQ(dialog->WorkTimeMode(), 2);
        EXPECT_FALSE(Action(dialog, "aOk")->isEnabled());
        // Typing the time is enough to enable OK; the button follows the input while the dialog is
        // open.
        Type(dialog, QStringLiteral("Dolgoztam"), QStringLiteral("00:15"));
        EXPECT_TRUE(Action(dialog, "aOk")->isEnabled());
        Action(dialog, "aOk")->trigger();
    });
    ASSERT_TRUE(com_->ExecuteReportAction(report_, 2));
    EXPECT_EQ(Version(report_, CurrentVersion(report_)).Minute, 15);

    // Rule 1: asked once without work time; No keeps the dialog, Yes saves.
    SetWorkTimeRule(report_, 1);
    const size_t boxesBefore = boxes_.Boxes().size();
    // The work time is left at zero. Under rule 1 OK is enabled all the same and the question
    // comes at the trigger, once for each attempt: No, then Yes, makes two boxes.
    WhenModal<TfrmAction>([&](TfrmAction* dialog) {
        EXPECT_TRUE(Action(dialog, "aOk")->isEnabled());
        boxes_.Answer(mrNo);
        Action(dialog, "aOk")->trigger();
        EXPECT_TRUE(dialog->isVisible());
        boxes_.Answer(mrYes);
        Action(dialog, "aOk")->trigger();
    });
    ASSERT_TRUE(com_->ExecuteReportAction(report_, 2));
    ASSERT_EQ(boxes_.Boxes().size(), boxesBefore + 2);
    EXPECT_EQ(boxes_.LastBox().Text, "Nem adott meg munkaidőt. Biztosan így akarja elmenteni a hozzászólást?");
    EXPECT_EQ(Version(report_, CurrentVersion(report_)).Minute, 0);
}

TEST_F(TfrmActionTest, UrgingPresetsTheUrgeTextSelectedAndStoresAnEdit)
{
    // The spaces around the setting's text are there on purpose: the dialog is expected to show it
    // trimmed.
    com_->DM().Settings.SurgetoSzoveg = QStringLiteral("  Kérem sürgősen!  ");
    WhenModal<TfrmAction>([&](TfrmAction* dialog) {
        auto* rich = dialog->findChild<QTextEdit*>(QStringLiteral("Rich"));
        EXPECT_EQ(rich->toPlainText(), "Kérem sürgősen!");
        // The preset is selected, so the first key typed replaces it, while OK alone accepts it as
        // it is.
        EXPECT_EQ(rich->textCursor().selectedText(), "Kérem sürgősen!");
        EXPECT_EQ(dialog->windowTitle(), "Szerkesztés");
        Action(dialog, "aOk")->trigger();
    });
    ASSERT_TRUE(com_->UrgeReport(report_));
    EXPECT_EQ(StoredKind(report_), 2);

    // The next action starts with an empty comment.
    WhenModal<TfrmAction>([&](TfrmAction* dialog) {
        // The urge text belongs to the one call and must not be carried into the next dialog of
        // the same com_.
        EXPECT_TRUE(dialog->findChild<QTextEdit*>(QStringLiteral("Rich"))->toPlainText().isEmpty());
        Cancel(dialog, boxes_);
    });
    EXPECT_FALSE(com_->ExecuteReportAction(report_, 2));
}

TEST_F(TfrmActionTest, ClosingWithoutTheFormsClosingValueNeverOpensTheDialog)
{
    kova::data::TKovaForms forms(com_->DM(), com_->Caches());
    const int form = forms.InsertForm(QStringLiteral("Zárólap"), QString());
    // The field wants "kész" for closing, and the event is given no value for it, so the form
    // check must fail.
    kova::data::TFormField field;
    field.FormID = form;
    field.FdType = kova::data::ftText;
    field.Caption = QStringLiteral("Eredmény");
    field.ReqClose = true;
    field.ClVal = QStringLiteral("kész");
    forms.InsertFormField(field);
    Exec("UPDATE kova.REPORTS SET FormID = ?, FmVer = 0 WHERE ID = ?", {form, report_});
    bool shown = false;
    // Only runs if the dialog opens after all. It then cancels, so that the test fails on the flag
    // and does not hang in the modal loop.
    WhenModal<TfrmAction>([&](TfrmAction* dialog) {
        shown = true;
        Cancel(dialog, boxes_);
    });
    EXPECT_THROW(com_->ExecuteReportAction(report_, 6), kova::data::EKovaException);
    // Gives a waiting callback the chance to run before the flag is checked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(shown);
    EXPECT_EQ(CurrentVersion(report_), 1);
    // No dialog came, so the timer behind WhenModal is still waiting. Left alive it would fire in
    // a later test's dialog and write to a local of this one.
    delete qApp->findChild<QTimer*>(QStringLiteral("WhenModal"));
}

TEST_F(TfrmActionTest, ARefusedResponsibleKeepsTheDialogWithItsText)
{
    // User 3 may see the area but not take its events.
    Exec("INSERT INTO kova.RTAREA (UserID, AreaID, Rights, PrvIndex) VALUES (3, ?, 1, 1)", {area_});
    WhenModal<TfrmAction>([&](TfrmAction* dialog) {
        Choose(dialog, 3);
        Type(dialog, QStringLiteral("Átadom neked"));
        Action(dialog, "aOk")->trigger();
        // The refusal comes as a message box while the dialog stays open, so the text typed is
        // still there and only the responsible has to be chosen again.
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(boxes_.LastBox().Text, "A megadott felhasználó (user3) nem lehet az adott terület eseményeinek felelőse");
        EXPECT_EQ(CurrentVersion(report_), 1) << "nothing stored while the dialog is open";
        EXPECT_EQ(dialog->findChild<QTextEdit*>(QStringLiteral("Rich"))->toPlainText(), "Átadom neked");
        // User 4 may be responsible in this area, so the same dialog now saves with the comment
        // typed before.
        Choose(dialog, 4);
        Action(dialog, "aOk")->trigger();
    });
    ASSERT_TRUE(com_->ExecuteReportAction(report_, 5));
    const TVersionRow row = Version(report_, CurrentVersion(report_));
    EXPECT_EQ(row.AssignID, 4);
    EXPECT_TRUE(row.Notes.contains(QStringLiteral("neked")));
}

TEST_F(TfrmActionTest, AFailingSaveReopensTheDialogWithItsInput)
{
    // The read mark is the save's last write: without its table the save
    // fails after the version was written.
    Exec("DROP TABLE kova.SHREPORT");
    QString reopenedText;
    QString reopenedTime;
    WhenModal<TfrmAction>([&](TfrmAction* dialog) {
        Type(dialog, QStringLiteral("Hosszú beszámoló"), QStringLiteral("02:00"));
        Action(dialog, "aOk")->trigger();
        // Registered only after OK was triggered, so that it waits for the dialog opened again
        // after the failure and not for the one just accepted.
        WhenModal<TfrmAction>([&](TfrmAction* again) {
            reopenedText = again->findChild<QTextEdit*>(QStringLiteral("Rich"))->toPlainText();
            reopenedTime = again->findChild<QLineEdit*>(QStringLiteral("edWorkTime"))->text();
            Cancel(again, boxes_);
        });
    });
    // False because the reopened dialog is cancelled; the failed save itself gives no result to
    // the caller.
    EXPECT_FALSE(com_->ExecuteReportAction(report_, 2));
    EXPECT_EQ(reopenedText, "Hosszú beszámoló");
    EXPECT_EQ(reopenedTime, "02:00");
    // The first box must be the error. Boxes from cancelling the reopened dialog can only follow
    // it.
    EXPECT_EQ(boxes_.Boxes().front().Type, mtError);
    // One row is the version the event was created with: the version written before the failure
    // was rolled back.
    EXPECT_EQ(Int("SELECT COUNT(*) FROM kova.RPTRACK WHERE RpID = ?", {report_}), 1);
}
