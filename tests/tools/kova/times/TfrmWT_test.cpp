// "Munkaidők" through the service object as the program wires it: the
// period types, the whole days of a period, grouping, sorting, the
// selection sum, the actions' enabling and the two sheets written into a
// recording list sheet.
#include "tests/tools/kova/dialogs/KovaSessionFixture.h"

#include "tests/tools/kova/kit/KovaFixture.h"
#include "tools/kova/common/KovaListSheet.h"
#include "tools/kova/data/KovaProjects.h"
#include "tools/kova/data/KovaReports.h"
#include "tools/kova/projects/InstallAdminWindows.h"
#include "tools/kova/times/TfrmWT.h"
#include "tools/kova/times/WorkTimeThreads.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTreeWidget>

using namespace kova::common;
using namespace kova::data;
using namespace kova::times;

namespace {

// What the sheet was told, one text a call.
class TRecordingSheet : public TKovaListSheet {
public:
    // The window is a child of the owner and goes with it, so this class has no destructor for it.
    // The sheet object itself is not owned by any widget and must be deleted by the test.
    explicit TRecordingSheet(QWidget* owner) : window_(new QWidget(owner, Qt::Window)) {}
    void BeginList(const QString& title, const QString& moduleWord, int columnCount) override
    {
        Calls.append(QStringLiteral("begin %1 %2 %3").arg(title, moduleWord).arg(columnCount));
    }
    void WriteCell(int column, const QString& text, int) override
    {
        Cells[{row_, column}] = text;
    }
    void WriteSpanned(int, int, const QString&) override {}
    // Adds before it returns, so cells written ahead of the first call are in row 0.
    int NextRow(int count) override { return row_ += count; }
    void SetColumnWidth(int column, int pixels) override { Widths[column] = pixels; }
    // Keeps the last style given for a row. A row that was never formatted reads as 0 through
    // value(), which the tests take as not banded; style 7 is the band.
    void FormatRows(int row, int, int style, int, int) override { Styles[row] = style; }
    void SetActiveCell(int, int) override {}
    QWidget* Window() override { return window_; }

    // A cell never written gives an empty text instead of failing, and the search for the end of a
    // stopped sheet relies on that.
    QString Cell(int row, int column) const { return Cells.value({row, column}); }

    QStringList Calls;
    QMap<QPair<int, int>, QString> Cells;
    QMap<int, int> Widths;
    QMap<int, int> Styles;

private:
    int row_ = 0;
    QWidget* window_;
};

// Gives null when the window has no action of that name, and the callers use the result unchecked.
QAction* Action(QWidget* window, const char* name)
{
    return window->findChild<QAction*>(QString::fromLatin1(name));
}

}  // namespace

class TfrmWTTest : public KovaSessionTest {
protected:
    void SetUp() override
    {
        KovaSessionTest::SetUp();
        kova::projects::InstallAdminWindows(*com_);
        // The sheet is a plain pointer here, unlike its window. Whoever opens a second sheet in
        // one test has to delete the first and clear sheet_, or the first is lost.
        com_->Windows.NewListSheet = [this](QWidget* owner, const QString&) {
            sheet_ = new TRecordingSheet(owner);
            return sheet_;
        };
        TKovaProjects projects(dm());
        project_ = projects.InsertProject(QStringLiteral("Alfa"), 1, {}, {});
        area_ = projects.InsertArea(project_, QStringLiteral("Terület"), {}, NoDate(), -1, 1);
    }

    // Window and sheet go before the session is taken down. The sheet's destructor does not touch
    // its window, so it doesn't matter if that has already gone with its owner. In tests that open
    // neither, the pointers are null and the deletes do nothing.
    void TearDown() override
    {
        delete window_;
        delete sheet_;
        KovaSessionTest::TearDown();
    }

