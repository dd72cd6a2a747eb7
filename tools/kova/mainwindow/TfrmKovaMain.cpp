/*
 * Builds and drives the main KOVA window: named actions shared by menus, popups and toolbars, a
 * view tree on the left, an event tree or folder list in the centre and messages below. Actions go
 * through Run, which alerts a raised Exception and then recomputes the action states. A new
 * current tree node leads to NodeChanged, which turns it into a view code, project or custom
 * definition and reloads the event frame. The constructor's order matters: actions, layout, menus,
 * frames, stored settings, then the tree, whose selection loads the first view. The destructor
 * writes folders and settings back to the registry.
 */
#include "tools/kova/mainwindow/TfrmKovaMain.h"

#include "app/kova/KovaServices.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/ll/TllBoxes.h"
#include "tools/kova/common/KovaCustomView.h"
#include "tools/kova/common/KovaFrames.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/data/EKovaException.h"
#include "tools/kova/data/KovaConstants.h"
#include "tools/kova/data/KovaProjects.h"
#include "tools/kova/data/KovaReports.h"
#include "tools/kova/helpers/KovaDialogs.h"
#include "tools/kova/helpers/KovaRegistry.h"
#include "tools/kova/helpers/TfrmWorking.h"
#include "tools/kova/mainwindow/KovaViewsValue.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDynamicPropertyChangeEvent>
#include <QFileInfo>
#include <QListWidget>
#include <QMenuBar>
#include <QShowEvent>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace kova::mainwindow {

namespace {

using common::TKovaTreeFrame;

// The function rights of group 0 the actions test.
enum : int {
    // Each right is a separate bit, doubling from 0x1 up to 0x2000000, so one mask passed to Right
    // tests one right. A changed value would silently test a different right, and a new one has to
    // take a bit that no other uses.
    frReportTypes = 0x1,
    frAreaTypes = 0x2,
    frMessageTypes = 0x4,
    frForms = 0x8,
    frIcons = 0x10,
    frNotifications = 0x20,
    frAssignForms = 0x40,
    frAssignAreaReports = 0x80,
    frTransferUser = 0x100,
    frSettings = 0x200,
    frNewProject = 0x400,
    frEditProject = 0x800,
    frDeleteProject = 0x1000,
    frNewArea = 0x2000,
    frEditArea = 0x4000,
    frDeleteArea = 0x8000,
    frDeleteReport = 0x10000,
    frRestoreReport = 0x20000,
    frMoveReport = 0x40000,
    frProjectTimes = 0x80000,
    frListGenerator = 0x100000,
    frWorkTimes = 0x200000,
    frStatistics = 0x400000,
    frGeneralView = 0x800000,
    frCustomView = 0x1000000,
    frRights = 0x2000000,
};

// The meaning of this value depends on the parent of the node: a view code under the personal and
// general roots, a project id under the highlighted root, and a plain 0 under the custom root,
// where RecordRole matters instead. In lvFolders the same role holds the index of the child within
// its root.
constexpr int ValueRole = Qt::UserRole;
// Holds the serialised definition of a custom view as bytes. SaveViews copies these bytes into the
// stored value as they are, so an edit that changes the view has to replace the record as well as
// the caption.
constexpr int RecordRole = Qt::UserRole + 1;
constexpr int FolderImage = 38;
constexpr int SelectedFolderImage = 37;

// One row of a built-in view folder. The caption is a UTF-8 literal that InitTreeView converts
// with fromUtf8, and the code becomes the ValueRole of the node, which NodeChanged passes to
// ShowView.
struct TViewEntry {
    const char* Caption;
    int Code;
};

// The order here is the order of the nodes, and the stored selection is a running index over the
// whole tree. With these 11 entries the personal root has index 0, its children 1 to 11, and the
// next root 12. Inserting or moving an entry makes an already stored selection point at another
// node.
constexpr TViewEntry PersonalViews[] = {
    {"Eseménylistám", 22},
    {"Hozzám rendelt események", 13},
    {"Aktív eseményeim", 20},
    {"Lezárt, olvasatlan eseményeim", 21},
    {"Általam megnyitott események", 12},
    {"Olvasatlan eseményeim", 16},
    {"Nyomkövetésre megjelölt eseményeim", 17},
    {"Fontos eseményeim", 18},
    {"Határidős eseményeim", 19},
    {"Értesítendőnek kijelölt", 23},
    {"Mai eseményeim", 26},
};

// Shown when the user holds frGeneralView. The 12 entries and their root then push the highlighted
// root from index 12 to 25. GoToId searches this list by code through FindGeneralView, so the
// general and deleted views have to stay in it or the jump raises.
constexpr TViewEntry GeneralViews[] = {
    {"Általános", 0},   {"Projektek", 1},   {"Tulajdonos", 3}, {"Felelős ", 4},  {"Állapot", 5},
    {"Nyomkövetés", 6}, {"Létrehozva", 7},  {"Módosítva", 8},  {"Határidő ", 9}, {"Prioritás", 10},
    {"Típus", 11},      {"Törölt események", 15},
};

// The bare caption. The partner code is added on display, as in "Kiválasztott partner (code)", and
// the text is built from this constant each time so that codes do not pile up after several
// partners.
const QString PartnerRootCaption = QStringLiteral("Kiválasztott partner");
// Doubles as a storage key: ViewsValueName builds "frmKovaMain.Views" from the object name and the
// event frame takes it as its layout key. Changing it would leave the user's stored folders under
// the old name.
const QString FormName = QStringLiteral("frmKovaMain");

// An index past the end of the cached list gives an empty icon, so nodes and buttons merely go
// without a picture when the image list is short. The index must not be negative.
QIcon GeneralIcon(common::TKovaCom& com, int index)
{
    const QList<QIcon>& icons = com.Caches().Images.GeneralIcons();
    return index < icons.size() ? icons[index] : QIcon();
}

// Counts nodes in the iterator's depth-first order, where collapsed children count too: a root
// with three children takes index 0, the children 1 to 3, the next root 4. A node that is not
// found gives 0, the first root, which is also what SaveViews stores when nothing is current.
int AbsoluteIndex(QTreeWidget* tree, const QTreeWidgetItem* item)
{
    int index = 0;
    for (QTreeWidgetItemIterator it(tree); *it; ++it, ++index)
        if (*it == item)
            return index;
    return 0;
}

// The inverse of AbsoluteIndex, walking in the same order. A negative index or one past the last
// node matches nothing and gives null, so LoadViews checks the range against NodeCount before it
// uses the result.
QTreeWidgetItem* ItemAtAbsoluteIndex(QTreeWidget* tree, int index)
{
    int at = 0;
    for (QTreeWidgetItemIterator it(tree); *it; ++it, ++at)
        if (at == index)
            return *it;
    return nullptr;
}

QByteArray CustomViewRecord(const common::TCustomViewDef& def)
{
    QByteArray record;
    common::WriteCustomViewDef(record, def);
    return record;
}

// A custom view node's definition: its record was read once when loaded.
common::TCustomViewDef CustomViewOf(const QTreeWidgetItem* item)
{
    common::TCustomViewDef def;
    // A record that does not parse raises here instead of opening a view with default settings.
    // NodeChanged calls this before it switches the centre page or the title, so both stay as they
    // were.
    if (!common::ReadCustomViewDef(item->data(0, RecordRole).toByteArray(), def))
        throw Exception(InvalidViewsFormatText);
    return def;
}

// Counts the nodes at all levels, expanded or not, which makes it the exclusive upper bound for an
// absolute index.
int NodeCount(QTreeWidget* tree)
{
    int count = 0;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        ++count;
    return count;
}

} // namespace

// Without a connection the window still opens with its layout and menus, but gets no frames, no
// tree nodes and no stored settings. FrameTree and FrameMsg can therefore be null, as they also
// are when no factory supplies them, and methods that may run in that state test them. com_ is
// used until the destructor ends, so it has to outlive the window.
TfrmKovaMain::TfrmKovaMain(common::TKovaCom& com, QWidget* owner) : kova::TfrmKovaMain(owner), com_(com)
{
    setObjectName(FormName);
    setWindowFlag(Qt::Window);
    setWindowTitle(QStringLiteral("KOVA"));
    // The actions come first because the layout, menus and popups look them up by name and use
    // them at once. BuildPopups comes last: it attaches pmNew to the button and a context menu to
    // the tree, both made by BuildLayout.
    BuildActions();
    BuildLayout();
    BuildMenus();
    BuildPopups();
    helpers::LoadKovaPlacement(this);
    // The first window to find the place free becomes the form owner and takes the callback for
    // saved events. A further window leaves both alone, so a saved event is not inserted by two
    // windows.
    if (com_.FormOwner() == nullptr) {
        com_.SetFormOwner(this);
        com_.OnReportSaved = [this](int projectId, bool isNew, int reportId, int version) {
            ReportSaved(projectId, isNew, reportId, version);
        };
    }
    connect(&com_, &common::TKovaCom::ReportChanged, this, &TfrmKovaMain::ReportChanged);
    data::TKovaDM& dm = com_.DM();
    // A session is opened here if the data module has none yet. A failure is alerted and
    // construction goes on; IsConnected is asked again afterwards and decides whether the rest is
    // set up.
    if (!dm.IsConnected()) {
        try {
            com_.SetSession(dm.CurrentUserID, dm.GetPartnerTableSuffix(), true);
        } catch (const Exception& error) {
            PrfStd().Alert(error.Message());
        }
    }
    connected_ = dm.IsConnected();
    if (connected_) {
        // The order of these steps matters. LoadViewSettings sets polling and sorting on the
        // frames, so they must exist, and it fills showClosed_ and the marker buttons, which the
        // first view loaded by InitTreeView reads.
        ConnectFrames();
        LoadViewSettings();
        // LoadViews raises when the stored folders cannot be read in full. Catching it here lets
        // the toolbars menu, templates and rights still be set up, with the nodes that could be
        // read left in the tree.
        try {
            InitTreeView();
        } catch (const Exception& error) {
            PrfStd().Alert(error.Message());
        }
        common::FillToolbarMenu(mToolbars, {tbGeneral, tbMarkers}, [this](QToolBar* toolbar) {
            toolbar->setVisible(!toolbar->isVisible());
        });
        TreeView->setStyleSheet(
            QStringLiteral("QTreeWidget { background-color: %1; }").arg(dm.Settings.Hatterszin.name()));
        com_.FillTemplateMenu(mTemplates);
        ApplyMenuRights();
    }
    // Starts off and is turned on later through the OpenedByMenu property. It decides in
    // closeEvent whether the user is asked about an open report editor and whether the window
    // deletes itself.
    openedAsFunction_ = false;
    UpdateActions();
}

TfrmKovaMain::~TfrmKovaMain()
{
    // The children go after this part of the window: none may call it back.
    TreeView->blockSignals(true);
    lvFolders->blockSignals(true);
    // Only the window that holds the ownership gives it up. Without the test, closing a second
    // window would cut the owner off from its saved events.
    if (com_.FormOwner() == this) {
        com_.SetFormOwner(nullptr);
        com_.OnReportSaved = nullptr;
    }
    if (FrameTree != nullptr)
        FrameTree->OnFocusChanged = nullptr;
    if (FrameMsg != nullptr)
        FrameMsg->OnFocusChanged = nullptr;
    // The tree was never filled without a connection, so saving now would replace the user's
    // stored folders with nothing, and SaveViews relies on rootHighlighted_, which InitTreeView
    // creates.
    if (!connected_)
        return;
    // One block covers all the steps: the first that raises is alerted and the later ones are
    // skipped. The exception is caught here because one that leaves a destructor ends the program.
    try {
        SaveViews();
        if (FrameTree != nullptr)
            FrameTree->Cleanup();
        if (FrameMsg != nullptr)
            FrameMsg->Cleanup();
        helpers::SaveKovaPlacement(this);
        SaveViewSettings();
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
    }
}

