/*
 * Fills the event-list slots of com.Windows with lambdas that share one TLists through a
 * shared_ptr. A show request gets its window from List, applies the user, view or project to it,
 * loads it and only then brings it to the front. The hook for a saved event reaches the project
 * list alone, and only while that window exists.
 */
#include "tools/kova/eventlist/InstallEventListWindows.h"

#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "tools/kova/common/KovaFrames.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/eventlist/TfrmReportList.h"

#include <QPointer>

#include <memory>

namespace kova::eventlist {

namespace {

enum TListKind { MyList, UserList, ProjectList };

// A QPointer turns null when its window is destroyed, so the saved-event hook can test an entry
// without holding the window alive.
struct TLists {
    std::array<QPointer<TfrmReportList>, 3> Made;
};

TfrmReportList& List(common::TKovaCom& com, TLists& lists, TListKind kind)
{
    static const QString names[] = {QStringLiteral("frmReportList"), QStringLiteral("frmReportList_1"),
                                    QStringLiteral("frmReportList_2")};
    QWidget* window = com.CachedDialog(names[kind], [&](QWidget* owner) {
        auto* list = new TfrmReportList(com, owner, names[kind]);
        // The mode must be set before the first Reload, which picks the project or the personal
        // load by it.
        list->SetListMode(kind == ProjectList ? 0 : 1);
        lists.Made[kind] = list;
        return list;
    });
    return *static_cast<TfrmReportList*>(window);
}

// Made when needed, loaded, then shown; a failure is told and shows
// nothing new.
void ShowLoaded(common::TKovaCom& com, TLists& lists, TListKind kind,
                const std::function<void(TfrmReportList&)>& configure)
{
    TfrmReportList* list = nullptr;
    try {
        list = &List(com, lists, kind);
        // Filter, view and project go in before Reload, because the load reads them.
        configure(*list);
        list->Reload();
    } catch (const Exception& error) {
        PrfStd().MessageBox(error.Message(), mtError, mbOK, 0);
        return;
    }
    list->show();
    list->raise();
    list->activateWindow();
}

}  // namespace

void InstallEventListWindows(common::TKovaCom& com)
{
    auto lists = std::make_shared<TLists>();
    common::TKovaWindows& windows = com.Windows;
    windows.ShowMyReports = [&com, lists] {
        ShowLoaded(com, *lists, MyList, [&](TfrmReportList& list) { list.SetUserFilter(com.DM().CurrentUserID); });
    };
    // Shares the UserList window with ShowTodayReports, so each of the two must set both the user
    // and the view code.
    windows.ShowActiveReports = [&com, lists](int userId) {
        ShowLoaded(com, *lists, UserList, [&](TfrmReportList& list) {
            list.SetUserFilter(userId);
            list.SetViewCode(common::kvUserReports);
        });
    };
    windows.ShowTodayReports = [&com, lists](int userId) {
        ShowLoaded(com, *lists, UserList, [&](TfrmReportList& list) {
            list.SetUserFilter(userId);
            list.SetViewCode(common::kvToday);
        });
    };
    windows.ShowProjectReports = [&com, lists](int projectId) {
        ShowLoaded(com, *lists, ProjectList, [&](TfrmReportList& list) { list.SetProjectID(projectId); });
    };
    windows.ReportSavedInList = [lists](int projectId, bool isNew, int reportId, int /*version*/) {
        if (TfrmReportList* list = lists->Made[ProjectList])
            list->ReportSaved(projectId, isNew, reportId);
    };
}

}  // namespace kova::eventlist
