/*
 * Drives the list generator window: a tree holds one node per open list definition, next to the
 * pages that edit the current one. The definition lives in its node while the newest edits live in
 * the widgets; StoreNode copies the widgets into a node and ShowNode fills the widgets from one.
 * Code that reads or restructures the current definition therefore calls StoreNode first, and
 * calls ShowNode again after changing its columns. Commands from actions and links pass through
 * Run, which reports errors and refreshes the enabled state of the actions. Process hands the
 * current definition to a thread together with a new list sheet.
 */
#include "tools/kova/lists/TfrmListGen.h"

#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/helpers/ControlHelpers.h"
#include "base/helpers/ShowModalScripted.h"
#include "tools/kova/common/KovaListSheet.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/controls/TfrmKovaThread.h"
#include "tools/kova/data/EKovaException.h"
#include "tools/kova/data/KovaConstants.h"
#include "tools/kova/data/KovaTexts.h"
#include "tools/kova/helpers/KovaDialogs.h"
#include "tools/kova/helpers/KovaRegistry.h"
#include "tools/kova/helpers/TfrmWorking.h"
#include "tools/kova/lists/KovaListThreads.h"
#include "tools/kova/lists/TfrmFilters.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kova::lists {

namespace {

const QString FileFilter = QStringLiteral("KOVA Listaállomány (*.kvl);;Minden állomány (*)");
// Up to ten paths are remembered, but the options page shows links for just the first four of
// them.
constexpr int MostRecent = 10;
constexpr int RecentLinks = 4;

// The tree node of a list definition.
class TListItem : public QTreeWidgetItem {
public:
    // The caption is taken from the member List, because the parameter has already been moved from
    // when the body runs.
    explicit TListItem(TListNodeData list) : List(std::move(list)) { setText(0, List.Name); }
    TListNodeData List;
};

// Writes to text only when the dialog is accepted, so after a cancel the caller still holds the
// value it passed in.
bool InputText(QWidget* owner, const QString& caption, const QString& prompt, QString& text)
{
    QInputDialog dialog(owner);
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setTextValue(text);
    NameInputDialog(&dialog);
    if (ShowModalScripted(&dialog) != QDialog::Accepted)
        return false;
    text = dialog.textValue();
    return true;
}

// A value that was never written reads as 1, so both option boxes start out checked on a first
// run; a stored 0 is what turns one off.
bool ReadFlag(const QString& name)
{
    return helpers::KovaRegistry().ReadInteger(name).value_or(1) != 0;
}

// Reads back what the destructor wrote with join: one path a line. Empty pieces are dropped, so a
// missing or empty value gives an empty list and not a list with one empty path.
QStringList ReadLines(const QString& name)
{
    return helpers::KovaRegistry().ReadString(name).value_or(QString()).split(u'\n', Qt::SkipEmptyParts);
}

}  // namespace

TfrmListGen::TfrmListGen(common::TKovaCom& com, QWidget* owner)
    : QMainWindow(owner, Qt::Window), com_(com), progress_(new kova::TfrmKovaThread(this))
{
    helpers::TKovaWorking working(QStringLiteral("Adatok inicializálása..."));
    setObjectName(QStringLiteral("frmListGen"));
    setWindowTitle(QStringLiteral("Listakészítő"));
    progress_->SetStepMode(true);
    auto* splitter = new QSplitter(this);
    Tree = new QTreeWidget(splitter);
    Tree->setObjectName(QStringLiteral("Tree"));
    Tree->setHeaderHidden(true);
    Root = new QTreeWidgetItem(Tree, {QStringLiteral("Listák")});
    Pages = new QTabWidget(splitter);
    Pages->setObjectName(QStringLiteral("PageControl"));
    splitter->setStretchFactor(1, 1);
    setCentralWidget(splitter);
    for (int i = 0; i < 3; ++i) {
        Status[i] = new QLabel(this);
        Status[i]->setObjectName(QStringLiteral("Status%1").arg(i));
        // The third label takes the stretch, as it shows the file path and needs whatever width
        // the list kind and the modified mark leave.
        statusBar()->addWidget(Status[i], i == 2 ? 1 : 0);
    }
    // The pages come first because the check boxes and editors used below are created there. The
    // actions must exist before the first selection change, since its handler ends in
    // UpdateActions, which looks them up by name and uses them at once.
    BuildPages();
    BuildActions();
    // Loaded before Root is shown, because ShowRootPage builds its links from recent_.
    recent_ = ReadLines(QStringLiteral("ReopenList"));
    cbSaveDesktop->setChecked(ReadFlag(QStringLiteral("SaveDesktop")));
    cbFixWidths->setChecked(ReadFlag(QStringLiteral("FixWidths")));
    // Leaving a node stores its edits before the widgets are filled for the next one. In the other
    // order the values of the new node would be written into the old one.
    connect(Tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current, QTreeWidgetItem* previous) {
        StoreNode(previous);
        ShowNode(current);
        UpdateActions();
    });
    Tree->setCurrentItem(Root);
    ShowNode(Root);
    resize(760, 480);
    helpers::LoadKovaPlacement(this);
    if (cbSaveDesktop->isChecked()) {
        // Each path is opened in its own Run, so a file that cannot be read raises its message and
        // the remaining ones are still opened. Files that are gone are passed over silently. Every
        // opened list also moves to the front of the recent paths.
        for (const QString& path : ReadLines(QStringLiteral("ListDesktop")))
            if (QFileInfo::exists(path))
                Run([&] { OpenList(path); });
        // Opening a list makes it current, so the selection is put back; this also rebuilds the
        // recent links with the order the restore has produced.
        Tree->setCurrentItem(Root);
    }
    UpdateActions();
}