// ---- Building ----

QAction* TfrmKovaMain::NewAction(const char* name, const QString& caption, const std::function<void()>& run,
                                 const QKeySequence& shortcut)
{
    // The name becomes both the object name and the key in actions_, so it must be unique: a
    // second action of the same name would take over the map entry. An empty run leaves the action
    // without a handler.
    auto* action = new QAction(caption, this);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
    if (run)
        connect(action, &QAction::triggered, this, [this, run] { Run(run); });
    actions_[action->objectName()] = action;
    // Adding the action to the window itself makes its shortcut work there without depending on a
    // menu or toolbar that holds it.
    addAction(action);
    return action;
}

// Gives null for a name that NewAction has not registered. The callers use the result without a
// test, so the names in the menus, toolbars and state tables must match those in BuildActions
// letter for letter.
QAction* TfrmKovaMain::Action(const QString& name) const
{
    const auto found = actions_.find(name);
    return found == actions_.end() ? nullptr : found->second;
}

void TfrmKovaMain::BuildActions()
{
    common::TKovaWindows* w = &com_.Windows;
    // The frames do not exist yet when the actions are built, so the focus is asked for when a
    // command runs. -1 stands for no frame as well as for nothing focused, the same value
    // UpdateActions compares with.
    const auto focusedProject = [this] { return FrameTree ? FrameTree->FocusedProjectID() : -1; };
    const auto focusedArea = [this] { return FrameTree ? FrameTree->FocusedAreaID() : -1; };
    const auto focusedReport = [this] { return FrameTree ? FrameTree->FocusedReportID() : -1; };

    // New items, opening and refreshing.
    NewAction("aNewProject", QStringLiteral("&Projekt..."), [this] {
        int projectId = -1, contactId = -1;
        QString name, partnerCode;
        // The node is added only after the dialog reports success, and straight from the values
        // the dialog filled in, so the view does not have to be reloaded for one new project.
        if (com_.ExecuteNewProject(projectId, name, contactId, partnerCode) && FrameTree)
            FrameTree->AddProjectNode(projectId, name);
    }, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    NewAction("aNewArea", QStringLiteral("&Terület..."), [this, focusedProject] {
        const int projectId = focusedProject();
        common::TKovaAreaRequest area;
        if (com_.ExecuteNewArea(projectId, area) && FrameTree)
            FrameTree->AddAreaNode(projectId, area.AreaID, area.Name);
    }, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T));
    NewAction("aNewReport", QStringLiteral("Esemény..."), [w] {
        if (w->ShowNewReportEditor)
            w->ShowNewReportEditor(common::TKovaNewReport{});
    });
    NewAction("aNewReportToProject", QStringLiteral("Új esemény a kiválasztott projekthez..."),
              [w, focusedProject, focusedArea] {
                  if (!w->ShowNewReportEditor)
                      return;
                  common::TKovaNewReport values;
                  values.ProjectID = focusedProject();
                  values.AreaID = focusedArea();
                  w->ShowNewReportEditor(values);
              }, QKeySequence(Qt::CTRL | Qt::Key_N));
    NewAction("aNewMessage", QStringLiteral("Üzenet..."), [this, w, focusedProject] {
        if (w->ShowNewMessage)
            w->ShowNewMessage(focusedProject(), [this](int, int) {
                if (FrameMsg)
                    FrameMsg->Refresh();
            });
    }, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_U));
    NewAction("aNewReportType", QStringLiteral("Eseménytípus..."), [this] {
        int typeId = -1, formId = -1, rule = 0;
        QString name;
        com_.ExecuteNewReportType(typeId, formId, name, rule);
    });
    NewAction("aNewForm", QStringLiteral("Űrlap..."), [this] { com_.ShowFormDesigner(-1); });
    NewAction("aNewAreaType", QStringLiteral("Területtípus..."), [this] {
        int typeId = -1, imageId = -1;
        QString name;
        com_.NewAreaType(typeId, name, imageId);
    });
    NewAction("aNewMessageType", QStringLiteral("Üzenettípus..."), [this] {
        int typeId = -1;
        QString name;
        com_.NewMessageType(typeId, name);
    });
    NewAction("aNewNotify", QStringLiteral("Értesítés..."), [w] {
        if (w->ExecuteNewNotify)
            w->ExecuteNewNotify();
    });
    // This handler and many below use a frame without testing it. They depend on UpdateActions,
    // which disables such an action while its frame or focus is missing; a disabled QAction fires
    // neither from a menu nor from its shortcut. A new action of this kind needs its own row in
    // that table.
    NewAction("aOpenReport", QStringLiteral("Kijelölt esemény..."), [this] { FrameTree->OpenFocusedReport(); },
              QKeySequence(Qt::CTRL | Qt::Key_O));
    NewAction("aOpenMessage", QStringLiteral("Kijelölt üzenet..."), [this] { FrameMsg->OpenFocusedMessage(); });
    NewAction("aOpenProjectReports", QStringLiteral("Projekt eseményei..."),
              [this, focusedProject] { com_.ShowProjectReports(focusedProject()); });
    NewAction("aRefreshView", QStringLiteral("Események frissítése"), [this] { RefreshView(); });
    NewAction("aRefreshMessages", QStringLiteral("Üzenetek frissítése"), [this] { RefreshMessages(); });
    // Both parts run as one command, so if refreshing the events raises, Run alerts it and the
    // messages are not refreshed.
    NewAction("aRefresh", QStringLiteral("Frissítés"), [this] {
        RefreshView();
        RefreshMessages();
    }, QKeySequence(Qt::Key_F5));
    NewAction("aPrintView", QStringLiteral("Eseménynézet nyomtatása..."), [this] { FrameTree->PrintView(); },
              QKeySequence(Qt::CTRL | Qt::Key_P));
    NewAction("aProjectTimes", QStringLiteral("Projekt időráfordításai..."), [w, focusedProject] {
        if (w->ShowProjectTimes)
            w->ShowProjectTimes(focusedProject());
    });
    NewAction("aExit", QStringLiteral("Kilépés"), [this] { close(); });

    // Folders of the view tree.
    NewAction("aAddPartnerNode", QStringLiteral("Új kiemelt projekt..."), [this] { AddHighlightedProject(); });
    NewAction("aCustomNode", QStringLiteral("Új egyéni nézet mappa..."), [this] { AddCustomView(); });
    NewAction("aModifyCustomNode", QStringLiteral("Egyéni mappa testreszabása..."), [this] { ModifyCustomView(); });
    NewAction("aPropertiesFolder", QStringLiteral("Mappa tulajdonságai"), [this] { ModifyCustomView(); });
    NewAction("aRenameFolder", QStringLiteral("Átnevezés"), [this] { TreeView->editItem(TreeView->currentItem()); });
    // UpdateActions enables this for children of the highlighted and custom roots, never for a
    // root or a built-in view. Deleting the item also takes it out of the tree, and
    // foldersChanged_ tells SaveViews that the tree is now newer than a stored value it could not
    // read.
    NewAction("aCloseFolder", QStringLiteral("Mappa lezárása"), [this] {
        delete TreeView->currentItem();
        foldersChanged_ = true;
    });

    // Editing and the event actions.
    NewAction("aOpenProject", QStringLiteral("Projekt módosítása..."), [this, focusedProject] {
        int contactId = -1;
        QString name, partnerCode;
        if (com_.EditProject(focusedProject(), name, contactId, partnerCode))
            FrameTree->RefreshFocusedNode();
    });
    NewAction("aOpenArea", QStringLiteral("Terület módosítása..."), [this, focusedProject, focusedArea] {
        common::TKovaAreaRequest area;
        if (com_.EditArea(focusedProject(), focusedArea(), area))
            FrameTree->RefreshFocusedNode();
    });
    NewAction("aEditReport", QStringLiteral("Esemény módosítása..."), [w, focusedReport] {
        if (w->EditReport)
            w->EditReport(focusedReport());
    }, QKeySequence(Qt::CTRL | Qt::Key_F2));
    NewAction("aMoveReport", QStringLiteral("Esemény áthelyezése..."), [this, focusedReport] {
        if (com_.MoveReport(focusedReport()))
            FrameTree->Reload(true);
    });
    NewAction("aDeleteItem", QStringLiteral("Törlés"), [this] { FrameTree->DeleteFocused(); });
    NewAction("aDeleteReport", QStringLiteral("Törlés"), [this] { FrameTree->DeleteFocused(); });
    NewAction("aRestoreReport", QStringLiteral("Helyreállítás"), [this, focusedReport] {
        {
            helpers::TKovaWorking working(helpers::WorkingRestoringText);
            com_.RestoreReport(focusedReport());
        }
        // The restored event is no longer deleted: it leaves the view.
        FrameTree->Reload(true);
    });
    NewAction("aSelectPartner", QStringLiteral("Ugrás az ügyfélre"), [this, focusedProject] {
        if (!com_.OnSelectPartner)
            return;
        const int projectId = focusedProject();
        com_.OnSelectPartner(projectId, data::TKovaProjects(com_.DM()).GetProjectPartner(projectId));
    }, QKeySequence(Qt::CTRL | Qt::Key_U));
    NewAction("aGoID", QStringLiteral("Azonosító szerinti keresés..."), [this] { GoToId(); },
              QKeySequence(Qt::CTRL | Qt::Key_J));
    NewAction("aFindRootItem", QStringLiteral("Gyorskeresés"), [this] { FrameTree->QuickSearch(); },
              QKeySequence(Qt::CTRL | Qt::Key_F));
    NewAction("aActionEdit", QStringLiteral("Szerkesztés..."), [this] { ReportAction(kova::raEdit); },
              QKeySequence(Qt::Key_F2));
    NewAction("aActionAssign", QStringLiteral("Felelős kijelölése..."), [this] { ReportAction(kova::raAssign); },
              QKeySequence(Qt::CTRL | Qt::Key_E));
    NewAction("aActionResolve", QStringLiteral("Megoldás..."), [this] { ReportAction(kova::raResolve); },
              QKeySequence(Qt::CTRL | Qt::Key_M));
    NewAction("aActionReactivate", QStringLiteral("Újraaktiválás..."), [this] { ReportAction(kova::raReactivate); });
    NewAction("aActionClose", QStringLiteral("Lezárás..."), [this] { ReportAction(kova::raClose); });
    NewAction("aActionReopen", QStringLiteral("Újranyitás..."), [this] { ReportAction(kova::raReopen); });
    NewAction("aPressing", QStringLiteral("Sürgetés"), [this, focusedReport] {
        if (com_.UrgeReport(focusedReport()))
            FrameTree->RefreshFocusedNode();
    });
    // The position in the group is the priority itself: 0 low, 1 normal, 2 high. UpdateActions
    // picks the action to check by that position, so the names must keep this order. The group is
    // exclusive by default, which keeps one of the three checked.
    priorities_ = new QActionGroup(this);
    const char* priorityNames[] = {"aPriLow", "aPriNormal", "aPriHigh"};
    for (int priority = 0; priority < 3; ++priority) {
        QAction* action = NewAction(priorityNames[priority], data::PriorityCaptions().value(priority),
                                    [this, priority] { PriorityClick(priority); });
        action->setCheckable(true);
        priorities_->addAction(action);
    }

    // Messages.
    NewAction("aActionEditMessage", QStringLiteral("Szerkesztés..."),
              [this] { MessageAction(&common::TKovaCom::EditMessage); });
    NewAction("aActionAssignMessage", QStringLiteral("Továbbítás..."),
              [this] { MessageAction(&common::TKovaCom::ForwardMessage); });
    NewAction("aActionCloseMessage", QStringLiteral("Lezárás..."),
              [this] { MessageAction(&common::TKovaCom::CloseMessage); });
    NewAction("aActionSaveMessage", QStringLiteral("Felvétel eseményként..."), [this] {
        com_.ConvertMessageToReport(FrameMsg->FocusedMessageID());
        FrameMsg->RefreshFocusedMessage();
    });
    messageViews_ = new QActionGroup(this);
    const std::pair<const char*, QString> views[] = {
        {"aMsgViewProject", QStringLiteral("Projektek szerinti nézet")},
        {"aMsgViewMessage", QStringLiteral("Üzeneteim")},
        {"aMsgViewAssigned", QStringLiteral("Felelős szerinti nézet")},
        {"aMsgViewSender", QStringLiteral("Feladó szerinti nézet")},
    };
    // The loop index is the mode handed to SetViewMode, and UpdateActions compares it with
    // ViewMode to set the check mark. Reordering the list above would tie captions to the wrong
    // modes.
    for (int mode = 0; mode < 4; ++mode) {
        QAction* action = NewAction(views[mode].first, views[mode].second, [this, mode] { SetMessageView(mode); });
        action->setCheckable(true);
        messageViews_->addAction(action);
    }

    // Tools.
    // A window another unit supplies: nothing while it has not.
    const auto opener = [](const std::function<void()>* member) {
        // Captures the address of the member, not a copy of the function. A window that is
        // assigned after this constructor has run is therefore still found on the click.
        return [member] {
            if (*member)
                (*member)();
        };
    };
    NewAction("aFind", QStringLiteral("Keresés..."), [this] { com_.ShowFind(); }, QKeySequence(Qt::Key_F6));
    NewAction("aListGen", QStringLiteral("Listakészítés..."), [this] { com_.ShowListGenerator(); });
    NewAction("aShowMyReports", QStringLiteral("Feladatlistám..."), [this] { com_.ShowMyReports(); });
    NewAction("mWorkTimes", QStringLiteral("Munkaidők..."), [this] { com_.ShowWorkTimes(); });
    NewAction("aWorkSheet", QStringLiteral("Munkalap készítése..."), [w, focusedReport] {
        if (w->ShowWorksheet)
            w->ShowWorksheet(focusedReport());
    });
    NewAction("aStatProject", QStringLiteral("Projekt statisztika"), [w, focusedProject] {
        if (w->ShowProjectStatistics)
            w->ShowProjectStatistics(focusedProject());
    }, QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_P));
    NewAction("aStatArea", QStringLiteral("Terület statisztika"), [w, focusedArea] {
        if (w->ShowAreaStatistics)
            w->ShowAreaStatistics(focusedArea());
    });
    NewAction("aFiredUser", QStringLiteral("Felhasználó eseményeinek átruházása..."), opener(&w->ShowFiredUser));
    NewAction("aFuncRights", QStringLiteral("Funkcionális jogosultságok..."), [this] { com_.ExecuteFuncRights(); });
    NewAction("aLevelRights", QStringLiteral("Láthatósági szintek..."), [this] { com_.ExecuteLevelRights(); });
    NewAction("aAllAreas", QStringLiteral("Terület felvétele minden projekthez..."), opener(&w->ShowAllAreaDialog));
    NewAction("mSettings", QStringLiteral("Beállítások..."), [this] { com_.ExecuteOptions(); });
    // The maintenance items.
    NewAction("mAreaTypes", QStringLiteral("Területtípusok..."), [this] { com_.ManageAreaTypes(); });
    NewAction("mReportTypes", QStringLiteral("Eseménytípusok..."), [this] { com_.ManageReportTypes(); });
    NewAction("mMessageTypes", QStringLiteral("Üzenettípusok..."), {});
    NewAction("mImages", QStringLiteral("Ikonok..."), opener(&w->ShowImages));
    NewAction("mTemplates", QStringLiteral("Eseménysablonok..."), [this] { com_.ShowTemplates(); });
    NewAction("mNotifications", QStringLiteral("Értesítések..."), opener(&w->ManageNotifications));
    NewAction("mTopics", QStringLiteral("Témák..."), opener(&w->ShowTopics));
    NewAction("mMyTopics", QStringLiteral("Saját témák..."), opener(&w->ShowMyTopics));
    NewAction("mAssignForms", QStringLiteral("Eseménytípusok és formok összerendelése..."),
              opener(&w->ExecuteAssignForms));
    NewAction("mAssignAreaReports", QStringLiteral("Terület- és eseménytípusok összerendelése..."),
              opener(&w->ExecuteAssignAreaReports));
    NewAction("mTypeHelp", QStringLiteral("Típusok áttekintése..."), opener(&w->ShowTypeHelp));
    NewAction("mFiles", QStringLiteral("Állományok..."), {});

    // The view menu's switches and the frames' column commands.
    QAction* closed = NewAction("aClosedReports", QStringLiteral("Lezárt események"), [this] {
        SetShowClosed(!showClosed_);
    });
    closed->setCheckable(true);
    // isHidden tells whether the box itself was hidden. isVisible would also be false while the
    // whole window is not on screen, so it could not serve as the state of the switch.
    QAction* viewBox = NewAction("aViewBox", QStringLiteral("Nézetek lista"), [this] {
        ShowViewBox(HuBox1->isHidden());
    });
    viewBox->setCheckable(true);
    QAction* messages = NewAction("aMessagePanel", QStringLiteral("Üzenetek"), [this] {
        ShowMessagePanel(pnMessages->isHidden());
    });
    messages->setCheckable(true);
    QAction* statusBarAction = NewAction("aStatusBar", QStringLiteral("Állapotsor"), [this] {
        statusBar()->setVisible(statusBar()->isHidden());
    });
    statusBarAction->setCheckable(true);
    NewAction("aTreeColumns", QStringLiteral("Oszlopok..."), [this] { FrameTree->ColumnsDialog(); });
    NewAction("aTreeDefaultColumns", QStringLiteral("Alapértelmezett oszlopbeállítás"),
              [this] { FrameTree->DefaultColumns(); });
    NewAction("aViewProperties", QStringLiteral("Nézet tulajdonságai..."), [this] { ModifyCustomView(); });
    NewAction("aMessageColumns", QStringLiteral("Oszlopok..."), [this] { FrameMsg->ColumnsDialog(); });
    NewAction("aMessageDefaultColumns", QStringLiteral("Alapértelmezett oszlopbeállítás"),
              [this] { FrameMsg->DefaultColumns(); });
    NewAction("aManager", QStringLiteral("Borvika Menedzser"), [this] {
        if (com_.ManagerForm) {
            com_.ManagerForm->show();
            com_.ManagerForm->raise();
            com_.ManagerForm->activateWindow();
        }
    });
}

