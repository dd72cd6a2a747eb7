/*
 * Drives data-entry fields the way a user does, by focus changes and single keys, and checks their
 * text, the focus, the beeps and the message boxes. The fixture builds a fresh window for each
 * test; its Type helper enters a field, sends the keys and returns the value. A full field moves
 * the focus on only after the typing is over, so tests call Flush before they ask where the focus
 * went. An answer to a message box is queued before the step that opens the box. Where the focus
 * should land follows from the order in which the window creates its fields.
 */
#include "base/controls/TSuperIO.h"
#include "base/core/CodePage.h"
#include "base/core/DisplayLocale.h"
#include "base/core/Exceptions.h"
#include "tests/base/controls/WidgetTestKit.h"
#include "tests/kit/WindowSystemKeys.h"

#include <QSignalSpy>
#include <QSpinBox>
#include <QVBoxLayout>

#include <functional>
#include <map>

namespace {

// A window with one data-entry control of each type letter, in this tab order.
class SuperIOWindow : public QWidget {
public:
    // The order of creation is the tab order: b, w, i, l, o, d, n, h, y, s, c and then the choice
    // field, from where it wraps to b. Many tests name the neighbour they expect, so moving or
    // adding a letter changes their results.
    SuperIOWindow()
    {
        auto* layout = new QVBoxLayout(this);
        for (QChar letter : QStringLiteral("bwilodnhysc")) {
            auto* io = new TSuperIO(this);
            io->setObjectName(QStringLiteral("io_") + letter);
            io->SetEditEnabled(true);
            io->SetCaptionEnabled(true);
            io->SetCaption(QStringLiteral("Mező ") + letter + u':');
            io->SetValueType(letter);
            io->resize(io->width(), 22);
            // With year and century open to change, a date can be typed from its first digit. The
            // test of dates typed over another one switches both for each case.
            if (letter == u'y') {
                io->SetDateYearEnabled(true);
                io->SetDateCenturyEnabled(true);
            }
            layout->addWidget(io);
            fields[letter] = io;
        }
        fields[u'c']->CodeArea = true;
        choice = new TSuperIO(this);
        choice->setObjectName("Partner");
        choice->SetEditEnabled(true);
        choice->SetDropDownEnabled(true);
        // The part before the dash is the code and the part after it the description, which is
        // what lets C03 alone find Harmadik.
        choice->SetItems({"A01 - Első", "B02 - Második", "C03 - Harmadik"});
        layout->addWidget(choice);
    }
    // Throws for a letter that is not in the map, as y is once a test has deleted that field.
    TSuperIO* Io(char letter) { return fields.at(QChar(letter)); }

    std::map<QChar, TSuperIO*> fields;
    TSuperIO* choice;
};

// Counts the events of one kind a widget gets.
class TEventCounter : public QObject {
public:
    // Keeps a reference to the caller's number, which must live as long as the filter is
    // installed.
    TEventCounter(QEvent::Type type, int& count) : type_(type), count_(count) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == type_)
            ++count_;
        // Lets the event through, so that counting does not change how the widget behaves.
        return false;
    }

private:
    QEvent::Type type_;
    int& count_;
};

class SuperIOTest : public WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        window = std::make_unique<SuperIOWindow>();
        ShowActive(*window);
    }
    void TearDown() override
    {
        // Taken down in the reverse order of SetUp: the fields go before the base class ends its
        // own part.
        window.reset();
        WidgetTest::TearDown();
    }

    // Focuses the field, types the keys and returns its text.
    QString Type(char letter, const QString& keys)
    {
        TSuperIO* io = window->Io(letter);
        // Entering the field does not empty it here; a test that needs it empty clears it first.
        // The result is the field's value, which for a number can differ from what is shown, and
        // nothing is flushed, so a full field may still have the focus on return.
        io->setFocus(Qt::TabFocusReason);
        TypeKeys(io->Edit(), keys);
        return io->Text();
    }
    QWidget* Focused() const { return QApplication::focusWidget(); }
    // The focus sits in the edit inside the control, hence the ancestor test. It is false for a
    // control that holds the focus itself and when no widget has it.
    bool HasFocus(TSuperIO* io) const { return io->isAncestorOf(Focused()); }

    std::unique_ptr<SuperIOWindow> window;
};

TEST_F(SuperIOTest, EachKindTakesOnlyItsCharacters)
{
    // Each character dropped costs one beep: "1a2-3" in the b field loses the a and the minus,
    // leaving 123 and two beeps. Characters are judged one by one and not as a number, so d takes
    // "1,5.-" and drops just the x.
    struct Case { char Letter; const char* Keys; const char* Text; int Beeps; };
    const Case cases[] = {
        {'b', "1a2-3", "123", 2}, {'w', "4 5.6", "456", 2}, {'i', "-1x2", "-12", 1}, {'l', "7,8", "78", 1},
        {'o', "-9", "-9", 0}, {'d', "1,5.-x", "1,5.-", 1}, {'n', "2.5", "2.5", 0}, {'s', "Árvíz 1'", "Árvíz 1'", 0},
    };
    for (const Case& c : cases) {
        // The count runs on through the cases, so each one is measured from where it began.
        const int beeps = Boxes().Beeps();
        EXPECT_EQ(Type(c.Letter, QString::fromUtf8(c.Keys)), QString::fromUtf8(c.Text)) << c.Letter;
        EXPECT_EQ(Boxes().Beeps() - beeps, c.Beeps) << c.Letter;
    }
}

