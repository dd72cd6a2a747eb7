/*
 * Runs the list designer's main window: a sheet, a panel of functions with their descriptions, and
 * a floating tool window. The window owns the book, and the engine and the undo log both work on
 * that same book. Opening, creating and saving go through the engine, whose ListId and ListName
 * tell which list is on the sheet; the caption is derived from them. The undo log and its menu
 * texts must follow each change of list. Closing offers to save and stores the window's state.
 */
#include "app/designedlists/designer/TfrmDesMain.h"

#include "app/designedlists/TDesignWindowCom.h"
#include "app/designedlists/TfrmFuncNote.h"
#include "app/designedlists/designer/TfrmDesFloat.h"
#include "app/designedlists/engine/TDM.h"
#include "app/frames/functions/Openers.h"
#include "base/containers/SmallDialogs.h"
#include "base/controls/FormPlacement.h"
#include "base/core/TPrfStd.h"
#include "base/core/TRst.h"
#include "base/helpers/FileHelpers.h"
#include "base/helpers/TextHelpers.h"
#include "base/helpers/WindowOps.h"
#include "base/report/SheetClipboard.h"
#include "base/sheetview/TSheetView.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace designedlists {

namespace {

#pragma pack(push, 1)
// The window's own part of its placement.
struct TDesignerState {
    uint8_t FunctionsVisible = 1;
    // Zero is only a starting value: RestoreState sets a quarter of the window's width before it
    // loads the saved state.
    int32_t FunctionsWidth = 0;
    uint8_t FloatVisible = 0;
    uint8_t NotesVisible = 1;
    int32_t NotesHeight = 100;
};
#pragma pack(pop)
// The record is saved and loaded as raw bytes, so its packed size is fixed: 1 + 4 + 1 + 1 + 4 =
// 11. A new or reordered field changes the stored form.
static_assert(sizeof(TDesignerState) == 11);

// The QPointer turns null by itself when the window is destroyed, so the next opening can tell
// that a new one is needed.
QPointer<TfrmDesMain>& Instance()
{
    static QPointer<TfrmDesMain> instance;
    return instance;
}

} // namespace

// The order matters. The engine and the undo log get the book before any list is loaded, and the
// tool window and the panels exist before RestoreState shows or sizes them. The undo actions must
// exist before NewList or OpenList, because both end up in UpdateUndoAction, which uses them
// unchecked.
TfrmDesMain::TfrmDesMain(QWidget* owner)
    : QMainWindow(owner), dm_(std::make_unique<TDM>()), engine_(std::make_unique<TDesignWindowCom>())
{
    setObjectName(QStringLiteral("frmDesMain"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::Window);
    SetDesignBookDefaults(book_);
    engine_->SetDataModule(dm_.get());
    engine_->SetBook(&book_);
    undo_.SetBook(&book_);
    float_ = new TfrmDesFloat(this);
    float_->SetCommand([this](int number) { FormatCommand(number); });
    BuildLayout();
    BuildMenus();
    RestoreState();
    ShowFunctionGroup(-1);
    // Starts with the most recent list if its name still leads to an existing one, otherwise with
    // an empty list.
    const auto& recent = engine_->RecentLists();
    if (!recent.empty() && dm_->ListExists(dm_->ListIdOfName(recent.front().first)))
        OpenList(dm_->ListIdOfName(recent.front().first));
    else
        NewList();
    styles_.LoadFromFile();
    RebuildStyleMenus();
    view_->setFocus();
}

TfrmDesMain::~TfrmDesMain() = default;

void TfrmDesMain::BuildLayout()
{
    view_ = new TSheetView(this);
    view_->setObjectName(QStringLiteral("Book"));
    view_->SetBook(&book_);
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view_, &TSheetView::EntryAboutToStore, this, [this](int row, int col) {
        // The signal comes before the new text is stored, so the book still returns the old entry,
        // which is what undo needs.
        undo_.RecordCellText(row, col, book_.Entry(row, col));
        UpdateUndoAction();
    });
    // In a scrolling view the mouse events arrive at the viewport, so the filter for double clicks
    // is installed there and not on the view.
    view_->viewport()->installEventFilter(this);
    connect(view_, &TSheetView::EntryRefused, this, [](const QString& message) { PrfStd().ShowMsg(message); });

    lvFunc_ = new QTreeWidget;
    lvFunc_->setObjectName(QStringLiteral("lvFunc"));
    lvFunc_->setColumnCount(1);
    lvFunc_->setRootIsDecorated(false);
    lvFunc_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lvFunc_, &QTreeWidget::currentItemChanged, this, [this] { FunctionSelected(); });
    connect(lvFunc_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        InsertFunctionName(item->text(0));
    });
    lbFunc_ = new QLabel;
    lbFunc_->setObjectName(QStringLiteral("lbFunc"));
    memoNote_ = new QPlainTextEdit;
    memoNote_->setObjectName(QStringLiteral("memoNote"));
    memoNote_->setReadOnly(true);
    notePanel_ = new QWidget;
    auto* noteLayout = new QVBoxLayout(notePanel_);
    noteLayout->setContentsMargins(0, 0, 0, 0);
    noteLayout->addWidget(lbFunc_);
    noteLayout->addWidget(memoNote_);

    functionSplitter_ = new QSplitter(Qt::Vertical);
    functionSplitter_->addWidget(lvFunc_);
    functionSplitter_->addWidget(notePanel_);
    functionPanel_ = functionSplitter_;
    splitter_ = new QSplitter(Qt::Horizontal, this);
    splitter_->addWidget(view_);
    splitter_->addWidget(functionPanel_);
    setCentralWidget(splitter_);
    resize(900, 600);
}