// The message splitter stacks the upper area over pnMessages, and the inner splitter divides the
// upper area into HuBox1 with the view tree and the stacked centre. The centre starts with two
// pages, the folder list and an empty pane; ConnectFrames adds the event tree as the third.
// Widgets get object names because some are looked up by them later, such as btnNewReport in
// BuildPopups.
void TfrmKovaMain::BuildLayout()
{
    tbGeneral = addToolBar(QStringLiteral("Általános"));
    tbGeneral->setObjectName(QStringLiteral("tbGeneral"));
    auto* newButton = new QToolButton(tbGeneral);
    newButton->setObjectName(QStringLiteral("btnNewReport"));
    newButton->setText(QStringLiteral("Új esemény felvétele"));
    newButton->setDefaultAction(Action(QStringLiteral("aNewReportToProject")));
    newButton->setPopupMode(QToolButton::MenuButtonPopup);
    tbGeneral->addWidget(newButton);
    tbGeneral->addSeparator();
    for (const char* name : {"aOpenReport", "aEditReport", "aActionAssign", "aActionClose"})
        tbGeneral->addAction(Action(QString::fromLatin1(name)));
    tbGeneral->addSeparator();
    const std::pair<const char*, QString> textButtons[] = {{"aActionEdit", QStringLiteral("&Szerkesztés")},
                                                           {"aActionResolve", QStringLiteral("&Megoldás")},
                                                           {"aExit", QStringLiteral("&Kilépés")}};
    for (const auto& [name, text] : textButtons) {
        auto* button = new QToolButton(tbGeneral);
        // Drops the leading "a" of the action name: "aActionEdit" gives "btnActionEdit" and
        // "aExit" gives "btnExit".
        button->setObjectName(QStringLiteral("btn") + QString::fromLatin1(name).mid(1));
        button->setDefaultAction(Action(QString::fromLatin1(name)));
        button->setText(text);
        tbGeneral->addWidget(button);
    }

    tbMarkers = addToolBar(QStringLiteral("Jelölők"));
    tbMarkers->setObjectName(QStringLiteral("tbMarkers"));
    const QString hints[] = {QStringLiteral("Piros jelölők szűrése"), QStringLiteral("Kék jelölők szűrése"),
                             QStringLiteral("Zöld jelölők szűrése"),  QStringLiteral("Sárga jelölők szűrése"),
                             QStringLiteral("Fehér jelölők szűrése"), QStringLiteral("Lila jelölők szűrése"),
                             QStringLiteral("Kész jelölők szűrése")};
    // Markers are numbered from 1 to 7, while the hints and markerButtons_ count from 0. Marker 1
    // thus uses hint 0, slot 0 and icon 26, and marker 7 uses hint 6, slot 6 and icon 32.
    for (int marker = 1; marker <= 7; ++marker) {
        auto* button = new QToolButton(tbMarkers);
        button->setObjectName(QStringLiteral("tbMarker%1").arg(marker));
        button->setCheckable(true);
        button->setToolTip(hints[marker - 1]);
        button->setIcon(GeneralIcon(com_, 25 + marker));
        // clicked comes from the user and not from setChecked, so SetMarkerFilter can set the
        // buttons from the registry or the menu without starting a reload for each one.
        connect(button, &QToolButton::clicked, this, [this] { Run([this] { MarkerButtonClick(); }); });
        tbMarkers->addWidget(button);
        markerButtons_[size_t(marker - 1)] = button;
    }

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("pnMain"));
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    messageSplitter_ = new QSplitter(Qt::Vertical, central);
    messageSplitter_->setObjectName(QStringLiteral("splMessages"));
    splitter_ = new QSplitter(Qt::Horizontal, messageSplitter_);
    splitter_->setObjectName(QStringLiteral("splViews"));
    HuBox1 = new THuBox(splitter_);
    HuBox1->setObjectName(QStringLiteral("HuBox1"));
    HuBox1->SetCaption(QStringLiteral("Nézetek"));
    // Queued, so the actions are updated from the event loop after the box has finished its own
    // hiding, not from inside its callback.
    HuBox1->OnBoxHide = [this](THuBox*, bool&) { QMetaObject::invokeMethod(this, [this] { UpdateActions(); }, Qt::QueuedConnection); };
    auto* boxLayout = new QVBoxLayout(HuBox1);
    // The box keeps its header out of the contents itself.
    boxLayout->setContentsMargins(0, 0, 0, 0);
    TreeView = new QTreeWidget(HuBox1);
    TreeView->setObjectName(QStringLiteral("TreeView"));
    TreeView->setHeaderHidden(true);
    // Clicks and keys do not open the editor in the tree. Renaming starts from aRenameFolder
    // through editItem, which works on nodes that carry ItemIsEditable: highlighted projects and
    // custom views.
    TreeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    boxLayout->addWidget(TreeView);
    centre_ = new QStackedWidget(splitter_);
    centre_->setObjectName(QStringLiteral("pnEvents"));
    lvFolders = new QListWidget(centre_);
    lvFolders->setObjectName(QStringLiteral("lvFolders"));
    lvFolders->setViewMode(QListView::ListMode);
    centre_->addWidget(lvFolders);
    emptyPane_ = new QWidget(centre_);
    emptyPane_->setObjectName(QStringLiteral("pnNoEvents"));
    centre_->addWidget(emptyPane_);
    centre_->setCurrentWidget(lvFolders);
    splitter_->setStretchFactor(1, 1);
    splitter_->setSizes({boxWidth_, 600});
    // The width is noted while the user drags the handle, not when the state is saved: a hidden
    // box has size 0 in the splitter, and saving that would lose the width it should come back
    // with.
    connect(splitter_, &QSplitter::splitterMoved, this, [this] { boxWidth_ = splitter_->sizes().value(0); });
    pnMessages = new QWidget(messageSplitter_);
    pnMessages->setObjectName(QStringLiteral("pnMessages"));
    auto* messageLayout = new QVBoxLayout(pnMessages);
    messageLayout->setContentsMargins(0, 0, 0, 0);
    messageSplitter_->setStretchFactor(0, 1);
    messageSplitter_->setSizes({450, 150});
    layout->addWidget(messageSplitter_);
    setCentralWidget(central);
    statusBar()->setObjectName(QStringLiteral("StatusBar"));

    connect(TreeView, &QTreeWidget::currentItemChanged, this, [this] { Run([this] { NodeChanged(); }); });
    // itemChanged reports a change in any role of the item, not just an edited caption.
    // NodeRenamed therefore checks what kind of node it got, and code that writes records or adds
    // nodes blocks the signals of the tree first.
    connect(TreeView, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) { NodeRenamed(item); });
    connect(lvFolders, &QListWidget::itemActivated, this, [this] { SelectFolderItem(); });
}

