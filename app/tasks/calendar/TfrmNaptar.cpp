/*
 * Shows tasks as bars on a time line, next to a calendar and a list, all drawn from one filter of
 * period, users and projects. Menu actions, tool buttons and calendar clicks change the filter,
 * the view kind or the list kind and lead to Refresh. Refresh has BuildTaskList call AddTaskBars
 * for the tasks, which adds the bars, and FillList then writes rows_ into the list. bars_ connects
 * a task with its bar, so that choosing a list row selects the bar. Days are TDateTime numbers,
 * and bars are placed in minutes counted from filter_.From.
 */
#include "app/tasks/calendar/TfrmNaptar.h"

#include "app/records/users/TUsersNames.h"
#include "app/users/SelectUserOrGroup.h"
#include "app/users/TBorvikaDM.h"
#include "base/containers/TColumnsPlacement.h"
#include "base/core/CodePage.h"
#include "base/core/TRst.h"
#include "base/helpers/WorkCalendar.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QTreeWidget>

#include <cmath>
#include <set>

namespace tasks {

namespace {

// Day zero of TDateTime: the whole part of a value counts days from here and the fraction is the
// time of day.
const QDate kEpoch(1899, 12, 30);
constexpr int kMinutesPerDay = 1440;

TDateTime DayOf(const QDate& date) { return double(kEpoch.daysTo(date)); }
// Rounds down, so the time of day falls away: 45292.75 and 45292 give the same date.
QDate DateOf(TDateTime day) { return kEpoch.addDays(int64_t(std::floor(day))); }
TDateTime Today() { return DayOf(QDate::currentDate()); }
QString ShortDate(TDateTime day) { return QLocale().toString(DateOf(day), QLocale::ShortFormat); }
// 0 stands for no date and gives an empty cell, where ShortDate would show kEpoch.
QString ListDate(TDateTime day) { return day == 0 ? QString() : ShortDate(day); }

// Windows colour values: blue, green, red from the high byte down.
QColor WindowsColor(uint32_t value) { return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF); }
// The low byte FF is red, and 51 is both green and blue, which makes a light red of 255, 81, 81.
const QColor kOverdue = WindowsColor(0x005151FF);

// Priority 2 has the colour of an overdue stretch, so the two look alike on the time line.
QColor PriorityColor(int32_t priority)
{
    switch (priority) {
    case 0: return WindowsColor(0x00B3FFFF);
    case 1: return WindowsColor(0x00CAFFCA);
    case 2: return kOverdue;
    default: return clNone;
    }
}

// The record fields are fixed-width bytes in code page 1250, so the caller gives the size and the
// padding is trimmed off.
QString FixedText(const char* text, size_t size)
{
    return FromCp1250(QByteArrayView(text, qsizetype(size))).trimmed();
}

} // namespace

// -1 means no picture, which is also the answer for priority 1. FillList asks only for 0 and 2.
int PriorityImageIndex(int32_t priority)
{
    switch (priority) {
    case 0: return TBorvikaDM::LowPriorityImage;
    case 2: return TBorvikaDM::HighPriorityImage;
    default: return -1;
    }
}

