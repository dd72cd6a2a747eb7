/*
 * Shows one event in a window: a header with its fields, the history as rich text, a read-only
 * form pane beside it and a status bar for files, links and task. The constructor builds the
 * widgets and puts the stored layout back; LoadReport then reads the event and fills them, and
 * replaces state_ near its end. The menu commands take their ids from state_ when they run and
 * pass them to the service object, mainly through Guarded, which shows an error and refreshes the
 * enabled actions. A long history is rendered only in part at first, and WholeHistory brings the
 * rest before anything that needs the full text. Some commands close the window when they succeed,
 * which also deletes it.
 */
#include "tools/kova/event/TfrmReport.h"

#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/helpers/ShowModalScripted.h"
#include "tools/kova/common/KovaActionTexts.h"
#include "tools/kova/common/KovaFormControls.h"
#include "tools/kova/common/KovaRichRoutines.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/controls/ExpandBox.h"
#include "tools/kova/controls/LinkLabel.h"
#include "tools/kova/data/EKovaException.h"
#include "tools/kova/data/KovaConstants.h"
#include "tools/kova/data/KovaForms.h"
#include "tools/kova/data/KovaProjects.h"
#include "tools/kova/data/KovaReportLinks.h"
#include "tools/kova/data/KovaReports.h"
#include "tools/kova/data/KovaRights.h"
#include "tools/kova/helpers/KovaDates.h"
#include "tools/kova/helpers/KovaDialogs.h"
#include "tools/kova/helpers/KovaRegistry.h"
#include "tools/kova/helpers/TfrmWorking.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPageSetupDialog>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTextBrowser>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace kova::event {

namespace {

// Five rows of 20 below a top margin of 6 end at 106, so the full header holds them; the
// compressed one holds only row 0, which ends at 24. A new row in LayoutHeader needs a greater
// height here.
constexpr int FullHeaderHeight = 112;
constexpr int CompressedHeaderHeight = 30;
constexpr int HeaderRowHeight = 20;
constexpr int CaptionLeft = 20;
constexpr int ValueLeft = 110;
constexpr int CaptionWidth = 88;
// Minimum widths of the three status bar panels, in order: files, links, task. The last one also
// stretches.
constexpr int PanelWidths[3] = {100, 100, 50};
// A history's versions a load renders: more than the tallest pane shows.
constexpr int kHistoryFirstVersions = 50;
// The numbers are handed to ExecuteReportAction as they are, so they have to agree with the kinds
// it knows.
enum { EditKind = 2, ResolveKind = 3, ReactivateKind = 4, AssignKind = 5, CloseKind = 6, ReopenKind = 7 };
// Page numbers for the EditReportOnPage callback, which opens the editor on that page.
enum { FilesPage = 0, LinksPage = 1, NotifiesPage = 2 };

// The function right's mask in group 0: its place in the rights' list.
bool HasFuncRight(const common::TKovaCom& com, const QString& caption)
{
    // The caption's index is the bit's number: the fourth caption, index 3, gives mask 8. The
    // caption has to match an entry of the list letter for letter, or no right can be found for
    // it.
    return com.HasFuncRight(1 << data::FuncRightCaptions().indexOf(caption), 0);
}

// A value that was not stored yet gives the default, so a first start needs no prepared registry.
int ReadInteger(const QString& name, int defaultValue)
{
    return helpers::KovaRegistry().ReadInteger(name).value_or(defaultValue);
}

} // namespace

// The order matters: the actions have to exist before the menus look them up by name, and the
// header, the panes and the actions before SetCompressed and SetFormPosition touch them at the
// end. No event is read here; that is LoadReport's work.
TfrmReport::TfrmReport(common::TKovaCom& com, QWidget* owner) : QMainWindow(owner), com_(com)
{
    setObjectName(QStringLiteral("frmReport"));
    // Every close() in this class therefore ends the object too. Qt only schedules the deletion,
    // so code that follows close() in the same call still has a live window.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::Window);
    setWindowTitle(QStringLiteral("Esemény"));
    resize(640, 480);
    CreateActions();
    CreateMenus();
    CreateHeader();

    rich_ = new QTextBrowser;
    rich_->setObjectName(QStringLiteral("Rich"));
    rich_->setFont(QFont(QStringLiteral("Arial")));
    rich_->setReadOnly(true);
    // The browser must not follow a link itself, as that would replace the history with the link's
    // target; anchorClicked is still emitted and hands the link to OpenRichLink.
    rich_->setOpenLinks(false);
    connect(rich_, &QTextBrowser::anchorClicked, this,
            [this](const QUrl& link) { Guarded([&] { common::OpenRichLink(com_, link.toString()); }); });
    // The rest of the history is fetched when the view reaches its last page. With a maximum of
    // 1000 and a page step of 300, a value of 700 is enough. Once everything is shown,
    // WholeHistory returns at once, so further scrolling costs little.
    connect(rich_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        const QScrollBar* bar = rich_->verticalScrollBar();
        if (value >= bar->maximum() - bar->pageStep())
            Guarded([this] { WholeHistory(); });
    });
    // Lets eventFilter see the keys and the context menu before the browser does, so the whole
    // history can be there when they act.
    rich_->installEventFilter(this);
    sbForm_ = new QScrollArea;
    sbForm_->setObjectName(QStringLiteral("sbForm"));
    // The inner widget is set even before a form is known, since LoadReport and FormPopup use
    // widget() without a null check.
    sbForm_->setWidget(new QWidget);
    sbForm_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(sbForm_, &QWidget::customContextMenuRequested, this, &TfrmReport::FormPopup);
    pBottom_ = new QSplitter;
    pBottom_->setObjectName(QStringLiteral("pBottom"));
    // Neither pane can be dragged down to nothing; the form is turned off by position 0 only.
    pBottom_->setChildrenCollapsible(false);
    pBottom_->addWidget(rich_);
    pBottom_->addWidget(sbForm_);
    // A bigger window widens the history, not the form.
    pBottom_->setStretchFactor(0, 1);

    auto* central = new QWidget;
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(pTop_);
    column->addWidget(pBottom_, 1);
    setCentralWidget(central);

    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("Bar"));
    bar->setSizeGripEnabled(false);
    for (int panel = 0; panel < 3; ++panel) {
        panels_[panel] = new QLabel;
        panels_[panel]->setObjectName(QStringLiteral("Panel%1").arg(panel));
        panels_[panel]->setMinimumWidth(PanelWidths[panel]);
        bar->addWidget(panels_[panel], panel == 2 ? 1 : 0);
    }
    // The bar and its labels are both watched: a double click on a label reaches the label first,
    // one between the labels reaches the bar. eventFilter turns both into a panel number.
    bar->installEventFilter(this);
    for (QLabel* panel : panels_)
        panel->installEventFilter(this);

    helpers::LoadKovaPlacement(this);
    // The defaults give a full header and a form pane at the bottom, 250 wide or 130 high.
    compressed_ = ReadInteger(QStringLiteral("Compressed"), 0) != 0;
    // The clamp keeps a stray stored number usable: SetFormPosition takes it as an index into five
    // actions, so 7 becomes 4 and -1 becomes 0.
    storedFormPosition_ = std::clamp(ReadInteger(QStringLiteral("FormViewType"), 4), 0, 4);
    formWidth_ = ReadInteger(QStringLiteral("FormWidth"), 250);
    formHeight_ = ReadInteger(QStringLiteral("FormHeight"), 130);
    SetCompressed(compressed_);
    // The window has no final size yet, so the pane's size set here is provisional; showEvent
    // places it again.
    SetFormPosition(storedFormPosition_);
}

