#include "tools/kova/setup/InstallSetupWindows.h"

#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/setup/TfrmPrAreas.h"
#include "tools/kova/types/InstallTypeWindows.h"

namespace kova::setup {

void InstallSetupWindows(common::TKovaCom& com)
{
    com.Windows.ShowProjectAreas = [&com](int projectId, const QString& name) {
        ShowPrAreasDialog(com, projectId, name);
    };
    types::InstallTypeWindows(com);
}

}  // namespace kova::setup
