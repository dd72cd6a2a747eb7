/*
 * Fills the picker hooks of com.Windows, so that callers can run these dialogs without knowing
 * their classes. The lambdas keep a reference to com, which must outlive them.
 */
#include "tools/kova/pickers/InstallPickerWindows.h"

#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/pickers/TfrmNewLink.h"
#include "tools/kova/pickers/TfrmSelectPartner.h"
#include "tools/kova/pickers/TfrmSelectReport.h"
#include "tools/kova/helpers/TfrmWorking.h"

namespace kova::pickers {

void InstallPickerWindows(common::TKovaCom& com)
{
    // The first argument is ignored. linkedReportId is written only after an accepted choice; on
    // false it keeps its value.
    com.Windows.RunLinkDialog = [&com](int /*reportId*/, int& linkedReportId) {
        auto* dialog = dynamic_cast<TfrmNewLink*>(com.CachedDialog(
            QStringLiteral("frmNewLink"), [&com](QWidget* owner) { return new TfrmNewLink(com, owner); }));
        if (dialog == nullptr || !dialog->Execute())
            return false;
        linkedReportId = dialog->SelectedReportID();
        return true;
    };
    com.Windows.NewSelectDialog = [&com](QWidget* owner) -> QWidget* { return new TfrmSelectReport(com, owner); };
    // Expects the widget that NewSelectDialog made; for a widget of another class the cast gives
    // null and the result is false.
    com.Windows.RunSelectDialog = [](QWidget* dialog, int mode, int& id, QString& name) {
        auto* select = dynamic_cast<TfrmSelectReport*>(dialog);
        return select != nullptr && select->Run(mode, id, name);
    };
    com.Windows.RunPartnerPicker = [&com](QString& code, QString& name) {
        TfrmSelectPartner* dialog = nullptr;
        {
            // Scoped to the creation of the dialog, so the working notice is gone before the modal
            // Execute starts.
            const helpers::TKovaWorking working(helpers::WorkingLoadingText);
            dialog = dynamic_cast<TfrmSelectPartner*>(com.CachedDialog(
                QStringLiteral("frmSelectPartner"), [&com](QWidget* owner) { return new TfrmSelectPartner(com, owner); }));
        }
        if (dialog == nullptr || !dialog->Execute())
            return false;
        code = dialog->SelectedCode();
        name = dialog->SelectedName();
        return true;
    };
}

} // namespace kova::pickers