TfrmNaptar::TfrmNaptar(QWidget* owner) : QMainWindow(owner, Qt::Window)
{
    setObjectName(QStringLiteral("frmNaptar"));
    setWindowTitle(QStringLiteral("Feladatkezelő naptár"));
    // The window deletes itself when closed, so it must be created with new, and a pointer to it
    // is no longer valid after that.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* split = new QSplitter(Qt::Horizontal, this);
    View = new TMakingView(split);
    View->setObjectName(QStringLiteral("View"));
    View->SetReadOnly(true);
    View->SetLeftHeader(80);
    View->Options = mvLeftHeaderResize;
    View->SetStartDate(Today());
    View->SetStyle(vsDay);
    View->CaptionColor = Qt::black;
    View->SetUnitWidth(150);
    // Mouse events over the bars go to the viewport and not to View itself, so eventFilter has to
    // watch it there.
    View->viewport()->installEventFilter(this);
    auto* right = new QSplitter(Qt::Vertical, split);
    Calendar = new QCalendarWidget(right);
    Calendar->setObjectName(QStringLiteral("Calendar"));
    Calendar->setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
    Calendar->setSelectedDate(QDate::currentDate());
    // Matches the date just selected, so a first click on today does not cause a needless refresh.
    lastClicked_ = Today();
    List = new QTreeWidget(right);
    List->setObjectName(QStringLiteral("List"));
    List->setRootIsDecorated(false);
    List->setSelectionBehavior(QAbstractItemView::SelectRows);
    List->setEditTriggers(QAbstractItemView::NoEditTriggers);
    List->setContextMenuPolicy(Qt::ActionsContextMenu);
    split->setStretchFactor(0, 3);
    setCentralWidget(split);

    // Panels 0, 4 and 6 hold fixed labels. Refresh writes 1, 2, 5 and 7, and SetListKind writes 3,
    // so the order of the widths must agree with those indexes.
    for (int width : {50, 75, 75, 120, 50, 120, 50, 120, 50}) {
        auto* panel = new QLabel(statusBar());
        panel->setMinimumWidth(width);
        statusBar()->addWidget(panel);
        StatusPanels.push_back(panel);
    }
    StatusPanels[0]->setText(QStringLiteral("Időszak"));
    StatusPanels[4]->setText(QStringLiteral("Projekt"));
    StatusPanels[6]->setText(QStringLiteral("Felelős"));

    // The order matters: BuildMenus attaches an action to List, which exists by now, and
    // BuildToolBar connects its buttons to the actions that BuildMenus makes.
    BuildMenus();
    BuildToolBar();
    Columns = new TColumnsPlacement(this);
    // The first argument is the column id. FillList, SortByColumn and the comparison below go by
    // these ids, so a column can be hidden or moved without changing them.
    Columns->AddColumn(0, QStringLiteral("Megnevezés"), true, 0, 160);
    Columns->AddColumn(1, QStringLiteral("Felfelős"), true, 0, 80);
    Columns->AddColumn(2, QStringLiteral("Kezdődátum"), true, 0, 80);
    Columns->AddColumn(3, QStringLiteral("Befejezés"), true, 0, 80);
    Columns->AddColumn(4, QStringLiteral("Project"), true, 0, 120);
    Columns->AddColumn(5, QStringLiteral("Útvonal"), true, 0, 160);
    Columns->SetListView(List);
    Columns->SetOnChange([this](TColumnsPlacement*) { Refresh(); });

    connect(Calendar, &QCalendarWidget::clicked, this, [this](const QDate& date) { SetCalendarDate(DayOf(date)); });
    connect(List, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        if (OnOpenTask && item != nullptr)
            OnOpenTask(item->data(0, Qt::UserRole).toInt());
    });
    // The current item is null while the list is being cleared, and a task may have no bar; in
    // both cases the selection on the time line stays as it is.
    connect(List, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item != nullptr)
            if (const int32_t bar = BarOf(item->data(0, Qt::UserRole).toInt()); bar != 0)
                View->SelectItem(bar);
    });
    List->header()->setSectionsClickable(true);
    connect(List->header(), &QHeaderView::sectionClicked, this, &TfrmNaptar::SortByColumn);
    // Compares two rows of the time line by the data of the first bar in each. Bars in one row
    // belong to the same task, so the first is enough. Rows without data count as equal.
    View->OnSortItems = [this](int32_t row1, int32_t row2) {
        const auto* a = static_cast<const TNaptarData*>(View->ItemData(View->GetItem(row1, 0)));
        const auto* b = static_cast<const TNaptarData*>(View->ItemData(View->GetItem(row2, 0)));
        if (a == nullptr || b == nullptr)
            return 0;
        int result = 0;
        // The cases are the column ids given to AddColumn.
        switch (sortId_) {
        case 0: result = a->Caption.compare(b->Caption, Qt::CaseInsensitive); break;
        case 1: result = a->LogonName.compare(b->LogonName, Qt::CaseInsensitive); break;
        case 4: result = a->ProjectName.compare(b->ProjectName, Qt::CaseInsensitive); break;
        case 5: result = a->ParentPath.compare(b->ParentPath, Qt::CaseInsensitive); break;
        case 2: result = a->StartDate < b->StartDate ? -1 : (a->StartDate > b->StartDate ? 1 : 0); break;
        case 3: result = a->EndDay < b->EndDay ? -1 : (a->EndDay > b->EndDay ? 1 : 0); break;
        default: break;
        }
        // Equal values are ordered by task number, which keeps the order definite. The sign is
        // turned afterwards, so tasks 7 and 9 with one caption come as 7, 9 ascending and 9, 7
        // descending.
        if (result == 0)
            result = a->TaskID < b->TaskID ? -1 : (a->TaskID > b->TaskID ? 1 : 0);
        return ascending_ ? result : -result;
    };

    // These come last, since they write to the panels, actions, buttons and list made above.
    // InitFilter goes first because SetView reads the period in filter_.
    InitFilter(filter_);
    SetListKind(1);
    SetView(vkWeek);
    resize(900, 520);
}

