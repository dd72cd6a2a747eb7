/*
 * Types, pastes, steps and moves the focus in a TllFloatEdit and a TllSpinFloatEdit, and checks
 * the text and value that result. The fixture's edit starts with a range of 0 to 100 and one
 * decimal, and a second line edit beside it takes the focus when a test leaves the first. Typing
 * refuses what cannot stand, while leaving the edit checks the finished text. Message boxes and
 * beeps are read back from boxes_.
 */
#include "base/ll/TllFloatEdit.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"

#include <QClipboard>
#include <QLocale>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

class FloatEditTest : public ::testing::Test {
protected:
    FloatEditTest()
    {
        // The expected texts use a decimal point, so the default locale is set before the edit is
        // made.
        QLocale::setDefault(QLocale::c());
        owner_.resize(300, 100);
        edit_ = new TllFloatEdit(&owner_);
        other_ = new QLineEdit(&owner_);
        other_->move(0, 40);
        owner_.show();
        owner_.activateWindow();
        // Focus changes reach the edits only in an active window, and the tests of leaving and
        // typing depend on them.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&owner_));
        edit_->setFocus();
    }
    // The default locale is global to the process; without this the Hungarian one set in a test
    // would stay for the tests after it.
    ~FloatEditTest() override { QLocale::setDefault(QLocale::system()); }
    // Types into an emptied edit.
    void TypeAfresh(const char* keys)
    {
        edit_->clear();
        QTest::keyClicks(edit_, QString::fromLatin1(keys));
    }
    void LeaveForTheOther()
    {
        // Pending events are run before returning, so that the caller checks the edit after the
        // focus change has settled.
        other_->setFocus();
        QApplication::processEvents();
    }

    QApplication& application_ = TestApplication();
    // Declared ahead of owner_, so it outlives the widgets, which lose the focus once more while
    // they are destroyed.
    TMessageBoxAnswerer boxes_;
    QWidget owner_;
    TllFloatEdit* edit_;
    QLineEdit* other_;
};

TEST_F(FloatEditTest, TypingNeverMakesAnInvalidOrTooLargeNumber)
{
    struct Case {
        int digits;
        const char* keys;
        const char* shown;
    };
    // A key that would break the number is dropped and the rest still count. With one decimal, 101
    // stops at 10 because 101 is above 100, and 100.5 stops at 100. because the point alone does
    // not pass Max. A lone minus or point is completed with zeros.
    for (const Case& c : {Case{1, "101", "10"}, Case{2, "1.234", "1.23"}, Case{0, "5.", "5"}, Case{1, "1x2", "12"},
                          Case{1, "-", "-0"}, Case{1, ".", "0.0"}, Case{1, "99.9", "99.9"}, Case{1, "100.5", "100."}}) {
        edit_->SetDigits(c.digits);
        TypeAfresh(c.keys);
        EXPECT_EQ(edit_->text(), QString::fromLatin1(c.shown)) << c.keys << " with " << c.digits << " decimals";
    }
    TypeAfresh("-");
    EXPECT_EQ(edit_->selectedText(), QStringLiteral("0")) << "the 0 of -0 is selected, so typing replaces it";
}

TEST_F(FloatEditTest, TheValueReadsTheTextWithinTheRange)
{
    struct Case {
        const char* text;
        double value;
    };
    edit_->SetMin(-5);
    // setText() goes round the check on typing, so any text can get in. An empty or barely begun
    // number reads as 0, abc as Min, and a number outside -5 to 100 as the nearer bound: 250 gives
    // 100, -9 gives -5.
    for (const Case& c : {Case{"", 0}, Case{"-", 0}, Case{".", 0}, Case{"E", 0}, Case{"abc", -5}, Case{"12.5", 12.5},
                          Case{"250", 100}, Case{"-9", -5}, Case{"1e1", 10}})
        EXPECT_DOUBLE_EQ((edit_->setText(QString::fromLatin1(c.text)), edit_->Value()), c.value) << c.text;
}

TEST_F(FloatEditTest, AValueOutOfRangeShowsTheMessageAndTakesTheBound)
{
    edit_->ErrorMessage = QStringLiteral("A megengedett tartomány 0 - 100");
    edit_->SetValue(150);
    EXPECT_EQ(edit_->text(), QStringLiteral("100.0"));
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.LastBox().Text, edit_->ErrorMessage);
    // Outside loading a bound that would cross the other raises, and both stay as they were.
    EXPECT_THROW(edit_->SetMin(200), EllFloatEdit);
    EXPECT_THROW(edit_->SetMax(-1), EllFloatEdit);
    EXPECT_EQ(edit_->Min(), 0);
    EXPECT_EQ(edit_->Max(), 100);

    // A form being loaded may give Max before Min: they are put in order.
    edit_->BeginLoading();
    // Until Loaded() runs, crossed bounds raise nothing. It swaps 200 and 50, and 70 then lies
    // within them.
    edit_->SetMin(200);
    edit_->SetMax(50);
    edit_->SetValue(70);
    edit_->Loaded();
    EXPECT_EQ(edit_->Min(), 50);
    EXPECT_EQ(edit_->Max(), 200);
    EXPECT_EQ(edit_->text(), QStringLiteral("70.0"));
}

