/*
 * The main window for running designed lists: it opens a list with a template, lets the user set
 * cell parameters and starts the evaluation. The engine works on the window's own data module and
 * workbook, and the sheet view shows that same workbook, so an opened list appears without being
 * copied. Commands from menus and buttons mostly pass through Guarded, which turns exceptions into
 * alerts. The flag templateChanged_ guards unsaved parameters: commands that replace the template
 * ask TemplateMayBeLeft first and clear the flag once the new one is in. Start must succeed before
 * the window is used, and only then is its state saved at the end.
 */
#include "app/designedlists/TfrmDesList.h"

#include "app/designedlists/TDesignPickLists.h"
#include "app/designedlists/TDesignRun.h"
#include "app/designedlists/TfrmDesProp.h"
#include "app/designedlists/TfrmOpenList.h"
#include "app/frames/functions/Openers.h"
#include "base/containers/SmallDialogs.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TRst.h"
#include "base/helpers/WindowOps.h"
#include "base/sheetview/TSheetView.h"

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenuBar>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace designedlists {

namespace {

// The state kept with the placement: list view, cell box, button bar.
struct TState {
    // The defaults apply when nothing was stored: sheet view, no cell box, button bar shown.
    uint8_t ListView = 0;
    uint8_t CellBox = 0;
    uint8_t ButtonBar = 1;
};
// The state is saved and loaded as raw bytes with this size, so a new field changes the stored
// form.
static_assert(sizeof(TState) == 3);

} // namespace

TfrmDesList::TfrmDesList(QWidget* owner)
    : QMainWindow(owner, Qt::Window), pickLists_(std::make_unique<TDesignPickLists>(this, dm_))
{
    setObjectName(QStringLiteral("frmDesList"));
    // The engine gets the data module and the workbook before the window is built, since the menus
    // and views call into it.
    engine_.SetDataModule(&dm_);
    engine_.SetBook(&book_);
    engine_.StripLiteralPrefix = true;
    BuildWindow();
    BuildMenus();
    // One open dialog serves the whole life of the window, both for Start and for later openings.
    openList_ = new TfrmOpenList(this, dm_);
    RefreshCaption();
}

TfrmDesList::~TfrmDesList()
{
    // The state is read from the widgets, so it is saved before the views are deleted.
    SaveState();
    // The view goes before the workbook it shows.
    delete views_;
}

// Builds the two views in one stack, the cell box and the button bar, and joins them to the
// commands. Both views report a change of selection to the cell box, so it follows whichever is in
// use.
void TfrmDesList::BuildWindow()
{
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    views_ = new QStackedWidget(central);
    Sheet = new TSheetView(views_);
    Sheet->setObjectName(QStringLiteral("Book"));
    // The view shows the engine's own workbook; a run copies it, so results never land in this
    // sheet.
    Sheet->SetBook(&book_);
    LV = new QTreeWidget(views_);
    LV->setObjectName(QStringLiteral("LV"));
    LV->setHeaderLabels({QStringLiteral("Függvény"), QStringLiteral("Koordináta")});
    LV->setRootIsDecorated(false);
    LV->setSelectionMode(QAbstractItemView::ExtendedSelection);
    views_->addWidget(Sheet);
    views_->addWidget(LV);
    layout->addWidget(views_, 1);

    CellBox = new QGroupBox(QStringLiteral("Cellatulajdonságok egyenkénti változtatása"), central);
    CellBox->setObjectName(QStringLiteral("CellBox"));
    auto* grid = new QGridLayout(CellBox);
    box_.Build(CellBox, grid, 0,
               {QStringLiteral("&Cikk:"), QStringLiteral("&Ügyfél:"), QStringLiteral("&Munkaszám:"),
                QStringLiteral("Fo&könyvi szám:"), QStringLiteral("M&ozgáskód:")},
               QStringLiteral("&Általános:"));
    // One apply button after each field, numbered as the fields' rows.
    for (int n = 0; n < 8; ++n) {
        auto* button = new TXButton(CellBox);
        button->setObjectName(QStringLiteral("BtnApply%1").arg(n));
        button->setText(QStringLiteral("»"));
        button->setToolTip(Tr(QStringLiteral("rsApplyField=Beállítás a kijelölt cellákra")));
        // n is captured by value, so each button keeps its own field number from 0 to 7.
        connect(button, &QAbstractButton::clicked, this, [this, n] { Guarded([this, n] { ApplyField(n); }); });
        ApplyButtons[n] = button;
        grid->addWidget(button, n, 2);
    }
    layout->addWidget(CellBox);

    ButtonBar = new QWidget(central);
    ButtonBar->setObjectName(QStringLiteral("ButtonBar"));
    auto* buttons = new QHBoxLayout(ButtonBar);
    BtnFeldolg = new TBtnFeldolg(ButtonBar);
    BtnPardon = new TBtnPardon(ButtonBar);
    BtnLista = new TBtnLista(ButtonBar);
    buttons->addStretch();
    for (TXButton* button : {BtnFeldolg, BtnPardon, BtnLista})
        buttons->addWidget(button);
    connect(BtnFeldolg, &QAbstractButton::clicked, this, [this] { Guarded([this] { RunCommand(); }); });
    connect(BtnPardon, &QAbstractButton::clicked, this, &QWidget::close);
    connect(BtnLista, &QAbstractButton::clicked, this, [this] { Guarded([this] { PickListCommand(); }); });
    box_.RetypeCodesOnExit(dm_, {BtnPardon, BtnLista});
    layout->addWidget(ButtonBar);
    setCentralWidget(central);

    connect(Sheet, &TSheetView::ActiveCellChanged, this, [this] { RefreshCellBox(); });
    connect(LV, &QTreeWidget::itemSelectionChanged, this, [this] { RefreshCellBox(); });
    // A double click in the list view does the same as the menu's cell properties command.
    connect(LV, &QTreeWidget::itemDoubleClicked, this, [this] { Guarded([this] { CellPropertiesCommand(); }); });
    resize(760, 560);
}

// Builds the menus first and then the context menus, which reuse the same actions. The actions
// needed again, or switched on and off later, are kept in locals or members.
void TfrmDesList::BuildMenus()
{
    // Makes a menu item from a member function and runs it through Guarded. An empty key sequence
    // leaves the item without a shortcut.
    auto add = [this](QMenu* menu, const QString& text, const QKeySequence& key, auto command) {
        QAction* action = menu->addAction(text);
        if (!key.isEmpty())
            action->setShortcut(key);
        connect(action, &QAction::triggered, this, [this, command] { Guarded([this, command] { (this->*command)(); }); });
        return action;
    };
    QMenu* functions = menuBar()->addMenu(QStringLiteral("F&unkciók"));
    add(functions, QStringLiteral("Lista megnyitása..."), QKeySequence(Qt::CTRL | Qt::Key_O),
        &TfrmDesList::OpenListCommand);
    RecentMenu = functions->addMenu(QStringLiteral("Megnyitás új&ra"));
    // The recent lists and the enabled states are worked out each time the menu opens.
    // ActOpenTemplate and ActRunCell are assigned further down, which is in time, as the lambda
    // runs only when the menu is shown.
    connect(functions, &QMenu::aboutToShow, this, [this] {
        engine_.FillRecentMenu(RecentMenu, [this](int32_t listId) {
            // A recent list is opened with template id -1, the value SaveTemplateCommand takes as
            // no stored template.
            Guarded([this, listId] { OpenListAndTemplate(listId, -1); });
        });
        ActOpenTemplate->setEnabled(engine_.ListId != -1);
        int row = 0, col = 0;
        // Row and column are not used here; only the answer whether a function cell is current
        // counts.
        ActRunCell->setEnabled(CurrentFunctionCell(row, col));
    });
    functions->addSeparator();
    QAction* import = functions->addAction(QStringLiteral("Import..."));
    connect(import, &QAction::triggered, this, [this] { Guarded([this] { engine_.ImportLists(); }); });
    QAction* exportLists = functions->addAction(QStringLiteral("Export..."));
    connect(exportLists, &QAction::triggered, this, [this] { Guarded([this] { engine_.ExportLists(); }); });
    functions->addSeparator();
    QAction* newTemplate = add(functions, QStringLiteral("Új sablon"), QKeySequence(Qt::CTRL | Qt::Key_N),
                               &TfrmDesList::NewTemplateCommand);
    ActOpenTemplate = add(functions, QStringLiteral("Sablon megnyitása..."), {}, &TfrmDesList::OpenTemplateCommand);
    QAction* saveTemplate = add(functions, QStringLiteral("Sablon mentése"), QKeySequence(Qt::CTRL | Qt::Key_S),
                                &TfrmDesList::SaveTemplateCommand);
    add(functions, QStringLiteral("Sablon mentése más néven..."), {}, &TfrmDesList::SaveTemplateAsCommand);
    add(functions, QStringLiteral("Sablon törlése..."), {}, &TfrmDesList::DeleteTemplateCommand);
    QAction* assignments = functions->addAction(QStringLiteral("Sablon-összerendelések..."));
    connect(assignments, &QAction::triggered, this, [this] { Guarded([this] { engine_.ShowCellDataSheet(); }); });
    functions->addSeparator();
    ActPickList = add(functions, QStringLiteral("&Lista"), QKeySequence(Qt::Key_F6), &TfrmDesList::PickListCommand);
    add(functions, QStringLiteral("Feldolgozás..."), {}, &TfrmDesList::RunCommand);
    ActRunCell = add(functions, QStringLiteral("Aktuális cella feldolgozása..."), {}, &TfrmDesList::RunCellCommand);
    functions->addSeparator();
    QAction* quit = functions->addAction(QStringLiteral("Kilépés"));
    connect(quit, &QAction::triggered, this, &QWidget::close);

    // Alt+S is the help menu's, which every window gets.
    QMenu* edit = menuBar()->addMenu(QStringLiteral("S&zerkesztés"));
    ActDeleteCellData = add(edit, QStringLiteral("Cellatulajdonságok törlése"), QKeySequence(Qt::CTRL | Qt::Key_Delete),
                            &TfrmDesList::DeleteCellDataCommand);
    QAction* listProperties =
        add(edit, QStringLiteral("Lista tulajdonságai..."), {}, &TfrmDesList::ListPropertiesCommand);
    ActCellProperties = add(edit, QStringLiteral("Cella tulajdonságai..."), QKeySequence(Qt::ALT | Qt::Key_Return),
                            &TfrmDesList::CellPropertiesCommand);

    QMenu* view = menuBar()->addMenu(QStringLiteral("&Nézet"));
    ActListView = view->addAction(QStringLiteral("Listanézet"));
    ActListView->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    ActCellBox = view->addAction(QStringLiteral("Cellatulajdonságok egyenkénti változtatása"));
    ActButtonBar = view->addAction(QStringLiteral("Gombsor"));
    for (QAction* action : {ActListView, ActCellBox, ActButtonBar})
        action->setCheckable(true);
    ActButtonBar->setChecked(true);
    // triggered comes from the user only, not from setChecked. The Set methods can therefore tick
    // their action without being called again.
    connect(ActListView, &QAction::triggered, this, [this](bool on) { SetListView(on); });
    connect(ActCellBox, &QAction::triggered, this, [this](bool on) { SetCellBoxShown(on); });
    connect(ActButtonBar, &QAction::triggered, this, [this](bool on) { SetButtonBarShown(on); });
    QAction* notes = view->addAction(QStringLiteral("Leírások..."));
    connect(notes, &QAction::triggered, this, [this] { engine_.ShowFunctionNotes(); });

    // The context menu of the sheet and the list view.
    for (QWidget* target : {static_cast<QWidget*>(Sheet), static_cast<QWidget*>(LV)}) {
        // Both views hold the same action objects, so ticks and enabled states agree between the
        // menu bar and the two context menus.
        target->setContextMenuPolicy(Qt::ActionsContextMenu);
        // Separators are made anew for each view and owned by it.
        auto separator = [target] {
            auto* line = new QAction(target);
            line->setSeparator(true);
            target->addAction(line);
        };
        target->addActions({newTemplate, ActOpenTemplate, saveTemplate});
        separator();
        target->addActions({ActListView, ActCellBox, ActButtonBar});
        separator();
        target->addAction(ActDeleteCellData);
        separator();
        target->addActions({listProperties, ActCellProperties});
    }
}

// Asks for the list and prepares the window. False means the dialog was cancelled, and the caller
// has to delete the window.
bool TfrmDesList::Start()
{
    if (!openList_->Execute())
        return false;
    OpenListAndTemplate(openList_->SelectedList(), openList_->SelectedTemplate());
    TState state;
    // Set only after a list was chosen, so a window cancelled at the start leaves the stored state
    // alone.
    stateLoaded_ = true;
    // A failed load may have written part of the struct, so the defaults are put back whole.
    if (!LoadFormPlacement(this, &state, sizeof state))
        state = TState{};
    SetCellBoxShown(state.CellBox != 0);
    SetButtonBarShown(state.ButtonBar != 0);
    SetListView(false);
    // "&Pardon" closes by its button only: Esc is the menu's "Kilépés".
    BtnPardon->SetHotKey(0);
    return true;
}

void TfrmDesList::SaveState() const
{
    if (!stateLoaded_)
        return;
    TState state;
    state.ListView = views_->currentWidget() == LV ? 1 : 0;
    // isVisibleTo tells whether the box would show if the window did. isVisible would be false for
    // a window already closed, and the destructor calls this after closing.
    state.CellBox = CellBox->isVisibleTo(this) ? 1 : 0;
    state.ButtonBar = ButtonBar->isVisibleTo(this) ? 1 : 0;
    // SaveFormPlacement takes a non-const window, while this method itself changes nothing in it.
    SaveFormPlacement(const_cast<TfrmDesList*>(this), &state, sizeof state);
}

// Runs a command and shows its exception as an alert, so that none reaches Qt's event loop.
// Exceptions outside the Exception family still pass through.
void TfrmDesList::Guarded(const std::function<void()>& command)
{
    try {
        command();
    } catch (const Exception& error) {
        // A throw skips the command's own cursor reset, so the cursor is put back before the
        // message appears.
        NormalCursor();
        PrfStd().Alert(error.Message());
    }
}

// The list is chosen first; the question about unsaved changes comes in OpenListAndTemplate, so
// cancelling the dialog asks nothing.
void TfrmDesList::OpenListCommand()
{
    if (openList_->Execute())
        OpenListAndTemplate(openList_->SelectedList(), openList_->SelectedTemplate());
}

// Tells whether the current template may be replaced: at once when unchanged, otherwise after
// asking. The answer No leaves the flag set, and the caller clears it once the replacement is in.
bool TfrmDesList::TemplateMayBeLeft()
{
    if (!templateChanged_)
        return true;
    const int answer = PrfStd().MessageBox(
        Tr(QStringLiteral("rsTemplateChanged=A sablon módosult. Kívánja menteni a változásokat?")), mtConfirmation,
        mbYes | mbNo | mbCancel, 0);
    if (answer == mrCancel)
        return false;
    if (answer == mrYes) {
        SaveTemplateCommand();
        // Saving may lead to the name prompt, which the user can cancel. The flag is then still
        // set, and the template has to stay.
        return !templateChanged_;
    }
    return true;
}

// Opens a list and then its template; false means the user kept the present one. The list comes
// first because the order view and the template both belong to it.
bool TfrmDesList::OpenListAndTemplate(int32_t listId, int32_t templateId)
{
    if (!TemplateMayBeLeft())
        return false;
    engine_.OpenList(listId);
    engine_.FillOrderView(LV);
    engine_.OpenTemplate(templateId);
    // Cleared only after both openings succeeded; when one throws, the flag keeps its value.
    templateChanged_ = false;
    RefreshCaption();
    RefreshItemImages();
    // The design is to be looked at and selected in, not edited: moving and deleting are off,
    // locked cells are protected, and an attempt on them brings no error message.
    book_.SetAllowMoveRange(false);
    book_.SetAllowDelete(false);
    book_.SetEnableProtection(true);
    book_.SetShowLockedCellsError(false);
    book_.SetShowSelections(true);
    // Rows and columns count from 1, which leaves row 0 free to mean the whole list in a run.
    book_.SetActiveCell(1, 1);
    RefreshCellBox();
    return true;
}

// Puts the title together from the list and template names. List Stock with template Base gives
// "Jelentés kiértékelő - Stock (Sablon: Base)"; an unnamed list shows "Névtelen", and an empty
// template name leaves out the brackets.
void TfrmDesList::RefreshCaption()
{
    QString caption = Tr(QStringLiteral("rsListaKeszito=Jelentés kiértékelő - %s"))
                          .replace(QStringLiteral("%s"), engine_.ListName.isEmpty()
                                                             ? Tr(QStringLiteral("rsUntitled=Névtelen"))
                                                             : engine_.ListName);
    // The three texts go in with one arg call, so a percent sign and digit inside a name is not
    // taken for a place to fill.
    if (!engine_.TemplateName.isEmpty())
        caption = QStringLiteral("%1 (%2: %3)").arg(caption, Tr(QStringLiteral("rsTemplate=Sablon")),
                                                     engine_.TemplateName);
    setWindowTitle(caption);
}

// Starts an empty template for the open list, after the question about unsaved changes, and
// redraws what depends on it.
void TfrmDesList::NewTemplateCommand()
{
    if (!TemplateMayBeLeft())
        return;
    engine_.NewTemplate();
    templateChanged_ = false;
    RefreshItemImages();
    RefreshCaption();
    RefreshCellBox();
}

void TfrmDesList::OpenTemplateCommand()
{
    // The context menus offer this action too, and its enabled state is refreshed only when the
    // functions menu opens, so the check is repeated here.
    if (engine_.ListId == -1)
        return;
    QStringList names;
    QList<QVariant> ids;
    // Names and ids are filled in step: the position of a name in the list is the position of its
    // id.
    for (const auto& [name, id] : dm_.TemplateNames(engine_.ListId)) {
        names << name;
        ids << id;
    }
    QString caption;
    QVariant chosen;
    if (!SelectFromList(names, ids, caption, chosen,
                        Tr(QStringLiteral("rsSelectTemplate=Válassza ki a betölteni kívánt sablont"))))
        return;
    // Asked after the choice, so giving up the selection costs no question about saving.
    if (!TemplateMayBeLeft())
        return;
    engine_.OpenTemplate(chosen.toInt());
    templateChanged_ = false;
    RefreshCaption();
    RefreshItemImages();
    RefreshCellBox();
}

void TfrmDesList::SaveTemplateCommand()
{
    // A template without a name or with id -1 has never been stored, so it needs a name first.
    if (engine_.TemplateName.isEmpty() || engine_.TemplateId == -1) {
        SaveTemplateAsCommand();
        return;
    }
    engine_.SaveTemplate();
    templateChanged_ = false;
}

// Saves under a name asked for, either over a template of that name after a confirmation or under
// a new id. An empty name means the user gave up, and templateChanged_ then stays set, which
// TemplateMayBeLeft relies on.
void TfrmDesList::SaveTemplateAsCommand()
{
    const QString name = TDM::AskName(engine_.TemplateName, true);
    if (name.isEmpty())
        return;
    int32_t id = -1;
    if (dm_.TemplateNameExists(engine_.ListId, name)) {
        const QString question = Tr(QStringLiteral("rsExistsTemplate=%s néven már létezik sablon. Kívánja felülírni?"))
                                     .replace(QStringLiteral("%s"), name);
        if (!PrfStd().ConfirmText(question))
            return;
        // Overwriting takes over the id of the existing template. If template 4 is saved under the
        // name of template 7, the engine goes on with id 7, and 4 stays in the store as it was.
        id = dm_.TemplateIdOfName(engine_.ListId, name);
    } else {
        id = dm_.NextTemplateId();
    }
    // SaveTemplate takes no arguments and works from the engine's name and id, so these are
    // changed before the call and the old pair is kept for a failure.
    const QString oldName = engine_.TemplateName;
    const int32_t oldId = engine_.TemplateId;
    engine_.TemplateName = name;
    engine_.TemplateId = id;
    try {
        engine_.SaveTemplate();
    } catch (...) {
        // Without this a failed save would leave the engine under the new name, and the next plain
        // save would go there unasked. The rethrow lets Guarded show the reason.
        engine_.TemplateName = oldName;
        engine_.TemplateId = oldId;
        throw;
    }
    templateChanged_ = false;
    RefreshCaption();
}

// Deletes a chosen template of the open list. The choice may fall on the template in use or on
// another one.
void TfrmDesList::DeleteTemplateCommand()
{
    QStringList names;
    QList<QVariant> ids;
    for (const auto& [name, id] : dm_.TemplateNames(engine_.ListId)) {
        names << name;
        ids << id;
    }
    QString caption;
    QVariant chosen;
    if (!SelectFromList(names, ids, caption, chosen,
                        Tr(QStringLiteral("rsSelectDelTemplate=Válassza ki a törölni kívánt sablont"))))
        return;
    const int32_t id = chosen.toInt();
    engine_.DeleteTemplate(id);
    // The engine must not go on with the id of a deleted template, so an empty one takes its place
    // and unsaved changes go with it. After deleting another template, the current one and its
    // flag stay.
    if (id == engine_.TemplateId) {
        engine_.NewTemplate();
        templateChanged_ = false;
    }
    RefreshCaption();
    RefreshItemImages();
    RefreshCellBox();
}

void TfrmDesList::RunCommand()
{
    // The result is not needed: the viewer shows itself, and a cancelled run gives nullptr.
    RunList(engine_);
}

void TfrmDesList::RunCellCommand()
{
    int row = 0, col = 0;
    // Checked again although the menu greys the action, because that state dates from the last
    // opening of the menu.
    if (CurrentFunctionCell(row, col))
        RunListCell(engine_, row, col);
}

void TfrmDesList::SetListView(bool shown)
{
    // The tick is set here as well, since Start calls this method without the action.
    ActListView->setChecked(shown);
    if (shown) {
        views_->setCurrentWidget(LV);
        LV->setFocus();
        if (LV->topLevelItemCount() > 0) {
            // Clearing first leaves the first row as the only one selected. An empty order has no
            // first row to go to.
            LV->clearSelection();
            LV->setCurrentItem(LV->topLevelItem(0));
        }
        RefreshItemImages();
    } else {
        views_->setCurrentWidget(Sheet);
        Sheet->setFocus();
    }
    // Sheet and list each have a selection of their own, so the box is refilled after the switch.
    RefreshCellBox();
}

void TfrmDesList::SetCellBoxShown(bool shown)
{
    ActCellBox->setChecked(shown);
    CellBox->setVisible(shown);
    // The box is brought up to date as it appears; hiding it needs no refill.
    if (shown)
        RefreshCellBox();
}

void TfrmDesList::SetButtonBarShown(bool shown)
{
    ActButtonBar->setChecked(shown);
    ButtonBar->setVisible(shown);
}

void TfrmDesList::closeEvent(QCloseEvent* event)
{
    // The pick lists are separate dialogs and would otherwise stay open beside a closed window.
    pickLists_->ClosePickLists();
    QMainWindow::closeEvent(event);
}

// Registers the function code under which the window is opened. The factory returns the new
// window, or the owner when the start was cancelled.
void RegisterDesignedListFunctions()
{
    RegisterFunctionFactory(QStringLiteral("DES02"), [](QWidget* owner) -> QWidget* {
        // The parent is the owner's top-level window, not the widget inside it that asked; without
        // an owner the window stands alone.
        auto* window = new TfrmDesList(owner ? owner->window() : nullptr);
        if (window->Start())
            return window;
        // Cancelled at start: the code ran, no window stays.
        delete window;
        // Returning the owner tells the caller that the code was handled; with no owner this is
        // nullptr.
        return owner;
    });
}

} // namespace designedlists
