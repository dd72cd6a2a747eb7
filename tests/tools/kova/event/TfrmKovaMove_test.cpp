// "Áthelyezés" run by the service object's move: the place and type chosen,
// the question on a changed type, and a move refused midway leaving the
// tables as they were.
#include "tests/tools/kova/event/EventWindowsFixture.h"
#include "tests/kit/WhenModal.h"

#include "base/core/TPrfStdDialogs.h"
#include "tools/kova/common/KovaLookups.h"
#include "tools/kova/data/KovaCaches.h"
#include "tools/kova/data/KovaForms.h"
#include "tools/kova/data/KovaReports.h"
#include "tools/kova/event/TfrmKovaMove.h"
#include "tools/kova/event/TfrmReport.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace kova::common;
using namespace kova::data;
using kova::event::TfrmKovaMove;

// Every test starts from one event of type first_ in the area both_, which allows both types;
// onlySecond_ allows just second_. Moving there therefore forces a change of type.
class MoveDialogTest : public KovaEventWindowsTest {
protected:
    void SetUp() override
    {
        KovaEventWindowsTest::SetUp();
        first_ = NewReportType("Hiba");
        second_ = NewReportType("Igény");
        // The event types must exist first, as the area type is linked to their IDs and the area
        // in turn refers to the area type.
        both_ = NewArea("Mindkettő", NewAreaType("Vegyes", {first_, second_}));
        onlySecond_ = NewArea("Csak igény", NewAreaType("Igények", {second_}));
        moved_ = NewReport("Áthelyezendő", 2, both_);
        Reports().SetReportType(moved_, first_);
    }
    // A fresh data object on each call; it works on the same data module and caches as the
    // windows, so it reads what they have stored.
    TKovaReports Reports() { return TKovaReports(com_->DM(), com_->Caches()); }
    static void Choose(TfrmKovaMove* dialog, int typeId)
    {
        ComboSelectID(dialog->findChild<QComboBox*>("cbType"), typeId);
    }
    static QPushButton* Ok(TfrmKovaMove* dialog) { return dialog->findChild<QPushButton*>("btnOk"); }

    int first_ = -1, second_ = -1, both_ = -1, onlySecond_ = -1, moved_ = -1;
};

// The dialog is answered twice in one run: with No the click on OK must leave it open, with Yes it
// must go through.
TEST_F(MoveDialogTest, KeepingThePlaceWithAnotherTypeAsksOnceAndKeepsThePlace)
{
    bool keptOpen = false;
    // The callback is handed over before MoveReport is called and runs while that call is waiting
    // for the dialog.
    WhenModal<TfrmKovaMove>([&](TfrmKovaMove* dialog) {
        EXPECT_EQ(dialog->findChild<QLineEdit*>("edLocation")->text(), "Iroda - Mindkettő");
        EXPECT_EQ(dialog->SelectedType(), first_);
        Choose(dialog, second_);
        // The answer is set before the click, because the question is asked and answered inside
        // click itself.
        boxes_.Answer(mrNo);
        Ok(dialog)->click();
        keptOpen = dialog->isVisible();
        boxes_.Answer(mrYes);
        Ok(dialog)->click();
    });
    ASSERT_TRUE(com_->MoveReport(moved_));
    EXPECT_TRUE(keptOpen);
    // Two clicks, two questions: the move itself asks nothing more after the dialog has closed.
    ASSERT_EQ(boxes_.Boxes().size(), 2u);
    EXPECT_EQ(boxes_.Boxes()[1].Text,
              "Az eseménytípus módosítása miatt elveszik az esemény eddigi űrlapja. Biztosan folytatni akarja?");
    EXPECT_EQ(Reports().GetReportTypeID(moved_), second_);
    EXPECT_EQ(Reports().GetReportLocation(moved_).AreaID, both_);
    EXPECT_EQ(Reports().GetReportLocation(moved_).PrID, project_);
}

TEST_F(MoveDialogTest, TheSameTypeAsksNothing)
{
    WhenModal<TfrmKovaMove>([&](TfrmKovaMove* dialog) { Ok(dialog)->click(); });
    ASSERT_TRUE(com_->MoveReport(moved_));
    EXPECT_TRUE(boxes_.Boxes().empty());
    EXPECT_EQ(Reports().GetReportTypeID(moved_), first_);
}

