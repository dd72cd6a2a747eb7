// The event view "Esemény" as the service object opens it: what it shows,
// what it offers, its header and form pane, and how its actions end.
#include "tests/tools/kova/event/EventWindowsFixture.h"
#include "tests/tools/kova/kit/KovaFixture.h"

#include "base/core/CodePage.h"
#include "base/records/TTopFile.h"
#include "schema/records/PPNODE.h"
#include "tests/kit/TestRecords.h"
#include "tools/kova/common/KovaFormControls.h"
#include "tools/kova/data/EKovaException.h"
#include "tools/kova/data/KovaForms.h"
#include "tools/kova/data/KovaProjects.h"
#include "tools/kova/data/KovaReportLinks.h"
#include "tools/kova/data/KovaReports.h"
#include "tools/kova/data/KovaRights.h"
#include "tools/kova/event/TfrmReport.h"
#include "tools/kova/helpers/KovaRegistry.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>

#include <climits>
#include <cstring>
#include <functional>

using namespace kova::common;
using namespace kova::data;
using kova::event::TfrmReport;

// Gives the tests below their shared steps: storing task and file rows in the fixture's database,
// opening a view through the service object com_, and reading the result back from the view's
// named child widgets. A case stores its data first and opens the view afterwards, so what it
// checks comes from the load and not from a refresh.
class ReportViewTest : public KovaEventWindowsTest {
protected:
    // Builds a new access object on each call, so no test holds one across the actions it
    // triggers.
    TKovaReports Reports() { return TKovaReports(com_->DM(), com_->Caches()); }

    // Opens through the service object and then asks it for the window by event id. The result is
    // null when no such window is registered or it is of another class, so callers assert on it
    // before use. An error raised by OpenReport passes through.
    TfrmReport* Open(int reportId)
    {
        com_->OpenReport(reportId);
        return qobject_cast<TfrmReport*>(com_->FindReportWindow(reportId));
    }
    static QString Text(QWidget* view, const char* name)
    {
        auto* label = view->findChild<QLabel*>(QLatin1String(name));
        return label ? label->text() : QStringLiteral("<none>");
    }
    // Counts visible windows only, so a view that was closed but still exists as an object is left
    // out. Each matching window adds one, as the condition converts to 0 or 1.
    static int Views()
    {
        int count = 0;
        for (QWidget* window : QApplication::topLevelWidgets())
            count += window->objectName() == QStringLiteral("frmReport") && window->isVisible();
        return count;
    }
    // Writes the task straight into the table PPNODE.BDT. The caption is stored in code page 1250,
    // one byte a character: "Nyomtató cseréje" takes 16 bytes there, against 18 in UTF-8.
    void AddTaskNode(int nodeId, const char* caption)
    {
        TTopFile nodes(QStringLiteral("adat"), QStringLiteral("PPNODE.BDT"), 0, nullptr);
        schema::PPNODE_Record node = Zero<schema::PPNODE_Record>();
        node.NodeID = nodeId;
        node.ParentID = -1;
        node.KovaEvent = -1;
        node.KovaArea = -1;
        const QByteArray bytes = ToCp1250(QString::fromUtf8(caption));
        std::memcpy(node.Caption, bytes.constData(), size_t(bytes.size()));
        InsertRecord(&nodes, node);
    }
    // Stores a file entry under a made-up folder and returns its id, which AddReportFile needs.
    // Nothing is put on disk here.
    int AddFile(const QString& name)
    {
        return TKovaProjects(com_->DM()).InsertFile(QStringLiteral("/nincs/ilyen"), name, QString());
    }
};

