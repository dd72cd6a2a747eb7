// The template list as the common services reach it.
#pragma once

namespace kova::common {
class TKovaCom;
}

namespace kova::templates {

// TKovaWindows::ShowTemplates: the one "frmReportTemp", its list read
// again, shown.
void InstallTemplateWindows(common::TKovaCom& com);

} // namespace kova::templates
