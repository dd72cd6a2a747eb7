/*
 * Builds and runs the task manager's main window, where the open projects share one tree model and
 * the focused node fills the pages. ShowNode reads the task into data_, the working values, and
 * keeps the record and memo as read in shown_ and shownMemo_. SetEditMode(true) locks the tree and
 * the list, the page handlers collect changes in data_ and changeFlags_, and SaveTask compares the
 * stored task with shown_ before writing in one transaction. The task list is separate: filter_
 * and TaskListFilter choose rows_, which ListModel displays. UpdateActions recomputes the enabled
 * commands from focus, edit mode and selection.
 */
#include "app/tasks/window/TfrmPPMain.h"

#include "app/frames/functions/Openers.h"
#include "app/kova/KovaForms.h"
#include "app/kova/KovaServices.h"
#include "app/picklists/common/TopSL.h"
#include "app/processes/store/TBORVIKASFSManager.h"
#include "app/processes/window/TPrM.h"
#include "app/records/users/TUsersNames.h"
#include "app/tasks/TfrmNote.h"
#include "app/tasks/data/PPForms.h"
#include "app/tasks/dialogs/TaskTreeDialogs.h"
#include "app/tasks/forms/FieldDialogs.h"
#include "app/tasks/forms/FormDesigner.h"
#include "app/tasks/mail/TPostMaster.h"
#include "app/tasks/mailwindows/PostWindows.h"
#include "app/tasks/window/TaskDialogs.h"
#include "app/tasks/data/TaskSettings.h"
#include "app/tasks/window/TfrmNewPPProject.h"
#include "app/tasks/window/TfrmProjects.h"
#include "app/tasks/window/TaskViews.h"
#include "app/users/SelectUserOrGroup.h"
#include "base/containers/SmallDialogs.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TSuperIO.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/helpers/DateHelpers.h"
#include "base/helpers/VoucherTexts.h"
#include "base/memory/TMemTable.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/MUSZAM.h"
#include "schema/records/SZAMLA.h"
#include "schema/records/UGYFEL.h"
#include "schema/records/PPTREE.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QDynamicPropertyChangeEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tasks {

namespace {

// Day 0 of the TDateTime values: whole days are counted from here, so 1 January 1900 is day 2.
const QDate kMainEpoch(1899, 12, 30);
constexpr int kRecentLimit = 10;

TDateTime DayOf(const QDate& date) { return double(kMainEpoch.daysTo(date)); }
TDateTime Today() { return DayOf(QDate::currentDate()); }
// The whole part is the day, the fraction the time of day. At 18:00 it is 64,800,000 ms /
// 86,400,000 = 0.75.
TDateTime Now()
{
    const QDateTime now = QDateTime::currentDateTime();
    return DayOf(now.date()) + now.time().msecsSinceStartOfDay() / 86400000.0;
}

QString TaskNotFound(int32_t id) { return Tr(QStringLiteral("Nem található a(z) %1 kódú feladat")).arg(id); }

// Builds a captioned input of fixed height whose caption is 130 wide, so that the fields of a page
// line up. The type character goes to the field as given, and u'y', used here for the date fields,
// also switches on the century. The parent owns the result.
TSuperIO* PageField(QWidget* parent, const char* name, const QString& caption, QChar type)
{
    auto* io = new TSuperIO(parent);
    io->setObjectName(QString::fromLatin1(name));
    io->SetCaptionEnabled(true);
    io->SetCaption(caption);
    io->SetCaptionWidth(130);
    io->SetEditEnabled(true);
    io->SetValueType(type);
    if (type == u'y')
        io->SetDateCenturyEnabled(true);
    io->setFixedHeight(22);
    return io;
}

// A date field of the pages: empty for the unset day 0.
void ShowDay(TSuperIO* io, TDateTime value)
{
    // Only the whole day decides: 0 and 0.5 both show as empty, while 2.5 is shown as a date.
    // Without the test an unset date would appear as the epoch day.
    if (std::floor(value) == 0)
        io->SetText(QString());
    else
        io->SetAsDateTime(value);
}

// A page shown or hidden; a hidden one disabled too, since Ctrl+Tab still
// steps onto a hidden page that is enabled.
void ShowPage(QTabWidget* pages, QWidget* page, bool on)
{
    const int index = pages->indexOf(page);
    pages->setTabVisible(index, on);
    pages->setTabEnabled(index, on);
}

// Makes a command owned by the window, with a shortcut only when a key is given. The object name
// matters beyond lookup: the constructor derives the names of the edit bar's buttons from it.
QAction* Action(QObject* owner, const char* name, const QString& caption, const QKeySequence& key = {})
{
    auto* action = new QAction(caption, owner);
    action->setObjectName(QString::fromLatin1(name));
    if (!key.isEmpty())
        action->setShortcut(key);
    return action;
}

// The subtree of a task: the task first, then its descendants that are not
// deleted, by the parent's key.
std::vector<int32_t> LiveSubtree(int32_t treeId, int32_t id)
{
    // The list is result and work queue at once: the loop reads ids.size() afresh each round, so
    // children appended here are visited later. With 6 and 7 under 5, and 8 under 6, the result is
    // 5, 6, 7, 8. Access goes by index because push_back may move the elements.
    std::vector<int32_t> ids{id};
    TTopFile& file = *PPCom().Tables().Ppnode();
    for (size_t at = 0; at < ids.size(); ++at) {
        // The search key for the children of one parent. INT32_MIN as the position starts before
        // any stored child, so the first greater-or-equal hit is the first child, and the loop
        // ends as soon as tree or parent differs.
        struct {
            int32_t TreeID, ParentID, Position;
        } key{treeId, ids[at], INT32_MIN};
        schema::PPNODE_Record record{};
        file.DataLen = sizeof record;
        for (bool found = file.btrv(engine::op::kGetGreaterOrEqual, &record, 1, &key);
             found && record.TreeID == treeId && record.ParentID == ids[at];
             found = file.btrv(engine::op::kGetNext, &record, 1, &key)) {
            // A deleted child is not added, so the walk does not go on below it. The search for
            // the id keeps each task single and ends the walk even if the stored parents form a
            // loop.
            if (record.Deleted != 1 && std::find(ids.begin(), ids.end(), record.NodeID) == ids.end())
                ids.push_back(record.NodeID);
            // The data length is the buffer size on the way in and the record length on the way
            // out, so it is set again before each read.
            file.DataLen = sizeof record;
        }
    }
    return ids;
}

} // namespace

// --- Creation -------------------------------------------------------------------

TfrmPPMain::TfrmPPMain(QWidget* owner) : QMainWindow(owner)
{
    setObjectName(QStringLiteral("frmPPMain"));
    setWindowTitle(QStringLiteral("Feladatkezelő"));
    setMinimumSize(660, 480);
    RecentProjects = ReadTaskSetting(HistoryName(), QString()).split(u'\n', Qt::SkipEmptyParts);
    // From here the order matters: the tree and pages are made first, then BuildMenus, which
    // connects to them, then the parts that use the commands and menus, and last the data that
    // fires the connected signals.
    PPCom().LoadMarkers();

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    auto* splitter = new QSplitter(Qt::Horizontal, central);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    ListSplitter = new QSplitter(Qt::Vertical, splitter);
    ListSplitter->setObjectName(QStringLiteral("Splitter2"));
    Model = new TPPTaskModel(this);
    Model->WithCheckState = true;
    Model->setHorizontalHeaderLabels({QStringLiteral("Megnevezés"), QStringLiteral("Felelős"),
                                      QStringLiteral("Határidő")});
    Tree = new TPPTreeView(this, ListSplitter);
    Tree->setObjectName(QStringLiteral("Tree"));
    Tree->setModel(Model);
    Tree->setColumnWidth(0, 150);
    Tree->setColumnWidth(1, 80);
    ListModel = new TTaskListModel(this);
    LV = new QTreeView(ListSplitter);
    LV->setObjectName(QStringLiteral("LV"));
    LV->setModel(ListModel);
    LV->setRootIsDecorated(false);
    LV->setSelectionBehavior(QAbstractItemView::SelectRows);
    LV->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LV->header()->setSectionsClickable(true);
    for (int column = 0; column < 5; ++column)
        LV->setColumnWidth(column, std::array<int, 5>{120, 70, 70, 80, 150}[size_t(column)]);
    ListSplitter->addWidget(Tree);
    ListSplitter->addWidget(LV);
    Pages = new QTabWidget(splitter);
    Pages->setObjectName(QStringLiteral("Pages"));
    tsGeneral = BuildGeneralPage();
    tsDescription = BuildDescriptionPage();
    tsConditions = BuildConditionsPage();
    tsNotify = BuildNotifyPage();
    tsForm = new QWidget(Pages);
    tsForm->setObjectName(QStringLiteral("tsForm"));
    {
        auto* box = new QVBoxLayout(tsForm);
        lbFormName = new QLabel(tsForm);
        lbFormName->setObjectName(QStringLiteral("lbFormName"));
        sbForm = new QScrollArea(tsForm);
        sbForm->setObjectName(QStringLiteral("sbForm"));
        // The container that task forms are loaded into. It has no layout, so it gets an explicit
        // size; LoadTaskForm deletes and rebuilds its direct children.
        sbForm->setWidget(new QWidget);
        sbForm->widget()->resize(600, 800);
        box->addWidget(lbFormName);
        box->addWidget(sbForm, 1);
    }
    tsProject = BuildProjectPage();
    tsEvents = new QWidget(Pages);
    tsEvents->setObjectName(QStringLiteral("tsEvents"));
    Pages->addTab(tsGeneral, QStringLiteral("Á&ltalános adatok"));
    Pages->addTab(tsDescription, QStringLiteral("Leír&ás"));
    Pages->addTab(tsConditions, QStringLiteral("F&eltételek"));
    Pages->addTab(tsNotify, QStringLiteral("Értesítések"));
    Pages->addTab(tsForm, QStringLiteral("Ű&rlap"));
    Pages->addTab(tsProject, QStringLiteral("Projekt adatok"));
    Pages->addTab(tsEvents, QStringLiteral("Események"));
    splitter->addWidget(ListSplitter);
    splitter->addWidget(Pages);
    splitter->setSizes({257, 500});
    layout->addWidget(splitter, 1);
    pBar = new QWidget(central);
    pBar->setObjectName(QStringLiteral("pBar"));
    layout->addWidget(pBar);
    setCentralWidget(central);
    // Four status panels; the one of width 50 takes the remaining space. UpdateStatusBar addresses
    // the first three by index, so their order is fixed.
    for (int width : {150, 80, 120, 50}) {
        auto* panel = new QLabel(this);
        panel->setMinimumWidth(width);
        statusBar()->addWidget(panel, width == 50 ? 1 : 0);
        StatusPanels.push_back(panel);
    }

    BuildMenus();
    // The conditions page made its buttons before the commands existed, so they are joined here by
    // object name. The result of findChild is used without a test: a renamed button must be
    // renamed here as well.
    tsConditions->findChild<QToolButton*>(QStringLiteral("btnNewCond"))->setDefaultAction(aNewCond);
    tsConditions->findChild<QToolButton*>(QStringLiteral("btnDelCond"))->setDefaultAction(aDelCond);
    tsConditions->findChild<QToolButton*>(QStringLiteral("btnModifyCond"))->setDefaultAction(aModifyCond);
    {
        auto* bar = new QHBoxLayout(pBar);
        bar->addStretch();
        for (QAction* action : {aCancelTask, aNewNote, aSaveTask}) {
            auto* button = new QToolButton(pBar);
            // The leading "a" is replaced: "aSaveTask" gives a button named "btnSaveTask".
            button->setObjectName(QStringLiteral("btn") + action->objectName().mid(1));
            button->setDefaultAction(action);
            button->setToolButtonStyle(Qt::ToolButtonTextOnly);
            bar->addWidget(button);
        }
    }
    pBar->hide();

    // KovaOn() tests for a live connection, so it is asked after ConnectKova. The menus it shows
    // or hides come from BuildMenus above.
    ConnectKova();
    const bool kova = KovaOn();
    ShowPage(Pages, tsEvents, kova);
    edKovaProject->setVisible(kova);
    edKovaArea->setVisible(kova);
    mKova->menuAction()->setVisible(kova);
    mListEvents->menuAction()->setVisible(kova);
    if (kova)
        SetupKova();

    // The one way from focus to pages: any move of the current index, by mouse, key or FocusNode,
    // reloads the pages and then the status bar and commands. The cursor is restored on an error
    // too, since override cursors stack and one left over would stay for the whole application.
    connect(Tree->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        try {
            ShowNode(FocusedNode());
        } catch (...) {
            QApplication::restoreOverrideCursor();
            throw;
        }
        UpdateStatusBar();
        UpdateActions();
        QApplication::restoreOverrideCursor();
    });
    for (QTreeView* view : {static_cast<QTreeView*>(LV), MsgTree, CondTree})
        connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this, &TfrmPPMain::UpdateActions);
    connect(LV, &QTreeView::doubleClicked, this, [this] { SelectedRowGo(false); });
    connect(LV->header(), &QHeaderView::sectionClicked, this, &TfrmPPMain::SortList);

    // The filter and settings come before the first list build, which reads filter_. Projects are
    // opened last, because each one opened takes the focus and so runs ShowNode through the
    // connection above.
    InitFilter(filter_);
    LoadSettings();
    ClearTaskPages();
    RefreshTaskList();
    const QStringList opened = ReadTaskSetting(QStringLiteral("OpenedProjects"), QString()).split(u'\n');
    for (const QString& line : opened) {
        bool number = false;
        // An empty setting splits into one empty line; toInt rejects it, as it does other text
        // that is no number, and the line is passed over.
        const int id = line.trimmed().toInt(&number);
        if (!number)
            continue;
        try {
            OpenProject(id);
        } catch (const Exception&) {
            // A project removed since is not opened again.
        }
    }
    // OpenProject focuses each project it opens, so the last would remain focused; this returns to
    // the first.
    if (Model->rowCount() > 0)
        FocusNode(Model->item(0));
    UpdateStatusBar();
    UpdateActions();
}

TfrmPPMain::~TfrmPPMain()
{
    // Settings are saved while the tree still holds the open projects, since SaveSettings reads
    // their numbers from the model.
    SaveSettings();
    if (FrameTree) {
        // The callback is removed before the frame is cleaned up, so that a change of focus during
        // the teardown cannot call back into this window.
        FrameTree->OnFocusChanged = nullptr;
        if (PPCom().KovaDM != nullptr)
            FrameTree->Cleanup();
    }
    if (kova::TKovaCom* com = kova::KovaCom(); com != nullptr && KovaMain != nullptr)
        com->SetFormOwner(nullptr);
    PPCom().KovaDM = nullptr;
    WriteTaskSetting(HistoryName(), RecentProjects.join(u'\n'));
    // Deleted here instead of later by the Qt parent, so the search window is gone before the data
    // layer is freed below.
    delete Search;
    // Its tree holds nodes of the data layer freed here.
    TfrmPPTree::Release();
    FreePPCom();
}

// The data directory is part of the setting's name, so each one has its own history. Project
// numbers from one would mean other projects in another.
QString TfrmPPMain::HistoryName() const { return QStringLiteral("ProjectHistory") + PrgIni().DataDir; }

