#include "tools/kova/event/InstallEventWindows.h"

#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/event/TfrmFiles.h"
#include "tools/kova/event/TfrmKovaMove.h"
#include "tools/kova/event/TfrmNotifies.h"
#include "tools/kova/event/TfrmObjFiles.h"
#include "tools/kova/event/TfrmReport.h"

namespace kova::event {

void InstallEventWindows(common::TKovaCom& com)
{
    common::TKovaWindows& windows = com.Windows;
    windows.NewReportWindow = [&com](QWidget* owner, int reportId) -> QWidget* {
        auto* view = new TfrmReport(com, owner);
        try {
            view->LoadReport(reportId);
        } catch (...) {
            delete view;
            throw;
        }
        return view;
    };
    windows.RunMoveDialog = [&com](common::TKovaMoveRequest& request) { return ShowMoveDialog(com, request); };
    windows.RunFileLinkDialog = [&com](common::TKovaFileLinkRequest& request) {
        return ShowFileLinkDialog(com, request);
    };
    windows.ShowProjectFiles = [&com](int projectId, const QString& name) {
        ShowObjectFilesDialog(com, projectId, name, common::KovaProjectObject);
    };
    windows.ShowAreaFiles = [&com](int areaId, const QString& name) {
        ShowObjectFilesDialog(com, areaId, name, common::KovaAreaObject);
    };
    windows.ShowAreaNotifies = [&com](int areaId, const QString& name) {
        ShowNotifiesDialog(com, areaId, TfrmNotifies::AreaNotifies, name);
    };
    windows.ShowReportNotifies = [&com](int reportId, const QString& subject) {
        ShowNotifiesDialog(com, reportId, TfrmNotifies::ReportNotifies, subject);
    };
}

} // namespace kova::event
