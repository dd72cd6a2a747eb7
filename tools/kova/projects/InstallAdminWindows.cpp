#include "tools/kova/projects/InstallAdminWindows.h"

#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/projects/TfrmAllArea.h"
#include "tools/kova/projects/TfrmAreaTypes.h"
#include "tools/kova/projects/TfrmNewArType.h"
#include "tools/kova/projects/TfrmNewArea.h"
#include "tools/kova/projects/TfrmNewProject.h"
#include "tools/kova/rights/TfrmFunc.h"
#include "tools/kova/rights/TfrmGroups.h"
#include "tools/kova/rights/TfrmSecurity.h"
#include "tools/kova/times/ProjectTimes.h"
#include "tools/kova/times/TfrmModifyTimes.h"
#include "tools/kova/times/TfrmWT.h"

namespace kova::projects {

void InstallAdminWindows(common::TKovaCom& com)
{
    common::TKovaWindows& windows = com.Windows;
    windows.RunProjectDialog = [&com](common::TKovaProjectRequest& request) {
        return RunProjectDialog(com, request);
    };
    windows.RunAreaDialog = [&com](common::TKovaAreaRequest& request) { return RunAreaDialog(com, request); };
    windows.RunAreaTypeDialog = [&com](common::TKovaTypeRequest& request) { return RunAreaTypeDialog(com, request); };
    windows.RunReportTypeDialog = [&com](common::TKovaTypeRequest& request) {
        return RunReportTypeDialog(com, request);
    };
    windows.RunTypesWindow = [&com](int mode, int& typeId) { return RunTypesWindow(com, mode, typeId); };
    windows.ShowAllAreaDialog = [&com] { ShowAllAreaDialog(com); };
    windows.RunRightsDialog = [&com](common::TKovaRightsRequest& request) {
        return rights::RunRightsDialog(com, request);
    };
    windows.ShowWorkTimes = [&com] { times::ShowWorkTimes(com); };
    windows.ShowProjectTimes = [&com](int projectId) { times::ShowProjectTimes(com, projectId); };
    windows.RunModifyTimesDialog = [&com](int reportId) { times::ExecuteModifyTimes(com, reportId); };
    windows.RunFuncRightsDialog = [&com] { return rights::EditFuncRights(com); };
    windows.RunLevelGroupsDialog = [&com] { return rights::EditVisibilityLevels(com); };
}

}  // namespace kova::projects
