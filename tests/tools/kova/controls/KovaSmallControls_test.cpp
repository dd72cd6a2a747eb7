/*
 * Tests the expand box, the link and hot labels and the ruler by what they paint and by how they
 * answer synthetic mouse and keyboard events. Drawing tests render one widget into an image
 * through KovaRendered and compare pixels. Behaviour tests put a lambda into the control's
 * callback, send the events and then check the count and the state left behind. The link label's
 * input tests need a shown, active window because they depend on the keyboard focus, while the
 * expand box and the hot label are driven unshown. Ruler drags go through KovaDrag, which
 * recomputes the mouse position as the marker moves.
 */
#include "tests/kit/TestApplication.h"
#include "tools/kova/controls/ExpandBox.h"
#include "tools/kova/controls/LinkLabel.h"
#include "tools/kova/controls/Ruler.h"

#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

using kova::TExpandBox;
using kova::THotLabel;
using kova::TLinkLabel;
using kova::TRuler;

class KovaControlsTest : public ::testing::Test {
protected:
    // Qt aborts when a QWidget is built before the QApplication exists, so the application has to
    // be there before a test body runs.
    void SetUp() override { TestApplication(); }
    // Focus and accelerators work in the active window, so this waits until the window system has
    // activated it. ASSERT_TRUE needs a function returning void and leaves just this helper when
    // it fails: the calling test goes on.
    static void ShowActive(QWidget& window)
    {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
};

// The widget drawn on its own over magenta, so what it leaves shows.
QImage KovaRendered(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_RGB32);
    image.fill(QColor(255, 0, 255));
    // DrawChildren without DrawWindowBackground keeps Qt from painting the palette's background
    // first. A pixel the widget's own painting misses keeps the magenta fill, which is how the '.'
    // of the pictures is checked.
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// --- Expand box ---------------------------------------------------------

// The default box pixel by pixel: '.' left as it was, F frame, c inner
// corner, w white, 1-6 the shading from light to dark, k black.
const char* const ExpandBoxPlus[11] = {
    "...........",
    ".cFFFFFFFc.",
    ".FwwwwwwwF.",
    ".F111k111F.",
    ".F222k222F.",
    ".F3kkkkk3F.",
    ".F444k444F.",
    ".F555k555F.",
    ".F6666666F.",
    ".cFFFFFFFc.",
    "...........",
};
// Without the vertical stroke: rows 3, 4, 6 and 7 keep their shading at column 5, while row 5 is
// the same in both pictures.
const char* const ExpandBoxMinus[11] = {
    "...........",
    ".cFFFFFFFc.",
    ".FwwwwwwwF.",
    ".F1111111F.",
    ".F2222222F.",
    ".F3kkkkk3F.",
    ".F4444444F.",
    ".F5555555F.",
    ".F6666666F.",
    ".cFFFFFFFc.",
    "...........",
};

// at() throws std::out_of_range for a letter without an entry, so a slip in a picture fails the
// test instead of being compared with some default colour.
QColor ExpandBoxColour(char code)
{
    static const std::map<char, QColor> colours{
        {'.', QColor(255, 0, 255)},    {'F', QColor(120, 152, 181)}, {'c', QColor(176, 194, 211)},
        {'w', QColor(255, 255, 255)},  {'1', QColor(242, 241, 237)}, {'2', QColor(230, 226, 219)},
        {'3', QColor(217, 212, 202)},  {'4', QColor(205, 197, 184)}, {'5', QColor(192, 183, 166)},
        {'6', QColor(179, 169, 148)},  {'k', QColor(0, 0, 0)},
    };
    return colours.at(code);
}

TEST_F(KovaControlsTest, TheDefaultExpandBoxIsDrawnPixelForPixel)
{
    const struct {
        const char* Id;
        bool Checked;
        const char* const* Rows;
    } cases[] = {
        {"plus", true, ExpandBoxPlus},
        {"minus", false, ExpandBoxMinus},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Id);
        TExpandBox box;
        EXPECT_EQ(box.size(), QSize(11, 11));
        box.SetChecked(c.Checked);
        const QImage image = KovaRendered(box);
        // The row comes first in Rows[y][x]. At y 5, x 2 the letter is '3', so (217, 212, 202) is
        // expected; its neighbour at x 3 is 'k', black.
        for (int y = 0; y < 11; ++y)
            for (int x = 0; x < 11; ++x)
                EXPECT_EQ(QColor(image.pixel(x, y)), ExpandBoxColour(c.Rows[y][x])) << "x " << x << " y " << y;
    }
}