void TfrmKovaMain::BuildMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu"));
    // A null name in the list stands for a separator. Items appear in the order of the calls,
    // which is why some menus are filled in several steps: the template submenu, for example, has
    // to land between two groups of the New menu.
    const auto add = [this](QMenu* menu, std::initializer_list<const char*> names) {
        for (const char* name : names) {
            if (name == nullptr)
                menu->addSeparator();
            else
                menu->addAction(Action(QString::fromLatin1(name)));
        }
    };
    const auto submenu = [](QMenu* parent, const char* name, const QString& title) {
        QMenu* menu = parent->addMenu(title);
        menu->setObjectName(QString::fromLatin1(name));
        return menu;
    };
    const auto topMenu = [bar](const char* name, const QString& title) {
        QMenu* menu = bar->addMenu(title);
        menu->setObjectName(QString::fromLatin1(name));
        return menu;
    };

    QMenu* file = topMenu("mFile", QStringLiteral("&File"));
    QMenu* fileNew = submenu(file, "mNew", QStringLiteral("Új"));
    add(fileNew, {"aNewReportToProject", "aNewReport"});
    mTemplates = submenu(fileNew, "mNewFromTemplate", QStringLiteral("Új esemény sablon alapján"));
    add(fileNew, {nullptr, "aNewProject", "aNewArea", "aNewMessage", "aNewNotify", nullptr, "aNewReportType",
                  "aNewAreaType", "aNewMessageType", "aNewForm"});
    QMenu* fileOpen = submenu(file, "mOpen", QStringLiteral("Megnyitás"));
    add(fileOpen, {"aOpenReport", "aOpenMessage", "aOpenProjectReports"});
    QMenu* folders = submenu(file, "mFolders", QStringLiteral("Mappák"));
    add(folders, {"aAddPartnerNode", "aCustomNode", "aModifyCustomNode", "aPropertiesFolder", "aRenameFolder",
                  "aCloseFolder"});
    add(file, {nullptr, "aRefresh", "aProjectTimes", "aPrintView", nullptr, "aExit"});

    QMenu* edit = topMenu("mEdit", QStringLiteral("Szerkesztés"));
    add(edit, {"aOpenProject", "aOpenArea", "aEditReport", "aMoveReport", "aDeleteItem", nullptr, "aSelectPartner",
               "aGoID", "aFindRootItem"});

    QMenu* view = topMenu("mView", QStringLiteral("&Nézet"));
    add(view, {"aViewBox", "aMessagePanel"});
    QMenu* eventsPanel = submenu(view, "mEventsPanel", QStringLiteral("Események panel"));
    add(eventsPanel, {"aTreeColumns", "aTreeDefaultColumns", "aViewProperties"});
    QMenu* messagesPanel = submenu(view, "mMessagesPanel", QStringLiteral("Üzenetek panel"));
    add(messagesPanel, {"aMessageColumns", "aMessageDefaultColumns", nullptr, "aMsgViewProject", "aMsgViewMessage",
                        "aMsgViewAssigned", "aMsgViewSender"});
    add(view, {nullptr, "aClosedReports"});
    mMarkerFilter = submenu(view, "mMarkerFilter", QStringLiteral("Jelölők szűrése"));
    mToolbars = submenu(view, "mToolbars", QStringLiteral("Eszköztárak"));
    add(view, {"aStatusBar"});
    // The panels can change without these actions being used, as when the box is closed from its
    // own header, so the check marks are read from the widgets each time the menu opens.
    connect(view, &QMenu::aboutToShow, this, [this, messagesPanel] {
        Action(QStringLiteral("aViewBox"))->setChecked(!HuBox1->isHidden());
        Action(QStringLiteral("aMessagePanel"))->setChecked(!pnMessages->isHidden());
        Action(QStringLiteral("aStatusBar"))->setChecked(!statusBar()->isHidden());
        messagesPanel->setEnabled(!pnMessages->isHidden());
    });
    connect(mToolbars, &QMenu::aboutToShow, this, [this] { common::CheckToolbarMenu(mToolbars); });

    QMenu* events = topMenu("mEvents", QStringLiteral("Események"));
    add(events, {"aNewReportToProject", "aOpenReport", "aEditReport", "aDeleteReport", "aRestoreReport", nullptr,
                 "aPressing"});
    mEventMarker = submenu(events, "mEventMarker", QStringLiteral("Nyomkövetés"));
    QMenu* priority = submenu(events, "mPriority", QStringLiteral("Prioritás"));
    add(priority, {"aPriLow", "aPriNormal", "aPriHigh"});
    add(events, {nullptr, "aActionEdit", "aActionAssign", "aActionResolve", "aActionReactivate", "aActionClose",
                 "aActionReopen"});
    // The marker and priority submenus are not entries of actions_, so UpdateActions does not
    // reach them and they are enabled here when the menu opens.
    connect(events, &QMenu::aboutToShow, this, [this, priority] {
        const bool focused = FrameTree && FrameTree->IsReportFocused();
        mEventMarker->setEnabled(focused);
        priority->setEnabled(focused);
    });

    QMenu* messages = topMenu("mMessages", QStringLiteral("Üzenetek"));
    add(messages, {"aNewMessage", "aOpenMessage", nullptr, "aActionEditMessage", "aActionAssignMessage",
                   "aActionCloseMessage", "aActionSaveMessage"});

    QMenu* tools = topMenu("mTools", QStringLiteral("Eszközök"));
    add(tools, {"aFind", "aListGen", "aShowMyReports", "mWorkTimes", "aWorkSheet", nullptr, "aStatProject",
                "aStatArea", nullptr, "aFiredUser", "aFuncRights", "aLevelRights", "aAllAreas"});
    QMenu* maintenance = submenu(tools, "mMaintenance", QStringLiteral("Karbantartók"));
    add(maintenance, {"mAreaTypes", "mReportTypes", "mMessageTypes", "mImages", "mTemplates", "mNotifications",
                      "mTopics", "mMyTopics", "mAssignForms", "mAssignAreaReports", "mTypeHelp", "mFiles"});
    add(tools, {nullptr, "mSettings"});

    mWindows = topMenu("mWindows", QStringLiteral("Ablakok"));
    mWindows->addSeparator();
    add(mWindows, {"aManager"});
    connect(mWindows, &QMenu::aboutToShow, this, [this] {
        common::FillWindowsMenu(mWindows, this, com_.ManagerForm);
        UpdateActions();
    });

    const QList<QIcon>& icons = com_.Caches().Images.GeneralIcons();
    // The two marker menus look alike but act on different things: this one changes which markers
    // the view leaves out, the next one sets the marker on the focused event. Marker 0 clears the
    // filter in the first.
    common::FillMarkerMenu(mMarkerFilter, icons, [this](int marker) { Run([this, marker] { MarkerFilterMenuClick(marker); }); });
    common::FillMarkerMenu(mEventMarker, icons, [this](int marker) { Run([this, marker] { MarkerMenuClick(marker); }); });
    // The toolbar buttons hold the filter, so the menu copies their state whenever it opens
    // instead of keeping its own.
    connect(mMarkerFilter, &QMenu::aboutToShow, this, [this] { common::CheckMarkerItems(mMarkerFilter, GetMarkerFilter()); });
    connect(mEventMarker, &QMenu::aboutToShow, this, [this] {
        common::CheckMarkerItem(mEventMarker, FrameTree ? FrameTree->FocusedMarker() : 0);
    });
}

