/*
 * Shows one document store in a window, with a tree of groups, documents and versions beside tabs
 * for the log, a quick view, thumbnails and notes. SetStoreFile takes the store's file name,
 * Store() creates the store object from it when first needed, and the tree is then rebuilt from
 * that object. An action's handler takes the focused node's data, asks the user for a path or a
 * comment, calls the store and, if the store may have changed, rebuilds the tree. Handlers let
 * their exceptions out, and the wrapper made in BuildActions turns them into messages.
 * UpdateActions derives what is enabled from the focused node, the store's kind and the owner's
 * switches, so it has to run after a change to one of these.
 */
#include "base/sfsview/TfrmSFSManager.h"

#include "base/controls/LlFormPlacement.h"
#include "base/core/Exceptions.h"
#include "base/core/NumberText.h"
#include "base/core/TPrfStd.h"
#include "base/helpers/ControlHelpers.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/helpers/WindowOps.h"
#include "base/ll/StandardIcons.h"
#include "base/ll/TllThumbnail.h"
#include "base/sfs/SFSOpen.h"
#include "base/sfsview/TfrmSFSManagerInt.h"
#include "base/sfsview/TfrmSFSOptions.h"
#include "base/sfsview/TfrmSFSViewImage.h"
#include "base/sfsview/TfrmSFSViewText.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QInputDialog>
#include <QLocale>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The folder the window extracts documents into for opening them: one for
// the program's run, made for this user alone and removed when it ends, so
// no other user can read the documents or put a file in their place.
QString OpenedDocumentsFolder()
{
    // Being a local static, the folder is made by the first call and shared by the later ones. Qt
    // replaces the XXXXXX with random characters.
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/ugyvitel-sfs-XXXXXX"));
    // Tested on each call, not only the first: a folder that could not be made is not tried again,
    // so every later call must throw as well instead of returning an unusable path.
    if (!folder.isValid())
        throw EllSingleFileSystem(folder.errorString());
    return folder.path();
}

// A QFileDialog of the program's kind: Qt's own, so a command file and the
// tests reach its parts.
void PrepareManagerFileDialog(QFileDialog& dialog, const char* objectName)
{
    dialog.setObjectName(QLatin1String(objectName));
    // Qt wants this option set before the dialog's other properties, so the handlers call this
    // function straight after constructing the dialog. It also has to come before
    // NameDialogButtons, as a native dialog has no Qt buttons to name.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    NameDialogButtons(&dialog);
}

} // namespace

// The order of the steps matters. The switches and Options must exist before anything reads them,
// the actions before the toolbar and menus that hold them, and all the widgets before
// SetStoreFile, which ends in UpdateActions even when given no name.
TfrmSFSManager::TfrmSFSManager(QWidget* owner)
    : QMainWindow(owner, Qt::Window)
{
    setObjectName(QStringLiteral("frmSFSManager"));
    setWindowTitle(QStringLiteral("Fájl menedzser"));
    switches_.fill(true);
    Options = new TfrmSFSOptions(this);
    BuildActions();
    BuildLayout();
    BuildMenus();
    SetStoreFile(QString());
    // The log page is the default that stays if no page was saved. The saved number may not fit
    // the present tabs, so it is clamped: with four tabs a 7 becomes 3 and a -1 becomes 0.
    int32_t page = mpgLog;
    LlLoadFormPlacement(this, true, &page, 0, sizeof page);
    pcViews->setCurrentIndex(std::clamp<int32_t>(page, 0, pcViews->count() - 1));
}

// Saves the page number with the same offset and size the constructor loads it with, so the two
// calls must change together. The tabs can still be asked here, because Qt deletes the child
// widgets only later, in the base class's destructor.
TfrmSFSManager::~TfrmSFSManager()
{
    const int32_t page = pcViews->currentIndex();
    LlSaveFormPlacement(this, true, &page, 0, sizeof page);
}

QAction* TfrmSFSManager::MakeAction(const char* name, const QString& text, const QKeySequence& shortcut)
{
    auto* action = new QAction(text, this);
    action->setObjectName(QLatin1String(name));
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    // A shortcut works only if its action belongs to some widget. Adding it to the window makes
    // the key work whether or not the action also stands in a menu or on the toolbar.
    addAction(action);
    return action;
}