TfrmNaptar::~TfrmNaptar() = default;

void TfrmNaptar::BuildMenus()
{
    const auto action = [this](const char* name, const QString& caption) {
        auto* made = new QAction(caption, this);
        made->setObjectName(QString::fromLatin1(name));
        return made;
    };
    aOpenTask = action("aOpenTask", QStringLiteral("Feladat megnyitása"));
    aAllTasks = action("aAllTasks", QStringLiteral("Minden feladat"));
    aImportant = action("aImportant", QStringLiteral("Fontos feladat"));
    aOverdue = action("aOverdue", QStringLiteral("Lejárt feladat"));
    aDayView = action("aDayView", QStringLiteral("Napi feladatok"));
    aWeekView = action("aWeekView", QStringLiteral("Heti feladatok"));
    aMonthView = action("aMonthView", QStringLiteral("Havi feladatok"));
    aCustomPeriod = action("aCustomPeriod", QStringLiteral("Egyedi időszak..."));
    aAllProjects = action("aAllProjects", QStringLiteral("Minden projekt"));
    aCustomProject = action("aCustomProject", QStringLiteral("Egyedi projekt..."));
    aAllUsers = action("aAllUsers", QStringLiteral("Minden felelős"));
    aCustomUser = action("aCustomUser", QStringLiteral("Egyedi felelős..."));
    // No action group links the three. SetListKind sets every check mark, which also undoes the
    // toggle Qt makes when the active one is clicked again.
    for (QAction* kind : {aAllTasks, aImportant, aOverdue})
        kind->setCheckable(true);
    aHints = action("aHints", QStringLiteral("Feliratok"));
    aHints->setCheckable(true);
    aHints->setChecked(true);
    aColumns = action("aColumns", QStringLiteral("Oszlopok..."));
    // A null entry in the list stands for a separator.
    const auto menu = [this](const char* name, const QString& caption, std::initializer_list<QAction*> items) {
        QMenu* made = menuBar()->addMenu(caption);
        made->setObjectName(QString::fromLatin1(name));
        for (QAction* item : items)
            item == nullptr ? void(made->addSeparator()) : made->addAction(item);
    };
    menu("mTasks", QStringLiteral("Feladatlista"), {aOpenTask, nullptr, aAllTasks, aImportant, aOverdue});
    menu("mPeriod", QStringLiteral("Időszak"), {aDayView, aWeekView, aMonthView, nullptr, aCustomPeriod});
    menu("mProject", QStringLiteral("Projekt"), {aAllProjects, aCustomProject});
    menu("mUser", QStringLiteral("Felelős"), {aAllUsers, aCustomUser});
    menu("mSettings", QStringLiteral("Beállítások"), {aHints});
    List->addAction(aColumns);

    connect(aOpenTask, &QAction::triggered, this, &TfrmNaptar::OpenSelectedTask);
    // SetListKind only records the choice and updates the marks, so Refresh has to follow it;
    // SetView, used for the periods below, does its own.
    connect(aAllTasks, &QAction::triggered, this, [this] { SetListKind(1), Refresh(); });
    connect(aImportant, &QAction::triggered, this, [this] { SetListKind(2), Refresh(); });
    connect(aOverdue, &QAction::triggered, this, [this] { SetListKind(4), Refresh(); });
    connect(aDayView, &QAction::triggered, this, [this] { SetView(vkDay); });
    connect(aWeekView, &QAction::triggered, this, [this] { SetView(vkWeek); });
    connect(aMonthView, &QAction::triggered, this, [this] { SetView(vkMonth); });
    // The dialog starts from the period now shown, and cancelling leaves the filter alone. The
    // bounds are cut to whole days, as the day arithmetic in Refresh and AddTaskBars expects.
    // SetView keeps the period as it is for vkCustom and refreshes.
    connect(aCustomPeriod, &QAction::triggered, this, [this] {
        TDateTime from = filter_.From;
        TDateTime to = filter_.To;
        if (PickPeriod && PickPeriod(from, to)) {
            filter_.From = std::floor(from);
            filter_.To = std::floor(to);
            SetView(vkCustom);
        }
    });
    // An empty list of projects means no restriction; the same holds for users below.
    connect(aAllProjects, &QAction::triggered, this, [this] {
        filter_.Projects.clear();
        Refresh();
    });
    connect(aCustomProject, &QAction::triggered, this, [this] {
        int32_t project = -1;
        if (PickProject && PickProject(project)) {
            filter_.Projects = {project};
            Refresh();
        }
    });
    connect(aAllUsers, &QAction::triggered, this, [this] {
        filter_.Users.clear();
        Refresh();
    });
    connect(aCustomUser, &QAction::triggered, this, [this] {
        int32_t user = -1;
        // A negative answer is ignored, just like a cancelled choice.
        if (SelectUserOrGroup(user) && user >= 0) {
            filter_.Users = {user};
            Refresh();
        }
    });
    connect(aColumns, &QAction::triggered, this, [this] { Columns->Execute(); });
}