TEST_F(KovaControlsTest, AWideExpandBoxHasItsMinusAcrossTheMiddleRowAndItsPlusDownTheMiddleColumn)
{
    // A new box is already checked, so it shows the plus without a call to SetChecked.
    TExpandBox box;
    box.resize(15, 11);
    const QImage image = KovaRendered(box);
    const QColor black(0, 0, 0);
    // The horizontal stroke runs from x 3 to width - 4: 3 to 7 in the default box, 3 to 11 at
    // width 15.
    for (int x = 3; x <= 11; ++x)
        EXPECT_EQ(QColor(image.pixel(x, 5)), black) << "minus at x " << x;
    // The vertical stroke moves to column 15 / 2 = 7 and keeps its rows 3 to 7, since the height
    // is still 11.
    for (int y = 3; y <= 7; ++y)
        EXPECT_EQ(QColor(image.pixel(7, y)), black) << "plus at y " << y;
    // Column 5 is where the vertical stroke stands in the default box, so a stroke that ignored
    // the width would be caught here; x 12 is the first pixel past the minus.
    EXPECT_NE(QColor(image.pixel(5, 3)), black);
    EXPECT_NE(QColor(image.pixel(12, 5)), black);
}

TEST_F(KovaControlsTest, AClickTogglesTheExpandBoxUnlessItsHandlerRefuses)
{
    const struct {
        const char* Id;
        bool Allow;
        Qt::MouseButton Button;
        bool CheckedAfter;
    } cases[] = {
        {"allowed", true, Qt::LeftButton, false},
        {"allowed, right button", true, Qt::RightButton, false},
        {"refused", false, Qt::LeftButton, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Id);
        TExpandBox box;
        int asked = 0;
        bool stateWhenAsked = false;
        // The handler runs before the toggle: it still sees the old state, true, and its allow
        // decides whether the flip follows.
        box.OnExpandBox = [&](TExpandBox* sender, bool& allow) {
            ++asked;
            stateWhenAsked = sender->Checked();
            allow = c.Allow;
        };
        QTest::mouseClick(&box, c.Button, Qt::NoModifier, QPoint(5, 5));
        EXPECT_EQ(asked, 1);
        EXPECT_TRUE(stateWhenAsked);
        // The box starts checked, so an allowed click ends at false and a refused one stays at
        // true. The right button toggles just like the left.
        EXPECT_EQ(box.Checked(), c.CheckedAfter);
    }
}

// --- Link and hot labels ----------------------------------------------------

TEST_F(KovaControlsTest, ALinkLabelIsClickedBySpaceAndEnterButNotWithShiftCtrlOrAlt)
{
    // A modifier as such does not block the click: the keypad Enter arrives with KeypadModifier
    // and still counts. Shift, Ctrl and Alt do block it.
    const struct {
        const char* Id;
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        bool Clicks;
    } cases[] = {
        {"Space", Qt::Key_Space, Qt::NoModifier, true},
        {"Enter", Qt::Key_Return, Qt::NoModifier, true},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, true},
        {"Shift+Enter", Qt::Key_Return, Qt::ShiftModifier, false},
        {"Ctrl+Enter", Qt::Key_Return, Qt::ControlModifier, false},
        {"Alt+Space", Qt::Key_Space, Qt::AltModifier, false},
        {"a letter", Qt::Key_A, Qt::NoModifier, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Id);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* label = new TLinkLabel(QStringLiteral("Megnyitás"), &window);
        label->setObjectName(QStringLiteral("lnkOpen"));
        layout->addWidget(label);
        ShowActive(window);
        label->setFocus();
        int clicks = 0;
        label->OnClick = [&](TLinkLabel* sender) {
            EXPECT_EQ(sender, label);
            ++clicks;
        };
        QTest::keyClick(label, c.Key, c.Modifiers);
        EXPECT_EQ(clicks, c.Clicks ? 1 : 0);
    }
}

