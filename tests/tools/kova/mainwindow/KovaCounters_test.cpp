// The main form's event counters as the program runs them: the demo with its
// KOVA store, the program's services and the KOVA module, the demo user's
// login; each number is what its view lists in KOVA01.
#include "tests/app/startup/DemoMainWindow.h"

#include "app/kova/KovaServices.h"
#include "tests/tools/kova/mainwindow/KovaDemoMaker.h"
#include "tools/kova/common/KovaFrames.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/mainwindow/TfrmKovaMain.h"
#include "tools/kova/module/KovaModule.h"

#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>

namespace {

// Before the first copy of the demo is made.
const bool kKovaDemo = (HookKovaDemo(), true);

// Puts KOVA's module on top of the demo main window's fixture and takes it away again after each
// test, since the KOVA object and its store connection are reached through global calls and would
// outlast the fixture.
class KovaCountersTest : public DemoMainWindowTest {
protected:
    // The base fixture is already constructed here, so RootDir is read after its set-up. The
    // connection is dropped before the root changes, so that the store is opened under the new
    // one.
    KovaCountersTest()
    {
        kova::data::TKovaDM& dm = kova::common::KovaCom().DM();
        dm.Connect(false);
        dm.SetInstallationRoot(PrgIni().RootDir);
        kova::module::InstallKovaModule();
    }
    // The windows go first, while the store object they work with is still registered; the base
    // fixture is torn down after this body.
    ~KovaCountersTest() override
    {
        // Deleting one window can take others it owns along. The QPointers turn null then, and the
        // cast below skips them, where plain pointers would dangle.
        QList<QPointer<QWidget>> windows;
        for (QWidget* window : QApplication::topLevelWidgets())
            windows << window;
        for (const QPointer<QWidget>& window : windows)
            if (qobject_cast<kova::mainwindow::TfrmKovaMain*>(window.data()))
                delete window.data();
        kova::common::KovaCom().DM().Connect(false);
        kova::RegisterKovaCom(nullptr);
    }

    // Hidden windows are passed over, so a result also shows that the click brought the window up.
    static kova::mainwindow::TfrmKovaMain* KovaMain()
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* main = qobject_cast<kova::mainwindow::TfrmKovaMain*>(window); main && main->isVisible())
                return main;
        return nullptr;
    }
};

} // namespace

TEST_F(KovaCountersTest, EachCounterShowsWhatItsViewListsAndItsClickOpensThatView)
{
    ASSERT_TRUE(kKovaDemo);
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    main.show();
    ASSERT_TRUE(main.PEsemeny->isVisible()) << Boxes();
    const struct {
        const char* label;
        const char* view;
    } counters[] = {{"lbKovaUnread", "Olvasatlan eseményeim"},
                    {"lbKovaPriority", "Fontos eseményeim"},
                    {"lbKovaDueDate", "Határidős eseményeim"}};
    for (const auto& counter : counters) {
        // The caption and its number are two labels: lbKovaUnread takes the click,
        // lbKovaUnreadCount holds the figure.
        const QString name = QLatin1String(counter.label);
        // Read before the click, as the figure the list must match. Text that is not a number
        // becomes 0 and fails the next check.
        const int shown = main.PEsemeny->findChild<QLabel*>(name + QStringLiteral("Count"))->text().toInt();
        EXPECT_GT(shown, 0) << counter.label;
        QTest::mouseClick(main.PEsemeny->findChild<QLabel*>(name), Qt::LeftButton);
        kova::mainwindow::TfrmKovaMain* kova = KovaMain();
        ASSERT_NE(kova, nullptr) << counter.label;
        ASSERT_NE(kova->ViewTree()->currentItem(), nullptr);
        EXPECT_EQ(kova->ViewTree()->currentItem()->text(0), QString::fromUtf8(counter.view));
        auto* tree = kova->EventTree()->findChild<QTreeView*>(QStringLiteral("Tree"));
        ASSERT_NE(tree, nullptr);
        // Without a parent index rowCount counts top-level rows only, so the match needs the
        // events listed flat, not under project nodes.
        EXPECT_EQ(tree->model()->rowCount(), shown) << counter.label;
    }
    EXPECT_TRUE(boxes_.Boxes().empty()) << Boxes();
}