void TfrmSFSManager::BuildActions()
{
    aNewStore = MakeAction("aNewStore", QStringLiteral("Új..."), QKeySequence(Qt::CTRL | Qt::Key_N));
    aOpenStore = MakeAction("aOpenStore", QStringLiteral("Megnyitás..."), QKeySequence(Qt::CTRL | Qt::Key_O));
    // Escape closes a QDialog by itself but not a QMainWindow, hence the explicit key.
    aExit = MakeAction("aExit", QStringLiteral("Kilépés"), QKeySequence(Qt::Key_Escape));
    aEdit = MakeAction("aEdit", QStringLiteral("Szerkesztés"));
    aNewGroup = MakeAction("aNewGroup", QStringLiteral("Új csoport..."));
    aAddFile = MakeAction("aAddFile", QStringLiteral("Fájl hozzáadás..."));
    // MakeAction takes a single key sequence, so an action with two keys gets its list afterwards.
    // setShortcuts replaces whatever was set before.
    aAddFile->setShortcuts({QKeySequence(Qt::Key_Insert), QKeySequence(Qt::Key_Plus)});
    aScan = MakeAction("aScan", QStringLiteral("Hozzáadás képolvasóból..."));
    aCheckOut = MakeAction("aCheckOut", QStringLiteral("Fájl kikérés"), QKeySequence(Qt::SHIFT | Qt::Key_O));
    aUndoCheckOut = MakeAction("aUndoCheckOut", QStringLiteral("Fájl kikérés visszavonás"),
                               QKeySequence(Qt::SHIFT | Qt::Key_U));
    aCheckIn = MakeAction("aCheckIn", QStringLiteral("Fájl visszaírás..."), QKeySequence(Qt::SHIFT | Qt::Key_I));
    aDelete = MakeAction("aDelete", QStringLiteral("Fájl törlés"));
    aDelete->setShortcuts({QKeySequence(Qt::Key_Delete), QKeySequence(Qt::Key_Minus)});
    aApprove = MakeAction("aApprove", QStringLiteral("Fájl jóváhagyás"), QKeySequence(Qt::SHIFT | Qt::Key_R));
    aInvalidate = MakeAction("aInvalidate", QStringLiteral("Fájl érvénytelenítés"));
    aSaveToFile = MakeAction("aSaveToFile", QStringLiteral("Mentés fájlba..."), QKeySequence(Qt::CTRL | Qt::Key_S));
    aPrint = MakeAction("aPrint", QStringLiteral("Nyomtatás"), QKeySequence(Qt::CTRL | Qt::Key_P));
    aRun = MakeAction("aRun", QStringLiteral("Megnyitás"));
    aRun->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    aOptionsGeneral = MakeAction("aOptionsGeneral", QStringLiteral("Általános..."));
    aOptionsScan = MakeAction("aOptionsScan", QStringLiteral("Digitalizálás..."));
    aOptionsCompress = MakeAction("aOptionsCompress", QStringLiteral("Tömörítés..."));

    aNewStore->setIcon(StandardIcon(QStyle::SP_FileDialogNewFolder));
    aOpenStore->setIcon(StandardIcon(QStyle::SP_DialogOpenButton));
    aNewGroup->setIcon(StandardIcon(QStyle::SP_FileDialogNewFolder));
    aAddFile->setIcon(StandardIcon(QStyle::SP_FileIcon));
    aScan->setIcon(StandardIcon(QStyle::SP_ComputerIcon));
    aCheckOut->setIcon(StandardIcon(QStyle::SP_ArrowUp));
    aUndoCheckOut->setIcon(StandardIcon(QStyle::SP_DialogResetButton));
    aCheckIn->setIcon(StandardIcon(QStyle::SP_ArrowDown));
    aDelete->setIcon(StandardIcon(QStyle::SP_TrashIcon));
    aApprove->setIcon(StandardIcon(QStyle::SP_DialogApplyButton));
    aSaveToFile->setIcon(StandardIcon(QStyle::SP_DialogSaveButton));
    aPrint->setIcon(StandardIcon(QStyle::SP_FileDialogDetailedView));
    aRun->setIcon(StandardIcon(QStyle::SP_DirOpenIcon));

    // Qt does not support exceptions leaving a slot, so a handler that throws is caught here and
    // its message shown. Only Exception and its descendants are caught. A new action whose handler
    // calls the store should be connected through this wrapper, not directly.
    const auto guarded = [this](QAction* action, void (TfrmSFSManager::*handler)()) {
        connect(action, &QAction::triggered, this, [this, handler] {
            try {
                (this->*handler)();
            } catch (const Exception& error) {
                PrfStd().ShowMsg(error.Message());
            }
        });
    };
    connect(aExit, &QAction::triggered, this, &QWidget::close);
    guarded(aNewStore, &TfrmSFSManager::NewStoreExecute);
    guarded(aOpenStore, &TfrmSFSManager::OpenStoreExecute);
    guarded(aNewGroup, &TfrmSFSManager::NewGroupExecute);
    guarded(aAddFile, &TfrmSFSManager::AddFileExecute);
    guarded(aCheckOut, &TfrmSFSManager::CheckOutExecute);
    guarded(aUndoCheckOut, &TfrmSFSManager::UndoCheckOutExecute);
    guarded(aCheckIn, &TfrmSFSManager::CheckInExecute);
    guarded(aDelete, &TfrmSFSManager::DeleteExecute);
    guarded(aApprove, &TfrmSFSManager::ApproveExecute);
    guarded(aInvalidate, &TfrmSFSManager::InvalidateExecute);
    guarded(aSaveToFile, &TfrmSFSManager::SaveToFileExecute);
    guarded(aPrint, &TfrmSFSManager::PrintExecute);
    guarded(aRun, &TfrmSFSManager::RunExecute);
    guarded(aScan, &TfrmSFSManager::ScanExecute);
    connect(aOptionsGeneral, &QAction::triggered, this, [this] { ShowOptions(0); });
    connect(aOptionsScan, &QAction::triggered, this, [this] { ShowOptions(1); });
    connect(aOptionsCompress, &QAction::triggered, this, [this] { ShowOptions(2); });
}

