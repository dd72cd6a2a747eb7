/*
 * Shows the notifications as a tree that is only a view of rows_, the list last read from the
 * database. A node carries either an index into rows_ or, for a group, -1 and the group's key, so
 * replacing rows_ means rebuilding the tree, as Reload does. BuildTree makes just the top level of
 * the current view, and LoadGroup fills a group when it is first opened. Modify and delete turn
 * the chosen nodes back into rows before they write; a modify then patches the row and its node,
 * while a delete reads everything again.
 */
#include "tools/kova/notify/TfrmNotify.h"

#include "base/core/TPrfStd.h"
#include "base/helpers/ShowModalScripted.h"
#include "tools/kova/common/KovaActionTexts.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/data/KovaCollation.h"
#include "tools/kova/data/KovaProjects.h"
#include "tools/kova/data/KovaReports.h"
#include "tools/kova/helpers/KovaDialogs.h"
#include "tools/kova/helpers/KovaRegistry.h"
#include "tools/kova/helpers/TfrmWorking.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <set>

namespace kova::notify {

namespace {

// An unset role reads as 0, which is a valid row index, so each node has to set this one: AddRow
// stores the index and BuildTree the -1.
constexpr int kRowRole = Qt::UserRole;      // index into the rows; -1 a group
constexpr int kGroupRole = Qt::UserRole + 1;  // the group's key
// Unset until LoadGroup has run for the group; unset reads as false.
constexpr int kLoadedRole = Qt::UserRole + 2;
const QString kShowClosed = QStringLiteral("ShowClosedReports");

// Group nodes sort by their key, then by the clicked column.
class TNotifyItem : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // Compares only the text of the sorted column, by CompareNames instead of Qt's own order. The
    // column comes from treeWidget(), which is null for a detached item, so items can be compared
    // only once they are in a tree.
    bool operator<(const QTreeWidgetItem& other) const override
    {
        const int column = treeWidget()->sortColumn();
        return data::CompareNames(text(column), other.text(column)) < 0;
    }
};

}  // namespace