// Runs one new event through each case, so that what one case prepares can't show up in the header
// of another.
TEST_F(ReportViewTest, TheViewShowsTheEventsHeaderAndState)
{
    AddTaskNode(77, "Nyomtató cseréje");
    // Each row changes one thing and reads one label; the rows with an empty Prepare check what a
    // plain new event shows. The pairs, such as "files" and "no-files", prove that a panel is
    // filled by its data and not by a fixed text.
    const struct {
        const char* Id;
        std::function<void(int report)> Prepare;
        const char* Label;  // a header label, or "Panel0".."Panel2"
        // A default QString compares equal to an empty label text, which is how the "no-" rows
        // expect an unfilled panel. Work time is shown as hours and minutes: 125 minutes are 2 *
        // 60 + 5, so 02:05.
        QString Expected;
    } cases[] = {
        {"caption", [](int) {}, "", {}},
        {"no-due", [](int) {}, "lbDueDate", u"(Nincs)"_qs},
        {"minutes", [this](int r) { kovatest::AddReportVersion(com_->DM(), r, 125); }, "lbWorkTime", u"02:05"_qs},
        {"no-minutes", [](int) {}, "lbWorkTime", u"00:00"_qs},
        {"files",
         [this](int r) {
             // Three separate file rows are linked to the event, and Panel0 must count them: "3
             // csatolt állomány".
             for (const char* name : {"a.doc", "b.doc", "c.xls"})
                 TKovaReportLinks(com_->DM()).AddReportFile(r, AddFile(QLatin1String(name)));
         },
         "Panel0", u"3 csatolt állomány"_qs},
        {"no-files", [](int) {}, "Panel0", QString()},
        {"links", [this](int r) { TKovaReportLinks(com_->DM()).AddReportLink(r, report_, QString()); }, "Panel1",
         u"Van hivatkozás"_qs},
        {"no-links", [](int) {}, "Panel1", QString()},
        {"task", [this](int r) { Reports().SetReportTaskID(r, 77); }, "Panel2", u"Feladat: Nyomtató cseréje"_qs},
        // The task manager deleted the task: the event still opens.
        {"deleted-task", [this](int r) { Reports().SetReportTaskID(r, 78); }, "Panel2",
         u"Nem található feladat (Kód: 78)"_qs},
        {"no-task", [](int) {}, "Panel2", QString()},
        {"status", [](int) {}, "lbStatus", u"Aktív"_qs},
        {"priority", [this](int r) { com_->SetReportPriority(r, 2); }, "lbPriority", u"Magas"_qs},
        {"responsible", [](int) {}, "lbAssign", u"user2"_qs},
        {"owner", [](int) {}, "lbOwner", u"user1"_qs},
        {"project", [](int) {}, "lbProject", u"Iroda"_qs},
        {"area", [](int) {}, "lbArea", u"Szerviz"_qs},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Id);
        // The case id becomes part of the subject, which is why the title check can spell out
        // "Tárgy caption".
        const int report = NewReport(QStringLiteral("Tárgy %1").arg(QLatin1String(c.Id)));
        c.Prepare(report);
        TfrmReport* view = Open(report);
        ASSERT_NE(view, nullptr);
        // The row without a label checks the window title and the subject line together; both
        // carry the event's id after the #.
        if (std::strlen(c.Label) == 0) {
            EXPECT_EQ(view->windowTitle(), QStringLiteral("Esemény - Tárgy caption (#%1)").arg(report));
            EXPECT_EQ(Text(view, "lbSubject"), QStringLiteral("Tárgy caption - #%1").arg(report));
        } else {
            EXPECT_EQ(Text(view, c.Label), c.Expected);
        }
        // The colour is looked at in two rows only. Priority 2 must turn the label red, and the
        // "status" row, which leaves the priority alone, proves that red isn't simply the label's
        // usual colour.
        const QColor priorityColour = view->findChild<QLabel*>("lbPriority")->palette().color(QPalette::WindowText);
        if (QLatin1String(c.Id) == QLatin1String("priority")) {
            EXPECT_EQ(priorityColour, QColor(Qt::red));
        } else if (QLatin1String(c.Id) == QLatin1String("status")) {
            EXPECT_NE(priorityColour, QColor(Qt::red));
        }
        view->close();
        QApplication::processEvents();
    }
}

