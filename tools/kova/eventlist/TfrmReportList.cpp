/*
 * Puts a tree frame of events into a main window and surrounds it with named actions, menus, two
 * tool bars and a status bar. The frame holds the tree and the focus; commands on an event or
 * project take the focused node's ids from it, call the service object com_ and have the node read
 * again. Commands run through Guarded, which ends in UpdateActions, so enabling and check marks
 * follow the frame. Reload hands view, project and flag mask to the frame before loading, while
 * Refresh only loads again. The list mode and the filter or project have to be set before the
 * first Reload.
 */
#include "tools/kova/eventlist/TfrmReportList.h"

#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "tools/kova/common/KovaActionTexts.h"
#include "tools/kova/common/KovaFrames.h"
#include "tools/kova/common/KovaMenuRoutines.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/data/EKovaException.h"
#include "tools/kova/data/KovaProjects.h"
#include "tools/kova/data/KovaReports.h"
#include "tools/kova/data/KovaTexts.h"
#include "tools/kova/helpers/KovaDialogs.h"
#include "tools/kova/helpers/KovaRegistry.h"
#include "tools/kova/helpers/TfrmWorking.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kova::eventlist {

namespace {

// Function rights of group 0.
constexpr int kRightEditProject = 2048;
constexpr int kRightNewArea = 8192;
constexpr int kRightEditArea = 16384;
constexpr int kRightDeleteReport = 65536;
constexpr int kRightProjectTimes = 524288;

const QString kShowClosedValue = QStringLiteral("ReportListShowClosed");
const QString kFlagFilterValue = QStringLiteral("ShowFilterFlagsList");

// Each mode keeps its own view: mode 1 reads and writes "ReportListView1". The two personal lists
// are both in mode 1 and so share one value.
QString ViewValueName(int mode) { return QStringLiteral("ReportListView") + QString::number(mode); }

struct TViewItem {
    const char* Name;
    const char* Caption;
    int View;
    int Mode;
};

// Table order is menu order. View becomes the action's data, which UpdateActions compares with the
// frame's view code to set the check mark.
constexpr TViewItem kViewItems[] = {
    {"aViewGeneral", "Általános", 0, 0},
    {"aViewProject", "Események", 1, 0},
    {"aViewTodoList", "Eseménylistám", 22, 1},
    {"aViewMyReports", "Hozzám rendelt események", 13, 1},
    {"aViewMyActiveReports", "Aktív eseményeim", 20, 1},
    {"aViewClosedUnread", "Lezárt, olvasatlan eseményeim", 21, 1},
    {"aViewMyOwners", "Általam megnyitott események", 12, 1},
    {"aViewUnreadReports", "Olvasatlan eseményeim", 16, 1},
    {"aViewMyFlags", "Nyomkövetésre megjelölt eseményeim", 17, 1},
    {"aViewPriorityReports", "Fontos eseményeim", 18, 1},
    {"aViewMyDueDated", "Határidős eseményeim", 19, 1},
    {"aViewNotify", "Értesítendőnek kijelölt", 23, 1},
    {"aTodayReports", "Mai eseményeim", 26, 1},
};

struct TFlagButton {
    const char* Name;
    const char* Hint;
};

// The position gives the flag number: entry n stands for flag n + 1 and bit n + 1 of the filter
// mask. btnRed is flag 1 with mask 2, btnDone flag 7 with mask 128. Reordering the entries would
// change the meaning of stored masks.
constexpr TFlagButton kFlagButtons[] = {
    {"btnRed", "Piros jelölők szűrése"},    {"btnBlue", "Kék jelölők szűrése"},
    {"btnGreen", "Zöld jelölők szűrése"},   {"btnYellow", "Sárga jelölők szűrése"},
    {"btnWhite", "Fehér jelölők szűrése"},  {"btnPurple", "Lila jelölők szűrése"},
    {"btnDone", "Kész jelölők szűrése"},
};

}  // namespace

QString ReportListViewName(int viewCode)
{
    // Indexed by view code, 0 to 27, so an entry may not move and a new view goes at the end. Some
    // names repeat because different codes share a caption. A code outside the list gives an empty
    // string, since QStringList::value checks the range.
    static const QStringList names{
        QStringLiteral("Általános"),         QStringLiteral("Projekt"),
        QStringLiteral("Események"),         QStringLiteral("Tulajdonos"),
        QStringLiteral("Felelős"),           QStringLiteral("Állapot"),
        QStringLiteral("Jelölő"),            QStringLiteral("Létrehozás"),
        QStringLiteral("Módosítás"),         QStringLiteral("Határidő"),
        QStringLiteral("Prioritás"),         QStringLiteral("Eseménytípus"),
        QStringLiteral("Tulajdonos"),        QStringLiteral("Felelős"),
        QStringLiteral("Partner"),           QStringLiteral("Törölt események"),
        QStringLiteral("Olvasatlan"),        QStringLiteral("Megjelölt"),
        QStringLiteral("Fontos eseményeim"), QStringLiteral("Határidős eseményeim"),
        QStringLiteral("Aktív eseményeim"),  QStringLiteral("Lezárt eseményeim"),
        QStringLiteral("Feladatlistám"),     QStringLiteral("Értesítendőnek kijelölt"),
        QStringLiteral("Feladat eseményei"), QStringLiteral("Felhasználó eseményei"),
        QStringLiteral("Mai eseményeim"),    QStringLiteral("Dokumentum eseményei"),
    };
    return names.value(viewCode);
}

