/*
 * Builds the work time window and moves its data along one path: Refresh collects the ticked users
 * and the period, a worker thread reads the rows, and a completion step puts them in rows_ and has
 * ShowRows rebuild the tree. Tree items refer to rows_ by index, so a change to rows_ or its order
 * must be followed by ShowRows, as Refresh and SortBy do. A change of selection leads through
 * SelectedRow to the enabling of the event actions, and the selected minutes are summed in the
 * status bar. The period is held in the two date edits, which the period type fills or leaves to
 * the user.
 */
#include "tools/kova/times/TfrmWT.h"

#include "base/core/Exceptions.h"
#include "tools/kova/common/KovaListSheet.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/controls/TfrmKovaThread.h"
#include "tools/kova/data/KovaReports.h"
#include "tools/kova/data/KovaTexts.h"
#include "tools/kova/helpers/KovaDates.h"
#include "tools/kova/helpers/KovaRegistry.h"
#include "tools/kova/helpers/TfrmWorking.h"
#include "tools/kova/times/WorkTimeThreads.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace kova::times {

namespace {

// Has the same shape as the edits' input mask, and the registry stores the dates in it too, so
// mask, format and stored texts must agree for a date to survive.
const QString DateFormat = QStringLiteral("yyyy/MM/dd");
const QString NoUserText = QStringLiteral("Nincs kiválasztott felhasználó");
// Column 0 of a tree item keeps the index of its row in rows_ under this role.
constexpr int RowRole = Qt::UserRole;

// The QPointer turns null by itself when the window is destroyed, which WA_DeleteOnClose brings
// about on closing, so ShowWorkTimes then makes a new window instead of using a dangling pointer.
QPointer<TfrmWT>& TheWindow()
{
    static QPointer<TfrmWT> window;
    return window;
}

// Text that is no date gives an invalid QDate, not an error: 2024/02/30 fails just as a half-typed
// entry does.
QDate DateOfEdit(const QLineEdit* edit)
{
    return QDate::fromString(edit->text(), DateFormat);
}

// The order is ascending; SortBy turns the direction. Columns 2 and 4 compare the stored time and
// minutes rather than the texts shown, and column 0 falls to the default, which uses SortKey and
// not Subject.
int Compare(const TWTData& a, const TWTData& b, int column)
{
    switch (column) {
    case 1:
        return a.UserName.compare(b.UserName, Qt::CaseInsensitive);
    case 2:
        return a.Modified < b.Modified ? -1 : b.Modified < a.Modified ? 1 : 0;
    case 3:
        return a.ProjectName.compare(b.ProjectName, Qt::CaseInsensitive);
    case 4:
        return a.Minutes - b.Minutes;
    default:
        return a.SortKey.compare(b.SortKey);
    }
}

}  // namespace

