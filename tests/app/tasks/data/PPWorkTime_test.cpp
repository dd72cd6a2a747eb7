// The work-time report: the project's task table, and the sheet of planned
// days, completion days and KOVA minutes with the totals that count the
// tasks, not their logical groups.
#include "app/tasks/data/PPWorkTime.h"

#include "app/tasks/data/TPPCom.h"
#include "base/sheet/SheetStyle.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "tests/app/kova/KovaDouble.h"
#include "tests/app/tasks/data/TaskDataFixture.h"

#include <QDate>

#include <memory>
#include <vector>

using namespace tasks;

namespace {

TDateTime Day(int year, int month, int day) { return double(QDate(1899, 12, 30).daysTo(QDate(year, month, day))); }

struct TShownRow {
    QString code;
    QString caption;
    QString planned;
    QString completion;
    QString minutes;
    bool bold = false;

    bool operator==(const TShownRow&) const = default;
};

std::ostream& operator<<(std::ostream& out, const TShownRow& row)
{
    return out << "{" << row.code.toStdString() << ", " << row.caption.toStdString() << ", " << row.planned.toStdString()
               << ", " << row.completion.toStdString() << ", " << row.minutes.toStdString() << ", " << row.bold << "}";
}

} // namespace

class WorkTimeTest : public TaskDataTest {
protected:
    void SetUp() override
    {
        TaskDataTest::SetUp();
        tree_ = Com().NewProject(QStringLiteral("Irodaház"), 1, -1);
        // A closed task opened on its closing day, and an open one below it.
        design_ = Dated(-1, QStringLiteral("Tervezés"), Day(2026, 3, 2), 5.7, Day(2026, 3, 2));
        permits_ = Dated(design_, QStringLiteral("Engedélyek"), Day(2026, 3, 3), 2, 0);
        // A logical group with a task closed after five days and one without events.
        building_ = Dated(-1, QStringLiteral("Kivitelezés"), Day(2026, 4, 1), 10, 0, true);
        walls_ = Dated(building_, QStringLiteral("Falazás"), Day(2026, 4, 1), 3, Day(2026, 4, 5) + 0.75);
        roof_ = Dated(building_, QStringLiteral("Tető"), Day(2026, 4, 6), 1.9, 0);
        const int32_t dropped = Dated(-1, QStringLiteral("Elvetett"), Day(2026, 5, 1), 4, 0);
        Com().MarkTaskDeleted(dropped);
        kova_.workTimes = {{design_, 90}, {permits_, 30}, {walls_, 45}, {building_, 500}, {dropped, 60}, {999, 7}};
        DefineProjectTaskTable(table_);
    }
    void TearDown() override
    {
        sheet_.reset();
        TaskDataTest::TearDown();
    }

    int32_t Dated(int32_t parent, const QString& caption, TDateTime start, double duration, TDateTime closed,
                  bool group = false)
    {
        const int32_t id = Task(tree_, parent, caption);
        TPPNodeData data;
        Com().LoadNodeData(data, id);
        data.StartDate = start;
        data.Duration = duration;
        data.ClosedDate = closed;
        data.State = closed != 0 ? 2 : 0;
        data.LogicalGroup = group ? 1 : 0;
        Com().UpdateTask(data, {});
        return id;
    }

    // The rows of the sheet below the column headers.
    std::vector<TShownRow> Report()
    {
        sheet_.reset(Com().WorkTimeReport(tree_, table_));
        const TF1Book6& book = sheet_->F1Book();
        std::vector<TShownRow> rows;
        bool below = false;
        for (int row = 1; row <= book.LastRow(); ++row) {
            if (book.Text(row, 1) == QStringLiteral("Kód")) {
                header_ = {book.Text(row, 1), book.Text(row, 2), book.Text(row, 3), book.Text(row, 4), book.Text(row, 5)};
                below = true;
                continue;
            }
            if (!below || book.Text(row, 1).isEmpty())
                continue;
            rows.push_back({book.Text(row, 1), book.Text(row, 2), book.Text(row, 3), book.Text(row, 4),
                            book.Text(row, 5), book.CellStyle(row, 2).Bold});
        }
        return rows;
    }

