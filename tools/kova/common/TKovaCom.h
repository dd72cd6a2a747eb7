// KOVA's one service object: it owns the data module and its lookups,
// keeps kova.ini, the user's function rights and visibility level, polls
// the user's reminders, lists the event templates and saved subjects, turns
// notes between rich and plain text and sends the notification mails. Every
// KOVA window and host reaches the module through KovaCom(). It lives on the
// window thread.
#pragma once

#include "tools/kova/common/KovaReminderPoll.h"
#include "tools/kova/common/ProgramKovaDM.h"
#include "tools/kova/data/KovaCaches.h"
#include "tools/kova/data/TKovaDM.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <array>
#include <memory>
#include <vector>

class QMenu;

namespace kova::data {
class TKovaViews;
struct TKovaNotifyMail;
}

namespace kova::common {

class TKovaCom : public QObject {
    Q_OBJECT
public:
    // Loads kova.ini; the rights stay none until a session loads them.
    TKovaCom();
    ~TKovaCom() override;

    data::TKovaDM& DM() { return dm_; }
    // The data module as the program's units use it (app/kova).
    kova::TKovaDM& ProgramDM() { return programDM_; }
    data::TKovaCaches& Caches() { return caches_; }

    // The files beside the program: the installation's Program folder.
    static QString GetSettingsFileName();
    static QString GetTemplateFileName();
    static QString GetSubjectFileName();
    // kova.ini into and out of the data module's settings.
    void LoadSettings();
    void SaveSettings();

    // The user and the partner file's year digits of the session. Asked to,
    // a module not connected connects (EKovaConnectionError to the caller)
    // and makes the views of the record files it reads; while connected the
    // user's rights and level are loaded and the reminder poll runs.
    void SetSession(int userId, const QString& partnerTableSuffix, bool connect);

    // The groups that hold function rights for the current user, then
    // LoadFuncRights and LoadVisibilityLevel.
    void LoadUserRights();
    // Groups 0 to 2: the AND of Flag0 to Flag2 over the right holders'
    // rows; every right without a holder, a row or for user 0.
    void LoadFuncRights();
    // Whether the mask shares a bit with the group's rights; false for a
    // group other than 0 to 2.
    bool HasFuncRight(int mask, int group) const;
    // The highest level of the user's visibility-level groups (0 without
    // one, the highest there is for user 0), copied into the data module.
    void LoadVisibilityLevel();
    int VisibilityLevel() const { return visibilityLevel_; }
    const std::vector<int>& RightHolders() const { return rightHolders_; }

    // The poll every 60 seconds after the last one ended.
    void EnableReminderTimer();
    // One poll now, the timer stopped until it ends. A failure is shown
    // once until a poll succeeds again.
    void StartReminderPoll();
    const QTimer& ReminderTimer() const { return reminderTimer_; }

    QStringList ReadTemplateNames() const;
    // Fills the menu with the templates (see FillTemplateMenu of
    // KovaTemplates.h) and remembers it for RefreshTemplateMenus.
    void FillTemplateMenu(QMenu* menu);
    void RefreshTemplateMenus();
    QStringList ReadSubjects(int userId) const;

    // A note's text blob (RTF or plain text) as plain text, and plain text
    // as the RTF blob of a note.
    QString RichStreamToText(const QByteArray& blob) const;
    QByteArray TextToRichStream(const QString& text) const;

    // Sends a committed version's notification mail; a failure is shown
    // in one box.
    void SendNotifyMails(const data::TKovaNotifyMail& mail);

signals:
    // A poll found due reminders (for the reminder window).
    void RemindersFound(const kova::common::TKovaReminderList& reminders);
    // A template item was clicked, with the template's name.
    void TemplateMenuClicked(const QString& templateName);

private:
    void Connect(const QString& partnerTableSuffix);
    void MakeViews(const QString& partnerTableSuffix);
    // The groups that directly contain the current user in that kind of
    // membership (5 visibility levels, 6 function rights).
    std::vector<int> GroupsOfUser(int membershipKind);
    void ReminderPollFailed(const QString& message);
    void RemindersPolled(const TKovaReminderList& reminders);

    data::TKovaDM dm_;
    data::TKovaCaches caches_;
    TProgramKovaDM programDM_{dm_, caches_};
    std::unique_ptr<data::TKovaViews> views_;
    QString viewsSuffix_;
    std::array<int, 3> funcRights_{};
    std::vector<int> rightHolders_;
    int visibilityLevel_ = 0;
    QTimer reminderTimer_;
    bool reminderErrorShown_ = false;
    QList<QPointer<QMenu>> templateMenus_;
    // Last: its thread reads the data module, so it ends first.
    TKovaReminderPoll reminderPoll_;
};

// The one object, made on first use (on the window thread) and ended with
// the application.
TKovaCom& KovaCom();
// KovaCom().SetSession.
void KovaSetSession(int userId, const QString& partnerTableSuffix, bool connect);

} // namespace kova::common
