// KOMP, FKV111 and ARFERT opened as a user opens them by keyboard: the main
// window after the demo login, the "Főkönyv" group chosen in the tree, Enter
// on the function's button (the last ones stand past the fiftieth button).
#include "app/banking/clearing/TArfErt.h"
#include "app/banking/clearing/TFkerekit.h"
#include "app/banking/clearing/TKomp.h"
#include "app/menu/TMainMenuPanel.h"
#include "tests/app/startup/DemoMainWindow.h"

#include <QGuiApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWindow>

namespace {

// Adds to the main window fixture a way to find a function's window by its type alone, since the
// button press hands no pointer back to the test.
class ClearingMenuButtonsTest : public DemoMainWindowTest {
protected:
    // Goes through the application's top-level widgets and returns the first visible one of the
    // wanted type. A hidden window of that type does not count, and null means none is open.
    template <typename Window>
    static Window* Shown()
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<Window*>(window); found && found->isVisible())
                return found;
        return nullptr;
    }
};

TEST_F(ClearingMenuButtonsTest, EnterOnTheFunctionsButtonOpensItsWindow)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure());
    main.show();
    main.windowHandle()->requestActivate();
    // A button takes the keyboard focus only in an active window, so the test waits until the main
    // window has it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == main.windowHandle(); }));
    auto* panel = qobject_cast<TMainMenuPanel*>(main.MenuPanel());
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->SelectNode(4)) << "the group of the current accounts";

    const auto button = [panel](const QString& caption) -> QPushButton* {
        // Buttons count from 1, and the search runs to twice ButtonCount. The first hidden button
        // ends it with null, so a caption standing after a hidden one is not found.
        for (int n = 1; n <= TMainMenuPanel::ButtonCount * 2; ++n) {
            QPushButton* found = panel->Button(n);
            if (found->isHidden())
                return nullptr;
            // The ampersand marking the shortcut letter is part of the button's text and would
            // spoil the comparison.
            if (QString(found->text()).remove(u'&') == caption)
                return found;
        }
        return nullptr;
    };
    const auto openByEnter = [&](const QString& caption) {
        QPushButton* pressed = button(caption);
        EXPECT_NE(pressed, nullptr) << qPrintable(caption);
        if (!pressed)
            return;
        pressed->setFocus();
        QTest::keyClick(pressed, Qt::Key_Return);
    };

    openByEnter(QStringLiteral("Kompenzálás"));
    QPointer<clearing::TKomp> komp = Shown<clearing::TKomp>();
    EXPECT_NE(komp, nullptr) << "KOMP by Enter on its button";
    // Each window is deleted before the next button is tried. The QPointer turns null if the
    // window has already gone, and deleting null does nothing.
    delete komp.data();

    openByEnter(QStringLiteral("Folyószámla kerekítés"));
    QPointer<clearing::TFkerekit> writeOff = Shown<clearing::TFkerekit>();
    EXPECT_NE(writeOff, nullptr) << "FKV111 by Enter on its button";
    delete writeOff.data();

    openByEnter(QStringLiteral("Árfolyam átértékelés"));
    QPointer<clearing::TArfErt> revaluation = Shown<clearing::TArfErt>();
    EXPECT_NE(revaluation, nullptr) << "ARFERT by Enter on its button";
    delete revaluation.data();
    main.close();
}

} // namespace
