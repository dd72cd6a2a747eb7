// The box windows as the program opens them: PRMA1 from a command file, then
// the "Project" menu's "Tulajdonságok" and "Paraméterek" over the demo
// company's selected box, closed by their object names.
#include "tests/app/startup/ScriptedWindowFixture.h"

#include "app/processes/ProcessTree.h"
#include "app/processes/TPrMD.h"
#include "app/processes/window/TPrM.h"
#include "app/processes/window/TPrmDirector.h"
#include "app/processes/window/TPrmProp.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"

#include <QAction>
#include <QCheckBox>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Drives the program through one path: login, a script command that opens the PrM window, then two
// menu actions that open windows over its current box. The properties window leaves trigger() at
// once, so the test works it afterwards. The conditions window holds trigger() until it closes, so
// its steps are queued beforehand. The stored record is read back only when both are closed.
class BoxWindowsProgramTest : public ScriptedWindowTest {};

TEST_F(BoxWindowsProgramTest, TheProjectMenuOpensBothBoxWindowsOverTheSelectedBox)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    QStringList errors = RunScript(services, {QStringLiteral("formcreate PRMA1")});
    ASSERT_TRUE(errors.isEmpty()) << qPrintable(errors.join(QStringLiteral(" | ")));
    auto* window = qobject_cast<processes::TPrM*>(Shown("PrM"));
    ASSERT_NE(window, nullptr);
    // A copy taken before either window opens; its azon and lezart are what the later checks
    // compare with.
    schema::PROFEJ_Record box{};
    ASSERT_TRUE(window->SelectedBox(box));

    window->Action("MnuDobozTulajdonsag")->trigger();
    auto* prop = window->findChild<processes::TPrmProp*>(QStringLiteral("PrmProp"));
    ASSERT_NE(prop, nullptr);
    EXPECT_TRUE(prop->isVisible());
    EXPECT_EQ(prop->prmazon->GetAsLongint(), box.azon);
    errors = RunScript(services, {QStringLiteral("PrmProp.BtnPardon.click")});
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join(QStringLiteral(" | ")));
    EXPECT_FALSE(prop->isVisible());

    // F10 takes the conditions, and the box files vouchers from then on.
    ASSERT_EQ(box.lezart, 1);
    // Still 0 if the callback finds no window, so the comparison after trigger() also shows that
    // the callback ran.
    int32_t shownBox = 0;
    // Queued before trigger(), because that call returns only once the conditions window has
    // closed; the timer fires in the window's own event loop.
    QTimer::singleShot(0, [&] {
        auto* director = window->findChild<processes::TPrmDirector*>(QStringLiteral("PrmDirector"));
        ASSERT_NE(director, nullptr);
        shownBox = director->Doboz->Text().toInt();
        director->CbAutoiktat->setChecked(true);
        QTest::keyClick(director->CbAutoiktat, Qt::Key_F10);
        // If F10 left the window open, this closes it, so a failing test ends instead of waiting
        // inside trigger().
        if (director->isVisible())
            director->BtnPardon->click();
    });
    window->Action("MnuParameterek")->trigger();
    EXPECT_EQ(shownBox, box.azon);
    schema::PROFEJ_Record stored{};
    // Looks the box up in the table, not in the tree, so the change of lezart from 1 to 0 must
    // have reached the file.
    ASSERT_TRUE(processes::FindProcess(&window->Data().bProFej(), box.azon, stored));
    EXPECT_EQ(stored.lezart, 0);
    window->close();
    main.close();
}

} // namespace
