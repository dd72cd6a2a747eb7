// The KOVA windows as the service object reaches them. Each KOVA window unit
// fills its members at start-up; a member left empty is a window that is not
// there, and its opener does nothing (a dialog counts as cancelled). What a
// dialog's OK writes is the service object's own work: the dialogs only
// answer.
#pragma once

#include "base/helpers/ListHelpers.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QWidget>
#include <QString>
#include <QStringList>

#include <functional>

class QTextDocument;
#include <vector>

namespace kova::common {

class TKovaListSheet;
class TKovaMessageFrame;
class TKovaTreeFrame;
struct TCustomViewDef;
struct TKovaTreeNode;

// The objects rights and files hang on.
enum KovaObjectKind { KovaProjectObject = 0, KovaAreaObject = 1, KovaReportObject = 2 };

// One row of a rights dialog's list: a user or group and its rights; the
// privilege is an area's third value.
struct TKovaRightRow {
    int UserID = -1;
    int Rights = 0;
    int Privilege = 0;
    bool operator==(const TKovaRightRow&) const = default;
};

// "Jogosultságok megadása": the object's rows in, the user's rows out.
struct TKovaRightsRequest {
    int Kind = KovaProjectObject;
    int ObjectID = -1;
    QString Caption;
    std::vector<TKovaRightRow> Rows;
};

// Where a file hangs: the project, area and event with their names (-1 and
// empty past the object's own level).
struct TKovaFileOwner {
    int ProjectID = -1;
    int AreaID = -1;
    int ReportID = -1;
    QString ProjectName;
    QString AreaName;
    QString ReportSubject;
};

// The file dialog: new or modify, the owner, the caller's flag; the file's
// full name and note in and out.
struct TKovaFileLinkRequest {
    bool Modify = false;
    int Kind = KovaProjectObject;
    TKovaFileOwner Owner;
    bool Flag = false;
    QString FileName;
    QString Note;
};

// "Áthelyezés": the event's place and type in, the chosen ones out.
struct TKovaMoveRequest {
    int ReportID = -1;
    int ProjectID = -1;
    int AreaID = -1;
    int ReportTypeID = -1;
};

// A new event editor's first values.
struct TKovaNewReport {
    int ProjectID = -1;
    int AreaID = -1;
    int AssignID = -1;
    QString Subject;
    QString RichNotes;  // RTF
    int SourceMessageID = -1;
};

// "Új értesítés": where the subscription is, the user (chosen only when
// selectable) and the actions' mask, in and out.
struct TKovaNotifyRequest {
    QString ProjectName;
    QString AreaName;
    QString ReportSubject;  // empty for an area's
    bool UserSelectable = true;
    int UserID = -1;
    int Mask = 0;
};

// "Téma": the topic's name, notes and what it hangs under, in and out.
struct TKovaTopicRequest {
    int TopicID = -1;  // -1 for a new one
    QString Name;
    QString Notes;
    int ProjectID = -1;
    int AreaID = -1;
    int ReportID = -1;
};

// "Új hozzászólás".
struct TKovaTopicItemRequest {
    QString Subject;
    QString Text;
};

// An area, event or message type's dialog: its caption, then the type.
struct TKovaTypeRequest {
    QString Caption;
    int TypeID = -1;
    QString Name;
    QString Notes;
    int ImageID = -1;
    int FormID = -1;
    int WorkTimeRule = 0;
};

// "Új projekt" / "Projekt módosítása": the project (-1 for a new one) in,
// the fields the user gave out.
struct TKovaProjectRequest {
    int ProjectID = -1;
    QString Name;
    int ContactID = -1;
    int Status = 0;
    QString Notes;
    QString PartnerCode;
    bool operator==(const TKovaProjectRequest&) const = default;
};

// "Új terület" / "Terület módosítása": the project and area (-1 for a new
// one) in, the fields the user gave out.
struct TKovaAreaRequest {
    int ProjectID = -1;
    int AreaID = -1;
    QString Name;
    int Status = 0;  // 0 Aktív, 1 Törölt, 2 Lezárt
    int ContactID = -1;
    QDate DueDate;   // invalid: none
    int AreaTypeID = -1;
    QString Notes;
    bool operator==(const TKovaAreaRequest&) const = default;
};

// One mail of a sending: its recipients' addresses, subject, body lines and
// the files attached.
struct TKovaMail {
    QStringList Recipients;
    QString Subject;
    QStringList Body;
    QStringList Attachments;
};

// The mails of one sending, on one session with the server; From stands
// when kova.ini names no sender (Felado).
struct TKovaMailBatch {
    std::vector<TKovaMail> Mails;
    bool Html = false;
    QString From;
};

// What the tree prints: scope 0 every event, 1 the focused event, 2 the
// focused project's events, 3 the focused group's (area's) events; with
// comments (the history), the status classes taken, and to the list sheet
// instead of the pad.
struct TKovaPrintOptions {
    int Scope = 0;
    bool Comments = true;
    bool Active = true;    // 0, 4, 5
    bool Resolved = true;  // 3
    bool Closed = true;    // 2
    bool ToSheet = false;
    bool operator==(const TKovaPrintOptions&) const = default;
};

struct TKovaWindows {
    // The frames the windows embed (KovaFrames.h), children of the parent.
    std::function<TKovaTreeFrame*(QWidget* parent)> NewTreeFrame;
    std::function<TKovaMessageFrame*(QWidget* parent)> NewMessageFrame;

