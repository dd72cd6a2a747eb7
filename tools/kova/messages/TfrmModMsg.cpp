/*
 * Shows one message with its header, history and commands. LoadMessage reads the message and its
 * assignment, keeps their IDs in members and fills the labels; the click handlers and
 * UpdateActions work from those IDs, so a message has to be loaded before the commands make sense.
 * Editing, forwarding, closing and converting go through RunAction, which hides the window, runs
 * the service call and then closes the window. SetCompactHeader alone switches between the two
 * header forms.
 */
#include "tools/kova/messages/TfrmModMsg.h"

#include "base/core/TPrfStd.h"
#include "tools/kova/common/KovaRichRoutines.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/controls/ExpandBox.h"
#include "tools/kova/controls/LinkLabel.h"
#include "tools/kova/data/KovaMessages.h"
#include "tools/kova/data/KovaProjects.h"
#include "tools/kova/helpers/KovaDates.h"
#include "tools/kova/helpers/KovaDialogs.h"
#include "tools/kova/helpers/KovaRegistry.h"
#include "tools/kova/helpers/TfrmWorking.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QTextBrowser>
#include <QToolBar>
#include <QVBoxLayout>

namespace kova::messages {

namespace {

constexpr int kFullHeaderHeight = 118;
constexpr int kCompactHeaderHeight = 32;

}  // namespace

// Member initialisers run in declaration order, so header_ and fullHeader_ have to stay declared
// before the widgets that take them as parent.
TfrmModMsg::TfrmModMsg(common::TKovaCom& com, QWidget* owner)
    : QMainWindow(owner, Qt::Window), com_(com), header_(new QWidget(this)), fullHeader_(new QWidget(header_)),
      lbCompact_(new QLabel(header_)), lbSender_(new kova::THotLabel(fullHeader_)), lbDate_(new QLabel(fullHeader_)),
      lbSubject_(new QLabel(fullHeader_)), lbType_(new QLabel(fullHeader_)),
      lbProject_(new kova::THotLabel(fullHeader_)), lbAssign_(new kova::THotLabel(fullHeader_)),
      expandBox_(new kova::TExpandBox(header_)), reHistory_(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("frmModMsg"));
    setWindowTitle(QStringLiteral("Üzenet"));
    // Closing also deletes the window, so a pointer kept elsewhere goes stale once it is closed.
    setAttribute(Qt::WA_DeleteOnClose);
    header_->setObjectName(QStringLiteral("pnHeader"));
    lbSender_->setObjectName(QStringLiteral("lbSender"));
    lbDate_->setObjectName(QStringLiteral("lbDate"));
    lbSubject_->setObjectName(QStringLiteral("lbSubject"));
    lbType_->setObjectName(QStringLiteral("lbType"));
    lbProject_->setObjectName(QStringLiteral("lbProject"));
    lbAssign_->setObjectName(QStringLiteral("lbAssign"));
    lbCompact_->setObjectName(QStringLiteral("lbCompact"));
    expandBox_->setObjectName(QStringLiteral("ExpandBox"));
    reHistory_->setObjectName(QStringLiteral("reHistory"));
    reHistory_->setReadOnly(true);
    // A click on a link then only emits anchorClicked, handled below; otherwise the browser would
    // try to load the target in place of the history.
    reHistory_->setOpenLinks(false);

    auto* form = new QFormLayout(fullHeader_);
    form->setContentsMargins(4, 2, 4, 2);
    form->setVerticalSpacing(1);
    form->addRow(QStringLiteral("Feladó:"), lbSender_);
    form->addRow(QStringLiteral("Dátum:"), lbDate_);
    form->addRow(QStringLiteral("Tárgy:"), lbSubject_);
    form->addRow(QStringLiteral("Típus:"), lbType_);
    form->addRow(QStringLiteral("Projekt:"), lbProject_);
    form->addRow(QStringLiteral("Felelős:"), lbAssign_);
    auto* headerLayout = new QHBoxLayout(header_);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    // Both header forms share this row. SetCompactHeader hides one of them, and a hidden widget
    // takes no space in the layout.
    headerLayout->addWidget(expandBox_, 0, Qt::AlignTop);
    headerLayout->addWidget(fullHeader_, 1);
    headerLayout->addWidget(lbCompact_, 1);
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(header_);
    layout->addWidget(reHistory_, 1);
    setCentralWidget(central);
    resize(560, 460);