TEST_F(ReportViewTest, AnUnknownEventRaisesAndAnOpenOneComesToTheFront)
{
    // FAIL is reached only if OpenReport returns normally. Just EKovaException is caught, so an
    // error of another type fails the test as well.
    try {
        com_->OpenReport(999);
        FAIL() << "no error";
    } catch (const EKovaException& error) {
        EXPECT_EQ(error.Message(), "Nem található a(z) 999 kódú esemény rekord.");
    }
    // The refused open must not leave an empty window behind.
    EXPECT_EQ(Views(), 0);

    TfrmReport* first = Open(report_);
    ASSERT_NE(first, nullptr);
    // The second open must give back the same window. It must not add a second viewing either:
    // after two opens the count below is still 1.
    TfrmReport* again = Open(report_);
    EXPECT_EQ(again, first);
    EXPECT_EQ(Views(), 1);
    // The viewing is recorded for the current version.
    EXPECT_EQ(kovatest::Scalar(com_->DM(), "SELECT COUNT(*) FROM kova.SHREPORT WHERE RpID = ? AND UserID = 1",
                               {report_}),
              1);
}

// Shows which actions depend on the lowest bit of the user's stored rights. Resolve, reactivate
// and reopen need it, close and quick close do not: a resolved event with rights 0 can still be
// closed. A user without a row is treated as having the bit.
TEST_F(ReportViewTest, EnablingFollowsTheStoredRightsOfTheUser)
{
    const struct {
        const char* Id;
        int Status;
        // An absent row and a row holding 0 are different cases, hence the optional. INT_MAX & ~1
        // sets every value bit but the lowest, so only that bit can be what disables resolving; 2
        // lacks it too, so the closed event can't be reopened.
        std::optional<int> Rights;  // the RTREPORT row of user 1, none without
        bool Resolve, Reactivate, Reopen, Close, QuickClose;
    } cases[] = {
        {"active-no-row", ReportActive, std::nullopt, true, false, false, false, true},
        {"active-no-status-bit", ReportActive, INT_MAX & ~1, false, false, false, false, true},
        {"resolved-no-row", ReportResolved, std::nullopt, false, true, false, true, true},
        {"resolved-no-status-bit", ReportResolved, 0, false, false, false, true, true},
        {"closed-no-row", ReportClosed, std::nullopt, false, false, true, false, false},
        {"closed-no-status-bit", ReportClosed, 2, false, false, false, false, false},
        {"deleted", ReportDeleted, std::nullopt, false, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Id);
        const int report = NewReport(QLatin1String(c.Id));
        // The status is set directly in the data, without going through the view's actions, and
        // before the view opens and works out what to enable.
        Reports().SetReportStatus(report, c.Status);
        if (c.Rights)
            TKovaRights(com_->DM()).AddReportRight(report, 1, *c.Rights);
        TfrmReport* view = Open(report);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->Action("aResolve")->isEnabled(), c.Resolve);
        EXPECT_EQ(view->Action("aReactivate")->isEnabled(), c.Reactivate);
        EXPECT_EQ(view->Action("aReopen")->isEnabled(), c.Reopen);
        EXPECT_EQ(view->Action("aClose")->isEnabled(), c.Close);
        EXPECT_EQ(view->Action("aQuickClose")->isEnabled(), c.QuickClose);
        view->close();
        QApplication::processEvents();
    }
}

// Switches the header to its compressed form and back, with a close and a new open in between to
// prove that the choice outlives the view.
TEST_F(ReportViewTest, TheHeaderModeIsKeptAndLaysTheHeaderOut)
{
    TfrmReport* view = Open(report_);
    ASSERT_NE(view, nullptr);
    view->resize(700, 500);
    QWidget* top = view->findChild<QWidget*>("pTop");
    EXPECT_EQ(top->height(), 112);
    // isVisibleTo asks whether the label would show if the view were shown, so the answer doesn't
    // depend on the window's own state.
    EXPECT_TRUE(view->findChild<QLabel*>("lbProject")->isVisibleTo(view));
    view->Action("aCompressed")->trigger();
    EXPECT_EQ(top->height(), 30);
    EXPECT_FALSE(view->findChild<QLabel*>("lbProject")->isVisibleTo(view));
    QLabel* assign = view->findChild<QLabel*>("lbAssign");
    EXPECT_TRUE(assign->isVisibleTo(view));
    // The label follows the right edge of the header: it starts 120 pixels before it and is 110
    // wide, leaving a gap of 10. In a header 700 wide it would reach from 580 to 690.
    EXPECT_EQ(assign->x(), top->width() - 120);
    EXPECT_EQ(assign->width(), 110);
    view->close();
    QApplication::processEvents();
    EXPECT_EQ(kova::helpers::KovaRegistry().ReadInteger("Compressed"), 1);

    // The new view must take the mode from the registry, and the action's check mark must agree
    // with it; otherwise the next trigger would switch the wrong way.
    view = Open(report_);
    EXPECT_TRUE(view->Compressed());
    EXPECT_TRUE(view->Action("aCompressed")->isChecked());
    view->Action("aCompressed")->trigger();
    EXPECT_EQ(view->findChild<QWidget*>("pTop")->height(), 112);
}

