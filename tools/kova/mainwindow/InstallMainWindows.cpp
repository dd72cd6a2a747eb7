/*
 * Routes project deletions to the main window, looked up through FormOwner at each call; with no
 * such owner nothing happens.
 */
#include "tools/kova/mainwindow/InstallMainWindows.h"

#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/mainwindow/TfrmKovaMain.h"

namespace kova::mainwindow {

void InstallMainWindows(common::TKovaCom& com)
{
    com.Windows.ProjectDeleted = [&com](int projectId) {
        if (auto* main = qobject_cast<TfrmKovaMain*>(com.FormOwner()))
            main->RemoveHighlightedProject(projectId);
    };
}

}  // namespace kova::mainwindow
