// DES02 from the main menu after a login: its code opens the open dialog,
// "&Pardon" there leaves no window, "&Rendben" the runner, and F10 runs the
// list of the demo's workbook into a sheet viewer.
#include "app/designedlists/TfrmDesList.h"
#include "app/designedlists/TfrmDesProp.h"
#include "app/designedlists/TfrmOpenList.h"
#include "app/designedlists/engine/TDM.h"
#include "base/controls/HotKeys.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStdDates.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "tests/app/mainform/DemoLoginFixture.h"
#include "tests/kit/WhenModal.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenuBar>
#include <QPointer>
#include <QTest>

#include <vector>

namespace {

using namespace designedlists;

// Adds to a logged-in demo company what the runner needs: a stored list, a way to find the sheet
// viewer a run opens, and the removal of the windows left behind. The list is stored in the
// company's own tables, so a test has to log in before it calls AddDemoList.
class DesignRunnerMenuTest : public DemoLoginTest {
protected:
    ~DesignRunnerMenuTest() override
    {
        // The windows are gathered before any is deleted, as deleting one may take another with
        // it. A QPointer turns null in that case, and deleting null does nothing.
        std::vector<QPointer<QWidget>> windows;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<TF1Form*>(window) || qobject_cast<TfrmDesList*>(window))
                windows.emplace_back(window);
        for (const QPointer<QWidget>& window : windows)
            delete window.data();
    }
    // The demo's workbook stored as a list of the logged-in company.
    void AddDemoList()
    {
        // Row 6 is added to the seed workbook with a formula whose result is known beforehand, so
        // a test can tell an evaluated list from a copied one.
        TF1Book6 book;
        book.Read(QDir(QStringLiteral(UGYV_DEMO_SEED)).filePath(QStringLiteral("deslist/forgalom.txt")));
        book.SetEntry(6, 1, QStringLiteral("~Összesen"));
        book.SetEntry(6, 2, QStringLiteral("(100+23)"));
        TDM store;
        store.SaveList(book, store.NextListId(), QStringLiteral("Forgalom"));
    }
    // Gives the first visible viewer, or null when a run has opened none; hidden viewers are
    // passed over.
    TF1Form* ShownViewer() const
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* viewer = qobject_cast<TF1Form*>(window); viewer && viewer->isVisible())
                return viewer;
        return nullptr;
    }
};

TEST_F(DesignRunnerMenuTest, TheMenuCodeOpensTheRunnerAndF10RunsTheList)
{
    LoggedIn();
    AddDemoList();
    const size_t shown = boxes_.Boxes().size();
    // The answer to the dialog is set up before Run, since the modal dialog opens inside that call
    // and holds it until it is closed.
    WhenModal<TfrmOpenList>([](TfrmOpenList* dialog) { dialog->BtnPardon->click(); });
    EXPECT_EQ(Run<TfrmDesList>("DES02"), nullptr) << "cancelled at start, no runner";
    EXPECT_EQ(boxes_.Boxes().size(), shown) << "the code ran without a message";

    WhenModal<TfrmOpenList>([](TfrmOpenList* dialog) { dialog->BtnRendben->click(); });
    auto* window = Run<TfrmDesList>("DES02");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Jelentés kiértékelő - Forgalom"));
    // The key is checked as a property of the button and the run is started by a click, so this
    // test needs no hot key hook.
    EXPECT_EQ(window->BtnFeldolg->HotKey(), int(Qt::Key_F10));
    window->BtnFeldolg->click();
    TF1Form* viewer = ShownViewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->F1Book().Entry(1, 1), QStringLiteral("Forgalom"));
    // The cell held "(100+23)" in the stored list; 123 shows that the run evaluated it.
    EXPECT_EQ(viewer->F1Book().Entry(6, 2), QStringLiteral("123"));
}