TEST_F(ReportViewTest, AnEventWithoutFormHidesThePaneAndKeepsTheStoredLayout)
{
    // Both values are stored beforehand so that an overwrite can be noticed. The view has no form
    // and reports position 0; if it wrote that back on closing, the user's layout for events with
    // a form would be lost.
    kova::helpers::KovaRegistry().WriteInteger("FormViewType", 1);
    kova::helpers::KovaRegistry().WriteInteger("FormWidth", 321);
    TfrmReport* view = Open(report_);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->FormPosition(), 0);
    EXPECT_FALSE(view->findChild<QScrollArea*>("sbForm")->isVisibleTo(view));
    for (const char* name : {"aFormOff", "aFormLeft", "aFormRight", "aFormTop", "aFormBottom"})
        EXPECT_FALSE(view->Action(name)->isEnabled()) << name;
    view->close();
    QApplication::processEvents();
    EXPECT_EQ(kova::helpers::KovaRegistry().ReadInteger("FormViewType"), 1);
    EXPECT_EQ(kova::helpers::KovaRegistry().ReadInteger("FormWidth"), 321);
}

// The form moves on by two versions after the event's own, with a field in the oldest and another
// in the newest, so the pane's content tells which version it was built from.
TEST_F(ReportViewTest, TheFormPaneShowsTheVersionStoredWithTheEvent)
{
    TKovaForms forms(com_->DM(), com_->Caches());
    const int form = forms.InsertForm("Hibalap", QString());
    const int first = forms.GetFormVersion(form);
    TFormField field;
    field.FormID = form;
    field.VerID = first;
    field.Caption = "Régi mező";
    field.Left = 10;
    field.Top = 10;
    const int oldField = forms.InsertFormField(field);
    // Each of the two calls makes a new version. The first result isn't needed; the second is the
    // newest version, where the next field goes.
    forms.UpdateForm(form, "Hibalap", QString(), true);
    field.VerID = forms.UpdateForm(form, "Hibalap", QString(), true);
    field.Caption = "Új mező";
    const int newField = forms.InsertFormField(field);
    // Guards the setup: if the updates made no new versions, both fields would belong to one
    // version and the checks below would prove nothing.
    ASSERT_EQ(forms.GetFormVersion(form), first + 2);
    // The event is tied to the form's first version, although a newer one exists by now.
    const int report = Reports().InsertReport(project_, area_, 0, "Űrlapos", -1, form, first, -1, 2, -1, -1);
    // The event's id is needed to add a version, and the id of that version is then made the
    // current one, so the three steps can't change places.
    Reports().SetReportCurrentVersion(report, kovatest::AddReportVersion(com_->DM(), report), 2);
    TFieldValue value;
    value.ValStr = "kitöltve";
    forms.InsertReportField(report, oldField, value);

    TfrmReport* view = Open(report);
    ASSERT_NE(view, nullptr);
    auto* pane = view->findChild<QScrollArea*>("sbForm");
    EXPECT_TRUE(pane->isVisibleTo(view));
    EXPECT_EQ(view->FormPosition(), 4);
    QWidget* control = FindFormFieldControl(pane, oldField);
    ASSERT_NE(control, nullptr);
    // The view only displays the form, so the field is there with its stored value but takes no
    // input.
    EXPECT_FALSE(control->isEnabled());
    EXPECT_EQ(GetFieldControlValue(control, ftText, false), "kitöltve");
    // A control for the newer field would mean that the pane had loaded the form's latest version
    // instead of the event's.
    EXPECT_EQ(FindFormFieldControl(pane, newField), nullptr);
    // The pane's place is the user's choice, kept for the next view.
    view->Action("aFormRight")->trigger();
    EXPECT_EQ(view->FormPosition(), 2);
    view->close();
    QApplication::processEvents();
    EXPECT_EQ(kova::helpers::KovaRegistry().ReadInteger("FormViewType"), 2);
}