// The layout is saved here and not on close, while the child widgets still exist: RememberFormSize
// needs the pane. An exception leaving a destructor would end the program, hence the catch.
TfrmReport::~TfrmReport()
{
    try {
        WriteLayout();
        helpers::SaveKovaPlacement(this);
    } catch (const Exception&) {
        // A registry that cannot be written loses the layout, not the view's end.
    }
}

// The header's state is stored for any event, the form's position and size only when the event has
// a form. Without one formPosition_ is 0 for this view, and writing it would turn a stored 2 into
// 0 for the next events.
void TfrmReport::WriteLayout()
{
    helpers::TKovaRegistry& registry = helpers::KovaRegistry();
    registry.WriteInteger(QStringLiteral("Compressed"), compressed_ ? 1 : 0);
    if (state_.FormID == -1)
        return;
    // Dragging the splitter changes no field, so the present size has to be read just before it is
    // written.
    RememberFormSize();
    registry.WriteInteger(QStringLiteral("FormViewType"), formPosition_);
    registry.WriteInteger(QStringLiteral("FormWidth"), formWidth_);
    registry.WriteInteger(QStringLiteral("FormHeight"), formHeight_);
}

// Makes an action, owned by the window, and registers it under its name without connecting it. The
// name is the key for Action(), the menus, the toolbar and UpdateActions; a second action of the
// same name would take the first one's place in the map. A shortcut works only once a menu or a
// toolbar of the window holds the action.
QAction* TfrmReport::NewAction(const QString& name, const QString& caption, const QKeySequence& shortcut)
{
    auto* action = new QAction(caption, this);
    action->setObjectName(name);
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    actions_[name] = action;
    return action;
}

// Gives null for an unknown name. The callers in this class use the result unchecked, so a name
// written in a menu list or a state table has to be one that CreateActions made.
QAction* TfrmReport::Action(const QString& name) const
{
    const auto found = actions_.find(name);
    return found == actions_.end() ? nullptr : found->second;
}

