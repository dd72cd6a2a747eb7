// KOVA as the tests see it: events held in memory with their document ids and
// statuses, a tree frame listing the events of one document, a main window that
// counts what it is asked, and services that answer the dialogs from the
// test's settings. Registered through the registration the KOVA program uses,
// while a TRegisteredKova lives.
#pragma once

#include "app/kova/KovaForms.h"
#include "app/kova/KovaServices.h"
#include "base/core/Exceptions.h"

#include <QMenu>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <map>
#include <vector>

namespace kovatest {

// The status alone decides what the frame allows on the focused event: stOpen can be resolved,
// stResolved can be reactivated or closed, stClosed can only be reopened. Editing and assigning
// are allowed until the event is closed.
enum TStatus { stOpen, stResolved, stClosed };

struct TEvent {
    QString subject;
    // -1 means the event belongs to no document; a frame whose own docId is still -1 lists exactly
    // such events.
    int32_t docId = -1;
    TStatus status = stOpen;
};

// Answers straight from its public fields, which a test fills before the code under test asks. The
// frame reads the same events map that TKovaComDouble adds to, so a new event shows at the frame's
// next reload.
class TKovaDMDouble : public kova::TKovaDM {
public:
    bool IsConnected() const override { return connected; }
    int32_t GetReportDocID(int32_t reportId) override { return Event(reportId).docId; }
    // Goes through Event, so an unknown id throws; events[reportId] would quietly create an event
    // instead.
    void SetReportDocID(int32_t reportId, int32_t docId) override { Event(reportId).docId = docId; }
    std::vector<int32_t> UserTaskIDs() override { return userTasks; }
    std::vector<TTaskWorkTime> OpenTaskWorkTimes() override { return workTimes; }
    int32_t FindPartnerProject(const QString& partnerCode) override
    {
        // Looked up with find because operator[] would add an entry, and ExecuteProjectWizard
        // numbers the next project by the size of this map.
        const auto found = partnerProjects.find(partnerCode);
        return found == partnerProjects.end() ? -1 : found->second;
    }
    std::array<int32_t, 3> PersonalViewCounts() override { return personalCounts; }

    // Returns the stored event itself, so a change made through the reference is seen by the frame
    // as well. Adding other events does not invalidate it, as std::map keeps its elements in
    // place.
    TEvent& Event(int32_t reportId)
    {
        const auto found = events.find(reportId);
        if (found == events.end())
            throw Exception(QStringLiteral("Az esemény nem található: %1").arg(reportId));
        return found->second;
    }

    bool connected = true;
    std::array<int32_t, 3> personalCounts{};
    // Ordered by id: the frame lists the rows in this order, and ExecuteNewDocReport takes the
    // last key as the highest id.
    std::map<int32_t, TEvent> events;
    std::vector<int32_t> userTasks;
    std::vector<TTaskWorkTime> workTimes;
    std::map<QString, int32_t> partnerProjects;
};

// Setup has to come before anything that reads events, since dm_ is null until then. After it
// SetDocID fills the list, and the calls on the focused event work on the tree's current row.
class TFrameDouble : public kova::TFrameKovaTree {
public:
    TFrameDouble(QWidget* parent, int& cleanups) : TFrameKovaTree(parent), tree(new QTreeWidget(this)), cleanups_(cleanups)
    {
        tree->setObjectName(QStringLiteral("VirtualStringTree"));
        tree->setHeaderLabels({QStringLiteral("Bejegyzés")});
        tree->setContextMenuPolicy(Qt::CustomContextMenu);
        (new QVBoxLayout(this))->addWidget(tree);
        // The handler is tested at each change, so it may be set after construction or left out.
        connect(tree, &QTreeWidget::currentItemChanged, this, [this] {
            if (OnFocusChanged)
                OnFocusChanged();
        });
    }