TEST_F(KovaControlsTest, ALinkLabelClickedByMouseOrAcceleratorRunsOnClickAndTakesTheFocus)
{
    const struct {
        const char* Id;
        // Takes the window as well as the label because the accelerator is typed into the window:
        // Alt+R, from the & before the R of the caption, has to find the label while the line edit
        // holds the focus.
        std::function<void(QWidget& window, TLinkLabel* label)> Act;
        bool Clicks;
    } cases[] = {
        {"left button", [](QWidget&, TLinkLabel* l) { QTest::mouseClick(l, Qt::LeftButton, {}, QPoint(3, 5)); }, true},
        {"right button", [](QWidget&, TLinkLabel* l) { QTest::mouseClick(l, Qt::RightButton, {}, QPoint(3, 5)); }, false},
        {"accelerator", [](QWidget& w, TLinkLabel*) { QTest::keyClick(&w, Qt::Key_R, Qt::AltModifier); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Id);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* other = new QLineEdit(&window);
        auto* label = new TLinkLabel(QStringLiteral("&Részletek"), &window);
        layout->addWidget(other);
        layout->addWidget(label);
        ShowActive(window);
        // The focus starts elsewhere, so that finding it on the label afterwards proves the click
        // moved it. The label's policy is Qt::TabFocus, under which Qt gives no focus on a mouse
        // press, so the label has to take it by itself.
        other->setFocus();
        bool focusOnOtherAtClick = false;
        int clicks = 0;
        label->OnClick = [&](TLinkLabel*) {
            focusOnOtherAtClick = other->hasFocus();
            ++clicks;
        };
        c.Act(window, label);
        EXPECT_EQ(clicks, c.Clicks ? 1 : 0);
        if (c.Clicks) {
            // OnClick first, then the focus.
            EXPECT_TRUE(focusOnOtherAtClick);
            EXPECT_TRUE(label->hasFocus());
        }
    }
}

TEST_F(KovaControlsTest, ALinkLabelDrawsItsCaptionInBlueOnTheButtonFace)
{
    QWidget window;
    auto* label = new TLinkLabel(QStringLiteral("Hivatkozás"), &window);
    label->resize(120, 13);
    EXPECT_EQ(label->height(), 13);
    EXPECT_EQ(label->focusPolicy(), Qt::TabFocus);
    EXPECT_EQ(label->cursor().shape(), Qt::PointingHandCursor);
    const QImage image = KovaRendered(*label);
    // The rendering adds no background, so button-coloured pixels in two opposite corners show
    // that the label fills its own area; left unpainted they would be magenta.
    EXPECT_EQ(QColor(image.pixel(0, 0)), label->palette().color(QPalette::Button));
    EXPECT_EQ(QColor(image.pixel(119, 12)), label->palette().color(QPalette::Button));
    // The letters are smoothed into the background: count the blue ones.
    int blue = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // Each comparison adds 1 or 0. Blue must lead both other channels by more than 80:
            // (100, 100, 200) counts, magenta (255, 0, 255) does not, as its red equals its blue.
            // Smoothed edge pixels near the background drop out, so the test asks for a minimum
            // and not an exact number.
            const QColor pixel(image.pixel(x, y));
            blue += pixel.blue() > pixel.red() + 80 && pixel.blue() > pixel.green() + 80;
        }
    EXPECT_GT(blue, 10);
}

TEST_F(KovaControlsTest, AHotLabelIsUnderlinedWhileTheMouseIsOverItAndNotAfterAClick)
{
    THotLabel label(QStringLiteral("Csatolt fájl"));
    EXPECT_FALSE(label.font().underline());
    EXPECT_EQ(label.focusPolicy(), Qt::NoFocus);
    // Sent by hand, so the hover depends neither on the real pointer nor on the label being shown.
    // The three points are the local, scene and global positions.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(&label, &enter);
    EXPECT_TRUE(label.font().underline());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&label, &leave);
    EXPECT_FALSE(label.font().underline());

    // In this second hover no Leave follows the click, so the underline missing at the end was
    // taken off by the click itself, after OnClick had run.
    bool underlinedInClick = false;
    label.OnClick = [&](THotLabel* sender) { underlinedInClick = sender->font().underline(); };
    QApplication::sendEvent(&label, &enter);
    QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_TRUE(underlinedInClick);
    EXPECT_FALSE(label.font().underline());
}

// --- Ruler -------------------------------------------------------------------

// Presses the marker at (pressX, pressY) of its own, moves the mouse to x of
// the ruler (the marker's coordinates follow it as it moves) and lets go.
void KovaDrag(QWidget* marker, int pressX, int pressY, int rulerX)
{
    // Builds the event as Qt would deliver it: button is the one that caused it, held those still
    // down after it. A press therefore has the left button in both, a move has NoButton with the
    // left held, and a release has the left with none held.
    const auto send = [marker](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, QPointF(at), QPointF(marker->mapToGlobal(at)), button, held, Qt::NoModifier);
        QApplication::sendEvent(marker, &event);
    };
    send(QEvent::MouseButtonPress, QPoint(pressX, pressY), Qt::LeftButton, Qt::LeftButton);
    // Two steps, the second from where the first left the marker.
    const int start = marker->x() + pressX;
    // marker->x() is read anew for each step, since the first move shifts the marker. With the
    // marker at 2, pressX 4 and rulerX 33 the first target is (6 + 33) / 2 = 19, local 17. The
    // marker snaps to 14, so the second move is sent at local 33 - 14 = 19.
    for (int to : {(start + rulerX) / 2, rulerX})
        send(QEvent::MouseMove, QPoint(to - marker->x(), pressY), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, QPoint(rulerX - marker->x(), pressY), Qt::LeftButton, Qt::NoButton);
}

