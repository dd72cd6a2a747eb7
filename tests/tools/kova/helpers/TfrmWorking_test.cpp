/*
 * Tests the working window and the wait cursor through the plain pair ShowWorking and HideWorking,
 * and through the guard TKovaWorking, whose end of scope undoes what it showed. The window and the
 * application's override cursor outlive a single test, so the fixture hides both after each one.
 */
#include "tests/tools/kova/helpers/KovaHelpersFixture.h"
#include "tools/kova/helpers/TfrmWorking.h"

#include <QDir>
#include <QLabel>

#include <stdexcept>

using namespace kova::helpers;

namespace {

class KovaWorkingTest : public KovaHelpersTest {
protected:
    void TearDown() override
    {
        // Runs after tests that have already hidden the window too, so HideWorking has to bear a
        // call with nothing left to undo.
        HideWorking();
        KovaHelpersTest::TearDown();
    }

    static QString Shown() { return WorkingWindow().findChild<QLabel*>(QStringLiteral("lbWorking"))->text(); }
    static bool Hourglass()
    {
        // Qt returns null when no override cursor is set, so the pointer is tested before its
        // shape is read.
        return QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
    }
};

TEST_F(KovaWorkingTest, TheWindowShowsItsTextsAndTheHourglass)
{
    ShowWorking(QStringLiteral("Adatok betöltése..."));
    TfrmWorking& window = WorkingWindow();
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.isModal());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("KOVA"));
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("lbTop"))->text(), QStringLiteral("A KOVA dolgozik..."));
    EXPECT_EQ(Shown(), QStringLiteral("Adatok betöltése..."));
    EXPECT_NE(window.findChild<QLabel*>(QStringLiteral("Img")), nullptr);
    EXPECT_TRUE(Hourglass());
    // Looked at by eye: the window as the user sees it.
    window.grab().save(QDir::current().filePath(QStringLiteral("kova_working.png")));

    HideWorking();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(window.Text(), QStringLiteral("Adatok betöltése...")) << "the window keeps its last text";
}

TEST_F(KovaWorkingTest, AnEmptyTextShowsOnlyTheHourglass)
{
    ShowWorking(QString());
    EXPECT_FALSE(WorkingWindow().isVisible());
    EXPECT_TRUE(Hourglass());
    // Qt stacks override cursors and each one set needs its own restore. Three calls to
    // ShowWorking followed by one HideWorking leave no cursor only if a single one was set.
    ShowWorking(QStringLiteral("Frissítés..."));
    ShowWorking(QStringLiteral("Feldolgozás"));
    HideWorking();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "showing twice sets one hourglass";
}

TEST_F(KovaWorkingTest, TheGuardHidesOnEveryWayOut)
{
    try {
        // The guard needs a name: an unnamed temporary would end with its own statement and hide
        // the window at once. The throw destroys it before the handler is entered.
        const TKovaWorking working(QStringLiteral("Feldolgozás"));
        EXPECT_TRUE(WorkingWindow().isVisible());
        throw std::runtime_error("a failed job");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(WorkingWindow().isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(KovaWorkingTest, AnInnerGuardPutsTheOuterTextBack)
{
    {
        const TKovaWorking outer(QStringLiteral("Elemek betöltése..."));
        {
            const TKovaWorking inner(QStringLiteral("Frissítés..."));
            EXPECT_EQ(Shown(), QStringLiteral("Frissítés..."));
        }
        // The end of the inner guard puts back the earlier text and leaves hiding to the outer
        // one.
        EXPECT_TRUE(WorkingWindow().isVisible()) << "the outer work goes on";
        EXPECT_EQ(Shown(), QStringLiteral("Elemek betöltése..."));
        EXPECT_TRUE(Hourglass());
    }
    EXPECT_FALSE(WorkingWindow().isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    {
        // Braces are needed here: with parentheses around QString() the line would declare a
        // function and create no guard.
        const TKovaWorking outer{QString()};
        {
            const TKovaWorking inner(QStringLiteral("Feldolgozás"));
            EXPECT_TRUE(WorkingWindow().isVisible());
        }
        EXPECT_FALSE(WorkingWindow().isVisible()) << "the outer work showed no window";
        EXPECT_TRUE(Hourglass());
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
