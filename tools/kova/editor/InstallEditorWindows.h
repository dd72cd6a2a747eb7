// The event editor, the action dialog, the pickers and the template list as
// the common services reach them.
#pragma once

namespace kova::common {
class TKovaCom;
}

namespace kova::editor {

// TKovaWindows::ShowNewReportEditor, EditReport and ShowTemplateEditor, and
// the actions', pickers' and templates' Install functions.
void InstallEditorWindows(common::TKovaCom& com);

} // namespace kova::editor
