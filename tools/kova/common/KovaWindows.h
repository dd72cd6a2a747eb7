// The KOVA windows as the service object reaches them. Each KOVA window unit
// fills its members at start-up; a member left empty is a window that is not
// there, and its opener does nothing (a dialog counts as cancelled). What a
// dialog's OK writes is the service object's own work: the dialogs only
// answer.
#pragma once

#include "base/helpers/ListHelpers.h"

#include <QDate>
#include <QWidget>
#include <QString>

#include <functional>

class QTextDocument;
#include <vector>

namespace kova::common {

class TKovaListSheet;
class TKovaMessageFrame;
class TKovaTreeFrame;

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
    std::function<void(int projectId)> EditProject;
    std::function<void(int projectId, const QString& name)> ShowProjectAreas;
    std::function<void(int projectId)> ShowProjectTopics;
    std::function<void(int projectId, const QString& name)> ShowProjectFiles;
    std::function<void(int projectId)> ShowProjectReports;
    std::function<void(int projectId, int areaId)> EditArea;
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

    // ---- list sheet ----
    std::function<TKovaListSheet*(QWidget* owner, const QString& listName)> NewListSheet;

    // ---- keywords and event lists ----
    // "Kulcsszavak" on the letter A.
    std::function<void()> ShowKeywords;
    // The current user's personal events list.
    std::function<void()> ShowMyReports;
    // What the events list opens of other windows: the new message window
    // for the project, the ID asked for (true on OK), the search window, the
    // project's work times, a work sheet of the event, the types' overview,
    // the user's messages, and the new area dialog of the project (true when
    // an area was added).
    std::function<void(int projectId)> ShowNewMessage;
    std::function<bool(int& reportId)> InputReportID;
    std::function<void()> ShowFind;
    std::function<void(int projectId)> ShowProjectTimes;
    std::function<void(int reportId)> ShowWorksheet;
    std::function<void()> ShowTypeHelp;
    std::function<void()> ShowMyMessages;
    std::function<bool(int projectId)> RunNewAreaDialog;
};

} // namespace kova::common
