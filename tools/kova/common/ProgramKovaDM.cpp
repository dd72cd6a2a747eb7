#include "tools/kova/common/ProgramKovaDM.h"

#include "tools/kova/common/KovaFrames.h"
#include "tools/kova/data/KovaProjects.h"
#include "tools/kova/data/KovaReportLists.h"
#include "tools/kova/data/KovaReports.h"
#include "tools/kova/data/TKovaDM.h"

namespace kova::common {

TProgramKovaDM::TProgramKovaDM(data::TKovaDM& dm, data::TKovaCaches& caches) : dm_(dm), caches_(caches) {}

bool TProgramKovaDM::IsConnected() const { return dm_.IsConnected(); }

int32_t TProgramKovaDM::GetReportDocID(int32_t reportId)
{
    return data::TKovaReports(dm_, caches_).GetReportDocID(reportId);
}

void TProgramKovaDM::SetReportDocID(int32_t reportId, int32_t docId)
{
    data::TKovaReports(dm_, caches_).SetReportDocID(reportId, docId);
}

std::vector<int32_t> TProgramKovaDM::UserTaskIDs()
{
    std::vector<int32_t> tasks;
    data::KovaQueryPtr query = data::TKovaReports(dm_, caches_).OpenUserTaskIDs();
    query->Open();
    for (; !query->Eof(); query->Next())
        tasks.push_back(query->Int(0));
    query->Close();
    return tasks;
}

std::vector<kova::TKovaDM::TTaskWorkTime> TProgramKovaDM::OpenTaskWorkTimes()
{
    std::vector<TTaskWorkTime> times;
    data::KovaQueryPtr query = data::TKovaReports(dm_, caches_).OpenTaskWorkTimes();
    query->Open();
    for (; !query->Eof(); query->Next())
        times.push_back({query->Int(0), query->Int(1)});
    query->Close();
    return times;
}

int32_t TProgramKovaDM::FindPartnerProject(const QString& partnerCode)
{
    return data::TKovaProjects(dm_).FindPartnerProject(partnerCode);
}

std::array<int32_t, 3> TProgramKovaDM::PersonalViewCounts()
{
    data::TKovaReportLists lists(dm_, caches_);
    std::array<int32_t, 3> counts{};
    const int views[] = {common::kvUnread, common::kvImportant, common::kvWithDueDate};
    for (size_t i = 0; i < counts.size(); ++i)
        for (const data::TKovaReportRow& row : lists.OpenReportView(views[i], QString(), -1).Reports)
            if (lists.IsVisibleRow(row.PrvIndex))
                ++counts[i];
    return counts;
}

int32_t TProgramKovaDM::GetReportTaskID(int32_t reportId)
{
    return data::TKovaReports(dm_, caches_).GetReportTaskID(reportId);
}

void TProgramKovaDM::SetReportTaskID(int32_t reportId, int32_t taskId)
{
    data::TKovaReports(dm_, caches_).SetReportTaskID(reportId, taskId);
}

int32_t TProgramKovaDM::LastTaskReportID(int32_t taskId)
{
    data::KovaQueryPtr query =
        dm_.GetQuery(QStringLiteral("SELECT MAX(ID) FROM kova.REPORTS WHERE TaskID = ? AND Status <> ?"));
    query->BindInt(1, taskId);
    query->BindInt(2, data::ReportDeleted);
    query->Open();
    const int32_t last = query->Eof() || query->IsNull(0) ? -1 : query->Int(0);
    query->Close();
    return last;
}

bool TProgramKovaDM::AreaExists(int32_t areaId)
{
    // A deleted area keeps its row with the status Törölt: the task manager
    // takes it as gone.
    data::TKovaProjects projects(dm_);
    return projects.AreaExists(areaId) && projects.GetAreaStatus(areaId) != data::AreaDeleted;
}

QString TProgramKovaDM::GetAreaName(int32_t areaId) { return data::TKovaProjects(dm_).GetAreaName(areaId); }

int32_t TProgramKovaDM::GetAreaProjectID(int32_t areaId) { return data::TKovaProjects(dm_).GetAreaProjectID(areaId); }

QString TProgramKovaDM::GetProjectName(int32_t projectId) { return data::TKovaProjects(dm_).GetProjectName(projectId); }

} // namespace kova::common