TfrmReportList::TfrmReportList(common::TKovaCom& com, QWidget* owner, const QString& name)
    : QMainWindow(owner, Qt::Window), com_(com), frame_(nullptr)
{
    setObjectName(name);
    setWindowTitle(QStringLiteral("Események"));
    resize(760, 520);
    // Without the factory there is no tree to show. Raising from the constructor means the
    // destructor does not run, so no settings are written for a half-built window.
    if (!com_.Windows.NewTreeFrame)
        throw data::EKovaAssertion(QStringLiteral("Hiba a program működése közben (TFrameKovaTree)"));
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    coolBar_ = new QWidget(central);
    coolBar_->setObjectName(QStringLiteral("CoolBar"));
    // One band a row, so neither hides the other's buttons.
    auto* bands = new QVBoxLayout(coolBar_);
    bands->setContentsMargins(0, 0, 0, 0);
    bands->setSpacing(0);
    generalBar_ = new QToolBar(QStringLiteral("Általános"), coolBar_);
    generalBar_->setObjectName(QStringLiteral("tbGeneral"));
    flagBar_ = new QToolBar(QStringLiteral("Jelölők"), coolBar_);
    flagBar_->setObjectName(QStringLiteral("tbFlags"));
    bands->addWidget(generalBar_);
    bands->addWidget(flagBar_);
    layout->addWidget(coolBar_);
    frame_ = com_.Windows.NewTreeFrame(central);
    frame_->setObjectName(QStringLiteral("FrameKovaTree"));
    layout->addWidget(frame_, 1);
    setCentralWidget(central);

    helpers::LoadKovaPlacement(this);
    // The key is the same for all three lists, whatever object name the window was given.
    frame_->SetLayoutKey(QStringLiteral("frmReportList"));
    frame_->Setup(com_.ProgramDM(), common::kvAssignedToMe, -1, QString());
    // The status bar and the actions both describe the focused node, so they are brought up to
    // date together on each change of focus.
    frame_->OnFocusChanged = [this] {
        UpdateStatusBar();
        UpdateActions();
    };
    // Makes the flag buttons and the status panels, so it must come before SetFlagFilter and
    // UpdateStatusBar, which use them unchecked.
    BuildActions();
    // With no stored value the frame keeps its own default.
    if (const auto closed = helpers::KovaRegistry().ReadInteger(kShowClosedValue))
        frame_->SetShowClosed(*closed != 0);
    // Only the buttons are set here. The frame gets the mask with the next load, through
    // SetExcludedFlags.
    SetFlagFilter(helpers::KovaRegistry().ReadInteger(kFlagFilterValue).value_or(0));
    UpdateStatusBar();
    UpdateActions();
}

// The frame is a child widget and is deleted by the base class after this body, so StoreSettings
// can still ask it for its state.
TfrmReportList::~TfrmReportList()
{
    // Nobody is left to tell of a failed write when the owner ends it.
    try {
        StoreSettings();
    } catch (const Exception&) {
    }
}

void TfrmReportList::StoreSettings()
{
    // The flag is raised before anything is written, so a second call does nothing, even if the
    // first one failed halfway.
    if (std::exchange(settingsStored_, true))
        return;
    frame_->Cleanup();
    helpers::TKovaRegistry& registry = helpers::KovaRegistry();
    registry.WriteInteger(ViewValueName(mode_), quint32(viewCode_));
    registry.WriteInteger(kShowClosedValue, frame_->ShowClosed() ? 1 : 0);
    registry.WriteInteger(kFlagFilterValue, FlagFilter());
    helpers::SaveKovaPlacement(this);
}

// The title bar's close button and aExit with its Escape key both arrive here, so either of them
// only hides the list.
void TfrmReportList::closeEvent(QCloseEvent* event)
{
    // The window stays for the next showing; its place and choices are
    // written as it goes, at the owner's end.
    hide();
    event->ignore();
}

// The update afterwards also corrects check marks: Qt toggles a checkable action on the click,
// before the command has run, and UpdateActions sets it back to what the frame really holds.
void TfrmReportList::Guarded(const std::function<void()>& command)
{
    helpers::RunShowingError(command);
    UpdateActions();
}

