#include "tools/kova/event/TfrmNotifies.h"

#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/helpers/ShowModalScripted.h"
#include "tools/kova/common/KovaActionTexts.h"
#include "tools/kova/common/KovaListRoutines.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/controls/LinkLabel.h"
#include "tools/kova/data/KovaNotify.h"
#include "tools/kova/helpers/KovaDialogs.h"
#include "tools/kova/helpers/KovaRegistry.h"
#include "tools/kova/helpers/TfrmWorking.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kova::event {

namespace {

enum { ActionsColumn = 2 };

} // namespace

TfrmNotifies::TfrmNotifies(common::TKovaCom& com, int objectId, int kind, const QString& name, QWidget* owner)
    : QDialog(owner), com_(com), objectId_(objectId), kind_(kind), name_(name)
{
    setObjectName(QStringLiteral("frmNotifies"));
    setWindowTitle(QStringLiteral("Értesítések"));
    list_ = new QTreeWidget;
    list_->setObjectName(QStringLiteral("lvNotifies"));
    list_->setRootIsDecorated(false);
    list_->setHeaderLabels(
        {QStringLiteral("Felhasználó"), QStringLiteral("E-mail"), QStringLiteral("Értesítést kiváltó akciók")});
    list_->setColumnWidth(0, 160);
    list_->setColumnWidth(1, 120);
    list_->header()->setStretchLastSection(true);

    QAction* add = NewAction(QStringLiteral("aNew"), QStringLiteral("Ú&j értesítés"), QKeySequence(Qt::Key_F1),
                             [this] { NewNotify(); });
    QAction* edit = NewAction(QStringLiteral("aModify"), QStringLiteral("&Módosítás"), QKeySequence(Qt::Key_F2),
                              [this] { EditNotify(); });
    QAction* remove = NewAction(QStringLiteral("aDelete"), QStringLiteral("&Törlés"), QKeySequence(Qt::Key_Delete),
                                [this] { DeleteNotify(); });
    QAction* exit = NewAction(QStringLiteral("aExit"), QStringLiteral("&Kilépés"), QKeySequence(Qt::Key_Escape),
                              [this] { reject(); });
    QAction* bulk = NewAction(QStringLiteral("aNewNotifies"), QStringLiteral("Új értesítések fe&lvétele"), {}, [this] {
        if (com_.Windows.ExecuteNewNotify && com_.Windows.ExecuteNewNotify())
            LoadNotifies();
    });
    QAction* manage = NewAction(QStringLiteral("aManageNotifies"), QStringLiteral("É&rtesítések kezelése"), {}, [this] {
        if (com_.Windows.ManageNotifications)
            com_.Windows.ManageNotifications();
        LoadNotifies();
    });
    connect(list_, &QTreeWidget::itemDoubleClicked, edit, &QAction::trigger);
    // A double click beside the rows asks for a new one.
    list_->viewport()->installEventFilter(this);
    connect(list_, &QTreeWidget::currentItemChanged, this, &TfrmNotifies::UpdateStatus);

    auto* menus = new QMenuBar;
    QMenu* file = menus->addMenu(QStringLiteral("&File"));
    file->addActions({add, edit, remove});
    file->addSeparator();
    file->addAction(exit);
    menus->addMenu(QStringLiteral("&Eszközök"))->addActions({bulk, manage});
    auto* tools = new QToolBar;
    tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    tools->addActions({add, edit, remove});
    tools->addSeparator();
    tools->addAction(exit);
    auto* links = new QHBoxLayout;
    for (QAction* action : {bulk, manage}) {
        auto* link = new TLinkLabel(action->text());
        link->setObjectName(QStringLiteral("lb") + action->objectName().mid(1));
        link->OnClick = [action](TLinkLabel*) { action->trigger(); };
        links->addWidget(link);
    }
    links->addStretch();
    auto* bar = new QStatusBar;
    bar->setObjectName(QStringLiteral("Bar"));
    bar->setSizeGripEnabled(false);
    status_ = new QLabel;
    status_->setObjectName(QStringLiteral("Panel0"));
    bar->addWidget(status_, 1);
    auto* column = new QVBoxLayout(this);
    column->setMenuBar(menus);
    column->addWidget(tools);
    column->addWidget(list_, 1);
    column->addLayout(links);
    column->addWidget(bar);
    resize(560, 320);
    helpers::LoadKovaPlacement(this);
    UpdateStatus();
}

