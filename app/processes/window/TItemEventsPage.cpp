#include "app/processes/window/TItemEventsPage.h"

#include "app/kova/KovaForms.h"
#include "app/kova/KovaServices.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TPrgIni.h"
#include "base/helpers/WindowOps.h"

#include <QAction>
#include <QMenu>
#include <QVBoxLayout>

#include <functional>

namespace processes {
namespace {

// KOVA's errors are the module's own words: shown, nothing more done.
void Guarded(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
    }
}

} // namespace

TItemEventsPage::TItemEventsPage(QWidget* itemWindow, QWidget* manager, int userNumber) : QWidget(itemWindow)
{
    setObjectName(QStringLiteral("TabEsemenyek"));
    pmFrame = new QMenu(this);
    pmFrame->setObjectName(QStringLiteral("pmFrame"));
    const auto action = [this](const char* name, const QString& caption, const QKeySequence& shortcut = {}) {
        auto* created = new QAction(caption, this);
        created->setObjectName(QString::fromLatin1(name));
        created->setShortcut(shortcut);
        // The shortcuts act while the page is in front.
        created->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(created);
        return created;
    };
    aNewReport = action("aNewReport", QStringLiteral("Új esemény ehhez a dokumentumhoz..."));
    aOpenReport = action("aOpenReport", QStringLiteral("Esemény megnyitása..."));
    aModifyReport = action("aModifyReport", QStringLiteral("Esemény módosítása..."));
    aEdit = action("aEdit", QStringLiteral("Szerkesztés..."));
    aAssign = action("aAssign", QStringLiteral("Felelős kijelölése..."), QKeySequence(Qt::CTRL | Qt::Key_E));
    aResolve = action("aResolve", QStringLiteral("Megoldás..."), QKeySequence(Qt::CTRL | Qt::Key_M));
    aReactivate = action("aReactivate", QStringLiteral("Újraaktiválás..."));
    aClose = action("aClose", QStringLiteral("Lezárás..."));
    aReopen = action("aReopen", QStringLiteral("Újranyitás..."));
    aInsertReport = action("aInsertReport", QStringLiteral("Esemény hozzárendelése a feladathoz..."));
    aRemoveReport = action("aRemoveReport", QStringLiteral("Esemény leválasztása"));
    aShowClosedReports = action("aShowClosedReports", QStringLiteral("Lezárt események"),
                                QKeySequence(Qt::CTRL | Qt::Key_L));
    aShowClosedReports->setCheckable(true);
    aManager = action("aManager", QStringLiteral("KOVA menedzser"));

    const std::pair<QAction*, kova::TReportAction> statusActions[] = {
        {aEdit, kova::raEdit},         {aAssign, kova::raAssign}, {aResolve, kova::raResolve},
        {aReactivate, kova::raReactivate}, {aClose, kova::raClose},   {aReopen, kova::raReopen}};
    for (const auto& entry : statusActions) {
        QAction* statusAction = entry.first;
        statusAction->setData(int(entry.second));
        connect(statusAction, &QAction::triggered, this, [this, statusAction] { OnActionExecute(statusAction); });
    }
    connect(aNewReport, &QAction::triggered, this, [this] { aNewReportExecute(); });
    connect(aOpenReport, &QAction::triggered, this, [this] { Guarded([this] { FrameTree->OpenFocusedReport(); }); });
    connect(aModifyReport, &QAction::triggered, this, [this] { aModifyReportExecute(); });
    connect(aInsertReport, &QAction::triggered, this, [this] { aInsertReportExecute(); });
    connect(aRemoveReport, &QAction::triggered, this, [this] { aRemoveReportExecute(); });
    connect(aShowClosedReports, &QAction::triggered, this, [this] { aShowClosedReportsExecute(); });
    connect(aManager, &QAction::triggered, this, [this] { aManagerExecute(); });

    pmFrame->addActions({aNewReport, aOpenReport, aModifyReport});
    pmFrame->addSeparator();
    pmFrame->addActions({aEdit, aAssign, aResolve, aReactivate, aClose, aReopen});
    pmFrame->addSeparator();
    pmFrame->addActions({aInsertReport, aRemoveReport});
    pmFrame->addSeparator();
    pmFrame->addAction(aShowClosedReports);
    connect(pmFrame, &QMenu::aboutToShow, this, [this] { UpdateActions(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    SetupEvents(itemWindow, manager, userNumber);
    UpdateActions();
}

void TItemEventsPage::SetupEvents(QWidget* itemWindow, QWidget* manager, int userNumber)
{
    kova::KovaSetSession(userNumber, PrgIni().YearText, false);
    kova::TKovaCom* com = kova::KovaCom();
    if (com == nullptr)
        return;
    com->SetManagerForm(manager);
    // Creating KOVA's main window makes it the form owner; whoever owned
    // KOVA's forms before keeps them.
    QWidget* formOwner = com->FormOwner();
    kovaMain_ = com->CreateKovaMain(itemWindow);
    kovaMainWindow_ = kovaMain_;
    if (formOwner != nullptr)
        com->SetFormOwner(formOwner);
    FrameTree = com->CreateFrameKovaTree(this);
    FrameTree->setObjectName(QStringLiteral("FrameTree"));
    FrameTree->SetPopupMenu(pmFrame);
    FrameTree->OnFocusChanged = [this] { UpdateActions(); };
    layout()->addWidget(FrameTree);
    if (!com->KovaDM().IsConnected())
        return;
    kovaMain_->SetCloseOnEscape(true);
    kovaMain_->RefreshMessages();
    FrameTree->Setup(com->KovaDM(), kova::kDocumentView, -1, QString());
    connected_ = true;
}

TItemEventsPage::~TItemEventsPage()
{
    // The frame goes after the actions: a focus change on its way out finds none.
    if (FrameTree != nullptr)
        FrameTree->OnFocusChanged = nullptr;
    if (connected_)
        FrameTree->Cleanup();
    kova::TKovaCom* com = kova::KovaCom();
    if (com != nullptr && kovaMainWindow_ != nullptr && com->FormOwner() == kovaMainWindow_)
        com->SetFormOwner(nullptr);
}

void TItemEventsPage::ShowItem(int32_t itemId)
{
    itemId_ = itemId;
    if (itemId_ != -1)
        Filter();
    UpdateActions();
}

void TItemEventsPage::Filter()
{
    if (connected_)
        Guarded([this] { FrameTree->SetDocID(itemId_); });
}

bool TItemEventsPage::EventFocused() const
{
    return connected_ && FrameTree->IsReportFocused();
}

void TItemEventsPage::UpdateActions()
{
    const bool itemShown = connected_ && itemId_ != -1;
    const bool focused = EventFocused();
    aNewReport->setEnabled(itemShown);
    aOpenReport->setEnabled(focused);
    aModifyReport->setEnabled(focused);
    aEdit->setEnabled(focused && FrameTree->CanEditFocused());
    aAssign->setEnabled(focused && FrameTree->CanAssignFocused());
    aResolve->setEnabled(focused && FrameTree->CanResolveFocused());
    aReactivate->setEnabled(focused && FrameTree->CanReactivateFocused());
    aClose->setEnabled(focused && FrameTree->CanCloseFocused());
    aReopen->setEnabled(focused && FrameTree->CanReopenFocused());
    aInsertReport->setEnabled(itemShown);
    aRemoveReport->setEnabled(itemShown && focused);
    aShowClosedReports->setEnabled(connected_);
    aShowClosedReports->setChecked(connected_ && FrameTree->ShowClosed());
    aManager->setEnabled(connected_);
}

void TItemEventsPage::aNewReportExecute()
{
    Guarded([this] {
        int32_t reportId = -1;
        if (kova::KovaCom()->ExecuteNewDocReport(-1, -1, reportId, itemId_))
            Filter();
    });
    UpdateActions();
}

void TItemEventsPage::aModifyReportExecute()
{
    Guarded([this] { kova::KovaCom()->EditReport(FrameTree->FocusedReportID(), kova::rpFirst); });
    UpdateActions();
}

void TItemEventsPage::OnActionExecute(QAction* action)
{
    Guarded([this, action] {
        kova::KovaCom()->ExecuteReportAction(FrameTree->FocusedReportID(), kova::TReportAction(action->data().toInt()));
        FrameTree->RefreshFocusedNode();
    });
    UpdateActions();
}

void TItemEventsPage::aShowClosedReportsExecute()
{
    Guarded([this] {
        FrameTree->SetShowClosed(!FrameTree->ShowClosed());
        FrameTree->Reload(true);
    });
    UpdateActions();
}

void TItemEventsPage::aInsertReportExecute()
{
    Guarded([this] {
        kova::TKovaCom* com = kova::KovaCom();
        int32_t reportId = -1;
        QString subject;
        if (!com->SelectReport(reportId, subject))
            return;
        if (com->KovaDM().GetReportDocID(reportId) != -1 &&
            !PrfStd().ConfirmText(QStringLiteral("A kiválasztott esemény már hozzá van rendelve egy feladathoz. Folytatja?")))
            return;
        com->KovaDM().SetReportDocID(reportId, itemId_);
        Filter();
    });
    UpdateActions();
}

void TItemEventsPage::aRemoveReportExecute()
{
    Guarded([this] {
        const QString question = QStringLiteral("Kívánja a kiválasztott (%1) eseményt leválasztani a feladatról?")
                                     .arg(FrameTree->GetFocusedReportSubject());
        if (!PrfStd().ConfirmText(question))
            return;
        TWaitCursor wait;
        kova::KovaCom()->KovaDM().SetReportDocID(FrameTree->FocusedReportID(), -1);
        Filter();
    });
    UpdateActions();
}

void TItemEventsPage::aManagerExecute()
{
    if (!kovaMain_)
        return;
    kovaMain_->show();
    kovaMain_->raise();
    kovaMain_->activateWindow();
}

} // namespace processes
