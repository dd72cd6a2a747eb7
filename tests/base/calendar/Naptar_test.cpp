/*
 * Exercises a year calendar grid and the window built around it, from the date they show to the
 * marks they store. A year is held as one letter for each day: a capital is a working day, a small
 * letter a rest day, a blank a day the month lacks. The year comes from the program settings, so a
 * test sets it before it builds a grid or window. The grid tests call the grid directly, while the
 * window tests send keys to the grid inside the window and then compare its marks with the bytes
 * in the year's file. Message boxes are answered by the fixture, which also records them, so a
 * test can prove that a question was or was not asked.
 */
#include "base/calendar/TNaptar.h"
#include "base/calendar/TNaptarForm.h"

#include "base/controls/HotKeys.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TPrgIni.h"
#include "base/helpers/WorkCalendar.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QFile>
#include <QPushButton>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

#include <memory>

namespace {

// Runs once for each test through the fixture's constructor, so the application and the hook are
// asked for again and again in one process.
QApplication& GuiApp()
{
    QApplication& app = TestApplication();
    InstallHotKeyHook();
    return app;
}

// Each month takes 31 slots whatever its length, so 29 February is at (2 - 1) * 31 + 29 - 1 = 59.
// Month and day count from 1, and at() needs the result to be inside the array.
char Slot(const QByteArray& days, int month, int day)
{
    return days.at((month - 1) * 31 + day - 1);
}

// A file that can't be opened gives the same empty array as an empty file, so callers check the
// size before they rely on the contents.
QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The members are built before the constructor body runs, so the installation and the answerer
// already exist when GuiApp() is called. They go in reverse order, the answerer first.
class NaptarTest : public ::testing::Test {
protected:
    NaptarTest() { GuiApp(); }
    // Takes the year as the settings hold it, normally two digits. It has to come before the grid
    // or window is built for that year to be shown.
    void SetYear(const QString& yearText) { PrgIni().YearText = yearText; }

    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
};

TEST_F(NaptarTest, TheYearOfTheSettingsWithItsWeekdays)
{
    // Two-digit years split between 79 and 80: up to 79 they belong to the 2000s, from 80 to the
    // 1900s.
    EXPECT_EQ(TNaptar::FullYear(79), 2079);
    EXPECT_EQ(TNaptar::FullYear(80), 1980);
    EXPECT_EQ(TNaptar::FullYear(0), 2000);

    SetYear(QStringLiteral("24"));
    TNaptar grid;
    EXPECT_EQ(grid.GetDatePart(TNaptar::Year), 2024);
    EXPECT_EQ(grid.GetDatePart(TNaptar::Month), 1);
    EXPECT_EQ(grid.GetDatePart(TNaptar::Day), 1);
    // A part number other than the year, month or day is answered with -1, not with an exception.
    EXPECT_EQ(grid.GetDatePart(4), -1);
    EXPECT_EQ(Slot(grid.Days, 2, 29), 'C');  // Thursday 29 February 2024
    // Slots past the end of a month stay blank, which keeps the later months at their fixed
    // offsets.
    EXPECT_EQ(Slot(grid.Days, 2, 30), ' ');
    EXPECT_EQ(Slot(grid.Days, 2, 31), ' ');
    EXPECT_EQ(Slot(grid.Days, 4, 31), ' ');
    EXPECT_TRUE(grid.IsLeapYear());
    EXPECT_TRUE(grid.FilePath().endsWith(QStringLiteral("/NAPTAR24.DAT")));
}

TEST_F(NaptarTest, AYearTextThatIsNoNumberTakesTodaysYearAndLeavesTheSettings)
{
    SetYear(QStringLiteral("xx"));
    TNaptar grid;
    EXPECT_EQ(grid.GetDatePart(TNaptar::Year), QDate::currentDate().year());
    // The fallback year is used by the grid alone; the unreadable text must not be overwritten in
    // the settings.
    EXPECT_EQ(PrgIni().YearText, QStringLiteral("xx"));
}

// Column 0 is Sunday and row 1 the first week. The last day's row is (dayOneColumn + days - 1) / 7
// + 1: June 2024 gives (6 + 30 - 1) / 7 + 1 = 6, September (0 + 30 - 1) / 7 + 1 = 5.
struct TMonthLayout {
    const char* what;
    int month;  // of 2024
    int dayOneColumn;
    int lastDayRow;
};

TEST_F(NaptarTest, DaysStandInTheirWeekdayColumns)
{
    SetYear(QStringLiteral("24"));
    TNaptar grid;
    const TMonthLayout months[] = {
        {"September 2024 begins on a Sunday", 9, 0, 5},
        {"June 2024 begins on a Saturday and needs six week rows", 6, 6, 6},
        {"February 2024 begins on a Thursday", 2, 4, 5},
    };
    for (const TMonthLayout& m : months) {
        grid.SetDatePart(TNaptar::Month, m.month);
        EXPECT_EQ(grid.CellToDay(m.dayOneColumn, 1), 1) << m.what;
        // Zero is no valid week row, so a last day that is found in no cell fails the comparison
        // below.
        int lastRow = 0;
        for (int row = 1; row <= 6; ++row)
            for (int column = 0; column < 7; ++column)
                if (grid.CellToDay(column, row) == grid.DaysInMonth())
                    lastRow = row;
        EXPECT_EQ(lastRow, m.lastDayRow) << m.what;
    }
    EXPECT_EQ(grid.CellToDay(0, 0), -1) << "the weekday names hold no day";
    // The grid still shows February 2024, the last month of the loop, whose first day is in column
    // 4.
    EXPECT_EQ(grid.CellToDay(0, 1), -1) << "before the 1st";
}

TEST_F(NaptarTest, ADatePartThatMakesNoDateRaisesAndTheDateStays)
{
    SetYear(QStringLiteral("24"));
    TNaptar grid;
    // Day 31 is what makes the later move to April impossible. It is set before the signal is
    // connected, so it doesn't count as a change.
    grid.SetDatePart(TNaptar::Day, 31);
    int changes = 0;
    QObject::connect(&grid, &TNaptar::OnChange, [&changes] { ++changes; });
    EXPECT_THROW(grid.SetDatePart(TNaptar::Month, 13), EConvertError);
    EXPECT_THROW(grid.SetDatePart(TNaptar::Month, 4), EConvertError) << "31 April";
    grid.SetDatePart(TNaptar::Day, 0);  // below 1: ignored
    EXPECT_EQ(grid.ShownDate(), QDate(2024, 1, 31));
    // Neither the two refused months nor the ignored day may send the signal.
    EXPECT_EQ(changes, 0);
    // March has a 31st, so the same call now succeeds and is the first to be counted.
    grid.SetDatePart(TNaptar::Month, 3);
    EXPECT_EQ(changes, 1);
}

TEST_F(NaptarTest, AClickOnADayChoosesItAndOnAnEmptyCellNothing)
{
    SetYear(QStringLiteral("24"));
    TNaptar grid;
    // The grid gets a size and is shown because the clicks are aimed at the cells' real
    // rectangles.
    grid.resize(350, 280);
    grid.show();
    int changes = 0;
    QObject::connect(&grid, &TNaptar::OnChange, [&changes] { ++changes; });
    // January 2024 begins on a Monday: Sunday of the first week is empty.
    const auto centre = [&grid](int column, int row) {
        // item() takes the row first, unlike CellToDay(), which takes the column first. The
        // rectangle is in viewport coordinates, so the clicks go to the viewport.
        return grid.visualItemRect(grid.item(row, column)).center();
    };
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, centre(0, 1));
    EXPECT_EQ(grid.ShownDate(), QDate(2024, 1, 1));
    EXPECT_EQ(changes, 0);
    // The 1st is in column 1 of row 1, so column 0 of row 2 is six days later, the 7th.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, centre(0, 2));
    EXPECT_EQ(grid.ShownDate(), QDate(2024, 1, 7));
    EXPECT_EQ(changes, 1);
}

