// The task manager with KOVA switched on and connected: its menu, the
// events page and the list's event filter appear, and the filter keeps the
// tasks with or without an open event.
#include "tests/app/tasks/window/TaskWindowFixture.h"

#include "app/kova/KovaForms.h"
#include "app/kova/KovaServices.h"
#include "base/core/TSysr.h"

#include <QAction>
#include <QMenu>
#include <QTabWidget>

using namespace tasks;

namespace {

// KOVA as the task manager sees it: connected, one task with an open event.
class TFakeKovaDM : public kova::TKovaDM {
public:
    // A constant true keeps the fake connected for the whole test, so what the window shows for
    // KOVA depends on the flag and the registration made in SetUp.
    bool IsConnected() const override { return true; }
    int32_t GetReportDocID(int32_t) override { return -1; }
    void SetReportDocID(int32_t, int32_t) override {}
    // Hands out Tasks as it stands at the moment of the call, so a test can still fill it after
    // SetUp has registered the fake.
    std::vector<int32_t> UserTaskIDs() override { return Tasks; }
    std::vector<TTaskWorkTime> OpenTaskWorkTimes() override { return {}; }
    std::array<int32_t, 3> PersonalViewCounts() override { return {}; }
    std::vector<int32_t> Tasks;
};

// Holds its data module by value and returns a reference to it, so the address stays the same for
// the fixture's lifetime and can be compared with the pointer the task manager keeps.
class TFakeKovaCom : public kova::TKovaCom {
public:
    kova::TKovaDM& KovaDM() override { return DM; }
    void SetSession(int, const QString&, bool) override {}
    void SetManagerForm(QWidget*) override {}
    QWidget* FormOwner() const override { return nullptr; }
    void SetFormOwner(QWidget*) override {}
    bool ExecuteNewDocReport(int32_t, int32_t, int32_t&, int32_t) override { return false; }
    void EditReport(int32_t, unsigned) override {}
    void ExecuteReportAction(int32_t, kova::TReportAction) override {}
    bool SelectReport(int32_t&, QString&) override { return false; }
    kova::TfrmKovaMain* CreateKovaMain(QWidget*) override { return nullptr; }
    kova::TFrameKovaTree* CreateFrameKovaTree(QWidget*) override { return nullptr; }
    TFakeKovaDM DM;
};

class TaskKova : public TaskWindowTest {
protected:
    // Registration and the flag come before the test body, so both are already in place when the
    // test first calls Window(). The registered pointer refers to a fixture member and is not an
    // owner.
    void SetUp() override
    {
        TaskWindowTest::SetUp();
        kova::RegisterKovaCom(&kova_);
        Sysr().kxrtkova = true;
    }
    // The base teardown runs while the fake is still registered. Only then are the pointer and the
    // flag reset, because both are global: left set, the pointer would dangle once the fixture is
    // destroyed, and the flag would carry over into later tests.
    void TearDown() override
    {
        TaskWindowTest::TearDown();
        kova::RegisterKovaCom(nullptr);
        Sysr().kxrtkova = false;
    }
    TFakeKovaCom kova_;
};

TEST_F(TaskKova, ItsMenuPageAndEventFilterShowAndTheFilterKeepsTasksByTheirEvents)
{
    const int32_t tree = Project(QStringLiteral("Eseményes"));
    const int32_t withEvent = NewTask(tree, -1, QStringLiteral("Hibajegy"));
    const int32_t without = NewTask(tree, -1, QStringLiteral("Csendes"));
    // Set before Window(), so the window finds the open event however early it asks. The second
    // task's ID is left out, which is what makes it eventless.
    kova_.DM.Tasks = {withEvent};
    TfrmPPMain& window = Window();
    EXPECT_TRUE(window.mKova->menuAction()->isVisible());
    EXPECT_TRUE(window.mListEvents->menuAction()->isVisible());
    EXPECT_TRUE(window.Pages->isTabVisible(window.Pages->indexOf(window.tsEvents)));
    EXPECT_EQ(PPCom().KovaDM, &kova_.DM);
    window.aListAllTasks->trigger();
    struct TCase {
        QAction* Command;
        std::vector<int32_t> Listed;
    };
    // The expected IDs are written in ascending order, with the task created first in front. The
    // unfiltered case comes last, so it also shows that lifting the filter brings back the task
    // hidden by the case before it.
    const TCase cases[] = {
        {window.mEventExists, {withEvent}},
        {window.mEventless, {without}},
        {window.mEventNoFilter, {withEvent, without}},
    };
    for (const TCase& c : cases) {
        c.Command->trigger();
        std::vector<int32_t> listed;
        for (const TListData& row : window.Rows())
            listed.push_back(row.NodeID);
        // Sorting takes the display order out of the comparison, so only membership in the list is
        // tested.
        std::sort(listed.begin(), listed.end());
        EXPECT_EQ(listed, c.Listed) << c.Command->objectName().toStdString();
    }
}

} // namespace