    int AddReport(const QString& subject, int status = ReportActive, int owner = 1)
    {
        const int id = TKovaReports(dm(), com_->Caches())
                           .InsertReport(project_, area_, 0, subject, -1, -1, 0, -1, owner, -1, -1);
        // Status and owner are written into the row directly, so a test can start from a resolved,
        // closed or deleted event without going through the actions that lead there.
        Exec(QStringLiteral("update kova.REPORTS set Status = ?, OwnerID = ? where ID = ?"), {status, owner, id});
        return id;
    }

    void Book(int reportId, int userId, const QDateTime& when, int minutes)
    {
        KovaQueryPtr insert = dm().GetQuery(
            QStringLiteral("insert into kova.RPTRACK (RpID, VerID, Modified, UserID, Minute, ActType, Priority, "
                           "AssignID, Level) values (?, ?, ?, ?, ?, 1, 0, -1, 0)"),
            true);
        insert->BindInt(1, reportId);
        // Counted up across all events of a test, the first being 101, so no two bookings share a
        // version number.
        insert->BindInt(2, ++version_);
        insert->BindDateTime(3, when);
        insert->BindInt(4, userId);
        insert->BindInt(5, minutes);
        insert->Exec();
    }

    TfrmWT* Open()
    {
        // The call hands back no window, so it is looked up among the top level widgets. window_
        // stays null if none of them is a TfrmWT, and otherwise TearDown deletes it.
        com_->ShowWorkTimes();
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<TfrmWT*>(widget))
                window_ = found;
        return window_;
    }

    // The users checked, the period "Adott időszakban", then refreshed.
    void Refresh(const std::vector<QString>& users, const QDate& from, const QDate& to, bool grouped = false)
    {
        // Each user in the list is set one way or the other, so checks left from an earlier
        // refresh do not linger. At least one name must match, because aRefresh is disabled while
        // nobody is checked.
        auto* list = window_->findChild<QListWidget*>(QStringLiteral("lbUsers"));
        for (int row = 0; row < list->count(); ++row)
            list->item(row)->setCheckState(
                std::find(users.begin(), users.end(), list->item(row)->text()) != users.end() ? Qt::Checked
                                                                                                : Qt::Unchecked);
        // The type comes before the dates, since choosing a type makes the window adjust its date
        // fields; dates typed first could be lost.
        window_->findChild<QComboBox*>(QStringLiteral("cbType"))->setCurrentIndex(WTInPeriod);
        window_->findChild<QLineEdit*>(QStringLiteral("edFrom"))->setText(from.toString(QStringLiteral("yyyy/MM/dd")));
        window_->findChild<QLineEdit*>(QStringLiteral("edTo"))->setText(to.toString(QStringLiteral("yyyy/MM/dd")));
        window_->findChild<QCheckBox*>(QStringLiteral("cbGroup"))->setChecked(grouped);
        Action(window_, "aRefresh")->trigger();
    }

    // The texts of one column from top to bottom as shown, so comparing the list also checks the
    // sorting.
    QStringList Column(int column) const
    {
        auto* list = window_->findChild<QTreeWidget*>(QStringLiteral("LV"));
        QStringList texts;
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            texts.append(list->topLevelItem(row)->text(column));
        return texts;
    }

    QString Panel(const char* name) const { return window_->findChild<QLabel*>(QString::fromLatin1(name))->text(); }

    int project_ = -1;
    int area_ = -1;
    int version_ = 100;
    TfrmWT* window_ = nullptr;
    TRecordingSheet* sheet_ = nullptr;
};