// Apart from sbToday, the buttons trigger or toggle the menu actions, so what they do is defined
// once, in BuildMenus.
void TfrmNaptar::BuildToolBar()
{
    QToolBar* bar = addToolBar(QStringLiteral("Eszközök"));
    bar->setObjectName(QStringLiteral("ToolPanel"));
    bar->setMovable(false);
    const auto button = [bar](const char* name, const QString& text, const QString& hint) {
        auto* made = new QToolButton(bar);
        made->setObjectName(QString::fromLatin1(name));
        made->setText(text);
        made->setToolTip(hint);
        bar->addWidget(made);
        return made;
    };
    sbToday = button("sbToday", QStringLiteral("Mai nap"), QStringLiteral("Mai nap"));
    sbDay = button("sbDay", QStringLiteral("Nap"), QStringLiteral("Napi nézet"));
    sbWeek = button("sbWeek", QStringLiteral("Hét"), QStringLiteral("Heti nézet"));
    sbMonth = button("sbMonth", QStringLiteral("Hónap"), QStringLiteral("Havi nézet"));
    sbCustom = button("sbCustom", QStringLiteral("Időszak"), QStringLiteral("Egyedi időszak"));
    // Only these three show a pressed state, which SetView sets; the custom period leaves all
    // three up.
    for (QToolButton* kind : {sbDay, sbWeek, sbMonth})
        kind->setCheckable(true);
    bar->addSeparator();
    QToolButton* allProjects = button("sbAllProjects", QStringLiteral("Minden projekt"), QStringLiteral("Minden projekt"));
    QToolButton* oneProject = button("sbCustomProject", QStringLiteral("Egyedi projekt"), QStringLiteral("Egyedi projekt"));
    QToolButton* allUsers = button("sbAllUsers", QStringLiteral("Minden felelős"), QStringLiteral("Minden felelős"));
    QToolButton* oneUser = button("sbCustomUser", QStringLiteral("Egyedi felelős"), QStringLiteral("Egyedi felelős"));
    QToolButton* hints = button("sbHints", QStringLiteral("Feliratok"), QStringLiteral("Feliratok"));
    // Has no menu action, because it moves the date and keeps the current view kind.
    connect(sbToday, &QToolButton::clicked, this, [this] { SetView(vkToday); });
    connect(sbDay, &QToolButton::clicked, aDayView, &QAction::trigger);
    connect(sbWeek, &QToolButton::clicked, aWeekView, &QAction::trigger);
    connect(sbMonth, &QToolButton::clicked, aMonthView, &QAction::trigger);
    connect(sbCustom, &QToolButton::clicked, aCustomPeriod, &QAction::trigger);
    connect(allProjects, &QToolButton::clicked, aAllProjects, &QAction::trigger);
    connect(oneProject, &QToolButton::clicked, aCustomProject, &QAction::trigger);
    connect(allUsers, &QToolButton::clicked, aAllUsers, &QAction::trigger);
    connect(oneUser, &QToolButton::clicked, aCustomUser, &QAction::trigger);
    // Toggles the check mark only; ShowHint looks at it on the next mouse move.
    connect(hints, &QToolButton::clicked, aHints, &QAction::toggle);
}