TfrmListGen::~TfrmListGen()
{
    // An exception leaving a destructor would end the program, so a failed write to the registry
    // is reported here instead.
    try {
        StoreNode(Tree->currentItem());
        QStringList desktop;
        for (int i = 0; i < Root->childCount(); ++i) {
            const TListNodeData* list = ListOf(Root->child(i));
            // A list that was never saved, or whose file has gone, has nothing to be reopened from
            // and is left out of the desktop.
            if (!list->FileName.isEmpty() && QFileInfo::exists(list->FileName))
                desktop << list->FileName;
        }
        helpers::TKovaRegistry& registry = helpers::KovaRegistry();
        registry.WriteString(QStringLiteral("ReopenList"), recent_.join(u'\n'));
        // Written whether or not the option is checked; the SaveDesktop flag is consulted at the
        // next start, when the lists would be restored.
        registry.WriteString(QStringLiteral("ListDesktop"), desktop.join(u'\n'));
        registry.WriteInteger(QStringLiteral("SaveDesktop"), cbSaveDesktop->isChecked() ? 1 : 0);
        registry.WriteInteger(QStringLiteral("FixWidths"), cbFixWidths->isChecked() ? 1 : 0);
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
    }
    helpers::SaveKovaPlacementOnDestroy(this);
}

// Closing, also through the aExit action, hides the window and leaves the open lists in the tree.
// The settings are written by the destructor, not here.
void TfrmListGen::closeEvent(QCloseEvent* event)
{
    // Kept for the next request.
    hide();
    event->ignore();
}

// Runs a command to its end before returning, which is why callers may pass lambdas that capture
// local variables by reference. Exceptions of type Exception stop here; other types travel on to
// the caller.
void TfrmListGen::Run(const std::function<void()>& command)
{
    try {
        command();
    } catch (const Exception& error) {
        // The working notice is taken down first so that it does not stay up beside the message.
        helpers::HideWorking();
        PrfStd().Alert(error.Message());
    }
    // Reached after a failure as well, since a command may have changed the tree or the selection
    // before it threw.
    UpdateActions();
}

QAction* TfrmListGen::NewAction(const char* name, const QString& caption, const std::function<void()>& run,
                                const QKeySequence& key)
{
    auto* action = new QAction(caption, this);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(key);
    // The command is captured by value because the connection outlives this call.
    connect(action, &QAction::triggered, this, [this, run] { Run(run); });
    // Adding the action to the window itself keeps its shortcut working without depending on a
    // menu or toolbar that holds it.
    addAction(action);
    // The object name is the key by which Action finds it again, so names have to be unique; a
    // second action with the same name would replace the first in the map.
    actions_[action->objectName()] = action;
    return action;
}

QAction* TfrmListGen::Action(const QString& name) const
{
    const auto found = actions_.find(name);
    return found == actions_.end() ? nullptr : found->second;
}