void TfrmKovaMain::BuildPopups()
{
    const auto add = [this](QMenu* menu, std::initializer_list<const char*> names) {
        for (const char* name : names) {
            if (name == nullptr)
                menu->addSeparator();
            else
                menu->addAction(Action(QString::fromLatin1(name)));
        }
    };
    pmNew = new QMenu(this);
    pmNew->setObjectName(QStringLiteral("pmNew"));
    add(pmNew, {"aNewReportToProject", "aNewReport", nullptr, "aNewProject", "aNewArea", "aNewMessage", "aNewNotify",
                nullptr, "aNewReportType", "aNewAreaType", "aNewMessageType", "aNewForm"});
    // Finds the button by the object name given in BuildLayout. Its arrow opens pmNew, while a
    // click on the button itself runs the default action.
    if (auto* button = findChild<QToolButton*>(QStringLiteral("btnNewReport")))
        button->setMenu(pmNew);

    pmEvents = new QMenu(this);
    pmEvents->setObjectName(QStringLiteral("pmEvents"));
    add(pmEvents, {"aOpenReport", "aEditReport", "aPressing", nullptr, "aActionEdit", "aActionAssign",
                   "aActionResolve", "aActionReactivate", "aActionClose", "aActionReopen", nullptr});
    pmEventMarker = pmEvents->addMenu(QStringLiteral("Nyomkövetés"));
    pmEventMarker->setObjectName(QStringLiteral("pmEventMarker"));
    QMenu* priority = pmEvents->addMenu(QStringLiteral("Prioritás"));
    priority->setObjectName(QStringLiteral("pmPriority"));
    add(priority, {"aPriLow", "aPriNormal", "aPriHigh"});
    add(pmEvents, {nullptr, "aOpenProject", "aOpenArea", "aOpenProjectReports", nullptr, "aNewReportToProject",
                   "aNewReport", "aNewMessage"});
    const QList<QIcon>& icons = com_.Caches().Images.GeneralIcons();
    common::FillMarkerMenu(pmEventMarker, icons, [this](int marker) { Run([this, marker] { MarkerMenuClick(marker); }); });
    connect(pmEventMarker, &QMenu::aboutToShow, this, [this] {
        common::CheckMarkerItem(pmEventMarker, FrameTree ? FrameTree->FocusedMarker() : 0);
    });
    // Each event item shows only when it applies to the focused node.
    connect(pmEvents, &QMenu::aboutToShow, this, [this, priority] {
        // Must come first, because the visibility of the items below depends on isEnabled. An
        // event that cannot be closed, for example, has aActionClose disabled here and then
        // hidden.
        UpdateActions();
        const bool event = FrameTree && FrameTree->IsReportFocused();
        // These are the same QAction objects that stand in the main menu and on the toolbar.
        // Hiding one hides it there too, so the change must be undone when the popup closes.
        for (const char* name : {"aOpenReport", "aEditReport", "aActionEdit"})
            Action(QString::fromLatin1(name))->setVisible(event);
        for (const char* name : {"aPressing", "aActionAssign", "aActionResolve", "aActionReactivate", "aActionClose",
                                 "aActionReopen"}) {
            QAction* action = Action(QString::fromLatin1(name));
            action->setVisible(event && action->isEnabled());
        }
        pmEventMarker->menuAction()->setVisible(event);
        priority->menuAction()->setVisible(event);
        Action(QStringLiteral("aOpenArea"))->setVisible(FrameTree && FrameTree->FocusedAreaID() != -1);
        Action(QStringLiteral("aNewReportToProject"))->setVisible(FrameTree && FrameTree->FocusedProjectID() != -1);
    });
    // The main menu shows every item again.
    connect(pmEvents, &QMenu::aboutToHide, this, [this] {
        for (auto& entry : actions_)
            entry.second->setVisible(true);
    });

    pmMessages = new QMenu(this);
    pmMessages->setObjectName(QStringLiteral("pmMessages"));
    add(pmMessages, {"aNewMessage", "aOpenMessage", nullptr, "aActionEditMessage", "aActionAssignMessage",
                     "aActionCloseMessage", "aActionSaveMessage", nullptr});
    QMenu* messageView = pmMessages->addMenu(QStringLiteral("Nézet"));
    messageView->setObjectName(QStringLiteral("pmMessageView"));
    add(messageView, {"aMsgViewProject", "aMsgViewMessage", "aMsgViewAssigned", "aMsgViewSender"});
    add(pmMessages, {nullptr, "aRefreshMessages"});

    pmViews = new QMenu(this);
    pmViews->setObjectName(QStringLiteral("pmViews"));
    add(pmViews, {"aAddPartnerNode", "aCustomNode", "aModifyCustomNode", "aPropertiesFolder", "aRenameFolder",
                  "aCloseFolder", nullptr, "aRefresh"});
    TreeView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(TreeView, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pmViews->popup(TreeView->viewport()->mapToGlobal(at)); });
}

// The frames come from factories that other units put into com_.Windows, and either may be absent,
// which leaves its pointer null. pmEvents and pmMessages must already exist, so this runs after
// BuildPopups. The focus callbacks capture this window, and the destructor clears them before the
// frames are destroyed as child widgets.
void TfrmKovaMain::ConnectFrames()
{
    if (com_.Windows.NewTreeFrame) {
        FrameTree = com_.Windows.NewTreeFrame(centre_);
        FrameTree->setObjectName(QStringLiteral("FrameTree"));
        FrameTree->SetLayoutKey(objectName());
        FrameTree->Setup(com_.ProgramDM(), common::kvGeneral, -1, QString());
        FrameTree->SetPopupMenu(pmEvents);
        FrameTree->OnFocusChanged = [this] { UpdateActions(); };
        centre_->addWidget(FrameTree);
    }
    if (com_.Windows.NewMessageFrame) {
        FrameMsg = com_.Windows.NewMessageFrame(pnMessages);
        FrameMsg->setObjectName(QStringLiteral("FrameMsg"));
        FrameMsg->Setup(1);
        FrameMsg->SetHostWindow(this);
        FrameMsg->OnMessageHandled = [this] { FrameMsg->Refresh(); };
        FrameMsg->OnFocusChanged = [this] { UpdateActions(); };
        FrameMsg->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(FrameMsg, &QWidget::customContextMenuRequested, this,
                [this](const QPoint& at) { pmMessages->popup(FrameMsg->mapToGlobal(at)); });
        pnMessages->layout()->addWidget(FrameMsg);
    }
}

// Runs once, after the connection. UpdateActions has no row for these names, so the state set here
// lasts as long as the window and a changed right shows up in the next one. The administrator gets
// the settings even without frSettings.
void TfrmKovaMain::ApplyMenuRights()
{
    const std::pair<const char*, bool> rights[] = {
        {"mAreaTypes", Right(frAreaTypes)},
        {"mReportTypes", Right(frReportTypes)},
        {"mImages", Right(frIcons)},
        {"mNotifications", Right(frNotifications)},
        {"mAssignForms", Right(frAssignForms)},
        {"mAssignAreaReports", Right(frAssignAreaReports)},
        {"mWorkTimes", Right(frWorkTimes)},
        {"mSettings", UserIsAdmin() || Right(frSettings)},
        {"mMessageTypes", false},
        {"mFiles", false},
    };
    for (const auto& [name, enabled] : rights)
        Action(QString::fromLatin1(name))->setEnabled(enabled);
}

// ---- Commands ----

void TfrmKovaMain::Run(const std::function<void()>& command)
{
    // Catches Exception and what derives from it; other types pass through. The working indicator
    // is taken down before the alert opens. UpdateActions follows success and failure alike, since
    // a command that failed halfway may already have moved the focus or changed a view.
    try {
        command();
    } catch (const Exception& error) {
        helpers::HideWorking();
        PrfStd().Alert(error.Message());
    }
    UpdateActions();
}

bool TfrmKovaMain::Right(int mask) const
{
    return com_.HasFuncRight(mask, 0);
}

// The user with id 0 counts as administrator. That status replaces the missing right for the
// settings, function rights and level rights, but for aFiredUser it is required in addition to
// frTransferUser.
bool TfrmKovaMain::UserIsAdmin() const
{
    return com_.DM().CurrentUserID == 0;
}

void TfrmKovaMain::SetCloseOnEscape(bool close)
{
    closeOnEscape_ = close;
    // Escape works by being the shortcut of aExit, so it takes the same path through close and
    // closeEvent as the menu item. Turning it off leaves the action without a shortcut, as
    // BuildActions created it.
    Action(QStringLiteral("aExit"))->setShortcut(close ? QKeySequence(Qt::Key_Escape) : QKeySequence());
}

void TfrmKovaMain::RefreshMessages()
{
    if (FrameMsg == nullptr)
        return;
    helpers::TKovaWorking working(helpers::WorkingLoadingText);
    FrameMsg->Reload();
}

void TfrmKovaMain::ReportAction(int kind)
{
    // The node is read again only when the action reports that it was carried out, so a cancelled
    // dialog leaves the view untouched.
    if (com_.ExecuteReportAction(FrameTree->FocusedReportID(), kind))
        FrameTree->RefreshFocusedNode();
}

// Takes a pointer to a TKovaCom member, which lets edit, forward and close share one path. The
// result of the call is not used: the focused message is refreshed whether or not it changed.
void TfrmKovaMain::MessageAction(bool (common::TKovaCom::*action)(int messageId))
{
    (com_.*action)(FrameMsg->FocusedMessageID());
    FrameMsg->RefreshFocusedMessage();
}

void TfrmKovaMain::PriorityClick(int priority)
{
    // Without a focused event nothing is saved, and the UpdateActions call that Run makes
    // afterwards moves the check mark back to the priority that really applies.
    if (FrameTree == nullptr || !FrameTree->IsReportFocused())
        return;
    {
        helpers::TKovaWorking working(QStringLiteral("Mentés"));
        com_.SetReportPriority(FrameTree->FocusedReportID(), priority);
    }
    FrameTree->RefreshFocusedNode();
}

void TfrmKovaMain::SetMessageView(int mode)
{
    FrameMsg->SetViewMode(mode);
    RefreshMessages();
}

// Polling for messages follows the visibility of the panel, so a hidden panel does not keep asking
// for them. Use this method rather than hiding pnMessages directly, or the two drift apart.
void TfrmKovaMain::ShowMessagePanel(bool shown)
{
    pnMessages->setVisible(shown);
    if (FrameMsg != nullptr)
        FrameMsg->SetPolling(shown);
}

void TfrmKovaMain::ShowViewBox(bool shown)
{
    HuBox1->setVisible(shown);
}

// A new event is inserted under its project and area without reloading the view; the area is
// looked up because the callback does not carry it. An existing event is just refreshed in place.
// The version passed last is not needed.
void TfrmKovaMain::ReportSaved(int projectId, bool isNew, int reportId, int)
{
    if (FrameTree == nullptr)
        return;
    if (isNew)
        FrameTree->InsertReportNode(projectId, data::TKovaReports(com_.DM(), com_.Caches()).GetReportAreaID(reportId),
                                    reportId);
    else
        FrameTree->RefreshReport(reportId);
}

void TfrmKovaMain::ReportChanged(int reportId)
{
    // The signal reaches every open window that connected to it, but only the current form owner
    // acts. Ownership is tested on arrival, so a change of owner takes effect without
    // reconnecting.
    if (com_.FormOwner() == this && FrameTree != nullptr)
        FrameTree->RefreshReport(reportId);
}

// ---- Update handlers ----