void TfrmSFSManager::BuildLayout()
{
    ToolBar = addToolBar(QStringLiteral("Eszköztár"));
    ToolBar->setObjectName(QStringLiteral("ToolBar"));
    ToolBar->setMovable(false);
    for (QAction* action : {aNewGroup, aAddFile, aScan, aCheckOut, aUndoCheckOut, aCheckIn, aDelete, aApprove,
                            aSaveToFile, aPrint, aRun})
        ToolBar->addAction(action);

    Splitter = new QSplitter(Qt::Horizontal, this);
    Splitter->setObjectName(QStringLiteral("Splitter"));
    Splitter->setChildrenCollapsible(false);
    setCentralWidget(Splitter);

    vstFiles = new QTreeWidget(Splitter);
    vstFiles->setObjectName(QStringLiteral("vstFiles"));
    vstFiles->setColumnCount(mcolCount);
    vstFiles->setHeaderLabels({QStringLiteral("Név"), QStringLiteral("Kit."), QStringLiteral("hossz"),
                               QStringLiteral("állapot"), QStringLiteral("hozzáadva"), QStringLiteral("hatályos")});
    const int widths[mcolCount] = {120, 40, 60, 110, 120, 120};
    for (int column = 0; column < mcolCount; ++column)
        vstFiles->setColumnWidth(column, widths[column]);
    vstFiles->headerItem()->setTextAlignment(mcolSize, Qt::AlignRight | Qt::AlignVCenter);
    vstFiles->header()->setSectionsMovable(false);
    // The user cannot fold or unfold branches; what is expanded is decided by code alone.
    vstFiles->setItemsExpandable(false);
    // With this policy the context menu is made of the tree's own actions, which BuildMenus adds.
    // An action missing from that list is missing from the right-click menu too.
    vstFiles->setContextMenuPolicy(Qt::ActionsContextMenu);
    vstFiles->setMinimumWidth(150);
    connect(vstFiles, &QTreeWidget::currentItemChanged, this, [this] { NodeFocused(); });
    // Goes through the action rather than calling RunExecute, so a double click obeys the same
    // switch as the menu and has its exceptions shown the same way. On a group the action is
    // disabled and nothing happens.
    connect(vstFiles, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (aRun->isEnabled())
            aRun->trigger();
    });

    pcViews = new QTabWidget(Splitter);
    pcViews->setObjectName(QStringLiteral("pcViews"));

    // The pages are made without a parent, since addTab takes them over. The order of the addTab
    // calls gives the pages their indexes, which the mpg constants and the saved page number rely
    // on.
    tsLog = new QWidget;
    tsLog->setObjectName(QStringLiteral("tsLog"));
    auto* logLayout = new QVBoxLayout(tsLog);
    logLayout->setContentsMargins(0, 0, 0, 0);
    lvLog = new QTreeWidget(tsLog);
    lvLog->setObjectName(QStringLiteral("lvLog"));
    lvLog->setRootIsDecorated(false);
    lvLog->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvLog->setSortingEnabled(false);
    lvLog->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvLog->setHeaderLabels({QStringLiteral("Esemény"), QStringLiteral("Felhasználó"), QStringLiteral("Dátum"),
                            QStringLiteral("Megjegyzés")});
    lvLog->setColumnWidth(0, 100);
    lvLog->setColumnWidth(1, 100);
    lvLog->setColumnWidth(2, 120);
    lvLog->header()->setStretchLastSection(true);
    logLayout->addWidget(lvLog);
    pcViews->addTab(tsLog, QStringLiteral("Napló"));

    tsQuickView = new QWidget;
    tsQuickView->setObjectName(QStringLiteral("tsQuickView"));
    auto* quickLayout = new QVBoxLayout(tsQuickView);
    quickLayout->setContentsMargins(0, 0, 0, 0);
    pnQuickView = new QWidget(tsQuickView);
    pnQuickView->setObjectName(QStringLiteral("pnQuickView"));
    auto* panelLayout = new QVBoxLayout(pnQuickView);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    lbUnknownFormat = new QLabel(QStringLiteral("A menedzser nem ismeri ezt a formátumot."), pnQuickView);
    lbUnknownFormat->setObjectName(QStringLiteral("lbUnknownFormat"));
    lbUnknownFormat->setAlignment(Qt::AlignCenter);
    // Starts hidden, so an empty quick view does not claim that a format is unknown.
    lbUnknownFormat->hide();
    panelLayout->addWidget(lbUnknownFormat);
    quickLayout->addWidget(pnQuickView);
    pcViews->addTab(tsQuickView, QStringLiteral("Gyorsnézet"));

    tsThumbnails = new QWidget;
    tsThumbnails->setObjectName(QStringLiteral("tsThumbnails"));
    auto* thumbnailLayout = new QVBoxLayout(tsThumbnails);
    thumbnailLayout->setContentsMargins(0, 0, 0, 0);
    Thumbnails = new TllThumbnail(tsThumbnails);
    Thumbnails->setObjectName(QStringLiteral("Thumbnails"));
    Thumbnails->OnDblClick = [this](TCustomllThumbnail*) { ThumbnailDblClick(); };
    thumbnailLayout->addWidget(Thumbnails);
    pcViews->addTab(tsThumbnails, QStringLiteral("Bélyegképek"));

    tsNotebook = new QWidget;
    tsNotebook->setObjectName(QStringLiteral("tsNotebook"));
    auto* notebookLayout = new QVBoxLayout(tsNotebook);
    Notebook = new QPlainTextEdit(tsNotebook);
    Notebook->setObjectName(QStringLiteral("Notebook"));
    Notebook->setReadOnly(true);
    notebookLayout->addWidget(Notebook);
    btNotebookAppend = new QPushButton(QStringLiteral("&Hozzáfűz..."), tsNotebook);
    btNotebookAppend->setObjectName(QStringLiteral("btNotebookAppend"));
    notebookLayout->addWidget(btNotebookAppend, 0, Qt::AlignRight | Qt::AlignBottom);
    // The handler is looked up at each click, so SetOnNotebookAppend may set or replace it at any
    // time after the window is built.
    connect(btNotebookAppend, &QPushButton::clicked, this, [this] {
        if (onNotebookAppend_)
            onNotebookAppend_(this);
    });
    pcViews->addTab(tsNotebook, QStringLiteral("Noteszlap"));
    // Connected only after the tabs are added, because the first addTab already changes the
    // current page, and RefreshPage would then run on a half-built window.
    connect(pcViews, &QTabWidget::currentChanged, this, [this] {
        RefreshPage();
        UpdateActions();
    });

    // Both widgets are already children of the splitter. Adding them again fixes their order, tree
    // at index 0 and tabs at index 1, on which the sizes and the stretch factor below depend.
    Splitter->addWidget(vstFiles);
    Splitter->addWidget(pcViews);
    Splitter->setSizes({200, 400});
    // Index 1 is the tab widget: extra width goes to it while the tree keeps its own.
    Splitter->setStretchFactor(1, 1);

    // Object names count from 1 and the array from 0, so StatusPanels[3] is called StatusPanel4.
    // Only the last panel gets a stretch of 1 and takes up the remaining width.
    for (size_t i = 0; i < StatusPanels.size(); ++i) {
        StatusPanels[i] = new QLabel(statusBar());
        StatusPanels[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i + 1));
        statusBar()->addWidget(StatusPanels[i], i + 1 == StatusPanels.size() ? 1 : 0);
    }
    resize(760, 480);
}

