#include "tools/kova/common/TKovaCom.h"

#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/richtext/RichText.h"
#include "tools/kova/common/KovaRendering.h"
#include "tools/kova/common/KovaSettingsFile.h"
#include "tools/kova/common/KovaStatistics.h"
#include "tools/kova/common/KovaTemplates.h"
#include "tools/kova/data/KovaMessages.h"
#include "tools/kova/data/KovaNotifyMail.h"
#include "tools/kova/data/KovaRights.h"
#include "tools/kova/data/KovaTextBlob.h"
#include "tools/kova/data/KovaViews.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QFont>
#include <QMenu>
#include <QPrinter>
#include <QTextDocument>

#include <limits>

namespace kova::common {

namespace {

constexpr int kReminderInterval = 60000;  // ms
constexpr int kLevelGroups = 5;
constexpr int kFuncRightHolders = 6;
constexpr int kAllFuncRights = std::numeric_limits<int>::max();

TKovaCom* g_kovaCom = nullptr;

} // namespace

TKovaCom::TKovaCom() : caches_(dm_), reminderPoll_(dm_)
{
    LoadSettings();
    reminderTimer_.setInterval(kReminderInterval);
    connect(&reminderTimer_, &QTimer::timeout, this, &TKovaCom::StartReminderPoll);
    connect(&reminderPoll_, &TKovaReminderPoll::Polled, this, &TKovaCom::RemindersPolled);
    connect(&reminderPoll_, &TKovaReminderPoll::Failed, this, &TKovaCom::ReminderPollFailed);
    connect(&reminderPoll_, &TKovaReminderPoll::Finished, this, &TKovaCom::ReminderPollEnded);
    dm_.SendNotifyMails = [this](const data::TKovaNotifyMail& mail) { SendNotifyMails(mail); };
}

TKovaCom::~TKovaCom()
{
    reminderTimer_.stop();
    dm_.SendNotifyMails = nullptr;
}

QString TKovaCom::GetSettingsFileName()
{
    return PrgIni().ProgramDir + QStringLiteral("kova.ini");
}

QString TKovaCom::GetTemplateFileName()
{
    return PrgIni().ProgramDir + QStringLiteral("kovaTemp.ini");
}

QString TKovaCom::GetSubjectFileName()
{
    return PrgIni().ProgramDir + QStringLiteral("subject.ini");
}

void TKovaCom::LoadSettings()
{
    LoadSettingsFile(GetSettingsFileName(), dm_.Settings);
}

void TKovaCom::SaveSettings()
{
    SaveSettingsFile(GetSettingsFileName(), dm_.Settings);
}

void TKovaCom::SetSession(int userId, const QString& partnerTableSuffix, bool connect)
{
    dm_.SetPartnerTableSuffix(partnerTableSuffix);
    if (connect && !dm_.IsConnected())
        Connect(partnerTableSuffix);
    else if (dm_.IsConnected() && viewsSuffix_ != partnerTableSuffix)
        MakeViews(partnerTableSuffix);
    dm_.SetUserID(userId);
    // A new user of a module already connected gets their own rights too.
    if (dm_.IsConnected()) {
        LoadUserRights();
        EnableReminderTimer();
    }
}

void TKovaCom::Connect(const QString& partnerTableSuffix)
{
    // The user is named once the user file's view is there.
    dm_.SetUserID(-1);
    dm_.Connect(true);
    try {
        MakeViews(partnerTableSuffix);
    } catch (const Exception& error) {
        dm_.Connect(false);
        throw data::EKovaConnectionError(error.Message());
    }
    caches_.Users.ResetUsers();
    caches_.Connected();
}

void TKovaCom::MakeViews(const QString& partnerTableSuffix)
{
    views_.reset();
    viewsSuffix_.clear();
    views_ = std::make_unique<data::TKovaViews>(data::KovaViewSources{
        dm_.InstallationRoot(), PrgIni().DataDir, PrgIni().ProgramDir, partnerTableSuffix});
    viewsSuffix_ = partnerTableSuffix;
}

std::vector<int> TKovaCom::GroupsOfUser(int membershipKind)
{
    data::KovaQueryPtr query =
        dm_.GetQuery(QStringLiteral("select ParentID from USERSSTR where SType=? and UserID=?"));
    query->BindInt(1, membershipKind);
    query->BindInt(2, dm_.CurrentUserID);
    query->Open();
    std::vector<int> groups;
    for (; !query->Eof(); query->Next())
        groups.push_back(query->Int(0));
    query->Close();
    return groups;
}

void TKovaCom::LoadUserRights()
{
    rightHolders_ = GroupsOfUser(kFuncRightHolders);
    LoadFuncRights();
    LoadVisibilityLevel();
}

void TKovaCom::LoadFuncRights()
{
    funcRights_.fill(kAllFuncRights);
    if (rightHolders_.empty() || dm_.CurrentUserID == 0)
        return;
    data::KovaQueryPtr query = data::TKovaRights(dm_).OpenFuncRights(rightHolders_);
    query->Open();
    for (; !query->Eof(); query->Next())
        for (int group = 0; group < int(funcRights_.size()); ++group)
            funcRights_[size_t(group)] &= query->Int(1 + group);
    query->Close();
}

bool TKovaCom::HasFuncRight(int mask, int group) const
{
    if (group < 0 || group >= int(funcRights_.size()))
        return false;
    return (mask & funcRights_[size_t(group)]) != 0;
}

void TKovaCom::LoadVisibilityLevel()
{
    if (dm_.CurrentUserID == 0) {
        visibilityLevel_ = std::numeric_limits<int>::max();
    } else {
        const std::vector<int> groups = GroupsOfUser(kLevelGroups);
        visibilityLevel_ = groups.empty() ? 0 : data::TKovaRights(dm_).GetMaxLevel(groups);
    }
    dm_.VisibilityLevel = visibilityLevel_;
}

void TKovaCom::EnableReminderTimer()
{
    // A session set again while the timer runs (the main form's counters do
    // it every minute) must not put the next poll off for ever.
    if (!reminderTimer_.isActive())
        reminderTimer_.start();
}

void TKovaCom::StartReminderPoll()
{
    reminderTimer_.stop();
    // A module whose store was let go polls nothing until a session connects it again.
    if (!dm_.IsConnected())
        return;
    reminderPoll_.Start(dm_.CurrentUserID);
}

void TKovaCom::RemindersPolled(const TKovaReminderList& reminders)
{
    reminderErrorShown_ = false;
    if (!reminders.isEmpty())
        emit RemindersFound(reminders);
}

void TKovaCom::ReminderPollFailed(const QString& message)
{
    // While the store is away every poll fails: one box until one succeeds.
    if (reminderErrorShown_)
        return;
    reminderErrorShown_ = true;
    // The box holds the next poll back until it is confirmed: the poll's end
    // arrives while it waits and leaves the timer to it.
    reminderBoxOpen_ = true;
    PrfStd().MessageBox(QStringLiteral("Hiba az emlékeztetők frissítésekor (%1)").arg(message), mtError, mbOK, 0);
    reminderBoxOpen_ = false;
    if (!reminderPoll_.Running())
        EnableReminderTimer();
}

void TKovaCom::ReminderPollEnded()
{
    if (!reminderBoxOpen_)
        EnableReminderTimer();
}

QStringList TKovaCom::ReadTemplateNames() const
{
    return common::ReadTemplateNames(GetTemplateFileName());
}

void TKovaCom::FillTemplateMenu(QMenu* menu)
{
    // A click opens a new event editor with the template applied.
    common::FillTemplateMenu(*menu, ReadTemplateNames(), [this](const QString& name) {
        emit TemplateMenuClicked(name);
        if (Windows.ShowTemplateEditor)
            Windows.ShowTemplateEditor(name, -1);
    });
    if (!templateMenus_.contains(menu))
        templateMenus_.append(menu);
}

void TKovaCom::RefreshTemplateMenus()
{
    templateMenus_.removeAll(nullptr);
    const QList<QPointer<QMenu>> menus = templateMenus_;
    for (const QPointer<QMenu>& menu : menus)
        FillTemplateMenu(menu);
}

QStringList TKovaCom::ReadSubjects(int userId) const
{
    return common::ReadSubjects(GetSubjectFileName(), userId);
}

QString TKovaCom::RichStreamToText(const QByteArray& blob) const
{
    QTextDocument document;
    RtfToDocument(ToCp1250(data::TextOfBlob(blob)), document);
    return document.toPlainText();
}

QByteArray TKovaCom::TextToRichStream(const QString& text) const
{
    QTextDocument document;
    document.setDefaultFont(QFont(dm_.Settings.AlapBetuTipus, dm_.Settings.AlapBetuMeret));
    document.setPlainText(text);
    // The RTF is plain ASCII: its text blob keeps every byte.
    return data::TextBlob(FromCp1250(DocumentToRtf(document)));
}

void TKovaCom::SendNotifyMails(const data::TKovaNotifyMail& mail)
{
    try {
        if (!Windows.SendMails) {
            data::SendNotifyMail(mail, dm_.Settings);
            return;
        }
        if (!mail.HasRecipients())
            return;
        // One mail per address on one session: no subscriber sees another's.
        TKovaMailBatch batch;
        batch.Html = mail.Html;
        batch.From = mail.From;
        for (const data::TNotifyRecipient& recipient : mail.Recipients)
            batch.Mails.push_back({{recipient.Address}, mail.Subject, mail.Lines, {}});
        Windows.SendMails(batch);
    } catch (const Exception& error) {
        PrfStd().MessageBox(error.Message(), mtError, mbOK, 0);
    }
}

// Event and message actions, renderings, the printout and the statistics

namespace {

constexpr int kComEditKind = 2;
constexpr int kComCloseKind = 6;

[[noreturn]] void RaiseNoDialog(const char* dialog)
{
    throw data::EKovaAssertion(QStringLiteral("Hiba a program működése közben (%1)").arg(QLatin1String(dialog)));
}

void RaiseUnclosable(const TFormCloseCheck& check)
{
    if (!check.Passes)
        throw data::EKovaException(
            QStringLiteral("Az esemény nem zárható le, az űrlap nem megfelelően van kitöltve (%1)").arg(check.Message));
}

} // namespace

TFormCloseCheck TKovaCom::CheckFormForClose(int reportId)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    struct RestoreCursor {
        ~RestoreCursor() { QGuiApplication::restoreOverrideCursor(); }
    } restore;
    return common::CheckFormForClose(dm_, caches_, reportId);
}