void TfrmKovaMain::UpdateActions()
{
    // Reads focus, view and rights once and then sets the enabled state of the actions from one
    // table. It runs after each command in Run, on focus changes in the frames and before the
    // event popup opens, so it must stay free of side effects on the views. Actions missing from
    // the table keep the state they were given elsewhere.
    const bool frame = FrameTree != nullptr;
    const int project = frame ? FrameTree->FocusedProjectID() : -1;
    const int area = frame ? FrameTree->FocusedAreaID() : -1;
    const bool event = frame && FrameTree->IsReportFocused();
    const int viewCode = frame ? FrameTree->ViewCode() : -1;
    const bool message = FrameMsg != nullptr && FrameMsg->IsMessageFocused();
    const bool messagesShown = FrameMsg != nullptr && !pnMessages->isHidden();
    QTreeWidgetItem* selected = TreeView->currentItem();
    const bool custom = IsCustomView(selected);
    const bool userFolder = IsUserFolder(selected);
    const bool admin = UserIsAdmin();
    // Binds a test of the frame to the null check it needs: without an event frame each of these
    // actions is simply disabled. messageTest does the same for the message frame.
    const auto frameTest = [this](bool (TKovaTreeFrame::*test)() const) {
        return FrameTree != nullptr && (FrameTree->*test)();
    };
    const auto messageTest = [this](bool (common::TKovaMessageFrame::*test)() const) {
        return FrameMsg != nullptr && (FrameMsg->*test)();
    };
    // Delete and restore exclude each other by view: for a focused event in the deleted view
    // aDeleteReport is off and aRestoreReport depends on its right, and in other views it is the
    // reverse. Printing needs a node that shows events, so the fixed roots are refused while the
    // partner root is allowed.
    const std::pair<const char*, bool> states[] = {
        {"aNewProject", Right(frNewProject)},
        {"aNewArea", Right(frNewArea) && project != -1},
        {"aNewReportToProject", project != -1},
        {"aNewReportType", Right(frReportTypes)},
        {"aNewForm", Right(frForms)},
        {"aNewAreaType", Right(frAreaTypes)},
        {"aNewMessageType", Right(frMessageTypes)},
        {"aNewNotify", Right(frNotifications)},
        {"aOpenReport", event},
        {"aOpenMessage", message},
        {"aOpenProjectReports", project != -1},
        {"aPrintView", frame && selected != nullptr && !IsFixedRoot(selected)},
        {"aProjectTimes", Right(frProjectTimes) && project != -1},
        {"aCustomNode", Right(frCustomView) && rootCustom_ != nullptr},
        {"aModifyCustomNode", custom},
        {"aPropertiesFolder", Right(frCustomView) && custom},
        {"aViewProperties", custom},
        {"aRenameFolder", userFolder},
        {"aCloseFolder", userFolder},
        {"aOpenProject", Right(frEditProject) && project != -1},
        {"aOpenArea", Right(frEditArea) && area != -1},
        {"aEditReport", event},
        {"aMoveReport", Right(frMoveReport) && event},
        {"aDeleteReport", Right(frDeleteReport) && event && viewCode != common::kvDeleted},
        {"aRestoreReport", Right(frRestoreReport) && event && viewCode == common::kvDeleted},
        {"aSelectPartner", bool(com_.OnSelectPartner) && project != -1},
        {"aFindRootItem", frame},
        {"aActionEdit", frameTest(&TKovaTreeFrame::CanEditFocused)},
        {"aActionAssign", frameTest(&TKovaTreeFrame::CanAssignFocused)},
        {"aActionResolve", frameTest(&TKovaTreeFrame::CanResolveFocused)},
        {"aActionReactivate", frameTest(&TKovaTreeFrame::CanReactivateFocused)},
        {"aActionClose", frameTest(&TKovaTreeFrame::CanCloseFocused)},
        {"aActionReopen", frameTest(&TKovaTreeFrame::CanReopenFocused)},
        {"aPressing", frameTest(&TKovaTreeFrame::CanEditFocused)},
        {"aPriLow", event},
        {"aPriNormal", event},
        {"aPriHigh", event},
        {"aActionEditMessage", message},
        {"aActionAssignMessage", messageTest(&common::TKovaMessageFrame::CanForwardFocused)},
        {"aActionCloseMessage", messageTest(&common::TKovaMessageFrame::CanCloseFocused)},
        {"aActionSaveMessage", messageTest(&common::TKovaMessageFrame::CanConvertFocused)},
        {"aMsgViewProject", messagesShown},
        {"aMsgViewMessage", messagesShown},
        {"aMsgViewAssigned", messagesShown},
        {"aMsgViewSender", messagesShown},
        {"aListGen", Right(frListGenerator)},
        {"aWorkSheet", QFileInfo::exists(com_.DM().Settings.MunkalapSablon)},
        {"aStatProject", Right(frStatistics) && project != -1},
        {"aStatArea", Right(frStatistics) && area != -1},
        {"aFiredUser", Right(frTransferUser) && admin},
        {"aFuncRights", Right(frRights) || admin},
        {"aLevelRights", Right(frRights) || admin},
        {"aAllAreas", Right(frReportTypes)},
        {"aTreeColumns", frame},
        {"aTreeDefaultColumns", frame},
        {"aMessageColumns", FrameMsg != nullptr},
        {"aMessageDefaultColumns", FrameMsg != nullptr},
        {"aManager", com_.ManagerForm != nullptr},
    };
    for (const auto& [name, enabled] : states)
        Action(QString::fromLatin1(name))->setEnabled(enabled);

    // With no event focused the normal priority, 1, is checked. The value is used as a position in
    // the group, so it has to lie between 0 and 2. setChecked emits toggled but not triggered, so
    // moving these marks does not run the commands behind them.
    const int priority = event && FrameTree->FocusedNodeData() ? FrameTree->FocusedNodeData()->Priority : 1;
    priorities_->actions().value(priority)->setChecked(true);
    // Without a message frame the mode is -1, which matches none of the four positions.
    const int mode = FrameMsg != nullptr ? FrameMsg->ViewMode() : -1;
    for (int m = 0; m < 4; ++m)
        messageViews_->actions().value(m)->setChecked(m == mode);
    Action(QStringLiteral("aClosedReports"))->setChecked(showClosed_);
    UpdateDeleteCaption();
}

// Names the delete item after what it would delete: an event with the subject X gives "X törlése".
// The event is tested first, then the area, then the project, because the narrower node has to win
// over the area and project it belongs to. Each kind has its own right.
void TfrmKovaMain::UpdateDeleteCaption()
{
    QAction* action = Action(QStringLiteral("aDeleteItem"));
    const auto named = [action](const QString& name, bool enabled) {
        action->setText(QStringLiteral("%1 törlése").arg(name));
        action->setEnabled(enabled);
    };
    // Reading the subject or name can raise. It is handled here without an alert, since this runs
    // after every command and focus change.
    try {
        if (FrameTree != nullptr && FrameTree->IsReportFocused())
            named(FrameTree->GetFocusedReportSubject(),
                  Right(frDeleteReport) && FrameTree->ViewCode() != common::kvDeleted);
        else if (FrameTree != nullptr && FrameTree->FocusedAreaID() != -1)
            named(FrameTree->FocusedAreaName(), Right(frDeleteArea));
        else if (FrameTree == nullptr || FrameTree->FocusedProjectID() == -1) {
            action->setText(QStringLiteral("Törlés"));
            action->setEnabled(false);
        } else
            named(FrameTree->FocusedProjectName(), Right(frDeleteProject));
    } catch (const Exception&) {
        // A node whose row went away meanwhile offers nothing to delete.
        action->setText(QStringLiteral("Törlés"));
        action->setEnabled(false);
    }
}

// ---- The view tree ----

QTreeWidgetItem* TfrmKovaMain::AddRoot(const QString& caption)
{
    // The item joins the end of the top level, so the calls in InitTreeView fix the order of the
    // roots. The partner root, added later, comes last and does not shift the absolute index of
    // any other node.
    auto* root = new QTreeWidgetItem(TreeView, {caption});
    root->setIcon(0, GeneralIcon(com_, FolderImage));
    return root;
}

QTreeWidgetItem* TfrmKovaMain::AddChild(QTreeWidgetItem* root, const QString& caption, int value)
{
    auto* child = new QTreeWidgetItem(root, {caption});
    child->setData(0, ValueRole, value);
    child->setIcon(0, GeneralIcon(com_, FolderImage));
    return child;
}

// Needs rootCustom_, so callers check it first. Signals are blocked because setting the record and
// flags would otherwise reach NodeRenamed and count as a change by the user. The bytes are stored
// as received, not encoded again from the definition.
QTreeWidgetItem* TfrmKovaMain::AddCustomViewNode(const QByteArray& record)
{
    const QSignalBlocker blocker(TreeView);
    common::TCustomViewDef def;
    common::ReadCustomViewDef(record, def);
    QTreeWidgetItem* child = AddChild(rootCustom_, def.Name, 0);
    child->setData(0, RecordRole, record);
    child->setFlags(child->flags() | Qt::ItemIsEditable);
    return child;
}

void TfrmKovaMain::InitTreeView()
{
    QSignalBlocker blocker(TreeView);
    TreeView->clear();
    // clear has deleted the items, so the old pointers must not survive it. rootGeneral_ and
    // rootCustom_ stay null when the user lacks the right to them, and the methods below take null
    // to mean that the folder is absent.
    rootGeneral_ = rootCustom_ = rootPartner_ = nullptr;
    rootPersonal_ = AddRoot(QStringLiteral("Személyes nézetek"));
    for (const TViewEntry& view : PersonalViews)
        AddChild(rootPersonal_, QString::fromUtf8(view.Caption), view.Code);
    if (Right(frGeneralView)) {
        rootGeneral_ = AddRoot(QStringLiteral("Általános nézetek"));
        for (const TViewEntry& view : GeneralViews)
            AddChild(rootGeneral_, QString::fromUtf8(view.Caption), view.Code);
    }
    rootHighlighted_ = AddRoot(QStringLiteral("Kiemelt projektek"));
    if (Right(frCustomView))
        rootCustom_ = AddRoot(QStringLiteral("Egyéni nézetek"));
    // Signals are off while the roots are built and must be on again here: LoadViews sets the
    // current node, and its currentItemChanged signal is what makes NodeChanged load the first
    // view.
    blocker.unblock();
    LoadViews();
}

bool TfrmKovaMain::IsFixedRoot(const QTreeWidgetItem* item) const
{
    // The partner root is a top-level node too, but it shows events like a view, so it does not
    // count as fixed.
    return item != nullptr && item->parent() == nullptr && item != rootPartner_;
}

bool TfrmKovaMain::IsCustomView(const QTreeWidgetItem* item) const
{
    // The test of rootCustom_ matters: a top-level node has a null parent, so without the custom
    // folder every root would otherwise compare equal to it and pass for a custom view.
    return item != nullptr && rootCustom_ != nullptr && item->parent() == rootCustom_;
}

// User folders are the nodes the user may rename and close and that SaveViews stores. The parent
// is checked for null first, so that a root cannot match an absent custom folder.
bool TfrmKovaMain::IsUserFolder(const QTreeWidgetItem* item) const
{
    return item != nullptr && item->parent() != nullptr &&
           (item->parent() == rootCustom_ || item->parent() == rootHighlighted_);
}

// Raises both when the user has no general folder and when the code is not in it, so a caller can
// use the result without a null test.
QTreeWidgetItem* TfrmKovaMain::FindGeneralView(int viewCode) const
{
    for (int i = 0; rootGeneral_ != nullptr && i < rootGeneral_->childCount(); ++i)
        if (rootGeneral_->child(i)->data(0, ValueRole).toInt() == viewCode)
            return rootGeneral_->child(i);
    throw data::EKovaException(QStringLiteral("Hiányosak az Általános nézet elemei"));
}

void TfrmKovaMain::SelectNode(QTreeWidgetItem* item)
{
    TreeView->setCurrentItem(item);
    TreeView->setFocus();
}

// Decides by the parent of the node what the centre shows: a root lists its children, any other
// node loads the event tree. It runs through the signal of the tree, and directly when the same
// node has to be loaded again, as after a change of showClosed_. An exception from loading leaves
// page, title and icons as they were.
void TfrmKovaMain::NodeChanged()
{
    helpers::TKovaWorking working(helpers::WorkingLoadingText);
    QTreeWidgetItem* item = TreeView->currentItem();
    bool shown = false;
    // Null has to be tested before the partner root: while no partner node exists rootPartner_ is
    // null as well, and a missing item would match it. The partner root in turn is tested before
    // the null parent, which it shares with the fixed roots.
    if (item == nullptr) {
        lvFolders->clear();
    } else if (item == rootPartner_) {
        ShowPartnerView();
        shown = true;
    } else if (item->parent() == nullptr) {
        FillFolderList(item);
    } else if (item->parent() == rootPersonal_ || item->parent() == rootGeneral_) {
        ShowView(item->data(0, ValueRole).toInt(), -1);
        shown = true;
    } else if (item->parent() == rootHighlighted_) {
        // A highlighted project is the general view limited to one project, whose id is the value
        // of the node.
        ShowView(common::kvGeneral, item->data(0, ValueRole).toInt());
        shown = true;
    } else if (IsCustomView(item)) {
        ShowCustomView(CustomViewOf(item));
        shown = true;
    }
    ShowEventTree(shown);
    if (item != nullptr)
        setWindowTitle(QStringLiteral("%1 - %2").arg(QStringLiteral("KOVA"), item->text(0)));
    // Goes over the whole tree rather than remembering the previous node, so there is no extra
    // pointer that could outlive a deleted item.
    for (QTreeWidgetItemIterator it(TreeView); *it; ++it)
        (*it)->setIcon(0, GeneralIcon(com_, *it == item ? SelectedFolderImage : FolderImage));
    // While the constructor selects the first node the window is not on screen yet, and showEvent
    // sets the focus later.
    if (TreeView->isVisible())
        TreeView->setFocus();
}