// Widgets and actions are made first, then connected, then filled. The order matters: setting up
// the items in FillUsers already emits itemChanged, which runs UpdateActions, and that needs the
// tree and the actions to exist.
TfrmWT::TfrmWT(common::TKovaCom& com, QWidget* owner) : QMainWindow(owner), com_(com)
{
    setObjectName(QStringLiteral("frmWT"));
    setWindowTitle(QStringLiteral("Munkaidők"));
    setAttribute(Qt::WA_DeleteOnClose);
    progress_ = new TfrmKovaThread(this);
    progress_->SetStepMode(true);

    auto* central = new QWidget(this);
    lbUsers_ = new QListWidget(central);
    lbUsers_->setObjectName(QStringLiteral("lbUsers"));
    lbUsers_->setContextMenuPolicy(Qt::ActionsContextMenu);
    for (const auto& [name, text, checked] : {std::tuple{"aCheckAllUsers", "Mindenkit kijelöl", true},
                                              std::tuple{"aUncheckAllUsers", "Kijelölés törlése", false}}) {
        auto* action = new QAction(QString::fromUtf8(text), lbUsers_);
        action->setObjectName(QString::fromLatin1(name));
        // A lambda can't capture a structured binding before C++20, so the value goes through a
        // plain local.
        const bool check = checked;
        connect(action, &QAction::triggered, this, [this, check] {
            for (int row = 0; row < lbUsers_->count(); ++row)
                lbUsers_->item(row)->setCheckState(check ? Qt::Checked : Qt::Unchecked);
        });
        lbUsers_->addAction(action);
    }
    cbType_ = new QComboBox(central);
    cbType_->setObjectName(QStringLiteral("cbType"));
    // The items stand in the order of TWTPeriodType, whose values are compared with the index.
    // SaveSettings stores the index, so a type inserted in the middle would shift the meaning of
    // stored settings.
    cbType_->addItems({QStringLiteral("Mai napon"), QStringLiteral("Ezen a héten"), QStringLiteral("Ebben a hónapban"),
                       QStringLiteral("Adott napon"), QStringLiteral("Adott időszakban")});
    edFrom_ = new QLineEdit(central);
    edFrom_->setObjectName(QStringLiteral("edFrom"));
    edFrom_->setInputMask(QStringLiteral("0000/00/00;_"));
    edTo_ = new QLineEdit(central);
    edTo_->setObjectName(QStringLiteral("edTo"));
    edTo_->setInputMask(QStringLiteral("0000/00/00;_"));
    cbGroup_ = new QCheckBox(QStringLiteral("&Események szerint összesítve"), central);
    cbGroup_->setObjectName(QStringLiteral("cbGroup"));
    lv_ = new QTreeWidget(central);
    lv_->setObjectName(QStringLiteral("LV"));
    lv_->setRootIsDecorated(false);
    lv_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lv_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lv_->setHeaderLabels({QStringLiteral("Tárgy"), QStringLiteral("Módosította"), QStringLiteral("Módosítva"),
                          QStringLiteral("Projekt"), QStringLiteral("Munkaidő")});
    // One width for each of the five header labels; Compare and ShowRows count on the same column
    // order.
    const int widths[] = {150, 100, 105, 120, 100};
    for (int column = 0; column < 5; ++column)
        lv_->setColumnWidth(column, widths[column]);
    // QHeaderView emits sectionClicked only while its sections are clickable, so SortBy depends on
    // this.
    lv_->header()->setSectionsClickable(true);
    panel0_ = new QLabel(this);
    panel0_->setObjectName(QStringLiteral("panel0"));
    panel1_ = new QLabel(this);
    panel1_->setObjectName(QStringLiteral("panel1"));
    statusBar()->setObjectName(QStringLiteral("Bar"));
    statusBar()->addWidget(panel0_, 1);
    statusBar()->addWidget(panel1_, 1);

    auto caption = [central](const QString& text, QWidget* buddy) {
        auto* label = new QLabel(text, central);
        label->setBuddy(buddy);
        return label;
    };
    auto* left = new QVBoxLayout;
    left->addWidget(caption(QStringLiteral("&Felhasználók:"), lbUsers_));
    left->addWidget(lbUsers_, 1);
    left->addWidget(caption(QStringLiteral("&Dátumszűrés típusa:"), cbType_));
    left->addWidget(cbType_);
    auto* dates = new QHBoxLayout;
    dates->addWidget(edFrom_);
    dates->addWidget(edTo_);
    left->addLayout(dates);
    left->addWidget(cbGroup_);
    auto* layout = new QHBoxLayout(central);
    layout->addLayout(left);
    layout->addWidget(lv_, 3);
    setCentralWidget(central);

    // Adding the action to the window itself lets its shortcut work independently of the menus.
    auto makeAction = [this](const char* name, const QString& text, QKeySequence key) {
        auto* action = new QAction(text, this);
        action->setObjectName(QString::fromLatin1(name));
        if (!key.isEmpty())
            action->setShortcut(key);
        addAction(action);
        return action;
    };
    aOpenReport_ = makeAction("aOpenReport", QStringLiteral("Esemény megnyitása..."), {});
    aEditReport_ = makeAction("aEditReport", QStringLiteral("Esemény módosítása..."), QKeySequence(Qt::CTRL | Qt::Key_F2));
    aRefresh_ = makeAction("aRefresh", QStringLiteral("&Frissít"), QKeySequence(Qt::Key_F5));
    QAction* aList = makeAction("aList", QStringLiteral("Munkaidő-lista dátum szerint..."), QKeySequence(Qt::Key_F10));
    QAction* aListByUser = makeAction("aListByUser", QStringLiteral("Munkaidő-lista felhasználók szerint..."), {});
    QAction* aCancel = makeAction("aCancel", QStringLiteral("&Kilépés"), QKeySequence(Qt::Key_Escape));
    // The kind numbers go to ExecuteReportAction and are also the cases of the switch in
    // UpdateActions; a kind unknown to that switch stays disabled.
    const struct {
        const char* name;
        const char* text;
        QKeySequence key;
        int kind;
    } kinds[] = {
        {"aActionEdit", "Szerkesztés...", QKeySequence(Qt::Key_F2), 2},
        {"aActionAssign", "Felelős kijelölése...", QKeySequence(Qt::CTRL | Qt::Key_E), 5},
        {"aActionResolve", "Megoldás...", QKeySequence(Qt::CTRL | Qt::Key_M), 3},
        {"aActionReactivate", "Újraaktiválás...", {}, 4},
        {"aActionClose", "Lezárás...", {}, 6},
        {"aActionReopen", "Újranyitás...", {}, 7},
    };
    for (const auto& kind : kinds) {
        QAction* action = makeAction(kind.name, QString::fromUtf8(kind.text), kind.key);
        // Copied because kinds is local to the constructor, while the lambda lives on with the
        // connection.
        const int actionKind = kind.kind;
        connect(action, &QAction::triggered, this, [this, actionKind] { RunAction(actionKind); });
        actionKinds_.emplace_back(action, kind.kind);
    }
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->addActions({aRefresh_, aList, aListByUser});
    file->addSeparator();
    file->addAction(aCancel);
    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Szerkesztés"));
    edit->addActions({aOpenReport_, aEditReport_});
    edit->addSeparator();
    for (const auto& [action, kind] : actionKinds_)
        edit->addAction(action);
    lv_->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Takes the menu's actions as they are at this moment, separator included, so an action meant
    // for the context menu too must be in the edit menu before this line.
    lv_->addActions(edit->actions());

    connect(aRefresh_, &QAction::triggered, this, &TfrmWT::Refresh);
    connect(aList, &QAction::triggered, this, [this] { ShowSheet(true); });
    connect(aListByUser, &QAction::triggered, this, [this] { ShowSheet(false); });
    connect(aCancel, &QAction::triggered, this, &QWidget::close);
    connect(aOpenReport_, &QAction::triggered, this, [this] {
        if (const TWTData* row = SelectedRow())
            com_.OpenReport(row->ReportID);
    });
    // The hook is tested as well as the row, so with no editor installed the action does nothing.
    connect(aEditReport_, &QAction::triggered, this, [this] {
        if (const TWTData* row = SelectedRow(); row != nullptr && com_.Windows.EditReport)
            com_.Windows.EditReport(row->ReportID);
    });
    connect(lv_, &QTreeWidget::itemDoubleClicked, aOpenReport_, &QAction::trigger);
    connect(lv_, &QTreeWidget::itemSelectionChanged, this, [this] {
        ShowSelectionSum();
        UpdateActions();
    });
    connect(lv_->header(), &QHeaderView::sectionClicked, this, &TfrmWT::SortBy);
    connect(lbUsers_, &QListWidget::itemChanged, this, &TfrmWT::UpdateActions);
    connect(cbType_, &QComboBox::currentIndexChanged, this, [this] { ApplyPeriodType(QDate::currentDate()); });
    connect(edFrom_, &QLineEdit::textEdited, this, &TfrmWT::FromEdited);

    // Today is the fallback: LoadSettings keeps the present text of the edits when the registry
    // has no dates, so this must come first.
    const QString today = QDate::currentDate().toString(DateFormat);
    edFrom_->setText(today);
    edTo_->setText(today);
    FillUsers();
    LoadSettings();
    // LoadSettings blocks the combo's signal, so the type has to be applied here. This also renews
    // relative periods: WTThisMonth saved in March and opened in April gives April, not the stored
    // dates.
    ApplyPeriodType(QDate::currentDate());
    UpdateActions();
    helpers::LoadKovaPlacement(this);
}

