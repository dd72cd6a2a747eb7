// "Statisztika" as the main window opens it: the header names the project or
// area, the rows are its events', and the window goes when closed.
#include "tests/tools/kova/windowkit/KovaWindowFixture.h"
#include "tools/kova/types/InstallTypeWindows.h"
#include "tools/kova/types/TfrmStatArea.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>

using kova::types::TfrmStatArea;

namespace {

class TfrmStatAreaTest : public KovaWindowTest {
protected:
    void SetUp() override
    {
        KovaWindowTest::SetUp();
        // The service object is made in the base SetUp, so the windows can be registered only
        // after it.
        kova::types::InstallTypeWindows(Com());
    }

    // The search goes through Owner()'s children and gives null when no such window was opened. It
    // can't tell two windows apart, so one has to be gone before the next is opened.
    TfrmStatArea* OpenWindow() { return Owner()->findChild<TfrmStatArea*>(); }

    // The row's value under its caption, at any depth.
    static QString ValueOf(TfrmStatArea* window, const QString& caption)
    {
        const QList<QTreeWidgetItem*> found =
            window->findChild<QTreeWidget*>(QStringLiteral("tvStat"))->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
        // A caption that is missing or found twice gives "(0 rows)" or "(2 rows)": the comparison
        // then fails with the count in its message, and found[0] is read only when it exists.
        return found.size() == 1 ? found[0]->text(1) : QStringLiteral("(%1 rows)").arg(found.size());
    }
};

}  // namespace

TEST_F(TfrmStatAreaTest, ProjectAndAreaStatisticsShowTheirOwnEvents)
{
    const int project = AddProject(QStringLiteral("Forrás"));
    const int area = AddArea(project, QStringLiteral("Beszerzés"));
    const int other = AddArea(project, QStringLiteral("Adózás"));
    AddReport(project, area, QStringLiteral("első"));
    AddReport(project, area, QStringLiteral("második"));
    // Two events in one area and one in the other: the project has to show 3 and the area 2, so
    // counting over the wrong scope gives a wrong number.
    AddReport(project, other, QStringLiteral("harmadik"));

    const struct {
        const char* what;
        std::function<void()> open;
        QString header;
        QString active;
    } cases[] = {
        {"project", [&] { Com().Windows.ShowProjectStatistics(project); }, QStringLiteral("Projekt: Forrás"),
         QStringLiteral("3")},
        {"area", [&] { Com().Windows.ShowAreaStatistics(area); }, QStringLiteral("Terület: Beszerzés"),
         QStringLiteral("2")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.open();
        QPointer<TfrmStatArea> window = OpenWindow();
        ASSERT_TRUE(window);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Statisztika"));
        EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("lbHeader"))->text(), c.header);
        QTreeWidget* tree = window->findChild<QTreeWidget*>(QStringLiteral("tvStat"));
        EXPECT_EQ(tree->headerItem()->text(0), QStringLiteral("Típus"));
        EXPECT_EQ(tree->headerItem()->text(1), QStringLiteral("Érték"));
        EXPECT_EQ(ValueOf(window, QStringLiteral("Aktív események száma")), c.active);
        EXPECT_EQ(ValueOf(window, QStringLiteral("Lezárt események száma")), QStringLiteral("0"));
        window->findChild<QPushButton*>(QStringLiteral("btnExit"))->click();
        // The QPointer turns null once the window is destroyed. Waiting for that also keeps
        // OpenWindow() in the next case from finding the project's window instead of the area's.
        EXPECT_TRUE(WaitUntil([&] { return window.isNull(); })) << "closing frees the window";
    }
}