// The program setting, the service and its live connection must all be there. The null test stands
// before KovaDM() is called, so code that runs after a true answer may use kova::KovaCom()
// directly, as ShowProjectSheet does.
bool TfrmPPMain::KovaOn()
{
    kova::TKovaCom* com = kova::KovaCom();
    return Sysr().kxrtkova && com != nullptr && com->KovaDM().IsConnected();
}

void TfrmPPMain::FormButtonAction(int) {}

// Qt reports a setProperty("TaskList", n) on this window as a dynamic property change, so the
// sender needs no link to this class. The value 0 lists the user's tasks, 1 the important ones, 2
// the overdue ones; others do nothing. Base handling still follows.
bool TfrmPPMain::event(QEvent* event)
{
    // The main form's task counters tick a list of the task manager.
    if (event->type() == QEvent::DynamicPropertyChange
        && static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() == "TaskList") {
        switch (property("TaskList").toInt()) {
        case 0: aListMyTasks->trigger(); break;
        case 1: aListHighPriorityTasks->trigger(); break;
        case 2: aListPastTasks->trigger(); break;
        default: break;
        }
    }
    return QMainWindow::event(event);
}

void TfrmPPMain::closeEvent(QCloseEvent* event)
{
    // While a task is being edited the window refuses to close. The user has to save or cancel
    // first, so no input is lost silently.
    if (editMode_) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void TfrmPPMain::LoadSettings()
{
    // Only the exact text "0" switches this off; a missing or different value counts as on. The
    // same holds for the list setting below.
    highlight_ = ReadTaskSetting(QStringLiteral("HighlightTasks"), QStringLiteral("1")) != u'0';
    Tree->Highlight = highlight_;
    ShowListVisible(ReadTaskSetting(QStringLiteral("ShowTaskList"), QStringLiteral("1")) != u'0');
    const int treeWidth = ReadTaskSetting(QStringLiteral("TreeWidth"), QStringLiteral("257")).toInt();
    const int listHeight = ReadTaskSetting(QStringLiteral("TaskListHeight"), QStringLiteral("140")).toInt();
    // The right side gets what the tree leaves, but asks for at least 300: a window 760 wide with
    // a tree of 257 gives 503, one 500 wide would give 243 and asks for 300.
    if (auto* splitter = findChild<QSplitter*>(QStringLiteral("Splitter1")))
        splitter->setSizes({treeWidth, std::max(300, width() - treeWidth)});
    ListSplitter->setSizes({std::max(100, height() - listHeight), listHeight});
    LoadFormPlacement(this, nullptr, 0, false);
}

void TfrmPPMain::SaveSettings()
{
    // The tree's column is the inner splitter, so its width is the one LoadSettings gives back to
    // the outer splitter.
    WriteTaskSetting(QStringLiteral("TreeWidth"), QString::number(ListSplitter->width()));
    WriteTaskSetting(QStringLiteral("TaskListHeight"), QString::number(LV->height()));
    WriteTaskSetting(QStringLiteral("ShowTaskList"), LV->isHidden() ? QStringLiteral("0") : QStringLiteral("1"));
    WriteTaskSetting(QStringLiteral("HighlightTasks"), highlight_ ? QStringLiteral("1") : QStringLiteral("0"));
    // Written in tree order, one TreeID per line, so the constructor opens the projects again in
    // the same order. Open templates are included.
    QStringList opened;
    for (int row = 0; row < Model->rowCount(); ++row)
        opened << QString::number(TPPCom::NodeData(Model->item(row)).TreeID);
    WriteTaskSetting(QStringLiteral("OpenedProjects"), opened.join(u'\n'));
    SaveFormPlacement(this, nullptr, 0, false);
}

// --- Layout ----------------------------------------------------------------------

QWidget* TfrmPPMain::BuildGeneralPage()
{
    auto* page = new QWidget(Pages);
    page->setObjectName(QStringLiteral("tsGeneral"));
    auto* box = new QVBoxLayout(page);
    edName = PageField(page, "edName", QStringLiteral("Megne&vezés:"), u's');
    edName->SetMaxLength(40);
    edUser = PageField(page, "edUser", QStringLiteral("Felelő&s:"), u's');
    edUser->SetDropDownEnabled(true);
    edUser->SetDropDownBitmap(QStringLiteral("BTNPPP"));
    edUser->Edit()->setReadOnly(true);
    edUser->OnDropDownClick = [this](TCustomSuperIO*) {
        UserDropDown();
        return true;
    };
    cbState = new QCheckBox(QStringLiteral("Állap&ot:"), page);
    cbState->setObjectName(QStringLiteral("cbState"));
    // The signal is clicked, not toggled: ShowNode and ClearTaskPages set the box from code, and
    // that must not run the completion checks. Code that wants them, like aDone, calls
    // StateBoxClicked itself.
    connect(cbState, &QCheckBox::clicked, this, &TfrmPPMain::StateBoxClicked);
    cbLogical = new QCheckBox(QStringLiteral("Logikai &csoport:"), page);
    cbLogical->setObjectName(QStringLiteral("cbLogical"));
    connect(cbLogical, &QCheckBox::clicked, this, &TfrmPPMain::LogicalBoxClicked);
    cbAutoClose = new QCheckBox(QStringLiteral("&Automatikus készrejelentés"), page);
    cbAutoClose->setObjectName(QStringLiteral("cbAutoClose"));
    edStart = PageField(page, "edStart", QStringLiteral("&Kezdődátum:"), u'y');
    edStart->OnExit = [this](TCustomSuperIO*) {
        StartChanged();
        return true;
    };
    edEnd = PageField(page, "edEnd", QStringLiteral("Várható befejezés:"), u'y');
    // The end date cannot be typed. It follows from start plus duration, in StartChanged and
    // SetDate.
    edEnd->SetEditEnabled(false);
    auto* priority = new QHBoxLayout;
    auto* priorityLabel = new QLabel(QStringLiteral("&Prioritás:"), page);
    priorityLabel->setFixedWidth(130);
    cbPriority = new QComboBox(page);
    cbPriority->setObjectName(QStringLiteral("cbPriority"));
    cbPriority->addItems({QStringLiteral("Alacsony"), QStringLiteral("Normál"), QStringLiteral("Magas")});
    priorityLabel->setBuddy(cbPriority);
    priority->addWidget(priorityLabel);
    priority->addWidget(cbPriority, 1);
    // This signal also fires when code sets the index, so the flag is added only during editing,
    // outside a fill, and when the choice differs from the loaded priority.
    connect(cbPriority, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (editMode_ && !filling_ && index != data_.Priority)
            AddChangeFlag(evPriority);
    });
    edClosed = PageField(page, "edClosed", QStringLiteral("Teljesítés:"), u'y');
    edClosed->SetEditEnabled(false);
    auto* notesLabel = new QLabel(QStringLiteral("   Feljegy&zések:"), page);
    Notes = new QTextEdit(page);
    Notes->setObjectName(QStringLiteral("Notes"));
    Notes->setReadOnly(true);
    notesLabel->setBuddy(Notes);
    for (QWidget* widget : std::initializer_list<QWidget*>{edName, edUser, cbState, cbLogical, cbAutoClose, edStart,
                                                           edEnd})
        box->addWidget(widget);
    box->addLayout(priority);
    box->addWidget(edClosed);
    box->addWidget(notesLabel);
    box->addWidget(Notes, 1);
    return page;
}

QWidget* TfrmPPMain::BuildDescriptionPage()
{
    auto* page = new QWidget(Pages);
    page->setObjectName(QStringLiteral("tsDescription"));
    auto* box = new QVBoxLayout(page);
    tcDescription = new QTabBar(page);
    tcDescription->setObjectName(QStringLiteral("tcDescription"));
    tcDescription->addTab(QStringLiteral("Aktuális leírás"));
    tcDescription->addTab(QStringLiteral("Utolsó elfogadott leírás"));
    tcDescription->addTab(QStringLiteral("Elfogadott leírások"));
    Memo = new QPlainTextEdit(page);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setReadOnly(true);
    box->addWidget(tcDescription);
    box->addWidget(Memo, 1);
    // Tab 0 shows the current memo, tab 1 the accepted one and tab 2 the list of versions. A task
    // without an accepted memo leaves lines empty, so tab 1 clears the text instead of keeping the
    // previous tab's.
    connect(tcDescription, &QTabBar::currentChanged, this, [this](int index) {
        if (filling_)
            return;
        // While editing, Memo holds unsaved text that SaveTask will write. Another tab would
        // overwrite it, so the bar jumps back to tab 0.
        if (editMode_ && index != 0) {
            // setCurrentIndex emits the same signal again. With filling_ set, that inner call
            // returns at once; otherwise it would reload the stored memo over the typed text. The
            // earlier value is put back, not simply false.
            const bool filling = std::exchange(filling_, true);
            tcDescription->setCurrentIndex(0);
            filling_ = filling;
            return;
        }
        if (data_.NodeID <= 0)
            return;
        QStringList lines;
        if (index == 0)
            PPCom().ReadMemo(data_.MemoID, lines, true);
        else if (index == 1 && data_.FrozenMemoID > 0)
            PPCom().ReadMemo(data_.FrozenMemoID, lines, true);
        else if (index == 2)
            PPCom().ListTaskVersions(data_.NodeID, lines);
        Memo->setPlainText(lines.join(u'\n'));
    });
    return page;
}

QWidget* TfrmPPMain::BuildConditionsPage()
{
    auto* page = new QWidget(Pages);
    page->setObjectName(QStringLiteral("tsConditions"));
    auto* box = new QVBoxLayout(page);
    auto* label = new QLabel(
        QStringLiteral("A &készrejelentéshez az alábbi feladatcsoportok közül legalább egynek teljesülnie kell:"), page);
    label->setWordWrap(true);
    CondModel = new QStandardItemModel(this);
    CondModel->setHorizontalHeaderLabels({QStringLiteral("Megnevezés"), QStringLiteral("Útvonal"),
                                          QStringLiteral("Határidő"), QStringLiteral("Felelős")});
    CondTree = new QTreeView(page);
    CondTree->setObjectName(QStringLiteral("CondTree"));
    CondTree->setModel(CondModel);
    CondTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    label->setBuddy(CondTree);
    box->addWidget(label);
    box->addWidget(CondTree, 1);
    // The page's buttons run the commands made with the menus.
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // The constructor looks these buttons up by exactly these names once the commands exist.
    for (const char* name : {"btnNewCond", "btnDelCond", "btnModifyCond"}) {
        auto* button = new QToolButton(page);
        button->setObjectName(QString::fromLatin1(name));
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        buttons->addWidget(button);
    }
    box->addLayout(buttons);
    return page;
}

QWidget* TfrmPPMain::BuildNotifyPage()
{
    auto* page = new QWidget(Pages);
    page->setObjectName(QStringLiteral("tsNotify"));
    auto* box = new QVBoxLayout(page);
    auto* label = new QLabel(QStringLiteral("Az alábbi listában található felhasználók kapnak értesítést a "
                                            "feladatban bekövetkezett változásokról:"),
                             page);
    label->setWordWrap(true);
    MsgModel = new QStandardItemModel(this);
    MsgTree = new QTreeView(page);
    MsgTree->setObjectName(QStringLiteral("MsgTree"));
    MsgTree->setModel(MsgModel);
    MsgTree->setHeaderHidden(true);
    MsgTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    box->addWidget(label);
    box->addWidget(MsgTree, 1);
    return page;
}

QWidget* TfrmPPMain::BuildProjectPage()
{
    auto* page = new QWidget(Pages);
    page->setObjectName(QStringLiteral("tsProject"));
    auto* box = new QVBoxLayout(page);
    lnkModify = new QLabel(QStringLiteral("<a href=\"modify\">Módosítás</a>"), page);
    lnkModify->setObjectName(QStringLiteral("lnkModify"));
    // The link goes through the command, so while aModifyProject is disabled, as it is during
    // editing, a click has no effect.
    connect(lnkModify, &QLabel::linkActivated, this, [this] { aModifyProject->trigger(); });
    edProjName = PageField(page, "edProjName", QStringLiteral("Megnevezés:"), u's');
    edProjUser = PageField(page, "edProjUser", QStringLiteral("Felelős:"), u's');
    edKovaProject = PageField(page, "edKovaProject", QStringLiteral("KOVA projekt:"), u's');
    edKovaArea = PageField(page, "edKovaArea", QString(), u's');
    edProjState = PageField(page, "edProjState", QStringLiteral("Állapot:"), u's');
    box->addWidget(lnkModify);
    // The sheet only shows, its fields without access keys: "Módosítás"
    // changes the project.
    for (TSuperIO* io : {edProjName, edProjUser, edKovaProject, edKovaArea, edProjState}) {
        io->SetEditEnabled(false);
        io->setEnabled(false);
        box->addWidget(io);
    }
    box->addStretch();
    return page;
}

