/*
 * Fills the callbacks in com.Windows, so that callers can open the windows of this namespace
 * through the service object without including their headers. The callbacks capture com by
 * reference and keep no state of their own, so com has to outlive them.
 */
#include "tools/kova/types/InstallTypeWindows.h"

#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/types/TfrmAreaReport.h"
#include "tools/kova/types/TfrmPrintDialog.h"
#include "tools/kova/types/TfrmStatArea.h"
#include "tools/kova/types/TfrmTypeHelp.h"

namespace kova::types {

void InstallTypeWindows(common::TKovaCom& com)
{
    common::TKovaWindows& windows = com.Windows;
    windows.RunPrintDialog = [&com](int viewCode, const common::TKovaTreeNode* focused,
                                    common::TKovaPrintOptions& options) {
        return ExecutePrintDialog(com.FormOwner(), viewCode, focused, options);
    };
    // The stored form: six bytes in and out, no node focused.
    windows.RunPrintOptions = [&com](int viewCode, QByteArray& bytes) {
        common::TKovaPrintOptions options = PrintOptionsFromBytes(bytes);
        // With no node focused, the dialog offers a scope just for view codes 1 and 3 to 27. On
        // cancel the caller's bytes stay as they were.
        if (!ExecutePrintDialog(com.FormOwner(), viewCode, nullptr, options))
            return false;
        bytes = PrintOptionsToBytes(options);
        return true;
    };
    windows.ExecuteAssignAreaReports = [&com] { ExecuteAreaReportDialog(com); };
    windows.ShowTypeHelp = [&com] { ShowTypeOverview(com); };
    windows.PickReportTypeOfArea = [&com](int areaTypeId, int& reportTypeId) {
        return SelectReportTypeOfArea(com, areaTypeId, reportTypeId);
    };
    windows.ShowProjectStatistics = [&com](int projectId) {
        // -1 stands for no project, and then no window opens.
        if (projectId != -1)
            ShowProjectStatWindow(com, projectId);
    };
    windows.ShowAreaStatistics = [&com](int areaId) {
        if (areaId != -1)
            ShowAreaStatWindow(com, areaId);
    };
}

}  // namespace kova::types