    // Dialogs: true on OK with the answers in the request.
    std::function<bool(TKovaRightsRequest& request)> RunRightsDialog;
    std::function<bool(TKovaFileLinkRequest& request)> RunFileLinkDialog;
    std::function<bool(TKovaMoveRequest& request)> RunMoveDialog;
    // "Hivatkozás": the event to link to.
    std::function<bool(int reportId, int& linkedReportId)> RunLinkDialog;
    // One of the areas (name with the ID as object).
    std::function<bool(const TStringObjects& areas, int& areaId)> PickArea;
    // The date picker opened on the date (invalid: none).
    std::function<bool(QDate& date)> PickDate;
    std::function<bool(TKovaNotifyRequest& request)> RunNotifyDialog;
    std::function<bool(TKovaTopicRequest& request)> RunTopicDialog;
    std::function<bool(TKovaTopicItemRequest& request)> RunTopicItemDialog;
    std::function<bool(TKovaTypeRequest& request)> RunAreaTypeDialog;
    std::function<bool(TKovaTypeRequest& request)> RunReportTypeDialog;
    std::function<bool(TKovaTypeRequest& request)> RunMessageTypeDialog;
    // The area-type and event-type window (mode 0 area types, 1 event types,
    // 2 picking an area type): true on OK, the picked type out.
    std::function<bool(int mode, int& typeId)> RunTypesWindow;
    // A new event view window loaded with the event (it frees itself when
    // closed); a failure to load raises, the window released.
    std::function<QWidget*(QWidget* owner, int reportId)> NewReportWindow;
    // The tree selection dialog ("Esemény kiválasztása"), made once and kept
    // under the form owner, and its run in a mode (0 project, 1 area, 2
    // event): true on OK with the chosen ID and name.
    std::function<QWidget*(QWidget* owner)> NewSelectDialog;
    std::function<bool(QWidget* dialog, int mode, int& id, QString& name)> RunSelectDialog;
    // The rich-text editor on a copy of a rich edit's text.
    std::function<bool(QTextDocument& text)> RunPadDialog;
    // A new event editor with these values, shown.
    std::function<void(const TKovaNewReport& values)> ShowNewReportEditor;

    // Windows only shown (what their OK writes they write themselves).
    std::function<void(int projectId, const QString& name)> ShowProjectAreas;
    std::function<void(int projectId)> ShowProjectTopics;
    std::function<void(int projectId, const QString& name)> ShowProjectFiles;
    std::function<void(int projectId)> ShowProjectReports;
    std::function<void(int areaId, const QString& name)> ShowAreaNotifies;
    std::function<void(int areaId)> ShowAreaTopics;
    std::function<void(int areaId, const QString& name)> ShowAreaFiles;
    std::function<void(int reportId)> EditReport;
    std::function<void(int userId)> SendMailToUser;
    std::function<void(int userId)> ShowActiveReports;
    std::function<void(int userId)> ShowTodayReports;