// The dialog is built directly and never shown, so its area can be switched freely and the OK
// button checked after each step.
TEST_F(MoveDialogTest, AnAreaThatRefusesTheTypeOrCannotBeReadLeavesNoOk)
{
    TfrmKovaMove dialog(*com_, nullptr);
    // No area taken yet: no project either.
    EXPECT_EQ(dialog.ProjectID(), -1);
    EXPECT_EQ(dialog.AreaID(), -1);
    dialog.SetArea(both_);
    dialog.SelectType(first_);
    EXPECT_EQ(dialog.ProjectID(), project_);
    EXPECT_TRUE(Ok(&dialog)->isEnabled());

    // The chosen type is not among those of this area, so the choice falls back to the empty first
    // entry, and OK stays off until an allowed type is picked.
    dialog.SetArea(onlySecond_);
    auto* types = dialog.findChild<QComboBox*>("cbType");
    EXPECT_EQ(types->currentIndex(), 0);
    EXPECT_EQ(types->currentText(), "(Nincs)");
    EXPECT_FALSE(Ok(&dialog)->isEnabled());
    Choose(&dialog, second_);
    EXPECT_TRUE(Ok(&dialog)->isEnabled());

    // There is no area with this ID: the place and the area are cleared, and the type list shrinks
    // to its empty entry.
    dialog.SetArea(9999);
    EXPECT_EQ(dialog.findChild<QLineEdit*>("edLocation")->text(), QString());
    EXPECT_EQ(dialog.AreaID(), -1);
    EXPECT_EQ(types->count(), 1);
    EXPECT_EQ(types->currentText(), "(Nincs)");
    EXPECT_FALSE(Ok(&dialog)->isEnabled());
}

// The type is withdrawn while the dialog is open with its list already filled, so OK still goes
// through and the refusal comes from the move itself.
TEST_F(MoveDialogTest, AMoveRefusedMidwayLeavesTheTablesAsTheyWere)
{
    TKovaForms forms(com_->DM(), com_->Caches());
    const int form = forms.InsertForm("Lap", QString());
    TFormField field;
    field.FormID = form;
    field.VerID = forms.GetFormVersion(form);
    field.Caption = "Mező";
    TFieldValue value;
    value.ValStr = "érték";
    // The event gets a stored form value, so there is something a half-done change of type could
    // lose.
    forms.InsertReportField(moved_, forms.InsertFormField(field), value);
    const QStringList tables{"REPORTS", "RPFIELDS", "RPTRACK", "ARREPTYP"};

    QStringList before;
    WhenModal<TfrmKovaMove>([&](TfrmKovaMove* dialog) {
        dialog->SetArea(onlySecond_);
        Choose(dialog, second_);
        // Meanwhile the area's type stops allowing the type.
        Exec("DELETE FROM kova.ARREPTYP WHERE RpID = ?", {second_});
        // Taken after the DELETE, which changes ARREPTYP itself; a dump made earlier could not
        // match the one after the refused move.
        before = Dump(tables);
        boxes_.Answer(mrYes);
        Ok(dialog)->click();
    });
    EXPECT_THROW(com_->MoveReport(moved_), EKovaException);
    // The refused move must also end its transaction; the dump that follows then shows nothing of
    // it was kept.
    EXPECT_FALSE(com_->DM().InTransaction());
    EXPECT_EQ(Dump(tables), before);
}

TEST_F(MoveDialogTest, TheViewMovesItsEventAndShowsTheNewPlace)
{
    com_->OpenReport(moved_);
    auto* view = qobject_cast<kova::event::TfrmReport*>(com_->FindReportWindow(moved_));
    ASSERT_NE(view, nullptr);
    // Triggering a disabled action does nothing, so the dialog would never appear and the later
    // checks would fail without showing why.
    ASSERT_TRUE(view->Action("aMoveReport")->isEnabled());
    WhenModal<TfrmKovaMove>([&](TfrmKovaMove* dialog) {
        dialog->SetArea(onlySecond_);
        Choose(dialog, second_);
        boxes_.Answer(mrYes);
        Ok(dialog)->click();
    });
    view->Action("aMoveReport")->trigger();
    // The same view is read again without being reopened, so it has to refresh its labels after
    // the move.
    EXPECT_EQ(view->findChild<QLabel*>("lbArea")->text(), "Csak igény");
    EXPECT_EQ(view->findChild<QLabel*>("lbType")->text(), "Igény");
    EXPECT_EQ(Reports().GetReportLocation(moved_).AreaID, onlySecond_);
}
