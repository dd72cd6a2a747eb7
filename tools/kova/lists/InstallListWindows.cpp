/*
 * Stores in the service object a callback that shows the list generator and brings it to the
 * front. The callback holds that object by reference and must not outlive it.
 */
#include "tools/kova/lists/InstallListWindows.h"

#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/lists/TfrmListGen.h"

namespace kova::lists {

void InstallListWindows(common::TKovaCom& com)
{
    com.Windows.ShowListGenerator = [&com] {
        QWidget* window = com.CachedDialog(QStringLiteral("frmListGen"),
                                           [&com](QWidget* owner) { return new TfrmListGen(com, owner); });
        window->show();
        window->raise();
        window->activateWindow();
    };
}

}  // namespace kova::lists