void TfrmSFSManager::BuildMenus()
{
    // One list feeds both the Edit menu and the tree's context menu, so the two stay alike. The
    // toolbar has a list of its own in BuildLayout, without aInvalidate.
    const QList<QAction*> documentActions = {aNewGroup, aAddFile, aScan, aCheckOut, aUndoCheckOut, aCheckIn,
                                             aDelete, aApprove, aInvalidate, aSaveToFile, aPrint, aRun};
    FileMenu = menuBar()->addMenu(QStringLiteral("Fájl"));
    FileMenu->setObjectName(QStringLiteral("FileMenu"));
    FileMenu->addActions({aNewStore, aOpenStore});
    FileMenu->addSeparator();
    FileMenu->addAction(aExit);
    EditMenu = new QMenu(QStringLiteral("Szerkesztés"), this);
    EditMenu->setObjectName(QStringLiteral("EditMenu"));
    EditMenu->addActions(documentActions);
    // The menu hangs on an action instead of being added to the menu bar directly, so
    // UpdateActions can disable the whole menu through aEdit when no store is open.
    aEdit->setMenu(EditMenu);
    menuBar()->addAction(aEdit);
    OptionsMenu = menuBar()->addMenu(QStringLiteral("Beállítások"));
    OptionsMenu->setObjectName(QStringLiteral("OptionsMenu"));
    OptionsMenu->addActions({aOptionsGeneral, aOptionsScan, aOptionsCompress});
    vstFiles->addActions(documentActions);
}

// Creates the store on first use and returns null when no file name is set. The window owns the
// object, and the pointer is good only until the next SetStoreFile. Kind, numbers, user and
// folders are read at creation, so a later change to these fields does not reach a store that
// already exists. If the constructor throws, store_ stays empty and the next call tries again.
TllSFS* TfrmSFSManager::Store()
{
    if (!store_ && !storeFileName_.isEmpty()) {
        store_ = std::make_unique<TllSFS>(storeFileName_, StoreKind, InstallationNo, OwnerId, UserId, UserName);
        store_->SetPublishFolder(PublishFolder);
        store_->SetTemplateFolder(TemplateFolder);
        // The options can only veto compression: the flag is set to false or left as the store
        // passed it, never turned on.
        store_->OnCompress = [this](TllSFS*, const QString& name, bool& compress) {
            if (!Options->CompressDocument(name))
                compress = false;
        };
    }
    return store_.get();
}

void TfrmSFSManager::ClearStatusPanels()
{
    for (QLabel* panel : StatusPanels)
        panel->clear();
}

// Closes the current store and opens the named one; an empty name just leaves the window without a
// store. The old object is released before the name changes, because Store() creates a new one
// only while store_ is empty.
void TfrmSFSManager::SetStoreFile(const QString& fileName)
{
    store_.reset();
    storeFileName_ = fileName;
    ClearStatusPanels();
    {
        // Clearing the tree would otherwise report a change of the current item and run
        // NodeFocused while the window is between two stores. The inner block ends the silence
        // before the tree is filled again.
        const QSignalBlocker blocker(vstFiles);
        vstFiles->clear();
    }
    vstFiles->setEnabled(false);
    TllSFS* store = nullptr;
    try {
        store = Store();
    } catch (...) {
        // A store that failed to open must not keep its name, or each later Store() call would try
        // it again. The page and the actions are brought to the empty state before the exception
        // goes on to the caller.
        storeFileName_.clear();
        RefreshPage();
        UpdateActions();
        throw;
    }
    if (!store) {
        RefreshPage();
        UpdateActions();
        return;
    }
    StatusPanels[0]->setText(DateTimeWithSecondsText(store->Created()));
    StatusPanels[1]->setText(DateTimeWithSecondsText(store->Modified()));
    StatusPanels[2]->setText(StoreKindText(store->Kind()));
    StatusPanels[3]->setText(store->FileName());
    // The fields take over what the opened store reports, which may differ from what was passed to
    // its constructor. They are also what the next store will be created with.
    StoreKind = store->Kind();
    InstallationNo = store->InstallationNo();
    OwnerId = store->OwnerId();
    vstFiles->setEnabled(true);
    RebuildTree();
    if (imageView_)
        imageView_->Clear();
}