// Runs once, from the constructor. The object names given here are what UpdateActions looks the
// actions up by, so a name changed here has to be changed there as well.
void TfrmReportList::BuildActions()
{
    using common::TKovaCom;
    // Makes one action as a direct child of the window. Adding it to the window keeps its shortcut
    // working even when no menu holds it, and its command runs inside Guarded.
    const auto action = [this](const char* name, const QString& caption, const QKeySequence& key,
                               const std::function<void()>& run) {
        auto* a = new QAction(caption, this);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(key);
        addAction(a);
        connect(a, &QAction::triggered, this, [this, run] { Guarded(run); });
        return a;
    };
    // Asks the frame when the command runs, not when the action is built, so it gives the event
    // focused at that moment.
    const auto focusedReport = [this] { return frame_->FocusedReportID(); };

    auto* aNewReportToProject =
        action("aNewReportToProject", QStringLiteral("Új esemény a kiválasztott projekthez..."),
               QKeySequence(Qt::CTRL | Qt::Key_N), [this] {
                   // The entries of com_.Windows are optional; one that is not installed makes the
                   // command do nothing. The other window calls below follow the same rule.
                   if (com_.Windows.ShowNewReportEditor)
                       com_.Windows.ShowNewReportEditor({frame_->FocusedProjectID(), frame_->FocusedAreaID()});
               });
    auto* aNewReport = action("aNewReport", QStringLiteral("Új esemény..."), QKeySequence(), [this] {
        if (com_.Windows.ShowNewReportEditor)
            com_.Windows.ShowNewReportEditor({});
    });
    auto* aOpenReport = action("aOpenReport", QStringLiteral("Esemény megnyitása..."),
                               QKeySequence(Qt::CTRL | Qt::Key_O), [this] { frame_->OpenFocusedReport(); });
    const auto editReport = [this, focusedReport] {
        if (com_.Windows.EditReport)
            com_.Windows.EditReport(focusedReport());
    };
    auto* aEditReport = action("aEditReport", QStringLiteral("Esemény módosítása..."), QKeySequence(), editReport);
    auto* aReportModify =
        action("aReportModify", QStringLiteral("Esemény módosítása..."), QKeySequence(Qt::CTRL | Qt::Key_F2), editReport);
    struct TEventAction {
        const char* Name;
        const char* Caption;
        int Kind;
        QKeySequence Key;
    };
    // The order matters: the tool bar code below picks entries 3 to 5 (reactivate, close, reopen)
    // from reportActions by index. The number is the kind passed on to ExecuteReportAction.
    const TEventAction eventActions[] = {
        {"aActionEdit", "Szerkesztés...", 2, QKeySequence(Qt::Key_F2)},
        {"aActionAssign", "Felelős kijelölése...", 5, QKeySequence(Qt::CTRL | Qt::Key_E)},
        {"aActionResolve", "Megoldás...", 3, QKeySequence(Qt::CTRL | Qt::Key_M)},
        {"aActionReactivate", "Újraaktiválás...", 4, QKeySequence()},
        {"aActionClose", "Lezárás...", 6, QKeySequence()},
        {"aActionReopen", "Újranyitás...", 7, QKeySequence()},
    };
    QList<QAction*> reportActions;
    for (const TEventAction& e : eventActions) {
        const int kind = e.Kind;
        QAction* a = action(e.Name, QString::fromUtf8(e.Caption), e.Key, [this, kind] { ReportAction(kind); });
        a->setData(kind);
        reportActions << a;
    }
    auto* aPressing = action("aPressing", QStringLiteral("Sürgetés"), QKeySequence(), [this, focusedReport] {
        com_.UrgeReport(focusedReport());
        frame_->RefreshFocusedNode();
    });
    // The group makes the three priorities exclusive. The tag is both the index into the names and
    // the priority value: 0 low, 1 normal, 2 high.
    auto* priorities = new QActionGroup(this);
    const char* priorityNames[] = {"aPriLow", "aPriNormal", "aPriHigh"};
    const QString priorityCaptions[] = {QStringLiteral("Alacsony"), QStringLiteral("Normál"), QStringLiteral("Magas")};
    for (int tag = 0; tag < 3; ++tag) {
        QAction* a = action(priorityNames[tag], priorityCaptions[tag], QKeySequence(), [this, tag] { SetPriority(tag); });
        a->setCheckable(true);
        a->setData(tag);
        priorities->addAction(a);
    }
    auto* aDelReport = action("aDelReport", QStringLiteral("Törlés"), QKeySequence(), [this] {
        frame_->DeleteFocused();
        UpdateStatusBar();
    });
    // The locals are there only as arguments of the call; the new values reach the tree by reading
    // the node again.
    auto* aEditProject = action("aEditProject", QStringLiteral("Projekt módosítása..."), QKeySequence(), [this] {
        QString name;
        int contactId = -1;
        QString partnerCode;
        com_.EditProject(frame_->FocusedProjectID(), name, contactId, partnerCode);
        frame_->RefreshFocusedNode();
    });
    auto* aEditArea = action("aEditArea", QStringLiteral("Terület módosítása..."), QKeySequence(), [this] {
        common::TKovaAreaRequest area;
        com_.EditArea(frame_->FocusedProjectID(), frame_->FocusedAreaID(), area);
        frame_->RefreshFocusedNode();
    });
    // A new area has no node yet, so refreshing the focused one would not show it. The whole list
    // is loaded again, but only when the dialog reports success.
    auto* aNewArea = action("aNewArea", QStringLiteral("Új terület..."), QKeySequence(), [this] {
        common::TKovaAreaRequest area;
        if (com_.ExecuteNewArea(frame_->FocusedProjectID(), area))
            Reload();
    });
    auto* aNewMessage = action("aNewMessage", QStringLiteral("Új üzenet..."),
                               QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_U), [this] {
                                   // Takes the project the list was set to, not the project of the
                                   // focused node.
                                   if (com_.Windows.ShowNewMessage)
                                       com_.Windows.ShowNewMessage(projectId_, {});
                               });
    auto* aRefresh = action("aRefresh", QStringLiteral("Frissítés"), QKeySequence(Qt::Key_F5), [this] { Refresh(); });
    auto* aShowClosed = action("aShowClosedReports", QStringLiteral("Lezárt események"),
                               QKeySequence(Qt::CTRL | Qt::Key_L), [this] {
                                   // Switches the frame's own setting rather than reading the
                                   // action's check mark; UpdateActions later copies the frame's
                                   // state to the mark.
                                   frame_->SetShowClosed(!frame_->ShowClosed());
                                   Refresh();
                               });
    aShowClosed->setCheckable(true);
    auto* aProjectTimes = action("aProjectTimes", QStringLiteral("Projekt időráfordításai..."), QKeySequence(), [this] {
        if (com_.Windows.ShowProjectTimes)
            com_.Windows.ShowProjectTimes(frame_->FocusedProjectID());
    });
    auto* aPrint = action("aPrint", QStringLiteral("Események nyomtatása..."), QKeySequence(Qt::CTRL | Qt::Key_P),
                          [this] { frame_->PrintView(); });
    auto* aSelectPartner = action("aSelectPartner", QStringLiteral("Ugrás az ügyfélre"),
                                  QKeySequence(Qt::CTRL | Qt::Key_U),
                                  [this] { com_.ShowProjectPartner(frame_->FocusedProjectID()); });
    auto* aFindByID = action("aFindByID", QStringLiteral("Azonosító szerinti keresés..."),
                             QKeySequence(Qt::CTRL | Qt::Key_J), [this] {
                                 int id = -1;
                                 if (com_.InputReportID(id))
                                     com_.OpenReport(id);
                             });
    auto* aFind = action("aFind", QStringLiteral("Keresés..."), QKeySequence(Qt::Key_F6), [this] {
        com_.ShowFind();
    });
    auto* aWorksheet = action("aWorksheet", QStringLiteral("Munkalap készítése..."), QKeySequence(),
                              [this, focusedReport] {
                                  if (com_.Windows.ShowWorksheet)
                                      com_.Windows.ShowWorksheet(focusedReport());
                              });
    auto* aShowTypes = action("aShowTypes", QStringLiteral("Típusok áttekintése..."), QKeySequence(), [this] {
        if (com_.Windows.ShowTypeHelp)
            com_.Windows.ShowTypeHelp();
    });
    auto* aMyMessages = action("aMyMessages", QStringLiteral("Üzeneteim..."), QKeySequence(), [this] {
        com_.ShowMyMessages();
    });
    auto* aExit = action("aExit", QStringLiteral("&Kilépés"), QKeySequence(Qt::Key_Escape), [this] { close(); });
    auto* aColumns = action("aColumns", QStringLiteral("Oszlopok..."), QKeySequence(), [this] { frame_->ColumnsDialog(); });
    auto* aDefaultColumns = action("aDefaultColumns", QStringLiteral("Alapértelmezett oszlopbeállítás"), QKeySequence(),
                                   [this] { frame_->DefaultColumns(); });

    // Choosing a view goes through Reload rather than Refresh, because the new code has to be
    // handed to the frame before loading.
    views_ = new QActionGroup(this);
    for (const TViewItem& item : kViewItems) {
        const int view = item.View;
        QAction* a = action(item.Name, QString::fromUtf8(item.Caption), QKeySequence(), [this, view] {
            viewCode_ = view;
            Reload();
        });
        a->setCheckable(true);
        a->setData(view);
        views_->addAction(a);
    }

    // Menus.
    reportsMenu_ = menuBar()->addMenu(QStringLiteral("&Események"));
    reportsMenu_->setObjectName(QStringLiteral("mReports"));
    flagMenu_ = new QMenu(QStringLiteral("Nyomkövetés"), this);
    flagMenu_->setObjectName(QStringLiteral("mFlag"));
    popupFlagMenu_ = new QMenu(QStringLiteral("Nyomkövetés"), this);
    popupFlagMenu_->setObjectName(QStringLiteral("pmFlag"));
    // Marker menu items do not pass through the action helper above, so this handler calls Guarded
    // itself. It also checks the focus again and does nothing when no event is focused.
    const auto flagClick = [this](int marker) {
        Guarded([this, marker] {
            if (!frame_->IsReportFocused())
                return;
            com_.SetReportMarker(frame_->FocusedReportID(), marker);
            frame_->RefreshFocusedNode();
        });
    };
    const QList<QIcon>& icons = com_.Caches().Images.GeneralIcons();
    common::FillMarkerMenu(flagMenu_, icons, flagClick);
    common::FillMarkerMenu(popupFlagMenu_, icons, flagClick);
    priorityMenu_ = new QMenu(QStringLiteral("Prioritás"), this);
    priorityMenu_->setObjectName(QStringLiteral("mPriority"));
    // Both priority menus hold the same action objects, so a check mark or enabling set once shows
    // in both. The two flag menus are filled separately and have items of their own.
    priorityMenu_->addActions(priorities->actions());
    popupPriorityMenu_ = new QMenu(QStringLiteral("Prioritás"), this);
    popupPriorityMenu_->addActions(priorities->actions());

    reportsMenu_->addActions({aNewReportToProject, aNewReport, aNewMessage});
    reportsMenu_->addSeparator();
    reportsMenu_->addActions({aOpenReport, aEditReport, aReportModify});
    reportsMenu_->addActions(reportActions);
    reportsMenu_->addAction(aPressing);
    reportsMenu_->addMenu(flagMenu_);
    reportsMenu_->addMenu(priorityMenu_);
    reportsMenu_->addAction(aDelReport);
    reportsMenu_->addSeparator();
    reportsMenu_->addActions({aEditProject, aEditArea, aNewArea, aProjectTimes, aSelectPartner});
    reportsMenu_->addSeparator();
    reportsMenu_->addActions({aWorksheet, aPrint});
    reportsMenu_->addSeparator();
    reportsMenu_->addAction(aExit);

    QMenu* viewMenu = menuBar()->addMenu(QStringLiteral("&Nézet"));
    viewMenu->setObjectName(QStringLiteral("mView"));
    viewMenu->addActions(views_->actions());
    viewMenu->addSeparator();
    viewMenu->addAction(aShowClosed);
    flagFilterMenu_ = viewMenu->addMenu(QStringLiteral("Jelölők szűrése"));
    flagFilterMenu_->setObjectName(QStringLiteral("mFlagFilter"));
    // No Guarded is needed here: FlagFilterItemClicked does its loading through ApplyFlagFilter,
    // which has it.
    common::FillMarkerMenu(flagFilterMenu_, icons, [this](int flag) { FlagFilterItemClicked(flag); });
    toolbarMenu_ = viewMenu->addMenu(QStringLiteral("Eszköztárak"));
    toolbarMenu_->setObjectName(QStringLiteral("mToolbars"));
    common::FillToolbarMenu(toolbarMenu_, {generalBar_, flagBar_}, [this](QToolBar* bar) { ToggleToolbar(bar); });
    QMenu* panel = viewMenu->addMenu(QStringLiteral("Események panel"));
    panel->setObjectName(QStringLiteral("mPanel"));
    panel->addActions({aColumns, aDefaultColumns});
    viewMenu->addSeparator();
    viewMenu->addAction(aRefresh);

    QMenu* searchMenu = menuBar()->addMenu(QStringLiteral("&Keresés"));
    searchMenu->setObjectName(QStringLiteral("mSearch"));
    searchMenu->addActions({aFindByID, aFind});
    searchMenu->addSeparator();
    searchMenu->addActions({aShowTypes, aMyMessages});

    popup_ = new QMenu(this);
    popup_->setObjectName(QStringLiteral("pmTree"));
    popup_->addActions({aOpenReport, aReportModify});
    popup_->addActions(reportActions);
    popup_->addAction(aPressing);
    popup_->addMenu(popupFlagMenu_);
    popup_->addMenu(popupPriorityMenu_);
    popup_->addSeparator();
    popup_->addActions({aNewReportToProject, aDelReport, aPrint});
    frame_->SetPopupMenu(popup_);

    // Tool bars: icons only on the commands but edit, assign and resolve.
    generalBar_->addActions({aNewReportToProject, aNewMessage, aOpenReport, aReportModify});
    generalBar_->addActions(reportActions);
    generalBar_->addAction(aRefresh);
    // An action without an icon shows its text instead, as an icon-only button would be blank.
    for (QAction* a : {aNewReportToProject, aNewMessage, aOpenReport, aReportModify, reportActions[3], reportActions[4],
                       reportActions[5]})
        if (auto* button = qobject_cast<QToolButton*>(generalBar_->widgetForAction(a)))
            button->setToolButtonStyle(a->icon().isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
    for (int n = 0; n < 7; ++n) {
        auto* button = new QToolButton(flagBar_);
        button->setObjectName(QString::fromLatin1(kFlagButtons[n].Name));
        button->setToolTip(QString::fromUtf8(kFlagButtons[n].Hint));
        button->setCheckable(true);
        const QList<QIcon>& flags = com_.Caches().Images.FlagIcons();
        // With fewer than seven icons, or an empty one, the button shows its flag number, for
        // example 3 for btnGreen.
        if (n < flags.size() && !flags[n].isNull())
            button->setIcon(flags[n]);
        else
            button->setText(QString::number(n + 1));
        // Uses clicked, which setChecked does not emit. SetFlagFilter can therefore set all seven
        // buttons without starting a load for each one that changes.
        connect(button, &QToolButton::clicked, this, [this] { ApplyFlagFilter(); });
        flagBar_->addWidget(button);
        flagButtons_[size_t(n)] = button;
    }

    // Enabling is worked out again as a menu opens, since rights, settings or the focused event
    // may have changed without a change of focus.
    const auto onOpen = [this] { UpdateActions(); };
    for (QMenu* menu : {reportsMenu_, popup_, viewMenu})
        connect(menu, &QMenu::aboutToShow, this, onOpen);
    for (QMenu* menu : {flagMenu_, popupFlagMenu_})
        connect(menu, &QMenu::aboutToShow, this, [menu, this] { common::CheckMarkerItem(menu, frame_->FocusedMarker()); });
    // The menu keeps no filter state of its own; its marks are taken from the buttons each time it
    // opens.
    connect(flagFilterMenu_, &QMenu::aboutToShow, this, [this] {
        common::CheckMarkerItems(flagFilterMenu_, common::MaskToMarkerSet(int(FlagFilter())));
    });
    connect(toolbarMenu_, &QMenu::aboutToShow, this, [this] { common::CheckToolbarMenu(toolbarMenu_); });

    // UpdateStatusBar fills these by index: id, owner, assignee, status. Equal stretch gives them
    // equal shares of the width.
    for (int n = 0; n < 4; ++n) {
        panels_[size_t(n)] = new QLabel(this);
        panels_[size_t(n)]->setObjectName(QStringLiteral("StatusPanel%1").arg(n));
        statusBar()->addWidget(panels_[size_t(n)], 1);
    }
}