TEST_F(KovaControlsTest, TheRulersMarkersStartAtTheEndsOfItsScale)
{
    TRuler ruler;
    EXPECT_EQ(ruler.height(), 30);
    // A marker is 9 wide and its middle lies 4 from its left edge: 2 + 4 = 6 is the scale's left
    // end, and 6 + width - 4 puts the right marker's middle at the other end.
    EXPECT_EQ(ruler.Scale->geometry(), QRect(6, 6, ruler.width() - 12, 15));
    EXPECT_EQ(ruler.FirstMarker->geometry(), QRect(2, 4, 9, 8));
    EXPECT_EQ(ruler.LeftMarker->geometry(), QRect(2, 14, 9, 14));
    EXPECT_EQ(ruler.RightMarker->geometry(), QRect(6 + ruler.Scale->width() - 4, 14, 9, 8));
    // Qt holds back the resize event of a hidden widget until it is shown. Showing the ruler first
    // lets the new size reach the scale at once: 300 - 12 = 288 wide, 40 - 15 = 25 high.
    ruler.show();
    ruler.resize(300, 40);
    EXPECT_EQ(ruler.Scale->geometry(), QRect(6, 6, 288, 25));
    ruler.SetLeftIndent(50);
    EXPECT_EQ(ruler.LeftIndent(), 50);
    EXPECT_EQ(ruler.LeftMarker->y(), 14);
}