    int32_t tree_ = 0;
    int32_t design_ = 0;
    int32_t permits_ = 0;
    int32_t building_ = 0;
    int32_t walls_ = 0;
    int32_t roof_ = 0;
    kovatest::TKovaDMDouble kova_;
    TMemTable table_;
    std::unique_ptr<TF1Form> sheet_;
    QStringList header_;
};

TEST_F(WorkTimeTest, TheTaskTableHoldsTheLiveTasksByParentAndPosition)
{
    LoadProjectTasks(Com().Tables(), tree_, table_);
    std::vector<std::pair<int32_t, QString>> rows;
    TProjectTaskRow row{};
    for (bool found = table_.Execute(mtFirst, &row); found; found = table_.Execute(mtNext, &row)) {
        rows.emplace_back(row.ParentID, ProjectTaskCaption(row));
        EXPECT_EQ(row.LogicalGroup, row.LogicalGroupAgain);
        EXPECT_EQ(row.LogicalGroupAgain, row.NodeID == building_ ? 1 : 0) << row.NodeID;
    }
    EXPECT_EQ(rows, (std::vector<std::pair<int32_t, QString>>{{-1, QStringLiteral("Tervezés")},
                                                                {-1, QStringLiteral("Kivitelezés")},
                                                                {design_, QStringLiteral("Engedélyek")},
                                                                {building_, QStringLiteral("Falazás")},
                                                                {building_, QStringLiteral("Tető")}}));
}

TEST_F(WorkTimeTest, TheSheetSetsPlannedAndCompletionDaysAgainstKovaMinutes)
{
    Com().KovaDM = &kova_;
    const std::vector<TShownRow> rows = Report();
    EXPECT_EQ(header_, (QStringList{QStringLiteral("Kód"), QStringLiteral("Megnevezés"), QStringLiteral("Becsült idő (nap)"),
                                    QStringLiteral("Teljesítési idő (nap)"), QStringLiteral("Munkaidő az eseményekből")}));
    const auto code = [](int32_t id) { return QStringLiteral("#%1").arg(id); };
    const std::vector<TShownRow> expected{
        {code(design_), QStringLiteral("Tervezés"), "5", "1", "1:30", true},
        {code(permits_), QStringLiteral("Engedélyek"), "2", "", "0:30", false},
        // The group shows its tasks' minutes, not those booked on itself.
        {code(building_), QStringLiteral("Kivitelezés"), "10", "", "0:45", true},
        {code(walls_), QStringLiteral("Falazás"), "3", "5", "0:45", false},
        {code(roof_), QStringLiteral("Tető"), "1", "", "0:00", false},
        // The group's ten days and its minutes are not counted again.
        {QStringLiteral("Összesen"), QString(), "11", "6", "2:45", false},
    };
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(sheet_->windowTitle(), QStringLiteral("Munkaidő"));
    EXPECT_TRUE(sheet_->isVisible());
}

TEST_F(WorkTimeTest, WithoutKovaEveryTaskShowsNoMinutes)
{
    const std::vector<TShownRow> rows = Report();
    ASSERT_EQ(rows.size(), 6U);
    for (const TShownRow& row : rows)
        EXPECT_EQ(row.minutes, QStringLiteral("0:00")) << row;
    kova_.connected = false;
    Com().KovaDM = &kova_;
    for (const TShownRow& row : Report())
        EXPECT_EQ(row.minutes, QStringLiteral("0:00")) << row;
}

TEST_F(WorkTimeTest, TheSheetHeadNamesTheReportAndItsListCode)
{
    Report();
    const TF1Book6& book = sheet_->F1Book();
    QStringList head;
    for (int row = 1; row <= 4; ++row)
        for (int col = 1; col <= 5; ++col)
            head << book.Text(row, col);
    const QString text = head.join(u'|');
    EXPECT_TRUE(text.contains(QStringLiteral("Munkaidő"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("KXRT"))) << text.toStdString();
}
