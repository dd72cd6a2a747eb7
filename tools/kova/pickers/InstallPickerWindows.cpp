#include "tools/kova/pickers/InstallPickerWindows.h"

#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/pickers/TfrmNewLink.h"

namespace kova::pickers {

void InstallPickerWindows(common::TKovaCom& com)
{
    com.Windows.RunLinkDialog = [&com](int /*reportId*/, int& linkedReportId) {
        auto* dialog = dynamic_cast<TfrmNewLink*>(com.CachedDialog(
            QStringLiteral("frmNewLink"), [&com](QWidget* owner) { return new TfrmNewLink(com, owner); }));
        if (dialog == nullptr || !dialog->Execute())
            return false;
        linkedReportId = dialog->SelectedReportID();
        return true;
    };
}

} // namespace kova::pickers