// The field must hold "kész" before the event may be closed, but "folyamatban" is stored, so the
// close has to stop at the form check.
TEST_F(ReportViewTest, ClosingWithAFormThatFailsItsRuleIsRefusedAndTheViewStays)
{
    TKovaForms forms(com_->DM(), com_->Caches());
    const int form = forms.InsertForm("Átadás", QString());
    TFormField field;
    field.FormID = form;
    field.VerID = forms.GetFormVersion(form);
    field.Caption = "Állapot";
    field.ReqClose = true;
    field.ClVal = "kész";
    const int fieldId = forms.InsertFormField(field);
    const int report = Reports().InsertReport(project_, area_, 0, "Átadandó", -1, form, field.VerID, -1, 1, -1, -1);
    Reports().SetReportCurrentVersion(report, kovatest::AddReportVersion(com_->DM(), report), 1);
    // Closing is offered for a resolved event and not for an active one, so without this step
    // aClose would be disabled and the rule never reached.
    Reports().SetReportStatus(report, ReportResolved);
    TFieldValue value;
    value.ValStr = "folyamatban";
    forms.InsertReportField(report, fieldId, value);

    TfrmReport* view = Open(report);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->Action("aClose")->isEnabled());
    view->Action("aClose")->trigger();
    // Must hold before LastBox is asked for, as there would be no box to read.
    ASSERT_FALSE(boxes_.Boxes().empty());
    EXPECT_TRUE(boxes_.LastBox().Text.startsWith(
        "Az esemény nem zárható le, az űrlap nem megfelelően van kitöltve ("))
        << boxes_.LastBox().Text.toStdString();
    // The form is checked before the action dialog comes up, so the user isn't asked for notes on
    // a close that can't happen.
    EXPECT_EQ(actionDialog_.Shown, 0);
    EXPECT_TRUE(view->isVisible());
}

// The same action is triggered twice on one view: first with no answer prepared, which counts as
// cancelled, then with one.
TEST_F(ReportViewTest, AConfirmedActionClosesTheViewACancelledOneKeepsIt)
{
    TfrmReport* view = Open(report_);
    ASSERT_NE(view, nullptr);
    view->Action("aResolve")->trigger();
    // The dialog was asked for kind 3, the resolving one, and the answer prepared below carries
    // the same kind.
    EXPECT_EQ(actionDialog_.Kind, 3);
    EXPECT_TRUE(view->isVisible());

    TReportActionInput answer;
    answer.Kind = 3;
    answer.Notes = "Megoldva";
    answer.AssignID = 2;
    actionDialog_.Answered = answer;
    view->Action("aResolve")->trigger();
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(Reports().GetReportStatus(report_), ReportResolved);
}

TEST_F(ReportViewTest, AFailedDeletionShowsItsErrorAndTheViewComesBack)
{
    TfrmReport* view = Open(report_);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->Action("aDelete")->isEnabled());
    // A transaction left open makes the deletion's own refused.
    com_->DM().StartTransaction();
    view->Action("aDelete")->trigger();
    // Rolls back only if the failed deletion hasn't already ended the transaction. It has to be
    // gone before the second attempt, which would otherwise be refused like the first.
    if (com_->DM().InTransaction())
        com_->DM().Rollback();
    ASSERT_FALSE(boxes_.Boxes().empty());
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(Reports().GetReportStatus(report_), ReportActive);

    // The second attempt runs on the same view, which shows that the failure left it fully usable
    // and not just visible.
    view->Action("aDelete")->trigger();
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(Reports().GetReportStatus(report_), ReportDeleted);
}