void TfrmListGen::BuildPages()
{
    tsOptions = new QWidget(Pages);
    tsOptions->setObjectName(QStringLiteral("tsOptions"));
    auto* options = new QVBoxLayout(tsOptions);
    auto* box = new QGroupBox(QStringLiteral("Új lista"), tsOptions);
    auto* links = new QVBoxLayout(box);
    // The position in this array is the kind number given to NewList. The arrays in BuildActions
    // follow the same order, so a change here has to be made there too.
    const char* kinds[] = {"Projekt lista", "Terület lista", "Esemény lista", "Eseménytípus lista",
                           "Területtípus lista", "Felhasználó lista"};
    for (int kind = 0; kind < 6; ++kind) {
        auto* link = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>").arg(kind).arg(QString::fromUtf8(kinds[kind])),
                                box);
        link->setObjectName(QStringLiteral("lnkNew%1").arg(kind));
        connect(link, &QLabel::linkActivated, this, [this, kind] { Run([=, this] { NewList(kind); }); });
        links->addWidget(link);
    }
    auto* recentBox = new QGroupBox(QStringLiteral("Legutóbbi listák"), tsOptions);
    recentLinks_ = new QVBoxLayout(recentBox);
    cbSaveDesktop = new QCheckBox(QStringLiteral("Betöltött listák mentése és visszaállítása"), tsOptions);
    cbSaveDesktop->setObjectName(QStringLiteral("cbSaveDesktop"));
    cbFixWidths = new QCheckBox(QStringLiteral("Fix szélességű oszlopok"), tsOptions);
    cbFixWidths->setObjectName(QStringLiteral("cbFixWidths"));
    options->addWidget(box);
    options->addWidget(recentBox);
    options->addWidget(cbSaveDesktop);
    options->addWidget(cbFixWidths);
    options->addStretch();
    Pages->addTab(tsOptions, QStringLiteral("&Listák"));

    tsProjectGeneral = new QWidget(Pages);
    tsProjectGeneral->setObjectName(QStringLiteral("tsProjectGeneral"));
    auto* general = new QFormLayout(tsProjectGeneral);
    edListName = new QLineEdit(tsProjectGeneral);
    edListName->setObjectName(QStringLiteral("edListName"));
    lvFields = new QTreeWidget(tsProjectGeneral);
    lvFields->setObjectName(QStringLiteral("lvFields"));
    lvFields->setHeaderLabels({QStringLiteral("Mezőnév"), QStringLiteral("Szélesség")});
    lvFields->setRootIsDecorated(false);
    cbGroup = new QComboBox(tsProjectGeneral);
    cbGroup->setObjectName(QStringLiteral("cbGroup"));
    cbSort = new QComboBox(tsProjectGeneral);
    cbSort->setObjectName(QStringLiteral("cbSort"));
    general->addRow(QStringLiteral("&Név:"), edListName);
    general->addRow(QStringLiteral("&Mezők:"), lvFields);
    general->addRow(QStringLiteral("&Csoportosítás:"), cbGroup);
    general->addRow(QStringLiteral("S&orrend:"), cbSort);
    Pages->addTab(tsProjectGeneral, QStringLiteral("Á&ltalános"));

    // The order of the captions is the order of the stored filters: the editor at position i is
    // loaded from and stored to Filters[i]. FilterPage also picks the dialog by this position, so
    // inserting a caption shifts both.
    tsProjectFilter = FilterPage("tsProjectFilter",
                                 {QStringLiteral("Státusz:"), QStringLiteral("Név:"), QStringLiteral("Kontakt:"),
                                  QStringLiteral("Partnerkód:"), QStringLiteral("Partnernév:"),
                                  QStringLiteral("Időráfordítás:"), QStringLiteral("Aktív események száma:"),
                                  QStringLiteral("Megoldott események száma:"),
                                  QStringLiteral("Lezárt események száma:")},
                                 ProjectFilters);
    tsAreaFilter = FilterPage("tsAreaFilter",
                              {QStringLiteral("Státusz:"), QStringLiteral("Név:"), QStringLiteral("Kontakt:"),
                               QStringLiteral("Partnerkód:"), QStringLiteral("Partnernév:"),
                               QStringLiteral("Időráfordítás:"), QStringLiteral("Aktív események száma:"),
                               QStringLiteral("Megoldott események száma:"), QStringLiteral("Lezárt események száma:"),
                               QStringLiteral("Projekt:"), QStringLiteral("Típus:"), QStringLiteral("Határidő:")},
                              AreaFilters);

    connect(edListName, &QLineEdit::textChanged, this, &TfrmListGen::MarkModified);
    connect(cbGroup, &QComboBox::currentIndexChanged, this, &TfrmListGen::MarkModified);
    connect(cbSort, &QComboBox::currentIndexChanged, this, &TfrmListGen::MarkModified);
    // Fires for a changed check mark as well as for a changed width text, so both mark the list as
    // modified.
    connect(lvFields, &QTreeWidget::itemChanged, this, &TfrmListGen::MarkModified);
    connect(lvFields, &QTreeWidget::itemDoubleClicked, this, [this] { Run([this] { ChangeWidth(); }); });
    // Changing the width and deleting a form field depend on the current row, so their enabled
    // state follows it.
    connect(lvFields, &QTreeWidget::currentItemChanged, this, &TfrmListGen::UpdateActions);
}