// Takes over users and projects but not the period, which belongs to this window's own view.
void TfrmNaptar::SetFilter(const TPPListFilter& filter)
{
    filter_.Users = filter.Users;
    filter_.Projects = filter.Projects;
    Refresh();
}

void TfrmNaptar::SetUser(int32_t, TDateTime, TDateTime) { SetView(viewKind_); }

void TfrmNaptar::SetCalendarDate(TDateTime day)
{
    Calendar->setSelectedDate(DateOf(day));
    // A repeated click on the same day does nothing. The test is needed here because SetView
    // reloads a day view or a custom period even when its dates are unchanged.
    if (std::floor(day) == lastClicked_)
        return;
    lastClicked_ = std::floor(day);
    SetView(viewKind_);
}

// Works out the period from the selected calendar day and the view kind, stores it in filter_ and
// refreshes. vkToday is a command and not a kind: it moves the calendar to today and leaves
// viewKind_ as it was.
void TfrmNaptar::SetView(int kind)
{
    if (kind == vkToday) {
        Calendar->setSelectedDate(QDate::currentDate());
        lastClicked_ = Today();
    } else {
        viewKind_ = kind;
    }
    // Done before the early return below. Qt releases a checkable button when it is clicked while
    // pressed, and this presses it again even if the period has not changed.
    sbDay->setChecked(viewKind_ == vkDay);
    sbWeek->setChecked(viewKind_ == vkWeek);
    sbMonth->setChecked(viewKind_ == vkMonth);
    const QDate d = Calendar->selectedDate();
    TDateTime from = filter_.From;
    TDateTime to = filter_.To;
    switch (viewKind_) {
    case vkDay:
        from = to = DayOf(d);
        break;
    case vkWeek:
        // dayOfWeek runs from 1 for Monday to 7 for Sunday. A Wednesday with day number 45294
        // gives 45294 - 3 + 1 = 45292, the Monday, and the week ends on 45298, the Sunday.
        from = DayOf(d) - d.dayOfWeek() + 1;
        to = from + 6;
        break;
    case vkMonth:
        from = DayOf(QDate(d.year(), d.month(), 1));
        // Both ends belong to the period: a month of 31 days starting on 45292 ends on 45322.
        to = from + d.daysInMonth() - 1;
        break;
    // A custom period keeps the bounds already in filter_.
    default:
        break;
    }
    // Another day in the week or month already shown needs no reload. The values are whole day
    // numbers, so comparing them with == is exact.
    if ((viewKind_ == vkWeek || viewKind_ == vkMonth) && from == filter_.From && to == filter_.To)
        return;
    filter_.From = from;
    filter_.To = to;
    Refresh();
}