TfrmNotify::TfrmNotify(common::TKovaCom& com, QWidget* owner)
    : QDialog(owner), com_(com), tree_(new QTreeWidget(this)), lbStatus_(new QLabel(this)),
      cbShowClosed_(new QCheckBox(QStringLiteral("Lezárt események értesítései"), this))
{
    setObjectName(QStringLiteral("frmNotify"));
    setWindowTitle(QStringLiteral("Értesítések"));
    tree_->setObjectName(QStringLiteral("vtNotify"));
    lbStatus_->setObjectName(QStringLiteral("lbStatus"));
    cbShowClosed_->setObjectName(QStringLiteral("cbShowClosed"));
    tree_->setHeaderLabels(
        {QStringLiteral("Felhasználó"), QStringLiteral("Név"), QStringLiteral("Értesítést kiváltó akció")});
    tree_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tree_->setSortingEnabled(true);
    tree_->sortByColumn(0, Qt::AscendingOrder);
    auto* header = new QLabel(
        QStringLiteral("Területek, események megadott változásairól kérhetünk e-mailben értesítést. Itt áttekinthetjük "
                       "a rendszerben megadott összes értesítést területek, események és felhasználók szerinti "
                       "csoportosításban, illetve módosíthatjuk azokat."),
        this);
    header->setObjectName(QStringLiteral("lbHeader"));
    header->setWordWrap(true);

    auto* viewBox = new QGroupBox(QStringLiteral("&Nézetek:"), this);
    auto* viewRow = new QHBoxLayout(viewBox);
    const QString captions[] = {QStringLiteral("Te&rületek szerint"), QStringLiteral("&Események szerint"),
                                QStringLiteral("&Felhasználók szerint"), QStringLiteral("M&inden értesítés")};
    for (int view = 0; view < 4; ++view) {
        auto* radio = new QRadioButton(captions[view], viewBox);
        radio->setObjectName(QStringLiteral("rbView%1").arg(view));
        viewRow->addWidget(radio);
        views_.push_back(radio);
        // A switch emits toggled for the old button (off) and the new one (on); only the second
        // counts. The test against view_ also keeps the constructor's own check of button 0 from
        // building a tree, as view_ is 0 already.
        connect(radio, &QRadioButton::toggled, this, [this, view](bool on) {
            if (on && view != view_)
                SetView(view);
        });
    }
    viewRow->addWidget(cbShowClosed_);
    views_[0]->setChecked(true);

    // The action holds the shortcut and the enabled state; the button only triggers it and copies
    // its state on each change. Enable or disable the action, not the button.
    auto command = [this](const char* name, const QString& caption, const QKeySequence& key) {
        auto* action = new QAction(caption, this);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(key);
        // A shortcut works only for an action that belongs to a widget, and these are in no menu.
        addAction(action);
        auto* button = new QPushButton(caption, this);
        // Drops the leading "a" of the action's name: "aNew" gives "btnNew".
        button->setObjectName(QStringLiteral("btn") + QLatin1String(name).mid(1));
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
        connect(action, &QAction::changed, button, [button, action] { button->setEnabled(action->isEnabled()); });
        return std::pair{action, button};
    };
    auto [aNew, btnNew] = command("aNew", QStringLiteral("Ú&j értesítés"), Qt::Key_F1);
    auto [aModify, btnModify] = command("aModify", QStringLiteral("&Módosítás"), Qt::Key_F2);
    auto [aDelete, btnDelete] = command("aDelete", QStringLiteral("&Törlés"), Qt::Key_Delete);
    auto [aCancel, btnCancel] = command("aCancel", QStringLiteral("&Pardon"), Qt::Key_Escape);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnNew);
    buttons->addWidget(btnModify);
    buttons->addWidget(btnDelete);
    buttons->addStretch();
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addWidget(viewBox);
    layout->addWidget(tree_, 1);
    layout->addWidget(lbStatus_);
    layout->addLayout(buttons);
    resize(640, 480);

    // Qt does not support exceptions that leave a slot, so the handlers that reach the database
    // run inside RunShowingError.
    auto guarded = [](const std::function<void()>& run) {
        helpers::RunShowingError(run);
    };
    connect(aNew, &QAction::triggered, this, [this, guarded] {
        guarded([this] {
            if (com_.Windows.ExecuteNewNotify && com_.Windows.ExecuteNewNotify())
                Reload();
        });
    });
    connect(aModify, &QAction::triggered, this, [this, guarded] { guarded([this] { ModifyFocused(); }); });
    // A double click on a group changes nothing here, since ModifyFocused returns for a node
    // without a row of its own.
    connect(tree_, &QTreeWidget::itemDoubleClicked, aModify, &QAction::trigger);
    connect(aDelete, &QAction::triggered, this, [this, guarded] { guarded([this] { DeleteSelected(); }); });
    connect(aCancel, &QAction::triggered, this, &QDialog::reject);
    connect(cbShowClosed_, &QCheckBox::toggled, this, [this, guarded] { guarded([this] { Reload(); }); });
    connect(tree_, &QTreeWidget::itemExpanded, this, [this, guarded](QTreeWidgetItem* item) {
        guarded([this, item] { LoadGroup(item); });
    });
    // Named copies: a lambda does not capture structured bindings everywhere.
    connect(tree_, &QTreeWidget::currentItemChanged, this, [this, modify = aModify, remove = aDelete] {
        // Modify needs a single notification, while delete also takes a group, which stands for
        // all its rows.
        const QTreeWidgetItem* item = tree_->currentItem();
        modify->setEnabled(item != nullptr && item->data(0, kRowRole).toInt() >= 0);
        remove->setEnabled(item != nullptr);
        UpdateStatus();
    });
    aModify->setEnabled(false);
    aDelete->setEnabled(false);

    // Without the blocker, restoring a stored "1" would emit toggled and read the database during
    // construction, before Execute does so.
    const QSignalBlocker blocker(cbShowClosed_);
    cbShowClosed_->setChecked(helpers::LoadFormString(this, kShowClosed, QStringLiteral("0")) == QLatin1String("1"));
    helpers::LoadKovaPlacement(this);
}

