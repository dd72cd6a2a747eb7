/*
 * Types keys into fields of small windows and counts the clicks on their buttons, to pin down how
 * hot keys, Alt letters and the F12 combinations are routed. Most tests build a ButtonWindow or
 * two, make one active with ShowActive, focus a field and send the key there, never to the button
 * itself, so a click shows that the key was routed. A QSignalSpy keeps counting within a test, so
 * the expected counts are running totals. The slot table and the manager hook outlive a single
 * window, so tests that touch them measure against the state they found or clear the hook.
 */
#include "base/controls/HotKeys.h"
#include "base/controls/ResourceBitmaps.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/controls/TfrmFormInfo.h"
#include "tests/base/controls/WidgetTestKit.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QVBoxLayout>

#include <functional>
#include <memory>

namespace {

// Make is a factory and not a ready button, because the button must be built with the window of
// the current pass as its parent. Caption is UTF-8 text in which & marks the Alt letter.
struct StandardButton {
    const char* Name;
    std::function<TXButton*(QWidget*)> Make;
    const char* Caption;
    Qt::Key Key;
};

// F6 and F10 each stand here twice (TBtnLista and TBtnKeres, TBtnRendben and TBtnFeldolg), so each
// button is tried in a window of its own, where the key has just one taker.
const StandardButton StandardButtons[] = {
    {"TBtnUj", [](QWidget* p) { return new TBtnUj(p); }, "&Uj", Qt::Key_F1},
    {"TBtnModos", [](QWidget* p) { return new TBtnModos(p); }, "&Módosít", Qt::Key_F2},
    {"TBtnLista", [](QWidget* p) { return new TBtnLista(p); }, "&Lista", Qt::Key_F6},
    {"TBtnPardon", [](QWidget* p) { return new TBtnPardon(p); }, "&Pardon", Qt::Key_Escape},
    {"TBtnRendben", [](QWidget* p) { return new TBtnRendben(p); }, "&Rendben", Qt::Key_F10},
    {"TBtnKeres", [](QWidget* p) { return new TBtnKeres(p); }, "&Keres", Qt::Key_F6},
    {"TBtnTorol", [](QWidget* p) { return new TBtnTorol(p); }, "&Törlés", Qt::Key_F3},
    {"TBtnFeldolg", [](QWidget* p) { return new TBtnFeldolg(p); }, "&Feldolgozás", Qt::Key_F10},
};

// The pictures the windows put on their buttons are drawn, never blank.
class ResourceBitmapTest : public WidgetTest {};

TEST_F(ResourceBitmapTest, EveryButtonPictureOfTheWindowsIsDrawn)
{
    for (const char* name : {"BTNPLUSZ", "BTNMINUSZ", "BTNNYILFEL", "BTNNYILLE", "BTNRENDBEN", "BTNLEGORDUL", "BTNPPP"}) {
        EXPECT_TRUE(HasResourceBitmap(QString::fromLatin1(name))) << name;
        EXPECT_FALSE(ResourceBitmap(QString::fromLatin1(name)).isNull()) << name;
    }
}

// A window with a data-entry control, a plain edit and one button.
struct ButtonWindow : QWidget {
    // Takes the factory so that the button is created as a child of this window. Qt then deletes
    // it together with the layout and the two fields when the window goes out of scope.
    explicit ButtonWindow(const std::function<TXButton*(QWidget*)>& make)
    {
        auto* layout = new QVBoxLayout(this);
        io = new TSuperIO(this);
        io->SetEditEnabled(true);
        edit = new QLineEdit(this);
        button = make(this);
        layout->addWidget(io);
        layout->addWidget(edit);
        layout->addWidget(button);
    }
    TSuperIO* io;
    QLineEdit* edit;
    TXButton* button;
};

class HotKeyTest : public WidgetTest {
protected:
    // The base SetUp comes first because it provides the QApplication. The hook is requested again
    // for each test, so InstallHotKeyHook runs many times in one program.
    void SetUp() override
    {
        WidgetTest::SetUp();
        InstallHotKeyHook();
    }
};

TEST_F(HotKeyTest, EachStandardButtonAnswersItsKeyFromAnyControlOfTheActiveWindowOnly)
{
    for (const StandardButton& standard : StandardButtons) {
        ButtonWindow window(standard.Make);
        // The second window carries a plain TXButton on which no hot key is set, so a click
        // counted while it is active could come only from the first window's button.
        ButtonWindow other([](QWidget* p) { return new TXButton(p); });
        EXPECT_EQ(window.button->text(), QString::fromUtf8(standard.Caption)) << standard.Name;
        EXPECT_EQ(window.button->HotKey(), standard.Key) << standard.Name;
        EXPECT_FALSE(window.button->icon().isNull()) << standard.Name;
        EXPECT_EQ(window.button->height(), 25);
        QSignalSpy clicked(window.button, &QPushButton::clicked);
        ShowActive(window);
        // The inner edit of the data-entry control and a plain QLineEdit are both tried, since the
        // key has to work from either kind of field. The focus is set anew on each pass because a
        // click by hot key moves it to the button.
        for (QWidget* from : {static_cast<QWidget*>(window.io->Edit()), static_cast<QWidget*>(window.edit)}) {
            from->setFocus();
            QTest::keyClick(from, standard.Key);
        }
        EXPECT_EQ(clicked.count(), 2) << standard.Name;
        ShowActive(other);
        other.edit->setFocus();
        QTest::keyClick(other.edit, standard.Key);
        // Still 2, one for each field above: the first window remains on screen, but its key must
        // not work while another window is active.
        EXPECT_EQ(clicked.count(), 2) << standard.Name;
    }
}

TEST_F(HotKeyTest, DisabledOrHiddenButtonIgnoresItsKey)
{
    ButtonWindow window([](QWidget* p) { return new TBtnRendben(p); });
    QSignalSpy clicked(window.button, &QPushButton::clicked);
    ShowActive(window);
    window.button->setEnabled(false);
    window.edit->setFocus();
    QTest::keyClick(window.edit, Qt::Key_F10);
    // Enabling the button before hiding it separates the two cases: the first F10 meets a visible
    // but disabled button, the second an enabled but hidden one.
    window.button->setEnabled(true);
    window.button->hide();
    window.edit->setFocus();
    QTest::keyClick(window.edit, Qt::Key_F10);
    EXPECT_EQ(clicked.count(), 0);
    // An ignored key must leave the focus alone too, not just skip the click.
    EXPECT_TRUE(window.edit->hasFocus());
}

TEST_F(HotKeyTest, OnTwoWindowsTheActiveOnesButtonClicks)
{
    // Both windows own an F10 button, so the key alone cannot tell them apart; which window is
    // active has to decide.
    ButtonWindow first([](QWidget* p) { return new TBtnRendben(p); });
    ButtonWindow second([](QWidget* p) { return new TBtnRendben(p); });
    QSignalSpy firstClicks(first.button, &QPushButton::clicked);
    QSignalSpy secondClicks(second.button, &QPushButton::clicked);
    ShowActive(first);
    ShowActive(second);
    second.edit->setFocus();
    QTest::keyClick(second.edit, Qt::Key_F10);
    EXPECT_EQ(firstClicks.count(), 0);
    EXPECT_EQ(secondClicks.count(), 1);
}

// Without a window manager the X server hands keys to the window under the
// pointer, which Qt may not hold active after a dialog has closed: the key is
// that window's, and an accelerator must not be typed into its field.
TEST_F(HotKeyTest, AKeyDeliveredToAWindowQtDoesNotHoldActiveClicksThatWindowsButton)
{
    ButtonWindow typedInto([](QWidget* p) { return new TBtnRendben(p); });
    ButtonWindow active([](QWidget* p) { return new TBtnRendben(p); });
    QSignalSpy typedIntoClicks(typedInto.button, &QPushButton::clicked);
    QSignalSpy activeClicks(active.button, &QPushButton::clicked);
    ShowActive(typedInto);
    typedInto.edit->setFocus();
    ShowActive(active);
    // These two are ASSERTs because the rest proves nothing without them: the window typed into
    // must not be the active one, yet must still remember its edit as its own focus widget.
    ASSERT_NE(QApplication::activeWindow(), &typedInto);
    ASSERT_EQ(typedInto.focusWidget(), typedInto.edit);
    // R is the letter marked in "&Rendben". Had the key gone on to the field, the last check would
    // find text there.
    QTest::keyClick(typedInto.edit, Qt::Key_R, Qt::AltModifier);
    EXPECT_EQ(typedIntoClicks.count(), 1);
    EXPECT_EQ(activeClicks.count(), 0);
    EXPECT_TRUE(typedInto.edit->text().isEmpty());
}

TEST_F(HotKeyTest, RepeatsCtrlStateAndAltLetter)
{
    ButtonWindow window([](QWidget* p) { return new TXButton(p); });
    window.button->setText("&Bevallás");
    window.button->SetHotKey(Qt::Key_F8, Qt::ControlModifier);
    QSignalSpy clicked(window.button, &QPushButton::clicked);
    ShowActive(window);
    window.edit->setFocus();
    // Modifiers must match exactly. With Ctrl+F8 set, plain F8 has too few and Ctrl+Shift+F8 too
    // many, so neither clicks.
    QTest::keyClick(window.edit, Qt::Key_F8);
    window.edit->setFocus();
    QTest::keyClick(window.edit, Qt::Key_F8, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(clicked.count(), 0);
    window.edit->setFocus();
    QTest::keyClick(window.edit, Qt::Key_F8, Qt::ControlModifier);
    EXPECT_EQ(clicked.count(), 1);
    // Held down: the repeats reach the button, which has the focus now.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_F8, Qt::ControlModifier, QString(), true);
    // The last constructor argument marks the event as an auto-repeat. Two of them leave the count
    // at 1, so holding the key down does not click again.
    QApplication::sendEvent(window.button, &repeat);
    QApplication::sendEvent(window.button, &repeat);
    EXPECT_EQ(clicked.count(), 1);
    window.edit->setFocus();
    // The Alt letter comes from the caption "&Bevallás" and works beside the hot key that was set,
    // which raises the total to 2.
    QTest::keyClick(window.edit, Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(clicked.count(), 2);
}

// Qt's codes of function keys lie above the 16-bit range; cut to 16 bits,
// Alt+F1 (0x01000030) would be the letter "0".
TEST_F(HotKeyTest, AFunctionKeyWithAltIsNoAcceleratorLetter)
{
    ButtonWindow window([](QWidget* p) { return new TXButton(p); });
    window.button->setText("&0. lap");
    window.button->SetHotKey(Qt::Key_F9);
    QSignalSpy clicked(window.button, &QPushButton::clicked);
    ShowActive(window);
    window.edit->setFocus();
    // Alt+0 has to click first: it shows that the letter is live, so the unchanged count after
    // Alt+F1 means that F1 was told apart from "0".
    QTest::keyClick(window.edit, Qt::Key_0, Qt::AltModifier);
    EXPECT_EQ(clicked.count(), 1);
    window.edit->setFocus();
    QTest::keyClick(window.edit, Qt::Key_F1, Qt::AltModifier);
    // A key QTest cannot type, sent as the platform would.
    QKeyEvent unknown(QEvent::KeyPress, Qt::Key_unknown, Qt::AltModifier);
    QApplication::sendEvent(window.edit, &unknown);
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(QApplication::activeWindow(), &window);
}

TEST_F(HotKeyTest, ARefusingFieldKeepsTheFocusAndTheButtonIsNotClicked)
{
    ButtonWindow window([](QWidget* p) { return new TBtnRendben(p); });
    // Returning false from OnExit refuses to let the focus go. The hot key therefore has to move
    // the focus before it clicks, and give up when the field keeps it.
    window.io->OnExit = [](TCustomSuperIO*) { return false; };
    QSignalSpy clicked(window.button, &QPushButton::clicked);
    ShowActive(window);
    window.io->setFocus();
    QTest::keyClick(window.io->Edit(), Qt::Key_F10);
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_TRUE(window.io->Edit()->hasFocus());
}

// A stand-in for the editing grid: counts the editor openings.
struct EditingGrid : QLineEdit, TGridEditorOpener {
    using QLineEdit::QLineEdit;
    void OpenGridEditor() override { ++opened; }
    int opened = 0;
};

TEST_F(HotKeyTest, F2OnAnEditingGridOpensItsEditorAndStillClicksTheModifyButton)
{
    ButtonWindow window([](QWidget* p) { return new TBtnModos(p); });
    // The grid is a child of the window, which deletes it; it must sit in the same window as the
    // button for one F2 to reach both.
    auto* grid = new EditingGrid(&window);
    window.layout()->addWidget(grid);
    QSignalSpy clicked(window.button, &QPushButton::clicked);
    ShowActive(window);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_F2);
    EXPECT_EQ(grid->opened, 1);
    EXPECT_EQ(clicked.count(), 1);
    window.edit->setFocus();
    QTest::keyClick(window.edit, Qt::Key_F2);
    // The count of openings stays at 1 because the focus is now in the plain edit, although the
    // grid is still in the window.
    EXPECT_EQ(grid->opened, 1) << "only the focused grid opens its editor";
}

TEST_F(HotKeyTest, AFullTableRefusesTheNextButtonAndClosingFreesSlots)
{
    // Other buttons may already hold slots, so the loop starts from the current count: with 3
    // taken it adds MaxHotKeys - 3 buttons and fills the table exactly.
    const int used = UsedHotKeySlots();
    std::vector<std::unique_ptr<TXButton>> buttons;
    for (int i = used; i < MaxHotKeys; ++i) {
        buttons.push_back(std::make_unique<TXButton>());
        buttons.back()->SetHotKey(Qt::Key_F5);
    }
    // No message may appear while the last free slot is being taken; the error belongs to the
    // button after it.
    EXPECT_TRUE(Boxes().Boxes().empty());
    TXButton extra;
    extra.SetHotKey(Qt::Key_F5);
    ASSERT_EQ(Boxes().Boxes().size(), 1u);
    EXPECT_EQ(Boxes().LastBox().Text, "MaxHotkey error");
    // Destroying the buttons gives their slots back. The extra button is still alive here but was
    // refused a slot, so the count returns exactly to the starting value.
    buttons.clear();
    EXPECT_EQ(UsedHotKeySlots(), used);
}

TEST_F(HotKeyTest, F12RunsTheManagerHookAndShiftCtrlF12OpensTheInspector)
{
    int shown = 0;
    SetManagerWindowHook([&] { ++shown; });
    ButtonWindow window([](QWidget* p) { return new TBtnUj(p); });
    window.setObjectName("TfrmProba");
    window.setWindowTitle("Próba ablak");
    ShowActive(window);
    window.edit->setFocus();
    QTest::keyClick(window.edit, Qt::Key_F12);
    window.edit->setFocus();
    QTest::keyClick(window.edit, Qt::Key_F12, Qt::ControlModifier);
    // Plain F12 and Ctrl+F12 both run the hook, one call each.
    EXPECT_EQ(shown, 2);
    window.edit->setFocus();
    QTest::keyClick(window.edit, Qt::Key_F12, Qt::ShiftModifier | Qt::ControlModifier);
    // The inspector is looked up among the window's children, so it has to be created with the
    // inspected window as its parent.
    auto* inspector = window.findChild<TfrmFormInfo*>();
    ASSERT_NE(inspector, nullptr);
    EXPECT_EQ(inspector->FormName->text(), "TfrmProba");
    EXPECT_EQ(inspector->FormCaption->text(), "Próba ablak");
    // The hook holds a reference to the local variable shown, so it must not be called once this
    // test has ended.
    SetManagerWindowHook(nullptr);
    // Deleting a child removes it from its parent's list, so the window does not delete it a
    // second time.
    delete inspector;
}

}  // namespace