void TfrmReport::CreateActions()
{
    // The wrapper for commands: the work is copied into the connection and runs inside Guarded.
    const auto on = [this](QAction* action, std::function<void()> work) {
        connect(action, &QAction::triggered, this, [this, work] { Guarded(work); });
    };
    // For the actions that differ only in the kind number that RunAction sends on.
    const auto kind = [this, on](const QString& name, const QString& caption, int actionKind,
                                 const QKeySequence& key = {}) { on(NewAction(name, caption, key), [this, actionKind] { RunAction(actionKind); }); };
    kind(QStringLiteral("aEdit"), QStringLiteral("&Szerkesztés..."), EditKind, QKeySequence(Qt::Key_F2));
    kind(QStringLiteral("aAssign"), QStringLiteral("F&elelős kijelölése..."), AssignKind,
         QKeySequence(Qt::CTRL | Qt::Key_E));
    kind(QStringLiteral("aResolve"), QStringLiteral("&Megoldás..."), ResolveKind, QKeySequence(Qt::CTRL | Qt::Key_M));
    kind(QStringLiteral("aClose"), QStringLiteral("&Lezárás..."), CloseKind);
    kind(QStringLiteral("aReactivate"), QStringLiteral("Újra&aktiválás..."), ReactivateKind);
    kind(QStringLiteral("aReopen"), QStringLiteral("Újra&nyitás..."), ReopenKind);
    // Runs the same kind as aClose; the two are separate actions because UpdateActions enables
    // each by its own state.
    kind(QStringLiteral("aQuickClose"), QStringLiteral("Gyorsle&zárás..."), CloseKind);
    Action(QStringLiteral("aAssign"))->setToolTip(QStringLiteral("Új felelős kijelölése"));
    // The entries of com_.Windows are optional callbacks: an empty one leaves the command without
    // effect, where calling it would throw. The other uses below follow the same rule.
    on(NewAction(QStringLiteral("aModify"), QStringLiteral("Mó&dosítás...")), [this] {
        if (com_.Windows.EditReport)
            com_.Windows.EditReport(state_.ReportID);
    });
    // The view closes only when UrgeReport answers true; otherwise the event stays open.
    on(NewAction(QStringLiteral("aUrge"), QStringLiteral("Sürgetés...")), [this] {
        if (com_.UrgeReport(state_.ReportID))
            close();
    });

    const auto window = [this, on](const QString& name, const QString& caption, std::function<void()> work) {
        on(NewAction(name, caption), std::move(work));
    };
    // The locals only serve as the call's arguments; nothing reads them afterwards.
    window(QStringLiteral("aProjectModify"), QStringLiteral("Projekt módosítása..."), [this] {
        QString name;
        int contactId = -1;
        QString partnerCode;
        com_.EditProject(state_.ProjectID, name, contactId, partnerCode);
    });
    window(QStringLiteral("aAreaModify"), QStringLiteral("Terület módosítása..."), [this] {
        common::TKovaAreaRequest area;
        com_.EditArea(state_.ProjectID, state_.AreaID, area);
    });
    window(QStringLiteral("aProjectReports"), QStringLiteral("Projekt eseményei..."), [this] {
        com_.ShowProjectReports(state_.ProjectID);
    });
    window(QStringLiteral("aMoveReport"), QStringLiteral("Esemény áthelyezése..."), [this] { MoveReport(); });
    window(QStringLiteral("aDelete"), QStringLiteral("Törlés"), [this] { DeleteReport(); });
    window(QStringLiteral("aWorksheet"), QStringLiteral("Munkalap készítése..."), [this] {
        if (com_.Windows.ShowWorksheet)
            com_.Windows.ShowWorksheet(state_.ReportID);
    });
    window(QStringLiteral("aPrinterSetup"), QStringLiteral("Nyomtatóbeállítás..."), [this] { PageSetup(); });
    window(QStringLiteral("aPrint"), QStringLiteral("Nyomtat..."), [this] { Print(); });
    window(QStringLiteral("aExit"), QStringLiteral("&Kilépés"), [this] { close(); });

    // The browser can copy only what it has rendered, so the rest of the history has to come
    // first. The selection stays visible after the copy.
    window(QStringLiteral("aCopyContent"), QStringLiteral("Tartalom másolása vágólapra"), [this] {
        WholeHistory();
        rich_->selectAll();
        rich_->copy();
    });
    window(QStringLiteral("aFind"), QStringLiteral("Keresés..."), [this] {
        findBar_->show();
        findText_->setFocus();
        findText_->selectAll();
    });
    Action(QStringLiteral("aFind"))->setShortcut(QKeySequence::Find);
    // Gives back a function bound to one page number. The event's id is not bound: it is read from
    // state_ at the click, so the action stays right after a new load.
    const auto page = [this](int number) {
        return [this, number] {
            if (com_.Windows.EditReportOnPage)
                com_.Windows.EditReportOnPage(state_.ReportID, number);
        };
    };
    window(QStringLiteral("aFiles"), QStringLiteral("Csatolt állományok..."), page(FilesPage));
    window(QStringLiteral("aLinks"), QStringLiteral("Hivatkozások..."), page(LinksPage));
    window(QStringLiteral("aNotifies"), QStringLiteral("Értesítések..."), page(NotifiesPage));
    window(QStringLiteral("aTask"), QStringLiteral("Kapcsolódó feladat..."), [this] { ShowTask(); });
    window(QStringLiteral("aDocument"), QStringLiteral("Kapcsolódó dokumentum..."),
           [this] { com_.ShowDocument(state_.DocID); });
    // The view closes after the dialog whatever its outcome, since the callback's result is not
    // looked at.
    window(QStringLiteral("aWorkTimes"), QStringLiteral("Munkaidők módosítása..."), [this] {
        if (!com_.Windows.RunModifyTimesDialog)
            return;
        com_.Windows.RunModifyTimesDialog(state_.ReportID);
        close();
    });

    QAction* compressed = NewAction(QStringLiteral("aCompressed"), QStringLiteral("Egysoros fejléc"));
    compressed->setCheckable(true);
    // Connected to triggered, which setChecked does not emit; so SetCompressed can set the check
    // mark without calling itself again. The same holds for the form positions below.
    connect(compressed, &QAction::triggered, this, [this](bool on) { SetCompressed(on); });
    // A group is exclusive by default, so checking one position unchecks the other. The order off,
    // left, right, top, bottom is the meaning of the numbers 0 to 4 in SetFormPosition,
    // PlaceFormPane and the registry.
    formPositions_ = new QActionGroup(this);
    const QString positions[] = {QStringLiteral("Kikapcsol"), QStringLiteral("Bal"), QStringLiteral("Jobb"),
                                 QStringLiteral("Fent"), QStringLiteral("Lent")};
    const QString names[] = {QStringLiteral("aFormOff"), QStringLiteral("aFormLeft"), QStringLiteral("aFormRight"),
                             QStringLiteral("aFormTop"), QStringLiteral("aFormBottom")};
    for (int position = 0; position < 5; ++position) {
        QAction* action = NewAction(names[position], positions[position]);
        action->setCheckable(true);
        formPositions_->addAction(action);
        connect(action, &QAction::triggered, this, [this, position] {
            // Only a choice from the menu changes storedFormPosition_. formPosition_ is what the
            // view shows now, and it is 0 for an event without a form even if the user's choice is
            // 2.
            storedFormPosition_ = position;
            SetFormPosition(position);
        });
    }

    window(QStringLiteral("aProjectRights"), QStringLiteral("Jogosultságok..."),
           [this] { com_.EditProjectRights(state_.ProjectID); });
    window(QStringLiteral("aProjectAreas"), QStringLiteral("Területek..."), [this] {
        // The label is made later, by CreateHeader, but read only when the command runs, and so
        // gives the name of the loaded project.
        if (com_.Windows.ShowProjectAreas)
            com_.Windows.ShowProjectAreas(state_.ProjectID, lbProject_->text());
    });
    window(QStringLiteral("aProjectTopics"), QStringLiteral("Kapcsolódó témák..."), [this] {
        if (com_.Windows.ShowProjectTopics)
            com_.Windows.ShowProjectTopics(state_.ProjectID);
    });
    window(QStringLiteral("aProjectFiles"), QStringLiteral("Állományok..."), [this] {
        if (com_.Windows.ShowProjectFiles)
            com_.Windows.ShowProjectFiles(state_.ProjectID, lbProject_->text());
    });
    window(QStringLiteral("aPartner"), QStringLiteral("Ugrás az ügyfélre"),
           [this] { com_.ShowProjectPartner(state_.ProjectID); });
    window(QStringLiteral("aAreaRights"), QStringLiteral("Jogosultság..."),
           [this] { com_.EditAreaRights(state_.AreaID); });
    window(QStringLiteral("aAreaNotifies"), QStringLiteral("Értesítések..."), [this] {
        if (com_.Windows.ShowAreaNotifies)
            com_.Windows.ShowAreaNotifies(state_.AreaID, lbArea_->text());
    });
    window(QStringLiteral("aAreaTopics"), QStringLiteral("Kapcsolódó témák..."), [this] {
        if (com_.Windows.ShowAreaTopics)
            com_.Windows.ShowAreaTopics(state_.AreaID);
    });
    window(QStringLiteral("aAreaFiles"), QStringLiteral("Állományok..."), [this] {
        if (com_.Windows.ShowAreaFiles)
            com_.Windows.ShowAreaFiles(state_.AreaID, lbArea_->text());
    });
    window(QStringLiteral("aFormCopy"), QStringLiteral("Másolás"), [this] { CopyFormControl(); });
}