// The period typed by keys into "Lista tulajdonságai..." of the runner's
// menu, as a user types it: the whole date is taken, the Tab after a full
// date goes to the next field, not past it; an unknown code is refused when
// left for another field, yet Alt+P ("&Pardon") leaves the dialog; F10 then
// runs the list over the period typed.
TEST_F(DesignRunnerMenuTest, ThePeriodTypedIntoThePropertiesByKeysIsTheOneTheListRunsOver)
{
    // Alt+P and F10 are sent as real key presses in this test, so the hook has to be in place
    // before the dialogs open. It is taken out again at the end.
    InstallHotKeyHook();
    LoggedIn();
    AddDemoList();
    WhenModal<TfrmOpenList>([](TfrmOpenList* dialog) { dialog->BtnRendben->click(); });
    auto* window = Run<TfrmDesList>("DES02");
    ASSERT_NE(window, nullptr);
    QAction* properties = nullptr;
    // The menu item is looked up by its shown text, so a changed caption ends the test at the
    // check below.
    for (QAction* action : window->menuBar()->findChildren<QAction*>())
        if (action->text() == QStringLiteral("Lista tulajdonságai..."))
            properties = action;
    ASSERT_NE(properties, nullptr);
    // Keys go to whatever has the focus at that moment, as they would for a user, so a wrong focus
    // move sends the next text into the wrong field. Pending events are handled after each press
    // to let the focus settle.
    auto typed = [](const char* keys) { QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(keys)); };
    auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        QCoreApplication::processEvents();
    };
    // The field is a composite: the focus lies on a widget inside it, not on the field itself.
    auto focusedIn = [](TSuperIO* field) { return field->isAncestorOf(QApplication::focusWidget()); };
    // This is a copy, to be compared with the template after the dialog; a reference would follow
    // any change and prove nothing.
    const TDesignParams before = window->Engine().Template;

    const size_t shown = boxes_.Boxes().size();
    bool pardonLeft = false;
    WhenModal<TfrmDesProp>([&](TfrmDesProp* dialog) {
        QCoreApplication::processEvents();
        TParamFields& fields = dialog->Fields();
        fields.Codes[ckArticle]->setFocus();
        typed("NINCS");
        press(Qt::Key_Tab);
        EXPECT_TRUE(focusedIn(fields.Codes[ckArticle])) << "an unknown article is refused";
        EXPECT_EQ(boxes_.Boxes().size(), shown + 1);
        press(Qt::Key_P, Qt::AltModifier);
        // The result is noted inside the dialog, before the fallback below closes one that is
        // still open. Without that fallback trigger() would not return.
        pardonLeft = !dialog->isVisible();
        if (dialog->isVisible())
            dialog->reject();
    });
    properties->trigger();
    EXPECT_TRUE(pardonLeft) << "Alt+P left the dialog past the unknown code";
    // The single new message is the refusal of the code after Tab; leaving by Alt+P must not check
    // the field again.
    EXPECT_EQ(boxes_.Boxes().size(), shown + 1) << "and said nothing more";
    EXPECT_EQ(window->Engine().Template.DatumTol, before.DatumTol);

    WhenModal<TfrmDesProp>([&](TfrmDesProp* dialog) {
        QCoreApplication::processEvents();
        TParamFields& fields = dialog->Fields();
        // The dialog opens with the focus on the start date, so typing can begin without a click.
        ASSERT_TRUE(focusedIn(fields.From));
        typed("2007.03.01");
        QCoreApplication::processEvents();
        EXPECT_EQ(fields.From->Text(), QStringLiteral("2007.03.01"));
        press(Qt::Key_Tab);
        EXPECT_TRUE(focusedIn(fields.To)) << "the Tab after the full date stays in the next field";
        typed("2007.03.31");
        QCoreApplication::processEvents();
        press(Qt::Key_Tab);
        EXPECT_TRUE(focusedIn(fields.Codes[ckArticle]));
        // F10 accepts the dialog here; the dates read from the template below show that the typed
        // period was taken over.
        press(Qt::Key_F10);
        if (dialog->isVisible())
            dialog->reject();
    });
    properties->trigger();
    const TDesignParams& period = window->Engine().Template;
    // The template holds days as numbers, which are turned back into a packed date and then into
    // text, to be compared in the form they were typed in.
    auto dateText = [](double value) {
        PackedDate date;
        TPrfStdDates::DateToDatum(date, value);
        return TPrfStdDates::DatumToStr(date);
    };
    EXPECT_EQ(dateText(period.DatumTol), QStringLiteral("2007.03.01"));
    EXPECT_EQ(dateText(period.DatumIg), QStringLiteral("2007.03.31"));
    // The count is the same as after the first dialog, so typing and accepting the period raised
    // no message.
    EXPECT_EQ(boxes_.Boxes().size(), shown + 1);
    window->BtnFeldolg->click();
    EXPECT_NE(ShownViewer(), nullptr);
    RemoveHotKeyHook();
}

} // namespace
