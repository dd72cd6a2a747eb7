// Project times and the correction of booked minutes through the service
// object: the previous month across a year, the period's whole days into
// the sheet with its total, and only the current user's own versions
// corrected.
#include "tests/tools/kova/dialogs/KovaSessionFixture.h"

#include "tests/kit/WhenModal.h"
#include "tests/tools/kova/kit/KovaFixture.h"
#include "tools/kova/common/KovaListSheet.h"
#include "tools/kova/data/KovaProjects.h"
#include "tools/kova/data/KovaReports.h"
#include "tools/kova/projects/InstallAdminWindows.h"
#include "tools/kova/times/ProjectTimes.h"
#include "tools/kova/times/TfrmModifyTimes.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using namespace kova::common;
using namespace kova::data;
using namespace kova::times;

namespace {

// The cells the sheet was given, by row and column.
class TCellSheet : public TKovaListSheet {
public:
    // The widget has no parent, so the destructor has to free it.
    TCellSheet() : window_(new QWidget) {}
    ~TCellSheet() override { delete window_; }
    void BeginList(const QString& title, const QString& moduleWord, int) override { Title = title + u'|' + moduleWord; }
    void WriteCell(int column, const QString& text, int) override { Cells[{row_, column}] = text; }
    void WriteSpanned(int, int, const QString&) override {}
    // Moves down first and returns the row it arrived at. The count starts at 0, so what is
    // written before the first call lands in row 0, where the headings are looked for.
    int NextRow(int count) override { return row_ += count; }
    void SetColumnWidth(int, int) override {}
    void FormatRows(int, int, int, int, int) override {}
    void SetActiveCell(int, int) override {}
    QWidget* Window() override { return window_; }
    // The index of the row the writer stands on, not a count of filled rows.
    int Rows() const { return row_; }

    QString Title;
    QMap<QPair<int, int>, QString> Cells;

private:
    int row_ = 0;
    QWidget* window_;
};

}  // namespace

class ProjectTimesTest : public KovaSessionTest {
protected:
    void SetUp() override
    {
        KovaSessionTest::SetUp();
        kova::projects::InstallAdminWindows(*com_);
        // Set after InstallAdminWindows, so this factory is the one in force whatever that call
        // binds. The fixture keeps ownership: the raw pointer handed out lives until sheet_ is
        // reset or the next sheet replaces it, which lets a test read the cells after the service
        // call has returned.
        com_->Windows.NewListSheet = [this](QWidget*, const QString&) {
            sheet_ = std::make_unique<TCellSheet>();
            return sheet_.get();
        };
        TKovaProjects projects(dm());
        project_ = projects.InsertProject(QStringLiteral("Alfa"), 1, {}, {});
        area_ = projects.InsertArea(project_, QStringLiteral("Üzemeltetés"), {}, NoDate(), -1, 1);
        // The event hangs on the project and the area, so it can only be made once both IDs are
        // known. The bookings of the tests go to this one event.
        report_ = TKovaReports(dm(), com_->Caches())
                      .InsertReport(project_, area_, 0, QStringLiteral("Szerver"), -1, -1, 0, -1, 1, -1, -1);
    }

    // Writes the row straight into the table, because a test needs to choose the version number,
    // the user and the exact minute, also for users other than the current one.
    void Book(int version, int userId, const QDateTime& when, int minutes)
    {
        KovaQueryPtr insert = dm().GetQuery(
            QStringLiteral("insert into kova.RPTRACK (RpID, VerID, Modified, UserID, Minute, ActType, Priority, "
                           "AssignID, Level) values (?, ?, ?, ?, ?, 1, 1, 2, 0)"),
            true);
        insert->BindInt(1, report_);
        insert->BindInt(2, version);
        insert->BindDateTime(3, when);
        insert->BindInt(4, userId);
        insert->BindInt(5, minutes);
        insert->Exec();
    }

    // Reads what is stored, so a correction is checked apart from the text the dialog shows.
    int Minutes(int version)
    {
        return kovatest::Scalar(dm(), QStringLiteral("select Minute from kova.RPTRACK where RpID = ? and VerID = ?"),
                                {report_, version});
    }

    int project_ = -1;
    int area_ = -1;
    int report_ = -1;
    std::unique_ptr<TCellSheet> sheet_;
};