QWidget* TfrmListGen::FilterPage(const char* name, const QStringList& captions, std::vector<QLineEdit*>& edits)
{
    auto* page = new QWidget(Pages);
    page->setObjectName(QString::fromLatin1(name));
    auto* layout = new QFormLayout(page);
    // Which dialog edits which field: the set fields of statuses, users and
    // area types, the numbers (in hours for the work time), the date.
    const bool area = captions.size() == 12;
    // The area page is recognised by its twelve captions; a page with any other count is handled
    // as the project page. Position 9 shows the difference between positions: it matches no
    // special case and gets the name dialog, while 10 and 11 exist on the area page alone.
    for (int i = 0; i < captions.size(); ++i) {
        auto* edit = new QLineEdit(page);
        edit->setObjectName(QStringLiteral("edFilter%1").arg(i));
        auto* picker = new QToolButton(page);
        picker->setText(QStringLiteral("..."));
        connect(picker, &QToolButton::clicked, this, [this, edit, i, area] {
            // The dialog works on a copy of the text, and the field is set only on OK. Setting a
            // different text fires textChanged, which marks the list as modified without a further
            // call.
            Run([&] {
                QString text = edit->text();
                bool ok = false;
                if (i == 0)
                    ok = EditSetFilter(area ? data::AreaStatusCaptions() : data::ProjectStatusCaptions(), text, false);
                else if (i == 2)
                    ok = EditUserFilter(com_, text, false);
                else if (i == 5 || (i >= 6 && i <= 8))
                    ok = EditIntFilter(text, i == 5);
                else if (area && i == 10)
                    ok = EditAreaTypeFilter(com_, text);
                else if (area && i == 11)
                    ok = EditDateFilter(text);
                else
                    ok = EditNameFilter(text);
                if (ok)
                    edit->setText(text);
            });
        });
        connect(edit, &QLineEdit::textChanged, this, &TfrmListGen::MarkModified);
        auto* row = new QHBoxLayout;
        row->addWidget(edit);
        row->addWidget(picker);
        layout->addRow(captions.at(i), row);
        edits.push_back(edit);
    }
    Pages->addTab(page, QStringLiteral("&Szűrők"));
    return page;
}

void TfrmListGen::BuildActions()
{
    const char* kindNames[] = {"aNewProjectList", "aNewAreaList", "aNewReportList",
                               "aNewReportTypeList", "aNewAreaTypeList", "aNewUserList"};
    const char* kindCaptions[] = {"Új projekt lista", "Új terület lista", "Új esemény lista",
                                  "Új eseménytípus lista", "Új területtípus lista", "Új felhasználó lista"};
    QMenu* newMenu = new QMenu(QStringLiteral("Új lista"), this);
    // Each action gets its kind number from its place in the two arrays above, so names and
    // captions must stay in step.
    for (int kind = 0; kind < 6; ++kind)
        newMenu->addAction(
            NewAction(kindNames[kind], QString::fromUtf8(kindCaptions[kind]), [this, kind] { NewList(kind); }));
    NewAction("aOpen", QStringLiteral("Lista megnyitása..."), [this] {
        const QString path = helpers::PromptOpenFile(QString(), FileFilter);
        if (!path.isEmpty())
            OpenList(path);
    }, QKeySequence(Qt::CTRL | Qt::Key_O));
    NewAction("aSave", QStringLiteral("Lista mentése"), [this] { Save(); }, QKeySequence(Qt::CTRL | Qt::Key_S));
    NewAction("aSaveAs", QStringLiteral("Lista mentése másként..."), [this] { SaveAs(); });
    NewAction("aClose", QStringLiteral("Lezárás"), [this] { CloseList(); }, QKeySequence(Qt::CTRL | Qt::Key_F4));
    NewAction("aCloseAll", QStringLiteral("Mindent lezár"), [this] { CloseAll(); });
    NewAction("aProcess", QStringLiteral("F&eldolgozás"), [this] { Process(); }, QKeySequence(Qt::Key_F10));
    NewAction("aWidth", QStringLiteral("Szélesség módosítása..."), [this] { ChangeWidth(); });
    NewAction("aAddFormField", QStringLiteral("Űrlapmező hozzáadása..."), [this] { AddFormFields(); });
    NewAction("aDeleteFormField", QStringLiteral("Űrlapmező törlése"), [this] { DeleteFormField(); });
    NewAction("aSelectAll", QStringLiteral("Mindent kiválaszt"), [this] { SetAllColumns(true); });
    NewAction("aSelectNone", QStringLiteral("Kiválasztás törlés"), [this] { SetAllColumns(false); });
    NewAction("aExit", QStringLiteral("&Kilépés"), [this] { close(); }, QKeySequence(Qt::Key_Escape));

    // Looks actions up by the names given above, so every NewAction call has to come before the
    // menus and toolbar are filled.
    const auto a = [this](const char* name) { return Action(QString::fromLatin1(name)); };
    QMenu* file = menuBar()->addMenu(QStringLiteral("File"));
    file->addMenu(newMenu);
    file->addActions({a("aOpen"), a("aSave"), a("aSaveAs"), a("aClose"), a("aCloseAll")});
    file->addSeparator();
    file->addAction(a("aExit"));
    QMenu* fields = menuBar()->addMenu(QStringLiteral("Mezők"));
    fields->addActions({a("aWidth"), a("aAddFormField"), a("aDeleteFormField"), a("aSelectAll"), a("aSelectNone")});
    QMenu* process = menuBar()->addMenu(QStringLiteral("Feldolgozás"));
    process->addAction(a("aProcess"));
    QToolBar* tools = addToolBar(QStringLiteral("Eszköztár"));
    tools->setObjectName(QStringLiteral("tbMain"));
    tools->addAction(newMenu->menuAction());
    tools->addActions({a("aOpen"), a("aSave"), a("aSaveAs"), a("aProcess"), a("aExit")});
    Tree->setContextMenuPolicy(Qt::CustomContextMenu);
    // The handler runs long after this function has returned, so the lookup lambda and the array
    // of names are captured by value.
    connect(Tree, &QTreeWidget::customContextMenuRequested, this, [this, a, kindNames](const QPoint& point) {
        QMenu menu;
        // The menu is chosen by the current node, not by the node under the mouse position,
        // because its commands act on the current node.
        if (Tree->currentItem() == Root) {
            for (const char* name : kindNames)
                menu.addAction(a(name));
            menu.addAction(a("aOpen"));
        } else {
            menu.addActions({a("aSave"), a("aSaveAs"), a("aClose"), a("aCloseAll"), a("aProcess")});
        }
        menu.exec(Tree->viewport()->mapToGlobal(point));
    });
}

