#include "tools/kova/tree/InstallTreeWindows.h"

#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/tree/TFrameKovaTree.h"

namespace kova::tree {

void InstallTreeWindows(common::TKovaCom& com)
{
    com.Windows.NewTreeFrame = [&com](QWidget* parent) -> common::TKovaTreeFrame* {
        return new TFrameKovaTree(com, parent);
    };
}

}  // namespace kova::tree
