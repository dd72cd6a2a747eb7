/*
 * Puts a callback into the common services that fetches the template list window through the
 * dialog cache, reads its list again and brings it to the front.
 */
#include "tools/kova/templates/InstallTemplateWindows.h"

#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/templates/TfrmReportTemp.h"

namespace kova::templates {

void InstallTemplateWindows(common::TKovaCom& com)
{
    com.Windows.ShowTemplates = [&com] {
        auto* window = dynamic_cast<TfrmReportTemp*>(com.CachedDialog(
            QStringLiteral("frmReportTemp"), [&com](QWidget* owner) { return new TfrmReportTemp(com, owner); }));
        if (window == nullptr)
            return;
        window->LoadList();
        window->show();
        window->raise();
    };
}

} // namespace kova::templates
