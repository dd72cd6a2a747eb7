// The event and message actions as they are written: a new version of the
// event (edit, resolve, reactivate, reassign, close, reopen, urge) or of the
// message (edit, forward, close), whole in one transaction or not at all.
// The action dialogs gather what the user chose; these routines write it,
// so the dialogs, the event editor's quick close and the tests share one
// write path. The dialogs are KOVA windows: they implement the interfaces
// below and the common services show them.
#pragma once

#include <QDateTime>
#include <QString>

namespace kova::data {
class TKovaCaches;
class TKovaDM;
}

namespace kova::common {

// What the action dialog hands back on OK.
struct TReportActionInput {
    // The kind saved: the dialog's, or 2 when the user chose to save a
    // status change another made meanwhile as an edit.
    int Kind = 2;
    QString Notes;  // rich text
    int Minute = 0;
    int AssignID = -1;
    QDateTime DueDate;  // invalid: none
    int Priority = 1;
    int Level = 0;  // visibility level of the new version
    bool NotifySelf = false;
};

// The modal event action dialog (TfrmAction).
class TKovaActionDialog {
public:
    virtual ~TKovaActionDialog() = default;
    // Its caption the kind's name; the responsible chosen for 4, 5, 7 only.
    virtual void SetActionKind(int kind) = 0;
    // The event's current state into the dialog.
    virtual void SetReport(int reportId) = 0;
    // A text the next Execute puts into the action's text, selected.
    virtual void SetPrefillText(const QString& text) = 0;
    // Shown modally (ShowModalScripted); true on OK.
    virtual bool Execute() = 0;
    // Shown again with the input of its last OK, after its save failed.
    virtual bool Reopen() { return Execute(); }
    virtual TReportActionInput Answer() const = 0;
};

// What the message action dialog hands back on OK.
struct TMessageActionInput {
    QString Notes;  // rich text
    int AssignID = -1;
    QString Subject;  // the new version's; empty keeps the current one
};

// The modal message action dialog (TfrmMsgAction).
class TKovaMessageActionDialog {
public:
    virtual ~TKovaMessageActionDialog() = default;
    virtual void SetSubject(const QString& subject) = 0;
    // Preselects the responsible (the first one when the user is not listed).
    virtual void SetAssign(int userId) = 0;
    // Whether the responsible can be changed (forwarding).
    virtual void SetAssignMode(bool canChange) = 0;
    // Shown modally (ShowModalScripted); true on OK.
    virtual bool Execute() = 0;
    virtual TMessageActionInput Answer() const = 0;
};

// The action as the event's next version by the current user, stored as an
// edit (kind 2) when the event's status, read in the transaction, no longer
// takes the kind: the event's current version and responsible, its status for kinds 3, 4, 6 and 7, a
// subscription of the new responsible to every action for kind 5 (unless
// they have one), the version marked read by the user. The new version.
int SaveReportAction(data::TKovaDM& dm, data::TKovaCaches& caches, int reportId, const TReportActionInput& action);

// The event closed as it stands: a kind-6 version without text or work at
// the level given, the event's priority, responsible, due date and area
// kept, its status "Lezárt", the version read. The new version.
int SaveQuickClose(data::TKovaDM& dm, data::TKovaCaches& caches, int reportId, int level);

// The message's next version with the text and responsible, made current;
// with close the message is closed too. The new version. The message's
// status is read in the transaction: a message closed meanwhile takes no
// forward or close ("Az üzenetet időközben lezárták"), nothing stored.
int SaveMessageAction(data::TKovaDM& dm, data::TKovaCaches& caches, int messageId, const TMessageActionInput& action,
                      bool close);

} // namespace kova::common