void TfrmReportList::UpdateActions()
{
    // The frame's focus callback is set before the actions are built; views_ is still null then
    // and there is nothing to update.
    if (views_ == nullptr)
        return;
    const bool report = frame_->IsReportFocused();
    const int32_t project = frame_->FocusedProjectID();
    const int32_t area = frame_->FocusedAreaID();
    const common::TKovaTreeNode* node = frame_->FocusedNodeData();
    const auto set = [this](const char* name, bool enabled) {
        // A name that matches no direct child is skipped silently, so a misspelt one leaves its
        // action enabled as it was.
        if (auto* a = findChild<QAction*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly))
            a->setEnabled(enabled);
    };
    const auto right = [this](int mask) { return com_.HasFuncRight(mask, 0); };
    for (const char* name : {"aOpenReport", "aEditReport", "aReportModify", "aPriLow", "aPriNormal", "aPriHigh"})
        set(name, report);
    set("aActionEdit", frame_->CanEditFocused());
    set("aPressing", frame_->CanEditFocused());
    set("aActionAssign", frame_->CanAssignFocused());
    set("aActionResolve", frame_->CanResolveFocused());
    set("aActionReactivate", frame_->CanReactivateFocused());
    set("aActionClose", frame_->CanCloseFocused());
    set("aActionReopen", frame_->CanReopenFocused());
    set("aDelReport", right(kRightDeleteReport) && frame_->CanDeleteFocused());
    set("aEditProject", right(kRightEditProject) && project != -1);
    set("aEditArea", right(kRightEditArea) && area != -1);
    set("aNewArea", right(kRightNewArea) && project != -1);
    set("aProjectTimes", right(kRightProjectTimes) && project != -1);
    set("aPrint", node != nullptr);
    // The worksheet command needs a template that is set and exists as a file. The disk is asked
    // on every update, so a template put in place later enables the command without a restart.
    const QString worksheet = com_.DM().Settings.MunkalapSablon;
    set("aWorksheet", !worksheet.isEmpty() && QFileInfo(worksheet).isFile());
    // These lookups are used without a null check and rely on BuildActions having made actions
    // with exactly these names.
    findChild<QAction*>(QStringLiteral("aNewArea"))->setVisible(mode_ == 0);
    findChild<QAction*>(QStringLiteral("aSelectPartner"))->setVisible(bool(com_.OnSelectPartner));
    findChild<QAction*>(QStringLiteral("aShowClosedReports"))->setChecked(frame_->ShowClosed());
    // Without a focused event the mark falls on 1, normal, though the actions themselves are
    // disabled.
    const int priority = report && node != nullptr ? node->Priority : 1;
    for (QAction* a : findChild<QAction*>(QStringLiteral("aPriLow"))->actionGroup()->actions())
        a->setChecked(a->data().toInt() == priority);
    // Views 0 and 1 belong to the project list (mode 0), all others to the personal lists. View 18
    // is therefore hidden in mode 0 and shown in mode 1. The check mark follows the frame's code,
    // which is the view the tree is set to, not the one waiting in viewCode_.
    for (QAction* a : views_->actions()) {
        const int view = a->data().toInt();
        const bool projectView = view == 0 || view == 1;
        a->setVisible(projectView == (mode_ == 0));
        a->setChecked(view == frame_->ViewCode());
    }
    flagMenu_->menuAction()->setEnabled(report);
    popupFlagMenu_->menuAction()->setEnabled(report);
    priorityMenu_->menuAction()->setEnabled(report);
    popupPriorityMenu_->menuAction()->setEnabled(report);
}