void TfrmSFSManager::OpenFile(const QString& fileName, bool show)
{
    SetStoreFile(fileName);
    if (!show)
        return;
    // Shown while a modal window waits (an item's window giving the item its
    // store), the store window takes the input until it is closed, or it
    // could not be used at all; beside the plain windows it stays non-modal.
    const QWidget* modal = QApplication::activeModalWidget();
    // Three cases: if this window is itself the active modal one it keeps its modality, if another
    // window is modal this one becomes application modal, and otherwise it is non-modal.
    const Qt::WindowModality wanted =
        modal == this ? windowModality() : (modal ? Qt::ApplicationModal : Qt::NonModal);
    // Already visible with the right modality, the window only comes to the front. This avoids the
    // flicker of hiding and showing it.
    if (isVisible() && windowModality() == wanted) {
        raise();
        activateWindow();
        return;
    }
    // Qt ignores a change of modality on a visible window, so it must be hidden first and shown
    // again after.
    hide();
    setWindowModality(wanted);
    // The parameter named show hides the method, hence the explicit this.
    this->show();
}

// If the store's own deletion throws, SetStoreFile is not reached and the window keeps the store
// open. Without a store the call just resets the window.
void TfrmSFSManager::DeleteStore()
{
    if (TllSFS* store = Store())
        store->DeleteStore();
    SetStoreFile(QString());
}

void TfrmSFSManager::SetAllowed(TSFSManagerSwitch which, bool value)
{
    switches_[size_t(which)] = value;
    UpdateActions();
}

// Saving, printing and opening only read a document, so their switches keep their values. All the
// others are overwritten, so SetReadOnly(false) also turns on what SetAllowed had turned off; set
// single switches after this call. The actions are updated once at the end, since each update may
// have to ask the store.
void TfrmSFSManager::SetReadOnly(bool readOnly)
{
    for (int i = 0; i < kSFSManagerSwitchCount; ++i) {
        const auto which = TSFSManagerSwitch(i);
        if (which != TSFSManagerSwitch::AllowSaveToFile && which != TSFSManagerSwitch::AllowPrint
            && which != TSFSManagerSwitch::AllowRun)
            switches_[size_t(i)] = !readOnly;
    }
    UpdateActions();
}

// An empty notebook gives a list of one empty line, not an empty list, because split keeps empty
// parts.
QStringList TfrmSFSManager::NotebookLines() const
{
    return Notebook->toPlainText().split(u'\n');
}

void TfrmSFSManager::SetNotebookLines(const QStringList& lines)
{
    Notebook->setPlainText(lines.join(u'\n'));
}

void TfrmSFSManager::SetNotebookVisible(bool visible)
{
    // The tab is hidden, not removed, so the indexes of the pages stay as they are.
    pcViews->setTabVisible(mpgNotebook, visible);
}

void TfrmSFSManager::SetOnNotebookAppend(TNotifyEvent handler)
{
    onNotebookAppend_ = std::move(handler);
    UpdateActions();
}

// Null when nothing or a group is focused. The pointer leads into the tree's node and dies with it
// at the next RebuildTree, so a handler that opens a dialog or changes the store works on a copy.
const TllSFSFile* TfrmSFSManager::FocusedFile() const
{
    QTreeWidgetItem* item = vstFiles->currentItem();
    if (!item || !ManagerNode(item)->IsFile())
        return nullptr;
    return &ManagerNode(item)->File;
}

// A file's node answers with the folder it stands in, a group's node with its own, so new items
// land beside a focused file or inside a focused group. With nothing focused it is the root.
QString TfrmSFSManager::FocusedFolder() const
{
    QTreeWidgetItem* item = vstFiles->currentItem();
    return item ? ManagerNode(item)->File.Folder : kManagerRoot;
}

