// KOVA's one service object: it owns the data module and its lookups,
// keeps kova.ini, the user's function rights and visibility level, polls
// the user's reminders, lists the event templates and saved subjects, turns
// notes between rich and plain text and sends the notification mails. Every
// KOVA window and host reaches the module through KovaCom(). It lives on the
// window thread.
#pragma once

#include "tools/kova/common/KovaActions.h"
#include "tools/kova/common/KovaClosingRules.h"
#include "tools/kova/common/KovaReminderPoll.h"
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
#include <functional>
#include <memory>
#include <vector>

class QMenu;
class QTextEdit;
class QTreeWidget;
class QWidget;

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

    // Event and message actions, renderings, the printout and the
    // statistics.
public:
    // The KOVA windows supply the two action dialogs (their cached windows);
    // an action asked for while none is supplied raises EKovaAssertion.
    std::function<TKovaActionDialog*()> ActionDialog;
    std::function<TKovaMessageActionDialog*()> MessageActionDialog;
    // The printout's window ("Szerkesztő"), made anew by each BeginPrintPad
    // with the caption: the rich edit it prints.
    std::function<QTextEdit*(const QString& caption)> CreatePrintPad;

    // For kind 6 the form's closing rules first: a failure raises "Az
    // esemény nem záharó le, az űrlap nem megfelelően van kitöltve (%s)"
    // and shows nothing. Then the action dialog of the kind on the event;
    // on OK the action is saved (SaveReportAction) and ReportChanged
    // follows. True when saved.
    bool ExecuteReportAction(int reportId, int kind);
    // An edit (kind 2) whose text starts as the SurgetoSzoveg setting.
    bool UrgeReport(int reportId);
    // The event popup's "Szerkesztés...": an edit (kind 2).
    bool EditReportFromPopup(int reportId);
    // The event editor's quick close: the closing rules, then SaveQuickClose
    // with the level chosen in the editor, then ReportChanged.
    void QuickCloseReport(int reportId, int level);
    // KovaClosingRules.h's check, under the hourglass.
    TFormCloseCheck CheckFormForClose(int reportId);

    // The message action dialog with the message's subject and responsible.
    TKovaMessageActionDialog& PrepareMessageAction(int messageId);
    // The prepared dialog, whose responsible only forwarding may change; on
    // OK the message's next version, closing it for CloseMessage. True when
    // saved.
    bool ForwardMessage(int messageId);
    bool EditMessage(int messageId);
    bool CloseMessage(int messageId);

    // See KovaRendering.h.
    void AppendRichStream(QTextEdit& edit, const QByteArray& rtf);
    void RenderReportHistory(int reportId, QTextEdit& edit, bool clear);
    void RenderMessageHistory(int messageId, QTextEdit& edit);
    void RenderTopicItems(int topicId, QTextEdit& edit);
    // The user's copy of a control's text; no clipboard, no copy.
    static void SetClipboardText(const QString& text);

    // A new printout: the pad made by CreatePrintPad and emptied, the tree
    // not repainting until EndPrintPad.
    void BeginPrintPad(QWidget* tree, const QString& caption);
    // The event's summary at the printout's end, then an empty line; with
    // history a separator line before the summary and another between it
    // and the event's history.
    void PrintReportSummary(int reportId, bool history);
    // The tree repainting again, the printout editable with its caret at
    // the top, its window shown.
    void EndPrintPad(QWidget* tree);

    void FillProjectStatistics(int projectId, QTreeWidget& tree);
    void FillAreaStatistics(int areaId, QTreeWidget& tree);

signals:
    // An action changed the event: its node is to be read again. Queued,
    // after the commit.
    void ReportChanged(int reportId);

private:
    bool RunReportAction(int reportId, int kind, const QString& prefill);
    bool RunMessageAction(int messageId, bool canForward, bool close);
    void PostReportChanged(int reportId);

    QPointer<QTextEdit> printPad_;
};

// The one object, made on first use (on the window thread) and ended with
// the application.
TKovaCom& KovaCom();
// KovaCom().SetSession.
void KovaSetSession(int userId, const QString& partnerTableSuffix, bool connect);

} // namespace kova::common