// The kinds are 1 for all, 2 for important and 4 for overdue tasks, the same values AddTaskBars
// tests. The caller has to refresh.
void TfrmNaptar::SetListKind(int kind)
{
    listKind_ = kind;
    aAllTasks->setChecked(kind == 1);
    aImportant->setChecked(kind == 2);
    aOverdue->setChecked(kind == 4);
    StatusPanels[3]->setText(kind == 2   ? Tr(QStringLiteral("rsFontosFeladat=Fontos feladat"))
                             : kind == 4 ? Tr(QStringLiteral("rsLejartFeladat=Lejárt feladat"))
                                         : Tr(QStringLiteral("rsSajatFeladat=Minden feladat")));
}

// Rebuilds everything shown from filter_ and listKind_: status texts, period, rest days, bars and
// list, in that order.
void TfrmNaptar::Refresh()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Restores the cursor on every way out, including an exception from the reads below.
    struct TRestore {
        ~TRestore() { QApplication::restoreOverrideCursor(); }
    } restore;
    ++refreshes_;
    TPPCom& com = PPCom();
    StatusPanels[1]->setText(ShortDate(filter_.From));
    StatusPanels[2]->setText(ShortDate(filter_.To));
    // With several projects in the filter only the first one is named; the users' panel does the
    // same.
    StatusPanels[5]->setText(filter_.Projects.empty() ? Tr(QStringLiteral("rsAllProject=Minden projekt"))
                                                      : com.ProjectName(filter_.Projects.front()));
    StatusPanels[7]->setText(filter_.Users.empty() ? Tr(QStringLiteral("rsAllUsers=Minden felelős"))
                                                   : UsersNames().GetLogonName(filter_.Users.front()));
    // The numbers in bars_ refer to bars of View, so the two are emptied together.
    View->Clear();
    bars_.clear();
    // The period is set before any bar is added, since the bars are placed relative to its first
    // day.
    View->SetStartDate(filter_.From);
    View->SetEndDate(filter_.To);
    // The rest days of the work calendar of each year shown.
    std::set<int32_t> holidays;
    // No date has the year 0, so the first day loads a calendar. After that one is read only when
    // the year changes: a week across New Year reads two.
    std::pair<int, QByteArray> year{0, {}};
    for (TDateTime day = filter_.From; day <= filter_.To; ++day) {
        const QDate date = DateOf(day);
        if (year.first != date.year())
            year = {date.year(), YearCalendar(date.year())};
        if (!IsWorkday(year.second, date.month(), date.day()))
            holidays.insert(int32_t(day));
    }
    View->SetHolidays(holidays);
    // Rows are numbered afresh, and AddTaskBars counts them up while BuildTaskList runs.
    rowCounter_ = 0;
    com.BuildTaskList(rows_, filter_, [this](const schema::PPNODE_Record& task) { return AddTaskBars(task); });
    // Comes after BuildTaskList because it reads the rows_ filled there.
    FillList();
}