TEST_F(ReportViewTest, ADoubleClickOnTheStatusBarOpensByItsPanel)
{
    std::vector<std::pair<int, int>> pages;
    std::vector<int> tasks;
    // Replaces the service object's window hooks with ones that note their arguments, so the test
    // sees what would be opened without opening it.
    com_->Windows.EditReportOnPage = [&](int reportId, int page) { pages.emplace_back(reportId, page); };
    com_->Windows.ShowTask = [&](int taskId) { tasks.push_back(taskId); };
    const int report = NewReport("Feladattal");
    // No task with the code 78 is stored. The panel still hands on the id kept with the event and
    // leaves it to ShowTask to deal with it.
    Reports().SetReportTaskID(report, 78);
    TfrmReport* view = Open(report);
    ASSERT_NE(view, nullptr);
    view->resize(700, 500);
    // The window is shown and its events processed first, so that the panels have their place
    // before the mouse events are sent.
    view->show();
    QApplication::processEvents();
    for (const char* panel : {"Panel0", "Panel1", "Panel2"})
        QTest::mouseDClick(view->findChild<QLabel*>(panel), Qt::LeftButton);
    // Panel0 leads to page 0 and Panel1 to page 1 of the same event. Comparing the whole lists
    // also proves that no panel opened anything more.
    EXPECT_EQ(pages, (std::vector<std::pair<int, int>>{{report, 0}, {report, 1}}));
    EXPECT_EQ(tasks, std::vector<int>{78});

    // Without a task the task's panel opens nothing.
    TfrmReport* plain = Open(report_);
    plain->show();
    QApplication::processEvents();
    QTest::mouseDClick(plain->findChild<QLabel*>("Panel2"), Qt::LeftButton);
    // Still the one call from the first view.
    EXPECT_EQ(tasks.size(), 1u);
}

TEST_F(ReportViewTest, TheHistoryAndAFormFieldAreCopiedAndTheFieldsItemNeedsAField)
{
    TKovaForms forms(com_->DM(), com_->Caches());
    const int form = forms.InsertForm("Másolható", QString());
    TFormField field;
    field.FormID = form;
    field.VerID = forms.GetFormVersion(form);
    field.Caption = "Gyári szám";
    field.Left = 10;
    field.Top = 10;
    // With Left 10 and Width 200 the field's middle lies at 110 in the form, well inside the
    // control that is clicked later.
    field.Width = 200;
    const int fieldId = forms.InsertFormField(field);
    const int report = Reports().InsertReport(project_, area_, 0, "Másolandó", -1, form, field.VerID, -1, 1, -1, -1);
    kova::data::TReportVersionInput version;
    version.Notes = "Az első bejegyzés";
    version.AssignID = 1;
    version.AreaID = area_;
    version.Subject = "Másolandó";
    // The note becomes part of the history only once its version is stored; the version is then
    // made the current one.
    Reports().SetReportCurrentVersion(report, Reports().AddReportVersion(report, version), 1);
    TFieldValue value;
    value.ValStr = "SN-4711";
    forms.InsertReportField(report, fieldId, value);

    TfrmReport* view = Open(report);
    ASSERT_NE(view, nullptr);
    view->resize(700, 500);
    QApplication::processEvents();
    view->Action("aCopyContent")->trigger();
    EXPECT_TRUE(QApplication::clipboard()->text().contains("Az első bejegyzés")) << QApplication::clipboard()->text().toStdString();

    auto* pane = view->findChild<QScrollArea*>("sbForm");
    QWidget* control = FindFormFieldControl(pane, fieldId);
    ASSERT_NE(control, nullptr);
    // The menu request carries a position in the pane's viewport, so the control's centre is
    // translated to it before the signal is sent by hand.
    const QPoint onField = control->mapTo(pane->viewport(), control->rect().center());
    emit pane->customContextMenuRequested(onField);
    EXPECT_TRUE(view->Action("aFormCopy")->isEnabled());
    view->Action("aFormCopy")->trigger();
    // Only the value is copied, without the field's caption.
    EXPECT_EQ(QApplication::clipboard()->text(), "SN-4711");
    auto* menu = view->findChild<QMenu*>("pmForm");
    menu->hide();
    // Five pixels from the bottom right corner there is no field, so the copy item must be
    // disabled again and not keep the field of the request before.
    emit pane->customContextMenuRequested(QPoint(pane->viewport()->width() - 5, pane->viewport()->height() - 5));
    EXPECT_FALSE(view->Action("aFormCopy")->isEnabled());
    menu->hide();
}