bool TKovaCom::ExecuteReportAction(int reportId, int kind)
{
    return RunReportAction(reportId, kind, QString());
}

bool TKovaCom::UrgeReport(int reportId)
{
    return RunReportAction(reportId, kComEditKind, dm_.Settings.SurgetoSzoveg);
}

bool TKovaCom::RunReportAction(int reportId, int kind, const QString& prefill)
{
    if (kind == kComCloseKind)
        RaiseUnclosable(CheckFormForClose(reportId));
    TKovaActionDialog* dialog = ActionDialog ? ActionDialog() : nullptr;
    if (dialog == nullptr)
        RaiseNoDialog("TfrmAction");
    if (!prefill.isEmpty())
        dialog->SetPrefillText(prefill);
    dialog->SetActionKind(kind);
    dialog->SetReport(reportId);
    bool answered = dialog->Execute();
    while (answered) {
        try {
            SaveReportAction(dm_, caches_, reportId, dialog->Answer());
            PostReportChanged(reportId);
            return true;
        } catch (const Exception& error) {
            // The comment and the work time typed stay for another try.
            PrfStd().MessageBox(error.Message(), mtError, mbOK, 0);
        }
        answered = dialog->Reopen();
    }
    return false;
}

bool TKovaCom::EditReportFromPopup(int reportId)
{
    return ExecuteReportAction(reportId, kComEditKind);
}