// Puts the actions into the menu bar, the form pane's popup menu and the toolbars. One action may
// stand in several places, such as aProjectModify in two menus, and is enabled or checked in all
// of them at once.
void TfrmReport::CreateMenus()
{
    QMenuBar* mm = menuBar();
    mm->setObjectName(QStringLiteral("mm"));
    // An empty name in the list stands for a separator; the {} entries below are such names.
    const auto menu = [this, mm](const QString& name, const QString& caption, const QStringList& items) {
        QMenu* m = mm->addMenu(caption);
        m->setObjectName(name);
        for (const QString& item : items) {
            if (item.isEmpty())
                m->addSeparator();
            else
                m->addAction(Action(item));
        }
        return m;
    };
    menu(QStringLiteral("mFile"), QStringLiteral("&File"),
         {QStringLiteral("aProjectModify"), QStringLiteral("aAreaModify"), QStringLiteral("aProjectReports"),
          QStringLiteral("aMoveReport"), QStringLiteral("aDelete"), {}, QStringLiteral("aWorksheet"), {},
          QStringLiteral("aPrinterSetup"), QStringLiteral("aPrint"), {}, QStringLiteral("aExit")});
    QMenu* edit = menu(QStringLiteral("mEdit"), QStringLiteral("Szerkesztés"),
                       {QStringLiteral("aCopyContent"), QStringLiteral("aFind"), {}, QStringLiteral("aFiles"),
                        QStringLiteral("aLinks"), QStringLiteral("aNotifies"), {}, QStringLiteral("aTask"),
                        QStringLiteral("aDocument"), {}, QStringLiteral("aWorkTimes")});
    // The enabled states are worked out again just before the menu opens, so aTask and aDocument
    // fit the present state_.
    connect(edit, &QMenu::aboutToShow, this, &TfrmReport::UpdateActions);
    menu(QStringLiteral("mActions"), QStringLiteral("&Akciók"),
         {QStringLiteral("aEdit"), QStringLiteral("aAssign"), QStringLiteral("aResolve"), QStringLiteral("aClose"),
          QStringLiteral("aReactivate"), QStringLiteral("aReopen"), QStringLiteral("aQuickClose"), {},
          QStringLiteral("aModify"), QStringLiteral("aUrge")});
    QMenu* view = menu(QStringLiteral("mView"), QStringLiteral("Nézet"), {QStringLiteral("aCompressed")});
    QMenu* form = view->addMenu(QStringLiteral("Űrlap"));
    form->setObjectName(QStringLiteral("mForm"));
    form->addActions(formPositions_->actions());
    menu(QStringLiteral("mProject"), QStringLiteral("Projekt"),
         {QStringLiteral("aProjectModify"), QStringLiteral("aProjectRights"), QStringLiteral("aProjectAreas"),
          QStringLiteral("aProjectTopics"), QStringLiteral("aProjectFiles"), QStringLiteral("aProjectReports"), {},
          QStringLiteral("aPartner")});
    menu(QStringLiteral("mArea"), QStringLiteral("Terület"),
         {QStringLiteral("aAreaModify"), QStringLiteral("aAreaRights"), QStringLiteral("aAreaNotifies"),
          QStringLiteral("aAreaTopics"), QStringLiteral("aAreaFiles")});

    pmForm_ = new QMenu(this);
    pmForm_->setObjectName(QStringLiteral("pmForm"));
    // The same position actions as in the Nézet menu, so both show the same check mark.
    pmForm_->addActions(formPositions_->actions());
    pmForm_->addSeparator();
    pmForm_->addAction(Action(QStringLiteral("aFormCopy")));
    pmForm_->addAction(Action(QStringLiteral("aModify")));

    QToolBar* tools = addToolBar(QStringLiteral("Eszköztár"));
    tools->setObjectName(QStringLiteral("tbMain"));
    tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    tools->setMovable(false);
    const auto button = [tools](QAction* action, const QString& name, const QString& caption) {
        tools->addAction(action);
        // The toolbar makes the button itself when the action is added. Fetching it lets the
        // button have its own name and a caption without the dots of the menu's text.
        auto* b = qobject_cast<QToolButton*>(tools->widgetForAction(action));
        b->setObjectName(name);
        b->setText(caption);
        return b;
    };
    button(Action(QStringLiteral("aEdit")), QStringLiteral("btnEdit"), QStringLiteral("&Szerkesztés"));
    button(Action(QStringLiteral("aAssign")), QStringLiteral("btnAssign"), QStringLiteral("F&elelős kijelölése"));
    button(Action(QStringLiteral("aResolve")), QStringLiteral("btnResolve"), QStringLiteral("&Megoldás"));
    // The names are plain C strings so that name + 1 can drop the leading letter: "aClose" gives
    // "btnClose".
    const std::pair<const char*, QStyle::StandardPixmap> iconOnly[] = {
        {"aClose", QStyle::SP_DialogApplyButton},
        {"aReactivate", QStyle::SP_BrowserReload},
        {"aReopen", QStyle::SP_DialogResetButton},
        {"aModify", QStyle::SP_FileDialogDetailedView}};
    for (const auto& [name, pixmap] : iconOnly) {
        QAction* action = Action(QLatin1String(name));
        action->setIcon(style()->standardIcon(pixmap));
        // Their captions are cleared: the icon and the hint stand.
        QToolButton* b = button(action, QStringLiteral("btn") + QLatin1String(name + 1), QString());
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        // text() returns a copy, so removing the mnemonic's & leaves the menu caption alone:
        // "&Lezárás..." becomes the hint "Lezárás...".
        b->setToolTip(action->text().remove(u'&'));
    }
    tools->addSeparator();
    button(Action(QStringLiteral("aExit")), QStringLiteral("btnExit"), QStringLiteral("&Kilépés"));

    findBar_ = new QToolBar(QStringLiteral("Keresés"));
    findBar_->setObjectName(QStringLiteral("tbFind"));
    findText_ = new QLineEdit;
    findText_->setObjectName(QStringLiteral("edFind"));
    findBar_->addWidget(findText_);
    QAction* next = findBar_->addAction(QStringLiteral("Következő"));
    next->setObjectName(QStringLiteral("aFindNext"));
    connect(next, &QAction::triggered, this, &TfrmReport::FindText);
    connect(findText_, &QLineEdit::returnPressed, this, &TfrmReport::FindText);
    addToolBar(Qt::BottomToolBarArea, findBar_);
    // Hidden until aFind shows it.
    findBar_->hide();
}