// Decides whether the task fits the list kind, and adds up to two bars in one row: the planned
// time and, after it, the overdue time. False means that the kind leaves the task out; a task that
// fits but has nothing to draw still answers true.
bool TfrmNaptar::AddTaskBars(const schema::PPNODE_Record& task)
{
    TPPCom& com = PPCom();
    const TDateTime today = Today();
    switch (listKind_) {
    case 1:
        if (!com.IsLiveTask(task))
            return false;
        break;
    case 2:
        if (!com.IsHighPriorityTask(task))
            return false;
        break;
    case 4:
        // A task is not overdue on its last day: with start 100 and duration 2 it counts from day
        // 103 on.
        if (!com.IsLiveTask(task) || std::floor(task.StartDate + task.Duration) >= today)
            return false;
        break;
    default:
        break;
    }
    const TDateTime from = filter_.From;
    const TDateTime start = task.StartDate;
    TDateTime end = task.StartDate + task.Duration;
    // From here end is the last day of the planned bar and done the last day drawn at all. They
    // differ only when the task ran past its plan.
    TDateTime done = task.ClosedDate;
    // A task with neither duration nor closing date is open-ended and is drawn past the period:
    // for days 100 to 106 both ends become 112.
    if (task.Duration == 0 && task.ClosedDate == 0)
        end = done = 2 * filter_.To - from;
    else if (task.Duration == 0)
        end = done;
    else if (task.ClosedDate == 0)
        done = today > end ? today : end;
    else if (end > done)
        end = done;
    // Closed before its start: there is nothing to draw, and no row is used up.
    if (start > done)
        return true;
    const QString caption = FixedText(task.Caption, sizeof task.Caption).left(40).trimmed();
    // Read once a fill, shared with the list's rows.
    const QString& project = com.ListProjectName(task.TreeID);
    const QString& path = com.ListParentPath(task.ParentID);
    // Makes a new object at every call, because each bar is handed its own.
    const auto data = [&] {
        auto made = std::make_unique<TNaptarData>();
        made->TaskID = task.NodeID;
        made->ProjectID = task.TreeID;
        made->ProjectName = project;
        made->UserID = task.UserID;
        made->LogonName = UsersNames().GetLogonName(task.UserID);
        made->Caption = caption;
        made->StartDate = task.StartDate;
        // The planned end, not the one shortened above; sorting by column 3 on the time line uses
        // it.
        made->EndDay = task.StartDate + task.Duration;
        made->ParentPath = path;
        return made;
    };
    int32_t first = 0;
    // The + 1 makes the last day count. With From 100, start 102 and end 104 the bar begins at 2 *
    // 1440 = 2880 and lasts 3 * 1440 = 4320 minutes. A start before the period gives a negative
    // offset.
    if (start <= end)
        first = View->AddItem(rowCounter_, int32_t(std::trunc(start - from)) * kMinutesPerDay, 0, 0,
                              int32_t(std::trunc(end - start + 1)) * kMinutesPerDay, caption, rowCounter_,
                              PriorityColor(task.Priority), data(), project);
    // Begins on the day after end. With From 100, end 104 and done 107 it starts at 5 * 1440 =
    // 7200 and lasts 4320 minutes, which covers days 105 to 107.
    if (done > end) {
        const int32_t overdue =
            View->AddItem(rowCounter_, int32_t(std::trunc(end - from + 1)) * kMinutesPerDay, 0, 0,
                          int32_t(std::trunc(done - end)) * kMinutesPerDay, caption, rowCounter_, kOverdue, data(),
                          project);
        // The planned bar is the one the list selects; the overdue bar takes its place only if
        // there is none.
        if (first == 0)
            first = overdue;
    }
    if (first != 0)
        bars_[task.NodeID] = first;
    // Counted only for tasks that got this far, so those left out make no gaps between the rows.
    ++rowCounter_;
    return true;
}

// 0 means that the task has no bar, and the caller then selects nothing.
int32_t TfrmNaptar::BarOf(int32_t taskId) const
{
    const auto found = bars_.find(taskId);
    return found == bars_.end() ? 0 : found->second;
}

