/*
 * Sends key presses to a window with four registered fields and one unregistered button, and
 * watches where the focus goes. The fixture installs the stepping on the window with the fields in
 * order, shows it and puts the focus on the first. Return and Down lead forward, Shift with Return
 * and Up lead back, and the ends are joined. Focus changes are awaited with a condition instead of
 * being read at once.
 */
#include "base/controls/FieldStepping.h"

#include "tests/base/controls/WidgetTestKit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Three edits, a drop-down between them and a button that is no field.
class FieldSteppingTest : public WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        window_ = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window_.get());
        first_ = new QLineEdit(window_.get());
        choice_ = new QComboBox(window_.get());
        choice_->addItems({QStringLiteral("0 - Egy"), QStringLiteral("1 - Kettő"), QStringLiteral("2 - Három")});
        second_ = new QLineEdit(window_.get());
        auto* button = new QPushButton(QStringLiteral("&Rendben"), window_.get());
        third_ = new QLineEdit(window_.get());
        // The element type is spelled out because a braced list of different widget pointers has
        // no common type to deduce.
        for (QWidget* widget : std::initializer_list<QWidget*>{first_, choice_, second_, button, third_})
            layout->addWidget(widget);
        // The list gives the stepping order and leaves out the button, although the button stands
        // between second_ and third_ in the layout.
        InstallFieldStepping(window_.get(), {first_, choice_, second_, third_});
        ShowActive(*window_);
        first_->setFocus();
        // Focus is held by a widget of an active window, which may take a moment, so the tests do
        // not start until the first field has it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return first_->hasFocus(); }));
    }

    void TearDown() override
    {
        // The window goes before the base class is torn down and takes its child widgets with it;
        // the raw pointers below are not to be used after this.
        window_.reset();
        WidgetTest::TearDown();
    }

    std::unique_ptr<QWidget> window_;
    QLineEdit* first_ = nullptr;
    QComboBox* choice_ = nullptr;
    QLineEdit* second_ = nullptr;
    QLineEdit* third_ = nullptr;
};

TEST_F(FieldSteppingTest, EnterAndTheArrowsStepThroughTheFieldsOnlyAndWrap)
{
    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QWidget* expected;
    };
    // Each step starts where the previous one ended, so the rows form one path from first_ and
    // their order matters. No arrow is pressed on choice_, which uses the arrows itself.
    const Step steps[] = {
        {Qt::Key_Return, Qt::NoModifier, choice_},
        {Qt::Key_Return, Qt::NoModifier, second_},
        {Qt::Key_Down, Qt::NoModifier, third_},   // the button is passed over
        {Qt::Key_Enter, Qt::KeypadModifier, first_},  // wraps to the first
        {Qt::Key_Up, Qt::NoModifier, third_},     // and back
        {Qt::Key_Return, Qt::ShiftModifier, second_},
        {Qt::Key_Return, Qt::ShiftModifier, choice_},
    };
    for (const Step& step : steps) {
        // The key goes to whichever widget has the focus now, so a failed step also shifts the
        // starting point of those after it; the message names the starting widget and the key.
        QWidget* from = QApplication::focusWidget();
        QTest::keyClick(from, step.key, step.modifiers);
        EXPECT_TRUE(QTest::qWaitFor([&] { return step.expected->hasFocus(); }))
            << "from " << from->metaObject()->className() << " by key " << step.key;
    }
}

TEST_F(FieldSteppingTest, ADropDownKeepsItsArrowsAndADisabledFieldIsPassedOver)
{
    QTest::keyClick(first_, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return choice_->hasFocus(); }));
    // The drop-down starts at its first entry, so Down moves it from index 0 to 1 and the focus
    // stays.
    QTest::keyClick(choice_, Qt::Key_Down);
    EXPECT_EQ(choice_->currentIndex(), 1);
    EXPECT_TRUE(choice_->hasFocus());
    second_->setEnabled(false);
    // Return still steps out of the drop-down. With second_ disabled, the next field able to take
    // the focus is third_.
    QTest::keyClick(choice_, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return third_->hasFocus(); }));
    // Keys the stepping leaves alone reach the field.
    QTest::keyClicks(third_, QStringLiteral("ab"));
    // The cursor stands after "ab", so Shift with Left selects the "b" and changes nothing in the
    // text.
    QTest::keyClick(third_, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(third_->text(), QStringLiteral("ab"));
    EXPECT_EQ(third_->selectedText(), QStringLiteral("b"));
}

} // namespace