// Picks one of the three centre pages. The empty pane stands in when a view should be shown but no
// event frame was supplied, so the folder list does not remain from an earlier root.
void TfrmKovaMain::ShowEventTree(bool shown)
{
    if (!shown)
        centre_->setCurrentWidget(lvFolders);
    else if (FrameTree != nullptr)
        centre_->setCurrentWidget(FrameTree);
    else
        centre_->setCurrentWidget(emptyPane_);
}

void TfrmKovaMain::FillFolderList(QTreeWidgetItem* root)
{
    lvFolders->clear();
    for (int i = 0; i < root->childCount(); ++i) {
        auto* entry = new QListWidgetItem(GeneralIcon(com_, FolderImage), root->child(i)->text(0), lvFolders);
        // Stores the position of the child under its root. SelectFolderItem reads it back against
        // the current tree node, which is still the root whose children are listed.
        entry->setData(ValueRole, i);
    }
    if (lvFolders->count() > 0)
        lvFolders->setCurrentRow(0);
}

void TfrmKovaMain::SelectFolderItem()
{
    QTreeWidgetItem* root = TreeView->currentItem();
    QListWidgetItem* entry = lvFolders->currentItem();
    if (root == nullptr || entry == nullptr)
        return;
    // child gives null for a position that no longer exists, in which case the activation does
    // nothing.
    if (QTreeWidgetItem* child = root->child(entry->data(ValueRole).toInt()))
        SelectNode(child);
}

void TfrmKovaMain::NodeRenamed(QTreeWidgetItem* item)
{
    if (!IsUserFolder(item))
        return;
    foldersChanged_ = true;
    if (!IsCustomView(item))
        return;
    // The name is stored in the record as well as in the caption, so both must change together. A
    // highlighted project has no record: its caption is read from the node when the folders are
    // saved.
    common::TCustomViewDef def = CustomViewOf(item);
    def.Name = item->text(0);
    const QByteArray record = CustomViewRecord(def);
    // The node shows what the record holds: the cut name in its code page.
    common::ReadCustomViewDef(record, def);
    // Without the blocker, writing the record and the text would send itemChanged again and lead
    // straight back into this method.
    const QSignalBlocker blocker(TreeView);
    item->setData(0, RecordRole, record);
    item->setText(0, def.Name);
}

// Accepts just the unread, important and due-date views; another code selects nothing and gives
// false. The window is brought to the front in either case. Selecting the node loads its view
// through NodeChanged.
bool TfrmKovaMain::SelectPersonalView(int viewCode)
{
    bool selected = false;
    if (rootPersonal_ != nullptr && (viewCode == common::kvUnread || viewCode == common::kvImportant ||
                                     viewCode == common::kvWithDueDate)) {
        for (int i = 0; i < rootPersonal_->childCount(); ++i) {
            QTreeWidgetItem* child = rootPersonal_->child(i);
            if (child->data(0, ValueRole).toInt() == viewCode) {
                SelectNode(child);
                selected = true;
                break;
            }
        }
    }
    show();
    raise();
    activateWindow();
    return selected;
}

// Can be called repeatedly, since an existing partner root is kept. SaveViews does not write it as
// a record, so it has to be added again in each new window.
void TfrmKovaMain::AddPartnerNode()
{
    if (rootPartner_ == nullptr)
        rootPartner_ = AddRoot(PartnerRootCaption);
}

void TfrmKovaMain::RefreshPartnerView()
{
    // Does nothing while the window is hidden or another node is current. A partner change in that
    // time is caught up by showEvent or when the node is selected.
    if (isVisible() && rootPartner_ != nullptr && TreeView->currentItem() == rootPartner_) {
        helpers::TKovaWorking working(helpers::WorkingLoadingText);
        ShowPartnerView();
    }
}

void TfrmKovaMain::RemoveHighlightedProject(int projectId)
{
    for (int i = 0; rootHighlighted_ != nullptr && i < rootHighlighted_->childCount(); ++i) {
        QTreeWidgetItem* child = rootHighlighted_->child(i);
        if (child->data(0, ValueRole).toInt() != projectId)
            continue;
        // The selection moves to the first root before the node is deleted, so the current node is
        // never the one going away. The loop can stop at the first match because
        // AddHighlightedProject refuses a project that is already listed.
        if (TreeView->currentItem() == child)
            TreeView->setCurrentItem(TreeView->topLevelItem(0));
        delete child;
        foldersChanged_ = true;
        return;
    }
}

// ---- Showing views ----

void TfrmKovaMain::ShowView(int viewCode, int projectId)
{
    // The reload comes last, after code, project, filter, marker mask and closed switch are set,
    // so it works with the complete new state. ResetFilter is needed because a custom view shown
    // before leaves its own filter in the frame. Project -1 means no limit to one project; with a
    // real id the first node, the project itself, is opened.
    if (FrameTree == nullptr)
        return;
    FrameTree->SetViewCode(viewCode);
    FrameTree->SetProject(projectId);
    FrameTree->ResetFilter();
    FrameTree->SetExcludedFlags(unsigned(common::MarkerSetToMask(GetMarkerFilter())));
    FrameTree->SetShowClosed(showClosed_);
    FrameTree->Reload(true);
    if (projectId != -1)
        FrameTree->ExpandFirstNode();
}

void TfrmKovaMain::ShowCustomView(const common::TCustomViewDef& def)
{
    if (FrameTree == nullptr)
        return;
    const QString partnerCode = def.PartnerCode.trimmed();
    // A partner without project raises before the tree changes.
    const int projectId =
        partnerCode.isEmpty() ? -1 : data::TKovaProjects(com_.DM()).GetPartnerProjectID(partnerCode);
    // A custom view brings its own conditions: the marker buttons are ignored by excluding
    // nothing, and closed events follow its StatusSet instead of showClosed_. ShowView sets both
    // back from the window when another node is chosen.
    FrameTree->SetViewCode(def.ViewCode);
    FrameTree->SetProject(projectId);
    FrameTree->ResetFilter();
    FrameTree->Filter() = common::CustomViewTreeFilter(def);
    FrameTree->SetExcludedFlags(0);
    FrameTree->SetShowClosed((def.StatusSet & common::CustomStatusClosed) != 0);
    FrameTree->Reload(true);
}

QString TfrmKovaMain::PartnerCode() const
{
    // Gives an empty code when no callback is installed, which ShowPartnerView treats as no
    // partner.
    return OnGetPartnerCode ? OnGetPartnerCode() : QString();
}

void TfrmKovaMain::ShowPartnerView()
{
    if (FrameTree == nullptr)
        return;
    const QString code = PartnerCode();
    // A missing code or a partner without a project empties the event tree and leaves the caption
    // alone, without an alert, because this also runs when the window is merely shown.
    const int projectId = code.isEmpty() ? -1 : data::TKovaProjects(com_.DM()).FindPartnerProject(code);
    if (projectId == -1) {
        FrameTree->Clear();
        return;
    }
    rootPartner_->setText(0, QStringLiteral("%1 (%2)").arg(PartnerRootCaption, code));
    ShowView(common::kvGeneral, projectId);
}

void TfrmKovaMain::RefreshView()
{
    if (FrameTree == nullptr)
        return;
    helpers::TKovaWorking working(helpers::WorkingLoadingText);
    // An ordinary view keeps its settings in the frame and needs just a reload. The partner view
    // has to ask for the partner again, since the choice is made outside this window and may have
    // changed.
    if (rootPartner_ == nullptr || TreeView->currentItem() != rootPartner_) {
        FrameTree->Reload(true);
        return;
    }
    const QString code = PartnerCode();
    // The project is looked up before the caption changes. A partner without a project raises
    // here, Run alerts it, and the root keeps its old caption.
    FrameTree->SetProject(data::TKovaProjects(com_.DM()).GetPartnerProjectID(code));
    rootPartner_->setText(0, QStringLiteral("%1 (%2)").arg(PartnerRootCaption, code));
    FrameTree->Reload(true);
    FrameTree->ExpandFirstNode();
}

void TfrmKovaMain::AddHighlightedProject()
{
    int projectId = -1;
    QString name;
    if (!com_.SelectProject(projectId, name))
        return;
    rootHighlighted_->setExpanded(true);
    // A project may be listed once; a second attempt raises and Run shows the message with its
    // name.
    for (int i = 0; i < rootHighlighted_->childCount(); ++i)
        if (rootHighlighted_->child(i)->data(0, ValueRole).toInt() == projectId)
            throw Exception(QStringLiteral("A(z) \"%1\" projekt már szerepel a Kiemelt projektek mappában").arg(name));
    QTreeWidgetItem* child = nullptr;
    {
        // Adding the node and making it editable must not count as a rename. The blocker ends
        // before SelectNode, because the selection has to send its signal for the view to load.
        const QSignalBlocker blocker(TreeView);
        child = AddChild(rootHighlighted_, name, projectId);
        child->setFlags(child->flags() | Qt::ItemIsEditable);
    }
    foldersChanged_ = true;
    SelectNode(child);
}

void TfrmKovaMain::AddCustomView()
{
    if (rootCustom_ == nullptr)
        return;
    common::TCustomViewDef def;
    if (!com_.NewCustomView(def))
        return;
    rootCustom_->setExpanded(true);
    QTreeWidgetItem* child = AddCustomViewNode(CustomViewRecord(def));
    foldersChanged_ = true;
    // Selecting the new node loads its view through NodeChanged, so there is no separate call to
    // show it.
    SelectNode(child);
}

void TfrmKovaMain::ModifyCustomView()
{
    QTreeWidgetItem* item = TreeView->currentItem();
    if (!IsCustomView(item))
        return;
    common::TCustomViewDef def = CustomViewOf(item);
    if (!com_.EditCustomView(def))
        return;
    helpers::TKovaWorking working(helpers::WorkingLoadingText);
    // The caption stays: only the record takes the dialog's answers (a
    // change signal would take the caption back in as the name).
    {
        const QSignalBlocker blocker(TreeView);
        item->setData(0, RecordRole, CustomViewRecord(def));
    }
    foldersChanged_ = true;
    // The node is already current, so no currentItemChanged would come; the edited view is shown
    // directly.
    ShowCustomView(def);
}

void TfrmKovaMain::GoToId()
{
    int reportId = 0;
    if (!com_.InputReportID(reportId))
        return;
    // Without the general folder or the event frame the event cannot be located in a view, but it
    // is still opened below.
    if (rootGeneral_ != nullptr && FrameTree != nullptr) {
        const data::TReportSummary summary = data::TKovaReports(com_.DM(), com_.Caches()).GetReportSummary(reportId);
        // Status 1 marks a deleted event, which is looked for in the deleted view; one with any
        // other status is looked for in the general view.
        const bool deleted = summary.Status == 1;
        QTreeWidgetItem* view = FindGeneralView(deleted ? common::kvDeleted : common::kvGeneral);
        // Painting is held back while the view loads and the tree is opened down to the event. It
        // must be switched on again on both ways out, so the handler restores it before passing
        // the exception on; otherwise the frame would stay frozen.
        FrameTree->setUpdatesEnabled(false);
        try {
            // Setting the node that is already current sends no signal, so the view would not be
            // reloaded with its proper filter. NodeChanged is called directly in that case.
            if (TreeView->currentItem() != view)
                TreeView->setCurrentItem(view);
            else
                NodeChanged();
            if (FrameTree->LocateReport(summary.PrID, summary.AreaID, reportId))
                FrameTree->setFocus();
        } catch (...) {
            FrameTree->setUpdatesEnabled(true);
            throw;
        }
        FrameTree->setUpdatesEnabled(true);
    }
    com_.OpenReport(reportId);
}

