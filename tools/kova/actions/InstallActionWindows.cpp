/*
 * Sets the action dialog hook on com; each call asks the cache for the window and casts it, giving
 * null for none or another class.
 */
#include "tools/kova/actions/InstallActionWindows.h"

#include "tools/kova/actions/TfrmAction.h"
#include "tools/kova/common/TKovaCom.h"

namespace kova::actions {

void InstallActionWindows(common::TKovaCom& com)
{
    com.ActionDialog = [&com]() -> common::TKovaActionDialog* {
        QWidget* dialog = com.CachedDialog(QStringLiteral("frmAction"),
                                           [&com](QWidget* owner) { return new TfrmAction(com, owner); });
        return dynamic_cast<TfrmAction*>(dialog);
    };
}

} // namespace kova::actions
