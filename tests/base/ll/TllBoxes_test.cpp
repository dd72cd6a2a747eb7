/*
 * Opens a THuBox or a TXBox in a 400 by 300 owner and checks its geometry and what a click on its
 * close button does. Both ask OnBoxHide before hiding, but in different ways: THuBox passes a flag
 * the handler may clear, TXBox goes by the returned value. Where visibility is checked, the owner
 * is shown first, since isVisible() is false while a parent is hidden.
 */
#include "base/ll/TllBoxes.h"
#include "tests/kit/TestApplication.h"

#include <QLabel>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

class BoxesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        owner_.resize(400, 300);
    }
    // Made before the widgets.
    QApplication& application_ = TestApplication();
    QWidget owner_;
};

TEST_F(BoxesTest, AHeaderBoxHidesUnlessItsWindowKeepsIt)
{
    THuBox box(&owner_);
    box.resize(200, 100);
    owner_.show();
    box.show();
    bool keep = true;
    int asked = 0;
    // The handler clears allow on the first click and leaves it as it came on the second, which
    // then hides the box.
    box.OnBoxHide = [&](THuBox* sender, bool& allow) {
        EXPECT_EQ(sender, &box);
        ++asked;
        if (keep)
            allow = false;
    };
    box.CloseButton()->click();
    EXPECT_TRUE(box.isVisible());
    keep = false;
    box.CloseButton()->click();
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(box.CloseButton()->geometry(), QRect(200 - 18, 3, 15, 13)) << "at the top right";
}

TEST_F(BoxesTest, WithoutItsHeaderTheContentStandsHigherAndNoButtonShows)
{
    THuBox box(&owner_);
    box.resize(200, 100);
    owner_.show();
    box.show();
    const QRect withHeader = box.ClientRect();
    EXPECT_EQ(withHeader, QRect(0, 20, 200, 80));
    box.SetShowHeader(false);
    EXPECT_FALSE(box.CloseButton()->isVisible());
    // The client top moves from 20 up to 3.
    EXPECT_EQ(box.ClientRect().top(), 18 - 15);
    EXPECT_EQ(box.contentsRect().top(), 3) << "layouts follow the client area";
}

TEST_F(BoxesTest, ALongCaptionEndsWhereTheCloseButtonBegins)
{
    THuBox box(&owner_);
    box.resize(120, 80);
    // Far too wide for 120 pixels, so the caption must be cut. QRect::right() is the last pixel
    // inside, so x() - 1 lets the caption touch the button without overlapping it.
    box.SetCaption(QString(200, u'M'));
    EXPECT_LE(box.CaptionRect().right(), box.CloseButton()->x() - 1);
    box.setLayoutDirection(Qt::RightToLeft);
    EXPECT_LE(box.CaptionRect().right(), box.width() - 8);
}

TEST_F(BoxesTest, ALabelBoxHidesWithoutAHandlerOrWhenItsHandlerAgrees)
{
    TXBox box(&owner_);
    box.resize(180, 60);
    owner_.show();
    box.show();
    box.SetLabelText(QStringLiteral("Emlékeztetők"));
    EXPECT_EQ(box.Label()->text(), QStringLiteral("Emlékeztetők"));
    EXPECT_EQ(box.Label()->pos(), QPoint(10, 10));
    EXPECT_TRUE(box.title().isEmpty());
    EXPECT_EQ(box.CloseButton()->geometry(), QRect(180 - 20, 8, 16, 16));
    box.OnBoxHide = [](TXBox*) { return false; };
    box.CloseButton()->click();
    EXPECT_TRUE(box.isVisible());
    // With no handler set the box hides unasked.
    box.OnBoxHide = nullptr;
    box.CloseButton()->click();
    EXPECT_FALSE(box.isVisible());
}

} // namespace
