#include "tools/kova/event/ReportViewRules.h"

#include "tools/kova/data/KovaReports.h"

namespace kova::event {

namespace {

bool IsLive(int status)
{
    return status == data::ReportActive || status == data::ReportReactivated || status == data::ReportReopened;
}

} // namespace

TReportActionStates ReportActionStates(const TReportViewState& s, const TReportFuncRights& f)
{
    const bool deleted = s.Status == data::ReportDeleted;
    const bool isOwner = s.CurrentUserID == s.OwnerID;
    const bool statusRight = (s.Rights & ReportStatusRight) != 0;
    const bool dataRight = (s.Rights & ReportDataRight) != 0;
    TReportActionStates a;
    a.Edit = !deleted;
    a.Urge = !deleted;
    a.Resolve = IsLive(s.Status) && statusRight;
    a.Close = s.Status == data::ReportResolved && isOwner;
    a.Reactivate = s.Status == data::ReportResolved && statusRight;
    a.Reopen = s.Status == data::ReportClosed && statusRight;
    a.Assign = IsLive(s.Status) && (s.Rights & ReportAssignRight) != 0 &&
               (s.CurrentUserID == s.AssignID || isOwner || s.CurrentUserID == 0);
    a.Modify = !deleted && dataRight;
    // Closing a deleted or closed event again would bring it back into the
    // lists as a closed one.
    a.QuickClose = isOwner && !deleted && s.Status != data::ReportClosed;
    a.Delete = f.DeleteReport && !deleted && dataRight;
    a.Move = f.MoveReport;
    a.ProjectModify = f.ModifyProject && s.ProjectID != -1;
    a.AreaModify = f.ModifyArea && s.AreaID != -1;
    a.ProjectRights = f.ModifyProject;
    a.AreaRights = f.ModifyArea;
    a.AreaNotifies = f.ManageNotifies;
    a.PartnerJump = f.PartnerJump;
    a.Task = s.TaskID != -1;
    a.Document = s.DocID != -1;
    a.FormPositions = s.HasForm;
    return a;
}

QString WorkTimeText(int minutes)
{
    return QStringLiteral("%1:%2").arg(minutes / 60, 2, 10, QLatin1Char('0')).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString AttachedFilesText(int count)
{
    return count == 0 ? QString() : QStringLiteral("%1 csatolt állomány").arg(count);
}

} // namespace kova::event