// Chooses the load path for Reload and takes up the view last stored for the mode, without loading
// anything.
void TfrmReportList::SetListMode(int mode)
{
    mode_ = mode;
    // A stored code no view has would refuse every load of a window the
    // user could then never open to choose another: the default instead.
    const int fallback = mode == 0 ? common::kvGeneral : common::kvMyList;
    const quint32 stored = helpers::KovaRegistry().ReadInteger(ViewValueName(mode)).value_or(quint32(fallback));
    // The comparison is unsigned, so one test covers both ends: a stored -1 reads as 4294967295,
    // lies above the last view code and gives the fallback.
    viewCode_ = stored <= quint32(common::kvDocumentReports) ? int(stored) : fallback;
    UpdateActions();
}

// The id is kept twice: the frame filters by it, and UpdateCaption looks up the user's name with
// it. Nothing is loaded until the next Reload.
void TfrmReportList::SetUserFilter(int32_t userId)
{
    userFilter_ = userId;
    frame_->SetUserFilterID(userId);
}

// The buttons are the only place the filter is kept. Button n gives bit n + 1, so red and green
// checked give 2 + 8 = 10, and bit 0 is never set.
unsigned TfrmReportList::FlagFilter() const
{
    unsigned mask = 0;
    for (int n = 0; n < 7; ++n)
        if (flagButtons_[size_t(n)]->isChecked())
            mask |= 1u << (n + 1);
    return mask;
}