// Returns null for no node and for Root, which is how callers tell that no list is selected. The
// cast relies on AddListNode being the place where nodes are put under Root, each of them a
// TListItem. The pointer refers into the node and is valid until that node is deleted.
TListNodeData* TfrmListGen::ListOf(QTreeWidgetItem* node) const
{
    return node == nullptr || node == Root ? nullptr : &static_cast<TListItem*>(node)->List;
}

TListNodeData* TfrmListGen::SelectedList() const
{
    return ListOf(Tree->currentItem());
}

QTreeWidgetItem* TfrmListGen::AddListNode(TListNodeData list)
{
    auto* item = new TListItem(std::move(list));
    Root->addChild(item);
    Root->setExpanded(true);
    // Selecting the new node runs the selection handler, which stores the list that was being
    // edited and shows the new one; callers need do neither.
    Tree->setCurrentItem(item);
    return item;
}

void TfrmListGen::NewList(int kind)
{
    QString name;
    if (!InputText(this, QStringLiteral("Új lista"), QStringLiteral("Név"), name))
        return;
    NewNamedList(kind, name);
}

// Creates the list without asking for a name. A name that is empty or all blanks creates nothing,
// and surrounding blanks are cut off.
void TfrmListGen::NewNamedList(int kind, const QString& name)
{
    const QString trimmed = name.trimmed();
    if (!trimmed.isEmpty())
        AddListNode(NewListDefinition(kind, trimmed));
}

void TfrmListGen::OpenList(const QString& path)
{
    if (!QFileInfo::exists(path))
        return;
    // The comparison ignores case. Each open list with this path asks its own question, so a file
    // loaded twice asks twice, and a single no abandons the opening. Unsaved lists have an empty
    // FileName and cannot match.
    for (int i = 0; i < Root->childCount(); ++i)
        if (ListOf(Root->child(i))->FileName.compare(path, Qt::CaseInsensitive) == 0
            && !helpers::ConfirmYesNo(
                QStringLiteral("%1 állományt már betöltötte. Kívánja újra megnyitni?").arg(path)))
            return;
    TListNodeData list;
    {
        helpers::TKovaWorking working(QStringLiteral("Állomány megnyitása..."));
        list = ReadListFile(path);
    }
    // If reading throws, neither this line nor the next is reached: no node appears and the path
    // does not enter the recent list.
    AddListNode(std::move(list));
    AddRecentFile(path);
}

void TfrmListGen::SaveList(QTreeWidgetItem* node, const QString& path)
{
    TListNodeData* list = ListOf(node);
    if (list == nullptr)
        return;
    {
        helpers::TKovaWorking working(QStringLiteral("Mentés..."));
        SaveListFile(*list, path);
    }
    // The path is taken over and the modified mark cleared after the write has returned. If it
    // throws, the list keeps its old path and still counts as modified.
    list->FileName = path;
    list->Modified = false;
    AddRecentFile(path);
    ShowStatus();
}

void TfrmListGen::Save()
{
    StoreNode(Tree->currentItem());
    const TListNodeData* list = SelectedList();
    if (list == nullptr)
        return;
    // A list that has no file yet, or whose file has since disappeared, goes through the file
    // prompt instead of being written to the old path.
    if (!list->FileName.isEmpty() && QFileInfo::exists(list->FileName))
        SaveList(Tree->currentItem(), list->FileName);
    else
        SaveAs();
}