    void Setup(kova::TKovaDM& dm, int viewCode, int32_t projectId, const QString& partnerCode) override
    {
        // The cast is unchecked: the frame works only with the TKovaDMDouble that
        // TKovaComDouble::KovaDM returns. The pointer is kept, so that object must outlive the
        // frame's use of it.
        dm_ = &static_cast<TKovaDMDouble&>(dm);
        view = viewCode;
        project = projectId;
        partner = partnerCode;
        ++setups;
    }
    void SetDocID(int32_t id) override
    {
        docId = id;
        Reload(false);
    }
    void Reload(bool keepFocus) override
    {
        // The focus is remembered as an id and taken before clear, which deletes the row items.
        const int32_t focused = keepFocus ? FocusedReportID() : -1;
        tree->clear();
        for (const auto& [id, event] : dm_->events) {
            // With docId 5, an open event 1 and a closed event 2 of document 5 and an event 3 of
            // document 7, only 1 is listed; with showClosed set, 1 and 2 are.
            if (event.docId != docId || (event.status == stClosed && !showClosed))
                continue;
            auto* row = new QTreeWidgetItem(tree, {event.subject});
            // The row carries its event's id in the first column's user data, where
            // FocusedReportID and Focus read it back.
            row->setData(0, Qt::UserRole, id);
            // Without keepFocus the value is -1, which matches no id counted from 1. Setting the
            // current row raises OnFocusChanged while the rows after it are still to be added.
            if (id == focused)
                tree->setCurrentItem(row);
        }
    }
    void Cleanup() override { ++cleanups_; }
    void SetPopupMenu(QMenu* menu) override { popup = menu; }
    bool ShowClosed() const override { return showClosed; }
    // Stores the flag only; the list follows at the next Reload or SetDocID.
    void SetShowClosed(bool show) override { showClosed = show; }
    bool IsReportFocused() const override { return tree->currentItem() != nullptr; }
    int32_t FocusedReportID() const override
    {
        // -1 without a current row. The subject and the status questions pass it on to Event,
        // which throws for an id it does not hold, so IsReportFocused should be asked first.
        return tree->currentItem() ? tree->currentItem()->data(0, Qt::UserRole).toInt() : -1;
    }
    QString GetFocusedReportSubject() const override { return dm_->Event(FocusedReportID()).subject; }
    void OpenFocusedReport() override { opened.push_back(FocusedReportID()); }
    void RefreshFocusedNode() override { ++refreshes; }
    bool CanEditFocused() const override { return Status() != stClosed; }
    bool CanAssignFocused() const override { return Status() != stClosed; }
    bool CanResolveFocused() const override { return Status() == stOpen; }
    bool CanReactivateFocused() const override { return Status() == stResolved; }
    bool CanCloseFocused() const override { return Status() == stResolved; }
    bool CanReopenFocused() const override { return Status() == stClosed; }

    // The subjects listed, in order.
    QStringList Subjects() const
    {
        QStringList subjects;
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            subjects << tree->topLevelItem(i)->text(0);
        return subjects;
    }
    // An id that is not listed, such as a hidden closed event, leaves the focus where it was.
    void Focus(int32_t reportId)
    {
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            if (tree->topLevelItem(i)->data(0, Qt::UserRole).toInt() == reportId)
                tree->setCurrentItem(tree->topLevelItem(i));
    }

    QTreeWidget* tree;
    QMenu* popup = nullptr;
    int view = 0, setups = 0, refreshes = 0;
    int32_t project = 0, docId = -1;
    QString partner;
    bool showClosed = false;
    std::vector<int32_t> opened;

private:
    // Read from the event at each question and not from the row, so a changed status counts even
    // before a reload.
    TStatus Status() const { return dm_->Event(FocusedReportID()).status; }

    TKovaDMDouble* dm_ = nullptr;
    // A reference to the counter in TKovaComDouble, so that the count can still be read once the
    // frame is gone.
    int& cleanups_;
};

class TKovaMainDouble : public kova::TfrmKovaMain {
public:
    explicit TKovaMainDouble(QWidget* owner) : TfrmKovaMain(owner, Qt::Window) {}
    void SetCloseOnEscape(bool close) override { closeOnEscape = close; }
    void RefreshMessages() override { ++messageRefreshes; }

    bool closeOnEscape = false;
    int messageRefreshes = 0;
};

// Requests are recorded in the vectors for the test to read afterwards, while newReportOk,
// newSubject and selectedReport are set beforehand and decide the answers.
class TKovaComDouble : public kova::TKovaCom {
public:
    struct TSession {
        int user = -1;
        QString yearText;
        bool connect = true;
    };
    struct TActionCall {
        int32_t reportId;
        kova::TReportAction action;
    };