// The reverse of FlagFilter: 10 checks red and green and releases the rest. Bits without a button
// are dropped, so they are gone when the mask is next stored.
void TfrmReportList::SetFlagFilter(unsigned mask)
{
    for (int n = 0; n < 7; ++n)
        flagButtons_[size_t(n)]->setChecked((mask & (1u << (n + 1))) != 0);
}

void TfrmReportList::ApplyFlagFilter()
{
    Guarded([this] {
        // The frame must have the new mask before Refresh, which loads with the settings already
        // there.
        frame_->SetExcludedFlags(FlagFilter());
        Refresh();
    });
}

// Flag 0 clears the filter; any other number switches its own bit. With mask 10, clicking flag 3
// gives 10 ^ 8 = 2, which leaves only red. The buttons are set first because ApplyFlagFilter reads
// the mask from them.
void TfrmReportList::FlagFilterItemClicked(int flag)
{
    unsigned mask = FlagFilter();
    if (flag == 0)
        mask = 0;
    else
        mask ^= 1u << flag;
    SetFlagFilter(mask);
    ApplyFlagFilter();
}

void TfrmReportList::ToggleToolbar(QToolBar* bar)
{
    // isHidden tells whether the bar itself was hidden. isVisible would also be false for a bar
    // whose parent is hidden, and the toggle could not tell the two apart.
    bar->setVisible(bar->isHidden());
    // With both bars hidden the band goes too, leaving no empty strip; showing either bar brings
    // it back.
    coolBar_->setVisible(!generalBar_->isHidden() || !flagBar_->isHidden());
}