void TfrmListGen::SaveAs()
{
    StoreNode(Tree->currentItem());
    const TListNodeData* list = SelectedList();
    if (list == nullptr)
        return;
    QString path = helpers::PromptSaveFile(list->FileName.isEmpty() ? list->Name : list->FileName, FileFilter);
    if (path.isEmpty())
        return;
    // The extension is added only to a name without one: "lista" becomes "lista.kvl", while
    // "lista.txt" is kept as typed.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".kvl");
    SaveList(Tree->currentItem(), path);
}

void TfrmListGen::CloseList()
{
    StoreNode(Tree->currentItem());
    const TListNodeData* list = SelectedList();
    if (list == nullptr)
        return;
    // Only a modified list asks before closing. StoreNode has just copied the edited name to the
    // node, so the question shows the current one.
    if (list->Modified
        && !helpers::ConfirmYesNo(QStringLiteral("Biztosan be akarja zárni a kijelölt listát? (%1)")
                                      .arg(Tree->currentItem()->text(0))))
        return;
    QTreeWidgetItem* node = Tree->currentItem();
    // The selection moves to Root before the node is deleted, so that the selection handler still
    // receives a living node as the previous one when it stores the edits.
    Tree->setCurrentItem(Root);
    delete node;
}

void TfrmListGen::CloseAll()
{
    // Asks once for all lists, whether or not any of them is modified.
    if (Root->childCount() == 0
        || !helpers::ConfirmYesNo(QStringLiteral("Biztosan be akarja zárni a megnyitott listákat?")))
        return;
    Tree->setCurrentItem(Root);
    // takeChildren hands the nodes over to the caller, so they have to be deleted here. Root is
    // already selected, so no current node is among them.
    qDeleteAll(Root->takeChildren());
}

void TfrmListGen::AddRecentFile(const QString& path)
{
    // An earlier entry is removed first, so reopening a file moves it to the front and does not
    // list it twice. With ten other paths stored, a new one makes eleven and the oldest is
    // dropped.
    recent_.removeAll(path);
    recent_.prepend(path);
    while (recent_.size() > MostRecent)
        recent_.removeLast();
}

// Copies the widgets into the given node, so it may only be called while they show that node. It
// does nothing for Root, and nothing during ShowNode, when the widgets are half filled.
void TfrmListGen::StoreNode(QTreeWidgetItem* node)
{
    TListNodeData* list = ListOf(node);
    if (list == nullptr || loading_)
        return;
    list->Name = edListName->text();
    node->setText(0, list->Name);
    // Index 0 is the "(Nincs)" entry, so a combo box with no selection, which reports -1, is
    // stored as no grouping. The sort index has no such entry and is stored as it is.
    list->GroupIndex = std::max(0, cbGroup->currentIndex());
    list->SortIndex = cbSort->currentIndex();
    for (int i = 0; i < lvFields->topLevelItemCount() && i < list->Captions.size(); ++i) {
        const QTreeWidgetItem* row = lvFields->topLevelItem(i);
        list->Captions[i] = row->text(0);
        list->Visible[size_t(i)] = row->checkState(0) == Qt::Checked;
        list->Widths[size_t(i)] = data::ValOrZero(row->text(1));
    }
    // Lists other than area lists share the nine project editors. The loop stops at the shorter of
    // the two sides, so a definition with fewer or more filters than editors is never indexed past
    // its end.
    const std::vector<QLineEdit*>& edits = list->Kind == AreaList ? AreaFilters : ProjectFilters;
    for (int i = 0; i < list->Filters.size() && i < int(edits.size()); ++i)
        list->Filters[i] = edits[size_t(i)]->text();
}