void TfrmPPMain::BuildMenus()
{
    // Adds commands in order, a null pointer standing for a separator. The same QAction may go
    // into several menus, which then share its enabled and checked state.
    const auto add = [](QMenu* menu, std::initializer_list<QAction*> actions) {
        for (QAction* action : actions) {
            if (action)
                menu->addAction(action);
            else
                menu->addSeparator();
        }
    };
    aNewProjekt = Action(this, "aNewProjekt", QStringLiteral("Új projekt..."), QKeySequence(Qt::CTRL | Qt::Key_N));
    aOpenProject = Action(this, "aOpenProject", QStringLiteral("Projekt megnyitása..."),
                          QKeySequence(Qt::CTRL | Qt::Key_O));
    aSaveAsTemplate = Action(this, "aSaveAsTemplate", QStringLiteral("Projekt mentése sablonként..."));
    aModifyProject = Action(this, "aModifyProject", QStringLiteral("Projekt módosítása..."));
    aTaskSaveAsTemplate = Action(this, "aTaskSaveAsTemplate", QStringLiteral("Feladat mentése sablonként..."));
    aTaskSaveAsTemplate->setVisible(false);
    aTaskSaveAsTemplate->setEnabled(false);
    aCloseProject = Action(this, "aCloseProject", QStringLiteral("Projekt bezárása"));
    aCloseAll = Action(this, "aCloseAll", QStringLiteral("Mindent bezár"));
    aNewTemplate = Action(this, "aNewTemplate", QStringLiteral("Új sablon..."));
    aOpenTemplate = Action(this, "aOpenTemplate", QStringLiteral("Sablon megnyitása..."));
    aSaveAsProject = Action(this, "aSaveAsProject", QStringLiteral("Sablonból új projekt..."));
    aExit = Action(this, "aExit", QStringLiteral("Kilépés"), QKeySequence(Qt::Key_Escape));
    aProjectModifyClose = Action(this, "aProjectModifyClose", QStringLiteral("Projekt lezárása"));
    aFormEditor = Action(this, "aFormEditor", QStringLiteral("Űrlapszerkesztő..."));
    aSetProjectForm = Action(this, "aSetProjectForm", QStringLiteral("Project űrlap..."));
    aSetAssign = Action(this, "aSetAssign", QStringLiteral("Felelős beállítása..."));
    aEditAccounts = Action(this, "aEditAccounts", QStringLiteral("Postafiókok szerkesztése..."));
    connect(aEditAccounts, &QAction::triggered, this, [this] { tasks::EditMailAccounts(PPCom().PostMaster(), this); });
    aViewMails = Action(this, "aViewMails", QStringLiteral("Elküldött levelek..."));
    connect(aViewMails, &QAction::triggered, this, [this] { tasks::ShowMailMessages(PPCom().PostMaster(), this); });
    aNewTask = Action(this, "aNewTask", QStringLiteral("Új feladat..."), QKeySequence(Qt::Key_F1));
    aInsertTemplate = Action(this, "aInsertTemplate", QStringLiteral("Sablon beszúrása..."));
    aDelTask = Action(this, "aDelTask", QStringLiteral("Törlés"));
    aModifyTask = Action(this, "aModifyTask", QStringLiteral("Módosítás"), QKeySequence(Qt::Key_F2));
    aSaveTask = Action(this, "aSaveTask", QStringLiteral("&Mentés"), QKeySequence(Qt::Key_F10));
    aCancelTask = Action(this, "aCancelTask", QStringLiteral("&Pardon"), QKeySequence(Qt::Key_Escape));
    aDone = Action(this, "aDone", QStringLiteral("Kész"));
    aNewNote = Action(this, "aNewNote", QStringLiteral("Új feljegyzés..."));
    aSetDate = Action(this, "aSetDate", QStringLiteral("Dátum megadása..."), QKeySequence(Qt::CTRL | Qt::Key_D));
    aNewCond = Action(this, "aNewCond", QStringLiteral("Új csoport..."));
    aModifyCond = Action(this, "aModifyCond", QStringLiteral("Módosít..."));
    aDelCond = Action(this, "aDelCond", QStringLiteral("Törlés"));
    aGoNode = Action(this, "aGoNode", QStringLiteral("Ugrás a feladatra"));
    aSetForm = Action(this, "aSetForm", QStringLiteral("Űrlap kiválasztása..."));
    aClearForm = Action(this, "aClearForm", QStringLiteral("Mezők törlése"));
    aRemoveForm = Action(this, "aRemoveForm", QStringLiteral("Űrlap eltávolítása"));
    aNewMsg = Action(this, "aNewMsg", QStringLiteral("Új felhasználó..."));
    aModifyMsg = Action(this, "aModifyMsg", QStringLiteral("Módosít..."));
    aDelMsg = Action(this, "aDelMsg", QStringLiteral("Törlés"));
    aUpOne = Action(this, "aUpOne", QStringLiteral("Fel"), QKeySequence(Qt::CTRL | Qt::Key_Up));
    aDownOne = Action(this, "aDownOne", QStringLiteral("Le"), QKeySequence(Qt::CTRL | Qt::Key_Down));
    aViewList = Action(this, "aViewList", QStringLiteral("Feladatlista"));
    aViewList->setCheckable(true);
    aShowLogicalTasks = Action(this, "aShowLogicalTasks", QStringLiteral("Logikai feladatok"));
    aShowLogicalTasks->setCheckable(true);
    mHighlightTasks = Action(this, "mHighlightTasks", QStringLiteral("Kiemelt megjelenítés"));
    mHighlightTasks->setCheckable(true);
    Keress2 = Action(this, "Keress2", QStringLiteral("Keresés..."), QKeySequence(Qt::CTRL | Qt::Key_F));
    aTaskExec = Action(this, "aTaskExec", QStringLiteral("Feladat megnyitása"));
    aTaskModify = Action(this, "aTaskModify", QStringLiteral("Módosítás"));
    mListAllDate = Action(this, "mListAllDate", QStringLiteral("Minden dátum"));
    aListTodayTasks = Action(this, "aListTodayTasks", QStringLiteral("Mai feladatok"));
    mListWeekTasks = Action(this, "mListWeekTasks", QStringLiteral("Heti feladatok"));
    mListMonthTasks = Action(this, "mListMonthTasks", QStringLiteral("Havi feladatok"));
    mListCustomDate = Action(this, "mListCustomDate", QStringLiteral("Egyedi dátum..."));
    aListAllTasks = Action(this, "aListAllTasks", QStringLiteral("Minden feladat"));
    aListMyTasks = Action(this, "aListMyTasks", QStringLiteral("Aktív feladat"));
    aListHighPriorityTasks = Action(this, "aListHighPriorityTasks", QStringLiteral("Fontos feladat"));
    aListPastTasks = Action(this, "aListPastTasks", QStringLiteral("Lejárt feladat"));
    for (QAction* kind : {aListAllTasks, aListMyTasks, aListHighPriorityTasks, aListPastTasks})
        kind->setCheckable(true);
    mListAllProject = Action(this, "mListAllProject", QStringLiteral("Minden project"));
    mListCustomProject = Action(this, "mListCustomProject", QStringLiteral("Egyedi project..."));
    mListAllUser = Action(this, "mListAllUser", QStringLiteral("Minden felhasználó"));
    mListCurrentUser = Action(this, "mListCurrentUser", QStringLiteral("Jelenlegi felhasználó"));
    mListCustomUser = Action(this, "mListCustomUser", QStringLiteral("Egyedi felhasználó..."));
    mEventNoFilter = Action(this, "mEventNoFilter", QStringLiteral("Nincs szűrés"));
    mEventExists = Action(this, "mEventExists", QStringLiteral("Van aktív esemény"));
    mEventless = Action(this, "mEventless", QStringLiteral("Nincs aktív esemény"));
    for (QAction* event : {mEventNoFilter, mEventExists, mEventless})
        event->setCheckable(true);
    aRefreshTaskList = Action(this, "aRefreshTaskList", QStringLiteral("Frissítés"));
    mBorvikaMan = Action(this, "mBorvikaMan", QStringLiteral("Borvika menedzser"));

    // The menu titles leave their usual letters to the pages' fields, which
    // the same Alt keys reach (F&eltételek, Felelő&s:, &Kezdődátum:, &Prioritás:, ...).
    mFile = menuBar()->addMenu(QStringLiteral("&Fájl"));
    mFile->setObjectName(QStringLiteral("mFile"));
    add(mFile, {aNewProjekt, aOpenProject});
    mReopen = mFile->addMenu(QStringLiteral("Újranyitás"));
    mReopen->setObjectName(QStringLiteral("mReopen"));
    add(mFile, {nullptr, aSaveAsTemplate, aModifyProject, aTaskSaveAsTemplate, aCloseProject, aCloseAll, nullptr,
                aNewTemplate, aOpenTemplate, aSaveAsProject, nullptr, aExit});
    // The history is turned into menu entries each time the menu opens, so projects opened since
    // then appear without further upkeep.
    connect(mFile, &QMenu::aboutToShow, this, &TfrmPPMain::BuildReopenMenu);
    mEdit = menuBar()->addMenu(QStringLiteral("Szerkesz&tés"));
    mEdit->setObjectName(QStringLiteral("mEdit"));
    add(mEdit, {aNewTask, aInsertTemplate, aDelTask, nullptr, aModifyTask, aSaveTask, aCancelTask, aDone, nullptr,
                aNewNote, aSetDate, nullptr, aUpOne, aDownOne});
    QMenu* conditions = mEdit->addMenu(QStringLiteral("&Feltételek"));
    conditions->setObjectName(QStringLiteral("mConditions"));
    add(conditions, {aNewCond, aModifyCond, aDelCond, nullptr, aGoNode});
    QMenu* notify = mEdit->addMenu(QStringLiteral("É&rtesítések"));
    notify->setObjectName(QStringLiteral("mNotify"));
    add(notify, {aNewMsg, aModifyMsg, aDelMsg});
    QMenu* form = mEdit->addMenu(QStringLiteral("Űr&lap"));
    form->setObjectName(QStringLiteral("mForm"));
    add(form, {aSetForm, aClearForm, aRemoveForm, nullptr, aSetProjectForm});
    mFlags = mEdit->addMenu(QStringLiteral("Jelölő"));
    mFlags->setObjectName(QStringLiteral("aSetFlag"));
    // The marker entries come from the data layer; choosing one calls SetTaskFlag with the
    // marker's id for the task focused at that moment.
    PPCom().BuildMarkerMenu(*mFlags, [this](int32_t id) { SetTaskFlag(id); });
    mView = menuBar()->addMenu(QStringLiteral("&Nézet"));
    mView->setObjectName(QStringLiteral("mView"));
    add(mView, {aViewList, aShowLogicalTasks, mHighlightTasks, nullptr, Keress2});
    mList = menuBar()->addMenu(QStringLiteral("Fela&datlista"));
    mList->setObjectName(QStringLiteral("mList"));
    add(mList, {aTaskExec, aTaskModify, nullptr});
    QMenu* dates = mList->addMenu(QStringLiteral("Dátum"));
    dates->setObjectName(QStringLiteral("mListDate"));
    add(dates, {mListAllDate, aListTodayTasks, mListWeekTasks, mListMonthTasks, mListCustomDate});
    QMenu* kinds = mList->addMenu(QStringLiteral("Feladat"));
    kinds->setObjectName(QStringLiteral("mListKind"));
    add(kinds, {aListAllTasks, aListMyTasks, aListHighPriorityTasks, aListPastTasks});
    QMenu* projects = mList->addMenu(QStringLiteral("Project"));
    projects->setObjectName(QStringLiteral("mListProject"));
    add(projects, {mListAllProject, mListCustomProject});
    QMenu* users = mList->addMenu(QStringLiteral("Felhasználó"));
    users->setObjectName(QStringLiteral("mListUser"));
    add(users, {mListAllUser, mListCurrentUser, mListCustomUser});
    mListEvents = mList->addMenu(QStringLiteral("Események"));
    mListEvents->setObjectName(QStringLiteral("mListEvents"));
    add(mListEvents, {mEventNoFilter, mEventExists, mEventless});
    add(mList, {nullptr, aRefreshTaskList});
    mTools = menuBar()->addMenu(QStringLiteral("Eszk&özök"));
    mTools->setObjectName(QStringLiteral("mTools"));
    add(mTools, {aFormEditor, aEditAccounts, aViewMails, nullptr, aSetAssign, aProjectModifyClose});
    BuildOfferActions();
    mKova = menuBar()->addMenu(QStringLiteral("K&OVA"));
    mKova->setObjectName(QStringLiteral("mKova"));
    mWindows = menuBar()->addMenu(QStringLiteral("A&blakok"));
    mWindows->setObjectName(QStringLiteral("mWindows"));
    connect(mWindows, &QMenu::aboutToShow, this, &TfrmPPMain::FillWindowsMenu);
    // The context menu reuses the main menu's commands, so UpdateActions covers both.
    auto* context = new QMenu(Tree);
    add(context, {aNewTask, aInsertTemplate, aDelTask, aModifyTask, nullptr, aSetDate, nullptr, aCloseProject});
    BuildKovaActions(context);
    Tree->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports this position relative to its viewport, not to the widget. Mapping
    // through the viewport puts the menu at the pointer; mapping through Tree would be off by the
    // header and frame.
    connect(Tree, &QWidget::customContextMenuRequested, context,
            [this, context](const QPoint& at) { context->popup(Tree->viewport()->mapToGlobal(at)); });
    auto* listMenu = new QMenu(LV);
    add(listMenu, {aTaskExec, aTaskModify, aRefreshTaskList});
    LV->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(LV, &QWidget::customContextMenuRequested, listMenu,
            [this, listMenu](const QPoint& at) { listMenu->popup(LV->viewport()->mapToGlobal(at)); });
    // The Escape key belongs to "&Pardon" while editing, else to "Kilépés".
    aCancelTask->setShortcutContext(Qt::WindowShortcut);

    connect(aNewProjekt, &QAction::triggered, this, &TfrmPPMain::NewProject);
    connect(aOpenProject, &QAction::triggered, this, [this] { OpenByPicker(0); });
    connect(aNewTemplate, &QAction::triggered, this, &TfrmPPMain::NewTemplate);
    connect(aOpenTemplate, &QAction::triggered, this, [this] { OpenByPicker(1); });
    connect(aSaveAsTemplate, &QAction::triggered, this, &TfrmPPMain::SaveAsTemplate);
    connect(aModifyProject, &QAction::triggered, this, &TfrmPPMain::ModifyProject);
    connect(aSaveAsProject, &QAction::triggered, this, &TfrmPPMain::SaveAsProject);
    connect(aCloseProject, &QAction::triggered, this, &TfrmPPMain::CloseProject);
    connect(aCloseAll, &QAction::triggered, this, &TfrmPPMain::CloseAll);
    connect(aProjectModifyClose, &QAction::triggered, this, &TfrmPPMain::CloseProjectForGood);
    connect(aFormEditor, &QAction::triggered, this, [this] { ShowTaskFormEditor(this); });
    connect(aSetProjectForm, &QAction::triggered, this, &TfrmPPMain::SetProjectForm);
    connect(aSetAssign, &QAction::triggered, this, &TfrmPPMain::SetAssign);
    connect(aExit, &QAction::triggered, this, &QWidget::close);
    connect(aNewTask, &QAction::triggered, this, &TfrmPPMain::NewTask);
    connect(aInsertTemplate, &QAction::triggered, this, &TfrmPPMain::InsertTemplate);
    connect(aDelTask, &QAction::triggered, this, &TfrmPPMain::DeleteTask);
    // The task is read again before editing starts, so shown_ and shownMemo_ are the state at the
    // beginning of the edit. With an older copy SaveTask would take an earlier change by someone
    // else for a conflict.
    connect(aModifyTask, &QAction::triggered, this, [this] {
        ShowNode(FocusedNode());
        SetEditMode(true);
    });
    connect(aSaveTask, &QAction::triggered, this, [this] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        try {
            // If saving throws, the lines after the cursor's return are not reached: edit mode
            // stays on and the input remains in the fields for another try. After success the task
            // is shown as stored.
            SaveTask(FocusedNode());
        } catch (...) {
            QApplication::restoreOverrideCursor();
            throw;
        }
        QApplication::restoreOverrideCursor();
        SetEditMode(false);
        ShowNode(FocusedNode());
        if (!LV->isHidden())
            RefreshTaskList();
    });
    connect(aCancelTask, &QAction::triggered, this, &TfrmPPMain::CancelTask);
    // Completes a task in one step by way of the edit mode. setChecked does not emit clicked, so
    // the checks are called directly; they may throw or clear the box, and either way the edit
    // mode is left again. SetEditMode(true) has also enabled aSaveTask, without which the final
    // trigger would do nothing.
    connect(aDone, &QAction::triggered, this, [this] {
        SetEditMode(true);
        cbState->setChecked(true);
        try {
            StateBoxClicked();
        } catch (...) {
            SetEditMode(false);
            throw;
        }
        if (!cbState->isChecked()) {
            SetEditMode(false);
            return;
        }
        aSaveTask->trigger();
    });
    connect(aNewNote, &QAction::triggered, this, &TfrmPPMain::NewNote);
    connect(aSetDate, &QAction::triggered, this, &TfrmPPMain::SetDate);
    connect(aNewCond, &QAction::triggered, this, &TfrmPPMain::NewCondition);
    connect(aModifyCond, &QAction::triggered, this, &TfrmPPMain::ModifyCondition);
    connect(aDelCond, &QAction::triggered, this, &TfrmPPMain::DeleteCondition);
    connect(aGoNode, &QAction::triggered, this, [this] {
        const QModelIndex index = CondTree->currentIndex().siblingAtColumn(0);
        // Only rows below a group carry a task id in UserRole; a group row keeps its group number
        // there, which must not be taken for a task.
        if (index.parent().isValid())
            GoToTask(index.data(Qt::UserRole).toInt());
    });
    connect(aSetForm, &QAction::triggered, this, &TfrmPPMain::SetForm);
    connect(aClearForm, &QAction::triggered, this, &TfrmPPMain::ClearForm);
    connect(aRemoveForm, &QAction::triggered, this, &TfrmPPMain::RemoveForm);
    connect(aNewMsg, &QAction::triggered, this, &TfrmPPMain::NewSubscription);
    connect(aModifyMsg, &QAction::triggered, this, &TfrmPPMain::ModifySubscription);
    connect(aDelMsg, &QAction::triggered, this, &TfrmPPMain::DeleteSubscription);
    connect(aUpOne, &QAction::triggered, this, [this] { MoveSibling(-1); });
    connect(aDownOne, &QAction::triggered, this, [this] { MoveSibling(1); });
    connect(aViewList, &QAction::triggered, this, [this](bool on) { ShowListVisible(on); });
    connect(aShowLogicalTasks, &QAction::triggered, this, [this](bool on) { SetShowLogicalTasks(on); });
    connect(mHighlightTasks, &QAction::triggered, this, [this](bool on) {
        highlight_ = on;
        Tree->Highlight = on;
        Tree->viewport()->update();
    });
    connect(mView, &QMenu::aboutToShow, this, [this] {
        mHighlightTasks->setChecked(highlight_);
        aViewList->setChecked(!LV->isHidden());
        aShowLogicalTasks->setChecked(showLogical_);
    });
    connect(Keress2, &QAction::triggered, this, &TfrmPPMain::ShowSearch);
    connect(aTaskExec, &QAction::triggered, this, [this] { SelectedRowGo(false); });
    connect(aTaskModify, &QAction::triggered, this, [this] { SelectedRowGo(true); });
    // Zero for both ends is the value for no date limit.
    connect(mListAllDate, &QAction::triggered, this, [this] { SetListDates(0, 0); });
    connect(aListTodayTasks, &QAction::triggered, this, [this] { SetListDates(Now(), Now()); });
    connect(mListWeekTasks, &QAction::triggered, this, [this] {
        TDateTime from = 0, to = 0;
        WeekOf(Today(), from, to);
        SetListDates(from, to);
    });
    connect(mListMonthTasks, &QAction::triggered, this, [this] {
        TDateTime from = 0, to = 0;
        MonthOf(Today(), from, to);
        SetListDates(from, to);
    });
    connect(mListCustomDate, &QAction::triggered, this, [this] {
        // The period dialog works on copies, so a cancelled one leaves the filter's dates alone.
        TDateTime from = filter_.From, to = filter_.To;
        if (TppfrmIdoszak::Execute(from, to, this))
            SetListDates(from, to);
    });
    // These numbers are the ones TaskListFilter switches on; 0 falls to its default, which lets
    // each remaining task through.
    connect(aListAllTasks, &QAction::triggered, this, [this] { ListKind(0); });
    connect(aListMyTasks, &QAction::triggered, this, [this] { ListKind(1); });
    connect(aListHighPriorityTasks, &QAction::triggered, this, [this] { ListKind(2); });
    connect(aListPastTasks, &QAction::triggered, this, [this] { ListKind(4); });
    connect(mListAllProject, &QAction::triggered, this, [this] {
        // An empty set means no restriction, for projects as for users.
        filter_.Projects.clear();
        RefreshTaskList();
    });
    connect(mListCustomProject, &QAction::triggered, this, &TfrmPPMain::ListCustomProject);
    connect(mListAllUser, &QAction::triggered, this, [this] {
        filter_.Users.clear();
        RefreshTaskList();
    });
    connect(mListCurrentUser, &QAction::triggered, this, [this] {
        // Cleared first, so the filter ends up with this one user instead of adding to an earlier
        // choice.
        filter_.Users.clear();
        AddFilterUser(filter_, PrgIni().UserNumber);
        RefreshTaskList();
    });
    connect(mListCustomUser, &QAction::triggered, this, &TfrmPPMain::ListCustomUser);
    connect(mEventNoFilter, &QAction::triggered, this, [this] { ListEventFilter(0); });
    connect(mEventExists, &QAction::triggered, this, [this] { ListEventFilter(1); });
    connect(mEventless, &QAction::triggered, this, [this] { ListEventFilter(2); });
    connect(mListEvents, &QMenu::aboutToShow, this, [this] {
        mEventNoFilter->setChecked(filter_.EventFilter == 0);
        mEventExists->setChecked(filter_.EventFilter == 1);
        mEventless->setChecked(filter_.EventFilter == 2);
    });
    // A triggered checkable command flips its own mark, which need not match the filter: choosing
    // the same kind twice would clear it. The marks are therefore set from filter_ whenever the
    // menu opens.
    connect(mList, &QMenu::aboutToShow, this, [this] {
        aListAllTasks->setChecked(filter_.ListKind == 0);
        aListMyTasks->setChecked(filter_.ListKind == 1);
        aListHighPriorityTasks->setChecked(filter_.ListKind == 2);
        aListPastTasks->setChecked(filter_.ListKind == 4);
    });
    connect(aRefreshTaskList, &QAction::triggered, this, &TfrmPPMain::RefreshTaskList);
}