// Applies the window's choices to the frame and loads. An exception from the load passes to the
// caller, so callers need a handler: Guarded for the actions, ShowLoaded for the windows.
void TfrmReportList::Reload()
{
    if (mode_ == 1)
        LoadPersonalList();
    else
        LoadProjectList();
    UpdateStatusBar();
    UpdateActions();
}

void TfrmReportList::LoadProjectList()
{
    helpers::TKovaWorking working(helpers::WorkingLoadingText);
    // A project gone elsewhere raises here, before the tree changes.
    data::TKovaProjects(com_.DM()).GetProjectPartner(projectId_);
    // View, project, filter reset and flag mask all have to be in the frame before its Reload.
    frame_->SetViewCode(viewCode_);
    frame_->SetProject(projectId_);
    frame_->ResetFilter();
    frame_->SetExcludedFlags(FlagFilter());
    frame_->Reload(true);
    // Takes back the code the frame ended up with, so that StoreSettings writes the view really
    // shown.
    viewCode_ = frame_->ViewCode();
    frame_->ExpandFirstNode();
}

void TfrmReportList::LoadPersonalList()
{
    {
        helpers::TKovaWorking working(helpers::WorkingLoadingText);
        frame_->SetPartnerCode(QString());
        frame_->SetViewCode(viewCode_);
        // Here -1 means no project; together with the empty partner code it takes off limits left
        // from an earlier load.
        frame_->SetProject(-1);
        frame_->ResetFilter();
        frame_->SetExcludedFlags(FlagFilter());
        frame_->Reload(true);
        viewCode_ = frame_->ViewCode();
    }
    // Comes after the block, so the working notice is gone and the listed minutes for the today
    // view are known.
    UpdateCaption();
}

