// KOVA's data module as the program's units reach it: the minutes booked on
// the events of each task, which the task manager's work-time sheet sets
// against the planned days, and the user's tasks with open events.
#include "tests/tools/kova/common/KovaComFixture.h"

#include "app/tasks/data/PPWorkTime.h"
#include "app/tasks/data/TPPCom.h"
#include "base/memory/TMemTable.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "tests/kit/CompanyTables.h"
#include "tests/tools/kova/kit/KovaCachesFixture.h"
#include "tools/kova/data/KovaReports.h"

#include <algorithm>
#include <memory>

using kova::data::TKovaReports;
using kova::data::TReportVersionInput;

namespace {

// The base fixture opens the service object; this one adds the task manager's tables for company
// 07, a session of user 1 for that same company, and one project with an area for the events to
// hang under.
class ProgramKovaDMTest : public KovaComTest {
protected:
    void SetUp() override
    {
        KovaComTest::SetUp();
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("PPTREE.BDT"), QStringLiteral("PPMEMO.BDT"), QStringLiteral("PPCOND.BDT"),
                             QStringLiteral("PPVALS.BDT"), QStringLiteral("PPFIELDS.BDT"), QStringLiteral("PPFORM.BDT"),
                             QStringLiteral("PPMSG.BDT"), QStringLiteral("PPNOTE.BDT")});
        com_->SetSession(1, "07", true);
        Exec(QStringLiteral("INSERT INTO kova.PROJECTS (ID, Name, OwnerID, Created, Status) "
                            "VALUES (1, 'Belső', 1, '2026-01-05 08:00:00', 0)"));
        area_ = kovatest::InsertArea(com_->DM(), QStringLiteral("Fejlesztés"), -1);
    }

    // An event of the task with one version of these minutes.
    int Event(int taskId, int minutes)
    {
        // The event is inserted first because AddReportVersion needs its ID, and the minutes sit
        // on the version, not on the event. The event counts with them once that version is made
        // its current one. The three writes share one transaction.
        TKovaReports reports(com_->DM(), com_->Caches());
        com_->DM().StartTransaction();
        const int report = reports.InsertReport(1, area_, 0, QStringLiteral("Esemény"), -1, -1, 0, -1, 1, taskId, -1);
        TReportVersionInput version;
        version.Subject = QStringLiteral("Esemény");
        version.AssignID = 1;
        version.AreaID = area_;
        version.DueDate = kova::data::NoDate();
        version.Minute = minutes;
        reports.SetReportCurrentVersion(report, reports.AddReportVersion(report, version), 1);
        com_->DM().Commit();
        return report;
    }

    int area_ = -1;
};

} // namespace

// Task 7 gets 20 + 15 = 35 minutes from two events, task 8 gets 5 from one. The 50 minutes booked
// with task -1 belong to no task and must not reach either sum.
TEST_F(ProgramKovaDMTest, TheMinutesOfEachTasksEventsAreSummed)
{
    Event(7, 20);
    Event(7, 15);
    Event(8, 5);
    Event(-1, 50);
    std::vector<std::pair<int32_t, int32_t>> sums;
    for (const kova::TKovaDM::TTaskWorkTime& time : com_->ProgramDM().OpenTaskWorkTimes())
        if (time.TaskID != -1)
            sums.emplace_back(time.TaskID, time.Minutes);
    // The order in which the data module returns the tasks is not part of what is tested, so the
    // pairs are sorted before they are compared.
    std::sort(sums.begin(), sums.end());
    EXPECT_EQ(sums, (std::vector<std::pair<int32_t, int32_t>>{{7, 35}, {8, 5}}));
}

// 80 + 10 = 90 minutes show as 1:30, 25 as 0:25, and the total of 115 as 1:55.
TEST_F(ProgramKovaDMTest, TheWorkTimeSheetShowsTheMinutesBookedInKova)
{
    tasks::TPPCom pp;
    const int32_t tree = pp.NewProject(QStringLiteral("Irodaház"), 1, -1);
    const int32_t design = pp.InsertTask(tree, -1, 0, QStringLiteral("Tervezés"));
    const int32_t permits = pp.InsertTask(tree, -1, 1, QStringLiteral("Engedélyek"));
    Event(design, 80);
    Event(design, 10);
    Event(permits, 25);
    // The sheet takes the booked minutes through this pointer, so it is set before WorkTimeReport
    // runs. It is only borrowed: the service object belongs to the fixture and outlives pp.
    pp.KovaDM = &com_->ProgramDM();
    TMemTable table;
    tasks::DefineProjectTaskTable(table);
    // The caller owns the returned form, and the book is a reference into it, so the pointer has
    // to live until the last cell is read.
    std::unique_ptr<TF1Form> sheet(pp.WorkTimeReport(tree, table));
    const TF1Book6& book = sheet->F1Book();
    QStringList minutes;
    // Rows count from 1. Column 1 tells a task's row by its leading # and the total by its
    // caption; column 5 holds the time.
    for (int row = 1; row <= book.LastRow(); ++row)
        if (book.Text(row, 1).startsWith(u'#') || book.Text(row, 1) == QStringLiteral("Összesen"))
            minutes << book.Text(row, 1) + QStringLiteral(" ") + book.Text(row, 5);
    EXPECT_EQ(minutes, (QStringList{QStringLiteral("#%1 1:30").arg(design), QStringLiteral("#%1 0:25").arg(permits),
                                    QStringLiteral("Összesen 1:55")}));
}
