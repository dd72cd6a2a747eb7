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
#include "tools/kova/common/KovaWindows.h"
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
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QIcon;
class QLineEdit;
class QMenu;
class QPrinter;
class QTextEdit;
class QTreeWidget;
class QWidget;

namespace kova::data {
class TKovaMenus;
class TKovaQuery;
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
    // One poll now, the timer stopped until it ends; none while the store
    // is not connected. A failure is shown once until a poll succeeds again.
    void StartReminderPoll();
    const QTimer& ReminderTimer() const { return reminderTimer_; }

    QStringList ReadTemplateNames() const;
    // Fills the menu with the templates (see FillTemplateMenu of
    // KovaTemplates.h) and remembers it for RefreshTemplateMenus. A click
    // opens a new event editor with the template (Windows.ShowTemplateEditor).
    void FillTemplateMenu(QMenu* menu);
    void RefreshTemplateMenus();
    QStringList ReadSubjects(int userId) const;

    // A note's text blob (RTF or plain text) as plain text, and plain text
    // as the RTF blob of a note.
    QString RichStreamToText(const QByteArray& blob) const;
    QByteArray TextToRichStream(const QString& text) const;

    // Sends a committed version's notification mail, through the mail
    // window when there is one; a failure is shown in one box.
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
    void ReminderPollEnded();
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
    bool reminderBoxOpen_ = false;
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
    // esemény nem zárható le, az űrlap nem megfelelően van kitöltve (%s)"
    // and shows nothing. Then the action dialog of the kind on the event;
    // on OK the action is saved (SaveReportAction) and ReportChanged
    // follows. A failing save is shown and the dialog opens again with its
    // input, until a save succeeds or it is cancelled. True when saved.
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
    // saved. A failed save is shown and the dialog opens again with its text.
    bool ForwardMessage(int messageId);
    bool EditMessage(int messageId);
    bool CloseMessage(int messageId);

    // See KovaRendering.h.
    void AppendRichStream(QTextEdit& edit, const QByteArray& rtf);
    void RenderReportHistory(int reportId, QTextEdit& edit, bool clear);
    int RenderReportHistoryRows(int reportId, QTextEdit& edit, bool clear, int first, int count);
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

    // ---- Window services: the openers' writes, the shared popup menus ----
public:
    // The KOVA windows, filled by their units at start-up.
    TKovaWindows Windows;
    // Called with the project and its partner's code by "Ugrás az ügyfélre";
    // the item is offered while it is set.
    std::function<void(int projectId, const QString& partnerCode)> OnSelectPartner;
    // Told of every event an editor opened here saved.
    std::function<void(int projectId, bool isNew, int reportId, int version)> OnReportSaved;
    // The main window's: the host manager window its "Ablakok" menu leads
    // back to (none without a host).
    QPointer<QWidget> ManagerForm;

    // The owner of the KOVA windows. None forgets the cached dialogs, so the
    // next use makes them again under the next owner.
    void SetFormOwner(QWidget* owner);
    QWidget* FormOwner() const { return formOwner_; }
    // The dialog kept under the name, made by make(FormOwner()) on first use
    // and again once it is gone or forgotten.
    QWidget* CachedDialog(const QString& name, const std::function<QWidget*(QWidget* owner)>& make);

    // The rights dialog on the object's rows; on OK the rows replace the
    // object's in one transaction.
    bool EditProjectRights(int projectId);
    bool EditAreaRights(int areaId);
    bool EditReportRights(int reportId);

    // Files. ResolveFileOwner: the project, area and event of an object.
    TKovaFileOwner ResolveFileOwner(int kind, int objectId);
    // The file stored (found by its full name or inserted, its note written)
    // and linked to the object, in one transaction. False when the object
    // has that file already: the file's note is still written.
    bool SaveFileLink(int kind, const TKovaFileOwner& owner, const QString& fullFileName, const QString& note,
                      int* fileId = nullptr);
    bool AddFileLink(int kind, int objectId, bool flag, QString& fileName, int& fileId);
    // The linked file changed to another: the old link replaced by the new;
    // a file the object has already raises "Duplikált hivatkozás ugyanarra
    // az állományra".
    bool ModifyFileLink(int kind, int objectId, QString& fileName, int& fileId);
    // The clipboard's picture as a JPEG of a new name in the linked-files
    // folder (kova0001.jpg, the first free), linked to the event. False with
    // nothing written when the clipboard holds no picture.
    bool AddClipboardPicture(int reportId, int& fileId);