TEST_F(SuperIOTest, DateAndTimeAreTypedIntoTheirMasks)
{
    // The digits alone are typed; the dots and the colon come from the mask.
    EXPECT_EQ(Type('y', "20230215"), "2023.02.15");
    EXPECT_EQ(window->Io('y')->GetDate().Month, 2);
    EXPECT_EQ(Type('h', "0930"), "09:30");
    EXPECT_EQ(window->Io('h')->GetHour(), 9);
    EXPECT_EQ(window->Io('h')->GetMinute(), 30);
}

// A whole date typed over the one shown is that date, whichever of its digits
// the field lets the user change one by one, with or without the dots; a
// shorter run fills from the first digit the field lets change.
TEST_F(SuperIOTest, ADateTypedOverTheShownOneIsThatDate)
{
    // Each case starts from 2025.06.18. With century and year both closed, "0304" goes into month
    // and day and gives 2025.03.04, but "2027" is taken as a year and keeps 06.18. MovedOn tells
    // whether the typing completed the date: eight digits do, a year alone does not.
    struct Case { bool Century; bool Year; const char* Typed; const char* Text; bool MovedOn; };
    const Case cases[] = {
        {false, false, "20260101", "2026.01.01", true},   {false, false, "2026.01.01", "2026.01.01", true},
        {false, false, "0304", "2025.03.04", true},       {false, false, "19991231", "1999.12.31", true},
        {false, false, "2027", "2027.06.18", false},      {false, true, "260101", "2026.01.01", true},
        {false, true, "20260101", "2026.01.01", true},    {false, true, "26.01.01", "2026.01.01", true},
        {true, true, "20260101", "2026.01.01", true},     {true, true, "2026.01.01", "2026.01.01", true},
        {true, true, "1998", "1998.06.18", false},
    };
    TSuperIO* date = window->Io('y');
    for (const Case& c : cases) {
        date->SetDateCenturyEnabled(c.Century);
        date->SetDateYearEnabled(c.Year);
        date->SetDate(PackedDate{20, 25, 6, 18});
        // Leaves the date before it is typed, so each case enters the field anew.
        window->Io('h')->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(Type('y', QString::fromLatin1(c.Typed)), QString::fromLatin1(c.Text)) << c.Typed;
        Flush();
        EXPECT_EQ(HasFocus(date), !c.MovedOn) << c.Typed;
        // Leaving runs the field's check once more, and it must not alter the date just typed.
        window->Io('h')->setFocus(Qt::TabFocusReason);
        Flush();
        EXPECT_EQ(date->Text(), QString::fromLatin1(c.Text)) << c.Typed << " once left";
    }
}

TEST_F(SuperIOTest, LeavingADateClampsMonthAndDayAndKeepsTheFocus)
{
    // The month is held to 12 and the day to the length of its month: 30 February becomes 28 in
    // 2023 and 29 in the leap year 2024, month 13 becomes 12 with its day 05 kept, and 31 April
    // becomes 30.
    struct Case { const char* Typed; const char* Clamped; };
    const Case cases[] = {{"20230230", "2023.02.28"}, {"20240230", "2024.02.29"}, {"20231305", "2023.12.05"},
                          {"20230431", "2023.04.30"}};
    for (const Case& c : cases) {
        TSuperIO* date = window->Io('y');
        Type('y', c.Typed);
        // Taken after the typing, so the one beep counted is that of the refused exit. Enter
        // follows without a flush, which makes it the key that tries to leave and not the full
        // field itself.
        const int beeps = Boxes().Beeps();
        QTest::keyClick(date->Edit(), Qt::Key_Return);
        EXPECT_EQ(date->Text(), c.Clamped);
        EXPECT_EQ(Boxes().Beeps(), beeps + 1);
        EXPECT_TRUE(HasFocus(date)) << c.Typed;
        // Lets the move still due from the full date run out before the next date is typed.
        Flush();
    }
}

TEST_F(SuperIOTest, AValidOrBlankDateLeavesWithoutComplaint)
{
    TSuperIO* date = window->Io('y');
    Type('y', "20240229");
    Flush();
    EXPECT_TRUE(HasFocus(window->Io('s')));
    // Blank is a valid state of a date field, unlike a half-filled one: Enter leaves it with
    // neither a beep nor a box.
    date->Edit()->clear();
    date->setFocus();
    QTest::keyClick(date->Edit(), Qt::Key_Return);
    EXPECT_TRUE(HasFocus(window->Io('s')));
    EXPECT_EQ(Boxes().Beeps(), 0);
}

