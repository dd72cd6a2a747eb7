// The event actions through the common services: what each kind writes, the
// closing rules of the event's form, the quick close, a save that fails
// half-way, and the message actions.
#include "tests/tools/kova/common/KovaEventFixture.h"

#include "tests/kit/MessageBoxAnswerer.h"

#include "tools/kova/common/KovaFormControls.h"
#include "tools/kova/data/EKovaException.h"
#include "tools/kova/data/KovaForms.h"
#include "tools/kova/data/KovaMessages.h"
#include "tools/kova/data/KovaNotify.h"
#include "tools/kova/data/KovaReportMarks.h"
#include "tools/kova/data/KovaReports.h"
#include "tools/kova/data/KovaTimeTexts.h"

#include <QSignalSpy>
#include <QTextEdit>

#include <limits>
#include <map>

using kova::common::TReportActionInput;
using kova::data::EKovaAssertion;
using kova::data::EKovaException;
using kova::data::TFieldValue;
using kova::data::TFormField;

namespace kovaactionstest {

// Builds what a user would have entered in the dialog. The priority is fixed at 2, and fields not
// set here keep the defaults of TReportActionInput.
TReportActionInput Action(int kind, int assignId, const QString& notes, int minutes = 0)
{
    TReportActionInput action;
    action.Kind = kind;
    action.AssignID = assignId;
    action.Notes = notes;
    action.Minute = minutes;
    action.Priority = 2;
    return action;
}

// An empty result means that no Kova exception was thrown. Comparing with the full message
// therefore also proves that one was.
QString ExceptionText(const std::function<void()>& call)
{
    try {
        call();
    } catch (const EKovaException& error) {
        return error.Message();
    }
    return QString();
}

} // namespace kovaactionstest

using namespace kovaactionstest;

// Works with the fixture's scripted dialog, not the real one. A test puts the input into
// actionDialog_.Answered, or clears it for a cancel, and the dialog records the kind, the event,
// the prefill and how often it was shown or reopened.
class KovaActionsTest : public KovaEventTest {
protected:
    int CurrentVersion(int report) { return Int("SELECT VerID FROM kova.REPORTS WHERE ID = ?", {report}); }
    int Status(int report) { return Int("SELECT Status FROM kova.REPORTS WHERE ID = ?", {report}); }
    int Assign(int report) { return Int("SELECT AssignID FROM kova.REPORTS WHERE ID = ?", {report}); }
    int Versions(int report) { return Int("SELECT COUNT(*) FROM kova.RPTRACK WHERE RpID = ?", {report}); }
    // A new event already has one entry, so an action that was saved brings the count to 2.
    int BoardEntries(int report) { return Int("SELECT COUNT(*) FROM kova.MSGBOARD WHERE RpID = ?", {report}); }
    bool ReadBy1(int report, int version)
    {
        // User 1 is the one acting in these tests; whoever saves a version is expected to have it
        // marked as read.
        return kova::data::TKovaReportMarks(com_->DM()).GetShownMark(report, version, 1).has_value();
    }

    // A form field that expects the closing value, filled on the event with
    // the value; the event's form is one of its own.
    void AddClosingField(int report, int type, const QString& closingValue, const TFieldValue& value)
    {
        kova::data::TKovaForms forms(com_->DM(), com_->Caches());
        auto form = forms_.find(report);
        // The first field of an event creates its form and ties the event to it; later calls for
        // the same event add their fields to that form, in the order of the calls.
        if (form == forms_.end()) {
            form = forms_.emplace(report, forms.InsertForm("Zárólap", QString())).first;
            Exec("UPDATE kova.REPORTS SET FormID = ?, FmVer = 0 WHERE ID = ?", {form->second, report});
        }
        TFormField field;
        field.FormID = form->second;
        field.FdType = type;
        field.Caption = "Mező";
        field.ReqClose = true;
        field.ClVal = closingValue;
        // The inner call adds the field to the form and returns its ID, under which the event's
        // value is then stored.
        forms.InsertReportField(report, forms.InsertFormField(field), value);
    }

    std::map<int, int> forms_;  // event to its form
};