void TKovaCom::QuickCloseReport(int reportId, int level)
{
    RaiseUnclosable(CheckFormForClose(reportId));
    SaveQuickClose(dm_, caches_, reportId, level);
    PostReportChanged(reportId);
}

void TKovaCom::PostReportChanged(int reportId)
{
    QMetaObject::invokeMethod(this, [this, reportId] { emit ReportChanged(reportId); }, Qt::QueuedConnection);
}

TKovaMessageActionDialog& TKovaCom::PrepareMessageAction(int messageId)
{
    TKovaMessageActionDialog* dialog = MessageActionDialog ? MessageActionDialog() : nullptr;
    if (dialog == nullptr)
        RaiseNoDialog("TfrmMsgAction");
    const data::TMessageAssign current = data::TKovaMessages(dm_, caches_).GetMessageAssign(messageId);
    dialog->SetSubject(current.Subject);
    dialog->SetAssign(current.AssignID);
    return *dialog;
}

bool TKovaCom::RunMessageAction(int messageId, bool canForward, bool close)
{
    TKovaMessageActionDialog& dialog = PrepareMessageAction(messageId);
    dialog.SetAssignMode(canForward);
    // A save that fails shows why and opens the dialog again with what was
    // typed, so no comment is lost; Pardon gives up.
    while (dialog.Execute()) {
        try {
            SaveMessageAction(dm_, caches_, messageId, dialog.Answer(), close);
            return true;
        } catch (const Exception& error) {
            PrfStd().MessageBox(error.Message(), mtError, mbOK, 0);
        }
    }
    return false;
}