TEST_F(SuperIOTest, TimeOutOfRangeIsRefused)
{
    TSuperIO* time = window->Io('h');
    Type('h', "2400");
    Flush();  // the full field moves on by itself, and is refused
    EXPECT_TRUE(HasFocus(time));
    EXPECT_EQ(Boxes().Beeps(), 1);
    // The last minute of the day passes, and the field moves on to the date after it.
    Type('h', "2359");
    Flush();
    EXPECT_TRUE(HasFocus(window->Io('y')));
}

TEST_F(SuperIOTest, AHalfTypedMaskIsRefusedWithTheSystemText)
{
    TSuperIO* date = window->Io('y');
    // Queued beforehand because the box opens inside the setFocus call below. That call stands for
    // a click on another field, which must be refused just as a key would be.
    Boxes().Answer(mrOk);
    Type('y', "2023");
    window->Io('b')->setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(HasFocus(date));
    ASSERT_EQ(Boxes().Boxes().size(), 1u);
    EXPECT_EQ(Boxes().LastBox().Text, "Érvénytelen adat!");
}

TEST_F(SuperIOTest, CodeFieldDropsAccentsAndRefusesAnApostrophe)
{
    TSuperIO* code = window->Io('c');
    Type('c', "Árvíztűrő");
    QTest::keyClick(code->Edit(), Qt::Key_Return);
    // The accents are gone once Enter has left the field: á and í become a and i, ű and ő become u
    // and o. The field is accepted in that form and the focus goes to the next control.
    EXPECT_EQ(code->Text(), "Arvizturo");
    EXPECT_TRUE(HasFocus(window->choice));

    Boxes().Answer(mrOk);
    code->Edit()->clear();
    Type('c', "AB'C");
    QTest::keyClick(code->Edit(), Qt::Key_Return);
    EXPECT_TRUE(HasFocus(code));
    ASSERT_FALSE(Boxes().Boxes().empty());
    EXPECT_EQ(Boxes().LastBox().Text, "A kód mezőben nem használható karakter szerepel!");
}

TEST_F(SuperIOTest, TheFieldTheFocusWasGoingToNeverSeesItWhenRefused)
{
    TSuperIO* time = window->Io('h');
    TSuperIO* target = window->Io('b');
    int entered = 0;
    // The exit check of the field being left has to be settled before the target hears of the
    // focus; otherwise its handler would run for a move that is taken back. Hour 25 makes the
    // check fail.
    target->OnEnter = [&](TCustomSuperIO*) { ++entered; return true; };
    Type('h', "2500");
    target->setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(HasFocus(time));
    EXPECT_EQ(entered, 0);
}