TfrmNotifies::~TfrmNotifies()
{
    try {
        helpers::SaveKovaPlacement(this);
    } catch (const Exception&) {
    }
}

QAction* TfrmNotifies::NewAction(const QString& name, const QString& caption, const QKeySequence& key,
                                 std::function<void()> work)
{
    auto* action = new QAction(caption, this);
    action->setObjectName(name);
    action->setShortcut(key);
    addAction(action);
    connect(action, &QAction::triggered, this, [this, work] {
        helpers::RunShowingError(work);
        UpdateStatus();
    });
    actions_[name] = action;
    return action;
}

QAction* TfrmNotifies::Action(const QString& name) const
{
    const auto found = actions_.find(name);
    return found == actions_.end() ? nullptr : found->second;
}

void TfrmNotifies::LoadNotifies()
{
    helpers::TKovaWorking working(helpers::WorkingLoadingText);
    data::TKovaNotify notify(com_.DM(), com_.Caches());
    data::KovaQueryPtr query =
        kind_ == AreaNotifies ? notify.OpenAreaNotifies(objectId_) : notify.OpenReportNotifies(objectId_);
    list_->clear();
    com_.FillNotifyList(list_, *query);
    UpdateStatus();
}

QString TfrmNotifies::StatusText() const
{
    return status_->text();
}

void TfrmNotifies::UpdateStatus()
{
    const QTreeWidgetItem* row = list_->currentItem();
    status_->setText(row == nullptr ? QStringLiteral(" Akciók: -")
                                    : QStringLiteral(" Akciók: %1").arg(row->text(ActionsColumn)));
    for (const char* name : {"aModify", "aDelete"})
        Action(QLatin1String(name))->setEnabled(row != nullptr);
}

void TfrmNotifies::NewNotify()
{
    int mask = 0;
    int userId = -1;
    int notifyId = -1;
    const bool added = kind_ == AreaNotifies ? com_.AddAreaNotify(objectId_, name_, mask, userId, notifyId)
                                             : com_.AddReportNotify(objectId_, name_, mask, userId, notifyId);
    if (!added)
        return;
    QTreeWidgetItem* row = common::AddNotifyListRow(list_, com_.Caches().Users, {notifyId, userId, mask},
                                                    common::ReportActionSetText(mask));
    list_->setCurrentItem(row);
}

void TfrmNotifies::EditNotify()
{
    QTreeWidgetItem* row = list_->currentItem();
    if (row == nullptr)
        return;
    common::TNotifyRowData data = common::NotifyRowDataOf(row);
    const bool changed = kind_ == AreaNotifies
                             ? com_.EditAreaNotify(objectId_, data.NotifyID, data.Mask, data.UserID, name_)
                             : com_.EditReportNotify(objectId_, data.NotifyID, data.Mask, data.UserID, name_);
    if (!changed)
        return;
    row->setData(0, Qt::UserRole, QVariant::fromValue(data));
    row->setText(ActionsColumn, common::ReportActionSetText(data.Mask));
}

void TfrmNotifies::DeleteNotify()
{
    QTreeWidgetItem* row = list_->currentItem();
    if (row == nullptr)
        return;
    {
        helpers::TKovaWorking working(helpers::WorkingDeletingText);
        data::TKovaNotify notify(com_.DM(), com_.Caches());
        const int notifyId = common::NotifyRowDataOf(row).NotifyID;
        if (kind_ == AreaNotifies)
            notify.DeleteAreaNotify(notifyId);
        else
            notify.DeleteReportNotify(notifyId);
    }
    delete row;
}

bool TfrmNotifies::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == list_->viewport() && event->type() == QEvent::MouseButtonDblClick &&
        list_->itemAt(static_cast<QMouseEvent*>(event)->position().toPoint()) == nullptr) {
        Action(QStringLiteral("aNew"))->trigger();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void ShowNotifiesDialog(common::TKovaCom& com, int objectId, int kind, const QString& name)
{
    TfrmNotifies dialog(com, objectId, kind, name, com.FormOwner());
    dialog.LoadNotifies();
    ShowModalScripted(&dialog);
}

} // namespace kova::event
