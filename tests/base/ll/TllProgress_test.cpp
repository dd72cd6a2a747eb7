#include "base/ll/TllProcessBar.h"
#include "base/ll/TllProgress.h"
#include "tests/kit/TestApplication.h"

#include <QThread>

#include <QApplication>

#include <gtest/gtest.h>

namespace {
}  // namespace

namespace {

class ProgressTest : public ::testing::Test {
protected:
    void SetUp() override { TestApplication(); }
};

TEST_F(ProgressTest, PositionIsClampedAndPercentRounds)
{
    TllProgress bar;
    bar.SetPosition(150);
    EXPECT_EQ(bar.Position(), 100);
    bar.SetPosition(-5);
    EXPECT_EQ(bar.Position(), 0);
    bar.SetMax(3);
    bar.SetPosition(2);
    EXPECT_EQ(bar.Percent(), 67);
    bar.SetMax(200);
    bar.SetPercent(50);
    EXPECT_EQ(bar.Position(), 100);
    bar.SetMin(150);
    EXPECT_EQ(bar.Position(), 150);
}

TEST_F(ProgressTest, EqualBoundsGiveZeroPercent)
{
    TllProgress bar;
    bar.SetMax(0);
    EXPECT_EQ(bar.Percent(), 0);
    EXPECT_EQ(bar.DisplayText(), "0 %");
}

TEST_F(ProgressTest, TextJoinsPositionPercentAndRemainingTime)
{
    TllProgress bar;
    bar.SetText("Munka ");
    bar.SetShowPosition(true);
    bar.SetShowRemaind(true);
    bar.SetPosition(25);
    EXPECT_EQ(bar.DisplayText(), "Munka 25; 25 %; 00:00:00");
    bar.OnText = [](TllCustomProgress*, QString& text) { text = "x" + text; };
    EXPECT_EQ(bar.DisplayText(), "xMunka 25; 25 %; 00:00:00");
}

TEST_F(ProgressTest, BusyBlockStepsOnceWithinSixMilliseconds)
{
    TllProgress bar;
    bar.resize(100, 15);
    bar.SetStyle(psWait);
    bar.SetStep(3);
    bar.StepIt();
    const int first = bar.BlockOffset();
    bar.StepIt();
    EXPECT_EQ(bar.BlockOffset(), first);
    QThread::msleep(8);
    bar.StepIt();
    EXPECT_NE(bar.BlockOffset(), first);
}

TEST_F(ProgressTest, ProcessBarGivesTheWidthToTheProgressUntilAnInfoShows)
{
    TllProcessBar bar;
    bar.resize(400, 19);
    bar.show();
    EXPECT_EQ(bar.Progress()->geometry().left(), 0);
    EXPECT_EQ(bar.Progress()->width(), 400);
    bar.SetInfoCaption("Tétel:");
    EXPECT_EQ(bar.Progress()->geometry().left(), 187);
    EXPECT_EQ(bar.Progress()->width(), 400 - 185 - 3);
    bar.SetInfo("Árvíztűrő");
    EXPECT_EQ(bar.StatusText(), "Tétel: Árvíztűrő");
    bar.SetStepping(false);
    bar.SetPosition(40);
    bar.Reset();
    EXPECT_EQ(bar.StatusText(), "");
    EXPECT_EQ(bar.Position(), 0);
    EXPECT_EQ(bar.Progress()->width(), 400);
}

}  // namespace