TEST_F(SuperIOTest, EnterDownAndUpMoveWithWrap)
{
    TSuperIO* first = window->Io('b');
    first->setFocus();
    QTest::keyClick(first->Edit(), Qt::Key_Return);
    EXPECT_TRUE(HasFocus(window->Io('w')));
    QTest::keyClick(window->Io('w')->Edit(), Qt::Key_Down);
    EXPECT_TRUE(HasFocus(window->Io('i')));
    // Shift turns Enter round, from i back to w.
    QTest::keyClick(window->Io('i')->Edit(), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_TRUE(HasFocus(window->Io('w')));
    first->setFocus();
    // Up from the first field goes to the last control of the window, and Enter from there returns
    // to the first.
    QTest::keyClick(first->Edit(), Qt::Key_Up);
    EXPECT_TRUE(HasFocus(window->choice));
    QTest::keyClick(window->choice->Edit(), Qt::Key_Return);
    EXPECT_TRUE(HasFocus(first));
}

TEST_F(SuperIOTest, NextControlAndCtrlEnterCopy)
{
    TSuperIO* first = window->Io('b');
    // NextControl takes precedence over the tab order, so Enter goes to n and not to w. Setting it
    // back to null restores the order.
    first->NextControl = window->Io('n');
    Type('b', "42");
    QTest::keyClick(first->Edit(), Qt::Key_Return);
    EXPECT_TRUE(HasFocus(window->Io('n')));
    first->NextControl = nullptr;
    Type('b', "7");
    // Ctrl+Enter moves on like Enter and also hands the value to the field it reaches.
    QTest::keyClick(first->Edit(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(HasFocus(window->Io('w')));
    EXPECT_EQ(window->Io('w')->Text(), window->Io('b')->Text());
}

TEST_F(SuperIOTest, AFullFieldMovesOnByItself)
{
    TSuperIO* text = window->Io('s');
    // The limit decides when the text is full: "ab" stays, the third letter moves on. A date needs
    // no limit, since its mask is full at the eighth digit, so the seven typed first leave the
    // focus where it is.
    text->SetMaxLength(3);
    Type('s', "ab");
    Flush();
    EXPECT_TRUE(HasFocus(text));
    TypeKeys(text->Edit(), "c");
    Flush();
    EXPECT_TRUE(HasFocus(window->Io('c')));
    Type('y', "2023011");
    Flush();
    EXPECT_TRUE(HasFocus(window->Io('y')));
    TypeKeys(window->Io('y')->Edit(), "5");
    Flush();
    EXPECT_TRUE(HasFocus(text));
}

// The key that ends the typing of a full field finds the focus moved on by
// the field already: Tab and Enter stay in the field reached (a Tab after a
// full date skipped a field); a key typed first, or Shift+Tab, acts as ever.
TEST_F(SuperIOTest, TheKeyEndingAFullFieldStaysInTheFieldItReached)
{
    // Each case fills the time field, which moves on to y before the key under test comes. Tab and
    // Enter then stay in y, Shift+Tab still goes back to h, and an arrow key pressed first makes
    // the next Tab an ordinary one that reaches s. KeyFirst 0 means no such key.
    struct Case { const char* Name; int KeyFirst; Qt::Key Key; Qt::KeyboardModifiers Modifiers; char Lands; };
    const Case cases[] = {
        {"Tab", 0, Qt::Key_Tab, Qt::NoModifier, 'y'},
        {"Enter", 0, Qt::Key_Return, Qt::NoModifier, 'y'},
        {"Shift+Tab", 0, Qt::Key_Backtab, Qt::ShiftModifier, 'h'},
        {"Tab after an arrow key", Qt::Key_Right, Qt::Key_Tab, Qt::NoModifier, 's'},
    };
    for (const Case& c : cases) {
        // The case before left 09:30 here, and the field has to be filled by typing again for the
        // move to happen.
        window->Io('h')->SetText(QString());
        Type('h', "0930");
        Flush();
        ASSERT_TRUE(HasFocus(window->Io('y'))) << c.Name << ": the full time moved on by itself";
        if (c.KeyFirst != 0)
            QTest::keyClick(Focused(), Qt::Key(c.KeyFirst));
        QTest::keyClick(Focused(), c.Key, c.Modifiers);
        Flush();
        EXPECT_TRUE(HasFocus(window->Io(c.Lands))) << c.Name;
    }
    window->Io('h')->SetText(QString());
    Type('h', "0930");
    Flush();
    // The first Tab is swallowed in y and the second moves on to s.
    QTest::keyClick(Focused(), Qt::Key_Tab);
    QTest::keyClick(Focused(), Qt::Key_Tab);
    EXPECT_TRUE(HasFocus(window->Io('s'))) << "only the first Tab is the end of the typing";
}

// A full field moves on to whatever control the Tab order has next, and the
// Tab that ended its typing is swallowed there too, not only in a field.
TEST_F(SuperIOTest, AFullFieldMovesOnToAnyNextControlAndItsTabStaysThere)
{
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* code = new TSuperIO(&form);
    code->SetEditEnabled(true);
    code->SetMaxLength(3);
    // A spin box stands for a control that is not a TSuperIO, so it cannot swallow the Tab by
    // itself.
    auto* amount = new QSpinBox(&form);
    auto* after = new TSuperIO(&form);
    after->SetEditEnabled(true);
    layout->addWidget(code);
    layout->addWidget(amount);
    layout->addWidget(after);
    ShowActive(form);
    code->setFocus(Qt::TabFocusReason);
    TypeKeys(code->Edit(), "abc");
    Flush();
    // The focus of a spin box may be reported for the box or for the line edit within it, so both
    // count as having arrived.
    ASSERT_TRUE(amount->isAncestorOf(Focused()) || Focused() == amount) << "the full code moved on to the spin box";
    QTest::keyClick(Focused(), Qt::Key_Tab);
    Flush();
    EXPECT_TRUE(amount->isAncestorOf(Focused()) || Focused() == amount) << "the Tab ending the code stays";
    QTest::keyClick(Focused(), Qt::Key_Tab);
    Flush();
    EXPECT_TRUE(after->isAncestorOf(Focused())) << "the next Tab moves on";
    code->setFocus(Qt::TabFocusReason);
    code->SetText(QString());
    TypeKeys(code->Edit(), "xyz");
    Flush();
    // Up is a key of the spin box's own and starts a new piece of work there, so the Tab after it
    // moves on at once.
    QTest::keyClick(Focused(), Qt::Key_Up);
    QTest::keyClick(Focused(), Qt::Key_Tab);
    Flush();
    EXPECT_TRUE(after->isAncestorOf(Focused())) << "a key typed first ends the swallowing";
}

// A check of the window's own that raises when the field is left keeps the
// user in it with its text, and the field is checked again the next time.
TEST_F(SuperIOTest, AnExitCheckThatRaisesKeepsTheUserInTheFieldWithItsText)
{
    TSuperIO* code = window->Io('s');
    int checks = 0;
    // The exception stands in for a returned false: its text appears in a box and the field keeps
    // both the focus and its text. The check has to run again on the next attempt, so Tab and the
    // click add up to two.
    code->OnExit = [&checks](TCustomSuperIO* field) {
        ++checks;
        if (field->Text() == QStringLiteral("X1"))
            throw EBorvikaException(QStringLiteral("Nincs ilyen kód: X1"));
        return true;
    };
    Boxes().Answer(mrOk);
    Type('s', "X1");
    QTest::keyClick(code->Edit(), Qt::Key_Tab);
    EXPECT_TRUE(HasFocus(code));
    ASSERT_EQ(Boxes().Boxes().size(), 1u);
    EXPECT_EQ(Boxes().LastBox().Text, "Nincs ilyen kód: X1");
    window->Io('b')->setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(HasFocus(code)) << "checked again, refused again";
    EXPECT_EQ(checks, 2);
    // With a text the handler accepts, the same Tab leaves the field, which shows that the earlier
    // refusals left nothing behind.
    code->Edit()->clear();
    TypeKeys(code->Edit(), "A1");
    QTest::keyClick(code->Edit(), Qt::Key_Tab);
    EXPECT_TRUE(HasFocus(window->Io('c')));
    // The handler holds a reference to the local counter, while the window lives on until
    // TearDown; dropping it keeps the field from using a counter that is gone.
    code->OnExit = nullptr;
}

// The letter of Ctrl+A, released after Ctrl, typed nothing: the full field stays.
TEST_F(SuperIOTest, AFullFieldSelectedByCtrlAIsTypedOverInPlace)
{
    TSuperIO* text = window->Io('s');
    // The field is full from the start with three of three letters, so a key release wrongly taken
    // as typing would send the focus away.
    text->SetMaxLength(3);
    text->SetText("abc");
    text->setFocus(Qt::TabFocusReason);
    QWidget* edit = text->Edit();
    CtrlAReleasedCtrlFirst(edit);
    Flush();
    ASSERT_TRUE(HasFocus(text));
    EXPECT_EQ(text->Edit()->selectedText(), "abc");
    // The x replaces the selected text, leaving one letter of three, so there is nothing to move
    // on for. The two letters after it fill the field by typing, and then it does move.
    TypeKeys(edit, "x");
    Flush();
    EXPECT_TRUE(HasFocus(text));
    EXPECT_EQ(text->Edit()->text(), "x");
    TypeKeys(edit, "yz");
    Flush();
    EXPECT_TRUE(HasFocus(window->Io('c'))) << "filled again by typing, it moves on";
    EXPECT_EQ(text->Text(), "xyz");
}

TEST_F(SuperIOTest, ARecordFieldsZeroBytesNeverReachTheEdit)
{
    TSuperIO* text = window->Io('s');
    text->SetMaxLength(5);
    // As many zero bytes as the field may hold: taken as characters they would make it full, and
    // there would be no room for the letters typed next.
    const char field[5] = {'\0', '\0', '\0', '\0', '\0'};
    text->SetAsField(field);
    EXPECT_EQ(text->Text(), QString());
    Type('s', "abc");
    EXPECT_EQ(text->Text(), "abc") << "the first letter is kept, the field is not full";
    EXPECT_TRUE(HasFocus(text));
    // The explicit length carries the three zeros into the string, where a plain literal would end
    // at the first one.
    text->SetText(QString::fromLatin1("ab\0\0\0", 5));
    EXPECT_EQ(text->Text(), "ab");
}

TEST_F(SuperIOTest, DropDownChoiceBecomesTheText)
{
    TSuperIO* choice = window->choice;
    QSignalSpy selected(choice, &TCustomSuperIO::OnSelected);
    choice->setFocus();
    QTest::keyClick(choice->Edit(), Qt::Key_F4);
    ASSERT_TRUE(choice->PopupList()->isVisible());
    // The opened list stands on its first line, so a single Down reaches index 1. Enter closes the
    // list, takes the line as the text and signals the choice once.
    QTest::keyClick(choice->PopupList(), Qt::Key_Down);
    QTest::keyClick(choice->PopupList(), Qt::Key_Return);
    EXPECT_FALSE(choice->PopupList()->isVisible());
    EXPECT_EQ(choice->Text(), "B02 - Második");
    EXPECT_EQ(selected.count(), 1);
    EXPECT_EQ(choice->GetItemIndex(), 1);
    // The code alone is given; ShowItemPostScript looks up the line it belongs to and provides the
    // description.
    choice->SetText("C03");
    choice->ShowItemPostScript();
    EXPECT_EQ(choice->PostScript(), "Harmadik");
}

TEST_F(SuperIOTest, AChoiceWithoutAnEditRepaintsTheLineItsKeyPicks)
{
    QWidget host;
    auto* choice = new TSuperIO(&host);
    choice->SetEditEnabled(true);
    choice->SetItems({"A01 - Első", "B02 - Második"});
    choice->SetDropDownEnabled(true);
    // Without an edit the control takes the focus and the keys itself, which is why the wait below
    // asks the control directly and the key is sent to it.
    choice->SetEditEnabled(false);
    choice->setGeometry(0, 0, 300, 22);
    ShowActive(host);
    choice->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([choice] { return choice->hasFocus(); }));
    int paints = 0;
    TEventCounter counter(QEvent::Paint, paints);
    choice->installEventFilter(&counter);
    // Painting caused by showing and focusing is let through and the count set back to 0, so any
    // paint counted later belongs to the key.
    QCoreApplication::processEvents();
    paints = 0;
    // A small b finds the line that starts with B02.
    QTest::keyClick(choice, 'b');
    EXPECT_EQ(choice->Text(), "B02 - Második");
    EXPECT_TRUE(QTest::qWaitFor([&paints] { return paints > 0; })) << "the line picked is shown";
    choice->removeEventFilter(&counter);
}

TEST_F(SuperIOTest, DropDownRefusedByItsHandlerOrEmptyStaysClosed)
{
    TSuperIO* choice = window->choice;
    choice->OnDropDownClick = [](TCustomSuperIO*) { return false; };
    choice->ButtonClick();
    EXPECT_FALSE(choice->PopupList()->isVisible());
    choice->OnDropDownClick = nullptr;
    choice->SetItems({});
    choice->ButtonClick();
    EXPECT_FALSE(choice->PopupList()->isVisible());
    // Of the two clicks that opened nothing, one beeped: the count covers the refusal by the
    // handler and the empty list together.
    EXPECT_EQ(Boxes().Beeps(), 1);
}

TEST_F(SuperIOTest, UpDownRangeIsCheckedOnLeaving)
{
    TSuperIO* month = window->Io('b');
    // The limits apply while the up-down part is enabled: 15 is brought down to 12 and the field
    // keeps the focus. Switched off below, the same limits stay set but 15 is accepted and Enter
    // moves on.
    month->SetUpDownEnabled(true);
    month->SetValueMin(1);
    month->SetValueMax(12);
    Type('b', "15");
    QTest::keyClick(month->Edit(), Qt::Key_Return);
    EXPECT_EQ(month->Text(), "12");
    EXPECT_TRUE(HasFocus(month));
    month->SetUpDownEnabled(false);
    Type('b', "15");
    QTest::keyClick(month->Edit(), Qt::Key_Return);
    EXPECT_TRUE(HasFocus(window->Io('w')));
}

TEST_F(SuperIOTest, OnExitFalseKeepsTheOnlyField)
{
    QWidget single;
    auto* io = new TSuperIO(&single);
    io->SetEditEnabled(true);
    int asked = 0;
    // There is no other field to go to, yet Enter must still ask the handler, and ask it once.
    io->OnExit = [&](TCustomSuperIO*) { ++asked; return false; };
    ShowActive(single);
    io->setFocus();
    QTest::keyClick(io->Edit(), Qt::Key_Return);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(io->isAncestorOf(QApplication::focusWidget()));
}

// Destroyed with the focus in its edit and its list open, or with a
// half-typed date: the parts it is made of never call back into it (its exit
// check, its refusal box, its list handlers), and the window goes on.
TEST_F(SuperIOTest, AControlDestroyedWithTheFocusCallsNothingBack)
{
    TSuperIO* choice = window->choice;
    int exits = 0;
    // Returning false would hold the focus in a control that is being destroyed, so the count must
    // stay 0.
    choice->OnExit = [&](TCustomSuperIO*) { ++exits; return false; };
    choice->setFocus();
    QTest::keyClick(choice->Edit(), Qt::Key_F4);
    ASSERT_TRUE(choice->PopupList()->isVisible());
    delete choice;
    // The window's pointer would otherwise go on naming the deleted control.
    window->choice = nullptr;
    Flush();
    EXPECT_EQ(exits, 0);

    TSuperIO* date = window->Io('y');
    // A date left like this normally opens a box when the focus goes, and no answer is queued for
    // one here.
    Type('y', "2023");
    // Taken out of the map before the delete, so no lookup can return the dead field.
    window->fields.erase(QChar(u'y'));
    delete date;
    Flush();
    EXPECT_TRUE(Boxes().Boxes().empty());
    // Typing into another field shows that focus and input still work in the window.
    EXPECT_EQ(Type('b', "12"), "12");
}

// What a field shows and what it gives as its value, by type: a number field
// shows the display locale's point and keeps the converter's text as value.
TEST_F(SuperIOTest, ANumberFieldShowsTheLocalesFormAndKeepsTheStoredFormAsItsValue)
{
    // Holds the default locale in force at the start. The default belongs to the whole program, so
    // it is put back at the end for the tests that follow.
    const QLocale saved;
    // Shown is what the edit displays and Value what the field returns. SetAsDouble writes the
    // number with Dec decimals, so 1200.5 shows as "1200,50" and returns "1200.50"; SetText keeps
    // the decimals given, so "-0.5" stays at one. "1.2.3" is no number and passes unchanged, and
    // the s and c fields leave their points alone under any locale.
    struct Case {
        const char* Id;
        const char* Setting;
        char Letter;
        int Dec;
        std::function<void(TSuperIO*)> Set;
        const char* Shown;
        const char* Value;
    };
    const Case cases[] = {
        {"money", "C.UTF-8", 'd', 2, [](TSuperIO* io) { io->SetAsDouble(1200.5); }, "1200,50", "1200.50"},
        {"quantity", "C.UTF-8", 'n', 3, [](TSuperIO* io) { io->SetAsDouble(1); }, "1,000", "1.000"},
        {"empty money", "C.UTF-8", 'd', 2, [](TSuperIO* io) { io->SetEmptyValue(); }, "0,00", "0.00"},
        {"negative", "C.UTF-8", 'n', 2, [](TSuperIO* io) { io->SetText("-0.5"); }, "-0,5", "-0.5"},
        {"a locale's text given", "C.UTF-8", 'd', 2, [](TSuperIO* io) { io->SetText("1\u00A0200,5"); }, "1200,5",
         "1200.5"},
        {"no number", "C.UTF-8", 'd', 2, [](TSuperIO* io) { io->SetText("1.2.3"); }, "1.2.3", "1.2.3"},
        {"English", "en_US.UTF-8", 'd', 2, [](TSuperIO* io) { io->SetAsDouble(1200.5); }, "1200.50", "1200.50"},
        {"German", "de_DE.UTF-8", 'n', 2, [](TSuperIO* io) { io->SetText("1,5"); }, "1,5", "1.5"},
        {"long integer", "C.UTF-8", 'l', 0, [](TSuperIO* io) { io->SetAsLongint(-1200); }, "-1200", "-1200"},
        {"byte", "C.UTF-8", 'b', 0, [](TSuperIO* io) { io->SetAsByte(12); }, "12", "12"},
        {"text", "C.UTF-8", 's', 0, [](TSuperIO* io) { io->SetText("12.50"); }, "12.50", "12.50"},
        {"code", "C.UTF-8", 'c', 0, [](TSuperIO* io) { io->SetText("A.1"); }, "A.1", "A.1"},
    };
    for (const Case& c : cases) {
        QLocale::setDefault(DisplayLocaleFor(QString::fromLatin1(c.Setting)));
        TSuperIO* io = window->Io(c.Letter);
        // The number of decimals goes in before the value, since the value is turned into text
        // with it.
        io->SetValueDec(c.Dec);
        c.Set(io);
        EXPECT_EQ(io->Edit()->text().toStdString(), c.Shown) << c.Id;
        EXPECT_EQ(io->Text().toStdString(), c.Value) << c.Id;
        EXPECT_EQ(io->GetAsString().toStdString(), c.Value) << c.Id;
        // A disabled field paints its text itself and keeps the same value.
        io->setEnabled(false);
        EXPECT_EQ(io->Text().toStdString(), c.Value) << c.Id << " disabled";
        io->setEnabled(true);
        EXPECT_EQ(io->Edit()->text().toStdString(), c.Shown) << c.Id << " enabled again";
    }
    QLocale::setDefault(saved);
}

TEST_F(SuperIOTest, EitherPointTypedIntoANumberIsItsValueAndShowsByTheLocaleOnceLeft)
{
    const QLocale saved;
    QLocale::setDefault(DisplayLocaleFor(QStringLiteral("C.UTF-8")));
    TSuperIO* money = window->Io('d');
    money->SetValueDec(2);
    for (const char* typed : {"1200,5", "1200.5"}) {
        // Leaves 0,00 in the field, and the typed text must take its place instead of joining it.
        money->SetEmptyValue();
        EXPECT_EQ(Type('d', QString::fromLatin1(typed)), "1200.5") << typed << ": the value while typing";
        // Leaving rewrites what is shown: "1200.5" typed with a point now reads "1200,5" in the
        // edit, while the value stays as it was. No second decimal is added, although the field is
        // set to two.
        QTest::keyClick(money->Edit(), Qt::Key_Return);
        EXPECT_TRUE(HasFocus(window->Io('n'))) << typed;
        EXPECT_EQ(money->Text(), "1200.5") << typed;
        EXPECT_DOUBLE_EQ(money->GetAsDouble(), 1200.5) << typed;
        EXPECT_EQ(money->Edit()->text(), "1200,5") << typed;
    }
    // Entering the field again shows the value as left.
    money->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(money->Edit()->text(), "1200,5");
    QLocale::setDefault(saved);
}

TEST_F(SuperIOTest, AccessorsAndListIndexErrors)
{
    TSuperIO* text = window->Io('s');
    // The error text checked below names the object, so it needs a name of its own.
    text->setObjectName("ioNev");
    text->SetMaxLength(6);
    text->SetText("ABCDEFGH");
    EXPECT_EQ(text->Text(), "ABCDEF");
    text->SetText("AB");
    char field[6];
    // The buffer is filled to the field's six characters with blanks and compared by length,
    // without relying on an end mark: "AB" gives four blanks.
    text->GetAsField(field);
    EXPECT_EQ(QByteArray(field, 6), "AB    ");
    // In this code page each letter is one byte, so "Őrség" and its blank are exactly six; in
    // UTF-8 they would be eight. The blank at the end is filling and does not come back.
    text->SetAsField(ToCp1250(u"Őrség ").constData());
    EXPECT_EQ(text->Text(), "Őrség");
    text->SetItems({"X", "Y"});
    text->SetItemIndex(-1);
    EXPECT_EQ(text->Text(), "");
    try {
        text->SetItemIndex(2);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "A ioNev objektum SetItemIndex eljárásában az index a lehetséges határokon kívülre "
                               "mutat. (2)");
    }
    TSuperIO* byte = window->Io('b');
    // A byte ends at 255. The text is accepted as given, and it is reading it as a byte that
    // raises.
    byte->SetText("300");
    EXPECT_THROW(byte->GetAsByte(), Exception);
    TSuperIO* number = window->Io('d');
    number->SetValueDec(2);
    number->SetAsDouble(3.14159);
    EXPECT_EQ(number->Text(), "3.14");
    number->SetText("2,5");
    EXPECT_DOUBLE_EQ(number->GetAsDouble(), 2.5);
    TSuperIO* date = window->Io('y');
    // The two-digit year 99 is read as 1999.
    date->SetDate3(Date3{99, 12, 31});
    EXPECT_EQ(date->Text(), "1999.12.31");
    Date3 stored{99, 12, 31};
    EXPECT_TRUE(date->StoreDate3(stored));
}

}  // namespace