// Makes the header's labels as children of pTop_, with no layout: LayoutHeader gives them their
// places, and SetCompressed goes through the children of pTop_ to hide or show them. A label with
// another parent would be missed by that.
void TfrmReport::CreateHeader()
{
    pTop_ = new QWidget;
    pTop_->setObjectName(QStringLiteral("pTop"));
    expandBox_ = new TExpandBox(pTop_);
    expandBox_->setObjectName(QStringLiteral("ExpandBox"));
    // The box's own switching is refused, because SetCompressed sets its mark together with the
    // menu's and the header's height. All three then change in one place.
    expandBox_->OnExpandBox = [this](TExpandBox*, bool& allow) {
        allow = false;
        SetCompressed(!compressed_);
    };
    QFont bold = font();
    bold.setBold(true);
    // These texts are also the keys of captions_. LayoutHeader and SetCompressed look the labels
    // up by the same words, so a change here has to be made there too.
    const QString captions[] = {QStringLiteral("Tárgy:"),      QStringLiteral("Projekt:"), QStringLiteral("Terület:"),
                                QStringLiteral("Felelős:"),    QStringLiteral("Tulajdonos:"),
                                QStringLiteral("Státusz:"),    QStringLiteral("Prioritás:"), QStringLiteral("Típus:"),
                                QStringLiteral("Határidő:"), QStringLiteral("Ráfordítás:")};
    for (const QString& caption : captions) {
        auto* label = new QLabel(caption, pTop_);
        label->setFont(bold);
        captions_[caption] = label;
    }
    const auto value = [this](const char* name) {
        auto* label = new QLabel(pTop_);
        label->setObjectName(QLatin1String(name));
        return label;
    };
    // A label that opens a menu: the click gets the label itself as the place for the popup and
    // reads the id from state_ at that moment.
    const auto hot = [this](const char* name, std::function<void(THotLabel*)> click) {
        auto* label = new THotLabel(pTop_);
        label->setObjectName(QLatin1String(name));
        label->OnClick = [this, click](THotLabel* sender) {
            Guarded([&] { click(sender); });
            sender->RemoveUnderline();
        };
        return label;
    };
    lbSubject_ = value("lbSubject");
    lbSubject_->setFont(bold);
    lbProject_ = hot("lbProject", [this](THotLabel* l) { com_.PopupProjectMenu(state_.ProjectID, l); });
    lbArea_ = hot("lbArea", [this](THotLabel* l) { com_.PopupAreaMenu(state_.AreaID, l); });
    lbAssign_ = hot("lbAssign", [this](THotLabel* l) { com_.PopupUserMenu(state_.AssignID, l); });
    lbOwner_ = hot("lbOwner", [this](THotLabel* l) { com_.PopupUserMenu(state_.OwnerID, l); });
    lbStatus_ = value("lbStatus");
    lbPriority_ = value("lbPriority");
    lbType_ = value("lbType");
    lbDueDate_ = value("lbDueDate");
    lbWorkTime_ = value("lbWorkTime");
}

// Places the header's labels by hand in two columns. At a width of 640 the half is 320: the left
// values run from 110 to 310, the right captions start at 320 and the right values run from 408 to
// 630. The lower limit of 60 keeps the values from a negative width in a narrow window.
void TfrmReport::LayoutHeader()
{
    const int width = pTop_->width();
    const int half = width / 2;
    const int leftValue = std::max(60, half - ValueLeft - 10);
    const int rightValue = std::max(60, width - half - CaptionWidth - 10);
    const auto row = [](int r) { return 6 + r * HeaderRowHeight; };
    expandBox_->move(4, 8);
    const auto place = [&](const QString& caption, QLabel* label, int r, bool right) {
        captions_[caption]->setGeometry(right ? half : CaptionLeft, row(r), CaptionWidth, HeaderRowHeight - 2);
        label->setGeometry(right ? half + CaptionWidth : ValueLeft, row(r), right ? rightValue : leftValue,
                           HeaderRowHeight - 2);
    };
    place(QStringLiteral("Tárgy:"), lbSubject_, 0, false);
    // One row only: the assignee moves from row 2 to the right end of row 0, and the subject gets
    // what is left. At 640 the subject is 400 wide, from 110 to 510, and the assignee starts at
    // 520.
    if (compressed_) {
        lbAssign_->setGeometry(width - 120, row(0), 110, HeaderRowHeight - 2);
        lbAssign_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        lbSubject_->setFixedWidth(std::max(10, width - 120 - 10 - ValueLeft));
        return;
    }
    lbSubject_->setMinimumWidth(0);
    lbSubject_->setMaximumWidth(QWIDGETSIZE_MAX);
    lbAssign_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    place(QStringLiteral("Projekt:"), lbProject_, 1, false);
    place(QStringLiteral("Felelős:"), lbAssign_, 2, false);
    place(QStringLiteral("Terület:"), lbArea_, 3, false);
    place(QStringLiteral("Tulajdonos:"), lbOwner_, 4, false);
    place(QStringLiteral("Státusz:"), lbStatus_, 0, true);
    place(QStringLiteral("Prioritás:"), lbPriority_, 1, true);
    place(QStringLiteral("Típus:"), lbType_, 2, true);
    place(QStringLiteral("Határidő:"), lbDueDate_, 3, true);
    place(QStringLiteral("Ráfordítás:"), lbWorkTime_, 4, true);
}

