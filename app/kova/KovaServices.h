// What the program asks of KOVA's services: the session, the connected data
// module with the document id of an event, and the common-services object
// that opens KOVA's dialogs. KOVA lies after app/ in the build: its program
// registers its services here at its start. Until it has, KOVA counts as not
// connected and every caller shows nothing of it.
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

class QWidget;

namespace kova {

class TFrameKovaTree;
class TfrmKovaMain;

// The event actions of the event editor; their numbers are KOVA's own.
enum TReportAction : int {
    raEdit = 2,
    raResolve = 3,
    raReactivate = 4,
    raAssign = 5,
    raClose = 6,
    raReopen = 7,
};

// The pages of the event editor to show; a set of bits.
enum TReportPage : unsigned { rpFirst = 1U << 0 };

// KOVA's data module as the program sees it. Its errors (a missing event,
// a lost connection) are raised as exceptions of the system (Exception).
class TKovaDM {
public:
    virtual ~TKovaDM() = default;
    // True while KOVA's databases are connected.
    virtual bool IsConnected() const = 0;
    // The document id of the event; -1 when it belongs to no document.
    virtual int32_t GetReportDocID(int32_t reportId) = 0;
    // Attaches the event to the document, or with -1 detaches it.
    virtual void SetReportDocID(int32_t reportId, int32_t docId) = 0;
    // The session user's tasks that have an open event (status 0, 3, 4 or 5).
    virtual std::vector<int32_t> UserTaskIDs() = 0;
    // The minutes booked on the events' versions, summed per task.
    struct TTaskWorkTime {
        int32_t TaskID = -1;
        int32_t Minutes = 0;
    };
    virtual std::vector<TTaskWorkTime> OpenTaskWorkTimes() = 0;
    // The partner's project, -1 when the partner has none.
    virtual int32_t FindPartnerProject(const QString& /*partnerCode*/) { return -1; }
    // What the session user's personal views 16, 18 and 19 list (unread,
    // important and due-dated events), counted for the main form.
    virtual std::array<int32_t, 3> PersonalViewCounts() = 0;

    // The task side of the task manager. Without KOVA's tables an event has
    // no task and an area nothing; the default answers say so.
    // The task of the event; -1 for none.
    virtual int32_t GetReportTaskID(int32_t /*reportId*/) { return -1; }
    // Attaches the event to the task, or with -1 detaches it.
    virtual void SetReportTaskID(int32_t /*reportId*/, int32_t /*taskId*/) {}
    // The newest event still attached to the task and not deleted; -1 for
    // none.
    virtual int32_t LastTaskReportID(int32_t /*taskId*/) { return -1; }
    // An area there and not deleted.
    virtual bool AreaExists(int32_t /*areaId*/) { return false; }
    virtual QString GetAreaName(int32_t /*areaId*/) { return {}; }
    virtual int32_t GetAreaProjectID(int32_t /*areaId*/) { return -1; }
    virtual QString GetProjectName(int32_t /*projectId*/) { return {}; }
};

// The one common-services object of KOVA.
class TKovaCom {
public:
    virtual ~TKovaCom() = default;

    virtual TKovaDM& KovaDM() = 0;
    // The user (number) and the two-digit business year of the session;
    // connects KOVA's databases when asked.
    virtual void SetSession(int user, const QString& yearText, bool connect) = 0;

    // The form KOVA's windows refer to (the manager that holds the caller).
    virtual void SetManagerForm(QWidget* form) = 0;
    // The window that owns KOVA's dialogs for the time being; nullptr for none.
    virtual QWidget* FormOwner() const = 0;
    virtual void SetFormOwner(QWidget* owner) = 0;

    // A new event of the document in the project and area (-1 for none);
    // true on OK with the new event's id.
    virtual bool ExecuteNewDocReport(int32_t projectId, int32_t areaId, int32_t& reportId, int32_t docId) = 0;
    // The event editor on the pages asked (TReportPage bits).
    virtual void EditReport(int32_t reportId, unsigned pages) = 0;
    virtual void ExecuteReportAction(int32_t reportId, TReportAction action) = 0;
    // The event chooser; true on OK with the chosen event and its subject.
    virtual bool SelectReport(int32_t& reportId, QString& subject) = 0;

    // The wizard that makes the partner's KOVA project with its first areas,
    // the contact user preselected; true once the project was made.
    virtual bool ExecuteProjectWizard(const QString& /*partnerName*/, const QString& /*partnerCode*/,
                                      int32_t /*contactId*/)
    {
        return false;
    }

    // A new event of the task in the project and area, its responsible,
    // subject and plain-text notes preset; true on OK with the new event.
    virtual bool ExecuteNewTaskReport(int32_t /*projectId*/, int32_t /*areaId*/, int32_t /*assignId*/,
                                      int32_t /*taskId*/, const QString& /*subject*/, const QString& /*notes*/,
                                      int32_t& /*reportId*/)
    {
        return false;
    }
    // The area chooser; true on OK with the area and its name.
    virtual bool SelectArea(int32_t& /*areaId*/, QString& /*name*/) { return false; }
    // A new KOVA project stored; true with its id.
    virtual bool ExecuteNewProject(int32_t& /*projectId*/) { return false; }
    // A new area of the project stored; true with its id and contact user.
    virtual bool ExecuteNewArea(int32_t /*projectId*/, int32_t& /*areaId*/, int32_t& /*contactId*/) { return false; }
    // The event list windows of a project and of the session's user.
    virtual void ShowProjectReports(int32_t /*projectId*/) {}
    virtual void ShowMyReports() {}

    // KOVA's main window, created hidden with the owner, which deletes it.
    virtual TfrmKovaMain* CreateKovaMain(QWidget* owner) = 0;
    // The event tree frame, a child of the parent.
    virtual TFrameKovaTree* CreateFrameKovaTree(QWidget* parent) = 0;
};

// The registration: KOVA's program installs its services (not owned; they
// live until it installs nullptr), a test its double.
void RegisterKovaCom(TKovaCom* com);
// The registered services; nullptr while KOVA is not registered.
TKovaCom* KovaCom();
// The session of the registered services; nothing without them.
void KovaSetSession(int user, const QString& yearText, bool connect);

} // namespace kova