    aEdit_ = AddAction(QStringLiteral("aEdit"), QStringLiteral("&Szerkesztés"), QStringLiteral("Megjegyzés hozzáfűzése"),
                       Qt::Key_F2);
    aAssign_ = AddAction(QStringLiteral("aAssign"), QStringLiteral("&Továbbítás"),
                         QStringLiteral("Címzett megváltoztatása"), QKeySequence(Qt::CTRL | Qt::Key_R));
    aClose_ = AddAction(QStringLiteral("aClose"), QStringLiteral("&Lezárás"), QStringLiteral("Üzenet lezárása"),
                        QKeySequence(Qt::CTRL | Qt::Key_F4));
    aCloseAndSave_ = AddAction(QStringLiteral("aCloseAndSave"), QStringLiteral("F&elvétel eseményként"),
                               QStringLiteral("Üzenet lezárása és eseményként való felvétele"), Qt::Key_F10);
    QAction* aExit = AddAction(QStringLiteral("aExit"), QStringLiteral("&Kilépés"), QStringLiteral("Kilépés"),
                               Qt::Key_Escape);
    aCompactHeader_ = new QAction(QStringLiteral("Egysoros fejléc"), this);
    aCompactHeader_->setObjectName(QStringLiteral("aCompactHeader"));
    aCompactHeader_->setCheckable(true);

    QMenu* actions = menuBar()->addMenu(QStringLiteral("&Üzenet"));
    actions->addActions({aEdit_, aAssign_, aClose_, aCloseAndSave_});
    actions->addSeparator();
    actions->addAction(aExit);
    menuBar()->addMenu(QStringLiteral("Nézet"))->addAction(aCompactHeader_);
    QToolBar* tools = addToolBar(QStringLiteral("Eszközök"));
    tools->setObjectName(QStringLiteral("ToolBar"));
    tools->addActions({aEdit_, aAssign_, aClose_, aCloseAndSave_, aExit});

    // The handlers read messageId_ when they fire, so they act on the message loaded last.
    connect(aEdit_, &QAction::triggered, this, [this] { RunAction([this] { com_.EditMessage(messageId_); }); });
    connect(aAssign_, &QAction::triggered, this, [this] { RunAction([this] { com_.ForwardMessage(messageId_); }); });
    connect(aClose_, &QAction::triggered, this, [this] { RunAction([this] { com_.CloseMessage(messageId_); }); });
    connect(aCloseAndSave_, &QAction::triggered, this,
            [this] { RunAction([this] { com_.ConvertMessageToReport(messageId_); }); });
    connect(aExit, &QAction::triggered, this, &QWidget::close);
    // The triggered signal comes from activating the action, not from setChecked, so
    // SetCompactHeader can set the check mark without being called again.
    connect(aCompactHeader_, &QAction::triggered, this, [this](bool on) { SetCompactHeader(on); });
    expandBox_->OnExpandBox = [this](kova::TExpandBox*, bool& allow) {
        // The box does not switch by itself: SetCompactHeader sets its state together with the
        // menu check mark and the visible header form.
        allow = false;
        SetCompactHeader(!compact_);
    };
    // The label handlers also read their IDs at click time; these are -1 until a message is
    // loaded.
    lbSender_->OnClick = [this](kova::THotLabel* label) {
        com_.PopupUserMenu(ownerId_, label);
        label->RemoveUnderline();
    };
    lbAssign_->OnClick = [this](kova::THotLabel* label) {
        com_.PopupUserMenu(assignId_, label);
        label->RemoveUnderline();
    };
    lbProject_->OnClick = [this](kova::THotLabel* label) {
        com_.PopupProjectMenu(projectId_, label);
        label->RemoveUnderline();
    };
    connect(reHistory_, &QTextBrowser::anchorClicked, this,
            [this](const QUrl& link) { common::OpenRichLink(com_, link.toString()); });
    // Without this call both header forms would show together, since neither has been hidden yet.
    SetCompactHeader(false);
    helpers::LoadKovaPlacement(this);
}