TEST_F(TfrmWTTest, ThePeriodTypesSetTheDates)
{
    TfrmWT* window = Open();
    auto* type = window->findChild<QComboBox*>(QStringLiteral("cbType"));
    auto* from = window->findChild<QLineEdit*>(QStringLiteral("edFrom"));
    // Today is taken from the table, not from the clock. The week runs from Monday to Sunday
    // whichever day of it today is: the 22nd, a Sunday, goes back to the 16th, and the 16th itself
    // goes on to the 22nd. February 2024 ends on the 29th.
    const struct Case {
        int type;
        QDate today;
        QDate from;
        QDate to;
    } cases[] = {
        {WTToday, QDate(2026, 3, 18), QDate(2026, 3, 18), QDate(2026, 3, 18)},
        {WTThisWeek, QDate(2026, 3, 22), QDate(2026, 3, 16), QDate(2026, 3, 22)},  // a Sunday
        {WTThisWeek, QDate(2026, 3, 16), QDate(2026, 3, 16), QDate(2026, 3, 22)},
        {WTThisMonth, QDate(2024, 2, 10), QDate(2024, 2, 1), QDate(2024, 2, 29)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.today.toString(Qt::ISODate).toStdString());
        // Without the blocker the change of the box would apply the type with the real date.
        // Blocked, only the call with the date of the case counts. The blocker ends with each turn
        // of the loop, so the choice of WTOnDay further down works through the signal.
        const QSignalBlocker blocker(type);
        type->setCurrentIndex(c.type);
        window->ApplyPeriodType(c.today);
        EXPECT_EQ(window->FromDate(), c.from);
        EXPECT_EQ(window->ToDate(), c.to);
        EXPECT_TRUE(from->isHidden());
    }
    // "Adott napon": a complete date typed is the whole period, half a date
    // leaves the to date.
    type->setCurrentIndex(WTOnDay);
    EXPECT_FALSE(from->isHidden());
    EXPECT_TRUE(window->findChild<QLineEdit*>(QStringLiteral("edTo"))->isHidden());
    from->setFocus();
    from->selectAll();
    // Digits alone, without separators, replace the selected text. Year and month are not yet a
    // date, so the to date is still the end of February 2024 left by the last case.
    QTest::keyClicks(from, QStringLiteral("202605"));
    EXPECT_EQ(window->ToDate(), QDate(2024, 2, 29));
    // The day completes the date, and the hidden to date follows it.
    QTest::keyClicks(from, QStringLiteral("07"));
    EXPECT_EQ(window->FromDate(), QDate(2026, 5, 7));
    EXPECT_EQ(window->ToDate(), QDate(2026, 5, 7));
}