TEST_F(FloatEditTest, LeavingChecksTheTextAndKeepsTheFocusOnAnError)
{
    edit_->ErrorMessage = QStringLiteral("Hibás érték");
    edit_->SetValue(42);
    // The focus goes away and comes back before the counter is connected, so this round trip is
    // not counted as an exit.
    other_->setFocus();
    edit_->setFocus();
    int exits = 0;
    // The count goes with the test: the fixture's teardown takes the focus
    // away once more.
    QObject counting;
    QObject::connect(edit_, &QLineEdit::editingFinished, &counting, [&] { ++exits; });

    edit_->clear();
    LeaveForTheOther();
    EXPECT_EQ(edit_->text(), QStringLiteral("0.0")) << "an empty text stands for Min";
    EXPECT_EQ(exits, 1);

    edit_->setFocus();
    TypeAfresh("-");
    LeaveForTheOther();
    EXPECT_EQ(edit_->text(), QStringLiteral("0.0")) << "-0 is 0, within a Min of 0";

    edit_->SetMin(10);
    // Set before the focus arrives, because the value the edit has at that moment is the one it
    // restores after an error or on Escape.
    edit_->SetValue(42);
    edit_->setFocus();
    // Typing lets in a 5 although Min is 10, since it may be the start of 50. The lower bound is
    // checked on leaving.
    TypeAfresh("5");
    LeaveForTheOther();
    EXPECT_TRUE(edit_->hasFocus()) << "5 is below Min: the focus stays";
    EXPECT_EQ(edit_->text(), QStringLiteral("42.0")) << "the value of when the focus came";
    EXPECT_EQ(edit_->selectedText(), QStringLiteral("42.0"));
    EXPECT_EQ(exits, 2) << "no exit is reported";
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Hibás érték"));

    TypeAfresh("7");
    QTest::keyClick(edit_, Qt::Key_Escape);
    EXPECT_EQ(edit_->text(), QStringLiteral("42.0")) << "Escape brings back the remembered value";
}

TEST_F(FloatEditTest, EnterIsReportedAndASecondSeparatorKeyTypesTheLocalesOne)
{
    QLocale::setDefault(QLocale(QLocale::Hungarian));
    // A child of owner_ on the stack is destroyed at the end of the test, before owner_, and takes
    // itself off its parent, so it is not deleted twice.
    TllFloatEdit hungarian(&owner_);
    hungarian.show();
    hungarian.setFocus();
    hungarian.SetDigits(2);
    // The Hungarian separator is a comma, so the point typed in 12.5 has to arrive as a comma.
    hungarian.AdditionalDecimalSeparator = u'.';
    int entered = 0;
    hungarian.OnEnterPress = [&](TllCustomFloatEdit*) { ++entered; };
    hungarian.clear();
    QTest::keyClicks(&hungarian, QStringLiteral("12.5"));
    EXPECT_EQ(hungarian.text(), QStringLiteral("12,5"));
    EXPECT_DOUBLE_EQ(hungarian.Value(), 12.5);
    QTest::keyClick(&hungarian, Qt::Key_Return);
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(hungarian.text(), QStringLiteral("12,5")) << "Enter types nothing";
}

TEST_F(FloatEditTest, APasteThatIsNoNumberIsTakenBackAndOneAboveMaxBecomesMax)
{
    edit_->setText(QStringLiteral("12"));
    QApplication::clipboard()->setText(QStringLiteral("abc"));
    edit_->selectAll();
    // The refused paste gives back both the old text and its selection.
    edit_->Paste();
    EXPECT_EQ(edit_->text(), QStringLiteral("12"));
    EXPECT_EQ(edit_->selectedText(), QStringLiteral("12"));
    // Typing would refuse the third digit of 500; a paste is accepted as a number and lowered to
    // Max.
    QApplication::clipboard()->setText(QStringLiteral("500"));
    edit_->selectAll();
    edit_->Paste();
    EXPECT_EQ(edit_->text(), QStringLiteral("100.0"));
}

TEST_F(FloatEditTest, TheSpinEditStepsByButtonsAndArrowsWithinTheRange)
{
    TllSpinFloatEdit spin(&owner_);
    spin.show();
    spin.setFocus();
    // From 50 the steps of 30 give 80, then 110 cut to 100, then 70 counted from the cut value.
    spin.Increment = 30;
    spin.SetValue(50);
    spin.UpButton()->click();
    EXPECT_EQ(spin.text(), QStringLiteral("80.0"));
    QTest::keyClick(&spin, Qt::Key_Up);
    EXPECT_EQ(spin.text(), QStringLiteral("100.0")) << "clamped by Max";
    QTest::keyClick(&spin, Qt::Key_Down);
    EXPECT_EQ(spin.text(), QStringLiteral("70.0"));

    spin.EditorEnabled = false;
    QTest::keyClicks(&spin, QStringLiteral("5"));
    QTest::keyClick(&spin, Qt::Key_Down);
    EXPECT_EQ(spin.text(), QStringLiteral("70.0")) << "neither typing nor arrows without the editor";
    spin.DownButton()->click();
    EXPECT_EQ(spin.text(), QStringLiteral("40.0")) << "the buttons still step";

    int computed = 0;
    // Once this handler is set, a step calls it instead of changing the value; up tells the
    // direction.
    spin.OnComputedIncrement = [&](TllSpinFloatEdit*, bool up) { computed += up ? 1 : -1; };
    spin.UpButton()->click();
    EXPECT_EQ(computed, 1);
    EXPECT_EQ(spin.text(), QStringLiteral("40.0")) << "the value is left to the handler";

    // The step is refused before the handler is asked: computed stays 1, where a step down would
    // have made it 0.
    spin.setReadOnly(true);
    spin.DownButton()->click();
    EXPECT_EQ(boxes_.Beeps(), 1) << "a read-only edit beeps";
    EXPECT_EQ(computed, 1);
}

} // namespace