TEST_F(NaptarTest, AFailedSaveKeepsTheOldFile)
{
    SetYear(QStringLiteral("24"));
    TNaptar grid;
    const QString path = grid.FilePath();
    // A complete file must exist first, as the failed save is judged by whether these bytes
    // survive it.
    ASSERT_TRUE(grid.SaveToFile());
    const QByteArray before = FileBytes(path);
    ASSERT_EQ(before.size(), WorkCalendarLength);

    // Turns Monday 1 January into a rest day in memory only, so the grid and its file now differ.
    grid.Days[0] = 'h';
    // A write the file system refuses (even to root): files are held to 100 bytes.
    std::signal(SIGXFSZ, SIG_IGN);
    // Passing the limit would end the process by the default action of SIGXFSZ. With the signal
    // ignored the write just fails, and 100 bytes is too little for the 372 of a year.
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit is lowered. The hard limit stays, because an ordinary process could not
    // raise it again.
    const rlimit small{100, limit.rlim_max};
    setrlimit(RLIMIT_FSIZE, &small);
    const bool saved = grid.SaveToFile();
    // The old limit returns before any check runs, so a failed assertion can't leave the later
    // tests with the small one.
    setrlimit(RLIMIT_FSIZE, &limit);
    EXPECT_FALSE(saved);
    ASSERT_FALSE(boxes_.Boxes().empty());
    EXPECT_TRUE(boxes_.LastBox().Text.startsWith(path + QStringLiteral(" mentés hiba ")))
        << boxes_.LastBox().Text.toStdString();
    EXPECT_EQ(FileBytes(path), before);
    EXPECT_EQ(QDir(installation_.ProgramDir()).entryList({QStringLiteral("NAPTAR*")}, QDir::Files),
              QStringList{QStringLiteral("NAPTAR24.DAT")})
        << "no half-written file left beside it";

    // A second grid reads the file, which must still hold the capital from the first save.
    TNaptar reread;
    reread.LoadFromFile();
    EXPECT_EQ(Slot(reread.Days, 1, 1), 'H');
}

