/*
 * Hands the service object a set of callbacks through which the rest of the module opens these
 * windows without knowing their classes. Each callback holds the service object by reference and
 * works when called, so owners and caches are looked up at that moment. Results come back through
 * reference parameters.
 */
#include "tools/kova/dialogs/InstallDialogWindows.h"

#include "base/helpers/ShowModalScripted.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/dialogs/TfrmCustom.h"
#include "tools/kova/dialogs/TfrmLevel.h"
#include "tools/kova/dialogs/TfrmNewItem.h"
#include "tools/kova/dialogs/TfrmSelectDate.h"
#include "tools/kova/dialogs/TfrmSelectUser.h"
#include "tools/kova/dialogs/TfrmSubject.h"
#include "tools/kova/find/TfrmFind.h"
#include "tools/kova/find/TfrmGoID.h"

namespace kova::dialogs {

using kova::common::TKovaCom;

void InstallDialogWindows(TKovaCom& com)
{
    common::TKovaWindows& windows = com.Windows;
    windows.RunCustomViewDialog = [&com](common::TCustomViewDef& def, bool edit) {
        return edit ? EditCustomViewDialog(com, def) : ShowCustomViewDialog(com, def);
    };
    windows.RunGoToIdDialog = [&com](int& reportId) { return find::InputReportID(com.FormOwner(), reportId); };
    windows.ShowFindWindow = [&com] {
        // The window comes back as a plain QWidget, and the cast below is unchecked, so the name
        // "frmFind" must stay tied to TfrmFind.
        QWidget* window = com.CachedDialog(QStringLiteral("frmFind"),
                                           [&com](QWidget* owner) { return new find::TfrmFind(com, owner); });
        static_cast<find::TfrmFind*>(window)->ShowWithFocus();
    };
    windows.PickDate = [&com](QDate& date) { return ExecuteSelectDate(com.FormOwner(), date); };
    // The user picker is owned by the data module: no window of the module
    // is its owner.
    windows.RunSelectUserDialog = [&com](int kinds, int& userId, QString& name) {
        data::TKovaUser user;
        // The caller's userId and name are written after acceptance, so a cancelled pick leaves
        // both as they were.
        if (!ExecuteSelectUser(com.Caches().Users, kinds, nullptr, user))
            return false;
        userId = user.ID;
        name = user.DisplayName;
        return true;
    };
    windows.RunLevelDialog = [&com](int& levelIndex) { return ExecuteLevelDialog(com, levelIndex); };
    windows.RunSubjectsDialog = [&com](int userId) { ExecuteSubjectsDialog(userId, com.FormOwner()); };
    windows.RunTopicItemDialog = [&com](common::TKovaTopicItemRequest& request) {
        auto* dialog = static_cast<TfrmNewItem*>(com.CachedDialog(
            QStringLiteral("frmNewItem"), [](QWidget* owner) { return new TfrmNewItem(owner); }));
        // A cached dialog may still hold the text of its previous use, so it is reset before it is
        // shown.
        dialog->Reset();
        if (ShowModalScripted(dialog) != QDialog::Accepted)
            return false;
        request.Subject.clear();
        request.Text = dialog->RichText();
        return true;
    };
}

}  // namespace kova::dialogs