bool TKovaCom::ForwardMessage(int messageId)
{
    return RunMessageAction(messageId, true, false);
}

bool TKovaCom::EditMessage(int messageId)
{
    return RunMessageAction(messageId, false, false);
}

bool TKovaCom::CloseMessage(int messageId)
{
    return RunMessageAction(messageId, false, true);
}

void TKovaCom::AppendRichStream(QTextEdit& edit, const QByteArray& rtf)
{
    common::AppendRichStream(edit, rtf);
}

void TKovaCom::RenderReportHistory(int reportId, QTextEdit& edit, bool clear)
{
    common::RenderReportHistory(dm_, caches_, reportId, edit, clear);
}

int TKovaCom::RenderReportHistoryRows(int reportId, QTextEdit& edit, bool clear, int first, int count)
{
    return common::RenderReportHistoryRows(dm_, caches_, reportId, edit, clear, first, count);
}

void TKovaCom::RenderMessageHistory(int messageId, QTextEdit& edit)
{
    common::RenderMessageHistory(dm_, caches_, messageId, edit);
}

void TKovaCom::RenderTopicItems(int topicId, QTextEdit& edit)
{
    common::RenderTopicItems(dm_, caches_, topicId, edit);
}

void TKovaCom::SetClipboardText(const QString& text)
{
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

void TKovaCom::BeginPrintPad(QWidget* tree, const QString& caption)
{
    printPad_ = CreatePrintPad ? CreatePrintPad(caption) : nullptr;
    if (printPad_.isNull())
        RaiseNoDialog("TfrmPad");
    printPad_->document()->clear();
    if (tree)
        tree->setUpdatesEnabled(false);
}

void TKovaCom::PrintReportSummary(int reportId, bool history)
{
    if (printPad_.isNull())
        RaiseNoDialog("TfrmPad");
    QTextEdit& pad = *printPad_;
    if (history)
        AppendSeparatorLine(pad);
    WriteReportSummary(dm_, caches_, reportId, pad);
    if (history) {
        AppendSeparatorLine(pad);
        common::RenderReportHistory(dm_, caches_, reportId, pad, false);
    }
    QTextCursor cursor(pad.document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
}

void TKovaCom::EndPrintPad(QWidget* tree)
{
    if (tree)
        tree->setUpdatesEnabled(true);
    if (printPad_.isNull())
        return;
    printPad_->moveCursor(QTextCursor::Start);
    printPad_->setReadOnly(false);
    printPad_->window()->show();
}

void TKovaCom::FillProjectStatistics(int projectId, QTreeWidget& tree)
{
    common::FillProjectStatistics(dm_, projectId, tree);
}

void TKovaCom::FillAreaStatistics(int areaId, QTreeWidget& tree)
{
    common::FillAreaStatistics(dm_, areaId, tree);
}

TKovaCom& KovaCom()
{
    if (g_kovaCom == nullptr) {
        g_kovaCom = new TKovaCom;
        // Before the application's end: the object holds pixmaps and timers.
        qAddPostRoutine([] {
            delete g_kovaCom;
            g_kovaCom = nullptr;
        });
    }
    return *g_kovaCom;
}

void KovaSetSession(int userId, const QString& partnerTableSuffix, bool connect)
{
    KovaCom().SetSession(userId, partnerTableSuffix, connect);
}

} // namespace kova::common