    // The move dialog; on OK the event's type and place in one transaction,
    // refused whole when the chosen area's type does not allow the type.
    bool MoveReport(int reportId);
    // The event's form values go; the type, its form and form version set.
    void ChangeReportType(int reportId, int reportTypeId);
    // One of the project's live areas picked.
    bool SelectProjectArea(int projectId, int& areaId);
    // A new event editor of the message's project, subject and notes in an
    // area the user picks.
    void ConvertMessageToReport(int messageId);
    // The link dialog; linking to the event itself raises "Magára mutató
    // hivatkozás nem hozható létre".
    bool AddReportLink(int reportId, int& linkId, int& linkedReportId, QString& linkedSubject);

    // Subscriptions of a user to an event's or an area's actions. Adding
    // for a user who has one already adds nothing (false); editing one
    // deleted elsewhere meanwhile raises "Az értesítést időközben törölték".
    bool AddReportNotify(int reportId, const QString& subject, int& mask, int& userId, int& notifyId);
    bool EditReportNotify(int reportId, int notifyId, int& mask, int userId, const QString& subject);
    bool AddAreaNotify(int areaId, const QString& areaName, int& mask, int& userId, int& notifyId);
    bool EditAreaNotify(int areaId, int notifyId, int& mask, int userId, const QString& areaName);

    // Topics: a new one under what the dialog chose, a topic changed, a
    // contribution (its ID, -1 when cancelled).
    bool NewTopic(int projectId, int areaId, int reportId);
    bool EditTopic(int topicId, int projectId, const QString& name, int areaId, int reportId);
    int AddTopicItem(int topicId);

    // Types, each cache emptied after the save.
    bool NewAreaType(int& typeId, QString& name, int& imageId);
    bool ExecuteNewReportType(int& typeId, int& formId, QString& name, int& workTimeRule);
    bool EditReportType(int typeId, int& formId, QString& name, int& workTimeRule);
    bool NewMessageType(int& typeId, QString& name);

    // The cached selection dialog in project, area or event mode. The area
    // mode captions it "Területek" for good.
    bool SelectProject(int& projectId, QString& name);
    bool SelectArea(int& areaId, QString& name);
    bool SelectReport(int& reportId, QString& subject);

    // The types window; on OK the area-type or event-type cache is emptied.
    bool ManageAreaTypes();
    bool ManageReportTypes();
    bool SelectAreaType(int& typeId);

    // The event's open view brought to the front, else a new one loaded
    // with it (a viewing recorded) and shown. FindReportWindow: the open
    // view of the event, none when there is none.
    void OpenReport(int reportId);
    QWidget* FindReportWindow(int reportId) const;
    // What an event view window is loaded with (its "kovaReportID").
    static void SetReportWindowID(QWidget* window, int reportId);

    // A stored icon with its caption, into the icon lists; its IMAGES ID.
    int AddIcon(const QString& caption, const QIcon& icon);
    // The current user's marker 0 (none) to 7.
    void SetReportMarker(int reportId, int marker);
    void SetReportPriority(int reportId, int priority);
    // Each in one transaction.
    void DeleteReport(int reportId);
    // The event and its area live again.
    void RestoreReport(int reportId);
    void DeleteTopic(int topicId);
    void DeleteArea(int areaId);
    void DeleteProject(int projectId);
    void DeleteForm(int formId);

    // The list views of an object's notifications (rows of ID, UserID,
    // NotType) and files (rows of ID, Path, FileName), the first row
    // selected.
    void FillNotifyList(QTreeWidget* list, data::TKovaQuery& query);
    void FillFileList(QTreeWidget* list, data::TKovaQuery& query);

    // The shared popup menus, their items wired to the openers here.
    data::TKovaMenus& Menus();
    // The menu for the ID below the control (at the mouse without one);
    // nothing for -1.
    void PopupMenuAt(int id, QMenu* menu, QWidget* control);
    void PopupProjectMenu(int projectId, QWidget* control);
    void PopupAreaMenu(int areaId, QWidget* control);
    void PopupReportMenu(int reportId, QWidget* control);
    void PopupUserMenu(int userId, QWidget* control);
    // A link "#<event ID>": the event menu at the mouse; nothing for 0.
    void PopupReportLinkMenu(const QString& link);
    void ProjectPopupCommand(int projectId, int command);
    void AreaPopupCommand(int areaId, int command);
    // Tag 0 today, 1 yesterday, 2 the day before, 3 tomorrow, 4 the day
    // after, 7 a week on, 6 the picked day, any other the empty date.
    void DatePopupCommand(QLineEdit* dateEdit, int command);
    void ShowProjectPartner(int projectId);
    // The rich-text editor on a copy of the edit's text; on OK the copy
    // becomes the edit's text.
    bool EditRichText(QTextEdit* edit);
    // What every event editor opened here calls when it saved.
    void RelayReportSaved(QWidget* editor, int projectId, bool isNew, int reportId, int version);

private:
    bool EditRights(int kind, int objectId);
    // ---- administration (tools/kova/rights) ----
    // The stored rights rows of the object, by user.
    std::vector<TKovaRightRow> RightRowsOf(int kind, int objectId);
    // The project's fields as the project editor answered them.
    void WriteProject(const TKovaProjectRequest& request);
    // The notification dialog; on OK the request holds the answers.
    bool RunNotifyDialog(TKovaNotifyRequest& request);
    bool RunSelectDialog(int mode, int& id, QString& name);
    // The object's link to the file, refused by the key when it is there.
    void InsertFileLink(int kind, const TKovaFileOwner& owner, int fileId);
    void RemoveFileLink(int kind, const TKovaFileOwner& owner, int fileId);
    // The file of the full name, found or inserted, its note written.
    int StoreFile(const QString& fullFileName, const QString& note);
    void InOneTransaction(const std::function<void()>& writes);