// Builds one checkable item for all functions, with the number -1, and one for each kind, numbered
// by its position in KindNames. The menu is cleared first, so it can be filled again.
void TfrmDesMain::FillGroupMenu(QMenu* menu)
{
    menu->clear();
    const QStringList kinds = TDesignCom::KindNames();
    auto add = [this, menu](const QString& caption, int group) {
        QAction* item = menu->addAction(caption);
        item->setCheckable(true);
        item->setData(group);
        connect(item, &QAction::triggered, this, [this, group] { ShowFunctionGroup(group); });
    };
    add(Tr(QStringLiteral("rsAllFunction=Minden függvény")), -1);
    menu->addSeparator();
    for (int group = 0; group < kinds.size(); ++group)
        add(kinds[group], group);
    // The ticks are set from group_ whenever the menu opens. ShowFunctionGroup therefore need not
    // know the menus, and a click's own toggling of an item does not last.
    connect(menu, &QMenu::aboutToShow, menu, [this, menu] {
        for (QAction* item : menu->actions())
            if (item->isCheckable())
                item->setChecked(item->data().toInt() == group_);
    });
}

// Fills the list with one kind of function, or with all of them for a negative group. Only the
// full list is sorted, ignoring case; a single group keeps the engine's order.
void TfrmDesMain::ShowFunctionGroup(int group)
{
    group_ = group;
    QStringList names;
    if (group < 0)
        for (const TSysFunctionRecord& function : engine_->Functions())
            names << function.Name;
    else
        names = engine_->FunctionNames(group);
    if (group < 0)
        names.sort(Qt::CaseInsensitive);
    lvFunc_->clear();
    for (const QString& name : names)
        new QTreeWidgetItem(lvFunc_, {name});
    const QString caption =
        group < 0 ? Tr(QStringLiteral("rsAllFunction=Minden függvény")) : TDesignCom::KindNames().value(group);
    lvFunc_->setHeaderLabels({StripAmpersands(caption)});
    if (lvFunc_->topLevelItemCount() > 0)
        lvFunc_->setCurrentItem(lvFunc_->topLevelItem(0));
    // Called directly because an empty group selects no item, and the note must then say that
    // nothing is selected.
    FunctionSelected();
}

// Shows the name and description of the current function. With no current item the old description
// is cleared, so it cannot stand beside the wrong name.
void TfrmDesMain::FunctionSelected()
{
    QTreeWidgetItem* item = lvFunc_->currentItem();
    if (!item) {
        lbFunc_->setText(Tr(QStringLiteral("rsNotSelectedFunction=Nincs kiválasztott függvény")));
        memoNote_->clear();
        return;
    }
    lbFunc_->setText(item->text(0));
    memoNote_->setPlainText(engine_->FunctionDescription(item->text(0)));
}

