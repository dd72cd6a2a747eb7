/*
 * Plugs TfrmBook into the KOVA object as its maker of list sheets; the lambda keeps com by
 * reference.
 */
#include "tools/kova/sheet/InstallSheetWindows.h"

#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/sheet/TfrmBook.h"

namespace kova::sheet {

void InstallSheetWindows(common::TKovaCom& com)
{
    com.Windows.NewListSheet = [&com](QWidget* owner, const QString& listName) -> common::TKovaListSheet* {
        return new TfrmBook(com, owner, listName);
    };
}

}  // namespace kova::sheet
