/*
 * Fills the service object's window callbacks with lambdas that open the set-up dialogs, so a
 * caller holding just that object can open them without their headers. One call sets them all and
 * opens nothing; a dialog runs when its callback is invoked.
 */
#include "tools/kova/setup/InstallSetupWindows.h"

#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/setup/TfrmImages.h"
#include "tools/kova/setup/TfrmKovaList.h"
#include "tools/kova/setup/TfrmMsgType.h"
#include "tools/kova/setup/TfrmOptions.h"
#include "tools/kova/setup/TfrmPrAreas.h"
#include "tools/kova/setup/TfrmWProject.h"
#include "tools/kova/types/InstallTypeWindows.h"

namespace kova::setup {

void InstallSetupWindows(common::TKovaCom& com)
{
    // The lambdas hold com by reference and are stored in com itself, so com must stay at its
    // address while they are in use.
    com.Windows.ShowProjectAreas = [&com](int projectId, const QString& name) {
        ShowPrAreasDialog(com, projectId, name);
    };
    com.Windows.PickArea = [&com](const TStringObjects& areas, int& areaId) { return PickAreaFrom(com, areas, areaId); };
    com.Windows.PickIcon = [&com](int& imageId) { return PickIconOf(com, imageId); };
    com.Windows.PickForm = [&com](int& formId) { return PickFormOf(com, formId); };
    // Name and ImageID go in by reference, so the dialog writes its answer straight into the
    // caller's request.
    com.Windows.RunMessageTypeDialog = [&com](common::TKovaTypeRequest& request) {
        return ExecuteMsgTypeDialog(com, request.Name, request.ImageID);
    };
    com.Windows.ShowImages = [&com] { ShowImagesWindow(com); };
    com.Windows.RunOptionsDialog = [&com] { return ExecuteOptionsDialog(com); };
    com.Windows.RunProjectWizard = [&com](const QString& partnerName, const QString& partnerCode, int contactId) {
        return ExecuteProjectWizard(com, partnerName, partnerCode, contactId);
    };
    types::InstallTypeWindows(com);
}

}  // namespace kova::setup