// The widgets are still alive here, since child objects are deleted by the base class after this
// body. An exception leaving a destructor would end the program, hence the catch of everything.
TfrmWT::~TfrmWT()
{
    try {
        SaveSettings();
        helpers::SaveKovaPlacement(this);
    } catch (...) {
        // Only the choices and the place are lost.
    }
}

// Lists the enabled users whose ObjType is 0. Ticks are not among the saved settings, so a new
// window starts with nobody ticked and aRefresh_ disabled.
void TfrmWT::FillUsers()
{
    lbUsers_->clear();
    for (const data::TKovaUser& user : com_.Caches().Users.Users()) {
        if (!user.Enabled || user.ObjType != 0)
            continue;
        auto* item = new QListWidgetItem(user.DisplayName, lbUsers_);
        item->setData(Qt::UserRole, user.ID);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    lbUsers_->setCurrentRow(0);
}

void TfrmWT::LoadSettings()
{
    helpers::TKovaRegistry& registry = helpers::KovaRegistry();
    cbGroup_->setChecked(registry.ReadString(QStringLiteral("WTGroup")).value_or(QStringLiteral("0")) ==
                         QLatin1String("1"));
    const int type = registry.ReadString(QStringLiteral("WTType")).value_or(QStringLiteral("0")).toInt();
    // Without the blocker setCurrentIndex could run ApplyPeriodType before the stored dates are in
    // the edits.
    const QSignalBlocker blocker(cbType_);
    // Text that is no number becomes 0 in toInt, and an index outside the list, such as 7 with
    // five items, falls back to 0 as well.
    cbType_->setCurrentIndex(type >= 0 && type < cbType_->count() ? type : 0);
    edFrom_->setText(registry.ReadString(QStringLiteral("WTFrom")).value_or(edFrom_->text()));
    edTo_->setText(registry.ReadString(QStringLiteral("WTTo")).value_or(edTo_->text()));
}

void TfrmWT::SaveSettings()
{
    helpers::TKovaRegistry& registry = helpers::KovaRegistry();
    registry.WriteString(QStringLiteral("WTGroup"), cbGroup_->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    registry.WriteString(QStringLiteral("WTType"), QString::number(cbType_->currentIndex()));
    registry.WriteString(QStringLiteral("WTFrom"), edFrom_->text());
    registry.WriteString(QStringLiteral("WTTo"), edTo_->text());
}

QDate TfrmWT::FromDate() const
{
    return DateOfEdit(edFrom_);
}

QDate TfrmWT::ToDate() const
{
    return DateOfEdit(edTo_);
}

// Types up to WTThisMonth overwrite both edits; the other two leave the texts as they stand.
// setText does not emit textEdited, so FromEdited is not set off from here.
void TfrmWT::ApplyPeriodType(const QDate& today)
{
    const int type = cbType_->currentIndex();
    helpers::TDateRange range{today, today};
    if (type == WTThisWeek)
        range = helpers::WeekRangeOf(today);
    else if (type == WTThisMonth)
        range = helpers::MonthRangeOf(today);
    if (type <= WTThisMonth) {
        edFrom_->setText(range.First.toString(DateFormat));
        edTo_->setText(range.Last.toString(DateFormat));
    }
    // Types 0 to 2 show neither edit, 3 the from date only, 4 both. A hidden edit still holds the
    // date that FromDate or ToDate reads.
    edFrom_->setVisible(type >= WTOnDay);
    edTo_->setVisible(type == WTInPeriod);
}

void TfrmWT::FromEdited()
{
    // "Adott napon": a complete date is the whole period; half a date
    // leaves the to date alone.
    if (cbType_->currentIndex() == WTOnDay && FromDate().isValid())
        edTo_->setText(edFrom_->text());
}

// With nobody ticked it throws before a thread is made, so the rows shown stay as they were. The
// action is disabled in that case, but Refresh is public and can be reached without it.
void TfrmWT::Refresh()
{
    std::vector<int> users;
    {
        helpers::TKovaWorking working(helpers::WorkingPreparingText);
        for (int row = 0; row < lbUsers_->count(); ++row)
            if (lbUsers_->item(row)->checkState() == Qt::Checked)
                users.push_back(lbUsers_->item(row)->data(Qt::UserRole).toInt());
        if (users.empty())
            throw data::EKovaException(NoUserText);
    }
    // The thread gets copies of the dates, users and grouping, so later changes in the window
    // don't alter a running query. The completion step uses this window and must run while it
    // exists.
    auto* thread = new TWTThread(progress_, com_, FromDate(), ToDate(), users, cbGroup_->isChecked(),
                                 [this](std::vector<TWTData>& rows, int total) {
                                     rows_ = std::move(rows);
                                     panel0_->setText(
                                         QStringLiteral("Összesen: %1").arg(data::FormatMinutes(total)));
                                     ShowRows();
                                     // Making the first item current also selects it, which emits
                                     // itemSelectionChanged and so enables the event actions; an
                                     // empty result has no such item.
                                     if (lv_->topLevelItemCount() > 0)
                                         lv_->setCurrentItem(lv_->topLevelItem(0));
                                     lv_->setFocus();
                                 });
    progress_->Execute(thread);
}

// Clearing the tree drops the selection, so after a sort or a refresh the sum and the actions are
// worked out anew at the end.
void TfrmWT::ShowRows()
{
    lv_->clear();
    QList<QTreeWidgetItem*> items;
    for (size_t i = 0; i < rows_.size(); ++i) {
        const TWTData& row = rows_[i];
        auto* item = new QTreeWidgetItem({row.Subject, row.UserName, helpers::DateTimeToListText(false, row.Modified),
                                          row.ProjectName, data::FormatMinutes(row.Minutes)});
        item->setIcon(0, com_.Caches().Images.GetCustomIcon(row.ImageIndex));
        item->setData(0, RowRole, int(i));
        items.append(item);
    }
    lv_->addTopLevelItems(items);
    ShowSelectionSum();
    UpdateActions();
}

// A second click on a column reverses it, another column starts ascending. As sortColumn_ begins
// at 0 and ascending, the very first click on column 0 gives descending order.
void TfrmWT::SortBy(int column)
{
    descending_ = column == sortColumn_ ? !descending_ : false;
    sortColumn_ = column;
    const bool descending = descending_;
    // Stable sorting keeps the earlier order among equal rows: sorting by user and then by project
    // leaves each project's rows in user order. Descending tests order > 0 instead of negating
    // order < 0, because equal rows must compare false both ways.
    std::stable_sort(rows_.begin(), rows_.end(), [column, descending](const TWTData& a, const TWTData& b) {
        const int order = Compare(a, b, column);
        return descending ? order > 0 : order < 0;
    });
    ShowRows();
}

// The current item can be unselected, for instance after a Ctrl+click on it, and then counts as
// none. The pointer leads into rows_ and is good only until rows_ is next sorted or replaced.
const TWTData* TfrmWT::SelectedRow() const
{
    QTreeWidgetItem* item = lv_->currentItem();
    if (item == nullptr || !item->isSelected())
        return nullptr;
    return &rows_[size_t(item->data(0, RowRole).toInt())];
}

// Adds up all selected rows, so 30 and 45 minutes give 75. A sum of 0 empties the panel, whether
// nothing is selected or the rows hold no minutes.
void TfrmWT::ShowSelectionSum()
{
    int sum = 0;
    for (QTreeWidgetItem* item : lv_->selectedItems())
        sum += rows_[size_t(item->data(0, RowRole).toInt())].Minutes;
    panel1_->setText(sum != 0 ? QStringLiteral("Kiválasztva: %1").arg(data::FormatMinutes(sum)) : QString());
}

void TfrmWT::UpdateActions()
{
    bool anyChecked = false;
    for (int row = 0; row < lbUsers_->count() && !anyChecked; ++row)
        anyChecked = lbUsers_->item(row)->checkState() == Qt::Checked;
    aRefresh_->setEnabled(anyChecked);
    const TWTData* row = SelectedRow();
    aOpenReport_->setEnabled(row != nullptr);
    aEditReport_->setEnabled(row != nullptr);
    // ReportDeleted serves when no row is selected and is meant to match no case that enables an
    // action. Case 6 reads row only after its status test, so ReportDeleted must stay different
    // from ReportResolved.
    const int status = row != nullptr ? row->Status : data::ReportDeleted;
    const bool open = status == data::ReportActive || status == data::ReportReactivated ||
                      status == data::ReportReopened;
    for (const auto& [action, kind] : actionKinds_) {
        bool enabled = false;
        switch (kind) {
        case 2: enabled = status != data::ReportDeleted; break;
        case 3:
        case 5: enabled = open; break;
        case 4: enabled = status == data::ReportResolved; break;
        case 6: enabled = status == data::ReportResolved && row->OwnerID == com_.DM().CurrentUserID; break;
        case 7: enabled = status == data::ReportClosed; break;
        default: break;
        }
        action->setEnabled(enabled);
    }
}

// The status is not tested again here; UpdateActions settles whether a kind fits the row by
// enabling its action.
void TfrmWT::RunAction(int kind)
{
    if (const TWTData* row = SelectedRow())
        com_.ExecuteReportAction(row->ReportID, kind);
}

// Only the period and byDate go to the sheet; the ticked users and the grouping do not narrow it.
// Without the hook, or when it gives no sheet, nothing happens.
void TfrmWT::ShowSheet(bool byDate)
{
    if (!com_.Windows.NewListSheet)
        return;
    common::TKovaListSheet* sheet = nullptr;
    {
        helpers::TKovaWorking working(helpers::WorkingPreparingText);
        sheet = com_.Windows.NewListSheet(this, QStringLiteral("Lista"));
    }
    if (sheet == nullptr)
        return;
    // The thread keeps a reference to the sheet, which therefore has to live until the writing
    // ends.
    progress_->Execute(new TSumListThread(progress_, com_, *sheet, FromDate(), ToDate(), byDate));
    sheet->Window()->show();
}

// com matters only when a window has to be made; an open window keeps the one it was built with.
void ShowWorkTimes(common::TKovaCom& com)
{
    QPointer<TfrmWT>& window = TheWindow();
    if (!window)
        window = new TfrmWT(com, com.FormOwner());
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace kova::times