void TfrmSFSManager::UpdateActions()
{
    // Reads store_ instead of calling Store(), so refreshing the buttons never opens a store. A
    // focused file implies an open store, since SetStoreFile empties the tree whenever it drops
    // one.
    TllSFS* store = store_.get();
    const bool open = store != nullptr;
    const TllSFSFile* file = FocusedFile();
    const auto allowed = [this](TSFSManagerSwitch which) { return Allowed(which); };
    const uint8_t status = file ? file->Status : 0;
    const bool versionControl = open && store->Kind() == SFSVersionControl;
    // Only the user who checked a version out may undo that or check it in. If the store cannot be
    // asked, this stays false and both actions stay disabled.
    bool mineOut = false;
    if (file && status == SFSCheckedOut) {
        try {
            mineOut = store->LastCheckerOut(file->Folder, file->Name, file->Date) == UserId;
        } catch (const Exception&) {
            // A store another workstation holds: the version stays as listed.
        }
    }
    aNewStore->setEnabled(allowed(TSFSManagerSwitch::AllowNewStore));
    aOpenStore->setEnabled(allowed(TSFSManagerSwitch::AllowOpenStore));
    aEdit->setEnabled(open);
    aNewGroup->setEnabled(open && allowed(TSFSManagerSwitch::AllowNewGroup));
    aAddFile->setEnabled(open && allowed(TSFSManagerSwitch::AllowAddFile));
    aScan->setEnabled(open && allowed(TSFSManagerSwitch::AllowScan));
    // Checking out and invalidating both need the version in force in a version-control store, and
    // they share the AllowCheckOut switch.
    const bool inForceVersion = file && versionControl && status == SFSInForce;
    aCheckOut->setEnabled(inForceVersion && allowed(TSFSManagerSwitch::AllowCheckOut));
    aInvalidate->setEnabled(inForceVersion && allowed(TSFSManagerSwitch::AllowCheckOut));
    aUndoCheckOut->setEnabled(mineOut && allowed(TSFSManagerSwitch::AllowUndoCheckOut));
    aCheckIn->setEnabled(mineOut && allowed(TSFSManagerSwitch::AllowCheckIn));
    // A version-control store lets only a pending version be deleted, so approved history stays.
    // In other kinds of store the status does not matter.
    aDelete->setEnabled(file && allowed(TSFSManagerSwitch::AllowDelete)
                        && (!versionControl || status == SFSPending));
    aApprove->setEnabled(file && status == SFSPending && allowed(TSFSManagerSwitch::AllowApprove));
    aSaveToFile->setEnabled(file && allowed(TSFSManagerSwitch::AllowSaveToFile));
    aPrint->setEnabled(file && IsPictureDocument(file->Name) && allowed(TSFSManagerSwitch::AllowPrint));
    aRun->setEnabled(file && allowed(TSFSManagerSwitch::AllowRun));
    btNotebookAppend->setEnabled(bool(onNotebookAppend_));
    if (imageView_) {
        imageView_->EnableStamps(allowed(TSFSManagerSwitch::AllowStamps));
        // A version-control store takes no replaced picture: saving would
        // store nothing.
        imageView_->SetCanSave(allowed(TSFSManagerSwitch::AllowImageSave) && !versionControl);
    }
}

void TfrmSFSManager::NodeFocused()
{
    // The page comes first, because UpdateActions also sets the flags of the image view and should
    // find it as the refresh left it.
    RefreshPage();
    UpdateActions();
}

// Returns false on cancel and leaves the comment untouched; the callers then drop the operation
// for that file. An empty comment is accepted.
bool TfrmSFSManager::AskComment(const QString& subject, QString& comment)
{
    QInputDialog dialog(this);
    dialog.setObjectName(QStringLiteral("CommentDialog"));
    dialog.setWindowTitle(QStringLiteral("Megjegyzés"));
    dialog.setLabelText(QStringLiteral("Megjegyzés a(z) \"%1\" fájlhoz:").arg(subject));
    dialog.setInputMode(QInputDialog::TextInput);
    NameInputDialog(&dialog);
    if (ShowModalScripted(&dialog) != QDialog::Accepted)
        return false;
    comment = dialog.textValue();
    return true;
}

// Marks a source as stored by putting a tilde after the last dot: "level.doc" becomes
// "level.~doc". A name without a dot is left alone. QFile::rename does not overwrite, so an
// existing "level.~doc" also leaves the source as it was.
void TfrmSFSManager::RenameSource(const QString& fileName) const
{
    const QFileInfo info(fileName);
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0)
        return;
    // A source that keeps its name is no loss: the store holds the document.
    QFile::rename(fileName, info.dir().filePath(name.left(dot + 1) + u'~' + name.mid(dot + 1)));
}

