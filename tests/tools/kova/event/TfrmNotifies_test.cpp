// "Értesítések" of an area and of an event: the rows, the status line, and
// subscriptions added, changed and deleted through the service object.
#include "tests/tools/kova/event/EventWindowsFixture.h"
#include "tests/kit/WhenModal.h"

#include "tools/kova/data/KovaNotify.h"
#include "tools/kova/event/TfrmNotifies.h"

#include <QAction>
#include <QTreeWidget>

#include <climits>

using namespace kova::common;
using namespace kova::data;
using kova::event::TfrmNotifies;

class NotifiesWindowTest : public KovaEventWindowsTest {
protected:
    TKovaNotify Notify() { return TKovaNotify(com_->DM(), com_->Caches()); }
    // Sets up act before calling open, because open returns only when the window has been closed.
    // A failed ASSERT inside act leaves act alone, so the window is still closed and the test
    // can't hang on it. The flag catches a window that never came up.
    void WithWindow(const std::function<void()>& open, const std::function<void(TfrmNotifies*)>& act)
    {
        bool ran = false;
        WhenModal<TfrmNotifies>([&](TfrmNotifies* window) {
            act(window);
            ran = true;
            window->reject();
        });
        open();
        EXPECT_TRUE(ran);
    }
};

TEST_F(NotifiesWindowTest, TheRowsAndTheStatusLineUntilTheLastRowGoes)
{
    // User 2 gets every bit of the mask, user 3 only bit 2, which is 4, so just one row may read
    // as covering any event.
    const int full = Notify().AddAreaNotify(area_, 2, INT_MAX);
    Notify().AddAreaNotify(area_, 3, 1 << 2);
    WithWindow([&] { com_->Windows.ShowAreaNotifies(area_, "Szerviz"); }, [&](TfrmNotifies* window) {
        EXPECT_EQ(window->windowTitle(), "Értesítések");
        QTreeWidget* list = window->List();
        ASSERT_EQ(list->topLevelItemCount(), 2);
        QTreeWidgetItem* first = list->currentItem();
        ASSERT_NE(first, nullptr);
        // value(0) gives null when nothing matches, which the next check reports, where first() on
        // an empty list would not be allowed.
        const QTreeWidgetItem* fullRow = list->findItems("user2", Qt::MatchExactly).value(0);
        ASSERT_NE(fullRow, nullptr);
        EXPECT_EQ(fullRow->text(2), "Bármely esemény");
        EXPECT_EQ(window->StatusText(), " Akciók: " + first->text(2));
        // Takes the top row again and again, since the rows move up after a deletion. The loop
        // ends because aDelete removes the current row each time.
        while (list->topLevelItemCount() > 0) {
            list->setCurrentItem(list->topLevelItem(0));
            window->Action("aDelete")->trigger();
        }
        EXPECT_EQ(window->StatusText(), " Akciók: -");
        EXPECT_FALSE(window->Action("aModify")->isEnabled());
    });
    EXPECT_EQ(Int("SELECT COUNT(*) FROM kova.ARNOTIFY WHERE AreaID = ?", {area_}), 0);
    // The ID returned when subscribing is looked up alone, so the row itself must be gone and not
    // merely detached from the area.
    EXPECT_EQ(Int("SELECT COUNT(*) FROM kova.ARNOTIFY WHERE ID = ?", {full}), 0);
}

TEST_F(NotifiesWindowTest, ASubscriptionIsAddedAndChangedThroughTheDialog)
{
    std::vector<TKovaNotifyRequest> asked;
    // Stands in for the dialog and returns true as if OK was pressed. The request is copied before
    // it is filled in, so asked keeps what the window sent. The first call sets mask 1, the second
    // INT_MAX.
    com_->Windows.RunNotifyDialog = [&](TKovaNotifyRequest& request) {
        asked.push_back(request);
        if (request.UserSelectable)
            request.UserID = 3;
        request.Mask = asked.size() == 1 ? 1 : INT_MAX;
        return true;
    };
    WithWindow([&] { com_->Windows.ShowReportNotifies(report_, "Nyomtató"); }, [&](TfrmNotifies* window) {
        EXPECT_EQ(window->StatusText(), " Akciók: -");
        window->Action("aNew")->trigger();
        ASSERT_EQ(window->List()->topLevelItemCount(), 1);
        EXPECT_EQ(window->List()->topLevelItem(0)->text(0), "user3");
        window->Action("aModify")->trigger();
        EXPECT_EQ(window->List()->topLevelItem(0)->text(2), "Bármely esemény");
        EXPECT_EQ(window->StatusText(), " Akciók: Bármely esemény");
    });
    ASSERT_EQ(asked.size(), 2u);
    // Changing a subscription must not offer another user, so the second call leaves UserID as the
    // window passed it.
    EXPECT_FALSE(asked[1].UserSelectable);
    EXPECT_EQ(Int("SELECT NotType FROM kova.RPNOTIFY WHERE RpID = ? AND UserID = 3", {report_}), INT_MAX);
}