// Rebuilds the submenu from the history. The kept entries go into a second list that replaces
// RecentProjects after the loop, because changing the list while it is being walked would upset
// the iteration.
void TfrmPPMain::BuildReopenMenu()
{
    mReopen->clear();
    QStringList kept;
    for (const QString& entry : RecentProjects) {
        const int32_t id = entry.toInt();
        QString name;
        try {
            name = PPCom().ProjectName(id);
        } catch (const Exception&) {
            continue;  // a project that cannot be read leaves the history
        }
        kept << entry;
        QAction* item = mReopen->addAction(name);
        item->setData(id);
        connect(item, &QAction::triggered, this, [this, id] { OpenProject(id); });
    }
    RecentProjects = kept;
    mReopen->setEnabled(!mReopen->isEmpty());
}

void TfrmPPMain::FillWindowsMenu()
{
    // Clearing deletes the entries the menu owns. mBorvikaMan belongs to the main window, so it
    // survives and is added again at the end.
    mWindows->clear();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window == this || !window->isVisible() || window->windowTitle().isEmpty()
            || window->objectName() == QLatin1String("ManagerForm"))
            continue;
        QAction* item = mWindows->addAction(window->windowTitle());
        // A listed window may be closed before its entry is clicked. The guarded pointer then
        // turns null and the entry does nothing.
        QPointer<QWidget> target = window;
        connect(item, &QAction::triggered, this, [target] {
            if (target) {
                target->show();
                target->raise();
                target->activateWindow();
            }
        });
    }
    mWindows->addSeparator();
    mWindows->addAction(mBorvikaMan);
}

// --- The tree ----------------------------------------------------------------------

QStandardItem* TfrmPPMain::FocusedNode() const
{
    const QModelIndex index = Tree->currentIndex();
    // The node data sits on the item of column 0, so a click in another column is first led back
    // to it. Without a current index the result is null, which callers test.
    return index.isValid() ? Model->itemFromIndex(index.siblingAtColumn(0)) : nullptr;
}

// Moving the current index fires the tree's connection and so loads the pages. Focusing the node
// that is already current sends no signal, so callers that changed its data call ShowNode
// themselves.
void TfrmPPMain::FocusNode(QStandardItem* node)
{
    if (node == nullptr)
        return;
    Tree->setCurrentIndex(node->index());
    Tree->scrollTo(node->index());
}

// A project is a top-level item, so the climb ends at the item without a parent. A project node
// gives itself, null gives null.
QStandardItem* TfrmPPMain::ProjectNodeOf(QStandardItem* node) const
{
    while (node != nullptr && node->parent() != nullptr)
        node = node->parent();
    return node;
}

QStandardItem* TfrmPPMain::ListProjectNode(int32_t treeId) const
{
    for (int row = 0; row < Model->rowCount(); ++row)
        if (TPPCom::NodeData(Model->item(row)).TreeID == treeId)
            return Model->item(row);
    return nullptr;
}

QStandardItem* TfrmPPMain::OpenProject(int32_t id)
{
    // A project is in the tree at most once: opening it again only moves the focus, and the title
    // and history stay as they are.
    if (QStandardItem* open = ListProjectNode(id)) {
        FocusNode(open);
        return open;
    }
    // Adding a project moves the focus away from the task being edited, so editing ends first,
    // without saving.
    if (editMode_)
        SetEditMode(false);
    // Every project shares the one model: its root carries its own TreeID.
    Model->TreeID = id;
    QStandardItem* node = PPCom().AddProjectRoot(*Model, id);
    setWindowTitle(PPCom().ProjectName(id));
    // Templates stay out of the history. For projects PushRecentID adds the id, and the loop then
    // drops entries from the end until ten remain.
    if (!PPCom().ProjectIsTemplate(id)) {
        PushRecentID(RecentProjects, id);
        while (RecentProjects.size() > kRecentLimit)
            RecentProjects.removeLast();
    }
    Tree->expand(node->index());
    FocusNode(node);
    return node;
}

// Finds a task by number wherever it is: the record names its tree, the project is opened or
// focused, then the node is looked up beneath it. A task that cannot be read, is marked deleted or
// has no node ends in the same "not found" message.
void TfrmPPMain::GoToTask(int32_t id)
{
    int32_t treeId = -1;
    schema::PPNODE_Record task{};
    try {
        task = PPCom().ReadTask(id);
        treeId = task.TreeID;
    } catch (const Exception&) {
        throw EBorvikaException(TaskNotFound(id));
    }
    if (task.Deleted == 1)
        throw EBorvikaException(TaskNotFound(id));
    QStandardItem* project = OpenProject(treeId);
    Model->TreeID = treeId;
    QStandardItem* node = PPCom().FindTaskNode(*Model, id, project);
    if (node == nullptr) {
        // A task added since the project's levels were read (here or on
        // another workstation): the project is read again.
        project->removeRows(0, project->rowCount());
        // Removing the rows is not enough: the project is still marked as loaded, so the mark is
        // cleared before its children are loaded again.
        project->setData(false, TPPTaskModel::LoadedRole);
        PPCom().LoadChildNodes(*Model, project);
        Tree->expand(project->index());
        node = PPCom().FindTaskNode(*Model, id, project);
    }
    if (node == nullptr)
        throw EBorvikaException(TaskNotFound(id));
    // A node under a collapsed parent would get the focus but stay out of sight, so its ancestors
    // are opened first.
    for (QStandardItem* at = node->parent(); at != nullptr; at = at->parent())
        Tree->expand(at->index());
    FocusNode(node);
}

void TfrmPPMain::SearchTask(const QString& text)
{
    bool number = false;
    // Blanks around the number are accepted, so " 42 " finds task 42, while empty text or "42a"
    // ends in the format message.
    const int id = text.trimmed().toInt(&number);
    if (!number)
        throw EBorvikaException(Tr(QStringLiteral("rsInavliDNumFormat=Érvénytelen szám formátum (106)")));
    GoToTask(id);
}

bool TfrmPPMain::CanDrop(QStandardItem* source, QStandardItem* target) const
{
    if (source == nullptr || target == nullptr || editMode_)
        return false;
    if (source->parent() == nullptr || target->parent() == nullptr)
        return false;  // projects are never moved, nor anything onto them
    if (TPPCom::IsSameOrAncestorNode(target, source))
        return false;  // onto itself or a descendant
    // A move stays inside one project: DropTask passes a single tree number for both source and
    // new parent.
    return ProjectNodeOf(source) == ProjectNodeOf(target);
}

// Mode 0 puts the task before the target, 1 makes it the target's last child, 2 puts it after the
// target. CanDrop is tested here again, so the function does not rely on the caller having asked.
bool TfrmPPMain::DropTask(QStandardItem* source, QStandardItem* target, int mode)
{
    if (!CanDrop(source, target) || mode < 0 || mode > 2)
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor restores the cursor on each way out, including an exception from the data
    // layer.
    struct TRestore {
        ~TRestore() { QApplication::restoreOverrideCursor(); }
    } restore;
    QStandardItem* oldParent = source->parent();
    QStandardItem* newParent = mode == 1 ? target : target->parent();
    Model->TreeID = TPPCom::NodeData(ProjectNodeOf(source)).TreeID;
    // The target's children are read before the insert. Otherwise rowCount() would miss stored
    // children, and the moved task would be numbered as if it were the first.
    if (mode == 1)
        PPCom().LoadChildNodes(*Model, target);
    const int32_t treeId = Model->TreeID;
    const int32_t id = TPPCom::NodeData(source).NodeID;
    const int32_t parentId = TPPCom::NodeData(newParent).NodeID;
    // The row is taken out before the place is computed, so target->row() already allows for the
    // gap. With A, B, C in rows 0 to 2, dropping A after C finds C in row 1, gives place 2 and
    // yields B, C, A. Computed earlier, the place would be 3, past the end.
    QList<QStandardItem*> row = oldParent->takeRow(source->row());
    int place = mode == 1 ? newParent->rowCount() : target->row() + (mode == 2 ? 1 : 0);
    newParent->insertRow(place, row);
    PPCom().MoveTask(treeId, id, parentId);
    // The old parent closes its gap and the new one makes room; within one parent a single pass
    // does both.
    RenumberChildren(oldParent);
    if (newParent != oldParent)
        RenumberChildren(newParent);
    FocusNode(row[0]);
    return true;
}

void TfrmPPMain::RenumberChildren(QStandardItem* parent)
{
    if (parent == nullptr)
        return;
    // Opens a transaction of its own only when none is running, so the function can also work
    // inside a caller's. The positions of all children are committed together.
    TRecordTransaction transaction(!InTransaction());
    if (!transaction.Started())
        throw ETranException(Tr(QStringLiteral("rsNoTransaction=Nincs futó tranzakció")));
    for (int row = 0; row < parent->rowCount(); ++row) {
        // Positions become the row numbers, 0 for the first child. The node's copy is updated with
        // the file, since later code reads the data from the node.
        QStandardItem* child = parent->child(row);
        TPPNodeData data = TPPCom::NodeData(child);
        PPCom().SetTaskOrder(data.NodeID, row);
        data.Position = row;
        child->setData(QVariant::fromValue(data), TPPTaskModel::NodeDataRole);
    }
    transaction.Commit();
}

void TfrmPPMain::MoveSibling(int step)
{
    QStandardItem* node = FocusedNode();
    if (node == nullptr || node->parent() == nullptr)
        return;
    QStandardItem* parent = node->parent();
    const int to = node->row() + step;
    // The first task cannot go up nor the last one down: row 0 with step -1 gives -1, and the last
    // row with step 1 gives rowCount(). Both return before anything is taken out.
    if (to < 0 || to >= parent->rowCount())
        return;
    QList<QStandardItem*> row = parent->takeRow(node->row());
    parent->insertRow(to, row);
    RenumberChildren(parent);
    FocusNode(row[0]);
}

void TfrmPPMain::SetTaskFlag(int32_t markerId)
{
    QStandardItem* node = FocusedNode();
    TPPNodeData data = TPPCom::NodeData(node);
    if (node == nullptr || node->parent() == nullptr || data.NodeID <= 0)
        return;
    PPCom().SetTaskMarker(data.NodeID, markerId);
    data.MarkerID = markerId;
    data.MarkerImage = PPCom().MarkerImageIndex(markerId);
    node->setData(QVariant::fromValue(data), TPPTaskModel::NodeDataRole);
    // shown_ follows this window's own marker change. SaveTask compares whole records, so without
    // it the new marker would look like a change by another user.
    if (shownId_ == data.NodeID)
        shown_.MarkerID = markerId;
}

