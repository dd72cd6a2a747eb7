/*
 * Writes event and message actions to the store, each as a new version that is then made the
 * current one. The three save routines share one pattern: InOneTransaction runs a lambda that
 * reads the current record, fills the version from it and from the user's input, and adds it. The
 * event saves then go through MakeCurrent for the current version, status and read mark, while the
 * message save makes those calls itself. Reading inside the transaction lets the decision rest on
 * the state being changed rather than on what a dialog loaded earlier.
 */
#include "tools/kova/common/KovaActions.h"

#include "tools/kova/common/KovaActionTexts.h"
#include "tools/kova/data/EKovaException.h"
#include "tools/kova/data/KovaMessages.h"
#include "tools/kova/data/KovaNotify.h"
#include "tools/kova/data/KovaReportMarks.h"
#include "tools/kova/data/KovaReports.h"
#include "tools/kova/data/TKovaDM.h"

#include <functional>
#include <limits>

namespace kova::common {

namespace {

constexpr int kActionsEditKind = 2;
constexpr int kActionsAssignKind = 5;
constexpr int kActionsCloseKind = 6;
// The same value that ReportActionSetText shows as "Bármely esemény".
constexpr int kActionsEveryAction = std::numeric_limits<int>::max();

// The writes as one transaction: rolled back and passed on when one fails.
void InOneTransaction(data::TKovaDM& dm, const std::function<void()>& writes)
{
    // Started outside the try, so a failed start is passed on without a rollback.
    dm.StartTransaction();
    try {
        writes();
        dm.Commit();
    } catch (...) {
        // The failure may come from Commit itself, so Rollback runs only if a transaction is still
        // open; the rethrow keeps the first exception for the caller.
        if (dm.InTransaction())
            dm.Rollback();
        throw;
    }
}

// The version made the event's current one, the status the kind sets, the
// version read by its writer.
void MakeCurrent(data::TKovaDM& dm, data::TKovaCaches& caches, int reportId, int versionId, int kind, int assignId)
{
    data::TKovaReports reports(dm, caches);
    reports.SetReportCurrentVersion(reportId, versionId, assignId);
    // The guard is needed because ReportActionStatus raises for kinds that set no status, which
    // would roll back a plain edit.
    if (ActionSetsStatus(kind))
        reports.SetReportStatus(reportId, ReportActionStatus(kind));
    data::TKovaReportMarks(dm).MarkReportShown(reportId, versionId);
}

} // namespace

int SaveReportAction(data::TKovaDM& dm, data::TKovaCaches& caches, int reportId, const TReportActionInput& action)
{
    int versionId = 0;
    InOneTransaction(dm, [&] {
        data::TKovaReports reports(dm, caches);
        const data::TReportSummary current = reports.GetReportSummary(reportId);
        // The status read again where it is written: an action another
        // user's change made void is stored as an edit.
        const int kind = ReportActionAccepted(action.Kind, current.Status) ? action.Kind : kActionsEditKind;
        data::TReportVersionInput version;
        version.Notes = action.Notes;
        // The kind decided above, not action.Kind, is used from here on, so version, status and
        // subscription agree: a resolve (3) of an event closed meanwhile is stored as 2 and leaves
        // it closed.
        version.ActType = kind;
        version.Priority = action.Priority;
        version.AssignID = action.AssignID;
        version.DueDate = action.DueDate;
        // The dialog's answer carries no subject or area, so both are copied from the event; the
        // new version would otherwise lose them.
        version.Subject = current.Subject;
        version.AreaID = current.AreaID;
        version.Minute = action.Minute;
        version.Level = action.Level;
        version.NotifySelf = action.NotifySelf;
        versionId = reports.AddReportVersion(reportId, version);
        MakeCurrent(dm, caches, reportId, versionId, kind, action.AssignID);
        data::TKovaNotify notify(dm, caches);
        if (kind == kActionsAssignKind && !notify.HasReportNotify(reportId, action.AssignID))
            notify.AddReportNotify(reportId, action.AssignID, kActionsEveryAction);
    });
    return versionId;
}

int SaveQuickClose(data::TKovaDM& dm, data::TKovaCaches& caches, int reportId, int level)
{
    int versionId = 0;
    InOneTransaction(dm, [&] {
        data::TKovaReports reports(dm, caches);
        const data::TReportSummary current = reports.GetReportSummary(reportId);
        data::TReportVersionInput version;
        // The fields not set here, such as Notes and Minute, keep the struct's defaults; the rest
        // repeats the event's current values.
        version.ActType = kActionsCloseKind;
        version.Priority = current.Priority;
        version.AssignID = current.AssignID;
        version.DueDate = current.DueDate;
        version.Subject = current.Subject;
        version.AreaID = current.AreaID;
        version.Level = level;
        versionId = reports.AddReportVersion(reportId, version);
        MakeCurrent(dm, caches, reportId, versionId, kActionsCloseKind, current.AssignID);
    });
    return versionId;
}

int SaveMessageAction(data::TKovaDM& dm, data::TKovaCaches& caches, int messageId, const TMessageActionInput& action,
                      bool close)
{
    int versionId = 0;
    InOneTransaction(dm, [&] {
        // -1 is the default of AssignID, so an answer in which nobody was chosen stops here before
        // anything is written.
        if (action.AssignID == -1)
            throw data::EKovaException(QStringLiteral("Nincs kiválasztott felhasználó"));
        data::TKovaMessages messages(dm, caches);
        const data::TMessageRecord current = messages.GetMessage(messageId);
        // Forwarding is not a flag but a responsible that differs from the current one. A closed
        // message therefore still takes a new text as long as the responsible stays the same and
        // close is false.
        const bool forward = action.AssignID != messages.GetMessageAssign(messageId).AssignID;
        if (current.Status == data::MessageClosed && (close || forward))
            throw data::EKovaException(QStringLiteral("Az üzenetet időközben lezárták"));
        const QString subject = action.Subject.isEmpty() ? current.Subject : action.Subject;
        versionId = messages.AddMessageVersion(messageId, action.AssignID, action.Notes, subject);
        // The version has to exist before it can be made current, as its ID comes from
        // AddMessageVersion.
        messages.SetMessageVersion(messageId, versionId, action.AssignID);
        if (close)
            messages.CloseMessage(messageId);
    });
    return versionId;
}

} // namespace kova::common