TfrmModMsg::~TfrmModMsg()
{
    // Runs before the base destructors delete the child widgets, so the window is still whole
    // while its placement is saved.
    helpers::SaveKovaPlacementOnDestroy(this);
}

QAction* TfrmModMsg::AddAction(const QString& name, const QString& caption, const QString& hint,
                               const QKeySequence& key)
{
    auto* action = new QAction(caption, this);
    action->setObjectName(name);
    action->setToolTip(hint);
    action->setStatusTip(hint);
    action->setShortcut(key);
    // With the action on the window itself, its shortcut does not depend on the tool bar being
    // visible.
    addAction(action);
    return action;
}

// Both records are read before any member changes, so an error raised by either read leaves the
// window with the IDs and texts it had.
void TfrmModMsg::LoadMessage(int messageId)
{
    helpers::TKovaWorking working(helpers::WorkingLoadingText);
    data::TKovaMessages messages(com_.DM(), com_.Caches());
    const data::TMessageRecord message = messages.GetMessage(messageId);
    const data::TMessageAssign assign = messages.GetMessageAssign(messageId);
    messageId_ = messageId;
    ownerId_ = message.OwnerID;
    projectId_ = message.PrID;
    assignId_ = assign.AssignID;
    data::TKovaUsers& users = com_.Caches().Users;
    lbSender_->setText(users.GetUserName(ownerId_));
    lbDate_->setText(helpers::DateTimeToListText(false, message.Created));
    lbSubject_->setText(message.Subject);
    lbType_->setText(com_.Caches().Types.GetMsgTypeName(message.MsgTypID));
    lbProject_->setText(data::TKovaProjects(com_.DM()).GetProjectName(projectId_));
    lbAssign_->setText(users.GetUserName(assignId_));
    // Joins the labels' texts, so it has to follow their filling. The three-argument arg replaces
    // all places in one pass: a subject holding "%2" stays as typed.
    lbCompact_->setText(QStringLiteral("%1   %2   %3").arg(lbSubject_->text(), lbSender_->text(), lbDate_->text()));
    com_.RenderMessageHistory(messageId, *reHistory_);
    // Needs ownerId_ and assignId_ of the new message, set above.
    UpdateActions();
}

// Sender and responsible may forward or close, but only the responsible may convert to a report.
// With sender 5 and responsible 8, user 5 gets forward and close, user 8 gets all three and user 9
// none of them. Editing is left enabled for everyone.
void TfrmModMsg::UpdateActions()
{
    const int user = com_.DM().CurrentUserID;
    const bool party = user == ownerId_ || user == assignId_;
    aAssign_->setEnabled(party);
    aClose_->setEnabled(party);
    aCloseAndSave_->setEnabled(user == assignId_);
}

// Keeps compact_, the menu check mark, the expand box and the visible form in step; changing one
// of them elsewhere would let them drift apart.
void TfrmModMsg::SetCompactHeader(bool compact)
{
    compact_ = compact;
    aCompactHeader_->setChecked(compact);
    expandBox_->SetChecked(compact);
    fullHeader_->setVisible(!compact);
    lbCompact_->setVisible(compact);
    header_->setFixedHeight(compact ? kCompactHeaderHeight : kFullHeaderHeight);
}

// The window is hidden first, so it does not stand behind the dialogs of the operation. OnChanged
// is told without regard to how the operation ended, and before close, while the window passed to
// it still exists.
void TfrmModMsg::RunAction(const std::function<void()>& operation)
{
    hide();
    helpers::RunShowingError(operation);
    if (OnChanged)
        OnChanged(this, messageId_);
    // Closing a window that is already hidden still deletes it, because of WA_DeleteOnClose.
    close();
}

}  // namespace kova::messages
