// "Eseménytípusok és űrlapok összerendelése" as the main window's command
// opens it: what OK writes, what "&Pardon" keeps.
#include "tests/kit/WhenModal.h"
#include "tests/tools/kova/windowkit/KovaWindowFixture.h"
#include "tools/kova/data/KovaForms.h"
#include "tools/kova/data/KovaTypeCaches.h"
#include "tools/kova/forms/InstallFormWindows.h"
#include "tools/kova/forms/TfrmAssignForm.h"
#include "tools/kova/forms/TfrmFormBuild.h"

#include <QAction>
#include <QPushButton>
#include <QTreeWidget>

using kova::forms::TfrmAssignForm;
namespace data = kova::data;

namespace {

class TfrmAssignFormTest : public KovaWindowTest {
protected:
    void SetUp() override
    {
        KovaWindowTest::SetUp();
        kova::forms::InstallFormWindows(Com());
        data::TKovaForms forms(Com().DM(), Com().Caches());
        call_ = forms.InsertForm(QStringLiteral("Hívás lap"), QString());
        visit_ = forms.InsertForm(QStringLiteral("Látogatás lap"), QString());
        data::TKovaTypeCaches& types = Com().Caches().Types;
        bug_ = types.InsertReportType(QStringLiteral("Hiba"), QString(), -1, -1, 0);
        phone_ = types.InsertReportType(QStringLiteral("Telefon"), QString(), -1, call_, 0);
        meeting_ = types.InsertReportType(QStringLiteral("Találkozó"), QString(), -1, visit_, 0);
    }

    int FormOf(int typeId) { return Scalar(QStringLiteral("select FormID from kova.RPTYPES where ID=?"), {typeId}); }

    int call_ = -1, visit_ = -1, bug_ = -1, phone_ = -1, meeting_ = -1;
};

QTreeWidgetItem* Row(TfrmAssignForm* window, const char* list, const QString& text)
{
    auto* tree = window->findChild<QTreeWidget*>(QString::fromLatin1(list));
    const QList<QTreeWidgetItem*> found = tree->findItems(text, Qt::MatchExactly, 0);
    if (found.isEmpty())
        return nullptr;
    tree->setCurrentItem(found.first());
    return found.first();
}

void Trigger(TfrmAssignForm* window, const char* name)
{
    window->findChild<QAction*>(QString::fromLatin1(name))->trigger();
}

}  // namespace

TEST_F(TfrmAssignFormTest, OkWritesOnlyTheChangedRowsAndAClearedOneAsMinusOne)
{
    WhenModal<TfrmAssignForm>([&](TfrmAssignForm* window) {
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Eseménytípusok és űrlapok összerendelése"));
        QTreeWidgetItem* bug = Row(window, "lvTypes", QStringLiteral("Hiba"));
        ASSERT_NE(bug, nullptr);
        EXPECT_EQ(bug->text(1), QString());
        Row(window, "lvForms", QStringLiteral("Hívás lap"));
        window->findChild<QPushButton*>(QStringLiteral("btnAssign"))->click();
        EXPECT_EQ(bug->text(1), QStringLiteral("Hívás lap"));
        Row(window, "lvTypes", QStringLiteral("Találkozó"));
        Trigger(window, "aClearAssign");
        // The same form again is no change: the row is not written.
        QTreeWidgetItem* phone = Row(window, "lvTypes", QStringLiteral("Telefon"));
        Row(window, "lvForms", QStringLiteral("Hívás lap"));
        emit window->findChild<QTreeWidget*>(QStringLiteral("lvForms"))->itemDoubleClicked(phone, 0);
        // Meanwhile another workstation gives Telefon another form.
        Exec(QStringLiteral("update kova.RPTYPES set FormID=? where ID=?"), {visit_, phone_});
        window->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    });
    Com().Windows.ExecuteAssignForms();
    EXPECT_EQ(FormOf(bug_), call_);
    EXPECT_EQ(FormOf(meeting_), -1);
    EXPECT_EQ(FormOf(phone_), visit_) << "an unchanged row is not written";
    EXPECT_EQ(Com().Caches().Types.GetReportTypeFormID(bug_), call_) << "the type cache was emptied";
}

TEST_F(TfrmAssignFormTest, PardonLosesTheAssignmentsButKeepsATypeEditAndADeletedForm)
{
    Com().Windows.RunReportTypeDialog = [](kova::common::TKovaTypeRequest& request) {
        request.Name = QStringLiteral("Hibajegy");
        return true;
    };
    WhenModal<TfrmAssignForm>([&](TfrmAssignForm* window) {
        Row(window, "lvTypes", QStringLiteral("Hiba"));
        Row(window, "lvForms", QStringLiteral("Látogatás lap"));
        Trigger(window, "aAssign");
        Trigger(window, "aEditType");
        EXPECT_NE(Row(window, "lvTypes", QStringLiteral("Hibajegy")), nullptr);
        Row(window, "lvForms", QStringLiteral("Hívás lap"));
        Trigger(window, "aDeleteForm");
        EXPECT_EQ(Row(window, "lvForms", QStringLiteral("Hívás lap")), nullptr);
        window->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
    });
    Com().Windows.ExecuteAssignForms();
    EXPECT_EQ(FormOf(bug_), -1);
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from kova.RPTYPES where Name='Hibajegy'")), 1);
    EXPECT_EQ(Scalar(QStringLiteral("select Status from kova.FORMS where ID=?"), {call_}), 1);
    EXPECT_EQ(FormOf(phone_), call_) << "a deleted form stays where it was given";
}

TEST_F(TfrmAssignFormTest, TheActionsFollowTheSelectionAndOpeningAFormShowsTheDesignerOnIt)
{
    WhenModal<TfrmAssignForm>([&](TfrmAssignForm* window) {
        auto* forms = window->findChild<QTreeWidget*>(QStringLiteral("lvForms"));
        forms->setCurrentItem(nullptr);
        EXPECT_FALSE(window->findChild<QAction*>(QStringLiteral("aOpenForm"))->isEnabled());
        EXPECT_FALSE(window->findChild<QAction*>(QStringLiteral("aDeleteForm"))->isEnabled());
        EXPECT_FALSE(window->findChild<QPushButton*>(QStringLiteral("btnAssign"))->isEnabled());
        Row(window, "lvForms", QStringLiteral("Látogatás lap"));
        EXPECT_TRUE(window->findChild<QAction*>(QStringLiteral("aOpenForm"))->isEnabled());
        QString designerTitle;
        WhenModal<kova::forms::TfrmFormBuild>([&](kova::forms::TfrmFormBuild* designer) {
            designerTitle = designer->windowTitle();
            designer->reject();
        });
        Trigger(window, "aOpenForm");
        EXPECT_EQ(designerTitle, QStringLiteral("Űrlapszerkesztő - Látogatás lap"));
        window->reject();
    });
    Com().Windows.ExecuteAssignForms();
}