// The header has no layout to follow the window's width, so its labels are placed again here.
void TfrmReport::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    LayoutHeader();
}

// Only the first showing places the pane. A later one, such as after a failed deletion, leaves the
// splitter where the user put it. shown_ also tells RememberFormSize that the pane's size can be
// trusted as real.
void TfrmReport::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The pane's stored size needs the splitter's own size first.
    if (!shown_)
        PlaceFormPane();
    shown_ = true;
}

// Reached from the constructor, the menu and the expand box. The updates are held back so that the
// steps between are not painted, and compressed_ has to be set before LayoutHeader, which reads
// it.
void TfrmReport::SetCompressed(bool compressed)
{
    setUpdatesEnabled(false);
    compressed_ = compressed;
    pTop_->setFixedHeight(compressed ? CompressedHeaderHeight : FullHeaderHeight);
    // Everything but the subject, its caption and the assignee is hidden in the one-row header.
    // The expand box is left out, as it is needed to open the header again.
    for (QObject* child : pTop_->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget != nullptr && widget != expandBox_)
            widget->setVisible(!compressed || widget == lbSubject_ || widget == lbAssign_ ||
                               widget == captions_[QStringLiteral("Tárgy:")]);
    }
    expandBox_->SetChecked(compressed);
    Action(QStringLiteral("aCompressed"))->setChecked(compressed);
    LayoutHeader();
    setUpdatesEnabled(true);
}

// Moves or hides the pane, for values 0 to 4. The size is remembered first, while formPosition_
// still tells which side was the user's: a left pane dragged to 300 stores formWidth_ 300, and the
// bottom position then opens with formHeight_.
void TfrmReport::SetFormPosition(int position)
{
    setUpdatesEnabled(false);
    RememberFormSize();
    formPosition_ = position;
    PlaceFormPane();
    formPositions_->actions().at(position)->setChecked(true);
    setUpdatesEnabled(true);
}

// Keeps the pane's width when it stands left or right and its height when it stands above or
// below. isVisibleTo asks about the pane's own hiding and not the window's, so this also works in
// the destructor, when the window is closed already.
void TfrmReport::RememberFormSize()
{
    // Only the side the splitter moves is the user's: the other one is the
    // window's.
    if (!shown_ || !sbForm_->isVisibleTo(this))
        return;
    if (formPosition_ == 1 || formPosition_ == 2)
        formWidth_ = sbForm_->width();
    else if (formPosition_ == 3 || formPosition_ == 4)
        formHeight_ = sbForm_->height();
}

void TfrmReport::PlaceFormPane()
{
    const int position = formPosition_;
    // At 0 the pane is only hidden; its controls stay, and the history gets the whole splitter.
    sbForm_->setVisible(position != 0);
    if (position == 0)
        return;
    const bool sideways = position == 1 || position == 2;
    pBottom_->setOrientation(sideways ? Qt::Horizontal : Qt::Vertical);
    const bool formFirst = position == 1 || position == 3;
    // The pane is in the splitter already, and Qt then moves it instead of adding it twice. The
    // indexes may change by this, so the stretch factors are set again by indexOf.
    pBottom_->insertWidget(formFirst ? 0 : 1, sbForm_);
    pBottom_->setStretchFactor(pBottom_->indexOf(rich_), 1);
    pBottom_->setStretchFactor(pBottom_->indexOf(sbForm_), 0);
    const int whole = sideways ? pBottom_->width() : pBottom_->height();
    const int pane = sideways ? formWidth_ : formHeight_;
    // A width of 600 with a pane of 250 leaves 350 for the history. If the stored pane is bigger
    // than the window, the history still asks for 50, and the splitter scales both to the space it
    // has.
    const int rest = std::max(50, whole - pane);
    pBottom_->setSizes(formFirst ? QList<int>{pane, rest} : QList<int>{rest, pane});
}

