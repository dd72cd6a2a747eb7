/*
 * Puts one message frame into a window with menus, a tool bar and shortcuts for the message
 * commands. The frame holds the tree, the view mode and the focus; the window asks it for the
 * focused message and passes that ID to the service object. View changes and refreshes go through
 * ShowView, and each focus change reported by the frame leads to UpdateActions, which enables the
 * commands that fit the focused node.
 */
#include "tools/kova/messages/TfrmMsgList.h"

#include "base/core/TPrfStd.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/helpers/KovaDialogs.h"
#include "tools/kova/helpers/KovaRegistry.h"
#include "tools/kova/helpers/TfrmWorking.h"
#include "tools/kova/messages/TFrameMsg.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QTreeWidget>

namespace kova::messages {

TfrmMsgList::TfrmMsgList(common::TKovaCom& com, QWidget* owner)
    : QMainWindow(owner, Qt::Window), com_(com), frame_(new TFrameMsg(com, this)), views_(new QActionGroup(this))
{
    setObjectName(QStringLiteral("frmMsgList"));
    setWindowTitle(QStringLiteral("Üzenetek"));
    frame_->setObjectName(QStringLiteral("FrameMsg"));
    setCentralWidget(frame_);
    resize(640, 420);
    // Done before Setup, so the frame is set up with the connection already requested, even when
    // this is the first window to need it.
    if (!com_.DM().IsConnected())
        com_.DM().Connect(true);
    frame_->Setup(2);
    frame_->SetHostWindow(this);

    QAction* aNew = AddAction(QStringLiteral("aNewMessage"), QStringLiteral("Új üzenet..."),
                              QStringLiteral("Új üzenet felvétele"), QKeySequence(Qt::CTRL | Qt::Key_N));
    aOpen_ = AddAction(QStringLiteral("aOpen"), QStringLiteral("Üzenet megnyitása..."), QString(),
                       QKeySequence(Qt::CTRL | Qt::Key_O));
    QAction* aRefresh = AddAction(QStringLiteral("aRefreshMessages"), QStringLiteral("Frissítés"), QString(), Qt::Key_F5);
    aEdit_ = AddAction(QStringLiteral("aEdit"), QStringLiteral("&Szerkesztés"), QStringLiteral("Megjegyzés hozzáfűzése"),
                       Qt::Key_F2);
    aForward_ = AddAction(QStringLiteral("aForward"), QStringLiteral("&Továbbítás"),
                          QStringLiteral("Címzett megváltoztatása"), QKeySequence(Qt::CTRL | Qt::Key_R));
    aClose_ = AddAction(QStringLiteral("aClose"), QStringLiteral("&Lezárás"), QStringLiteral("Üzenet lezárása"),
                        QKeySequence(Qt::CTRL | Qt::Key_F4));
    aSave_ = AddAction(QStringLiteral("aSave"), QStringLiteral("F&elvétel"),
                       QStringLiteral("Üzenet lezárása és eseményként való felvétele"), Qt::Key_F10);
    QAction* aExit = AddAction(QStringLiteral("aExit"), QStringLiteral("&Kilépés"), QStringLiteral("Kilépés"),
                               Qt::Key_Escape);

    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->addActions({aNew, aOpen_, aRefresh});
    file->addSeparator();
    file->addAction(aExit);
    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Szerkesztés"));
    edit->addActions({aEdit_, aForward_, aClose_, aSave_});
    QMenu* view = menuBar()->addMenu(QStringLiteral("&Nézet"));
    view->setObjectName(QStringLiteral("mnView"));
    const std::pair<const char*, QString> viewItems[] = {{"miView1", QStringLiteral("Üzeneteim")},
                                                          {"miView0", QStringLiteral("Projektek szerinti nézet")},
                                                          {"miView2", QStringLiteral("Felelős szerinti nézet")},
                                                          {"miView3", QStringLiteral("Feladó szerinti nézet")}};
    // Runs parallel to viewItems, so both must keep the same order. The user's own messages come
    // first in the menu though their code is 1: i = 0 gives miView1 with code 1, i = 1 gives
    // miView0 with code 0.
    const int viewCodes[] = {1, 0, 2, 3};
    for (int i = 0; i < 4; ++i) {
        QAction* item = view->addAction(viewItems[i].second);
        item->setObjectName(QLatin1String(viewItems[i].first));
        item->setCheckable(true);
        item->setData(viewCodes[i]);
        views_->addAction(item);
    }
    view->addSeparator();
    QAction* columns = view->addAction(QStringLiteral("Oszlopok..."));
    columns->setObjectName(QStringLiteral("miColumns"));
    QAction* defaults = view->addAction(QStringLiteral("Alapértelmezett oszlopbeállítás"));
    defaults->setObjectName(QStringLiteral("miDefaultColumns"));
    // The check marks are worked out each time the menu opens, since ShowView can also change the
    // view from outside the menu. setChecked does not fire the group's triggered signal, so this
    // starts no reload.
    connect(view, &QMenu::aboutToShow, this, [this] {
        for (QAction* item : views_->actions())
            item->setChecked(item->data().toInt() == frame_->ViewMode());
    });
    connect(views_, &QActionGroup::triggered, this, [this](QAction* item) {
        // The mode is stored before the guarded reload, so the menu marks the chosen view even if
        // loading raises an error.
        frame_->SetViewMode(item->data().toInt());
        helpers::RunShowingError([this] { ShowView(frame_->ViewMode()); });
    });
    connect(columns, &QAction::triggered, frame_, &TFrameMsg::ColumnsDialog);
    connect(defaults, &QAction::triggered, frame_, &TFrameMsg::DefaultColumns);

    QToolBar* tools = addToolBar(QStringLiteral("Eszközök"));
    tools->setObjectName(QStringLiteral("ToolBar"));
    tools->addActions({aNew, aEdit_, aForward_, aClose_, aSave_, aExit});
    QTreeWidget* tree = frame_->Tree();
    // With this policy the tree's own action list is its context menu, so the actions added next
    // appear there in this order.
    tree->setContextMenuPolicy(Qt::ActionsContextMenu);
    tree->addActions({aNew, aEdit_, aForward_, aClose_, aSave_});

    connect(aNew, &QAction::triggered, this, [this] { helpers::RunShowingError([this] { NewMessage(); }); });
    connect(aOpen_, &QAction::triggered, this, [this] { helpers::RunShowingError([this] { frame_->OpenFocusedMessage(); }); });
    connect(aRefresh, &QAction::triggered, this, [this] { helpers::RunShowingError([this] { ShowView(frame_->ViewMode()); }); });
    // This and the next three commands pass the focused ID on without checking it; they rely on
    // UpdateActions, as a disabled action fires neither from a menu nor by its shortcut.
    connect(aEdit_, &QAction::triggered, this, [this] { helpers::RunShowingError([this] { com_.EditMessage(frame_->FocusedMessageID()); }); });
    connect(aForward_, &QAction::triggered, this,
            [this] { helpers::RunShowingError([this] { com_.ForwardMessage(frame_->FocusedMessageID()); }); });
    connect(aClose_, &QAction::triggered, this,
            [this] { helpers::RunShowingError([this] { com_.CloseMessage(frame_->FocusedMessageID()); }); });
    connect(aSave_, &QAction::triggered, this,
            [this] { helpers::RunShowingError([this] { com_.ConvertMessageToReport(frame_->FocusedMessageID()); }); });
    connect(aExit, &QAction::triggered, this, &QWidget::close);
    // Hooked up only now because UpdateActions uses the action pointers, which have no value until
    // AddAction has made them. The direct call after it sets the first state without waiting for a
    // focus change.
    frame_->OnFocusChanged = [this] { UpdateActions(); };
    UpdateActions();
    helpers::LoadKovaPlacement(this);
}

// The frame is a child widget, deleted later by the base destructor, so it is still there for
// Cleanup and for saving the placement.
TfrmMsgList::~TfrmMsgList()
{
    frame_->Cleanup();
    helpers::SaveKovaPlacementOnDestroy(this);
}

QAction* TfrmMsgList::AddAction(const QString& name, const QString& caption, const QString& hint,
                                const QKeySequence& key)
{
    auto* action = new QAction(caption, this);
    action->setObjectName(name);
    // Without a hint the caption serves as tool tip, as for aOpen; the status tip then stays
    // empty.
    action->setToolTip(hint.isEmpty() ? caption : hint);
    action->setStatusTip(hint);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
    addAction(action);
    return action;
}

// The mode has to be set before Reload, which loads by it. The commands are updated last, since a
// reload can change which node is focused. An error from Reload passes to the caller, with the new
// mode kept.
void TfrmMsgList::ShowView(int view)
{
    helpers::TKovaWorking working(helpers::WorkingLoadingText);
    frame_->SetViewMode(view);
    frame_->Reload();
    UpdateActions();
}

// Opening and editing need just a focused message; for the other three the frame decides by its
// own rules. New message and refresh stay enabled whatever is focused.
void TfrmMsgList::UpdateActions()
{
    aOpen_->setEnabled(frame_->IsMessageFocused());
    aEdit_->setEnabled(frame_->IsMessageFocused());
    aForward_->setEnabled(frame_->CanForwardFocused());
    aClose_->setEnabled(frame_->CanCloseFocused());
    aSave_->setEnabled(frame_->CanConvertFocused());
}

void TfrmMsgList::NewMessage()
{
    // The focused node's project; a user node has none (-1).
    const data::TMessageNodeData* node = frame_->FocusedNode();
    // The ID is copied out here, and node is not used after it: the reload below may replace the
    // records it points to.
    const int projectId = node == nullptr ? -1 : node->PrID;
    // An empty hook is skipped, as calling an empty std::function would throw; the list is
    // reloaded in either case.
    if (com_.Windows.ShowNewMessage)
        com_.Windows.ShowNewMessage(projectId, {});
    frame_->Reload();
}

}  // namespace kova::messages
