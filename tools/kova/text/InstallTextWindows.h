// The keyword window's and the rich-text editor's members of the KOVA
// windows (ShowKeywords, RunPadDialog) and the printout's pad.
#pragma once

namespace kova::common {
class TKovaCom;
}

namespace kova::text {

void InstallTextWindows(kova::common::TKovaCom& com);

}  // namespace kova::text