TEST_F(KovaActionsTest, EachKindAddsItsVersionAndLeavesItsStatus)
{
    // The status before matters: an action the stored status does not take would be saved as a
    // plain edit, and the kind and status checked below would be wrong.
    struct Case {
        const char* what;
        int kind;
        int assign;
        int status;  // afterwards
        int before;  // a status that takes the kind
    } cases[] = {
        {"edit", 2, 2, kova::data::ReportActive, kova::data::ReportActive},
        {"resolve", 3, 2, kova::data::ReportResolved, kova::data::ReportActive},
        {"reactivate to user 3", 4, 3, kova::data::ReportReactivated, kova::data::ReportResolved},
        {"reassign to user 4", 5, 4, kova::data::ReportActive, kova::data::ReportActive},
        {"close", 6, 2, kova::data::ReportClosed, kova::data::ReportActive},
        {"reopen to user 3", 7, 3, kova::data::ReportReopened, kova::data::ReportClosed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int report = NewReport("Eset");
        // A direct update adds no version, so the action's version is the event's second.
        Exec("UPDATE kova.REPORTS SET Status = ? WHERE ID = ?", {c.before, report});
        // A new spy for each case, so that the count covers that case's signal only.
        QSignalSpy changed(com_.get(), &kova::common::TKovaCom::ReportChanged);
        actionDialog_.Answered = Action(c.kind, c.assign, "Megcsináltam", 45);

        EXPECT_TRUE(com_->ExecuteReportAction(report, c.kind));

        EXPECT_EQ(actionDialog_.Kind, c.kind);
        EXPECT_EQ(actionDialog_.ReportID, report);
        const int version = CurrentVersion(report);
        EXPECT_EQ(version, 2);
        const TVersionRow row = Version(report, version);
        EXPECT_EQ(row.ActType, c.kind);
        EXPECT_EQ(row.Minute, 45);
        EXPECT_EQ(row.AssignID, c.assign);
        EXPECT_EQ(row.Notes, "Megcsináltam");
        EXPECT_EQ(Assign(report), c.assign);
        EXPECT_EQ(Status(report), c.status);
        EXPECT_TRUE(ReadBy1(report, version));
        // One entry from creating the event and one from the action.
        EXPECT_EQ(BoardEntries(report), 2);
        // The node is read again once the caller's event loop runs.
        EXPECT_EQ(changed.count(), 0);
        QCoreApplication::processEvents();
        ASSERT_EQ(changed.count(), 1);
        EXPECT_EQ(changed.at(0).at(0).toInt(), report);
    }
}

TEST_F(KovaActionsTest, AReassignmentSubscribesTheNewResponsibleOnce)
{
    kova::data::TKovaNotify notify(com_->DM(), com_->Caches());
    // The event starts with user 2, so this is a real change of the responsible.
    actionDialog_.Answered = Action(5, 3, "Átadom");
    ASSERT_TRUE(com_->ExecuteReportAction(report_, 5));
    // The new responsible is subscribed to every kind of action, which the largest int stands for.
    EXPECT_EQ(Int("SELECT NotType FROM kova.RPNOTIFY WHERE RpID = ? AND UserID = 3", {report_}),
              std::numeric_limits<int>::max());

    // Back and forth: the subscription is there already, the action saves.
    actionDialog_.Answered = Action(5, 2, "Vissza");
    ASSERT_TRUE(com_->ExecuteReportAction(report_, 5));
    actionDialog_.Answered = Action(5, 3, "Megint");
    ASSERT_TRUE(com_->ExecuteReportAction(report_, 5));
    // Handing over to user 3 a second time must find the row and leave it. A plain insert would
    // give two rows.
    EXPECT_EQ(Int("SELECT COUNT(*) FROM kova.RPNOTIFY WHERE RpID = ? AND UserID = 3", {report_}), 1);
    EXPECT_EQ(Assign(report_), 3);
    // Only kind 5 subscribes.
    actionDialog_.Answered = Action(4, 4, "Újra");
    ASSERT_TRUE(com_->ExecuteReportAction(report_, 4));
    EXPECT_FALSE(notify.HasReportNotify(report_, 4));
}

TEST_F(KovaActionsTest, ACancelledDialogWritesNothing)
{
    QSignalSpy changed(com_.get(), &kova::common::TKovaCom::ReportChanged);
    // An empty answer is how the scripted dialog reports a cancel.
    actionDialog_.Answered.reset();
    EXPECT_FALSE(com_->ExecuteReportAction(report_, 3));
    QCoreApplication::processEvents();
    // The dialog was shown, so the unchanged tables come from the cancel and not from an earlier
    // refusal.
    EXPECT_EQ(actionDialog_.Shown, 1);
    EXPECT_EQ(Versions(report_), 1);
    EXPECT_EQ(Status(report_), kova::data::ReportActive);
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(KovaActionsTest, UrgingAndThePopupsEditAreEditsTheFirstWithTheUrgeText)
{
    // With the setting untouched the prefill is "Sürgetés"; after it is set, the next urging shows
    // the new text without com_ being created again.
    actionDialog_.Answered = Action(2, 2, "Sürgetés");
    ASSERT_TRUE(com_->UrgeReport(report_));
    EXPECT_EQ(actionDialog_.Kind, 2);
    EXPECT_EQ(actionDialog_.ShownPrefill, "Sürgetés");

    com_->DM().Settings.SurgetoSzoveg = "Kérem mielőbb";
    ASSERT_TRUE(com_->UrgeReport(report_));
    EXPECT_EQ(actionDialog_.ShownPrefill, "Kérem mielőbb");

    // Cleared so that the 2 checked below can only come from the popup's call and not from the
    // urging before it.
    actionDialog_.Kind = 0;
    actionDialog_.Answered = Action(2, 2, "Kiegészítés");
    ASSERT_TRUE(com_->EditReportFromPopup(report_));
    EXPECT_EQ(actionDialog_.Kind, 2);
    // The popup's edit starts empty although the urge text is still in the settings.
    EXPECT_TRUE(actionDialog_.ShownPrefill.isEmpty());
    // Version 4: the event's first, two urgings and this edit.
    EXPECT_EQ(Version(report_, 4).ActType, 2);
    EXPECT_EQ(Status(report_), kova::data::ReportActive);
    QTextEdit history;
    com_->RenderReportHistory(report_, history, true);
    EXPECT_TRUE(history.toPlainText().startsWith("user1 szerkesztette ")) << qPrintable(history.toPlainText());
}

TEST_F(KovaActionsTest, TheClosingRulesOfTheForm)
{
    const QDateTime christmas(QDate(2026, 12, 24), QTime(0, 0));
    // Each of these helpers fills the one member that its field types are checked by, and leaves
    // the others at their defaults.
    auto text = [](const QString& value) {
        TFieldValue v;
        v.ValStr = value;
        return v;
    };
    // A memo keeps its text in ValBlob. Put into ValStr it would not count as filled.
    auto memo = [](const QString& value) {
        TFieldValue v;
        v.ValBlob = value;
        return v;
    };
    // Serves lists as well: a list field stores the number of the chosen item and is compared by
    // it.
    auto number = [](int value) {
        TFieldValue v;
        v.ValInt = value;
        return v;
    };
    auto decimal = [](double value) {
        TFieldValue v;
        v.ValFloat = value;
        return v;
    };
    // Serves dates and times. A time is stored on the day 1899.12.30, and only its hour and minute
    // take part in the comparison with the closing text.
    auto date = [](const QDateTime& value) {
        TFieldValue v;
        v.ValDate = value;
        return v;
    };
    // An empty closing value asks for any value at all; a given one must match exactly, upper and
    // lower case included. The message is the expected text, then the found one: closing value 3
    // and value 4 give "3" <> "4". An integer has no empty state, so 0 passes an empty closing
    // value. An invalid date and NoDate() both count as empty. Labels hold no value and pass.
    struct Case {
        const char* what;
        int type;
        QString closingValue;
        TFieldValue value;
        bool passes;
        QString message;
    } cases[] = {
        {"empty closing text, empty value", kova::data::ftText, "", text(""), false, "\"\" <> \"\""},
        {"empty closing text, any value", kova::data::ftText, "", text("x"), true, ""},
        {"the closing text", kova::data::ftText, "kész", text("kész"), true, ""},
        {"the closing text in another case", kova::data::ftText, "kész", text("Kész"), false, "\"kész\" <> \"Kész\""},
        {"a memo", kova::data::ftMemo, "", memo(""), false, "\"\" <> \"\""},
        {"a filled memo", kova::data::ftMemo, "", memo("Leírás"), true, ""},
        {"an integer", kova::data::ftInteger, "3", number(3), true, ""},
        {"another integer", kova::data::ftInteger, "3", number(4), false, "\"3\" <> \"4\""},
        {"an empty closing integer takes the 0 too", kova::data::ftInteger, "", number(0), true, ""},
        {"a list item", kova::data::ftList, "2", number(1), false, "\"2\" <> \"1\""},
        {"a decimal", kova::data::ftFloat, kova::common::FieldFloatText(2.5), decimal(2.5), true, ""},
        {"empty closing date, no date", kova::data::ftDate, "", date(QDateTime()), false, "\"\" <> \"\""},
        {"empty closing date, the date 0", kova::data::ftDate, "", date(kova::data::NoDate()), false,
         "\"\" <> \"\""},
        {"empty closing date, a date", kova::data::ftDate, "", date(christmas), true, ""},
        {"the closing date", kova::data::ftDate, "2026.12.24", date(christmas), true, ""},
        {"another date", kova::data::ftDate, "2026.12.24", date(christmas.addDays(-1)), false,
         "\"2026.12.24\" <> \"2026.12.23\""},
        {"a time", kova::data::ftTime, "08:30", date(QDateTime(QDate(1899, 12, 30), QTime(8, 30))), true, ""},
        {"another time", kova::data::ftTime, "08:30", date(QDateTime(QDate(1899, 12, 30), QTime(9, 0))), false,
         "\"08:30\" <> \"09:00\""},
        {"a label", kova::data::ftLabel, "", text(""), true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new event for each case also means a new form, since the forms are kept by event. A
        // shared one would fail on the fields of earlier cases.
        const int report = NewReport("Lezárandó");
        AddClosingField(report, c.type, c.closingValue, c.value);
        const kova::common::TFormCloseCheck check = com_->CheckFormForClose(report);
        EXPECT_EQ(check.Passes, c.passes);
        EXPECT_EQ(check.Message, c.message);
    }
}

TEST_F(KovaActionsTest, TheFirstFailingFieldStopsTheCheckAndAFormWithoutRulesPasses)
{
    // Checked before any closing field exists: nothing to compare means that the event may be
    // closed.
    EXPECT_TRUE(com_->CheckFormForClose(report_).Passes);

    TFieldValue done;
    done.ValStr = "kész";
    AddClosingField(report_, kova::data::ftText, "kész", done);
    // The middle field is the first to fail. The third would fail too, with a message starting
    // with "7", so the message proves that the check stops at the first failure and goes in the
    // order the fields were added.
    AddClosingField(report_, kova::data::ftText, "", TFieldValue());
    AddClosingField(report_, kova::data::ftInteger, "7", TFieldValue());
    const kova::common::TFormCloseCheck check = com_->CheckFormForClose(report_);
    EXPECT_FALSE(check.Passes);
    EXPECT_EQ(check.Message, "\"\" <> \"\"");
}

TEST_F(KovaActionsTest, ClosingAnEventWhoseFormIsNotFilledShowsNothingAndWritesNothing)
{
    AddClosingField(report_, kova::data::ftText, "", TFieldValue());
    actionDialog_.Answered = Action(6, 2, "Lezárom");
    // The form is checked before the dialog opens, so the user does not type a comment for a close
    // that cannot be saved. The text in brackets is the message of the form check.
    EXPECT_EQ(ExceptionText([&] { com_->ExecuteReportAction(report_, 6); }),
              "Az esemény nem zárható le, az űrlap nem megfelelően van kitöltve (\"\" <> \"\")");
    EXPECT_EQ(actionDialog_.Shown, 0);
    // The quick close goes through the same check, though it has no dialog.
    EXPECT_EQ(ExceptionText([&] { com_->QuickCloseReport(report_, 0); }),
              "Az esemény nem zárható le, az űrlap nem megfelelően van kitöltve (\"\" <> \"\")");
    EXPECT_EQ(Versions(report_), 1);
    EXPECT_EQ(Status(report_), kova::data::ReportActive);

    // Other actions do not ask the form.
    actionDialog_.Answered = Action(3, 2, "Megoldva");
    EXPECT_TRUE(com_->ExecuteReportAction(report_, 3));
}

TEST_F(KovaActionsTest, AQuickCloseKeepsTheEventsValuesAndClosesIt)
{
    kova::data::TKovaReports reports(com_->DM(), com_->Caches());
    // Adds a version of its own, which is why the quick close below makes version 3 and not 2.
    reports.SetReportPriority(report_, 2);
    const kova::data::TReportSummary before = reports.GetReportSummary(report_);
    QSignalSpy changed(com_.get(), &kova::common::TKovaCom::ReportChanged);

    // The second argument ends up as the Level of the closing version.
    com_->QuickCloseReport(report_, 3);

    const kova::data::TReportSummary after = reports.GetReportSummary(report_);
    const int version = CurrentVersion(report_);
    EXPECT_EQ(version, 3);
    const TVersionRow row = Version(report_, version);
    EXPECT_EQ(row.ActType, 6);
    EXPECT_EQ(row.Minute, 0);
    EXPECT_EQ(row.Level, 3);
    EXPECT_TRUE(row.Notes.isEmpty());
    EXPECT_EQ(after.Status, kova::data::ReportClosed);
    // The quick close has no input to take values from, so priority, responsible and area must
    // come from the event itself.
    EXPECT_EQ(after.Priority, 2);
    EXPECT_EQ(after.AssignID, before.AssignID);
    EXPECT_EQ(after.AreaID, before.AreaID);
    EXPECT_TRUE(ReadBy1(report_, version));
    QCoreApplication::processEvents();
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(KovaActionsTest, ASaveFailingHalfWayLeavesTheVersionAndTheStatus)
{
    // The read mark is the last write: without its table every action fails
    // after its version and status were written.
    Exec("DROP TABLE kova.SHREPORT");
    // The dialog's saves report their failure in a message box, which would block the test without
    // an answerer.
    TMessageBoxAnswerer boxes;
    struct Case {
        const char* what;
        std::function<bool()> run;
        bool shownAgain;  // the dialog's save: the error shown, the input offered again
    } cases[] = {
        {"a resolution",
         [&] {
             actionDialog_.Answered = Action(3, 2, "Kész");
             return com_->ExecuteReportAction(report_, 3);
         },
         true},
        {"a reassignment",
         [&] {
             actionDialog_.Answered = Action(5, 3, "Átadom");
             return com_->ExecuteReportAction(report_, 5);
         },
         true},
        {"a quick close",
         [&] {
             // The quick close returns nothing; the true only fits the type of run and is not
             // reached when the save throws.
             com_->QuickCloseReport(report_, 0);
             return true;
         },
         false},
    };
    // One spy for all the cases: a single signal from any failed save makes the final count wrong.
    QSignalSpy changed(com_.get(), &kova::common::TKovaCom::ReportChanged);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Boxes and reopenings add up over the cases, so each case looks at the difference.
        const size_t boxesBefore = boxes.Boxes().size();
        const int reopenedBefore = actionDialog_.Reopened;
        if (c.shownAgain) {
            // False, because the scripted dialog does not save again once it has been offered its
            // input a second time.
            EXPECT_FALSE(c.run());
            ASSERT_EQ(boxes.Boxes().size(), boxesBefore + 1);
            EXPECT_EQ(boxes.LastBox().Type, mtError);
            EXPECT_EQ(actionDialog_.Reopened, reopenedBefore + 1);
        } else {
            // There is no dialog to go back to, so the database error reaches the caller.
            EXPECT_THROW(c.run(), kova::data::EKovaDatabaseError);
        }
        // A transaction left open would swallow the writes of the next action, and the counts
        // below would then read uncommitted rows.
        EXPECT_FALSE(com_->DM().InTransaction());
        EXPECT_EQ(CurrentVersion(report_), 1);
        EXPECT_EQ(Versions(report_), 1);
        EXPECT_EQ(Status(report_), kova::data::ReportActive);
        EXPECT_EQ(Assign(report_), 2);
        // Only the entry from creating the event is left; the action's own was rolled back with
        // its version.
        EXPECT_EQ(BoardEntries(report_), 1);
        // Matters for the reassignment: the subscription of user 3 belongs to the same transaction
        // and must go with it.
        EXPECT_EQ(Int("SELECT COUNT(*) FROM kova.RPNOTIFY WHERE RpID = ?", {report_}), 0);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(changed.count(), 0);
}

// Another user's change between the dialog's OK and its save: the action is
// stored as the edit the dialog's question offered, the status kept.
TEST_F(KovaActionsTest, AnActionTheStoredStatusNoLongerTakesIsStoredAsAnEdit)
{
    // Resolving, reopening and reactivating fall back to kind 2 when the stored status does not
    // take them, and the status stays. The last two rows are the contrast: a resolved event can
    // still be closed, and a hand-over fits a reactivated one without changing its status.
    struct Case {
        const char* what;
        int kind;
        int statusMeanwhile;
        int storedKind;
        int statusAfter;
    } cases[] = {
        {"resolving a closed one", 3, kova::data::ReportClosed, 2, kova::data::ReportClosed},
        {"reopening a reopened one", 7, kova::data::ReportReopened, 2, kova::data::ReportReopened},
        {"reactivating an active one", 4, kova::data::ReportActive, 2, kova::data::ReportActive},
        {"closing a resolved one", 6, kova::data::ReportResolved, 6, kova::data::ReportClosed},
        {"handing over a reactivated one", 5, kova::data::ReportReactivated, 5, kova::data::ReportReactivated},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int report = NewReport("Közben változott");
        // Set before the save and without a dialog, this is what the save finds when another user
        // was quicker.
        Exec("UPDATE kova.REPORTS SET Status = ? WHERE ID = ?", {c.statusMeanwhile, report});
        // Calls the save itself, past the dialog and its question, and gets back the number of the
        // version it wrote.
        const int version = kova::common::SaveReportAction(com_->DM(), com_->Caches(), report, Action(c.kind, 3, "Jó"));
        EXPECT_EQ(Version(report, version).ActType, c.storedKind);
        EXPECT_EQ(Status(report), c.statusAfter);
    }
}

// A value cleared from the event (no value row) is no value for closing.
TEST_F(KovaActionsTest, AClosingFieldWhoseValueWasClearedStopsTheClose)
{
    kova::data::TKovaForms forms(com_->DM(), com_->Caches());
    const int form = forms.InsertForm("Zárólap", QString());
    TFormField field;
    field.FormID = form;
    field.FdType = kova::data::ftInteger;
    field.Caption = "Óraszám";
    field.ReqClose = true;
    field.ClVal = "8";
    const int fieldId = forms.InsertFormField(field);
    Exec("UPDATE kova.REPORTS SET FormID = ?, FmVer = 0 WHERE ID = ?", {form, report_});
    TFieldValue eight;
    eight.ValInt = 8;
    // The ID of the value row, needed to delete exactly this value below.
    const int value = forms.InsertReportField(report_, fieldId, eight);
    // Passes with the 8 stored, so the failure below can only come from the missing row.
    EXPECT_TRUE(com_->CheckFormForClose(report_).Passes);

    // Removes the row and leaves the field in the form. The check must then report an empty value,
    // "8" <> "", and not take the missing number for a 0.
    Exec("DELETE FROM kova.RPFIELDS WHERE ID = ?", {value});
    const kova::common::TFormCloseCheck check = com_->CheckFormForClose(report_);
    EXPECT_FALSE(check.Passes);
    EXPECT_EQ(check.Message, "\"8\" <> \"\"");
    EXPECT_EQ(ExceptionText([&] { com_->QuickCloseReport(report_, 0); }),
              "Az esemény nem zárható le, az űrlap nem megfelelően van kitöltve (\"8\" <> \"\")");
    EXPECT_EQ(Status(report_), kova::data::ReportActive);
}

TEST_F(KovaActionsTest, WithoutTheDialogsAnActionIsRefused)
{
    // Two ways of having no dialog: the first is not set at all, the second is a function that
    // returns none. Both must end in an assertion before anything is written.
    com_->ActionDialog = nullptr;
    com_->MessageActionDialog = [] { return nullptr; };
    EXPECT_THROW(com_->ExecuteReportAction(report_, 3), EKovaAssertion);
    // Urging opens the same action dialog and so fails the same way.
    EXPECT_THROW(com_->UrgeReport(report_), EKovaAssertion);
    EXPECT_THROW(com_->ForwardMessage(1), EKovaAssertion);
    EXPECT_EQ(Versions(report_), 1);
}

// Adds one message to the event fixture: its responsible is user 2, it is open and has a single
// version. The answers come from the fixture's messageDialog_, used like actionDialog_.
class KovaMessageActionsTest : public KovaActionsTest {
protected:
    void SetUp() override
    {
        KovaActionsTest::SetUp();
        kova::data::TKovaMessages messages(com_->DM(), com_->Caches());
        message_ = messages.InsertMessage(-1, project_, 2);
        // The inner call writes the version and returns its number; the outer one makes it the
        // message's current version. Without it VerID would not point to the text just added.
        messages.SetMessageVersion(message_, messages.AddMessageVersion(message_, 2, "Kérdés", "Szerződés"), 2);
    }
    // A column name cannot be bound as a parameter, so it is put into the SQL text. Pass only
    // fixed column names.
    int MessageInt(const char* column)
    {
        return Int(QStringLiteral("SELECT %1 FROM kova.MESSAGE WHERE ID = ?").arg(QLatin1String(column)), {message_});
    }

    int message_ = -1;
};

TEST_F(KovaMessageActionsTest, ForwardingEditingAndClosingAddTheMessagesNextVersion)
{
    // The cases build on each other: all act on the same message, so the close must stay last, and
    // the responsible set by the forward is the one the next two start from.
    struct Case {
        const char* what;
        std::function<bool()> run;
        bool canChange;
        int assign;
        int status;
    } cases[] = {
        {"forward to user 3", [&] { return com_->ForwardMessage(message_); }, true, 3, kova::data::MessageOpen},
        {"edit", [&] { return com_->EditMessage(message_); }, false, 3, kova::data::MessageOpen},
        {"close", [&] { return com_->CloseMessage(message_); }, false, 3, kova::data::MessageClosed},
    };
    // Runs on over the cases: version 1 from SetUp, then 2, 3 and 4.
    int version = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The input holds only a text and a responsible; the subject is not part of it.
        messageDialog_.Answered = kova::common::TMessageActionInput{QString("Válasz %1").arg(version), c.assign};
        // Must be read before the action, because the dialog is expected to open with the old
        // responsible: 2 for the forward, 3 afterwards.
        const int assignBefore = MessageInt("AssignID");
        ASSERT_TRUE(c.run());
        ++version;
        EXPECT_EQ(messageDialog_.Subject, "Szerződés");
        EXPECT_EQ(messageDialog_.Assign, assignBefore);
        // Only forwarding lets the user choose another responsible; editing and closing show the
        // present one as fixed.
        EXPECT_EQ(messageDialog_.CanChange, c.canChange);
        EXPECT_EQ(MessageInt("VerID"), version);
        EXPECT_EQ(MessageInt("AssignID"), c.assign);
        EXPECT_EQ(MessageInt("Status"), c.status);
        // As many rows as the current version's number: each action adds exactly one and replaces
        // none.
        EXPECT_EQ(Int("SELECT COUNT(*) FROM kova.MSGTRACK WHERE ID = ?", {message_}), version);
    }
    // After three new versions the subject is still the first one's, so each action carries it
    // over.
    EXPECT_EQ(kova::data::TKovaMessages(com_->DM(), com_->Caches()).GetMessageAssign(message_).Subject, "Szerződés");
}

TEST_F(KovaMessageActionsTest, ACancelledMessageActionWritesNothing)
{
    // Cancelled as in the event dialog: shown once, then neither a version nor the closed status
    // is written.
    messageDialog_.Answered.reset();
    EXPECT_FALSE(com_->CloseMessage(message_));
    EXPECT_EQ(messageDialog_.Shown, 1);
    EXPECT_EQ(MessageInt("VerID"), 1);
    EXPECT_EQ(MessageInt("Status"), kova::data::MessageOpen);
}