// The window as the menu code makes it, driven by keys.
class NaptarFormTest : public NaptarTest {
protected:
    // Shows the window for 2026 and waits until it is active, since the tests send it keys. If the
    // wait fails, the fatal assertion in SetUp keeps the test body from running.
    void SetUp() override
    {
        SetYear(QStringLiteral("26"));
        form_ = CreateNaptarForm(nullptr);
        destroyed_ = false;
        QObject::connect(form_, &QObject::destroyed, [this] { destroyed_ = true; });
        form_->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form_));
    }
    void TearDown() override
    {
        // Some tests close the window and it may delete itself, so only one that still exists is
        // deleted here. The attribute is cleared first so that a close can't delete it a second
        // time.
        if (!destroyed_) {
            form_->setAttribute(Qt::WA_DeleteOnClose, false);
            delete form_.data();
        }
    }
    // Gives null once the window is gone, so it may be used only while the window exists.
    TNaptarForm* Form() { return static_cast<TNaptarForm*>(form_.data()); }
    // Built from the settings and not from the window, so it still works after the window has
    // closed.
    QString Path() const { return WorkCalendarPath(PrgIni().ProgramDir, QStringLiteral("26")); }

    // Turns null by itself when the window is deleted. Checks after a close therefore test
    // destroyed_ first and reach form_ only if it is false.
    QPointer<QWidget> form_;
    bool destroyed_ = false;
};

TEST_F(NaptarFormTest, NextMonthArrowsToASundaySpaceAndF10SaveTheWorkingSunday)
{
    EXPECT_EQ(form_->windowTitle(), QStringLiteral("Naptár"));
    QTest::keyClick(Form()->Calendar, Qt::Key_K, Qt::AltModifier);  // "&Következő hónap"
    // A button's mnemonic clicks it once its press is drawn.
    for (int i = 0; i < 200 && Form()->Calendar->ShownDate().month() == 1; ++i)
        QTest::qWait(10);
    EXPECT_EQ(Form()->Calendar->ShownDate(), QDate(2026, 2, 1));  // a Sunday
    EXPECT_TRUE(Form()->evho->text().startsWith(QStringLiteral("2026. ")));
    // Down moves one week, from 1 to 8 February, which is again a Sunday.
    QTest::keyClick(Form()->Calendar, Qt::Key_Down);
    EXPECT_EQ(Form()->Calendar->ShownDate(), QDate(2026, 2, 8));
    QTest::keyClick(Form()->Calendar, Qt::Key_Space);
    // The Sunday was a rest day with a small letter; Space makes it a working day.
    EXPECT_EQ(Slot(Form()->Calendar->Days, 2, 8), 'V');
    QTest::keyClick(Form()->Calendar, Qt::Key_F10);
    EXPECT_TRUE(destroyed_ || !form_->isVisible());
    // F10 saves before it closes, so there is nothing left to ask about.
    EXPECT_TRUE(boxes_.Boxes().empty());
    const QByteArray saved = FileBytes(Path());
    ASSERT_EQ(saved.size(), 372);
    EXPECT_EQ(Slot(saved, 2, 8), 'V');
    // Saturday the 7th was not touched and keeps its rest-day letter, so the flip changed one day
    // and not its neighbour.
    EXPECT_EQ(Slot(saved, 2, 7), 'o');

    // Reopened, the day shows as a working day; a second flip makes it rest again.
    TNaptarForm reopened(nullptr);
    EXPECT_EQ(Slot(reopened.Calendar->Days, 2, 8), 'V');
    reopened.Calendar->SetDatePart(TNaptar::Month, 2);
    reopened.Calendar->SetDatePart(TNaptar::Day, 8);
    QTest::keyClick(reopened.Calendar, Qt::Key_Space);
    EXPECT_EQ(Slot(reopened.Calendar->Days, 2, 8), 'v');
}