// A list is untitled if its id is -1 or its name is empty, the same test SaveList uses. The id
// alone does not decide, nor does the name.
void TfrmDesMain::UpdateCaption()
{
    const QString name = engine_->ListId == -1 || engine_->ListName.isEmpty()
                             ? Tr(QStringLiteral("rsUntitled=Névtelen"))
                             : engine_->ListName;
    setWindowTitle(Tr(QStringLiteral("rsTervezo=Jelentés tervező - %s")).replace(QStringLiteral("%s"), name));
}

void TfrmDesMain::UpdateUndoAction()
{
    const bool can = undo_.CanUndo();
    const QString caption = can ? QStringLiteral("%1 (%2)").arg(Tr(QStringLiteral("rsUndo=Visszavonás")),
                                                                 undo_.UndoDescription())
                                : Tr(QStringLiteral("rsUndo=Visszavonás"));
    // The main and the context menu have separate undo actions, and both must show the same state
    // and text.
    for (QAction* action : {undoAction_, contextUndoAction_}) {
        action->setEnabled(can);
        action->setText(caption);
    }
}

// --- Lists ------------------------------------------------------------------

void TfrmDesMain::NewList()
{
    engine_->NewList();
    // The recorded steps belong to the cells of the previous list, and undoing them here would
    // write old contents into the new one.
    undo_.Clear();
    UpdateUndoAction();
    UpdateCaption();
}

// Replaces the sheet's contents without asking about unsaved changes; OpenRecent and OpenListAsked
// put the question before they call it.
void TfrmDesMain::OpenList(int32_t listId)
{
    engine_->OpenList(listId);
    undo_.Clear();
    UpdateUndoAction();
    view_->setFocus();
    UpdateCaption();
}

void TfrmDesMain::OpenRecent(int32_t listId)
{
    // Unsaved changes would be lost without the question.
    AskSaveChanges();
    OpenList(listId);
}

// Asks only when the book has been modified. An untitled list then goes on to the question for a
// name, because SaveList passes it to SaveListAs.
void TfrmDesMain::AskSaveChanges()
{
    if (book_.Modified()
        && AskYesNo(Tr(QStringLiteral("rsModifedSave=Kívánja menteni a listán végzett módosításokat?"))))
        SaveList();
}

void TfrmDesMain::OpenListAsked()
{
    // The question comes before the list of names is read, so a list saved under a new name at
    // this point can already be among the choices.
    AskSaveChanges();
    QStringList names;
    QList<QVariant> ids;
    for (const auto& [name, id] : dm_->ListNames()) {
        names << name;
        ids << id;
    }
    QString caption;
    QVariant chosen;
    if (SelectFromList(names, ids, caption, chosen, Tr(QStringLiteral("rsSelectList=Válassza ki a betölteni kívánt listát"))))
        OpenList(chosen.toInt());
}

// Writes straight to the current list if it has an id and a name, otherwise asks for a name first.
void TfrmDesMain::SaveList()
{
    if (engine_->ListId == -1 || engine_->ListName.isEmpty()) {
        SaveListAs();
        return;
    }
    engine_->SaveList();
}

void TfrmDesMain::SaveListAs()
{
    const QString name = TDM::AskName(engine_->ListName, false);
    if (!name.isEmpty())
        SaveListUnder(name);
}