void TfrmSFSManager::NewStoreExecute()
{
    QFileDialog dialog(this, QStringLiteral("Új"), QString(), QStringLiteral("BORVIKA Fájl (*.sfs)"));
    PrepareManagerFileDialog(dialog, "NewStoreDialog");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("sfs"));
    // Cancelling never reaches SetStoreFile, so the store open until now stays open.
    if (ShowModalScripted(&dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        SetStoreFile(dialog.selectedFiles().constFirst());
}

void TfrmSFSManager::OpenStoreExecute()
{
    QFileDialog dialog(this, QStringLiteral("Megnyitás"), QString(), QStringLiteral("BORVIKA Fájl (*.sfs)"));
    PrepareManagerFileDialog(dialog, "OpenStoreDialog");
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setDefaultSuffix(QStringLiteral("sfs"));
    if (ShowModalScripted(&dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        SetStoreFile(dialog.selectedFiles().constFirst());
}

void TfrmSFSManager::NewGroupExecute()
{
    if (!vstFiles->currentItem())
        return;
    QInputDialog dialog(this);
    dialog.setObjectName(QStringLiteral("NewGroupDialog"));
    dialog.setWindowTitle(QStringLiteral("Új csoport létrehozása"));
    dialog.setLabelText(QStringLiteral("Csoport név:"));
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextValue(QStringLiteral("névtelen"));
    NameInputDialog(&dialog);
    if (ShowModalScripted(&dialog) != QDialog::Accepted || dialog.textValue().trimmed().isEmpty())
        return;
    // Group paths end in a backslash, so parts can simply be joined: in folder "A\" the input " B
    // " gives "A\B\". No store method is called here; the path only goes to FocusNode, with an
    // empty file name.
    const QString folder = FocusedFolder() + dialog.textValue().trimmed() + u'\\';
    FocusNode(folder, QString());
    vstFiles->setFocus();
}

void TfrmSFSManager::AddFileExecute()
{
    TllSFS* store = Store();
    if (!store)
        return;
    // Any name, with an extension or without.
    QFileDialog dialog(this, QStringLiteral("Fájl hozzáadása"), QString(), QStringLiteral("Minden fájl (*)"));
    PrepareManagerFileDialog(dialog, "AddFileDialog");
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    if (ShowModalScripted(&dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QStringList chosen = dialog.selectedFiles();
    // Read before the tree is rebuilt, as the rebuild may lose the focus the folder comes from.
    const QString folder = FocusedFolder();
    try {
        for (const QString& path : chosen) {
            QString comment;
            // Cancelling one comment skips that file only; the rest are still offered.
            if (!AskComment(QDir::toNativeSeparators(path), comment))
                continue;
            store->AddFile(path, folder, QString(), 0, comment);
            if (RenameAdded)
                RenameSource(path);
        }
    } catch (...) {
        // Files added before the failure are in the store already, so the tree has to show them
        // even though the exception goes on.
        RebuildTree();
        throw;
    }
    RebuildTree();
    FocusNode(folder, QFileInfo(chosen.constFirst()).fileName());
    vstFiles->setFocus();
}

void TfrmSFSManager::CheckOutExecute()
{
    const TllSFSFile* focused = FocusedFile();
    if (!focused)
        return;
    // A copy, because the dialogs below run an event loop and the tree node may be gone by the
    // time they close.
    const TllSFSFile file = *focused;
    QFileDialog dialog(this, QStringLiteral("Fájl kikérése"));
    PrepareManagerFileDialog(dialog, "CheckOutDialog");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.selectFile(file.Name);
    dialog.setDefaultSuffix(DocumentExtension(file.Name));
    if (ShowModalScripted(&dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    QString comment;
    if (!AskComment(file.Name, comment))
        return;
    try {
        Store()->Reload(false);
        // The document is written out before it is marked as checked out. If writing fails, the
        // exception skips CheckOut and the version stays free for others.
        Store()->ExtractToFile(dialog.selectedFiles().constFirst(), file.Folder, file.Name, file.Date);
        Store()->CheckOut(file.Folder, file.Name, file.Date, comment);
    } catch (...) {
        RebuildTree();
        throw;
    }
    RebuildTree();
}

// The common course of the operations that need only a version and a comment. Folder, name and
// date together pick the version, so an earlier one can be meant as well. The tree is rebuilt
// after a failure too, because the reload may have brought in changes of other workstations.
void TfrmSFSManager::VersionOperation(void (TllSFS::*operation)(const QString&, const QString&, TDateTime,
                                                                 const QString&))
{
    const TllSFSFile* focused = FocusedFile();
    if (!focused)
        return;
    const TllSFSFile file = *focused;
    QString comment;
    if (!AskComment(file.Name, comment))
        return;
    try {
        // What other workstations wrote since the listing counts.
        Store()->Reload(false);
        (Store()->*operation)(file.Folder, file.Name, file.Date, comment);
    } catch (...) {
        RebuildTree();
        throw;
    }
    RebuildTree();
}

void TfrmSFSManager::UndoCheckOutExecute()
{
    VersionOperation(&TllSFS::UndoCheckOut);
}

void TfrmSFSManager::ApproveExecute()
{
    VersionOperation(&TllSFS::Approve);
}

void TfrmSFSManager::InvalidateExecute()
{
    VersionOperation(&TllSFS::Invalidate);
}

void TfrmSFSManager::CheckInExecute()
{
    const TllSFSFile* focused = FocusedFile();
    if (!focused)
        return;
    const TllSFSFile file = *focused;
    QFileDialog dialog(this, QStringLiteral("Fájl visszaírása"));
    PrepareManagerFileDialog(dialog, "CheckInDialog");
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Both %1 marks take the same name, so "terv.doc" gives the filter "terv.doc (terv.doc)" and
    // the dialog lists only files so named. A name typed by hand can still differ, hence the check
    // after the dialog.
    dialog.setNameFilter(QStringLiteral("%1 (%1)").arg(file.Name));
    dialog.selectFile(file.Name);
    if (ShowModalScripted(&dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    // Only the document's own file is written back.
    if (QFileInfo(path).fileName() != file.Name)
        return;
    QString comment;
    if (!AskComment(file.Name, comment))
        return;
    try {
        Store()->AddFile(path, file.Folder, file.Name, 0, comment);
        if (RenameAdded)
            RenameSource(path);
    } catch (...) {
        RebuildTree();
        throw;
    }
    RebuildTree();
    FocusNode(file.Folder, file.Name);
    vstFiles->setFocus();
}

// The focus is checked before the question, so nobody confirms a deletion of nothing.
// VersionOperation then asks for a comment, and cancelling that also leaves the document in place.
void TfrmSFSManager::DeleteExecute()
{
    if (!FocusedFile())
        return;
    if (!PrfStd().ConfirmText(QStringLiteral("Biztos, hogy törölni akarja?"), QString(), false, 1))
        return;
    VersionOperation(&TllSFS::DeleteEntry);
}

void TfrmSFSManager::SaveToFileExecute()
{
    const TllSFSFile* focused = FocusedFile();
    if (!focused)
        return;
    const TllSFSFile file = *focused;
    QFileDialog dialog(this, QStringLiteral("Mentés fájlba"));
    PrepareManagerFileDialog(dialog, "SaveToFileDialog");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.selectFile(file.Name);
    if (ShowModalScripted(&dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // The date makes this the focused version, not simply the latest. The store is only read, so
    // the tree needs no rebuild.
    Store()->ExtractToFile(dialog.selectedFiles().constFirst(), file.Folder, file.Name, file.Date);
    vstFiles->setFocus();
}

// The image view does the printing, so nothing happens before it exists or while it is hidden.
void TfrmSFSManager::PrintExecute()
{
    if (imageView_ && imageView_->isVisible())
        imageView_->Print();
}

void TfrmSFSManager::RunExecute()
{
    const TllSFSFile* focused = FocusedFile();
    if (!focused)
        return;
    const TllSFSFile file = *focused;
    // Only the name's file part: a stored name never reaches outside the folder.
    const QString name = SFSFilePart(file.Name);
    // An empty name, "." and ".." would stand for a folder instead of a file in it, so they are
    // refused before a path is built.
    if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral(".."))
        throw EllSingleFileSystem(SFSNotAllowedText());
    const QString path = QDir(OpenedDocumentsFolder()).filePath(name);
    Store()->ExtractToFile(path, file.Folder, file.Name, file.Date);
    // Waits until whatever wrote the file lets it go.
    OpenWithRetry(path, TSFSOpenMode::ReadDenyWrite).reset();
    // The handle from OpenWithRetry has been released by reset() by now, so the window itself does
    // not stand in the way of the program that opens the document.
    PrfStd().OpenDocument(path);
}

// Finds the largest number already used after baseName in the current folder, so that scanned
// pages can be numbered on. Only direct children of the folder count, not the earlier versions
// under a document. The result is 0 if no name matches.
int TfrmSFSManager::HighestPageNumber(const QString& baseName) const
{
    QTreeWidgetItem* node = vstFiles->currentItem();
    if (node && ManagerNode(node)->IsFile()) {
        // An earlier version stands under its document, which stands in the folder.
        while (node && ManagerNode(node)->IsFile())
            node = node->parent();
    }
    // With nothing focused the search runs in the first top-level node; an empty tree leaves node
    // null, and the loop then does not start.
    if (!node)
        node = vstFiles->topLevelItem(0);
    int highest = 0;
    for (int i = 0; node && i < node->childCount(); ++i) {
        const TSFSManagerNode* child = ManagerNode(node->child(i));
        if (!child->IsFile())
            continue;
        const QString base = DocumentBaseName(child->File.Name);
        // Splits off the trailing digits: "lap07" gives "lap" and 7, and with "lap12" beside it
        // the result is 12. A name without digits gives an empty number, which toInt reads as 0.
        qsizetype digits = base.size();
        while (digits > 0 && base.at(digits - 1).isDigit())
            --digits;
        if (base.left(digits) == baseName)
            highest = std::max(highest, base.mid(digits).toInt());
    }
    return highest;
}

// Pads the number to at least two digits: with the base name "lap", 7 gives "lap07.jpg" and 123
// gives "lap123.jpg". HighestPageNumber reads such names back, so the number must stay at the end
// of the base name.
QString TfrmSFSManager::ScanPageName(int pageNumber) const
{
    return QStringLiteral("%1%2.jpg").arg(ScanBaseName).arg(pageNumber, 2, 10, QLatin1Char('0'));
}

// Reduces a text to lower-case ASCII letters, digits and underscores for use in a file name: "Új
// Bor 2024" becomes "uj_bor_2024". Other characters are dropped, path separators and hyphens among
// them, so "a-b" becomes "ab" and a text of signs alone becomes empty.
QString StoreNameFromText(const QString& text)
{
    QString result;
    for (const QChar c : QLocale().toLower(text)) {
        if ((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z'))
            result += c;
        else if (c == u' ' || c == u'_')
            result += u'_';
        else if (c == u'á')
            result += u'a';
        else if (c == u'é')
            result += u'e';
        else if (c == u'í')
            result += u'i';
        else if (c == u'ó' || c == u'ö' || c == u'ő')
            result += u'o';
        else if (c == u'ú' || c == u'ü' || c == u'ű')
            result += u'u';
    }
    return result;
}

// Returns the first numbered path from start on that does not exist yet. For folder "C:/docs",
// name "Új Bor" and start 1 that is "C:/docs/uj_bor-1.ddm", or "-2" at the end if the first is
// taken. Gaps are filled: with 1 and 3 present it returns 2. The file is not created, so two calls
// in a row give the same path until the caller makes it.
QString NewStoreFileName(const QString& folder, const QString& name, int start)
{
    QString base = folder.trimmed();
    if (!base.endsWith(u'/') && !base.endsWith(u'\\'))
        base += u'/';
    base += StoreNameFromText(name.trimmed());
    for (int n = start;; ++n) {
        const QString path = QStringLiteral("%1-%2.ddm").arg(base).arg(n);
        if (!QFileInfo::exists(path))
            return path;
    }
}