void TfrmListGen::ShowRootPage()
{
    Pages->setTabVisible(Pages->indexOf(tsOptions), true);
    for (QWidget* page : {tsProjectGeneral, tsProjectFilter, tsAreaFilter})
        Pages->setTabVisible(Pages->indexOf(page), false);
    Pages->setCurrentWidget(tsOptions);
    // takeAt gives up both the layout item and its widget, so each has to be deleted. The links
    // are rebuilt only when Root is shown; opening a list from a link shows that list, so the
    // clicked label is not deleted during its own signal.
    while (QLayoutItem* item = recentLinks_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (int i = 0; i < recent_.size() && i < RecentLinks; ++i) {
        // A copy for the handler below, because opening a file reorders recent_ and an index would
        // then point to another path.
        const QString path = recent_.at(i);
        auto* link = new QLabel(QStringLiteral("<a href=\"open\">%1</a>").arg(QFileInfo(path).fileName().toHtmlEscaped()));
        link->setObjectName(QStringLiteral("lnkRecent%1").arg(i));
        link->setToolTip(path);
        connect(link, &QLabel::linkActivated, this, [this, path] {
            Run([&] {
                // OpenList returns silently when a file is missing, so the link checks first and
                // throws to give its click a visible answer.
                if (!QFileInfo::exists(path))
                    throw data::EKovaException(QStringLiteral("%1 file not found").arg(path));
                OpenList(path);
            });
        });
        recentLinks_->addWidget(link);
    }
    auto* more = new QLabel(QStringLiteral("<a href=\"more\">További listák...</a>"));
    more->setObjectName(QStringLiteral("lnkMore"));
    connect(more, &QLabel::linkActivated, this, [this] { Action(QStringLiteral("aOpen"))->trigger(); });
    recentLinks_->addWidget(more);
    for (QLabel* status : Status)
        status->clear();
}

void TfrmListGen::ShowNode(QTreeWidgetItem* node)
{
    setUpdatesEnabled(false);
    // Filling the editors fires the same signals as typing. While this flag is set MarkModified
    // ignores them, so merely showing a list does not mark it as modified.
    loading_ = true;
    const TListNodeData* list = ListOf(node);
    if (list == nullptr) {
        ShowRootPage();
    } else {
        Pages->setTabVisible(Pages->indexOf(tsOptions), false);
        Pages->setTabVisible(Pages->indexOf(tsProjectGeneral), true);
        Pages->setCurrentWidget(tsProjectGeneral);
        edListName->setText(list->Name);
        lvFields->clear();
        // Captions, Visible and Widths are parallel: the same index means the same column, and
        // also the row here. Code that adds or removes a column has to change all of them
        // together.
        for (int i = 0; i < list->Captions.size(); ++i) {
            auto* row = new QTreeWidgetItem(lvFields, {list->Captions.at(i), QString::number(list->Widths[size_t(i)])});
            row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
            row->setCheckState(0, list->Visible[size_t(i)] ? Qt::Checked : Qt::Unchecked);
        }
        const QStringList columns = KindColumns(list->Kind);
        cbGroup->clear();
        // This extra entry shifts the grouping by one: GroupIndex 0 means none and 1 means the
        // first of GroupChoices. SortIndex has no shift, so 0 is already the first of SortChoices.
        cbGroup->addItem(QStringLiteral("(Nincs)"));
        for (int column : GroupChoices(list->Kind))
            cbGroup->addItem(columns.value(column));
        cbSort->clear();
        for (int column : SortChoices(list->Kind))
            cbSort->addItem(columns.value(column));
        cbGroup->setCurrentIndex(list->GroupIndex);
        cbSort->setCurrentIndex(list->SortIndex);
        const std::vector<QLineEdit*>& edits = list->Kind == AreaList ? AreaFilters : ProjectFilters;
        for (int i = 0; i < list->Filters.size() && i < int(edits.size()); ++i)
            edits[size_t(i)]->setText(list->Filters.at(i));
        ShowStatus();
    }
    loading_ = false;
    setUpdatesEnabled(true);
}

void TfrmListGen::ShowStatus()
{
    const TListNodeData* list = SelectedList();
    if (list == nullptr)
        return;
    Status[0]->setText(data::ListKindCaptions().value(list->Kind));
    Status[1]->setText(list->Modified ? QStringLiteral("Módosítva") : QString());
    Status[2]->setText(list->FileName);
}

// Sets just the flag and the status text; the edited values stay in the widgets until the next
// StoreNode.
void TfrmListGen::MarkModified()
{
    if (loading_)
        return;
    if (TListNodeData* list = SelectedList()) {
        list->Modified = true;
        ShowStatus();
    }
}

// Returns the sheet, or null when no list is selected or no sheet could be created. A list with no
// visible column is refused with an exception before anything is created.
common::TKovaListSheet* TfrmListGen::Process()
{
    StoreNode(Tree->currentItem());
    const TListNodeData* list = SelectedList();
    if (list == nullptr)
        return nullptr;
    if (std::find(list->Visible.begin(), list->Visible.end(), true) == list->Visible.end())
        throw data::EKovaException(QStringLiteral("Legalább egy mezőt ki kell választania"));
    TListThread* thread = NewListThread(list->Kind, progress_);
    thread->Captions = list->Captions;
    thread->Widths = list->Widths;
    for (bool visible : list->Visible)
        thread->Visible.push_back(visible ? 1 : 0);
    thread->Title = list->Name;
    thread->GroupIndex = list->GroupIndex;
    thread->SortIndex = list->SortIndex;
    // The thread receives plain pointers into com_, which therefore has to outlive the run.
    thread->KovaDM = &com_.DM();
    thread->Caches = &com_.Caches();
    thread->FixWidths = cbFixWidths->isChecked();
    common::TKovaListSheet* book = com_.Windows.NewListSheet ? com_.Windows.NewListSheet(this, list->Name) : nullptr;
    if (book == nullptr) {
        // The thread has not been passed to progress_ yet, so it is still owned here and would
        // leak without this.
        delete thread;
        return nullptr;
    }
    book->Window()->setWindowTitle(list->Name);
    thread->Book = book;
    progress_->Execute(thread);
    book->Window()->show();
    return book;
}

void TfrmListGen::ChangeWidth()
{
    QTreeWidgetItem* row = lvFields->currentItem();
    // ShowRootPage does not clear lvFields, so a row of the last list can still be current while
    // Root is selected; the row alone does not prove that there is a list to change.
    if (row == nullptr || SelectedList() == nullptr)
        return;
    QString text = row->text(1);
    // The left side fills text before the right side tests it. A cancel or a text that is not an
    // integer leaves the old width in place.
    if (!InputText(this, QStringLiteral("Szélesség"), QStringLiteral("Új érték"), text) || !data::IsIntegerText(text))
        return;
    row->setText(1, text);
    MarkModified();
}

void TfrmListGen::AddFormFields()
{
    StoreNode(Tree->currentItem());
    TListNodeData* list = SelectedList();
    if (list == nullptr || list->Kind != ReportList)
        return;
    TStringObjects chosen;
    for (int i = TReportThread::FixedColumns; i < list->Captions.size(); ++i)
        chosen.append({list->Captions.at(i), list->FieldIDs.size() > size_t(i) ? list->FieldIDs[size_t(i)] : -1});
    SortUnique(chosen);
    if (!SelectFormFields(com_, chosen))
        return;
    SortUnique(chosen);
    {
        helpers::TKovaWorking working{QString()};
        const int fixed = TReportThread::FixedColumns;
        // The form fields are not merged but rebuilt: all four arrays are cut back to the fixed
        // columns and the chosen fields appended. A field that was kept is thus visible again with
        // width 80, even if it had been hidden or resized.
        list->Captions = list->Captions.mid(0, fixed);
        list->Visible.resize(size_t(fixed));
        list->Widths.resize(size_t(fixed));
        // Unlike the others this array may be too short, so the resize can also grow it. The -1
        // padding keeps each ID appended below at the index of its caption.
        list->FieldIDs.resize(size_t(fixed), -1);
        for (const TStringObject& field : chosen) {
            list->Captions << field.Text;
            list->Visible.push_back(true);
            list->Widths.push_back(80);
            list->FieldIDs.push_back(field.Object.toInt());
        }
        list->Modified = true;
    }
    // The rows still show the old columns; without reloading them the next StoreNode would write
    // those captions back over the new ones.
    ShowNode(Tree->currentItem());
}

void TfrmListGen::DeleteFormField()
{
    StoreNode(Tree->currentItem());
    TListNodeData* list = SelectedList();
    // No current row gives -1, which is below the number of fixed columns, so the check that
    // protects the fixed columns covers this case too.
    const int row = lvFields->currentItem() ? lvFields->indexOfTopLevelItem(lvFields->currentItem()) : -1;
    if (list == nullptr || list->Kind != ReportList || row < TReportThread::FixedColumns)
        return;
    list->Captions.removeAt(row);
    list->Visible.erase(list->Visible.begin() + row);
    list->Widths.erase(list->Widths.begin() + row);
    // The ID array may end before this row, in which case there is nothing to erase from it.
    if (size_t(row) < list->FieldIDs.size())
        list->FieldIDs.erase(list->FieldIDs.begin() + row);
    list->Modified = true;
    ShowNode(Tree->currentItem());
}

void TfrmListGen::SetAllColumns(bool checked)
{
    for (int i = 0; i < lvFields->topLevelItemCount(); ++i)
        lvFields->topLevelItem(i)->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    MarkModified();
}

void TfrmListGen::UpdateActions()
{
    const TListNodeData* list = SelectedList();
    const bool isList = list != nullptr;
    // Action returns null for an unknown name and the result is used unchecked, so each name here
    // must match one registered in BuildActions.
    for (const char* name : {"aSave", "aSaveAs", "aClose", "aProcess"})
        Action(QString::fromLatin1(name))->setEnabled(isList);
    // Depends on the number of open lists and not on the selection, so it stays available while
    // Root is current.
    Action(QStringLiteral("aCloseAll"))->setEnabled(Root->childCount() > 0);
    Action(QStringLiteral("aWidth"))->setEnabled(isList && lvFields->currentItem() != nullptr);
    Action(QStringLiteral("aAddFormField"))->setEnabled(isList && list->Kind == ReportList);
    const int row = lvFields->currentItem() ? lvFields->indexOfTopLevelItem(lvFields->currentItem()) : -1;
    Action(QStringLiteral("aDeleteFormField"))
        ->setEnabled(isList && list->Kind == ReportList && row >= TReportThread::FixedColumns);
}

}  // namespace kova::lists