    // Told of what happened: the project events list of a saved event (when
    // that list exists), the KOVA main window of a deleted project (when it
    // is the form owner).
    std::function<void(int projectId, bool isNew, int reportId, int version)> ReportSavedInList;
    std::function<void(int projectId)> ProjectDeleted;

    // ---- Custom views, search, go-to-ID, the pickers and the openers of
    // windows nobody else answers (tools/kova/dialogs, tools/kova/find) ----
    // "Egyéni nézet": empty, or loaded from the definition (edit); on OK the
    // definition is overwritten.
    std::function<bool(TCustomViewDef& def, bool edit)> RunCustomViewDialog;
    // "Azonosító szerinti keresés": true with the typed event ID on OK.
    std::function<bool(int& reportId)> RunGoToIdDialog;
    // The one search window "Keresés", shown with the focus on its text.
    std::function<void()> ShowFindWindow;
    // "Felhasználók": kinds bit 0 users, bit 1 groups; true with the chosen
    // user or group and its display name on OK.
    std::function<bool(int kinds, int& userId, QString& name)> RunSelectUserDialog;
    // "Láthatósági szint beállítása": the entry's index in and out.
    std::function<bool(int& levelIndex)> RunLevelDialog;
    // "Egyéni tárgyak" of the user; its OK writes the user's subjects.
    std::function<void(int userId)> RunSubjectsDialog;
    // The project and area dialogs; what OK gives the service object writes.
    std::function<bool(TKovaProjectRequest& request)> RunProjectDialog;
    std::function<bool(TKovaAreaRequest& request)> RunAreaDialog;
    // "Partnerek": true with the partner's code and name.
    std::function<bool(QString& code, QString& name)> RunPartnerPicker;
    // The stored icons and the active forms picked: true with the ID.
    std::function<bool(int& imageId)> PickIcon;
    std::function<bool(int& formId)> PickForm;
    // "Űrlapszerkesztő" on the form, a new one for -1; modal.
    std::function<void(int formId)> RunFormDesigner;
    // "Beállítások", "Jogosultságok", "Láthatósági szintek": true on OK
    // (the last two store their rows themselves).
    std::function<bool()> RunOptionsDialog;
    std::function<bool()> RunFuncRightsDialog;
    std::function<bool()> RunLevelGroupsDialog;
    // "Nyomtatás": the print options of a view, six bytes in and out.
    std::function<bool(int viewCode, QByteArray& options)> RunPrintOptions;
    // The single list windows, shown.
    std::function<void()> ShowMyReports;
    std::function<void()> ShowMyMessages;
    std::function<void()> ShowKeywords;
    std::function<void()> ShowListGenerator;
    std::function<void()> ShowWorkTimes;
    std::function<void()> ShowTemplates;
    // A new message window ("Üzenet") loaded with the message; it frees
    // itself when closed and calls the callback after it handled the message.
    std::function<QWidget*(QWidget* owner, int messageId, const std::function<void()>& handled)> NewMessageWindow;
    // The task manager's main window at the task (-1: only shown); the
    // process manager's window at the document (-1: only shown).
    std::function<void(int taskId)> ShowTask;
    std::function<void(int documentId)> ShowDocument;
    // ---- The KOVA main window's commands (mainwindow) ----
    // The new-message window for the project (-1 none); onSent is told of
    // each message it sent.
    std::function<void(int projectId, std::function<void(int projectId, int messageId)> onSent)> ShowNewMessage;
    // A new event of the document in the values' project and area, modal;
    // true when saved, with the new event's ID.
    std::function<bool(const TKovaNewReport& values, int docId, int& reportId)> RunNewDocReport;
    // The task manager's new event of a task, modal; the notes plain text.
    std::function<bool(const TKovaNewReport& values, int taskId, const QString& notes, int& reportId)>
        RunNewTaskReport;
    std::function<void(int projectId)> ShowProjectTimes;
    std::function<void(int projectId)> ShowProjectStatistics;
    std::function<void(int areaId)> ShowAreaStatistics;
    std::function<void(int reportId)> ShowWorksheet;
    std::function<void()> ShowFiredUser;
    std::function<void()> ShowImages;
    std::function<void()> ManageNotifications;
    std::function<void()> ShowTopics;
    std::function<void()> ShowMyTopics;
    std::function<void()> ExecuteAssignForms;
    std::function<void()> ExecuteAssignAreaReports;
    std::function<void()> ShowTypeHelp;
    // ---- The event windows' (tools/kova/event, tools/kova/mail) ----
    // The event editor on one of its pages (0 files, 1 links, 2
    // notifications).
    std::function<void(int reportId, int page)> EditReportOnPage;
    // The event's own subscriptions.
    std::function<void(int reportId, const QString& subject)> ShowReportNotifies;
    // Sends the mails through "Levelek küldése"; a refusal before anything
    // went (no password) raises.
    std::function<void(const TKovaMailBatch& mails)> SendMails;
    // ---- list sheet ----
    // A new list sheet "Lista" under the owner; the list's name keys its
    // stored column widths.
    std::function<TKovaListSheet*(QWidget* owner, const QString& listName)> NewListSheet;