// --- The pages -------------------------------------------------------------------

void TfrmPPMain::ClearTaskPages()
{
    // The previous value is kept because ShowNode calls this function while already filling.
    // Setting plain false at the end would let the signals of the remaining fill through as user
    // input.
    const bool filling = std::exchange(filling_, true);
    ShowPage(Pages, tsForm, false);
    CondModel->removeRows(0, CondModel->rowCount());
    MsgModel->clear();
    Pages->setCurrentIndex(0);
    edName->SetText(QString());
    edUser->SetText(QString());
    cbState->setChecked(false);
    cbPriority->setCurrentIndex(1);
    for (TSuperIO* io : {edStart, edEnd, edClosed})
        ShowDay(io, 0);
    Notes->clear();
    Memo->clear();
    data_ = TPPNodeData{};
    shownId_ = -1;
    // No form is shown now, which also stops CheckRequiredFields and SaveTask from working on form
    // fields.
    formId_ = -1;
    filling_ = filling;
}

// Loads the pages for a task, a project or nothing. A task is read from the file, not from the
// tree's copy, so changes made on other workstations show up here. data_, shown_ and shownMemo_
// are set together and belong to the same task until the next call.
void TfrmPPMain::ShowNode(QStandardItem* node)
{
    setUpdatesEnabled(false);
    // Restores painting and the earlier filling_ on each way out. A failed read would otherwise
    // leave the window frozen and deaf to changes in its fields.
    struct TUnlock {
        QWidget* window;
        bool& filling;
        bool was;
        ~TUnlock()
        {
            filling = was;
            window->setUpdatesEnabled(true);
        }
    } unlock{this, filling_, filling_};
    filling_ = true;
    // Hiding tabs can move QTabWidget to another page, so the user's page is noted first. It is
    // selected again at the end if the new node still has it.
    QWidget* active = Pages->currentWidget();
    const TPPNodeData data = TPPCom::NodeData(node);
    // A task has a parent and a real number. An item below a project whose NodeID is -1 counts as
    // neither task nor project and empties the pages.
    const bool task = node != nullptr && node->parent() != nullptr && data.NodeID != -1;
    const bool project = node != nullptr && node->parent() == nullptr;
    for (QWidget* page : {tsGeneral, tsDescription, tsConditions, tsNotify})
        ShowPage(Pages, page, task);
    ShowPage(Pages, tsProject, project);
    if (task) {
        const schema::PPNODE_Record record = PPCom().ReadTask(data.NodeID);
        PPCom().ReadNodeData(record, data_);
        // The untouched record is kept for the comparison in SaveTask, while data_ takes the
        // changes during editing.
        shown_ = record;
        shownId_ = record.NodeID;
        edName->SetText(data_.Caption);
        edUser->SetText(UsersNames().GetLongName(data_.UserID));
        // The field shows a name only, so the user's id travels with it as a property;
        // UserDropDown changes it, StateBoxClicked and SaveTask read it.
        edUser->setProperty("UserID", data_.UserID);
        cbState->setChecked(data_.State == 2);
        ShowDay(edStart, data_.StartDate);
        ShowDay(edEnd, data_.EndDate);
        ShowDay(edClosed, data_.ClosedDate);
        // A stored priority outside the three choices is shown as the nearest: 7 selects index 2,
        // -1 selects 0.
        cbPriority->setCurrentIndex(std::clamp(data_.Priority, 0, 2));
        cbAutoClose->setChecked(data_.AutoClose);
        cbLogical->setChecked(data_.LogicalGroup != 0);
        PPCom().ShowNotes(data_.NodeID, *Notes, false);
        QStringList lines;
        PPCom().ReadMemo(data_.MemoID, lines, true);
        // Joined the same way as in SaveTask, since the two texts are compared character by
        // character.
        shownMemo_ = lines.join(u'\n');
        tcDescription->setCurrentIndex(0);
        Memo->setPlainText(shownMemo_);
        LoadConditions(data_.NodeID);
        PPCom().ShowSubscriptions(data_.NodeID, *MsgModel);
        LoadTaskForm(data_.NodeID, data_.FormID);
        // Keep the tree's copy as the file has it.
        node->setData(QVariant::fromValue(data_), TPPTaskModel::NodeDataRole);
        if (node->text() != data_.Caption)
            node->setText(data_.Caption);
        node->setCheckState(TPPCom::StateToCheckState(data_.State));
    } else if (project) {
        ClearTaskPages();
        ShowProjectSheet(data.TreeID);
        LoadProjectForm(data.TreeID);
    } else {
        ClearTaskPages();
    }
    // The KOVA part gets the node too, or null when neither a task nor a project is shown.
    ShowKovaNode(task || project ? node : nullptr);
    if (Pages->isTabVisible(Pages->indexOf(active)))
        Pages->setCurrentWidget(active);
    else if (project)
        Pages->setCurrentWidget(tsProject);
    else
        Pages->setCurrentWidget(tsGeneral);
}

// Builds one top row per group with its tasks beneath. UserRole holds the group number on a top
// row and the required task's id on a child, so readers must know the level; FocusedConditionGroup
// climbs to the top first.
void TfrmPPMain::LoadConditions(int32_t id)
{
    CondModel->removeRows(0, CondModel->rowCount());
    for (const int32_t group : PPCom().ListConditionGroups(id)) {
        auto* groupItem = new QStandardItem(QString::number(group));
        groupItem->setData(group, Qt::UserRole);
        for (const TCondData& member : PPCom().ListConditions(id, group)) {
            auto* name = new QStandardItem(member.Caption);
            name->setData(member.RequiredID, Qt::UserRole);
            // The box is visible because its check state is set, but not checkable: it shows the
            // required task's state and cannot be ticked here.
            name->setCheckable(false);
            name->setData(TPPCom::StateToCheckState(member.State), Qt::CheckStateRole);
            groupItem->appendRow({name, new QStandardItem(member.ParentPath), new QStandardItem(member.EndText),
                                  new QStandardItem(member.UserName)});
        }
        CondModel->appendRow(groupItem);
    }
    CondTree->expandAll();
    if (CondModel->rowCount() > 0)
        CondTree->setCurrentIndex(CondModel->index(0, 0));
}

// Replaces the form page's contents. Old controls are deleted at once, before the new ones are
// made, so none remain to be found by the loops over the direct children. Any formId from 0 up is
// a form; a negative one leaves the page empty and hidden.
void TfrmPPMain::LoadTaskForm(int32_t id, int32_t formId)
{
    formId_ = formId;
    QWidget* content = sbForm->widget();
    for (QWidget* child : content->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        delete child;
    if (formId >= 0) {
        PPCom().Forms().LoadFormControls(formId, *sbForm);
        PPCom().Forms().LoadFieldValues(id, *sbForm->widget());
        lbFormName->setText(PPCom().Forms().FormName(formId));
        for (QWidget* control : sbForm->widget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            // The form may be exchanged in the middle of an edit, as SetForm does, so the new
            // controls take the current mode instead of waiting for the next SetEditMode.
            control->setEnabled(editMode_);
            if (auto* io = qobject_cast<TSuperIO*>(control)) {
                io->OnDropDownClick = [this, io](TCustomSuperIO*) {
                    FieldDropDown(io);
                    return true;
                };
                // Leaving a field refreshes the looked-up text beside its code and notes a field
                // change, whether or not the value differs.
                io->OnExit = [this, io](TCustomSuperIO*) {
                    if (const TFieldTag* tag = FieldTagOf(io))
                        PPCom().Forms().ShowFieldLookupText(*io, tag->Kind);
                    AddChangeFlag(evField);
                    return true;
                };
            } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
                connect(button, &QAbstractButton::clicked, this, [this, button] {
                    if (const TFieldTag* tag = FieldTagOf(button))
                        FormButtonAction(std::clamp(tag->ButtonType, -1, 2));
                });
            }
        }
    } else {
        lbFormName->clear();
    }
    ShowPage(Pages, tsForm, formId >= 0);
}

