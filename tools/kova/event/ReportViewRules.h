// What the event view offers for the event's state, the user's rights on it
// and the user's function rights; and the texts of its header. No widgets:
// the view asks these and the tests walk them as tables.
#pragma once

#include <QString>

namespace kova::event {

// Event-right bits the view's actions need.
enum : int { ReportStatusRight = 1, ReportDataRight = 2, ReportAssignRight = 8 };

struct TReportViewState {
    int Status = 0;
    int Rights = 0;
    int OwnerID = -1;
    int AssignID = -1;
    int CurrentUserID = -1;
    int ProjectID = -1;
    int AreaID = -1;
    int TaskID = -1;
    int DocID = -1;
    bool HasForm = false;
};

// The user's function rights the view asks, and whether the host jumps to
// a project's partner.
struct TReportFuncRights {
    bool DeleteReport = false;
    bool MoveReport = false;
    bool ModifyProject = false;
    bool ModifyArea = false;
    bool ManageNotifies = false;
    bool PartnerJump = false;
};

struct TReportActionStates {
    bool Edit = false, Urge = false, Resolve = false, Close = false, Reactivate = false, Reopen = false;
    bool Assign = false, Modify = false, QuickClose = false, Delete = false, Move = false;
    bool ProjectModify = false, AreaModify = false, ProjectRights = false, AreaRights = false;
    bool AreaNotifies = false, PartnerJump = false, Task = false, Document = false, FormPositions = false;
};

TReportActionStates ReportActionStates(const TReportViewState& state, const TReportFuncRights& rights);

// Hours and minutes, each at least two digits: 125 gives "02:05".
QString WorkTimeText(int minutes);
// "%d csatolt állomány", empty for none.
QString AttachedFilesText(int count);

} // namespace kova::event
