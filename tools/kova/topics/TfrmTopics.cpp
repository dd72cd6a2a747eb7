/*
 * Runs the topics window: a tree of topics on the right, the favorites and the recently changed
 * topics in two boxes on the left. Commands are actions kept by name, and those on topics and
 * favorites go through Run, which shows errors and then refreshes the enabled states. lastFocused_
 * ties the three lists to the commands: focus, a double-click or a drop sets it, and TopicToOpen
 * and TopicToAdd read it to choose which list to ask. The Show functions each build a window for
 * one selection of topics and call Setup before it appears.
 */
#include "tools/kova/topics/TfrmTopics.h"

#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/helpers/ShowModalScripted.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/data/KovaCaches.h"
#include "tools/kova/data/KovaProjects.h"
#include "tools/kova/data/KovaReports.h"
#include "tools/kova/data/KovaTopics.h"
#include "tools/kova/data/TKovaDM.h"
#include "tools/kova/helpers/KovaRegistry.h"
#include "tools/kova/helpers/TfrmWorking.h"
#include "tools/kova/topics/TFrameTopics.h"
#include "tools/kova/topics/TfrmTopic.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDropEvent>
#include <QGroupBox>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>

namespace kova::topics {

namespace {

// FavoriteRole holds the favorite entry's own ID, needed to delete it, and is set only on items of
// lbFavorites.
constexpr int TopicRole = Qt::UserRole;
constexpr int FavoriteRole = Qt::UserRole + 1;

}  // namespace

// The week starts on Monday, as dayOfWeek gives 1 for it: on a Wednesday (3) the start is 1 - 3 =
// -2 days away, on a Sunday (7) six days back. Any range other than week and month starts today.
QDate RecentRangeStart(TRecentRange range, const QDate& today)
{
    switch (range) {
    case RecentWeek: return today.addDays(1 - today.dayOfWeek());
    case RecentMonth: return QDate(today.year(), today.month(), 1);
    default: return today;
    }
}

TfrmTopics::TfrmTopics(common::TKovaCom& com, QWidget* owner) : QMainWindow(owner, Qt::Window), com_(com)
{
    setObjectName(QStringLiteral("frmTopics"));
    setWindowTitle(QStringLiteral("Témák"));
    Splitter = new QSplitter(Qt::Horizontal, this);
    Splitter->setObjectName(QStringLiteral("spMain"));
    pnLeft = new QSplitter(Qt::Vertical, Splitter);
    pnLeft->setObjectName(QStringLiteral("pnLeft"));
    const auto box = [this](const char* name, const QString& caption, QListWidget*& list, const char* listName) {
        auto* group = new QGroupBox(caption, pnLeft);
        group->setObjectName(QString::fromLatin1(name));
        // list is set before the filter is installed, since eventFilter reads lbFavorites for each
        // event it gets. For the same reason the favorites box is built first.
        list = new QListWidget(group);
        list->setObjectName(QString::fromLatin1(listName));
        list->setSortingEnabled(true);
        list->setContextMenuPolicy(Qt::ActionsContextMenu);
        list->installEventFilter(this);
        auto* layout = new QVBoxLayout(group);
        layout->setContentsMargins(2, 2, 2, 2);
        layout->addWidget(list);
        return group;
    };
    gbFavorites = box("gbFavorites", QStringLiteral("Kedvencek"), lbFavorites, "lbFavorites");
    gbRecent = box("gbRecent", QStringLiteral("Legfrissebbek"), lbRecent, "lbRecent");
    lbRecent->setDragEnabled(true);
    lbFavorites->setAcceptDrops(true);
    lbFavorites->setDropIndicatorShown(true);
    // Drag and drop events reach the viewport, not the list widget, so the filter is needed there
    // as well.
    lbFavorites->viewport()->installEventFilter(this);
    Frame = new TFrameTopics(com_, Splitter);
    // The frame has its own filter on this tree. This one runs first, being installed later, and
    // lets key presses through to it.
    Frame->Tree()->installEventFilter(this);
    Frame->Tree()->setContextMenuPolicy(Qt::ActionsContextMenu);
    Splitter->setStretchFactor(1, 1);
    setCentralWidget(Splitter);
    BuildActions();
    BuildMenus();
    // Connected only after BuildActions and BuildMenus, because UpdateActions needs every action
    // it looks up to exist.
    connect(Frame, &TFrameTopics::FocusChanged, this, &TfrmTopics::UpdateActions);
    connect(Frame, &TFrameTopics::TopicActivated, this, [this] {
        lastFocused_ = Frame->Tree();
        Run(&TfrmTopics::OpenTopic);
    });
    for (QListWidget* list : {lbFavorites, lbRecent}) {
        connect(list, &QListWidget::itemSelectionChanged, this, &TfrmTopics::UpdateActions);
        connect(list, &QListWidget::itemDoubleClicked, this, [this, list] {
            lastFocused_ = list;
            Run(&TfrmTopics::OpenTopic);
        });
    }
    resize(720, 460);
    helpers::LoadKovaPlacement(this);
}

// The column layout is saved while the frame still exists. An error is shown here, because an
// exception leaving a destructor ends the program.
TfrmTopics::~TfrmTopics()
{
    try {
        Frame->Cleanup();
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
    }
    helpers::SaveKovaPlacementOnDestroy(this);
}

// Creates an action, registers it under its name and adds it to the window, so that its shortcut
// works without a menu. A null run means the caller connects the action itself.
QAction* TfrmTopics::NewAction(const char* name, const QString& caption, void (TfrmTopics::*run)(),
                               const QKeySequence& key)
{
    auto* action = new QAction(caption, this);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
    if (run != nullptr)
        connect(action, &QAction::triggered, this, [this, run] { Run(run); });
    addAction(action);
    actions_[action->objectName()] = action;
    return action;
}

// Gives nullptr for a name not registered yet, so BuildMenus has to follow BuildActions.
QAction* TfrmTopics::Action(const QString& name) const
{
    const auto found = actions_.find(name);
    return found == actions_.end() ? nullptr : found->second;
}

void TfrmTopics::BuildActions()
{
    NewAction("aOpen", QStringLiteral("&Megnyitás"), &TfrmTopics::OpenTopic);
    NewAction("aNewTopic", QStringLiteral("Ú&j téma"), &TfrmTopics::NewTopic, QKeySequence(Qt::Key_F1));
    NewAction("aModify", QStringLiteral("Mó&dosítás"), &TfrmTopics::ModifyTopic, QKeySequence(Qt::Key_F2));
    NewAction("aDelete", QStringLiteral("Téma tö&rlése"), &TfrmTopics::DeleteTopic, QKeySequence(Qt::Key_Delete));
    NewAction("aAddFavorite", QStringLiteral("Hozzáadás a kedvencekhez"), &TfrmTopics::AddFavorite);
    NewAction("aDeleteFavorite", QStringLiteral("Törlés"), &TfrmTopics::DeleteFavorite);
    NewAction("aRefresh", QStringLiteral("&Frissít"), nullptr, QKeySequence(Qt::Key_F5));
    // Reload belongs to the frame and cannot go through Run, which takes only methods of this
    // class, so the same handling is spelled out here.
    connect(Action(QStringLiteral("aRefresh")), &QAction::triggered, this, [this] {
        try {
            Frame->Reload();
        } catch (const Exception& error) {
            helpers::HideWorking();
            PrfStd().Alert(error.Message());
        }
        UpdateActions();
    });
    QAction* exit = NewAction("aExit", QStringLiteral("&Kilépés"), nullptr, QKeySequence(Qt::Key_Escape));
    connect(exit, &QAction::triggered, this, &QWidget::close);

    QAction* showFavorites = NewAction("aShowFavorites", QStringLiteral("Kedvencek"), nullptr);
    QAction* showRecent = NewAction("aShowRecent", QStringLiteral("Legfrissebbek"), nullptr);
    for (auto [action, box] : {std::pair{showFavorites, gbFavorites}, std::pair{showRecent, gbRecent}}) {
        action->setCheckable(true);
        action->setChecked(true);
        // box is a structured binding, so its value is copied into b for the lambda to hold.
        connect(action, &QAction::triggered, this, [this, b = box](bool on) { SetBoxVisible(b, on); });
    }
    auto* ranges = new QActionGroup(this);
    const struct {
        const char* name;
        const char* caption;
        TRecentRange range;
    } rangeActions[] = {{"aToday", "Mai napon módosult témák", RecentToday},
                        {"aThisWeek", "Ezen a héten módosult témák", RecentWeek},
                        {"aThisMonth", "Ebben a hónapban módosult témák", RecentMonth}};
    for (const auto& r : rangeActions) {
        QAction* action = NewAction(r.name, QString::fromUtf8(r.caption), nullptr);
        action->setCheckable(true);
        action->setActionGroup(ranges);
        // The range is copied because rangeActions ends with this function while the lambda lives
        // on.
        connect(action, &QAction::triggered, this, [this, range = r.range] {
            try {
                SetRecentRange(range);
            } catch (const Exception& error) {
                helpers::HideWorking();
                PrfStd().Alert(error.Message());
            }
        });
    }
    Action(QStringLiteral("aToday"))->setChecked(true);
}

void TfrmTopics::BuildMenus()
{
    const auto a = [this](const char* name) { return Action(QString::fromLatin1(name)); };
    QMenu* file = menuBar()->addMenu(QStringLiteral("File"));
    file->setObjectName(QStringLiteral("mFile"));
    file->addActions({a("aNewTopic"), a("aOpen"), a("aModify"), a("aDelete")});
    file->addSeparator();
    file->addAction(a("aExit"));
    QMenu* favorites = menuBar()->addMenu(QStringLiteral("Kedvencek"));
    favorites->setObjectName(QStringLiteral("mFavorites"));
    favorites->addActions({a("aAddFavorite"), a("aDeleteFavorite")});
    QMenu* view = menuBar()->addMenu(QStringLiteral("Nézet"));
    view->setObjectName(QStringLiteral("mView"));
    view->addActions({a("aShowFavorites"), a("aShowRecent")});
    view->addSeparator();
    view->addActions({a("aToday"), a("aThisWeek"), a("aThisMonth")});
    view->addSeparator();
    view->addAction(a("aRefresh"));

    QToolBar* tools = addToolBar(QStringLiteral("Eszköztár"));
    tools->setObjectName(QStringLiteral("tbMain"));
    tools->addActions({a("aOpen"), a("aNewTopic"), a("aModify"), a("aDelete")});
    tools->addSeparator();
    tools->addActions({a("aAddFavorite"), a("aDeleteFavorite")});
    tools->addSeparator();
    tools->addAction(a("aExit"));

    Frame->Tree()->addActions(
        {a("aOpen"), a("aAddFavorite"), a("aNewTopic"), a("aModify"), a("aDelete"), a("aRefresh")});
    // The lists' own "Megnyitás" items ask only their own selection.
    const auto openFrom = [this](QListWidget* list, const char* name) {
        auto* open = new QAction(QStringLiteral("Megnyitás"), list);
        open->setObjectName(QString::fromLatin1(name));
        connect(open, &QAction::triggered, this, [this, list] {
            // TopicToOpen asks a list only if it is lastFocused_, so the menu item sets it first.
            lastFocused_ = list;
            Run(&TfrmTopics::OpenTopic);
        });
        list->addAction(open);
        // Registered by hand, since these two do not come from NewAction and UpdateActions looks
        // them up too.
        actions_[open->objectName()] = open;
    };
    openFrom(lbFavorites, "aOpenFavorite");
    lbFavorites->addAction(a("aDeleteFavorite"));
    openFrom(lbRecent, "aOpenRecent");
    lbRecent->addActions({a("aAddFavorite"), a("aToday"), a("aThisWeek"), a("aThisMonth")});
}

// Runs a command and shows an Exception as an alert. UpdateActions follows in both cases, as even
// a failed command may have changed a list.
void TfrmTopics::Run(void (TfrmTopics::*step)())
{
    try {
        (this->*step)();
    } catch (const Exception& error) {
        helpers::HideWorking();
        PrfStd().Alert(error.Message());
    }
    UpdateActions();
}

// The frame gets its mode and key before Reload, which works from them. The recent list starts
// with today's range, and SetRecentRange also loads it.
void TfrmTopics::Setup(int mode, int keyId)
{
    helpers::TKovaWorking working(helpers::WorkingLoadingText);
    Frame->Setup(mode, keyId);
    Frame->Reload();
    LoadFavorites();
    SetRecentRange(RecentToday);
    UpdateActions();
}

int TfrmTopics::TopicOf(const QListWidgetItem* item)
{
    return item == nullptr ? -1 : item->data(TopicRole).toInt();
}

// A list counts only if it was used last and has a current item; otherwise the tree answers, with
// -1 for a group or no item. So with a current favorite but the focus last in the tree, the tree's
// topic opens.
int TfrmTopics::TopicToOpen() const
{
    if (lastFocused_ == lbFavorites && lbFavorites->currentItem() != nullptr)
        return TopicOf(lbFavorites->currentItem());
    if (lastFocused_ == lbRecent && lbRecent->currentItem() != nullptr)
        return TopicOf(lbRecent->currentItem());
    return Frame->FocusedTopicID();
}

// Favorites are not asked, as their topics are already in that list; with lbFavorites used last,
// the tree's topic is taken.
int TfrmTopics::TopicToAdd() const
{
    if (lastFocused_ == lbRecent && lbRecent->currentItem() != nullptr)
        return TopicOf(lbRecent->currentItem());
    return Frame->FocusedTopicID();
}

void TfrmTopics::OpenTopic()
{
    const int topicId = TopicToOpen();
    if (topicId != -1)
        ShowTopicWindow(com_, topicId);
}

void TfrmTopics::NewTopic()
{
    // The three IDs say what the window was opened for, as set by the Show functions.
    if (com_.NewTopic(projectId_, areaId_, reportId_)) {
        Frame->Reload();
        LoadRecent();
    }
}

void TfrmTopics::ModifyTopic()
{
    const int topicId = Frame->FocusedTopicID();
    if (topicId == -1)
        return;
    const data::TTopicLinks links = data::TKovaTopics(com_.DM()).GetTopicLinks(topicId);
    if (com_.EditTopic(topicId, links.PrID, links.Name, links.AreaID, links.RpID)) {
        Frame->Reload();
        LoadFavorites();
        LoadRecent();
    }
}

void TfrmTopics::DeleteTopic()
{
    const int topicId = Frame->FocusedTopicID();
    if (topicId == -1)
        return;
    com_.DeleteTopic(topicId);
    // Taking out the one node instead of calling Reload keeps the opened groups open.
    Frame->RemoveFocused();
    LoadFavorites();
    LoadRecent();
}

void TfrmTopics::AddFavorite()
{
    const int topicId = TopicToAdd();
    if (topicId == -1)
        return;
    // The returned ID is stored in the item, where DeleteFavorite later finds it.
    const int favoriteId = data::TKovaTopics(com_.DM()).AddFavorite(com_.DM().CurrentUserID, topicId);
    const data::TTopicRecord topic = data::TKovaTopics(com_.DM()).GetTopic(topicId);
    auto* item = new QListWidgetItem(com_.Caches().Images.GetCustomIcon(TopicImage), topic.Name);
    item->setData(TopicRole, topicId);
    item->setData(FavoriteRole, favoriteId);
    lbFavorites->addItem(item);
    // The list sorts itself, so the new item is named by pointer and not by row.
    lbFavorites->setCurrentItem(item);
}

void TfrmTopics::DeleteFavorite()
{
    QListWidgetItem* item = lbFavorites->currentItem();
    if (item == nullptr)
        return;
    {
        helpers::TKovaWorking working(helpers::WorkingDeletingText);
        // The database goes first: if it raises, the item stays in the list. Deleting the item
        // afterwards also takes it out of the widget.
        data::TKovaTopics(com_.DM()).DeleteFavorite(item->data(FavoriteRole).toInt());
    }
    delete item;
}

void TfrmTopics::LoadFavorites()
{
    TStringObjects favorites;
    // Read in full before the list is cleared, so a failed query leaves the old entries on view.
    data::TKovaTopics(com_.DM()).FillFavorites(favorites);
    lbFavorites->clear();
    for (const TStringObject& entry : favorites) {
        const auto favorite = entry.Object.value<data::TFavorite>();
        auto* item = new QListWidgetItem(com_.Caches().Images.GetCustomIcon(TopicImage), entry.Text);
        item->setData(TopicRole, favorite.TopicID);
        item->setData(FavoriteRole, favorite.FavoriteID);
        lbFavorites->addItem(item);
    }
}

void TfrmTopics::LoadRecent()
{
    helpers::TKovaWorking working(QStringLiteral("Nézet frissítése..."));
    TStringObjects topics;
    // The limit handed over is the start of the range's first day. As with the favorites, the list
    // is cleared only once the query has succeeded.
    data::TKovaTopics(com_.DM()).FillChangedTopics(topics,
                                                   RecentRangeStart(range_, QDate::currentDate()).startOfDay());
    lbRecent->clear();
    for (const TStringObject& entry : topics) {
        auto* item = new QListWidgetItem(com_.Caches().Images.GetCustomIcon(TopicImage), entry.Text);
        item->setData(TopicRole, entry.Object.toInt());
        lbRecent->addItem(item);
    }
}

// names is indexed by the enum value, so both must keep the same order. setChecked does not emit
// triggered, so this does not call itself; the action group unchecks the other two.
void TfrmTopics::SetRecentRange(TRecentRange range)
{
    range_ = range;
    const char* names[] = {"aToday", "aThisWeek", "aThisMonth"};
    Action(QString::fromLatin1(names[range]))->setChecked(true);
    LoadRecent();
}

void TfrmTopics::SetBoxVisible(QGroupBox* box, bool visible)
{
    box->setVisible(visible);
    Action(box == gbFavorites ? QStringLiteral("aShowFavorites") : QStringLiteral("aShowRecent"))
        ->setChecked(visible);
    RelayoutLeft();
    UpdateActions();
}

void TfrmTopics::RelayoutLeft()
{
    // isHidden tells only the box's own state. isVisible is false whenever pnLeft is hidden, so
    // after both boxes were off, turning one on again would not bring pnLeft back.
    const bool favorites = !gbFavorites->isHidden();
    const bool recent = !gbRecent->isHidden();
    pnLeft->setVisible(favorites || recent);
    if (favorites && recent) {
        auto* split = static_cast<QSplitter*>(pnLeft);
        // An odd height gives its spare pixel to the lower box: 301 splits into 150 and 151.
        const int half = split->height() / 2;
        split->setSizes({half, split->height() - half});
    }
}

void TfrmTopics::UpdateActions()
{
    const bool treeTopic = Frame->FocusedTopicID() != -1;
    const bool favorite = lbFavorites->currentItem() != nullptr;
    const bool recent = lbRecent->currentItem() != nullptr;
    // The recent list counts for aAddFavorite only when it was used last, the same rule as in
    // TopicToAdd.
    const bool recentFocused = lastFocused_ == lbRecent && recent;
    Action(QStringLiteral("aOpen"))->setEnabled(treeTopic || favorite || recent);
    Action(QStringLiteral("aModify"))->setEnabled(treeTopic);
    Action(QStringLiteral("aDelete"))->setEnabled(treeTopic);
    Action(QStringLiteral("aAddFavorite"))->setEnabled(recentFocused || treeTopic);
    Action(QStringLiteral("aDeleteFavorite"))->setEnabled(favorite);
    Action(QStringLiteral("aOpenFavorite"))->setEnabled(favorite);
    Action(QStringLiteral("aOpenRecent"))->setEnabled(recent);
    // The ranges act on the recent list, so they are off while its box is hidden.
    for (const char* name : {"aToday", "aThisWeek", "aThisMonth"})
        Action(QString::fromLatin1(name))->setEnabled(!gbRecent->isHidden());
}

// Focus events are only noted and go on to the widget. Drags from the recent list or the tree are
// accepted over the favorites, and a drop runs AddFavorite; other drags are left to the list's own
// handling.
bool TfrmTopics::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn
        && (watched == lbFavorites || watched == lbRecent || watched == Frame->Tree())) {
        // Stays set when the focus moves elsewhere, so a menu or toolbar command still knows which
        // list was used last.
        lastFocused_ = static_cast<QWidget*>(watched);
        UpdateActions();
    }
    if (watched == lbFavorites->viewport()) {
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            auto* drag = static_cast<QDropEvent*>(event);
            if (drag->source() == lbRecent || drag->source() == Frame->Tree()) {
                drag->acceptProposedAction();
                return true;
            }
        } else if (event->type() == QEvent::Drop) {
            auto* drop = static_cast<QDropEvent*>(event);
            if (drop->source() == lbRecent || drop->source() == Frame->Tree()) {
                // Makes TopicToAdd ask the list the drag came from; a focused group in the tree
                // gives -1 and adds nothing.
                lastFocused_ = static_cast<QWidget*>(drop->source());
                drop->acceptProposedAction();
                Run(&TfrmTopics::AddFavorite);
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// If Setup raises, the unique_ptr destroys the window. After release, closing the window deletes
// it.
TfrmTopics* TfrmTopics::ShowAll(common::TKovaCom& com)
{
    auto window = std::make_unique<TfrmTopics>(com, com.FormOwner());
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->Setup(data::TKovaTopics::ProjectsView, -1);
    window->show();
    return window.release();
}

TfrmTopics* TfrmTopics::ShowMyTopics(common::TKovaCom& com)
{
    auto window = std::make_unique<TfrmTopics>(com, com.FormOwner());
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(QStringLiteral("Témáim"));
    // Any mode outside 0 to 3 lists the current user's own topics, so no key is needed.
    window->Setup(4, -1);
    window->show();
    return window.release();
}

// The window lives on the stack and runs modally, so unlike in ShowAll it is not given
// WA_DeleteOnClose, which would delete it on closing.
void TfrmTopics::ShowProjectTopics(common::TKovaCom& com, int projectId)
{
    TfrmTopics window(com, com.FormOwner());
    window.setWindowTitle(QStringLiteral("Témák - ") + data::TKovaProjects(com.DM()).GetProjectName(projectId));
    window.projectId_ = projectId;
    window.Setup(data::TKovaTopics::ProjectView, projectId);
    ShowModalScripted(static_cast<QWidget*>(&window));
}

void TfrmTopics::ShowAreaTopics(common::TKovaCom& com, int areaId)
{
    TfrmTopics window(com, com.FormOwner());
    data::TKovaProjects projects(com.DM());
    window.setWindowTitle(QStringLiteral("Témák - ") + projects.GetAreaName(areaId));
    window.projectId_ = projects.GetAreaProjectID(areaId);
    window.areaId_ = areaId;
    window.Setup(data::TKovaTopics::AreaView, areaId);
    ShowModalScripted(static_cast<QWidget*>(&window));
}

void TfrmTopics::ShowReportTopics(common::TKovaCom& com, int reportId)
{
    TfrmTopics window(com, com.FormOwner());
    data::TKovaReports reports(com.DM(), com.Caches());
    window.setWindowTitle(QStringLiteral("Témák - ") + reports.GetReportSubject(reportId));
    window.areaId_ = reports.GetReportAreaID(reportId);
    // An event may have no area; then there is no project to look up either.
    window.projectId_ = window.areaId_ == -1 ? -1 : data::TKovaProjects(com.DM()).GetAreaProjectID(window.areaId_);
    window.reportId_ = reportId;
    window.Setup(data::TKovaTopics::ReportView, reportId);
    ShowModalScripted(static_cast<QWidget*>(&window));
}

}  // namespace kova::topics