TEST_F(NaptarFormTest, EscAfterAChangeAsksAndCancelKeepsTheChange)
{
    QTest::keyClick(Form()->Calendar, Qt::Key_Space);  // 1 January 2026, a Thursday, becomes a rest day
    EXPECT_EQ(Slot(Form()->Calendar->Days, 1, 1), 'c');
    // The answer is set before the key, because the box opens and closes while the key is being
    // handled.
    boxes_.Answer(mrCancel);
    QTest::keyClick(Form()->Calendar, Qt::Key_Escape);
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("A naptár adatok nincsenek kimentve! Kilép?"));
    // A fatal check, since the lines below go through form_ and would use a null pointer if the
    // window were gone.
    ASSERT_FALSE(destroyed_);
    EXPECT_TRUE(form_->isVisible());
    EXPECT_EQ(Slot(Form()->Calendar->Days, 1, 1), 'c');

    boxes_.Answer(mrOk);
    QTest::keyClick(Form()->Calendar, Qt::Key_Escape);
    // Cancel did not settle the change, so the second Esc asks again.
    EXPECT_EQ(boxes_.Boxes().size(), 2u);
    EXPECT_TRUE(destroyed_ || !form_->isVisible());
    EXPECT_FALSE(QFile::exists(Path())) << "nothing saved";
}

// The question is about changes: a year read from its file closes without
// one when nothing, or nothing in the end, was changed; a year without its
// file has nothing saved and asks.
TEST_F(NaptarFormTest, ClosingAsksOnlyWhenTheMarksDifferFromTheYearsFile)
{
    // Copied while the window exists, because the Esc below may destroy it.
    const QByteArray days = Form()->Calendar->Days;
    boxes_.Answer(mrOk);
    QTest::keyClick(Form()->Calendar, Qt::Key_Escape);
    ASSERT_EQ(boxes_.Boxes().size(), 1u) << "no file yet";
    // Writes the unchanged marks as the year's file, so the windows built from here on start out
    // equal to it.
    ASSERT_TRUE(SaveWorkCalendar(Path(), days));

    // Two flips of the same day restore its letter. The comparison is by content, so this closes
    // as quietly as no flip at all, and the box count stays at 1.
    for (int flips : {0, 2}) {
        TNaptarForm form(nullptr);
        for (int i = 0; i < flips; ++i)
            QTest::keyClick(form.Calendar, Qt::Key_Space);
        form.reject();
        EXPECT_FALSE(form.isVisible()) << flips;
        EXPECT_EQ(boxes_.Boxes().size(), 1u) << flips << " flips asked";
    }
    TNaptarForm changed(nullptr);
    // One flip leaves a real difference from the file, so this close must ask, and Cancel must
    // keep the window open.
    QTest::keyClick(changed.Calendar, Qt::Key_Space);
    boxes_.Answer(mrCancel);
    changed.show();
    changed.reject();
    EXPECT_EQ(boxes_.Boxes().size(), 2u);
    EXPECT_TRUE(changed.isVisible());
}

TEST_F(NaptarFormTest, MonthButtonsStopAtTheYearsEndsAndKeepADayTheMonthHas)
{
    Form()->Calendar->SetDatePart(TNaptar::Month, 3);
    Form()->Calendar->SetDatePart(TNaptar::Day, 31);
    Form()->BtnElozo->click();
    // 31 March has no counterpart in February, so the day drops to the last one that month has,
    // the 28th in 2026.
    EXPECT_EQ(Form()->Calendar->ShownDate(), QDate(2026, 2, 28));
    Form()->Calendar->SetDatePart(TNaptar::Month, 12);
    Form()->BtnKov->click();
    EXPECT_EQ(Form()->Calendar->GetDatePart(TNaptar::Month), 12);
    Form()->Calendar->SetDatePart(TNaptar::Month, 1);
    Form()->BtnElozo->click();
    EXPECT_EQ(Form()->Calendar->GetDatePart(TNaptar::Month), 1);
}

} // namespace