namespace {

TEST_F(SuperIOTest, AnEditWidthNobodySetFillsTheControlOnceShown)
{
    // A value of -1 means the form does not set it. The untouched control is 200 wide and its
    // caption takes 80, which leaves 120 for the edit; made 300 wide, it leaves 220. A width given
    // outright, 150, is kept as it is.
    struct Case { const char* Id; bool Caption; int EditWidth; int OutsideWidth; int Expected; };
    const Case cases[] = {
        {"untouched, no caption", false, -1, -1, 200},
        {"untouched, caption 80", true, -1, -1, 120},
        {"set by the form", true, 150, -1, 150},
        {"sized by the form", true, -1, 300, 220},
    };
    for (const Case& c : cases) {
        QWidget form;
        auto* io = new TSuperIO(&form);
        io->SetEditEnabled(true);
        io->SetCaptionEnabled(c.Caption);
        if (c.EditWidth >= 0)
            io->SetEditWidth(c.EditWidth);
        if (c.OutsideWidth >= 0)
            io->resize(c.OutsideWidth, 20);
        // Showing is the moment when a width nobody set is worked out, so it is read after this
        // call.
        ShowActive(form);
        EXPECT_EQ(io->EditWidth(), c.Expected) << c.Id;
    }
}

TEST_F(SuperIOTest, CtrlSizesTheOpenListToTheMouseWithinItsLimits)
{
    QWidget form;
    auto* choice = new TSuperIO(&form);
    choice->SetEditEnabled(true);
    choice->SetDropDownEnabled(true);
    choice->SetItems({"A01 - Első", "B02 - Második", "C03 - Harmadik"});
    choice->setGeometry(10, 10, 180, 22);
    form.resize(300, 100);
    ShowActive(form);
    choice->setFocus();
    choice->ButtonClick();
    TPopUpListBox* list = choice->PopupList();
    ASSERT_TRUE(list->isVisible());
    const QSize opened = list->size();
    QTest::keyPress(list, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(list->cursor().shape(), Qt::SizeFDiagCursor);
    // Takes a point in the list's own coordinates and converts it, since mouse events of a
    // scrolling list go to its viewport. The modifiers are passed in the event itself because a
    // sent event does not pick them up from the keyboard.
    const auto moveTo = [list](QPoint at, Qt::KeyboardModifiers modifiers) {
        const QPoint inViewport = list->viewport()->mapFrom(list, at);
        QMouseEvent move(QEvent::MouseMove, inViewport, list->viewport()->mapToGlobal(inViewport), Qt::NoButton,
                         Qt::NoButton, modifiers);
        QApplication::sendEvent(list->viewport(), &move);
    };
    moveTo(QPoint(opened.width() + 60, opened.height() + 40), Qt::ControlModifier);
    EXPECT_EQ(list->size(), QSize(opened.width() + 60, opened.height() + 40));
    // Far below both limits: the width stops at the one the list opened with and the height at
    // three lines plus 4, so lines of 17 give 55.
    moveTo(QPoint(5, 5), Qt::ControlModifier);
    const int line = qMax(1, list->sizeHintForRow(0));
    EXPECT_EQ(list->size(), QSize(opened.width(), line * 3 + 4)) << "never narrower than opened, never below 3 lines";
    QTest::keyRelease(list, Qt::Key_Control);
    EXPECT_NE(list->cursor().shape(), Qt::SizeFDiagCursor);
    // A point outside the list that would enlarge it if Ctrl were held; without it the size stays.
    moveTo(QPoint(opened.width() + 90, opened.height() + 90), Qt::NoModifier);
    EXPECT_EQ(list->size(), QSize(opened.width(), line * 3 + 4)) << "without Ctrl the mouse only selects";
}

}  // namespace