// Saves the sheet under another name, and from then on works on that list. An existing name is
// overwritten only after a yes, and its id is reused; a new name gets the next free id.
void TfrmDesMain::SaveListUnder(const QString& name)
{
    const bool replacing = dm_->ListNameExists(name);
    if (replacing
        && !AskYesNo(Tr(QStringLiteral("rsExistsList=%s néven már létezik lista. Kívánja felülírni?"))
                         .replace(QStringLiteral("%s"), name)))
        return;
    // Kept for two purposes: to restore the engine if saving fails, and to know which list's
    // templates to copy.
    const int32_t previousId = engine_->ListId;
    const QString previousName = engine_->ListName;
    engine_->ListName = name;
    engine_->ListId = replacing ? dm_->ListIdOfName(name) : dm_->NextListId();
    try {
        engine_->SaveList();
    } catch (...) {
        // A later "Mentés" must not write over the other list unasked.
        engine_->ListId = previousId;
        engine_->ListName = previousName;
        throw;
    }
    // Reached only after a successful save, so a failed one leaves the old caption beside the
    // restored name.
    UpdateCaption();
    // Templates are offered only for a new id. If list 4 is saved under a new name and gets id 9,
    // a yes copies the templates of 4 to 9.
    if (!replacing
        && AskYesNo(Tr(QStringLiteral("rsSureSaveTemplates=Kívánja a sablonokat is menteni az új listához?"))))
        engine_->CopyTemplates(previousId, engine_->ListId);
}

void TfrmDesMain::DeleteListAsked()
{
    QStringList names;
    QList<QVariant> ids;
    for (const auto& [name, id] : dm_->ListNames()) {
        names << name;
        ids << id;
    }
    QString caption;
    QVariant chosen;
    if (SelectFromList(names, ids, caption, chosen,
                       Tr(QStringLiteral("rsSelectDelList=Válassza ki a törölni kívánt listát"))))
        DeleteList(chosen.toInt());
}

void TfrmDesMain::DeleteList(int32_t listId)
{
    engine_->DeleteList(listId);
    // If the deleted list is the one on the sheet, the window changes to an empty list, so that a
    // later save does not go to the deleted id.
    if (listId == engine_->ListId)
        NewList();
}

// --- Window -----------------------------------------------------------------

void TfrmDesMain::SetFloatVisible(bool visible)
{
    if (visible)
        float_->show();
    else
        float_->hide();
}

// The defaults are set before loading, so they hold wherever no saved state replaces them.
void TfrmDesMain::RestoreState()
{
    TDesignerState state;
    state.FunctionsWidth = width() / 4;
    LoadFormPlacement(this, &state, sizeof state, false);
    functionPanel_->setVisible(state.FunctionsVisible != 0);
    // The sheet gets what the function panel leaves: at a width of 900 the default panel takes 225
    // and the sheet 675.
    splitter_->setSizes({width() - state.FunctionsWidth, state.FunctionsWidth});
    notePanel_->setVisible(state.NotesVisible != 0);
    functionSplitter_->setSizes({height() - state.NotesHeight, state.NotesHeight});
    SetFloatVisible(state.FloatVisible != 0);
}

// Has to run while the window is still on screen, because child widgets report themselves as not
// visible once their window is hidden.
void TfrmDesMain::SaveState()
{
    TDesignerState state;
    state.FunctionsVisible = functionPanel_->isVisible() ? 1 : 0;
    state.FunctionsWidth = functionPanel_->width();
    state.FloatVisible = float_->isVisible() ? 1 : 0;
    state.NotesVisible = notePanel_->isVisible() ? 1 : 0;
    state.NotesHeight = notePanel_->height();
    SaveFormPlacement(this, &state, sizeof state, false);
}

bool TfrmDesMain::eventFilter(QObject* watched, QEvent* event)
{
    // A double click on the sheet inserts a function, it does not edit.
    if (watched == view_->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        InsertFunctionAsked();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TfrmDesMain::closeEvent(QCloseEvent* event)
{
    AskSaveChanges();
    // Saved before the event is accepted: after that the window is hidden and, with
    // WA_DeleteOnClose, destroyed.
    SaveState();
    event->accept();
}

// Registers the opener under the code DES01. There is at most one designer at a time from here: a
// second call brings the existing window to the front and ignores its owner argument.
void RegisterDesignerFunction()
{
    RegisterFunctionFactory(QStringLiteral("DES01"), [](QWidget* owner) -> QWidget* {
        QPointer<TfrmDesMain>& instance = Instance();
        // The owner's top-level window becomes the parent; without an owner the designer has no
        // parent.
        if (!instance)
            instance = new TfrmDesMain(owner ? owner->window() : nullptr);
        instance->show();
        instance->raise();
        instance->activateWindow();
        return instance;
    });
}

} // namespace designedlists