TfrmNotify::~TfrmNotify()
{
    // An exception leaving a destructor would end the program.
    try {
        helpers::SaveFormString(this, kShowClosed, cbShowClosed_->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    } catch (...) {
        // The switch's last state is only lost.
    }
    helpers::SaveKovaPlacementOnDestroy(this);
}

void TfrmNotify::Execute()
{
    Reload();
    ShowModalScripted(this);
}

void TfrmNotify::SetShowClosed(bool on)
{
    cbShowClosed_->setChecked(on);
}

void TfrmNotify::Reload()
{
    {
        helpers::TKovaWorking working(QStringLiteral("Események lekérése az adatbázisból..."));
        // rows_ is assigned only after the load has succeeded, so if it throws, the old rows and
        // the old tree still match.
        rows_ = data::TKovaNotify(com_.DM(), com_.Caches()).LoadNotifications(cbShowClosed_->isChecked());
    }
    BuildTree();
}

void TfrmNotify::SetView(int view)
{
    // Set before the button is checked, because the toggled handler compares with it. The view
    // must be 0 to 3: it is used as an index without a check.
    view_ = view;
    const QSignalBlocker blocker(views_[view]);
    views_[view]->setChecked(true);
    BuildTree();
}

bool TfrmNotify::InGroup(int row, const QTreeWidgetItem* group) const
{
    const data::TNotificationRow& notification = rows_[row];
    const int key = group->data(0, kGroupRole).toInt();
    if (view_ == 2)
        return notification.UserID == key;
    // Views 0 and 1 are also the two values of IsReport. Both fields are compared because an area
    // and an event may have the same number as their ID.
    return notification.IsReport == view_ && notification.ObjectID == key;
}

QTreeWidgetItem* TfrmNotify::AddRow(QTreeWidgetItem* parent, int row)
{
    const data::TNotificationRow& notification = rows_[row];
    auto* item = new TNotifyItem(QStringList{notification.UserName, notification.Caption,
                                             common::ReportActionSetText(notification.NotType)});
    item->setData(0, kRowRole, row);
    if (parent == nullptr)
        tree_->addTopLevelItem(item);
    else
        parent->addChild(item);
    return item;
}

void TfrmNotify::BuildTree()
{
    // Makes one group for each distinct key, at the first row that has it. In view 2, rows of
    // users 7, 3 and 7 give two groups, and the third row adds nothing until its group is opened.
    // View 3 has no groups and lists the rows directly.
    helpers::TKovaWorking working(QStringLiteral("Nézet frissítése..."));
    tree_->setUpdatesEnabled(false);
    tree_->clear();
    std::set<int> grouped;
    for (int row = 0; row < int(rows_.size()); ++row) {
        const data::TNotificationRow& notification = rows_[row];
        if (view_ == 3) {
            AddRow(nullptr, row);
            continue;
        }
        // View 0 passes over the event rows and view 1 the area rows; view 2 takes both kinds.
        if (view_ != 2 && notification.IsReport != view_)
            continue;
        const int key = view_ == 2 ? notification.UserID : notification.ObjectID;
        if (!grouped.insert(key).second)
            continue;
        const QString caption = view_ == 2 ? notification.UserName : notification.Caption;
        auto* group = new TNotifyItem(QStringList{caption});
        group->setData(0, kRowRole, -1);
        group->setData(0, kGroupRole, key);
        // The group has no children yet, so without this it would show no arrow and could not be
        // opened to load them.
        group->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        tree_->addTopLevelItem(group);
    }
    tree_->setUpdatesEnabled(true);
    if (tree_->topLevelItemCount() > 0)
        tree_->setCurrentItem(tree_->topLevelItem(0));
    // Needed for an empty list, where no node becomes current and the label would keep its old
    // text.
    UpdateStatus();
}

void TfrmNotify::LoadGroup(QTreeWidgetItem* group)
{
    // Leaves the rows alone and fills a group once; opening it again after a collapse would
    // otherwise add its rows a second time.
    if (group->data(0, kRowRole).toInt() >= 0 || group->data(0, kLoadedRole).toBool())
        return;
    group->setData(0, kLoadedRole, true);
    helpers::TKovaWorking working(helpers::WorkingLoadingText);
    for (int row = 0; row < int(rows_.size()); ++row)
        if (InGroup(row, group))
            AddRow(group, row);
}

std::vector<int> TfrmNotify::RowsOf(const QTreeWidgetItem* item) const
{
    const int row = item->data(0, kRowRole).toInt();
    if (row >= 0)
        return {row};
    // Searches rows_ and not the child nodes, so a group that was never opened still yields all
    // its rows.
    std::vector<int> rows;
    for (int i = 0; i < int(rows_.size()); ++i)
        if (InGroup(i, item))
            rows.push_back(i);
    return rows;
}

QString TfrmNotify::StatusText() const
{
    return lbStatus_->text();
}

void TfrmNotify::UpdateStatus()
{
    const QTreeWidgetItem* item = tree_->currentItem();
    if (item == nullptr) {
        lbStatus_->clear();
        return;
    }
    const int row = item->data(0, kRowRole).toInt();
    if (row >= 0) {
        lbStatus_->setText(QStringLiteral("Értesítést kiváltó akció: ") +
                           common::ReportActionSetText(rows_[row].NotType));
        return;
    }
    // Three texts are enough: only group nodes get here, and view 3 makes none.
    const QString kinds[] = {QStringLiteral("Terület"), QStringLiteral("Esemény"), QStringLiteral("Felhasználó")};
    lbStatus_->setText(kinds[view_] + QStringLiteral(": ") + item->text(0));
}

void TfrmNotify::ModifyFocused()
{
    QTreeWidgetItem* item = tree_->currentItem();
    if (item == nullptr || item->data(0, kRowRole).toInt() < 0 || !com_.Windows.RunNotifyDialog)
        return;
    // A reference into rows_, so the assignment of the new mask below changes the list itself.
    // Reload replaces the vector, so the reference must not be used after it.
    data::TNotificationRow& row = rows_[item->data(0, kRowRole).toInt()];
    common::TKovaNotifyRequest request;
    {
        helpers::TKovaWorking working(helpers::WorkingLoadingText);
        data::TKovaProjects projects(com_.DM());
        int projectId = -1;
        // The row holds only the ID and caption of its object. For an event, the location gives
        // both the area and the project; for an area, the caption is already the area's name and
        // only the project is looked up.
        if (row.IsReport) {
            const data::TReportLocation location =
                data::TKovaReports(com_.DM(), com_.Caches()).GetReportLocation(row.ObjectID);
            projectId = location.PrID;
            request.AreaName = projects.GetAreaName(location.AreaID);
            request.ReportSubject = row.Caption;
        } else {
            projectId = projects.GetAreaProjectID(row.ObjectID);
            request.AreaName = row.Caption;
        }
        request.ProjectName = projects.GetProjectName(projectId);
    }
    request.UserSelectable = false;
    request.UserID = row.UserID;
    // Goes in as the present actions and comes back as the chosen ones.
    request.Mask = row.NotType;
    if (!com_.Windows.RunNotifyDialog(request))
        return;
    bool stored = false;
    {
        helpers::TKovaWorking working(QStringLiteral("Módosítás(ok) elvégzése..."));
        data::TKovaNotify notify(com_.DM(), com_.Caches());
        stored = row.IsReport ? notify.UpdateReportNotify(row.ID, row.ObjectID, row.UserID, request.Mask)
                              : notify.UpdateAreaNotify(row.ID, row.ObjectID, row.UserID, request.Mask);
    }
    // False means that the notification is gone, so the list on screen is out of date and is read
    // again.
    if (!stored) {
        helpers::InfoBox(QStringLiteral("Az értesítést időközben törölték"));
        Reload();
        return;
    }
    // Patching the row and its text avoids a Reload, which would close the opened groups and move
    // the focus. A group opened later takes its text from the changed row.
    row.NotType = request.Mask;
    item->setText(2, common::ReportActionSetText(row.NotType));
    UpdateStatus();
}

void TfrmNotify::DeleteSelected()
{
    // A set, because a group and one of its own rows can be selected together. A group of rows 2
    // and 5 with row 5 also selected gives {2, 5}, so the question says 2 and each is deleted
    // once.
    std::set<int> rows;
    bool anyGroup = false;
    for (const QTreeWidgetItem* item : tree_->selectedItems()) {
        anyGroup = anyGroup || item->data(0, kRowRole).toInt() < 0;
        for (int row : RowsOf(item))
            rows.insert(row);
    }
    if (rows.empty())
        return;
    QString question = QStringLiteral("Biztosan törölni akarja az összes kijelölt elemet?");
    if (anyGroup)
        question = QStringLiteral("%1 értesítés. ").arg(rows.size()) + question;
    if (!helpers::ConfirmYesNo(question))
        return;
    {
        helpers::TKovaWorking working(QStringLiteral("A törlés(ek) elvégzése..."));
        data::TKovaDM& dm = com_.DM();
        data::TKovaNotify notify(dm, com_.Caches());
        // One transaction for all the rows: either all of them go or none.
        dm.StartTransaction();
        try {
            for (int row : rows) {
                if (rows_[row].IsReport)
                    notify.DeleteReportNotify(rows_[row].ID);
                else
                    notify.DeleteAreaNotify(rows_[row].ID);
            }
            dm.Commit();
        } catch (...) {
            // Rolls back only while the transaction is still open, then passes the error on.
            // Reload is skipped in that case, and the tree stays as it was.
            if (dm.InTransaction())
                dm.Rollback();
            throw;
        }
    }
    // The stored indexes still count the deleted rows, so both rows_ and the tree have to be
    // renewed.
    Reload();
}

}  // namespace kova::notify
