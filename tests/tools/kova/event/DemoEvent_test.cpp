// The demo's event of the event windows, as the view and the lists show it.
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/WhenModal.h"
#include "tests/tools/kova/common/KovaComFixture.h"

#include "tools/kova/common/KovaFormControls.h"
#include "tools/kova/common/KovaListRoutines.h"
#include "tools/kova/data/KovaSeed.h"
#include "tools/kova/event/InstallEventWindows.h"
#include "tools/kova/event/TfrmNotifies.h"
#include "tools/kova/event/TfrmObjFiles.h"
#include "tools/kova/event/TfrmFiles.h"
#include "tools/kova/event/TfrmReport.h"

#include <QLabel>
#include <QScrollArea>
#include <QTreeWidget>

using namespace kova::common;

// Loads the seed files into the test's store, then opens the event, its file list and an area's
// subscriptions in turn. The view is deleted before the two dialogs are shown.
TEST_F(KovaComTest, TheDemoEventOpensOnItsFormVersionWithItsFilesAndSubscribers)
{
    com_->SetSession(1, "07", true);
    kova::event::InstallEventWindows(*com_);
    TMessageBoxAnswerer boxes;
    // One label map takes the IDs from both seed files, so the tests can ask for rows by label
    // without knowing the numbers the store gave them.
    kova::data::TKovaSeedLabels labels;
    const QString folder = QStringLiteral(UGYV_DEMO_SEED "/kova/");
    kova::data::LoadKovaSeed(com_->DM(), folder + "kova.seed", labels);
    kova::data::LoadKovaSeed(com_->DM(), folder + "40-event.seed", labels);
    const int report = labels.at("@kevent_report");

    com_->OpenReport(report);
    auto* view = qobject_cast<kova::event::TfrmReport*>(com_->FindReportWindow(report));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->PanelText(0), "2 csatolt állomány");
    EXPECT_EQ(view->PanelText(1), "Van hivatkozás");
    // The store of this test has no task manager's tasks.
    EXPECT_EQ(view->PanelText(2), "Nem található feladat (Kód: 1)");
    // 125 minutes of work, shown as two hours and five minutes.
    EXPECT_EQ(view->findChild<QLabel*>("lbWorkTime")->text(), "02:05");
    auto* pane = view->findChild<QScrollArea*>("sbForm");
    // The pair shows which fields the form holds: the place field has a control, while the version
    // field has none and the lookup gives null.
    EXPECT_NE(FindFormFieldControl(pane, labels.at("@kevent_field_place")), nullptr);
    EXPECT_EQ(FindFormFieldControl(pane, labels.at("@kevent_field_version")), nullptr);
    delete view;

    // The checks sit in a callback, which would be skipped silently if the window never came up;
    // the flag makes that a failure.
    bool listed = false;
    // Set up before the dialog is opened, because the call that shows it returns only once the
    // window has been closed, here by reject.
    WhenModal<kova::event::TfrmObjFiles>([&](kova::event::TfrmObjFiles* window) {
        QTreeWidget* list = window->List();
        EXPECT_EQ(list->topLevelItemCount(), 2);
        for (int row = 0; row < list->topLevelItemCount(); ++row) {
            QTreeWidgetItem* item = list->topLevelItem(row);
            // One comparison covers both rows: the size must be empty for arajanlat-telepites.doc
            // and filled for the other file.
            EXPECT_EQ(item->text(FileSizeColumn).isEmpty(), item->text(FileNameColumn) == "arajanlat-telepites.doc");
        }
        listed = true;
        window->reject();
    });
    kova::event::ShowObjectFilesDialog(*com_, report, "Telepítés", KovaReportObject);
    EXPECT_TRUE(listed);

    bool notified = false;
    WhenModal<kova::event::TfrmNotifies>([&](kova::event::TfrmNotifies* window) {
        EXPECT_EQ(window->List()->topLevelItemCount(), 2);
        // Column 2 holds the subscribed actions; one of the two rows covers every event, the other
        // must read differently.
        EXPECT_EQ(window->List()->findItems("Bármely esemény", Qt::MatchExactly, 2).size(), 1);
        notified = true;
        window->reject();
    });
    com_->Windows.ShowAreaNotifies(3, "Oktatás");
    EXPECT_TRUE(notified);
}