// Reads one event and fills the whole view; MoveReport calls it again for the same event, so each
// part has to overwrite or clear what was there. The new state is gathered in a local and put into
// state_ in one step after the reads.
void TfrmReport::LoadReport(int reportId)
{
    helpers::TKovaWorking working(helpers::WorkingLoadingText);
    data::TKovaDM& dm = com_.DM();
    data::TKovaReports reports(dm, com_.Caches());
    data::TKovaProjects projects(dm);
    const data::TReportRecord report = reports.GetReport(reportId);
    TState state;
    state.ReportID = reportId;
    state.ProjectID = report.PrID;
    state.AreaID = report.AreaID;
    state.AssignID = report.AssignID;
    state.Status = report.Status;
    state.Priority = report.Priority;
    state.ReportTypeID = report.RepTypID;
    state.FormID = report.FormID;
    state.Subject = report.Subject;
    state.TaskID = report.TaskID;
    state.DocID = report.DocID;
    state.CurrentUserID = dm.CurrentUserID;
    // A FormID of -1 means no form; TaskID below uses -1 in the same way.
    state.HasForm = report.FormID != -1;

    setWindowTitle(QStringLiteral("%1 - %2 (#%3)").arg(QStringLiteral("Esemény"), report.Subject).arg(reportId));
    lbSubject_->setText(QStringLiteral("%1 - #%2").arg(report.Subject).arg(reportId));
    data::TKovaUsers& users = com_.Caches().Users;
    lbAssign_->setText(users.GetUserName(report.AssignID));
    const QString due = helpers::DateTimeToListText(false, report.DueDate);
    lbDueDate_->setText(due.isEmpty() ? QStringLiteral("(Nincs)") : due);
    lbStatus_->setText(common::ReportStatusText(report.Status));
    lbType_->setText(com_.Caches().Types.GetReportTypeName(report.RepTypID));
    const QStringList& priorities = data::PriorityCaptions();
    // value() gives an empty text for a number outside the list, where at() would fail.
    lbPriority_->setText(priorities.value(report.Priority));
    // Priority 2 is shown in red. The normal colour is set explicitly too, as the label may still
    // be red from the load before.
    QPalette priorityColours = lbPriority_->palette();
    priorityColours.setColor(QPalette::WindowText,
                             report.Priority == 2 ? QColor(Qt::red) : palette().color(QPalette::WindowText));
    lbPriority_->setPalette(priorityColours);
    lbProject_->setText(projects.GetProjectName(report.PrID));
    lbArea_->setText(projects.GetAreaName(report.AreaID));

    // A long history shows its first versions, more than a pane holds; the
    // rest comes when asked for (WholeHistory).
    historyRows_ = com_.RenderReportHistoryRows(reportId, *rich_, true, 0, kHistoryFirstVersions);
    // With 20 versions all 20 are shown and WholeHistory has nothing to do; with 120 the first 50
    // are shown and it fetches the other 70.
    historyShown_ = std::min(historyRows_, kHistoryFirstVersions);
    state.Rights = data::TKovaRights(dm).GetReportRights(reportId);
    state.OwnerID = reports.GetReportOwner(reportId);
    lbOwner_->setText(users.GetUserName(state.OwnerID));

    // The old controls go first in any case, so an event without a form does not keep those of the
    // load before.
    common::ClearFormControls(sbForm_);
    if (state.HasForm) {
        data::TKovaForms forms(dm, com_.Caches());
        common::BuildFormControls(sbForm_, forms, report.FormID, report.FmVer, &com_.Menus());
        common::FillFormControls(sbForm_, forms, reportId);
        // The form is for reading only. Disabling the direct children is enough, because Qt
        // disables what is inside them as well.
        for (QWidget* control : sbForm_->widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            control->setEnabled(false);
    }
    lbWorkTime_->setText(WorkTimeText(reports.GetReportWorkMinutes(reportId)));

    data::TKovaReportLinks links(dm);
    panels_[0]->setText(AttachedFilesText(links.CountReportFiles(reportId)));
    panels_[1]->setText(links.HasReportLinks(reportId) ? QStringLiteral("Van hivatkozás") : QString());
    QString task;
    if (report.TaskID != -1) {
        // A task deleted in the task manager must not keep its events shut:
        // the view opens and tells it here.
        try {
            task = QStringLiteral("Feladat: %1").arg(reports.GetTaskCaption(report.TaskID));
        } catch (const data::EKovaException& error) {
            task = error.Message();
        }
    }
    panels_[2]->setText(task);
    // Has to come before the two calls below: SetFormPosition gets its argument from HasForm, and
    // UpdateActions works from state_.
    state_ = state;
    // Without a form the pane is off for this view only.
    SetFormPosition(state_.HasForm ? storedFormPosition_ : 0);
    UpdateActions();
}

// Gathers the user's function rights, lets ReportActionStates combine them with state_, and sets
// the actions by the result. It runs after each load and each guarded command. Actions missing
// from the table, such as aPrint or aFiles, stay enabled.
void TfrmReport::UpdateActions()
{
    TReportFuncRights rights;
    rights.DeleteReport = HasFuncRight(com_, QStringLiteral("Esemény törlése"));
    rights.MoveReport = HasFuncRight(com_, QStringLiteral("Esemény áthelyezése"));
    rights.ModifyProject = HasFuncRight(com_, QStringLiteral("Projekt módosítása"));
    rights.ModifyArea = HasFuncRight(com_, QStringLiteral("Terület módosítása"));
    rights.ManageNotifies = HasFuncRight(com_, QStringLiteral("Értesítések kezelése"));
    // The jump to the partner is offered only when a handler for it is set.
    rights.PartnerJump = bool(com_.OnSelectPartner);
    const TReportActionStates a = ReportActionStates(state_, rights);
    // aProjectAreas has no state of its own: it follows the right to the project's rights.
    const std::pair<const char*, bool> states[] = {
        {"aEdit", a.Edit},
        {"aUrge", a.Urge},
        {"aResolve", a.Resolve},
        {"aClose", a.Close},
        {"aReactivate", a.Reactivate},
        {"aReopen", a.Reopen},
        {"aAssign", a.Assign},
        {"aModify", a.Modify},
        {"aQuickClose", a.QuickClose},
        {"aDelete", a.Delete},
        {"aMoveReport", a.Move},
        {"aProjectModify", a.ProjectModify},
        {"aAreaModify", a.AreaModify},
        {"aProjectRights", a.ProjectRights},
        {"aProjectAreas", a.ProjectRights},
        {"aAreaRights", a.AreaRights},
        {"aAreaNotifies", a.AreaNotifies},
        {"aPartner", a.PartnerJump},
        {"aTask", a.Task},
        {"aDocument", a.Document},
    };
    for (const auto& [name, enabled] : states)
        Action(QLatin1String(name))->setEnabled(enabled);
    for (QAction* position : formPositions_->actions())
        position->setEnabled(a.FormPositions);
}

QString TfrmReport::PanelText(int panel) const
{
    return panels_[panel]->text();
}

// Panels 0 and 1 trigger their actions, which bring their own Guarded; the task is called directly
// and needs it here. Without a task, -1, a double click on the last panel does nothing.
void TfrmReport::StatusBarDoubleClicked(int panel)
{
    if (panel == 0)
        Action(QStringLiteral("aFiles"))->trigger();
    else if (panel == 1)
        Action(QStringLiteral("aLinks"))->trigger();
    else if (state_.TaskID != -1)
        Guarded([this] { ShowTask(); });
}

// Renders the versions the load left out, and returns at once when none are left, so callers need
// not check first. Copying, searching, printing and scrolling to the end depend on it.
void TfrmReport::WholeHistory()
{
    if (historyShown_ >= historyRows_)
        return;
    QScrollBar* bar = rich_->verticalScrollBar();
    const int at = bar->value();
    // Another workstation's version since the load shifts the versions:
    // then the whole history again, else the rest appended.
    const int shown = historyShown_;
    // Asks for no versions, only for the present number of rows. If it is still 120 with 50 shown,
    // the rest is appended from 50 on; if it is now 121, the positions no longer fit and
    // everything is rendered anew.
    const int rows = com_.RenderReportHistoryRows(state_.ReportID, *rich_, false, 0, 0);
    // Whole before it is written: the scroll bar's moves while it grows come back here.
    const bool same = rows == historyRows_;
    historyShown_ = historyRows_ = rows;
    if (same)
        com_.RenderReportHistoryRows(state_.ReportID, *rich_, false, shown, -1);
    else
        com_.RenderReportHistory(state_.ReportID, *rich_, true);
    // Writing into the browser can move the view, so the reader is put back where they were. The
    // signal this sends finds the history complete and ends there.
    bar->setValue(at);
}

// Serves two groups: the browser, whose events are only preceded by loading the history and then
// go on as usual, and the status bar with its labels, whose double clicks are taken here.
bool TfrmReport::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == rich_) {
        if (event->type() == QEvent::ContextMenu)
            Guarded([this] { WholeHistory(); });
        else if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Select all, go to the end and select to the end mean the whole history. It is loaded
            // before the browser handles the key; otherwise they would stop at the last rendered
            // version.
            if (key->matches(QKeySequence::SelectAll) || key->matches(QKeySequence::MoveToEndOfDocument) ||
                key->matches(QKeySequence::SelectEndOfDocument))
                Guarded([this] { WholeHistory(); });
        }
        return QMainWindow::eventFilter(watched, event);
    }
    if (event->type() == QEvent::MouseButtonDblClick) {
        auto* widget = qobject_cast<QWidget*>(watched);
        // The click's place is in the watched widget's own coordinates, while the panels' geometry
        // is in the bar's, so it is converted first. With panels starting at 110 and 216, x = 150
        // means panel 1.
        const QPoint at = widget->mapTo(statusBar(), static_cast<QMouseEvent*>(event)->position().toPoint());
        // Right of the files' and the links' panels is the task's.
        const int panel = at.x() < panels_[1]->geometry().left() ? 0 : at.x() < panels_[2]->geometry().left() ? 1 : 2;
        StatusBarDoubleClicked(panel);
        // Taken here, so a double click on a label does not go on to the bar and count twice.
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// Runs a command through the routine that shows its error, then refreshes the actions, as the
// command may have changed what is allowed. If the work closed the window, the object still lives
// until control returns to the event loop.
void TfrmReport::Guarded(const std::function<void()>& work)
{
    helpers::RunShowingError(work);
    UpdateActions();
}

// The view closes only when the action was carried out; a false answer leaves it open and
// unchanged.
void TfrmReport::RunAction(int kind)
{
    if (com_.ExecuteReportAction(state_.ReportID, kind))
        close();
}

// The window is hidden while the deletion runs and closed after it. On any error it is shown
// again, and the error goes on to Guarded. close() also works on the hidden window and deletes it.
void TfrmReport::DeleteReport()
{
    hide();
    try {
        com_.DeleteReport(state_.ReportID);
    } catch (...) {
        // The event is still there: so is its view.
        show();
        throw;
    }
    close();
}

// The event keeps its id when moved, so the same view is loaded again to show its new place.
void TfrmReport::MoveReport()
{
    if (com_.MoveReport(state_.ReportID))
        LoadReport(state_.ReportID);
}

void TfrmReport::ShowTask()
{
    com_.ShowTask(state_.TaskID);
}

// Finds the form control under the mouse and keeps it in popupControl_ for CopyFormControl, which
// runs later, when the menu's item is chosen.
void TfrmReport::FormPopup(const QPoint& at)
{
    // The scroll area tells the place in its viewport's coordinates.
    QWidget* inner = sbForm_->widget();
    popupControl_ = nullptr;
    // The hit may be a part inside a control, such as the edit line of a combo box. So the search
    // climbs from it to the first parent that carries a field, and stops at the inner widget,
    // which is the form's background.
    for (QWidget* hit = inner->childAt(inner->mapFrom(sbForm_->viewport(), at)); hit != nullptr && hit != inner;
         hit = hit->parentWidget()) {
        if (common::FieldTypeDataOf(hit).FieldID != -1) {
            popupControl_ = hit;
            break;
        }
    }
    // The menu also opens on the background, for the positions and the modification; only copying
    // needs a control.
    Action(QStringLiteral("aFormCopy"))->setEnabled(popupControl_ != nullptr);
    pmForm_->popup(sbForm_->viewport()->mapToGlobal(at));
}

// Takes the text by the control's type. A null popupControl_ or another type fails every cast and
// ends at the return, so the clipboard keeps what it had.
void TfrmReport::CopyFormControl()
{
    QString text;
    if (auto* edit = qobject_cast<QLineEdit*>(popupControl_))
        text = edit->text();
    else if (auto* combo = qobject_cast<QComboBox*>(popupControl_))
        text = combo->currentText();
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(popupControl_))
        text = memo->toPlainText();
    else if (auto* rich = qobject_cast<QTextEdit*>(popupControl_))
        text = rich->toPlainText();
    else
        return;
    common::TKovaCom::SetClipboardText(text);
}

// Searches on from the cursor, in the whole history. When nothing follows, it goes on once from
// the start, so repeated calls go round through the matches. A text that occurs nowhere leaves the
// cursor at the start.
void TfrmReport::FindText()
{
    WholeHistory();
    if (!findText_->text().isEmpty() && !rich_->find(findText_->text())) {
        rich_->moveCursor(QTextCursor::Start);
        rich_->find(findText_->text());
    }
}

void TfrmReport::Print()
{
    QPrinter printer;
    printer.setDocName(state_.Subject);
    QPrintDialog dialog(&printer, this);
    if (ShowModalScripted(&dialog) == QDialog::Accepted) {
        // Only after the dialog was accepted: a cancelled print does not load the rest. Printing
        // before this would stop at the last version shown.
        WholeHistory();
        rich_->print(&printer);
    }
}

void TfrmReport::PageSetup()
{
    QPrinter printer;
    QPageSetupDialog dialog(&printer, this);
    ShowModalScripted(&dialog);
}

} // namespace kova::event