void TfrmKovaMain::SetShowClosed(bool show)
{
    // Reloading through NodeChanged puts the focus into the view tree, so the widget that had it
    // is remembered and gets it back.
    QWidget* focused = QApplication::focusWidget();
    showClosed_ = show;
    if (TreeView->currentItem() != nullptr)
        NodeChanged();
    else if (FrameTree != nullptr)
        FrameTree->SetShowClosed(false);
    if (focused != nullptr)
        focused->setFocus();
}

// ---- Markers ----

common::TKovaMarkerSet TfrmKovaMain::GetMarkerFilter() const
{
    common::TKovaMarkerSet markers;
    // The checked buttons are the only store of the filter in the window. With the buttons of
    // markers 1 and 3 pressed, positions 1 and 3 are set; position 0 is not written, as it belongs
    // to no marker.
    for (int marker = 1; marker <= 7; ++marker)
        markers[size_t(marker)] = markerButtons_[size_t(marker - 1)]->isChecked();
    return markers;
}

void TfrmKovaMain::SetMarkerFilter(const common::TKovaMarkerSet& markers)
{
    for (int marker = 1; marker <= 7; ++marker)
        markerButtons_[size_t(marker - 1)]->setChecked(markers[size_t(marker)]);
}

void TfrmKovaMain::MarkerButtonClick()
{
    // The mask must reach the frame before RefreshView, which reloads an ordinary view with
    // whatever the frame holds and does not read the buttons itself.
    if (FrameTree != nullptr)
        FrameTree->SetExcludedFlags(unsigned(common::MarkerSetToMask(GetMarkerFilter())));
    RefreshView();
}

void TfrmKovaMain::MarkerFilterMenuClick(int marker)
{
    // Marker 0 clears the filter and another number flips just its own position: from 1 and 3,
    // choosing 3 leaves 1, and choosing 0 leaves none. The result goes back through the buttons so
    // that toolbar and menu agree.
    common::TKovaMarkerSet markers = GetMarkerFilter();
    if (marker == 0)
        markers.reset();
    else
        markers.flip(size_t(marker));
    SetMarkerFilter(markers);
    MarkerButtonClick();
}

void TfrmKovaMain::MarkerMenuClick(int marker)
{
    if (FrameTree == nullptr || !FrameTree->IsReportFocused())
        return;
    com_.SetReportMarker(FrameTree->FocusedReportID(), marker);
    FrameTree->RefreshFocusedNode();
}

// ---- Window events ----

bool TfrmKovaMain::event(QEvent* event)
{
    // The menu dispatcher speaks to the window through properties.
    if (event->type() == QEvent::DynamicPropertyChange) {
        const QByteArray name = static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName();
        // A dynamic property also sends this event when it is removed, and then the value is
        // invalid. The isValid test on PersonalView keeps a removal from bringing the window to
        // the front. The event still goes on to the base class.
        const QVariant value = property(name.constData());
        if (name == "CloseOnEscape")
            SetCloseOnEscape(value.toBool());
        else if (name == "OpenedByMenu")
            openedAsFunction_ = value.toBool();
        else if (name == "PersonalView" && value.isValid())
            SelectPersonalView(value.toInt());
    }
    return kova::TfrmKovaMain::event(event);
}

void TfrmKovaMain::showEvent(QShowEvent* event)
{
    kova::TfrmKovaMain::showEvent(event);
    // The keyboard starts in the view tree, not on the first tool button.
    if (!event->spontaneous() && TreeView->isVisible())
        TreeView->setFocus();
    // Catches up with a partner chosen while the window was hidden. Run turns an exception into an
    // alert, so none escapes from the event handler.
    Run([this] { RefreshPartnerView(); });
}

void TfrmKovaMain::closeEvent(QCloseEvent* event)
{
    // The question is asked only when the window was opened by the menu and a report editor is
    // open. Answering no ignores the event, and the window stays open with nothing changed.
    if (openedAsFunction_ && common::IsReportEditorOpen() &&
        !helpers::ConfirmYesNo(
            QStringLiteral("A kilépéssel elvesznek az el nem mentett adatai. Biztosan kilép?"))) {
        event->ignore();
        return;
    }
    event->accept();
    // The deletion waits for the event loop, so Run can still call UpdateActions after the command
    // that closed the window. The destructor then saves the state. A window not opened by the menu
    // is just hidden and keeps its state for the next show.
    if (openedAsFunction_)
        deleteLater();
}

// ---- Stored state ----

void TfrmKovaMain::LoadViewSettings()
{
    // Values missing from the registry fall back to messages shown, closed events left out and no
    // marker filter. Loading has to precede the tree selection, because ShowView reads these
    // members and buttons.
    const helpers::TKovaRegistry& registry = helpers::KovaRegistry();
    ShowMessagePanel(registry.ReadInteger(QStringLiteral("ShowMessages")).value_or(1) != 0);
    showClosed_ = registry.ReadInteger(QStringLiteral("ShowClosedReports")).value_or(0) != 0;
    SetMarkerFilter(common::MaskToMarkerSet(int(registry.ReadInteger(QStringLiteral("ShowFilterFlags")).value_or(0))));
    if (FrameTree != nullptr) {
        // Column and direction are read separately, and whichever is missing keeps what the frame
        // already has.
        const auto column = registry.ReadInteger(QStringLiteral("ShowTreeSortColumn"));
        const auto direction = registry.ReadInteger(QStringLiteral("ShowTreeSortDirection"));
        FrameTree->SetSort(column ? int(*column) : FrameTree->SortColumn(),
                           direction ? Qt::SortOrder(*direction) : FrameTree->SortOrder());
    }
}

// Writes the same value names that LoadViewSettings reads, so a name has to be changed in both
// places.
void TfrmKovaMain::SaveViewSettings()
{
    helpers::TKovaRegistry& registry = helpers::KovaRegistry();
    registry.WriteInteger(QStringLiteral("ShowMessages"), pnMessages->isHidden() ? 0 : 1);
    registry.WriteInteger(QStringLiteral("ShowClosedReports"), showClosed_ ? 1 : 0);
    registry.WriteInteger(QStringLiteral("ShowFilterFlags"), quint32(common::MarkerSetToMask(GetMarkerFilter())));
    if (FrameTree != nullptr) {
        registry.WriteInteger(QStringLiteral("ShowTreeSortColumn"), quint32(FrameTree->SortColumn()));
        registry.WriteInteger(QStringLiteral("ShowTreeSortDirection"), quint32(FrameTree->SortOrder()));
    }
}

QString TfrmKovaMain::ViewsValueName() const
{
    return objectName() + QStringLiteral(".Views");
}

void TfrmKovaMain::LoadViews()
{
    const auto stored = helpers::KovaRegistry().ReadValue(ViewsValueName());
    const QByteArray bytes = stored ? stored->Data : QByteArray();
    const TKovaViewsRead read = ReadViewsValue(bytes);
    // No header means that nothing usable is stored, as on a first start. All folders are opened
    // and the first root is selected, which shows its list of views.
    if (!read.HasHeader) {
        TreeView->expandAll();
        TreeView->setCurrentItem(TreeView->topLevelItem(0));
        return;
    }
    {
        // Restored nodes must not look like changes by the user, or foldersChanged_ would be set
        // just by loading.
        const QSignalBlocker blocker(TreeView);
        for (const TKovaViewsRecord& record : read.Value.Records) {
            if (record.Kind == ViewsHighlightedProject) {
                QTreeWidgetItem* child = AddChild(rootHighlighted_, record.Caption, record.ProjectID);
                child->setFlags(child->flags() | Qt::ItemIsEditable);
            } else if (rootCustom_ != nullptr) {
                AddCustomViewNode(record.CustomView);
            } else {
                // Without the right to custom views there is no folder for these records. They are
                // kept aside so that SaveViews can write them back, and the user finds them again
                // once the right is granted.
                hiddenCustomViews_.push_back(record.CustomView);
            }
        }
    }
    if (!read.Valid) {
        // A damaged value is kept byte for byte. The records that could be read stay in the tree,
        // the header is not applied, and the exception is alerted by the constructor.
        unreadViews_ = bytes;
        viewsUnread_ = true;
        throw data::EKovaException(InvalidViewsFormatText);
    }
    const TKovaViewsHeader& header = read.Value.Header;
    ShowViewBox(header.BoxVisible);
    // A stored width of 0 or less is ignored, and the width set by BuildLayout remains.
    if (header.BoxWidth > 0) {
        boxWidth_ = header.BoxWidth;
        splitter_->setSizes({boxWidth_, 600});
    }
    // The four flags belong to positions, not to particular folders. Without the general folder,
    // position 1 is the highlighted root and fewer than four roots exist, hence the second limit.
    for (int i = 0; i < 4 && i < TreeView->topLevelItemCount(); ++i)
        TreeView->topLevelItem(i)->setExpanded(header.Expanded[size_t(i)]);
    // An index outside the tree selects nothing. That happens, for example, when the partner root
    // was current on closing: it is the last node, so its index equals the number of the others,
    // and a new window does not have it yet.
    if (header.SelectedIndex < 0 || header.SelectedIndex >= NodeCount(TreeView))
        return;
    QTreeWidgetItem* selected = ItemAtAbsoluteIndex(TreeView, header.SelectedIndex);
    // A highlighted project this store does not hold (deleted, or one of
    // another installation the user's views also serve) would not open: the
    // window opens on its first view instead, the node stays.
    if (selected->parent() == rootHighlighted_ &&
        data::TKovaProjects(com_.DM()).GetProjectName(selected->data(0, ValueRole).toInt()).isEmpty())
        selected = TreeView->topLevelItem(0);
    TreeView->setCurrentItem(selected);
}

void TfrmKovaMain::SaveViews()
{
    // While the folders are untouched since a failed load, the original bytes go back unchanged,
    // so opening and closing the window does not cut away what could not be read. After a change
    // the tree is written instead.
    if (viewsUnread_ && !foldersChanged_) {
        helpers::KovaRegistry().WriteBinary(ViewsValueName(), unreadViews_);
        return;
    }
    TKovaViewsValue value;
    // On closing, the window is already off the screen and isVisible would be false for every
    // child; isHidden still tells whether the user closed the box.
    value.Header.BoxVisible = !HuBox1->isHidden();
    value.Header.BoxWidth = boxWidth_;
    for (int i = 0; i < 4 && i < TreeView->topLevelItemCount(); ++i)
        value.Header.Expanded[size_t(i)] = TreeView->topLevelItem(i)->isExpanded();
    // Counted over the complete tree, which LoadViews rebuilds in the same order: highlighted
    // projects under their root, then custom views under theirs.
    value.Header.SelectedIndex = TreeView->currentItem() ? AbsoluteIndex(TreeView, TreeView->currentItem()) : 0;
    for (int i = 0; i < rootHighlighted_->childCount(); ++i) {
        const QTreeWidgetItem* child = rootHighlighted_->child(i);
        // The caption is stored along with the id, so a name the user gave the folder survives.
        // Custom view records have no project and carry -1 and an empty caption, since their name
        // is inside the record.
        value.Records.push_back({ViewsHighlightedProject, child->data(0, ValueRole).toInt(), child->text(0), {}});
    }
    for (int i = 0; rootCustom_ != nullptr && i < rootCustom_->childCount(); ++i)
        value.Records.push_back({ViewsCustomView, -1, {}, rootCustom_->child(i)->data(0, RecordRole).toByteArray()});
    // The hidden views follow the visible ones. Leaving them out would delete the views of a user
    // who has lost the right for a while.
    for (const QByteArray& hidden : hiddenCustomViews_)
        value.Records.push_back({ViewsCustomView, -1, {}, hidden});
    helpers::KovaRegistry().WriteBinary(ViewsValueName(), WriteViewsValue(value));
}

}  // namespace kova::mainwindow
