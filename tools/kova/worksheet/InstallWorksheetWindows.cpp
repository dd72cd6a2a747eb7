/*
 * Gives the service object a handler that runs a new worksheet window per call; com is captured by
 * reference.
 */
#include "tools/kova/worksheet/InstallWorksheetWindows.h"

#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/worksheet/TfrmMunkalap.h"

namespace kova::worksheet {

void InstallWorksheetWindows(common::TKovaCom& com)
{
    com.Windows.ShowWorksheet = [&com](int reportId) {
        TfrmMunkalap window(com, com.FormOwner());
        window.Execute(reportId);
    };
}

}  // namespace kova::worksheet
