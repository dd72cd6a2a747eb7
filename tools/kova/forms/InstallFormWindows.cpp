/*
 * Hooks the two form windows into com.Windows as callbacks; both capture com by reference, so it
 * must outlive them.
 */
#include "tools/kova/forms/InstallFormWindows.h"

#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/forms/TfrmAssignForm.h"
#include "tools/kova/forms/TfrmFormBuild.h"

namespace kova::forms {

void InstallFormWindows(common::TKovaCom& com)
{
    com.Windows.RunFormDesigner = [&com](int formId) { RunFormDesigner(com, formId); };
    com.Windows.ExecuteAssignForms = [&com] { ShowAssignFormDialog(com); };
}

}  // namespace kova::forms