// Loads again with whatever the frame already holds; viewCode_ and projectId_ are not handed over.
// A changed view or project needs Reload instead.
void TfrmReportList::Refresh()
{
    {
        helpers::TKovaWorking working(helpers::WorkingLoadingText);
        frame_->Reload(true);
    }
    UpdateCaption();
    frame_->ExpandFirstNode();
    UpdateStatusBar();
}

void TfrmReportList::UpdateCaption()
{
    const int view = frame_->ViewCode();
    // The user view is named after the filtered user, any other after its view: code 18 gives
    // "Fontos eseményeim nézet".
    QString caption = view == common::kvUserReports
                          ? QStringLiteral("%1 eseményei").arg(com_.Caches().Users.GetUserName(userFilter_))
                          : QStringLiteral("%1 nézet").arg(ReportListViewName(view));
    // The total belongs to the rows listed now, so the caption has to be set again after each load
    // or change to a node.
    if (view == common::kvToday)
        caption = QStringLiteral("%1 - %2").arg(caption, data::FormatMinutes(frame_->ListedWorkMinutes()));
    setWindowTitle(caption);
}

void TfrmReportList::UpdateStatusBar()
{
    const common::TKovaTreeNode* node = frame_->FocusedNodeData();
    // Kind 2 is an event node. On any other node, or with no focus, the panels keep their labels
    // and show no value.
    const bool report = node != nullptr && node->Kind == 2;
    panels_[0]->setText(QStringLiteral("Azonosító: #") + (report ? QString::number(node->ReportID) : QString()));
    panels_[1]->setText(QStringLiteral("Tulajdonos: ") + (report ? node->OwnerName : QString()));
    panels_[2]->setText(QStringLiteral("Felelős : ") + (report ? node->AssignName : QString()));
    panels_[3]->setText(QStringLiteral("Állapot: ") + (report ? common::ReportStatusText(node->Status) : QString()));
}

void TfrmReportList::ReportAction(int kind)
{
    const int32_t report = frame_->FocusedReportID();
    // Whatever the dialog did, the node shows the event as it is now.
    const auto refresh = [this] {
        frame_->RefreshFocusedNode();
        UpdateCaption();
        UpdateStatusBar();
    };
    // The refresh runs on both paths because an action may have changed the event before it
    // failed. The exception is then passed on, so Guarded still gets it.
    try {
        com_.ExecuteReportAction(report, kind);
    } catch (...) {
        refresh();
        throw;
    }
    refresh();
}

void TfrmReportList::SetPriority(int priority)
{
    // The actions stay connected whatever the focus, so the check is repeated here before anything
    // is written.
    if (!frame_->IsReportFocused())
        return;
    {
        helpers::TKovaWorking working(helpers::WorkingSavingText);
        com_.SetReportPriority(frame_->FocusedReportID(), priority);
    }
    // Runs after the saving notice has ended, and only if the write raised nothing.
    frame_->RefreshFocusedNode();
}

// Called from outside when an event was saved, hence its own Guarded. Events of other projects are
// ignored. A new event has no node, so its area is looked up to place it in the tree; a known one
// is only read again.
void TfrmReportList::ReportSaved(int32_t projectId, bool isNew, int32_t reportId)
{
    if (projectId != projectId_)
        return;
    Guarded([&] {
        if (isNew)
            frame_->InsertReportNode(projectId, data::TKovaReports(com_.DM(), com_.Caches()).GetReportAreaID(reportId),
                                     reportId);
        else
            frame_->RefreshReport(reportId);
    });
}

}  // namespace kova::eventlist