    QPointer<QWidget> formOwner_;
    std::map<QString, QPointer<QWidget>> cachedDialogs_;
    data::TKovaMenus* menus_ = nullptr;  // a child: it ends with the object

    // ---- The other openers: projects and areas, the list windows, custom
    // views, search, go-to-ID, the pickers, messages, tasks, documents,
    // options and rights, printing. Each answers through its Windows member;
    // an empty member is a window that is not there (a dialog cancelled). ----
public:
    // The project dialog emptied; on OK the project is inserted (an empty
    // name as "Új projekt") under "Adatok mentése...".
    bool ExecuteNewProject(int& projectId, QString& name, int& contactId, QString& partnerCode);
    // The project dialog loaded; on OK name, contact, notes, status, the
    // time of change and the partner in one transaction.
    bool EditProject(int projectId, QString& name, int& contactId, QString& partnerCode);
    // The area dialog on the project, emptied; on OK the area is inserted
    // (an empty name as "Új terület"), its ID in the answer.
    bool ExecuteNewArea(int projectId, TKovaAreaRequest& area);
    // The area dialog loaded; on OK the area is updated.
    bool EditArea(int projectId, int areaId, TKovaAreaRequest& area);

    void ShowMyReports();
    void ShowTodayReports(int userId);
    void ShowActiveReports(int userId);
    void ShowProjectReports(int projectId);
    void ShowMyMessages();
    void ShowFind();
    void ShowKeywords();
    void ShowListGenerator();
    void ShowWorkTimes();
    // "Eseménysablonok", its list read again.
    void ShowTemplates();
    // ---- administration (tools/kova/projects, tools/kova/times) ----
    void ShowAllArea();
    void ShowProjectTimes(int projectId);
    void ShowModifyTimes(int reportId);

    // The custom view dialog for a new or an existing definition.
    bool NewCustomView(TCustomViewDef& def);
    bool EditCustomView(TCustomViewDef& def);
    // "Azonosító szerinti keresés".
    bool InputReportID(int& reportId);

    // The message's open window brought to the front, else a new one.
    void OpenMessage(int messageId, const std::function<void()>& handled);
    QWidget* FindMessageWindow(int messageId) const;
    // Under "Feladatkezelő indítása..." / "Adatok inicializálása...".
    void ShowTask(int taskId);
    void ShowDocument(int documentId);

    // Kinds: bit 0 users, bit 1 groups.
    bool SelectUser(int kinds, int& userId, QString& name);
    bool SelectPartner(QString& code, QString& name);
    // The icon's IMAGES ID and its place in the icon list.
    bool SelectIcon(int& imageId, int& imageIndex);
    bool SelectForm(int& formId);
    void ShowFormDesigner(int formId);

    // On OK kova.ini is written; a failure raises "Hiba lépett fel a
    // beállítások mentése közben. Ellenőrizze hozzáférését az ini
    // állományhoz".
    bool ExecuteOptions();
    // The project wizard for the partner manager; true when the project was
    // made.
    bool ExecuteProjectWizard(const QString& partnerName, const QString& partnerCode, int contactId);
    // On OK the rights and the level are read again.
    void ExecuteFuncRights();
    void ExecuteLevelRights();

    // The module's one printer, its setup and print dialogs.
    QPrinter& Printer();
    void PrinterSetup();
    bool ExecutePrintDialog();
    bool ExecutePrintOptions(int viewCode, QByteArray& options);

private:
    std::unique_ptr<QPrinter> printer_;
};

// The one object, made on first use (on the window thread) and ended with
// the application.
TKovaCom& KovaCom();
// KovaCom().SetSession.
void KovaSetSession(int userId, const QString& partnerTableSuffix, bool connect);

} // namespace kova::common