// A long history shows its newest versions at once and the rest as soon as
// anything reaches past them; the pane then holds what the whole rendering
// holds, also when another version came meanwhile.
TEST_F(ReportViewTest, ALongHistoryShowsTheRestWhenAnythingReachesPastItsFirstVersions)
{
    const int report = Reports().InsertReport(project_, area_, 0, "Hosszú", -1, -1, 0, -1, 1, -1, -1);
    // Stores entry n and makes it the current version. Entry 0 gets act type 1 and the later ones
    // 2.
    auto addVersion = [&](int n) {
        TReportVersionInput version;
        version.ActType = n == 0 ? 1 : 2;
        version.Notes = QStringLiteral("Bejegyzés %1").arg(n);
        version.AssignID = 1;
        version.AreaID = area_;
        version.Subject = "Hosszú";
        Reports().SetReportCurrentVersion(report, Reports().AddReportVersion(report, version), 1);
    };
    for (int n = 0; n < 70; ++n)
        addVersion(n);
    // Renders the history afresh into a pane of its own at each call, so it includes a version
    // added since the view was loaded.
    auto whole = [&] {
        QTextEdit pane;
        com_->RenderReportHistory(report, pane, true);
        return pane.toPlainText();
    };

    // Every way of reaching past the first part gets a new view. The row that stores another
    // version stands last on purpose: with 71 entries a later view would start with 21 to 70 and
    // the fixed numbers checked below would no longer fit.
    const struct {
        const char* way;
        bool newVersion;  // another version stored after the load
        std::function<void(TfrmReport*)> reach;
    } cases[] = {
        {"a scroll to the end", false,
         [](TfrmReport* view) {
             QScrollBar* bar = view->findChild<QTextEdit*>("Rich")->verticalScrollBar();
             bar->setValue(bar->maximum());
         }},
        {"the copy", false, [](TfrmReport* view) { view->Action("aCopyContent")->trigger(); }},
        {"the find of the oldest note", false,
         [](TfrmReport* view) {
             // "Bejegyzés 0" occurs only in the oldest entry, since no other number begins with 0,
             // so the search can't succeed within the part shown at first.
             view->Action("aFind")->trigger();
             view->findChild<QLineEdit*>("edFind")->setText("Bejegyzés 0");
             emit view->findChild<QLineEdit*>("edFind")->returnPressed();
             EXPECT_EQ(view->findChild<QTextEdit*>("Rich")->textCursor().selectedText(), "Bejegyzés 0");
         }},
        {"the pane's document end", false,
         [](TfrmReport* view) {
             QTest::keyClick(view->findChild<QTextEdit*>("Rich"), Qt::Key_End, Qt::ControlModifier);
         }},
        {"a scroll after another version", true,
         [](TfrmReport* view) {
             QScrollBar* bar = view->findChild<QTextEdit*>("Rich")->verticalScrollBar();
             bar->setValue(bar->maximum());
         }},
    };
    for (const auto& reachPast : cases) {
        SCOPED_TRACE(reachPast.way);
        TfrmReport* view = Open(report);
        ASSERT_NE(view, nullptr);
        view->resize(700, 500);
        view->show();
        QApplication::processEvents();
        auto* rich = view->findChild<QTextEdit*>("Rich");
        // Taken before anything reaches further. Of the entries 0 to 69 it must hold the newest
        // 50, from 69 down to 20.
        const QString first = rich->toPlainText();
        EXPECT_TRUE(first.contains("Bejegyzés 69"));
        EXPECT_TRUE(first.contains("Bejegyzés 20"));
        EXPECT_FALSE(first.contains("Bejegyzés 19\n"));
        // The first part must be an exact beginning of the full rendering, so that loading the
        // rest only adds text below it.
        EXPECT_TRUE(whole().startsWith(first));
        if (reachPast.newVersion)
            addVersion(70);
        reachPast.reach(view);
        // Equality with the full text catches a missing or doubled entry where the two parts meet,
        // and in the last row also the absence of entry 70.
        EXPECT_EQ(rich->toPlainText(), whole());
        view->close();
        // Carries out any postponed deletion now, because the next case opens the same event and
        // must not meet the closed view.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
