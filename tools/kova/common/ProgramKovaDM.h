// KOVA's data module as the program's units reach it (app/kova's interface):
// the task manager, the process manager and the partner manager ask it for
// events' documents, the user's tasks with open events and the minutes
// booked per task, without including KOVA.
#pragma once

#include "app/kova/KovaServices.h"

namespace kova::data {
class TKovaCaches;
class TKovaDM;
}

namespace kova::common {

class TProgramKovaDM : public kova::TKovaDM {
public:
    TProgramKovaDM(data::TKovaDM& dm, data::TKovaCaches& caches);

    bool IsConnected() const override;
    int32_t GetReportDocID(int32_t reportId) override;
    void SetReportDocID(int32_t reportId, int32_t docId) override;
    std::vector<int32_t> UserTaskIDs() override;
    std::vector<TTaskWorkTime> OpenTaskWorkTimes() override;
    int32_t FindPartnerProject(const QString& partnerCode) override;
    // Each view's rows the user's area privileges let through, as its tree lists them.
    std::array<int32_t, 3> PersonalViewCounts() override;
    int32_t GetReportTaskID(int32_t reportId) override;
    void SetReportTaskID(int32_t reportId, int32_t taskId) override;
    int32_t LastTaskReportID(int32_t taskId) override;
    bool AreaExists(int32_t areaId) override;
    QString GetAreaName(int32_t areaId) override;
    int32_t GetAreaProjectID(int32_t areaId) override;
    QString GetProjectName(int32_t projectId) override;

private:
    data::TKovaDM& dm_;
    data::TKovaCaches& caches_;
};

} // namespace kova::common