    // ---- tree printing ----
    // The print dialog for the view and the focused node (none: nullptr),
    // the options in and out; true on OK. Without one the tree prints with
    // the options' defaults.
    std::function<bool(int viewCode, const TKovaTreeNode* focused, TKovaPrintOptions& options)> RunPrintDialog;
    // ---- The event editor, the action dialog, links, pickers, templates ----
    // "Új emlékeztető": a new reminder on the event; true on OK.
    std::function<bool(int reportId, const QString& subject)> NewReminder;
    // A new event editor from the template, in the project given when the
    // template names none (-1: none), shown.
    std::function<void(const QString& templateName, int projectId)> ShowTemplateEditor;
    // ---- Messages, reminders and notifications ----
    std::function<bool(int reminderId, int& userId, QString& subject, QDateTime& dueDate)> EditReminder;
    // "Új értesítés" (true when stored), also under the notification
    // lists' "Új értesítések felvétele".
    std::function<bool()> ExecuteNewNotify;
    // ---- Administration: rights, projects and areas, work times
    // (tools/kova/rights, tools/kova/projects, tools/kova/times) ----
    // "Terület felvétele": one area added to every live project; it tells
    // how many it made.
    std::function<void()> ShowAllAreaDialog;
    // "Munkaidők módosítása": the event's versions, the current user's own
    // minutes corrected (each stored at once); modal.
    std::function<void(int reportId)> RunModifyTimesDialog;
    // ---- list sheet ----

    // ---- keywords and event lists ----
    std::function<bool(int& reportId)> InputReportID;
    std::function<void()> ShowFind;
    std::function<bool(int projectId)> RunNewAreaDialog;
    // ---- Set-up windows (tools/kova/setup, tools/kova/types) ----
    // "Típusok áttekintése" on one area type as a picker: true on
    // "&Rendben" with the chosen event type.
    std::function<bool(int areaTypeId, int& reportTypeId)> PickReportTypeOfArea;
    // "Új projekt" for the partner (name, code) with the contact preselected:
    // true once the project was made.
    std::function<bool(const QString& partnerName, const QString& partnerCode, int contactId)> RunProjectWizard;
    // ---- Topics (tools/kova/topics) ----
    // "Témák" on an event's topics, modal.
    std::function<void(int reportId)> ShowReportTopics;
    // The discussion window of the topic, shown.
    std::function<void(int topicId)> OpenTopic;
    // "Hírújság", shown.
    std::function<void()> ShowNews;
};

} // namespace kova::common