void TfrmPPMain::LoadProjectForm(int32_t treeId)
{
    schema::PPTREE_Record tree{};
    PPCom().Tables().FindPptree(treeId, &tree);
    // Empties the page and sets formId_ to -1. The project's form is then shown without counting
    // as a task's form, so the clear and remove commands and the required-field check leave it
    // alone.
    LoadTaskForm(-1, -1);
    if (tree.FormID < 0)
        return;
    PPCom().Forms().LoadFormControls(tree.FormID, *sbForm);
    lbFormName->setText(PPCom().Forms().FormName(tree.FormID));
    // The values are for viewing here, so the controls are switched off whatever the mode.
    for (QWidget* control : sbForm->widget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        control->setEnabled(false);
    PPCom().Forms().ShowProjectForm(treeId, *sbForm->widget());
    ShowPage(Pages, tsForm, true);
}

void TfrmPPMain::ShowProjectSheet(int32_t treeId)
{
    schema::PPTREE_Record tree{};
    PPCom().Tables().FindPptree(treeId, &tree);
    edProjName->SetText(FixedFieldText(tree.Name));
    edProjUser->SetText(UsersNames().GetLongName(tree.RespID));
    edProjState->SetText(StateText(tree.State));
    // The pointer is fetched only when KovaOn() has confirmed the service, and is used only under
    // the same flag. With KOVA off, or an area of 0 or less, both fields are emptied.
    const bool area = KovaOn() && tree.KovaArea > 0;
    kova::TKovaDM* kova = area ? &kova::KovaCom()->KovaDM() : nullptr;
    edKovaArea->SetText(area ? kova->GetAreaName(tree.KovaArea) : QString());
    edKovaProject->SetText(area ? kova->GetProjectName(kova->GetAreaProjectID(tree.KovaArea)) : QString());
    lnkModify->setVisible(true);
}

void TfrmPPMain::UpdateStatusBar()
{
    QStandardItem* node = FocusedNode();
    if (node == nullptr) {
        for (int i = 0; i < 3; ++i)
            StatusPanels[size_t(i)]->clear();
        setWindowTitle(Tr(QStringLiteral("rsNoProject=Feladatkezelő - Nincs projekt")));
        return;
    }
    // Name, kind and window title come from the project at the top, even with a task focused. The
    // third panel differs: a project shows its tree number, a task its own number.
    const TPPNodeData project = TPPCom::NodeData(ProjectNodeOf(node));
    StatusPanels[0]->setText(project.Caption);
    StatusPanels[1]->setText(project.State == 1 ? QStringLiteral("Sablon") : QStringLiteral("Projekt"));
    StatusPanels[2]->setText(node->parent() == nullptr
                                 ? QStringLiteral("%1: #%2").arg(Tr(QStringLiteral("rsProject=Projekt"))).arg(project.TreeID)
                                 : QStringLiteral("%1: #%2")
                                       .arg(Tr(QStringLiteral("rsAzonosito=Azonosító")))
                                       .arg(TPPCom::NodeData(node).NodeID));
    setWindowTitle(project.Caption);
}

// Recomputes the commands from scratch, so it can be called after any change without knowing what
// changed. A missing node yields default data, and "any" and "task" keep those values from
// enabling tree commands. The edit mode splits the commands: page changes need it, commands that
// move the focus or alter the tree need it off.
void TfrmPPMain::UpdateActions()
{
    QStandardItem* node = FocusedNode();
    const bool any = node != nullptr;
    const bool task = any && node->parent() != nullptr;
    const TPPNodeData data = TPPCom::NodeData(node);
    const TPPNodeData project = TPPCom::NodeData(ProjectNodeOf(node));
    const bool closed = task && data.State == 2;
    const bool isTemplate = any && project.State == 1;
    aSaveAsTemplate->setEnabled(any && !isTemplate);
    for (QAction* action : {aModifyProject, aCloseProject, aCloseAll, aProjectModifyClose})
        action->setEnabled(any && !editMode_);
    aSaveAsProject->setEnabled(any && !task && isTemplate);
    aSetProjectForm->setEnabled(any && !task && !editMode_);
    aSetAssign->setEnabled(any);
    // "closed" is true for tasks only, so a project node always passes this part. Nothing new goes
    // under a finished task.
    aNewTask->setEnabled(any && !editMode_ && !closed);
    aInsertTemplate->setEnabled(any && !editMode_ && !closed);
    aDelTask->setEnabled(task && !editMode_);
    aModifyTask->setEnabled(task && !editMode_);
    aSaveTask->setEnabled(editMode_);
    aCancelTask->setEnabled(editMode_);
    aExit->setEnabled(!editMode_);
    // The quick completion is offered to the responsible user alone, on an open task that is no
    // part of a template. StateBoxClicked tests the user again.
    aDone->setEnabled(task && !editMode_ && !closed && !isTemplate && data.UserID == PrgIni().UserNumber);
    aNewNote->setEnabled(editMode_);
    aSetDate->setEnabled(editMode_);
    aSetForm->setEnabled(editMode_ && task);
    aClearForm->setEnabled(editMode_ && formId_ >= 0);
    aRemoveForm->setEnabled(editMode_ && formId_ >= 0);
    aNewMsg->setEnabled(editMode_);
    aModifyMsg->setEnabled(editMode_ && MsgTree->currentIndex().isValid());
    aDelMsg->setEnabled(editMode_ && MsgTree->currentIndex().isValid());
    const bool condition = editMode_ && task && !closed;
    aNewCond->setEnabled(condition);
    aModifyCond->setEnabled(condition && CondTree->currentIndex().isValid());
    aDelCond->setEnabled(condition && CondTree->currentIndex().isValid());
    // Jumping to a required task moves the tree's focus, which would replace the pages being
    // edited, so it is offered outside editing. A parent index marks a task row as opposed to a
    // group row.
    aGoNode->setEnabled(!editMode_ && CondTree->currentIndex().parent().isValid());
    aUpOne->setEnabled(task && !editMode_ && node->row() > 0);
    // "task" stands first, so node and node->parent() are known to exist when they are used.
    aDownOne->setEnabled(task && !editMode_ && node->row() + 1 < node->parent()->rowCount());
    mFlags->setEnabled(task);
    const bool rowSelected = !LV->isHidden() && LV->currentIndex().isValid();
    aTaskExec->setEnabled(rowSelected && !editMode_);
    aTaskModify->setEnabled(rowSelected && !editMode_);
    UpdateOfferActions(any && !isTemplate, task, data.NodeID);
    UpdateKovaActions();
}

// --- Editing -----------------------------------------------------------------------

void TfrmPPMain::SetEditMode(bool on)
{
    // Cleared on entering and on leaving, so flags never pass from one edit to the next. SaveTask
    // therefore takes them before its caller switches the mode off.
    changeFlags_ = 0;
    editMode_ = on;
    const bool task = data_.NodeID > 0 && FocusedNode() != nullptr && FocusedNode()->parent() != nullptr;
    const bool closed = data_.State == 2;
    const bool isTemplate = TPPCom::NodeData(ProjectNodeOf(FocusedNode())).State == 1;
    edName->SetEditEnabled(on);
    edUser->SetEditEnabled(on);
    edUser->SetDropDownEnabled(true);
    edUser->setEnabled(on);
    cbPriority->setEnabled(on);
    // A start date can be typed only with StartMode 0, on an open task. For other modes it comes
    // from SetDate.
    edStart->setEnabled(on && task && data_.StartMode == 0 && !closed);
    edStart->SetEditEnabled(on && task && data_.StartMode == 0 && !closed);
    // A finished task keeps its box locked, and a template's tasks cannot be completed at all.
    cbState->setEnabled(on && !cbState->isChecked() && !isTemplate);
    cbLogical->setEnabled(on && task && !closed);
    cbAutoClose->setEnabled(on && !closed);
    Memo->setReadOnly(!on);
    // With tree and list locked, the focused node stays the one whose data is in data_, which
    // SaveTask relies on.
    Tree->setEnabled(!on);
    LV->setEnabled(!on);
    pBar->setVisible(on);
    for (QWidget* control : sbForm->widget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        control->setEnabled(on);
    if (on) {
        // Going back to the first tab runs its handler, which fills Memo with the current text.
        // Without it an accepted version left on display would be saved as the new description.
        if (tcDescription->currentIndex() != 0)
            tcDescription->setCurrentIndex(0);
        // Focus is moved only in a visible window, to the main input of the page in front.
        if (isVisible()) {
            QWidget* page = Pages->currentWidget();
            if (page == tsGeneral)
                edName->Activate();
            else if (page == tsDescription)
                Memo->setFocus();
            else if (page == tsConditions)
                CondTree->setFocus();
        }
    } else if (isVisible()) {
        Tree->setFocus();
    }
    UpdateActions();
}

void TfrmPPMain::CancelTask()
{
    if (!editMode_ || !PrfStd().ConfirmCancelEdit())
        return;
    // The mode goes off before the reload, because LoadTaskForm enables the form's controls by
    // editMode_. Reading the task again drops the typed values; notes, conditions and
    // notifications were stored when they were made and remain.
    SetEditMode(false);
    ShowNode(FocusedNode());
}

// Checks a click on the state box. On ticking, the conditions, the user and the confirmation are
// tested in this order, and each refusal clears the box before it returns or throws, so the box
// never shows a completion that was turned down.
void TfrmPPMain::StateBoxClicked()
{
    if (filling_ || data_.NodeID <= 0)
        return;
    if (cbState->isChecked()) {
        if (!PPCom().CanCompleteTask(data_.NodeID)) {
            cbState->setChecked(false);
            throw EBorvikaException(
                Tr(QStringLiteral("rsCannotCheckTask=A feladat (#%1) nem jelenthető készre, nem teljesültek az előírt "
                                  "feltételek"))
                    .arg(data_.NodeID));
        }
        // The user compared is the one now in the field, which may have been picked during this
        // edit and not yet saved.
        if (edUser->property("UserID").toInt() != PrgIni().UserNumber) {
            cbState->setChecked(false);
            throw EBorvikaException(Tr(QStringLiteral("rsCheckAssigned=A feladatot csak a felelős jelentheti készre")));
        }
        if (PPCom().NeedsChangeProcessing(data_.NodeID)
            && !PrfStd().Confirm(QStringLiteral(
                "rsSureToCloseTask=A feladat lezárása különböző eseményeket vonhat maga után \r(értesítések küldése, "
                "automatikus készrejelentés).\r\r\rBiztos, hogy le kívánja zárni a feladatot?"))) {
            cbState->setChecked(false);
            return;
        }
        AddChangeFlag(evClose);
        edClosed->SetAsDateTime(Today());
    } else if (shown_.State == 2) {
        cbState->setChecked(true);
        throw EBorvikaException(
            Tr(QStringLiteral("rsCannotUndoCheckTask=A feladat készrejelentése már megtörtént, nem vonható vissza")));
    }
}

void TfrmPPMain::StartChanged()
{
    if (!editMode_ || filling_)
        return;
    const TDateTime start = edStart->GetAsDateTime();
    // Dates are floating-point days, so they are compared with a margin of 1e-9 day, under a tenth
    // of a millisecond. Equal dates that went through the field do not set a flag.
    if (std::abs(start - data_.StartDate) > 1e-9) {
        AddChangeFlag(evStartDate);
        data_.StartDate = start;
    }
    // The duration stays and the end moves: a start on day 45000 with a duration of 5 ends on
    // 45005. If the end differs from the known one, the due date counts as changed too.
    const TDateTime end = start + data_.Duration;
    if (std::abs(end - data_.EndDate) > 1e-9) {
        AddChangeFlag(evDueDate);
        data_.EndDate = end;
    }
    edEnd->SetAsDateTime(end);
}

void TfrmPPMain::UserDropDown()
{
    if (!editMode_)
        return;
    const int32_t current = PrgIni().UserNumber;
    const int32_t responsible = edUser->property("UserID").toInt();
    // Someone else's task can be passed on by user 0 or by the project's responsible user. A task
    // without a user, or one's own, skips the check.
    if (responsible > 0 && current != 0 && responsible != current) {
        schema::PPTREE_Record tree{};
        PPCom().Tables().FindPptree(data_.TreeID, &tree);
        if (tree.RespID != current)
            throw EBorvikaException(Tr(QStringLiteral("rsCannotChangeUser=Nincs joga megváltoztatni a feladat felelősét")));
    }
    int32_t id = responsible;
    QString logon, longName;
    // The picker gets a copy of the id; a cancel or an id not above 0 leaves field and property
    // alone. Name and property are set together, as SaveTask stores the property and not the text.
    if (SelectUserOrGroup(id, &logon, &longName) && id > 0) {
        edUser->SetText(longName);
        edUser->setProperty("UserID", id);
    }
}

void TfrmPPMain::CheckRequiredFields()
{
    if (formId_ < 0)
        return;
    for (QWidget* control : sbForm->widget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        auto* io = qobject_cast<TSuperIO*>(control);
        const TFieldTag* tag = FieldTagOf(control);
        // The first empty required field stops the save with its caption in the message. It runs
        // before the transaction opens, so nothing has been written by then.
        if (io != nullptr && tag != nullptr && tag->Required != 0 && TPPForms::IsFieldEmpty(tag->Kind, *io))
            throw EBorvikaException(
                Tr(QStringLiteral("rsRequiredField=A(z) \"%1\" mező kötelezően kitöltendő mező. A mentés nem "
                                  "végezhető el"))
                    .arg(TPPForms::GetFieldControlCaption(*io)));
    }
}

// Stores the page in one transaction and afterwards brings tree, notifications and list up to
// date. Any exception before the commit leaves data_ and the tree node unchanged, so the user can
// correct the input and save again.
void TfrmPPMain::SaveTask(QStandardItem* node)
{
    if (node == nullptr || data_.NodeID <= 0)
        return;
    CheckRequiredFields();
    const int32_t id = data_.NodeID;
    bool closedNow = false;
    {
        TRecordTransaction transaction(!InTransaction());
        if (!transaction.Started())
            throw ETranException(Tr(QStringLiteral("rsNoTransaction=Nincs futó tranzakció")));
        // Read through the writing handle: the store stays locked until the
        // commit, so what is compared is what gets written over.
        TTopFile& file = *PPCom().Tables().Ppnode();
        schema::PPNODE_Record stored{};
        int32_t key = id;
        file.DataLen = sizeof stored;
        if (!file.btrv(engine::op::kGetEqual, &stored, 0, &key))
            throw EBorvikaException(TaskNotFound(id));
        QStringList storedMemo;
        PPCom().ReadMemo(stored.MemoID, storedMemo, true);
        // Another user's change since the task was shown stops the save instead of being
        // overwritten. The record is compared byte by byte, the memo as text. Changes this window
        // stores during the edit, such as a new form, must therefore be copied into shown_ too.
        if (std::memcmp(&stored, &shown_, sizeof stored) != 0 || storedMemo.join(u'\n') != shownMemo_)
            throw EBorvikaException(Tr(QStringLiteral("rsTaskChanged=A feladatot időközben más módosította")));
        // The new values are gathered in a copy; data_ takes them over only after the commit.
        TPPNodeData data = data_;
        data.Caption = edName->Text().trimmed();
        data.State = cbState->isChecked() ? 2 : 0;
        data.StartDate = edStart->GetAsDateTime();
        data.ClosedDate = data.State == 2 ? edClosed->GetAsDateTime() : 0;
        data.Priority = std::clamp(cbPriority->currentIndex(), 0, 2);
        data.UserID = edUser->property("UserID").toInt();
        data.AutoClose = cbAutoClose->isChecked();
        data.LogicalGroup = cbLogical->isChecked() ? 1 : 0;
        // True only for the step from open to finished. Saving a task that was already finished
        // must not run the completion work again.
        closedNow = data.State == 2 && stored.State != 2;
        PPCom().UpdateTask(data, Memo->toPlainText().split(u'\n'));
        if (formId_ >= 0)
            PPCom().Forms().SaveFieldValues(id, formId_, *sbForm->widget());
        // An open task is scheduled by its planned duration, a newly finished one by its real end:
        // started on day 100 with a duration of 10 it ends on 110, closed on day 103 it ends on
        // 103. A task finished earlier is not rescheduled.
        if (data.State != 2) {
            PPCom().Reschedule(id, data.StartDate, data.StartDate + data.Duration);
        } else if (closedNow) {
            PPCom().Reschedule(id, data.StartDate, data.ClosedDate);
            PPCom().AutoCompleteParent(id);
        }
        // Comes after the rescheduling and still inside the transaction, so the total is formed
        // from the new dates and committed with them.
        RollUpDurations(id);
        transaction.Commit();
        data_ = data;
    }
    node->setCheckState(TPPCom::StateToCheckState(data_.State));
    // Completing a task may complete its parents in the file, so their nodes are read again.
    if (closedNow)
        ReloadAncestors(node);
    // The flags are taken and cleared in one step, and notices go out only after the commit, so
    // none is sent for a save that failed.
    const int32_t changes = std::exchange(changeFlags_, 0);
    PPCom().NotifyChanges(id, changes);
    RefreshTaskListEntry(id);
}

void TfrmPPMain::ReloadAncestors(QStandardItem* node)
{
    // Starts with the node itself and stops below the project, whose data comes from another
    // record.
    for (QStandardItem* at = node; at != nullptr && at->parent() != nullptr; at = at->parent()) {
        TPPNodeData data;
        PPCom().LoadNodeData(data, TPPCom::NodeData(at).NodeID);
        at->setData(QVariant::fromValue(data), TPPTaskModel::NodeDataRole);
        at->setText(data.Caption);
        at->setCheckState(TPPCom::StateToCheckState(data.State));
    }
}

void TfrmPPMain::RollUpDurations(int32_t id)
{
    const int32_t root = PPCom().RootTask(id);
    if (root <= 0)
        return;
    const schema::PPNODE_Record top = PPCom().ReadTask(root);
    // The sum is kept only when the top task of the branch is a logical group. Its duration is
    // computed from the whole subtree, not adjusted by a difference, so repeated calls give the
    // same result.
    if (top.LogGroup == 0)
        return;
    TMemTable table;
    PPCom().LoadSubtree(root, table);
    PPCom().SetTaskDuration(root, PPCom().SumDurations(root, table));
}

void TfrmPPMain::NewNote()
{
    if (!editMode_ || data_.NodeID <= 0)
        return;
    QString text;
    if (!TfrmNote::Execute(text, QString(), this))
        return;
    // The note is stored at once, not with the task, so it stays even when the edit is cancelled.
    // The flag only makes the later save report it.
    PPCom().AddNote(data_.NodeID, text);
    PPCom().ShowNotes(data_.NodeID, *Notes, false);
    AddChangeFlag(evNewNote);
}

void TfrmPPMain::SetDate()
{
    if (!editMode_ || data_.NodeID <= 0)
        return;
    // The logical group box may have been changed in this edit, and the dialog needs its present
    // state to know whether the duration is calculated.
    data_.LogicalGroup = cbLogical->isChecked() ? 1 : 0;
    TTaskDateValues values;
    values.DateKind = data_.StartMode;
    values.StartDate = edStart->GetAsDateTime();
    values.BaseTask = data_.PredecessorID;
    values.EstimatedDays = data_.Duration;
    values.Shift = data_.Lag;
    values.CalculatedDuration = data_.LogicalGroup != 0;
    values.WorkDay = data_.WorkDaysOnly;
    if (!EditTaskDate(data_.TreeID, data_.NodeID, values, data_.State == 2, this))
        return;
    data_.StartMode = values.DateKind;
    data_.PredecessorID = values.BaseTask;
    data_.Lag = values.Shift;
    data_.Duration = values.EstimatedDays;
    data_.WorkDaysOnly = values.WorkDay;
    // The old dates are still in the fields here, so both comparisons must come before the fields
    // are overwritten; afterwards no change would be found.
    if (std::abs(edStart->GetAsDateTime() - values.StartDate) > 1e-9)
        AddChangeFlag(evStartDate);
    edStart->SetAsDateTime(values.StartDate);
    const TDateTime end = values.StartDate + values.EstimatedDays;
    if (std::abs(edEnd->GetAsDateTime() - end) > 1e-9)
        AddChangeFlag(evDueDate);
    edEnd->SetAsDateTime(end);
    data_.StartDate = values.StartDate;
    data_.EndDate = end;
    // The start can be typed only if the dialog left mode 0, the rule SetEditMode applies as well.
    edStart->SetEditEnabled(data_.StartMode == 0 && data_.State != 2);
}

int32_t TfrmPPMain::FocusedConditionGroup() const
{
    QModelIndex index = CondTree->currentIndex().siblingAtColumn(0);
    // From a task row the climb ends at its group. With nothing selected the result is -1, which
    // the callers treat as no group.
    while (index.parent().isValid())
        index = index.parent();
    return index.isValid() ? index.data(Qt::UserRole).toInt() : -1;
}

void TfrmPPMain::NewCondition()
{
    if (!editMode_ || data_.NodeID <= 0 || data_.State == 2)
        return;
    TfrmCond dialog(this);
    if (!dialog.EditConditions(data_.TreeID, data_.NodeID))
        return;
    std::vector<int32_t> required;
    for (const TCondData& entry : dialog.GetCheckedTasks())
        required.push_back(entry.RequiredID);
    // Nothing ticked means no new group, so the function ends quietly. ModifyCondition throws in
    // the same case, since it would otherwise replace a group with an empty one.
    if (required.empty())
        return;
    PPCom().AddConditionGroup(data_.NodeID, required);
    LoadConditions(data_.NodeID);
    AddChangeFlag(evConditions);
}

void TfrmPPMain::ModifyCondition()
{
    const int32_t group = FocusedConditionGroup();
    if (!editMode_ || group < 0 || data_.State == 2)
        return;
    TfrmCond dialog(this);
    if (!dialog.EditConditionGroup(data_.TreeID, PPCom().ListConditions(data_.NodeID, group), data_.NodeID))
        return;
    std::vector<int32_t> required;
    for (const TCondData& entry : dialog.GetCheckedTasks())
        required.push_back(entry.RequiredID);
    if (required.empty())
        throw EBorvikaException(Tr(QStringLiteral("rsNotSelectedItem=Nincs kiválasztott elem")));
    // The group keeps its number and gets the ticked tasks in place of its former ones. The change
    // is stored at once, and the tree is built again from the file.
    PPCom().ReplaceConditionGroup(data_.NodeID, group, required);
    LoadConditions(data_.NodeID);
    AddChangeFlag(evConditions);
}

void TfrmPPMain::SetProjectForm()
{
    QStandardItem* project = ProjectNodeOf(FocusedNode());
    if (project == nullptr || editMode_)
        return;
    ShowProjectFormEditor(TPPCom::NodeData(project).TreeID, this);
    // The project's form may have changed in the editor, so the focused node is shown again.
    ShowNode(FocusedNode());
}

void TfrmPPMain::SetAssign()
{
    QStandardItem* project = ProjectNodeOf(FocusedNode());
    if (project == nullptr || !AssignResponsible(TPPCom::NodeData(project).TreeID, this))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct TRestore {
        ~TRestore() { QApplication::restoreOverrideCursor(); }
    } restore;
    // The assignment can affect the task on display, so it is read again from the file; this also
    // renews shown_ for a later comparison.
    ShowNode(FocusedNode());
}

void TfrmPPMain::DeleteCondition()
{
    const int32_t group = FocusedConditionGroup();
    if (!editMode_ || group < 0 || data_.State == 2)
        return;
    if (!PrfStd().ConfirmText(QStringLiteral("Biztos, hogy törölni akarja a(z) %1. feltételcsoportot?").arg(group)))
        return;
    PPCom().DeleteConditionGroup(data_.NodeID, group);
    LoadConditions(data_.NodeID);
    AddChangeFlag(evConditions);
}

void TfrmPPMain::SetForm()
{
    if (!editMode_ || data_.NodeID <= 0)
        return;
    // Field values belong to a form, so changing the form means losing them. The question is asked
    // only when there are some.
    const bool stored = !PPCom().Forms().HasNoFieldValues(data_.NodeID);
    if (stored
        && !PrfStd().ConfirmText(QStringLiteral("A jelenlegi űrlapon már vannak rögzített adatok. Amennyiben "
                                                "folytatja,\rezek az adatok törlése kerülnek")))
        return;
    int32_t chosen = -1;
    if (!TfrmOpenForm::Execute(chosen, this))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct TRestore {
        ~TRestore() { QApplication::restoreOverrideCursor(); }
    } restore;
    // The values are deleted only after a form was chosen: cancelling the selection keeps both
    // form and data. From here on the change is stored directly and does not wait for the task to
    // be saved.
    if (stored)
        PPCom().Forms().DeleteFieldValues(data_.NodeID);
    PPCom().SetTaskForm(data_.NodeID, chosen);
    // The page's own change: the save compares the rest.
    shown_.FormID = chosen;
    data_.FormID = chosen;
    LoadTaskForm(data_.NodeID, data_.FormID);
    UpdateActions();
}

void TfrmPPMain::ClearForm()
{
    if (!editMode_ || formId_ < 0)
        return;
    // Only the controls are emptied; the stored values change when the task is saved, so a cancel
    // brings them back. Controls without a tag are no form fields and are left alone.
    for (TSuperIO* io : sbForm->widget()->findChildren<TSuperIO*>(QString(), Qt::FindDirectChildrenOnly)) {
        const TFieldTag* tag = FieldTagOf(io);
        if (tag == nullptr)
            continue;
        // A list field goes back to its first entry, if it has one, instead of to an empty text.
        if (tag->Kind == fkList && io->PopupList() && io->PopupList()->count() > 0)
            io->SetItemIndex(0);
        else
            io->SetText(QString());
    }
    AddChangeFlag(evField);
}

void TfrmPPMain::RemoveForm()
{
    if (!editMode_ || formId_ < 0 || data_.NodeID <= 0)
        return;
    // Values and form are removed in the file at once. shown_.FormID is set along with them, or
    // the next save would take the missing form for another user's change.
    PPCom().Forms().DeleteFieldValues(data_.NodeID);
    PPCom().SetTaskForm(data_.NodeID, -1);
    shown_.FormID = -1;
    data_.FormID = -1;
    LoadTaskForm(data_.NodeID, -1);
    UpdateActions();
}

void TfrmPPMain::FieldDropDown(TSuperIO* field)
{
    const TFieldTag* tag = FieldTagOf(field);
    if (editMode_ && tag != nullptr && tag->Kind == fkDocument) {
        DocumentDropDown(field);
        return;
    }
    // The range test relies on the order of the kinds: those from fkArticle to fkMovement have a
    // pick list. Documents were handled above.
    if (!editMode_ || tag == nullptr || tag->Kind < fkArticle || tag->Kind > fkMovement)
        return;
    const int32_t kind = tag->Kind;
    // A reference into the table, so that the list created below is stored there. Each kind gets
    // one list on first use and keeps it for the fields that follow.
    TCustomSegedLista*& list = pickLists_[kind];
    if (list == nullptr) {
        switch (kind) {
        case fkArticle: list = new TCikkSegedLista(this); break;
        case fkPartner: list = new TUgyfelSegedLista(this); break;
        case fkAccount: list = new TSzamlaSegedLista(this); break;
        case fkJob: list = new TMuszamSegedLista(this); break;
        case fkVoucher: list = new TBizfejSegedLista(this); break;
        default: list = new TMozgasSegedLista(this); break;
        }
        // Set once when the list is made, so it must not capture a field. The field comes from
        // pickField_, which is set before each Execute.
        list->OnExecuted = [this, kind](TLstd* sender) { FieldChosen(kind, sender); };
    }
    pickField_ = field;
    list->Execute(this);
}

void TfrmPPMain::DocumentDropDown(TSuperIO* field)
{
    const QStringList items = field->Items();
    // A document field keeps the document's id as its only item, while its text shows the name.
    // Without an item the id is -1 and the name is taken from the text.
    int32_t id = items.isEmpty() ? -1 : items.first().toInt();
    // The button does two things: with text it opens the document and returns, without text it
    // lets the user choose one. To choose another document the field must be emptied first.
    if (!field->Text().trimmed().isEmpty()) {
        const QString name = id >= 0 ? PPCom().Forms().DocumentText(id) : field->Text().trimmed();
        const QString file = processes::ItemStorePath(name);
        if (name.isEmpty() || !QFileInfo::exists(file))
            throw EBorvikaException(
                Tr(QStringLiteral("rsFileNotFound=Nem található állomány (%s)")).replace(QStringLiteral("%s"), name));
        if (file.endsWith(QStringLiteral(".ddm"), Qt::CaseInsensitive))
            processes::ShowStoreWindow(this, file);
        else
            PrfStd().OpenDocument(file);
        return;
    }
    // A cancelled choice leaves the field empty. Otherwise text and item are set together, so the
    // next click finds the document by its id.
    if (!processes::TPrM::SelectRegistryItem(this, id))
        return;
    field->SetText(PPCom().Forms().DocumentText(id));
    field->SetItems({QString::number(id)});
    AddChangeFlag(evField);
    if (field->isEnabled())
        field->Activate();
}

void TfrmPPMain::FieldChosen(int32_t kind, TLstd*)
{
    // The list answers later, and by then the field may be gone or belong to another kind, so it
    // is looked up and checked again.
    const TFieldTag* tag = pickField_ ? FieldTagOf(pickField_) : nullptr;
    if (tag == nullptr || tag->Kind != kind)
        return;  // the field left the form or asks for another list
    // The buffer holds the record of the list's own table, so the kind decides which structure it
    // is read as. The case labels must stay in step with the lists made in FieldDropDown.
    const auto* buffer = static_cast<const char*>(pickLists_[kind]->GetBuffer());
    QString text;
    switch (kind) {
    case fkArticle: text = FixedFieldText(reinterpret_cast<const schema::CTORZS_Record*>(buffer)->ckod); break;
    case fkPartner: text = FixedFieldText(reinterpret_cast<const schema::UGYFEL_Record*>(buffer)->kod); break;
    case fkAccount: text = FixedFieldText(reinterpret_cast<const schema::SZAMLA_Record*>(buffer)->kod); break;
    case fkJob: text = FixedFieldText(reinterpret_cast<const schema::MUSZAM_Record*>(buffer)->kod); break;
    case fkVoucher: text = BizIdShortText(buffer, u'b'); break;
    default: text = QString::number(reinterpret_cast<const schema::MOZGAS_Record*>(buffer)->kod); break;
    }
    pickField_->SetText(text.trimmed());
    // A text set by code does not pass through the field's exit handler, so the looked-up text and
    // the change flag are handled here.
    PPCom().Forms().ShowFieldLookupText(*pickField_, kind);
    AddChangeFlag(evField);
    if (pickField_->isEnabled())
        pickField_->Activate();
}

void TfrmPPMain::NewSubscription()
{
    if (!editMode_ || data_.NodeID <= 0)
        return;
    int32_t user = -1;
    int32_t mask = 0;
    if (!EditNotification(user, mask, this) || user <= 0)
        return;
    // Stored first and shown afterwards, so a failed write leaves no row in the tree. Like a note,
    // it does not wait for the task to be saved.
    PPCom().AddSubscription(data_.NodeID, user, mask);
    QStandardItem* node = PPCom().AddSubscriptionNode(*MsgModel, user, mask);
    MsgTree->expand(node->index());
}

void TfrmPPMain::ModifySubscription()
{
    QModelIndex index = MsgTree->currentIndex();
    if (!editMode_ || !index.isValid())
        return;
    // The selection may be on a detail row beneath a user; the climb leads to the user's own row,
    // where name and mask are kept.
    while (index.parent().isValid())
        index = index.parent();
    QStandardItem* node = MsgModel->itemFromIndex(index);
    int32_t user = UsersNames().FindByLogonName(node->text());
    int32_t mask = node->data(Qt::UserRole).toInt();
    if (!EditNotification(user, mask, this))
        return;
    // The detail rows describe the old mask, so they are removed before the row is filled again
    // for the new one.
    node->removeRows(0, node->rowCount());
    TPPCom::UpdateSubscriptionNode(*node, mask, user);
    PPCom().SetSubscription(data_.NodeID, user, mask);
}

void TfrmPPMain::DeleteSubscription()
{
    QModelIndex index = MsgTree->currentIndex();
    if (!editMode_ || !index.isValid())
        return;
    while (index.parent().isValid())
        index = index.parent();
    // The user must be read before the row goes, since the index is no longer valid afterwards.
    const int32_t user = index.data(Qt::UserRole + 1).toInt();
    MsgModel->removeRow(index.row());
    PPCom().DeleteSubscription(data_.NodeID, user);
}

// --- Task commands ------------------------------------------------------------------

void TfrmPPMain::NewTask()
{
    QStandardItem* node = FocusedNode();
    if (node == nullptr || editMode_)
        return;
    const TPPNodeData data = TPPCom::NodeData(node);
    if (node->parent() != nullptr && data.State == 2)
        return;
    QString name;
    if (!AskText(QStringLiteral("Új feladat"), QStringLiteral("Megnevezés:"), name))
        return;
    Model->TreeID = TPPCom::NodeData(ProjectNodeOf(node)).TreeID;
    // The children are read first, because rowCount() supplies the new task's position. With three
    // stored children it gets position 3; unread ones would let it collide with the first.
    PPCom().LoadChildNodes(*Model, node);
    // A task directly under the project has the parent -1, the value at which Reachable ends its
    // climb.
    const int32_t parentId = node->parent() == nullptr ? -1 : data.NodeID;
    const int32_t id = PPCom().InsertTask(Model->TreeID, parentId, node->rowCount(), name);
    TPPNodeData child;
    // The record is read back, so the node carries the values the data layer gave it and not just
    // the name.
    PPCom().LoadNodeData(child, id);
    QStandardItem* caption = TPPTaskModel::NewNode(child);
    caption->setData(false, TPPTaskModel::ExpandableRole);
    caption->setCheckable(true);
    caption->setCheckState(TPPCom::StateToCheckState(child.State));
    node->appendRow(caption);
    // The parent may have had no children until now; without the mark the tree would go on
    // treating it as a leaf.
    node->setData(true, TPPTaskModel::ExpandableRole);
    Tree->expand(node->index());
    FocusNode(caption);
}

void TfrmPPMain::InsertTemplate()
{
    QStandardItem* node = FocusedNode();
    if (node == nullptr || editMode_)
        return;
    const int32_t treeId = TPPCom::NodeData(ProjectNodeOf(node)).TreeID;
    int32_t templateId = -1;
    if (!PickTemplate(templateId, this))
        return;
    // A template copied under itself would be growing while it is being read, so this is refused.
    if (templateId == treeId)
        throw EBorvikaException(Tr(QStringLiteral("Sablon nem emelhető be saját magába")));
    const int32_t parentId = node->parent() == nullptr ? -1 : TPPCom::NodeData(node).NodeID;
    PPCom().CopyTemplateUnder(treeId, parentId, templateId);
    // The copy was made in the file. The node is emptied and marked as not loaded, so that
    // LoadChildNodes reads old and new children together.
    node->removeRows(0, node->rowCount());
    node->setData(false, TPPTaskModel::LoadedRole);
    Model->TreeID = treeId;
    PPCom().LoadChildNodes(*Model, node);
    Tree->expand(node->index());
    RefreshTaskList();
}

void TfrmPPMain::DeleteTask()
{
    QStandardItem* node = FocusedNode();
    if (node == nullptr || node->parent() == nullptr || editMode_)
        return;
    const TPPNodeData data = TPPCom::NodeData(node);
    // The list is collected before the question, because the message names the number: a task with
    // two live children reports 3, the task itself included. The same list is then deleted, so
    // what was asked is what goes.
    const std::vector<int32_t> ids = LiveSubtree(data.TreeID, data.NodeID);
    const QString question =
        ids.size() == 1
            ? Tr(QStringLiteral("rsSureToDelete=Biztos, hogy törölni kívánja a kiválasztott elemet?"))
            : Tr(QStringLiteral("rsSureToDeleteTasks=Biztos, hogy törölni kívánja a kiválasztott elemet? Az "
                                "alfeladataival együtt %1 feladat törlődik."))
                  .arg(ids.size());
    if (!PrfStd().ConfirmText(question))
        return;
    {
        // The task and its subtree go together: no child stays live under a
        // deleted parent.
        TRecordTransaction transaction(!InTransaction());
        if (!transaction.Started())
            throw ETranException(Tr(QStringLiteral("rsNoTransaction=Nincs futó tranzakció")));
        for (const int32_t id : ids)
            PPCom().MarkTaskDeleted(id);
        transaction.Commit();
    }
    QStandardItem* parent = node->parent();
    // The tree follows only after the commit. Should the deletion fail, the node stays where it
    // is. node must not be used after this line, since removeRow deletes it.
    parent->removeRow(node->row());
    if (Model->rowCount() > 0)
        FocusNode(Model->item(0));
    if (!LV->isHidden())
        RefreshTaskList();
}

// --- Project commands --------------------------------------------------------------

void TfrmPPMain::NewProject()
{
    QString name;
    int32_t responsible = -1;
    int32_t kovaProject = -1;
    int32_t area = -1;
    if (!TfrmNewPPProject::ExecuteNew(name, responsible, kovaProject, area, this))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    int32_t id = -1;
    // The cursor is restored on both paths, and before OpenProject, which loads the tree and pages
    // on its own.
    try {
        id = PPCom().NewProject(name, responsible, area);
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    OpenProject(id);
}

void TfrmPPMain::NewTemplate()
{
    QString name;
    if (!AskText(QStringLiteral("Új sablon"), QStringLiteral("Megnevezés:"), name))
        return;
    OpenProject(PPCom().NewTemplate(name));
}

void TfrmPPMain::OpenByPicker(int mode)
{
    int32_t id = -1;
    if (PickFromProjects(mode, id, this))
        OpenProject(id);
}

void TfrmPPMain::SaveAsTemplate()
{
    const TPPNodeData project = TPPCom::NodeData(ProjectNodeOf(FocusedNode()));
    // A template cannot be saved as a template again. The same rule switches the command off in
    // UpdateActions.
    if (FocusedNode() == nullptr || project.State == 1)
        return;
    QString name;
    if (!AskText(QStringLiteral("Új sablon"), QStringLiteral("Megnevezés:"), name))
        return;
    OpenProject(PPCom().SaveAsTemplate(project.TreeID, name));
}

void TfrmPPMain::ModifyProject()
{
    QStandardItem* root = ProjectNodeOf(FocusedNode());
    if (root == nullptr)
        return;
    // A copy of the node's data, changed and written back below, since NodeData here is no
    // reference into the model.
    TPPNodeData project = TPPCom::NodeData(root);
    schema::PPTREE_Record tree{};
    PPCom().Tables().FindPptree(project.TreeID, &tree);
    QString name = FixedFieldText(tree.Name).trimmed();
    int32_t responsible = tree.RespID;
    int32_t state = tree.State;
    int32_t kovaProject = -1;
    int32_t area = tree.KovaArea;
    if (!TfrmNewPPProject::ExecuteModify(name, responsible, kovaProject, area, state, this))
        return;
    // With KOVA off the dialog knows no area: the stored one stays.
    PPCom().UpdateProject(project.TreeID, name, responsible, KovaOn() ? area : tree.KovaArea, state);
    // Node and sheet are brought up to date by hand: the focus does not move, so no signal would
    // reload them.
    project.Caption = name;
    root->setData(QVariant::fromValue(project), TPPTaskModel::NodeDataRole);
    root->setText(name);
    if (Pages->currentWidget() == tsProject)
        ShowProjectSheet(project.TreeID);
    ShowKovaNode(FocusedNode());
    RefreshTaskList();
}

void TfrmPPMain::SaveAsProject()
{
    QStandardItem* node = FocusedNode();
    if (node == nullptr || node->parent() != nullptr || TPPCom::NodeData(node).State != 1)
        return;
    QString name = TPPCom::NodeData(node).Caption;
    int32_t responsible = PrgIni().UserNumber;
    // The value -1 tells the dialog not to offer the state. The new project starts with the
    // template's name and the current user as suggestions.
    int32_t state = -1;
    int32_t kovaProject = -1;
    int32_t area = -1;
    if (!TfrmNewPPProject::ExecuteModify(name, responsible, kovaProject, area, state, this))
        return;
    OpenProject(PPCom().NewProjectFromTemplate(TPPCom::NodeData(node).TreeID, -1, responsible, area, name));
}

void TfrmPPMain::CloseProject()
{
    QStandardItem* root = ProjectNodeOf(FocusedNode());
    if (root == nullptr)
        return;
    if (editMode_)
        SetEditMode(false);
    // Takes the project out of the tree only; nothing in the file changes. Editing has ended
    // before, so no page refers to a removed node in edit mode.
    Model->removeRow(root->row());
    if (Model->rowCount() > 0)
        FocusNode(Model->item(0));
    else
        ShowNode(nullptr);
    UpdateStatusBar();
    UpdateActions();
}

void TfrmPPMain::CloseAll()
{
    if (editMode_)
        SetEditMode(false);
    Model->removeRows(0, Model->rowCount());
    // With no project left there is no node to focus, so the pages are emptied directly.
    ShowNode(nullptr);
    UpdateStatusBar();
    UpdateActions();
}

void TfrmPPMain::CloseProjectForGood()
{
    QStandardItem* root = ProjectNodeOf(FocusedNode());
    if (root == nullptr)
        return;
    const int32_t treeId = TPPCom::NodeData(root).TreeID;
    schema::PPTREE_Record tree{};
    PPCom().Tables().FindPptree(treeId, &tree);
    // User 0 may close any project, others only those they are responsible for. The responsible
    // user is read from the file, not from the tree.
    if (PrgIni().UserNumber != 0 && tree.RespID != PrgIni().UserNumber)
        throw EBorvikaException(
            Tr(QStringLiteral("rsNoRightToCloseProject=Csak a projekt felelőse zárhatja le a projektet!")));
    PPCom().SetProjectState(treeId, 2);
}

// --- The task list -----------------------------------------------------------------

void TfrmPPMain::ShowListVisible(bool on)
{
    // The view and the command's mark are set together, as calls also come from the settings and
    // from a list refresh, not just from the menu.
    LV->setVisible(on);
    aViewList->setChecked(on);
}

void TfrmPPMain::SetShowLogicalTasks(bool on)
{
    showLogical_ = on;
    aShowLogicalTasks->setChecked(on);
    RefreshTaskList();
}

// Called for each candidate while the list is built. The tests run from deletion through logical
// groups and events to the kind, and the first that fails excludes the task.
bool TfrmPPMain::TaskListFilter(const schema::PPNODE_Record& task)
{
    // A deleted task, and one under a deleted parent, is no longer in any tree.
    if (task.Deleted == 1 || !Reachable(task.ParentID))
        return false;
    if (!showLogical_ && task.LogGroup != 0)
        return false;
    if (KovaOn() && filter_.EventFilter != 0) {
        const bool has = PPCom().HasKovaEvents(task.NodeID);
        // Value 1 asks for tasks with events, 2 for tasks without. For a task with events "has" is
        // true: 1 == 1 matches and keeps it, while with filter 2 the left side is false and the
        // task drops out.
        if ((filter_.EventFilter == 1) != has)
            return false;
    }
    switch (filter_.ListKind) {
    case 1: return task.State == 0 && PPCom().IsLiveTask(task);
    case 2: return PPCom().IsHighPriorityTask(task);
    case 4: return PPCom().IsStartedTask(task);
    default: return true;
    }
}

void TfrmPPMain::RefreshTaskList()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct TRestore {
        ~TRestore() { QApplication::restoreOverrideCursor(); }
    } restore;
    // A refresh also brings a hidden list back. Saving and deleting therefore refresh only while
    // the list is visible.
    ShowListVisible(true);
    // The view is emptied before rows_ is rebuilt, and filled again only when filtering and
    // sorting are done.
    ListModel->SetRows({});
    // The answers about parents hold for one build only: a parent may have been deleted since the
    // last one.
    reachable_.clear();
    PPCom().BuildTaskList(rows_, filter_, [this](const schema::PPNODE_Record& task) { return TaskListFilter(task); });
    // The last chosen column order survives a refresh; a negative column means no header was
    // clicked yet, and the order of BuildTaskList stays.
    if (sortColumn_ >= 0)
        TPPCom::SortTaskList(rows_, TTaskListModel::SortColumnOf(sortColumn_), sortAscending_);
    ListModel->SetRows(rows_);
    UpdateActions();
}

// Climbs from parent to parent up to -1, the level below the project, and fails at a deleted or
// missing one. Results are kept in reachable_, so siblings cost one climb: if 7 lies under 3 and 3
// is deleted, both are stored as false and each further child of 7 is answered from the table.
bool TfrmPPMain::Reachable(int32_t parentId)
{
    if (parentId == -1)
        return true;
    const auto found = reachable_.find(parentId);
    if (found != reachable_.end())
        return found->second;
    reachable_[parentId] = false;  // a parent loop reaches no project
    bool result = false;
    try {
        const schema::PPNODE_Record parent = PPCom().ReadTask(parentId);
        result = parent.Deleted != 1 && Reachable(parent.ParentID);
    } catch (const Exception&) {
        result = false;  // a parent missing from the file
    }
    reachable_[parentId] = result;
    return result;
}

void TfrmPPMain::RefreshTaskListEntry(int32_t id)
{
    // Renews one row after a save without building the list again. The row keeps its place and
    // stays listed even if its new values no longer fit the filter or the order.
    for (TListData& row : rows_)
        if (row.NodeID == id) {
            PPCom().LoadListData(row, id);
            ListModel->SetRows(rows_);
            return;
        }
}

void TfrmPPMain::SortList(int column)
{
    // A second click on the same column turns the order round, another column starts ascending.
    // The old column is compared before it is replaced below.
    sortAscending_ = column == sortColumn_ ? !sortAscending_ : true;
    sortColumn_ = column;
    TPPCom::SortTaskList(rows_, TTaskListModel::SortColumnOf(column), sortAscending_);
    ListModel->SetRows(rows_);
}

void TfrmPPMain::SetListDates(TDateTime from, TDateTime to)
{
    filter_.From = from;
    filter_.To = to;
    RefreshTaskList();
}

// Gives Monday to Sunday, as QDate counts Monday as 1. Day 45000 is a Wednesday (3), so 1 - 3 = -2
// leads to 44998 and the week ends on 45004. The time of day is cut off first.
void TfrmPPMain::WeekOf(TDateTime day, TDateTime& from, TDateTime& to)
{
    const QDate date = kMainEpoch.addDays(qint64(std::floor(day)));
    from = DayOf(date.addDays(1 - date.dayOfWeek()));
    to = from + 6;
}

void TfrmPPMain::MonthOf(TDateTime day, TDateTime& from, TDateTime& to)
{
    const QDate date = kMainEpoch.addDays(qint64(std::floor(day)));
    const QDate first(date.year(), date.month(), 1);
    from = DayOf(first);
    // Both ends belong to the month, hence the minus one: for day 45000 in March 2023 the range is
    // 44986 to 44986 + 31 - 1 = 45016.
    to = from + first.daysInMonth() - 1;
}

void TfrmPPMain::ListKind(uint8_t kind)
{
    filter_.ListKind = kind;
    RefreshTaskList();
}

void TfrmPPMain::ListCustomProject()
{
    int32_t id = -1;
    if (!PickProject(id, this))
        return;
    filter_.Projects.clear();
    AddFilterProject(filter_, id);
    RefreshTaskList();
}

void TfrmPPMain::ListCustomUser()
{
    int32_t id = -1;
    // A cancelled choice or a negative id leaves the filter alone. User 0 is accepted.
    if (!SelectUserOrGroup(id) || id < 0)
        return;
    filter_.Users.clear();
    AddFilterUser(filter_, id);
    RefreshTaskList();
}

void TfrmPPMain::ListEventFilter(uint8_t filter)
{
    filter_.EventFilter = filter;
    RefreshTaskList();
}

void TfrmPPMain::SelectedRowGo(bool modify)
{
    const QModelIndex index = LV->currentIndex();
    // The view's row number is used as an index into rows_. This works because sorting is done on
    // rows_ and the model then gets the same order; a sorting proxy between them would break it.
    if (editMode_ || !index.isValid() || index.row() >= int(rows_.size()))
        return;
    GoToTask(rows_[size_t(index.row())].NodeID);
    // GoToTask has focused the task, and with that UpdateActions has enabled the command triggered
    // here.
    if (modify)
        aModifyTask->trigger();
}

void TfrmPPMain::ShowSearch()
{
    // The search window deletes itself on closing, so it is made when there is none and otherwise
    // brought to the front.
    if (!Search)
        Search = new TfrmppSearch(this);
    Search->show();
    Search->raise();
    Search->cbText->setFocus();
}

// --- Keresés -----------------------------------------------------------------------

TfrmppSearch::TfrmppSearch(TfrmPPMain* owner) : QWidget(owner, Qt::Window), owner_(owner)
{
    setObjectName(QStringLiteral("frmppSearch"));
    setWindowTitle(QStringLiteral("Keresés"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("Feladat száma #:"), this);
    cbText = new QComboBox(this);
    cbText->setObjectName(QStringLiteral("cbText"));
    cbText->setEditable(true);
    cbText->addItems(ReadTaskSetting(QStringLiteral("SearchHistory"), QString()).split(u'\n', Qt::SkipEmptyParts));
    // Filling an editable box selects its first entry; the text is cleared so that typing starts
    // empty and the history is in the list.
    cbText->setCurrentText(QString());
    label->setBuddy(cbText);
    rgField = new QGroupBox(QStringLiteral("Keresési mező"), this);
    rgField->setObjectName(QStringLiteral("rgField"));
    auto* fields = new QHBoxLayout(rgField);
    rbId = new QRadioButton(QStringLiteral("Feladat azonosító"), rgField);
    rbName = new QRadioButton(QStringLiteral("Feladat név"), rgField);
    fields->addWidget(rbId);
    fields->addWidget(rbName);
    rgRange = new QGroupBox(QStringLiteral("Kereés kiterjedés"), this);
    rgRange->setObjectName(QStringLiteral("rgRange"));
    auto* ranges = new QHBoxLayout(rgRange);
    rbAll = new QRadioButton(QStringLiteral("Teljes"), rgRange);
    rbFromCursor = new QRadioButton(QStringLiteral("Kurzortól"), rgRange);
    ranges->addWidget(rbAll);
    ranges->addWidget(rbFromCursor);
    (ReadTaskSetting(QStringLiteral("SearchField"), QStringLiteral("0")) == u'1' ? rbName : rbId)->setChecked(true);
    (ReadTaskSetting(QStringLiteral("SearchRange"), QStringLiteral("0")) == u'1' ? rbFromCursor : rbAll)
        ->setChecked(true);
    auto* ok = new QPushButton(QStringLiteral("&Rendben"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    auto* cancel = new QPushButton(QStringLiteral("&Pardon"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    connect(ok, &QPushButton::clicked, this, &TfrmppSearch::Find);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addWidget(label);
    layout->addWidget(cbText);
    layout->addWidget(rgField);
    layout->addWidget(rgRange);
    layout->addLayout(buttons);
}

void TfrmppSearch::Find()
{
    const QString text = cbText->currentText().trimmed();
    // New text goes to the front, while text already in the list keeps its place. The loop then
    // drops entries from the end, so the list never grows past ten.
    if (!text.isEmpty() && cbText->findText(text) < 0)
        cbText->insertItem(0, text);
    while (cbText->count() > 10)
        cbText->removeItem(cbText->count() - 1);
    QStringList history;
    for (int i = 0; i < cbText->count(); ++i)
        history << cbText->itemText(i);
    // History and choices are saved before the search, so a number that is not found is remembered
    // too.
    WriteTaskSetting(QStringLiteral("SearchHistory"), history.join(u'\n'));
    WriteTaskSetting(QStringLiteral("SearchField"), rbName->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    WriteTaskSetting(QStringLiteral("SearchRange"),
                     rbFromCursor->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    if (!rbId->isChecked())
        return;
    try {
        // The search throws for bad numbers and unknown tasks. The message is shown here, and the
        // window stays open for another try.
        owner_->SearchTask(text);
    } catch (const Exception& error) {
        PrfStd().ShowMsg(error.Message());
    }
}

// --- Opening -----------------------------------------------------------------------

QWidget* CreateTaskManager(QWidget* owner) { return new TfrmPPMain(owner); }

// Links the function code "PP01" to the factory, so the window can be opened by that code. It has
// to run before the code is first used.
void RegisterTaskManagerFunctions() { RegisterFunctionFactory(QStringLiteral("PP01"), CreateTaskManager); }

} // namespace tasks