TEST_F(ProjectTimesTest, ThePeriodDialogsMonthsAcrossTheYear)
{
    TfrmInputDates dialog(nullptr);
    // January 2027 has to go back to December 2026. From 31 March the month before has no day 31,
    // and in the leap year 2024 it ends on the 29th. On 30 April today is itself the last day and
    // still belongs to the current month.
    const struct Case {
        bool previous;
        QDate today;
        QDate from;
        QDate to;
    } cases[] = {
        {true, QDate(2027, 1, 15), QDate(2026, 12, 1), QDate(2026, 12, 31)},
        {true, QDate(2024, 3, 31), QDate(2024, 2, 1), QDate(2024, 2, 29)},
        {false, QDate(2026, 4, 30), QDate(2026, 4, 1), QDate(2026, 4, 30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.today.toString(Qt::ISODate).toStdString());
        c.previous ? dialog.SetPreviousMonth(c.today) : dialog.SetCurrentMonth(c.today);
        EXPECT_EQ(dialog.FromDate(), c.from);
        EXPECT_EQ(dialog.ToDate(), c.to);
    }
}

TEST_F(ProjectTimesTest, TheSheetListsTheVersionsOfThePeriodWithTheirTotal)
{
    // The two bookings lie a minute apart on either side of midnight. A period of the 10th alone
    // takes the 45 minutes of 23:59 and leaves the next day's, while two days give 45 + 60 = 105
    // minutes, shown as 1 hour 45.
    const QDate day(2026, 4, 10);
    Book(0, 2, QDateTime(day, QTime(23, 59)), 45);
    Book(1, 3, QDateTime(day.addDays(1), QTime(0, 0)), 60);
    const struct Case {
        QDate from;
        QDate to;
        int rows;
        const char* total;
    } cases[] = {
        {day, day, 1, "0 óra, 45 perc"},
        {day, day.addDays(1), 2, "1 óra, 45 perc"},
        {day.addDays(5), day.addDays(6), 0, "0 óra, 0 perc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        // Arranged before the dialog is opened, since a modal dialog holds up the call below until
        // it is answered.
        WhenModal<TfrmInputDates>([&c](TfrmInputDates* dialog) {
            dialog->findChild<QLineEdit*>(QStringLiteral("edFrom"))->setText(c.from.toString(QStringLiteral("yyyy/MM/dd")));
            dialog->findChild<QLineEdit*>(QStringLiteral("edTo"))->setText(c.to.toString(QStringLiteral("yyyy/MM/dd")));
            dialog->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
        });
        com_->ShowProjectTimes(project_);
        ASSERT_NE(sheet_, nullptr);
        EXPECT_EQ(sheet_->Title, "Alfa|Projekt időráfordításai");
        EXPECT_EQ(sheet_->Cells.value({0, 8}), "Mai munkaidő");
        // Headings in row 0, one row a version, the total, and one step further down: with two
        // versions the total is in row 3 and the sheet stands on row 4.
        EXPECT_EQ(sheet_->Rows(), 2 + c.rows);
        // Without versions row 1 already holds the total, so there is no detail row to look at.
        if (c.rows > 0) {
            EXPECT_EQ(sheet_->Cells.value({1, 2}), "Szerver");
            EXPECT_EQ(sheet_->Cells.value({1, 3}), "Üzemeltetés");
            // In the two-day case this also fixes the order: the earlier booking, user 2's, comes
            // first.
            EXPECT_EQ(sheet_->Cells.value({1, 5}), "user2");
        }
        EXPECT_EQ(sheet_->Cells.value({1 + c.rows, 1}), "Összesen");
        EXPECT_EQ(sheet_->Cells.value({1 + c.rows, 8}), QString::fromUtf8(c.total));
        // Dropped so that the null check of the next case can't be met by this case's sheet.
        sheet_.reset();
    }
}

TEST_F(ProjectTimesTest, OnlyTheCurrentUsersOwnVersionsAreCorrected)
{
    const QDate day(2026, 4, 10);
    // Version 0 belongs to the current user and version 1 to another, both on the same event, so
    // the owner of the version is what decides.
    Book(0, 1, QDateTime(day, QTime(8, 0)), 30);
    Book(1, 2, QDateTime(day, QTime(9, 0)), 20);
    WhenModal<TfrmModifyTimes>([](TfrmModifyTimes* window) {
        EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("lbSubject"))->text(), "Szerver");
        EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("lbArea"))->text(), "Üzemeltetés");
        EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("lbPriority"))->text(), "Normál");
        auto* list = window->findChild<QTreeWidget*>(QStringLiteral("lvTimes"));
        auto* time = window->findChild<QLineEdit*>(QStringLiteral("edTime"));
        auto* modify = window->findChild<QPushButton*>(QStringLiteral("aModify"));
        ASSERT_EQ(list->topLevelItemCount(), 2);
        EXPECT_EQ(list->currentItem()->text(1), "user2");  // newest first
        EXPECT_FALSE(time->isEnabled());
        EXPECT_FALSE(modify->isEnabled());
        // The second row is the older version 0, the current user's own, and choosing it fills the
        // field and enables the button.
        list->setCurrentItem(list->topLevelItem(1));
        EXPECT_EQ(time->text(), "00:30");
        ASSERT_TRUE(modify->isEnabled());
        // Minutes above 59 are carried over: 60 + 75 = 135, shown as 2 hours 15.
        time->setText(QStringLiteral("01:75"));
        modify->click();
        EXPECT_EQ(list->topLevelItem(1)->text(3), "2 óra, 15 perc");
        // Closing by Cancel does not take the correction back, as aModify has already stored it;
        // the 135 minutes are read from the table afterwards.
        window->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
    });
    com_->ShowModifyTimes(report_);
    EXPECT_EQ(Minutes(0), 135);
    EXPECT_EQ(Minutes(1), 20);
    // The data module itself refuses another user's version.
    TKovaReports(dm(), com_->Caches()).SetVersionMinutes(report_, 1, 99);
    // The call raises nothing. The row simply keeps its 20 minutes in place of the 99.
    EXPECT_EQ(Minutes(1), 20);
}