void TfrmNaptar::FillList()
{
    // One repaint and layout for the whole fill, not one a row.
    List->setUpdatesEnabled(false);
    // Turns the updates back on even if an exception ends the fill; otherwise the list would stay
    // frozen.
    struct TUpdatesOn {
        QTreeWidget* list;
        ~TUpdatesOn() { list->setUpdatesEnabled(true); }
    } updatesOn{List};
    List->clear();
    // Made once a fill, not once a row.
    const QIcon low = BorvikaDM().Image(PriorityImageIndex(0));
    const QIcon high = BorvikaDM().Image(PriorityImageIndex(2));
    // The ids of the visible columns by position. They are looked up once and used for every row
    // below.
    std::vector<int> columnIds;
    for (int k = 0; k < Columns->GetVisibleCount(); ++k)
        columnIds.push_back(Columns->GetColumnId(k));
    QList<QTreeWidgetItem*> items;
    for (const TListData& row : rows_) {
        auto* item = new QTreeWidgetItem;
        // The task number always sits on column 0, whichever field is shown there, because the
        // click handlers read it from that place.
        item->setData(0, Qt::UserRole, row.NodeID);
        if (row.Priority == 0)
            item->setIcon(0, low);
        else if (row.Priority == 2)
            item->setIcon(0, high);
        // k is the position on the screen and the id picks the field, so the texts follow the
        // chosen column order.
        for (int k = 0; k < int(columnIds.size()); ++k) {
            switch (columnIds[size_t(k)]) {
            case 0: item->setText(k, row.Caption); break;
            case 1: item->setText(k, row.LogonName); break;
            case 2: item->setText(k, ListDate(row.StartDate)); break;
            case 3: item->setText(k, ListDate(row.EndDate)); break;
            case 4: item->setText(k, row.ProjectName); break;
            case 5: item->setText(k, row.ParentPath); break;
            default: break;
            }
        }
        items.push_back(item);
    }
    List->addTopLevelItems(items);
}

// A second click on the same heading turns the direction; another heading starts ascending. The
// list and the time line are both sorted, so that their rows stay in step.
void TfrmNaptar::SortByColumn(int column)
{
    ascending_ = column == sortColumn_ ? !ascending_ : true;
    sortColumn_ = column;
    // Must be set before SortRows, as the comparison given to View reads sortId_ and ascending_.
    sortId_ = Columns->GetColumnId(column);
    TPPCom::SortTaskList(rows_, sortId_, ascending_);
    View->SortRows();
    FillList();
}

// Opens the task of the bar selected on the time line, not of the list's row, although choosing a
// row also selects its bar. Without a selection or a handler it does nothing.
void TfrmNaptar::OpenSelectedTask()
{
    const TMakingItem item = View->GetSelectedItem();
    if (item.ID == 0 || !OnOpenTask)
        return;
    if (const auto* data = static_cast<const TNaptarData*>(View->ItemData(item)))
        OnOpenTask(data->TaskID);
}

bool TfrmNaptar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == View->viewport()) {
        // The double click is used up here and does not reach View. Mouse moves are passed on
        // after the hint.
        if (event->type() == QEvent::MouseButtonDblClick) {
            OpenSelectedTask();
            return true;
        }
        if (event->type() == QEvent::MouseMove)
            ShowHint(static_cast<QMouseEvent*>(event)->position().toPoint());
    }
    return QMainWindow::eventFilter(watched, event);
}

// Runs at every mouse move, so it remembers the bar last hinted and shows the text once for each
// visit.
void TfrmNaptar::ShowHint(const QPoint& at)
{
    if (!aHints->isChecked())
        return;
    TMakingItem item;
    if (!View->ItemAt(at.x(), at.y(), item)) {
        // Forgetting the bar lets its hint appear again when the mouse comes back to it.
        lastHinted_ = -1;
        QToolTip::hideText();
        return;
    }
    if (item.ID == lastHinted_)
        return;
    lastHinted_ = item.ID;
    const auto* data = static_cast<const TNaptarData*>(View->ItemData(item));
    if (data == nullptr)
        return;
    // Both values are filled in by one arg call, so a %2 inside a project name is not taken for a
    // placeholder.
    const QString text = QStringLiteral("Project: %1\nFelelős: %2").arg(data->ProjectName, data->LogonName);
    QToolTip::showText(QCursor::pos() + QPoint(0, 16), text, View->viewport(), {}, 5000);
}

} // namespace tasks