TEST_F(TfrmWTTest, APeriodHoldsItsWholeDaysAndTheTotalsFollow)
{
    const int report = AddReport(QStringLiteral("Szerver"));
    const QDate day(2026, 4, 10);
    // User 2 books at the first minute of the day, at its last and at the first of the next. The
    // day alone gives 30 + 45 = 75 minutes in two rows, both days 75 + 60 = 135 in three. The 10
    // minutes of user 3 belong to neither sum, as that user is not checked. A period that ends
    // before it starts is simply empty.
    Book(report, 2, QDateTime(day, QTime(0, 0)), 30);
    Book(report, 2, QDateTime(day, QTime(23, 59)), 45);
    Book(report, 2, QDateTime(day.addDays(1), QTime(0, 0)), 60);
    Book(report, 3, QDateTime(day, QTime(12, 0)), 10);
    Open();
    const struct Case {
        const char* what;
        QDate from;
        QDate to;
        int rows;
        const char* total;
    } cases[] = {
        {"the day itself", day, day, 2, "Összesen: 1 óra, 15 perc"},
        {"two days", day, day.addDays(1), 3, "Összesen: 2 óra, 15 perc"},
        {"to before from", day.addDays(1), day, 0, "Összesen: 0 óra, 0 perc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Refresh({QStringLiteral("user2")}, c.from, c.to);
        EXPECT_EQ(Column(0).size(), c.rows);
        EXPECT_EQ(Panel("panel0"), QString::fromUtf8(c.total));
    }
}

TEST_F(TfrmWTTest, GroupedOneRowAnEventAndUserSortedByColumnWithTheSelectionSum)
{
    const int server = AddReport(QStringLiteral("szerver"));
    const int backup = AddReport(QStringLiteral("Mentés"));
    const QDate day(2026, 4, 10);
    // Four bookings make three rows: user 2's two on the same event become one of 45 minutes, user
    // 3 has one row an event. The booking of 0 minutes still gets its row.
    Book(server, 2, QDateTime(day, QTime(8, 0)), 30);
    Book(server, 2, QDateTime(day, QTime(9, 0)), 15);
    Book(server, 3, QDateTime(day, QTime(10, 0)), 20);
    Book(backup, 3, QDateTime(day, QTime(7, 0)), 0);
    Open();
    Refresh({QStringLiteral("user2"), QStringLiteral("user3")}, day, day, true);
    EXPECT_EQ(Column(0), QStringList({"Mentés", "szerver", "szerver"}));  // case not regarded
    // The order of the two rows with the same subject is not laid down, so the users are sorted
    // before they are compared. The first row, the other event, is left out.
    QStringList users = Column(1).mid(1);
    users.sort();
    EXPECT_EQ(users, QStringList({"user2", "user3"}));
    EXPECT_TRUE(Column(4).contains("0 óra, 45 perc"));

    auto* list = window_->findChild<QTreeWidget*>(QStringLiteral("LV"));
    // The header's signal is sent directly in place of a mouse click. By time the 7:00 booking is
    // first, then the group of 8:00 and 9:00, then 10:00.
    emit list->header()->sectionClicked(2);  // "Módosítva": oldest first
    EXPECT_EQ(Column(4), QStringList({"0 óra, 0 perc", "0 óra, 45 perc", "0 óra, 20 perc"}));
    emit list->header()->sectionClicked(2);  // again: newest first
    EXPECT_EQ(Column(4), QStringList({"0 óra, 20 perc", "0 óra, 45 perc", "0 óra, 0 perc"}));

    list->clearSelection();
    list->topLevelItem(0)->setSelected(true);
    list->topLevelItem(1)->setSelected(true);
    // After the second click the first two rows are those of 20 and 45 minutes, together 65.
    EXPECT_EQ(Panel("panel1"), "Kiválasztva: 1 óra, 5 perc");
    list->clearSelection();
    list->topLevelItem(2)->setSelected(true);  // the 0 minutes
    // A sum of 0 leaves the panel empty; it does not read as 0 hours, 0 minutes.
    EXPECT_EQ(Panel("panel1"), "");
}

TEST_F(TfrmWTTest, TheActionsFollowTheEventsStatusAndOwner)
{
    const QDate day(2026, 4, 10);
    // Closing is for the owner: of the two resolved events only the one owned by user 1, the
    // current user, can be closed, though both can be reactivated. A reopened event behaves like
    // an active one, and a deleted one allows nothing. The assign column also stands for
    // resolving, which is enabled in the same cases.
    const struct Case {
        int status;
        int owner;
        bool edit, assign, reactivate, close, reopen;
    } cases[] = {
        {ReportActive, 1, true, true, false, false, false},
        {ReportResolved, 1, true, false, true, true, false},
        {ReportResolved, 2, true, false, true, false, false},
        {ReportClosed, 1, true, false, false, false, true},
        {ReportDeleted, 1, false, false, false, false, false},
        {ReportReopened, 1, true, true, false, false, false},
    };
    for (const Case& c : cases) {
        // Status and owner make the subject, so each case can be found again by its text. User 2
        // books on all of them, which brings them into one list and shows that the event's owner
        // counts, not the one who booked.
        Book(AddReport(QStringLiteral("E%1-%2").arg(c.status).arg(c.owner), c.status, c.owner), 2,
             QDateTime(day, QTime(8, 0)), 5);
    }
    Open();
    Refresh({QStringLiteral("user2")}, day, day);
    auto* list = window_->findChild<QTreeWidget*>(QStringLiteral("LV"));
    for (const Case& c : cases) {
        const QString subject = QStringLiteral("E%1-%2").arg(c.status).arg(c.owner);
        SCOPED_TRACE(subject.toStdString());
        // The row is searched by subject, so the check does not depend on how the list is sorted.
        // The old selection is cleared so that a single event is selected.
        for (int row = 0; row < list->topLevelItemCount(); ++row) {
            if (list->topLevelItem(row)->text(0) == subject) {
                list->clearSelection();
                list->setCurrentItem(list->topLevelItem(row));
            }
        }
        EXPECT_EQ(Action(window_, "aActionEdit")->isEnabled(), c.edit);
        EXPECT_EQ(Action(window_, "aActionAssign")->isEnabled(), c.assign);
        EXPECT_EQ(Action(window_, "aActionResolve")->isEnabled(), c.assign);
        EXPECT_EQ(Action(window_, "aActionReactivate")->isEnabled(), c.reactivate);
        EXPECT_EQ(Action(window_, "aActionClose")->isEnabled(), c.close);
        EXPECT_EQ(Action(window_, "aActionReopen")->isEnabled(), c.reopen);
    }
    list->clearSelection();
    EXPECT_FALSE(Action(window_, "aActionEdit")->isEnabled());  // none selected counts as deleted
    auto* users = window_->findChild<QListWidget*>(QStringLiteral("lbUsers"));
    for (int row = 0; row < users->count(); ++row)
        users->item(row)->setCheckState(Qt::Unchecked);
    // With no user left to list, refreshing is switched off.
    EXPECT_FALSE(Action(window_, "aRefresh")->isEnabled());
}

TEST_F(TfrmWTTest, TheSheetsBandByDayOrByUser)
{
    const int report = AddReport(QStringLiteral("Szerver"));
    const QDate day(2026, 4, 10);
    Book(report, 2, QDateTime(day, QTime(8, 0)), 30);
    Book(report, 3, QDateTime(day, QTime(9, 0)), 90);
    Book(report, 2, QDateTime(day.addDays(1), QTime(9, 0)), 15);
    Open();
    // The band changes with the leading value of the sheet. By date both rows of the 10th are
    // banded and the 11th is not; by user both rows of user 2 are banded and user 3's is not.
    const struct Case {
        bool byDate;
        // Day, user and whether banded, from the first detail row on.
        std::vector<std::tuple<QString, QString, bool>> rows;
    } cases[] = {
        {true,
         {{"2026.04.10", "user2", true}, {"2026.04.10", "user3", true}, {"2026.04.11", "user2", false}}},
        {false,
         {{"2026.04.10", "user2", true}, {"2026.04.11", "user2", true}, {"2026.04.10", "user3", false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.byDate);
        // Only user 2 is checked, yet rows and a sum of user 3 are expected below: the sheets take
        // the period from the window but not its choice of users.
        Refresh({QStringLiteral("user2")}, day, day.addDays(1));
        Action(window_, c.byDate ? "aList" : "aListByUser")->trigger();
        ASSERT_NE(sheet_, nullptr);
        EXPECT_EQ(sheet_->Calls, QStringList({"begin Munkaidők KOVA 3"}));
        EXPECT_EQ(sheet_->Cell(0, 2), "2026.04.10 - 2026.04.11");
        EXPECT_EQ(sheet_->Cell(2, 1), "Felhasználó");
        EXPECT_EQ(sheet_->Cell(3, 1), "user2:");
        // The sums come first, one row a user: 30 + 15 = 45 minutes for user 2 and 90 for user 3.
        // With two users in rows 3 and 4 and a row left empty, the headings of the details are in
        // row 6.
        EXPECT_EQ(sheet_->Cell(3, 2), "00:45");
        EXPECT_EQ(sheet_->Cell(4, 2), "01:30");
        EXPECT_EQ(sheet_->Cell(6, 1), "Dátum");
        EXPECT_EQ(sheet_->Widths.value(2), 200);
        for (size_t i = 0; i < c.rows.size(); ++i) {
            const int row = 7 + int(i);
            EXPECT_EQ(sheet_->Cell(row, 1), std::get<0>(c.rows[i])) << row;
            EXPECT_EQ(sheet_->Cell(row, 2), std::get<1>(c.rows[i])) << row;
            EXPECT_EQ(sheet_->Styles.value(row) == 7, std::get<2>(c.rows[i])) << row;
        }
        // Deleted for the next case to bring its own, and cleared so that neither the null check
        // nor TearDown meets a dead pointer.
        delete sheet_;
        sheet_ = nullptr;
    }
}

TEST_F(TfrmWTTest, ALongSheetKeepsEveryDayAndItsBandAndAStopLeavesWholeRows)
{
    // More days than the sheet writes a call.
    const int report = AddReport(QStringLiteral("Napló"));
    const QDate first(2025, 1, 1);
    constexpr int days = 600;
    // One booking a day, with minutes running from 1 to 50 and starting again, so neighbouring
    // rows differ and a row lost or doubled would show. The values stay below an hour, which keeps
    // the expected text simple.
    for (int day = 0; day < days; ++day)
        Book(report, 2, QDateTime(first.addDays(day), QTime(10, 0)), 1 + day % 50);
    const QDate last = first.addDays(days - 1);
    Open();
    Refresh({QStringLiteral("user2")}, first, last);
    Action(window_, "aList")->trigger();
    ASSERT_NE(sheet_, nullptr);
    EXPECT_EQ(sheet_->Cell(3, 1), "user2:");
    // One user less in the sums than in the sheet of two users moves the headings up by one row,
    // to 5.
    ASSERT_EQ(sheet_->Cell(5, 1), "Dátum");
    for (int day = 0; day < days; ++day) {
        const int row = 6 + day;
        ASSERT_EQ(sheet_->Cell(row, 1), first.addDays(day).toString(QStringLiteral("yyyy.MM.dd"))) << row;
        EXPECT_EQ(sheet_->Cell(row, 2), "user2") << row;
        // Day 73, for example, has 1 + 23 = 24 minutes and reads 00:24.
        EXPECT_EQ(sheet_->Cell(row, 3), QStringLiteral("00:%1").arg(1 + day % 50, 2, 10, QLatin1Char('0'))) << row;
        // With one booking a day the band alternates row by row, and it must keep doing so where
        // one portion of the writing ends and the next begins.
        EXPECT_EQ(sheet_->Styles.value(row) == 7, day % 2 == 0) << row;
    }
    EXPECT_EQ(sheet_->Cell(6 + days, 1), "");

    // Stopped at its second day: the rows written are whole, and none
    // follows the stop.
    TRecordingSheet stopped(window_);
    int daysTold = 0;
    // The callback is told what is being written and stops the work by returning false. Texts that
    // begin with 20 are the days, as the period lies in 2025 and 2026; others pass without being
    // counted. The first day gives 1 < 2 and goes on, the second gives 2 < 2 and stops.
    WriteWorkTimeSheet(*com_, stopped, first, last, true, [&](const QString& action) {
        return !action.startsWith(QStringLiteral("20")) || ++daysTold < 2;
    });
    int written = 0;
    // Counts rows until the first without a date. Each of them must have its time as well, or the
    // stop would have cut a row in two.
    while (!stopped.Cell(6 + written, 1).isEmpty()) {
        EXPECT_FALSE(stopped.Cell(6 + written, 3).isEmpty()) << written;
        ++written;
    }
    EXPECT_GT(written, 0);
    // How many rows are out by the time of the stop is left open; there must be some, but not the
    // whole period.
    EXPECT_LT(written, days);
    // The map is sorted by row first, so its last key is the lowest row with any cell. It has to
    // be the last whole row, with nothing begun beneath it.
    EXPECT_EQ(stopped.Cells.lastKey().first, 6 + written - 1);
}