// Scale at x 6, 173 wide: the mouse at scale offset d snaps the marker's
// Left to 6 + d rounded to a multiple of 6 - 4.
TEST_F(KovaControlsTest, DraggingAMarkerSnapsAndStopsWhereTheRulerSays)
{
    enum TMarker { First, Left, Right };
    // Offset 27 is 24 + 3 and goes down to 24, which gives 6 + 24 - 4 = 26; offset 28 goes up to
    // 30 and gives 32. The stops need not lie on a step: 174 does not. The right marker stops at
    // whichever of the other two is farther right, 50 for 20 and 50, 80 for 80 and 50.
    const struct {
        const char* Id;
        int FirstAt, LeftAt, RightAt;
        TMarker Dragged;
        // Picks the part of the left marker that is pressed: y 4 hits the pentagon, y 10 the
        // square. Dragged by the square from 2 to 44, the left marker carries the first-line
        // marker 42 along, from 20 to 62.
        int PressY;
        int Offset;  // the mouse's x on the scale
        int FirstAfter, LeftAfter, RightAfter;
        // The callbacks in the order they fire, once per drag although KovaDrag moves in two
        // steps. With both markers moving, the first line reports before the left indent.
        const char* Events;
    } cases[] = {
        {"r = 3 snaps down", 2, 2, 175, First, 2, 27, 26, 2, 175, "F"},
        {"r = 4 snaps up", 2, 2, 175, First, 2, 28, 32, 2, 175, "F"},
        {"r = 5 snaps up", 2, 2, 175, First, 2, 29, 32, 2, 175, "F"},
        {"on a step", 2, 2, 175, First, 2, 36, 38, 2, 175, "F"},
        {"past the scale's left end", 50, 2, 175, First, 2, -20, 2, 2, 175, "F"},
        {"past the scale's right end", 2, 2, 175, First, 2, 400, 174, 2, 175, "F"},
        {"right marker stops at the left marker", 20, 50, 175, Right, 4, 10, 20, 50, 50, "R"},
        {"right marker stops at the first-line marker", 80, 50, 175, Right, 4, 10, 80, 50, 80, "R"},
        {"left marker stops at the right marker", 2, 2, 100, Left, 4, 150, 2, 100, 100, "L"},
        {"left marker's pentagon moves it alone", 20, 2, 175, Left, 4, 40, 20, 44, 175, "L"},
        {"left marker's square takes the first line along", 20, 2, 175, Left, 10, 40, 62, 44, 175, "FL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Id);
        TRuler ruler;
        // The positions in the table hold for this width alone, such as the right marker's start
        // at 6 + 173 - 4 = 175, so another width stops the test here.
        ASSERT_EQ(ruler.Scale->width(), 173);
        ruler.SetFirstIndent(c.FirstAt);
        ruler.SetLeftIndent(c.LeftAt);
        ruler.SetRightIndent(c.RightAt);
        // The callbacks are attached after the indents are set, so events holds nothing but what
        // the drag fired.
        QString events;
        ruler.OnFirstIndent = [&](TRuler*) { events += u'F'; };
        ruler.OnLeftIndent = [&](TRuler*) { events += u'L'; };
        ruler.OnRightIndent = [&](TRuler*) { events += u'R'; };
        QWidget* marker = c.Dragged == First  ? static_cast<QWidget*>(ruler.FirstMarker)
                          : c.Dragged == Left ? static_cast<QWidget*>(ruler.LeftMarker)
                                              : static_cast<QWidget*>(ruler.RightMarker);
        // Offset counts from the scale's left end while KovaDrag takes ruler coordinates, so the
        // scale's x is added. The press at 4 takes the marker by its middle, which keeps the mouse
        // and the snapped point aligned.
        KovaDrag(marker, 4, c.PressY, ruler.Scale->x() + c.Offset);
        EXPECT_EQ(ruler.FirstIndent(), c.FirstAfter);
        EXPECT_EQ(ruler.LeftIndent(), c.LeftAfter);
        EXPECT_EQ(ruler.RightIndent(), c.RightAfter);
        EXPECT_EQ(events, QString::fromLatin1(c.Events));
    }
}

TEST_F(KovaControlsTest, AMarkerMovesOnlyWhileTheLeftButtonDragsIt)
{
    TRuler ruler;
    // Press and move both carry the right button as held, so a marker that followed any held
    // button would leave its start at 2.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(4, 2), QPointF(4, 2), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    QApplication::sendEvent(ruler.FirstMarker, &press);
    QMouseEvent move(QEvent::MouseMove, QPointF(60, 2), QPointF(60, 2), Qt::NoButton, Qt::RightButton,
                     Qt::NoModifier);
    QApplication::sendEvent(ruler.FirstMarker, &move);
    EXPECT_EQ(ruler.FirstIndent(), 2);
}

TEST_F(KovaControlsTest, ADoubleClickOnAMarkerFiresItsOwnEvent)
{
    TRuler ruler;
    QString fired;
    ruler.OnDblClickFirst = [&](TRuler*) { fired += u'F'; };
    ruler.OnDblClickLeft = [&](TRuler*) { fired += u'L'; };
    ruler.OnDblClickRight = [&](TRuler*) { fired += u'R'; };
    // Hit in the order right, left, first, so the one string shows a missing, a doubled and a
    // swapped event alike.
    QTest::mouseDClick(ruler.RightMarker, Qt::LeftButton, {}, QPoint(4, 4));
    QTest::mouseDClick(ruler.LeftMarker, Qt::LeftButton, {}, QPoint(4, 10));
    QTest::mouseDClick(ruler.FirstMarker, Qt::LeftButton, {}, QPoint(4, 2));
    EXPECT_EQ(fired, QStringLiteral("RLF"));
}

TEST_F(KovaControlsTest, TheScaleHasATickEvery12PixelsAndALongerOneEvery60)
{
    TRuler ruler;
    ruler.resize(185, 30);
    const QImage image = KovaRendered(*ruler.Scale);
    const int middle = ruler.Scale->height() / 2;  // 7
    const QColor ink = ruler.Scale->palette().color(QPalette::Text);
    const QColor paper = ruler.Scale->palette().color(QPalette::Base);
    // Around middle 7 a reach of 1 inks rows 6 and 7, a reach of 2 rows 5 to 8. X 13 lies right
    // beside a tick and must stay clean of ink; 30 is a step the markers snap to, yet it has no
    // tick.
    const struct {
        int X;
        int Reach;  // rows from middle - reach to middle + reach - 1; 0: none
    } cases[] = {{12, 1}, {24, 1}, {48, 1}, {60, 2}, {120, 2}, {13, 0}, {30, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.X);
        // Covers rows 4 to 9, one more on either side than the longest tick, so a tick that is too
        // long fails as well as one too short.
        for (int y = middle - 3; y <= middle + 2; ++y) {
            const bool inked = c.Reach > 0 && y >= middle - c.Reach && y < middle + c.Reach;
            EXPECT_EQ(QColor(image.pixel(c.X, y)), inked ? ink : paper) << "y " << y;
        }
    }
}

} // namespace