    kova::TKovaDM& KovaDM() override { return dm; }
    void SetSession(int user, const QString& yearText, bool connect) override
    {
        sessions.push_back({user, yearText, connect});
    }
    void SetManagerForm(QWidget* form) override { managerForm = form; }
    QWidget* FormOwner() const override { return formOwner; }
    void SetFormOwner(QWidget* owner) override { formOwner = owner; }

    // A new event with the next free id and newSubject, when newReportOk.
    bool ExecuteNewDocReport(int32_t projectId, int32_t areaId, int32_t& reportId, int32_t docId) override
    {
        // Recorded before the refusal, so a refused request is counted too; reportId then stays as
        // the caller passed it.
        newReportCalls.push_back({projectId, areaId, docId});
        if (!newReportOk)
            return false;
        // The last key of the ordered map is the highest id: events 3 and 8 give 9, and an empty
        // map gives 1.
        reportId = dm.events.empty() ? 1 : dm.events.rbegin()->first + 1;
        dm.events[reportId] = {newSubject, docId, stOpen};
        return true;
    }
    void EditReport(int32_t reportId, unsigned pages) override { edits.push_back({reportId, int(pages)}); }
    void ExecuteReportAction(int32_t reportId, kova::TReportAction action) override
    {
        actions.push_back({reportId, action});
    }
    // The event selectedReport, or cancelled when it is -1.
    bool SelectReport(int32_t& reportId, QString& subject) override
    {
        if (selectedReport == -1)
            return false;
        reportId = selectedReport;
        // Searched with find and not Event, so a selected id without an event gives an empty
        // subject instead of an exception.
        const auto found = dm.events.find(reportId);
        subject = found == dm.events.end() ? QString() : found->second.subject;
        return true;
    }
    // Makes the partner's project, as the wizard ended with OK does.
    bool ExecuteProjectWizard(const QString& partnerName, const QString& partnerCode, int32_t contactId) override
    {
        wizardCalls.push_back({partnerName, partnerCode, contactId});
        // The right side is evaluated before operator[] adds the entry, so the size does not count
        // the new partner yet: the first one gets project 1, the next one 2.
        dm.partnerProjects[partnerCode] = int32_t(dm.partnerProjects.size()) + 1;
        return true;
    }
    // As KOVA does, its new main window takes over as the forms' owner.
    kova::TfrmKovaMain* CreateKovaMain(QWidget* owner) override
    {
        main = new TKovaMainDouble(owner);
        formOwner = main;
        return main;
    }
    kova::TFrameKovaTree* CreateFrameKovaTree(QWidget* parent) override
    {
        frame = new TFrameDouble(parent, frameCleanups);
        return frame;
    }

    TKovaDMDouble dm;
    std::vector<TSession> sessions;
    QWidget* managerForm = nullptr;
    QWidget* formOwner = nullptr;
    bool newReportOk = true;
    QString newSubject = QStringLiteral("Új esemény");
    // One entry a call, in the order project, area, document.
    std::vector<std::vector<int32_t>> newReportCalls;
    std::vector<std::pair<int32_t, int>> edits;
    std::vector<TActionCall> actions;
    int32_t selectedReport = -1;
    struct TWizardCall {
        QString partnerName;
        QString partnerCode;
        int32_t contactId;
    };
    std::vector<TWizardCall> wizardCalls;
    // The last ones made.
    TKovaMainDouble* main = nullptr;
    TFrameDouble* frame = nullptr;
    // Outlives the frames.
    int frameCleanups = 0;
};

// The double registered while this lives.
class TRegisteredKova {
public:
    TRegisteredKova() { kova::RegisterKovaCom(&com); }
    // Runs before the member com is destroyed, so the registration does not point to a dead
    // object.
    ~TRegisteredKova() { kova::RegisterKovaCom(nullptr); }
    // A copy's destructor would end the registration while the first object still lives.
    TRegisteredKova(const TRegisteredKova&) = delete;
    TRegisteredKova& operator=(const TRegisteredKova&) = delete;

    TKovaComDouble com;
};

} // namespace kovatest
